/*
 * Drives the Preferences dialog and the About box through their control ids and checks what
 * reaches the database. A typical test stores parameters, builds the dialog, which loads them,
 * sends it events, calls SaveSettings and reads the parameters back as text. Most tests work on a
 * dialog that is not shown. Where ShowPreferencesDialog runs the whole course, a modal handler
 * plays the user and returns the button pressed. That handler and the rate updater outlast a
 * dialog, so a test that sets one clears it again.
 */
#include "TestSupport.h"

#include <vnbase/mainwindow/AboutDialog.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/environment/UiHooks.h>
#include <vnnet/Network.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/file.h>
#include <wx/filepicker.h>
#include <wx/hyperlink.h>
#include <wx/radiobut.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <openssl/crypto.h>

#include <cstdlib>
#include <functional>

using prefstest::MessageBoxes;
using prefstest::TempFolder;
using prefstest::TestPaths;

namespace
{
// Reads a user parameter as text, numbers and switches included. The default "<absent>" tells a
// key that was not stored from one stored empty, which the tests on Cancel depend on.
std::string Param(const std::string& key)
{
    std::string value;
    ProjectDatabase::GetUserParameter(key, value, std::string("<absent>"));
    return value;
}

// Finds a control by its id and checks its type. A missing window and one of another class are
// both reported with the id, and both give null.
template <typename T> T* Child(wxWindow& dialog, int id)
{
    auto* window = dynamic_cast<T*>(dialog.FindWindow(id));
    EXPECT_NE(window, nullptr) << id;
    return window;
}

// Hands the dialog a command event as if it came from the control. It is handled before Send
// returns, so the effect can be checked at once. The control itself is not changed: the new value
// travels in the event's number and text.
void Send(wxWindow& dialog, wxEventType type, int id, int intValue = 0, const wxString& text = {})
{
    wxCommandEvent event(type, id);
    event.SetInt(intValue);
    event.SetString(text);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.GetEventHandler()->ProcessEvent(event);
}

// Looks for a text field by its content among the direct children of a page. The whole text must
// match, so "1.0000" also checks the four decimals.
bool PageHasField(wxWindow& dialog, int page, const wxString& value)
{
    for (wxWindow* w : dialog.FindWindow(page)->GetChildren())
        if (auto* text = dynamic_cast<wxTextCtrl*>(w); text && text->GetValue() == value)
            return true;
    return false;
}

// The four user-unit choices have to be switched together. With three on and one off both flags
// end up false, the expectation fails and the result is false.
bool UserUnitsEnabled(wxWindow& dialog)
{
    bool all = true, none = true;
    for (int id : {10520, 10521, 10522, 10523})
    {
        const bool on = dialog.FindWindow(id)->IsEnabled();
        all = all && on;
        none = none && !on;
    }
    EXPECT_TRUE(all || none);
    return all;
}
} // namespace

class PreferencesDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        prefstest::OpenInstalledDatabases(m_folder);
        UnitSystemManager::Init();
    }
    // Not part of SetUp, because the dialog loads the stored settings when it is built: a test has
    // to write its parameters before calling this.
    std::unique_ptr<Preferences> Make()
    {
        return std::make_unique<Preferences>(m_paths, nullptr, 10500, "Preferences", wxDefaultPosition,
                                             wxSize(400, 300));
    }
    TempFolder m_folder;
    // Built from m_folder and therefore declared after it, since members are initialised in the
    // order of their declaration.
    testpaths::FixedPaths m_paths = TestPaths(m_folder.Path().string() + "/");
};

TEST_F(PreferencesDialog, FirstStartShowsDefaultsAndOkStoresThem)
{
    auto dialog = Make();
    EXPECT_TRUE(Child<wxRadioButton>(*dialog, 10511)->GetValue());
    EXPECT_FALSE(Child<wxRadioButton>(*dialog, 10513)->GetValue());
    EXPECT_FALSE(UserUnitsEnabled(*dialog));
    // With nothing stored, the first entries are selected. The first currency entry is saved as an
    // empty code below and shows the rate 1.0000.
    EXPECT_EQ(0, Child<wxChoice>(*dialog, 10520)->GetSelection());
    EXPECT_EQ("United Arab Emirates", Child<wxComboBox>(*dialog, 10507)->GetValue());
    EXPECT_EQ(0, Child<wxChoice>(*dialog, 10508)->GetSelection());
    EXPECT_TRUE(PageHasField(*dialog, 10502, "1.0000"));
    // wxWidgets makes this transfer itself when OK is pressed in a running dialog. No dialog loop
    // runs here, so the test calls it before saving.
    ASSERT_TRUE(dialog->TransferDataFromWindow());
    dialog->SaveSettings();
    // The country is shown by name but stored as its code, and switches are stored as "1" or "0".
    // The degree sign and the "C" are separate literals because C is a hex digit and would
    // otherwise be read as part of the escape.
    const std::pair<const char*, const char*> expected[] = {{"/Settings/Country", "AE"},
                                                            {"/Settings/Currency", ""},
                                                            {"/Settings/UnitSystem", "iso"},
                                                            {"/Settings/UserBaseSystem", "iso"},
                                                            {"/Settings/UserTemperatureUnit", "\xC2\xB0"
                                                                                              "C"},
                                                            {"/Settings/UserFlowUnit", "m3/h"},
                                                            {"/Settings/UserPressureUnit", "kPa"},
                                                            {"/Settings/ProjectFrameSizeX", "1000"},
                                                            {"/Settings/ProjectFrameSizeY", "720"},
                                                            {"/Settings/UpdateAutoCheck", "1"},
                                                            {"/Settings/UpdateAutoInstall", "0"},
                                                            {"/Settings/Language", "en_GB"},
                                                            {"/Licensee/Name", ""},
                                                            {"/Licensee/CompanyLogo", ""}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(value, Param(key)) << key;
}

TEST_F(PreferencesDialog, StoredSettingsAreShownAndWrittenBackUnchanged)
{
    // Country, currency, units and language differ here from the first-start defaults, so a dialog
    // that ignored the stored values could not pass by chance.
    const std::pair<const char*, const char*> stored[] = {
        {"/Licensee/Name", "Acme Water"},  {"/Licensee/Location", "Essen"},
        {"/Licensee/Agent", "J. Doe"},     {"/Licensee/Mail", "jd@example.com"},
        {"/Settings/Country", "DE"},       {"/Settings/Currency", "USD"},
        {"/Settings/UnitSystem", "user"},  {"/Settings/UserBaseSystem", "us"},
        {"/Settings/UserFlowUnit", "gpm"}, {"/Settings/Language", "de_DE"}};
    for (const auto& [key, value] : stored)
        ProjectDatabase::SetUserParameter(key, std::string(value));
    ProjectDatabase::SetConversionRate("USD", 1.0875);
    ProjectDatabase::SetUserParameter("/Settings/ProjectFrameSizeX", 1234L);
    ProjectDatabase::SetUserParameter("/Settings/UpdateAutoCheck", 0);

    auto dialog = Make();
    EXPECT_TRUE(Child<wxRadioButton>(*dialog, 10513)->GetValue());
    EXPECT_TRUE(UserUnitsEnabled(*dialog));
    EXPECT_EQ(1, Child<wxChoice>(*dialog, 10520)->GetSelection());
    EXPECT_EQ("gpm", Child<wxChoice>(*dialog, 10522)->GetStringSelection());
    EXPECT_EQ("Germany", Child<wxComboBox>(*dialog, 10507)->GetValue());
    // The entry goes on after the currency code, so just its first three characters are compared.
    EXPECT_EQ("USD", Child<wxChoice>(*dialog, 10508)->GetStringSelection().Left(3));
    EXPECT_TRUE(PageHasField(*dialog, 10502, "1.0875"));
    EXPECT_FALSE(Child<wxCheckBox>(*dialog, 10561)->GetValue());

    ASSERT_TRUE(dialog->TransferDataFromWindow());
    dialog->SaveSettings();
    // Nothing was changed in the dialog, so saving must give back the same texts, and below also
    // the same frame width and update switch.
    for (const auto& [key, value] : stored)
        EXPECT_EQ(value, Param(key)) << key;
    EXPECT_EQ("1234", Param("/Settings/ProjectFrameSizeX"));
    EXPECT_EQ("0", Param("/Settings/UpdateAutoCheck"));
}

TEST_F(PreferencesDialog, UnitSystemChoicesAreExactAndToggleTheUserUnits)
{
    // The comparison is exact: "ISO" in capitals is not "iso". It does not count as user units
    // either, so the four choices stay off.
    ProjectDatabase::SetUserParameter("/Settings/UnitSystem", std::string("ISO"));
    auto dialog = Make();
    // (The toolkit here always shows one button of a group checked; what matters is the value.)
    EXPECT_FALSE(Child<wxRadioButton>(*dialog, 10513)->GetValue());
    EXPECT_FALSE(UserUnitsEnabled(*dialog));
    dialog->SaveSettings();
    // As long as no unit system is picked, a value the dialog does not know is written back as it
    // was and not replaced by a default.
    EXPECT_EQ("ISO", Param("/Settings/UnitSystem"));

    Send(*dialog, wxEVT_RADIOBUTTON, 10513);
    EXPECT_TRUE(UserUnitsEnabled(*dialog));
    Send(*dialog, wxEVT_CHOICE, 10521, 1,
         wxString::FromUTF8("\xC2\xB0"
                            "F"));
    // Entry 1 of the base system is "us" and entry 0 is "iso", as the saved values below show.
    Send(*dialog, wxEVT_CHOICE, 10520, 1);
    // Switching to the US system greys out the user units but does not discard them: the base
    // system and the temperature unit chosen before are still stored.
    Send(*dialog, wxEVT_RADIOBUTTON, 10512);
    EXPECT_FALSE(UserUnitsEnabled(*dialog));
    dialog->SaveSettings();
    EXPECT_EQ("us", Param("/Settings/UnitSystem"));
    EXPECT_EQ("us", Param("/Settings/UserBaseSystem"));
    EXPECT_EQ("\xC2\xB0"
              "F",
              Param("/Settings/UserTemperatureUnit"));
    // The base system is stored on its own, so changing it must reach the database even while
    // another unit system is active.
    Send(*dialog, wxEVT_CHOICE, 10520, 0);
    dialog->SaveSettings();
    EXPECT_EQ("iso", Param("/Settings/UserBaseSystem"));
}

// The licensee rows carry a colon after their word; the four user-unit labels stand without one.
TEST_F(PreferencesDialog, LabelsCarryTheirColonsOnlyWhereDescribed)
{
    auto dialog = Make();
    // Collects the static texts that are direct children of the page. Index then looks for an
    // exact label, so "Company" without its colon would not be found.
    auto labelsOf = [&](int page) {
        wxArrayString labels;
        for (wxWindow* w : dialog->FindWindow(page)->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(w))
                labels.Add(text->GetLabel());
        return labels;
    };
    const wxArrayString licensee = labelsOf(10501);
    for (const char* label : {"Company:", "Location:", "Contact:", "Phone:", "Fax:", "Mail:"})
        EXPECT_NE(wxNOT_FOUND, licensee.Index(label)) << label;
    const wxArrayString localization = labelsOf(10502);
    for (const char* label : {"Base unit system", "Temperature unit", "Flow unit", "Pressure unit"})
    {
        EXPECT_NE(wxNOT_FOUND, localization.Index(label)) << label;
        // Both forms are looked up, because finding the plain label alone would not rule out a
        // second one with a colon.
        EXPECT_EQ(wxNOT_FOUND, localization.Index(wxString(label) + ":")) << label;
    }
}

TEST_F(PreferencesDialog, RateUpdateReportsItsOutcome)
{
    auto dialog = Make();
    {
        // No rate updater is set at this point, and the update is reported as failed. The recorder
        // lives for this block alone, so the next block starts with an empty list.
        MessageBoxes boxes;
        Send(*dialog, wxEVT_BUTTON, 10509);
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_EQ("Update of conversion rates failed.", boxes.shown[0].message);
        EXPECT_EQ("Conversion Rate Update Error", boxes.shown[0].caption);
    }
    // Takes the place of the real download: it stores one rate and reports success with an empty
    // text.
    Preferences::SetRateUpdater(
        []
        {
            ProjectDatabase::SetConversionRate("AED", 3.9);
            return std::make_pair(wxString(), true);
        });
    Send(*dialog, wxEVT_CHOICE, 10508, 0);
    {
        MessageBoxes boxes;
        Send(*dialog, wxEVT_BUTTON, 10509);
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_EQ("Conversion rates have been updated successfully.", boxes.shown[0].message);
    }
    // The rate field must have been read again after the update: the 3.9 stored by the updater now
    // stands there with four decimals.
    EXPECT_TRUE(PageHasField(*dialog, 10502, "3.9000"));
    // The updater is set on the class and not on the dialog, so it would still answer in later
    // tests.
    Preferences::SetRateUpdater({});
}

TEST_F(PreferencesDialog, CompanyLogoIsStoredAsPngCopy)
{
    const wxString jpeg = wxString::FromUTF8(m_folder.File("logo.jpg").string());
    wxImage picture(20, 10);
    // The width of 20 is what later tells the stored copy from the default logo, which is 7 pixels
    // wide.
    picture.SetRGB(wxRect(0, 0, 20, 10), 200, 30, 30);
    ASSERT_TRUE(picture.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    const wxString broken = wxString::FromUTF8(m_folder.File("broken.png").string());
    {
        // The inner block closes the file before the dialog reads it, so the text is on disk by
        // then.
        wxFile f(broken, wxFile::write);
        f.Write("not an image");
    }

    auto dialog = Make();
    EXPECT_FALSE(Child<wxCheckBox>(*dialog, 10503)->GetValue());
    EXPECT_FALSE(dialog->FindWindow(10504)->IsEnabled());
    {
        MessageBoxes boxes;
        // A file that is no picture brings one message and is not kept as the choice. That is why
        // the preview right after it says that no logo file is selected.
        wxFileDirPickerEvent bad(wxEVT_FILEPICKER_CHANGED, dialog->FindWindow(10504), 10504, broken);
        dialog->GetEventHandler()->ProcessEvent(bad);
        ASSERT_EQ(1u, boxes.shown.size());
        EXPECT_EQ("Selected company logo file is invalid.", boxes.shown[0].message);
        dialog->ShowCompanyLogo();
        ASSERT_EQ(2u, boxes.shown.size());
        EXPECT_EQ("No company logo file selected.", boxes.shown[1].message);
    }
    // Switching the logo on is what enables the file picker and the control next to it, 10505.
    Send(*dialog, wxEVT_CHECKBOX, 10503, 1);
    EXPECT_TRUE(dialog->FindWindow(10504)->IsEnabled());
    EXPECT_TRUE(dialog->FindWindow(10505)->IsEnabled());
    wxFileDirPickerEvent good(wxEVT_FILEPICKER_CHANGED, dialog->FindWindow(10504), 10504, jpeg);
    dialog->GetEventHandler()->ProcessEvent(good);

    int previews = 0;
    wxSize previewSize;
    // The preview reaches this handler instead of waiting for a user. Counting the calls shows
    // that one window was opened, where the bad file led to a message instead.
    ui::SetModalDialogHandler(
        [&](wxDialog& preview)
        {
            ++previews;
            previewSize = preview.GetClientSize();
            return wxID_OK;
        });
    dialog->ShowCompanyLogo();
    ui::SetModalDialogHandler({});
    EXPECT_EQ(1, previews);

    dialog->SaveSettings();
    const std::string stored = m_folder.File("company-logo.png").string();
    EXPECT_EQ(stored, Param("/Licensee/CompanyLogo"));
    wxImage copy;
    // Loading strictly as PNG proves a conversion: the picked file was a JPEG, and a plain copy
    // under the new name would fail here.
    ASSERT_TRUE(copy.LoadFile(wxString::FromUTF8(stored), wxBITMAP_TYPE_PNG));
    EXPECT_EQ(20, copy.GetWidth());

    // Switched off again: the key is emptied and the default logo takes the file's place.
    wxImage defaultLogo(7, 7);
    ASSERT_TRUE(defaultLogo.SaveFile(wxString::FromUTF8(m_folder.File("default-logo.png").string()),
                                     wxBITMAP_TYPE_PNG));
    // A new dialog has to load the setting from the database, so the ticked box shows that the
    // stored path is enough to bring the logo back.
    auto again = Make();
    EXPECT_TRUE(Child<wxCheckBox>(*again, 10503)->GetValue());
    Send(*again, wxEVT_CHECKBOX, 10503, 0);
    again->SaveSettings();
    EXPECT_EQ("", Param("/Licensee/CompanyLogo"));
    ASSERT_TRUE(copy.LoadFile(wxString::FromUTF8(stored), wxBITMAP_TYPE_PNG));
    // The file is still there but 7 pixels wide, so it was overwritten with the default logo and
    // not deleted.
    EXPECT_EQ(7, copy.GetWidth());
}

TEST_F(PreferencesDialog, CancelStoresNothingOkStoresEverything)
{
    // Cancel on a fresh database must leave the key unwritten. An empty value would already mean
    // that something had been saved.
    ui::SetModalDialogHandler([](wxDialog&) { return wxID_CANCEL; });
    EXPECT_EQ(wxID_CANCEL, ShowPreferencesDialog(m_paths));
    EXPECT_EQ("<absent>", Param("/Settings/UnitSystem"));
    ui::SetModalDialogHandler(
        [](wxDialog& dialog)
        {
            // The user types a company name and presses OK.
            for (wxWindow* w : dialog.FindWindow(10501)->GetChildren())
                if (auto* field = dynamic_cast<wxTextCtrl*>(w))
                {
                    // ChangeValue sends no text event, so the name can reach the database only if
                    // the dialog reads the field itself on OK. The first text field of the page is
                    // the company name, hence the break.
                    field->ChangeValue("Typed Company");
                    break;
                }
            return wxID_OK;
        });
    EXPECT_EQ(wxID_OK, ShowPreferencesDialog(m_paths));
    ui::SetModalDialogHandler({});
    EXPECT_EQ("iso", Param("/Settings/UnitSystem"));
    EXPECT_EQ("Typed Company", Param("/Licensee/Name"));
}

TEST(About, VersionTexts)
{
    struct Case
    {
        int major, minor, micro, revision;
        const char* text;
    };
    for (const Case& c :
         {Case{3, 3, 0, 0, "wx 3.3"}, Case{3, 3, 1, 0, "wx 3.3.1"}, Case{3, 3, 0, 2, "wx 3.3.0.2"}})
        EXPECT_EQ(c.text, AboutDialog::FormatLibraryVersion("wx", c.major, c.minor, c.micro, c.revision));
    // OpenSSL_version reports the library loaded at run time, not the headers the program was
    // built with, so the dialog has to ask the library too.
    EXPECT_EQ(wxString::FromUTF8(OpenSSL_version(OPENSSL_VERSION)), AboutDialog::CryptoLibraryVersion());
    EXPECT_TRUE(AboutDialog::CryptoLibraryVersion().StartsWith("OpenSSL 3"));
}

TEST_F(PreferencesDialog, AboutDialogShowsTheVersions)
{
    AboutDialog dialog(nullptr);
    EXPECT_EQ(10405, dialog.GetId());
    // The labels are joined into one text, so the checks do not depend on which control shows a
    // version or on the order of the controls.
    wxString labels;
    for (wxWindow* w : dialog.GetChildren())
    {
        if (auto* link = dynamic_cast<wxHyperlinkCtrl*>(w))
            labels += link->GetLabel() + "\n";
        else if (auto* text = dynamic_cast<wxStaticText*>(w))
            labels += text->GetLabel() + "\n";
    }
    // The version line is checked by its beginning and its end, which leaves the base number
    // between them open.
    EXPECT_TRUE(labels.Contains("2.0.0 [Base ")) << labels;
    EXPECT_TRUE(labels.Contains(" / Master Data 1]")) << labels;
    EXPECT_TRUE(labels.Contains(AboutDialog::CryptoLibraryVersion())) << labels;
    EXPECT_TRUE(labels.Contains("Lua 5.2")) << labels;
    EXPECT_TRUE(labels.Contains("Program Version:")) << labels;
    EXPECT_TRUE(labels.Contains("Disclaimer:")) << labels;
    EXPECT_NE(nullptr, dialog.FindWindow(10407));
    EXPECT_NE(nullptr, dialog.FindWindow(wxID_OK));
}

namespace
{
// Types into a field of the dialog as the keyboard does.
void TypeInto(wxWindow& dialog, int id, const wxString& text)
{
    auto* field = Child<wxTextCtrl>(dialog, id);
    ASSERT_NE(field, nullptr);
    // With everything selected, WriteText replaces the old content instead of adding to it.
    // MarkDirty then sets the modified flag that typing would leave.
    field->SelectAll();
    field->WriteText(text);
    field->MarkDirty();
}

// SetValue changes the box without sending an event, so the event follows by hand. The dialog thus
// sees the new state both in the control and in the event.
void Tick(wxWindow& dialog, int id, bool on)
{
    Child<wxCheckBox>(dialog, id)->SetValue(on);
    Send(dialog, wxEVT_CHECKBOX, id, on ? 1 : 0);
}

// Sets proxy variables of the environment for one test and puts the old ones back.
class ProxyVariables
{
public:
    ProxyVariables()
    {
        // The values are copied into strings before anything is unset, because the pointer from
        // getenv need not stay valid after that. A variable that is set but empty is saved too.
        for (const char* name : kNames)
            if (const char* value = std::getenv(name))
                m_saved.emplace_back(name, value);
        for (const char* name : kNames)
            unsetenv(name);
    }
    ~ProxyVariables()
    {
        // Clears what the test set before the old values return, so a variable that did not exist
        // earlier is gone again. As a destructor this also runs when an ASSERT leaves the test
        // early.
        for (const char* name : kNames)
            unsetenv(name);
        for (const auto& [name, value] : m_saved)
            setenv(name.c_str(), value.c_str(), 1);
    }

private:
    // Proxy variables are in use in both spellings, and the environment tells them apart. Leaving
    // one out would let the settings of the machine into the test.
    static constexpr const char* kNames[] = {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY",
                                             "all_proxy",  "ALL_PROXY",  "no_proxy",    "NO_PROXY"};
    std::vector<std::pair<std::string, std::string>> m_saved;
};
} // namespace

// The logo is stored only once a picture was picked and OK pressed: switched on without a
// picture, or picked and then cancelled, neither the setting nor the logo file is written.
TEST_F(PreferencesDialog, CompanyLogoWithoutAPickedPictureOrCancelledStoresNothing)
{
    const wxString jpeg = wxString::FromUTF8(m_folder.File("logo.jpg").string());
    wxImage picture(20, 10);
    ASSERT_TRUE(picture.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    struct Case
    {
        const char* name;
        bool pick;
        int ending;
    };
    for (const Case& c : {Case{"switched on, nothing picked, OK", false, wxID_OK},
                          Case{"picked, then Cancel", true, wxID_CANCEL}})
    {
        SCOPED_TRACE(c.name);
        ui::SetModalDialogHandler(
            [&](wxDialog& dialog)
            {
                Tick(dialog, 10503, true);
                if (c.pick)
                {
                    wxFileDirPickerEvent picked(wxEVT_FILEPICKER_CHANGED, dialog.FindWindow(10504), 10504, jpeg);
                    dialog.GetEventHandler()->ProcessEvent(picked);
                }
                return c.ending;
            });
        EXPECT_EQ(c.ending, ShowPreferencesDialog(m_paths));
        ui::SetModalDialogHandler({});
        // OK without a picture may store an empty value, while Cancel stores nothing. The second
        // case runs on the database the first one left, so both results are accepted.
        EXPECT_TRUE(Param("/Licensee/CompanyLogo") == "<absent>" || Param("/Licensee/CompanyLogo").empty())
            << Param("/Licensee/CompanyLogo");
        // The setting alone would not show a copy made at picking time, so the folder is checked
        // for the file as well.
        EXPECT_FALSE(wxFileExists(wxString::FromUTF8(m_folder.File("company-logo.png").string())));
        auto again = Make();
        EXPECT_FALSE(Child<wxCheckBox>(*again, 10503)->GetValue()) << "shown unused at the next opening";
    }
}

// What the network page stores: a proxy without server or port is stored off, separate HTTPS use
// without server or port becomes "all protocols", authentication without a user is stored off;
// texts stay as entered and the password is always stored enciphered.
TEST_F(PreferencesDialog, ProxySettingsAreNormalisedWhenStored)
{
    struct Case
    {
        const char* name;
        const char *server, *port, *httpsServer, *httpsPort, *user, *password;
        bool all, auth;
        const char *use, *storedAll, *storedAuth;
    };
    // In the second row the HTTPS server lacks a port, so "all protocols" is stored as 1 although
    // it was unticked. In the first row the proxy itself is off, and there the same switch stays
    // 0.
    const Case cases[] = {
        {"no port", "proxy.example", "", "", "", "", "", false, false, "0", "0", "0"},
        {"https half given", "proxy.example", "3128", "secure.example", "", "", "", false, false, "1", "1", "0"},
        {"separate https", "proxy.example", "3128", "secure.example", "8443", "", "", false, false, "1", "0", "0"},
        {"auth without user", "proxy.example", "3128", "", "", "", "s3cret", true, true, "1", "1", "0"},
        {"auth with user", "proxy.example", "3128", "", "", "anna", "s3cret", true, true, "1", "1", "1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The database is shared by the cases, so each dialog opens with what the last one stored.
        // The switch for all protocols and the HTTP fields are therefore set every time.
        auto dialog = Make();
        // The proxy is switched on first because the other switches and the fields depend on it.
        // The HTTPS and user fields are filled in just those cases whose switches call for them.
        Tick(*dialog, 10542, true);
        if (c.auth)
            Tick(*dialog, 10543, true);
        Tick(*dialog, 10544, c.all);
        TypeInto(*dialog, 10550, c.server);
        TypeInto(*dialog, 10551, c.port);
        if (!c.all)
        {
            TypeInto(*dialog, 10552, c.httpsServer);
            TypeInto(*dialog, 10553, c.httpsPort);
        }
        if (c.auth)
        {
            TypeInto(*dialog, 10554, c.user);
            TypeInto(*dialog, 10555, c.password);
        }
        ASSERT_TRUE(dialog->TransferDataFromWindow());
        dialog->SaveSettings();
        EXPECT_EQ(Param("proxy.use"), c.use);
        EXPECT_EQ(Param("proxy.protocol.all"), c.storedAll);
        EXPECT_EQ(Param("proxy.auth"), c.storedAuth);
        EXPECT_EQ(Param("proxy.server.http"), c.server) << "texts stay as entered";
        EXPECT_EQ(Param("proxy.port.http"), c.port);
        const std::string stored = Param("proxy.pswd");
        // The comparison relies on the enciphering giving the same text for the same password.
        // Without authentication the stored text is that of an empty password.
        EXPECT_EQ(stored, Network::EncipherPassword(c.auth ? c.password : "")) << "always stored enciphered";
        EXPECT_EQ(stored.find("s3cret"), std::string::npos);
        EXPECT_EQ(Network::DecipherPassword(stored), wxString(c.auth ? c.password : ""));
    }
}

// Detection reads the system's proxy (here the environment); Cancel after a stored test puts the
// settings of the opening back.
TEST_F(PreferencesDialog, DetectedProxyFillsTheFieldsAndCancelRestoresTheStoredOne)
{
    // Declared before the dialogs, so it clears the proxy variables before the first one is built
    // and restores them after the last one has gone.
    ProxyVariables environment;
    ProjectDatabase::SetUserParameter("proxy.use", 1);
    ProjectDatabase::SetUserParameter("proxy.server.http", std::string("old.example"));
    ProjectDatabase::SetUserParameter("proxy.port.http", std::string("8080"));
    ProjectDatabase::SetUserParameter("proxy.pswd", Network::EncipherPassword("kept"));
    struct Case
    {
        const char *http, *https;
        bool use, all;
        const char *server, *port, *httpsServer, *httpsPort;
    };
    // The same address for both gives "all protocols" with empty HTTPS fields, and different ones
    // fill both pairs. With an HTTPS proxy alone the proxy is used, but the HTTP fields are
    // emptied and do not keep old.example.
    const Case cases[] = {
        // The system's proxy lists name proxies by their address.
        {"http://127.0.0.2:3128", "http://127.0.0.2:3128", true, true, "127.0.0.2", "3128", "", ""},
        {"http://127.0.0.2:3128", "http://127.0.0.3:8443", true, false, "127.0.0.2", "3128", "127.0.0.3", "8443"},
        {"", "http://127.0.0.3:8443", true, false, "", "", "127.0.0.3", "8443"},
        // None found: the fields keep what was loaded (stored as all protocols by the restores
        // before, which store the opening's proxy normalised).
        {"", "", false, true, "old.example", "8080", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.http) + " | " + c.https);
        // An empty string in the table means that the variable is unset, not set to an empty
        // value.
        c.http[0] ? setenv("http_proxy", c.http, 1) : unsetenv("http_proxy");
        c.https[0] ? setenv("https_proxy", c.https, 1) : unsetenv("https_proxy");
        // Built anew for each case, because the settings found at opening are the ones that
        // RestoreProxySettings puts back.
        auto dialog = Make();
        Send(*dialog, wxEVT_BUTTON, 10541);
        const Preferences::ProxyState& state = dialog->GetProxyState();
        EXPECT_EQ(state.useProxy, c.use);
        EXPECT_EQ(state.allProtocols, c.all);
        EXPECT_EQ(state.httpServer, c.server);
        EXPECT_EQ(state.httpPort, c.port);
        EXPECT_EQ(state.httpsServer, c.httpsServer);
        EXPECT_EQ(state.httpsPort, c.httpsPort);
        EXPECT_EQ(Child<wxTextCtrl>(*dialog, 10550)->IsEnabled(), c.use);
        // Detection stores nothing; a test would, and Cancel undoes it.
        EXPECT_EQ(Param("proxy.server.http"), "old.example");
        // Saves the detected proxy over the stored one, as a test of the connection would, and
        // then takes it back. Server, port and password must be those of the opening again.
        dialog->SaveProxySettings();
        dialog->RestoreProxySettings();
        EXPECT_EQ(Param("proxy.server.http"), "old.example");
        EXPECT_EQ(Param("proxy.port.http"), "8080");
        EXPECT_EQ(Network::DecipherPassword(Param("proxy.pswd")), "kept");
    }
}

// With no proxy at opening the six fields are off, while "Use Proxy authentication" and "All
// protocols" stay usable until a proxy switch is first changed or the system's proxy is first
// looked for; from then on the two follow "Use Proxy Server".
TEST_F(PreferencesDialog, DependentProxySwitchesStayUsableUntilTheFirstChange)
{
    ProxyVariables environment; // no system proxy: a detection finds none
    struct Case
    {
        const char* name;
        std::function<void(Preferences&)> firstChange;
    };
    // All three changes leave "Use Proxy Server" off, so the two switches that follow it must end
    // up disabled in each case.
    const Case cases[] = {
        {"use proxy ticked and unticked",
         [](Preferences& d) {
             Tick(d, 10542, true);
             Tick(d, 10542, false);
         }},
        {"authentication ticked", [](Preferences& d) { Tick(d, 10543, true); }},
        {"detection that finds no proxy", [](Preferences& d) { Send(d, wxEVT_BUTTON, 10541); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Nothing is saved in this test, so each dialog opens in the same state, without a proxy,
        // whatever the case before did.
        auto dialog = Make();
        // The six proxy fields have consecutive ids: the HTTP server and port, the HTTPS server
        // and port, the user and the password.
        for (int id = 10550; id <= 10555; ++id)
            EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
        EXPECT_TRUE(dialog->FindWindow(10543)->IsEnabled());
        EXPECT_TRUE(dialog->FindWindow(10544)->IsEnabled());
        c.firstChange(*dialog);
        EXPECT_FALSE(dialog->FindWindow(10543)->IsEnabled());
        EXPECT_FALSE(dialog->FindWindow(10544)->IsEnabled());
        for (int id = 10550; id <= 10555; ++id)
            EXPECT_FALSE(dialog->FindWindow(id)->IsEnabled()) << id;
    }
}

// The warning pictures of the network and update pages are the 16 x 16 warning icon: one below
// the proxy fields, one in each update group.
TEST_F(PreferencesDialog, WarningIconsAreSixteenPixels)
{
    auto dialog = Make();
    // Page 10540 holds the proxy settings and must show one picture. Page 10560 holds the two
    // update groups and must show two.
    for (const auto& [page, count] : {std::pair{10540, 1}, std::pair{10560, 2}}) {
        SCOPED_TRACE(page);
        wxWindow* panel = dialog->FindWindow(page);
        ASSERT_NE(panel, nullptr);
        int seen = 0;
        for (wxWindow* child : panel->GetChildren())
            if (auto* picture = wxDynamicCast(child, wxStaticBitmap)) {
                ++seen;
                EXPECT_EQ(picture->GetBitmap().GetSize(), wxSize(16, 16));
            }
        // The exact count matters: without it a page with no picture would pass, since the size
        // check in the loop would not run at all.
        EXPECT_EQ(seen, count);
    }
}

// The nominal element specifications dialog as a caller uses it: created by its class name,
// values loaded, rows checked, Apply and Reset pressed through the buttons.

#include "RONominalElementSpecifications.h"
#include "RoTestSupport.h"

#include <pagesupport/PageScenario.h>

#include <vngui/app/Events.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <array>
#include <memory>

namespace {

// Drives the dialog through its own controls and compares GetOverrideText(), a string of
// "key=value;" pairs. The fixture gives each test a fresh frame and dialog; a test loads nine
// values under a unit system name, ticks or types into rows, then presses a button by its id.
// Apply rebuilds the string from the ticked rows, Reset puts the loaded values back, and each of
// the two reaches the frame as one change event, counted in a shared field. Cancel leaves string
// and counter as they were.
constexpr std::array<double, RONominalElementSpecifications::kRowCount> kValues = {
    37.2, 99.5, 1550.0, 2000.0, 15.0, 25.0, 39.7, 0.0142, 1.75};

class NominalSpecifications : public ::testing::Test {
protected:
    // A failed ASSERT here skips the test body but still runs TearDown, so both pointers start as
    // null and are set only as far as the setup got. The toolkit has to be up before the first
    // window is made.
    void SetUp() override
    {
        ASSERT_TRUE(rotest::ToolkitStarted()) << "the display cannot be reached";
        rotest::OpenDatabases();
        // The project window is the receiver of change notifications.
        frame = new wxFrame(nullptr, 5, "project");
        frame->Bind(vtCHANGE_EVENT, [this](wxCommandEvent&) { ++changes; });
        // The smart pointer frees the object if a check fails; it lets go once the cast has proved
        // the type, and from then on Destroy disposes of the dialog.
        std::unique_ptr<wxObject> object(wxCreateDynamicObject("RONominalElementSpecifications"));
        ASSERT_NE(object, nullptr);
        dialog = wxDynamicCast(object.get(), RONominalElementSpecifications);
        ASSERT_NE(dialog, nullptr);
        object.release();
        ASSERT_TRUE(dialog->Create(frame));
        EXPECT_TRUE(dialog->GetOverrideText().empty());
    }
    void TearDown() override
    {
        if (dialog)
            dialog->Destroy();
        if (!frame)
            return;
        frame->Destroy();
        // Destroy only queues a top-level window for deletion, so the event loop gets a turn to
        // work through what is pending before the next test.
        wxYield();
    }

    // SetValue on a wxCheckBox raises no event, so the tests rely on Apply reading the state of
    // the box.
    void Check(int row) { dialog->GetCheckBox(row)->SetValue(true); }
    // As typed by the user: the field is marked as edited.
    void Type(int row, const char* text)
    {
        // ChangeValue raises no text event and leaves a text control unmodified, so MarkDirty has
        // to come after it.
        dialog->GetValueField(row)->ChangeValue(text);
        dialog->GetValueField(row)->MarkDirty();
    }
    void Press(int id)
    {
        auto* button = wxDynamicCast(dialog->FindWindow(id), wxButton);
        ASSERT_NE(button, nullptr);
        // The handlers run synchronously inside ProcessEvent, and a command event can climb from
        // the button to the dialog. The yield afterwards delivers what they queued.
        wxCommandEvent click(wxEVT_BUTTON, id);
        click.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(click);
        wxYield();
    }

    wxFrame* frame = nullptr;
    RONominalElementSpecifications* dialog = nullptr;
    int changes = 0;
};

TEST_F(NominalSpecifications, ApplyWritesCheckedRowsInTableOrder)
{
    dialog->SetValues("iso", kValues);
    // Nothing checked: nothing to override.
    Press(wxID_APPLY);
    EXPECT_EQ(dialog->GetOverrideText(), "");
    EXPECT_EQ(dialog->GetReturnCode(), wxID_APPLY);
    // Apply notifies even when no row is ticked and the text stays empty.
    EXPECT_EQ(changes, 1);

    // Checked in reverse order, written in the order of the rows.
    Check(8);
    Check(3);
    Check(1);
    Press(wxID_APPLY);
    // Numbers carry 17 significant digits, enough to read the same double back: 99.5 becomes
    // 9.9500000000000000e+01.
    EXPECT_EQ(dialog->GetOverrideText(),
              "nom.salt.rejection=9.9500000000000000e+01;nom.salinity.feed=2.0000000000000000e+03;"
              "dp.power=1.7500000000000000e+00;");

    // The value typed into the field is the one written; the text is rebuilt, not appended to.
    dialog->GetCheckBox(8)->SetValue(false);
    Type(3, "2500");
    Press(wxID_APPLY);
    EXPECT_EQ(dialog->GetOverrideText().utf8_string(),
              "nom.salt.rejection=9.9500000000000000e+01;nom.salinity.feed=2.5000000000000000e+03;");
    // One change for each of the three presses of Apply; ticking and typing add none.
    EXPECT_EQ(changes, 3);
}

TEST_F(NominalSpecifications, UsUnitsAreWrittenInIsoUnits)
{
    std::array<double, RONominalElementSpecifications::kRowCount> us = {400.0, 99.5, 225.0, 2000.0,
                                                                        15.0,  77.0, 10500.0, 0.0142, 1.75};
    dialog->SetValues("us", us);
    dialog->GetValueField(1)->SetFocus();
    // The literal is split before "C" because C is a hex digit and would otherwise be read as part
    // of the \xB0 escape.
    EXPECT_EQ(dialog->GetUnitLabel(5)->GetLabel(),
              wxString::FromUTF8(UnitSystemManager::GetUnit("\xC2\xB0" "C", "us", true)));
    for (int row = 0; row < RONominalElementSpecifications::kRowCount; ++row)
        Check(row);
    dialog->Show();
    wxInitAllImageHandlers();
    EXPECT_TRUE(pagetest::SaveScreenshot(dialog, "vnmod_ro", "nominal-element-specifications-us"));
    Press(wxID_APPLY);

    // Each pair parsed back; rows with a unit are converted, the others written as shown.
    const wxString text = dialog->GetOverrideText();
    // These keys are looked up by name, so their order need not match the rows: row 2 (225.0) is
    // the pressure and row 3 (2000.0) the salinity.
    const char* keys[] = {"nom.membrane.area", "nom.salt.rejection", "nom.salinity.feed", "nom.pressure.feed",
                          "nom.recovery.rate", "nom.temperature",    "nom.flow.perm",     "dp.factor",
                          "dp.power"};
    // Takes the number between "key=" and the next semicolon, parsed with a decimal point whatever
    // the locale. EXPECT is used because ASSERT cannot return from a function that yields a value.
    auto written = [&](const char* key) {
        const wxString start = wxString(key) + "=";
        const int at = text.Find(start);
        EXPECT_NE(at, wxNOT_FOUND) << key;
        double value = 0;
        text.Mid(static_cast<size_t>(at) + start.size()).BeforeFirst(';').ToCDouble(&value);
        return value;
    };
    for (const char* key : keys)
        written(key);
    // Expected results are 37.161216 for the area, about 1551.32 for the pressure, (77 - 32) / 1.8
    // = 25 for the temperature and about 39.7468 for the flow.
    EXPECT_NEAR(written("nom.membrane.area"), 400.0 * 0.09290304, 1e-9);
    EXPECT_NEAR(written("nom.pressure.feed"), 225.0 * 6.894757, 1e-3);
    EXPECT_NEAR(written("nom.temperature"), 25.0, 1e-9);
    EXPECT_NEAR(written("nom.flow.perm"), 10500.0 * 0.003785411784, 1e-4);
    EXPECT_DOUBLE_EQ(written("nom.salt.rejection"), 99.5);
    EXPECT_DOUBLE_EQ(written("nom.salinity.feed"), 2000.0);
    EXPECT_DOUBLE_EQ(written("nom.recovery.rate"), 15.0);
    EXPECT_DOUBLE_EQ(written("dp.factor"), 0.0142);
    EXPECT_DOUBLE_EQ(written("dp.power"), 1.75);
    // One semicolon per row, so nothing was written besides the nine keys found above.
    EXPECT_EQ(text.Freq(';'), 9);
}

TEST_F(NominalSpecifications, ResetRestoresSavedValuesAndClearsTheBoxes)
{
    dialog->SetValues("iso", kValues);
    Check(0);
    Check(6);
    Type(0, "40");
    Type(6, "45");
    Press(wxID_RESET);
    EXPECT_EQ(changes, 1);
    for (int row = 0; row < RONominalElementSpecifications::kRowCount; ++row)
        EXPECT_FALSE(dialog->GetCheckBox(row)->GetValue()) << row;
    double shown = 0;
    // The field is compared as a number, so the test does not depend on how many decimals it
    // shows.
    ASSERT_TRUE(dialog->GetValueField(0)->GetValue().ToCDouble(&shown));
    EXPECT_DOUBLE_EQ(shown, 37.2);
    ASSERT_TRUE(dialog->GetValueField(6)->GetValue().ToCDouble(&shown));
    EXPECT_DOUBLE_EQ(shown, 39.7);
    Press(wxID_APPLY);
    EXPECT_EQ(dialog->GetOverrideText(), "");

    // The restored value, not the typed one, is written once the row is checked again.
    Check(0);
    Press(wxID_APPLY);
    // 37.2 has no exact binary form; the trailing 3 is the nearest double written with 17 digits.
    EXPECT_EQ(dialog->GetOverrideText(), "nom.membrane.area=3.7200000000000003e+01;");
}

TEST_F(NominalSpecifications, ApplyAndCancelEndTheModalLoop)
{
    dialog->SetValues("iso", kValues);
    Check(4);
    // ShowModal blocks, so the press is queued first and runs once the modal loop is turning. The
    // same dialog can be shown again afterwards because Apply only ends the loop.
    dialog->CallAfter([this] { Press(wxID_APPLY); });
    EXPECT_EQ(dialog->ShowModal(), wxID_APPLY);
    EXPECT_EQ(dialog->GetOverrideText(), "nom.recovery.rate=1.5000000000000000e+01;");
    dialog->CallAfter([this] { Press(wxID_CANCEL); });
    EXPECT_EQ(dialog->ShowModal(), wxID_CANCEL);
}

TEST_F(NominalSpecifications, CancelEndsWithCancelAndKeepsTheText)
{
    dialog->SetValues("iso", kValues);
    Check(1);
    Press(wxID_APPLY);
    const wxString applied = dialog->GetOverrideText();
    // Ticked after Apply, so this row must not appear in the text when Cancel closes the dialog.
    Check(3);
    Press(wxID_CANCEL);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_CANCEL);
    EXPECT_EQ(dialog->GetOverrideText(), applied);
    EXPECT_EQ(changes, 1);
}

} // namespace

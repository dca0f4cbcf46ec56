/*
 * Drives the feed medium box, the temperature record and the feed composition panel through real
 * wxWidgets windows, without a user or a running main loop. Input is imitated by changing a
 * control and then sending the event the toolkit would have sent; Pump delivers what the handlers
 * queued. Modal dialogs go to a function installed for the test, which inspects the built dialog
 * and returns a button code in place of the user. That function, the active log target and the
 * translations are global, so a test that replaces one puts it back or clears it.
 */
#include "FeedTestSupport.h"

#include <vngui/feed/FeedMediumBox.h>

#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

// The frame owns the box as its child window, so m_box is valid just as long as m_frame and is
// never deleted here.
class FeedMediumBoxTest : public ::testing::Test
{
protected:
    // Tests start from a box with the TOC field; one that needs the other form calls Build again.
    void SetUp() override { Build(false); }
    void TearDown() override
    {
        // Destroy delays the deletion of a top-level window; the pump that follows carries it out,
        // so the window does not live on into the next test.
        m_frame->Destroy();
        feedtest::Pump();
    }

    // Can be called again within a test: an existing frame goes first and takes its box with it.
    // The counter is reset and bound before the two selections are filled, so an event caused by
    // the filling would show up in m_events.
    void Build(bool withoutToc)
    {
        if (m_frame != nullptr)
        {
            m_frame->Destroy();
            feedtest::Pump();
        }
        m_frame = new wxFrame(nullptr, wxID_ANY, "feed");
        m_box = new FeedMediumBox(nullptr, m_frame, withoutToc);
        m_events = 0;
        m_box->Bind(vtFEEDMEDIUMCHANGED_EVENT, [this](wxCommandEvent&) { ++m_events; });
        // The ids 11 and 12 differ from the positions 0 and 1, so a test can tell whether the box
        // returns an id or a position. For the units below, both are the same.
        m_box->SetMediumSelection({{11, "Water"}, {12, "Brine"}});
        m_box->SetTemperatureUnitSelection({{0, "K"}, {1, "C"}, {2, "F"}});
    }

    // Null if no window has the id or if it is of another class, which lets the callers assert on
    // the result.
    template <typename T> T* Control(int id) const { return dynamic_cast<T*>(m_box->FindWindow(id)); }

    // SetSelection changes the control without sending an event, so the choice event is built by
    // hand and processed at once by the control's handler. A missing control ends this helper, not
    // the test that called it.
    void Choose(int id, int selection)
    {
        auto* choice = Control<wxChoice>(id);
        ASSERT_NE(choice, nullptr);
        choice->SetSelection(selection);
        wxCommandEvent event(wxEVT_CHOICE, id);
        event.SetEventObject(choice);
        event.SetInt(selection);
        choice->GetEventHandler()->ProcessEvent(event);
        // Delivers events that were posted rather than processed directly, before the test reads
        // m_events.
        feedtest::Pump();
    }

    // Works as typing followed by the Enter key. ChangeValue sends no text event and clears the
    // modified flag, so MarkDirty sets it again: the field then looks edited by a user when Enter
    // arrives.
    void TypeAndEnter(int id, const wxString& text)
    {
        auto* field = Control<wxTextCtrl>(id);
        ASSERT_NE(field, nullptr);
        field->ChangeValue(text);
        field->MarkDirty();
        wxCommandEvent enter(wxEVT_TEXT_ENTER, id);
        enter.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(enter);
        feedtest::Pump();
    }

    wxFrame* m_frame = nullptr;
    FeedMediumBox* m_box = nullptr;
    int m_events = 0;
};

// The medium starts at position 0, hence row id 11, while the unit starts at Celsius, position 1,
// and not at the first entry K. Filling the lists announces nothing.
TEST_F(FeedMediumBoxTest, SelectionsPickFirstMediumAndCelsius)
{
    const FeedMedium::Data data = m_box->GetMedium();
    EXPECT_EQ(data.rowId, 11);
    EXPECT_EQ(data.temperatureUnit, 1);
    EXPECT_EQ(Control<wxChoice>(FeedMediumBox::ID_TEMPERATURE_UNIT)->GetSelection(), 1);
    EXPECT_EQ(m_events, 0);
}

// Follows the manual flag: a typed density sets it and choosing a medium clears it. Three inputs
// give two events, as the refused viscosity does not count.
TEST_F(FeedMediumBoxTest, TypedDensityIsManualUntilAMediumIsChosen)
{
    TypeAndEnter(FeedMediumBox::ID_DENSITY, "1.25");
    EXPECT_TRUE(m_box->GetMedium().manualDensity);
    EXPECT_DOUBLE_EQ(m_box->GetMedium().density, 1.25);
    EXPECT_EQ(m_events, 1);

    // Below the minimum: refused, the value before is kept and nothing is announced.
    const double viscosity = m_box->GetMedium().viscosity;
    TypeAndEnter(FeedMediumBox::ID_VISCOSITY, "-2");
    // Compared exactly, because a refused entry must leave the stored number untouched.
    EXPECT_EQ(m_box->GetMedium().viscosity, viscosity);
    EXPECT_EQ(m_events, 1);

    Choose(FeedMediumBox::ID_MEDIUM, 1);
    EXPECT_FALSE(m_box->GetMedium().manualDensity);
    EXPECT_FALSE(m_box->GetMedium().manualViscosity);
    EXPECT_EQ(m_box->GetMedium().rowId, 12);
    EXPECT_EQ(m_events, 2);
}

// Changing the unit relabels the temperature without converting it: 20 °C becomes 20 °F, not 68
// °F. The record keeps the earlier unit 1, so what the number meant before stays known.
TEST_F(FeedMediumBoxTest, UnitChangeKeepsTheNumberAndRemembersThePreviousUnit)
{
    FeedMedium::Data data = m_box->GetMedium();
    data.minTemperature = {0.0, Temperature::Celsius};
    data.maxTemperature = {100.0, Temperature::Celsius};
    data.temperature = {20.0, Temperature::Celsius};
    m_box->SetMedium(data);
    Choose(FeedMediumBox::ID_TEMPERATURE_UNIT, 2);
    const FeedMedium::Data after = m_box->GetMedium();
    EXPECT_DOUBLE_EQ(after.temperature.value, 20.0);
    EXPECT_EQ(after.temperature.unit, 2);
    EXPECT_EQ(after.temperatureUnit, 2);
    EXPECT_EQ(after.previousTemperatureUnit, 1);
    // One event for the choice; the SetMedium call before it added none.
    EXPECT_EQ(m_events, 1);
}

// A record set by the program appears in the controls without an event, so showing data cannot be
// mistaken for an edit. Row id 12 is found at position 1 of the choice, and numbers are written
// without trailing zeros: 68.0 shows as 68.
TEST_F(FeedMediumBoxTest, SetMediumShowsTheRecord)
{
    FeedMedium::Data data;
    data.rowId = 12;
    data.density = 1.2;
    data.toc = 4.5;
    data.temperatureUnit = 2;
    data.temperature = {68.0, Temperature::Fahrenheit};
    data.maxTemperature = {100.0, Temperature::Celsius};
    m_box->SetMedium(data);
    EXPECT_EQ(Control<wxChoice>(FeedMediumBox::ID_MEDIUM)->GetSelection(), 1);
    EXPECT_EQ(Control<wxChoice>(FeedMediumBox::ID_TEMPERATURE_UNIT)->GetSelection(), 2);
    EXPECT_EQ(Control<wxTextCtrl>(FeedMediumBox::ID_DENSITY)->GetValue(), "1.2");
    EXPECT_EQ(Control<wxTextCtrl>(FeedMediumBox::ID_TOC)->GetValue(), "4.5");
    EXPECT_EQ(Control<wxTextCtrl>(FeedMediumBox::ID_TEMPERATURE)->GetValue(), "68");
    EXPECT_EQ(m_events, 0);
}

// A value without a field has to survive: toc 7.0 goes in with the record, another field is
// edited, and 7.0 must come back although no control shows it.
TEST_F(FeedMediumBoxTest, WithoutTocThereIsNoTocField)
{
    Build(true);
    EXPECT_EQ(m_box->FindWindow(FeedMediumBox::ID_TOC), nullptr);
    FeedMedium::Data data;
    data.toc = 7.0;
    m_box->SetMedium(data);
    TypeAndEnter(FeedMediumBox::ID_DENSITY, "1");
    EXPECT_EQ(m_box->GetMedium().toc, 7.0);
}

// Worked by hand: 20 × 9 / 5 + 32 = 68, and (68 − 32) × 5 / 9 + 273.15 = 293.15. An unknown unit
// such as 7 gets the Celsius value, 300 − 273.15 = 26.85, but keeps 7 as its unit.
TEST(TemperatureRecord, ConvertAndCompare)
{
    const Temperature f = Temperature(20.0, Temperature::Celsius).ConvertTo(2);
    EXPECT_DOUBLE_EQ(f.value, 68.0);
    EXPECT_EQ(f.unit, 2);
    const Temperature k = Temperature(68.0, Temperature::Fahrenheit).ConvertTo(0);
    EXPECT_NEAR(k.value, 293.15, 1e-9);
    const Temperature other = Temperature(300.0, Temperature::Kelvin).ConvertTo(7);
    EXPECT_NEAR(other.value, 26.85, 1e-9);
    EXPECT_EQ(other.unit, 7);
    // Comparison works on the temperature, not on the stored number: 20 °C equals 68 °F and 293.15
    // K, and 0 °C is above 0 °F, which is about −17.8 °C. NaN is unordered: neither less, equal
    // nor greater.
    EXPECT_TRUE((Temperature(20.0, 1) <=> Temperature(68.0, 2)) == 0);
    EXPECT_TRUE((Temperature(20.0, 1) <=> Temperature(293.15, 0)) == 0);
    EXPECT_TRUE(Temperature(0.0, 1) > Temperature(0.0, 2));
    EXPECT_EQ(Temperature(std::numeric_limits<double>::quiet_NaN(), 1) <=> Temperature(0.0, 1),
              std::partial_ordering::unordered);
}

} // namespace

#include <vngui/feed/FeedCompositionPanel.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/app.h>
#include <wx/generic/logg.h>
#include <wx/translation.h>
#include <wx/notebook.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <vngui/controls/VtButton.h>

#include <algorithm>
#include <functional>

#include <array>

namespace
{

// The duplicate question: one decision for all (the choice) or one per row (the grid), never
// both at once; the dialog is as large as its content with its buttons at the right.
TEST(FeedCompositionDialogs, DuplicatesAreDecidedForAllOrRowByRow)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    FeedCompositionPanel::DuplicateEntry entry;
    entry.incoming.name = "Acetic acid";
    entry.existing.name = "Acetic acid";
    // The flags start opposite to what is expected, so a dialog in which a control is missing
    // fails the checks below instead of passing unseen.
    bool gridEnabledAtStart = false, gridEnabledWithAll = true, choiceEnabledWithAll = false;
    bool gridEnabledAgain = false;
    wxSize size;
    // Called in place of showing the dialog, with the dialog already built. The function installed
    // before is kept and put back afterwards, because this one refers to locals of the test.
    const auto previous = gui_utils::SetModalDialogFunction([&](wxDialog& dialog) {
        wxCheckBox* all = nullptr;
        wxGrid* grid = nullptr;
        wxChoice* choice = nullptr;
        // The controls are found by class: the first of each kind among the dialog's direct
        // children.
        for (wxWindow* w : dialog.GetChildren()) {
            all = all ? all : dynamic_cast<wxCheckBox*>(w);
            grid = grid ? grid : dynamic_cast<wxGrid*>(w);
            choice = choice ? choice : dynamic_cast<wxChoice*>(w);
        }
        if (!all || !grid || !choice)
            return int(wxID_CANCEL);
        // SetValue alone does not notify the dialog; the checkbox event makes its handler switch
        // the grid and the choice.
        auto click = [&](bool on) {
            all->SetValue(on);
            wxCommandEvent event(wxEVT_CHECKBOX, all->GetId());
            event.SetEventObject(all);
            event.SetInt(on);
            all->GetEventHandler()->ProcessEvent(event);
        };
        gridEnabledAtStart = grid->IsEnabled();
        click(true);
        gridEnabledWithAll = grid->IsEnabled();
        choiceEnabledWithAll = choice->IsEnabled();
        // Unticking must give the grid back, so the switch is checked in both directions.
        click(false);
        gridEnabledAgain = grid->IsEnabled();
        size = dialog.GetSize();
        return int(wxID_CANCEL);
    });
    const auto result = panel->ShowDuplicateResolutionDialog({entry});
    gui_utils::SetModalDialogFunction(previous);
    EXPECT_TRUE(result.cancelled);
    EXPECT_TRUE(gridEnabledAtStart);
    EXPECT_FALSE(gridEnabledWithAll);
    EXPECT_TRUE(choiceEnabledWithAll);
    EXPECT_TRUE(gridEnabledAgain);
    EXPECT_NE(size, wxSize(700, 400)) << "fitted to its content";
    frame->Destroy();
    feedtest::Pump();
}

// The export asks which compounds, then for the file; a cancelled file dialog gives no positions
// and no path. Both file dialogs propose "compounds.vxcf" under the library files' filter.
TEST(FeedCompositionDialogs, LibraryFileDialogsProposeTheLibraryFile)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    // Copied out while the file dialog exists, as the checks run after the panel's call has
    // returned.
    struct Asked
    {
        wxString name, wildcard;
        long style = 0;
    };
    std::vector<Asked> files;
    int choosers = 0;
    // File dialogs are told apart by class and cancelled. Another dialog is taken as the compound
    // chooser and gets OK, so that the export goes on to ask for a file.
    const auto previous = gui_utils::SetModalDialogFunction([&](wxDialog& dialog) {
        if (auto* file = dynamic_cast<wxFileDialog*>(&dialog))
        {
            files.push_back({file->GetFilename(), file->GetWildcard(), file->GetWindowStyleFlag()});
            return int(wxID_CANCEL);
        }
        ++choosers;
        return int(wxID_OK);
    });
    // wxArrayString copies the strings out of the temporary array, which lives until the end of
    // this statement.
    const wxArrayString names{2, std::array<wxString, 2>{"Acetic acid", "Ammonia"}.data()};
    // The chooser was answered with OK, yet the positions come back empty: cancelling the file
    // dialog voids the whole answer.
    const auto [positions, path] = panel->ShowExportCompoundDialog(2, names);
    EXPECT_EQ(choosers, 1);
    EXPECT_TRUE(positions.empty());
    EXPECT_TRUE(path.empty());
    const auto [code, importPath] = panel->ShowImportFileDialog();
    EXPECT_EQ(code, wxID_CANCEL);
    EXPECT_TRUE(importPath.empty());
    // Restored before the ASSERT below, which can leave the test early; the function would
    // otherwise stay installed with references to dead locals.
    gui_utils::SetModalDialogFunction(previous);
    ASSERT_EQ(files.size(), 2u);
    for (const Asked& a : files)
    {
        EXPECT_EQ(a.name, "compounds.vxcf");
        EXPECT_EQ(a.wildcard, "vxcf files (*.vxcf)|*.vxcf");
    }
    // The order of the calls fixes the index: 0 is the export's save dialog, 1 the import's open
    // dialog.
    EXPECT_TRUE(files[0].style & wxFD_SAVE);
    EXPECT_TRUE(files[0].style & wxFD_OVERWRITE_PROMPT);
    EXPECT_TRUE(files[1].style & wxFD_OPEN);
    frame->Destroy();
    feedtest::Pump();
}

// Shown again, the page relabels and refills both grids from the composition it holds; looking
// at it posts no change.
TEST(FeedCompositionPage, ShowingThePageRefillsTheGridsAndChangesNothing)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    FeedComposition composition;
    composition.AddCompound(feedtest::MakeCompound("Hydrochloric acid", "HCl", 1));
    panel->SetComposition(composition);
    feedtest::Pump();
    int changes = 0;
    // Bound after the composition is set and pumped, so events from the set-up are not counted.
    // The frame can count for the panel because command events travel up to the parent windows.
    frame->Bind(vtCHANGE_EVENT, [&](wxCommandEvent&) { ++changes; });
    frame->Bind(vtFEEDCOMPOSITIONCHANGED_EVENT, [&](wxGridEvent&) { ++changes; });
    auto* feed = wxDynamicCast(panel->FindWindow(FeedCompositionPanel::ID_FEED_GRID), wxGrid);
    auto* effluent = wxDynamicCast(panel->FindWindow(FeedCompositionPanel::ID_EFFLUENT_GRID), wxGrid);
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(effluent, nullptr);
    ASSERT_EQ(feed->GetNumberRows(), 1);
    const wxString name = feed->GetCellValue(0, 0);
    const wxString label = feed->GetColLabelValue(0);
    // Spoils the grids but not the composition, so the old texts can return only through a refill.
    // Changing cells, labels and rows by code sends no grid event of its own.
    feed->SetCellValue(0, 0, "scribbled");
    feed->SetColLabelValue(0, "scribbled");
    effluent->DeleteRows(0, effluent->GetNumberRows());

    // The show event is sent by hand; the frame itself stays unshown in this test.
    wxShowEvent shown(panel->GetId(), true);
    shown.SetEventObject(panel);
    panel->GetEventHandler()->ProcessEvent(shown);
    feedtest::Pump();
    EXPECT_EQ(feed->GetCellValue(0, 0), name);
    EXPECT_EQ(feed->GetColLabelValue(0), label);
    EXPECT_EQ(effluent->GetNumberRows(), 1);
    EXPECT_EQ(changes, 0);
    frame->Destroy();
    feedtest::Pump();
}

// The errors and the information of the compound library work go to the toolkit's log, each record
// named after its operation; the toolkit's own window log, which the program keeps as its log,
// shows them to the user in a box when the program is next idle (an error with the error icon, an
// information with the information icon). Nothing is shown on the spot, so a handler reporting is
// never held up by a box.
TEST(FeedCompositionDialogs, ErrorsAndInformationReachTheUserThroughTheToolkitLog)
{
    struct Shown {
        wxString message, title;
        int style;
    };
    // Keeps the working of wxLogGui, which collects records when logging and shows them on a
    // flush, but notes what passes at both ends.
    class WindowLog : public wxLogGui
    {
    public:
        std::vector<Shown> shown;
        std::vector<std::pair<wxLogLevel, std::string>> records;

    protected:
        void DoLogRecord(wxLogLevel level, const wxString& message, const wxLogRecordInfo& info) override
        {
            // The function name is null for a record logged without a source location, and a
            // std::string must not be built from null.
            records.emplace_back(level, info.func ? info.func : "");
            // The base class keeps the record for the next flush; without this call nothing would
            // reach the box.
            wxLogGui::DoLogRecord(level, message, info);
        }

    private:
        // The box the user sees, recorded in place of being opened.
        void DoShowSingleLogMessage(const wxString& message, const wxString& title, int style) override
        {
            shown.push_back({message, title, style});
        }
        // wxLogGui takes this path when several messages are waiting. They are stored one by one,
        // so an extra message shows up in the count.
        void DoShowMultipleLogMessages(const wxArrayString& messages, const wxArrayInt&, const wxArrayLong&,
                                       const wxString& title, int style) override
        {
            for (const wxString& m : messages)
                shown.push_back({m, title, style});
        }
    };
    struct Case {
        const char* what;
        void (FeedCompositionPanel::*show)(const wxString&);
        const char* text;
        wxLogLevel level;
        const char* function;
        int icon;
    };
    // The error text holds a per cent sign and has to arrive unchanged: used as a format string,
    // its "% g" would be read as a number conversion. The information holds a line break, which
    // must also survive.
    const Case cases[] = {
        {"an error", &FeedCompositionPanel::ShowErrorMessage,
         "Couldn't open file to read: /nowhere/compounds.vxcf (100% gone)", wxLOG_Error, "ShowErrorMessage",
         wxICON_ERROR},
        {"an information", &FeedCompositionPanel::ShowInfoMessage, "Compounds exported to:\n /tmp/compounds.vxcf",
         wxLOG_Message, "ShowInfoMessage", wxICON_INFORMATION},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    // Logging is off for the test program as a whole; the call returns the former state, which is
    // restored at the end.
    const bool logging = wxLog::EnableLogging(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* log = new WindowLog;
        wxLog* previous = wxLog::SetActiveTarget(log);
        (panel->*c.show)(c.text);
        EXPECT_TRUE(log->shown.empty()) << "no box inside the handler";
        ASSERT_EQ(log->records.size(), 1u);
        EXPECT_EQ(log->records[0].first, c.level);
        EXPECT_EQ(log->records[0].second, c.function);
        // Idle processing flushes the active log target, and the flush is what shows the collected
        // messages.
        wxTheApp->ProcessIdle();
        ASSERT_EQ(log->shown.size(), 1u) << "shown when the program is idle";
        EXPECT_EQ(log->shown[0].message, c.text);
        EXPECT_TRUE(log->shown[0].style & c.icon);
        // Puts the former target back and deletes the one returned, which is this round's log.
        delete wxLog::SetActiveTarget(previous);
    }
    wxLog::EnableLogging(logging);
    frame->Destroy();
    feedtest::Pump();
}

// The compound details are hidden while no compound is chosen, and keep their space: choosing a
// compound shows them in the room the box already had.
TEST(FeedCompositionPage, HiddenCompoundDetailsKeepTheirSpace)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed", wxDefaultPosition, wxSize(1000, 900));
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    frame->Show();
    wxStaticBox* box = nullptr;
    for (wxWindow* w : panel->GetChildren())
        if (auto* b = dynamic_cast<wxStaticBox*>(w); b && b->GetLabel() == "Compound details")
            box = b;
    ASSERT_NE(box, nullptr);
    // Searches again on each call. The cast on the last return gives both returns the same type,
    // which a deduced return type needs.
    const auto field = [&] {
        for (wxWindow* w : panel->GetChildren())
            if (auto* label = dynamic_cast<wxStaticText*>(w); label && label->GetLabel() == "Molweight")
                return label;
        return static_cast<wxStaticText*>(nullptr);
    };
    ASSERT_NE(field(), nullptr);
    panel->Layout();
    // Measured after a layout with the fields hidden. It must equal the size once they are shown,
    // and the comparison with two label heights proves that the room was there from the start,
    // rather than a box that stayed collapsed.
    const wxSize hidden = box->GetSize();
    EXPECT_FALSE(field()->IsShown());
    FeedCompositionPanel::CompoundDetails details;
    details.name = "Calcium chloride";
    details.molWeight = 110.98;
    panel->ShowCompoundDetails(details);
    panel->Layout();
    EXPECT_TRUE(field()->IsShown());
    EXPECT_EQ(box->GetSize(), hidden);
    EXPECT_GT(hidden.y, 2 * field()->GetSize().y) << "room for both rows of fields";
    frame->Destroy();
    feedtest::Pump();
}

// Every text of the page follows a switch of the language, there and back: the program's own
// buttons, labels, boxes and check boxes, the notebook's pages and the effluent check box.
TEST(FeedCompositionPage, EveryTextFollowsALanguageSwitchThereAndBack)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    for (int id : {FeedCompositionPanel::ID_NEW, FeedCompositionPanel::ID_EDIT, FeedCompositionPanel::ID_DELETE,
                   FeedCompositionPanel::ID_IMPORT, FeedCompositionPanel::ID_EXPORT})
        EXPECT_NE(dynamic_cast<VtButton*>(panel->FindWindow(id)), nullptr) << id;
    EXPECT_NE(dynamic_cast<VtCheckBox*>(panel->FindWindow(FeedCompositionPanel::ID_ADJUST_PH)), nullptr);
    EXPECT_NE(dynamic_cast<VtEnablingGroup*>(panel->FindWindow(FeedCompositionPanel::ID_USE_EFFLUENT)), nullptr);
    // Collects the labels of the panel and the windows below it, depth first. Notebook tab titles
    // are not labels of child windows, so they are read from the book. A std::function is used
    // because the lambda has to call itself.
    const auto texts = [&] {
        std::vector<wxString> all;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            all.push_back(w->GetLabel());
            if (auto* book = dynamic_cast<wxNotebook*>(w))
                for (std::size_t i = 0; i < book->GetPageCount(); ++i)
                    all.push_back(book->GetPageText(i));
            for (wxWindow* child : w->GetChildren())
                walk(child);
        };
        walk(panel);
        return all;
    };
    // Gathers the texts anew on each call, since they change with the language. The expected text
    // is read as UTF-8 because of the umlaut in the German list.
    const auto shows = [&](const char* text) {
        const std::vector<wxString> all = texts();
        return std::find(all.begin(), all.end(), wxString::FromUTF8(text)) != all.end();
    };
    const char* const english[] = {"New", "Import", "Enable effluent composition input", "Adjust pH", "Effluent",
                                   "Compound details", "Molweight", "Double click a compound to add it to the feed"};
    const char* const german[] = {"Neu", "Importieren", "Eingabe der Ablaufzusammensetzung zulassen",
                                  "pH-Wert vorgeben", "Ablauf", "Angaben zur Verbindung", "Molmasse",
                                  "Doppelklick auf eine Verbindung fügt sie dem Zulauf hinzu"};
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    auto* translations = new wxTranslations;
    // Set takes ownership of the object. Language and catalogue have to be in place before
    // Localize, which puts the German texts into the controls.
    wxTranslations::Set(translations);
    translations->SetLanguage("de");
    translations->AddCatalog("zuvuvuz");
    panel->Localize("de");
    for (const char* text : german)
        EXPECT_TRUE(shows(text)) << text;
    // Deletes the German translations; with none installed, lookups return the English source
    // texts.
    wxTranslations::Set(nullptr);
    panel->Localize("en");
    for (const char* text : english)
        EXPECT_TRUE(shows(text)) << text;
    frame->Destroy();
    feedtest::Pump();
}

// What the duplicate question returns, in English and in German: one decision for all ("Keep
// both" is 2, no row decisions), the decisions row by row in their order (a cell text that is no
// option counts as "Skip"), and a cancel.
TEST(FeedCompositionDialogs, TheDuplicateQuestionReturnsItsDecisionsInEveryLanguage)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "feed");
    auto* panel = new FeedCompositionPanel(frame, wxID_ANY, nullptr);
    std::vector<FeedCompositionPanel::DuplicateEntry> entries(4);
    const char* const names[] = {"Acetic acid", "Citric acid", "Sodium chloride", "Urea"};
    for (std::size_t i = 0; i < entries.size(); ++i)
    {
        entries[i].incoming.name = entries[i].existing.name = names[i];
        entries[i].incoming.formula = entries[i].existing.formula = "X";
        // Exercises the display with two decimals: 4.756 is rounded to 4.76 and 4.8 is padded to
        // 4.80.
        entries[i].existing.pka = 4.756;
        entries[i].incoming.pka = 4.8;
    }
    struct Case {
        const char* what;
        int button;
        bool forAll;
        int choice;                // the option chosen for all
        std::vector<int> rowCodes; // the option set in each row, -1 for a text that is none
        bool cancelled;
        int decisionForAll;
        std::vector<int> decisions;
    };
    // The cases fill in more than may come back. With one decision for all, the row decisions are
    // empty although the cells are set; a cancel gives 0 and no rows although option 1 was chosen
    // throughout. Row by row, the codes 0, 1, 2, -1 give 0, 1, 2, 0.
    const Case cases[] = {
        {"one decision for all", wxID_OK, true, 2, {0, 0, 0, 0}, false, 2, {}},
        {"row by row", wxID_OK, false, 0, {0, 1, 2, -1}, false, 0, {0, 1, 2, 0}},
        {"cancelled", wxID_CANCEL, true, 1, {1, 1, 1, 1}, true, 0, {}},
    };
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(VN_DIST_DIR "/locale");
    for (const char* language : {"en", "de"})
    {
        auto* translations = new wxTranslations;
        wxTranslations::Set(translations);
        translations->SetLanguage(language);
        translations->AddCatalog("zuvuvuz");
        // Built after the catalogue is loaded, so the texts are those of the language in use.
        const wxArrayString options{3, std::array<wxString, 3>{wxGetTranslation("Skip"), wxGetTranslation("Replace"),
                                                               wxGetTranslation("Keep both")}
                                           .data()};
        if (std::string(language) == "de")
        {
            // If the catalogue were missing, both rounds would compare English with English and
            // pass without testing the German texts.
            ASSERT_EQ(options[2], wxString::FromUTF8("Beide behalten")) << "the German catalogue is loaded";
        }
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(language) + ": " + c.what);
            wxString pkaText;
            const auto previous = gui_utils::SetModalDialogFunction([&](wxDialog& dialog) {
                wxCheckBox* all = nullptr;
                wxGrid* grid = nullptr;
                wxChoice* choice = nullptr;
                for (wxWindow* w : dialog.GetChildren())
                {
                    all = all ? all : dynamic_cast<wxCheckBox*>(w);
                    grid = grid ? grid : dynamic_cast<wxGrid*>(w);
                    choice = choice ? choice : dynamic_cast<wxChoice*>(w);
                }
                if (!all || !grid || !choice)
                    return int(wxID_ABORT);
                // "Skip" is preset here and in each row below, so a user who merely confirms
                // replaces nothing.
                EXPECT_EQ(choice->GetStringSelection(), options[0]);
                all->SetValue(c.forAll);
                wxCommandEvent checked(wxEVT_CHECKBOX, all->GetId());
                checked.SetEventObject(all);
                checked.SetInt(c.forAll);
                all->GetEventHandler()->ProcessEvent(checked);
                choice->SetSelection(c.choice);
                wxCommandEvent chosen(wxEVT_CHOICE, choice->GetId());
                chosen.SetEventObject(choice);
                chosen.SetInt(c.choice);
                choice->GetEventHandler()->ProcessEvent(chosen);
                // The text the row's choice editor leaves in its cell.
                for (int row = 0; row < grid->GetNumberRows(); ++row)
                {
                    EXPECT_EQ(grid->GetCellValue(row, 3), options[0]);
                    const int code = c.rowCodes[static_cast<std::size_t>(row)];
                    grid->SetCellValue(row, 3, code < 0 ? wxString("Later") : options[static_cast<std::size_t>(code)]);
                }
                // Copied out here because the grid belongs to the dialog.
                pkaText = grid->GetCellValue(0, 2);
                return c.button;
            });
            const auto result = panel->ShowDuplicateResolutionDialog(entries);
            gui_utils::SetModalDialogFunction(previous);
            EXPECT_EQ(result.cancelled, c.cancelled);
            if (!c.cancelled)
            {
                EXPECT_EQ(result.applyToAll, c.forAll);
                EXPECT_EQ(pkaText, wxGetTranslation("Existing pKa: ") + "4.76" + wxGetTranslation(" | Incoming pKa: ") +
                                       "4.80");
            }
            EXPECT_EQ(result.decisionForAll, c.decisionForAll);
            EXPECT_EQ(result.decisions, c.decisions);
        }
    }
    // The translations are global; left in German, they would change labels that other tests look
    // up in English.
    wxTranslations::Set(nullptr);
    frame->Destroy();
    feedtest::Pump();
}

} // namespace

// The closed-circuit "Design" page driven through its controls: the notebook of pass page,
// overview and run comparison; the pass parameters, the array table and its commands; the undo
// history with its dialog.

#include <pagesupport/PageScenario.h>
#include <ModuleTestSupport.h>
#include "../../src/pages/VOZIDesignPanel.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/membrane/MembraneList.h>
#include <vngui/membrane/UndoRedoHistory.h>
#include <vndb/MasterDatabase.h>
#include <vnproject/UnitSystemManager.h>
#include <vngui/controls/VtPanel.h>

#include <wx/checkbox.h>
#include <wx/combo.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>
#include <wx/textdlg.h>
#include <wx/frame.h>
#include <wx/gbsizer.h>
#include <wx/grid.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>
#include <cstdio>

namespace {

using pagetest::FindById;
using pagetest::FindByName;
using pagetest::TypeAndEnter;

class VoziDesignPage : public pagetest::PageScenario
{
protected:
    VoziDesignPage() : PageScenario("vnmod_vozi") {}
    VOZIProject* Vozi() const { return dynamic_cast<VOZIProject*>(ModuleProject()); }

    // The sample's closed-circuit project with its design page shown.
    VtPanel* OpenSampleDesign()
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        VtPanel* design = ChoosePage("Design");
        for (const wxString& m : pagetest::Record().messages)
            ADD_FAILURE() << m;
        return design;
    }
    static void ExpectNoHandlerErrors()
    {
        for (const wxString& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
    }
    // The sample's project marked calculated or not before its design page opens.
    VtPanel* OpenSampleDesign(bool calculated)
    {
        if (OpenSample("VOZI") <= 0 || !Vozi())
            return nullptr;
        ChoosePage("Water analysis");
        Vozi()->Detail("arrangement/calculated").SetValue(calculated);
        return ChoosePage("Design");
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        if (field)
            pagetest::Shown(field).ToCDouble(&v);
        return v;
    }
    // The rows of the undo history as its dialog lists them; the dialog is cancelled.
    std::vector<wxString> HistoryRows(wxWindow* design)
    {
        std::vector<wxString> rows;
        pagetest::OnModalDialogs([&](wxDialog& dialog) {
            for (auto* list : pagetest::FindAll<wxListCtrl>(&dialog))
                for (int r = 0; r < list->GetItemCount(); ++r)
                    rows.push_back(list->GetItemText(r, 1));
            return static_cast<int>(wxID_CANCEL);
        });
        pagetest::Click(FindById(design, 13410));
        pagetest::OnModalDialogs({});
        return rows;
    }
    // Scrolls the page down to the array table (below the parameters); with checkWidth, checks
    // that neither the parameters nor the array and its results need sideways scrolling.
    static void ShowArrayTable(wxWindow* design, bool checkWidth = false)
    {
        wxWindow* table = FindByName(design, "canvas");
        for (wxWindow* w = table; w && w != design; w = w->GetParent())
            if (auto* scrolled = dynamic_cast<wxScrolledWindow*>(w)) {
                const int width = scrolled->GetClientSize().x;
                if (checkWidth) {
                    EXPECT_LE(table->GetParent()->GetRect().GetRight(), width);
                    if (wxWindow* blending = FindById(design, 13302)) // a field of the parameters
                    {
                        EXPECT_LE(blending->GetParent()->GetRect().GetRight(), width);
                    }
                }
                scrolled->Scroll(0, table->GetParent()->GetPosition().y);
                break;
            }
        pagetest::Idle();
    }
};

// Opening the design page works on the design water as the analysis page left it: no feed is
// copied over it on the way in.
TEST_F(VoziDesignPage, OpeningTheDesignLeavesTheDesignWaterAsTheAnalysisLeftIt)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->GetLong("arrangement/feed.count"), 1);
    p->LiquidDetail("liquid/comments", 1).SetValue(wxString("taken at the well"));
    p->LiquidDetail("liquid/comments", 0).SetValue(wxString("as designed"));
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_EQ(p->LiquidDetail("liquid/comments", 0).GetStringValue(), "as designed");
    EXPECT_EQ(p->LiquidDetail("liquid/comments", 1).GetStringValue(), "taken at the well");
}

// A change of language leaves the design messages to the project window, which words the texts
// it holds anew: the page sends them only when it shows its values, not when it is translated.
TEST_F(VoziDesignPage, ALanguageSwitchShowsTheDesignMessagesAnewWithoutThePageSendingThem)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    pagetest::Idle();
    const auto paneLines = [this]() {
        std::vector<std::string> lines;
        if (MessageListBox* list = Panel()->GetMessageList())
            for (unsigned i = 0; i < list->GetCount(); ++i)
                lines.push_back(list->GetString(i).utf8_string());
        return lines;
    };
    const std::vector<std::string> english = paneLines();
    ASSERT_FALSE(english.empty()) << "the sample's design lists no message";

    int sent = 0;
    const auto count = [&sent](wxEvent& e) {
        ++sent;
        e.Skip();
    };
    Panel()->Bind(vtVISUALIZE_MESSAGE, count);
    design->Localize();
    pagetest::Idle();
    EXPECT_EQ(sent, 0) << "translating the page sent its messages";
    Panel()->Unbind(vtVISUALIZE_MESSAGE, count);

    SwitchDisplayAndPrintout("iso", "de_DE");
    pagetest::Idle();
    const std::vector<std::string> german = paneLines();
    EXPECT_EQ(german.size(), english.size());
    for (const std::string& line : german)
        EXPECT_EQ(line.rfind("Auslegung: ", 0), 0u) << line;
    SwitchDisplayAndPrintout("iso", "en_GB");
    pagetest::Idle();
    EXPECT_EQ(paneLines(), english);
    ExpectNoHandlerErrors();
}

TEST_F(VoziDesignPage, NotebookHoldsThePassTheOverviewAndTheRunComparison)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 3u);
    EXPECT_EQ(book->GetPageText(0), "Pass 1");
    EXPECT_EQ(book->GetPageText(1), "Overview");
    EXPECT_EQ(book->GetPage(0)->GetId(), 13102);
    EXPECT_EQ(book->GetPage(1)->GetId(), 13104);
    EXPECT_EQ(book->GetPage(2)->GetId(), 13105);
    // After construction the closed-circuit inputs wait for "Enable configuration".
    EXPECT_FALSE(FindById(design, 13351)->IsEnabled());
    EXPECT_FALSE(FindById(design, 13355)->IsEnabled());
    EXPECT_FALSE(FindById(design, 13356)->IsShown());
    pagetest::SetChecked(FindById(design, 13350), true);
    EXPECT_TRUE(FindById(design, 13351)->IsEnabled());
    EXPECT_TRUE(FindById(design, 13355)->IsEnabled());
    Screenshot("design-pass");
    ShowArrayTable(design, true);
    Screenshot("design-array-table");
    ExpectNoHandlerErrors();
}

// Choosing the overview's tab has it read the design again. No tab change runs the design or
// records a snapshot: not the pass or run comparison tab, nor a tab of the stream book inside the
// pass page, whose changes pass through the design notebook on their way up.
TEST_F(VoziDesignPage, OnlyTheOverviewsOwnTabHasItReadTheDesignAgain)
{
    // Calculated: the stream book refuses its tabs to a design without results.
    VtPanel* design = OpenSampleDesign(true);
    ASSERT_NE(design, nullptr);
    auto* book = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    auto* streams = dynamic_cast<wxNotebook*>(FindById(design, 13501));
    wxWindow* shown = FindByName(design, "pass/cc.avg.pressure.feed:1");
    ASSERT_TRUE(book && streams && shown);
    ASSERT_EQ(book->GetSelection(), 0);
    ASSERT_GT(streams->GetPageCount(), 1u) << "a stream tab with the overview's number";
    const std::vector<wxString> history = HistoryRows(design);
    ASSERT_FALSE(history.empty());
    struct Turn {
        std::string what;
        wxNotebook* book;
        std::size_t tab;
        bool read;
    };
    // The overview's first showing reads what it was built without; the second shows that its
    // tab has it read again.
    std::vector<Turn> turns = {{"overview tab, first", book, 1, true}, {"pass tab", book, 0, false}};
    for (std::size_t tab = streams->GetPageCount(); tab-- > 0;)
        turns.push_back({"stream tab " + std::to_string(tab), streams, tab, false});
    turns.push_back({"run comparison tab", book, 2, false});
    turns.push_back({"overview tab", book, 1, true});
    DetailData& pressure = Vozi()->Detail("pass/cc.avg.pressure.feed", 1);
    double stored = pressure.GetDoubleValue();
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.what);
        // Changed behind the page's back: the overview shows it only once it reads again, and a
        // calculation would write its own figure over it.
        stored += 100.0;
        pressure.SetValue(stored);
        const wxString before = pagetest::Shown(shown);
        t.book->SetSelection(t.tab);
        pagetest::Idle();
        ASSERT_EQ(static_cast<std::size_t>(t.book->GetSelection()), t.tab);
        EXPECT_EQ(pressure.GetDoubleValue(), stored);
        EXPECT_EQ(pagetest::Shown(shown) != before, t.read) << before << " -> " << pagetest::Shown(shown);
    }
    EXPECT_EQ(HistoryRows(design), history);
    ExpectNoHandlerErrors();
}

// A page opened on a calculated design takes it as the first snapshot; on one not calculated,
// "Initial design" waits for the first calculation and labels it with that change.
TEST_F(VoziDesignPage, TheFirstSnapshotIsTheInitialDesign)
{
    const struct {
        bool calculated;
        std::vector<wxString> opened, changed;
    } cases[] = {{true, {"Initial design"}, {"Initial design", "Pass 1: Recovery changed"}},
                 {false, {}, {"Pass 1: Recovery changed, Initial design"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calculated);
        VtPanel* design = OpenSampleDesign(c.calculated);
        ASSERT_NE(design, nullptr);
        EXPECT_EQ(HistoryRows(design), c.opened);
        EXPECT_FALSE(FindById(design, wxID_UNDO)->IsEnabled());
        EXPECT_FALSE(FindById(design, wxID_REDO)->IsEnabled());
        const double recovery = Vozi()->GetDouble("pass/recovery.rate", 1);
        TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "88");
        EXPECT_EQ(HistoryRows(design), c.changed);
        EXPECT_EQ(FindById(design, wxID_UNDO)->IsEnabled(), c.calculated);
        if (c.calculated) {
            // Undo goes back to the first design, never further.
            pagetest::Click(FindById(design, wxID_UNDO));
            pagetest::Idle();
            EXPECT_NEAR(Vozi()->GetDouble("pass/recovery.rate", 1), recovery, 1e-9);
            EXPECT_FALSE(FindById(design, wxID_UNDO)->IsEnabled());
            EXPECT_TRUE(FindById(design, wxID_REDO)->IsEnabled());
        }
        ExpectNoHandlerErrors();
        Close();
    }
}

// Feed flow, permeate flow and recovery follow each other as the flow given says; an Enter that
// changes nothing recalculates nothing and records nothing.
TEST_F(VoziDesignPage, FlowsFollowTheRecoveryInTheFlowGiven)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    wxWindow* feed = FindByName(design, "pass/flow.feed");
    wxWindow* permeate = FindByName(design, "pass/flow.perm");
    wxWindow* recovery = pagetest::FieldAfterLabel(design, "Recovery:");
    ASSERT_TRUE(feed && permeate && recovery);

    pagetest::SetChecked(FindById(design, 13312), true);
    EXPECT_TRUE(p.GetBool("pass/feed.selected", 1));
    EXPECT_TRUE(feed->IsEnabled());
    EXPECT_FALSE(permeate->IsEnabled());
    TypeAndEnter(feed, "10");
    TypeAndEnter(recovery, "80");
    EXPECT_NEAR(p.GetDouble("pass/flow.perm", 1), 8.0, 1e-9);
    // With one feed the design's feed flow is the feed's.
    EXPECT_NEAR(p.LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), 10.0, 1e-9);

    pagetest::SetChecked(FindById(design, 13311), true);
    EXPECT_FALSE(p.GetBool("pass/feed.selected", 1));
    EXPECT_FALSE(feed->IsEnabled());
    TypeAndEnter(recovery, "75");
    EXPECT_NEAR(p.GetDouble("pass/flow.feed", 1), 8.0 / 0.75, 1e-9);
    TypeAndEnter(permeate, "6");
    EXPECT_NEAR(p.GetDouble("pass/flow.feed", 1), 8.0, 1e-9);
    EXPECT_NEAR(Number(feed), 8.0, 1e-9);
    ASSERT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();

    const std::vector<wxString> before = HistoryRows(design);
    EXPECT_EQ(before.back(), "Pass 1: Permeate flow changed");
    ASSERT_TRUE(Save());
    TypeAndEnter(recovery, "75");
    EXPECT_EQ(HistoryRows(design), before);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    ExpectNoHandlerErrors();
}
// An Enter in an array field, the permeate pressure or a pass parameter that changes nothing leaves the mark of an
// edit made elsewhere and not saved yet, so that Close still asks before dropping it.
TEST_F(VoziDesignPage, AnUnchangedArrayEnterKeepsAnEarlierUnsavedEdit)
{
    VtPanel* design = OpenSampleDesign(true);
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    pagetest::SetChecked(FindById(design, 13305), true);
    wxWindow* pressure = nullptr;
    for (auto* field : pagetest::FindAll<wxTextCtrl>(design))
        if (field->GetId() == 13441 && field->IsEditable())
            pressure = field;
    ASSERT_NE(pressure, nullptr);
    for (const int id : {13421, 13431, 13471, 13441}) {
        SCOPED_TRACE(id);
        wxWindow* field = id == 13441 ? pressure : FindById(design, id);
        ASSERT_NE(field, nullptr);
        p.SetChanged(true);
        TypeAndEnter(field, pagetest::Shown(field));
        EXPECT_TRUE(p.GetChanged());
    }
    // The pass parameters alike.
    for (const char* label : {"Recovery:", "Temperature:"}) {
        SCOPED_TRACE(label);
        wxWindow* field = pagetest::FieldAfterLabel(design, label);
        ASSERT_NE(field, nullptr);
        p.SetChanged(true);
        TypeAndEnter(field, pagetest::Shown(field));
        EXPECT_TRUE(p.GetChanged());
    }
    ExpectNoHandlerErrors();
}


// One feed flow per design: a feed flow typed on the analysis page that the pass does not have
// gives way to the pass's as soon as the design page designs it; the analysis page then shows the
// flow the design used, also after the project was saved and opened again.
TEST_F(VoziDesignPage, TheAnalysisShowsTheFeedFlowThePassDesigns)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    VtPanel* analysis = ChoosePage("Water analysis");
    ASSERT_NE(analysis, nullptr);
    const double plant = Vozi()->GetDouble("pass/flow.feed", 1);
    ASSERT_GT(std::fabs(plant - 30.0), 1.0);
    TypeAndEnter(FindByName(analysis, "flow.rate"), "30");
    ASSERT_DOUBLE_EQ(Vozi()->LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), 30.0);

    VtPanel* design = ChoosePage("Design");
    ASSERT_NE(design, nullptr);
    EXPECT_NEAR(pagetest::ShownNumber(FindByName(design, "pass/flow.feed")), plant, 0.006);
    const auto analysisShows = [&] {
        VtPanel* page = ChoosePage("Water analysis");
        return page ? pagetest::ShownNumber(FindByName(page, "flow.rate")) : NAN;
    };
    EXPECT_NEAR(analysisShows(), plant, 0.006);
    EXPECT_NEAR(Vozi()->LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), Vozi()->GetDouble("pass/flow.feed", 1),
                1e-9);
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(analysisShows(), plant, 0.006);
    ASSERT_NE(ChoosePage("Design"), nullptr);
    EXPECT_NEAR(Vozi()->GetDouble("pass/flow.feed", 1), plant, 1e-9);
    EXPECT_NEAR(Vozi()->LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), plant, 1e-9);
    ExpectNoHandlerErrors();
}

// With automatic calculation off the changes wait, newest first, and label the snapshot the next
// calculation takes; clearing the history keeps the first and the current design.
TEST_F(VoziDesignPage, ChangesWithoutCalculationLabelTheNextSnapshot)
{
    VtPanel* design = OpenSampleDesign(true);
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    wxWindow* calculate = FindById(design, 13412);
    EXPECT_FALSE(calculate->IsEnabled()) << "automatic calculation is on";
    pagetest::SetChecked(FindById(design, 13413), false);
    EXPECT_FALSE(p.GetBool("arrangement/calculate.auto"));

    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "85");
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));
    EXPECT_TRUE(calculate->IsEnabled());
    auto* status = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(design, "Design not calculated!"));
    EXPECT_NE(status, nullptr);
    TypeAndEnter(FindById(design, 13421), "7");
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 0), 7);
    EXPECT_EQ(HistoryRows(design), std::vector<wxString>{"Initial design"}) << "nothing calculated, nothing taken";

    pagetest::Click(calculate);
    EXPECT_TRUE(p.GetBool("arrangement/calculated"));
    EXPECT_FALSE(calculate->IsEnabled());
    const std::vector<wxString> expected{"Initial design",
                                         "Pass 1: Vessels per stage changed, Pass 1: Recovery changed"};
    EXPECT_EQ(HistoryRows(design), expected);
    ASSERT_TRUE(FindById(design, wxID_UNDO)->IsEnabled());

    // Asked first: "No" keeps the history, "Yes" clears it down to the first and the current design.
    for (const int answer : {wxNO, wxYES}) {
        pagetest::Record().Clear();
        pagetest::OnModalDialogs({});
        const auto previous = gui_utils::SetMessageBoxFunction(
            [answer](const wxString&, const wxString&, long, wxWindow*) { return answer; });
        pagetest::Click(FindById(design, 13411));
        gui_utils::SetMessageBoxFunction(previous);
        if (answer == wxNO) {
            EXPECT_EQ(HistoryRows(design), expected);
        }
    }
    EXPECT_EQ(HistoryRows(design), (std::vector<wxString>{"Initial design", "Cleared undo history"}));
    pagetest::Click(FindById(design, wxID_UNDO));
    pagetest::Idle();
    EXPECT_EQ(p.GetLong("stage/vessel.count", 1, 0), Number(FindById(design, 13421)));
    EXPECT_NE(p.GetLong("stage/vessel.count", 1, 0), 7) << "back to the sample's array";
    ExpectNoHandlerErrors();
}

// A sequence needing more cycles than allowed is not run, and the table says so.
TEST_F(VoziDesignPage, ACycleCountOutsideItsRangeIsSaid)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "98");
    const long cycles = p.GetLong("pass/ccd.cycle.count.rounded", 1);
    ASSERT_GT(cycles, VOZIProject::Setting("limit.cycle.count.max")) << "inputs of too many cycles";
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));
    bool said = false;
    for (auto* text : pagetest::FindAll<wxStaticText>(design))
        said = said || (text->GetLabel().StartsWith("Design not calculated:") &&
                        text->GetLabel().Contains(wxString::Format("%ld cycles", cycles)));
    EXPECT_TRUE(said);
    EXPECT_FALSE(FindById(design, 13409)->IsEnabled()) << "no run to compare";
    ShowArrayTable(design);
    Screenshot("design-too-many-cycles");
    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "90");
    EXPECT_TRUE(p.GetBool("arrangement/calculated"));
    EXPECT_TRUE(FindById(design, 13409)->IsEnabled());

    // With automatic calculation off the same inputs wait for "Calculate design": the line says
    // only that the design is not calculated.
    pagetest::SetChecked(FindById(design, 13413), false);
    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "98");
    EXPECT_FALSE(p.GetBool("arrangement/calculated"));
    EXPECT_TRUE(FindById(design, 13412)->IsEnabled());
    EXPECT_NE(pagetest::FindByLabel(design, "Design not calculated!"), nullptr);
    for (auto* text : pagetest::FindAll<wxStaticText>(design))
        EXPECT_FALSE(text->GetLabel().StartsWith("Design not calculated:")) << text->GetLabel();
    ExpectNoHandlerErrors();
}

// The array: a shorter vessel takes fewer elements; throttling opens the permeate pressure, and
// a pressure draws the throttle.
TEST_F(VoziDesignPage, VesselLengthAndThrottlingFollowTheArray)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    TypeAndEnter(FindById(design, 13471), "8");
    TypeAndEnter(FindById(design, 13431), "7");
    EXPECT_EQ(p.GetLong("stage/element.count", 1, 0), 7);
    TypeAndEnter(FindById(design, 13471), "5");
    EXPECT_EQ(p.GetLong("stage/vessel.size", 1, 0), 5);
    EXPECT_EQ(p.GetLong("stage/element.count", 1, 0), 5);
    TypeAndEnter(FindById(design, 13431), "6");
    EXPECT_EQ(p.GetLong("stage/element.count", 1, 0), 5) << "no more elements than positions";

    wxWindow* pressure = nullptr;
    for (auto* field : pagetest::FindAll<wxTextCtrl>(design))
        if (field->GetId() == 13441 && field->IsEditable())
            pressure = field;
    ASSERT_NE(pressure, nullptr);
    EXPECT_FALSE(pressure->IsEnabled());
    pagetest::SetChecked(FindById(design, 13305), true);
    EXPECT_TRUE(p.GetBool("pass/throttling.perm", 1));
    EXPECT_TRUE(pressure->IsEnabled());
    TypeAndEnter(pressure, "50");
    EXPECT_NEAR(p.GetDouble("stage/pressure.perm", 1, 0), 50.0, 1e-9);
    EXPECT_EQ(p.GetLong("pass/throttling.stages", 1), 1);
    TypeAndEnter(pressure, "0");
    EXPECT_EQ(p.GetLong("pass/throttling.stages", 1), 0);
    EXPECT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
    ExpectNoHandlerErrors();
}

// The head of the array table: the element arrangement, the stage button and the element type
// each stand with a border of 3 pixels; the status line is kept apart from the second "Stage"
// heading by a stretching 5 x 5 spacer.
TEST_F(VoziDesignPage, TheArrayTablesHeadStandsWithItsBorders)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    const auto border = [](wxWindow* w) {
        wxSizer* sizer = w ? w->GetContainingSizer() : nullptr;
        wxSizerItem* item = sizer ? sizer->GetItem(w) : nullptr;
        return item && (item->GetFlag() & wxALL) == wxALL ? item->GetBorder() : -1;
    };
    for (int id : {13401, 13402, 13451, 13461})
        EXPECT_EQ(border(FindById(design, id)), 3) << id;
    wxWindow* combo = FindById(design, 13461);
    ASSERT_NE(combo, nullptr);
    for (const char* heading : {"Stage", "Element type"})
        EXPECT_EQ(border(pagetest::FindByLabel(combo->GetParent(), heading)), 3) << heading;

    // The status line's row: the line, the spacer, the heading.
    wxStaticText* status = nullptr;
    for (auto* text : pagetest::FindAll<wxStaticText>(combo->GetParent()))
        if (text->GetForegroundColour() == wxColour(255, 0, 0))
            status = text;
    ASSERT_NE(status, nullptr);
    wxSizer* row = status->GetContainingSizer();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->GetItemCount(), 3u);
    wxSizerItem* spacer = row->GetItem(static_cast<size_t>(1));
    ASSERT_TRUE(spacer->IsSpacer());
    EXPECT_EQ(spacer->GetMinSize(), wxSize(5, 5));
    EXPECT_EQ(spacer->GetProportion(), 1);
    ExpectNoHandlerErrors();
}

// The two option rows of the pass parameters that share their line with other controls keep a
// stretching 5 x 5 spacer: the pH adjustment's heading stands at least 5 pixels from its "pH:"
// label however narrow the column, and the throttling box's line fills the column.
TEST_F(VoziDesignPage, TheParametersOptionRowsKeepTheirStretchingSpacer)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    const struct {
        int control;   // the check box that begins the row
        size_t spacer; // the spacer's place in the row
        size_t items;
    } rows[] = {{13357, 2, 4}, {13305, 1, 2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.control);
        wxWindow* box = FindById(design, r.control);
        ASSERT_NE(box, nullptr);
        wxSizer* line = box->GetContainingSizer();
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->GetItemCount(), r.items);
        wxSizerItem* spacer = line->GetItem(r.spacer);
        ASSERT_TRUE(spacer->IsSpacer());
        EXPECT_EQ(spacer->GetMinSize(), wxSize(5, 5));
        EXPECT_EQ(spacer->GetProportion(), 1);
    }
    // Laid out at its least width, the pH line still parts heading and label by the spacer.
    wxSizer* ph = FindById(design, 13357)->GetContainingSizer();
    const wxSize least = ph->CalcMin();
    ph->SetDimension(wxPoint(0, 0), least);
    wxWindow* heading = ph->GetItem(static_cast<size_t>(1))->GetWindow();
    wxWindow* label = ph->GetItem(static_cast<size_t>(3))->GetWindow();
    ASSERT_NE(heading, nullptr);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(heading->GetLabel(), "pH adjustment");
    EXPECT_GE(label->GetPosition().x - heading->GetRect().GetRight() - 1, 5);
    ExpectNoHandlerErrors();
}

// The option boxes of the pass parameters stand in the label column of their section, one cell
// each, vertically centred in their row; only the throttling line spans the section's three
// columns.
TEST_F(VoziDesignPage, TheParametersOptionBoxesTakeTheirOwnCells)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    wxWindow* cc = FindById(design, 13351);
    ASSERT_NE(cc, nullptr);
    auto* bag = dynamic_cast<wxGridBagSizer*>(cc->GetContainingSizer());
    ASSERT_NE(bag, nullptr);
    // The cell of a control, or of the line that holds it.
    const auto cell = [bag](wxWindow* w) -> wxGBSizerItem* {
        if (!w)
            return nullptr;
        if (wxGBSizerItem* item = bag->FindItem(w))
            return item;
        return w->GetContainingSizer() ? bag->FindItem(w->GetContainingSizer()) : nullptr;
    };
    wxGBSizerItem* ccField = cell(cc);
    ASSERT_NE(ccField, nullptr);
    const int labelColumn = ccField->GetPos().GetCol() - 1;
    const struct {
        int id;
        int columns;
    } boxes[] = {{13350, 1}, {13355, 1}, {13356, 1}, {13305, 3}, {13302, 1}, {13304, 1}};
    // The middle of each grid row, where a row's controls stand vertically centred; a box shares
    // its row with the field of the other column's section, which is taller than the box.
    const wxArrayInt heights = bag->GetRowHeights();
    const auto rowMiddle = [&](int row) {
        int top = bag->GetPosition().y;
        for (int r = 0; r < row; ++r)
            top += heights[r];
        return top + heights[row] / 2.0;
    };
    for (const auto& b : boxes) {
        SCOPED_TRACE(b.id);
        wxWindow* box = FindById(design, b.id);
        wxGBSizerItem* item = cell(box);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetPos().GetCol(), labelColumn);
        EXPECT_EQ(item->GetSpan().GetColspan(), b.columns);
        EXPECT_EQ(item->GetSpan().GetRowspan(), 1);
        if (box->IsShown()) {
            EXPECT_NEAR(box->GetRect().y + box->GetRect().height / 2.0, rowMiddle(item->GetPos().GetRow()), 1.0);
        }
    }
    ExpectNoHandlerErrors();
}

// The keyboard moves through the results of the array table row by row: in each row the
// closed-circuit average, the plug flow, the first and the last cycle.
TEST_F(VoziDesignPage, TheResultFieldsAreTraversedRowByRow)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    wxWindow* vessels = FindById(design, 13421);
    ASSERT_NE(vessels, nullptr);
    const wxString order[] = {
        "pass/cc.avg.pressure.feed.-1", "stage/pressure.feed.0",        "stage/pressure.feed.2",
        "stage/pressure.feed.3",        "pass/cc.avg.pressure.conc.-1", "stage/pressure.conc.0",
        "stage/pressure.conc.2",        "stage/pressure.conc.3",        "stage/pressure.perm.0",
        "stage/pressure.perm.0",        "pass/cc.avg.flux.perm.-1",     "stage/flux.perm.0",
        "pass/ccd.flow.feed.cc.raw.-1", "pass/ccd.flow.feed.pf.-1",     "pass/ccd.flow.perm.cc.-1",
        "pass/ccd.flow.perm.pf.-1"};
    std::vector<wxWindow*> fields;
    for (wxWindow* child : vessels->GetParent()->GetChildren())
        if (std::find(std::begin(order), std::end(order), child->GetName()) != std::end(order))
            fields.push_back(child);
    ASSERT_EQ(fields.size(), std::size(order));
    for (std::size_t i = 0; i < fields.size(); ++i)
        EXPECT_EQ(fields[i]->GetName(), order[i]) << i;
    // Of the two permeate-pressure fields the entry comes first.
    EXPECT_TRUE(static_cast<wxTextCtrl*>(fields[8])->IsEditable());
    EXPECT_FALSE(static_cast<wxTextCtrl*>(fields[9])->IsEditable());
    // The drawing beside the commands passes the keyboard on like the panel around it.
    wxWindow* canvas = FindByName(design, "canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(canvas->GetWindowStyleFlag() & wxBORDER_MASK, static_cast<long>(wxBORDER_NONE));
    ExpectNoHandlerErrors();
}

// The pH target decides the chemical: below the feed an acid (sulphuric kept when chosen), above
// it caustic soda only.
TEST_F(VoziDesignPage, PhTargetDecidesTheChemical)
{
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    const double feedPh = p.LiquidDetail("liquid/ph", 0).GetDoubleValue();
    auto* chemical = dynamic_cast<wxChoice*>(FindById(design, 13314));
    ASSERT_NE(chemical, nullptr);
    pagetest::SetChecked(FindById(design, 13357), true);
    wxWindow* ph = FindByName(design, "pass/ph.adjusted");
    ASSERT_TRUE(ph && ph->IsEnabled());
    TypeAndEnter(ph, wxString::FromCDouble(feedPh - 1.0, 2));
    EXPECT_TRUE(p.GetBool("pass/adjust.ph", 1));
    ASSERT_EQ(chemical->GetCount(), 2u);
    EXPECT_EQ(chemical->GetString(0), "HCl");
    EXPECT_EQ(chemical->GetString(1), "H2SO4");
    ASSERT_TRUE(pagetest::Choose(chemical, "H2SO4"));
    EXPECT_EQ(p.Detail("pass/chemical", 1).GetStringValue(), "H2SO4");
    EXPECT_GT(p.GetDouble("pass/dosing", 1), 0.0);
    TypeAndEnter(ph, wxString::FromCDouble(feedPh - 0.5, 2));
    EXPECT_EQ(chemical->GetStringSelection(), "H2SO4");
    // The choice's own validator carries the page's chemical: shown again, and taken from it.
    wxValidator* carried = chemical->GetValidator();
    ASSERT_NE(carried, nullptr);
    chemical->SetSelection(0);
    ASSERT_TRUE(carried->TransferToWindow());
    EXPECT_EQ(chemical->GetStringSelection(), "H2SO4");
    chemical->SetSelection(0);
    ASSERT_TRUE(carried->TransferFromWindow());
    chemical->SetSelection(1);
    ASSERT_TRUE(carried->TransferToWindow());
    EXPECT_EQ(chemical->GetStringSelection(), "HCl");
    EXPECT_EQ(p.Detail("pass/chemical", 1).GetStringValue(), "H2SO4") << "only the choice's handler writes it";
    TypeAndEnter(ph, wxString::FromCDouble(feedPh + 1.0, 2));
    ASSERT_EQ(chemical->GetCount(), 1u);
    EXPECT_EQ(p.Detail("pass/chemical", 1).GetStringValue(), "NaOH");
    EXPECT_EQ(HistoryRows(design).back(), "Pass 1: pH adjusted");
    // Switched off, the target is the feed's pH and the pass is calculated at once.
    pagetest::SetChecked(FindById(design, 13357), false);
    EXPECT_NEAR(p.GetDouble("pass/ph.adjusted", 1), feedPh, 1e-9);
    EXPECT_FALSE(ph->IsEnabled());
    ExpectNoHandlerErrors();
}

// "Display design guidelines" opens the closed-circuit section of the help book, which the
// installed books hold in both languages.
TEST_F(VoziDesignPage, DesignGuidelinesOpenTheirSectionOfTheHelpBook)
{
    for (const char* language : {"en", "de"}) {
        const std::string book = std::string(VN_DIST_DIR) + "/locale/" + language + "/zuvuvuz6.htb";
        std::string found;
        if (FILE* pipe = ::popen(("/usr/bin/python3 -c \"import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                  "print('name=\\\"design-guide\\\"' in z.read('vozi-design.htm').decode('utf-8'))\" " +
                                  book + " 2>&1")
                                     .c_str(),
                                 "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                found += buffer;
            ::pclose(pipe);
        }
        EXPECT_EQ(found, "True\n") << language << ": " << found;
    }
    VtPanel* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    pagetest::Click(FindById(design, 13415));
    pagetest::Idle();
    ExpectNoHandlerErrors();
    for (wxWindow* w : wxTopLevelWindows)
        if (w != Window() && w->IsShown() && w->GetParent() == nullptr && w->GetName().Contains("Help"))
            w->Close(true);
}

// A project without its pass cannot show the design: the page says what is missing instead of
// failing, and the window goes on.
TEST_F(VoziDesignPage, AMissingPassIsNamedInsteadOfFailing)
{
    ASSERT_GT(OpenSample("VOZI"), 0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    Vozi()->GetProjectData()->DeletePass(1);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Design"), nullptr);
    bool named = false;
    for (const wxString& m : pagetest::Record().messages)
        named = named || (m.Contains("Design") && m.Contains("pass/"));
    EXPECT_TRUE(named);
    ExpectNoHandlerErrors();
    EXPECT_NE(ChoosePage("Water analysis"), nullptr);
    Close(wxNO);
}

// A catalogue lacking a setting the design page reads while it is built (the parameters' limits,
// the energy-recovery starting values of a project not yet initialised, the array table's
// pressure limits) shows no page and names the setting; the project window stays usable and the
// page opens again once the row is back.
TEST_F(VoziDesignPage, ASettingTheCatalogueLacksKeepsThePageShutAndIsNamed)
{
    const struct {
        const char* setting;
        bool uninitialised;
    } cases[] = {
        {"ccd.vol.extra.piping.init", false},
        {"ph.range", false},
        {"erd.ib.leakage.init", true},
        {"pressure.perm.max", false},
    };
    const auto rename = [](const std::string& from, const std::string& to) {
        moduletest::ChangeMasterCatalogue("UPDATE settings SET vname = '" + to + "' WHERE mtype = 'VOZI' AND vname = '" +
                                          from + "'");
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        ASSERT_GT(OpenSample("VOZI"), 0);
        ASSERT_NE(ChoosePage("Water analysis"), nullptr);
        if (c.uninitialised)
            Vozi()->Detail("project/status.high").SetValue(0L);
        const std::string hidden = std::string(c.setting) + ".hidden";
        rename(c.setting, hidden);
        pagetest::Record().Clear();
        wxWindow* shown = ChoosePage("Design");
        rename(hidden, c.setting);
        EXPECT_EQ(shown, nullptr);
        bool named = false;
        for (const wxString& m : pagetest::Record().messages)
            named = named || (m.Contains("The page \"Design\" cannot be shown") &&
                              m.Contains("The catalogue has no setting") &&
                              m.Contains(wxString::Format("\"%s\"", c.setting)));
        EXPECT_TRUE(named);
        ExpectNoHandlerErrors();
        EXPECT_NE(ChoosePage("Water analysis"), nullptr);
        EXPECT_NE(ChoosePage("Design"), nullptr);
        Close(wxNO);
    }
}

// The history list: older designs, the current one marked, then the undone ones (next first, on
// green); a row gives the steps to go there.
// A run reverted on the comparison tab comes back to the design page, which records it as one
// step of the history under the run's description cut to 30 characters.
TEST_F(VoziDesignPage, ARunRevertedOnTheComparisonTabIsRecordedByTheDesignPage)
{
    // A calculated design, whose every change is a step of the history.
    VtPanel* design = OpenSampleDesign(true);
    ASSERT_NE(design, nullptr);
    VOZIProject* p = Vozi();
    ASSERT_NE(p, nullptr);
    const double recovery = p->GetDouble("pass/recovery.rate", 1);

    // The current run goes to the comparison under a description longer than the history shows.
    const wxString description = "Brackish well at design recovery, first membranes";
    pagetest::OnModalDialogs([&](wxDialog& dialog) {
        if (auto* entry = dynamic_cast<wxTextEntryDialog*>(&dialog))
            entry->SetValue(description);
        return static_cast<int>(wxID_OK);
    });
    pagetest::Click(FindById(design, 13409));
    pagetest::OnModalDialogs({});

    TypeAndEnter(pagetest::FieldAfterLabel(design, "Recovery:"), "85");
    ASSERT_NEAR(p->GetDouble("pass/recovery.rate", 1), 85.0, 1e-9);

    auto* notebook = dynamic_cast<wxNotebook*>(FindById(design, 13101));
    ASSERT_NE(notebook, nullptr);
    notebook->SetSelection(2);
    pagetest::Idle();
    wxWindow* comparison = notebook->GetPage(2);
    auto grids = pagetest::FindAll<wxGrid>(comparison);
    ASSERT_FALSE(grids.empty());
    ASSERT_EQ(grids[0]->GetNumberRows(), 1);
    grids[0]->SelectRow(0);
    pagetest::Record().Clear();
    pagetest::Record().answer = wxYES;
    pagetest::Click(FindById(comparison, wxID_REVERT));
    pagetest::Idle();

    // The design is the run's again, the pass page shows it first, and the history names the run
    // by its first 30 characters.
    EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), recovery, 1e-9);
    EXPECT_EQ(notebook->GetSelection(), 0);
    const std::vector<wxString> rows = HistoryRows(design);
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "Reverted to comparison run: " + description.Left(30) + "...");

    // The revert is one step of the history: undo brings back the changed recovery.
    ASSERT_TRUE(FindById(design, wxID_UNDO)->IsEnabled());
    pagetest::Click(FindById(design, wxID_UNDO));
    pagetest::Idle();
    EXPECT_NEAR(p->GetDouble("pass/recovery.rate", 1), 85.0, 1e-9);
    ExpectNoHandlerErrors();
}

TEST(VoziUndoHistoryList, RowsAndStepsOfTheHistory)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    wxArrayString undo, redo;
    for (const char* d : {"Initial design", "Pass 1: Recovery changed", "Pass 1: Water type"})
        undo.Add(d);
    for (const char* d : {"Pass 1: Permeate throttling", "Pass 1: pH adjusted"})
        redo.Add(d);
    const struct {
        long row;
        int result;
        int steps;
    } cases[] = {{0, wxID_OK, 2}, {1, wxID_OK, 1}, {2, wxID_CANCEL, 0}, {3, wxID_OK, -1}, {4, wxID_OK, -2}};
    for (const auto& c : cases) {
        UndoRedoHistory dialog(undo, redo, nullptr);
        wxListCtrl* list = dialog.GetList();
        ASSERT_EQ(list->GetItemCount(), 5);
        EXPECT_EQ(list->GetItemText(2, 1), "Pass 1: Water type");
        EXPECT_EQ(list->GetItemText(3, 1), "Pass 1: pH adjusted") << "the next to redo first";
        EXPECT_EQ(list->GetItemBackgroundColour(4), wxColour(240, 255, 240));
        wxListItem marked;
        marked.SetId(2);
        marked.SetMask(wxLIST_MASK_IMAGE);
        list->GetItem(marked);
        EXPECT_EQ(marked.GetImage(), 0);
        // Activated in the list (double click or Enter), as the user does.
        wxListEvent activated(wxEVT_LIST_ITEM_ACTIVATED, list->GetId());
        activated.m_itemIndex = c.row;
        activated.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(activated);
        EXPECT_EQ(dialog.GetReturnCode(), c.result) << c.row;
        EXPECT_EQ(dialog.GetSteps(), c.steps) << c.row;
    }
    // More than seven rows: the list shows seven and scrolls.
    wxArrayString many;
    for (int i = 0; i < 12; ++i)
        many.Add(wxString::Format("Step %d", i));
    UndoRedoHistory seven(many, wxArrayString(), nullptr);
    UndoRedoHistory three(undo, wxArrayString(), nullptr);
    wxRect row;
    ASSERT_TRUE(three.GetList()->GetItemRect(0, row));
    EXPECT_EQ(seven.GetList()->GetMinSize().y - three.GetList()->GetMinSize().y, 4 * row.height);
}

// Descriptions wider than 500 pixels: the closed-circuit history keeps its list 524 pixels wide and
// one row taller for the sideways scroll bar; the reverse-osmosis history (the shared dialog) is
// always as wide as its two columns and as tall as its rows.
TEST(VoziUndoHistoryList, WideDescriptionsFixTheWidthOnlyInTheClosedCircuitHistory)
{
    ASSERT_NO_FATAL_FAILURE(pagetest::Prepare());
    wxArrayString undo;
    undo.Add("Initial design");
    undo.Add("Pass 1: " + wxString('x', 200));
    const auto shownCreated = [](UndoRedoHistory& dialog) {
        dialog.Create(nullptr, 13200, "Undo history", wxDefaultPosition, wxSize(400, 400),
                      wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        return &dialog;
    };
    UndoRedoHistory shared(undo, wxArrayString());
    VOZIUndoRedoHistory closedCircuit(undo, wxArrayString());
    const struct {
        const char* name;
        UndoRedoHistory* dialog;
        bool fixed;
    } cases[] = {{"shared", shownCreated(shared), false}, {"closed circuit", shownCreated(closedCircuit), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wxListCtrl* list = c.dialog->GetList();
        const int content = list->GetColumnWidth(0) + list->GetColumnWidth(1);
        ASSERT_GT(content, 500);
        wxRect row;
        ASSERT_TRUE(list->GetItemRect(1, row));
        const wxSize expected = c.fixed ? wxSize(524, row.height + 2 * row.height + 6)
                                        : wxSize(content + 24, 2 * row.height + 6);
        EXPECT_EQ(list->GetMinSize(), expected);
    }
}

} // namespace

namespace {

// The element list of the closed-circuit module names each element by its nominal permeate
// flow and salt rejection; in US units the flow is rounded to whole hundreds of gpd.
TEST_F(VoziDesignPage, TheElementListShowsNominalFlowAndRejection)
{
    ASSERT_NE(OpenSampleDesign(), nullptr);
    const std::vector<DBObjects::ROElement> records = MasterDatabase::GetROElements("VOZI", DiameterConstraint::Any);
    ASSERT_FALSE(records.empty());
    for (const char* system : {"iso", "us"}) {
        Vozi()->ChangeUnitSystemDisplay(system);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "Elements");
        auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        wxString name = Vozi()->GetText("stage/element.type", 1, 0);
        FillMembraneList("VOZI", *Vozi(), list, name, DiameterConstraint::Any);
        ASSERT_EQ(list->GetColumnCount(), 6) << system;
        const bool us = std::string(system) == "us";
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(3, head);
        EXPECT_EQ(head.GetText(), us ? "Permeate flow [gpd]" : "Permeate flow [m3/d]");
        list->GetColumn(4, head);
        EXPECT_EQ(head.GetText(), "Salt rejection [%]");
        int checked = 0;
        for (const DBObjects::ROElement& r : records) {
            const long row = list->FindItem(-1, wxString::FromUTF8(r.elementname));
            if (row < 0)
                continue;
            ++checked;
            double flow = UnitSystemManager::FromISO("m3/d", system, r.permeateflow);
            if (us)
                flow = 100.0 * std::floor((flow + 50.0) / 100.0);
            EXPECT_EQ(list->GetItemText(row, 3), wxString::Format(us ? "%.0f" : "%.1f", flow)) << r.elementname;
            EXPECT_EQ(list->GetItemText(row, 4), wxString::Format("%.1f", r.saltrejection)) << r.elementname;
            EXPECT_EQ(list->GetItemText(row, 2),
                      wxString::Format("%.1f", UnitSystemManager::FromISO("mm", system, r.diameter)))
                << r.elementname;
            if (us)
            {
                EXPECT_TRUE(list->GetItemText(row, 3).EndsWith("00")) << list->GetItemText(row, 3);
            }
        }
        EXPECT_GT(checked, 0);
        // Every element the catalogue delivers is offered, whatever its status (only withdrawn
        // elements are left out, and the catalogue's query does that already).
        EXPECT_EQ(static_cast<std::size_t>(list->GetItemCount()), records.size()) << system;
        frame->Destroy();
    }
    Vozi()->ChangeUnitSystemDisplay("iso");
    ExpectNoHandlerErrors();
}

// The element type of the array table is picked from its drop-down, which lists the closed-circuit
// catalogue with each element's nominal permeate flow and salt rejection; a pick there becomes the
// stage's element type.
TEST_F(VoziDesignPage, TheArrayTablesDropDownListsNominalFlowAndRejectionAndAPickIsKept)
{
    wxWindow* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(design, 13461));
    ASSERT_NE(combo, nullptr);
    ShowArrayTable(design);
    combo->Popup();
    pagetest::Idle();
    auto* list = dynamic_cast<wxListCtrl*>(combo->GetPopupControl()->GetControl());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->IsShownOnScreen());
    const std::string system = Vozi()->GetUnitSystemDisplay().utf8_string();
    const std::vector<wxString> headings = {
        "Element name",
        "Type",
        "Diameter " + wxString::FromUTF8(UnitSystemManager::GetUnit("mm", system, true)),
        "Permeate flow " + wxString::FromUTF8(UnitSystemManager::GetUnit("m3/d", system, true)),
        "Salt rejection [%]",
        "Remarks"};
    ASSERT_EQ(list->GetColumnCount(), static_cast<int>(headings.size()));
    for (int c = 0; c < list->GetColumnCount(); ++c) {
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(c, head);
        EXPECT_EQ(head.GetText(), headings[static_cast<std::size_t>(c)]) << c;
    }
    const long shown = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    ASSERT_GE(shown, 0);
    EXPECT_EQ(list->GetItemText(shown), combo->GetValue());
    EXPECT_TRUE(pagetest::SaveScreenshot(list, "vnmod_vozi", "design-element-list"));
    combo->Dismiss();
    pagetest::Idle();

    // The next row, taken as a double click on the field takes it, is the stage's type now.
    ASSERT_GE(list->GetItemCount(), 2);
    const wxString next = list->GetItemText((shown + 1) % list->GetItemCount());
    combo->GetPopupControl()->OnComboDoubleClick();
    pagetest::Idle();
    EXPECT_EQ(combo->GetValue(), next);
    EXPECT_EQ(wxString::FromUTF8(Vozi()->GetText("stage/element.type", 1, 0)), next);
    ExpectNoHandlerErrors();
}

// Every choice in the array table's drop-down is taken as the user's choice, the type already
// shown too: the design is calculated again and the history records it. A click beside the rows
// (no type) keeps the stage's type and shows it again.
TEST_F(VoziDesignPage, EveryElementTypeChoiceIsTakenAndAnEmptyOneKeepsTheStagesType)
{
    wxWindow* design = OpenSampleDesign();
    ASSERT_NE(design, nullptr);
    VOZIProject& p = *Vozi();
    p.Detail("arrangement/calculate.auto").SetValue(true);
    auto* combo = dynamic_cast<wxComboCtrl*>(FindById(design, 13461));
    ASSERT_NE(combo, nullptr);
    const wxString shown = combo->GetValue();
    ASSERT_FALSE(shown.empty());
    const auto choose = [&](const wxString& text) {
        // As the drop-down tells a pick: the field's text set, then the selection event.
        combo->ChangeValue(text);
        wxCommandEvent picked(wxEVT_COMBOBOX, combo->GetId());
        picked.SetEventObject(combo);
        picked.SetString(text);
        combo->GetEventHandler()->ProcessEvent(picked);
        pagetest::Idle();
    };
    const std::vector<wxString> before = HistoryRows(design);
    choose(shown);
    const std::vector<wxString> after = HistoryRows(design);
    ASSERT_EQ(after.size(), before.size() + 1);
    // (descriptions still waiting from before follow it)
    EXPECT_TRUE(after.back().StartsWith("Pass 1: Element type changed")) << after.back();
    EXPECT_TRUE(p.GetBool("arrangement/calculated"));
    EXPECT_EQ(wxString::FromUTF8(p.GetText("stage/element.type", 1, 0)), shown);

    choose(wxString());
    EXPECT_EQ(wxString::FromUTF8(p.GetText("stage/element.type", 1, 0)), shown);
    EXPECT_EQ(combo->GetValue(), shown);
    EXPECT_EQ(HistoryRows(design), after);
    ExpectNoHandlerErrors();
}

// A list filled again for the same element, unit system and language keeps its rows (restoring a
// design refills every stage's list); any of those changed, it is filled anew.
TEST_F(VoziDesignPage, TheElementListIsFilledAgainOnlyWhenWhatItShowsChanges)
{
    ASSERT_NE(OpenSampleDesign(), nullptr);
    const std::vector<DBObjects::ROElement> records = MasterDatabase::GetROElements("VOZI", DiameterConstraint::Any);
    ASSERT_GE(records.size(), 2u);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Elements");
    auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
    const wxString shown = Vozi()->GetText("stage/element.type", 1, 0);
    const auto fill = [&](const wxString& element) {
        wxString name = element;
        FillMembraneList("VOZI", *Vozi(), list, name, DiameterConstraint::Any);
        return name;
    };
    const auto heading = [&](int column) {
        wxListItem head;
        head.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, head);
        return head.GetText();
    };
    const wxString first = fill(shown);
    ASSERT_GT(list->GetItemCount(), 0);
    const int rows = list->GetItemCount();
    list->SetItem(0, 5, "kept");
    EXPECT_EQ(fill(shown), first);
    EXPECT_EQ(list->GetItemText(0, 5), "kept");
    EXPECT_EQ(list->GetItemCount(), rows);

    // Another element shown, another unit system: filled anew.
    const wxString other = wxString::FromUTF8(records[0].elementname) == first
                               ? wxString::FromUTF8(records[1].elementname)
                               : wxString::FromUTF8(records[0].elementname);
    fill(other);
    EXPECT_NE(list->GetItemText(0, 5), "kept");
    list->SetItem(0, 5, "kept");
    Vozi()->ChangeUnitSystemDisplay("us");
    fill(other);
    EXPECT_EQ(heading(3), "Permeate flow [gpd]");
    EXPECT_NE(list->GetItemText(0, 5), "kept");
    Vozi()->ChangeUnitSystemDisplay("iso");
    fill(other);
    EXPECT_EQ(heading(3), "Permeate flow [m3/d]");
    frame->Destroy();
    ExpectNoHandlerErrors();
}

// Lists that show the same texts in the same font share one measure of their columns; a list in
// other units or another font is measured for what it shows: each list's columns are as wide as
// measuring that list itself makes them.
TEST_F(VoziDesignPage, EachElementListsColumnsFitWhatItShows)
{
    ASSERT_NE(OpenSampleDesign(), nullptr);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Elements");
    const wxString shown = Vozi()->GetText("stage/element.type", 1, 0);
    struct Case {
        const char* system;
        bool largerFont;
    };
    // The first and the second list show the same; then other units, then a larger font.
    for (const Case& c : {Case{"iso", false}, Case{"iso", false}, Case{"us", false}, Case{"iso", true},
                          Case{"iso", false}}) {
        SCOPED_TRACE(std::string(c.system) + (c.largerFont ? " larger font" : ""));
        Vozi()->ChangeUnitSystemDisplay(c.system);
        auto* list = new wxListCtrl(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT);
        if (c.largerFont)
            list->SetFont(list->GetFont().Bold().Larger().Larger());
        wxString name = shown;
        FillMembraneList("VOZI", *Vozi(), list, name, DiameterConstraint::Any);
        ASSERT_EQ(list->GetColumnCount(), 6);
        std::vector<int> filled;
        for (int column = 0; column < 6; ++column)
            filled.push_back(list->GetColumnWidth(column));
        // The same list measured here: its contents, its heading, at most 200.
        for (int column = 0; column < 6; ++column) {
            list->SetColumnWidth(column, wxLIST_AUTOSIZE);
            const int contents = list->GetColumnWidth(column);
            list->SetColumnWidth(column, wxLIST_AUTOSIZE_USEHEADER);
            const int expected = std::min(200, std::max(contents, list->GetColumnWidth(column)));
            EXPECT_EQ(filled[static_cast<std::size_t>(column)], expected) << column;
        }
        list->Destroy();
    }
    Vozi()->ChangeUnitSystemDisplay("iso");
    frame->Destroy();
    ExpectNoHandlerErrors();
}

} // namespace

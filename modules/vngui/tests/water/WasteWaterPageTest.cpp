/*
 * Builds the waste water and neutralisation page on a project whose details stand in a table, and
 * checks what its controls show. The set-up fills the table, Make puts the page on the frame, and
 * Field and Number read the controls back by name. The number after the # is the entry, counted
 * from 0, in the net production fields, and the component in the stepcomp fields. Details changed
 * before Make show at once; those changed afterwards need TransferDetailsToWindow or the
 * unit-system event before the fields are read.
 */
#include "WaterTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/VtWasteWaterAndComposition.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <map>
#include <memory>
#include <tuple>

using namespace watertest;

namespace {

// A project whose step and step-component details are looked up from a table, as a module's
// design calculation leaves them.
class WasteProject : public WaterProject {
public:
    WasteProject() : WaterProject("MB") {}
    using WaterProject::FindDetail;
    // The using line above keeps the base class's other overloads of this name callable, which the
    // override alone would hide.
    DetailData* FindDetail(const wxString& name, int step, int filter, int compartment, int component) override
    {
        // Filter and compartment aren't part of the key, so the table answers only when both are
        // -1. Any other question, and any name the table lacks, goes on to the base class.
        auto it = details.find({name, step, component});
        if (it != details.end() && filter == -1 && compartment == -1)
            return it->second.get();
        return WaterProject::FindDetail(name, step, filter, compartment, component);
    }
    // Stores a detail under its full name, step and component, and returns a borrowed pointer.
    // "step/m.th" is split at the first slash into "step" and "m.th". A second Put with the same
    // key replaces the first detail and ends it, along with any pointer to it.
    DetailData* Put(const char* name, int step, int component, const char* type, const char* unit,
                    const char* value)
    {
        const wxString full(name);
        auto d = std::make_unique<DetailData>(full.BeforeFirst('/'), full.AfterFirst('/'), type, unit);
        d->SetValueFromString(value);
        // Taken before the move, after which d is empty. The address stays good while the entry is
        // in the table, since the map holds a pointer to the detail.
        DetailData* raw = d.get();
        details[{full, step, component}] = std::move(d);
        return raw;
    }
    // Open to the tests, which erase entries to make a detail missing.
    std::map<std::tuple<wxString, int, int>, std::unique_ptr<DetailData>> details;
};

class WasteWaterPageTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        // -1 for step and component stands for a detail of the whole project. The pointer is kept
        // because the page is handed its net production details directly, not by name.
        capacity1 = project.Put("project/wnetto", -1, -1, "double", "m3", "120.5");
        flow1 = project.Put("project/qnetto", -1, -1, "double", "m3/h", "40");
        // Belongs to step 2 while the pages are made for step 1, so the second entry shows the
        // right number only if the page uses the detail it was given.
        capacity2 = project.Put("step/wnetto", 2, -1, "double", "m3", "300");
        flow2 = project.Put("step/qnetto", 2, -1, "double", "m3/h", "75");
        // The ions share the values 11 and 2.5; the Put after the loop replaces the chloride
        // concentration with 3.25, so that a field bound to the wrong ion stands out.
        for (const char* ion : {"th", "na_k_nh4", "other.c", "cl", "so4", "hco3", "sio2", "other.a"}) {
            project.Put((std::string("step/m.") + ion).c_str(), 1, -1, "double", "eq", "11");
            project.Put((std::string("step/c.") + ion).c_str(), 1, -1, "double", "meq/l", "2.5");
        }
        project.Put("step/c.cl", 1, -1, "double", "meq/l", "3.25");
        project.Put("step/neutral", 1, -1, "bool", "", "true");
        // The two components differ in all but rb.delta, so regenerant rows that were swapped
        // would show in the other values.
        for (int c : {1, 2}) {
            project.Put("stepcomp/rm", 1, c, "string", "", c == 1 ? "HCl" : "NaOH");
            project.Put("stepcomp/m.neutral", 1, c, "double", "eq", c == 1 ? "500" : "600");
            project.Put("stepcomp/rb.neutral", 1, c, "double", "kg", c == 1 ? "18.2" : "24");
            project.Put("stepcomp/rb.delta", 1, c, "double", "kg", "1.5");
            project.Put("stepcomp/rb.spec", 1, c, "double", "kg/m3", c == 1 ? "0.15" : "0.2");
        }
    }

    // The frame owns the page, so the tests don't delete it. The default step is the one for which
    // the set-up stores the composition and the regenerants. The entries in data may carry a null
    // detail.
    VtWasteWaterAndComposition* Make(const std::vector<WasteData>& data, TwoRegenerants two, int step = 1)
    {
        auto* page = new VtWasteWaterAndComposition(&project, frame, data, "Waste water and neutralisation", step,
                                                    two);
        Pump();
        return page;
    }

    // Searches below the given page, which matters when a test makes two pages with equal field
    // names on one frame. A missing field is reported and returned as null: a fatal assertion
    // can't be used in a function that returns a value.
    static wxTextCtrl* Field(wxWindow* page, const wxString& name)
    {
        auto* w = dynamic_cast<wxTextCtrl*>(wxWindow::FindWindowByName(name, page));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    // ToCDouble reads a decimal point whatever the locale is, and refuses text that isn't a number
    // as a whole, so an empty field fails here as well.
    static double Number(wxWindow* page, const wxString& name)
    {
        double v = 0;
        wxTextCtrl* f = Field(page, name);
        EXPECT_TRUE(f && f->GetValue().ToCDouble(&v)) << name << " = " << (f ? f->GetValue() : "");
        return v;
    }
    // Whole rows only: 9 items in 3 columns are 3 rows, while 8 items would count as 2.
    static size_t Rows(const wxFlexGridSizer* grid)
    {
        return grid->GetItemCount() / static_cast<size_t>(grid->GetCols());
    }

    WasteProject project;
    // These four are borrowed from the project's table and hold as long as their entries aren't
    // replaced or erased.
    DetailData* capacity1 = nullptr;
    DetailData* flow1 = nullptr;
    DetailData* capacity2 = nullptr;
    DetailData* flow2 = nullptr;
};

TEST_F(WasteWaterPageTest, NetProductionHasOneColumnPerEntryInOrder)
{
    // Two columns are fixed, for the label and the unit, and each entry adds one: one entry makes
    // 3 columns, two make 4. The rows are the names, the capacity and the flow rate.
    auto* one = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    EXPECT_EQ(one->GetNetProductionGrid()->GetCols(), 3);
    EXPECT_EQ(Rows(one->GetNetProductionGrid()), 3u);
    EXPECT_DOUBLE_EQ(Number(one, "netCapacity#0"), 120.5);
    EXPECT_DOUBLE_EQ(Number(one, "netFlowRate#0"), 40.0);

    auto* two = Make({{"Cation / Anion", capacity1, flow1}, {"Primary SAC", capacity2, flow2}}, ONE_REGENERANT);
    wxFlexGridSizer* grid = two->GetNetProductionGrid();
    ASSERT_EQ(grid->GetCols(), 4);
    // The first row's item index equals its column, so the entries' names begin at 2. The cast
    // needs a static text in that cell.
    auto heading = [&](size_t i) {
        return static_cast<wxStaticText*>(grid->GetItem(i)->GetWindow())->GetLabel();
    };
    EXPECT_EQ(heading(2), "Cation / Anion");
    EXPECT_EQ(heading(3), "Primary SAC");
    EXPECT_DOUBLE_EQ(Number(two, "netCapacity#1"), 300.0);
    EXPECT_DOUBLE_EQ(Number(two, "netFlowRate#1"), 75.0);
}

// Only the net capacity label stands right in its column; the regenerant name stands right and
// its four numbers left in their cells.
TEST_F(WasteWaterPageTest, CellsStandAlignedAsTheirRowsGiveThem)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    // Left is the absence of both bits, so masking with them compares the horizontal place alone
    // and lets vertical flags and borders drop out.
    const int horizontal = wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL;
    struct Cell {
        wxFlexGridSizer* grid;
        size_t item;
        int alignment;
        const char* what;
    };
    // Items are counted row by row. In the net grid of 3 columns, items 3 and 6 open the second
    // and third rows. The regenerant grid has 5 columns, so its headings and units take items 0 to
    // 9 and the first component fills 10 to 14.
    const Cell cells[] = {
        {page->GetNetProductionGrid(), 3, wxALIGN_RIGHT, "Net capacity"},
        {page->GetNetProductionGrid(), 6, 0, "Net flow rate"},
        {page->GetRegenerantGrid(), 10, wxALIGN_RIGHT, "regenerant name"},
        {page->GetRegenerantGrid(), 11, 0, "eq"},
        {page->GetRegenerantGrid(), 12, 0, "total"},
        {page->GetRegenerantGrid(), 13, 0, "neutralization"},
        {page->GetRegenerantGrid(), 14, 0, "specific consumption"},
    };
    for (const Cell& c : cells) {
        // The index is checked before GetItem, whose result is used without a test for null.
        ASSERT_LT(c.item, c.grid->GetItemCount()) << c.what;
        EXPECT_EQ(c.grid->GetItem(c.item)->GetFlag() & horizontal, c.alignment) << c.what;
    }
}

TEST_F(WasteWaterPageTest, ShowsCompositionAndRegenerantsOfTheStep)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    EXPECT_DOUBLE_EQ(Number(page, "step/m.th#1"), 11.0);
    EXPECT_DOUBLE_EQ(Number(page, "step/c.cl#1"), 3.25);
    EXPECT_DOUBLE_EQ(Number(page, "step/c.other.a#1"), 2.5);
    EXPECT_EQ(Field(page, "stepcomp/rm#1")->GetValue(), "HCl");
    EXPECT_EQ(Field(page, "stepcomp/rm#2")->GetValue(), "NaOH");
    EXPECT_DOUBLE_EQ(Number(page, "stepcomp/m.neutral#2"), 600.0);
    EXPECT_DOUBLE_EQ(Number(page, "stepcomp/rb.neutral#1"), 18.2);
    EXPECT_DOUBLE_EQ(Number(page, "stepcomp/rb.spec#2"), 0.2);
    EXPECT_EQ(Rows(page->GetRegenerantGrid()), 4u); // heading, units, two components
}

TEST_F(WasteWaterPageTest, OneRegenerantShowsOnlyComponentOne)
{
    auto* page = Make({{"Primary SAC", capacity2, flow2}}, ONE_REGENERANT);
    // Headings, units and a single component make 3 rows, although the project holds details for
    // component 2 as well.
    EXPECT_EQ(Rows(page->GetRegenerantGrid()), 3u);
    // Asked of wxWidgets directly, because Field would count the missing control as a failure.
    EXPECT_EQ(wxWindow::FindWindowByName("stepcomp/rm#2", page), nullptr);
    EXPECT_EQ(Field(page, "stepcomp/rm#1")->GetValue(), "HCl");
}

TEST_F(WasteWaterPageTest, FieldsAreReadOnlyAndNeverWriteBack)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    wxCheckBox* neutral = page->GetNeutralisationCheckBox();
    // The tick comes from the step's neutral detail. The box shows the result but can't be changed
    // by hand.
    EXPECT_TRUE(neutral->GetValue());
    EXPECT_FALSE(neutral->IsEnabled());
    EXPECT_EQ(neutral->GetLabel(), "Neutralisation");
    EXPECT_EQ(neutral->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    for (const char* name : {"netCapacity#0", "step/c.cl#1", "stepcomp/rb.spec#1", "stepcomp/rm#1"})
        EXPECT_FALSE(Field(page, name)->IsEditable()) << name;

    // A new design result reaches the page; what the fields hold never flows back.
    Field(page, "step/c.cl#1")->ChangeValue("99");
    // ChangeValue sends no text event, so these two calls are the ways by which the typed 99 could
    // reach the detail. It must still hold 3.25 afterwards.
    page->Validate();
    page->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(project.FindDetail("step/c.cl", 1, -1, -1, -1)->GetDoubleValue(), 3.25);
    project.FindDetail("step/c.cl", 1, -1, -1, -1)->SetValue(4.75);
    project.FindDetail("step/neutral", 1, -1, -1, -1)->SetValue(false);
    flow1->SetValue(55.0);
    // The new values were set on the details themselves, two through the lookup and one through
    // the kept pointer; this call brings them into the fields.
    page->TransferDetailsToWindow();
    EXPECT_DOUBLE_EQ(Number(page, "step/c.cl#1"), 4.75);
    EXPECT_DOUBLE_EQ(Number(page, "netFlowRate#0"), 55.0);
    EXPECT_FALSE(neutral->GetValue());
}

TEST_F(WasteWaterPageTest, UnitSystemSwitchRedisplaysNumbersAndUnits)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    wxFlexGridSizer* grid = page->GetNetProductionGrid();
    // With 3 columns the unit stands at row times 3 plus 1: item 4 for the capacity and item 7 for
    // the flow rate.
    auto unitText = [&](size_t i) {
        return static_cast<wxStaticText*>(grid->GetItem(i)->GetWindow())->GetLabel();
    };
    const wxString isoCapacityUnit = unitText(4);
    const wxString isoFlowUnit = unitText(7);
    EXPECT_NE(isoCapacityUnit.Find("m"), wxNOT_FOUND);

    // This changes the project alone. The page is told by the event, which ProcessEvent handles
    // before it returns, so the texts can be read straight afterwards.
    project.ChangeUnitSystemDisplay("us");
    wxCommandEvent change(vtCHANGEUNITSYSTEM_EVENT);
    page->GetEventHandler()->ProcessEvent(change);
    EXPECT_NE(unitText(4), isoCapacityUnit);
    EXPECT_NE(unitText(7), isoFlowUnit);
    EXPECT_GT(Number(page, "netCapacity#0"), 200.0); // 120.5 m3 is about 31800 gal
    // Only the display is converted; the detail keeps its value in cubic metres.
    EXPECT_DOUBLE_EQ(capacity1->GetDoubleValue(), 120.5);

    project.ChangeUnitSystemDisplay("iso");
    page->GetEventHandler()->ProcessEvent(change);
    EXPECT_EQ(unitText(4), isoCapacityUnit);
    // Read back from the field's text, so a small tolerance is allowed instead of an exact match.
    EXPECT_NEAR(Number(page, "netCapacity#0"), 120.5, 1e-6);
}

// The page's number fields show six significant digits, as every detail-bound number field
// does unless its page says otherwise; a large or a negative result is shown as it stands.
TEST_F(WasteWaterPageTest, NumbersShowSixSignificantDigitsAsTheyStand)
{
    struct Case {
        DetailData* detail;
        const char* field;
        double value;
        const char* shown;
    };
    // 8375.126 is cut to six digits and rounded to 8375.13. The sign doesn't count as a digit:
    // -12.34567 gives -12.3457. 2345678.4 has seven digits before the point, and these stay in
    // full, without an exponent.
    const Case cases[] = {
        {capacity1, "netCapacity#0", 8375.126, "8375.13"},
        {flow1, "netFlowRate#0", 49.8523, "49.8523"},
        {project.FindDetail("step/m.th", 1, -1, -1, -1), "step/m.th#1", 2824.5812, "2824.58"},
        {project.FindDetail("step/c.hco3", 1, -1, -1, -1), "step/c.hco3#1", 3.67125, "3.67125"},
        {project.FindDetail("stepcomp/rb.delta", 1, -1, -1, 1), "stepcomp/rb.delta#1", -12.34567, "-12.3457"},
        {project.FindDetail("stepcomp/m.neutral", 1, -1, -1, 2), "stepcomp/m.neutral#2", 2345678.4, "2345678"},
    };
    // Set before the page is made, so its first filling has to show them and no redisplay is asked
    // for.
    for (const Case& c : cases)
        c.detail->SetValue(c.value);
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    for (const Case& c : cases)
        EXPECT_EQ(Field(page, c.field)->GetValue(), wxString(c.shown)) << c.field;
}

TEST_F(WasteWaterPageTest, MissingDetailLeavesAnEmptyDisabledField)
{
    // Erased before the page is made, so the page can't take hold of a detail that is then
    // destroyed. The net capacity is missing in another way: its entry carries a null pointer.
    project.details.erase({"step/c.so4", 1, -1});
    project.details.erase({"step/neutral", 1, -1});
    auto* page = Make({{"Cation / Anion", nullptr, flow1}}, TWO_REGENERANTS);
    for (const char* name : {"step/c.so4#1", "netCapacity#0"}) {
        EXPECT_TRUE(Field(page, name)->GetValue().empty()) << name;
        EXPECT_FALSE(Field(page, name)->IsEnabled()) << name;
    }
    // The set-up had stored true for this detail, so an empty box shows that the erased entry is
    // no longer found.
    EXPECT_FALSE(page->GetNeutralisationCheckBox()->GetValue());
    // Fields whose details are present are still filled.
    EXPECT_DOUBLE_EQ(Number(page, "step/c.cl#1"), 3.25);
}

// The headings ("Cations", "Anions", "Regenerants") and the entries' names stand in the bold form
// of the font the page's plain labels show, as wide as their texts in bold; as made and after
// the page's translation pass.
TEST_F(WasteWaterPageTest, HeadingsAndEntryNamesStandInTheBoldFormOfTheLabelFont)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}, {"Primary", capacity2, flow2}}, TwoRegenerants(0));
    // The page must be shown and laid out before the widths of its labels are compared.
    frame->Show();
    Pump();
    // Compares the untranslated text, so a label is found whatever language it shows. It looks at
    // the page's direct children and returns the first match, or null.
    auto labelNamed = [&](const wxString& english) -> VtStaticText* {
        for (wxWindow* child : page->GetChildren())
            if (auto* label = dynamic_cast<VtStaticText*>(child); label && label->GetUntranslatedLabel() == english)
                return label;
        return nullptr;
    };
    VtStaticText* plain = labelNamed("Net capacity");
    ASSERT_NE(plain, nullptr);
    // The second round repeats the checks after Localize, which must leave the bold font and the
    // widths fitting.
    for (const char* step : {"as made", "translated again"}) {
        if (std::string(step) == "translated again") {
            page->Localize("");
            Pump();
        }
        for (const char* english : {"Cations", "Anions", "Regenerants", "Cation / Anion", "Primary"}) {
            VtStaticText* label = labelNamed(english);
            ASSERT_NE(label, nullptr) << english;
            EXPECT_EQ(label->GetId(), 5105) << english;
            // Bold() gives a bold copy of the plain label's font, so face and size have to agree
            // as well as the weight.
            EXPECT_EQ(label->GetFont(), plain->GetFont().Bold()) << english << " " << step;
            EXPECT_EQ(label->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << english << " " << step;
            EXPECT_GE(label->GetSize().x, label->GetTextExtent(label->GetLabel()).x) << english << " " << step;
            // The same text is measured in both fonts. The bold one must be wider, which shows
            // that the width check above was made with the bold font.
            EXPECT_GT(label->GetTextExtent(label->GetLabel()).x, plain->GetTextExtent(label->GetLabel()).x)
                << english << ": measured in bold";
        }
    }
}

TEST_F(WasteWaterPageTest, FailureInAHandlerBecomesAMessage)
{
    auto* page = Make({{"Cation / Anion", capacity1, flow1}}, TWO_REGENERANTS);
    // The reporter writes into this local list by reference, so it must be replaced before the
    // test returns.
    std::vector<wxString> reports;
    gui_utils::SetHandlerErrorReporter(
        [&](const wxString& where, const wxString& message) { reports.push_back(where + ": " + message); });
    // An unknown unit system makes the redisplay throw inside the page's unit-system handler.
    project.ChangeUnitSystemDisplay("no-such-system");
    wxCommandEvent change(vtCHANGEUNITSYSTEM_EVENT);
    EXPECT_NO_THROW(page->GetEventHandler()->ProcessEvent(change));
    project.ChangeUnitSystemDisplay("iso");
    // Put back ahead of the fatal assertion below: were that to leave the test first, the reporter
    // would go on pointing at a list that no longer exists. From here on a handler's error fails
    // the running test again.
    gui_utils::SetHandlerErrorReporter([](const wxString& where, const wxString& message) {
        ADD_FAILURE() << "handler error in " << where << ": " << message;
    });
    // One failure gives one report, and the check makes the access to reports[0] valid.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].Find("OnChangeUnitSystem"), wxNOT_FOUND) << reports[0];
}

} // namespace

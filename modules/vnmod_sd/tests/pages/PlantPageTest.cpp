// The softening plant and filter dimensioning pages in a real project window: rows, limits,
// colours and what an Enter calculates.
#include "SdPagesFixture.h"

#include <algorithm>
#include <iterator>

#include <wx/textctrl.h>

// Opening the plant page marks the plant as dimensioned ("project/ds.check"), however it was
// stored; the mark is no change the window would ask to save.
TEST_F(SdPages, OpeningThePlantPageMarksThePlantDimensioned)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ExpectChoosingMarks("Plant parameter", "project/ds.check", true);
}

TEST_F(SdPages, OperatingCapacityByModelOrEnteredByHand)
{
    NewProject("SD", "Softener");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    // The catalogue's model at 120 g/l salt and 15 degC: 1.45 (1 - exp(-120/95)) = 1.0399 eq/l.
    const double model = 1.45 * (1.0 - std::exp(-120.0 / 95.0));
    auto* capacity = dynamic_cast<wxTextCtrl*>(Field("Operating capacity"));
    ASSERT_NE(capacity, nullptr);
    ASSERT_FALSE(capacity->IsEditable());
    // The safety factor, entered on the resins page, divides the model's capacity.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Field("Safety factor"), "1.25");
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.25);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    capacity = dynamic_cast<wxTextCtrl*>(Field("Operating capacity"));
    ASSERT_NE(capacity, nullptr);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model / 1.25, 1e-3);
    EXPECT_NEAR(Number(capacity), model / 1.25, 1e-3);
    // The plant page holds the rows of its steps and the plant's throughput, nothing more.
    EXPECT_EQ(Field("Safety factor"), nullptr);

    // Manual input: the safety factor no longer applies (1), the capacity entered is used as it
    // is, taken over when the field is left.
    wxWindow* manual = pagetest::FindByLabel(CurrentPage(), "Manual input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    ASSERT_TRUE(capacity->IsEditable());
    pagetest::Type(capacity, "0.8");
    pagetest::Leave(capacity);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.8);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk", 1, 1, 1, 1), 0.8);
    EXPECT_NEAR(Number(capacity), 0.8, 1e-9);
    // Text that is no number is refused; the capacity entered stays.
    pagetest::Type(capacity, "abc");
    pagetest::Leave(capacity);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.8);
    EXPECT_NEAR(Number(capacity), 0.8, 1e-9);
    EXPECT_TRUE(Screenshot("plant-parameter-manual-capacity"));

    // Back to the model: the entered capacity is forgotten.
    pagetest::SetChecked(manual, false);
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), model, 1e-3);
    EXPECT_FALSE(capacity->IsEditable());
}

// A new project's analysis holds no ions yet: leaving it is refused with the reason and the page
// stays; once a water is entered the plant pages open, and no handler fails on the way.
TEST_F(SdPages, PlantPagesOpenOnANewProjectWithoutAnAnalysis)
{
    NewProject("SD", "No analysis yet");
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Arrangement"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Water analysis");
    ASSERT_FALSE(pagetest::Record().messages.empty());
    EXPECT_TRUE(pagetest::Record().messages.back().Contains("No ion concentrations were entered."));
    EnterFeed();
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

TEST_F(SdPages, CompactedBedTakesAnInertLayerOnTheFilterPage)
{
    NewProject("SD", "Compacted bed");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
    EXPECT_EQ(Text("arrangement/ds.process.s"), "UC");
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    // A compacted bed alone: the inert total of its kind only, a freeboard height, an inert layer.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), " QT69"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), " QT61"), nullptr);
    EXPECT_EQ(Field("Freeboard ratio"), nullptr);
    ASSERT_NE(Field("Freeboard"), nullptr);
    wxWindow* inert = Field("Bed depth (inert)");
    ASSERT_NE(inert, nullptr);
    pagetest::TypeAndEnter(inert, "150");
    EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 150.0);
    EXPECT_NEAR(Number(inert), 150.0, 1e-9);
    EXPECT_NE(Field("Resin volume (inert)"), nullptr);
    EXPECT_TRUE(Screenshot("filter-dimensioning-compacted-bed"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// resins the second total has a row of its own below the first.
TEST_F(SdPages, InertTotalsStandUnderTheirResinNames)
{
    // Two filters and a layered bed (both steps in one filter): the totals follow the processes
    // of both steps either way.
    for (const bool layered : {false, true})
    {
        SCOPED_TRACE(layered ? "layered bed" : "two filters");
        NewProject("SD", layered ? "Inert totals, layered bed" : "Inert totals");
        EnterFeed();
        VtPanel* page = WalkTo("Arrangement");
        ASSERT_NE(page, nullptr);
        pagetest::SetChecked(pagetest::FindById(page, 10311), true);
        ASSERT_EQ(Text("arrangement/ds.type"), "DS");
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
        ASSERT_NE(WalkTo("Plant parameter"), nullptr);
        pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
        pagetest::TypeAndEnter(Field("Cycle time"), "8");
        if (layered)
        {
            // A layered bed as stored by a project: it takes effect when the project is read.
            Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
            Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
            Sd()->FindDetail("arrangement/ds.downstream.decarb")->SetValue(false);
            ASSERT_TRUE(Save());
            ASSERT_NE(Reopen(), nullptr);
            ASSERT_NE(WalkTo("Plant parameter"), nullptr);
            ASSERT_TRUE(Sd()->FindDetail("arrangement/ds.layered.bed")->GetBoolValue());
        }
        // A stored dealkalization step washed in its own vessel, which the catalogue no longer
        // offers: the first step takes the one inert resin, the compacted bed the other.
        Sd()->FindDetail("arrangement/ds.process.d")->SetValue(wxString("WS"));
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        wxWindow* first = pagetest::FindByLabel(CurrentPage(), " QT61");
        wxWindow* second = pagetest::FindByLabel(CurrentPage(), " QT69");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        for (wxWindow* name : {first, second})
        {
            SCOPED_TRACE(name->GetLabel().utf8_string());
            EXPECT_EQ(name->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            wxWindow* total = FieldAfter(CurrentPage(), name->GetLabel());
            ASSERT_NE(total, nullptr);
            EXPECT_GE(total->GetSize().x, total->FromDIP(80));
        }
        EXPECT_NE(FieldAfter(CurrentPage(), " QT61")->GetName(), FieldAfter(CurrentPage(), " QT69")->GetName());
        EXPECT_GE(second->GetPosition().y, first->GetPosition().y + first->GetSize().y);
        if (!layered)
        {
            EXPECT_TRUE(Screenshot("filter-dimensioning-inert-totals"));
        }
    }
}

// The filter page's two headings are bold labels standing in a border of 5 pixels, wider than
// the 3 of the rows, followed by two empty cells.
TEST_F(SdPages, FilterPageHeadingsStandInTheirOwnBorder)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* title : {"Filter geometry", "Filter compartment"})
    {
        SCOPED_TRACE(title);
        wxWindow* heading = pagetest::FindByLabel(CurrentPage(), title);
        ASSERT_NE(heading, nullptr);
        EXPECT_EQ(heading->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
        wxSizer* grid = heading->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        wxSizerItem* item = grid->GetItem(heading);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        // The unit and field cells of the heading's row are empty 5 x 5 cells.
        const wxSizerItemList& items = grid->GetChildren();
        auto at = std::find(items.begin(), items.end(), item);
        ASSERT_NE(at, items.end());
        for (int k = 1; k <= 2; ++k)
        {
            ASSERT_NE(std::next(at, k), items.end());
            EXPECT_TRUE((*std::next(at, k))->IsSpacer());
            EXPECT_EQ((*std::next(at, k))->GetSize(), wxSize(5, 5));
        }
    }
}

// The filter page's figures are as wide as "0.12345678" (at least 110 pixels) whatever the width
// the sample's long resin name gives the text rows; the first filter's velocity stands in 110
// pixels.
TEST_F(SdPages, FilterFiguresKeepTheirWidthBesideALongResinName)
{
    ASSERT_NE(OpenSample("SD"), 0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    wxWindow* page = CurrentPage();
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int figure = std::max(page->FromDIP(110), probe->GetTextExtent("0.12345678").x);
    probe->Destroy();
    ASSERT_GT(Field("Resin type")->GetSize().x, figure);
    for (const char* label : {"Total resin volume (as delivered)", "Filter area", "Pressure loss",
                              "Bed depth (resin regenerated)", "Minimum cylindric height"})
        EXPECT_EQ(Field(label)->GetMinSize().x, figure) << label;
    EXPECT_EQ(Field("Cross flow velocity")->GetMinSize().x, page->FromDIP(110));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, PlantRowsTakeTheFilterAndThroughputAndShowTheStep)
{
    NewProject("SD", "Plant rows");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    // Gross capacity = gross flow rate x cycle time: 10 m3/h for 8 h = 80 m3.
    pagetest::TypeAndEnter(Field("Gross flow rate"), "10");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 80.0);
    EXPECT_NEAR(Number(Field("Gross capacity")), 80.0, 1e-9);
    // A cycle time of 8.5 h keeps its one decimal.
    pagetest::TypeAndEnter(Field("Cycle time"), "8.5");
    EXPECT_EQ(pagetest::Shown(Field("Cycle time")), "8.5");
    EXPECT_DOUBLE_EQ(Value("project/wbrutto"), 85.0);
    pagetest::TypeAndEnter(Field("Cycle time"), "8");

    // The filter as given: 1200 mm outside, 8 mm wall, 4 mm lining leave 1176 mm inside,
    // pi/4 x 1.176^2 = 1.08619 m2, so 10 m3/h flow at 9.2065 m/h.
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    pagetest::TypeAndEnter(Field("Wall thickness"), "8");
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 8.0);
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
    EXPECT_NEAR(Value("filter/fa", 1, 1), 1.08619, 1e-4);
    EXPECT_NEAR(Value("filter/v", 1, 1), 9.2065, 1e-3);
    EXPECT_EQ(pagetest::Shown(Field("Cross flow velocity")), "9.21");
    // The diameter stays as given when the flow changes: 20 m3/h through the same filter.
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_NEAR(Value("filter/v", 1, 1), 18.413, 1e-2);
    // Outside the catalogue's diameters (300 to 4000 mm) a typed diameter is taken as the limit
    // it passes, and so is a lining above 10 mm, without a message; at the limits they are taken.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(Field("Filter diameter"), "5000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), "4000");
    // Below the range it is taken as 300 mm (which the design may then widen for the flow).
    pagetest::TypeAndEnter(Field("Filter diameter"), "100");
    EXPECT_GE(Value("filter/d", 1, 1), 300.0);
    EXPECT_LT(Value("filter/d", 1, 1), 1200.0);
    pagetest::TypeAndEnter(Field("Filter diameter"), "4000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "25");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 10.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 4.0);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "10");
    EXPECT_DOUBLE_EQ(Value("filter/ds.gum", 1, 1), 10.0);
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty());
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");

    // The step's resin, capacity and loads as the design gives them.
    EXPECT_EQ(pagetest::Shown(Field("Resin type")), "SAC softening gel 1");
    EXPECT_EQ(pagetest::Shown(Field("Step")), "Softening");
    EXPECT_NEAR(Number(Field("Active resin volume (as delivered)")), Value("compcomp/vol.total", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Installed capacity")), Value("compcomp/ik", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Operating capacity")), Value("compcomp/nk", 1, 1, 1, 1), 1e-3);
    // The fields keep their fixed window numbers: diameter 10505, manual input 10507, capacity 10508.
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10505), Field("Filter diameter"));
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10507), pagetest::FindByLabel(CurrentPage(), "Manual input"));
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10508), Field("Operating capacity"));
    EXPECT_TRUE(Screenshot("plant-parameters"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Every field of the plant page is a rich-text field: the four text rows read-only, the figures
// read-only and right-aligned, the filter and throughput entries editable and right-aligned.
TEST_F(SdPages, PlantPageFieldsAreRichText)
{
    NewProject("SD", "Plant field looks");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    struct Row
    {
        const char* label;
        bool editable;
        bool right;
    };
    const Row rows[] = {
        {"Step", false, false},
        {"Process", false, false},
        {"Component", false, false},
        {"Resin type", false, false},
        {"Active resin volume (as delivered)", false, true},
        {"Ionic load", false, true},
        {"Specific flow rate", false, true},
        {"Filter diameter", true, true},
        {"Wall thickness", true, true},
        {"Thickness of rubber lining", true, true},
        {"Cross flow velocity", false, true},
        {"Max. bed depth", false, true},
        {"Gross flow rate", true, true},
        {"Cycle time", true, true},
        {"Gross capacity", false, true},
    };
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.label);
        auto* field = dynamic_cast<wxTextCtrl*>(Field(r.label));
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->HasFlag(wxTE_RICH2));
        EXPECT_EQ(field->IsEditable(), r.editable);
        EXPECT_EQ(field->HasFlag(wxTE_RIGHT), r.right);
    }
    int shown = 0;
    for (wxTextCtrl* f : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
        if (f->IsShown())
        {
            ++shown;
            EXPECT_TRUE(f->HasFlag(wxTE_RICH2)) << f->GetName();
        }
    EXPECT_GE(shown, 19);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant and the filter page: an Enter in a field as it shows stores nothing, marks nothing
// and calculates nothing; an Enter after a changed value does all three.
// A mistyped safety factor (ten times too high) asks for a bed so deep that the design widens
// the filter; once the factor is corrected the filter is the one the user typed again, not the
// widened one.
TEST_F(SdPages, TypedDiameterReturnsOnceAMistypedFactorIsCorrected)
{
    NewProject("SD", "Typo");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const wxString factor = pagetest::Shown(Field("Safety factor"));
    pagetest::TypeAndEnter(Field("Safety factor"), "11");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    const double widened = Value("filter/d", 1, 1);
    ASSERT_GT(widened, 1200.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), wxString::Format("%.0f", widened));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(Field("Safety factor"), factor);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), "1200");
    // An entry elsewhere on the page does not make the widened filter the given one either.
    pagetest::TypeAndEnter(Field("Cycle time"), "9");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
}

// A flow mistyped a thousandfold and corrected on the plant page: the vessel the design sized for
// the wrong flow goes with it, on the page, in the net water of a cycle and after the save; the
// diameter is never taken for one the engineer gave.
TEST_F(SdPages, VesselSizedForAMistypedFlowGoesWhenTheFlowIsCorrected)
{
    NewProject("SD", "Flow typo");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "3");
    pagetest::TypeAndEnter(Field("Cycle time"), "24");
    const double sized = Value("filter/d", 1, 1);
    const double net = Value("project/wnetto");
    ASSERT_GT(sized, 0.0);
    ASSERT_GT(net, 0.0);
    // The net is the gross less the treated water the regeneration takes back.
    EXPECT_NEAR(net, Value("project/wbrutto") - Value("project/vol.serv.all"), 1e-9);
    const wxString shown = pagetest::Shown(Field("Filter diameter"));

    pagetest::TypeAndEnter(Field("Gross flow rate"), "1000");
    ASSERT_GT(Value("filter/d", 1, 1), 2.0 * sized);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "3");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), sized);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), shown);
    EXPECT_DOUBLE_EQ(Value("filter/d.init", 1, 1), 0.0);
    EXPECT_NEAR(Value("project/wnetto"), net, 1e-9);

    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), sized);
    EXPECT_EQ(pagetest::Shown(Field("Filter diameter")), shown);
    EXPECT_NEAR(Value("project/wnetto"), net, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, DimensioningPagesCalculateOnlyWhatAnEnterChanged)
{
    NewProject("SD", "Unchanged Enter");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(WalkTo("Filter dimensioning"), nullptr);
    struct Case
    {
        const char* page;
        std::vector<const char*> fields; // the first one the page has
        double added;                    // to the shown value, for the changed Enter
    };
    const Case cases[] = {
        {"Plant parameter", {"project/lz"}, 1.0},
        {"Plant parameter", {"project/qbrutto"}, 2.0},
        {"Plant parameter", {"filter/ds"}, 1.0},
        {"Filter dimensioning", {"compartment/h.fb.in", "compartment/h.fb.ratio.in"}, 10.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.fields.front());
        ASSERT_NE(ChoosePage(c.page), nullptr);
        wxWindow* field = nullptr;
        for (const char* name : c.fields)
            if (!field)
                field = pagetest::FindByName(CurrentPage(), name);
        ASSERT_NE(field, nullptr);
        DetailData* result = Sd()->FindDetail("compcomp/il", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, FilterPageTakesFreeboardWithinTheCatalogueLimits)
{
    NewProject("SD", "Filter rows");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const wxString process = Text("step/process", 1);
    if (process == "GS")
    {
        // The catalogue allows freeboard ratios of 40 to 120 %: 10 % is taken as 40 %, 300 % as
        // 120 %.
        ASSERT_EQ(Field("Freeboard"), nullptr);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "10");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 40.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "300");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "40");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 40.0);
        pagetest::TypeAndEnter(Field("Freeboard ratio"), "120");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
    }
    else
    {
        // The catalogue allows 100 to 1000 mm above a strong-acid bed: 10 is taken as 100 and
        // 5000 as 1000.
        ASSERT_EQ(Field("Freeboard ratio"), nullptr);
        pagetest::TypeAndEnter(Field("Freeboard"), "500");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 500.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "10");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 100.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "5000");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 1000.0);
        pagetest::TypeAndEnter(Field("Freeboard"), "500");
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.in", 1, 1, 1), 500.0);
    }
    // Area of the 1200 mm filter with the wall and lining the design gave it.
    const double inner = (1200.0 - 2.0 * (Value("filter/ds", 1, 1) + Value("filter/ds.gum", 1, 1))) / 1000.0;
    EXPECT_NEAR(Number(Field("Filter area")), 0.785398 * inner * inner, 0.006);
    EXPECT_NEAR(Number(Field("Resin volume (as delivered)")), Value("compcomp/vol.deliver", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Bed depth (resin as delivered)")), Value("compcomp/sh.deliver", 1, 1, 1, 1), 0.5);
    EXPECT_NEAR(Number(Field("Freeboard (after rounding)")), Value("compartment/h.fb", 1, 1, 1), 0.5);
    EXPECT_TRUE(Screenshot("filter-dimensioning"));
    // Each input's limits stand whole in the status bar while it has the focus.
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(CurrentPage()));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    int longest = 0;
    wxWindow* widest = nullptr;
    for (VtTextCtrl* input : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
    {
        if (!input->IsEditable() || !input->IsShownOnScreen())
            continue;
        wxFocusEvent got(wxEVT_SET_FOCUS, input->GetId());
        got.SetEventObject(input);
        input->GetEventHandler()->ProcessEvent(got);
        for (int i : {0, 1})
        {
            const wxString text = bar->GetStatusText(i);
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(i, rect));
            EXPECT_GE(rect.width, bar->GetTextExtent(text).x + 8) << text;
            if (i == 1 && bar->GetTextExtent(text).x > longest)
            {
                longest = bar->GetTextExtent(text).x;
                widest = input;
            }
        }
    }
    ASSERT_NE(widest, nullptr);
    widest->SetFocus();
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("filter-dimensioning-status-bar"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(SdPages, LimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    NewProject("SD", "Changed limits");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ChangedLimits catalogue(DatabaseAccess::Get());

    // The plant page opened again reads the changed diameters, 500 to 1000 mm.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    auto* diameter = dynamic_cast<VtTextCtrl*>(Field("Filter diameter"));
    ASSERT_NE(diameter, nullptr);
    // The stored 1200 mm lies above the new limits: shown as stored, in the above-maximum
    // colour and flagged, and kept when another field is edited.
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Sd()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1200.0);
    EXPECT_EQ(pagetest::Shown(diameter), "1200");
    auto* limits = dynamic_cast<DoubleValidator*>(diameter->GetValidator());
    ASSERT_NE(limits, nullptr);
    EXPECT_DOUBLE_EQ(limits->GetMinValue(), 500.0);
    EXPECT_DOUBLE_EQ(limits->GetMaxValue(), 1000.0);
    // Typed outside the new limits, a diameter is taken as the limit it passes (the design may
    // widen a narrow one for the flow).
    pagetest::TypeAndEnter(diameter, "2000");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "1200");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "400");
    EXPECT_GE(Value("filter/d", 1, 1), 500.0);
    EXPECT_LT(Value("filter/d", 1, 1), 1000.0);
    pagetest::TypeAndEnter(diameter, "800");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 800.0);
    // In US units the same limits are shown in inches: 500 mm = 19.685 in, 1000 mm = 39.370 in.
    SwitchUnits("us");
    limits = dynamic_cast<DoubleValidator*>(Field("Filter diameter")->GetValidator());
    ASSERT_NE(limits, nullptr);
    EXPECT_NEAR(limits->GetMinValue(), 19.685, 1e-3);
    EXPECT_NEAR(limits->GetMaxValue(), 39.370, 1e-3);
    SwitchUnits("iso");
    // A limit setting the catalogue lacks is named; the wall thickness is then taken as typed.
    EXPECT_NE(AllTexts(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(Field("Wall thickness"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    pagetest::TypeAndEnter(Field("Wall thickness"), "8");

    // Bed depths below the 3000 mm now required are shown in the below-minimum colour and
    // flagged, on the plant page and on the filter page.
    wxWindow* highest = Field("Max. bed depth");
    ASSERT_NE(highest, nullptr);
    ASSERT_LT(Value("compartment/sh.max", 1, 1, 1), 3000.0);
    EXPECT_EQ(highest->GetBackgroundColour(), wxColour(128, 192, 255));
    EXPECT_EQ(Sd()->FindDetail("compartment/sh.max", 1, 1, 1)->GetRangeFlag(), -1);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    wxWindow* depth = Field("Bed depth (resin as delivered)");
    ASSERT_NE(depth, nullptr);
    ASSERT_LT(Value("compcomp/sh.deliver", 1, 1, 1, 1), 3000.0);
    EXPECT_EQ(depth->GetBackgroundColour(), wxColour(128, 192, 255));
    EXPECT_EQ(Sd()->FindDetail("compcomp/sh.deliver", 1, 1, 1, 1)->GetRangeFlag(), -1);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A layered bed stored with one step only (a project of another version) is no layered bed: the
// page shows none, and the next change on the page stores none, so that a switch to both steps
// gives them the decarbonator after the softener as any two steps get it.
TEST_F(SdPages, LayeredBedOfOneStepIsClearedByTheNextChange)
{
    NewProject("SD", "Layered bed of one step");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // both steps
    pagetest::Idle();
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10317), false); // dealkalization only
    pagetest::Idle();
    ASSERT_EQ(Text("arrangement/ds.type"), "DG");
    Sd()->FindDetail("arrangement/ds.layered.bed")->SetValue(true);
    Sd()->FindDetail("arrangement/ds.use.decarbonator")->SetValue(false);
    page = CurrentPage();
    pagetest::SetChecked(pagetest::FindById(page, 10317), true); // both steps again
    pagetest::Idle();
    EXPECT_EQ(Text("arrangement/ds.type"), "DS");
    EXPECT_FALSE(Sd()->FindDetail("arrangement/ds.layered.bed")->GetBoolValue());
    EXPECT_TRUE(Sd()->FindDetail("arrangement/ds.use.decarbonator")->GetBoolValue());
    EXPECT_FALSE(dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10316))->GetValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The project window shows the bed-depth message with the catalogue's limit and its unit (as unit
// labels show it) in place of the limit's name: a line of two filters on a water of 6 meq/l hardness and 2.5 meq/l
// hydrogen carbonate, run for 120 h, needs a softener bed deeper than the 2500 mm allowed. A
// cycle of 10 h takes the message back.
TEST_F(SdPages, BedDepthMessageNamesTheLimitItExceeds)
{
    NewProject("SD", "Deep beds");
    EnterFeed({{"ca", "5"}, {"mg", "1"}, {"na", "1.5"}, {"cl", "4.5"}, {"so4", "0.5"}, {"hco3", "2.5"}});
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // dealkalization before the softening
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    ASSERT_TRUE(HasStep(2));
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "120");
    const wxString message = "Dimensioning: The maximum permitted bed depth of 2500 [mm] is exceeded in a filter.";
    EXPECT_TRUE(Listed(message));
    EXPECT_TRUE(Screenshot("plant-parameter-bed-too-deep"));
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
    {
        EXPECT_FALSE(line.Contains("$(")) << line;
        EXPECT_FALSE(line.Contains("?!?")) << line;
    }
    // The filter page lists it too, in German as well, filled in the same way.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_TRUE(Listed(message));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Listed(wxString::FromUTF8("Betthöhe von 2500 [mm]")));
    for (const wxString& line : Panel()->GetMessageList()->GetStrings())
        EXPECT_FALSE(line.Contains("$(")) << line;
    SwitchLanguage("en_GB");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Cycle time"), "10");
    EXPECT_FALSE(Listed("maximum permitted bed depth"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant page designs an entered filter diameter or gross flow under the busy cursor: the
// catalogue is read while the cursor shows it, and it is back once the Enter is done.
TEST_F(SdPages, PlantPageDesignsAnEntryUnderTheBusyCursor)
{
    NewProject("SD", "Plant busy");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::Idle();
    for (wxWindow* field : {pagetest::FindById(CurrentPage(), 10505), Field("Gross flow rate")})
    {
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->GetName().utf8_string());
        const double typed = std::round(Number(field)) + 50.0;
        EXPECT_TRUE(pagetest::ReadsTheCatalogueUnderTheBusyCursor("SD", [&] {
            pagetest::TypeAndEnter(field, wxString::FromCDouble(typed));
            pagetest::Idle();
        }));
    }
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 70.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// An Enter on the plant page sets back the messages of the later pages (groups 4 and 5, among
// them the filter page's 6 and 7) before it designs, not those only the plant page shows: a
// design that cannot be made (here the feed's flow is below zero, as a damaged file may hold it)
// keeps the previous one, and with it its low-velocity message and the notice on the
// construction parameters.
TEST_F(SdPages, PlantEnterKeepsTheDimensioningMessagesOfADesignItCannotReplace)
{
    NewProject("SD", "Kept dimensioning");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "120");
    pagetest::TypeAndEnter(Field("Filter diameter"), "3000");
    // The dimensioning messages (the project keeps one flag a message, by its number).
    auto flag = [](int id) { return 1L << id; };
    auto dimensioning = [&] {
        const long word = Sd()->GetMsgsFlags().at(0);
        long bits = 0;
        for (int id : {6, 7, 8, 9, 10, 11, 12, 13, 19})
            bits |= word & flag(id);
        return bits;
    };
    const long before = dimensioning();
    ASSERT_NE(before & flag(8), 0) << "velocity below the permitted level";
    ASSERT_NE(before & flag(19), 0) << "construction parameters";
    Sd()->FindLiquidDetail("liquid/flow.rate", 1)->SetValue(-1.0);
    pagetest::TypeAndEnter(Field("Cycle time"), "121");
    pagetest::Idle();
    EXPECT_FALSE(pagetest::Record().handlerErrors.empty()); // the failed design is reported
    EXPECT_EQ(dimensioning(), before & ~(flag(6) | flag(7)));
    EXPECT_TRUE(Listed("The velocity is below the permitted level"));
    EXPECT_TRUE(Listed("The OEM is responsible"));
}

// The catalogue's inert-layer classes with minima of their own (100, 150 and 200 mm), between
// class limits the test moves.
class InertLayerClasses : public moduletest::ForwardingAccess
{
public:
    explicit InertLayerClasses(DatabaseAccess& base) : ForwardingAccess(base) { DatabaseAccess::Install(this); }
    ~InertLayerClasses() override { DatabaseAccess::Install(nullptr); }
    void SetLimits(double first, double second)
    {
        m_first = first;
        m_second = second;
        DatabaseAccess::ForgetCatalogue();
    }
    Setting GetSetting(const std::string& module, const std::string& process, const std::string& resin,
                       const std::string& regenerant, const std::string& name) override
    {
        Setting row = ForwardingAccess::GetSetting(module, process, resin, regenerant, name);
        if (module != "SD" || !row.found)
            return row;
        if (name == "d.inert.limit.1")
            row.vdefault = std::to_string(m_first);
        else if (name == "d.inert.limit.2")
            row.vdefault = std::to_string(m_second);
        else if (name == "sh.inert.init.1")
            row.vminval = 100.0;
        else if (name == "sh.inert.init.2")
            row.vminval = 150.0;
        else if (name == "sh.inert.init.3")
            row.vminval = 200.0;
        return row;
    }

private:
    double m_first = 1000.0, m_second = 2000.0;
};

// The lowest inert layer of a compacted bed follows the class of its filter's diameter: below the
// first limit the first class, above the second the third, on either limit and between them the
// second. A thinner layer typed is taken as that lowest one. The freeboard of a compacted bed
// that is no layered bed is bounded by the setting of its resin kind.
TEST_F(SdPages, InertLayerMinimumFollowsTheDiameterClassOfItsFilter)
{
    NewProject("SD", "Inert layer classes");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10319), "Counter-current regeneration, compacted bed"));
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(Field("Gross flow rate"), "20");
    pagetest::TypeAndEnter(Field("Cycle time"), "8");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1200");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const double d = Value("filter/d", 1, 1);
    ASSERT_GT(d, 600.0);
    InertLayerClasses catalogue(DatabaseAccess::Get());
    struct Case
    {
        const char* what;
        double first, second; // the class limits
        double lowest;        // mm
    };
    const Case cases[] = {
        {"below the first limit", d + 100.0, d + 500.0, 100.0},
        {"on the first limit", d, d + 500.0, 150.0},
        {"between the limits", d - 100.0, d + 500.0, 150.0},
        {"on the second limit", d - 500.0, d, 150.0},
        {"above the second limit", d - 500.0, d - 100.0, 200.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        catalogue.SetLimits(c.first, c.second);
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_DOUBLE_EQ(Value("filter/d", 1, 1), d);
        wxWindow* inert = Field("Bed depth (inert)");
        ASSERT_NE(inert, nullptr);
        auto* limits = dynamic_cast<DoubleValidator*>(inert->GetValidator());
        ASSERT_NE(limits, nullptr);
        EXPECT_DOUBLE_EQ(limits->GetMinValue(), c.lowest);
        pagetest::TypeAndEnter(inert, "50");
        EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), c.lowest);
        pagetest::TypeAndEnter(inert, "250");
        EXPECT_DOUBLE_EQ(Value("compartment/sh.inert", 1, 1, 1), 250.0);
    }
    auto* freeboard = dynamic_cast<DoubleValidator*>(Field("Freeboard")->GetValidator());
    ASSERT_NE(freeboard, nullptr);
    const wxString kind = Text("arrangement/ds.config.s").Lower();
    ASSERT_FALSE(kind.empty());
    const DetailData setting = Settings::GetSetting("SD", ("h.fb.ratio.limit." + kind).ToStdString(), "-", "-", "-");
    ASSERT_NE(setting.GetName(), "?");
    EXPECT_DOUBLE_EQ(freeboard->GetMinValue(), setting.GetMinValue());
    EXPECT_DOUBLE_EQ(freeboard->GetMaxValue(), setting.GetMaxValue());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant page's figures stand in fields as wide as "0.12345678" in a text field's font, and
// at least 110 pixels, however far the step's names widen its text rows. After a change of
// language the plant page names its step and process in the new language, while the filter
// page keeps the names it was built with.
TEST_F(SdPages, PlantFiguresKeepTheirWidthAndStepNamesFollowTheLanguageOnThePlantPage)
{
    NewProject("SD", "Plant widths");
    EnterFeed();
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    wxWindow* page = CurrentPage();
    auto* probe = new wxTextCtrl(page, wxID_ANY, wxString());
    const int figure = std::max(page->FromDIP(110), probe->GetTextExtent("0.12345678").x);
    probe->Destroy();
    for (const char* label : {"Ionic load", "Operating capacity", "Filter diameter", "Gross flow rate", "Gross capacity"})
        EXPECT_EQ(Field(label)->GetMinSize().x, figure) << label;
    EXPECT_GE(Field("Resin type")->GetSize().x, figure);

    struct Names
    {
        const char* page;
        bool translated; // the step's title in the new language
    };
    for (const Names& c : {Names{"Plant parameter", true}, Names{"Filter dimensioning", false}})
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage(c.page), nullptr);
        wxWindow* step = Field("Step");
        wxWindow* process = Field("Process");
        ASSERT_NE(step, nullptr);
        ASSERT_NE(process, nullptr);
        const wxString englishProcess = pagetest::Shown(process);
        EXPECT_EQ(pagetest::Shown(step), "Softening");
        SwitchLanguage("de_DE");
        EXPECT_EQ(pagetest::Shown(step), c.translated ? wxString::FromUTF8("Enthärtung") : wxString("Softening"));
        EXPECT_EQ(pagetest::Shown(process), c.translated ? wxGetTranslation(englishProcess) : englishProcess);
        SwitchLanguage("en_GB");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant page's rows, with two steps in two filters: every text and figure of a row stands
// 3 pixels off the one before it and the row above; the resin volume's figures, the bed depths
// and the gross capacity keep 3 pixels below them as well. Labels and units stand in 3 pixels
// all round, and "Manual input" in 3 pixels left, right and above, centred in its cell.
TEST_F(SdPages, PlantRowsStandOnTheirBorders)
{
    NewProject("SD", "Plant borders");
    EnterFeed();
    VtPanel* page = WalkTo("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10311), true); // both steps, two filters
    ASSERT_EQ(Text("arrangement/ds.type"), "DS");
    ASSERT_NE(WalkTo("Plant parameter"), nullptr);
    pagetest::Idle();
    struct Row
    {
        const char* label;
        bool below;
    };
    const Row rows[] = {{"Step", false},
                        {"Resin type", false},
                        {"Active resin volume (as delivered)", true},
                        {"Operating capacity", false},
                        {"Filter diameter", false},
                        {"Resin volume (delivered)", false},
                        {"Max. bed depth", true},
                        {"Gross flow rate", false},
                        {"Cycle time", false},
                        {"Gross capacity", true}};
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.label);
        wxWindow* label = pagetest::FindByLabel(CurrentPage(), r.label);
        ASSERT_NE(label, nullptr);
        wxSizer* grid = label->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        const wxSizerItemList& items = grid->GetChildren();
        auto at = std::find(items.begin(), items.end(), grid->GetItem(label));
        ASSERT_NE(at, items.end());
        EXPECT_EQ((*at)->GetFlag() & wxALL, wxALL);
        EXPECT_EQ((*at)->GetBorder(), 3);
        wxSizerItem* unit = *std::next(at, 1);
        if (unit->GetWindow())
        {
            EXPECT_EQ(unit->GetFlag() & wxALL, wxALL);
            EXPECT_EQ(unit->GetBorder(), 3);
        }
        wxSizer* cells = (*std::next(at, 2))->GetSizer();
        ASSERT_NE(cells, nullptr);
        const int expected = wxLEFT | wxTOP | (r.below ? wxBOTTOM : 0);
        int fields = 0;
        for (wxSizerItem* cell : cells->GetChildren())
        {
            if (!cell->GetWindow())
                continue;
            ++fields;
            EXPECT_EQ(cell->GetFlag() & wxALL, expected);
            EXPECT_EQ(cell->GetBorder(), 3);
        }
        EXPECT_GE(fields, 1);
    }
    wxWindow* manual = pagetest::FindById(CurrentPage(), 10507);
    ASSERT_NE(manual, nullptr);
    wxSizerItem* check = manual->GetContainingSizer()->GetItem(manual);
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(check->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(check->GetFlag() & (wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL),
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL);
    EXPECT_EQ(check->GetBorder(), 3);
    EXPECT_TRUE(Screenshot("plant-parameter-borders"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

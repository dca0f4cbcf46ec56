// The chlor-alkali plant design and plant overview pages in a real project window, driven
// through their controls: what an Enter calculates, the design grid's rows, the overview's
// labels and the printed report's governing cycle.
#include "CaPageFixture.h"

#include <vnproject/UnitSystemManager.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace
{

// The plant design page: an Enter in a field as it shows stores nothing, marks nothing and
// calculates nothing; an Enter after a changed value does all three.
TEST_F(CaPages, PlantDesignCalculatesOnlyWhatAnEnterChanged)
{
    ASSERT_NE(OpenSample("CA"), 0);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    struct Case
    {
        const char* label;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"Flow rate:", 2.0}, Case{"Inner filter diameter:", 50.0}})
    {
        SCOPED_TRACE(c.label);
        wxWindow* field = Field(c.label);
        ASSERT_NE(field, nullptr);
        DetailData* result = Ca()->FindDetail("compcomp/vol", 1, 1, 1, 1);
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", Number(field) + c.added), *result);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// Under US units every row but the loads and the operating capacities shows its value and its
// unit in US units; those two stay in ISO units. The unit beside a value is the one it is shown
// in, whether the page is opened under US units or the units are switched while it is shown.
TEST_F(CaPages, PlantDesignUnitsAreTheUnitsOfTheValuesShown)
{
    ASSERT_NE(OpenSample("CA"), 0);
    struct Row
    {
        const char* label;
        const char* detail;
        int filter;
        const char* iso;
        const char* us;
    };
    const Row rows[] = {{"Flow rate:", "project/qbrutto", -1, "[m3/h]", "[gpm]"},
                        {"Throughput per cycle (Ca + Mg):", "project/wbrutto.ca.mg", -1, "[m3]", "[gal]"},
                        {"Inner filter diameter:", "filter/d", 1, "[mm]", "[in]"},
                        {"Filter area:", "filter/fa", 1, "[m2]", "[ft2]"},
                        {"Load per cycle (Ca + Mg):", nullptr, 0, "[g]", "[g]"},
                        {"Operating capacity (Ca + Mg) :", nullptr, 0, "[g/l]", "[g/l]"}};
    // The unit label stands in the cell after the value field.
    const auto unitOf = [&](const char* label) -> wxString {
        wxWindow* field = Field(label);
        if (!field || !field->GetContainingSizer())
            return "no field";
        const wxSizerItemList& cells = field->GetContainingSizer()->GetChildren();
        for (auto it = cells.begin(); it != cells.end(); ++it)
            if ((*it)->GetWindow() == field && std::next(it) != cells.end() && (*std::next(it))->GetWindow())
                return (*std::next(it))->GetWindow()->GetLabel();
        return "no unit";
    };
    const auto expectRows = [&](bool us) {
        for (const Row& r : rows)
        {
            SCOPED_TRACE(r.label);
            EXPECT_EQ(unitOf(r.label), us ? r.us : r.iso);
            if (!r.detail)
                continue;
            const double iso = Value(r.detail, r.filter < 0 ? -1 : 1, r.filter);
            const wxString key = wxString(r.iso).Mid(1, wxString(r.iso).length() - 2);
            const double shown = us ? UnitSystemManager::FromISO(key.utf8_string(), "us", iso) : iso;
            // Shown to three significant digits at the least.
            EXPECT_NEAR(Number(Field(r.label)), shown, 5e-3 * std::max(1.0, std::fabs(shown)));
        }
    };
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    expectRows(false);
    SwitchUnits("us");
    expectRows(true);
    // The throughput in gallons, seven digits before its decimals, stands whole in its field:
    // measured in a left-aligned twin (a right-aligned field counts the room its text leaves at
    // the left as needed).
    {
        auto* throughput = dynamic_cast<wxTextCtrl*>(Field("Throughput per cycle (Ca + Mg):"));
        ASSERT_NE(throughput, nullptr);
        ASSERT_GE(throughput->GetValue().length(), 10u) << throughput->GetValue();
        auto* twin = new wxTextCtrl(throughput->GetParent(), wxID_ANY, throughput->GetValue(), wxDefaultPosition,
                                    throughput->GetSize(), throughput->GetWindowStyleFlag() & ~wxTE_RIGHT);
        const int needed = twin->GetSizeFromTextSize(twin->GetTextExtent(twin->GetValue()).x).x;
        twin->Destroy();
        EXPECT_GE(throughput->GetSize().x, needed) << throughput->GetValue();
    }
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    expectRows(true);
    SwitchUnits("iso");
    expectRows(false);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The plant design page: one grid of five columns, the rows, labels and number formats in the
// page's order, an empty row above the capacities and above each heading; the rows of strontium
// and barium only where the brine holds them.
TEST_F(CaPages, PlantDesignShowsItsRowsInTheirFormatsAndOrder)
{
    DesignBrine("Plant rows");
    struct Row
    {
        const char* label;
        const char* key;
        int filter, compartment, component;
        bool fixedDecimals;
        int precision;
    };
    const Row kEmpty{"", nullptr, 0, 0, 0, false, 0};
    const std::vector<Row> expected = {
        kEmpty,
        {"Flow rate:", "project/qbrutto", -1, -1, -1, false, 6},
        {"Specific flow rate:", "project/qbrutto.bv", -1, -1, -1, false, 3},
        {"Cycle time (Ca + Mg):", "project/lz.ca.mg", -1, -1, -1, true, 2},
        {"Throughput per cycle (Ca + Mg):", "project/wbrutto.ca.mg", -1, -1, -1, true, 2},
        {"Throughput per cycle (Ca + Mg):", "project/wbrutto.bv.ca.mg", -1, -1, -1, true, 2},
        {"Load per cycle (Ca + Mg):", "compcomp/ilg.ca.mg", 1, 1, 1, false, 6},
        kEmpty,
        {"Operating capacity (Ca + Mg) :", "compcomp/nk.ca.mg", 1, 1, 1, false, 3},
        kEmpty,
        {"Filter", nullptr, 0, 0, 0, false, 0},
        {"Inner filter diameter:", "filter/d", 1, -1, -1, false, 6},
        {"Resin volume:", "compcomp/vol", 1, 1, 1, false, 6},
        {"Filter area:", "filter/fa", 1, -1, -1, false, 3},
        {"Minimum cylindrical filter height:", "filter/h.cyl", 1, -1, -1, false, 5},
        {"Pressure loss:", "filter/dp", 1, -1, -1, false, 3},
        {"Cross flow velocity:", "filter/v", 1, -1, -1, false, 3},
        kEmpty,
        {"Filter compartment", nullptr, 0, 0, 0, false, 0},
        {"Freeboard ratio:", "compartment/h.fb.ratio.in", 1, 1, -1, false, 6},
        {"Freeboard:", "compartment/h.fb", 1, 1, -1, false, 6},
        {"Bed depth (as delivered):", "compartment/sh.max.total", 1, 1, -1, false, 6}};
    wxFlexGridSizer* grid = FirstGridIn(CurrentPage());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetEffectiveColsCount(), 5);
    EXPECT_EQ(grid->GetItemCount() % 5, 0u);
    const auto shown = PlantRows();
    ASSERT_EQ(shown.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r)
    {
        SCOPED_TRACE(testing::Message() << r << " " << expected[r].label);
        EXPECT_EQ(shown[r].first, expected[r].label);
        if (!expected[r].key)
            continue;
        const DetailData* detail = Ca()->FindDetail(expected[r].key, expected[r].key[0] == 'p' ? -1 : 1,
                                                    expected[r].filter, expected[r].compartment, expected[r].component);
        ASSERT_NE(detail, nullptr);
        ASSERT_NE(shown[r].second, nullptr);
        EXPECT_NEAR(Number(shown[r].second), Rounded(detail->GetDoubleValue(), expected[r].fixedDecimals, expected[r].precision),
                    1e-9 * std::max(1.0, std::fabs(detail->GetDoubleValue())));
    }
    // The two headings are translatable texts of their own, in bold.
    for (const char* heading : {"Filter", "Filter compartment"})
    {
        auto* text = dynamic_cast<VtStaticText*>(pagetest::FindByLabel(CurrentPage(), heading));
        ASSERT_NE(text, nullptr) << heading;
        EXPECT_EQ(text->GetFont().GetWeight(), wxFONTWEIGHT_BOLD) << heading;
    }
    // The two throughput rows are told apart by their units.
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[m3]"));
    EXPECT_TRUE(ShowsLabel(CurrentPage(), "[BV]"));
    EXPECT_TRUE(Screenshot("plant-design-rows"));

    // "Calculate by cycle time" leaves the specific flow rate read-only: an Enter in it stores
    // nothing. The mode is read when the page is built and after each calculation.
    Ca()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_LZ"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant design"), nullptr);
    auto* specific = dynamic_cast<wxTextCtrl*>(Field("Specific flow rate:"));
    ASSERT_NE(specific, nullptr);
    EXPECT_FALSE(specific->IsEditable());
    pagetest::TypeAndEnter(specific, "25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto.bv"), 20.0);
    Ca()->FindDetail("project/plant.design.inputmode")->SetValue(wxString("CALC_BY_FLOWRATE_BV"));
    Enter("Flow rate:", "41");
    EXPECT_TRUE(dynamic_cast<wxTextCtrl*>(Field("Specific flow rate:"))->IsEditable());
    // The flow has no upper limit of its own.
    Enter("Flow rate:", "20000");
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 20000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The status bar names the limits of the plant's inputs while one has the focus: the flows and
// capacities their floor, the diameter and the freeboard ratio their detail's range. A result
// shows none there, also one coloured against its range (pressure loss, velocity, bed depth).
TEST_F(CaPages, PlantDesignNamesTheLimitsOfItsInputsOnlyInTheStatusBar)
{
    DesignBrine("Plant limits");
    auto* frame = dynamic_cast<wxFrame*>(wxGetTopLevelParent(CurrentPage()));
    ASSERT_NE(frame, nullptr);
    wxStatusBar* bar = frame->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    const DetailData* diameter = Ca()->FindDetail("filter/d", 1, 1);
    const DetailData* ratio = Ca()->FindDetail("compartment/h.fb.ratio.in", 1, 1, 1);
    ASSERT_TRUE(diameter && ratio);
    const auto limit = [](const char* name, double value) { return wxString(name) + ": " + wxString::FromCDouble(value); };
    const struct
    {
        const char* label;
        wxString min, max;
    } rows[] = {
        {"Flow rate:", "Min: 0", ""},
        {"Specific flow rate:", "Min: 0", ""},
        {"Operating capacity (Ca + Mg) :", "Min: 0", ""},
        {"Inner filter diameter:", limit("Min", diameter->GetMinValue()), limit("Max", diameter->GetMaxValue())},
        {"Freeboard ratio:", limit("Min", ratio->GetMinValue()), limit("Max", ratio->GetMaxValue())},
        {"Cycle time (Ca + Mg):", "", ""},
        {"Resin volume:", "", ""},
        {"Pressure loss:", "", ""},
        {"Cross flow velocity:", "", ""},
        {"Bed depth (as delivered):", "", ""},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.label);
        wxWindow* field = Field(row.label);
        ASSERT_NE(field, nullptr);
        bar->SetStatusText(wxString(), 0);
        bar->SetStatusText(wxString(), 1);
        wxFocusEvent got(wxEVT_SET_FOCUS, field->GetId());
        got.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(got);
        EXPECT_EQ(bar->GetStatusText(0), row.min);
        EXPECT_EQ(bar->GetStatusText(1), row.max);
    }
}

// A brine with strontium and no barium: the strontium rows of cycle, throughput, load and
// capacity, none of barium; the grid keeps its five columns.
TEST_F(CaPages, PlantDesignShowsStrontiumRowsOnlyForABrineWithStrontium)
{
    DesignBrine("Strontium rows", "2");
    const auto shown = PlantRows();
    const auto count = [&](const wxString& label) {
        return std::count_if(shown.begin(), shown.end(), [&](const auto& row) { return row.first == label; });
    };
    EXPECT_EQ(count("Cycle time (Sr):"), 1);
    EXPECT_EQ(count("Throughput per cycle (Sr):"), 2);
    EXPECT_EQ(count("Load per cycle (Sr):"), 1);
    EXPECT_EQ(count("Operating capacity (Sr) :"), 1);
    for (const char* barium : {"Cycle time (Ba):", "Throughput per cycle (Ba):", "Load per cycle (Ba):",
                               "Operating capacity (Ba) :"})
        EXPECT_EQ(count(barium), 0) << barium;
    ASSERT_NE(FirstGridIn(CurrentPage()), nullptr);
    EXPECT_EQ(FirstGridIn(CurrentPage())->GetItemCount() % 5, 0u);
    EXPECT_TRUE(Screenshot("plant-design-strontium"));
}

// The overview's labels stay within what they name, in English and in German: each filter's name
// within the filter's outline, each parameter's name left of the column its value stands in.
// Measured with the label's own font in the drawing's units.
// Where strontium ends the run before calcium and magnesium do, the overview drawing and the
// printed report lead with the governing cycle and name strontium as governing; the longer
// Ca+Mg cycle follows in the report only. The new project's sequence prints a flow on every step.
TEST_F(CaPages, OverviewAndReportLeadWithTheGoverningCycleAndPrintAFlowingSequence)
{
    DesignBrine("Strontium governs", "5");
    const double governing = Value("project/lz");
    ASSERT_GT(governing, 0.0);
    ASSERT_LT(governing, Value("project/lz.ca.mg"));
    EXPECT_DOUBLE_EQ(governing, Value("project/lz.sr"));
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    const auto panels = pagetest::FindAll<SvgPanel>(CurrentPage());
    ASSERT_EQ(panels.size(), 1u);
    const SvgRenderer<ArchiveLoadPolicy>* renderer = panels.front()->GetRenderer();
    ASSERT_NE(renderer, nullptr);
    ASSERT_NE(renderer->GetResult(), nullptr);
    const auto shown = [&](const char* id) {
        for (const auto& element : renderer->GetResult()->elements)
            if (element->id == id)
                if (const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(element.get()))
                    return renderer->DisplayText(*text);
        return wxString("<none>");
    };
    EXPECT_EQ(shown("T_L_LZ"), "Governing cycle time");
    EXPECT_EQ(shown("T_LZ_ION"), "Sr");
    double cycle = 0.0;
    ASSERT_TRUE(shown("T_LZ").BeforeFirst(' ').ToCDouble(&cycle)) << shown("T_LZ");
    EXPECT_NEAR(cycle, governing, 0.01 * governing);

    // The design report, printed from the window into a file.
    ASSERT_TRUE(Save());
    const fs::path target = PrintReport("report-governing");
    ASSERT_TRUE(fs::exists(target));
    const std::string text = pagetest::ReadPdfText(target);
    // The module's first page, after the report's "General specification" page.
    const std::size_t start = text.find("Chlor-alkali brine purification");
    ASSERT_NE(start, std::string::npos) << text;
    const std::string firstPage = text.substr(start, text.find('\f', start) - start);
    const std::size_t lead = firstPage.find("Governing cycle time");
    const std::size_t ion = firstPage.find("Governing ion group");
    const std::size_t caMg = firstPage.find("Cycle time Ca+Mg");
    ASSERT_NE(lead, std::string::npos) << firstPage;
    ASSERT_NE(ion, std::string::npos) << firstPage;
    ASSERT_NE(caMg, std::string::npos) << firstPage;
    EXPECT_LT(lead, caMg);
    EXPECT_LT(ion, caMg);
    const std::string ionLine = firstPage.substr(ion, firstPage.find('\n', ion) - ion);
    EXPECT_NE(ionLine.find("Sr"), std::string::npos) << ionLine;
    EXPECT_NE(firstPage.find("Cycle time Sr"), std::string::npos);
    // A new project's sequence is printed with a velocity, flow, time and volume on every step.
    const std::size_t sequence = text.find("Regeneration sequence");
    ASSERT_NE(sequence, std::string::npos);
    std::istringstream rows(text.substr(sequence));
    std::string row;
    std::getline(rows, row); // the title
    std::getline(rows, row); // the column heads
    std::getline(rows, row); // the units
    int steps = 0;
    while (std::getline(rows, row) && row.find_first_of("0123456789") != std::string::npos)
    {
        const std::size_t numbers = row.find_first_of("0123456789");
        std::istringstream values(row.substr(numbers));
        double value = 0.0;
        int count = 0;
        while (values >> value)
        {
            EXPECT_GT(value, 0.0) << row;
            ++count;
        }
        EXPECT_EQ(count, 4) << row;
        ++steps;
    }
    EXPECT_GE(steps, 5);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

TEST_F(CaPages, OverviewLabelsStayWithinTheirPlacesInBothLanguages)
{
    const int id = OpenSample("CA");
    ASSERT_NE(id, 0);
    ASSERT_NE(Open(id), nullptr);
    struct Place
    {
        const char* id;
        double right; // where the label must end, in the drawing's units
    };
    // The filters' outlines end at 155 and 295 (their border 2 wide); the values stand at 420.
    const Place places[] = {{"T_LEAD", 154}, {"T_LAG", 294},  {"T_L_D", 418},  {"T_L_HCYL", 418},
                            {"T_L_V", 418},  {"T_L_VOL", 418}, {"T_L_SH", 418}, {"T_L_DP", 418},
                            {"T_L_LZ", 418}, {"T_L_RB", 418},  {"T_L_COND", 418}};
    std::unique_ptr<wxGraphicsContext> measure(wxGraphicsRenderer::GetDefaultRenderer()->CreateMeasuringContext());
    ASSERT_NE(measure, nullptr);
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        ASSERT_NE(ChoosePage(language == std::string("de_DE") ? wxString::FromUTF8("Anlagenübersicht")
                                                                : wxString("Plant overview")), nullptr);
        const auto panels = pagetest::FindAll<SvgPanel>(CurrentPage());
        ASSERT_EQ(panels.size(), 1u);
        const SvgRenderer<ArchiveLoadPolicy>* renderer = panels.front()->GetRenderer();
        ASSERT_NE(renderer, nullptr);
        ASSERT_NE(renderer->GetResult(), nullptr);
        for (const Place& place : places)
        {
            SCOPED_TRACE(place.id);
            const SvgParserBase::TextElement* label = nullptr;
            for (const auto& element : renderer->GetResult()->elements)
                if (element->id == place.id)
                    label = dynamic_cast<const SvgParserBase::TextElement*>(element.get());
            ASSERT_NE(label, nullptr);
            const wxString text = renderer->DisplayText(*label);
            measure->SetFont(label->font, *wxBLACK);
            double width = 0, height = 0;
            measure->GetTextExtent(text, &width, &height);
            EXPECT_LE(label->x + width, place.right) << text.utf8_string() << " is " << width << " wide";
        }
    }
}

// A change of the unit system while the overview is shown reaches its drawing: the gross flow it
// shows follows into US units and back, in the figures and in the unit.
TEST_F(CaPages, OverviewDrawingFollowsTheUnitSystem)
{
    DesignBrine("Overview units");
    const double gross = Value("project/qbrutto");
    ASSERT_GT(gross, 0.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    const auto shownFlow = [&]() -> wxString {
        const auto panels = pagetest::FindAll<SvgPanel>(CurrentPage());
        if (panels.size() != 1u || !panels.front()->GetRenderer() || !panels.front()->GetRenderer()->GetResult())
            return "<no drawing>";
        const SvgRenderer<ArchiveLoadPolicy>* renderer = panels.front()->GetRenderer();
        for (const auto& element : renderer->GetResult()->elements)
            if (element->id == "T_FEED_FLOW")
                if (const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(element.get()))
                    return renderer->DisplayText(*text);
        return "<none>";
    };
    struct Case
    {
        const char* system;
        double factor; // shown value per m³/h
    };
    wxString previous;
    for (const Case& c : {Case{"iso", 1.0}, Case{"us", 4.402868}, Case{"iso", 1.0}})
    {
        SCOPED_TRACE(c.system);
        if (previous.empty())
        {
            ASSERT_EQ(Ca()->GetUnitSystem(), c.system);
        }
        else
        {
            SwitchUnits(c.system);
        }
        const wxString shown = shownFlow();
        double value = 0.0;
        ASSERT_TRUE(shown.BeforeFirst(' ').ToCDouble(&value)) << shown;
        EXPECT_NEAR(value, gross * c.factor, 0.01 * gross * c.factor) << shown;
        if (!previous.empty())
        {
            EXPECT_NE(shown.AfterFirst(' '), previous.AfterFirst(' ')) << shown;
        }
        previous = shown;
    }
}

} // namespace

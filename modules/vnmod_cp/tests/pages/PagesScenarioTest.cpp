// The condensate polisher's pages in a real project window, driven through their controls: warm
// ammonia-conditioned condensate, the plant flow, the primary cation filter switched off and on,
// wrong input, unit system and language switches, save and reopen, screenshots of every page.
#include <pagesupport/PageScenario.h>
#include <pagesupport/MixedBedResinsScenario.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>

#include <NetTestSupport.h>
#include <ModuleTestSupport.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/controls/Validator.h>
#include <vngui/iex/IRXChemicalCostsPanel.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vngui/iex/MBRegenerationType.h>
#include <vnnet/Network.h>
#include <vncore/NumberConverter.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/statline.h>
#include <wx/utils.h>

#include <mutex>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/feed/WaterClipboard.h>
#include <vngui/feed/WaterAnalysisPages.h>
#include <vnproject/ProjectData.h>
#include <vnproject/Project.h>
#include <vnproject/Settings.h>

#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/settings.h>
#include <wx/notebook.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

const std::vector<wxString> kPages = {"Water analysis",        "Resins and regenerants", "Filter dimensioning",
                                      "Regeneration sequence", "Cost calculations",      "Plant overview"};

class CpPages : public pagetest::MixedBedScenario
{
protected:
    CpPages() : MixedBedScenario("vnmod_cp") {}

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        const DetailData* d = ModuleProject()->FindDetail(key, step, filter, compartment, component);
        return d ? d->GetDoubleValue() : NAN;
    }
    // A detail of the primary filter: step 2 of the project data, with filter 1, compartment 1,
    // resin component 1 and step component 1.
    const DetailData* PrimaryDetail(const char* key) const
    {
        const wxString k(key);
        const bool resin = k.StartsWith("compcomp/"), compartment = resin || k.StartsWith("compartment/");
        const int filter = compartment || k.StartsWith("filter/") ? 1 : -1;
        const int component = resin || k.StartsWith("stepcomp/") ? 1 : -1;
        return ModuleProject()->FindDetail(key, 2, filter, compartment ? 1 : -1, component);
    }
    double Primary(const char* key) const
    {
        const DetailData* d = PrimaryDetail(key);
        return d ? d->GetDoubleValue() : NAN;
    }
    // The field after a label, which on the resins page is followed by a colon.
    wxWindow* Field(const wxString& label) const
    {
        wxWindow* field = pagetest::FieldAfterLabel(CurrentPage(), label);
        return field ? field : pagetest::FieldAfterLabel(CurrentPage(), label + ":");
    }
    // The sequence page, through the filter page that a change of the resins page sends back to
    // be calculated.
    VtPanel* WalkToSequence()
    {
        return ChoosePage("Filter dimensioning") ? ChoosePage("Regeneration sequence") : nullptr;
    }
    // The detail page a tab or the shown page holds.
    static DetailPage* Inner(wxWindow* tab)
    {
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(tab);
        return wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    }
    // The resins page's choices and switches are taken in with an Enter in the bed's cation
    // specific consumption, as it shows; the plant is designed as the next page designs it.
    void DesignWithEnter()
    {
        VtTextCtrl* field = Inner(CurrentPage()) ? Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1) : nullptr;
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, pagetest::Shown(field));
        Design();
    }
    // The plant designed with what the resins page took, as the page after it designs it when it
    // opens (the resins page itself designs nothing).
    void Design()
    {
        pagetest::Idle();
        ModuleProject()->CalculateDesign();
    }
    // The sample's pages chosen in their order, then the regeneration sequence with the primary
    // filter's tab shown; null where the page or its tabs are missing.
    wxNotebook* SamplesPrimarySequenceTab()
    {
        if (OpenSample("CP") == 0)
            return nullptr;
        for (const wxString& page : kPages)
            if (!ChoosePage(page))
                return nullptr;
        VtPanel* page = ChoosePage("Regeneration sequence");
        const auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>{};
        if (books.empty())
            return nullptr;
        books.front()->SetSelection(1);
        pagetest::Idle();
        return books.front();
    }
    // Scrolls the field's page so that the field stands in view, for a picture.
    static void ScrollTo(wxWindow* field)
    {
        if (auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(field->GetParent()))
        {
            int x = 0, y = 0, unitX = 0, unitY = 0;
            scrolled->CalcUnscrolledPosition(0, field->GetPosition().y, &x, &y);
            scrolled->GetScrollPixelsPerUnit(&unitX, &unitY);
            if (unitY > 0)
                scrolled->Scroll(0, std::max(0, y - 250) / unitY);
            pagetest::Idle();
        }
    }
    static double Number(wxWindow* field)
    {
        double v = NAN;
        wxString text = pagetest::Shown(field);
        text.Replace(",", ".");
        text.ToCDouble(&v);
        return v;
    }

    // The current page needs no sideways scrolling in the project window.
    ::testing::AssertionResult FitsTheWidth() const
    {
        auto pages = pagetest::FindAll<wxScrolled<wxPanel>>(CurrentPage());
        if (pages.empty())
            return ::testing::AssertionFailure() << "no scrolled page";
        for (wxScrolled<wxPanel>* w : pages)
            if (w->GetVirtualSize().x > w->GetClientSize().x)
                return ::testing::AssertionFailure()
                       << "needs " << w->GetVirtualSize().x << " of " << w->GetClientSize().x << " pixels";
        return ::testing::AssertionSuccess();
    }
    // Every resin choice of the shown page is wide enough for the longest name it offers.
    ::testing::AssertionResult ResinNamesShowWhole() const
    {
        int choices = 0;
        for (const char* name : {"primary.resin", "resin1", "resin2"})
        {
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
            if (!choice)
                return ::testing::AssertionFailure() << "no choice " << name;
            ++choices;
            for (unsigned i = 0; i < choice->GetCount(); ++i)
            {
                const int needed = choice->GetSizeFromTextSize(choice->GetTextExtent(choice->GetString(i)).x).x;
                if (choice->GetSize().x < needed)
                    return ::testing::AssertionFailure() << choice->GetString(i) << " needs " << needed << " of "
                                                         << choice->GetSize().x << " pixels";
            }
        }
        return ::testing::AssertionSuccess() << choices;
    }

    // The table cell (a box of its own) that holds a window, found from the page's sizers.
    static wxGridBagSizer* TableHolding(wxSizer* root, wxSizer* cell)
    {
        if (!root)
            return nullptr;
        if (auto* bag = dynamic_cast<wxGridBagSizer*>(root); bag && bag->FindItem(cell))
            return bag;
        for (wxSizerItem* item : root->GetChildren())
            if (wxGridBagSizer* found = TableHolding(item->GetSizer(), cell))
                return found;
        return nullptr;
    }
    // The resins' table of the shown resins page: the row labels, then one column per resin
    // (primary SAC, the bed's SAC and SBA), each value in a cell of its own. The resin choices have
    // their product information beside them; the primary filter's permitted leakage shares its row
    // with the bed's resin ratio, the two steps' cycle times share theirs (the bed's across both of
    // its resins' columns) and their unit stands in the row's label. A value typed into a cell
    // reaches that cell's detail and no other.
    void ResinTableHoldsEachValueInItsCell()
    {
        DetailPage* page = Inner(CurrentPage());
        ASSERT_NE(page, nullptr);
        auto at = [&](wxWindow* w) {
            wxGridBagSizer* bag = w ? TableHolding(page->GetSizer(), w->GetContainingSizer()) : nullptr;
            if (!bag)
                return std::make_tuple(-1, -1, 0);
            wxGBSizerItem* item = bag->FindItem(w->GetContainingSizer());
            return std::make_tuple(item->GetPos().GetRow(), item->GetPos().GetCol(), item->GetSpan().GetColspan());
        };
        const std::tuple<const char*, int, int, int> choices[] = {
            {"primary.resin", 1, 1, 0}, {"resin1", 1, 2, 1}, {"resin2", 1, 3, 2}};
        const char* infos[] = {"product.info.lead", "product.info.1", "product.info.2"};
        for (const auto& [name, row, column, i] : choices)
        {
            wxWindow* choice = pagetest::FindByName(CurrentPage(), name);
            wxWindow* info = pagetest::FindByName(CurrentPage(), infos[i]);
            ASSERT_TRUE(choice && info) << name;
            EXPECT_EQ(at(choice), std::make_tuple(row, column, 1)) << name;
            EXPECT_EQ(info->GetContainingSizer(), choice->GetContainingSizer()) << name;
            EXPECT_GT(info->GetScreenPosition().x, choice->GetScreenPosition().x) << name;
        }
        for (const auto& [text, row, column] :
             {std::tuple{"Resin:", 1, 0}, {"Safety factor:", 2, 0}, {"Max. leakage [%]:", 3, 0},
              {"Ratio SAC : SBA = 1 :", 3, 2}, {"Cycle time", 4, 0}, {"[h]:", 4, 0}})
            EXPECT_EQ(at(pagetest::FindByLabel(CurrentPage(), text)), std::make_tuple(row, column, 1)) << text;
        struct Cell
        {
            const char* key;
            int step, component, row, column, span;
            const char* typed;
        };
        const Cell cells[] = {{"compcomp/sf", 2, 1, 2, 1, 1, "1.3"},     {"compcomp/sf", 1, 1, 2, 2, 1, "1.3"},
                              {"compcomp/sf", 1, 2, 2, 3, 1, "1.3"},     {"step/leakage.max", 2, -1, 3, 1, 1, "3"},
                              {"step/ratio.sac.sba", 1, -1, 3, 3, 1, "2"}, {"step/lz", 2, -1, 4, 1, 1, nullptr},
                              {"step/lz", 1, -1, 4, 2, 2, nullptr}};
        auto detail = [&](const Cell& c) {
            const bool resin = wxString(c.key).StartsWith("compcomp/");
            return ModuleProject()->FindDetail(c.key, c.step, resin ? 1 : -1, resin ? 1 : -1, c.component);
        };
        for (const Cell& c : cells)
        {
            SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step) + " component " +
                         std::to_string(c.component));
            VtTextCtrl* field = Inner(CurrentPage())->FindField(c.key, c.step, c.component);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(at(field), std::make_tuple(c.row, c.column, c.span));
            EXPECT_TRUE(field->IsEnabled());
            if (!c.typed)
                continue;
            std::vector<double> before;
            for (const Cell& other : cells)
                before.push_back(detail(other)->GetDoubleValue());
            const wxString shown = pagetest::Shown(field);
            pagetest::TypeAndEnter(field, c.typed);
            pagetest::Idle();
            for (size_t i = 0; i < std::size(cells); ++i)
                if (cells[i].typed)
                    EXPECT_NEAR(detail(cells[i])->GetDoubleValue(), &cells[i] == &c ? wxAtof(c.typed) : before[i],
                                1e-9)
                        << i;
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField(c.key, c.step, c.component), shown);
            pagetest::Idle();
        }
    }

    // A new polisher for the condensate, 200 m3/h for 500 h, on its resins page.
    void StartPlant(const char* title)
    {
        NewProject("CP", title);
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    Design();
    }

    // The same, with the primary cation filter in use.
    void StartPlantWithPrimaryFilter(const char* title)
    {
        StartPlant(title);
        ASSERT_FALSE(HasFatalFailure());
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "use.lead"), true);
        pagetest::Idle();
    }

    // Stores `value` in the detail `key` of the step (and of the component, for a resin's or a
    // regenerant's detail); false when the project has no such detail.
    bool Store(const char* key, int step, int component, double value)
    {
        const wxString k(key);
        const bool resin = k.StartsWith("compcomp/"), perComponent = resin || k.StartsWith("stepcomp/");
        DetailData* d = ModuleProject()->FindDetail(k, step, resin ? 1 : -1, resin ? 1 : -1,
                                                    perComponent ? component : -1);
        if (d)
            d->SetValue(value);
        return d != nullptr;
    }

    // Condensate at 60 degC in meq/l: ammonium with its hydrogen carbonate, sodium and chloride slip.
    void EnterCondensate()
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
        const std::pair<const char*, const char*> ions[] = {
            {"nh4", "0.028"}, {"na", "0.0005"}, {"cl", "0.0005"}, {"hco3", "0.028"}, {"sio2", "0.0003"}};
        for (const auto& [ion, value] : ions)
        {
            wxWindow* input = nullptr;
            for (const auto* rows : {&feed->GetCationRows(), &feed->GetAnionRows()})
                for (const auto& row : *rows)
                    if (row.key == ion)
                        input = row.input;
            ASSERT_NE(input, nullptr) << ion;
            pagetest::TypeAndEnter(input, value);
        }
        wxWindow* ph = pagetest::FindById(page, 11222);
        ASSERT_NE(ph, nullptr);
        pagetest::TypeAndEnter(ph, "9.2");
        pagetest::Idle();
    }
};

using pagetest::MaximumOf;
using pagetest::MinimumOf;

TEST_F(CpPages, LimitsFollowTheCatalogueAndColourWhatLiesOutside)
{
    StartPlant("Polisher changed limits");
    ASSERT_FALSE(HasFatalFailure());
    // The resins' inputs within the catalogue's ranges: permitted leakage 0 to 50 %, the
    // bed's resin ratio 1 to 2.5, safety factors from 0.5, the requested conductivity 0.055 to 10.
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/leakage.max")), 0.0);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/leakage.max")), 50.0);
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/ratio.sac.sba", 1)), 1.0);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/ratio.sac.sba", 1)), 2.5);
    for (int step : {1, 2})
        EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("compcomp/sf", step, 1)), 0.5) << step;
    EXPECT_DOUBLE_EQ(MinimumOf(resins->FindField("step/wqlf", 1)), 0.055);
    EXPECT_DOUBLE_EQ(MaximumOf(resins->FindField("step/wqlf", 1)), 10.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    // The vessels from the catalogue's least diameter up (a larger one is only warned about).
    EXPECT_DOUBLE_EQ(MinimumOf(filter->FindField("filter/d", 1)), 400.0);
    EXPECT_GE(MaximumOf(filter->FindField("filter/d", 1)), 1e9);
    // The primary filter's pressure loss by its resin's limit, the bed's by theirs; nothing missing.
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 2, 1)), 200.0);
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, 1)), 250.0);
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, 2)), 250.0);
    EXPECT_EQ(filter->GetMessageText().Find("The catalogue has no setting"), wxNOT_FOUND) << filter->GetMessageText();
    {
        // The primary filter's cells show their numbers as the bed's row they stand on: the
        // ionic load in three significant digits (the bed's anion resin's without decimals), the
        // installed capacities and the vessel's diameter without decimals, the specific flow with
        // two decimals; the bed's silica load in six significant digits.
        struct Format
        {
            const char* key;
            int step, component;
            VtTextCtrlFormat format;
            int precision;
        };
        const Format formats[] = {
            {"compcomp/ia", 2, 1, Significant, 3},   {"compcomp/ia", 1, 1, Significant, 3},
            {"compcomp/ia", 1, 2, Fixed, 0},
            {"compcomp/ik", 2, 1, Fixed, 0},         {"compcomp/ik", 1, 2, Fixed, 0},
            {"compartment/svb", 2, -1, Fixed, 2},    {"filter/d", 2, -1, Fixed, 0},
            {"compcomp/sio2spec", 1, 2, Significant, 6},
        };
        const NumberConverter& numbers =
            NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
        for (const Format& f : formats)
        {
            SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
            VtTextCtrl* field = filter->FindField(f.key, f.step, f.component);
            ASSERT_NE(field, nullptr);
            const bool compartment = f.component < 0;
            const double value = f.step == 2 ? Primary(f.key) : Value(f.key, 1, 1, 1, compartment ? -1 : f.component);
            EXPECT_EQ(pagetest::Shown(field),
                      wxString::FromUTF8(f.format == Fixed ? numbers.FormatFixed(value, f.precision, false)
                                                           : numbers.FormatSignificantDigits(value, f.precision)));
        }
    }
    {
        // A freeboard ratio cleared is the catalogue's largest (50 to 120 %), in either column.
        for (int step : {1, 2})
        {
            SCOPED_TRACE(step);
            VtTextCtrl* ratio = filter->FindField("compartment/h.fb.ratio.in", step);
            ASSERT_NE(ratio, nullptr);
            pagetest::TypeAndEnter(ratio, "");
            pagetest::Idle();
            filter = Inner(CurrentPage());
            ASSERT_NE(filter, nullptr);
            const double stored = step == 2 ? Primary("compartment/h.fb.ratio.in")
                                            : Value("compartment/h.fb.ratio.in", 1, 1, 1);
            EXPECT_DOUBLE_EQ(stored, 120.0);
        }
        // A vessel too short for its bed: the primary filter shows no freeboard rather than a
        // negative one; the bed's is shown as it is, below its range.
        for (int step : {1, 2})
            const_cast<DetailData*>(step == 2 ? PrimaryDetail("compartment/h.fb")
                                              : ModuleProject()->FindDetail("compartment/h.fb", 1, 1, 1, -1))
                ->SetValue(-50.0);
        CurrentPage()->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(filter->FindField("compartment/h.fb", 2)), "0");
        EXPECT_EQ(pagetest::Shown(filter->FindField("compartment/h.fb", 1)), "-50");
        EXPECT_EQ(filter->FindField("compartment/h.fb", 1)->GetBackgroundColour(), wxColour(128, 192, 255));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
    }
    const double velocity = Primary("filter/v");
    ASSERT_GT(velocity, 40.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // A cation process limited to 20 to 40 m/h, a primary resin built for 1 kPa, and leakage
    // of at most 1 %.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "CP",
                                          [](const std::string& name, const std::string& process,
                                             const std::string& resin, const std::string&, Setting& row) {
                                              if (name == "v.max.init" && process == "GS")
                                              {
                                                  row.found = true;
                                                  row.vtype = "double";
                                                  row.vunit = "m/h";
                                                  row.vdefault = "30";
                                                  row.vminval = 20.0;
                                                  row.vmaxval = 40.0;
                                              }
                                              else if (name == "dp.max" && resin.rfind("Polycat", 0) == 0)
                                                  row.vdefault = "1";
                                              else if (name == "cation.leakage")
                                                  row.vmaxval = 1.0;
                                          });
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    VtTextCtrl* primaryVelocity = filter->FindField("filter/v", 2);
    ASSERT_NE(primaryVelocity, nullptr);
    EXPECT_DOUBLE_EQ(MinimumOf(primaryVelocity), 20.0);
    EXPECT_DOUBLE_EQ(MaximumOf(primaryVelocity), 40.0);
    EXPECT_EQ(primaryVelocity->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(PrimaryDetail("filter/v")->GetRangeFlag(), 1);
    // The bed keeps the limits of every process.
    EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("filter/v", 1)), 120.0);
    VtTextCtrl* primaryLoss = filter->FindField("compcomp/dp", 2, 1);
    ASSERT_NE(primaryLoss, nullptr);
    EXPECT_EQ(primaryLoss->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(PrimaryDetail("compcomp/dp")->GetRangeFlag(), 1);
    ScrollTo(primaryVelocity);
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
    // In US units the velocity limits in ft/h... as the unit system gives them.
    SwitchUnits("us");
    filter = Inner(CurrentPage());
    EXPECT_NEAR(MaximumOf(filter->FindField("filter/v", 2)), UnitSystemManager::FromISO(std::string("m/h"), "us", 40.0),
                1e-9);
    SwitchUnits("iso");

    // The stored 2 % leakage now lies above the range: shown as stored, coloured, and refused
    // when typed again.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    VtTextCtrl* leakage = resins->FindField("step/leakage.max");
    ASSERT_NE(leakage, nullptr);
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 2.0);
    EXPECT_EQ(pagetest::Shown(leakage), "2.00");
    EXPECT_EQ(leakage->GetBackgroundColour(), wxColour(255, 160, 144));
    pagetest::TypeAndEnter(leakage, "3");
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 2.0);
    pagetest::TypeAndEnter(resins->FindField("step/leakage.max"), "0.5");
    EXPECT_DOUBLE_EQ(Primary("step/leakage.max"), 0.5);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each step's fields take their limits from the catalogue row the page names for them, in the
// shown unit system: the vessel, lining, velocity, specific flow, bed depths and freeboard ratio
// of both steps (the primary filter's velocity by the cation process), each resin's pressure loss
// by its own resin, the bed's anion loads by their settings. Without the filter ahead its hidden
// column keeps the limits every step starts with; both columns follow a change of units.
TEST_F(CpPages, FilterPageLimitsEachStepByItsCatalogueRows)
{
    StartPlant("Polisher limits per step");
    ASSERT_FALSE(HasFatalFailure());
    enum Take
    {
        Range,     // the setting's minimum and maximum
        FromValue, // the minimum's setting value and the maximum's setting value
        Lowest     // the setting's minimum alone (the maximum stays open)
    };
    struct Row
    {
        const char* key;
        int component; // -1: the step's filter or compartment
        Take take;
        const char* lowest;  // setting of the minimum ("" none: 0)
        const char* highest; // setting of the maximum ("" none: open)
        const char* quantity; // "" taken as it stands
        bool resinSetting;    // read for the field's resin
    };
    const Row vessel[] = {
        {"filter/d", -1, Lowest, "d.limit", "", "mm", false},
        {"filter/ds", -1, Range, "ds.limit", "ds.limit", "mm", false},
        {"filter/ds.gum", -1, Range, "ds.gum.init", "ds.gum.init", "mm", false},
        {"filter/v", -1, Range, "v.max.init", "v.max.init", "m/h", false},
        {"compartment/svb", -1, FromValue, "", "svb.max", "BV/h", false},
        {"compartment/sh.min.total", -1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compartment/sh.max.total", -1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compartment/h.fb.ratio.in", -1, Range, "h.fb.ratio.limit", "h.fb.ratio.limit", "", false},
    };
    const Row bed[] = {
        {"compcomp/sh.min", 1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.min", 2, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.max", 1, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/sh.max", 2, FromValue, "sh.min.limit", "sh.max.limit", "mm", false},
        {"compcomp/dp", 1, FromValue, "", "dp.max", "kPa", true},
        {"compcomp/dp", 2, FromValue, "", "dp.max", "kPa", true},
        {"compcomp/sio2spec", 2, FromValue, "", "sio2spec.limit2", "g/l", false},
        {"compcomp/tocspec", 2, FromValue, "", "toc.limit", "g/l", true},
    };
    const Row cationResin = {"compcomp/dp", 1, FromValue, "", "dp.max", "kPa", true};

    auto expectLimits = [&](DetailPage* filter, const Row& r, int step, const char* process,
                            const std::string& system) {
        SCOPED_TRACE(::testing::Message() << r.key << " step " << step << " resin " << r.component << " in "
                                          << system);
        VtTextCtrl* field = filter->FindField(r.key, step, r.component);
        ASSERT_NE(field, nullptr);
        const std::string resin =
            r.resinSetting ? ModuleProject()->FindDetail("compcomp/resin.name", step, 1, 1, r.component)
                                 ->GetStringValue()
                                 .utf8_string()
                           : "-";
        auto setting = [&](const char* name) {
            DetailData d = Settings::GetSetting("CP", name, "-", resin, process);
            if (!d.IsOk())
                d = Settings::GetSetting("CP", name, "-", resin, "-");
            EXPECT_TRUE(d.IsOk()) << name;
            return d;
        };
        auto shown = [&](double iso) {
            return *r.quantity ? UnitSystemManager::FromISO(std::string(r.quantity), system, iso) : iso;
        };
        double lowest = 0.0, highest = NAN;
        if (r.take == Range || r.take == Lowest)
        {
            DetailData d = setting(r.lowest);
            lowest = d.GetMinValue();
            if (r.take == Range)
                highest = d.GetMaxValue();
        }
        else
        {
            if (*r.lowest)
                lowest = setting(r.lowest).GetDoubleValue();
            highest = setting(r.highest).GetDoubleValue();
        }
        EXPECT_NEAR(MinimumOf(field), shown(lowest), 1e-9 * std::max(1.0, std::abs(shown(lowest))));
        if (std::isnan(highest))
            EXPECT_GE(MaximumOf(field), shown(1e8));
        else
            EXPECT_NEAR(MaximumOf(field), shown(highest), 1e-9 * std::max(1.0, std::abs(shown(highest))));
    };
    auto expectAll = [&](bool primary, const std::string& system) {
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        for (const Row& r : vessel)
        {
            expectLimits(filter, r, 1, "-", system);
            // The cation process's velocity for a filter that runs; the hidden column keeps the
            // limits of every process.
            expectLimits(filter, r, 2, primary ? "GS" : "-", system);
        }
        for (const Row& r : bed)
            expectLimits(filter, r, 1, "-", system);
        expectLimits(filter, cationResin, 2, "-", system);
    };
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        if (!primary)
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
            ASSERT_NE(use, nullptr);
            pagetest::SetChecked(use, false);
            pagetest::Idle();
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        expectAll(primary, "iso");
        SwitchUnits("us");
        expectAll(primary, "us");
        SwitchUnits("iso");
        expectAll(primary, "iso");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Opening the filter page marks the polisher's filters as dimensioned ("project/ds.check"),
// with and without the primary cation filter ahead of the bed; the mark is no change the window
// would ask to save.
TEST_F(CpPages, OpeningTheFilterPageMarksTheFiltersDimensioned)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "the mixed bed alone");
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ExpectChoosingMarks("Filter dimensioning", "project/ds.check", true);
    }
}

// The polisher's costs hold its resins, not an inert layer: the cost page has no inert-resin
// rows, also for a bed that holds one.
// The cost and regeneration-sequence pages are known to the toolkit by their class names; the
// sequence page's tabs carry their window numbers, the two waste-water tabs one number.
TEST_F(CpPages, CostAndSequencePagesByClassNameAndTheTabsNumbers)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* name : {"CPCostPanelBase", "CPRegSeqPanel"})
    {
        SCOPED_TRACE(name);
        const wxClassInfo* info = wxClassInfo::FindClass(name);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), info);
    }
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    bool costBase = false;
    const wxClassInfo* costInfo = wxClassInfo::FindClass("CPCostPanelBase");
    pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) { costBase = costBase || w->IsKindOf(costInfo); });
    EXPECT_TRUE(costBase);
    // The controls by the numbers of the page's table; the buttons 6108, 6110 and 6112 are
    // answered and change nothing.
    EXPECT_NE(dynamic_cast<wxChoice*>(pagetest::FindById(CurrentPage(), 6102)), nullptr);
    EXPECT_NE(dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 6113)), nullptr);
    for (const wxWindowID id : {6104, 6105, 6106})
        EXPECT_NE(dynamic_cast<wxButton*>(pagetest::FindById(CurrentPage(), id)), nullptr) << id;
    EXPECT_NE(pagetest::FindById(CurrentPage(), 6100), nullptr);
    {
        wxWindow* base = nullptr;
        pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) {
            if (!base && w->IsKindOf(costInfo))
                base = w;
        });
        ASSERT_NE(base, nullptr);
        ModuleProject()->SetChanged(false);
        for (const wxWindowID id : {6108, 6110, 6112})
        {
            wxCommandEvent click(wxEVT_BUTTON, id);
            EXPECT_TRUE(base->GetEventHandler()->ProcessEvent(click)) << id;
        }
        EXPECT_FALSE(ModuleProject()->GetChanged());
    }

    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    wxNotebook* tabs = nullptr;
    pagetest::detail::Walk(CurrentPage(), [&](wxWindow* w) {
        if (!tabs)
            tabs = dynamic_cast<wxNotebook*>(w);
    });
    ASSERT_NE(tabs, nullptr);
    ASSERT_TRUE(tabs->GetParent()->IsKindOf(wxClassInfo::FindClass("CPRegSeqPanel")));
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    const wxWindowID ids[] = {10101, 10102, 10103, 10104, 10104};
    ASSERT_EQ(tabs->GetPageCount(), std::size(ids));
    for (std::size_t i = 0; i < std::size(ids); ++i)
        EXPECT_EQ(tabs->GetPage(i)->GetId(), ids[i]) << tabs->GetPageText(i).utf8_string();
    // The bed's sequence tab holds the window that scrolls, and that the panel the table stands on.
    wxWindow* bedTab = tabs->GetPage(2);
    wxWindow* inner = pagetest::FindByName(bedTab, "regseq.inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_TRUE(inner->IsKindOf(wxCLASSINFO(wxPanel)));
    wxWindow* scrolled = inner->GetParent();
    ASSERT_NE(dynamic_cast<wxScrolled<wxPanel>*>(scrolled), nullptr);
    EXPECT_EQ(scrolled->GetParent(), bedTab);
    const auto velocity = pagetest::FindAllNamed<VtTextCtrl>(bedTab, "step/v.bw");
    ASSERT_FALSE(velocity.empty());
    EXPECT_EQ(velocity[0]->GetParent(), inner);
    tabs->SetSelection(2);
    pagetest::Idle();
    Screenshot("regeneration-sequence-bed-tab");
}

TEST_F(CpPages, CostPageHasNoInertResinRows)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ModuleProject()->FindDetail("compartment/vol.inert", 1, 1, 1)->SetValue(50.0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT61"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "QT69"), nullptr);
}

// The capital-cost tab lists the plant's resins by name; the price typed beside a resin is that
// resin's, and the plant's capital follows it.
TEST_F(CpPages, CostPageListsTheResinsByNameEachWithItsPrice)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    wxWindow* capital = pagetest::FindById(costs, IRXCostsPanel::ID_CAPITAL_PAGE);
    ASSERT_NE(capital, nullptr);
    const wxString primary = PrimaryDetail("compcomp/resin.name")->GetStringValue();
    std::vector<wxString> names = {ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(),
                                   ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, 2)->GetStringValue(),
                                   primary};
    std::vector<std::pair<int, wxString>> shown;
    for (const wxString& name : names)
        if (wxWindow* label = pagetest::FindByLabel(capital, name))
            shown.emplace_back(label->GetPosition().y, name);
    ASSERT_EQ(shown.size(), 3u);
    std::sort(shown.begin(), shown.end());
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.compare(b) < 0; });
    for (std::size_t k = 0; k < names.size(); ++k)
        EXPECT_EQ(shown[k].second, names[k]) << k;
    // The price field of the primary resin's row: the first editable field below its name.
    const int y = pagetest::FindByLabel(capital, primary)->GetPosition().y;
    VtTextCtrl* price = nullptr;
    for (VtTextCtrl* f : pagetest::FindAll<VtTextCtrl>(capital))
        if (f->IsEditable() && f->GetPosition().y > y && (!price || f->GetPosition().y < price->GetPosition().y))
            price = f;
    ASSERT_NE(price, nullptr);
    // The primary resin is priced on the line after the bed's two.
    const double before = Value("cost/cc.cost.resin3"), total = Value("cost/cost.system.total");
    pagetest::TypeAndEnter(price, wxString::Format("%g", before + 1.5));
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/cc.cost.resin3"), before + 1.5, 1e-9);
    EXPECT_NEAR(Value("cost/cost.system.total"), total + 1.5 * Primary("compcomp/vol"), 1e-6 * total);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's costs give the water and regenerant amounts of a year: the operating-cost tab
// labels them per year, in the unit system shown, also after a switch with the page open.
TEST_F(CpPages, CostPageLabelsTheAmountsOfAYear)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    struct Case
    {
        const char* system;
        const char* water;
        const char* regenerant;
        std::vector<const char*> notShown; // the amounts of a cycle, and the other system's
    };
    const Case cases[] = {
        {"iso", "[m3/a]", "[t/a]", {"[m3]", "[t]", "[gal/a]", "[ton/a]"}},
        {"us", "[gal/a]", "[ton/a]", {"[gal]", "[ton]", "[m3/a]", "[t/a]"}},
        {"iso", "[m3/a]", "[t/a]", {"[m3]", "[t]", "[gal/a]", "[ton/a]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.system);
        SwitchUnits(c.system);
        pagetest::Idle();
        wxWindow* operating = pagetest::FindById(CurrentPage(), IRXCostsPanel::ID_OPERATING_PAGE);
        ASSERT_NE(operating, nullptr);
        int water = 0, regenerant = 0;
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            if (auto* t = dynamic_cast<wxStaticText*>(w))
            {
                water += t->GetLabel() == c.water ? 1 : 0;
                regenerant += t->GetLabel() == c.regenerant ? 1 : 0;
                for (const char* other : c.notShown)
                    EXPECT_NE(t->GetLabel(), other);
            }
        });
        EXPECT_EQ(water, 2); // supply and service water, waste water
        EXPECT_GE(regenerant, 1);
        if (auto* book = dynamic_cast<wxNotebook*>(operating->GetParent()))
        {
            book->SetSelection(1);
            pagetest::Idle();
            Screenshot(std::string("cost-calculations-operating-cost-") + c.system);
        }
        // The regenerants' box is as wide as its longest unit: no label is cut at its edge.
        pagetest::detail::Walk(operating, [&](wxWindow* w) {
            auto* t = dynamic_cast<wxStaticText*>(w);
            if (!t || !t->IsShownOnScreen() || t->GetLabel().empty())
                return;
            const wxSize area = t->GetParent()->GetClientSize();
            EXPECT_LE(t->GetPosition().x + t->GetBestSize().x, area.x) << t->GetLabel();
        });
    }
    // The polisher's regenerants stand in the box of its regeneration. Switched to German with
    // the page open, every box and row of the amounts reads in German, the regeneration's box and
    // its rows as well as the water's.
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Regeneration"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerants"), nullptr);
    SwitchLanguage("de");
    pagetest::Idle();
    wxWindow* operating = pagetest::FindById(CurrentPage(), IRXCostsPanel::ID_OPERATING_PAGE);
    ASSERT_NE(operating, nullptr);
    const std::pair<const char*, const char*> german[] = {{"Supply and service water", "Versorgungs- und Betriebswasser"},
                                                          {"Waste water", "Abwasser"},
                                                          {"Cost", "Kosten"},
                                                          {"Water", "Wasser"},
                                                          {"Regeneration", "Regeneration"}};
    for (const auto& [english, translated] : german)
    {
        EXPECT_EQ(wxGetTranslation(english), wxString::FromUTF8(translated)) << english;
        EXPECT_NE(pagetest::FindByLabel(operating, wxString::FromUTF8(translated)), nullptr) << english;
        if (std::string(english) != translated)
            EXPECT_EQ(pagetest::FindByLabel(operating, english), nullptr) << english;
    }
    EXPECT_EQ(pagetest::FindByLabel(operating, wxGetTranslation("Regenerants")), nullptr);
    SwitchLanguage("en");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's amounts of a year stand as they are: a regenerant's tonnes to three decimals
// (its last zeros dropped), and no year's water or regenerant cut at a fixed upper limit.
TEST_F(CpPages, CostPageShowsTheAmountsOfAYearUnbounded)
{
    ASSERT_NE(OpenSample("CP"), 0);
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    auto* costs = dynamic_cast<IRXCostsPanel*>(ChoosePage("Cost calculations"));
    ASSERT_NE(costs, nullptr);
    wxWindow* operating = pagetest::FindById(costs, IRXCostsPanel::ID_OPERATING_PAGE);
    ASSERT_NE(operating, nullptr);
    std::vector<VtTextCtrl*> regenerants, waters;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(operating))
        if (!field->IsEditable())
            (field->GetParent() == operating ? waters : regenerants).push_back(field);
    ASSERT_FALSE(regenerants.empty());
    ASSERT_EQ(waters.size(), 2u);
    const auto trimmed = [](double value) {
        wxString text = wxString::Format("%.3f", value);
        while (text.EndsWith("0"))
            text.RemoveLast();
        if (text.EndsWith("."))
            text.RemoveLast();
        return text;
    };
    const double amount = Value("cost/op.amount.regen1");
    ASSERT_GT(amount, 0.0);
    EXPECT_EQ(regenerants[0]->GetValue(), trimmed(amount));
    for (VtTextCtrl* field : regenerants)
    {
        auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_FALSE(validator->HasFlag(Validator::MaxCheck));
    }
    // A plant whose year takes more than a million m3 of each water.
    ModuleProject()->FindDetail("cost/op.amount.servwater")->SetValue(2500000.0);
    ModuleProject()->FindDetail("cost/op.amount.wastewater")->SetValue(3100000.5);
    costs->TransferDetailsToWindow();
    EXPECT_NEAR(Number(waters[0]), 2500000.0, 0.051);
    EXPECT_NEAR(Number(waters[1]), 3100000.5, 0.051);
    EXPECT_NEAR(Value("cost/op.amount.servwater"), 2500000.0, 1e-6);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The backwash velocities the design derives follow the resins: after another bed resin, or
// another primary filter's resin, is chosen and the resins page is left, that step's backwash
// velocity is the new resin's, not the one the first resin gave.
TEST_F(CpPages, DerivedBackwashVelocityFollowsANewResin)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    pagetest::Record().answer = wxNO;
    for (const char* page : {"Water analysis", "Resins and regenerants", "Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    Project* project = ModuleProject();
    ASSERT_NE(project, nullptr);
    struct Case
    {
        const char* choice;
        int step; // whose backwash the resin sets: the bed (1) or the primary filter (2)
    };
    for (const Case& c : {Case{"resin2", 1}, Case{"primary.resin", 2}})
    {
        SCOPED_TRACE(c.choice);
        const double first = Value("step/v.bw", c.step);
        ASSERT_GT(first, 0.0);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* resin = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), c.choice));
        ASSERT_NE(resin, nullptr);
        ASSERT_GT(resin->GetCount(), 1u);
        const wxString before = resin->GetStringSelection();
        int other = -1;
        for (unsigned i = 0; i < resin->GetCount() && other < 0; ++i)
            if (resin->GetString(i) != before)
                other = static_cast<int>(i);
        ASSERT_TRUE(pagetest::Choose(resin, other));
        pagetest::Idle();
        for (const char* page : {"Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page;
        ASSERT_EQ(CurrentLabel(), "Regeneration sequence");
        const double followed = Value("step/v.bw", c.step);
        // What the design derives for the new resin from scratch.
        project->FindDetail("step/v.bw", c.step)->SetValue(0.0);
        project->CalculateDesign();
        const double derived = Value("step/v.bw", c.step);
        ASSERT_GT(derived, 0.0);
        EXPECT_NE(derived, first); // the two resins expand differently
        EXPECT_NEAR(followed, derived, 1e-9 * derived);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's filter page keeps its rules whether or not the primary filter is in use: each bed
// resin's pressure loss by its own resin's limit, a cleared freeboard ratio taken as the largest
// allowed, the dimensioning messages with the reminder of the OEM's part, the rows named as the
// polisher's table names them. With the primary filter its column shows every result the filter
// has on the bed's rows.
TEST_F(CpPages, FilterPageRulesHoldWithAndWithoutThePrimaryFilter)
{
    StartPlant("Polisher filter rules");
    ASSERT_FALSE(HasFatalFailure());
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        if (!primary)
        {
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
            wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
            ASSERT_NE(use, nullptr);
            pagetest::SetChecked(use, false);
            pagetest::Idle();
        }
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        // The cation column stands while the plant has its filter: its heading and its fields.
        wxWindow* cationHead = pagetest::FindByLabel(CurrentPage(), "Cation step");
        ASSERT_NE(cationHead, nullptr);
        EXPECT_EQ(cationHead->IsShown(), primary);
        ASSERT_NE(filter->FindField("compcomp/vol", 2, 1), nullptr);
        EXPECT_EQ(filter->FindField("compcomp/vol", 2, 1)->IsShown(), primary);
        EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Resin volume (as supplied)")->IsShown());
        for (int k : {1, 2})
            EXPECT_DOUBLE_EQ(MaximumOf(filter->FindField("compcomp/dp", 1, k)), 250.0) << k;
        pagetest::Idle();
        bool reminded = false;
        for (const wxString& line : Panel()->GetMessageList()->GetStrings())
            reminded = reminded || line.Contains("The OEM is responsible for the construction parameters");
        EXPECT_TRUE(reminded);
        for (const char* label : {"Freeboard ratio (after rounding)", "Freeboard (after rounding)", "[BV/h]",
                                  "[g/l SBA]"})
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        for (const char* label : {"(after rounding)", "[1/h]"})
            EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        // Results below 0 are coloured; a polisher's swelling is not judged.
        EXPECT_DOUBLE_EQ(MinimumOf(filter->FindField("compcomp/ia", 1, 2)), 0.0);
        ASSERT_LT(Value("compcomp/sr", 1, 1, 1, 2), 0.0);
        EXPECT_NE(filter->FindField("compcomp/sr", 1, 2)->GetBackgroundColour(), wxColour(128, 192, 255));
        if (primary)
            for (const char* key : {"compcomp/nk.theoretical", "compcomp/sr", "compcomp/vol.min", "compcomp/vol.max",
                                    "compartment/h.fb.ratio"})
            {
                VtTextCtrl* cell = filter->FindField(key, 2);
                ASSERT_NE(cell, nullptr) << key;
                EXPECT_NEAR(Number(cell), Primary(key), std::max(0.01, 1e-3 * std::abs(Primary(key)))) << key;
            }
        VtTextCtrl* ratio = filter->FindField("compartment/h.fb.ratio.in", 1);
        ASSERT_NE(ratio, nullptr);
        pagetest::TypeAndEnter(ratio, "");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("compartment/h.fb.ratio.in", 1, 1, 1), 120.0);
        Screenshot(primary ? "filter-dimensioning-primary-results" : "filter-dimensioning-without-primary");
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The filter page stands for both steps row by row: each step's resin type and name, its cycle
// time as an input and the throughput of its cycle; the capacities may be stated for the three
// resins in manual mode (the cation step's too) and are the design's again once it is left; the
// silica capacities are results wherever the project keeps them.
TEST_F(CpPages, FilterPageGivesEachStepItsOwnColumn)
{
    StartPlant("Polisher filter columns");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    DetailPage* filter = Inner(CurrentPage());
    ASSERT_NE(filter, nullptr);
    // The headings of the steps in bold, the row's label not.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Cation step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Mixbed step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Step")->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(pagetest::Shown(Field("Component")), "SAC");
    EXPECT_EQ(pagetest::Shown(Field("Resin type")), PrimaryDetail("compcomp/resin.name")->GetStringValue());
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "compcomp/resin.type#2")), "SBA");
    // Every text field as wide as the longest resin name needs.
    for (const char* key : {"compcomp/resin.name#1", "compcomp/resin.name#2"})
    {
        wxWindow* name = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(name, nullptr) << key;
        EXPECT_GE(name->GetSize().x, filter->FindField("compcomp/vol", 1, 1)->GetSize().x - 1) << key;
        EXPECT_GE(name->GetSize().x, name->GetTextExtent(pagetest::Shown(name)).x) << key;
    }
    // Each step's cycle time, and the water of its cycle.
    pagetest::TypeAndEnter(filter->FindField("step/lz", 2), "800");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 800.0);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 800.0, 1e-6);
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wbrutto", 2)), 160000.0, 1.0);
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "400");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 400.0);
    EXPECT_NEAR(Value("step/wbrutto", 1), 200.0 * 400.0, 1e-6);
    EXPECT_NEAR(Value("project/wbrutto"), 200.0 * 400.0, 1e-6);
    // Only the vessel's eight inputs are light yellow; the cycle times, typed in as well, keep
    // the window's own background, also after a design, a change of units or of language has
    // shown the page again.
    const wxColour inputColour(255, 248, 208);
    auto expectColours = [&](const char* after) {
        SCOPED_TRACE(after);
        for (int step : {2, 1})
        {
            for (const char* key : {"filter/d", "filter/ds", "filter/ds.gum", "compartment/h.fb.ratio.in"})
            {
                VtTextCtrl* input = Inner(CurrentPage())->FindField(key, step);
                ASSERT_NE(input, nullptr) << key << " " << step;
                EXPECT_EQ(input->GetBackgroundColour(), inputColour) << key << " " << step;
            }
            VtTextCtrl* cycle = Inner(CurrentPage())->FindField("step/lz", step);
            ASSERT_NE(cycle, nullptr) << step;
            EXPECT_TRUE(cycle->IsEditable()) << step;
            EXPECT_EQ(cycle->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW)) << step;
        }
    };
    expectColours("a design");
    SwitchUnits("us");
    expectColours("US units");
    SwitchUnits("iso");
    SwitchLanguage("de");
    expectColours("German");
    SwitchLanguage("en");
    expectColours("English again");
    // The window numbers of the switch and the capacities.
    auto* manual = dynamic_cast<wxCheckBox*>(pagetest::FindById(CurrentPage(), 10103));
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetLabel(), "Manual input");
    const std::tuple<int, int, int> capacities[] = {{10104, 2, 1}, {10105, 1, 1}, {10106, 1, 2}};
    for (const auto& [id, step, component] : capacities)
    {
        wxWindow* field = pagetest::FindById(CurrentPage(), id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field, Inner(CurrentPage())->FindField("compcomp/nk", step, component)) << id;
        // Read-only and looking like the result fields beside it until manual input is ticked.
        auto* text = dynamic_cast<wxTextCtrl*>(field);
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(text->IsEditable()) << id;
        EXPECT_EQ(text->GetBackgroundColour(),
                  Inner(CurrentPage())->FindField("compcomp/nk.theoretical", step, component)->GetBackgroundColour())
            << id;
    }
    ASSERT_NE(ModuleProject()->FindDetail("project/nk.use.sio2capacity"), nullptr);
    for (int id : {10107, 10108})
    {
        auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(field, nullptr) << id;
        EXPECT_FALSE(field->IsEditable()) << id;
    }
    // In manual mode the cation step's capacity is stated as the bed's are.
    ModuleProject()->FindDetail("compcomp/sf", 2, 1, 1, 1)->SetValue(1.5);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    EXPECT_TRUE(ModuleProject()->FindDetail("project/nk.manual.overwrite")->GetBoolValue());
    EXPECT_DOUBLE_EQ(Primary("compcomp/sf"), 1.0);
    ASSERT_TRUE(pagetest::FindById(CurrentPage(), 10104)->IsEnabled());
    for (const auto& [id, step, component] : capacities)
    {
        auto* text = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_TRUE(text->IsEditable()) << id;
        EXPECT_EQ(text->GetBackgroundColour(), wxColour(255, 248, 208)) << id;
    }
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10104), "0.9");
    pagetest::Idle();
    EXPECT_NEAR(Primary("compcomp/nk.init"), 0.9, 1e-9);
    EXPECT_NEAR(Primary("compcomp/nk"), 0.9, 1e-9);
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10106), "0.4");
    pagetest::Idle();
    EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 2), 0.4, 1e-9);
    Screenshot("filter-dimensioning-manual-capacities");
    // Out of manual mode the design's capacities again, and so on the next opening.
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), false);
    pagetest::Idle();
    for (const auto& [id, step, component] : capacities)
    {
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0) << id;
        auto* text = dynamic_cast<wxTextCtrl*>(pagetest::FindById(CurrentPage(), id));
        ASSERT_NE(text, nullptr) << id;
        EXPECT_FALSE(text->IsEditable()) << id;
    }
    // Enter in a read-only capacity field changes nothing.
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10105), "0.7");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_NEAR(Primary("compcomp/nk"), Primary("compcomp/nk.theoretical"), 0.5);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A cation step without a cycle time of its own runs with the bed's: its field shows the bed's
// cycle time, follows a new one of the bed's, and holds the step's own once one is typed.
TEST_F(CpPages, FilterPageShowsTheCycleTimeTheCationStepRunsWith)
{
    StartPlant("Polisher cation cycle time");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    auto cationTime = [&] { return Inner(CurrentPage())->FindField("step/lz", 2); };
    ASSERT_NE(cationTime(), nullptr);
    EXPECT_NEAR(Number(cationTime()), 500.0, 1e-9);
    // An Enter elsewhere takes the shown value back as no entry of the step's.
    VtTextCtrl* ratio = Inner(CurrentPage())->FindField("compartment/h.fb.ratio.in", 1);
    ASSERT_NE(ratio, nullptr);
    pagetest::TypeAndEnter(ratio, pagetest::Shown(ratio));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    EXPECT_NEAR(Number(cationTime()), 500.0, 1e-9);
    // The bed's new cycle time is the step's too.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "300");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    EXPECT_NEAR(Number(cationTime()), 300.0, 1e-9);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 300.0, 1e-6);
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wbrutto", 2)), 60000.0, 1.0);
    Screenshot("filter-dimensioning-cation-step-runs-with-the-bed");
    // The resins page shows it so as well, and leaving it keeps the step with the bed.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_NE(cationTime(), nullptr);
    EXPECT_NEAR(Number(cationTime()), 300.0, 1e-9);
    pagetest::TypeAndEnter(cationTime(), pagetest::Shown(cationTime()));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 0.0);
    // Its own cycle time.
    pagetest::TypeAndEnter(cationTime(), "150");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 150.0);
    EXPECT_NEAR(Number(cationTime()), 150.0, 1e-9);
    EXPECT_NEAR(Primary("step/wbrutto"), 200.0 * 150.0, 1e-6);
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/lz", 1), "400");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Primary("step/lz"), 150.0);
    EXPECT_NEAR(Number(cationTime()), 150.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A capacity typed in manual mode is in the display unit of "eq/l" (kgr/ft3 in US units) and
// stored in eq/l; the other capacities stay the design's.
TEST_F(CpPages, ManualCapacityIsTypedInTheDisplayUnit)
{
    StartPlant("Polisher capacity in display units");
    ASSERT_FALSE(HasFatalFailure());
    // The later pages reached, so that the status has somewhere to fall from.
    for (const char* page : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    struct Case
    {
        const char* system;
        int id, step, component;
        const char* typed;
    };
    const Case cases[] = {{"iso", 10105, 1, 1, "1.2"}, {"us", 10105, 1, 1, "20"}, {"us", 10106, 1, 2, "12"},
                          {"us", 10104, 2, 1, "25"},   {"iso", 10104, 2, 1, "0.9"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.system) + " " + c.typed);
        SwitchUnits(c.system);
        for (const auto& [step, component] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 2}})
            ModuleProject()->FindDetail("compcomp/nk.init", step, 1, 1, component)->SetValue(0.0);
        wxWindow* field = pagetest::FindById(CurrentPage(), c.id);
        ASSERT_NE(field, nullptr);
        // A capacity typed is kept with the project but is no new dimensioning: the project's
        // status, and the highest it reached, stay.
        ModuleProject()->SetChanged(false);
        const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_EQ(ModuleProject()->GetStatus(), status);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
        double typed = 0.0;
        ASSERT_TRUE(wxString(c.typed).ToCDouble(&typed));
        const double iso = UnitSystemManager::ToISO("eq/l", c.system, typed);
        EXPECT_NEAR(Value("compcomp/nk.init", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", c.step, 1, 1, c.component), iso, 1e-9 * iso);
        if (std::string(c.system) == "us")
            EXPECT_NEAR(iso, typed * 0.045767, 1e-9 * iso);
        EXPECT_NEAR(Number(field), typed, 1e-9 * typed);
        for (const auto& [step, component] : {std::pair{2, 1}, std::pair{1, 1}, std::pair{1, 2}})
            if (step != c.step || component != c.component)
                EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, component), 0.0) << step << " " << component;
    }
    SwitchUnits("iso");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The first opening of the filter page of a project that still needs its defaults starts
// without the filters' (group 3) and the regeneration's (group 4) messages; a later opening
// leaves them to the design. The design is made to fail here, so that it sets none itself.
TEST_F(CpPages, FilterPageFirstOpeningClearsTheFilterAndRegenerationMessages)
{
    StartPlant("Polisher messages at the first opening");
    ASSERT_FALSE(HasFatalFailure());
    Project* project = ModuleProject();
    // A primary filter without a resin: the design stops before anything, its checks included.
    // The project's message flags: one bit per message of the catalogue, in the order of their
    // numbers; 21 is a filter message (group 3), 15 one of the regeneration (group 4).
    constexpr long kFilter21 = 1L << 21, kRegeneration15 = 1L << 15;
    auto active = [&](long bit) { return (project->GetMsgsFlags().at(0) & bit) != 0; };
    for (const bool first : {true, false})
    {
        SCOPED_TRACE(first ? "first opening" : "later opening");
        if (!first)
            ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        project->FindDetail("compcomp/resin.name", 2, 1, 1, 1)->SetValue(wxString());
        project->FindDetail("project/msg.flags.1")->SetValue(project->GetMsgsFlags().at(0) | kFilter21 | kRegeneration15);
        project->LoadMessageFlags();
        ASSERT_TRUE(active(kFilter21) && active(kRegeneration15));
        // Beyond the resins page's status (the highest one stays), so that leaving the resins
        // page calculates nothing that would set the messages anew.
        project->SetStatus(4);
        ASSERT_EQ(DetailPage::IsFirstOpening(project, 3), first);
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << [] {
            wxString all;
            for (const wxString& m : pagetest::Record().messages)
                all += m + "\n";
            for (const wxString& m : pagetest::Record().handlerErrors)
                all += m + "\n";
            return all;
        }();
        // The design stopped: no check of its own set or cleared a message.
        bool stopped = false;
        for (const auto* list : {&pagetest::Record().handlerErrors, &pagetest::Record().messages})
            for (const wxString& m : *list)
                stopped = stopped || m.Contains("no resin is chosen");
        pagetest::Idle();
        for (const wxString& m : Panel()->GetMessageList()->GetStrings())
            stopped = stopped || m.Contains("no resin is chosen");
        for (wxStaticText* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
            stopped = stopped || t->GetLabel().Contains("no resin is chosen");
        ASSERT_TRUE(stopped);
        EXPECT_NE(active(kFilter21), first);
        EXPECT_NE(active(kRegeneration15), first);
    }
    pagetest::Record().Clear();
}

// The polisher's resins page states its leakage, consumptions, rinses and times in hundredths and
// its regenerants as supplied in thousandths: a value typed in those figures is stored and shown as
// typed, in the primary filter's column as in the bed's.
TEST_F(CpPages, ResinsPageKeepsThePolishersFigures)
{
    StartPlant("Polisher resins figures");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char* key;
        int step, component;
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {"step/leakage.max", 2, -1, "1.25", 1.25},       {"stepcomp/rmb", 2, 1, "120.25", 120.25},
        {"stepcomp/rmb", 1, 2, "80.75", 80.75},          {"stepcomp/konz.d", 1, 1, "30.125", 30.125},
        {"stepcomp/konz.d", 1, 2, "49.875", 49.875},     {"stepcomp/bv.ww.in", 2, 1, "4.25", 4.25},
        {"stepcomp/bv.ww.in", 1, 2, "5.75", 5.75},       {"step/bv.fast.in", 1, -1, "5.25", 5.25},
        {"step/t.bw", 1, -1, "15.5", 15.5},              {"step/bw.temp", 1, -1, "20.25", 20.25},
        {"stepcomp/reg.temp", 1, 2, "35.5", 35.5},        {"step/wqlf", 1, -1, "0.0625", 0.0625},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " step " + std::to_string(c.step));
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        VtTextCtrl* field = resins->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        const DetailData* d = ModuleProject()->FindDetail(c.key, c.step, -1, -1, wxString(c.key).StartsWith("stepcomp/") ? c.component : -1);
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->GetDoubleValue(), c.stored, 1e-9);
        resins = Inner(CurrentPage());
        EXPECT_EQ(pagetest::Shown(resins->FindField(c.key, c.step, c.component)), c.typed);
    }
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Max. leakage [%]:"), nullptr);
    // The regeneration table in fixed decimals without trailing zeros, the caustic's first
    // dilution with them.
    struct Format
    {
        const char* key;
        int step, component;
        double stored;
        const char* shown;
    };
    for (const Format& f : {Format{"stepcomp/rmb", 1, 1, 80.123456, "80.12"},
                            Format{"stepcomp/rmb", 2, 1, 120.0, "120"},
                            Format{"stepcomp/konz.d", 1, 2, 48.76543, "48.765"},
                            Format{"stepcomp/konz.a1", 1, 2, 4.0, "4.00"},
                            Format{"stepcomp/reg.temp", 1, 2, 35.0, "35"},
                            Format{"stepcomp/bv.ww.in", 1, 2, 5.678, "5.68"},
                            Format{"step/bv.fast.in", 1, -1, 5.25, "5.25"},
                            Format{"step/t.bw", 1, -1, 15.0, "15"},
                            Format{"step/bw.temp", 1, -1, 20.126, "20.13"}})
    {
        SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
        DetailData* d = ModuleProject()->FindDetail(f.key, f.step, -1, -1,
                                                    wxString(f.key).StartsWith("stepcomp/") ? f.component : -1);
        ASSERT_NE(d, nullptr);
        d->SetValue(f.stored);
        Inner(CurrentPage())->TransferDetailsToWindow();
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(f.key, f.step, f.component)), f.shown);
    }
    pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("step/bw.temp", 1));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-regeneration-formats"));
    // The end point in six significant digits, the permissible one as the requested; silica,
    // held in mg/l, in ppb.
    const NumberConverter& numbers =
        NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
    for (const auto& [key, shownPerStored] : {std::pair{"step/wqws", 1.0}, std::pair{"step/wqlf.info", 1.0},
                                              std::pair{"step/wqws.info", 1.0}, std::pair{"step/wqsio2.info", 1000.0}})
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(key, 1)),
                  wxString::FromUTF8(numbers.FormatSignificantDigits(shownPerStored * Value(key, 1), 6)))
            << key;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The safety factors, the primary filter's leakage and the resin ratio are stated in
// hundredths, trailing zeros included: "1.00", "2.00", "1.50".
TEST_F(CpPages, ResinsPageSafetyFactorsLeakageAndRatioKeepTheirDecimals)
{
    StartPlantWithPrimaryFilter("Polisher hundredths");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        const char* key;
        int step, component;
        double stored;
        const char* shown;
    };
    const Case cases[] = {{"compcomp/sf", 2, 1, 1.0, "1.00"},     {"compcomp/sf", 1, 1, 1.0, "1.00"},
                          {"compcomp/sf", 1, 2, 1.1, "1.10"},     {"step/leakage.max", 2, -1, 2.0, "2.00"},
                          {"step/ratio.sac.sba", 1, -1, 1.5, "1.50"}};
    for (const Case& c : cases)
        ASSERT_TRUE(Store(c.key, c.step, c.component, c.stored)) << c.key;
    Inner(CurrentPage())->TransferDetailsToWindow();
    pagetest::Idle();
    for (const Case& c : cases)
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField(c.key, c.step, c.component)), c.shown)
            << c.key << " step " << c.step;
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Each figure of the regeneration table stands whole in its field, in either unit system: an
// acid of 30.125 % and a caustic of 48.765 % read so, not cut to "30.12" and "48.76".
TEST_F(CpPages, ResinsPageRegenerationFiguresStandWholeInTheirFields)
{
    StartPlantWithPrimaryFilter("Polisher figures whole");
    ASSERT_FALSE(HasFatalFailure());
    struct Figure
    {
        const char* key;
        int step, component;
        double stored;
    };
    const Figure figures[] = {{"stepcomp/rmb", 2, 1, 999.99},      {"stepcomp/rmb", 1, 1, 880.12},
                              {"stepcomp/rmb", 1, 2, 880.75},      {"stepcomp/konz.d", 1, 1, 30.125},
                              {"stepcomp/konz.d", 1, 2, 48.765},   {"stepcomp/konz.a1", 2, 1, 12.34},
                              {"stepcomp/konz.a1", 1, 1, 12.34},   {"stepcomp/konz.a1", 1, 2, 14.25},
                              {"stepcomp/reg.temp", 1, 2, 135.25}, {"stepcomp/bv.ww.in", 2, 1, 112.75},
                              {"stepcomp/bv.ww.in", 1, 1, 112.75}, {"stepcomp/bv.ww.in", 1, 2, 112.75},
                              {"step/bv.fast.in", 2, -1, 112.25},  {"step/bv.fast.in", 1, -1, 112.25},
                              {"step/t.bw", 2, -1, 115.75},        {"step/t.bw", 1, -1, 115.75},
                              {"step/bw.temp", 1, -1, 20.13}};
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        for (const Figure& f : figures)
            ASSERT_TRUE(Store(f.key, f.step, f.component, f.stored)) << f.key;
        Inner(CurrentPage())->TransferDetailsToWindow();
        pagetest::Idle();
        for (const Figure& f : figures)
        {
            SCOPED_TRACE(std::string(f.key) + " step " + std::to_string(f.step));
            VtTextCtrl* field = Inner(CurrentPage())->FindField(f.key, f.step, f.component);
            ASSERT_NE(field, nullptr);
            // The field's frame and inner margin take some 10 pixels on either side of the text.
            const wxString shown = field->GetValue();
            EXPECT_GE(field->GetSize().x, field->GetTextExtent(shown).x + 2 * field->FromDIP(10))
                << "\"" << shown << "\" cut in a field " << field->GetSize().x << " px wide";
        }
        if (std::string(system) == "iso")
        {
            EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField("stepcomp/konz.d", 1, 2)), "48.765");
            pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("step/bw.temp", 1));
            EXPECT_TRUE(Screenshot("resins-and-regenerants-figures-whole"));
        }
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The bed's acid strength typed on the resins page is the primary filter's too: the filter ahead
// delivers its acid at that strength, and the bed's acid line of the cost page carries both steps'
// acid, whichever strength the catalogue gives.
TEST_F(CpPages, BedAcidTypedAtAnotherStrengthReachesThePrimaryFilter)
{
    StartPlant("Polisher bed acid strength");
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    DetailPage* resins = Inner(CurrentPage());
    ASSERT_NE(resins, nullptr);
    VtTextCtrl* strength = resins->FindField("stepcomp/konz.d", 1, 1);
    ASSERT_NE(strength, nullptr);
    const double catalogue = Value("stepcomp/konz.d", 1, -1, -1, 1);
    ASSERT_GT(catalogue, 0.0);
    const double typed = catalogue / 2.0;
    pagetest::TypeAndEnter(strength, wxString::FromCDouble(typed));
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("stepcomp/konz.d", 1, -1, -1, 1), typed);
    for (const char* page : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
        ASSERT_NE(ChoosePage(page), nullptr) << page;
    EXPECT_DOUBLE_EQ(Primary("stepcomp/konz.d"), typed);
    const double neutral = Primary("stepcomp/rb.neutral");
    ASSERT_GT(neutral, 0.0);
    EXPECT_NEAR(Primary("stepcomp/rb.delivered"), neutral / (typed / 100.0), 1e-9 * neutral);
    // One acid line for both steps, each step's acid as supplied at the typed strength.
    const double bedRunTime = Value("step/lz", 1);
    ASSERT_GT(bedRunTime, 0.0);
    const double primaryRunTime = Primary("step/lz") > 0.0 ? Primary("step/lz") : bedRunTime;
    const double perYear = Value("stepcomp/rb.delivered", 1, -1, -1, 1) / bedRunTime * 8760.0 +
                           Primary("stepcomp/rb.delivered") / primaryRunTime * 8760.0;
    EXPECT_NEAR(Value("cost/op.amount.regen1"), perYear / 1000.0, 1e-6 * perYear);
    EXPECT_DOUBLE_EQ(Value("cost/op.amount.regen3"), 0.0);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A polisher stored while the plant held its run time opens with the run time at its steps: the
// plant's is 0, the results are those it had, and the resins page shows the run time (20 h) in
// the field where it is entered. Saved and opened again, it stays so.
TEST_F(CpPages, StoredPlantRunTimeOpensAtTheStepsAndIsShown)
{
    NewProject("CP", "Polisher stored with the plant's run time");
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "20");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    const double bedVolume = Value("compcomp/vol", 1, 1, 1, 1), primaryVolume = Primary("compcomp/vol");
    const double throughput = Value("project/wbrutto");
    ASSERT_GT(bedVolume, 0.0);
    ASSERT_GT(primaryVolume, 0.0);
    // As stored before: the plant holds the run time, the steps none.
    Project* stored = ModuleProject();
    stored->FindDetail("project/lz")->SetValue(20.0);
    stored->FindDetail("step/lz", 1)->SetValue(0.0);
    stored->FindDetail("compcomp/vol", 1, 1, 1, 1)->SetValue(1.0);
    stored->SetChanged(true);
    ASSERT_TRUE(Save());
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE(opening);
        ASSERT_NE(Reopen(), nullptr);
        EXPECT_DOUBLE_EQ(Value("project/lz"), 0.0);
        EXPECT_DOUBLE_EQ(Value("step/lz", 1), 20.0);
        EXPECT_DOUBLE_EQ(Primary("step/lz"), 20.0);
        EXPECT_DOUBLE_EQ(Value("compcomp/vol", 1, 1, 1, 1), bedVolume);
        EXPECT_DOUBLE_EQ(Primary("compcomp/vol"), primaryVolume);
        EXPECT_DOUBLE_EQ(Value("project/wbrutto"), throughput);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* runTime = pagetest::FindByName(CurrentPage(), "plant.lz");
        ASSERT_NE(runTime, nullptr);
        EXPECT_DOUBLE_EQ(Number(runTime), 20.0);
        if (opening == 0)
        {
            ScrollTo(runTime);
            Screenshot("resins-and-regenerants-run-time");
            ModuleProject()->SetChanged(true);
            ASSERT_TRUE(Save());
        }
    }
}

TEST_F(CpPages, PolisherWithPrimaryCationFilterThroughThePages)
{
    NewProject("CP", "Condensate polisher scenario");
    EXPECT_EQ(PageNames(), kPages);
    EnterCondensate();
    Screenshot("water-analysis");
    // The primary step's column stands before the mixed bed's resins in the resins' table and in
    // the regeneration table; the plant's flow and run time in the feed water block.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    // The plant's run time is the mixed bed's step's; the plant holds none.
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    Design();
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 500.0);
    EXPECT_DOUBLE_EQ(Value("project/lz"), 0.0);
    EXPECT_NEAR(Value("project/wbrutto"), 100000.0, 1e-6);
    // The polisher's resin ratio is always typed: no switch for it.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Manual ratio input"), nullptr);
    {
        // Each step's cycle time stands in the resins' table, the primary step's and the bed's on
        // one row; the feed water block holds the flow alone.
        wxWindow* resinBox = pagetest::FindByLabel(CurrentPage(), "Resin selection");
        wxWindow* feedBox = pagetest::FindByLabel(CurrentPage(), "Feed water specification");
        wxWindow* bedRunTime = pagetest::FindByName(CurrentPage(), "plant.lz");
        wxWindow* primaryRunTime = Inner(CurrentPage())->FindField("step/lz", 2);
        ASSERT_TRUE(resinBox && feedBox && bedRunTime && primaryRunTime);
        EXPECT_EQ(bedRunTime, Inner(CurrentPage())->FindField("step/lz", 1));
        for (wxWindow* field : {bedRunTime, primaryRunTime})
            EXPECT_TRUE(resinBox->GetScreenRect().Contains(field->GetScreenRect()));
        EXPECT_EQ(bedRunTime->GetScreenPosition().y, primaryRunTime->GetScreenPosition().y);
        EXPECT_GT(bedRunTime->GetScreenPosition().x, primaryRunTime->GetScreenPosition().x);
        for (const char* label : {"Running time", "Running time:", "Water volume", "Water volume:"})
            for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
                if (text->IsShown() && text->GetLabel() == label)
                    EXPECT_FALSE(feedBox->GetScreenRect().Intersects(text->GetScreenRect())) << label;
    }
    {
        // Each table holds the primary step's value and the bed's two on one row, headed in that order.
        for (const char* label : {"Resin selection", "Primary SAC", "Mixbed (SAC)", "Mixbed (SBA)",
                                  "Regeneration parameter", "Cation step", "Mixbed (Cation)", "Mixbed (Anion)"})
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), label), nullptr) << label;
        // The regeneration table with the primary step's column fits the window: no sideways
        // scrolling, and the three resins' names shown whole.
        EXPECT_TRUE(FitsTheWidth());
        EXPECT_TRUE(ResinNamesShowWhole());
        ResinTableHoldsEachValueInItsCell();
        // A value typed into each column reaches that column's detail and no other.
        struct RowCase
        {
            const char* label;
            const char* key;
            const char* typed;
            bool threeColumns; // the bed's two resins beside the primary step's
            bool regeneration; // a row of the regeneration table: portions after each cation resin
        };
        for (const RowCase& c : {RowCase{"Specific consumption", "stepcomp/rmb", "120", true, true},
                                 RowCase{"Slow rinse", "stepcomp/bv.ww.in", "3", true, true},
                                 RowCase{"Fast rinse", "step/bv.fast.in", "5", false, true},
                                 RowCase{"Backwash separation", "step/t.bw", "20", false, true}})
        {
            wxWindow* lead = Field(c.label);
            ASSERT_NE(lead, nullptr) << c.label;
            // The resins' table: label, then field and unit of each column. The regeneration
            // table: label, then each column's field boxed with its unit, with a column of portions
            // after each cation resin.
            wxSizer* holder = lead->GetContainingSizer();
            auto* grid = dynamic_cast<wxFlexGridSizer*>(
                c.regeneration ? pagetest::FindByLabel(CurrentPage(), "Cation step")->GetContainingSizer() : holder);
            ASSERT_NE(grid, nullptr) << c.label;
            EXPECT_EQ(grid->GetCols(), c.regeneration ? 6 : 7) << c.label;
            auto holds = [&](size_t i) {
                wxSizerItem* item = grid->GetItem(i);
                return c.regeneration ? item->GetSizer() == holder : item->GetWindow() == lead;
            };
            size_t index = 0;
            while (index < grid->GetItemCount() && !holds(index))
                ++index;
            ASSERT_LT(index, grid->GetItemCount()) << c.label;
            auto windowAt = [&](size_t i) -> wxWindow* {
                wxSizerItem* item = grid->GetItem(i);
                if (item && item->IsSizer() && item->GetSizer()->GetItemCount() > 0)
                    return item->GetSizer()->GetItem(size_t{0})->GetWindow();
                return item ? item->GetWindow() : nullptr;
            };
            const bool resin = wxString(c.key).StartsWith("compcomp/");
            std::vector<std::pair<wxWindow*, const DetailData*>> cells = {{lead, PrimaryDetail(c.key)}};
            for (int k = 1; k <= 2; ++k)
            {
                wxWindow* field = windowAt(index + 2 * k);
                if (!c.threeColumns)
                {
                    EXPECT_EQ(dynamic_cast<VtTextCtrl*>(field), nullptr) << c.label;
                    continue;
                }
                cells.emplace_back(field, ModuleProject()->FindDetail(c.key, 1, resin ? 1 : -1, resin ? 1 : -1, k));
            }
            for (const auto& [field, detail] : cells)
            {
                ASSERT_NE(detail, nullptr) << c.label;
                std::vector<double> before;
                for (const auto& other : cells)
                    before.push_back(other.second->GetDoubleValue());
                const wxString shown = pagetest::Shown(field);
                pagetest::TypeAndEnter(field, c.typed);
                pagetest::Idle();
                for (size_t i = 0; i < cells.size(); ++i)
                    EXPECT_NEAR(cells[i].second->GetDoubleValue(),
                                cells[i].first == field ? wxAtof(c.typed) : before[i], 1e-9)
                        << c.label << " column " << i;
                pagetest::TypeAndEnter(field, shown);
                pagetest::Idle();
            }
        }
    }
    pagetest::TypeAndEnter(Field("Max. leakage [%]"), "2");
    pagetest::Idle();
    Screenshot("resins-and-regenerants");
    if (auto* scrolled = dynamic_cast<wxScrollHelper*>(Field("Backwash separation")->GetParent()))
    {
        // The lower rows of the regeneration table, scrolled into view for the picture.
        scrolled->Scroll(0, 400);
        pagetest::Idle();
        Screenshot("resins-and-regenerants-regeneration-table");
        scrolled->Scroll(0, 0);
        pagetest::Idle();
    }
    SwitchLanguage("de");
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Mixbed (Anion)")), nullptr);
    Screenshot("resins-and-regenerants-de");
    {
        // In German the regeneration table with the filter ahead of the bed still fits the
        // window, and the note that the filter takes the bed's acid is shown whole. The resins'
        // table, three choices each with its button beside it after the row labels, is wider
        // than the page beside the project tree: the page scrolls sideways to it.
        {
            auto* heading = pagetest::FindByLabel(CurrentPage(), wxGetTranslation("Cation step"));
            ASSERT_NE(heading, nullptr);
            auto* scrolled = dynamic_cast<wxScrolled<wxPanel>*>(heading->GetParent());
            ASSERT_NE(scrolled, nullptr);
            EXPECT_LE(heading->GetContainingSizer()->CalcMin().x, scrolled->GetClientSize().x);
        }
        EXPECT_TRUE(ResinNamesShowWhole());
        auto* asInBed = dynamic_cast<wxStaticText*>(pagetest::FindByLabel(CurrentPage(), "(wie Mischbettstufe)"));
        ASSERT_NE(asInBed, nullptr);
        EXPECT_GE(asInBed->GetSize().x, asInBed->GetTextExtent("Mischbettstufe)").x);
        if (auto* scrolled = dynamic_cast<wxScrollHelper*>(Field(wxGetTranslation("Backwash separation"))->GetParent()))
        {
            scrolled->Scroll(0, 400);
            pagetest::Idle();
            Screenshot("resins-and-regenerants-regeneration-table-de");
            scrolled->Scroll(0, 0);
            pagetest::Idle();
        }
    }
    SwitchLanguage("en");
    const double load = Primary("compcomp/il"), volume = Primary("compcomp/vol");
    EXPECT_GT(load, 0.0);
    EXPECT_GT(volume, 0.0);
    EXPECT_GE(Primary("compcomp/ik"), load * (1.0 - 1e-12));

    // Text in a number field is refused and nothing changes.
    pagetest::TypeAndEnter(Field("Max. leakage [%]"), "two");
    pagetest::Idle();
    EXPECT_NEAR(Primary("step/leakage.max"), 2.0, 1e-9);

    // A longer run of the primary filter needs more resin.
    pagetest::TypeAndEnter(Field("Cycle time"), "1000");
    Design();
    EXPECT_GT(Primary("compcomp/vol"), volume);

    // Another primary resin: the macroporous one holds a little less, so more of it is needed.
    {
        const double gel = Primary("compcomp/vol");
        wxWindow* resin = pagetest::FindByName(CurrentPage(), "primary.resin");
        ASSERT_NE(resin, nullptr);
        ASSERT_TRUE(pagetest::Choose(resin, "Polycat SAC 8 macro"));
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_EQ(PrimaryDetail("compcomp/resin.name")->GetStringValue(), "Polycat SAC 8 macro");
        // 1.1 eq/l at 100 g/l; a new filter is regenerated at the catalogue's 80 g/l.
        EXPECT_NEAR(Primary("compcomp/nk"), 1.1 / (1.0 - std::exp(-100.0 / 70.0)) * (1.0 - std::exp(-80.0 / 70.0)), 1e-9);
        EXPECT_GE(Primary("compcomp/vol"), gel);
        ASSERT_TRUE(pagetest::Choose(resin, "Polycat SAC 8"));
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_NEAR(Primary("compcomp/vol"), gel, 1e-9);
    }
    // The primary filter's resin in the product information, as the bed's resins: asked first,
    // nothing on "no", the chosen resin's name to the main window on "yes", on every press.
    {
        auto asked = std::make_shared<std::vector<wxString>>();
        Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [asked](wxCommandEvent& e) {
            asked->push_back(e.GetString());
            e.Skip();
        });
        auto* info = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(CurrentPage(), "product.info.lead"));
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsShown());
        EXPECT_EQ(info->GetToolTipText(), "Show product information in Prodivo");
        ScrollTo(info);
        Screenshot("resins-and-regenerants-primary-resin");
        pagetest::Record().Clear();
        pagetest::Record().answer = wxNO;
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_TRUE(asked->empty());
        pagetest::Record().answer = wxYES;
        pagetest::Click(info);
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 3u);
        // A plain Yes / No question, no icon asked for.
        ASSERT_EQ(pagetest::Record().styles.size(), 3u);
        for (long style : pagetest::Record().styles)
            EXPECT_EQ(style, long{wxYES_NO});
        ASSERT_EQ(asked->size(), 2u);
        EXPECT_EQ(asked->front(), "Polycat SAC 8");
        EXPECT_EQ(asked->back(), PrimaryDetail("compcomp/resin.name")->GetStringValue());
        // With no resin in the choice (none offered for the feed) the question is still asked,
        // and "yes" asks for no product by name.
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "primary.resin"));
        ASSERT_NE(choice, nullptr);
        const int chosen = choice->GetSelection();
        choice->SetSelection(wxNOT_FOUND);
        pagetest::Record().Clear();
        pagetest::Click(info);
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u);
        ASSERT_EQ(asked->size(), 3u);
        EXPECT_EQ(asked->back(), "");
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
        choice->SetSelection(chosen);
        pagetest::Record().Clear();
    }
    // The acid follows the regeneration level (100 % HCl), and so does the resin's capacity by
    // the catalogue's model: 1.2 eq/l at 100 g/l, 1.2 / (1 - exp(-100/70)) x (1 - exp(-150/70))
    // = 1.39306 eq/l at 150 g/l, so that less resin carries the load.
    pagetest::TypeAndEnter(Field("Specific consumption"), "100");
    Design();
    EXPECT_NEAR(Primary("compcomp/nk"), 1.2, 1e-9);
    const double volumeAt100 = Primary("compcomp/vol");
    pagetest::TypeAndEnter(Field("Specific consumption"), "150");
    Design();
    EXPECT_NEAR(Primary("compcomp/nk"), 1.39306, 1e-5);
    EXPECT_LT(Primary("compcomp/vol"), volumeAt100);
    EXPECT_NEAR(Primary("stepcomp/rb.neutral"), 150.0 * Primary("compcomp/vol") / 1000.0, 1e-6);
    // The page states no amounts of its own: they stand on the regeneration sequence.
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant per regeneration"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Regenerant per regeneration:"), nullptr);
    // The window numbers of the page's table.
    {
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        const std::pair<const char*, int> named[] = {{"use.lead", 10050},         {"primary.resin", 10051},
                                                     {"resin1", 10052},           {"resin2", 10053},
                                                     {"regenerant1", 10054},      {"regenerant2", 10055},
                                                     {"progressive.lead", 10070}, {"progressive", 10071},
                                                     {"cyclerinse", 10073},       {"bwsep.demi", 10074},
                                                     {"adopt.conductivity", 10110}, {"adopt.resistivity", 10111},
                                                     {"adopt.silica", 10112}};
        for (const auto& [name, id] : named)
        {
            wxWindow* w = pagetest::FindByName(CurrentPage(), name);
            ASSERT_NE(w, nullptr) << name;
            EXPECT_EQ(w->GetId(), id) << name;
        }
        const std::tuple<const char*, int, int, int> fields[] = {
            {"stepcomp/konz.a1", 2, 1, 10080}, {"stepcomp/konz.a1.portion", 2, 1, 10081},
            {"stepcomp/konz.a2", 2, 1, 10082}, {"stepcomp/konz.a1", 1, 1, 10084},
            {"stepcomp/konz.a2", 1, 1, 10086}, {"step/wqlf", 1, -1, 10090},
            {"step/wqws", 1, -1, 10091},       {"step/wqlf.info", 1, -1, 10100},
            {"step/wqws.info", 1, -1, 10101},  {"step/wqsio2.info", 1, -1, 10102}};
        for (const auto& [key, step, component, id] : fields)
        {
            VtTextCtrl* field = resins->FindField(key, step, component);
            ASSERT_NE(field, nullptr) << key << " " << step;
            EXPECT_EQ(field->GetId(), id) << key << " " << step;
        }
        // The regeneration type's three buttons and the neutralisation switch, by the page's own
        // numbers; the numbers the shared control gives them elsewhere are not on this page.
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        const std::pair<int, const char*> typeControls[] = {{10060, "Parallel"},
                                                            {10061, "Serial (1. acid / 2. caustic)"},
                                                            {10062, "Serial (1. caustic / 2. acid)"},
                                                            {10072, "Neutralization"}};
        for (const auto& [id, label] : typeControls)
        {
            wxWindow* control = type->FindWindow(id);
            ASSERT_NE(control, nullptr) << id;
            EXPECT_TRUE(control->GetLabel().StartsWith(label)) << id << " " << control->GetLabel();
        }
        for (int id : {6100, 6101, 6102, 6103})
            EXPECT_EQ(type->FindWindow(id), nullptr) << id;
        // Each button stores its own order; the one the project had is chosen again afterwards.
        const wxString before = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
        const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
        const std::pair<int, const char*> orders[] = {{10061, "serial1"}, {10062, "serial2"}, {10060, "parallel"}};
        for (const auto& [id, stored] : orders)
        {
            pagetest::SetChecked(type->FindWindow(id), true);
            pagetest::Idle();
            EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), stored) << id;
        }
        for (const auto& [id, stored] : orders)
            if (before == stored)
                pagetest::SetChecked(type->FindWindow(id), true);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), before);
        ModuleProject()->ResetStatus(high);
        ModuleProject()->SetStatus(status);
    }

    // Another acid of the catalogue, chosen once for both cation resins, brings the primary
    // filter its own level, and with the next entry (the choice designs nothing) its own
    // capacity; back to hydrochloric acid, its own return (its level of 100 g/l with it).
    {
        const double hclVolume = Primary("compcomp/vol");
        EXPECT_EQ(pagetest::FindByName(CurrentPage(), "primary.acid"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "(as in mixbed step)"), nullptr);
        wxWindow* acid = pagetest::FindByName(CurrentPage(), "regenerant1");
        ASSERT_NE(acid, nullptr);
        ASSERT_TRUE(pagetest::Choose(acid, "H2SO4"));
        pagetest::Idle();
        EXPECT_EQ(PrimaryDetail("stepcomp/rm")->GetStringValue(), "H2SO4");
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), "H2SO4");
        EXPECT_NEAR(Number(Field("Specific consumption")), 150.0, 1e-9);
        EXPECT_NEAR(Primary("compcomp/vol"), hclVolume, 1e-9);
        pagetest::TypeAndEnter(Field("Specific consumption"), "150");
        Design();
        EXPECT_NEAR(Primary("compcomp/nk"), 0.9, 1e-9);
        EXPECT_GE(Primary("compcomp/vol"), hclVolume);
        Screenshot("resins-and-regenerants-sulphuric-acid");
        ASSERT_TRUE(pagetest::Choose(acid, "HCl"));
        pagetest::Idle();
        pagetest::TypeAndEnter(Field("Specific consumption"), "100");
        Design();
        EXPECT_EQ(PrimaryDetail("stepcomp/rm")->GetStringValue(), "HCl");
        EXPECT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/rmb"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("compcomp/vol"), volumeAt100, 1e-9);
    }
    // A safety factor reaches the resin volume and is taken back; a capacity is stated on the
    // filter page in manual mode, not here.
    {
        const double volume = Primary("compcomp/vol");
        EXPECT_EQ(Field("Operating capacity, given"), nullptr);
        pagetest::TypeAndEnter(Field("Safety factor"), "2");
        Design();
        EXPECT_NEAR(Primary("compcomp/sf"), 2.0, 1e-12);
        EXPECT_GT(Primary("compcomp/vol"), volume);
        pagetest::TypeAndEnter(Field("Safety factor"), "1");
        Design();
        EXPECT_NEAR(Primary("compcomp/vol"), volume, 1e-9);
    }

    // The filter dimensioning shows the cation step's column beside the mixed bed's, each with
    // its cycle time, throughput of a cycle, vessel and bed.
    SwitchUnits("us");
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    Screenshot("filter-dimensioning-us-default");
    SwitchUnits("iso");
    EXPECT_NEAR(Number(Field("Resin volume (as supplied)")), Primary("compcomp/vol"), 0.5);
    EXPECT_NEAR(Number(Field("Gross capacity")), Primary("step/wbrutto"), 1.0);
    EXPECT_NEAR(Primary("step/wbrutto"), 200000.0, 0.1);
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Mixbed step"), nullptr);
    for (const char* gone : {"Design velocity", "Diameter (0: from the velocity)", "Wall thickness (0: catalogue)",
                             "Throughput per cycle", "Cation leakage to the mixed bed", "Gross flow rate"})
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), gone), nullptr) << gone;
    Screenshot("filter-dimensioning-cation-step");
    // One table: the primary filter's column and the bed's resins on the same rows.
    {
        auto* grid = dynamic_cast<wxFlexGridSizer*>(Field("Resin volume (as supplied)")->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), 5); // label, unit, cation step, the bed's pair, the manual switch
    }
    // A vessel of a given diameter is built as given.
    const double diameter = Primary("filter/d");
    pagetest::TypeAndEnter(Field("Filter diameter"), "1900");
    pagetest::Idle();
    EXPECT_NEAR(Primary("filter/d"), 1900.0, 1e-9);
    EXPECT_NEAR(Number(Field("Filter diameter")), 1900.0, 0.5);
    // The vessel's wall is the catalogue's for its size (9.8 mm at 1.9 m, read between 8 mm at 1 m
    // and 10 mm at 2 m); a wall and a lining given narrow the inside further: the area shrinks, the
    // outside stays as given.
    {
        EXPECT_NEAR(Primary("filter/ds"), 9.8, 1e-9);
        EXPECT_NEAR(Number(Field("Wall thickness")), 9.8, 0.05);
        // Inside the wall and the new project's 5 mm lining.
        const double area = Primary("filter/fa");
        EXPECT_NEAR(area, M_PI / 4.0 * 1.8704 * 1.8704, 1e-9);
        pagetest::TypeAndEnter(Field("Wall thickness"), "10");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "5");
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/ds"), 10.0, 1e-9);
        EXPECT_NEAR(Primary("filter/ds.gum"), 5.0, 1e-9);
        EXPECT_NEAR(Primary("filter/d"), 1900.0, 1e-9);
        EXPECT_NEAR(Primary("filter/fa"), area * (1.87 * 1.87) / (1.8704 * 1.8704), 1e-9);
        Screenshot("filter-dimensioning-cation-step-given-vessel");
        // Below the catalogue's least wall the least is taken.
        pagetest::TypeAndEnter(Field("Wall thickness"), "1");
        pagetest::TypeAndEnter(Field("Thickness of rubber lining"), "0");
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/ds"), 4.0, 1e-9);
        EXPECT_NEAR(Primary("filter/fa"), M_PI / 4.0 * 1.892 * 1.892, 1e-12);
    }
    // Cleared, or typed below the catalogue's least vessel, the diameter is that least one; the
    // vessel sized before is typed back.
    for (const char* typed : {"", "100"})
    {
        pagetest::TypeAndEnter(Field("Filter diameter"), typed);
        pagetest::Idle();
        EXPECT_NEAR(Primary("filter/d"), 400.0, 1e-9) << "'" << typed << "'";
        EXPECT_NEAR(Number(Field("Filter diameter")), 400.0, 0.5) << "'" << typed << "'";
    }
    pagetest::TypeAndEnter(Field("Filter diameter"), wxString::FromCDouble(diameter));
    pagetest::Idle();
    EXPECT_NEAR(Primary("filter/d"), diameter, 1e-9);
    EXPECT_LE(Primary("filter/v"), 110.0);


    // The regeneration sequence: one row of tabs, the parameters, each filter's sequence, and
    // each filter's net production and waste water.
    {
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        wxNotebook* book = books.front();
        const std::vector<wxString> tabs = {"Regeneration parameter", "Reg. Seq. (Cation step)", "Reg. Seq. (Mixbed)",
                                            "Net production and waste water (Cation Step)",
                                            "Net production and waste water (Mixedbed)"};
        ASSERT_EQ(book->GetPageCount(), tabs.size());
        for (std::size_t i = 0; i < tabs.size(); ++i)
            EXPECT_EQ(book->GetPageText(i), tabs[i]);
        // The primary filter's waste: the ammonium it took up over its cycle and all of its
        // hydrochloric acid as chloride, more than the cations (the excess that regenerates).
        {
            book->SetSelection(3);
            pagetest::Idle();
            wxWindow* waste = book->GetPage(3);
            auto shown = [&](const char* name) { return Number(pagetest::FindByName(waste, name)); };
            const double chloride = Primary("stepcomp/rb.neutral") / 0.03646;
            EXPECT_NEAR(Primary("step/m.cl"), chloride, 1e-9 * chloride);
            EXPECT_NEAR(shown("step/m.cl#2"), chloride, 1e-3 * chloride);
            // The backwash with condensate brings its cations as well.
            const double taken = Primary("step/m.na_k_nh4") + Primary("step/m.th");
            const double cycle = Primary("step/wbrutto");
            EXPECT_NEAR(taken, Primary("compcomp/il") * (cycle + Primary("step/vol.bw")) / cycle,
                        1e-9 * taken);
            EXPECT_GT(Primary("step/m.na_k_nh4"), 0.9 * taken); // ammonium above all
            EXPECT_NEAR(shown("step/m.na_k_nh4#2"), Primary("step/m.na_k_nh4"),
                        1e-3 * Primary("step/m.na_k_nh4"));
            // All of the acid is counted in the waste, the share beyond the cations as well.
            EXPECT_NEAR(Primary("stepcomp/m.neutral"), chloride, 1e-6 * chloride);
            // As delivered: hydrochloric acid of 30 %.
            EXPECT_NEAR(Primary("stepcomp/rb.delivered"), Primary("stepcomp/rb.neutral") / 0.30, 1e-9);
            EXPECT_NEAR(shown("step/c.cl#2") * Primary("step/vol.waste"), chloride, 1e-3 * chloride);
            EXPECT_NEAR(shown("netCapacity#0"), Primary("step/wnetto"), 1e-3 * Primary("step/wnetto"));
            EXPECT_EQ(pagetest::Shown(pagetest::FindByName(waste, "stepcomp/rm#1")), "HCl");
            Screenshot("regeneration-waste-water-cation-step");
            book->SetSelection(4);
            pagetest::Idle();
            // The bed's net water per run; the plant's "project/wnetto" is its net water per day.
            EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(4), "netCapacity#0")), Value("step/wnetto", 1),
                        1e-3 * Value("step/wnetto", 1));
            Screenshot("regeneration-waste-water-mixed-bed");
        }
        EXPECT_EQ(book->GetPageText(1), "Reg. Seq. (Cation step)");
        book->SetSelection(1);
        pagetest::Idle();
        const double backwash = Primary("step/vol.bw"), time = Primary("step/t.bw");
        EXPECT_GT(backwash, 0.0);
        ASSERT_GT(time, 0.0);
        pagetest::TypeAndEnter(Inner(book->GetPage(1))->FindField("step/t.bw", 2), "30");
        pagetest::Idle();
        EXPECT_NEAR(Primary("step/t.bw"), 30.0, 1e-9);
        EXPECT_NEAR(Primary("step/vol.bw"), 30.0 / time * backwash, 1e-6 * backwash);
        EXPECT_GT(Primary("stepcomp/t.in1"), 10.0); // acid contact time of a real regeneration
        EXPECT_GT(Primary("step/vol.waste"), Primary("step/vol.serv") - 1e-9);
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        // The table is headed by the primary filter's resin type, its resin below it.
        EXPECT_EQ(PrimaryDetail("compcomp/resin.type")->GetStringValue(), "SAC");
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "SAC"), nullptr);
        Screenshot("regeneration-sequence-cation-step");
    }
    // Progressive injection: sulphuric acid, chosen once for both cation resins, goes in two
    // dilutions where the catalogue's table gives a first portion at the feed's calcium share
    // (its first row, 20 %, for a condensate without calcium), at the catalogue's 2 % and 4 %.
    // The acid brings its level and strengths; the bed's cation temperature is no acid's value
    // and stays as stored.
    {
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ModuleProject()->FindDetail("stepcomp/reg.temp", 1, -1, -1, 1)->SetValue(25.0);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("stepcomp/reg.temp", 1, -1, -1, 1), 25.0);
        EXPECT_TRUE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/konz.a1.portion"), 20.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a2.portion"), 80.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a1"), 2.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a2"), 4.0, 1e-9);
        DetailPage* resins = Inner(CurrentPage());
        ASSERT_NE(resins, nullptr);
        EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "progressive.lead")->IsEnabled());
        pagetest::TypeAndEnter(resins->FindField("stepcomp/konz.a2", 2), "10");
        Design();
        EXPECT_NEAR(Primary("stepcomp/konz.a2"), 10.0, 1e-9);
        ASSERT_GT(Primary("stepcomp/vol.in2"), 0.0);
        VtPanel* page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (1. dilution)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("stepcomp/vol.in2", 2)), Primary("stepcomp/vol.in2"),
                    0.006);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("stepcomp/konz.a2", 2)), 10.0, 1e-9);
        Screenshot("regeneration-sequence-cation-step-progressive");
        // The bed's cation resin, with the same acid, in two dilutions as well; an entry there
        // recalculates the bed's totals, and the plant's water is that of both steps.
        book->SetSelection(2);
        pagetest::Idle();
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (1. dilution) (u)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (2. dilution) (u)"), nullptr);
        DetailPage* bed = Inner(book->GetPage(2));
        ASSERT_NE(bed, nullptr);
        const double settling = Value("step/t.set", 1), total = Value("step/t.serv", 1);
        pagetest::TypeAndEnter(bed->FindField("step/t.set", 1), wxString::Format("%g", settling + 10.0));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
        EXPECT_NEAR(Value("project/vol.serv.all"), Value("step/vol.serv", 1) + Primary("step/vol.serv"), 1e-9);
        EXPECT_NEAR(Value("project/vol.waste.all"), Value("step/vol.waste", 1) + Primary("step/vol.waste"), 1e-9);
        Screenshot("regeneration-sequence-progressive");
        // "Reset to default" on the cation step's table: both backwash velocities are the
        // design's again.
        wxWindow* reset = pagetest::FindByName(book->GetPage(1), "reset.default.cation");
        ASSERT_NE(reset, nullptr);
        pagetest::Click(reset);
        pagetest::Idle();
        const double bedVelocity = Value("step/v.bw", 1), primaryVelocity = Primary("step/v.bw");
        ASSERT_GT(bedVelocity, 0.0);
        ASSERT_GT(primaryVelocity, 0.0);
        pagetest::TypeAndEnter(bed->FindField("step/v.bw", 1), "12");
        pagetest::TypeAndEnter(Inner(book->GetPage(1))->FindField("step/v.bw", 2), "30");
        pagetest::Idle();
        EXPECT_NEAR(Value("step/v.bw", 1), 12.0, 1e-12);
        EXPECT_NEAR(Primary("step/v.bw"), 30.0, 1e-12);
        pagetest::Click(reset);
        pagetest::Idle();
        EXPECT_NEAR(Value("step/v.bw", 1), bedVelocity, 1e-9);
        EXPECT_NEAR(Primary("step/v.bw"), primaryVelocity, 1e-9);
        // Switched off, one dilution at the catalogue's one-step strength.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "progressive.lead"), false);
        pagetest::Idle();
        EXPECT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_NEAR(Primary("stepcomp/konz.a1.portion"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/konz.a1"), 4.0, 1e-9);
        page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(1), "Acid Injection (2. dilution)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(1), "Acid Injection"), nullptr);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "HCl"));
        pagetest::Idle();
        // Hydrochloric acid: the bed's cation resin in one dilution, its injection rows follow.
        EXPECT_FALSE(ModuleProject()->FindDetail("stepcomp/progressive", 1, -1, -1, 1)->GetBoolValue());
        page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        ASSERT_EQ(book->GetPageText(2), "Reg. Seq. (Mixbed)");
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (2. dilution) (u)"), nullptr);
        EXPECT_EQ(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (1. dilution) (u)"), nullptr);
        EXPECT_NE(pagetest::FindByLabel(book->GetPage(2), "Acid Injection (u)"), nullptr);
    }
    {
        VtPanel* page = WalkToSequence();
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        // The first tab shows the regeneration parameters of every resin, the primary's acid
        // as the design left it; nothing there can be edited.
        book->SetSelection(0);
        pagetest::Idle();
        EXPECT_EQ(book->GetPageText(0), "Regeneration parameter");
        auto shown = pagetest::FindAll<VtTextCtrl>(book->GetPage(0));
        ASSERT_FALSE(shown.empty());
        for (VtTextCtrl* f : shown)
            EXPECT_FALSE(f->IsEditable());
        // One table: label, unit, the primary filter's resin, the bed's cation and anion resins.
        wxWindow* resinType = pagetest::FindByLabel(book->GetPage(0), "Resin type");
        ASSERT_NE(resinType, nullptr);
        auto* table = dynamic_cast<wxFlexGridSizer*>(resinType->GetContainingSizer());
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(table->GetCols(), 5);
        // The primary filter's acid, all of it in the first dilution of a single-dilution
        // regeneration, as supplied and as applied.
        ASSERT_FALSE(PrimaryDetail("stepcomp/progressive")->GetBoolValue());
        EXPECT_GT(Primary("stepcomp/rb.neutral"), 0.0);
        EXPECT_NEAR(Primary("stepcomp/rb1"), Primary("stepcomp/rb.neutral"), 1e-9);
        EXPECT_NEAR(Primary("stepcomp/rb2"), 0.0, 1e-9);
        EXPECT_NEAR(Primary("stepcomp/vol.a1"), Primary("stepcomp/vol.in1") * 1000.0, 1e-6);
        EXPECT_NEAR(Number(pagetest::FieldAfterLabel(book->GetPage(0), "Amount")), Primary("stepcomp/rb1"),
                    1e-3 * Primary("stepcomp/rb1"));
        // The acid as supplied at the catalogue's strength (hydrochloric acid, 30 %), beside the
        // bed's cation resin's as entered.
        EXPECT_EQ(pagetest::FieldAfterLabel(book->GetPage(0), "Concentration as supplied"),
                  pagetest::FindByName(book->GetPage(0), "primary.konz.d"));
        EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(0), "primary.konz.d")), 30.0, 1e-9);
        Screenshot("regeneration-parameter");
        // Hydrochloric acid in one dilution: the primary filter keeps no second concentration.
        EXPECT_DOUBLE_EQ(Primary("stepcomp/konz.a2"), 0.0);
        book->SetSelection(2);
        pagetest::Idle();
        Screenshot("regeneration-sequence-mixed-bed");
        // The filling and fast-rinse rates shown are the ones the design ran with: the plant flow
        // the project was made with (the catalogue's), through the bed's cross-section at the
        // velocities shown.
        auto* sequence = dynamic_cast<DetailPage*>(book->GetPage(2));
        if (!sequence && !pagetest::FindAll<DetailPage>(book->GetPage(2)).empty())
            sequence = pagetest::FindAll<DetailPage>(book->GetPage(2)).front();
        ASSERT_NE(sequence, nullptr);
        // The bed's table scrolls by the pixel; every cell of its own rows has a border all
        // round, the totals stand at the left like the other labels, and of the mixing row's
        // empty cells only the bed volumes and "refers to" are the small ones.
        {
            int x = 0, y = 0;
            sequence->GetScrollPixelsPerUnit(&x, &y);
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
            wxWindow* mixing = pagetest::FindByLabel(sequence, "Mixing (air) (u)");
            ASSERT_NE(mixing, nullptr);
            auto* grid = dynamic_cast<wxFlexGridSizer*>(mixing->GetContainingSizer());
            ASSERT_NE(grid, nullptr);
            for (const char* text : {"Backwash separation (u)", "Settling (u)", "Draining", "Mixing (air) (u)",
                                     "Cycle rinse (d)", "Total service water:", "Total waste water:", "Velocity"})
            {
                SCOPED_TRACE(text);
                wxWindow* w = pagetest::FindByLabel(sequence, text);
                ASSERT_NE(w, nullptr);
                ASSERT_NE(grid->GetItem(w), nullptr);
                EXPECT_EQ(grid->GetItem(w)->GetFlag() & wxALL, wxALL);
                EXPECT_EQ(grid->GetItem(w)->GetBorder(), 3);
                EXPECT_EQ(grid->GetItem(w)->GetFlag() & wxALIGN_RIGHT, 0);
            }
            for (const char* key : {"step/v.bw", "step/t.drain", "step/vol.serv", "step/vol.waste"})
            {
                SCOPED_TRACE(key);
                ASSERT_NE(grid->GetItem(sequence->FindField(key, 1)), nullptr);
                EXPECT_EQ(grid->GetItem(sequence->FindField(key, 1))->GetFlag() & wxALL, wxALL);
            }
            const int at = grid->GetChildren().IndexOf(grid->GetItem(mixing));
            ASSERT_GE(at, 0);
            const int sizes[] = {3, 3, 5};
            for (int i = 0; i < 3; ++i)
            {
                wxSizerItem* cell = grid->GetItem(static_cast<std::size_t>(at + 5 + i));
                ASSERT_NE(cell, nullptr);
                ASSERT_TRUE(cell->IsSpacer());
                EXPECT_EQ(cell->GetSpacer().x, sizes[i]) << i;
            }
        }
        const double area = Value("step/q.bw", 1) / Value("step/v.bw", 1);
        EXPECT_NE(Value("step/q.fast", 1), Value("project/qbrutto"));
        // The primary filter's rinse runs at its own velocity through its own filter.
        EXPECT_NEAR(Primary("step/q.fast"), Primary("step/v.fast") * Primary("step/q.bw") / Primary("step/v.bw"), 1e-9);
        EXPECT_NEAR(Value("step/q.fill", 1), Value("step/q.fast", 1), 1e-9);
        for (const auto& [rate, velocity] : {std::pair{"step/q.fill", "step/v.fill"}, {"step/q.fast", "step/v.fast"}})
        {
            SCOPED_TRACE(rate);
            VtTextCtrl* field = sequence->FindField(rate, 1);
            ASSERT_NE(field, nullptr);
            EXPECT_GT(Number(field), 0.0);
            EXPECT_NEAR(Number(field), Value(rate, 1), 1e-3);
            EXPECT_NEAR(Value(velocity, 1) * area, Value(rate, 1), 1e-6);
        }
        SwitchLanguage("de");
        EXPECT_EQ(book->GetPageText(2), wxGetTranslation("Reg. Seq. (Mixbed)"));
        // The mixing row's flow marker stands untranslated; the others' are translated.
        EXPECT_NE(pagetest::FindByLabel(sequence, wxGetTranslation("Mixing (air)") + " (u)"), nullptr);
        EXPECT_NE(wxGetTranslation("(u)"), "(u)");
        EXPECT_NE(pagetest::FindByLabel(sequence, wxGetTranslation("Settling") + " " + wxGetTranslation("(u)")),
                  nullptr);
        EXPECT_EQ(book->GetPageText(3), wxGetTranslation("Net production and waste water (Cation Step)"));
        EXPECT_NE(book->GetPageText(3), "Net production and waste water (Cation Step)");
        // The parameters' rows and dilution heads in German.
        book->SetSelection(0);
        pagetest::Idle();
        for (const char* label : {"Resin type", "Concentration as applied", "Volume as supplied", "1. Dilution"})
        {
            EXPECT_NE(wxGetTranslation(label), label);
            EXPECT_NE(pagetest::FindByLabel(book->GetPage(0), wxGetTranslation(label)), nullptr) << label;
        }
        Screenshot("regeneration-parameter-de");
        book->SetSelection(1);
        pagetest::Idle();
        Screenshot("regeneration-sequence-cation-step-de");
        SwitchLanguage("en");
        // The new step's title is the module's name, translated there and back.
        EXPECT_EQ(Panel()->GetTree()->GetItemText(Panel()->GetTree()->GetModuleItem(0)), "Condensate polishing");
        // A unit switch reaches the tab not shown as well.
        book->SetSelection(2);
        pagetest::Idle();
        SwitchUnits("us");
        const double bwVelocity = Primary("step/v.bw");
        ASSERT_GT(bwVelocity, 0.0);
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("step/v.bw", 2)),
                    UnitSystemManager::FromISO(std::string("m/h"), "us", bwVelocity), 0.05);
        const double net = UnitSystemManager::FromISO(std::string("m3"), "us", Primary("step/wnetto"));
        EXPECT_NEAR(Number(pagetest::FindByName(book->GetPage(3), "netCapacity#0")), net, 1e-3 * net);
        SwitchUnits("iso");
        EXPECT_NEAR(Number(Inner(book->GetPage(1))->FindField("step/v.bw", 2)), bwVelocity, 0.05);
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);

    // Neutralisation of the mixed bed's waste switched on where its regeneration is chosen: the
    // bed's waste is counted from the primary filter's effluent and never asks for a negative dose.
    {
        wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
        ASSERT_NE(type, nullptr);
        auto* neutral = dynamic_cast<wxCheckBox*>(type->FindWindow(10072));
        ASSERT_NE(neutral, nullptr);
        pagetest::SetChecked(neutral, true);
        pagetest::Idle();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/neutral", 1)->GetBoolValue());
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        ASSERT_EQ(book->GetPageCount(), 5u);
        book->SetSelection(4);
        pagetest::Idle();
        for (int k : {1, 2})
            EXPECT_GE(Value("stepcomp/rb.delta", 1, -1, -1, k), 0.0);
        // The bed's waste holds its caustic's sodium and only the cations that slip through the
        // primary filter (2 % of those the primary filter takes up with its own cycle's water).
        const double fromWater =
            Value("step/m.na_k_nh4", 1) + Value("step/m.th", 1) - Value("stepcomp/m.neutral", 1, -1, -1, 2);
        EXPECT_LT(fromWater, 0.05 * Primary("compcomp/il"));
        wxWindow* waste = book->GetPage(4);
        EXPECT_NEAR(Number(pagetest::FindByName(waste, "step/m.cl#1")), Value("step/m.cl", 1),
                    1e-3 * Value("step/m.cl", 1));
        Screenshot("waste-water-neutralisation");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    }

    // One cycle-rinse switch for the plant: the primary filter rinses with the mixed bed, at the
    // gross flow for the catalogue's time, and both take the catalogue's shorter fast rinse with
    // it; switched off, its rinse is gone again.
    {
        const double regeneration = Primary("step/t.serv"), waste = Primary("step/vol.waste");
        const double fastRinse = Primary("step/t.fast");
        wxWindow* cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
        ASSERT_NE(cycle, nullptr);
        pagetest::SetChecked(cycle, true);
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_TRUE(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
        EXPECT_TRUE(PrimaryDetail("step/cyclerinse")->GetBoolValue());
        EXPECT_NEAR(Primary("step/q.cyc"), 200.0, 1e-9);
        EXPECT_NEAR(Primary("step/t.cyc"), 30.0, 1e-9);
        EXPECT_NEAR(Primary("step/vol.cyc"), 100.0, 1e-9);
        EXPECT_NEAR(Primary("step/v.cyc"), 200.0 / Primary("filter/fa"), 1e-9);
        EXPECT_NEAR(Primary("step/bv.cyc"), 100.0 / (Primary("compcomp/vol") / 1000.0), 1e-9);
        const DetailData cycleFastRinse = Settings::GetSetting("CP", "bv.fast.cycle.init", "-", "-", "-");
        ASSERT_TRUE(cycleFastRinse.IsOk());
        EXPECT_NEAR(Primary("step/bv.fast.in"), cycleFastRinse.GetDoubleValue(), 1e-9);
        EXPECT_NEAR(Value("step/bv.fast.in", 1), cycleFastRinse.GetDoubleValue(), 1e-9);
        // The rinse's time, less what the fast rinse saves.
        EXPECT_GT(Primary("step/t.serv"), regeneration + 30.0 + Primary("step/t.fast") - fastRinse - 1e-9);
        EXPECT_LE(Primary("step/vol.waste"), waste + 1e-9); // the rinse water circulates back
        // The pages follow each other: the filters are sized before their regeneration.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = book->GetPage(1);
        auto* flow = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "step/q.cyc"));
        ASSERT_NE(flow, nullptr);
        EXPECT_TRUE(flow->IsEnabled());
        EXPECT_FALSE(flow->IsEditable());
        EXPECT_NEAR(Number(flow), 200.0, 0.05);
        // The rinse stands far down the tab: scrolled to it for the picture.
        ScrollTo(flow);
        Screenshot("regeneration-sequence-cation-step-cycle-rinse");
        // The bed's cycle rinse gives its water too, in cubic metres and in the bed's volumes.
        book->SetSelection(2);
        pagetest::Idle();
        if (DetailPage* bed = Inner(book->GetPage(2)); bed != nullptr)
        {
            for (const char* key : {"step/vol.cyc", "step/bv.cyc"})
            {
                VtTextCtrl* shown = bed->FindField(key, 1);
                ASSERT_NE(shown, nullptr) << key;
                EXPECT_NEAR(Number(shown), Value(key, 1), 0.006) << key;
            }
        }
        else
            ADD_FAILURE() << "no mixed-bed tab";
        book->SetSelection(1);
        pagetest::Idle();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
        pagetest::SetChecked(cycle, false);
        pagetest::Idle();
        DesignWithEnter();
        EXPECT_FALSE(PrimaryDetail("step/cyclerinse")->GetBoolValue());
        for (const char* key : {"step/q.cyc", "step/t.cyc", "step/vol.cyc", "step/v.cyc"})
            EXPECT_EQ(Primary(key), 0.0) << key;
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        book = pagetest::FindAll<wxNotebook>(page).front();
        book->SetSelection(1);
        pagetest::Idle();
        flow = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(book->GetPage(1), "step/q.cyc"));
        ASSERT_NE(flow, nullptr);
        EXPECT_FALSE(flow->IsEnabled());
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    }

    // Without the primary filter its results are cleared.
    wxWindow* use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
    ASSERT_NE(use, nullptr);
    pagetest::SetChecked(use, false);
    pagetest::Idle();
    DesignWithEnter();
    EXPECT_EQ(Primary("compcomp/vol"), 0.0);
    // ... its column of the resins page stays but takes no entries; the bed's columns do.
    for (const char* name : {"primary.resin", "progressive.lead"})
        EXPECT_FALSE(pagetest::FindByName(CurrentPage(), name)->IsEnabled()) << name;
    EXPECT_FALSE(Field("Max. leakage [%]")->IsEnabled());
    EXPECT_FALSE(Field("Specific consumption")->IsEnabled());
    EXPECT_FALSE(Inner(CurrentPage())->FindField("step/lz", 2)->IsEnabled());
    EXPECT_FALSE(pagetest::FindByLabel(CurrentPage(), "Primary SAC")->IsEnabled());
    EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "resin1")->IsEnabled());
    // The primary resin can still be looked up in the product information, and the bed's ratio
    // and cycle time are still typed.
    EXPECT_TRUE(pagetest::FindByName(CurrentPage(), "product.info.lead")->IsEnabled());
    for (const char* key : {"step/ratio.sac.sba", "step/lz"})
        EXPECT_TRUE(Inner(CurrentPage())->FindField(key, 1)->IsEnabled()) << key;
    Screenshot("primary-cation-filter-off");
    {
        // ... its column of the filter dimensioning and its regeneration tab are gone.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        wxWindow* cationHead = pagetest::FindByLabel(CurrentPage(), "Cation step");
        ASSERT_NE(cationHead, nullptr);
        EXPECT_FALSE(cationHead->IsShown());
        EXPECT_TRUE(pagetest::FindByLabel(CurrentPage(), "Mixbed step")->IsShown());
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        ASSERT_EQ(books.front()->GetPageCount(), 3u);
        EXPECT_EQ(books.front()->GetPageText(1), "Reg. Seq. (Mixbed)");
        EXPECT_EQ(books.front()->GetPageText(2), "Net production and waste water (Mixedbed)");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        use = pagetest::FindByLabel(CurrentPage(), "Use primary cation step");
        ASSERT_NE(use, nullptr);
    }
    pagetest::SetChecked(use, true);
    pagetest::Idle();
    DesignWithEnter();
    EXPECT_GT(Primary("compcomp/vol"), 0.0);

    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        ASSERT_NE(ChoosePage(p), nullptr) << p;
        Screenshot(pagetest::FileNameOf(p));
    }
    {
        // The primary filter's resin has its own priced line on the cost page; a price typed
        // there enters the plant's capital cost.
        VtPanel* costs = ChoosePage("Cost calculations");
        ASSERT_NE(costs, nullptr);
        EXPECT_NE(pagetest::FindByLabel(costs, "Polycat SAC 8"), nullptr);
        EXPECT_NEAR(Value("cost/cc.volume.resin3"), Primary("compcomp/vol"), 1e-9);
        // System and net capacity are both per day.
        int perDay = 0;
        for (wxStaticText* label : pagetest::FindAll<wxStaticText>(costs))
            perDay += label->GetLabel() == "[m3/d]" ? 1 : 0;
        EXPECT_EQ(perDay, 2);
        const double before = Value("cost/cost.system.total");
        const double pricedAt = Value("cost/cc.cost.resin3");
        auto fields = pagetest::FindAll<VtTextCtrl>(costs);
        // The price field follows its resin's volume field in the page's order.
        VtTextCtrl* price = nullptr;
        for (std::size_t i = 0; i + 1 < fields.size(); ++i)
            if (std::abs(Number(fields[i]) - Primary("compcomp/vol")) < 0.5)
                price = fields[i + 1];
        ASSERT_NE(price, nullptr);
        pagetest::TypeAndEnter(price, "10");
        pagetest::Idle();
        EXPECT_NEAR(Value("cost/cc.cost.resin3"), 10.0, 1e-9);
        EXPECT_NEAR(Value("cost/cost.system.total") - before, (10.0 - pricedAt) * Primary("compcomp/vol"), 1e-6);
        Screenshot("cost-calculations-primary-resin");
    }
    {
        // A primary filter regenerated with sulphuric acid while the bed takes hydrochloric acid:
        // its acid has a line of its own, and the price typed there enters the operating cost
        // with the primary filter's acid of one bed cycle.
        // The resins page chooses one acid for both cation resins; a project stored with another
        // acid for the primary filter still costs it on a line of its own.
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto storePrimaryAcid = [&](const char* acid) {
            // As the resins page stores another acid: it and its catalogue values.
            Project* project = ModuleProject();
            project->FindDetail("stepcomp/rm", 2, -1, -1, 1)->SetValue(wxString(acid));
            auto setting = [&](const char* name, const char* resin, const char* process) {
                return Settings::GetSetting("CP", name, acid, resin, process).GetDoubleValue();
            };
            const std::pair<const char*, double> values[] = {
                {"stepcomp/rmb", setting("rmb.init", "Polycat SAC 8", "GS")},
                {"stepcomp/konz.d", setting("konzd.init", "-", "-")},
                {"stepcomp/konz.a1", setting("konza1.init", "-", "-")},
                {"stepcomp/konz.a2", 0.0},
                {"stepcomp/bv.ww.in", setting("bv.ww.c.init", "-", "-")}};
            for (const auto& [key, value] : values)
                project->FindDetail(key, 2, -1, -1, 1)->SetValue(value);
            project->SetChanged(true);
            ModuleProject()->ResetStatus(2);
        };
        storePrimaryAcid("H2SO4");
        // The change lowers the project's status: the pages are walked to the costs again.
        for (const char* p : {"Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(p), nullptr) << p;
        VtPanel* costs = ChoosePage("Cost calculations");
        ASSERT_NE(costs, nullptr);
        wxWindow* line = pagetest::FindByLabel(costs, "H2SO4 (96.00%)");
        ASSERT_NE(line, nullptr);
        // The lines stand in the order of their labels: the primary filter's acid before the bed's.
        EXPECT_EQ(ModuleProject()->FindDetail("cost/op.name.regen1")->GetStringValue(), "H2SO4 (96.00%)");
        EXPECT_TRUE(ModuleProject()->FindDetail("cost/op.name.regen2")->GetStringValue().StartsWith("HCl ("));
        EXPECT_TRUE(ModuleProject()->FindDetail("cost/op.name.regen3")->GetStringValue().StartsWith("NaOH ("));
        // The line's fields: its amount of acid as delivered, then its price.
        std::vector<wxWindow*> fields;
        bool after = false;
        for (wxWindow* w : line->GetParent()->GetChildren())
        {
            if (w == line)
                after = true;
            else if (after && dynamic_cast<VtTextCtrl*>(w))
                fields.push_back(w);
        }
        ASSERT_GE(fields.size(), 2u);
        // Its amount: the primary filter's acid as delivered in a year, in tonnes.
        const double primaryRunTime = Primary("step/lz") > 0.0 ? Primary("step/lz") : Value("step/lz", 1);
        const double perYear = Primary("stepcomp/rb.delivered") / primaryRunTime * 8760.0;
        ASSERT_GT(perYear, 0.0);
        EXPECT_NEAR(Number(fields[0]), perYear / 1000.0, 0.006);
        const double before = Value("cost/cost.oper.annual");
        const double pricedAt = Value("cost/op.cost.regen1");
        pagetest::TypeAndEnter(fields[1], "90");
        pagetest::Idle();
        EXPECT_NEAR(Value("cost/op.cost.regen1"), 90.0, 1e-12);
        // The price is per tonne of the acid as delivered: the year's acid at that price.
        const double acidCost = (90.0 - pricedAt) * perYear / 1000.0;
        EXPECT_NEAR(Value("cost/cost.oper.annual") - before, acidCost, 1e-3 * acidCost);
        // The water rows show the plant's water of a year, as the costs count it.
        for (const auto& [label, key] : {std::pair<const char*, const char*>{"Supply and service water",
                                                                             "cost/op.amount.servwater"},
                                         {"Waste water", "cost/op.amount.wastewater"}})
        {
            SCOPED_TRACE(label);
            wxWindow* name = pagetest::FindByLabel(costs, label);
            ASSERT_NE(name, nullptr);
            VtTextCtrl* amount = nullptr;
            bool next = false;
            for (wxWindow* w : name->GetParent()->GetChildren())
            {
                if (w == name)
                    next = true;
                else if (next && !amount)
                    amount = dynamic_cast<VtTextCtrl*>(w);
            }
            ASSERT_NE(amount, nullptr);
            EXPECT_GT(Value(key), 0.0);
            EXPECT_NEAR(Number(amount), Value(key), 0.05 + 1e-3 * Value(key));
        }
        auto* tabs = dynamic_cast<wxNotebook*>(pagetest::FindById(costs, IRXCostsPanel::ID_NOTEBOOK));
        ASSERT_NE(tabs, nullptr);
        tabs->SetSelection(1);
        pagetest::Idle();
        Screenshot("cost-calculations-primary-acid");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        storePrimaryAcid("HCl");
        for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations"})
            ASSERT_NE(ChoosePage(p), nullptr) << p;
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "H2SO4 (96.00%)"), nullptr);
    }
    {
        // The conversion rates are fetched on a transfer thread: the button waits meanwhile, the
        // page goes on; the list takes the fetched rate (rates per US dollar: 1.1 / 0.8 USD per
        // EUR) and the project keeps its own until it is copied.
        auto* costs = dynamic_cast<IRXCostsPanel*>(CurrentPage());
        ASSERT_NE(costs, nullptr);
        auto* currency = dynamic_cast<wxChoice*>(pagetest::FindById(costs, IRXCostsPanel::ID_CURRENCY));
        ASSERT_NE(currency, nullptr);
        ASSERT_TRUE(pagetest::Choose(currency, currency->GetString(costs->GetCurrencyCodes().Index("USD"))));
        const double projectRate = Value("cost/currency.rate");
        auto waitFor = [&](const char* caption) {
            for (int i = 0; i < 500; ++i)
            {
                for (const wxString& m : pagetest::Record().messages)
                    if (m.Contains(caption))
                        return true;
                wxMilliSleep(10);
                pagetest::Idle(1);
            }
            return false;
        };
        std::mutex gate;
        gate.lock(); // the server answers once the page has been looked at during the transfer
        nettest::LocalHttpServer server([&](const nettest::Request&) {
            std::lock_guard<std::mutex> wait(gate);
            return nettest::Response{
                200, "<UN_OPERATIONAL_RATES_DATASET>"
                     "<UN_OPERATIONAL_RATES><f_curr_code>EUR</f_curr_code><rate>0.8</rate></UN_OPERATIONAL_RATES>"
                     "<UN_OPERATIONAL_RATES><f_curr_code>USD</f_curr_code><rate>1.1</rate></UN_OPERATIONAL_RATES>"
                     "</UN_OPERATIONAL_RATES_DATASET>"};
        });
        Network::SetCurrencyFeedAddress(server.Base() + "/rates");
        Network::SetConnectionVerified(true);
        pagetest::Record().Clear();
        wxWindow* update = pagetest::FindById(costs, IRXCostsPanel::ID_UPDATE_RATES);
        ASSERT_NE(update, nullptr);
        pagetest::Click(update);
        EXPECT_TRUE(costs->IsUpdatingRates());
        EXPECT_FALSE(update->IsEnabled());
        pagetest::Idle();
        gate.unlock();
        EXPECT_TRUE(waitFor("Conversion Rate Update Info"));
        Network::SetCurrencyFeedAddress("");
        EXPECT_FALSE(costs->IsUpdatingRates());
        EXPECT_TRUE(update->IsEnabled());
        EXPECT_NEAR(costs->GetListRate(), 1.1 / 0.8, 1e-9);
        EXPECT_NEAR(Value("cost/currency.rate"), projectRate, 1e-12);
        for (const auto& e : pagetest::Record().handlerErrors)
            ADD_FAILURE() << e;
        pagetest::Record().Clear(); // the success message was expected

        // A download that fails after the connection test, and a reply that cannot be read: the
        // box says the update failed, and the cause stands once in the log.
        nettest::LocalHttpServer garbage([](const nettest::Request&) { return nettest::Response{200, "no rates"}; });
        const struct {
            wxString address;
            const char* logged;
        } failures[] = {
            {wxString::Format("http://127.0.0.1:%d/rates", nettest::ClosedPort()),
             "log: Failed to connect to the currency server."},
            {garbage.Base() + "/rates", "log: Invalid data received from currency server."},
        };
        for (const auto& f : failures)
        {
            SCOPED_TRACE(f.logged);
            Network::SetCurrencyFeedAddress(f.address);
            Network::SetConnectionVerified(true);
            pagetest::Record().Clear();
            pagetest::Click(update);
            EXPECT_TRUE(waitFor("Conversion Rate Update Error"));
            Network::SetCurrencyFeedAddress("");
            int logged = 0;
            for (const wxString& m : pagetest::Record().messages)
                logged += m.StartsWith(f.logged) ? 1 : 0;
            EXPECT_EQ(logged, 1) << "the cause is logged once";
            EXPECT_TRUE(update->IsEnabled());
        }
        pagetest::Record().Clear();
    }
    EXPECT_GT(Value("compcomp/vol", 1, 1, 1, 1), 0.0);

    for (const char* p : {"Resins and regenerants", "Filter dimensioning"})
    {
        ASSERT_NE(ChoosePage(p), nullptr) << p;
        SwitchUnits("us");
        Screenshot(pagetest::FileNameOf(p) + "-us");
        SwitchUnits("iso");
        SwitchLanguage("de");
        Screenshot(pagetest::FileNameOf(p) + "-de");
        SwitchLanguage("en");
    }

    // Walked to its last page, the project stands at the status of that page, its place in the
    // list: reopened, every page is open and showing the last one changes nothing.
    for (const char* p : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
        ASSERT_NE(ChoosePage(p), nullptr) << p;
    EXPECT_EQ(ModuleProject()->GetStatus(), static_cast<long>(kPages.size()));
    const double stored = Primary("compcomp/vol");
    ASSERT_TRUE(Save());
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Primary("compcomp/vol"), stored, 1e-9);
    ASSERT_NE(ChoosePage("Plant overview"), nullptr);
    EXPECT_FALSE(Panel()->IsProjectChanged());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
    for (const auto& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
}


// The mixed bed's tab of the sequence page, with and without the primary cation filter ahead: an
// Enter in an input as it shows stores nothing, marks nothing and keeps the status the cost page
// raised, but still calculates and shows the page again; a changed value is taken, marks the
// project and calculates.
TEST_F(CpPages, MixedBedSequenceEnterChangesOnlyWhatItChanged)
{
    StartPlant("Polisher sequence Enter");
    ASSERT_FALSE(HasFatalFailure());
    pagetest::Record().answer = wxNO;
    for (const bool primary : {true, false})
    {
        SCOPED_TRACE(primary ? "with the primary cation filter" : "mixed bed alone");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        wxWindow* use = pagetest::FindByName(CurrentPage(), "use.lead");
        ASSERT_NE(use, nullptr);
        pagetest::SetChecked(use, primary);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue(), primary);
        // The cost page stands higher than the sequence: leaving it keeps its status.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr);
        const long raised = ModuleProject()->GetStatus();
        ASSERT_GT(raised, 4);
        wxNotebook* book = pagetest::FindAll<wxNotebook>(page).front();
        const std::size_t tab = primary ? 2 : 1;
        ASSERT_EQ(book->GetPageText(tab), "Reg. Seq. (Mixbed)");
        book->SetSelection(tab);
        pagetest::Idle();
        DetailPage* bed = Inner(book->GetPage(tab));
        ASSERT_NE(bed, nullptr);
        DetailData* result = ModuleProject()->FindDetail("step/t.serv", 1);
        ASSERT_NE(result, nullptr);
        struct Input
        {
            const char* key;
            int component;
        };
        const Input inputs[] = {{"step/v.bw", -1},     {"step/t.set", -1},     {"step/t.drain", -1},
                                {"step/v.mix", -1},    {"step/t.mix", -1},     {"step/q.fill", -1},
                                {"step/q.fast", -1},   {"stepcomp/v.in1", 1}, {"stepcomp/v.in1", 2}};
        // The stored message flags are those of the calculation before the last: one calculation
        // brings them up to the messages the pages raised before this one.
        ASSERT_NE(bed->FindField("step/v.bw", 1), nullptr);
        EnterIn(bed->FindField("step/v.bw", 1), wxString(), *result);
        for (const Input& in : inputs)
        {
            SCOPED_TRACE(std::string(in.key) + " " + std::to_string(in.component));
            VtTextCtrl* field = bed->FindField(in.key, 1, in.component);
            ASSERT_NE(field, nullptr);
            ExpectAnUnchangedEnterOnlyCalculates(field, *result);
            // The Enter calculates: a calculation pending from before is pending no more.
            ModuleProject()->SetChanged(true);
            pagetest::PressEnter(field);
            pagetest::Idle();
            EXPECT_FALSE(ModuleProject()->GetChanged());
        }
        // A new settling time is taken and lengthens the regeneration by as much.
        VtTextCtrl* settling = bed->FindField("step/t.set", 1);
        const double before = Value("step/t.set", 1), total = Value("step/t.serv", 1);
        const EnterEffect changed = EnterIn(settling, wxString::Format("%g", before + 10.0), *result);
        EXPECT_TRUE(changed.calculated);
        EXPECT_TRUE(changed.marked);
        EXPECT_TRUE(ModuleProject()->GetChanged());
        EXPECT_NEAR(Value("step/t.set", 1), before + 10.0, 1e-9);
        EXPECT_NEAR(Value("step/t.serv", 1), total + 10.0, 1e-6);
        EXPECT_NEAR(Number(settling), before + 10.0, 1e-9);
        // A changed value puts the later pages back to the sequence.
        EXPECT_EQ(ModuleProject()->GetStatus(), 4);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page is made of several tabs: the mixed bed's tab, built after the first one has
// raised the project's status, still takes the defaults of the project's first opening (the
// cycle rinse at the gross flow for the catalogue's time, the catalogue's sequence times);
// opened again, the page keeps what the engineer changed.
TEST_F(CpPages, FirstOpeningOfTheSequencePageSetsTheMixedBedDefaults)
{
    NewProject("CP", "Polisher first opening");
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    wxWindow* cycle = pagetest::FindByName(CurrentPage(), "cyclerinse");
    ASSERT_NE(cycle, nullptr);
    pagetest::SetChecked(cycle, true);
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_TRUE(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue());
    auto setting = [](const char* name) {
        const DetailData d = Settings::GetSetting("CP", name, "-", "-", "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };
    const double cycleTime = setting("t.cyc.init");
    ASSERT_GT(cycleTime, 0.0);
    ModuleProject()->FindDetail("step/q.cyc", 1)->SetValue(1.0);
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(1.0);
    const char* times[][2] = {{"step/t.drain", "t.drain.init"}, {"step/v.mix", "v.mix.init"},
                              {"step/t.mix", "t.mix.init"}};
    for (const auto& [key, name] : times)
        ModuleProject()->FindDetail(key, 1)->SetValue(0.0);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/q.cyc", 1), 200.0, 1e-9);
    EXPECT_NEAR(Value("step/t.cyc", 1), cycleTime, 1e-9);
    // A time the catalogue gives is taken; one it lacks leaves the stored value.
    for (const auto& [key, name] : times)
        EXPECT_NEAR(Value(key, 1), std::isnan(setting(name)) ? 0.0 : setting(name), 1e-9) << key;
    ModuleProject()->FindDetail("step/t.cyc", 1)->SetValue(12.0);
    ModuleProject()->FindDetail("step/t.mix", 1)->SetValue(3.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr);
    EXPECT_NEAR(Value("step/t.cyc", 1), 12.0, 1e-9);
    EXPECT_NEAR(Value("step/t.mix", 1), 3.0, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// What the resins page's choices and entries bring along. A caustic chosen anew (a stored project
// held another) brings the catalogue's specific consumption, concentrations and temperature for
// it; a resin chosen anew its swelling rate and a safety factor of 1, the bed's anion resin the
// permissible silica it gives; the first dilution's portion leaves the rest to the second, in
// the primary filter's column as in the bed's; the cycle-rinse switch sets both fast rinses; the
// regeneration type puts later pages back.
// The resins page opens with the acid the project holds, without trailing blanks, and with
// hydrochloric acid where it holds none. The bed's resin ratio is the engineer's: it stays as
// typed through the design, and leaving the page asks nothing about it even where the resins'
// volumes lie outside the catalogue's band.
TEST_F(CpPages, ResinsPageAcidAndTypedRatio)
{
    StartPlant("Polisher acid and ratio");
    ASSERT_FALSE(HasFatalFailure());
    for (const auto& [stored, shown] : {std::pair{"", "HCl"}, std::pair{"H2SO4  ", "H2SO4"}, std::pair{"HCl", "HCl"}})
    {
        SCOPED_TRACE(stored);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->SetValue(wxString(stored));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        auto* acid = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), "regenerant1"));
        ASSERT_NE(acid, nullptr);
        EXPECT_EQ(acid->GetStringSelection(), shown);
        EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 1)->GetStringValue(), shown);
    }
    VtTextCtrl* ratio = Inner(CurrentPage())->FindField("step/ratio.sac.sba", 1);
    ASSERT_NE(ratio, nullptr);
    EXPECT_TRUE(ratio->IsEnabled());
    pagetest::TypeAndEnter(ratio, "2.25");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/ratio.sac.sba", 1), 2.25);
    // Three times the anion resin the bed needs: far outside the band of volumes.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("compcomp/sf", 1, 2), "3");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const wxString& m : pagetest::Record().messages)
        ADD_FAILURE() << m;
    EXPECT_DOUBLE_EQ(Value("step/ratio.sac.sba", 1), 2.25);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(Number(Inner(CurrentPage())->FindField("step/ratio.sac.sba", 1)), 2.25);
}

// Opening the resins page gives each column's resin its column's type (a stored type with
// trailing blanks is that type and stays as stored) and the catalogue's swelling of the resin.
TEST_F(CpPages, ResinsPageOpensWithTheColumnsTypesAndSwelling)
{
    StartPlant("Polisher resin types");
    ASSERT_FALSE(HasFatalFailure());
    struct Case
    {
        int step, component;
        const char* stored;
        const char* opened;
    };
    const Case cases[] = {{2, 1, "SAC  ", "SAC  "}, {1, 1, "SBA", "SAC"}, {1, 2, "", "SBA"}};
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const Case& c : cases)
    {
        ModuleProject()->FindDetail("compcomp/resin.type", c.step, 1, 1, c.component)->SetValue(wxString(c.stored));
        ModuleProject()->FindDetail("compcomp/sr", c.step, 1, 1, c.component)->SetValue(9.5);
    }
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.step) + " " + std::to_string(c.component));
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.type", c.step, 1, 1, c.component)->GetStringValue(),
                  c.opened);
        const wxString resin = ModuleProject()->FindDetail("compcomp/resin.name", c.step, 1, 1, c.component)->GetStringValue();
        const DetailData sr = Settings::GetSetting("CP", "sr", "-", resin.ToStdString(), "-");
        ASSERT_TRUE(sr.IsOk()) << resin;
        EXPECT_DOUBLE_EQ(Value("compcomp/sr", c.step, 1, 1, c.component), sr.GetDoubleValue());
    }
}

TEST_F(CpPages, ResinsPageChoicesBringTheirCatalogueValues)
{
    StartPlant("Polisher resin choices");
    ASSERT_FALSE(HasFatalFailure());
    auto setting = [](const char* name, const char* regenerant, const char* resin) {
        const DetailData d = Settings::GetSetting("CP", name, regenerant, resin, "-");
        return d.IsOk() ? d.GetDoubleValue() : NAN;
    };

    // The caustic: a project that held another one takes caustic soda at its own values (the
    // design refuses the caustic it does not know until then).
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    for (const char* key : {"stepcomp/rmb", "stepcomp/konz.d", "stepcomp/konz.a1", "stepcomp/reg.temp"})
        ModuleProject()->FindDetail(key, 1, -1, -1, 2)->SetValue(1.0);
    ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->SetValue(wxString("KOH"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
    pagetest::Idle();
    pagetest::Record().Clear();
    EXPECT_EQ(ModuleProject()->FindDetail("stepcomp/rm", 1, -1, -1, 2)->GetStringValue(), "NaOH");
    const std::pair<const char*, const char*> caustic[] = {{"stepcomp/rmb", "rmb.init"},
                                                           {"stepcomp/konz.d", "konzd.init"},
                                                           {"stepcomp/konz.a1", "konza1.init"},
                                                           {"stepcomp/reg.temp", "reg.temp.init"}};
    for (const auto& [key, name] : caustic)
    {
        ASSERT_FALSE(std::isnan(setting(name, "NaOH", "-"))) << name;
        EXPECT_NEAR(Value(key, 1, -1, -1, 2), setting(name, "NaOH", "-"), 1e-9) << key;
    }
    // The caustic's temperature: from freezing point upwards, never warmer than the catalogue's
    // range for the anion resin (a plain mixed bed keeps the range's lower end as well); a
    // warmer one is refused and the temperature stays.
    {
        const DetailData range = Settings::GetSetting("CP", "reg.temp.init", "NaOH", "-", "-");
        ASSERT_TRUE(range.HasMinValue() && range.HasMaxValue());
        ASSERT_GT(range.GetMinValue(), 2.0);
        ASSERT_LT(range.GetMaxValue(), 95.0);
        struct Typed
        {
            const char* text;
            double stored;
            bool refused;
        };
        for (const Typed& t : {Typed{"2", 2.0, false}, Typed{"0", 0.0, false}, Typed{"95", 0.0, true},
                               Typed{"30", 30.0, false}})
        {
            SCOPED_TRACE(t.text);
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/reg.temp", 1, 2), t.text);
            pagetest::Idle();
            EXPECT_NEAR(Value("stepcomp/reg.temp", 1, -1, -1, 2), t.stored, 1e-9);
            EXPECT_EQ(!pagetest::Record().messages.empty(), t.refused);
        }
        pagetest::Record().Clear();
    }
    // The caustic chosen again is no new one: an engineer's level stays.
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 2), "100");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), 100.0, 1e-9);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant2"), "NaOH"));
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 2), 100.0, 1e-9);

    // Resins: each column's new resin with its swelling rate and a safety factor of 1.
    struct ResinCase
    {
        const char* choice;
        int step, component;
        const char* resin;
    };
    for (const ResinCase& c : {ResinCase{"primary.resin", 2, 1, "Polycat SAC 8 macro"},
                               ResinCase{"resin1", 1, 1, "MB SAC macro 1"},
                               ResinCase{"resin2", 1, 2, "MB SBA type 1 macro 1"}})
    {
        SCOPED_TRACE(c.resin);
        wxWindow* safety = Inner(CurrentPage())->FindField("compcomp/sf", c.step, c.component);
        ASSERT_NE(safety, nullptr);
        pagetest::TypeAndEnter(safety, "1.4");
        pagetest::Idle();
        ASSERT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.4, 1e-12);
        ModuleProject()->FindDetail("compcomp/sr", c.step, 1, 1, c.component)->SetValue(99.0);
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), c.choice), c.resin));
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", c.step, 1, 1, c.component)->GetStringValue(),
                  c.resin);
        EXPECT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.0, 1e-12);
        ASSERT_FALSE(std::isnan(setting("sr", "-", c.resin)));
        EXPECT_NEAR(Value("compcomp/sr", c.step, 1, 1, c.component), setting("sr", "-", c.resin), 1e-12);
        // The resin chosen again is no new one: a safety factor given since stays.
        pagetest::TypeAndEnter(safety, "1.4");
        pagetest::Idle();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), c.choice), c.resin));
        pagetest::Idle();
        EXPECT_NEAR(Value("compcomp/sf", c.step, 1, 1, c.component), 1.4, 1e-12);
    }
    // The bed's gel resin again: the macroporous one has no capacity with sulphuric acid.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "resin1"), "MB SAC gel 1"));
    pagetest::Idle();
    // The anion resin sets the permissible silica.
    // A resin is only taken: the project's status and the highest it reached stay.
    ModuleProject()->FindDetail("step/wqsio2.info", 1)->SetValue(0.5);
    ModuleProject()->ResetStatus(5);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "resin2"), "MB SBA type 1 gel 1"));
    pagetest::Idle();
    EXPECT_EQ(ModuleProject()->GetStatus(), 5);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), 5);
    EXPECT_NEAR(Value("step/wqsio2.info", 1), setting("wqsio2.init", "-", "MB SBA type 1 gel 1"), 1e-12);
    // It is held in mg/l and shown in ppb, as its row's unit says.
    EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/wqsio2.info", 1)),
                1000.0 * setting("wqsio2.init", "-", "MB SBA type 1 gel 1"), 1e-6);

    // Portions: 30 % in the first dilution leaves 70 % for the second, in both cation columns;
    // the Enter sets the project and its highest status back to this page.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    for (int step : {2, 1})
    {
        SCOPED_TRACE(step);
        ASSERT_TRUE(ModuleProject()->FindDetail("stepcomp/progressive", step, -1, -1, 1)->GetBoolValue());
        ModuleProject()->ResetStatus(5);
        pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/konz.a1.portion", step, 1), "30");
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), 2);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), 2);
        EXPECT_NEAR(Value("stepcomp/konz.a1.portion", step, -1, -1, 1), 30.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/konz.a2.portion", step, -1, -1, 1), 70.0, 1e-9);
        EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1)), 70.0, 1e-9);
        EXPECT_EQ(pagetest::Shown(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1)), "70");
    }
    // Cycle rinse on and off: the bed's and the primary filter's fast-rinse fields show the
    // catalogue's volume for each, over what was typed; the project takes it with the page's next
    // transfer (here an Enter), not at the click.
    for (const bool rinse : {true, false})
    {
        SCOPED_TRACE(rinse);
        for (int step : {1, 2})
        {
            pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("step/bv.fast.in", step), "7");
            pagetest::Idle();
            ASSERT_NEAR(Value("step/bv.fast.in", step), 7.0, 1e-9);
        }
        pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "cyclerinse"), rinse);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), rinse);
        const double volume = setting(rinse ? "bv.fast.cycle.init" : "bv.fast.init", "-", "-");
        for (int step : {1, 2})
        {
            EXPECT_NEAR(Number(Inner(CurrentPage())->FindField("step/bv.fast.in", step)), volume, 1e-6) << step;
            EXPECT_NEAR(Value("step/bv.fast.in", step), 7.0, 1e-9) << step;
        }
        DesignWithEnter();
        for (int step : {1, 2})
            EXPECT_NEAR(Value("step/bv.fast.in", step), volume, 1e-9) << step;
    }
    // The regeneration type puts later pages back to be calculated where they were reached: a
    // parallel one from this page on, a serial one from the filter page on; neutralisation
    // always from this page on.
    struct StatusCase
    {
        int control;
        long reached, expected;
    };
    for (const StatusCase& c : {StatusCase{10061, 5, 3}, StatusCase{10060, 5, 2}, StatusCase{10062, 3, 3},
                                StatusCase{10060, 3, 3}, StatusCase{10072, 5, 2}})
    {
        SCOPED_TRACE(c.control);
        ModuleProject()->ResetStatus(c.reached);
        wxWindow* control = pagetest::FindById(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        auto* check = dynamic_cast<wxCheckBox*>(control);
        pagetest::SetChecked(control, check ? !check->GetValue() : true);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetStatus(), c.expected);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.expected);
    }
    Screenshot("resins-and-regenerants-choices");
    for (const wxString& error : pagetest::Record().handlerErrors)
        ADD_FAILURE() << error;
}

} // namespace

// The cost page recalculates through the design calculation: a design that cannot be worked out
// (an acid for which the catalogue gives the primary resin no capacity) is reported as a message
// when the page opens and after an entry, and the page stays; with a capacity typed in, the page
// calculates again without a message.
TEST_F(CpPages, CostPageReportsADesignThatFails)
{
    StartPlant("Polisher whose design fails on the cost page");
    ASSERT_FALSE(HasFatalFailure());
    for (const char* p : {"Filter dimensioning", "Regeneration sequence"})
        ASSERT_NE(ChoosePage(p), nullptr) << p;
    Project* project = ModuleProject();
    project->FindDetail("stepcomp/rm", 2, -1, -1, 1)->SetValue(wxString("NaOH"));
    project->FindDetail("compcomp/nk.init", 2, 1, 1, 1)->SetValue(0.0);
    pagetest::Record().Clear();
    VtPanel* costs = ChoosePage("Cost calculations");
    ASSERT_NE(costs, nullptr);
    auto reportedCapacity = [] {
        return std::count_if(pagetest::Record().handlerErrors.begin(), pagetest::Record().handlerErrors.end(),
                             [](const wxString& e) { return e.Contains("by hand"); });
    };
    EXPECT_EQ(reportedCapacity(), 1) << (pagetest::Record().handlerErrors.empty()
                                             ? wxString("nothing reported")
                                             : pagetest::Record().handlerErrors.front());
    auto fields = pagetest::FindAll<VtTextCtrl>(costs);
    ASSERT_FALSE(fields.empty());
    // A price typed in: the design is tried again and its failure reported again (once more
    // when the field also hands its value over on losing the focus).
    VtTextCtrl* price = nullptr;
    for (VtTextCtrl* f : fields)
        if (f->IsEditable() && f->IsEnabled())
            price = f;
    ASSERT_NE(price, nullptr);
    pagetest::TypeAndEnter(price, wxString::Format("%g", Number(price) + 1.0));
    pagetest::Idle();
    EXPECT_GE(reportedCapacity(), 2);
    // With a capacity of its own the primary resin is sized again on the next entry.
    project->FindDetail("compcomp/nk.init", 2, 1, 1, 1)->SetValue(1.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(price, wxString::Format("%g", Number(price) + 1.0));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    EXPECT_GT(Primary("compcomp/vol"), 0.0);
}

namespace
{

// The polisher's analysis notebook as the page shows it (null on another page).
WaterAnalysisNotebook* AnalysisNotebook(VtPanel* page) { return dynamic_cast<WaterAnalysisNotebook*>(page); }

std::string ListedMessages(ZuvuvuzMetaProjectPanel* panel)
{
    std::string all;
    if (auto* list = panel->GetMessageList())
        for (unsigned i = 0; i < list->GetCount(); ++i)
            all += list->GetString(i).utf8_string() + "\n";
    return all;
}

} // namespace

// Enter in the feed's flow designs the plant and posts the water's messages again: the list shows
// what still holds, not what the last posting left.
TEST_F(CpPages, FeedFlowEnterPostsTheWatersMessages)
{
    NewProject("CP", "Polisher flow entry");
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    for (const auto* rows : {&notebook->GetFeedPanel(1)->GetAnalysis()->GetCationRows(),
                             &notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows()})
        for (const auto& row : *rows)
            for (const auto& [ion, value] : {std::pair{"nh4", "0.028"}, std::pair{"hco3", "0.028"}})
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
    pagetest::Idle();
    const char* noSilica = "Water analysis: No silica load specified.";
    ASSERT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    Panel()->GetMessageList()->Clear();
    pagetest::TypeAndEnter(notebook->GetFeedPanel(1)->GetFlowField(), "120");
    pagetest::Idle();
    EXPECT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// A feed of the polisher: its clipboard buttons greyed show the graphics' own grey pictures, its
// flow's label stands without a colon beside the identification's labels with one, and Enter in
// its flow, water source or place designs the plant and tells the project window even when it
// changed nothing.
TEST_F(CpPages, AFeedPageShowsItsPicturesAndLabelsAndTellsEveryEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    WaterAnalysisFeedPage* feed = notebook->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    const std::pair<const char*, const char*> pictures[] = {{"paste.1", "/icons/i16/wa-paste-grey.png"},
                                                            {"copy.1", "/icons/i16/wa-copy-grey.png"}};
    for (const auto& [name, path] : pictures)
    {
        SCOPED_TRACE(name);
        auto* button = dynamic_cast<wxBitmapButton*>(pagetest::FindByName(feed, name));
        ASSERT_NE(button, nullptr);
        const wxImage grey = ImageLoader::LoadPageBitmap(path).ConvertToImage();
        ASSERT_TRUE(grey.IsOk()) << "the graphics archive has no " << path;
        ASSERT_TRUE(button->GetBitmapDisabled().IsOk());
        const wxImage shown = button->GetBitmapDisabled().ConvertToImage();
        ASSERT_EQ(shown.GetSize(), grey.GetSize());
        int differing = 0;
        for (int y = 0; y < grey.GetHeight(); ++y)
            for (int x = 0; x < grey.GetWidth(); ++x)
            {
                const int alpha = grey.HasAlpha() ? grey.GetAlpha(x, y) : 255;
                const int shownAlpha = shown.HasAlpha() ? shown.GetAlpha(x, y) : 255;
                if (alpha != shownAlpha ||
                    (alpha != 0 && (grey.GetRed(x, y) != shown.GetRed(x, y) ||
                                    grey.GetGreen(x, y) != shown.GetGreen(x, y) || grey.GetBlue(x, y) != shown.GetBlue(x, y))))
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        // A grey copy of the picture the enabled button shows.
        const wxImage label = button->GetBitmapLabel().ConvertToImage();
        ASSERT_EQ(label.GetSize(), grey.GetSize());
        int coloured = 0;
        for (int y = 0; y < label.GetHeight(); ++y)
            for (int x = 0; x < label.GetWidth(); ++x)
            {
                const bool opaque = !label.HasAlpha() || label.GetAlpha(x, y) != 0;
                EXPECT_EQ(opaque, !grey.HasAlpha() || grey.GetAlpha(x, y) != 0) << x << "," << y;
                if (opaque && (label.GetRed(x, y) != label.GetGreen(x, y) || label.GetGreen(x, y) != label.GetBlue(x, y)))
                    ++coloured;
                if (opaque)
                    EXPECT_TRUE(grey.GetRed(x, y) == grey.GetGreen(x, y) && grey.GetGreen(x, y) == grey.GetBlue(x, y))
                        << x << "," << y;
            }
        EXPECT_GT(coloured, 0);
    }
    std::vector<wxString> labels;
    for (wxStaticText* label : pagetest::FindAll<wxStaticText>(feed))
        labels.push_back(label->GetLabel());
    for (const char* text : {"Source flow rate", "Water source:", "Water type:", "Country:", "Place:",
                             "Water library:", "Date of sampling:"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), text), labels.end()) << text;
    EXPECT_EQ(std::find(labels.begin(), labels.end(), "Source flow rate:"), labels.end());

    DetailData* net = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(net, nullptr);
    for (wxWindow* field : {static_cast<wxWindow*>(feed->GetFlowField()),
                            pagetest::FindById(feed, WaterAnalysisFeedPage::ID_WATER_SOURCE), pagetest::FindById(feed, 12124)})
    {
        ASSERT_NE(field, nullptr);
        SCOPED_TRACE(field->GetId());
        const EnterEffect same = EnterIn(field, wxString(), *net);
        EXPECT_TRUE(same.calculated);
        EXPECT_TRUE(same.marked);
    }
    EXPECT_TRUE(Screenshot("water-analysis-feed-entered"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A feed page's header: the comments button 15 pixels below the header's top and the label "Date of
// sampling" 14 pixels below the button, the line under the
// header with a border of 5 pixels on the left, the right and above it but none below, and the
// analysis and its summary each in a border of 3 pixels.
TEST_F(CpPages, AFeedPageLaysOutItsHeaderLineAndAnalysis)
{
    ASSERT_NE(OpenSample("CP"), 0);
    WaterAnalysisNotebook* notebook = AnalysisNotebook(ChoosePage("Water analysis"));
    ASSERT_NE(notebook, nullptr);
    WaterAnalysisFeedPage* feed = notebook->GetFeedPanel(1);
    ASSERT_NE(feed, nullptr);
    wxWindow* comments = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_COMMENTS);
    ASSERT_NE(comments, nullptr);
    ASSERT_NE(comments->GetContainingSizer(), nullptr);
    EXPECT_EQ(comments->GetPosition().y - comments->GetContainingSizer()->GetPosition().y, 15);
    wxWindow* dateLabel = pagetest::FindByLabel(feed, "Date of sampling:");
    ASSERT_NE(dateLabel, nullptr);
    EXPECT_EQ(dateLabel->GetPosition().y - comments->GetRect().GetBottom() - 1, 14);

    wxWindow* flow = feed->GetFlowField();
    ASSERT_NE(flow, nullptr);
    int lines = 0;
    for (wxStaticLine* line : pagetest::FindAll<wxStaticLine>(feed))
    {
        if (line->GetParent() != flow->GetParent() || line->IsVertical() || !line->GetContainingSizer())
            continue;
        wxSizerItem* item = line->GetContainingSizer()->GetItem(line);
        ASSERT_NE(item, nullptr);
        ++lines;
        EXPECT_EQ(item->GetFlag() & wxALL, wxLEFT | wxRIGHT | wxTOP);
        EXPECT_EQ(item->GetBorder(), 5);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    }
    EXPECT_EQ(lines, 1);

    wxWindow* analysis = pagetest::FindById(feed, WaterAnalysisFeedPage::ID_ANALYSIS);
    ASSERT_NE(analysis, nullptr);
    wxSizer* column = analysis->GetContainingSizer();
    ASSERT_NE(column, nullptr);
    // The analysis and the summary under it.
    int framed = 0;
    bool below = false;
    for (wxSizerItem* item : column->GetChildren())
    {
        below = below || item->GetWindow() == analysis;
        if (!below || !item->GetWindow())
            continue;
        SCOPED_TRACE(item->GetWindow()->GetName().utf8_string());
        ++framed;
        EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_TRUE(item->GetFlag() & wxEXPAND);
    }
    EXPECT_EQ(framed, 2);
    EXPECT_TRUE(Screenshot("water-analysis-feed-header-and-analysis"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Leaving the polisher's water analysis: the condensate's temperature is held to the polisher's
// catalogue range ("CP" "temp.init", far above the mixed bed's), bounds included; the sodium and
// chloride that balancing added count as entered ions, and anions alone are refused with their own
// message. A feed cannot be added on the page; a water's messages follow each change of it, before
// the plant can be designed.
TEST_F(CpPages, TheWaterAnalysisIsThePolishersOwn)
{
    NewProject("CP", "Polisher water analysis");
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    auto* list = Panel()->GetMessageList();
    ASSERT_NE(list, nullptr);
    list->Clear();
    auto enter = [&](const char* ion, const char* value) {
        for (const auto* rows : {&notebook->GetFeedPanel(1)->GetAnalysis()->GetCationRows(),
                                 &notebook->GetFeedPanel(1)->GetAnalysis()->GetAnionRows()})
            for (const auto& row : *rows)
                if (row.key == ion)
                    pagetest::TypeAndEnter(row.input, value);
        pagetest::Idle();
    };
    for (const auto& [ion, value] : {std::pair{"nh4", "0.028"}, std::pair{"na", "0.0005"}, std::pair{"cl", "0.0005"},
                                     std::pair{"hco3", "0.028"}})
        enter(ion, value);
    // No plant flow yet, so no design: the messages come with the analysis.
    const char* noSilica = "Water analysis: No silica load specified.";
    EXPECT_NE(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    enter("sio2", "0.0003");
    EXPECT_EQ(ListedMessages(Panel()).find(noSilica), std::string::npos) << ListedMessages(Panel());
    wxWindow* add = pagetest::FindById(notebook->GetFeedPanel(1), WaterAnalysisFeedPage::ID_ADD_FEED);
    ASSERT_NE(add, nullptr);
    EXPECT_FALSE(add->IsEnabled());

    const DetailData polisher = Settings::GetSetting("CP", "temp.init", "-", "-", "-");
    const DetailData bed = Settings::GetSetting("MB", "temp.init", "-", "-", "-");
    ASSERT_GT(polisher.GetMaxValue(), bed.GetMaxValue());
    const double lo = polisher.GetMinValue(), hi = polisher.GetMaxValue();
    struct Case
    {
        double temperature, cations, sodiumAdded, anions, chlorideAdded;
        const char* said; // null: the page may be left
    };
    const char* hot = "Raw feed water temperature is out of range.";
    const char* noIons = "No ion concentrations were entered.";
    const char* noCations = "No cationic ion concentrations were entered.\n\nPlease specify cationic ion concentrations.";
    const std::vector<Case> cases = {
        {hi, 0.05, 0.0, 0.05, 0.0, nullptr},  {lo, 0.05, 0.0, 0.05, 0.0, nullptr}, {hi + 0.01, 0.05, 0.0, 0.05, 0.0, hot},
        {lo - 0.01, 0.0, 0.0, 0.0, 0.0, hot}, {hi, 0.0, 0.02, 0.05, 0.0, nullptr}, {hi, 0.0, 0.0, 0.05, 0.0, noCations},
        {hi, 0.0, 0.0, 0.0, 0.02, noCations}, {hi, 0.0, 0.0, 0.0, 0.0, noIons},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C, " << c.cations << "+" << c.sodiumAdded << " / "
                                          << c.anions << "+" << c.chlorideAdded << " meq/l");
        for (const auto& [key, value] :
             {std::pair{"liquid/temp", c.temperature}, std::pair{"liquid/sum.c.meql", c.cations},
              std::pair{"liquid/na.plus.meql", c.sodiumAdded}, std::pair{"liquid/sum.a.meql", c.anions},
              std::pair{"liquid/cl.plus.meql", c.chlorideAdded}})
            ModuleProject()->FindLiquidDetail(key, 1)->SetValue(value);
        pagetest::Record().Clear();
        EXPECT_EQ(notebook->Check(), c.said == nullptr);
        std::string said;
        for (const wxString& m : pagetest::Record().messages)
            said += m.utf8_string();
        if (c.said)
            EXPECT_NE(said.find(c.said), std::string::npos) << said;
        else
            EXPECT_TRUE(said.empty()) << said;
    }
}

// A polisher stored with two feeds: neither feed page offers to add one; the blend shows no gross
// water volume, and Enter in its water source designs the plant, marking the project window only
// when the source changed.
TEST_F(CpPages, AStoredBlendOfTwoCondensates)
{
    StartPlant("Polisher two feeds");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetFeedCount(), 2);
    for (int feed : {1, 2})
        EXPECT_FALSE(pagetest::FindById(notebook->GetFeedPanel(feed), WaterAnalysisFeedPage::ID_ADD_FEED)->IsEnabled())
            << feed;
    notebook->GetNotebook()->SetSelection(2);
    pagetest::Idle();
    WaterAnalysisBlendPage* blend = notebook->GetBlendPanel();
    ASSERT_NE(blend, nullptr);
    EXPECT_EQ(pagetest::FindByName(blend, "project/wbrutto"), nullptr);
    // A blend is mixed from the feeds: its page has no water-library box, not even a hidden one.
    EXPECT_EQ(blend->GetLibraryBox(), nullptr);
    for (int id : {WaterAnalysisBlendPage::ID_LIBRARY_LOAD, WaterAnalysisBlendPage::ID_LIBRARY_STORE})
        EXPECT_EQ(pagetest::FindById(blend, id), nullptr) << id;
    EXPECT_TRUE(Screenshot("water-analysis-blend"));
    DetailData* net = p.FindDetail("project/qnetto");
    ASSERT_NE(net, nullptr);
    wxWindow* source = pagetest::FindById(blend, WaterAnalysisBlendPage::ID_WATER_SOURCE);
    const EnterEffect effect = EnterIn(source, "Turbine condensate", *net);
    EXPECT_TRUE(effect.calculated);
    EXPECT_TRUE(effect.marked);
    EXPECT_EQ(p.FindLiquidDetail("liquid/water.source", 0)->GetStringValue(), "Turbine condensate");
    // The same source entered again designs the plant with the blend as it stands, but is no
    // change: the project window is not marked.
    const EnterEffect again = EnterIn(source, wxString(), *net);
    EXPECT_TRUE(again.calculated);
    EXPECT_FALSE(again.marked);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The primary filter's swelling rate is that of the resin it holds, as the design takes it: the
// catalogue's default resin of a new plant brings its own, a capacity stated in manual mode
// leaves it, and another resin chosen brings that resin's.
TEST_F(CpPages, FilterPageShowsThePrimaryResinsSwelling)
{
    StartPlant("Polisher primary swelling");
    ASSERT_FALSE(HasFatalFailure());
    auto catalogue = [&](const wxString& resin) {
        const DetailData sr = Settings::GetSetting("CP", "sr", "-", resin.ToStdString(), "-");
        return sr.IsOk() ? sr.GetDoubleValue() : NAN;
    };
    auto expectShown = [&](const char* at) {
        SCOPED_TRACE(at);
        const wxString resin = PrimaryDetail("compcomp/resin.name")->GetStringValue();
        const double sr = catalogue(resin);
        ASSERT_GT(sr, 0.0) << resin;
        EXPECT_NEAR(Primary("compcomp/sr"), sr, 1e-12) << resin;
        DetailPage* filter = Inner(CurrentPage());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(pagetest::Shown(filter->FindField("compcomp/sr", 2, 1)), wxString::Format("%.2f", sr)) << resin;
    };
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    expectShown("the new plant's resin");
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10103), true);
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10104), "0.9");
    pagetest::Idle();
    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10106), "0.4");
    pagetest::Idle();
    ASSERT_NEAR(Primary("compcomp/nk.init"), 0.9, 1e-9);
    expectShown("capacities stated by hand");
    Screenshot("filter-dimensioning-primary-swelling-manual");
    // Another resin in the filter: its own swelling, and the stale one of a stored project goes.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const wxString other = "Polycat SAC 8 macro";
    ASSERT_NE(PrimaryDetail("compcomp/resin.name")->GetStringValue(), other);
    ASSERT_NE(catalogue(other), catalogue(PrimaryDetail("compcomp/resin.name")->GetStringValue()));
    ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "primary.resin"), other));
    pagetest::Idle();
    const_cast<DetailData*>(PrimaryDetail("compcomp/sr"))->SetValue(0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    expectShown("another resin");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

namespace
{

// The names a choice offers, one a line.
std::string Offered(wxWindow* window)
{
    std::string all;
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            all += choice->GetString(i).utf8_string() + "\n";
    return all;
}

} // namespace

// Each resin column offers the resins rated for the feed water's temperature. A stored resin
// not offered gives way to the default one; a column none of whose resins stands the water offers
// none and is left without a resin.
TEST_F(CpPages, ResinsPageOffersTheResinsRatedForTheFeedTemperature)
{
    StartPlant("Polisher feed temperature");
    ASSERT_FALSE(HasFatalFailure());
    // The scenario's condensate is cooled to what the bed's anion resin stands.
    EXPECT_DOUBLE_EQ(ModuleProject()->FindLiquidDetail("liquid/temp", 0)->GetDoubleValue(), 60.0);
    const char* const sac = "MB SAC gel 1\nMB SAC macro 1\n";
    const char* const sba = "MB SBA type 1 gel 1\nMB SBA type 1 macro 1\n";
    const char* const primary = "Polycat SAC 8\nPolycat SAC 8 macro\n";
    struct Column
    {
        const char* choice;
        int step, component;
        const char* stored;
    };
    const Column columns[] = {{"primary.resin", 2, 1, "Polycat SAC 8 macro"},
                              {"resin1", 1, 1, "No such resin"},
                              {"resin2", 1, 2, ""}};
    struct Case
    {
        double temperature;
        bool primaryFilter;
        const char* offered[3]; // the resins each column offers
        const char* opened[3];  // the resin each column opens with
    };
    const Case cases[] = {
        {60.0, true, {primary, sac, sba}, {"Polycat SAC 8 macro", "MB SAC gel 1", "MB SBA type 1 gel 1"}},
        {90.0, true, {primary, sac, ""}, {"Polycat SAC 8 macro", "MB SAC gel 1", ""}},
        {125.0, true, {"", "", ""}, {"", "", ""}},
        // The primary filter's column is filled whether or not the filter runs.
        {125.0, false, {"", "", ""}, {"", "", ""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << c.temperature << " C" << (c.primaryFilter ? "" : ", no primary filter"));
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        for (long liquid : {0L, 1L})
            ModuleProject()->FindLiquidDetail("liquid/temp", liquid)->SetValue(c.temperature);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(c.primaryFilter);
        for (const Column& col : columns)
            ModuleProject()->FindDetail("compcomp/resin.name", col.step, 1, 1, col.component)->SetValue(wxString(col.stored));
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        pagetest::Idle();
        for (int i = 0; i < 3; ++i)
        {
            const Column& col = columns[i];
            SCOPED_TRACE(col.choice);
            auto* choice = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), col.choice));
            ASSERT_NE(choice, nullptr);
            EXPECT_EQ(Offered(choice), c.offered[i]);
            EXPECT_EQ(choice->GetStringSelection(), c.opened[i]);
            EXPECT_EQ(ModuleProject()->FindDetail("compcomp/resin.name", col.step, 1, 1, col.component)->GetStringValue(),
                      c.opened[i]);
        }
        if (c.temperature > 100.0 && c.primaryFilter)
            Screenshot("resins-and-regenerants-unrated-resins");
    }
    // A running primary filter without a resin is reported by the calculation, and nothing else.
    for (const auto& e : pagetest::Record().handlerErrors)
        EXPECT_EQ(e, "Calculation: Primary cation filter: no resin is chosen.");
}

// While the primary filter runs, the page opens with the permissible conductivity and resistivity
// of the bed's cation resin and the silica of its anion resin, whatever they held; a bed's cation
// resin chosen then leaves them. The bed's resin bounds the permissible resistivity from above and
// the conductivity from below, neither on the other side.
TEST_F(CpPages, ResinsPageOpensWithTheBedsPermissibleEndPoint)
{
    StartPlant("Polisher permissible end point");
    ASSERT_FALSE(HasFatalFailure());
    auto setting = [](const char* name, const wxString& resin) {
        return Settings::GetSetting("CP", name, "-", resin.ToStdString(), "-").GetDoubleValue();
    };
    auto resin = [&](int k) { return ModuleProject()->FindDetail("compcomp/resin.name", 1, 1, 1, k)->GetStringValue(); };
    for (bool primary : {false, true})
    {
        SCOPED_TRACE(primary ? "with the primary filter" : "without it");
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
        ModuleProject()->FindDetail("arrangement/use.primary.cation")->SetValue(primary);
        for (const char* key : {"step/wqws.info", "step/wqlf.info", "step/wqsio2.info"})
            ModuleProject()->FindDetail(key, 1)->SetValue(0.5);
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        const double r = setting("wqws.init", resin(1));
        ASSERT_GT(r, 0.0);
        EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), r);
        EXPECT_DOUBLE_EQ(Value("step/wqlf.info", 1), 1.0 / r);
        EXPECT_DOUBLE_EQ(Value("step/wqsio2.info", 1), setting("wqsio2.init", resin(2)));
        EXPECT_NEAR(MaximumOf(Inner(CurrentPage())->FindField("step/wqws.info", 1)), r, 1e-9);
        EXPECT_DOUBLE_EQ(MinimumOf(Inner(CurrentPage())->FindField("step/wqws.info", 1)), 0.0);
        // The permissible conductivity is bounded below by the bed's purest water only: a
        // primary filter's resin may give a higher one.
        EXPECT_NEAR(MinimumOf(Inner(CurrentPage())->FindField("step/wqlf.info", 1)), 1.0 / r, 1e-9);
        EXPECT_GE(MaximumOf(Inner(CurrentPage())->FindField("step/wqlf.info", 1)), 99999.0);
    }
    // The primary filter runs: the bed's cation resin chosen anew leaves the permissible values.
    ModuleProject()->FindDetail("step/wqws.info", 1)->SetValue(0.5);
    auto* bed = pagetest::FindByName(CurrentPage(), "resin1");
    ASSERT_TRUE(pagetest::Choose(bed, "MB SAC macro 1"));
    pagetest::Idle();
    EXPECT_EQ(resin(1), "MB SAC macro 1");
    EXPECT_DOUBLE_EQ(Value("step/wqws.info", 1), 0.5);
}

// Whatever a page's choices, ticks and buttons change is the project's: the project window is
// marked changed by each of them (Save stores only a marked project, Close asks only then). The
// water analysis has tests of its own.
TEST_F(CpPages, EveryControlOfTheSamplesPagesMarksTheWindow)
{
    ASSERT_NE(OpenSample("CP"), 0);
    pagetest::ExpectEveryControlMarksTheWindow(*this, kPages, {"Water analysis"});
}

// The resin, acid, progressive regeneration and adopted end point chosen on the sample are
// marked, asked for at Close, saved and found again after reopening.
TEST_F(CpPages, ResinsPageChoicesAreSavedAndFoundAfterReopening)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::ExpectResinsPageChoicesSaved(*this);
}

// What each choice and tick of the resins page leaves of the project's status, on a project that
// had reached the cost page: a regenerant, chosen anew or again, and a progressive regeneration
// set the project and its highest status back to this page; a resin, new or the same, is only
// taken and leaves the status alone (the next entry sets it back). Each marks the window, except
// a resin chosen again, which is no change. An acid chosen again keeps the level typed for it.
TEST_F(CpPages, ResinsPageChoicesSetTheStatusTheirControlsStandFor)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    auto choice = [&](const char* name) { return dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name)); };
    auto other = [&](const char* name) {
        wxChoice* c = choice(name);
        for (unsigned i = 0; c && i < c->GetCount(); ++i)
            if (c->GetString(i) != c->GetStringSelection())
                return c->GetString(i);
        return wxString();
    };
    pagetest::TypeAndEnter(Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1), "123");
    pagetest::Idle();
    ASSERT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-9);

    enum class Use { Same, Other, Tick };
    struct Case
    {
        const char* control;
        Use use;
        long status, high;
        bool marked;
    };
    const Case cases[] = {
        {"regenerant1", Use::Same, 2, 2, true},   {"regenerant2", Use::Same, 2, 2, true},
        {"progressive", Use::Tick, 2, 2, true},   {"progressive.lead", Use::Tick, 2, 2, true},
        {"resin2", Use::Other, 5, 5, true},       {"primary.resin", Use::Other, 5, 5, true},
        {"primary.resin", Use::Same, 5, 5, false}, {"resin1", Use::Same, 5, 5, false},
        {"cyclerinse", Use::Tick, 2, 2, true},    {"bwsep.demi", Use::Tick, 2, 2, true},
        {"use.lead", Use::Tick, 2, 2, true},      {"use.lead", Use::Tick, 2, 2, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        ModuleProject()->ResetStatus(5);
        wxWindow* control = pagetest::FindByName(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        const wxString entry = c.use == Use::Other ? other(c.control)
                               : c.use == Use::Same ? choice(c.control)->GetStringSelection()
                                                    : wxString();
        const auto effect = EditOnPage([&](wxWindow*) {
            if (c.use == Use::Tick)
                pagetest::SetChecked(control, !dynamic_cast<wxCheckBox*>(control)->GetValue());
            else
                ASSERT_TRUE(pagetest::Choose(control, entry));
        });
        EXPECT_EQ(ModuleProject()->GetStatus(), c.status);
        EXPECT_EQ(ModuleProject()->GetHighStatus(), c.high);
        EXPECT_EQ(effect.marked, c.marked);
    }
    EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), 123.0, 1e-9);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A switch, a progressive regeneration, a regeneration order, a bed resin and an adopted end
// point of the polisher's resins page leave the design to the next Enter: the plant's and the filters' dimensioning
// messages of the last design no longer hold and go at once, while the water's, the resins' and
// the regeneration's stay (nothing designs them again before that Enter).
TEST_F(CpPages, ResinsPageSwitchesClearTheDimensioningMessagesOnly)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    // The messages by number: the plant's dimensioning (19, 8 to 13) and the filters' (6, 7, 14,
    // 21) go, the water analysis's (0 to 3, 17, 18), the resins' (5, 20) and the regeneration's
    // (15, 16, 22, 23) stay.
    long dimensioning = 0;
    for (int id : {19, 8, 9, 10, 11, 12, 13, 6, 7, 14, 21})
        dimensioning |= 1L << id;
    const long all = (1L << 24) - 1;
    DetailData* flags = ModuleProject()->FindDetail("project/msg.flags.1");
    ASSERT_NE(flags, nullptr);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    auto choice = [&](const char* name) { return dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name)); };
    struct Case
    {
        const char* control; // a check box, a choice (another entry) or a regeneration order's id
        int id;
    };
    const Case cases[] = {{"use.lead", 0},   {"use.lead", 0},         {"progressive", 0}, {"progressive.lead", 0},
                          {"cyclerinse", 0}, {"bwsep.demi", 0},       {"resin1", 0},      {"resin2", 0},
                          {"reg.type", 10072}, {"reg.type", 10072}, {"reg.type", 10061}, {"reg.type", 10062},
                          {"reg.type", 10060}, {"adopt.conductivity", 0}, {"adopt.silica", 0}};
    const wxString order = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.control);
        wxWindow* control = c.id ? type->FindWindow(c.id) : pagetest::FindByName(CurrentPage(), c.control);
        ASSERT_NE(control, nullptr);
        flags->SetValue(Project::StoredFlagWord(all));
        ModuleProject()->LoadMessageFlags();
        ASSERT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
            pagetest::SetChecked(box, !box->GetValue());
        else if (dynamic_cast<wxButton*>(control))
            pagetest::Click(control);
        else if (c.id)
            pagetest::SetChecked(control, true);
        else
        {
            wxChoice* list = choice(c.control);
            ASSERT_NE(list, nullptr);
            ASSERT_GT(list->GetCount(), 1u);
            ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
        }
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->GetMsgsFlags().at(0) & all, all & ~dimensioning);
    }
    for (const auto& [id, stored] : {std::pair<int, const char*>{10060, "parallel"}, {10061, "serial1"}, {10062, "serial2"}})
        if (order == stored)
            pagetest::SetChecked(type->FindWindow(id), true);
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), order);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The cycle-rinse switch takes the primary filter in use with the bed at once, before any design
// runs; a primary filter out of use keeps its own switch until a design follows.
TEST_F(CpPages, CycleRinseSwitchReachesThePrimaryFilterInUseAtOnce)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const struct
    {
        const char* what;
        bool primaryUsed;
    } cases[] = {{"primary filter in use", true}, {"primary filter out of use", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto* use = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "use.lead"));
        ASSERT_NE(use, nullptr);
        if (use->GetValue() != c.primaryUsed)
            pagetest::SetChecked(use, c.primaryUsed);
        pagetest::Idle();
        ASSERT_EQ(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue(), c.primaryUsed);
        auto* cycle = dynamic_cast<wxCheckBox*>(pagetest::FindByName(CurrentPage(), "cyclerinse"));
        ASSERT_NE(cycle, nullptr);
        const bool before = PrimaryDetail("step/cyclerinse")->GetBoolValue();
        const bool on = !cycle->GetValue();
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        EXPECT_EQ(ModuleProject()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(PrimaryDetail("step/cyclerinse")->GetBoolValue(), c.primaryUsed ? on : before);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Enter in a first dilution's portion (the primary filter's, the bed's) or in the requested
// conductivity or resistivity is taken in by the field, designs nothing and ends at the page; the
// Enter of another field, a specific consumption, goes on to the project window.
TEST_F(CpPages, ResinsPageEntersOfPortionsAndEndPointEndAtThePage)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    auto reached = std::make_shared<std::vector<int>>();
    Window()->Bind(wxEVT_TEXT_ENTER, [reached](wxCommandEvent& e) {
        reached->push_back(e.GetId());
        e.Skip();
    });
    struct Case
    {
        const char* key;
        int step, component;
        const char* text;
        bool goesOn;
    };
    const Case cases[] = {{"stepcomp/konz.a1.portion", 2, 1, "30", false},
                          {"stepcomp/konz.a1.portion", 1, 1, "40", false},
                          {"step/wqlf", 1, -1, "0.2", false},
                          {"step/wqws", 1, -1, "4", false},
                          {"stepcomp/rmb", 1, 1, "101", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key + std::string(" ") + std::to_string(c.step));
        VtTextCtrl* field = Inner(CurrentPage())->FindField(c.key, c.step, c.component);
        ASSERT_NE(field, nullptr);
        reached->clear();
        // A value no design gives: the Enter designs nothing, the pages after this one do.
        ModuleProject()->FindDetail("step/vol.waste", 1)->SetValue(-1.0);
        pagetest::TypeAndEnter(field, c.text);
        pagetest::Idle();
        EXPECT_EQ(Value("step/vol.waste", 1), -1.0);
        EXPECT_EQ(std::count(reached->begin(), reached->end(), field->GetId()) > 0, c.goesOn);
    }
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 2, -1, -1, 1), 70.0, 1e-9);
    EXPECT_NEAR(Value("stepcomp/konz.a2.portion", 1, -1, -1, 1), 60.0, 1e-9);
    EXPECT_NEAR(Value("step/wqlf", 1), 0.25, 1e-9); // the resistivity typed last
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Which controls of the resins page hand their event on to the windows around the page once the
// page has taken it: the resin and regenerant choices (new or the same entry), the regeneration
// order and the neutralisation, the progressive boxes, the cycle rinse and the backwash with
// demineralised water do; the switch of the primary filter, the product information and the
// adopt buttons end at the page. Each control carries the window number it is known by.
TEST_F(CpPages, ResinsPageControlsHandOnTheEventsTheirHandlersPassOn)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    DetailPage* page = Inner(CurrentPage());
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetParent(), nullptr);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    const wxString order = ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue();
    // What reached the page's parent, by the control that raised it.
    auto arrived = std::make_shared<std::vector<wxObject*>>();
    for (const wxEventType kind : {wxEVT_CHOICE, wxEVT_CHECKBOX, wxEVT_RADIOBUTTON, wxEVT_BUTTON})
        page->GetParent()->Bind(wxEventTypeTag<wxCommandEvent>(kind), [arrived](wxCommandEvent& e) {
            arrived->push_back(e.GetEventObject());
            e.Skip();
        });
    // A choice takes another entry and its own again (its only one once); a check box is
    // switched and switched back; a radio button is selected; a button is pressed.
    enum class Act { Choose, Toggle, Select, Press };
    struct Case
    {
        const char* name; // nullptr: the regeneration order's control of that number
        int id;           // 0: no window number of its own
        Act act;
        bool passesOn;
    };
    const Case cases[] = {
        {"use.lead", 10050, Act::Toggle, false},
        {"primary.resin", 10051, Act::Choose, true},
        {"resin1", 10052, Act::Choose, true},
        {"resin2", 10053, Act::Choose, true},
        {"product.info.lead", 0, Act::Press, false},
        {"product.info.1", 0, Act::Press, false},
        {"product.info.2", 0, Act::Press, false},
        {"adopt.conductivity", 10110, Act::Press, false},
        {"adopt.resistivity", 10111, Act::Press, false},
        {"adopt.silica", 10112, Act::Press, false},
        {nullptr, 10060, Act::Select, true},
        {nullptr, 10061, Act::Select, true},
        {nullptr, 10062, Act::Select, true},
        {nullptr, 10072, Act::Toggle, true},
        {"regenerant1", 10054, Act::Choose, true},
        {"regenerant2", 10055, Act::Choose, true},
        {"progressive.lead", 10070, Act::Toggle, true},
        {"progressive", 10071, Act::Toggle, true},
        {"cyclerinse", 10073, Act::Toggle, true},
        {"bwsep.demi", 10074, Act::Toggle, true},
    };
    // The product information is not opened: the question is answered no.
    pagetest::Record().answer = wxNO;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name ? c.name : "regeneration type");
        wxWindow* control = c.name ? pagetest::FindByName(CurrentPage(), c.name) : type->FindWindow(c.id);
        ASSERT_NE(control, nullptr);
        if (c.id)
            EXPECT_EQ(control->GetId(), c.id);
        ASSERT_TRUE(control->IsEnabled());
        arrived->clear();
        std::size_t events = 1;
        switch (c.act)
        {
        case Act::Choose: {
            auto* choice = dynamic_cast<wxChoice*>(control);
            ASSERT_NE(choice, nullptr);
            const int own = choice->GetSelection();
            ASSERT_GE(own, 0);
            if (choice->GetCount() > 1)
            {
                ASSERT_TRUE(pagetest::Choose(choice, own == 0 ? 1 : 0));
                ++events;
            }
            ASSERT_TRUE(pagetest::Choose(choice, own));
            break;
        }
        case Act::Toggle: {
            auto* box = dynamic_cast<wxCheckBox*>(control);
            ASSERT_NE(box, nullptr);
            const bool was = box->GetValue();
            pagetest::SetChecked(box, !was);
            pagetest::SetChecked(box, was);
            events = 2;
            break;
        }
        case Act::Select:
            pagetest::SetChecked(control, true);
            break;
        case Act::Press:
            pagetest::Click(control);
            break;
        }
        pagetest::Idle();
        const auto reached = static_cast<std::size_t>(std::count(arrived->begin(), arrived->end(), control));
        EXPECT_EQ(reached, c.passesOn ? events : 0u);
    }
    pagetest::Record().answer = wxYES;
    for (const auto& [id, stored] : {std::pair<int, const char*>{10060, "parallel"}, {10061, "serial1"}, {10062, "serial2"}})
        if (order == stored)
            pagetest::SetChecked(type->FindWindow(id), true);
    EXPECT_EQ(ModuleProject()->FindDetail("step/reg.type", 1)->GetStringValue(), order);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A switch, a progressive box, a regeneration order, a new bed or primary resin and an adopted end
// point of the polisher's resins page first take in what the page's fields hold, typed without
// Enter.
TEST_F(CpPages, ResinsPageSwitchesTakeInWhatWasTypedWithoutEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    const double start = Value("stepcomp/rmb", 1, -1, -1, 1);
    ASSERT_GT(start, 0.0);
    wxWindow* type = pagetest::FindByName(CurrentPage(), "reg.type");
    ASSERT_NE(type, nullptr);
    const std::pair<const char*, int> controls[] = {
        {"use.lead", 0},   {"use.lead", 0}, {"progressive", 0},       {"progressive.lead", 0},
        {"bwsep.demi", 0}, {"resin2", 0},   {"primary.resin", 0},     {"adopt.silica", 0},
        {"reg.type", 10061}, {"reg.type", 10060}};
    double typed = start;
    for (const auto& [name, id] : controls)
    {
        SCOPED_TRACE(name);
        VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/rmb", 1, 1);
        ASSERT_NE(field, nullptr);
        typed += 1.0;
        pagetest::Type(field, wxString::FromCDouble(typed, 2));
        wxWindow* control = id ? type->FindWindow(id) : pagetest::FindByName(CurrentPage(), name);
        ASSERT_NE(control, nullptr);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
            pagetest::SetChecked(box, !box->GetValue());
        else if (auto* list = dynamic_cast<wxChoice*>(control))
            ASSERT_TRUE(pagetest::Choose(list, list->GetString(list->GetSelection() == 0 ? 1 : 0)));
        else if (id)
            pagetest::SetChecked(control, true);
        else
            pagetest::Click(control);
        pagetest::Idle();
        EXPECT_NEAR(Value("stepcomp/rmb", 1, -1, -1, 1), typed, 1e-9);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A regenerant of the polisher's bed, chosen anew or again, is designed with the whole page: what
// a field holds, typed without Enter, is taken in first and shown as typed.
TEST_F(CpPages, ResinsPageRegenerantsTakeInWhatWasTypedWithoutEnter)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const double start = Value("stepcomp/bv.ww.in", 1, -1, -1, 2);
    ASSERT_GT(start, 0.0);
    double typed = start;
    for (const char* name : {"regenerant1", "regenerant1", "regenerant2"})
    {
        SCOPED_TRACE(name);
        VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/bv.ww.in", 1, 2);
        ASSERT_NE(field, nullptr);
        typed += 0.25;
        pagetest::Type(field, wxString::FromCDouble(typed, 2));
        auto* list = dynamic_cast<wxChoice*>(pagetest::FindByName(CurrentPage(), name));
        ASSERT_NE(list, nullptr);
        // The acid anew (and back), the catalogue's one caustic again.
        const wxString chosen =
            list->GetCount() > 1 ? list->GetString(list->GetSelection() == 0 ? 1 : 0) : list->GetStringSelection();
        ASSERT_TRUE(pagetest::Choose(list, chosen));
        pagetest::Idle();
        EXPECT_NEAR(Value("stepcomp/bv.ww.in", 1, -1, -1, 2), typed, 1e-9);
        double shown = 0.0;
        EXPECT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
        EXPECT_NEAR(shown, typed, 1e-9);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A resin, a progressive regeneration and a switch of the polisher's resins page take what they
// stand for and mark the window, but design nothing. A regenerant, chosen anew or again, is taken
// in with the whole page and designs nothing either; nor does an Enter, which is taken and marks
// the window: the plant is designed on the pages after this one.
TEST_F(CpPages, ResinsPageChoicesSwitchesAndEntersLeaveTheDesignToTheNextPage)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    // Progressive regeneration is offered for sulphuric acid.
    if (pagetest::Shown(pagetest::FindByName(CurrentPage(), "regenerant1")) != "H2SO4")
        ASSERT_TRUE(pagetest::Choose(pagetest::FindByName(CurrentPage(), "regenerant1"), "H2SO4"));
    pagetest::Idle();
    using Use = pagetest::ResinsPageControl::Use;
    DetailData* result = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(result, nullptr);
    pagetest::ExpectResinsPageDesignsWhereItsControlsSay(*this,
                                                         {{"resin2", Use::Other, false},
                                                          {"primary.resin", Use::Other, false},
                                                          {"progressive", Use::Tick, false},
                                                          {"progressive.lead", Use::Tick, false},
                                                          {"cyclerinse", Use::Tick, false},
                                                          {"bwsep.demi", Use::Tick, false},
                                                          {"regenerant1", Use::Same, false},
                                                          {"regenerant2", Use::Same, false},
                                                          {"use.lead", Use::Tick, false},
                                                          {"use.lead", Use::Tick, false},
                                                          {"adopt.resistivity", Use::Press, false},
                                                          {"adopt.silica", Use::Press, false}},
                                                         *result, "stepcomp/rmb", false);
}

// A cost entry recalculates the costs; the project stays at the level the plant overview gave it.
TEST_F(CpPages, ACostEntryKeepsTheStatusTheOverviewReached)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ExpectACostEntryKeepsTheStatus(kPages, "Cost calculations");
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A regenerant's price on the operating-cost tab is an entry of the cost page: an Enter as the
// price shows designs nothing and marks nothing; a changed price marks the project and designs it.
TEST_F(CpPages, ARegenerantPriceDesignsAndMarksOnlyWhenItChanged)
{
    ASSERT_NE(OpenSample("CP"), 0);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr);
    const auto panels = pagetest::FindAll<IRXChemicalCostsPanel>(CurrentPage());
    ASSERT_FALSE(panels.empty());
    std::vector<VtTextCtrl*> prices;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(panels.front()))
        if (field->IsEditable())
            prices.push_back(field);
    ASSERT_GE(prices.size(), 2u);
    DetailData* result = ModuleProject()->FindDetail("project/qnetto");
    ASSERT_NE(result, nullptr);
    for (VtTextCtrl* price : prices)
    {
        SCOPED_TRACE(price->GetName().utf8_string());
        ExpectOnlyAChangedEnterCounts(price, wxString::Format("%g", Number(price) + 10.0), *result);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The sequence page's tabs stand flush with its left edge. The primary filter's sequence inputs
// show the decimals of their table, trailing zeros included, as the results beside them do: 5 m/h
// typed reads "5.00".
TEST_F(CpPages, PrimarySequenceInputsKeepTheDecimalsOfTheirTable)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    // The tabs fill the page on a border of 3 pixels above, right and below.
    wxSizerItem* item = book->GetContainingSizer() ? book->GetContainingSizer()->GetItem(book) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxTOP | wxRIGHT | wxBOTTOM | wxEXPAND);
    EXPECT_EQ(item->GetBorder(), 3);
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    struct Input
    {
        const char* key;
        int component;
        const char* typed;
        const char* shown;
    };
    for (const Input& in : {Input{"stepcomp/v.in1", 1, "5", "5.00"}, Input{"step/v.bw", -1, "9", "9.00"},
                            Input{"step/v.fast", -1, "12", "12.00"}})
    {
        SCOPED_TRACE(in.key);
        VtTextCtrl* field = sequence->FindField(in.key, 2, in.component);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, in.typed);
        pagetest::Idle();
        field = Inner(book->GetPage(1))->FindField(in.key, 2, in.component);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(pagetest::Shown(field), in.shown);
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The primary filter's sequence: an Enter in an input as it shows calculates and shows it again,
// but marks nothing and keeps the status and the highest status the project reached; a changed
// value marks the project, sets the status to the sequence's level and keeps the highest status.
TEST_F(CpPages, PrimarySequenceEnterMarksAndSetsTheStatusOnlyWhenAValueChanged)
{
    wxNotebook* book = SamplesPrimarySequenceTab();
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(ModuleProject()->FindDetail("arrangement/use.primary.cation")->GetBoolValue());
    const long status = ModuleProject()->GetStatus(), high = ModuleProject()->GetHighStatus();
    DetailPage* sequence = Inner(book->GetPage(1));
    ASSERT_NE(sequence, nullptr);
    VtTextCtrl* backwash = sequence->FindField("step/t.bw", 2);
    ASSERT_NE(backwash, nullptr);
    DetailData* result = ModuleProject()->FindDetail("step/vol.bw", 2);
    ASSERT_NE(result, nullptr);
    ExpectAnUnchangedEnterOnlyCalculates(backwash, *result);
    // The Enter calculates: a calculation pending from before is pending no more.
    ModuleProject()->SetChanged(true);
    pagetest::PressEnter(backwash);
    pagetest::Idle();
    EXPECT_FALSE(ModuleProject()->GetChanged());
    EXPECT_EQ(ModuleProject()->GetStatus(), status);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    const EnterEffect changed = EnterIn(backwash, wxString::Format("%g", Number(backwash) + 5.0), *result);
    EXPECT_TRUE(changed.marked);
    EXPECT_TRUE(ModuleProject()->GetChanged());
    EXPECT_TRUE(changed.calculated);
    EXPECT_LT(ModuleProject()->GetStatus(), status);
    EXPECT_EQ(ModuleProject()->GetHighStatus(), high);
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// Asked whether a feed is to be removed, the engineer answers No: the feed stays, but the request
// counts as an edit of the analysis, the project marked changed and its status set back to 1.
TEST_F(CpPages, ARefusedFeedRemovalStillCountsAsAnEdit)
{
    StartPlant("Polisher feed kept");
    ASSERT_FALSE(HasFatalFailure());
    Project& p = *ModuleProject();
    WaterClipboard::PutLiquid(p.GetProjectData()->GetLiquid(1));
    ASSERT_TRUE(WaterClipboard::GetLiquid(p.GetProjectData()->GetLiquid(2)));
    p.FindDetail("arrangement/feed.count")->SetValue(2L);
    VtPanel* page = ChoosePage("Water analysis");
    WaterAnalysisNotebook* notebook = AnalysisNotebook(page);
    ASSERT_NE(notebook, nullptr);
    ASSERT_EQ(notebook->GetFeedCount(), 2);
    notebook->GetNotebook()->SetSelection(1);
    pagetest::Idle();
    p.SetStatus(3);
    const BeyondThePage beyond = EditOnPage([&](wxWindow*) {
        pagetest::Record().answer = wxNO;
        pagetest::Click(pagetest::FindById(notebook->GetFeedPanel(2), 12101));
        pagetest::Idle();
    });
    EXPECT_EQ(notebook->GetFeedCount(), 2);
    EXPECT_EQ(p.FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    EXPECT_TRUE(beyond.marked);
    EXPECT_EQ(p.GetStatus(), 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The flow typed into the resins page's feed water block is the plant's: the gross throughput
// follows it at the bed's cycle time; without a flow the page is not left, and the block's
// message says what is missing.
TEST_F(CpPages, FeedWaterBlockFlowSizesThePlantAndNoFlowKeepsThePage)
{
    StartPlant("Polisher feed water");
    const auto blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    FeedWaterSpecification* feed = blocks.front();
    wxWindow* flow = pagetest::FindByName(feed, "project/qbrutto");
    ASSERT_NE(flow, nullptr);
    EXPECT_DOUBLE_EQ(Value("step/lz", 1), 500.0);
    const double before = Value("project/wbrutto");
    ASSERT_GT(before, 0.0);

    pagetest::TypeAndEnter(flow, "250");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 250.0);
    EXPECT_NEAR(Value("project/wbrutto") / before, 250.0 / 200.0, 1e-9);
    EXPECT_EQ(Number(pagetest::FindByName(feed, "project/qbrutto")), 250.0);
    ScrollTo(feed);
    EXPECT_TRUE(Screenshot("feed-water-block"));

    pagetest::TypeAndEnter(pagetest::FindByName(feed, "project/qbrutto"), "0");
    pagetest::Idle();
    EXPECT_FALSE(feed->Check());
    pagetest::Record().messages.clear();
    EXPECT_FALSE(CurrentPage()->Validate());
    EXPECT_TRUE(std::any_of(pagetest::Record().messages.begin(), pagetest::Record().messages.end(),
                            [](const wxString& m) { return m.Contains("Feed water ") && m.Contains(" is missing"); }));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// The polisher's second-dilution portions are the rest of the first: one outside 0 to 100 % is
// marked, below in the below-minimum colour, above in the above-maximum colour; its fast rinse and
// backwash separation take figures up to 999999 as any figure of theirs.
TEST_F(CpPages, ResinsPageMarksASecondPortionOutsideItsRangeAndTakesLongRinses)
{
    StartPlantWithPrimaryFilter("Polisher second portions");
    ASSERT_FALSE(HasFatalFailure());
    const wxColour below(128, 192, 255), above(255, 160, 144);
    struct Portion
    {
        double stored;
        int mark; // -1 below, 0 inside, 1 above
    };
    for (const int step : {2, 1})
        for (const Portion p : {Portion{30.0, 0}, Portion{120.0, 1}, Portion{-20.0, -1}, Portion{100.0, 0}})
        {
            SCOPED_TRACE(wxString::Format("step %d, portion %g", step, p.stored).utf8_string());
            ASSERT_TRUE(Store("stepcomp/konz.a2.portion", step, 1, p.stored));
            Inner(CurrentPage())->TransferDetailsToWindow();
            pagetest::Idle();
            VtTextCtrl* field = Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", step, 1);
            ASSERT_NE(field, nullptr);
            EXPECT_EQ(pagetest::Shown(field), wxString::Format("%g", p.stored));
            EXPECT_EQ(field->GetBackgroundColour() == below, p.mark < 0);
            EXPECT_EQ(field->GetBackgroundColour() == above, p.mark > 0);
            // The figure is only shown: the project keeps it as it stands.
            EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail("stepcomp/konz.a2.portion", step, -1, -1, 1)->GetDoubleValue(),
                             p.stored);
        }
    pagetest::Record().Clear();
    struct Long
    {
        const char* key;
        int step;
    };
    for (const Long l : {Long{"step/bv.fast.in", 1}, Long{"step/bv.fast.in", 2}, Long{"step/t.bw", 1},
                         Long{"step/t.bw", 2}})
    {
        SCOPED_TRACE(std::string(l.key) + " step " + std::to_string(l.step));
        VtTextCtrl* field = Inner(CurrentPage())->FindField(l.key, l.step, -1);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, "150000");
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(ModuleProject()->FindDetail(l.key, l.step)->GetDoubleValue(), 150000.0);
        for (const wxString& m : pagetest::Record().messages)
            EXPECT_TRUE(m.StartsWith("log:")) << m;
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(Inner(CurrentPage())->FindField(l.key, l.step, -1), "5");
        pagetest::Idle();
    }
    pagetest::ScrollIntoView(Inner(CurrentPage())->FindField("stepcomp/konz.a2.portion", 1, 1));
    EXPECT_TRUE(Screenshot("resins-and-regenerants-second-portions"));
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

// A new polisher holds no flow, run time or resin of its own. Designed as it is, it keeps the
// engineer on the resins page with the message that names what is missing, never a bed or a
// filter ahead sized for nothing; the page chooses the catalogue's resins for both itself, and
// once the flow and run time are typed both are sized.
TEST_F(CpPages, ANewPolisherWithoutFlowRunTimeOrResinSaysWhatIsMissing)
{
    PageScenario::NewProject({"CP"}, "Bare polisher", nullptr);
    ASSERT_NE(ModuleProject(), nullptr);
    auto detail = [&](const char* key, int step = -1, int component = -1) {
        const bool resin = wxString(key).StartsWith("compcomp/");
        return ModuleProject()->FindDetail(key, step, resin ? 1 : -1, resin ? 1 : -1, component);
    };
    // The bed's cation and anion resin, the filter ahead's resin.
    const std::pair<int, int> resins[] = {{1, 1}, {1, 2}, {2, 1}};
    EXPECT_EQ(detail("project/qbrutto")->GetDoubleValue(), 0.0);
    EXPECT_EQ(detail("step/lz", 1)->GetDoubleValue(), 0.0);
    for (const auto& [step, component] : resins)
        EXPECT_EQ(detail("compcomp/resin.name", step, component)->GetStringValue(), "") << step << component;
    EnterCondensate();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    pagetest::SetChecked(pagetest::FindByName(CurrentPage(), "use.lead"), true);
    pagetest::Idle();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Filter dimensioning"), nullptr);
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u);
    EXPECT_NE(pagetest::Record().messages[0].Find("Please provide source flow rate and running time!"), wxNOT_FOUND);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
    for (int step : {1, 2})
        EXPECT_EQ(detail("compcomp/vol", step, 1)->GetDoubleValue(), 0.0) << step;
    for (const auto& [step, component] : resins)
        EXPECT_NE(detail("compcomp/resin.name", step, component)->GetStringValue(), "") << step << component;

    // The flow typed before the run time stays as typed (the design has nothing to size yet).
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "200");
    pagetest::Idle();
    EXPECT_EQ(detail("project/qbrutto")->GetDoubleValue(), 200.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "project/qbrutto")), "200");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "plant.lz"), "500");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr);
    // Both vessels are sized: the design that found no flow left the filter ahead's design
    // velocity and lining as the new project had them.
    for (int step : {1, 2})
    {
        EXPECT_GT(detail("compcomp/vol", step, 1)->GetDoubleValue(), 0.0) << step;
        EXPECT_GT(ModuleProject()->FindDetail("filter/d", step, 1, -1, -1)->GetDoubleValue(), 0.0) << step;
        EXPECT_GT(ModuleProject()->FindDetail("filter/ds.gum", step, 1, -1, -1)->GetDoubleValue(), 0.0) << step;
    }
    for (const auto& e : pagetest::Record().handlerErrors)
        ADD_FAILURE() << e;
}

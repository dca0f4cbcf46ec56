// The check's pages in a real project window, driven through their controls: an installed
// strong-acid cation and strong-base anion line entered with a hard water, its resin volumes typed
// on the plant page and the line rated; every page shown, wrong input refused with a reason, and
// the rating kept through save and reopen.
#include <pagesupport/PageScenario.h>

#include <ModuleTestSupport.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/environment/UiHooks.h>
#include <vnmod_vec/VECProject.h>

#include <vngui/app/Events.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtTextCtrl.h>
#include <vngui/feed/FeedWaterSpecification.h>
#include <vngui/feed/WaterAnalysisPanel.h>
#include <vngui/iex/DetailPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/svg/SvgPanel.h>
#include <vngui/iex/IRXCostsPanel.h>
#include <vnproject/Settings.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace
{

const std::vector<wxString> kPages = {"Water analysis",      "Arrangement",           "Resins and regenerants",
                                      "Plant parameter",     "Filter dimensioning",   "Regeneration sequence",
                                      "Cost calculations",   "Plant overview"};

// The stored choice of how a regenerant is given: by level, by solution volume or by total amount.
const char* const kRegenerantForm = "arrangement/rm.specification";

class VecPages : public pagetest::PageScenario
{
protected:
    VecPages() : PageScenario("vnmod_vec") {}

    Project* Check() const { return ModuleProject(); }

    double Value(const char* key, int step = -1, int filter = -1, int compartment = -1, int component = -1) const
    {
        try
        {
            const DetailData* d = Check()->FindDetail(key, step, filter, compartment, component);
            return d ? d->GetDoubleValue() : NAN;
        }
        catch (const std::out_of_range&)
        {
            return NAN;
        }
    }

    // The imported sample check project, opened; false where it cannot be.
    bool OpenSampleCheck()
    {
        const std::vector<int> ids = Import();
        return !ids.empty() && Open(ids.back()) != nullptr && Check() && Check()->GetModuleType() == "VEC";
    }

    // A new line with a polisher behind it, its feed entered, left on its arrangement page.
    void NewLineWithPolisher(const char* name)
    {
        NewProject("VEC", name);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
            pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
        pagetest::Idle();
        ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
        ApplyArrangementAndComeBack();
    }

    // The arrangement page's changes reach the line's steps as the page is left: the page after
    // it, then back.
    void ApplyArrangementAndComeBack()
    {
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    }

    static int FlagsOf(wxWindow* field)
    {
        auto* validator = field ? dynamic_cast<Validator*>(field->GetValidator()) : nullptr;
        return validator ? validator->GetFlags() : -1;
    }

    // One row of an end-point box: the permissible limit (read only), the adopt button and the
    // requested value (held within both its limits; a stored value outside is shown as stored,
    // never as the limit) in this order in the box's grid.
    static void ExpectEndPointRow(wxWindow* page, int permissibleId, int adoptId, int requestedId)
    {
        SCOPED_TRACE(permissibleId);
        wxWindow* permissible = pagetest::FindById(page, permissibleId);
        wxWindow* adopt = pagetest::FindById(page, adoptId);
        ASSERT_NE(permissible, nullptr);
        ASSERT_NE(adopt, nullptr);
        auto* limit = dynamic_cast<wxTextCtrl*>(permissible);
        ASSERT_NE(limit, nullptr);
        EXPECT_FALSE(limit->IsEditable());
        wxSizer* grid = permissible->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        std::vector<wxWindow*> order;
        for (wxSizerItem* item : grid->GetChildren())
            order.push_back(item->GetWindow());
        auto at = std::find(order.begin(), order.end(), permissible);
        ASSERT_NE(at, order.end());
        ASSERT_LT(std::distance(order.begin(), at) + 2, static_cast<long>(order.size()));
        EXPECT_EQ(*(at + 1), adopt);
        wxWindow* requested = *(at + 2);
        ASSERT_NE(requested, nullptr);
        if (requestedId != wxID_ANY)
            EXPECT_EQ(requested->GetId(), requestedId);
        const int flags = FlagsOf(requested);
        EXPECT_NE(flags & Validator::MinCheck, 0);
        EXPECT_NE(flags & Validator::MaxCheck, 0);
        EXPECT_EQ(flags & Validator::Clamp, 0);
    }

    // The cells of a row of the resin table: the controls after the row's label that are not
    // texts, one per resin position.
    std::vector<wxWindow*> RowCells(const wxString& label, std::size_t count) const
    {
        std::vector<wxWindow*> cells;
        wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), label);
        if (!first)
            return cells;
        bool after = false;
        for (wxWindow* sibling : first->GetParent()->GetChildren())
        {
            if (sibling == first)
                after = true;
            // Labels and status marks are not cells.
            if (after && !dynamic_cast<wxStaticText*>(sibling) && !dynamic_cast<wxStaticBitmap*>(sibling) &&
                cells.size() < count)
                cells.push_back(sibling);
        }
        return cells;
    }

    using Ions = std::vector<std::pair<const char*, const char*>>;

    // A hard well water in meq/l: 5 calcium, 2 magnesium, 3 sodium; 3 chloride, 2 sulphate,
    // 5 hydrogen carbonate (or the ions given, typed into the feed's analysis).
    void EnterFeed(const Ions& ions = {{"ca", "5"}, {"mg", "2"}, {"na", "3"}, {"cl", "3"}, {"so4", "2"}, {"hco3", "5"}})
    {
        VtPanel* page = ChoosePage("Water analysis");
        ASSERT_NE(page, nullptr);
        auto panels = pagetest::FindAll<WaterAnalysisPanel>(page);
        ASSERT_FALSE(panels.empty());
        WaterAnalysisPanel* feed = panels.front();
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
        pagetest::Idle();
    }

    // Brings the cost page's notebook tab of that title to the front.
    bool ShowTab(const wxString& title)
    {
        for (wxNotebook* book : pagetest::FindAll<wxNotebook>(CurrentPage()))
            for (std::size_t i = 0; i < book->GetPageCount(); ++i)
                if (book->GetPageText(i) == title)
                {
                    book->SetSelection(i);
                    pagetest::Idle();
                    return true;
                }
        return false;
    }

    // The vessels of an installed line are given: leaving the filter page asks for their
    // cylinder heights; an entered height stays as typed through the rating, which only
    // derives the freeboard from it; a height too low for its bed is refused as well.
    void EnterVesselHeights(double runTime)
    {
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 0.0);
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
        // The vessels without a height leave no freeboard either; the box names only the missing
        // heights, from which the freeboards follow.
        EXPECT_FALSE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("Cylindrical heights missing")) << Errors();
        ASSERT_EQ(CurrentLabel(), "Filter dimensioning");
        // The freeboard follows from the height: it is shown, never entered.
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Freeboard (after rounding)"), nullptr);
        for (const char* row : {"Freeboard", "Freeboard ratio"})
            for (wxWindow* cell : RowCells(row, 2))
            {
                auto* field = dynamic_cast<wxTextCtrl*>(cell);
                ASSERT_NE(field, nullptr) << row;
                EXPECT_FALSE(field->IsEditable()) << row;
            }
        const std::vector<wxWindow*> heights = RowCells("Minimum cylindric height", 2);
        ASSERT_EQ(heights.size(), 2u);
        auto bed = [this](int step)
        { return Value("compartment/sh.inert", step, 1, 1) + Value("compartment/sh.max.total", step, 1, 1); };
        const double cationBed = bed(1), anionBed = bed(2);
        // Each bed with its cover, as the vessel holds it.
        const std::vector<wxWindow*> totals = RowCells("Max. total bed depth", 2);
        ASSERT_EQ(totals.size(), 2u);
        for (int step = 1; step <= 2; ++step)
            EXPECT_EQ(pagetest::Shown(totals[step - 1]),
                      wxString::Format("%.0f", Value("compartment/sh.max.total", step, 1, 1)));
        ASSERT_GT(cationBed, 0.0);
        ASSERT_GT(anionBed, 0.0);
        const double cationHeight = std::round(cationBed) + 700.0;
        pagetest::TypeAndEnter(heights[0], wxString::FromCDouble(cationHeight));
        pagetest::TypeAndEnter(heights[1], wxString::FromCDouble(std::round(anionBed) - 100.0));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
        EXPECT_NEAR(Value("compartment/h.fb", 1, 1, 1), cationHeight - cationBed, 1e-6);
        EXPECT_NEAR(Value("compartment/h.fb.ratio", 1, 1, 1),
                    (cationHeight - cationBed) / Value("compartment/sh.max.total", 1, 1, 1) * 100.0, 1e-6);
        EXPECT_DOUBLE_EQ(Value("filter/h.cyl", 1, 1), cationHeight);
        EXPECT_LT(Value("compartment/h.fb", 2, 1, 1), 0.0);
        pagetest::Record().Clear();
        EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
        EXPECT_TRUE(Screenshot("filter-dimensioning-heights"));
        const double anionHeight = std::round(anionBed) + 900.0;
        pagetest::TypeAndEnter(heights[1], wxString::FromCDouble(anionHeight));
        pagetest::Idle();
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 1), anionHeight);
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
        // The heights change the run time not; the backwash expands the bed into the freeboard.
        EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
        EXPECT_GT(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
        // Shown in inches and back, and the page left in inches: the heights stay as entered.
        SwitchUnits("us");
        EXPECT_EQ(pagetest::Shown(RowCells("Minimum cylindric height", 2)[1]),
                  wxString::Format("%.0f", anionHeight / 25.4));
        SwitchUnits("iso");
        EXPECT_EQ(pagetest::Shown(RowCells("Minimum cylindric height", 2)[1]), wxString::Format("%.0f", anionHeight));
        SwitchUnits("us");
        pagetest::Record().Clear();
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        SwitchUnits("iso");
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 1), anionHeight);
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), cationHeight);
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        pagetest::Record().Clear();
    }

    // On the resins page of a line with three resin columns: 6000 l of cation, 15000 l of anion
    // and 100 l of polisher resin installed, 100 m3/h through the line.
    bool TypeThreeResinsAndFlow()
    {
        const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
        if (installed.size() != 3u)
            return false;
        pagetest::TypeAndEnter(installed[0], "6000");
        pagetest::TypeAndEnter(installed[1], "15000");
        pagetest::TypeAndEnter(installed[2], "100");
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
        pagetest::Idle();
        return true;
    }

    // The regeneration sequence's notebook, opened from the resins page through the pages
    // between them; null where it cannot be reached.
    wxNotebook* SequenceAfterResins()
    {
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            if (!ChoosePage(before))
                return nullptr;
        VtPanel* page = ChoosePage("Regeneration sequence");
        auto books = page ? pagetest::FindAll<wxNotebook>(page) : std::vector<wxNotebook*>();
        return books.size() == 1 ? books.front() : nullptr;
    }

    // The sample line's regeneration sequence, opened through the pages before it, with the
    // notebook tab `tab` brought to the front; null where it cannot be reached.
    wxWindow* SampleSequenceTab(std::size_t tab)
    {
        const std::vector<int> ids = Import();
        if (ids.empty() || !Open(ids.back()) || !ChoosePage("Resins and regenerants"))
            return nullptr;
        wxNotebook* book = SequenceAfterResins();
        if (!book || book->GetPageCount() <= tab)
            return nullptr;
        book->SetSelection(tab);
        pagetest::Idle();
        return book->GetPage(tab);
    }

    // A new check fed with the fixture's water, arranged on the arrangement page by `arrange`,
    // opened on its resins page; null where it cannot be reached.
    VtPanel* NewArrangedProject(const char* name, const std::function<void(wxWindow*)>& arrange)
    {
        NewProject("VEC", name);
        if (!Check())
            return nullptr;
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        if (!arrangement)
            return nullptr;
        arrange(arrangement);
        pagetest::Idle();
        return ChoosePage("Resins and regenerants");
    }

    // ... with its resin volumes and gross flow typed on the resins page.
    VtPanel* NewArrangedLine(const char* name, const std::function<void(wxWindow*)>& arrange,
                             const std::vector<const char*>& volumes, const char* flow)
    {
        VtPanel* resins = NewArrangedProject(name, arrange);
        const std::vector<wxWindow*> cells =
            resins ? RowCells("Active resin volume (as delivered)", volumes.size()) : std::vector<wxWindow*>();
        if (cells.size() != volumes.size())
            return nullptr;
        for (std::size_t i = 0; i < cells.size(); ++i)
            pagetest::TypeAndEnter(cells[i], volumes[i]);
        pagetest::TypeAndEnter(pagetest::FindByName(resins, "project/qbrutto"), flow);
        pagetest::Idle();
        return resins;
    }

    // ... a line of both cation and both anion resins with a polisher behind them, the
    // polisher holding `polisherVolume` litres.
    VtPanel* NewFullLineWithPolisher(const char* name, const char* polisherVolume)
    {
        return NewArrangedLine(name,
                               [](wxWindow* page) {
                                   for (int id : {10312, 10332, 10340})
                                   {
                                       pagetest::SetChecked(pagetest::FindById(page, id), true);
                                       pagetest::Idle();
                                   }
                               },
                               {"2000", "4000", "3000", "6000", polisherVolume}, "100");
    }

    // A new check of a line whose cation is a weak resin ahead of the strong one, fed with the
    // fixture's water, opened on its resins page; null where it cannot be reached.
    VtPanel* NewCompoundCationLine(const char* title)
    {
        return NewArrangedProject(title,
                                  [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10312), true); });
    }

    static std::string Errors()
    {
        std::string all;
        for (const wxString& e : pagetest::Record().handlerErrors)
            all += e.utf8_string() + "\n";
        for (const wxString& e : pagetest::Record().messages)
            all += e.utf8_string() + "\n";
        return all;
    }
};

// Typing a water rates the line on it at once, as every water page designs on each entry: the
// harder water shortens the cycle without an Enter in the feed's flow rate.
TEST_F(VecPages, TypingAnAnalysisRatesTheLineAtOnce)
{
    NewProject("VEC", "Typing a water");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double rated = Value("project/lz");
    ASSERT_GT(rated, 0.0);
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    EnterFeed({{"ca", "10"}, {"mg", "4"}, {"cl", "6"}, {"so4", "4"}, {"hco3", "10"}});
    const double retyped = Value("project/lz");
    EXPECT_LT(retyped, rated);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "100");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/lz"), retyped);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The flow typed on the analysis page is the flow the check rates the installed line at: its
// resins page shows it, and the rating runs on it without asking for a flow.
TEST_F(VecPages, FlowTypedOnTheAnalysisIsTheFlowTheLineIsRatedAt)
{
    NewProject("VEC", "Flow on the analysis");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Water analysis"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "flow.rate"), "50");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(resins, "project/qbrutto")), 50.0);
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 50.0);
    EXPECT_GT(Value("project/lz"), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VecPages, InstalledLineIsRatedThroughThePages)
{
    NewProject("VEC", "Demineralization check");
    ASSERT_NE(Check(), nullptr);
    EXPECT_EQ(PageNames(), kPages);
    EnterFeed();
    EXPECT_TRUE(Screenshot());

    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    EXPECT_TRUE(Screenshot());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_TRUE(Screenshot());
    // A new check shows the catalogue's safety factors and end points before its first rating.
    EXPECT_GT(Value("compcomp/sf.init", 1, 1, 1, 1), 1.0);
    EXPECT_GT(Value("compcomp/sf.init", 2, 1, 1, 1), 1.0);
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "compcomp/sf"), nullptr);
    EXPECT_GT(Value("step/wqlf", 1), 0.0);
    EXPECT_GT(Value("step/wqsio2", 2), 0.0);
    // Without installed resin volumes the page is not left.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("resin volumes are not specified")) << Errors();
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "6000");
    pagetest::TypeAndEnter(installed[1], "15000");
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 15000.0);
    // Then its flow: a new check starts from the flow its analysis shows; without one the block
    // asks for the flow only, since the installed line's cycle is rated.
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(pagetest::FindByName(CurrentPage(), "project/qbrutto")),
                     Check()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue());
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "0");
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Please provide source flow rate!")) << Errors();
    EXPECT_EQ(pagetest::FindByName(CurrentPage(), "project/lz"), nullptr);
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");

    // A cation level below the lowest the catalogue allows for hydrochloric acid (30 g/l) is
    // reported when the page is left; the page stays, and nothing stored is changed.
    const std::vector<wxWindow*> levels = RowCells("Specific consumption:", 2);
    ASSERT_EQ(levels.size(), 2u);
    pagetest::TypeAndEnter(levels[0], "25");
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 25.0);
    // Trying to leave the page changes no stored input of the page; the strong cation's
    // backwash velocity, one worked out for the resins as they were, goes back to 0 for the next
    // rating to find again.
    Check()->FindDetail("stepcomp/v.bw", 1, -1, -1, 1)->SetValue(7.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("Specific acid consumption in cation step below 30.00"))
        << Errors();
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 25.0);
    EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    pagetest::TypeAndEnter(RowCells("Specific consumption:", 2)[0], "80");
    pagetest::Record().Clear();

    // The plant: 100 m3/h through 6000 l of cation and 15000 l of anion resin. The volumes
    // entered on the resins page are shown here, not entered.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr);
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "100");
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Installed resin volume (as delivered)"), nullptr);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    for (wxWindow* volume : volumes)
    {
        auto* shown = dynamic_cast<VtTextCtrl*>(volume);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->IsEditable());
    }
    EXPECT_EQ(pagetest::Shown(volumes[0]), "6000");
    EXPECT_EQ(pagetest::Shown(volumes[1]), "15000");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 6000.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 15000.0);

    // About 10 meq/l of cations on 6 m3 of resin at roughly 1.1 eq/l: some 6 to 7 h; the anion
    // resin (about 10 meq/l at under 0.5 eq/l on 15 m3) allows a little longer.
    const double runTime = Value("project/lz");
    EXPECT_GT(runTime, 4.0) << Errors();
    EXPECT_LT(runTime, 9.0);
    EXPECT_NEAR(Value("project/wbrutto"), 100.0 * runTime, 1e-6 * runTime);
    // The vessels' heights are not entered yet: no freeboard for the bed to expand into, no
    // backwash velocity (the rating found it again).
    EXPECT_DOUBLE_EQ(Value("stepcomp/v.bw", 1, -1, -1, 1), 0.0);
    wxWindow* cycle = pagetest::FieldAfterLabel(CurrentPage(), "Cycle time");
    ASSERT_NE(cycle, nullptr);
    auto* cycleField = dynamic_cast<VtTextCtrl*>(cycle);
    ASSERT_NE(cycleField, nullptr);
    EXPECT_FALSE(cycleField->IsEditable());
    double shown = NAN;
    wxString text = pagetest::Shown(cycle);
    text.Replace(",", ".");
    text.ToCDouble(&shown);
    // Each step shows its own cycle; the line runs the shorter of the two.
    EXPECT_NEAR(shown, Value("step/lz", 1), 0.01);
    EXPECT_NEAR(runTime, std::min(Value("step/lz", 1), Value("step/lz", 2)), 1e-9 * runTime);
    EXPECT_TRUE(Screenshot());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // Manual capacities take the margin out (safety factors 1); switching them off leaves the
    // factors at 1, and the engineer types the margin back on the resins page.
    const double factor = Value("compcomp/sf.init", 1, 1, 1, 1);
    ASSERT_GT(factor, 1.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), factor);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    std::vector<wxString> factorsShown;
    for (wxWindow* cell : RowCells("Safety factor:", 2))
        factorsShown.push_back(pagetest::Shown(cell));
    ASSERT_EQ(factorsShown.size(), 2u);
    // The resin rows' labels stand right-aligned before their fields, the safety factor's as
    // the resin's.
    {
        wxWindow* resin = pagetest::FindByLabel(CurrentPage(), "Resin:");
        wxWindow* safety = pagetest::FindByLabel(CurrentPage(), "Safety factor:");
        ASSERT_TRUE(resin && safety);
        EXPECT_NEAR(safety->GetScreenRect().GetRight(), resin->GetScreenRect().GetRight(), 1);
    }
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    wxWindow* manual = pagetest::FindByLabel(CurrentPage(), "Manual input");
    ASSERT_NE(manual, nullptr);
    pagetest::SetChecked(manual, true);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.0);
    pagetest::SetChecked(pagetest::FindByLabel(CurrentPage(), "Manual input"), false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), 1.0);
    EXPECT_GT(Value("project/lz"), runTime * 1.01);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    for (std::size_t i = 0; i < factorsShown.size(); ++i)
        pagetest::TypeAndEnter(RowCells("Safety factor:", 2)[i], factorsShown[i]);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), factor);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);

    // The factor typed on the resins page is the one the next rating divides the capacity by,
    // and it stays as typed: half again as much margin leaves two thirds of the capacity.
    const double capacity = Value("compcomp/nk", 1, 1, 1, 1);
    ASSERT_GT(capacity, 0.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    const std::vector<wxWindow*> factors = RowCells("Safety factor:", 2);
    ASSERT_EQ(factors.size(), 2u);
    EXPECT_EQ(factors[0]->GetName(), "compcomp/sf.init");
    const wxString typed = wxString::FromCDouble(factor * 1.5, 2);
    double margin = 0.0;
    typed.ToCDouble(&margin);
    pagetest::TypeAndEnter(factors[0], typed);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), margin) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), capacity * factor / margin, 1e-6 * capacity);
    EXPECT_DOUBLE_EQ(Value("compcomp/sf", 1, 1, 1, 1), margin);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_EQ(pagetest::Shown(RowCells("Safety factor:", 2)[0]), typed);
    pagetest::TypeAndEnter(RowCells("Safety factor:", 2)[0], wxString::FromCDouble(factor, 2));
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), capacity, 1e-6 * capacity);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);

    // Units: US and back; language: German and back; nothing drifts.
    auto number = [](wxWindow* field)
    {
        double v = NAN;
        wxString t = pagetest::Shown(field);
        t.Replace(",", ".");
        t.ToCDouble(&v);
        return v;
    };
    SwitchUnits("us");
    EXPECT_NEAR(number(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate")), 100.0 * 4.402868, 0.05);
    EXPECT_TRUE(Screenshot("plant-parameter-us"));
    SwitchUnits("iso");
    EXPECT_NEAR(number(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate")), 100.0, 1e-9);
    SwitchLanguage("de_DE");
    EXPECT_NE(pagetest::FieldAfterLabel(CurrentPage(), "Aktives Harzvolumen (Lieferzustand)"), nullptr);
    EXPECT_TRUE(Screenshot("plant-parameter-de"));
    SwitchLanguage("en_GB");
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 6000.0);

    // Text in a number field is refused; nothing is stored.
    wxWindow* flowField = pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate");
    ASSERT_NE(flowField, nullptr);
    pagetest::TypeAndEnter(flowField, "abc");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 100.0);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    for (const char* name : {"Filter dimensioning", "Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(ChoosePage(name), nullptr) << Errors();
        EXPECT_TRUE(Screenshot());
        if (std::string(name) == "Filter dimensioning")
        {
            // The filters of an installed line start with each resin's regeneration process.
            int processes = 0;
            for (wxTextCtrl* t : pagetest::FindAll<wxTextCtrl>(CurrentPage()))
                if (t->GetName() == "process")
                {
                    ++processes;
                    EXPECT_FALSE(t->GetValue().empty());
                }
            EXPECT_EQ(processes, 2);
            EnterVesselHeights(runTime);
        }
        if (std::string(name) == "Plant overview")
        {
            // The drawings scroll pixel by pixel, two side by side for a line of one filter a side.
            const auto overviews = pagetest::FindAll<ModulePanelBase>(Window());
            int x = 0, y = 0;
            bool found = false;
            for (ModulePanelBase* o : overviews)
                if (auto* overview = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(o))
                {
                    found = true;
                    overview->GetScrollPixelsPerUnit(&x, &y);
                    ASSERT_FALSE(overview->GetSvgPanels().empty());
                    auto* grid = dynamic_cast<wxFlexGridSizer*>(overview->GetSvgPanels().front()->GetParent()->GetSizer());
                    ASSERT_NE(grid, nullptr);
                    EXPECT_EQ(grid->GetCols(), 2);
                }
            EXPECT_TRUE(found);
            EXPECT_EQ(x, 1);
            EXPECT_EQ(y, 1);
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // In service the line reaches 70 % of its rated cycle: a critical decline, shown red on the
    // cost page's performance check.
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    ASSERT_TRUE(ShowTab("Performance check"));
    wxWindow* running = pagetest::FieldAfterLabel(CurrentPage(), "Running time");
    ASSERT_NE(running, nullptr);
    // The current performance gives its hints on the window's status bar, the overview does not.
    ASSERT_NE(Window()->GetStatusBar(), nullptr);
    const struct
    {
        const char* label;
        bool onStatusBar;
    } hints[] = {
        {"Running time", true},
        {"Net capacity", true},
        {"Effective operating water cost", true},
        {"Operating cost increase", false},
        {"Net capacity decrease", false},
        {"Total performance", false},
    };
    // The capital and operating cost tabs have a "Net capacity" of their own.
    wxWindow* performanceTab = nullptr;
    for (wxNotebook* book : pagetest::FindAll<wxNotebook>(CurrentPage()))
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == "Performance check")
                performanceTab = book->GetPage(i);
    ASSERT_NE(performanceTab, nullptr);
    for (const auto& h : hints)
    {
        SCOPED_TRACE(h.label);
        wxWindow* shown = pagetest::FieldAfterLabel(performanceTab, h.label);
        ASSERT_NE(shown, nullptr);
        auto* validator = dynamic_cast<Validator*>(shown->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetStatusBar(), h.onStatusBar ? Window()->GetStatusBar() : nullptr);
    }
    ASSERT_TRUE(Save());
    pagetest::TypeAndEnter(running, wxString::FromCDouble(0.7 * runTime, 4));
    pagetest::Idle();
    // The entry has been rated, so no calculation is left pending; the window still asks to
    // save it when it is closed. An Enter that changes nothing marks nothing.
    EXPECT_FALSE(Check()->GetChanged());
    EXPECT_TRUE(Panel()->IsProjectChanged());
    ASSERT_TRUE(Save());
    pagetest::PressEnter(running);
    pagetest::Idle();
    EXPECT_FALSE(Check()->GetChanged());
    EXPECT_FALSE(Panel()->IsProjectChanged());
    // The field keeps two decimals: the performance is that of the stored cycle.
    const double observed = Value("cost/perf.runtime");
    EXPECT_NEAR(observed, 0.7 * runTime, 0.006);
    EXPECT_NEAR(Value("cost/perf.total"), 100.0 * observed / runTime, 1e-6);
    EXPECT_EQ(Check()->FindDetail("cost/perf.indicator")->GetLongValue(), 2);
    wxWindow* total = pagetest::FieldAfterLabel(CurrentPage(), "Total performance");
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->GetBackgroundColour(), *wxRED);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    // A running time beyond the rated cycle is refused; the rated cycle itself is taken.
    pagetest::TypeAndEnter(running, wxString::FromCDouble(2.0 * runTime, 4));
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/perf.runtime"), observed, 1e-9);
    pagetest::Record().Clear();
    // Rounded down: a text above the rated cycle by its last digit would be refused.
    pagetest::TypeAndEnter(running, wxString::FromCDouble(std::floor(runTime * 1e4) / 1e4, 4));
    pagetest::Idle();
    EXPECT_LE(Value("cost/perf.runtime"), runTime + 1e-9);
    EXPECT_NEAR(Value("cost/perf.total"), 100.0, 0.1);
    EXPECT_EQ(total->GetBackgroundColour(), *wxWHITE);
    pagetest::TypeAndEnter(running, wxString::FromCDouble(0.8 * runTime, 4));
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("cost/perf.indicator")->GetLongValue(), 1);
    EXPECT_EQ(total->GetBackgroundColour(), *wxYELLOW);
    // The net capacity seen in service is the other entry of the page's cost entries: entered,
    // it stays as entered and the running time follows from it.
    // (The cost tab shows the rated net capacity under the same label: the one in service is
    // looked for beside the running time.)
    wxWindow* netCapacity = pagetest::FieldAfterLabel(running->GetParent(), "Net capacity");
    ASSERT_NE(netCapacity, nullptr);
    EXPECT_EQ(running->GetId(), IRXCostsPanel::ID_EDITABLE);
    EXPECT_EQ(netCapacity->GetId(), IRXCostsPanel::ID_EDITABLE);
    const double net = Value("project/wnetto");
    ASSERT_GT(net, 0.0);
    pagetest::TypeAndEnter(netCapacity, wxString::FromCDouble(0.9 * net, 2));
    pagetest::Idle();
    const double entered = Value("cost/perf.netcap");
    EXPECT_NEAR(entered, 0.9 * net, 0.006);
    EXPECT_NEAR(Value("cost/perf.runtime"), entered / Value("project/qnetto"), 1e-9 * runTime);
    EXPECT_NEAR(Value("cost/perf.total"), 100.0 * entered / net, 1e-6);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    // A figure typed is not lost to an Enter in the other field: a net capacity typed and Enter
    // in the running time rates from the net capacity ...
    pagetest::Type(netCapacity, wxString::FromCDouble(0.6 * net, 2));
    pagetest::PressEnter(running);
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/perf.netcap"), 0.6 * net, 0.006);
    EXPECT_NEAR(Value("cost/perf.runtime"), Value("cost/perf.netcap") / Value("project/qnetto"), 1e-9 * runTime);
    // ... a running time typed and Enter in the unchanged net capacity from the running time.
    pagetest::Type(running, wxString::FromCDouble(0.5 * runTime, 4));
    pagetest::PressEnter(netCapacity);
    pagetest::Idle();
    EXPECT_NEAR(Value("cost/perf.runtime"), 0.5 * runTime, 0.006);
    EXPECT_NEAR(Value("cost/perf.netcap"), Value("cost/perf.runtime") * Value("project/qnetto"), 1e-6 * net);
    EXPECT_NEAR(Value("cost/perf.total"), 50.0, 0.1);
    // Which figure is given follows from what changed, not from the field Enter is pressed in:
    // a changed net capacity is the given one (also beside a changed running time), otherwise
    // the running time is, also after an Enter in the net capacity with nothing typed. The
    // figures start apart from each other, so that the one derived shows which was given.
    {
        struct Case
        {
            const char* name;
            double typedRunTime; // share of the rated cycle; 0: nothing typed
            double typedNet;     // share of the rated net capacity; 0: nothing typed
            bool enterInNet;
            bool netGiven;
        };
        const Case cases[] = {
            {"nothing typed, Enter in the net capacity", 0.0, 0.0, true, false},
            {"nothing typed, Enter in the running time", 0.0, 0.0, false, false},
            {"both typed, Enter in the running time", 0.45, 0.65, false, true},
            {"both typed, Enter in the net capacity", 0.45, 0.65, true, true},
            {"running time typed, Enter in the net capacity", 0.45, 0.0, true, false},
        };
        DetailData* storedRunTime = Check()->FindDetail("cost/perf.runtime");
        DetailData* storedNet = Check()->FindDetail("cost/perf.netcap");
        ASSERT_NE(storedRunTime, nullptr);
        ASSERT_NE(storedNet, nullptr);
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            storedRunTime->SetValue(0.4 * runTime);
            storedNet->SetValue(0.3 * net);
            CurrentPage()->TransferDetailsToWindow();
            ASSERT_NEAR(pagetest::ShownNumber(running), 0.4 * runTime, 0.006);
            if (c.typedRunTime > 0.0)
                pagetest::Type(running, wxString::FromCDouble(c.typedRunTime * runTime, 4));
            if (c.typedNet > 0.0)
                pagetest::Type(netCapacity, wxString::FromCDouble(c.typedNet * net, 2));
            pagetest::PressEnter(c.enterInNet ? netCapacity : running);
            pagetest::Idle();
            const double q = Value("project/qnetto");
            if (c.netGiven)
            {
                EXPECT_NEAR(Value("cost/perf.netcap"), c.typedNet * net, 0.006);
                EXPECT_NEAR(Value("cost/perf.runtime"), Value("cost/perf.netcap") / q, 1e-9 * runTime);
            }
            else
            {
                const double given = c.typedRunTime > 0.0 ? c.typedRunTime : 0.4;
                EXPECT_NEAR(Value("cost/perf.runtime"), given * runTime, 0.006);
                EXPECT_NEAR(Value("cost/perf.netcap"), Value("cost/perf.runtime") * q, 1e-6 * net);
            }
        }
    }
    wxWindow* increase = pagetest::FieldAfterLabel(running->GetParent(), "Operating cost increase");
    ASSERT_NE(increase, nullptr);
    EXPECT_EQ(increase->GetId(), IRXCostsPanel::ID_EDITABLE);
    EXPECT_EQ(running->GetParent()->GetId(), IRXCostsPanel::ID_CAPITAL_PAGE);
    pagetest::TypeAndEnter(netCapacity, wxString::FromCDouble(0.9 * net, 2));
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("cost-calculations-performance-check"));

    // No anion resin (a stored project without it): the rating says which resin it lacks, the
    // page stays.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    Check()->FindDetail("compcomp/vol.total", 2, 1, 1, 1)->SetValue(0.0);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "90");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 0.0);
    bool said = false;
    for (auto* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
        said = said || t->GetLabel().Contains("installed resin volume of the anion line");
    EXPECT_TRUE(said);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("plant-parameter-no-anion-resin"));
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    Check()->FindDetail("compcomp/vol.total", 2, 1, 1, 1)->SetValue(15000.0);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "100");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);

    pagetest::Record().Clear();
    // Saved from another page: a field of the page that keeps the focus would take its text
    // once more when the window takes the focus to save.
    ASSERT_NE(ChoosePage("Water analysis"), nullptr) << Errors();
    ASSERT_TRUE(Save()) << Errors();
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 15000.0);

    // The rating printed from its window, the performance in service on its cost page.
    const fs::path folder = pagetest::ArtifactFolder("vnmod_vec");
    fs::create_directories(folder);
    const fs::path target = folder / "report.pdf";
    fs::remove(target);
    pagetest::OnModalDialogs([](wxDialog&) { return wxID_OK; });
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(target.string());
        });
    pagetest::Record().Clear();
    pagetest::Record().answer = wxNO; // do not open the PDF
    pagetest::Command(Window(), 5010);
    ui::SetFileDialogHandler(previousFile);
    pagetest::OnModalDialogs({});
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("successfully printed")) << Errors();
    ASSERT_TRUE(fs::exists(target));
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().rfind("report-page", 0) == 0)
            fs::remove(entry.path());
    const std::string render = "pdftoppm -r 60 -png '" + target.string() + "' '" + (folder / "report-page").string() + "'";
    EXPECT_EQ(std::system(render.c_str()), 0);
    const std::string toText = "pdftotext '" + target.string() + "' '" + (folder / "report.txt").string() + "'";
    ASSERT_EQ(std::system(toText.c_str()), 0);
    std::ifstream in(folder / "report.txt");
    const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char* expected : {"Performance check", "Total performance", "Filter design", "Regeneration"})
        EXPECT_NE(printed.find(expected), std::string::npos) << expected;
    // The line's waste water is printed under its own whole volume; diameters and resin volumes
    // in whole numbers; every cost per m3 of water with its unit.
    const wxString waste = wxString::Format("%.2f", Value("project/vol.waste.all"));
    EXPECT_NE(printed.find(waste.utf8_string()), std::string::npos) << waste;
    EXPECT_EQ(printed.find(wxString::Format("%.2f", Value("filter/d", 1, 1)).utf8_string()), std::string::npos);
    EXPECT_EQ(printed.find(wxString::Format("%.2f", Value("compcomp/vol.total", 1, 1, 1, 1)).utf8_string()),
              std::string::npos);
    std::size_t perVolume = 0;
    for (std::size_t at = printed.find("/m3"); at != std::string::npos; at = printed.find("/m3", at + 1))
        ++perVolume;
    EXPECT_EQ(perVolume, 5u); // capital, operating and total cost; effective cost and its increase
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The catalogue's sample check, opened from the project list: the stored rating is shown, a
// lower flow rates the same line to a longer cycle; then the same project turned into a multistep
// vessel whose three chambers are typed on the plant page and rated.
TEST_F(VecPages, SampleLineAndAMultistepVesselAreRatedThroughThePages)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    // The check's sample is the last of the catalogue's samples.
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    ASSERT_EQ(Check()->GetModuleType(), "VEC");
    EXPECT_EQ(PageNames(), kPages);

    // A rating that recalculated safety factors leaves a note the plant page shows once.
    static_cast<iex::vec::VECProject*>(Check())->SetDisplaySfFactorInfo(true);
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].StartsWith("Warning: One or more safety factors have been recalculated"))
        << Errors();
    EXPECT_FALSE(static_cast<iex::vec::VECProject*>(Check())->GetDisplaySfFactorInfo());
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    const double stored = Value("project/lz");
    EXPECT_GT(stored, 8.0);
    EXPECT_LT(stored, 13.0);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(pagetest::Shown(volumes[0]), "3900");
    EXPECT_TRUE(Screenshot("plant-parameter-sample"));

    // 40 instead of 50 m3/h: the same resin carries the same ions for a quarter longer (the
    // capacity gains a little at the lower specific load).
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "40");
    pagetest::Idle();
    const double slower = Value("project/lz");
    EXPECT_GT(slower / stored, 1.24) << Errors();
    EXPECT_LT(slower / stored, 1.3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("plant-parameter-sample-40"));

    // A multistep vessel: cation, anion and polishing chambers stacked in one filter.
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    ASSERT_NE(pagetest::FindById(arrangement, 10302), nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10302), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/type")->GetStringValue(), "MS");
    EXPECT_TRUE(Screenshot("arrangement-multistep"));
    // A new arrangement is walked through again: resins first, with the chambers' volumes.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    const std::vector<wxWindow*> chamberVolumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(chamberVolumes.size(), 3u);
    pagetest::TypeAndEnter(chamberVolumes[0], "2400");
    pagetest::TypeAndEnter(chamberVolumes[1], "6000");
    pagetest::TypeAndEnter(chamberVolumes[2], "100");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-multistep"));

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "40");
    const std::vector<wxWindow*> chambers = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(chambers.size(), 3u);
    EXPECT_EQ(pagetest::Shown(chambers[0]), "2400");
    EXPECT_EQ(pagetest::Shown(chambers[1]), "6000");
    EXPECT_EQ(pagetest::Shown(chambers[2]), "100");
    pagetest::Idle();
    for (int s = 1; s <= 3; ++s)
        EXPECT_GT(Value("compcomp/vol.total", s, 1, s, s), 0.0) << s;
    const double runTime = Value("project/lz");
    ASSERT_GT(runTime, 0.0) << Errors();
    // By hand: a chamber lasts its capacity (operating capacity x volume) over the ions the flow
    // brings; the vessel runs as long as its weaker chamber.
    double weakest = INFINITY;
    for (int s = 1; s <= 2; ++s)
        weakest = std::min(weakest, Value("compcomp/nk", s, 1, s, s) * Value("compcomp/vol.total", s, 1, s, s) /
                                        (Value("compcomp/ia", s, 1, s, s) * 40.0));
    EXPECT_NEAR(runTime, weakest, 1e-6 * weakest);
    // Each chamber shows the cycle its own resin lasts; the weaker one's is the vessel's.
    double shortest = INFINITY;
    for (int s = 1; s <= 3; ++s)
    {
        EXPECT_NEAR(Value("step/lz", s), Value("step/wbrutto", s) / 40.0, 1e-9 * Value("step/lz", s)) << s;
        EXPECT_GE(Value("step/lz", s), runTime * (1.0 - 1e-9)) << s;
        if (s < 3)
            shortest = std::min(shortest, Value("step/lz", s));
        EXPECT_NEAR(Value("step/wnetto", s), Value("step/wbrutto", s) - Value("step/vol.serv", s),
                    1e-9 * Value("step/wbrutto", s))
            << s;
    }
    EXPECT_NEAR(shortest, runTime, 1e-9 * runTime);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("plant-parameter-multistep"));

    // Without flow the vessel treats no water: it is rated all the same (the page lists the
    // module's messages only).
    auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
    auto* plant = wrapper ? dynamic_cast<DetailPage*>(wrapper->GetPage()) : nullptr;
    ASSERT_NE(plant, nullptr);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "0");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Value("project/qbrutto"), 0.0);
    EXPECT_DOUBLE_EQ(Value("project/lz"), 0.0);
    EXPECT_GT(Value("step/rb.ges", 2), 0.0);
    EXPECT_FALSE(plant->GetMessageText().Contains("No gross flow")) << plant->GetMessageText();
    EXPECT_TRUE(Screenshot("plant-parameter-multistep-no-flow"));
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "40");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_FALSE(plant->GetMessageText().Contains("No gross flow"));
    // The installed chambers' heights, which the filter page asks for before it is left.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    for (int s = 1; s <= 3; ++s)
    {
        const std::vector<wxWindow*> heights = RowCells("Minimum cylindric height", 3);
        ASSERT_EQ(heights.size(), 3u);
        const double bed = Value("compartment/sh.max.total", s, 1, s);
        pagetest::TypeAndEnter(heights[s - 1], wxString::FromCDouble(std::round(bed) + 1500.0));
        pagetest::Idle();
    }
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_TRUE(Screenshot("filter-dimensioning-multistep"));
    for (const char* name : {"Regeneration sequence", "Cost calculations", "Plant overview"})
    {
        SCOPED_TRACE(name);
        ASSERT_NE(ChoosePage(name), nullptr) << Errors();
        EXPECT_TRUE(Screenshot(std::string(pagetest::FileNameOf(name)) + "-multistep"));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    // A vessel is neither costed nor judged: its cost page shows none of the sample line's costs,
    // performance or hints.
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    for (const char* label : {"Net present value", "Annual operating cost"})
    {
        wxWindow* field = pagetest::FieldAfterLabel(CurrentPage(), label);
        ASSERT_NE(field, nullptr) << label;
        EXPECT_EQ(pagetest::Shown(field), "0") << label;
    }
    ASSERT_TRUE(ShowTab("Performance check"));
    wxWindow* judged = pagetest::FieldAfterLabel(CurrentPage(), "Total performance");
    ASSERT_NE(judged, nullptr);
    EXPECT_EQ(judged->GetBackgroundColour(), *wxWHITE);
    for (const char* key : {"project/msg.flags.1", "project/msg.flags.2"})
        EXPECT_EQ(Check()->FindDetail(key)->GetLongValue(), 0L) << key;

    // Saved from the overview, a page without input fields (see the first scenario).
    ASSERT_TRUE(Save()) << Errors();
    ASSERT_NE(Reopen(), nullptr);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 2, 2), 6000.0);
}

// A multistep vessel is installed as well: its filter page shows each chamber's freeboard and
// freeboard ratio as what the entered cylinder height leaves above the chamber's inert layer
// and bed, and takes the chambers' minimum cylindric heights as entries, which the rating keeps
// and derives the freeboards from; a height too low for its bed is refused when the page is left.
TEST_F(VecPages, MultistepChambersTakeTheirInstalledCylinderHeights)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10302), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/type")->GetStringValue(), "MS");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(volumes.size(), 3u);
    pagetest::TypeAndEnter(volumes[0], "2400");
    pagetest::TypeAndEnter(volumes[1], "6000");
    pagetest::TypeAndEnter(volumes[2], "100");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "40");
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    pagetest::Idle();

    // The design's freeboard inputs are not there: the freeboard is shown, never entered.
    for (const char* designRow : {"Freeboard ratio (after rounding)", "Freeboard (after rounding)"})
        EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), designRow), nullptr) << designRow;
    for (const char* row : {"Freeboard ratio", "Freeboard"})
    {
        const std::vector<wxWindow*> cells = RowCells(row, 3);
        ASSERT_EQ(cells.size(), 3u) << row;
        for (wxWindow* cell : cells)
        {
            auto* field = dynamic_cast<wxTextCtrl*>(cell);
            ASSERT_NE(field, nullptr) << row;
            EXPECT_FALSE(field->IsEditable()) << row;
        }
    }
    const std::vector<wxWindow*> heights = RowCells("Minimum cylindric height", 3);
    ASSERT_EQ(heights.size(), 3u);
    for (wxWindow* cell : heights)
    {
        auto* field = dynamic_cast<wxTextCtrl*>(cell);
        ASSERT_NE(field, nullptr);
        EXPECT_TRUE(field->IsEditable());
    }
    auto bed = [this](int s) { return Value("compartment/sh.max.total", s, 1, s); };
    // A new vessel has no heights yet, as any installed line: no cylinder, no freeboard, and the
    // page is not left until the heights are entered.
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_EQ(Value("compartment/h.cyl", s, 1, s), 0.0);
        EXPECT_EQ(Value("compartment/h.fb", s, 1, s), 0.0);
        EXPECT_EQ(Value("compartment/h.fb.ratio", s, 1, s), 0.0);
        EXPECT_EQ(pagetest::Shown(heights[s - 1]), "0");
        ASSERT_GT(bed(s), 0.0);
    }
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    const std::vector<wxWindow*> entries = RowCells("Minimum cylindric height", 3);
    ASSERT_EQ(entries.size(), 3u);
    double entered[4] = {};
    for (int s = 1; s <= 3; ++s)
    {
        entered[s] = std::round(bed(s)) + 2000.0;
        pagetest::TypeAndEnter(entries[s - 1], wxString::FromCDouble(entered[s]));
        pagetest::Idle();
    }
    for (int s = 1; s <= 3; ++s)
    {
        SCOPED_TRACE(s);
        EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", s, 1, s), entered[s]) << Errors();
        EXPECT_GT(Value("compartment/h.fb", s, 1, s), 0.0);
        EXPECT_LE(Value("compartment/h.fb", s, 1, s), entered[s] - bed(s) + 1e-6);
    }
    EXPECT_NEAR(Value("filter/h.cyl", 1, 1), entered[1] + entered[2] + entered[3], 1e-6);
    const double runTime = Value("project/lz");
    ASSERT_GT(runTime, 0.0);
    // The anion chamber 600 mm higher: its freeboard is that much more, the vessel that much
    // higher, the cycle the same.
    const std::vector<wxWindow*> shown = RowCells("Minimum cylindric height", 3);
    ASSERT_EQ(shown.size(), 3u);
    const double anionFreeboard = Value("compartment/h.fb", 2, 1, 2);
    const double anionHeight = Value("compartment/h.cyl", 2, 1, 2);
    const double vessel = Value("filter/h.cyl", 1, 1);
    const double higher = anionHeight + 600.0;
    pagetest::TypeAndEnter(shown[1], wxString::FromCDouble(higher));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 2), higher) << Errors();
    EXPECT_NEAR(Value("compartment/h.fb", 2, 1, 2), anionFreeboard + (higher - anionHeight), 1e-6);
    EXPECT_NEAR(Value("compartment/h.fb.ratio", 2, 1, 2), Value("compartment/h.fb", 2, 1, 2) / bed(2) * 100.0, 1e-6);
    EXPECT_NEAR(Value("filter/h.cyl", 1, 1), vessel + (higher - anionHeight), 1e-6);
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
    // Kept through another rating: the plant page's Enter rates the vessel again.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(CurrentPage(), "Gross flow rate"), "45");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 2, 1, 2), higher);

    // The cation chamber lower than its bed: a negative freeboard, which keeps the user on the page.
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    const std::vector<wxWindow*> again = RowCells("Minimum cylindric height", 3);
    ASSERT_EQ(again.size(), 3u);
    const double low = std::round(bed(1) / 2.0);
    pagetest::TypeAndEnter(again[0], wxString::FromCDouble(low));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), low);
    EXPECT_LT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    EXPECT_TRUE(Screenshot("filter-dimensioning-multistep-heights"));
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A check catalogue whose plant limits differ from the shipped one: diameters of 100 to 200 mm
// (every real vessel lies above), strong-acid resins loaded at up to 5 bed volumes an hour, and
// no wall thickness range at all.
void ChangeCheckLimits(const std::string& name, Setting& row)
{
    if (name == "d.limit")
    {
        row.vminval = 100.0;
        row.vmaxval = 200.0;
    }
    else if (name == "svb.limit.sac")
        row.vmaxval = 5.0;
    else if (name == "ds.limit")
        row = Setting{};
}

// The check's plant page reads its limits from the check's own catalogue rows: the installed
// vessel's typed diameter is held to them, a changed catalogue moves them (in the units shown),
// the stored diameter and the rated specific flow rate outside them are shown in the range
// colour and flagged in the project, and a missing limit setting is named on the page.
// The check's plant and filter pages: an Enter in a field as it shows stores nothing, marks
// nothing and rates nothing; an Enter after a changed value does all three.
TEST_F(VecPages, DimensioningPagesRateOnlyWhatAnEnterChanged)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    struct Case
    {
        const char* page;
        const char* field;
        double added; // to the shown value, for the changed Enter
    };
    for (const Case& c : {Case{"Plant parameter", "project/qbrutto", -10.0},
                          Case{"Filter dimensioning", "compartment/h.cyl", 100.0}})
    {
        SCOPED_TRACE(std::string(c.page) + ": " + c.field);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        wxWindow* field = pagetest::FindByName(CurrentPage(), c.field);
        ASSERT_NE(field, nullptr);
        // The cycle the rating gives the installed line.
        DetailData* result = Check()->FindDetail("project/lz");
        ASSERT_NE(result, nullptr);
        ExpectOnlyAChangedEnterCounts(field, wxString::Format("%g", pagetest::ShownNumber(field) + c.added), *result);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

TEST_F(VecPages, PlantLimitsComeFromTheCheckCatalogueAndColourWhatLiesOutside)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    ASSERT_EQ(Check()->GetModuleType(), "VEC");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto field = [this](const char* key) { return pagetest::FindByName(CurrentPage(), key); };
    auto validator = [&](const char* key) {
        wxWindow* f = field(key);
        return f ? dynamic_cast<DoubleValidator*>(f->GetValidator()) : nullptr;
    };
    auto number = [](wxWindow* f) {
        double v = NAN;
        pagetest::Shown(f).ToCDouble(&v);
        return v;
    };
    ASSERT_NE(validator("filter/d"), nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMinValue(), 400.0);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 4000.0);
    const double stored = Value("filter/d", 1, 1);
    ASSERT_GT(stored, 200.0);
    // A diameter or wall typed outside the range is taken as the limit it passes.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(field("filter/d"), "5000");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), 4000.0);
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    pagetest::TypeAndEnter(field("filter/d"), wxString::FromCDouble(stored));
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), stored);
    const DetailData wall = Settings::GetSetting("VEC", "ds.limit", "-", "-", "-");
    ASSERT_TRUE(wall.IsOk());
    pagetest::TypeAndEnter(field("filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), wall.GetMaxValue());

    moduletest::EditedSettings catalogue("VEC", ChangeCheckLimits);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    auto* diameter = dynamic_cast<VtTextCtrl*>(field("filter/d"));
    ASSERT_NE(diameter, nullptr);
    EXPECT_DOUBLE_EQ(validator("filter/d")->GetMaxValue(), 200.0);
    EXPECT_DOUBLE_EQ(number(diameter), stored);
    EXPECT_EQ(diameter->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Check()->FindDetail("filter/d", 1, 1)->GetRangeFlag(), 1);
    // The strong-acid resin's specific flow rate, a result of the rating, lies above 5 1/h.
    auto* flow = dynamic_cast<VtTextCtrl*>(field("compcomp/svb"));
    ASSERT_NE(flow, nullptr);
    EXPECT_DOUBLE_EQ(validator("compcomp/svb")->GetMaxValue(), 5.0);
    EXPECT_GT(number(flow), 5.0);
    EXPECT_EQ(flow->GetBackgroundColour(), wxColour(255, 160, 144));
    EXPECT_EQ(Check()->FindDetail("compcomp/svb", 1, 1, 1, 1)->GetRangeFlag(), 1);
    // An edit elsewhere keeps the stored diameter.
    pagetest::TypeAndEnter(field("filter/ds.gum"), "4");
    EXPECT_DOUBLE_EQ(Value("filter/d", 1, 1), stored);
    // The limits follow the units: in US units 200 mm stand as 7.874 in, and back in metric
    // units as 200 mm again.
    for (const auto& [system, maximum] : {std::pair{"us", 7.874}, std::pair{"iso", 200.0}})
    {
        SwitchUnits(system);
        ASSERT_NE(validator("filter/d"), nullptr) << system;
        EXPECT_NEAR(validator("filter/d")->GetMaxValue(), maximum, 1e-3) << system;
    }
    // No wall thickness range in the catalogue: named on the page, the wall taken as typed.
    EXPECT_NE(pagetest::AllLabels(CurrentPage()).Find("ds.limit"), wxNOT_FOUND);
    pagetest::TypeAndEnter(field("filter/ds"), "70");
    EXPECT_DOUBLE_EQ(Value("filter/ds", 1, 1), 70.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("limits-out-of-range"));
}

// The diameter fields of an installed line are numbered per side, first and second: the only
// vessel of a side is its second, whichever resin it holds.
TEST_F(VecPages, OnlyDiameterFieldOfASideIsItsSecond)
{
    ASSERT_NE(NewArrangedLine("Weak-base anion alone",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10334), true); },
                              {"6000", "8000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA");
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (int id : {10506, 10508})
    {
        wxWindow* field = pagetest::FindById(plant, id);
        ASSERT_NE(field, nullptr) << id;
        EXPECT_EQ(field->GetName(), "filter/d") << id;
    }
    for (int id : {10505, 10507})
        EXPECT_EQ(pagetest::FindById(plant, id), nullptr) << id;
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed vessel's freeboard: a bed backwashed outside its vessel ("UC", "WS") in whole
// millimetres held to its resin's range, the others to two decimals without one.
TEST_F(VecPages, InstalledFreeboardFollowsHowTheBedIsBackwashed)
{
    auto arrange = [](wxWindow* page)
    {
        pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
        pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
    };
    ASSERT_NE(NewArrangedLine("Freeboard", arrange, {"6000", "8000"}, "100"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "UC");
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "GG");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    const std::vector<wxWindow*> freeboard = RowCells("Freeboard", 2);
    ASSERT_EQ(freeboard.size(), 2u);
    const DetailData sac = Settings::GetSetting("VEC", "h.fb.ratio.limit.sac", "-", "-", "-");
    ASSERT_TRUE(sac.IsOk());
    EXPECT_NEAR(pagetest::MinimumOf(freeboard[0]), sac.GetMinValue(), 1e-9);
    EXPECT_NEAR(pagetest::MaximumOf(freeboard[0]), sac.GetMaxValue(), 1e-9);
    auto decimals = [](wxWindow* field)
    {
        const wxString text = pagetest::Shown(field);
        const int point = text.Find('.');
        return point == wxNOT_FOUND ? 0 : static_cast<int>(text.length()) - point - 1;
    };
    EXPECT_EQ(decimals(freeboard[0]), 0) << pagetest::Shown(freeboard[0]);
    EXPECT_EQ(decimals(freeboard[1]), 2) << pagetest::Shown(freeboard[1]);
    // An inert "UC" cation beside a "GG" anion: both inert totals, " QT61" 75 pixels wide and
    // " QT69" 80.
    const std::pair<const char*, int> totals[] = {{"project/vol.inert.total", 75},
                                                  {"project/vol.inert.total.uc", 80}};
    for (const auto& [key, width] : totals)
    {
        wxWindow* total = pagetest::FindByName(CurrentPage(), key);
        ASSERT_NE(total, nullptr) << key;
        EXPECT_EQ(total->GetMinSize().x, total->FromDIP(width)) << key;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's strong-acid filter shows its geometry to six significant digits, the other
// filters in the design's formats (diameter in whole millimetres, walls to two significant
// digits); a project opened without manual input keeps no manual operating capacity.
TEST_F(VecPages, PlantPageShowsTheInstalledGeometryAndKeepsNoManualCapacityWithoutManualInput)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    // The sample line: one strong-acid cation filter (step 1), one strong-base anion filter
    // (step 2), a resin each.
    struct Case
    {
        const char* detail;
        double stored;
        const char* cationShown;
        const char* anionShown;
    };
    const Case cases[] = {
        {"filter/d", 1600.7, "1600.7", "1601"},
        {"filter/ds", 12.25, "12.25", "12"},
        {"filter/ds.gum", 3.125, "3.125", "3.1"},
    };
    for (const Case& c : cases)
        for (int step : {1, 2})
            Check()->FindDetail(c.detail, step, 1)->SetValue(c.stored);
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    for (int step : {1, 2})
        Check()->FindDetail("compcomp/nk.init", step, 1, 1, 1)->SetValue(1.2);

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    for (int step : {1, 2})
        EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", step, 1, 1, 1), 0.0) << step;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.detail);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->GetName() == c.detail)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 2u);
        EXPECT_EQ(pagetest::Shown(fields[0]), c.cationShown);
        EXPECT_EQ(pagetest::Shown(fields[1]), c.anionShown);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regenerant amount of a compound step on the check's plant page is held below the high
// limit of the regenerant as the start level reads it: by the process "GS" for a co-current step,
// else by "-", never by another process of its own.
TEST_F(VecPages, RegenerantAmountLimitReadsTheProcessAsTheStartLevelDoes)
{
    ASSERT_NE(NewCompoundCationLine("Compound cation"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    // The cation steps run by the process "GG": neither "GS" nor "-".
    ASSERT_EQ(Check()->FindDetail("step/process", 1)->GetStringValue(), "GG");
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(installed.size(), 3u);
    for (wxWindow* volume : installed)
        pagetest::TypeAndEnter(volume, "5000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    pagetest::Idle();
    // Every process but "-" and "GS" gets a high limit of 150 g/l of its own.
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                          [](const std::string& name, const std::string& process,
                                             const std::string& resin, const std::string& regenerant, Setting& row) {
                                              if (name != "rmb.limit.high" || process == "-" || process == "GS")
                                                  return;
                                              row = Setting{"VEC", process, resin, regenerant, name, "double", "g/l",
                                                            "150", "", 0.0, 0.0, true};
                                          });
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The cation's hydrochloric acid: the high limit of process "-".
    const double high =
        Settings::GetSetting("VEC", "rmb.limit.high", Check()->FindDetail("step/rm", 1)->GetStringValue().utf8_string(),
                             "-", "-")
            .GetDoubleValue();
    ASSERT_GT(high, 0.0);
    ASSERT_NE(high, 150.0);
    auto amounts = pagetest::FindAllNamed<VtTextCtrl>(CurrentPage(), "step/rmb");
    ASSERT_FALSE(amounts.empty());
    auto* v = dynamic_cast<DoubleValidator*>(amounts.front()->GetValidator());
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->GetMaxValue(), high);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VecPages, RegenerantIsGivenAsLevelVolumeOrAmountAndTheVesselMustHoldTheBed)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 3900.0);

    // The three forms of the regenerant quantity, each with a field per step; the chosen form
    // is entered, the others are shown.
    wxWindow* specific = pagetest::FindById(page, 10470);
    wxWindow* volume = pagetest::FindById(page, 10471);
    wxWindow* amount = pagetest::FindById(page, 10472);
    ASSERT_NE(specific, nullptr);
    ASSERT_NE(volume, nullptr);
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "specific");
    // The end point after the anion step: per row the permissible limit, the button that adopts
    // it and the requested value, in this order; the requested one is held within its limits.
    ExpectEndPointRow(page, 10450, 10460, 10440);
    // The product information buttons of the check's resin columns: SAC and SBA.
    for (int position : {1, 3})
        EXPECT_NE(dynamic_cast<wxBitmapButton*>(pagetest::FindById(page, 10473 + position)), nullptr) << position;
    EXPECT_EQ(pagetest::FindById(page, 10465 + 1), nullptr);
    ExpectEndPointRow(page, 10451, 10461, 10441);
    ExpectEndPointRow(page, 10454, 10464, wxID_ANY);
    EXPECT_EQ(pagetest::FindById(page, 10442), nullptr); // no polisher yet
    EXPECT_EQ(pagetest::FindById(page, 10452), nullptr);
    auto cells = [this](const char* row)
    {
        std::vector<wxWindow*> c = RowCells(row, 2);
        EXPECT_EQ(c.size(), 2u) << row;
        return c;
    };
    auto enabled = [&](const char* row)
    {
        const std::vector<wxWindow*> c = cells(row);
        return c.size() == 2 && c[0]->IsEnabled() && c[1]->IsEnabled();
    };
    auto disabled = [&](const char* row)
    {
        const std::vector<wxWindow*> c = cells(row);
        return c.size() == 2 && !c[0]->IsEnabled() && !c[1]->IsEnabled();
    };
    EXPECT_TRUE(enabled("Specific consumption:"));
    EXPECT_TRUE(disabled("Volume as supplied:"));
    EXPECT_TRUE(disabled("Amount:"));
    // Beside each level a mark: within the regenerant's allowed range (hydrochloric acid and
    // caustic soda of the catalogue: 30 .. 300 g/l) or not, the range as its tool tip.
    auto marks = [this]
    {
        std::vector<wxStaticBitmap*> m;
        wxWindow* first = pagetest::FieldAfterLabel(CurrentPage(), "Specific consumption:");
        if (!first)
            return m;
        bool after = false;
        for (wxWindow* sibling : first->GetParent()->GetChildren())
        {
            after = after || sibling == first;
            if (auto* bitmap = dynamic_cast<wxStaticBitmap*>(sibling); after && bitmap && m.size() < 2)
                m.push_back(bitmap);
        }
        return m;
    };
    ASSERT_EQ(marks().size(), 2u);
    for (wxStaticBitmap* mark : marks())
    {
        EXPECT_EQ(mark->GetName(), "ok");
        EXPECT_EQ(mark->GetToolTipText(), "Allowed range: 30.00 .. 300.00");
    }
    // A level outside the range marks its side only; back in range it is ok again.
    pagetest::TypeAndEnter(cells("Specific consumption:")[1], "310");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/rmb", 2), 310.0) << Errors();
    EXPECT_EQ(marks()[0]->GetName(), "ok");
    EXPECT_EQ(marks()[1]->GetName(), "error");
    pagetest::TypeAndEnter(cells("Specific consumption:")[1], "60");
    pagetest::Idle();
    EXPECT_EQ(marks()[1]->GetName(), "ok");

    // The two dilutions share the caustic: 30 % in the first leaves 70 % for the second.
    std::vector<wxWindow*> kinds = RowCells("Kind of regeneration:", 2);
    ASSERT_EQ(kinds.size(), 2u);
    if (!Check()->FindDetail("step/progressive", 2)->GetBoolValue())
    {
        pagetest::SetChecked(kinds[1], true);
        pagetest::Idle();
    }
    ASSERT_TRUE(Check()->FindDetail("step/progressive", 2)->GetBoolValue()) << Errors();
    // Each dilution row holds per step the concentration and its portion.
    const std::vector<wxWindow*> firstDilution = RowCells("1. Dilution:", 4);
    ASSERT_EQ(firstDilution.size(), 4u);
    EXPECT_EQ(firstDilution[3]->GetId(), 10414);
    pagetest::TypeAndEnter(firstDilution[3], "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 2), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 70.0);
    const std::vector<wxWindow*> secondDilution = RowCells("2. Dilution:", 4);
    ASSERT_EQ(secondDilution.size(), 4u);
    auto* second = dynamic_cast<wxTextCtrl*>(secondDilution[3]);
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsEditable());
    double shown = 0.0;
    EXPECT_TRUE(second->GetValue().ToCDouble(&shown)) << second->GetValue();
    EXPECT_DOUBLE_EQ(shown, 70.0);
    pagetest::SetChecked(kinds[1], false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 2), 0.0);
    // Without a weak cation there is no dilution in it.
    EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC:"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(page, "Dilution in WAC"), nullptr);

    // The quantity fields take a value typed below zero as zero and the amount is pure chemical;
    // the concentrations take a typed value beyond a limit as that limit (a stored value outside
    // is only coloured).
    const int minimumOnly = 129 | Validator::ClampTyped, both = 133 | Validator::ClampTyped;
    EXPECT_EQ(FlagsOf(cells("Specific consumption:")[0]), minimumOnly);
    EXPECT_EQ(FlagsOf(cells("Volume as supplied:")[1]), minimumOnly);
    EXPECT_EQ(FlagsOf(cells("Amount:")[0]), minimumOnly);
    EXPECT_EQ(FlagsOf(RowCells("Concentration as supplied:", 1).at(0)), both);
    {
        const std::vector<wxWindow*> first = RowCells("1. Dilution:", 2);
        const std::vector<wxWindow*> second = RowCells("2. Dilution:", 2);
        ASSERT_EQ(first.size(), 2u);
        ASSERT_EQ(second.size(), 2u);
        EXPECT_EQ(FlagsOf(first[0]), both);
        EXPECT_EQ(FlagsOf(first[1]), both);
        EXPECT_EQ(FlagsOf(second[0]), both);
        // The second portion is shown only, coloured outside 0 .. 100.
        EXPECT_EQ(FlagsOf(second[1]), 133);
        // Slow rinse within the catalogue's range, fast rinse not below zero.
        EXPECT_EQ(FlagsOf(RowCells("Slow rinse:", 1).at(0)), both);
        EXPECT_EQ(FlagsOf(RowCells("Fast rinse:", 1).at(0)), minimumOnly);
    }
    {
        // The unit label after the amount field.
        wxWindow* field = cells("Amount:")[0];
        const wxWindowList& siblings = field->GetParent()->GetChildren();
        auto at = std::find(siblings.begin(), siblings.end(), field);
        ASSERT_NE(at, siblings.end());
        auto* unit = dynamic_cast<wxStaticText*>(*std::next(at));
        ASSERT_NE(unit, nullptr);
        EXPECT_EQ(unit->GetLabel(), "[kg 100%]");
    }

    // 80 g/l of hydrochloric acid on the 3 900 l of cation resin: 312 kg per regeneration.
    EXPECT_DOUBLE_EQ(Value("step/rmb", 1), 80.0);
    EXPECT_NEAR(Value("step/rb.ges", 1), 312.0, 1e-9);

    // The amount: 400 kg per regeneration is 400 000 g over 3 900 l, 102.56 g/l.
    pagetest::SetChecked(amount, true);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "amount");
    EXPECT_TRUE(disabled("Specific consumption:"));
    EXPECT_TRUE(disabled("Volume as supplied:"));
    EXPECT_TRUE(enabled("Amount:"));
    pagetest::TypeAndEnter(cells("Amount:")[0], "400");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 400.0, 1e-9) << Errors();
    EXPECT_NEAR(Value("step/rmb", 1), 400000.0 / 3900.0, 1e-9);
    const double solution = Value("step/vol.d", 1);
    EXPECT_GT(solution, 400.0 / 0.4); // stronger than 40 % no hydrochloric acid is supplied
    // The picture shows the regenerant form radio box and the quantity rows of the grid.
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
    {
        int unit = 1;
        scroll->GetScrollPixelsPerUnit(nullptr, &unit);
        if (wxWindow* endPoint = pagetest::FindById(CurrentPage(), 10440))
            scroll->Scroll(0, endPoint->GetPosition().y / std::max(unit, 1));
    }
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-regenerant-form"));
    // The grid's and the end points' row labels end in a colon, in German and back in English.
    {
        const char* rows[] = {"Specific consumption", "Volume as supplied", "Amount", "Concentration as supplied",
                              "1. Dilution", "Fast rinse", "Conductivity", "Silica"};
        SwitchLanguage("de_DE");
        for (const char* row : rows)
        {
            EXPECT_NE(wxGetTranslation(row), row);
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxGetTranslation(row) + ":"), nullptr) << row;
        }
        EXPECT_TRUE(Screenshot("resins-regenerant-form-de"));
        SwitchLanguage("en_GB");
        for (const char* row : rows)
            EXPECT_NE(pagetest::FindByLabel(CurrentPage(), wxString(row) + ":"), nullptr) << row;
    }

    // The solution as supplied: the amount the page showed for 400 kg gives 400 kg again.
    pagetest::SetChecked(volume, true);
    pagetest::Idle();
    EXPECT_TRUE(enabled("Volume as supplied:"));
    EXPECT_TRUE(disabled("Amount:"));
    pagetest::TypeAndEnter(cells("Volume as supplied:")[0], wxString::FromCDouble(2.0 * solution, 6));
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 800.0, 1e-3) << Errors();
    EXPECT_NEAR(Value("step/rmb", 1), 800000.0 / 3900.0, 1e-3);

    // Back to the level.
    pagetest::SetChecked(specific, true);
    pagetest::Idle();
    pagetest::TypeAndEnter(cells("Specific consumption:")[0], "80");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rb.ges", 1), 312.0, 1e-9) << Errors();
    const double runTime = Value("project/lz");

    // Twice the cation resin, which does not end the cycle: the run stays, the regenerant
    // doubles, and the installed vessel has no room for the deeper bed: the filter page shows
    // the freeboard below zero and does not let the rating go on.
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(installed.size(), 2u);
    pagetest::TypeAndEnter(installed[0], "7800");
    pagetest::Idle();
    EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime) << Errors();
    EXPECT_NEAR(Value("step/rb.ges", 1), 624.0, 1e-9);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 5200.0);
    EXPECT_LT(Value("compartment/h.fb", 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    // The page shows what went wrong: the freeboard below zero, the beds deeper than a vessel
    // takes ("sh.limit"); the installed filter areas in whole square metres.
    {
        const DetailData limit = Settings::GetSetting("VEC", "sh.limit", "-", "-", "-");
        ASSERT_TRUE(limit.IsOk() && limit.HasMaxValue());
        ASSERT_GT(Value("compcomp/sh.deliver", 1, 1, 1, 1), limit.GetMaxValue());
        auto first = [&](const char* key) -> VtTextCtrl* {
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (t->GetName() == key)
                    return t;
            return nullptr;
        };
        for (const char* key : {"compartment/h.fb", "compartment/h.fb.ratio"})
        {
            ASSERT_NE(first(key), nullptr) << key;
            EXPECT_EQ(first(key)->GetBackgroundColour(), NumericValidator::BelowMinimumColour()) << key;
        }
        for (const char* key : {"compartment/sh.max.total", "compcomp/sh.deliver", "compcomp/sh.regen",
                                "compcomp/sh.exhaust"})
        {
            ASSERT_NE(first(key), nullptr) << key;
            EXPECT_EQ(first(key)->GetBackgroundColour(), NumericValidator::AboveMaximumColour()) << key;
        }
        ASSERT_NE(first("filter/fa"), nullptr);
        EXPECT_EQ(pagetest::Shown(first("filter/fa")).Find('.'), wxNOT_FOUND) << pagetest::Shown(first("filter/fa"));
    }
    EXPECT_TRUE(Screenshot("filter-dimensioning-bed-too-deep"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A polisher behind the line: its column on the resins page takes its installed volume and
    // its regenerant in the same three forms, with the cation step's acid.
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr) << Errors();
    ASSERT_NE(pagetest::FindById(arrangement, 10340), nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
    pagetest::Idle();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(page, "(as in Cation step)"), nullptr);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(volumes.size(), 3u);
    pagetest::TypeAndEnter(volumes[0], "3900");
    pagetest::TypeAndEnter(volumes[1], "9900");
    pagetest::TypeAndEnter(volumes[2], "50");
    const std::vector<wxWindow*> polisherLevels = RowCells("Specific consumption:", 3);
    ASSERT_EQ(polisherLevels.size(), 3u);
    EXPECT_TRUE(polisherLevels[2]->IsEnabled());
    pagetest::TypeAndEnter(polisherLevels[2], "100");
    pagetest::Idle();
    const int polisher = 3; // the third step of the line
    // 100 g/l on 50 l of polisher resin: 5 kg per regeneration.
    EXPECT_NEAR(Value("step/rb.ges", polisher), 5.0, 1e-9) << Errors();
    EXPECT_GT(Value("step/lz", polisher), 0.0);
    ExpectEndPointRow(page, 10452, 10462, 10442);
    ExpectEndPointRow(page, 10453, 10463, 10443);
    EXPECT_TRUE(Screenshot("resins-regenerant-form-polisher"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();

    // A weak cation ahead of the strong one: its sulfuric acid is diluted further, a row of its
    // own that only sulfuric acid opens.
    arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr) << Errors();
    ASSERT_NE(pagetest::FindById(arrangement, 10312), nullptr);
    pagetest::SetChecked(pagetest::FindById(arrangement, 10312), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    // The cation step is the line's first; the weak resin's step is the one holding it.
    const int cation = 1;
    int weak = -1;
    for (int st = 0; st < 4 && weak < 0; ++st)
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 4; ++k)
                    try
                    {
                        const DetailData* type = Check()->FindDetail("compcomp/resin.type", st, f, c, k);
                        if (type && type->GetStringValue() == "WAC" && weak < 0)
                            weak = st;
                    }
                    catch (const std::exception&) // an index the line does not have
                    {
                    }
    ASSERT_GE(weak, 0);
    std::vector<wxWindow*> dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    ASSERT_NE(dynamic_cast<wxCheckBox*>(dilution[1]), nullptr);
    ASSERT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), "HCl");
    EXPECT_FALSE(dilution[0]->IsEnabled());
    EXPECT_FALSE(dilution[1]->IsEnabled());

    // Sulfuric acid: its level (120 g/l, allowed 50 .. 400 g/l), progressive regeneration on,
    // the row opened.
    wxWindow* acid = pagetest::FindById(page, 10411);
    ASSERT_NE(acid, nullptr);
    ASSERT_TRUE(pagetest::Choose(acid, "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), "H2SO4") << Errors();
    EXPECT_DOUBLE_EQ(Value("step/rmb", cation), 120.0);
    EXPECT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation) + Value("step/konz.a2.portion", cation), 100.0);
    EXPECT_EQ(marks()[0]->GetToolTipText(), "Allowed range: 50.00 .. 400.00");
    EXPECT_EQ(marks()[0]->GetName(), "ok");
    dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    EXPECT_TRUE(dilution[0]->IsEnabled());
    EXPECT_TRUE(dilution[1]->IsEnabled());
    pagetest::TypeAndEnter(dilution[0], "0.8");
    pagetest::SetChecked(dilution[1], true);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a3", weak), 0.8) << Errors();
    EXPECT_TRUE(Check()->FindDetail("step/dilution.demi", weak)->GetBoolValue());
    EXPECT_TRUE(Screenshot("resins-dilution-in-wac"));

    // Back to hydrochloric acid: one concentration, all of it in the first, the row closed.
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "HCl"));
    pagetest::Idle();
    EXPECT_FALSE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
    // Hydrochloric acid's level: 80 g/l, counter-current 110 g/l.
    EXPECT_TRUE(Value("step/rmb", cation) == 80.0 || Value("step/rmb", cation) == 110.0) << Value("step/rmb", cation);
    dilution = RowCells("Dilution in WAC:", 2);
    ASSERT_EQ(dilution.size(), 2u);
    EXPECT_FALSE(dilution[0]->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A regenerant form the page does not know (a file of another version) selects none of the three
// forms and leaves every quantity row closed, until the user chooses one.
TEST_F(VecPages, UnknownRegenerantFormSelectsNoneOfTheThree)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    Check()->FindDetail(kRegenerantForm)->SetValue(wxString("by weight"));
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    std::vector<wxRadioButton*> forms;
    for (int id : {10470, 10471, 10472})
    {
        forms.push_back(dynamic_cast<wxRadioButton*>(pagetest::FindById(page, id)));
        ASSERT_NE(forms.back(), nullptr) << id;
        EXPECT_FALSE(forms.back()->GetValue()) << id;
    }
    for (const char* row : {"Specific consumption:", "Volume as supplied:", "Amount:"})
        for (wxWindow* cell : RowCells(row, 2))
            EXPECT_FALSE(cell->IsEnabled()) << row;

    pagetest::SetChecked(forms[0], true);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail(kRegenerantForm)->GetStringValue(), "specific");
    EXPECT_TRUE(forms[0]->GetValue());
    for (wxWindow* cell : RowCells("Specific consumption:", 2))
        EXPECT_TRUE(cell->IsEnabled());
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's regeneration sequence follows progressive regeneration of its anion side, switched
// on the resins page: a second caustic injection row with its time, shown with the first in the
// allowed range of their total, and gone again when switched off. On the cation tab a halved acid
// injection velocity and Enter double the injection time of the installed line's acid and lengthen
// the cation side's regeneration by as much as its injection and displacing took longer.
TEST_F(VecPages, SequencePageFollowsProgressiveRegenerationAndEnterRecalculates)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    const int cation = 1, anion = 2, sac = 1, sba = 1;
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "SBA");
    auto select = [](wxNotebook* book, const wxString& text) -> wxWindow*
    {
        for (std::size_t i = 0; i < book->GetPageCount(); ++i)
            if (book->GetPageText(i) == text)
            {
                book->SetSelection(i);
                pagetest::Idle();
                return book->GetPage(i);
            }
        return nullptr;
    };
    for (const bool progressive : {false, true})
    {
        SCOPED_TRACE(progressive);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_NE(pagetest::FindById(resins, 10416), nullptr);
        pagetest::SetChecked(pagetest::FindById(resins, 10416), progressive);
        ASSERT_EQ(Check()->FindDetail("step/progressive", anion)->GetBoolValue(), progressive);
        wxNotebook* book = SequenceAfterResins();
        ASSERT_NE(book, nullptr) << Errors();
        const std::vector<wxNotebook*> books = {book};
        EXPECT_EQ(books.front()->GetPageCount(), 4u);
        wxWindow* tab = select(books.front(), "Reg. Seq. (Anion)");
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (1. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection (2. dilution)") != nullptr, progressive);
        EXPECT_EQ(pagetest::FindByLabel(tab, "Caustic Injection") != nullptr, !progressive);
        auto* second = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/t.in2"));
        EXPECT_EQ(second != nullptr, progressive);
        if (progressive)
        {
            ASSERT_NE(second, nullptr);
            EXPECT_GT(Value("stepcomp/t.in2", anion, -1, -1, sba), 0.0);
            // Both injection times lie inside their limits (half a minute beyond them), or both
            // outside when their total is not within the allowed injection time.
            auto* first = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/t.in1"));
            ASSERT_NE(first, nullptr);
            const double t1 = Value("stepcomp/t.in1", anion, -1, -1, sba);
            const double t2 = Value("stepcomp/t.in2", anion, -1, -1, sba);
            auto* v1 = dynamic_cast<DoubleValidator*>(first->GetValidator());
            auto* v2 = dynamic_cast<DoubleValidator*>(second->GetValidator());
            ASSERT_NE(v1, nullptr);
            ASSERT_NE(v2, nullptr);
            EXPECT_DOUBLE_EQ(v1->GetMinValue(), v2->GetMinValue());
            const double low = v1->GetMinValue();
            EXPECT_TRUE(low == std::min(t1, t2) - 0.5 || low == std::max(t1, t2) + 0.5) << low;
            EXPECT_TRUE(Screenshot("regeneration-sequence-progressive"));
            continue;
        }
        tab = select(books.front(), "Reg. Seq. (Cation)");
        ASSERT_NE(tab, nullptr);
        wxWindow* velocity = pagetest::FieldAfterLabel(tab, "Acid Injection");
        ASSERT_NE(velocity, nullptr);
        ASSERT_EQ(velocity->GetName(), "stepcomp/v.in1");
        const double v = Value("stepcomp/v.in1", cation, -1, -1, sac);
        const double t = Value("stepcomp/t.in1", cation, -1, -1, sac);
        const double displacing = Value("stepcomp/t.ww", cation, -1, -1, sac);
        const double total = Value("step/t.serv", cation);
        ASSERT_GT(v, 1.0);
        ASSERT_GT(t, 0.0);
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(v / 2.0));
        EXPECT_NEAR(Value("stepcomp/v.in1", cation, -1, -1, sac), v / 2.0, 1e-9);
        EXPECT_NEAR(Value("stepcomp/t.in1", cation, -1, -1, sac), 2.0 * t, 1e-6 * t);
        const double longer = Value("stepcomp/t.in1", cation, -1, -1, sac) - t +
                              Value("stepcomp/t.ww", cation, -1, -1, sac) - displacing;
        EXPECT_NEAR(Value("step/t.serv", cation), total + longer, 1e-6 * total);
        wxWindow* shown = pagetest::FieldAfterLabel(tab, "Total service water:");
        ASSERT_NE(shown, nullptr);
        double number = NAN;
        pagetest::Shown(shown).ToCDouble(&number);
        EXPECT_NEAR(number, total + longer, 0.5);

        // The last tab shows what the rated line delivers and what its regeneration discharges,
        // as the rating stored it; nothing there is entered.
        tab = select(books.front(), "Net production and waste water");
        ASSERT_NE(tab, nullptr);
        for (const char* key : {"project/wnetto", "project/qnetto", "step/m.th", "step/rb.spec"})
        {
            SCOPED_TRACE(key);
            auto* field = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, key));
            ASSERT_NE(field, nullptr);
            EXPECT_FALSE(field->IsEditable());
            double net = NAN;
            EXPECT_TRUE(pagetest::Shown(field).ToCDouble(&net)) << pagetest::Shown(field);
            double stored = Value(key, wxString(key).StartsWith("project/") ? -1 : cation);
            // The specific consumption is kept in g/m3 and shown in kg/m3.
            if (wxString(key) == "step/rb.spec")
                stored /= 1000.0;
            EXPECT_NEAR(net, stored, 5e-3 * std::max(1.0, std::fabs(stored)));
        }
        EXPECT_GT(Value("project/wnetto"), 0.0);
        EXPECT_NEAR(Value("project/qnetto"), Value("project/wnetto") / Value("project/lz"), 1e-9 * Value("project/qnetto"));
        EXPECT_TRUE(Screenshot("regeneration-sequence-net-production"));
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// An installed line with a polisher: the polisher's column takes the cation's acid, its level
// and the same three forms of the regenerant; sulfuric acid follows the check's own rule (the
// usual first concentration, the first portion from the feed's calcium share in steps: 5 of 10
// meq/l cations is 50 %, the catalogue's 35 % of the step at 40 %).
// On the check's sequence page a first injection velocity typed below the catalogue's minimum is
// taken as the minimum without a box; a blocking velocity is never moved to a limit.
TEST_F(VecPages, SequenceInjectionVelocityTypedBelowItsMinimumIsTakenAsIt)
{
    wxWindow* tab = SampleSequenceTab(1);
    ASSERT_NE(tab, nullptr) << Errors();
    auto* velocity = dynamic_cast<wxTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.in1"));
    ASSERT_NE(velocity, nullptr);
    ASSERT_TRUE(velocity->IsEditable());
    auto* validator = dynamic_cast<DoubleValidator*>(velocity->GetValidator());
    ASSERT_NE(validator, nullptr);
    EXPECT_TRUE(validator->HasFlag(Validator::ClampTyped));
    EXPECT_GT(validator->GetMinValue(), 0.0);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(velocity, "0");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    wxString shown = velocity->GetValue();
    shown.Replace(",", ".");
    double value = -1.0;
    ASSERT_TRUE(shown.ToCDouble(&value)) << shown;
    EXPECT_NEAR(value, validator->GetMinValue(), 0.006);
    for (wxTextCtrl* field : pagetest::FindAll<wxTextCtrl>(tab))
        if (field->GetName().StartsWith("stepcomp/v.block"))
            if (auto* v = dynamic_cast<DoubleValidator*>(field->GetValidator()))
                EXPECT_FALSE(v->HasFlag(Validator::ClampTyped)) << field->GetName();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

TEST_F(VecPages, PolisherColumnAndTheCheckOwnRegenerantRules)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Check with polisher"));
    const int cation = 1, polisher = 3;
    Check()->FindDetail("step/konz.a1.portion", polisher)->SetValue(40.0);
    Check()->FindDetail("step/konz.a2.portion", polisher)->SetValue(60.0);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    // The polisher always takes its acid in one dilution.
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", polisher), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", polisher), 0.0);
    for (const char* text : {"Polisher step", "(as in Cation step)", "End point after Polisher step",
                             "Rinse water consumption"})
        EXPECT_NE(pagetest::FindByLabel(page, text), nullptr) << text;
    EXPECT_NE(pagetest::FindById(page, 10462), nullptr);
    EXPECT_NE(pagetest::FindById(page, 10463), nullptr);
    ASSERT_TRUE(TypeThreeResinsAndFlow());

    // Sulfuric acid: progressive, 1.5 % then 4 %, 35 % of it first; the polisher takes it at
    // 150 g/l (allowed 50 .. 400 g/l); its strength as supplied stays as entered (only its
    // range is the new acid's).
    const double polisherSupplied = Value("step/konz.d", polisher);
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4"));
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("step/rm", polisher)->GetStringValue(), "H2SO4") << Errors();
    EXPECT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 1.5);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2", cation), 4.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 35.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 65.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.d", polisher), polisherSupplied);
    EXPECT_DOUBLE_EQ(Value("step/rmb", polisher), 150.0);
    // 150 g/l on 100 l of polisher resin: 15 kg a regeneration.
    EXPECT_NEAR(Value("step/rb.ges", polisher), 15.0, 1e-9) << Errors();
    std::vector<wxStaticBitmap*> marks = pagetest::FindAll<wxStaticBitmap>(page);
    ASSERT_GE(marks.size(), 3u);
    wxStaticBitmap* polisherMark = nullptr;
    for (wxStaticBitmap* mark : marks)
        if (mark->GetToolTipText() == "Allowed range: 50.00 .. 400.00" && mark->GetName() == "ok")
            polisherMark = mark;
    EXPECT_NE(polisherMark, nullptr) << "the cation's and the polisher's sulfuric acid ranges";

    // The amount: 12 kg in the polisher is 120 g/l; the levels are then shown, not entered.
    const std::vector<wxWindow*> amounts = RowCells("Amount:", 3);
    const std::vector<wxWindow*> levels = RowCells("Specific consumption:", 3);
    ASSERT_EQ(amounts.size(), 3u);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_FALSE(amounts[2]->IsEnabled());
    pagetest::SetChecked(pagetest::FindById(page, 10472), true);
    pagetest::Idle();
    EXPECT_TRUE(amounts[2]->IsEnabled());
    EXPECT_FALSE(levels[2]->IsEnabled());
    pagetest::TypeAndEnter(amounts[2], "12");
    pagetest::Idle();
    EXPECT_NEAR(Value("step/rmb", polisher), 120.0, 1e-9) << Errors();
    pagetest::SetChecked(pagetest::FindById(page, 10471), true);
    pagetest::Idle();
    EXPECT_TRUE(RowCells("Volume as supplied:", 3)[2]->IsEnabled());
    EXPECT_FALSE(amounts[2]->IsEnabled());
    pagetest::SetChecked(pagetest::FindById(page, 10470), true);
    pagetest::Idle();
    EXPECT_TRUE(levels[2]->IsEnabled());

    // Progressive regeneration switched off: one concentration of 2 %, all of it at once.
    pagetest::SetChecked(pagetest::FindById(page, 10415), false);
    pagetest::Idle();
    EXPECT_FALSE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1", cation), 2.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 100.0);
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 0.0);
    // The caustic is warmed no more than the anion resin stands (60 degrees C in the catalogue):
    // a warmer one typed is taken as 60.
    const int anion = 2;
    ASSERT_DOUBLE_EQ(Value("step/reg.temp", anion), 35.0);
    wxWindow* temperature = pagetest::FieldAfterLabel(page, "Temperature (Regenerant):");
    ASSERT_NE(temperature, nullptr);
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(temperature, "70");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 60.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FieldAfterLabel(page, "Temperature (Regenerant):")), "60");
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(page, "Temperature (Regenerant):"), "45");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/reg.temp", anion), 45.0) << Errors();
    for (wxScrolledWindow* scroll : pagetest::FindAll<wxScrolledWindow>(CurrentPage()))
        scroll->Scroll(0, scroll->GetVirtualSize().GetHeight());
    pagetest::Idle();
    EXPECT_TRUE(Screenshot("resins-and-regenerants"));

    // The sequence page's regeneration parameters show the polisher beside the project tree:
    // every field as wide as the longest resin name (at least 110 pixels), the units beneath
    // their row labels; in English and in German without scrolling sideways (the vessels are
    // tall enough).
    for (const char* before : {"Plant parameter", "Filter dimensioning"})
        ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
    for (wxWindow* height : RowCells("Minimum cylindric height", 3))
        pagetest::TypeAndEnter(height, "9000");
    pagetest::Idle();
    pagetest::Record().Clear();
    ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors() << CurrentLabel();
    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(0);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(0);
        const std::vector<VtTextCtrl*> applied = pagetest::FindAllNamed<VtTextCtrl>(tab, "step/vol.a1");
        ASSERT_EQ(applied.size(), 3u);
        for (VtTextCtrl* field : applied)
            EXPECT_GE(field->GetSize().x, 110);
        const wxString widest = "SBA type 1 gel 1";
        for (auto* name : pagetest::FindAllNamed<wxTextCtrl>(tab, "compcomp/resin.name"))
        {
            EXPECT_GE(name->GetSize().x, name->GetTextExtent(widest).x) << name->GetValue();
            EXPECT_FALSE(name->IsMultiLine()) << name->GetValue();
        }
        EXPECT_LE(applied[2]->GetScreenRect().GetRight(), tab->GetScreenRect().GetRight());
        EXPECT_LE(tab->GetVirtualSize().x, tab->GetClientSize().x);
        // Every row label stands whole inside the tab.
        for (auto* label : pagetest::FindAll<wxStaticText>(tab))
            EXPECT_GE(label->GetScreenRect().GetLeft(), tab->GetScreenRect().GetLeft()) << label->GetLabel();
        EXPECT_TRUE(Screenshot(std::string("regeneration-parameter-polisher-") + language));
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}


// A check catalogue whose resins-page limits differ from the shipped one: safety factors from
// 1.25 and requested conductivities of 8 to 12 uS/cm behind the anion.
void ChangeCheckResinLimits(const std::string& name, Setting& row)
{
    if (name == "sf.init")
        row.vminval = 1.25;
    else if (name == "wqlf.limit")
    {
        row.vminval = 8.0;
        row.vmaxval = 12.0;
    }
}

// The check's resins page holds the safety factors and the requested end points to the check's
// own catalogue rows: the shipped ranges first; a changed catalogue moves them, a stored value
// outside is shown as stored in the range colour and flagged, and a value typed beyond a limit is
// taken as that limit without a message, on every input of the page: resin volumes, safety
// factors, end points and the regeneration fields. The resin row is the active volume.
TEST_F(VecPages, ResinsPageLimitsComeFromTheCheckCatalogue)
{
    NewProject("VEC", "Check limits");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10340), true);
    pagetest::Idle();
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_NE(pagetest::FindByLabel(CurrentPage(), "Active resin volume (as delivered)"), nullptr);
    EXPECT_EQ(pagetest::FindByLabel(CurrentPage(), "Installed resin volume (as delivered)"), nullptr);
    auto fields = [this](const char* key)
    {
        std::vector<VtTextCtrl*> found;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
            if (field->GetName() == key && field->IsEditable())
                found.push_back(field);
        return found;
    };
    auto range = [](VtTextCtrl* field)
    {
        auto* v = field ? dynamic_cast<DoubleValidator*>(field->GetValidator()) : nullptr;
        return v ? std::pair{v->GetMinValue(), v->GetMaxValue()} : std::pair<double, double>{NAN, NAN};
    };
    struct Limit
    {
        const char* key;
        std::size_t at;
        double minimum, maximum;
    };
    const Limit shipped[] = {{"compcomp/sf.init", 0, 1.0, 1e9}, {"step/wqlf", 0, 0.1, 20.0},
                             {"step/wqws", 0, 0.05, 10.0},        {"step/wqsio2", 0, 1.0, 1000.0},
                             {"step/wqlf", 1, 0.055, 10.0},      {"step/wqws", 1, 0.1, 18.2}};
    for (const Limit& l : shipped)
    {
        SCOPED_TRACE(std::string(l.key) + " " + std::to_string(l.at));
        const std::vector<VtTextCtrl*> found = fields(l.key);
        ASSERT_GT(found.size(), l.at);
        EXPECT_DOUBLE_EQ(range(found[l.at]).first, l.minimum);
        EXPECT_DOUBLE_EQ(range(found[l.at]).second, l.maximum);
    }
    // The anion step regenerated in two dilutions, so that its portion and second concentration
    // take entries.
    const int cation = 1, anion = 2, polisher = 3;
    if (!Check()->FindDetail("step/progressive", anion)->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10416), true);
    pagetest::Idle();
    ASSERT_TRUE(Check()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();

    // Typed beyond a limit: taken as that limit, stored and shown, no message. The fields of a
    // step row stand cation, anion, polisher.
    const struct
    {
        const char* key;
        std::size_t at;
        int step, filter, compartment, component;
        const char* typed;
        bool maximum; // the limit passed
    } taken[] = {{"compcomp/sf.init", 0, 1, 1, 1, 1, "0.5", false},
                 {"compcomp/vol.total", 2, polisher, 1, 1, 1, "-1", false},
                 {"step/wqsio2", 0, anion, -1, -1, -1, "5000", true},
                 {"step/wqws", 1, polisher, -1, -1, -1, "50", true},
                 {"step/rmb", 0, cation, -1, -1, -1, "-5", false},
                 {"step/konz.d", 1, anion, -1, -1, -1, "200", true},
                 {"step/konz.a1", 0, cation, -1, -1, -1, "0.01", false},
                 {"step/konz.a1", 2, polisher, -1, -1, -1, "90", true},
                 {"step/konz.a2", 1, anion, -1, -1, -1, "99", true},
                 {"step/reg.temp", 0, anion, -1, -1, -1, "0", false},
                 {"step/bv.ww.in", 1, anion, -1, -1, -1, "500", true},
                 {"step/bv.fast.in", 2, polisher, -1, -1, -1, "-2", false}};
    for (const auto& t : taken)
    {
        SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.at) + " typed " + t.typed);
        ASSERT_GT(fields(t.key).size(), t.at);
        VtTextCtrl* field = fields(t.key)[t.at];
        const auto [minimum, maximum] = range(field);
        const double limit = t.maximum ? maximum : minimum;
        ASSERT_LT(limit, 1e6);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, t.typed);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_NEAR(Value(t.key, t.step, t.filter, t.compartment, t.component), limit, 1e-9) << Errors();
        double shown = NAN;
        EXPECT_TRUE(pagetest::Shown(fields(t.key)[t.at]).ToCDouble(&shown)) << pagetest::Shown(fields(t.key)[t.at]);
        EXPECT_NEAR(shown, limit, 1e-9);
    }
    // A first portion below the catalogue's least is taken as it; the second takes the rest.
    {
        auto* portion = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10414));
        ASSERT_NE(portion, nullptr);
        const double least = range(portion).first;
        ASSERT_GT(least, 1.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(portion, "1");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", anion), least);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", anion), 100.0 - least);
    }
    // Text that is no number is still refused.
    {
        const wxString kept = pagetest::Shown(fields("step/konz.d").front());
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(fields("step/konz.d").front(), "abc");
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(pagetest::Shown(fields("step/konz.d").front()), kept);
    }
    pagetest::TypeAndEnter(fields("compcomp/vol.total")[2], "100");
    // A factor above the 1.5 a design is held to is a rating's to take.
    pagetest::TypeAndEnter(fields("compcomp/sf.init").front(), "1.8");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.8) << Errors();
    // The factors keep both their decimals, as the regeneration figures do.
    for (VtTextCtrl* factor : fields("compcomp/sf.init"))
        EXPECT_EQ(pagetest::Shown(factor).length(), 4u) << pagetest::Shown(factor);
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf.init").front()), "1.80");
    pagetest::TypeAndEnter(fields("compcomp/sf.init").front(), "1.1");
    pagetest::Idle();
    const double conductivity = Value("step/wqlf", 2);
    ASSERT_LT(conductivity, 8.0);

    moduletest::EditedSettings catalogue("VEC", ChangeCheckResinLimits);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(range(fields("compcomp/sf.init").front()).first, 1.25);
    EXPECT_DOUBLE_EQ(range(fields("step/wqlf").front()).first, 8.0);
    EXPECT_DOUBLE_EQ(range(fields("step/wqlf").front()).second, 12.0);
    // The stored factor and end point lie below: shown as stored, coloured, flagged.
    EXPECT_EQ(pagetest::Shown(fields("compcomp/sf.init").front()), "1.10");
    EXPECT_EQ(fields("compcomp/sf.init").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    EXPECT_EQ(fields("step/wqlf").front()->GetBackgroundColour(), NumericValidator::BelowMinimumColour());
    // The line's end point is its cation step's.
    EXPECT_NE(Check()->FindDetail("step/wqlf", 1)->GetRangeFlag(), 0);
    EXPECT_TRUE(Screenshot("resins-and-regenerants-limits-out-of-range"));
    // A conductivity typed above the new maximum is taken as the maximum, and the resistivity
    // is its reciprocal; one inside is taken as typed.
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "15");
    pagetest::Idle();
    EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 12.0);
    EXPECT_NEAR(Value("step/wqws", 1), 1.0 / 12.0, 1e-6); // as shown, in six digits
    pagetest::TypeAndEnter(fields("step/wqlf").front(), "10");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 10.0) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 0.1, 1e-9);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A check catalogue in which the weak-base resin stands caustic up to `weak` and the strong-base
// resin up to `strong` degrees C (0: the resin has no row of its own), the anion's slow rinse
// lies between 2 and 8 BV and the polisher's acid level between 40 and 250 g/l; the cation's
// slow rinse and level keep the shipped 1 .. 10 BV and 30 .. 300 g/l.
class CheckRangesCatalogue : public moduletest::ChangedSettings
{
public:
    CheckRangesCatalogue(double weak, double strong)
        : ChangedSettings(DatabaseAccess::Get(), "VEC",
                          [](const std::string& name, const std::string&, const std::string&, const std::string&,
                             Setting& row)
                          {
                              if (name == "bv.ww.a.init")
                              {
                                  row.vminval = 2.0;
                                  row.vmaxval = 8.0;
                              }
                              else if (name == "rmb.init.pol")
                              {
                                  row.vminval = 40.0;
                                  row.vmaxval = 250.0;
                              }
                          }),
          m_weak(weak), m_strong(strong)
    {
    }
    Setting GetResinSettingD(const std::string& module, const std::string& process, const std::string& resin,
                             const std::string& regenerant, const std::string& name) override
    {
        Setting row = ChangedSettings::GetResinSettingD(module, process, resin, regenerant, name);
        const bool weak = resin.find("WBA") != std::string::npos, strong = resin.find("SBA") != std::string::npos;
        if (module != "VEC" || name != "temp.reg.limit" || !(weak || strong))
            return row;
        const double own = weak ? m_weak : m_strong;
        if (!(own > 0.0))
            return Setting{};
        row.resin = resin;
        row.vmaxval = own;
        return row;
    }

private:
    double m_weak, m_strong;
};

// The ranges of the check's resins page row by row, in international and US units: the regenerant
// temperature from the catalogue's least up to what the line's anion resins stand (with both, the
// lower of the two; a resin without a limit of its own leaves the other's), the slow rinses from
// their sides' settings (the polisher's from the cation's), the end points and safety factors from
// theirs; each level mark names its allowed range in the units shown and in the user's language.
// A value typed beyond a limit in US units is taken as that limit and stored in the project's own
// units.
TEST_F(VecPages, ResinsPageRangesFollowTheCatalogueTheAnionResinsAndTheUnits)
{
    struct Variant
    {
        double weak, strong, warmest;
    };
    struct Range
    {
        const char* key;
        std::size_t at; // among the page's editable fields of that detail
        const char* unit;
        double minimum, maximum; // ISO
    };
    struct Typed
    {
        const char* key;
        std::size_t at;
        int step;
        const char* typed; // in US units
        double stored;     // ISO
        const char* shown;
    };
    for (const Variant& v : {Variant{45.0, 50.0, 45.0}, Variant{55.0, 50.0, 50.0}, Variant{0.0, 50.0, 50.0}})
    {
        SCOPED_TRACE(std::to_string(v.weak) + " / " + std::to_string(v.strong));
        CheckRangesCatalogue catalogue(v.weak, v.strong);
        VtPanel* page = NewFullLineWithPolisher("Check ranges", "100");
        ASSERT_NE(page, nullptr) << Errors();
        // The line's steps: both cation resins, both anion resins, the polisher.
        const int cation = 1, anion = 2, polisher = 3;
        auto fields = [this](const char* key)
        {
            std::vector<VtTextCtrl*> found;
            for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
                if (field->GetName() == key && field->IsEditable())
                    found.push_back(field);
            return found;
        };
        const Range ranges[] = {{"step/reg.temp", 0, "°C", 5.0, v.warmest},
                                {"step/bv.ww.in", 0, "BV", 1.0, 10.0},
                                {"step/bv.ww.in", 1, "BV", 2.0, 8.0},
                                {"step/bv.ww.in", 2, "BV", 1.0, 10.0},
                                {"step/wqlf", 0, "uS/cm", 0.1, 20.0},
                                {"step/wqws", 0, "MOhm cm", 0.05, 10.0},
                                {"step/wqsio2", 0, "ppb SiO2", 1.0, 1000.0},
                                {"step/wqlf", 1, "uS/cm", 0.055, 10.0},
                                {"step/wqws", 1, "MOhm cm", 0.1, 18.2},
                                {"compcomp/sf.init", 4, "", 1.0, NAN}};
        // The level marks stand cation, anion, polisher.
        const std::pair<double, double> levels[] = {{30.0, 300.0}, {30.0, 300.0}, {40.0, 250.0}};
        for (const char* system : {"iso", "us", "iso"})
        {
            SCOPED_TRACE(system);
            SwitchUnits(system);
            for (const Range& r : ranges)
            {
                SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.at));
                ASSERT_GT(fields(r.key).size(), r.at);
                auto* validator = dynamic_cast<DoubleValidator*>(fields(r.key)[r.at]->GetValidator());
                ASSERT_NE(validator, nullptr);
                auto shown = [&](double iso)
                { return *r.unit ? UnitSystemManager::FromISO(r.unit, system, iso) : iso; };
                EXPECT_NEAR(validator->GetMinValue(), shown(r.minimum), 1e-9);
                if (!std::isnan(r.maximum))
                {
                    EXPECT_NEAR(validator->GetMaxValue(), shown(r.maximum), 1e-9);
                }
                EXPECT_NE(validator->GetFlags() & Validator::MinCheck, 0);
                EXPECT_EQ(validator->GetFlags() & Validator::MaxCheck, std::isnan(r.maximum) ? 0 : Validator::MaxCheck);
            }
            std::vector<wxStaticBitmap*> marks;
            for (wxStaticBitmap* mark : pagetest::FindAll<wxStaticBitmap>(CurrentPage()))
                if (mark->GetName() == "ok" || mark->GetName() == "error")
                    marks.push_back(mark);
            ASSERT_EQ(marks.size(), 3u);
            for (std::size_t i = 0; i < 3; ++i)
                EXPECT_EQ(marks[i]->GetToolTipText(),
                          wxString::Format("Allowed range: %.2f .. %.2f",
                                           UnitSystemManager::FromISO("g/l", system, levels[i].first),
                                           UnitSystemManager::FromISO("g/l", system, levels[i].second)))
                    << i;
        }
        if (v.weak != 45.0)
            continue;

        // Typed in US units beyond a limit: taken as the limit, stored in the project's units.
        SwitchUnits("us");
        const Typed typed[] = {{"step/reg.temp", 0, anion, "150", 45.0, "113"},
                               {"step/reg.temp", 0, anion, "30", 5.0, "41"},
                               {"step/reg.temp", 0, anion, "100", (100.0 - 32.0) / 1.8, "100"},
                               {"step/bv.ww.in", 0, cation, "0.5", 1.0, "1.00"},
                               {"step/bv.ww.in", 1, anion, "9", 8.0, "8.00"},
                               {"step/bv.ww.in", 1, anion, "1", 2.0, "2.00"},
                               {"step/bv.ww.in", 2, polisher, "12", 10.0, "10.00"}};
        for (const Typed& t : typed)
        {
            SCOPED_TRACE(std::string(t.key) + " " + std::to_string(t.at) + " typed " + t.typed);
            pagetest::Record().Clear();
            pagetest::TypeAndEnter(fields(t.key)[t.at], t.typed);
            pagetest::Idle();
            EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
            EXPECT_NEAR(Value(t.key, t.step), t.stored, 1e-4);
            EXPECT_EQ(pagetest::Shown(fields(t.key)[t.at]), t.shown);
        }
        // The marks name their ranges in German, in the units shown.
        SwitchLanguage("de_DE");
        for (wxStaticBitmap* mark : pagetest::FindAll<wxStaticBitmap>(CurrentPage()))
            if (mark->GetName() == "ok" || mark->GetName() == "error")
            {
                EXPECT_TRUE(mark->GetToolTipText().StartsWith(wxString::FromUTF8("Zulässiger Bereich: ")))
                    << mark->GetToolTipText();
            }
        EXPECT_TRUE(Screenshot("resins-and-regenerants-us-de"));
        SwitchLanguage("en_GB");
        SwitchUnits("iso");
        EXPECT_NEAR(Value("step/reg.temp", anion), (100.0 - 32.0) / 1.8, 1e-4);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace

namespace
{

// The regeneration parameters of an installed line: its resins with their volumes as installed,
// in whole litres, every field at least 110 pixels wide (or as wide as the longest resin name).
TEST_F(VecPages, RegenerationParametersShowTheInstalledResinVolumesInWholeLitres)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    VtPanel* page = ChoosePage("Regeneration sequence");
    ASSERT_NE(page, nullptr) << Errors();
    auto books = pagetest::FindAll<wxNotebook>(page);
    ASSERT_EQ(books.size(), 1u);
    wxWindow* tab = books.front()->GetPage(0);
    int volumes = 0;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(tab))
    {
        EXPECT_GE(field->GetMinSize().x, field->FromDIP(110)) << field->GetName();
        if (field->GetName() != "compcomp/vol.total")
            continue;
        ++volumes;
        const wxString shown = pagetest::Shown(field);
        EXPECT_FALSE(shown.Contains(".") || shown.Contains(",")) << shown;
        double litres = NAN;
        EXPECT_TRUE(shown.ToCDouble(&litres)) << shown;
        EXPECT_GT(litres, 0.0);
    }
    EXPECT_GE(volumes, 2);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// Where a line holds the resin of a type: step, filter, compartment and component of the first
// component whose resin type it is; all -1 without one.
std::array<int, 4> ComponentOf(Project* project, const wxString& type)
{
    for (int st = 0; st < 5; ++st)
        for (int f = 0; f < 3; ++f)
            for (int c = 0; c < 3; ++c)
                for (int k = 0; k < 5; ++k)
                    try
                    {
                        const DetailData* d = project->FindDetail("compcomp/resin.type", st, f, c, k);
                        if (d && d->GetStringValue() == type)
                            return {st, f, c, k};
                    }
                    catch (const std::exception&) // an index the line does not have
                    {
                    }
    return {-1, -1, -1, -1};
}

DetailData* ResinOf(Project* project, const wxString& type)
{
    const auto at = ComponentOf(project, type);
    return at[0] < 0 ? nullptr : project->FindDetail("compcomp/resin.name", at[0], at[1], at[2], at[3]);
}

// A full installed line (weak and strong cation, weak and strong anion, polisher): its resin
// columns are headed by their side and resin type, every resin choice has its product button
// beside it, the whole selection fits the page in English and German, and a resin the catalogue
// does not offer (or none) is replaced by the catalogue's default and written back.
TEST_F(VecPages, FullLineResinSelectionHeadsItsColumnsAndWritesTheOfferedResinBack)
{
    NewProject("VEC", "Full line");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    VtPanel* arrangement = ChoosePage("Arrangement");
    ASSERT_NE(arrangement, nullptr);
    for (int id : {10312, 10332})
        pagetest::SetChecked(pagetest::FindById(arrangement, id), true);
    if (!Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue())
        pagetest::SetChecked(pagetest::FindById(arrangement, 10340), true);
    pagetest::Idle();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC-SAC");
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA-SBA");
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    DetailData* strongAnion = ResinOf(Check(), "SBA");
    DetailData* weakCation = ResinOf(Check(), "WAC");
    ASSERT_NE(strongAnion, nullptr);
    ASSERT_NE(weakCation, nullptr);
    strongAnion->SetValue(wxString("Resin no longer made"));
    weakCation->SetValue(wxString());

    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    EXPECT_EQ(strongAnion->GetStringValue(), "SBA type 1 gel 1");
    EXPECT_EQ(weakCation->GetStringValue(), "WAC macro 1");
    // The polisher offers the catalogue's polisher resins, its default chosen.
    for (const auto& [id, shown] : {std::pair{10401, "WAC macro 1"}, std::pair{10404, "SBA type 1 gel 1"},
                                    std::pair{10405, "SAC gel 1"}})
    {
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, id));
        ASSERT_NE(choice, nullptr) << id;
        EXPECT_EQ(choice->GetStringSelection(), shown);
        for (unsigned i = 0; i < choice->GetCount(); ++i)
            EXPECT_FALSE(choice->GetString(i).Contains("Resin no longer made"));
    }

    for (const char* language : {"en_GB", "de_DE"})
    {
        SCOPED_TRACE(language);
        SwitchLanguage(language);
        page = CurrentPage();
        // The heads over the five columns in column order: side, then resin type.
        std::vector<wxString> heads, types;
        for (auto* text : pagetest::FindAll<wxStaticText>(page))
        {
            const wxString label = text->GetLabel();
            if (label == wxGetTranslation("Cation") || label == wxGetTranslation("Anion") ||
                label == wxGetTranslation("Polisher"))
                heads.push_back(label);
            if (label == "WAC" || label == "SAC" || label == "WBA" || label == "SBA")
                types.push_back(label);
        }
        const std::vector<wxString> sides = {wxGetTranslation("Cation"), wxGetTranslation("Cation"),
                                             wxGetTranslation("Anion"), wxGetTranslation("Anion"),
                                             wxGetTranslation("Polisher")};
        ASSERT_GE(heads.size(), 5u);
        EXPECT_EQ(std::vector<wxString>(heads.begin(), heads.begin() + 5), sides);
        ASSERT_GE(types.size(), 5u);
        EXPECT_EQ(std::vector<wxString>(types.begin(), types.begin() + 5),
                  (std::vector<wxString>{"WAC", "SAC", "WBA", "SBA", "SAC"}));
        // Each resin's product button stands beside its choice; the page scrolls sideways to the
        // last one.
        wxScrolledWindow* scroll = pagetest::FindAll<wxScrolledWindow>(page).front();
        scroll->Scroll(scroll->GetVirtualSize().x, 0);
        pagetest::Idle();
        for (int p = 0; p < 5; ++p)
        {
            wxWindow* choice = pagetest::FindById(page, 10401 + p);
            wxWindow* info = pagetest::FindById(page, 10473 + p);
            ASSERT_NE(choice, nullptr) << p;
            ASSERT_NE(info, nullptr) << p;
            EXPECT_EQ(choice->GetContainingSizer(), info->GetContainingSizer()) << p;
            // The choice is as wide as its longest name needs, and names its resin as its tip.
            EXPECT_GE(choice->GetSize().x, choice->GetBestSize().x) << p;
            EXPECT_EQ(choice->GetToolTipText(), dynamic_cast<wxChoice*>(choice)->GetStringSelection()) << p;
            // The product button says what it does in the user's language.
            EXPECT_EQ(info->GetToolTipText(), wxGetTranslation("Show product information in Prodivo")) << p;
        }
        if (std::string(language) == "de_DE")
            EXPECT_EQ(pagetest::FindById(page, 10474)->GetToolTipText(),
                      wxString::FromUTF8("Produktinformation in Prodivo anzeigen"));
        EXPECT_LE(pagetest::FindById(page, 10477)->GetScreenRect().GetRight(), scroll->GetScreenRect().GetRight());
        EXPECT_EQ(pagetest::FindByLabel(page, "Product information"), nullptr);
        EXPECT_TRUE(Screenshot(std::string("resins-and-regenerants-full-line-") + language));
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The switches, progressive regeneration and the first portion of an installed line are stored
// as set, the status goes back to the page's, and nothing is rated until the next entry; the
// backwash and cycle-rinse switches show the messages again.
TEST_F(VecPages, InstalledLineSwitchesAndPortionsAreStoredWithoutRating)
{
    VtPanel* page = NewCompoundCationLine("Switches");
    ASSERT_NE(page, nullptr) << Errors();
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(volumes.size(), 3u);
    for (std::size_t i = 0; i < volumes.size(); ++i)
        pagetest::TypeAndEnter(volumes[i], i == 0 ? "3000" : i == 1 ? "6000" : "15000");
    pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "100");
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), "H2SO4"));
    pagetest::Idle();
    ASSERT_GT(Value("project/lz"), 0.0) << Errors();
    const int cation = 1;
    const int weak = ComponentOf(Check(), "WAC")[0];
    ASSERT_GE(weak, 0);
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    // A rating would write the line's run time again.
    auto untouched = [this]
    {
        Check()->FindDetail("project/lz")->SetValue(-1.0);
        Check()->SetStatus(5);
        Check()->SetChanged(false);
    };
    struct Case
    {
        int id;
        const char* detail;
        int step;
    };
    for (const Case& c : {Case{10406, "step/neutral", cation}, Case{10417, "step/dilution.demi", weak},
                          Case{10430, "step/bwsep.demi", cation}, Case{10420, "step/cyclerinse", cation},
                          Case{10415, "step/progressive", cation}})
    {
        SCOPED_TRACE(c.detail);
        wxWindow* box = pagetest::FindById(page, c.id);
        if (!box) // the backwash rows belong to counter-current lines only
            continue;
        ASSERT_TRUE(box->IsEnabled());
        untouched();
        const bool before = Check()->FindDetail(c.detail, c.step)->GetBoolValue();
        pagetest::SetChecked(box, !before);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail(c.detail, c.step)->GetBoolValue(), !before) << Errors();
        EXPECT_EQ(Check()->GetStatus(), 3);
        EXPECT_TRUE(Check()->GetChanged());
        EXPECT_DOUBLE_EQ(Value("project/lz"), -1.0);
    }
    // Progressive regeneration off again, then on: the portions start from the catalogue; a
    // first portion of 30 % leaves 70 % for the second, stored and shown at once, unrated.
    if (!Check()->FindDetail("step/progressive", cation)->GetBoolValue())
    {
        pagetest::SetChecked(pagetest::FindById(page, 10415), true);
        pagetest::Idle();
    }
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue());
    untouched();
    pagetest::TypeAndEnter(pagetest::FindById(page, 10413), "30");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", cation), 30.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", cation), 70.0);
    double shown = 0.0;
    EXPECT_TRUE(pagetest::Shown(pagetest::FindById(page, 10413)).ToCDouble(&shown));
    EXPECT_DOUBLE_EQ(shown, 30.0);
    EXPECT_EQ(Check()->GetStatus(), 3);
    EXPECT_TRUE(Check()->GetChanged());
    EXPECT_DOUBLE_EQ(Value("project/lz"), -1.0);
    // The next entry rates the line.
    pagetest::TypeAndEnter(volumes[1], "5000");
    pagetest::Idle();
    EXPECT_GT(Value("project/lz"), 0.0) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// Enter in a sequence input of an installed line stores, rates and shows the line; the project
// counts as changed exactly when a value did (status 6 then, from any status). The flow of the
// cycle rinse, the fast-rinse velocity and the backwash time are marked, not refused, outside
// their limits: a typed value below zero is taken as typed and shown in the range colour.
TEST_F(VecPages, SequenceEnterSetsTheChangedFlagAsItFindsItAndMarksWhatItTakes)
{
    wxWindow* tab = SampleSequenceTab(1);
    ASSERT_NE(tab, nullptr) << Errors();
    ASSERT_EQ(Check()->GetModuleType(), "VEC");
    const int cation = 1, sac = 1;
    auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.fast"));
    ASSERT_NE(velocity, nullptr);
    ASSERT_TRUE(velocity->IsEditable());

    // Enter on the value as shown: rated again, the changed flag cleared, the status kept.
    Check()->SetChanged(true);
    Check()->SetStatus(7);
    Check()->FindDetail("project/lz")->SetValue(-1.0);
    pagetest::TypeAndEnter(velocity, pagetest::Shown(velocity));
    pagetest::Idle();
    EXPECT_FALSE(Check()->GetChanged());
    EXPECT_EQ(Check()->GetStatus(), 7);
    EXPECT_GT(Value("project/lz"), 0.0) << Errors();
    // A new value: stored, changed, status 6.
    const double typed = Value("stepcomp/v.fast", cation, -1, -1, sac) + 1.0;
    pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9) << Errors();
    EXPECT_TRUE(Check()->GetChanged());
    EXPECT_EQ(Check()->GetStatus(), 6);

    // Below zero: taken and marked, with no refusal (a fast-rinse velocity taken below zero the
    // rating works out itself, so only its taking is seen).
    struct Case
    {
        const char* detail;
        int component;
    };
    int marked = 0;
    for (const Case& c : {Case{"stepcomp/v.fast", sac}, Case{"stepcomp/t.bw", sac}, Case{"step/q.cyc", -1}})
    {
        SCOPED_TRACE(c.detail);
        auto* field = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, c.detail));
        if (!field && std::string(c.detail) == "stepcomp/t.bw") // backwash rows of counter-current lines
            continue;
        ASSERT_NE(field, nullptr);
        if (!field->IsEnabled() || !field->IsEditable())
            continue;
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, "-2");
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        if (std::string(c.detail) == "stepcomp/v.fast")
            continue;
        EXPECT_DOUBLE_EQ(Value(c.detail, cation, -1, -1, c.component), -2.0);
        auto* validator = dynamic_cast<NumericValidator*>(field->GetValidator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->GetRangeFlag(), -1);
        ++marked;
    }
    EXPECT_GE(marked, 1);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// The cycle-rinse flow and time of the sample's sequence follow the "Cycle rinse" switch when the
// sequence is set up (the first opening after the switch changed), and keep their open state on
// a later opening, the entered flow kept.
TEST_F(VecPages, CycleRinseInputsFollowTheSwitchWhenTheSequenceIsSetUp)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    const int cation = 1;
    auto cycleFields = [this]
    {
        std::vector<wxTextCtrl*> found;
        for (const char* key : {"step/q.cyc", "step/t.cyc"})
            for (wxTextCtrl* field : pagetest::FindAllNamed<wxTextCtrl>(CurrentPage(), key))
                found.push_back(field);
        return found;
    };
    auto openSequence = [&]
    {
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            if (!ChoosePage(page))
                return false;
        return true;
    };
    for (const bool on : {false, true})
    {
        SCOPED_TRACE(on);
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        wxWindow* cycle = pagetest::FindById(resins, 10420);
        ASSERT_NE(cycle, nullptr);
        if (Check()->FindDetail("step/cyclerinse", cation)->GetBoolValue() == on)
            pagetest::SetChecked(cycle, !on);
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        ASSERT_EQ(Check()->FindDetail("step/cyclerinse", cation)->GetBoolValue(), on);
        ASSERT_TRUE(Check()->NeedsInitialization() || Check()->GetHighStatus() < 6);
        ASSERT_TRUE(openSequence()) << Errors() << CurrentLabel();
        // Cation tab (input) and anion tab (shown) alike.
        std::vector<wxTextCtrl*> fields = cycleFields();
        ASSERT_EQ(fields.size(), 4u);
        for (wxTextCtrl* field : fields)
            EXPECT_EQ(field->IsEnabled(), on) << field->GetName();
        if (!on)
        {
            ASSERT_TRUE(ShowTab("Reg. Seq. (Cation)"));
            EXPECT_TRUE(Screenshot("regeneration-sequence-cycle-rinse-off"));
        }
        const double flow = Value("step/q.cyc", cation);
        // Opened again, the sequence set up: the fields open, the flow as it was.
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        ASSERT_FALSE(Check()->NeedsInitialization());
        fields = cycleFields();
        ASSERT_EQ(fields.size(), 4u);
        for (wxTextCtrl* field : fields)
            EXPECT_TRUE(field->IsEnabled()) << field->GetName();
        EXPECT_DOUBLE_EQ(Value("step/q.cyc", cation), flow);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Switching cycle rinse on an installed line's resins page posts the page's messages to the
// window once, as on a design: the fields show the new rinses, nothing is rated.
TEST_F(VecPages, CycleRinseSwitchPostsThePageMessagesOnce)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    const auto modulePages = pagetest::FindAll<DetailPage>(resins);
    ASSERT_EQ(modulePages.size(), 1u);
    wxWindow* window = modulePages.front()->GetParent();
    wxWindow* cycle = pagetest::FindById(resins, 10420);
    ASSERT_NE(cycle, nullptr);
    pagetest::Idle();
    int posted = 0;
    auto count = [&posted](VisualizeMessageEvent& e) {
        ++posted;
        e.Skip();
    };
    window->Bind(vtVISUALIZE_MESSAGE, count);
    const bool stored = Check()->FindDetail("step/cyclerinse", 1)->GetBoolValue();
    // The fields propose the catalogue's fast rinse for the new way of rinsing; the details take
    // it with the page's next store.
    const double fastRinse = Value("step/bv.fast.in", 1);
    for (const bool on : {!stored, stored})
    {
        SCOPED_TRACE(on);
        posted = 0;
        pagetest::SetChecked(cycle, on);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail("step/cyclerinse", 1)->GetBoolValue(), on);
        EXPECT_EQ(posted, 1);
        EXPECT_DOUBLE_EQ(Value("step/bv.fast.in", 1), fastRinse);
        const double proposed =
            Settings::GetSetting("VEC", on ? "bv.fast.cycle.init" : "bv.fast.init", "-", "-", "-").GetDoubleValue();
        const auto fields = pagetest::FindAllNamed<wxTextCtrl>(resins, "step/bv.fast.in");
        ASSERT_FALSE(fields.empty());
        for (wxTextCtrl* field : fields)
        {
            double shown = NAN;
            pagetest::Shown(field).ToCDouble(&shown);
            EXPECT_DOUBLE_EQ(shown, proposed) << field->GetName();
        }
    }
    window->Unbind(vtVISUALIZE_MESSAGE, count);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Sulphuric acid's first portion on an installed line follows the calcium share of the cations
// the analysis shows, in the catalogue's steps: a water without calcium takes the first row.
TEST_F(VecPages, SulphuricAcidFirstPortionFollowsTheAnalysisCalciumShare)
{
    const struct
    {
        const char* calcium;
        const char* sodium;
        double share, portion;
    } waters[] = {{"0", "10", 0.0, 20.0}, {"5", "5", 50.0, 35.0}, {"9", "1", 90.0, 65.0}};
    for (const auto& w : waters)
    {
        SCOPED_TRACE(w.calcium);
        NewProject("VEC", "Calcium share");
        ASSERT_NE(Check(), nullptr);
        EnterFeed({{"ca", w.calcium}, {"na", w.sodium}, {"cl", "10"}});
        const DetailData* share = Check()->FindLiquidDetail("summary/ca_gsc", 0);
        ASSERT_NE(share, nullptr);
        EXPECT_NEAR(share->GetDoubleValue(), w.share, 1e-9);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
        pagetest::Idle();
        ASSERT_TRUE(Check()->FindDetail("step/progressive", 1)->GetBoolValue()) << Errors();
        EXPECT_DOUBLE_EQ(Value("step/konz.a1.portion", 1), w.portion);
        EXPECT_DOUBLE_EQ(Value("step/konz.a2.portion", 1), 100.0 - w.portion);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

// A weak cation resin layered with the strong one in one vessel is backwashed, settled and
// compacted with it: its velocities and times are shown only, yet every Enter of the tab takes
// what they show back into the weak resin's details (as entries of the line), so that they hold
// the strong resin's figures the rating gives them. The details are set apart from what the
// fields show before the Enter; the take marks each as changed, which the rating leaves.
TEST_F(VecPages, WeakResinSharingItsVesselTakesItsShownBackwashAndCompactionBackOnEnter)
{
    struct Case
    {
        const char* process;
        std::vector<const char*> keys;
    };
    for (const Case& c : {Case{"GG", {"stepcomp/v.bw", "stepcomp/t.bw", "stepcomp/t.set"}},
                          Case{"UC", {"stepcomp/v.comp", "stepcomp/t.comp"}}})
    {
        SCOPED_TRACE(c.process);
        NewProject("VEC", c.process);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        pagetest::SetChecked(pagetest::FindById(arrangement, 10313), true);
        pagetest::Idle();
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.c")->GetStringValue(), "WAC/SAC");
        auto* processes = dynamic_cast<wxChoice*>(pagetest::FindById(arrangement, 10351));
        ASSERT_NE(processes, nullptr);
        for (unsigned i = 0; i < processes->GetCount() &&
                             Check()->FindDetail("arrangement/cap.process.c")->GetStringValue() != c.process;
             ++i)
        {
            pagetest::Choose(processes, static_cast<int>(i));
            pagetest::Idle();
        }
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), c.process);

        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 3);
        ASSERT_EQ(volumes.size(), 3u);
        for (std::size_t i = 0; i < volumes.size(); ++i)
            pagetest::TypeAndEnter(volumes[i], i == 0 ? "3000" : "6000");
        pagetest::TypeAndEnter(pagetest::FindByName(CurrentPage(), "project/qbrutto"), "50");
        pagetest::Idle();
        for (const char* before : {"Plant parameter", "Filter dimensioning"})
            ASSERT_NE(ChoosePage(before), nullptr) << before << Errors();
        for (wxWindow* height : RowCells("Minimum cylindric height", 2))
            pagetest::TypeAndEnter(height, "9000");
        pagetest::Idle();
        VtPanel* page = ChoosePage("Regeneration sequence");
        ASSERT_NE(page, nullptr) << Errors();
        auto books = pagetest::FindAll<wxNotebook>(page);
        ASSERT_EQ(books.size(), 1u);
        books.front()->SetSelection(1);
        pagetest::Idle();
        wxWindow* tab = books.front()->GetPage(1);

        const auto at = ComponentOf(Check(), "WAC");
        ASSERT_GE(at[0], 0);
        const int step = at[0], weak = at[3];
        VtTextCtrl* strongVelocity = nullptr;
        std::vector<DetailData*> taken;
        for (const char* key : c.keys)
        {
            SCOPED_TRACE(key);
            // The strong resin's block comes first, then the weak resin's.
            const std::vector<VtTextCtrl*> fields = pagetest::FindAllNamed<VtTextCtrl>(tab, key);
            ASSERT_EQ(fields.size(), 2u);
            EXPECT_TRUE(fields[0]->IsEditable());
            EXPECT_FALSE(fields[1]->IsEditable());
            if (!strongVelocity)
                strongVelocity = fields[0];
            DetailData* detail = Check()->FindDetail(key, step, -1, -1, weak);
            ASSERT_NE(detail, nullptr);
            detail->SetValue(detail->GetDoubleValue() + 7.0);
            detail->SetChanged(false);
            taken.push_back(detail);
        }
        ASSERT_NE(strongVelocity, nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(strongVelocity, strongVelocity->GetValue());
        pagetest::Idle();
        for (std::size_t i = 0; i < taken.size(); ++i)
            EXPECT_TRUE(taken[i]->HasChanged()) << c.keys[i];
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

// A sequence entry against the switches of the resins page: the progressive and cycle-rinse
// switches change the shape of the regeneration, so the sequence is set up afresh on its next
// opening (the entry gives way to the catalogue's figure); a plain switch keeps the entry.
TEST_F(VecPages, SequenceEntrySurvivesPlainSwitchesAndIsSetUpAgainAfterReshapingOnes)
{
    struct Case
    {
        int id;
        const char* what;
        bool setUpAgain;
    };
    const int cation = 1, sac = 1;
    int tried = 0;
    for (const Case& c : {Case{10416, "progressive anion", true}, Case{10420, "cycle rinse", true},
                          Case{10406, "neutralisation", false}, Case{10417, "dilution with DEMI water", false}})
    {
        SCOPED_TRACE(c.what);
        wxWindow* tab = SampleSequenceTab(1);
        ASSERT_NE(tab, nullptr) << Errors();
        auto* velocity = dynamic_cast<VtTextCtrl*>(pagetest::FindByName(tab, "stepcomp/v.fast"));
        ASSERT_NE(velocity, nullptr);
        const double typed = Value("stepcomp/v.fast", cation, -1, -1, sac) + 1.5;
        pagetest::TypeAndEnter(velocity, wxString::FromCDouble(typed));
        pagetest::Idle();
        ASSERT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9) << Errors();

        VtPanel* resins = ChoosePage("Resins and regenerants");
        ASSERT_NE(resins, nullptr) << Errors();
        auto* box = dynamic_cast<wxCheckBox*>(pagetest::FindById(resins, c.id));
        if (!box || !box->IsEnabled()) // not every line has every switch
            continue;
        ++tried;
        pagetest::SetChecked(box, !box->GetValue());
        pagetest::Idle();
        for (const char* page : {"Plant parameter", "Filter dimensioning", "Regeneration sequence"})
            ASSERT_NE(ChoosePage(page), nullptr) << page << Errors();
        EXPECT_FALSE(Check()->NeedsInitialization());
        if (c.setUpAgain)
            EXPECT_GT(std::abs(Value("stepcomp/v.fast", cation, -1, -1, sac) - typed), 1e-9);
        else
            EXPECT_NEAR(Value("stepcomp/v.fast", cation, -1, -1, sac), typed, 1e-9);
    }
    EXPECT_GE(tried, 3);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

namespace
{

// The allowed total injection time of a two-dilution regeneration (20 .. 60 min in the
// catalogue) moves the limits of both injection-time fields of a side: half a minute beyond the
// farther time while the total lies outside the range, so that both fields show the violation,
// and half a minute beyond the nearer one otherwise, so that both show in range. Only sulfuric
// acid has an upper limit; the caustic's stays as the tab set it. Nothing is recalculated.
TEST_F(VecPages, InjectionTimeLimitsFollowTheTotalOfBothDilutions)
{
    const DetailData range = Settings::GetSetting("VEC", "t.in.init", "-", "-", "-");
    ASSERT_DOUBLE_EQ(range.GetMinValue(), 20.0);
    ASSERT_DOUBLE_EQ(range.GetMaxValue(), 60.0);
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    pagetest::SetChecked(pagetest::FindById(resins, 10416), true);
    pagetest::Idle();
    const int cation = 1, anion = 2, sac = 1, sba = 1;
    ASSERT_TRUE(Check()->FindDetail("step/progressive", cation)->GetBoolValue()) << Errors();
    ASSERT_TRUE(Check()->FindDetail("step/progressive", anion)->GetBoolValue()) << Errors();
    wxNotebook* book = SequenceAfterResins();
    ASSERT_NE(book, nullptr) << Errors();
    ASSERT_GE(book->GetPageCount(), 3u);
    VtPanel* page = CurrentPage();
    auto validators = [&](std::size_t tab)
    {
        std::array<DoubleValidator*, 2> v{};
        const char* keys[] = {"stepcomp/t.in1", "stepcomp/t.in2"};
        for (int n = 0; n < 2; ++n)
            if (wxWindow* field = pagetest::FindByName(book->GetPage(tab), keys[n]))
                v[n] = dynamic_cast<DoubleValidator*>(field->GetValidator());
        return v;
    };
    ASSERT_NE(validators(2)[0], nullptr);
    const double causticMax = validators(2)[0]->GetMaxValue();

    struct Case
    {
        double t1, t2;
        double low, acidHigh;
    };
    for (const Case& c : {Case{10.0, 5.0, 10.5, 10.5},   // 15 min in all: too short, both below
                          Case{20.0, 15.0, 14.5, 20.5},  // 35 min: both inside
                          Case{15.0, 20.0, 14.5, 20.5},  // the same the other way round
                          Case{40.0, 30.0, 29.5, 29.5}}) // 70 min: too long, both above (acid)
    {
        SCOPED_TRACE(testing::Message() << c.t1 << " + " << c.t2);
        for (const auto& [step, component] : {std::pair{cation, sac}, std::pair{anion, sba}})
        {
            Check()->FindDetail("stepcomp/t.in1", step, -1, -1, component)->SetValue(c.t1);
            Check()->FindDetail("stepcomp/t.in2", step, -1, -1, component)->SetValue(c.t2);
        }
        page->UpdateUnits(false);
        for (const std::size_t tab : {std::size_t{1}, std::size_t{2}})
        {
            SCOPED_TRACE(tab == 1 ? "acid" : "caustic");
            const auto v = validators(tab);
            for (DoubleValidator* field : v)
            {
                ASSERT_NE(field, nullptr);
                EXPECT_DOUBLE_EQ(field->GetMinValue(), c.low);
                EXPECT_DOUBLE_EQ(field->GetMaxValue(), tab == 1 ? c.acidHigh : causticMax);
            }
        }
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

} // namespace

namespace
{

// What an installed line can reach follows its resins (the catalogue's resistivity behind a
// strong acid cation, 0.2 MOhm cm): behind a polisher and behind a multistep vessel the water is
// polished, ten times as pure (2 MOhm cm, 0.5 uS/cm). The line's own end point keeps the strong
// acid cation's figure; the limits are kept through a rating and judge the requested values.
TEST_F(VecPages, PermissibleEndPointsFollowTheResinsAndArePolishedBehindAPolisher)
{
    struct Case
    {
        const char* what;
        int arrangementBox;     // the arrangement page's switch that gives the line its shape
        int lineStep;           // the step whose conductivity and resistivity the first box shows
        double lineResistivity; // its permissible resistivity
        int polisherStep;       // the step of the polisher's own end point, -1 without one
    };
    for (const Case& c : {Case{"line with polisher", 10340, 1, 0.2, 3},
                          Case{"multistep vessel", 10302, 1, 2.0, -1}})
    {
        SCOPED_TRACE(c.what);
        NewProject("VEC", c.what);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        VtPanel* arrangement = ChoosePage("Arrangement");
        ASSERT_NE(arrangement, nullptr);
        pagetest::SetChecked(pagetest::FindById(arrangement, c.arrangementBox), true);
        pagetest::Idle();
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        auto expectLimits = [&](const char* when)
        {
            SCOPED_TRACE(when);
            EXPECT_NEAR(Value("step/wqws.info", c.lineStep), c.lineResistivity, 1e-9);
            EXPECT_NEAR(Value("step/wqlf.info", c.lineStep), 1.0 / c.lineResistivity, 1e-9);
            EXPECT_NEAR(Value("step/wqsio2.info", 2), 20.0, 1e-9); // the anion step's silica
            if (c.polisherStep < 0)
                return;
            EXPECT_NEAR(Value("step/wqws.info", c.polisherStep), 2.0, 1e-9);
            EXPECT_NEAR(Value("step/wqlf.info", c.polisherStep), 0.5, 1e-9);
        };
        expectLimits("opened");
        if (c.polisherStep >= 0)
        {
            // Requested 0.2 MOhm cm and 5 uS/cm behind the polisher lie well short of what it
            // reaches: both marks ok, and the limits shown as the polisher's.
            for (int id : {10462, 10463})
            {
                wxWindow* button = pagetest::FindById(page, id);
                ASSERT_NE(button, nullptr) << id;
                EXPECT_EQ(button->GetName(), "ok") << id;
            }
            EXPECT_TRUE(Screenshot("resins-permissible-end-points-polisher"));
        }
        ASSERT_TRUE(TypeThreeResinsAndFlow());
        expectLimits("rated");
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        expectLimits("opened again");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An end point typed into either field of its box gives the other field the reciprocal, and the
// adopt button between them shows its state against the permissible limit: within 1 % of it
// attention, less demanding ok, more demanding an error that keeps the page from being left
// until the end point is set right. Behind the anion step the limits are 5 uS/cm and
// 0.2 MOhm cm, behind the polisher 0.5 uS/cm and 2 MOhm cm.
TEST_F(VecPages, EndPointTypedGivesItsPartnerTheReciprocalAndTheMarksJudgeBothAgainstTheLimit)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("End-point states"));
    const int line = 1, polisher = 3;
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NEAR(Value("step/wqlf.info", line), 5.0, 1e-9);
    ASSERT_NEAR(Value("step/wqlf.info", polisher), 0.5, 1e-9);
    struct Case
    {
        int typedId, partnerId; // requested fields
        int step;
        const char* typed;
        bool conductivity; // the typed one
        const char* state;
        int conductivityButton, resistivityButton;
    };
    const Case cases[] = {{10440, 10441, line, "5.025", true, "attention", 10460, 10461},
                          {10440, 10441, line, "6", true, "ok", 10460, 10461},
                          {10441, 10440, line, "0.15", false, "ok", 10460, 10461},
                          {10441, 10440, line, "0.2", false, "attention", 10460, 10461},
                          {10440, 10441, line, "4", true, "error", 10460, 10461},
                          {10442, 10443, polisher, "0.5025", true, "attention", 10462, 10463},
                          {10442, 10443, polisher, "0.6", true, "ok", 10462, 10463},
                          {10443, 10442, polisher, "1.995", false, "attention", 10462, 10463},
                          {10443, 10442, polisher, "1.5", false, "ok", 10462, 10463},
                          {10443, 10442, polisher, "2.5", false, "error", 10462, 10463},
                          {10442, 10443, polisher, "0.45", true, "error", 10462, 10463}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.typedId) + " typed " + c.typed);
        page = CurrentPage();
        ASSERT_NE(pagetest::FindById(page, c.typedId), nullptr);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(pagetest::FindById(page, c.typedId), c.typed);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        double typed = 0.0;
        ASSERT_TRUE(wxString(c.typed).ToCDouble(&typed));
        // Both in full precision, the typed one as typed.
        const double conductivity = c.conductivity ? typed : 1.0 / typed;
        EXPECT_NEAR(Value("step/wqlf", c.step), conductivity, 1e-12 * conductivity);
        EXPECT_NEAR(Value("step/wqws", c.step), 1.0 / conductivity, 1e-12 / conductivity);
        EXPECT_NEAR(pagetest::ShownNumber(pagetest::FindById(page, c.partnerId)), 1.0 / typed,
                    1e-5 / typed);
        EXPECT_EQ(pagetest::FindById(page, c.conductivityButton)->GetName(), c.state);
        EXPECT_EQ(pagetest::FindById(page, c.resistivityButton)->GetName(), c.state);
        if (std::string(c.state) != "error")
            continue;
        // Not left: the end point is to be set right first, the focus on its conductivity.
        EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
        ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(pagetest::Record().messages[0].Contains("not within the permissible limits")) << Errors();
        EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), c.typedId), c.conductivity ? "20" : "0.05");
        pagetest::Idle();
    }
    // In German with the decimal comma: the partner reads the same reciprocal.
    SwitchLanguage("de_DE");
    for (const auto& [typedId, step, text, conductivity] :
         {std::tuple{10441, line, "0,1", 10.0}, std::tuple{10442, polisher, "0,8", 0.8},
          std::tuple{10443, polisher, "1,6", 0.625}})
    {
        SCOPED_TRACE(text);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), typedId), text);
        pagetest::Idle();
        EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        EXPECT_NEAR(Value("step/wqlf", step), conductivity, 1e-12 * conductivity);
        EXPECT_NEAR(Value("step/wqws", step), 1.0 / conductivity, 1e-12 / conductivity);
    }
    SwitchLanguage("en_GB");
    pagetest::Record().Clear();
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A resin the catalogue gives no end-point limit for has none: opening the resins page shows the
// permissible limits as 0, not the figures the line held for the resins before, and an end point
// judged against no limit keeps the line from being rated no more than from being left.
TEST_F(VecPages, ResinWithoutAnEndPointLimitInTheCatalogueHasNoneInsteadOfTheFormerOne)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("No end-point limits"));
    const int line = 1, anion = 2, polisher = 3;
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NEAR(Value("step/wqws.info", line), 0.2, 1e-9);
    ASSERT_NEAR(Value("step/wqws.info", polisher), 2.0, 1e-9);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();

    moduletest::EditedSettings catalogue("VEC",
                                         [](const std::string& name, Setting& row)
                                         {
                                             if (name == "wqws.init" || name == "wqsio2.init")
                                                 row = Setting{};
                                         });
    pagetest::Record().Clear();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const struct
    {
        const char* key;
        int step;
        int field, button;
    } rows[] = {{"step/wqlf.info", line, 10450, 10460},     {"step/wqws.info", line, 10451, 10461},
                {"step/wqsio2.info", anion, 10454, 10464},  {"step/wqlf.info", polisher, 10452, 10462},
                {"step/wqws.info", polisher, 10453, 10463}};
    for (const auto& r : rows)
    {
        SCOPED_TRACE(std::string(r.key) + " " + std::to_string(r.step));
        EXPECT_DOUBLE_EQ(Value(r.key, r.step), 0.0);
        ASSERT_NE(pagetest::FindById(page, r.field), nullptr);
        EXPECT_EQ(pagetest::Shown(pagetest::FindById(page, r.field)), "0");
        ASSERT_NE(pagetest::FindById(page, r.button), nullptr);
        EXPECT_NE(pagetest::FindById(page, r.button)->GetName(), "error");
    }
    EXPECT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A requested silica stored as 0 or below is no end point: opening the resins page gives it the
// catalogue's usual one, in the project and in the field; a silica of its own stays.
TEST_F(VecPages, RequestedSilicaNeverSetStartsFromTheCatalogueWhenTheResinsPageOpens)
{
    NewProject("VEC", "Silica end point");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    const double usual = Settings::GetSetting("VEC", "wqsio2.init", "-", "-", "-").GetDoubleValue();
    ASSERT_GT(usual, 0.0);
    // A new line's anion step, whose end point the box shows.
    const int anion = 2;
    ASSERT_NE(Check()->FindDetail("step/wqsio2", anion), nullptr);
    struct Case
    {
        double stored;
        double opened;
    };
    for (const Case& c : {Case{0.0, usual}, Case{-4.0, usual}, Case{usual + 15.0, usual + 15.0}})
    {
        SCOPED_TRACE(c.stored);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        Check()->FindDetail("step/wqsio2", anion)->SetValue(c.stored);
        VtPanel* page = ChoosePage("Resins and regenerants");
        ASSERT_NE(page, nullptr) << Errors();
        EXPECT_NEAR(Value("step/wqsio2", anion), c.opened, 1e-9);
        wxWindow* adopt = pagetest::FindById(page, 10464);
        ASSERT_NE(adopt, nullptr);
        // The requested silica stands in the cell after the adopt button.
        wxSizer* grid = adopt->GetContainingSizer();
        ASSERT_NE(grid, nullptr);
        wxTextCtrl* field = nullptr;
        bool after = false;
        for (wxSizerItem* item : grid->GetChildren())
        {
            if (after)
            {
                field = dynamic_cast<wxTextCtrl*>(item->GetWindow());
                break;
            }
            after = item->GetWindow() == adopt;
        }
        ASSERT_NE(field, nullptr);
        double shown = NAN;
        ASSERT_TRUE(field->GetValue().ToCDouble(&shown)) << field->GetValue();
        EXPECT_NEAR(shown, c.opened, 1e-6);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Adopting a permissible end point takes over what was typed on the page and not yet entered:
// a safety factor typed before the click is stored and still shown after it, beside the adopted
// conductivity and resistivity, and the project is back at the resins page's status.
TEST_F(VecPages, AdoptingAnEndPointKeepsWhatWasTypedOnThePage)
{
    NewProject("VEC", "Adopt end point");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const int cation = 1;
    const double permissible = Value("step/wqlf.info", cation);
    ASSERT_GT(permissible, 0.0);
    const auto factors = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/sf.init");
    ASSERT_FALSE(factors.empty());
    std::vector<std::array<int, 4>> resins;
    for (const char* type : {"SAC", "SBA"})
        resins.push_back(ComponentOf(Check(), type));
    auto held = [&](double factor)
    {
        return std::any_of(resins.begin(), resins.end(),
                           [&](const std::array<int, 4>& at)
                           { return std::abs(Value("compcomp/sf.init", at[0], at[1], at[2], at[3]) - factor) < 1e-9; });
    };
    ASSERT_FALSE(held(1.17));
    struct Case
    {
        int adopt;
        const char* key;
    };
    for (const Case& c : {Case{10460, "step/wqlf"}, Case{10461, "step/wqws"}})
    {
        SCOPED_TRACE(c.adopt);
        // A conductivity below the limit, entered, then a safety factor typed without Enter.
        pagetest::TypeAndEnter(pagetest::FindById(page, 10440), wxString::FromCDouble(0.5 * permissible, 4));
        pagetest::Idle();
        ASSERT_NEAR(Value("step/wqlf", cation), 0.5 * permissible, 1e-9) << Errors();
        const double before = factors.front()->GetValue().IsEmpty() ? 0.0 : pagetest::ShownNumber(factors.front());
        const double typed = before == 1.17 ? 1.19 : 1.17;
        pagetest::Type(factors.front(), wxString::FromCDouble(typed, 2));
        Check()->SetStatus(5);
        ASSERT_NE(pagetest::FindById(page, c.adopt), nullptr);
        pagetest::Click(pagetest::FindById(page, c.adopt));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf", cation), permissible, 1e-9) << Errors();
        EXPECT_NEAR(Value("step/wqws", cation), Value("step/wqws.info", cation), 1e-9);
        EXPECT_TRUE(held(typed)) << "the typed safety factor was dropped";
        EXPECT_NEAR(pagetest::ShownNumber(factors.front()), typed, 1e-9);
        EXPECT_EQ(Check()->GetStatus(), 3);
        EXPECT_TRUE(Check()->GetChanged());
    }
    // The end point holds its limits now: adopting them again, with nothing typed, changes
    // nothing, so the project is neither marked for saving nor set back to be rated again.
    for (int adopt : {10460, 10461, 10464})
    {
        SCOPED_TRACE(adopt);
        // The first click brings the silica to its limit (and takes the focus off the field).
        pagetest::Click(pagetest::FindById(page, adopt));
        pagetest::Idle();
        Check()->SetStatus(5);
        Check()->SetChanged(false);
        const int status = Check()->GetStatus();
        pagetest::Click(pagetest::FindById(page, adopt));
        pagetest::Idle();
        EXPECT_FALSE(Check()->GetChanged());
        EXPECT_EQ(Check()->GetStatus(), status);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed resin volume is shown to six significant digits and survives an entry elsewhere
// on the resins page unrounded: the rating takes it as the engineer measured it.
TEST_F(VecPages, InstalledResinVolumesKeepTheirDigitsThroughAnEntryOnTheResinsPage)
{
    NewProject("VEC", "Resin volumes");
    ASSERT_NE(Check(), nullptr);
    EnterFeed();
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    struct Case
    {
        const char* type;
        double litres;
        const char* shown;
    };
    const Case cases[] = {{"SAC", 1234.56, "1234.56"}, {"SBA", 87.6543, "87.6543"}};
    for (const Case& c : cases)
    {
        const auto at = ComponentOf(Check(), c.type);
        ASSERT_GE(at[0], 0) << c.type;
        Check()->FindDetail("compcomp/vol.total", at[0], at[1], at[2], at[3])->SetValue(c.litres);
    }
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const auto volumes = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/vol.total");
    for (const Case& c : cases)
        EXPECT_TRUE(std::any_of(volumes.begin(), volumes.end(),
                                [&](VtTextCtrl* field) { return pagetest::Shown(field) == c.shown; }))
            << c.type;
    const auto factors = pagetest::FindAllNamed<VtTextCtrl>(page, "compcomp/sf.init");
    ASSERT_FALSE(factors.empty());
    pagetest::TypeAndEnter(factors.front(), "1.1");
    for (const Case& c : cases)
    {
        const auto at = ComponentOf(Check(), c.type);
        EXPECT_NEAR(Value("compcomp/vol.total", at[0], at[1], at[2], at[3]), c.litres, 1e-9) << c.type;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The conductivity requested behind the anion step is the cation step's end point, which the
// rating reads: a tighter one lowers the strong-acid resin's operating capacity through the
// catalogue's curve, so the installed line runs a shorter cycle, and the polisher behind it is
// loaded by the purer water.
TEST_F(VecPages, RequestedConductivityShortensTheRunThroughTheStrongAcidCapacity)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Requested conductivity"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    const double capacity = Value("compcomp/nk", 1, 1, 1, 1);
    const double runTime = Value("project/lz");
    const double polisherLoad = Value("compcomp/ia", 3, 1, 1, 1);
    ASSERT_GT(capacity, 0.0) << Errors();
    ASSERT_GT(runTime, 0.0) << Errors();
    ASSERT_GT(Value("step/wqlf", 1), 1.0);

    pagetest::TypeAndEnter(pagetest::FindById(CurrentPage(), 10440), "0.1");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("step/wqlf", 1), 0.1) << Errors();
    EXPECT_NEAR(Value("step/wqws", 1), 10.0, 1e-9);
    EXPECT_LT(Value("compcomp/nk", 1, 1, 1, 1), 0.95 * capacity) << Errors();
    EXPECT_LT(Value("project/lz"), 0.99 * runTime) << Errors();
    EXPECT_NE(Value("compcomp/ia", 3, 1, 1, 1), polisherLoad);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The arrangement page rebuilds an installed line once, as it is left, and only when the line's
// shape differs from the one it found: a change undone on the page, or one of the polisher's
// process alone, keeps every resin volume and vessel figure the engineer entered.
TEST_F(VecPages, ArrangementChangesUndoneOrOfThePolisherKeepTheInstalledLine)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Installed line kept"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    // The vessels as installed.
    for (int s : {1, 2, 3})
    {
        Check()->FindDetail("filter/d", s, 1)->SetValue(1400.0 + 100.0 * s);
        Check()->FindDetail("filter/ds.gum", s, 1)->SetValue(3.0);
        Check()->FindDetail("compartment/h.cyl", s, 1, 1)->SetValue(2400.0 + 100.0 * s);
    }
    struct Figure
    {
        const char* key;
        int step, filter, compartment, component;
    };
    const Figure figures[] = {{"compcomp/vol.total", 1, 1, 1, 1}, {"compcomp/vol.total", 2, 1, 1, 1},
                              {"compcomp/vol.total", 3, 1, 1, 1}, {"filter/d", 1, 1, -1, -1},
                              {"filter/d", 2, 1, -1, -1},         {"filter/d", 3, 1, -1, -1},
                              {"filter/ds.gum", 1, 1, -1, -1},    {"compartment/h.cyl", 1, 1, 1, -1},
                              {"compartment/h.cyl", 2, 1, 1, -1}, {"compartment/h.cyl", 3, 1, 1, -1},
                              {"project/qbrutto", -1, -1, -1, -1}};
    std::vector<double> entered;
    for (const Figure& f : figures)
        entered.push_back(Value(f.key, f.step, f.filter, f.compartment, f.component));
    ASSERT_EQ(entered[0], 6000.0);
    auto expectKept = [&](const char* when)
    {
        SCOPED_TRACE(when);
        for (std::size_t i = 0; i < std::size(figures); ++i)
        {
            const Figure& f = figures[i];
            EXPECT_DOUBLE_EQ(Value(f.key, f.step, f.filter, f.compartment, f.component), entered[i])
                << f.key << " " << f.step;
        }
    };

    struct Change
    {
        const char* what;
        std::function<void(wxWindow*)> make;
    };
    auto choose = [](wxWindow* page, int id, int index)
    {
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, id));
        ASSERT_NE(choice, nullptr) << id;
        ASSERT_GT(choice->GetCount(), 1u) << id;
        ASSERT_TRUE(pagetest::Choose(choice, index));
    };
    const Change changes[] = {
        {"cation configuration changed and changed back",
         [](wxWindow* page)
         {
             pagetest::SetChecked(pagetest::FindById(page, 10312), true);
             pagetest::SetChecked(pagetest::FindById(page, 10311), true);
         }},
        {"anion process changed and changed back",
         [&](wxWindow* page)
         {
             auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10352));
             ASSERT_NE(choice, nullptr);
             const int was = choice->GetSelection();
             choose(page, 10352, was == 0 ? 1 : 0);
             choose(page, 10352, was);
         }},
        {"polisher process changed", [&](wxWindow* page)
         {
             auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10353));
             ASSERT_NE(choice, nullptr);
             choose(page, 10353, choice->GetSelection() == 0 ? 1 : 0);
         }},
        {"polisher switched off and on",
         [](wxWindow* page)
         {
             pagetest::SetChecked(pagetest::FindById(page, 10340), false);
             pagetest::SetChecked(pagetest::FindById(page, 10340), true);
         }}};
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.what);
        VtPanel* page = ChoosePage("Arrangement");
        ASSERT_NE(page, nullptr) << Errors();
        ASSERT_NO_FATAL_FAILURE(c.make(page));
        pagetest::Idle();
        // Nothing is rebuilt while the page is shown.
        expectKept("on the page");
        ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
        expectKept("page left");
    }
    // A change that stands reshapes the line as the page is left: a weak cation ahead of the
    // strong one gets a resin place of its own.
    VtPanel* page = ChoosePage("Arrangement");
    ASSERT_NE(page, nullptr);
    pagetest::SetChecked(pagetest::FindById(page, 10312), true);
    pagetest::Idle();
    EXPECT_EQ(ComponentOf(Check(), "WAC")[0], -1);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_GE(ComponentOf(Check(), "WAC")[0], 0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed weak and strong cation is regenerated at the level the engineer gives, like any
// other side: a level below the catalogue's least one keeps the page from being left.
TEST_F(VecPages, CompoundCationLevelBelowTheCataloguesLeastIsRefused)
{
    VtPanel* page = NewCompoundCationLine("Compound cation level");
    ASSERT_NE(page, nullptr) << Errors();
    const std::vector<wxWindow*> installed = RowCells("Active resin volume (as delivered)", 3);
    ASSERT_EQ(installed.size(), 3u);
    for (std::size_t i = 0; i < installed.size(); ++i)
        pagetest::TypeAndEnter(installed[i], i == 2 ? "9000" : "2000");
    pagetest::TypeAndEnter(pagetest::FindByName(page, "project/qbrutto"), "50");
    const auto levels = pagetest::FindAllNamed<VtTextCtrl>(page, "step/rmb");
    ASSERT_FALSE(levels.empty());
    pagetest::TypeAndEnter(levels.front(), "20");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("step/rmb", 1), 20.0) << Errors();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    bool said = false;
    for (const wxString& m : pagetest::Record().messages)
        said = said || m.Contains("Specific acid consumption in cation step below");
    EXPECT_TRUE(said) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed multistep vessel's polisher chamber is dosed by its level too: a level below the
// catalogue's least is refused as the page is left.
TEST_F(VecPages, MultistepPolisherLevelBelowTheCataloguesLeastIsRefused)
{
    ASSERT_NE(NewArrangedLine("Multistep polisher level",
                              [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10302), true); },
                              {"2400", "6000", "100"}, "40"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/type")->GetStringValue(), "MS");
    // Accepted as it stands.
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    const DetailData least = Settings::GetSetting("VEC", "rmb.init.pol", "HCl", "-", "-");
    ASSERT_TRUE(least.IsOk() && least.GetMinValue() > 1.0);
    Check()->FindDetail("step/rmb", 3)->SetValue(least.GetMinValue() - 1.0);
    // Shown on the page, which stores what it shows as it is left.
    page->TransferDetailsToWindow();
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Plant parameter"), nullptr);
    bool said = false;
    for (const wxString& m : pagetest::Record().messages)
        said = said || m.Contains("consumption in polisher step below");
    EXPECT_TRUE(said) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Leaving the arrangement page without a change: a line still to be set up (its set-up status
// below its status) remembers no arrangement, so it is built anew and its status and set-up
// status both go back to the arrangement's; a line already set up keeps them.
TEST_F(VecPages, ALineStillToBeSetUpIsBuiltAnewWhenItsArrangementPageIsLeft)
{
    struct Case
    {
        const char* what;
        long high;
        long statusAfter;
    };
    for (const Case& c : {Case{"still to be set up", 0, 2}, Case{"set up", 5, 5}})
    {
        SCOPED_TRACE(c.what);
        NewProject("VEC", c.what);
        ASSERT_NE(Check(), nullptr);
        EnterFeed();
        Check()->FindDetail("project/status")->SetValue(5L);
        Check()->FindDetail("project/status.high")->SetValue(c.high);
        ASSERT_EQ(Check()->NeedsInitialization(), c.high < 5);
        ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
        EXPECT_TRUE(CurrentPage()->Validate());
        EXPECT_EQ(Check()->GetStatus(), c.statusAfter);
        EXPECT_EQ(Check()->GetHighStatus(), c.statusAfter);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        Close(wxNO);
    }
}

// The carbon dioxide after the decarbonator of an installed line, typed once the line is rated,
// sets the status back to the arrangement's and leaves what the line was set up for; leaving the
// page keeps the line (the figure is no part of its shape) with the resin volumes entered.
TEST_F(VecPages, CarbonDioxideTypedOnARatedLineKeepsItsSetUp)
{
    VtPanel* resins = NewArrangedLine(
        "Carbon dioxide on a rated line",
        [](wxWindow* page) { pagetest::SetChecked(pagetest::FindById(page, 10320), true); }, {"6000", "8000"}, "100");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.decarbonater")->GetBoolValue());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const long high = Check()->GetHighStatus();
    ASSERT_GE(high, 4);
    ASSERT_NE(ChoosePage("Arrangement"), nullptr) << Errors();
    wxWindow* co2Field = pagetest::FieldAfterLabel(CurrentPage(), "CO2 after Decarbonator:");
    ASSERT_NE(co2Field, nullptr);
    pagetest::TypeAndEnter(co2Field, "0.3");
    pagetest::Idle();
    ASSERT_DOUBLE_EQ(Value("arrangement/cap.co2after"), 0.3);
    EXPECT_EQ(Check()->GetStatus(), 2);
    EXPECT_EQ(Check()->GetHighStatus(), high);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    EXPECT_EQ(Check()->GetHighStatus(), high);
    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(pagetest::Shown(volumes[0]), "6000");
    EXPECT_EQ(pagetest::Shown(volumes[1]), "8000");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The end points of an installed line are shown to six significant digits, requested and
// permissible alike: a polished conductivity keeps its last digit, a round limit shows no zeros.
TEST_F(VecPages, EndPointsShowSixSignificantDigits)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("End point digits"));
    // The line's conductivity and resistivity lie in its cation step.
    const int line = 1;
    Check()->FindDetail("step/wqlf", line)->SetValue(0.0549);
    Check()->FindDetail("step/wqws", line)->SetValue(18.2149);
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    struct Case
    {
        int id;
        const char* shown;
    };
    for (const Case& c : {Case{10440, "0.0549"}, Case{10441, "18.2149"}, Case{10452, "0.5"}, Case{10453, "2"}})
    {
        wxWindow* field = pagetest::FindById(page, c.id);
        ASSERT_NE(field, nullptr) << c.id;
        EXPECT_EQ(pagetest::Shown(field).utf8_string(), c.shown) << c.id;
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The permissible limits of a rated line are taken back with the page's values: the line's as an
// entry, which marks the project, the polisher's without a change, as an Enter that changes
// nothing else leaves the project.
TEST_F(VecPages, PermissibleEndPointsAreTakenBackThePolishersWithoutAChange)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Permissible end points"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    struct Case
    {
        int permissible, requested; // field ids
        int step;
        bool reported;
    };
    for (const Case& c : {Case{10452, 10442, 3, false}, Case{10450, 10440, 1, true}})
    {
        SCOPED_TRACE(c.permissible);
        wxWindow* limit = pagetest::FindById(CurrentPage(), c.permissible);
        ASSERT_NE(limit, nullptr);
        const double shown = Value("step/wqlf.info", c.step);
        ASSERT_GT(shown, 0.0) << Errors();
        ASSERT_TRUE(Save());
        const long status = Check()->GetStatus();
        pagetest::Record().Clear();
        const wxString typed = wxString::FromCDouble(2.0 * shown, 4);
        double expected = 0.0;
        ASSERT_TRUE(typed.ToCDouble(&expected));
        pagetest::Type(limit, typed);
        pagetest::PressEnter(pagetest::FindById(CurrentPage(), c.requested));
        pagetest::Idle();
        EXPECT_NEAR(Value("step/wqlf.info", c.step), expected, 1e-6 * expected) << Errors();
        EXPECT_EQ(Panel()->IsProjectChanged(), c.reported);
        if (!c.reported)
            EXPECT_EQ(Check()->GetStatus(), status);
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    }
}

} // namespace


// The check's plant and filter pages rate the installed line whenever they open, so that they
// never show the figures of an earlier run: a figure left stale in the project, and the line's
// cycle, are the rated ones again, on the page too, once the page is open.
TEST_F(VecPages, DimensioningPagesRateTheInstalledLineWhenTheyOpen)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    struct Case
    {
        const char* page;
        const char* detail; // of the cation step's first compartment
        int compartment;    // -1 for a step figure
        const char* row;
    };
    for (const Case& c : {Case{"Plant parameter", "step/lz", -1, "Cycle time"},
                          Case{"Filter dimensioning", "compartment/h.fb", 1, "Freeboard"}})
    {
        SCOPED_TRACE(c.page);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        const int filter = c.compartment < 0 ? -1 : 1;
        const double rated = Value(c.detail, 1, filter, c.compartment);
        const double runTime = Value("project/lz");
        ASSERT_GT(rated, 0.0);
        ASSERT_GT(runTime, 0.0);
        ASSERT_NE(ChoosePage("Regeneration sequence"), nullptr) << Errors();
        Check()->FindDetail(c.detail, 1, filter, c.compartment)->SetValue(rated * 1.5);
        Check()->FindDetail("project/lz")->SetValue(runTime / 2.0);
        ASSERT_NE(ChoosePage(c.page), nullptr) << Errors();
        EXPECT_NEAR(Value(c.detail, 1, filter, c.compartment), rated, 1e-9 * rated);
        EXPECT_NEAR(Value("project/lz"), runTime, 1e-9 * runTime);
        const std::vector<wxWindow*> shown = RowCells(c.row, 2);
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NEAR(pagetest::ShownNumber(shown[0]), rated, 0.01);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The pages are known to the toolkit by the check's class names, each registered once although both
// demineralization plug-ins (design and check, built on the same pages) are loaded: every page
// shown carries its name, and the name makes an unattached page of the same class.
TEST_F(VecPages, PagesAreKnownByTheirClassNamesRegisteredOnce)
{
    // The other plug-in is loaded as the program loads it, for a project of its kind.
    NewProject("VE", "A design plug-in loaded");
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    struct Named
    {
        const char* page;
        const char* own;   // this plug-in's name
        const char* other; // the other plug-in's name for the same page
    };
    const Named pages[] = {{"Water analysis", "VECWaterAnalysisSummaryPanel", "VEWaterAnalysisSummaryPanel"},
                           {"Arrangement", "VECArrangePanel", "VEArrangePanel"},
                           {"Resins and regenerants", "VECRegParmPanel", "VERegParmPanel"},
                           {"Plant parameter", "VECPlantPanel", "VEPlantPanel"},
                           {"Filter dimensioning", "VECFilterPanel", "VEFilterPanel"},
                           {"Regeneration sequence", "VECRegSeqPanel", "VERegSeqPanel"}};
    auto registrations = [](const wxString& name) {
        int n = 0;
        for (const wxClassInfo* c = wxClassInfo::GetFirst(); c; c = c->GetNext())
            n += name == c->GetClassName() ? 1 : 0;
        return n;
    };
    for (const Named& n : pages)
    {
        SCOPED_TRACE(n.page);
        const wxClassInfo* info = wxClassInfo::FindClass(n.own);
        ASSERT_NE(info, nullptr);
        EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(wxPanel)));
        EXPECT_EQ(registrations(n.own), 1);
        const wxClassInfo* other = wxClassInfo::FindClass(n.other);
        ASSERT_NE(other, nullptr) << "the other plug-in is loaded";
        EXPECT_NE(other, info);
        EXPECT_EQ(registrations(n.other), 1);

        VtPanel* shown = ChoosePage(n.page);
        ASSERT_NE(shown, nullptr) << Errors();
        // The module pages, and the summary panel under each water of the analysis page.
        int carried = 0;
        pagetest::detail::Walk(shown, [&](wxWindow* w) { carried += w->GetClassInfo() == info ? 1 : 0; });
        EXPECT_GE(carried, 1);
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(n.own));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassInfo(), info);
        auto* unattached = dynamic_cast<wxWindow*>(made.get());
        ASSERT_NE(unattached, nullptr);
        EXPECT_FALSE(unattached->GetHandle()) << "no window";
    }
}

// A handler's static event table, which wxWidgets keeps protected.
struct EventTableOf : wxEvtHandler
{
    static const wxEventTable* Of(const wxEvtHandler* handler)
    {
        return (handler->*&EventTableOf::GetEventTable)();
    }
};

// The filter page has a static event table of its own with no entries, chained to its base's;
// the Enter of a field still reaches the page through the connection made with the field.
TEST_F(VecPages, FilterPageHasAnEmptyEventTableAndTakesEnterFromItsFields)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = nullptr;
    pagetest::detail::Walk(shown, [&](wxWindow* w) {
        if (!page && wxString(w->GetClassInfo()->GetClassName()) == "VECFilterPanel")
            page = w;
    });
    ASSERT_NE(page, nullptr);
    const wxEventTable* table = EventTableOf::Of(page);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->entries, nullptr);
    EXPECT_EQ(table->entries[0].m_fn, nullptr) << "no entries before the terminating one";
    // A page without a table of its own would answer with the one every panel inherits.
    const wxPanel unattached;
    const wxEventTable* inherited = EventTableOf::Of(&unattached);
    EXPECT_NE(table, inherited) << "the page's own table";
    EXPECT_EQ(table->baseTable, inherited);

    // One Enter: the cation chamber's cylindrical height reaches the project.
    wxWindow* height = pagetest::FieldAfterLabel(CurrentPage(), "Minimum cylindric height");
    ASSERT_NE(height, nullptr);
    const double typed = std::round(Value("compartment/h.cyl", 1, 1, 1)) + 700.0;
    ASSERT_TRUE(std::isfinite(typed));
    pagetest::TypeAndEnter(height, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), typed) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The summary under each water, the filter page and the regeneration sequence have static event
// tables of their own without entries, chained to the table every panel inherits and through it
// to the window's; an event of an id no table names goes on from the summary to the window
// holding it.
TEST_F(VecPages, PagesWithoutEntriesHaveEmptyTablesOfTheirOwn)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    const wxPanel unattachedPanel;
    const wxWindow unattachedWindow;
    const wxEventTable* panelTable = EventTableOf::Of(&unattachedPanel);
    const wxEventTable* windowTable = EventTableOf::Of(&unattachedWindow);
    const struct
    {
        const char* page;
        const char* className;
    } pages[] = {{"Water analysis", "VECWaterAnalysisSummaryPanel"},
                 {"Filter dimensioning", "VECFilterPanel"},
                 {"Regeneration sequence", "VECRegSeqPanel"}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.className);
        VtPanel* shown = ChoosePage(p.page);
        ASSERT_NE(shown, nullptr) << Errors();
        wxWindow* page = pagetest::FindByClassName(shown, p.className);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(pagetest::OwnEventTable(page).empty());
        const wxEventTable* table = EventTableOf::Of(page);
        ASSERT_NE(table, nullptr);
        EXPECT_NE(table, panelTable) << "a table of the page's own";
        EXPECT_EQ(table->baseTable, panelTable);
        bool reachesWindow = false;
        for (const wxEventTable* t = table; t && !reachesWindow; t = t->baseTable)
            reachesWindow = t == windowTable;
        EXPECT_TRUE(reachesWindow);

        if (std::string(p.className) != "VECWaterAnalysisSummaryPanel")
            continue;
        ASSERT_NE(page->GetParent(), nullptr);
        constexpr int kUnknownId = 12999;
        int arrived = 0;
        auto count = [&](wxCommandEvent& e) {
            ++arrived;
            e.Skip();
        };
        page->GetParent()->Bind(wxEVT_BUTTON, count, kUnknownId);
        wxCommandEvent unknown(wxEVT_BUTTON, kUnknownId);
        unknown.SetEventObject(page);
        page->GetEventHandler()->ProcessEvent(unknown);
        page->GetParent()->Unbind(wxEVT_BUTTON, count, kUnknownId);
        EXPECT_EQ(arrived, 1);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The water-analysis notebook of a check answers its controls by their window ids: a feed's
// water source and place (Enter), its sampling date (a date still to come taken as today), the
// copy and paste of an analysis (the paste asked first), adding a feed, the blend tab, the
// blend's "Recalculate Blend" and removing a feed (asked first; "No" keeps it).
TEST_F(VecPages, AnalysisPagesAnswerTheirControlsByWindowId)
{
    NewProject("VEC", "Analysis page events");
    ASSERT_NE(Check(), nullptr);
    ASSERT_NO_FATAL_FAILURE(EnterFeed());
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    auto* book = dynamic_cast<wxNotebook*>(pagetest::FindById(page, 10111));
    ASSERT_NE(book, nullptr);
    ASSERT_EQ(book->GetPageCount(), 1u);
    wxWindow* feed1 = pagetest::FindById(page, 10121);
    ASSERT_NE(feed1, nullptr);
    auto liquidText = [&](const char* key, int liquid) {
        const DetailData* d = Check()->FindLiquidDetail(key, liquid);
        return d ? d->GetStringValue() : wxString("(missing)");
    };
    auto liquidValue = [&](const char* key, int liquid) {
        const DetailData* d = Check()->FindLiquidDetail(key, liquid);
        return d ? d->GetDoubleValue() : NAN;
    };
    auto asked = [](const wxString& text) {
        for (const wxString& m : pagetest::Record().messages)
            if (m.Contains(text))
                return true;
        return false;
    };

    // The feed's description, each by its Enter.
    const struct
    {
        int id;
        const char* key;
        const char* typed;
    } texts[] = {{12110, "liquid/water.source", "Well 4"}, {12124, "liquid/place", "Pump house"}};
    for (const auto& t : texts)
    {
        SCOPED_TRACE(t.id);
        wxWindow* field = pagetest::FindById(feed1, t.id);
        ASSERT_NE(field, nullptr);
        pagetest::TypeAndEnter(field, t.typed);
        pagetest::Idle();
        EXPECT_EQ(liquidText(t.key, 1), t.typed) << Errors();
    }
    // A sampling date still to come is taken as today.
    {
        auto* date = dynamic_cast<wxDatePickerCtrl*>(pagetest::FindById(feed1, 12113));
        ASSERT_NE(date, nullptr);
        const wxDateTime future = wxDateTime::Today() + wxDateSpan::Year();
        date->SetValue(future);
        wxDateEvent ahead(date, future, wxEVT_DATE_CHANGED);
        date->GetEventHandler()->ProcessEvent(ahead);
        pagetest::Idle();
        EXPECT_TRUE(Check()->FindLiquidDetail("liquid/sampling.date", 1)->GetDateValue().IsSameDate(wxDateTime::Today()));
        EXPECT_TRUE(date->GetValue().IsSameDate(wxDateTime::Today()));
    }
    // The feed's analysis to the water clipboard, confirmed.
    pagetest::Record().Clear();
    pagetest::Click(pagetest::FindById(feed1, 12105));
    pagetest::Idle();
    EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(asked("copied")) << Errors();

    // A second feed: its page and the blend's come, the project goes back to the analysis. The
    // feed page takes over what was typed on it before the notebook adds the feed.
    pagetest::Type(pagetest::FindById(feed1, 12110), "Well 5");
    Check()->SetStatus(4);
    pagetest::Click(pagetest::FindById(feed1, 12100));
    pagetest::Idle();
    ASSERT_EQ(book->GetPageCount(), 3u) << Errors();
    EXPECT_EQ(liquidText("liquid/water.source", 1), "Well 5");
    EXPECT_EQ(Check()->FindDetail("arrangement/feed.count")->GetLongValue(), 2L);
    EXPECT_EQ(Check()->GetStatus(), 1);
    wxWindow* feed2 = pagetest::FindById(page, 10122);
    ASSERT_NE(feed2, nullptr);
    const double calcium = liquidValue("liquid/ca.meql", 1);
    ASSERT_GT(calcium, 0.0);
    ASSERT_NE(liquidValue("liquid/ca.meql", 2), calcium);

    // Pasting asks first: "No" keeps the second feed's water, "Yes" gives it the first's.
    for (const int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        const double before = liquidValue("liquid/ca.meql", 2);
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(pagetest::FindById(feed2, 12106));
        pagetest::Idle();
        EXPECT_TRUE(asked("Do you really want to replace your water analysis?")) << Errors();
        EXPECT_DOUBLE_EQ(liquidValue("liquid/ca.meql", 2), answer == wxYES ? calcium : before);
    }
    pagetest::Record().answer = wxYES;

    // The blend tab mixes the feeds; "Recalculate Blend" mixes them again and keeps the project
    // at the analysis.
    book->SetSelection(2);
    pagetest::Idle();
    wxWindow* blend = pagetest::FindById(page, 10124);
    ASSERT_NE(blend, nullptr);
    EXPECT_NEAR(liquidValue("liquid/ca.meql", 0), calcium, 1e-6 * calcium) << Errors();
    Check()->SetStatus(4);
    pagetest::Click(pagetest::FindById(blend, 12102));
    pagetest::Idle();
    EXPECT_NEAR(liquidValue("liquid/ca.meql", 0), calcium, 1e-6 * calcium) << Errors();
    EXPECT_EQ(Check()->GetStatus(), 1);

    // Removing the second feed asks first; "No" keeps it.
    book->SetSelection(1);
    pagetest::Idle();
    for (const int answer : {wxNO, wxYES})
    {
        SCOPED_TRACE(answer);
        pagetest::Record().Clear();
        pagetest::Record().answer = answer;
        pagetest::Click(pagetest::FindById(feed2, 12101));
        pagetest::Idle();
        EXPECT_TRUE(asked("Do you really want to remove feed 2?")) << Errors();
        EXPECT_EQ(book->GetPageCount(), answer == wxYES ? 1u : 3u);
        EXPECT_EQ(Check()->FindDetail("arrangement/feed.count")->GetLongValue(), answer == wxYES ? 1L : 2L);
    }
    pagetest::Record().answer = wxYES;
    EXPECT_EQ(liquidText("liquid/water.source", 1), "Well 5");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An Enter in a cost entry of the check's cost page (window id 6100) takes the entry, rates the
// line with its costs again and shows the new costs and the performance judged with them.
TEST_F(VecPages, CostEntryRatesTheLineAndRefreshesThePerformance)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    wxWindow* interest = pagetest::FieldAfterLabel(CurrentPage(), "Interest rate");
    ASSERT_NE(interest, nullptr);
    EXPECT_EQ(interest->GetId(), IRXCostsPanel::ID_EDITABLE);
    const double capitalBefore = Value("cost/cc.watercost");
    ASSERT_GT(capitalBefore, 0.0) << Errors();
    const double typed = std::round(pagetest::ShownNumber(interest)) + 3.0;
    // The performance display is cleared behind the page's back: only a refresh shows it again.
    ASSERT_TRUE(ShowTab("Performance check"));
    wxWindow* effective = pagetest::FieldAfterLabel(CurrentPage(), "Effective operating water cost");
    ASSERT_NE(effective, nullptr);
    dynamic_cast<wxTextCtrl*>(effective)->ChangeValue("");
    pagetest::Record().Clear();
    pagetest::TypeAndEnter(interest, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("cost/cost.interest.rate"), typed) << Errors();
    EXPECT_GT(Value("cost/cc.watercost"), capitalBefore) << "the line's costs rated again";
    const double judged = Value("cost/perf.eff.costop");
    ASSERT_TRUE(std::isfinite(judged));
    EXPECT_FALSE(pagetest::Shown(effective).empty());
    EXPECT_NEAR(pagetest::ShownNumber(effective), judged, 0.006 + 1e-6 * std::abs(judged));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins page has its own event table, in the order the page lists its handlers:
// the resin and regenerant choices, the product-information and adopt buttons, the switches, the
// first portions and the radios of how the regenerant is given, by their window ids. Each product
// button reaches the handler of its own column.
TEST_F(VecPages, ResinsPageTakesItsChoicesButtonsAndSwitchesThroughItsEventTable)
{
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Resins page event table"));
    VtPanel* arrangement = CurrentPage();
    for (int id : {10312, 10332})
        pagetest::SetChecked(pagetest::FindById(arrangement, id), true);
    pagetest::Idle();
    ASSERT_NO_FATAL_FAILURE(ApplyArrangementAndComeBack());
    VtPanel* shown = ChoosePage("Resins and regenerants");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* page = pagetest::FindByClassName(shown, "VECRegParmPanel");
    const std::vector<pagetest::TableRow> rows = {
        {wxEVT_CHOICE, {10401, 10402, 10403, 10404, 10405}, "OnResinChoice"},
        {wxEVT_BUTTON, {10473}, "OnProductInfoWac"},
        {wxEVT_BUTTON, {10474}, "OnProductInfoSac"},
        {wxEVT_BUTTON, {10475}, "OnProductInfoWba"},
        {wxEVT_BUTTON, {10476}, "OnProductInfoSba"},
        {wxEVT_BUTTON, {10477}, "OnProductInfoPolisher"},
        {wxEVT_CHECKBOX, {10406}, "OnNeutralisation"},
        {wxEVT_CHOICE, {10411, 10412}, "OnRegenerantChoice"},
        {wxEVT_CHECKBOX, {10415}, "OnProgressiveCation"},
        {wxEVT_CHECKBOX, {10416}, "OnProgressiveAnion"},
        {wxEVT_TEXT_ENTER, {10413, 10414}, "OnPortionEnter"},
        {wxEVT_CHECKBOX, {10417}, "OnDilutionDemi"},
        {wxEVT_CHECKBOX, {10420}, "OnCycleRinse"},
        {wxEVT_CHECKBOX, {10430}, "OnBackwashDemi"},
        {wxEVT_BUTTON, {10460, 10461, 10464, 10462, 10463}, "OnAdoptPermissibleLimit"},
        {wxEVT_RADIOBUTTON, {10470, 10471, 10472}, "OnRegenerantSpecification"}};
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(page, rows));

    // Each column's product button asks, then names the resin its column shows.
    wxString product;
    Window()->Bind(vtSHOWPRODUCTINPRODIVO_EVENT, [&](wxCommandEvent& e) {
        product = e.GetString();
        e.Skip();
    });
    pagetest::Record().answer = wxYES;
    for (int p = 0; p < 5; ++p)
    {
        SCOPED_TRACE(p);
        auto* choice = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10401 + p));
        ASSERT_NE(choice, nullptr);
        ASSERT_FALSE(choice->GetStringSelection().empty());
        product.clear();
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(page, 10473 + p));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_EQ(product, choice->GetStringSelection());
    }
    // A column whose choice holds no resin still asks, and hands on an empty product name.
    {
        auto* sba = dynamic_cast<wxChoice*>(pagetest::FindById(page, 10404));
        ASSERT_NE(sba, nullptr);
        const int kept = sba->GetSelection();
        sba->SetSelection(wxNOT_FOUND);
        product = "unchanged";
        pagetest::Record().Clear();
        pagetest::Click(pagetest::FindById(page, 10476));
        pagetest::Idle();
        EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        EXPECT_TRUE(product.empty()) << product;
        sba->SetSelection(kept);
    }
    pagetest::Record().answer = wxOK;

    // The regenerant given as its volume and back, through the table's radio handler.
    for (const auto& [id, kind] : {std::pair{10471, "volume"}, std::pair{10470, "specific"}})
    {
        pagetest::SetChecked(pagetest::FindById(page, id), true);
        pagetest::Idle();
        EXPECT_EQ(Check()->FindDetail("arrangement/rm.specification")->GetStringValue(), kind) << Errors();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's arrangement and plant pages have their own event tables: the arrangement's radio
// buttons and check boxes, the plant's filter-diameter fields, by their window ids; an entry
// through each reaches the project.
TEST_F(VecPages, ArrangementAndPlantPagesTakeTheirEntriesThroughTheirEventTables)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Plant parameter");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* plant = pagetest::FindByClassName(shown, "VECPlantPanel");
    ASSERT_NO_FATAL_FAILURE(
        pagetest::ExpectEventTable(plant, {{wxEVT_TEXT_ENTER, {10505, 10506, 10507, 10508, 10513}, "OnTextEnter"}}));
    // An installed vessel's diameter typed into the first diameter field the line has.
    wxWindow* diameter = nullptr;
    for (int id : {10505, 10506, 10507, 10508, 10513})
        if (!diameter)
            if (wxWindow* w = pagetest::FindById(plant, id); w && w->IsEnabled())
                diameter = w;
    ASSERT_NE(diameter, nullptr);
    const double typed = std::round(pagetest::ShownNumber(diameter)) + 50.0;
    ASSERT_TRUE(std::isfinite(typed));
    pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(diameter), typed) << Errors();
    int holding = 0;
    for (int step = 1; step <= 3; ++step)
        for (int filter = 1; filter <= 2; ++filter)
            holding += Value("filter/d", step, filter) == typed ? 1 : 0;
    EXPECT_EQ(holding, 1) << Errors();

    shown = ChoosePage("Arrangement");
    ASSERT_NE(shown, nullptr) << Errors();
    wxWindow* arrangement = pagetest::FindByClassName(shown, "VECArrangePanel");
    ASSERT_NO_FATAL_FAILURE(pagetest::ExpectEventTable(
        arrangement, {{wxEVT_RADIOBUTTON, {10301, 10302}, "OnProcessTypeSelected"},
                      {wxEVT_RADIOBUTTON, {10311, 10312, 10313, 10331, 10332, 10333, 10334, 10341, 10342},
                       "OnConfigurationSelected"},
                      {wxEVT_CHECKBOX, {10320}, "OnDecarbonatorToggled"},
                      {wxEVT_CHECKBOX, {10321}, "OnAfterWbaToggled"},
                      {wxEVT_CHECKBOX, {10340}, "OnUsePolisherToggled"},
                      {wxEVT_CHECKBOX, {10319, 10329}, "OnLayeredBedToggled"}}));
    // The choices are bound at run time.
    for (int id : {10351, 10352, 10353})
        EXPECT_TRUE(pagetest::BoundAtRunTime(arrangement, wxEVT_CHOICE, id)) << id;
    const bool polisher = Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue();
    pagetest::SetChecked(pagetest::FindById(arrangement, 10340), !polisher);
    pagetest::Idle();
    EXPECT_EQ(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue(), !polisher) << Errors();
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins, plant, filter and arrangement pages keep their controls' events to
// themselves; after an edit on each (a radio of how the regenerant is given, a switch, an entry,
// a check box of the arrangement) the project window still marks the project changed and, where
// the edit shows them, receives the page's messages.
TEST_F(VecPages, PagesThatBlockTheirEventsStillReachTheProjectWindow)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    auto click = [](int id) {
        return [id](wxWindow* page) {
            wxWindow* control = pagetest::FindById(page, id);
            ASSERT_NE(control, nullptr) << id;
            auto* box = dynamic_cast<wxCheckBox*>(control);
            pagetest::SetChecked(control, !box || !box->GetValue());
        };
    };
    // The first field of the detail the page takes entries in (of any detail, without one).
    auto typeMore = [](const char* detail) {
        return [detail](wxWindow* page) {
            wxWindow* field = nullptr;
            for (VtTextCtrl* t : pagetest::FindAll<VtTextCtrl>(page))
                if (!field && t->IsEditable() && t->IsEnabled() && (!detail || t->GetName() == detail))
                    field = t;
            ASSERT_NE(field, nullptr) << (detail ? detail : "a field");
            pagetest::TypeAndEnter(field, wxString::FromCDouble(std::round(pagetest::ShownNumber(field)) + 5.0));
        };
    };
    struct Edit
    {
        const char* page;
        const char* what;
        std::function<void(wxWindow*)> act;
        int messages; // 1 shown, 0 not shown, -1 either
    };
    const Edit edits[] = {{"Resins and regenerants", "regenerant as its volume", click(10471), 0},
                          {"Resins and regenerants", "regenerant by its level", click(10470), 0},
                          {"Resins and regenerants", "backwash with DEMI water", click(10430), 1},
                          {"Resins and regenerants", "neutralisation", click(10406), 0},
                          {"Resins and regenerants", "safety factor", typeMore("compcomp/sf.init"), 1},
                          {"Plant parameter", "filter diameter", typeMore("filter/d"), 1},
                          {"Filter dimensioning", "an entry", typeMore(nullptr), 1},
                          {"Arrangement", "decarbonator", click(10320), -1}};
    for (const Edit& edit : edits)
    {
        SCOPED_TRACE(testing::Message() << edit.page << ": " << edit.what);
        if (CurrentLabel() != edit.page)
            ASSERT_NE(ChoosePage(edit.page), nullptr) << Errors();
        auto* wrapper = dynamic_cast<DetailPageWrapper*>(CurrentPage());
        ASSERT_NE(wrapper, nullptr);
        ASSERT_NE(wrapper->GetPage(), nullptr);
        EXPECT_TRUE(wrapper->GetPage()->GetExtraStyle() & wxWS_EX_BLOCK_EVENTS);
        const BeyondThePage beyond = EditOnPage(edit.act);
        EXPECT_TRUE(beyond.marked) << Errors();
        EXPECT_EQ(beyond.commands, 0);
        if (edit.messages >= 0)
            EXPECT_EQ(beyond.messages > 0, edit.messages == 1);
    }

    // The backwash switch and the radios let their events go on; nothing beyond the page takes
    // them.
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    for (const auto& [id, type] : {std::pair{10430, wxEVT_CHECKBOX}, std::pair{10471, wxEVT_RADIOBUTTON},
                                   std::pair{10470, wxEVT_RADIOBUTTON}})
    {
        SCOPED_TRACE(id);
        wxWindow* control = pagetest::FindById(CurrentPage(), id);
        ASSERT_NE(control, nullptr);
        wxCommandEvent event(type, id);
        if (auto* box = dynamic_cast<wxCheckBox*>(control))
        {
            box->SetValue(!box->GetValue());
            event.SetInt(box->GetValue() ? 1 : 0);
        }
        else if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        {
            radio->SetValue(true);
            event.SetInt(1);
        }
        event.SetEventObject(control);
        EXPECT_FALSE(control->GetEventHandler()->ProcessEvent(event));
        pagetest::Idle();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A project set up again no further than the plant page has its filters set up again when the
// filter page next opens: a cover depth cleared meanwhile takes the catalogue's figure before
// the line is rated.
TEST_F(VecPages, FilterPageSetUpAgainFillsAClearedCoverDepth)
{
    auto arrange = [](wxWindow* page)
    {
        pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
        pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
    };
    ASSERT_NE(NewArrangedLine("Cover depth", arrange, {"6000", "8000"}, "100"), nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "GG");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    DetailData* cover = Check()->FindDetail("compartment/sh.cover", 2, 1, 1, -1);
    ASSERT_NE(cover, nullptr);
    const double catalogue = cover->GetDoubleValue();
    ASSERT_GT(catalogue, 0.0);

    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    Check()->ResetStatus(4);
    cover->SetValue(0.0);
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    EXPECT_DOUBLE_EQ(cover->GetDoubleValue(), catalogue);
    EXPECT_GE(Check()->GetStatus(), 5);
}

// The plant grid of the check: every cell stands on a top border of 3 with none below, the
// empty cells are 5 x 5 spacers bordered like them, the gap between the cation and the anion
// step has no border, and the row's end keeps 3 to its left; the "Manual input" box sits on
// the same top border.
TEST_F(VecPages, PlantGridCellsStandOnATopBorderWithNoneBelow)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();

    wxStaticText* step = nullptr;
    for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        if (text->GetLabel() == "Step")
            step = text;
    ASSERT_NE(step, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(step->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    const int cols = grid->GetCols();
    ASSERT_TRUE(cols == 6 || cols == 8) << cols;

    struct Case
    {
        const char* what;
        int index;  // in the header row
        bool spacer;
        int sides;  // the border sides the cell has; the others it must not have
    };
    const int sides = wxLEFT | wxRIGHT | wxTOP;
    const Case cases[] = {
        {"row label", 0, false, sides},
        {"empty unit cell", 1, true, sides},
        {"cation step header", 2, false, sides},
        {"gap before the anion step", 3, true, 0},
        {"anion step header", 4, false, sides},
        {"end of the row", cols - 1, true, wxLEFT},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxSizerItem* item = grid->GetItem(static_cast<size_t>(c.index));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsSpacer(), c.spacer);
        if (c.spacer)
            EXPECT_EQ(item->GetSpacer(), wxSize(5, 5));
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides);
        if (c.sides)
            EXPECT_EQ(item->GetBorder(), 3);
    }

    wxWindow* manual = CurrentPage()->FindWindow(10514);
    ASSERT_NE(manual, nullptr);
    ASSERT_NE(manual->GetContainingSizer(), nullptr);
    wxSizerItem* box = manual->GetContainingSizer()->GetItem(manual);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetFlag() & wxALL, sides);
    EXPECT_EQ(box->GetBorder(), 3);

    // Row by row: the label's borders, and those of the first field in the row's cation (or,
    // for the anion's own rows, anion) cell. The fields of a step cell stand on a border to
    // their left and above; the resin volumes and bed depths keep one below as well, the
    // organic load, fouling index and gross capacity one all round; the organic load's, fouling
    // index's, bed depth's and capacity's labels have a border all round, the volume label's
    // second line one below.
    struct Row
    {
        const char* label;
        int labelSides;
        int fieldSides; // 0: the row has no field
    };
    const int field = wxLEFT | wxTOP;
    const Row rows[] = {
        {"Component", sides, field},
        {"Ionic load", sides, field},
        {"(without cover layer resin)", wxLEFT | wxRIGHT | wxBOTTOM, 0},
        {"Specific organic load", wxALL, wxALL},
        {"Fouling index", wxALL, wxALL},
        {"Gross capacity", wxALL, wxALL},
        {"Cycle time", sides, sides},
    };
    auto firstField = [](wxSizerItem* item, auto& self) -> wxSizerItem* {
        if (!item)
            return nullptr;
        if (item->GetWindow())
            return item;
        if (wxSizer* inner = item->GetSizer())
            for (wxSizerItem* child : inner->GetChildren())
                if (wxSizerItem* found = self(child, self))
                    return found;
        return nullptr;
    };
    const std::size_t count = grid->GetChildren().GetCount();
    for (const Row& r : rows)
    {
        SCOPED_TRACE(r.label);
        std::size_t at = count;
        for (std::size_t i = 0; i < count; i += static_cast<std::size_t>(cols))
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
            {
                wxString label = text->GetLabel(); // long labels are broken into lines
                label.Replace("\n", " ");
                if (label.Contains(r.label))
                    at = i;
            }
        ASSERT_LT(at, count);
        EXPECT_EQ(grid->GetItem(at)->GetFlag() & wxALL, r.labelSides);
        EXPECT_EQ(grid->GetItem(at)->GetBorder(), 3);
        if (!r.fieldSides)
            continue;
        wxSizerItem* found = nullptr;
        for (std::size_t c : {std::size_t{2}, std::size_t{4}})
            if (!found)
                found = firstField(grid->GetItem(at + c), firstField);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->GetFlag() & wxALL, r.fieldSides);
        EXPECT_EQ(found->GetBorder(), 3);
    }
    // The resin volumes keep a border below (the label's wrapped text is a label of its own).
    for (VtTextCtrl* volume : pagetest::FindAll<VtTextCtrl>(CurrentPage()))
        if (volume->GetName() == "compcomp/vol.total" && volume->GetContainingSizer())
        {
            wxSizerItem* item = volume->GetContainingSizer()->GetItem(volume);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag() & wxALL, field | wxBOTTOM);
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The cation and anion process descriptions fill their cells within a box, standing on a border
// to their left and above; the polisher's fills its cell directly. The single fields of the
// silica rows, the fouling index, the gross flow and the cation and anion cycles and capacities
// stand in the grid itself with the row labels' flags, to the right of their columns; the
// organic load stands after a small spacer in a box without border (at the column's right where
// the anion step has no weak-base resin, in the column's place where it has one). The polisher's
// fields stand in the grid itself, centred in their column.
TEST_F(VecPages, PlantGridProcessesFillTheirCellsAndSingleFieldsStandRightInTheGrid)
{
    enum Line
    {
        Any,
        NoWeakBase,
        WeakBase
    };
    struct Cell
    {
        const char* label;  // the row label begins with it
        int column;         // 0 cation, 1 anion, 2 polisher
        bool box;           // a box holding the field, else the field itself
        int flags;          // of the grid's item
        int border;         // of the grid's item
        int fieldFlags;     // of the field inside the box
        int fieldProportion;
        bool spacerFirst;   // the box starts with a 5 x 5 spacer
        Line line = Any;
    };
    const int polisherField = wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP;
    const int right = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP;
    const int rightAll = wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxALL;
    const int processBox = wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT;
    const int processField = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;
    const Cell cells[] = {
        {"Process", 0, true, processBox, 3, processField, 1, false},
        {"Process", 1, true, processBox, 3, processField, 1, false},
        {"Process", 2, false, wxEXPAND | wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 3, 0, 0, false},
        {"Specific silica load", 1, false, right, 3, 0, 0, false},
        {"g NaOH / g SiO2", 1, false, right, 3, 0, 0, false},
        {"Specific organic load", 1, true, wxALIGN_RIGHT, 0, wxALL, 0, true, NoWeakBase},
        {"Specific organic load", 1, true, 0, 0, wxALL, 0, true, WeakBase},
        {"Fouling index", 1, false, rightAll, 3, 0, 0, false},
        {"Gross flow rate", 1, false, right, 3, 0, 0, false},
        {"Cycle time", 0, false, right, 3, 0, 0, false},
        {"Cycle time", 1, false, right, 3, 0, 0, false},
        {"Gross capacity", 0, false, rightAll, 3, 0, 0, false},
        {"Gross capacity", 1, false, rightAll, 3, 0, 0, false},
        {"Component", 2, false, polisherField, 3, 0, 0, false},
        {"Active resin volume", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
        {"Operating capacity", 2, false, polisherField, 3, 0, 0, false},
        {"Filter diameter", 2, false, polisherField, 3, 0, 0, false},
        {"Max. bed depth", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
        {"Cycle time", 2, false, polisherField, 3, 0, 0, false},
        {"Gross capacity", 2, false, wxALIGN_CENTER | wxALL, 3, 0, 0, false},
    };
    auto expectCells = [&](bool polisher, bool weakBase = false) {
        wxWindow* page = CurrentPage();
        wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
        ASSERT_NE(stepLabel, nullptr);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        const auto cols = static_cast<std::size_t>(grid->GetCols());
        ASSERT_EQ(cols, polisher ? 8u : 6u);
        const std::size_t count = grid->GetChildren().GetCount();
        for (const Cell& c : cells)
        {
            if ((c.column == 2 && !polisher) || (c.line == NoWeakBase && weakBase) || (c.line == WeakBase && !weakBase))
                continue;
            SCOPED_TRACE(std::string(c.label) + " column " + std::to_string(c.column));
            std::size_t at = count;
            for (std::size_t i = 0; i < count && at == count; i += cols)
                if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
                {
                    wxString label = text->GetLabel();
                    label.Replace("\n", " ");
                    if (label.StartsWith(c.label))
                        at = i;
                }
            ASSERT_LT(at, count);
            wxSizerItem* item = grid->GetItem(at + 2 + 2 * static_cast<std::size_t>(c.column));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetFlag(), c.flags);
            EXPECT_EQ(item->GetBorder(), c.border);
            EXPECT_EQ(item->GetProportion(), 0);
            if (!c.box)
            {
                EXPECT_NE(dynamic_cast<wxTextCtrl*>(item->GetWindow()), nullptr);
                continue;
            }
            ASSERT_NE(item->GetSizer(), nullptr);
            ASSERT_EQ(item->GetSizer()->GetItemCount(), c.spacerFirst ? 2u : 1u);
            if (c.spacerFirst)
            {
                wxSizerItem* spacer = item->GetSizer()->GetItem(std::size_t{0});
                ASSERT_TRUE(spacer->IsSpacer());
                EXPECT_EQ(spacer->GetSpacer(), wxSize(5, 5));
                EXPECT_EQ(spacer->GetFlag(), wxALIGN_CENTER);
                EXPECT_EQ(spacer->GetBorder(), 3);
            }
            wxSizerItem* field = item->GetSizer()->GetItem(std::size_t{c.spacerFirst ? 1u : 0u});
            EXPECT_NE(dynamic_cast<wxTextCtrl*>(field->GetWindow()), nullptr);
            EXPECT_EQ(field->GetFlag(), c.fieldFlags);
            EXPECT_EQ(field->GetBorder(), 3);
            EXPECT_EQ(field->GetProportion(), c.fieldProportion);
        }
    };
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("sample line");
        expectCells(false);
    }
    ASSERT_NO_FATAL_FAILURE(NewLineWithPolisher("Check with polisher"));
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow());
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("line with polisher");
        expectCells(true);
    }
    EXPECT_TRUE(Screenshot("plant-parameter-polisher"));
    ASSERT_NE(NewArrangedLine("Full line with polisher",
                              [](wxWindow* page) {
                                  for (int id : {10312, 10332, 10340})
                                      pagetest::SetChecked(pagetest::FindById(page, id), true);
                              },
                              {"2000", "4000", "3000", "6000", "500"}, "100"),
              nullptr)
        << Errors();
    ASSERT_TRUE(Check()->FindDetail("arrangement/cap.use.polisher")->GetBoolValue());
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.config.a")->GetStringValue(), "WBA-SBA");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    {
        SCOPED_TRACE("line with both anion resins");
        expectCells(true, true);
    }
    EXPECT_TRUE(Screenshot("plant-parameter-full-line"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The regeneration rows of a compound step on the check's grid: an overrun cell is a box of two
// halves sharing it, the percentage in the first, the regenerant level with its unit in the
// second, each field filling its half; the cation's cell is centred, the anion's centred
// vertically. The specific consumption stands at the right of its cell. The "Manual input"
// switch fills the row's last cell itself, and the gap between the cation and the anion step is
// a centred spacer.
TEST_F(VecPages, PlantGridRegenerationCellsShareTheirRoomAndTheSwitchStandsInTheGrid)
{
    ASSERT_NE(NewArrangedLine("Compound steps",
                              [](wxWindow* page) {
                                  for (int id : {10312, 10332})
                                      pagetest::SetChecked(pagetest::FindById(page, id), true);
                              },
                              {"2000", "4000", "3000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    wxWindow* page = CurrentPage();
    wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(stepLabel, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    const auto cols = static_cast<std::size_t>(grid->GetCols());
    ASSERT_EQ(cols, 6u);
    auto rowOf = [&](const wxString& wanted) {
        const std::size_t count = grid->GetChildren().GetCount();
        for (std::size_t i = 0; i < count; i += cols)
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow()))
            {
                wxString label = text->GetLabel();
                label.Replace("\n", " ");
                if (label == wanted)
                    return i;
            }
        return count;
    };
    const int fieldFlags = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;

    const std::size_t overrun = rowOf("Overrun");
    ASSERT_LT(overrun, grid->GetChildren().GetCount());
    auto* unit = dynamic_cast<wxStaticText*>(grid->GetItem(overrun + 1)->GetWindow());
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetLabel(), "[%]");
    for (const auto& [column, outer, half] :
         {std::tuple{0, wxALIGN_CENTER | wxLEFT | wxRIGHT, static_cast<int>(wxALIGN_CENTER)},
          std::tuple{1, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, static_cast<int>(wxALIGN_CENTER_VERTICAL)}})
    {
        SCOPED_TRACE(column);
        wxSizerItem* cell = grid->GetItem(overrun + 2 + 2 * static_cast<std::size_t>(column));
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr);
        EXPECT_EQ(cell->GetFlag(), outer);
        EXPECT_EQ(cell->GetBorder(), 3);
        ASSERT_EQ(cell->GetSizer()->GetItemCount(), 2u);
        std::vector<std::size_t> parts;
        for (wxSizerItem* halfItem : cell->GetSizer()->GetChildren())
        {
            ASSERT_NE(halfItem->GetSizer(), nullptr);
            EXPECT_EQ(halfItem->GetProportion(), 1);
            EXPECT_EQ(halfItem->GetFlag(), half);
            parts.push_back(halfItem->GetSizer()->GetItemCount());
            for (wxSizerItem* part : halfItem->GetSizer()->GetChildren())
            {
                ASSERT_NE(part->GetWindow(), nullptr);
                EXPECT_EQ(part->GetFlag(), fieldFlags);
                EXPECT_EQ(part->GetBorder(), 3);
                if (wxDynamicCast(part->GetWindow(), wxTextCtrl))
                    EXPECT_EQ(part->GetProportion(), 1);
            }
        }
        // The percentage alone; the level with its unit.
        EXPECT_EQ(parts, (std::vector<std::size_t>{1u, 2u}));
    }

    const std::size_t consumption = rowOf("Spec. consumption");
    ASSERT_LT(consumption, grid->GetChildren().GetCount());
    for (std::size_t column : {std::size_t{0}, std::size_t{1}})
    {
        SCOPED_TRACE(column);
        wxSizerItem* cell = grid->GetItem(consumption + 2 + 2 * column);
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(cell->GetSizer(), nullptr);
        EXPECT_EQ(cell->GetFlag(), wxALIGN_CENTER_VERTICAL | wxALIGN_RIGHT | wxLEFT | wxRIGHT);
        EXPECT_EQ(cell->GetBorder(), 3);
    }

    wxWindow* manual = page->FindWindow(10514);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetContainingSizer(), grid);
    wxSizerItem* switchItem = grid->GetItem(manual);
    ASSERT_NE(switchItem, nullptr);
    EXPECT_EQ(switchItem->GetFlag(), wxALIGN_CENTER | wxLEFT | wxRIGHT | wxTOP);
    EXPECT_EQ(switchItem->GetBorder(), 3);

    wxSizerItem* gap = grid->GetItem(std::size_t{3});
    ASSERT_NE(gap, nullptr);
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetFlag(), wxALIGN_CENTER);
    EXPECT_TRUE(Screenshot("plant-parameter-compound-steps"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's grid scrolls within a sunken frame: the page holds the frame (and its
// messages below it), the frame one borderless panel, and every control of the grid stands on
// that panel, so that the frame scrolls over the whole grid and the page itself never scrolls.
TEST_F(VecPages, PlantGridStandsOnOnePanelInASunkenScrolledFrame)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Plant parameter");
    ASSERT_NE(shown, nullptr) << Errors();
    auto* page = dynamic_cast<wxScrolled<wxPanel>*>(pagetest::FindByClassName(shown, "VECPlantPanel"));
    ASSERT_NE(page, nullptr);
    wxSizer* top = page->GetSizer();
    ASSERT_NE(top, nullptr);
    ASSERT_EQ(top->GetItemCount(), 2u);
    wxSizerItem* frameItem = top->GetItem(std::size_t{0});
    auto* frame = dynamic_cast<wxScrolledWindow*>(frameItem->GetWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameItem->GetProportion(), 1);
    EXPECT_EQ(frameItem->GetFlag(), wxEXPAND);
    EXPECT_EQ(frameItem->GetBorder(), 3);
    EXPECT_TRUE(frame->HasFlag(wxVSCROLL));
    EXPECT_TRUE(frame->HasFlag(wxHSCROLL));
    EXPECT_EQ(frame->GetBorder(), wxBORDER_SUNKEN);
    int unitX = 0, unitY = 0;
    frame->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 1);
    EXPECT_EQ(unitY, 1);
    // The page's messages stand below the frame, on the page.
    auto* messages = dynamic_cast<wxStaticText*>(top->GetItem(std::size_t{1})->GetWindow());
    ASSERT_NE(messages, nullptr);
    EXPECT_EQ(messages->GetParent(), page);

    ASSERT_EQ(frame->GetChildren().GetCount(), 1u);
    ASSERT_NE(frame->GetSizer(), nullptr);
    ASSERT_EQ(frame->GetSizer()->GetItemCount(), 1u);
    wxSizerItem* innerItem = frame->GetSizer()->GetItem(std::size_t{0});
    wxWindow* inner = innerItem->GetWindow();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(innerItem->GetProportion(), 0);
    EXPECT_EQ(innerItem->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(innerItem->GetBorder(), 3);
    EXPECT_TRUE(inner->HasFlag(wxTAB_TRAVERSAL));
    EXPECT_EQ(inner->GetBorder(), wxBORDER_NONE);
    EXPECT_EQ(inner->GetExtraStyle(), 0);
    ASSERT_NE(inner->GetSizer(), nullptr);
    ASSERT_EQ(inner->GetSizer()->GetItemCount(), 1u);
    wxSizerItem* gridItem = inner->GetSizer()->GetItem(std::size_t{0});
    EXPECT_NE(dynamic_cast<wxFlexGridSizer*>(gridItem->GetSizer()), nullptr);
    EXPECT_EQ(gridItem->GetProportion(), 0);
    EXPECT_EQ(gridItem->GetFlag(), wxALL);
    EXPECT_EQ(gridItem->GetBorder(), 3);

    // Every control but the messages stands on the panel: labels, fields, the switch.
    int onPanel = 0;
    for (wxControl* control : pagetest::FindAll<wxControl>(page))
    {
        if (control == messages)
            continue;
        EXPECT_EQ(control->GetParent(), inner) << control->GetName() << " " << control->GetLabel();
        onPanel += control->GetParent() == inner ? 1 : 0;
    }
    EXPECT_GT(onPanel, 80);
    ASSERT_NE(page->FindWindow(10514), nullptr);
    EXPECT_EQ(page->FindWindow(10514)->GetParent(), inner);

    // The frame scrolls over the whole grid; the page has nothing to scroll.
    pagetest::Idle();
    EXPECT_GE(frame->GetVirtualSize().y, inner->GetBestSize().y + 6);
    EXPECT_GE(frame->GetVirtualSize().x, inner->GetBestSize().x + 6);
    EXPECT_LE(page->GetVirtualSize().y, page->GetClientSize().y);
    EXPECT_TRUE(Screenshot("plant-parameter-frame"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The installed line's filter grid scrolls within a sunken frame, its controls on one borderless
// panel, the page's messages below the frame. In the grid, labels, units and step heads stand on a
// border of 3 beside and above them (the rows that close a group below as well), the section
// headings on one of 5; the cation and anion cells are centred boxes whose fields stand on a
// border to their left and above; the polisher's field and the step heads stand in the grid
// itself; every empty cell is a centred 5 x 5 spacer.
TEST_F(VecPages, FilterGridStandsInASunkenFrameWithItsCellsOnTheirBorders)
{
    ASSERT_NE(NewFullLineWithPolisher("Filter grid", "500"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    auto* page = dynamic_cast<wxWindow*>(pagetest::FindByClassName(shown, "VECFilterPanel"));
    ASSERT_NE(page, nullptr);

    // The frame, its panel and the grid on it.
    ASSERT_NE(page->GetSizer(), nullptr);
    wxSizerItem* frameItem = page->GetSizer()->GetItem(std::size_t{0});
    auto* frame = dynamic_cast<wxScrolledWindow*>(frameItem->GetWindow());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frameItem->GetProportion(), 1);
    EXPECT_EQ(frameItem->GetFlag(), wxEXPAND);
    EXPECT_EQ(frame->GetBorder(), wxBORDER_SUNKEN);
    int unitX = 0, unitY = 0;
    frame->GetScrollPixelsPerUnit(&unitX, &unitY);
    EXPECT_EQ(unitX, 1);
    EXPECT_EQ(unitY, 1);
    ASSERT_NE(frame->GetSizer(), nullptr);
    wxSizerItem* innerItem = frame->GetSizer()->GetItem(std::size_t{0});
    wxWindow* inner = innerItem->GetWindow();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(innerItem->GetFlag(), wxEXPAND | wxALL);
    EXPECT_EQ(innerItem->GetBorder(), 3);
    EXPECT_EQ(inner->GetBorder(), wxBORDER_NONE);
    wxWindow* stepLabel = pagetest::FindByLabel(page, "Step");
    ASSERT_NE(stepLabel, nullptr);
    auto* grid = dynamic_cast<wxFlexGridSizer*>(stepLabel->GetContainingSizer());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->GetCols(), 7);
    ASSERT_NE(inner->GetSizer(), nullptr);
    wxSizerItem* gridItem = inner->GetSizer()->GetItem(grid);
    ASSERT_NE(gridItem, nullptr);
    EXPECT_EQ(gridItem->GetFlag(), wxALL);
    EXPECT_EQ(gridItem->GetBorder(), 3);
    int onPanel = 0;
    for (wxControl* control : pagetest::FindAll<wxControl>(frame))
        onPanel += control->GetParent() == inner ? 1 : 0;
    EXPECT_EQ(onPanel, static_cast<int>(pagetest::FindAll<wxControl>(frame).size()));
    EXPECT_GT(onPanel, 100);

    // The grid's rows by the label they start with (the section headings and the step row by
    // their own texts) or by the details their fields show.
    const auto cols = static_cast<std::size_t>(grid->GetCols());
    const std::size_t count = grid->GetItemCount();
    auto shows = [](wxSizerItem* item, const wxString& key, auto& self) -> bool {
        if (item->GetWindow())
            return item->GetWindow()->GetName() == key;
        if (item->GetSizer())
            for (wxSizerItem* child : item->GetSizer()->GetChildren())
                if (self(child, key, self))
                    return true;
        return false;
    };
    auto rowOf = [&](const wxString& labelOrKey) {
        for (std::size_t i = 0; i < count; i += cols)
        {
            if (auto* text = dynamic_cast<wxStaticText*>(grid->GetItem(i)->GetWindow());
                text && text->GetLabel() == labelOrKey)
                return i;
            if (shows(grid->GetItem(i + 2), labelOrKey, shows))
                return i;
        }
        return count;
    };
    enum Kind
    {
        Text,
        Field,
        Box,
        Spacer
    };
    struct Cell
    {
        const char* row; // a label or a detail the row shows
        std::size_t column;
        Kind kind;
        int flags;
        int border;
        int fieldFlags = 0; // of the windows in a box
    };
    const int sides = wxLEFT | wxRIGHT | wxTOP;
    const int label = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | sides;
    const int unit = wxALIGN_CENTER_VERTICAL | sides;
    const int box = wxALIGN_CENTER | wxLEFT | wxRIGHT;
    const int inBox = wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP;
    const int polisher = wxALIGN_CENTER | sides;
    const Cell cells[] = {
        {"Step", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 3},
        {"Step", 1, Spacer, wxALIGN_CENTER, 0},
        {"Step", 2, Text, wxALIGN_CENTER | sides, 3},
        {"Step", 3, Spacer, wxALIGN_CENTER, 0},
        {"Step", 6, Text, wxALIGN_CENTER | sides, 3},
        {"process", 0, Text, label, 3},
        {"process", 2, Box, wxEXPAND | wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 3, wxEXPAND | wxLEFT | wxTOP},
        {"process", 6, Field, wxEXPAND | wxALIGN_RIGHT | sides, 5},
        {"compcomp/vol.delivered", 1, Text, unit, 3},
        {"compcomp/vol.delivered", 2, Box, box, 3, inBox},
        {"compcomp/vol.delivered", 4, Box, box, 3, inBox},
        {"compcomp/vol.delivered", 6, Field, polisher, 3},
        {"compcomp/sr", 0, Text, label | wxBOTTOM, 3},
        {"compcomp/sr", 1, Text, unit | wxBOTTOM, 3},
        {"compcomp/sr", 2, Box, box | wxBOTTOM, 3, inBox},
        {"compcomp/sr", 3, Spacer, wxALIGN_CENTER | wxBOTTOM, 3},
        {"compcomp/sr", 6, Field, polisher | wxBOTTOM, 3},
        {"Filter geometry", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 5},
        {"Filter geometry", 2, Spacer, wxALIGN_CENTER, 0},
        {"filter/fa", 2, Box, box, 3, inBox},
        {"filter/fa", 6, Field, polisher, 3},
        {"Filter compartment", 0, Text, wxALIGN_CENTER_VERTICAL | sides, 5},
        {"compartment/sh.cover", 0, Text, label | wxBOTTOM, 3},
        {"compartment/sh.cover", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/sh.cover", 6, Spacer, wxALIGN_CENTER, 0}, // the polisher has no cover layer
        {"compartment/sh.max.total", 0, Text, label | wxBOTTOM, 3},
        {"compcomp/sh.deliver", 1, Text, unit, 3},
        {"compcomp/sh.regen", 0, Text, label, 3},
        {"compcomp/sh.regen", 1, Text, unit | wxBOTTOM, 3},
        {"compcomp/sh.exhaust", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/h.cyl", 0, Text, label, 3},
        {"compartment/h.cyl", 1, Text, unit | wxBOTTOM, 3},
        {"compartment/h.cyl", 4, Box, box, 3, inBox},
        {"compartment/h.cyl", 6, Field, polisher, 3},
    };
    for (const Cell& c : cells)
    {
        SCOPED_TRACE(std::string(c.row) + " column " + std::to_string(c.column));
        const std::size_t row = rowOf(c.row);
        ASSERT_LT(row, count);
        wxSizerItem* item = grid->GetItem(row + c.column);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->GetFlag(), c.flags);
        EXPECT_EQ(item->GetBorder(), c.border);
        switch (c.kind)
        {
        case Text: EXPECT_NE(dynamic_cast<wxStaticText*>(item->GetWindow()), nullptr); break;
        case Field:
            ASSERT_NE(dynamic_cast<wxTextCtrl*>(item->GetWindow()), nullptr);
            EXPECT_EQ(item->GetWindow()->GetContainingSizer(), grid);
            break;
        case Spacer:
            ASSERT_TRUE(item->IsSpacer());
            EXPECT_EQ(item->GetSpacer(), wxSize(5, 5));
            break;
        case Box:
            ASSERT_NE(item->GetSizer(), nullptr);
            for (wxSizerItem* part : item->GetSizer()->GetChildren())
                if (part->GetWindow())
                {
                    EXPECT_EQ(part->GetFlag(), c.fieldFlags);
                    EXPECT_EQ(part->GetBorder(), 3);
                }
            break;
        }
    }
    // The row between the compartment volumes and the freeboards is empty.
    const std::size_t freeboard = rowOf("compartment/h.fb.ratio");
    ASSERT_LT(freeboard, count);
    for (std::size_t c = 0; c < cols; ++c)
    {
        wxSizerItem* item = grid->GetItem(freeboard - cols + c);
        ASSERT_TRUE(item->IsSpacer()) << c;
        EXPECT_EQ(item->GetSpacer(), wxSize(5, 5)) << c;
    }
    pagetest::Idle();
    EXPECT_GE(frame->GetVirtualSize().y, inner->GetBestSize().y + 6);
    EXPECT_TRUE(Screenshot("filter-dimensioning-frame"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The line under a feed page's header keeps 5 pixels beside and above it and none below, so
// that the analysis stands close under it.
TEST_F(VecPages, FeedHeaderLineHasNoBorderBelow)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
        if (w->GetName() == "flow.rate")
            flow = w;
    ASSERT_NE(flow, nullptr);
    int lines = 0;
    for (wxStaticLine* line : pagetest::FindAll<wxStaticLine>(page))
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
}

// A feed page's feed and flow lines: every control on a border of 3, the flow beside the
// paste button and the line's gap after the flow's unit, before the copy button; the flow
// line takes the column's spare height, and the column ends in room three buttons high.
TEST_F(VecPages, FeedAndFlowLinesStandOnTheirBordersWithTheGapAfterTheUnit)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* flow = nullptr;
    wxWindow* add = nullptr;
    wxWindow* remove = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
    {
        if (w->GetName() == "flow.rate" && !flow)
            flow = w;
        if (w->GetName() == "feed.add" && !add)
            add = w;
        if (w->GetName() == "feed.remove" && !remove)
            remove = w;
    }
    ASSERT_NE(flow, nullptr);
    ASSERT_NE(add, nullptr);
    ASSERT_NE(remove, nullptr);
    wxSizer* flowRow = flow->GetContainingSizer();
    wxSizer* feedRow = add->GetContainingSizer();
    ASSERT_NE(flowRow, nullptr);
    ASSERT_NE(feedRow, nullptr);
    // The sizer holding a sizer, and the item it holds it by.
    std::function<wxSizerItem*(wxSizer*, const wxSizer*, wxSizer**)> itemOf =
        [&](wxSizer* in, const wxSizer* of, wxSizer** holder) -> wxSizerItem* {
        for (wxSizerItem* item : in ? in->GetChildren() : wxSizerItemList())
        {
            if (item->GetSizer() == of)
            {
                *holder = in;
                return item;
            }
            if (wxSizerItem* found = itemOf(item->GetSizer(), of, holder))
                return found;
        }
        return nullptr;
    };

    struct Case
    {
        const char* what;
        wxSizer* row;
        size_t index;
        wxWindow* window;  // null: a spacer of `spacer`
        wxSize spacer;
        int proportion;
        int sides;
    };
    const int lrb = wxLEFT | wxTOP | wxBOTTOM;
    const Case cases[] = {
        {"add button", feedRow, 0, add, {}, 0, lrb},
        {"add label", feedRow, 1, nullptr, {}, 0, wxALL},
        {"gap between the feed buttons", feedRow, 2, nullptr, wxSize(20, 5), 0, wxALL},
        {"remove button", feedRow, 3, remove, {}, 0, lrb},
        {"remove label", feedRow, 4, nullptr, {}, 0, wxALL},
        {"paste button", flowRow, 0, nullptr, {}, 0, wxALL},
        {"flow label", flowRow, 1, nullptr, {}, 0, lrb},
        {"flow field", flowRow, 2, flow, {}, 0, lrb},
        {"flow unit", flowRow, 3, nullptr, {}, 0, wxALL},
        {"gap after the unit", flowRow, 4, nullptr, wxSize(5, 5), 1, wxALL},
        {"copy button", flowRow, 5, nullptr, {}, 0, wxALL},
    };
    EXPECT_EQ(feedRow->GetItemCount(), 5u);
    EXPECT_EQ(flowRow->GetItemCount(), 6u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        wxSizerItem* item = c.row->GetItem(c.index);
        ASSERT_NE(item, nullptr);
        if (c.window)
            EXPECT_EQ(item->GetWindow(), c.window);
        EXPECT_EQ(item->IsSpacer(), c.spacer != wxSize());
        if (item->IsSpacer())
            EXPECT_EQ(item->GetSpacer(), c.spacer);
        EXPECT_EQ(item->GetProportion(), c.proportion);
        EXPECT_EQ(item->GetFlag() & wxALL, c.sides);
        EXPECT_EQ(item->GetBorder(), 3);
        EXPECT_TRUE(item->GetFlag() & wxALIGN_CENTER_VERTICAL);
    }
    auto* label = dynamic_cast<wxStaticText*>(flowRow->GetItem(static_cast<size_t>(1))->GetWindow());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetLabel(), wxGetTranslation("Source flow rate") + ":");
    EXPECT_EQ(flowRow->GetItem(static_cast<size_t>(0))->GetWindow()->GetName(), "paste.1");
    EXPECT_EQ(flowRow->GetItem(static_cast<size_t>(5))->GetWindow()->GetName(), "copy.1");

    wxSizer* column = nullptr;
    wxSizerItem* feedItem = itemOf(flow->GetParent()->GetSizer(), feedRow, &column);
    ASSERT_NE(feedItem, nullptr);
    wxSizer* flowColumn = nullptr;
    wxSizerItem* flowItem = itemOf(flow->GetParent()->GetSizer(), flowRow, &flowColumn);
    ASSERT_NE(flowItem, nullptr);
    ASSERT_EQ(flowColumn, column);
    EXPECT_EQ(feedItem->GetProportion(), 0);
    EXPECT_EQ(feedItem->GetFlag() & (wxALL | wxEXPAND), wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(feedItem->GetBorder(), 3);
    EXPECT_EQ(flowItem->GetProportion(), 1);
    EXPECT_EQ(flowItem->GetFlag() & (wxALL | wxEXPAND), wxEXPAND | wxRIGHT | wxTOP | wxBOTTOM);
    EXPECT_EQ(flowItem->GetBorder(), 3);
    ASSERT_EQ(column->GetItemCount(), 3u);
    wxSizerItem* room = column->GetItem(static_cast<size_t>(2));
    ASSERT_TRUE(room->IsSpacer());
    EXPECT_EQ(room->GetSpacer().y, 3 * remove->GetBestSize().y);
    // Under the header's line the analysis and its summary stand on a border of 3 all round.
    wxSizer* pageColumn = flow->GetParent()->GetSizer();
    ASSERT_NE(pageColumn, nullptr);
    bool underLine = false;
    std::vector<wxWindow*> below;
    for (wxSizerItem* item : pageColumn->GetChildren())
    {
        if (wxDynamicCast(item->GetWindow(), wxStaticLine))
        {
            underLine = true;
            continue;
        }
        if (!underLine || !item->GetWindow())
            continue;
        below.push_back(item->GetWindow());
        EXPECT_EQ(item->GetFlag() & (wxALL | wxEXPAND), wxALL | wxEXPAND) << below.size();
        EXPECT_EQ(item->GetBorder(), 3) << below.size();
    }
    ASSERT_EQ(below.size(), 2u);
    EXPECT_NE(dynamic_cast<WaterAnalysisPanel*>(below[0]), nullptr);
    EXPECT_TRUE(Screenshot("water-analysis-feed-rows"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The blend page: the table of flows and the blend's description are grids without gaps whose
// controls stand on a border of 3, vertically centred; the description's three inputs fill
// their column; the comment button stands on the same border beside a 5 x 5 spacer and the
// water-library place.
TEST_F(VecPages, BlendCellsStandOnTheirBordersAndTheDescriptionFillsItsColumn)
{
    const std::vector<int> ids = Import();
    ASSERT_FALSE(ids.empty());
    ASSERT_NE(Open(ids.back()), nullptr);
    ASSERT_NE(Check(), nullptr);
    VtPanel* page = ChoosePage("Water analysis");
    ASSERT_NE(page, nullptr) << Errors();
    wxWindow* add = nullptr;
    for (wxWindow* w : pagetest::FindAll<wxWindow>(page))
        if (w->GetName() == "feed.add" && !add)
            add = w;
    ASSERT_NE(add, nullptr);
    pagetest::Click(add);
    pagetest::Idle();
    auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
    ASSERT_FALSE(books.empty());
    wxNotebook* book = books.front();
    ASSERT_EQ(book->GetPageCount(), 3u);
    book->SetSelection(book->GetPageCount() - 1);
    pagetest::Idle();
    wxWindow* blend = book->GetPage(book->GetPageCount() - 1);
    wxWindow* flow = pagetest::FindByName(blend, "flow.rate.1");
    wxWindow* source = pagetest::FindById(blend, 12110);
    wxWindow* type = pagetest::FindById(blend, 12111);
    wxWindow* country = pagetest::FindById(blend, 12112);
    wxWindow* comments = pagetest::FindById(blend, 12117);
    for (wxWindow* w : {flow, source, type, country, comments})
        ASSERT_NE(w, nullptr);

    struct Grid
    {
        const char* what;
        wxWindow* member;
        int columns;
    };
    for (const Grid& g : {Grid{"table of flows", flow, 6}, Grid{"description", source, 2}})
    {
        SCOPED_TRACE(g.what);
        auto* grid = dynamic_cast<wxFlexGridSizer*>(g.member->GetContainingSizer());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->GetCols(), g.columns);
        EXPECT_EQ(grid->GetHGap(), 0);
        EXPECT_EQ(grid->GetVGap(), 0);
        for (size_t i = 0; i < grid->GetItemCount(); ++i)
        {
            SCOPED_TRACE(i);
            wxSizerItem* item = grid->GetItem(i);
            EXPECT_EQ(item->GetFlag() & wxALL, wxALL);
            EXPECT_EQ(item->GetBorder(), 3);
            EXPECT_TRUE(item->GetFlag() & (wxALIGN_CENTER_VERTICAL | wxEXPAND));
        }
    }
    auto* description = dynamic_cast<wxFlexGridSizer*>(source->GetContainingSizer());
    for (wxWindow* input : {source, type, country})
    {
        SCOPED_TRACE(input->GetId());
        EXPECT_EQ(input->GetContainingSizer(), description);
        EXPECT_TRUE(description->GetItem(input)->GetFlag() & wxEXPAND);
    }
    // The three inputs are as wide as their column.
    EXPECT_EQ(type->GetSize().x, source->GetSize().x);
    EXPECT_EQ(country->GetSize().x, source->GetSize().x);

    wxSizer* buttons = comments->GetContainingSizer();
    ASSERT_NE(buttons, nullptr);
    ASSERT_GE(buttons->GetItemCount(), 2u);
    wxSizerItem* button = buttons->GetItem(static_cast<size_t>(0));
    EXPECT_EQ(button->GetWindow(), comments);
    EXPECT_EQ(button->GetFlag() & wxALL, wxALL);
    EXPECT_EQ(button->GetBorder(), 3);
    wxSizerItem* gap = buttons->GetItem(static_cast<size_t>(1));
    ASSERT_TRUE(gap->IsSpacer());
    EXPECT_EQ(gap->GetSpacer(), wxSize(5, 5));
    EXPECT_TRUE(Screenshot("water-analysis-blend-cells"));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A refused entry names its field by the row it stands in, in every column of the check's
// grids: behind another column's field, inside a cell of its own or a box within one, standing
// in the grid itself, beside a switch, and on one line where the row's label breaks onto two;
// with the row's unit where it has one.
TEST_F(VecPages, EveryInputNamesItsRowInEveryColumn)
{
    ASSERT_NE(NewFullLineWithPolisher("Named rows", "100"), nullptr) << Errors();
    struct Named
    {
        const char* detail;
        const char* row;
    };
    const std::pair<const char*, std::vector<Named>> pages[] = {
        {"Resins and regenerants",
         // with the unit beside the field, where the row has one
         {{"step/rmb", "Specific consumption [g/l]"},
          {"step/konz.a1.portion", "1. Dilution"},
          {"step/bv.ww.in", "Slow rinse [BV]"},
          {"step/bv.fast.in", "Fast rinse [BV]"}}},
        {"Plant parameter",
         {{"filter/count", "Filters per component"},
          {"compartment/count", "Compartments per filter"},
          {"filter/ds.gum", "Thickness of rubber lining [mm]"},
          {"filter/d", "Filter diameter [mm]"},
          // standing in the grid itself, behind its row's unit
          {"project/qbrutto", "Gross flow rate [m3/h]"}}},
        {"Filter dimensioning",
         {{"compartment/sh.cover", "Bed depth (cover) [mm]"}, {"compartment/h.cyl", "Minimum cylindric height [mm]"}}},
    };
    for (const auto& [title, rows] : pages)
    {
        SCOPED_TRACE(title);
        VtPanel* page = ChoosePage(title);
        ASSERT_NE(page, nullptr) << Errors();
        int inputs = 0;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(page))
        {
            auto* validator = dynamic_cast<Validator*>(field->GetValidator());
            if (!validator || !field->IsEditable())
                continue;
            ++inputs;
            const wxString name = validator->GetFieldName();
            SCOPED_TRACE(field->GetName().utf8_string());
            EXPECT_NE(name, "This field");
            EXPECT_EQ(name.Find('\n'), wxNOT_FOUND) << name;
            for (const Named& n : rows)
                if (field->GetName() == n.detail)
                    EXPECT_EQ(name, n.row);
        }
        // The filter page takes the cover depths and cylinder heights only.
        EXPECT_GT(inputs, wxString(title) == "Filter dimensioning" ? 8 : 10);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// An installed polisher's cycle time is shown only; a negative one is shown as 0 and that 0 is
// taken back with the page's next entry, even one that changes no field, which rates the line
// anew.
TEST_F(VecPages, InstalledPolisherCycleBelowZeroIsTakenBackAsZeroWithTheNextEntry)
{
    NewLineWithPolisher("Polisher cycle");
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr) << Errors();
    ASSERT_TRUE(TypeThreeResinsAndFlow()) << Errors();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    std::vector<VtTextCtrl*> cycles;
    for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
        if (field->GetName() == "step/lz")
            cycles.push_back(field);
    ASSERT_EQ(cycles.size(), 3u);
    EXPECT_FALSE(cycles[2]->IsEditable());
    // The polisher is the line's third step.
    DetailData* cycle = Check()->FindDetail("step/lz", 3);
    ASSERT_NE(cycle, nullptr);
    const double rated = cycle->GetDoubleValue();
    ASSERT_GT(rated, 0.0);
    EXPECT_EQ(pagetest::Shown(cycles[2]), wxString::Format("%.2f", rated));
    cycle->SetValue(-5.0);
    plant->TransferDetailsToWindow();
    EXPECT_EQ(pagetest::Shown(cycles[2]), "0.00");
    wxWindow* diameter = pagetest::FindByName(plant, "filter/d");
    ASSERT_NE(diameter, nullptr);
    pagetest::TypeAndEnter(diameter, pagetest::Shown(diameter));
    pagetest::Idle();
    EXPECT_NEAR(cycle->GetDoubleValue(), rated, 1e-9 * rated);
    EXPECT_EQ(pagetest::Shown(cycles[2]), wxString::Format("%.2f", rated));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// Under manual input an operating capacity typed on the plant page (in the units shown) is the
// resin's manual capacity, which the rating of the installed line takes; switched off, every
// manual capacity is cleared and the fields no longer take an entry.
TEST_F(VecPages, ManualOperatingCapacityIsRatedAndClearedWithTheSwitch)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    const double calculated = Value("compcomp/nk", 1, 1, 1, 1);
    const double factor = Value("compcomp/sf.init", 1, 1, 1, 1);
    ASSERT_GT(calculated, 0.0);
    ASSERT_GT(factor, 1.0);
    // The sample line's strong-acid resin (position 1) and strong-base resin (position 3).
    auto* sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_NE(pagetest::FindById(CurrentPage(), 10518), nullptr);
    EXPECT_EQ(pagetest::FindById(CurrentPage(), 10515), nullptr);
    EXPECT_FALSE(sac->IsEditable());
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), true);
    pagetest::Idle();
    sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_TRUE(sac->IsEditable());
    for (const auto& [system, typed] : {std::pair{"iso", "1.2"}, std::pair{"us", "25"}})
    {
        SCOPED_TRACE(system);
        SwitchUnits(system);
        sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
        ASSERT_NE(sac, nullptr);
        pagetest::TypeAndEnter(sac, typed);
        pagetest::Idle();
        double number = 0.0;
        wxString(typed).ToCDouble(&number);
        const double iso = UnitSystemManager::ToISO("eq/l", system, number);
        EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), iso, 1e-9 * iso);
        EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), iso, 1e-6 * iso);
        EXPECT_EQ(pagetest::Shown(pagetest::FindById(CurrentPage(), 10516)), typed);
    }
    SwitchUnits("iso");
    pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), false);
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    // Calculated again, without the margin that switching manual input on took out.
    EXPECT_DOUBLE_EQ(Value("compcomp/sf.init", 1, 1, 1, 1), 1.0);
    EXPECT_NEAR(Value("compcomp/nk", 1, 1, 1, 1), calculated * factor, 1e-6 * calculated);
    sac = dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), 10516));
    ASSERT_NE(sac, nullptr);
    EXPECT_FALSE(sac->IsEditable());
    pagetest::TypeAndEnter(sac, "2");
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The operating-capacity fields report Enter whether or not manual input is on, and stay
// enabled. Without manual input they are read-only and no handler of the page hears their Enter
// (nothing stored, marked or calculated); under manual input they are editable, and an Enter
// there always dimensions the plant, while only a capacity that changed marks the project and
// sets the status back to the page's.
TEST_F(VecPages, OperatingCapacityEnterIsTakenOnlyUnderManualInputAndCountsOnlyAChange)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    Check()->FindDetail("project/nk.manual.overwrite")->SetValue(false);
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    // The sample line's strong-acid (position 1) and strong-base (position 3) resins.
    const int ids[] = {10516, 10518};
    auto capacity = [&](int id) { return dynamic_cast<VtTextCtrl*>(pagetest::FindById(CurrentPage(), id)); };
    // Whether a handler takes an Enter in the field (the event as the field sends it).
    auto taken = [](VtTextCtrl* field) {
        wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
        enter.SetEventObject(field);
        enter.SetString(field->GetValue());
        return field->GetEventHandler()->ProcessEvent(enter);
    };
    DetailData* rated = Check()->FindDetail("compcomp/nk", 1, 1, 1, 1);
    ASSERT_NE(rated, nullptr);
    for (const bool manual : {false, true, false})
    {
        SCOPED_TRACE(manual ? "manual input" : "calculated");
        if (Check()->FindDetail("project/nk.manual.overwrite")->GetBoolValue() != manual)
        {
            pagetest::SetChecked(pagetest::FindById(CurrentPage(), 10514), manual);
            pagetest::Idle();
        }
        for (int id : ids)
        {
            VtTextCtrl* field = capacity(id);
            ASSERT_NE(field, nullptr) << id;
            EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER)) << id;
            EXPECT_TRUE(field->IsEnabled()) << id;
            EXPECT_EQ(field->IsEditable(), manual) << id;
            EXPECT_EQ(taken(field), manual) << id;
            pagetest::Idle();
        }
        if (!manual)
        {
            const double shown = rated->GetDoubleValue();
            for (int id : ids)
            {
                const EnterEffect effect = EnterIn(capacity(id), wxString(), *rated);
                EXPECT_FALSE(effect.calculated) << id;
                EXPECT_FALSE(effect.marked) << id;
                EXPECT_TRUE(effect.statusKept) << id;
                EXPECT_TRUE(effect.stored.empty()) << id << effect.stored;
                rated->SetValue(shown);
            }
            EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
            continue;
        }
        EXPECT_TRUE(Screenshot("plant-manual-input"));
        // A later page had been reached: an Enter that changes nothing keeps its status (and
        // stores nothing beyond the rating it runs again).
        Check()->SetStatus(7);
        const std::vector<wxString> before = pagetest::StoredForm(*Check());
        const EnterEffect same = EnterIn(capacity(10516), wxString(), *rated);
        EXPECT_TRUE(same.calculated);
        EXPECT_FALSE(same.marked);
        EXPECT_TRUE(same.statusKept);
        const wxString differences = pagetest::StoredDifferences(before, pagetest::StoredForm(*Check()));
        EXPECT_TRUE(differences.empty()) << differences;
        Check()->SetStatus(7);
        const EnterEffect typed = EnterIn(capacity(10516), "1.5", *rated);
        EXPECT_TRUE(typed.calculated);
        EXPECT_TRUE(typed.marked);
        EXPECT_FALSE(typed.statusKept);
        EXPECT_EQ(Check()->GetStatus(), 4);
        EXPECT_FALSE(typed.stored.empty());
        EXPECT_NEAR(Value("compcomp/nk.init", 1, 1, 1, 1), UnitSystemManager::ToISO("eq/l", "iso", 1.5), 1e-12);
    }
    EXPECT_DOUBLE_EQ(Value("compcomp/nk.init", 1, 1, 1, 1), 0.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift bed holding the strong-acid resin alone is rated from the one volume the resins page
// offers for it (the filter's second compartment): both chambers carry that bed, and the line's
// cycle comes from it without a volume asked for the first compartment.
TEST_F(VecPages, LiftBedOfTheStrongResinAloneIsRatedFromItsEnteredVolume)
{
    ASSERT_NE(NewArrangedLine("Lift bed rated",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 2, 1), 4000.0);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    // Rated again from the plant page, which lists what the rating says.
    pagetest::TypeAndEnter(pagetest::FieldAfterLabel(plant, "Gross flow rate"), "100");
    pagetest::Idle();
    for (auto* t : pagetest::FindAll<wxStaticText>(CurrentPage()))
        EXPECT_FALSE(t->GetLabel().Contains("installed resin volume")) << t->GetLabel();
    // The bed of 4 m3 is regenerated and bought once; the cycle is the shorter of the two lines'.
    EXPECT_NEAR(Value("step/vol.total", 1), 4000.0, 1e-9);
    ASSERT_GT(Value("step/lz", 1), 0.0) << Errors();
    ASSERT_GT(Value("step/lz", 2), 0.0) << Errors();
    EXPECT_NEAR(Value("project/lz"), std::min(Value("step/lz", 1), Value("step/lz", 2)), 1e-9 * Value("project/lz"));
    EXPECT_NEAR(Value("project/wbrutto"), 100.0 * Value("project/lz"), 1e-6 * Value("project/wbrutto"));
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 2, 1), 4000.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
    EXPECT_TRUE(Screenshot("plant-parameter-lift-bed"));
}

// A lift bed holding the strong-acid resin alone shows its lower chamber under the weak resin's
// place in the per-compartment rows: its resin volume, bed depth and pressure loss; so does an
// anion lift bed holding the strong-base resin alone.
TEST_F(VecPages, LiftBedShowsItsLowerChamberUnderTheWeakResinsPlace)
{
    ASSERT_NE(NewArrangedLine("Lift bed",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        // Both chambers of the cation's bed, then the anion's resin.
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0]->GetContainingSizer(), fields[1]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[0]->GetScreenPosition().x, fields[1]->GetScreenPosition().x);
    }

    ASSERT_NE(NewArrangedLine("Lift beds",
                              [](wxWindow* page) {
                                  pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed");
                                  pagetest::Choose(pagetest::FindById(page, 10352), "Lift bed");
                              },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.a")->GetStringValue(), "LB");
    plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    for (const char* row : {"compcomp/vol.deliver", "compartment/sh.max", "compartment/dpmax"})
    {
        SCOPED_TRACE(std::string("both lift beds: ") + row);
        std::vector<VtTextCtrl*> fields;
        for (VtTextCtrl* field : pagetest::FindAll<VtTextCtrl>(plant))
            if (field->GetName() == row)
                fields.push_back(field);
        ASSERT_EQ(fields.size(), 4u);
        EXPECT_EQ(fields[2]->GetContainingSizer(), fields[3]->GetContainingSizer());
        EXPECT_NE(fields[1]->GetContainingSizer(), fields[2]->GetContainingSizer());
        EXPECT_LT(fields[2]->GetScreenPosition().x, fields[3]->GetScreenPosition().x);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

namespace
{

// The check's filter page itself (inside the project window's wrapper), to reach its fields by
// detail and resin position.
DetailPage* FilterPageOf(wxWindow* shown)
{
    return dynamic_cast<DetailPage*>(pagetest::FindByClassName(shown, "VECFilterPanel"));
}

// The catalogue row of an installed line's setting, the process's own first.
DetailData CheckSetting(const char* name, const char* process = "-")
{
    DetailData d = Settings::GetSetting("VEC", name, "-", "-", process);
    return d.IsOk() ? d : Settings::GetSetting("VEC", name, "-", "-", "-");
}

// The ISO unit of a filter page detail, by its key.
std::string UnitOf(const std::string& key)
{
    if (key.find("h.fb.ratio") != std::string::npos || key == "compcomp/sr")
        return "%";
    if (key.find("vol.") != std::string::npos)
        return "l";
    if (key == "filter/fa")
        return "m2";
    if (key.find("dpmax") != std::string::npos)
        return "kPa";
    if (key == "filter/v")
        return "m/h";
    return "mm";
}

} // namespace

// Every field of the filter page tests the limits its row names and no other: the shown figures
// only their least value, a bed depth against the depths a vessel takes, a freeboard of a bed
// backwashed outside its vessel against the resin's range, the polisher's bed depths only
// against the least of those depths; the inputs the catalogue's ranges, the inert layer and the
// cylinder height from their least value up without an upper end. In US units every limit keeps
// its physical value. The figures shown stand right-aligned, the inputs left.
TEST_F(VecPages, FilterPageFieldsTestOnlyTheLimitsTheirRowsName)
{
    enum Test
    {
        None,
        Min,
        MinMax
    };
    struct Case
    {
        const char* key;
        int position; // WAC 0, SAC 1, WBA 2, SBA 3, polisher 4; -1 a line's total
        Test test;
        double isoMin, isoMax; // NAN: not looked at (no upper limit tested)
    };
    const DetailData depth = CheckSetting("sh.limit");
    const DetailData cover = CheckSetting("sh.cover.limit");
    const DetailData sacFreeboard = CheckSetting("h.fb.ratio.limit.sac", "UC");
    ASSERT_LT(depth.GetMinValue(), depth.GetMaxValue());
    ASSERT_LT(cover.GetMinValue(), cover.GetMaxValue());
    ASSERT_LT(sacFreeboard.GetMinValue(), sacFreeboard.GetMaxValue());

    struct Line
    {
        const char* title;
        std::function<VtPanel*()> make;
        std::vector<Case> cases;
        bool inert = false;
    };
    // A compacted-bed cation (inert layer, backwashed outside its vessel) beside a blocked-bed
    // anion (cover layer); then a line of both cation and both anion resins with a polisher.
    auto compacted = [this]() {
        return NewArrangedLine("Filter limits", [](wxWindow* page) {
            pagetest::Choose(pagetest::FindById(page, 10351), "Counter-current regeneration, compacted bed");
            pagetest::Choose(pagetest::FindById(page, 10352), "Counter-current regeneration, blocked bed");
        }, {"6000", "8000"}, "100");
    };
    auto full = [this]() { return NewFullLineWithPolisher("Filter limits with polisher", "500"); };
    const double none = NAN;
    const Line lines[] = {
        {"compacted cation, blocked anion",
         compacted,
         {{"compcomp/vol.delivered", 1, Min, 0.0, none},
          {"compcomp/sr", 1, None, none, none},
          {"project/vol.inert.total", -1, Min, 0.0, none},
          {"project/vol.inert.total.uc", -1, Min, 0.0, none},
          {"filter/fa", 1, Min, 0.0, none},
          {"filter/h.cyl", 3, Min, 0.0, none},
          {"filter/dpmax", 1, Min, 0.0, none},
          {"filter/v", 3, Min, 0.0, none},
          {"compartment/dpmax", 3, Min, 0.0, none},
          {"compartment/vol.inert", 1, Min, 0.0, none},
          {"compartment/vol.cover", 3, Min, 0.0, none},
          {"compcomp/vol.deliver", 1, Min, 0.0, none},
          {"compartment/h.fb.ratio", 1, Min, 0.0, none},
          {"compartment/h.fb", 1, MinMax, sacFreeboard.GetMinValue(), sacFreeboard.GetMaxValue()},
          {"compartment/h.fb", 3, Min, 0.0, none},
          {"compartment/sh.cover", 3, MinMax, cover.GetMinValue(), cover.GetMaxValue()},
          {"compartment/sh.max.total", 3, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.deliver", 1, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.regen", 3, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 1, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compartment/h.cyl", 1, Min, 0.0, none},
          {"compartment/h.cyl", 3, Min, 0.0, none}},
         true},
        {"full line with a polisher",
         full,
         {{"compartment/h.fb", 4, Min, 0.0, none},
          {"compartment/h.fb", 2, Min, 0.0, none},
          {"compcomp/sh.deliver", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.regen", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 4, Min, depth.GetMinValue(), depth.GetMaxValue()},
          {"compcomp/sh.exhaust", 0, MinMax, depth.GetMinValue(), depth.GetMaxValue()},
          {"compartment/sh.cover", 0, MinMax, cover.GetMinValue(), cover.GetMaxValue()},
          {"compartment/h.cyl", 4, Min, 0.0, none}}},
    };
    for (const Line& line : lines)
    {
        SCOPED_TRACE(line.title);
        ASSERT_NE(line.make(), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
        ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
        for (const char* system : {"iso", "us"})
        {
            SCOPED_TRACE(system);
            SwitchUnits(system);
            DetailPage* page = FilterPageOf(CurrentPage());
            ASSERT_NE(page, nullptr);
            for (const Case& c : line.cases)
            {
                SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position));
                VtTextCtrl* field = page->FindFieldAt(c.key, c.position);
                ASSERT_NE(field, nullptr);
                // The figures shown stand right in their fields, what is typed left.
                EXPECT_EQ((field->GetWindowStyleFlag() & wxTE_RIGHT) != 0, !field->IsEditable());
                EXPECT_EQ((field->GetWindowStyleFlag() & wxTE_READONLY) != 0, !field->IsEditable());
                const int flags = FlagsOf(field);
                EXPECT_EQ((flags & Validator::MinCheck) != 0, c.test != None);
                EXPECT_EQ((flags & Validator::MaxCheck) != 0, c.test == MinMax);
                if (!std::isnan(c.isoMin))
                    EXPECT_NEAR(pagetest::MinimumOf(field), UnitSystemManager::FromISO(UnitOf(c.key), system, c.isoMin),
                                1e-6 * std::max(1.0, c.isoMin));
                if (!std::isnan(c.isoMax))
                    EXPECT_NEAR(pagetest::MaximumOf(field), UnitSystemManager::FromISO(UnitOf(c.key), system, c.isoMax),
                                1e-6 * c.isoMax);
            }
            // The compacted cation's inert layer: from the least depth of its filter's diameter
            // class up (the class boundaries belong to the lower class above them), no upper end.
            if (VtTextCtrl* inert = page->FindFieldAt("compartment/sh.inert", 1); line.inert)
            {
                ASSERT_NE(inert, nullptr);
                EXPECT_EQ(FlagsOf(inert) & (Validator::MinCheck | Validator::MaxCheck), Validator::MinCheck);
                const double d = Value("filter/d", 1, 1);
                ASSERT_GT(d, 0.0);
                const int n = d < CheckSetting("d.inert.limit.1").GetDoubleValue()   ? 1
                              : d > CheckSetting("d.inert.limit.2").GetDoubleValue() ? 3
                                                                                     : 2;
                const std::string name = "sh.inert.init." + std::to_string(n);
                const double least = CheckSetting(name.c_str(), "UC").GetMinValue();
                ASSERT_GT(least, 0.0);
                EXPECT_NEAR(pagetest::MinimumOf(inert), UnitSystemManager::FromISO("mm", system, least), 1e-9 * least);
            }
        }
        SwitchUnits("iso");
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The keyboard focus belongs to the display's active window: while other tests' windows run
// beside this one on the same display, the page's window may not be the one that has it, and
// no field of it can then be focused. The focus is judged only where the window holds it.
static bool HoldsKeyboardFocus(wxWindow* window)
{
    auto* top = dynamic_cast<wxTopLevelWindow*>(wxGetTopLevelParent(window));
    return top && top->IsActive();
}

// An installed line's input emptied and entered counts as 0: a cylinder height is then stored as
// 0 and reported as missing when the page is left, with the focus on the leftmost such height;
// an emptied or too small cover depth is refused (its least value is above 0) and the stored
// depth stays.
TEST_F(VecPages, FilterPageEmptiedInputCountsAsZero)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* shown = ChoosePage("Filter dimensioning");
    ASSERT_NE(shown, nullptr) << Errors();
    DetailPage* page = FilterPageOf(shown);
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* key;
        int position;
        int step; // of the position's compartment (filter and compartment 1)
        const char* typed;
        bool taken; // stored as 0 (else refused with a message, the stored value kept)
    };
    const Case cases[] = {{"compartment/sh.cover", 3, 2, "", false},
                          {"compartment/sh.cover", 1, 1, "50", false},
                          {"compartment/h.cyl", 3, 2, "", true},
                          {"compartment/h.cyl", 1, 1, "", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + " at " + std::to_string(c.position) + " typed '" + c.typed + "'");
        VtTextCtrl* field = page->FindFieldAt(c.key, c.position);
        ASSERT_NE(field, nullptr);
        const double before = Value(c.key, c.step, 1, 1);
        ASSERT_GT(before, 0.0);
        pagetest::Record().Clear();
        pagetest::TypeAndEnter(field, c.typed);
        pagetest::Idle();
        if (c.taken)
        {
            EXPECT_DOUBLE_EQ(Value(c.key, c.step, 1, 1), 0.0);
            EXPECT_EQ(pagetest::Shown(field), "0");
            EXPECT_TRUE(pagetest::Record().messages.empty()) << Errors();
        }
        else
        {
            EXPECT_DOUBLE_EQ(Value(c.key, c.step, 1, 1), before);
            EXPECT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
        }
    }
    // Both heights now stand at 0: leaving names only the missing heights, and the page stays
    // with the cation's height (the leftmost) to be given first.
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    EXPECT_FALSE(pagetest::Record().messages[0].Contains("free board heights are negative")) << Errors();
    EXPECT_EQ(CurrentLabel(), "Filter dimensioning");
    if (HoldsKeyboardFocus(page))
        EXPECT_EQ(wxWindow::FindFocus(), page->FindFieldAt("compartment/h.cyl", 1));
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A lift bed holding the strong-acid resin alone: its lower chamber stands in the weak resin's
// place with its own compartment inputs, the inert layer held from the least depth of the bed's
// filter diameter; the component rows and the cover volume have no field there. Leaving with
// that chamber's height missing names the missing heights and gives it the focus.
TEST_F(VecPages, FilterPageLiftBedShowsTheLowerChamberInTheWeakResinsPlace)
{
    ASSERT_NE(NewArrangedLine("Lift bed filters",
                              [](wxWindow* page) { pagetest::Choose(pagetest::FindById(page, 10351), "Lift bed"); },
                              {"4000", "6000"}, "100"),
              nullptr)
        << Errors();
    ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "LB");
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    ASSERT_NE(ChoosePage("Filter dimensioning"), nullptr) << Errors();
    DetailPage* page = FilterPageOf(CurrentPage());
    ASSERT_NE(page, nullptr);
    struct Case
    {
        const char* key;
        bool shown; // in the weak resin's place
        bool input;
    };
    for (const Case& c : {Case{"compcomp/resin.type", false, false}, Case{"compcomp/vol.delivered", false, false},
                          Case{"compartment/vol.cover", false, false}, Case{"compartment/dpmax", true, false},
                          Case{"compcomp/vol.deliver", true, false}, Case{"compartment/h.fb", true, false},
                          Case{"compartment/sh.inert", true, true}, Case{"compartment/h.cyl", true, true}})
    {
        SCOPED_TRACE(c.key);
        VtTextCtrl* field = page->FindFieldAt(c.key, 0);
        EXPECT_EQ(field != nullptr, c.shown);
        if (field)
            EXPECT_EQ(field->IsEditable(), c.input);
    }
    // Both chambers in the one filter of the bed.
    const double d = Value("filter/d", 1, 1);
    ASSERT_GT(d, 0.0);
    const int n = d < CheckSetting("d.inert.limit.1").GetDoubleValue() ? 1 : d > CheckSetting("d.inert.limit.2").GetDoubleValue() ? 3 : 2;
    const std::string inertName = "sh.inert.init." + std::to_string(n);
    const double least = CheckSetting(inertName.c_str(), "LB").GetMinValue();
    ASSERT_GT(least, 0.0);
    EXPECT_NEAR(pagetest::MinimumOf(page->FindFieldAt("compartment/sh.inert", 0)), least, 1e-9 * least);

    VtTextCtrl* lower = page->FindFieldAt("compartment/h.cyl", 0);
    VtTextCtrl* upper = page->FindFieldAt("compartment/h.cyl", 1);
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, upper);
    for (VtTextCtrl* height : {upper, page->FindFieldAt("compartment/h.cyl", 3)})
    {
        ASSERT_NE(height, nullptr);
        pagetest::TypeAndEnter(height, "6000");
    }
    pagetest::Idle();
    EXPECT_DOUBLE_EQ(Value("compartment/h.cyl", 1, 1, 1), 0.0);
    pagetest::Record().Clear();
    EXPECT_EQ(ChoosePage("Regeneration sequence"), nullptr);
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("cylindrical heights are not specified")) << Errors();
    if (HoldsKeyboardFocus(lower))
        EXPECT_EQ(wxWindow::FindFocus(), lower);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// The check's resins page rates the line as it is filled: a flow changed behind the page (by a
// file, or a page that rates nothing) gives the cycle the page opens with. Choosing the resin a
// position already holds rates the line again with what the page shows, volumes typed and not
// yet entered among it, and keeps the resin.
TEST_F(VecPages, ResinsPageRatesTheLineWhenFilledAndWhenTheSameResinIsChosenAgain)
{
    ASSERT_NE(NewArrangedLine("Rated when filled", [](wxWindow*) {}, {"6000", "15000"}, "100"), nullptr) << Errors();
    const double rated = Value("project/lz");
    ASSERT_GT(rated, 0.0) << Errors();
    ASSERT_NE(ChoosePage("Plant parameter"), nullptr) << Errors();
    Check()->FindDetail("project/qbrutto")->SetValue(50.0);
    ASSERT_DOUBLE_EQ(Value("project/lz"), rated);
    VtPanel* resins = ChoosePage("Resins and regenerants");
    ASSERT_NE(resins, nullptr) << Errors();
    // Half the flow: the same beds last about twice as long.
    const double halfFlow = Value("project/lz");
    EXPECT_GT(halfFlow, 1.6 * rated) << Errors();
    EXPECT_LT(halfFlow, 2.4 * rated) << Errors();

    const std::vector<wxWindow*> volumes = RowCells("Active resin volume (as delivered)", 2);
    ASSERT_EQ(volumes.size(), 2u);
    pagetest::Type(volumes[0], "3000");
    pagetest::Type(volumes[1], "7500");
    auto* sac = dynamic_cast<wxChoice*>(pagetest::FindById(resins, 10402));
    ASSERT_NE(sac, nullptr);
    const wxString held = Check()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue();
    ASSERT_EQ(sac->GetStringSelection(), held);
    ASSERT_TRUE(pagetest::Choose(sac, sac->GetSelection()));
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 1, 1, 1, 1), 3000.0) << Errors();
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 7500.0) << Errors();
    // Half the resin: about half the cycle.
    EXPECT_LT(Value("project/lz"), 0.7 * halfFlow) << Errors();
    EXPECT_EQ(Check()->FindDetail("compcomp/resin.name", 1, 1, 1, 1)->GetStringValue(), held);
    EXPECT_EQ(sac->GetStringSelection(), held);
    // Shown in US units and in German, then back: the rating stays as it was.
    const double cycle = Value("project/lz");
    SwitchUnits("us");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-us"));
    SwitchLanguage("de_DE");
    EXPECT_TRUE(Screenshot("resins-and-regenerants-de"));
    // The feed water block takes the width its German labels need: every label, field and unit
    // stands whole within it, and it within the box around it.
    const std::vector<FeedWaterSpecification*> blocks = pagetest::FindAll<FeedWaterSpecification>(CurrentPage());
    ASSERT_EQ(blocks.size(), 1u);
    for (wxWindow* part : blocks.front()->GetChildren())
    {
        SCOPED_TRACE(part->GetLabel().utf8_string());
        EXPECT_GE(part->GetSize().x, part->GetBestSize().x);
        EXPECT_LE(part->GetRect().GetRight(), blocks.front()->GetClientSize().x);
    }
    EXPECT_LE(blocks.front()->GetRect().GetRight(), blocks.front()->GetParent()->GetClientSize().x);
    SwitchLanguage("en_GB");
    SwitchUnits("iso");
    EXPECT_DOUBLE_EQ(Value("project/lz"), cycle);
    EXPECT_DOUBLE_EQ(Value("compcomp/vol.total", 2, 1, 1, 1), 7500.0);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A new regenerant's catalogue figures replace the previous regenerant's, also a figure of 0:
// sulfuric acid whose strength as supplied a catalogue gives as 0 is shown and stored so, never
// with hydrochloric acid's 30 % kept.
TEST_F(VecPages, NewRegenerantTakesItsCatalogueFiguresAlsoWhenZero)
{
    VtPanel* resins = NewArrangedLine("Regenerant figures of 0", [](wxWindow*) {}, {"6000", "15000"}, "100");
    ASSERT_NE(resins, nullptr) << Errors();
    ASSERT_EQ(Check()->FindDetail("step/rm", 1)->GetStringValue().Strip(wxString::trailing), "HCl");
    ASSERT_DOUBLE_EQ(Value("step/konz.d", 1), 30.0);
    moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                          [](const std::string& name, const std::string&, const std::string&,
                                             const std::string& regenerant, Setting& row) {
                                              if (name == "konzd.init" && regenerant == "H2SO4")
                                                  row.vdefault = "0";
                                          });
    ASSERT_TRUE(pagetest::Choose(pagetest::FindById(resins, 10411), "H2SO4"));
    EXPECT_EQ(Check()->FindDetail("step/rm", 1)->GetStringValue(), "H2SO4");
    EXPECT_DOUBLE_EQ(Value("step/konz.d", 1), 0.0) << Errors();
    std::vector<VtTextCtrl*> supplied = pagetest::FindAllNamed<VtTextCtrl>(resins, "step/konz.d");
    ASSERT_FALSE(supplied.empty());
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(supplied.front()), 0.0);
}

// An entry on the check's plant page that rates the installed line anew does so under the busy
// cursor: the catalogue is read while the cursor shows it, and it is back once the Enter is done.
TEST_F(VecPages, PlantPageRatesAnEnteredVesselUnderTheBusyCursor)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* plant = ChoosePage("Plant parameter");
    ASSERT_NE(plant, nullptr) << Errors();
    wxWindow* diameter = nullptr;
    for (int id : {10505, 10506, 10507, 10508, 10513})
        if (!diameter)
            if (wxWindow* w = pagetest::FindById(plant, id); w && w->IsEnabled())
                diameter = w;
    ASSERT_NE(diameter, nullptr);
    const double typed = std::round(pagetest::ShownNumber(diameter)) + 50.0;
    ASSERT_TRUE(std::isfinite(typed));
    auto busy = std::make_shared<std::vector<bool>>();
    {
        moduletest::ChangedSettings catalogue(DatabaseAccess::Get(), "VEC",
                                              [busy](const std::string&, const std::string&, const std::string&,
                                                     const std::string&, Setting&) { busy->push_back(wxIsBusy()); });
        pagetest::TypeAndEnter(diameter, wxString::FromCDouble(typed));
        pagetest::Idle();
    }
    EXPECT_DOUBLE_EQ(pagetest::ShownNumber(diameter), typed) << Errors();
    EXPECT_NE(std::find(busy->begin(), busy->end(), true), busy->end()) << busy->size() << " reads";
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(Check()->GetStatus(), 4);
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A counter-current cation line is held to its regenerant's least level when the page is left,
// whether the catalogue gives the regenerant a row of its own for that process (hydrochloric
// acid) or one row for every process (sulfuric acid); a level at or above the least passes.
TEST_F(VecPages, CounterCurrentCationLevelBelowItsRegenerantsLeastIsRefused)
{
    struct Case
    {
        const char* acid;
        const char* level;
        const char* said; // empty: the page is left
    };
    for (const Case& c : {Case{"H2SO4", "40", "Specific acid consumption in cation step below 50.00"},
                          Case{"H2SO4", "50", ""},
                          Case{"HCl", "25", "Specific acid consumption in cation step below 30.00"},
                          Case{"HCl", "30", ""}})
    {
        SCOPED_TRACE(std::string(c.acid) + " at " + c.level);
        VtPanel* page = NewArrangedLine(
            "Counter-current level",
            [this](wxWindow* arrangement)
            {
                auto* processes = dynamic_cast<wxChoice*>(pagetest::FindById(arrangement, 10351));
                if (!processes)
                    return;
                for (unsigned i = 0; i < processes->GetCount() &&
                                     Check()->FindDetail("arrangement/cap.process.c")->GetStringValue() != "GS";
                     ++i)
                {
                    pagetest::Choose(processes, static_cast<int>(i));
                    pagetest::Idle();
                }
            },
            {"6000", "15000"}, "100");
        ASSERT_NE(page, nullptr) << Errors();
        ASSERT_EQ(Check()->FindDetail("arrangement/cap.process.c")->GetStringValue(), "GS");
        const int cation = 1;
        if (Check()->FindDetail("step/rm", cation)->GetStringValue() != c.acid)
        {
            ASSERT_TRUE(pagetest::Choose(pagetest::FindById(page, 10411), c.acid));
            pagetest::Idle();
        }
        ASSERT_EQ(Check()->FindDetail("step/rm", cation)->GetStringValue(), c.acid) << Errors();
        const std::vector<wxWindow*> levels = RowCells("Specific consumption:", 2);
        ASSERT_EQ(levels.size(), 2u);
        pagetest::TypeAndEnter(levels[0], c.level);
        pagetest::Idle();
        ASSERT_DOUBLE_EQ(Value("step/rmb", cation), std::stod(c.level)) << Errors();
        pagetest::Record().Clear();
        const bool left = ChoosePage("Plant parameter") != nullptr;
        bool said = false, anyLevel = false;
        for (const wxString& m : pagetest::Record().messages)
        {
            said = said || (*c.said && m.Contains(c.said));
            anyLevel = anyLevel || m.Contains("consumption in cation step below");
        }
        if (*c.said)
        {
            EXPECT_FALSE(left);
            EXPECT_TRUE(said) << Errors();
            EXPECT_EQ(CurrentLabel(), "Resins and regenerants");
        }
        else
        {
            EXPECT_TRUE(left) << Errors();
            EXPECT_FALSE(anyLevel) << Errors();
        }
        EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
        ASSERT_TRUE(Close(wxNO));
    }
}

// The check's resins page names the limits of both first portions on the project window's status
// bar, the anion's as well as the cation's.
TEST_F(VecPages, ResinsPageNamesTheLimitsOfBothFirstPortionsOnTheStatusBar)
{
    ASSERT_TRUE(OpenSampleCheck()) << Errors();
    VtPanel* page = ChoosePage("Resins and regenerants");
    ASSERT_NE(page, nullptr) << Errors();
    wxStatusBar* bar = Window()->GetStatusBar();
    ASSERT_NE(bar, nullptr);
    for (int id : {10413, 10414})
    {
        SCOPED_TRACE(id);
        wxWindow* field = pagetest::FindById(page, id);
        ASSERT_NE(field, nullptr);
        for (int i = 0; i < bar->GetFieldsCount(); ++i)
            bar->SetStatusText(wxString(), i);
        wxFocusEvent focus(wxEVT_SET_FOCUS, id);
        focus.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(focus);
        EXPECT_TRUE(bar->GetStatusText(0).StartsWith("Min: ")) << bar->GetStatusText(0);
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

// A line that cannot be rated yet says why in the user's language, also after a switch of
// language on the open page: the reason is translated when shown, not when the rating failed.
TEST_F(VecPages, ReasonALineIsNotRatedFollowsTheLanguage)
{
    VtPanel* resins = NewArrangedProject("Not rated yet", [](wxWindow*) {});
    ASSERT_NE(resins, nullptr) << Errors();
    auto shown = [&]
    {
        wxString all;
        for (wxStaticText* text : pagetest::FindAll<wxStaticText>(CurrentPage()))
        {
            wxString label = text->GetLabel();
            label.Replace("\n", " ");
            all += label + "\n";
        }
        return all;
    };
    const struct
    {
        const char* language;
        const char* reason;
        const char* other;
    } cases[] = {
        {"en_GB", "The line could not be calculated: Enter the installed resin volumes of the line before rating it.",
         "Geben Sie"},
        {"de_DE",
         "Die Straße konnte nicht berechnet werden: Geben Sie die eingebauten Harzvolumina der Straße ein, bevor sie "
         "nachgerechnet wird.",
         "Enter the installed"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.language);
        SwitchLanguage(c.language);
        pagetest::Idle();
        const wxString texts = shown();
        EXPECT_TRUE(texts.Contains(wxString::FromUTF8(c.reason))) << texts.utf8_string();
        EXPECT_FALSE(texts.Contains(c.other)) << texts.utf8_string();
    }
    SwitchLanguage("en_GB");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty()) << Errors();
}

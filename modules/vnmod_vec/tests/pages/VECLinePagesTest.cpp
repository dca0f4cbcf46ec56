// The check's installed line taken through every page of a real project window: a strong-acid
// cation and strong-base anion line entered with a hard water, its resin volumes typed on the
// plant page and the line rated; the sample and a multistep vessel, the pages that rate on
// opening, and the reason a line is not rated, through save and reopen.
#include "VECPagesFixture.h"

#include <string>
#include <typeinfo>

namespace
{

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
            // The check's own overview page (the plug-in's class, named by its type), at the
            // status of the overview. The drawings scroll pixel by pixel, two side by side for a
            // line of one filter a side.
            const auto overviews = pagetest::FindAll<ModulePanelBase>(Window());
            int x = 0, y = 0;
            bool found = false;
            for (ModulePanelBase* o : overviews)
                if (auto* overview = dynamic_cast<iex::IEXPlantOverviewPanelImpl*>(o))
                {
                    found = true;
                    EXPECT_NE(std::string(typeid(*overview).name()).find("N3iex3vec25VECPlantOverviewPanelImplE"),
                              std::string::npos)
                        << typeid(*overview).name();
                    EXPECT_GE(Check()->GetStatus(), 8);
                    overview->GetScrollPixelsPerUnit(&x, &y);
                    ASSERT_FALSE(overview->GetSvgPanels().empty());
                    auto* grid = dynamic_cast<wxFlexGridSizer*>(overview->GetSvgPanels().front()->GetParent()->GetSizer());
                    ASSERT_NE(grid, nullptr);
                    EXPECT_EQ(grid->GetCols(), 2);
                    // Neither the overview nor its wrapper has inputs to move between.
                    pagetest::ExpectViewInWrapper(dynamic_cast<DetailPageWrapper*>(overview->GetParent()));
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
    // A page built on the stored critical rating shows the field as any field in its range; the
    // first Enter rates the line again and colours it.
    ASSERT_TRUE(Save()) << Errors();
    ASSERT_NE(Reopen(), nullptr);
    ASSERT_NE(ChoosePage("Cost calculations"), nullptr) << Errors();
    ASSERT_TRUE(ShowTab("Performance check"));
    ASSERT_EQ(Check()->FindDetail("cost/perf.indicator")->GetLongValue(), 2);
    total = pagetest::FieldAfterLabel(CurrentPage(), "Total performance");
    running = pagetest::FieldAfterLabel(CurrentPage(), "Running time");
    ASSERT_NE(total, nullptr);
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(total->GetBackgroundColour(), *wxWHITE);
    pagetest::PressEnter(running);
    pagetest::Idle();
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
    const fs::path target = PrintReport("report");
    ASSERT_EQ(pagetest::Record().messages.size(), 1u) << Errors();
    EXPECT_TRUE(pagetest::Record().messages[0].Contains("successfully printed")) << Errors();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_TRUE(pagetest::RenderPdfPages(target, 60));
    const std::string printed = pagetest::ReadPdfText(target);
    ASSERT_FALSE(printed.empty());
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
    // Built anew, nothing has rated it on this page: the field shows as any field in its range.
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

} // namespace

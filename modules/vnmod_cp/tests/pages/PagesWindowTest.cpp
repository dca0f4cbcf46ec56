// The condensate polisher's pages as its project window holds them: by class name and tab
// number, in their wrappers, whatever the arrangement text, and what a new polisher says is missing.
#include "CpPagesFixture.h"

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

// The plant overview has nothing to type: neither it nor its wrapper has tab traversal, the
// wrapper takes its least size from the page it holds and, as the page, has no window name.
TEST_F(CpPages, PlantOverviewInItsWrapperHasNoTabTraversal)
{
    ASSERT_NE(OpenSample("CP"), 0);
    pagetest::ExpectViewInWrapper(ChoosePage("Plant overview"));
}

// The page factory goes by the page's name alone: the arrangement text a polisher project holds
// (the mixed bed's detail, which the polisher never sets) changes none of its six pages.
TEST_F(CpPages, EveryPageIsThePolishersWhateverTheArrangementText)
{
    ASSERT_NE(OpenSample("CP"), 0);
    std::vector<std::string> kinds;
    for (const wxString& page : kPages)
    {
        VtPanel* shown = ChoosePage(page);
        ASSERT_NE(shown, nullptr) << page.utf8_string();
        kinds.push_back(typeid(*shown).name());
    }
    for (const char* text : {"MB", "RTUMB", "MBCHECK"})
    {
        SCOPED_TRACE(text);
        ModuleProject()->FindDetail("arrangement/type")->SetValue(wxString(text));
        for (std::size_t i = 0; i < kPages.size(); ++i)
        {
            VtPanel* shown = ChoosePage(kPages[i]);
            ASSERT_NE(shown, nullptr) << kPages[i].utf8_string();
            EXPECT_EQ(typeid(*shown).name(), kinds[i]) << kPages[i].utf8_string();
        }
    }
    // Only the pages are asked here: the mixed bed's calculation, which the pages start, reads the
    // text on its own and may refuse a kind that is not the polisher's.
    pagetest::Record().Clear();
    ModuleProject()->FindDetail("arrangement/type")->SetValue(wxString("MB"));
}

// Whatever a page's choices, ticks and buttons change is the project's: the project window is
// marked changed by each of them (Save stores only a marked project, Close asks only then). The
// water analysis has tests of its own.
TEST_F(CpPages, EveryControlOfTheSamplesPagesMarksTheWindow)
{
    ASSERT_NE(OpenSample("CP"), 0);
    pagetest::ExpectEveryControlMarksTheWindow(*this, kPages, {"Water analysis"});
}

// A new polisher holds no flow, run time or resin of its own. The feed's flow on the analysis
// page is the water's, not the plant's: the polisher is sized for the source flow rate of its
// resins page, which a new project leaves at 0. Designed as it is, it keeps the engineer on the
// resins page with the message that names what is missing, never a bed or a filter ahead sized
// for nothing; the page chooses the catalogue's resins for both itself, and once the flow and
// run time are typed both are sized.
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
    ASSERT_FALSE(HasFatalFailure());
    wxWindow* feedFlow = pagetest::FindById(CurrentPage(), 12109);
    ASSERT_NE(feedFlow, nullptr);
    pagetest::TypeAndEnter(feedFlow, "500");
    pagetest::Idle();
    ASSERT_EQ(ModuleProject()->FindLiquidDetail("liquid/flow.rate", 1)->GetDoubleValue(), 500.0);
    ASSERT_NE(ChoosePage("Resins and regenerants"), nullptr);
    EXPECT_EQ(detail("project/qbrutto")->GetDoubleValue(), 0.0);
    EXPECT_EQ(pagetest::Shown(pagetest::FindByName(CurrentPage(), "project/qbrutto")), "0");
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

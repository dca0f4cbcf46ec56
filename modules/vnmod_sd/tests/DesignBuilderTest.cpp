// What the design built from a project's details and the module's catalogue takes for each step:
// the rounding steps of the project's rounding system, the values it converts on the way, and
// the limits it picks by the kind of step.
#include "SdProjectSupport.h"

#include <vnmod_sd/SDDesign.h>

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

namespace
{

using iex::sd::SDProject;

void LayOut(SDProject& p, const char* kind, bool decarbonator = false, bool downstream = false)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(false);
    p.Detail("arrangement/ds.use.decarbonator").SetValue(decarbonator);
    p.Detail("arrangement/ds.downstream.decarb").SetValue(downstream);
    p.AllocateArrangement(true);
    sdproj::ChooseDefaultResins(p);
}

// The vessel's diameter, cylinder height and resin volume are rounded by the steps of the
// project's rounding system: switching the system switches all four.
TEST(SdDesignBuilder, RoundingStepsFollowTheProjectsRoundingSystem)
{
    auto p = sdproj::NewProject();
    LayOut(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    // The catalogue rounds differently in the two systems, or the test would show nothing.
    ASSERT_NE(p->Setting("vol.round.iso"), p->Setting("vol.round.us"));
    ASSERT_NE(p->Setting("h.cyl.round.iso"), p->Setting("h.cyl.round.us"));
    ASSERT_NE(p->Setting("d.round.iso"), p->Setting("d.round.us"));
    ASSERT_NE(p->Setting("d.round2.iso"), p->Setting("d.round2.us"));
    for (const char* system : {"iso", "us"})
    {
        SCOPED_TRACE(system);
        const std::string s = system;
        p->Detail("project/round.system").SetValue(wxString(system));
        std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
        ASSERT_TRUE(design);
        for (std::size_t n = 1; n <= design->GetSDStepCount(); ++n)
        {
            SCOPED_TRACE(n);
            SDStep& step = design->GetSDStep(n);
            const IEXFilterConfig& filter = *step.GetFilter(1).GetConfig();
            EXPECT_DOUBLE_EQ(filter.diameterRoundingStep, p->Setting("d.round." + s));
            EXPECT_DOUBLE_EQ(filter.diameterRoundingStep2, p->Setting("d.round2." + s));
            EXPECT_DOUBLE_EQ(step.FirstCompartment().GetConfig().hCylRoundingStep, p->Setting("h.cyl.round." + s));
            EXPECT_DOUBLE_EQ(step.FirstComponent().GetConfig().volumeRoundingStep, p->Setting("vol.round." + s));
        }
    }
}

// The acid's regeneration ratio goes in as a fraction, every step knows the plant's flow and a
// tenth of it, and each step's specific flow is limited by its resin: the weak-acid limit for
// the dealkalizer, the strong-acid one for the softener. Only the softener behind a downstream
// decarbonator has its capacity capped.
TEST(SdDesignBuilder, StepsTakeTheirConvertedValuesAndTheirKindsLimits)
{
    struct Case
    {
        bool decarbonator, downstream;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}})
    {
        SCOPED_TRACE(std::string(c.decarbonator ? "decarbonator" : "no decarbonator") +
                     (c.downstream ? " downstream" : ""));
        auto p = sdproj::NewProject();
        LayOut(*p, "DS", c.decarbonator, c.downstream);
        sdproj::EnterFeed(*p, 20.0, 8.0);
        p->Detail("project/qbrutto").SetValue(120.0);
        p->Detail("step/rb.th.init", 1).SetValue(5.0);
        std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
        ASSERT_TRUE(design);
        ASSERT_EQ(design->GetSDStepCount(), 2u);
        for (std::size_t n = 1; n <= 2; ++n)
        {
            SCOPED_TRACE(n);
            const SDStepConfig& step = design->GetSDStep(n).GetConfig();
            EXPECT_DOUBLE_EQ(step.grossFlow, 120.0);
            EXPECT_DOUBLE_EQ(step.grossFlowTenth, 12.0);
        }
        EXPECT_DOUBLE_EQ(design->GetSDStep(1).FirstStepComponent().GetConfig().rbThInit, 0.05);

        const SDProject::SDStepInfo dealkalization = p->GetStepInfo(SDProject::STEP_DEALKALIZATION);
        const SDProject::SDStepInfo softening = p->GetStepInfo(SDProject::STEP_SOFTENING);
        SDStep& wac = design->GetSDStep(static_cast<std::size_t>(dealkalization.stepNo));
        SDStep& sac = design->GetSDStep(static_cast<std::size_t>(softening.stepNo));
        ASSERT_NE(p->Setting("svb.max.wac"), p->Setting("svb.max.sac"));
        EXPECT_DOUBLE_EQ(wac.FirstCompartment().GetConfig().svbMax, p->Setting("svb.max.wac"));
        EXPECT_DOUBLE_EQ(sac.FirstCompartment().GetConfig().svbMax, p->Setting("svb.max.sac"));

        EXPECT_EQ(wac.FirstComponent().GetConfig().nkMax, std::numeric_limits<double>::max());
        if (c.decarbonator && c.downstream)
        {
            ASSERT_GT(p->Setting("nk.max.sac.decarbonatordownstream"), 0.0);
            EXPECT_DOUBLE_EQ(sac.FirstComponent().GetConfig().nkMax, p->Setting("nk.max.sac.decarbonatordownstream"));
        }
        else
            EXPECT_EQ(sac.FirstComponent().GetConfig().nkMax, std::numeric_limits<double>::max());
    }
}

} // namespace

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

// The design-level record: the residual-hardness setting of the arrangement's mode beside the
// dealkalizer's one, the salt range of the softening step by its process and by where the
// decarbonator stands, the gross flow given or calculated, and the layered bed's first step
// built as the kind that skips its own backwash behind a downstream decarbonator.
TEST(SdDesignBuilder, DesignRecordTakesItsModesSettingsAndTheSofteningStepsSaltRange)
{
    struct Case
    {
        const char* kind;
        const char* softeningProcess;
        bool decarbonator, downstream, layered;
        int mode;
        const char* rmbSetting;
        const char* rmbProcess;
    };
    const Case cases[] = {
        {"DS", "GS", false, false, false, 0, "rmb.init", "GS"},
        {"DG", "GS", false, false, false, 1, "rmb.init", "-"}, // no softening step: its process is "-"
        {"SG", "UC", false, false, false, 2, "rmb.init", "-"},
        {"SG", "GS", true, true, false, 2, "rmb.init.decarbonatordownstream", "GS"},
        {"DS", "GS", true, true, true, 0, "rmb.init.decarbonatordownstream", "GS"},
        {"DS", "GS", true, false, true, 0, "rmb.init", "GS"},
    };
    static const char* const modes[] = {"DS", "DG", "SG"};
    // The catalogue tells the modes and the salt ranges apart, or the cases would show nothing.
    {
        auto p = sdproj::NewProject();
        ASSERT_NE(p->Setting("rh.init", "-", "-", "DS"), p->Setting("rh.init", "-", "-", "DG"));
        ASSERT_NE(p->Setting("rh.init", "-", "-", "SG"), p->Setting("rh.init", "-", "-", "DG"));
        ASSERT_NE(p->GetSetting("rmb.init", "NaCl", "-", "GS").GetMaxValue(),
                  p->GetSetting("rmb.init", "NaCl", "-", "-").GetMaxValue());
        ASSERT_NE(p->GetSetting("rmb.init.decarbonatordownstream", "NaCl", "-", "GS").GetMinValue(),
                  p->GetSetting("rmb.init", "NaCl", "-", "GS").GetMinValue());
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.kind) + " " + c.softeningProcess + (c.decarbonator ? " decarbonator" : "") +
                     (c.downstream ? " downstream" : "") + (c.layered ? " layered" : ""));
        auto p = sdproj::NewProject();
        p->Detail("arrangement/ds.type").SetValue(wxString(c.kind));
        p->Detail("arrangement/ds.layered.bed").SetValue(c.layered);
        p->Detail("arrangement/ds.use.decarbonator").SetValue(c.decarbonator);
        p->Detail("arrangement/ds.downstream.decarb").SetValue(c.downstream);
        p->Detail("arrangement/ds.process.s").SetValue(wxString(c.softeningProcess));
        p->AllocateArrangement(true);
        sdproj::ChooseDefaultResins(*p);
        sdproj::EnterFeed(*p, 20.0, 8.0);
        for (const bool calculated : {false, true})
        {
            SCOPED_TRACE(calculated ? "gross flow calculated" : "gross flow given");
            p->Detail("arrangement/calculate.qbrutto").SetValue(calculated);
            std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
            ASSERT_TRUE(design);
            const SDConfig& config = design->GetConfig();
            EXPECT_EQ(config.mode, c.mode);
            EXPECT_DOUBLE_EQ(config.rhInit, p->Setting("rh.init", "-", "-", "DG"));
            EXPECT_DOUBLE_EQ(config.rhInitMode, p->Setting("rh.init", "-", "-", modes[c.mode]));
            const DetailData range = p->GetSetting(c.rmbSetting, "NaCl", "-", c.rmbProcess);
            ASSERT_TRUE(range.IsOk());
            EXPECT_DOUBLE_EQ(config.rmbMin, range.GetMinValue());
            EXPECT_DOUBLE_EQ(config.rmbMax, range.GetMaxValue());
            EXPECT_EQ(config.regenerationMarker, std::string(c.rmbProcess) == "GS" ? "GS" : "-");
            EXPECT_EQ(config.grossFlowGiven, !calculated);
            ASSERT_EQ(design->GetSDStepCount(), std::string(c.kind) == "DS" ? 2u : 1u);
            for (std::size_t n = 1; n <= design->GetSDStepCount(); ++n)
            {
                SCOPED_TRACE(n);
                const bool skipsBackwash = n == 1 && c.layered && c.decarbonator && c.downstream;
                EXPECT_EQ(dynamic_cast<SDStepWACLayeredBedDecarbonatorDownstream*>(&design->GetSDStep(n)) != nullptr,
                          skipsBackwash);
            }
        }
    }
}

// Of the product triple (gross flow, run time, gross volume per cycle) the design is given what
// the engineer typed since the last design, and each build clears the marks, so a second build
// without another entry does not take the first one's results for entries.
TEST(SdDesignBuilder, ProductTripleTakesWhatWasTypedSinceTheLastDesign)
{
    auto p = sdproj::NewProject();
    LayOut(*p, "SG");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    const char* const keys[] = {"project/qbrutto", "project/lz", "project/wbrutto"};
    for (const char* key : keys)
        p->Detail(key).SetChanged(false);
    p->Detail("project/wbrutto").SetValue(200.0);
    p->Detail("project/wbrutto").SetChanged(true);
    p->Detail("project/lz").SetChanged(true);
    std::unique_ptr<SDDesign> design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->GetConfig().grossThroughput.IsGiven());
    EXPECT_TRUE(design->GetConfig().runTime.IsGiven());
    EXPECT_FALSE(design->GetConfig().grossFlow.IsGiven());
    EXPECT_DOUBLE_EQ(design->GetConfig().grossThroughput.value, 200.0);
    for (const char* key : keys)
        EXPECT_FALSE(p->Detail(key).HasChanged()) << key;
    // Nothing typed since: the flow and the run time stand, the volume follows from them.
    design = CreateSDDesign(*p);
    ASSERT_TRUE(design);
    EXPECT_TRUE(design->GetConfig().grossFlow.IsGiven());
    EXPECT_TRUE(design->GetConfig().runTime.IsGiven());
    EXPECT_FALSE(design->GetConfig().grossThroughput.IsGiven());
}

} // namespace

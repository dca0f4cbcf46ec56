// The fourth limit flag of a cycle record: the stage flux above the lead-element flux value.

#include <gtest/gtest.h>

#include "VoziFixtures.h"

namespace {

// Only the stage's flux limit differs between two calls, so a difference in the flags comes from
// that limit alone. A failed run is reported but does not stop here; the size check in the test
// does.
std::vector<VOZICycleResult> CyclesWithLeadFlux(double leadFlux)
{
    const VOZICycleInputs inputs = vozifix::BrackishInputs();
    const VOZICycleParameters parameters = CalculateCycleParameters(inputs);
    VOZIDesignConfig config = vozifix::DesignFrom(inputs, parameters);
    config.pass.stage.fluxLimit = leadFlux;
    VOZIDesign design(config);
    const VOZIDesignResult result = design.Calculate();
    EXPECT_FALSE(result.failed) << result.failureReason;
    return result.cycles;
}

} // namespace

TEST(CycleLimitFlags, FluxAboveTheLeadFluxValueIsFlaggedPerCycle)
{
    struct Case
    {
        double leadFlux;
        bool flagged;
    };
    // Each cycle's flux is checked below to exceed 1, so limits 0 and 1 must both flag it. A limit
    // of 0 thus counts as a limit and does not switch the check off.
    for (const Case& c : {Case{0.0, true}, Case{1.0, true}, Case{1000.0, false}})
    {
        const std::vector<VOZICycleResult> cycles = CyclesWithLeadFlux(c.leadFlux);
        ASSERT_GE(cycles.size(), 2u);
        for (size_t k = 0; k < cycles.size(); ++k)
        {
            EXPECT_EQ(cycles[k].leadFlux, c.leadFlux) << k;
            EXPECT_GT(cycles[k].flux, 1.0) << k;
            EXPECT_EQ(cycles[k].limitFlags[3], c.flagged) << "lead flux " << c.leadFlux << ", cycle " << k;
        }
    }
}

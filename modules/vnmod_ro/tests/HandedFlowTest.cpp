// The flow a reverse osmosis is handed by the step before it in a combined project.

#include "RoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Feed 1 takes the flow handed on and pass 1 is laid out for it: the membranes get the flow less
// the raw water blended into the permeate (a blend not below the flow is drawn from it in vain
// and left out), the permeate follows at 75 % recovery. A flow that is not a positive number
// leaves the pass as it was (feed 8, permeate 6).
TEST(HandedFlow, LaysOutTheFirstPassOfAReverseOsmosisForTheFlowHandedOn)
{
    struct Case
    {
        double handed;
        bool blending;
        double blendFlow;
        double feed, permeate;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {50.0, false, 10.0, 50.0, 37.5}, // 50 x 0.75
        {50.0, true, 10.0, 40.0, 30.0},  // (50 - 10) x 0.75
        {50.0, true, 50.0, 50.0, 37.5},  // a blend as large as the flow: the whole flow
        {50.0, true, 0.0, 50.0, 37.5},
        {0.0, false, 0.0, 8.0, 6.0},
        {-5.0, false, 0.0, 8.0, 6.0},
        {nan, false, 0.0, 8.0, 6.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.handed << (c.blending ? " blending " : " ") << c.blendFlow);
        auto project = rotest::NewProject();
        project->Detail("pass/recovery.rate", 1).SetValue(75.0);
        project->Detail("pass/flow.feed", 1).SetValue(8.0);
        project->Detail("pass/flow.feed.stage1", 1).SetValue(8.0);
        project->Detail("pass/flow.perm", 1).SetValue(6.0);
        project->Detail("pass/blending.perm", 1).SetValue(c.blending);
        project->Detail("pass/blending.perm.flow", 1).SetValue(c.blendFlow);
        Project& step = *project;
        step.SetInputWaterFlow(c.handed);
        if (std::isfinite(c.handed)) {
            EXPECT_DOUBLE_EQ(project->LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), c.handed);
        }
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed", 1), c.feed);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed.stage1", 1), c.feed);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.perm", 1), c.permeate);
    }
}

} // namespace

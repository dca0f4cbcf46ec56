// High-recovery brackish designs: a recovery the plant can reach at a feed pressure within the
// elements' limits is found, not refused because the first estimate of an element overshoots.

#include <gtest/gtest.h>

#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

TEST(HighRecovery, NinetyFivePercentBrackishDesignIsReachable)
{
    // 1700 mg/l brackish water concentrated twentyfold to some 30 g/l; three stages 8:4:2 of six
    // elements for 60 m3/h of permeate. The tail elements see a concentrate whose osmotic
    // pressure nearly uses up the feed pressure, and their first estimate (from a concentrate
    // not yet concentrated) says everything permeates.
    RODesignConfig d = rofix::BrackishDesign({8, 4, 2}, 60.0, 0.95);
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& pass = r.passResults.at(0);
    EXPECT_NEAR(pass.permeateFlow / pass.feedFlow, 0.95, 0.005);
    const Liquid& concentrate = *design.GetPass(1)->GetLiquid(3);
    EXPECT_GT(concentrate.tds, 25000.0);
    // The feed pressure must carry the concentrate's osmotic pressure and stay within the
    // elements' rating.
    EXPECT_GT(pass.feedPressure, concentrate.osmoticPressure);
    EXPECT_LT(pass.feedPressure, d.elements.front().pressureMax);
    for (const ROElementResult& e : r.elementResults)
    {
        EXPECT_EQ(e.state, 0) << "stage " << e.stage << " element " << e.element;
        EXPECT_GT(e.recovery, 0.0) << "stage " << e.stage << " element " << e.element;
        EXPECT_LT(e.recovery, 0.6) << "stage " << e.stage << " element " << e.element;
    }
}

TEST(HighRecovery, ElementThatTrulyPermeatesEverythingStillSaysSo)
{
    // A tiny feed flow at a high pressure: even the concentrate at the upper bound of the
    // recovery cannot hold back the water.
    ROElementConfig c = rofix::BrackishElement();
    ROElement element(c);
    Liquid feed = rofix::BrackishWater(0.05);
    double pressure = 4000.0;
    EXPECT_FALSE(element.Solve(feed, pressure, 0.0, 1e-6));
    EXPECT_EQ(element.GetResult().state, 1);
    EXPECT_DOUBLE_EQ(element.GetPermeate().flowRate, feed.flowRate);
}

// The feed-pressure search of the closed-circuit pass stops at its ceiling: a stage that yields
// no permeate at any pressure below three times the upper estimate has no lower bracket, and
// the search fails, whatever a pressure beyond the ceiling would give. Once it ends, the pass's
// liquids are those of the evaluation at the pressure it found.

#include <gtest/gtest.h>

#include "VoziFixtures.h"

#include <cmath>

// A pass ready to search at the start-up plug flow of the brackish design, its stage feed and
// its bracket set by hand.
class VOZIPassSearch
{
public:
    VOZIPassSearch() : config(vozifix::BrackishDesign()), pass(config)
    {
        pass.LoadConfiguration();
        feed = config.feed;
        feed.flowRate = config.pass.pfPermeateFlow / config.pass.pfRecovery;
        pass.m_stageFeed = feed;
        pass.m_result.targetPermeateFlow = config.pass.pfPermeateFlow;
    }
    int StatusAt(double p)
    {
        double recovery = 0.0;
        pass.EvaluateAtPressure(feed, p, recovery);
        return pass.GetResult().stageStatus;
    }
    void SetStageCount(int stages) { pass.m_config.stageCount = stages; }
    double RecoveryAt(double p)
    {
        double recovery = 0.0;
        pass.EvaluateAtPressure(feed, p, recovery);
        return recovery;
    }
    // The search from the lower pressure `lower` (before its 0.95) with the ceiling `ceiling`
    // (three times the upper pressure).
    double Solve(double lower, double ceiling, double x)
    {
        pass.m_lower = lower / 0.95;
        pass.m_upper = ceiling / 3.0;
        return pass.SolveForRecovery(x);
    }
    VOZIDesignConfig config;
    VOZIPass pass;
    Liquid feed;
};

TEST(VOZIPassFeedPressure, StopsAtItsCeiling)
{
    VOZIPassSearch search;
    const auto StatusAt = [&](double p) { return search.StatusAt(p); };
    const auto RecoveryAt = [&](double p) { return search.RecoveryAt(p); };
    // The pressure below which the stage yields no permeate, bracketed closely.
    double lo = 0.01, hi = 200.0;
    ASSERT_LT(StatusAt(lo), 0);
    ASSERT_EQ(StatusAt(hi), 0);
    while ((hi - lo) / hi > 1e-6) {
        const double mid = 0.5 * (lo + hi);
        (StatusAt(mid) < 0 ? lo : hi) = mid;
    }
    // From just below it, one raise by 1.1 passes the ceiling, which lies between the two.
    const double start = lo;
    const double raised = 1.1 * start;
    ASSERT_EQ(StatusAt(raised), 0);
    const double ceiling = std::sqrt(start * raised);
    const double x = RecoveryAt(1.3 * raised);
    ASSERT_GT(x, RecoveryAt(raised));
    ASSERT_EQ(StatusAt(1.3 * raised), 0);

    // Beyond the ceiling the pressure is not tried: no lower bracket, no pressure, a failure.
    EXPECT_EQ(search.Solve(start, ceiling, x), 0.0);
    const VOZIPassResult& r = search.pass.GetResult();
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.failedNotConverged);
    EXPECT_FALSE(r.failureReason.empty());

    // With room below the ceiling the same search finds the pressure of that recovery.
    VOZIPassSearch again;
    const double p = again.Solve(start, 2.0 * raised, x);
    EXPECT_FALSE(again.pass.GetResult().failed) << again.pass.GetResult().failureReason;
    EXPECT_NEAR(p, 1.3 * raised, 1e-3 * raised);
}

// After the search the pass permeate and the recirculated concentrate are what one evaluation at
// the pressure found gives: ions, carbonate species and osmotic pressure settled, not only the
// permeate's flow.
TEST(VOZIPassFeedPressure, LeavesThePassLiquidsOfItsLastEvaluation)
{
    VOZIPassSearch search;
    search.pass.EstimatePressureRange(search.feed, search.config.pass.pfRecovery);
    const double p = search.pass.SolveForRecovery(search.config.pass.pfRecovery);
    ASSERT_FALSE(search.pass.GetResult().failed) << search.pass.GetResult().failureReason;
    ASSERT_GT(p, 0.0);
    const Liquid found = search.pass.GetPermeate();
    const Liquid recirculated = search.pass.GetRecirculated();

    VOZIPassSearch once;
    double recovery = 0.0;
    once.pass.EvaluateAtPressure(once.feed, p, recovery);
    const Liquid& expected = once.pass.GetPermeate();
    EXPECT_NEAR(recovery, search.config.pass.pfRecovery, 1e-4);
    EXPECT_DOUBLE_EQ(found.flowRate, expected.flowRate);
    EXPECT_GT(expected.osmoticPressure, 0.0);
    EXPECT_DOUBLE_EQ(found.osmoticPressure, expected.osmoticPressure);
    EXPECT_DOUBLE_EQ(found.ph, expected.ph);
    EXPECT_DOUBLE_EQ(found.temperature.GetKelvin(), expected.temperature.GetKelvin());
    for (int i = 0; i < Ions::Count; ++i)
        EXPECT_DOUBLE_EQ(found.meql.Entry(i).value, expected.meql.Entry(i).value) << Ions::EntryKey(i);
    EXPECT_DOUBLE_EQ(recirculated.flowRate, once.pass.GetRecirculated().flowRate);
    EXPECT_DOUBLE_EQ(recirculated.osmoticPressure, once.pass.GetRecirculated().osmoticPressure);
}

// The upper estimate of the feed pressure allows 150 for each stage of the pass on top of the
// lower estimate and the concentrate's osmotic pressure, the sum times 1.25: each stage adds
// 187.5, and a pass that names no stage adds nothing. The lower estimate does not depend on it.
TEST(VOZIPassFeedPressure, TheUpperEstimateAllowsForEachStageOfThePass)
{
    struct Case
    {
        int stages;
        double added; // to the upper estimate of a pass without stages
    };
    const Case cases[] = {{0, 0.0}, {1, 187.5}, {2, 375.0}, {3, 562.5}};
    double lowerWithout = 0.0, upperWithout = 0.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stages);
        VOZIPassSearch search;
        search.SetStageCount(c.stages);
        search.pass.EstimatePressureRange(search.feed, search.config.pass.pfRecovery);
        const double lower = search.pass.GetLowerPressure();
        const double upper = search.pass.GetUpperPressure();
        ASSERT_GT(lower, 0.0);
        if (c.stages == 0) {
            lowerWithout = lower;
            upperWithout = upper;
            // Without stages the estimate is the lower one and the concentrate's osmotic pressure.
            const double concentrate = search.feed.osmoticPressure / (1.0 - search.config.pass.pfRecovery);
            EXPECT_NEAR(upper, (lower + concentrate) * 1.25, 1e-9 * upper);
        }
        EXPECT_DOUBLE_EQ(lower, lowerWithout);
        EXPECT_NEAR(upper - upperWithout, c.added, 1e-9 * upper);
    }
}

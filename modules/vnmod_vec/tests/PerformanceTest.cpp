// The judgement of an installed line in service against its rating, on its own and in the project.
#include "VeTestSupport.h"

#include <vnmod_vec/VECProject.h>
#include <vnveccalc/Performance.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace
{

using iex::vec::EvaluatePerformance;
using iex::vec::JudgePerformance;
using iex::vec::VECPerformanceInput;

TEST(VecPerformance, JudgedRunTimeNetCapacityAndIndicator)
{
    // Rated: 15 h, 40 m3/h net, 600 m3 net per cycle, 300 per cycle operating cost; limits 75/85.
    struct Case
    {
        const char* what;
        bool runTimeGiven;
        double runTime, netCapacity;
        double judgedRunTime, performance;
        int indicator;
    };
    const Case cases[] = {
        {"runs as rated", true, 15.0, 0.0, 15.0, 100.0, 0},
        {"runs longer: judged as rated", true, 20.0, 0.0, 15.0, 100.0, 0},
        {"no observation: judged as rated", true, 0.0, 0.0, 15.0, 100.0, 0},
        {"80 %: considerably high decline", true, 12.0, 0.0, 12.0, 80.0, 1},
        {"70 %: critical decline", true, 10.5, 0.0, 10.5, 70.0, 2},
        {"net capacity seen in service", false, 0.0, 480.0, 12.0, 80.0, 1},
        {"more net water than rated", false, 0.0, 800.0, 20.0, 100.0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        VECPerformanceInput in{c.runTime, c.runTimeGiven, c.netCapacity, 75.0, 85.0};
        const auto r = EvaluatePerformance(in, 15.0, 40.0, 300.0, 600.0);
        if (c.runTimeGiven)
        {
            EXPECT_DOUBLE_EQ(r.runTime, c.judgedRunTime);
        }
        EXPECT_NEAR(r.netCapacity, 40.0 * std::min(c.judgedRunTime, 15.0), 1e-9);
        EXPECT_NEAR(r.totalPerformance, c.performance, 1e-9);
        EXPECT_EQ(r.indicator, c.indicator);
        EXPECT_NEAR(r.netCapacityDecrease, 600.0 - r.netCapacity, 1e-9);
        EXPECT_NEAR(r.effectiveOperatingCost, 300.0 / r.netCapacity, 1e-12);
        EXPECT_NEAR(r.operatingCostIncrease, 300.0 / r.netCapacity - 0.5, 1e-12);
        const auto m = JudgePerformance(in, r, 1000.0, 1e12);
        EXPECT_EQ(m.critical, c.indicator == 2);
        EXPECT_EQ(m.high, c.indicator == 1);
    }
}

TEST(VecPerformance, ZeroFiguresGiveZeroAndResinReplacementCountsAFullYear)
{
    VECPerformanceInput in{10.0, true, 0.0, 75.0, 85.0};
    // Nothing rated: no division, performance 0, indicator 0, yet the critical message stands.
    const auto none = EvaluatePerformance(in, 0.0, 0.0, 100.0, 0.0);
    EXPECT_EQ(none.totalPerformance, 0.0);
    EXPECT_EQ(none.effectiveOperatingCost, 0.0);
    EXPECT_EQ(none.operatingCostIncrease, 0.0);
    EXPECT_EQ(none.indicator, 0);
    EXPECT_TRUE(JudgePerformance(in, none, 0.0, 0.0).critical);

    // 0.1 per m3 extra on 1000 m3 a day: 36000 in a year of 360 days (the resin replacement is
    // judged on the banking year), against capital just below and above it; a capital between
    // the 360-day and the 365-day figure is not yet worth the replacement.
    iex::vec::VECPerformanceResult r;
    r.operatingCostIncrease = 0.1;
    r.totalPerformance = 100.0;
    EXPECT_TRUE(JudgePerformance(in, r, 1000.0, 35999.0).replaceResins);
    EXPECT_FALSE(JudgePerformance(in, r, 1000.0, 36001.0).replaceResins);
    EXPECT_FALSE(JudgePerformance(in, r, 1000.0, 36250.0).replaceResins);
}

TEST(VecPerformance, ProjectJudgesTheObservedRunTimeAndKeepsTheEntry)
{
    vetest::OpenDatabases();
    auto ve = vetest::NewProject();
    vetest::EnterFeed(*ve, 100.0, 12.0);
    ve->CalculateDesign();

    iex::vec::VECProject p(100, 1, 1, 0, false, LoggerRef());
    p.GetProjectData()->SetModuleType("VEC");
    ASSERT_TRUE(p.Load());
    vetest::EnterFeed(p, 100.0, 0.0);
    for (int step : {1, 2})
        p.Detail("compcomp/vol.total", step, 1, 1, 1).SetValue(ve->GetDouble("compcomp/vol.total", step, 1, 1, 1));
    p.CalculateDesign();
    EXPECT_EQ(p.GetLong("cost/perf.indicator"), 0);
    EXPECT_NEAR(p.GetDouble("cost/perf.total"), 100.0, 1e-9);
    const double rated = p.GetDouble("project/lz");

    // Seen in service: 70 % of the rated run time.
    p.Detail("cost/perf.runtime").SetValue(0.7 * rated);
    p.CalculateDesign();
    EXPECT_NEAR(p.GetDouble("cost/perf.total"), 70.0, 1e-6);
    EXPECT_EQ(p.GetLong("cost/perf.indicator"), 2);
    EXPECT_DOUBLE_EQ(p.GetDouble("cost/perf.runtime"), 0.7 * rated);
    const auto costs = p.GetActiveMessagesFromGroup(GROUP_COST_CALCULATIONS);
    EXPECT_NE(std::find(costs.begin(), costs.end(),
                        "Cost calculation: The system total performance decline is critical."),
              costs.end());

    // The user's observation stays even when the line runs longer than rated.
    p.Detail("cost/perf.runtime").SetValue(2.0 * rated);
    p.CalculateDesign();
    EXPECT_DOUBLE_EQ(p.GetDouble("cost/perf.runtime"), 2.0 * rated);
    EXPECT_NEAR(p.GetDouble("cost/perf.total"), 100.0, 1e-9);
}

} // namespace

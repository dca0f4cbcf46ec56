// Time of one complete two-pass reverse-osmosis design: pass 1 with three stages of 4:2:1
// vessels of 6 elements, pass 2 with two stages, on a brackish feed.

#include <benchmark/benchmark.h>

#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

namespace
{

RODesignConfig TwoPassBrackish()
{
    RODesignConfig d = rofix::BrackishDesign({4, 2, 1}, 40.0, 0.75);
    ROPassConfig p2 = rofix::Pass(2, 32.3, 0.85, 25.0);
    p2.stageCount = 2;
    // The pass has to be in the design before stages are added to it, and its stageCount of 2 has
    // to agree with the two AddStage calls for pass 2 below.
    d.passes.push_back(p2);
    rofix::AddStage(d, rofix::BrackishElement(), 2, 1, 4, 6);
    rofix::AddStage(d, rofix::BrackishElement(), 2, 2, 2, 6);
    return d;
}

void BM_CalculateTwoPassDesign(benchmark::State& state)
{
    const RODesignConfig config = TwoPassBrackish();
    for (auto _ : state)
    {
        RODesign design(config);
        RODesignResult result = design.Calculate();
        // Marks the run as failed, so that the time of a design without a solution is not reported
        // as a valid figure.
        if (result.failed)
            state.SkipWithError(result.failureReason.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_CalculateTwoPassDesign)->Unit(benchmark::kMillisecond);

void BM_SolveOneElement(benchmark::State& state)
{
    const ROElementConfig config = rofix::BrackishElement();
    const Liquid feed = rofix::BrackishWater(10.0);
    // Built outside the loop, unlike the design above, so only Solve is timed.
    ROElement element(config);
    for (auto _ : state)
    {
        // Set again in each iteration, so each solve starts from 1200.
        double pressure = 1200.0;
        benchmark::DoNotOptimize(element.Solve(feed, pressure, 0.0, 1e-5));
    }
}
BENCHMARK(BM_SolveOneElement)->Unit(benchmark::kMicrosecond);

} // namespace

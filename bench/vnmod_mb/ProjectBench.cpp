// A new mixed bed designed after a two-bed line, and the edit path of the pages: one input
// changed, the design recalculated and its results written back.
#include "MbProjectSupport.h"

#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

void Prepare()
{
    static bool done = false;
    if (!done)
    {
        wxInitialize();
        mbproj::OpenDatabases();
        done = true;
    }
}

void BM_NewMixedBedDesigned(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
    {
        auto project = mbproj::NewProject();
        mbproj::EnterTwoBedWater(*project, 50.0, 168.0);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("compcomp/vol", 1, 1, 1, 2));
    }
}
BENCHMARK(BM_NewMixedBedDesigned)->Unit(benchmark::kMillisecond);

void BM_ChangeRegenerationLevelAndRecalculate(benchmark::State& state)
{
    Prepare();
    auto project = mbproj::NewProject();
    mbproj::EnterTwoBedWater(*project, 50.0, 168.0);
    project->CalculateDesign();
    double level = 80.0;
    for (auto _ : state)
    {
        level = level == 80.0 ? 100.0 : 80.0;
        project->Detail("stepcomp/rmb", 1, -1, -1, 2).SetValue(level);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("stepcomp/rb.ges", 1, -1, -1, 2));
    }
}
BENCHMARK(BM_ChangeRegenerationLevelAndRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

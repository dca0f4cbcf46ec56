// A new softening project designed from its feed, and the edit path of the pages: one input
// changed, the design recalculated and its results written back.
#include "SdProjectSupport.h"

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
        sdproj::OpenDatabases();
        done = true;
    }
}

void BM_NewProjectDesigned(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
    {
        auto project = sdproj::NewProject();
        sdproj::EnterFeed(*project, 20.0, 8.0);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("compcomp/vol", 1, 1, 1, 1));
    }
}
BENCHMARK(BM_NewProjectDesigned)->Unit(benchmark::kMillisecond);

void BM_ChangeOneInputAndRecalculate(benchmark::State& state)
{
    Prepare();
    auto project = sdproj::NewProject();
    sdproj::EnterFeed(*project, 20.0, 8.0);
    project->CalculateDesign();
    double level = 120.0;
    for (auto _ : state)
    {
        level = level == 120.0 ? 150.0 : 120.0;
        project->Detail("step/rmb", 1).SetValue(level);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("step/rb.ges", 1));
    }
}
BENCHMARK(BM_ChangeOneInputAndRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

// The demineralization sample line: a new project set up and calculated, and the calculation
// alone (configuration from the details, design, results written back).
#include "VeTestSupport.h"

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
        vetest::OpenDatabases();
        done = true;
    }
}

void BM_SampleLineNewProject(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
    {
        auto project = vetest::NewProject();
        vetest::SetUpSampleLine(*project);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("cost/cost.npv"));
    }
}
BENCHMARK(BM_SampleLineNewProject)->Unit(benchmark::kMillisecond);

void BM_SampleLineFromDetails(benchmark::State& state)
{
    Prepare();
    auto project = vetest::NewProject();
    vetest::SetUpSampleLine(*project);
    project->CalculateDesign();
    for (auto _ : state)
    {
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("compcomp/vol.total", 1, 1, 1, 1));
    }
}
BENCHMARK(BM_SampleLineFromDetails)->Unit(benchmark::kMillisecond);

} // namespace

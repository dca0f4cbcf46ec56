// Load a new project, design it, and calculate scaling, power and costs of the sample.
#include "RoTestSupport.h"

#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace {

void Prepare()
{
    static bool done = false;
    if (!done) {
        wxInitialize();
        rotest::OpenDatabases();
        done = true;
    }
}

void BM_SampleProjectFromDetails(benchmark::State& state)
{
    Prepare();
    for (auto _ : state) {
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        benchmark::DoNotOptimize(project->GetDouble("cost/cost.product.total"));
    }
}
BENCHMARK(BM_SampleProjectFromDetails)->Unit(benchmark::kMillisecond);

void BM_DesignRunOnly(benchmark::State& state)
{
    Prepare();
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    for (auto _ : state) {
        project->CalculateDesign(1);
        benchmark::DoNotOptimize(project->GetDouble("pass/pressure.feed", 1));
    }
}
BENCHMARK(BM_DesignRunOnly)->Unit(benchmark::kMillisecond);

} // namespace

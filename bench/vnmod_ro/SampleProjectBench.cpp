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

// A what-if sweep as an engineer runs it: the pass recovery stepped through 100 values from 60 to
// 80 %, the design calculated at each.
void BM_WhatIfSweep100(benchmark::State& state)
{
    Prepare();
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            project->Detail("pass/recovery.rate", 1).SetValue(60.0 + 20.0 * i / 99.0);
            project->CalculateDesign(1);
            benchmark::DoNotOptimize(project->GetDouble("pass/pressure.feed", 1));
        }
    }
}
BENCHMARK(BM_WhatIfSweep100)->Unit(benchmark::kMillisecond);

// The same sweep on the path of the what-if dialog: the dialog holds the project's own detail and
// each point is one run of the solver's step (WhatIf::RunAt): the value set on that detail, then
// the project's whole design calculated through the project interface, every pass of it.
void BM_WhatIfDialogSweep100(benchmark::State& state)
{
    Prepare();
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    Project& base = *project;
    DetailData& varied = project->Detail("pass/recovery.rate", 1);
    const DetailData& result = project->Detail("pass/pressure.feed", 1);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) {
            varied.SetValue(60.0 + 20.0 * i / 99.0);
            base.CalculateDesign();
            benchmark::DoNotOptimize(result.GetDoubleValue());
        }
    }
}
BENCHMARK(BM_WhatIfDialogSweep100)->Unit(benchmark::kMillisecond);

} // namespace

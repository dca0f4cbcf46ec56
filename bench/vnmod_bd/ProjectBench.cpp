// The edit path of the basic design pages: one input changed, the design recalculated and its
// results written back.
#include <vnmod_bd/BDProject.h>

#include <ModuleTestSupport.h>

#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

void BM_ChangeOneInputAndRecalculate(benchmark::State& state)
{
    wxInitialize();
    moduletest::OpenPlainDatabases("vnmod_bd_bench");
    bd::BDProject project(100, 1, 1, 0, false, LoggerRef());
    project.GetProjectData()->SetModuleType("BD");
    project.Load();
    project.Detail("feedcomposition/conc.meql").SetValue(2.0);
    project.Detail("feedcomposition/conc.mgl").SetValue(60.0);
    double flow = 50.0;
    for (auto _ : state)
    {
        flow = flow == 50.0 ? 60.0 : 50.0;
        project.Detail("project/qbrutto").SetValue(flow);
        project.CalculateDesign();
        benchmark::DoNotOptimize(project.GetDouble("filter/vol.resin", 1, 1));
    }
}
BENCHMARK(BM_ChangeOneInputAndRecalculate)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();

// What the design page does on every edit (change one input, recalculate, write every result
// back into the details) and what opening a stored project costs (load, recalculate, restore the
// design inputs).
#include "UfTestSupport.h"

#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

std::unique_ptr<UFProject> Designed()
{
    static bool ready = false;
    if (!ready)
    {
        wxInitialize();
        uftest::OpenDatabases();
        ready = true;
    }
    auto project = uftest::NewProject();
    uftest::EnterSurfaceWater(*project, 150.0);
    project->CalculateDesign();
    return project;
}

void BM_ChangeOneInput(benchmark::State& state)
{
    auto project = Designed();
    double frequency = 30.0;
    for (auto _ : state)
    {
        frequency = frequency == 30.0 ? 40.0 : 30.0;
        project->UpdateBackwashFrequency(frequency, uf::DesignBase::RAW_FLOW);
        benchmark::DoNotOptimize(project->Value("system/recovery"));
    }
}
BENCHMARK(BM_ChangeOneInput)->Unit(benchmark::kMicrosecond);

void BM_LoadStoredProject(benchmark::State& state)
{
    auto project = Designed();
    project->SetStatus(2);
    project->UpdateHighStatus();
    if (!project->Save())
    {
        state.SkipWithError("the project was not stored");
        return;
    }
    const int id = project->GetProjectId();
    for (auto _ : state)
    {
        UFProject stored(100, 1, 1, id, false, LoggerRef());
        stored.GetProjectData()->SetModuleType("UF");
        benchmark::DoNotOptimize(stored.Load());
        benchmark::DoNotOptimize(stored.Value("system/module.count"));
    }
}
BENCHMARK(BM_LoadStoredProject)->Unit(benchmark::kMillisecond);

} // namespace

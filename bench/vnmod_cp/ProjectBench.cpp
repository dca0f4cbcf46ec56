// A condensate polisher designed with its primary cation filter, and the edit path of the pages:
// one input changed, the design recalculated and its results written back.
#include <vnmod_cp/CPProject.h>

#include <ModuleTestSupport.h>
#include <vncore/IonTable.h>

#include <wx/init.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

namespace
{

// Each benchmark calls this before it makes a project. The static flag limits the set-up to the
// first call in the process, so later benchmarks reuse the databases already opened.
void Prepare()
{
    static bool done = false;
    if (!done)
    {
        wxInitialize();
        moduletest::OpenPlainDatabases("vnmod_cp_bench");
        done = true;
    }
}

// Ammonia-conditioned condensate at 60 degC, 300 m3/h for a week.
std::unique_ptr<iex::cp::CPProject> NewPolisher()
{
    auto p = std::make_unique<iex::cp::CPProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("CP");
    // No benchmark here catches this exception, so a failed load ends the run instead of timing an
    // unloaded project.
    if (!p->Load())
        throw std::runtime_error("a new CP project did not load");
    const std::pair<const char*, double> ions[] = {
        {"nh4", 0.5}, {"na", 0.01}, {"cl", 0.015}, {"hco3", 1.6}, {"sio2", 0.02}};
    // The amounts are already in mg/l, so the original value and the mg/l value get the same
    // number; only the meq/l value goes through the ion table.
    for (const auto& [ion, mgl] : ions)
    {
        p->FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        p->FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        p->FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    p->FindLiquidDetail("liquid/flow.rate", 1)->SetValue(300.0);
    p->FindLiquidDetail("liquid/temp", 1)->SetValue(60.0);
    p->FindLiquidDetail("liquid/ph", 1)->SetValue(9.2);
    p->Detail("project/qbrutto").SetValue(300.0);
    p->Detail("project/qbrutto").SetChanged(true);
    // The run time is entered at the bed's step, the resins are the catalogue's defaults.
    p->Detail("step/lz", 1).SetValue(168.0);
    // 168 h is the week: 7 x 24. As with the gross flow, the changed flag is set in a call of its
    // own after the value.
    p->Detail("step/lz", 1).SetChanged(true);
    moduletest::ChooseMixedBedResins(*p);
    // Runs after the water, flows and resins are entered; the design itself is left to the caller.
    p->CalculateFeed();
    return p;
}

void BM_NewPolisherDesigned(benchmark::State& state)
{
    Prepare();
    for (auto _ : state)
    {
        // Made inside the loop, so loading and feed entry are timed with the design.
        auto project = NewPolisher();
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->PrimaryDouble("compcomp/vol"));
    }
}
BENCHMARK(BM_NewPolisherDesigned)->Unit(benchmark::kMillisecond);

void BM_ChangePrimaryLeakageAndRecalculate(benchmark::State& state)
{
    Prepare();
    auto project = NewPolisher();
    // Designed once before the loop, so the timing covers recalculation only.
    project->CalculateDesign();
    double leakage = 2.0;
    for (auto _ : state)
    {
        // Starts at 2.0, so the passes use 5.0, 2.0, 5.0 and so on: no recalculation meets an
        // unchanged input.
        leakage = leakage == 2.0 ? 5.0 : 2.0;
        project->Detail("step/leakage.max", iex::cp::CPProject::kPrimaryStep).SetValue(leakage);
        project->CalculateDesign();
        benchmark::DoNotOptimize(project->GetDouble("cost/cost.oper.annual"));
    }
}
BENCHMARK(BM_ChangePrimaryLeakageAndRecalculate)->Unit(benchmark::kMillisecond);

} // namespace

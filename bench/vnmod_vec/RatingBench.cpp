// Rating an installed line: the strong-acid cation and strong-base anion resins the
// demineralization module designs for the well water, entered into a check and rated again after
// one changed input (the gross flow), as the plant page does after an edit.
#include "VeTestSupport.h"

#include <vnmod_vec/VECProject.h>

#include <wx/init.h>

#include <benchmark/benchmark.h>

namespace
{

std::unique_ptr<iex::vec::VECProject> RatedLine()
{
    static bool done = false;
    if (!done)
    {
        wxInitialize();
        vetest::OpenDatabases();
        done = true;
    }
    auto ve = vetest::NewProject();
    vetest::EnterFeed(*ve, 100.0, 12.0);
    ve->CalculateDesign();
    auto p = std::make_unique<iex::vec::VECProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("VEC");
    p->Load();
    vetest::EnterFeed(*p, 100.0, 0.0);
    for (int step : {1, 2})
        p->Detail("compcomp/vol.total", step, 1, 1, 1).SetValue(ve->GetDouble("compcomp/vol.total", step, 1, 1, 1));
    p->CalculateDesign();
    return p;
}

void BM_RateAfterOneChangedInput(benchmark::State& state)
{
    auto p = RatedLine();
    double flow = 100.0;
    for (auto _ : state)
    {
        flow = flow == 100.0 ? 90.0 : 100.0;
        p->Detail("project/qbrutto").SetValue(flow);
        p->CalculateDesign();
        benchmark::DoNotOptimize(p->GetDouble("project/lz"));
    }
    state.counters["trials"] = p->GetRatingPasses();
}
BENCHMARK(BM_RateAfterOneChangedInput)->Unit(benchmark::kMillisecond);

// The same for a multistep vessel: the chambers the demineralization module designs at 40 m3/h
// and 12 h, rated again after the gross flow changed.
void BM_RateVesselAfterOneChangedInput(benchmark::State& state)
{
    RatedLine(); // opens the databases once
    auto ve = vetest::NewProject();
    ve->Detail("arrangement/type").SetValue(wxString("MS"));
    ve->AllocateArrangement(true, false);
    vetest::EnterFeed(*ve, 40.0, 12.0);
    ve->CalculateDesign();
    auto p = std::make_unique<iex::vec::VECProject>(100, 1, 1, 0, false, LoggerRef());
    p->GetProjectData()->SetModuleType("VEC");
    p->Load();
    p->Detail("arrangement/type").SetValue(wxString("MS"));
    p->AllocateArrangement(true, false);
    vetest::EnterFeed(*p, 40.0, 0.0);
    for (int s = 1; s <= 3; ++s)
        p->Detail("compcomp/vol.total", s, 1, s, s).SetValue(ve->GetDouble("compcomp/vol.total", s, 1, s, s));
    double flow = 40.0;
    for (auto _ : state)
    {
        flow = flow == 40.0 ? 36.0 : 40.0;
        p->Detail("project/qbrutto").SetValue(flow);
        p->CalculateDesign();
        benchmark::DoNotOptimize(p->GetDouble("project/lz"));
    }
    state.counters["trials"] = p->GetRatingPasses();
}
BENCHMARK(BM_RateVesselAfterOneChangedInput)->Unit(benchmark::kMillisecond);

} // namespace

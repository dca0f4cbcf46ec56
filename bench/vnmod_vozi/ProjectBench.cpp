// The edit path of the closed-circuit design page: one input changed, the pass calculated
// (flows, design run, results and cycle tables written back, power) and the costs formed; and
// the design snapshot the undo history writes after each calculated edit and reads back.
#include "VoziTestSupport.h"

#include <wx/init.h>
#include <wx/mstream.h>

#include <benchmark/benchmark.h>

namespace {

void PrepareDatabases()
{
    static bool prepared = false;
    if (!prepared) {
        wxInitialize();
        vozitest::OpenDatabases();
        prepared = true;
    }
}

void BM_ClosedCircuitEditAndCalculate(benchmark::State& state)
{
    PrepareDatabases();
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    project->CalculateClosedCircuitParameters(1);
    bool high = false;
    for (auto _ : state) {
        high = !high;
        project->SetNumber("pass/recovery.rate", high ? 90.0 : 88.0, 1);
        project->CalculateClosedCircuitParameters(1);
        project->CalculatePass(1, true);
        project->CalculateCost();
        benchmark::DoNotOptimize(project->GetDouble("cost/cost.product.total"));
    }
}
BENCHMARK(BM_ClosedCircuitEditAndCalculate)->Unit(benchmark::kMillisecond);

// The undo history's snapshot of a calculated design: written after every calculated edit and
// read back on undo and redo.
std::unique_ptr<VOZIProject> CalculatedDesign()
{
    PrepareDatabases();
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    vozitest::CalculateAll(*project);
    return project;
}

void BM_ClosedCircuitSnapshotSave(benchmark::State& state)
{
    auto project = CalculatedDesign();
    for (auto _ : state) {
        wxMemoryOutputStream snapshot;
        project->SaveDesignToMemory(snapshot);
        benchmark::DoNotOptimize(snapshot.GetLength());
    }
}
BENCHMARK(BM_ClosedCircuitSnapshotSave)->Unit(benchmark::kMillisecond);

void BM_ClosedCircuitSnapshotLoad(benchmark::State& state)
{
    auto project = CalculatedDesign();
    wxMemoryOutputStream snapshot;
    project->SaveDesignToMemory(snapshot);
    for (auto _ : state)
        benchmark::DoNotOptimize(project->LoadDesignFromMemory(snapshot));
}
BENCHMARK(BM_ClosedCircuitSnapshotLoad)->Unit(benchmark::kMillisecond);

} // namespace

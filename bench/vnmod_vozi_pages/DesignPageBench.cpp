// A closed-circuit design in the design page: change the recovery, recalculate through the pass
// page and show the results (the page is never shown, so nothing is drawn); and the same edit with
// the whole-design snapshot the undo history takes after it; and comparison runs stored one after
// another.
#include "VoziTestSupport.h"
#include "pages/VOZIDesignComparison.h"
#include "pages/VOZIDesignPanel.h"
#include "pages/VOZIDesignPass.h"

#include <vngui/app/VTHelpFileProvider.h>

#include <wx/app.h>
#include <wx/frame.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

bool PrepareGui()
{
    static int ready = -1;
    if (ready < 0) {
        ready = 0;
        if (std::getenv("DISPLAY")) {
            static int argc = 1;
            static char name[] = "vozi_pages_bench";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp);
            if (wxEntryStart(argc, argv)) {
                vozitest::OpenDatabases();
                ready = 1;
            }
        }
    }
    return ready == 1;
}

void RecoveryEdit(benchmark::State& state, bool withHistory)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(std::string(VN_DIST_DIR) + "/locale", "en");
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    vozitest::CalculateAll(*project);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new VOZIDesignPanel(project.get(), frame, wxString(), help);
    VOZIDesignPass* pass = page->GetPassPage();
    int i = 0;
    double calc = 0, hist = 0;
    for (auto _ : state) {
        project->SetNumber("pass/recovery.rate", i++ % 2 ? 88.0 : 90.0, 1);
        auto t0 = std::chrono::steady_clock::now();
        pass->RecalculateAfterChange();
        auto t1 = std::chrono::steady_clock::now();
        if (withHistory)
            page->AddToHistory("Pass 1: Recovery changed");
        auto t2 = std::chrono::steady_clock::now();
        calc += std::chrono::duration<double, std::milli>(t1 - t0).count();
        hist += std::chrono::duration<double, std::milli>(t2 - t1).count();
        benchmark::DoNotOptimize(project->GetDouble("pass/cc.avg.pressure.feed", 1));
    }
    // The milliseconds of an edit spent calculating and refreshing, and taking the snapshot.
    state.counters["calc_ms"] = calc / static_cast<double>(state.iterations());
    state.counters["history_ms"] = hist / static_cast<double>(state.iterations());
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}

void BM_ClosedCircuitDesignPageRecoveryEdit(benchmark::State& state)
{
    RecoveryEdit(state, false);
}
BENCHMARK(BM_ClosedCircuitDesignPageRecoveryEdit)->Unit(benchmark::kMillisecond);

void BM_ClosedCircuitDesignPageRecoveryEditWithHistory(benchmark::State& state)
{
    RecoveryEdit(state, true);
}
BENCHMARK(BM_ClosedCircuitDesignPageRecoveryEditWithHistory)->Unit(benchmark::kMillisecond);

// Storing comparison runs: n runs of the design added one after another to the run comparison of
// the design page (snapshot, captured values, grid row). The runs per second are the same for 500
// as for 2 000 runs: the last run stored costs what the first did.
void BM_ClosedCircuitComparisonRunsStored(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(std::string(VN_DIST_DIR) + "/locale", "en");
    auto project = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*project);
    vozitest::CalculateAll(*project);
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        auto* page = new VOZIDesignPanel(project.get(), frame, wxString(), help);
        VOZIDesignComparison* comparison = page->GetComparison();
        state.ResumeTiming();
        for (int r = 0; r < runs; ++r)
            comparison->AddRun(wxString::Format("Run %d", r + 1));
        state.PauseTiming();
        if (comparison->GetRunCount() != static_cast<std::size_t>(runs))
            state.SkipWithError("not every run was stored");
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * runs);
}
BENCHMARK(BM_ClosedCircuitComparisonRunsStored)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

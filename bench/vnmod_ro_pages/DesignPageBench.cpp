// The reverse-osmosis sample in the design page: load the design, change the recovery, calculate,
// write the results back and refresh the parameters and the stage table of the pass (the page is
// never shown, so nothing is drawn).
#include "RoTestSupport.h"
#include "pages/RODesignComparison.h"
#include "pages/RODesignPages.h"

#include <vngui/app/VTHelpFileProvider.h>
#include <vngui/membrane/DesignPages.h>

#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace {

// The pages need the help of the program; a minimal book serves.
std::string HelpFolder()
{
    const auto folder = std::filesystem::temp_directory_path() / ("ro_pages_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    static const std::filesystem::path removed = folder;
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(removed, ec);
    });
    wxFFileOutputStream file(wxString((folder / VTHelpFileProvider::kBookName).string()));
    wxZipOutputStream zip(file);
    zip.PutNextEntry("book.hhp");
    const std::string project = "[OPTIONS]\nTitle=Help\nDefault topic=index.htm\n\n[FILES]\nindex.htm\n";
    zip.Write(project.data(), project.size());
    zip.PutNextEntry("index.htm");
    zip.Write("<html></html>", 13);
    zip.Close();
    return folder.string();
}

bool PrepareGui()
{
    static int ready = -1;
    if (ready < 0) {
        ready = 0;
        if (std::getenv("DISPLAY")) {
            static int argc = 1;
            static char name[] = "ro_pages_bench";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp);
            if (wxEntryStart(argc, argv)) {
                rotest::OpenDatabases();
                ready = 1;
            }
        }
    }
    return ready == 1;
}

void BM_DesignPageRecoveryEdit(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    wxMemoryOutputStream sample;
    project->SaveDesignToMemory(sample);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new RODesignPanel(project.get(), frame, wxString(), help);
    RODesignPass* pass = page->GetPassPage(1);
    int i = 0;
    for (auto _ : state) {
        project->LoadDesignFromMemory(sample);
        project->Detail("pass/recovery.rate", 1).SetValue(i++ % 2 ? 74.0 : 76.0);
        pass->Recalculate();
        benchmark::DoNotOptimize(project->GetDouble("pass/pressure.feed", 1));
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_DesignPageRecoveryEdit)->Unit(benchmark::kMillisecond);

// The same edit with the whole-design snapshot the undo history stores after it.
void BM_DesignPageRecoveryEditWithHistory(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new RODesignPanel(project.get(), frame, wxString(), help);
    RODesignPass* pass = page->GetPassPage(1);
    int i = 0;
    for (auto _ : state) {
        project->Detail("pass/recovery.rate", 1).SetValue(i++ % 2 ? 74.0 : 76.0);
        pass->Recalculate();
        pass->AddToHistory("Pass 1: Recovery changed");
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_DesignPageRecoveryEditWithHistory)->Unit(benchmark::kMillisecond);

// Restoring the design from the snapshot the undo history keeps (undo, redo and a comparison run
// restore it this way), without the refresh of the page after it.
void BM_DesignSnapshotRestore(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    wxMemoryOutputStream snapshot;
    project->SaveDesignToMemory(snapshot);
    for (auto _ : state) {
        project->LoadDesignFromMemory(snapshot);
        benchmark::DoNotOptimize(project->GetDouble("pass/pressure.feed", 1));
    }
}
BENCHMARK(BM_DesignSnapshotRestore)->Unit(benchmark::kMillisecond);

// A design stored for undo or for the run comparison and restored again, in the two forms a
// stored design can take: 0 the whole project document, 1 the binary snapshot. The bytes held per
// stored design are counted as well: the undo history keeps up to 32 of them, a comparison
// thousands.
void BM_DesignStoredAndRestoredByForm(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    const bool snapshot = state.range(0) == 1;
    std::size_t bytes = 0;
    for (auto _ : state) {
        wxMemoryOutputStream stored;
        if (snapshot)
            project->SaveDesignToMemory(stored);
        else
            project->GetProjectData()->SaveToMemory(stored);
        bytes = stored.GetLength();
        project->LoadDesignFromMemory(stored);
        benchmark::DoNotOptimize(project->GetDouble("pass/pressure.feed", 1));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DesignStoredAndRestoredByForm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One undo and one redo on the design page, each with the page's refresh after it: two restores
// per iteration.
void BM_DesignPageUndoRedo(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new RODesignPanel(project.get(), frame, wxString(), help);
    RODesignPass* pass = page->GetPassPage(1);
    project->Detail("pass/recovery.rate", 1).SetValue(74.0);
    pass->Recalculate();
    pass->AddToHistory("Pass 1: Recovery changed");
    for (auto _ : state) {
        page->Undo(1, membrane::kDesignRestored);
        wxTheApp->ProcessPendingEvents();
        page->Redo(1, membrane::kDesignRestored);
        wxTheApp->ProcessPendingEvents();
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_DesignPageUndoRedo)->Unit(benchmark::kMillisecond);

} // namespace

namespace {
// The parts of the edit path on their own.
void BM_DesignPageParts(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    wxMemoryOutputStream sample;
    project->SaveDesignToMemory(sample);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    auto* page = new RODesignPanel(project.get(), frame, wxString(), help);
    RODesignPass* pass = page->GetPassPage(1);
    for (auto _ : state) {
        switch (state.range(0)) {
        case 0: project->LoadDesignFromMemory(sample); break;
        case 1:
            project->CalculateDesign(1);
            project->UpdatePowerParameters(1);
            project->CalculatePower();
            break;
        case 2: pass->TransferDetailsToWindow(); break;
        case 3: pass->GetResults()->TransferDetailsToWindow(); break;
        case 4: pass->GetParams()->TransferDetailsToWindow(); break;
        default: pass->RefreshDiagramConfig(); break;
        }
    }
    frame->Destroy();
    wxTheApp->ProcessPendingEvents();
}
BENCHMARK(BM_DesignPageParts)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
} // namespace

namespace {
// Storing comparison runs: n runs of the sample's design added one after another to the run
// comparison of the design page (snapshot, captured values, grid row). The runs per second are
// the same for 500 as for 2 000 runs: the last run stored costs what the first did.
void BM_ComparisonRunsStored(benchmark::State& state)
{
    if (!PrepareGui()) {
        state.SkipWithError("no display");
        return;
    }
    static VTHelpFileProvider help(HelpFolder(), "en");
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    const int runs = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        project->ClearRuns();
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bench");
        auto* page = new RODesignPanel(project.get(), frame, wxString(), help);
        RunComparisonPage* comparison = page->GetComparison();
        state.ResumeTiming();
        for (int r = 0; r < runs; ++r)
            comparison->AddCurrentRun(wxString::Format("Run %d", r + 1));
        state.PauseTiming();
        benchmark::DoNotOptimize(comparison->GetRunCount());
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * runs);
    project->ClearRuns();
}
BENCHMARK(BM_ComparisonRunsStored)->Arg(500)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

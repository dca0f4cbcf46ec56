// The import dialog's own path over an exchange file of many small projects: the file listed (each
// entry checked against its checksum and titled), every project selected and the import run
// (each read again, verified and stored). The listing and the storing are timed apart as
// counters beside the whole. Needs a display (the tests run under Xvfb); without one the
// benchmark reports that it was skipped.
//
//   xvfb-run -a build/bench/vnbase_import_dialog_bench --benchmark_repetitions=5
#include "StorageTestSupport.h"

#include <pagesupport/ExchangeArchive.h>
#include <pagesupport/FixedPaths.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vnbase/project/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ModuleBase.h>

#include <benchmark/benchmark.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

bool Toolkit()
{
    static const bool started = [] {
        if (!guitest::StartToolkit("vnbase_import_dialog_bench"))
            return false;
        wxTheApp->CallOnInit();
        ui::SetMessageBoxHandler([](const wxString&, const wxString&, long, wxWindow*) { return int(wxID_OK); });
        // A failed check of the toolkit is told on standard error: its dialog would wait for an
        // answer no one gives.
        wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& cond,
                              const wxString& msg) {
            std::fprintf(stderr, "toolkit check failed: %s:%d %s %s\n", file.utf8_str().data(), line,
                         cond.utf8_str().data(), msg.utf8_str().data());
        });
        storage_test::OpenCatalogue();
        return true;
    }();
    return started;
}

// One small combined project as an export writes it: one reverse-osmosis step of a few
// details, numbered.
std::string SmallProject(int number)
{
    return "<?xml version=\"1.0\"?><zuvuvuz2><metaproject id=\"0\"><details>"
           "<detail class=\"project\" name=\"prj.no\" type=\"string\" unit=\"\" value=\"B-" +
           std::to_string(number) +
           "\" rangeflag=\"0\"/>"
           "<detail class=\"project\" name=\"prj.title\" type=\"string\" unit=\"\" value=\"Plant\" rangeflag=\"0\"/>"
           "</details><structure><project id=\"0\"><details>"
           "<detail class=\"project\" name=\"mtype\" type=\"string\" unit=\"\" value=\"RO\" rangeflag=\"0\"/>"
           "<detail class=\"project\" name=\"qbrutto\" type=\"double\" unit=\"m3/h\" value=\"12.5\" rangeflag=\"0\"/>"
           "</details></project></structure></metaproject></zuvuvuz2>";
}

std::string Archive(int count)
{
    return testexchange::Archive(count, SmallProject);
}

double Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void ImportDialog(benchmark::State& state)
{
    if (!Toolkit()) {
        state.SkipWithError("no display: run it under xvfb-run");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const fs::path file = fs::temp_directory_path() /
                          ("vn_import_dialog_bench_" + std::to_string(::getpid()) + "_" + std::to_string(count) + ".vxf");
    {
        const std::string archive = Archive(count);
        std::ofstream(file, std::ios::binary).write(archive.data(), static_cast<std::streamsize>(archive.size()));
    }
    testpaths::FixedPaths paths;
    VtModuleInformation information;
    DataOnlyProjectAllocator allocator;
    double listing = 0.0, storing = 0.0;
    int runs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path database = storage_test::FreshProjectDatabase("import_dialog_" + std::to_string(count));
        state.ResumeTiming();
        int imported = 0;
        {
            ImportProjectsDialogFile dialog(paths, information, allocator, LoggerRef(), 1,
                                            std::make_unique<wxString>("project"), nullptr, 18000, "Import projects");
            const auto listed = std::chrono::steady_clock::now();
            dialog.SetFiles({wxString(file.string())});
            listing += Since(listed);
            wxCommandEvent all(wxEVT_BUTTON, wxID_YESTOALL);
            dialog.GetEventHandler()->ProcessEvent(all);
            const auto started = std::chrono::steady_clock::now();
            // The dialog's own start button: the gauge's range set, the log cleared, the run made.
            wxCommandEvent start(wxEVT_BUTTON, wxID_OK);
            dialog.GetEventHandler()->ProcessEvent(start);
            storing += Since(started);
            imported = dialog.GetImportedCount();
            dialog.Destroy();
        }
        ++runs;
        state.PauseTiming();
        ProjectDatabase::Close();
        std::error_code ec;
        fs::remove(database, ec);
        state.ResumeTiming();
        if (imported != count) {
            state.SkipWithError(("imported " + std::to_string(imported) + " of " + std::to_string(count)).c_str());
            break;
        }
    }
    std::error_code ec;
    fs::remove(file, ec);
    if (runs > 0) {
        state.counters["listed_ms"] = 1000.0 * listing / runs;
        state.counters["stored_ms"] = 1000.0 * storing / runs;
        state.counters["per_project_ms"] = 1000.0 * (listing + storing) / runs / count;
    }
}

} // namespace

BENCHMARK(ImportDialog)->Arg(200)->Arg(2000)->Iterations(1)->Unit(benchmark::kMillisecond);

// The largest closed-circuit project the program holds, 32 calculated steps, taken through the
// life of a project that is passed on: stored, reopened, exported to an exchange file and
// imported from it again. Each phase's time and the peak resident memory it reached (VmHWM,
// started again from the memory resident before the phase) are counters beside the whole.
#include "VoziTestSupport.h"

#include <pagesupport/FixedPaths.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ModuleBase.h>

#include <wx/init.h>
#include <wx/log.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <malloc.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class Information : public ModuleInformation {
public:
    int GetModuleVersion(const std::string&) const override { return 100; }
    int GetModulePageList(const std::string&) const override { return 0; }
};

// Closed-circuit steps made in this process and loaded from the project database.
class VoziAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int id, bool copy,
                                 const LoggerRef& logger) const override
    {
        auto* project = new VOZIProject(100, 1, 1, id, copy, logger);
        project->GetProjectData()->SetModuleType(wxString::FromUTF8(type));
        if (id > 0)
            project->Load();
        return ModuleProjectHandle(project, [](Project* p) { delete p; });
    }
};

struct Services {
    testpaths::FixedPaths paths;
    Information information;
    VoziAllocator allocator;
    MetaProject Make() const { return MetaProject(paths, LoggerRef(), information, allocator); }
};

double StatusMegabytes(const std::string& key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0)
            return std::stod(line.substr(key.size())) / 1024.0;
    return 0.0;
}

void ResetPeak()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Runs one phase: its seconds and its peak go to the phase's counters (averaged over the runs).
template <typename Fn>
bool Phase(benchmark::State& state, const std::string& name, int runs, Fn&& fn)
{
    ResetPeak();
    state.counters[name + "_from_MB"] = StatusMegabytes("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    const bool ok = fn();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters[name + "_ms"] = state.counters[name + "_ms"].value + 1000.0 * seconds / runs;
    state.counters[name + "_peak_MB"] = std::max(state.counters[name + "_peak_MB"].value, StatusMegabytes("VmHWM:"));
    return ok;
}

void ClosedCircuitRoundTrip(benchmark::State& state)
{
    static bool prepared = [] {
        wxInitialize();
        vozitest::OpenDatabases();
        return true;
    }();
    (void)prepared;
    wxLogNull quiet;
    static Services services;
    const int steps = static_cast<int>(state.range(0));
    const int runs = static_cast<int>(state.max_iterations);
    const fs::path file = fs::temp_directory_path() / ("vn_vozi_round_trip_" + std::to_string(::getpid()) + ".vxf");
    // Every run stores its project beside those of the runs before it in the same database, which
    // refuses a second project of the same number and title: each run's project has a number of
    // its own.
    static int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const wxString number = wxString::Format("CC-32-%d", ++run);
        // The project the engineer built is closed once stored: the later phases work from the
        // database and the file, as they do when the project is passed on, and their peaks are
        // not raised by a copy of the steps that none of them reads.
        auto project = std::make_unique<MetaProject>(services.Make());
        project->SetText("project/prj.no", number);
        project->SetText("project/prj.title", "Closed circuit");
        for (int k = 0; k < steps; ++k) {
            std::unique_ptr<VOZIProject> step = vozitest::NewProject();
            vozitest::EnterBrackishDesign(*step);
            vozitest::CalculateAll(*step);
            project->InsertProductWaterProject(ModuleProjectHandle(step.release(), [](Project* p) { delete p; }));
        }
        project->SetIsChanged(true);
        state.ResumeTiming();
        int id = 0;
        bool ok = Phase(state, "store", runs, [&] {
            if (!project->Save(1, true))
                return false;
            id = project->GetPid();
            return id > 0;
        });
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
        ok = ok && Phase(state, "reopen", runs, [&] {
            MetaProject reopened = services.Make();
            return reopened.LoadFromDatabase(id) && reopened.GetRoutes().size() == static_cast<std::size_t>(steps);
        });
        ok = ok && Phase(state, "export", runs, [&] {
            wxString failed;
            return exchange::SaveProjectsToFile({{id, number + " / Closed circuit"}}, file.string(), failed,
                                                [] { return services.Make(); });
        });
        ok = ok && Phase(state, "import", runs, [&] {
            const exchange::ImportResult result =
                exchange::ImportFile(file.string(), 1, [] { return services.Make(); });
            return result.imported == 1 && result.errors.empty();
        });
        if (!ok) {
            state.SkipWithError("a phase of the round trip failed");
            break;
        }
    }
    std::error_code ec;
    state.counters["file_kB"] = static_cast<double>(fs::file_size(file, ec)) / 1024.0;
    fs::remove(file, ec);
}

} // namespace

BENCHMARK(ClosedCircuitRoundTrip)->Arg(32)->Iterations(1)->Unit(benchmark::kMillisecond);

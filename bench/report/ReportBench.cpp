// Print the reverse-osmosis sample as a PDF: every page of its design report, in English and in
// German (catalogue read per print, as the print command does).
#include "ReportTestSupport.h"

#include <vnbase/environment/UiHooks.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vngui/panels/PageSelectionDialog.h>

#include <wx/app.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include <unistd.h>

namespace {

struct Sample {
    testpaths::FixedPaths paths = testpaths::InstalledPaths(VN_DIST_DIR);
    reporttest::Information information;
    reporttest::ROAllocator allocator;
    std::unique_ptr<MetaProject> project;
};

Sample& Prepared()
{
    static Sample sample;
    if (!sample.project) {
        static int argc = 1;
        static char name[] = "report_bench";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        wxEntryStart(argc, argv);
        const int id = reporttest::ImportSample();
        sample.project = std::make_unique<MetaProject>(sample.paths, LoggerRef(), sample.information, sample.allocator);
        sample.project->LoadFromDatabase(id);
    }
    return sample;
}

void PrintSample(benchmark::State& state, const char* language)
{
    Sample& sample = Prepared();
    sample.project->GetProjectData()->ChangePrintoutLanguage(language);
    const auto pages = printing::AllPagesOfFirstReports(*sample.project);
    const std::filesystem::path locale(sample.paths.GetLocalePath());
    for (auto _ : state) {
        const std::string pdf = printing::RenderReport(*sample.project, pages, locale);
        benchmark::DoNotOptimize(pdf.size());
        state.counters["bytes"] = static_cast<double>(pdf.size());
    }
}

void BM_PrintSampleEnglish(benchmark::State& state) { PrintSample(state, "en_GB"); }
void BM_PrintSampleGerman(benchmark::State& state) { PrintSample(state, "de_DE"); }
BENCHMARK(BM_PrintSampleEnglish)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintSampleGerman)->Unit(benchmark::kMillisecond);

// The print command of the project window: the page selection (its starting choice taken), the
// file name asked through the program's file dialog hook (answered without a dialog), the report
// rendered and written to disk, the viewer not started and the success message answered.
void PrintPath(benchmark::State& state)
{
    Sample& sample = Prepared();
    sample.project->GetProjectData()->ChangePrintoutLanguage("en_GB");
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("vn_print_path_bench_" + std::to_string(::getpid()) + ".pdf");
    int dialogs = 0;
    const auto modal = ui::SetModalDialogHandler([&](wxDialog&) {
        ++dialogs;
        return int(wxID_OK);
    });
    const auto file = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
            return wxString(pdf.string());
        });
    const auto message = ui::SetMessageBoxHandler([](const wxString&, const wxString&, long, wxWindow*) { return int(wxID_OK); });
    const auto opener = ui::SetDesktopOpener([](const wxString&) { return true; });
    for (auto _ : state) {
        VtReportController controller(nullptr);
        controller.CreateReport(*sample.project);
        std::error_code ec;
        state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(pdf, ec));
    }
    ui::SetModalDialogHandler(modal);
    ui::SetFileDialogHandler(file);
    ui::SetMessageBoxHandler(message);
    ui::SetDesktopOpener(opener);
    std::error_code ec;
    if (!std::filesystem::exists(pdf, ec) || dialogs == 0)
        state.SkipWithError("no PDF was written through the print path");
    std::filesystem::remove(pdf, ec);
}
BENCHMARK(PrintPath)->Unit(benchmark::kMillisecond);

} // namespace

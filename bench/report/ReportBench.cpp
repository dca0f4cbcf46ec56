// Print the reverse-osmosis sample as a PDF: every page of its design report, in English and in
// German (catalogue read per print, as the print command does).
#include "ReportTestSupport.h"

#include <vnbase/projectwindow/ProjectPrinting.h>

#include <wx/app.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

struct Sample {
    reporttest::BuildPaths paths;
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

} // namespace

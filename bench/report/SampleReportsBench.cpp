// Every module's sample printed whole: the sample opened in its project window, then every page of
// the first report of its module rendered to a PDF (texts from the locale folder's catalogues), as
// the print command does with every optional page ticked.
#include <pagesupport/FixedPaths.h>
#include <pagesupport/SampleScenario.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ProjectPrinting.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

void SampleReport(benchmark::State& state, pagetest::SampleModule module)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    pagetest::SampleScenario sample(module.folder);
    const int id = sample.OpenSample(module.type);
    if (id == 0 || !sample.Panel()) {
        state.SkipWithError("the catalogue has no sample of this module");
        sample.Finish();
        return;
    }
    const MetaProject& project = sample.Panel()->GetMetaProject();
    const auto pages = printing::AllPagesOfFirstReports(project);
    const std::filesystem::path locale(testpaths::InstalledPaths(VN_DIST_DIR).GetLocalePath());
    std::size_t bytes = 0;
    for (auto _ : state) {
        try {
            const std::string pdf = printing::RenderReport(project, pages, locale);
            bytes = pdf.size();
            benchmark::DoNotOptimize(pdf.data());
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["reports"] = static_cast<double>(pages.size());
    if (bytes == 0)
        state.SkipWithError("no PDF was rendered");
    sample.Finish();
}

const bool registered = [] {
    for (const pagetest::SampleModule& module : pagetest::kSampleModules)
        benchmark::RegisterBenchmark((std::string("SampleFullReport/") + module.type).c_str(), SampleReport, module)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

} // namespace

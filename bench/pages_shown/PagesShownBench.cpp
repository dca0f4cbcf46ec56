// An engineer stepping through a project: each module's sample opened in its project window and
// every page of its tree chosen once (the first showing builds, fills and lays out the page), then
// every page once more (the second showing). Reported per module and walk: the slowest page (its
// label in the benchmark's label) and the whole walk, in milliseconds. One iteration each: a first
// showing happens once per window.
#include <pagesupport/SampleScenario.h>

#include <vngui/controls/VtPanel.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Showing {
    double slowest = 0.0, total = 0.0;
    wxString slowestPage;
    std::string each; // "label ms, ..." in tree order
    int pages = 0, missing = 0;
};

Showing ShowEveryPage(pagetest::SampleScenario& walk)
{
    Showing showing;
    for (const wxString& label : walk.PageNames()) {
        const auto t0 = std::chrono::steady_clock::now();
        VtPanel* page = walk.ChoosePage(label); // the selection events of a click, then the queued events
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (!page) {
            ++showing.missing;
            continue;
        }
        ++showing.pages;
        showing.total += ms;
        showing.each += (showing.each.empty() ? "" : ", ") + label.utf8_string() + " " + std::to_string(std::lround(ms));
        if (ms > showing.slowest) {
            showing.slowest = ms;
            showing.slowestPage = label;
        }
    }
    // Back to the information page, so that the next walk chooses its first page anew.
    walk.ChooseInformation();
    return showing;
}

void PagesShown(benchmark::State& state, pagetest::SampleModule module)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        pagetest::SampleScenario walk(module.folder);
        const int id = walk.OpenSample(module.type);
        if (id == 0 || !walk.Open(id)) {
            state.SkipWithError("the catalogue has no sample of this module");
            walk.Finish();
            break;
        }
        pagetest::Idle();
        state.ResumeTiming();
        const Showing first = ShowEveryPage(walk);
        const Showing second = ShowEveryPage(walk);
        state.PauseTiming();
        state.counters["pages"] = first.pages;
        state.counters["first_slowest_ms"] = first.slowest;
        state.counters["first_total_ms"] = first.total;
        state.counters["second_slowest_ms"] = second.slowest;
        state.counters["second_total_ms"] = second.total;
        // Every page's milliseconds, the first showing and then the second, slowest page first.
        state.SetLabel("slowest " + first.slowestPage.utf8_string() + " / " + second.slowestPage.utf8_string() +
                       "; first: " + first.each + "; second: " + second.each);
        if (first.missing || second.missing || first.pages == 0)
            state.SkipWithError("a page of the tree was not shown");
        walk.Finish();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    for (const pagetest::SampleModule& module : pagetest::kSampleModules)
        benchmark::RegisterBenchmark((std::string("PagesShown/") + module.type).c_str(), PagesShown, module)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

} // namespace

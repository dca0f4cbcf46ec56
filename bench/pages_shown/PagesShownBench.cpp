// An engineer stepping through a project: each module's sample opened in its project window and
// every page of its tree chosen once (the first showing builds, fills and lays out the page), then
// every page once more (the second showing). Reported per module and walk: the slowest page (its
// label in the benchmark's label) and the whole walk, in milliseconds, and what the slowest first
// showing made, by kind of window; each page's milliseconds are followed by its windows in
// brackets. One iteration each: a first showing happens once per window.
#include "PageWalk.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void PagesShown(benchmark::State& state, pagetest::SampleModule module)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        pagetest::SampleScenario scenario(module.folder);
        if (!pagebench::OpenSampleWindow(state, scenario, module))
            break;
        state.ResumeTiming();
        const pagebench::Walk first = pagebench::ShowEveryPage(scenario);
        const pagebench::Walk second = pagebench::ShowEveryPage(scenario);
        state.PauseTiming();
        const pagebench::ShownPage* slowest = first.Slowest();
        const pagebench::ShownPage* slowestAgain = second.Slowest();
        if (first.missing || second.missing || !slowest || !slowestAgain) {
            state.SkipWithError("a page of the tree was not shown");
            scenario.Finish();
            break;
        }
        state.counters["pages"] = static_cast<double>(first.pages.size());
        state.counters["first_slowest_ms"] = slowest->ms;
        state.counters["first_total_ms"] = first.Total();
        state.counters["second_slowest_ms"] = slowestAgain->ms;
        state.counters["second_total_ms"] = second.Total();
        const pagetest::ControlCount& made = slowest->count;
        state.counters["windows"] = made.Total();
        state.counters["labels"] = made.labels;
        state.counters["texts"] = made.texts;
        state.counters["choices"] = made.choices;
        state.counters["buttons"] = made.buttons;
        state.counters["checks"] = made.checks;
        state.counters["notebooks"] = made.notebooks;
        state.counters["tabs"] = made.tabs;
        state.counters["grids"] = made.grids;
        state.counters["panels"] = made.panels;
        state.counters["other"] = made.other;
        state.SetLabel("slowest " + slowest->label.utf8_string() + " / " + slowestAgain->label.utf8_string() +
                       "; first: " + first.Each() + "; second: " + second.Each());
        scenario.Finish();
        state.ResumeTiming();
    }
}

const bool registered = pagebench::RegisterPerModule("PagesShown", PagesShown);

} // namespace

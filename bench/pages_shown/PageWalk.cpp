/*
 * Times the showing of each page in a sample's project window and summarises the results.
 * OpenSampleWindow has to succeed first; ShowEveryPage then fills a Walk, and the Walk's methods
 * work only from the pages stored in it. RegisterPerModule ties a benchmark function to each
 * sample module.
 */
#include "PageWalk.h"

#include <vngui/controls/VtPanel.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#endif

namespace pagebench {

void BeginCount()
{
#ifdef CALLGRIND_ZERO_STATS
    CALLGRIND_ZERO_STATS;
#endif
}

void EndCount(const std::string& what)
{
#ifdef CALLGRIND_DUMP_STATS_AT
    CALLGRIND_DUMP_STATS_AT(what.c_str());
#else
    (void)what;
#endif
}

const ShownPage* Walk::Slowest() const
{
    const auto it = std::max_element(pages.begin(), pages.end(),
                                     [](const ShownPage& a, const ShownPage& b) { return a.ms < b.ms; });
    // Null for a walk without pages; otherwise it points into pages, so it holds only while this
    // Walk lives and its vector is unchanged. Of equal times the first wins.
    return it == pages.end() ? nullptr : &*it;
}

const ShownPage* Walk::Fewest() const
{
    const auto it = std::min_element(pages.begin(), pages.end(), [](const ShownPage& a, const ShownPage& b) {
        return a.count.Total() < b.count.Total();
    });
    return it == pages.end() ? nullptr : &*it;
}

double Walk::Total() const
{
    double total = 0.0;
    for (const ShownPage& page : pages)
        total += page.ms;
    return total;
}

std::string Walk::Each() const
{
    std::string text;
    // Times are rounded to whole milliseconds: 298.6 ms with 271 windows adds "299 (271)" after
    // the label.
    for (const ShownPage& page : pages)
        text += (text.empty() ? "" : ", ") + page.label.utf8_string() + " " + std::to_string(std::lround(page.ms)) +
                " (" + std::to_string(page.count.Total()) + ")";
    return text;
}

Walk ShowEveryPage(pagetest::SampleScenario& scenario)
{
    Walk walk;
    for (const wxString& label : scenario.PageNames()) {
        BeginCount();
        const auto t0 = std::chrono::steady_clock::now();
        VtPanel* page = scenario.ChoosePage(label); // the selection events of a click, then the queued events
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // The clock has already been read, so writing the profile does not count in ms.
        EndCount("ours " + label.utf8_string());
        if (!page) {
            ++walk.missing;
            continue;
        }
        walk.pages.push_back({label, ms, pagetest::CountControls(page)});
    }
    scenario.ChooseInformation();
    return walk;
}

bool OpenSampleWindow(benchmark::State& state, pagetest::SampleScenario& scenario,
                      const pagetest::SampleModule& module)
{
    const int id = scenario.OpenSample(module.type);
    if (id == 0 || !scenario.Open(id)) {
        state.SkipWithError("the catalogue has no sample of this module");
        scenario.Finish();
        return false;
    }
    // Events left from opening would otherwise run during the first page's timing.
    pagetest::Idle();
    return true;
}

bool RegisterPerModule(const std::string& family, void (*walk)(benchmark::State&, pagetest::SampleModule))
{
    for (const pagetest::SampleModule& module : pagetest::kSampleModules)
        benchmark::RegisterBenchmark((family + "/" + module.type).c_str(), walk, module)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    // The constant result lets a namespace-scope constant's initialiser do the registering, before
    // main runs.
    return true;
}

} // namespace pagebench

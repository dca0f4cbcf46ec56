#pragma once
// A walk through every page of a sample's project window, timing each showing and counting
// what the shown page holds.
#include <pagesupport/SampleScenario.h>
#include <pagesupport/WindowCount.h>

#include <benchmark/benchmark.h>

#include <wx/string.h>

#include <string>
#include <vector>

namespace pagebench {

struct ShownPage {
    wxString label;
    double ms = 0.0; // choosing the page's tree item and the queued events after it
    pagetest::ControlCount count;
};

struct Walk {
    std::vector<ShownPage> pages; // in tree order
    int missing = 0;              // tree items that showed no page

    const ShownPage* Slowest() const;
    const ShownPage* Fewest() const; // the page with the fewest windows
    double Total() const;
    // "Water analysis 299 (271), ...": each page's milliseconds and its windows, in tree order.
    std::string Each() const;
};

// Under callgrind, the instructions between the two are written out as a profile of their own
// named `what` ("ours Water analysis"), so that each showing can be read and compared alone;
// without it both do nothing.
void BeginCount();
void EndCount(const std::string& what);

// Every page of the first step chosen once in tree order, each timed alone, counted after its
// timing; then back to the information page, so that a next walk chooses its first page anew.
Walk ShowEveryPage(pagetest::SampleScenario& scenario);

// Opens the module's sample in the scenario's project window and lets its queued events run;
// false, with the benchmark told why and the scenario finished, when the catalogue has none.
bool OpenSampleWindow(benchmark::State& state, pagetest::SampleScenario& scenario,
                      const pagetest::SampleModule& module);

// Registers the walk once per module with a sample, as "<family>/<module>": one iteration each,
// as a first showing happens once per window, reported in milliseconds.
bool RegisterPerModule(const std::string& family, void (*walk)(benchmark::State&, pagetest::SampleModule));

} // namespace pagebench

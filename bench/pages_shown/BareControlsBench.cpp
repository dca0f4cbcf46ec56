// What the toolkit alone needs to make and show the windows of a page. Each module's sample is
// walked as in PagesShown and every page's windows counted; then, in a plain frame of the project
// window's size, a notebook page is filled with as many plain controls of each kind as each
// page holds (short labels, fields showing a number, choices with that page's average number of
// entries, buttons, check boxes, notebooks with as many tabs, grids of that page's average size,
// panels) in a grid sizer, laid out, shown and given the queued events as choosing a page in the
// project window is, every page in the walk's order taking the place of the one before. Reported
// for the module's slowest page, and for its page with the fewest windows: what a page costs
// whatever it holds. Windows of other kinds (bitmaps, static boxes, lines, splitters) are
// counted, named in the label and not made.
#include "PageWalk.h"

#include <benchmark/benchmark.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr int kWalks = 5; // bare walks: the first, and the mean of all

// The page with the controls of `count`, made in `book` and not yet added to it.
wxWindow* MakeBarePage(wxNotebook* book, const pagetest::ControlCount& count)
{
    auto* page = new wxScrolledWindow(book, wxID_ANY);
    page->SetScrollRate(10, 10);
    auto* grid = new wxFlexGridSizer(8, 4, 4);
    for (int i = 0; i < count.labels; ++i)
        grid->Add(new wxStaticText(page, wxID_ANY, wxString::Format("Label %d", i)));
    for (int i = 0; i < count.texts; ++i)
        grid->Add(new wxTextCtrl(page, wxID_ANY, "12.5", wxDefaultPosition, wxSize(80, -1)));
    wxArrayString entries;
    for (int i = 0; i < count.AverageItems(); ++i)
        entries.Add(wxString::Format("Entry %d", i));
    for (int i = 0; i < count.choices; ++i) {
        auto* choice = new wxChoice(page, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries);
        if (!entries.empty())
            choice->SetSelection(0);
        grid->Add(choice);
    }
    for (int i = 0; i < count.buttons; ++i)
        grid->Add(new wxButton(page, wxID_ANY, "Calculate"));
    for (int i = 0; i < count.checks; ++i)
        grid->Add(new wxCheckBox(page, wxID_ANY, "Option"));
    for (int i = 0; i < count.tables; ++i) {
        auto* table = new wxGrid(page, wxID_ANY, wxDefaultPosition, wxSize(300, 150));
        table->CreateGrid(count.AverageGridRows(), count.AverageGridColumns());
        for (int r = 0; r < table->GetNumberRows(); ++r)
            for (int c = 0; c < table->GetNumberCols(); ++c)
                table->SetCellValue(r, c, "12.5");
        grid->Add(table);
    }
    for (int i = count.tables; i < count.grids; ++i)
        grid->Add(new wxListCtrl(page, wxID_ANY, wxDefaultPosition, wxSize(300, 150), wxLC_REPORT));
    // The tabs are panels too, and so is the page itself: the plain panels are what is left.
    for (int i = 0; i < count.notebooks; ++i) {
        auto* nested = new wxNotebook(page, wxID_ANY, wxDefaultPosition, wxSize(300, 150));
        const int tabs = count.tabs / count.notebooks + (i < count.tabs % count.notebooks ? 1 : 0);
        for (int t = 0; t < tabs; ++t)
            nested->AddPage(new wxPanel(nested), wxString::Format("Tab %d", t));
        grid->Add(nested);
    }
    for (int i = 1 + count.tabs; i < count.panels; ++i)
        grid->Add(new wxPanel(page, wxID_ANY, wxDefaultPosition, wxSize(20, 20)));
    page->SetSizer(grid);
    return page;
}

// Every page of the walk in its order as a bare page, each taking the place of the one before
// as choosing a page in the project window does (taking the shown page away is part of showing
// the next); the milliseconds of each, in the walk's order.
std::vector<double> BareWalk(wxNotebook* book, const pagebench::Walk& walk)
{
    std::vector<double> ms;
    for (const pagebench::ShownPage& shown : walk.pages) {
        pagebench::BeginCount();
        const auto t0 = std::chrono::steady_clock::now();
        if (book->GetPageCount())
            book->DeletePage(0);
        wxWindow* page = MakeBarePage(book, shown.count);
        book->AddPage(page, "Page", true);
        page->Layout();
        pagetest::Idle();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        pagebench::EndCount("bare " + shown.label.utf8_string());
    }
    // Back to an empty notebook, as the project window goes back to its information page.
    if (book->GetPageCount())
        book->DeletePage(0);
    pagetest::Idle();
    return ms;
}

// One page's milliseconds in the first bare walk and on average over all of them.
struct Showings {
    double first = 0.0, mean = 0.0;
};

Showings Of(const std::vector<std::vector<double>>& walks, std::size_t page)
{
    double sum = 0.0;
    for (const std::vector<double>& walk : walks)
        sum += walk[page];
    return {walks.front()[page], sum / walks.size()};
}

void SetCounts(benchmark::State& state, const pagetest::ControlCount& count)
{
    state.counters["windows"] = count.Total();
    state.counters["labels"] = count.labels;
    state.counters["texts"] = count.texts;
    state.counters["choices"] = count.choices;
    state.counters["choice_entries"] = count.AverageItems();
    state.counters["buttons"] = count.buttons;
    state.counters["checks"] = count.checks;
    state.counters["notebooks"] = count.notebooks;
    state.counters["tabs"] = count.tabs;
    state.counters["grids"] = count.grids;
    state.counters["panels"] = count.panels;
    state.counters["other"] = count.other;
}

void BareControls(benchmark::State& state, pagetest::SampleModule module)
{
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // The live count: the sample's pages as this build makes them.
        pagetest::SampleScenario scenario(module.folder);
        if (!pagebench::OpenSampleWindow(state, scenario, module))
            break;
        const pagebench::Walk walk = pagebench::ShowEveryPage(scenario);
        const wxSize windowSize = scenario.Window()->GetSize();
        scenario.Finish();
        const pagebench::ShownPage* slowest = walk.Slowest();
        const pagebench::ShownPage* fewest = walk.Fewest();
        if (walk.missing || !slowest || !fewest) {
            state.SkipWithError("a page of the tree was not shown");
            break;
        }

        auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare controls", wxPoint(0, 0), windowSize);
        auto* book = new wxNotebook(frame, wxID_ANY);
        frame->Show();
        pagetest::Idle(10);
        state.ResumeTiming();
        std::vector<std::vector<double>> bareWalks;
        for (int i = 0; i < kWalks; ++i)
            bareWalks.push_back(BareWalk(book, walk));
        state.PauseTiming();
        frame->Destroy();
        pagetest::Idle();

        const Showings bare = Of(bareWalks, static_cast<std::size_t>(slowest - walk.pages.data()));
        const Showings bareFewest = Of(bareWalks, static_cast<std::size_t>(fewest - walk.pages.data()));
        SetCounts(state, slowest->count);
        state.counters["page_first_ms"] = slowest->ms;
        state.counters["bare_first_ms"] = bare.first;
        state.counters["bare_mean_ms"] = bare.mean;
        state.counters["fewest_windows"] = fewest->count.Total();
        state.counters["fewest_page_first_ms"] = fewest->ms;
        state.counters["fewest_bare_first_ms"] = bareFewest.first;
        state.counters["fewest_bare_mean_ms"] = bareFewest.mean;
        state.counters["walk_first_ms"] = walk.Total();
        state.counters["bare_walk_first_ms"] = std::accumulate(bareWalks.front().begin(), bareWalks.front().end(), 0.0);
        std::string bareEach;
        for (std::size_t i = 0; i < walk.pages.size(); ++i)
            bareEach += (i ? ", " : "") + walk.pages[i].label.utf8_string() + " " +
                        std::to_string(std::lround(bareWalks.front()[i]));
        state.SetLabel(slowest->label.utf8_string() + ": " + slowest->count.Summary() + " (other: " +
                       slowest->count.OtherSummary() + "); window " + std::to_string(windowSize.x) + "x" +
                       std::to_string(windowSize.y) + "; fewest " + fewest->label.utf8_string() + ": " +
                       fewest->count.Summary() + "; pages: " + walk.Each() + "; bare: " + bareEach);
        state.ResumeTiming();
    }
}

const bool registered = pagebench::RegisterPerModule("BareControls", BareControls);

} // namespace

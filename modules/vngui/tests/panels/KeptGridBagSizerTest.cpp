// The grid-bag sizer that keeps its worked-out rows and columns: after every change an item,
// the grid or the window may see (an item's least size, its visibility, position or span, a
// nested item's size, the empty-cell size, another window size) it lays its items out exactly
// as the toolkit's own grid-bag sizer does; a grid laid out again unchanged stays where it was.
#include "PanelTestSupport.h"

#include <vngui/membrane/KeptGridBagSizer.h>

#include <wx/gbsizer.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <vector>

using namespace paneltest;

namespace {

struct Cell {
    int row, col, rowspan, colspan;
    int width, height;
    bool nested = false; // the block stands in a box sizer of its own, the item is that sizer
};

// One grid of blocks, made the same way for either sizer.
struct Grid {
    wxPanel* panel = nullptr;
    wxGridBagSizer* sizer = nullptr;
    std::vector<wxWindow*> blocks;
};

Grid Make(wxWindow* parent, wxGridBagSizer* sizer, const std::vector<Cell>& cells, bool growable)
{
    Grid grid;
    grid.panel = new wxPanel(parent);
    grid.sizer = sizer;
    sizer->SetEmptyCellSize(wxSize(10, 20));
    for (const Cell& c : cells) {
        auto* block = new wxPanel(grid.panel, wxID_ANY, wxDefaultPosition, wxSize(c.width, c.height));
        block->SetMinSize(wxSize(c.width, c.height));
        if (c.nested) {
            auto* box = new wxBoxSizer(wxVERTICAL);
            box->Add(block, 0, wxALL, 3);
            sizer->Add(box, wxGBPosition(c.row, c.col), wxGBSpan(c.rowspan, c.colspan), wxEXPAND);
        } else {
            sizer->Add(block, wxGBPosition(c.row, c.col), wxGBSpan(c.rowspan, c.colspan), wxALL, 3);
        }
        grid.blocks.push_back(block);
    }
    if (growable) {
        sizer->AddGrowableCol(1, 1);
        sizer->AddGrowableRow(0, 1);
    }
    grid.panel->SetSizer(sizer);
    return grid;
}

// What a user sees of a grid laid out at a size: its least size, every row and column, and
// where each block stands.
std::string Seen(Grid& grid, const wxSize& size)
{
    grid.panel->SetSize(size);
    grid.panel->Layout();
    std::string text = "min " + std::to_string(grid.sizer->GetMinSize().x) + "x" +
                       std::to_string(grid.sizer->GetMinSize().y) + "; rows";
    for (int h : grid.sizer->GetRowHeights())
        text += " " + std::to_string(h);
    text += "; cols";
    for (int w : grid.sizer->GetColWidths())
        text += " " + std::to_string(w);
    text += "; blocks";
    for (wxWindow* b : grid.blocks) {
        const wxRect r = b->GetRect();
        text += b->IsShown() ? " " + std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) +
                                   "x" + std::to_string(r.height)
                             : " hidden";
    }
    return text;
}

struct Step {
    const char* what;
    std::function<void(Grid&)> change;
};

const std::vector<Step> kSteps = {
    {"as made", [](Grid&) {}},
    {"laid out again unchanged", [](Grid&) {}},
    {"a block grows", [](Grid& g) { g.blocks[1]->SetMinSize(wxSize(140, 45)); }},
    {"a block shrinks back", [](Grid& g) { g.blocks[1]->SetMinSize(wxSize(20, 10)); }},
    {"a block is hidden", [](Grid& g) { g.blocks[0]->Hide(); }},
    {"it is shown again", [](Grid& g) { g.blocks[0]->Show(); }},
    {"a block moves to a free row", [](Grid& g) { g.sizer->SetItemPosition(g.blocks.back(), wxGBPosition(5, 0)); }},
    {"a block spans less", [](Grid& g) { g.sizer->SetItemSpan(g.blocks.back(), wxGBSpan(1, 1)); }},
    {"the empty cells grow", [](Grid& g) { g.sizer->SetEmptyCellSize(wxSize(30, 25)); }},
    {"the last block grows", [](Grid& g) { g.blocks.back()->SetMinSize(wxSize(260, 70)); }},
};

struct GridCase {
    const char* what;
    std::vector<Cell> cells;
    bool growable;
};

const GridCase kGrids[] = {
    {"plain cells",
     {{0, 0, 1, 1, 60, 20}, {0, 1, 1, 1, 80, 25}, {1, 0, 1, 1, 40, 30}, {1, 2, 1, 1, 90, 20}, {2, 1, 1, 1, 50, 20}},
     false},
    {"a wide item spanning columns",
     {{0, 0, 1, 1, 60, 20}, {0, 1, 1, 1, 30, 25}, {1, 0, 1, 1, 40, 30}, {2, 0, 1, 3, 300, 20}, {3, 1, 1, 2, 150, 40}},
     false},
    {"a tall item spanning rows",
     {{0, 0, 3, 1, 60, 200}, {0, 1, 1, 1, 80, 25}, {1, 1, 1, 1, 40, 30}, {2, 2, 1, 1, 90, 20}, {3, 0, 2, 2, 70, 90}},
     false},
    {"nested items and growable cells",
     {{0, 0, 1, 1, 60, 20, true}, {0, 1, 1, 1, 80, 25, true}, {1, 0, 1, 2, 200, 30}, {2, 2, 1, 1, 90, 20, true},
      {3, 0, 1, 3, 120, 40}},
     true},
};

class KeptGridBagSizerTest : public FrameTest {};

TEST_F(KeptGridBagSizerTest, LaysOutAsTheToolkitsGridBagSizerAfterEveryChange)
{
    const wxSize sizes[] = {wxSize(200, 150), wxSize(700, 500), wxSize(200, 150)};
    for (const GridCase& g : kGrids) {
        SCOPED_TRACE(g.what);
        Grid toolkit = Make(frame, new wxGridBagSizer(0, 0), g.cells, g.growable);
        Grid kept = Make(frame, new membrane::KeptGridBagSizer(0, 0), g.cells, g.growable);
        for (const Step& step : kSteps) {
            SCOPED_TRACE(step.what);
            step.change(toolkit);
            step.change(kept);
            for (const wxSize& size : sizes)
                EXPECT_EQ(Seen(kept, size), Seen(toolkit, size)) << size.x << "x" << size.y;
        }
        toolkit.panel->Destroy();
        kept.panel->Destroy();
    }
}

} // namespace

// The grid-bag sizer that keeps its worked-out rows and columns: after every change an item, the
// grid or the window may see (an item's text or least size, its visibility, cell or span, a nested
// item's size, the gaps, the empty-cell size, the flexible direction, the grow mode, growable rows
// and columns, the grid's own least size, another window size) it lays its items out exactly as
// the toolkit's own grid-bag sizer does; a grid laid out again unchanged stays where it was.
#include "GuiTestSupport.h"

#include <vngui/controls/KeptGridBagSizer.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// One grid under test with the handles the steps need. It owns nothing: the parent window owns the
// panel, and the panel owns the sizer and the blocks.
struct Grid {
    wxPanel* panel = nullptr;
    wxGridBagSizer* sizer = nullptr;
    std::vector<wxWindow*> blocks;          // every window the grid lays out, in the order made
    std::map<std::string, wxWindow*> named; // those the changes below reach by name

    // Throws for an unknown name, so a misspelt step fails instead of passing on a null window.
    wxWindow* At(const std::string& name) const { return named.at(name); }
};

// One block of a grid, with its size before borders: {2, 0, 1, 3, 300, 20} starts at row 2, column
// 0, covers one row and three columns and is 300 by 20.
struct Cell {
    int row, col, rowspan, colspan;
    int width, height;
    bool nested = false; // the block stands in a box sizer of its own, the item is that sizer
};

// A grid of plain blocks.
Grid Blocks(wxWindow* parent, wxGridBagSizer* sizer, const std::vector<Cell>& cells, bool growable)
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
            // The border sits inside the box, so a nested 60x20 block gives the grid an item of
            // 66x26. A later change of the block reaches the grid only through the least size of
            // this box.
            box->Add(block, 0, wxALL, 3);
            sizer->Add(box, wxGBPosition(c.row, c.col), wxGBSpan(c.rowspan, c.colspan), wxEXPAND);
        } else {
            sizer->Add(block, wxGBPosition(c.row, c.col), wxGBSpan(c.rowspan, c.colspan), wxALL, 3);
        }
        grid.blocks.push_back(block);
    }
    // Growing cells matter only when the window is larger than the grid's least size; the fixed
    // sizes in the test bring that about.
    if (growable) {
        sizer->AddGrowableCol(1, 1);
        sizer->AddGrowableRow(0, 1);
    }
    grid.panel->SetSizer(sizer);
    return grid;
}

// A grid of the kind the water analysis's "Others" block is: a header, label-field-unit rows, a
// row whose checkbox and button span three columns, and a thin spacer row.
Grid Others(wxWindow* parent, wxGridBagSizer* sizer)
{
    Grid g;
    g.panel = new wxPanel(parent);
    g.sizer = sizer;
    // Notes the window and hands it back, so it can be wrapped around the creation inside an Add
    // call. A window with an empty name is still compared, but no step can reach it.
    auto keep = [&g](const std::string& name, wxWindow* window) {
        g.blocks.push_back(window);
        if (!name.empty())
            g.named[name] = window;
        return window;
    };
    sizer->SetEmptyCellSize(wxSize(10, 20));
    sizer->Add(keep("", new wxStaticText(g.panel, wxID_ANY, "Others")), wxGBPosition(0, 0));
    sizer->Add(keep("label", new wxStaticText(g.panel, wxID_ANY, "Temperature:")), wxGBPosition(1, 0), wxDefaultSpan,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    sizer->Add(keep("field", new wxTextCtrl(g.panel, wxID_ANY, "25.0", wxDefaultPosition, wxSize(60, -1))),
               wxGBPosition(1, 1), wxDefaultSpan, wxALL, 1);
    sizer->Add(keep("", new wxTextCtrl(g.panel, wxID_ANY, "77.0", wxDefaultPosition, wxSize(60, -1))),
               wxGBPosition(1, 3), wxDefaultSpan, wxALL, 1);
    sizer->Add(keep("unit", new wxStaticText(g.panel, wxID_ANY, "C")), wxGBPosition(1, 4), wxDefaultSpan,
               wxALIGN_CENTER_VERTICAL | wxLEFT, 3);
    // The checkbox and the button form a single grid item over columns 2 to 4, so a wider button
    // can push out columns that hold the second field and the unit.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(keep("", new wxCheckBox(g.panel, wxID_ANY, "Calculate CO2")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    row->Add(keep("button", new wxButton(g.panel, wxID_ANY, "CO2 Calculator", wxDefaultPosition, wxDefaultSize,
                                         wxBU_EXACTFIT)),
             0, wxALIGN_CENTER_VERTICAL);
    sizer->Add(row, wxGBPosition(2, 2), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL);
    // These spacers have no window, so they show up among the items of Seen but not among its
    // windows.
    for (int c = 0; c < 3; ++c)
        sizer->Add(1, 4, wxGBPosition(3, c));
    sizer->Add(keep("lower", new wxStaticText(g.panel, wxID_ANY, "TOC:")), wxGBPosition(4, 0), wxDefaultSpan,
               wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    sizer->Add(keep("lowerField", new wxTextCtrl(g.panel, wxID_ANY, "1.0", wxDefaultPosition, wxSize(60, -1))),
               wxGBPosition(4, 1), wxDefaultSpan, wxALL, 1);
    g.panel->SetSizer(sizer);
    sizer->Fit(g.panel);
    return g;
}

// The grid laid out at its own least size, as a page fitted to it lays it out.
void LayOutAtLeast(Grid& g)
{
    // The first pass takes in the latest change, then the panel gets the resulting least size and
    // the second pass places the items in it. The explicit calls make the result independent of
    // size events.
    g.sizer->Layout();
    g.panel->SetSize(g.sizer->GetMinSize());
    g.sizer->Layout();
}

std::string Rect(const wxRect& r)
{
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// What a user sees of a grid laid out at a size (wxDefaultSize: at its own least size): its least
// size, every row and column, every item's place and where each window stands.
std::string Seen(Grid& grid, const wxSize& size)
{
    // The whole layout becomes one string, so a single comparison covers it and a mismatch prints
    // both layouts in full. A plain 60x20 block in the first cell reads "0,0 66x26" as an item,
    // border included, and "3,3 60x20" as a window.
    if (size == wxDefaultSize) {
        LayOutAtLeast(grid);
    } else {
        grid.panel->SetSize(size);
        grid.panel->Layout();
    }
    std::string text = "min " + std::to_string(grid.sizer->GetMinSize().x) + "x" +
                       std::to_string(grid.sizer->GetMinSize().y) + "; rows";
    for (int h : grid.sizer->GetRowHeights())
        text += " " + std::to_string(h);
    text += "; cols";
    for (int w : grid.sizer->GetColWidths())
        text += " " + std::to_string(w);
    text += "; items";
    // A hidden item keeps the place of its last layout, which says nothing about the present one,
    // so only the word is written.
    for (wxSizerItem* item : grid.sizer->GetChildren())
        text += item->IsShown() ? " " + Rect(wxRect(item->GetPosition(), item->GetSize())) : " hidden";
    text += "; windows";
    // Blocks in nested boxes are not items of the grid itself; their own places are compared only
    // here.
    for (wxWindow* b : grid.blocks)
        text += b->IsShown() ? " " + Rect(b->GetRect()) : " hidden";
    return text;
}

// A named change, applied alike to both grids of a pair. Steps build on each other: each one
// starts from the state the one before it left.
struct Step {
    const char* what;
    std::function<void(Grid&)> change;
};

// Written for any list of cells that has at least two blocks and leaves row 5 and those below it
// free, since the sizer refuses a move onto an occupied cell. The last block must not be nested,
// because SetItemPosition finds only windows that are direct items of the grid.
const std::vector<Step> kBlockSteps = {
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

// Reaches windows by the names given in Others. The last two steps need free cells: row 5 is
// empty, and so is column 2 of row 4, into which "lowerField" widens.
const std::vector<Step> kOthersSteps = {
    {"as made", [](Grid&) {}},
    {"laid out again unchanged", [](Grid&) {}},
    {"a label takes a longer text", [](Grid& g) { g.At("label")->SetLabel("Temperatur des Rohwassers:"); }},
    {"a label takes a shorter text", [](Grid& g) { g.At("label")->SetLabel("T:"); }},
    {"the unit takes a longer text", [](Grid& g) { g.At("unit")->SetLabel("degrees Fahrenheit"); }},
    {"a field is hidden", [](Grid& g) { g.At("field")->Hide(); }},
    {"a field is hidden and shown again",
     [](Grid& g) {
         g.At("field")->Hide();
         // Without this layout the sizer would never see the field hidden, and hiding and showing
         // would cancel out unnoticed.
         LayOutAtLeast(g);
         g.At("field")->Show();
     }},
    {"the spanning row outgrows its columns", [](Grid& g) { g.At("button")->SetMinSize(wxSize(400, -1)); }},
    {"the spanning row shrinks again",
     [](Grid& g) {
         g.At("button")->SetMinSize(wxSize(400, -1));
         // Lays out the wide state first, so the next line tests whether columns widened for a
         // span become narrow again.
         LayOutAtLeast(g);
         g.At("button")->SetMinSize(wxSize(20, -1));
     }},
    {"a field takes a taller least size", [](Grid& g) { g.At("lowerField")->SetMinSize(wxSize(60, 70)); }},
    {"the gaps widen",
     [](Grid& g) {
         // No item changes here, yet every place behind a gap moves, and a spanning item also
         // covers the gaps between its columns.
         g.sizer->SetHGap(7);
         g.sizer->SetVGap(5);
     }},
    {"empty cells take another size", [](Grid& g) { g.sizer->SetEmptyCellSize(wxSize(40, 30)); }},
    {"an item moves to another cell", [](Grid& g) { g.sizer->SetItemPosition(g.At("lower"), wxGBPosition(5, 2)); }},
    {"an item spans one more column", [](Grid& g) { g.sizer->SetItemSpan(g.At("lowerField"), wxGBSpan(1, 2)); }},
};

// Changes of the grid as a whole, taken by every grid after its own.
const std::vector<Step> kGridSteps = {
    {"only the rows are flexible", [](Grid& g) { g.sizer->SetFlexibleDirection(wxVERTICAL); }},
    {"the columns all grow with the window", [](Grid& g) { g.sizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_ALL); }},
    {"the columns keep their size", [](Grid& g) { g.sizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_NONE); }},
    {"only the columns are flexible",
     [](Grid& g) {
         // Returns to the mode in which only rows and columns marked as growable grow, since an
         // earlier step switched growing off in the direction that is not flexible.
         g.sizer->SetNonFlexibleGrowMode(wxFLEX_GROWMODE_SPECIFIED);
         g.sizer->SetFlexibleDirection(wxHORIZONTAL);
     }},
    {"both are flexible again", [](Grid& g) { g.sizer->SetFlexibleDirection(wxBOTH); }},
    {"another column grows with the window", [](Grid& g) { g.sizer->AddGrowableCol(2, 2); }},
    {"the first row grows with the window, or stops growing",
     [](Grid& g) {
         // Adding a row that is already growable raises a wx assertion, which counts as a test
         // failure here. The grid built with growable cells has row 0 marked and loses it; the
         // others gain it.
         if (g.sizer->IsRowGrowable(0))
             g.sizer->RemoveGrowableRow(0);
         else
             g.sizer->AddGrowableRow(0);
     }},
    {"the grid's own least size is larger than its items'", [](Grid& g) { g.sizer->SetMinSize(wxSize(450, 320)); }},
    {"and smaller again", [](Grid& g) { g.sizer->SetMinSize(wxSize(20, 20)); }},
};

// A grid to build and the steps made for it. The function runs once per sizer and must build the
// same grid both times. The steps are held by reference, so their vector has to outlive the case.
struct GridCase {
    const char* what;
    std::function<Grid(wxWindow*, wxGridBagSizer*)> make;
    const std::vector<Step>& steps;
};

Grid MakeBlocks(wxWindow* parent, wxGridBagSizer* sizer, std::vector<Cell> cells, bool growable)
{
    return Blocks(parent, sizer, cells, growable);
}

const GridCase kGrids[] = {
    {"plain cells",
     [](wxWindow* p, wxGridBagSizer* s) {
         return MakeBlocks(
             p, s,
             {{0, 0, 1, 1, 60, 20}, {0, 1, 1, 1, 80, 25}, {1, 0, 1, 1, 40, 30}, {1, 2, 1, 1, 90, 20}, {2, 1, 1, 1, 50, 20}},
             false);
     },
     kBlockSteps},
    {"a wide item spanning columns",
     [](wxWindow* p, wxGridBagSizer* s) {
         // The item in row 2 needs 306 with its borders, while single cells ask for only 66 in
         // column 0 and 36 in column 1, so the span decides the widths.
         return MakeBlocks(p, s,
                           {{0, 0, 1, 1, 60, 20},
                            {0, 1, 1, 1, 30, 25},
                            {1, 0, 1, 1, 40, 30},
                            {2, 0, 1, 3, 300, 20},
                            {3, 1, 1, 2, 150, 40}},
                           false);
     },
     kBlockSteps},
    {"a tall item spanning rows",
     [](wxWindow* p, wxGridBagSizer* s) {
         // The first block needs a height of 206 with its borders, against 31 + 36 + 26 = 93 from
         // the single cells of its three rows. Hiding it in a later step has to bring those rows
         // back down.
         return MakeBlocks(p, s,
                           {{0, 0, 3, 1, 60, 200},
                            {0, 1, 1, 1, 80, 25},
                            {1, 1, 1, 1, 40, 30},
                            {2, 2, 1, 1, 90, 20},
                            {3, 0, 2, 2, 70, 90}},
                           false);
     },
     kBlockSteps},
    {"nested items and growable cells",
     [](wxWindow* p, wxGridBagSizer* s) {
         // Blocks 0 and 1, which the steps hide and resize, are both nested here. Hiding the only
         // block of a box makes the box count as hidden too.
         return MakeBlocks(p, s,
                           {{0, 0, 1, 1, 60, 20, true},
                            {0, 1, 1, 1, 80, 25, true},
                            {1, 0, 1, 2, 200, 30},
                            {2, 2, 1, 1, 90, 20, true},
                            {3, 0, 1, 3, 120, 40}},
                           true);
     },
     kBlockSteps},
    {"labels, fields and units with a spanning row", [](wxWindow* p, wxGridBagSizer* s) { return Others(p, s); },
     kOthersSteps},
};

class KeptGridBagSizerTest : public guitest::FrameFixture {};

TEST_F(KeptGridBagSizerTest, LaysOutAsTheToolkitsGridBagSizerAfterEveryChange)
{
    // The smaller size is below the least size of some grids, such as the one with the 306 wide
    // item. It comes again after the large one to show that nothing of the stretched layout
    // remains.
    const wxSize sizes[] = {wxDefaultSize, wxSize(200, 150), wxSize(700, 500), wxSize(200, 150)};
    for (const GridCase& g : kGrids) {
        SCOPED_TRACE(g.what);
        // Both grids are built alike and differ only in their sizer. Comparing them with each
        // other, not with fixed numbers, keeps the test independent of the fonts and themes that
        // size the controls.
        Grid toolkit = g.make(frame, new wxGridBagSizer(0, 0));
        Grid kept = g.make(frame, new KeptGridBagSizer(0, 0));
        // The grid's own steps come first, because the common ones change settings such as the
        // least size that would carry over into them.
        for (const std::vector<Step>* steps : {&g.steps, &kGridSteps}) {
            for (const Step& step : *steps) {
                SCOPED_TRACE(step.what);
                step.change(toolkit);
                step.change(kept);
                for (const wxSize& size : sizes)
                    EXPECT_EQ(Seen(kept, size), Seen(toolkit, size)) << size.x << "x" << size.y;
            }
        }
        // Takes the sizer and blocks along, so the pointers in both grids are dead from here on
        // and the next case starts without these panels on the frame.
        toolkit.panel->Destroy();
        kept.panel->Destroy();
    }
}

} // namespace

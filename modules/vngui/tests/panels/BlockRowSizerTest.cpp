// A row of blocks that wraps: the height it asks for is the height its lines take when the row
// is laid out (a smaller one cuts off what stands below the row), and the width it asks for is
// its widest block, so that a narrower window wraps the row instead of widening.
#include "PanelTestSupport.h"

#include <vngui/controls/BlockRowSizer.h>

#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace paneltest;

namespace {

// A block of the given size, or a space of the given width (height 0).
struct Piece {
    int width, height;
    bool space = false;
};

struct RowCase {
    const char* what;
    std::vector<Piece> pieces;
    int width;
    int lines;
};

const RowCase kRows[] = {
    {"all fit", {{300, 40}, {400, 60}, {100, 30}}, 900, 1},
    {"exactly fits", {{300, 40}, {400, 60}}, 700, 1},
    {"the last goes down", {{300, 40}, {400, 60}, {100, 30}}, 750, 2},
    {"each alone", {{300, 40}, {400, 60}, {350, 30}}, 420, 3},
    {"the space counts where it stands", {{300, 40}, {10, 0, true}, {400, 60}}, 709, 2},
    {"the space and the block fit", {{300, 40}, {10, 0, true}, {400, 60}}, 710, 1},
    {"no line starts with a space", {{300, 40}, {200, 0, true}, {200, 70}}, 350, 2},
    {"narrower than the widest block", {{300, 40}, {400, 60}}, 200, 2},
};

class BlockRowSizerTest : public FrameTest {};

TEST_F(BlockRowSizerTest, AsksForTheHeightItsLinesTake)
{
    for (const RowCase& c : kRows) {
        SCOPED_TRACE(c.what);
        auto* panel = new wxPanel(frame);
        auto* row = new BlockRowSizer(panel);
        std::vector<wxWindow*> blocks;
        int widest = 0;
        for (const Piece& p : c.pieces) {
            if (p.space) {
                row->AddSpacer(p.width);
                continue;
            }
            auto* block = new wxPanel(panel, wxID_ANY, wxDefaultPosition, wxSize(p.width, p.height));
            block->SetMinSize(wxSize(p.width, p.height));
            row->Add(block);
            blocks.push_back(block);
            widest = std::max(widest, p.width);
        }
        panel->SetSizer(row);
        panel->SetSize(c.width, 1000);
        panel->Layout();

        std::set<int> tops;
        int bottom = 0;
        for (wxWindow* b : blocks) {
            tops.insert(b->GetPosition().y);
            bottom = std::max(bottom, b->GetRect().GetBottom() + 1);
        }
        EXPECT_EQ(static_cast<int>(tops.size()), c.lines);
        EXPECT_EQ(row->HeightAt(c.width), bottom);
        EXPECT_EQ(row->CalcMin(), wxSize(widest, bottom));
        panel->Destroy();
    }
}

// A scrolled page that counts how often it is fitted to what it holds.
class CountingScrolled : public wxScrolledWindow {
public:
    explicit CountingScrolled(wxWindow* parent) : wxScrolledWindow(parent) { SetScrollRate(1, 1); }
    void FitInside() override
    {
        ++fits;
        wxScrolledWindow::FitInside();
    }
    int fits = 0;
};

// Rows of two blocks one under the other in a panel of a scrolled page: at a width that a new
// one changes every row's lines, the page is fitted again once (the fit lays out all the rows of
// the panel), and each row takes the height of its lines, nothing of it cut off.
TEST_F(BlockRowSizerTest, TheRowsOfOneWindowAreFittedAgainOnceForAllOfThem)
{
    for (const int rows : {1, 2, 3}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        auto* scrolled = new CountingScrolled(frame);
        auto* holder = new wxPanel(scrolled);
        auto* column = new wxBoxSizer(wxVERTICAL);
        holder->SetSizer(column);
        std::vector<std::vector<wxWindow*>> blocks(rows);
        for (auto& row : blocks) {
            auto* sizer = new BlockRowSizer(holder);
            for (int i = 0; i < 2; ++i) {
                auto* block = new wxPanel(holder, wxID_ANY, wxDefaultPosition, wxSize(300, 40));
                block->SetMinSize(wxSize(300, 40));
                sizer->Add(block, 0, wxALL, 3);
                row.push_back(block);
            }
            column->Add(sizer, 0, wxEXPAND);
        }
        auto* page = new wxBoxSizer(wxVERTICAL);
        page->Add(holder, 0, wxEXPAND);
        scrolled->SetSizer(page);
        // Side by side, then each block on a line of its own.
        for (const auto& [width, lines] : {std::pair{1000, 1}, std::pair{500, 2}}) {
            SCOPED_TRACE(width);
            scrolled->SetSize(width, 700);
            scrolled->fits = 0;
            Pump();
            EXPECT_EQ(scrolled->fits, 1);
            int top = 0;
            for (const auto& row : blocks) {
                EXPECT_EQ(row[0]->GetPosition().y, top + 3);
                EXPECT_EQ(row[1]->GetPosition().y, lines == 1 ? top + 3 : top + 49);
                top = row[1]->GetRect().GetBottom() + 4;
            }
            EXPECT_EQ(holder->GetSize().y, top);
        }
        scrolled->Destroy();
    }
}

} // namespace

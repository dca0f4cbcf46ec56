// A row of blocks that wraps: the height it asks for is the height its lines take when the row
// is laid out (a smaller one cuts off what stands below the row), and the width it asks for is
// its widest block, so that a narrower window wraps the row instead of widening.
#include "PanelTestSupport.h"

#include <vngui/controls/BlockRowSizer.h>

#include <wx/panel.h>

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

} // namespace

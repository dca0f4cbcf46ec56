// The element table of the stream composition page: a refresh asks for the rows it shows, and
// the grid shows exactly those, whether the table held fewer or more before.
#include "PanelTestSupport.h"

#include <vngui/membrane/StreamCompositionPanel.h>

#include <wx/grid.h>

#include <array>

using namespace paneltest;

namespace {

class DetailsGridTableTest : public FrameTest {};

TEST_F(DetailsGridTableTest, AppendingSetsTheRowCountAndTheGridFollows)
{
    wxArrayString labels;
    std::array<wxArrayString, 12> columns;
    for (int c = 0; c < 12; ++c) {
        labels.Add(wxString::Format("c%d", c));
        for (int r = 0; r < 8; ++r)
            columns[static_cast<std::size_t>(c)].Add(wxString::Format("%d/%d", r, c));
    }
    auto* grid = new wxGrid(frame, wxID_ANY);
    auto* table = new DetailsGridTable(labels, columns);
    grid->SetTable(table, true);
    struct Step {
        size_t asked;
        int rows;
    };
    // 3, then 5 (not 8), then 2 (rows go), then 2 again.
    for (const Step& step : {Step{3, 3}, Step{5, 5}, Step{2, 2}, Step{2, 2}}) {
        SCOPED_TRACE(step.asked);
        EXPECT_TRUE(table->AppendRows(step.asked));
        EXPECT_EQ(table->GetNumberRows(), step.rows);
        EXPECT_EQ(grid->GetNumberRows(), step.rows);
    }
    EXPECT_EQ(grid->GetCellValue(1, 4), "1/4");
    table->Clear();
    EXPECT_EQ(grid->GetNumberRows(), 0);
}

} // namespace

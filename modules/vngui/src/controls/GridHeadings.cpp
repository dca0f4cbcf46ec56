/*
 * Widens grid columns until every line of their headings fits, then sets the heading row's height.
 * A scope guard keeps a visible native header hidden meanwhile.
 */
#include <vngui/controls/GridHeadings.h>

#include <wx/arrstr.h>
#include <wx/dcclient.h>
#include <wx/grid.h>

#include <algorithm>

namespace gui_utils {

ColumnSizingGuard::ColumnSizingGuard(wxGrid* grid)
{
    if (!grid || !grid->IsUsingNativeHeader())
        return;
    wxWindow* header = grid->GetGridColLabelWindow();
    // A header that is already hidden is not recorded, so the destructor won't show it.
    if (header && header->IsShown()) {
        header->Hide();
        m_header = header;
        m_grid = grid;
    }
}

ColumnSizingGuard::~ColumnSizingGuard()
{
    if (m_header) {
        m_header->Show();
        // The table places a hidden header nowhere: a heading row made higher meanwhile would
        // leave the header at its old height until the table's next resize.
        m_grid->SendSizeEvent();
        m_header->Refresh();
    }
}

void FitColumnHeadings(wxGrid* grid, int labelHeight)
{
    // Hidden headings stay hidden: setting a height at the end would bring them back.
    if (!grid || grid->GetColLabelSize() <= 0)
        return;
    ColumnSizingGuard sizing(grid);
    wxClientDC dc(grid);
    dc.SetFont(grid->GetLabelFont());
    for (int col = 0; col < grid->GetNumberCols(); ++col) {
        // A width of zero marks a hidden column, which widening would reveal.
        if (grid->GetColSize(col) <= 0)
            continue;
        int widest = 0;
        for (const wxString& line : wxSplit(grid->GetColLabelValue(col), '\n', '\0'))
            widest = std::max(widest, dc.GetTextExtent(line).GetWidth());
        if (widest == 0)
            continue;
        // At normal scale a widest line of 80 needs 92: a column of 70 grows, one of 120 stays.
        const int need = widest + grid->FromDIP(12);
        if (grid->GetColSize(col) < need) {
            grid->SetColMinimalWidth(col, need);
            grid->SetColSize(col, need);
        }
    }
    grid->SetColLabelSize(labelHeight > 0 ? labelHeight : wxGRID_AUTOSIZE);
}

} // namespace gui_utils

// The run comparison's grid and the table it draws from: both only view the page's runs and shown
// attributes.
#include <vngui/membrane/RunComparisonPage.h>

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/pen.h>

#include <stdexcept>

// --- Grid table ----------------------------------------------------------------------------------

int ComparisonGridTable::GetNumberRows()
{
    // The count is read from the page on each call and also kept in m_rows, where Clear() finds
    // how many rows it has to report as deleted.
    return m_rows = static_cast<int>(m_page.GetRunCount());
}

int ComparisonGridTable::GetNumberCols()
{
    return m_cols = static_cast<int>(m_page.GetColumnOrder().size());
}

// A grid row is not a run's index: GetRowOrder() names the run shown in each row, so sorting
// rearranges rows without moving the runs. With the order {2, 0, 1}, row 0 shows run 2. A row
// outside the order gives an empty text; the column is checked further on, in GetCellDetail(),
// which CellText() calls.
wxString ComparisonGridTable::GetValue(int row, int col)
{
    const auto& order = m_page.GetRowOrder();
    if (row < 0 || row >= static_cast<int>(order.size()))
        return {};
    // Cells are drawn from the paint handler, where nothing may be thrown: a value whose stored
    // type differs from the catalogue's shows as an empty cell.
    try {
        return m_page.CellText(order[static_cast<std::size_t>(row)], col);
    } catch (const std::exception&) {
        return {};
    }
}

wxString ComparisonGridTable::GetRowLabelValue(int row)
{
    const auto& order = m_page.GetRowOrder();
    if (row < 0 || row >= static_cast<int>(order.size()))
        return {};
    const int run = order[static_cast<std::size_t>(row)];
    return run < static_cast<int>(m_page.GetRunLabels().size()) ? m_page.GetRunLabels()[static_cast<std::size_t>(run)]
                                                                 : wxString();
}

wxString ComparisonGridTable::GetColLabelValue(int col)
{
    return m_page.ColumnLabel(col);
}

bool ComparisonGridTable::AppendRows(size_t rows)
{
    // The page must hold the new run before the grid asks for the row: the table stores no runs,
    // it reads the new count and passes the change on. The message makes the grid adjust its own
    // row count; without a view there is nothing to notify.
    m_rows = static_cast<int>(m_page.GetRunCount());
    if (rows && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, static_cast<int>(rows));
        GetView()->ProcessTableMessage(msg);
    }
    return true;
}

bool ComparisonGridTable::DeleteRows(size_t pos, size_t rows)
{
    m_rows = static_cast<int>(m_page.GetRunCount());
    if (rows && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, static_cast<int>(pos), static_cast<int>(rows));
        GetView()->ProcessTableMessage(msg);
    }
    return true;
}

bool ComparisonGridTable::AppendCols(size_t cols)
{
    // Columns follow the same order of work as rows: the page changes its column order first and
    // then calls the grid, so the count read here is already the new one.
    m_cols = static_cast<int>(m_page.GetColumnOrder().size());
    if (cols && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_COLS_APPENDED, static_cast<int>(cols));
        GetView()->ProcessTableMessage(msg);
    }
    return true;
}

bool ComparisonGridTable::DeleteCols(size_t pos, size_t cols)
{
    m_cols = static_cast<int>(m_page.GetColumnOrder().size());
    if (cols && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_COLS_DELETED, static_cast<int>(pos), static_cast<int>(cols));
        GetView()->ProcessTableMessage(msg);
    }
    return true;
}

void ComparisonGridTable::Clear()
{
    const int before = m_rows;
    m_rows = 0;
    if (before > 0 && GetView()) {
        wxGridTableMessage msg(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, 0, before);
        GetView()->ProcessTableMessage(msg);
    }
}

// --- Grid ----------------------------------------------------------------------------------------

wxDEFINE_EVENT(wxEVT_RCG_ROW_LABEL_MOTION, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_RCG_ROW_LABEL_LEAVE, wxCommandEvent);

// clang-format off
wxBEGIN_EVENT_TABLE(RunComparisonGrid, wxGrid)
    wx__DECLARE_EVT0(wxEVT_RCG_ROW_LABEL_MOTION, wxCommandEventHandler(RunComparisonGrid::OnRowLabelMotion))
    wx__DECLARE_EVT0(wxEVT_RCG_ROW_LABEL_LEAVE, wxCommandEventHandler(RunComparisonGrid::OnRowLabelLeave))
wxEND_EVENT_TABLE()
// clang-format on

RunComparisonGrid::RunComparisonGrid(wxWindow* parent, int id)
    : wxGrid(parent, id, wxDefaultPosition, wxSize(200, 150), wxVSCROLL | wxHSCROLL | wxBORDER_THEME)
{
    // Mouse events do not travel from a child window to its parent, so the grid has to listen on
    // the label window itself.
    GetGridRowLabelWindow()->Bind(wxEVT_MOTION, &RunComparisonGrid::OnRowLabelMouse, this);
    GetGridRowLabelWindow()->Bind(wxEVT_LEAVE_WINDOW, &RunComparisonGrid::OnRowLabelMouse, this);
}

// Turns raw mouse events of the label window into command events. These do travel upwards, so they
// reach the grid's event table and with it OnRowLabelMotion() and OnRowLabelLeave().
void RunComparisonGrid::OnRowLabelMouse(wxMouseEvent& event)
{
    wxWindow* labels = GetGridRowLabelWindow();
    if (event.Leaving()) {
        wxCommandEvent leave(wxEVT_RCG_ROW_LABEL_LEAVE, labels->GetId());
        leave.SetEventObject(labels);
        labels->GetEventHandler()->ProcessEvent(leave);
    } else if (event.Moving() || (m_tellsMotionWithButton && event.Dragging())) {
        // The position travels with the event: relative to the grid, as the tool tip needs it.
        wxCommandEvent motion(wxEVT_RCG_ROW_LABEL_MOTION, labels->GetId());
        motion.SetEventObject(labels);
        motion.SetInt(labels->GetPosition().y + event.GetPosition().y);
        labels->GetEventHandler()->ProcessEvent(motion);
    }
    event.Skip();
}

void RunComparisonGrid::OnRowLabelMotion(wxCommandEvent& event)
{
    int y = 0;
    // The column labels' height is taken off and the scroll offset added. With labels 40 high, the
    // mouse 12 below them and the grid scrolled by 100, 52 becomes 12 and then 112, which is row 4
    // at a row height of 25.
    CalcUnscrolledPosition(0, event.GetInt() - GetColLabelSize(), nullptr, &y);
    const int row = YToRow(y);
    wxWindow* labels = GetGridRowLabelWindow();
    if (row < 0) {
        labels->SetToolTip(wxString());
        m_hoverRow = -1;
        return;
    }
    // The tip is set on entering a row, not on each movement within it; m_hoverRow remembers the
    // row and goes back to -1 outside the rows.
    if (row != m_hoverRow && m_rowTip)
        labels->SetToolTip(m_rowTip(row));
    m_hoverRow = row;
}

void RunComparisonGrid::OnRowLabelLeave(wxCommandEvent&)
{
    GetGridRowLabelWindow()->SetToolTip(wxString());
    m_hoverRow = -1;
}

int RunComparisonGrid::CellBestWidth(wxDC& dc, int row, int col) const
{
    const wxGridCellAttrPtr attr = GetCellAttrPtr(row, col);
    const wxGridCellRendererPtr renderer = attr->GetRendererPtr(this, row, col);
    return renderer ? renderer->GetBestWidth(*const_cast<RunComparisonGrid*>(this), *attr, dc, row, col,
                                             GetRowHeight(row))
                    : 0;
}

void RunComparisonGrid::DrawColLabel(wxDC& dc, int col)
{
    wxGrid::DrawColLabel(dc, col);
    const int width = GetColSize(col);
    const int height = GetColLabelSize();
    if (col != m_sortColumn || width <= 0 || height <= 0)
        return;
    const int right = GetColRight(col);
    // The marker is 9 high and 12 wide, near the label's right edge. For a right edge of 200 and a
    // height of 40, y is 17: ascending puts the tip at (189, 17) and the base from 183 to 195 at
    // 26.
    const int y = height / 2 - 3;
    dc.SetPen(*wxGREY_PEN);
    dc.SetBrush(wxBrush(wxColour("PLUM")));
    // The label window's drawing is already shifted by the grid's scroll position.
    const int r = right;
    if (m_sortAscending) {
        const wxPoint points[3] = {{r - 11, y}, {r - 5, y + 9}, {r - 17, y + 9}};
        dc.DrawPolygon(3, points);
    } else {
        const wxPoint points[3] = {{r - 17, y}, {r - 5, y}, {r - 11, y + 9}};
        dc.DrawPolygon(3, points);
    }
}

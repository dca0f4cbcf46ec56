/*
 * Takes snapshots of a wxGrid and compares them, so that a caller can tell whether an earlier
 * column fit or view still holds. ColumnsOf records what a fit depends on and the widths it left,
 * and StandAsFitted compares two such records; StandingOf does the same for the view, through
 * StandingView's equality. CellsHold checks the cells against a list of texts. SizedOnce holds a
 * batch open for its lifetime, so sizing done inside it is laid out when the batch ends.
 */
#include <vngui/iex/GridColumnFit.h>

#include <wx/grid.h>

#include <algorithm>

namespace iex::gridfit {

namespace {

// A column's minimal width is for the grid and its kinds to ask; a fit sets it, so the record of
// the fit reads it too.
struct MinimalWidth : wxGrid {
    // The getter is protected in wxGrid. Naming it through the derived type gives access, yet the
    // pointer's type is still that of a wxGrid member, so it applies to any grid without a cast.
    static int Of(const wxGrid& grid, int col) { return (grid.*(&MinimalWidth::GetColMinimalWidth))(col); }
};

} // namespace

FittedColumns ColumnsOf(const wxGrid& grid)
{
    FittedColumns now;
    now.rows = grid.GetNumberRows();
    now.cols = grid.GetNumberCols();
    // The extra row is for the column labels, which come first: 3 columns and 4 rows give 15
    // texts.
    now.texts.reserve(static_cast<size_t>(now.cols) * (now.rows + 1));
    for (int col = 0; col < now.cols; ++col)
        now.texts.push_back(grid.GetColLabelValue(col));
    for (int row = 0; row < now.rows; ++row)
        for (int col = 0; col < now.cols; ++col)
            now.texts.push_back(grid.GetCellValue(row, col));
    now.labelFont = grid.GetLabelFont();
    now.cellFont = grid.GetDefaultCellFont();
    for (int col = 0; col < now.cols; ++col) {
        now.widths.push_back(grid.GetColSize(col));
        now.minimal.push_back(MinimalWidth::Of(grid, col));
    }
    now.labelHeight = grid.GetColLabelSize();
    return now;
}

bool StandAsFitted(const FittedColumns& now, const FittedColumns& was)
{
    // The counts matter beside the flat text list: 1 row of 3 columns and 2 rows of 2 columns both
    // give 6 texts. Label height is not compared, so a change in it alone leaves the fit standing.
    return now.rows == was.rows && now.cols == was.cols && now.texts == was.texts &&
           now.labelFont == was.labelFont && now.cellFont == was.cellFont && now.widths == was.widths &&
           now.minimal == was.minimal;
}

bool StandingView::operator==(const StandingView& o) const
{
    return rows == o.rows && cursorRow == o.cursorRow && cursorCol == o.cursorCol && x == o.x && y == o.y &&
           labelHeight == o.labelHeight && rowHeights == o.rowHeights && labelFont == o.labelFont &&
           cellFont == o.cellFont && selection == o.selection && editing == o.editing;
}

StandingView StandingOf(const wxGrid& grid)
{
    StandingView view;
    view.rows = grid.GetNumberRows();
    view.cursorRow = grid.GetGridCursorRow();
    view.cursorCol = grid.GetGridCursorCol();
    grid.GetViewStart(&view.x, &view.y);
    view.labelHeight = grid.GetColLabelSize();
    view.rowHeights.reserve(static_cast<size_t>(std::max(view.rows, 0)));
    for (int row = 0; row < view.rows; ++row)
        view.rowHeights.push_back(grid.GetRowSize(row));
    view.labelFont = grid.GetLabelFont();
    view.cellFont = grid.GetDefaultCellFont();
    view.selection = grid.IsSelection();
    view.editing = grid.IsCellEditControlShown();
    return view;
}

bool CellsHold(const wxGrid& grid, const std::vector<wxString>& texts)
{
    const int cols = grid.GetNumberCols();
    // The list holds cells only, row by row, without labels. This check also keeps the index below
    // within the list.
    if (texts.size() != static_cast<size_t>(grid.GetNumberRows()) * static_cast<size_t>(std::max(cols, 0)))
        return false;
    size_t i = 0;
    for (int row = 0; row < grid.GetNumberRows(); ++row)
        for (int col = 0; col < cols; ++col)
            if (grid.GetCellValue(row, col) != texts[i++])
                return false;
    return true;
}

SizedOnce::SizedOnce(wxGrid& grid) : m_grid(grid)
{
    m_grid.BeginBatch();
}

namespace {

// Which scroll bars the grid shows (a bar is shown while its range exceeds what is in view);
// asked of the bars' ranges, which is cheap, where the room they leave is measured by the toolkit.
int ShownScrollBars(const wxGrid& grid)
{
    int shown = 0;
    if (grid.GetScrollThumb(wxHORIZONTAL) < grid.GetScrollRange(wxHORIZONTAL))
        shown |= 1;
    if (grid.GetScrollThumb(wxVERTICAL) < grid.GetScrollRange(wxVERTICAL))
        shown |= 2;
    return shown;
}

} // namespace

SizedOnce::~SizedOnce()
{
    // Read before the batch ends, because ending the outermost batch recalculates the scroll bars.
    const int shown = ShownScrollBars(m_grid);
    m_grid.EndBatch();
    // In a nested batch the count is still above zero and the outer one does the layout. Otherwise
    // a bar that came or went changed the room for cells, and the empty batch makes the grid
    // calculate once more.
    if (m_grid.GetBatchCount() == 0 && ShownScrollBars(m_grid) != shown) {
        m_grid.BeginBatch();
        m_grid.EndBatch();
    }
}

void ShowTopAfterRowsDeleted(wxGrid& grid)
{
    int x = 0, y = 0;
    grid.GetViewStart(&x, &y);
    if (y != 0)
        grid.Scroll(x, 0);
}

} // namespace iex::gridfit

#pragma once

class wxGrid;
class wxWindow;

namespace gui_utils {

// Widens each shown column of the table to its heading, line by line in the label font, with
// the margin a header control draws on either side of a title; the heading row is made as high
// as its lines. A column already wider keeps its width; a hidden column (width 0) stays hidden.
// The table's own measure of a heading leaves the margins out, so that a column only as wide
// as that measure shows its unit cut ("Volume [...").
// A caller that has measured the heading row for these headings in this font gives its height,
// which the grid would measure again otherwise (the same headings and font give the same height).
void FitColumnHeadings(wxGrid* grid, int labelHeight = -1 /* wxGRID_AUTOSIZE: measured */);

// Hides a shown native column header while the table's columns are sized, and shows it again
// (redrawn whole) when it goes. The header redraws from a sized column to its right edge at
// each size change: a column starting right of a header not yet as wide as the columns before
// it asks for a rectangle of negative width, which the toolkit refuses on standard error. A
// hidden header redraws nothing. Nested guards leave the header to the outermost one.
class ColumnSizingGuard {
public:
    explicit ColumnSizingGuard(wxGrid* grid);
    ~ColumnSizingGuard();
    ColumnSizingGuard(const ColumnSizingGuard&) = delete;
    ColumnSizingGuard& operator=(const ColumnSizingGuard&) = delete;

private:
    wxWindow* m_header = nullptr;
    wxGrid* m_grid = nullptr;
};

} // namespace gui_utils

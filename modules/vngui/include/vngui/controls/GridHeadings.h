#pragma once

class wxGrid;

namespace gui_utils {

// Widens each shown column of the table to its heading, line by line in the label font, with
// the margin a header control draws on either side of a title; the heading row is made as high
// as its lines. A column already wider keeps its width; a hidden column (width 0) stays hidden.
// The table's own measure of a heading leaves the margins out, so that a column only as wide
// as that measure shows its unit cut ("Volume [...").
void FitColumnHeadings(wxGrid* grid);

} // namespace gui_utils

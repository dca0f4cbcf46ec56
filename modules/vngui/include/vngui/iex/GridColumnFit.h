#pragma once
// What the sequence pages' tables share for their rebuilds. The pages show their tables again at
// every refresh, mostly with the texts they show already: fitting the columns measures every cell
// and heading anew and gives the widths it gave the last time, so a grid keeps a record of its
// last fit and fits again only when the record says something changed; and a rebuild sizes the
// grid's windows once, when its rows stand.

#include <wx/font.h>
#include <wx/string.h>

#include <vector>

class wxGrid;

namespace iex::gridfit {

struct FittedColumns {
    std::vector<wxString> texts; // headings, then the cells row by row
    int rows = -1, cols = -1;
    wxFont labelFont, cellFont;
    std::vector<int> widths, minimal;
    int labelHeight = -1;
};

// The grid's columns as they stand now.
FittedColumns ColumnsOf(const wxGrid& grid);

// Whether columns standing as `now` are those a fit left as `was`: the same headings and cells in
// the same fonts, every column as wide as the fit made it, with the minimum it set. The heading
// row's height is not compared (a grid setting its headings sizes that row in its own way).
bool StandAsFitted(const FittedColumns& now, const FittedColumns& was);

// How a grid stands apart from what its cells hold: where it is scrolled, the cursor, the rows'
// heights, the heading row's height, the fonts, whether cells are selected or one is being edited.
// A table translated into the language and units it shows already rebuilds its rows to the same
// texts; when it still stands as its last rebuild left it, that rebuild would leave it as it is.
struct StandingView {
    int rows = -1, cursorRow = -1, cursorCol = -1, x = 0, y = 0, labelHeight = -1;
    std::vector<int> rowHeights;
    wxFont labelFont, cellFont;
    bool selection = false, editing = false;
    bool operator==(const StandingView& o) const;
};

StandingView StandingOf(const wxGrid& grid);

// Whether every cell of the grid holds the text given for it, row by row.
bool CellsHold(const wxGrid& grid, const std::vector<wxString>& texts);

// Holds a grid's sizing of its windows and scroll bars while a rebuild changes its rows and
// widths, and sizes them once when it goes. A scroll bar shown or hidden by that sizing changes
// the room the grid has: then the grid sizes its windows once more for it, as a grid sizing
// itself at every step ends up doing.
class SizedOnce {
public:
    explicit SizedOnce(wxGrid& grid);
    ~SizedOnce();
    SizedOnce(const SizedOnce&) = delete;
    SizedOnce& operator=(const SizedOnce&) = delete;

private:
    wxGrid& m_grid;
};

// A grid whose rows were all deleted shows its top once it sizes itself again: a rebuild made
// while the grid holds its sizing shows its new rows from the first, as one that sizes the grid
// at the deletion does. The horizontal position stays (the columns are still there).
void ShowTopAfterRowsDeleted(wxGrid& grid);

} // namespace iex::gridfit

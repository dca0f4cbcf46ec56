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

#pragma once
// A grid-bag sizer that works out its row heights and column widths again only when something
// they are worked out from has changed.
//
// The toolkit's grid-bag measuring looks up the item of every cell among all items (rows x
// columns x items), and a page measures each of its grids on every layout of the window and of
// each window around it while the window settles on its size: some thirty to sixty times before
// it is first drawn, nearly always with the same items at the same sizes. What the measuring
// gives depends only on the gaps, the empty-cell size, the flexible direction and, for each item,
// whether it is shown, its cell, its span and its least size; while all of them are as they were,
// the rows, columns and least size of the last measuring are still the answer. Growable rows and
// columns, the grow mode of the other direction and the sizer's own least size do not enter the
// measuring: the layout applies them afterwards to the rows and columns given out, as it does
// after a fresh measuring.

#include <wx/gbsizer.h>

#include <vector>

class KeptGridBagSizer : public wxGridBagSizer {
public:
    explicit KeptGridBagSizer(int vgap = 0, int hgap = 0) : wxGridBagSizer(vgap, hgap) {}

    wxSize CalcMin() override;

private:
    std::vector<int> m_keptKey;
    wxArrayInt m_keptRowHeights;
    wxArrayInt m_keptColWidths;
    int m_keptRows = 0;
    int m_keptCols = 0;
    wxSize m_keptMin;
    bool m_kept = false;
};

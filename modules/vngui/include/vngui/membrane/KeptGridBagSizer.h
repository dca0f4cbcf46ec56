#pragma once

#include <wx/gbsizer.h>

#include <vector>

namespace membrane
{

// A grid-bag sizer that works out its row heights and column widths again only when something
// they are worked out from has changed: the least size, position, span and visibility of each
// item, the empty-cell size, the gaps and the flexible direction. A page is laid out many times
// while the window settles on its size, each time with the same items at the same sizes, and the
// toolkit's own calculation (which looks up the item of every cell among all items) is paid for
// each of them. The rows, columns and least size given out are the toolkit's in every case.
class KeptGridBagSizer : public wxGridBagSizer
{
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

} // namespace membrane

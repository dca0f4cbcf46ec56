#include <vngui/controls/KeptGridBagSizer.h>

wxSize KeptGridBagSizer::CalcMin()
{
    if (m_children.IsEmpty()) {
        // An empty grid is as large as one empty cell and leaves its rows and columns as they were.
        m_kept = false;
        return wxGridBagSizer::CalcMin();
    }
    std::vector<int> key;
    key.reserve(8 + 8 * m_children.GetCount());
    key.insert(key.end(), {m_emptyCellSize.x, m_emptyCellSize.y, m_vgap, m_hgap, m_flexDirection,
                           static_cast<int>(m_children.GetCount())});
    // Each item's least size is asked as the toolkit's measuring asks it, so that a nested sizer
    // works out its own again and what stands inside the items is laid out as before.
    for (wxSizerItem* child : m_children) {
        auto* item = static_cast<wxGBSizerItem*>(child);
        const wxGBPosition pos = item->GetPos();
        const wxGBSpan span = item->GetSpan();
        const bool shown = item->IsShown();
        key.insert(key.end(), {shown ? 1 : 0, pos.GetRow(), pos.GetCol(), span.GetRowspan(), span.GetColspan()});
        if (shown) {
            const wxSize size = item->CalcMin();
            key.insert(key.end(), {size.x, size.y});
        }
    }
    if (m_kept && key == m_keptKey) {
        // A layout since the last measuring grew the growable rows and columns in place: give them
        // back as they were measured.
        m_rowHeights = m_keptRowHeights;
        m_colWidths = m_keptColWidths;
        m_rows = m_keptRows;
        m_cols = m_keptCols;
        return m_keptMin;
    }
    m_keptMin = wxGridBagSizer::CalcMin();
    m_keptKey = std::move(key);
    m_keptRowHeights = m_rowHeights;
    m_keptColWidths = m_colWidths;
    m_keptRows = m_rows;
    m_keptCols = m_cols;
    m_kept = true;
    return m_keptMin;
}

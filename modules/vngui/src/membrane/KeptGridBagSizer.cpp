#include <vngui/membrane/KeptGridBagSizer.h>

namespace membrane
{

wxSize KeptGridBagSizer::CalcMin()
{
    if (m_children.IsEmpty())
    {
        m_kept = false;
        return wxGridBagSizer::CalcMin();
    }
    std::vector<int> key;
    key.reserve(8 + 7 * m_children.GetCount());
    key.insert(key.end(), {m_emptyCellSize.x, m_emptyCellSize.y, m_vgap, m_hgap, m_flexDirection,
                           static_cast<int>(m_growMode), static_cast<int>(m_children.GetCount())});
    // The least size of each item is asked as the toolkit asks it (a nested sizer works out its
    // own again), so that what stands inside the items stays as laid out by the toolkit.
    for (wxSizerItem* child : m_children)
    {
        auto* item = static_cast<wxGBSizerItem*>(child);
        if (!item->IsShown())
        {
            key.push_back(-1);
            continue;
        }
        const wxSize size = item->CalcMin();
        const wxGBPosition pos = item->GetPos();
        const wxGBSpan span = item->GetSpan();
        key.insert(key.end(), {size.x, size.y, pos.GetRow(), pos.GetCol(), span.GetRowspan(), span.GetColspan()});
    }
    if (m_kept && key == m_keptKey)
    {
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

} // namespace membrane

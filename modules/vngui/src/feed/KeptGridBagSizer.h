#pragma once

// A grid-bag sizer that works out its rows and columns again only when one of its items changed.
//
// The grid-bag sizer's own measuring looks up, for every cell of the grid, the item standing in
// it among all its items (rows x columns x items), and it measures on every layout of the window
// and of each window around it: a page showing the water analysis lays its "Others" grid out some
// thirty times before it is first drawn, each time with the same items at the same sizes. What
// the measuring gives depends on nothing but each item's place, span, shown state and least size
// and on the grid's gaps and empty-cell size; while all of them stay as they were, the rows and
// columns it worked out last time are still the answer.

#include <wx/gbsizer.h>

#include <vector>

class KeptGridBagSizer : public wxGridBagSizer {
public:
    using wxGridBagSizer::wxGridBagSizer;

    wxSize CalcMin() override
    {
        std::vector<int> inputs = {GetVGap(), GetHGap(), GetEmptyCellSize().x, GetEmptyCellSize().y};
        inputs.reserve(inputs.size() + 7 * GetChildren().GetCount());
        for (wxSizerItem* child : GetChildren()) {
            auto* item = static_cast<wxGBSizerItem*>(child);
            inputs.push_back(item->IsShown() ? 1 : 0);
            if (!item->IsShown())
                continue;
            const wxSize least = item->CalcMin();
            inputs.insert(inputs.end(), {item->GetPos().GetRow(), item->GetPos().GetCol(), item->GetSpan().GetRowspan(),
                                         item->GetSpan().GetColspan(), least.x, least.y});
        }
        if (m_measured && inputs == m_inputs) {
            // The rows and columns as they were worked out: a layout in between may have grown
            // some of them.
            m_rowHeights = m_keptRows;
            m_colWidths = m_keptColumns;
            m_rows = static_cast<int>(m_rowHeights.size());
            m_cols = static_cast<int>(m_colWidths.size());
            return m_keptSize;
        }
        m_keptSize = wxGridBagSizer::CalcMin();
        m_inputs = std::move(inputs);
        m_keptRows = m_rowHeights;
        m_keptColumns = m_colWidths;
        m_measured = true;
        return m_keptSize;
    }

private:
    bool m_measured = false;
    std::vector<int> m_inputs;
    wxArrayInt m_keptRows, m_keptColumns;
    wxSize m_keptSize;
};

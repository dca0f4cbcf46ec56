#include <vngui/iex/VTRegSeqGrid.h>

#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

namespace regseq {

const std::vector<RegSeqGridColumn>& GetColumnTable()
{
    static const std::vector<RegSeqGridColumn> table{
        {0, "Type", ""},     {1, "Medium", ""},  {2, "Velocity", "m/h"}, {3, "Flow rate", "m3/h"},
        {4, "Flow rate", "BV/h"}, {5, "Time", "h"}, {6, "Time", "min"},  {7, "Volume", "m3"},
        {8, "Volume", "BV"}, {9, "Flow direction", ""},
    };
    return table;
}

} // namespace regseq

VTRegSeqGrid::VTRegSeqGrid(const Choices& stepTypes, const Choices& mediums, const Choices& directions,
                           const wxString& unitSystem, wxWindow* parent, int id, const wxPoint& pos,
                           const wxSize& size, long style)
    : wxGrid(parent, id, pos, size, style, wxGridNameStr), m_stepTypes(stepTypes), m_mediums(mediums),
      m_directions(directions), m_unitSystem(unitSystem)
{
    Freeze();
    CreateGrid(0, 0);
    AppendCols(static_cast<int>(regseq::GetColumnTable().size()));
    // The labels go in before the native header exists: a header not laid out yet would be
    // asked to redraw a rectangle of negative width for each of them. The header takes the
    // label row's height of its own, so the row is sized to the labels once it is there.
    SetColumnLabelTexts();
    UseNativeColHeader(true);
    SizeLabelRow();
    SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_BOTTOM);
    Thaw();
    Bind(wxEVT_GRID_CELL_CHANGED, &VTRegSeqGrid::OnCellChanged, this);
    Bind(wxEVT_DESTROY, &VTRegSeqGrid::OnDestroy, this);
}

void VTRegSeqGrid::SetColumnLabels()
{
    SetColumnLabelTexts();
    SizeLabelRow();
}

std::vector<wxString> VTRegSeqGrid::ColumnLabelTexts() const
{
    const auto& table = regseq::GetColumnTable();
    const std::string system = m_unitSystem.utf8_string();
    std::vector<wxString> labels;
    for (size_t c = 0; c < table.size() && static_cast<int>(c) < GetNumberCols(); ++c) {
        wxString label = gui_utils::Translate(table[c].title);
        if (!table[c].unit.empty()) {
            wxString unit = wxString::FromUTF8(UnitSystemManager::GetUnit(table[c].unit.utf8_string(), system, false));
            if (unit.empty())
                unit = table[c].unit;
            label += "\n[" + unit + "]";
        }
        labels.push_back(label);
    }
    return labels;
}

void VTRegSeqGrid::SetColumnLabelTexts()
{
    const std::vector<wxString> labels = ColumnLabelTexts();
    for (size_t c = 0; c < labels.size(); ++c)
        SetColLabelValue(static_cast<int>(c), labels[c]);
}

void VTRegSeqGrid::SizeLabelRow()
{
    // The label row as tall as its tallest label (the unit stands on a line of its own), sized
    // by the grid itself: the height its later fits to the cells give the row too, so a fit after
    // a change of labels finds the row at its height already. The grid measures every label for
    // it; the same labels in the same font take the height measured for them.
    std::vector<wxString> labels;
    for (int c = 0; c < GetNumberCols(); ++c)
        labels.push_back(GetColLabelValue(c));
    const wxFont font = GetLabelFont();
    if (m_measuredHeight > 0 && labels == m_measuredLabels && font == m_measuredFont) {
        SetColLabelSize(m_measuredHeight);
        return;
    }
    SetColLabelSize(wxGRID_AUTOSIZE);
    m_measuredLabels = std::move(labels);
    m_measuredFont = font;
    m_measuredHeight = GetColLabelSize();
}

int VTRegSeqGrid::MeasuredLabelRowHeight() const
{
    if (m_measuredHeight <= 0 || static_cast<int>(m_measuredLabels.size()) != GetNumberCols() ||
        GetLabelFont() != m_measuredFont)
        return wxGRID_AUTOSIZE;
    for (int c = 0; c < GetNumberCols(); ++c)
        if (GetColLabelValue(c) != m_measuredLabels[static_cast<size_t>(c)])
            return wxGRID_AUTOSIZE;
    return m_measuredHeight;
}

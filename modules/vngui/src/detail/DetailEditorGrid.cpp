#include <vngui/detail/DetailEditorGrid.h>

#include <vngui/app/HandlerGuard.h>

#include <vncore/NumberConverter.h>
#include <vnproject/UnitSystemManager.h>

DetailEditorGrid::DetailEditorGrid(Details* details, const wxString& unitSystem, wxWindow* parent, int id,
                                   const wxPoint& pos, const wxSize& size, long style)
    : wxGrid(parent, id, pos, size, style, wxGridNameStr), m_details(details), m_unitSystem(unitSystem)
{
    CreateGrid(m_details ? static_cast<int>(m_details->size()) : 0, 1);
    SetColLabelValue(0, gui_utils::Translate("Value"));
    Fill();
    SetRowLabelSize(wxGRID_AUTOSIZE);
    Bind(wxEVT_GRID_CELL_CHANGED, &DetailEditorGrid::OnCellChanged, this);
}

DetailData* DetailEditorGrid::GetRowDetail(int row) const
{
    auto it = m_rows.find(row);
    return it == m_rows.end() ? nullptr : it->second;
}

void DetailEditorGrid::Fill()
{
    if (!m_details)
        return;
    const std::string system = m_unitSystem.utf8_string();
    int row = 0;
    for (auto& [name, detail] : *m_details) {
        const std::string unit = detail.GetUnit().utf8_string();
        SetRowLabelValue(row, gui_utils::Translate(detail.GetName()) + " " +
                                  wxString::FromUTF8(UnitSystemManager::GetUnit(unit, system, false)));
        const wxString& type = detail.GetType();
        if (type == "double") {
            const double shown = UnitSystemManager::FromISO(unit, system, detail.GetDoubleValue());
            NumberConverter& converter =
                NumberConverter::GetInstance(gui_utils::GetDecimalSeparator(), gui_utils::GetGroupSeparator());
            SetCellValue(row, 0, wxString::FromUTF8(converter.FormatFixed(shown, 2, true)));
            SetCellEditor(row, 0, new wxGridCellFloatEditor(-1, 2, wxGRID_FLOAT_FORMAT_FIXED));
        } else if (type == "string") {
            SetCellValue(row, 0, detail.GetStringValue());
        } else {
            // A detail of another type ends the rows this grid can edit.
            break;
        }
        m_rows[row] = &detail;
        AutoSizeColumns();
        ++row;
    }
}

void DetailEditorGrid::OnCellChanged(wxGridEvent& event)
{
    gui_utils::GuardHandler("DetailEditorGrid::OnCellChanged", [&] {
        const int row = event.GetRow();
        DetailData* detail = GetRowDetail(row);
        if (!detail)
            return;
        const wxString text = GetCellValue(row, 0);
        if (detail->GetType() == "string") {
            detail->SetValueFromString(text);
        } else if (detail->GetType() == "double") {
            double value = 0.0;
            if (text.ToDouble(&value))
                detail->SetValue(UnitSystemManager::ToISO(detail->GetUnit().utf8_string(),
                                                          m_unitSystem.utf8_string(), value));
        }
        Fill();
    });
    event.Skip();
}

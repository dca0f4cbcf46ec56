#include <vngui/detail/DetailEditorGrid.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>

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
            // A text editor: the float editor reads only the C notation and drops what the user typed
            // in German notation without a word.
            SetCellEditor(row, 0, new wxGridCellTextEditor());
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
            // Typed in the user's notation ("1,5" or "1.5" in German); a text that is no number
            // is refused with a word and the row shows its value again.
            double value = 0.0;
            if (field_text::ParseTypedNumber(text, value))
                detail->SetValue(UnitSystemManager::ToISO(detail->GetUnit().utf8_string(),
                                                          m_unitSystem.utf8_string(), value));
            else
                field_text::ReportNotANumber(this, GetRowLabelValue(row), text, event.GetString()); // the old text
        }
        Fill();
    });
    event.Skip();
}

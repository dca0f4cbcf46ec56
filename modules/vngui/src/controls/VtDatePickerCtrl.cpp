#include <vngui/controls/VtDatePickerCtrl.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <stdexcept>

VtDatePickerCtrl::VtDatePickerCtrl(DetailData* detail, wxWindow* parent, int id, const wxDateTime& date,
                                   const wxPoint& pos, const wxSize& size, long style, const wxValidator& validator,
                                   const wxString& name)
    : wxDatePickerCtrl(parent, id, date, pos, size, style, validator, name), m_parent(parent),
      m_transfer(0, &m_date, this, detail), m_detail(detail)
{
    if (!m_detail)
        throw std::invalid_argument("VtDatePickerCtrl: no detail");
    Bind(wxEVT_DATE_CHANGED, &VtDatePickerCtrl::OnDateChanged, this);
    TransferDetailToWindow();
}

void VtDatePickerCtrl::TransferDetailToWindow()
{
    m_transfer.TransferToWindow("iso", 1.0);
    m_transfer.TransferRangeFlags();
    const wxDateTime value = m_detail->GetDateValue();
    if (value.IsValid())
        SetValue(value);
    TransferDataToWindow();
}

void VtDatePickerCtrl::OnDateChanged(wxDateEvent& event)
{
    gui_utils::GuardHandler("VtDatePickerCtrl::OnDateChanged", [&] {
        events::SendEvent(m_parent, vtCHANGE_EVENT, GetId(), 0, wxString());
        const wxDateTime now = wxDateTime::Now();
        wxDateTime chosen = event.GetDate();
        if (!chosen.IsValid() || chosen.IsLaterThan(now))
            chosen = now;
        m_date = chosen;
        m_detail->SetValue(m_date);
        TransferDetailToWindow();
    });
}

// --- VtGridCellChoiceEditor --------------------------------------------------------------

VtGridCellChoiceEditor::VtGridCellChoiceEditor(const std::vector<SelectionChoice>& choices, bool allowOthers)
    : wxGridCellChoiceEditor(ToWxChoices(choices), allowOthers), m_choices(choices)
{
}

VtGridCellChoiceEditor::VtGridCellChoiceEditor(const VtGridCellChoiceEditor& other)
    : wxGridCellChoiceEditor(other), m_choices(other.m_choices)
{
}

wxArrayString VtGridCellChoiceEditor::ToWxChoices(const std::vector<SelectionChoice>& choices)
{
    wxArrayString texts;
    for (const auto& c : choices)
        if (c.status == "S")
            texts.Add(gui_utils::Translate(c.label));
    return texts;
}

wxString VtGridCellChoiceEditor::GetSelectedId()
{
    const wxString value = GetValue();
    for (const auto& c : m_choices)
        if (gui_utils::Translate(c.label) == value)
            return c.identifier;
    return wxString();
}

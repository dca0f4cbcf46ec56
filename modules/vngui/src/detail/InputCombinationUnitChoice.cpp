#include <vngui/detail/InputCombinationUnitChoice.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

InputCombinationUnitChoice::InputCombinationUnitChoice(
    wxWindow* parent, int id, const wxString& label, const vtChoice::Entries& units, DetailData* valueDetail,
    DetailData* unitDetail, wxSizer* sizer, double minimum, double maximum, int validatorFlags,
    VtTextCtrlFormat format, int precision, const wxSize& size, const wxColour& colour, long style, int transferFlags,
    wxString suffix, wxSizerFlags fieldFlags, wxSizerFlags labelFlags, wxSizerFlags unitFlags)
    // The label is made showing its translated text with its suffix, which localizing the row in
    // InitCtrls gives it, so that the toolkit measures it once. The field is made empty: the
    // same localizing gives it the value in its format.
    : m_parent(parent), m_sizer(sizer), m_label(RowLabel::Make(parent, gui_utils::Translate(label) + suffix, 0)),
      m_choice(new vtChoice(units, unitDetail, parent, wxID_ANY)), m_labelText(label),
      m_unit(unitDetail->GetStringValue()), m_value(valueDetail->GetDoubleValue()),
      m_field(new VtTextCtrl(parent, id, wxString(), wxDefaultPosition,
                             size, style | wxTE_RICH2 | wxTE_RIGHT, wxDefaultValidator, wxEmptyString)),
      m_transfer(transferFlags | TransferDetailBase::AlwaysIso, &m_value, m_field, valueDetail),
      m_suffix(std::move(suffix)), m_fieldFlags(fieldFlags), m_labelFlags(labelFlags), m_unitFlags(unitFlags),
      m_units(units), m_minimum(minimum), m_maximum(maximum), m_valueDetail(valueDetail), m_unitDetail(unitDetail)
{
    m_rowLabel.Start(m_label, gui_utils::Translate(m_labelText) + m_suffix, 0);
    m_field->SetValidator(ValidatorT<double>(&m_value, format, precision, validatorFlags, minimum, maximum, 0.0));
    InitCtrls(colour);
    if (!m_units.empty()) {
        size_t position = 0;
        for (size_t i = 0; i < m_units.size(); ++i)
            if (m_units[i].second == m_unit) {
                position = i;
                break;
            }
        m_choice->SetDefault(m_units[position].first);
        m_valueDetail->SetUnit(m_units[position].second);
    }
    m_choice->Bind(vtCHANGE_EVENT, &InputCombinationUnitChoice::OnUnitChanged, this);
    m_field->Bind(wxEVT_TEXT_ENTER, &InputCombinationUnitChoice::OnValueEntered, this);
}

void InputCombinationUnitChoice::InitCtrls(const wxColour& colour)
{
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_field->SetBackgroundColour(colour);
    m_sizer->Add(m_label, m_labelFlags);
    m_sizer->Add(m_field, m_fieldFlags);
    m_sizer->Add(m_choice, m_unitFlags);
    Localize("iso");
}

void InputCombinationUnitChoice::Localize(const std::string& unitSystem)
{
    m_unitSystem = unitSystem;
    // A label showing its text already is left as it is, and not measured again.
    m_rowLabel.Show(m_label, gui_utils::Translate(m_labelText) + m_suffix, 0);
    m_choice->Localize(unitSystem);
    UpdateValidator(unitSystem);
    TransferDetailToWindow();
}

void InputCombinationUnitChoice::UpdateValidator(const std::string& unitSystem)
{
    auto* validator = dynamic_cast<DoubleValidator*>(m_field->GetValidator());
    if (!validator)
        return;
    std::string unit = m_unit.ToStdString(wxConvUTF8);
    validator->SetMinValue(UnitSystemManager::FromISO(unit, unitSystem, m_minimum));
    validator->SetMaxValue(UnitSystemManager::FromISO(unit, unitSystem, m_maximum));
}

void InputCombinationUnitChoice::TransferDetailToWindow()
{
    m_transfer.TransferToWindow(wxString::FromUTF8(m_unitSystem), 1.0);
    m_transfer.TransferRangeFlags();
    m_field->TransferDataToWindow();
    m_choice->TransferDetailToWindow();
}

void InputCombinationUnitChoice::SetMinMax(double minimum, double maximum)
{
    m_minimum = minimum;
    m_maximum = maximum;
    UpdateValidator(m_unitSystem);
    TransferDetailToWindow();
}

void InputCombinationUnitChoice::UpdateLimitsFromDetail()
{
    SetMinMax(m_valueDetail->HasMinValue() ? m_valueDetail->GetMinValue() : 0.0,
              m_valueDetail->HasMaxValue() ? m_valueDetail->GetMaxValue() : 0.0);
}

void InputCombinationUnitChoice::SetStatusBar(wxStatusBar* statusBar)
{
    m_field->SetStatusBar(statusBar);
}

void InputCombinationUnitChoice::EnableCtrl(bool enable)
{
    m_field->Enable(enable);
    m_choice->Enable(enable);
}

void InputCombinationUnitChoice::Show(bool show)
{
    m_field->Show(show);
    m_choice->Show(show);
    m_label->Show(show);
}

void InputCombinationUnitChoice::OnValueEntered(wxCommandEvent&)
{
    gui_utils::GuardHandler("InputCombinationUnitChoice::OnValueEntered", [&] {
        m_parent->TransferDataFromWindow();
        bool changed = false;
        m_transfer.TransferFromWindow(wxString::FromUTF8(m_unitSystem), changed, 1.0);
        if (changed)
            events::SendEvent(m_parent, vtCHANGE_EVENT, m_field->GetId(), 0, wxString());
        m_parent->TransferDataToWindow();
    });
}

void InputCombinationUnitChoice::OnUnitChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("InputCombinationUnitChoice::OnUnitChanged", [&] {
        vtChoice::Entry selected = m_choice->GetSelectedData();
        m_valueDetail->SetUnit(selected.second);
        m_unitDetail->SetValue(selected.second);
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_field->GetId(), 0, wxString());
        events::SendEvent(m_parent, vtUNITCHANGED_EVENT, m_field->GetId(), 0, selected.second);
    });
}

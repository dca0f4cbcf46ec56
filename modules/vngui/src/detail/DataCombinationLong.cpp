#include <vngui/detail/DataCombinationLong.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

#include <cmath>

// Whole numbers are stored without unit conversion, so the unit label always names the unit the
// value is kept in; otherwise a count of square metres would be labelled in square feet.
DataCombination<long>::DataCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                                       const DataCombinationConfig& config, const wxColour& background,
                                       long valueFieldStyle, int bindingFlags)
    // The label is made showing its translated text with its suffix, which localizing the row at
    // the end of InitCtrls gives it, so that the toolkit measures it once. The field is made
    // empty: it is given the value in its format then, and a text given here would only be
    // replaced by it.
    : m_parent(config.parent), m_sizer(config.sizer),
      m_label(
          RowLabel::Make(config.parent, gui_utils::Translate(label) + config.labelSuffix, config.labelWrapWidth,
                         config.labelTextAlignment)),
      m_unitLabel(new VtUnitLabel(config.parent, unitKey, true, false, wxEmptyString, wxID_STATIC)),
      m_labelText(label), m_unitKey(unitKey), m_value(detail->GetLongValue()),
      m_valueField(new VtTextCtrl(config.parent, id, wxString(),
                                  config.valueFieldPosition, config.valueFieldSize, valueFieldStyle,
                                  wxDefaultValidator, wxEmptyString)),
      m_transfer(bindingFlags, &m_value, m_valueField, detail), m_config(config)
{
    m_rowLabel.Start(m_label, gui_utils::Translate(m_labelText) + m_config.labelSuffix,
                     m_config.labelWrapWidth);
    m_valueField->SetValidator(IntegerValidator(&m_value, config.format, config.validatorFlags,
                                                std::lround(config.minimum), std::lround(config.maximum), 0));
    InitCtrls(background);
    if (m_valueField->GetValidator())
        m_valueField->GetValidator()->TransferToWindow();
}

void DataCombination<long>::InitCtrls(const wxColour& background)
{
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_valueField->SetBackgroundColour(background);
    m_sizer->Add(m_label, 0, RowSizerFlags(m_sizer, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL));
    const int fieldFlags = RowSizerFlags(m_sizer, m_config.valueFieldSizerFlags.GetFlags());
    m_sizer->Add(m_valueField, m_config.valueFieldSizerFlags.GetProportion(), fieldFlags,
                 m_config.valueFieldSizerFlags.GetBorderInPixels());
    m_sizer->Add(m_unitLabel, 0, RowSizerFlags(m_sizer, wxALIGN_CENTER_VERTICAL));
    Localize(m_unitSystem);
}

void DataCombination<long>::Localize(const std::string& unitSystem)
{
    UpdateUnit(unitSystem);
    m_rowLabel.Show(m_label, gui_utils::Translate(m_labelText) + m_config.labelSuffix,
                    m_config.labelWrapWidth);
    m_unitLabel->Localize(m_unitSystem);
    UpdateValidatorLimits();
    TransferDetailToWindow();
}

void DataCombination<long>::UpdateValidatorLimits()
{
    auto* validator = dynamic_cast<IntegerValidator*>(m_valueField->GetValidator());
    if (!validator)
        return;
    validator->SetMinValue(static_cast<long>(m_config.minimum));
    validator->SetMaxValue(static_cast<long>(m_config.maximum));
}

void DataCombination<long>::TransferDetailToWindow()
{
    m_transfer.TransferToWindow(wxString::FromUTF8(EffectiveUnitSystem()), 1.0);
    m_transfer.TransferRangeFlags();
    m_valueField->TransferDataToWindow();
}

void DataCombination<long>::EnableCtrl(bool enable)
{
    m_valueField->Enable(enable);
}

void DataCombination<long>::SetStatusBar(wxStatusBar* statusBar)
{
    m_valueField->SetStatusBar(statusBar);
}

InputCombination<long>::InputCombination(int id, const wxString& label, const wxString& unitKey, DetailData* detail,
                                         DataCombinationConfig c)
    : DataCombination<long>(id, label, unitKey, detail, c, wxColour(255, 248, 208),
                            wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_RIGHT,
                            TransferDetailBase::Input | TransferDetailBase::ReportChange)
{
    GetValueField()->Bind(wxEVT_TEXT_ENTER, &InputCombination<long>::OnTextEnter, this);
}

void InputCombination<long>::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("InputCombination::OnTextEnter", [&] {
        // Only this row's field: the value goes through its validator (clamped by its flags).
        GetValueField()->GetValidator()->TransferFromWindow();
        bool changed = false;
        if (GetTransfer().TransferFromWindow(wxString::FromUTF8(EffectiveUnitSystem()), changed, 1.0) || changed)
            events::SendEvent(GetParent(), vtCHANGE_EVENT, GetValueField()->GetId(), 0, wxString());
        GetValueField()->GetValidator()->TransferToWindow();
    });
    event.Skip();
}

OutputCombination<long>::OutputCombination(int id, const wxString& label, const wxString& unitKey,
                                           DetailData* detail, DataCombinationConfig c)
    : DataCombination<long>(id, label, unitKey, detail, c, wxColour(255, 255, 255),
                            wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT, TransferDetailBase::ReportChange)
{
}

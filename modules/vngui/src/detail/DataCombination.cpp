/*
 * Builds a labelled row for one double value: a label, an editable or read-only text field and a
 * unit label, placed in a given or newly made sizer. The constructor creates the controls,
 * InitCtrls places them, and Localize then fills them. m_value is the buffer in the middle: the
 * field's validator and m_transfer both hold its address, while m_transfer also knows the detail
 * the value comes from. A change of unit system or currency goes through Localize, which refreshes
 * label, unit, limits and value in that order. On Enter an input row runs the opposite way, from
 * field to detail, and then notifies its parent.
 */
#include <vngui/detail/DataCombination.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <vnproject/UnitSystemManager.h>

#include <cmath>

// Forwards to the constructor below with a label wrap width of 0 and leaves labelTextAlignment at
// its default, so that callers without wrapping needs can omit both.
DataCombination<double>::DataCombination(wxWindow* parent, int id, const wxString& label, const wxString& unitKey,
                                         DetailData* detail, wxSizer* sizer, double minimum, double maximum,
                                         int validatorFlags, VtTextCtrlFormat format, int precision,
                                         const wxSize& valueFieldSize, const wxPoint& valueFieldPosition,
                                         const wxSize& size, long style, const wxString& name,
                                         const wxColour& background, long valueFieldStyle, int bindingFlags,
                                         int labelAlignment, wxString labelSuffix, int unitLabelAlignment,
                                         wxSizerFlags valueFieldSizerFlags, wxSizerFlags labelSizerFlags,
                                         bool convertUnits, bool unitLabelFirst)
    : DataCombination(parent, id, label, unitKey, detail, sizer, minimum, maximum, validatorFlags, format, precision,
                      valueFieldSize, valueFieldPosition, size, style, name, background, valueFieldStyle,
                      bindingFlags, labelAlignment, std::move(labelSuffix), unitLabelAlignment, valueFieldSizerFlags,
                      labelSizerFlags, convertUnits, unitLabelFirst, 0)
{
}

// The size, style and name parameters are accepted but have no effect, and detail must not be null
// because its value is read at once. Members are initialized in the order the class declares them,
// not the order written here: m_label has to come before m_labelSuffix, which moves the suffix
// away, and m_valueField before m_transfer, which takes the pointer.
DataCombination<double>::DataCombination(wxWindow* parent, int id, const wxString& label, const wxString& unitKey,
                                         DetailData* detail, wxSizer* sizer, double minimum, double maximum,
                                         int validatorFlags, VtTextCtrlFormat format, int precision,
                                         const wxSize& valueFieldSize, const wxPoint& valueFieldPosition,
                                         const wxSize&, long, const wxString&, const wxColour& background,
                                         long valueFieldStyle, int bindingFlags, int labelAlignment,
                                         wxString labelSuffix, int unitLabelAlignment,
                                         wxSizerFlags valueFieldSizerFlags, wxSizerFlags labelSizerFlags,
                                         bool convertUnits, bool unitLabelFirst, int labelWrapWidth,
                                         long labelTextAlignment)
    // The label is made showing its translated text with its suffix, which localizing the row at
    // the end of InitCtrls gives it, so that the toolkit measures it once.
    : m_parent(parent), m_sizer(sizer),
      m_label(RowLabel::Make(parent, gui_utils::Translate(label) + labelSuffix, labelWrapWidth, labelTextAlignment)),
      m_unitLabel(new VtUnitLabel(parent, unitKey, true, convertUnits, wxEmptyString, wxID_STATIC)),
      m_labelText(label), m_unitKey(unitKey), m_value(detail->GetDoubleValue()),
      // The field starts empty: the validator shows the value in the row's own unit and format
      // once the row is placed.
      m_valueField(new VtTextCtrl(parent, id, wxEmptyString, valueFieldPosition,
                                  valueFieldSize, valueFieldStyle, wxDefaultValidator, wxEmptyString)),
      m_transfer(bindingFlags, &m_value, m_valueField, detail), m_labelAlignment(labelAlignment),
      m_labelSuffix(std::move(labelSuffix)), m_unitLabelAlignment(unitLabelAlignment),
      m_valueFieldSizerFlags(valueFieldSizerFlags), m_labelSizerFlags(labelSizerFlags),
      m_convertUnits(convertUnits), m_unitLabelFirst(unitLabelFirst), m_minimum(minimum), m_maximum(maximum),
      m_labelWrapWidth(labelWrapWidth)
{
    // Text and width must match what RowLabel::Make was given, so that ShowLabel finds the label
    // up to date during InitCtrls. The suffix is read from the member because the parameter has
    // been moved from.
    m_rowLabel.Start(m_label, gui_utils::Translate(m_labelText) + m_labelSuffix, m_labelWrapWidth);
    // SetValidator stores a copy, and that copy still points at m_value, so the row must stay at
    // its address while the field uses it. The limits passed here are unconverted;
    // UpdateValidatorLimits replaces them during InitCtrls.
    m_valueField->SetValidator(DoubleValidator(&m_value, format, precision, validatorFlags, minimum, maximum, 0.0));
    // Has to follow SetValidator: the Localize call inside adjusts the validator's limits and
    // would find no DoubleValidator to adjust before that.
    InitCtrls(background);
    if (m_valueField->GetValidator())
        m_valueField->GetValidator()->TransferToWindow();
}

// Removes the alignment bits that act along a box sizer's own direction, where wxWidgets ignores
// them and complains in debug builds. For example, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL becomes
// wxALIGN_CENTER_VERTICAL in a horizontal box and wxALIGN_RIGHT in a vertical one. The integer and
// text rows use it too.
int RowSizerFlags(const wxSizer* sizer, int flags)
{
    auto* box = dynamic_cast<const wxBoxSizer*>(sizer);
    // Other sizers, such as grids, can align in both directions, so their flags pass unchanged. A
    // null sizer also ends up here.
    if (!box)
        return flags;
    if (box->GetOrientation() == wxHORIZONTAL)
        flags &= ~(wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT);
    else
        flags &= ~(wxALIGN_CENTER_VERTICAL | wxALIGN_BOTTOM);
    return flags;
}

// Adds the three controls to the sizer without detaching them first, so it expects controls that
// are not in a sizer yet.
void DataCombination<double>::InitCtrls(const wxColour& background)
{
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    m_valueField->SetBackgroundColour(background);
    const int alignBits = wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT | wxALIGN_BOTTOM | wxALIGN_CENTER_VERTICAL;
    wxSizerFlags labelFlags = m_labelSizerFlags;
    // Alignment from m_labelSizerFlags is dropped in favour of m_labelAlignment, while its other
    // bits, such as border sides, are kept. Without the mask, two competing alignments could be
    // combined.
    int labelFlagBits = (labelFlags.GetFlags() & ~alignBits) | m_labelAlignment | wxALIGN_CENTER_VERTICAL;
    m_sizer->Add(m_label, labelFlags.GetProportion(), RowSizerFlags(m_sizer, labelFlagBits),
                 labelFlags.GetBorderInPixels());
    // The unit label never gets a horizontal alignment, so in a vertical box, where RowSizerFlags
    // also drops the vertical centring, it stays at the left.
    int unitBits = (m_unitLabelAlignment & ~(wxALIGN_CENTER_HORIZONTAL | wxALIGN_RIGHT)) | wxALIGN_CENTER_VERTICAL;
    auto addField = [&] {
        m_sizer->Add(m_valueField, m_valueFieldSizerFlags.GetProportion(),
                     RowSizerFlags(m_sizer, m_valueFieldSizerFlags.GetFlags()), m_valueFieldSizerFlags.GetBorderInPixels());
    };
    if (m_unitLabelFirst) {
        m_sizer->Add(m_unitLabel, 0, RowSizerFlags(m_sizer, unitBits));
        addField();
    } else {
        addField();
        m_sizer->Add(m_unitLabel, 0, RowSizerFlags(m_sizer, unitBits));
    }
    // Comes last because it writes to all three controls and gives the validator its converted
    // limits.
    Localize(m_unitSystem);
}

// Refreshes everything that depends on language, unit system or currency. It is also the common
// path for the first display and for SetCurrency.
void DataCombination<double>::Localize(const std::string& unitSystem)
{
    UpdateUnit(unitSystem);
    ShowLabel();
    m_unitLabel->Localize(m_unitSystem);
    // Amounts are kept in EUR and the unit text names EUR, so another currency is put in after the
    // unit label has localized itself. With USD, "EUR/m" becomes "USD/m"; a text without EUR gives
    // zero replacements and is left alone.
    if (m_currency != "EUR") {
        wxString unit = m_unitLabel->GetLabel();
        if (unit.Replace("EUR", m_currency) > 0)
            m_unitLabel->SetLabel(unit);
    }
    // The limits are converted before the value is shown, so that the validator holds value and
    // limits in the same unit and currency.
    UpdateValidatorLimits();
    TransferDetailToWindow();
}

void DataCombination<double>::SetLabelWrapWidth(int width)
{
    m_labelWrapWidth = width;
    ShowLabel();
}

void DataCombination<double>::ShowLabel()
{
    m_rowLabel.Show(m_label, gui_utils::Translate(m_labelText) + m_labelSuffix, m_labelWrapWidth);
}

// Sets the currency in which the row shows its amounts; rate is the factor from EUR to that
// currency. Zero, negative and NaN rates fail the first test and infinity the second, and all of
// them give 1.0.
void DataCombination<double>::SetCurrency(const wxString& code, double rate)
{
    m_currency = code.empty() ? wxString("EUR") : code;
    // A rate no amount can be shown at counts as 1, as everywhere money is shown.
    m_rate = rate > 0.0 && std::isfinite(rate) ? rate : 1.0;
    Localize(m_unitSystem);
}

// Recomputes the limits from the unconverted m_minimum and m_maximum each time, so repeated calls
// don't pile up conversions.
void DataCombination<double>::UpdateValidatorLimits()
{
    auto* validator = dynamic_cast<DoubleValidator*>(m_valueField->GetValidator());
    if (!validator)
        return;
    std::string unit = m_unitKey.ToStdString(wxConvUTF8);
    std::string system = EffectiveUnitSystem();
    // Limits of money are in EUR like the detail.
    const double rate = m_unitKey.StartsWith("EUR") ? m_rate : 1.0;
    // The unit is converted first and the currency rate applied after. If FromISO leaves a maximum
    // of 1000 unchanged for an EUR key, a rate of 1.1 gives 1100; a key not starting with EUR uses
    // 1.0.
    validator->SetMinValue(UnitSystemManager::FromISO(unit, system, m_minimum) * rate);
    validator->SetMaxValue(UnitSystemManager::FromISO(unit, system, m_maximum) * rate);
}

// The transfer works on m_value and the field's validator shows m_value, so the field is refreshed
// last.
void DataCombination<double>::TransferDetailToWindow()
{
    m_transfer.TransferToWindow(wxString::FromUTF8(EffectiveUnitSystem()), m_rate);
    m_transfer.TransferRangeFlags();
    m_valueField->TransferDataToWindow();
}

void DataCombination<double>::EnableCtrl(bool enable)
{
    m_valueField->Enable(enable);
}

void DataCombination<double>::SetStatusBar(wxStatusBar* statusBar)
{
    m_valueField->SetStatusBar(statusBar);
}

// --- Input and output rows ---------------------------------------------------------------

InputCombination<double>::InputCombination(int id, const wxString& label, const wxString& unitKey,
                                           DetailData* detail, DataCombinationConfig c)
    : DataCombination<double>(c.parent, id, label, unitKey, detail, c.sizer, c.minimum, c.maximum, c.validatorFlags,
                              c.format, c.precision, c.valueFieldSize, c.valueFieldPosition, c.size, c.style, c.name,
                              wxColour(255, 248, 208), wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_RIGHT,
                              TransferDetailBase::Input | TransferDetailBase::ReportChange, c.labelAlignment,
                              c.labelSuffix, c.unitLabelAlignment, c.valueFieldSizerFlags, c.labelSizerFlags,
                              c.convertUnits, c.unitLabelFirst, c.labelWrapWidth, c.labelTextAlignment)
{
    // wxWidgets sends this event only to fields with wxTE_PROCESS_ENTER, which is why that style
    // is passed to the base above.
    GetValueField()->Bind(wxEVT_TEXT_ENTER, &InputCombination<double>::OnTextEnter, this);
}

void InputCombination<double>::SetReadOnly(bool readOnly)
{
    GetValueField()->SetEditable(!readOnly);
    // Binding the same handler twice would run it twice per Enter, so the handler is touched only
    // when the state really changes.
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    if (readOnly)
        GetValueField()->Unbind(wxEVT_TEXT_ENTER, &InputCombination<double>::OnTextEnter, this);
    else
        GetValueField()->Bind(wxEVT_TEXT_ENTER, &InputCombination<double>::OnTextEnter, this);
}

// Takes the typed text into the detail. The parent first runs the validators of its fields, which
// brings the text into m_value; the transfer then passes m_value on, using the same unit system
// and rate as for display.
void InputCombination<double>::OnTextEnter(wxCommandEvent& event)
{
    gui_utils::GuardHandler("InputCombination::OnTextEnter", [&] {
        wxWindow* parent = GetParent();
        if (parent)
            parent->TransferDataFromWindow();
        bool changed = false;
        // The call fills changed before the right side of || reads it, so the event goes out if
        // either the result or the flag reports something.
        if (GetTransfer().TransferFromWindow(wxString::FromUTF8(EffectiveUnitSystem()), changed,
                                             GetCurrencyRate()) ||
            changed)
            events::SendEvent(parent, vtCHANGE_EVENT, GetValueField()->GetId(), 0, wxString());
        // Shows the parent's fields again after listeners have handled the event, so that values
        // they altered become visible.
        if (parent)
            parent->TransferDataToWindow();
    });
    // Lets wxWidgets go on to further handlers of the Enter key.
    event.Skip();
}

// Differs from an input row by its white background, its read-only field and the absence of the
// Input flag; no Enter handler is bound.
OutputCombination<double>::OutputCombination(int id, const wxString& label, const wxString& unitKey,
                                             DetailData* detail, DataCombinationConfig c)
    : DataCombination<double>(c.parent, id, label, unitKey, detail, c.sizer, c.minimum, c.maximum, c.validatorFlags,
                              c.format, c.precision, c.valueFieldSize, c.valueFieldPosition, c.size, c.style, c.name,
                              wxColour(255, 255, 255), wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT,
                              TransferDetailBase::ReportChange, c.labelAlignment, c.labelSuffix,
                              c.unitLabelAlignment, c.valueFieldSizerFlags, c.labelSizerFlags, c.convertUnits,
                              c.unitLabelFirst, c.labelWrapWidth, c.labelTextAlignment)
{
}

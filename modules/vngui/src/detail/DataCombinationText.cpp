/*
 * Builds rows for text values, and a combined row that puts a country list beside a place name. In
 * a text row the validator and m_binding share m_value, as the number rows do, but there are no
 * limits or currency to convert. Localize refreshes label, unit and text, and Enter in an input
 * row sends the text to the detail and reports a change to the parent. The combined row wraps a
 * text input row for the place and handles the country itself, storing the chosen entry's id in
 * its own detail and finding the entry again by that id.
 */
#include <vngui/detail/DataCombinationText.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>

#include <wx/choice.h>
#include <wx/stattext.h>

// A null detail is accepted when the start value is read and gives an empty text. m_binding first
// gets a null field because the controls are created in the body.
DataCombination<wxString>::DataCombination(int id, const wxString& label, const wxString& unitKey,
                                           DetailData* detail, const DataCombinationConfig& c,
                                           const wxColour& background, long textStyle, int bindingFlags)
    : m_parent(c.parent), m_sizer(c.sizer), m_labelText(label), m_unitKey(unitKey),
      m_value(detail ? detail->GetStringValue() : wxString()),
      m_binding(bindingFlags, &m_value, nullptr, detail), m_labelAlignment(c.labelAlignment), m_suffix(c.labelSuffix),
      m_unitLabelFlags(c.unitLabelAlignment), m_controlFlags(c.valueFieldSizerFlags), m_labelFlags(c.labelSizerFlags),
      m_useUnitSystem(c.convertUnits), m_unitFirst(c.unitLabelFirst), m_minimum(c.minimum), m_maximum(c.maximum)
{
    // Made showing its translated text with its suffix, which the localizing below gives it, so
    // that the toolkit measures it once.
    m_label = RowLabel::Make(m_parent, wxGetTranslation(m_labelText) + m_suffix, 0);
    // Must get the same text and width as Make above, or the first Localize would set and measure
    // the label again.
    m_rowLabel.Start(m_label, wxGetTranslation(m_labelText) + m_suffix, 0);
    m_unitLabel = new VtUnitLabel(m_parent, unitKey, true, m_useUnitSystem);
    m_textField = new VtTextCtrl(m_parent, id, m_value, wxDefaultPosition, c.valueFieldSize, textStyle);
    // Replaces the provisional binding now that the field exists. It must happen before Localize,
    // which transfers through it.
    m_binding = TransferDetail(bindingFlags, &m_value, m_textField, detail);
    // The field keeps a copy of the validator that still points at m_value, so the row must not
    // change its address while the field is in use.
    m_textField->SetValidator(ValidatorT<wxString>(&m_value));
    if (!m_sizer)
        m_sizer = new wxBoxSizer(wxHORIZONTAL);
    // PlaceCtrls is called directly, as the controls are in no sizer yet and InitCtrls would try
    // to detach them.
    PlaceCtrls(background);
    Localize(m_unitSystem);
    m_textField->TransferDataToWindow();
}

// Adds label, field and unit label to the sizer, with the unit before or after the field. The
// controls must not be in a sizer at this point.
void DataCombination<wxString>::PlaceCtrls(const wxColour& background)
{
    m_textField->SetBackgroundColour(background);
    wxSizerFlags labelFlags = m_labelFlags;
    // Align replaces the alignment bits already in the flags and keeps the rest. Working on a copy
    // leaves m_labelFlags as configured for a later placement.
    labelFlags.Align(m_labelAlignment | wxALIGN_CENTER_VERTICAL);
    m_sizer->Add(m_label, labelFlags.GetProportion(), RowSizerFlags(m_sizer, labelFlags.GetFlags()),
                 labelFlags.GetBorderInPixels());
    // Horizontal alignment is taken out, so the unit label stays at the left when the rows' sizer
    // is vertical.
    const int unitFlags = (m_unitLabelFlags & ~(wxALIGN_RIGHT | wxALIGN_CENTER_HORIZONTAL)) | wxALIGN_CENTER_VERTICAL;
    auto addField = [&] {
        m_sizer->Add(m_textField, m_controlFlags.GetProportion(), RowSizerFlags(m_sizer, m_controlFlags.GetFlags()),
                     m_controlFlags.GetBorderInPixels());
    };
    if (m_unitFirst)
    {
        m_sizer->Add(m_unitLabel, 0, RowSizerFlags(m_sizer, unitFlags), 0);
        addField();
    }
    else
    {
        addField();
        m_sizer->Add(m_unitLabel, 0, RowSizerFlags(m_sizer, unitFlags), 0);
    }
}

// Detach takes a control out of the sizer without destroying it. Since PlaceCtrls appends, a row
// in a sizer shared with other items moves to the end.
void DataCombination<wxString>::InitCtrls(const wxColour& background)
{
    // Placed again from the start: the row's controls leave the sizer and are added anew.
    for (wxWindow* control : {static_cast<wxWindow*>(m_label), static_cast<wxWindow*>(m_unitLabel),
                              static_cast<wxWindow*>(m_textField)})
        m_sizer->Detach(control);
    PlaceCtrls(background);
    Localize(m_unitSystem);
}

void DataCombination<wxString>::TransferDetailToWindow()
{
    // Text has no currency, so the rate is fixed at 1.0.
    m_binding.TransferToWindow(wxString::FromUTF8(EffectiveUnitSystem()), 1.0);
    m_binding.TransferRangeFlags();
    m_textField->TransferDataToWindow();
}

void DataCombination<wxString>::Localize(const std::string& unitSystem)
{
    UpdateUnit(unitSystem);
    // A label showing its text already is left as it is, and not measured again.
    m_rowLabel.Show(m_label, wxGetTranslation(m_labelText) + m_suffix, 0);
    m_unitLabel->Localize(unitSystem);
    TransferDetailToWindow();
}

void DataCombination<wxString>::EnableCtrl(bool enable)
{
    m_textField->Enable(enable);
}

InputCombination<wxString>::InputCombination(int id, const wxString& label, const wxString& unitKey,
                                             DetailData* detail, DataCombinationConfig config)
    : DataCombination<wxString>(id, label, unitKey, detail, config, wxColour(255, 248, 208),
                                wxTE_RICH2 | wxTE_PROCESS_ENTER | wxTE_RIGHT,
                                TransferDetailBase::Input | TransferDetailBase::ReportChange)
{
    // Depends on wxTE_PROCESS_ENTER in the style above; without it the field sends no Enter event.
    GetTextField()->Bind(wxEVT_TEXT_ENTER, &InputCombination<wxString>::OnFieldUpdate, this);
}

OutputCombination<wxString>::OutputCombination(int id, const wxString& label, const wxString& unitKey,
                                               DetailData* detail, const DataCombinationConfig& config)
    : DataCombination<wxString>(id, label, unitKey, detail, config, wxColour(255, 255, 255),
                                wxTE_RICH2 | wxTE_READONLY | wxTE_RIGHT, TransferDetailBase::ReportChange)
{
}

// Reads the field into m_value, passes it to the detail and then shows the result again. With a
// parent, the validators of its other fields run as well; without one, just this field's validator
// does.
void InputCombination<wxString>::OnFieldUpdate(wxCommandEvent& event)
{
    gui_utils::GuardHandler("InputCombination<wxString>::OnFieldUpdate", [&] {
        wxWindow* parent = GetParent();
        if (parent)
            parent->TransferDataFromWindow();
        else
            GetTextField()->GetValidator()->TransferFromWindow();
        bool changed = false;
        GetBinding().TransferFromWindow(wxString::FromUTF8(EffectiveUnitSystem()), changed, 1.0);
        // The flag alone decides whether the event is sent; the result of the transfer is not
        // used, unlike in the double row.
        if (changed)
            events::SendEvent(parent, vtCHANGE_EVENT, GetTextField()->GetId(), 0, wxString());
        if (parent)
            parent->TransferDataToWindow();
    });
    event.Skip();
}

// Puts the country label into the given sizer, which must not be null, followed by a horizontal
// row with the country list and the place. The entries are moved into m_entries, so the list is
// built from the member and not from c.
CountryPlaceCombination::CountryPlaceCombination(CountryPlaceCombinationConfig c)
    : m_parent(c.parent), m_sizer(c.sizer), m_countryLabel(c.countryLabel), m_countryDetail(c.countryDetail),
      m_entries(std::move(c.entries))
{
    m_label = new wxStaticText(m_parent, wxID_STATIC, wxGetTranslation(m_countryLabel) + ":");
    m_sizer->Add(m_label, 0, wxTOP | wxRIGHT, 3);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_sizer->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    m_combo = new vtAutoComboBox(m_entries, m_parent, c.comboId, wxString(), wxDefaultPosition, wxSize(200, -1), 0,
                                 wxDefaultValidator, wxChoiceNameStr);
    row->Add(m_combo, 1, wxEXPAND | wxTOP | wxRIGHT, 3);
    row->AddSpacer(3);
    DataCombinationConfig place;
    place.parent = m_parent;
    // The place row adds its controls to this same sizer and so lands to the right of the country
    // list. Both the list and the place field have proportion 1 and share the spare width equally.
    place.sizer = row;
    place.labelSuffix = ":";
    place.valueFieldSizerFlags = wxSizerFlags(1).Align(wxALIGN_CENTER_VERTICAL).Border(wxLEFT | wxTOP, 3);
    m_place = std::make_unique<InputCombination<wxString>>(c.placeId, c.placeLabel, wxString(), c.placeDetail, place);
    m_combo->SetBackgroundColour(wxColour(255, 248, 208));
    m_combo->Bind(wxEVT_COMBOBOX, &CountryPlaceCombination::OnFieldUpdate, this);
}

// The parent window owns the list, which can outlive this object, so the handler is removed before
// it could be called on a destroyed object.
CountryPlaceCombination::~CountryPlaceCombination()
{
    if (m_combo)
        m_combo->Unbind(wxEVT_COMBOBOX, &CountryPlaceCombination::OnFieldUpdate, this);
}

void CountryPlaceCombination::TransferDetailToWindow()
{
    m_place->TransferDetailToWindow();
    SelectCountry();
}

void CountryPlaceCombination::UpdateUnit(const std::string& unitSystem)
{
    m_place->UpdateUnit(unitSystem);
}

// The country is selected after the list has been localized, because SelectCountry sets the text
// in the current language.
void CountryPlaceCombination::Localize(const std::string& unitSystem)
{
    m_place->Localize(unitSystem);
    m_label->SetLabel(wxGetTranslation(m_countryLabel) + ":");
    m_combo->Localize();
    SelectCountry();
}

void CountryPlaceCombination::EnableCtrl(bool enable)
{
    m_place->EnableCtrl(enable);
    m_combo->Enable(enable);
}

void CountryPlaceCombination::SetStatusBar(wxStatusBar* statusBar)
{
    m_place->SetStatusBar(statusBar);
}

// Stores a newly chosen country and reports it. With no selection, text equals m_lastText, so the
// handler returns without touching the detail, just as it does when the same country is chosen
// again.
void CountryPlaceCombination::OnFieldUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("CountryPlaceCombination::OnFieldUpdate", [&] {
        const int selection = m_combo->GetSelection();
        const wxString text = selection == wxNOT_FOUND ? m_lastText : m_combo->GetString(selection);
        if (text == m_lastText)
            return;
        // Remembered before the event goes out, so that a handler leading back here with the same
        // text stops at the test above.
        m_lastText = text;
        if (m_countryDetail)
            m_countryDetail->SetValue(m_combo->GetID());
        events::SendEvent(m_parent, vtCHANGE_EVENT, m_combo->GetId(), 0, wxString());
    });
}

// Shows the entry whose id is stored in the detail: with "DE" stored and an entry ("DE",
// "Germany"), the list shows the translation of "Germany". An id without an entry leaves the shown
// text alone, and among entries with the same id the last one wins.
void CountryPlaceCombination::SelectCountry()
{
    if (!m_countryDetail)
        return;
    const wxString id = m_countryDetail->GetStringValue();
    for (const auto& [entryId, text] : m_entries)
        if (entryId == id)
            m_combo->SetValue(wxGetTranslation(text));
}

#include <vngui/feed/IonConcentrationCtrl.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>

#include <vncore/IonTable.h>
#include <vnproject/UnitSystemManager.h>

namespace {
vtChoice::Entries NumberedUnits(const std::vector<wxString>& units)
{
    vtChoice::Entries entries;
    long id = 0;
    for (const auto& u : units)
        entries.emplace_back(id++, u);
    return entries;
}
} // namespace

double UnitConverter::Convert(double value, const std::string& ion, const std::string& fromUnit,
                                 const std::string& toUnit) const
{
    return IonTable::Instance().ConvertUnit(value, ion, fromUnit, toUnit);
}

// --- IonConcentrationLine ----------------------------------------------------------------

IonConcentrationLine::IonConcentrationLine(wxWindow* parent, int id, DetailData* inputDetail, DetailData* unitDetail,
                                           DetailData* outputDetail, wxSizer* sizer,
                                           const std::vector<wxString>& units, wxStatusBar* statusBar,
                                           double minimum, double maximum, const wxPoint& pos, const wxSize& size,
                                           long style)
    : wxPanel(parent, id, pos, size, style), m_inputDetail(inputDetail), m_unitDetail(unitDetail),
      m_outputDetail(outputDetail), m_externalSizer(sizer), m_statusBar(statusBar), m_units(NumberedUnits(units)),
      m_maximum(maximum), m_minimum(minimum)
{
    if (!m_externalSizer) {
        CreateInternalComboSizer();
    } else {
        // The line's controls stand in the page's own grid; the line itself holds none and would
        // lie, empty, over the page's top left corner, taking the clicks meant for what is there.
        Hide();
    }
}

void IonConcentrationLine::CreateInternalComboSizer()
{
    m_ownSizer = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(m_ownSizer);
}

wxWindow* IonConcentrationLine::GetActiveParent()
{
    return m_externalSizer ? GetParent() : this;
}

wxSizer* IonConcentrationLine::GetActiveSizer() const
{
    return m_externalSizer ? m_externalSizer : m_ownSizer;
}

VtValidatedDoubleTextCtrl* IonConcentrationLine::MakeNumberField(DetailData* detail, int width, long style,
                                                                 int precision, int flags)
{
    ValidatedDoubleTextCtrlConfig config;
    config.parent = GetActiveParent();
    config.size = wxSize(width, -1);
    config.style = style;
    config.detail = detail;
    config.validatorConfig.min = m_minimum;
    config.validatorConfig.max = m_maximum;
    config.validatorConfig.format = Significant;
    config.validatorConfig.precision = precision;
    config.validatorConfig.flags = flags;
    config.validatorConfig.undefinedValue = 0.0;
    config.statusBar = m_statusBar;
    return new VtValidatedDoubleTextCtrl(config);
}

void IonConcentrationLine::CreateInputCtrl()
{
    m_input = MakeNumberField(m_inputDetail, 63, wxTE_RIGHT | wxTE_RICH, 4, 21);
    GetActiveSizer()->Add(m_input, 0, wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
}

void IonConcentrationLine::Localize(const std::string& unitSystem) const
{
    LocalizeableCtrl::LocalizeAll(m_localizables, unitSystem);
}

void IonConcentrationLine::TransferDetailToWindow()
{
    if (m_input)
        m_input->TransferDetailToWindow();
    if (m_unitChoice)
        m_unitChoice->TransferDetailToWindow();
    if (m_output)
        m_output->TransferDetailToWindow();
}

void IonConcentrationLine::TransferValuesFromWindow() const
{
    m_input->TransferDataFromWindow();
    m_unitChoice->TransferDataFromWindow();
}

bool IonConcentrationLine::Enable(bool enable)
{
    if (!m_input || !m_unitChoice)
        return false;
    bool a = m_input->Enable(enable);
    bool b = m_unitChoice->Enable(enable);
    bool c = wxPanel::Enable(enable);
    return a && b && c;
}

wxString IonConcentrationLine::GetSelectedUnit() const
{
    return m_unitChoice ? m_unitChoice->GetStringSelection() : wxString();
}

wxString IonConcentrationLine::GetUnlocalizedSelectedUnit() const
{
    return m_unitChoice ? m_unitChoice->GetStringUnlocalized() : wxString();
}

// --- InputCombinationIonConcentrationCtrl ------------------------------------------------

InputCombinationIonConcentrationCtrl::InputCombinationIonConcentrationCtrl(
    wxWindow* parent, int id, const wxString& label, const wxString& suffix, DetailData* inputDetail,
    DetailData* unitDetail, DetailData* outputDetail, wxSizer* sizer, const std::vector<wxString>& units,
    wxStatusBar* statusBar, double minimum, double maximum, const wxPoint& pos, const wxSize& size, long style)
    : IonConcentrationLine(parent, id, inputDetail, unitDetail, outputDetail, sizer, units, statusBar, minimum,
                           maximum, pos, size, style),
      m_labelText(label), m_suffix(suffix)
{
    CreateControls();
    BindEvents();
}

InputCombinationIonConcentrationCtrl::InputCombinationIonConcentrationCtrl(
    wxWindow* parent, int id, const wxString& label, const wxString& suffix, DetailData* inputDetail,
    DetailData* unitDetail, DetailData* outputDetail, const std::vector<wxString>& units, wxStatusBar* statusBar,
    double minimum, double maximum, const wxPoint& pos, const wxSize& size, long style)
    : InputCombinationIonConcentrationCtrl(parent, id, label, suffix, inputDetail, unitDetail, outputDetail, nullptr,
                                           units, statusBar, minimum, maximum, pos, size, style)
{
}

void InputCombinationIonConcentrationCtrl::CreateControls()
{
    CreateLabelCtrl();
    CreateInputCtrl();
    CreateUnitChoiceCtrl();
    CreateOutputCtrl();
}

void InputCombinationIonConcentrationCtrl::CreateLabelCtrl()
{
    m_label = new VtStaticText(GetActiveParent(), wxID_ANY, m_labelText, wxDefaultPosition, wxDefaultSize, 0,
                               wxEmptyString, m_suffix, wxEmptyString);
    GetActiveSizer()->Add(m_label, 0, wxLEFT | wxRIGHT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
    LocalizeableCtrl::Add(m_localizables, m_label);
}

void InputCombinationIonConcentrationCtrl::CreateUnitChoiceCtrl()
{
    wxSizer* sizer = GetActiveSizer();
    // A page's lines of one kind (the cations in their units) stand in one grid: the first measures
    // its unit choice, the later ones are made at that size, which is what each would measure.
    // Only lines whose controls stand in the parent's own sizer share the parent of their choices.
    wxWindow* parent = GetActiveParent();
    field_text::KnownSizes* known = m_externalSizer ? &field_text::KnownSizes::WhileParentsLive() : nullptr;
    wxString kind = "ion line unit choice";
    for (const auto& [id, unit] : m_units)
        kind << '\n' << unit;
    const wxSize size = known ? known->For(parent, kind, wxDefaultSize) : wxDefaultSize;
    m_unitChoice = new vtUnitChoice(parent, m_units, m_unitDetail, wxID_ANY, wxDefaultPosition, size);
    if (size == wxDefaultSize) {
        if (known)
            known->Keep(parent, kind, m_unitChoice);
    } else {
        m_unitChoice->StandAtKnownSize();
    }
    sizer->Add(m_unitChoice, 0, wxLEFT | wxRIGHT, 5);
}

void InputCombinationIonConcentrationCtrl::CreateOutputCtrl()
{
    // Made read-only, the field takes the read-only colour at once instead of the input colour first.
    m_output = MakeNumberField(m_outputDetail, 79, wxBORDER_STATIC | wxTE_RIGHT | wxTE_RICH | wxTE_READONLY, 5, 0);
    GetActiveSizer()->Add(m_output, 0, wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
    LocalizeableCtrl::Add(m_localizables, m_output);
}

void InputCombinationIonConcentrationCtrl::BindEvents()
{
    m_input->Bind(wxEVT_TEXT_ENTER, &InputCombinationIonConcentrationCtrl::OnUpdate, this);
    m_unitChoice->Bind(vtCHANGE_EVENT, &InputCombinationIonConcentrationCtrl::OnUpdate, this);
}

void InputCombinationIonConcentrationCtrl::OnUpdate(wxCommandEvent&)
{
    gui_utils::GuardHandler("InputCombinationIonConcentrationCtrl::OnUpdate", [&] {
        m_input->TransferDataFromWindow();
        m_unitChoice->TransferDataFromWindow();
        SendVtChangeEvent();
    });
}

void InputCombinationIonConcentrationCtrl::SendVtChangeEvent()
{
    events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
}

void InputCombinationIonConcentrationCtrl::DoUpdateValidator(const std::string& unitSystem)
{
    auto* validator = m_ownLimits ? dynamic_cast<DoubleValidator*>(m_input->GetValidator()) : nullptr;
    if (validator) {
        // The line's limits, as the field takes its own where the detail has none.
        const std::string unit = m_input->GetUnit().ToStdString(wxConvUTF8);
        validator->SetMinValue(UnitSystemManager::FromISO(unit, unitSystem, m_minimum));
        validator->SetMaxValue(UnitSystemManager::FromISO(unit, unitSystem, m_maximum));
        m_input->TransferDataToWindow();
        return;
    }
    m_input->UpdateValidator(wxString::FromUTF8(unitSystem));
}

void InputCombinationIonConcentrationCtrl::UpdateUnit(const std::string& text)
{
    if (!m_unitChoice)
        return;
    m_unitChoice->SetStringSelection(wxString::FromUTF8(text));
    m_unitChoice->TransferDataFromWindow();
}

// --- InputCombinationNamedIonConcentrationCtrl -------------------------------------------

InputCombinationNamedIonConcentrationCtrl::InputCombinationNamedIonConcentrationCtrl(
    wxWindow* parent, int id, DetailData* nameDetail, DetailData* inputDetail, DetailData* unitDetail,
    DetailData* outputDetail, wxSizer* sizer, const std::vector<wxString>& units, wxStatusBar* statusBar,
    const wxPoint& pos, const wxSize& size, long style)
    : IonConcentrationLine(parent, id, inputDetail, unitDetail, outputDetail, sizer, units, statusBar, 0.0, 999999.0,
                           pos, size, style),
      m_nameDetail(nameDetail)
{
    CreateControls();
    BindEvents();
}

InputCombinationNamedIonConcentrationCtrl::InputCombinationNamedIonConcentrationCtrl(
    wxWindow* parent, int id, DetailData* nameDetail, DetailData* inputDetail, DetailData* unitDetail,
    DetailData* outputDetail, const std::vector<wxString>& units, wxStatusBar* statusBar, const wxPoint& pos,
    const wxSize& size, long style)
    : InputCombinationNamedIonConcentrationCtrl(parent, id, nameDetail, inputDetail, unitDetail, outputDetail, nullptr,
                                                units, statusBar, pos, size, style)
{
}

void InputCombinationNamedIonConcentrationCtrl::CreateControls()
{
    CreateLabelCtrl();
    CreateInputCtrl();
    CreateUnitChoiceCtrl();
    CreateOutputCtrl();
}

// The name field stands where the other line shows its label.
void InputCombinationNamedIonConcentrationCtrl::CreateLabelCtrl()
{
    wxSizer* sizer = GetActiveSizer();
    ValidatedTextCtrlConfig nameConfig;
    nameConfig.parent = GetActiveParent();
    nameConfig.size = wxSize(1, -1);
    nameConfig.style = wxTE_RICH;
    nameConfig.detail = m_nameDetail;
    nameConfig.statusBar = m_statusBar;
    m_name = new VtValidatedTextCtrl(nameConfig);
    // The name fills its place and stands centred in its row. A box sizer takes no vertical
    // centring beside that (a row's own box expands the field to the row's height, a column's
    // box has no vertical alignment) and asserts on it; a grid centres the field in its cell.
    int nameFlags = wxLEFT | wxRIGHT | wxBOTTOM | wxEXPAND;
    if (!dynamic_cast<wxBoxSizer*>(sizer))
        nameFlags |= wxALIGN_CENTER_VERTICAL;
    sizer->Add(m_name, 0, nameFlags, 3);
    LocalizeableCtrl::Add(m_localizables, m_name);
    m_name->SetMaxLength(10);
}

void InputCombinationNamedIonConcentrationCtrl::CreateUnitChoiceCtrl()
{
    m_unitChoice = new vtUnitChoice(GetActiveParent(), m_units, m_unitDetail, wxID_ANY);
    GetActiveSizer()->Add(m_unitChoice, 0, wxLEFT | wxRIGHT, 5);
}

void InputCombinationNamedIonConcentrationCtrl::CreateOutputCtrl()
{
    m_output = MakeNumberField(m_outputDetail, 79, wxBORDER_STATIC | wxTE_RIGHT | wxTE_RICH | wxTE_READONLY, 5, 21);
    GetActiveSizer()->Add(m_output, 0, wxLEFT | wxBOTTOM | wxALIGN_CENTER_VERTICAL, 3);
}

void InputCombinationNamedIonConcentrationCtrl::BindEvents()
{
    m_name->Bind(wxEVT_TEXT_ENTER, &InputCombinationNamedIonConcentrationCtrl::OnUpdate, this);
    m_input->Bind(wxEVT_TEXT_ENTER, &InputCombinationNamedIonConcentrationCtrl::OnUpdate, this);
    m_unitChoice->Bind(vtCHANGE_EVENT, &InputCombinationNamedIonConcentrationCtrl::OnUpdate, this);
}

void InputCombinationNamedIonConcentrationCtrl::OnUpdate(wxCommandEvent&)
{
    events::SendEvent(this, vtCHANGE_EVENT, -1, 0, wxString());
}

void InputCombinationNamedIonConcentrationCtrl::TransferDetailToWindow()
{
    if (m_name)
        m_name->TransferDetailToWindow();
    IonConcentrationLine::TransferDetailToWindow();
}

void InputCombinationNamedIonConcentrationCtrl::TransferDetailsFromWindow() const
{
    m_name->TransferDataFromWindow();
    TransferValuesFromWindow();
}

void InputCombinationNamedIonConcentrationCtrl::UpdateUnit(const std::string& text)
{
    if (m_unitChoice)
        m_unitChoice->SetStringSelection(wxString::FromUTF8(text));
}

// --- DynamicLimitIonInputCtrl ------------------------------------------------------------

DynamicLimitIonInputCtrl::DynamicLimitIonInputCtrl(wxWindow* parent, int id, const wxString& label,
                                                   const wxString& suffix, DetailData* inputDetail,
                                                   DetailData* unitDetail, DetailData* outputDetail, wxSizer* sizer,
                                                   const std::vector<wxString>& units,
                                                   std::unique_ptr<UnitConverter> converter,
                                                   wxStatusBar* statusBar, double minimum, double maximum,
                                                   const wxPoint& pos, const wxSize& size, long style)
    : InputCombinationIonConcentrationCtrl(parent, id, label, suffix, inputDetail, unitDetail, outputDetail, sizer,
                                           units, statusBar, minimum, maximum, pos, size, style),
      m_converter(std::move(converter))
{
    UpdateLimits();
}

void DynamicLimitIonInputCtrl::DoUpdateValidator(const std::string&)
{
    UpdateLimits();
}

void DynamicLimitIonInputCtrl::UpdateLimits()
{
    VtValidatedDoubleTextCtrl* input = GetInputControl();
    auto* validator = input ? dynamic_cast<DoubleValidator*>(input->GetValidator()) : nullptr;
    if (!validator || !m_converter)
        return;
    DetailData detail = *GetInputDetail();
    std::string selected = GetSelectedUnit().ToStdString(wxConvUTF8);
    std::string limitUnit = detail.GetLimitUnit().ToStdString(wxConvUTF8);
    std::string name = detail.GetName().ToStdString(wxConvUTF8);
    std::string ion = name.substr(0, name.rfind('.') == std::string::npos ? name.size() : name.rfind('.'));
    auto convert = [&](double x) {
        if (selected == limitUnit)
            return x;
        return m_converter->Convert(x, ion, limitUnit, selected);
    };
    if (detail.HasMinValue())
        validator->SetMinValue(convert(detail.GetMinValue()));
    if (detail.HasMaxValue())
        validator->SetMaxValue(convert(detail.GetMaxValue()));
    // A text the user has typed and not yet handed in is judged against the new limits as typed.
    if (input->IsModified()) {
        validator->TransferFromWindow();
        input->TransferDataFromWindow();
        return;
    }
    // A value within the new limits stays as it was entered: the field shows it against them.
    // Taking the field's text instead would store the value rounded to the digits the field
    // shows, so that every showing of the page and every change of units cut what was typed.
    // A value the new limits leave outside is clamped to the limit it passes and stored. Nobody
    // typed it now, so it goes the way of a shown value: passed through the check of typed
    // text, it was refused with a box asking the user for a number.
    const double value = detail.GetDoubleValue();
    validator->TransferToWindow();
    if (value < validator->GetMinValue() || value > validator->GetMaxValue())
        input->TransferDataFromWindow();
}

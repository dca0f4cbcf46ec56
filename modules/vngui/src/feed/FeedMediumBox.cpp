/*
 * Shows the properties of a feed medium as a panel and keeps them in m_data, which the text fields
 * reach through validators holding pointers to its members. A choice or an Enter in a field runs a
 * handler that pulls the controls into m_data, adjusts what depends on the input and then posts a
 * change event. In the other direction SetMedium replaces m_data and pushes it to the controls.
 * The two choices are created empty and get their entries from the caller through the selection
 * setters.
 */
#include <vngui/feed/FeedMediumBox.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/sizer.h>

// Posted by the panel after its handlers have updated m_data. As a command event it also travels
// up to the parent windows, so a host can bind it on itself.
wxDEFINE_EVENT(vtFEEDMEDIUMCHANGED_EVENT, wxCommandEvent);

namespace
{
// Fixed three decimals; out-of-range entries take the limit; trailing zeros are dropped.
constexpr int kFieldFlags =
    Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
constexpr int kBorder = 3;
} // namespace

// m_statusBar and m_withoutToc have to be set before the body runs: CreateControls hands the
// status bar to each text field, and both calls use the flag to decide about the TOC field.
FeedMediumBox::FeedMediumBox(wxStatusBar* statusBar, wxWindow* parent, bool withoutToc, int id,
                             const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxPanelNameStr), m_statusBar(statusBar), m_withoutToc(withoutToc)
{
    CreateControls();
    BindEvents();
}

// Controls registered here are the ones that Localize reaches; a new label that is not registered
// keeps its first text.
void FeedMediumBox::AddLocalizeableCtrl(std::shared_ptr<LocalizeableCtrl::LocalizableTrait> control)
{
    m_localizeable.push_back(std::move(control));
}

void FeedMediumBox::CreateControls()
{
    auto* box = new VtStaticBoxSizer(wxHORIZONTAL, this, "Medium");
    SetSizer(box);
    // Three to a row, so that the box fits beside the project tree of a 1280 pixel wide window.
    auto* rows = new wxFlexGridSizer(3, 0, 0);
    box->Add(rows, 0, 0);
    AddLabelChoiceCombo(rows);
    AddLabelTextChoiceCombo(rows);
    AddLabelTextUnitCombo(rows, "Density", ID_DENSITY, &m_data.density, "g/cm3");
    AddLabelTextUnitCombo(rows, "Viscosity", ID_VISCOSITY, &m_data.viscosity, "cP");
    if (!m_withoutToc)
        AddLabelTextUnitCombo(rows, "TOC", ID_TOC, &m_data.toc, "ppm");
}

wxSizer* FeedMediumBox::AddLabelChoiceCombo(wxSizer* box)
{
    auto* group = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new VtStaticText(this, wxID_STATIC, wxEmptyString);
    m_mediumChoice = new vtChoice(vtChoice::Entries{}, this, ID_MEDIUM);
    group->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    group->Add(m_mediumChoice, 1, wxEXPAND | wxALL, kBorder);
    box->Add(group, 1, wxALL, kBorder);
    AddLocalizeableCtrl(LocalizeableCtrl::Make(label));
    AddLocalizeableCtrl(LocalizeableCtrl::Make(m_mediumChoice));
    return group;
}

wxSizer* FeedMediumBox::AddLabelTextChoiceCombo(wxSizer* box)
{
    auto* group = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new VtStaticText(this, wxID_STATIC, "Temperature");
    // Serves as the lower limit. Both limits given here hold until SetMedium replaces them with
    // those of the medium.
    const Temperature zero(0.0, Temperature::Celsius);
    m_temperatureCtrl =
        new VtTextCtrl(this, ID_TEMPERATURE, wxEmptyString, wxDefaultPosition, wxSize(80, -1),
                       wxTE_RIGHT | wxTE_PROCESS_ENTER,
                       TemperatureValidator(&m_data.temperature, VtTextCtrlFormat::Fixed, 3, kFieldFlags,
                                            zero, Temperature(999999.0, Temperature::Celsius), zero));
    m_temperatureCtrl->SetStatusBar(m_statusBar);
    m_temperatureUnitChoice = new vtChoice(vtChoice::Entries{}, this, ID_TEMPERATURE_UNIT);
    group->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    group->Add(m_temperatureCtrl, 0, wxALL, kBorder);
    group->Add(m_temperatureUnitChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    box->Add(group, 0, wxALL, kBorder);
    AddLocalizeableCtrl(LocalizeableCtrl::Make(label));
    return group;
}

// Builds one numeric field whose validator reads and writes through value. The pointer must stay
// valid as long as the field exists, which is why callers pass members of m_data. Input is held
// between 0 and 999999, so -5 becomes 0 and 1000000 becomes 999999.
wxSizer* FeedMediumBox::AddLabelTextUnitCombo(wxSizer* box, const wxString& text, int id, double* value,
                                              const wxString& unit)
{
    auto* group = new wxBoxSizer(wxHORIZONTAL);
    auto* label = new VtStaticText(this, wxID_STATIC, text);
    auto* field = new VtTextCtrl(
        this, id, wxEmptyString, wxDefaultPosition, wxSize(80, -1), wxTE_RIGHT | wxTE_PROCESS_ENTER,
        DoubleValidator(value, VtTextCtrlFormat::Fixed, 3, kFieldFlags, 0.0, 999999.0, 0.0));
    field->SetStatusBar(m_statusBar);
    auto* unitLabel = new VtUnitLabel(this, unit, false, true);
    group->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    group->Add(field, 0, wxALL, kBorder);
    group->Add(unitLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, kBorder);
    box->Add(group, 0, wxALL, kBorder);
    AddLocalizeableCtrl(LocalizeableCtrl::Make(label));
    AddLocalizeableCtrl(LocalizeableCtrl::Make(unitLabel));
    return group;
}

// Command events of the child controls propagate to this panel, where the id selects the handler.
// The text fields send wxEVT_TEXT_ENTER because they are created with wxTE_PROCESS_ENTER. The unit
// choice and the temperature field share one handler, as either changes the same quantity.
void FeedMediumBox::BindEvents()
{
    Bind(wxEVT_CHOICE, &FeedMediumBox::OnMediumChosen, this, ID_MEDIUM);
    Bind(wxEVT_CHOICE, &FeedMediumBox::OnTemperatureChanged, this, ID_TEMPERATURE_UNIT);
    Bind(wxEVT_TEXT_ENTER, &FeedMediumBox::OnTemperatureChanged, this, ID_TEMPERATURE);
    Bind(wxEVT_TEXT_ENTER, &FeedMediumBox::OnDensityEntered, this, ID_DENSITY);
    Bind(wxEVT_TEXT_ENTER, &FeedMediumBox::OnViscosityEntered, this, ID_VISCOSITY);
    if (!m_withoutToc)
        Bind(wxEVT_TEXT_ENTER, &FeedMediumBox::OnTocEntered, this, ID_TOC);
}

// wxPostEvent queues a copy, so receivers run after the current handler has returned and the local
// event may go out of scope.
void FeedMediumBox::PostChanged()
{
    wxCommandEvent event(vtFEEDMEDIUMCHANGED_EVENT, 0);
    wxPostEvent(this, event);
}

// Choosing a medium withdraws both manual marks, so density and viscosity no longer count as
// entered by hand. The row id comes from the entry's own id, not from its position, and stays as
// it was when nothing is selected.
void FeedMediumBox::OnMediumChosen(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMediumBox::OnMediumChosen",
                            [&]
                            {
                                m_data.manualDensity = false;
                                m_data.manualViscosity = false;
                                TransferDataFromWindow();
                                if (m_mediumChoice->GetSelection() != wxNOT_FOUND)
                                    m_data.rowId = static_cast<int>(m_mediumChoice->GetID());
                                // Comes last in this and the other handlers, so that an exception
                                // in the transfer leaves no change announced.
                                PostChanged();
                            });
}

// The manual mark set here stays until a medium is chosen or SetMedium overwrites m_data. The
// transfer reads the other fields of the panel too, not just the density.
void FeedMediumBox::OnDensityEntered(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMediumBox::OnDensityEntered",
                            [&]
                            {
                                m_data.manualDensity = true;
                                TransferDataFromWindow();
                                PostChanged();
                            });
}

void FeedMediumBox::OnViscosityEntered(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMediumBox::OnViscosityEntered",
                            [&]
                            {
                                m_data.manualViscosity = true;
                                TransferDataFromWindow();
                                PostChanged();
                            });
}

void FeedMediumBox::OnTocEntered(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMediumBox::OnTocEntered",
                            [&]
                            {
                                TransferDataFromWindow();
                                PostChanged();
                            });
}

// The transfer has to come first: UpdateTemperatureUnit rebuilds the temperature from the number
// in m_data, which must already be the one just typed.
void FeedMediumBox::OnTemperatureChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("FeedMediumBox::OnTemperatureChanged",
                            [&]
                            {
                                TransferDataFromWindow();
                                UpdateTemperatureUnit();
                                PostChanged();
                            });
}

// Attaches the selected unit to the temperature without converting the number. With 25 in unit 0,
// choosing entry 1 gives 25 in unit 1 and a previous unit of 0. Pressing Enter afterwards makes
// the previous unit 1 as well, since it is overwritten on each call.
void FeedMediumBox::UpdateTemperatureUnit()
{
    if (m_temperatureUnitChoice == nullptr)
        return;
    const int selection = m_temperatureUnitChoice->GetSelection();
    m_data.previousTemperatureUnit = m_data.temperatureUnit;
    // Without a selection the unit stays; the unit code is the position of the entry.
    if (selection != wxNOT_FOUND)
        m_data.temperatureUnit = selection;
    m_data.temperature = Temperature(m_data.temperature.value, m_data.temperatureUnit);
}

// Posts no change event, so a host can call it while answering one without starting a loop through
// PostChanged.
void FeedMediumBox::SetMedium(const FeedMedium::Data& data)
{
    // Assigns into the existing object, so the member addresses held by the validators stay valid.
    m_data = data;
    if (m_mediumChoice != nullptr)
        m_mediumChoice->SetDefault(m_data.rowId);
    // The unit is used as a position, so it must lie within the list: with two entries 0 and 1 are
    // selected, while 2 or -1 leaves the selection alone. The test for negative values precedes
    // the cast, which would turn them into large numbers.
    if (m_temperatureUnitChoice != nullptr && m_data.temperatureUnit >= 0 &&
        static_cast<unsigned>(m_data.temperatureUnit) < m_temperatureUnitChoice->GetCount())
        m_temperatureUnitChoice->SetSelection(m_data.temperatureUnit);
    if (m_temperatureCtrl != nullptr)
    {
        // A wxWidgets control keeps its own clone of the validator it was created with, so new
        // limits must be set on the one it returns.
        if (auto* validator = dynamic_cast<TemperatureValidator*>(m_temperatureCtrl->GetValidator()))
        {
            validator->SetMinValue(m_data.minTemperature);
            validator->SetMaxValue(m_data.maxTemperature);
        }
    }
    // Runs after the limits are set, so that the new temperature is shown under the range that
    // belongs to it.
    TransferDataToWindow();
}

// Replaces the list and takes the first entry as the medium, keeping rowId in step with what is
// shown. An empty list leaves rowId unchanged. No change event is posted here.
void FeedMediumBox::SetMediumSelection(const vtChoice::Entries& entries)
{
    m_mediumChoice->Set(entries);
    if (!entries.empty())
    {
        m_mediumChoice->SetSelection(0);
        m_data.rowId = static_cast<int>(entries.front().first);
    }
}

void FeedMediumBox::SetTemperatureUnitSelection(const vtChoice::Entries& entries)
{
    m_temperatureUnitChoice->Set(entries);
    if (!entries.empty())
    {
        m_temperatureUnitChoice->SetDefault(1);
        // Brings m_data in line with the preselected unit, because no handler of this panel is
        // called for it here.
        UpdateTemperatureUnit();
    }
}

void FeedMediumBox::Localize(const std::string& language)
{
    for (auto& control : m_localizeable)
        control->Localize(language);
}

/*
 * Lets the user pick a feed medium and an organics kind with its value, and keeps the project's
 * stored medium in step. A change in the medium box, or showing or hiding the panel, makes the
 * panel queue its own event. The controller answers it by completing the medium from the
 * catalogue, putting it back into the panel and saving it to the project's details. The organics
 * kind and value do not take this path: their controls are tied directly to the DetailData objects
 * given to the constructor.
 */
#include <vngui/feed/OrganicsInputPanel.h>

#include <vngui/detail/DataCombination.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/VtStaticText.h>

#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/Project.h>

#include <vndb/MasterDatabase.h>

#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

#include <algorithm>
#include <cmath>

const wxEventTypeTag<wxCommandEvent> vtORGANICSMEDIUMCHANGED_EVENT(wxNewEventType());

// Merges two sources: identity, name and temperature limits come from the catalogue row, while
// temperature, viscosity, TOC, units and the manual flags come from what is shown. Density depends
// on its flag: with 1100 shown and 1000 stored, the result starts from 1100 if manualDensity is
// set and from 1000 if not. The merged data then passes through a FeedMedium with its viscosity
// and temperature helpers, and that object's data is returned.
FeedMedium::Data CompleteFeedMedium(const FeedMedium::Data& shown)
{
    const DBObjects::FeedMedium stored = KeptMasterCatalogue::GetFeedMedium(static_cast<std::int32_t>(shown.rowId));
    FeedMedium::Data d;
    d.rowId = stored.rowid;
    d.mediumId = stored.id;
    d.name = stored.name;
    d.minTemperature = Temperature(stored.tempmin, Temperature::Celsius);
    d.maxTemperature = Temperature(stored.tempmax, Temperature::Celsius);
    d.temperature = shown.temperature;
    d.viscosity = shown.viscosity;
    d.toc = shown.toc;
    d.temperatureUnit = shown.temperatureUnit;
    d.previousTemperatureUnit = shown.previousTemperatureUnit;
    d.manualDensity = shown.manualDensity;
    d.manualViscosity = shown.manualViscosity;
    d.density = shown.manualDensity ? shown.density : stored.density;
    d.limitedTemperature = Temperature(0.0, Temperature::Celsius);
    return FeedMedium(d, std::make_unique<MediumViscosityCalculator>(), std::make_unique<TemperatureConverter>())
        .GetData();
}

namespace
{

// The organics choice translates its kind names in the language now current; it takes no unit
// system.
struct OrganicsChoiceText : LocalizeableCtrl::LocalizableTrait
{
    // Keeps a plain pointer and owns nothing; the choice is a child window of the panel.
    explicit OrganicsChoiceText(OrganicsInputPanel::OrganicsChoice* choice) : m_choice(choice) {}
    void Localize(const std::string&) override { m_choice->Localize(); }
    OrganicsInputPanel::OrganicsChoice* m_choice;
};

} // namespace

OrganicsInputPanel::OrganicsInputPanel(DetailData* organicsType, DetailData* organicsValue, wxWindow* parent,
                                       wxStatusBar* statusBar, int id, const wxPoint& pos, const wxSize& size,
                                       long style)
    : wxPanel(parent, id, pos, size, style), m_organicsValueDetail(organicsValue), m_organicsTypeDetail(organicsType),
      m_statusBar(statusBar)
{
    auto* main = m_panelBox = new VtStaticBoxSizer(wxVERTICAL, this, "Organics input");
    SetSizer(main);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_panelBox);
    AddMediumBox(main);
    AddOrganicsChoice(main);
    // Must come after AddOrganicsChoice, which creates the m_organicsBox that the value's sizer is
    // added to.
    AddOrganicsValue();
    TransferDetailsToWindow();
    Bind(vtFEEDMEDIUMCHANGED_EVENT, &OrganicsInputPanel::OnFeedMediumChanged, this);
    Bind(wxEVT_SHOW, &OrganicsInputPanel::OnShow, this);
}

void OrganicsInputPanel::AddMediumBox(wxSizer* sizer)
{
    m_mediumBox = new FeedMediumBox(m_statusBar, this, true);
    sizer->Add(m_mediumBox, 0, wxALL | wxEXPAND, 5);
    LocalizeableCtrl::Add(m_localizeableCtrls, m_mediumBox);
}

void OrganicsInputPanel::AddOrganicsChoice(wxSizer* sizer)
{
    m_organicsBox = new VtStaticBoxSizer(wxHORIZONTAL, this, "Organics");
    // Starts without entries; the controller supplies them later through SetOrganicsSelection.
    m_organicsChoice = new OrganicsChoice({}, this, wxID_ANY, m_organicsTypeDetail);
    m_organicsChoice->SetName("organics kind");
    m_organicsBox->Add(m_organicsChoice, 0, wxALL, 5);
    m_transfers.push_back(m_organicsChoice);
    sizer->Add(m_organicsBox, 1, wxALL | wxEXPAND, 5);
    // The box title and the kind names follow a language switch as well.
    LocalizeableCtrl::Add(m_localizeableCtrls, m_organicsBox);
    m_localizeableCtrls.push_back(std::make_shared<OrganicsChoiceText>(m_organicsChoice));
}

void OrganicsInputPanel::AddOrganicsValue()
{
    auto* value = new wxFlexGridSizer(3, 0, 0);
    DataCombinationConfig config;
    config.parent = this;
    config.sizer = value;
    config.minimum = 0.0;
    config.maximum = 999999.0;
    config.validatorFlags = Validator::MinCheck | Validator::MaxCheck | Validator::Clamp | Validator::TrimZeros;
    config.valueFieldSize = wxSize(80, -1);
    // The panel can be built without a value detail; the unit text is then empty.
    const wxString unit = m_organicsValueDetail ? m_organicsValueDetail->GetUnit() : wxString();
    m_organicsValue =
        std::make_unique<InputCombination<double>>(wxID_ANY, wxString(), unit, m_organicsValueDetail, config);
    m_organicsValue->GetValueField()->SetName("organics value");
    if (m_statusBar)
        m_organicsValue->SetStatusBar(m_statusBar);
    m_organicsBox->Add(value, 0, wxALL, 3);
    // The list is given a plain pointer while m_organicsValue stays the owner, so the combination
    // has to live as long as the list is used.
    LocalizeableCtrl::Add(m_localizeableCtrls, m_organicsValue.get());
}

OrganicsInputPanel::~OrganicsInputPanel() = default;

FeedMedium::Data OrganicsInputPanel::GetMedium() const
{
    return m_mediumBox->GetMedium();
}

void OrganicsInputPanel::SetMedium(const FeedMedium::Data& medium)
{
    m_mediumBox->SetMedium(medium);
}

void OrganicsInputPanel::SetMediumSelection(const vtChoice::Entries& entries)
{
    m_mediumBox->SetMediumSelection(entries);
}

void OrganicsInputPanel::SetTemperatureUnitSelection(const vtChoice::Entries& entries)
{
    m_mediumBox->SetTemperatureUnitSelection(entries);
}

void OrganicsInputPanel::SetOrganicsSelection(const OrganicsEntries& entries)
{
    // The names shown translated; the stored kind's entry chosen, none when it is not offered.
    m_organicsChoice->SetEntries(entries);
    if (m_organicsValue)
        m_organicsValue->TransferDetailToWindow();
}

void OrganicsInputPanel::TransferDetailsToWindow()
{
    // m_organicsValue is not in m_transfers, so it is transferred separately below.
    for (DetailContainerWindow* control : m_transfers)
        control->TransferDetailToWindow();
    if (m_organicsValue)
        m_organicsValue->TransferDetailToWindow();
}

void OrganicsInputPanel::Localize(const std::string& language)
{
    LocalizeableCtrl::LocalizeAll(m_localizeableCtrls, language);
}

void OrganicsInputPanel::PostMediumChangedEvent()
{
    // QueueEvent takes ownership of the event and returns at once. The handler runs later from the
    // event loop, after the current handler has finished.
    QueueEvent(new wxCommandEvent(vtORGANICSMEDIUMCHANGED_EVENT, 0));
}

// The event is not skipped, so the box's command stops here and windows further up do not receive
// it.
void OrganicsInputPanel::OnFeedMediumChanged(wxCommandEvent&)
{
    PostMediumChangedEvent();
}

// Runs for hiding as well as showing. Skip lets other handlers of the show event run too.
void OrganicsInputPanel::OnShow(wxShowEvent& event)
{
    PostMediumChangedEvent();
    event.Skip();
}

// The three lists are filled before the medium is set, so its entries are already there to be
// selected. The panel must still exist when the controller is destroyed, because the destructor
// unbinds from it.
OrganicsInputPanelController::OrganicsInputPanelController(Project* project, OrganicsInputPanel* panel)
    : m_panel(panel), m_project(project)
{
    InitMediumSelection();
    InitOrganicsSelection();
    InitTemperatureUnitSelection();
    m_panel->SetMedium(m_project->LoadFeedMediumFromDetails());
    m_panel->Bind(vtORGANICSMEDIUMCHANGED_EVENT, &OrganicsInputPanelController::OnMediumChanged, this);
}

OrganicsInputPanelController::~OrganicsInputPanelController()
{
    // The page may outlive a replaced controller: no event may reach it afterwards.
    m_panel->Unbind(vtORGANICSMEDIUMCHANGED_EVENT, &OrganicsInputPanelController::OnMediumChanged, this);
}

// Entries are keyed by catalogue row, the same number CompleteFeedMedium later uses to look the
// medium up again.
void OrganicsInputPanelController::InitMediumSelection()
{
    vtChoice::Entries entries;
    for (const DBObjects::FeedMedium& m : KeptMasterCatalogue::GetFeedMediums(m_project->GetModuleType(), "INPUT_ORGANICS"))
        // The choice translates its entries itself, again at each language switch.
        entries.emplace_back(m.rowid, wxString::FromUTF8(m.name));
    m_panel->SetMediumSelection(entries);
}

void OrganicsInputPanelController::InitOrganicsSelection()
{
    OrganicsInputPanel::OrganicsEntries entries;
    // Unlike the media, organics are keyed by their text id, not by a row number.
    for (const DBObjects::Organic& o : KeptMasterCatalogue::GetOrganics(m_project->GetModuleType()))
        entries.emplace_back(wxString::FromUTF8(o.id), wxString::FromUTF8(o.name));
    m_panel->SetOrganicsSelection(entries);
}

void OrganicsInputPanelController::InitTemperatureUnitSelection()
{
    // The degree sign is not ASCII, so those two labels are decoded explicitly from UTF-8.
    m_panel->SetTemperatureUnitSelection({{Temperature::Kelvin, "K"},
                                          {Temperature::Celsius, wxString::FromUTF8("°C")},
                                          {Temperature::Fahrenheit, wxString::FromUTF8("°F")}});
}

void OrganicsInputPanelController::UpdateMedium()
{
    m_panel->SetMedium(CompleteFeedMedium(m_panel->GetMedium()));
}

void OrganicsInputPanelController::OnMediumChanged(wxCommandEvent&)
{
    gui_utils::GuardHandler("OrganicsInputPanelController::OnMediumChanged", [&] {
        // Runs first so that GetMedium below returns the completed medium, not one with another
        // row's density or limits.
        UpdateMedium();
        // Has to be read before the save overwrites it. The state afterwards is also loaded from
        // the project, so both sides of the comparison have gone through the same storing and
        // loading.
        const FeedMedium::Data before = m_project->LoadFeedMediumFromDetails();
        m_project->SaveFeedMediumToDetails(m_panel->GetMedium());
        const FeedMedium::Data after = m_project->LoadFeedMediumFromDetails();
        // Showing or hiding the panel stores the medium as well; only a real change is reported,
        // so that merely opening a page leaves the project unchanged. A figure worked out again
        // (the viscosity) or read back from a saved project may differ in its last digits only:
        // that is no change.
        const auto differs = [](double a, double b) {
            // The tolerance is relative: 1000 against 1000.0000000005 differs by 5e-10, below the
            // limit of 1e-9, and counts as equal, while 1000 against 1000.1 counts as changed. Two
            // zeros give 0 > 0, which is no change.
            return std::fabs(a - b) > 1e-12 * std::max(std::fabs(a), std::fabs(b));
        };
        // Name and temperature limits are left out, as they belong to the catalogue row that
        // mediumId stands for. Temperatures are compared in Celsius, so switching the unit at the
        // same temperature is noticed through temperatureUnit alone.
        const bool changed = before.mediumId != after.mediumId || differs(before.density, after.density) ||
                             differs(before.viscosity, after.viscosity) || differs(before.toc, after.toc) ||
                             before.temperatureUnit != after.temperatureUnit ||
                             before.manualDensity != after.manualDensity ||
                             before.manualViscosity != after.manualViscosity ||
                             differs(before.temperature.GetCelsius(), after.temperature.GetCelsius());
        // Sent after the save, so a listener that reads the project finds the new medium.
        if (changed)
            events::SendEvent(m_panel, vtCHANGE_EVENT, -1, 0, wxString());
    });
}

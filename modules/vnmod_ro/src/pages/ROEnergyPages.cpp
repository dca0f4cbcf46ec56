/*
 * Adapts the shared power consumption pages to a reverse-osmosis project. ROEnergyPanel creates
 * one ROEnergyPassPanel per request of its base class and passes calculation and messages on to
 * the project. A pass page first lists its energy recovery rows in the constructor, then builds
 * the controls for four device sections in CreatePumpBlocks, and later only shows or hides these
 * sections to suit the pass's device type. Both classes can also be made by class name with a null
 * project, and the methods that use the project must not run on such an object.
 */
#include "ROEnergyPages.h"

#include "RODesignPages.h"
#include "ROPageSupport.h"

#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include <vncommon/report/ROPassDiagram.h>
#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

using namespace ropages;

// --- Pass power page -----------------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(ROEnergyPassPanel, PowerPassPanel);

// clang-format off
wxBEGIN_EVENT_TABLE(ROEnergyPassPanel, PowerPassPanel)
    EVT_BUTTON(PowerPassPanel::ID_RESTORE_DEFAULTS, ROEnergyPassPanel::OnRestoreClick)
    EVT_CHECKBOX(PowerPassPanel::ID_HPP_VFD_USE, ROEnergyPassPanel::OnPumpVfdClick)
    EVT_CHECKBOX(PowerPassPanel::ID_BOOSTER_VFD_USE, ROEnergyPassPanel::OnBoosterVfdClick)
    EVT_CHECKBOX(PowerPassPanel::ID_BOOSTER2_VFD_USE, ROEnergyPassPanel::OnBooster2VfdClick)
wxEND_EVENT_TABLE()
// clang-format on

ROEnergyPassPanel::ROEnergyPassPanel(ROProject* project, int pass, ROEnergyPanel* owner, wxWindow* parent, int id,
                                     const wxPoint& pos, const wxSize& size, long style)
    : PowerPassPanel(project, "RO", pass, owner, parent, id, pos, size, style), m_roProject(project)
{
    // Each frequency drive's check box stands in a horizontal box of its own in its label cell;
    // shown-only fields are plain read-only right-aligned texts.
    m_boxedDrives = true;
    m_plainResults = true;
    // Energy recovery: boosters (or the circulation pump of an isobaric device), the isobaric
    // device and the hydraulic turbocharger; only the efficiencies and the device's feed pressure
    // are entered here.
    for (int b = 0; b < 2; ++b) {
        // Both boosters have the same six rows and differ only in the key prefix, erd.bp or
        // erd.bp2, and in the section. The flag after the unit is true for the values the user
        // enters.
        const bool second = b == 1;
        const int section = second ? ERD_BOOSTER2 : ERD_BOOSTER;
        const std::vector<Row> booster = {
            {"Booster flow", second ? "pass/erd.bp2.flow.pump" : "pass/erd.bp.flow.pump", "m3/h", false, section},
            {"Booster pressure", second ? "pass/erd.bp2.pressure" : "pass/erd.bp.pressure", "kPa", false, section},
            {"Booster efficiency", second ? "pass/erd.bp2.efficiency.boost" : "pass/erd.bp.efficiency.boost", nullptr,
             true, section},
            {"Motor efficiency", second ? "pass/erd.bp2.efficiency.motor" : "pass/erd.bp.efficiency.motor", nullptr,
             true, section},
            {"VFD efficiency", second ? "pass/erd.bp2.efficiency.vfd" : "pass/erd.bp.efficiency.vfd", nullptr, true,
             section},
            {"Motor power", second ? "pass/erd.bp2.motor.load" : "pass/erd.bp.motor.load", "kW", false, section}};
        // Appended, so that rows already put there by the base class keep their place.
        m_rows.insert(m_rows.end(), booster.begin(), booster.end());
    }
    // Labels such as "Inlet pressure" and "ERD efficiency" occur in both the isobaric and the
    // turbocharger section, so a row is identified by its key. The unit count is the one row with
    // an extra flag; its validator works on the row's whole member instead of value.
    const std::vector<Row> erd = {
        {"Concentrate flow", "pass/erd.ib.flow.conc", "m3/h", false, ERD_ISOBARIC},
        {"Number of ERD units", "pass/erd.ib.count", "", false, ERD_ISOBARIC, true},
        {"Flow per unit", "pass/erd.ib.size", "m3/h", false, ERD_ISOBARIC},
        {"Lubrication per unit", "pass/erd.ib.lubrication", "m3/h", false, ERD_ISOBARIC},
        {"ERD feed pressure", "pass/erd.ib.pressure.feed", "kPa", true, ERD_ISOBARIC},
        {"Inlet pressure", "pass/erd.ib.pressure.inlet", "kPa", false, ERD_ISOBARIC},
        {"Discharge pressure (high)", "pass/erd.ib.discharge.high", "kPa", false, ERD_ISOBARIC},
        {"Discharge pressure (low)", "pass/erd.ib.discharge.low", "kPa", false, ERD_ISOBARIC},
        {"Leakage", "pass/erd.ib.leakage", nullptr, false, ERD_ISOBARIC},
        {"Overflow", "pass/erd.ib.overflow", nullptr, false, ERD_ISOBARIC},
        {"ERD efficiency", "pass/erd.ib.efficiency", nullptr, false, ERD_ISOBARIC},
        {"Turbine flow", "pass/erd.ht.flow.turbine", "m3/h", false, ERD_TURBOCHARGER},
        {"Pump flow", "pass/erd.ht.flow.pump", "m3/h", false, ERD_TURBOCHARGER},
        {"Inlet pressure", "pass/erd.ht.pressure.inlet", "kPa", false, ERD_TURBOCHARGER},
        {"Outlet pressure", "pass/erd.ht.discharge", "kPa", false, ERD_TURBOCHARGER},
        {"Pressure boost", "pass/erd.ht.pressure", "kPa", false, ERD_TURBOCHARGER},
        {"ERD efficiency", "pass/erd.ht.efficiency", nullptr, false, ERD_TURBOCHARGER}};
    m_rows.insert(m_rows.end(), erd.begin(), erd.end());
    // Puts the device's feed pressure under the same limit handling as the suction pressure.
    m_suctionLimited.push_back("pass/erd.ib.pressure.feed");
}

void ROEnergyPassPanel::BuildControls()
{
    // A separate step from construction: NewPassPage only constructs the page, so its controls do
    // not exist until this has run.
    CreateControls();
    SetDiagramGeometry(40);
}

ROPassInitConfig ROEnergyPassPanel::PassConfig() const
{
    return MakeROPassInitConfig(*m_roProject, m_pass);
}

void ROEnergyPassPanel::UpdatePowerParameters()
{
    m_roProject->UpdatePowerParameters(m_pass);
}

void ROEnergyPassPanel::SetPowerDefaults()
{
    m_roProject->SetPowerDefaults(m_pass);
}

void ROEnergyPassPanel::CreatePumpBlocks(wxSizer*, wxSizer* right)
{
    // The device sections side by side under the diagram, beside the pump: below both columns
    // they made every pass page as tall as the one with a device, and a pass without one showed
    // an empty band above its pump.
    auto* erdRow = new wxBoxSizer(wxHORIZONTAL);
    right->Add(erdRow, 0, wxEXPAND | wxALL, 3);
    // The sections of all devices are built up front, whatever the pass uses now. A change of
    // device then needs only ShowPumpBlocks and no new controls.
    for (int section = 0; section < ERD_SECTIONS; ++section) {
        const wxString title = section == ERD_BOOSTER    ? BoosterTitle()
                               : section == ERD_BOOSTER2 ? Tr("Booster pump") + " 2"
                               : section == ERD_ISOBARIC ? Tr("Isobaric ERD")
                                                         : Tr("Hydraulic turbocharger");
        m_erdBox[section] = new wxStaticBox(this, wxID_ANY, title);
        // The sizer takes ownership of the box; m_erdBox keeps a plain pointer for changing the
        // title and the visibility.
        m_erdSizer[section] = new wxStaticBoxSizer(m_erdBox[section], wxVERTICAL);
        erdRow->Add(m_erdSizer[section], 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
        // The check box id is counted up from the first booster's, so section 1 gets
        // ID_BOOSTER_VFD_USE + 1. The event table waits for ID_BOOSTER2_VFD_USE, which therefore
        // has to be that next id. A section for which no check box is returned registers no drive.
        if (wxCheckBox* vfd = AddSectionRows(m_erdBox[section], m_erdSizer[section], section, ID_BOOSTER_VFD_USE + section))
            m_drives.push_back({vfd, section == ERD_BOOSTER2 ? "pass/erd.bp2.vfd.use" : "pass/erd.bp.vfd.use",
                                section == ERD_BOOSTER2 ? "pass/erd.bp2.efficiency.vfd" : "pass/erd.bp.efficiency.vfd",
                                // The project window hears of it as of the pump's switch: its
                                // changed mark decides whether Save writes and Close asks.
                                true});
        // Hidden until the pass's device type is known.
        ShowErdSection(section, false);
    }
    // The validators set from here on keep addresses of members inside the rows. No row may be
    // added to or moved within m_rows afterwards, or they would point at stale memory.
    Row& count = RowOf("pass/erd.ib.count");
    // Whole numbers in the format the pages give every integer field.
    count.field->SetValidator(IntegerValidator(&count.whole, static_cast<VtTextCtrlFormat>(3), 1, 0, 999999, 0));
    double minimum = 0.0;
    double maximum = 0.0;
    for (const auto& [key, setting] : {std::pair<const char*, const char*>{"pass/erd.ib.leakage", "erd.ib.leakage.init"},
                                       {"pass/erd.ib.overflow", "erd.ib.overflow.init"}}) {
        // Overwrites both limits for each key, so the leakage range does not carry over to the
        // overflow.
        SettingRange(setting, minimum, maximum);
        RowOf(key).field->SetValidator(DoubleValidator(&RowOf(key).value, Fixed, 2, 5, minimum, maximum, 0.0));
    }
    // The keys are put together from a prefix and a suffix: "pass/erd.bp2" and ".efficiency.vfd"
    // give "pass/erd.bp2.efficiency.vfd". They must match the row keys from the constructor
    // exactly. Both boosters share the three efficiency settings.
    for (const char* booster : {"pass/erd.bp", "pass/erd.bp2"}) {
        const std::string b(booster);
        LimitBySetting((b + ".efficiency.boost").c_str(), "efficiency.pump.init");
        LimitBySetting((b + ".efficiency.motor").c_str(), "efficiency.motor.init");
        LimitBySetting((b + ".efficiency.vfd").c_str(), "efficiency.vfd.init");
    }
}

void ROEnergyPassPanel::OnRestoreClick(wxCommandEvent& event)
{
    OnRestoreDefaultsClick(event);
}

void ROEnergyPassPanel::OnPumpVfdClick(wxCommandEvent& event)
{
    // The three drive handlers all end in OnVfdClick and hand over nothing but the event, so the
    // event has to tell which check box was clicked.
    OnVfdClick(event);
}

void ROEnergyPassPanel::OnBoosterVfdClick(wxCommandEvent& event)
{
    OnVfdClick(event);
}

void ROEnergyPassPanel::OnBooster2VfdClick(wxCommandEvent& event)
{
    OnVfdClick(event);
}

void ROEnergyPassPanel::ShowPumpBlocks()
{
    // Only the sections of the pass's energy recovery device show.
    const wxString type = PassDetail("pass/erd.type").GetStringValue();
    // The second booster needs its switch on and a stage above 1: switched on at stage 1, its
    // section stays hidden.
    const bool second = PassDetail("pass/erd.bp2.use").GetBoolValue() && PassDetail("pass/erd.bp2.stage").GetLongValue() > 1;
    // An isobaric device shows two sections, its own and the booster section, which then stands
    // for the circulation pump. "BP" shows one or two booster sections and "HT" the turbocharger;
    // with another type all four are hidden.
    ShowErdSection(ERD_BOOSTER, type == "BP" || type == "IB");
    ShowErdSection(ERD_BOOSTER2, type == "BP" && second);
    ShowErdSection(ERD_ISOBARIC, type == "IB");
    ShowErdSection(ERD_TURBOCHARGER, type == "HT");
    // The title depends on the device type and on the second booster, both of which may have
    // changed since the box was made.
    if (type == "BP" || type == "IB")
        m_erdBox[ERD_BOOSTER]->SetLabel(BoosterTitle());
}

void ROEnergyPassPanel::LocalizePumpBlocks()
{
    // Sets the same titles as CreatePumpBlocks, translated anew. A title changed in one place must
    // be changed in the other.
    m_erdBox[ERD_BOOSTER]->SetLabel(BoosterTitle());
    m_erdBox[ERD_BOOSTER2]->SetLabel(Tr("Booster pump") + " 2");
    m_erdBox[ERD_ISOBARIC]->SetLabel(Tr("Isobaric ERD"));
    m_erdBox[ERD_TURBOCHARGER]->SetLabel(Tr("Hydraulic turbocharger"));
}

wxString ROEnergyPassPanel::BoosterTitle() const
{
    const wxString type = PassDetail("pass/erd.type").GetStringValue();
    if (type == "IB")
        return Tr("Circulation pump");
    // The number 1 appears only when a second booster is in use and the two must be told apart.
    if (type == "BP" && PassDetail("pass/erd.bp2.use").GetBoolValue())
        return Tr("Booster pump") + " 1";
    return Tr("Booster pump");
}

void ROEnergyPassPanel::ShowErdSection(int section, bool show)
{
    // Needs the boxes from CreatePumpBlocks, as the pointers are null before. Hidden items take no
    // room at the next layout, but no layout is run here.
    m_erdBox[section]->Show(show);
    m_erdSizer[section]->ShowItems(show);
}

// --- Power consumption page ----------------------------------------------------------------------

wxIMPLEMENT_DYNAMIC_CLASS(ROEnergyPanel, PowerConsumptionPanel);

ROEnergyPanel::ROEnergyPanel() : PowerConsumptionPanel(nullptr) {}

ROEnergyPanel::ROEnergyPanel(ROProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                             long style)
    : PowerConsumptionPanel(project), m_roProject(project)
{
    // Called from this constructor's body, where m_roProject is set and virtual calls reach this
    // class's overrides. During the base constructor neither would hold.
    Create(parent, id, pos, size, style);
}

PowerPassPanel* ROEnergyPanel::NewPassPage(int pass, wxWindow* parent, int id)
{
    // The parent window owns the page and destroys it, so the caller must not delete it as well.
    return new ROEnergyPassPanel(m_roProject, pass, this, parent, id);
}

void ROEnergyPanel::CalculatePower()
{
    m_roProject->CalculatePower();
}

void ROEnergyPanel::ReportMessages()
{
    // The namespace is required: inside the class the plain name finds this member function, which
    // takes no arguments.
    ropages::ReportMessages(this, *m_roProject, RO_GROUP_DESIGN);
}

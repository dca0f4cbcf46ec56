/*
 * Builds the power page of the closed-circuit plant and the page of each pass on top of the shared
 * power panels. The constructor of the pass page only describes rows: it sets base flags, appends
 * the booster rows to `m_rows` and ties the rows to this page's label, field, unit, value and
 * check box members. `BuildControls` makes the controls afterwards, and the pump-block methods lay
 * out, title and show the box of the recirculation pump. The figures come from the project, which
 * the overrides call with this page's pass number.
 */
#include "VOZIEnergyPanel.h"

#include "VOZIDesignInputSupport.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vncommon/report/ROPassDiagram.h>

#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace vozi_pages {

wxIMPLEMENT_DYNAMIC_CLASS(VOZIEnergyPassPanel, wxPanel);
wxIMPLEMENT_DYNAMIC_CLASS(VOZIEnergyPanel, wxPanel);

// --- Pass page -----------------------------------------------------------------------------------

// The restore button and the two drives' check boxes.
wxBEGIN_EVENT_TABLE(VOZIEnergyPassPanel, PowerPassPanel)
    EVT_BUTTON(PowerPassPanel::ID_RESTORE_DEFAULTS, VOZIEnergyPassPanel::OnRestoreDefaultsClick)
    EVT_CHECKBOX(PowerPassPanel::ID_HPP_VFD_USE, VOZIEnergyPassPanel::OnPumpVfdClick)
    EVT_CHECKBOX(PowerPassPanel::ID_BOOSTER_VFD_USE, VOZIEnergyPassPanel::OnBoosterVfdClick)
wxEND_EVENT_TABLE()

VOZIEnergyPassPanel::VOZIEnergyPassPanel(VOZIProject* project, long pass, VOZIEnergyPanel* energyPanel,
                                         wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : PowerPassPanel(project, "VOZI", static_cast<int>(pass), energyPanel, parent, id, pos, size, style),
      m_voziProject(project)
{
    // Members of the base, set here so that they hold before `BuildControls` makes the controls.
    m_boxedDrives = true;
    m_plainResults = true;
    m_drawingFollowsRefresh = true;
    // The recirculation pump of the closed circuit: only its efficiencies are entered.
    enum { RECIRCULATION = 0 };
    // A row gives its caption, detail key, unit (null for the three efficiencies), whether it is
    // entered, and its group. The group is 0, the same number `CreatePumpBlocks` hands to
    // `AddSectionRows`.
    const std::vector<Row> booster = {
        {"Booster flow", "pass/erd.bp.flow.pump", "m3/h", false, RECIRCULATION},
        {"Booster pressure", "pass/erd.bp.pressure", "kPa", false, RECIRCULATION},
        {"Booster efficiency", "pass/erd.bp.efficiency.boost", nullptr, true, RECIRCULATION},
        {"Motor efficiency", "pass/erd.bp.efficiency.motor", nullptr, true, RECIRCULATION},
        {"VFD efficiency", "pass/erd.bp.efficiency.vfd", nullptr, true, RECIRCULATION},
        {"Motor power", "pass/erd.bp.motor.load", "kW", false, RECIRCULATION}};
    // Must come before the loop below: `RowOf` looks the booster rows up by key, and growing the
    // vector later could move rows that were already handed out by reference.
    m_rows.insert(m_rows.end(), booster.begin(), booster.end());
    // Every row's controls and value are members of this page.
    const struct {
        // The controls do not exist yet, so the table holds the addresses of the member pointers,
        // to be filled when the rows are created. The key must match a row's detail key exactly.
        const char* key;
        wxStaticText** label;
        VtTextCtrl** field;
        wxStaticText** unit;
        double* value;
        // Set in the two VFD rows alone. There the check box serves as the caption, which is why
        // their `label` is null.
        wxCheckBox** drive;
    } members[] = {
        {"pass/flow.feed", &m_feedFlowLabel, &m_feedFlowCtrl, &m_feedFlowUnit, &m_feedFlow, nullptr},
        {"pass/recovery.rate", &m_recoveryLabel, &m_recoveryCtrl, &m_recoveryUnit, &m_recovery, nullptr},
        {"pass/hpp.flow.pump", &m_hppFlowLabel, &m_hppFlowCtrl, &m_hppFlowUnit, &m_hppFlow, nullptr},
        {"pass/hpp.pressure.suction", &m_suctionPressureLabel, &m_suctionPressureCtrl, &m_suctionPressureUnit, &m_suctionPressure, nullptr},
        {"pass/hpp.pressure.feed", &m_feedPressureLabel, &m_feedPressureCtrl, &m_feedPressureUnit, &m_feedPressure, nullptr},
        {"pass/hpp.pressure.additional", &m_additionalPressureLabel, &m_additionalPressureCtrl, &m_additionalPressureUnit, &m_additionalPressure, nullptr},
        {"pass/hpp.pressure.discharge", &m_dischargePressureLabel, &m_dischargePressureCtrl, &m_dischargePressureUnit, &m_dischargePressure, nullptr},
        {"pass/hpp.efficiency.pump", &m_hppPumpEfficiencyLabel, &m_hppPumpEfficiencyCtrl, &m_hppPumpEfficiencyUnit, &m_hppPumpEfficiency, nullptr},
        {"pass/hpp.efficiency.motor", &m_hppMotorEfficiencyLabel, &m_hppMotorEfficiencyCtrl, &m_hppMotorEfficiencyUnit, &m_hppMotorEfficiency, nullptr},
        {"pass/hpp.efficiency.vfd", nullptr, &m_hppVfdEfficiencyCtrl, &m_hppVfdEfficiencyUnit, &m_hppVfdEfficiency, &m_hppVfdCheck},
        {"pass/hpp.motor.load", &m_hppMotorPowerLabel, &m_hppMotorPowerCtrl, &m_hppMotorPowerUnit, &m_hppMotorPower, nullptr},
        {"pass/erd.bp.flow.pump", &m_boosterFlowLabel, &m_boosterFlowCtrl, &m_boosterFlowUnit, &m_boosterFlow, nullptr},
        {"pass/erd.bp.pressure", &m_boosterPressureLabel, &m_boosterPressureCtrl, &m_boosterPressureUnit, &m_boosterPressure, nullptr},
        {"pass/erd.bp.efficiency.boost", &m_boosterEfficiencyLabel, &m_boosterEfficiencyCtrl, &m_boosterEfficiencyUnit, &m_boosterEfficiency, nullptr},
        {"pass/erd.bp.efficiency.motor", &m_boosterMotorEfficiencyLabel, &m_boosterMotorEfficiencyCtrl, &m_boosterMotorEfficiencyUnit, &m_boosterMotorEfficiency, nullptr},
        {"pass/erd.bp.efficiency.vfd", nullptr, &m_boosterVfdEfficiencyCtrl, &m_boosterVfdEfficiencyUnit, &m_boosterVfdEfficiency, &m_boosterVfdCheck},
        {"pass/erd.bp.motor.load", &m_boosterMotorPowerLabel, &m_boosterMotorPowerCtrl, &m_boosterMotorPowerUnit, &m_boosterMotorPower, nullptr},
    };
    // Eleven of the seventeen keys are not among the booster rows above, so those rows have to be
    // in `m_rows` from the base already.
    for (const auto& m : members) {
        Row& row = RowOf(m.key);
        row.labelSlot = m.label;
        row.fieldSlot = m.field;
        row.unitSlot = m.unit;
        row.valueSlot = m.value;
        row.driveSlot = m.drive;
    }
    m_passDiagram->SetIsClosedCircuit(true, Combined);
}

void VOZIEnergyPassPanel::BuildControls()
{
    // The order matters: the sizer must hold its controls before size hints are taken from it, and
    // the values are filled in last, once the fields exist.
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre(wxBOTH);
    SetDiagramGeometry(70);
    UpdatePanel();
}

ROPassInitConfig VOZIEnergyPassPanel::PassConfig() const
{
    // The design page's drawing of the same pass: the power page shows the plant that was designed.
    return vozi_design::PassDiagramConfig(*m_voziProject, m_pass);
}

void VOZIEnergyPassPanel::UpdatePowerParameters()
{
    m_voziProject->UpdatePowerParameters(m_pass);
}

void VOZIEnergyPassPanel::SetPowerDefaults()
{
    m_voziProject->SetPowerDefaults(m_pass);
}

// Both drives end in the base's `OnVfdClick`; the event still carries the id of the check box that
// was clicked.
void VOZIEnergyPassPanel::OnPumpVfdClick(wxCommandEvent& event)
{
    OnVfdClick(event);
}

void VOZIEnergyPassPanel::OnBoosterVfdClick(wxCommandEvent& event)
{
    OnVfdClick(event);
}

// Reads the detail afresh at every call, so a changed type shows the next time a title is set.
bool VOZIEnergyPassPanel::IsRecirculationPump() const
{
    return PassDetail("pass/erd.type").GetStringValue() == "RP";
}

// Nests a static box in a horizontal row sizer on the right side of the page; the first sizer is
// not used. `ShowPumpBlocks` and `LocalizePumpBlocks` work on the box and sizers made here, so
// this has to run before them.
void VOZIEnergyPassPanel::CreatePumpBlocks(wxSizer*, wxSizer* right)
{
    m_boosterRowSizer = new wxBoxSizer(wxHORIZONTAL);
    right->Add(m_boosterRowSizer, 0, wxEXPAND | wxALL, 3);
    m_boosterBox = new wxStaticBox(this, wxID_ANY, IsRecirculationPump() ? Tr("Recirculation pump") : wxString());
    m_boosterSizer = new wxStaticBoxSizer(m_boosterBox, wxVERTICAL);
    m_boosterRowSizer->Add(m_boosterSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    AddSectionRows(this, m_boosterSizer, 0, ID_BOOSTER_VFD_USE);
    // Reads `m_boosterVfdCheck`, which is null until the booster rows have been created through
    // their slots; hence the place after `AddSectionRows`.
    m_drives.push_back({m_boosterVfdCheck, "pass/erd.bp.vfd.use", "pass/erd.bp.efficiency.vfd", true});
    m_boosterSizer->ShowItems(true);
    LimitBySetting("pass/erd.bp.efficiency.boost", "efficiency.pump.init");
    LimitBySetting("pass/erd.bp.efficiency.motor", "efficiency.motor.init");
    LimitBySetting("pass/erd.bp.efficiency.vfd", "efficiency.vfd.init");
}

// Type "NO" gets the recirculation title here as well, although `IsRecirculationPump` tests for
// "RP" alone. With another type the box keeps its state and just the layout runs.
void VOZIEnergyPassPanel::ShowPumpBlocks()
{
    const wxString type = PassDetail("pass/erd.type").GetStringValue();
    if (type == "RP" || type == "NO") {
        m_boosterSizer->ShowItems(true);
        m_boosterBox->SetLabel(Tr("Recirculation pump"));
    }
    m_boosterRowSizer->Layout();
}

void VOZIEnergyPassPanel::LocalizePumpBlocks()
{
    m_boosterBox->SetLabel(IsRecirculationPump() ? Tr("Recirculation pump") : wxString());
}

// --- Summary page --------------------------------------------------------------------------------

VOZIEnergyPanel::VOZIEnergyPanel(VOZIProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : PowerConsumptionPanel(project), m_voziProject(project)
{
    // The base is constructed with the project alone and the window is made by `Create`, so these
    // members are set in between, before the window exists.
    m_scrolledBorder = 0;
    m_plainResults = true;
    Create(parent, id, pos, size, style);
}

// The new page becomes a child of `parent`, which destroys it with its other children. Its
// controls are not there until `BuildControls` is called.
PowerPassPanel* VOZIEnergyPanel::NewPassPage(int pass, wxWindow* parent, int id)
{
    return new VOZIEnergyPassPanel(m_voziProject, pass, this, parent, id);
}

void VOZIEnergyPanel::CalculatePower()
{
    m_voziProject->CalculatePower();
}

} // namespace vozi_pages

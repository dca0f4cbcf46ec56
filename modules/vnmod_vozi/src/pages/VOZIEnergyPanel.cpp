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

VOZIEnergyPassPanel::VOZIEnergyPassPanel(VOZIProject* project, long pass, VOZIEnergyPanel* energyPanel,
                                         wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style)
    : PowerPassPanel(project, "VOZI", static_cast<int>(pass), energyPanel, parent, id, pos, size, style),
      m_voziProject(project)
{
    m_boxedDrives = true;
    m_plainResults = true;
    m_drawingFollowsRefresh = true;
    // The recirculation pump of the closed circuit: only its efficiencies are entered.
    enum { RECIRCULATION = 0 };
    const std::vector<Row> booster = {
        {"Booster flow", "pass/erd.bp.flow.pump", "m3/h", false, RECIRCULATION},
        {"Booster pressure", "pass/erd.bp.pressure", "kPa", false, RECIRCULATION},
        {"Booster efficiency", "pass/erd.bp.efficiency.boost", nullptr, true, RECIRCULATION},
        {"Motor efficiency", "pass/erd.bp.efficiency.motor", nullptr, true, RECIRCULATION},
        {"VFD efficiency", "pass/erd.bp.efficiency.vfd", nullptr, true, RECIRCULATION},
        {"Motor power", "pass/erd.bp.motor.load", "kW", false, RECIRCULATION}};
    m_rows.insert(m_rows.end(), booster.begin(), booster.end());
    m_diagram->SetIsClosedCircuit(true, Combined);
}

void VOZIEnergyPassPanel::BuildControls()
{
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

const ROPassFeatures& VOZIEnergyPassPanel::DrawnPass() const
{
    return m_diagram->GetFeatures();
}

void VOZIEnergyPassPanel::UpdatePowerParameters()
{
    m_voziProject->UpdatePowerParameters(m_pass);
}

void VOZIEnergyPassPanel::SetPowerDefaults()
{
    m_voziProject->SetPowerDefaults(m_pass);
}

bool VOZIEnergyPassPanel::IsRecirculationPump() const
{
    return PassDetail("pass/erd.type").GetStringValue() == "RP";
}

void VOZIEnergyPassPanel::CreatePumpBlocks(wxSizer*, wxSizer* right)
{
    m_boosterRowSizer = new wxBoxSizer(wxHORIZONTAL);
    right->Add(m_boosterRowSizer, 0, wxEXPAND | wxALL, 3);
    m_boosterBox = new wxStaticBox(this, wxID_ANY, IsRecirculationPump() ? Tr("Recirculation pump") : wxString());
    m_boosterSizer = new wxStaticBoxSizer(m_boosterBox, wxVERTICAL);
    m_boosterRowSizer->Add(m_boosterSizer, 0, wxEXPAND | wxLEFT | wxRIGHT | wxTOP, 3);
    wxCheckBox* vfd = AddSectionRows(this, m_boosterSizer, 0, ID_BOOSTER_VFD_USE);
    m_drives.push_back({vfd, "pass/erd.bp.vfd.use", "pass/erd.bp.efficiency.vfd", true});
    m_boosterSizer->ShowItems(true);
    LimitBySetting("pass/erd.bp.efficiency.boost", "efficiency.pump.init");
    LimitBySetting("pass/erd.bp.efficiency.motor", "efficiency.motor.init");
    LimitBySetting("pass/erd.bp.efficiency.vfd", "efficiency.vfd.init");
}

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
    m_scrolledBorder = 0;
    m_plainResults = true;
    Create(parent, id, pos, size, style);
}

PowerPassPanel* VOZIEnergyPanel::NewPassPage(int pass, wxWindow* parent, int id)
{
    return new VOZIEnergyPassPanel(m_voziProject, pass, this, parent, id);
}

void VOZIEnergyPanel::CalculatePower()
{
    m_voziProject->CalculatePower();
}

} // namespace vozi_pages

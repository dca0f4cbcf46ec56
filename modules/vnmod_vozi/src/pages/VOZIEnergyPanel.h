/*
 * Connects the shared power panels to a closed-circuit project. The summary panel makes the pass
 * pages through `NewPassPage`, and a pass page answers the base's calls for the drawing, the power
 * parameters, the defaults and the pump block. Both classes keep a `VOZIProject` pointer of their
 * own beside the project given to the base. The pass page also provides the storage for its rows:
 * the constructor puts the addresses of these members into the row slots, so they must stay in
 * place as long as the rows are used.
 */
#pragma once
// The closed-circuit "Power consumption" page: the plant's capacity, recovery and electric power,
// and one page per pass with its high-pressure pump and the recirculation pump of the closed
// circuit.

#include <vngui/membrane/PowerConsumptionPanel.h>

class VOZIProject;
class wxBoxSizer;
class wxCheckBox;
class wxStaticText;
class VtTextCtrl;
struct ROPassFeatures;

namespace vozi_pages {

// Named ahead because the constructor of the pass page takes a pointer to the summary page.
class VOZIEnergyPanel;

// Page of one pass, made in two steps: the constructor ties rows to members, `BuildControls`
// creates the controls.
class VOZIEnergyPassPanel : public PowerPassPanel {
public:
    VOZIEnergyPassPanel(VOZIProject* project, long pass, VOZIEnergyPanel* energyPanel, wxWindow* parent, int id,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    // Needed by the dynamic class macro, which creates objects without arguments. The project
    // stays null, so the overrides that use it must not run on such an object.
    VOZIEnergyPassPanel() = default;
    void BuildControls() override;

private:
    // Takes the configuration from the design page's helper, so both drawings of a pass agree.
    ROPassInitConfig PassConfig() const override;
    void UpdatePowerParameters() override;
    void SetPowerDefaults() override;
    // Uses `right` alone; `page` is ignored.
    void CreatePumpBlocks(wxSizer* page, wxSizer* right) override;
    void ShowPumpBlocks() override;
    void LocalizePumpBlocks() override;
    // "RP" is the recirculation pump; the title of other types is set where the rules name it.
    bool IsRecirculationPump() const;
    // The drive check boxes of the high-pressure pump and of the recirculation pump.
    void OnPumpVfdClick(wxCommandEvent& event);
    void OnBoosterVfdClick(wxCommandEvent& event);

    // Not owned: the class never deletes it.
    VOZIProject* m_voziProject = nullptr;
    // The two check boxes are filled through the drive slots of the VFD rows, not assigned
    // directly in this class.
    wxCheckBox* m_hppVfdCheck = nullptr;
    // The row sizer holds the box sizer, which in turn is built around `m_boosterBox`.
    wxBoxSizer* m_boosterRowSizer = nullptr;
    wxStaticBox* m_boosterBox = nullptr;
    wxStaticBoxSizer* m_boosterSizer = nullptr;
    wxCheckBox* m_boosterVfdCheck = nullptr;
    // The seventeen rows, in page order: label (the drive's check box above in the two VFD
    // rows), value field and unit label, then the values the fields and details exchange.
    wxStaticText* m_feedFlowLabel = nullptr;
    VtTextCtrl* m_feedFlowCtrl = nullptr;
    wxStaticText* m_feedFlowUnit = nullptr;
    wxStaticText* m_recoveryLabel = nullptr;
    VtTextCtrl* m_recoveryCtrl = nullptr;
    wxStaticText* m_recoveryUnit = nullptr;
    wxStaticText* m_hppFlowLabel = nullptr;
    VtTextCtrl* m_hppFlowCtrl = nullptr;
    wxStaticText* m_hppFlowUnit = nullptr;
    wxStaticText* m_suctionPressureLabel = nullptr;
    VtTextCtrl* m_suctionPressureCtrl = nullptr;
    wxStaticText* m_suctionPressureUnit = nullptr;
    wxStaticText* m_feedPressureLabel = nullptr;
    VtTextCtrl* m_feedPressureCtrl = nullptr;
    wxStaticText* m_feedPressureUnit = nullptr;
    wxStaticText* m_additionalPressureLabel = nullptr;
    VtTextCtrl* m_additionalPressureCtrl = nullptr;
    wxStaticText* m_additionalPressureUnit = nullptr;
    wxStaticText* m_dischargePressureLabel = nullptr;
    VtTextCtrl* m_dischargePressureCtrl = nullptr;
    wxStaticText* m_dischargePressureUnit = nullptr;
    wxStaticText* m_hppPumpEfficiencyLabel = nullptr;
    VtTextCtrl* m_hppPumpEfficiencyCtrl = nullptr;
    wxStaticText* m_hppPumpEfficiencyUnit = nullptr;
    wxStaticText* m_hppMotorEfficiencyLabel = nullptr;
    VtTextCtrl* m_hppMotorEfficiencyCtrl = nullptr;
    wxStaticText* m_hppMotorEfficiencyUnit = nullptr;
    VtTextCtrl* m_hppVfdEfficiencyCtrl = nullptr;
    wxStaticText* m_hppVfdEfficiencyUnit = nullptr;
    wxStaticText* m_hppMotorPowerLabel = nullptr;
    VtTextCtrl* m_hppMotorPowerCtrl = nullptr;
    wxStaticText* m_hppMotorPowerUnit = nullptr;
    wxStaticText* m_boosterFlowLabel = nullptr;
    VtTextCtrl* m_boosterFlowCtrl = nullptr;
    wxStaticText* m_boosterFlowUnit = nullptr;
    wxStaticText* m_boosterPressureLabel = nullptr;
    VtTextCtrl* m_boosterPressureCtrl = nullptr;
    wxStaticText* m_boosterPressureUnit = nullptr;
    wxStaticText* m_boosterEfficiencyLabel = nullptr;
    VtTextCtrl* m_boosterEfficiencyCtrl = nullptr;
    wxStaticText* m_boosterEfficiencyUnit = nullptr;
    wxStaticText* m_boosterMotorEfficiencyLabel = nullptr;
    VtTextCtrl* m_boosterMotorEfficiencyCtrl = nullptr;
    wxStaticText* m_boosterMotorEfficiencyUnit = nullptr;
    VtTextCtrl* m_boosterVfdEfficiencyCtrl = nullptr;
    wxStaticText* m_boosterVfdEfficiencyUnit = nullptr;
    wxStaticText* m_boosterMotorPowerLabel = nullptr;
    VtTextCtrl* m_boosterMotorPowerCtrl = nullptr;
    wxStaticText* m_boosterMotorPowerUnit = nullptr;
    // Their addresses go into the value slots. A further row needs a value here, its control
    // pointers above and a line in the constructor's table.
    double m_feedFlow = 0.0,
        m_recovery = 0.0,
        m_hppFlow = 0.0,
        m_suctionPressure = 0.0,
        m_feedPressure = 0.0,
        m_additionalPressure = 0.0,
        m_dischargePressure = 0.0,
        m_hppPumpEfficiency = 0.0,
        m_hppMotorEfficiency = 0.0,
        m_hppVfdEfficiency = 0.0,
        m_hppMotorPower = 0.0,
        m_boosterFlow = 0.0,
        m_boosterPressure = 0.0,
        m_boosterEfficiency = 0.0,
        m_boosterMotorEfficiency = 0.0,
        m_boosterVfdEfficiency = 0.0,
        m_boosterMotorPower = 0.0;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPassPanel);
    wxDECLARE_EVENT_TABLE();
};

// Summary page, which supplies the pass pages and passes the power calculation on to the project.
class VOZIEnergyPanel : public PowerConsumptionPanel {
public:
    VOZIEnergyPanel(VOZIProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    // For creation by class name; without a project, `NewPassPage` and `CalculatePower` have
    // nothing to work on.
    VOZIEnergyPanel() : PowerConsumptionPanel(nullptr) {}

private:
    PowerPassPanel* NewPassPage(int pass, wxWindow* parent, int id) override;
    void CalculatePower() override;

    VOZIProject* m_voziProject = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPanel);
};

} // namespace vozi_pages

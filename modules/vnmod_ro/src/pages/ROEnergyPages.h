#pragma once
// The reverse-osmosis "Power consumption" page: capacity, recovery and electric power of the whole
// plant, and one page per pass with its high-pressure pump and its energy recovery device.

#include <vngui/membrane/PowerConsumptionPanel.h>

class ROEnergyPanel;
class ROProject;

class ROEnergyPassPanel : public PowerPassPanel {
public:
    ROEnergyPassPanel() = default; // made by class name: no project, no window
    ROEnergyPassPanel(ROProject* project, int pass, ROEnergyPanel* owner, wxWindow* parent, int id,
                      const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                      long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void BuildControls() override;
    // The pass's pump, booster and ERD values again, the sections of its energy recovery and
    // the frequency-drive switches as stored.
    void UpdateParameters() { PowerPassPanel::UpdateControls(); }
    // The suction and ERD feed pressure limits of the setting, in the display unit system.
    void UpdatePressureLimits() { PowerPassPanel::UpdateSuctionPressureLimits(); }

private:
    // Every refresh, Enter and restore of the shared page runs these steps under the page's names.
    void UpdateControls() override { UpdateParameters(); }
    void UpdateSuctionPressureLimits() override { UpdatePressureLimits(); }

    // The energy recovery sections below the pass diagram.
    enum ErdSection { ERD_BOOSTER = 0, ERD_BOOSTER2 = 1, ERD_ISOBARIC = 2, ERD_TURBOCHARGER = 3, ERD_SECTIONS = 4 };

    // "Restore default values" and the three frequency-drive switches: the high-pressure pump's,
    // the booster's (or circulation pump's) and the second booster's.
    void OnRestoreClick(wxCommandEvent& event);
    void OnPumpVfdClick(wxCommandEvent& event);
    void OnBoosterVfdClick(wxCommandEvent& event);
    void OnBooster2VfdClick(wxCommandEvent& event);

    ROPassInitConfig PassConfig() const override;
    void UpdatePowerParameters() override;
    void SetPowerDefaults() override;
    void CreatePumpBlocks(wxSizer* page, wxSizer* right) override;
    void ShowPumpBlocks() override;
    void LocalizePumpBlocks() override;
    void ShowErdSection(int section, bool show);
    wxString BoosterTitle() const;

    ROProject* m_roProject = nullptr;
    wxStaticBox* m_erdBox[ERD_SECTIONS] = {};
    wxStaticBoxSizer* m_erdSizer[ERD_SECTIONS] = {};

    wxDECLARE_DYNAMIC_CLASS(ROEnergyPassPanel);
    wxDECLARE_EVENT_TABLE();
};

class ROEnergyPanel : public PowerConsumptionPanel {
public:
    ROEnergyPanel(); // made by class name: no project, no window
    ROEnergyPanel(ROProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);

private:
    PowerPassPanel* NewPassPage(int pass, wxWindow* parent, int id) override;
    void CalculatePower() override;
    void ReportMessages() override;

    ROProject* m_roProject = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ROEnergyPanel);
};

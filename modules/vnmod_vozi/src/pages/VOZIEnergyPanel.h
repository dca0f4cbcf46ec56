#pragma once
// The closed-circuit "Power consumption" page: the plant's capacity, recovery and electric power,
// and one page per pass with its high-pressure pump and the recirculation pump of the closed
// circuit.

#include <vngui/membrane/PowerConsumptionPanel.h>

class VOZIProject;
class wxBoxSizer;
struct ROPassFeatures;

namespace vozi_pages {

class VOZIEnergyPanel;

class VOZIEnergyPassPanel : public PowerPassPanel {
public:
    VOZIEnergyPassPanel(VOZIProject* project, long pass, VOZIEnergyPanel* energyPanel, wxWindow* parent, int id,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    VOZIEnergyPassPanel() = default;
    // What the page's drawing shows of the pass.
    const ROPassFeatures& DrawnPass() const;
    void BuildControls() override;

private:
    ROPassInitConfig PassConfig() const override;
    void UpdatePowerParameters() override;
    void SetPowerDefaults() override;
    void CreatePumpBlocks(wxSizer* page, wxSizer* right) override;
    void ShowPumpBlocks() override;
    void LocalizePumpBlocks() override;
    // "RP" is the recirculation pump; the title of other types is set where the rules name it.
    bool IsRecirculationPump() const;

    VOZIProject* m_voziProject = nullptr;
    wxStaticBox* m_boosterBox = nullptr;
    wxStaticBoxSizer* m_boosterSizer = nullptr;
    wxBoxSizer* m_boosterRowSizer = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPassPanel);
};

class VOZIEnergyPanel : public PowerConsumptionPanel {
public:
    VOZIEnergyPanel(VOZIProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxSize(400, 300), long style = wxTAB_TRAVERSAL);
    VOZIEnergyPanel() : PowerConsumptionPanel(nullptr) {}

private:
    PowerPassPanel* NewPassPage(int pass, wxWindow* parent, int id) override;
    void CalculatePower() override;

    VOZIProject* m_voziProject = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIEnergyPanel);
};

} // namespace vozi_pages

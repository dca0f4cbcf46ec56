#pragma once
// The section "Initial scaling calculation for the concentrate" under a feed or blend analysis:
// recovery, salt passage, temperature and adjusted pH of one water in, the chemical and its dose,
// the carbonate species, pH and scaling indices of the concentrate out. A value that indicates
// scaling is marked red.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>
#include <vnproject/DetailData.h>

#include <memory>
#include <vector>

class Project;
class VtTextCtrl;
class WaterAnalysisModule;
class wxCheckBox;
class wxChoice;
class wxStaticText;

class InitialScalingPanel : public VtPanel {
public:
    enum Ids { ID_CHECK = 11301, ID_INNER = 11302, ID_RECOVERY = 11303, ID_SALT_PASSAGE = 11304,
               ID_TEMPERATURE = 11305, ID_ADJUSTED_PH = 11306, ID_CHEMICAL = 11307 };

    // A panel without controls (for creation by class name).
    InitialScalingPanel();
    InitialScalingPanel(const WaterAnalysisModule& module, Project* project, int liquid, wxWindow* parent,
                        int id = 12119, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~InitialScalingPanel() override;

    // Enables the check box; while it is ticked the inputs start again from the analysis.
    void EnableScalingCalculation(bool enable);
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // The inputs from the liquid's analysis and water type, then the recalculated results.
    void ResetFromAnalysis();

    wxCheckBox* GetCheckBox() const { return m_check; }
    wxWindow* GetInner() const { return m_inner; }

protected:
    // Binds the handlers to the controls (modules without a static event table).
    void BindControlEvents();

    void OnScalingCheckBox(wxCommandEvent& event);
    void OnInputEnter(wxCommandEvent& event);
    void OnInputKillFocus(wxFocusEvent& event);
    void OnAdjustedPhEnter(wxCommandEvent& event);
    void OnChemicalChoice(wxCommandEvent& event);

private:
    void CreateControls();
    void ShowValues();
    // Takes the inputs in, marks a change and tells the host of it, recalculates.
    void Commit();
    void SetTemperatureLimits();
    // The stored inputs of the liquid (those the module keeps), in a fixed order.
    std::vector<DetailData::Value> StoredInputs() const;
    // Marks the project changed and tells the host when a stored input differs from `before`.
    void MarkIfStoredInputsChanged(const std::vector<DetailData::Value>& before);

    const WaterAnalysisModule* m_module = nullptr;
    Project* m_project = nullptr;
    int m_liquid = 0;
    std::unique_ptr<events::WindowNotification> m_notification;
    wxCheckBox* m_check = nullptr;
    wxPanel* m_inner = nullptr;
    wxChoice* m_chemical = nullptr;
    VtTextCtrl* m_temperatureField = nullptr;
    VtTextCtrl* m_phField = nullptr;
    wxStaticText* m_temperatureUnit = nullptr;
    std::vector<wxStaticText*> m_massUnits;
    std::vector<std::pair<wxStaticText*, const char*>> m_labels;
    std::vector<wxStaticText*> m_saturationHeaders;
    wxStaticText* m_note = nullptr;
    double m_recovery = 0, m_saltPassage = 0, m_temperature = 0, m_phAdjusted = 0;
    wxString m_chemicalText;
    double m_dosing = 0, m_hco3 = 0, m_co3 = 0, m_co2 = 0, m_ph = 0, m_lsi = 0, m_sdsi = 0, m_caso4 = 0,
           m_baso4 = 0, m_srso4 = 0, m_sio2 = 0, m_caf2 = 0, m_ca3po42 = 0;
};

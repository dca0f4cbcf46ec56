#pragma once
// The section "Initial scaling calculation for the concentrate" under a feed or blend analysis:
// recovery, salt passage, temperature and adjusted pH of one water in, the chemical and its dose,
// the carbonate species, pH and scaling indices of the concentrate out.

#include <vngui/Events.h>
#include <vngui/VtPanel.h>

class ROProject;
class VtTextCtrl;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class DoubleValidator;

class ROScalingPanel : public VtPanel {
public:
    ROScalingPanel(ROProject* project, int liquid, wxWindow* parent, int id = 12119,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void EnableScaling(bool enable);
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void ResetFromAnalysis();

    wxCheckBox* GetCheckBox() const { return m_check; }
    wxWindow* GetInner() const { return m_inner; }

private:
    void CreateControls();
    void Refresh();
    void Commit();
    void OnScalingCheckBox(wxCommandEvent& event);
    void OnInputEnter(wxCommandEvent& event);
    void OnInputKillFocus(wxFocusEvent& event);
    void OnAdjustedPhEnter(wxCommandEvent& event);
    void OnChemicalChoice(wxCommandEvent& event);
    void SetTemperatureLimits();

    ROProject* m_project;
    int m_liquid;
    events::WindowNotification m_notification;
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

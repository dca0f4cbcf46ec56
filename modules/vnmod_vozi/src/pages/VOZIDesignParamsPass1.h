#pragma once
// The design parameters of the closed-circuit pass: water type, temperature, recovery, feed or
// permeate flow with the flows that follow, pH adjustment with its chemical, the membranes' age,
// permeate throttling, blending and recirculation, and the closed-circuit configuration
// (closed-circuit and plug-flow recoveries, plug-flow flow increase, extra piping volume,
// integer cycles). Every accepted change recalculates through the pass page and is recorded in
// the design page's undo history.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>

#include <wx/arrstr.h>

#include <map>
#include <memory>
#include <vector>

class ROOverviewDiagram;
class ROPassDiagram;
class VOZIDesignPass;
class VOZIDesignResultsPanel;
class VOZIProject;
class VtTextCtrl;
class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxStaticText;

class VOZIDesignParamsPass1 : public VtPanel {
public:
    VOZIDesignParamsPass1(VOZIProject* project, VOZIDesignResultsPanel* resultsPanel, ROPassDiagram* passDiagram,
                          int passIndex, VOZIDesignPass* passPage, wxWindow* parent, wxWindowID id = wxID_ANY,
                          const wxString& name = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                          const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxBORDER_NONE);
    // A panel without controls (for creation by class name); it keeps its change notification
    // as a built panel does.
    VOZIDesignParamsPass1();
    ~VOZIDesignParamsPass1() override;

    void SetOverviewDiagram(ROOverviewDiagram* diagram) { m_overviewDiagram = diagram; }
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    // Reads the pass options again after the project data were replaced and shows them.
    void RefreshFromProject();
    // Resets the closed-circuit and plug-flow recoveries when either exceeds the overall recovery.
    void CheckClosedCircuitRecoveries();
    // The translated name of the field with the window id, for undo descriptions; empty for
    // the closed-circuit fields and for an id of no field.
    wxString GetFieldLabel(int id) const;

    wxChoice* GetWaterTypeChoice() const { return m_waterTypeChoice; }
    wxChoice* GetChemicalChoice() const { return m_chemicalChoice; }
    wxCheckBox* GetEnableConfiguration() const { return m_enableConfiguration; }

private:
    struct Field;
    static bool IsClosedCircuitField(int id);
    // The translated name of a closed-circuit field (CC recovery, PF recovery, PF flow increase,
    // extra volume in piping), for its undo description.
    wxString ClosedCircuitFieldName(int id) const;
    void CreateControls();
    Field* FindField(const char* key);
    void SetFieldLimits(const char* key, double minimum, double maximum);
    void EnableField(const char* key, bool enable);
    void ReadPassOptions();
    void FillWaterTypes(wxString& waterType);
    void UpdateControlStates();
    void EnableClosedCircuitControls(bool enable);
    void UpdateLimits();
    void UpdatePhAdjustment(const wxString& chemical);
    void ApplyParameterChange();
    void TransferValuesFromWindow();
    void RecordChange(const wxString& description);
    void SendPassChanged();

    void OnWaterTypeChoice(wxCommandEvent& event);
    void OnFieldEnter(wxCommandEvent& event);
    void OnClosedCircuitFieldEnter(wxCommandEvent& event);
    void OnPhEnter(wxCommandEvent& event);
    void OnPhAdjustmentCheck(wxCommandEvent& event);
    void OnChemicalChoice(wxCommandEvent& event);
    void OnFeedFlowRadio(wxCommandEvent& event);
    void OnPermeateFlowRadio(wxCommandEvent& event);
    // The flow the engineer gives: the feed flow, or else the permeate flow.
    void SelectGivenFlow(bool feed);
    void OnPermeateThrottling(wxCommandEvent& event);
    void OnPermeateBlending(wxCommandEvent& event);
    void OnPermeateRecirculation(wxCommandEvent& event);
    void OnEnableConfiguration(wxCommandEvent& event);
    void OnIntegerCycles(wxCommandEvent& event);
    void OnUsePfbPermeate(wxCommandEvent& event);

    VOZIProject* m_project = nullptr;
    VOZIDesignResultsPanel* m_resultsPanel = nullptr;
    ROPassDiagram* m_passDiagram = nullptr;
    int m_passIndex = 0;
    VOZIDesignPass* m_passPage = nullptr;
    ROOverviewDiagram* m_overviewDiagram = nullptr;
    std::unique_ptr<events::WindowNotification> m_notification;

    std::vector<std::unique_ptr<Field>> m_fields;
    // Translatable texts of labels, headings and check boxes; "+:" marks a label with a colon.
    std::vector<std::pair<wxWindow*, wxString>> m_texts;
    wxString m_waterType;
    wxArrayString m_waterTypeCodes;
    wxArrayString m_waterTypeNames;
    wxString m_chemical;
    double m_targetPh = 7.0;
    bool m_feedSelected = true;
    bool m_throttling = false;
    bool m_blending = false;
    bool m_permeateRecirculation = false;
    bool m_concentrateRecirculation = false;
    long m_stageCount = 1;
    bool m_valuesChanged = false;

    wxChoice* m_waterTypeChoice = nullptr;
    wxChoice* m_chemicalChoice = nullptr;
    wxRadioButton* m_feedRadio = nullptr;
    wxRadioButton* m_permeateRadio = nullptr;
    wxCheckBox* m_phCheck = nullptr;
    wxCheckBox* m_throttlingCheck = nullptr;
    wxCheckBox* m_blendingCheck = nullptr;
    wxCheckBox* m_recirculationCheck = nullptr;
    wxCheckBox* m_enableConfiguration = nullptr;
    wxCheckBox* m_integerCycles = nullptr;
    wxCheckBox* m_usePfbPermeate = nullptr;

    wxDECLARE_DYNAMIC_CLASS(VOZIDesignParamsPass1);
    wxDECLARE_EVENT_TABLE();
};

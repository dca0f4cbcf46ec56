#pragma once
// The array table of the closed-circuit pass: element type (one type or a hybrid vessel
// configuration), vessels, vessel length and elements per vessel, the permeate pressure, and the
// pressures, flux and flows of the calculated design for the closed circuit (average, first and
// last cycle) and the plug flow. Its buttons calculate, store the run for comparison, step
// through the undo history, export the design data and open the design guidelines; the pass
// drawing sits beside them.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/membrane/DesignPages.h>

#include <memory>
#include <string>
#include <vector>

class DiagramCanvas;
class ROPassDiagram;
class VOZIDesignPass;
class VOZIProject;
class VTHelpFileProvider;
class VtTextCtrl;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxComboCtrl;
class wxRadioButton;
class wxStaticText;
class wxStatusBar;

class VOZIDesignResultsPanel : public membrane::PassArrayPanelBase {
public:
    VOZIDesignResultsPanel(VOZIProject* project, ROPassDiagram* diagram, int pass, VOZIDesignPass* passPage,
                           wxWindow* parent, const VTHelpFileProvider* helpProvider, wxWindowID id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                           long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~VOZIDesignResultsPanel() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    void UpdateCalculateButton(bool designChanged);
    void ShowStageControls(long stageCount);
    void UpdatePermeateThrottling(bool throttling);
    wxString GetElementTypeText() const;
    void InitializeControls();
    void RedrawCanvas();
    void UpdateInputLimits();
    // After a change of the array: not calculated, the sequence formed again, ranges checked,
    // the pass calculated when automatic calculation is on, the project marked changed.
    void DesignChanged();
    // Writes the design data workbook; the empty text when written, otherwise why not.
    std::string ExportDesignData(const wxString& path);

    wxStaticText* GetStatusLine() const { return m_statusLine; }
    wxComboCtrl* GetElementCombo() const { return m_elementCombo; }

private:
    struct ValueField;
    void CreateControls();
    // A value field in its cell of the result grid; bound to its detail later by `BindValue`, in
    // the order of the bindings.
    VtTextCtrl* AddValue(int row, int column, const char* key, int stage, bool input, int id);
    double* BindValue(VtTextCtrl* field, const char* key, int stage, bool input);
    void SetElementText(const wxString& type);
    void TransferAll();
    // Takes the inputs into the details; true when a value changed (the project then marked).
    bool TakeInputs();
    void Record(const char* text, bool changed = false);

    void OnElementArrangementChoice(wxCommandEvent& event);
    void OnElementTypeChanged(wxCommandEvent& event);
    void OnEditVesselConfiguration(wxCommandEvent& event);
    void OnArrayTextEnter(wxCommandEvent& event);
    void OnPermeatePressureEnter(wxCommandEvent& event);
    void OnCalculateDesign(wxCommandEvent& event);
    void OnAutomaticCalculation(wxCommandEvent& event);
    void OnAddToComparisonList(wxCommandEvent& event);
    void OnExportDesignData(wxCommandEvent& event);
    void OnDesignGuidelines(wxCommandEvent& event);

    VOZIProject* m_project;
    VOZIDesignPass* m_passPage;
    const VTHelpFileProvider* m_helpProvider;
    wxStatusBar* m_statusBar = nullptr;
    int m_fieldWidth = 80;
    wxString m_lastExportFolder;
    std::unique_ptr<events::WindowNotification> m_notification;

    long m_vesselCount = 0, m_vesselSize = 0, m_elementCount = 0;
    // One variable per value field (display units), in the order of the bindings.
    std::vector<std::unique_ptr<double>> m_values;
    double* m_permeatePressure = nullptr;

    wxButton* m_stageButton = nullptr;
    // The colour this page gave the stage button; none until it first gave one. Asking the button
    // for a colour it was never given has the toolkit make and style a button of its own.
    wxColour m_stageColour;
    bool m_stageControlsLaidOut = false;
    wxComboCtrl* m_elementCombo = nullptr;
    wxStaticText* m_statusLine = nullptr;
    wxBitmapButton* m_calculate = nullptr;
    wxCheckBox* m_automatic = nullptr;
    VtTextCtrl* m_vessels = nullptr;
    VtTextCtrl* m_vesselLength = nullptr;
    VtTextCtrl* m_elements = nullptr;
    VtTextCtrl* m_permeatePressureInput = nullptr;
    std::vector<VtTextCtrl*> m_feedPressures;
    std::vector<VtTextCtrl*> m_modeValues; // the twelve fields of the "CC Avg." and "PF" columns
    wxStaticText* m_lastCycleTitle = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_tips;

    wxDECLARE_EVENT_TABLE();
};

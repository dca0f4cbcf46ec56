#pragma once
// The reverse-osmosis "Design" page: one notebook page per pass with its parameters, its stage
// table and results and its diagram, and the undo history of whole-design snapshots.

#include <vngui/charts/DiagramCanvas.h>
#include <vngui/membrane/UndoRedoHistory.h>
#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/membrane/DesignPages.h>

#include <wx/arrstr.h>
#include <wx/bookctrl.h>
#include <wx/dialog.h>

#include <map>
#include <memory>
#include <string>
#include <set>
#include <vector>

class BaseDiagram;
class ROOverviewDiagram;
class ROPassDiagram;
struct ROElementSpecification;
class ROProject;
class RODesignComparison;
class RODesignComposition;
class RODesignOverview;
class RODesignPanel;
class RODesignPass;
class VTHelpFileProvider;
class VtTextCtrl;
class wxBitmapButton;
class wxBookCtrlEvent;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxChoicebook;
class wxComboCtrl;
class wxGridBagSizer;
class wxMemoryOutputStream;
class wxNotebook;
class wxRadioButton;
class wxSpinCtrl;
class wxSpinEvent;
class wxStaticText;
class wxSizer;

// The stage table of a pass: element types, array, pressures, flux and flows per vessel, and the
// pass's actions (undo, redo, history, default array, reset).
class RODesignResultsPanel : public membrane::PassArrayPanelBase {
public:
    RODesignResultsPanel(ROProject* project, ROPassDiagram* diagram, int pass, RODesignPass* passPage,
                         wxWindow* parent, const VTHelpFileProvider& help, wxWindowID id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void UpdateStageColumns(int count);
    void UpdatePermeateThrottling(bool on);
    // Shows the stages' element types; `transfer` also shows the panel's values.
    void InitializeStageElements();
    void RefreshDiagram();
    void UpdateDesignLimits();
    // "Calculation failed!" under the stage table while the design failed, with the reason a
    // refused design was refused for.
    void ShowDesignFailure();
    void SetElementType(int stage, const wxString& type);
    wxString GetElementType(int stage) const;
    void DefaultArray();

    wxComboCtrl* GetElementField(int stage) const { return m_stages[stage - 1].element; }
    VtTextCtrl* GetVesselsField(int stage) const { return m_stages[stage - 1].vessels; }
    VtTextCtrl* GetElementsField(int stage) const { return m_stages[stage - 1].elements; }
    wxStaticText* GetMessageLine() const { return m_message; }

private:
    struct Stage {
        wxStaticText* number = nullptr;
        wxButton* typeNumber = nullptr;
        // The colour this page gave the stage button; none until it first gave one. Asking the
        // button for a colour it was never given has the toolkit make and style a button of its own.
        wxColour typeColour;
        wxComboCtrl* element = nullptr;
        wxBitmapButton* nominal = nullptr;
        int nominalEdited = -1; // the mark the button shows: -1 none yet, 0 plain, 1 edited
        VtTextCtrl* vessels = nullptr;
        VtTextCtrl* elements = nullptr;
        VtTextCtrl* pressureFeed = nullptr;
        VtTextCtrl* pressureConc = nullptr;
        VtTextCtrl* pressurePerm = nullptr;
        VtTextCtrl* flux = nullptr;
        VtTextCtrl* flowFeed = nullptr;
        VtTextCtrl* flowConc = nullptr;
        long vesselCount = 0, elementCount = 0;
        double pFeed = 0, pConc = 0, pPerm = 0, fluxValue = 0, qFeed = 0, qConc = 0;
    };

    void CreateControls();
    void FillElementList(wxComboCtrl* combo, const wxString& selected);
    void ApplyCatalogueSpecification(int stage, const wxString& type);
    // Stores a specification in the element positions of the stage (of every stage with the same
    // elements in all stages).
    void ApplyElementSpecification(int stage, ROElementSpecification elementData);
    void UpdateNominalEditMark(int stage);
    void SetNominalEditMark(bool edited, int stage);
    void OnEditNominalSpecifications(wxCommandEvent& event);
    void OnEditVesselConfiguration(wxCommandEvent& event);
    void MarkChanged();
    void Record(const char* text);
    void HistoryCommandSent() override;
    void OnElementTypeChanged(wxCommandEvent& event);
    void OnSameElementsRadio(wxCommandEvent& event);
    void OnArrayTextEnter(wxCommandEvent& event);
    void OnPermeatePressureTextEnter(wxCommandEvent& event);
    void OnDefaultArray(wxCommandEvent& event);
    void OnResetConfiguration(wxCommandEvent& event);

    ROProject* m_project;
    RODesignPass* m_passPage;
    const VTHelpFileProvider& m_help;
    events::WindowNotification m_notification;
    Stage m_stages[4];
    wxStaticText* m_message = nullptr;
    wxStaticText* m_editHeader = nullptr;
    // The status bar of the top-level window, looked up once when the panel is built.
    wxStatusBar* m_statusBar = nullptr;
    std::vector<std::pair<wxWindow*, const char*>> m_buttonTips; // text buttons that also carry a tip
    struct Limits {
        double pressureMax, feedFlowMax, concentrateFlowMin;
    };
    std::map<std::string, Limits> m_limits;
};

// The parameters of one pass: system parameters, pH adjustment, membrane parameters and the
// system configuration. Pass 1 gives the feed or permeate flow; pass 2 takes the permeate of
// pass 1 and gives its recovery.
class RODesignParams : public VtPanel {
public:
    RODesignParams(ROProject* project, RODesignResultsPanel* results, ROPassDiagram* diagram, int pass,
                   RODesignPass* passPage, wxWindow* parent);
    // The project goes first: no handler run while the members go may reach it.
    ~RODesignParams() override { m_project = nullptr; }

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void UpdatePanel();
    void FillChemicalChoice(const wxString& previous);
    double FeedPh() const;
    // The plant overview's flow sheet, which this panel keeps in step with its pass's options.
    void SetOverviewDiagram(ROOverviewDiagram* diagram) { m_overviewDiagram = diagram; }
    // Writes the pass's drawn options (blending, recirculations, partial pass, pH adjustment)
    // into the overview's flow sheet.
    void UpdateOverviewDiagram();

    wxWindow* GetField(const char* key) const;
    // A value field and its unit label are usable together.
    void EnableField(const char* key, bool enable);
    wxCheckBox* GetSecondPassBox() const { return m_secondPass; }
    wxCheckBox* GetPhBox() const { return m_phCheck; }
    wxChoice* GetChemicalChoice() const { return m_chemical; }
    wxSpinCtrl* GetStageSpin() const { return m_stageSpin; }
    wxCheckBox* GetBlendingBox() const { return m_blending; }

protected:
    RODesignParams(); // made by class name: no project, no window

    // The control handlers, which each pass's event table routes to (the value fields' Enter
    // is bound to each field as it is built).
    void OnValueTextEnter(wxCommandEvent& event);
    void OnPhTextEnter(wxCommandEvent& event);
    void OnPhAdjustmentCheckBox(wxCommandEvent& event);
    void OnChemicalChoice(wxCommandEvent& event);
    void OnFeedFlowRadio(wxCommandEvent& event);
    // Pass 1: "Permeate flow pass 1"; pass 2: "Permeate flow pass 2".
    void OnPermeateFlowRadio(wxCommandEvent& event);
    void OnSystemPermeateFlowRadio(wxCommandEvent& event);
    void OnStageCountSpin(wxSpinEvent& event);
    void OnStageCountTextEnter(wxCommandEvent& event);
    void OnAddSecondPassCheckBox(wxCommandEvent& event);
    void OnPermeateThrottlingCheckBox(wxCommandEvent& event);
    void OnPermeateRecirculationCheckBox(wxCommandEvent& event);
    void OnConcentrateRecirculationCheckBox(wxCommandEvent& event);
    void OnSplitPartialCheckBox(wxCommandEvent& event);
    void OnPermeateBlendingCheckBox(wxCommandEvent& event);
    void OnPartialPassCheckBox(wxCommandEvent& event);
    void OnWaterTypeChoice(wxCommandEvent& event);
    void OnRecirculationSubstituteCheckBox(wxCommandEvent& event);
    void OnRecirculationToPass1CheckBox(wxCommandEvent& event);
    void OnRecirculationToPass2CheckBox(wxCommandEvent& event);
    void OnErdPageChanged(wxBookCtrlEvent& event);
    void OnFirstBoosterStageRadio(wxCommandEvent& event);
    void OnSecondBoosterCheckBox(wxCommandEvent& event);
    void OnSecondBoosterStageRadio(wxCommandEvent& event);
    void OnTurbochargerStageSpin(wxSpinEvent& event);

private:
    struct Field {
        const char* key;
        const char* name; // the field's name in history labels, empty for display-only fields
        VtTextCtrl* ctrl;
        double value;
        wxStaticText* unit;
        const char* quantity;
        bool editable = false;
    };

    void CreateControls();
    Field& AddRow(wxWindow* parent, wxSizer* grid, const char* label, const char* key, const char* quantity,
                  bool editable, const char* historyName, wxWindow* labelWindow = nullptr,
                  wxSizer* labelSizer = nullptr, int stream = -1);
    // A value row of the main grid: label (or the given window or box), field and unit in the
    // three columns of the row.
    Field& AddGridRow(int row, const char* label, const char* key, const char* quantity, bool editable,
                      const char* historyName, wxWindow* labelWindow = nullptr, wxSizer* labelSizer = nullptr,
                      int stream = -1, wxWindowID id = wxID_ANY);
    Field& MakeField(wxWindow* parent, const char* key, const char* quantity, bool editable, const char* historyName,
                     int stream = -1, wxWindowID id = wxID_ANY);
    // A label that keeps its text without a closing ":" in every language.
    wxStaticText* PlainLabel(wxWindow* parent, const char* text);
    int CommonFieldWidth();
    int SpinWidth();
    bool TransferFromWindow();
    void UpdateLimits();
    void UpdateOptionControls();
    // Pass 2: the texts and tool tips of the three recirculation targets.
    void LabelRecirculationTargets();
    // The ERD book's page, the booster and turbocharger controls from the stored device.
    void UpdateErdControls();
    // The booster pages' stage buttons, second booster and pressures from the stored boosters.
    void UpdateBoosterControls();
    // Pass 1: the configuration options, which exclude each other, and their flow fields.
    void UpdateConfigurationOptions();
    void Finish(const wxString& label, bool notify = true);
    void SetStageCount(int count);
    Field* FieldOf(wxObject* object);
    // Pass 1: the feed flow or the permeate flow is the given one, the other follows.
    void ChooseGivenFlow(bool feedGiven);
    // Pass 2: its own permeate flow or that of the whole system is the given one.
    void ChoosePass2Flow(bool permeateGiven);
    // Pass 2: the permeate flow entered directly or through the system permeate flow; a bypass
    // of the pass-1 permeate makes a partial pass. True when permeate blending switched.
    bool ApplyPass2Permeate(const std::string& key);
    void OnOptionCheckBox(wxCommandEvent& event);
    void UpdatePartialControls();
    // The device book and its four pages, in the main grid at the row given.
    void CreateErdBook(int row);
    // Fills the water types of the catalogue and selects the key's; the key becomes the one shown.
    void FillWaterTypeChoice(wxString& key);
    // Pass 2: the rules of the three recirculation targets (0 = substitute feed of pass 1,
    // 1 = add to feed of pass 1, 2 = add to feed of pass 2); each box has its own handler.
    void ApplyRecirculationTarget(int target, bool ticked);
    // Pass 2: the recirculated concentrate; without local recirculation it is the whole
    // concentrate of pass 2, with it the flow the user entered (the whole one while none is).
    void SetRecirculationFlow();
    double WholeConcentrateFlow() const;
    void PostInterPassRecirculation();

    ROProject* m_project;
    RODesignResultsPanel* m_results;
    ROPassDiagram* m_diagram;
    ROOverviewDiagram* m_overviewDiagram = nullptr;
    int m_pass;
    RODesignPass* m_passPage;
    events::WindowNotification m_notification;
    std::vector<std::unique_ptr<Field>> m_fields;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    std::set<const wxWindow*> m_plainTexts;
    std::set<const wxWindow*> m_valueBoxes; // check boxes whose label ends in ":" like a value label
    wxChoice* m_waterType = nullptr;
    wxArrayString m_waterTypeKeys;
    wxArrayString m_waterTypeNames; // the catalogue's descriptions beside their keys; the choice shows them translated
    wxRadioButton* m_feedRadio = nullptr;
    wxRadioButton* m_permRadio = nullptr;
    wxRadioButton* m_systemRadio = nullptr; // pass 2: the system permeate flow is given
    wxStaticText* m_saturationUnit = nullptr; // pass 2: unit of the Mg(OH)2 saturation
    wxStaticText* m_erdHint = nullptr;
    wxStaticText* m_feedCaption = nullptr;    // pass 2: "RO permeate Pass 1" in place of the water type
    wxCheckBox* m_phCheck = nullptr;
    VtTextCtrl* m_phField = nullptr; // the pH target field, which has its own Enter handler
    wxChoice* m_chemical = nullptr;
    wxString m_chemicalText;
    wxSpinCtrl* m_stageSpin = nullptr;
    wxCheckBox* m_throttling = nullptr;
    wxCheckBox* m_secondPass = nullptr;
    wxCheckBox* m_blending = nullptr;
    wxCheckBox* m_splitPartial = nullptr; // pass 2
    wxCheckBox* m_permBlending = nullptr; // pass 2: the bypass mixed into the product
    wxCheckBox* m_permRecirculation = nullptr;
    wxCheckBox* m_concRecirculation = nullptr;
    wxChoicebook* m_erdBook = nullptr;
    wxGridBagSizer* m_grid = nullptr; // the main grid of the panel
    // Pass 2: where its concentrate goes back to (pass 1 in place of feed, pass 1 in addition, pass 2).
    wxCheckBox* m_recirculationTarget[3] = {};
    wxStaticText* m_toPass = nullptr;
    wxRadioButton* m_boosterStage[3] = {};
    int m_firstBoosterId = 13341; // the first-booster stage radios are numbered from here
    wxCheckBox* m_secondBooster = nullptr;
    wxRadioButton* m_secondBoosterStage[2] = {};
    wxSpinCtrl* m_turbochargerStage = nullptr;
    int m_width = 80;
    int m_spinWidth = 0; // measured once, for both spin controls
};

// The parameter panels of the two passes, so that each is known by its own class name.
class RODesignParamsPass1 : public RODesignParams {
public:
    RODesignParamsPass1() = default;
    RODesignParamsPass1(ROProject* project, RODesignResultsPanel* results, ROPassDiagram* diagram,
                        RODesignPass* passPage, wxWindow* parent)
        : RODesignParams(project, results, diagram, 1, passPage, parent)
    {
    }

    wxDECLARE_DYNAMIC_CLASS(RODesignParamsPass1);
    wxDECLARE_EVENT_TABLE();
};

class RODesignParamsPass2 : public RODesignParams {
public:
    RODesignParamsPass2() = default;
    RODesignParamsPass2(ROProject* project, RODesignResultsPanel* results, ROPassDiagram* diagram,
                        RODesignPass* passPage, wxWindow* parent)
        : RODesignParams(project, results, diagram, 2, passPage, parent)
    {
    }

    wxDECLARE_DYNAMIC_CLASS(RODesignParamsPass2);
    wxDECLARE_EVENT_TABLE();
};

// One pass of the design page: parameters beside the stage table and diagram.
class RODesignPass : public VtPanel {
public:
    // The page joins the book under its title before its controls are made.
    RODesignPass(RODesignPanel* designPanel, ROProject* project, int pass, wxBookCtrlBase* book,
                 const wxString& title, const VTHelpFileProvider& help, int id);
    ~RODesignPass() override;

    void Recalculate();
    void AddToHistory(const wxString& label);
    void ResetErdParameters();
    void SetInterPassRecirculation(bool on);
    void UpdatePhChemicalChoice();
    void SetUndoRedoEnabled(bool undo, bool redo);
    // Hands the overview page's flow sheet to the parameter panel, which updates it.
    void SetOverviewDiagram(ROOverviewDiagram* diagram);
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;
    void RefreshDiagramConfig();

    int GetPass() const { return m_pass; }
    long GetComputingTime() const { return m_computingTime; }
    RODesignParams* GetParams() const { return m_params; }
    RODesignResultsPanel* GetResults() const { return m_results; }
    RODesignComposition* GetComposition() const { return m_composition; }

private:
    void CreateControls(const VTHelpFileProvider& help);

    RODesignPanel* m_designPanel;
    ROProject* m_project;
    int m_pass;
    std::unique_ptr<ROPassDiagram> m_diagram;
    RODesignParams* m_params = nullptr;
    RODesignResultsPanel* m_results = nullptr;
    RODesignComposition* m_composition = nullptr;
    long m_computingTime = 0;
};

class RODesignPanel : public membrane::DesignPanelBase {
public:
    // The most entries the undo side keeps, the first one included.
    static constexpr std::size_t kHistoryLimit = 32;

    RODesignPanel(ROProject* project, wxWindow* parent, const wxString& xsltPath, const VTHelpFileProvider& help,
                  int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                  long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~RODesignPanel() override;

    void UpdateUnits(bool transfer) override;
    void Localize() override;

    void AddToHistory(const wxString& label) override;
    void TruncateHistory(bool keepFirst) override;
    void Undo(int steps, int restoreEventId) override;
    void Redo(int steps, int restoreEventId) override;
    const wxArrayString& GetUndoLabels() const { return m_undoLabels; }
    const wxArrayString& GetRedoLabels() const { return m_redoLabels; }

    wxNotebook* GetNotebook() const { return m_notebook; }
    RODesignPass* GetPassPage(int pass) const { return m_passPages[pass - 1]; }
    RODesignOverview* GetOverview() const { return m_overview; }
    RODesignComparison* GetComparison() const { return m_comparison; }

private:
    // Lays the notebook out again after pass 1: pass 2 when the design has two passes, the
    // overview and the run comparison; with `select` each is selected as it is added, so that
    // each is shown and brought up to date as on a change of tab.
    void LayPages(bool secondPass, bool select = false);
    void FitToParent(bool virtualSize);
    void OnAddToComparison(wxCommandEvent& event);
    void OnRevertedToRun(wxCommandEvent& event);
    void CreateControls();
    void InitializePanel();
    void ReportDesignMessages();
    void SetUndoRedoButtons();
    void RelayNotebook(int before);
    void OnPageChanged(wxBookCtrlEvent& event);
    void OnSecondPassAdded(wxCommandEvent& event);
    void OnSecondPassRemoved(wxCommandEvent& event);
    void OnInterPassRecirculationChanged(wxCommandEvent& event);
    void OnPassCalculated(wxCommandEvent& event);
    void OnPass1Calculated(wxCommandEvent& event);
    void OnDesignRestored(wxCommandEvent& event);
    void ShowUndoHistory(int restoreEventId) override;

    wxNotebook* m_notebook = nullptr;
    RODesignPass* m_passPages[2] = {};
    RODesignOverview* m_overview = nullptr;
    RODesignComparison* m_comparison = nullptr;
    std::vector<std::unique_ptr<wxMemoryOutputStream>> m_undoSnapshots;
    std::vector<std::unique_ptr<wxMemoryOutputStream>> m_redoSnapshots;
    wxArrayString m_undoLabels;
    wxArrayString m_redoLabels;
    ROProject* m_project;
    wxString m_xsltPath;
    const VTHelpFileProvider& m_help;
};

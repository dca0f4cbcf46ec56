#pragma once
// The page on which one water analysis of a project is entered and read: cations and anions
// with their input units, temperature, pH, CO2 and further values, the summary, the analysis
// type (full or short analyses) and the options of the automatic ion balance. The page keeps no
// analysis of its own: every control is bound to a detail of the shown liquid.

#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtPanel.h>

#include <wx/choice.h>
#include <wx/collpane.h>
#include <wx/font.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/textctrl.h>
#include <wx/stattext.h>

#include <functional>
#include <string>
#include <vector>

class Project;
class VTHelpFileProvider;
class VtTextCtrl;
class VtButton;
class wxBitmapButton;
class wxCheckBox;

class WaterAnalysisPanel : public VtPanel {
public:
    // Option bits of the constructor.
    enum Options : int {
        ExtraIons = 1,          // free ion rows X1, X2, Y1, Y2
        MembraneSummary = 2,    // osmotic pressure and ionic strength in the summary
        MglDefaultUnit = 4,     // ion unit choices preselect "mg/l"
        HideAnalysisType = 8,   // no analysis-type row
        CollapsibleIons = 16,   // ion panel in a collapsible pane
        StackedAnalysisType = 32, // the analysis types one below another
    };

    WaterAnalysisPanel(Project* project, int liquidIndex, int options, wxWindow* parent,
                       const VTHelpFileProvider& helpProvider, int id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL);
    ~WaterAnalysisPanel() override;

    bool Create(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style);
    void CreateControls();
    void DisableShortAnalysis(bool hide);
    void EnableDefaultUnitButton(bool enable);

    wxPanel* CreateIonPanel(wxWindow* parent, const std::string& unitSystem, const std::vector<wxString>& fullUnits,
                            const std::vector<wxString>& equivalentUnits, const wxString& defaultUnit, int, int,
                            wxFont headerFont);
    wxPanel* CreateCationGrid(wxWindow* parent, const std::string& unitSystem, const std::vector<wxString>& fullUnits,
                              const std::vector<wxString>& equivalentUnits, const wxString& defaultUnit,
                              const wxFont& headerFont);
    wxPanel* CreateAnionGrid(wxWindow* parent, const std::string& unitSystem, const std::vector<wxString>& fullUnits,
                             const std::vector<wxString>& equivalentUnits, const wxString& defaultUnit,
                             wxFont headerFont);
    wxPanel* BalancePanel(wxPanel* parent);
    wxPanel* CreateOthersPanel(wxWindow* parent, const std::string& unitSystem, const std::vector<wxString>& fullUnits,
                               int fullUnitCount, int zeroWidth, const wxFont& headerFont);
    wxPanel* CreateSummaryPanel(wxPanel* parent, const std::string& unitSystem, int, wxFont headerFont);

    void CheckAnalysisType();
    void EnableInputFields();
    void InitializeExtended();
    void CalculateAlkalization();

    void SetTransferInfo();
    // An edit of the analysis runs the project's design calculation (the default); off: the
    // module designs at moments of its own, and the panel only takes in and balances the water.
    void SetDesignsOnEdit(bool designs) { m_designsOnEdit = designs; }
    void SetValidators(const std::string& unitSystem);
    void SynchronizeProject();
    // Synchronises and enables the fields of the analysis type.
    void UpdateAnalysis();
    void NormalizeLiquid();
    // Normalises one ion of the page's liquid (key without "liquid/"); with the name check a
    // free ion whose name is blank is set to 0.
    void NormalizeIon(const wxString& ion, bool checkName);
    // The two short analyses normalise without the extended ions (H+, OH-, CO3, CO2).
    void ShortAnalysisTDS();
    void ShortAnalysisCond();
    // The conductivity without the concentration (polarisation) effect of a measured one, in
    // the same unit: c with c (1.0783 - 0.075 lg c) = measured.
    static double ReversePolarizationEffect(double measured);
    void SignalChanges();
    // The bindings of the page's fields to the liquid's details, in their order.
    const TransferDetail::List& GetBindings() const { return m_transfers; }
    void TransferDetailsToWindow() override;
    // Takes the fields into the liquid; true when a value the design reads changed.
    bool TransferDetailsFromWindow();
    void UpdateUnits(bool showValues) override;
    void Localize() override;

    // The CO2 calculator belongs to the module page framework; it registers itself here. It
    // returns true when the user confirmed a new CO2 value for the liquid.
    using CO2Calculator = std::function<bool(Project* project, int liquidIndex, wxWindow* parent)>;
    static void SetCO2Calculator(CO2Calculator calculator);

    // Event handlers (public so that a module page may forward to them).
    void OnFieldUpdate(wxCommandEvent& event);
    void OnAnalysisFullSelected(wxCommandEvent& event);
    void OnAnalysisShortTdsSelected(wxCommandEvent& event);
    void OnAnalysisShortCondSelected(wxCommandEvent& event);
    void OnShortTDSChanged(wxCommandEvent& event);
    void OnShortCondChanged(wxCommandEvent& event);
    // Takes the input, posts the change event; whether an input binding changed.
    bool TakeInputAndPost();
    void OnNameUpdate(wxUpdateUIEvent& event);
    void OnHPlusUpdate(wxUpdateUIEvent& event);
    void OnOhMinusUpdate(wxUpdateUIEvent& event);
    void OnPhUpdate(wxUpdateUIEvent& event);
    void OnCalculateCO2Click(wxCommandEvent& event);
    void OnBalanceAutoClick(wxCommandEvent& event);
    void OnBalancePHClick(wxCommandEvent& event);
    void OnAlkalizationClick(wxCommandEvent& event);
    void OnCO2CalculatorClick(wxCommandEvent& event);
    void OnDefaultUnitClicked(wxCommandEvent& event);
    void OnTemparatureUnitChanged(wxCommandEvent& event);
    void OnFocusLost(wxFocusEvent& event);
    // A free-ion name the user cleared is taken in; bound to no event (the focus loss and the
    // row's update do it), for callers that hold a name field's event.
    void OnNameChange(wxCommandEvent& event);
    void OnCollPaneChanged(wxCollapsiblePaneEvent& event);
    void FitIonPane();
    void RelabelIonPane(const wxString& label);

    // One ion row of the cation or anion grid with its controls and transfer variables.
    struct IonRow {
        wxString key;          // detail key without group, e.g. "na", "h.plus", "x1"
        wxString label;        // "Na:" ...
        bool equivalentOnly = false;
        bool freeIon = false;  // X1, X2, Y1, Y2: the user names the ion
        int inputId = wxID_ANY;
        int unitId = wxID_ANY;
        int nameId = wxID_ANY;
        VtTextCtrl* input = nullptr;
        wxChoice* unit = nullptr;
        VtTextCtrl* result = nullptr;
        wxTextCtrl* name = nullptr;
        wxWindow* labelWindow = nullptr;
        double orig = 0.0;
        wxString unitText;
        double meql = 0.0;
        wxString nameText;
    };

    // Names an ion row's field for the message that refuses a typed value.
    void NameIonField(const IonRow& row);

    // Read access for module pages and tests.
    const std::vector<IonRow>& GetCationRows() const { return m_cations; }
    const std::vector<IonRow>& GetAnionRows() const { return m_anions; }
    bool IsFullAnalysis() const { return m_fullAnalysis; }
    int GetLiquidIndex() const { return m_liquidIndex; }

protected:
    wxDECLARE_EVENT_TABLE();

private:
    // Measures the inner panels again after their texts changed, innermost first.
    void RefitInnerPanels();
    // Side by side the ion grids, the other values and the analysis types need more room than a
    // page beside the project panes has (1280 pixels): there the anions go below the cations and
    // the analysis types one below another, so that temperature, CO2 and pH stay in sight.
    void FollowScrolledWidth();
    void OnScrolledSize(wxSizeEvent& event);
    void Arrange(bool narrow);
    struct ValueField {
        wxString key;     // full detail key
        VtTextCtrl* ctrl = nullptr;
        double value = 0.0;
        bool input = true;
    };

    DetailData* FindLiquid(const wxString& key) const;
    DetailData* RequireLiquid(const wxString& key) const;
    IonRow* FindRow(const wxString& key);
    void BuildIonRows();
    void AddIonRow(wxWindow* parent, wxFlexGridSizer* grid, IonRow& row, const std::vector<wxString>& units,
                   const wxString& defaultUnit, wxWindow* labelOverride);
    // An entry field in the input colour; the two short-analysis values are plain fields that take
    // Enter (wxTE_PROCESS_ENTER alone).
    VtTextCtrl* MakeInput(wxWindow* parent, int id, const wxSize& size,
                          long style = wxTE_PROCESS_ENTER | wxTE_RIGHT | wxTE_RICH2);
    VtTextCtrl* MakeResult(wxWindow* parent, int id, const wxSize& size, bool border);
    wxStaticText* MakeUnitLabel(wxWindow* parent, const std::string& unitSystem, const char* unit);
    void ShowAll();
    // The limits of the temperature entry in the given unit text ("°C", "°F" or "K"); an empty
    // text changes nothing, any other text gives the °C limits and a log line.
    void UpdateTempOrigCtrlValidatorLimits(wxString unit);
    // The minimum and maximum of a master-data setting of the module; unchanged (false) when
    // missing.
    bool ReadSettingRange(const char* name, double& minimum, double& maximum) const;
    // The catalogue's "temp.init" range in °C; when the catalogue lacks it the range stays as
    // given, the log names the setting and so does the tool tip of `field`.
    void ReadTemperatureRange(double& minimum, double& maximum, wxWindow* field) const;
    // The limits of the temperature entry follow the unit the liquid now holds, when that is
    // another than the unit shown.
    void FollowStoredTemperatureUnit();
    // The analysis temperature's limits in the unit system shown.
    void ShowTemperatureLimits();
    // The row of a free-ion name field; null for another window.
    const IonRow* RowOfName(const wxTextCtrl* name) const;
    // Takes a cleared free-ion name into the liquid (its value goes to 0 with it) and reports
    // the analysis changed when a value the design reads changed.
    void CommitClearedName(wxTextCtrl* name);
    void ShowUnits(bool showValues);
    void SendChangeEvent();
    void GuardLogged(const char* operation, const std::function<void()>& work);
    void LogAndRethrow(const char* operation, const std::exception& e) const;
    void EnableRow(IonRow& row, bool enable);

    Project* m_project = nullptr;
    int m_liquidIndex = 1;
    int m_options = 0;
    const VTHelpFileProvider* m_helpProvider = nullptr;
    bool m_defaultUnitEnabled = true;
    bool m_includeCarbonateSpecies = true;
    bool m_balanceAuto = true;
    bool m_balancePh = true;
    bool m_fullAnalysis = true;
    bool m_isCondensatePolishing = false;
    bool m_showing = false;
    // Whether an edit of the analysis runs the project's design calculation.
    bool m_designsOnEdit = true;
    wxColour m_inputColour{255, 248, 208};
    wxSize m_inputFieldSize;
    wxSize m_resultFieldSize;
    // The fields and unit choices measured while the page is built.
    field_text::KnownSizes m_measured;
    std::string m_unitSystem;

    std::vector<IonRow> m_cations;
    std::vector<IonRow> m_anions;

    // Analysis-type row
    wxBoxSizer* m_mainSizer = nullptr;
    wxBoxSizer* m_topRowSizer = nullptr;
    wxBoxSizer* m_analysisTypeSizer = nullptr;
    wxStaticLine* m_topLine = nullptr;
    wxRadioButton* m_fullRadio = nullptr;
    wxRadioButton* m_shortTdsRadio = nullptr;
    wxRadioButton* m_shortCondRadio = nullptr;
    VtTextCtrl* m_tdsShortCtrl = nullptr;
    VtTextCtrl* m_condShortCtrl = nullptr;
    wxStaticText* m_tdsShortUnit = nullptr;
    wxStaticText* m_condShortUnit = nullptr;
    double m_tdsShort = 0.0;
    double m_condShort = 0.0;

    // Ion grids
    wxFlexGridSizer* m_cationGrid = nullptr;
    wxFlexGridSizer* m_anionGrid = nullptr;
    wxBitmapButton* m_defaultUnitButton = nullptr;
    VtButton* m_alkalizeButton = nullptr;
    wxCollapsiblePane* m_ionPane = nullptr;
    int m_ionTitleExtra = -1; // what the expander's arrow takes beside its title
    int m_ionTitleWidth = 0;  // least width of the collapsed expander after a new title
    // The cation and anion grids with the line between them, and the scrolled window the panel
    // stands in (null: it has the room it asks for).
    wxBoxSizer* m_ionGrids = nullptr;
    wxWindow* m_ionLine = nullptr;
    wxBoxSizer* m_balanceSizer = nullptr;
    // The row of the ions, the line and the column of the other values and the summary.
    wxBoxSizer* m_bottomSizer = nullptr;
    wxWindow* m_bottomLine = nullptr;
    wxWindow* m_otherColumn = nullptr;
    wxWindow* m_scrolled = nullptr;
    bool m_narrow = false;
    int m_wideWidth = 0;
    VtTextCtrl* m_sumCationsCtrl = nullptr;
    VtTextCtrl* m_naPlusCtrl = nullptr;
    VtTextCtrl* m_sumAnionsCtrl = nullptr;
    VtTextCtrl* m_clPlusCtrl = nullptr;
    double m_sumCations = 0.0;
    double m_naPlus = 0.0;
    double m_sumAnions = 0.0;
    double m_clPlus = 0.0;
    wxCheckBox* m_balanceAutoCheck = nullptr;
    wxCheckBox* m_balancePhCheck = nullptr;

    // Other values
    VtTextCtrl* m_tempOrigCtrl = nullptr;
    wxChoice* m_tempUnitChoice = nullptr;
    VtTextCtrl* m_tempCtrl = nullptr;
    VtTextCtrl* m_phCtrl = nullptr;
    wxCheckBox* m_calculateCo2Check = nullptr;
    VtButton* m_co2CalculatorButton = nullptr;
    VtTextCtrl* m_co2OrigCtrl = nullptr;
    wxChoice* m_co2UnitChoice = nullptr;
    VtTextCtrl* m_co2MglCtrl = nullptr;
    double m_tempOrig = 0.0;
    wxString m_tempUnit;
    double m_temp = 0.0;
    double m_ph = 0.0;
    double m_co2Orig = 0.0;
    wxString m_co2Unit;
    double m_co2Mgl = 0.0;
    std::vector<ValueField> m_otherValues;   // turbidity, sdi, tss, toc, fe.total, cl.free, h2s
    std::vector<ValueField> m_summaryValues; // tds, cond, cond25 [, p.osmotic, ionic.strength]

    // Labels translated again by Localize and unit labels relabelled by UpdateUnits.
    struct TextLabel {
        wxWindow* window;
        wxString text;
        wxString suffix;
    };
    struct UnitLabel {
        wxStaticText* label;
        std::string unit;
    };
    std::vector<TextLabel> m_textLabels;
    std::vector<UnitLabel> m_unitLabels;
};

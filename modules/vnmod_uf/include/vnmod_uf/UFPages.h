#pragma once
// The pages of the ultrafiltration module: the water analysis page with its feed and blend tabs,
// and the design page with its notebook of design, backwash, maintenance-cleaning and overview
// tabs. Pages are thin: every value lives in a project detail and every change goes through the
// project's update operations, which recalculate the design.

#include <vnmod_uf/UFProject.h>

#include <vngui/detail/ChoiceCombination.h>
#include <vngui/detail/DataCombination.h>
#include <vngui/detail/DataCombinationLong.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/controls/VtStaticText.h>

#include <vndb/DBObjects.h>

#include <wx/font.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class VTHelpFileProvider;
class WaterAnalysisPanel;
class wxBitmapButton;
class wxChoice;
class wxDatePickerCtrl;
class wxAutoComboBox;
class wxDateEvent;
class wxGraphicsContext;
class wxRadioButton;
class wxStaticBitmap;
class wxStaticBox;

namespace uf
{
class GraphBase;

// Window ids the handlers and tests rely on.
enum PageIds : int
{
    ID_ADD_FEED = 6025,
    ID_ANALYSIS_NOTEBOOK = 6026,
    ID_REMOVE_FEED = 6026,
    ID_BLEND_PANEL = 6030,
    ID_ELEMENT_TYPE = 6100,
    ID_RAW_FLOW_RADIO = 6101,
    ID_FEED_FLOW_RADIO = 6102,
    ID_NET_FLOW_RADIO = 6103,
    ID_RAW_FLOW = 6104,
    ID_FEED_FLOW = 6105,
    ID_NET_FLOW = 6106,
    ID_NET_DAILY_VOLUME = 6107,
    ID_PRODUCTION_DURATION = 6108,
    ID_MODULE_COUNT = 6109,
    ID_DESIGN_TEMPERATURE = 6110,
    ID_BACKWASH_FREQUENCY = 6111,
    ID_CHEMICAL_STORAGE_INTERVAL = 6112,
    ID_FILTER_SURFACE = 6117,
    ID_NORMALIZED_FLUX = 6118,
    ID_AIR_SCOUR = 6119,
    ID_PRODUCTION_DURATION_EFFECTIVE = 6121,
    ID_RECOVERY = 6122,
    ID_ACID_TANK = 6125,
    ID_HYPO_TANK = 6126,
    ID_BASE_TANK = 6127,
    ID_FLUX = 6128,
    ID_WASTE_WATER = 6131,
    ID_LOGO = 6134,
    ID_VALVES_DURATION = 6200,
    ID_BACKWASH_DURATION = 6201,
    ID_BW_HYPO_DELIVERED = 6207,
    ID_BW_HYPO_REQUIRED = 6208,
    ID_BACKWASH_PUMP = 6212,
    ID_BW_HYPO_PUMP = 6213,
    ID_MC_DURATION = 6301,
    ID_MC_BACKWASH_QUANTITY = 6302,
};

// Shows a failed change the way every page of the module does: a modal error box titled with
// the handler's own text.
void ShowChangeError(wxWindow* parent, const wxString& caption, const wxString& message);

// A column of radio buttons, each with an editable row bound to one detail; only the row of the
// selected button can be edited. The design screen uses it for raw, feed and net flow.
class WaterInputPanel : public wxPanel, public DataBaseCombination
{
public:
    struct Entry
    {
        wxString label;
        DetailData* detail = nullptr;
        wxString unit;
        int radioId = wxID_ANY;
        int inputId = wxID_ANY;
    };

    WaterInputPanel(wxWindow* parent, int id, const wxPoint& pos, const wxSize& size, long style,
                    std::vector<Entry> entries);
    ~WaterInputPanel() override;

    int GetSelection() const { return m_selectedId; }
    void Select(int radioId);

    void TransferDetailToWindow() override;
    void UpdateUnit(const std::string& unitSystem) override;
    void Localize(const std::string& unitSystem) override;
    void EnableCtrl(bool enable) override;
    void SetStatusBar(wxStatusBar* statusBar) override;
    long GetId() override { return -1; }

    wxRadioButton* GetRadioButton(std::size_t i) const { return m_radioButtons.at(i); }
    InputCombination<double>* GetInput(std::size_t i) const { return m_inputs.at(i).get(); }

private:
    void OnRadioButton(wxCommandEvent& event);

    std::vector<Entry> m_entries;
    std::vector<wxRadioButton*> m_radioButtons;
    std::vector<std::unique_ptr<InputCombination<double>>> m_inputs;
    int m_selectedId = wxID_ANY;
};

// A panel that draws one of the module's schematic graphs, rebuilt from the project on every
// paint so that it always shows current values in the current units.
class GraphPanelBase : public wxScrolled<VtPanel>
{
public:
    GraphPanelBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                   long style, bool limitToCanvas);
    ~GraphPanelBase() override;

    void TransferDetailsToWindow() override {}
    void UpdateUnits(bool) override {}
    void Localize() override;

    // The size the graph is drawn at for a client area (at least 320 x 180).
    wxSize GraphSizeFor(const wxSize& client) const;
    // Draws the graph into any context (the panel's paint, a bitmap for a screenshot).
    void Draw(wxDC& dc);
    const GraphBase* GetGraph() const { return m_graph.get(); }
    // The label texts handed to the graph at the last paint.
    const std::vector<wxString>& GetTexts() const { return m_texts; }

protected:
    virtual std::vector<wxString> MakeTexts() const = 0;
    virtual std::unique_ptr<GraphBase> MakeGraph(wxGraphicsContext* gc, double w, double h,
                                                 const std::vector<wxString>& texts) const = 0;
    wxString FlowText(const DetailData* detail, int precision, int maxLength) const;
    wxString DetailText(const DetailData* detail, int precision, int maxLength) const;

    UFProject* m_project;

private:
    wxSize DoGetBestSize() const override;
    wxSize DoGetBestClientSize() const override;
    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);

    bool m_limitToCanvas;
    int m_minWidth = 320;
    int m_minHeight = 180;
    double m_graphWidth = 320.0;
    double m_graphHeight = 180.0;
    std::unique_ptr<GraphBase> m_graph;
    std::vector<wxString> m_texts;
    bool m_errorShown = false;

protected:
    // The fresh-water overview shows its drawing error under the plain caption "Error".
    bool m_translateErrorCaption = true;
    // A resize repaints at once; the backwash graph only draws what is already pending.
    bool m_refreshOnSize = true;
};

class UFBackwashGraphPanel : public GraphPanelBase
{
public:
    UFBackwashGraphPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

private:
    std::vector<wxString> MakeTexts() const override;
    std::unique_ptr<GraphBase> MakeGraph(wxGraphicsContext* gc, double w, double h,
                                         const std::vector<wxString>& texts) const override;
};

class UFDesignGraphPanel : public GraphPanelBase
{
public:
    UFDesignGraphPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                       const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                       long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

private:
    std::vector<wxString> MakeTexts() const override;
    std::unique_ptr<GraphBase> MakeGraph(wxGraphicsContext* gc, double w, double h,
                                         const std::vector<wxString>& texts) const override;
};

class UFGraphPanel : public GraphPanelBase
{
public:
    UFGraphPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

    // The drawing is redone at the next paint, in the new language.
    void Localize() override { Refresh(); }

private:
    std::vector<wxString> MakeTexts() const override;
    std::unique_ptr<GraphBase> MakeGraph(wxGraphicsContext* gc, double w, double h,
                                         const std::vector<wxString>& texts) const override;
};

class UFGraphPanelSeaWater : public GraphPanelBase
{
public:
    UFGraphPanelSeaWater(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

    // Redrawn in the new language at once.
    void Localize() override
    {
        Refresh();
        Update();
    }

private:
    std::vector<wxString> MakeTexts() const override;
    std::unique_ptr<GraphBase> MakeGraph(wxGraphicsContext* gc, double w, double h,
                                         const std::vector<wxString>& texts) const override;
};

// Pages of the design notebook share the row bookkeeping: every detail-bound row is kept in
// registration order and refreshed, converted and translated together.
class UFScreenBase : public wxScrolled<VtPanel>
{
public:
    UFScreenBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                 long style);
    // Rows go in the reverse of the order they were made: a derived page's rows before the
    // general rows of its base.
    ~UFScreenBase() override;

    void SetStatusBar(wxStatusBar* bar) override;
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool) override;
    void Localize() override;

    const std::vector<DataBaseCombination*>& GetRows() const { return m_detailCtrls; }
    // The row whose value field has this window id; null when there is none.
    DataBaseCombination* FindRow(int id) const;

protected:
    VtStaticBoxSizer* AddGroup(const wxString& title, wxSizer* parent, int proportion, int flags);
    // The label, value and unit grid of a group box, taking the box's room as `flags` say; by
    // default 1 pixel between rows and 3 between columns, and `border` the space kept inside the
    // box on the sides `flags` name.
    wxFlexGridSizer* AddRowGrid(VtStaticBoxSizer* group, int flags = wxEXPAND, int rowGap = 1, int columnGap = 3,
                                int border = 0);
    DataCombinationConfig Config(wxSizer* grid, double minimum, double maximum, int flags,
                                 VtTextCtrlFormat format, int precision);
    template <typename Row>
    Row* Register(std::unique_ptr<Row> row)
    {
        Row* raw = row.get();
        m_detailCtrls.push_back(raw);
        m_owned.push_back(std::move(row));
        return raw;
    }
    // Runs a change of the project; on success the change travels on to the notebook, on failure
    // the error is shown under the handler's caption and the event stops here.
    void ApplyChange(wxCommandEvent& event, const wxString& caption, const std::function<void()>& change);
    // Posts the active design messages to the parent window, queued.
    void SendVisualizeMessageEvent();

    UFProject* m_project;
    std::vector<DataBaseCombination*> m_detailCtrls;
    std::vector<VtStaticBoxSizer*> m_staticBoxSizers;

private:
    std::vector<std::unique_ptr<DataBaseCombination>> m_owned;
    // The bold title font of the screen's group boxes, taken before the first box as the font a
    // box made on the screen shows (a screen of the design notebook uses the notebook's).
    wxFont m_groupFont;
};

class UFDesignScreenPanelBase : public UFScreenBase
{
public:
    UFDesignScreenPanelBase(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                            const wxSize& size, long style);

    WaterInputPanel* GetWaterInputPanel() const { return m_waterInputPanel; }
    ComboCombination* GetElementTypeCtrl() const { return m_elementTypeCtrl; }
    UFDesignGraphPanel* GetGraphPanel() const { return m_graphPanel; }
    DataBaseCombination* GetAcidTankCtrl() const { return m_acidTankCtrl; }
    DataBaseCombination* GetBaseTankCtrl() const { return m_baseTankCtrl; }
    static const char* HomepageAddress();

    // Each change of a row runs its handler, which applies the detail's value to the design
    // (through the apply operation) and lets the change go on to the notebook; a refusal is shown
    // under the handler's caption and stops the change at the screen.
    virtual void OnMembraneTypeChanged(wxCommandEvent& event);
    virtual void OnRawFlowChanged(wxCommandEvent& event);
    virtual void OnFeedFlowChanged(wxCommandEvent& event);
    virtual void OnNetFlowChanged(wxCommandEvent& event);
    virtual void OnDailyFlowChanged(wxCommandEvent& event);
    virtual void OnModuleCountChanged(wxCommandEvent& event);
    virtual void OnProductionDurationChanged(wxCommandEvent& event);
    virtual void OnDesignTemperatureChanged(wxCommandEvent& event);
    virtual void OnBackwashFrequencyChanged(wxCommandEvent& event);
    virtual void OnBackwashLinesChanged(wxCommandEvent& event);
    virtual void OnDesignFlowSelected(wxCommandEvent& event);

    // The value the project holds, handed to the design (with the flow held fixed where the
    // design takes one).
    virtual void ApplyMembraneType();
    virtual void ApplyModuleCount();
    virtual void ApplyRawFlow();
    virtual void ApplyFeedFlow();
    virtual void ApplyNetFlow();
    virtual void ApplyDailyFlow();
    virtual void ApplyProductionDuration();
    virtual void ApplyDesignTemperature();
    virtual void ApplyBackwashFrequency();
    virtual void ApplyBackwashLines();
    virtual void ReapplyMembraneType();

protected:
    virtual void CreateModuleTypeCtrl(wxSizer* grid);
    // A titled box of three columns (label, value, unit) in `parent`, filled by `fill`.
    virtual void CreateGroupBox(const wxString& title, wxSizer* parent, std::function<void(wxSizer*)> fill);
    virtual void CreateSystemParameterCtrls(wxSizer* grid);
    virtual void CreateSystemInformationCtrls(wxSizer* grid);
    // Widens a field to the text of its largest value, converted from its ISO unit into each
    // unit system, with the given decimals; never narrower than it is.
    void WidenToLargestFigure(wxTextCtrl* field, const char* unit, double maximum, int decimals);
    void OnLogoClicked(wxMouseEvent& event);
    // The membranes of the catalogue with their properties; empty, after one box, when the
    // catalogue cannot be read.
    std::vector<DBObjects::UFMembrane> LoadUFMembranes();

    wxBoxSizer* m_mainSizer = nullptr;
    wxFlexGridSizer* m_gridSizer = nullptr;
    wxStaticBitmap* m_logoBitmap = nullptr;
    WaterInputPanel* m_waterInputPanel = nullptr;
    UFDesignGraphPanel* m_graphPanel = nullptr;
    ComboCombination* m_elementTypeCtrl = nullptr;
    DataBaseCombination* m_acidTankCtrl = nullptr;
    DataBaseCombination* m_baseTankCtrl = nullptr;
};

class UFDesignScreenPanel : public UFDesignScreenPanelBase
{
public:
    UFDesignScreenPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                        const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                        long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);
};

// The seawater design has no acid or base cleaning: their tank rows stay hidden.
class UFDesignScreenPanelSeaWater : public UFDesignScreenPanelBase
{
public:
    UFDesignScreenPanelSeaWater(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                                const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);
};

class UFBackwashScreenPanel : public UFScreenBase
{
public:
    UFBackwashScreenPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                          const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);
    UFBackwashGraphPanel* GetGraphPanel() const { return m_graphPanel; }

private:
    // The rows of the general and the hypochlorite group, into the group's grid.
    void CreateGeneralBackwashCtrls(wxSizer* grid);
    void CreateHypochloriteInjectionCtrls(wxSizer* grid);
    void OnValvesOperationDurationChanged(wxCommandEvent& event);
    void OnHypoConcentrationChanged(wxCommandEvent& event);

    UFBackwashGraphPanel* m_graphPanel = nullptr;
};

class UFMaintenanceCleaningBasePanel : public UFScreenBase
{
public:
    UFMaintenanceCleaningBasePanel(UFProject* project, wxWindow* parent, int id, const wxPoint& pos,
                                   const wxSize& size, long style);
    // The rows and the general group; a derived page then translates its own groups.
    void Localize() override;

    void OnBackwashQuantityChanged(wxCommandEvent& event);

protected:
    // The backwash quantity and duration rows, into the general group's grid.
    void CreateGeneralCtrls(wxSizer* grid);
    // The cleaning interval of the row's detail handed to the project (the change travels on to
    // the notebook, the design messages are posted); a refusal is shown under the caption.
    void ApplyFrequency(wxCommandEvent& event, const char* caption, DetailData* (UFProject::*detail)(),
                        void (UFProject::*update)(double, UFProject::DesignFlow));
    void FinishLayout();
    // The derived page's groups, translated and laid out again.
    void LocalizeGroups();

    wxFlexGridSizer* m_groupGrid = nullptr;
    // The rows are owned by the screen's row list, which deletes the derived page's rows first.
    InputCombination<long>* m_backwashQuantity = nullptr;
    OutputCombination<double>* m_duration = nullptr;
    // The group "General maintenance cleaning parameters"; the groups of the derived page are
    // the screen's group list.
    VtStaticBoxSizer* m_generalBox = nullptr;
};

class UFMaintenanceCleaningPanel : public UFMaintenanceCleaningBasePanel
{
public:
    UFMaintenanceCleaningPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                               const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                               long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

    void Localize() override;

    void OnAcidChanged(wxCommandEvent& event);
    void OnAcidFrequencyChanged(wxCommandEvent& event);
    void OnBaseChanged(wxCommandEvent& event);
    void OnBaseFrequencyChanged(wxCommandEvent& event);

private:
    // The acid or base choice handed to the project; a chemical it cannot load is said in a box
    // and the choice still goes on to the notebook.
    void ApplyChemical(wxCommandEvent& event, bool acid);

    ChoiceCombination* m_acidName = nullptr;
    InputCombination<double>* m_acidFrequency = nullptr;
    OutputCombination<double>* m_acidConcentration = nullptr;
    InputCombination<double>* m_baseFrequency = nullptr;
    ChoiceCombination* m_baseName = nullptr;
    OutputCombination<double>* m_baseConcentration = nullptr;
    OutputCombination<double>* m_hypoConcentrationDelivered = nullptr;
    OutputCombination<double>* m_hypoConcentration = nullptr;
    OutputCombination<double>* m_acidPumpCapacity = nullptr;
    OutputCombination<double>* m_hypoPumpCapacity = nullptr;
    OutputCombination<double>* m_basePumpCapacity = nullptr;
};

class UFMaintenanceCleaningSeawaterPanel : public UFMaintenanceCleaningBasePanel
{
public:
    UFMaintenanceCleaningSeawaterPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY,
                                       const wxPoint& pos = wxDefaultPosition,
                                       const wxSize& size = wxDefaultSize,
                                       long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);
    void Localize() override;

    void OnHypoFrequencyChanged(wxCommandEvent& event);

private:
    OutputCombination<double>* m_hypoConcentrationDelivered = nullptr;
    OutputCombination<double>* m_hypoConcentration = nullptr;
    InputCombination<double>* m_hypoFrequency = nullptr;
    OutputCombination<double>* m_hypoPumpCapacity = nullptr;
};

class UFDesignNotebook : public wxNotebook
{
public:
    UFDesignNotebook(UFProject* project, wxWindow* parent, int id, const wxPoint& pos, const wxSize& size,
                     long style, const wxString& name = wxNotebookNameStr);

    void Localize();
    void UpdateUnits();
    void SetStatusBar(wxStatusBar* bar);
    // A tab made for this notebook (a screen, the overview) joins it as its next tab as soon as
    // its window exists, before its controls are made and its scroll bars set (see UFScreenBase,
    // GraphPanelBase); a page that goes away while it is being made leaves the notebook again.
    void AddMadePage(VtPanel* page);
    void ForgetPage(VtPanel* page);
    const std::vector<VtPanel*>& GetPages() const { return m_pages; }
    bool IsSeawaterSet() const { return m_seawater; }
    // The bold title font of the group boxes on every tab (not valid until the first box is
    // made): the tabs are children of one notebook and their boxes show the same font.
    wxFont& GroupFont() { return m_groupFont; }

private:
    void OnDataChanged(wxCommandEvent& event);
#ifdef __WXGTK__
    // Every child of this notebook is one of its tabs and joins it as a page at once, before
    // anything is made in it (AddMadePage): its widget goes into the notebook's widget then.
    // The toolkit's notebook puts a child's widget in as soon as the child exists and takes it
    // out again when the page is added, which realizes the page's widgets twice over.
    void AddChildGTK(wxWindowGTK* child) override;
#endif

    std::vector<VtPanel*> m_pages;
    UFProject* m_project;
    bool m_seawater = false;
    wxFont m_groupFont;
    // The unit system the pages' rows were last shown in (by Localize or a unit change).
    std::string m_shownUnitSystem;
};

class UFDesignPanel : public VtPanel
{
public:
    UFDesignPanel(UFProject* project, wxWindow* parent, int id = wxID_ANY, const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

    // Brings the design up to date before the notebook is built: the first design, or, after the
    // analysis changed, the user's choice whether to recalculate.
    void CalculateDesign(UFProject* project);
    void SetStatusBar(wxStatusBar* bar) override;
    void UpdateUnits(bool) override;
    void Localize() override;
    UFDesignNotebook* GetNotebook() const { return m_notebook; }

private:
    UFDesignNotebook* m_notebook = nullptr;
};

class UFWaterAnalysisFeedPanel;
class UFWaterAnalysisBlendPanel;

class UFAnalysisPanel : public VtPanel
{
public:
    UFAnalysisPanel(UFProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id = wxID_ANY,
                    const wxString& caption = wxEmptyString, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxCLIP_SIBLINGS);

    // The checks of the raw feed water before the design may use it; the first failure is
    // logged as an error and gives false.
    bool Check();
    bool Validate() override;
    void UpdateUnits(bool all) override;
    void Localize() override;
    void TransferDetailsToWindow() override;

    wxNotebook* GetNotebook() const { return m_notebook; }
    const std::vector<UFWaterAnalysisFeedPanel*>& GetFeedPanels() const { return m_feedPanels; }
    UFWaterAnalysisBlendPanel* GetBlendPanel() const { return m_blendPanel; }
    int GetFeedCount() const { return m_feedCount; }
    bool IsBlendUpToDate() const { return m_blendUpToDate; }

private:
    void CreateControls();
    void CreateBlendPage();
    // CreateBlendPage, the page added as the last tab, not selected.
    void AddBlendPage();
    void InitFeeds();
    void AddFeed();
    void RemoveFeed(int feed);
    void OnAddFeed(wxCommandEvent& event);
    void OnRemoveFeed(wxCommandEvent& event);
    void OnPageChanged(wxBookCtrlEvent& event);
    long StoredFeedCount() const;
    void StoreFeedCount();

    wxNotebook* m_notebook = nullptr;
    std::vector<UFWaterAnalysisFeedPanel*> m_feedPanels;
    UFWaterAnalysisBlendPanel* m_blendPanel = nullptr;
    bool m_blendUpToDate = false;
    bool m_restructuring = false;
    int m_feedCount = 1;
    UFProject* m_project;
    const VTHelpFileProvider& m_helpProvider;
};

// The general data of one feed (flow, source, type, country, place, date, comments, copy and
// paste, water library) above the shared analysis editor of its liquid.
class UFWaterAnalysisFeedPanel : public wxScrolled<VtPanel>
{
public:
    UFWaterAnalysisFeedPanel(UFProject* project, int liquid, wxWindow* parent, const VTHelpFileProvider& help,
                             int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                             long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetFeedCount(int count);
    void EnableFlowRate(bool enable);
    void TransferValuesFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool show) override;
    void Localize() override;

    WaterAnalysisPanel* GetAnalysisPanel() const { return m_analysis; }
    wxTextCtrl* GetFlowRateField() const { return m_flowRate; }
    wxChoice* GetWaterTypeChoice() const { return m_waterType; }
    wxBitmapButton* GetAddButton() const { return m_addButton; }
    wxBitmapButton* GetRemoveButton() const { return m_removeButton; }
    wxDatePickerCtrl* GetSamplingDateField() const { return m_samplingDate; }
    int GetLiquid() const { return m_liquid; }

private:
    void CreateControls(const VTHelpFileProvider& help);
    void FillWaterTypeChoice(wxString& type);
    void FillCountryChoice(bool reload, wxString& country);
    void UpdateAnalysisMessages();
    void Notify();
    void OnAddRemoveFeed(wxCommandEvent& event);
    void OnCopyAnalysis(wxCommandEvent& event);
    void OnPasteAnalysis(wxCommandEvent& event);
    void OnTextEnter(wxCommandEvent& event);
    void OnWaterTypeSelected(wxCommandEvent& event);
    void OnCountrySelected(wxCommandEvent& event);
    void OnSamplingDateChanged(wxDateEvent& event);
    void OnEditComments(wxCommandEvent& event);
    void OnSelectFromWaterLibrary(wxCommandEvent& event);
    void OnStoreToWaterLibrary(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    void LoadBindings(bool show);

    UFProject* m_project;
    int m_liquid;
    WaterAnalysisPanel* m_analysis = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_removeButton = nullptr;
    wxBitmapButton* m_commentButton = nullptr;
    wxString m_enteredComment; // the comment last entered through this panel
    wxTextCtrl* m_flowRate = nullptr;
    VtUnitLabel* m_flowUnit = nullptr;
    wxTextCtrl* m_waterSource = nullptr;
    wxChoice* m_waterType = nullptr;
    wxAutoComboBox* m_country = nullptr;
    wxTextCtrl* m_place = nullptr;
    wxDatePickerCtrl* m_samplingDate = nullptr;
    std::vector<VtStaticText*> m_labels;
    // The windows with a tool tip and its untranslated text, set again on a change of language.
    std::vector<std::pair<wxWindow*, const char*>> m_toolTips;

    double m_flowRateValue = 0.0;
    wxString m_waterSourceValue;
    wxString m_placeValue;
    wxDateTime m_samplingDateValue;
    wxString m_waterTypeValue;
    wxString m_countryValue;
    std::vector<wxString> m_waterTypeKeys;
    std::vector<wxString> m_waterTypeDescriptions;
    std::vector<wxString> m_countryCodes;
    std::vector<wxString> m_countryNames;
    std::vector<std::unique_ptr<TransferDetailBase>> m_bindings;
};

// The blend of two or three feeds: their flows and fractions, the blend's general data and its
// analysis, which the project's feed calculation writes.
class UFWaterAnalysisBlendPanel : public VtPanel
{
public:
    UFWaterAnalysisBlendPanel(UFProject* project, wxWindow* parent, const VTHelpFileProvider& help, int id,
                              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                              long style = wxTAB_TRAVERSAL | wxNO_BORDER);

    void SetFeedCount(int count);
    void RecalculateBlend(bool normalize);
    void RefreshAnalysis(bool normalize);
    // True when a value taken differs from the stored one.
    bool TransferValuesFromWindow();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool show) override;
    void Localize() override;

    wxTextCtrl* GetFeedFlowField(int feed) const { return m_feedFlows.at(static_cast<std::size_t>(feed - 1)); }
    wxTextCtrl* GetFractionField(int feed) const { return m_fractions.at(static_cast<std::size_t>(feed - 1)); }
    wxTextCtrl* GetBlendFlowField() const { return m_blendFlow; }
    wxPanel* GetLibraryBox() const { return m_libraryBox; }
    WaterAnalysisPanel* GetAnalysisPanel() const { return m_analysis; }
    wxAutoComboBox* GetCountryField() const { return m_country; }
    wxDatePickerCtrl* GetSamplingDateField() const { return m_samplingDate; }
    wxBitmapButton* GetCommentButton() const { return m_commentButton; }
    wxBitmapButton* GetCopyButton() const { return m_copyButton; }

private:
    void OnFlowRateEnter(wxCommandEvent& event);
    void OnRecalculateBlend(wxCommandEvent& event);
    void OnWaterSourceEnter(wxCommandEvent& event);
    void OnCopyAnalysis(wxCommandEvent& event);
    void OnWaterTypeSelected(wxCommandEvent& event);
    void OnAnalysisChanged(wxCommandEvent& event);
    void OnCountrySelected(wxCommandEvent& event);
    void OnSamplingDateChanged(wxDateEvent& event);
    void OnEditComments(wxCommandEvent& event);
    void OnWaterLibraryButton(wxCommandEvent& event);
    void LoadBindings();
    void FillWaterTypeChoice();
    // Lays the inner panel out again and lets the scrolled window follow its size.
    void Relayout();

    UFProject* m_project;
    wxScrolledWindow* m_scrolled = nullptr;
    wxPanel* m_inner = nullptr;
    wxPanel* m_libraryBox = nullptr;
    WaterAnalysisPanel* m_analysis = nullptr;
    std::vector<wxStaticText*> m_headers;
    std::vector<wxTextCtrl*> m_feedFlows;
    std::vector<wxTextCtrl*> m_fractions;
    wxTextCtrl* m_blendFlow = nullptr;
    wxTextCtrl* m_blendFraction = nullptr;
    wxStaticText* m_flowLabel = nullptr;
    VtUnitLabel* m_flowUnit = nullptr;
    wxChoice* m_waterType = nullptr;
    wxTextCtrl* m_waterSource = nullptr;
    wxAutoComboBox* m_country = nullptr;
    wxDatePickerCtrl* m_samplingDate = nullptr;
    wxBitmapButton* m_commentButton = nullptr;
    wxBitmapButton* m_copyButton = nullptr;
    std::vector<wxStaticText*> m_labels;
    // The panel's own labels and tool tips that Localize sets again, as they are in every
    // language.
    std::vector<std::pair<wxWindow*, const char*>> m_constantLabels;
    std::vector<std::pair<wxWindow*, const char*>> m_constantToolTips;
    wxString m_countryValue;
    wxDateTime m_samplingDateValue;
    std::vector<wxString> m_countryCodes;
    std::vector<wxString> m_countryNames;
    std::vector<double> m_flowValues = std::vector<double>(4, 0.0);
    std::vector<double> m_fractionValues = std::vector<double>(4, 0.0);
    wxString m_waterSourceValue;
    wxString m_waterTypeValue;
    wxString m_enteredComment; // the comment last entered through this panel
    std::vector<wxString> m_waterTypeKeys;
    std::vector<std::unique_ptr<TransferDetailBase>> m_bindings;
};
} // namespace uf

#pragma once
// The "Post-treatment" page of the closed-circuit module: the sequence of steps that turns the
// product water of the design into the water that leaves the plant, the parameter page of the
// selected step and the water before that step and after the final one.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>

#include <vnroengine/PostTreatmentSequence.h>

#include <wx/arrstr.h>
#include <wx/bookctrl.h>
#include <wx/containr.h>
#include <wx/scrolwin.h>

#include <array>
#include <deque>
#include <string>
#include <vector>

class Project;
class VOZIProject;
class wxBitmapButton;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListCtrl;
class wxListEvent;
class VtDoubleSlider;
class wxScrollEvent;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class VtTextCtrl;

namespace vozi_pages {

// Commands a parameter page posts to the post-treatment page: its report box changed (extra
// long +1 set, -1 cleared) and its parameter changed.
inline constexpr int ID_TREATMENT_REPORT = 10398;
inline constexpr int ID_TREATMENT_PARAMETER = 10399;

// The book of the step editors; it announces its page changes with events of its own, so that
// a change inside it is never taken for one of an enclosing notebook.
class VOZITreatmentBookEvent : public wxBookCtrlEvent
{
public:
    VOZITreatmentBookEvent(wxEventType type = wxEVT_NULL, int id = 0, int selection = wxNOT_FOUND,
                           int oldSelection = wxNOT_FOUND)
        : wxBookCtrlEvent(type, id, selection, oldSelection)
    {
    }
    wxEvent* Clone() const override { return new VOZITreatmentBookEvent(*this); }

private:
    wxDECLARE_DYNAMIC_CLASS_NO_ASSIGN(VOZITreatmentBookEvent);
};

extern const wxEventType wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING;
extern const wxEventType wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED;

} // namespace vozi_pages

// Event-table entries of the book's two notifications, for the windows that contain a book:
// before a page change (a handler may veto it) and after it.
#define EVT_ROCCTREATMENTBOOK_PAGE_CHANGING(winid, fn)                                                     \
    wx__DECLARE_EVT1(::vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING, winid, wxBookCtrlEventHandler(fn))
#define EVT_ROCCTREATMENTBOOK_PAGE_CHANGED(winid, fn)                                                      \
    wx__DECLARE_EVT1(::vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED, winid, wxBookCtrlEventHandler(fn))

namespace vozi_pages {

// The program chooses its page (the step picked in the sequence); the user only reads which
// page it is in the controller, a read-only field above the page holding the page's title.
class VOZITreatmentBook : public wxNavigationEnabled<wxBookCtrlBase>
{
public:
    VOZITreatmentBook() { Init(); }
    VOZITreatmentBook(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);
    bool Create(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString);

    int GetSelection() const override { return m_selection; }
    // The controller keeps what it shows until the page is selected again.
    bool SetPageText(size_t n, const wxString& text) override;
    wxString GetPageText(size_t n) const override;
    // The book has no page images.
    int GetPageImage(size_t n) const override;
    bool SetPageImage(size_t n, int imageId) override;
    wxSize CalcSizeFromPage(const wxSize& pageSize) const override;
    bool DeleteAllPages() override;
    bool InsertPage(size_t n, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    int SetSelection(size_t n) override { return DoSetSelection(n, SetSelection_SendEvent); }
    int ChangeSelection(size_t n) override { return DoSetSelection(n); }
    // The controller that shows the selected page's title.
    wxTextCtrl* GetController() const { return m_controller; }
    // The room of the controller: across the book above or below the pages, beside them
    // otherwise, as tall or as wide as its sizer needs (the base class's own, which is not
    // virtual, measures the controller alone).
    wxSize GetControllerSize() const;

protected:
    void UpdateSelectedPage(size_t n) override;
    wxBookCtrlEvent* CreatePageChangingEvent() const override;
    void MakeChangedEvent(wxBookCtrlEvent& event) override;
    wxWindow* DoRemovePage(size_t n) override;

private:
    void Init() { m_selection = wxNOT_FOUND; }

    wxArrayString m_titles;
    wxTextCtrl* m_controller = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZITreatmentBook);
};

// The editor of one step's parameter: nothing (permeate, combination), the share of a split, a
// chemical and its dose, or the flow of a blend; with the report box.
class VOZIChemicalTreatmentPanel : public wxPanel
{
public:
    enum Kind { None = 0, Fraction = 1, Chemical = 2, BlendFeed = 3, BlendOther = 4 };
    // `kind` is a Kind; `choices` are the chemicals of a dosing step (shown as they are) and, for
    // a blend step, the name of the water blended in; `unit` is the unit key of the amount.
    VOZIChemicalTreatmentPanel(int kind, const wxString& title, const wxArrayString& choices, const wxString& unit,
                               Project* project, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // Made by name: no controls until its owner builds the page.
    VOZIChemicalTreatmentPanel() : m_kind(None), m_project(nullptr) {}

    std::string GetChemical() const;
    double GetDose() const { return m_amount; }
    double GetFeedFlow() const { return m_amount; }
    double GetFraction() const { return m_amount; }
    std::string SelectFirstChemical();
    void SetChemical(const std::string& key);
    void SetDose(double amount);
    void SetDoseRange(double lower, double upper);
    // A blend step's flows, internal units: the water entering the step and the water blended
    // in; the blend table shows them with their shares.
    void SetFlows(double permeate, double feed);
    void SetFraction(double fraction) { SetDose(fraction); }
    void SetIncludeInReport(bool checked, bool enabled);
    void Localize();
    void UpdateUnits();
    wxTextCtrl* GetField() const { return m_field; }
    wxCheckBox* GetReportBox() const { return m_report; }

    wxStaticText* GetCompositionLabel() const { return m_composition; }
    // The blend table: permeate, feed and blend flow, then their shares.
    wxTextCtrl* GetBlendField(int index) const { return m_blendFields[static_cast<size_t>(index)]; }

private:
    bool IsBlend() const { return m_kind == BlendFeed || m_kind == BlendOther; }
    // The key of the chemical the choice shows.
    void TakeSelectedChemical();
    void CreateAmountRow(wxSizer* top);
    void CreateBlendTable(wxSizer* top);
    void ShowBlendTable();
    // The blend flow and the three shares from the permeate and feed flows shown.
    void ShowBlendShares();
    void ShowAmount();
    void Post(int id, long value = 0);
    void OnChemicalSelected(wxCommandEvent& event);
    void OnSliderChanging(wxCommandEvent& event);
    void OnSliderChanged(wxScrollEvent& event);
    void OnIncludeInReport(wxCommandEvent& event);
    void OnFeedFlowEnter(wxCommandEvent& event);
    // The slider works in tenths of a dose and in whole percent of a share.
    double SliderScale() const { return m_kind == Chemical ? 10.0 : (m_kind == Fraction ? 1.0 : 0.0); }

    Kind m_kind;
    wxString m_hintText;
    wxArrayString m_items;
    std::string m_unitKey;
    Project* m_project;
    double m_amount = 0.0;
    double m_lower = 0.0;
    double m_upper = 0.0;
    wxStaticText* m_hint = nullptr;
    wxChoice* m_choice = nullptr;
    // Empty until a chemical is set or chosen.
    std::string m_chemicalKey;
    VtDoubleSlider* m_slider = nullptr;
    wxTextCtrl* m_field = nullptr;
    wxStaticText* m_unit = nullptr;
    wxStaticText* m_sliderUnit = nullptr;
    wxCheckBox* m_report = nullptr;
    wxStaticText* m_composition = nullptr;
    wxStaticText* m_itemLabel = nullptr;
    double m_permeateFlow = 0.0;
    // Permeate, feed and blend flow in the display units; their shares of the blend.
    double m_flowsShown[3] = {0.0, 0.0, 0.0};
    double m_fractions[3] = {0.0, 0.0, 100.0};
    wxStaticText* m_flowHeader = nullptr;
    wxStaticText* m_fractionHeader = nullptr;
    wxStaticText* m_rowLabels[3] = {};
    std::array<wxTextCtrl*, 6> m_blendFields{};
    wxButton* m_otherWaterButton = nullptr;
    wxDECLARE_DYNAMIC_CLASS(VOZIChemicalTreatmentPanel);
    wxDECLARE_EVENT_TABLE();
};

class VOZIPostTreatmentPanel : public VtPanel
{
public:
    VOZIPostTreatmentPanel(VOZIProject* project, wxWindow* parent, int id = wxID_ANY,
                           const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                           long style = wxTAB_TRAVERSAL);
    VOZIPostTreatmentPanel() : m_project(nullptr), m_notification(this, 5) {}
    // Events that reach the page while its window goes away find no project.
    ~VOZIPostTreatmentPanel() override { m_project = nullptr; }

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool refresh) override;
    void Localize() override;

    const std::vector<PostTreatmentStep>& GetSequence() const { return m_treatments; }
    wxListCtrl* GetSelectList() const { return m_selectList; }
    wxListCtrl* GetApplyList() const { return m_applyList; }
    VOZIChemicalTreatmentPanel* GetParameterPage(int kind) const { return m_pages.at(static_cast<size_t>(kind)); }
    int GetSelectedStep() const { return m_applyIndex; }
    // The bindings of the two compositions: the water entering the selected step, then the water
    // after the last step.
    const TransferDetail::List& GetBindings() const { return m_transfers; }

private:
    // One composition block's controls as the loops over it see them; the controls and the
    // values themselves are the page's members of the block's side.
    struct Block
    {
        int side = 0; // 0 the water before the selected step, 1 the water after the last one
        std::vector<std::pair<wxTextCtrl*, const char*>> fields; // field, detail key
        std::vector<std::pair<wxStaticText*, const char*>> units;
        std::vector<std::pair<wxStaticText*, const char*>> labels;
        // The hidden conductivity at 25 degrees: its label is "Conductivity" + " @ 25 °C:".
        wxStaticText* cond25Label = nullptr;
    };

    // The members of one quantity of the two composition blocks, [0] before and [1] after; a
    // quantity without unit label has no unit member.
    struct CompositionMembers
    {
        const char* key; // the stream detail's key
        wxStaticText* VOZIPostTreatmentPanel::*label[2];
        VtTextCtrl* VOZIPostTreatmentPanel::*ctrl[2];
        wxStaticText* VOZIPostTreatmentPanel::*unit[2];
        double VOZIPostTreatmentPanel::*value[2];
    };
    static const std::vector<CompositionMembers>& Composition();
    static const CompositionMembers& CompositionOf(const std::string& key);

    void CreateControls();
    // The smallest width of the list of steps to choose (true) or of the applied sequence.
    int GetTreatmentListWidth(bool forSelectList);
    wxSizer* CreateBlock(wxWindow* parent, const char* title, const char* prefix, Block& block, bool copyButton);
    void BindBlock(Block& block, long treatment);
    void FillTreatmentApplyList();
    // Chemical steps are offered only for a water that carries bicarbonate and carbon dioxide;
    // the feed blend only where `blendAllowed` (no permeate blending in the pass).
    void FillTreatmentSelectList(bool blendAllowed);
    // Whether the design of pass 1 blends permeate, which leaves no feed blend to offer.
    bool IsFeedBlendAllowed() const;
    // Steps of a kind the program does not know stay in the sequence without a row: the row of a
    // step, the step of a row (-1 for none), the next listed step above (-1) or below (+1).
    bool IsListed(int step) const;
    long RowOfStep(int step) const;
    int StepOfRow(long row) const;
    int NextListed(int step, int direction) const;
    // The key of a step's row in the applied list (empty for a step without a row).
    std::string ApplyKeyOfStep(int step) const;
    void SetRow(long row, const PostTreatmentStep& step);
    // The parameter book shows the page of the step's kind (no page-change events).
    void ShowStepPage(int index);
    void SelectStep(int index);
    void PrepareStepParameters(int index, bool isNew);
    void UpdateButtons();
    void EnableAddForSelectedRow();
    void Recalculate();
    void FitScrolledContent();
    // Fills the lists, the buttons and the parameter page from the project's sequence, once the
    // controls exist.
    void InitializeFromProject();
    // The steps as stored, with the split, combine, blend and report marks they give.
    void LoadTreatmentSequence();
    void ScanSequence();
    void Changed();

    void OnTreatmentSelectListSelected(wxListEvent& event);
    void OnTreatmentApplyListSelected(wxListEvent& event);
    void OnAddTreatmentClick(wxCommandEvent& event);
    void OnApplyDefaultTreatmentClick(wxCommandEvent& event);
    void OnRemoveTreatmentClick(wxCommandEvent& event);
    void OnMoveTreatmentUpClick(wxCommandEvent& event);
    void OnMoveTreatmentDownClick(wxCommandEvent& event);
    void OnResetTreatmentClick(wxCommandEvent& event);
    void OnCopyWaterAnalysisClick(wxCommandEvent& event);
    void OnReportSelectionChanged(wxCommandEvent& event);
    void OnTreatmentParameterChanged(wxCommandEvent& event);

    VOZIProject* m_project;
    events::WindowNotification m_notification;
    PostTreatmentSettings m_settings;
    std::vector<PostTreatmentStep> m_treatments;
    // The keys of the applied list's rows, in row order (a step of an unknown kind has none).
    wxArrayString m_applyKeys;
    wxArrayString m_selectKeys;
    int m_selectIndex = 0;
    int m_applyIndex = 0;
    // The split step and its combination (-1 while there is none), and the blend step: whether
    // the sequence holds one and whether it blends the other water rather than the feed.
    bool m_hasSplit = false;
    int m_splitIndex = -1;
    int m_combineIndex = -1;
    bool m_hasBlend = false;
    bool m_blendOther = false;
    int m_reportCount = 0;
    // The water the page was opened on: the design's product water while the lists are first
    // filled, then the water after the stored sequence. A copy, since the design's result is
    // replaced whenever the design is calculated again while the page is open.
    Liquid m_water;
    bool m_updating = false;

    class wxNotebook* m_notebook = nullptr;
    wxPanel* m_page = nullptr; // the notebook's only page
    wxScrolledWindow* m_scrolled = nullptr;
    wxWindow* m_inner = nullptr;
    int m_fieldWidth = 80;
    // The treatment editor.
    wxStaticBox* m_waterTreatmentBox = nullptr;
    wxStaticText* m_selectStepLabel = nullptr;
    wxListCtrl* m_selectList = nullptr;
    wxBitmapButton* m_applyDefaultButton = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxStaticText* m_appliedSequenceLabel = nullptr;
    wxListCtrl* m_applyList = nullptr;
    wxBitmapButton* m_removeButton = nullptr;
    wxBitmapButton* m_moveUpButton = nullptr;
    wxBitmapButton* m_moveDownButton = nullptr;
    wxBitmapButton* m_resetButton = nullptr;
    wxStaticText* m_parameterLabel = nullptr;
    VOZITreatmentBook* m_parameterBook = nullptr;
    // The parameter pages by their step; m_pages holds the same pages in the book's order.
    VOZIChemicalTreatmentPanel* m_permeatePanel = nullptr;
    VOZIChemicalTreatmentPanel* m_splitPermeatePanel = nullptr;
    VOZIChemicalTreatmentPanel* m_blendFeedPanel = nullptr;
    VOZIChemicalTreatmentPanel* m_blendOtherPanel = nullptr;
    VOZIChemicalTreatmentPanel* m_combinePermeatePanel = nullptr;
    VOZIChemicalTreatmentPanel* m_addCo2Panel = nullptr;
    VOZIChemicalTreatmentPanel* m_removeCo2Panel = nullptr;
    VOZIChemicalTreatmentPanel* m_addAcidPanel = nullptr;
    VOZIChemicalTreatmentPanel* m_addNaohPanel = nullptr;
    VOZIChemicalTreatmentPanel* m_addCaoh2Panel = nullptr;
    VOZIChemicalTreatmentPanel* m_addCaco3Panel = nullptr;
    VOZIChemicalTreatmentPanel* m_addCacl2Panel = nullptr;
    VOZIChemicalTreatmentPanel* m_addNahco3Panel = nullptr;
    std::vector<VOZIChemicalTreatmentPanel*> m_pages;
    Block m_before{0, {}, {}, {}, nullptr};
    Block m_after{1, {}, {}, {}, nullptr};

    wxStaticBox* m_waterBeforeBox = nullptr;
    wxStaticText* m_beforeTdsLabel = nullptr;
    VtTextCtrl* m_beforeTdsCtrl = nullptr;
    wxStaticText* m_beforeTdsUnit = nullptr;
    wxStaticText* m_beforeCondLabel = nullptr;
    VtTextCtrl* m_beforeCondCtrl = nullptr;
    wxStaticText* m_beforeCondUnit = nullptr;
    wxStaticText* m_beforeCond25Label = nullptr;
    VtTextCtrl* m_beforeCond25Ctrl = nullptr;
    wxStaticText* m_beforeCond25Unit = nullptr;
    wxStaticText* m_beforeTempLabel = nullptr;
    VtTextCtrl* m_beforeTempCtrl = nullptr;
    wxStaticText* m_beforeTempUnit = nullptr;
    wxStaticText* m_beforePhLabel = nullptr;
    VtTextCtrl* m_beforePhCtrl = nullptr;
    wxStaticText* m_beforeCo2Label = nullptr;
    VtTextCtrl* m_beforeCo2Ctrl = nullptr;
    wxStaticText* m_beforeCo2Unit = nullptr;
    wxStaticText* m_beforeLsiLabel = nullptr;
    VtTextCtrl* m_beforeLsiCtrl = nullptr;
    wxStaticText* m_beforeRiLabel = nullptr;
    VtTextCtrl* m_beforeRiCtrl = nullptr;
    wxStaticText* m_beforeCcppLabel = nullptr;
    VtTextCtrl* m_beforeCcppCtrl = nullptr;
    wxStaticText* m_beforeIonUnit1 = nullptr;
    wxStaticText* m_beforeIonUnit2 = nullptr;
    wxStaticText* m_beforeIonUnit3 = nullptr;
    wxStaticText* m_beforeIonUnit4 = nullptr;
    wxStaticText* m_beforeNaLabel = nullptr;
    VtTextCtrl* m_beforeNaCtrl = nullptr;
    wxStaticText* m_beforeBaLabel = nullptr;
    VtTextCtrl* m_beforeBaCtrl = nullptr;
    wxStaticText* m_beforeClLabel = nullptr;
    VtTextCtrl* m_beforeClCtrl = nullptr;
    wxStaticText* m_beforeFLabel = nullptr;
    VtTextCtrl* m_beforeFCtrl = nullptr;
    wxStaticText* m_beforeCaLabel = nullptr;
    VtTextCtrl* m_beforeCaCtrl = nullptr;
    wxStaticText* m_beforeNh4Label = nullptr;
    VtTextCtrl* m_beforeNh4Ctrl = nullptr;
    wxStaticText* m_beforeSo4Label = nullptr;
    VtTextCtrl* m_beforeSo4Ctrl = nullptr;
    wxStaticText* m_beforeSio2Label = nullptr;
    VtTextCtrl* m_beforeSio2Ctrl = nullptr;
    wxStaticText* m_beforeMgLabel = nullptr;
    VtTextCtrl* m_beforeMgCtrl = nullptr;
    wxStaticText* m_beforeFe2Label = nullptr;
    VtTextCtrl* m_beforeFe2Ctrl = nullptr;
    wxStaticText* m_beforeCo3Label = nullptr;
    VtTextCtrl* m_beforeCo3Ctrl = nullptr;
    wxStaticText* m_beforeBLabel = nullptr;
    VtTextCtrl* m_beforeBCtrl = nullptr;
    wxStaticText* m_beforeKLabel = nullptr;
    VtTextCtrl* m_beforeKCtrl = nullptr;
    wxStaticText* m_beforeMnLabel = nullptr;
    VtTextCtrl* m_beforeMnCtrl = nullptr;
    wxStaticText* m_beforeHco3Label = nullptr;
    VtTextCtrl* m_beforeHco3Ctrl = nullptr;
    wxStaticText* m_beforePo4Label = nullptr;
    VtTextCtrl* m_beforePo4Ctrl = nullptr;
    wxStaticText* m_beforeSrLabel = nullptr;
    VtTextCtrl* m_beforeSrCtrl = nullptr;
    wxStaticText* m_beforeNo3Label = nullptr;
    VtTextCtrl* m_beforeNo3Ctrl = nullptr;
    wxStaticText* m_beforeAlLabel = nullptr;
    VtTextCtrl* m_beforeAlCtrl = nullptr;
    wxStaticText* m_beforeBrLabel = nullptr;
    VtTextCtrl* m_beforeBrCtrl = nullptr;
    wxStaticText* m_beforeAs3Label = nullptr;
    VtTextCtrl* m_beforeAs3Ctrl = nullptr;
    wxStaticText* m_beforeAs5Label = nullptr;
    VtTextCtrl* m_beforeAs5Ctrl = nullptr;

    wxStaticBox* m_waterAfterBox = nullptr;
    wxBitmapButton* m_copyAnalysisButton = nullptr;
    wxStaticText* m_afterTdsLabel = nullptr;
    VtTextCtrl* m_afterTdsCtrl = nullptr;
    wxStaticText* m_afterTdsUnit = nullptr;
    wxStaticText* m_afterCondLabel = nullptr;
    VtTextCtrl* m_afterCondCtrl = nullptr;
    wxStaticText* m_afterCondUnit = nullptr;
    wxStaticText* m_afterCond25Label = nullptr;
    VtTextCtrl* m_afterCond25Ctrl = nullptr;
    wxStaticText* m_afterCond25Unit = nullptr;
    wxStaticText* m_afterTempLabel = nullptr;
    VtTextCtrl* m_afterTempCtrl = nullptr;
    wxStaticText* m_afterTempUnit = nullptr;
    wxStaticText* m_afterPhLabel = nullptr;
    VtTextCtrl* m_afterPhCtrl = nullptr;
    wxStaticText* m_afterCo2Label = nullptr;
    VtTextCtrl* m_afterCo2Ctrl = nullptr;
    wxStaticText* m_afterCo2Unit = nullptr;
    wxStaticText* m_afterLsiLabel = nullptr;
    VtTextCtrl* m_afterLsiCtrl = nullptr;
    wxStaticText* m_afterRiLabel = nullptr;
    VtTextCtrl* m_afterRiCtrl = nullptr;
    wxStaticText* m_afterCcppLabel = nullptr;
    VtTextCtrl* m_afterCcppCtrl = nullptr;
    wxStaticText* m_afterIonUnit1 = nullptr;
    wxStaticText* m_afterIonUnit2 = nullptr;
    wxStaticText* m_afterIonUnit3 = nullptr;
    wxStaticText* m_afterIonUnit4 = nullptr;
    wxStaticText* m_afterNaLabel = nullptr;
    VtTextCtrl* m_afterNaCtrl = nullptr;
    wxStaticText* m_afterBaLabel = nullptr;
    VtTextCtrl* m_afterBaCtrl = nullptr;
    wxStaticText* m_afterClLabel = nullptr;
    VtTextCtrl* m_afterClCtrl = nullptr;
    wxStaticText* m_afterFLabel = nullptr;
    VtTextCtrl* m_afterFCtrl = nullptr;
    wxStaticText* m_afterCaLabel = nullptr;
    VtTextCtrl* m_afterCaCtrl = nullptr;
    wxStaticText* m_afterNh4Label = nullptr;
    VtTextCtrl* m_afterNh4Ctrl = nullptr;
    wxStaticText* m_afterSo4Label = nullptr;
    VtTextCtrl* m_afterSo4Ctrl = nullptr;
    wxStaticText* m_afterSio2Label = nullptr;
    VtTextCtrl* m_afterSio2Ctrl = nullptr;
    wxStaticText* m_afterMgLabel = nullptr;
    VtTextCtrl* m_afterMgCtrl = nullptr;
    wxStaticText* m_afterFe2Label = nullptr;
    VtTextCtrl* m_afterFe2Ctrl = nullptr;
    wxStaticText* m_afterCo3Label = nullptr;
    VtTextCtrl* m_afterCo3Ctrl = nullptr;
    wxStaticText* m_afterBLabel = nullptr;
    VtTextCtrl* m_afterBCtrl = nullptr;
    wxStaticText* m_afterKLabel = nullptr;
    VtTextCtrl* m_afterKCtrl = nullptr;
    wxStaticText* m_afterMnLabel = nullptr;
    VtTextCtrl* m_afterMnCtrl = nullptr;
    wxStaticText* m_afterHco3Label = nullptr;
    VtTextCtrl* m_afterHco3Ctrl = nullptr;
    wxStaticText* m_afterPo4Label = nullptr;
    VtTextCtrl* m_afterPo4Ctrl = nullptr;
    wxStaticText* m_afterSrLabel = nullptr;
    VtTextCtrl* m_afterSrCtrl = nullptr;
    wxStaticText* m_afterNo3Label = nullptr;
    VtTextCtrl* m_afterNo3Ctrl = nullptr;
    wxStaticText* m_afterAlLabel = nullptr;
    VtTextCtrl* m_afterAlCtrl = nullptr;
    wxStaticText* m_afterBrLabel = nullptr;
    VtTextCtrl* m_afterBrCtrl = nullptr;
    wxStaticText* m_afterAs3Label = nullptr;
    VtTextCtrl* m_afterAs3Ctrl = nullptr;
    wxStaticText* m_afterAs5Label = nullptr;
    VtTextCtrl* m_afterAs5Ctrl = nullptr;

    // The values the fields show, in the display unit: the variables of their validators and
    // of their bindings.
    double m_beforeTds = 0.0;
    double m_beforeCond = 0.0;
    double m_beforeCond25 = 0.0;
    double m_beforeTemp = 0.0;
    double m_beforePh = 0.0;
    double m_beforeCo2 = 0.0;
    double m_beforeLsi = 0.0;
    double m_beforeRi = 0.0;
    double m_beforeCcpp = 0.0;
    double m_beforeNa = 0.0;
    double m_beforeBa = 0.0;
    double m_beforeCl = 0.0;
    double m_beforeF = 0.0;
    double m_beforeCa = 0.0;
    double m_beforeNh4 = 0.0;
    double m_beforeSo4 = 0.0;
    double m_beforeSio2 = 0.0;
    double m_beforeMg = 0.0;
    double m_beforeFe2 = 0.0;
    double m_beforeCo3 = 0.0;
    double m_beforeB = 0.0;
    double m_beforeK = 0.0;
    double m_beforeMn = 0.0;
    double m_beforeHco3 = 0.0;
    double m_beforePo4 = 0.0;
    double m_beforeSr = 0.0;
    double m_beforeNo3 = 0.0;
    double m_beforeAl = 0.0;
    double m_beforeBr = 0.0;
    double m_beforeAs3 = 0.0;
    double m_beforeAs5 = 0.0;
    double m_afterTds = 0.0;
    double m_afterCond = 0.0;
    double m_afterCond25 = 0.0;
    double m_afterTemp = 0.0;
    double m_afterPh = 0.0;
    double m_afterCo2 = 0.0;
    double m_afterLsi = 0.0;
    double m_afterRi = 0.0;
    double m_afterCcpp = 0.0;
    double m_afterNa = 0.0;
    double m_afterBa = 0.0;
    double m_afterCl = 0.0;
    double m_afterF = 0.0;
    double m_afterCa = 0.0;
    double m_afterNh4 = 0.0;
    double m_afterSo4 = 0.0;
    double m_afterSio2 = 0.0;
    double m_afterMg = 0.0;
    double m_afterFe2 = 0.0;
    double m_afterCo3 = 0.0;
    double m_afterB = 0.0;
    double m_afterK = 0.0;
    double m_afterMn = 0.0;
    double m_afterHco3 = 0.0;
    double m_afterPo4 = 0.0;
    double m_afterSr = 0.0;
    double m_afterNo3 = 0.0;
    double m_afterAl = 0.0;
    double m_afterBr = 0.0;
    double m_afterAs3 = 0.0;
    double m_afterAs5 = 0.0;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    // The buttons with the tool tips they carry, given again in another language.
    std::vector<std::pair<wxWindow*, const char*>> m_tips;
    wxDECLARE_DYNAMIC_CLASS(VOZIPostTreatmentPanel);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vozi_pages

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

#include <array>
#include <deque>
#include <vector>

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

protected:
    void UpdateSelectedPage(size_t n) override;
    wxBookCtrlEvent* CreatePageChangingEvent() const override;
    void MakeChangedEvent(wxBookCtrlEvent& event) override;
    wxWindow* DoRemovePage(size_t n) override;

private:
    void Init() { m_selection = wxNOT_FOUND; }
    // The room of the controller: across the book above or below the pages, beside them otherwise.
    wxSize ControllerSize() const;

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
    VOZIChemicalTreatmentPanel(Kind kind, const char* hint, std::vector<const char*> items, const char* unit,
                               VOZIProject* project, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);
    // Made by name: no controls until its owner builds the page.
    VOZIChemicalTreatmentPanel() : m_kind(None), m_hintText(""), m_unitKey(""), m_project(nullptr) {}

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
    const char* m_hintText;
    std::vector<const char*> m_items;
    const char* m_unitKey;
    VOZIProject* m_project;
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
    struct Block
    {
        wxStaticBox* box = nullptr;
        std::vector<std::pair<wxTextCtrl*, const char*>> fields; // field, detail key
        // The values the fields' validators show, in the order of the fields (stable addresses).
        std::deque<double> values;
        std::vector<std::pair<wxStaticText*, const char*>> units;
        std::vector<std::pair<wxStaticText*, const char*>> labels;
        // The hidden conductivity at 25 degrees: its label is "Conductivity" + " @ 25 °C:".
        wxStaticText* cond25Label = nullptr;
    };

    void CreateControls();
    // The smallest width of the list of steps to choose (true) or of the applied sequence.
    int GetTreatmentListWidth(bool forSelectList);
    wxSizer* CreateBlock(wxWindow* parent, const char* title, const char* prefix, Block& block, bool copyButton);
    void BindBlock(Block& block, long treatment);
    void FillApplyList();
    void FillSelectList();
    // Steps of a kind the program does not know stay in the sequence without a row: the row of a
    // step, the step of a row (-1 for none), the next listed step above (-1) or below (+1).
    bool IsListed(int step) const;
    long RowOfStep(int step) const;
    int StepOfRow(long row) const;
    int NextListed(int step, int direction) const;
    void SetRow(long row, const PostTreatmentStep& step);
    void SelectStep(int index);
    void PrepareStep(int index, bool isNew);
    void UpdateButtons();
    void EnableAddForSelectedRow();
    void Recalculate();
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
    wxArrayString m_selectKeys;
    int m_selectIndex = 0;
    int m_applyIndex = 0;
    bool m_hasSplit = false;
    bool m_hasBlend = false;
    int m_reportCount = 0;
    bool m_updating = false;

    class wxNotebook* m_notebook = nullptr;
    wxWindow* m_scrolled = nullptr;
    wxWindow* m_inner = nullptr;
    int m_fieldWidth = 80;
    wxListCtrl* m_selectList = nullptr;
    wxListCtrl* m_applyList = nullptr;
    wxBitmapButton* m_applyDefaultButton = nullptr;
    wxBitmapButton* m_addButton = nullptr;
    wxBitmapButton* m_removeButton = nullptr;
    wxBitmapButton* m_moveUpButton = nullptr;
    wxBitmapButton* m_moveDownButton = nullptr;
    wxBitmapButton* m_resetButton = nullptr;
    VOZITreatmentBook* m_parameterBook = nullptr;
    std::vector<VOZIChemicalTreatmentPanel*> m_pages;
    Block m_before;
    Block m_after;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;
    // The buttons with the tool tips they carry, given again in another language.
    std::vector<std::pair<wxWindow*, const char*>> m_tips;
    wxDECLARE_DYNAMIC_CLASS(VOZIPostTreatmentPanel);
    wxDECLARE_EVENT_TABLE();
};

} // namespace vozi_pages

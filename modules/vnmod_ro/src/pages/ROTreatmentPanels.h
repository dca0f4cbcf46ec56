/*
 * Declares a panel whose kind is fixed by a number at construction, and a book control with an
 * event class of its own. The panel's setters and event handlers work on shared members: an
 * integer slider position with its range, and flows and shares held as doubles. In the book, both
 * ways to select a page run through DoSetSelection of wxBookCtrlBase, which calls back the
 * protected overrides declared here. Both classes can be made without a window, so their default
 * constructors leave them unfinished.
 */
#pragma once
// The parameter pages of the post-treatment steps and the book that holds them. A parameter
// page keeps its values itself and tells the post-treatment page about changes through two
// button command events; the book shows the page of the selected step, its name in a read-only
// field in place of tabs.

#include <vngui/controls/VtPanel.h>

#include <wx/arrstr.h>
#include <wx/bookctrl.h>

#include <string>
#include <vector>

class Project;
class VtDoubleSlider;
class VtTextCtrl;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxStaticText;
class wxTextCtrl;

// Events of a parameter page: a parameter changed; "Include in report" toggled (extra long +1 for
// ticked, -1 for cleared).
inline constexpr int kTreatmentParameterChangedId = 10399;
inline constexpr int kTreatmentReportToggledId = 10398;

class ChemicalTreatmentPanel : public VtPanel {
public:
    // Unscoped with an unsigned base, so a value passes straight into the constructor's unsigned
    // kind and m_kind. The compiler therefore does not stop a number outside 0 to 4.
    enum Kind : unsigned { NoParameters = 0, Fraction = 1, Chemical = 2, BlendFeed = 3, BlendOther = 4 };

    ChemicalTreatmentPanel(); // made by class name: no project, no window
    ChemicalTreatmentPanel(unsigned kind, const wxString& title, const wxArrayString& choices, const wxString& unit,
                           Project* project, wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                           const wxSize& size = wxDefaultSize, long style = wxSUNKEN_BORDER | wxTAB_TRAVERSAL);

    unsigned GetKind() const { return m_kind; }
    wxString GetChemical() const { return m_chemical; }
    wxString SelectFirstChemical();
    void SelectChemical(const wxString& entry);
    double GetDosing() const;
    void SetDosing(double amount);
    void SetDosingRange(double minimum, double maximum);
    double GetFraction() const;
    void SetFraction(double percent);
    // Returns the Iso member, not m_feedFlow, which is kept separately; don't swap one for the
    // other.
    double GetFeedFlow() const { return m_feedFlowIso; }
    void SetFlows(double permeateFlow, double feedFlow);
    void SetIncludeInReport(bool checked, bool enabled);

    void UpdateUnits(bool showValues) override;
    void Localize() override;

    VtDoubleSlider* GetSlider() const { return m_slider; }
    wxChoice* GetChoice() const { return m_choice; }
    wxCheckBox* GetReportBox() const { return m_report; }

    // "Ca(OH)2" -> "caoh2": lower case without parentheses.
    static wxString ChemicalKey(const wxString& entry);

private:
    void CreateControls();
    void ComputeBlend();
    void ShowFlows();
    void SendChanged();
    void OnChemicalChoice(wxCommandEvent& event);
    void OnSliderTrack(wxCommandEvent& event);
    void OnSliderChanged(wxScrollEvent& event);
    void OnFeedFlowEnter(wxCommandEvent& event);
    void OnIncludeInReport(wxCommandEvent& event);

    unsigned m_kind = NoParameters;
    Project* m_project = nullptr;
    wxString m_title;
    wxArrayString m_choices;
    wxString m_unit;
    wxString m_chemical;

    // The controls start as null and a panel made by class name has no window, so check them, and
    // what the getters return, before use. wxWidgets destroys child windows with their parent; the
    // panel must not delete them.
    wxStaticText* m_titleLabel = nullptr;
    wxChoice* m_choice = nullptr;
    VtDoubleSlider* m_slider = nullptr;
    wxStaticText* m_unitLabel = nullptr;
    wxStaticText* m_fractionLabel = nullptr;
    // Holds bare pointers and copies no characters, so text and suffix must outlive the panel, as
    // string literals do.
    struct Text {
        wxStaticText* label;
        const char* text;
        const char* suffix;
    };
    std::vector<Text> m_texts;
    wxStaticText* m_flowUnit = nullptr;
    VtTextCtrl* m_permeateField = nullptr;
    VtTextCtrl* m_permeateShareField = nullptr;
    VtTextCtrl* m_feedField = nullptr;
    VtTextCtrl* m_feedShareField = nullptr;
    VtTextCtrl* m_blendField = nullptr;
    VtTextCtrl* m_blendShareField = nullptr;
    wxButton* m_otherWater = nullptr;
    wxStaticText* m_compositionLabel = nullptr;
    wxCheckBox* m_report = nullptr;
    wxString m_shownFeed;

    // The slider's range and position in its own steps: tenths of the dose, whole percent.
    int m_minPosition = 0;
    int m_maxPosition = 0;
    // A dose of 2.5 stands at position 25, a fraction of 40 percent at position 40; range and
    // position must use the same scale.
    int m_position = 0;
    double m_permeateFlowIso = 0.0;
    double m_feedFlowIso = 0.0;
    double m_permeateFlow = 0.0;
    double m_feedFlow = 0.0;
    double m_blendFlow = 0.0;
    double m_permeateShare = 0.0;
    double m_feedShare = 0.0;
    double m_blendShare = 0.0;

    wxDECLARE_DYNAMIC_CLASS(ChemicalTreatmentPanel);
    wxDECLARE_EVENT_TABLE();
};

class ROTreatmentBookEvent : public wxBookCtrlEvent {
public:
    ROTreatmentBookEvent(wxEventType type = wxEVT_NULL, int id = 0, int selection = -1, int oldSelection = -1)
        : wxBookCtrlEvent(type, id, selection, oldSelection)
    {
    }
    // wxWidgets copies queued events through Clone. Without this override the copy would be a
    // plain wxBookCtrlEvent and lose its derived type.
    wxEvent* Clone() const override { return new ROTreatmentBookEvent(*this); }

    wxDECLARE_DYNAMIC_CLASS(ROTreatmentBookEvent);
};

// A handler can veto the changing event and so keep the old page; the changed event comes after
// the switch.
wxDECLARE_EVENT(EVT_ROTREATMENTBOOK_PAGE_CHANGING, ROTreatmentBookEvent);
wxDECLARE_EVENT(EVT_ROTREATMENTBOOK_PAGE_CHANGED, ROTreatmentBookEvent);

class ROTreatmentBook : public wxBookCtrlBase {
public:
    // First half of two-step creation: there is no window until Create is called.
    ROTreatmentBook() { Init(); }
    ROTreatmentBook(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0, const wxString& name = wxEmptyString)
    {
        Init();
        Create(parent, id, pos, size, style, name);
    }

    bool Create(wxWindow* parent, int id, const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = 0, const wxString& name = wxEmptyString);

    bool SetPageText(size_t n, const wxString& text) override;
    wxString GetPageText(size_t n) const override;
    int GetPageImage(size_t n) const override;
    bool SetPageImage(size_t n, int imageId) override;
    int GetSelection() const override { return m_selection; }
    wxSize CalcSizeFromPage(const wxSize& sizePage) const override;
    bool InsertPage(size_t n, wxWindow* page, const wxString& text, bool select = false,
                    int imageId = NO_IMAGE) override;
    // Sends both events, so a handler can refuse the switch; ChangeSelection passes no flag and
    // switches silently. Both return the previous selection.
    int SetSelection(size_t n) override { return DoSetSelection(n, SetSelection_SendEvent); }
    int ChangeSelection(size_t n) override { return DoSetSelection(n); }
    bool DeleteAllPages() override;

    wxTextCtrl* GetController() const;
    virtual wxSize GetControllerSize() const;

protected:
    // Called by DoSetSelection once the new page is shown; m_selection has to follow here, since
    // GetSelection reads it.
    void UpdateSelectedPage(size_t newSelection) override;
    wxBookCtrlEvent* CreatePageChangingEvent() const override;
    // Receives the same object that CreatePageChangingEvent made and gives it the changed type
    // before it is sent again.
    void MakeChangedEvent(wxBookCtrlEvent& event) override;
    // Hands the page's window back undestroyed: DeletePage destroys it afterwards, while
    // RemovePage leaves it to the caller.
    wxWindow* DoRemovePage(size_t page) override;

private:
    void Init() { m_selection = wxNOT_FOUND; }

    // The base class keeps the page windows but not their names. Index n must mean the same page
    // in both lists, so inserting, removing and clearing pages must change both.
    std::vector<wxString> m_texts;

    wxDECLARE_DYNAMIC_CLASS(ROTreatmentBook);
    // Empty: the book handles what every book control handles, nothing of its own.
    wxDECLARE_EVENT_TABLE();
};

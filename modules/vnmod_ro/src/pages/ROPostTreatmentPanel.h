#pragma once
// The reverse-osmosis "Post-treatment" page: the sequence of steps that turns the permeate of the
// last pass into the product water, the parameter of the selected step, and the water before the
// selected step and after the final one.

#include <vnroengine/PostTreatmentStep.h>

#include <vngui/app/Events.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/VtPanel.h>

#include <vncore/Liquid.h>

#include <wx/arrstr.h>

#include <array>
#include <string>
#include <vector>

class ChemicalTreatmentPanel;
class ROProject;
class ROTreatmentBook;
class VtTextCtrl;
class wxBitmapButton;
class wxBoxSizer;
class wxCheckBox;
class wxChoice;
class wxNotebook;
class wxPanel;
class wxScrolledWindow;
class wxListCtrl;
class wxListEvent;
class wxStaticBox;
class wxStaticText;

class ROPostTreatmentPanel : public VtPanel {
public:
    ROPostTreatmentPanel(); // made by class name: no project, no window
    ROPostTreatmentPanel(ROProject* project, wxWindow* parent, int id = wxID_ANY,
                         const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~ROPostTreatmentPanel() override;

    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    const std::vector<PostTreatmentStep>& GetSequence() const { return m_steps; }
    wxListCtrl* GetStepList() const { return m_stepList; }
    // The least width of the step list (true) or of the applied list (false): the widest name
    // of a step, and for the applied list room for its amount and unit.
    int GetStepListWidth(bool selectList) const;
    wxListCtrl* GetAppliedList() const { return m_appliedList; }
    ROTreatmentBook* GetStepBook() const { return m_book; }

private:
    // The controls of one water-composition box, bound to the stream details of a treatment.
    struct Composition {
        static constexpr std::size_t kValues = 31;
        long treatment = 0;
        wxStaticBox* box = nullptr;
        std::vector<VtTextCtrl*> fields;                          // in the order of the box's values
        std::vector<std::pair<wxStaticText*, const char*>> units; // label and unit text
        std::vector<std::pair<wxStaticText*, std::string>> labels; // translated word, suffix
        std::vector<const char*> words;
    };

    // Every control pointer null, the selections at the first rows, no blend with the other water.
    void Init();
    void CreateControls();
    // The sequence stored in the project, applied to the permeate of the last pass and shown.
    void InitializeFromProject();
    wxSizer* CreateComposition(wxWindow* parent, const char* title, Composition& box, int width);
    void BindComposition(Composition& box, std::array<double, Composition::kValues>& values);
    void ShowCompositions();
    void PrepareProductWater();
    void PrepareOtherWater();
    void UpdateSequenceButtons(bool removeAfterFirstStep = false);
    void LoadTreatmentSequence();
    // Feed water is blended in only where pass 1 does not blend it already.
    bool MayBlendWithFeed() const;
    void FillTreatmentStepList(bool blendWithFeed);
    bool MayAdd(const wxString& key) const;
    void UpdateAddButton();
    // One row and one key per step of a kind the page knows.
    void FillTreatmentApplyList();
    void RefreshSequenceState();
    // The step at the position on its page of the step book; a new step gets its defaults.
    void ShowTreatmentStep(int position, PostTreatmentStep& step, bool newStep);
    void ShowTreatmentStepAt(int position, bool newStep);
    // The current step takes the value its parameter page shows: a dose in tenths of a mg/l, a
    // treated share in whole percent, a blend flow.
    void TakeCurrentStepFromPage();
    // Shows the step at the position, the current step taking what its page shows; where that
    // changed the sequence (a dose held to the limits of the water now entering it, the last
    // step's report mark), the sequence is run and stored again, so that the project holds what
    // the page shows.
    void ShowStepAndStore(int position);
    // The page takes the size its content needs, then the window holding it gives it its place.
    void FitToParent();
    // A step was marked for the report: at most five waters are, so the first marked step
    // between the permeate and the last entry gives its mark up.
    void LimitReportSelection();
    void ClearFollowingDoses(int position);
    // Applies the sequence and writes the final water, the count of steps and the blend source.
    void ApplySequence();
    // Each entry applied to the water in turn: the water after it goes into its treatment, the
    // final water into the product water.
    void ApplyTreatmentSequence(Liquid& water, std::vector<PostTreatmentStep>& sequence, Liquid blendSource);
    double UpperDose(const PostTreatmentStep& step, const Liquid& entering) const;
    void Changed(bool status);
    // The sequence applied to the start water, the water after its last step in the result.
    void CalculateSequenceCopy(const Liquid& start, Liquid& result);
    Liquid Evaluated()
    {
        Liquid result;
        CalculateSequenceCopy(m_permeate, result);
        return result;
    }
    // Only the permeate entry is left.
    void ClearTreatmentSequence();
    // The water a blend step mixes in: the feed water, or the other water.
    Liquid BlendWater() const;
    // The caustic dose of the step at the position fitted to the LSI target, the sequence run on the
    // start water; true when the final pH stays below the limit.
    bool FitNaOHToLsiTarget(int position, const Liquid& start, Liquid& result);
    void FitNaOHBelowPhLimit(std::size_t position);
    void ApplyDefaultPostTreatment();
    void OnApplyDefaultTreatmentClick(wxCommandEvent& event);
    void OnAddTreatmentClick(wxCommandEvent& event);
    void OnRemoveTreatmentClick(wxCommandEvent& event);
    void OnMoveTreatmentUpClick(wxCommandEvent& event);
    void OnMoveTreatmentDownClick(wxCommandEvent& event);
    // Moves the selected step by one place; a move it cannot make leaves the event unhandled.
    void MoveSelectedTreatment(wxCommandEvent& event, int by);
    void OnTreatmentStepSelected(wxListEvent& event);
    void OnCopyFinalProductClick(wxCommandEvent& event);
    void OnResetTreatmentClick(wxCommandEvent& event);
    void OnAppliedTreatmentSelected(wxListEvent& event);
    void ShowAppliedAmounts();
    void OnTreatmentParameterChanged(wxCommandEvent& event);
    void OnIncludeInReportChanged(wxCommandEvent& event);
    ChemicalTreatmentPanel* CurrentStepPage() const;

    // The controls, from the top of the page down; the boxes of the waters hold their controls
    // and the values they show.
    wxBoxSizer* m_topSizer = nullptr;
    wxNotebook* m_notebook = nullptr;
    wxPanel* m_notebookPage = nullptr;
    wxScrolledWindow* m_scrolled = nullptr;
    wxPanel* m_inner = nullptr;
    Composition m_before;
    wxStaticBox* m_treatmentBox = nullptr;
    wxStaticText* m_stepLabel = nullptr;
    wxListCtrl* m_stepList = nullptr;
    wxBitmapButton* m_applyDefault = nullptr;
    wxBitmapButton* m_add = nullptr;
    wxStaticText* m_appliedLabel = nullptr;
    wxListCtrl* m_appliedList = nullptr;
    wxBitmapButton* m_remove = nullptr;
    wxBitmapButton* m_up = nullptr;
    wxBitmapButton* m_down = nullptr;
    wxBitmapButton* m_reset = nullptr;
    wxStaticText* m_parameterLabel = nullptr;
    ROTreatmentBook* m_book = nullptr;
    // The parameter page of each kind of step: the permeate, the split, the two blends, the
    // combination, then the chemical steps in the order of the step table.
    std::array<ChemicalTreatmentPanel*, 13> m_stepPages{};
    Composition m_after;
    // The values shown in the box before the current step and in the box after the final one.
    std::array<double, Composition::kValues> m_beforeValues{};
    std::array<double, Composition::kValues> m_afterValues{};
    std::vector<PostTreatmentStep> m_steps;
    wxArrayString m_selectKeys;
    // The key of each row of the applied list, rebuilt with the list.
    wxArrayString m_appliedKeys;
    // The selected row of the step list and of the applied list (the current step).
    int m_selectIndex = 0;
    int m_currentIndex = 0;
    // The blend and the split in the sequence, worked out again by RefreshSequenceState after
    // each change; the blend step takes the other water (liquid 10) instead of the feed water.
    bool m_hasBlend = false;
    bool m_blendOtherWater = false;
    bool m_hasSplit = false;
    int m_splitIndex = -1;
    int m_combineIndex = -1;
    // The waters marked for the report; it follows each mark given or taken.
    int m_reportCount = 0;
    Liquid m_permeate;
    Liquid m_feed;
    ROProject* m_project = nullptr;
    events::WindowNotification m_notification;
    bool m_fillingApplied = false;
    TransferDetail::List m_transfers;
    std::vector<std::pair<wxWindow*, const char*>> m_texts;

    wxDECLARE_DYNAMIC_CLASS(ROPostTreatmentPanel);
    wxDECLARE_EVENT_TABLE();
};

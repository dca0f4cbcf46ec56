#pragma once
// The "Run comparison" tab of the closed-circuit design notebook. It keeps the runs the user
// stored while the page lives (a design snapshot, the values of the comparison attributes and a
// description), shows them side by side, reverts the project to one of them and exports them.
// After a revert it posts a button command with id 13112 (integer: the pass count before the
// revert) to its parent, which reaches the design page.

#include <vngui/membrane/RunComparisonPage.h>

#include <cstddef>

class VOZIProject;

class VOZIDesignComparison : public RunComparisonPage {
public:
    enum { ID_REVERTED_TO_RUN = 13112 };
    VOZIDesignComparison(VOZIProject* project, wxWindow* notebook, const wxString& styleSheetFolder,
                         wxWindowID id = 13105, const wxPoint& pos = wxDefaultPosition,
                         const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~VOZIDesignComparison() override;

    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // Stores the current design as a new run with the given description.
    void AddRun(const wxString& description);
    // The description of the last stored run; empty when there is none.
    wxString GetLastRunDescription() const;
    // The description of the run the project was last reverted to.
    wxString GetRevertedRunDescription() const;
    // "Run comparison [n]" on the notebook's tab of this page.
    void UpdateRunLabel();
    void RefreshLayout();
    std::size_t GetRunCount() const;

protected:
    void SaveDesign(wxMemoryOutputStream& stream) override;
    bool LoadDesign(const wxMemoryOutputStream& stream) override;
    int MessageLevel(Project& source) const override;

private:
    void OnSetPassDefault(wxCommandEvent& event);
    void OnSaveUserDefault(wxCommandEvent& event);
    void OnRestoreSystemDefault(wxCommandEvent& event);
    void OnRevertToRun(wxCommandEvent& event);
    void OnExportClick(wxCommandEvent& event);
    void OnRestoreColumnOrder(wxCommandEvent& event);
    void OnRemoveSelectedRuns(wxCommandEvent& event);
    void OnRemoveAllRuns(wxCommandEvent& event);
    void OnLabelLeftClick(wxGridEvent& event);
    void OnLabelRightClick(wxGridEvent& event);
    void OnEditRunDescription(wxCommandEvent& event);
    void OnItemChecked(wxCheckTreeCtrlEvent& event);
    void OnItemUnchecked(wxCheckTreeCtrlEvent& event);

    VOZIProject* m_project;

    wxDECLARE_EVENT_TABLE();
};

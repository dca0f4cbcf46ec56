#pragma once
// The closed-circuit "Design" page: a notebook with the pass page, the overview and the run
// comparison, and the undo history of the design. Every change a child reports is recorded as a
// snapshot of the whole project (at most 32, the first kept); changes made while the design is
// not calculated label the next snapshot. The page also turns its children's commands (undo,
// redo, history, clear history, add a run, revert to a run, pass changed) into project
// operations and posts the design messages to the project window.

#include <vngui/membrane/UndoRedoHistory.h>
#include <vngui/controls/VtPanel.h>
#include <vngui/membrane/DesignPages.h>

#include <vnmod_vozi/VOZIUndoHistory.h>

class VOZIDesignComparison;
class VOZIDesignOverview;
class VOZIDesignPass;
class VOZIProject;
class VTHelpFileProvider;
class wxBookCtrlEvent;
class wxNotebook;

// The undo history list of the closed-circuit design page.
// The closed-circuit history keeps long descriptions in a list of fixed width that scrolls sideways.
class VOZIUndoRedoHistory : public UndoRedoHistory {
public:
    VOZIUndoRedoHistory(const wxArrayString& undoDescriptions, const wxArrayString& redoDescriptions)
        : UndoRedoHistory(undoDescriptions, redoDescriptions)
    {
        m_fixedWideList = true;
    }
};

class VOZIDesignPanel : public membrane::DesignPanelBase {
public:
    VOZIDesignPanel(VOZIProject* project, wxWindow* parent, const wxString& styleSheetFolder,
                    const VTHelpFileProvider& helpProvider, wxWindowID id = wxID_ANY,
                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                    long style = wxTAB_TRAVERSAL | wxNO_BORDER);
    ~VOZIDesignPanel() override;

    void UpdateUnits(bool transfer) override;
    void Localize() override;

    // Records a design change: a snapshot when the design is calculated, else a pending text.
    void AddToHistory(const wxString& description) override;
    void SetCalculated(bool calculated);
    bool IsCalculated() const { return m_calculated; }
    void TruncateHistory(bool keepFirst) override;
    void Undo(int steps, int notificationId) override;
    void Redo(int steps, int notificationId) override;

    wxArrayString GetUndoDescriptions() const;
    wxArrayString GetRedoDescriptions() const;
    wxString GetPendingDescription() const { return wxString::FromUTF8(m_history.Pending()); }
    wxNotebook* GetNotebook() const { return m_notebook; }
    VOZIDesignPass* GetPassPage() const { return m_passPage; }
    VOZIDesignOverview* GetOverview() const { return m_overview; }
    VOZIDesignComparison* GetComparison() const { return m_comparison; }

private:
    void CreateControls();
    void Initialize();
    void SendVisualizeMessageEvent();
    void UpdateUndoRedo();
    void RefreshChildren();
    void Restore(bool undo, int steps, int notificationId);
    // A snapshot that could not be read back: said, and the project stays as it was.
    void ReportUnreadableSnapshot();

    void OnPageChanged(wxBookCtrlEvent& event);
    void OnUpdatePass(wxCommandEvent& event);
    void OnAddRunToComparison(wxCommandEvent& event);
    void OnRevertToComparisonRun(wxCommandEvent& event);
    void OnDesignRestored(wxCommandEvent& event);
    // The history dialog goes back or forward in pass 1.
    void ShowUndoHistory(int restoreEventId) override;

    wxNotebook* m_notebook = nullptr;
    VOZIDesignPass* m_passPage = nullptr;
    VOZIDesignOverview* m_overview = nullptr;
    VOZIDesignComparison* m_comparison = nullptr;
    VOZIUndoHistory m_history;
    VOZIProject* m_project;
    bool m_calculated = false;
    wxString m_styleSheetFolder;
    const VTHelpFileProvider& m_helpProvider;
};

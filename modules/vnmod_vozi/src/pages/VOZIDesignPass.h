#pragma once
// The pass page of the closed-circuit design notebook: the pass parameters on the left, the
// array table with the pass drawing and the composition of the streams and cycles on the right.
// It runs the pass calculation for its children, checks the closed-circuit parameters against
// the recommended ranges and notes withdrawn element types (project messages), and hands the
// children's changes to the design page's undo history.

#include <vngui/app/Events.h>
#include <vngui/controls/VtPanel.h>

#include <memory>

class ROOverviewDiagram;
class ROPassDiagram;
class VOZIDesignComposition;
class VOZIDesignPanel;
class VOZIDesignParamsPass1;
class VOZIDesignResultsPanel;
class VOZIProject;
class VTHelpFileProvider;

class VOZIDesignPass : public VtPanel {
public:
    VOZIDesignPass(VOZIDesignPanel* designPanel, VOZIProject* project, int pass, wxWindow* parent,
                   const VTHelpFileProvider* helpProvider, wxWindowID id = 13102,
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                   long style = wxTAB_TRAVERSAL | wxNO_BORDER,
                   const wxString& bookTitle = wxString()); // given: joins the parent book under it
    ~VOZIDesignPass() override;

    // Flows, the selected cycle, the design run (when asked and the rounded cycle count lies in
    // its limits), the range and element checks and the calculated flag; ends with command 13109.
    void CalculatePass(bool calculate);
    void CheckDesignRanges();
    // After a change of the pass: not calculated, the sequence formed again, the ranges checked,
    // the pass calculated when automatic calculation is on. The caller marks the project changed,
    // tells the window and sets the project to status 2, in that order.
    void RecalculateAfterChange();
    void CheckElementTypes();
    void SetCalculated(bool calculated);
    bool IsCalculated() const;
    void AddHistoryStep(const wxString& description);
    void SetOverviewDiagram(ROOverviewDiagram* diagram);
    void EnableUndoRedo(bool canUndo, bool canRedo);
    // Shows the page anew from the project (after it was replaced by undo, redo or a run).
    void ResetErdParameters();
    void TransferDetailsToWindow() override;
    void UpdateUnits(bool transfer) override;
    void Localize() override;

    long GetCalculationTime() const { return m_calculationTime; }
    int GetPass() const { return m_pass; }
    VOZIDesignParamsPass1* GetParametersPage() const { return m_parametersPage; }
    VOZIDesignResultsPanel* GetResultsPanel() const { return m_resultsPanel; }
    VOZIDesignComposition* GetCompositionPage() const { return m_compositionPage; }

private:
    void CreateControls();
    void InitializeDiagram();

    VOZIDesignParamsPass1* m_parametersPage = nullptr;
    VOZIDesignResultsPanel* m_resultsPanel = nullptr;
    VOZIDesignComposition* m_compositionPage = nullptr;
    VOZIDesignPanel* m_designPanel;
    VOZIProject* m_project;
    std::unique_ptr<ROPassDiagram> m_passDiagram;
    int m_pass;
    long m_calculationTime = 0;
    std::unique_ptr<events::WindowNotification> m_notification;
    const VTHelpFileProvider* m_helpProvider;

    wxDECLARE_EVENT_TABLE();
};

#include "VOZIDesignComparison.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/CheckTreeCtrl.h>

#include <wx/intl.h>

#include <initializer_list>

namespace {

RunComparisonKind ClosedCircuitKind()
{
    RunComparisonKind kind;
    kind.blockEvents = true;
    kind.runPendingWhileBusy = true;
    kind.closedCircuitButtonBorders = true;
    // The columns start at their contents' width and can be dragged narrower.
    kind.columnsAtLeastContents = false;
    // The closed-circuit catalogue offers the vessels and elements of the pass's first stage.
    kind.stageAttributes = true;
    return kind;
}

} // namespace

// Every command of the page, the export's too, comes through this table alone: it leads straight
// to the window's table, past the shared comparison page's, so that a command the shared page
// lists for another module is not taken here a second time.
// clang-format off
wxBEGIN_EVENT_TABLE(VOZIDesignComparison, wxWindow)
    EVT_BUTTON(13603, VOZIDesignComparison::OnSetPassDefault)
    EVT_BUTTON(13604, VOZIDesignComparison::OnSetPassDefault)
    EVT_BUTTON(wxID_SAVE, VOZIDesignComparison::OnSaveUserDefault)
    EVT_BUTTON(wxID_RESET, VOZIDesignComparison::OnRestoreSystemDefault)
    EVT_BUTTON(wxID_REVERT, VOZIDesignComparison::OnRevertToRun)
    EVT_BUTTON(13605, VOZIDesignComparison::OnExportClick)
    EVT_BUTTON(13606, VOZIDesignComparison::OnRestoreColumnOrder)
    EVT_BUTTON(wxID_REMOVE, VOZIDesignComparison::OnRemoveSelectedRuns)
    EVT_BUTTON(wxID_CLEAR, VOZIDesignComparison::OnRemoveAllRuns)
    EVT_GRID_LABEL_LEFT_CLICK(VOZIDesignComparison::OnLabelLeftClick)
    EVT_GRID_LABEL_RIGHT_CLICK(VOZIDesignComparison::OnLabelRightClick)
    EVT_MENU(13650, VOZIDesignComparison::OnEditRunDescription)
    EVT_CKTR_ITEM_SELECTED(13602, VOZIDesignComparison::OnItemChecked)
    EVT_CKTR_ITEM_UNSELECTED(13602, VOZIDesignComparison::OnItemUnchecked)
wxEND_EVENT_TABLE()
// clang-format on

VOZIDesignComparison::VOZIDesignComparison(VOZIProject* project, wxWindow* notebook, const wxString& styleSheetFolder,
                                           wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : RunComparisonPage(project, "VOZI", notebook, styleSheetFolder, id, pos, size, style, ClosedCircuitKind()),
      m_project(project)
{
    // Dragging over the row labels tells the run under the pointer as a plain motion does.
    if (GetGrid())
        GetGrid()->SetTellsMotionWithButton(true);
}

VOZIDesignComparison::~VOZIDesignComparison() = default;

void VOZIDesignComparison::UpdateUnits(bool transfer)
{
    RunComparisonPage::UpdateUnits(transfer);
}

void VOZIDesignComparison::Localize()
{
    RunComparisonPage::Localize();
}

void VOZIDesignComparison::AddRun(const wxString& description)
{
    AddCurrentRun(description);
}

wxString VOZIDesignComparison::GetLastRunDescription() const
{
    return GetLastRunLabel();
}

wxString VOZIDesignComparison::GetRevertedRunDescription() const
{
    return GetRevertedRunLabel();
}

void VOZIDesignComparison::UpdateRunLabel()
{
    RunComparisonPage::UpdateRunLabel();
}

void VOZIDesignComparison::RefreshLayout()
{
    UpdatePage();
}

std::size_t VOZIDesignComparison::GetRunCount() const
{
    return RunComparisonPage::GetRunCount();
}

void VOZIDesignComparison::SaveDesign(wxMemoryOutputStream& stream)
{
    m_project->SaveDesignToMemory(stream);
}

bool VOZIDesignComparison::LoadDesign(const wxMemoryOutputStream& stream)
{
    return m_project->LoadDesignFromMemory(stream);
}

int VOZIDesignComparison::MessageLevel(Project& source) const
{
    // Runs are always taken from the page's own project, whose messages describe that design.
    const auto* design = dynamic_cast<const VOZIProject*>(&source);
    if (!design)
        return 0;
    if (design->HasCalculationFailedMessage())
        return 3;
    if (design->HasDesignLimitMessage())
        return 2;
    return design->HasSaturationMessage() ? 1 : 0;
}

void VOZIDesignComparison::OnSetPassDefault(wxCommandEvent& event)
{
    OnSetDefaultSelection(event);
}

void VOZIDesignComparison::OnSaveUserDefault(wxCommandEvent& event)
{
    RunComparisonPage::OnSaveUserDefault(event);
}

void VOZIDesignComparison::OnRestoreSystemDefault(wxCommandEvent& event)
{
    RunComparisonPage::OnRestoreSystemDefault(event);
}

void VOZIDesignComparison::OnRevertToRun(wxCommandEvent& event)
{
    OnRevertToSelectedRun(event);
}

void VOZIDesignComparison::OnExportClick(wxCommandEvent& event)
{
    OnExportRuns(event);
}

void VOZIDesignComparison::OnRestoreColumnOrder(wxCommandEvent& event)
{
    RunComparisonPage::OnRestoreColumnOrder(event);
}

void VOZIDesignComparison::OnRemoveSelectedRuns(wxCommandEvent& event)
{
    RunComparisonPage::OnRemoveSelectedRuns(event);
}

void VOZIDesignComparison::OnRemoveAllRuns(wxCommandEvent& event)
{
    RunComparisonPage::OnRemoveAllRuns(event);
}

void VOZIDesignComparison::OnLabelLeftClick(wxGridEvent& event)
{
    OnColumnLabelClick(event);
}

void VOZIDesignComparison::OnLabelRightClick(wxGridEvent& event)
{
    OnRowLabelRightClick(event);
}

void VOZIDesignComparison::OnEditRunDescription(wxCommandEvent& event)
{
    OnEditDescription(event);
}

void VOZIDesignComparison::OnItemChecked(wxCheckTreeCtrlEvent& event)
{
    OnAttributeChecked(event);
}

void VOZIDesignComparison::OnItemUnchecked(wxCheckTreeCtrlEvent& event)
{
    OnAttributeUnchecked(event);
}

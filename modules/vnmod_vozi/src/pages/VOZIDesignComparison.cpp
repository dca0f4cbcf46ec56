#include "VOZIDesignComparison.h"

#include <vnmod_vozi/VOZIProject.h>

#include <vngui/app/HandlerGuard.h>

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
    auto* design = dynamic_cast<VOZIProject*>(&source);
    if (!design)
        return 0;
    const auto any = [design](std::initializer_list<VOZIMessages> ids) {
        for (VOZIMessages id : ids)
            if (design->IsMessageActive(id))
                return true;
        return false;
    };
    if (any({MSG_DESIGN_CALCULATION_FAILED, MSG_DESIGN_FAILED_OSMOTIC_PRESSURE, MSG_DESIGN_FAILED_RECOVERY,
             MSG_DESIGN_FAILED_ITERATIONS}))
        return 3;
    if (any({MSG_DESIGN_FEED_FLOW_PER_VESSEL, MSG_DESIGN_CONCENTRATE_FLOW_PER_VESSEL, MSG_DESIGN_MAX_FLUX,
             MSG_DESIGN_FEED_PRESSURE, MSG_DESIGN_BETA, MSG_DESIGN_LEAD_ELEMENT_FLUX, MSG_DESIGN_ELEMENT_RECOVERY}))
        return 2;
    return any({MSG_DESIGN_SATURATION}) ? 1 : 0;
}

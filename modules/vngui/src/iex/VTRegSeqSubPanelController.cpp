/*
 * Keeps a working copy of the regeneration sequence in m_data and carries it between the panel and
 * the project in answer to the panel's events. A handler reads the copy from the panel or edits it
 * in place, saves it, reads the project's data back and shows the result; where a design
 * calculation is run, it comes after the save. Reload overwrites m_data, so an edit that was not
 * saved before it is lost. The panel's bindings reach the controller through a shared cell that
 * the destructor empties, so a later event no longer touches it.
 */
#include <vngui/iex/VTRegSeqSubPanel.h>

#include <wx/log.h>

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>

#include <algorithm>
#include <utility>

// Panel and project may each be null. Without a project m_data keeps its default contents, and the
// panel is still given them.
VTRegSeqSubPanelController::VTRegSeqSubPanelController(VTRegSeqSubPanel* panel, iex::IEXProject* project)
    : m_panel(panel), m_project(project), m_self(std::make_shared<VTRegSeqSubPanelController*>(this))
{
    if (m_project)
        m_data = m_project->GetRegSeqData();
    RegisterCallbacks();
    if (m_panel)
        m_panel->SetData(m_data);
}

// A copy binds nothing and its cell holds null, so the panel's events keep going to the controller
// that registered for them.
VTRegSeqSubPanelController::VTRegSeqSubPanelController(const VTRegSeqSubPanelController& other)
    : m_panel(other.m_panel), m_data(other.m_data), m_project(other.m_project),
      m_self(std::make_shared<VTRegSeqSubPanelController*>(nullptr))
{
}

// m_self is left alone: the bindings made at construction still lead to this controller, and no
// new ones are made for the panel taken over here.
VTRegSeqSubPanelController& VTRegSeqSubPanelController::operator=(const VTRegSeqSubPanelController& other)
{
    m_panel = other.m_panel;
    m_data = other.m_data;
    m_project = other.m_project;
    return *this;
}

VTRegSeqSubPanelController::~VTRegSeqSubPanelController()
{
    if (m_self)
        *m_self = nullptr;
}

void VTRegSeqSubPanelController::RegisterCallbacks()
{
    if (!m_panel)
        return;
    // The lambdas hold the cell weakly, because the panel can outlive the controller and must not
    // keep the cell alive for it.
    std::weak_ptr<VTRegSeqSubPanelController*> cell = m_self;
    auto bind = [&](const wxEventTypeTag<wxCommandEvent>& type, void (VTRegSeqSubPanelController::*handler)(wxCommandEvent&),
                    const char* where, bool passOn) {
        m_panel->Bind(type, [cell, handler, where, passOn](wxCommandEvent& event) {
            auto self = cell.lock();
            if (!self || !*self) {
                // With the controller gone the event is left to other handlers, as if this binding
                // did not exist.
                event.Skip();
                return;
            }
            VTRegSeqSubPanelController* controller = *self;
            gui_utils::GuardHandler(where, [&] { (controller->*handler)(event); });
            if (passOn)
                event.Skip();
        });
    };
    // The change event travels on to further handlers after this one; the other five end here
    // while the controller lives.
    bind(VTRegSeqChangedEvent, &VTRegSeqSubPanelController::OnUIUpdate, "VTRegSeqSubPanelController::OnUIUpdate", true);
    bind(RegSeqRemarksChangedEvent, &VTRegSeqSubPanelController::OnRemarksChanged,
         "VTRegSeqSubPanelController::OnRemarksChanged", false);
    bind(RegSeqAddStepEvent, &VTRegSeqSubPanelController::OnStepAdd, "VTRegSeqSubPanelController::OnStepAdd", false);
    bind(RegSeqRemoveStepEvent, &VTRegSeqSubPanelController::OnStepRemove, "VTRegSeqSubPanelController::OnStepRemove",
         false);
    bind(RegSeqMoveUpEvent, &VTRegSeqSubPanelController::OnStepMoveUp, "VTRegSeqSubPanelController::OnStepMoveUp",
         false);
    bind(RegSeqMoveDownEvent, &VTRegSeqSubPanelController::OnStepMoveDown,
         "VTRegSeqSubPanelController::OnStepMoveDown", false);
}

// Record changes ------------------------------------------------------------------------------

void VTRegSeqSubPanelController::AddStep()
{
    RegSeqStep step;
    step.type = "REGSEQ_BW";
    step.medium = "REGSEQ_TAP_WATER";
    step.direction = "UP";
    step.lastInput = 0;
    step.removeable = true;
    step.velocityInputAllowed = true;
    step.timeInputAllowed = true;
    step.active = true;
    step.editorFlag = false;
    m_data.steps.push_back(step);
}

namespace {

// The steps whose index is not in `indices`, in their order; the indices refer to `steps`.
std::vector<RegSeqStep> EraseStepsAt(const std::vector<RegSeqStep>& steps, const std::vector<uint32_t>& indices)
{
    // Filling a new list keeps the indices valid throughout: steps A, B, C, D with indices 1 and 3
    // give A, C. A repeated index or one past the end has no effect.
    std::vector<RegSeqStep> kept;
    kept.reserve(steps.size());
    for (size_t i = 0; i < steps.size(); ++i)
        if (std::find(indices.begin(), indices.end(), static_cast<uint32_t>(i)) == indices.end())
            kept.push_back(steps[i]);
    return kept;
}

} // namespace

void VTRegSeqSubPanelController::RemoveSteps()
{
    if (!m_panel)
        return;
    m_data.steps = EraseStepsAt(m_data.steps, m_panel->GetSelectedAndRemoveableRows());
}

void VTRegSeqSubPanelController::StepsMoveUp()
{
    if (!m_panel)
        return;
    auto& steps = m_data.steps;
    for (uint32_t row : m_panel->GetSelectedRows()) {
        m_data.selectedRows.push_back(row - 1u); // wraps outside the list for the first row
        // Row 0 has nothing above it and is not swapped. For row 2 of A, B, C the swap gives A, C,
        // B.
        if (row >= 1 && row < steps.size())
            std::swap(steps[row - 1], steps[row]);
    }
}

void VTRegSeqSubPanelController::StepsMoveDown()
{
    if (!m_panel)
        return;
    m_data.selectedRows.clear();
    auto& steps = m_data.steps;
    for (uint32_t row : m_panel->GetSelectedRows()) {
        m_data.selectedRows.push_back(row + 1u);
        // The sum is formed as size_t, so with a 64-bit size_t the largest row number cannot wrap
        // to 0 and pass the test. The last row stays where it is.
        if (static_cast<size_t>(row) + 1 < steps.size())
            std::swap(steps[row], steps[row + 1]);
    }
}

// A standard exception from the calculation is logged and goes no further, so the calling handler
// still reaches Show.
void VTRegSeqSubPanelController::Calculate()
{
    if (!m_project)
        return;
    try {
        m_project->CalculateDesign();
    } catch (const std::exception& e) {
        // The text alone, with the controller as source, in the project's log and the user's.
        if (ILogger* logger = m_project->GetLogger().Get())
            logger->Log(e.what(), LogSource{"vt_regseq_seq_controller", "Calculate", __LINE__});
        // The message is passed as an argument to "%s", so a percent sign in it is not read as a
        // format.
        wxLogger(wxLOG_Error, __FILE__, __LINE__, "Calculate", "vt_regseq_seq_controller")
            .Log("%s", wxString::FromUTF8(e.what()));
    }
}

void VTRegSeqSubPanelController::GetDataFromView()
{
    if (m_panel)
        m_data = m_panel->GetData();
}

void VTRegSeqSubPanelController::SetDataToView()
{
    if (m_panel)
        m_panel->SetData(m_data);
}

void VTRegSeqSubPanelController::LoadDataFromDetails()
{
    if (m_project)
        m_data = m_project->GetRegSeqData();
}

void VTRegSeqSubPanelController::SaveDataToProject()
{
    if (m_project)
        m_project->SaveRegSeqData(m_data);
}

void VTRegSeqSubPanelController::Reload()
{
    LoadDataFromDetails();
}

void VTRegSeqSubPanelController::Show()
{
    SetDataToView();
}

// Handlers ------------------------------------------------------------------------------------

void VTRegSeqSubPanelController::OnUIUpdate(wxCommandEvent&)
{
    // The reload follows the calculation, so whatever that leaves in the project's sequence data
    // is what the panel shows.
    GetDataFromView();
    SaveDataToProject();
    Calculate();
    Reload();
    Show();
}

void VTRegSeqSubPanelController::OnRemarksChanged(wxCommandEvent&)
{
    // Remarks are saved and shown again without a calculation.
    GetDataFromView();
    SaveDataToProject();
    Reload();
    Show();
}

void VTRegSeqSubPanelController::OnStepAdd(wxCommandEvent&)
{
    AddStep();
    SaveDataToProject();
    Reload();
    Calculate();
    Show();
}

void VTRegSeqSubPanelController::OnStepRemove(wxCommandEvent&)
{
    // The selected rows are read from the panel, so this has to run before Show gives it the
    // shortened list.
    RemoveSteps();
    SaveDataToProject();
    Reload();
    Calculate();
    Show();
}

void VTRegSeqSubPanelController::OnStepMoveUp(wxCommandEvent&)
{
    ClearSelectedGridRows();
    StepsMoveUp();
    SaveDataToProject();
    Reload();
    Show();
}

void VTRegSeqSubPanelController::OnStepMoveDown(wxCommandEvent&)
{
    ClearSelectedGridRows();
    StepsMoveDown();
    SaveDataToProject();
    Reload();
    Show();
}

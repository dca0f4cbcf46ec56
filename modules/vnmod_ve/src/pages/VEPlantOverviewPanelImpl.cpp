/*
 * Completes the shared overview page for a VEProject, taking its active messages from the
 * project's VEG_PLANT_OVERVIEW group.
 */
#include "VEPlantOverviewPanelImpl.h"

#include <vnmod_ve/VEProject.h>
#include <vncommon/messages/VEMessages.h>

namespace iex::ve
{

VEPlantOverviewPanelImpl::VEPlantOverviewPanelImpl(VEProject* project, wxWindow* parent, const wxString& dataFolder,
                                                   int id, const wxPoint& pos, const wxSize& size, long style)
    : VEPlantOverviewPanelBase(project, parent, dataFolder, id, pos, size, style), m_project(project)
{
    // Runs here because during the base constructor virtual calls would not yet reach this class's
    // DoGetActiveMessages, nor would m_project be set.
    Create();
}

VEPlantOverviewPanelImpl::~VEPlantOverviewPanelImpl() = default;

std::vector<std::string> VEPlantOverviewPanelImpl::DoGetActiveMessages() const
{
    return m_project ? m_project->GetActiveMessagesFromGroup(VEG_PLANT_OVERVIEW) : std::vector<std::string>{};
}

} // namespace iex::ve

#include "VECPlantOverviewPanelImpl.h"

#include <vnmod_ve/VEBaseProject.h>
#include <vncommon/messages/VEMessages.h>

namespace iex::vec
{

VECPlantOverviewPanelImpl::VECPlantOverviewPanelImpl(iex::ve::VEBaseProject* project, wxWindow* parent,
                                                     const wxString& dataFolder, int id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : iex::ve::VEPlantOverviewPanelBase(project, parent, dataFolder, id, pos, size, style), m_project(project)
{
    Create();
    SetScrollRate(1, 1);
}

VECPlantOverviewPanelImpl::~VECPlantOverviewPanelImpl() = default;

// The check's own message group of this page (it holds no message), with the project's values
// put into its texts.
std::vector<std::string> VECPlantOverviewPanelImpl::DoGetActiveMessages() const
{
    return m_project ? m_project->GetPageMessages(VEG_PLANT_OVERVIEW) : std::vector<std::string>{};
}

} // namespace iex::vec

#include "VEPlantOverviewPanelImpl.h"

#include <vnmod_ve/VEProject.h>
#include <vncommon/messages/VEMessages.h>

#include <wx/sizer.h>

namespace iex::ve
{

VEPlantOverviewPanelImpl::VEPlantOverviewPanelImpl(VEProject* project, wxWindow* parent, const wxString& dataFolder,
                                                   int id, const wxPoint& pos, const wxSize& size, long style)
    : iex::IEXPlantOverviewPanelImpl(project, parent, dataFolder, id, pos, size, style), m_project(project)
{
    Create();
}

VEPlantOverviewPanelImpl::~VEPlantOverviewPanelImpl() = default;

long VEPlantOverviewPanelImpl::GetPanelProjectStatus() const
{
    return 8;
}

void VEPlantOverviewPanelImpl::DoResetMessages()
{
    DoSendVisualizeMessageEvent();
}

std::vector<std::string> VEPlantOverviewPanelImpl::DoGetActiveMessages() const
{
    return m_project ? m_project->GetActiveMessagesFromGroup(VEG_PLANT_OVERVIEW) : std::vector<std::string>{};
}

wxSizer* VEPlantOverviewPanelImpl::DoCreateSvgPanelSizer() const
{
    const bool stacked = m_project && m_project->IsTwoFilterC() && m_project->IsTwoFilterA();
    return new wxFlexGridSizer(stacked ? 1 : 2, wxSize(0, 0));
}

} // namespace iex::ve

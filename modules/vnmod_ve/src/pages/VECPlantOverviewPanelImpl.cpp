#include "VECPlantOverviewPanelImpl.h"

#include <vnmod_ve/VEBaseProject.h>
#include <vncommon/messages/VEMessages.h>

#include <wx/sizer.h>

namespace iex::vec
{

VECPlantOverviewPanelImpl::VECPlantOverviewPanelImpl(iex::ve::VEBaseProject* project, wxWindow* parent,
                                                     const wxString& dataFolder, int id, const wxPoint& pos,
                                                     const wxSize& size, long style)
    : iex::IEXPlantOverviewPanelImpl(project, parent, dataFolder, id, pos, size, style), m_project(project)
{
    Create();
    SetScrollRate(1, 1);
}

VECPlantOverviewPanelImpl::~VECPlantOverviewPanelImpl() = default;

long VECPlantOverviewPanelImpl::GetPanelProjectStatus() const
{
    return 8;
}

void VECPlantOverviewPanelImpl::DoResetMessages()
{
    DoSendVisualizeMessageEvent();
}

// The check's own message group of this page (it holds no message), with the project's values
// put into its texts.
std::vector<std::string> VECPlantOverviewPanelImpl::DoGetActiveMessages() const
{
    return m_project ? m_project->GetPageMessages(VEG_PLANT_OVERVIEW) : std::vector<std::string>{};
}

wxSizer* VECPlantOverviewPanelImpl::DoCreateSvgPanelSizer() const
{
    const bool stacked = m_project && m_project->IsTwoFilterC() && m_project->IsTwoFilterA();
    return new wxFlexGridSizer(stacked ? 1 : 2, wxSize(0, 0));
}

} // namespace iex::vec

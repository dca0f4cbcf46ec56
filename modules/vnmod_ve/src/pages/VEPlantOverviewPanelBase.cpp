/*
 * Gives the overview pages a fixed status of 8, answers a message reset by sending the visualize
 * event, and picks the drawing grid's column count from the project.
 */
#include "VEPlantOverviewPanelBase.h"

#include <vnmod_ve/VEBaseProject.h>

#include <wx/sizer.h>

namespace iex::ve
{

VEPlantOverviewPanelBase::VEPlantOverviewPanelBase(VEBaseProject* project, wxWindow* parent,
                                                   const wxString& dataFolder, int id, const wxPoint& pos,
                                                   const wxSize& size, long style)
    : iex::IEXPlantOverviewPanelImpl(project, parent, dataFolder, id, pos, size, style), m_lineProject(project)
{
}

VEPlantOverviewPanelBase::~VEPlantOverviewPanelBase() = default;

long VEPlantOverviewPanelBase::GetPanelProjectStatus() const
{
    return 8;
}

void VEPlantOverviewPanelBase::DoResetMessages()
{
    DoSendVisualizeMessageEvent();
}

wxSizer* VEPlantOverviewPanelBase::DoCreateSvgPanelSizer() const
{
    // The sizer's first argument counts columns, and rows are added as needed; a single two-filter
    // side, or a null project, still gets two columns.
    const bool stacked = m_lineProject && m_lineProject->IsTwoFilterC() && m_lineProject->IsTwoFilterA();
    return new wxFlexGridSizer(stacked ? 1 : 2, wxSize(0, 0));
}

} // namespace iex::ve

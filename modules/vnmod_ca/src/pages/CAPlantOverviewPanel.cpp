// The plant overview page of the chlor-alkali module: the drawing of the filters.
#include "CAPages.h"

#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

namespace iex::ca
{

namespace
{

// The overview lists the messages of its own group; a reset clears those of the design pages. It
// holds no input control of its own, so its window is made with the plain style (the toolkit
// marks it for keyboard navigation itself once a child takes the focus).
class CAPlantOverviewPanelImpl : public IEXPlantOverviewPage
{
public:
    CAPlantOverviewPanelImpl(CAProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPage(project, parent, dataFolder, 8, wxHORIZONTAL,
                               [project] { return project->GetPageMessages(CAG_PLANT_OVERVIEW); }, false, {}, 0),
          m_caProject(project)
    {
    }

protected:
    void DoResetMessages() override
    {
        for (int group : {CAG_ARRANGEMENT, CAG_RESINS_REGENERANTS, CAG_PLANT_DESIGN, CAG_REGENERATION_SEQUENCE,
                          CAG_PLANT_OVERVIEW})
            m_caProject->ResetMessageGroup(group);
        DoSendVisualizeMessageEvent();
    }

private:
    CAProject* m_caProject;
};

} // namespace

ModulePanelBase* CreateCAPlantOverviewPage(CAProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new CAPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::ca

// The overview page of the basic design: the drawing of the designed filter with its figures.
#include "BDPages.h"

#include <vngui/iex/IEXPlantOverviewPanelImpl.h>

#include <vncommon/messages/BDMessages.h>

namespace bd
{

ModulePanelBase* CreatePlantOverviewPage(BDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    // The drawing of the designed filter with its figures, and the design's messages.
    return new iex::IEXPlantOverviewPage(
        project, parent, dataFolder, 6, wxVERTICAL,
        [project] { return project->GetActiveMessagesFromGroup(BD_MSGGROUP_PLANT_OVERVIEW); }, true);
}

} // namespace bd

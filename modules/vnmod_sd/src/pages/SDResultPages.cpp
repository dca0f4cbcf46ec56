// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "SDPages.h"

#include <vngui/HandlerGuard.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/ImageLoader.h>
#include <vngui/WaterClipboard.h>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>

#include <wx/intl.h>
#include <wx/notebook.h>
#include <wx/toplevel.h>

namespace iex::sd
{

namespace
{

// ---- Cost calculations ----------------------------------------------------------------------

// The ion-exchange cost page with the softening line's resins: the first step's resin, and the
// second step's where it stands in a filter of its own or as the second layer of a layered bed.
class SDCostsPanel : public IEXCostsPage
{
public:
    SDCostsPanel(SDProject* project, wxWindow* parent)
        : IEXCostsPage(project, parent, 7, [project] { return project->GetActiveMessagesFromGroup(SDG_COSTS); }),
          m_sdProject(project)
    {
        Build(parent);
    }

    void CheckProjectArrangement() override
    {
        AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 1, 1, 1, 1), 1, 1, 1, 1);
        if (m_sdProject->HasTwoSteps() && m_sdProject->HasTwoFilters())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 1), 2, 1, 1, 1);
        else if (m_sdProject->IsLayered())
            AddToFilterarray(m_sdProject->GetText("compcomp/resin.name", 2, 1, 1, 2), 2, 1, 1, 2);
        if (m_sdProject->GetDouble("project/vol.inert.total") != 0.0)
            m_hasInertResin1 = true;
        if (m_sdProject->GetDouble("project/vol.inert.total.uc") != 0.0)
            m_hasInertResin2 = true;
    }

private:
    SDProject* m_sdProject;
};

} // namespace


VtPanel* CreateCostPage(SDProject* project, wxWindow* parent)
{
    return new SDCostsPanel(project, parent);
}

// The plant's drawings one above the other.
ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new IEXPlantOverviewPage(project, parent, dataFolder, 7, wxVERTICAL,
                                    [project] { return project->GetActiveMessagesFromGroup(SDG_PLANT_OVERVIEW); });
}

} // namespace iex::sd

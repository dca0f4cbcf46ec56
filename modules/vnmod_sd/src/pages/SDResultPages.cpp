// "Regeneration sequence", "Cost calculations" and "Plant overview".
#include "SDPages.h"

#include <vngui/app/HandlerGuard.h>
#include <vngui/iex/IEXCostsPage.h>
#include <vngui/iex/IEXPlantOverviewPanelImpl.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/feed/WaterClipboard.h>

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
        : IEXCostsPage(project, parent, 7, [project] { return project->GetPageMessages(SDG_COSTS); }),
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

protected:
    // Opening the page raises the status to the page's; a cost entry leaves it where it is.
    void DoResetProjectStatus() override {}

private:
    SDProject* m_sdProject;
};

} // namespace


VtPanel* CreateCostPage(SDProject* project, wxWindow* parent)
{
    return new SDCostsPanel(project, parent);
}

namespace
{

// The plant's drawings side by side; the page stands beyond the cost page. It has no inputs to
// move between: no tab traversal.
class SDPlantOverviewPanelImpl : public IEXPlantOverviewPage
{
public:
    SDPlantOverviewPanelImpl(SDProject* project, wxWindow* parent, const wxString& dataFolder)
        : IEXPlantOverviewPage(project, parent, dataFolder, 8, wxHORIZONTAL,
                               [project] { return project->GetPageMessages(SDG_PLANT_OVERVIEW); }, false, {}, 0),
          m_sdProject(project)
    {
    }

protected:
    // What the water analysis said stays; the design pages' messages go.
    void DoResetMessages() override
    {
        for (int group : {1, 3, 2, 4, 5, 7})
            m_sdProject->ResetMessageGroup(group);
        DoSendVisualizeMessageEvent();
    }

private:
    SDProject* m_sdProject;
};

} // namespace

ModulePanelBase* CreatePlantOverviewPage(SDProject* project, wxWindow* parent, const wxString& dataFolder)
{
    return new SDPlantOverviewPanelImpl(project, parent, dataFolder);
}

} // namespace iex::sd

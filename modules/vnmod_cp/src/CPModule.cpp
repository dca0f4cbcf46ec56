// The module object that the plug-in's entry point returns, and the factory of its pages: the
// polisher is designed on the mixed bed's pages, which work on its project, with its primary
// cation step beside the mixed bed where both have something to show.
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPProject.h>

#include "pages/CPAnalysisPage.h"
#include "pages/CPOverviewPage.h"
#include "pages/CPPrimaryPage.h"

namespace iex::cp
{

Project* CPModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    // Memory that cannot be had is the caller's to handle: the allocation error passes on.
    return new CPProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* CPModuleBase::CreateProjectPanelFactory()
{
    // A factory whose name list cannot be filled is released before the allocation error passes on.
    return new cp_ProjectPanelFactory();
}

void CPModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory) { delete factory; }

cp_ProjectPanelFactory::cp_ProjectPanelFactory()
    : m_pages{"Water analysis",        "Resins and regenerants", "Filter dimensioning",
              "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

VtPanel* cp_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* cp = dynamic_cast<CPProject*>(project);
    if (!cp)
        return nullptr;
    if (name == "Water analysis")
        return CreateAnalysisPage(cp, parent, help);
    if (name == "Resins and regenerants")
        return CreateResinsPage(cp, parent);
    if (name == "Filter dimensioning")
        return CreatePolisherFilterPage(cp, parent);
    if (name == "Regeneration sequence")
        return CreateRegenerationSequencePage(cp, parent);
    if (name == "Cost calculations")
        return CreateCostPage(cp, parent);
    if (name == "Plant overview")
        return CreatePlantOverviewPage(cp, paths, parent);
    return nullptr;
}

} // namespace iex::cp

// A module object that cannot be allocated raises the allocation error to the module factory,
// as the module's projects and page factories do.
VN_MODULE_ENTRY_POINTS_RAISING(iex::cp::CPModuleBase, "2.0.0.100")

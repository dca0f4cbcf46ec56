// The module object that the plug-in's entry point returns, and the factory of its pages: the
// polisher is designed on the mixed bed's pages, which work on its project, with its primary
// cation step beside the mixed bed where both have something to show.
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPProject.h>

#include "pages/CPAnalysisPage.h"
#include "pages/CPOverviewPage.h"
#include "pages/CPPrimaryPage.h"

#include <new>

namespace iex::cp
{

Project* CPModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) CPProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* CPModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) cp_ProjectPanelFactory();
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

VN_MODULE_ENTRY_POINTS(iex::cp::CPModuleBase, "2.0.0.100")

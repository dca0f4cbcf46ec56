// The module object that the plug-in's entry point returns, and the factory of its pages: the
// polisher is designed on the mixed bed's pages, which work on its project, with the page of its
// primary cation filter after the resins.
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPProject.h>

#include "pages/CPPrimaryPage.h"
#include "pages/MBPages.h"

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
    : m_pages{"Water analysis",      "Arrangement",           "Resins and regenerants", "Primary cation filter",
              "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

VtPanel* cp_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* cp = dynamic_cast<CPProject*>(project);
    if (!cp)
        return nullptr;
    // The mixed bed's pages keep their own numbering: the primary filter's page is not one of them.
    int mixedBedIndex = 0;
    for (const wxString& page : m_pages)
    {
        if (page == "Primary cation filter")
        {
            if (name == page)
                return CreatePrimaryCationPage(cp, parent);
            continue;
        }
        if (page == name && page == "Regeneration sequence")
            return CreateRegenerationSequencePage(cp, paths, parent, help);
        if (page == name && page == "Cost calculations")
            return cp->GetArrangementType() == "RTUMB" ? nullptr : CreateCostPage(cp, parent);
        if (page == name)
            return iex::mb::CreateMixedBedPage(mixedBedIndex, cp, paths, parent, help);
        ++mixedBedIndex;
    }
    return nullptr;
}

} // namespace iex::cp

VN_MODULE_ENTRY_POINTS(iex::cp::CPModuleBase, "2.0.0.100")

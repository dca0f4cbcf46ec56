// The module object that the plug-in's entry point returns, and the factory of its pages: the
// polisher is designed on the mixed bed's pages, which work on its project.
#include <vnmod_cp/CPModule.h>
#include <vnmod_cp/CPProject.h>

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
    : m_pages{"Water analysis",        "Arrangement",       "Resins and regenerants", "Filter dimensioning",
              "Regeneration sequence", "Cost calculations", "Plant overview"}
{
}

VtPanel* cp_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* cp = dynamic_cast<CPProject*>(project);
    if (!cp)
        return nullptr;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return iex::mb::CreateMixedBedPage(static_cast<int>(i), cp, paths, parent, help);
    return nullptr;
}

} // namespace iex::cp

VN_MODULE_ENTRY_POINTS(iex::cp::CPModuleBase, "2.0.0.100")

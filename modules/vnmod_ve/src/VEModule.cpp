/*
 * Creates the module's projects and its page factory, which turns a page name into an index and
 * has CreateLinePage build the panel.
 */
#include <vnmod_ve/VEModule.h>
#include <vnmod_ve/VEProject.h>

#include "pages/VEPages.h"

#include <vnbase/environment/IPaths.h>

#include <new>

namespace iex::ve
{

Project* VEModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    // With nothrow, failed allocation of the object yields null rather than std::bad_alloc;
    // exceptions from the constructor still propagate.
    return new (std::nothrow)
        VEProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VEModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) ve_ProjectPanelFactory();
}

void VEModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    // Matches the plain new in CreateProjectPanelFactory; a null factory is harmless.
    delete factory;
}

// List position is the page number handed to CreateLinePage, so "Regeneration sequence" is 5;
// reordering names changes which number each sends.
ve_ProjectPanelFactory::ve_ProjectPanelFactory()
    : m_pages{"Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
              "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

int ve_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* ve_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    // A null project or another project type gives null here, so no panel is made.
    auto* ve = dynamic_cast<VEProject*>(project);
    if (!ve)
        return nullptr;
    const int page = FindPage(name);
    if (page < 0)
        return nullptr;
    return CreateLinePage(page, ve, name, paths, parent, help);
}

} // namespace iex::ve

VN_MODULE_ENTRY_POINTS(iex::ve::VEModuleBase, "2.0.0.100")

#include <vnmod_ro/ROModule.h>
#include <vnmod_ro/ROProject.h>

#include <new>

Project* ROModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) ROProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* ROModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) ro_ProjectPanelFactory();
}

void ROModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

ro_ProjectPanelFactory::ro_ProjectPanelFactory()
    : m_names{"Water analysis", "Design", "Power consumption", "Post-treatment", "Cost calculations"}
{
}

int ro_ProjectPanelFactory::FindPage(const wxString& pageName) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == pageName)
            return static_cast<int>(i);
    return -1;
}

VtPanel* ro_ProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths&,
                                                    wxWindow*, const VTHelpFileProvider&)
{
    if (!dynamic_cast<ROProject*>(project))
        return nullptr;
    if (FindPage(pageName) < 0)
        return nullptr;
    // The page classes of this module live in its page library, which this build does not
    // contain yet; without them no page can be made.
    return nullptr;
}

VN_MODULE_ENTRY_POINTS(ROModuleBase, "2.0.0.100")

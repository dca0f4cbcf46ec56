#include <vnmod_vozi/VOZIModule.h>
#include <vnmod_vozi/VOZIProject.h>

#include <new>

Project* VOZIModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                       bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) VOZIProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VOZIModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) vozi_ProjectPanelFactory();
}

void VOZIModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

vozi_ProjectPanelFactory::vozi_ProjectPanelFactory()
    : m_names{"Water analysis", "Design", "Power consumption", "Post-treatment", "Cost calculations"}
{
}

int vozi_ProjectPanelFactory::FindPage(const wxString& pageName) const
{
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == pageName)
            return static_cast<int>(i);
    return -1;
}

VtPanel* vozi_ProjectPanelFactory::createProjectPanel(const wxString& pageName, Project* project, const IPaths&,
                                                      wxWindow*, const VTHelpFileProvider&)
{
    if (!dynamic_cast<VOZIProject*>(project) || FindPage(pageName) < 0)
        return nullptr;
    return nullptr;
}

VN_MODULE_ENTRY_POINTS(VOZIModuleBase, "2.0.0.100")

#include <vnmod_uf/UFModule.h>
#include <vnmod_uf/UFProject.h>

#include <new>

Project* UFModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    return new (std::nothrow)
        UFProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* UFModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) UFProjectPanelFactory();
}

void UFModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

UFProjectPanelFactory::UFProjectPanelFactory() : m_names{"Water analysis", "Design"} {}

VtPanel* UFProjectPanelFactory::createProjectPanel(const wxString&, Project*, const IPaths&, wxWindow*,
                                                   const VTHelpFileProvider&)
{
    // The pages of this module are not part of this build; the project window shows none.
    return nullptr;
}

VN_MODULE_ENTRY_POINTS(UFModuleBase, "2.0.0.100")

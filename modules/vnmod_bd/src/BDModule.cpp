#include <vnmod_bd/BDModule.h>
#include <vnmod_bd/BDProject.h>

namespace bd
{

Project* BDModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    return new BDProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* BDModuleBase::CreateProjectPanelFactory()
{
    return new bd_ProjectPanelFactory();
}

void BDModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

bd_ProjectPanelFactory::bd_ProjectPanelFactory()
    : m_pages{"Feed analysis", "Plant design", "Regeneration sequence", "Plant overview"}
{
}

VtPanel* bd_ProjectPanelFactory::createProjectPanel(const wxString&, Project*, const IPaths&, wxWindow*,
                                                    const VTHelpFileProvider&)
{
    return nullptr;
}

} // namespace bd

VN_MODULE_ENTRY_POINTS(bd::BDModuleBase, "2.0.0.100")

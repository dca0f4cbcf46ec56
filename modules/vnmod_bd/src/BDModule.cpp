#include <vnmod_bd/BDModule.h>
#include <vnmod_bd/BDProject.h>

#include "pages/BDPageBase.h"

#include <vnbase/IPaths.h>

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

VtPanel* bd_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* bd = dynamic_cast<BDProject*>(project);
    if (!bd)
        return nullptr;
    int page = -1;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            page = static_cast<int>(i);
    if (page < 0)
        return nullptr;
    // The module pages live in a wrapper that the project window handles like any page; a page
    // that cannot be built leaves nothing half-made behind.
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        ModulePanelBase* content = nullptr;
        switch (page)
        {
        case 0:
            content = CreateFeedAnalysisPage(bd, wrapper);
            break;
        case 1:
            content = CreatePlantDesignPage(bd, wrapper);
            wrapper->SetWhatIfTable("regparm_plantfilter", &help);
            break;
        case 2:
            content = CreateRegenerationSequencePage(bd, wrapper);
            break;
        default:
            content = CreatePlantOverviewPage(bd, wrapper, wxString::FromUTF8(paths.GetDataPath()));
            break;
        }
        wrapper->SetPage(content);
        content->UpdateProjectStatus();
    }
    catch (...)
    {
        wrapper->Destroy();
        throw;
    }
    return wrapper;
}

} // namespace bd

VN_MODULE_ENTRY_POINTS(bd::BDModuleBase, "2.0.0.100")

#include <vnmod_sd/SDModule.h>
#include <vnmod_sd/SDProject.h>

#include "pages/SDPageBase.h"

#include <vnbase/IPaths.h>

#include <new>

namespace iex::sd
{

Project* SDModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    return new (std::nothrow) SDProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* SDModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) sd_ProjectPanelFactory();
}

void SDModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

sd_ProjectPanelFactory::sd_ProjectPanelFactory()
    : m_pages{"Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
              "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

int sd_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* sd_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* sd = dynamic_cast<SDProject*>(project);
    if (!sd)
        return nullptr;
    const int page = FindPage(name);
    if (page < 0)
        return nullptr;
    if (page == 0)
        return static_cast<VtPanel*>(CreateAnalysisPage(sd, parent, help));
    if (page == 6)
        return CreateCostPage(sd, parent);
    // The module pages live in a wrapper, which the project window handles like any page; a
    // page that cannot be built leaves nothing half-made behind.
    auto* wrapper = new DetailPageWrapper(parent);
    try
    {
        ModulePanelBase* content = nullptr;
        switch (page)
        {
        case 1:
            content = CreateArrangementPage(sd, wrapper);
            break;
        case 2:
            content = CreateRegenerationParameterPage(sd, wrapper);
            break;
        case 3:
            content = CreatePlantPage(sd, wrapper);
            break;
        case 4:
            content = CreateFilterPage(sd, wrapper);
            break;
        case 5:
            content = CreateRegenerationSequencePage(sd, wrapper);
            break;
        default:
            content = CreatePlantOverviewPage(sd, wrapper, wxString::FromUTF8(paths.GetDataPath()));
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

} // namespace iex::sd

VN_MODULE_ENTRY_POINTS(iex::sd::SDModuleBase, "2.0.0.100")

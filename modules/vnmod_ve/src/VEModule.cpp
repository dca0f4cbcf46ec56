#include <vnmod_ve/VEModule.h>
#include <vnmod_ve/VEProject.h>

#include "pages/VEPageBase.h"

#include <vnbase/IPaths.h>

#include <new>

namespace iex::ve
{

Project* VEModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    return new (std::nothrow)
        VEProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VEModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) ve_ProjectPanelFactory();
}

void VEModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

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
    auto* ve = dynamic_cast<VEProject*>(project);
    if (!ve)
        return nullptr;
    const int page = FindPage(name);
    if (page < 0)
        return nullptr;
    // A page that cannot be built says why and leaves nothing half-made behind; the project
    // window stays usable and the user may choose another page.
    VEPageWrapper* wrapper = nullptr;
    try
    {
        if (page == 0)
            return static_cast<VtPanel*>(CreateAnalysisPage(ve, parent, help));
        if (page == 6)
            return CreateCostPage(ve, parent);
        // The module pages live in a wrapper, which the project window handles like any page.
        wrapper = new VEPageWrapper(parent);
        ModulePanelBase* content = nullptr;
        switch (page)
        {
        case 1:
            content = CreateArrangementPage(ve, wrapper);
            break;
        case 2:
            content = CreateResinsPage(ve, wrapper);
            break;
        case 3:
            content = CreatePlantPage(ve, wrapper);
            break;
        case 4:
            content = CreateFilterPage(ve, wrapper);
            break;
        case 5:
            content = CreateRegenerationSequencePage(ve, wrapper);
            break;
        default:
            content = CreatePlantOverviewPage(ve, wrapper, wxString::FromUTF8(paths.GetDataPath()));
            break;
        }
        wrapper->SetPage(content);
        content->UpdateProjectStatus();
        return wrapper;
    }
    catch (const std::exception& e)
    {
        if (wrapper)
            wrapper->Destroy();
        gui_utils::ReportHandlerError(name, wxString::FromUTF8(e.what()));
        return nullptr;
    }
}

} // namespace iex::ve

VN_MODULE_ENTRY_POINTS(iex::ve::VEModuleBase, "2.0.0.100")

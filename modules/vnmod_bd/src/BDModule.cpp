#include <vnmod_bd/BDModule.h>
#include <vnmod_bd/BDProject.h>

#include "pages/BDPages.h"

#include <vnbase/environment/IPaths.h>
#include <vngui/panels/PageFrame.h>

#include <wx/intl.h>

namespace bd
{

Project* BDModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    // Memory that cannot be had is the caller's to handle: the allocation error passes on.
    return new BDProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* BDModuleBase::CreateProjectPanelFactory()
{
    // A factory whose name list cannot be filled is released before the allocation error passes on.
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
    for (std::size_t i = 0; i < m_pages.size() && page < 0; ++i)
        if (m_pages[i] == name)
            page = static_cast<int>(i);
    if (page < 0)
        return nullptr;
    // The module pages live in a wrapper that the project window handles like any page.
    const long hostStyle = (page == 1 || page == 2) ? kBDEditPageHostStyle : 0;
    DetailPageWrapper* wrapped = DetailPageWrapper::Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
        wrapper->SetName(wxString()); // the host's window has no name, as its page's
        switch (page)
        {
        case 0:
            return CreateFeedAnalysisPage(bd, wrapper);
        case 1:
            wrapper->SetWhatIfTable("regparm_plantfilter", &help, wxTRANSLATE("An exception occured"));
            return CreatePlantDesignPage(bd, wrapper);
        case 2:
            return CreateRegenerationSequencePage(bd, wrapper);
        default:
            return CreatePlantOverviewPage(bd, wrapper, wxString::FromUTF8(paths.GetDataPath()));
        }
    }, hostStyle);
    // The feed analysis and the plant overview and their wrappers take no style of their own. The
    // toolkit gives every panel tab traversal whatever style it is made with, so the style is set
    // again once they stand (the toolkit moves the focus between the fields by itself).
    if (page == 3)
        return AsViewInWrapper(wrapped);
    if (page == 0)
    {
        WithStyle(wrapped->GetPage(), 0);
        WithStyle(wrapped, 0);
    }
    return wrapped;
}

} // namespace bd

// A module object that cannot be allocated raises the allocation error to the module factory,
// as the module's projects and page factories do.
VN_MODULE_ENTRY_POINTS_RAISING(bd::BDModuleBase, "2.0.0.100")

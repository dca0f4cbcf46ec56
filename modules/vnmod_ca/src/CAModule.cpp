/*
 * Creates the chlor-alkali project and builds its pages on request. The module object hands out
 * the project and a panel factory; the factory turns a page name into its position in m_pages, and
 * that number selects the page to build. A panel works on the project passed in with the request,
 * as the factory keeps none.
 */
#include <vnmod_ca/CAModule.h>
#include <vnmod_ca/CAProject.h>

#include "pages/CAPages.h"

#include <vnbase/environment/IPaths.h>

#include <new>

namespace iex::ca
{

Project* CAModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion, int projectId,
                                     bool copy, const LoggerRef& logger)
{
    // Null when memory runs out; an exception from the constructor still passes through.
    return new (std::nothrow) CAProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* CAModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) ca_ProjectPanelFactory();
}

void CAModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    // Frees what CreateProjectPanelFactory allocated with new; null is harmless.
    delete factory;
}

// The order is binding: createProjectPanel tests positions, so "Plant design" must stay at 3 and
// "Plant overview" at 5.
ca_ProjectPanelFactory::ca_ProjectPanelFactory()
    : m_pages{"Feed analysis", "Arrangement", "Resins and regenerants", "Plant design", "Regeneration sequence",
              "Plant overview"}
{
}

int ca_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* ca_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                    wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* ca = dynamic_cast<CAProject*>(project);
    const int page = FindPage(name);
    // Another module's project, a null one or an unknown name ends here, before any wrapper
    // exists.
    if (!ca || page < 0)
        return nullptr;
    // Read for every page the factory builds (the path provider logs what it returns); the plant
    // overview draws from it.
    const wxString dataPath = wxString::FromUTF8(paths.GetDataPath());
    return DetailPageWrapper::Wrap(parent, [&](DetailPageWrapper* wrapper) -> ModulePanelBase* {
        wrapper->SetName(wxString()); // the host's window has no name, as its page's
        if (page == 5)
            return CreateCAPlantOverviewPage(ca, wrapper, dataPath);
        DetailPage* built = CreateCAPage(page, ca, wrapper);
        built->Build();
        if (page == 3)
            wrapper->SetWhatIfTable("plantfilter", &help, "An exception occured in ShowWhatIf");
        return built;
    });
}

} // namespace iex::ca

VN_MODULE_ENTRY_POINTS(iex::ca::CAModuleBase, "2.0.0.100")

#include <vnmod_sd/SDModule.h>
#include <vnmod_sd/SDProject.h>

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

VtPanel* sd_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths&,
                                                    wxWindow*, const VTHelpFileProvider&)
{
    if (!dynamic_cast<SDProject*>(project))
        return nullptr;
    if (FindPage(name) < 0)
        return nullptr;
    // The module's pages are built with the page framework, which is not part of this library
    // yet; without them no page can be made.
    return nullptr;
}

} // namespace iex::sd

VN_MODULE_ENTRY_POINTS(iex::sd::SDModuleBase, "2.0.0.100")

#include <vnmod_ve/VEModule.h>
#include <vnmod_ve/VEProject.h>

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

VtPanel* ve_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths&,
                                                    wxWindow*, const VTHelpFileProvider&)
{
    if (!dynamic_cast<VEProject*>(project))
        return nullptr;
    if (FindPage(name) < 0)
        return nullptr;
    // The module's pages live in its page library, which this build does not contain yet;
    // without them no page can be made.
    return nullptr;
}

} // namespace iex::ve

VN_MODULE_ENTRY_POINTS(iex::ve::VEModuleBase, "2.0.0.100")

#include <vnmod_vec/VECModule.h>
#include <vnmod_vec/VECProject.h>

#include <new>

namespace iex::vec
{

Project* VECModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    return new (std::nothrow)
        VECProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VECModuleBase::CreateProjectPanelFactory()
{
    return new (std::nothrow) vec_ProjectPanelFactory();
}

void VECModuleBase::DeleteProjectPanelFactory(ProjectPanelFactory* factory)
{
    delete factory;
}

vec_ProjectPanelFactory::vec_ProjectPanelFactory()
    : m_pages{"Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
              "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"}
{
}

int vec_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* vec_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths&,
                                                    wxWindow*, const VTHelpFileProvider&)
{
    if (!dynamic_cast<VECProject*>(project))
        return nullptr;
    if (FindPage(name) < 0)
        return nullptr;
    // The module's pages live in its page library, which this build does not contain yet;
    // without them no page can be made.
    return nullptr;
}

} // namespace iex::vec

VN_MODULE_ENTRY_POINTS(iex::vec::VECModuleBase, "2.0.0.100")

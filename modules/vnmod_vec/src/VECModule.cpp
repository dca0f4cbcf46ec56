#include <vnmod_vec/VECModule.h>
#include <vnmod_vec/VECProject.h>

#include "pages/VEPages.h"

#include <exception>
#include <string>

namespace iex::vec
{

Project* VECModuleBase::CreateProject(int moduleVersion, int moduleMasterVersion, int masterVersion,
                                     int projectId, bool copy, const LoggerRef& logger)
{
    // Memory that cannot be had is the caller's to handle: the allocation error passes on.
    return new VECProject(moduleVersion, moduleMasterVersion, masterVersion, projectId, copy, logger);
}

ProjectPanelFactory* VECModuleBase::CreateProjectPanelFactory()
{
    // A factory whose name list cannot be filled is released before the allocation error passes on.
    return new vec_ProjectPanelFactory();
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

namespace
{
constexpr int kPlantPage = 3;
// The project status the plant page raises the project to.
constexpr long kPlantPageStatus = 4;
} // namespace

void DimensionOnPlantPageOpening(VECProject& project)
{
    const bool initialising = DetailPage::IsFirstOpening(&project, kPlantPageStatus);
    try
    {
        project.PlantDimension(initialising);
    }
    catch (const std::exception& e)
    {
        project.Log(std::string("Plant parameter: ") + e.what());
    }
    if (DetailData* checked = project.FindDetail("project/ds.check"))
        checked->SetValue(true);
}

int vec_ProjectPanelFactory::FindPage(const wxString& name) const
{
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i] == name)
            return static_cast<int>(i);
    return -1;
}

VtPanel* vec_ProjectPanelFactory::createProjectPanel(const wxString& name, Project* project, const IPaths& paths,
                                                     wxWindow* parent, const VTHelpFileProvider& help)
{
    auto* check = dynamic_cast<VECProject*>(project);
    if (!check)
        return nullptr;
    const int page = FindPage(name);
    if (page < 0)
        return nullptr;
    if (page == kPlantPage)
        DimensionOnPlantPageOpening(*check);
    // The check shows the demineralization pages: they ask the project for its messages and
    // take the resin volumes as entries when the project rates an installed line.
    return iex::ve::CreateLinePage(page, check, name, paths, parent, help);
}

} // namespace iex::vec

// A module object that cannot be allocated raises the allocation error to the module factory,
// as the module's projects and page factories do.
VN_MODULE_ENTRY_POINTS_RAISING(iex::vec::VECModuleBase, "2.0.0.100")

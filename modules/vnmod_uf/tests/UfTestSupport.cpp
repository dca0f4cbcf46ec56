/*
 * Builds a loaded project on the test databases and gives it uniform surface water, so a test
 * calls NewProject first and passes the result to EnterSurfaceWater.
 */
#include "UfTestSupport.h"

#include <stdexcept>

namespace uftest
{

std::unique_ptr<UFProject> NewProject()
{
    OpenDatabases();
    auto project = std::make_unique<UFProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("UF");
    // A failed load becomes an exception, so callers never receive a half-made project.
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterSurfaceWater(UFProject& project, double flow, const char* waterType)
{
    // Id 1 is the feed, id 0 the design water; a flow of 50 is stored as 50 in both, not split.
    for (long id : {1L, 0L})
    {
        project.FindLiquidDetail("liquid/flow.rate", id)->SetValue(flow);
        project.FindLiquidDetail("liquid/temp", id)->SetValue(25.0);
        project.FindLiquidDetail("liquid/temp.orig", id)->SetValue(25.0);
        project.FindLiquidDetail("liquid/turbidity", id)->SetValue(2.0);
        project.FindLiquidDetail("liquid/tss", id)->SetValue(1.0);
        project.FindLiquidDetail("liquid/toc", id)->SetValue(3.0);
        project.FindLiquidDetail("liquid/water.type", id)->SetValue(wxString(waterType));
    }
}

} // namespace uftest

/*
 * Builds loaded mixed-bed projects for the tests and fills in their feed water. Both factories
 * share one loader and differ only in the resin choice; neither runs a design, so the caller
 * enters water first and then calls CalculateDesign.
 */
#include "MbProjectSupport.h"

#include <vncore/IonTable.h>

#include <stdexcept>

namespace mbproj
{

namespace
{
std::unique_ptr<iex::mb::MBProject> Loaded(const char* kind, const LoggerRef& logger)
{
    OpenDatabases();
    auto project = std::make_unique<iex::mb::MBProject>(100, 1, 1, 0, false, logger);
    project->GetProjectData()->SetModuleType("MB");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    // The module type stays "MB" for every kind; another kind, such as "MBCHECK", is set as the
    // arrangement, and only once the project has loaded.
    if (wxString(kind) != "MB")
    {
        project->Detail("arrangement/type").SetValue(wxString(kind));
        project->ChangeArrangement();
    }
    return project;
}
} // namespace

std::unique_ptr<iex::mb::MBProject> NewProject(const char* kind, const LoggerRef& logger)
{
    auto project = Loaded(kind, logger);
    // Resins come last, when the arrangement is already that of the requested kind.
    moduletest::ChooseMixedBedResins(*project);
    return project;
}

std::unique_ptr<iex::mb::MBProject> NewBareProject(const char* kind) { return Loaded(kind, LoggerRef()); }

void EnterTwoBedWater(iex::mb::MBProject& project, double flow, double runTime)
{
    const std::pair<const char*, double> ions[] = {
        {"na", 1.15}, {"cl", 0.71}, {"hco3", 0.61}, {"sio2", 0.3}, {"co2", 0.5}};
    // All forms of a concentration are written together to keep them in step: sodium at 1.15 mg/l
    // is about 0.05 meq/l.
    for (const auto& [ion, mgl] : ions)
    {
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(flow);
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(20.0);
    project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(20.0);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(7.0);
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/qbrutto").SetChanged(true);
    project.Detail("project/lz").SetValue(runTime);
    project.Detail("project/lz").SetChanged(true);
    project.Detail("project/wbrutto").SetValue(0.0);
    // Runs after all inputs are set; a test that changes an ion later must call it again before
    // designing.
    project.CalculateFeed();
}

} // namespace mbproj

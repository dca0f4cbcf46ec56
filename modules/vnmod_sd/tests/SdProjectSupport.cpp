/*
 * Builds softening projects for the tests in stages: a loaded project without resins, then the
 * same with a default resin in each step. The databases are opened before a project is made,
 * because loading is followed by resin queries to the master catalogue. A separate call writes the
 * water, flow and run time into an existing project and ends by calculating the feed.
 */
#include "SdProjectSupport.h"

#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sdproj
{

// Sets the module type before Load and throws when Load reports failure, so a test never goes on
// with a half-loaded project.
std::unique_ptr<iex::sd::SDProject> NewBareProject()
{
    OpenDatabases();
    auto project = std::make_unique<iex::sd::SDProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("SD");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

std::unique_ptr<iex::sd::SDProject> NewProject()
{
    auto project = NewBareProject();
    ChooseDefaultResins(*project);
    return project;
}

void ChooseDefaultResins(iex::sd::SDProject& project)
{
    for (const auto& info : project.GetStepInfos())
    {
        wxString name;
        for (const auto& r : MasterDatabase::GetResins("SD", info.process.ToStdString(), info.config.ToStdString(),
                                                       info.kind.ToStdString(), 0.0))
            if (name.empty() || r.status == "D")
            {
                // The first row offered is kept until a row with status "D" replaces it and ends
                // the search. Of three rows where only the second has "D", the second is taken;
                // with no "D" the first stays.
                name = wxString::FromUTF8(r.resin);
                if (r.status == "D")
                    break;
            }
        // Written even when the catalogue offers nothing, so the empty name then replaces an
        // earlier choice.
        project.Detail("compcomp/resin.name", info.stepNo, info.filterNo, info.compartmentNo, info.componentNo)
            .SetValue(name);
    }
}

void EnterFeed(iex::sd::SDProject& project, double flow, double runTime)
{
    // A hard well water: 3 meq/l total hardness (2 calcium, 1 magnesium), 2.5 meq/l hydrogen carbonate.
    const std::pair<const char*, double> ions[] = {{"na", 23.0},    {"ca", 40.08}, {"mg", 12.15},
                                                   {"cl", 35.45},   {"so4", 24.0}, {"hco3", 152.5}};
    // The charges balance: sodium 1, calcium 2 and magnesium 1 make 4 meq/l, as do chloride 1,
    // sulphate 0.5 and hydrogen carbonate 2.5. Changing one ion alone upsets this.
    for (const auto& [ion, mgl] : ions)
    {
        // The entered value, its unit and both converted values are set together, so that the four
        // details of an ion agree.
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(flow);
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(15.0);
    project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(15.0);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(7.4);
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/qbrutto").SetChanged(true);
    project.Detail("project/lz").SetValue(runTime);
    project.Detail("project/lz").SetChanged(true);
    // Comes last, when ions, flow, temperature and pH are all entered.
    project.CalculateFeed();
}

} // namespace sdproj

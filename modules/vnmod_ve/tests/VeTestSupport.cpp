/*
 * Builds the project that the module's tests calculate on, and checks one of its calculated
 * results. NewProject hands out a loaded project, SetUpSampleLine chooses its arrangement and then
 * calls EnterFeed for the water, and ExpectBackwashFillsFreeboard reads back values that a design
 * must already have filled in. All of them pass data through the project's named details, so a
 * changed detail key has to be changed here too.
 */
#include "VeTestSupport.h"

#include <vncommon/BedExpansionDesktopFactory.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/IonTable.h>
#include <vneengine/IEXHelpers.h>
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

namespace vetest
{

std::unique_ptr<iex::ve::VEProject> NewProject()
{
    OpenDatabases();
    auto project = std::make_unique<iex::ve::VEProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("VE");
    // A failed load throws instead of returning null, so callers can use the pointer unchecked and
    // the test fails at its set-up.
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterFeed(iex::ve::VEBaseProject& project, double flow, double runTime, double factor)
{
    const std::pair<const char*, double> ions[] = {{"na", 46.0},    {"ca", 50.0},  {"mg", 12.0},
                                                   {"k", 4.0},      {"cl", 78.0},  {"so4", 48.0},
                                                   {"hco3", 140.0}, {"sio2", 9.0}, {"no3", 6.0}};
    for (const auto& [ion, base] : ions)
    {
        const double mgl = base * factor;
        // The entered value and the mg/l value are the same number because the unit is stored as
        // mg/l; only meq/l needs converting. With a factor of 2, sodium is stored as 92 in both.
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
    // The plant's gross flow is set equal to the flow of feed 1, the only feed written here.
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/lz").SetValue(runTime);
    // Runs last, once the ions, flow, temperature and pH are all stored.
    project.CalculateFeed();
}

void SetUpSampleLine(iex::ve::VEProject& project)
{
    project.Detail("arrangement/type").SetValue(wxString("CAP"));
    project.Detail("arrangement/cap.config.c").SetValue(wxString("WAC-SAC"));
    project.Detail("arrangement/cap.config.a").SetValue(wxString("WBA-SBA"));
    project.Detail("arrangement/cap.process.c").SetValue(wxString("GG"));
    project.Detail("arrangement/cap.process.a").SetValue(wxString("GG"));
    project.Detail("arrangement/cap.use.decarbonater").SetValue(true);
    project.Detail("arrangement/cap.after.wba").SetValue(false);
    project.AllocateArrangement(true, false);
    EnterFeed(project, 100.0, 12.0);
}

void ExpectBackwashFillsFreeboard(iex::ve::VEBaseProject& project, int step, double minFreeboard)
{
    SCOPED_TRACE(step);
    const double velocity = project.GetDouble("stepcomp/v.bw", step, -1, -1, 1);
    // A failed ASSERT leaves only this helper, so the calling test carries on after it.
    ASSERT_GT(velocity, 0.0);
    const double safety = project.Setting("bwfactor.safety");
    ASSERT_GT(safety, 0.0);
    const double freeboard = project.GetDouble("compartment/h.fb.ratio", step, 1, 1);
    ASSERT_GT(freeboard, minFreeboard);
    // The strong resin of the step's side, chosen or the default the calculation takes.
    const auto bed = BedExpansionDesktopFactory::Create(project.GetResinNameOrDefault(step == 2 ? 3 : 1).utf8_string());
    ASSERT_TRUE(bed && bed->IsValid());
    const Temperature backwash = MakeCelsius(project.GetDouble("step/bw.temp", step));
    // The expansion is a fraction and the freeboard a percentage, hence the 100. The tolerance is
    // relative: a freeboard of 60 % accepts 59.94 to 60.06.
    EXPECT_NEAR(100.0 * bed->GetExpansion(velocity * safety, backwash), freeboard, 1e-3 * freeboard);
}

} // namespace vetest

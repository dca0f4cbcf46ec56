/*
 * Makes the projects the tests work on: a new one is loaded over the test databases, filled with
 * one fixed brackish water and array, then calculated. The three steps are separate so that a test
 * can stop after any of them, or calculate again after changing an input or reloading.
 */
#include "VoziTestSupport.h"

#include <string>

#include <ModuleTestSupport.h>

#include <vnproject/UnitSystemManager.h>

#include <vncore/IonTable.h>

#include <stdexcept>

namespace vozitest {

void OpenDatabases()
{
    moduletest::OpenPlainDatabases("vnmod_vozi_tests");
}

std::unique_ptr<VOZIProject> NewProject()
{
    OpenDatabases();
    // The fourth argument is the project id: 0 here for a new project, while the tests that reopen
    // a saved one pass its GetProjectId().
    auto project = std::make_unique<VOZIProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("VOZI");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterBrackishDesign(VOZIProject& project)
{
    const std::pair<const char*, double> ions[] = {{"ca", 80.0},  {"mg", 24.0},   {"na", 460.0}, {"k", 8.0},
                                                   {"cl", 560.0}, {"so4", 240.0}, {"hco3", 305.0},
                                                   {"no3", 10.0}, {"sio2", 20.0}, {"co2", 12.0}};
    for (long liquid : {0L, 1L}) {
        for (const auto& [ion, mgl] : ions) {
            // The ion name forms the keys, so "ca" fills liquid/ca.orig, .unit, .mgl and .meql.
            // The entered unit is already mg/l, which is why .orig and .mgl take the same number.
            project.LiquidDetail(wxString("liquid/") + ion + ".orig", liquid).SetValue(mgl);
            project.LiquidDetail(wxString("liquid/") + ion + ".unit", liquid).SetValue(wxString("mg/l"));
            project.LiquidDetail(wxString("liquid/") + ion + ".mgl", liquid).SetValue(mgl);
            project.LiquidDetail(wxString("liquid/") + ion + ".meql", liquid)
                .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
        }
        // As the analysis page leaves a water: its charge sums and its water type.
        double cations = 0.0, anions = 0.0;
        // Silica and carbon dioxide are left out of both sums. The rest nearly balances: about 4.0
        // + 2.0 + 20.0 + 0.2 = 26.2 meq/l of cations against 15.8 + 5.0 + 5.0 + 0.2 = 26.0 of
        // anions.
        for (const auto& [ion, mgl] : ions) {
            const double meql = IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l");
            const std::string key(ion);
            if (key == "ca" || key == "mg" || key == "na" || key == "k")
                cations += meql;
            else if (key == "cl" || key == "so4" || key == "hco3" || key == "no3")
                anions += meql;
        }
        project.LiquidDetail("liquid/sum.c.meql", liquid).SetValue(cations);
        project.LiquidDetail("liquid/sum.a.meql", liquid).SetValue(anions);
        project.LiquidDetail("liquid/water.type", liquid).SetValue(wxString("WT_BRACKISH"));
        project.LiquidDetail("liquid/temp", liquid).SetValue(25.0);
        project.LiquidDetail("liquid/ph", liquid).SetValue(7.6);
        // Permeate over recovery, 20 / 0.9 = about 22.2, the same feed as pass/flow.feed below. A
        // change of permeate or recovery has to be carried into both.
        project.LiquidDetail("liquid/flow.rate", liquid).SetValue(20.0 / 0.9);
    }
    project.Detail("pass/water.type", 1).SetValue(wxString("WT_BRACKISH"));
    project.Detail("pass/temperature", 1).SetValue(25.0);
    project.Detail("pass/flow.perm", 1).SetValue(20.0);
    // The snapshot tests change this to 85 and expect exactly 90 after restoring.
    project.Detail("pass/recovery.rate", 1).SetValue(90.0);
    // As the design page keeps them: the feed that gives this permeate at this recovery.
    project.Detail("pass/flow.feed", 1).SetValue(20.0 / 0.9);
    project.Detail("pass/feed.selected", 1).SetValue(false);
    project.Detail("pass/adjust.ph", 1).SetValue(false);
    // The array the run uses (stage 0) and the one the array table shows (stage 1) are the same.
    for (int stage : {0, 1}) {
        project.Detail("stage/element.type", 1, stage).SetValue(wxString("BW element 8-400"));
        // Four vessels of six elements make 24 in each stage.
        project.SetNumber("stage/vessel.count", 4, 1, stage);
        project.SetNumber("stage/element.count", 6, 1, stage);
        project.SetNumber("stage/vessel.size", 6, 1, stage);
    }
    project.SetNumber("pass/ccd.recovery.cc", 35.0, 1);
    project.SetNumber("pass/ccd.recovery.pf", 20.0, 1);
    project.Detail("project/prj.no").SetValue(wxString("CC-1"));
}

void CalculateAll(VOZIProject& project)
{
    // Tests compare a reloaded project before and after these calls, so running them again on
    // unchanged inputs must give the same figures. No outcome is checked here; a test that depends
    // on a valid design asks IsDesignValid itself.
    project.CalculateClosedCircuitParameters(1);
    project.CalculateFlows(1);
    project.CalculateDesign();
    project.UpdatePowerParameters(1);
    project.CalculatePower();
    project.CalculateCost();
}

} // namespace vozitest

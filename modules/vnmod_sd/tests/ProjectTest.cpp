// The softening project through its details: arrangement, calculation, persistence and the
// plug-in entry with its discovery by the module factory.
#include "SdProjectSupport.h"

#include <vnmod_sd/SDDesign.h>
#include <vnmod_sd/SDModule.h>

#include <vnproject/ProjectFactory.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using iex::sd::SDProject;

void Arrange(SDProject& p, const char* kind, bool layered = false, bool decarbonator = false,
             bool downstream = false)
{
    p.Detail("arrangement/ds.type").SetValue(wxString(kind));
    p.Detail("arrangement/ds.layered.bed").SetValue(layered);
    p.Detail("arrangement/ds.use.decarbonator").SetValue(decarbonator);
    p.Detail("arrangement/ds.downstream.decarb").SetValue(downstream);
    p.AllocateArrangement(true);
}

TEST(SdProject, NewProjectIsASoftenerThatCalculatesTypicalValues)
{
    auto p = sdproj::NewProject();
    EXPECT_EQ(p->GetDesign() != nullptr, true);
    EXPECT_EQ(p->FindDetail("project/prj.uuid")->GetStdStringValue().size(), 36u);
    ASSERT_EQ(p->GetStepInfos().size(), 1u);
    EXPECT_EQ(p->GetStepInfo(1u).config, "SAC");
    EXPECT_EQ(p->GetText("step/rm", 1), "NaCl");
    EXPECT_DOUBLE_EQ(p->GetDouble("step/rmb", 1), 120.0);

    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    EXPECT_NEAR(p->GetDouble("project/wbrutto"), 160.0, 1e-9);
    // 3 meq/l x 160 m3 = 480 eq on 1.04 eq/l (120 g/l salt at 15 degC): 461 l, rounded to 475 l.
    EXPECT_NEAR(p->GetDouble("compcomp/nk", 1, 1, 1, 1), 1.45 * (1.0 - std::exp(-120.0 / 95.0)), 1e-3);
    EXPECT_NEAR(p->GetDouble("compcomp/il", 1, 1, 1, 1), 480.0, 0.5);
    EXPECT_DOUBLE_EQ(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 475.0);
    EXPECT_NEAR(p->GetDouble("step/rb.ges", 1), 57.0, 1e-9); // kg salt per regeneration
    EXPECT_GT(p->GetDouble("filter/d", 1, 1), 900.0);
    EXPECT_LT(p->GetDouble("filter/v", 1, 1), 40.0);
    const double rh = p->GetDouble("project/residual.hardness");
    EXPECT_GT(rh, 0.0);
    EXPECT_LT(rh, 0.05); // meq/l
    EXPECT_GT(p->GetDouble("step/vol.waste", 1), 0.0);
    EXPECT_GT(p->GetDouble("cost/cost.op.total"), 0.0);
    // Treated water: hardness down to the leakage.
    EXPECT_LT(p->FindLiquidDetail("liquid/ca.meql", 20)->GetDoubleValue() +
                  p->FindLiquidDetail("liquid/mg.meql", 20)->GetDoubleValue(),
              0.05);
    EXPECT_FALSE(p->GetActiveMessagesFromGroup(SDG_PLANT).empty());
    EXPECT_TRUE(p->GetActiveMessagesFromGroup(99).empty());
}

TEST(SdProject, ArrangementsAndTheirStepDescriptions)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS", true, true, true);
    EXPECT_TRUE(p->HasTwoSteps());
    EXPECT_FALSE(p->HasTwoFilters());
    EXPECT_TRUE(p->IsLayered());
    EXPECT_EQ(p->GetStepInfo(2u).componentNo, 2);
    EXPECT_EQ(p->GetRmbDetailName(SDProject::STEP_SOFTENING), "rmb.init.decarbonatordownstream");
    EXPECT_EQ(p->GetRmbDetailName(SDProject::STEP_DEALKALIZATION), "rmb.init");

    Arrange(*p, "SG", true);
    EXPECT_TRUE(p->IsDsLayeredBed());
    EXPECT_FALSE(p->IsLayered());
    EXPECT_EQ(p->GetStepInfo(1u).componentNo, 1);
    EXPECT_EQ(p->GetStepInfo(SDProject::STEP_DEALKALIZATION).config, "-");
    EXPECT_EQ(p->GetStepInfo(3u).stepNo, -1);

    Arrange(*p, "whatever");
    EXPECT_TRUE(p->HasTwoSteps());
    EXPECT_TRUE(p->HasTwoFilters());
}

TEST(SdProject, DealkalizationAndSofteningInTwoFiltersCalculate)
{
    auto p = sdproj::NewProject();
    Arrange(*p, "DS");
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    EXPECT_EQ(p->GetText("step/rm", 1), "HCl");
    EXPECT_NEAR(p->GetDouble("compcomp/ia", 1, 1, 1, 1), 2.5, 0.01);
    EXPECT_GT(p->GetDouble("compcomp/vol", 1, 1, 1, 1), 0.0);
    EXPECT_GT(p->GetDouble("compcomp/vol", 2, 1, 1, 1), 0.0);
    // Dealkalized water keeps about rh.init of hydrogen carbonate.
    EXPECT_NEAR(p->FindLiquidDetail("liquid/hco3.meql", 20)->GetDoubleValue(), 0.3, 0.05);
}

TEST(SdProject, LeakageLimitsPutTheMaximumLevelFirst)
{
    auto p = sdproj::NewProject();
    const auto [atMax, atMin] = p->CalculateHardnessLeakageLimits();
    EXPECT_GT(atMin, atMax);
    EXPECT_GT(atMax, 0.0);
    Arrange(*p, "DG");
    EXPECT_EQ(p->CalculateHardnessLeakageLimits(), std::make_pair(0.0, 0.0));
}

TEST(SdProject, SaveReloadAndRecalculateGiveTheSameResults)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->CalculateDesign();
    const double vol = p->GetDouble("compcomp/vol", 1, 1, 1, 1);
    const double salt = p->GetDouble("step/rb.ges", 1);
    const double rh = p->GetDouble("project/residual.hardness");
    const double npv = p->GetDouble("cost/cost.npv");
    const auto flags = p->GetMessagesBitFlags();
    ASSERT_TRUE(p->Save());
    const int id = p->GetProjectId();
    ASSERT_GT(id, 0);

    SDProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("SD");
    ASSERT_TRUE(reloaded.Load());
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/vol", 1, 1, 1, 1), vol);
    EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
    reloaded.CalculateDesign();
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("compcomp/vol", 1, 1, 1, 1), vol);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("step/rb.ges", 1), salt);
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("project/residual.hardness"), rh);
    EXPECT_NEAR(reloaded.GetDouble("cost/cost.npv"), npv, 1e-9 * std::abs(npv));
    EXPECT_NEAR(reloaded.GetDouble("project/wbrutto"), 160.0, 1e-9);
    EXPECT_EQ(reloaded.GetMessagesBitFlags(), flags);
}

TEST(SdProject, BadInputFailsWithAReason)
{
    auto p = sdproj::NewProject();
    sdproj::EnterFeed(*p, 20.0, 8.0);
    p->Detail("project/qbrutto").SetValue(-20.0);
    p->Detail("project/qbrutto").SetChanged(true);
    try
    {
        p->CalculateDesign();
        FAIL() << "a negative flow was accepted";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("positive"), std::string::npos);
    }
}

TEST(SdModuleEntry, PageFactoryKnowsTheEightPagesInOrder)
{
    iex::sd::SDModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {
        "Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
        "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    auto* sd = dynamic_cast<iex::sd::sd_ProjectPanelFactory*>(factory);
    ASSERT_NE(sd, nullptr);
    EXPECT_EQ(sd->FindPage("Plant overview"), 7);
    EXPECT_EQ(sd->FindPage("plant overview"), -1);
    module.DeleteProjectPanelFactory(factory);
}

TEST(SdModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectThatCalculates)
{
    wxLogNull quiet;
    sdproj::OpenDatabases();
    DatabaseAccess::Install(nullptr);
    sdproj::ModuleFileAccess access(DatabaseAccess::Get());
    access.moduleFiles["SD"] = "vnmod_sd";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("SD");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("SD", 100, 1, 1, 0, false, LoggerRef());
    double volume = -1.0;
    if (project)
    {
        auto* sd = dynamic_cast<SDProject*>(project.get());
        if (sd)
        {
            sdproj::EnterFeed(*sd, 20.0, 8.0);
            sd->CalculateDesign();
            volume = sd->GetDouble("compcomp/vol", 1, 1, 1, 1);
        }
    }
    const std::string type = project ? project->GetModuleType() : std::string();
    project.reset();
    DatabaseAccess::Install(nullptr);
    ASSERT_TRUE(installed);
    EXPECT_EQ(type, "SD");
    EXPECT_DOUBLE_EQ(volume, 475.0);
}

} // namespace

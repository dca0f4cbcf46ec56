// The check plug-in: its entry point, its page list and its discovery by the module factory.
#include "VeTestSupport.h"

#include <vnmod_vec/VECModule.h>
#include <vnmod_vec/VECProject.h>

#include <vndb/MasterDatabase.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/Settings.h>

#include <wx/log.h>

#include <gtest/gtest.h>

#include <memory>

// The plug-in's exported entry point, linked into this test from the module's own objects.
extern "C" ModuleBase* GetModuleBase();

namespace
{

TEST(VecModuleEntry, PageFactoryKnowsTheEightPagesInOrder)
{
    iex::vec::VECModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {
        "Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
        "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    auto* vec = dynamic_cast<iex::vec::vec_ProjectPanelFactory*>(factory);
    ASSERT_NE(vec, nullptr);
    EXPECT_EQ(vec->FindPage("Cost calculations"), 6);
    EXPECT_EQ(vec->FindPage("cost calculations"), -1);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

// The entry point hands out a new module object on every call; each makes and frees projects
// and page factories on its own, the other one staying usable after the first is gone.
TEST(VecModuleEntry, EachEntryPointCallGivesAnIndependentModule)
{
    wxLogNull quiet;
    vetest::OpenDatabases();
    std::unique_ptr<ModuleBase> first(GetModuleBase());
    std::unique_ptr<ModuleBase> second(GetModuleBase());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_NE(dynamic_cast<iex::vec::VECModuleBase*>(first.get()), nullptr);
    for (ModuleBase* module : {first.get(), second.get()})
    {
        ProjectPanelFactory* pages = module->CreateProjectPanelFactory();
        ASSERT_NE(pages, nullptr);
        EXPECT_EQ(pages->getModulePanelNames().size(), 8u);
        module->DeleteProjectPanelFactory(pages);
        Project* project = module->CreateProject(100, 1, 1, 0, false, LoggerRef());
        ASSERT_NE(dynamic_cast<iex::vec::VECProject*>(project), nullptr);
        module->DeleteProject(project);
    }
    first.reset();
    ProjectPanelFactory* pages = second->CreateProjectPanelFactory();
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->getModulePanelNames().front(), "Water analysis");
    second->DeleteProjectPanelFactory(pages);
}

// The check reads the regeneration settings from rows of its own: the allowed total injection
// time of 20 to 60 min, the first injection velocity of 5 m/h with its floor of 2 m/h, and the
// polisher's 5 % hydrochloric acid, as the design module's rows give them.
TEST(VecCatalogue, InjectionSettingsAreTheCheckModulesOwn)
{
    wxLogNull quiet;
    vetest::OpenDatabases();
    for (const char* module : {"VE", "VEC"})
    {
        SCOPED_TRACE(module);
        const DetailData time = Settings::GetSetting(module, "t.in.init", "-", "-", "-");
        ASSERT_TRUE(time.IsOk());
        EXPECT_DOUBLE_EQ(time.GetMinValue(), 20.0);
        EXPECT_DOUBLE_EQ(time.GetMaxValue(), 60.0);
        const DetailData velocity = Settings::GetSetting(module, "v.in.init", "-", "-", "-");
        ASSERT_TRUE(velocity.IsOk());
        EXPECT_DOUBLE_EQ(velocity.GetDoubleValue(), 5.0);
        EXPECT_DOUBLE_EQ(velocity.GetMinValue(), 2.0);
        const DetailData polisher = Settings::GetSetting(module, "konza.init.pol", "HCl", "-", "-");
        ASSERT_TRUE(polisher.IsOk());
        EXPECT_DOUBLE_EQ(polisher.GetDoubleValue(), 5.0);
    }
}

// The polisher of an installed line lists the cation resins under a kind of its own, for the
// processes a polisher of that resin type has and for the multistep vessel: the same names (a
// stored line keeps its polisher resin) with one default each; the cation steps' lists stay.
TEST(VecCatalogue, PolisherListsTheCationResinsUnderItsOwnKind)
{
    wxLogNull quiet;
    vetest::OpenDatabases();
    auto names = [](const char* process, const char* type, const char* kind)
    {
        std::vector<std::string> all;
        int defaults = 0;
        for (const auto& r : MasterDatabase::GetResins("VEC", process, type, kind))
        {
            all.push_back(r.resin);
            defaults += r.status == "D" ? 1 : 0;
        }
        return std::make_pair(all, defaults);
    };
    for (const auto& [process, type] : {std::pair{"GS", "SAC"}, std::pair{"GG", "SAC"}, std::pair{"GS", "WAC"},
                                        std::pair{"MS", "SAC"}})
    {
        SCOPED_TRACE(std::string(process) + " " + type);
        const auto polisher = names(process, type, "P");
        const auto cation = names(process, type, "C");
        EXPECT_FALSE(polisher.first.empty());
        EXPECT_EQ(polisher.first, cation.first);
        EXPECT_EQ(polisher.second, 1);
        EXPECT_EQ(cation.second, 1);
    }
    // Only where a polisher is regenerated: a weak-acid polisher has no blocked-bed process.
    EXPECT_TRUE(names("GG", "WAC", "P").first.empty());
    EXPECT_FALSE(names("GG", "WAC", "C").first.empty());
}

TEST(VecModuleEntry, PluginIsDiscoveredAndCreatesACheckProject)
{
    wxLogNull quiet;
    vetest::OpenDatabases();
    DatabaseAccess::Install(nullptr);
    vetest::ModuleFileAccess access(DatabaseAccess::Get());
    // The catalogue names the library with its "lib" prefix while the factory adds one itself.
    access.moduleFiles["VEC"] = "vnmod_vec";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("VEC");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("VEC", 100, 1, 1, 0, false, LoggerRef());
    ProjectPanelFactoryPtr pages = installed ? ProjectFactory::createProjectPanelFactory("VEC") : nullptr;
    const std::size_t pageCount = pages ? pages->getModulePanelNames().size() : 0;
    pages.reset();

    ASSERT_TRUE(installed);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetModuleType(), "VEC");
    // The check reads the demineralization catalogue rows under its own module type: a new
    // project has the default line with its resins' details.
    EXPECT_EQ(project->FindDetail("arrangement/type")->GetStdStringValue(), "CAP");
    ASSERT_NE(project->FindDetail("step/type", 1), nullptr);
    EXPECT_EQ(project->FindDetail("step/type", 1)->GetStdStringValue(), "SAC");
    EXPECT_EQ(project->FindDetail("step/type", 2)->GetStdStringValue(), "SBA");
    EXPECT_NE(project->FindDetail("compcomp/vol.total", 2, 1, 1, 1), nullptr);
    EXPECT_EQ(pageCount, 8u);
    project.reset();
    DatabaseAccess::Install(nullptr);
}

} // namespace

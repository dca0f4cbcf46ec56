#include "support/FakeDatabase.h"

#include <vnproject/ProjectFactory.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/dynlib.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace
{

// The module factory is process-wide; these tests share one initialisation in this order.
class ModuleFactory : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        auto& db = testsupport::FakeDatabaseEnvironment::Db();
        db.modules = {{"BASE", "vnbase_absent", "N", "base"},
                      {"NOENTRY", "vnmod_noentry", "Y", "no entry point"},
                      {"ORPHAN", "vnmod_missing", "Y", "no library"},
                      {"TEST", "libvnmod_testmodule", "Y", "test module"}};
        ProjectFactory::Initialize(VNPROJECT_TEST_MODULES_DIR, VNPROJECT_TEST_MODULES_DIR);
    }

    static int LiveObjects(int kind)
    {
        // The test module reports how many of its objects exist; reached through the already
        // loaded library.
        wxDynamicLibrary lib(ProjectFactory::GetLibraryPath("TEST", "vnmod_testmodule"), wxDL_NOW);
        auto fn = reinterpret_cast<int (*)(int)>(lib.GetSymbol("TestModuleLiveObjects"));
        return fn ? fn(kind) : -1;
    }

    wxLogNull m_quiet;
    LoggerRef m_logger;
};

int VersionReadsOfNoEntry()
{
    const char* reads = std::getenv("VNMOD_NOENTRY_VERSION_READS");
    return reads ? std::atoi(reads) : 0;
}

} // namespace

// Kept first: it sees the factory as start-up leaves it.
TEST_F(ModuleFactory, LooksAtAModuleLibraryOnlyWhenItsTypeIsFirstAskedAbout)
{
    EXPECT_EQ(VersionReadsOfNoEntry(), 0);
    EXPECT_TRUE(ProjectFactory::IsInstalled("TEST"));
    EXPECT_EQ(ProjectFactory::GetBaseModuleVersion(), 0);
    EXPECT_EQ(VersionReadsOfNoEntry(), 0);
    EXPECT_EQ(ProjectFactory::GetModulePageList("NOENTRY"), 2147483647);
    EXPECT_EQ(VersionReadsOfNoEntry(), 1);
    EXPECT_TRUE(ProjectFactory::IsInstalled("NOENTRY"));
    EXPECT_EQ(ProjectFactory::GetModuleVersion("NOENTRY"), 100);
    EXPECT_EQ(VersionReadsOfNoEntry(), 1);
}

TEST_F(ModuleFactory, DiscoversOnlyLibrariesWithAVersionRecord)
{
    EXPECT_TRUE(ProjectFactory::IsInstalled("TEST"));
    EXPECT_TRUE(ProjectFactory::IsInstalled("NOENTRY"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("ORPHAN"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("test"));
    EXPECT_EQ(ProjectFactory::GetModuleVersion("TEST"), 100);
    EXPECT_EQ(ProjectFactory::GetModuleVersion("ORPHAN"), 0);
    EXPECT_EQ(ProjectFactory::GetModulePageList("TEST"), 2147483647);
    EXPECT_EQ(ProjectFactory::GetModulePageList("ORPHAN"), -1);
    EXPECT_EQ(ProjectFactory::GetBaseModuleVersion(), 0);
    ProjectFactory::SetModulePageList("ORPHAN", 3);
    EXPECT_EQ(ProjectFactory::GetModulePageList("ORPHAN"), -1);
    const VtModuleInformation info;
    EXPECT_EQ(info.GetModuleVersion("TEST"), 100);
    EXPECT_EQ(info.GetModulePageList("NONE"), -1);
    EXPECT_EQ(ProjectFactory::GetLibraryPath("BASE", "vnbase"),
              wxString(VNPROJECT_TEST_MODULES_DIR) + "/libvnbase.so");
    EXPECT_EQ(ProjectFactory::GetLibraryPath("RO", "libvnmod_ro"),
              wxString(VNPROJECT_TEST_MODULES_DIR) + "/libvnmod_ro.so");
}

TEST_F(ModuleFactory, PageFactoryOnlyForALoadedModule)
{
    // Before any project of the type exists the module is not loaded.
    EXPECT_FALSE(ProjectFactory::createProjectPanelFactory("TEST"));
}

TEST_F(ModuleFactory, LoadsCreatesAndFreesThroughTheModule)
{
    {
        ProjectPtr project = ProjectFactory::AllocateProject("TEST", 3, 2, 5, 0, false, m_logger);
        ASSERT_TRUE(project);
        EXPECT_EQ(project->GetModuleType(), "TEST");
        EXPECT_EQ(project->GetModuleVersion(), 3);
        EXPECT_EQ(project->GetProjectData()->GetModuleType(), "TEST");
        EXPECT_EQ(LiveObjects(0), 1);
        EXPECT_EQ(LiveObjects(2), 1);

        ProjectPtr second = ProjectFactory::AllocateProject("TEST", 3, 2, 5, 0, false, m_logger);
        EXPECT_EQ(LiveObjects(0), 2);
        EXPECT_EQ(LiveObjects(2), 1); // the same module object serves both

        ProjectPanelFactoryPtr pages = ProjectFactory::createProjectPanelFactory("TEST");
        ASSERT_TRUE(pages);
        EXPECT_EQ(pages->getModulePanelNames().size(), 2u);
        EXPECT_EQ(LiveObjects(1), 1);
    }
    EXPECT_EQ(LiveObjects(0), 0);
    EXPECT_EQ(LiveObjects(1), 0);
}

TEST_F(ModuleFactory, ModuleThatMakesNoProjectIsReported)
{
    try
    {
        ProjectFactory::AllocateProject("TEST", 1, 1, 1, -1, false, m_logger);
        FAIL();
    }
    catch (const ZuvuvuzException& e)
    {
        EXPECT_EQ(e.GetErrorMessage(), "Unable to allocate new project. Type=TEST");
    }
}

TEST_F(ModuleFactory, StoredProjectThatCannotLoadIsFreedAndReported)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.blobs[77] = {'n', 'o', 't', ' ', 'z', 'l', 'i', 'b'};
    try
    {
        ProjectFactory::AllocateProject("TEST", 1, 1, 1, 77, false, m_logger);
        FAIL();
    }
    catch (const ZuvuvuzException& e)
    {
        EXPECT_EQ(e.GetErrorMessage(), "Unable to allocate new project. Type=TEST");
    }
    EXPECT_EQ(LiveObjects(0), 0);
    db.blobs.erase(77);
}

TEST_F(ModuleFactory, MissingOrInvalidModulesAreNotInstalled)
{
    for (const char* type : {"ORPHAN", "NOENTRY", "NOENTRY", "nothing"})
    {
        try
        {
            ProjectFactory::AllocateProject(type, 1, 1, 1, 0, false, m_logger);
            FAIL() << type;
        }
        catch (const ZuvuvuzException& e)
        {
            EXPECT_EQ(e.GetErrorMessage(), "Selected module is NOT installed. " + wxString(type).Upper());
        }
    }
    EXPECT_FALSE(ProjectFactory::createProjectPanelFactory("NOENTRY"));
}

// Changes the factory's folders; kept last in this file.
TEST_F(ModuleFactory, BaseIsLookedForInTheApplicationFolderOnly)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.modules = {{"BASE", "libvnmod_testmodule", "N", "base"}, {"OTHER", "libvnmod_testmodule", "Y", "other"}};
    ProjectFactory::Initialize(VNPROJECT_TEST_MODULES_DIR, wxString(VNPROJECT_TEST_MODULES_DIR) + "/absent");
    EXPECT_EQ(ProjectFactory::GetBaseModuleVersion(), 100);
    EXPECT_FALSE(ProjectFactory::IsInstalled("OTHER"));
}

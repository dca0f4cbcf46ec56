// The plug-in entry, its page factory and its discovery by the module factory.
#include "RoTestSupport.h"

#include <vnmod_ro/ROModule.h>

#include <vnproject/ProjectFactory.h>

#include <wx/log.h>

#include <gtest/gtest.h>

namespace {

TEST(ModuleEntry, PageFactoryKnowsThePageNamesInOrder)
{
    ROModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {"Water analysis", "Design", "Power consumption", "Post-treatment",
                                            "Cost calculations"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    auto* ro = dynamic_cast<ro_ProjectPanelFactory*>(factory);
    ASSERT_NE(ro, nullptr);
    // Positions count from zero, so the second of the five expected names gives 1.
    EXPECT_EQ(ro->FindPage("Design"), 1);
    // Matching is exact: a different case, a trailing space and a name outside the list each give
    // -1.
    EXPECT_EQ(ro->FindPage("water analysis"), -1);
    EXPECT_EQ(ro->FindPage("Water analysis "), -1);
    EXPECT_EQ(ro->FindPage("General specification"), -1);
    // The factory goes back to the module that made it rather than being deleted here; the null
    // call after it must be harmless too.
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

TEST(ModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProject)
{
    // Silences wxWidgets log output until the end of this test's scope.
    wxLogNull quiet;
    rotest::ScopedOverrides overrides;
    // The catalogue names the library with its "lib" prefix while the factory adds one itself;
    // the test names the file as the factory looks for it.
    overrides.access().moduleFiles["RO"] = "vnmod_ro";
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    ASSERT_TRUE(ProjectFactory::IsInstalled("RO"));

    ProjectPtr project = ProjectFactory::AllocateProject("RO", 100, 1, 1, 0, false, LoggerRef());
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetModuleType(), "RO");
    const DetailData* uuid = project->FindDetail("project/prj.uuid");
    ASSERT_NE(uuid, nullptr);
    const std::string text = uuid->GetStdStringValue();
    // 32 hex digits and 4 hyphens make 36. The assertion ends the test on any other length, so the
    // indexing at 8 and 23 below stays within the string.
    ASSERT_EQ(text.size(), 36u);
    EXPECT_EQ(text[8], '-');
    EXPECT_EQ(text[23], '-');
    // Hex letters must be upper case, as FormatGuid writes them.
    EXPECT_EQ(text.find_first_of("abcdef"), std::string::npos);
    // The default data tree of a new project.
    const DetailData* stages = project->FindDetail("pass/stage.count", 2, -1, -1, -1);
    ASSERT_NE(stages, nullptr);
    // Compared with the setting instead of a fixed number, so a changed default does not break the
    // test.
    EXPECT_EQ(stages->GetLongValue(), ROProject::SettingLong("stage.count.init"));
    EXPECT_NE(project->FindDetail("stream/flow", 2, 4, 10, 4), nullptr);
    EXPECT_NE(project->FindLiquidDetail("liquid/flow.rate", 20), nullptr);

    ProjectPanelFactoryPtr pages = ProjectFactory::createProjectPanelFactory("RO");
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->getModulePanelNames().size(), 5u);
}

// Bytes are printed in array order. Reading the first three groups as little-endian integers would
// start the text with 03020100-0504-0706 instead.
TEST(ModuleEntry, FormatGuidKeepsTheStoredByteOrder)
{
    unsigned char bytes[16];
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i);
    EXPECT_EQ(FormatGuid(bytes), "00010203-0405-0607-0809-0A0B0C0D0E0F");
}

} // namespace

// The plug-in entry, its page factory and its discovery by the module factory.
#include "VeTestSupport.h"

#include <vnmod_ve/VEModule.h>

#include <vnproject/ProjectFactory.h>

#include <wx/log.h>

#include <gtest/gtest.h>

namespace
{

using iex::ve::ve_ProjectPanelFactory;
using iex::ve::VEModuleBase;

TEST(VeModuleEntry, PageFactoryKnowsTheEightPagesInOrder)
{
    // The module that makes the factory also takes it back: the pointer is a plain one, handed to
    // DeleteProjectPanelFactory once the last check on it is done.
    VEModuleBase module;
    ProjectPanelFactory* factory = module.CreateProjectPanelFactory();
    ASSERT_NE(factory, nullptr);
    const std::vector<wxString> expected = {
        "Water analysis",      "Arrangement",           "Resins and regenerants", "Plant parameter",
        "Filter dimensioning", "Regeneration sequence", "Cost calculations",      "Plant overview"};
    EXPECT_EQ(factory->getModulePanelNames(), expected);
    auto* ve = dynamic_cast<ve_ProjectPanelFactory*>(factory);
    ASSERT_NE(ve, nullptr);
    // The index counts from 0, so the last of the eight pages is 7. The name has to match exactly:
    // another case or a trailing space gives -1.
    EXPECT_EQ(ve->FindPage("Plant overview"), 7);
    EXPECT_EQ(ve->FindPage("plant overview"), -1);
    EXPECT_EQ(ve->FindPage("Arrangement "), -1);
    module.DeleteProjectPanelFactory(factory);
    module.DeleteProjectPanelFactory(nullptr);
}

TEST(VeModuleEntry, PluginIsDiscoveredLoadedAndCreatesAProjectWithTheDefaultLine)
{
    wxLogNull quiet;
    vetest::OpenDatabases();
    DatabaseAccess::Install(nullptr);
    // The wrapper is built over what Get() returns after the reset and is installed only
    // afterwards, so it never wraps itself.
    vetest::ModuleFileAccess access(DatabaseAccess::Get());
    // The catalogue names the library with its "lib" prefix while the factory adds one itself.
    access.moduleFiles["VE"] = "vnmod_ve";
    DatabaseAccess::Install(&access);
    ProjectFactory::Initialize(VN_DIST_DIR, VN_MODULES_DIR);
    const bool installed = ProjectFactory::IsInstalled("VE");
    ProjectPtr project;
    if (installed)
        project = ProjectFactory::AllocateProject("VE", 100, 1, 1, 0, false, LoggerRef());
    ProjectPanelFactoryPtr pages = installed ? ProjectFactory::createProjectPanelFactory("VE") : nullptr;
    const std::size_t pageCount = pages ? pages->getModulePanelNames().size() : 0;
    // The page count is taken and the factory released before the first ASSERT, since a failing
    // ASSERT leaves the test at once.
    pages.reset();

    ASSERT_TRUE(installed);
    ASSERT_TRUE(project);
    EXPECT_EQ(project->GetModuleType(), "VE");
    const DetailData* uuid = project->FindDetail("project/prj.uuid");
    ASSERT_NE(uuid, nullptr);
    // 36 characters are 32 hex digits and 4 dashes.
    EXPECT_EQ(uuid->GetStdStringValue().size(), 36u);
    EXPECT_EQ(project->FindDetail("arrangement/type")->GetStdStringValue(), "CAP");
    ASSERT_NE(project->FindDetail("step/type", 1), nullptr);
    EXPECT_EQ(project->FindDetail("step/type", 1)->GetStdStringValue(), "SAC");
    EXPECT_EQ(project->FindDetail("step/type", 2)->GetStdStringValue(), "SBA");
    EXPECT_NE(project->FindDetail("compcomp/resin.type", 2, 1, 1, 1), nullptr);
    EXPECT_EQ(pageCount, 8u);
    // The project goes first, while the catalogue access is still installed. The access is a local
    // object, so it has to be uninstalled before the test's scope ends.
    project.reset();
    DatabaseAccess::Install(nullptr);
}

TEST(VeModuleEntry, UuidTextIsUpperCaseHexWithDashes)
{
    unsigned char bytes[16];
    // 17 is 0x11, so byte i repeats its own digit: 1 gives 11, 10 gives AA and 15 gives 255 = FF,
    // the most a byte holds.
    for (int i = 0; i < 16; ++i)
        bytes[i] = static_cast<unsigned char>(i * 17);
    EXPECT_EQ(iex::ve::VEBaseProject::MakeUuidText(bytes), "00112233-4455-6677-8899-AABBCCDDEEFF");
}

} // namespace

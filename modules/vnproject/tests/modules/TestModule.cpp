// A minimal process module for the module-factory tests; built a second time with an entry point
// that fails on request.
#include <vnproject/ModuleBase.h>
#include <vnproject/Project.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

namespace
{

std::atomic<int> g_liveProjects{0};
std::atomic<int> g_liveFactories{0};
std::atomic<int> g_liveModules{0};

class TestProject : public Project
{
public:
    TestProject(int moduleVersion, int moduleMaster, int masterVersion, int projectId, bool copy,
                const LoggerRef& logger)
        : Project(std::make_unique<ProjectData>(logger), logger)
    {
        SetUnitSystems();
        SetModuleType("TEST");
        SetModuleVersion(moduleVersion);
        SetModuleMaster(moduleMaster);
        SetMasterVersion(masterVersion);
        SetProjectId(projectId);
        SetCopy(copy);
        ++g_liveProjects;
    }
    ~TestProject() override { --g_liveProjects; }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

class TestPanelFactory : public ProjectPanelFactory
{
public:
    TestPanelFactory() { ++g_liveFactories; }
    ~TestPanelFactory() override { --g_liveFactories; }
    const std::vector<wxString>& getModulePanelNames() const override { return m_names; }
    VtPanel* createProjectPanel(const wxString&, Project*, const IPaths&, wxWindow*,
                                const VTHelpFileProvider&) override
    {
        return nullptr;
    }

private:
    std::vector<wxString> m_names{"Water analysis", "Design"};
};

class TestModule : public ModuleBase
{
public:
    TestModule() { ++g_liveModules; }
    ~TestModule() override { --g_liveModules; }
    Project* CreateProject(int moduleVersion, int moduleMaster, int masterVersion, int projectId, bool copy,
                           const LoggerRef& logger) override
    {
        if (projectId < 0)
            return nullptr; // lets the tests see a module that makes no project
        return new TestProject(moduleVersion, moduleMaster, masterVersion, projectId, copy, logger);
    }
    ProjectPanelFactory* CreateProjectPanelFactory() override { return new TestPanelFactory(); }
    void DeleteProjectPanelFactory(ProjectPanelFactory* factory) override { delete factory; }
};

} // namespace

#ifdef TEST_MODULE_ENTRY_FAILS_ON_REQUEST
// The entry point fails as the test asks through the environment: "throw" raises the allocation
// error, "foreign" raises something that is no standard exception, "null" gives no module object,
// anything else gives the module object.
extern "C" __attribute__((visibility("default"))) ModuleBase* GetModuleBase()
{
    const char* failure = std::getenv("VNMOD_FAILINGENTRY_FAILURE");
    const std::string how = failure ? failure : "";
    if (how == "throw")
        throw std::bad_alloc();
    if (how == "foreign")
        throw 42;
    if (how == "null")
        return nullptr;
    return new TestModule();
}

VN_MODULE_VERSION_ENTRY_POINT("1.0.0")
#else
VN_MODULE_ENTRY_POINTS(TestModule, "1.0.0")
#endif

extern "C" __attribute__((visibility("default"))) int TestModuleLiveObjects(int kind)
{
    return kind == 0 ? g_liveProjects.load() : kind == 1 ? g_liveFactories.load() : g_liveModules.load();
}

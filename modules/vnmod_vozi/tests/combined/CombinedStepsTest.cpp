// Calculated closed-circuit steps of a combined project, stored and opened again: the steps'
// documents are read and loaded into their steps a few at a time on helper threads, and each
// step opens holding exactly what it holds opened alone, the changes its own loading makes
// included; a step that cannot be loaded fails the opening as it fails alone. The catalogue's
// closed-circuit sample, imported and opened as the program does it, logs no stored detail that
// its project's groups hold as missing.
#include "VoziTestSupport.h"

#include <pagesupport/FixedPaths.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/project/MetaProject.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DatabaseAccess.h>
#include <vnproject/HelperThreads.h>
#include <vnproject/Logger.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>

#include <wx/init.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/zstream.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_TRUE(wxInitialize()); }
    void TearDown() override { wxUninitialize(); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

class Information : public ModuleInformation {
public:
    int GetModuleVersion(const std::string&) const override { return 100; }
    int GetModulePageList(const std::string&) const override { return 0; }
};

// Closed-circuit steps as the module factory makes them for a combined project.
class VoziAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int id, bool copy,
                                 const LoggerRef& logger) const override
    {
        auto* project = new VOZIProject(100, 1, 1, id, copy, logger);
        project->GetProjectData()->SetModuleType(wxString::FromUTF8(type));
        if (id > 0)
            project->Load();
        return ModuleProjectHandle(project, [](Project* p) { delete p; });
    }
};

struct Services {
    testpaths::FixedPaths paths;
    Information information;
    VoziAllocator allocator;
    MetaProject Make() const { return MetaProject(paths, LoggerRef(), information, allocator); }
};

const Services& TheServices()
{
    static const Services services;
    return services;
}

// The step's data as its snapshot writes them, compressed.
std::string Snapshot(ProjectData& data)
{
    wxMemoryOutputStream stream;
    EXPECT_TRUE(data.SaveToMemory(stream));
    const auto* buffer = stream.GetOutputStreamBuffer();
    return std::string(static_cast<const char*>(buffer->GetBufferStart()), stream.GetLength());
}

// The stored step opened on its own, outside any combined project.
std::unique_ptr<VOZIProject> OpenedAlone(int id, bool& loaded)
{
    auto step = std::make_unique<VOZIProject>(100, 1, 1, id, false, LoggerRef());
    step->GetProjectData()->SetModuleType("VOZI");
    loaded = step->Load();
    return step;
}

// Six calculated steps, every other one a single stage that names a booster between stages:
// its loading changes that to none.
MetaProject StoredPlant(const char* number)
{
    vozitest::OpenDatabases();
    MetaProject plant = TheServices().Make();
    plant.SetText("project/prj.no", number);
    plant.SetText("project/prj.title", "Closed circuit");
    for (int k = 0; k < 6; ++k) {
        std::unique_ptr<VOZIProject> step = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*step);
        step->Detail("pass/flow.perm", 1).SetValue(20.0 + k);
        vozitest::CalculateAll(*step);
        if (k % 2 == 1) {
            step->SetNumber("pass/stage.count", 1.0, 1);
            step->Detail("pass/erd.type", 1).SetValue(wxString("BP"));
        }
        plant.InsertProductWaterProject(ModuleProjectHandle(step.release(), [](Project* p) { delete p; }));
    }
    plant.SetIsChanged(true);
    EXPECT_TRUE(plant.Save(1, true));
    return plant;
}

std::vector<int> StepIds(const MetaProject& plant)
{
    std::vector<int> ids;
    for (const auto& route : plant.GetRoutes())
        ids.push_back(plant.GetProject(route)->GetProjectId());
    return ids;
}

} // namespace

TEST(ClosedCircuitSteps, EachReopenedStepHoldsWhatItHoldsOpenedAlone)
{
    wxLogNull quiet;
    MetaProject plant = StoredPlant("CC-6-A");
    const std::vector<int> ids = StepIds(plant);
    ASSERT_EQ(ids.size(), 6u);
    // What each step opened alone holds: a booster it cannot have is gone.
    std::vector<std::string> alone;
    std::vector<wxString> recovery;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        bool loaded = false;
        std::unique_ptr<VOZIProject> step = OpenedAlone(ids[i], loaded);
        ASSERT_TRUE(loaded) << i;
        const wxString stored = dynamic_cast<VOZIProject&>(*plant.GetProject(plant.GetRoutes()[i])).GetText("pass/erd.type", 1);
        recovery.push_back(i % 2 == 1 ? wxString("NO") : stored);
        EXPECT_EQ(step->GetText("pass/erd.type", 1), recovery.back()) << i;
        alone.push_back(Snapshot(*step->GetProjectData()));
    }

    std::string firstText;
    for (const unsigned helpers : {0u, 1u, 4u}) {
        SCOPED_TRACE(helpers);
        const helperthreads::ScopedLimit limit(helpers);
        MetaProject reopened = TheServices().Make();
        ASSERT_TRUE(reopened.LoadFromDatabase(plant.GetPid()));
        ASSERT_EQ(StepIds(reopened), ids);
        const auto routes = reopened.GetRoutes();
        for (std::size_t i = 0; i < routes.size(); ++i) {
            auto* step = dynamic_cast<VOZIProject*>(reopened.GetProject(routes[i]));
            ASSERT_NE(step, nullptr);
            // The loading's own changes are made on the steps loaded beside the caller too.
            EXPECT_EQ(step->GetText("pass/erd.type", 1), recovery[i]) << i;
            EXPECT_EQ(Snapshot(*step->GetProjectData()), alone[i]) << i;
        }
        const std::string text = reopened.SaveToXmlText();
        if (firstText.empty())
            firstText = text;
        EXPECT_EQ(text, firstText);
    }
}

TEST(ClosedCircuitSteps, AStepThatCannotBeLoadedFailsTheReopeningAsItFailsAlone)
{
    wxLogNull quiet;
    MetaProject plant = StoredPlant("CC-6-B");
    const std::vector<int> ids = StepIds(plant);
    ASSERT_EQ(ids.size(), 6u);
    // The fourth step's row: a document that reads, but whose project has no id to load by.
    std::string bytes;
    {
        wxMemoryOutputStream sink;
        {
            wxZlibOutputStream zlib(sink, -1, wxZLIB_ZLIB);
            const std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<zuvuvuz><project><details/>"
                                     "</project></zuvuvuz>\n";
            zlib.Write(text.data(), text.size());
            zlib.Close();
        }
        const auto* buffer = sink.GetOutputStreamBuffer();
        bytes.assign(static_cast<const char*>(buffer->GetBufferStart()), sink.GetLength());
    }
    DBObjects::ProjectInfo info;
    info.pid = ids[3];
    info.mtype = "VOZI";
    DatabaseAccess::Get().StoreProject(info, bytes.data(), static_cast<unsigned>(bytes.size()));

    bool loaded = true;
    OpenedAlone(ids[3], loaded);
    EXPECT_FALSE(loaded);
    for (const unsigned helpers : {0u, 4u}) {
        SCOPED_TRACE(helpers);
        const helperthreads::ScopedLimit limit(helpers);
        MetaProject reopened = TheServices().Make();
        EXPECT_FALSE(reopened.LoadFromDatabase(plant.GetPid()));
    }
    // The steps around it open as before.
    OpenedAlone(ids[4], loaded);
    EXPECT_TRUE(loaded);
}

namespace {

struct MissLog : ILogger {
    void Log(const std::string& message, const LogSource&) override
    {
        const std::string tail = " doesn't exist.";
        if (message.rfind("Detail: ", 0) == 0 && message.size() >= tail.size() &&
            message.compare(message.size() - tail.size(), tail.size(), tail) == 0)
            misses.push_back(message);
    }
    std::vector<std::string> misses;
};

// Closed-circuit projects as the module factory hands them out (loaded, so a new one has its
// tree before anything stored is read into it), logging into the test's log; the other modules'
// samples are kept as data only and log nowhere.
class SampleAllocator : public ProjectAllocator {
public:
    explicit SampleAllocator(MissLog& log) : m_log(log) {}
    ModuleProjectHandle Allocate(const std::string& type, int moduleVersion, int moduleMaster, int master, int id,
                                 bool copy, const LoggerRef&) const override
    {
        if (type != "VOZI")
            return m_others.Allocate(type, moduleVersion, moduleMaster, master, id, copy, LoggerRef());
        auto* project = new VOZIProject(100, 1, 1, id, copy, LoggerRef(&m_log));
        project->GetProjectData()->SetModuleType("VOZI");
        project->Load();
        return ModuleProjectHandle(project, [](Project* p) { delete p; });
    }

private:
    MissLog& m_log;
    DataOnlyProjectAllocator m_others;
};

} // namespace

TEST(ClosedCircuitSample, ItsImportAndItsOpeningLogNoMissingDetail)
{
    wxLogNull quiet;
    vozitest::OpenDatabases();
    MissLog log;
    const SampleAllocator allocator(log);
    const auto make = [&] { return MetaProject(TheServices().paths, LoggerRef(), TheServices().information, allocator); };

    const int first = ProjectDatabase::GetNextMetaProjectId();
    const std::string samples = MasterDatabase::GetDefaultProjectSamples();
    wxMemoryInputStream stream(samples.data(), samples.size());
    const exchange::ImportResult result = exchange::ImportStream(stream, 1, make);
    EXPECT_TRUE(result.errors.empty());
    EXPECT_EQ(log.misses.size(), 0u) << "import, first: " << (log.misses.empty() ? "" : log.misses.front());

    // Opened with its document read here and read on a helper thread.
    int opened = 0;
    for (int id = first; id < ProjectDatabase::GetNextMetaProjectId(); ++id) {
        if (!ProjectDatabase::MetaProjectIdExists(id))
            continue;
        for (const unsigned helpers : {0u, 4u}) {
            SCOPED_TRACE(helpers);
            const helperthreads::ScopedLimit limit(helpers);
            MetaProject meta = make();
            log.misses.clear();
            ASSERT_TRUE(meta.LoadFromDatabase(id)) << id;
            const auto routes = meta.GetRoutes();
            auto* project = routes.empty() ? nullptr : dynamic_cast<VOZIProject*>(meta.GetProject(routes.front()));
            if (!project)
                break;
            ++opened;
            // The stored design with its cycles.
            EXPECT_GT(project->GetLong("pass/ccd.cycle.count.rounded", 1), 1);
            EXPECT_EQ(log.misses.size(), 0u) << "opening, first: " << (log.misses.empty() ? "" : log.misses.front());
        }
    }
    EXPECT_EQ(opened, 2);
}

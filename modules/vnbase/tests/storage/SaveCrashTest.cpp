// A combined project must survive a crash during its save: after the process dies at any point,
// the stored project is entirely the last committed one, and no row is left that no list shows.
// A child process saves generation after generation until it is killed; after each kill the
// database is read back and compared with what the child reported as begun and committed.

#include "StorageTestSupport.h"

#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailData.h>
#include <vnproject/ProjectData.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <sstream>

extern char** environ;

namespace {

using namespace storage_test;
namespace fs = std::filesystem;
using Route = MetaProject::Route;

const char* const kTypes[] = {"RO", "UF", "VE", "SD"};

// Generation g of the plant has 1 to 4 steps, so saves both add and remove steps.
std::vector<std::string> PlantTypes(long generation)
{
    std::vector<std::string> types;
    for (long i = 0; i < 1 + generation % 4; ++i)
        types.emplace_back(kTypes[i]);
    return types;
}

wxString PlantTitle(long generation) { return wxString::Format("Plant %ld", generation); }

void MarkAll(MetaProject& project, long generation)
{
    for (const auto& route : project.GetRoutes())
        project.GetProject(route)->GetProjectData()->GetDetails().TryGetDetail("project/generation")->SetValue(generation);
}

// Brings the plant to the shape of the generation: the last steps go (leaves only, so each
// removed step's own row is its only row), missing ones are appended.
void Reshape(MetaProject& plant, long generation)
{
    const std::size_t wanted = PlantTypes(generation).size();
    std::size_t count = plant.GetRoutes().size();
    for (; count > wanted; --count)
        plant.DeleteProject(Route(count - 1, 0));
    for (; count < wanted; ++count)
        plant.InsertProductWaterProject(MarkedStep(kTypes[count], generation));
    MarkAll(plant, generation);
    plant.SetProjectTitle(PlantTitle(generation));
    plant.SetIsChanged(true);
}

MetaProject NewProject(long generation)
{
    MetaProject project{LoggerRef()};
    project.SetText("project/prj.no", wxString::Format("N-%ld", generation));
    project.SetText("project/prj.title", "New");
    project.InsertProductWaterProject(MarkedStep("UF", generation));
    return project;
}

void Say(int fd, const std::string& line)
{
    const std::string text = line + "\n";
    if (::write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        std::_Exit(4);
}

std::string SelfPath()
{
    char buffer[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
}

// The child's reports: B/D g for the plant's save of generation g begun/committed, b/d g for
// the new project of generation g.
struct Reports {
    long plantBegun = -1;
    long plantDone = -1;
    std::set<long> newBegun;
    std::set<long> newDone;
    bool ready = false;

    void Take(const std::string& line)
    {
        std::istringstream in(line);
        char kind = 0;
        long g = 0;
        in >> kind >> g;
        switch (kind) {
        case 'R': ready = true; break;
        case 'B': plantBegun = g; break;
        case 'D': plantDone = g; break;
        case 'b': newBegun.insert(g); break;
        case 'd': newDone.insert(g); break;
        default: break;
        }
    }
};

class ChildRun {
public:
    ChildRun(const fs::path& database, int plantPid)
    {
        int fds[2];
        if (::pipe(fds) != 0)
            throw std::runtime_error("pipe");
        m_read = fds[0];
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e)
            env.emplace_back(*e);
        env.push_back("VN_SAVE_CHILD_DB=" + database.string());
        env.push_back("VN_SAVE_CHILD_PID=" + std::to_string(plantPid));
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::string self = SelfPath();
        std::string filter = "--gtest_filter=SaveCrash.ChildSavesUntilKilled";
        char* argv[] = {self.data(), filter.data(), nullptr};
        const int rc = posix_spawn(&m_pid, self.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        if (rc != 0)
            throw std::runtime_error("spawn");
    }
    ~ChildRun()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_read);
    }

    // Reads reports until the deadline (or the child's end).
    void ReadUntil(std::chrono::steady_clock::time_point deadline, bool stopWhenReady = false)
    {
        while (!(stopWhenReady && reports.ready)) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                                    std::chrono::steady_clock::now());
            if (left.count() < 0)
                return;
            pollfd p{m_read, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return;
            if (!ReadSome())
                return;
        }
    }

    // Kills the child and takes whatever it had reported before it died.
    void Kill()
    {
        ::kill(m_pid, SIGKILL);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
        while (ReadSome()) {
        }
    }

    Reports reports;

private:
    bool ReadSome()
    {
        char buffer[4096];
        const ssize_t n = ::read(m_read, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        m_pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            reports.Take(m_pending.substr(0, end));
            m_pending.erase(0, end + 1);
        }
        return true;
    }

    pid_t m_pid = -1;
    int m_read = -1;
    std::string m_pending;
};

} // namespace

// Not a test of its own: the saving child process of the test below.
TEST(SaveCrash, ChildSavesUntilKilled)
{
    const char* database = std::getenv("VN_SAVE_CHILD_DB");
    if (!database)
        GTEST_SKIP() << "runs only as the child of SaveCrash.EveryKilledSaveLeavesTheLastCommittedProject";
    const int pid = std::atoi(std::getenv("VN_SAVE_CHILD_PID"));
    OpenProjectDatabase(database);
    MetaProject plant{LoggerRef()};
    if (!plant.LoadFromDatabase(pid))
        std::_Exit(5);
    long generation = std::atol(plant.GetProjectTitle().AfterFirst(' ').utf8_string().c_str());
    Say(3, "R 0");
    for (;;) {
        ++generation;
        Reshape(plant, generation);
        Say(3, "B " + std::to_string(generation));
        if (!plant.Save(1, false))
            std::_Exit(6);
        Say(3, "D " + std::to_string(generation));
        if (generation % 3 == 0) {
            Say(3, "b " + std::to_string(generation));
            MetaProject fresh = NewProject(generation);
            if (!fresh.Save(1, true))
                std::_Exit(7);
            Say(3, "d " + std::to_string(generation));
        }
    }
}

TEST(SaveCrash, EveryKilledSaveLeavesTheLastCommittedProject)
{
    const fs::path database = FreshProjectDatabase("crash");
    int plantPid = 0;
    {
        MetaProject plant{LoggerRef()};
        plant.SetText("project/prj.no", "P-1");
        plant.InsertProductWaterProject(MarkedStep("RO", 0));
        Reshape(plant, 0);
        ASSERT_TRUE(plant.Save(1, false));
        plantPid = plant.GetPid();
    }
    ProjectDatabase::Close();

    long committed = 0;
    std::set<long> newProjects;
    std::mt19937 random(17);
    std::uniform_int_distribution<int> delay(0, 40);
    int killedInsideSave = 0;
    constexpr int kRounds = 24;
    for (int round = 0; round < kRounds; ++round) {
        Reports reports;
        {
            ChildRun child(database, plantPid);
            child.ReadUntil(std::chrono::steady_clock::now() + std::chrono::seconds(20), true);
            ASSERT_TRUE(child.reports.ready) << "round " << round << ": the saving child did not start";
            child.ReadUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(delay(random)));
            child.Kill();
            reports = child.reports;
        }
        const bool plantOpen = reports.plantBegun > reports.plantDone;
        const bool newOpen = !reports.newBegun.empty() && *reports.newBegun.rbegin() > (reports.newDone.empty() ? -1 : *reports.newDone.rbegin());
        killedInsideSave += plantOpen || newOpen ? 1 : 0;

        OpenProjectDatabase(database);
        const Census census = TakeCensus();
        ProjectDatabase::Close();
        const std::string where = "after kill " + std::to_string(round);
        EXPECT_EQ(census.problems, std::vector<std::string>{}) << where;

        // The plant: the last committed generation, or the one whose save was cut off.
        const auto plant = census.byNumber.find("P-1");
        ASSERT_NE(plant, census.byNumber.end()) << where;
        ASSERT_EQ(plant->second.size(), 1u) << where;
        const StoredProject& stored = plant->second.front();
        const long lastDone = std::max(committed, reports.plantDone);
        const long generation = std::atol(stored.title.substr(stored.title.find(' ') + 1).c_str());
        EXPECT_TRUE(generation == lastDone || (plantOpen && generation == reports.plantBegun))
            << where << ": stored generation " << generation << ", committed " << lastDone;
        EXPECT_EQ(stored.types, PlantTypes(generation)) << where;
        EXPECT_EQ(stored.generations, std::vector<long>(PlantTypes(generation).size(), generation)) << where;
        committed = generation;

        // New projects: every committed one exactly once and whole; the cut-off one at most.
        std::set<long> found;
        for (const auto& [number, projects] : census.byNumber) {
            if (number.rfind("N-", 0) != 0)
                continue;
            const long g = std::atol(number.c_str() + 2);
            EXPECT_EQ(projects.size(), 1u) << where << " " << number;
            EXPECT_EQ(projects.front().generations, std::vector<long>{g}) << where << " " << number;
            found.insert(g);
        }
        std::set<long> allowed = newProjects;
        allowed.insert(reports.newBegun.begin(), reports.newBegun.end());
        for (long g : reports.newDone)
            newProjects.insert(g);
        for (long g : newProjects)
            EXPECT_EQ(found.count(g), 1u) << where << ": committed project N-" << g << " is missing";
        for (long g : found)
            EXPECT_EQ(allowed.count(g), 1u) << where << ": project N-" << g << " was never saved";
        newProjects = found;
    }
    // The child does nothing but save, so nearly every kill lands inside one.
    EXPECT_GT(killedInsideSave, 0);
    for (const char* suffix : {"", "-journal"})
        fs::remove(database.string() + suffix);
}

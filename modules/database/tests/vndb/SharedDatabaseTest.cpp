// Two processes on one project database, each through the facade (as two program windows are):
// a writer holding the file is waited for a bounded time and then named as the cause, saves of
// different projects at the same time all get through with ids of their own.
#include "ChildProcess.h"
#include "TestSupport.h"
#include "vndb/DatabaseFailure.h"
#include "vndb/ProjectDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Keyed as the program keys its files, where the cipher layer is built.
#ifdef VNDB_TEST_WITH_CIPHER
const std::string kKey = vndbtest::kTestKey;
#else
const std::string kKey;
#endif
using vndbtest::Join;
using vndbtest::Signal;

class SharedDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.File("vn6pdata.db3");
        vndbtest::ExecSql(m_file,
                          vndbtest::ReadFile(vndbtest::SchemaFile("project_schema.sql")) +
                              vndbtest::ReadFile(vndbtest::SchemaFile("project_seed.sql")),
                          kKey);
    }
    void TearDown() override
    {
        for (pid_t child : m_children)
            ::waitpid(child, nullptr, 0);
        ProjectDatabase::Close();
    }
    void Open() const
    {
        ProjectDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(kKey);
    }
    // Runs body in a process of its own with its own connection (none is carried over the
    // fork); its answer is the exit status.
    pid_t Spawn(const std::function<int()>& body)
    {
        ProjectDatabase::Close();
        const pid_t child = vndbtest::Spawn([&] {
            Open();
            const int status = body();
            ProjectDatabase::Close();
            return status;
        });
        m_children.push_back(child);
        return child;
    }
    int Finish(pid_t child)
    {
        m_children.erase(std::find(m_children.begin(), m_children.end(), child));
        return Join(child);
    }
    // One save as the program makes it: a transaction that reads first (is the number taken,
    // which id is next), then writes the header and the document.
    static void SaveNewProject(const std::string& title)
    {
        ProjectDatabase::Transaction transaction;
        if (ProjectDatabase::MetaProjectExists("N", title, 0))
            throw std::runtime_error("taken");
        const int pid = ProjectDatabase::GetNextMetaProjectId();
        const std::string doc = "<structure/>";
        ProjectDatabase::InsertMetaProjectWithData(1, "2026-01-01 10:00:00", "u-" + title, "N", "2026-01-01", title,
                                                   "", "", "", pid, doc.data(), static_cast<int>(doc.size()));
        ProjectDatabase::InsertIntoFolderProjects(1, pid);
        transaction.Commit();
    }

    vndbtest::TempFolder m_folder;
    std::filesystem::path m_file;
    std::vector<pid_t> m_children;
};

} // namespace

// The other process holds the write lock (an import between its first write and its commit):
// a write waits for it while it is short, and is refused naming the lock when it lasts.
TEST_F(SharedDatabaseTest, AWriteWaitsForAnotherWritersCommitAndOtherwiseSaysItIsLocked)
{
    struct Case {
        const char* name;
        bool writerEnds; // the other process commits while the write waits
    };
    for (const Case& c : {Case{"short write of the other", true}, Case{"write of the other lasts", false}}) {
        SCOPED_TRACE(c.name);
        Signal holding, release;
        const pid_t writer = Spawn([&] {
            ProjectDatabase::Transaction transaction;
            SaveNewProject(std::string("held ") + c.name);
            holding.Give();
            if (c.writerEnds)
                ::usleep(300 * 1000);
            else
                release.Wait();
            transaction.Commit();
            return 0;
        });
        ASSERT_TRUE(holding.Wait());
        Open();
        std::string reported;
        ProjectDatabase::SetWriteFailureHandler([&](const std::string&, const std::string& error) { reported = error; });
        const bool written = ProjectDatabase::SetUserParameter("probe", std::string(c.name));
        ProjectDatabase::SetWriteFailureHandler({});
        vndb::DatabaseFailure saveFailure = vndb::DatabaseFailure::None;
        try {
            SaveNewProject(std::string("mine ") + c.name);
        } catch (const std::exception& e) {
            saveFailure = vndb::ClassifyDatabaseError(e);
        }
        release.Give();
        EXPECT_EQ(Finish(writer), 0);
        if (c.writerEnds) {
            EXPECT_TRUE(written) << reported;
            EXPECT_EQ(saveFailure, vndb::DatabaseFailure::None);
        } else {
            EXPECT_FALSE(written);
            EXPECT_EQ(vndb::ClassifyDatabaseMessage(reported), vndb::DatabaseFailure::Locked) << reported;
            EXPECT_EQ(saveFailure, vndb::DatabaseFailure::Locked);
        }
        // Whatever the other process committed is there, and the refused save left nothing.
        EXPECT_TRUE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("N", std::string("held ") + c.name));
        EXPECT_EQ(ProjectDatabase::MetaProjectWithNumberAndTitleExists("N", std::string("mine ") + c.name),
                  c.writerEnds);
        ProjectDatabase::Close();
    }
}

// Four processes save twenty new projects each, all at once: every save gets through (none
// fails at once with "database is locked") and every project gets an id of its own.
TEST_F(SharedDatabaseTest, ConcurrentSavesOfDifferentProjectsAllSucceed)
{
    constexpr int kProcesses = 4;
    constexpr int kSaves = 20;
    Signal start;
    std::vector<pid_t> savers;
    for (int p = 0; p < kProcesses; ++p)
        savers.push_back(Spawn([&start, p] {
            if (!start.Wait())
                return 98;
            int failed = 0;
            for (int i = 0; i < kSaves; ++i) {
                try {
                    SaveNewProject("P" + std::to_string(p) + "-" + std::to_string(i));
                } catch (...) {
                    ++failed;
                }
            }
            return failed;
        }));
    for (int p = 0; p < kProcesses; ++p)
        start.Give();
    for (pid_t saver : savers)
        EXPECT_EQ(Finish(saver), 0) << "saves that failed in one process";
    Open();
    const auto listed = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {});
    std::set<int> ids;
    for (const auto& info : listed)
        ids.insert(info.pid);
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(kProcesses * kSaves));
    EXPECT_EQ(ids.size(), listed.size());
}

// The documents of a long list are read one after another, each by a statement of its own: each
// read gives its own project's document (nothing for a missing one, not the one before), and
// between reads another connection writes at once and the next read sees what it wrote.
TEST_F(SharedDatabaseTest, DocumentsReadOneAfterAnotherLeaveTheFileToOtherWriters)
{
    Open();
    std::map<int, std::string> stored;
    for (int pid : {1, 2, 3}) {
        stored[pid] = "<structure id=\"" + std::to_string(pid) + "\"/>";
        ProjectDatabase::InsertMetaProjectWithData(1, "2026-01-01 10:00:00", "u" + std::to_string(pid), "N",
                                                   "2026-01-01", "T" + std::to_string(pid), "", "", "", pid,
                                                   stored[pid].data(), static_cast<int>(stored[pid].size()));
    }
    const int reads[] = {1, 3, 9, 1, 2, 9, 2, 3};
    int written = 0;
    for (int pid : reads) {
        SCOPED_TRACE(pid);
        std::uint32_t size = 0;
        const std::shared_ptr<char> document = ProjectDatabase::GetMetaProjectData(pid, size);
        const std::string expected = stored.count(pid) ? stored[pid] : std::string();
        ASSERT_TRUE(document);
        EXPECT_EQ(std::string(document.get()), expected);
        EXPECT_EQ(size, expected.size() + 1);
        // Another connection, which would be refused at once while this one still read the file.
        const std::string changed = "<structure changed=\"" + std::to_string(++written) + "\"/>";
        EXPECT_NO_THROW(vndbtest::ExecSql(m_file,
                                          "UPDATE meta_project_data SET prjdata = CAST('" + changed +
                                              "' AS BLOB) WHERE pid = 2;",
                                          kKey));
        stored[2] = changed;
    }
    // Closed, the database keeps no handle of the file open (a statement still prepared would
    // keep its connection, and the file, open).
    ProjectDatabase::Close();
    int open = 0;
    std::error_code ec;
    for (const auto& fd : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        std::error_code ignored;
        if (std::filesystem::equivalent(std::filesystem::read_symlink(fd.path(), ignored), m_file, ignored))
            ++open;
    }
    EXPECT_EQ(open, 0);
}

// Reads taken together see the file as it was when the first of them read it: another
// connection's change waits until they end, and is then read. Inside an open transaction they
// leave that transaction as it is.
TEST_F(SharedDatabaseTest, ReadsTakenTogetherHoldOffOtherCommitsOnlyUntilTheyEnd)
{
    Open();
    const std::string first = "<structure first=\"1\"/>";
    ProjectDatabase::InsertMetaProjectWithData(1, "2026-01-01 10:00:00", "u1", "N", "2026-01-01", "T1", "", "", "", 1,
                                               first.data(), static_cast<int>(first.size()));
    const auto read = [] {
        std::uint32_t size = 0;
        const std::shared_ptr<char> document = ProjectDatabase::GetMetaProjectData(1, size);
        return document ? std::string(document.get()) : std::string();
    };
    const auto change = [&](const std::string& text) {
        vndbtest::ExecSql(m_file, "UPDATE meta_project_data SET prjdata = CAST('" + text + "' AS BLOB) WHERE pid = 1;",
                          kKey);
    };
    {
        ProjectDatabase::ReadTogether together;
        EXPECT_EQ(read(), first);
        EXPECT_THROW(change("<structure second=\"2\"/>"), std::runtime_error);
        EXPECT_EQ(read(), first);
    }
    EXPECT_NO_THROW(change("<structure third=\"3\"/>"));
    EXPECT_EQ(read(), "<structure third=\"3\"/>");
    {
        ProjectDatabase::Transaction transaction;
        ProjectDatabase::SetUserParameter("probe", std::string("inside"));
        {
            ProjectDatabase::ReadTogether together;
            EXPECT_EQ(read(), "<structure third=\"3\"/>");
        }
        transaction.Commit();
    }
    std::string probe;
    ProjectDatabase::GetUserParameter("probe", probe, "");
    EXPECT_EQ(probe, "inside");
    EXPECT_NO_THROW(change("<structure fourth=\"4\"/>"));
    EXPECT_EQ(read(), "<structure fourth=\"4\"/>");
}

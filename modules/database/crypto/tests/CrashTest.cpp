// A writer killed in the middle of its work must leave a database that opens with the key and
// holds either the state before or the state after its transaction.

#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vndbcrypt/CipherVfs.h>

#include <csignal>
#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace vndbcrypt::test
{
namespace
{

namespace fs = std::filesystem;

constexpr int kOldRows = 300;
constexpr int kNewRows = 3000;

// Runs in the forked child: plain C API only, never returns into the test framework.
[[noreturn]] void Writer(const fs::path& path, bool commit, int readyFd)
{
    sqlite3* db = nullptr;
    const auto run = [&](const std::string& sql)
    {
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(3);
    };
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        _exit(3);
    run("pragma cipher = 'aes128cbc'");
    run(std::string("PRAGMA key='") + kKey + "'");
    run("PRAGMA cache_size=5"); // changed pages reach the database file before the commit
    run("BEGIN");
    run("UPDATE t SET txt = 'new-' || id || printf('%.200c', 'n')");
    run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
        std::to_string(kNewRows) +
        ") INSERT INTO t(id, txt) SELECT 100000 + i, 'new-' || i || printf('%.300c', 'm') FROM n");
    if (commit)
        run("COMMIT");
    const char ready = 'r';
    if (write(readyFd, &ready, 1) != 1)
        _exit(4);
    for (;;)
        pause(); // killed here
}

class CrashTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(CrashTest, KilledWriterLeavesOldOrNewStateNeverAMix)
{
    const bool commit = GetParam();
    TempDir dir;
    const fs::path path = dir / "crash.db3";
    const fs::path journal = path.string() + "-journal";
    {
        Db db(path);
        db.Key(kKey);
        db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, txt TEXT)");
        db.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                std::to_string(kOldRows) + ") INSERT INTO t SELECT i, 'old-' || i FROM n");
    }
    const auto before = ReadBytes(path);

    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0)
    {
        close(fds[0]);
        Writer(path, commit, fds[1]);
    }
    close(fds[1]);
    char ready = 0;
    const ssize_t got = read(fds[0], &ready, 1);
    close(fds[0]);
    if (got != 1)
    { // the writer failed before it was ready
        int status = 0;
        waitpid(child, &status, 0);
        FAIL() << "writer exited early, status " << status;
    }
    if (!commit)
    {
        // Mid-transaction: a hot journal exists and the database file already holds changed pages.
        ASSERT_TRUE(fs::exists(journal));
        ASSERT_NE(ReadBytes(path), before);
    }
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    const auto afterCrash = ReadBytes(path);
    const auto journalAfterCrash = ReadBytes(journal);
    // Without the key, or with a wrong one, nothing is rolled back and nothing is lost.
    for (const char* key : {"", kOtherKey})
    {
        Db db(path);
        if (*key != '\0')
            db.Key(key);
        EXPECT_EQ(db.Run("SELECT count(*) FROM t"), SQLITE_NOTADB) << db.Error();
        EXPECT_EQ(ReadBytes(path), afterCrash);
        EXPECT_EQ(ReadBytes(journal), journalAfterCrash);
    }

    Db db(path);
    db.Key(kKey);
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    if (commit)
    {
        EXPECT_EQ(db.Int("SELECT count(*) FROM t"), kOldRows + kNewRows);
        EXPECT_EQ(db.Int("SELECT count(*) FROM t WHERE txt LIKE 'new-%'"), kOldRows + kNewRows);
    }
    else
    {
        EXPECT_EQ(db.Int("SELECT count(*) FROM t"), kOldRows);
        EXPECT_EQ(db.Int("SELECT count(*) FROM t WHERE txt = 'old-' || id"), kOldRows);
    }
    EXPECT_FALSE(fs::exists(journal) && fs::file_size(journal) > 0);
}

INSTANTIATE_TEST_SUITE_P(Moments, CrashTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "AfterCommit" : "InsideTransaction"; });

} // namespace
} // namespace vndbcrypt::test

/*
 * Runs the command line tool as a child process and checks its exit code, its two output streams
 * and the files it leaves. SetUp writes a settings file and SQL files into a fresh folder; Create
 * assembles the arguments for a new database and passes them to Run, which forks, redirects and
 * collects a ToolResult. The databases are then opened through Db as well, so what the tool wrote
 * is checked independently of the tool. Without VNDBTOOL_PATH the file contributes no tests.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vndbcrypt/DatabaseKey.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef VNDBTOOL_PATH

namespace vndbcrypt::test
{
namespace
{

namespace fs = std::filesystem;

struct ToolResult
{
    // Stays -1 when the fork or the wait fails or a signal ends the tool. No normal exit gives -1,
    // so the comparisons with 0, 1 and 2 then fail.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string ReadText(const fs::path& path)
{
    const auto bytes = ReadBytes(path);
    return {bytes.begin(), bytes.end()};
}

class VndbtoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings = m_dir / "zuvuvuz.conf";
        std::ofstream(m_settings) << "# test settings\ndatabase_key=" << kKey << "\n";
        // The view keeps masses above 30, which with the rows below means 35.453 and 40.078 but
        // not 22.98976928: two rows.
        Write("schema.sql",
              "-- schema\nCREATE TABLE ions(id INTEGER PRIMARY KEY, name TEXT NOT NULL, mass REAL, "
              "data BLOB);\nCREATE INDEX ions_name ON ions(name);\n"
              "CREATE VIEW heavy AS SELECT name FROM ions WHERE mass > 30;\n");
        // The rows hold what a dump can easily get wrong: a blob with a zero byte, a doubled
        // quote, a NULL and a real with many digits.
        Write("data.sql", "INSERT INTO ions VALUES(1, 'Sodium-Marker', 22.98976928, X'00FF10');\n"
                          "INSERT INTO ions VALUES(2, 'It''s chloride', 35.453, NULL);\n"
                          "INSERT INTO ions VALUES(3, 'Calcium', 40.078, NULL);\n");
    }

    fs::path Write(const std::string& name, const std::string& text)
    {
        std::ofstream(m_dir / name) << text;
        return m_dir / name;
    }

    // Runs the tool with the given arguments; env: the value of ZUVUVUZ_DB_KEY ("" = unset).
    ToolResult Run(const std::vector<std::string>& args, const std::string& envKey = "")
    {
        // Each call overwrites the same two files, so Run reads them into the result before it
        // returns.
        const fs::path out = m_dir / "stdout.txt";
        const fs::path err = m_dir / "stderr.txt";
        const pid_t pid = fork();
        if (pid == 0)
        {
            const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            // The child leaves through _exit, which skips the exit handlers and buffered output
            // inherited from the test program. The code 127 differs from the codes the tests
            // expect of the tool.
            if (o < 0 || e < 0 || dup2(o, 1) < 0 || dup2(e, 2) < 0)
                _exit(127);
            // Changed in the child only, so the test program's environment stays as it is.
            // Unsetting matters because an inherited key would override the settings file.
            if (envKey.empty())
                unsetenv(kDatabaseKeyVariable);
            else
                setenv(kDatabaseKeyVariable, envKey.c_str(), 1);
            // The array starts with the program's own path and must end with a null pointer. It
            // borrows the texts of args, which stay alive until execv replaces the process.
            std::vector<char*> argv{const_cast<char*>(VNDBTOOL_PATH)};
            for (const std::string& a : args)
                argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(VNDBTOOL_PATH, argv.data());
            // Reached only when execv fails, as it does not return on success.
            _exit(127);
        }
        ToolResult result;
        int status = 0;
        // Waiting comes before reading the files, so the output is complete.
        if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
            result.exitCode = WEXITSTATUS(status);
        result.out = ReadText(out);
        result.err = ReadText(err);
        return result;
    }

    ToolResult Create(const fs::path& target, const std::vector<std::string>& sqlFiles,
                      const std::string& envKey = "")
    {
        std::vector<std::string> args{"create",        "--settings", m_settings.string(), "--out",
                                      target.string(), "--cipher",   "aes128cbc"};
        // The files are passed in the given order, which matters: the inserts in data.sql need the
        // table from schema.sql.
        for (const std::string& f : sqlFiles)
            args.push_back((m_dir / f).string());
        return Run(args, envKey);
    }

    // Files of the folder other than the ones the tests write themselves.
    std::vector<std::string> Leftovers(const std::string& except)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir.Path()))
        {
            // With "catalogue.db3" as the exception, that file is passed over, but
            // "catalogue.db3-journal" is still reported because the name contains "journal".
            const std::string name = entry.path().filename().string();
            if (name.find(".tmp") != std::string::npos || name.find("journal") != std::string::npos ||
                (name.find(".db3") != std::string::npos && name != except))
                names.push_back(name);
        }
        return names;
    }

    TempDir m_dir;
    fs::path m_settings;
};

TEST_F(VndbtoolTest, CreatesEncryptedDatabaseFromSqlFilesAndDumpsIt)
{
    const fs::path db = m_dir / "catalogue.db3";
    const ToolResult created = Create(db, {"schema.sql", "data.sql"});
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const auto bytes = ReadBytes(db);
    // A plain SQLite file begins with this text, and the row's name would stand readable in one of
    // its pages.
    EXPECT_FALSE(Contains(bytes, "SQLite format 3"));
    EXPECT_FALSE(Contains(bytes, "Sodium-Marker"));
    EXPECT_TRUE(Leftovers("catalogue.db3").empty());
    {
        Db open(db);
        open.Key(kKey, /*withCipher=*/false);
        EXPECT_EQ(open.Int("SELECT count(*) FROM ions"), 3);
        EXPECT_EQ(open.Text("SELECT name FROM ions WHERE id = 2"), "It's chloride");
        EXPECT_EQ(open.Int("SELECT count(*) FROM heavy"), 2);
    }

    const ToolResult dump = Run({"dump", "--settings", m_settings.string(), db.string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("CREATE TABLE ions"), std::string::npos) << dump.out;
    // The search text stops after 35.453, leaving open how the dump goes on; the quote has to be
    // doubled again.
    EXPECT_NE(dump.out.find("INSERT INTO \"ions\" VALUES(2,'It''s chloride',35.453"), std::string::npos)
        << dump.out;
    EXPECT_EQ(dump.out.find(kKey), std::string::npos);
    EXPECT_EQ(dump.err.find(kKey), std::string::npos);

    // The dump rebuilds the same content in a plain database.
    Db copy(m_dir / "copy.sqlite");
    // The whole standard output is executed as SQL, so a stray message of the tool there would
    // fail here.
    copy.Exec(dump.out);
    // quote() turns the blob into X'00FF10' and a NULL into the text NULL. Without it the
    // concatenation with NULL would be NULL, and group_concat would drop rows 2 and 3.
    EXPECT_EQ(
        copy.Text(
            "SELECT group_concat(id || ':' || name || ':' || mass || ':' || quote(data), '|') FROM ions"),
        "1:Sodium-Marker:22.98976928:X'00FF10'|2:It's chloride:35.453:NULL|3:Calcium:40.078:NULL");
    EXPECT_EQ(copy.Int("SELECT count(*) FROM sqlite_schema WHERE name IN ('ions_name', 'heavy')"), 2);
}

TEST_F(VndbtoolTest, SqlErrorKeepsExistingOutputUntouched)
{
    const fs::path db = m_dir / "catalogue.db3";
    ASSERT_EQ(Create(db, {"schema.sql", "data.sql"}).exitCode, 0);
    const auto before = ReadBytes(db);
    Write("broken.sql",
          "INSERT INTO ions VALUES(7, 'Iron', 55.845, NULL);\n\nINSERT INTO nowhere VALUES(1);\n");

    const ToolResult failed = Create(db, {"schema.sql", "broken.sql"});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_NE(failed.err.find("broken.sql:3"), std::string::npos) << failed.err;
    EXPECT_NE(failed.err.find("no such table: nowhere"), std::string::npos) << failed.err;
    // The bytes must be the same even though the failed run had a valid insert of row 7 before the
    // error.
    EXPECT_EQ(ReadBytes(db), before);
    EXPECT_TRUE(Leftovers("catalogue.db3").empty());

    const ToolResult missingFile = Create(db, {"schema.sql", "absent.sql"});
    EXPECT_EQ(missingFile.exitCode, 1);
    EXPECT_NE(missingFile.err.find("absent.sql"), std::string::npos) << missingFile.err;
    EXPECT_EQ(ReadBytes(db), before);
}

TEST_F(VndbtoolTest, EnvironmentKeyOverridesSettingsAndPageSizeIsApplied)
{
    const fs::path db = m_dir / "env.db3";
    // No cipher is named here, yet the connections below, which select aes128cbc, have to fit the
    // file.
    const ToolResult created =
        Run({"create", "--settings", m_settings.string(), "--out", db.string(), "--page-size", "65536",
             (m_dir / "schema.sql").string(), (m_dir / "data.sql").string()},
            kOtherKey);
    ASSERT_EQ(created.exitCode, 0) << created.err;
    const auto bytes = ReadBytes(db);
    ASSERT_GE(bytes.size(), 24u);
    // SQLite stores the page size in bytes 16 and 17, high byte first. 65536 does not fit into 16
    // bits and is stored as 1, so the bytes are 0 and 1. They must be readable in the encrypted
    // file too.
    EXPECT_EQ((bytes[16] << 8) | bytes[17], 1); // 65536
    {
        Db withFileKey(db);
        withFileKey.Key(kKey);
        EXPECT_EQ(withFileKey.Run("SELECT count(*) FROM ions"), SQLITE_NOTADB);
    }
    Db withEnvKey(db);
    withEnvKey.Key(kOtherKey);
    EXPECT_EQ(withEnvKey.Int("SELECT count(*) FROM ions"), 3);

    // Run without a key unsets the variable, so the tool takes kKey from the settings file, while
    // this database was written under kOtherKey.
    const ToolResult dumpWrongKey = Run({"dump", "--settings", m_settings.string(), db.string()});
    EXPECT_EQ(dumpWrongKey.exitCode, 1);
    EXPECT_NE(dumpWrongKey.err.find("file is not a database"), std::string::npos) << dumpWrongKey.err;
}

TEST_F(VndbtoolTest, BadArgumentsPrintUsage)
{
    const std::string s = m_settings.string();
    const std::string out = (m_dir / "x.db3").string();
    const std::string sql = (m_dir / "schema.sql").string();
    // Each case breaks one rule; 1000, for example, is no valid page size because SQLite takes
    // only powers of two. Wrong usage exits with 2, failed work with 1.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"create", "--settings", s, sql},          // no --out
        {"create", "--settings", s, "--out", out}, // no SQL file
        {"create", "--out", out, sql},             // no --settings
        {"create", "--settings", s, "--out", out, "--page-size", "1000", sql},
        {"create", "--settings", s, "--out", out, "--cipher", "rc4", sql},
        {"create", "--settings", s, "--out", out, "--verbose", sql},
        {"dump", "--settings", s},
        {"dump", "--settings"},
    };
    for (const auto& args : cases)
    {
        const ToolResult r = Run(args);
        // The first case has no arguments at all, so args[0] may be read only after the check for
        // empty.
        EXPECT_EQ(r.exitCode, 2) << (args.empty() ? "" : args[0]) << " " << args.size();
        EXPECT_NE(r.err.find("usage"), std::string::npos);
    }
    // Several cases name a usable output path, so the arguments must be rejected before the file
    // is created.
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
} // namespace vndbcrypt::test

#endif

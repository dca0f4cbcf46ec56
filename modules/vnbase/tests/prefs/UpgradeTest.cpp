/*
 * Drives ProjectDatabaseUpdater::Update against databases created in a temporary folder and checks
 * which scripts run, what they receive and what the database holds afterwards. Each updater test
 * stores a master version and a set of named scripts, optionally sets the project database's own
 * db_version, then hands Update an engine that it takes ownership of. Two tests run real Lua
 * scripts through LuaUtil to see the data change or roll back. The others pass an engine that just
 * records its calls, so version selection can be checked without touching any tables. The last
 * test reads the update mark through CheckInstallation::Check.
 */
#include "TestSupport.h"

#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

using prefstest::CapturingLog;
using prefstest::TempFolder;
using Outcome = ProjectDatabaseUpdater::Outcome;

namespace
{
// Engine stand-in that records what it was asked to run.
struct Call
{
    std::string name;
    std::string arg0;
    std::string arg1;
};
// Update takes the engine by unique_ptr, so its members cannot be read after the call. The calls
// and the destroyed flag therefore live in the test and are held by reference; both must outlive
// the engine.
class RecordingEngine : public IScriptEngine
{
public:
    RecordingEngine(std::vector<Call>& calls, bool& destroyed, std::map<std::string, int> results = {})
        : m_calls(calls), m_destroyed(destroyed), m_results(std::move(results))
    {
    }
    ~RecordingEngine() override { m_destroyed = true; }
    // File runs leave no entry in m_calls, so scripts run this way would be missing from the names
    // a test compares.
    int DoFile(const wxString&, const wxArrayString&) const override { return 7; }
    int DoFile(const wxString&) const override { return 7; }
    int DoString(const wxString&, const wxString& name, const wxArrayString& args) const override
    {
        // The argument count is checked first because a script may be run with fewer than two; a
        // missing one is recorded as an empty string.
        m_calls.push_back({name.utf8_string(), args.size() > 0 ? args[0].utf8_string() : "",
                           args.size() > 1 ? args[1].utf8_string() : ""});
        // A name without an entry in m_results yields 0, the result with which an upgrade step
        // counts as successful.
        const auto it = m_results.find(name.utf8_string());
        return it == m_results.end() ? 0 : it->second;
    }
    int DoString(const wxString& code, const wxString& name) const override
    {
        return DoString(code, name, {});
    }

private:
    std::vector<Call>& m_calls;
    bool& m_destroyed;
    std::map<std::string, int> m_results;
};

// The default marks a parameter that does not exist, which keeps it distinct from one stored as an
// empty string.
std::string UserParam(const std::string& name)
{
    std::string value;
    ProjectDatabase::GetUserParameter(name, value, std::string("<absent>"));
    return value;
}

// A real upgrade step: a new table, a new column and the raised version.
constexpr const char* kUpgradeTo2 = R"LUA(
local db = assert(sqlite3.open(arg[1]))
assert(db:exec("CREATE TABLE upgrade_notes (id INTEGER PRIMARY KEY, note TEXT)") == sqlite3.OK)
assert(db:exec("ALTER TABLE tools ADD COLUMN upgraded INTEGER DEFAULT 0") == sqlite3.OK)
assert(db:exec("INSERT INTO upgrade_notes (note) VALUES ('" .. arg[0] .. "')") == sqlite3.OK)
assert(db:exec("INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', '2')") == sqlite3.OK)
db:close()
)LUA";

// Changes the database and then fails half-way.
constexpr const char* kFailingUpgrade = R"LUA(
local db = assert(sqlite3.open(arg[1]))
assert(db:exec("CREATE TABLE half_done (id INTEGER)") == sqlite3.OK)
assert(db:exec("INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', '3')") == sqlite3.OK)
error("step 3 cannot continue")
)LUA";
} // namespace

class Upgrade : public ::testing::Test
{
protected:
    // The upgrade scripts open the database by path alone and pass no key themselves, so the key
    // has to be set before any script runs.
    void SetUp() override { LuaUtil::SetDatabaseKey(prefstest::Key()); }
    // Returns the path of the project database, as Update expects it. A null userVersion leaves
    // db_version unset; otherwise it is written last, because the parameter goes into the database
    // opened just before.
    std::string Open(const std::string& masterVersion,
                     const std::vector<std::pair<std::string, std::string>>& scripts,
                     const char* userVersion = nullptr)
    {
        const std::string path =
            prefstest::OpenTestDatabases(m_folder, {{"db_version", masterVersion}}, scripts);
        if (userVersion)
            ProjectDatabase::SetUserParameter("db_version", std::string(userVersion));
        return path;
    }
    TempFolder m_folder;
};

TEST_F(Upgrade, ScriptUpgradesTheEncryptedProjectDatabaseFromOneToTwo)
{
    const std::string path = Open("2", {{"dbupgrade2", kUpgradeTo2}});
    ASSERT_EQ("<absent>", UserParam("db_version"));
    EXPECT_EQ(Outcome::Upgraded,
              ProjectDatabaseUpdater::Update(path, false, std::make_unique<LuaUtil>(false)));

    // Seen through the program's own connection and through a fresh keyed one.
    EXPECT_EQ("2", UserParam("db_version"));
    // The script stores its arg[0] as the note, so this also proves that it was given its own name
    // with the .lua ending.
    EXPECT_EQ("dbupgrade2.lua", prefstest::Query(path, "SELECT note FROM upgrade_notes", prefstest::Key()));
    // The query needs the added column to exist, and its default of 0 leaves no row that differs.
    EXPECT_EQ("0",
              prefstest::Query(path, "SELECT count(*) FROM tools WHERE upgraded <> 0", prefstest::Key()));
    // Without the key the file must stay unreadable: the upgrade has not turned it into a plain
    // database.
    EXPECT_THROW(prefstest::Query(path, "SELECT count(*) FROM upgrade_notes"), std::runtime_error);
    // A second run has nothing to do.
    EXPECT_EQ(Outcome::NothingToDo,
              ProjectDatabaseUpdater::Update(path, false, std::make_unique<LuaUtil>(false)));
}

// With master version 4 and no user version, script 2 succeeds, script 3 fails after writing
// version 3, and script 4 must never start.
TEST_F(Upgrade, FailingScriptLeavesTheDatabaseAsItWasAndReportsFailure)
{
    const std::string path = Open("4", {{"dbupgrade2", kUpgradeTo2},
                                        {"dbupgrade3", kFailingUpgrade},
                                        {"dbupgrade4", "error('must not run')"}});
    CapturingLog log;
    // One message checked below is of debug level and has to pass the log level to be captured.
    wxLog::SetLogLevel(wxLOG_Max);
    EXPECT_EQ(Outcome::Failed, ProjectDatabaseUpdater::Update(path, false, std::make_unique<LuaUtil>(false)));

    // Script 2 had succeeded, but the whole upgrade is undone: the database is the template again.
    EXPECT_EQ("<absent>", UserParam("db_version"));
    const std::string key = prefstest::Key();
    EXPECT_EQ(
        "0",
        prefstest::Query(
            path, "SELECT count(*) FROM sqlite_master WHERE name IN ('half_done', 'upgrade_notes')", key));
    EXPECT_TRUE(log.Contains(wxLOG_Debug, "Database upgrade to version 3 failed. RC=2"));
    EXPECT_TRUE(log.Contains(wxLOG_Error, "step 3 cannot continue"));
    EXPECT_FALSE(log.Contains(wxLOG_Error, "must not run"));
    // No backup file is left beside the database.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        ++files;
    EXPECT_EQ(2, files); // master.db3 and vn6pdata.db3
}

// The scripts are stored as 4, 5, 3 to show that the version decides the order. From user version
// 3 to master version 5, 4 and 5 run, and 3 is not repeated.
TEST_F(Upgrade, RunsTheMissingScriptsInOrderWithTheirArguments)
{
    const std::string path = Open("5", {{"dbupgrade4", "x"}, {"dbupgrade5", "x"}, {"dbupgrade3", "x"}}, "3");
    std::vector<Call> calls;
    bool destroyed = false;
    EXPECT_EQ(Outcome::Upgraded, ProjectDatabaseUpdater::Update(
                                     path, true, std::make_unique<RecordingEngine>(calls, destroyed)));
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("dbupgrade4", calls[0].name);
    EXPECT_EQ("dbupgrade4.lua", calls[0].arg0);
    EXPECT_EQ(path, calls[0].arg1);
    EXPECT_EQ("dbupgrade5", calls[1].name);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ("<absent>", UserParam("restore_layout")); // user version 3 is not older than 2
}

// Scripts run for versions above the user version up to the master version, and a gap is skipped:
// from 1 to 4 with 2, 4 and 5 stored, 2 and 4 run. restore_layout becomes Y only if the layout
// flag is set and a database older than version 2 is upgraded.
TEST_F(Upgrade, VersionCases)
{
    struct Case
    {
        const char* master;
        const char* user; // nullptr: no parameter
        bool layout;
        std::vector<std::string> expected;
        const char* restoreLayout;
    };
    const std::vector<Case> cases = {
        {"5", "5", true, {}, "<absent>"},
        {"5", "7", true, {}, "<absent>"},
        {"0", nullptr, true, {}, "<absent>"}, // nothing to upgrade: the layout stays
        {"2", nullptr, true, {"dbupgrade2"}, "Y"},
        {"-3", nullptr, false, {}, "<absent>"},
        {"4", "1", true, {"dbupgrade2", "dbupgrade4"}, "Y"}, // script 3 is missing
        {"4", "1", false, {"dbupgrade2", "dbupgrade4"}, "<absent>"},
    };
    for (const auto& c : cases)
    {
        // A new folder for every case keeps a db_version or restore_layout from one case out of
        // the next.
        TempFolder folder;
        const std::string path =
            prefstest::OpenTestDatabases(folder, {{"db_version", c.master}},
                                         {{"dbupgrade2", "x"}, {"dbupgrade4", "x"}, {"dbupgrade5", "x"}});
        if (c.user)
            ProjectDatabase::SetUserParameter("db_version", std::string(c.user));
        std::vector<Call> calls;
        bool destroyed = false;
        ProjectDatabaseUpdater::Update(path, c.layout, std::make_unique<RecordingEngine>(calls, destroyed));
        std::vector<std::string> names;
        for (const auto& call : calls)
            names.push_back(call.name);
        EXPECT_EQ(c.expected, names) << c.master << "/" << (c.user ? c.user : "-");
        // The engine must be released even in the cases where no script runs.
        EXPECT_TRUE(destroyed);
        EXPECT_EQ(c.restoreLayout, UserParam("restore_layout")) << c.master << "/" << (c.user ? c.user : "-");
    }
}

// Text without digits and a number too large for an int raise different exceptions, and the first
// case also shows that the engine is released when Update throws.
TEST_F(Upgrade, VersionTextThatIsNotANumberStopsBeforeAnyScript)
{
    const std::string path = Open("3", {{"dbupgrade2", "x"}}, "abc");
    std::vector<Call> calls;
    bool destroyed = false;
    EXPECT_THROW(
        ProjectDatabaseUpdater::Update(path, true, std::make_unique<RecordingEngine>(calls, destroyed)),
        std::invalid_argument);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(destroyed);
    ProjectDatabase::SetUserParameter("db_version", std::string("99999999999"));
    EXPECT_THROW(
        ProjectDatabaseUpdater::Update(path, true, std::make_unique<RecordingEngine>(calls, destroyed)),
        std::out_of_range);
}

// Only the exact text Y counts: case, extra letters and a trailing blank all matter, and a missing
// parameter means Current. As Y comes first, the later values also show that the mark is read anew
// at each check.
TEST_F(Upgrade, InstallationCheckReadsTheUpdateMark)
{
    prefstest::OpenTestDatabases(m_folder, {}, {});
    EXPECT_EQ(CheckInstallation::Current, CheckInstallation::Check());
    const std::pair<const char*, CheckInstallation::Result> cases[] = {
        {"Y", CheckInstallation::UpdateRequired},
        {"y", CheckInstallation::Current},
        {"YES", CheckInstallation::Current},
        {"Y ", CheckInstallation::Current}};
    for (const auto& [value, expected] : cases)
    {
        ProjectDatabase::SetUserParameter("update_required", std::string(value));
        EXPECT_EQ(expected, CheckInstallation::Check()) << "'" << value << "'";
    }
}

/*
 * Joins SQL source files into one script per database, runs it through a short-lived SQLite
 * connection, and opens the finished files through MasterDatabase and ProjectDatabase.
 * OpenPlainDatabases comes first: it fills the two file paths that the change functions check
 * before they run a statement on a connection of their own. Both building and changing go through
 * RunScript, whose row count tells the change functions whether the statement did anything. A
 * global test environment starts wxWidgets around the tests when no application object exists.
 */
#include "ModuleTestSupport.h"

#include <vncore/IonTable.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/DetailData.h>
#include <vnproject/Project.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/app.h>
#include <wx/init.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace moduletest
{

namespace
{

std::string ReadFile(const fs::path& path)
{
    // An empty file gives an empty string: inserting its buffer only sets the fail bit on `text`,
    // which does not throw by default.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs a script on a database file (made if missing); gives the rows it changed, throws naming
// `what` when it fails.
int RunScript(const fs::path& file, const std::string& script, const std::string& what)
{
    sqlite3* db = nullptr;
    if (sqlite3_open(file.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open " + file.string());
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // The message is copied because SQLite allocated it and it is freed on the next line; without
    // an error both steps handle null.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Read before closing, since the count belongs to the connection. It covers only the last
    // INSERT, UPDATE or DELETE completed, not the sum over a script.
    const int changed = sqlite3_changes(db);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error(what + " failed: " + message);
    return changed;
}

void BuildDatabase(const fs::path& target, const std::vector<fs::path>& sources)
{
    // An existing file would keep its tables and make the schema script collide with them; a
    // missing one is no error here.
    fs::remove(target);
    // With one transaction around all sources, a failing statement leaves nothing committed. A
    // source must not contain a BEGIN of its own, as SQLite does not nest transactions.
    std::string script = "BEGIN;\n";
    for (const fs::path& source : sources)
        script += ReadFile(source) + "\n";
    script += "COMMIT;\n";
    RunScript(target, script, "building " + target.string());
}

class WxEnvironment : public ::testing::Environment
{
public:
    // A test program that runs its own GUI application (page tests) keeps it.
    void SetUp() override { m_owned = !wxTheApp && wxInitialize(); }
    void TearDown() override
    {
        if (m_owned)
            wxUninitialize();
    }

private:
    // True only when SetUp itself initialised wxWidgets, so TearDown never shuts down an
    // application started elsewhere.
    bool m_owned = false;
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_wx = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

void RemoveAtExit(const fs::path& path)
{
    // Constructed before the handler is registered, so at exit the handler runs first and still
    // finds the list intact. The handler is registered once and removes all paths added up to
    // then, ignoring errors.
    static std::vector<fs::path> paths;
    static const bool registered = [] {
        std::atexit([] {
            std::error_code ec;
            for (const fs::path& p : paths)
                fs::remove_all(p, ec);
        });
        return true;
    }();
    (void)registered;
    paths.push_back(path);
}

namespace
{
fs::path g_masterFile;
fs::path g_projectFile;
}

void ChangeMasterCatalogue(const std::string& statement)
{
    if (g_masterFile.empty())
        throw std::runtime_error("the plain databases are not open");
    if (RunScript(g_masterFile, statement, "changing the catalogue (" + statement + ")") == 0)
        throw std::runtime_error("changing the catalogue changed nothing: " + statement);
    DatabaseAccess::ForgetCatalogue();
}

void ChangeProjectDatabase(const std::string& statement)
{
    if (g_projectFile.empty())
        throw std::runtime_error("the plain databases are not open");
    if (RunScript(g_projectFile, statement, "changing the project database (" + statement + ")") == 0)
        throw std::runtime_error("changing the project database changed nothing: " + statement);
}

void OpenPlainDatabases(const std::string& tag)
{
    // Set only at the end, so a call that threw can be repeated. After a success, later calls
    // return at once, whatever their tag.
    static bool opened = false;
    if (opened)
        return;
    const fs::path sql = fs::path(VN_SOURCE_DIR) / "data" / "sql";
    const fs::path folder = fs::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
    g_masterFile = folder / "master.db3";
    g_projectFile = folder / "project.db3";
    fs::create_directories(folder);
    // Registered before building, so the folder is also removed after a failed build.
    RemoveAtExit(folder);
    std::vector<fs::path> master{sql / "master_schema.sql"};
    std::vector<fs::path> content;
    for (const auto& entry : fs::directory_iterator(sql / "content"))
        if (entry.path().extension() == ".sql")
            content.push_back(entry.path());
    // Directory order is unspecified; sorting fixes the order of the scripts. It compares text, so
    // "10_a.sql" runs before "2_b.sql".
    std::sort(content.begin(), content.end());
    master.insert(master.end(), content.begin(), content.end());
    BuildDatabase(folder / "master.db3", master);
    std::vector<fs::path> project{sql / "project_schema.sql"};
    if (fs::exists(sql / "project_seed.sql"))
        project.push_back(sql / "project_seed.sql");
    BuildDatabase(folder / "project.db3", project);
    MasterDatabase::OpenDB((folder / "master.db3").string(), DBType::SQLITE3);
    ProjectDatabase::OpenDB((folder / "project.db3").string(), DBType::SQLITE3);
    UnitSystemManager::Init();
    opened = true;
}

void ChooseMixedBedResins(Project& project)
{
    const std::string module = project.GetModuleType();
    // A detail the project does not have is skipped silently.
    auto resin = [&](int step, int component, const char* process, const char* kind, const char* type) {
        if (DetailData* d = project.FindDetail("compcomp/resin.name", step, 1, 1, component))
            d->SetValue(wxString::FromUTF8(KeptMasterCatalogue::GetDefaultResin(module, process, kind, type)));
    };
    const DetailData* kind = project.FindDetail("arrangement/type", -1, -1, -1, -1);
    // RTUMB takes a single resin of kind M; any other or missing arrangement takes a C and an A
    // resin as components 1 and 2. A CP project without RTUMB thus gets up to three resins, the
    // third at step 2.
    if (kind && kind->GetStringValue() == "RTUMB")
        resin(1, 1, "RTUMB", "M", "RTUMB");
    else
    {
        resin(1, 1, "MB", "C", "SAC");
        resin(1, 2, "MB", "A", "SBA");
    }
    if (module == "CP")
        resin(2, 1, "GS", "C", "SAC");
}

} // namespace moduletest

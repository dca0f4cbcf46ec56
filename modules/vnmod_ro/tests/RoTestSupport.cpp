/*
 * Builds two SQLite databases from the repository's SQL sources, opens them through the database
 * library, and hands the tests loaded projects and an access with overrides. NewProject and
 * ScopedOverrides both go through OpenDatabases, so a test that starts with either needs no call
 * of its own. CalculateSample takes a project from NewProject through water entry, design, power,
 * scaling and costs in that order. The toolkit flags are separate: a global test environment sets
 * them before the first test runs.
 */
#include "RoTestSupport.h"

#include <vnproject/UnitSystemManager.h>

#include <vndb/MasterDatabase.h>
#include <vncore/IonTable.h>
#include <vndb/ProjectDatabase.h>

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

namespace rotest {

namespace {

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sources run as one script inside one transaction, in the order given, so a schema has to
// stand before the rows that fill it. A source must not begin a transaction itself, since SQLite
// does not nest them.
void BuildDatabase(const fs::path& target, const std::vector<fs::path>& sources)
{
    // The script has to start from an empty database; a file left under this name would be opened
    // and added to. A missing file is no error here.
    fs::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open(target.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + target.string());
    std::string script = "BEGIN;\n";
    // The added line break keeps a source that ends in a line comment from swallowing the first
    // line of the next one.
    for (const fs::path& source : sources)
        script += ReadFile(source) + "\n";
    script += "COMMIT;\n";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    // The text is copied before sqlite3_free releases it. After a successful run the pointer is
    // null, which a std::string must not be built from.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    // Closed before the result is checked, so a failed script does not leave the handle open;
    // SQLite then rolls the unfinished transaction back.
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("building " + target.string() + " failed: " + message);
}

// The two flags differ in one case: with a toolkit already running the first is true and the
// second false, so TearDown leaves that toolkit alone. After a start here both are true, after a
// failed start both false.
bool g_toolkitStarted = false;
bool g_startedHere = false;

class WxEnvironment : public ::testing::Environment
{
public:
    // A test program that starts the graphical toolkit itself has it running already: starting it
    // a second time would set up its modules, handlers and stock objects over the first ones,
    // which nothing frees then. That program also ends it.
    void SetUp() override
    {
        if (wxTheApp) {
            g_toolkitStarted = true;
            return;
        }
        g_toolkitStarted = g_startedHere = wxInitialize();
    }
    // Cleaning up a toolkit whose start failed uses the application object the failed start
    // already removed.
    void TearDown() override
    {
        if (g_startedHere)
            wxUninitialize();
        g_startedHere = false;
    }
};

// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest owns and deletes the object.
[[maybe_unused]] ::testing::Environment* const g_wx = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

bool ToolkitStarted()
{
    return g_toolkitStarted;
}

void OpenDatabases()
{
    // Set only by the last statement, so a call that throws on the way leaves it false and the
    // next call builds the databases again.
    static bool opened = false;
    if (opened)
        return;
    const fs::path sql = fs::path(VN_SOURCE_DIR) / "data" / "sql";
    // The process id in the name keeps test processes that run side by side out of each other's
    // files.
    const fs::path folder = fs::temp_directory_path() / ("vnmod_ro_tests_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Each test runs in a process of its own: the folder goes when the process ends.
    static const fs::path removed = folder;
    // atexit takes a plain function, so the lambda cannot capture the folder and reads the static
    // copy. That copy is constructed before the handler is registered and so outlives it. The
    // error code overload matters because an exception leaving an exit handler ends the program
    // through terminate.
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(removed, ec);
    });

    std::vector<fs::path> master{sql / "master_schema.sql"};
    std::vector<fs::path> content;
    for (const auto& entry : fs::directory_iterator(sql / "content"))
        if (entry.path().extension() == ".sql")
            content.push_back(entry.path());
    // A directory iterator gives no fixed order; sorting makes the content scripts run by path on
    // every machine, after the schema already in the list.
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

Setting OverridingAccess::GetSetting(const std::string& mtype, const std::string& processId, const std::string& resin,
                                     const std::string& regId, const std::string& vname)
{
    // The key leaves out regId, so one override answers for every regId. An entry {"1.5",
    // "double"} comes back with vdefault "1.5" and vtype "double"; any mtype other than "RO" goes
    // to the base even if the key matches.
    auto it = settings.find({processId, resin, vname});
    if (mtype == "RO" && it != settings.end()) {
        Setting row;
        row.mtype = mtype;
        row.processid = processId;
        row.resin = resin;
        row.regid = regId;
        row.vname = vname;
        row.vtype = it->second.second;
        row.vdefault = it->second.first;
        row.found = true;
        return row;
    }
    return m_base.GetSetting(mtype, processId, resin, regId, vname);
}

std::vector<DBObjects::Module> OverridingAccess::GetModules(bool selectableOnly)
{
    // Overrides only replace the file name in rows the base returns: an entry for a type missing
    // from that list adds no module.
    auto rows = m_base.GetModules(selectableOnly);
    for (auto& row : rows) {
        auto it = moduleFiles.find(row.mtype);
        if (it != moduleFiles.end())
            row.mfile = it->second;
    }
    return rows;
}

ScopedOverrides::ScopedOverrides()
{
    OpenDatabases();
    // Clearing the installed access before Get keeps an earlier override from becoming the base of
    // the new one.
    DatabaseAccess::Install(nullptr);
    m_access = std::make_unique<OverridingAccess>(DatabaseAccess::Get());
    DatabaseAccess::Install(m_access.get());
}

ScopedOverrides::~ScopedOverrides()
{
    // The access is uninstalled while m_access still exists, as members are destroyed after this
    // body. It installs null, not the previous access, so two of these objects must not overlap:
    // the end of one also ends the overrides of the other.
    DatabaseAccess::Install(nullptr);
}

std::unique_ptr<ROProject> NewProject()
{
    OpenDatabases();
    auto project = std::make_unique<ROProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("RO");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterBrackishWell(ROProject& project, double flow)
{
    // The amounts add up to 2205 mg/l, which the feed TDS range of the sample test is set around.
    const std::pair<const char*, double> ions[] = {{"na", 550.0},  {"ca", 120.0},  {"mg", 45.0},  {"k", 10.0},
                                                   {"cl", 780.0},  {"so4", 320.0}, {"hco3", 350.0},
                                                   {"sio2", 20.0}, {"no3", 10.0}};
    for (const auto& [ion, mgl] : ions) {
        // Details are written directly, so each form of the amount is filled in here: as entered,
        // its unit, in mg/l and in meq/l. The first and third are equal only because the unit is
        // mg/l.
        project.LiquidDetail(wxString("liquid/") + ion + ".orig", 1).SetValue(mgl);
        project.LiquidDetail(wxString("liquid/") + ion + ".unit", 1).SetValue(wxString("mg/l"));
        project.LiquidDetail(wxString("liquid/") + ion + ".mgl", 1).SetValue(mgl);
        project.LiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.LiquidDetail("liquid/flow.rate", 1).SetValue(flow);
    project.LiquidDetail("liquid/temp", 1).SetValue(20.0);
    project.LiquidDetail("liquid/temp.orig", 1).SetValue(20.0);
    project.LiquidDetail("liquid/ph", 1).SetValue(7.6);
    project.LiquidDetail("liquid/water.type", 1).SetValue(wxString("WT_WELL"));
    project.Detail("arrangement/calculate.blend").SetValue(true);
    project.CalculateFeed();
    // Liquid 0 gets its type after CalculateFeed, so nothing that call writes can replace it, and
    // before Specification runs.
    project.LiquidDetail("liquid/water.type", 0).SetValue(wxString("WT_WELL"));
    project.Specification();
}

// Needs a finished design, as it sums the stage counts. Passes and stages count from 1. Stages of
// 4 and 2 vessels with 6 elements each give 6 vessels and 4*6 + 2*6 = 36 elements; without passes
// both totals are written as 0.
void CountCostItems(ROProject& project)
{
    long vessels = 0;
    long elements = 0;
    const long passes = project.GetLong("arrangement/pass.count");
    for (int p = 1; p <= passes; ++p)
        for (int s = 1; s <= project.GetLong("pass/stage.count", p); ++s) {
            vessels += project.GetLong("stage/vessel.count", p, s);
            elements += project.GetLong("stage/vessel.count", p, s) * project.GetLong("stage/element.count", p, s);
        }
    project.Detail("cost/cc.vessel8.count").SetValue(vessels);
    project.Detail("cost/cc.element8.count").SetValue(elements);
}

void CalculateSample(ROProject& project)
{
    EnterBrackishWell(project, 20.0);
    project.SetStatus(2);
    project.InitializeDesign(true);
    project.SetPowerDefaults(1);
    project.UpdatePowerParameters(1);
    project.CalculatePower();
    project.CalculateScaling(0);
    CountCostItems(project);
    // The cost details do not follow the design by themselves: the counts and the power figure are
    // copied over after CalculatePower and before CalculateCost.
    project.Detail("cost/op.power.consumpt.pumps").SetValue(project.GetDouble("project/power.consumpt"));
    project.CalculateCost();
}

} // namespace rotest

#include "SdProjectSupport.h"

#include <vncore/IonTable.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/init.h>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace fs = std::filesystem;

namespace sdproj
{

namespace
{

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void BuildDatabase(const fs::path& target, const std::vector<fs::path>& sources)
{
    fs::remove(target);
    sqlite3* db = nullptr;
    if (sqlite3_open(target.string().c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot create " + target.string());
    std::string script = "BEGIN;\n";
    for (const fs::path& source : sources)
        script += ReadFile(source) + "\n";
    script += "COMMIT;\n";
    char* error = nullptr;
    const int rc = sqlite3_exec(db, script.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("building " + target.string() + " failed: " + message);
}

class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { wxInitialize(); }
    void TearDown() override { wxUninitialize(); }
};

[[maybe_unused]] ::testing::Environment* const g_wx = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace

void OpenDatabases()
{
    static bool opened = false;
    if (opened)
        return;
    const fs::path sql = fs::path(VN_SOURCE_DIR) / "data" / "sql";
    const fs::path folder = fs::temp_directory_path() / ("vnmod_sd_tests_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::vector<fs::path> master{sql / "master_schema.sql"};
    std::vector<fs::path> content;
    for (const auto& entry : fs::directory_iterator(sql / "content"))
        if (entry.path().extension() == ".sql")
            content.push_back(entry.path());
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

std::unique_ptr<iex::sd::SDProject> NewProject()
{
    OpenDatabases();
    auto project = std::make_unique<iex::sd::SDProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("SD");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterFeed(iex::sd::SDProject& project, double flow, double runTime)
{
    // A hard well water: 3 meq/l total hardness (2 calcium, 1 magnesium), 2.5 meq/l hydrogen carbonate.
    const std::pair<const char*, double> ions[] = {{"na", 23.0},    {"ca", 40.08}, {"mg", 12.15},
                                                   {"cl", 35.45},   {"so4", 24.0}, {"hco3", 152.5}};
    for (const auto& [ion, mgl] : ions)
    {
        project.FindLiquidDetail(wxString("liquid/") + ion + ".orig", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".unit", 1)->SetValue(wxString("mg/l"));
        project.FindLiquidDetail(wxString("liquid/") + ion + ".mgl", 1)->SetValue(mgl);
        project.FindLiquidDetail(wxString("liquid/") + ion + ".meql", 1)
            ->SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
    }
    project.FindLiquidDetail("liquid/flow.rate", 1)->SetValue(flow);
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(15.0);
    project.FindLiquidDetail("liquid/temp.orig", 1)->SetValue(15.0);
    project.FindLiquidDetail("liquid/ph", 1)->SetValue(7.4);
    project.Detail("project/qbrutto").SetValue(flow);
    project.Detail("project/qbrutto").SetChanged(true);
    project.Detail("project/lz").SetValue(runTime);
    project.Detail("project/lz").SetChanged(true);
    project.CalculateFeed();
}

} // namespace sdproj

#include "VoziTestSupport.h"

#include <vnproject/UnitSystemManager.h>

#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>

#include <vncore/IonTable.h>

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

namespace vozitest {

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
    const fs::path folder = fs::temp_directory_path() / ("vnmod_vozi_tests_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // Each test runs in a process of its own: the folder goes when the process ends.
    static const fs::path removed = folder;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(removed, ec);
    });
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

std::unique_ptr<VOZIProject> NewProject()
{
    OpenDatabases();
    auto project = std::make_unique<VOZIProject>(100, 1, 1, 0, false, LoggerRef());
    project->GetProjectData()->SetModuleType("VOZI");
    if (!project->Load())
        throw std::runtime_error("a new project did not load");
    return project;
}

void EnterBrackishDesign(VOZIProject& project)
{
    const std::pair<const char*, double> ions[] = {{"ca", 80.0},  {"mg", 24.0},   {"na", 460.0}, {"k", 8.0},
                                                   {"cl", 560.0}, {"so4", 240.0}, {"hco3", 305.0},
                                                   {"no3", 10.0}, {"sio2", 20.0}, {"co2", 12.0}};
    for (long liquid : {0L, 1L}) {
        for (const auto& [ion, mgl] : ions) {
            project.LiquidDetail(wxString("liquid/") + ion + ".orig", liquid).SetValue(mgl);
            project.LiquidDetail(wxString("liquid/") + ion + ".unit", liquid).SetValue(wxString("mg/l"));
            project.LiquidDetail(wxString("liquid/") + ion + ".mgl", liquid).SetValue(mgl);
            project.LiquidDetail(wxString("liquid/") + ion + ".meql", liquid)
                .SetValue(IonTable::Instance().ConvertToMeql(mgl, ion, "mg/l"));
        }
        project.LiquidDetail("liquid/temp", liquid).SetValue(25.0);
        project.LiquidDetail("liquid/ph", liquid).SetValue(7.6);
        project.LiquidDetail("liquid/flow.rate", liquid).SetValue(20.0 / 0.9);
    }
    project.Detail("pass/water.type", 1).SetValue(wxString("WT_BRACKISH"));
    project.Detail("pass/temperature", 1).SetValue(25.0);
    project.Detail("pass/flow.perm", 1).SetValue(20.0);
    project.Detail("pass/recovery.rate", 1).SetValue(90.0);
    project.Detail("pass/feed.selected", 1).SetValue(false);
    project.Detail("pass/adjust.ph", 1).SetValue(false);
    project.Detail("stage/element.type", 1, 0).SetValue(wxString("BW element 8-400"));
    project.SetNumber("stage/vessel.count", 4, 1, 0);
    project.SetNumber("stage/element.count", 6, 1, 0);
    project.SetNumber("stage/vessel.size", 6, 1, 0);
    project.SetNumber("pass/ccd.recovery.cc", 35.0, 1);
    project.SetNumber("pass/ccd.recovery.pf", 20.0, 1);
    project.Detail("project/prj.no").SetValue(wxString("CC-1"));
}

void CalculateAll(VOZIProject& project)
{
    project.CalculateClosedCircuitParameters(1);
    project.CalculateFlows(1);
    project.CalculateDesign();
    project.UpdatePowerParameters(1);
    project.CalculatePower();
    project.CalculateCost();
}

} // namespace vozitest

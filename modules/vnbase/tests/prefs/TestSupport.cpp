#include "TestSupport.h"

#include <vnbase/environment/UiHooks.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

#include <atomic>
#include <clocale>
#include <stdexcept>

namespace fs = std::filesystem;

namespace prefstest
{
namespace
{
class ToolkitEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vnbase_prefs_tests")) << "the display cannot be reached";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        std::setlocale(LC_ALL, "C");
        vndbcrypt::RegisterCipherVfs();
    }
    void TearDown() override
    {
        MasterDatabase::CloseDB();
        ProjectDatabase::Close();
        guitest::StopToolkit(true);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

sqlite3* OpenFile(const fs::path& file, const std::string& key)
{
    vndbcrypt::RegisterCipherVfs();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    if (!key.empty())
    {
        const std::string pragma = "PRAGMA cipher='aes128cbc'; PRAGMA key='" + key + "';";
        sqlite3_exec(db, pragma.c_str(), nullptr, nullptr, nullptr);
    }
    return db;
}
} // namespace

const std::string& Key()
{
    static const std::string key = vndbcrypt::LoadDatabaseKey(fs::path(VN_DIST_DIR) / "zuvuvuz.conf");
    return key;
}

void Exec(const fs::path& file, const std::string& sql, const std::string& key)
{
    sqlite3* db = OpenFile(file, key);
    char* error = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed: " + message);
}

std::string Query(const fs::path& file, const std::string& sql, const std::string& key)
{
    sqlite3* db = OpenFile(file, key);
    sqlite3_stmt* st = nullptr;
    std::string result = "<none>";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
    {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error("query failed: " + message);
    }
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
    {
        const auto* text = sqlite3_column_text(st, 0);
        result = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    const std::string message = sqlite3_errmsg(db);
    sqlite3_finalize(st);
    sqlite3_close(db);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throw std::runtime_error("query failed: " + message);
    return result;
}

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    m_path = fs::temp_directory_path() /
             ("vnbase_prefs_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    fs::remove_all(m_path);
    fs::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

CapturingLog::CapturingLog()
{
    m_previous = wxLog::SetActiveTarget(this);
}

CapturingLog::~CapturingLog()
{
    wxLog::SetActiveTarget(m_previous);
}

bool CapturingLog::Contains(wxLogLevel level, const wxString& part) const
{
    for (const auto& r : records)
        if (r.level == level && r.text.Contains(part))
            return true;
    return false;
}

void CapturingLog::DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo& info)
{
    records.push_back({level, msg, wxString::FromUTF8(info.func ? info.func : "")});
}

std::string OpenTestDatabases(const TempFolder& folder,
                              const std::vector<std::pair<std::string, std::string>>& globals,
                              const std::vector<std::pair<std::string, std::string>>& scripts)
{
    const fs::path master = folder.File("master.db3");
    std::string sql =
        "CREATE TABLE global_params (pname TEXT NOT NULL, ptype TEXT NOT NULL, pvalue TEXT NOT NULL);"
        "CREATE TABLE scripts (pkgname TEXT NOT NULL, pkgbody TEXT NOT NULL);";
    Exec(master, sql);
    sqlite3* db = OpenFile(master, "");
    auto insert = [&](const char* statement, const std::string& a, const std::string& b)
    {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, statement, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, a.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 2, b.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_finalize(st);
    };
    for (const auto& [name, value] : globals)
        insert("INSERT INTO global_params VALUES (?1, 'text', ?2)", name, value);
    for (const auto& [name, body] : scripts)
        insert("INSERT INTO scripts VALUES (?1, ?2)", name, body);
    sqlite3_close(db);
    MasterDatabase::OpenDB(master.string(), DBType(0));

    const fs::path project = folder.File("vn6pdata.db3");
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", project, fs::copy_options::overwrite_existing);
    ProjectDatabase::OpenDB(project.string(), DBType(0));
    ProjectDatabase::Decrypt(Key());
    return project.string();
}
std::string OpenInstalledDatabases(const TempFolder& folder)
{
    MasterDatabase::OpenDB((fs::path(VN_DATA_DIR) / "vn6mdata.db3").string(), DBType(0));
    MasterDatabase::Decrypt(Key());
    const fs::path project = folder.File("vn6pdata.db3");
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", project, fs::copy_options::overwrite_existing);
    ProjectDatabase::OpenDB(project.string(), DBType(0));
    ProjectDatabase::Decrypt(Key());
    return project.string();
}

MessageBoxes::MessageBoxes(int reply) : answer(reply)
{
    ui::SetMessageBoxHandler(
        [this](const wxString& message, const wxString& caption, long style, wxWindow*)
        {
            shown.push_back({message, caption, style});
            return answer;
        });
}

MessageBoxes::~MessageBoxes()
{
    ui::SetMessageBoxHandler({});
}
} // namespace prefstest

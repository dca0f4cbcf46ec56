#pragma once
// The start-up tests on databases: a copy of the installation in a temporary folder with its own
// HOME and XDG_DATA_HOME, and the small helpers that write and count what a database holds.
#include "ChildProcess.h"
#include "Paths.h"
#include "ZuvuvuzApp.h"

#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/environment/UiHooks.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <wx/filename.h>
#include <wx/snglinst.h>
#include <wx/wx.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>
#include <type_traits>

#include <sys/types.h>

namespace fs = std::filesystem;

namespace dbstartup {

extern wxAppConsole* g_testApp;

inline const char* const kOtherKey = "0123456789abcdef0123456789abcdef";

// Runs SQL on a database file, keyed with the key (none: a plain database).
inline void Sql(const fs::path& file, const std::string& key, const std::string& sql)
{
    vndbcrypt::RegisterCipherVfs();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    const std::string keyed = key.empty() ? sql : "PRAGMA key='" + key + "';" + sql;
    char* error = nullptr;
    const int rc = sqlite3_exec(db, keyed.c_str(), nullptr, nullptr, &error);
    const std::string text = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << text;
}

// The error-level entries made while it is the active log target, with the function each names.
struct ErrorEntries : wxLog {
    std::vector<wxString> texts;
    std::vector<std::string> functions;
    void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
    {
        if (level <= wxLOG_Error) {
            texts.push_back(text);
            functions.emplace_back(info.func ? info.func : "");
        }
    }
};

// A copy of the installation in a temporary folder with its own HOME and XDG_DATA_HOME.
class DatabaseStartup : public ::testing::Test {
public:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vnmain_db_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_program = m_root / "program";
        fs::create_directories(m_program / "data");
        // The whole data folder: start-up checks its files against the catalogue's checksums.
        for (const auto& entry : fs::directory_iterator(fs::path(VN_DATA_DIR)))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), m_program / "data" / entry.path().filename());
        // The catalogues and help books: without the English help book the program does not start.
        fs::create_directory_symlink(fs::path(VN_DIST_DIR) / "locale", m_program / "locale");
        fs::copy_file(fs::path(VN_DIST_DIR) / "zuvuvuz.conf", m_program / "zuvuvuz.conf");
        // The single-instance lock of the program lies in the temporary folder: one per test,
        // so that programs and tests running beside this one do not count as another window.
        fs::create_directories(m_root / "tmp");
        setenv("TMPDIR", (m_root / "tmp").c_str(), 1);
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "xdg").c_str(), 1);
        unsetenv("ZUVUVUZ_DB_KEY");
        unsetenv("ZUVUVUZ_INSTALL_PATH");
        fs::create_directories(m_root / "home");
        fs::create_directories(UserFolder());
        m_key = vndbcrypt::LoadDatabaseKey(m_program / "zuvuvuz.conf");
        ui::SetMessageBoxHandler([this](const wxString& m, const wxString& c, long, wxWindow*) {
            m_messages.push_back(c + ": " + m);
            return m_answer;
        });
    }
    void TearDown() override
    {
        Stop();
        ui::SetMessageBoxHandler({});
        ui::SetFileDialogHandler({});
        unsetenv("ZUVUVUZ_DB_KEY");
        unsetenv("TMPDIR");
        wxApp::SetInstance(g_testApp);
        fs::remove_all(m_root);
    }
    bool Start()
    {
        m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
        wxApp::SetInstance(g_testApp);
        return m_app->RunStartup({});
    }
    void Stop()
    {
        if (!m_app)
            return;
        if (auto* frame = m_app->GetMainFrame()) {
            frame->Close(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        ProjectDatabase::Close();
        delete m_app;
        m_app = nullptr;
        wxApp::SetInstance(g_testApp);
    }
    fs::path UserFolder() const { return m_root / "xdg" / "Zuvuvuz2"; }
    fs::path ProjectFile() const { return UserFolder() / "vn6pdata.db3"; }
    fs::path MasterFile() const { return m_program / "data" / "vn6mdata.db3"; }
    void PutTemplate(const fs::path& to) const
    {
        fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", to, fs::copy_options::overwrite_existing);
    }
    // Overwrites the start of pages 2 to 8 (damaged pages behind an intact first page).
    static void DamagePages(const fs::path& file)
    {
        std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
        for (int page = 1; page < 8; ++page) {
            f.seekp(page * 4096);
            f << std::string(64, '\x5a');
        }
    }

    fs::path m_root;
    fs::path m_program;
    std::string m_key;
    ZuvuvuzApp* m_app = nullptr;
    std::vector<wxString> m_messages;
    int m_answer = wxOK;
};

using vndbtest::Join;
using vndbtest::Signal;
using vndbtest::Spawn;

// Combined projects written straight through the database layer, as an import stores them.
inline void StoreProjects(int count, std::size_t documentSize, const std::string& prefix)
{
    const std::string document(documentSize, 'd');
    for (int i = 0; i < count; ++i) {
        const int pid = ProjectDatabase::GetNextMetaProjectId();
        const std::string title = prefix + std::to_string(i);
        ProjectDatabase::InsertMetaProjectWithData(1, "2026-01-01 10:00:00", "u-" + title, "N", "2026-01-01", title,
                                                   "", "", "", pid, document.data(),
                                                   static_cast<std::int32_t>(document.size()));
        ProjectDatabase::InsertIntoFolderProjects(1, pid);
    }
}

inline std::size_t StoredProjectCount()
{
    return ProjectDatabase::GetSortedProjectInfo(1, 1, false, {}).size();
}

// The result of SQLite's full integrity check of a database file under the key.
inline std::string IntegrityCheck(const fs::path& file, const std::string& key)
{
    vndbcrypt::RegisterCipherVfs();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "cannot be opened";
    }
    std::string result;
    const std::string sql = "PRAGMA key='" + key + "'; PRAGMA integrity_check;";
    char* error = nullptr;
    const int rc = sqlite3_exec(
        db, sql.c_str(),
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) += values[0] ? values[0] : "";
            return 0;
        },
        &result, &error);
    if (rc != SQLITE_OK)
        result = error ? error : "failed";
    sqlite3_free(error);
    sqlite3_close(db);
    return result;
}

inline std::size_t FilesStartingWith(const fs::path& folder, const std::string& prefix)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

inline std::size_t FilesContaining(const fs::path& folder, const std::string& part)
{
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        count += entry.path().filename().string().find(part) != std::string::npos ? 1 : 0;
    return count;
}

// A project database of the template holding `count` projects.
inline void DatabaseWith(const fs::path& file, const std::string& key, int count, const std::string& prefix,
                         std::size_t documentSize = 5000)
{
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6pdata_tpl.db3", file, fs::copy_options::overwrite_existing);
    ProjectDatabase::OpenDB(file.string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(key);
    {
        ProjectDatabase::Transaction transaction;
        StoreProjects(count, documentSize, prefix);
        transaction.Commit();
    }
    ProjectDatabase::Close();
}

// Every file of the folder whose name ends in ".key".
inline std::vector<std::string> KeyFilesIn(const fs::path& folder)
{
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().extension() == ".key")
            found.push_back(entry.path().string());
    return found;
}

inline std::size_t ProjectsIn(const fs::path& file, const std::string& key)
{
    ProjectDatabase::OpenDB(file.string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(key);
    const std::size_t count = StoredProjectCount();
    ProjectDatabase::Close();
    return count;
}

} // namespace dbstartup

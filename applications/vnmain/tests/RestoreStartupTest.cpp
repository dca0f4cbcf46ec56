// A restore ended at any of its steps leaves the old or the restored database under the live
// name; a start that finds no live database but one a restore left beside it names that file and
// offers it instead of silently making an empty database.
#include "DatabaseStartupFixture.h"

#include <vnbase/settings/DatabaseCheck.h>

#include <csignal>

namespace {

using namespace dbstartup;
using vndbtest::Join;
using vndbtest::Spawn;

} // namespace

TEST_F(DatabaseStartup, ARestoreEndedAtAnyStepLeavesTheOldOrTheRestoredDatabaseInPlace)
{
    using Step = startup_check::RestoreStep;
    const fs::path backup = m_root / "home" / "vn6pdata-backup.db3";
    DatabaseWith(backup, m_key, 9, "backed up ");
    for (const auto& [step, restored] : {std::pair{Step::CopyWritten, false}, std::pair{Step::PreviousKept, false},
                                         std::pair{Step::JournalRemoved, false}, std::pair{Step::Renamed, true}}) {
        SCOPED_TRACE(static_cast<int>(step));
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            fs::remove_all(entry.path());
        DatabaseWith(ProjectFile(), m_key, 2, "live ");
        const std::string kept = (UserFolder() / "vn6pdata-before-restore-test.db3").string();
        const pid_t child = Spawn([&, step = step] {
            startup_check::SetRestoreStepHookForTesting([step](Step reached) {
                if (reached == step)
                    ::kill(::getpid(), SIGKILL);
            });
            startup_check::RestoreBackup(ProjectFile().string(), backup.string(), m_key, kept);
            return 0;
        });
        EXPECT_EQ(Join(child), -1) << "the restore was not ended at its step";
        ASSERT_TRUE(fs::exists(ProjectFile()));
        EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
        EXPECT_EQ(ProjectsIn(ProjectFile(), m_key), restored ? 9u : 2u);
        // Once the previous database has its second name, it is whole under that name too.
        if (step != Step::CopyWritten)
        {
            EXPECT_EQ(ProjectsIn(kept, m_key), 2u);
        }
        // The next start goes on with the database under the live name and asks nothing.
        m_messages.clear();
        ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
        EXPECT_EQ(StoredProjectCount(), restored ? 9u : 2u);
        EXPECT_TRUE(m_messages.empty()) << m_messages.front();
        Stop();
    }
}

TEST_F(DatabaseStartup, AStartWithoutDatabaseButWithOneARestoreLeftOffersItAndNeverSilentlyStartsEmpty)
{
    const fs::path left = UserFolder() / "vn6pdata-before-restore-2026-01-01_10-00-00.db3";
    for (const int answer : {wxNO, wxYES}) {
        SCOPED_TRACE(answer == wxYES ? "taken" : "declined");
        fs::remove(ProjectFile());
        DatabaseWith(left, m_key, 4, "left ");
        m_answer = answer;
        m_messages.clear();
        ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.front().Contains(wxString::FromUTF8(left.string()))) << m_messages.front();
        EXPECT_TRUE(m_messages.front().Contains(wxString::FromUTF8(ProjectFile().string()))) << m_messages.front();
        EXPECT_EQ(StoredProjectCount(), answer == wxYES ? 4u : 0u);
        Stop();
        // The file the restore left stays where it is either way.
        EXPECT_EQ(ProjectsIn(left, m_key), 4u);
    }
    // With a database under the live name nothing is asked.
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

// Only windows on the same data folder share (and may replace) its database: a window on another
// folder is no other instance.
TEST_F(DatabaseStartup, TheSingleInstanceCheckCountsTheWindowsOfTheSameDataFolderOnly)
{
    for (const bool same : {false, true}) {
        SCOPED_TRACE(same ? "same folder" : "another folder");
        const std::string folder = same ? UserFolder().string() + "/" : (m_root / "elsewhere").string() + "/";
        vndbtest::Signal running, release;
        const pid_t other = Spawn([&] {
            wxSingleInstanceChecker checker(SingleInstanceName("ZuvuvuzMutex", folder), wxFileName::GetTempDir());
            running.Give();
            release.Wait();
            return 0;
        });
        ASSERT_TRUE(running.Wait());
        ASSERT_TRUE(Start());
        EXPECT_EQ(m_app->GetSingleInstanceChecker()->IsAnotherRunning(), same);
        Stop();
        release.Give();
        EXPECT_EQ(Join(other), 0);
    }
}

// The temporaries of an export or a backup whose program was killed in the middle of writing are
// removed at the next start; those of a program still running stay.
TEST_F(DatabaseStartup, TheTemporariesOfAKilledWriteAreRemovedAtTheNextStart)
{
    const pid_t ended = Spawn([] { return 0; });
    ASSERT_EQ(Join(ended), 0);
    const std::string dead = std::to_string(ended);
    const std::string alive = std::to_string(::getpid());
    const std::vector<fs::path> left = {m_root / "home" / (".Plant.vxf.zuvuvuz." + dead + ".3.tmp"),
                                        UserFolder() / (".report.pdf.zuvuvuz." + dead + ".1.tmp"),
                                        UserFolder() / (".report.pdf." + dead + ".2.tmp"),
                                        UserFolder() / ("vn6pdata-backup-2026-01-01.db3.part-" + dead),
                                        m_root / "home" / ("vn6pdata-backup-2026-01-01.db3.part-" + dead),
                                        UserFolder() / ("vn6pdata.db3.restore-" + dead),
                                        UserFolder() / ("vn6pdata.db3.rekey-" + dead)};
    // In the home folder a name without the program's mark may be another program's file.
    const std::vector<fs::path> kept = {m_root / "home" / (".Plant.vxf.zuvuvuz." + alive + ".3.tmp"),
                                        m_root / "home" / (".Plant.vxf." + dead + ".3.tmp"),
                                        m_root / "home" / ".notes.txt.tmp", m_root / "home" / "plain.tmp",
                                        m_root / "home" / ("notes.txt.part-" + dead),
                                        UserFolder() / ("vn6pdata.db3.restore-" + alive),
                                        UserFolder() / ("vn6pdata.db3.rekey-" + alive)};
    // A restore's copy beside the live database is a restore that did not finish.
    PutTemplate(ProjectFile());
    for (const auto& file : left)
        std::ofstream(file) << "part";
    for (const auto& file : kept)
        std::ofstream(file) << "part";
    m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
    wxApp::SetInstance(g_testApp);
    m_app->SetLogEnabled(true);
    ASSERT_TRUE(m_app->RunStartup({})) << (m_messages.empty() ? wxString() : m_messages.back());
    Stop();
    for (const auto& file : left)
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const auto& file : kept)
        EXPECT_TRUE(fs::exists(file)) << file;
    // What was removed is logged, once the log exists.
    std::string log;
    for (const auto& entry : fs::directory_iterator(UserFolder() / "logs"))
        log += std::string(std::istreambuf_iterator<char>(std::ifstream(entry.path()).rdbuf()), {});
    for (const auto& file : left)
        EXPECT_NE(log.find("Removed what an interrupted write left: " + file.string()), std::string::npos) << file;
}

// The backup proposes a file named after today in the data folder; the restore starts in the
// user's home without a name. A backup of a newer database version than the one in use is
// refused and the live database stays; one of the same version replaces it.
TEST_F(DatabaseStartup, BackupAndRestoreOfferTheirFoldersAndARestoreRefusesANewerDatabaseVersion)
{
    ASSERT_TRUE(Start());
    StoreProjects(2, 100, "live ");
    const auto menu = [this](int id) {
        wxCommandEvent command(wxEVT_MENU, id);
        m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    };
    struct Asked {
        wxString title, folder, file, wildcard;
        long style = 0;
    } asked;
    fs::path chosen = m_root / "home" / "vn6pdata-backup-proposed.db3";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString& title, const wxString& folder, const wxString& file,
                                 const wxString& wildcard, long style) {
        asked = {title, folder, file, wildcard, style};
        return wxString::FromUTF8(chosen.string());
    });
    m_messages.clear();
    menu(10016);
    EXPECT_EQ(asked.title, "Choose a name for the database backup file.");
    EXPECT_TRUE(fs::equivalent(fs::path(asked.folder.utf8_string()), UserFolder())) << asked.folder;
    EXPECT_EQ(asked.file, "vn6pdata-backup-" + wxDateTime::Today().FormatISODate() + ".db3");
    EXPECT_EQ(asked.wildcard, "Zuvuvuz Database Files (*.db3)|*.db3");
    EXPECT_EQ(asked.style, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("backup successfully created")) << m_messages.back();

    std::string current;
    ProjectDatabase::GetUserParameter("db_version", current, "1");
    const long inUse = std::stol(current);
    const auto backupOfVersion = [&](const std::string& name, int projects, long version) {
        const fs::path file = m_root / "home" / name;
        ProjectDatabase::Close();
        DatabaseWith(file, m_key, projects, name + " ");
        Sql(file, m_key,
            "INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', '" +
                std::to_string(version) + "');");
        ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(m_key);
        return file;
    };
    struct Case {
        const char* name;
        long version;
        int projects;
        bool restored;
        const char* message;
    };
    for (const Case& c : {Case{"newer", inUse + 1, 3, false, "The selected file is not a valid Zuvuvuz User Database:"},
                          Case{"same", inUse, 4, true, "successfully restored"}}) {
        SCOPED_TRACE(c.name);
        chosen = backupOfVersion(std::string("vn6pdata-backup-") + c.name + ".db3", c.projects, c.version);
        const std::size_t before = StoredProjectCount();
        m_answer = wxYES;
        m_messages.clear();
        menu(10017);
        ASSERT_EQ(m_messages.size(), 2u);
        EXPECT_EQ(m_messages.front(), "Zuvuvuz User Database Restore: Restoring a database backup will overwrite your "
                                      "current projects and settings.\nAre you sure you want to proceed?");
        EXPECT_TRUE(m_messages.back().Contains(c.message)) << m_messages.back();
        EXPECT_EQ(asked.title, "Choose the database backup file to be restored.");
        EXPECT_TRUE(fs::equivalent(fs::path(asked.folder.utf8_string()), m_root / "home")) << asked.folder;
        EXPECT_EQ(asked.file, "");
        EXPECT_EQ(asked.style, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        EXPECT_EQ(ProjectDatabase::GetPath(), ProjectFile().string());
        EXPECT_EQ(StoredProjectCount(), c.restored ? static_cast<std::size_t>(c.projects) : before);
    }
}

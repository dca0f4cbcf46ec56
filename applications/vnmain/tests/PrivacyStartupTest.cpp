// The user's data is the user's alone: the data folder is readable by the user only, its
// databases, key and logs too, and the project database is written under a key of the user's
// own, which the installation's settings do not give.
#include "DatabaseStartupFixture.h"

#include <vnbase/settings/DatabaseCheck.h>

#include <sys/stat.h>

namespace {

using namespace dbstartup;

unsigned ModeOf(const fs::path& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0u;
}

startup_check::DatabaseState StateUnder(const fs::path& file, const std::string& key)
{
    return startup_check::DiagnoseDatabase(file.string(), key).state;
}

std::string UserKey(const fs::path& folder)
{
    std::ifstream in(folder / vndbcrypt::kUserKeyFile);
    std::string key;
    std::getline(in, key);
    return key;
}

} // namespace

TEST_F(DatabaseStartup, AFreshDataFolderAndItsFilesAreTheUsersAloneAndItsKeyIsNotTheInstallations)
{
    fs::remove_all(UserFolder());
    ::umask(022);
    m_messages.clear();
    m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
    wxApp::SetInstance(g_testApp);
    m_app->SetLogEnabled(true);
    ASSERT_TRUE(m_app->RunStartup({})) << (m_messages.empty() ? wxString() : m_messages.back());
    StoreProjects(3, 100, "mine ");
    Stop();

    EXPECT_EQ(ModeOf(UserFolder()), 0700u);
    EXPECT_EQ(ModeOf(ProjectFile()), 0600u);
    EXPECT_EQ(ModeOf(UserFolder() / vndbcrypt::kUserKeyFile), 0600u);
    std::size_t logs = 0;
    for (const auto& entry : fs::directory_iterator(UserFolder() / "logs")) {
        EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
        ++logs;
    }
    EXPECT_GT(logs, 0u);

    // The installation's settings alone do not open it; the user's key does.
    const std::string key = UserKey(UserFolder());
    ASSERT_TRUE(vndbcrypt::IsValidDatabaseKey(key));
    EXPECT_NE(key, m_key);
    EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::WrongKey);
    EXPECT_EQ(StateUnder(ProjectFile(), key), startup_check::DatabaseState::Ok);

    // Another account of the same installation, given a copy of the file but not the folder's
    // key: its program makes a key of its own, and the copy is refused as written with another.
    const fs::path mine = m_root / "mine.db3";
    fs::copy_file(ProjectFile(), mine);
    fs::remove_all(UserFolder());
    fs::create_directories(UserFolder());
    fs::copy_file(mine, ProjectFile());
    m_messages.clear();
    m_answer = wxNO;
    EXPECT_FALSE(Start());
    Stop();
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("another database key")) << m_messages.back();
    EXPECT_NE(UserKey(UserFolder()), key);
}

TEST_F(DatabaseStartup, ADatabaseUnderTheInstallationsKeyIsRekeyedToTheUsersOwnAndAWiderFolderNarrowed)
{
    fs::remove(UserFolder() / vndbcrypt::kUserKeyFile);
    DatabaseWith(ProjectFile(), m_key, 5, "earlier ");
    // As earlier versions left them.
    fs::permissions(UserFolder(), fs::perms(0755));
    fs::permissions(ProjectFile(), fs::perms(0644));

    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 5u);
    Stop();
    EXPECT_EQ(ModeOf(UserFolder()), 0700u);
    EXPECT_EQ(ModeOf(ProjectFile()), 0600u);
    const std::string key = UserKey(UserFolder());
    EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::WrongKey);
    EXPECT_EQ(StateUnder(ProjectFile(), key), startup_check::DatabaseState::Ok);
    EXPECT_EQ(IntegrityCheck(ProjectFile(), key), "ok");
    EXPECT_EQ(FilesContaining(UserFolder(), ".rekey-"), 0u);

    // A backup of the earlier time (under the installation's key) is restored under the user's.
    const fs::path backup = m_root / "home" / "vn6pdata-backup-old.db3";
    DatabaseWith(backup, m_key, 7, "backed up ");
    const startup_check::RestoreOutcome outcome = startup_check::RestoreBackup(
        ProjectFile().string(), backup.string(), key, (UserFolder() / "vn6pdata-before-restore-x.db3").string(), m_key);
    EXPECT_EQ(outcome.state, startup_check::RestoreState::Restored) << outcome.reason;
    EXPECT_EQ(StateUnder(ProjectFile(), key), startup_check::DatabaseState::Ok);
    EXPECT_EQ(ModeOf(ProjectFile()), 0600u);
    m_messages.clear();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 7u);
}

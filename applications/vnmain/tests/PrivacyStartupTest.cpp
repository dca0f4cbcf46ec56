// The user's data is the user's alone: the data folder is readable by the user only, its
// databases, key and logs too, and the project database is written under a key of the user's
// own, which the installation's settings do not give.
#include "DatabaseStartupFixture.h"

#include <vnbase/settings/DatabaseCheck.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

// What another local account gets of the user's data: run in a child process under that account
// (the system's unprivileged "nobody"), one line per file: "read" or the error of opening it;
// for the database also what the program's own check makes of it with the installation's key,
// which that account reads from the installation's settings as any user can. Empty when no
// second account can be taken here (not root, no such account).
std::string WhatAnotherAccountReads(const fs::path& settings, const std::vector<fs::path>& files,
                                    const fs::path& database)
{
    const passwd* other = ::getpwnam("nobody");
    if (::geteuid() != 0 || !other || other->pw_uid == 0)
        return {};
    const uid_t uid = other->pw_uid;
    const gid_t gid = other->pw_gid;
    int pipe[2];
    if (::pipe(pipe) != 0)
        return {};
    const pid_t child = ::fork();
    if (child < 0)
        return {};
    if (child == 0) {
        ::close(pipe[0]);
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0 || ::geteuid() == 0)
            ::_exit(3);
        std::string report;
        try {
            const std::string key = vndbcrypt::LoadDatabaseKey(settings);
            report += "settings: read\n";
            for (const fs::path& file : files) {
                const int fd = ::open(file.c_str(), O_RDONLY);
                report += file.filename().string() + ": " + (fd >= 0 ? "read" : std::strerror(errno)) + "\n";
                if (fd >= 0)
                    ::close(fd);
            }
            report += std::string("check: ") +
                      (startup_check::DiagnoseDatabase(database.string(), key, true).state ==
                               startup_check::DatabaseState::Ok
                           ? "opens"
                           : "refused") +
                      "\n";
        } catch (const std::exception& e) {
            report += std::string("settings: ") + e.what() + "\n";
        }
        (void)!::write(pipe[1], report.data(), report.size());
        ::close(pipe[1]);
        ::_exit(0);
    }
    ::close(pipe[1]);
    std::string report;
    char buffer[512];
    for (long n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    return report;
}

} // namespace

// Another local account of the same installation, with the installation's settings alone, can
// open neither the user's database nor the key beside it: not through the folder, and not through
// a file of the folder made reachable; and a copy the user leaves readable elsewhere does not open
// under the installation's key.
TEST_F(DatabaseStartup, ASecondAccountCannotOpenTheDatabaseWithTheInstallationsSettingsAlone)
{
    fs::remove_all(UserFolder());
    ::umask(022);
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    StoreProjects(2, 100, "private ");
    Stop();
    // Everything above the data folder may be passed by anyone, and the settings read, as in an
    // installation: only the data folder and its files keep the other account out.
    for (const fs::path& folder : {m_root, m_root / "xdg", m_program})
        fs::permissions(folder, fs::perms(0755));
    fs::permissions(m_program / "zuvuvuz.conf", fs::perms(0644));
    const fs::path copy = m_root / "left-readable.db3";
    fs::copy_file(ProjectFile(), copy);
    fs::permissions(copy, fs::perms(0644));
    const fs::path key = UserFolder() / vndbcrypt::kUserKeyFile;

    struct Case {
        const char* what;
        unsigned folderMode;
        fs::path database;
        std::string expected;
    };
    const Case cases[] = {
        {"the data folder as made", 0700, ProjectFile(),
         "settings: read\nvn6pdata.db3: Permission denied\ndatabase.key: Permission denied\ncheck: refused\n"},
        {"a data folder anyone may pass", 0711, ProjectFile(),
         "settings: read\nvn6pdata.db3: Permission denied\ndatabase.key: Permission denied\ncheck: refused\n"},
        {"a readable copy elsewhere", 0700, copy,
         "settings: read\nleft-readable.db3: read\ndatabase.key: Permission denied\ncheck: refused\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(UserFolder(), fs::perms(c.folderMode));
        const std::string report = WhatAnotherAccountReads(m_program / "zuvuvuz.conf", {c.database, key}, c.database);
        if (report.empty())
            GTEST_SKIP() << "no second account can be taken here (the test needs root and the account nobody)";
        EXPECT_EQ(report, c.expected);
    }
    fs::permissions(UserFolder(), fs::perms(0700));
    // The user still opens it.
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 2u);
}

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
    // key: the copy is refused as missing its key file, and no key is made that would not open it.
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
    EXPECT_TRUE(m_messages.back().Contains("is missing")) << m_messages.back();
    EXPECT_FALSE(fs::exists(UserFolder() / vndbcrypt::kUserKeyFile));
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

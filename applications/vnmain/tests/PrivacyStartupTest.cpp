// The user's data is the user's alone: the data folder is readable by the user only, its
// databases and logs too. The project database is written under the database key of the
// installation's settings and no key file is written; a database of an earlier version under a
// key of its folder's own is rewritten under the database key.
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

// Another local account of the same installation, with the installation's settings alone, cannot
// open the user's database: not through the folder, and not through a file of the folder made
// reachable. A copy the user leaves readable elsewhere is readable as any file so left: the
// database key is the installation's, and the folder's modes are what keep others out.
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

    struct Case {
        const char* what;
        unsigned folderMode;
        fs::path database;
        std::string expected;
    };
    const Case cases[] = {
        {"the data folder as made", 0700, ProjectFile(),
         "settings: read\nvn6pdata.db3: Permission denied\ncheck: refused\n"},
        {"a data folder anyone may pass", 0711, ProjectFile(),
         "settings: read\nvn6pdata.db3: Permission denied\ncheck: refused\n"},
        {"a readable copy elsewhere", 0700, copy, "settings: read\nleft-readable.db3: read\ncheck: opens\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::permissions(UserFolder(), fs::perms(c.folderMode));
        const std::string report = WhatAnotherAccountReads(m_program / "zuvuvuz.conf", {c.database}, c.database);
        if (report.empty())
            GTEST_SKIP() << "no second account can be taken here (the test needs root and the account nobody)";
        EXPECT_EQ(report, c.expected);
    }
    fs::permissions(UserFolder(), fs::perms(0700));
    // The user still opens it.
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 2u);
}

TEST_F(DatabaseStartup, AFreshDataFolderAndItsFilesAreTheUsersAloneAndNoKeyFileIsWritten)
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
    std::size_t logs = 0;
    for (const auto& entry : fs::directory_iterator(UserFolder() / "logs")) {
        EXPECT_EQ(ModeOf(entry.path()), 0600u) << entry.path();
        ++logs;
    }
    EXPECT_GT(logs, 0u);

    // Under the database key, and no key lies anywhere in the folder.
    EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::Ok);
    EXPECT_TRUE(KeyFilesIn(UserFolder()).empty());

    // The file alone, put into a new data folder (another computer, an installation made again),
    // opens with every project.
    const fs::path mine = m_root / "mine.db3";
    fs::copy_file(ProjectFile(), mine);
    fs::remove_all(UserFolder());
    fs::create_directories(UserFolder());
    fs::copy_file(mine, ProjectFile());
    m_messages.clear();
    m_answer = wxNO;
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 3u);
    Stop();
    EXPECT_TRUE(KeyFilesIn(UserFolder()).empty());
}

TEST_F(DatabaseStartup, AFolderKeyDatabaseIsRekeyedToTheDatabaseKeyAndAWiderFolderNarrowed)
{
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    std::ofstream(keyFile) << kOtherKey << "\n";
    DatabaseWith(ProjectFile(), m_key, 5, "earlier ");
    ASSERT_EQ(startup_check::RekeyDatabase(ProjectFile().string(), m_key, kOtherKey), "");
    // As earlier versions left them.
    fs::permissions(UserFolder(), fs::perms(0755));
    fs::permissions(ProjectFile(), fs::perms(0644));
    fs::permissions(keyFile, fs::perms(0644));

    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 5u);
    Stop();
    EXPECT_EQ(ModeOf(UserFolder()), 0700u);
    EXPECT_EQ(ModeOf(ProjectFile()), 0600u);
    EXPECT_EQ(StateUnder(ProjectFile(), kOtherKey), startup_check::DatabaseState::WrongKey);
    EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::Ok);
    EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
    EXPECT_EQ(FilesContaining(UserFolder(), ".rekey-"), 0u);
    // The key file stays for the backups made under it, narrowed like the databases.
    EXPECT_EQ(ModeOf(keyFile), 0600u);

    // A backup of the time before folders had keys of their own (under the database key) is
    // restored as it is.
    const fs::path backup = m_root / "home" / "vn6pdata-backup-old.db3";
    DatabaseWith(backup, m_key, 7, "backed up ");
    const startup_check::RestoreOutcome outcome = startup_check::RestoreBackup(
        ProjectFile().string(), backup.string(), m_key, (UserFolder() / "vn6pdata-before-restore-x.db3").string());
    EXPECT_EQ(outcome.state, startup_check::RestoreState::Restored) << outcome.reason;
    EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::Ok);
    EXPECT_EQ(ModeOf(ProjectFile()), 0600u);
    m_messages.clear();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 7u);
}

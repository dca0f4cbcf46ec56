// The one database key of the project database: a database of an earlier version, written under
// a key of its data folder's own, is rewritten under the database key whatever its size and its
// key file stays for the backups made under it; two windows started at once rewrite it once; a
// backup of an earlier version is
// restored with the key it was written under; a key file that such a database still needs and
// that is lost is said, never replaced.
#include "DatabaseStartupFixture.h"

#include <vnbase/settings/DatabaseCheck.h>
#include <vndb/DatabaseFailure.h>

#include <csignal>

#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

namespace {

using namespace dbstartup;

startup_check::DatabaseState StateUnder(const fs::path& file, const std::string& key)
{
    return startup_check::DiagnoseDatabase(file.string(), key).state;
}

// A project database of the template holding `count` projects, under any key.
void DatabaseUnder(const fs::path& file, const std::string& installationKey, const std::string& key, int count,
                   const std::string& prefix, std::size_t documentSize = 5000)
{
    DatabaseWith(file, installationKey, count, prefix, documentSize);
    if (key != installationKey)
    {
        ASSERT_EQ(startup_check::RekeyDatabase(file.string(), installationKey, key), "");
    }
}

std::string KeyIn(const fs::path& file)
{
    std::string key;
    std::ifstream(file) >> key;
    return key;
}

// A key file as earlier versions wrote them: the key on one line, the user's alone.
void KeyFile(const fs::path& file, const std::string& key)
{
    std::ofstream(file) << key << "\n";
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
}

wxString LastMessage(const std::vector<wxString>& messages)
{
    return messages.empty() ? wxString() : messages.back();
}

// The restore command with `backup` chosen and the question answered Yes; the last message shown.
wxString RestoreThroughTheMenu(DatabaseStartup& t, const fs::path& backup)
{
    ui::SetFileDialogHandler([backup](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                      long) { return wxString::FromUTF8(backup.string()); });
    t.m_answer = wxYES;
    t.m_messages.clear();
    wxCommandEvent command(wxEVT_MENU, 10017);
    t.m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    return LastMessage(t.m_messages);
}

// Databases as users keep them: the samples' projects are about 15 kB each, so 2 000 of them make
// a file of about 30 MB, far beyond the page cache of a copy. The folder's key file stays as it
// was, untouched: a backup the versions before the ".key" files made under it, with nothing
// beside it, restores through the menu after the live database was rewritten.
TEST_F(DatabaseStartup, AFolderKeyDatabaseOfAnySizeIsRewrittenUnderTheDatabaseKeyAndItsKeyFileKept)
{
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    const fs::path backup = m_root / "home" / "vn6pdata-backup-2025-11-30.db3";
    for (const int projects : {10, 100, 500, 2000}) {
        SCOPED_TRACE(std::to_string(projects) + " projects");
        KeyFile(keyFile, kOtherKey);
        const auto keyWritten = fs::last_write_time(keyFile);
        DatabaseUnder(ProjectFile(), m_key, kOtherKey, projects, "earlier ", 15000);
        DatabaseUnder(backup, m_key, kOtherKey, 3, "backed up ");
        m_messages.clear();
        ASSERT_TRUE(Start()) << LastMessage(m_messages);
        EXPECT_EQ(StoredProjectCount(), static_cast<std::size_t>(projects));
        Stop();
        EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
        EXPECT_EQ(StateUnder(ProjectFile(), kOtherKey), startup_check::DatabaseState::WrongKey);
        EXPECT_EQ(FilesContaining(UserFolder(), ".rekey-"), 0u);
        // The next start opens it as it is, and the backup under the folder's key restores.
        ASSERT_TRUE(Start()) << LastMessage(m_messages);
        EXPECT_EQ(StoredProjectCount(), static_cast<std::size_t>(projects));
        const wxString said = RestoreThroughTheMenu(*this, backup);
        EXPECT_TRUE(said.Contains("successfully restored")) << said;
        EXPECT_EQ(StoredProjectCount(), 3u);
        Stop();
        EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
        ASSERT_TRUE(fs::exists(keyFile));
        EXPECT_EQ(KeyIn(keyFile), kOtherKey);
        EXPECT_EQ(fs::last_write_time(keyFile), keyWritten);
        EXPECT_EQ(KeyFilesIn(UserFolder()), std::vector<std::string>{keyFile.string()});
        EXPECT_TRUE(KeyFilesIn(backup.parent_path()).empty());
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            if (entry.path().filename().string().rfind("vn6pdata-before-restore-", 0) == 0)
                fs::remove(entry.path());
    }
}

// A program killed at any moment of the rewrite leaves the old database with its key file, or the
// new one under the database key: the next start opens every project.
TEST_F(DatabaseStartup, ARewriteKilledAtAnyMomentLeavesADatabaseTheNextStartOpensWhole)
{
    constexpr int kProjects = 300;
    const fs::path database = ProjectFile();
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    const std::string databaseKey = m_key;
    for (const int killAfterMs : {0, 5, 20, 60, 150}) {
        SCOPED_TRACE("killed after " + std::to_string(killAfterMs) + " ms");
        Stop();
        KeyFile(keyFile, kOtherKey);
        DatabaseUnder(ProjectFile(), m_key, kOtherKey, kProjects, "earlier ", 15000);
        const pid_t rewriter = Spawn([&] {
            // As the start does it: the file is rewritten, its key file left as it is.
            return startup_check::RekeyDatabase(database.string(), kOtherKey, databaseKey).empty() ? 0 : 1;
        });
        ::usleep(killAfterMs * 1000);
        ::kill(rewriter, SIGKILL);
        Join(rewriter);
        m_messages.clear();
        ASSERT_TRUE(Start()) << LastMessage(m_messages);
        EXPECT_EQ(StoredProjectCount(), static_cast<std::size_t>(kProjects));
        Stop();
        EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
        EXPECT_EQ(KeyIn(keyFile), kOtherKey);
    }
}

// Two windows started together on a database under its folder's key: while one checks and
// rewrites it, the other waits and then starts on the rewritten file.
TEST_F(DatabaseStartup, AStartWaitsWhileAnotherStartOnTheSameFolderRewritesTheDatabase)
{
    KeyFile(UserFolder() / vndbcrypt::kUserKeyFile, kOtherKey);
    DatabaseUnder(ProjectFile(), m_key, kOtherKey, 4, "earlier ");
    Signal holding;
    const fs::path database = ProjectFile();
    const fs::path lockFile = UserFolder() / "start.lock";
    // The other window, in the middle of its start: it holds the start for a while, and its
    // database must stay as it found it meanwhile.
    const pid_t other = Spawn([&] {
        const int fd = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0 || ::flock(fd, LOCK_EX) != 0)
            return 97;
        holding.Give();
        ::usleep(2000 * 1000);
        const bool untouched = StateUnder(database, kOtherKey) == startup_check::DatabaseState::Ok;
        ::close(fd);
        return untouched ? 0 : 1;
    });
    ASSERT_TRUE(holding.Wait());
    const bool started = Start();
    EXPECT_EQ(Join(other), 0) << "the database was rewritten while another start held it";
    ASSERT_TRUE(started) << LastMessage(m_messages);
    EXPECT_EQ(StoredProjectCount(), 4u);
    Stop();
    EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
    EXPECT_EQ(KeyIn(UserFolder() / vndbcrypt::kUserKeyFile), kOtherKey);
}

// A backup written by an earlier version under its data folder's key is restored, under the
// database key: with the key its backup command wrote beside it, or with the key file of the
// data folder. Without either it is refused and nothing is touched.
TEST_F(DatabaseStartup, ABackupOfAnEarlierVersionRestoresWithTheKeyItWasWrittenUnder)
{
    const std::string folderKey = "00112233445566778899aabbccddeeff";
    const fs::path backup = m_root / "home" / "vn6pdata-backup-2026-05-01.db3";
    const fs::path beside = m_root / "home" / "vn6pdata-backup-2026-05-01.key";
    const fs::path ofFolder = UserFolder() / vndbcrypt::kUserKeyFile;
    const std::string kept = (UserFolder() / "vn6pdata-before-restore-x.db3").string();
    struct Case {
        const char* name;
        fs::path keyFile; // empty: no key anywhere
        bool restored;
    };
    for (const Case& c : {Case{"the key beside the backup", beside, true},
                          Case{"the data folder's key file", ofFolder, true}, Case{"no key", fs::path(), false}}) {
        SCOPED_TRACE(c.name);
        fs::remove(beside);
        fs::remove(ofFolder);
        fs::remove(kept);
        DatabaseUnder(backup, m_key, folderKey, 6, "elsewhere ");
        DatabaseWith(ProjectFile(), m_key, 2, "here ");
        if (!c.keyFile.empty())
            KeyFile(c.keyFile, folderKey);
        const startup_check::RestoreOutcome outcome =
            startup_check::RestoreBackup(ProjectFile().string(), backup.string(), m_key, kept);
        if (!c.restored) {
            EXPECT_EQ(outcome.state, startup_check::RestoreState::BadBackup);
            EXPECT_EQ(ProjectsIn(ProjectFile(), m_key), 2u);
            continue;
        }
        EXPECT_EQ(outcome.state, startup_check::RestoreState::Restored) << outcome.reason;
        EXPECT_EQ(StateUnder(ProjectFile(), m_key), startup_check::DatabaseState::Ok);
        EXPECT_EQ(ProjectsIn(ProjectFile(), m_key), 6u);
        fs::remove(ofFolder);
        m_messages.clear();
        ASSERT_TRUE(Start()) << LastMessage(m_messages);
        EXPECT_EQ(StoredProjectCount(), 6u);
        Stop();
    }
}

// The same through the menu, in a data folder that never had a key file: the backup and its key
// file of the last version are taken to a new computer.
TEST_F(DatabaseStartup, ABackupOfAnEarlierVersionWithItsKeyBesideItRestoresThroughTheMenu)
{
    const std::string folderKey = "00112233445566778899aabbccddeeff";
    const fs::path stick = m_root / "stick";
    fs::create_directories(stick);
    const fs::path backup = stick / "vn6pdata-backup-2026-05-01.db3";
    DatabaseUnder(backup, m_key, folderKey, 4, "earlier ");
    KeyFile(stick / "vn6pdata-backup-2026-05-01.key", folderKey);
    ASSERT_TRUE(Start()) << LastMessage(m_messages);
    ASSERT_EQ(StoredProjectCount(), 0u);
    const wxString said = RestoreThroughTheMenu(*this, backup);
    EXPECT_TRUE(said.Contains("successfully restored")) << said;
    EXPECT_EQ(StoredProjectCount(), 4u);
    Stop();
    EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
    EXPECT_TRUE(KeyFilesIn(UserFolder()).empty());
}

// Another window (of an earlier version) holds a database still under its folder's key: this
// window works on it under that key and leaves it and its key file as they are, but the backups
// it makes are under the database key, and the next start rewrites the file (the key file stays).
TEST_F(DatabaseStartup, BackupsAreUnderTheDatabaseKeyWhileAnotherWindowHoldsAFolderKeyDatabase)
{
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    KeyFile(keyFile, kOtherKey);
    DatabaseUnder(ProjectFile(), m_key, kOtherKey, 3, "earlier ");
    const fs::path database = ProjectFile();
    Signal holding, release;
    const pid_t other = Spawn([&] {
        ProjectDatabase::OpenDB(database.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(kOtherKey);
        const std::size_t projects = StoredProjectCount();
        holding.Give();
        release.Wait();
        ProjectDatabase::Close();
        return projects == 3u ? 0 : 1;
    });
    ASSERT_TRUE(holding.Wait());
    const bool started = Start();
    if (!started)
        release.Give();
    ASSERT_TRUE(started) << LastMessage(m_messages);
    EXPECT_EQ(StoredProjectCount(), 3u);
    const fs::path backup = m_root / "home" / "vn6pdata-backup-while-held.db3";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    m_messages.clear();
    wxCommandEvent command(wxEVT_MENU, 10016);
    m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    release.Give();
    EXPECT_EQ(Join(other), 0);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("backup successfully created")) << m_messages.back();
    Stop();
    EXPECT_EQ(StateUnder(ProjectFile(), kOtherKey), startup_check::DatabaseState::Ok);
    EXPECT_TRUE(fs::exists(keyFile));
    EXPECT_EQ(ProjectsIn(backup, m_key), 3u);
    EXPECT_TRUE(KeyFilesIn(backup.parent_path()).empty());
    EXPECT_EQ(FilesContaining(backup.parent_path(), ".rekey-"), 0u);

    ASSERT_TRUE(Start()) << LastMessage(m_messages);
    Stop();
    EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
    EXPECT_EQ(KeyIn(keyFile), kOtherKey);
}

// The key file beside a database of an earlier version under its folder's key is deleted or
// damaged: the start says which file is missing or damaged and where it must stand, and makes no
// key file.
TEST_F(DatabaseStartup, AMissingOrDamagedKeyFileIsNamedAndNeverReplaced)
{
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    struct Case {
        const char* name;
        const char* content; // nullptr: the file is deleted
        const char* said;
    };
    for (const Case& c : {Case{"deleted", nullptr, "is missing"}, Case{"damaged", "not a key\n", "is damaged"}}) {
        SCOPED_TRACE(c.name);
        std::ofstream(keyFile) << kOtherKey << "\n";
        DatabaseUnder(ProjectFile(), m_key, kOtherKey, 3, "mine ");
        fs::remove(keyFile);
        if (c.content)
            std::ofstream(keyFile) << c.content;
        const auto before = fs::file_size(ProjectFile());
        m_messages.clear();
        ErrorEntries errors;
        wxLog* previous = wxLog::SetActiveTarget(&errors);
        EXPECT_FALSE(Start());
        wxLog::SetActiveTarget(previous);
        Stop();
        // The error-level entry of the failed start begins as the log's readers look for it.
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_TRUE(errors.texts[0].StartsWith("Error : ")) << errors.texts[0];
        EXPECT_EQ(errors.functions[0], "OnInit");
        ASSERT_FALSE(m_messages.empty());
        const wxString& shown = m_messages.back();
        EXPECT_TRUE(shown.Contains(wxString::FromUTF8(keyFile.string()) + " " + c.said)) << shown;
        EXPECT_TRUE(shown.Contains(wxString::FromUTF8(ProjectFile().string()))) << shown;
        EXPECT_TRUE(shown.Contains("cannot be opened")) << shown;
        EXPECT_FALSE(shown.Contains("zuvuvuz.conf")) << shown;
        EXPECT_EQ(fs::exists(keyFile), c.content != nullptr);
        if (c.content)
        {
            EXPECT_EQ(KeyIn(keyFile), "not");
        }
        EXPECT_EQ(fs::file_size(ProjectFile()), before);
        EXPECT_EQ(ProjectsIn(ProjectFile(), kOtherKey), 3u);
        fs::remove(keyFile);
    }
}


// The key file is gone while another window holds the database in a long write: the start says
// the database is in use and makes no key file.
TEST_F(DatabaseStartup, NoKeyIsMadeWhileTheDatabaseWithoutItsKeyFileCannotBeRead)
{
    const fs::path keyFile = UserFolder() / vndbcrypt::kUserKeyFile;
    std::ofstream(keyFile) << kOtherKey << "\n";
    DatabaseUnder(ProjectFile(), m_key, kOtherKey, 3, "mine ");
    fs::remove(keyFile);
    Signal holding;
    const fs::path database = ProjectFile();
    const pid_t other = Spawn([&] {
        sqlite3* db = nullptr;
        if (sqlite3_open(database.c_str(), &db) != SQLITE_OK)
            return 97;
        const std::string begin = std::string("PRAGMA cipher='aes128cbc'; PRAGMA key='") + kOtherKey +
                                  "'; BEGIN EXCLUSIVE; UPDATE user_params SET pvalue = pvalue WHERE 0;";
        if (sqlite3_exec(db, begin.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            return 98;
        holding.Give();
        ::usleep((vndb::kBusyTimeoutMilliseconds + 3000) * 1000);
        sqlite3_exec(db, "ROLLBACK;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return 0;
    });
    ASSERT_TRUE(holding.Wait());
    m_messages.clear();
    EXPECT_FALSE(Start());
    Stop();
    EXPECT_EQ(Join(other), 0);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("Another program window is writing to it")) << m_messages.back();
    EXPECT_FALSE(fs::exists(keyFile));
    // Once the other window is done, the start names the missing key file.
    m_messages.clear();
    EXPECT_FALSE(Start());
    Stop();
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains(wxString::FromUTF8(keyFile.string()) + " is missing")) << m_messages.back();
    EXPECT_FALSE(fs::exists(keyFile));
}
} // namespace

namespace {

using namespace dbstartup;

// The folder for the user's data cannot be made (a file stands where its parent should be): the
// start says so in a sentence naming the folder.
TEST_F(DatabaseStartup, AUserDataFolderThatCannotBeMadeIsToldInASentence)
{
    const fs::path blocked = m_root / "not-a-folder";
    std::ofstream(blocked) << "a file";
    setenv("XDG_DATA_HOME", blocked.c_str(), 1);
    m_messages.clear();
    EXPECT_FALSE(Start());
    Stop();
    ASSERT_FALSE(m_messages.empty());
    const wxString& shown = m_messages.back();
    EXPECT_TRUE(shown.Contains(wxString::FromUTF8((blocked / "Zuvuvuz2").string()) + " cannot be made")) << shown;
    EXPECT_FALSE(shown.Contains("filesystem error")) << shown;
}

} // namespace

namespace {

using namespace dbstartup;

// A backup cut off while it was written (the program killed) leaves its part files wherever the
// user put the backup: the next start removes those of an ended program, as the data folder
// names them, and keeps those of a running one. A backup that ends leaves no mark.
TEST_F(DatabaseStartup, WhatABackupCutOffLeftWhereverItWasWrittenIsRemovedAtTheNextStart)
{
    const fs::path elsewhere = m_root / "stick";
    fs::create_directories(elsewhere);
    const pid_t ended = Spawn([] { return 0; });
    Join(ended);
    struct Cut {
        pid_t pid;
        fs::path target;
        bool removed;
    };
    const std::vector<Cut> cuts = {{ended, elsewhere / "mine.db3", true},
                                   {::getpid(), elsewhere / "running.db3", false}};
    // The copy being written, the key file of an earlier version being written beside it, and the
    // copy of a backup being written anew under the database key with its journal.
    const auto partsOf = [](const Cut& cut) {
        const std::string pid = std::to_string(cut.pid);
        const std::string target = cut.target.string();
        return std::vector<std::string>{target + ".part-" + pid, startup_check::BackupKeyPath(target) + ".part-" + pid,
                                        target + ".rekey-" + pid, target + ".rekey-" + pid + "-journal"};
    };
    for (const Cut& cut : cuts) {
        std::ofstream(UserFolder() / ("backup-in-progress-" + std::to_string(cut.pid))) << cut.target.string() << "\n";
        for (const std::string& part : partsOf(cut))
            std::ofstream(part) << "half a file";
    }
    const fs::path unrelated = elsewhere / "mine.db3.part-x";
    std::ofstream(unrelated) << "someone else's";
    ASSERT_TRUE(Start()) << LastMessage(m_messages);
    for (const Cut& cut : cuts) {
        SCOPED_TRACE(cut.target.string());
        const std::string pid = std::to_string(cut.pid);
        for (const std::string& part : partsOf(cut))
            EXPECT_NE(fs::exists(part), cut.removed) << part;
        EXPECT_NE(fs::exists(UserFolder() / ("backup-in-progress-" + pid)), cut.removed);
    }
    EXPECT_TRUE(fs::exists(unrelated));

    // A whole backup through the menu leaves the backup alone, no key beside it and no mark.
    fs::remove(UserFolder() / ("backup-in-progress-" + std::to_string(::getpid())));
    const fs::path backup = elsewhere / "whole.db3";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    m_messages.clear();
    wxCommandEvent command(wxEVT_MENU, 10016);
    m_app->GetMainFrame()->GetEventHandler()->ProcessEvent(command);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("backup successfully created")) << m_messages.back();
    EXPECT_TRUE(fs::exists(backup));
    EXPECT_TRUE(KeyFilesIn(elsewhere).empty());
    EXPECT_EQ(FilesContaining(UserFolder(), "backup-in-progress-"), 0u);
    EXPECT_EQ(FilesContaining(elsewhere, "whole.db3.part-"), 0u);
}

} // namespace

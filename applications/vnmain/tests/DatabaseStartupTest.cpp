// Start-up with databases that cannot be used: each kind of damage or foreign file ends the
// start with its own message naming the file; a damaged project database can be replaced by a
// backup on the spot.
#include "DatabaseStartupFixture.h"

#include <vnbase/mainwindow/ProjectListView.h>

namespace {

using namespace dbstartup;

struct BadDatabase {
    const char* name;
    std::function<void(DatabaseStartup&)> prepare;
    bool master;        // which file the message must name
    const char* cause;  // part of the message that tells the cause
};

} // namespace

TEST_F(DatabaseStartup, EachUnusableDatabaseEndsTheStartWithItsOwnMessageNamingTheFile)
{
    const std::vector<BadDatabase> cases = {
        {"project database with a damaged page", [](DatabaseStartup& t) {
             t.PutTemplate(t.ProjectFile());
             DamagePages(t.ProjectFile());
         }, false, "is damaged"},
        // Beside a key file of an earlier version that does not open it either (without one, the
        // start names the key file as missing).
        {"project database written with another key", [](DatabaseStartup& t) {
             Sql(t.ProjectFile(), kOtherKey, "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
             std::ofstream(t.UserFolder() / vndbcrypt::kUserKeyFile) << t.m_key << "\n";
         }, false, "another database key"},
        {"plain database file", [](DatabaseStartup& t) {
             Sql(t.ProjectFile(), "", "CREATE TABLE t(x);");
         }, false, "unencrypted database"},
        {"not a database at all", [](DatabaseStartup& t) {
             std::ofstream(t.ProjectFile(), std::ios::binary) << std::string(8192, 'x');
         }, false, "not a Zuvuvuz database"},
        {"empty file", [](DatabaseStartup& t) { std::ofstream(t.ProjectFile(), std::ios::binary); }, false,
         "not a Zuvuvuz database"},
        {"database of the program's key without the program's tables", [](DatabaseStartup& t) {
             Sql(t.ProjectFile(), t.m_key, "CREATE TABLE t(x); INSERT INTO t VALUES (1);");
         }, false, "could not be read or written"},
        {"project database of a newer installation", [](DatabaseStartup& t) {
             t.PutTemplate(t.ProjectFile());
             Sql(t.ProjectFile(), t.m_key,
                 "INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', '999');");
         }, false, "newer version"},
        {"project database version that is no number", [](DatabaseStartup& t) {
             t.PutTemplate(t.ProjectFile());
             Sql(t.ProjectFile(), t.m_key,
                 "INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', 'abc');");
         }, false, "is not a number"},
        {"master database under another key", [](DatabaseStartup&) { setenv("ZUVUVUZ_DB_KEY", kOtherKey, 1); },
         true, "another database key"},
        {"master database destroyed", [](DatabaseStartup& t) {
             std::ofstream(t.MasterFile(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
         }, true, "not a Zuvuvuz database"},
        // Damage the first queries of the start never read: the whole file is checked, and its
        // tables against what the program reads.
        {"master database with damaged pages behind an intact first page",
         [](DatabaseStartup& t) { DamagePages(t.MasterFile()); }, true, "is damaged"},
        {"master database without a table the program reads",
         [](DatabaseStartup& t) { Sql(t.MasterFile(), t.m_key, "DROP TABLE periodicsystem;"); }, true,
         "lacks tables or columns"},
        {"master database without a column the program reads",
         [](DatabaseStartup& t) { Sql(t.MasterFile(), t.m_key, "ALTER TABLE ions DROP COLUMN condcoef;"); }, true,
         "lacks tables or columns"},
        // Whole and of the right shape, but a table emptied: the ions are read at start, the
        // resins and membranes only when a design asks for them.
        {"master database with its ions emptied",
         [](DatabaseStartup& t) { Sql(t.MasterFile(), t.m_key, "DELETE FROM ions;"); }, true,
         "Its table \"ions\" holds no rows"},
        {"master database with its resins emptied",
         [](DatabaseStartup& t) { Sql(t.MasterFile(), t.m_key, "DELETE FROM resins;"); }, true,
         "Its table \"resins\" holds no rows"},
        {"master database with its membranes emptied",
         [](DatabaseStartup& t) { Sql(t.MasterFile(), t.m_key, "DELETE FROM membranes;"); }, true,
         "Its table \"membranes\" holds no rows"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(ProjectFile());
        fs::remove(UserFolder() / vndbcrypt::kUserKeyFile);
        fs::copy_file(fs::path(VN_DATA_DIR) / "vn6mdata.db3", MasterFile(), fs::copy_options::overwrite_existing);
        unsetenv("ZUVUVUZ_DB_KEY");
        c.prepare(*this);
        m_messages.clear();
        m_answer = wxNO; // no backup restore
        ErrorEntries errors;
        wxLog* previous = wxLog::SetActiveTarget(&errors);
        EXPECT_FALSE(Start());
        wxLog::SetActiveTarget(previous);
        Stop();
        ASSERT_FALSE(m_messages.empty());
        const wxString& last = m_messages.back();
        EXPECT_TRUE(last.Contains(wxString::FromUTF8((c.master ? MasterFile() : ProjectFile()).string()))) << last;
        EXPECT_TRUE(last.Contains(c.cause)) << last;
        // The start's error entry is "Error : " and the failure's own text, under OnInit; these
        // failures are put in words where they happen, so the box shows the same text.
        ASSERT_EQ(errors.texts.size(), 1u);
        EXPECT_EQ(errors.functions[0], "OnInit");
        EXPECT_TRUE(errors.texts[0].StartsWith("Error : ")) << errors.texts[0];
        EXPECT_TRUE(last.EndsWith("\n\n" + errors.texts[0].Mid(8))) << errors.texts[0] << "\n" << last;
        // A fault of the installation's catalogue says how to mend it.
        if (c.master && !std::string(c.cause).empty() && std::string(c.cause) != "another database key") {
            EXPECT_TRUE(last.Contains("install Zuvuvuz again")) << last;
        }
        // The catalogue has no key file: its message does not send the user to one.
        if (c.master) {
            EXPECT_FALSE(last.Contains("database.key")) << last;
        }
        EXPECT_FALSE(last.Contains(m_key));
        EXPECT_FALSE(last.Contains(kOtherKey));
        // The statement that failed goes to the log, never into the message.
        for (const char* raw : {"select ", "while executing", "while preparing", "no such table"})
            EXPECT_FALSE(last.Lower().Contains(raw)) << raw << ": " << last;
    }
}

TEST_F(DatabaseStartup, ADamagedProjectDatabaseCanBeReplacedByABackupAndIsKept)
{
    PutTemplate(ProjectFile());
    DamagePages(ProjectFile());
    const fs::path backup = m_root / "home" / "vn6pdata-backup.db3";
    PutTemplate(backup);
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    m_answer = wxYES;
    ASSERT_TRUE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.front().Contains("is damaged"));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(UserFolder()))
        kept += entry.path().filename().string().rfind("vn6pdata-damaged-", 0) == 0 ? 1 : 0;
    EXPECT_EQ(kept, 1);
    // The restored database is the one in use and takes writes.
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("probe", std::string("1")));
}

TEST_F(DatabaseStartup, AWriteTheProjectDatabaseRefusesLaterIsShownOnceNamingTheFile)
{
    ASSERT_TRUE(Start());
    m_messages.clear();
    Sql(ProjectFile(), m_key,
        "CREATE TRIGGER refuse BEFORE INSERT ON user_params BEGIN SELECT RAISE(ABORT, 'write refused'); END;");
    EXPECT_FALSE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("DE")));
    EXPECT_FALSE(ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("EUR")));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].Contains("/Settings/Country"));
    EXPECT_TRUE(m_messages[0].Contains(wxString::FromUTF8(ProjectFile().string())));
}

// The file this window works on is replaced under it (renamed over by another program): a write
// it refuses then says so, not that the file or its folder is read-only, which they are not.
TEST_F(DatabaseStartup, AWriteIntoADatabaseReplacedUnderTheWindowSaysItWasReplacedNotReadOnly)
{
    ASSERT_TRUE(Start());
    m_messages.clear();
    const fs::path copy = UserFolder() / "copy.db3";
    fs::copy_file(ProjectFile(), copy);
    fs::rename(copy, ProjectFile());
    EXPECT_FALSE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("DE")));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_TRUE(m_messages[0].Contains("was replaced")) << m_messages[0];
    EXPECT_FALSE(m_messages[0].Contains("read-only")) << m_messages[0];
    EXPECT_TRUE(m_messages[0].Contains(wxString::FromUTF8(ProjectFile().string()))) << m_messages[0];
}

// A write-ahead log beside the project database is none the program wrote (it never writes one):
// the start names it, keeps it aside under a name of its own and goes on with the database, also
// when the database itself then needs a backup restored.
TEST_F(DatabaseStartup, AForeignWriteAheadLogIsMovedAsideAndTheStartGoesOn)
{
    struct Case {
        const char* name;
        bool damaged; // the database needs its backup as well
    };
    const fs::path backup = m_root / "home" / "vn6pdata-backup.db3";
    PutTemplate(backup);
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    for (const Case& c : {Case{"good database", false}, Case{"damaged database", true}}) {
        SCOPED_TRACE(c.name);
        Stop();
        fs::remove_all(UserFolder());
        fs::create_directories(UserFolder());
        PutTemplate(ProjectFile());
        if (c.damaged)
            DamagePages(ProjectFile());
        const std::string garbage(40000, '\x5a');
        std::ofstream(ProjectFile().string() + "-wal", std::ios::binary) << garbage;
        std::ofstream(ProjectFile().string() + "-shm", std::ios::binary) << std::string(32768, '\x01');
        m_messages.clear();
        m_answer = c.damaged ? wxYES : wxOK;
        ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.front().Contains("a write-ahead log the program did not write lies beside the database"))
            << m_messages.front();
        EXPECT_TRUE(m_messages.front().Contains(wxString::FromUTF8(ProjectFile().string())));
        EXPECT_TRUE(m_messages.front().Contains("moved aside"));
        int keptLogs = 0, keptIndexes = 0;
        for (const auto& entry : fs::directory_iterator(UserFolder())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("vn6pdata.db3-wal-foreign-", 0) != 0)
                continue;
            if (name.size() > 4 && name.compare(name.size() - 4, 4, "-shm") == 0)
                ++keptIndexes;
            else {
                ++keptLogs;
                std::ifstream in(entry.path(), std::ios::binary);
                const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                EXPECT_EQ(kept, garbage);
            }
        }
        EXPECT_EQ(keptLogs, 1);
        EXPECT_EQ(keptIndexes, 1);
        EXPECT_FALSE(fs::exists(ProjectFile().string() + "-wal"));
        EXPECT_TRUE(ProjectDatabase::SetUserParameter("probe", std::string("1")));
    }
}

// A second program window starts while the first one imports projects into the same database:
// the start ends saying that another window is writing, never that the file is damaged, and no
// backup is offered; the import, once committed, is all there. The import holds the write lock
// (its first write) or, grown beyond the page cache, the whole file.
TEST_F(DatabaseStartup, AStartWhileAnotherWindowImportsSaysSoAndNeverOffersARestore)
{
    struct Case {
        const char* name;
        int projects;
        std::size_t documentSize;
    };
    bool offered = false;
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) {
        offered = true;
        return wxString();
    });
    for (const Case& c : {Case{"import holding the write lock", 5, 100}, Case{"import spilled into the file", 60, 100000}}) {
        SCOPED_TRACE(c.name);
        fs::remove_all(UserFolder());
        fs::create_directories(UserFolder());
        PutTemplate(ProjectFile());
        Signal importing, release;
        const pid_t importer = Spawn([&] {
            ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
            ProjectDatabase::Decrypt(m_key);
            ProjectDatabase::Transaction transaction;
            StoreProjects(c.projects, c.documentSize, "imported ");
            importing.Give();
            release.Wait();
            transaction.Commit();
            ProjectDatabase::Close();
            return 0;
        });
        ASSERT_TRUE(importing.Wait());
        m_messages.clear();
        m_answer = wxYES; // a restore, if offered, would be accepted
        offered = false;
        EXPECT_FALSE(Start());
        Stop();
        release.Give();
        EXPECT_EQ(Join(importer), 0);
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains("Another program window is writing")) << m_messages.back();
        EXPECT_TRUE(m_messages.back().Contains(wxString::FromUTF8(ProjectFile().string())));
        for (const wxString& message : m_messages) {
            EXPECT_FALSE(message.Contains("damaged")) << message;
            EXPECT_FALSE(message.Contains("INSERT")) << message;
            EXPECT_FALSE(message.Contains("restore")) << message;
        }
        EXPECT_FALSE(offered);
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            EXPECT_NE(entry.path().filename().string().rfind("vn6pdata-damaged-", 0), 0u) << entry.path();
        ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(m_key);
        EXPECT_EQ(StoredProjectCount(), static_cast<std::size_t>(c.projects));
        ProjectDatabase::Close();
    }
}

// A backup replaces a damaged database only while no other program window holds it, and the
// restored file holds every project of the backup.
TEST_F(DatabaseStartup, ABackupIsRestoredWholeAndOnlyWhileNoOtherWindowRuns)
{
    const fs::path backup = m_root / "home" / "vn6pdata-backup.db3";
    PutTemplate(backup);
    ProjectDatabase::OpenDB(backup.string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    StoreProjects(9, 20000, "backed up ");
    ProjectDatabase::Close();
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    m_answer = wxYES;
    PutTemplate(ProjectFile());
    DamagePages(ProjectFile());
    {
        // Another program window, as its single-instance lock shows it.
        Signal running, release;
        const pid_t other = Spawn([&] {
            wxSingleInstanceChecker checker(SingleInstanceName("ZuvuvuzMutex", UserFolder().string() + "/"),
                                            wxFileName::GetTempDir());
            running.Give();
            release.Wait();
            return 0;
        });
        ASSERT_TRUE(running.Wait());
        m_messages.clear();
        EXPECT_FALSE(Start());
        Stop();
        release.Give();
        EXPECT_EQ(Join(other), 0);
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.front().Contains("Another Zuvuvuz window is running")) << m_messages.front();
        for (const auto& entry : fs::directory_iterator(UserFolder()))
            EXPECT_NE(entry.path().filename().string().rfind("vn6pdata-damaged-", 0), 0u) << entry.path();
    }
    m_messages.clear();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    EXPECT_EQ(StoredProjectCount(), 9u);
    int leftovers = 0;
    for (const auto& entry : fs::directory_iterator(UserFolder()))
        leftovers += entry.path().filename().string().find(".restore-") != std::string::npos ? 1 : 0;
    EXPECT_EQ(leftovers, 0);
}

// Two windows, two processes with a connection each, open the same combined project; the one
// that saves second is refused, says why, and overwrote nothing; saved as a new project its
// version is kept as well, while the other window goes on saving.
TEST_F(DatabaseStartup, ASaveOverAnotherWindowsNewerSaveIsRefusedWithItsReason)
{
    struct Errors : wxLog {
        std::vector<wxString> texts;
        void DoLogTextAtLevel(wxLogLevel level, const wxString& text) override
        {
            if (level <= wxLOG_Error)
                texts.push_back(text);
        }
    };
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    MetaProject original = frame->MakeMetaProject();
    original.SetText("project/prj.no", "L-1");
    original.SetText("project/prj.title", "Shared");
    ASSERT_TRUE(original.Save(1, false));
    const int pid = original.GetPid();

    MetaProject first = frame->MakeMetaProject();
    MetaProject second = frame->MakeMetaProject();
    ASSERT_TRUE(first.LoadFromDatabase(pid));
    ASSERT_TRUE(second.LoadFromDatabase(pid));
    // The other window: a process of its own with its own connection (none goes over the fork).
    ProjectDatabase::Close();
    Signal saved, saveAgain;
    const pid_t other = Spawn([&] {
        int failed = 0;
        try {
            ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
            ProjectDatabase::Decrypt(m_key);
            second.SetText("project/prj.comment", "second window");
            second.SetIsChanged(true);
            failed += second.Save(1, false) ? 0 : 1; // within the same second as the load: the stamp still moves on
        } catch (...) {
            failed += 4;
        }
        saved.Give();
        if (!saveAgain.Wait())
            return 98;
        try {
            // The window whose stamp is current goes on saving.
            second.SetIsChanged(true);
            failed += second.Save(1, false) ? 0 : 2;
        } catch (...) {
            failed += 8;
        }
        ProjectDatabase::Close();
        return failed;
    });
    const bool otherSaved = saved.Wait();
    ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);

    auto* errors = new Errors;
    wxLog* previous = wxLog::SetActiveTarget(errors);
    first.SetText("project/prj.comment", "first window");
    first.SetIsChanged(true);
    const bool overwrote = first.Save(1, false);
    wxLog::SetActiveTarget(previous);
    const std::vector<wxString> texts = errors->texts;
    delete errors;
    MetaProject stored = frame->MakeMetaProject();
    const bool loaded = stored.LoadFromDatabase(pid);
    saveAgain.Give();
    EXPECT_EQ(Join(other), 0) << "1, 2: a save of the other window refused; 4, 8: one failed";
    ASSERT_TRUE(otherSaved);
    EXPECT_FALSE(overwrote);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].Contains("saved in another program window")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("L-1")) << texts[0];
    ASSERT_TRUE(loaded);
    EXPECT_EQ(stored.GetText("project/prj.comment"), "second window");
    // The refused window keeps its work as a new project.
    first.SetText("project/prj.title", "Shared (first window)");
    EXPECT_TRUE(first.Save(1, true));
    EXPECT_NE(first.GetPid(), pid);
}

// Three program windows, each a process with its own connection, save combined projects of
// their own into one database at the same time, each project twice: every save gets through
// (none is refused as "database is locked" or as saved elsewhere), every project has an id of its
// own, and the window that started them lists them all.
TEST_F(DatabaseStartup, SavesOfDifferentProjectsInSeveralWindowsAtOnceAllGetThrough)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    constexpr int kWindows = 3;
    constexpr int kProjects = 8;
    std::vector<std::vector<MetaProject>> projects(kWindows);
    for (int w = 0; w < kWindows; ++w)
        for (int i = 0; i < kProjects; ++i) {
            MetaProject project = frame->MakeMetaProject();
            project.SetText("project/prj.no", wxString::Format("W%d", w));
            project.SetText("project/prj.title", wxString::Format("Project %d", i));
            projects[w].push_back(std::move(project));
        }
    ProjectDatabase::Close();
    Signal start;
    std::vector<pid_t> windows;
    for (int w = 0; w < kWindows; ++w)
        windows.push_back(Spawn([&, w] {
            ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
            ProjectDatabase::Decrypt(m_key);
            if (!start.Wait())
                return 98;
            int failed = 0;
            for (const char* comment : {"first", "second"})
                for (MetaProject& project : projects[w]) {
                    project.SetText("project/prj.comment", comment);
                    project.SetIsChanged(true);
                    try {
                        failed += project.Save(1, false) ? 0 : 1;
                    } catch (const std::exception& e) {
                        std::fprintf(stderr, "%s\n", e.what());
                        ++failed;
                    }
                }
            ProjectDatabase::Close();
            return failed;
        }));
    for (int w = 0; w < kWindows; ++w)
        start.Give();
    for (pid_t window : windows)
        EXPECT_EQ(Join(window), 0) << "saves that failed in one window";
    ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    const auto listed = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {});
    std::set<int> ids;
    for (const auto& info : listed)
        ids.insert(info.pid);
    EXPECT_EQ(listed.size(), static_cast<std::size_t>(kWindows * kProjects));
    EXPECT_EQ(ids.size(), listed.size());
    for (int w = 0; w < kWindows; ++w)
        for (int i = 0; i < kProjects; ++i)
            EXPECT_TRUE(ProjectDatabase::MetaProjectWithNumberAndTitleExists(
                "W" + std::to_string(w), "Project " + std::to_string(i)));
}

// Another program window holds the write lock longer than the busy timeout (a long import): a
// save here waits for it, then says in words that another window is writing to which file,
// without the database's statement or values, and stores nothing; once the other window has
// finished, the same save goes through.
TEST_F(DatabaseStartup, ASaveWhileAnotherWindowKeepsWritingSaysSoInWords)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "W-1");
    project.SetText("project/prj.title", "Waiting");
    ProjectDatabase::Close();
    Signal importing, release;
    const pid_t importer = Spawn([&] {
        try {
            ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
            ProjectDatabase::Decrypt(m_key);
            ProjectDatabase::Transaction transaction;
            StoreProjects(3, 100, "imported ");
            importing.Give();
            release.Wait();
            transaction.Commit();
            ProjectDatabase::Close();
            return 0;
        } catch (...) {
            importing.Give();
            return 1;
        }
    });
    ASSERT_TRUE(importing.Wait());
    ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    bool saved = false;
    std::string error;
    try {
        saved = project.Save(1, false);
    } catch (const std::exception& e) {
        error = e.what();
    }
    release.Give();
    EXPECT_EQ(Join(importer), 0);
    EXPECT_FALSE(saved);
    EXPECT_NE(error.find("Another program window is writing to the database " + ProjectFile().string()),
              std::string::npos)
        << error;
    for (const char* raw : {"INSERT", "BEGIN", "database is locked"})
        EXPECT_EQ(error.find(raw), std::string::npos) << raw << ": " << error;
    EXPECT_FALSE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("W-1", "Waiting"));
    EXPECT_TRUE(project.Save(1, false));
    EXPECT_EQ(StoredProjectCount(), 4u);
}

namespace refusal {

// SQLite's own system calls, swapped while a test needs the disk or the folder of the database
// to refuse: writes fail as on a full disk, or no journal can be made beside the database, as in
// a folder that may not be written.
using OpenCall = int (*)(const char*, int, int);
using WriteCall = ssize_t (*)(int, const void*, size_t);
using PwriteCall = ssize_t (*)(int, const void*, size_t, off_t);
using Pwrite64Call = ssize_t (*)(int, const void*, size_t, off64_t);
OpenCall g_open = nullptr;
WriteCall g_write = nullptr;
PwriteCall g_pwrite = nullptr;
Pwrite64Call g_pwrite64 = nullptr;

int OpenNoJournal(const char* path, int flags, int mode)
{
    const std::string name = path;
    const std::string suffix = "-journal";
    if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
        errno = EACCES;
        return -1;
    }
    return g_open(path, flags, mode);
}
ssize_t WriteFull(int, const void*, size_t)
{
    errno = ENOSPC;
    return -1;
}
ssize_t PwriteFull(int, const void*, size_t, off_t)
{
    errno = ENOSPC;
    return -1;
}
ssize_t Pwrite64Full(int, const void*, size_t, off64_t)
{
    errno = ENOSPC;
    return -1;
}

enum class Kind { None, FullDisk, ReadOnlyFolder };

// Swaps the calls for its lifetime (or until Lift).
class Refusing {
public:
    explicit Refusing(Kind kind) : m_kind(kind)
    {
        vndbcrypt::RegisterCipherVfs();
        m_vfs = sqlite3_vfs_find(nullptr);
        const auto swap = [&](const char* name, auto& original, auto replacement) {
            original = reinterpret_cast<std::remove_reference_t<decltype(original)>>(m_vfs->xGetSystemCall(m_vfs, name));
            if (original)
                m_vfs->xSetSystemCall(m_vfs, name, reinterpret_cast<sqlite3_syscall_ptr>(replacement));
        };
        if (kind == Kind::FullDisk) {
            swap("write", g_write, &WriteFull);
            swap("pwrite", g_pwrite, &PwriteFull);
            swap("pwrite64", g_pwrite64, &Pwrite64Full);
        } else if (kind == Kind::ReadOnlyFolder) {
            swap("open", g_open, &OpenNoJournal);
        }
    }
    ~Refusing() { Lift(); }
    void Lift()
    {
        if (m_kind == Kind::None)
            return;
        for (const char* name : {"open", "write", "pwrite", "pwrite64"})
            m_vfs->xSetSystemCall(m_vfs, name, nullptr); // back to the system's own
        m_kind = Kind::None;
    }

private:
    sqlite3_vfs* m_vfs = nullptr;
    Kind m_kind;
};

} // namespace refusal

// The file refuses what a save or a start-up writes (a full disk, a folder that may not be
// written, a refusal the database gives in no words of its own): each says what happened to
// which file in words, never the statement with its values, and stores nothing; the same save
// goes through once the file takes writes again.
TEST_F(DatabaseStartup, ASaveOrStartTheFileRefusesSaysWhyInWords)
{
    struct Case {
        const char* name;
        refusal::Kind kind;
        bool trigger; // the database itself refuses new projects
        std::string words;
    };
    const std::string file = ProjectFile().string();
    const Case cases[] = {
        {"a full disk", refusal::Kind::FullDisk, false, "The disk holding the database " + file + " is full."},
        {"a folder that may not be written", refusal::Kind::ReadOnlyFolder, false,
         "The database " + file + " or its folder is read-only."},
        {"a refusal of the database in its own words", refusal::Kind::None, true,
         "The database " + file + " could not be read or written."},
    };
    const auto expectInWords = [](const std::string& text) {
        const std::string lower = wxString::FromUTF8(text).Lower().utf8_string();
        for (const char* raw : {"insert ", "begin", "select ", "while executing", "while preparing",
                                "database or disk is full", "readonly database", "refused by the test"})
            EXPECT_EQ(lower.find(raw), std::string::npos) << raw << ": " << text;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.kind != refusal::Kind::None) {
            // The start-up stores the settings it found: refused, the start ends saying why.
            m_messages.clear();
            refusal::Refusing refusing(c.kind);
            EXPECT_FALSE(Start());
            refusing.Lift();
            Stop();
            ASSERT_FALSE(m_messages.empty());
            EXPECT_NE(m_messages.back().utf8_string().find(c.words), std::string::npos) << m_messages.back();
            expectInWords(m_messages.back().utf8_string());
        }
        ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
        ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
        ASSERT_NE(frame, nullptr);
        MetaProject project = frame->MakeMetaProject();
        project.SetText("project/prj.no", "R-1");
        project.SetText("project/prj.title", c.name);
        if (c.trigger)
            Sql(ProjectFile(), m_key,
                "CREATE TRIGGER refuse BEFORE INSERT ON meta_projects BEGIN SELECT RAISE(ABORT, 'refused by the "
                "test'); END;");
        bool saved = false;
        std::string error;
        {
            refusal::Refusing refusing(c.kind);
            try {
                saved = project.Save(1, false);
            } catch (const std::exception& e) {
                error = e.what();
            }
        }
        EXPECT_FALSE(saved);
        EXPECT_NE(error.find(c.words), std::string::npos) << error;
        expectInWords(error);
        EXPECT_FALSE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("R-1", c.name));
        if (c.trigger)
            Sql(ProjectFile(), m_key, "DROP TRIGGER refuse;");
        EXPECT_TRUE(project.Save(1, false));
        EXPECT_TRUE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("R-1", c.name));
        Stop();
    }
}

void SendMenuCommand(ZuvuvuzMainFrame* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame->GetEventHandler()->ProcessEvent(command);
}

// The main window's Restore command replaces the database this window has open: it is refused
// while another process holds the database and when the backup is damaged, each time keeping
// the live database and leaving the window working on it; a valid backup replaces the database
// whole, the old one kept aside, and the window goes on with the restored file.
TEST_F(DatabaseStartup, TheRestoreCommandReplacesTheDatabaseOnlyWithAnIntactBackupNoOtherWindowHolds)
{
    const fs::path backup = m_root / "home" / "vn6pdata-backup.db3";
    const fs::path damaged = m_root / "home" / "vn6pdata-damaged-backup.db3";
    PutTemplate(backup);
    ProjectDatabase::OpenDB(backup.string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    StoreProjects(9, 20000, "backed up ");
    ProjectDatabase::Close();
    fs::copy_file(backup, damaged);
    DamagePages(damaged);
    // Its version begins as a number but is none.
    const fs::path unnumbered = m_root / "home" / "vn6pdata-unnumbered-backup.db3";
    fs::copy_file(backup, unnumbered);
    Sql(unnumbered, m_key,
        "INSERT OR REPLACE INTO user_params (pname, ptype, pvalue) VALUES ('db_version', 'string', '1x');");
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    StoreProjects(2, 100, "live ");
    ASSERT_EQ(StoredProjectCount(), 2u);

    struct Case {
        const char* name;
        bool otherProcessHolds;
        const fs::path* chosen;
        bool restored;
        const char* message;
    };
    for (const Case& c : {Case{"another process holds the database", true, &backup, false,
                               "Another Zuvuvuz window is running and holds the database"},
                          Case{"a damaged backup", false, &damaged, false, "restore failed"},
                          Case{"a backup whose version is no number", false, &unnumbered, false,
                               "not a valid Zuvuvuz User Database"},
                          Case{"an intact backup", false, &backup, true, "successfully restored"}}) {
        SCOPED_TRACE(c.name);
        ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                     long) { return wxString::FromUTF8(c.chosen->string()); });
        m_answer = wxYES;
        m_messages.clear();
        pid_t other = 0;
        Signal holding, release;
        if (c.otherProcessHolds) {
            // The other window: a process of its own with its own (idle) connection.
            ProjectDatabase::Close();
            other = Spawn([&] {
                ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
                ProjectDatabase::Decrypt(m_key);
                const int projects = static_cast<int>(StoredProjectCount());
                holding.Give();
                release.Wait();
                ProjectDatabase::Close();
                return projects == 2 ? 0 : 1;
            });
            ASSERT_TRUE(holding.Wait());
            ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
            ProjectDatabase::Decrypt(m_key);
        }
        // The list is narrowed to the live projects by a search before the command.
        frame->GetSearchField()->ChangeValue("live");
        wxCommandEvent search(wxEVT_BUTTON, 10014);
        frame->GetEventHandler()->ProcessEvent(search);
        ASSERT_EQ(frame->GetProjectList()->GetItemCount(), 2);
        SendMenuCommand(frame, 10017);
        if (c.otherProcessHolds) {
            release.Give();
            EXPECT_EQ(Join(other), 0);
        }
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains(c.message)) << m_messages.back();
        // The window works on the database at its place, restored or not.
        EXPECT_EQ(ProjectDatabase::GetPath(), ProjectFile().string());
        EXPECT_EQ(StoredProjectCount(), c.restored ? 9u : 2u);
        // A restored database is shown whole: the search is cleared and its projects are listed.
        if (c.restored) {
            EXPECT_EQ(frame->GetSearchField()->GetValue(), "");
            EXPECT_EQ(frame->GetProjectList()->GetItemCount(), 9);
        }
        EXPECT_TRUE(ProjectDatabase::SetUserParameter("probe", std::string("1")));
        EXPECT_EQ(FilesStartingWith(UserFolder(), "vn6pdata-before-restore-"), c.restored ? 1u : 0u);
        EXPECT_EQ(FilesContaining(UserFolder(), ".restore-"), 0u);
        EXPECT_FALSE(fs::exists(ProjectFile().string() + "-journal"));
    }
    EXPECT_EQ(IntegrityCheck(ProjectFile(), m_key), "ok");
}

// The data folder is lost (or the backup is taken to another computer): the backup file alone,
// made through the menu in one data folder, is restored through the menu in a new one elsewhere.
TEST_F(DatabaseStartup, ABackupMadeInOneDataFolderRestoresInAFreshOne)
{
    ASSERT_TRUE(Start());
    StoreProjects(5, 1000, "kept ");
    const fs::path backup = m_root / "home" / "vn6pdata-backup-lost.db3";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(backup.string()); });
    m_messages.clear();
    SendMenuCommand(m_app->GetMainFrame(), 10016);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_EQ(m_messages.back(), "Zuvuvuz User Database Backup: Zuvuvuz User Database backup successfully created:\n\n" +
                                     wxString::FromUTF8(backup.string()));
    Stop();
    EXPECT_TRUE(KeyFilesIn(m_root).empty());

    // Only the backup file is taken along, to a data folder of another user's home.
    fs::remove_all(UserFolder());
    const fs::path stick = m_root / "stick" / "vn6pdata-backup-lost.db3";
    fs::create_directories(stick.parent_path());
    fs::rename(backup, stick);
    setenv("HOME", (m_root / "home2").c_str(), 1);
    setenv("XDG_DATA_HOME", (m_root / "xdg2").c_str(), 1);
    fs::create_directories(m_root / "home2");
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    ASSERT_EQ(StoredProjectCount(), 0u);
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(stick.string()); });
    m_answer = wxYES;
    m_messages.clear();
    SendMenuCommand(m_app->GetMainFrame(), 10017);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("successfully restored")) << m_messages.back();
    EXPECT_EQ(StoredProjectCount(), 5u);
    Stop();
    EXPECT_EQ(IntegrityCheck(m_root / "xdg2" / "Zuvuvuz2" / "vn6pdata.db3", m_key), "ok");
    EXPECT_TRUE(KeyFilesIn(m_root).empty());
}

// A backup taken while another process is in the middle of a long write into the database
// (its changed pages already in the file, the journal beside it) is a consistent database: it
// opens under the key, passes the full integrity check and holds the change whole or not at all.
TEST_F(DatabaseStartup, ABackupTakenWhileAnotherProcessWritesIsConsistent)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    StoreProjects(30, 20000, "stored ");
    const fs::path target = m_root / "home" / "vn6pdata-backup-during-import.db3";
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&,
                                 long) { return wxString::FromUTF8(target.string()); });
    ProjectDatabase::Close();
    Signal importing;
    const pid_t importer = Spawn([&] {
        // A page cache of two pages: the writer puts its changed pages into the file long
        // before it commits, as a large import does.
        vndbcrypt::RegisterCipherVfs();
        sqlite3* db = nullptr;
        if (sqlite3_open(ProjectFile().c_str(), &db) != SQLITE_OK) {
            importing.Give();
            return 1;
        }
        sqlite3_busy_timeout(db, 5000);
        const std::string begin = "PRAGMA key='" + m_key +
                                  "'; PRAGMA cache_size=2; BEGIN IMMEDIATE; DELETE FROM folderprojects; "
                                  "DELETE FROM meta_projects;";
        const int rc = sqlite3_exec(db, begin.c_str(), nullptr, nullptr, nullptr);
        importing.Give();
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        const int committed = sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return rc == SQLITE_OK && committed == SQLITE_OK ? 0 : 2;
    });
    ASSERT_TRUE(importing.Wait());
    ProjectDatabase::OpenDB(ProjectFile().string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    m_messages.clear();
    SendMenuCommand(frame, 10016);
    EXPECT_EQ(Join(importer), 0);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("backup successfully created")) << m_messages.back();
    ASSERT_TRUE(fs::exists(target));
    EXPECT_EQ(IntegrityCheck(target, m_key), "ok");
    // It is under the database key and carries no key beside it.
    EXPECT_TRUE(KeyFilesIn(target.parent_path()).empty());
    ProjectDatabase::OpenDB(target.string(), DBType::SQLITE3);
    ProjectDatabase::Decrypt(m_key);
    const std::size_t projects = StoredProjectCount();
    EXPECT_TRUE(projects == 0u || projects == 30u) << projects;
    ProjectDatabase::Close();
    EXPECT_EQ(FilesContaining(target.parent_path(), ".part-"), 0u);
}


/*
 * Decides whether a database file can be used, explains a refusal to the user, and puts a backup
 * in the place of a bad file. DiagnoseDatabase runs its tests from cheap to costly and stops at
 * the first one that fails; DescribeProblem turns the resulting state into text. RestoreBackup
 * builds on it: it finds the key that opens the backup, writes a copy beside the live file, rekeys
 * it if needed, diagnoses it again and ends with one rename. BackupInProgress and
 * RemoveLeftBackupParts share a mark file named after the process, through which a later start
 * finds what an interrupted backup left.
 */
#include "vnbase/settings/DatabaseCheck.h"

#include <wx/intl.h>

#include <vndb/DatabaseFailure.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/DatabaseKey.h>

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace startup_check {

namespace {

namespace fs = std::filesystem;

// Compared with its terminating NUL, which belongs to the 16-byte signature at the start of an
// unencrypted SQLite file.
constexpr char kPlainHeader[] = "SQLite format 3";

// Bytes 16 to 23 of page 1 stay readable in our encrypted files (the page size must be known
// before the key is); when they look like a database header, the file is one of ours and only
// the key does not fit.
bool HasClearPageHeader(const unsigned char* h)
{
    // The page size is stored with its high byte first: bytes 0x10 0x00 give 16 * 256 = 4096, and
    // 4096 & 4095 is 0, so it passes as a power of two. 4097 would fail. The value 1 is SQLite's
    // way to write 65536, which does not fit into two bytes.
    const unsigned size = (static_cast<unsigned>(h[16]) << 8) | h[17];
    const bool sizeOk = size == 1 || (size >= 512 && size <= 32768 && (size & (size - 1)) == 0);
    return sizeOk && (h[18] == 1 || h[18] == 2) && (h[19] == 1 || h[19] == 2) && h[21] == 64 && h[22] == 32 &&
           h[23] == 32;
}

std::string QuoteKey(const std::string& key)
{
    std::string literal = "'";
    for (char c : key) {
        literal += c;
        if (c == '\'')
            literal += '\'';
    }
    return literal + "'";
}

} // namespace

// The order of the tests matters. The log is looked for before SQLite opens the file, the header
// is read before the key is applied, and expected statements and empty tables are tried on a file
// that has passed quick_check. The caller chooses the depth: an empty expected list skips the
// schema test, a null mayBeEmpty the row test.
Diagnosis DiagnoseDatabase(const std::string& path, const std::string& key, bool readOnly,
                           const std::vector<std::pair<std::string, std::string>>& expected,
                           const std::vector<std::string>* mayBeEmpty)
{
    Diagnosis result;
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        result.state = DatabaseState::Missing;
        return result;
    }
    // This has to come before a connection is opened, because SQLite would take a log of this name
    // as part of the database and could play it in.
    if (fs::exists(path + "-wal", ec)) {
        result.state = DatabaseState::ForeignLog;
        result.detail = "write-ahead log " + path + "-wal";
        return result;
    }
    // Starts zeroed and must be filled completely; HasClearPageHeader looks at it again after
    // SQLite has refused the file.
    unsigned char header[100] = {};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in || fs::is_directory(path, ec)) {
            result.state = DatabaseState::Unreadable;
            return result;
        }
        in.read(reinterpret_cast<char*>(header), sizeof header);
        // Catches a file of zero bytes too. SQLite would accept that as a new, empty database, and
        // quick_check would answer ok.
        if (in.gcount() < static_cast<std::streamsize>(sizeof header)) {
            result.state = DatabaseState::Foreign;
            result.detail = "shorter than a database header";
            return result;
        }
    }
    // A plain signature is a finding only when a key is given; with an empty key a plain database
    // is what the caller expects.
    if (!key.empty() && std::memcmp(header, kPlainHeader, sizeof kPlainHeader) == 0) {
        result.state = DatabaseState::Unencrypted;
        return result;
    }
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(path.c_str(), &raw, readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE,
                                       nullptr);
    // SQLite may hand out a handle even when opening fails, so the handle gets its owner before
    // the result is looked at. That handle also carries the error text read below.
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    // Success here says little about the content: SQLite reads the first page when a statement
    // needs it, so a key that does not fit shows at quick_check.
    if (opened != SQLITE_OK) {
        result.state = DatabaseState::Unreadable;
        result.detail = raw ? sqlite3_errmsg(raw) : sqlite3_errstr(opened);
        return result;
    }
    // Another window's save holds the file for a moment; its long import may hold it longer.
    sqlite3_busy_timeout(db.get(), vndb::kBusyTimeoutMilliseconds);
    if (!key.empty()) {
        // The cipher is named before the key, and both before the first statement that reads a
        // page. RekeyDatabase uses the same text, and the two must stay alike or a rekeyed copy
        // would not read back here.
        const std::string pragmas = "PRAGMA cipher='aes128cbc'; PRAGMA key=" + QuoteKey(key) + ";";
        sqlite3_exec(db.get(), pragmas.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_stmt* raw_statement = nullptr;
    int rc = sqlite3_prepare_v2(db.get(), "PRAGMA quick_check;", -1, &raw_statement, nullptr);
    // Declared after db and therefore destroyed before it; sqlite3_close refuses a connection that
    // still has open statements.
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(raw_statement, &sqlite3_finalize);
    std::string first;
    int rows = 0;
    if (rc == SQLITE_OK) {
        // A whole database gives one row with the text ok, a damaged one gives a row per problem.
        // The rows are counted, the first text is kept as the detail, and rc leaves the loop with
        // the code that ended it.
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(statement.get(), 0);
            if (rows++ == 0)
                first = text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    // A file another connection holds is in use, not damaged: it must never be offered for
    // replacement by a backup.
    if (vndb::ClassifySqliteCode(rc) == vndb::DatabaseFailure::Locked) {
        result.state = DatabaseState::Locked;
        result.detail = sqlite3_errmsg(db.get());
        return result;
    }
    if (rc == SQLITE_NOTADB) {
        // SQLite reports the same code for a wrong key and for a file of another kind. The bytes
        // that stay readable in an encrypted file tell the two apart.
        result.state = HasClearPageHeader(header) ? DatabaseState::WrongKey : DatabaseState::Foreign;
        result.detail = sqlite3_errmsg(db.get());
        return result;
    }
    // Also reached when quick_check could not be prepared, since rc then still holds that error
    // and the loop was not entered.
    if (rc != SQLITE_DONE) {
        result.state = DatabaseState::Damaged;
        result.detail = sqlite3_errmsg(db.get());
        return result;
    }
    if (rows != 1 || first != "ok") {
        result.state = DatabaseState::Damaged;
        result.detail = first;
        return result;
    }
    // Whole, but perhaps not of the shape this program reads: every statement it reads the
    // catalogue with must prepare on it (a table or column it lacks shows there).
    for (const auto& [name, text] : expected) {
        sqlite3_stmt* prepared = nullptr;
        const int rcPrepare = sqlite3_prepare_v2(db.get(), text.c_str(), -1, &prepared, nullptr);
        // A failed preparation leaves the pointer null, which sqlite3_finalize ignores, so the
        // message read below is still that of the preparation.
        sqlite3_finalize(prepared);
        if (rcPrepare != SQLITE_OK) {
            result.state = DatabaseState::WrongSchema;
            result.detail = name + ": " + sqlite3_errmsg(db.get());
            return result;
        }
    }
    // Whole and of the right shape, but emptied: a table of the catalogue without a row reads as
    // an unknown resin, ion or setting much later, in the middle of a design or an import.
    if (mayBeEmpty) {
        // The names are collected first and their statement is finalized at the end of the block,
        // so no cursor on the schema is open while the tables are probed.
        std::vector<std::string> tables;
        {
            sqlite3_stmt* raw = nullptr;
            sqlite3_prepare_v2(db.get(), "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;", -1,
                               &raw, nullptr);
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> names(raw, &sqlite3_finalize);
            while (raw && sqlite3_step(raw) == SQLITE_ROW)
                if (const auto* text = sqlite3_column_text(raw, 0))
                    tables.emplace_back(reinterpret_cast<const char*>(text));
        }
        for (const std::string& table : tables) {
            // Tables whose names start with sqlite_, such as sqlite_sequence, belong to SQLite and
            // may be empty without harm. The others need a row unless the caller lists them.
            if (table.rfind("sqlite_", 0) == 0 ||
                std::find(mayBeEmpty->begin(), mayBeEmpty->end(), table) != mayBeEmpty->end())
                continue;
            // Quotes the table name as an identifier; the closing quote comes with the query text.
            // A table a"b is read as "a""b".
            std::string quoted = "\"";
            for (char c : table)
                quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
            const std::string any = "SELECT 1 FROM " + quoted + "\" LIMIT 1;";
            sqlite3_stmt* raw = nullptr;
            const int rcPrepare = sqlite3_prepare_v2(db.get(), any.c_str(), -1, &raw, nullptr);
            std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> probe(raw, &sqlite3_finalize);
            // Carries the error of whichever call failed. SQLITE_ROW means that the table has
            // content, SQLITE_DONE that it is empty, anything else that it could not be read.
            const int step = rcPrepare == SQLITE_OK ? sqlite3_step(raw) : rcPrepare;
            if (step == SQLITE_ROW)
                continue;
            result.state = step == SQLITE_DONE ? DatabaseState::Emptied : DatabaseState::Damaged;
            result.detail = table + (step == SQLITE_DONE ? std::string(": no rows") : ": " + std::string(sqlite3_errmsg(db.get())));
            // The tables come in name order, so with several empty ones the first by name is
            // reported. DescribeProblem puts this name into its text.
            result.table = table;
            return result;
        }
    }
    // No state is set on this path. KeyOfBackup, RekeyDatabase and RestoreBackup compare with Ok,
    // so a new Diagnosis has to start out as Ok.
    return result;
}

// Returns an empty text for Ok; otherwise a heading with the role, the file and the cause. The
// role must be passed already translated, because it is compared with the translated words for the
// master database below. A new state needs its own case here, or the cause stays blank.
wxString DescribeProblem(const std::string& path, const wxString& role, const Diagnosis& diagnosis)
{
    const wxString file = wxString::FromUTF8(path);
    wxString cause;
    switch (diagnosis.state) {
    case DatabaseState::Ok:
        return wxString();
    case DatabaseState::Missing:
        cause = _("The file does not exist.");
        break;
    case DatabaseState::Unreadable:
        cause = _("The file cannot be opened; check that it is a file you may read and write.");
        break;
    case DatabaseState::WrongKey:
        // The catalogue is read under the database key alone.
        if (role == _("master database")) {
            cause = _("The file was written with another database key: check the setting database_key in "
                      "zuvuvuz.conf beside the program and the environment variable ZUVUVUZ_DB_KEY.");
            break;
        }
        cause = _("The file was written with another database key. A project database opens with the "
                  "installation's key or, if an earlier version of Zuvuvuz wrote it, with the key in the file "
                  "database.key of your Zuvuvuz data folder: check the setting database_key in zuvuvuz.conf beside "
                  "the program and the environment variable ZUVUVUZ_DB_KEY.");
        break;
    case DatabaseState::Unencrypted:
        cause = _("The file is an unencrypted database, not one written by Zuvuvuz.");
        break;
    case DatabaseState::Foreign:
        cause = _("The file is not a Zuvuvuz database, or its first page is destroyed.");
        break;
    case DatabaseState::Damaged:
        cause = _("The file is damaged.");
        break;
    case DatabaseState::WrongSchema:
        cause = _("The file lacks tables or columns this version of Zuvuvuz reads: it is damaged or belongs to "
                  "another version.");
        break;
    case DatabaseState::Emptied:
        cause = wxString::Format(_("Its table \"%s\" holds no rows, which this version of Zuvuvuz needs: the file is "
                                   "damaged."),
                                 wxString::FromUTF8(diagnosis.table));
        break;
    case DatabaseState::Locked:
        // The whole-number division drops fractions: a timeout of 2500 milliseconds would be shown
        // as 2 seconds.
        cause = wxString::Format(_("Another program window is writing to it and did not finish within %d seconds. "
                                   "Please start Zuvuvuz again when it has finished."),
                                 vndb::kBusyTimeoutMilliseconds / 1000);
        break;
    case DatabaseState::ForeignLog:
        cause = _("The file is usable, but a write-ahead log the program did not write lies beside the database.");
        break;
    }
    return wxString::Format(_("The %s cannot be used:"), role) + "\n" + file + "\n\n" + cause;
}

// Returns the new name of the log, or an empty string with error filled in. With path p.db3 and
// stamp S the log becomes p.db3-wal-foreign-S and its index p.db3-wal-foreign-S-shm. After that
// DiagnoseDatabase no longer stops at the log.
std::string MoveForeignLogAside(const std::string& path, const std::string& stamp, std::string& error)
{
    const std::string kept = path + "-wal-foreign-" + stamp;
    std::error_code ec;
    fs::rename(path + "-wal", kept, ec);
    if (ec) {
        error = ec.message();
        return std::string();
    }
    // The log's index belongs to the log; without the log it is stale.
    if (fs::exists(path + "-shm", ec))
        fs::rename(path + "-shm", kept + "-shm", ec);
    return kept;
}

// Returns an empty text when the versions fit together. A project older than or equal to the
// catalogue passes; project 8 with catalogue 7 is refused, 7 with 7 is not.
wxString CheckVersions(const std::string& projectPath, const std::string& projectVersion,
                       const std::string& cataloguePath, const std::string& catalogueVersion)
{
    const auto number = [](const std::string& text, long& value) {
        // Without this test an empty text would pass as 0, since strtol then stops at once on the
        // terminator.
        if (text.empty())
            return false;
        char* end = nullptr;
        // strtol sets errno on overflow but does not clear it, so an old value would be taken for
        // a failure. The end pointer rejects trailing characters: 12a stops at the a.
        errno = 0;
        value = std::strtol(text.c_str(), &end, 10);
        return errno == 0 && end && *end == '\0';
    };
    const wxString file = wxString::FromUTF8(projectPath);
    long project = 0;
    long catalogue = 0;
    if (!number(projectVersion, project))
        return wxString::Format(_("The %s cannot be used:"), _("project database")) + "\n" + file + "\n\n" +
               wxString::Format(_("Its version number \"%s\" is not a number; the file is damaged."),
                                wxString::FromUTF8(projectVersion));
    if (!number(catalogueVersion, catalogue))
        return wxString::Format(_("The %s cannot be used:"), _("master database")) + "\n" +
               wxString::FromUTF8(cataloguePath) + "\n\n" + wxString::Format(_("Its version number \"%s\" is not a number; the file is damaged."),
                                wxString::FromUTF8(catalogueVersion));
    if (project > catalogue)
        return wxString::Format(_("The %s cannot be used:"), _("project database")) + "\n" + file + "\n\n" +
               wxString::Format(_("It was written by a newer version of Zuvuvuz (database version %ld; this "
                                  "installation knows version %ld). Please update Zuvuvuz."),
                                project, catalogue);
    return wxString();
}

namespace {

// The hook lives in a function-local static, so it exists from the first use on, whatever the
// order in which other statics are set up. While it is empty, Reached does nothing.
std::function<void(RestoreStep)>& StepHook()
{
    static std::function<void(RestoreStep)> hook;
    return hook;
}

void Reached(RestoreStep step)
{
    if (StepHook())
        StepHook()(step);
}

// Brings a file, or a folder's entries, to disk; false when the system refused.
bool Sync(const std::string& path, bool folder)
{
    // A folder can be opened for reading but not for writing, hence the two sets of flags. Syncing
    // the folder makes a rename or a new name in it durable; syncing a file covers its content.
    const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// A second name for the file: a hard link, or (where the file system has none) a copy brought
// to disk. The file keeps its own name all along.
bool KeepUnder(const std::string& path, const std::string& kept, std::error_code& ec)
{
    // Neither way overwrites: link fails when the kept name exists, and copy_file with no option
    // then reports an error too. An earlier kept file therefore survives a second restore under
    // the same name.
    if (::link(path.c_str(), kept.c_str()) == 0)
        return true;
    fs::copy_file(path, kept, fs::copy_options::none, ec);
    if (!ec && !Sync(kept, false))
        ec = std::error_code(errno, std::generic_category());
    return !ec;
}

} // namespace

// Returns an empty string on success, otherwise the reason. The content goes into a new file
// beside the old one, which is synced, checked under the new key and then renamed over the
// original. Until that rename the original is opened for reading alone, so a failure leaves it as
// it was.
std::string RekeyDatabase(const std::string& path, const std::string& oldKey, const std::string& newKey)
{
    // The name ends in the process number, as in b.db3.rekey-4711. RemoveLeftBackupParts builds
    // the same name to find leftovers, so the two must change together.
    const std::string copy = path + ".rekey-" + std::to_string(::getpid());
    std::error_code ignored;
    // Leftovers under the same process number have to go first: O_EXCL below fails on an existing
    // file, and a stale journal could be played into the new copy.
    fs::remove(copy, ignored);
    fs::remove(copy + "-journal", ignored);
    // The copy holds every project of the user: readable by the user alone from its first byte.
    if (const int fd = ::open(copy.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600); fd >= 0)
        ::close(fd);
    else
        return std::strerror(errno);
    // Leaves the handle in db even on failure, so that the caller can read the error text from it
    // and close it.
    const auto open = [](const std::string& file, int flags, const std::string& key, sqlite3** db) {
        if (sqlite3_open_v2(file.c_str(), db, flags, nullptr) != SQLITE_OK)
            return false;
        sqlite3_busy_timeout(*db, vndb::kBusyTimeoutMilliseconds);
        const std::string pragmas = "PRAGMA cipher='aes128cbc'; PRAGMA key=" + QuoteKey(key) + ";";
        return sqlite3_exec(*db, pragmas.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    };
    sqlite3* rawSource = nullptr;
    sqlite3* rawTarget = nullptr;
    std::string error;
    {
        // The second call is skipped when the first fails. A null target therefore means that the
        // source could not be opened, and the error text below is taken from the matching handle.
        const bool opened = open(path, SQLITE_OPEN_READONLY, oldKey, &rawSource) &&
                            open(copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, newKey, &rawTarget);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> source(rawSource, &sqlite3_close);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> target(rawTarget, &sqlite3_close);
        if (!opened) {
            error = sqlite3_errmsg(target ? target.get() : source.get());
        } else {
            // The backup interface copies pages through both connections: they are read under the
            // old key and written under the new one.
            sqlite3_backup* backup = sqlite3_backup_init(target.get(), "main", source.get(), "main");
            if (!backup) {
                error = sqlite3_errmsg(target.get());
            } else {
                // A step of -1 asks for all remaining pages at once, so SQLITE_DONE is the one
                // result that means a complete copy. The backup object must be finished before the
                // connections close at the end of this block.
                const int stepped = sqlite3_backup_step(backup, -1);
                sqlite3_backup_finish(backup);
                if (stepped != SQLITE_DONE)
                    error = sqlite3_errstr(stepped);
            }
        }
    }
    if (error.empty()) {
        if (!Sync(copy, false))
            error = std::strerror(errno);
    }
    // The connections are closed by now, so this reads the file afresh, with the new key, before
    // it replaces the original.
    if (error.empty() && DiagnoseDatabase(copy, newKey).state != DatabaseState::Ok)
        error = "the copy under the new key does not read back";
    std::error_code ec;
    if (error.empty()) {
        // Both names lie in the same folder, so the rename replaces the original in one step.
        fs::rename(copy, path, ec);
        if (ec)
            error = ec.message();
    }
    if (!error.empty()) {
        fs::remove(copy, ignored);
        fs::remove(copy + "-journal", ignored);
        return error;
    }
    (void)Sync(fs::path(path).parent_path().string(), true);
    return std::string();
}

// An empty function switches the hook off again.
void SetRestoreStepHookForTesting(std::function<void(RestoreStep)> hook)
{
    StepHook() = std::move(hook);
}

// b.db3 gives b.key, while a name with another ending keeps it: b.bak gives b.bak.key.
std::string BackupKeyPath(const std::string& backup)
{
    fs::path file(backup);
    if (file.extension() == ".db3")
        return file.replace_extension(".key").string();
    return backup + ".key";
}

// Gathers candidate keys, first from the data folder, then from the file beside the backup. A key
// file that is absent or cannot be read is left out, so the result may be empty.
std::vector<std::string> EarlierBackupKeys(const std::string& backup, const std::string& dataFolder)
{
    std::vector<std::string> keys;
    std::error_code ec;
    for (const fs::path& file : {fs::path(dataFolder) / vndbcrypt::kUserKeyFile, fs::path(BackupKeyPath(backup))}) {
        if (!fs::exists(file, ec))
            continue;
        try {
            keys.push_back(vndbcrypt::ReadDatabaseKeyFile(file));
        } catch (const std::exception&) {
        }
    }
    return keys;
}

// Returns the key that opens the backup, or an empty string when none does. checked receives the
// finding under the current key, even if an earlier key fits afterwards, so that a refusal can be
// explained by it.
std::string KeyOfBackup(const std::string& backup, const std::string& key,
                        const std::vector<std::string>& earlierKeys, Diagnosis* checked)
{
    Diagnosis underKey = DiagnoseDatabase(backup, key);
    if (checked)
        *checked = underKey;
    if (underKey.state == DatabaseState::Ok)
        return key;
    // Another key can help only against WrongKey; a damaged, missing or locked file would fail
    // under each of them.
    if (underKey.state != DatabaseState::WrongKey)
        return std::string();
    // Skipping a candidate equal to the current key saves a second full check of the file.
    for (const std::string& earlier : earlierKeys)
        if (earlier != key && DiagnoseDatabase(backup, earlier).state == DatabaseState::Ok)
            return earlier;
    return std::string();
}

namespace {
constexpr char kBackupMark[] = "backup-in-progress-";
} // namespace

// Writes a mark such as backup-in-progress-4711 that holds the target's path, before the backup's
// parts are there to be lost. If the mark cannot be made, m_mark stays empty and the object does
// nothing further.
BackupInProgress::BackupInProgress(const std::string& dataFolder, const std::string& target)
{
    const std::string mark = (fs::path(dataFolder) / (kBackupMark + std::to_string(::getpid()))).string();
    const int fd = ::open(mark.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string line = target + "\n";
    // A mark cut short would name a wrong target and send the later cleaning to wrong files, so it
    // is removed at once.
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    ::close(fd);
    if (written)
        m_mark = mark;
    else
        ::unlink(mark.c_str());
}

// Runs when the backup ends normally or by an exception. A process that is killed leaves its mark,
// and that is what RemoveLeftBackupParts looks for.
BackupInProgress::~BackupInProgress()
{
    if (!m_mark.empty())
        ::unlink(m_mark.c_str());
}

// Deletes the parts and marks of processes that no longer run and returns the parts removed. The
// process number in a mark's name decides about the owner and is also the ending of the part
// names.
std::vector<std::string> RemoveLeftBackupParts(const std::string& dataFolder)
{
    std::vector<std::string> removed;
    std::error_code ec;
    // A folder that cannot be read gives an empty range, so the result is then empty.
    for (const auto& entry : fs::directory_iterator(dataFolder, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(kBackupMark, 0) != 0)
            continue;
        const std::string pid = name.substr(std::strlen(kBackupMark));
        // At most nine digits: 999999999 still fits a 32-bit process number, so neither stol nor
        // the cast can overflow.
        if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const pid_t owner = static_cast<pid_t>(std::stol(pid));
        // Signal 0 sends nothing and only asks whether the process exists. EPERM means that it
        // does but belongs to another user, so its parts are left alone.
        if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM)
            continue;
        std::string target;
        {
            std::ifstream in(entry.path());
            std::getline(in, target);
        }
        if (!target.empty()) {
            // The copy being written, a key file of an earlier version beside it, and the copy
            // of the backup being written anew under the database key (with its journal).
            for (const std::string& part : {target + ".part-" + pid, BackupKeyPath(target) + ".part-" + pid,
                                            target + ".rekey-" + pid, target + ".rekey-" + pid + "-journal"}) {
                struct stat st {};
                // lstat looks at the name itself, so a symbolic link fails the test for a regular
                // file. Files of other users are passed over as well.
                if (::lstat(part.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::getuid() &&
                    ::unlink(part.c_str()) == 0)
                    removed.push_back(part);
            }
        }
        // The mark goes last: if the program ends during the deletions, the next start still finds
        // it and can go on.
        fs::remove(entry.path(), ec);
    }
    return removed;
}

// Each return before the final rename leaves the previous database file under path. kept must be a
// name not yet in use, and key is the one the restored file will carry, whatever key the backup
// was written with.
RestoreOutcome RestoreBackup(const std::string& path, const std::string& backup, const std::string& key,
                             const std::string& kept, const std::vector<std::string>& otherKeys)
{
    RestoreOutcome outcome;
    if (ProjectDatabase::IsHeldByAnotherProcess(path)) {
        outcome.state = RestoreState::InUse;
        return outcome;
    }
    Diagnosis checked;
    // path must include its folder: a bare file name would give an empty one, which cannot be
    // synced, and the restore would fail there.
    const std::string folder = fs::path(path).parent_path().string();
    // Keys found in files are tried before those the caller adds.
    std::vector<std::string> candidates = EarlierBackupKeys(backup, folder);
    candidates.insert(candidates.end(), otherKeys.begin(), otherKeys.end());
    const std::string backupKey = KeyOfBackup(backup, key, candidates, &checked);
    if (backupKey.empty()) {
        outcome.state = RestoreState::BadBackup;
        outcome.reason = DescribeProblem(backup, _("backup"), checked);
        return outcome;
    }
    // Placed in the folder of the live file, because a rename works within one file system alone.
    const std::string copy = path + ".restore-" + std::to_string(::getpid());
    bool keptMade = false;
    // Captures by reference, so it sees the value keptMade has at the moment of the failure, not
    // the one it has here.
    const auto failed = [&](RestoreState state, const wxString& reason) {
        std::error_code ignored;
        fs::remove(copy, ignored);
        fs::remove(copy + "-journal", ignored);
        // The live database never left its name: the second one goes again.
        if (keptMade) {
            fs::remove(kept, ignored);
            fs::remove(kept + "-journal", ignored);
        }
        outcome.state = state;
        outcome.reason = reason;
        return outcome;
    };
    const auto systemFailure = [&](const std::string& file, const std::error_code& ec) {
        return failed(RestoreState::Failed, wxString::FromUTF8(file) + "\n" + wxString::FromUTF8(ec.message()));
    };
    // The live database stays under its name at every moment: the restored copy is written beside
    // it and on disk, the live one is given its second name, and one rename puts the copy in its
    // place. A program ended anywhere on the way leaves the old or the restored database there.
    std::error_code ec;
    fs::copy_file(backup, copy, fs::copy_options::overwrite_existing, ec);
    // The restored database is the user's alone, whatever the backup's permissions were.
    if (!ec)
        fs::permissions(copy, fs::perms::owner_read | fs::perms::owner_write, ec);
    if (!ec && !Sync(copy, false))
        ec = std::error_code(errno, std::generic_category());
    if (ec)
        return systemFailure(copy, ec);
    if (backupKey != key) {
        // Works on the copy, never on the backup, which keeps its own key.
        const std::string rekeyed = RekeyDatabase(copy, backupKey, key);
        if (!rekeyed.empty())
            return failed(RestoreState::Failed, wxString::FromUTF8(copy) + "\n" + wxString::FromUTF8(rekeyed));
    }
    Reached(RestoreStep::CopyWritten);
    // The backup was checked before it was copied; this checks the very file that will become the
    // live database, under the key the program will use.
    const Diagnosis copied = DiagnoseDatabase(copy, key);
    if (copied.state != DatabaseState::Ok)
        return failed(RestoreState::BadBackup, DescribeProblem(copy, _("backup"), copied));
    // Checking a large backup takes a while: a window started meanwhile must not have its
    // database replaced under it.
    if (ProjectDatabase::IsHeldByAnotherProcess(path))
        return failed(RestoreState::InUse, wxString());
    keptMade = KeepUnder(path, kept, ec);
    // A journal beside the live file belongs to it (an interrupted write): it is kept with it, and
    // must not lie beside the restored file, which it would be played into.
    if (keptMade && fs::exists(path + "-journal"))
        KeepUnder(path + "-journal", kept + "-journal", ec);
    // Brings the kept names to disk before the journal and the old name are touched.
    if (!ec && !Sync(folder, true))
        ec = std::error_code(errno, std::generic_category());
    if (ec)
        return systemFailure(kept, ec);
    Reached(RestoreStep::PreviousKept);
    // A journal that does not exist is no error for fs::remove, so a database without an
    // interrupted write passes straight through.
    fs::remove(path + "-journal", ec);
    if (ec)
        return systemFailure(path + "-journal", ec);
    Reached(RestoreStep::JournalRemoved);
    // Replaces the name in one step. The previous content stays reachable under kept, which is a
    // second name or a copy of it.
    fs::rename(copy, path, ec);
    if (ec)
        return systemFailure(path, ec);
    Reached(RestoreStep::Renamed);
    (void)Sync(folder, true);
    outcome.state = RestoreState::Restored;
    return outcome;
}

} // namespace startup_check

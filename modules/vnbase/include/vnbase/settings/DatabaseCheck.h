#pragma once

// Checks of the two databases at start-up and before a backup replaces one: a database that cannot be used is named with the
// likely cause (missing, damaged, written with another key, not a database of this program,
// newer than this installation), instead of the bare text of the statement that failed.

#include <wx/string.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace startup_check {

enum class DatabaseState {
    Ok,
    Missing,      // no such file
    Unreadable,   // the file cannot be opened (rights, a folder, ...)
    WrongKey,     // one of our encrypted databases, but another key
    Unencrypted,  // a plain database file, not one of ours
    Foreign,      // not a database at all (or page 1 destroyed)
    Damaged,      // opens, but the quick check finds faults
    ForeignLog,   // a write-ahead log lies beside it, which the program never writes
    Locked,       // another program window held the file longer than the busy timeout
    WrongSchema,  // whole, but a statement the program reads it with does not prepare on it
    Emptied,      // whole and of the right shape, but a table that must hold rows has none
};

struct Diagnosis {
    DatabaseState state = DatabaseState::Ok;
    std::string detail{}; // the database's own words, for the log
    std::string table{};  // the emptied table
};

// Opens the file with the key and runs SQLite's quick check (the whole file is read once). A
// write-ahead log beside the file is named before the file is opened: an encrypted database of
// the program never has one, and SQLite would read it into the database.
// With `readOnly` the file is opened for reading only (the installation's catalogue may be
// read-only for the user); each of `expected` (a name and a statement) must then prepare on it.
// With `mayBeEmpty`, every table of the file but those named there must hold a row.
Diagnosis DiagnoseDatabase(const std::string& path, const std::string& key, bool readOnly = false,
                           const std::vector<std::pair<std::string, std::string>>& expected = {},
                           const std::vector<std::string>* mayBeEmpty = nullptr);

// Moves the write-ahead log (and its index) beside the database to a name of its own with the
// time in it, kept for whoever wants to look at it. The name it now has, or empty (with the
// reason in `error`) when it could not be moved.
std::string MoveForeignLogAside(const std::string& path, const std::string& stamp, std::string& error);

// The user's text for a state: what is wrong with the file and what to do. `role` names the
// database ("master database", "project database").
wxString DescribeProblem(const std::string& path, const wxString& role, const Diagnosis& diagnosis);

// The version check between the project database and the catalogue: empty when the project
// database can be used, else the message. A version that is not a whole number counts as
// damage; a project database newer than the catalogue belongs to a newer installation.
wxString CheckVersions(const std::string& projectPath, const std::string& projectVersion,
                       const std::string& cataloguePath, const std::string& catalogueVersion);

// What became of a backup restore.
enum class RestoreState {
    Restored,
    InUse,         // another process holds the database: nothing was touched
    BadBackup,     // the backup (or the copy of it) is no intact database: nothing was touched
    Failed,        // copying or renaming failed: the database stays as it was
};

struct RestoreOutcome {
    RestoreState state = RestoreState::Failed;
    wxString reason; // the user's words for BadBackup and Failed
};

// The file beside a backup in which the backup command of an earlier version kept the key the
// backup was written under: the backup's name with ".key" in place of ".db3" (or added to it).
std::string BackupKeyPath(const std::string& backup);

// The keys a backup of an earlier version may be under, besides the database key: the data
// folder's own key (its database.key, kept for them) and the key kept beside the
// backup. A key file that cannot be read gives none.
std::vector<std::string> EarlierBackupKeys(const std::string& backup, const std::string& dataFolder);

// The key that opens the backup: `key` or one of `earlierKeys`; empty when none does (`checked`
// then tells why under `key`).
std::string KeyOfBackup(const std::string& backup, const std::string& key,
                        const std::vector<std::string>& earlierKeys, Diagnosis* checked = nullptr);

// Marks a backup being written to `target` (anywhere the user chose) in the data folder while it
// is written: a program killed meanwhile leaves its part files beside the target, and the next
// start finds them through the mark. The mark goes when this object does.
class BackupInProgress {
public:
    BackupInProgress(const std::string& dataFolder, const std::string& target);
    ~BackupInProgress();
    BackupInProgress(const BackupInProgress&) = delete;
    BackupInProgress& operator=(const BackupInProgress&) = delete;

private:
    std::string m_mark;
};

// Removes the part files of backups whose program ended before they were whole (the backup's,
// the key's of an earlier version, and the copy written anew under the database key), as the
// marks in the data folder name them, with the marks themselves. The files removed.
std::vector<std::string> RemoveLeftBackupParts(const std::string& dataFolder);

// Replaces the database at `path` by the backup. Refused while another process holds the
// database (the caller closes its own session on it first), since that process would go on
// writing into the replaced file and its journal. The backup is checked, copied beside the
// database, brought to disk and the copy checked whole before anything is replaced; the old
// database (and its journal, which must not lie beside the restored file) is then given the
// name `kept` as well, and one rename puts the copy in its place. At every moment the live name
// holds the old or the restored database; on any failure the old one stays.
// A backup that opens only under one of the keys of earlier versions (EarlierBackupKeys, with
// the folder of `path`) or of `otherKeys` is restored under `key`.
RestoreOutcome RestoreBackup(const std::string& path, const std::string& backup, const std::string& key,
                             const std::string& kept, const std::vector<std::string>& otherKeys = {});

// Writes the database at `path` anew under `newKey` (it opens under `oldKey`): a copy is written
// beside it under the new key, readable by the user alone, brought to disk and read back, then
// renamed over it in one step. Empty on success, else the reason (the file is then unchanged).
std::string RekeyDatabase(const std::string& path, const std::string& oldKey, const std::string& newKey);

// Tests only: called as the restore reaches each step (to end the process there).
enum class RestoreStep { CopyWritten, PreviousKept, JournalRemoved, Renamed };
void SetRestoreStepHookForTesting(std::function<void(RestoreStep)> hook);

} // namespace startup_check

#pragma once

// What kind of trouble a database operation met, told apart so that the program can say it in
// words (another window is writing, the disk is full, the file is read-only) instead of showing
// the database's own text, which carries the statement and its values.

#include <exception>
#include <string>

namespace vndb {

enum class DatabaseFailure {
    None,     // not a failure of the database file (a programming error, a missing row, ...)
    Locked,   // another connection held the file longer than the busy timeout
    Full,     // the disk (or the file system's quota) is full
    ReadOnly, // the file or its folder may not be written
    Damaged,  // the file is not a usable database
    Io,       // reading or writing the file failed otherwise
};

// How long a statement waits for a lock held by another connection before it fails with
// "database is locked" (milliseconds). Long enough for another window's save to end, short
// enough that a window never hangs on another one's long import.
inline constexpr int kBusyTimeoutMilliseconds = 5000;

// The failure an SQLite result code stands for (primary or extended code).
DatabaseFailure ClassifySqliteCode(int code);

// The failure SQLite's own words in a message stand for ("database is locked", ...), for
// failures that reach the program as text only.
DatabaseFailure ClassifyDatabaseMessage(const std::string& text);

// The failure behind an exception the database layer let through; None when it does not come
// from the database file.
DatabaseFailure ClassifyDatabaseError(const std::exception& error);

// Whether the exception comes from the binding layer of the database (a statement that failed,
// a value it could not read), whatever its kind: its text carries the statement and its values.
bool IsDatabaseError(const std::exception& error);

// Whether the failure is memory that ran out: std::bad_alloc, or SQLite's own "out of memory"
// (which reaches the program as a database error).
bool IsOutOfMemory(const std::exception& error);

// SQLite's short English words for the code of such an exception ("disk I/O error"), without
// the statement; empty when the exception carries no code.
std::string DatabaseErrorWords(const std::exception& error);

} // namespace vndb

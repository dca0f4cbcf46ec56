/*
 * Sorts exceptions from the database layer into a few failure kinds, by SQLite's result code where
 * the exception carries one and by words in its text otherwise. The code is tried first; the text
 * decides when there is no code or the code maps to no kind. Memory exhaustion has no kind here
 * and is asked for separately.
 */
#include "vndb/DatabaseFailure.h"

#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/sqlite3/soci-sqlite3.h>
// (the back end declares SQLite inside namespace sqlite_api)

#include <cstring>
#include <new>

namespace vndb {

DatabaseFailure ClassifySqliteCode(int code)
{
    // The low byte is the primary code, extended codes add detail above it: 266 (a failed read) &
    // 0xff = 10, SQLITE_IOERR.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DatabaseFailure::Locked;
    case SQLITE_FULL:
        return DatabaseFailure::Full;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_CANTOPEN:
        return DatabaseFailure::ReadOnly;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DatabaseFailure::Damaged;
    case SQLITE_IOERR:
    case SQLITE_PROTOCOL:
        return DatabaseFailure::Io;
    default:
        return DatabaseFailure::None;
    }
}

namespace {

// Null when the exception is of another type; otherwise it points into the caller's exception and
// lives no longer than that.
const soci::sqlite3_soci_error* SqliteError(const std::exception& error)
{
    return dynamic_cast<const soci::sqlite3_soci_error*>(&error);
}

} // namespace

// The exception's type is not required to be a database one, so a std::logic_error that carries
// SQLite's text is still classified.
DatabaseFailure ClassifyDatabaseError(const std::exception& error)
{
    if (const auto* sqlite = SqliteError(error)) {
        const DatabaseFailure failure = ClassifySqliteCode(sqlite->result());
        if (failure != DatabaseFailure::None)
            return failure;
    }
    // Some paths of the binding layer (commit, prepare) keep only SQLite's text.
    return ClassifyDatabaseMessage(error.what());
}

DatabaseFailure ClassifyDatabaseMessage(const std::string& message)
{
    // Searched as substrings, because the binding layer may put its own words around SQLite's.
    const char* text = message.c_str();
    if (std::strstr(text, "database is locked") || std::strstr(text, "database table is locked"))
        return DatabaseFailure::Locked;
    if (std::strstr(text, "database or disk is full"))
        return DatabaseFailure::Full;
    if (std::strstr(text, "attempt to write a readonly database"))
        return DatabaseFailure::ReadOnly;
    if (std::strstr(text, "database disk image is malformed") || std::strstr(text, "file is not a database"))
        return DatabaseFailure::Damaged;
    if (std::strstr(text, "disk I/O error"))
        return DatabaseFailure::Io;
    return DatabaseFailure::None;
}

bool IsDatabaseError(const std::exception& error)
{
    return dynamic_cast<const soci::soci_error*>(&error) != nullptr;
}

bool IsOutOfMemory(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error))
        return true;
    if (const auto* sqlite = SqliteError(error))
        if ((sqlite->result() & 0xff) == SQLITE_NOMEM)
            return true;
    // The text counts only for database exceptions, so another error that happens to contain these
    // words does not match.
    return IsDatabaseError(error) && std::strstr(error.what(), "out of memory") != nullptr;
}

std::string DatabaseErrorWords(const std::exception& error)
{
    // sqlite3_errstr words the code alone, so no statement text or bound values get in; without a
    // failing code the result is empty.
    if (const auto* sqlite = SqliteError(error))
        if (sqlite->result() != SQLITE_OK)
            return sqlite_api::sqlite3_errstr(sqlite->result());
    return std::string();
}

} // namespace vndb

/*
 * Opens SQLite connections through the cipher VFS and copies whole databases between two of them.
 * Open hands out a connection only after a first read has succeeded, and the copy relies on that
 * for both ends. The caller owns the connection and must close it.
 */
#include "scripting/ScriptDatabase.h"

#include <vndbcrypt/CipherVfs.h>

#include <lua.hpp>

#include <algorithm>
#include <string>

namespace scriptdb
{

sqlite3* Open(const std::string& path, int flags, const std::string& key, std::string& error)
{
    // sqlite3_open_v2 looks the VFS up by name, so it has to be registered first.
    vndbcrypt::RegisterCipherVfs();
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, vndbcrypt::kCipherVfsName);
    if (rc != SQLITE_OK)
    {
        // SQLite usually hands back a handle even on failure, and its message must be copied
        // before the close. The handle is null when memory ran out.
        error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        return nullptr;
    }
    if (!key.empty())
    {
        // The key is built into the statement text only; the text is wiped afterwards and never
        // reported (the error message comes from SQLite, not from the statement).
        std::string quoted;
        // Doubles each quote so the key stays one SQL literal: ab'c becomes ab''c.
        for (char c : key)
            quoted += c == '\'' ? std::string("''") : std::string(1, c);
        std::string sql = "PRAGMA cipher='aes128cbc'; PRAGMA key='" + quoted + "';";
        std::fill(quoted.begin(), quoted.end(), '\0');
        const int keyRc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
        std::fill(sql.begin(), sql.end(), '\0');
        if (keyRc != SQLITE_OK)
        {
            error = "The database could not be keyed.";
            sqlite3_close_v2(db);
            return nullptr;
        }
    }
    // A wrong key shows only on the first read: make it show here.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master;", nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        error = sqlite3_errmsg(db);
        sqlite3_close_v2(db);
        return nullptr;
    }
    return db;
}

bool CopyDatabase(const std::string& from, const std::string& to, const std::string& key, std::string& error)
{
    sqlite3* source = Open(from, SQLITE_OPEN_READONLY, key, error);
    if (!source)
        return false;
    sqlite3* target = Open(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, key, error);
    if (!target)
    {
        sqlite3_close_v2(source);
        return false;
    }
    bool ok = false;
    if (sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main"))
    {
        // -1 copies all remaining pages in one step, and success is SQLITE_DONE, not SQLITE_OK.
        const int rc = sqlite3_backup_step(backup, -1);
        sqlite3_backup_finish(backup);
        ok = rc == SQLITE_DONE;
    }
    // SQLite records backup errors on the target connection, so the message is read there before
    // closing.
    if (!ok)
        error = sqlite3_errmsg(target);
    sqlite3_close_v2(target);
    sqlite3_close_v2(source);
    return ok;
}

} // namespace scriptdb

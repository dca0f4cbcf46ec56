#pragma once
// Direct SQLite connections for the upgrade scripts and the upgrade's backup, through the
// page-encrypting layer.

#include <sqlite3.h>

#include <string>

struct lua_State;

namespace scriptdb
{
// Opens `path` through the cipher layer and, with a non-empty key, keys it. Returns the
// connection, or nullptr with `error` set (the key never appears in it).
sqlite3* Open(const std::string& path, int flags, const std::string& key, std::string& error);

// Copies every page of database `from` into database `to` (both keyed with `key`), replacing
// what `to` held. Returns false with `error` set on failure.
bool CopyDatabase(const std::string& from, const std::string& to, const std::string& key, std::string& error);
} // namespace scriptdb

// The Lua `sqlite3` module (a subset of the usual binding's interface).
int luaopen_vn_sqlite3(lua_State* L);

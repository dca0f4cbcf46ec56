#pragma once

namespace vndbcrypt
{

/// Name under which the page-encrypting VFS is registered with SQLite.
inline constexpr const char* kCipherVfsName = "vndbcrypt";

/// Registers the page-encrypting VFS as SQLite's default VFS, layered over the VFS that was
/// the default before. Call it before any database is opened; further calls do nothing.
/// Thread-safe.
///
/// A connection on a file opened through it answers two pragmas, issued right after opening
/// and before the first statement that reads the database:
///   PRAGMA cipher='aes128cbc'   selects the scheme (the only one, also the default);
///   PRAGMA key='<key text>'     encrypts every page of the database and its rollback journal
///                               with a key derived from the text.
/// Without a key the file is read and written as a plain SQLite database. A wrong key (or none
/// on an encrypted file) makes the first statement fail with SQLITE_NOTADB ("file is not a
/// database") and leaves the file untouched. WAL journal mode is refused on a keyed database.
void RegisterCipherVfs();

} // namespace vndbcrypt

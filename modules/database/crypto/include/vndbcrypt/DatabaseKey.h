#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vndbcrypt
{

/// Environment variable that overrides the key of the installation settings file.
inline constexpr const char* kDatabaseKeyVariable = "ZUVUVUZ_DB_KEY";

/// True when `key` is 32 lower-case hexadecimal characters.
bool IsValidDatabaseKey(std::string_view key);

/// The database key: the environment variable ZUVUVUZ_DB_KEY when it is set and not empty,
/// otherwise the value of the line "database_key=..." of `settingsFile` (lines "name=value",
/// "#" starts a comment line). Throws std::runtime_error when the chosen source does not give
/// 32 lower-case hexadecimal characters; the message never contains the key text.
std::string LoadDatabaseKey(const std::filesystem::path& settingsFile);

/// The key a key file holds (its first line; a file readable by others is narrowed to the user).
/// Throws std::runtime_error when it cannot be read or holds no key; the message never contains
/// the key text.
std::string ReadDatabaseKeyFile(const std::filesystem::path& file);

/// Writes `key` into `file`, readable and writable by the user alone, whole or not at all (an
/// existing file is replaced). Throws std::runtime_error when it cannot be written.
void WriteDatabaseKeyFile(const std::filesystem::path& file, const std::string& key);

/// Name of the file in the user's data folder holding the user's own database key.
inline constexpr const char* kUserKeyFile = "database.key";

/// The user's own database key, kept in `folder`/database.key (readable and writable by the user
/// alone; a file found wider is narrowed). Without that file a new key is made of 16 random
/// bytes (32 lower-case hexadecimal characters) and stored there; two programs starting at once
/// end with the same key. Throws std::runtime_error when the file holds no key or can be
/// neither read nor made; the message never contains the key text.
std::string LoadOrCreateUserDatabaseKey(const std::filesystem::path& folder);

} // namespace vndbcrypt

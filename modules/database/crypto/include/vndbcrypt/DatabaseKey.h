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
/// "#" starts a comment line; of several such lines the last holds, see `LastLineHolds`).
/// Throws std::runtime_error when the chosen source does not give 32 lower-case hexadecimal
/// characters; the message never contains the key text.
std::string LoadDatabaseKey(const std::filesystem::path& settingsFile);

/// The key a key file of an earlier version holds (its first line; a file readable by others is narrowed to the user).
/// Throws std::runtime_error when it cannot be read or holds no key; the message never contains
/// the key text.
std::string ReadDatabaseKeyFile(const std::filesystem::path& file);

/// Name of the file in the user's data folder in which earlier versions kept a database key of
/// the data folder's own; a project database (or backup) found under it is written anew under the
/// database key.
inline constexpr const char* kUserKeyFile = "database.key";

} // namespace vndbcrypt

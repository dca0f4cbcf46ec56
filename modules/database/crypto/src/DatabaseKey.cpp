/*
 * Obtains the database key as 32 lower-case hexadecimal characters, from the environment or a
 * settings file, or from a file holding the key on its first line. Both loaders trim what they
 * read and pass it through the same validity check before returning a copy. On failure they throw
 * a std::runtime_error that names the source but does not repeat the rejected value.
 */
#include "vndbcrypt/DatabaseKey.h"
#include "vndbcrypt/InstallationSettings.h"

#include "SettingText.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vndbcrypt
{
using detail::Trim;

bool IsValidDatabaseKey(std::string_view key)
{
    if (key.size() != 32)
        return false;
    for (char c : key)
    {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

std::string LoadDatabaseKey(const std::filesystem::path& settingsFile)
{
    // An empty variable counts as unset and falls through to the file. A set but malformed one
    // throws instead, so a mistyped override cannot silently select the key from the file.
    if (const char* env = std::getenv(kDatabaseKeyVariable); env != nullptr && *env != '\0')
    {
        const std::string_view value = Trim(env);
        if (!IsValidDatabaseKey(value))
        {
            throw std::runtime_error(std::string("The environment variable ") + kDatabaseKeyVariable +
                                     " does not hold a database key (32 lower-case hexadecimal "
                                     "characters).");
        }
        return std::string(value);
    }

    std::ifstream in(settingsFile);
    if (!in)
    {
        throw std::runtime_error("Cannot read the settings file \"" + settingsFile.string() +
                                 "\" for the database key (and " + kDatabaseKeyVariable + " is not set).");
    }
    const std::optional<std::string> key = ReadSetting(in, "database_key");
    if (!key)
    {
        throw std::runtime_error("The settings file \"" + settingsFile.string() +
                                 "\" has no database_key line (and " + kDatabaseKeyVariable +
                                 " is not set).");
    }
    if (!IsValidDatabaseKey(*key))
    {
        throw std::runtime_error("The database_key of the settings file \"" + settingsFile.string() +
                                 "\" is not 32 lower-case hexadecimal characters.");
    }
    return *key;
}

std::string ReadDatabaseKeyFile(const std::filesystem::path& file)
{
    // Readable by the user alone, whatever made it wider.
    struct stat st {};
    // Any group or other bit triggers the change: 0644 & 077 is 044, so the mode becomes 0600,
    // while 0400 is left alone.
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        (void)::chmod(file.c_str(), 0600);
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    const std::string_view key = Trim(text);
    // An empty file sets eof and goes on to the validity check, whereas a file that could not be
    // opened fails without eof and is reported here as unreadable.
    if (!in && !in.eof())
        throw std::runtime_error("Cannot read the database key file \"" + file.string() + "\".");
    if (!IsValidDatabaseKey(key))
        throw std::runtime_error("The database key file \"" + file.string() +
                                 "\" does not hold a database key (32 lower-case hexadecimal characters).");
    return std::string(key);
}

} // namespace vndbcrypt

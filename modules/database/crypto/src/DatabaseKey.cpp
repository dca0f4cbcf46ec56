#include "vndbcrypt/DatabaseKey.h"

#include <openssl/rand.h>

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
namespace
{

std::string_view Trim(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && isSpace(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back()))
        s.remove_suffix(1);
    return s;
}

} // namespace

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
    std::optional<std::string> key;
    std::string line;
    while (std::getline(in, line))
    {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto eq = text.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (Trim(text.substr(0, eq)) == "database_key")
            key = std::string(Trim(text.substr(eq + 1)));
    }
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
    if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0)
        (void)::chmod(file.c_str(), 0600);
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    const std::string_view key = Trim(text);
    if (!in && !in.eof())
        throw std::runtime_error("Cannot read the database key file \"" + file.string() + "\".");
    if (!IsValidDatabaseKey(key))
        throw std::runtime_error("The database key file \"" + file.string() +
                                 "\" does not hold a database key (32 lower-case hexadecimal characters).");
    return std::string(key);
}

namespace
{

void SyncFolder(const std::filesystem::path& folder)
{
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0)
    {
        (void)::fsync(dir);
        ::close(dir);
    }
}

// Writes the key line into a new file of the user's alone; the error number, or 0.
int WriteKeyPart(const std::filesystem::path& part, const std::string& key)
{
    const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno;
    const std::string line = key + "\n";
    const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
    const int error = written ? 0 : (errno != 0 ? errno : EIO);
    ::close(fd);
    if (!written)
        ::unlink(part.c_str());
    return error;
}

} // namespace

void WriteDatabaseKeyFile(const std::filesystem::path& file, const std::string& key)
{
    if (!IsValidDatabaseKey(key))
        throw std::runtime_error("No database key to write into \"" + file.string() + "\".");
    const std::filesystem::path part = file.string() + ".part-" + std::to_string(::getpid());
    int error = WriteKeyPart(part, key);
    if (error == 0 && ::rename(part.c_str(), file.c_str()) != 0)
    {
        error = errno;
        ::unlink(part.c_str());
    }
    if (error != 0)
        throw std::runtime_error("Cannot write the database key file \"" + file.string() + "\": " +
                                 std::strerror(error) + ".");
    SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
}

std::string LoadOrCreateUserDatabaseKey(const std::filesystem::path& folder)
{
    const std::filesystem::path file = folder / kUserKeyFile;
    std::error_code ec;
    if (std::filesystem::exists(file, ec))
        return ReadDatabaseKeyFile(file);
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1)
        throw std::runtime_error("No random bytes for a new database key.");
    static const char digits[] = "0123456789abcdef";
    std::string key;
    for (const unsigned char b : bytes)
    {
        key += digits[b >> 4];
        key += digits[b & 15];
    }
    // Written whole under a name of its own, then given the key file's name only if no other
    // program has made it meanwhile: a key is never replaced once a database may use it.
    const std::filesystem::path part = folder / (std::string(kUserKeyFile) + ".part-" + std::to_string(::getpid()));
    if (const int error = WriteKeyPart(part, key); error != 0)
        throw std::runtime_error("Cannot make the database key file \"" + file.string() + "\": " +
                                 std::strerror(error) + ".");
    const bool linked = ::link(part.c_str(), file.c_str()) == 0;
    const int linkError = errno;
    ::unlink(part.c_str());
    if (!linked && linkError != EEXIST)
        throw std::runtime_error("Cannot make the database key file \"" + file.string() + "\": " +
                                 std::strerror(linkError) + ".");
    if (!linked)
        return ReadDatabaseKeyFile(file);
    SyncFolder(folder);
    return key;
}

} // namespace vndbcrypt

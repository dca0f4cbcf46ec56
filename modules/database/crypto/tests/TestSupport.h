#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vndbcrypt::test
{

inline constexpr const char* kKey = "0123456789abcdef0123456789abcdef";
inline constexpr const char* kOtherKey = "fedcba9876543210fedcba9876543210";

// A fresh folder under the system temporary folder, removed with everything in it.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::filesystem::path operator/(const std::string& name) const { return m_path / name; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

// One connection through the default VFS (the cipher VFS once registered).
class Db
{
public:
    explicit Db(const std::filesystem::path& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                const char* vfs = nullptr);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    sqlite3* Handle() const { return m_db; }
    // Runs sql; returns the SQLite result code (the message is in Error()).
    int Run(const std::string& sql);
    // Runs sql and fails the test on any error.
    void Exec(const std::string& sql);
    // First column of the first row as text ("" when no row); fails the test on an error.
    std::string Text(const std::string& sql);
    long long Int(const std::string& sql);
    std::string Error() const { return sqlite3_errmsg(m_db); }
    // The pragmas exactly as the database facades issue them.
    void Key(const std::string& key, bool withCipher = true);

private:
    sqlite3* m_db = nullptr;
};

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path);
bool Contains(const std::vector<unsigned char>& bytes, std::string_view text);

} // namespace vndbcrypt::test

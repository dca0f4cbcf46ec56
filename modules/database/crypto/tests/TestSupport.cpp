/*
 * Implements the helpers the tests share: temporary folders, a checked SQLite connection and raw
 * file access. Db registers the cipher VFS before it opens, and Text and Int build on one prepared
 * statement that is finalized before they return. Failures are reported through GoogleTest, so Db
 * belongs inside a running test.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vndbcrypt/CipherVfs.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace vndbcrypt::test
{

TempDir::TempDir()
{
    static std::atomic<int> counter{0};
    // The process id separates test programs running at once, the counter the folders within one.
    // Leftovers of an earlier process with the same id are removed below.
    m_path = std::filesystem::temp_directory_path() /
             ("vndbcrypt-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempDir::~TempDir()
{
    // The overload with an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

Db::Db(const std::filesystem::path& path, int flags, const char* vfs)
{
    RegisterCipherVfs();
    const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, vfs);
    EXPECT_EQ(rc, SQLITE_OK) << sqlite3_errmsg(m_db);
}

Db::~Db()
{
    // sqlite3_close refuses with SQLITE_BUSY while a statement is unfinalized, so this also
    // catches leaked statements.
    EXPECT_EQ(sqlite3_close(m_db), SQLITE_OK) << sqlite3_errmsg(m_db);
}

int Db::Run(const std::string& sql)
{
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr);
}

void Db::Exec(const std::string& sql)
{
    // ASSERT_EQ only leaves this function; the calling test goes on after the failure.
    ASSERT_EQ(Run(sql), SQLITE_OK) << sql << ": " << Error();
}

std::string Db::Text(const std::string& sql)
{
    sqlite3_stmt* stmt = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sql << ": " << Error();
    std::string result;
    const int rc = sqlite3_step(stmt);
    EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << sql << ": " << Error();
    // An SQL NULL yields a null pointer and so the same "" as no row, which Int turns into 0.
    if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr)
        result = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    sqlite3_finalize(stmt);
    return result;
}

long long Db::Int(const std::string& sql)
{
    const std::string text = Text(sql);
    return text.empty() ? 0 : std::stoll(text);
}

void Db::Key(const std::string& key, bool withCipher)
{
    if (withCipher)
        Exec("pragma cipher = 'aes128cbc'");
    Exec("PRAGMA key='" + key + "'");
}

std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool Contains(const std::vector<unsigned char>& bytes, std::string_view text)
{
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

} // namespace vndbcrypt::test

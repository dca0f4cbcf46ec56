/*
 * Checks where LoadDatabaseKey takes the key from, which spellings it accepts and what its errors
 * may reveal. Each test starts with the key's environment variable unset, writes a settings file
 * into its own temporary folder and loads it, directly or through ErrorOf. The environment belongs
 * to the whole process, so SetUp saves the variable and TearDown puts it back.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <vndbcrypt/DatabaseKey.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

namespace vndbcrypt::test
{
namespace
{

class DatabaseKeyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The optional stays empty when the variable is not set, so TearDown can tell unset from
        // set to an empty text. The text is copied because a later setenv may invalidate the
        // pointer from getenv.
        if (const char* v = std::getenv(kDatabaseKeyVariable))
            m_saved = v;
        // A key in the developer's own environment would otherwise win over the files the tests
        // write.
        unsetenv(kDatabaseKeyVariable);
    }
    void TearDown() override
    {
        if (m_saved)
            setenv(kDatabaseKeyVariable, m_saved->c_str(), 1);
        else
            unsetenv(kDatabaseKeyVariable);
    }
    std::filesystem::path Settings(const std::string& content)
    {
        const auto path = m_dir / "zuvuvuz.conf";
        // Binary mode keeps "\r\n" as given. The temporary stream is closed at the end of the
        // statement, so the content is on disk before the path is returned.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The message of the error that LoadDatabaseKey throws ("" when it returns).
    static std::string ErrorOf(const std::filesystem::path& path)
    {
        // Only std::runtime_error is caught; an exception of an unrelated type escapes and fails
        // the test.
        try
        {
            LoadDatabaseKey(path);
        }
        catch (const std::runtime_error& e)
        {
            return e.what();
        }
        return "";
    }

    TempDir m_dir;
    std::optional<std::string> m_saved;
};

TEST_F(DatabaseKeyTest, ReadsTheSettingsFile)
{
    struct Case
    {
        const char* content;
        const char* key;
    };
    // Blanks around the name and the value, a carriage return and commented lines must not affect
    // the key.
    const Case cases[] = {
        {"database_key=d9820a5463989959a79bbd1bf9a8df7d\n", "d9820a5463989959a79bbd1bf9a8df7d"},
        {"# comment\n# database_key=ffffffffffffffffffffffffffffffff\nother=1\n"
         "  database_key = 0123456789abcdef0123456789abcdef  \r\n",
         kKey},
        {"database_key=0123456789abcdef0123456789abcdef", kKey}, // no final newline
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadDatabaseKey(Settings(c.content)), c.key) << c.content;
}

TEST_F(DatabaseKeyTest, RejectsMissingOrMalformedKeysWithoutShowingThem)
{
    const char* bad[] = {
        "database_key=D9820A5463989959A79BBD1BF9A8DF7D\n",  // upper case
        "database_key=d9820a5463989959a79bbd1bf9a8df7\n",   // 31 characters
        "database_key=d9820a5463989959a79bbd1bf9a8df7d0\n", // 33 characters
        "database_key=g9820a5463989959a79bbd1bf9a8df7d\n",  // not hexadecimal
        "database_key=\n",
        "# database_key=d9820a5463989959a79bbd1bf9a8df7d\n", // only in a comment
        "key=d9820a5463989959a79bbd1bf9a8df7d\n",
    };
    for (const char* content : bad)
    {
        const std::string error = ErrorOf(Settings(content));
        EXPECT_FALSE(error.empty()) << content;
        EXPECT_NE(error.find("database_key"), std::string::npos) << error;
        // The searched digits start at the key's second character, so they also cover the case
        // whose first character is g.
        EXPECT_EQ(error.find("9820a546"), std::string::npos) << error;
        EXPECT_EQ(error.find("9820A546"), std::string::npos) << error;
    }
    const std::string missing = ErrorOf(m_dir / "absent.conf");
    EXPECT_NE(missing.find("absent.conf"), std::string::npos) << missing;
}

TEST_F(DatabaseKeyTest, EnvironmentOverridesTheFile)
{
    const auto file = Settings("database_key=0123456789abcdef0123456789abcdef\n");
    setenv(kDatabaseKeyVariable, kOtherKey, 1);
    EXPECT_EQ(LoadDatabaseKey(file), kOtherKey);
    EXPECT_EQ(LoadDatabaseKey(m_dir / "absent.conf"), kOtherKey); // the file is not needed then

    // A malformed variable is an error of its own: the valid key in the file does not replace it.
    setenv(kDatabaseKeyVariable, "FEDCBA9876543210FEDCBA9876543210", 1);
    const std::string error = ErrorOf(file);
    EXPECT_NE(error.find(kDatabaseKeyVariable), std::string::npos) << error;
    EXPECT_EQ(error.find("FEDCBA98"), std::string::npos) << error;

    setenv(kDatabaseKeyVariable, "", 1); // empty counts as not set
    EXPECT_EQ(LoadDatabaseKey(file), kKey);
}

} // namespace
} // namespace vndbcrypt::test

#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vndbtest {

// Key of the encrypted test databases (a test constant, not the installation's key).
inline constexpr const char* kTestKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

std::string ReadFile(const std::filesystem::path& path);
std::filesystem::path SchemaFile(const char* name);

// A fresh, empty folder for one test, removed with the object.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    std::filesystem::path File(const std::string& name) const { return m_path / name; }

private:
    std::filesystem::path m_path;
};

// Runs SQL on a database file through a connection of its own. With a key the file is keyed
// (the project cipher scheme) before the SQL runs. Throws std::runtime_error on failure.
void ExecSql(const std::filesystem::path& file, const std::string& sql, const std::string& key = "");

// The rows of a query on a database file, read through a connection of its own (keyed as
// ExecSql keys it), every cell as text ("NULL" for a NULL).
std::vector<std::vector<std::string>> QuerySql(const std::filesystem::path& file, const std::string& sql,
                                               const std::string& key = "");

// The statement that adds one settings row (regenerant "-", range 0 to 100).
inline std::string SettingRow(const std::string& resin, const std::string& vname, const std::string& value,
                              const std::string& mtype = "VE", const std::string& processid = "-")
{
    return "INSERT INTO settings VALUES ('" + mtype + "','" + processid + "','" + resin + "','-','" + vname
           + "','double','','" + value + "','',0,100);";
}

// A master catalogue from the shipped schema, opened unkeyed, with small fixtures of each test's own.
class MasterCatalogueTest : public ::testing::Test {
protected:
    void SetUp() override;
    void Sql(const std::string& sql) { ExecSql(m_file, sql); }

    TempFolder m_folder;
    std::filesystem::path m_file;
};

} // namespace vndbtest

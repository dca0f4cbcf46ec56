// Every statement the library issues must prepare against the schemas the installation ships.

#include "Statements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

void ExpectAllPrepare(const char* schemaName, const std::vector<std::pair<std::string, std::string>>& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::string schema = vndbtest::ReadFile(vndbtest::SchemaFile(schemaName));
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    ASSERT_FALSE(statements.empty());
    for (const auto& [name, text] : statements) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, &tail);
        EXPECT_EQ(rc, SQLITE_OK) << name << ": " << sqlite3_errmsg(db) << "\n" << text;
        // One statement per text: nothing but blanks may follow it.
        if (rc == SQLITE_OK && tail != nullptr)
        {
            EXPECT_EQ(std::string(tail).find_first_not_of(" \t\n"), std::string::npos) << name;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
}

TEST(Schema, EveryMasterStatementPreparesAgainstTheMasterSchema)
{
    ExpectAllPrepare("master_schema.sql", vndb::sql::AllMasterStatements());
}

TEST(Schema, EveryProjectStatementPreparesAgainstTheProjectSchema)
{
    ExpectAllPrepare("project_schema.sql", vndb::sql::AllProjectStatements());
}

TEST(Schema, ProjectSeedAppliesToTheSchema)
{
    vndbtest::TempFolder folder;
    const auto file = folder.File("seed.db3");
    vndbtest::ExecSql(file, vndbtest::ReadFile(vndbtest::SchemaFile("project_schema.sql"))
                                + vndbtest::ReadFile(vndbtest::SchemaFile("project_seed.sql")));
}

} // namespace

// Every statement the library issues must prepare against the schemas the installation ships.

#include "Statements.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

// Loads one schema into an empty in-memory database and compiles each named statement against it
// without running any. Preparing is enough, because SQLite resolves table and column names at that
// point, so a misspelled or dropped column shows up as an error. The ASSERT checks leave this
// function at once, while the EXPECT checks let the loop go on, so one run reports every bad
// statement.
void ExpectAllPrepare(const char* schemaName, const std::vector<std::pair<std::string, std::string>>& statements)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    const std::string schema = vndbtest::ReadFile(vndbtest::SchemaFile(schemaName));
    char* error = nullptr;
    // The schema must be executed before the loop, since statements can only be prepared against
    // tables that already exist.
    ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    // An empty list would skip the loop and let the test pass without checking anything.
    ASSERT_FALSE(statements.empty());
    for (const auto& [name, text] : statements) {
        sqlite3_stmt* statement = nullptr;
        const char* tail = nullptr;
        const int rc = sqlite3_prepare_v2(db, text.c_str(), static_cast<int>(text.size()), &statement, &tail);
        EXPECT_EQ(rc, SQLITE_OK) << name << ": " << sqlite3_errmsg(db) << "\n" << text;
        // One statement per text: nothing but blanks may follow it.
        if (rc == SQLITE_OK && tail != nullptr)
        {
            // SQLite compiles only the first statement and points the tail just past it. For
            // "SELECT 1; SELECT 2" the tail is " SELECT 2", where the search finds position 1
            // instead of npos and the check fails.
            EXPECT_EQ(std::string(tail).find_first_not_of(" \t\n"), std::string::npos) << name;
        }
        // After a failed prepare the pointer is null, which sqlite3_finalize accepts as a no-op.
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

// A count that fails to read names its column by the name kept beside the statement: that name
// must be the one the database reports for the statement's column.
TEST(Schema, CountColumnNamesAreTheOnesTheStatementsReport)
{
    struct Case {
        const char* schema;
        const char* statement;
        // Zero-based index in the result row, so 6 means the seventh column.
        int column;
        const char* name;
    };
    namespace sql = vndb::sql;
    const Case cases[] = {
        {"master_schema.sql", sql::kProdivoGetAppNodes, 6, sql::kProdivoAppNodeCountColumn},
        {"project_schema.sql", sql::kProjectIdExists, 0, sql::kExistsCountColumn},
        {"project_schema.sql", sql::kMetaProjectExists, 0, sql::kExistsCountColumn},
        {"project_schema.sql", sql::kMetaProjectIdExists, 0, sql::kExistsCountColumn},
        {"project_schema.sql", sql::kMetaProjectNumberExists, 0, sql::kExistsCountColumn},
        {"project_schema.sql", sql::kMetaProjectWithNumberAndTitleExists, 0, sql::kExistsCountColumn},
        {"project_schema.sql", sql::kGetProjectRefCount, 0, sql::kRefCountColumn},
        {"project_schema.sql", sql::kGetToolRefCount, 0, sql::kRefCountColumn},
    };
    for (const Case& c : cases) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
        const std::string schema = vndbtest::ReadFile(vndbtest::SchemaFile(c.schema));
        ASSERT_EQ(sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << c.schema;
        sqlite3_stmt* statement = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, c.statement, -1, &statement, nullptr), SQLITE_OK) << c.statement;
        // Column names are known once the statement is prepared, so no row is needed. The text
        // belongs to the statement and must be compared before finalizing.
        EXPECT_STREQ(sqlite3_column_name(statement, c.column), c.name) << c.statement;
        sqlite3_finalize(statement);
        sqlite3_close(db);
    }
}

TEST(Schema, ProjectSeedAppliesToTheSchema)
{
    vndbtest::TempFolder folder;
    const auto file = folder.File("seed.db3");
    // The schema text comes first so that what it creates exists when the seed text runs.
    vndbtest::ExecSql(file, vndbtest::ReadFile(vndbtest::SchemaFile("project_schema.sql"))
                                + vndbtest::ReadFile(vndbtest::SchemaFile("project_seed.sql")));
}

} // namespace

#pragma once

#include "TestSupport.h"
#include "vndb/MasterDatabase.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vndbtest {

// A master catalogue from the shipped schema with small fixtures of each test's own.
class MasterCatalogueFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_file = m_folder.File("vn6mdata.db3");
        ExecSql(m_file, ReadFile(SchemaFile("master_schema.sql")));
        MasterDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
        MasterDatabase::Decrypt("");
    }
    void Sql(const std::string& sql) { ExecSql(m_file, sql); }

    TempFolder m_folder;
    std::filesystem::path m_file;
};

// One row of the catalogue's settings: a double parameter of a resin, for every regenerant.
inline std::string SettingRow(const std::string& resin, const std::string& vname, const std::string& value,
                              const std::string& mtype = "VE", const std::string& processid = "-")
{
    return "INSERT INTO settings VALUES ('" + mtype + "','" + processid + "','" + resin + "','-','" + vname
           + "','double','','" + value + "','',0,100);";
}

} // namespace vndbtest

#include "TestSupport.h"

#include "vndb/MasterDatabase.h"

#include <sqlite3.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <unistd.h>

#if __has_include(<vndbcrypt/CipherVfs.h>)
#include <vndbcrypt/CipherVfs.h>
#define VNDBTEST_CIPHER 1
#endif

namespace vndbtest {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::filesystem::path SchemaFile(const char* name) { return std::filesystem::path(VN_SOURCE_DIR) / "data" / "sql" / name; }

TempFolder::TempFolder()
{
    static std::atomic<int> counter{0};
    m_path = std::filesystem::temp_directory_path()
             / ("vndb-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

TempFolder::~TempFolder()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

namespace {

int CollectRow(void* out, int columns, char** values, char**)
{
    auto& rows = *static_cast<std::vector<std::vector<std::string>>*>(out);
    std::vector<std::string> row;
    for (int i = 0; i < columns; ++i)
        row.emplace_back(values[i] ? values[i] : "NULL");
    rows.push_back(std::move(row));
    return 0;
}

void Run(const std::filesystem::path& file, const std::string& sql, const std::string& key,
         std::vector<std::vector<std::string>>* rows)
{
#ifdef VNDBTEST_CIPHER
    vndbcrypt::RegisterCipherVfs();
#endif
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + file.string());
    }
    char* error = nullptr;
    int rc = SQLITE_OK;
    if (!key.empty()) {
        const std::string pragmas = "pragma cipher = 'aes128cbc'; pragma key = '" + key + "';";
        rc = sqlite3_exec(db, pragmas.c_str(), nullptr, nullptr, &error);
    }
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(db, sql.c_str(), rows ? CollectRow : nullptr, rows, &error);
    std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK)
        throw std::runtime_error("SQL failed: " + message);
}

} // namespace

void ExecSql(const std::filesystem::path& file, const std::string& sql, const std::string& key)
{
    Run(file, sql, key, nullptr);
}

std::vector<std::vector<std::string>> QuerySql(const std::filesystem::path& file, const std::string& sql,
                                               const std::string& key)
{
    std::vector<std::vector<std::string>> rows;
    Run(file, sql, key, &rows);
    return rows;
}

void MasterCatalogueTest::SetUp()
{
    m_file = m_folder.File("vn6mdata.db3");
    ExecSql(m_file, ReadFile(SchemaFile("master_schema.sql")));
    MasterDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
    MasterDatabase::Decrypt("");
}

} // namespace vndbtest

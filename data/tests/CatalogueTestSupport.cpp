/*
 * Opens SQLite databases for the catalogue tests and builds them in memory from lists of SQL
 * files. BuildPlain reads a list, runs its files in order inside one transaction and hands back
 * the open connection. Queries pass through Prepare and come back as rows of text, on which Count
 * builds. SQLite errors on these paths become exceptions, so a test sees a message instead of a
 * return code.
 */
#include "CatalogueTestSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace cattest {

Db::Db(const std::string& path, int flags)
{
    if (sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a connection even when opening fails. The message belongs to
        // it, so it is copied before the close, and the close is needed here because the
        // destructor does not run after a throwing constructor.
        std::string msg = m_db ? sqlite3_errmsg(m_db) : "out of memory";
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("cannot open " + path + ": " + msg);
    }
}

Db::~Db() { sqlite3_close(m_db); }

void Db::Exec(const std::string& sql) const
{
    char* err = nullptr;
    if (sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "unknown error";
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

namespace {
// Finalizes the statement on each way out, exceptions included; finalizing a null statement does
// nothing.
struct Stmt {
    sqlite3_stmt* s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

void Prepare(sqlite3* db, Stmt& st, const std::string& sql, const std::vector<std::string>& params)
{
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st.s, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + " in: " + sql);
    // SQLite counts parameters from 1. SQLITE_TRANSIENT makes it keep its own copy of the text.
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st.s, static_cast<int>(i + 1), params[i].c_str(), -1, SQLITE_TRANSIENT);
}
}  // namespace

std::vector<Row> Db::Query(const std::string& sql, const std::vector<std::string>& params) const
{
    Stmt st;
    Prepare(m_db, st, sql, params);
    std::vector<Row> rows;
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        Row row;
        for (int c = 0; c < sqlite3_column_count(st.s); ++c) {
            const unsigned char* t = sqlite3_column_text(st.s, c);
            row.emplace_back(t ? reinterpret_cast<const char*>(t) : "<NULL>");
        }
        rows.push_back(std::move(row));
    }
    // The loop also ends on an error, so only SQLITE_DONE proves that the rows are complete.
    if (rc != SQLITE_DONE)
        throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) + " in: " + sql);
    return rows;
}

long long Db::Count(const std::string& sql, const std::vector<std::string>& params) const
{
    auto rows = Query(sql, params);
    if (rows.size() != 1 || rows[0].size() != 1)
        throw std::runtime_error("not a single value: " + sql);
    return std::stoll(rows[0][0]);
}

// Reports the type of the value stored in the first row, so a NULL cell gives SQLITE_NULL whatever
// the column declares.
int Db::CellType(const std::string& sql, int column) const
{
    Stmt st;
    Prepare(m_db, st, sql, {});
    if (sqlite3_step(st.s) != SQLITE_ROW)
        throw std::runtime_error("no row: " + sql);
    return sqlite3_column_type(st.s, column);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ReadSourceList(const std::string& listFile)
{
    std::istringstream in(ReadFile(listFile));
    std::vector<std::string> files;
    for (std::string line; std::getline(in, line);)
        if (!line.empty())
            files.push_back(line);
    return files;
}

namespace {
std::unique_ptr<Db> BuildPlain(const char* listFile)
{
    auto db = std::make_unique<Db>(":memory:");
    db->Exec("BEGIN");
    for (const auto& file : ReadSourceList(listFile)) {
        try {
            db->Exec(ReadFile(file));
        } catch (const std::exception& e) {
            // Names the file, since SQLite's message alone does not tell which source failed.
            throw std::runtime_error(file + ": " + e.what());
        }
    }
    db->Exec("COMMIT");
    return db;
}
}  // namespace

const Db& PlainMaster()
{
    // Built on the first call; if that throws, the next call tries again.
    static std::unique_ptr<Db> db = BuildPlain(VN_CATALOGUE_MASTER_LIST);
    return *db;
}

std::unique_ptr<Db> PlainTemplate() { return BuildPlain(VN_CATALOGUE_PROJECT_LIST); }

}  // namespace cattest

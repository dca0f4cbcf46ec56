// Inserting and reading back 100,000 rows: encrypted (through the cipher VFS, keyed) against
// plain SQLite (the platform's own VFS), in the same run. Compare the pairs of figures.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>
#include <vndbcrypt/CipherVfs.h>

#include <filesystem>
#include <stdexcept>
#include <string>

namespace
{

namespace fs = std::filesystem;

constexpr int kRows = 100000;
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

fs::path BenchFile(bool encrypted)
{
    return fs::temp_directory_path() /
           ("vndbcrypt-bench-" + std::to_string(getpid()) + (encrypted ? "-enc.db3" : "-plain.db3"));
}

// SQLITE_ROW and SQLITE_DONE count as success because results of sqlite3_step pass through here
// too.
void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

sqlite3* Open(const fs::path& path, bool encrypted)
{
    // Registration has to come before the lookup below, which compares the default VFS with the
    // cipher one: if they are the same, a plain run must ask for "unix" by name, otherwise the
    // default will do.
    vndbcrypt::RegisterCipherVfs();
    sqlite3* db = nullptr;
    // Plain runs use the platform VFS directly, so the baseline carries no layer at all.
    const char* vfs = encrypted                                                                  ? nullptr
                      : sqlite3_vfs_find(nullptr) == sqlite3_vfs_find(vndbcrypt::kCipherVfsName) ? "unix"
                                                                                                 : nullptr;
    Check(db, sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, vfs));
    if (encrypted)
    {
        // The cipher is chosen before the key is given, and both precede the first statement that
        // touches the tables.
        Check(db, sqlite3_exec(db, "pragma cipher = 'aes128cbc'", nullptr, nullptr, nullptr));
        Check(db, sqlite3_exec(db, (std::string("PRAGMA key='") + kKey + "'").c_str(), nullptr, nullptr,
                               nullptr));
    }
    return db;
}

void Remove(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
    // A journal left beside a new database of the same name could be taken by SQLite for one to
    // roll back.
    fs::remove(path.string() + "-journal", ignored);
}

void WriteRows(const fs::path& path, bool encrypted)
{
    Remove(path);
    sqlite3* db = Open(path, encrypted);
    // One transaction spans all the inserts; without BEGIN each row would be committed on its own
    // and the commits would dominate the time.
    Check(db, sqlite3_exec(db, "CREATE TABLE t(id INTEGER PRIMARY KEY, name TEXT, value REAL); BEGIN",
                           nullptr, nullptr, nullptr));
    sqlite3_stmt* stmt = nullptr;
    Check(db, sqlite3_prepare_v2(db, "INSERT INTO t VALUES(?, ?, ?)", -1, &stmt, nullptr));
    for (int i = 0; i < kRows; ++i)
    {
        const std::string name = "element-" + std::to_string(i) + "-feed-water-analysis";
        sqlite3_bind_int(stmt, 1, i);
        sqlite3_bind_text(stmt, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(stmt, 3, i * 0.25);
        Check(db, sqlite3_step(stmt));
        // A statement that has been stepped must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    Check(db, sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr));
    sqlite3_close(db);
}

void BM_Insert100k(benchmark::State& state)
{
    const bool encrypted = state.range(0) != 0;
    const fs::path path = BenchFile(encrypted);
    for (auto _ : state)
        WriteRows(path, encrypted);
    Remove(path);
    state.SetLabel(encrypted ? "encrypted" : "plain");
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Read100k(benchmark::State& state)
{
    const bool encrypted = state.range(0) != 0;
    const fs::path path = BenchFile(encrypted);
    WriteRows(path, encrypted);
    for (auto _ : state)
    {
        sqlite3* db = Open(path, encrypted); // a fresh connection: every page is read from the file
        sqlite3_stmt* stmt = nullptr;
        Check(db, sqlite3_prepare_v2(db, "SELECT id, name, value FROM t", -1, &stmt, nullptr));
        int64_t rows = 0;
        size_t bytes = 0;
        // Any code other than SQLITE_ROW ends the loop, errors included, so the row count
        // afterwards is what reveals a scan that stopped early.
        while (sqlite3_step(stmt) == SQLITE_ROW)
        {
            ++rows;
            // Result columns count from 0, unlike the bound parameters above, so 1 is the name.
            bytes += static_cast<size_t>(sqlite3_column_bytes(stmt, 1));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        if (rows != kRows)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(bytes);
    }
    Remove(path);
    state.SetLabel(encrypted ? "encrypted" : "plain");
    state.SetItemsProcessed(state.iterations() * kRows);
}

BENCHMARK(BM_Insert100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Read100k)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

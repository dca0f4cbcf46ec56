#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace cattest {

using Row = std::vector<std::string>;

// A SQLite connection for the tests; NULL cells read as the text "<NULL>".
class Db {
public:
    // Opens a file (or ":memory:"); throws std::runtime_error on failure.
    explicit Db(const std::string& path, int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    ~Db();
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    // Runs statements without results; throws std::runtime_error with SQLite's message.
    void Exec(const std::string& sql) const;
    // Runs one query with text parameters bound in order.
    std::vector<Row> Query(const std::string& sql, const std::vector<std::string>& params = {}) const;
    long long Count(const std::string& sql, const std::vector<std::string>& params = {}) const;
    // The declared column type affinity of the first row's cell (SQLITE_INTEGER etc.).
    int CellType(const std::string& sql, int column) const;
    sqlite3* Handle() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// The SQL files of a source list written by the build (one path per line).
std::vector<std::string> ReadSourceList(const std::string& listFile);
std::string ReadFile(const std::string& path);

// Builds the plain master catalogue in memory from the sources, in one transaction, as the
// database tool does. Built once per process and shared.
const Db& PlainMaster();
// A fresh plain project template in memory.
std::unique_ptr<Db> PlainTemplate();

}  // namespace cattest

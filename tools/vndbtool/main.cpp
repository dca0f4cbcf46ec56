// vndbtool: builds an encrypted database from SQL files, and dumps one back as SQL.
//
//   vndbtool create --settings <zuvuvuz.conf> --out <file.db3> [--cipher aes128cbc] [--page-size N]
//                   <file1.sql> [<file2.sql> ...]
//   vndbtool dump --settings <zuvuvuz.conf> <file.db3>
//
// The key comes from the settings file (or ZUVUVUZ_DB_KEY) and is never printed.

#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <sqlite3.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Builds an encrypted SQLite database from SQL files, or writes one out as SQL text. Once the
// arguments are checked, Create or Dump loads the key, opens a Database and keys it before running
// other statements on it. Create fills a temporary file and renames it at the end; Dump gathers
// its text in memory and prints it last. Errors travel as exceptions up to main, which turns them
// into exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;
constexpr int kExitUsage = 2;

void PrintUsage()
{
    std::cerr << "usage:\n"
                 "  vndbtool create --settings <zuvuvuz.conf> --out <file.db3> [--cipher aes128cbc]\n"
                 "                  [--page-size N] <file1.sql> [<file2.sql> ...]\n"
                 "  vndbtool dump --settings <zuvuvuz.conf> <file.db3>\n";
}

// A type of its own, so that main can answer a wrong command line with the usage text and exit
// code 2 instead of 1.
struct UsageError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// An empty optional means the option was not given, and a pageSize of 0 leaves SQLite's default in
// place.
struct Options
{
    std::string command;
    std::optional<fs::path> settings;
    std::optional<fs::path> out;
    std::string cipher = "aes128cbc";
    int pageSize = 0;
    std::vector<fs::path> files;
};

// Options and file names may come in any order, and a repeated option keeps its last value.
// Options of create fall through to "unknown option" when the command is dump.
Options ParseArguments(int argc, char** argv)
{
    if (argc < 2)
        throw UsageError("no command");
    Options o;
    o.command = argv[1];
    if (o.command != "create" && o.command != "dump")
        throw UsageError("unknown command \"" + o.command + "\"");
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        // Moves i on to the value, so the loop does not take it for a file name afterwards.
        const auto value = [&]() -> std::string
        {
            if (i + 1 >= argc)
                throw UsageError(arg + " needs a value");
            return argv[++i];
        };
        if (arg == "--settings")
        {
            o.settings = value();
        }
        else if (arg == "--out" && o.command == "create")
        {
            o.out = value();
        }
        else if (arg == "--cipher" && o.command == "create")
        {
            o.cipher = value();
            if (o.cipher != "aes128cbc")
                throw UsageError("unknown cipher \"" + o.cipher + "\"");
        }
        else if (arg == "--page-size" && o.command == "create")
        {
            const std::string text = value();
            char* end = nullptr;
            const long n = std::strtol(text.c_str(), &end, 10);
            // Refuses text without digits, trailing characters as in "4096k", and sizes out of
            // range; strtol clamps an overflowing number, which the range then catches. A power of
            // two has a single bit set: 4096 & 4095 is 0, while 1000 & 999 is 992.
            if (end == text.c_str() || *end != '\0' || n < 512 || n > 65536 || (n & (n - 1)) != 0)
                throw UsageError("--page-size must be a power of two from 512 to 65536");
            o.pageSize = static_cast<int>(n);
        }
        else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-')
        {
            throw UsageError("unknown option " + arg);
        }
        else
        {
            o.files.emplace_back(arg);
        }
    }
    if (!o.settings)
        throw UsageError("--settings is required");
    if (o.command == "create")
    {
        if (!o.out)
            throw UsageError("--out is required");
        if (o.files.empty())
            throw UsageError("no SQL file given");
    }
    else if (o.files.size() != 1)
    {
        throw UsageError("dump takes exactly one database file");
    }
    return o;
}

// Owns one connection. Copying is off because two owners would close the same handle.
class Database
{
public:
    Database(const fs::path& path, int flags)
    {
        const int rc = sqlite3_open_v2(path.c_str(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK)
        {
            // SQLite mostly hands out a handle even when opening fails, and the message lives in
            // it, so it is copied before the close. The destructor does not run after a throwing
            // constructor, hence the close here.
            const std::string message = m_db != nullptr ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
            sqlite3_close(m_db);
            m_db = nullptr;
            throw std::runtime_error(path.string() + ": " + message);
        }
    }
    ~Database() { Close(); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    sqlite3* Handle() const { return m_db; }

    void Exec(const std::string& sql) { Run(sql.c_str(), ""); }

    // Keys the connection; the statement text holding the key is freed and never printed.
    void Key(const std::string& cipher, const std::string& key)
    {
        Exec("PRAGMA cipher='" + cipher + "'");
        // %Q quotes the key and doubles quotes inside it: a'b becomes 'a''b'. The pointer frees
        // the text even when Run throws.
        const std::unique_ptr<char, decltype(&sqlite3_free)> sql(
            sqlite3_mprintf("PRAGMA key=%Q", key.c_str()), sqlite3_free);
        Run(sql.get(), "setting the key failed: ");
    }

    // Returns false when SQLite refuses, for example while a statement is still open, and keeps
    // the handle for another attempt. A second call after success does nothing, so the destructor
    // may follow an explicit Close.
    bool Close()
    {
        if (m_db == nullptr)
            return true;
        const bool ok = sqlite3_close(m_db) == SQLITE_OK;
        if (ok)
            m_db = nullptr;
        return ok;
    }

private:
    // Runs the statements; a failure throws `context` followed by SQLite's message.
    void Run(const char* sql, const std::string& context)
    {
        char* error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        {
            // The message belongs to SQLite and must be copied before it is freed.
            const std::string message = error != nullptr ? error : sqlite3_errmsg(m_db);
            sqlite3_free(error);
            throw std::runtime_error(context + message);
        }
    }

    sqlite3* m_db = nullptr;
};

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the bytes as they are, so offsets into the text match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path.string() + ": cannot read the file");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int LineOf(const std::string& text, size_t offset)
{
    int line = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Runs every statement of one SQL file; on an error throws "<file>:<line>: <message>".
void RunSqlFile(sqlite3* db, const fs::path& path)
{
    // begin, tail and next point into this string, so it must stay alive and unchanged during the
    // loop.
    const std::string text = ReadFile(path);
    const char* begin = text.c_str();
    const char* tail = begin;
    while (*tail != '\0')
    {
        sqlite3_stmt* stmt = nullptr;
        const char* next = nullptr;
        const size_t offset = static_cast<size_t>(tail - begin);
        int rc = sqlite3_prepare_v2(db, tail, -1, &stmt, &next);
        // A stretch holding just blanks or a comment prepares without error but yields no
        // statement; the loop then simply moves on.
        if (rc == SQLITE_OK && stmt != nullptr)
        {
            // Rows are thrown away, but stepping to the end is what carries the statement out.
            while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
            {
            }
            // Folding "done" into "ok" lets one test below catch errors of both preparing and
            // stepping.
            if (rc == SQLITE_DONE)
                rc = SQLITE_OK;
        }
        if (rc != SQLITE_OK)
        {
            // Read before finalizing, which may change the connection's error state.
            const std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(stmt);
            size_t at = offset;
            while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])))
                ++at;
            throw std::runtime_error(path.string() + ":" + std::to_string(LineOf(text, at)) + ": " + message);
        }
        sqlite3_finalize(stmt);
        // Without progress the same text would be prepared forever.
        if (next == nullptr || next == tail)
            break;
        tail = next;
    }
}

// The error_code overloads do not throw, so this can run inside a catch block, and a missing file
// is no error. SQLite names its rollback journal by appending "-journal".
void RemoveQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
    fs::remove(fs::path(path.string() + "-journal"), ignored);
}

int Create(const Options& o)
{
    const std::string key = vndbcrypt::LoadDatabaseKey(*o.settings);
    const fs::path out = *o.out;
    std::random_device random;
    // The temporary file sits in the folder of the target, so the rename stays within one file
    // system and replaces an existing database in one step. Process id and random number keep
    // parallel runs apart.
    const fs::path temp = out.parent_path() / (out.filename().string() + ".tmp-" + std::to_string(getpid()) +
                                               "-" + std::to_string(random() % 1000000));
    RemoveQuietly(temp);
    try
    {
        {
            Database db(temp, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            db.Key(o.cipher, key);
            // SQLite fixes the page size when the database is first written, so this must come
            // before the first table.
            if (o.pageSize != 0)
                db.Exec("PRAGMA page_size=" + std::to_string(o.pageSize));
            // One transaction spans the files, so an error in the last one also undoes the first.
            db.Exec("BEGIN");
            for (const fs::path& file : o.files)
            {
                try
                {
                    RunSqlFile(db.Handle(), file);
                }
                catch (...)
                {
                    // The result is ignored so that the original error is the one passed on.
                    sqlite3_exec(db.Handle(), "ROLLBACK", nullptr, nullptr, nullptr);
                    throw;
                }
            }
            db.Exec("COMMIT");
            // Closed by hand because the destructor could not report a failure, and the file must
            // be closed before it takes the final name.
            if (!db.Close())
                throw std::runtime_error(temp.string() + ": closing the database failed");
        }
        fs::rename(temp, out);
    }
    catch (...)
    {
        RemoveQuietly(temp);
        throw;
    }
    return kExitOk;
}

// ---- dump ----------------------------------------------------------------------------------

std::string Quoted(const char* text)
{
    // Quotes inside the text are doubled: it's becomes 'it''s'.
    char* q = sqlite3_mprintf("%Q", text);
    std::string result = q != nullptr ? q : "NULL";
    sqlite3_free(q);
    return result;
}

std::string Identifier(const std::string& name)
{
    // %w doubles double quotes, so a name such as a"b stays one identifier, "a""b".
    char* q = sqlite3_mprintf("\"%w\"", name.c_str());
    std::string result = q;
    sqlite3_free(q);
    return result;
}

// The bytes as an SQL blob literal X'..'.
std::string HexLiteral(const unsigned char* p, int n)
{
    static const char* digits = "0123456789ABCDEF";
    std::string hex = "X'";
    for (int i = 0; i < n; ++i)
    {
        // High half first: byte 79 is 4 * 16 + 15 and gives "4F".
        hex += digits[p[i] >> 4];
        hex += digits[p[i] & 15];
    }
    return hex + "'";
}

// Goes by the type of the stored value, not the declared type of the column, since SQLite lets the
// two differ from row to row.
std::string Literal(sqlite3_stmt* stmt, int column)
{
    switch (sqlite3_column_type(stmt, column))
    {
    case SQLITE_INTEGER:
        return std::to_string(sqlite3_column_int64(stmt, column));
    case SQLITE_FLOAT:
    {
        const double v = sqlite3_column_double(stmt, column);
        // NaN alone is unequal to itself, and SQLite has no literal for it.
        if (v != v)
            return "NULL";
        // Above the largest finite double there is just infinity. It has no literal either, but
        // 1e999 overflows to it when read back.
        if (v > 1.7976931348623157e308)
            return "1e999";
        if (v < -1.7976931348623157e308)
            return "-1e999";
        // Seventeen significant digits bring the same double back. The "!" keeps a decimal point,
        // so 1.0 does not return as an integer.
        char* text = sqlite3_mprintf("%!.17g", v);
        std::string result = text;
        sqlite3_free(text);
        return result;
    }
    case SQLITE_TEXT:
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        const int n = sqlite3_column_bytes(stmt, column);
        // Quoted stops at the first zero byte and would drop what follows it.
        if (std::memchr(p, '\0', n) == nullptr)
            return Quoted(p);
        // text with zero bytes: keep every byte
        return "CAST(" + HexLiteral(reinterpret_cast<const unsigned char*>(p), n) + " AS TEXT)";
    }
    case SQLITE_BLOB:
    {
        // the pointer first, then its size, as SQLite asks
        const auto* p = static_cast<const unsigned char*>(sqlite3_column_blob(stmt, column));
        // An empty blob may come with a null pointer; its size is 0 then, so no byte is read and
        // the result is X''.
        return HexLiteral(p, sqlite3_column_bytes(stmt, column));
    }
    default:
        return "NULL";
    }
}

// Owns one prepared statement. It must be gone before its connection closes, because SQLite
// refuses to close while a statement is open.
class Statement
{
public:
    Statement(sqlite3* db, const std::string& sql)
    {
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
        {
            const std::string message = sqlite3_errmsg(db);
            sqlite3_finalize(m_stmt);
            throw std::runtime_error(message);
        }
    }
    ~Statement() { sqlite3_finalize(m_stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* Get() const { return m_stmt; }
    // True means a row is ready, false means the end. Column pointers taken from a row become
    // invalid with the next step.
    bool Step(sqlite3* db)
    {
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc == SQLITE_DONE)
            return false;
        throw std::runtime_error(sqlite3_errmsg(db));
    }

private:
    sqlite3_stmt* m_stmt = nullptr;
};

// The INSERT names no columns, so it relies on SELECT * giving them in table order. A row of 1 and
// 'a' in t becomes INSERT INTO "t" VALUES(1,'a');
void DumpRows(sqlite3* db, const std::string& table, std::ostream& out)
{
    Statement rows(db, "SELECT * FROM " + Identifier(table));
    const int columns = sqlite3_column_count(rows.Get());
    while (rows.Step(db))
    {
        out << "INSERT INTO " << Identifier(table) << " VALUES(";
        for (int c = 0; c < columns; ++c)
            out << (c != 0 ? "," : "") << Literal(rows.Get(), c);
        out << ");\n";
    }
}

int Dump(const Options& o)
{
    const std::string key = vndbcrypt::LoadDatabaseKey(*o.settings);
    const fs::path file = o.files.front();
    if (!fs::exists(file))
        throw std::runtime_error(file.string() + ": no such file");
    Database db(file, SQLITE_OPEN_READONLY);
    db.Key("aes128cbc", key);
    // Printing waits until the reading is complete, so an error halfway leaves no partial dump on
    // standard output.
    std::ostringstream out;
    out << "PRAGMA foreign_keys=OFF;\nBEGIN TRANSACTION;\n";
    db.Exec("BEGIN"); // one consistent snapshot
    {
        // Row order in the schema usually follows creation order.
        Statement tables(db.Handle(),
                         "SELECT name, sql FROM sqlite_schema WHERE type='table' AND sql NOT NULL "
                         "ORDER BY rowid");
        std::vector<std::string> withSequence;
        while (tables.Step(db.Handle()))
        {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 0));
            const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(tables.Get(), 1));
            if (name == "sqlite_sequence")
            {
                // SQLite creates this table itself along with the first AUTOINCREMENT table and
                // refuses a CREATE for it, so just its rows are dumped, after the other tables.
                withSequence.push_back(name);
                continue;
            }
            if (name.rfind("sqlite_", 0) == 0)
                continue; // statistics and other internal tables
            out << sql << ";\n";
            DumpRows(db.Handle(), name, out);
        }
        for (const std::string& name : withSequence)
        {
            // Reading the inserts back has already set counters. If the highest row left is 7 but
            // 10 was once given out, the counter would stand at 7; clearing and refilling restores
            // 10.
            out << "DELETE FROM sqlite_sequence;\n";
            DumpRows(db.Handle(), name, out);
        }
    }
    {
        // These follow the rows because triggers would otherwise fire on the inserts. Views
        // precede triggers, as a trigger may belong to a view. Indexes that SQLite makes for
        // UNIQUE or PRIMARY KEY have no SQL and are left out.
        Statement others(db.Handle(),
                         "SELECT sql FROM sqlite_schema WHERE type IN ('index','trigger','view') AND "
                         "sql NOT NULL ORDER BY CASE type WHEN 'index' THEN 0 WHEN 'view' THEN 1 ELSE 2 END, "
                         "rowid");
        while (others.Step(db.Handle()))
            out << reinterpret_cast<const char*>(sqlite3_column_text(others.Get(), 0)) << ";\n";
    }
    db.Exec("COMMIT");
    out << "COMMIT;\n";
    std::cout << out.str();
    std::cout.flush();
    // After the flush the stream state shows whether the output got through; a full disk, for
    // example, gives exit code 1.
    return std::cout ? kExitOk : kExitFailure;
}

} // namespace

int main(int argc, char** argv)
{
    // Comes before Create or Dump can open a database.
    vndbcrypt::RegisterCipherVfs();
    Options options;
    try
    {
        options = ParseArguments(argc, argv);
    }
    catch (const UsageError& e)
    {
        std::cerr << "vndbtool: " << e.what() << "\n";
        PrintUsage();
        return kExitUsage;
    }
    try
    {
        return options.command == "create" ? Create(options) : Dump(options);
    }
    catch (const std::exception& e)
    {
        std::cerr << "vndbtool: " << e.what() << "\n";
        return kExitFailure;
    }
}

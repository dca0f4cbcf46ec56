#pragma once

// Statement execution and row loading on one database session.
//
// Every query of the two facades goes through a SociDatabase: arguments are bound by position
// to the statement's placeholders (never pasted into the text), each statement is prepared,
// run and released by the operation that needs it: no statement outlives its operation.

// The distribution's SOCI configuration asks for Boost integration, which we neither use nor
// have: switch it off before any other SOCI header is read.
#include <soci/soci-config.h>
#undef SOCI_HAVE_BOOST
#undef SOCI_HAVE_BOOST_DATE_TIME
#include <soci/soci.h>

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// One loaded column value. Reading it as another kind than it holds (std::get) throws
// std::bad_variant_access.
using DBValue = std::variant<int, double, long long, unsigned long long, std::tm, std::string>;

// The values of one result row in the order of the selected columns; blob and XML columns
// add no element.
using DBRow = std::vector<DBValue>;

// The number at the start of text, read as strtod reads it with the "C" numeric conventions
// whatever the process locale is. Throws std::invalid_argument "invalid stod argument" when no
// number starts the text and std::out_of_range "stod argument out of range" when strtod finds it
// outside double's range (above the largest or below the smallest normal double).
double StringToDouble(const std::string& text);

// The decimal integer at the start of text (leading blanks and a sign allowed, what follows
// ignored), as std::stoi reads it. Throws std::invalid_argument "invalid stoi argument" when no
// number starts the text and std::out_of_range "stoi argument out of range" when it does not fit
// 32 bits: the standard library's own texts name only the function. A count read from a loaded
// cell adds the row and the column that held it to these texts.
int StringToInt(const std::string& text);

// Inserts value into the ascending, duplicate-free list unless an equal element is present;
// returns the position of value in the list.
std::size_t InsertSortedUnique(std::vector<double>& values, double value);

namespace vndb::detail {

// The text of a value that failed to load, naming where it stood: the failure's own text, then
// " Thrown while loading db: row " with the row number (from 1) and ", column: " with the
// column's name.
std::string LoadFailureText(const std::string& failure, std::size_t rowNumber, const std::string& column);

// Values bound to the placeholders of one statement, in order. They are owned here so that
// they outlive the statement that refers to them.
class BoundValues {
public:
    void Add(int value);
    void Add(unsigned int value);
    void Add(long value);
    void Add(long long value);
    void Add(double value);
    void Add(const std::string& value);
    void Add(const char* value);
    // Bulk inputs: executing runs the statement once per element.
    void Add(const std::vector<int>& values);
    void Add(const std::vector<long>& values);

    void AttachTo(soci::statement& statement);
    bool Empty() const { return m_values.empty(); }
    // Refuses a bulk input that holds no element (a statement cannot run zero times), in words of
    // its own: the library's refusal quotes the statement and its values.
    void RefuseEmptyList() const;

private:
    using Value = std::variant<int, long long, double, std::string, std::vector<int>>;
    std::list<Value> m_values; // list: stable addresses for the bindings
};

template <typename... Args>
BoundValues Bind(const Args&... args)
{
    BoundValues values;
    (values.Add(args), ...);
    return values;
}

} // namespace vndb::detail

// A prepared statement with its input values, not yet executed.
class DBStatement {
public:
    DBStatement(soci::session& session, const std::string& sql, vndb::detail::BoundValues values);
    DBStatement(DBStatement&&) noexcept;
    DBStatement& operator=(DBStatement&&) noexcept;
    ~DBStatement();

    // Runs the statement once with its values (once per element with bulk inputs).
    void Execute();
    soci::statement& Statement() { return *m_statement; }

private:
    std::unique_ptr<vndb::detail::BoundValues> m_values;
    std::unique_ptr<soci::statement> m_statement;
};

// A statement whose result rows are read one by one.
class RowCursor {
public:
    RowCursor(soci::session& session, const std::string& sql, vndb::detail::BoundValues values);
    RowCursor(RowCursor&&) noexcept;
    RowCursor& operator=(RowCursor&&) noexcept;
    ~RowCursor();

    // Executes on the first call; true when a row was fetched.
    bool Next();
    std::size_t Columns() const;
    std::string ColumnName(std::size_t column) const;

    // The current row as loaded values. A NULL raises soci::soci_error "Null value not allowed
    // for this type"; a value that cannot be delivered as its column's kind std::bad_cast.
    // With a row number (from 1) such a failure becomes a std::logic_error naming the row and
    // the column.
    DBRow LoadRow(std::size_t rowNumber = 0) const;

    // One column of the current row as a single output value. A NULL raises soci::soci_error
    // "Null value fetched and no indicator defined."; a text that is no number of the output's
    // kind raises soci::soci_error "Cannot convert data.".
    void Read(std::size_t column, std::string& out) const;
    void Read(std::size_t column, double& out) const;
    void Read(std::size_t column, int& out) const;
    void Read(std::size_t column, long& out) const;
    void Read(std::size_t column, long long& out) const;
    void Read(std::size_t column, unsigned long long& out) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The select of one value into a variable of the caller: after a fetched row the variable
// holds the row's first column; without a row it keeps its value.
class ValueSelect {
public:
    using Target = std::variant<std::string*, double*, int*, long*, long long*, unsigned long long*>;

    ValueSelect(RowCursor cursor, Target target);

    // Executes on the first call; true when a row was fetched (and the variable assigned).
    bool Fetch();

private:
    RowCursor m_cursor;
    Target m_target;
};

// The owner of one session. All statement operations run on that session.
class SociDatabase {
public:
    explicit SociDatabase(std::unique_ptr<soci::session> session);
    ~SociDatabase();
    SociDatabase(const SociDatabase&) = delete;
    SociDatabase& operator=(const SociDatabase&) = delete;

    soci::session& Session() { return *m_session; }

    // All result rows, loaded by their columns' kinds. Errors propagate unchanged.
    template <typename... Args>
    std::vector<DBRow> SelectRows(const std::string& sql, const Args&... args)
    {
        return Rows(sql, vndb::detail::Bind(args...), false);
    }

    // As SelectRows; a value that fails to load is reported as std::logic_error naming its row
    // (from 1) and column.
    template <typename... Args>
    std::vector<DBRow> LoadRows(const std::string& sql, const Args&... args)
    {
        return Rows(sql, vndb::detail::Bind(args...), true);
    }

    // SelectRows and LoadRows with values bound beforehand (statements with a variable number
    // of placeholders).
    std::vector<DBRow> SelectRowsBound(const std::string& sql, vndb::detail::BoundValues values)
    {
        return Rows(sql, std::move(values), false);
    }
    std::vector<DBRow> LoadRowsBound(const std::string& sql, vndb::detail::BoundValues values)
    {
        return Rows(sql, std::move(values), true);
    }

    // A statement prepared and bound with out as its single output, not yet executed.
    template <typename Out, typename... Args>
    ValueSelect PrepareSelect(const std::string& sql, Out& out, const Args&... args)
    {
        return ValueSelect(Query(sql, args...), ValueSelect::Target(&out));
    }

    // A statement prepared and bound with inputs only, not yet executed.
    template <typename... Args>
    DBStatement Prepare(const std::string& sql, const Args&... args)
    {
        return DBStatement(*m_session, sql, vndb::detail::Bind(args...));
    }

    // Runs sql once with out as its single output; without a row out keeps its value.
    template <typename Out, typename... Args>
    void SelectValue(const std::string& sql, Out& out, const Args&... args)
    {
        PrepareSelect(sql, out, args...).Fetch();
    }

    // Runs sql once without inputs or outputs.
    void Execute(const std::string& sql);

    // The blob in the first column of the first row followed by one zero byte; size receives
    // the blob's length plus one. Without a row: one zero byte, size 1.
    template <typename... Args>
    std::shared_ptr<char> SelectBlob(const std::string& sql, std::uint32_t& size, const Args&... args)
    {
        return Blob(sql, size, vndb::detail::Bind(args...));
    }


    // A cursor over the rows of sql, for reads of several columns one row at a time.
    template <typename... Args>
    RowCursor Query(const std::string& sql, const Args&... args)
    {
        return RowCursor(*m_session, sql, vndb::detail::Bind(args...));
    }

    // Runs fn inside one transaction: all of its writes take effect, or, when fn throws, none
    // does and the exception propagates. Nested in a caller's own transaction (a whole combined
    // project saved at once) it is a savepoint of that one.
    template <typename Fn>
    void InTransaction(Fn&& fn)
    {
        const bool outermost = BeginTransaction();
        try {
            fn();
        } catch (...) {
            RollbackTransaction(outermost);
            throw;
        }
        CommitTransaction(outermost);
    }

    // Starts a transaction; true when it is the outermost one. The outermost takes the write
    // lock at once (waiting up to the busy timeout for another connection's writes): taken
    // only at the first write, after reads, SQLite could not wait for it and would answer
    // "database is locked" at once whenever another process saves at the same time. A nested
    // one is the savepoint "vn_transaction".
    bool BeginTransaction();
    // Ends what BeginTransaction started, keeping its writes.
    void CommitTransaction(bool outermost);
    // Undoes and ends what BeginTransaction started; quiet when SQLite already rolled the whole
    // transaction back on its own (as it does after some I/O errors).
    void RollbackTransaction(bool outermost) noexcept;
    // Undoes and ends the innermost open "vn_transaction" savepoint, quietly as above.
    void RollbackSavepoint() noexcept;
    // Starts a transaction that only reads, taking no lock before its first read; true when
    // one was started (none is inside an open transaction).
    bool BeginRead();
    // Ends what BeginRead started, quietly.
    void EndRead(bool started) noexcept;

private:
    std::vector<DBRow> Rows(const std::string& sql, vndb::detail::BoundValues values, bool guarded);
    std::shared_ptr<char> Blob(const std::string& sql, std::uint32_t& size,
                               vndb::detail::BoundValues values);

    std::unique_ptr<soci::session> m_session;
};

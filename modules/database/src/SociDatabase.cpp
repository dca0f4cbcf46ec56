#include "vndb/SociDatabase.h"

#include <soci/sqlite3/soci-sqlite3.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <typeinfo>

#include <locale.h>
#include <stdlib.h>

#include <fmt/format.h>

// ---------------------------------------------------------------------------------------------
// Free helpers

namespace {

const char* const kNullInRow = "Null value not allowed for this type";
const char* const kNullInOutput = "Null value fetched and no indicator defined.";
const char* const kCannotConvert = "Cannot convert data.";

// A value that cannot be delivered as its column's kind, with the plain text "bad cast" that
// every reader of these errors expects (the standard library's own text names its internals).
class BadCast : public std::bad_cast {
public:
    const char* what() const noexcept override { return "bad cast"; }
};

[[noreturn]] void ThrowCannotConvert()
{
    throw soci::soci_error(kCannotConvert);
}

std::string_view TrimLeft(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'
                               || text[i] == '\f' || text[i] == '\v'))
        ++i;
    return text.substr(i);
}

// A whole text as an integer of type T, or the conversion error.
template <typename T>
T ParseWholeInteger(std::string_view text)
{
    text = TrimLeft(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        ThrowCannotConvert();
    return value;
}

// A whole text as a real, read locale-independently, or the conversion error.
double ParseWholeDouble(std::string_view text)
{
    text = TrimLeft(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double value = 0.0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty())
        ThrowCannotConvert();
    return value;
}

template <typename T, typename From>
T NarrowInteger(From value)
{
    if constexpr (std::is_signed_v<From> == std::is_signed_v<T>) {
        if (value < static_cast<From>(std::numeric_limits<T>::min())
            || value > static_cast<From>(std::numeric_limits<T>::max()))
            ThrowCannotConvert();
    } else if constexpr (std::is_signed_v<From>) {
        if (value < 0 || static_cast<unsigned long long>(value) > std::numeric_limits<T>::max())
            ThrowCannotConvert();
    } else {
        if (value > static_cast<unsigned long long>(std::numeric_limits<T>::max()))
            ThrowCannotConvert();
    }
    return static_cast<T>(value);
}

// The back end's words for a date column value that is no date.
constexpr const char* kNoDateText = "Cannot parse date/time field component";

// The number at *p (decimal, after optional blanks), moving p past it and the one separator
// that follows; a text without a number there is no date.
int DatePart(const char*& p)
{
    char* end = nullptr;
    const long value = std::strtol(p, &end, 10);
    if (end == p)
        throw soci::soci_error(kNoDateText);
    p = *end == '\0' ? end : end + 1;
    return static_cast<int>(value);
}

// A date text read as the back end reads its DATE, TIME and DATETIME columns: "Y-M-D H:M:S", or
// three numbers that are a date when "-" separates them and a time of day otherwise.
std::tm ParseDateText(const std::string& text)
{
    const char* p = text.c_str();
    int year = 1900, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    const int a = DatePart(p);
    const char separator = *(p - 1);
    const int b = DatePart(p);
    const int c = DatePart(p);
    if (*(p - 1) == ' ') {
        year = a;
        month = b;
        day = c;
        hour = DatePart(p);
        minute = DatePart(p);
        second = DatePart(p);
    } else if (separator == '-') {
        year = a;
        month = b;
        day = c;
    } else {
        hour = a;
        minute = b;
        second = c;
    }
    std::tm t{};
    t.tm_isdst = -1;
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    std::mktime(&t);
    return t;
}

} // namespace

double StringToDouble(const std::string& text)
{
    // strtod_l reads with a "C" locale object of its own: exactly what strtod reads under the "C"
    // numeric locale (hexadecimal numbers included, a result too small for a normal double out of
    // range), without switching the process locale, which would race with every other thread
    // formatting or reading a number.
    static const locale_t cNumbers = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    if (cNumbers == static_cast<locale_t>(nullptr))
        throw std::runtime_error("The \"C\" numeric conventions are not available.");
    const char* const begin = text.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = strtod_l(begin, &end, cNumbers);
    if (end == begin)
        throw std::invalid_argument("invalid stod argument");
    if (errno == ERANGE)
        throw std::out_of_range("stod argument out of range");
    return value;
}

int StringToInt(const std::string& text)
{
    try {
        return std::stoi(text);
    } catch (const std::invalid_argument&) {
        throw std::invalid_argument("invalid stoi argument");
    } catch (const std::out_of_range&) {
        throw std::out_of_range("stoi argument out of range");
    }
}

std::size_t InsertSortedUnique(std::vector<double>& values, double value)
{
    const auto equal = std::find(values.begin(), values.end(), value);
    if (equal != values.end())
        return static_cast<std::size_t>(equal - values.begin());
    const auto place = std::upper_bound(values.begin(), values.end(), value);
    const auto inserted = values.insert(place, value);
    return static_cast<std::size_t>(inserted - values.begin());
}

// ---------------------------------------------------------------------------------------------
// Bound values

namespace vndb::detail {

std::string LoadFailureText(const std::string& failure, std::size_t rowNumber, const std::string& column)
{
    return failure + " Thrown while loading db: row " + std::to_string(rowNumber) + ", column: " + column;
}

void BoundValues::Add(int value) { m_values.emplace_back(std::in_place_type<int>, value); }
void BoundValues::Add(unsigned int value)
{
    m_values.emplace_back(std::in_place_type<long long>, static_cast<long long>(value));
}
void BoundValues::Add(long value)
{
    m_values.emplace_back(std::in_place_type<long long>, static_cast<long long>(value));
}
void BoundValues::Add(long long value) { m_values.emplace_back(std::in_place_type<long long>, value); }
void BoundValues::Add(double value) { m_values.emplace_back(std::in_place_type<double>, value); }
void BoundValues::Add(const std::string& value)
{
    m_values.emplace_back(std::in_place_type<std::string>, value);
}
void BoundValues::Add(const char* value)
{
    m_values.emplace_back(std::in_place_type<std::string>, value ? value : "");
}
void BoundValues::Add(const std::vector<int>& values)
{
    m_values.emplace_back(std::in_place_type<std::vector<int>>, values);
}
void BoundValues::Add(const std::vector<long>& values)
{
    std::vector<int> narrowed;
    narrowed.reserve(values.size());
    for (long v : values)
        narrowed.push_back(static_cast<int>(v));
    m_values.emplace_back(std::in_place_type<std::vector<int>>, std::move(narrowed));
}

void BoundValues::RefuseEmptyList() const
{
    const bool empty = std::any_of(m_values.begin(), m_values.end(), [](const Value& value) {
        const auto* list = std::get_if<std::vector<int>>(&value);
        return list != nullptr && list->empty();
    });
    if (empty)
        throw soci::soci_error("Vectors of size 0 are not allowed.");
}

void BoundValues::AttachTo(soci::statement& statement)
{
    for (Value& value : m_values)
        std::visit([&statement](auto& v) { statement.exchange(soci::use(v)); }, value);
}

} // namespace vndb::detail

// ---------------------------------------------------------------------------------------------
// DBStatement

DBStatement::DBStatement(soci::session& session, const std::string& sql, vndb::detail::BoundValues values)
    : m_values(std::make_unique<vndb::detail::BoundValues>(std::move(values)))
    , m_statement(std::make_unique<soci::statement>(session))
{
    m_values->AttachTo(*m_statement);
    m_statement->alloc();
    m_statement->prepare(sql, soci::details::st_repeatable_query);
    m_statement->define_and_bind();
}

DBStatement::DBStatement(DBStatement&&) noexcept = default;
DBStatement& DBStatement::operator=(DBStatement&&) noexcept = default;
DBStatement::~DBStatement() = default;

void DBStatement::Execute()
{
    m_values->RefuseEmptyList();
    m_statement->execute(true);
}

// ---------------------------------------------------------------------------------------------
// RowCursor

struct RowCursor::Impl {
    vndb::detail::BoundValues values;
    soci::row row;
    soci::statement statement;
    bool sqlite = false;
    bool executed = false;
    std::vector<signed char> timeStamps; // per column: -1 not yet known, 1 declared as a time stamp

    Impl(soci::session& session, vndb::detail::BoundValues v)
        : values(std::move(v)), statement(session)
    {
        sqlite = session.get_backend_name() == "sqlite3";
    }

    // The storage class of the current row's value in a column, on an SQLite session.
    int StoredType(std::size_t column)
    {
        if (!sqlite)
            return 0;
        auto* backend = static_cast<soci::sqlite3_statement_backend*>(statement.get_backend());
        if (backend == nullptr || backend->stmt_ == nullptr)
            return 0;
        return sqlite3_column_type(backend->stmt_, static_cast<int>(column));
    }

    std::string StoredText(std::size_t column)
    {
        auto* backend = static_cast<soci::sqlite3_statement_backend*>(statement.get_backend());
        const unsigned char* text = sqlite3_column_text(backend->stmt_, static_cast<int>(column));
        const int length = sqlite3_column_bytes(backend->stmt_, static_cast<int>(column));
        return text ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
                    : std::string();
    }

    // A numeric column may still hold text that the column's affinity could not convert;
    // SOCI would read it as 0. Such a value is not deliverable as a number.
    void CheckNumericStorage(std::size_t column)
    {
        const int stored = StoredType(column);
        if (stored == SQLITE_TEXT || stored == SQLITE_BLOB)
            throw BadCast();
    }

    // The column's declared type in lower case, without blanks and without a size in
    // parentheses; empty when it has none or the session is no SQLite one.
    std::string DeclaredType(std::size_t column)
    {
        if (!sqlite)
            return std::string();
        auto* backend = static_cast<soci::sqlite3_statement_backend*>(statement.get_backend());
        const char* declared = backend && backend->stmt_
                                   ? sqlite3_column_decltype(backend->stmt_, static_cast<int>(column))
                                   : nullptr;
        std::string type;
        for (const char* c = declared; c && *c && *c != '('; ++c)
            if (!std::isspace(static_cast<unsigned char>(*c)))
                type += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
        return type;
    }

    // The kind a column loads as: the back end's data type, except that a column declared as a
    // time stamp is a date and time as DATE, TIME and DATETIME are. The back end does not know the
    // type and judges it by the stored value: text, or a number when one is stored.
    soci::data_type LoadedType(std::size_t column, bool& dateFromText)
    {
        const soci::data_type type = row.get_properties(column).get_data_type();
        if (type != soci::dt_string && type != soci::dt_integer && type != soci::dt_double) {
            dateFromText = false;
            return type;
        }
        // The declared type is the same in every row: looked at once per column.
        if (timeStamps.size() <= column)
            timeStamps.resize(column + 1, -1);
        if (timeStamps[column] < 0)
            timeStamps[column] = DeclaredType(column) == "timestamp" ? 1 : 0;
        dateFromText = timeStamps[column] == 1;
        return dateFromText ? soci::dt_date : type;
    }

    void LoadColumn(std::size_t column, DBRow& values)
    {
        bool dateFromText = false;
        const soci::data_type type = LoadedType(column, dateFromText);
        if (type == soci::dt_blob || type == soci::dt_xml)
            return;
        CheckNotNull(column, kNullInRow);
        switch (type) {
        case soci::dt_string:
            values.emplace_back(row.get<std::string>(column));
            break;
        case soci::dt_date:
            // A number stored in a time stamp column is no date, as in a DATE column.
            if (dateFromText && row.get_properties(column).get_data_type() != soci::dt_string)
                throw soci::soci_error(kNoDateText);
            if (dateFromText)
                values.emplace_back(ParseDateText(row.get<std::string>(column)));
            else
                values.emplace_back(row.get<std::tm>(column));
            break;
        case soci::dt_double:
            CheckNumericStorage(column);
            values.emplace_back(row.get<double>(column));
            break;
        case soci::dt_integer:
            CheckNumericStorage(column);
            values.emplace_back(row.get<int>(column));
            break;
        case soci::dt_long_long:
            CheckNumericStorage(column);
            values.emplace_back(row.get<long long>(column));
            break;
        case soci::dt_unsigned_long_long:
            CheckNumericStorage(column);
            values.emplace_back(row.get<unsigned long long>(column));
            break;
        default:
            throw BadCast();
        }
    }

    void CheckNotNull(std::size_t column, const char* text) const
    {
        if (row.get_indicator(column) == soci::i_null)
            throw soci::soci_error(text);
    }

    // The value of a column as text (for text outputs) or as a number of type T.
    template <typename T>
    T ReadNumber(std::size_t column)
    {
        CheckNotNull(column, kNullInOutput);
        const soci::data_type type = row.get_properties(column).get_data_type();
        std::string text;
        bool fromText = false;
        if (type == soci::dt_string) {
            text = row.get<std::string>(column);
            fromText = true;
        } else if (StoredType(column) == SQLITE_TEXT || StoredType(column) == SQLITE_BLOB) {
            text = StoredText(column);
            fromText = true;
        }
        if (fromText) {
            if constexpr (std::is_floating_point_v<T>)
                return ParseWholeDouble(text);
            else
                return ParseWholeInteger<T>(text);
        }
        switch (type) {
        case soci::dt_double: {
            const double d = row.get<double>(column);
            if constexpr (std::is_floating_point_v<T>)
                return d;
            else
                return NarrowInteger<T>(static_cast<long long>(d));
        }
        case soci::dt_integer:
            if constexpr (std::is_floating_point_v<T>)
                return row.get<int>(column);
            else
                return NarrowInteger<T>(static_cast<long long>(row.get<int>(column)));
        case soci::dt_long_long:
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(row.get<long long>(column));
            else
                return NarrowInteger<T>(row.get<long long>(column));
        case soci::dt_unsigned_long_long:
            if constexpr (std::is_floating_point_v<T>)
                return static_cast<T>(row.get<unsigned long long>(column));
            else
                return NarrowInteger<T>(row.get<unsigned long long>(column));
        default:
            ThrowCannotConvert();
        }
    }
};

RowCursor::RowCursor(soci::session& session, const std::string& sql, vndb::detail::BoundValues values)
    : m_impl(std::make_unique<Impl>(session, std::move(values)))
{
    m_impl->values.AttachTo(m_impl->statement);
    m_impl->statement.exchange(soci::into(m_impl->row));
    m_impl->statement.alloc();
    m_impl->statement.prepare(sql, soci::details::st_repeatable_query);
    m_impl->statement.define_and_bind();
}

RowCursor::RowCursor(RowCursor&&) noexcept = default;
RowCursor& RowCursor::operator=(RowCursor&&) noexcept = default;
RowCursor::~RowCursor() = default;

bool RowCursor::Next()
{
    if (!m_impl->executed) {
        // It counts as run only once it ran: a cursor refused or failed and asked again tries
        // again instead of fetching from a statement that never ran.
        m_impl->values.RefuseEmptyList();
        m_impl->statement.execute(false);
        m_impl->executed = true;
    }
    return m_impl->statement.fetch();
}

std::size_t RowCursor::Columns() const { return m_impl->row.size(); }

std::string RowCursor::ColumnName(std::size_t column) const
{
    return m_impl->row.get_properties(column).get_name();
}

DBRow RowCursor::LoadRow(std::size_t rowNumber) const
{
    DBRow values;
    values.reserve(m_impl->row.size());
    for (std::size_t column = 0; column < m_impl->row.size(); ++column) {
        if (rowNumber == 0) {
            m_impl->LoadColumn(column, values);
            continue;
        }
        try {
            m_impl->LoadColumn(column, values);
        } catch (const std::exception& e) {
            throw std::logic_error(vndb::detail::LoadFailureText(e.what(), rowNumber, ColumnName(column)));
        }
    }
    return values;
}

void RowCursor::Read(std::size_t column, std::string& out) const
{
    m_impl->CheckNotNull(column, kNullInOutput);
    switch (m_impl->row.get_properties(column).get_data_type()) {
    case soci::dt_string:
        out = m_impl->row.get<std::string>(column);
        return;
    case soci::dt_double:
        out = fmt::format("{}", m_impl->ReadNumber<double>(column));
        return;
    case soci::dt_integer:
    case soci::dt_long_long:
        out = std::to_string(m_impl->ReadNumber<long long>(column));
        return;
    case soci::dt_unsigned_long_long:
        out = std::to_string(m_impl->ReadNumber<unsigned long long>(column));
        return;
    case soci::dt_date: {
        const std::tm t = m_impl->row.get<std::tm>(column);
        char buffer[32];
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &t);
        out = buffer;
        return;
    }
    default:
        ThrowCannotConvert();
    }
}

void RowCursor::Read(std::size_t column, double& out) const { out = m_impl->ReadNumber<double>(column); }
void RowCursor::Read(std::size_t column, int& out) const { out = m_impl->ReadNumber<int>(column); }
void RowCursor::Read(std::size_t column, long& out) const
{
    // long stands for a 32-bit integer in this library's interface.
    out = m_impl->ReadNumber<std::int32_t>(column);
}
void RowCursor::Read(std::size_t column, long long& out) const { out = m_impl->ReadNumber<long long>(column); }
void RowCursor::Read(std::size_t column, unsigned long long& out) const
{
    out = m_impl->ReadNumber<unsigned long long>(column);
}

// ---------------------------------------------------------------------------------------------
// ValueSelect

ValueSelect::ValueSelect(RowCursor cursor, Target target)
    : m_cursor(std::move(cursor)), m_target(target)
{
}

bool ValueSelect::Fetch()
{
    if (!m_cursor.Next())
        return false;
    std::visit([this](auto* out) { m_cursor.Read(0, *out); }, m_target);
    return true;
}

// ---------------------------------------------------------------------------------------------
// SociDatabase

SociDatabase::SociDatabase(std::unique_ptr<soci::session> session) : m_session(std::move(session)) {}

SociDatabase::~SociDatabase() = default;

void SociDatabase::Execute(const std::string& sql)
{
    soci::statement statement(*m_session);
    statement.alloc();
    statement.prepare(sql, soci::details::st_one_time_query);
    statement.define_and_bind();
    statement.execute(true);
}

bool SociDatabase::BeginTransaction()
{
    bool outermost = false;
    if (m_session->get_backend_name() == "sqlite3") {
        auto* backend = static_cast<soci::sqlite3_session_backend*>(m_session->get_backend());
        outermost = backend && sqlite3_get_autocommit(backend->conn_) != 0;
    }
    Execute(outermost ? "BEGIN IMMEDIATE;" : "SAVEPOINT vn_transaction;");
    return outermost;
}

void SociDatabase::CommitTransaction(bool outermost)
{
    if (!outermost) {
        Execute("RELEASE vn_transaction;");
        return;
    }
    try {
        Execute("COMMIT;");
    } catch (...) {
        // A commit that failed (the file locked or full) leaves the transaction open: end it,
        // so that the next save starts afresh instead of inside this one.
        RollbackTransaction(true);
        throw;
    }
}

void SociDatabase::RollbackTransaction(bool outermost) noexcept
{
    if (!outermost) {
        RollbackSavepoint();
        return;
    }
    try {
        Execute("ROLLBACK;");
    } catch (...) {
    }
}

bool SociDatabase::BeginRead()
{
    if (m_session->get_backend_name() != "sqlite3")
        return false;
    auto* backend = static_cast<soci::sqlite3_session_backend*>(m_session->get_backend());
    if (!backend || sqlite3_get_autocommit(backend->conn_) == 0)
        return false;
    Execute("BEGIN DEFERRED;");
    return true;
}

void SociDatabase::EndRead(bool started) noexcept
{
    if (!started)
        return;
    try {
        Execute("COMMIT;");
    } catch (...) {
        RollbackTransaction(true);
    }
}

void SociDatabase::RollbackSavepoint() noexcept
{
    try {
        Execute("ROLLBACK TO vn_transaction;");
        Execute("RELEASE vn_transaction;");
    } catch (...) {
    }
}

std::vector<DBRow> SociDatabase::Rows(const std::string& sql, vndb::detail::BoundValues values, bool guarded)
{
    RowCursor cursor(*m_session, sql, std::move(values));
    std::vector<DBRow> rows;
    while (cursor.Next())
        rows.push_back(cursor.LoadRow(guarded ? rows.size() + 1 : 0));
    return rows;
}

std::shared_ptr<char> SociDatabase::Blob(const std::string& sql, std::uint32_t& size,
                                         vndb::detail::BoundValues values)
{
    soci::blob blob(*m_session);
    soci::indicator indicator = soci::i_ok;
    soci::statement statement(*m_session);
    values.AttachTo(statement);
    statement.exchange(soci::into(blob, indicator));
    statement.alloc();
    statement.prepare(sql, soci::details::st_one_time_query);
    statement.define_and_bind();
    values.RefuseEmptyList();
    const bool fetched = statement.execute(true);
    // A stored NULL is no empty document; the library's own error would carry the bound values.
    if (fetched && indicator == soci::i_null)
        throw soci::soci_error(kNullInOutput);

    const std::size_t length = blob.get_len();
    if (length >= std::numeric_limits<std::uint32_t>::max())
        throw std::length_error("The stored document is too large.");
    std::shared_ptr<char> buffer(new char[length + 1](), std::default_delete<char[]>());
    if (length > 0)
        blob.read(0, buffer.get(), length);
    size = static_cast<std::uint32_t>(length + 1);
    return buffer;
}

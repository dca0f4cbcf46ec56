#include "TestSupport.h"
#include "vndb/MasterDatabase.h"
#include "vndb/ProjectDatabase.h"
#include "vndb/SociDatabase.h"
#include "RowAccess.h"

#include <soci/sqlite3/soci-sqlite3.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <clocale>
#include <thread>
#include <utility>
#include <cstring>

using ::testing::HasSubstr;

namespace {

template <typename Fn>
std::string ErrorText(Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

// Registered first: no test before it has opened the master database in this process.
TEST(Sessions, LookupsWithoutSessionRaiseTheGuardError)
{
    EXPECT_EQ(ErrorText([] { MasterDatabase::GetCountries(); }), "No database connection.");
    EXPECT_EQ(ErrorText([] { MasterDatabase::Decrypt(""); }), "No database connection.");
    // Lookups that answer an empty selection without a statement still check the session first.
    EXPECT_EQ(ErrorText([] { MasterDatabase::Prodivo_GetAppNodes(std::vector<DBObjects::ProductInfo>{}); }),
              "No database connection.");
    EXPECT_EQ(ErrorText([] { MasterDatabase::Prodivo_GetProductInfosByLeaf({}); }), "No database connection.");
    EXPECT_EQ(ErrorText([] { MasterDatabase::Prodivo_GetProductInfosByLeafAndNode({}, {{1, 2}}); }),
              "No database connection.");
    ProjectDatabase::Close();
    EXPECT_EQ(ErrorText([] { ProjectDatabase::GetNextProjectId(); }), "No database connection (Project Database).");
    EXPECT_EQ(ErrorText([] { ProjectDatabase::Decrypt(""); }), "No database connection (Project Database).");
    EXPECT_EQ(ErrorText([] { int v = 0; ProjectDatabase::GetUserParameter("x", v, 3); }),
              "No database connection (Project Database).");
}

class SociDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto session = std::make_unique<soci::session>(*soci::factory_sqlite3(), ":memory:");
        m_db = std::make_unique<SociDatabase>(std::move(session));
        m_db->Execute("CREATE TABLE m (name TEXT, data BLOB, density REAL, n INTEGER)");
        m_db->Execute("INSERT INTO m VALUES ('a', x'0102', 1.5, 1), ('b', x'03', 2.5, 2), ('c', x'04', NULL, 3)");
    }
    std::unique_ptr<SociDatabase> m_db;
};

TEST_F(SociDatabaseTest, RowsSkipBlobColumnsAndKeepKinds)
{
    const auto rows = m_db->SelectRows("SELECT name, data, density FROM m WHERE n < 3 ORDER BY n");
    ASSERT_EQ(rows.size(), 2u);
    ASSERT_EQ(rows[0].size(), 2u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "a");
    EXPECT_EQ(std::get<double>(rows[0][1]), 1.5);
    EXPECT_THROW((void)std::get<int>(rows[0][1]), std::bad_variant_access);
    EXPECT_TRUE(m_db->LoadRows("SELECT name FROM m WHERE n > 99").empty());
}

// The kind of a loaded value follows the column's declared type; a type the back end does not
// know follows the stored value, and a computed column loads as text.
TEST(SociDatabaseKinds, ValuesLoadAsTheirDeclaredType)
{
    auto session = std::make_unique<soci::session>(*soci::factory_sqlite3(), ":memory:");
    SociDatabase db(std::move(session));
    enum Kind { Int, Real, LongLong, Unsigned, Date, Text };
    struct Case {
        const char* declared;
        const char* stored;
        Kind kind;
    };
    const Case cases[] = {
        {"BOOLEAN", "1", Int},         {"TINYINT", "1", Int},        {"SMALLINT", "1", Int},
        {"MEDIUMINT", "1", Int},       {"INT", "1", Int},            {"INTEGER", "1", Int},
        {"BIGINT", "1", LongLong},     {"INT8", "1", LongLong},      {"REAL", "1.5", Real},
        {"DOUBLE", "1.5", Real},       {"FLOAT", "1.5", Real},       {"NUMERIC", "1.5", Real},
        {"NUMBER", "1.5", Real},       {"DECIMAL", "1.5", Real},     {"TEXT", "'t'", Text},
        {"CHAR(3)", "'t'", Text},      {"VARCHAR(4)", "'t'", Text},  {"NCHAR(2)", "'t'", Text},
        {"CLOB", "'t'", Text},         {"DATE", "'2020-01-02'", Date}, {"TIME", "'03:04:05'", Date},
        {"DATETIME", "'2020-01-02 03:04:05'", Date}, {"TIMESTAMP", "'2020-01-02 03:04:05'", Date},
        {"time stamp", "'2020-01-02 03:04:05'", Date}, {"WEIRD", "5", Int}, {"WEIRD", "2.5", Real},
        {"WEIRD", "'x'", Text}, {"big int", "1", LongLong}, {"var char", "'t'", Text},
        {"Date Time", "'2020-01-02 03:04:05'", Date},
    };
    int table = 0;
    for (const Case& c : cases) {
        const std::string name = "t" + std::to_string(++table);
        db.Execute("CREATE TABLE " + name + " (v " + c.declared + ")");
        db.Execute("INSERT INTO " + name + " VALUES (" + c.stored + ")");
        const auto rows = db.SelectRows("SELECT v FROM " + name);
        ASSERT_EQ(rows.size(), 1u) << c.declared;
        EXPECT_EQ(rows[0].at(0).index(), static_cast<std::size_t>(c.kind)) << c.declared << " " << c.stored;
    }
    const auto computed = db.SelectRows("SELECT COUNT(*), CAST(1 AS INTEGER), 1 + 1 FROM t1");
    for (const DBValue& value : computed.at(0))
        EXPECT_EQ(value.index(), static_cast<std::size_t>(Text));
    // A time stamp loads as its calendar date and time of day.
    const std::tm stamp = std::get<std::tm>(db.SelectRows("SELECT v FROM t23").at(0).at(0));
    EXPECT_EQ(stamp.tm_year, 120);
    EXPECT_EQ(stamp.tm_mon, 0);
    EXPECT_EQ(stamp.tm_mday, 2);
    EXPECT_EQ(stamp.tm_hour, 3);
    EXPECT_EQ(stamp.tm_min, 4);
    EXPECT_EQ(stamp.tm_sec, 5);
}

// A date column's kind is its declared type, whatever is stored in it: a number or a text that
// is no date fails to load, in a time stamp column as in the other date columns; it never loads
// as the number or the text.
TEST(SociDatabaseKinds, ADateColumnHoldingNoDateFailsToLoad)
{
    auto session = std::make_unique<soci::session>(*soci::factory_sqlite3(), ":memory:");
    SociDatabase db(std::move(session));
    int table = 0;
    // A number in a DATE or DATETIME column is the back end's to read; it reads such a text past its
    // end, so only the time stamp's own reading is checked with numbers.
    const std::pair<const char*, const char*> cases[] = {
        {"DATE", "'x'"}, {"DATETIME", "'x'"}, {"TIMESTAMP", "'x'"}, {"TIMESTAMP", "5"}, {"TIMESTAMP", "2.5"},
    };
    for (const auto& [declared, stored] : cases) {
        SCOPED_TRACE(std::string(declared) + " holding " + stored);
        const std::string name = "d" + std::to_string(++table);
        db.Execute("CREATE TABLE " + name + " (v " + declared + ")");
        db.Execute("INSERT INTO " + name + " VALUES (" + stored + ")");
        EXPECT_THAT(ErrorText([&] { db.SelectRows("SELECT v FROM " + name); }),
                    HasSubstr("Cannot parse date/time field component"));
        EXPECT_THAT(ErrorText([&] { db.LoadRows("SELECT v FROM " + name); }),
                    HasSubstr("Cannot parse date/time field component"));
    }
}

// A time stamp column reads each text as a DATETIME column does: the same date and time, or a
// failure where that one fails.
TEST(SociDatabaseKinds, ATimeStampReadsItsTextAsADateTimeColumnDoes)
{
    auto session = std::make_unique<soci::session>(*soci::factory_sqlite3(), ":memory:");
    SociDatabase db(std::move(session));
    db.Execute("CREATE TABLE s (a DATETIME, b TIMESTAMP)");
    const auto read = [&](const char* column) -> std::string {
        try {
            const auto rows = db.SelectRows(std::string("SELECT ") + column + " FROM s");
            const std::tm t = std::get<std::tm>(rows.at(0).at(0));
            return std::to_string(t.tm_year) + "-" + std::to_string(t.tm_mon) + "-" + std::to_string(t.tm_mday)
                   + " " + std::to_string(t.tm_hour) + ":" + std::to_string(t.tm_min) + ":"
                   + std::to_string(t.tm_sec);
        } catch (const std::exception&) {
            return "fails";
        }
    };
    // Texts with fewer numbers than a date or a date and time are left out: the back end reads
    // those past their end.
    for (const char* text : {"2020-01-02 03:04:05", "2020-01-02", "03:04:05", "2020-01-02T03:04:05",
                             "2020-1-2 3:4:5", "2020-13-40 25:61:61", " 2020-01-02", "2020-01-02 ", "x", ""}) {
        SCOPED_TRACE(std::string("\"") + text + "\"");
        db.Execute("DELETE FROM s");
        db.Execute(std::string("INSERT INTO s VALUES ('") + text + "', '" + text + "')");
        EXPECT_EQ(read("b"), read("a"));
    }
}

TEST_F(SociDatabaseTest, NullInRowIsReportedWithRowAndColumnByLoadRows)
{
    EXPECT_EQ(ErrorText([&] { m_db->LoadRows("SELECT name, density FROM m ORDER BY n"); }),
              "Null value not allowed for this type Thrown while loading db: row 3, column: density");
    EXPECT_EQ(ErrorText([&] { m_db->LoadRows("SELECT density FROM m ORDER BY n DESC"); }),
              "Null value not allowed for this type Thrown while loading db: row 1, column: density");
    EXPECT_THROW(m_db->SelectRows("SELECT name, density FROM m ORDER BY n"), soci::soci_error);
    EXPECT_EQ(ErrorText([&] { m_db->SelectRows("SELECT density FROM m WHERE n = 3"); }),
              "Null value not allowed for this type");
}

TEST_F(SociDatabaseTest, TextInANumericColumnIsNotReadAsZero)
{
    m_db->Execute("INSERT INTO m VALUES ('d', x'00', 'oops', 4)");
    EXPECT_THROW(m_db->SelectRows("SELECT density FROM m WHERE n = 4"), std::bad_cast);
    EXPECT_EQ(ErrorText([&] { m_db->SelectRows("SELECT density FROM m WHERE n = 4"); }), "bad cast");
    EXPECT_EQ(ErrorText([&] { m_db->LoadRows("SELECT name, density FROM m WHERE n = 4"); }),
              "bad cast Thrown while loading db: row 1, column: density");
    double out = -1;
    EXPECT_EQ(ErrorText([&] { m_db->SelectValue("SELECT density FROM m WHERE n = 4", out); }), "Cannot convert data.");
    int number = -1;
    EXPECT_EQ(ErrorText([&] { m_db->SelectValue("SELECT 'abc'", number); }), "Cannot convert data.");
    m_db->SelectValue("SELECT '42'", number);
    EXPECT_EQ(number, 42);
}

TEST_F(SociDatabaseTest, ArgumentsBindInOrderOfFirstPlaceholder)
{
    const auto rows = m_db->SelectRows("SELECT :b || '-' || :a || '-' || :b", std::string("x"), std::string("y"));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(std::get<std::string>(rows[0][0]), "x-y-x");
    // An argument with a quote is a value, never statement text.
    const auto quoted = m_db->SelectRows("SELECT name FROM m WHERE name = :n", std::string("a' OR '1'='1"));
    EXPECT_TRUE(quoted.empty());
}

TEST_F(SociDatabaseTest, SingleValueSelectsKeepTheOutputWithoutRowAndRefuseNull)
{
    std::string text = "kept";
    m_db->PrepareSelect("SELECT name FROM m WHERE n = :n", text, 99).Fetch();
    EXPECT_EQ(text, "kept");
    long value = 7;
    m_db->SelectValue("SELECT n FROM m WHERE n = :n", value, 99);
    EXPECT_EQ(value, 7);
    double d = 0;
    EXPECT_EQ(ErrorText([&] { m_db->SelectValue("SELECT density FROM m WHERE n = 3", d); }),
              "Null value fetched and no indicator defined.");
}

TEST_F(SociDatabaseTest, BlobComesBackWithATrailingZeroByte)
{
    m_db->Execute("CREATE TABLE b (id INTEGER, doc BLOB)");
    m_db->Execute("INSERT INTO b VALUES (1, x'00010203040506070809')");
    std::uint32_t size = 0;
    auto buffer = m_db->SelectBlob("SELECT doc FROM b WHERE id = :id", size, 1);
    ASSERT_EQ(size, 11u);
    EXPECT_EQ(std::memcmp(buffer.get(), "\x00\x01\x02\x03\x04\x05\x06\x07\x08\x09\x00", 11), 0);
    buffer = m_db->SelectBlob("SELECT doc FROM b WHERE id = :id", size, 2);
    ASSERT_EQ(size, 1u);
    EXPECT_EQ(buffer.get()[0], '\0');
    // A stored NULL is no empty document.
    m_db->Execute("INSERT INTO b VALUES (3, NULL)");
    EXPECT_EQ(ErrorText([&] { m_db->SelectBlob("SELECT doc FROM b WHERE id = :id", size, 3); }),
              "Null value fetched and no indicator defined.");
}

// Lists bound to a prepared statement run it once per element, the lists taken in step; an empty
// list or lists of different lengths are refused before anything is written.
TEST_F(SociDatabaseTest, ListInputsRunTheStatementOncePerElement)
{
    m_db->Execute("CREATE TABLE pairs (a INTEGER, b INTEGER)");
    m_db->Prepare("INSERT INTO pairs VALUES (:a, :b)", std::vector<int>{1, 2, 3}, std::vector<long>{10, 20, 30})
        .Execute();
    std::vector<std::string> stored;
    for (const DBRow& row : m_db->SelectRows("SELECT a, b FROM pairs ORDER BY a"))
        stored.push_back(std::to_string(std::get<int>(row[0])) + "-" + std::to_string(std::get<int>(row[1])));
    EXPECT_EQ(stored, (std::vector<std::string>{"1-10", "2-20", "3-30"}));

    EXPECT_EQ(ErrorText([&] {
                  m_db->Prepare("INSERT INTO pairs VALUES (:a, :b)", std::vector<int>{}, std::vector<int>{}).Execute();
              }),
              "Vectors of size 0 are not allowed.");
    EXPECT_NE(ErrorText([&] {
                  m_db->Prepare("INSERT INTO pairs VALUES (:a, :b)", std::vector<int>{4, 5}, std::vector<int>{40})
                      .Execute();
              }),
              "(no exception)");
    EXPECT_EQ(m_db->SelectRows("SELECT a FROM pairs").size(), 3u);
}

// A list bound to a query or a document read is refused in the same words as for a prepared
// statement: the library's own text would carry the statement and its values.
TEST_F(SociDatabaseTest, AnEmptyListIsRefusedByEveryReader)
{
    m_db->Execute("CREATE TABLE docs (id INTEGER, doc BLOB)");
    m_db->Execute("INSERT INTO docs VALUES (1, x'01')");
    const std::string sql = "SELECT id FROM docs WHERE id = :id";
    std::uint32_t size = 0;
    const std::pair<const char*, std::function<void()>> readers[] = {
        {"SelectRows", [&] { m_db->SelectRows(sql, std::vector<int>{}); }},
        {"LoadRows", [&] { m_db->LoadRows(sql, std::vector<int>{}); }},
        {"Query", [&] { m_db->Query(sql, std::vector<int>{}).Next(); }},
        {"SelectBlob", [&] { m_db->SelectBlob("SELECT doc FROM docs WHERE id = :id", size, std::vector<int>{}); }},
    };
    for (const auto& [name, read] : readers)
        EXPECT_EQ(ErrorText(read), "Vectors of size 0 are not allowed.") << name;
    // A cursor asked again after its refusal refuses again: it never fetches from a statement
    // that did not run.
    RowCursor cursor = m_db->Query(sql, std::vector<int>{});
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ErrorText([&] { cursor.Next(); }), "Vectors of size 0 are not allowed.") << attempt;
}

// Counts and other integers read from text: the leading decimal number, or an error whose text
// says what failed.
TEST(StringToInt, ReadsTheLeadingDecimalNumberAndNamesItsFailure)
{
    struct Case {
        const char* text;
        int value;
        const char* error;
    };
    const Case cases[] = {
        {"42", 42, nullptr},
        {"  -7 items", -7, nullptr},
        {"+3", 3, nullptr},
        {"2147483647", 2147483647, nullptr},
        {"", 0, "invalid stoi argument"},
        {"x1", 0, "invalid stoi argument"},
        {"2147483648", 0, "stoi argument out of range"},
        {"-99999999999", 0, "stoi argument out of range"},
    };
    for (const Case& c : cases) {
        if (c.error)
            EXPECT_EQ(ErrorText([&] { StringToInt(c.text); }), c.error) << c.text;
        else
            EXPECT_EQ(StringToInt(c.text), c.value) << c.text;
    }
}

// A count cell that is no number keeps the conversion's failure and its kind, and says which
// row and column held it; a cell of another kind is no conversion failure.
TEST(WholeNumberCell, NamesTheRowAndColumnOfACountThatIsNoNumber)
{
    enum class Kind { None, InvalidArgument, OutOfRange, BadVariant };
    struct Case {
        DBValue cell;
        std::size_t rowNumber;
        int value;
        Kind kind;
        const char* error;
    };
    const Case cases[] = {
        {std::string("12"), 1, 12, Kind::None, nullptr},
        {std::string(" 3 products"), 4, 3, Kind::None, nullptr},
        {std::string("abc"), 2, 0, Kind::InvalidArgument,
         "invalid stoi argument Thrown while loading db: row 2, column: pcount"},
        {std::string(""), 1, 0, Kind::InvalidArgument,
         "invalid stoi argument Thrown while loading db: row 1, column: pcount"},
        {std::string("4294967296"), 7, 0, Kind::OutOfRange,
         "stoi argument out of range Thrown while loading db: row 7, column: pcount"},
        {12, 1, 0, Kind::BadVariant, "bad variant access"},
    };
    for (const Case& c : cases) {
        const DBRow row{std::string("name"), c.cell};
        const auto read = [&] { return vndb::detail::WholeNumberCell(row, 1, c.rowNumber, "pcount"); };
        switch (c.kind) {
        case Kind::None:
            EXPECT_EQ(read(), c.value) << c.rowNumber;
            break;
        case Kind::InvalidArgument:
            EXPECT_THROW(read(), std::invalid_argument) << c.error;
            break;
        case Kind::OutOfRange:
            EXPECT_THROW(read(), std::out_of_range) << c.error;
            break;
        case Kind::BadVariant:
            EXPECT_THROW(read(), std::bad_variant_access) << c.error;
            break;
        }
        if (c.error) {
            EXPECT_EQ(ErrorText(read), c.error);
        }
    }
}

TEST(StringToDouble, ReadsTheLeadingNumberInTheCLocale)
{
    const char* before = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
    const std::string active = std::setlocale(LC_NUMERIC, nullptr);
    EXPECT_EQ(StringToDouble("1.5"), 1.5);
    EXPECT_EQ(StringToDouble("1,5"), 1.0);
    EXPECT_EQ(StringToDouble(" 2e3kg"), 2000.0);
    EXPECT_EQ(ErrorText([] { StringToDouble("abc"); }), "invalid stod argument");
    EXPECT_EQ(ErrorText([] { StringToDouble(""); }), "invalid stod argument");
    EXPECT_EQ(ErrorText([] { StringToDouble("1e999"); }), "stod argument out of range");
    EXPECT_EQ(std::string(std::setlocale(LC_NUMERIC, nullptr)), active);
    (void)before;
    std::setlocale(LC_NUMERIC, "C");
}

// The reading is the C library's strtod in the "C" conventions: its hexadecimal form is a
// number too, and a result too small for a normal double is out of range like one too large.
TEST(StringToDouble, ReadsWhatStrtodReadsAndRefusesWhatItFindsOutOfRange)
{
    struct Case {
        const char* text;
        double value;
        const char* error;
    };
    const Case cases[] = {
        {"0x10", 16.0, nullptr},
        {"-0x1.8p1", -3.0, nullptr},
        {"0xg", 0.0, nullptr},
        {"+5", 5.0, nullptr},
        {"  -2.5e-3 m", -0.0025, nullptr},
        {"1e-310", 0.0, "stod argument out of range"},
        {"1e-400", 0.0, "stod argument out of range"},
        {"-1e999", 0.0, "stod argument out of range"},
        {"+-5", 0.0, "invalid stod argument"},
        {"x1", 0.0, "invalid stod argument"},
    };
    for (const Case& c : cases) {
        if (c.error) {
            EXPECT_EQ(ErrorText([&] { StringToDouble(c.text); }), c.error) << c.text;
            continue;
        }
        double value = -1.0;
        EXPECT_NO_THROW(value = StringToDouble(c.text)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Catalogue numbers are read on worker threads too (report transformations, project reads)
// while other threads print numbers in the user's conventions: a reading may never change the
// process locale under them, not even for a moment.
TEST(StringToDouble, LeavesTheProcessLocaleAloneWhileOtherThreadsUseIt)
{
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "de_DE.UTF-8 is not generated";
    const std::string german = std::setlocale(LC_NUMERIC, nullptr);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        for (int i = 0; i < 20000; ++i)
            (void)StringToDouble("2.5");
        done = true;
    });
    int changed = 0;
    while (!done)
        if (german != std::setlocale(LC_NUMERIC, nullptr))
            ++changed;
    reader.join();
    std::setlocale(LC_NUMERIC, "C");
    EXPECT_EQ(changed, 0) << "the locale was switched while another thread used it";
}

TEST(InsertSortedUnique, KeepsAscendingOrderWithoutDuplicates)
{
    std::vector<double> v{1, 3};
    EXPECT_EQ(InsertSortedUnique(v, 2), 1u);
    EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(InsertSortedUnique(v, 3), 2u);
    EXPECT_EQ(v.size(), 3u);
    EXPECT_EQ(InsertSortedUnique(v, 5), 3u);
    EXPECT_EQ(InsertSortedUnique(v, 0.5), 0u);
    EXPECT_EQ(v, (std::vector<double>{0.5, 1, 2, 3, 5}));
}

TEST(Sessions, EmptyBackendRunsStatementsWithoutEffectAndRefusesBlobs)
{
    ProjectDatabase::OpenDB("/nonexistent/folder/whatever.db3", DBType::EMPTY);
    EXPECT_NO_THROW(ProjectDatabase::InsertFolder(5, "x", 1));
    EXPECT_TRUE(ProjectDatabase::GetFolderTreeEntries(1).empty());
    EXPECT_EQ(ProjectDatabase::GetIdForUuid("u"), 0);
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), 1);
    std::uint32_t size = 0;
    EXPECT_EQ(ErrorText([&] { ProjectDatabase::GetProjectData(1, size); }), "BLOBs are not supported.");
    ProjectDatabase::Close();
}

TEST(Sessions, RefusedTypeOrUnopenableFileKeepsThePreviousSession)
{
    vndbtest::TempFolder folder;
    const auto file = folder.File("p.db3");
    ProjectDatabase::OpenDB(file.string(), DBType::SQLITE3);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(ErrorText([&] { ProjectDatabase::OpenDB(file.string(), DBType::RESERVED1); }),
              "DB Connection failed to " + file.string());
    EXPECT_EQ(ErrorText([&] { ProjectDatabase::OpenDB("/nonexistent/dir/p.db3", DBType::SQLITE3); }),
              "DB Connection failed to /nonexistent/dir/p.db3");
    EXPECT_EQ(ErrorText([&] { ProjectDatabase::OpenDB(file.string(), static_cast<DBType>(7)); }),
              "DB Connection failed to " + file.string());
    // Still the first session: an empty keyed-free database answers.
    EXPECT_NO_THROW(ProjectDatabase::Decrypt(""));
    EXPECT_THROW(ProjectDatabase::GetNextToolId() == 1 ? throw std::runtime_error("answered") : 0, std::runtime_error);
    ProjectDatabase::Close();
    ProjectDatabase::Close();
    EXPECT_EQ(ErrorText([] { ProjectDatabase::GetNextToolId(); }), "No database connection (Project Database).");
}

// How many descriptors of this process are open on file.
std::size_t OpenDescriptorsOn(const std::filesystem::path& file)
{
    std::size_t count = 0;
    const auto target = std::filesystem::canonical(file);
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const auto link = std::filesystem::read_symlink(entry.path(), error);
        if (!error && link == target)
            ++count;
    }
    return count;
}

TEST(Sessions, ASecondOpenReplacesTheFirstSessionAndClosesItsFile)
{
    vndbtest::TempFolder folder;
    const auto first = folder.File("first.db3");
    const auto second = folder.File("second.db3");
    const std::string schema = vndbtest::ReadFile(vndbtest::SchemaFile("master_schema.sql"));
    vndbtest::ExecSql(first, schema + "INSERT INTO countries (cc2, name) VALUES ('AA', 'First');");
    vndbtest::ExecSql(second, schema + "INSERT INTO countries (cc2, name) VALUES ('BB', 'Second');");

    MasterDatabase::OpenDB(first.string(), DBType::SQLITE3);
    EXPECT_EQ(MasterDatabase::GetCountry("AA"), "First");
    EXPECT_GT(OpenDescriptorsOn(first), 0u);

    MasterDatabase::OpenDB(second.string(), DBType::SQLITE3);
    EXPECT_EQ(MasterDatabase::GetCountry("BB"), "Second");
    EXPECT_EQ(MasterDatabase::GetCountry("AA"), "");
    EXPECT_EQ(OpenDescriptorsOn(first), 0u);

    // A refused second open leaves the session on the second file answering.
    EXPECT_EQ(ErrorText([&] { MasterDatabase::OpenDB(first.string(), static_cast<DBType>(1)); }),
              "DB Connection failed to " + first.string());
    EXPECT_EQ(MasterDatabase::GetCountry("BB"), "Second");
    EXPECT_EQ(OpenDescriptorsOn(first), 0u);
    MasterDatabase::CloseDB();
}

TEST(Sessions, MasterQueriesAfterCloseReportTheClosedSession)
{
    vndbtest::TempFolder folder;
    const auto file = folder.File("m.db3");
    vndbtest::ExecSql(file, vndbtest::ReadFile(vndbtest::SchemaFile("master_schema.sql")));
    MasterDatabase::OpenDB(file.string(), DBType::SQLITE3);
    EXPECT_TRUE(MasterDatabase::GetCountries().empty());
    MasterDatabase::CloseDB();
    EXPECT_THAT(ErrorText([] { MasterDatabase::GetCountries(); }), HasSubstr("Session is not connected."));
}

} // namespace

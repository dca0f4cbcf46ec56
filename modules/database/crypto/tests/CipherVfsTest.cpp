/*
 * Exercises encrypted SQLite databases through real files: what the raw bytes reveal, whether data
 * reads back, and how wrong keys, several connections and journal modes behave. The tests share
 * one table t, filled by one helper and checked by another, with each row's content computed from
 * its id so that no expected data need be stored. Many tests close the connection and open a new
 * one before checking, so that the rows come from the file and not from a page cache. Plain
 * databases serve as controls for the encrypted ones.
 */
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vndbcrypt::test
{
namespace
{

namespace fs = std::filesystem;

// SQLite names the rollback journal after the database file with "-journal" appended.
std::string Journal(const fs::path& db)
{
    return db.string() + "-journal";
}

// Deterministic row text of a given length, different for every id.
std::string RowText(int id, int length)
{
    std::string text = "row-" + std::to_string(id) + ":";
    // Each letter depends on the current length and the id: for id 1 the prefix "row-1:" has 6
    // characters, (6 * 7 + 1) % 26 is 17, and 'r' follows. A length shorter than the prefix
    // returns the whole prefix.
    while (static_cast<int>(text.size()) < length)
        text += static_cast<char>('a' + (text.size() * 7 + id) % 26);
    return text;
}

// Inserts the rows in a transaction of its own, or in the caller's when `ownTransaction` is false.
void FillTable(Db& db, int first, int count, int textLength, bool ownTransaction = true)
{
    // Creating the table if needed lets tests call this repeatedly with new id ranges, and it must
    // precede the prepare, which fails on an unknown table.
    db.Exec("CREATE TABLE IF NOT EXISTS t(id INTEGER PRIMARY KEY, txt TEXT, b BLOB)");
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db.Handle(), "INSERT INTO t VALUES(?, ?, zeroblob(?))", -1, &stmt, nullptr),
              SQLITE_OK);
    if (ownTransaction)
        db.Exec("BEGIN");
    for (int id = first; id < first + count; ++id)
    {
        const std::string text = RowText(id, textLength);
        sqlite3_bind_int(stmt, 1, id);
        // SQLITE_TRANSIENT makes SQLite keep its own copy, since text is destroyed at the end of
        // each pass while the parameter is still bound.
        sqlite3_bind_text(stmt, 2, text.c_str(), -1, SQLITE_TRANSIENT);
        // Blob lengths run from 0 to 96 bytes (id 100 gives 3), so row sizes vary and empty blobs
        // are covered.
        sqlite3_bind_int(stmt, 3, id % 97);
        ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE) << db.Error();
        // A statement that has run must be reset before new values can be bound to it.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    if (ownTransaction)
        db.Exec("COMMIT");
}

// Every row of t is there with exactly the text it was written with.
void ExpectRows(Db& db, int first, int count, int textLength)
{
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db.Handle(), "SELECT id, txt, length(b) FROM t ORDER BY id", -1, &stmt, nullptr),
        SQLITE_OK)
        << db.Error();
    // Rows arrive in id order, so a gap, duplicate or foreign row shows up as a mismatch at the
    // first wrong id.
    int expected = first;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW)
    {
        ASSERT_EQ(sqlite3_column_int(stmt, 0), expected);
        ASSERT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1))),
                  RowText(expected, textLength));
        ASSERT_EQ(sqlite3_column_int(stmt, 2), expected % 97);
        ++expected;
    }
    // The loop also ends on a read error; without this check a damaged page would look like the
    // end of the table.
    EXPECT_EQ(rc, SQLITE_DONE) << db.Error();
    sqlite3_finalize(stmt);
    // Catches rows missing at the end: for ids 1 to 400, expected must finish at 401.
    EXPECT_EQ(expected - first, count);
}

// What the database and its journal contained in the middle of a transaction. The order of the
// members matters, because the result is built by position and swapped bools would still compile.
struct FileInspection
{
    bool dbHasMagic;
    bool dbHasOldText;
    bool dbHasNewText;
    size_t journalSize;
    bool journalHasMagic;
    bool journalHasOldText;
};

// Writes rows, then changes all of them in an open transaction (with a small cache so that
// changed pages reach the file before the commit) and looks at both files at that moment.
FileInspection WriteAndInspect(const fs::path& path, bool keyed)
{
    {
        Db db(path);
        if (keyed)
            db.Key(kKey);
        FillTable(db, 1, 400, 120);
    }
    Db db(path);
    if (keyed)
        db.Key(kKey);
    // The 400 rows hold at least 48,000 characters, more than five 4096-byte pages, so the update
    // cannot stay in the cache.
    db.Exec("PRAGMA cache_size=5");
    db.Exec("BEGIN");
    db.Exec("UPDATE t SET txt = 'replaced-' || id || printf('%.100c', 'z')");
    // Both files must be read before the rollback, which puts the old pages back and ends the
    // journal's use.
    const auto bytes = ReadBytes(path);
    const auto journal = ReadBytes(Journal(path));
    // The colon in "row-17:" keeps the search to row 17, where "row-17" would also match rows 170
    // to 179.
    FileInspection result{Contains(bytes, "SQLite format 3"),   Contains(bytes, "row-17:"),
                          Contains(bytes, "replaced-17"),       journal.size(),
                          Contains(journal, "SQLite format 3"), Contains(journal, "row-17:")};
    db.Exec("ROLLBACK");
    return result;
}

TEST(CipherVfs, NoClearTextInDatabaseOrJournal)
{
    TempDir dir;
    // The same steps on a plain database show that the inspection sees clear text where it is.
    const FileInspection plain = WriteAndInspect(dir / "plain.db3", false);
    // If these checks on the plain file failed, the negative results for the encrypted file would
    // prove nothing.
    EXPECT_TRUE(plain.dbHasMagic);
    EXPECT_TRUE(plain.dbHasNewText);
    EXPECT_GT(plain.journalSize, 0u);
    EXPECT_TRUE(plain.journalHasOldText);

    const fs::path path = dir / "secret.db3";
    const FileInspection secret = WriteAndInspect(path, true);
    EXPECT_FALSE(secret.dbHasMagic);
    EXPECT_FALSE(secret.dbHasOldText);
    EXPECT_FALSE(secret.dbHasNewText);
    EXPECT_GT(secret.journalSize, 0u);
    EXPECT_FALSE(secret.journalHasMagic);
    EXPECT_FALSE(secret.journalHasOldText);

    // The page size stays readable without the key; the rollback restored every row.
    const auto bytes = ReadBytes(path);
    ASSERT_GE(bytes.size(), 24u);
    // SQLite stores the page size big-endian at offset 16: bytes 0x10 and 0x00 give 4096.
    EXPECT_EQ((bytes[16] << 8) | bytes[17], 4096);
    Db db(path);
    db.Key(kKey);
    ExpectRows(db, 1, 400, 120);
}

TEST(CipherVfs, SameContentSameKeyGivesDifferentFiles)
{
    TempDir dir;
    for (const char* name : {"a.db3", "b.db3"})
    {
        Db db(dir / name);
        db.Key(kKey);
        FillTable(db, 1, 50, 40);
    }
    const auto a = ReadBytes(dir / "a.db3");
    const auto b = ReadBytes(dir / "b.db3");
    // Equal sizes come first, so that the difference asserted next lies in the bytes and not
    // merely in the length.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_NE(a, b);
}

class CipherVfsPageSize : public ::testing::TestWithParam<int>
{
};

TEST_P(CipherVfsPageSize, RoundTripsThroughVacuumAndSmallCache)
{
    const int pageSize = GetParam();
    TempDir dir;
    const fs::path path = dir / "pages.db3";
    // The size check below needs more than 8 * 65536 * 3 = 1,572,864 bytes for the largest pages.
    // 8000 rows of 300 characters give 2,400,000, while 3000 would give 900,000 plus small blobs.
    const int rows = pageSize == 65536 ? 8000 : 3000;
    {
        Db db(path);
        db.Key(kKey);
        // The page size has to be chosen before the first table is created; afterwards it changes
        // only through VACUUM.
        db.Exec("PRAGMA page_size=" + std::to_string(pageSize));
        db.Exec("PRAGMA cache_size=8");
        FillTable(db, 1, rows, 300);
        db.Exec("DELETE FROM t WHERE id % 3 = 0");
        db.Exec("VACUUM");
        db.Exec("DELETE FROM t");
        FillTable(db, 1, rows, 300); // the freed pages are used again
    }
    const auto bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), static_cast<size_t>(8 * pageSize) * 3); // far beyond the cache
    EXPECT_FALSE(Contains(bytes, "row-17:"));
    // 65536 does not fit in the two-byte field, so SQLite's file format stores it as 1.
    EXPECT_EQ((bytes[16] << 8) | bytes[17], pageSize == 65536 ? 1 : pageSize);

    Db db(path);
    db.Key(kKey, /*withCipher=*/false); // the default scheme reads what the project scheme wrote
    db.Exec("PRAGMA cache_size=8");
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    EXPECT_EQ(db.Int("PRAGMA page_size"), pageSize);
    ExpectRows(db, 1, rows, 300);
}

INSTANTIATE_TEST_SUITE_P(PageSizes, CipherVfsPageSize, ::testing::Values(1024, 4096, 65536));

TEST(CipherVfs, VacuumChangesPageSize)
{
    TempDir dir;
    const fs::path path = dir / "resize.db3";
    {
        Db db(path);
        db.Key(kKey);
        FillTable(db, 1, 800, 200);
        // On a database that already has content this is merely a request; the VACUUM that follows
        // rebuilds the file with 8192-byte pages.
        db.Exec("PRAGMA page_size=8192");
        db.Exec("VACUUM");
        EXPECT_EQ(db.Int("PRAGMA page_size"), 8192);
    }
    Db db(path);
    db.Key(kKey);
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    ExpectRows(db, 1, 800, 200);
}

// A new file whose pages reach the disk before its first page does: a copy made by the backup
// interface, or a first transaction larger than the cache, spills page 2 and later pages into a
// file whose page 1 is still only in memory.
struct NewFileFill
{
    const char* name;
    bool byBackup;
    int cachePages;
    int rows;
};

class CipherVfsNewFile : public ::testing::TestWithParam<NewFileFill>
{
};

TEST_P(CipherVfsNewFile, PagesWrittenBeforePageOneReadBack)
{
    const NewFileFill c = GetParam();
    TempDir dir;
    const fs::path copy = dir / "copy.db3";
    if (c.byBackup)
    {
        const fs::path source = dir / "source.db3";
        {
            Db db(source);
            // Source and copy use different keys, so the copy reads back under its own key only if
            // the pages were encrypted anew on the way.
            db.Key(kOtherKey);
            FillTable(db, 1, c.rows, 300);
        }
        Db from(source);
        from.Key(kOtherKey);
        Db to(copy);
        to.Key(kKey);
        to.Exec("PRAGMA cache_size=" + std::to_string(c.cachePages));
        sqlite3_backup* backup = sqlite3_backup_init(to.Handle(), "main", from.Handle(), "main");
        ASSERT_NE(backup, nullptr) << to.Error();
        // A step of -1 copies all remaining pages in one call, far more than the ten-page cache of
        // the destination can hold.
        EXPECT_EQ(sqlite3_backup_step(backup, -1), SQLITE_DONE);
        EXPECT_EQ(sqlite3_backup_finish(backup), SQLITE_OK) << to.Error();
    }
    else
    {
        Db db(copy);
        db.Key(kKey);
        db.Exec("PRAGMA cache_size=" + std::to_string(c.cachePages));
        // The table is created inside the transaction so that the file has no committed first page
        // when later pages spill. FillTable is told not to open its own transaction, because
        // SQLite rejects a nested BEGIN.
        db.Exec("BEGIN");
        db.Exec("CREATE TABLE t(id INTEGER PRIMARY KEY, txt TEXT, b BLOB)");
        FillTable(db, 1, c.rows, 300, false);
        db.Exec("COMMIT");
    }
    Db db(copy);
    db.Key(kKey);
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
    ExpectRows(db, 1, c.rows, 300);
}

INSTANTIATE_TEST_SUITE_P(Cases, CipherVfsNewFile,
                         ::testing::Values(NewFileFill{"BackupWithSmallCache", true, 10, 3000},
                                           NewFileFill{"FirstTransactionWithSmallCache", false, 10, 3000}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadOpen
{
    const char* name;
    const char* key; // empty: no key pragma
};

class CipherVfsBadKey : public ::testing::TestWithParam<BadOpen>
{
};

TEST_P(CipherVfsBadKey, FirstStatementFailsAndFileStaysUnchanged)
{
    TempDir dir;
    const fs::path path = dir / "locked.db3";
    {
        Db db(path);
        db.Key(kKey);
        FillTable(db, 1, 200, 100);
    }
    const auto before = ReadBytes(path);
    {
        Db db(path);
        if (*GetParam().key != '\0')
            db.Key(GetParam().key);
        // SQLite reads the file when a statement first needs it, so the failure is expected here
        // and not when the database is opened.
        EXPECT_EQ(db.Run("SELECT count(*) FROM t"), SQLITE_NOTADB);
        EXPECT_NE(db.Error().find("file is not a database"), std::string::npos) << db.Error();
        // Writes are tried after the failed read as well, to show that the connection does not
        // take the file for an empty one and start a new database in it.
        EXPECT_NE(db.Run("CREATE TABLE other(a)"), SQLITE_OK);
        EXPECT_NE(db.Run("INSERT INTO t(id, txt) VALUES(9999, 'x')"), SQLITE_OK);
    }
    // Comparing all bytes also detects a change that would leave the rows readable.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_FALSE(fs::exists(Journal(path)));

    Db db(path);
    db.Key(kKey);
    ExpectRows(db, 1, 200, 100);
}

INSTANTIATE_TEST_SUITE_P(Cases, CipherVfsBadKey,
                         ::testing::Values(BadOpen{"WrongKey", kOtherKey}, BadOpen{"NoKey", ""},
                                           BadOpen{"KeyDifferingInOneCharacter",
                                                   "0123456789abcdef0123456789abcdee"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CipherVfs, KeyOnPlainDatabaseFailsWithoutTouchingIt)
{
    TempDir dir;
    const fs::path path = dir / "plain.db3";
    {
        Db db(path);
        FillTable(db, 1, 100, 50);
    }
    const auto before = ReadBytes(path);
    {
        Db db(path);
        db.Key(kKey);
        // The clear header must not be accepted once a key is given; the connection has to fail
        // instead of mixing encrypted pages into a plain file.
        EXPECT_EQ(db.Run("SELECT count(*) FROM t"), SQLITE_NOTADB);
        EXPECT_NE(db.Run("INSERT INTO t(id) VALUES(5000)"), SQLITE_OK);
    }
    EXPECT_EQ(ReadBytes(path), before);
    Db db(path); // still a plain database
    EXPECT_EQ(db.Int("SELECT count(*) FROM t"), 100);
}

TEST(CipherVfs, ConnectionsSeeEachOthersCommits)
{
    TempDir dir;
    const fs::path path = dir / "shared.db3";
    Db a(path);
    a.Key(kKey);
    FillTable(a, 1, 10, 30);
    Db b(path);
    b.Key(kKey);
    // This read gives b pages of its own to cache. The later counts of 15 and 20 come out right
    // only if each connection notices the other's commit and drops what it had cached.
    EXPECT_EQ(b.Int("SELECT count(*) FROM t"), 10);
    FillTable(a, 11, 5, 30);
    EXPECT_EQ(b.Int("SELECT count(*) FROM t"), 15);
    FillTable(b, 16, 5, 30);
    EXPECT_EQ(a.Int("SELECT count(*) FROM t"), 20);
    ExpectRows(a, 1, 20, 30);
}

TEST(CipherVfs, NewFileKeyedByTwoConnectionsBeforeEitherWrites)
{
    TempDir dir;
    const fs::path path = dir / "race.db3";
    Db a(path);
    // Both connections get their key while the file has no content, so b must later adopt what a
    // wrote first instead of relying on what it knew when it was keyed.
    a.Key(kKey);
    Db b(path);
    b.Key(kKey);
    FillTable(a, 1, 20, 30);
    ExpectRows(b, 1, 20, 30);
    // Writing from b as well checks the opposite direction: a must read pages encrypted by the
    // connection that did not create the file.
    FillTable(b, 21, 5, 30);
    ExpectRows(a, 1, 25, 30);
}

TEST(CipherVfs, CipherPragma)
{
    TempDir dir;
    Db db(dir / "c.db3");
    EXPECT_EQ(db.Text("PRAGMA cipher"), "aes128cbc");
    EXPECT_EQ(db.Run("PRAGMA cipher='aes256gcm'"), SQLITE_ERROR);
    EXPECT_NE(db.Error().find("unknown cipher"), std::string::npos) << db.Error();
    // The name is accepted in capitals and with blanks around the equals sign.
    EXPECT_EQ(db.Run("PRAGMA cipher = 'AES128CBC'"), SQLITE_OK);
}

TEST(CipherVfs, WalRefusedOnEncryptedDatabaseOnly)
{
    TempDir dir;
    {
        Db db(dir / "enc.db3");
        db.Key(kKey);
        FillTable(db, 1, 5, 20);
        // The refusal must be an error and not a silent fallback, yet leave the connection usable:
        // the mode stays "delete" and five more rows are written and read back.
        EXPECT_EQ(db.Run("PRAGMA journal_mode=WAL"), SQLITE_ERROR);
        EXPECT_NE(db.Error().find("WAL"), std::string::npos);
        EXPECT_EQ(db.Text("PRAGMA journal_mode"), "delete");
        FillTable(db, 6, 5, 20);
        ExpectRows(db, 1, 10, 20);
    }
    EXPECT_FALSE(fs::exists(dir / "enc.db3-wal"));

    Db plain(dir / "plain.db3"); // plain files keep every journal mode
    EXPECT_EQ(plain.Text("PRAGMA journal_mode=WAL"), "wal");
    FillTable(plain, 1, 5, 20);
    ExpectRows(plain, 1, 5, 20);
}

} // namespace
} // namespace vndbcrypt::test

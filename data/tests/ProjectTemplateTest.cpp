#include "CatalogueTestSupport.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <tuple>

#ifdef VN_HAVE_VNDBCRYPT
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#endif

namespace {

const char* kProjectTables[] = {"user_params", "projects", "project_data", "meta_projects", "meta_project_data",
                                "folders", "folderclosure", "folderprojects", "foldertools", "tools", "user_compounds",
                                "conversionrates", "user_waterlibcategories", "user_waterlibcountries",
                                "user_waterlibwaters", "user_waterlibattr"};

// Closure rows derived from the parent chains of `folders`.
std::set<std::tuple<long long, long long, long long>> ExpectedClosure(const cattest::Db& db)
{
    std::set<std::tuple<long long, long long, long long>> rows;
    auto folders = db.Query("SELECT fid, fparent FROM folders");
    std::map<long long, long long> parent;
    for (const auto& f : folders)
        parent[std::stoll(f[0])] = std::stoll(f[1]);
    for (const auto& [fid, unused] : parent) {
        long long cur = fid;
        for (long long d = 0; d < 100; ++d) {
            rows.emplace(cur, fid, d);
            auto it = parent.find(cur);
            if (it == parent.end() || parent.find(it->second) == parent.end())
                break;
            cur = it->second;
        }
    }
    return rows;
}

std::set<std::tuple<long long, long long, long long>> StoredClosure(const cattest::Db& db)
{
    std::set<std::tuple<long long, long long, long long>> rows;
    for (const auto& r : db.Query("SELECT ancestor, descendant, distance FROM folderclosure"))
        rows.emplace(std::stoll(r[0]), std::stoll(r[1]), std::stoll(r[2]));
    return rows;
}

void ExpectSeedRows(const cattest::Db& db)
{
    for (const char* table : kProjectTables)
        EXPECT_EQ(db.Count("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?", {table}), 1) << table;
    EXPECT_EQ(db.Count("SELECT count(*) FROM folders WHERE fid = 1"), 1);
    EXPECT_EQ(db.Count("SELECT count(*) FROM folders WHERE fid = -1"), 1);
    EXPECT_EQ(db.Count("SELECT count(*) FROM folderclosure WHERE ancestor = descendant AND distance = 0 AND ancestor IN (1, -1)"), 2);
    EXPECT_EQ(db.Count("SELECT count(*) FROM user_waterlibcategories WHERE 1 "
                       "AND id = 1"),
              1);
    EXPECT_EQ(db.Count("SELECT count(*) FROM projects") + db.Count("SELECT count(*) FROM meta_projects"), 0);
}

}  // namespace

TEST(ProjectTemplate, BuildsWithTheTablesAndSeedRows)
{
    std::unique_ptr<cattest::Db> db;
    ASSERT_NO_THROW(db = cattest::PlainTemplate());
    ExpectSeedRows(*db);
    // One insert of user parameters goes by position: exactly these three columns in this order.
    auto cols = db->Query("SELECT name FROM pragma_table_info('user_params') ORDER BY cid");
    ASSERT_EQ(cols.size(), 3u);
    EXPECT_EQ(cols[0][0], "pname");
    EXPECT_EQ(cols[1][0], "ptype");
    EXPECT_EQ(cols[2][0], "pvalue");
    db->Exec("INSERT OR REPLACE INTO user_params VALUES ('/Settings/Language', 'string', 'en_GB')");
    db->Exec("INSERT OR REPLACE INTO user_params VALUES ('/Settings/Language', 'string', 'de_DE')");
    EXPECT_EQ(db->Count("SELECT count(*) FROM user_params WHERE pname = '/Settings/Language'"), 1);
}

TEST(ProjectTemplate, FolderClosureFollowsInsertMoveAndDelete)
{
    auto db = cattest::PlainTemplate();
    db->Exec("INSERT INTO folders (fid, fname, fparent) VALUES (2, 'a', 1), (3, 'b', 2), (4, 'c', 3), (5, 'd', 1)");
    EXPECT_EQ(StoredClosure(*db), ExpectedClosure(*db));
    EXPECT_EQ(db->Count("SELECT count(*) FROM folderclosure WHERE descendant = 3"), 3);
    // Moving b (with its child c) under d moves the whole subtree.
    db->Exec("UPDATE folders SET fparent = 5 WHERE fid = 3");
    EXPECT_EQ(StoredClosure(*db), ExpectedClosure(*db));
    EXPECT_EQ(db->Count("SELECT distance FROM folderclosure WHERE ancestor = 1 AND descendant = 4"), 3);
    EXPECT_EQ(db->Count("SELECT count(*) FROM folderclosure WHERE ancestor = 2 AND descendant = 4"), 0);
    db->Exec("DELETE FROM folders WHERE fid = 4");
    EXPECT_EQ(StoredClosure(*db), ExpectedClosure(*db));
}

#if defined(VN_HAVE_VNDBCRYPT) && defined(VN_CATALOGUE_BUILT)
TEST(ProjectTemplate, EncryptedTemplateOpensWithTheKeyAndHoldsTheSeedRows)
{
    vndbcrypt::RegisterCipherVfs();
    ASSERT_TRUE(std::filesystem::exists(VN_CATALOGUE_TEMPLATE_DB));
    // Work on a copy: the template itself must stay as built.
    const auto copy = std::filesystem::temp_directory_path() / ("catalogue_tests_tpl_" + std::to_string(::getpid()) + ".db3");
    std::filesystem::copy_file(VN_CATALOGUE_TEMPLATE_DB, copy, std::filesystem::copy_options::overwrite_existing);
    {
        cattest::Db plain(copy.string(), SQLITE_OPEN_READONLY);
        EXPECT_ANY_THROW(plain.Query("SELECT count(*) FROM folders")) << "readable without the key";
    }
    {
        cattest::Db db(copy.string());
        db.Exec("PRAGMA cipher='aes128cbc'");
        db.Exec("PRAGMA key='" + vndbcrypt::LoadDatabaseKey(VN_CATALOGUE_SETTINGS) + "'");
        ExpectSeedRows(db);
        db.Exec("INSERT INTO folders (fid, fname, fparent) VALUES (2, 'a', 1)");
        EXPECT_EQ(StoredClosure(db), ExpectedClosure(db));
    }
    std::filesystem::remove(copy);
}
#endif

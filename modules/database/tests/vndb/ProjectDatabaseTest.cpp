/*
 * Checks the ProjectDatabase facade against a real SQLite file that the fixture builds from the
 * schema and seed scripts before each test. The tests call the facade's static functions, which
 * share one open session, and check what comes back through its getters. Where the getters can't
 * show enough, ExecSql and QuerySql work on the same file directly, to plant faults such as
 * refusing triggers or to read raw rows. The session therefore has to be opened after the file
 * exists and closed before its bytes are read or overwritten. With the cipher layer built in, the
 * same tests run on an encrypted file, and one more covers the wrong key.
 */
#include "TestSupport.h"
#include "vndb/ProjectDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>

namespace {

using vndbtest::ExecSql;
using vndbtest::ReadFile;
using vndbtest::SchemaFile;

#ifdef VNDB_TEST_WITH_CIPHER
// Both branches define the same name, so the calls that take a key read the same in either build.
const std::string kKey = vndbtest::kTestKey;
#else
const std::string kKey;
#endif

// A project database created from the shipped schema and seed, opened (and, with the cipher
// layer, encrypted and keyed) through the facade.
class ProjectDatabaseTest : public ::testing::Test {
protected:
    // The file has to be complete before the facade opens it. It is written with the same key that
    // Reopen then hands to Decrypt, otherwise the session could not read it in the cipher build.
    void SetUp() override
    {
        m_file = m_folder.File("vn6pdata.db3");
        // The schema goes first in the joined script because the seed fills the tables it creates.
        ExecSql(m_file, ReadFile(SchemaFile("project_schema.sql")) + ReadFile(SchemaFile("project_seed.sql")), kKey);
        Reopen(kKey);
    }
    // The session is static and would outlive the fixture object, so it is closed here, before
    // m_folder is destroyed. This also runs after a test that has already closed the session, so a
    // second Close has to be harmless.
    void TearDown() override { ProjectDatabase::Close(); }

    // Opens m_file and then applies the key, which Decrypt can only do on an open session. It does
    // not close first: the encryption test calls it while the wrong-key session is still open and
    // relies on OpenDB replacing that one.
    void Reopen(const std::string& key)
    {
        ProjectDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(key);
    }
    // Changes the file behind the facade's back (fixtures and fault injection).
    void Sql(const std::string& sql) { ExecSql(m_file, sql, kKey); }

    // Builds a header whose uuid and number derive from pid, so rows with different ids differ
    // there too: pid 2 gives "uuid-2" and "N2".
    static DBObjects::ProjectInfo Info(int pid, const std::string& title)
    {
        DBObjects::ProjectInfo info;
        info.pid = pid;
        info.mtype = "RO";
        info.mversion = 3;
        info.dversion = 4;
        info.moddate = "2024-01-02";
        info.prjuuid = "uuid-" + std::to_string(pid);
        info.prjno = "N" + std::to_string(pid);
        info.prjdate = "2024-01-01";
        info.prjtitle = title;
        info.prjsubtitle = "sub";
        info.prjagent = "agent";
        info.prjstate = "";
        return info;
    }

    // Writes a combined project's header without passing a document. The one date fills both date
    // columns, and the uuid is "u" plus the pid, which the uuid lookup for "u2" counts on.
    static void InsertMeta(int pid, const std::string& no, const std::string& title, const std::string& date)
    {
        ProjectDatabase::InsertIntoMetaProjects(1, date, "u" + std::to_string(pid), no, date, title, "s", "a", "",
                                                pid);
    }

    vndbtest::TempFolder m_folder;
    // Used by the facade and by the direct SQL helpers alike, so both see the same database.
    std::filesystem::path m_file;
};

// Values are compared exactly, not within a tolerance, because a parameter is stored as text and
// must come back as the identical value.
TEST_F(ProjectDatabaseTest, UserParametersRoundTripWithTheirTextForms)
{
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Count", 12));
    // Default stream formatting would store this as 1.23457e+06 and read back 1234570, so the
    // number shows whether enough digits are written.
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Ratio", 1234567.891));
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Tenth", 0.1));
    // The quote would end an SQL string literal early if the value were pasted into the statement
    // unescaped.
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("/Settings/Name", std::string("x'y")));
    int i = 0;
    double d = 0;
    std::string s;
    ProjectDatabase::GetUserParameter("/Settings/Count", i, -1);
    EXPECT_EQ(i, 12);
    ProjectDatabase::GetUserParameter("/Settings/Ratio", d, -1.0);
    EXPECT_EQ(d, 1234567.891); // full precision, not six digits
    ProjectDatabase::GetUserParameter("/Settings/Tenth", d, -1.0);
    EXPECT_EQ(d, 0.1);
    ProjectDatabase::GetUserParameter("/Settings/Name", s, "");
    EXPECT_EQ(s, "x'y");

    // Two thirds has no short decimal form. Fifteen digits, 0.666666666666667, read back as a
    // different double; 17 significant digits are enough for any double.
    const double awkward = 2.0 / 3.0;
    ProjectDatabase::SetUserParameter("/Settings/Third", awkward);
    ProjectDatabase::GetUserParameter("/Settings/Third", d, 0.0);
    EXPECT_EQ(d, awkward);
}

TEST_F(ProjectDatabaseTest, UserParametersParseByTheRequestedType)
{
    // A real is what a stream extracts in the classic locale: beyond double's range that is the
    // largest double of the sign, not 0.
    const double largest = std::numeric_limits<double>::max();
    // One stored text and what each typed getter must make of it. The type is chosen by the
    // reader, since the same text is read three ways.
    struct Case {
        const char* text;
        int asInt;
        bool asBool;
        double asDouble;
    };
    // Numbers are read from the front and stop at the first character that does not fit: "12abc"
    // gives 12, "1.9" as an integer gives 1, and "1,5" gives 1.0 because the comma is no decimal
    // point. As a flag, "1" and "TRUE" count as true but "tRUE" does not, so the comparison is not
    // simply case-insensitive, and "12abc" is false although its number is not zero.
    const Case cases[] = {{"12abc", 12, false, 12.0}, {"abc", 0, false, 0.0},     {"1.9", 1, false, 1.9},
                          {"TRUE", 0, true, 0.0},     {"tRUE", 0, false, 0.0},    {"1", 1, true, 1.0},
                          {"1,5", 1, false, 1.0},     {"1e999", 1, false, largest}, {"-1e999", -1, false, -largest}};
    for (const Case& c : cases) {
        ProjectDatabase::SetUserParameter("p", std::string(c.text));
        // The start values, and the defaults passed below, differ from what the case expects. A
        // getter that leaves its output alone or falls back to the default therefore fails the
        // comparison.
        int i = -5;
        bool b = !c.asBool;
        double d = -5.0;
        EXPECT_TRUE(ProjectDatabase::GetUserParameter("p", i, -5));
        ProjectDatabase::GetUserParameter("p", b, !c.asBool);
        ProjectDatabase::GetUserParameter("p", d, -5.0);
        EXPECT_EQ(i, c.asInt) << c.text;
        EXPECT_EQ(b, c.asBool) << c.text;
        EXPECT_EQ(d, c.asDouble) << c.text;
    }
    // A name without a row yields the default and still returns true, so the return value does not
    // tell whether the name was found.
    long l = 0;
    EXPECT_TRUE(ProjectDatabase::GetUserParameter("missing", l, 77L));
    EXPECT_EQ(l, 77);
    // A row whose value is NULL counts as having no value: the getter gives the default 9, not 0.
    // The row is planted by SQL to get a NULL under a type word.
    Sql("INSERT OR REPLACE INTO user_params VALUES ('nul', 'int', NULL);");
    int n = 0;
    EXPECT_TRUE(ProjectDatabase::GetUserParameter("nul", n, 9));
    EXPECT_EQ(n, 9);
}

TEST_F(ProjectDatabaseTest, DialogFlagsOnlyChangeExistingKeys)
{
    // No row exists yet, so this write has no effect and the flag still reads false. The key must
    // be created before a set can stick.
    ProjectDatabase::SetNotShowDialogValue("dlg", true);
    EXPECT_FALSE(ProjectDatabase::GetNotShowDialogValue("dlg"));
    ProjectDatabase::CreateKeyForBoolIfNotExistsInUserParams("dlg");
    EXPECT_FALSE(ProjectDatabase::GetNotShowDialogValue("dlg"));
    ProjectDatabase::SetNotShowDialogValue("dlg", true);
    // Creating the key again must leave the stored true alone; resetting it to false would bring
    // back a dialog that was switched off.
    ProjectDatabase::CreateKeyForBoolIfNotExistsInUserParams("dlg");
    EXPECT_TRUE(ProjectDatabase::GetNotShowDialogValue("dlg"));
}

TEST_F(ProjectDatabaseTest, ProjectsAndDocumentsRoundTripByteForByte)
{
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), 1);
    // The zero byte at position 10 shows whether length or terminator decides: code that treats
    // the document as a C string would keep 10 bytes instead of 1000.
    std::string document(1000, 'x');
    document[10] = '\0';
    ProjectDatabase::InsertProjectWithData(Info(1, "T"), document.data(), static_cast<std::uint32_t>(document.size()));
    std::uint32_t size = 0;
    // The reported size includes the terminating zero the reader adds, so 1000 stored bytes give
    // 1001.
    auto buffer = ProjectDatabase::GetProjectData(1, size);
    ASSERT_EQ(size, 1001u);
    EXPECT_EQ(std::memcmp(buffer.get(), document.data(), 1000), 0);
    EXPECT_EQ(buffer.get()[1000], '\0');
    // An id without a document is no error: the buffer holds just the terminator, so callers
    // recognise "nothing stored" by size 1, not 0.
    buffer = ProjectDatabase::GetProjectData(2, size);
    EXPECT_EQ(size, 1u);
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), 2);

    // The next id follows the header rows alone. With header 1 gone it is 1 again, even though a
    // document is still kept under that id.
    ProjectDatabase::DeleteProjectFromDb(1);
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), 1);
    ProjectDatabase::GetProjectData(1, size); // the document outlives its header row
    EXPECT_EQ(size, 1001u);
}

// The stored bytes of a document (the reader appends a terminating zero).
std::string Document(std::shared_ptr<char> (*read)(int, std::uint32_t&), int pid)
{
    // Starting at 0 and testing before the subtraction matters because the type is unsigned: 0 - 1
    // would wrap to 4294967295 and be taken as a length.
    std::uint32_t size = 0;
    const std::shared_ptr<char> data = read(pid, size);
    return size > 0 ? std::string(data.get(), size - 1) : std::string();
}

// Two plain and two combined projects are stored so that one of each kind can be deleted while the
// other shows that the delete touched no neighbour.
TEST_F(ProjectDatabaseTest, DeletingProjectsRemovesOnlyTheirHeaderRows)
{
    const std::string document = "<project/>";
    ProjectDatabase::InsertProjectWithData(Info(1, "T"), document.data(), static_cast<std::uint32_t>(document.size()));
    ProjectDatabase::InsertProjectWithData(Info(2, "U"), document.data(), static_cast<std::uint32_t>(document.size()));
    ProjectDatabase::InsertMetaProjectWithData(1, "d", "u5", "N5", "d", "t", "s", "a", "E", 5, document.data(),
                                               static_cast<std::int32_t>(document.size()));
    ProjectDatabase::InsertMetaProjectWithData(1, "d", "u6", "N6", "d", "t", "s", "a", "E", 6, document.data(),
                                               static_cast<std::int32_t>(document.size()));
    // Links combined project 5 to a folder, so that the test can see the link survive the deletion
    // of its header row.
    ProjectDatabase::InsertIntoFolderProjects(1, 5);
    EXPECT_TRUE(ProjectDatabase::ProjectIdExists(1));

    ProjectDatabase::DeleteProjectFromDb(1);
    ProjectDatabase::DeleteFromMetaProjects(5);
    EXPECT_FALSE(ProjectDatabase::ProjectIdExists(1));
    EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(5));
    EXPECT_TRUE(ProjectDatabase::ProjectIdExists(2));
    // The documents stay readable; the folder link stays for the caller to remove.
    EXPECT_EQ(Document(ProjectDatabase::GetProjectData, 1), document);
    EXPECT_EQ(Document(ProjectDatabase::GetMetaProjectData, 5), document);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(5), 1);
    EXPECT_EQ(Document(ProjectDatabase::GetProjectData, 2), document);
    EXPECT_EQ(Document(ProjectDatabase::GetMetaProjectData, 6), document);

    // A new project under the freed id replaces the kept document.
    const std::string other = "<project kind=\"new\"/>";
    // Inserting under an id whose old document was kept must not collide with that row; the new
    // text is longer and different, so a leftover would show.
    ProjectDatabase::InsertProjectWithData(Info(1, "V"), other.data(), static_cast<std::uint32_t>(other.size()));
    EXPECT_EQ(Document(ProjectDatabase::GetProjectData, 1), other);
}

TEST_F(ProjectDatabaseTest, CombinedProjectsAreNumberedFoundAndChecked)
{
    // Three projects share the number "N1" and leave a gap after 2. The next id is the highest
    // plus one, 8, not the free 3 and not a count of the rows.
    for (int pid : {1, 2, 7})
        InsertMeta(pid, "N1", "Title" + std::to_string(pid), "2024-01-0" + std::to_string(pid));
    EXPECT_EQ(ProjectDatabase::GetNextMetaProjectId(), 8);
    // Writing pid 7 again replaces the row, so its old number and title can no longer be found.
    InsertMeta(7, "N7", "Again", "2024-02-01");
    EXPECT_TRUE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("N7", "Again"));
    EXPECT_FALSE(ProjectDatabase::MetaProjectWithNumberAndTitleExists("N1", "Title7"));
    // The third argument is the project to leave out of the search. Project 7 does not clash with
    // itself, but for project 3 the same number and title are already taken.
    EXPECT_FALSE(ProjectDatabase::MetaProjectExists("N7", "Again", 7));
    EXPECT_TRUE(ProjectDatabase::MetaProjectExists("N7", "Again", 3));
    EXPECT_TRUE(ProjectDatabase::MetaProjectIdExists(2));
    EXPECT_TRUE(ProjectDatabase::MetaProjectNumberExists("N1"));
    EXPECT_EQ(ProjectDatabase::GetIdForUuid("u2"), 2);
    // An unknown uuid answers 0, an id that none of the projects here has.
    EXPECT_EQ(ProjectDatabase::GetIdForUuid("none"), 0);
    EXPECT_EQ(ProjectDatabase::GetMetaProjectPids("N1", "Title1"), std::vector<int>{1});

    const std::string doc = "<project/>";
    ProjectDatabase::InsertMetaProjectWithData(1, "d", "u9", "N9", "d", "t", "s", "a", "", 9, doc.data(),
                                               static_cast<std::int32_t>(doc.size()));
    std::uint32_t size = 0;
    auto buffer = ProjectDatabase::GetMetaProjectData(9, size);
    // Building the string from the bare pointer works because the reader ends the buffer with a
    // zero.
    EXPECT_EQ(std::string(buffer.get()), doc);
    ProjectDatabase::DeleteFromMetaProjects(9);
    EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(9));
    ProjectDatabase::UpdateMetaProjectState(2, "LOCKED");
    InsertMeta(3, "x", "y", "z");
    // Only project 2 gets a folder link. Projects 1, 3 and 7 have header rows but no link, so the
    // list for folder 1 holds a single entry.
    ProjectDatabase::InsertIntoFolderProjects(1, 2);
    const auto list = ProjectDatabase::GetSortedProjectInfo(1, 1, false, {});
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].prjstate, "LOCKED");
}

// A failing next-identifier query must not answer 1: the following save would replace
// project 1 with another project's data.
TEST_F(ProjectDatabaseTest, FailingNextIdentifierIsReportedNotAnsweredWithOne)
{
    // A row with id 1 exists in both tables, so an answer of 1 would be a real collision here and
    // not just a wrong number.
    ProjectDatabase::InsertProject(Info(1, "First"));
    InsertMeta(1, "N", "T", "d");
    // Renaming the tables makes the next-id queries fail inside the open session, since the names
    // they use no longer exist.
    Sql("ALTER TABLE projects RENAME TO projects_gone; ALTER TABLE meta_projects RENAME TO meta_gone;");
    EXPECT_THROW(ProjectDatabase::GetNextProjectId(), std::exception);
    EXPECT_THROW(ProjectDatabase::GetNextMetaProjectId(), std::exception);
    // Identifiers that are not written by INSERT OR REPLACE keep their fallback.
    Sql("ALTER TABLE tools RENAME TO tools_gone;");
    // Falling back to 1 loses nothing here: InsertTool throws for an id that is already in use
    // instead of replacing the row.
    EXPECT_EQ(ProjectDatabase::GetNextToolId(), 1);
}

TEST_F(ProjectDatabaseTest, HeaderAndDocumentAreWrittenTogetherOrNotAtAll)
{
    // The triggers refuse just the document rows, so a header insert by itself would succeed. This
    // tells whether the two writes share one transaction.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON project_data BEGIN SELECT RAISE(ABORT, 'disk says no'); END;"
        "CREATE TRIGGER refuse_meta BEFORE INSERT ON meta_project_data BEGIN SELECT RAISE(ABORT, 'no'); END;");
    const std::string doc = "<project/>";
    EXPECT_THROW(ProjectDatabase::InsertProjectWithData(Info(4, "T"), doc.data(), 10), std::exception);
    EXPECT_THROW(ProjectDatabase::InsertMetaProjectWithData(1, "d", "u4", "N4", "d", "t", "s", "a", "", 4, doc.data(), 10),
                 std::exception);
    // A header left behind for project 4 would make the next id 5. The answer 1 shows that it was
    // rolled back or not written.
    EXPECT_EQ(ProjectDatabase::GetNextProjectId(), 1);
    EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(4));
}

// Project 1 is linked to folder 5, project 2 to folders 5 and 1, project 3 to folder 12, and
// project 4 to none. Folder 1 stands for the whole list: it shows whatever is linked anywhere,
// project 2 once despite its two links, and leaves out project 4.
TEST_F(ProjectDatabaseTest, ProjectListFiltersByFolderAndWordsAndSorts)
{
    InsertMeta(1, "A-1", "abcxyz", "2024-03-01");
    InsertMeta(2, "A-2", "abc", "2024-03-01");
    InsertMeta(3, "B-3", "other", "2024-01-01");
    InsertMeta(4, "C-4", "nofolder", "2024-05-01");
    ProjectDatabase::InsertFolder(5, "F", 1);
    ProjectDatabase::InsertIntoFolderProjects(5, 1);
    ProjectDatabase::InsertIntoFolderProjects(5, 2);
    ProjectDatabase::InsertIntoFolderProjects(1, 2);
    ProjectDatabase::InsertIntoFolderProjects(12, 3);

    // Reduces a list to its ids in list order, so the comparisons below check the sorting as well
    // as the selection.
    auto pids = [](const std::vector<DBObjects::ProjectInfo>& list) {
        std::vector<int> v;
        for (const auto& p : list)
            v.push_back(p.pid);
        return v;
    };
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(1, 1, false, {})), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(5, 1, true, {})), (std::vector<int>{2, 1}));
    // Each word has to match, and case does not count. "ABC" fits projects 1 and 2, "xyz" only
    // project 1, so project 1 remains.
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(1, 1, false, {"ABC", "xyz"})), (std::vector<int>{1}));
    // Project 2 has number "A-2" and id 2. Joined without a separator they contain "A-22", which
    // neither field holds alone.
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(1, 1, false, {"A-22"})), (std::vector<int>{2}))
        << "a word matches across the border of number and identifier";
    // Projects 1 and 2 share a date, so this also fixes the order of ties: descending puts 2
    // before 1.
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(1, 3, true, {})), (std::vector<int>{2, 1, 3}));
    // 9 is no known sort key; the direction then makes no difference.
    EXPECT_EQ(pids(ProjectDatabase::GetSortedProjectInfo(1, 9, true, {})),
              pids(ProjectDatabase::GetSortedProjectInfo(1, 9, false, {})));
    // The quote and the SQL in the word are searched for as plain text: nothing matches, and the
    // table is still there afterwards.
    EXPECT_TRUE(ProjectDatabase::GetSortedProjectInfo(1, 0, false, {"'; DROP TABLE meta_projects; --"}).empty());
    EXPECT_TRUE(ProjectDatabase::MetaProjectIdExists(1));
}

// A project whose searched texts are not all set is left out of the list with words and
// without them alike; every other one is listed, in the same order either way.
TEST_F(ProjectDatabaseTest, ProjectListWithoutWordsListsWhatAWordMatchingAllWouldList)
{
    const char* columns[] = {"prjno", "prjtitle", "moddate", "prjdate", "prjsubtitle", "prjagent"};
    for (const char* column : columns) {
        SCOPED_TRACE(column);
        // Clears the rows of the previous column, so that a single column is NULL in each round.
        Sql("DELETE FROM meta_projects; DELETE FROM folderprojects;");
        for (int pid = 1; pid <= 3; ++pid) {
            InsertMeta(pid, "N" + std::to_string(pid), "T" + std::to_string(pid), "2024-01-0" + std::to_string(pid));
            ProjectDatabase::InsertIntoFolderProjects(1, pid);
        }
        // In SQL, joining a NULL to other text gives NULL, and LIKE on NULL is not true. A word
        // filter over joined columns thus drops project 2, and the list without words has to drop
        // it too.
        Sql(std::string("UPDATE meta_projects SET ") + column + " = NULL WHERE pid = 2;");
        for (int key : {-1, 1, 2, 4}) {
            auto pids = [](const std::vector<DBObjects::ProjectInfo>& list) {
                std::vector<int> v;
                for (const auto& p : list)
                    v.push_back(p.pid);
                return v;
            };
            const auto all = pids(ProjectDatabase::GetSortedProjectInfo(1, key, false, {}));
            EXPECT_EQ(all, pids(ProjectDatabase::GetSortedProjectInfo(1, key, false, {""}))) << key;
            // Equal lists could still be wrong in the same way. Without project 2 and with two
            // entries, the list can only hold projects 1 and 3.
            EXPECT_EQ(std::count(all.begin(), all.end(), 2), 0) << key;
            EXPECT_EQ(all.size(), 2u) << key;
        }
    }
}

// The tree is 1 > A(2) > B(3) and 1 > C(4), with T(-2) under the separate tool root -1. The roots
// 1 and -1 are not inserted here; they come with the scripts that SetUp runs.
TEST_F(ProjectDatabaseTest, FolderTreeKeepsItsClosure)
{
    ProjectDatabase::InsertFolder(2, "A", 1);
    ProjectDatabase::InsertFolder(3, "B", 2);
    ProjectDatabase::InsertFolder(4, "C", 1);
    ProjectDatabase::InsertFolder(-2, "T", -1);
    EXPECT_EQ(ProjectDatabase::GetFolderPath(3), "All/A/B");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(1), "All");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(99), "");
    ProjectDatabase::InsertFolder(3, "changed", 4); // existing id: unchanged
    EXPECT_EQ(ProjectDatabase::GetFolderPath(3), "All/A/B");

    // Returns direct parent-child edges, not all closure paths: 1-2, 1-4 and 2-3. The path from 1
    // to 3 and the rows of a folder to itself are not among them.
    const auto edges = ProjectDatabase::GetFolderTreeEntries(1);
    ASSERT_EQ(edges.size(), 3u);
    EXPECT_EQ(edges[0].ancestor, 1);
    EXPECT_EQ(edges[2].ancestor, 2);
    EXPECT_EQ(edges[2].descendant, 3);
    EXPECT_EQ(edges[2].fname, "B");
    // The tool tree has its own root, so folders under -1 and under 1 do not mix.
    const auto toolEdges = ProjectDatabase::GetFolderTreeEntries(-1);
    ASSERT_EQ(toolEdges.size(), 1u);
    EXPECT_EQ(toolEdges[0].descendant, -2);

    ProjectDatabase::UpdateFolderParent(2, 4); // the subtree moves along
    EXPECT_EQ(ProjectDatabase::GetFolderPath(3), "All/C/A/B");
    // Folder 3 lies below 2, so this move would close a loop and cut both off from the root. It
    // must throw and leave the tree as it was.
    EXPECT_THROW(ProjectDatabase::UpdateFolderParent(2, 3), std::exception); // below itself
    ProjectDatabase::UpdateFolderName(2, "A2");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(3), "All/C/A2/B");
    EXPECT_EQ(ProjectDatabase::GetNextFolderId(), 5);

    ProjectDatabase::InsertIntoFolderProjects(2, 10);
    ProjectDatabase::InsertIntoFolderProjects(3, 10);
    ProjectDatabase::InsertIntoFolderProjects(3, 11);
    // Counts links in the folder and everything below it, not distinct projects. Folder 2 holds
    // project 10 and its subfolder 3 holds 10 and 11, which makes 3.
    EXPECT_EQ(ProjectDatabase::GetProjectsSubfolderCount(2), 3);
    EXPECT_EQ(ProjectDatabase::GetProjectsSubfolderCount(3), 2);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(10), 2);
    // With a folder id only that link goes. The call with -1 further down removes the remaining
    // link in folder 2 without naming it, so -1 stands for any folder.
    ProjectDatabase::DeleteFromFolderProjects(10, 3);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(10), 1);
    ProjectDatabase::DeleteFromFolderProjects(10, -1);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(10), 0);
}

// The closure rows that the parent chains of the folders table call for, against the rows the
// database keeps: what is missing and what is extra, empty when they agree.
std::string ClosureDifference(const std::filesystem::path& file, const std::string& key)
{
    // Maps each folder to its parent as the folders table has it; this is the independent source
    // the closure is checked against.
    std::map<int, int> parent;
    for (const auto& row : vndbtest::QuerySql(file, "SELECT fid, fparent FROM folders;", key))
        parent[std::stoi(row[0])] = std::stoi(row[1]);
    std::set<std::tuple<int, int, int>> wanted;
    // Walks from each folder up to its root and notes every folder on the way, itself included at
    // distance 0. With 1 > 2 > 3, folder 3 yields (3,3,0), (2,3,1) and (1,3,2).
    for (const auto& [folder, unused] : parent) {
        int current = folder;
        // The walk ends at a parent id that has no folder row, as with a root or after a parent
        // was deleted. The limit on the distance ends it as well if the parents form a loop, which
        // would otherwise run forever.
        for (int distance = 0; parent.count(current) && distance <= static_cast<int>(parent.size()); ++distance) {
            wanted.insert({current, folder, distance});
            // Indexing cannot add an entry to the map being iterated, because the loop condition
            // has just found this key.
            current = parent[current];
        }
    }
    std::set<std::tuple<int, int, int>> kept;
    for (const auto& row : vndbtest::QuerySql(file, "SELECT ancestor, descendant, distance FROM folderclosure;", key))
        kept.insert({std::stoi(row[0]), std::stoi(row[1]), std::stoi(row[2])});
    std::string difference;
    // Lists the rows of one set that the other lacks. It runs in both directions, since a check
    // for missing rows alone would not notice stale paths left after a move or a delete.
    auto list = [&](const auto& from, const auto& without, const char* what) {
        for (const auto& [a, d, n] : from)
            if (!without.count({a, d, n}))
                difference += std::string(what) + " (" + std::to_string(a) + "," + std::to_string(d) + ","
                              + std::to_string(n) + ") ";
    };
    list(wanted, kept, "missing");
    list(kept, wanted, "extra");
    return difference;
}

// Every write of the folders table leaves the closure exactly as the parent chains define it:
// a moved subtree takes new ancestors and distances, a deleted folder's paths go while the
// folders below it keep the paths among themselves.
TEST_F(ProjectDatabaseTest, FolderClosureFollowsTheParentChainsAfterEveryWrite)
{
    ProjectDatabase::InsertFolder(2, "A", 1);
    ProjectDatabase::InsertFolder(3, "B", 2);
    ProjectDatabase::InsertFolder(4, "C", 3);
    ProjectDatabase::InsertFolder(5, "D", 1);
    ProjectDatabase::InsertFolder(-2, "T", -1);
    EXPECT_EQ(ClosureDifference(m_file, kKey), "");
    // An absolute count beside the comparison, which would also be empty if both sides were.
    // Folder 3 has itself, folder 2 and folder 1 as ancestors, so 3 rows.
    EXPECT_EQ(vndbtest::QuerySql(m_file, "SELECT COUNT(*) FROM folderclosure WHERE descendant = 3;", kKey)[0][0], "3");

    // Folder 4 moves along below 3. Its paths from folder 2 must go and one from folder 5 must
    // appear.
    ProjectDatabase::UpdateFolderParent(3, 5);
    EXPECT_EQ(ClosureDifference(m_file, kKey), "");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(4), "All/D/B/C");

    // Folder 4 still names 3 as its parent, but that row is gone, so its chain ends at itself and
    // the path is just "C".
    ProjectDatabase::DeleteFolder(3);
    EXPECT_EQ(ClosureDifference(m_file, kKey), "");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(4), "C");

    // A folder orphaned by a delete can be attached again, and gets its ancestors back from the
    // new parent.
    ProjectDatabase::UpdateFolderParent(4, 2);
    EXPECT_EQ(ClosureDifference(m_file, kKey), "");
    EXPECT_EQ(ProjectDatabase::GetFolderPath(4), "All/A/C");
}

TEST_F(ProjectDatabaseTest, MovingAndCopyingProjectsBetweenFolders)
{
    InsertMeta(1, "a", "a", "d");
    InsertMeta(2, "b", "b", "d");
    ProjectDatabase::InsertIntoFolderProjects(5, 1);
    ProjectDatabase::InsertIntoFolderProjects(5, 2);
    ProjectDatabase::InsertIntoFolderProjects(7, 2);
    // Target folder first, then source; true keeps the source links. Project 2 is already in
    // folder 7 and must not be linked twice, so its count stays 2. Id 99 has no project row and
    // gets no link.
    ProjectDatabase::MoveProjectToFolder(7, 5, {1, 2, 99}, true);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(1), 2);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(2), 2);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(99), 0);
    // Now the links in folder 5 go and those in 7 stay, which leaves one link per project.
    ProjectDatabase::MoveProjectToFolder(7, 5, {1, 2}, false);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(1), 1);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(2), 1);
    // An empty selection is refused with an exception, not treated as a move of nothing.
    EXPECT_THROW(ProjectDatabase::MoveProjectToFolder(7, 5, {}, false), std::exception);
}

TEST_F(ProjectDatabaseTest, AFailedMoveLeavesTheLinksAsTheyWere)
{
    InsertMeta(1, "a", "a", "d");
    ProjectDatabase::InsertIntoFolderProjects(5, 1);
    // The trigger lets the link into folder 7 be written and refuses only the removal from folder
    // 5, so the failure comes in the middle of the move. A count of 2 would mean the first half
    // was kept.
    Sql("CREATE TRIGGER refuse BEFORE DELETE ON folderprojects WHEN OLD.fid = 5 "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_THROW(ProjectDatabase::MoveProjectToFolder(7, 5, {1}, false), std::exception);
    EXPECT_EQ(ProjectDatabase::GetProjectRefCount(1), 1) << "the link to the target must be rolled back";
}

TEST_F(ProjectDatabaseTest, ToolsAreStoredListedAndMoved)
{
    EXPECT_EQ(ProjectDatabase::GetNextToolId(), 1);
    DBObjects::Tool tool{1, "calc", "exe", "/usr/bin/calc", "Calculator", "abc", "/tmp", "-x", "icon.ico", 3};
    ProjectDatabase::InsertTool(tool);
    // The id is what must be unique. Tool keys may repeat, as the test with the shared key shows.
    EXPECT_THROW(ProjectDatabase::InsertTool(tool), std::exception);
    DBObjects::Tool found = ProjectDatabase::GetTool("calc");
    EXPECT_EQ(found.tid, 1);
    EXPECT_EQ(found.filename, "/usr/bin/calc");
    // The lookup by key does not fill in every field: the stored icon index 3 comes back as -1 and
    // the working directory empty. The folder listing below returns both.
    EXPECT_EQ(found.iconindex, -1);
    EXPECT_TRUE(found.workdir.empty());
    // A tool that is not found has id -1 and icon index 0, while a found one has icon index -1, so
    // callers should test the id.
    EXPECT_EQ(ProjectDatabase::GetTool("none").tid, -1);
    EXPECT_EQ(ProjectDatabase::GetTool("none").iconindex, 0);

    EXPECT_TRUE(ProjectDatabase::GetToolsInFolder(-1).empty()); // in no folder yet
    // The tool is linked to two folders, yet the list for -1, which covers the tools in any
    // folder, shows it once.
    ProjectDatabase::InsertFolderTools(-2, 1);
    ProjectDatabase::InsertFolderTools(-3, 1);
    auto tools = ProjectDatabase::GetToolsInFolder(-1);
    ASSERT_EQ(tools.size(), 1u);
    EXPECT_EQ(tools[0].workdir, "/tmp");
    EXPECT_EQ(tools[0].iconindex, 3);

    // The update goes by id and leaves the key alone: the new title is found under "calc",
    // although the object now says "other".
    tool.toolkey = "other";
    tool.title = "Calc 2";
    ProjectDatabase::UpdateTool(tool);
    EXPECT_EQ(ProjectDatabase::GetTool("calc").title, "Calc 2");
    EXPECT_EQ(ProjectDatabase::GetToolRefCount(1), 2);
    ProjectDatabase::DeleteToolReference(1, -3);
    EXPECT_EQ(ProjectDatabase::GetToolRefCount(1), 1);
    // Takes target, then source, like the move for projects; with false the link in -2 is replaced
    // by one in -4.
    ProjectDatabase::MoveToolToFolder(-4, -2, {1}, false);
    EXPECT_EQ(ProjectDatabase::GetToolsInFolder(-4).size(), 1u);
    ProjectDatabase::DeleteToolFolder(1);
    ProjectDatabase::DeleteTool(1);
    EXPECT_EQ(ProjectDatabase::GetToolRefCount(1), 0);
    EXPECT_EQ(ProjectDatabase::GetNextToolId(), 1);
}

TEST_F(ProjectDatabaseTest, CompoundsAreSavedByNameAndFormulaAndFilteredByElement)
{
    // The template's starter library is read like any other; the cases below start from none.
    ASSERT_FALSE(ProjectDatabase::GetCompounds().empty());
    // The list is fetched once, before the first delete, so removing rows does not disturb the
    // loop.
    for (const auto& c : ProjectDatabase::GetCompounds())
        ProjectDatabase::DeleteCompound(c.rowid);
    const char* formulas[] = {"Cl2", "KCl", "NaCl", "CO2", "HCO3", "CaCl2", "CaCO3", "Na2SO4"};
    for (const char* f : formulas) {
        DBObjects::Compound c;
        c.name = std::string("n-") + f;
        c.formula = f;
        // The first letter is stored as base element on purpose of telling it apart from the
        // filter: KCl has "K" here and is still found under "Cl".
        c.baseElement = std::string(f).substr(0, 1);
        c.category = f[0] == 'C' ? "carbon-ish" : "";
        c.pka = 1.25;
        ProjectDatabase::InsertOrReplaceCompound(c);
    }
    auto formulasOf = [](const std::vector<DBObjects::Compound>& list) {
        std::vector<std::string> v;
        for (const auto& c : list)
            v.push_back(c.formula);
        return v;
    };
    // Results come ordered by name, by byte value and not by alphabet: in the unfiltered list
    // below, CaCO3 precedes CaCl2 because a capital O sorts before a small l.
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("Cl")), (std::vector<std::string>{"Cl2", "KCl"}));
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("C")), (std::vector<std::string>{"CO2", "HCO3"}));
    // An empty element filters nothing out: every compound, ordered by name.
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("")),
              (std::vector<std::string>{"CO2", "CaCO3", "CaCl2", "Cl2", "HCO3", "KCl", "Na2SO4", "NaCl"}));
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("C", "", "")), (std::vector<std::string>{"CO2", "HCO3"}));
    // "All" lifts the element filter just as an empty element does.
    EXPECT_EQ(ProjectDatabase::GetCompounds("All", "", "").size(), 8u);
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("", "na", "")), (std::vector<std::string>{"Na2SO4", "NaCl"}));
    // Four compounds share this category and four have an empty one. A category is returned once,
    // and the empty one is left out.
    EXPECT_EQ(ProjectDatabase::GetCompoundCategories(), std::vector<std::string>{"carbon-ish"});
    // The typed text is a pattern: "%" and "_" are wildcards.
    DBObjects::Compound odd;
    odd.name = "50% caustic_soda";
    odd.formula = "NaOH";
    ProjectDatabase::InsertOrReplaceCompound(odd);
    // With the extra compound there are 9. If "%" and "_" were taken literally, only that
    // compound's name would contain them and the searches would find 1.
    const std::size_t all = ProjectDatabase::GetCompounds().size();
    for (const char* text : {"%", "_"})
        EXPECT_EQ(ProjectDatabase::GetCompounds("", text, "").size(), all) << text;
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("", "caustic_s", "")), std::vector<std::string>{"NaOH"});
    // The name reads "50% caustic_soda" and does not contain "50%soda", so the match needs "%" to
    // span the text in between.
    EXPECT_EQ(formulasOf(ProjectDatabase::GetCompounds("", "50%soda", "")), std::vector<std::string>{"NaOH"});
    ProjectDatabase::DeleteCompound(ProjectDatabase::GetCompounds("", "caustic", "").at(0).rowid);

    DBObjects::Compound update;
    update.name = "n-KCl";
    update.formula = "KCl";
    update.valency = 5;
    // The row id is taken before the save, to prove that saving the same name and formula keeps
    // the row's identity.
    const int rowid = ProjectDatabase::GetCompounds("", "n-KCl", "").at(0).rowid;
    ProjectDatabase::InsertOrReplaceCompound(update);
    EXPECT_EQ(ProjectDatabase::GetCompound(rowid).valency, 5);
    // Saving replaces the whole row and does not merge: the pka of 1.25 stored earlier is gone,
    // because the new object did not set one.
    EXPECT_EQ(ProjectDatabase::GetCompound(rowid).pka, 0.0);
    EXPECT_EQ(ProjectDatabase::GetCompounds().size(), 8u);
    // The same name with another formula is another compound.
    update.formula = "KCl2";
    ProjectDatabase::InsertOrReplaceCompound(update);
    EXPECT_EQ(ProjectDatabase::GetCompounds().size(), 9u);
    EXPECT_EQ(ProjectDatabase::GetCompound(rowid).formula, "KCl");
    // The name is still "n-KCl", so this search finds the row by its formula; the text is matched
    // against both.
    ProjectDatabase::DeleteCompound(ProjectDatabase::GetCompounds("", "KCl2", "").at(0).rowid);
    ProjectDatabase::DeleteCompound(rowid);
    // A missing compound comes back with row id 0 instead of an exception.
    EXPECT_EQ(ProjectDatabase::GetCompound(rowid).rowid, 0);
}

TEST_F(ProjectDatabaseTest, ConversionRatesAndUserWaterLibraryRoundTrip)
{
    // No rate has been saved in this test, and the answer is then 1.0, which leaves an amount
    // unchanged when multiplied.
    EXPECT_EQ(ProjectDatabase::GetConversionRate("EUR"), 1.0);
    EXPECT_TRUE(ProjectDatabase::SetConversionRate("EUR", 1.0867));
    EXPECT_TRUE(ProjectDatabase::SetConversionRate("EUR", 1.0912));
    EXPECT_EQ(ProjectDatabase::GetConversionRate("EUR"), 1.0912);

    ASSERT_EQ(ProjectDatabase::WaterLib_GetUserCategories().size(), 1u);
    EXPECT_TRUE(ProjectDatabase::WaterLib_GetUserCategories()[0].userEntry);
    const int country = ProjectDatabase::GetNextWaterLibCountryId();
    EXPECT_TRUE(ProjectDatabase::WaterLib_SaveUserCountry(country, "Utopia"));
    // An id already in use is refused with false. The lookup of "Utopia" below shows that the
    // first name was kept.
    EXPECT_FALSE(ProjectDatabase::WaterLib_SaveUserCountry(country, "Again"));
    const int water = ProjectDatabase::GetNextWaterLibWatersId();
    EXPECT_TRUE(ProjectDatabase::WaterLib_SaveUserWater(water, country, "Town", "Well"));
    EXPECT_TRUE(ProjectDatabase::WaterLib_SaveUserLiquidDetail(water, "ph", "liquid", "pH", "7.2", ""));
    // Saving the same detail of the same water again overwrites it, so the analysis below has one
    // entry with 7.4 and not two.
    EXPECT_TRUE(ProjectDatabase::WaterLib_SaveUserLiquidDetail(water, "ph", "liquid", "pH", "7.4", ""));

    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserCountry("Utopia").id, country);
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserCountry("Nowhere").id, -1);
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserCountries(1).size(), 1u);
    // No criteria means no restriction. With two entries both must fit: the same country is found
    // with 1 and not with 2.
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserWatersByCriteria({}).size(), 1u);
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserWatersByCriteria({country, 1}).size(), 1u);
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserWatersByCriteria({country, 2}).size(), 0u);
    EXPECT_EQ(ProjectDatabase::WaterLib_GetUserWatersByValues(-1, "town", "WELL", -1).size(), 1u);
    // Place and source are patterns as the caller gives them.
    for (const auto& [place, source] : std::vector<std::pair<const char*, const char*>>{
             {"%", "%"}, {"T_wn", "Well"}, {"Town", "W%"}})
        EXPECT_EQ(ProjectDatabase::WaterLib_GetUserWatersByValues(-1, place, source, -1).size(), 1u) << place;
    // The pattern has to cover the whole text, though case is ignored. "Tow" does not find "Town";
    // a caller wanting partial matches must add the wildcards.
    EXPECT_TRUE(ProjectDatabase::WaterLib_GetUserWatersByValues(-1, "Tow", "Well", -1).empty());
    const auto analysis = ProjectDatabase::WaterLib_GetUserAnalysisById(water);
    ASSERT_EQ(analysis.size(), 1u);
    // The returned name is put together from the kind and the key of the detail, "liquid" and
    // "ph".
    EXPECT_EQ(analysis[0].name, "liquid/ph");
    EXPECT_EQ(analysis[0].value, "7.4");

    EXPECT_TRUE(ProjectDatabase::WaterLib_DeleteUserCountry(country));
    EXPECT_TRUE(ProjectDatabase::WaterLib_GetUserWatersByCriteria({}).empty()); // its country row is gone
    EXPECT_TRUE(ProjectDatabase::WaterLib_DeleteUserWater(water));
}

// A name written twice keeps one row, with the second value and type word; a tool key that two
// tools share finds neither; a folder pattern matches its own folder, not a longer id it begins.
TEST_F(ProjectDatabaseTest, KeysNamePatternsAndSharedToolKeys)
{
    ProjectDatabase::SetUserParameter("/Settings/Twice", 42);
    ProjectDatabase::SetUserParameter("/Settings/Twice", std::string("abc"));
    using Rows = std::vector<std::vector<std::string>>;
    // Read from the table itself, because the getters convert the text and would show neither the
    // type word nor a second row.
    EXPECT_EQ(vndbtest::QuerySql(m_file, "SELECT ptype, pvalue FROM user_params WHERE pname='/Settings/Twice';", kKey),
              (Rows{{"string", "abc"}}));

    ProjectDatabase::InsertTool({1, "shared", "exe", "/bin/a", "A", "c1", "/w", "-p", "a.ico", 2});
    ProjectDatabase::InsertTool({2, "shared", "exe", "/bin/b", "B", "c2", "/w", "-p", "b.ico", 3});
    // With two candidates the lookup does not pick one; it answers exactly as for an unknown key.
    const DBObjects::Tool none = ProjectDatabase::GetTool("shared");
    EXPECT_EQ(none.tid, -1);
    EXPECT_EQ(none.iconindex, 0);
    for (const std::string* text : {&none.toolkey, &none.tooltype, &none.filename, &none.title, &none.checksum,
                                    &none.workdir, &none.params, &none.iconfile})
        EXPECT_TRUE(text->empty()) << *text;

    // The ids 12 and 120 share their first digits, so a pattern that is not closed at the end
    // would catch both.
    ProjectDatabase::InsertIntoFolderProjects(12, 5);
    ProjectDatabase::InsertIntoFolderProjects(120, 5);
    ProjectDatabase::DeleteFromFolderProjects(5, 12);
    EXPECT_EQ(vndbtest::QuerySql(m_file, "SELECT fid FROM folderprojects WHERE pid=5;", kKey), (Rows{{"120"}}));
    // The same check for tool folders, whose ids are negative: the list for -12 must not include
    // the tool in -120.
    ProjectDatabase::InsertFolderTools(-12, 1);
    ProjectDatabase::InsertFolderTools(-120, 2);
    const auto inFolder = ProjectDatabase::GetToolsInFolder(-12);
    ASSERT_EQ(inFolder.size(), 1u);
    EXPECT_EQ(inFolder[0].tid, 1);
}

// Without the session every operation says so, also those that otherwise answer a failure with
// a default, a flag or the identifier 1: none of them may pass for a database that answered.
TEST_F(ProjectDatabaseTest, WithoutTheSessionEveryOperationReportsTheMissingConnection)
{
    ProjectDatabase::Close();
    // The results are thrown away because only the exception counts here. The names serve to
    // identify an operation in a failure message.
    const std::pair<const char*, std::function<void()>> operations[] = {
        {"GetUserParameter", [] { std::string v; ProjectDatabase::GetUserParameter("p", v, std::string("d")); }},
        {"SetUserParameter", [] { ProjectDatabase::SetUserParameter("p", 1.5); }},
        {"GetNotShowDialogValue", [] { ProjectDatabase::GetNotShowDialogValue("p"); }},
        {"GetNextMetaProjectId", [] { ProjectDatabase::GetNextMetaProjectId(); }},
        {"GetSortedProjectInfo", [] { ProjectDatabase::GetSortedProjectInfo(1, 0, false, {}); }},
        {"GetNextFolderId", [] { ProjectDatabase::GetNextFolderId(); }},
        {"GetFolderPath", [] { ProjectDatabase::GetFolderPath(1); }},
        {"GetTool", [] { ProjectDatabase::GetTool("k"); }},
        {"GetCompounds", [] { ProjectDatabase::GetCompounds("All", "", ""); }},
        {"GetConversionRate", [] { ProjectDatabase::GetConversionRate("EUR"); }},
        {"SetConversionRate", [] { ProjectDatabase::SetConversionRate("EUR", 1.1); }},
        {"WaterLib_SaveUserCountry", [] { ProjectDatabase::WaterLib_SaveUserCountry(5, "x"); }},
        {"WaterLib_DeleteUserWater", [] { ProjectDatabase::WaterLib_DeleteUserWater(5); }},
        {"GetNextWaterLibWatersId", [] { ProjectDatabase::GetNextWaterLibWatersId(); }},
    };
    for (const auto& [name, operation] : operations) {
        // An operation that returns normally is recorded as a failure and the loop goes on, so one
        // run names all that answer. Only logic_error is caught; another exception type ends the
        // test as failed.
        try {
            operation();
            ADD_FAILURE() << name << " answered without a session";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "No database connection (Project Database).") << name;
        }
    }
}

#ifdef VNDB_TEST_WITH_CIPHER
TEST_F(ProjectDatabaseTest, EncryptedFileHidesItsContentAndNeedsTheKey)
{
    ProjectDatabase::SetUserParameter("/Licensee/Name", std::string("PLAINTEXT-MARKER-123"));
    // Closes the session first, so that the raw bytes are read when the facade no longer works on
    // the file.
    ProjectDatabase::Close();
    EXPECT_EQ(ReadFile(m_file).find("PLAINTEXT-MARKER-123"), std::string::npos);

    // Opening with a wrong key does not throw by itself. It shows at the first read, where the
    // parameter getter answers its default while the project query throws.
    Reopen("ffffffffffffffffffffffffffffffff");
    std::string name;
    ProjectDatabase::GetUserParameter("/Licensee/Name", name, "default");
    EXPECT_EQ(name, "default"); // unreadable: the getter falls back, nothing crashes
    EXPECT_THROW(ProjectDatabase::GetMetaProjectPids("a", "b"), std::exception);

    // The right key still reads the value, so the session with the wrong key left the content
    // intact.
    Reopen(kKey);
    ProjectDatabase::GetUserParameter("/Licensee/Name", name, "default");
    EXPECT_EQ(name, "PLAINTEXT-MARKER-123");
}
#endif

TEST_F(ProjectDatabaseTest, CorruptFileFailsWithAnErrorNotACrash)
{
    ProjectDatabase::Close();
    {
        // The stream lives in its own block so that it is flushed and closed before the file is
        // opened again.
        std::ofstream out(m_file, std::ios::binary | std::ios::trunc);
        // A repeated byte cannot pass for a database, as an SQLite file begins with a fixed header
        // text.
        out << std::string(4096, '\x5a');
    }
    // Stands outside the check because opening must succeed: SQLite does not read the content
    // until it is first needed.
    ProjectDatabase::OpenDB(m_file.string(), DBType::SQLITE3);
    // Either statement may be the one that throws; the test asks only that the damage shows by the
    // time of the first query.
    EXPECT_ANY_THROW({
        ProjectDatabase::Decrypt(kKey);
        ProjectDatabase::GetMetaProjectPids("a", "b");
    });
}

} // namespace

TEST_F(ProjectDatabaseTest, EveryRefusedParameterWriteIsReportedToTheHandler)
{
    std::vector<std::pair<std::string, std::string>> reported;
    // The facade keeps this handler in static state, and it refers to the local vector above. It
    // is replaced by an empty one at the end of the test, before that vector goes away.
    ProjectDatabase::SetWriteFailureHandler(
        [&](const std::string& name, const std::string& error) { reported.emplace_back(name, error); });
    EXPECT_TRUE(ProjectDatabase::SetUserParameter("fine", std::string("1")));
    EXPECT_TRUE(reported.empty());

    // The file refuses writes from now on, as a damaged or read-only one would.
    ProjectDatabase::Close();
    // A trigger stands in for a write error, as it lets reads go on while each insert into the
    // table fails with a known message.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON user_params BEGIN SELECT RAISE(ABORT, 'write refused'); END;");
    Reopen(kKey);
    // A refused write returns false and does not throw, for the text and the integer overload
    // alike. The handler is told of each one, not just the first.
    EXPECT_FALSE(ProjectDatabase::SetUserParameter("/Settings/Country", std::string("DE")));
    EXPECT_FALSE(ProjectDatabase::SetUserParameter("count", 3));
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[0].first, "/Settings/Country");
    // Searches within the message instead of comparing it whole, so text added around the
    // database's own words does not matter.
    EXPECT_NE(reported[0].second.find("write refused"), std::string::npos);
    EXPECT_EQ(reported[1].first, "count");
    ProjectDatabase::SetWriteFailureHandler({});
}

/*
 * Sends project data through its XML form, its memory snapshot and a fake project database, and
 * compares what comes back with what went in. A filled project comes from FillSample, and ToXml
 * gives the text by which two projects are compared as a whole. The database is one object shared
 * by the tests, so the fixture empties it before a test starts. Other tests hand literal XML to
 * Load and check which ids, details and groups it takes, and that an unreadable id leaves the
 * project as it was. The last two follow the parts plain project data carries along without
 * reading them itself: module groups and stored runs.
 */
#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include <vnproject/ProjectData.h>
#include <vnproject/groups/IEXProjectData.h>
#include <vnproject/groups/ROProjectData.h>

#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using testsupport::FakeDatabaseEnvironment;
using testsupport::FillSample;
using testsupport::ToXml;

namespace
{

// The test framework builds a new fixture object for each test, so the logger is new each time,
// while the database outlives them and has to be reset by hand.
class ProjectDataTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Bound by reference on purpose: a copy would be emptied while the shared database kept
        // its rows.
        auto& db = FakeDatabaseEnvironment::Db();
        db.projects.clear();
        db.blobs.clear();
        // The test of a failed store leaves this switch on; without the reset, later saves in the
        // same process would fail too.
        db.failStore = false;
    }
    LoggerRef logger;
};

// The document owns the tree, so the returned root is valid only as long as the caller keeps doc
// alive. A text that does not parse is recorded as a failure but does not end the test.
wxXmlNode* Parse(wxXmlDocument& doc, const char* xml)
{
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc.Load(in));
    return doc.GetRoot();
}

} // namespace

// The walk goes from sibling to sibling, so it checks the order of the elements as well as their
// names.
TEST_F(ProjectDataTest, XmlFormHasDetailsThenLiquidsInIdOrder)
{
    ProjectData data(logger);
    FillSample(data);
    wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
    data.Save(&root);
    // Save adds a project element below the node it is given and leaves that node's own name
    // alone, so the project is the root's first child.
    wxXmlNode* project = root.GetChildren();
    ASSERT_EQ(project->GetName(), "project");
    EXPECT_EQ(project->GetAttribute("id"), "5");
    EXPECT_EQ(project->GetChildren()->GetName(), "details");
    wxXmlNode* liquids = project->GetChildren()->GetNext();
    ASSERT_EQ(liquids->GetName(), "liquids");
    // The ids are joined without a separator: liquids 0, 1 and 3 give "013", so a wrong order and
    // a missing or extra liquid all show in one comparison.
    wxString ids;
    for (wxXmlNode* l = liquids->GetChildren(); l; l = l->GetNext())
        ids += l->GetAttribute("id");
    EXPECT_EQ(ids, "013");

    // Without liquids the group is left out altogether: the details element has no next sibling,
    // not an empty liquids element.
    ProjectData empty(logger);
    wxXmlNode root2(wxXML_ELEMENT_NODE, "zuvuvuz");
    empty.Save(&root2);
    EXPECT_EQ(root2.GetChildren()->GetChildren()->GetNext(), nullptr);
}

TEST_F(ProjectDataTest, RoundTripsThroughXml)
{
    ProjectData data(logger);
    FillSample(data);
    wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
    data.Save(&root);
    ProjectData back(logger);
    // Load wants the project element itself, not the root around it.
    ASSERT_TRUE(back.Load(root.GetChildren()));
    EXPECT_EQ(ToXml(back), ToXml(data));
    EXPECT_EQ(back.GetId(), 5);
}

TEST_F(ProjectDataTest, RoundTripsThroughAMemorySnapshot)
{
    ProjectData data(logger);
    FillSample(data);
    // LoadFromMemory reads from the same output stream SaveToMemory filled and leaves its bytes in
    // place: the stream restores the project a second time further down.
    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));
    ProjectData back(logger);
    ASSERT_TRUE(back.LoadFromMemory(snapshot));
    EXPECT_EQ(ToXml(back), ToXml(data));
    // The title holds markup characters and quotes, so a value escaped twice, or not at all, would
    // come back changed.
    EXPECT_EQ(back.GetProjectTitle(), "Well water <RO> & \"blend\"");
    EXPECT_EQ(back.GetState(), "E");
    // A snapshot restores earlier values over later edits.
    back.GetLiquid(1)->FindDetail("liquid/temp")->SetValue(99.0);
    ASSERT_TRUE(back.LoadFromMemory(snapshot));
    // The edit to 99.0 is gone and the sample's 11.25 is back, so loading over a filled project
    // replaces values that are already there.
    EXPECT_DOUBLE_EQ(back.GetLiquid(1)->FindDetail("liquid/temp")->GetDoubleValue(), 11.25);
}

TEST_F(ProjectDataTest, RoundTripsThroughTheProjectDatabase)
{
    auto& db = FakeDatabaseEnvironment::Db();
    // An existing row 41 makes the next new id 42. With an empty table the test could not tell
    // counting on from starting at 1.
    db.projects[41] = {};
    ProjectData data(logger);
    FillSample(data);
    ASSERT_TRUE(data.SaveToDatabase());
    EXPECT_EQ(data.GetProjectId(), 42);
    // at() throws when the row is missing, where operator[] would quietly add an empty one and the
    // checks would then compare against that.
    const auto& row = db.projects.at(42);
    EXPECT_EQ(row.mtype, "RO");
    EXPECT_EQ(row.mversion, 2);
    EXPECT_EQ(row.dversion, 7);
    EXPECT_EQ(row.prjdate, "2024-03-15 00:00:00");
    // The literal is split before the 1 because a hex escape takes in all hex digits that follow:
    // without the split, BC1 would be read as one number.
    EXPECT_EQ(row.prjno, "P-2024/\xC3\xBC"
                         "1");
    EXPECT_EQ(row.prjstate, "E");

    // The fresh project gets nothing but the project id; the row to read is found by it.
    ProjectData back(logger);
    back.SetProjectId(42);
    ASSERT_TRUE(back.LoadFromDatabase());
    EXPECT_EQ(ToXml(back), ToXml(data));

    // A second save replaces the same row.
    ASSERT_TRUE(data.SaveToDatabase());
    EXPECT_EQ(data.GetProjectId(), 42);
    // The two rows are 41, put in above, and 42. Had the second save added a row instead of
    // replacing its own, there would be three.
    EXPECT_EQ(db.projects.size(), 2u);
}

TEST_F(ProjectDataTest, FailedStoreLeavesTheProjectUnstored)
{
    auto& db = FakeDatabaseEnvironment::Db();
    db.failStore = true;
    ProjectData data(logger);
    FillSample(data);
    // A store that fails comes out of SaveToDatabase as an exception, not as a false result, so
    // callers have to be ready for both.
    EXPECT_THROW(data.SaveToDatabase(), std::runtime_error);
    // The id stays 0 and neither table keeps a part of the save, so the same project can be told
    // from a stored one afterwards.
    EXPECT_EQ(data.GetProjectId(), 0);
    EXPECT_TRUE(db.projects.empty());
    EXPECT_TRUE(db.blobs.empty());
}

TEST_F(ProjectDataTest, FirstSaveOnAnEmptyTableGetsPidOne)
{
    ProjectData data(logger);
    FillSample(data);
    ASSERT_TRUE(data.SaveToDatabase());
    // With no row to count on from, numbering starts at 1, and 0 remains the id of a project that
    // was not stored.
    EXPECT_EQ(data.GetProjectId(), 1);
}

// The first project goes through ExtractInfo three times: to make a uuid, to keep it, and to be
// refused after a change of version. The second lacks its module type, the third has no details at
// all.
TEST_F(ProjectDataTest, ExtractInfoRules)
{
    ProjectData v1(logger);
    DetailList& d = v1.GetDetails();
    testsupport::AddDetail(d, "project", "mtype", "string", "", "VE");
    testsupport::AddDetail(d, "project", "mversion", "long", "", "1");
    testsupport::AddDetail(d, "project", "prj.no", "string", "", "7");
    testsupport::AddDetail(d, "project", "prj.date", "date", "", "2020-01-02");
    testsupport::AddDetail(d, "project", "prj.title", "string", "", "T");
    testsupport::AddDetail(d, "project", "ac.agent", "string", "", "A");
    ASSERT_TRUE(v1.ExtractInfo());
    EXPECT_EQ(v1.GetMasterVersion(), 1);
    // wxDateTime takes day, month, year, so 2020-01-02 is the second of January.
    EXPECT_EQ(v1.GetModDate(), wxDateTime(2, wxDateTime::Jan, 2020));
    // None of the details added above is a uuid: ExtractInfo made one and also wrote it into the
    // details. Its 36 characters are 32 hex digits, in capitals, and 4 hyphens, the first at index
    // 8 and the last at index 23.
    const wxString uuid = v1.GetProjectUuid();
    EXPECT_EQ(uuid.length(), 36u);
    EXPECT_TRUE(uuid.IsSameAs(uuid.Upper()));
    EXPECT_EQ(uuid[8], '-');
    EXPECT_EQ(uuid[23], '-');
    EXPECT_EQ(v1.GetDetails().GetDetail("project/prj.uuid")->GetStringValue(), uuid);
    // A second run must find the uuid in the details and keep it; a new one on each call would
    // give the same project a new identity every time.
    ASSERT_TRUE(v1.ExtractInfo());
    EXPECT_EQ(v1.GetProjectUuid(), uuid);

    // Only the version changes, from 1 to 2, and the same details are now refused: what
    // ExtractInfo asks for depends on the version it reads.
    v1.GetDetails().GetDetail("project/mversion")->SetValue(2L);
    EXPECT_FALSE(v1.ExtractInfo());

    // An empty module type is reported as an assertion and the rest is still read.
    static std::vector<wxString> asserted;
    // The list is static and so outlives the test function; it is emptied here in case the test is
    // repeated in one process.
    asserted.clear();
    // The handler is a plain function pointer, so the lambda cannot capture anything. It can reach
    // the list because that is static.
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString& msg) { asserted.push_back(msg); });
    ProjectData untyped(logger);
    DetailList& u = untyped.GetDetails();
    testsupport::AddDetail(u, "project", "mtype", "string", "", "");
    testsupport::AddDetail(u, "project", "mversion", "long", "", "1");
    testsupport::AddDetail(u, "project", "prj.no", "string", "", "8");
    testsupport::AddDetail(u, "project", "prj.date", "date", "", "2021-03-04");
    testsupport::AddDetail(u, "project", "prj.title", "string", "", "U");
    testsupport::AddDetail(u, "project", "ac.agent", "string", "", "A");
    const bool extracted = untyped.ExtractInfo();
    // The old handler is put back before the first check: a failing ASSERT leaves the function at
    // once, and the recording handler would otherwise stay in place for later tests.
    wxSetAssertHandler(previous);
    EXPECT_TRUE(extracted);
    ASSERT_EQ(asserted.size(), 1u);
    EXPECT_EQ(asserted[0], "No module type found in details");
    EXPECT_EQ(untyped.GetModDate(), wxDateTime(4, wxDateTime::Mar, 2021));

    ProjectData none(logger);
    // Setting a version on a project without details has no effect: 9 goes in and 0 is read back.
    none.SetModuleVersion(9);
    EXPECT_EQ(none.GetModuleVersion(), 0);
}

TEST_F(ProjectDataTest, LoadRules)
{
    wxXmlDocument doc;
    wxXmlNode* root = Parse(doc, R"(<zuvuvuz><project id="3"><details>
        <detail class="project" name="a" type="long" value="1"/></details>
        <liquids><liquid id="2"><details><detail class="liquid" name="t" type="double" value="1"/></details></liquid>
        <liquid id="2"><details><detail class="liquid" name="u" type="double" value="2"/></details></liquid></liquids>
        </project></zuvuvuz>)");
    ProjectData data(logger);
    ASSERT_TRUE(data.Load(root->GetChildren()));
    // Both elements carry the id 2, so they end up as one liquid holding the details of both, t
    // from the first and u from the second.
    ASSERT_EQ(data.GetLiquids().size(), 1u);
    EXPECT_EQ(data.GetLiquid(2)->GetDetails().Size(), 2u);

    wxXmlDocument noId;
    wxXmlNode* r2 =
        Parse(noId, R"(<zuvuvuz><project><details><detail class="project" name="a" type="long" value="1"/>
        </details></project></zuvuvuz>)");
    ProjectData other(logger);
    // An element without an id attribute is skipped, not refused: Load returns true but takes no
    // details. An id that is there but unreadable, the empty one included, makes Load fail
    // instead, as later tests show.
    EXPECT_TRUE(other.Load(r2->GetChildren()));
    EXPECT_TRUE(other.GetDetails().IsEmpty());

    ProjectData unreadable(logger);
    wxMemoryOutputStream garbage;
    // Three bytes that are no snapshot must give a false result, not an exception.
    garbage.Write("xyz", 3);
    EXPECT_FALSE(unreadable.LoadFromMemory(garbage));
}

// An id beyond 32 bits is no id: nothing of the element is taken, the load fails (also where no
// module reads its own elements, as for a step holding data only) and the project is left as it
// was (id, details and liquids).
TEST_F(ProjectDataTest, AnIdBeyondThirtyTwoBitsLeavesTheProjectAsItWas)
{
    using Make = std::function<std::unique_ptr<ProjectData>(const LoggerRef&)>;
    const struct
    {
        const char* kind;
        // A factory, not an object, because each id needs a new project: anything taken from one
        // element would spoil the checks of the next.
        Make make;
    } kinds[] = {
        {"plain", [](const LoggerRef& l) { return std::make_unique<ProjectData>(l); }},
        {"ion exchange", [](const LoggerRef& l) { return std::make_unique<IEXProjectData>(l); }},
        {"membrane", [](const LoggerRef& l) { return std::make_unique<ROProjectData>(l); }},
    };
    // The first two ids lie one past either end of the 32-bit range. "12x" starts with digits, so
    // a reader that stops at the first other character would take it as 12.
    for (const auto& k : kinds)
        for (const char* id : {"2147483648", "-2147483649", "4294967303", "abc", "12x"})
        {
            std::unique_ptr<ProjectData> data = k.make(logger);
            // The 7 tells an untouched id from a taken one. 4294967303 is 2^32 + 7 and would also
            // give 7 if cut to 32 bits; for it the failed load and the empty lists make the
            // difference.
            data->SetId(7);
            const std::string xml = std::string("<zuvuvuz><project id=\"") + id + R"("><details>
                <detail class="project" name="a" type="long" value="1"/></details>
                <liquids><liquid id="2"><details><detail class="liquid" name="t" type="double" value="1"/>
                </details></liquid></liquids></project></zuvuvuz>)";
            wxXmlDocument doc;
            wxXmlNode* root = Parse(doc, xml.c_str());
            EXPECT_FALSE(data->Load(root->GetChildren())) << k.kind << " " << id;
            EXPECT_EQ(data->GetId(), 7) << k.kind << " " << id;
            EXPECT_TRUE(data->GetDetails().IsEmpty()) << k.kind << " " << id;
            EXPECT_TRUE(data->GetLiquids().empty()) << k.kind << " " << id;
        }
}

// The project's id is a 32-bit number in every file: a larger one is as unreadable as letters, so
// the element's children are not read and the id is not taken (it would be written back as no
// 32-bit reader reads it).
TEST_F(ProjectDataTest, AnIdBeyondThirtyTwoBitsIsReadAsNoId)
{
    // Both ends of the range are read, and the next number beyond either is not. 4294967297 is
    // 2^32 + 1 and would pass as 1 if it were cut to 32 bits.
    const struct
    {
        const char* id;
        bool read;
    } cases[] = {
        {"2147483647", true}, {"-2147483648", true}, {"2147483648", false}, {"-2147483649", false},
        {"4294967297", false}, {"abc", false},
    };
    for (const auto& c : cases)
    {
        wxXmlDocument doc;
        const std::string xml = std::string("<zuvuvuz><project id=\"") + c.id +
                                R"("><details><detail class="project" name="a" type="long" value="1"/></details>
            </project></zuvuvuz>)";
        wxXmlNode* root = Parse(doc, xml.c_str());
        ProjectData data(logger);
        const long before = data.GetId();
        EXPECT_EQ(data.Load(root->GetChildren()), c.read) << c.id;
        EXPECT_EQ(data.GetDetails().IsEmpty(), !c.read) << c.id;
        // The conversion runs only for the ids that can be read; std::stol would throw on "abc".
        EXPECT_EQ(data.GetId(), c.read ? std::stol(c.id) : before) << c.id;
    }
}

// A project holding data only (no module reads its elements) that is loaded again from an element
// whose id cannot be read keeps all it held, its module elements too, so that saving it again
// writes what was stored before.
TEST_F(ProjectDataTest, AnUnreadableIdKeepsWhatAProjectOfDataOnlyHeld)
{
    wxXmlDocument good;
    wxXmlNode* goodRoot = Parse(good, R"(<zuvuvuz><project id="5"><details>
        <detail class="project" name="a" type="long" value="1"/></details>
        <liquids><liquid id="2"><details><detail class="liquid" name="t" type="double" value="1"/>
        </details></liquid></liquids><filters><filter id="1"/></filters></project></zuvuvuz>)");
    for (const char* id : {"abc", "", "2147483648", "99999999999999999999"})
    {
        // Built and loaded anew for each id, so that one bad load cannot hide the effect of the
        // next.
        ProjectData data(logger);
        ASSERT_TRUE(data.Load(goodRoot->GetChildren()));
        const wxString before = ToXml(data);
        // The bad element differs in its detail and in its group from the good one, so any part
        // taken from it would show in the text.
        const std::string xml = std::string("<zuvuvuz><project id=\"") + id + R"("><details>
            <detail class="project" name="b" type="long" value="2"/></details>
            <steps><step id="3"/></steps></project></zuvuvuz>)";
        wxXmlDocument bad;
        wxXmlNode* badRoot = Parse(bad, xml.c_str());
        EXPECT_FALSE(data.Load(badRoot->GetChildren())) << "id \"" << id << "\"";
        EXPECT_EQ(ToXml(data), before) << "id \"" << id << "\"";
    }
}

// A detail the program could not have written (no name, no class) marks the document as
// damaged: the project data must not report it as read, whether the detail stands among the
// project details or in a liquid.
TEST_F(ProjectDataTest, ADamagedDetailFailsTheLoad)
{
    // In the first case a sound detail follows the damaged one and must not make up for it. In the
    // last the project's own details are empty, so the failure can come only from the liquid.
    const struct
    {
        const char* where;
        const char* inner;
    } cases[] = {
        {"project detail without a name", R"(<details><detail class="project" type="long" value="1"/>
            <detail class="project" name="b" type="long" value="2"/></details>)"},
        {"project detail without a class", R"(<details><detail name="a" type="long" value="1"/></details>)"},
        {"liquid detail without a name", R"(<details/><liquids><liquid id="2"><details>
            <detail class="liquid" type="double" value="1"/></details></liquid></liquids>)"},
    };
    for (const auto& c : cases)
    {
        wxXmlDocument doc;
        const std::string xml = std::string("<zuvuvuz><project id=\"3\">") + c.inner + "</project></zuvuvuz>";
        wxXmlNode* root = Parse(doc, xml.c_str());
        ProjectData data(logger);
        EXPECT_FALSE(data.Load(root->GetChildren())) << c.where;
    }
}

TEST_F(ProjectDataTest, GroupElementsAndCopies)
{
    wxXmlDocument doc;
    wxXmlNode* root = Parse(doc, R"(<g><a id="07"/><b id="-3"><x/></b><c id="7x"/><d id=""/><e/><f id="2147483647"/><h id="2147483648"/><i id="-2147483649"/></g>)");
    std::vector<std::pair<bool, long>> results;
    for (wxXmlNode* n = root->GetChildren(); n; n = n->GetNext())
    {
        // Each element is loaded into a new group with the id 99, so 99 afterwards means that no
        // id was taken.
        ProjectDataGroup g(99, "stage", logger);
        const bool ok = g.Load(n);
        results.emplace_back(ok, g.GetId());
    }
    // A leading zero is read as decimal, so "07" is 7, and an unknown child does not disturb b.
    // The element e has no id and fails here, unlike a project element without one.
    EXPECT_EQ(results, (std::vector<std::pair<bool, long>>{
                           {true, 7}, {true, -3}, {false, 99}, {false, 99}, {false, 99},
                           {true, 2147483647}, {false, 99}, {false, 99}}));

    ProjectDataGroup a(1, "pass", logger), b(2, "stage", logger);
    testsupport::AddDetail(a.GetDetails(), "pass", "x", "double", "", "1");
    // Ids and details change places but the node names stay: a keeps "pass" while it takes over
    // the id 2 and the empty details.
    swap(a, b);
    EXPECT_EQ(a.GetId(), 2);
    EXPECT_EQ(a.GetNodeName(), "pass");
    EXPECT_TRUE(a.GetDetails().IsEmpty());
    EXPECT_NE(b.FindDetail("pass/x"), nullptr);

    // A copy has details of its own: setting 5.0 in it leaves 1.0 in the group it was made from.
    ProjectDataGroup copy(b);
    copy.FindDetail("pass/x")->SetValue(5.0);
    EXPECT_DOUBLE_EQ(b.FindDetail("pass/x")->GetDoubleValue(), 1.0);

    wxXmlNode parent(wxXML_ELEMENT_NODE, "p");
    // The id 0 is written like any other, and a group without details still gets its empty details
    // element.
    ProjectDataGroup(0, "stage", logger).Save(&parent);
    EXPECT_EQ(parent.GetChildren()->GetAttribute("id"), "0");
    EXPECT_EQ(parent.GetChildren()->GetChildren()->GetName(), "details");
}

// Data read without its module (export, import and copies in the main window) keeps the
// module's own groups as they were.
TEST_F(ProjectDataTest, PlainDataKeepsTheModuleGroupsItDoesNotKnow)
{
    ProjectData sample(logger);
    FillSample(sample);
    wxXmlNode root(wxXML_ELEMENT_NODE, "zuvuvuz");
    sample.Save(&root);
    wxXmlDocument groups;
    Parse(groups, R"(<passes><pass id="1"><details>
        <detail class="pass" name="pressure.feed" type="double" value="1384.5"/></details>
        <stages><stage id="1"/><stage id="2"/></stages></pass></passes>)");
    // A copy is added because the groups document still owns its root; the tree would otherwise
    // belong to two owners and be deleted twice.
    root.GetChildren()->AddChild(new wxXmlNode(*groups.GetRoot()));
    // An empty group must survive as well.
    root.GetChildren()->AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "treatments"));

    ProjectData data(logger);
    ASSERT_TRUE(data.Load(root.GetChildren()));
    const std::string saved = ToXml(data).utf8_string();
    EXPECT_NE(saved.find("<pass id=\"1\">"), std::string::npos) << saved;
    EXPECT_NE(saved.find("value=\"1384.5\""), std::string::npos);
    EXPECT_NE(saved.find("<stage id=\"2\"/>"), std::string::npos);
    EXPECT_NE(saved.find("<treatments/>"), std::string::npos);
    EXPECT_EQ(saved.find("<passes>"), saved.rfind("<passes>")) << "a group is written once";

    // Copies, snapshots and a save to the database carry the groups along.
    ProjectData copy(data);
    EXPECT_EQ(ToXml(copy).utf8_string(), saved);
    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(data.SaveToMemory(snapshot));
    ProjectData restored(logger);
    ASSERT_TRUE(restored.LoadFromMemory(snapshot));
    EXPECT_EQ(ToXml(restored).utf8_string(), saved);
    ASSERT_TRUE(data.SaveToDatabase());
    ProjectData stored(logger);
    stored.SetProjectId(data.GetProjectId());
    ASSERT_TRUE(stored.LoadFromDatabase());
    EXPECT_NE(ToXml(stored).utf8_string().find("<stage id=\"2\"/>"), std::string::npos);

    // Loading another document replaces what was kept.
    wxXmlDocument other;
    wxXmlNode* r2 = Parse(other, R"(<zuvuvuz><project id="4"><details/></project></zuvuvuz>)");
    ASSERT_TRUE(copy.Load(r2->GetChildren()));
    EXPECT_EQ(ToXml(copy).utf8_string().find("<passes>"), std::string::npos);
}

// The design runs of a comparison are kept with the project: stored in the database and read
// back in order; a design snapshot holds none, and loading a snapshot keeps the runs there are.
TEST_F(ProjectDataTest, StoredRunsAreKeptWithTheProjectButNotInADesignSnapshot)
{
    ProjectData data(logger);
    FillSample(data);
    wxMemoryOutputStream design;
    ASSERT_TRUE(data.SaveToMemory(design));
    data.GetStoredRuns().emplace_back("Recovery 75 %", std::make_shared<wxMemoryOutputStream>());
    // The run gets its own copy of the snapshot's bytes.
    data.GetStoredRuns().back().second->Write(design.GetOutputStreamBuffer()->GetBufferStart(), design.GetLength());
    data.GetStoredRuns().emplace_back(wxString::FromUTF8("Run <2> & \"Ä\""), std::make_shared<wxMemoryOutputStream>());
    // The length is given because the data starts with a zero byte, which would end it if it were
    // taken as a C string.
    data.GetStoredRuns().back().second->Write("\0\1\2\xff", 4);

    ASSERT_TRUE(data.SaveToDatabase());
    ProjectData back(logger);
    back.SetProjectId(data.GetProjectId());
    ASSERT_TRUE(back.LoadFromDatabase());
    ASSERT_EQ(back.GetStoredRuns().size(), 2u);
    EXPECT_EQ(back.GetStoredRuns()[0].first, "Recovery 75 %");
    EXPECT_EQ(back.GetStoredRuns()[1].first, wxString::FromUTF8("Run <2> & \"Ä\""));
    ASSERT_EQ(back.GetStoredRuns()[0].second->GetLength(), design.GetLength());
    // Built from pointer and length, so zero bytes within the data are compared too.
    const auto bytes = [](const wxMemoryOutputStream& s) {
        return std::string(static_cast<const char*>(s.GetOutputStreamBuffer()->GetBufferStart()), s.GetLength());
    };
    EXPECT_EQ(bytes(*back.GetStoredRuns()[0].second), bytes(design));
    ASSERT_EQ(back.GetStoredRuns()[1].second->GetLength(), 4u);
    EXPECT_EQ(bytes(*back.GetStoredRuns()[1].second), std::string("\0\1\2\xff", 4));

    // A snapshot of the project with runs holds no runs; loading it keeps the runs of the tree.
    wxMemoryOutputStream snapshot;
    ASSERT_TRUE(back.SaveToMemory(snapshot));
    ProjectData plain(logger);
    ASSERT_TRUE(plain.LoadFromMemory(snapshot));
    EXPECT_TRUE(plain.GetStoredRuns().empty());
    // This snapshot was taken before the runs were added. Loading it into a project that holds two
    // must not clear them.
    ASSERT_TRUE(back.LoadFromMemory(design));
    EXPECT_EQ(back.GetStoredRuns().size(), 2u);
}

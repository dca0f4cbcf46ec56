/*
 * Checks the general data of a project: how new data draws on the user's settings, what survives
 * saving and loading, and how the user's unit file is generated from a template. The settings come
 * from a fake database shared by the tests, so each test fills in its user parameters before it
 * creates the object or calls the generator that reads them. Unit files are written to temporary
 * directories and read back as XML, and a log target set up for the purpose catches the messages
 * about bad templates.
 */
#include "support/FakeDatabase.h"

#include <vnproject/GeneralProjectData.h>
#include <vnproject/UnitSystemManager.h>
#include <vnproject/UserUnitsXML.h>

#include <wx/log.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

using testsupport::FakeDatabaseEnvironment;
using testsupport::kDegC;

namespace
{

class GeneralData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto& db = FakeDatabaseEnvironment::Db();
        db.attributes.clear();
        // These rows define which details a GeneralProjectData has: the name ac.phone here is
        // found later as project/ac.phone.
        for (const char* name : {"unit.system", "round.system", "tempunit", "flowunit", "pressureunit",
                                 "printout.language", "ac.location", "ac.phone", "ac.fax", "prj.title"})
            db.attributes.push_back({"RO", "project", name, "string", "", ""});
        db.userParams.clear();
        // Runs after the user parameters are emptied, so settings of an earlier test cannot reach
        // it.
        UnitSystemManager::Init();
    }
    void TearDown() override { FakeDatabaseEnvironment::Db().userParams.clear(); }

    // Dereferences the found detail directly, so the key must belong to one of the attributes
    // registered in SetUp.
    static wxString Text(const GeneralProjectData& g, const char* key)
    {
        return g.FindDetail(key)->GetStringValue();
    }
    LoggerRef logger;
};

} // namespace

TEST_F(GeneralData, NewDataTakesContactAndTheUsersUnitSystem)
{
    auto& db = FakeDatabaseEnvironment::Db();
    db.userParams = {{"/Licensee/Phone", "+49 1"},
                     {"/Settings/UnitSystem", "user"},
                     {"/Settings/UserBaseSystem", "us"},
                     {"/Settings/UserPressureUnit", "bar"}};
    GeneralProjectData g(logger);
    EXPECT_EQ(Text(g, "project/ac.phone"), "+49 1");
    EXPECT_EQ(g.GetUnitSystem(), "user");
    // The unit system is "user", which has no rounding of its own here, so rounding follows the
    // user's base system "us".
    EXPECT_EQ(g.GetRoundSystem(), "us");
    EXPECT_EQ(Text(g, "project/round.system"), "us");
    EXPECT_EQ(Text(g, "project/tempunit"), wxString::FromUTF8(kDegC));
    EXPECT_EQ(Text(g, "project/pressureunit"), "bar");
    EXPECT_EQ(g.GetState(), "E");
}

TEST_F(GeneralData, StoredUnitSystemWinsOnLoadAndStateIsNotSaved)
{
    GeneralProjectData g(logger);
    g.ChangePrintoutUnitSystem("iso");
    g.ChangePrintoutLanguage("de");
    g.SetState("L");
    g.ChangeUnitSystemDisplay("us");
    // Changing the display system leaves the project's own unit system as it was.
    EXPECT_EQ(g.GetUnitSystem(), "iso");
    EXPECT_EQ(g.GetUnitSystemDisplay(), "us");
    wxXmlNode project(wxXML_ELEMENT_NODE, "project");
    // Puts another element first, so that loading has to look for the details by more than their
    // position as first child.
    project.AddChild(new wxXmlNode(wxXML_ELEMENT_NODE, "other"));
    g.Save(&project); // details as the second child

    // The user's setting now differs from the saved value. The new object therefore starts with
    // "us", and the change to "iso" can only come from loading.
    FakeDatabaseEnvironment::Db().userParams = {{"/Settings/UnitSystem", "us"}};
    GeneralProjectData back(logger);
    EXPECT_EQ(back.GetUnitSystem(), "us");
    ASSERT_TRUE(back.Load(&project));
    EXPECT_EQ(back.GetUnitSystem(), "iso");
    EXPECT_EQ(back.GetRoundSystem(), "iso");
    EXPECT_EQ(back.GetPrintoutLanguage(), "de");
    EXPECT_EQ(back.GetState(), "E");

    wxXmlNode empty(wxXML_ELEMENT_NODE, "project");
    EXPECT_FALSE(back.Load(&empty));
    EXPECT_FALSE(back.Load(nullptr));
}

TEST_F(GeneralData, UserUnitFileFollowsTheConfiguration)
{
    auto& db = FakeDatabaseEnvironment::Db();
    const auto dir =
        std::filesystem::temp_directory_path() / ("vnproject-units-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream t(dir / "units.xml");
        // The literal is split before the last C because a hex escape takes in all hex digits that
        // follow, and C is one of them.
        t << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><units>"
             "<unit "
             "id=\"m3/h\"><label-iso>m3/h</label-iso><label-us>gpm</label-us><factor>4.4</factor></unit>"
             "<!-- note --><other/>"
             "<unit id=\"mm\"><label-iso>mm</label-iso><label-us>in</label-us><factor>0.03937</factor></unit>"
             "<unit><label-iso>x</label-iso></unit>"
             "<unit id=\"\xC2\xB0"
             "C\"/></units>";
    }
    // The upper-case "US" must give the same rows as "iso", since the base system is compared
    // case-sensitively.
    for (const char* base : {"iso", "us", "US"})
    {
        db.userParams = {{"/Settings/UserBaseSystem", base}, {"/Settings/UserFlowUnit", "gpm"}};
        const wxString out = UserUnitsXML::Generate(wxString(dir.string()), wxString(dir.string()));
        wxXmlDocument doc;
        ASSERT_TRUE(doc.Load(out));
        std::vector<std::tuple<wxString, wxString, wxString>> rows;
        // Relies on each child of the root being a unit with its label first and its factor
        // second. The comment and the foreign element of the template must not appear in the
        // output.
        for (wxXmlNode* u = doc.GetRoot()->GetChildren(); u; u = u->GetNext())
            rows.emplace_back(u->GetAttribute("id"), u->GetChildren()->GetNodeContent(),
                              u->GetChildren()->GetNext()->GetNodeContent());
        ASSERT_EQ(rows.size(), 4u) << base;
        // The chosen flow unit gpm decides this row under each base system. The factor is neither
        // the template's 4.4 nor its reciprocal, about 0.22727, so it does not come from the
        // template.
        EXPECT_EQ(rows[0], std::make_tuple(wxString("m3/h"), wxString("gpm"), wxString("0.227125")));
        const bool us = std::string(base) == "us";
        EXPECT_EQ(rows[1], std::make_tuple(wxString("mm"), wxString(us ? "in" : "mm"),
                                           wxString(us ? "0.03937" : "1")));
        // No id, no US label and no factor of its own: nothing of the preceding unit carries over.
        EXPECT_EQ(std::get<0>(rows[2]), "");
        EXPECT_EQ(std::get<1>(rows[2]), us ? "" : "x");
        EXPECT_EQ(std::get<2>(rows[2]), us ? "" : "1");
        // The template gives this unit neither label nor factor, so both come from elsewhere.
        EXPECT_EQ(rows[3],
                  std::make_tuple(wxString::FromUTF8(kDegC), wxString("degC"), wxString("1.000000")));
    }
    std::filesystem::remove_all(dir);
    db.userParams.clear();
}

namespace
{
// Collects what is logged while it lives.
class LogCapture : public wxLog
{
public:
    // SetActiveTarget hands back the former target without deleting it, so it can be reinstated on
    // destruction. Captures that overlap must end in reverse order.
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    // Declared before m_previous, whose initialiser makes this object the active target, so the
    // list already exists when the first message can arrive.
    std::vector<wxString> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { lines.push_back(text); }

private:
    wxLog* m_previous;
};

// A template that is missing, not well-formed or without a root gives no output file, and the
// log says why.
TEST_F(GeneralData, AnUnreadableUnitTemplateIsLogged)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("vnproject-units-bad-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The cast gives the null entry the same type as the string literals, without which the list's
    // type could not be deduced. Null stands for no file at all, and the last entry for a file of
    // zero length.
    for (const char* content : {static_cast<const char*>(nullptr), "<units><unit id=\"a\"></units>", ""})
    {
        SCOPED_TRACE(content ? content : "(no file)");
        std::filesystem::remove(dir / "units.xml");
        // Removes the output as well, so that the check for its absence speaks of this pass alone.
        std::filesystem::remove(dir / "units_user.xml");
        if (content)
            std::ofstream(dir / "units.xml") << content;
        LogCapture log;
        const wxString out = UserUnitsXML::Generate(wxString(dir.string()), wxString(dir.string()));
        wxLog::FlushActive();
        // The path is returned in all three cases, so the return value does not tell whether a
        // file was written.
        EXPECT_EQ(out, wxString((dir / "units_user.xml").string()));
        EXPECT_FALSE(std::filesystem::exists(dir / "units_user.xml"));
        // Stops the test unless there is exactly one message, which also keeps the next line from
        // indexing an empty list.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_TRUE(log.lines[0].Contains("units.xml")) << log.lines[0];
    }
    std::filesystem::remove_all(dir);
}
} // namespace

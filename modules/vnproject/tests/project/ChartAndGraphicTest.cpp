/*
 * Checks how a chart range, texts tied to project details and plant drawings with text slots
 * behave. FromDbGraphicInfo takes a catalogue entry, a project, a folder and a replace function
 * and gives back a document, a unit system and a list of replacements. DrawingArchive puts a real
 * zip archive on disk for these tests, Entry builds the text entries and GraphicProject supplies
 * sample details to look up. The tests that convert or load with a project call
 * UnitSystemManager::Init first.
 */
#include "support/FakeDatabase.h"
#include "support/SampleProject.h"

#include <vnproject/ChartViewerModel.h>
#include <vnproject/DetailReplaceMapping.h>
#include <vnproject/Project.h>
#include <vnproject/ProjectData.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

// The start must stay strictly below the end. A value that breaks this, or is not a number, is
// dropped without an error and the old value stays.
TEST(ChartViewerModel, RangeStaysOrdered)
{
    ChartViewerModel m;
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    EXPECT_EQ(m.DoGetEndValue(), 100.0);
    // Equal to the end of 100 is already too high; 99.5 further down is accepted.
    m.DoSetStartValue(100);
    m.DoSetStartValue(150);
    m.DoSetStartValue(std::nan(""));
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    m.DoSetStartValue(99.5);
    EXPECT_EQ(m.DoGetStartValue(), 99.5);
    // With the start back at 0, an end of 0 tests equality and -5 tests the wrong order.
    m.DoSetStartValue(0);
    m.DoSetEndValue(0);
    m.DoSetEndValue(-5);
    m.DoSetEndValue(std::nan(""));
    EXPECT_EQ(m.DoGetEndValue(), 100.0);
    // Each setter checks against the other bound as it is now: 200 is refused while the end is 100
    // and accepted once the end is 300. To move a range upwards, set the end first.
    m.DoSetStartValue(200);
    EXPECT_EQ(m.DoGetStartValue(), 0.0);
    m.DoSetEndValue(300);
    m.DoSetStartValue(200);
    EXPECT_EQ(m.DoGetStartValue(), 200.0);
}

TEST(ChartViewerModel, ResinsComeFromTheCatalogue)
{
    auto& db = testsupport::FakeDatabaseEnvironment::Db();
    db.resinNames = {"SAC gel 1", "WBA macro 2", "SBA gel 3"};
    db.pressureDrop = {{"SAC gel 1", 0.35}};
    ChartViewerModel m;
    const auto resins = m.DoGetResins();
    ASSERT_EQ(resins.size(), 3u);
    // Resins are numbered from 0 in catalogue order, so the third name carries 2.
    EXPECT_EQ(resins[2], std::make_pair(2, wxString("SBA gel 3")));
    EXPECT_DOUBLE_EQ(m.DoGetPressureDropCoefficient("SAC gel 1"), 0.35);
    // A resin without a stored coefficient gives 0, not an error.
    EXPECT_EQ(m.DoGetPressureDropCoefficient("unknown"), 0.0);
}

TEST(DetailReplaceMapping, ShowsTheLiveValue)
{
    UnitSystemManager::Init();
    DetailData temp("liquid", "temp", "double", wxString::FromUTF8(testsupport::kDegC));
    temp.SetValue(25.0);
    const DetailReplaceMapping withUnit("t1", &temp, 3, true);
    const DetailReplaceMapping plain("t2", &temp, 3, false);
    // 25 degC is 25 * 1.8 + 32 = 77 degF. The literal is split because F is a hex digit and would
    // otherwise be read as part of the \xB0 escape.
    EXPECT_EQ(withUnit.GetDisplayValue("us"), wxString::FromUTF8("77 \xC2\xB0"
                                                                 "F"));
    // Both mappings were built before this change, so showing 12.35 proves that the detail is read
    // at display time. The detail must therefore outlive its mappings.
    temp.SetValue(12.3456);
    EXPECT_EQ(plain.GetDisplayValue("iso"), "12.35");
    EXPECT_EQ(withUnit.GetId(), "t1");
    // A mapping without a detail shows an empty text.
    EXPECT_TRUE(DetailReplaceMapping("t3", nullptr, 3, true).GetDisplayValue("iso").empty());
}

namespace
{

// A concrete project holding just the sample data; the design steps do nothing because the
// drawings only look details up.
class GraphicProject : public Project
{
public:
    GraphicProject() : Project(LoggerRef())
    {
        SetUnitSystems();
        SetModuleType("RO");
        testsupport::FillSample(*GetProjectData());
        GetProjectData()->ExtractInfo();
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override {}
};

// A graphics archive holding one drawing, in a folder of its own.
struct DrawingArchive
{
    explicit DrawingArchive(const std::string& name = "vnproject-graphic-")
    {
        // The process id keeps test runs going on at the same time out of each other's folder.
        folder = (std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/plant.svg")
            << "<svg xmlns=\"http://www.w3.org/2000/svg\"><text id=\"t1\">x</text></svg>";
        // Changing into the folder first stores the entry as plain plant.svg, without a path. The
        // quotes allow a folder name with a space, and an old archive is removed because zip would
        // add to it.
        const std::string command = "cd '" + folder + "' && rm -f vnbase.zrc && zip -q vnbase.zrc plant.svg";
        // False if any command of the chain fails, for instance where zip is not installed.
        ok = std::system(command.c_str()) == 0;
    }
    ~DrawingArchive() { std::filesystem::remove_all(folder); }
    std::string folder;
    bool ok = false;
};

DBObjects::TextToDetailMapping Entry(const char* id, const char* type, const char* value, int liquid,
                                     int precision = 3, bool withUnit = false)
{
    DBObjects::TextToDetailMapping e;
    e.textid = id;
    e.type = type;
    e.value = value;
    e.liquid = liquid;
    // -1 stands for an id that is not given; these values show up again in the not-found text.
    e.step = e.filter = e.compartment = e.component = -1;
    e.precision = precision;
    e.displayUnit = withUnit;
    return e;
}

} // namespace

// Each text entry of the catalogue yields one slot in entry order: a live detail value, the
// not-found text naming where the detail was looked for, a replaced value, a fixed text, or an
// empty slot for an unknown type (the type is compared exactly) and a missing replaced detail.
TEST(FromDbGraphicInfo, OneSlotPerTextEntry)
{
    UnitSystemManager::Init();
    DrawingArchive archive;
    ASSERT_TRUE(archive.ok);
    GraphicProject project;

    DBObjects::GraphicInfo info;
    info.filename = "plant.svg";
    info.mappings = {Entry("temp", "T_DETAIL", "liquid/temp", 1, 3, true),
                     Entry("lost", "T_DETAIL", "liquid/nothing", 1),
                     Entry("type", "T_DETAIL_REPLACE", "liquid/water.type", 1),
                     Entry("gone", "T_DETAIL_REPLACE", "liquid/nothing", 1),
                     Entry("fixed", "T_STATIC", "Raw water", -1),
                     Entry("lower", "t_static", "Raw water", -1),
                     Entry("other", "T_UNKNOWN", "Raw water", -1)};
    std::vector<std::string> asked;
    const auto replace = [&asked](std::string value) {
        asked.push_back(value);
        return "replaced " + value;
    };
    const auto graphic = FromDbGraphicInfo(info, &project, wxString::FromUTF8(archive.folder + "/"), replace, "us");

    ASSERT_TRUE(graphic.document && graphic.document->GetRoot());
    EXPECT_EQ(graphic.unitSystem, "us");
    ASSERT_EQ(graphic.replacements.size(), info.mappings.size());
    // Rows stand in the order of info.mappings, and the loop below indexes both by the same
    // number, so a new entry needs its row at the same place.
    const struct
    {
        const char* id;
        const char* shown; // nullptr: the slot is empty
    } expected[] = {{"temp", "52.25 \xC2\xB0"
                             "F"},
                    {"lost", "DETAIL NOT FOUND: liquid/nothing, 1, -1, -1, -1, -1"},
                    {"type", "replaced WT_UNKNOWN"},
                    {"gone", nullptr},
                    {"fixed", "Raw water"},
                    {"lower", nullptr},
                    {"other", nullptr}};
    for (std::size_t i = 0; i < info.mappings.size(); ++i)
    {
        SCOPED_TRACE(expected[i].id);
        const auto& slot = graphic.replacements[i];
        if (!expected[i].shown)
        {
            EXPECT_FALSE(slot);
            continue;
        }
        ASSERT_TRUE(slot);
        EXPECT_EQ(slot->GetId(), expected[i].id);
        EXPECT_EQ(slot->GetDisplayValue(graphic.unitSystem), wxString::FromUTF8(expected[i].shown));
    }
    // The replace function ran once, for the detail that exists; the missing one never reached it.
    EXPECT_EQ(asked, std::vector<std::string>{"WT_UNKNOWN"});

    // The detail slot follows the detail; the replaced value was fixed when the graphic was built.
    project.FindLiquidDetail("liquid/temp", 1)->SetValue(20.0);
    project.FindLiquidDetail("liquid/water.type", 1)->SetValue(wxString("WT_PERMEATE"));
    // The unit system is chosen per call: the graphic was built for "us" and still shows degC
    // here.
    EXPECT_EQ(graphic.replacements[0]->GetDisplayValue("iso"), wxString::FromUTF8("20 \xC2\xB0"
                                                                                  "C"));
    EXPECT_EQ(graphic.replacements[2]->GetDisplayValue("iso"), "replaced WT_UNKNOWN");
}

// Without a project even a fixed text gets no slot, and the unit system is "iso" although "us" was
// asked for.
TEST(FromDbGraphicInfo, WithoutProjectNothingIsLoaded)
{
    DBObjects::GraphicInfo info;
    info.filename = "plant.svg";
    info.mappings = {Entry("fixed", "T_STATIC", "Raw water", -1)};
    bool asked = false;
    const auto graphic = FromDbGraphicInfo(
        info, nullptr, "/nonexistent/", [&asked](std::string v) { asked = true; return v; }, "us");
    EXPECT_FALSE(graphic.document);
    EXPECT_EQ(graphic.unitSystem, "iso");
    EXPECT_TRUE(graphic.replacements.empty());
    EXPECT_FALSE(asked);
}

// The graphics archive lies in the user's data folder, whose name may hold letters outside ASCII
// ("/home/jörg/..."); the drawing loads from it whatever character set the session runs in.
TEST(FromDbGraphicInfo, TheDrawingLoadsFromAFolderNamedOutsideAscii)
{
    UnitSystemManager::Init();
    GraphicProject project;
    DBObjects::GraphicInfo info;
    info.filename = "plant.svg";
    info.mappings = {Entry("t1", "T_STATIC", "Raw water", -1)};
    const auto same = [](std::string v) { return v; };
    // Copied into a string because a later setlocale call may overwrite the text the pointer
    // refers to.
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    for (const char* name : {"vnproject-graphic-plain-", "vnproject-Kl\xC3\xA4ranlage S\xC3\xBC" "d-"})
        for (const char* charset : {"C", "C.UTF-8"})
        {
            SCOPED_TRACE(std::string(name) + " in " + charset);
            // Built before the character set changes, so only the loading runs under the set being
            // tested.
            DrawingArchive archive(name);
            ASSERT_TRUE(archive.ok);
            // A null result means the system lacks this locale; nothing was changed, so the case
            // is skipped with nothing to restore.
            if (!std::setlocale(LC_CTYPE, charset))
                continue;
            std::shared_ptr<wxXmlDocument> document;
            // An exception is turned into a test failure here so that the line restoring the
            // locale is still reached and later tests keep their character set.
            try
            {
                document = FromDbGraphicInfo(info, &project, wxString::FromUTF8(archive.folder + "/"), same, "iso")
                               .document;
            }
            catch (const std::exception& e)
            {
                ADD_FAILURE() << e.what();
            }
            std::setlocale(LC_CTYPE, saved.c_str());
            EXPECT_TRUE(document && document->GetRoot());
        }
}

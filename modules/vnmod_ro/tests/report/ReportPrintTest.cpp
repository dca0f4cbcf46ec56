// The reverse-osmosis sample printed as a PDF report: its text in English, German and US units,
// the chosen pages only, the plant drawing, and a target that cannot be written.
#include "ReportTestSupport.h"

#include <pagesupport/AddressSpaceLimit.h>

#include <vnmod_ro/ROLiquids.h>

#include <vnbase/environment/IPaths.h>
#include <vnbase/messaging/POParser.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vncommon/report/ProjectDataToXmlConverter.h>
#include <vncommon/report/ROPassDiagram.h>
#include <vngui/app/HandlerGuard.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/ModuleBase.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/cursor.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;
using reporttest::Information;
using reporttest::ROAllocator;
using reporttest::ImportSample;

namespace {

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vnmod_ro_report_tests")) << "the display cannot be reached";
        wxTheApp->OnInit();
    }
    void TearDown() override { guitest::StopToolkit(); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

std::string PdfText(const std::string& pdf)
{
    const fs::path file = fs::temp_directory_path() / ("vn_report_" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const std::string command = "pdftotext -layout '" + file.string() + "' -";
    std::string text;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    fs::remove(file);
    return text;
}

class ReportPrint : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_id = ImportSample();
    }
    // The sample with two hints raised (organics and SDI above their limits): their texts
    // carry placeholders that the report fills from the catalogue's settings.
    MetaProject Load()
    {
        MetaProject project(m_paths, LoggerRef(), m_information, m_allocator);
        EXPECT_TRUE(project.LoadFromDatabase(s_id));
        if (Project* step = project.GetProject({}))
            if (DetailData* flags = step->FindDetail("project/msg.flags.1"))
                flags->SetValue(static_cast<long>((1 << RO_MSG_TOC) | (1 << RO_MSG_SDI)));
        return project;
    }
    // The first pass's feed pressure as the report prints it (kPa, one decimal).
    static std::string FeedPressure(const MetaProject& project, char separator = '.')
    {
        auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
        std::string text = ro ? wxString::Format("%.1f", ro->GetDouble("pass/pressure.feed", 1)).utf8_string() : "?";
        for (char& c : text)
            if (c == '.' || c == ',')
                c = separator;
        return text;
    }
    std::string Print(const MetaProject& project, int mask = -1)
    {
        auto pages = printing::AllPagesOfFirstReports(project);
        if (mask != -1)
            for (auto& page : pages)
                page.pageList = mask;
        return printing::RenderReport(project, pages, fs::path(m_paths.GetLocalePath()));
    }

    // The drawing the printout would place on the plant page: its file and the texts and
    // groups the project fills in.
    struct Drawing
    {
        wxString file;
        std::map<wxString, wxString> values;
    };
    static Drawing DrawingOf(MetaProject& project)
    {
        auto input = project.CreateXmlConverterConfig();
        Drawing d;
        EXPECT_EQ(input.projects.size(), 1u);
        EXPECT_EQ(input.graphicConfigTypes.size(), 1u);
        printing::AddPlantOverviewGraphics(input);
        const wxXmlNode* step = input.projects[0].node->GetChildren();
        for (const wxXmlNode* n = step->GetChildren(); n; n = n->GetNext())
            if (n->GetName() == "plantoverview_xml") {
                EXPECT_EQ(n->GetAttribute("stepid"), "1");
                d.file = n->GetAttribute("filename");
                for (const wxXmlNode* r = n->GetChildren(); r; r = r->GetNext())
                    d.values[r->GetAttribute("element")] = r->GetAttribute("value");
            }
        delete input.generalData;
        for (auto& p : input.projects)
            delete p.node;
        return d;
    }
    static std::string shown(const Drawing& d)
    {
        std::string all = d.file.utf8_string();
        for (const auto& [k, v] : d.values)
            all += " " + k.utf8_string() + "=" + v.utf8_string();
        return all;
    }

    // The first pass page's diagram as the report holds it: its parameters, and the pass the
    // printout draws from them.
    struct PassDiagram
    {
        std::map<wxString, wxString> parameters;
        ROPassFeatures drawn;
    };
    static PassDiagram PassDiagramOf(MetaProject& project)
    {
        auto input = project.CreateXmlConverterConfig();
        // The conversion takes the trees over.
        std::unique_ptr<wxXmlNode> tree =
            ProjectDataToXmlConverter(input, printing::AllPagesOfFirstReports(project)).GetAsXml();
        PassDiagram d;
        std::vector<const wxXmlNode*> open{tree.get()};
        while (!open.empty()) {
            const wxXmlNode* n = open.back();
            open.pop_back();
            if (n->GetName() == "diagram" && n->GetAttribute("type") == "pass" && d.parameters.empty()) {
                for (const wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
                    if (c->GetName() == "parameter")
                        d.parameters[c->GetAttribute("name")] = c->GetAttribute("value");
                d.drawn = ROPassDiagram(n, false).GetFeatures();
            }
            for (const wxXmlNode* c = n->GetChildren(); c; c = c->GetNext())
                open.push_back(c);
        }
        return d;
    }

    static inline int s_id = 0;
    testpaths::FixedPaths m_paths = testpaths::InstalledPaths(VN_DIST_DIR);
    Information m_information;
    ROAllocator m_allocator;
};

TEST_F(ReportPrint, EnglishReportHoldsTitleAnalysisPassResultsMessagesAndDrawing)
{
    ASSERT_GT(s_id, 0);
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    const std::string pdf = Print(project);
    ASSERT_EQ(pdf.rfind("%PDF", 0), 0u);
    // Kept for looking at: every page of the design report in English.
    const fs::path folder = fs::path(VN_BUILD_DIR) / "test-artifacts" / "vnmod_ro";
    fs::create_directories(folder);
    std::ofstream(folder / "report-all-pages-en.pdf", std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    const std::string text = PdfText(pdf);
    const std::string pressure = FeedPressure(project);
    for (const char* expected : {
             "Brackish well water, 20 m3/h, 80 % recovery", // title
             "RO-SAMPLE-1",
             "Feed water analysis",
             "550.000", "780.000", "350.000", // Na, Cl, HCO3 of the feed in mg/l
             "System design", pressure.c_str(), // feed pressure of the pass in kPa
             "Streams", "Permeate",
             "Plant overview", "Cartridge filter", "HP pump", // drawing with its texts
             "Disclaimer"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    // The sample's design doses nothing: no chemical anywhere; the scaling page holds the
    // design's concentrate and nothing of the analysis page's estimate; the post-treatment page
    // says that there is no step.
    // The report has no catalogue of this module's messages: the pages list them, the printout
    // does not.
    for (const char* absent : {"Sulfuric acid", "H2SO4", "Dosing", "Adjusted pH", "Salt passage",
                               "Initial scaling calculation for the concentrate",
                               "Non-polar organic substances above the recommended limit", "reduce SDI below 5."})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    for (const char* present : {"Scaling of the concentrate", "Concentrate of the design", "Barium sulfate saturation",
                                "No post-treatment step is applied to the permeate."})
        EXPECT_NE(text.find(present), std::string::npos) << present;
}

// The feed column of the analysis table is the water the design was calculated with: the
// sodium or chloride the ion balance added stands below the typed ions ("+ Na"), as the
// analysis page shows it, so that the column adds up to the printed TDS. Tried with the
// sample's sodium addition and with a chloride addition.
TEST_F(ReportPrint, TheFeedColumnPrintsTheBalancingAdditionAndAddsUpToItsTds)
{
    struct Case {
        const char* ion;   // the ion the balance added
        const char* label; // its line
    };
    for (const Case& c : {Case{"na", "+ Na"}, Case{"cl", "+ Cl"}}) {
        SCOPED_TRACE(c.label);
        MetaProject project = Load();
        project.GetProjectData()->ChangePrintoutLanguage("en_GB");
        auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
        ASSERT_NE(ro, nullptr);
        LiquidData* feed = ro->GetProjectData()->GetLiquid(0);
        ASSERT_NE(feed, nullptr);
        DetailList& d = feed->GetDetails();
        const auto value = [&](const std::string& name) { return d.TryGetDetail("liquid/" + name)->GetDoubleValue(); };
        const double added = value("na.plus.mgl") + value("cl.plus.mgl");
        ASSERT_GT(added, 1.0) << "the sample's feed is balanced with sodium";
        if (std::string(c.ion) == "cl") {
            // The same amount as chloride: the TDS and the sums follow.
            d.TryGetDetail("liquid/cl.plus.mgl")->SetValue(value("na.plus.mgl"));
            d.TryGetDetail("liquid/cl.plus.meql")->SetValue(value("na.plus.meql") * 22.98977 / 35.453);
            d.TryGetDetail("liquid/na.plus.mgl")->SetValue(0.0);
            d.TryGetDetail("liquid/na.plus.meql")->SetValue(0.0);
        }
        const std::string text = PdfText(Print(project, 2));
        const size_t table = text.find("Feed water analysis");
        ASSERT_NE(table, std::string::npos);
        const size_t end = text.find("Feed water properties", table);
        std::istringstream lines(text.substr(table, end - table));
        double sum = 0, tds = -1, printedAddition = -1;
        // A line: its label (which may hold a blank, "SO4 2-", "+ Na"), then the feed's mg/l with
        // its three decimals.
        const std::regex row(R"(^(\S+(?: \S+)?) +([0-9]+\.[0-9]{3})\b)");
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, row))
                continue;
            const std::string label = m[1].str();
            const double mgl = std::stod(m[2].str());
            if (label == "TDS")
                tds = mgl;
            else {
                sum += mgl;
                if (label == c.label)
                    printedAddition = mgl;
            }
        }
        EXPECT_NEAR(printedAddition, added, 0.001);
        EXPECT_NEAR(sum, tds, 0.01) << "the feed column does not add up to its TDS";
        EXPECT_EQ(text.find(std::string(c.ion) == "na" ? "+ Cl" : "+ Na"), std::string::npos);
    }
}

TEST_F(ReportPrint, GermanReportIsTranslatedWithCommaDecimals)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("de_DE");
    const std::string text = PdfText(Print(project));
    const std::string pressure = FeedPressure(project, ',');
    for (const char* expected : {"Rohwasseranalyse", "Anlagenauslegung", "550,000", pressure.c_str(), "Permeat",
                                 "Anlagenübersicht",
                                 "Lieferbedingungen", "Durchgang 1",
                                 "Brackish well water"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find("Feed water analysis"), std::string::npos);
}

TEST_F(ReportPrint, UsUnitsPrintUsUnits)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    project.ChangePrintoutUnitSystem("us");
    const std::string text = PdfText(Print(project));
    // 20 m3/h feed is 88.06 gpm; the feed pressure in psi is kPa / 6.894757; 20 °C is 68 °F.
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    const std::string psi =
        wxString::Format("%.1f", ro->GetDouble("pass/pressure.feed", 1) / 6.894757).utf8_string();
    for (const char* expected : {"88.06", "gpm", psi.c_str(), "psi", "68.0", "°F", "gfd"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find(" kPa"), std::string::npos);
    EXPECT_EQ(text.find(FeedPressure(project)), std::string::npos);
}

TEST_F(ReportPrint, UnchosenPagesAreLeftOut)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    // Project page (always) and feed water analysis only.
    const std::string text = PdfText(Print(project, 1 | 2));
    EXPECT_NE(text.find("Feed water analysis"), std::string::npos);
    for (const char* absent : {"System design", "Pass details", "Langelier", "Plant overview", "Net present value"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}

// The drawing shows the design's own dosing: none for the sample, which adjusts no pH, and the
// first pass's chemical and dose once the pass doses.
TEST_F(ReportPrint, PlantDrawingTextsComeFromTheStep)
{
    MetaProject project = Load();
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    auto draw = [&] { return DrawingOf(project); };
    ASSERT_FALSE(ro->FindDetail("pass/adjust.ph", 1)->GetBoolValue());
    Drawing plain = draw();
    EXPECT_EQ(plain.file, "#zip:ro_plant_plain.svg") << shown(plain);
    EXPECT_EQ(plain.values["T_FEED_FLOW"], "20 m3/h") << shown(plain);
    EXPECT_EQ(plain.values["T_RECOVERY"], "80 %") << shown(plain);
    EXPECT_EQ(plain.values.count("T_CHEMICAL"), 0u) << shown(plain);
    EXPECT_EQ(plain.values.count("T_DOSING"), 0u) << shown(plain);

    ro->FindDetail("pass/adjust.ph", 1)->SetValue(true);
    ro->FindDetail("pass/chemical", 1)->SetValue(wxString("HCl"));
    ro->FindDetail("pass/dosing", 1)->SetValue(12.5);
    Drawing dosed = draw();
    EXPECT_EQ(dosed.file, "#zip:ro_plant.svg") << shown(dosed);
    EXPECT_EQ(dosed.values["T_CHEMICAL"], "Hydrochloric acid") << shown(dosed);
    EXPECT_EQ(dosed.values["T_DOSING"], "12.5 mg/l") << shown(dosed);

    // An energy-recovery device of the pass is drawn on its concentrate, named by its kind; a
    // booster recovers nothing and keeps the drawing without a device.
    struct Case {
        const char* erd;
        bool doses;
        const char* file;
        const char* device; // nullptr: no device drawn
    };
    const Case cases[] = {{"IB", false, "#zip:ro_plant_plain_erd.svg", "Isobaric ERD"},
                          {"HT", true, "#zip:ro_plant_erd.svg", "Hydraulic turbocharger"},
                          {"BP", false, "#zip:ro_plant_plain.svg", nullptr},
                          {"NO", true, "#zip:ro_plant.svg", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.erd);
        ro->FindDetail("pass/erd.type", 1)->SetValue(wxString(c.erd));
        ro->FindDetail("pass/adjust.ph", 1)->SetValue(c.doses);
        Drawing d = draw();
        EXPECT_EQ(d.file, c.file) << shown(d);
        if (c.device)
            EXPECT_EQ(d.values["T_ERD"], c.device) << shown(d);
        else
            EXPECT_EQ(d.values.count("T_ERD"), 0u) << shown(d);
        EXPECT_EQ(d.values["T_LABEL_STAGE1"], "Stage 1") << shown(d);
        EXPECT_EQ(d.values.count("T_LABEL_PASS2"), 0u) << shown(d);
    }
}

// The drawing has the design's stages, passes, dosing points and post-treatment: the layout of
// the pass's stage count (two by default, the others hidden), each pass's stages on a two-pass
// plant, the second pass's dosing when it adjusts its pH, and the post-treatment steps in their
// order, four at most. Printed, the plant page names the stages and the steps it draws.
TEST_F(ReportPrint, PlantDrawingShowsTheStagesPassesDosingAndPostTreatmentOfTheDesign)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    struct Layout {
        long stages;
        const char* shownGroup;
        const char* two; // what the two-stage layout, the drawing's default, is set to
    };
    for (const Layout& c : {Layout{1, "G_STAGES_1", "none"}, Layout{2, "G_STAGES_2", "inline"},
                            Layout{3, "G_STAGES_3", "none"}, Layout{4, "G_STAGES_4", "none"}}) {
        SCOPED_TRACE(c.stages);
        ro->FindDetail("pass/stage.count", 1)->SetValue(c.stages);
        Drawing d = DrawingOf(project);
        EXPECT_EQ(d.values[c.shownGroup], "inline") << shown(d);
        EXPECT_EQ(d.values["G_STAGES_2"], c.two) << shown(d);
        EXPECT_EQ(d.values.count("G_POST"), 0u) << shown(d);
        for (long other = 1; other <= 4; ++other)
            if (other != c.stages && other != 2) {
                EXPECT_EQ(d.values.count(wxString::Format("G_STAGES_%ld", other)), 0u) << shown(d);
            }
    }

    // Five steps after the permeate: the first three by name, the fourth place says more follow.
    const char* const kinds[] = {"PTS_REMOVE_CO2", "PTS_ADD_CAOH2", "PTS_ADD_NAOH", "PTS_ADD_CO2", "PTS_ADD_CACL2"};
    auto treat = [&](int count) {
        ro->FindDetail("arrangement/treat.count")->SetValue(static_cast<long>(count));
        for (int n = 1; n <= count; ++n) {
            TreatmentData* treatment = ro->GetProjectData()->GetTreatment(n);
            if (!treatment) {
                treatment = ro->GetProjectData()->InsertTreatment(n);
                treatment->GetDetails().LoadGroup("RO", "treat");
                treatment->GetDetails().LoadGroup("RO", "stream");
            }
            PostTreatmentStep step;
            step.type = kinds[n - 1];
            step.unit = "mg/l";
            SaveTreatmentStepToDetails(*ro, step, n);
        }
    };
    treat(5);
    ro->FindDetail("pass/stage.count", 1)->SetValue(3L);
    Drawing post = DrawingOf(project);
    EXPECT_EQ(post.values["G_POST"], "inline") << shown(post);
    EXPECT_EQ(post.values["T_LABEL_POST"], "Post-treatment") << shown(post);
    const std::pair<const char*, const char*> places[] = {{"T_POST_1", "Carbon dioxide removal"},
                                                          {"T_POST_2", "Lime dosing"},
                                                          {"T_POST_3", "Caustic soda dosing"},
                                                          {"T_POST_4", "Further steps"}};
    for (const auto& [place, name] : places)
        EXPECT_EQ(post.values[place], name) << shown(post);
    for (const char* group : {"G_POST_1", "G_POST_2", "G_POST_3", "G_POST_4"})
        EXPECT_EQ(post.values[group], "inline") << shown(post);

    // Printed: three stages and two steps; no fourth stage, no third step.
    treat(2);
    {
        const std::string text = PdfText(Print(project));
        const size_t plant = text.rfind("Plant overview");
        ASSERT_NE(plant, std::string::npos);
        const std::string drawing = text.substr(plant, text.find('\f', plant) - plant);
        for (const char* expected : {"Stage 1", "Stage 2", "Stage 3", "Post-treatment", "Carbon dioxide removal", "Lime dosing"})
            EXPECT_NE(drawing.find(expected), std::string::npos) << expected << "\n" << drawing;
        for (const char* absent : {"Stage 4", "Caustic soda dosing", "Further steps"})
            EXPECT_EQ(drawing.find(absent), std::string::npos) << absent << "\n" << drawing;
    }

    // Two passes: each pass's stages, and pass 2's dosing point once it adjusts its pH.
    ro->FindDetail("arrangement/pass.count")->SetValue(2L);
    Drawing two = DrawingOf(project);
    EXPECT_EQ(two.file, "#zip:ro_plant_two_pass_plain.svg") << shown(two);
    EXPECT_EQ(two.values["T_STAGES_1"], "3 stages") << shown(two);
    EXPECT_EQ(two.values["G_P1_STAGES_3"], "inline") << shown(two);
    EXPECT_EQ(two.values.count("G_STAGES_3"), 0u) << shown(two);
    EXPECT_EQ(two.values.count("G_DOSING_2"), 0u) << shown(two);
    EXPECT_EQ(two.values["T_POST_2"], "Lime dosing") << shown(two);
    ASSERT_NE(ro->FindDetail("pass/adjust.ph", 2), nullptr);
    ro->FindDetail("pass/adjust.ph", 2)->SetValue(true);
    ro->FindDetail("pass/chemical", 2)->SetValue(wxString("NaOH"));
    ro->FindDetail("pass/dosing", 2)->SetValue(3.2);
    Drawing dosed = DrawingOf(project);
    EXPECT_EQ(dosed.values["G_DOSING_2"], "inline") << shown(dosed);
    EXPECT_EQ(dosed.values["T_CHEMICAL_2"], "Caustic soda") << shown(dosed);
    EXPECT_EQ(dosed.values["T_DOSING_2"], "3.2 mg/l") << shown(dosed);
}

// The pass page's diagram is told the device the pass stores ("IB", "HT", "BP") in the words
// the diagram draws: the isobaric exchanger, a turbine-driven booster at its stage, or boosters.
// The project page names the combined project, not the step.
TEST_F(ReportPrint, PassDiagramDrawsTheStoredDeviceAndTheProjectPageNamesTheProject)
{
    MetaProject project = Load();
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    const auto parameters = [&] { return PassDiagramOf(project).parameters; };
    struct Case {
        const char* stored;
        const char* drawn;
        const char* stage;   // "erd.bp.stage" as drawn, nullptr: none
        const char* booster; // "booster", nullptr: none
    };
    ro->FindDetail("pass/erd.ht.stage", 1)->SetValue(2L);
    ro->FindDetail("pass/erd.bp.stage", 1)->SetValue(2L);
    const Case cases[] = {{"IB", "ISOBARIC", nullptr, nullptr},
                          {"HT", "TURBO", "2", nullptr},
                          {"BP", "NO", nullptr, "true"},
                          {"NO", "NO", nullptr, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        ro->FindDetail("pass/erd.type", 1)->SetValue(wxString(c.stored));
        auto p = parameters();
        EXPECT_EQ(p["erd.type"], c.drawn);
        if (c.stage)
            EXPECT_EQ(p["erd.bp.stage"], c.stage);
        else
            EXPECT_EQ(p.count("erd.bp.stage"), 0u);
        if (c.booster)
            EXPECT_EQ(p["booster"], c.booster);
        else
            EXPECT_EQ(p.count("booster"), 0u);
    }

    project.SetText("project/prj.title", "Harbour plant");
    project.SetText("project/prj.no", "HP-77");
    const std::string text = PdfText(Print(project));
    const size_t information = text.find("Project information");
    ASSERT_NE(information, std::string::npos);
    const auto row = [&](const char* label) {
        const size_t at = text.find(label, information);
        return at == std::string::npos ? std::string() : text.substr(at, text.find('\n', at) - at);
    };
    EXPECT_NE(row("Project title").find("Harbour plant"), std::string::npos) << row("Project title");
    EXPECT_NE(row("Project number").find("HP-77"), std::string::npos) << row("Project number");
}

// The printed pass diagram draws a throttle in the permeate line of each stage with a permeate
// pressure above 0 while permeate throttling is on, as the pass page shows them, though the pass
// page was never shown and the project keeps the stages of an older file (none, or others). The
// printout keeps the stages it drew in the project, without marking the project changed.
TEST_F(ReportPrint, PassDiagramDrawsTheThrottledStagesOfThePass)
{
    MetaProject project = Load();
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    ro->FindDetail("pass/stage.count", 1)->SetValue(3L);
    DetailData* mask = ro->FindDetail("pass/throttling.stages", 1);
    ASSERT_NE(mask, nullptr);
    struct Case {
        bool throttling;
        std::array<double, 3> pressures;
        long kept;
        std::array<bool, 3> drawn;
        long stored;
    };
    const Case cases[] = {{true, {50.0, 0.0, 80.0}, 0, {true, false, true}, 5},
                          {true, {0.0, 50.0, 0.0}, 5, {false, true, false}, 2},
                          {true, {0.0, 0.0, 0.0}, 7, {false, false, false}, 0},
                          {false, {50.0, 50.0, 50.0}, 7, {false, false, false}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.throttling) + " " + std::to_string(c.kept));
        ro->FindDetail("pass/throttling.perm", 1)->SetValue(c.throttling);
        for (int s = 1; s <= 3; ++s)
            ro->FindDetail("stage/pressure.perm", 1, s)->SetValue(c.pressures[static_cast<size_t>(s - 1)]);
        mask->SetValue(c.kept);
        const PassDiagram d = PassDiagramOf(project);
        ASSERT_EQ(d.drawn.stageCount, 3);
        for (std::size_t s = 0; s < c.drawn.size(); ++s)
            EXPECT_EQ(d.drawn.stages[s].throttle, c.drawn[s]) << "stage " << s + 1;
        EXPECT_EQ(mask->GetLongValue(), c.stored);
        // Keeping what the page would keep is no change the user made: printing asks for no save.
        EXPECT_FALSE(project.IsChanged());
        EXPECT_FALSE(ro->GetChanged());
    }
}

TEST(ReportFile, UnwritableTargetsFailWithAReasonAndLeaveNoFile)
{
    const fs::path folder = fs::temp_directory_path() / ("vn_report_write_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "taken.pdf");
    const std::string pdf = "%PDF-1.4 complete";
    auto entries = [&] {
        std::vector<std::string> names;
        for (const auto& entry : fs::recursive_directory_iterator(folder))
            names.push_back(entry.path().lexically_relative(folder).string());
        std::sort(names.begin(), names.end());
        return names;
    };

    // A folder that does not exist, and a target name taken by a folder: the PDF is written
    // completely beside the target before the rename fails, and that copy goes again.
    for (const fs::path& target : {folder / "missing" / "r.pdf", folder / "taken.pdf"}) {
        const wxString reason = printing::WriteReportFile(wxString(target.string()), pdf);
        EXPECT_FALSE(reason.empty()) << target;
        EXPECT_EQ(entries(), std::vector<std::string>{"taken.pdf"}) << target;
    }

    // A write-protected report stays as it was (permissions do not bind the superuser).
    if (::geteuid() != 0) {
        const fs::path kept = folder / "kept.pdf";
        std::ofstream(kept) << "old";
        fs::permissions(kept, fs::perms::owner_read);
        EXPECT_FALSE(printing::WriteReportFile(wxString(kept.string()), pdf).empty());
        std::ifstream in(kept);
        EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "old");
        fs::permissions(kept, fs::perms::owner_all);
        fs::remove(kept);
    }

    // A writable target gets the whole file and nothing else is left beside it.
    const fs::path fresh = folder / "fresh.pdf";
    EXPECT_TRUE(printing::WriteReportFile(wxString(fresh.string()), pdf).empty());
    std::ifstream again(fresh, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), pdf);
    EXPECT_EQ(entries(), (std::vector<std::string>{"fresh.pdf", "taken.pdf"}));
    fs::remove_all(folder);
}

// A report that runs out of memory while it is made fails in words, as the print commands say
// it ("Out of memory."), instead of ending the program or writing a short file: the report
// printed before stays byte for byte and nothing is left beside it. Made in a child process
// whose address space is held to little more than it has, of a project whose title alone needs
// many times that.
TEST_F(ReportPrint, AReportThatRunsOutOfMemorySaysSoAndKeepsTheEarlierReport)
{
    // Printed once with memory enough: fonts, style sheets and catalogues are read before the
    // limit, so that it is the report itself that finds none.
    ASSERT_FALSE(Print(Load()).empty());
    MetaProject project = Load();
    project.SetText("project/prj.title", wxString('T', std::size_t{4} << 20));
    const fs::path folder = fs::temp_directory_path() / ("vn_report_memory_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path target = folder / "report.pdf";
    const std::string earlier = "%PDF-1.4 the earlier report";
    std::ofstream(target, std::ios::binary) << earlier;

    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipe[0]);
        int code = 3;
        std::string words;
        if (testsupport::HoldAddressSpace(8l << 20)) {
            try {
                const std::string pdf = Print(project);
                code = printing::WriteReportFile(wxString(target.string()), pdf).empty() ? 1 : 4;
            } catch (const std::exception& e) {
                words = gui_utils::DescribeFailure(e).utf8_string();
                code = 0;
            } catch (...) {
                code = 2;
            }
        }
        (void)!::write(pipe[1], words.data(), words.size());
        ::close(pipe[1]);
        ::_exit(code);
    }
    ::close(pipe[1]);
    std::string words;
    char buffer[512];
    for (long n; (n = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, static_cast<std::size_t>(n));
    ::close(pipe[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the report ended the process";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: written; 2: no exception of the standard; 3: no limit; 4: not written";
    EXPECT_EQ(words, "Out of memory.");
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), earlier);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"report.pdf"});
    fs::remove_all(folder);
}

// The print road through its dialogs: page selection dialog with a page unticked, the file
// dialog, the success question answered "no" (nothing is opened).
TEST_F(ReportPrint, PrintCommandThroughItsDialogsWritesTheChosenPages)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    const fs::path folder = fs::path(VN_BUILD_DIR) / "test-artifacts" / "vnmod_ro";
    fs::create_directories(folder);
    const fs::path target = folder / "report-dialogs.pdf";
    fs::remove(target);

    int dialogs = 0;
    const auto previousModal = ui::SetModalDialogHandler([&](wxDialog& dialog) {
        ++dialogs;
        // Untick "Cost" on the design report's page list, as a user would.
        wxWindowList all;
        std::function<void(wxWindow*)> collect = [&](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                all.push_back(c);
                collect(c);
            }
        };
        collect(&dialog);
        for (wxWindow* w : all)
            if (auto* box = dynamic_cast<wxCheckBox*>(w); box && box->GetLabel() == "Cost" && box->IsEnabled()) {
                box->SetValue(false);
                wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
                event.SetEventObject(box);
                event.SetInt(0);
                box->GetEventHandler()->ProcessEvent(event);
            }
        return wxID_OK;
    });
    wxString askedFile;
    const auto previousFile = ui::SetFileDialogHandler(
        [&](wxWindow*, const wxString& title, const wxString&, const wxString& file, const wxString&, long) {
            askedFile = file;
            EXPECT_TRUE(title.StartsWith("Choose a file name for printing the project")) << title;
            return wxString(target.string());
        });
    std::vector<wxString> messages;
    // The busy cursor stays from the chosen file to the end of the print.
    std::vector<bool> busyAt;
    const auto previousBox = ui::SetMessageBoxHandler([&](const wxString& message, const wxString&, long, wxWindow*) {
        messages.push_back(message);
        busyAt.push_back(wxIsBusy());
        return wxNO;
    });

    std::vector<wxString> opened;
    const auto previousOpener = ui::SetDesktopOpener([&](const wxString& file) {
        opened.push_back(file);
        busyAt.push_back(wxIsBusy());
        return true;
    });
    auto* frame = new wxFrame(nullptr, wxID_ANY, "print");
    VtReportController controller(frame);
    controller.CreateReport(project);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(busyAt, (std::vector<bool>{true, true}));
    frame->Destroy();

    ui::SetModalDialogHandler(previousModal);
    ui::SetFileDialogHandler(previousFile);
    ui::SetMessageBoxHandler(previousBox);
    ui::SetDesktopOpener(previousOpener);
    // The written file is opened whatever the message box is answered: no question is asked.
    EXPECT_EQ(opened, std::vector<wxString>{wxString(target.string())});

    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(askedFile.utf8_string(), "RO-SAMPLE-1 Brackish well water  20 m3 h  80  recovery.pdf");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_TRUE(messages[0].StartsWith("Project has been successfully printed to PDF")) << messages[0];
    ASSERT_TRUE(fs::exists(target));
    std::ifstream in(target, std::ios::binary);
    const std::string text = PdfText(std::string((std::istreambuf_iterator<char>(in)), {}));
    EXPECT_NE(text.find("Plant overview"), std::string::npos);
    EXPECT_EQ(text.find("Net present value"), std::string::npos);
    fs::remove(target);
}

} // namespace

namespace {
TEST_F(ReportPrint, UncalculatedProjectPrintsNoResultPages)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    if (Project* step = project.GetProject({}))
        if (DetailData* status = step->FindDetail("project/status"))
            status->SetValue(0L);
    const std::string text = PdfText(Print(project));
    EXPECT_NE(text.find("Feed water analysis"), std::string::npos);
    for (const char* absent : {"System design", "Streams", "Langelier", "Plant overview", "Net present value"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
}
// The sample designed at 80 %, then asked for 99 %: the failed run keeps the 80 % design, and
// the pass's recovery row of the report is that design's, not the entered target.
TEST_F(ReportPrint, FailedDesignPrintsTheRecoveryOfTheKeptDesign)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    ro->CalculateDesign();
    ASSERT_TRUE(ro->GetDesignSucceeded()) << ro->GetDesignFailureReason();
    ASSERT_NEAR(ro->GetDouble("pass/recovery.rate", 1), 80.0, 1e-9);
    ro->Detail("pass/recovery.rate", 1).SetValue(99.0);
    ro->CalculateDesign();
    ASSERT_FALSE(ro->GetDesignSucceeded());

    const std::string text = PdfText(Print(project));
    std::istringstream lines(text);
    std::vector<std::string> recoveryRows;
    for (std::string line; std::getline(lines, line);) {
        const auto start = line.find_first_not_of(' ');
        if (start != std::string::npos && line.compare(start, 9, "Recovery ") == 0)
            recoveryRows.push_back(line);
    }
    ASSERT_FALSE(recoveryRows.empty()) << text;
    EXPECT_NE(recoveryRows.front().find("80.0"), std::string::npos) << recoveryRows.front();
    for (const std::string& row : recoveryRows)
        EXPECT_EQ(row.find("99.0"), std::string::npos) << row;
}

} // namespace

namespace {
// The user-defined system: the base system's units with the user's own units of temperature,
// flow and pressure.
TEST_F(ReportPrint, UserDefinedUnitsPrintTheUsersUnits)
{
    const std::pair<const char*, const char*> chosen[] = {
        {"/Settings/UserTemperatureUnit", "K"}, {"/Settings/UserFlowUnit", "l/s"}, {"/Settings/UserPressureUnit", "bar"}};
    for (const auto& [name, unit] : chosen)
        ProjectDatabase::SetUserParameter(name, std::string(unit));
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    project.ChangePrintoutUnitSystem("user");
    const std::string text = PdfText(Print(project));
    for (const auto& [name, unit] : chosen)
        ProjectDatabase::SetUserParameter(name, std::string());
    // 20 m3/h is 5.56 l/s; 20 °C is 293.2 K; the pressure in bar is kPa / 100; the flux keeps l/m2/h.
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    const std::string bar = wxString::Format("%.1f", ro->GetDouble("pass/pressure.feed", 1) / 100).utf8_string();
    for (const char* expected : {"5.56", "l/s", "293.2", " K", bar.c_str(), "bar", "l/m2/h"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected;
    EXPECT_EQ(text.find(" kPa"), std::string::npos);
    auto count = [&](const std::string& what) {
        size_t n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("m3/h"), count("m3/h, 80 % recovery")); // only in the project's title
}
} // namespace

namespace {
TEST_F(ReportPrint, PostTreatmentStepsArePrinted)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    // One dosing step after the permeate (step 0), as the post-treatment page sets it up.
    ro->FindDetail("arrangement/treat.count")->SetValue(1L);
    TreatmentData* treatment = ro->GetProjectData()->InsertTreatment(1);
    ASSERT_NE(treatment, nullptr);
    treatment->GetDetails().LoadGroup("RO", "treat");
    treatment->GetDetails().LoadGroup("RO", "stream");
    PostTreatmentStep step;
    step.type = "PTS_ADD_NAOH";
    step.chemical = "naoh";
    step.amount = 4.5;
    step.unit = "mg/l";
    SaveTreatmentStepToDetails(*ro, step, 1);
    Liquid water = LoadLiquidFromTreatment(*ro, 0);
    water.lsi = -0.37;
    water.ccpp = -4.21;
    SaveLiquidToTreatment(*ro, water, 1);
    const std::string text = PdfText(Print(project));
    // The chemical by its name, not by its code; the final LSI and CCPP of the step's water.
    const size_t start = text.find("Caustic soda dosing");
    ASSERT_NE(start, std::string::npos);
    const std::string line = text.substr(start, text.find('\n', start) - start);
    for (const char* expected : {"Caustic soda ", "4.50 mg/l", "-0.37", "-4.21"})
        EXPECT_NE(line.find(expected), std::string::npos) << expected << " in " << line;
    for (const char* header : {"LSI", "CCPP"})
        EXPECT_NE(text.find(header), std::string::npos) << header;
    EXPECT_EQ(text.find("naoh"), std::string::npos);
    // After a change of the design the steps hold the waters of the earlier permeate until the
    // post-treatment page has treated it again: the page says so instead of printing them.
    ASSERT_GE(ro->GetStatus(), 4);
    ro->SetStatus(2);
    const std::string stale = PdfText(Print(project));
    EXPECT_EQ(stale.find("4.50 mg/l"), std::string::npos);
    EXPECT_EQ(stale.find("-4.21"), std::string::npos);
    EXPECT_NE(stale.find("The post-treatment has not been calculated for the current design."), std::string::npos);
}

// The scaling page holds the scaling of the design's concentrate, as the overview shows it, even
// when the analysis page's estimate was never asked for; the pass page's concentrate flow is the
// one that leaves the pass, the design page's, not stream 3 with a recirculated part in it.
TEST_F(ReportPrint, ScalingOfTheDesignsConcentrateAndOneConcentrateFlow)
{
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    ro->FindDetail("stream/baso4", 1, -1, -1, 3)->SetValue(4012.34);
    ro->FindDetail("stream/sio2", 1, -1, -1, 3)->SetValue(181.56);
    const double leaving = ro->GetDouble("pass/flow.conc.final", 1);
    ro->FindDetail("stream/flow", 1, -1, -1, 3)->SetValue(leaving + 0.1);
    const std::string text = PdfText(Print(project));
    const size_t scaling = text.find("Concentrate of the design");
    ASSERT_NE(scaling, std::string::npos);
    for (const auto& [label, value] : {std::pair{"Barium sulfate saturation", "4012.34"}, std::pair{"Silica saturation", "181.56"}}) {
        const size_t at = text.find(label, scaling);
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_NE(text.substr(at, text.find('\n', at) - at).find(value), std::string::npos) << label;
    }
    const std::string flow = wxString::Format("%.2f", leaving).utf8_string();
    const std::string withRecirculation = wxString::Format("%.2f", leaving + 0.1).utf8_string();
    const size_t streams = text.find("Streams");
    ASSERT_NE(streams, std::string::npos);
    const size_t row = text.find("Flow", streams);
    const std::string line = text.substr(row, text.find('\n', row) - row);
    EXPECT_NE(line.find(flow), std::string::npos) << line;
    EXPECT_EQ(text.find(withRecirculation), std::string::npos);
}

// Below the saturation message the report names the concentrate values over their limit, as
// the design page's message does, and those that acid does not lower: barium sulphate calls
// for an inhibitor or a lower recovery, not for the pH adjustment the message proposes. Silica
// is not among them: its limit moves with the pH, either way.
TEST_F(ReportPrint, SaturationMessageIsFollowedByTheValuesOverTheirLimit)
{
    struct Case {
        const char* language;
        bool message;                     // the saturation message raised
        std::vector<const char*> flagged; // pass-1 concentrate values over their limit
        const char* over;                 // the line naming them, "" for none
        const char* acidProof;            // the line naming those acid leaves, "" for none
    };
    const Case cases[] = {
        {"en_GB", true, {"baso4", "sio2"}, "Saturation values exceeded: BaSO4, SiO2", "Not lowered by adjusting the pH: BaSO4"},
        {"en_GB", true, {"sio2"}, "Saturation values exceeded: SiO2", ""},
        {"en_GB", true, {"sdsi", "caso4"}, "Saturation values exceeded: S&DSI, CaSO4", "Not lowered by adjusting the pH: CaSO4"},
        {"en_GB", true, {"sdsi"}, "Saturation values exceeded: S&DSI", ""},
        // The LSI of pass 1 raises no message, so it is not named.
        {"en_GB", true, {"lsi"}, "", ""},
        // Values over their limit without the message (a design of before) add nothing.
        {"en_GB", false, {"baso4"}, "", ""},
        {"de_DE", true, {"baso4", "sio2"}, "Überschrittene Sättigungswerte: BaSO4, SiO2",
         "Durch eine pH-Korrektur nicht gesenkt: BaSO4"},
    };
    const auto squeezed = [](std::string text) {
        // pdftotext lays the two cells of a line out with runs of blanks between them.
        std::string out;
        for (char c : text)
            if (!(c == ' ' && !out.empty() && out.back() == ' '))
                out += c;
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.over);
        MetaProject project = Load();
        project.GetProjectData()->ChangePrintoutLanguage(c.language);
        auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
        ASSERT_NE(ro, nullptr);
        for (const char* key : {"lsi", "sdsi", "caso4", "baso4", "srso4", "sio2", "caf2"})
            ro->FindDetail(std::string("stream/") + key, 1, -1, -1, 3)->SetRangeFlag(0);
        for (const char* key : c.flagged)
            ro->FindDetail(std::string("stream/") + key, 1, -1, -1, 3)->SetRangeFlag(1);
        long flags = (1L << RO_MSG_TOC) | (1L << RO_MSG_SDI);
        if (c.message)
            flags |= 1L << RO_MSG_SATURATION;
        ro->FindDetail("project/msg.flags.1")->SetValue(flags);
        const std::string text = squeezed(PdfText(Print(project, 1)));
        for (const auto& [line, start] : {std::pair{c.over, c.language[0] == 'd' ? "Überschrittene Sättigungswerte" : "Saturation values exceeded:"},
                                          std::pair{c.acidProof, c.language[0] == 'd' ? "Durch eine pH-Korrektur" : "Not lowered by"}}) {
            if (*line) {
                const size_t at = text.find(line);
                ASSERT_NE(at, std::string::npos) << text;
                // The whole line: no other value named after the last.
                EXPECT_EQ(text.substr(at, text.find('\n', at) - at), line);
            } else
                EXPECT_EQ(text.find(start), std::string::npos) << text;
        }
    }
}
} // namespace

namespace {

// The operating cost of the report is the page's: its ten components under the page's labels,
// water supply and disposal together in one row, as the page shows it.
TEST_F(ReportPrint, OperatingCostRowsAreThoseOfTheCostPage)
{
    ASSERT_GT(s_id, 0);
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    const std::string text = PdfText(Print(project));
    const size_t start = text.find("Operating cost per volume of product water");
    ASSERT_NE(start, std::string::npos);
    const std::string section = text.substr(start, 3000);
    const std::pair<const char*, const char*> rows[] = {
        {"Power", "cost/op.power.cost"},
        {"Cartridge replacement", "cost/op.cartridges.cost"},
        {"Membrane replacement", "cost/op.membranes.cost"},
        {"Pre-treatment chemicals", "cost/op.pretreat.cost"},
        {"Post-treatment chemicals", "cost/op.posttreat.cost"},
        {"Membrane cleanings", "cost/op.cleanings.cost"},
        {"Maintenance and parts", "cost/op.maintenance.cost"},
        {"Labor", "cost/op.labor.cost"},
        {"Water supply/disposal", "cost/op.water.cost"},
        {"Contingency", "cost/op.contingency.cost"}};
    size_t at = 0;
    for (const auto& [label, key] : rows) {
        const size_t line = section.find(std::string(label) + " ", at);
        ASSERT_NE(line, std::string::npos) << label;
        const std::string value = wxString::Format("%.3f", ro->GetDouble(key)).utf8_string();
        const size_t end = section.find('\n', line);
        EXPECT_NE(section.substr(line, end - line).find(value), std::string::npos)
            << label << ": " << value << " in " << section.substr(line, end - line);
        at = end;
    }
    EXPECT_GT(ro->GetDouble("cost/op.water.cost"), 0.0);
    EXPECT_EQ(section.find("Waste water"), std::string::npos);
}

// A change after the costs were calculated (post-treatment, power, design or analysis) leaves
// the stored costs of the earlier design: the report marks the cost page as not calculated
// instead of printing them (it printed chemicals of 0.000 after a post-treatment step was added),
// and prints the figures again once the cost page has calculated them.
TEST_F(ReportPrint, CostsOfAnEarlierDesignAreNotPrintedAsTheDesigns)
{
    ASSERT_GT(s_id, 0);
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    const char* figures = "Operating cost per volume of product water";
    const char* stale = "The costs have not been calculated for the current design.";
    ASSERT_GE(ro->GetStatus(), 5);
    for (const long status : {4L, 3L, 2L, 5L}) {
        SCOPED_TRACE(status);
        ro->SetStatus(status);
        const std::string text = PdfText(Print(project));
        EXPECT_EQ(text.find(figures) != std::string::npos, status >= 5);
        EXPECT_EQ(text.find(stale) != std::string::npos, status < 5);
    }
}

// A change of the feed water takes the project back to the analysis (status 1): until the design
// page has designed the plant for the new feed, the stored streams, stages and pressures belong to
// the earlier feed. The report prints no figure of them as the design's (it printed the earlier
// design's permeate and concentrate beside the new feed): the pages of the design say that it has
// not been calculated, the analysis table leaves the design's columns empty, and the project page
// gives the analysis's flow. Designed again (status 2), every page prints as before.
TEST_F(ReportPrint, DesignOfAnEarlierFeedIsNotPrintedAsTheDesigns)
{
    ASSERT_GT(s_id, 0);
    MetaProject project = Load();
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    auto* ro = dynamic_cast<ROProject*>(project.GetProject({}));
    ASSERT_NE(ro, nullptr);
    ASSERT_GE(ro->GetStatus(), 2);
    const std::string permeateTds =
        wxString::Format("%.3f", ro->FindDetail("stream/tds", 1, -1, -1, 4)->GetDoubleValue()).utf8_string();
    const char* stale = "The design has not been calculated for the current feed water.";
    const auto tdsLine = [](const std::string& text) {
        const size_t table = text.find("Feed water analysis");
        const size_t at = table == std::string::npos ? table : text.find("\nTDS ", table);
        return at == std::string::npos ? std::string() : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
    };
    for (const long status : {1L, 2L}) {
        SCOPED_TRACE(status);
        ro->SetStatus(status);
        const std::string text = PdfText(Print(project));
        const bool designed = status >= 2;
        EXPECT_EQ(text.find(stale) != std::string::npos, !designed);
        EXPECT_EQ(tdsLine(text).find(permeateTds) != std::string::npos, designed) << tdsLine(text);
        for (const char* label : {"Feed pressure", "Concentrate of the design"}) {
            const size_t at = text.find(label);
            const size_t mark = at == std::string::npos ? at : text.find(stale, at);
            if (designed)
                EXPECT_NE(at, std::string::npos) << label;
            else
                EXPECT_TRUE(at == std::string::npos || mark != std::string::npos) << label;
        }
    }
}

} // namespace

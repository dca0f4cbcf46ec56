// A calculated closed-circuit project printed as a PDF report: project page, system design with
// the sequence, the cycle table and the costs.
#include "VoziTestSupport.h"

#include <pagesupport/FixedPaths.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/ProjectPrinting.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectData.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ToolkitEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vnmod_vozi_report_tests")) << "the display cannot be reached";
        wxTheApp->OnInit();
    }
    void TearDown() override { guitest::StopToolkit(); }
};
const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

class Information : public ModuleInformation {
public:
    int GetModuleVersion(const std::string&) const override { return 100; }
    int GetModulePageList(const std::string&) const override { return 0; }
};

class VoziAllocator : public ProjectAllocator {
public:
    ModuleProjectHandle Allocate(const std::string& type, int, int, int, int id, bool copy,
                                 const LoggerRef& logger) const override
    {
        auto* project = new VOZIProject(100, 1, 1, id, copy, logger);
        project->GetProjectData()->SetModuleType(wxString::FromUTF8(type));
        if (id > 0)
            project->Load();
        return ModuleProjectHandle(project, [](Project* p) { delete p; });
    }
};

std::string PdfText(const std::string& pdf)
{
    const fs::path file = fs::temp_directory_path() / ("vn_vozi_report_" + std::to_string(::getpid()) + ".pdf");
    std::ofstream(file, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    std::string text;
    if (FILE* pipe = ::popen(("pdftotext -layout '" + file.string() + "' -").c_str(), "r")) {
        std::array<char, 4096> buffer{};
        size_t n = 0;
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            text.append(buffer.data(), n);
        ::pclose(pipe);
    }
    fs::remove(file);
    return text;
}

// Stores the calculated step (in a combined project the first time, `metaId` 0) and prints every
// page of its design report.
std::string PrintStored(VOZIProject& step, int& metaId, const std::string& language, const std::string& artifact)
{
    step.SetStatus(3);
    EXPECT_TRUE(step.Save());
    if (metaId == 0) {
        auto data = std::make_unique<ProjectData>(LoggerRef());
        data->SetProjectId(step.GetProjectId());
        EXPECT_TRUE(data->LoadFromDatabase());
        data->ExtractInfo();
        MetaProject stored{LoggerRef()};
        stored.SetText("project/prj.no", wxString::Format("CC-%d", static_cast<int>(step.GetProjectId())));
        stored.SetText("project/prj.title", "Closed-circuit brackish well");
        stored.AppendStep(std::move(data));
        EXPECT_TRUE(stored.Save(1, false));
        metaId = stored.GetId();
    }

    testpaths::FixedPaths paths = testpaths::InstalledPaths(VN_DIST_DIR);
    Information information;
    VoziAllocator allocator;
    MetaProject project(paths, LoggerRef(), information, allocator);
    EXPECT_TRUE(project.LoadFromDatabase(metaId));
    project.GetProjectData()->ChangePrintoutLanguage(language);
    const auto pages = printing::AllPagesOfFirstReports(project);
    const std::string pdf = printing::RenderReport(project, pages, fs::path(paths.GetLocalePath()));
    EXPECT_EQ(pdf.rfind("%PDF", 0), 0u);
    const fs::path folder = fs::path(VN_BUILD_DIR) / "test-artifacts" / "vnmod_vozi";
    fs::create_directories(folder);
    std::ofstream(folder / artifact, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    return PdfText(pdf);
}

// Blanks and line breaks made one blank: the report's line wraps where the page's does not.
std::string OneLine(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\f';
        if (!(blank && (out.empty() || out.back() == ' ')))
            out += blank ? ' ' : c;
    }
    return out;
}

// The lines of a text that begin (after blanks) with a label followed by a blank or the end.
std::vector<std::string> LinesOf(const std::string& text, const std::string& label)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        const size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && line.compare(first, label.size(), label) == 0 &&
            (first + label.size() == line.size() || line[first + label.size()] == ' '))
            lines.push_back(line);
    }
    return lines;
}

// The figure of the report's "Total" line of the product water cost (NaN without one).
double ProductCostTotal(const std::string& text)
{
    const size_t at = text.find("Cost of product water");
    if (at == std::string::npos)
        return std::nan("");
    const auto lines = LinesOf(text.substr(at), "Total");
    if (lines.empty())
        return std::nan("");
    std::istringstream in(lines.front());
    std::string word;
    double value = std::nan("");
    in >> word >> value;
    return value;
}

TEST(VoziReport, PrintsSequenceCycleTableAndCosts)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    vozitest::CalculateAll(*step);
    ASSERT_TRUE(step->IsDesignValid());
    const double maxPressure = step->GetDouble("pass/cc.max.pressure.feed", 1);
    int metaId = 0;
    const std::string text = PrintStored(*step, metaId, "en_GB", "report-en.pdf");
    for (const char* expected : {"Closed-circuit reverse osmosis", "Project information", "BW element 8-400:24",
                                 "Closed-circuit sequence", "Number of cycles", "Cycle details",
                                 "Element details", "Specific energy consumption"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    // The highest pressure of the sequence is that of the last cycle, printed as the design page
    // shows it.
    const std::string pressure = wxString::Format("%.2f", maxPressure).utf8_string();
    EXPECT_NE(text.find(pressure), std::string::npos) << pressure;
    // One plug-flow pressure: the cycle table's "PF" line has the pressure the design page and
    // the summary show under "PF".
    const std::string plugFlow = wxString::Format("%.2f", step->GetDouble("stage/pressure.feed", 1, 0)).utf8_string();
    const auto pfLines = LinesOf(text, "PF");
    ASSERT_EQ(pfLines.size(), 1u) << text;
    EXPECT_NE(pfLines.front().find(plugFlow), std::string::npos) << pfLines.front() << " / " << plugFlow;
    // The costs calculated: their total per volume is printed and is no zero.
    const auto total = ProductCostTotal(text);
    EXPECT_GT(total, 0.0) << text;
}

// Designed and printed without the costs ever calculated (the cost page never opened): the
// report says so where the costs stand instead of printing zeros that look like results.
TEST(VoziReport, CostsNeverCalculatedAreSaidNotPrintedAsZeros)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->CalculateClosedCircuitParameters(1);
    step->CalculateFlows(1);
    step->CalculateDesign();
    step->UpdatePowerParameters(1);
    step->CalculatePower();
    ASSERT_TRUE(step->IsDesignValid());
    ASSERT_FALSE(step->GetDouble("cost/cost.product.total") > 0.0);
    int metaId = 0;
    const std::string text = PrintStored(*step, metaId, "en_GB", "report-costs-not-calculated.pdf");
    EXPECT_NE(text.find("The costs have not been calculated yet"), std::string::npos) << text;
    EXPECT_EQ(text.find("Cost of product water"), std::string::npos) << text;
    EXPECT_EQ(text.find("0.000 EUR/m3"), std::string::npos) << text;
}

// Designed without pH adjustment, then at another recovery: the printout carries that recovery
// and names no dosing chemical. The analysis page's scaling estimate, worked at its own recovery,
// pH and chemical, is no part of the printout; the German printout has German headings only.
TEST(VoziReport, PrintsTheDesignAsItIsAndNotTheAnalysisPagesScalingEstimate)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    vozitest::CalculateAll(*step);
    step->Detail("pass/recovery.rate", 1).SetValue(85.0);
    vozitest::CalculateAll(*step);
    ASSERT_TRUE(step->IsDesignValid());
    ASSERT_FALSE(step->GetBool("pass/adjust.ph", 1));
    const double concentrate = step->GetDouble("pass/flow.conc.final", 1);
    int metaId = 0;
    std::string text = PrintStored(*step, metaId, "en_GB", "report-recovery-85.pdf");
    ASSERT_EQ(LinesOf(text, "System recovery").size(), 1u) << text;
    EXPECT_NE(LinesOf(text, "System recovery").front().find("85.0 %"), std::string::npos) << text;
    ASSERT_EQ(LinesOf(text, "Concentrate flow").size(), 1u) << text;
    EXPECT_NE(LinesOf(text, "Concentrate flow").front().find(wxString::Format("%.2f", concentrate).utf8_string()),
              std::string::npos);
    for (const char* absent : {"H2SO4", "HCl", "Sulfuric acid", "Hydrochloric acid", "Dosing"})
        EXPECT_EQ(text.find(absent), std::string::npos) << absent;
    // The chosen scaling page holds the concentrate's scaling the design calculated.
    EXPECT_NE(text.find("Scaling of the concentrate"), std::string::npos) << text;

    // The estimate of the feed at 80 % and pH 6.8 with sulfuric acid, worked on the analysis page.
    for (long liquid : {1L, 0L}) {
        step->LiquidDetail("scaling/recovery.rate", liquid).SetValue(80.0);
        step->LiquidDetail("scaling/ph.adjusted", liquid).SetValue(6.8);
        step->LiquidDetail("scaling/chemical", liquid).SetValue(wxString("H2SO4"));
        step->CalculateScaling(liquid);
    }
    text = PrintStored(*step, metaId, "en_GB", "report-scaling-estimate.pdf");
    EXPECT_NE(text.find("Scaling of the concentrate"), std::string::npos) << text;
    for (const char* estimate : {"Initial scaling calculation for the concentrate", "Adjusted pH", "Salt passage",
                                 "Sulfuric acid", "H2SO4", "80.0 %", "6.80"})
        EXPECT_EQ(text.find(estimate), std::string::npos) << estimate;

    text = PrintStored(*step, metaId, "de_DE", "report-scaling-estimate-de.pdf");
    EXPECT_NE(text.find("Ausfällungen im Konzentrat"), std::string::npos) << text;
    for (const char* english : {"Project information", "Feed water analysis", "System design", "Cycle details",
                                "Element details", "Scaling of the concentrate", "Scaling",
                                "Concentrate", "Recovery", "Adjusted pH", "Salt passage", "System recovery",
                                "Messages", "Disclaimer"})
        EXPECT_TRUE(LinesOf(text, english).empty()) << english << ": " << LinesOf(text, english).front();
    // The closing note on patents and its link sentence are German as the rest of the page; the
    // link stays a link to the same address.
    const std::string flat = OneLine(text);
    EXPECT_NE(flat.find("Die vom Zuvuvuz-System empfohlenen Korvane-Membranen"), std::string::npos) << flat;
    EXPECT_NE(flat.find("Weitere Informationen finden Sie unter https://www.circulon.example."), std::string::npos)
        << flat;
    for (const char* english : {"Korvane membranes recommended", "Please visit", "for more information"})
        EXPECT_EQ(flat.find(english), std::string::npos) << english;
    std::ifstream file(fs::path(VN_BUILD_DIR) / "test-artifacts" / "vnmod_vozi" / "report-scaling-estimate-de.pdf",
                       std::ios::binary);
    const std::string pdf((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(pdf.find("/URI (https://www.circulon.example)"), std::string::npos);
}

// Stores a calculated step in a combined project and prints it; returns the report's text.
std::string PrintedText(VOZIProject& step, const std::string& artifact)
{
    step.SetStatus(3);
    if (!step.Save())
        return {};
    auto data = std::make_unique<ProjectData>(LoggerRef());
    data->SetProjectId(step.GetProjectId());
    if (!data->LoadFromDatabase())
        return {};
    data->ExtractInfo();
    MetaProject stored{LoggerRef()};
    stored.SetText("project/prj.no", "CC-5");
    stored.SetText("project/prj.title", "Closed-circuit plant over its vessel flow");
    stored.AppendStep(std::move(data));
    if (!stored.Save(1, false))
        return {};
    testpaths::FixedPaths paths = testpaths::InstalledPaths(VN_DIST_DIR);
    Information information;
    VoziAllocator allocator;
    MetaProject project(paths, LoggerRef(), information, allocator);
    if (!project.LoadFromDatabase(stored.GetId()))
        return {};
    project.GetProjectData()->ChangePrintoutLanguage("en_GB");
    const auto pages = printing::AllPagesOfFirstReports(project);
    const std::string pdf = printing::RenderReport(project, pages, fs::path(paths.GetLocalePath()));
    const fs::path folder = fs::path(VN_BUILD_DIR) / "test-artifacts" / "vnmod_vozi";
    fs::create_directories(folder);
    std::ofstream(folder / artifact, std::ios::binary).write(pdf.data(), static_cast<std::streamsize>(pdf.size()));
    return PdfText(pdf);
}

TEST(VoziReport, AWarningOfTheDesignIsPrinted)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    // 20 m3/h of permeate in two vessels: the feed flow per vessel is above the element's limit.
    step->SetNumber("stage/vessel.count", 2, 1, 0);
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsMessageActive(MSG_DESIGN_FEED_FLOW_PER_VESSEL));
    const std::string text = PrintedText(*step, "report-vessel-flow.pdf");
    // The line may wrap: its beginning is enough.
    EXPECT_NE(text.find("Feed flow rate per pressure vessel exceeds"), std::string::npos) << text;
}

} // namespace

namespace {

// The warnings of the design belong to its report, also when the post-treatment (whose opening
// calculates the design once more and so clears the pass's range warnings and element notices
// on the pages) was looked at after the last calculation of the pass: the stored flags keep the
// range warnings, and the report prints the notice of a withdrawn element type.
TEST(VoziReport, TheWarningsOfTheDesignStayWithItsReportAfterThePostTreatmentWasOpened)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    step->Detail("pass/ccd.flow.increase.pf", 1).SetValue(45.0);
    // A slot of the pass that names a withdrawn type (the running stage keeps its own).
    step->Detail("stage/element.type", 1, 1).SetValue(wxString("RO Q710 LE"));
    // As the design page calculates: the sequence, the pass, its ranges.
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    ASSERT_TRUE(step->IsDesignValid()) << step->GetDesignFailureReason();
    ASSERT_TRUE(step->IsMessageActive(MSG_DESIGN_RANGE_FLOW_INC_PF));
    ASSERT_TRUE(step->IsMessageActive(MSG_ELEMENT_TO_BE_DISCONTINUED));
    const std::string notice = "This membrane type will be discontinued.";
    int metaId = 0;
    std::string text = PrintStored(*step, metaId, "en_GB", "report-warnings.pdf");
    EXPECT_NE(text.find(notice), std::string::npos) << text;
    const double flags[2] = {step->GetDouble("project/msg.flags.1"), step->GetDouble("project/msg.flags.2")};

    step->InitializePostTreatment();
    // The pages show what the Parts of the post-treatment say: the pass's warnings wait for its
    // next calculation; the report of the design does not.
    EXPECT_FALSE(step->IsMessageActive(MSG_DESIGN_RANGE_FLOW_INC_PF));
    text = PrintStored(*step, metaId, "en_GB", "report-warnings.pdf");
    EXPECT_NE(text.find(notice), std::string::npos) << text;
    EXPECT_EQ(step->GetDouble("project/msg.flags.1"), flags[0]);
    EXPECT_EQ(step->GetDouble("project/msg.flags.2"), flags[1]);

    // Within the ranges and with the slot's type gone, the stored flags lose both.
    step->Detail("pass/ccd.flow.increase.pf", 1).SetValue(10.0);
    step->Detail("stage/element.type", 1, 1).SetValue(wxString());
    step->CalculateClosedCircuitParameters(1);
    ASSERT_TRUE(step->CalculatePass(1, true));
    step->InitializePostTreatment();
    text = PrintStored(*step, metaId, "en_GB", "report-warnings.pdf");
    EXPECT_EQ(text.find(notice), std::string::npos);
    EXPECT_NE(step->GetDouble("project/msg.flags.1") + 4294967296.0 * step->GetDouble("project/msg.flags.2"),
              flags[0] + 4294967296.0 * flags[1]);
}

} // namespace

namespace {

// The saturation message of the report is the design page's, word for word: the catalogue's
// warning, whatever the concentrates are over-saturated with, with nothing after it; in German in
// German words.
TEST(VoziReport, TheSaturationMessageIsThePagesWordForWord)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    vozitest::CalculateAll(*step);
    ASSERT_TRUE(step->IsDesignValid());
    const long cycles = step->GetLong("pass/ccd.cycle.count.rounded", 1);
    for (long stage = 100; stage <= 100 + cycles; ++stage)
        for (const char* key : {"stream/lsi", "stream/sdsi", "stream/ca3po42", "stream/caso4", "stream/baso4",
                                "stream/srso4", "stream/sio2", "stream/caf2"})
            for (long at : {-1L, stage})
                if (DetailData* d = step->GetProjectData()->FindDetail(key, 1, at, -1, 3))
                    d->SetRangeFlag(0);
    // The LSI of the recirculated concentrate and the barium sulfate of one cycle.
    step->GetProjectData()->FindDetail("stream/lsi", 1, -1, -1, 3)->SetRangeFlag(1);
    step->GetProjectData()->FindDetail("stream/baso4", 1, 105, -1, 3)->SetRangeFlag(1);
    step->SetMessage(true, MSG_DESIGN_SATURATION);
    std::string page;
    for (const std::string& text : step->GetActiveMessageTexts(MSGGROUP_DESIGN))
        if (text.rfind("Design: Saturation values exceeded.", 0) == 0)
            page = text;
    ASSERT_EQ(page, "Design: Saturation values exceeded. Adjust feed water pH or use a scaling inhibitor.");
    int metaId = 0;
    const std::string text = OneLine(PrintStored(*step, metaId, "en_GB", "report-saturation.pdf"));
    EXPECT_NE(text.find("- " + page + " "), std::string::npos) << page << "\n" << text;
    EXPECT_EQ(text.find("Above the limit"), std::string::npos) << text;

    const std::string german = OneLine(PrintStored(*step, metaId, "de_DE", "report-saturation-de.pdf"));
    EXPECT_EQ(german.find("Über dem Grenzwert"), std::string::npos) << german;
    EXPECT_EQ(german.find("Above the limit"), std::string::npos) << german;
}

// The high-pressure pump's motor is sized for the pressure at the end of the closed-circuit
// cycle, while the recirculation pump and the total are averaged over the cycle: printed side by
// side, each says which it is, in both languages, and the figures are the project's.
TEST(VoziReport, PowerFiguresSayWhetherTheyAreRatedOrAveraged)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    vozitest::CalculateAll(*step);
    ASSERT_TRUE(step->IsDesignValid());
    int metaId = 0;
    const std::string text = PrintStored(*step, metaId, "en_GB", "report-power.pdf");
    const auto figure = [](const std::vector<std::string>& lines) {
        if (lines.size() != 1)
            return std::nan("");
        const size_t close = lines.front().rfind(')');
        return std::stod(lines.front().substr(close + 1));
    };
    struct Row
    {
        const char* label;
        double value;
    };
    for (const Row& row : {Row{"High-pressure pump motor load (end of cycle)", step->GetDouble("pass/hpp.motor.load", 1)},
                           Row{"Recirculation pump motor load (cycle average)", step->GetDouble("pass/erd.bp.motor.load", 1)},
                           Row{"Total electric power (cycle average)", step->GetDouble("project/power.total")}}) {
        SCOPED_TRACE(row.label);
        EXPECT_NEAR(figure(LinesOf(text, row.label)), row.value, 0.006) << text;
    }
    const std::string german = PrintStored(*step, metaId, "de_DE", "report-power-de.pdf");
    for (const char* label : {"Motorleistung der Hochdruckpumpe (Zyklusende)", "Motorleistung der Umwälzpumpe (Zyklusmittel)",
                              "Elektrische Gesamtleistung (Zyklusmittel)"})
        EXPECT_EQ(LinesOf(german, label).size(), 1u) << label << "\n" << german;
}

// The design page lists the closed-circuit range warnings with its other design messages; the
// display order leaves them out, so the printed report does not say them.
TEST(VoziReport, TheRangeWarningsOfTheDesignPageStayOutOfTheReport)
{
    auto step = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*step);
    vozitest::CalculateAll(*step);
    ASSERT_TRUE(step->IsDesignValid());
    step->SetMessage(true, MSG_DESIGN_RANGE_RECOVERY_CC);
    step->SetMessage(true, MSG_DESIGN_LIMIT_TIME_PF);
    const std::vector<std::string> page = step->GetActiveMessageTexts(MSGGROUP_DESIGN);
    int metaId = 0;
    const std::string text = OneLine(PrintStored(*step, metaId, "en_GB", "report-ranges.pdf"));
    ASSERT_NE(text.find("Messages"), std::string::npos) << text;
    for (const char* start : {"Design: CC recovery not within recommended range (", "Design: PF flush time below "}) {
        SCOPED_TRACE(start);
        ASSERT_NE(std::find_if(page.begin(), page.end(),
                               [&](const std::string& t) { return t.rfind(start, 0) == 0; }),
                  page.end());
        EXPECT_EQ(text.find(start), std::string::npos) << text;
    }
}

} // namespace

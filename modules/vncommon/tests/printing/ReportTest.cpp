#include <printing/DrawingAdapters.h>
#include <printing/ZuvuvuzReport.h>
#include <vncommon/report/UFReportDiagrams.h>

#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/filename.h>
#include <wx/sstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
class UpperTranslator : public ITranslationProvider
{
public:
    std::string Translate(const std::string& text) const override
    {
        if (text == "Disclaimer")
            return "Haftung";
        if (text == "Note")
            return "Note <&>";
        return text;
    }
};

class EchoBuilder : public IMessageBuilder
{
public:
    std::string BuildMessage(const std::string& moduleType, const std::string& text,
                             const std::string& unitSystem) const override
    {
        return "[" + moduleType + "/" + unitSystem + "] " + text;
    }
};

std::unique_ptr<wxXmlDocument> Parse(const std::string& xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

ZuvuvuzReportConfig BaseConfig()
{
    ZuvuvuzReportConfig config;
    config.projectNumber = "P-7";
    config.projectTitle = "Plant A";
    config.projectAgent = "Agent B";
    config.longTitle = "Long project title";
    config.shortTitle = "Subtitle";
    config.unitSystem = "iso";
    config.font.name = "DejaVu Sans";
    config.resourcePath = wxFileName::GetTempDir(); // no logo there: reported, not fatal
    config.messageBuilder = std::make_unique<EchoBuilder>();
    return config;
}

struct Rendered
{
    std::string text;
    std::string info;
    std::string bytes;
};

std::string Run(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

Rendered Render(ZuvuvuzReport& report, const wxXmlNode* root)
{
    const wxMemoryOutputStream& stream = report.CreateReport(root);
    Rendered r;
    r.bytes.resize(stream.GetLength());
    stream.CopyTo(r.bytes.data(), r.bytes.size());
    // The name is reserved by an empty file of its own, removed with the report.
    const std::string reserved = wxFileName::CreateTempFileName("vnreport").utf8_string();
    const std::string path = reserved + ".pdf";
    std::ofstream(path, std::ios::binary).write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    r.text = Run("pdftotext -layout '" + path + "' - 2>/dev/null");
    r.info = Run("pdfinfo '" + path + "' 2>/dev/null");
    std::remove(path.c_str());
    std::remove(reserved.c_str());
    return r;
}

bool Contains(const std::string& hay, const std::string& needle)
{
    return hay.find(needle) != std::string::npos;
}

// The pixels of one page of a PDF file, rendered at 40 dpi, whose colour `pick` takes.
template <typename Pick>
size_t PixelsWhere(const std::string& pdf, int page, Pick pick)
{
    const std::string pixels =
        Run("pdftoppm -r 40 -f " + std::to_string(page) + " -l " + std::to_string(page) + " '" + pdf + "'");
    // P6 header: magic, width, height, maximum value, each followed by white space.
    size_t at = 0;
    for (int field = 0; field < 4 && at < pixels.size(); ++field) {
        at = pixels.find_first_of(" \n", at);
        while (at < pixels.size() && (pixels[at] == ' ' || pixels[at] == '\n'))
            ++at;
    }
    size_t count = 0;
    for (size_t i = at; i + 2 < pixels.size(); i += 3) {
        const auto red = static_cast<unsigned char>(pixels[i]), g = static_cast<unsigned char>(pixels[i + 1]),
                   blue = static_cast<unsigned char>(pixels[i + 2]);
        if (pick(red, g, blue))
            ++count;
    }
    return count;
}

// The strongly green pixels of one page.
size_t GreenPixels(const std::string& pdf, int page)
{
    return PixelsWhere(pdf, page, [](int red, int g, int blue) { return g > 150 && red < 120 && blue < 120; });
}

// The pixels of one page that are not near white: whatever is drawn or written there.
size_t InkedPixels(const std::string& pdf, int page)
{
    return PixelsWhere(pdf, page, [](int red, int g, int blue) { return red < 200 || g < 200 || blue < 200; });
}
} // namespace

TEST(ZuvuvuzReport, EveryElementKindRendersTextsPagesAndBookmarks)
{
    auto doc = Parse(R"(<report>
        <projecttype>VOZI</projecttype>
        <projecttitle>Closed circuit RO</projecttitle>
        <PAGE/>
        <bookmark label="Section One" level="0" position="30"/>
        <companylogo x="10" y="40"/>
        <setxy x="10" y="50"/>
        <cell width="80.9" height="6" border="lb" align="CENTER" ln="1">First cell text</cell>
        <ln height="4"/>
        <xmlcell width="120">Rich <b>bold words</b> here</xmlcell>
        <ln/>
        <notes mtype="VOZI" flags1="1027" flags2="64"/>
        <diagram type="stage" x="10" y="100" width="100"/>
        <Page/>
        <bookmark label="Section Two" level="1"/>
        <cell width="60" height="6">Second page cell</cell>
      </report>)");
    UpperTranslator tr;
    ZuvuvuzReport report(BaseConfig(), tr);
    Rendered r = Render(report, doc->GetRoot());

    EXPECT_TRUE(Contains(r.info, "Pages:           3")) << r.info;
    EXPECT_TRUE(Contains(r.info, "P-7: Plant A (Agent B)")) << r.info;
    for (const char* t : {"Zuvuvuz", "Long project title", "Subtitle", "Closed circuit RO", "First cell text",
                          "bold words", "Second page cell", "1/3", "2/3", "3/3", "Haftung", "Note <&>:",
                          "for more information", "[VOZI/iso]"})
        EXPECT_TRUE(Contains(r.text, t)) << t;
    // flags1 = 1027 activates flag bits 0, 1 and 10; flags2 bit 6 is flag bit 38 (id 41).
    EXPECT_TRUE(Contains(r.text, "reduce turbidity below $(turbidity.limit)"));
    EXPECT_TRUE(Contains(r.text, "RO Q710 LE: This membrane type will be discontinued."));
    EXPECT_FALSE(Contains(r.text, "free chlorine"));
    // Outline entries are written as plain objects.
    for (const char* b : {"Section One", "Section Two", "Haftung"})
        EXPECT_TRUE(Contains(r.bytes, b)) << b;
    EXPECT_TRUE(report.HasVOZI());
}

TEST(ZuvuvuzReport, FlagWordWithHighBitKeepsItsMessages)
{
    // 2147483649 = bit 31 and bit 0 written unsigned; -2147483647 the same word signed.
    for (const char* word : {"2147483649", "-2147483647"})
    {
        auto doc = Parse(std::string(R"(<r><page/><notes mtype="CA" flags1=")") + word + R"(" flags2="0"/></r>)");
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        Rendered r = Render(report, doc->GetRoot());
        EXPECT_TRUE(Contains(r.text, "TSS value should be between")) << word;
        EXPECT_TRUE(Contains(r.text, "$(unigra.hcl.warnlevel.high) of HCl")) << word; // id 31
    }
    // Outside 32 bits or not a number: the word counts as 0.
    auto doc = Parse(R"(<r><page/><notes mtype="CA" flags1="4294967296" flags2="abc"/></r>)");
    UpperTranslator tr;
    ZuvuvuzReport report(BaseConfig(), tr);
    Rendered r = Render(report, doc->GetRoot());
    EXPECT_FALSE(Contains(r.text, "[CA/iso]"));
}

TEST(ZuvuvuzReport, BadMarkupRendersWhatItCanAndReportsTheRest)
{
    auto doc = Parse(R"(<report>
        <nonsense a="1"><cell>Inside unknown</cell></nonsense>
        <page/>
        <cell>No size given</cell>
        <bookmark/>
        <ln height=""/>
        <notes/>
        <notes mtype="RO" flags1="1"/>
        <diagram/>
        <diagram type="uf_design"/>
        <plantoverview_xml filename="/missing/drawing.svg" stepid="1"><r element="A" value="1"/></plantoverview_xml>
        <plantoverview_xml filename="#zip:missing.svg" stepid="2"/>
        <plantoverview projectuuid="nobody" stepid="3"/>
        <companylogo/>
        <cell width="50" height="5">Still here</cell>
      </report>)");
    UpperTranslator tr;
    auto config = BaseConfig();
    config.companyLogo = "/no/such/logo.png";
    config.font.name = "No Such Font Family";
    ZuvuvuzReport report(std::move(config), tr);
    Rendered r = Render(report, doc->GetRoot());
    for (const char* t : {"Inside unknown", "No size given", "Still here", "Haftung"})
        EXPECT_TRUE(Contains(r.text, t)) << t;
    EXPECT_FALSE(Contains(r.text, "Note <&>")); // not a closed-circuit project
    EXPECT_GE(report.GetProblems().size(), 4u); // font, logos, missing drawings, no factory
}

TEST(ZuvuvuzReport, MissingStepIdEndsTheReport)
{
    for (const auto& [markup, message] :
         std::vector<std::pair<std::string, std::string>>{{R"(<r><plantoverview/></r>)", "XSLT attribute stepid missing"},
                                                          {R"(<r><plantoverview stepid="2a"/></r>)",
                                                           "Invalid XSLT attribute stepid"}})
    {
        auto doc = Parse(markup);
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        try
        {
            report.CreateReport(doc->GetRoot());
            FAIL() << markup;
        }
        catch (const std::runtime_error& e)
        {
            EXPECT_EQ(e.what(), message);
        }
    }
}

TEST(ZuvuvuzReport, EmptyMarkupStillHasDisclaimerAndCjkBoldName)
{
    auto doc = Parse("<report/>");
    UpperTranslator tr;
    auto config = BaseConfig();
    config.longTitle.clear();
    config.shortTitle.clear();
    ZuvuvuzReport report(std::move(config), tr);
    Rendered r = Render(report, doc->GetRoot());
    EXPECT_TRUE(Contains(r.info, "Pages:           1"));
    EXPECT_TRUE(Contains(r.text, "This Zuvuvuz software program is used for the dimensioning"));
    EXPECT_FALSE(Contains(r.text, "Long project title"));
    EXPECT_FALSE(report.HasVOZI());
}

namespace {
class RecordingLog : public wxLog
{
public:
    std::vector<wxString> lines;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& msg) override { lines.push_back(msg); }
};
} // namespace

// Preparing the report names the font folder it adds in the debug log.
TEST(ZuvuvuzReport, PreparingNamesTheFontFolderInTheDebugLog)
{
    RecordingLog* log = new RecordingLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    auto doc = Parse("<report/>");
    UpperTranslator tr;
    auto config = BaseConfig();
    config.fontPath = "/fonts/here";
    ZuvuvuzReport report(std::move(config), tr);
    Render(report, doc->GetRoot());
    wxLog::SetActiveTarget(previous);
    const bool found = std::any_of(log->lines.begin(), log->lines.end(), [](const wxString& line)
                                   { return line.Contains("------- Adding font search path: /fonts/here"); });
    delete log;
    EXPECT_TRUE(found);
}

// Placing a plant drawing traces in the debug log which drawing was asked for, in which unit
// system, from which file name and folder it was loaded, and where it is placed: a drawing missing
// from a printout can be traced to the file looked for.
TEST(ZuvuvuzReport, PlacingADrawingTracesWhereItWasLookedFor)
{
    const std::string folder = (wxFileName::GetTempDir() + "/vnreport_trace_" + std::to_string(::getpid())).utf8_string();
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/data/graphics"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10"/>)";
    std::ofstream(folder + "/data/graphics/pass.svg") << svg;
    {
        wxFFileOutputStream file(wxString::FromUTF8(folder + "/vnbase.zrc"));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("ro/pass.svg");
        zip.Write(svg.data(), svg.size());
    }
    auto config = BaseConfig();
    config.unitSystem = "usa";
    config.graphicsFolder = wxString::FromUTF8(folder + "/");
    auto doc = Parse(R"(<report><page/>
        <plantoverview_xml stepid="1" filename="/graphics/pass.svg" x="3" y="4"/>
        <plantoverview_xml stepid="1" filename="#zip:ro/pass.svg" x="5" y="6" w="50" h="40"/></report>)");
    UpperTranslator tr;
    ZuvuvuzReport report(std::move(config), tr);

    RecordingLog* log = new RecordingLog;
    wxLog* previous = wxLog::SetActiveTarget(log);
    const wxString cwd = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(folder));
    Render(report, doc->GetRoot());
    wxSetWorkingDirectory(cwd);
    wxLog::SetActiveTarget(previous);
    const std::vector<wxString> lines = log->lines;
    delete log;
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);

    const std::string expected[] = {
        "GetGraphic called with filename: /graphics/pass.svg",
        "!!!!!!! unitSystemId: usa",
        "Loading XML with fileName: pass.svg and resourcePath: data/graphics",
        "Loading SVG file from path: data/graphics/pass.svg",
        "DrawSvgPlantOverview - x=3, y=4, w=0, h=0",
        "GetGraphic called with filename: ro/pass.svg",
        "Loading XML with fileName: ro/pass.svg and resourcePath: " + folder + "/",
        "DrawSvgPlantOverview - x=5, y=6, w=50, h=40",
    };
    // In this order; the log adds its time stamp in front of each line.
    auto from = lines.begin();
    for (const std::string& line : expected)
    {
        const wxString tail = ": " + wxString::FromUTF8(line);
        const auto at = std::find_if(from, lines.end(), [&](const wxString& l) { return l.EndsWith(tail); });
        EXPECT_NE(at, lines.end()) << "not traced (in order): " << line;
        if (at != lines.end())
            from = at + 1;
    }
}

// A combined report whose closed-circuit step is followed by another module's still carries the
// closed-circuit note; the last module's type chooses only that module's own drawings.
// A report its caller marks as a closed-circuit one carries the note too.
TEST(ZuvuvuzReport, TheClosedCircuitNoteStandsWhereverItsModuleStandsInTheReport)
{
    const struct {
        const char* order;
        bool markedByCaller;
        bool note;
    } cases[] = {{"<projecttype>VOZI</projecttype><projecttype>RO</projecttype>", false, true},
                 {"<projecttype>RO</projecttype><projecttype>VOZI</projecttype>", false, true},
                 {"<projecttype>RO</projecttype><projecttype>VE</projecttype>", false, false},
                 {"<page/>", true, true},
                 {"<page/>", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.order) + (c.markedByCaller ? ", marked by the caller" : ""));
        auto doc = Parse(std::string("<report>") + c.order + "</report>");
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        report.SetHasVOZI(c.markedByCaller);
        Rendered r = Render(report, doc->GetRoot());
        EXPECT_EQ(Contains(r.text, "CCD/CCRO"), c.note) << r.text;
    }
}

// A plant drawing sets its own colours; the pages after it are drawn in the report's.
TEST(ZuvuvuzReport, PagesAfterAPlantDrawingKeepTheReportsColours)
{
    const std::string folder = (wxFileName::GetTempDir() + "/vnreport_colours_" + std::to_string(::getpid())).utf8_string();
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/data"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(folder + "/data/green.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<rect x="0" y="0" width="100" height="100" fill="#00ff00" stroke="#00ff00" stroke-width="5"/>)"
        << R"(<text x="10" y="50" fill="#00ff00" style="font-size:20px">G</text></svg>)";
    const wxString previous = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(folder)); // file drawings are looked up in ./data
    auto doc = Parse(R"(<report><page/><plantoverview_xml stepid="1" filename="green.svg" x="0" y="0" w="40" h="40"/>
        <page/><cell width="60" height="8">After the drawing</cell></report>)");
    UpperTranslator tr;
    ZuvuvuzReport report(BaseConfig(), tr);
    const Rendered r = Render(report, doc->GetRoot());
    wxSetWorkingDirectory(previous);
    ASSERT_TRUE(Contains(r.text, "After the drawing"));

    // Pages as pixels: the drawing's green is on page 1 only, not on page 2 nor the disclaimer.
    const std::string pdf = folder + "/report.pdf";
    std::ofstream(pdf, std::ios::binary).write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
    const auto greenPixels = [&](int page) { return GreenPixels(pdf, page); };
    EXPECT_GT(greenPixels(1), 100u);
    EXPECT_EQ(greenPixels(2), 0u);
    EXPECT_EQ(greenPixels(3), 0u);
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);
}

// A placeholder's value goes into the first text inside the element of its id, a group as any
// other element, and a group's display is not read. Only a module's own adapter changes its
// drawing beyond that, and only for its own steps.
TEST(ZuvuvuzReport, PlaceholdersFillTextsAndOnlyAModulesAdapterChangesItsDrawing)
{
    const std::string folder = (wxFileName::GetTempDir() + "/vnreport_groups_" + std::to_string(::getpid())).utf8_string();
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/data"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    std::ofstream(folder + "/data/groups.svg")
        << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
        << R"(<g id="G_PART" display="none"><text x="10" y="20" style="font-size:8px">Drawn part</text></g>)"
        << R"(<text id="T_LABEL" x="10" y="60" style="font-size:8px">old label</text></svg>)";
    const wxString previous = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(folder));
    const auto render = [&](const char* moduleType) {
        auto doc = Parse(std::string(R"(<report><projecttype>)") + moduleType + R"(</projecttype><page/>
            <plantoverview_xml stepid="1" filename="groups.svg" x="0" y="0" w="80" h="80">
            <replacement element="G_PART" value="Group value"/><replacement element="T_LABEL" value="New label"/>
            </plantoverview_xml></report>)");
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        return Render(report, doc->GetRoot()).text;
    };
    printing::SetDrawingAdapter("XT", [](wxXmlNode& root, std::vector<std::shared_ptr<TextReplaceMapping>>& values,
                                         const wxString&) {
        root.RemoveChild(root.GetChildren());
        values.clear();
    });
    const std::string plain = render("VE");
    const std::string adapted = render("XT");
    printing::SetDrawingAdapter("XT", {});
    wxSetWorkingDirectory(previous);
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);

    EXPECT_TRUE(Contains(plain, "Group value")) << plain;
    EXPECT_TRUE(Contains(plain, "New label")) << plain;
    EXPECT_FALSE(Contains(plain, "Drawn part")) << plain;
    EXPECT_FALSE(Contains(adapted, "Group value")) << adapted;
    EXPECT_FALSE(Contains(adapted, "New label")) << adapted;
    EXPECT_TRUE(Contains(adapted, "old label")) << adapted;
}

// The drawing of a step is the one its number names among the project's drawings; a number
// outside them draws none. Each placeholder takes the first value of its id, the loaded drawing
// keeps its own texts, and a file drawing is looked up below "data" in its folder.
TEST(ZuvuvuzReport, AStepsDrawingIsChosenByItsNumberAndLeftAsLoaded)
{
    const std::string folder = (wxFileName::GetTempDir() + "/vnreport_steps_" + std::to_string(::getpid())).utf8_string();
    wxFileName::Mkdir(wxString::FromUTF8(folder + "/data/graphics/ro"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const auto drawing = [](const std::string& texts) {
        return R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="60" viewBox="0 0 100 60">)" + texts +
               "</svg>";
    };
    {
        wxFFileOutputStream file(wxString::FromUTF8(folder + "/vnbase.zrc"));
        wxZipOutputStream zip(file);
        for (int step = 1; step <= 3; ++step) {
            zip.PutNextEntry(wxString::Format("step%d.svg", step));
            const std::string svg = drawing(
                "<text x=\"5\" y=\"10\" style=\"font-size:6px\">Step " + std::to_string(step) + " drawing</text>" +
                R"(<text id="V" x="5" y="30" style="font-size:6px">placeholder</text>)" +
                R"(<g id="V"><text x="5" y="50" style="font-size:6px">placeholder</text></g>)");
            zip.Write(svg.data(), svg.size());
        }
    }
    std::ofstream(folder + "/data/graphics/ro/pass.svg")
        << drawing(R"(<text x="5" y="10" style="font-size:6px">From the file</text>)");

    auto config = BaseConfig();
    config.graphicsFolder = wxString::FromUTF8(folder + "/");
    std::vector<SvgGraphicInfo<ArchiveLoadPolicy>> graphics;
    for (int step = 1; step <= 3; ++step)
        graphics.emplace_back("step" + std::to_string(step) + ".svg", folder + "/", "iso",
                              std::vector<std::shared_ptr<TextReplaceMapping>>{
                                  std::make_shared<StaticReplaceMapping>("V", "first value"),
                                  std::make_shared<StaticReplaceMapping>("V", "second value")});
    const std::shared_ptr<wxXmlDocument> loaded = graphics[1].document;
    ASSERT_TRUE(loaded && loaded->GetRoot());
    config.graphics["U1"] = graphics;

    const wxString previous = wxGetCwd();
    wxSetWorkingDirectory(wxString::FromUTF8(folder));
    auto doc = Parse(R"(<report><page/>
        <plantoverview projectuuid="U1" stepid="2" x="0" y="0" w="100" h="60"/>
        <plantoverview projectuuid="U1" stepid="0"/><plantoverview projectuuid="U1" stepid="4"/>
        <plantoverview projectuuid="U1" stepid="-1"/><plantoverview projectuuid="U2" stepid="1"/>
        <page/><plantoverview projectuuid="U1" stepid="2" x="0" y="0" w="100" h="60"/>
        <page/><plantoverview_xml stepid="9" filename="/graphics/ro/pass.svg" x="0" y="0" w="100" h="60"/>
        </report>)");
    UpperTranslator tr;
    ZuvuvuzReport report(std::move(config), tr);
    const Rendered r = Render(report, doc->GetRoot());
    wxSetWorkingDirectory(previous);
    wxFileName::Rmdir(wxString::FromUTF8(folder), wxPATH_RMDIR_RECURSIVE);

    const auto count = [&](const std::string& needle) {
        size_t n = 0;
        for (size_t at = r.text.find(needle); at != std::string::npos; at = r.text.find(needle, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("Step 2 drawing"), 2u) << r.text;
    EXPECT_EQ(count("Step 1 drawing") + count("Step 3 drawing"), 0u) << r.text;
    EXPECT_EQ(count("first value"), 4u) << r.text; // both placeholders of each drawing
    EXPECT_EQ(count("second value") + count("placeholder"), 0u) << r.text;
    EXPECT_EQ(count("From the file"), 1u) << r.text;
    // The drawings were filled in copies: the loaded one reads as it was loaded.
    size_t placeholders = 0;
    std::function<void(const wxXmlNode*)> walk = [&](const wxXmlNode* node) {
        for (; node; node = node->GetNext()) {
            if (node->GetType() == wxXML_TEXT_NODE && node->GetContent() == "placeholder")
                ++placeholders;
            walk(node->GetChildren());
        }
    };
    walk(loaded->GetRoot());
    EXPECT_EQ(placeholders, 2u);
}

// A path closed with a style other than 1 to 3 ends unpainted: painting the next path does not
// draw it as well.
TEST(ZuvuvuzReport, APathClosedWithoutAStyleEndsUnpainted)
{
    UpperTranslator tr;
    const std::string pdf = (wxFileName::GetTempDir() + "/vnreport_path_" + std::to_string(::getpid()) + ".pdf").utf8_string();
    const auto draw = [&](bool unpaintedFirst) {
        ZuvuvuzReport report(BaseConfig(), tr);
        report.AddPage(-1, false);
        report.SetDrawColour(0, 255, 0);
        report.SetLineWidth(3);
        if (unpaintedFirst) {
            report.MoveTo(20, 20);
            report.LineTo(180, 20);
            report.LineTo(180, 100);
            report.ClosePdfPath(0);
        }
        report.MoveTo(30, 150);
        report.LineTo(60, 150);
        report.LineTo(60, 180);
        report.ClosePdfPath(1);
        report.SaveAsFile(wxString::FromUTF8(pdf));
        const size_t green = GreenPixels(pdf, 1);
        std::remove(pdf.c_str());
        return green;
    };
    const size_t alone = draw(false);
    EXPECT_GT(alone, 0u);
    EXPECT_EQ(draw(true), alone);
}

// An image placed by its point through a mask shows only where the mask lets it.
TEST(ZuvuvuzReport, ImageByPointDrawsThroughItsMask)
{
    UpperTranslator tr;
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    const std::string base = (wxFileName::GetTempDir() + "/vnreport_mask_" + std::to_string(::getpid())).utf8_string();
    wxImage green(40, 20);
    green.SetRGB(wxRect(0, 0, 40, 20), 0, 200, 0);
    ASSERT_TRUE(green.SaveFile(wxString::FromUTF8(base + "-image.png"), wxBITMAP_TYPE_PNG));
    wxImage half(40, 20);
    half.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 0);
    half.SetRGB(wxRect(0, 0, 20, 20), 255, 255, 255);
    ASSERT_TRUE(half.SaveFile(wxString::FromUTF8(base + "-mask.png"), wxBITMAP_TYPE_PNG));
    const std::string pdf = base + ".pdf";
    const auto draw = [&](bool masked) {
        ZuvuvuzReport report(BaseConfig(), tr);
        report.AddPage(-1, false);
        const int mask = masked ? report.ImageMask(wxString::FromUTF8(base + "-mask.png")) : 0;
        report.ImageByPoint(wxString::FromUTF8(base + "-image.png"), wxPoint(40, 60), 160, 80, "png", wxEmptyString,
                            mask);
        report.SaveAsFile(wxString::FromUTF8(pdf));
        const size_t pixels = GreenPixels(pdf, 1);
        std::remove(pdf.c_str());
        return pixels;
    };
    const size_t whole = draw(false);
    const size_t masked = draw(true);
    std::remove((base + "-image.png").c_str());
    std::remove((base + "-mask.png").c_str());
    ASSERT_GT(whole, 1000u);
    EXPECT_NEAR(static_cast<double>(masked), whole / 2.0, whole * 0.05);
}


// A diagram element is drawn by the handler of its type, whatever the type's letter case; a type
// without a handler, or none, leaves the page as it is.
TEST(ZuvuvuzReport, ADiagramIsDrawnByItsTypeInAnyLetterCase)
{
    const std::string pdf = (wxFileName::GetTempDir() + "/vnreport_diagram_" + std::to_string(::getpid()) + ".pdf").utf8_string();
    const auto inkWith = [&](const std::string& diagram) {
        auto doc = Parse("<report><page/>" + diagram + "</report>");
        UpperTranslator tr;
        ZuvuvuzReport report(BaseConfig(), tr);
        const Rendered r = Render(report, doc->GetRoot());
        std::ofstream(pdf, std::ios::binary).write(r.bytes.data(), static_cast<std::streamsize>(r.bytes.size()));
        return InkedPixels(pdf, 1);
    };
    // The page with a diagram element that names no drawing.
    const size_t plain = inkWith(R"(<diagram type="stage" x="20" y="60" width="150"/>)");
    struct Case
    {
        const char* type;
        bool drawn;
    };
    for (const Case& c : {Case{"pass", true}, Case{"Pass", true}, Case{"PASS", true}, Case{"Overview", true},
                          Case{"Stage", false}, Case{"", false}})
    {
        const size_t ink = inkWith(std::string(R"(<diagram type=")") + c.type + R"(" x="20" y="60" width="150"/>)");
        // The page's printing time moves a few pixels of ink from one rendering to the next; a
        // drawing adds far more.
        if (c.drawn)
            EXPECT_GT(ink, plain + 50) << c.type;
        else
            EXPECT_NEAR(static_cast<double>(ink), static_cast<double>(plain), 20.0) << c.type;
    }
    std::remove(pdf.c_str());
}

// The ultrafiltration pictures read in the language of the printout, as the pages around them
// do, not in the language the program runs in.
TEST(ZuvuvuzReport, UltrafiltrationPicturesReadInThePrintoutsLanguage)
{
    class GermanWords : public ITranslationProvider
    {
    public:
        std::string Translate(const std::string& text) const override
        {
            if (text == "Feed")
                return "Zulauf";
            if (text == "BW")
                return "R\xC3\xBC" "cksp\xC3\xBC" "lung";
            return text;
        }
    };
    // Keeps the texts of every picture it makes.
    class KeepingFactory : public ZuvuvuzReportDiagramFactory
    {
    public:
        explicit KeepingFactory(std::vector<wxString>& texts) : m_texts(texts) {}
        std::unique_ptr<ZuvuvuzReportDiagram> Create(const Config& config) const override
        {
            auto diagram = ZuvuvuzReportDiagramFactory::Create(config);
            const auto& texts = dynamic_cast<const UFReportDiagramBase&>(*diagram).GetTexts();
            m_texts.insert(m_texts.end(), texts.begin(), texts.end());
            return diagram;
        }

    private:
        std::vector<wxString>& m_texts;
    };

    auto doc = Parse(R"(<report><page/>
        <diagram type="uf_design" x="20" y="40" width="100"><parameter name="feed" value="10" unit="m3/h"/></diagram>
        <diagram type="uf_overview" x="20" y="150" width="100"><parameter name="feed" value="12" unit="m3/h"/></diagram>
      </report>)");
    std::vector<wxString> texts;
    auto config = BaseConfig();
    config.diagramFactory = std::make_unique<KeepingFactory>(texts);
    GermanWords german;
    ZuvuvuzReport report(std::move(config), german);
    Render(report, doc->GetRoot());
    ASSERT_EQ(texts.size(), 11u); // the design picture's one text and the overview's ten
    EXPECT_EQ(texts[0], "Zulauf: 10 m3/h");
    EXPECT_EQ(texts[1], "Zulauf: 12 m3/h");
    EXPECT_EQ(texts[2], wxString::FromUTF8("R\xC3\xBC" "cksp\xC3\xBC" "lung"));
}

namespace {
struct WordBox
{
    double left = -1, right = -1; // millimetres from the page's left edge
};

// Where the one word `word` stands on the first page.
WordBox PrintedBox(const std::string& bytes, const std::string& word)
{
    const std::string reserved = wxFileName::CreateTempFileName("vnreport").utf8_string();
    const std::string path = reserved + ".pdf";
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    const std::string boxes = Run("pdftotext -bbox -f 1 -l 1 '" + path + "' - 2>/dev/null");
    std::remove(path.c_str());
    std::remove(reserved.c_str());
    const size_t at = boxes.find(">" + word + "</word>");
    if (at == std::string::npos)
        return {};
    const size_t start = boxes.rfind("<word", at);
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    if (std::sscanf(boxes.c_str() + start, "<word xMin=\"%lf\" yMin=\"%lf\" xMax=\"%lf\" yMax=\"%lf\"", &xMin, &yMin,
                    &xMax, &yMax) != 4)
        return {};
    return {xMin * 25.4 / 72, xMax * 25.4 / 72};
}

// The printed width, in millimetres, of the one word `word` on the first page.
double PrintedWidth(const std::string& bytes, const std::string& word)
{
    const WordBox box = PrintedBox(bytes, word);
    return box.right - box.left;
}

// A word of repeated `letter`s just wider than `wanted` millimetres in the report's current font.
std::string WordWiderThan(ZuvuvuzReport& probe, const std::string& letter, double wanted)
{
    std::string word = letter;
    while (probe.GetStringWidth(wxString::FromUTF8(word)) <= wanted)
        word += letter;
    return word;
}
} // namespace

// A long title wider than 200 mm at 10 pt is set smaller so that it is 200 mm wide; a shorter one
// keeps 10 pt.
TEST(ZuvuvuzReport, ALongTitleWiderThanItsRoomIsSetSmaller)
{
    UpperTranslator tr;
    ZuvuvuzReport probe(BaseConfig(), tr);
    probe.SetFont("DejaVu Sans", vnpdf::PdfFontStyle::Regular, 10);
    for (const double wanted : {150.0, 250.0})
    {
        std::string word;
        while (probe.GetStringWidth(wxString::FromUTF8(word + "W")) <= wanted)
            word += "W";
        const double natural = probe.GetStringWidth(wxString::FromUTF8(word));
        SCOPED_TRACE(natural);
        auto config = BaseConfig();
        config.longTitle = wxString::FromUTF8(word);
        ZuvuvuzReport report(std::move(config), tr);
        auto doc = Parse("<report/>");
        const Rendered r = Render(report, doc->GetRoot());
        EXPECT_NEAR(PrintedWidth(r.bytes, word), std::min(natural, 200.0), 3.0);
    }
}

// The subtitle is centred on the middle of the page in the line that starts with the module's
// name: it is set smaller to fit the room left of that name (120 mm at most), and never printed
// over a long name.
TEST(ZuvuvuzReport, TheSubtitleFitsBesideTheModuleName)
{
    struct Case
    {
        double moduleWidth; // natural width of the module's name at 9 pt
        double subtitleWidth; // natural width of the subtitle at 10 pt
        double expectedWidth; // printed width of the subtitle
    };
    // A 70-mm name ends at 115 mm, 4 mm of space follow: 2 x (150 - 119) = 62 mm are left.
    const Case cases[] = {{5, 30, 30}, {5, 150, 120}, {70, 150, 62}, {70, 50, 50}};
    UpperTranslator tr;
    ZuvuvuzReport probe(BaseConfig(), tr);
    for (const Case& c : cases)
    {
        probe.SetFont("DejaVu Sans", vnpdf::PdfFontStyle::Regular, 9);
        const std::string module = WordWiderThan(probe, "M", c.moduleWidth);
        probe.SetFont("DejaVu Sans", vnpdf::PdfFontStyle::Regular, 10);
        const std::string subtitle = WordWiderThan(probe, "W", c.subtitleWidth);
        SCOPED_TRACE(testing::Message() << c.moduleWidth << " / " << c.subtitleWidth);
        auto config = BaseConfig();
        config.shortTitle = wxString::FromUTF8(subtitle);
        ZuvuvuzReport report(std::move(config), tr);
        auto doc = Parse("<report><projecttitle>" + module + "</projecttitle><page/></report>");
        const Rendered r = Render(report, doc->GetRoot());
        const WordBox name = PrintedBox(r.bytes, module);
        const WordBox sub = PrintedBox(r.bytes, subtitle);
        EXPECT_NEAR(sub.right - sub.left, c.expectedWidth, 3.0);
        EXPECT_NEAR((sub.left + sub.right) / 2, 150.0, 1.5);
        EXPECT_GT(sub.left, name.right);
    }
}

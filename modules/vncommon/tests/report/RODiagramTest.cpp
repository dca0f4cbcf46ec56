#include <gtest/gtest.h>

#include <vncommon/report/ROOverviewDiagram.h>
#include <vncommon/report/ROPassDiagram.h>

#include <wx/dcsvg.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace
{
// What a diagram drew, read back from an SVG recording of the device context.
struct Drawing
{
    std::vector<std::string> lines;    // "x1 y1 x2 y2"
    std::vector<std::string> polygons; // "fill|x y x y ..."
    std::vector<std::string> texts;
    std::vector<std::string> circles;  // "cx cy r"
    std::string svg;

    bool HasLine(int x1, int y1, int x2, int y2) const
    {
        const std::string a = Join({x1, y1, x2, y2});
        const std::string b = Join({x2, y2, x1, y1});
        return std::count(lines.begin(), lines.end(), a) + std::count(lines.begin(), lines.end(), b) > 0;
    }
    bool HasText(const std::string& text) const { return std::count(texts.begin(), texts.end(), text) > 0; }
    int CountPolygons(const std::string& prefix) const
    {
        return static_cast<int>(std::count_if(polygons.begin(), polygons.end(),
                                              [&](const std::string& p) { return p.rfind(prefix, 0) == 0; }));
    }
    static std::string Join(std::initializer_list<int> values)
    {
        std::string out;
        for (int v : values)
            out += (out.empty() ? "" : " ") + std::to_string(v);
        return out;
    }
};

Drawing Record(BaseDiagram& diagram, int width, int height, bool labels)
{
    ScratchFolder folder;
    const std::string path = folder.File("diagram.svg");
    {
        wxSVGFileDC dc(path, width, height);
        diagram.Draw(dc, width, height, labels);
    }
    const std::string svg = ReadFileText(path);
    Drawing drawing;
    drawing.svg = svg;
    std::smatch m;
    const std::regex group(R"(<g style="[^"]*fill:(#[0-9A-F]{6})[^"]*"[^>]*>([\s\S]*?)</g>)");
    const std::regex line(R"re(<path d="M(-?\d+) (-?\d+) L(-?\d+) (-?\d+)")re");
    const std::regex polygon(R"re(<polygon points="([^"]*)")re");
    const std::regex text(R"re(<text [^>]*>([^<]*)</text>)re");
    const std::regex ellipse(R"re(<ellipse cx="(-?[\d.]+)" cy="(-?[\d.]+)" rx="([\d.]+)")re");
    for (auto g = std::sregex_iterator(svg.begin(), svg.end(), group); g != std::sregex_iterator(); ++g)
    {
        const std::string fill = (*g)[1];
        const std::string body = (*g)[2];
        for (auto it = std::sregex_iterator(body.begin(), body.end(), line); it != std::sregex_iterator(); ++it)
            drawing.lines.push_back((*it)[1].str() + " " + (*it)[2].str() + " " + (*it)[3].str() + " " + (*it)[4].str());
        for (auto it = std::sregex_iterator(body.begin(), body.end(), polygon); it != std::sregex_iterator(); ++it)
        {
            std::string points = (*it)[1];
            while (!points.empty() && points.back() == ' ')
                points.pop_back();
            drawing.polygons.push_back(fill + "|" + points);
        }
        for (auto it = std::sregex_iterator(body.begin(), body.end(), text); it != std::sregex_iterator(); ++it)
            drawing.texts.push_back((*it)[1]);
        for (auto it = std::sregex_iterator(body.begin(), body.end(), ellipse); it != std::sregex_iterator(); ++it)
            drawing.circles.push_back(std::to_string(std::stoi((*it)[1])) + " " + std::to_string(std::stoi((*it)[2])) +
                                      " " + std::to_string(std::stoi((*it)[3])));
    }
    return drawing;
}

std::unique_ptr<wxXmlNode> Node(const std::string& parameters)
{
    wxStringInputStream stream(wxString::FromUTF8("<diagram>" + parameters + "</diagram>"));
    wxXmlDocument document;
    if (!document.Load(stream))
        return nullptr;
    return std::unique_ptr<wxXmlNode>(document.DetachRoot());
}

std::string Param(const std::string& name, const std::string& value)
{
    return "<parameter name=\"" + name + "\" value=\"" + value + "\"/>";
}

const std::string kCyan = "#00FFFF|";
const std::string kWhite = "#FFFFFF|";
} // namespace

TEST(ROPassDiagramTest, UnsetDiagramDrawsFeedAndOutletOnly)
{
    // Default layout at 460 x 180: gx = 11, gy = 11, stage 1 centre line y = 20.
    ROPassDiagram diagram;
    const Drawing d = Record(diagram, 460, 180, false);
    EXPECT_EQ(diagram.GetGapX(), 11);
    EXPECT_EQ(diagram.GetGapY(), 11);
    EXPECT_EQ(d.CountPolygons(kCyan), 0);
    EXPECT_TRUE(d.HasLine(0, 20, 37, 20));         // feed up to the pump
    EXPECT_EQ(d.circles, std::vector<std::string>{"45 20 8"}); // high-pressure pump
    EXPECT_TRUE(d.HasLine(34, 0, 34, 34));         // outlet placed with n = 0
    EXPECT_TRUE(d.texts.empty());
}

TEST(ROPassDiagramTest, StagesStreamsAndLabels)
{
    ROPassDiagram diagram;
    ROPassInitConfig config;
    config.stageCount = 3;
    diagram.InitializePass(config);
    const Drawing labelled = Record(diagram, 460, 180, true);
    EXPECT_EQ(labelled.CountPolygons(kCyan), 3);
    EXPECT_EQ(labelled.polygons[0], kCyan + "80 10 150 10 150 30");
    EXPECT_TRUE(labelled.HasLine(115, 31, 115, 51)); // concentrate of stage 1 down to the next level
    EXPECT_TRUE(labelled.HasLine(277, 51, 277, 20)); // permeate of stage 2 rises to the total line
    for (const char* text : {"1", "2", "3", "4", "5", "6", "7", "feed", "permeate", "concentrate"})
        EXPECT_TRUE(labelled.HasText(text)) << text;
    EXPECT_TRUE(Record(diagram, 460, 180, false).texts.empty());

    // Drawing is repeatable and resizable: a second draw at the same size is identical.
    EXPECT_EQ(Record(diagram, 460, 180, true).lines, labelled.lines);
    // A small area gives negative gaps; the stages overlap but are still drawn.
    ROPassDiagram four;
    config.stageCount = 4;
    four.InitializePass(config);
    EXPECT_EQ(Record(four, 200, 80, false).CountPolygons(kCyan), 4);
    EXPECT_LT(four.GetGapX(), 0);
}

TEST(ROPassDiagramTest, SetUpFromProjectDetails)
{
    ROPassDiagram diagram;
    ROPassInitConfig config;
    config.stageCount = 0;
    config.erdType = "BP";
    config.boosterStage = 1;
    config.secondBooster = true;
    config.secondBoosterStage = 2;
    diagram.InitializePass(config);
    const ROPassFeatures& p = diagram.GetFeatures();
    EXPECT_EQ(p.stageCount, 1);
    EXPECT_FALSE(p.stages[0].booster);
    EXPECT_TRUE(p.stages[1].booster);  // the first booster stands in front of stage 2 at the earliest
    EXPECT_TRUE(p.stages[2].booster);  // the second, not above the first, moves to the next stage
    EXPECT_FALSE(p.hasErd);

    config.stageCount = 3;
    config.permeateThrottling = true;
    config.permeatePressures = {1.0, 0.0};
    config.erdType = "HT";
    config.turboStage = 0;
    config.passCount = 2;
    config.pass2ConcentrateRecirculation = true;
    config.pass2InterPassRecirculation = true;
    diagram.InitializePass(config);
    EXPECT_TRUE(p.stages[0].throttle);
    EXPECT_FALSE(p.stages[1].throttle); // pressure 0
    EXPECT_FALSE(p.stages[2].throttle); // no pressure given
    EXPECT_TRUE(p.hasErd);
    EXPECT_FALSE(p.isobaricErd);
    EXPECT_EQ(p.erdStage, 0);
    EXPECT_TRUE(p.stages[0].booster);
    EXPECT_FALSE(p.stages[1].booster); // cleared before the device is set
    EXPECT_TRUE(p.interPassRecirculation);

    const Drawing d = Record(diagram, 460, 180, false);
    EXPECT_EQ(d.CountPolygons(kWhite), 1);     // one bow-tie throttle
    EXPECT_EQ(d.texts, std::vector<std::string>{"ERD"}); // written even with labels off

    config.erdType = "XX";
    diagram.InitializePass(config);
    EXPECT_FALSE(p.hasErd);
    EXPECT_FALSE(p.stages[0].booster);
}

// The throttled stages as the pages keep them for the printed diagram: none while throttling is
// off, only stages of the pass (four at most) and only those with a pressure above 0.
TEST(ROPassDiagramTest, PermeateThrottleStages)
{
    struct Case {
        bool throttling;
        int stageCount;
        std::vector<double> pressures;
        long stages;
    };
    const Case cases[] = {{true, 3, {0.0, 50.0, 0.0}, 2},
                          {true, 3, {50.0, 0.0, 20.0}, 5},
                          {false, 3, {50.0, 50.0, 50.0}, 0},
                          {true, 2, {50.0, 50.0, 50.0}, 3},       // a third pressure outside the pass
                          {true, 3, {50.0}, 1},                   // no pressure for stages 2 and 3
                          {true, 0, {50.0}, 0},
                          {true, 5, {1.0, 1.0, 1.0, 1.0, 1.0}, 15}, // the diagram has four stages
                          {true, 2, {-5.0, 10.0}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.throttling) + " " + std::to_string(c.stageCount) + " " +
                     std::to_string(c.pressures.size()));
        EXPECT_EQ(PermeateThrottleStages(c.throttling, c.stageCount, c.pressures), c.stages);
    }
}

TEST(ROPassDiagramTest, SetUpFromReportNode)
{
    auto plain = Node(Param("stage.count", "2") + Param("erd.type", "NO"));
    ROPassDiagram withPump(plain.get(), false);
    const Drawing pumped = Record(withPump, 460, 180, false);
    // Report layout: ff 40, sw 80, sh 24, mt 12 -> first stage at x 50, centre line y 24.
    EXPECT_EQ(pumped.polygons[0], kCyan + "50 12 130 12 130 36");
    EXPECT_EQ(pumped.circles.front(), "30 24 8"); // high-pressure pump at ml + (ff - 2r) / 2
    EXPECT_TRUE(pumped.texts.empty());
    EXPECT_EQ(withPump.GetFeatures().passIndex, -1);

    auto isobaric = Node(Param("stage.count", "2") + Param("erd.type", "ISOBARIC"));
    ROPassDiagram exchanger(isobaric.get(), false);
    const Drawing shifted = Record(exchanger, 460, 180, false);
    EXPECT_TRUE(exchanger.GetFeatures().isobaricErd);
    EXPECT_EQ(shifted.texts, std::vector<std::string>{"ERD"});
    // The device's label stands above the booster, to its left: at x = X - (5s)/2 - 2 and top
    // y = yi - 2s - 3, the booster's symbol (radius s = r - 2) placed at (X, yi).
    {
        std::smatch label;
        ASSERT_TRUE(std::regex_search(shifted.svg, label, std::regex(R"re(<text x="([\d.]+)" y="([\d.]+)")re")));
        const double left = std::stod(label[1]), baseline = std::stod(label[2]);
        const auto booster = std::find_if(shifted.circles.begin(), shifted.circles.end(), [](const std::string& c) {
            int cx = 0, cy = 0, r = 0;
            return std::sscanf(c.c_str(), "%d %d %d", &cx, &cy, &r) == 3 && r == 6;
        });
        ASSERT_NE(booster, shifted.circles.end()) << "no booster circle of radius r - 2";
        int cx = 0, cy = 0, s = 0;
        ASSERT_EQ(std::sscanf(booster->c_str(), "%d %d %d", &cx, &cy, &s), 3);
        const int X = cx - s; // a pump symbol at x is the circle from x to x + 2s
        EXPECT_DOUBLE_EQ(left, X - (5 * s) / 2 - 2);
        // The text's top lies at yi - 2s - 3; its baseline, one line lower, stays above the centre.
        EXPECT_GT(baseline, cy - 2 * s - 3);
        EXPECT_LT(baseline, cy);
    }
    EXPECT_EQ(std::count(shifted.circles.begin(), shifted.circles.end(), "30 24 8"), 0); // feed pump replaced
    EXPECT_EQ(std::count(shifted.circles.begin(), shifted.circles.end(), "23 24 8"), 1); // pump shifted left by r / 2 + 3

    auto full = Node(Param("stage.count", "3") + Param("throttling.perm", "true") + Param("throttling.stages", "5") +
                     Param("booster", "true") + Param("booster.stage", "2") + Param("erd.type", "TURBO") +
                     Param("erd.bp.stage", "3") + Param("diagram.mode", "PF") + Param("partial", "true") +
                     Param("unknown", "true") + Param("stage.count", "x"));
    ROPassDiagram reported(full.get(), true);
    const ROPassFeatures& p = reported.GetFeatures();
    EXPECT_EQ(p.stageCount, 0); // the last "stage.count" counts, unreadable as 0
    EXPECT_TRUE(p.stages[1].booster);
    EXPECT_TRUE(p.stages[2].booster); // driven by the turbine
    EXPECT_EQ(p.erdStage, 2);
    EXPECT_TRUE(p.partial);
    EXPECT_FALSE(p.stages[0].throttle); // throttles only below the stage count

    // A node that names no device type has one: only "NO" leaves it out.
    auto unnamed = Node(Param("stage.count", "2"));
    ROPassDiagram withDevice(unnamed.get(), false);
    EXPECT_TRUE(withDevice.GetFeatures().hasErd);
    EXPECT_FALSE(withDevice.GetFeatures().isobaricErd);
    EXPECT_FALSE(withPump.GetFeatures().hasErd);

    // Without a pass index the first-pass recirculation lines are not drawn.
    auto noLocal = Node(Param("stage.count", "2") + Param("erd.type", "NO"));
    auto local = Node(Param("stage.count", "2") + Param("erd.type", "NO") + Param("recirculation.conc.local", "true"));
    ROPassDiagram a(noLocal.get(), false), b(local.get(), false);
    EXPECT_EQ(Record(a, 460, 180, false).lines, Record(b, 460, 180, false).lines);

    ROPassDiagram untouched;
    untouched.Create(nullptr, true);
    EXPECT_EQ(untouched.GetFeatures().passIndex, 0);
}

TEST(ROOverviewDiagramTest, PassesFromReportNode)
{
    auto onePass = Node(Param("permeate.blending", "true"));
    ROOverviewDiagram one(onePass.get());
    EXPECT_EQ(one.GetPassCount(), 1);
    EXPECT_EQ(one.GetLabelOffset(), -2);
    const Drawing d1 = Record(one, 540, 200, false);
    EXPECT_TRUE(d1.HasText("Pass 1"));
    EXPECT_FALSE(d1.HasText("Pass 2"));
    // Y = mt + ph / 2 + 40 = 70; the permeate runs from 190 for 80 units and ends in an arrow.
    EXPECT_TRUE(d1.HasLine(190, 70, 270, 70));
    EXPECT_EQ(d1.CountPolygons("#000000|269 70"), 1);
    for (const char* name : {"F1.1", "P1.1", "P1.2", "C1.1", "P1.3"})
        EXPECT_TRUE(d1.HasText(name)) << name;

    auto unreadable = Node(Param("pass.count", "many"));
    EXPECT_EQ(ROOverviewDiagram(unreadable.get()).GetPassCount(), 1);

    auto wrongPass = Node("<parameter name=\"partial\" value=\"true\" pass=\"3\"/>"
                          "<parameter name=\"split.partial\" value=\"true\" pass=\"0\"/>"
                          "<parameter name=\"adjust.ph\" value=\"true\" pass=\"x\"/>"
                          "<parameter name=\"chemical\" value=\"NaOH\" pass=\"2\"/>");
    ROOverviewDiagram folded(wrongPass.get());
    EXPECT_TRUE(folded.GetPass(1).partial);
    EXPECT_TRUE(folded.GetPass(1).splitPartial);
    EXPECT_TRUE(folded.GetPass(1).adjustPh);
    EXPECT_FALSE(folded.GetPass(2).partial);
    EXPECT_EQ(folded.GetPass(2).chemical, "NaOH");

    ROOverviewDiagram switched;
    switched.UpdatePhAdjust(3, true, "HCl");
    EXPECT_TRUE(switched.GetPass(1).adjustPh);
    EXPECT_EQ(switched.GetPass(1).chemical, "HCl");
    EXPECT_FALSE(switched.GetPass(2).adjustPh);
}

TEST(ROOverviewDiagramTest, TwoPassesWithRecirculationAndSplitPartial)
{
    auto node = Node(Param("pass.count", "2") + "<parameter name=\"interpass.recirculation\" value=\"true\" pass=\"2\"/>");
    ROOverviewDiagram diagram(node.get());
    const Drawing d = Record(diagram, 540, 200, false);
    EXPECT_TRUE(d.HasText("Pass 2"));
    EXPECT_TRUE(d.HasLine(190, 70, 350, 70)); // 160 long, reaching pass 2 at x 350
    // Pass 2's concentrate (cx 390, bottom 90) has no arrow and returns 10 below its end.
    EXPECT_EQ(d.CountPolygons("#000000|390 149"), 0);
    EXPECT_TRUE(d.HasLine(390, 160, 65, 160));
    EXPECT_TRUE(d.HasLine(65, 160, 65, 70));
    EXPECT_TRUE(d.HasText("F1.2"));

    ROOverviewInitConfig config;
    config.passCount = 2;
    config.splitPartial = {false, true};
    config.permeateRecirculation = {false, true};
    config.partialPass = {false, true};
    config.permeateBlending = {false, false};
    ROOverviewDiagram split;
    split.InitializePass(config);
    EXPECT_EQ(split.GetPass(2).passIndex, 1);
    const Drawing s = Record(split, 540, 200, false);
    // Only the split line on pass 2's side: from 10 right of pass 1's left edge, 30 above the top.
    EXPECT_TRUE(s.HasLine(120, 50, 120, 20));
    EXPECT_TRUE(s.HasLine(120, 20, 470, 20));
    EXPECT_TRUE(s.HasLine(470, 20, 510, 20));
    EXPECT_TRUE(s.HasText("P2.3"));
    EXPECT_FALSE(s.HasLine(310, 70, 310, 20)); // no recirculation line of pass 2
}

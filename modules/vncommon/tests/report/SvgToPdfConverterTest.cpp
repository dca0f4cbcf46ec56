#include <gtest/gtest.h>

#include <vncommon/report/SvgToPdfConverter.h>

#include <vnpdf/PdfDocument.h>

#include <wx/image.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include "TestSupport.h"

namespace
{
std::unique_ptr<wxXmlDocument> Svg(const std::string& text)
{
    wxStringInputStream stream(wxString::FromUTF8(text));
    auto document = std::make_unique<wxXmlDocument>();
    if (!document->Load(stream))
        return nullptr;
    return document;
}

std::unique_ptr<wxXmlNode> Element(const std::string& text)
{
    auto document = Svg(text);
    return document ? std::unique_ptr<wxXmlNode>(document->DetachRoot()) : nullptr;
}

// A page with the drawing placed at (10 mm, 10 mm), rendered at 72 dpi so that
// one pixel is one point.
class RenderedPage
{
public:
    // markAfter: the page draws a magenta square at (150 mm, 150 mm) to (170 mm, 170 mm) after
    // the drawing, as the report goes on after a plant drawing.
    explicit RenderedPage(const std::string& svg, double width = 100, double height = 100, bool markAfter = false)
    {
        vnpdf::PdfDocument pdf(wxPORTRAIT, "mm", wxPAPER_A4);
        pdf.AddPage();
        pdf.SetFont("Arial", vnpdf::PdfFontStyle::Regular, 10);
        pdf.SetFillColour(0, 128, 0); // the colour the report has before the drawing
        pdf.SetXY(5, 5);
        auto document = Svg(svg);
        EXPECT_TRUE(document && document->GetRoot());
        SvgToPdfConverter converter;
        m_converted = converter.ConvertSvgToPdf(document->GetRoot(), &pdf, 5, 5, width, height);
        m_scale = converter.GetScale();
        m_x = pdf.GetX();
        m_y = pdf.GetY();
        m_unit = pdf.GetUnit().ToStdString();
        if (markAfter)
        {
            pdf.SetFillColour(255, 0, 255);
            pdf.Rect(150, 150, 20, 20, vnpdf::PdfStyle::Fill);
        }
        m_pdf = m_folder.File("page.pdf");
        pdf.SaveAsFile(m_pdf);
        std::string output;
        EXPECT_EQ(RunCommand("pdftoppm -r 72 -png -singlefile '" + m_pdf + "' '" + m_folder.File("page") + "'", output), 0);
        EXPECT_TRUE(m_image.LoadFile(m_folder.File("page.png"), wxBITMAP_TYPE_PNG));
    }

    // Colour at a point given in millimetres on the page.
    wxColour At(double xMm, double yMm) const
    {
        const int x = static_cast<int>(std::lround(xMm * 72.0 / 25.4));
        const int y = static_cast<int>(std::lround(yMm * 72.0 / 25.4));
        return wxColour(m_image.GetRed(x, y), m_image.GetGreen(x, y), m_image.GetBlue(x, y));
    }
    std::uintmax_t PdfBytes() const { return std::filesystem::file_size(m_pdf); }
    std::string Text() const
    {
        std::string text;
        RunCommand("pdftotext -bbox '" + m_pdf + "' -", text);
        return text;
    }

    bool m_converted = false;
    double m_scale = 0;
    double m_x = 0, m_y = 0;
    std::string m_unit;

private:
    ScratchFolder m_folder;
    std::string m_pdf;
    wxImage m_image;
};

std::string Hex(const wxColour& c)
{
    return c.GetAsString(wxC2S_HTML_SYNTAX).ToStdString();
}

const std::string kHeader = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                            "viewBox=\"0 0 100 100\">";
} // namespace

TEST(SvgToPdfConverterTest, ShapesTransformsAndClipsLandWhereExpected)
{
    // One SVG unit is one millimetre here; the drawing's origin is at (10 mm, 10 mm).
    const RenderedPage page(kHeader + R"svg(
        <style>.sea { fill:#0000ff } .pipe { stroke:#00ff00; stroke-width:2 }</style>
        <defs>
          <clipPath id="c"><rect x="0" y="60" width="10" height="10"/></clipPath>
          <rect id="tile" width="6" height="6" fill="#804000"/>
          <linearGradient id="g"><stop stop-color="red"/><stop style="stop-color: blue"/></linearGradient>
        </defs>
        <rect x="0" y="0" width="20" height="20" fill="#ff0000"/>
        <rect class="sea" transform="translate(30, 0)" width="10" height="10"/>
        <g transform="scale(2)"><rect x="30" y="15" width="5" height="5" fill="rgb(255, 255, 0)"/></g>
        <rect x="0" y="60" width="40" height="10" fill="#ff00ff" clip-path="url(#c)"/>
        <path d="m 50 60 l 20 0 0 20 h -20 z" fill="#00ffff"/>
        <polygon points="80,60 95,60 95,75" fill="#000080"/>
        <circle cx="85" cy="90" r="5" fill="#ff8000"/>
        <use xlink:href="#tile" x="50" y="40"/>
        <rect x="80" y="0" width="15" height="15" fill="url(#g)"/>
        <path d="M 0 50 L 40 50" class="pipe" fill="none"/>
        <rect x="20" y="80" width="10" height="10" fill="none" stroke="none"/>
        </svg>)svg");
    ASSERT_TRUE(page.m_converted);
    EXPECT_NEAR(page.m_scale, 72 / 25.4, 1e-9);
    EXPECT_EQ(Hex(page.At(20, 20)), "#FF0000");
    EXPECT_EQ(Hex(page.At(45, 15)), "#0000FF");   // class colour, translated
    EXPECT_EQ(Hex(page.At(75, 45)), "#FFFF00");   // scaled by 2 inside the group
    EXPECT_EQ(Hex(page.At(15, 75)), "#FF00FF");   // inside the clip rectangle
    EXPECT_EQ(Hex(page.At(35, 75)), "#FFFFFF");   // clipped away
    EXPECT_EQ(Hex(page.At(70, 80)), "#00FFFF");   // relative path with implicit lineto
    EXPECT_EQ(Hex(page.At(103, 73)), "#000080");  // polygon
    EXPECT_EQ(Hex(page.At(95, 100)), "#FF8000");  // circle
    EXPECT_EQ(Hex(page.At(63, 53)), "#804000");   // use shifted by (50, 40)
    // A gradient reference paints with the fill colour the report had at that moment.
    EXPECT_EQ(Hex(page.At(97, 17)), "#804000");
    EXPECT_EQ(Hex(page.At(30, 60)), "#00FF00");   // stroked pipe from its class rule
    EXPECT_EQ(Hex(page.At(35, 95)), "#FFFFFF");   // fill none and no stroke: nothing
    // Position and unit are restored.
    EXPECT_DOUBLE_EQ(page.m_x, 5);
    EXPECT_DOUBLE_EQ(page.m_y, 5);
    EXPECT_EQ(page.m_unit, "mm");
}

TEST(SvgToPdfConverterTest, TextsLandAtTheirPositions)
{
    const RenderedPage page(kHeader + R"svg(
        <text x="10" y="20" style="font-size:12px;fill:#ff0000">Pump</text>
        <text x="10" y="40">Tank <tspan x="50">Level</tspan></text>
        <text x="10" y="60" text-anchor="middle" font-size="10"><tspan><tspan>Nested</tspan></tspan></text>
        </svg>)svg");
    const std::string text = page.Text();
    auto wordX = [&](const std::string& word) {
        std::smatch m;
        const std::regex re("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">" + word + "</word>");
        if (!std::regex_search(text, m, re))
            return std::make_pair(-1.0, -1.0);
        return std::make_pair(std::stod(m[1]) * 25.4 / 72, std::stod(m[3]) * 25.4 / 72);
    };
    // Drawing origin (10, 10) mm; texts start at their x whatever the anchor.
    for (const auto& [word, x, baseline] : {std::tuple<std::string, double, double>{"Pump", 20, 30},
                                            {"Tank", 20, 50}, {"Level", 60, 50}, {"Nested", 20, 70}})
    {
        const auto [left, bottom] = wordX(word);
        EXPECT_NEAR(left, x, 1.0) << word << "\n" << text;
        // The word's box ends below the baseline by the font's descent (font size in user units).
        EXPECT_GT(bottom, baseline) << word;
        EXPECT_LT(bottom, baseline + 4.0) << word;
    }
    EXPECT_EQ(Hex(page.At(21.5, 28)), "#FF0000"); // red text
}

// The converter reads no display attribute: what a drawing holds is drawn, display="none" or
// not, nested parts included. A module that leaves parts out takes them out of the drawing.
TEST(SvgToPdfConverterTest, DisplayAttributeIsNotRead)
{
    const RenderedPage page(kHeader + R"svg(
        <g id="shown"><rect x="0" y="0" width="20" height="20" style="fill:#0000ff"/><text x="0" y="40">Kept</text></g>
        <g id="hidden" display="none"><rect x="40" y="0" width="20" height="20" style="fill:#ff0000"/>
          <g><text x="40" y="60">Drawn</text></g></g>
        <rect x="70" y="0" width="20" height="20" style="fill:#ff0000" display=" none "/>
        </svg>)svg");
    EXPECT_EQ(Hex(page.At(20, 20)), "#0000FF");
    EXPECT_EQ(Hex(page.At(60, 20)), "#FF0000");
    EXPECT_EQ(Hex(page.At(90, 20)), "#FF0000");
    const std::string text = page.Text();
    EXPECT_NE(text.find("Kept"), std::string::npos) << text;
    EXPECT_NE(text.find("Drawn"), std::string::npos) << text;
}

TEST(SvgToPdfConverterTest, NullInputsDrawNothing)
{
    vnpdf::PdfDocument pdf;
    pdf.AddPage();
    auto document = Svg(kHeader + "</svg>");
    SvgToPdfConverter converter;
    EXPECT_FALSE(converter.ConvertSvgToPdf(nullptr, &pdf, 0, 0, 10, 10));
    EXPECT_FALSE(converter.ConvertSvgToPdf(document->GetRoot(), nullptr, 0, 0, 10, 10));
}

TEST(SvgToPdfConverterTest, ScaleFromViewBoxAndSize)
{
    struct Case
    {
        std::string root;
        double width, height, scale;
    };
    const double k = 72 / 25.4;
    const Case cases[] = {
        {"viewBox=\"0 0 200 100\"", 100, 100, k * 100 / 200},
        {"width=\"50\" height=\"25\"", 100, 100, k * 100 / 50},
        {"width=\"50px\" height=\"25mm\"", 100, 100, k * 100 / 50},
        {"", 100, 100, 1.0},
        {"width=\"50%\" height=\"25\"", 100, 100, 1.0},
        {"viewBox=\"0 0 200 100\"", 100, 0, 0.264583},
        // A side of 0 bounds nothing: the other side alone fits the drawing.
        {"viewBox=\"0 0 100\"", 100, 100, k * 100 / 100},
        {"viewBox=\"0 0 0 50\"", 100, 100, k * 100 / 50},
        // Neither side, or a negative one, gives no scale that draws within the target.
        {"viewBox=\"0 0 0 0\"", 100, 100, 0.264583},
        {"viewBox=\"0 0 -200 100\"", 100, 100, 0.264583},
    };
    for (const Case& c : cases)
    {
        vnpdf::PdfDocument pdf;
        pdf.AddPage();
        auto document = Svg("<svg " + c.root + "><path/><path d=\"L 5 5\"/></svg>");
        SvgToPdfConverter converter;
        EXPECT_TRUE(converter.ConvertSvgToPdf(document->GetRoot(), &pdf, 0, 0, c.width, c.height));
        EXPECT_NEAR(converter.GetScale(), c.scale, 1e-6) << c.root;
        EXPECT_NO_THROW(pdf.GetBytes()); // graphics state stays balanced
    }
}

TEST(SvgToPdfConverterTest, AttributeReaders)
{
    auto node = Element("<e w=\"50px\" p=\"50%\" t=\" 7.5mm \" bad=\"x1\" empty=\"\" plus=\"+5\" signs=\"+-5\"/>");
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "w", 0), 50);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "p", 3), 3);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "t", 0), 7.5);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "bad", 4), 4);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "empty", 2), 2);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "missing", 1), 1);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "plus", 0), 5);
    EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "signs", 6), 6); // two signs are no number

    EXPECT_EQ(SvgToPdfConverter::ExtractUrlId("url(#abc)"), "abc");
    EXPECT_EQ(SvgToPdfConverter::ExtractUrlId("abc"), "abc");

    auto matrix = [](const char* t) {
        const SvgMatrix m = SvgToPdfConverter::ParseTransform(t);
        return std::vector<double>{m.a, m.b, m.c, m.d, m.e, m.f};
    };
    EXPECT_EQ(matrix("translate(10, 20)"), (std::vector<double>{1, 0, 0, 1, 10, 20}));
    EXPECT_EQ(matrix("translate(10)"), (std::vector<double>{1, 0, 0, 1, 10, 0}));
    EXPECT_EQ(matrix("scale(2)"), (std::vector<double>{2, 0, 0, 2, 0, 0}));
    EXPECT_EQ(matrix("scale(2 3)"), (std::vector<double>{2, 0, 0, 3, 0, 0}));
    EXPECT_EQ(matrix("matrix(1 0 0 1 5 5)"), matrix("matrix(1,0,0,1,5,5)"));
    EXPECT_EQ(matrix("matrix(1,0,0,1,5,5)"), (std::vector<double>{1, 0, 0, 1, 5, 5}));
    EXPECT_EQ(matrix("matrix(1,0,0,1,5)"), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(matrix("rotate(30)"), (std::vector<double>{1, 0, 0, 1, 0, 0}));
    EXPECT_EQ(matrix(" translate(3,4)"), (std::vector<double>{1, 0, 0, 1, 0, 0}));
}

TEST(SvgToPdfConverterTest, ColoursAndPaintStyles)
{
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("#ff8000")), "#FF8000");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("#f80")), "#000F80");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("rgb(255, 128, 0)")), "#FF8000");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("red")), "#FF0000");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("nocolour")), "#000000");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("#zz")), "#000000");
    EXPECT_EQ(Hex(SvgToPdfConverter::ParseColour("rgb(1,2)")), "#000000");

    SvgStyle s;
    EXPECT_EQ(SvgToPdfConverter::GetPaintStyle(s), 2); // an empty fill counts as filled
    s.fill = "none";
    EXPECT_EQ(SvgToPdfConverter::GetPaintStyle(s), 0);
    s.stroke = "red";
    EXPECT_EQ(SvgToPdfConverter::GetPaintStyle(s), 1);
    s.fill = "blue";
    EXPECT_EQ(SvgToPdfConverter::GetPaintStyle(s), 3);
}

TEST(SvgToPdfConverterTest, StyleResolutionOrder)
{
    SvgToPdfConverter converter;
    auto sheet = Element("<style>.pipe { stroke:#00f; stroke-width:2 } .tank{fill:#ccc}"
                         " .a{fill:red} .o{fill:red;fill-opacity:0.5} .w{stroke-width:3}</style>");
    converter.ParseStyleSheet(sheet.get());
    const auto& rules = converter.GetClassStyles();
    EXPECT_EQ(rules.at("pipe"), "stroke:#00f; stroke-width:2");
    EXPECT_EQ(rules.at("tank"), "fill:#ccc");

    auto style = [&](const std::string& element) {
        auto node = Element(element);
        return converter.ResolveStyle(node.get());
    };
    SvgStyle s = style("<rect class=\"a\" style=\"stroke:blue\" fill=\"green\"/>");
    EXPECT_EQ(s.fill, "green");
    EXPECT_EQ(s.stroke, "blue");
    EXPECT_EQ(style("<rect class=\"a\" style=\"fill:yellow\" fill=\"green\"/>").fill, "green");
    EXPECT_EQ(style("<rect class=\"o\" style=\"stroke:blue\"/>").fillOpacity, 1.0);
    EXPECT_EQ(style("<rect class=\"o\"/>").fillOpacity, 0.5);
    EXPECT_TRUE(style("<rect class=\"w\" stroke-dasharray=\"4,2\"/>").strokeDashArray.empty());
    EXPECT_EQ(style("<rect stroke-width=\"1\" stroke-dasharray=\"4, 2\"/>").strokeDashArray, (std::vector<double>{4, 2}));
    EXPECT_EQ(style("<rect style=\"stroke-width:1\" stroke-dasharray=\"4,2\"/>").strokeDashArray, (std::vector<double>{4, 2}));
    EXPECT_EQ(style("<rect style=\"fill-rule:evenodd\"/>").fillRule, "evenodd");
    EXPECT_EQ(style("<rect fill-rule=\"evenodd\"/>").fillRule, "");
    EXPECT_EQ(style("<rect stroke-width=\"2.5px\"/>").strokeWidth, 2.5);

    auto textStyle = [&](const std::string& element) {
        auto node = Element(element);
        return converter.ResolveTextStyle(node.get());
    };
    EXPECT_EQ(textStyle("<text style=\"font-size:8px;fill:#ff0000\"/>").fontSize, 8);
    EXPECT_EQ(textStyle("<text style=\"font-size:8px\" font-size=\"10\"/>").fontSize, 10);
    EXPECT_EQ(textStyle("<text/>").fontSize, 12);
    EXPECT_EQ(textStyle("<text style=\"text-anchor : middle\"/>").textAnchor, "middle");
}

TEST(SvgToPdfConverterTest, BrokenInputDoesNotStopTheDrawing)
{
    // Broken path data, unknown elements, dangling references and a self-referencing use.
    const RenderedPage page(kHeader + R"svg(
        <defs><g id="loop"><use xlink:href="#loop"/></g></defs>
        <path d="M 0 0 L 10 # 20 20" stroke="black"/>
        <path d="Q 1 2 3 4" fill="red"/>
        <use xlink:href="#missing"/><use href="tile"/><use xlink:href="#loop"/>
        <image href="x.png"/>
        <rect x="0" y="30" width="10" height="10" clip-path="url(#nothing)" fill="#ff0000"/>
        <rect x="20" y="30" width="10" height="10" fill="#0000ff"/>
        </svg>)svg");
    ASSERT_TRUE(page.m_converted);
    EXPECT_EQ(Hex(page.At(15, 45)), "#FF0000");
    EXPECT_EQ(Hex(page.At(35, 45)), "#0000FF");
}

TEST(SvgToPdfConverterTest, NumbersOutOfRangeKeepTheValueInForce)
{
    SvgToPdfConverter converter;
    auto textStyle = [&](const std::string& element) {
        auto node = Element(element);
        return converter.ResolveTextStyle(node.get());
    };
    for (const char* text : {"<text style=\"font-size:192233720368547758080px\"/>", "<text font-size=\"-3\"/>",
                             "<text font-size=\"0\"/>", "<text style=\"font-size:1e400\"/>"})
        EXPECT_EQ(textStyle(text).fontSize, 12) << text;
    for (const char* text : {"<rect x=\"nan\"/>", "<rect x=\"inf\"/>", "<rect x=\"-infinity\"/>"})
    {
        auto node = Element(text);
        EXPECT_EQ(SvgToPdfConverter::GetNumberAttribute(node.get(), "x", 7), 7) << text;
    }
    auto outer = Element("<text font-size=\"9\"/>");
    const SvgTextStyle parent = converter.ResolveTextStyle(outer.get());
    auto inner = Element("<tspan font-size=\"1e30\"/>");
    EXPECT_EQ(converter.ResolveTextStyle(inner.get(), &parent).fontSize, 9);
}

TEST(SvgToPdfConverterTest, HostileFilesStillGiveAPage)
{
    // A font size the font engine cannot make used to fail the whole page; groups and spans
    // nested thousands deep used to exhaust the stack. What lies too deep is left out.
    const int depth = 30000;
    std::string deep;
    for (int i = 0; i < depth; ++i)
        deep += "<g>";
    deep += "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\" fill=\"#00ff00\"/>";
    for (int i = 0; i < depth; ++i)
        deep += "</g>";
    std::string spans = "<text x=\"60\" y=\"60\">";
    for (int i = 0; i < depth; ++i)
        spans += "<tspan>t";
    for (int i = 0; i < depth; ++i)
        spans += "</tspan>";
    spans += "</text>";
    const RenderedPage page(kHeader + deep + spans +
                            R"svg(<text x="10" y="90" style="font-size:192233720368547758080px">huge</text>
        <rect x="20" y="30" width="10" height="10" fill="#0000ff"/>
        </svg>)svg");
    ASSERT_TRUE(page.m_converted);
    EXPECT_EQ(Hex(page.At(35, 45)), "#0000FF");
}

// Sizes no drawing has (a circle of a 42-digit radius, a transform that blows a shape up as far)
// are not handed to the page: the elements holding them are left out, the rest is drawn, and the
// page stays the size of what it shows.
TEST(SvgToPdfConverterTest, ShapesOfAstronomicalSizeAreLeftOut)
{
    const std::string huge = "123456789012345678901234567890123456789012";
    const RenderedPage page(kHeader + "<circle cx=\"50\" cy=\"50\" r=\"" + huge + "\" fill=\"#ff0000\"/>" +
                            "<ellipse cx=\"50\" cy=\"50\" rx=\"" + huge + "\" ry=\"3\" fill=\"#ff0000\"/>" +
                            "<rect x=\"0\" y=\"0\" width=\"" + huge + "\" height=\"" + huge + "\" rx=\"" + huge +
                            "\" fill=\"#ff0000\"/>" + "<g transform=\"scale(" + huge +
                            ")\"><circle cx=\"0\" cy=\"0\" r=\"1\" fill=\"#ff0000\"/></g>" +
                            "<path d=\"M 0 0 L " + huge + " 0 L 0 " + huge + " Z\" fill=\"#ff0000\"/>" +
                            "<polygon points=\"0,0 " + huge + ",0 0,10\" fill=\"#ff0000\"/>" +
                            R"svg(<circle cx="70" cy="70" r="5" fill="#0000ff"/>
        <rect x="20" y="30" width="10" height="10" fill="#0000ff"/>
        </svg>)svg");
    ASSERT_TRUE(page.m_converted);
    EXPECT_EQ(Hex(page.At(35, 45)), "#0000FF");
    EXPECT_EQ(Hex(page.At(80, 80)), "#0000FF");
    EXPECT_EQ(Hex(page.At(12, 80)), "#FFFFFF");
    EXPECT_LT(page.PdfBytes(), 100000u);
}

// Clip paths inside clip paths: each element takes away the clip it set, so the drawing leaves
// the page as it found it. With one flag for all clips the inner element took it away for both,
// the outer clip stayed pushed, and what the report drew after the drawing was shifted by the
// drawing's place on the page (and clipped where the outer clip was last in force).
TEST(SvgToPdfConverterTest, NestedClipsLeaveThePageAsTheyFoundIt)
{
    const std::string clips = R"svg(<defs>
          <clipPath id="outer"><rect x="0" y="0" width="50" height="50"/></clipPath>
          <clipPath id="inner"><rect x="0" y="0" width="20" height="20"/></clipPath>
        </defs>)svg";
    for (const char* outer : {"<g clip-path=\"url(#outer)\">", "<g clip-path=\"url(#outer)\" transform=\"translate(0, 0)\">"})
    {
        const RenderedPage page(kHeader + clips + outer + R"svg(
              <rect x="0" y="0" width="40" height="40" fill="#0000ff" clip-path="url(#inner)"/>
              <rect x="30" y="30" width="40" height="40" fill="#ff0000"/>
            </g>
            <rect x="60" y="0" width="10" height="10" fill="#00ff00"/>
            </svg>)svg",
                                100, 100, true);
        ASSERT_TRUE(page.m_converted) << outer;
        EXPECT_EQ(Hex(page.At(20, 20)), "#0000FF") << outer;  // inside both clips
        EXPECT_EQ(Hex(page.At(35, 35)), "#FFFFFF") << outer;  // the blue rect outside the inner clip
        EXPECT_EQ(Hex(page.At(55, 55)), "#FF0000") << outer;  // the red rect inside the outer clip
        EXPECT_EQ(Hex(page.At(70, 70)), "#FFFFFF") << outer;  // and outside it
        EXPECT_EQ(Hex(page.At(75, 15)), "#00FF00") << outer;  // after the group, unclipped
        EXPECT_EQ(Hex(page.At(152, 152)), "#FF00FF") << outer; // the report's own drawing after it
        EXPECT_EQ(Hex(page.At(168, 168)), "#FF00FF") << outer;
        EXPECT_EQ(Hex(page.At(175, 175)), "#FFFFFF") << outer;
    }
}

// A transform that flattens its element onto a line or a point (a zero scale, a matrix whose
// columns are parallel) shows nothing of it; the page cannot take such a matrix, and the drawing
// used to fail at the first one, taking the report with it. The element is left out, the rest is
// drawn.
TEST(SvgToPdfConverterTest, AnElementFlattenedByItsTransformIsLeftOut)
{
    for (const char* transform : {"scale(0)", "scale(2, 0)", "scale(0, 2)", "matrix(1 2 2 4 0 0)",
                                  "matrix(0 0 0 0 5 5)", "scale(1e-200)"})
    {
        const RenderedPage page(kHeader + "<g transform=\"" + transform + "\"><g transform=\"" + transform +
                                "\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/></g></g>" +
                                "<rect transform=\"" + transform +
                                "\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>" +
                                R"svg(<rect x="20" y="30" width="10" height="10" fill="#0000ff"/>
            </svg>)svg");
        EXPECT_TRUE(page.m_converted) << transform;
        EXPECT_EQ(Hex(page.At(35, 45)), "#0000FF") << transform;
        EXPECT_EQ(page.m_unit, "mm") << transform;
    }
}

// The page itself draws no arc far beyond any page, whatever scale its caller set.
TEST(SvgToPdfConverterTest, ThePageDrawsNoArcOfAstronomicalSize)
{
    ScratchFolder folder;
    vnpdf::PdfDocument pdf(wxPORTRAIT, "mm", wxPAPER_A4);
    pdf.AddPage();
    pdf.Circle(50, 50, 1e42, 0, 360, vnpdf::PdfStyle::Fill, 8);
    pdf.Ellipse(50, 50, 3, 1e42, 0, 0, 360, vnpdf::PdfStyle::Draw, 8, false);
    pdf.RoundedRect(0, 0, 1e42, 1e42, 1e41, vnpdf::PdfCorner::All, vnpdf::PdfStyle::Fill);
    pdf.StartTransform();
    pdf.Scale(1e40, 1e40, 0, 0);
    pdf.Circle(0, 0, 1, 0, 360, vnpdf::PdfStyle::Fill, 8);
    pdf.StopTransform();
    pdf.Circle(50, 50, 10, 0, 360, vnpdf::PdfStyle::Fill, 8);
    const std::string file = folder.File("arcs.pdf");
    pdf.SaveAsFile(file);
    EXPECT_LT(std::filesystem::file_size(file), 100000u);
}

// Shapes whose outline follows a rule of its own: a quadratic curve through its midpoint, an arc
// drawn as the straight line to its end, one corner radius for both directions, pairs of polygon
// points however the blanks and commas fall, and a use that names no "#" reference.
TEST(SvgToPdfConverterTest, OutlinesOfCurvesArcsCornersPointsAndUses)
{
    const RenderedPage page(kHeader + R"svg(
        <defs><rect id="a" width="10" height="10" fill="#0000ff"/></defs>
        <path d="M 0 0 Q 10 20 20 0 Z" fill="#ff0000"/>
        <path d="M 30 10 A 10 10 0 0 1 50 10 Z" fill="#ff0000"/>
        <rect x="60" y="0" width="20" height="20" rx="5" ry="2" fill="#ff0000"/>
        <rect x="60" y="30" width="20" height="20" rx="0" ry="3" fill="#ff0000"/>
        <polygon points="0,30 20, 30 20,50 99" fill="#ff0000"/>
        <use href="a" x="30" y="60"/>
        <use href="#a" x="50" y="60"/>
        </svg>)svg");
    ASSERT_TRUE(page.m_converted);
    struct Case
    {
        const char* what;
        double x, y; // SVG units, one millimetre each, from the drawing's origin at (10 mm, 10 mm)
        const char* colour;
    };
    const Case cases[] = {
        // The curve's midpoint lies at (10, 10), halfway to its control point (10, 20).
        {"inside the quadratic curve", 10, 8, "#FF0000"},
        {"outside the quadratic curve", 10, 12.5, "#FFFFFF"},
        {"above the arc's chord", 40, 5, "#FFFFFF"},
        {"below the arc's chord", 40, 15, "#FFFFFF"},
        {"corner of radius rx 5, not ry 2", 61, 1, "#FFFFFF"},
        {"inside the rounded rectangle", 70, 10, "#FF0000"},
        {"corner of radius ry 3 with rx 0", 60.2, 30.2, "#FFFFFF"},
        {"beyond the corner of radius 3", 61.5, 31.5, "#FF0000"},
        {"polygon of three pairs, the lone last number dropped", 17, 35, "#FF0000"},
        {"use without #", 35, 65, "#FFFFFF"},
        {"use with #", 55, 65, "#0000FF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Hex(page.At(10 + c.x, 10 + c.y)), c.colour) << c.what;
}

/*
 * Checks how SVG text becomes a parse result and how that result is painted. Most tests load a
 * small drawing from a string; some read the parser's values directly, while others hand the
 * document to a renderer, which parses it on construction, and draw on a bitmap in memory. The
 * painted pixels are then compared with known colours or with a second bitmap drawn by plain
 * toolkit calls. The order is fixed: the graphic's fields are filled before the renderer is built,
 * the zoom is set before drawing, and pixels are read only once the drawing context is gone.
 */
#include "NetTestSupport.h"

#include <wx/arrstr.h>

#include <guitest/TestCatalogue.h>

#include <vngui/svg/SvgPanel.h>
#include <vngui/svg/SvgParser.h>
#include <vngui/svg/SvgRenderer.h>

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/mstream.h>
#include <wx/rawbmp.h>
#include <wx/sstream.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace nettest;

namespace {

// Gives shared ownership because the graphic description keeps its document that way; tests that
// call the parser directly pass the bare pointer and keep the returned owner alive meanwhile. Text
// that does not load is recorded as a failure, yet the document is still returned and the test
// goes on.
std::shared_ptr<wxXmlDocument> Doc(const std::string& xml)
{
    auto doc = std::make_shared<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

// Maps a position, not a distance, so the translation part of the matrix counts as well.
wxPoint2DDouble Apply(const wxAffineMatrix2D& m, double x, double y)
{
    return m.TransformPoint(wxPoint2DDouble(x, y));
}

// Each test gets a new fixture and so a new parser, but rounds of a loop within one test share it.
// When no GUI can be set up, the fatal assertion in the set-up keeps the test body from running.
class SvgTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(EnsureGui()); }
    SvgParser m_parser;
};

TEST_F(SvgTest, RootSettingsAndTheirErrors)
{
    struct Case
    {
        const char* attrs;
        int align, meet;
        bool hasViewBox;
        double vb[4];
    };
    // The rows fix the codes: 0 is none, 3 is xMaxYMin, 5 is xMidYMid, and slice is 1 against 0
    // for meet. Leaving the attribute out equals xMidYMid meet, and leaving out only the second
    // word means meet. The viewBox numbers may be parted by blanks, commas or both.
    const Case cases[] = {
        {"", 5, 0, false, {0, 0, 0, 0}},
        {"preserveAspectRatio=\"xMaxYMin slice\" viewBox=\"0 0 800 600\"", 3, 1, true, {0, 0, 800, 600}},
        {"preserveAspectRatio=\"xMidYMid\" viewBox=\"0,0,800,600\"", 5, 0, true, {0, 0, 800, 600}},
        {"preserveAspectRatio=\"none\" viewBox=\"10, 20, 800, 600\"", 0, 0, true, {10, 20, 800, 600}},
    };
    for (const Case& c : cases)
    {
        auto doc = Doc(std::string("<svg ") + c.attrs + "/>");
        const auto* r = m_parser.ParseXml(doc.get());
        EXPECT_EQ(r->alignment, c.align) << c.attrs;
        EXPECT_EQ(r->meetOrSlice, c.meet) << c.attrs;
        EXPECT_EQ(r->hasViewBox, c.hasViewBox) << c.attrs;
        EXPECT_EQ(r->viewBoxX, c.vb[0]);
        EXPECT_EQ(r->viewBoxY, c.vb[1]);
        EXPECT_EQ(r->viewBoxWidth, c.vb[2]);
        EXPECT_EQ(r->viewBoxHeight, c.vb[3]);
    }
    // A second blank between the two words is not skipped, so the setting is not recognised and
    // parsing throws instead of falling back to the default.
    auto bad = Doc("<svg preserveAspectRatio=\"xMidYMid  meet\"/>");
    EXPECT_THROW(m_parser.ParseXml(bad.get()), std::out_of_range);
    // The short colour form is not expanded. "#abc" has four characters, so its third pair would
    // begin at index 5, past the end, and this throws out of the whole parse.
    auto badColour = Doc("<svg><text style=\"fill:#abc\">x</text></svg>");
    EXPECT_THROW(m_parser.ParseXml(badColour.get()), std::out_of_range);
}

// The base drawing has the size of the root's width and height, each read as its leading
// whole number: a fraction or an exponent ends the number.
TEST_F(SvgTest, BaseDrawingTakesTheLeadingWholeNumbersOfTheRootSize)
{
    struct Case
    {
        const char* width;
        const char* height;
        int w, h; // 0: no drawing
    };
    // In the last three rows the height is a usable 20, so one side that is empty, not a number or
    // negative is enough to leave no drawing.
    const Case cases[] = {
        {"30px", "20", 30, 20},
        {"12.9", "7.5mm", 12, 7},
        {"1e2", "3e1", 1, 3},
        {"+8", "6", 8, 6},
        {"", "20", 0, 0},
        {"abc", "20", 0, 0},
        {"-5", "20", 0, 0},
    };
    for (const Case& c : cases)
    {
        auto doc = Doc(std::string("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"") + c.width +
                       "\" height=\"" + c.height + "\"><rect width=\"4\" height=\"4\" fill=\"#102030\"/></svg>");
        // The result is dereferenced for the unusable sizes too: a missing base drawing does not
        // make the parse as a whole fail, it only leaves the bitmap invalid.
        const auto* r = m_parser.ParseXml(doc.get());
        const std::string what = std::string(c.width) + " x " + c.height;
        if (c.w == 0)
        {
            EXPECT_FALSE(r->baseDrawing.IsOk()) << what;
            continue;
        }
        ASSERT_TRUE(r->baseDrawing.IsOk()) << what;
        EXPECT_EQ(r->baseDrawing.GetWidth(), c.w) << what;
        EXPECT_EQ(r->baseDrawing.GetHeight(), c.h) << what;
    }
}

TEST_F(SvgTest, TextElementsTakeStyleClassesAndTspans)
{
    // Each text pins one rule: "a" its own style, "b" a class beside a style, "c" several tspans,
    // "d" a tspan without y, and "e" nested groups. The first style sheet is there to be displaced
    // by the second.
    auto doc = Doc(R"SVG(<svg width="100" height="50">
<style><![CDATA[.ignored {fill:#00FF00;}]]></style>
<style><![CDATA[
.label {fill:#000000;font-size:10pt;}
]]></style>
<text id="a" x="10" y="30" style="font-size:16px;fill:#FF0000">Flow</text>
<text id="b" x="1" y="2" class="label" style="fill:#FFFFFF;font-weight:bold">Cls</text>
<text id="c" x="1" y="20"><tspan x="5" y="7" style="font-size:12px;font-weight:bold">Span</tspan><tspan>Two</tspan></text>
<text id="d" x="3" y="9"><tspan x="50">OnlyX</tspan></text>
<g transform="scale(2)"><g transform="translate(100)"><text id="e">G</text></g></g>
</svg>)SVG");
    const auto* r = m_parser.ParseXml(doc.get());
    // One element for each text, in document order; the tspans do not become elements of their
    // own, and the tests below rely on these indices.
    ASSERT_EQ(r->elements.size(), 5u);
    // Gives null for an element of another kind, so a wrong type shows up as a failed cast and not
    // as a misread object.
    auto text = [&](size_t i) { return dynamic_cast<SvgParserBase::TextElement*>(r->elements[i].get()); };
    ASSERT_TRUE(text(0));
    EXPECT_EQ(text(0)->id, "a");
    EXPECT_EQ(text(0)->text, "Flow");
    // At 96 pixels to the inch a pixel is 0.75 point, so 16px becomes 12 points.
    EXPECT_DOUBLE_EQ(text(0)->font.GetFractionalPointSize(), 12.0);
    EXPECT_EQ(text(0)->colour, wxColour(255, 0, 0));
    // The document gives the baseline, while the element keeps the top of the text, found by
    // taking off the font size in pixels: 30 - 16 = 14.
    EXPECT_DOUBLE_EQ(text(0)->y, 30 - 16);
    EXPECT_EQ(text(1)->colour, wxColour(0, 0, 0)) << "class rule wins over the own style";
    // Class and style are merged property by property: the class overrides the fill, but the
    // weight, which only the style sets, is kept.
    EXPECT_EQ(text(1)->font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(m_parser.GetClassTable().count("ignored"), 0u) << "only the last style sheet counts";
    // Only the first tspan supplies text, position and font; "Two" is not appended. Its y of 7
    // less 12 pixels puts the top at -5, so a negative position is valid.
    EXPECT_EQ(text(2)->text, "Span");
    EXPECT_DOUBLE_EQ(text(2)->x, 5);
    EXPECT_DOUBLE_EQ(text(2)->y, 7 - 12);
    EXPECT_EQ(text(2)->font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_DOUBLE_EQ(text(3)->x, 3) << "a tspan with only x leaves the position";
    EXPECT_EQ(text(3)->colour, wxColour(255, 255, 255)) << "no fill: white";
    // Without a font size the element holds 0 points, which the drawing code has to replace with a
    // usable font.
    EXPECT_DOUBLE_EQ(text(3)->font.GetFractionalPointSize(), 0.0);
    // The inner group applies first: 0 moves to 100, then the outer scale doubles it to 200.
    // Combining the two the other way round would give 100.
    const auto p = Apply(text(4)->transform, 0, 0);
    EXPECT_NEAR(p.m_x, 200, 1e-9);
    EXPECT_NEAR(p.m_y, 0, 1e-9);
}

TEST_F(SvgTest, TextFontsFollowFamilyWeightStyleAndDecoration)
{
    // The default family in a row means that the family is not compared there, as for a named face
    // or for no name. Decoration comes from its own attribute, not from the style, and one
    // attribute may carry both lines.
    const struct {
        const char* attributes;
        wxFontFamily family;
        bool bold, italic, underlined, struck;
    } cases[] = {
        {"style=\"font-size:8px;font-family:sans-serif\"", wxFONTFAMILY_SWISS, false, false, false, false},
        {"style=\"font-size:8px;font-family:serif;font-weight:bold\"", wxFONTFAMILY_ROMAN, true, false, false, false},
        {"style=\"font-size:8px;font-family:monospace;font-style:italic\"", wxFONTFAMILY_TELETYPE, false, true, false,
         false},
        {"style=\"font-size:8px;font-family:Arial\" text-decoration=\"underline\"", wxFONTFAMILY_DEFAULT, false, false,
         true, false},
        {"style=\"font-size:8px\" text-decoration=\"line-through\"", wxFONTFAMILY_DEFAULT, false, false, false, true},
        {"style=\"font-size:8px;font-weight:normal;font-style:normal\" text-decoration=\"underline line-through\"",
         wxFONTFAMILY_DEFAULT, false, false, true, true},
    };
    for (const auto& c : cases)
    {
        auto doc = Doc(std::string("<svg><text x=\"1\" y=\"9\" ") + c.attributes + ">T</text></svg>");
        const auto* r = m_parser.ParseXml(doc.get());
        ASSERT_EQ(r->elements.size(), 1u) << c.attributes;
        const auto* text = dynamic_cast<SvgParserBase::TextElement*>(r->elements[0].get());
        ASSERT_TRUE(text) << c.attributes;
        const wxFont& font = text->font;
        // Every row uses 8px, which is 6 points, so the size must come out the same whatever else
        // the style holds.
        EXPECT_DOUBLE_EQ(font.GetFractionalPointSize(), 6.0) << c.attributes;
        if (c.family != wxFONTFAMILY_DEFAULT)
        {
            EXPECT_EQ(font.GetFamily(), c.family) << c.attributes;
        }
        EXPECT_EQ(font.GetWeight() == wxFONTWEIGHT_BOLD, c.bold) << c.attributes;
        EXPECT_EQ(font.GetStyle() == wxFONTSTYLE_ITALIC, c.italic) << c.attributes;
        EXPECT_EQ(font.GetUnderlined(), c.underlined) << c.attributes;
        EXPECT_EQ(font.GetStrikethrough(), c.struck) << c.attributes;
        EXPECT_DOUBLE_EQ(text->y, 9 - 8) << c.attributes;
    }
}

TEST_F(SvgTest, TransformsSizesAndColours)
{
    struct T
    {
        const char* text;
        double x, y, ex, ey;
    };
    // Each row is a text, a point and where it must land. Angles are in degrees and y points down:
    // about (10, 10), the point (11, 10) lies one to the right and turns to one below, (10, 11).
    // With skewX(45) x grows by y. The chain of two functions and the unknown name both leave
    // their point where it was.
    const T transforms[] = {
        {"translate(10)", 0, 0, 10, 0},  {"scale(2)", 1, 3, 2, 6},          {"rotate(90)", 1, 0, 0, 1},
        {"rotate(90 10 10)", 10, 10, 10, 10}, {"skewX(45)", 0, 1, 1, 1},    {"translate(10,20) scale(2)", 3, 4, 3, 4},
        {"matrix(1 0 0 1 5 6)", 1, 1, 6, 7},  {"rotate(90 10 10)", 11, 10, 10, 11},
        {"skewY(45)", 1, 0, 1, 1},            {"scale(2 3)", 1, 1, 2, 3},          {"translate(10 20)", 0, 0, 10, 20},
        {"shear(3)", 1, 2, 1, 2},
    };
    for (const T& t : transforms)
    {
        const auto p = Apply(SvgParser::ParseTransform(t.text), t.x, t.y);
        EXPECT_NEAR(p.m_x, t.ex, 1e-9) << t.text;
        EXPECT_NEAR(p.m_y, t.ey, 1e-9) << t.text;
    }
    struct S
    {
        const char* size;
        double pt, px;
    };
    // A bare number counts as pixels, and the number of an unlisted unit such as em passes through
    // unchanged. Every unit has its own factor: 10mm and 1cm give 28.353 and 28.3527 points, and
    // half an inch 36.00795 and not 36. The tolerance of 1e-9 tells these apart, so rounding or
    // unifying the factors fails here.
    const S sizes[] = {{"12px", 9, 12},   {"12", 9, 12},        {"10pt", 10, 13.333333333333334},
                       {"0.5in", 36.00795, 48}, {"1pc", 12, 16}, {"1.5em", 1.5, 1.5},
                       {"10mm", 28.353, 37.795}, {"1cm", 28.3527, 37.795}};
    for (const S& s : sizes)
    {
        EXPECT_NEAR(m_parser.FontSizeStringToPt(s.size), s.pt, 1e-9) << s.size;
        EXPECT_NEAR(m_parser.FontSizeStringToPx(s.size), s.px, 1e-9) << s.size;
    }
    // The digits are read in pairs: 1E is 30, 90 is 144 and FF is 255. The word none gives black,
    // while an empty text gives white, the colour of a text without a fill.
    EXPECT_EQ(SvgParser::ParseColour("#1E90FF"), wxColour(30, 144, 255));
    EXPECT_EQ(SvgParser::ParseColour("none"), wxColour(0, 0, 0));
    EXPECT_EQ(SvgParser::ParseColour(""), wxColour(255, 255, 255));
    // Each pair is read as far as it has hexadecimal digits: a sign starts none.
    EXPECT_EQ(SvgParser::ParseColour("#-1+F 8"), wxColour(0, 0, 8));
    EXPECT_EQ(SvgParser::ParseColour("#12F0"), wxColour(0x12, 0xF0, 0)) << "a short text gives short pieces";
    // Blanks belong to the keys and values, so "fill" and " fill" are two entries. Pieces without
    // a colon or without a value are dropped, and of a repeated key the later value stays.
    const auto props = ParsePropertyList("fill: #ffffff; fill:#000;x;y:;a:1;a:2", ";");
    EXPECT_EQ(props.at("fill"), " #ffffff") << "nothing is trimmed";
    EXPECT_EQ(props.at(" fill"), "#000");
    EXPECT_EQ(props.count("y"), 0u);
    EXPECT_EQ(props.count("x"), 0u);
    EXPECT_EQ(props.at("a"), "2");
    // A number ends at the first character that cannot belong to it, here the bracket after 20.
    // The double comma and the x together leave a single 0. An exponent counts here, so 1e2 is
    // 100, unlike in the root's width, where it is 1.
    const std::vector<double> numbers = ParseNumberList("20) -3.5,,x 1e2");
    ASSERT_EQ(numbers.size(), 4u);
    EXPECT_EQ(numbers[0], 20);
    EXPECT_EQ(numbers[1], -3.5);
    EXPECT_EQ(numbers[2], 0);
    EXPECT_EQ(numbers[3], 100);
}

// Makes a 4 × 4 picture of one colour, so that scaling cannot change the colour a test looks for.
// Writing it needs the toolkit's PNG handler to be registered. The bytes may include zeros, which
// is why the string is given its length up front.
std::string PngDataUri(const wxColour& colour)
{
    wxImage image(4, 4);
    image.SetRGB(wxRect(0, 0, 4, 4), colour.Red(), colour.Green(), colour.Blue());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return "data:image/png;base64," + Base64(bytes);
}

// Shows which unit system the renderer asks with: exactly "us" gives "US" and anything else, "iso"
// included, gives "SI".
class FixedValue : public TextReplaceMapping
{
public:
    FixedValue(const wxString& id) : TextReplaceMapping(id) {}
    wxString GetDisplayValue(const wxString& unitSystem) const override { return unitSystem == "us" ? "US" : "SI"; }
};

TEST_F(SvgTest, RendersBaseDrawingTextsAndPicturesIntoABitmap)
{
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
 width="200" height="100" viewBox="0 0 100 50">
<rect x="0" y="0" width="50" height="50" fill="#0000FF"/>
<image id="pic" x="60" y="5" width="20" height="20" xlink:href=")" +
                            PngDataUri(wxColour(0, 200, 0)) + R"("/>
<image id="file" x="0" y="0" width="5" height="5" xlink:href="picture.png"/>
<text id="value" x="55" y="45" style="font-size:14px;fill:#FF0000;font-weight:bold">placeholder</text>
</svg>)";
    SvgGraphicInfo<FileLoadPolicy> graphic;
    graphic.document = Doc(svg);
    graphic.unitSystem = "iso";
    // The null entry must be passed over, and the two entries for the same id show that order
    // decides between them.
    graphic.replacements = {nullptr, std::make_shared<FixedValue>("value"),
                            std::make_shared<StaticReplaceMapping>("value", "second")};
    std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
    SvgRenderer<FileLoadPolicy> renderer(graphic, parser);
    ASSERT_TRUE(renderer.GetResult());
    EXPECT_EQ(renderer.GetDrawableMinSize(), wxSize(200, 100));
    // The two pictures and the text; the rectangle is not an element but part of the base drawing.
    ASSERT_EQ(renderer.GetResult()->elements.size(), 3u);
    const auto* file = dynamic_cast<const SvgParserBase::ImageElement*>(renderer.GetResult()->elements[1].get());
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->image.IsOk()) << "only embedded PNG pictures load";
    const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(renderer.GetResult()->elements[2].get());
    EXPECT_EQ(renderer.DisplayText(*text), "SI") << "first matching replacement";
    // The new unit system shows through the same element without another parse, because the value
    // is looked up when the text is asked for.
    renderer.SetUnitsystem("us");
    EXPECT_EQ(renderer.DisplayText(*text), "US");

    // The smaller ratio counts, so that the whole drawing fits: 400 / 200 = 2 across and 400 / 100
    // = 4 down give 2.
    renderer.SetSize(400, 400);
    EXPECT_DOUBLE_EQ(renderer.GetZoom(), 2.0);
    // A negative side sets the zoom back to 1; it neither keeps the 2 nor follows the height to
    // 0.1. The pixel positions checked below rely on this zoom of 1.
    renderer.SetSize(-1, 10);
    EXPECT_DOUBLE_EQ(renderer.GetZoom(), 1.0);

    wxBitmap bitmap(200, 100, 24);
    {
        // A new bitmap has no defined content, so it is cleared first. The inner block ends the
        // context and then the device context, in that order, so that the drawing is finished and
        // the bitmap released before it is converted to an image.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        EXPECT_EQ(renderer.DrawOnContext(gc.get()), wxSize(200, 100));
    }
    const wxImage img = bitmap.ConvertToImage();
    // The base drawing: the blue square covers the left half (viewBox scale 2).
    EXPECT_EQ(wxColour(img.GetRed(20, 20), img.GetGreen(20, 20), img.GetBlue(20, 20)), wxColour(0, 0, 255));
    // A corner that neither square, picture nor text reaches, so the see-through part of the base
    // drawing must leave the background white.
    EXPECT_EQ(wxColour(img.GetRed(195, 95), img.GetGreen(195, 95), img.GetBlue(195, 95)), wxColour(255, 255, 255));
    // The picture at (60, 5) user units, 20 × 20: pixels (120..160, 10..50).
    EXPECT_EQ(wxColour(img.GetRed(140, 30), img.GetGreen(140, 30), img.GetBlue(140, 30)), wxColour(0, 200, 0));
    // The text "US": red pixels in its box (top at y = 45 - 14 user units).
    int red = 0;
    // The text starts at 55 × 2 = 110 across and (45 - 14) × 2 = 62 down. The scan begins just
    // above that and stays below the picture, which ends at row 50. The limits also accept
    // slightly blended edge pixels, as smoothed letters have few pure ones.
    for (int y = 60; y < 100; ++y)
        for (int x = 110; x < 200; ++x)
            if (img.GetRed(x, y) > 180 && img.GetGreen(x, y) < 80 && img.GetBlue(x, y) < 80)
                ++red;
    EXPECT_GT(red, 10);
}

// A text takes the value of the first replacement whose id is its own, letter case counting, and
// shows the translation of what it then holds, a value or its own text alike.
TEST_F(SvgTest, TextsTakeTheExactlyMatchingValueAndShowItTranslated)
{
    SvgGraphicInfo<FileLoadPolicy> graphic;
    graphic.document = Doc(R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50">
<text id="flow">Flow</text><text id="Flow">Flow</text><text id="status">Status</text><text id="none">Feed</text>
</svg>)");
    graphic.replacements = {std::make_shared<StaticReplaceMapping>("FLOW", "upper"),
                            std::make_shared<StaticReplaceMapping>("flow", "lower"),
                            std::make_shared<StaticReplaceMapping>("status", "Running")};
    std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
    SvgRenderer<FileLoadPolicy> renderer(graphic, parser);
    ASSERT_EQ(renderer.GetResult()->elements.size(), 4u);
    // An element of another kind gives a marker text that matches no expected value, so the
    // comparison fails instead of following a null pointer.
    auto shown = [&](size_t i) {
        const auto* t = dynamic_cast<const SvgParserBase::TextElement*>(renderer.GetResult()->elements[i].get());
        return t ? renderer.DisplayText(*t) : wxString("(no text)");
    };
    const struct {
        size_t element;
        const char* untranslated;
        const char* translated;
    } cases[] = {
        {0, "lower", "lower"},      // "FLOW" differs in case: the next replacement gives the value
        {1, "Flow", "Durchfluss"},  // no replacement of that case: its own text
        {2, "Running", "In Betrieb"}, // a value is translated like a text
        {3, "Feed", "Feed"},        // no replacement, no translation
    };
    // The catalogue is shared by the whole program: it is emptied first so that nothing left over
    // translates the texts, and again afterwards for the tests that follow. Both rounds use one
    // renderer, so the translation must be looked up at each call and not kept from the parse.
    guitest::UseTranslations({});
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.element), c.untranslated) << c.element;
    guitest::UseTranslations({{"Flow", "Durchfluss"}, {"Running", "In Betrieb"}});
    for (const auto& c : cases)
        EXPECT_EQ(shown(c.element), wxString::FromUTF8(c.translated)) << c.element;
    guitest::UseTranslations({});
    EXPECT_EQ(renderer.GetResult()->elements[1]->text, "Flow") << "the parse result keeps its own text";
}

// A text is drawn in the font the context makes of the element's font and colour.
TEST_F(SvgTest, TextsAreDrawnInTheFontTheContextMakes)
{
    // The first two sizes are in pixels and points; the last two both end as 0 points, once given
    // and once left out, and take the normal font.
    const char* styles[] = {
        "font-size:14px;fill:#FF0000;font-weight:bold",
        "font-size:10pt;fill:#0000FF;font-style:italic;font-family:serif",
        "font-size:0px;fill:#008000", // no size of its own: the normal font
        "fill:#000000",
    };
    for (const char* style : styles)
    {
        SCOPED_TRACE(style);
        SvgGraphicInfo<FileLoadPolicy> graphic;
        graphic.document = Doc(std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="60">)") +
                               R"(<text id="t" x="10" y="40" style=")" + style + R"(">Flow 12.5</text></svg>)");
        std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
        SvgRenderer<FileLoadPolicy> renderer(graphic, parser);
        ASSERT_EQ(renderer.GetResult()->elements.size(), 1u);
        const auto* t = dynamic_cast<const SvgParserBase::TextElement*>(renderer.GetResult()->elements[0].get());
        ASSERT_TRUE(t);
        // Both pictures are made by the same steps on a bitmap of the same kind, so a differing
        // pixel can only come from the painting itself.
        auto draw = [&](auto&& paint) {
            wxBitmap bitmap(160, 60, 24);
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
                paint(*gc);
            }
            return bitmap.ConvertToImage();
        };
        const wxImage drawn = draw([&](wxGraphicsContext& gc) { renderer.DrawOnContext(&gc); });
        // No position is adjusted here: without a viewBox and at zoom 1, document units are
        // pixels, and the element's y is already the top edge that the context draws from. At 14px
        // that is 40 - 14 = 26. A font of size 0 is never handed to the context.
        const wxImage expected = draw([&](wxGraphicsContext& gc) {
            gc.SetFont(t->font.GetFractionalPointSize() > 0 ? t->font : *wxNORMAL_FONT, t->colour);
            gc.DrawText(renderer.DisplayText(*t), t->x, t->y);
        });
        int inked = 0, differing = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 160; ++x)
            {
                // White sums to 765, so a pixel below 600 carries visible ink. Without this count
                // two empty pictures would agree and the test would pass.
                inked += expected.GetRed(x, y) + expected.GetGreen(x, y) + expected.GetBlue(x, y) < 600;
                differing += drawn.GetRed(x, y) != expected.GetRed(x, y) ||
                             drawn.GetGreen(x, y) != expected.GetGreen(x, y) ||
                             drawn.GetBlue(x, y) != expected.GetBlue(x, y);
            }
        EXPECT_GT(inked, 10);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(SvgTest, ViewBoxMappingFollowsAlignment)
{
    // Overlay point (0, 0) of a 400 × 300 base drawing under different viewBox settings.
    struct Case
    {
        const char* attrs;
        double x, y;
    };
    // The ratios are 400 / 200 = 2 and 300 / 100 = 3. Meet takes 2, leaving 100 rows, half of them
    // above: (0, 50). Slice takes 3, making the width 600, so 200 overhang and half goes left:
    // -100. With xMinYMin only the origin shifts: -50 × 2 and -20 × 2. With none each axis keeps
    // its own ratio: -10 × 2 and -10 × 3.
    const Case cases[] = {
        {"viewBox=\"0 0 200 100\"", 0, 50},
        {"viewBox=\"0 0 200 100\" preserveAspectRatio=\"xMidYMid slice\"", -100, 0},
        {"viewBox=\"50 20 200 100\" preserveAspectRatio=\"xMinYMin meet\"", -100, -40},
        {"viewBox=\"10 10 200 100\" preserveAspectRatio=\"none\"", -20, -30},
    };
    for (const Case& c : cases)
    {
        SvgGraphicInfo<FileLoadPolicy> graphic;
        graphic.document = Doc(std::string("<svg width=\"400\" height=\"300\" ") + c.attrs +
                               "><text x=\"0\" y=\"0\">.</text></svg>");
        std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
        SvgRenderer<FileLoadPolicy> renderer(graphic, parser);
        wxBitmap bitmap(400, 300, 24);
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        renderer.DrawOnContext(gc.get());
        double x = 0, y = 0;
        // Relies on the renderer leaving its mapping on the context when it returns. Restoring the
        // earlier state at the end of the drawing would give (0, 0) here. Only the matrix is read,
        // so the context may stay open.
        gc->GetTransform().TransformPoint(&x, &y);
        EXPECT_NEAR(x, c.x, 1e-6) << c.attrs;
        EXPECT_NEAR(y, c.y, 1e-6) << c.attrs;
    }
}

// Every paint shows the panel's own base drawing, at any zoom, exactly as the context draws the
// toolkit bitmap itself: drawings following one another, of the same size and not, opaque and
// see-through, and a drawing shown again after others.
TEST_F(SvgTest, BaseDrawingIsPaintedAsTheContextDrawsItsBitmap)
{
    // The square and the circle lie apart: at 60 × 40 the square covers 2 to 32 across and the
    // circle 38 to 52. The middle of the square therefore has one plain colour.
    const auto svg = [](const char* fill, const char* opacity, int width, int height) {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
               std::to_string(height) + "\"><rect x=\"2\" y=\"3\" width=\"" + std::to_string(width / 2) +
               "\" height=\"" + std::to_string(height / 2) + "\" fill=\"" + fill + "\" fill-opacity=\"" + opacity +
               "\"/><circle cx=\"" + std::to_string(width * 3 / 4) + "\" cy=\"" + std::to_string(height / 2) +
               "\" r=\"7\" fill=\"#00A000\"/></svg>";
    };
    struct Case
    {
        std::string svg;
        double zoom;
        wxColour inside; // the colour at the middle of the square; none for a see-through one
    };
    // The order matters. The second drawing differs from the first only in colour, so a bitmap
    // remembered by size alone would show blue for red. The first then returns after others, at
    // two zooms. Each round builds a new parser and renderer, so equal drawings come from separate
    // bitmaps.
    const Case cases[] = {
        {svg("#0000FF", "1", 60, 40), 1.0, wxColour(0, 0, 255)},
        {svg("#FF0000", "1", 60, 40), 1.0, wxColour(255, 0, 0)}, // another drawing of the same size
        {svg("#FF0000", "0.5", 60, 40), 1.5, wxColour()},
        {svg("#0000FF", "1", 80, 30), 2.0, wxColour(0, 0, 255)},
        {svg("#0000FF", "1", 60, 40), 0.5, wxColour(0, 0, 255)}, // the first drawing again
        {svg("#0000FF", "1", 60, 40), 1.0, wxColour(0, 0, 255)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.svg + " at " + std::to_string(c.zoom));
        SvgGraphicInfo<FileLoadPolicy> graphic;
        graphic.document = Doc(c.svg);
        std::unique_ptr<SvgParserBase> parser = std::make_unique<SvgParser>();
        SvgRenderer<FileLoadPolicy> renderer(graphic, parser);
        ASSERT_TRUE(renderer.GetResult() && renderer.GetResult()->baseDrawing.IsOk());
        // A reference into the renderer's parse result, so it is valid only while this renderer
        // lives.
        const wxBitmap& base = renderer.GetResult()->baseDrawing;
        const wxSize size = base.GetSize();
        // Both sides grow by the same factor, so both ratios equal the zoom: 60 × 40 at 1.5 is 90
        // × 60.
        renderer.SetSize(size.x * c.zoom, size.y * c.zoom);
        ASSERT_DOUBLE_EQ(renderer.GetZoom(), c.zoom);
        // Below zoom 1 the canvas keeps the full size: at 0.5 the drawing fills 30 × 20 of 60 ×
        // 40, and the comparison also covers the rest, which must stay white.
        const int w = int(std::ceil(size.x * std::max(1.0, c.zoom))), h = int(std::ceil(size.y * std::max(1.0, c.zoom)));
        auto draw = [&](auto&& paint) {
            wxBitmap bitmap(w, h, 24);
            {
                wxMemoryDC dc(bitmap);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
                paint(*gc);
            }
            return bitmap.ConvertToImage();
        };
        const wxImage drawn = draw([&](wxGraphicsContext& gc) { renderer.DrawOnContext(&gc); });
        // The context is scaled and the bitmap drawn at its own size, so the enlarging is left to
        // the context. Scaling the bitmap beforehand could blend the edges differently and break
        // the exact comparison.
        const wxImage expected = draw([&](wxGraphicsContext& gc) {
            gc.Scale(c.zoom, c.zoom);
            gc.DrawBitmap(base, 0, 0, size.x, size.y);
        });
        int differing = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                differing += drawn.GetRed(x, y) != expected.GetRed(x, y) ||
                             drawn.GetGreen(x, y) != expected.GetGreen(x, y) ||
                             drawn.GetBlue(x, y) != expected.GetBlue(x, y);
        EXPECT_EQ(differing, 0);
        // The middle of the square in document units, then zoomed: at 60 × 40 it is (17, 13),
        // which at 1.5 becomes pixel (25, 19).
        const int x = int((2 + size.x / 4) * c.zoom), y = int((3 + size.y / 4) * c.zoom);
        const wxColour at(drawn.GetRed(x, y), drawn.GetGreen(x, y), drawn.GetBlue(x, y));
        if (!c.inside.IsOk())
        {
            // Red over the white background, lighter than the opaque red.
            EXPECT_GT(at.Red(), at.Green() + 40);
            // Half red over white is about (255, 128, 128). Opaque red has no green and fails this
            // line, while bare white fails the one before.
            EXPECT_GT(at.Green(), 40);
            continue;
        }
        // Equal pictures could still both be wrong or blank, so the colour itself is checked too,
        // with a margin of 2 for rounding.
        EXPECT_NEAR(at.Red(), c.inside.Red(), 2);
        EXPECT_NEAR(at.Green(), c.inside.Green(), 2);
        EXPECT_NEAR(at.Blue(), c.inside.Blue(), 2);
    }
}

} // namespace

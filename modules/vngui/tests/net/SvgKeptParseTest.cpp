// A drawing parsed before is handed out again only for the same document, read with the same
// style classes, and every parser owns a result of its own.
#include "NetTestSupport.h"

#include <vngui/svg/SvgParser.h>

#include <wx/sstream.h>

#include <memory>
#include <string>

using namespace nettest;

namespace {

std::unique_ptr<wxXmlDocument> Doc(const std::string& xml)
{
    auto doc = std::make_unique<wxXmlDocument>();
    wxStringInputStream in(wxString::FromUTF8(xml));
    EXPECT_TRUE(doc->Load(in));
    return doc;
}

// What a result shows, in one line, so that two results compare as a whole.
std::string Shown(const SvgParserBase::ParserResult& r)
{
    std::string text = "align " + std::to_string(r.alignment) + "/" + std::to_string(r.meetOrSlice) + " box " +
                       std::to_string(r.hasViewBox) + " " + std::to_string(r.viewBoxX) + " " +
                       std::to_string(r.viewBoxY) + " " + std::to_string(r.viewBoxWidth) + " " +
                       std::to_string(r.viewBoxHeight) + " base " + std::to_string(r.baseDrawing.GetWidth()) + "x" +
                       std::to_string(r.baseDrawing.GetHeight());
    for (const auto& e : r.elements) {
        text += " | " + std::to_string(e->kind) + " " + e->id.utf8_string() + " " + std::to_string(e->x) + "," +
                std::to_string(e->y) + " '" + e->text.utf8_string() + "' " + e->cssClass.utf8_string() + " t(" +
                std::to_string(e->transform.TransformPoint(wxPoint2DDouble(1, 1)).m_x) + "," +
                std::to_string(e->transform.TransformPoint(wxPoint2DDouble(1, 1)).m_y) + ")";
        if (const auto* t = dynamic_cast<const SvgParserBase::TextElement*>(e.get()))
            text += " font " + std::to_string(t->font.GetFractionalPointSize()) + " " +
                    std::to_string(t->font.GetWeight()) + " colour " + t->colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string();
        if (const auto* i = dynamic_cast<const SvgParserBase::ImageElement*>(e.get()))
            text += " image " + std::to_string(i->width) + "x" + std::to_string(i->height) + " " +
                    std::to_string(i->image.IsOk());
    }
    return text;
}

std::string Drawing(const std::string& body, const std::string& style = ".a {fill:#FF0000;font-size:12px;}",
                    const std::string& size = "width=\"40\" height=\"30\"")
{
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" " + size + " viewBox=\"0 0 40 30\">";
    if (!style.empty())
        svg += "<style><![CDATA[\n" + style + "\n]]></style>";
    return svg + "<rect x=\"0\" y=\"0\" width=\"40\" height=\"30\" fill=\"#00FF00\"/>" + body + "</svg>";
}

// A one-pixel picture, embedded as the drawings embed theirs.
const char* kPixel = "data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

TEST(SvgKeptParse, EachDocumentGetsItsOwnReading)
{
    ASSERT_TRUE(EnsureGui());
    const std::string text = "<text id=\"t1\" x=\"5\" y=\"20\" class=\"a\">flow</text>";
    const std::string image = std::string("<image id=\"i1\" x=\"1\" y=\"2\" width=\"3\" height=\"4\" xlink:href=\"") +
                              kPixel + "\"/>";
    // The first drawing, then each differing from it in one thing the reading takes from it.
    const std::string drawings[] = {
        Drawing(text),
        Drawing("<text id=\"t1\" x=\"5\" y=\"20\" class=\"a\">level</text>"),
        Drawing("<text id=\"t2\" x=\"5\" y=\"20\" class=\"a\">flow</text>"),
        Drawing("<text id=\"t1\" x=\"7\" y=\"20\" class=\"a\">flow</text>"),
        Drawing("<g transform=\"translate(3,4)\">" + text + "</g>"),
        Drawing("<text id=\"t1\" x=\"5\" y=\"20\" class=\"a\" style=\"font-weight:bold\">flow</text>"),
        Drawing(text, ".a {fill:#0000FF;font-size:20px;}"),
        Drawing(text, ".a {fill:#FF0000;font-size:12px;}", "width=\"60\" height=\"30\""),
        Drawing(text + image),
        Drawing(text + text),
        // where one attribute ends and the next begins: x 15 against an unread x1 of 5
        Drawing("<text id=\"t1\" x=\"15\" y=\"20\" class=\"a\">flow</text>"),
        Drawing("<text id=\"t1\" x1=\"5\" y=\"20\" class=\"a\">flow</text>"),
    };
    std::string first[std::size(drawings)];
    for (std::size_t i = 0; i < std::size(drawings); ++i) {
        SvgParser parser;
        first[i] = Shown(*parser.ParseXml(Doc(drawings[i]).get()));
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(first[i], first[j]) << "drawings " << j << " and " << i << " read alike";
    }
    // Read again, each by a new parser and in the other order: every one as the first time.
    for (std::size_t i = std::size(drawings); i-- > 0;) {
        SvgParser parser;
        EXPECT_EQ(Shown(*parser.ParseXml(Doc(drawings[i]).get())), first[i]) << drawings[i];
    }
}

TEST(SvgKeptParse, ADocumentWithoutStyleSheetKeepsTheClassesItIsReadWith)
{
    ASSERT_TRUE(EnsureGui());
    const std::string plain = Drawing("<text id=\"t1\" x=\"5\" y=\"20\" class=\"a\">flow</text>", "");
    const struct {
        std::string before; // the drawing the parser read first
        std::string colour; // the class's colour the plain drawing's text then takes
    } cases[] = {
        {Drawing("", ".a {fill:#FF0000;font-size:12px;}"), "#FF0000"},
        {Drawing("", ".a {fill:#0000FF;font-size:12px;}"), "#0000FF"},
        {Drawing("", ".a {fill:#FF0000;font-size:12px;}"), "#FF0000"},
    };
    for (const auto& c : cases) {
        SvgParser parser;
        parser.ParseXml(Doc(c.before).get());
        const auto* r = parser.ParseXml(Doc(plain).get());
        ASSERT_EQ(r->elements.size(), 1u);
        const auto* t = dynamic_cast<const SvgParserBase::TextElement*>(r->elements[0].get());
        ASSERT_TRUE(t);
        EXPECT_EQ(t->colour.GetAsString(wxC2S_HTML_SYNTAX).utf8_string(), c.colour);
        ASSERT_EQ(parser.GetClassTable().count("a"), 1u);
        EXPECT_EQ(parser.GetClassTable().at("a").at("fill").utf8_string(), c.colour);
    }
}

TEST(SvgKeptParse, EveryParserOwnsItsResult)
{
    ASSERT_TRUE(EnsureGui());
    const std::string svg = Drawing("<text id=\"t1\" x=\"5\" y=\"20\" class=\"a\">flow</text>");
    auto one = std::make_unique<SvgParser>();
    SvgParser other;
    const SvgParserBase::ParserResult* first = one->ParseXml(Doc(svg).get());
    const std::string shown = Shown(*first);
    SvgParserBase::ParserResult* second = other.ParseXml(Doc(svg).get());
    EXPECT_NE(first, second);
    EXPECT_NE(first->elements[0].get(), second->elements[0].get());
    one.reset();
    EXPECT_EQ(Shown(*second), shown);
    // A change to one result shows in no other reading of the same drawing.
    second->elements[0]->text = "changed";
    SvgParser third;
    EXPECT_EQ(Shown(*third.ParseXml(Doc(svg).get())), shown);
}

} // namespace

// The base drawing of a plant graphic is the rasterised document: drawings made before are given
// out again, but only for the same document at the same size.
#include "NetTestSupport.h"

#include <vngui/svg/SvgParser.h>

#include <wx/sstream.h>

#include <memory>
#include <string>

using namespace nettest;

namespace {

struct Drawn {
    wxColour at; // the colour in the middle of the drawing
    wxSize size;
};

Drawn BaseDrawingOf(const std::string& svg)
{
    wxXmlDocument document;
    wxStringInputStream in(wxString::FromUTF8(svg));
    EXPECT_TRUE(document.Load(in));
    SvgParser parser;
    const SvgParserBase::ParserResult* result = parser.ParseXml(&document);
    if (!result || !result->baseDrawing.IsOk())
        return {};
    const wxImage image = result->baseDrawing.ConvertToImage();
    const int x = image.GetWidth() / 2, y = image.GetHeight() / 2;
    return {wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)), image.GetSize()};
}

std::string Square(const char* fill, int width = 40, int height = 30)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\"><rect x=\"0\" y=\"0\" width=\"" + std::to_string(width) + "\" height=\"" +
           std::to_string(height) + "\" fill=\"" + fill + "\"/></svg>";
}

TEST(SvgBaseDrawing, IsMadeForEachDocumentAndSize)
{
    ASSERT_TRUE(EnsureGui());
    const struct {
        std::string svg;
        wxColour colour;
        wxSize size;
    } cases[] = {
        {Square("#0000FF"), wxColour(0, 0, 255), wxSize(40, 30)},
        {Square("#0000FF"), wxColour(0, 0, 255), wxSize(40, 30)}, // the same drawing again
        {Square("#FF0000"), wxColour(255, 0, 0), wxSize(40, 30)}, // another at the same size
        {Square("#0000FF", 60, 20), wxColour(0, 0, 255), wxSize(60, 20)},
        {Square("#0000FF"), wxColour(0, 0, 255), wxSize(40, 30)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.svg);
        const Drawn drawn = BaseDrawingOf(c.svg);
        EXPECT_EQ(drawn.size, c.size);
        EXPECT_EQ(drawn.at, c.colour);
    }
    // More drawings than are kept: the first ones are made again, and still right.
    for (int i = 0; i < 20; ++i) {
        const wxString fill = wxString::Format("#%02X%02X00", 10 * i, 255 - 10 * i);
        EXPECT_EQ(BaseDrawingOf(Square(fill.utf8_str())).at, wxColour(10 * i, 255 - 10 * i, 0));
    }
    EXPECT_EQ(BaseDrawingOf(Square("#FF0000")).at, wxColour(255, 0, 0));
}

} // namespace

// A plant drawing made ready for the graphics renderer holds, pixel for pixel, what the renderer
// itself makes of the drawing.
#include "NetTestSupport.h"

#include "svg/PremultipliedDrawing.h"

#include <vngui/svg/SvgParser.h>

#include <wx/dir.h>
#include <wx/image.h>
#include <wx/wfstream.h>
#include <wx/rawbmp.h>
#include <wx/sstream.h>

#include <functional>
#include <string>

using namespace nettest;

namespace {

// A drawing with alpha whose pixel (x, y) has the colour and alpha `pixel` gives it.
wxBitmap Drawing(int width, int height, const std::function<wxColour(int, int)>& pixel)
{
    wxBitmap bitmap(width, height, 32);
    wxAlphaPixelData data(bitmap);
    wxAlphaPixelData::Iterator p(data);
    for (int y = 0; y < height; ++y)
    {
        wxAlphaPixelData::Iterator row = p;
        for (int x = 0; x < width; ++x, ++p)
        {
            const wxColour c = pixel(x, y);
            p.Red() = c.Red();
            p.Green() = c.Green();
            p.Blue() = c.Blue();
            p.Alpha() = c.Alpha();
        }
        p = row;
        p.OffsetY(data, 1);
    }
    return bitmap;
}

wxBitmap Rasterised(const std::string& svg)
{
    wxXmlDocument document;
    wxStringInputStream in(wxString::FromUTF8(svg));
    EXPECT_TRUE(document.Load(in));
    SvgParser parser;
    const SvgParserBase::ParserResult* result = parser.ParseXml(&document);
    return result ? result->baseDrawing : wxBitmap();
}

// The pixels whose colour or alpha differ; the graphics bitmaps are read back through the
// renderer, which undoes the premultiplying one to one.
int Differing(const wxGraphicsBitmap& made, const wxGraphicsBitmap& expected)
{
    const wxImage a = made.ConvertToImage(), b = expected.ConvertToImage();
    if (!a.IsOk() || !b.IsOk() || a.GetSize() != b.GetSize() || a.HasAlpha() != b.HasAlpha())
        return -1;
    int differing = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            differing += a.GetRed(x, y) != b.GetRed(x, y) || a.GetGreen(x, y) != b.GetGreen(x, y) ||
                         a.GetBlue(x, y) != b.GetBlue(x, y) || (a.HasAlpha() && a.GetAlpha(x, y) != b.GetAlpha(x, y));
    return differing;
}

TEST(SvgGraphicsBitmap, HoldsWhatTheRendererMakesOfTheDrawing)
{
    ASSERT_TRUE(EnsureGui());
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    ASSERT_NE(renderer, nullptr);
    const struct
    {
        const char* name;
        wxBitmap drawing;
        bool readHere; // made from the drawing's pixels here, not by the renderer
    } cases[] = {
        // Every alpha against every channel value, each channel another.
        {"every alpha and value",
         Drawing(256, 256, [](int x, int y) { return wxColour(y, 255 - y, (x * 7 + y * 13) % 256, x); }), true},
        {"opaque", Drawing(33, 17, [](int x, int y) { return wxColour(x * 7 % 256, y * 15, 200, 255); }), true},
        {"see-through with colour", Drawing(9, 5, [](int x, int y) { return wxColour(200, x, y, 0); }), true},
        // Single pixels in see-through space, at every place of a run of pixels.
        {"lone pixels",
         Drawing(23, 11, [](int x, int y) { return (x + 2 * y) % 5 ? wxColour(9, 8, 7, 0) : wxColour(x * 11, 40, y, 90 + x); }),
         true},
        {"a width of one", Drawing(1, 40, [](int, int y) { return wxColour(255, 128, 1, y * 6); }), true},
        {"a plant drawing",
         Rasterised("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"121\" height=\"47\">"
                    "<rect x=\"3.5\" y=\"2.5\" width=\"60\" height=\"30\" rx=\"9\" fill=\"#dfe9f5\" "
                    "stroke=\"#333333\" stroke-width=\"2\"/><circle cx=\"95\" cy=\"23\" r=\"17\" fill=\"#c9a66b\" "
                    "fill-opacity=\"0.6\"/><path d=\"M 0 40 H 120\" stroke=\"#1f4e9c\" stroke-width=\"3\"/></svg>"),
         true},
        {"no alpha channel", wxBitmap(wxImage(12, 7)), false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.drawing.IsOk());
        const wxGraphicsBitmap expected = renderer->CreateBitmap(c.drawing);
        const wxGraphicsBitmap here = svg_drawing::PremultipliedCopy(*renderer, c.drawing);
        EXPECT_EQ(!here.IsNull(), c.readHere);
        if (!here.IsNull())
        {
            EXPECT_EQ(Differing(here, expected), 0);
        }
        // What a paint draws from, whichever way it was made.
        EXPECT_EQ(Differing(GraphicsBitmapOf(*renderer, c.drawing), expected), 0);
    }
}

// Every plant drawing the program ships, as its pages paint it.
TEST(SvgGraphicsBitmap, EveryShippedDrawingIsPaintedFromWhatTheRendererMakesOfIt)
{
    ASSERT_TRUE(EnsureGui());
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetDefaultRenderer();
    ASSERT_NE(renderer, nullptr);
    wxArrayString files;
    wxDir::GetAllFiles(wxString::FromUTF8(VN_SOURCE_DIR "/data/graphics"), &files, "*.svg", wxDIR_FILES);
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files)
    {
        SCOPED_TRACE(file.utf8_string());
        wxXmlDocument document;
        wxFileInputStream in(file);
        ASSERT_TRUE(in.IsOk() && document.Load(in));
        SvgParser parser;
        const SvgParserBase::ParserResult* result = parser.ParseXml(&document);
        ASSERT_TRUE(result && result->baseDrawing.IsOk());
        const wxGraphicsBitmap made = GraphicsBitmapOf(*renderer, result->baseDrawing);
        EXPECT_EQ(Differing(made, renderer->CreateBitmap(result->baseDrawing)), 0);
        EXPECT_FALSE(svg_drawing::PremultipliedCopy(*renderer, result->baseDrawing).IsNull());
    }
}

} // namespace

// A plant drawing made ready for the graphics renderer holds, pixel for pixel, what the renderer
// itself makes of the drawing.
#include "NetTestSupport.h"

#include "svg/PremultipliedDrawing.h"

#include <vngui/svg/SvgParser.h>

#include <wx/brush.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/rawbmp.h>
#include <wx/sstream.h>

#include <X11/Xutil.h>
#include <cairo-xlib.h>
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Where a paint draws: a pixmap of the display the toolkit paints on (the way its windows are
// painted, through a surface of that display, but off the screen, so no other window can stand over
// it), or a plain image.
enum class Surface
{
    DisplayPixmap,
    Image
};

struct Painted
{
    std::vector<std::uint32_t> pixels; // red, green and blue of each pixel, row after row
    void* surfaceDevice = nullptr;     // the device of the surface painted on
    wxGraphicsBitmap bitmap;           // what the drawing was drawn from
};

// Paints `drawing` on a coloured ground on a new surface of the kind asked, from the bitmap `from`
// gives for the paint's context, and reads the pixels back from that surface.
Painted PaintOn(Surface kind, const wxBitmap& drawing, const std::function<wxGraphicsBitmap(wxGraphicsContext&)>& from)
{
    Painted painted;
    const int width = drawing.GetWidth(), height = drawing.GetHeight();
    Display* display = wxGetX11Display();
    Pixmap pixmap = 0;
    cairo_surface_t* surface = nullptr;
    if (kind == Surface::DisplayPixmap)
    {
        const int screen = DefaultScreen(display);
        pixmap = XCreatePixmap(display, RootWindow(display, screen), static_cast<unsigned>(width),
                               static_cast<unsigned>(height), static_cast<unsigned>(DefaultDepth(display, screen)));
        surface = cairo_xlib_surface_create(display, pixmap, DefaultVisual(display, screen), width, height);
    }
    else
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    }
    painted.surfaceDevice = cairo_surface_get_device(surface);
    cairo_t* cr = cairo_create(surface);
    {
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(cr));
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(wxBrush(wxColour(128, 96, 64)));
        gc->DrawRectangle(0, 0, width, height);
        painted.bitmap = from(*gc);
        gc->DrawBitmap(painted.bitmap, 0, 0, width, height);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    if (pixmap)
    {
        if (XImage* image = XGetImage(display, pixmap, 0, 0, static_cast<unsigned>(width),
                                      static_cast<unsigned>(height), AllPlanes, ZPixmap))
        {
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x)
                    painted.pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xffffffu);
            XDestroyImage(image);
        }
    }
    else
    {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                painted.pixels.push_back(reinterpret_cast<const std::uint32_t*>(data + y * stride)[x] & 0xffffffu);
    }
    cairo_surface_destroy(surface);
    if (pixmap)
    {
        XFreePixmap(display, pixmap);
    }
    return painted;
}

// The device of the surface a graphics bitmap draws from; none for a plain image.
void* DeviceOf(const wxGraphicsBitmap& bitmap)
{
    return cairo_surface_get_device(static_cast<cairo_surface_t*>(bitmap.GetNativeBitmap()));
}

// The bitmap a paint asks for is made for the surface it paints on: on the display it lies in
// memory the display shares, on a plain image it is a plain image, each kept for its own surface's
// kind; and either way the paint shows what the renderer's own bitmap of the drawing shows.
TEST(SvgGraphicsBitmap, APaintOnTheDisplayOrAnImageShowsWhatTheRenderersOwnBitmapShows)
{
    ASSERT_TRUE(EnsureGui());
    ASSERT_NE(wxGetX11Display(), nullptr);
    struct Case
    {
        std::string name;
        wxBitmap drawing;
    };
    std::vector<Case> cases = {
        {"every alpha and value",
         Drawing(256, 256, [](int x, int y) { return wxColour(y, 255 - y, (x * 7 + y * 13) % 256, x); })},
        {"lone pixels",
         Drawing(23, 11, [](int x, int y) { return (x + 2 * y) % 5 ? wxColour(9, 8, 7, 0) : wxColour(x * 11, 40, y, 90 + x); })},
        {"an odd width", Drawing(37, 3, [](int x, int y) { return wxColour(x * 6, 250, y * 80, 255 - x * 6); })},
    };
    // And every plant drawing the program ships.
    wxArrayString files;
    wxDir::GetAllFiles(wxString::FromUTF8(VN_SOURCE_DIR "/data/graphics"), &files, "*.svg", wxDIR_FILES);
    ASSERT_FALSE(files.empty());
    for (const wxString& file : files)
    {
        wxXmlDocument document;
        wxFileInputStream in(file);
        ASSERT_TRUE(in.IsOk() && document.Load(in));
        SvgParser parser;
        const SvgParserBase::ParserResult* result = parser.ParseXml(&document);
        ASSERT_TRUE(result);
        cases.push_back({file.AfterLast('/').utf8_string(), result->baseDrawing});
    }
    const auto renderersOwn = [](const wxBitmap& drawing) {
        return [drawing](wxGraphicsContext& gc) { return gc.GetRenderer()->CreateBitmap(drawing); };
    };
    const auto keptForThePaint = [](const wxBitmap& drawing) {
        return [drawing](wxGraphicsContext& gc) { return GraphicsBitmapOf(gc, drawing); };
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(c.drawing.IsOk()) << c.name;
        // The display first: the image's bitmap must not be the one kept for the display.
        for (const Surface kind : {Surface::DisplayPixmap, Surface::Image})
        {
            SCOPED_TRACE(c.name + (kind == Surface::DisplayPixmap ? " on the display" : " on an image"));
            const Painted own = PaintOn(kind, c.drawing, renderersOwn(c.drawing));
            const Painted kept = PaintOn(kind, c.drawing, keptForThePaint(c.drawing));
            ASSERT_EQ(kept.pixels.size(), static_cast<std::size_t>(c.drawing.GetWidth() * c.drawing.GetHeight()));
            ASSERT_EQ(own.pixels.size(), kept.pixels.size());
            int differing = 0;
            for (std::size_t i = 0; i < own.pixels.size(); ++i)
                differing += own.pixels[i] != kept.pixels[i];
            EXPECT_EQ(differing, 0);
            if (kind == Surface::DisplayPixmap)
            {
                ASSERT_NE(kept.surfaceDevice, nullptr);
                EXPECT_EQ(DeviceOf(kept.bitmap), kept.surfaceDevice);
            }
            else
            {
                EXPECT_EQ(DeviceOf(kept.bitmap), nullptr);
            }
            // A second paint on a surface of the same kind draws from the same bitmap.
            EXPECT_EQ(PaintOn(kind, c.drawing, keptForThePaint(c.drawing)).bitmap.GetRefData(), kept.bitmap.GetRefData());
        }
    }
}

} // namespace

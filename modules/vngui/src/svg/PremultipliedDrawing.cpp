#include "svg/PremultipliedDrawing.h"

#ifdef __WXGTK3__

#include <vngui/app/ToolkitCall.h>

#include <wx/rawbmp.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace svg_drawing {

namespace {

// The few functions of the renderer's graphics library the copy needs, found once.
struct CairoCalls
{
    using CreateForData = void* (*)(unsigned char* data, int format, int width, int height, int stride);
    using StrideForWidth = int (*)(int format, int width);
    using SetUserData = int (*)(void* surface, const void* key, void* data, void (*destroy)(void*));
    using Status = int (*)(void* surface);
    using Destroy = void (*)(void* surface);
    using SimilarImage = void* (*)(void* other, int format, int width, int height);
    using Data = unsigned char* (*)(void* surface);
    using Number = int (*)(void* surface);
    using Touch = void (*)(void* surface);

    CreateForData createForData = toolkit::Find<CreateForData>("cairo_image_surface_create_for_data");
    StrideForWidth strideForWidth = toolkit::Find<StrideForWidth>("cairo_format_stride_for_width");
    SetUserData setUserData = toolkit::Find<SetUserData>("cairo_surface_set_user_data");
    Status status = toolkit::Find<Status>("cairo_surface_status");
    Destroy destroy = toolkit::Find<Destroy>("cairo_surface_destroy");
    SimilarImage similarImage = toolkit::Find<SimilarImage>("cairo_surface_create_similar_image");
    Data data = toolkit::Find<Data>("cairo_image_surface_get_data");
    Number imageFormat = toolkit::Find<Number>("cairo_image_surface_get_format");
    Number imageStride = toolkit::Find<Number>("cairo_image_surface_get_stride");
    Number imageWidth = toolkit::Find<Number>("cairo_image_surface_get_width");
    Number imageHeight = toolkit::Find<Number>("cairo_image_surface_get_height");
    Touch flush = toolkit::Find<Touch>("cairo_surface_flush");
    Touch markDirty = toolkit::Find<Touch>("cairo_surface_mark_dirty");
    using Target = void* (*)(void* context);
    using Device = void* (*)(void* surface);
    Target target = toolkit::Find<Target>("cairo_get_target");
    Device device = toolkit::Find<Device>("cairo_surface_get_device");

    bool Found() const { return createForData && strideForWidth && setUserData && status && destroy; }
    bool FoundImages() const
    {
        return similarImage && data && imageFormat && imageStride && imageWidth && imageHeight && flush && markDirty;
    }
};

const CairoCalls& Cairo()
{
    static const CairoCalls calls;
    return calls;
}

constexpr int kFormatArgb32 = 0; // CAIRO_FORMAT_ARGB32: alpha, red, green, blue in a native 32-bit word
constexpr int kStatusSuccess = 0;

const int kPixelsKey = 0; // only its address is used: the key of the surface's pixel memory

void FreePixels(void* pixels)
{
    std::free(pixels);
}

// The toolkit keeps a drawing's pixels as bytes red, green, blue, alpha; read as one little-endian
// word that is red in the lowest byte and alpha in the highest.
static_assert(wxAlphaPixelFormat::RED == 0 && wxAlphaPixelFormat::GREEN == 1 && wxAlphaPixelFormat::BLUE == 2 &&
                  wxAlphaPixelFormat::ALPHA == 3 && wxAlphaPixelFormat::SizePixel == 4,
              "pixels of a drawing are red, green, blue and alpha bytes");
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian words");

inline std::uint32_t Premultiplied(std::uint32_t rgba)
{
    const std::uint32_t alpha = rgba >> 24;
    if (alpha == 0)
        return 0;
    const std::uint32_t red = rgba & 0xFF, green = rgba >> 8 & 0xFF, blue = rgba >> 16 & 0xFF;
    if (alpha == 255)
        return 0xFF000000u | red << 16 | green << 8 | blue;
    return alpha << 24 | (red * alpha / 255) << 16 | (green * alpha / 255) << 8 | (blue * alpha / 255);
}

// One row: a plant drawing is mostly see-through, so four pixels without alpha are written as
// one run of zeros.
void PremultiplyRow(const unsigned char* from, std::uint32_t* to, int width)
{
    constexpr std::uint64_t kAlphas = 0xFF000000FF000000ull;
    int x = 0;
    for (; x + 4 <= width; x += 4, from += 16)
    {
        std::uint64_t first = 0, second = 0;
        std::memcpy(&first, from, 8);
        std::memcpy(&second, from + 8, 8);
        if (((first | second) & kAlphas) == 0)
        {
            to[x] = to[x + 1] = to[x + 2] = to[x + 3] = 0;
            continue;
        }
        to[x] = Premultiplied(static_cast<std::uint32_t>(first));
        to[x + 1] = Premultiplied(static_cast<std::uint32_t>(first >> 32));
        to[x + 2] = Premultiplied(static_cast<std::uint32_t>(second));
        to[x + 3] = Premultiplied(static_cast<std::uint32_t>(second >> 32));
    }
    for (; x < width; ++x, from += 4)
    {
        std::uint32_t one = 0;
        std::memcpy(&one, from, 4);
        to[x] = Premultiplied(one);
    }
}

// Whether the drawing is one this reads alike for the renderer.
bool ReadsAlike(wxGraphicsRenderer& renderer, const wxBitmap& drawing)
{
    return &renderer == wxGraphicsRenderer::GetCairoRenderer() && Cairo().Found() && drawing.IsOk() &&
           drawing.GetDepth() == 32 && !drawing.GetMask() && drawing.GetWidth() > 0 && drawing.GetHeight() > 0;
}

// Writes the drawing premultiplied into `memory` (rows `stride` bytes apart, room for the whole
// drawing); false when its pixels cannot be read.
bool WritePremultiplied(const wxBitmap& drawing, unsigned char* memory, int stride)
{
    const int width = drawing.GetWidth(), height = drawing.GetHeight();
    wxBitmap source = drawing; // raw access wants a bitmap of its own; it shares the pixels
    wxAlphaPixelData pixels(source, wxPoint(0, 0), wxSize(width, height));
    if (!pixels)
        return false;
    wxAlphaPixelData::Iterator first(pixels);
    const unsigned char* row = reinterpret_cast<const unsigned char*>(&first.Data());
    unsigned char* target = memory;
    for (int y = 0; y < height; ++y)
    {
        PremultiplyRow(row, reinterpret_cast<std::uint32_t*>(target), width);
        row += pixels.GetRowStride();
        target += stride;
    }
    return true;
}

} // namespace

DrawingTarget TargetOf(wxGraphicsContext& context)
{
    const CairoCalls& cairo = Cairo();
    if (context.GetRenderer() != wxGraphicsRenderer::GetCairoRenderer() || !cairo.target || !cairo.device)
        return DrawingTarget();
    void* native = context.GetNativeContext(); // the cairo context the graphics context draws with
    void* surface = native ? cairo.target(native) : nullptr;
    if (!surface)
        return DrawingTarget();
    return DrawingTarget{surface, cairo.device(surface)};
}

wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer& renderer, const wxBitmap& drawing)
{
    if (!ReadsAlike(renderer, drawing))
        return wxGraphicsBitmap();
    const CairoCalls& cairo = Cairo();
    const int width = drawing.GetWidth(), height = drawing.GetHeight();
    const int stride = cairo.strideForWidth(kFormatArgb32, width);
    if (stride < 4 * width || stride % 4)
        return wxGraphicsBitmap();

    auto* memory = static_cast<unsigned char*>(std::malloc(static_cast<std::size_t>(stride) * height));
    if (!memory)
        return wxGraphicsBitmap();
    if (!WritePremultiplied(drawing, memory, stride))
    {
        FreePixels(memory);
        return wxGraphicsBitmap();
    }

    void* surface = cairo.createForData(memory, kFormatArgb32, width, height, stride);
    if (!surface || cairo.status(surface) != kStatusSuccess)
    {
        if (surface)
            cairo.destroy(surface);
        FreePixels(memory);
        return wxGraphicsBitmap();
    }
    if (cairo.setUserData(surface, &kPixelsKey, memory, &FreePixels) != kStatusSuccess)
    {
        cairo.destroy(surface);
        FreePixels(memory);
        return wxGraphicsBitmap();
    }
    // The graphics bitmap takes the surface over and destroys it when it goes.
    return renderer.CreateBitmapFromNativeBitmap(surface);
}

wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer& renderer, const wxBitmap& drawing, void* target)
{
    if (!target)
        return PremultipliedCopy(renderer, drawing);
    const CairoCalls& cairo = Cairo();
    if (!ReadsAlike(renderer, drawing) || !cairo.FoundImages())
        return wxGraphicsBitmap();
    const int width = drawing.GetWidth(), height = drawing.GetHeight();
    void* surface = cairo.similarImage(target, kFormatArgb32, width, height);
    if (!surface)
        return wxGraphicsBitmap();
    // Nothing but an image of exactly the drawing's size and format is written into.
    cairo.flush(surface);
    unsigned char* memory = cairo.status(surface) == kStatusSuccess ? cairo.data(surface) : nullptr;
    const int stride = memory ? cairo.imageStride(surface) : 0;
    if (!memory || cairo.imageFormat(surface) != kFormatArgb32 || cairo.imageWidth(surface) != width ||
        cairo.imageHeight(surface) != height || stride < 4 * width || stride % 4 ||
        !WritePremultiplied(drawing, memory, stride))
    {
        cairo.destroy(surface);
        return wxGraphicsBitmap();
    }
    cairo.markDirty(surface);
    // The graphics bitmap takes the surface over and destroys it when it goes.
    return renderer.CreateBitmapFromNativeBitmap(surface);
}

} // namespace svg_drawing

#else

namespace svg_drawing {

wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer&, const wxBitmap&)
{
    return wxGraphicsBitmap();
}

DrawingTarget TargetOf(wxGraphicsContext&)
{
    return DrawingTarget();
}

wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer&, const wxBitmap&, void*)
{
    return wxGraphicsBitmap();
}

} // namespace svg_drawing

#endif

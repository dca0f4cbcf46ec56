/*
 * Turns image files and wxImage objects into cairo surfaces and paints them on the current page or
 * template. Decoded surfaces are kept in the images map under a prefixed key, so a repeated file
 * or name is not decoded again, and the map, not the caller, holds them. Masks live in a separate
 * numbered list and must be loaded through ImageMask before Image can use their number. Both Image
 * overloads first obtain a surface and then share DrawImageSurface, which does the conversion from
 * user units to points.
 */
#include "vnpdf/PdfDocument.h"

#include "PdfDocumentImpl.h"
#include "PdfDocumentInternal.h"
#include "vnpdf/PdfFontManager.h"

#include <cairo-pdf.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <stdexcept>

namespace vnpdf
{

using namespace internal;

// ---------------------------------------------------------------- images

cairo_surface_t* PdfDocument::Impl::SurfaceFromImage(const wxImage& image)
{
    if (!image.IsOk())
        throw std::runtime_error("Invalid image");
    const int w = image.GetWidth(), h = image.GetHeight();
    const bool hasAlpha = image.HasAlpha() || image.HasMask();
    cairo_surface_t* s =
        cairo_image_surface_create(hasAlpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, w, h);
    // Cairo needs a flush before its pixels are touched directly, and cairo_surface_mark_dirty
    // afterwards, so that it does not work from stale content.
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    unsigned char mr = 0, mg = 0, mb = 0;
    // An alpha channel takes precedence: the mask colour only counts when the image has no alpha.
    const bool mask = image.HasMask() && !alpha;
    if (mask)
        image.GetOrFindMaskColour(&mr, &mg, &mb);
    for (int yy = 0; yy < h; ++yy)
    {
        // The stride is in bytes and may exceed w * 4, so the row offset is added before the cast
        // to 32-bit pixels.
        auto* row = reinterpret_cast<uint32_t*>(data + yy * stride);
        for (int xx = 0; xx < w; ++xx)
        {
            const size_t i = static_cast<size_t>(yy) * w + xx;
            unsigned r = rgb[3 * i], g = rgb[3 * i + 1], b = rgb[3 * i + 2];
            unsigned a = 255;
            if (alpha)
                a = alpha[i];
            else if (mask && r == mr && g == mg && b == mb)
                a = 0;
            if (a != 255)
            { // premultiplied
                // Cairo expects colours already multiplied by alpha: red 200 at alpha 128 is
                // stored as 200 * 128 / 255 = 100.
                r = r * a / 255, g = g * a / 255, b = b * a / 255;
            }
            row[xx] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_mark_dirty(s);
    return s;
}

namespace
{
wxImage ReadImageFile(const wxString& file)
{
    if (!wxFileName::FileExists(file))
        throw std::runtime_error(Utf8("Image file not found: " + file));
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxInitAllImageHandlers();
    wxImage image;
    // Silences wxWidgets' own log messages until the function returns; the caller learns of a
    // failure through the exception alone.
    wxLogNull quiet;
    if (!image.LoadFile(file) || !image.IsOk())
        throw std::runtime_error(Utf8("Image file cannot be read: " + file));
    return image;
}
} // namespace

cairo_surface_t* PdfDocument::Impl::LoadImageFile(const wxString& file)
{
    // The prefix keeps file paths apart from the "mem:" and "masked:" keys in the same map. A file
    // that changes on disk after its first load is not read again.
    auto it = images.find("file:" + file);
    if (it != images.end())
        return it->second;
    cairo_surface_t* s = SurfaceFromImage(ReadImageFile(file));
    // JPEG files go into the document as they are.
    const wxString ext = wxFileName(file).GetExt().Lower();
    if (ext == "jpg" || ext == "jpeg")
    {
        wxFFile f(file, "rb");
        wxFileOffset len = f.IsOpened() ? f.Length() : -1;
        if (len > 0)
        {
            auto* buf = static_cast<unsigned char*>(malloc(static_cast<size_t>(len)));
            // Once attached, the buffer belongs to cairo, which releases it with free, hence
            // malloc above. If the file cannot be read in full, the decoded pixels are still used.
            if (buf && f.Read(buf, static_cast<size_t>(len)) == static_cast<size_t>(len))
                cairo_surface_set_mime_data(s, CAIRO_MIME_TYPE_JPEG, buf, static_cast<unsigned long>(len),
                                            free, buf);
            else
                free(buf);
        }
    }
    images["file:" + file] = s;
    return s;
}

int PdfDocument::Impl::LoadMaskFile(const wxString& file)
{
    const auto known = maskNumbers.find(file);
    if (known != maskNumbers.end())
        return known->second;
    const wxImage image = ReadImageFile(file);
    const int w = image.GetWidth(), h = image.GetHeight();
    cairo_surface_t* m = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_surface_flush(m);
    unsigned char* data = cairo_image_surface_get_data(m);
    const int stride = cairo_image_surface_get_stride(m);
    const unsigned char* rgb = image.GetData();
    // The grey level of each pixel is how much of the image shows through it: white all of it,
    // black none.
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
        {
            const unsigned char* px = rgb + 3 * (static_cast<size_t>(yy) * w + xx);
            // Weighted grey in thousandths, with 500 added to round: pure red gives (299 * 255 +
            // 500) / 1000 = 76, white gives 255.
            data[yy * stride + xx] = static_cast<unsigned char>((299 * px[0] + 587 * px[1] + 114 * px[2] + 500) / 1000);
        }
    cairo_surface_mark_dirty(m);
    masks.push_back(m);
    // Taken after the push, so the first mask is number 1 and 0 stays free to mean "no mask" in
    // Image.
    const int number = static_cast<int>(masks.size());
    maskNumbers[file] = number;
    return number;
}

cairo_surface_t* PdfDocument::Impl::MaskAt(int mask) const
{
    if (mask < 1 || mask > static_cast<int>(masks.size()))
        throw std::out_of_range("Unknown image mask " + std::to_string(mask));
    return masks[static_cast<size_t>(mask - 1)];
}

cairo_surface_t* PdfDocument::Impl::MaskedImage(const wxString& file, int mask)
{
    const wxString key = wxString::Format("masked:%d:", mask) + file;
    auto it = images.find(key);
    if (it != images.end())
        return it->second;
    // The number is checked before the image is loaded, so an unknown mask throws without adding
    // anything to the map.
    cairo_surface_t* shape = MaskAt(mask);
    cairo_surface_t* image = LoadImageFile(file);
    // The image and its mask become one image with an alpha channel, at the image's own
    // resolution, the mask stretched over it. Handing cairo the mask as a separate operation
    // would let the PDF output keep the first mask with the image and reuse it for every later
    // drawing of the same file, masked differently or not at all.
    const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
    cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, iw, ih);
    cairo_t* c = cairo_create(out);
    cairo_set_source_surface(c, image, 0, 0);
    cairo_pattern_t* stretched = cairo_pattern_create_for_surface(shape);
    cairo_matrix_t toMask;
    // A pattern matrix maps from the target to the pattern, so the factor is mask size over image
    // size. With a mask 100 wide and an image 400 wide it is 0.25, and image column 200 samples
    // mask column 50.
    cairo_matrix_init_scale(&toMask, iw > 0 ? cairo_image_surface_get_width(shape) / double(iw) : 1.0,
                            ih > 0 ? cairo_image_surface_get_height(shape) / double(ih) : 1.0);
    cairo_pattern_set_matrix(stretched, &toMask);
    cairo_pattern_set_filter(stretched, CAIRO_FILTER_GOOD);
    // The mask's edge pixels reach the image's edges instead of fading out beyond them.
    cairo_pattern_set_extend(stretched, CAIRO_EXTEND_PAD);
    cairo_mask(c, stretched);
    cairo_pattern_destroy(stretched);
    cairo_destroy(c);
    images[key] = out;
    return out;
}

void PdfDocument::Impl::DrawImageSurface(cairo_surface_t* s, double x, double y, double w, double h,
                                         const wxString& link)
{
    const double iw = cairo_image_surface_get_width(s), ih = cairo_image_surface_get_height(s);
    const double px = x * k, py = y * k;
    // Natural size: one pixel per point.
    w *= k, h *= k;
    FitSize(w, h, iw, ih);
    if (iw > 0 && ih > 0)
    {
        cairo_t* c = cr;
        cairo_save(c);
        cairo_translate(c, px, py);
        // From here one unit is one image pixel: 400 pixels drawn 200 points wide give a scale of
        // 0.5.
        cairo_scale(c, w / iw, h / ih);
        cairo_set_source_surface(c, s, 0, 0);
        cairo_pattern_set_filter(cairo_get_source(c), CAIRO_FILTER_GOOD);
        cairo_set_operator(c, BlendOperator(paint.blend));
        // cairo_save does not cover the path, so leftovers from earlier drawing would otherwise
        // join the clip rectangle.
        cairo_new_path(c);
        cairo_rectangle(c, 0, 0, iw, ih);
        cairo_clip(c);
        cairo_paint_with_alpha(c, paint.fillAlpha);
        cairo_restore(c);
        lastH = h; // images behave like a cell of their height for Ln()
    }
    // Position and size are in points here, with w and h as FitSize left them, so the link area
    // matches the drawn image.
    AddLink(px, py, w, h, link);
}

void PdfDocument::Image(const wxString& file, double x, double y, double w, double h, const wxString& link,
                        int mask)
{
    Impl& d = *m_impl;
    d.RequirePage();
    cairo_surface_t* s = mask != 0 ? d.MaskedImage(file, mask) : d.LoadImageFile(file);
    d.DrawImageSurface(s, x, y, w, h, link);
}

int PdfDocument::ImageMask(const wxString& file)
{
    return m_impl->LoadMaskFile(file);
}

void PdfDocument::Image(const wxString& name, const wxImage& image, double x, double y, double w, double h,
                        const wxString& link)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const wxString key = "mem:" + name;
    auto it = d.images.find(key);
    cairo_surface_t* s = nullptr;
    // A known name draws the stored surface and ignores the pixels passed in. An empty name is
    // converted anew on each call, and the surface it replaces is released first.
    if (it != d.images.end() && !name.empty())
    {
        s = it->second;
    }
    else
    {
        s = d.SurfaceFromImage(image);
        if (it != d.images.end())
            cairo_surface_destroy(it->second);
        d.images[key] = s;
    }
    d.DrawImageSurface(s, x, y, w, h, link);
}

void PdfDocument::GetImageSize(const wxString& file, double& w, double& h)
{
    // Needs no open page. The surface stays in the map, so a later Image call for this file reuses
    // it.
    cairo_surface_t* s = m_impl->LoadImageFile(file);
    // One pixel counts as one point, then k converts to user units: with k at 72 / 25.4, 300
    // pixels are about 105.8 mm.
    w = cairo_image_surface_get_width(s) / m_impl->k;
    h = cairo_image_surface_get_height(s) / m_impl->k;
}

} // namespace vnpdf

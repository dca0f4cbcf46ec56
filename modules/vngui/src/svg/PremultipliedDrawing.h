#pragma once

// A base drawing made ready for the cairo renderer, read straight from the drawing's pixels.

#include <wx/bitmap.h>
#include <wx/graphics.h>

namespace svg_drawing {

// The surface a context of the cairo renderer draws on and the device that surface belongs to
// (none for a plain image); both null for a context of another renderer.
struct DrawingTarget
{
    void* surface = nullptr;
    void* device = nullptr;
};
DrawingTarget TargetOf(wxGraphicsContext& context);

// The drawing as the cairo renderer draws it: every pixel premultiplied by its alpha exactly as
// the renderer's own conversion of a bitmap does (a see-through pixel is 0, any other colour
// channel c becomes c * alpha / 255, cut to a whole number), without going through the toolkit's
// pixel iterators. A null bitmap where the drawing is not one this
// reads alike (another renderer, no alpha channel, a mask) or the renderer's functions are not
// there: the caller then has the renderer convert the drawing itself.
wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer& renderer, const wxBitmap& drawing);

// The same, written into an image the surface a context draws on makes for it (`target`, the
// renderer's own surface). Where that surface is a display's, the image lies in memory the display
// shares with the program, and a paint composes the drawing from there instead of copying all its
// pixels over to the display first, at every paint. Elsewhere the image is a plain one, as above.
// A null bitmap, as above, where this cannot be done.
wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer& renderer, const wxBitmap& drawing, void* target);

} // namespace svg_drawing

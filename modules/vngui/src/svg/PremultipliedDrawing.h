#pragma once

// A base drawing made ready for the cairo renderer, read straight from the drawing's pixels.

#include <wx/bitmap.h>
#include <wx/graphics.h>

namespace svg_drawing {

// The drawing as the cairo renderer draws it: every pixel premultiplied by its alpha exactly as
// the renderer's own conversion of a bitmap does (a see-through pixel is 0, any other colour
// channel c becomes c * alpha / 255, cut to a whole number), without going through the toolkit's
// pixel iterators. A null bitmap where the drawing is not one this
// reads alike (another renderer, no alpha channel, a mask) or the renderer's functions are not
// there: the caller then has the renderer convert the drawing itself.
wxGraphicsBitmap PremultipliedCopy(wxGraphicsRenderer& renderer, const wxBitmap& drawing);

} // namespace svg_drawing

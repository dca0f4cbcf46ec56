/*
 * Gives the pixels per inch for fonts: the sole display's value when the context has a window,
 * otherwise the context's own.
 */
#include "vngui/svg/DrawingResolution.h"

#include <wx/display.h>
#include <wx/window.h>

namespace svg_drawing {

wxRealPoint FontResolution(const wxGraphicsContext& context)
{
    if (context.GetWindow() && wxDisplay::GetCount() == 1)
    {
        const wxSize ppi = wxDisplay(0u).GetPPI();
        return wxRealPoint(ppi.x, ppi.y);
    }
    wxRealPoint dpi;
    context.GetDPI(&dpi.x, &dpi.y);
    return dpi;
}

} // namespace svg_drawing

#pragma once

// The resolution a graphics context makes its fonts at.

#include <wx/gdicmn.h>
#include <wx/graphics.h>

namespace svg_drawing {

// What the context's own GetDPI gives: the resolution of its window's display (wxWindow::GetDPI),
// or the context's own where it draws into no window. Asking a window which display it stands on
// is a round trip to the display server, which first waits for everything drawn so far; where
// there is only one display, the window stands on that one, and its resolution is read without
// asking.
wxRealPoint FontResolution(const wxGraphicsContext& context);

} // namespace svg_drawing

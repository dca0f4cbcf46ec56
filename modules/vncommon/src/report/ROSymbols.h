#pragma once

#include <wx/dc.h>

namespace rosymbols
{
// The pump symbol: a white circle of radius r centred at (x + r, y) with a chevron
// pointing right. The pen is restored; the white brush stays set.
void DrawPump(wxDC& dc, int x, int y, int r);
// The pump circle alone, with the pen the symbols use; returns the previous pen.
wxPen BeginPumpCircle(wxDC& dc, int x, int y, int r);
// Clears the canvas to white and sets the diagram font of `fontSize` points and a
// black pen with flat line ends.
void BeginCanvas(wxDC& dc, int fontSize);
} // namespace rosymbols

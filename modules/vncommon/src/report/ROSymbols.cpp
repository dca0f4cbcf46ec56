/*
 * Draws the pump symbol and prepares a canvas, leaving the caller's pen in place after a symbol.
 */
#include "ROSymbols.h"

#include <wx/brush.h>
#include <wx/font.h>
#include <wx/pen.h>

namespace rosymbols
{
wxPen BeginPumpCircle(wxDC& dc, int x, int y, int r)
{
    const wxPen previous = dc.GetPen();
    wxPen pen(*wxBLACK_PEN);
    pen.SetCap(wxCAP_ROUND);
    pen.SetJoin(wxJOIN_BEVEL);
    dc.SetPen(pen);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawCircle(x + r, y, r);
    return previous;
}

void BeginCanvas(wxDC& dc, int fontSize)
{
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetFont(wxFont(fontSize, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL));
    wxPen pen(*wxBLACK_PEN);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
}

void DrawPump(wxDC& dc, int x, int y, int r)
{
    const wxPen previous = BeginPumpCircle(dc, x, y, r);
    // The chevron's tip stops one unit inside the circle: with x = 0 and r = 10 the circle reaches
    // 20 and both strokes end at 19.
    dc.DrawLine(x + r - 2, y - r + 1, x + 2 * r - 1, y);
    dc.DrawLine(x + r - 2, y + r - 1, x + 2 * r - 1, y);
    dc.SetPen(previous);
}
} // namespace rosymbols

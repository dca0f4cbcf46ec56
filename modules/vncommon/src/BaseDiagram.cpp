/*
 * Draws small filled arrowheads on a device context and adds headed lines to a graphics path. The
 * two arrow methods build a triangle as offsets from its tip and share one helper that fills it;
 * the path function works from real line coordinates and leaves stroking to the caller.
 */
#include "vncommon/BaseDiagram.h"

#include <wx/brush.h>

#include <cmath>
#include <stdexcept>

namespace {
void DrawTriangle(wxDC& dc, int x, int y, const wxPoint (&points)[3])
{
    // The caller's brush is put back afterwards; the outline still uses whatever pen the context
    // holds.
    const wxBrush saved = dc.GetBrush();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawPolygon(3, points, x, y, wxODDEVEN_RULE);
    dc.SetBrush(saved);
}
} // namespace

void BaseDiagram::DrawArrowLeftRight(wxDC& dc, int x, int y, bool flag)
{
    // The tip sits at (x, y) and the base 5 units away: at x + 5 when flag is true, so the head
    // points towards smaller x.
    const int d = flag ? 5 : -5;
    const wxPoint points[3] = {wxPoint(0, 0), wxPoint(d, -2), wxPoint(d, 2)};
    DrawTriangle(dc, x, y, points);
}

void BaseDiagram::DrawArrowUpDown(wxDC& dc, int x, int y, bool flag)
{
    const int d = flag ? 5 : -5;
    const wxPoint points[3] = {wxPoint(0, 0), wxPoint(-2, d), wxPoint(2, d)};
    DrawTriangle(dc, x, y, points);
}

namespace drawUtilities {

void AddArrowToPath(wxGraphicsPath* path, const wxPoint2DDouble& start, const wxPoint2DDouble& end,
                    double headLength, double headAngleDegrees)
{
    if (!path)
        return;
    const double dx = end.m_x - start.m_x;
    const double dy = end.m_y - start.m_y;
    const double lengthSquared = dx * dx + dy * dy;
    path->MoveToPoint(start);
    path->AddLineToPoint(end);
    // No direction exists for a zero-length line: draw the (degenerate) line without a head.
    if (lengthSquared == 0.0)
        return;
    // Scales the line's vector to headLength: for (30, 40) and length 10, f is 0.2 and the result
    // (6, 8).
    const double f = std::sqrt(headLength * headLength / lengthSquared);
    const double bx = f * dx;
    const double by = f * dy;
    // The drawings were laid out with this value of pi; keep it so heads land on the same pixels.
    constexpr double kPi = 3.14159265;
    auto headPoint = [&](double r) {
        const double ox = std::trunc(bx * std::cos(r) - by * std::sin(r));
        const double oy = std::trunc(bx * std::sin(r) + by * std::cos(r));
        return wxPoint2DDouble(end.m_x - ox, end.m_y - oy);
    };
    path->AddLineToPoint(headPoint(-headAngleDegrees * kPi / 180.0));
    // The first stroke ended at a head corner, so the second must restart from the tip.
    path->MoveToPoint(end);
    path->AddLineToPoint(headPoint(headAngleDegrees * kPi / 180.0));
}

} // namespace drawUtilities

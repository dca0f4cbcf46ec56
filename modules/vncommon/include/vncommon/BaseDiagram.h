#pragma once

#include <wx/dc.h>
#include <wx/geometry.h>
#include <wx/graphics.h>

#include <cstdint>

// Base of the flow diagrams that draw on screen pages and into PDF reports.
class BaseDiagram
{
public:
    BaseDiagram() = default;
    BaseDiagram(const BaseDiagram&) = default;
    BaseDiagram& operator=(const BaseDiagram&) = default;
    virtual ~BaseDiagram() = default;

    void Draw(wxDC& dc, int width, int height, bool labels) { DoDraw(dc, width, height, labels); }

protected:
    // Small filled direction triangles with their tip at (x, y): pointing left (flag set) or
    // right, and up (flag set) or down. The device context's brush is left as it was.
    void DrawArrowLeftRight(wxDC& dc, int x, int y, bool flag);
    void DrawArrowUpDown(wxDC& dc, int x, int y, bool flag);

    int32_t m_width = 0;
    int32_t m_height = 0;

private:
    // Every diagram draws itself here; callers go through Draw.
    virtual void DoDraw(wxDC& dc, int width, int height, bool labels) = 0;
};

namespace drawUtilities {
// A line from start to end with an open arrow head of the given length and half-angle
// (degrees) at the end. Start and end must differ.
void AddArrowToPath(wxGraphicsPath* path, const wxPoint2DDouble& start, const wxPoint2DDouble& end,
                    double headLength, double headAngleDegrees);
} // namespace drawUtilities

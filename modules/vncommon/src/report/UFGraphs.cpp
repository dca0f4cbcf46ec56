/*
 * Draws flow pictures made of boxes, labels and arrow lines on a wxGraphicsContext. GraphLayout
 * holds the context and one scale; its drawing methods take coordinates on a fixed canvas, apply
 * the scale inside a pushed state and restore the context afterwards. The graph classes do their
 * whole drawing in the constructor by calling these methods through m_layout. The coordinates are
 * literals that fit together across methods, so moving one shape means moving the lines that meet
 * it.
 */
#include <vncommon/report/UFGraphs.h>

#include <vncommon/BaseDiagram.h>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/pen.h>

#include <algorithm>
#include <cmath>

namespace uf
{
namespace
{
// Saves the context's state and scales it for the lifetime of a drawing operation.
class ScaledState
{
public:
    ScaledState(wxGraphicsContext* gc, double scale)
        : m_gc(gc)
    {
        // The push must come before the scaling, otherwise the pop in the destructor would leave
        // the context scaled for the next drawing step.
        m_gc->PushState();
        m_gc->Scale(scale, scale);
    }
    ~ScaledState() { m_gc->PopState(); }
    ScaledState(const ScaledState&) = delete;
    ScaledState& operator=(const ScaledState&) = delete;

private:
    wxGraphicsContext* m_gc;
};

wxFont BoldFont(double points)
{
    wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_DEFAULT).Bold());
    return font;
}
} // namespace

GraphLayout::GraphLayout(wxGraphicsContext* gc, double width, double height)
    : m_gc(gc)
    , m_scale(ScaleFor(width, height))
{
}

double GraphLayout::ScaleFor(double width, double height)
{
    // The smaller ratio keeps the proportions and lets the whole canvas fit: if the height allows
    // a factor of 1.5 and the width 2, the picture is drawn at 1.5 and leaves some width unused.
    return std::min(height / ms_canvasHeight, width / ms_canvasWidth);
}

void GraphLayout::SetSize(int width, int height)
{
    m_scale = ScaleFor(width, height);
}

int GraphLayout::GetWidth() const
{
    return static_cast<int>(std::lround(ms_canvasWidth * m_scale));
}

int GraphLayout::GetHeight() const
{
    return static_cast<int>(std::lround(ms_canvasHeight * m_scale));
}

wxColour GraphLayout::Colour(const wxString& name)
{
    return wxColour(name);
}

void GraphLayout::DrawLabel(const wxString& text, double x, double y)
{
    ScaledState state(m_gc, m_scale);
    m_gc->SetFont(BoldFont(9), *wxBLACK);
    m_gc->DrawText(text, x, y);
}

void GraphLayout::DrawRotatedLabel(const wxString& text, double x, double y, double angle, double room)
{
    ScaledState state(m_gc, m_scale);
    m_gc->SetFont(BoldFont(9), *wxBLACK);
    // A label longer than its room (a long figure, a long unit) is set smaller to end before the
    // line it would otherwise run across.
    if (room > 0)
    {
        double tw = 0, th = 0;
        m_gc->GetTextExtent(text, &tw, &th);
        // With 104 units of room, a text 130 units wide is set at 9 * 104 / 130 = 7.2 points. The
        // floor of 5 points takes over for texts wider than about 187 units.
        if (tw > room)
            m_gc->SetFont(BoldFont(std::max(5.0, 9 * room / tw)), *wxBLACK);
    }
    m_gc->DrawText(text, x, y, angle);
}

void GraphLayout::DrawBox(const wxString& text, const wxString& fill, const wxString& outline, double x, double y,
                          double w, double h)
{
    // ScaledState does not fit here, as it would scale at once, before the text is measured.
    m_gc->PushState();
    // The text is measured before the context is scaled. One wider than its box (a long German
    // caption, a large flow) is set smaller to stand within the box instead of over its edges.
    m_gc->SetFont(BoldFont(6), *wxBLACK);
    double tw = 0, th = 0;
    m_gc->GetTextExtent(text, &tw, &th);
    const double room = w - 4;
    if (tw > room && room > 0)
    {
        m_gc->SetFont(BoldFont(std::max(3.0, 6 * room / tw)), *wxBLACK);
        // The centring below needs the extent of the smaller font. For w = 60 the room is 56, so a
        // text 84 wide is set at 6 * 56 / 84 = 4 points.
        m_gc->GetTextExtent(text, &tw, &th);
    }
    m_gc->Scale(m_scale, m_scale);
    wxGraphicsPath path = m_gc->CreatePath();
    path.AddRectangle(x, y, w, h);
    m_gc->SetBrush(wxBrush(Colour(fill)));
    m_gc->SetPen(wxPen(Colour(outline), 1));
    m_gc->DrawPath(path);
    m_gc->DrawText(text, x + w / 2 - tw / 2, y + h / 2 - th / 2);
    m_gc->PopState();
}

void GraphLayout::DrawArrowLine(const std::vector<wxPoint2DDouble>& points, const wxString& colour,
                                double headLength)
{
    // The code below reads the last two points, and size() - 2 would wrap round for a shorter
    // list.
    if (points.size() < 2)
        return;
    ScaledState state(m_gc, m_scale);
    wxGraphicsPath path = m_gc->CreatePath();
    path.MoveToPoint(points.front());
    // Stops before the last point, since the final segment is handed to AddArrowToPath together
    // with the head.
    for (size_t i = 1; i + 1 < points.size(); ++i)
        path.AddLineToPoint(points[i]);
    const wxPoint2DDouble& from = points[points.size() - 2];
    const wxPoint2DDouble& to = points.back();
    // A negative length asks for a head of a quarter of the final segment: from (320, 315) to
    // (320, 270) that is 45 / 4 = 11.25. Zero is passed on as it is.
    if (headLength < 0)
        headLength = std::hypot(to.m_x - from.m_x, to.m_y - from.m_y) / 4;
    drawUtilities::AddArrowToPath(&path, from, to, headLength, 45);
    m_gc->SetPen(wxPen(Colour(colour), 2));
    m_gc->StrokePath(path);
}

// Two triangles share the diagonal from bottom left to top right: the first colour fills the upper
// left one, the second the lower right one. Both are outlined, so the diagonal is drawn as well.
void GraphLayout::DrawSplitRectangle(double x, double y, double w, double h, const wxString& first,
                                     const wxString& second)
{
    ScaledState state(m_gc, m_scale);
    m_gc->SetPen(wxPen(*wxBLACK, 1));
    wxGraphicsPath upper = m_gc->CreatePath();
    upper.MoveToPoint(x, y);
    upper.AddLineToPoint(x, y + h);
    upper.AddLineToPoint(x + w, y);
    upper.CloseSubpath();
    m_gc->SetBrush(wxBrush(Colour(first)));
    m_gc->DrawPath(upper, wxODDEVEN_RULE);
    wxGraphicsPath lower = m_gc->CreatePath();
    lower.MoveToPoint(x, y + h);
    lower.AddLineToPoint(x + w, y);
    lower.AddLineToPoint(x + w, y + h);
    lower.CloseSubpath();
    m_gc->SetBrush(wxBrush(Colour(second)));
    m_gc->DrawPath(lower, wxODDEVEN_RULE);
}

void GraphLayout::DrawModule()
{
    // The feed lines end at y 270 and the permeate lines meet y 90, so a new position or size here
    // needs new end points there.
    DrawSplitRectangle(290, 90, m_moduleWidth, m_moduleHeight, "cyan", "blue");
}

void GraphLayout::DrawFeed(const wxString& feedText)
{
    DrawLabel(feedText, 15, 295);
    DrawArrowLine({{0, 315}, {320, 315}, {320, 270}}, "blue");
}

// The two lines meet the module 15 units left and right of x 320, where DrawFeed has its single
// line. The second one starts at the module and runs out to the right.
void GraphLayout::DrawFeedAndReject(const wxString& feedText, const wxString& secondText)
{
    DrawLabel(feedText, 15, 295);
    DrawLabel(secondText, 15, 65);
    DrawArrowLine({{0, 315}, {305, 315}, {305, 270}}, "blue");
    DrawArrowLine({{335, 270}, {335, 315}, {635, 315}}, "brown");
}

void GraphLayout::DrawTank(const wxString& text)
{
    DrawBox(text, "cyan", "black", 515, 30, m_boxSize, m_boxSize);
}

void GraphLayout::DrawDesignPermeate()
{
    DrawLabel(wxString(), 320, 40);
    DrawArrowLine({{320, 90}, {320, 60}, {515, 60}}, "cyan");
}

// Same line as in DrawDesignPermeate with the points reversed, which puts the head at the module
// instead of at x 515.
void GraphLayout::DrawBackwashWater(const wxString& text)
{
    DrawLabel(text, 320, 40);
    DrawArrowLine({{515, 60}, {320, 60}, {320, 90}}, "cyan");
}

void GraphLayout::DrawPermeateToTankAndOut(const wxString& text)
{
    DrawLabel(text, 320, 40);
    DrawArrowLine({{515, 60}, {320, 60}, {320, 90}}, "cyan", 0);
    DrawArrowLine({{575, 60}, {635, 60}}, "cyan");
}

void GraphLayout::DrawAirScour(const wxString& text)
{
    DrawBox(text, "grey", "black", 170, 180, m_boxSize, m_boxSize);
    DrawLabel(wxString(), 170, 40);
    DrawArrowLine({{200, 240}, {200, 315}}, "grey");
}

void GraphLayout::DrawChemicalBox(char which, const wxString& tankText)
{
    // The slots lie 75 units apart. Whatever is neither B nor C takes the rightmost one, which is
    // where the callers' D lands.
    const double x = which == 'B' ? 365 : which == 'C' ? 440 : 515;
    DrawBox(tankText, "grey", "black", x, 180, m_boxSize, m_boxSize);
}

void GraphLayout::DrawChemicalLine(char which, const wxString& flowText)
{
    // Each dosing rate reads upwards beside its own line, left of it, from just above the lines
    // that turn below it to short of the permeate line (y 60) and its arrow heads.
    const double quarterTurn = M_PI / 2;
    constexpr double top = 72;
    if (which == 'B')
    {
        DrawRotatedLabel(flowText, 379, 176, quarterTurn, 176 - top);
        DrawArrowLine({{395, 180}, {395, 60}}, "grey");
    }
    else if (which == 'C')
    {
        DrawRotatedLabel(flowText, 404, 176, quarterTurn, 176 - top);
        DrawArrowLine({{470, 180}, {470, 165}, {420, 165}, {420, 60}}, "grey");
    }
    else
    {
        // This text starts at y 161 instead of 176 because line C passes x 429 at y 165, which
        // leaves 161 - 72 = 89 units of room against 104 for the others. Turning at y 150 keeps
        // the line itself clear of C's turn.
        DrawRotatedLabel(flowText, 429, 161, quarterTurn, 161 - top);
        DrawArrowLine({{545, 180}, {545, 150}, {445, 150}, {445, 60}}, "grey");
    }
}

DesignGraph::DesignGraph(wxGraphicsContext* gc, double width, double height, const wxString& feedLabel)
    : GraphBase(gc, width, height)
{
    m_layout->DrawModule();
    m_layout->DrawFeed(feedLabel);
    m_layout->DrawDesignPermeate();
}

BackwashGraph::BackwashGraph(wxGraphicsContext* gc, double width, double height, const wxString& /*feedLabel*/,
                             const wxString& backwashLabel)
    : GraphBase(gc, width, height)
{
    m_layout->DrawModule();
    m_layout->DrawFeed(wxString());
    m_layout->DrawTank(wxString());
    m_layout->DrawBackwashWater(backwashLabel);
}

// The strings go by position: feed, tank, permeate, air scour, then a box text and a flow text for
// each of the slots B, C and D. The order has to match the list built by
// UFOverviewDiagram::MakeTexts.
OverviewGraph::OverviewGraph(wxGraphicsContext* gc, double width, double height, const wxString& s1,
                             const wxString& s2, const wxString& s3, const wxString& s4, const wxString& s5,
                             const wxString& s6, const wxString& s7, const wxString& s8, const wxString& s9,
                             const wxString& s10)
    : GraphBase(gc, width, height)
{
    m_layout->DrawModule();
    m_layout->DrawFeedAndReject(s1, wxString());
    m_layout->DrawTank(s2);
    m_layout->DrawPermeateToTankAndOut(s3);
    m_layout->DrawAirScour(s4);
    m_layout->DrawChemicalBox('B', s5);
    m_layout->DrawChemicalBox('C', s7);
    m_layout->DrawChemicalBox('D', s9);
    m_layout->DrawChemicalLine('B', s6);
    m_layout->DrawChemicalLine('C', s8);
    m_layout->DrawChemicalLine('D', s10);
}

OverviewGraphSeawater::OverviewGraphSeawater(wxGraphicsContext* gc, double width, double height,
                                             const wxString& s1, const wxString& s2, const wxString& s3,
                                             const wxString& s4, const wxString& s5, const wxString& s6)
    : GraphBase(gc, width, height)
{
    m_layout->DrawModule();
    m_layout->DrawFeedAndReject(s1, wxString());
    m_layout->DrawTank(s2);
    m_layout->DrawPermeateToTankAndOut(s3);
    m_layout->DrawAirScour(s4);
    // The single chemical stands in the slot that OverviewGraph gives to its third one.
    m_layout->DrawChemicalBox('D', s5);
    m_layout->DrawChemicalLine('D', s6);
}
} // namespace uf

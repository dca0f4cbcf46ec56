/*
 * Draws a reverse osmosis system as one or two pass boxes joined by feed, permeate and concentrate
 * lines with labelled connection points. The features come either from a configuration through
 * InitializePass or from XML parameter elements through Create, and both write to the same two
 * pass records. DoDraw then prepares the canvas and hands over to DrawPasses, which draws each
 * pass with its permeate and concentrate lines and adds the shared feed line last. Many horizontal
 * offsets in the separate drawing methods depend on one another, so moving one line usually means
 * moving its counterparts.
 */
#include <vncommon/report/ROOverviewDiagram.h>

#include "ROSymbols.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/intl.h>
#include <wx/pen.h>
#include <wx/xml/xml.h>

#include <algorithm>

ROOverviewDiagram::ROOverviewDiagram()
    : m_pass1(std::make_unique<ROPassFeatures>())
    , m_pass2(std::make_unique<ROPassFeatures>())
{
}

// Delegates first, so that both pass records exist before Create writes to them.
ROOverviewDiagram::ROOverviewDiagram(const wxXmlNode* node)
    : ROOverviewDiagram()
{
    Create(node);
}

ROOverviewDiagram::~ROOverviewDiagram() = default;

wxString ROOverviewDiagram::FormatLabel(int n)
{
    return wxString::Format("%d", n);
}

void ROOverviewDiagram::InitializePass(const ROOverviewInitConfig& config)
{
    m_passCount = std::max(1, config.passCount);
    // The per-pass vectors may be shorter than the pass count; a missing entry reads as false.
    auto entry = [](const std::vector<bool>& v, int i) { return i < static_cast<int>(v.size()) && v[static_cast<size_t>(i)]; };
    for (int i = 0; i < m_passCount; ++i)
    {
        // Passes beyond the second fold into the record of pass 1.
        ROPassFeatures& p = i < 2 ? (i == 0 ? *m_pass1 : *m_pass2) : *m_pass1;
        // A folded pass must not set the index, or the record of pass 1 would carry an index of 2
        // or more.
        if (i < 2)
            p.passIndex = i;
        // Both records receive the same flag, but the drawing methods here act on it only for pass
        // 2.
        if (m_passCount > 1)
            p.interPassRecirculation = config.pass2ConcentrateRecirculation && config.pass2InterPassRecirculation;
        p.permeateBlending = entry(config.permeateBlending, i);
        p.concentrateRecirculation = entry(config.concentrateRecirculation, i);
        p.concentrateRecirculationLocal = entry(config.concentrateRecirculationLocal, i);
        p.permeateRecirculation = entry(config.permeateRecirculation, i);
        p.partial = entry(config.partialPass, i);
        p.splitPartial = entry(config.splitPartial, i);
        p.adjustPh = entry(config.phAdjust, i);
        p.chemical = i < static_cast<int>(config.phChemicals.size()) ? config.phChemicals[static_cast<size_t>(i)] : wxString();
    }
}

// Reads the element's direct "parameter" children; unknown names are ignored, and a feature that
// is not named keeps its present value. A null node changes nothing.
void ROOverviewDiagram::Create(const wxXmlNode* node)
{
    if (!node)
        return;
    int passCount = 1;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "parameter")
            continue;
        const wxString name = child->GetAttribute("name", wxString());
        const wxString value = child->GetAttribute("value", wxString());
        long pass = 1;
        // A missing, unreadable or out-of-range pass number counts as pass 1, so "0", "3" and "x"
        // all go to the first record.
        if (!child->GetAttribute("pass", "1").ToLong(&pass, 10) || pass < 1 || pass > 2)
            pass = 1;
        ROPassFeatures& p = Pass(static_cast<int>(pass));
        const bool on = value == "true";
        if (name == "pass.count")
        {
            long count = 0;
            // The clamp comes before the cast so that a huge value cannot be cut to an arbitrary
            // int. An unreadable count leaves the default of 1.
            if (value.ToLong(&count, 10))
                passCount = static_cast<int>(std::clamp<long>(count, -1000, 1000));
        }
        else if (name == "permeate.blending")
            p.permeateBlending = on;
        else if (name == "permeate.recirculation")
            p.permeateRecirculation = on;
        else if (name == "concentrate.recirculation")
            p.concentrateRecirculation = on;
        else if (name == "concentrate.recirculation.local")
            p.concentrateRecirculationLocal = on;
        else if (name == "interpass.recirculation")
            p.interPassRecirculation = on;
        else if (name == "partial")
            p.partial = on;
        else if (name == "split.partial")
            p.splitPartial = on;
        else if (name == "adjust.ph")
            p.adjustPh = on;
        else if (name == "chemical")
            p.chemical = value;
    }
    m_passCount = passCount;
    // Moves the labels beside vertical lines up by two units; DrawPermeate and DrawConcentrate add
    // it to their text positions.
    m_labelOffset = -2;
}

void ROOverviewDiagram::DoDraw(wxDC& dc, int width, int height, bool labels)
{
    m_labels = labels;
    m_width = width;
    m_height = height;
    rosymbols::BeginCanvas(dc, m_fontSize);
    DrawPasses(dc, m_passCount);
}

void ROOverviewDiagram::DrawConnector(wxDC& dc, int x, int y)
{
    // The caller's brush is put back afterwards, so a connector can be drawn between other shapes
    // without changing their fill.
    const wxBrush previous = dc.GetBrush();
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawCircle(x, y, 2);
    dc.SetBrush(previous);
}

void ROOverviewDiagram::DrawPump(wxDC& dc, int x, int y, int r)
{
    rosymbols::DrawPump(dc, x, y, r);
}

void ROOverviewDiagram::DrawPasses(wxDC& dc, int passCount)
{
    // The overview holds two pass records; more passes draw as two.
    const int P = std::clamp(passCount, 0, 2);
    const int X0 = m_ml + 100;
    const int Y = m_mt + m_ph / 2 + 40;
    for (int i = 0; i < P; ++i)
    {
        // The pitch of 160 plus the box width must match the line between the passes below, which
        // ends at X0 + m_pw + 60 + 100.
        const int x = X0 + i * (160 + m_pw);
        DrawPass(dc, x, Y, m_pw, m_ph, i + 1);
        DrawPermeate(dc, x, Y, i);
        DrawConcentrate(dc, x, Y, i);
    }
    dc.DrawLine(0, Y, X0, Y);
    DrawArrowLeftRight(dc, m_ml + 99, Y, false);
    DrawConnector(dc, m_ml + 40, Y);
    dc.DrawText("F1.1", m_ml + 30, Y - 16);

    const ROPassFeatures& p1 = *m_pass1;
    const ROPassFeatures& p2 = *m_pass2;
    if (p1.adjustPh)
    {
        dc.DrawLine(m_ml + 30, Y, m_ml + 30, Y + 20);
        DrawArrowUpDown(dc, m_ml + 30, Y, true);
        dc.DrawText(p1.chemical, m_ml + 16, Y + 24);
    }
    // F1.2 marks the feed after a returning stream has joined it, so it appears only if something
    // returns to pass 1, including the concentrate of a second pass.
    if (p1.concentrateRecirculation || p1.permeateRecirculation || (P >= 2 && p2.interPassRecirculation))
    {
        DrawConnector(dc, m_ml + 80, Y);
        dc.DrawText("F1.2", m_ml + 70, Y - 16);
    }
    const int xr = X0 + m_pw;
    // With two passes the line is 160 long and ends exactly at the left edge of pass 2; a single
    // pass gets a stub of 80.
    const int xe = xr + 60 + (P > 1 ? 100 : 20);
    dc.DrawLine(xr, Y, xe, Y);
    DrawArrowLeftRight(dc, xe - 1, Y, false);
    DrawConnector(dc, xr + 20, Y);
    dc.DrawText("P1.1", xr + 10, Y - 16);
    // With two passes the permeate of pass 1 runs on as the feed of pass 2, so this second
    // permeate point is for a single pass only.
    if (P == 1 && (p1.permeateBlending || p1.permeateRecirculation))
    {
        DrawConnector(dc, xr + 60, Y);
        dc.DrawText("P1.2", xr + 50, Y - 16);
    }
    if (P >= 2)
    {
        DrawConnector(dc, xe - 60, Y);
        dc.DrawText("F2.1", xe - 70, Y - 16);
        if (p2.adjustPh)
        {
            dc.DrawLine(xe - 70, Y, xe - 70, Y + 20);
            DrawArrowUpDown(dc, xe - 70, Y, true);
            dc.DrawText(p2.chemical, xe - 84, Y + 24);
        }
        // Split partial feeds its bypass from pass 1 instead of from this line, so blending alone
        // does not then call for a second feed point.
        if (p2.concentrateRecirculationLocal || (p2.permeateBlending && !p2.splitPartial))
        {
            DrawConnector(dc, xe - 20, Y);
            dc.DrawText("F2.2", xe - 30, Y - 16);
        }
        const int x2 = xe + m_pw;
        dc.DrawLine(x2, Y, x2 + 80, Y);
        DrawArrowLeftRight(dc, x2 + 79, Y, false);
        DrawConnector(dc, x2 + 20, Y);
        dc.DrawText("P2.1", x2 + 10, Y - 16);
        if (p2.permeateBlending)
        {
            DrawConnector(dc, x2 + 60, Y);
            dc.DrawText("P2.2", x2 + 50, Y - 16);
        }
    }
}

// Draws one box with its left edge at x and its vertical centre at y; n is the one-based number
// shown in the caption.
void ROOverviewDiagram::DrawPass(wxDC& dc, int x, int y, int w, int h, int n)
{
    const wxPen previous = dc.GetPen();
    // The two triangles are filled without outlines; the frame and the diagonal are stroked
    // afterwards in one pen, so the shared edge is not drawn twice.
    dc.SetPen(*wxTRANSPARENT_PEN);
    const wxPoint upper[] = {{0, 0}, {w, 0}, {w, h}};
    const wxPoint lower[] = {{0, 0}, {0, h}, {w, h}};
    dc.SetBrush(*wxCYAN_BRUSH);
    dc.DrawPolygon(3, upper, x, y - h / 2);
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.DrawPolygon(3, lower, x, y - h / 2);
    wxPen pen(*wxBLACK, 2);
    pen.SetCap(wxCAP_ROUND);
    pen.SetJoin(wxJOIN_BEVEL);
    dc.SetPen(pen);
    // Without a transparent brush the frame would paint over the two triangles.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(x, y - h / 2, w, h);
    dc.DrawLine(x, y - h / 2, x + w, y + h / 2);
    const wxString pass = m_translate ? m_translate("Pass") : wxGetTranslation("Pass");
    dc.DrawText(pass + wxString::Format(" %d", n), x + 20, y - h / 2 - 16);
    dc.SetPen(previous);
}

// Draws the line that runs 30 above the box for bypass, recirculation or split permeate. Here i is
// zero-based, and nothing is drawn if the pass has none of these features.
void ROOverviewDiagram::DrawPermeate(wxDC& dc, int x, int y, int i)
{
    const ROPassFeatures& p = PassByIndex(i);
    const int top = y - m_ph / 2;
    const int yr = top - 30;
    const int xe = x + m_pw + 40;
    const int lo = m_labelOffset;
    // The permeate leaves along the return line to the right.
    auto permeateOut = [&] {
        dc.DrawLine(xe, yr, xe + 40, yr);
        DrawArrowLeftRight(dc, xe + 39, yr, false);
        DrawConnector(dc, xe + 10, yr);
        dc.DrawText("P2.3", xe, yr + lo + 10);
    };

    if (i == 1 && p.splitPartial)
    {
        // Reaches back to pass 1: x is X0 + 160 + m_pw for the second pass, so xs is X0 + 10, just
        // inside the left edge of the first box, and the line starts at its top.
        const int xs = x - m_pw - 150;
        dc.DrawLine(xs, top, xs, yr);
        dc.DrawLine(xs, yr, xe, yr);
        if (p.permeateBlending)
        {
            dc.DrawLine(xe, yr, xe, y);
            DrawArrowUpDown(dc, xe, y + 1, false);
            const int mid = yr + (y - yr) / 2;
            DrawConnector(dc, xe, mid - 3);
            dc.DrawText("P2.3", xe + 10, mid + lo - 3);
        }
        else
            permeateOut();
        return;
    }
    if (!p.permeateBlending && !p.permeateRecirculation && !p.partial)
        return;
    // The distance decides on which side of the feed points the line meets the feed. In pass 1, 80
    // gives m_ml + 20, ahead of F1.1 at m_ml + 40, while 40 gives m_ml + 60, between F1.1 and
    // F1.2.
    const int m = ((p.permeateBlending && i == 0) || (p.partial && i == 1)) ? 80 : 40;
    const int xs = x - m;
    dc.DrawLine(xs, y, xs, yr);
    dc.DrawLine(xs, yr, xe, yr);
    if (!p.permeateBlending && !p.permeateRecirculation)
    {
        permeateOut();
        return;
    }
    dc.DrawLine(xe, yr, xe, y);
    // The arrow shows the direction of flow: blending comes down into the permeate at the right
    // end, recirculation into the feed at the left. If both are set, blending decides.
    const int xa = p.permeateBlending ? xe : xs;
    DrawArrowUpDown(dc, xa, y + 1, false);
    const int mid = yr + (y - yr) / 2;
    DrawConnector(dc, xa, mid - 3);
    dc.DrawText(wxString::Format("P%d.3", i + 1), xa + 10, mid + lo - 3);
}

void ROOverviewDiagram::DrawConcentrate(wxDC& dc, int x, int y, int i)
{
    const ROPassFeatures& p = PassByIndex(i);
    const int bottom = y + m_ph / 2;
    const int cx = x + m_pw / 2;
    const int lo = m_labelOffset;
    dc.DrawLine(cx, bottom, cx, bottom + 60);
    // The concentrate of pass 2 does not end here when it returns to pass 1; the line is continued
    // below instead.
    if (!(i >= 1 && p.interPassRecirculation))
        DrawArrowUpDown(dc, cx, bottom + 59, false);
    DrawConnector(dc, cx, bottom + 17);
    dc.DrawText(wxString::Format("C%d.1", i + 1), cx + 10, bottom + lo + 17);
    if (p.concentrateRecirculationLocal)
    {
        DrawConnector(dc, cx, bottom + 43);
        dc.DrawText(wxString::Format("C%d.2", i + 1), cx + 10, bottom + lo + 43);
        dc.DrawLine(cx, bottom, cx, bottom + 30);
        // The return joins the feed 35 before the box, which in pass 1 is m_ml + 65, between F1.1
        // and F1.2.
        dc.DrawLine(cx, bottom + 30, x - 35, bottom + 30);
        dc.DrawLine(x - 35, bottom + 30, x - 35, y);
        DrawArrowUpDown(dc, x - 35, y + 1, true);
        DrawConnector(dc, x - 35, bottom + 17);
        dc.DrawText(wxString::Format("C%d.3", i + 1), x - 25, bottom + lo + 17);
    }
    if (i == 1 && p.interPassRecirculation)
    {
        // For pass 2 this works out as X0 - 45, or m_ml + 55, so the stream joins the feed of pass
        // 1 before F1.2. The run at bottom + 70 passes below the concentrate line of pass 1, which
        // stops at bottom + 60.
        const int xb = x - m_pw - 205;
        dc.DrawLine(cx, bottom + 60, cx, bottom + 70);
        dc.DrawLine(cx, bottom + 70, xb, bottom + 70);
        dc.DrawLine(xb, bottom + 70, xb, y);
        DrawArrowUpDown(dc, xb, y + 1, true);
    }
}

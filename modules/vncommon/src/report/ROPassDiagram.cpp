/*
 * Draws the inside of one reverse osmosis pass: up to four stages stepping down to the right, with
 * pumps, throttles, recirculation lines and an optional energy recovery device. The pass record is
 * filled from a configuration by InitializePass, from XML parameters by Create, or piecemeal by
 * the Update methods. DoDraw first derives the gaps from the canvas size, since the positions used
 * by the drawing methods depend on them, then draws the stages, the streams between them, the last
 * concentrate line and finally the recovery device. Streams are numbered 1 for the feed, 2k for
 * the permeate of stage k and 2k + 1 for its concentrate. Stage indices in the record start at 0,
 * while configuration and XML count stages from 1.
 */
#include <vncommon/report/ROPassDiagram.h>

#include "ROSymbols.h"

#include <wx/brush.h>
#include <wx/dc.h>
#include <wx/font.h>
#include <wx/pen.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <map>

namespace
{
// Guards the four-element stage array; the index is zero-based.
bool ValidStage(int i)
{
    return i >= 0 && i < 4;
}

// Text that is not a whole number gives 0. The clamp keeps the value within int and leaves room
// for the subtraction of 1 that callers apply to stage numbers.
int ToInt(const wxString& text)
{
    long value = 0;
    if (!text.ToLong(&value, 10))
        return 0;
    return static_cast<int>(std::clamp<long>(value, -1000000, 1000000));
}
} // namespace

ROPassDiagram::ROPassDiagram()
    : m_pass(std::make_unique<ROPassFeatures>())
{
}

ROPassDiagram::ROPassDiagram(const wxXmlNode* node, bool closedCircuit)
    : ROPassDiagram()
{
    Create(node, closedCircuit);
}

ROPassDiagram::~ROPassDiagram() = default;

void ROPassDiagram::UpdateStage(int i, bool booster, bool throttle)
{
    if (!ValidStage(i))
        return;
    m_pass->stages[i].booster = booster;
    m_pass->stages[i].throttle = throttle;
}

void ROPassDiagram::UpdateStageBooster(int i, bool booster)
{
    if (ValidStage(i))
        m_pass->stages[i].booster = booster;
}

void ROPassDiagram::UpdateStageThrottle(int i, bool throttle)
{
    if (ValidStage(i))
        m_pass->stages[i].throttle = throttle;
}

// A device that is not isobaric is shown with a booster on its stage, so the booster follows
// hasErd; an isobaric one clears it. An index outside the record is still stored as erdStage but
// touches no stage.
void ROPassDiagram::UpdateERD(bool hasErd, int i, bool isobaric)
{
    m_pass->hasErd = hasErd;
    m_pass->isobaricErd = isobaric;
    m_pass->erdStage = i;
    if (ValidStage(i))
        m_pass->stages[i].booster = isobaric ? false : hasErd;
}

// Returns a mask with bit i set when stage i has a positive permeate pressure. Three stages with
// pressures 0, 1.5 and 2 give binary 110, which is 6. Create reads its "throttling.stages" value
// with the same bit order.
long PermeateThrottleStages(bool throttling, int stageCount, const std::vector<double>& permeatePressures)
{
    if (!throttling)
        return 0;
    // The shortest of the three limits wins, so missing pressures count as unthrottled and a
    // negative stage count yields an empty mask.
    const int n = std::min({stageCount, 4, static_cast<int>(permeatePressures.size())});
    long mask = 0;
    for (int i = 0; i < n; ++i)
        if (permeatePressures[static_cast<size_t>(i)] > 0.0)
            mask |= 1L << i;
    return mask;
}

void ROPassDiagram::InitializePass(const ROPassInitConfig& config)
{
    ROPassFeatures& p = *m_pass;
    // The drawing methods compare the zero-based index with 0 and 1 to tell the first pass from
    // the second.
    p.passIndex = config.passNumber - 1;
    p.stageCount = std::max(1, config.stageCount);
    p.interPassRecirculation =
        config.passCount >= 2 && config.pass2ConcentrateRecirculation && config.pass2InterPassRecirculation;
    p.permeateBlending = config.permeateBlending;
    p.concentrateRecirculation = config.concentrateRecirculation;
    p.concentrateRecirculationLocal = config.concentrateRecirculationLocal;
    p.permeateRecirculation = config.permeateRecirculation;
    p.partial = config.partialPass;
    p.splitPartial = config.splitPartial;
    p.adjustPh = config.phAdjust;
    p.chemical = config.phChemical;
    const long throttled = PermeateThrottleStages(config.permeateThrottling, p.stageCount, config.permeatePressures);
    // Writes all four flags, including those of stages beyond the count, so nothing remains from
    // an earlier configuration.
    for (int i = 0; i < 4; ++i)
        p.stages[i].throttle = (throttled & (1L << i)) != 0;

    // Device and boosters are cleared before the type is examined, because each branch below sets
    // only what it needs and an unknown type sets nothing.
    p.hasErd = false;
    p.isobaricErd = false;
    p.erdStage = 0;
    for (auto& stage : p.stages)
        stage.booster = false;

    if (config.erdType == "BP")
    {
        // A booster sits between stages, so stage 2 is the earliest; a configured 0 or 1 becomes
        // 2, which is index 1.
        const int b = std::max(2, config.boosterStage);
        if (ValidStage(b - 1))
            p.stages[b - 1].booster = true;
        if (config.secondBooster)
        {
            // The second booster must come after the first. With the first at 2, a configured 2 or
            // less becomes 3, while 4 is kept; a result beyond stage 4 is dropped by the check
            // below.
            const int b2 = config.secondBoosterStage > b ? config.secondBoosterStage : b + 1;
            if (ValidStage(b2 - 1))
                p.stages[b2 - 1].booster = true;
        }
    }
    else if (config.erdType == "HT")
    {
        const int t = std::max(1, config.turboStage);
        p.hasErd = true;
        p.isobaricErd = false;
        // Unlike a booster stage, a turbo stage that is too high is pulled back to the last index:
        // 6 gives 3.
        p.erdStage = std::min(t - 1, 3);
        p.stages[p.erdStage].booster = true;
    }
    else if (config.erdType == "IB")
    {
        p.hasErd = true;
        p.isobaricErd = true;
        p.erdStage = 0;
        p.stages[0].booster = false;
    }
}

// Sets the layout constants as well as the features. A null node returns before either is touched.
void ROPassDiagram::Create(const wxXmlNode* node, bool closedCircuit)
{
    if (!node)
        return;
    std::map<wxString, wxString> parameters;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_ELEMENT_NODE || child->GetName() != "parameter")
            continue;
        // Collecting everything first makes the order of the elements irrelevant; if a name occurs
        // twice, the later value wins.
        parameters[child->GetAttribute("name", wxString())] = child->GetAttribute("value", wxString());
    }
    auto has = [&](const char* name) { return parameters.count(name) > 0; };
    auto text = [&](const char* name) { return has(name) ? parameters[name] : wxString(); };
    auto flag = [&](const char* name) { return text(name) == "true"; };
    auto number = [&](const char* name) { return ToInt(text(name)); };

    ROPassFeatures& p = *m_pass;
    // This index matches neither the first-pass nor the second-pass branch of
    // DrawConcentrateLastStageAndRecirculation, and split partial is drawn as for a later pass.
    p.passIndex = -1;
    const wxString mode = text("diagram.mode");
    // Any other mode, or none, means Combined.
    m_mode = mode == "CC" ? ClosedCircuit : mode == "PF" ? PlugFlow : Combined;
    m_closedCircuit = closedCircuit;

    m_fontSize = 8;
    m_sw = 80;
    m_sh = 24;
    m_r = 8;
    m_tw = 20;
    m_th = 10;
    m_ml = 10;
    m_mt = 12;
    m_mb = 10;
    m_ch = 11;
    m_xd = 5;
    // A closed circuit needs a wider feed section for its return line. With 60 the feed pump spans
    // 32 to 48 and the stage begins at 70, which leaves room for the line at 57.
    m_ff = closedCircuit ? 60 : 40;
    m_cl = 15;
    m_co = 18;
    m_ew = 5;
    m_eh = 10;

    p.stageCount = number("stage.count");
    const bool throttling = flag("throttling.perm");
    const int mask = number("throttling.stages");
    for (int i = 0; i < std::min(p.stageCount, 4); ++i)
        p.stages[i].throttle = throttling && (mask & (1 << i)) != 0;
    // A missing stage number reads as 0 and becomes index -1, which ValidStage rejects, so the
    // flag alone sets no booster.
    if (flag("booster") && ValidStage(number("booster.stage") - 1))
        p.stages[number("booster.stage") - 1].booster = true;
    if (flag("booster2") && ValidStage(number("booster2.stage") - 1))
        p.stages[number("booster2.stage") - 1].booster = true;
    // Only "NO" says that the pass has no energy recovery device.
    const wxString erdType = text("erd.type");
    if (erdType != "NO")
    {
        p.hasErd = true;
        if (erdType == "ISOBARIC")
        {
            p.isobaricErd = true;
            p.erdStage = 0;
            // Must follow the booster parameters above, since it overrides a booster they may have
            // put on the first stage.
            p.stages[0].booster = false;
        }
        else
        {
            p.isobaricErd = false;
            // Out-of-range numbers go to the nearest stage: 0 gives index 0 and 9 gives index 3.
            p.erdStage = std::clamp(number("erd.bp.stage") - 1, 0, 3);
            p.stages[p.erdStage].booster = true;
        }
    }
    p.permeateBlending = flag("blending.perm");
    p.permeateRecirculation = flag("recirculation.perm");
    p.concentrateRecirculation = flag("recirculation.conc");
    p.concentrateRecirculationLocal = flag("recirculation.conc.local");
    p.interPassRecirculation = flag("recirculation.interpass");
    p.partial = flag("partial");
    p.splitPartial = flag("split.partial");
}

wxString ROPassDiagram::FormatLabel(int n)
{
    return wxString::Format("%d", n);
}

// Shares the space left by the fixed parts among five horizontal and three vertical gaps. Room is
// always kept for four stages, so the scale does not change with the stage count. With the
// open-circuit constants, a width of 600 leaves 180, or 36 a gap, and a height of 200 leaves 57,
// or 19 a gap.
void ROPassDiagram::CalcGaps(int width, int height)
{
    m_gx = (width - m_sw / 2 - 2 * m_ml - 4 * m_sw - m_ff) / 5;
    m_gy = (height - 4 * m_sh - m_eh - m_cl - m_mb - m_mt) / 3;
}

int ROPassDiagram::StageCount() const
{
    // The pass record holds four stages; larger counts draw four.
    return std::clamp(m_pass->stageCount, 0, 4);
}

// Gives the left edge and the centre height of the pump that the device is coupled to. Stage index
// 0 is the feed pump's place; higher indices use the same spacing as the booster in
// DrawConcentrate. With gaps of 36 and 19 and a feed section of 40, index 1 gives x = 120 and y =
// 67. CalcGaps must have run.
void ROPassDiagram::GetPositionBoosterForERD(int stage, int* x, int* y) const
{
    if (stage <= 0)
        *x = m_ml + (m_ff - 2 * m_r) / 2;
    else
        *x = m_ml + m_ff + m_sw / 2 + (stage - 1) * (m_gx + m_sw) + (m_sw / 2 - 2 * m_r + m_gx) / 2;
    *y = m_mt + m_sh / 2 + std::max(stage, 0) * (m_gy + m_sh);
}

void ROPassDiagram::DoDraw(wxDC& dc, int width, int height, bool labels)
{
    m_labels = labels;
    m_width = width;
    m_height = height;
    rosymbols::BeginCanvas(dc, m_fontSize);
    // Must come before any drawing, because the positions below are built from these gaps.
    CalcGaps(width, height);

    const ROPassFeatures& p = *m_pass;
    const int n = StageCount();
    DrawStages(dc, n);
    // With an isobaric device the feed line is drawn without its pump, as DrawERD places one
    // slightly further left.
    DrawFeedFirstStage(dc, !p.isobaricErd);
    if (n >= 1)
        DrawPermeateTotalAndRecirculation(dc, p.passIndex, n, p.permeateBlending, p.permeateRecirculation,
                                          p.splitPartial, p.partial);
    // The concentrate of stage k feeds stage k + 1, whose zero-based index is k, hence stages[k].
    // The last stage's concentrate has its own method.
    for (int k = 1; k <= n - 1; ++k)
        DrawConcentrate(dc, XM(k), YB(k), p.stages[k].booster, 2 * k + 1);
    for (int k = 1; k <= n; ++k)
        DrawPermeate(dc, XR(k), YC(k), p.stages[k - 1].throttle, 2 * k);
    DrawConcentrateLastStageAndRecirculation(dc, n, p.hasErd, p.concentrateRecirculation,
                                             p.concentrateRecirculationLocal, p.interPassRecirculation);
    if (p.hasErd)
        DrawERD(dc, p.erdStage, n);
}

void ROPassDiagram::DrawStages(wxDC& dc, int n)
{
    for (int k = 1; k <= n; ++k)
        DrawStage(dc, XL(k), YC(k), m_sw, m_sh);
}

// Here y is the vertical centre, and the two triangles share the diagonal that stands for the
// membrane.
void ROPassDiagram::DrawStage(wxDC& dc, int x, int y, int w, int h)
{
    const wxPen previous = dc.GetPen();
    wxPen pen(*wxBLACK, 2);
    pen.SetCap(wxCAP_ROUND);
    pen.SetJoin(wxJOIN_BEVEL);
    dc.SetPen(pen);
    const wxPoint upper[] = {{0, 0}, {w, 0}, {w, h}};
    const wxPoint lower[] = {{0, 0}, {0, h}, {w, h}};
    dc.SetBrush(*wxCYAN_BRUSH);
    dc.DrawPolygon(3, upper, x, y - h / 2);
    dc.SetBrush(*wxBLUE_BRUSH);
    dc.DrawPolygon(3, lower, x, y - h / 2);
    dc.SetPen(previous);
}

void ROPassDiagram::DrawPump(wxDC& dc, int x, int y, int r)
{
    rosymbols::DrawPump(dc, x, y, r);
}

// BeginPumpCircle returns the pen that was in use, and it has to be set again after the strokes.
// They spread from the left edge of the circle to its top and bottom.
void ROPassDiagram::DrawERDPump(wxDC& dc, int x, int y, int r)
{
    const wxPen previous = rosymbols::BeginPumpCircle(dc, x, y, r);
    dc.DrawLine(x + 1, y, x + r + 2, y - r + 1);
    dc.DrawLine(x + 1, y, x + r + 2, y + r - 1);
    dc.SetPen(previous);
}

// The two strokes form an upward-pointing chevron, in the direction the stream takes through this
// pump in DrawERD.
void ROPassDiagram::DrawIsobaricPump(wxDC& dc, int x, int y, int r)
{
    const wxPen previous = rosymbols::BeginPumpCircle(dc, x, y, r);
    dc.DrawLine(x + 1, y + 2, x + r, y - r + 1);
    dc.DrawLine(x + r, y - r + 1, x + 2 * r - 1, y + 2);
    dc.SetPen(previous);
}

namespace
{
// A throttle is a white bow tie drawn through the four corners in the given order.
void DrawBowTie(wxDC& dc, const wxPoint (&corners)[4], int x, int y, int h)
{
    const wxPen previous = dc.GetPen();
    wxPen pen(*wxBLACK_PEN);
    pen.SetCap(wxCAP_BUTT);
    dc.SetPen(pen);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawPolygon(4, corners, x, y - h / 2);
    dc.SetPen(previous);
}
} // namespace

void ROPassDiagram::DrawThrottle(wxDC& dc, int x, int y, int w, int h)
{
    // This corner order gives upright ends and crossing diagonals, the shape for a horizontal
    // line. Going round the rectangle in order would draw a plain box.
    DrawBowTie(dc, {{0, 0}, {0, h}, {w, 0}, {w, h}}, x, y, h);
}

void ROPassDiagram::DrawThrottleVertical(wxDC& dc, int x, int y, int w, int h)
{
    // Here the top and bottom edges are the ends, so the bow tie suits a vertical line.
    DrawBowTie(dc, {{0, 0}, {w, 0}, {0, h}, {w, h}}, x, y, h);
}

void ROPassDiagram::DrawFeedFirstStage(wxDC& dc, bool withPump)
{
    // Half of what the pump leaves of the feed section, so the pump sits in the middle. With 40
    // and a radius of 8 this is 12, and the line ends at 10 + 12 + 16 + 12 = 50, where the first
    // stage begins.
    const int s = (m_ff - 2 * m_r) / 2;
    const int y = YC(1);
    const int x1 = m_ml + s;
    dc.DrawLine(0, y, x1, y);
    if (withPump)
        DrawPump(dc, x1, y, m_r);
    else
        dc.DrawLine(x1, y, x1 + 2 * m_r, y);
    const int x2 = x1 + 2 * m_r;
    const int x3 = x2 + s;
    dc.DrawLine(x2, y, x3 - 1, y);
    DrawArrowLeftRight(dc, x3 - 1, y, false);
    if (m_labels)
    {
        dc.DrawText("1", x3 - 8, m_mt - 2);
        dc.DrawText("feed", m_ml, m_mt - 2);
    }
}

void ROPassDiagram::DrawConcentrate(wxDC& dc, int x, int y, bool booster, int number)
{
    // Down from the stage's lower edge by one gap and half a stage, to the centre height of the
    // next stage.
    const int yc = y + m_sh / 2 + m_gy;
    dc.DrawLine(x, y + 1, x, yc);
    const int s = (m_sw / 2 - 2 * m_r + m_gx) / 2;
    const int x1 = x + s;
    dc.DrawLine(x, yc, x1, yc);
    if (booster)
        DrawPump(dc, x1, yc, m_r);
    else
        dc.DrawLine(x1, yc, x1 + 2 * m_r, yc);
    const int x2 = x1 + 2 * m_r;
    dc.DrawLine(x2, yc, x2 + s - 1, yc);
    DrawArrowLeftRight(dc, x2 + s - 1, yc, false);
    if (m_labels)
        dc.DrawText(FormatLabel(number), x - 8, y + 3);
}

void ROPassDiagram::DrawPermeate(wxDC& dc, int x, int y, bool throttle, int number)
{
    // The permeate of stage k is stream 2k; the lines of the later stages join the first's.
    const int k = number / 2;
    // Centres the throttle on the run to the rising line. With a gap of 36 this is (40 + 36 - 20)
    // / 2 = 28, and the line rises at x + 76.
    const int s = (m_sw / 2 + m_gx - m_tw) / 2;
    dc.DrawLine(x + 1, y, x + s, y);
    if (throttle)
        DrawThrottle(dc, x + s, y, m_tw, m_th);
    else
        dc.DrawLine(x + s, y, x + s + m_tw, y);
    const int xe = x + s + m_tw;
    const int xv = xe + s;
    dc.DrawLine(xe, y, xv, y);
    dc.DrawLine(xv, y, xv, YC(1));
    // The first stage is already at the height of the total permeate line, so it has no rise and
    // needs no arrow.
    if (k >= 2)
        DrawArrowUpDown(dc, xv, YC(1) + 1, true);
    if (m_labels)
        dc.DrawText(FormatLabel(number), x + 4, y - 12);
}

void ROPassDiagram::DrawPermeateTotalAndRecirculation(wxDC& dc, int passIndex, int n, bool blending,
                                                      bool recirculation, bool splitPartial, bool partial)
{
    const int y1 = YC(1);
    // This is where the first stage's permeate run ends; g lies one gap beyond the rising line of
    // stage n, so the total line collects every stage.
    const int x0 = XL(1) + m_sw + m_sw / 2 + m_gx;
    const int g = x0 + n * m_gx + (n - 1) * m_sw;
    dc.DrawLine(x0, y1, g + 5, y1);
    DrawArrowLeftRight(dc, g + 5, y1, false);
    if (m_labels)
        dc.DrawText("permeate", g - 55, m_mt - 2);
    const int yr = m_mt - m_ch;

    // In the first pass the split permeate is taken from the top of the first stage and leaves on
    // a line of its own.
    if (splitPartial && passIndex == 0)
    {
        const int xs = m_ml + m_ff + 2 * m_r;
        dc.DrawLine(xs, m_mt, xs, yr);
        dc.DrawLine(xs, yr, g, yr);
        DrawArrowLeftRight(dc, g + 5, yr, false);
    }
    else if (splitPartial)
    {
        // In a later pass that split stream enters from the left edge; it either joins the
        // permeate here or goes on to its own outlet.
        const int xr = g - m_xd;
        dc.DrawLine(0, yr, xr, yr);
        if (blending)
        {
            dc.DrawLine(xr, yr, xr, y1);
            DrawArrowUpDown(dc, xr, y1 - 1, false);
        }
        else
        {
            dc.DrawLine(xr, yr, g + 5, yr);
            DrawArrowLeftRight(dc, g + 5, yr, false);
        }
    }
    else if (blending || recirculation || partial)
    {
        // Keeps the line to the left of the feed pump, so the stream leaves or joins the feed
        // before the pump.
        const int xl = m_ml + (m_ff - 2 * m_r) / 2 - m_r - m_xd - 2;
        const int xr = g - m_xd;
        dc.DrawLine(xl, y1, xl, yr);
        dc.DrawLine(xl, yr, xr, yr);
        if (blending || recirculation)
        {
            dc.DrawLine(xr, yr, xr, y1);
            // One line serves both features; the arrow at the right end marks blending into the
            // permeate, the one at the left end return to the feed.
            if (blending)
                DrawArrowUpDown(dc, xr, y1 - 1, false);
            if (recirculation)
                DrawArrowUpDown(dc, xl, y1 - 1, false);
        }
        if (partial && !blending)
        {
            dc.DrawLine(xr, yr, g + 5, yr);
            DrawArrowLeftRight(dc, g + 5, yr, false);
        }
    }
}

void ROPassDiagram::DrawConcentrateLastStageAndRecirculation(wxDC& dc, int n, bool hasErd,
                                                             bool concentrateRecirculation, bool local,
                                                             bool interPass)
{
    const ROPassFeatures& p = *m_pass;
    const int x = XM(n);
    // An isobaric device needs height below the stage, so a single stage has its concentrate line
    // started one row lower. DrawERD uses the same expression and draws the piece that bridges the
    // gap; the two must stay equal.
    const int yb = (p.isobaricErd && n == 1) ? m_mt + m_gy + 2 * m_sh : YB(n);
    const int yc = yb + m_cl;
    const int y1 = YC(1);

    // The extra length of the concentrate line below yc. It is 0 where the recovery device takes
    // over directly, and m_co where a further line branches off at that depth.
    int o = 0;
    bool arrow = false;
    if (p.passIndex == 0)
    {
        if (hasErd)
            o = 0;
        else if (m_closedCircuit)
            o = m_co;
        else
        {
            o = m_co / 2;
            arrow = true;
        }
    }
    else if (hasErd)
        o = (!concentrateRecirculation && !m_closedCircuit) ? 0 : m_co;
    else
    {
        o = m_co;
        // No outlet arrow when the stream is carried back to the previous pass, because the line
        // goes on from here.
        arrow = !(concentrateRecirculation && interPass);
    }
    dc.DrawLine(x, yb + 1, x, yc + o);
    if (arrow)
        DrawArrowUpDown(dc, x, yc + o, false);
    if (m_labels)
    {
        dc.DrawText(FormatLabel(2 * n + 1), x - 8, yb + 3);
        dc.DrawText("concentrate", x + 2, yc - 12);
    }

    if (p.passIndex == 0)
    {
        if (interPass)
        {
            // In a closed circuit the line runs at a third step down, clear of the loop at one
            // step and the outlet at two.
            const int yi = m_closedCircuit ? yc + 3 * m_co : yc + m_co;
            dc.DrawLine(x, yi, m_width - m_ml, yi);
        }
        if (local)
        {
            // The local return rises one m_xd left of the pump and the inter-pass return three, so
            // the two lines do not coincide.
            const int xl = m_ml + (m_ff - 2 * m_r) / 2 - m_xd;
            dc.DrawLine(x, yc, xl, yc);
            dc.DrawLine(xl, yc, xl, y1);
            DrawArrowUpDown(dc, xl, y1 + 1, true);
        }
        if (interPass)
        {
            const int xi = m_ml + (m_ff - 2 * m_r) / 2 - 3 * m_xd;
            dc.DrawLine(x, yc + m_co, xi, yc + m_co);
            dc.DrawLine(xi, yc + m_co, xi, y1);
            DrawArrowUpDown(dc, xi, y1 + 1, true);
        }
        if (m_closedCircuit && (m_mode == Combined || m_mode == ClosedCircuit))
        {
            // Unlike the other returns, the closed-circuit loop joins the feed after the pump:
            // with a feed section of 60 that is at 57, beyond the pump's right edge at 48.
            const int xe = m_ml + (m_ff - 2 * m_r) / 2 + 5 * m_xd;
            const int ye = yc + m_co;
            dc.DrawLine(x, ye, xe, ye);
            DrawERDPump(dc, xe + 2 * m_r, ye, m_r);
            dc.DrawLine(xe, ye, xe, y1);
            DrawArrowUpDown(dc, xe, y1 + 1, true);
            // Combined operation also needs a way out for the concentrate, so the loop gets a
            // downward branch; pure closed circuit has none.
            if (m_mode == Combined)
            {
                dc.DrawLine(xe, ye, xe, yc + 2 * m_co);
                DrawArrowUpDown(dc, xe, yc + 2 * m_co + 1, false);
            }
        }
        else if (m_closedCircuit && m_mode == PlugFlow)
        {
            dc.DrawLine(x, yc + m_co, x, yc + 2 * m_co);
            DrawArrowUpDown(dc, x, yc + 2 * m_co + 1, false);
        }
    }
    else if (p.passIndex == 1 && concentrateRecirculation)
    {
        if (interPass)
        {
            dc.DrawLine(x, yc + o, m_ml, yc + o);
            DrawArrowLeftRight(dc, m_ml, yc + o, true);
        }
        if (local)
        {
            // With a recovery device the return leaves at the lower level, the same height to
            // which DrawERD shifts the device in this case.
            const int yk = hasErd ? yc + o : yc;
            const int xl = m_ml + (m_ff - 2 * m_r) / 2 - m_xd;
            dc.DrawLine(x, yk, xl, yk);
            dc.DrawLine(xl, yk, xl, y1);
            DrawArrowUpDown(dc, xl, y1 + 1, true);
        }
    }
}

void ROPassDiagram::DrawERD(wxDC& dc, int erdStage, int n)
{
    const ROPassFeatures& p = *m_pass;
    const int xc = XM(n);
    int yl = (p.isobaricErd && n == 1) ? m_mt + m_gy + 2 * m_sh + m_cl : YB(n) + m_cl;
    // Matches the longer concentrate line of a recirculating second pass, so the device meets the
    // end of that line.
    if (p.passIndex == 1 && p.concentrateRecirculation)
        yl += m_co;
    int bx = 0, by = 0;
    GetPositionBoosterForERD(erdStage, &bx, &by);
    const wxPen previous = dc.GetPen();
    const int r = m_r;

    if (!p.isobaricErd)
    {
        dc.DrawLine(xc, yl, bx + 2 * r, yl);
        DrawERDPump(dc, bx, yl, r);
        const int xo = bx - m_ew;
        dc.DrawLine(bx, yl, xo, yl);
        // A later pass with inter-pass recirculation sends its concentrate on, so the outlet is
        // not drawn.
        if (!(p.passIndex != 0 && p.interPassRecirculation))
        {
            const int xv = p.concentrateRecirculation ? m_ml + (m_ff - 2 * r) / 2 - m_xd : xo;
            dc.DrawLine(xv, yl, xv, yl + m_eh);
            DrawArrowUpDown(dc, xv, yl + m_eh + 1, false);
        }
        wxPen shaft(*wxGREY_PEN);
        shaft.SetStyle(wxPENSTYLE_LONG_DASH);
        dc.SetPen(shaft);
        // The dashed line stands for the shaft: device and driven pump share the same x, so it
        // joins their centres vertically.
        dc.DrawLine(bx + r, yl - r, bx + r, by + r);
        dc.SetPen(previous);
        const int textWidth = dc.GetTextExtent("ERD").GetWidth();
        // The label is right-aligned against the shaft at mid-height; the lower bound of 0 keeps
        // it on the canvas when the device is under the feed pump.
        dc.DrawText("ERD", std::max(0, bx + r - textWidth - 3), (by + r) + ((yl - r) - (by + r)) / 2 - 5);
    }
    else
    {
        const int s = r - 2;
        // Replaces the pump that DrawFeedFirstStage left out, moved left to make room for the
        // pipes of the device.
        DrawPump(dc, bx - r / 2 - 3, by, r);
        const int X = bx + (3 * s) / 2;
        if (n == 1)
            dc.DrawLine(xc, YB(1), xc, yl);
        dc.DrawLine(xc, yl, X, yl);
        DrawArrowLeftRight(dc, X, yl, true);
        // The exchanger is a box of two cells, each s high and 2 * s wide. With a radius of 8, s
        // is 6, so the edges lie at yl + 3, yl - 3 and yl - 9. Concentrate passes through the
        // lower cell at yl and feed through the upper one at yl - 6.
        const int ya = yl + s / 2;
        const int ym = ya - s;
        const int yt = ym - s;
        const int xl = X - 2 * s;
        dc.DrawLine(X, ya, X, yt);
        dc.DrawLine(X, yt, xl, yt);
        dc.DrawLine(xl, yt, xl, ya);
        dc.DrawLine(xl, ya, X, ya);
        dc.DrawLine(X, ym, xl, ym);
        const int xo = xl - r + 1;
        dc.DrawLine(xl, yl, xo, yl);
        dc.DrawLine(xo, yl, xo, yl + 2 * s - 1);
        DrawArrowUpDown(dc, xo, yl + 2 * s - 1, false);
        const int yd = yl - s;
        const int xf = xl - r;
        dc.DrawLine(xl, yd, xf, yd);
        // Part of the feed comes down on the left into the upper cell, leaves it on the right and
        // rises through the isobaric pump back to the feed line, so both vertical lines end at by.
        dc.DrawLine(xf, yd, xf, by);
        DrawArrowLeftRight(dc, xl, yd, false);
        const int yi = yl - 4 * s;
        DrawIsobaricPump(dc, X, yi, s);
        const int xb = X + s;
        dc.DrawLine(xb, yi - s, xb, by);
        DrawArrowUpDown(dc, xb, by + 1, true);
        dc.DrawLine(xb, yi + s, xb, yd);
        dc.DrawLine(xb, yd, X, yd);
        // Above the booster, to its left.
        dc.DrawText("ERD", X - (5 * s) / 2 - 2, yi - 2 * s - 3);
    }
    dc.SetPen(previous);
}

/*
 * Draws a parsed SVG tree into a PDF document, scaled to fit a target rectangle. A first pass over
 * the root's children collects ids, gradients and class rules, and a second pass draws, so a
 * definition may stand after the shapes that use it. Drawing runs through a recursive dispatcher
 * that opens an element's transform and clip, hands the element to the renderer for its name and
 * closes both again. The shape renderers read their numbers, leave out an element with one out of
 * range, and then resolve and apply the style before painting. The lookup maps, the transform
 * stack and the depth and clip counters are members that are reset at each conversion, so one
 * converter handles one drawing at a time.
 */
#include <vncommon/report/SvgToPdfConverter.h>

#include <vnpdf/PdfDocument.h>

#include <wx/tokenzr.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <string>
#include <vector>

namespace
{
// A `use` may refer to a group that refers back to it; references nest at most this deep.
constexpr int kMaxUseDepth = 32;
// Font sizes past this are no text size but a broken file; the font engine fails on them and
// takes the whole page with it.
constexpr double kMaxFontSize = 10000;
// Groups and text spans nest at most this deep; what lies deeper is not drawn, so that a
// hostile file cannot exhaust the stack.
constexpr int kMaxNesting = 200;
// Coordinates, lengths and transform entries of a drawing stay within this size: a drawing is
// scaled into its frame, and a number beyond it is no drawing but a broken file, which would make
// the PDF layer trace a curve of astronomical size (a circle of a 42-digit radius took minutes
// and gigabytes). An element holding such a number is not drawn.
constexpr double kMaxDrawingNumber = 1e7;

// An empty list passes, which lets a close command without parameters through. The limit itself is
// allowed: 1e7 passes, 10000001 and NaN do not.
template <class Numbers>
bool WithinDrawing(const Numbers& numbers)
{
    return std::all_of(std::begin(numbers), std::end(numbers),
                       [](double v) { return std::isfinite(v) && std::fabs(v) <= kMaxDrawingNumber; });
}

// A braced list cannot be deduced by the template above, so this overload accepts it. The explicit
// template argument in the call matters: without it the call would pick this function again and
// recurse without end.
bool WithinDrawing(std::initializer_list<double> numbers)
{
    return WithinDrawing<std::initializer_list<double>>(numbers);
}

wxString Attr(const wxXmlNode* node, const wxString& name)
{
    // A missing attribute and an empty one both come back as empty text, and the callers treat
    // them alike.
    return node->GetAttribute(name, wxString());
}

wxString Trimmed(wxString text)
{
    text.Trim(true).Trim(false);
    return text;
}

// The whole text as a finite number with a point as decimal separator.
bool ReadsCompletely(const wxString& text, double& value)
{
    // On "12px" the value has already become 12 when the result is false, so a caller must look at
    // the result before it uses the value.
    const std::string s = text.ToStdString();
    if (s.empty())
        return false;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // One leading "+" is allowed, which the conversion does not take; a sign after it is none.
    if (*begin == '+')
    {
        ++begin;
        if (begin != end && (*begin == '-' || *begin == '+'))
            return false;
    }
    // "nan" and "inf" are no SVG numbers; they would reach the page as coordinates.
    const auto result = std::from_chars(begin, end, value);
    // All of the text must be used up: "12.5" and "+3" are accepted, "12px" leaves text over and
    // "1e999" is out of range, so both are refused.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

// The number at the start of the text; text after it (a unit) is ignored; 0 without one.
double LeadingNumber(const wxString& text)
{
    const std::string s = Trimmed(text).ToStdString();
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    // The scan only marks how far a number could reach. A sign is accepted right after an exponent
    // letter, and looking at s[i - 1] stays within the text because a sign at index 0 was consumed
    // above. "1e-3px" is marked up to the "3" and gives 0.001; "1.5em" is marked up to the "e" and
    // still gives 1.5.
    while (i < s.size() && (std::isdigit(static_cast<unsigned char>(s[i])) || s[i] == '.' || s[i] == 'e' ||
                            s[i] == 'E' || ((s[i] == '-' || s[i] == '+') && (s[i - 1] == 'e' || s[i - 1] == 'E'))))
        ++i;
    // from_chars stops at the longest valid prefix itself.
    const char* begin = s.data();
    // from_chars takes a leading minus but no plus. The plus is already counted in i, so the start
    // cannot move past the end of the range.
    if (!s.empty() && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, s.data() + i, value);
    return result.ec == std::errc() ? value : 0.0;
}

// A font size given as text; one that is not a positive size of sensible magnitude keeps the
// size in force.
double FontSize(const wxString& text, double inForce)
{
    // With 12 in force, "18px" gives 18, while "large", "0", "-3" and "20000" all leave it at 12.
    const double size = LeadingNumber(text);
    return size > 0 && size <= kMaxFontSize ? size : inForce;
}

// Runs of separators count as one, so "1, 2" split at comma and space gives two pieces. Use it
// where empty pieces carry no meaning, as in point lists and transform arguments.
std::vector<wxString> Split(const wxString& text, const wxString& separators)
{
    std::vector<wxString> pieces;
    wxStringTokenizer tokens(text, separators, wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        pieces.push_back(tokens.GetNextToken());
    return pieces;
}

// Empty pieces are kept, so the number of pieces is the number of separators plus one: "1,,2"
// gives three and an empty text gives one. The colour parser depends on this to count components.
std::vector<wxString> SplitKeepEmpty(const wxString& text, wxUniChar separator)
{
    std::vector<wxString> pieces;
    wxString rest = text;
    while (true)
    {
        const int at = rest.Find(separator);
        if (at == wxNOT_FOUND)
        {
            pieces.push_back(rest);
            return pieces;
        }
        pieces.push_back(rest.Left(static_cast<size_t>(at)));
        rest = rest.Mid(static_cast<size_t>(at) + 1);
    }
}

std::vector<double> DashArray(const wxString& text)
{
    std::vector<double> dashes;
    // An empty piece reads as 0 and keeps its place: "4,,2" becomes 4, 0, 2.
    for (const wxString& piece : SplitKeepEmpty(text, ','))
        dashes.push_back(LeadingNumber(Trimmed(piece)));
    return dashes;
}

bool IsElement(const wxXmlNode* node)
{
    return node && node->GetType() == wxXML_ELEMENT_NODE;
}

// The colours of a gradient's stops, in order; a `stop-color` in the stop's
// inline style wins over the attribute, and black stands in for neither.
std::vector<wxColour> StopColours(const wxXmlNode* gradient)
{
    std::vector<wxColour> stops;
    for (const wxXmlNode* child = gradient->GetChildren(); child; child = child->GetNext())
    {
        if (!IsElement(child) || child->GetName() != "stop")
            continue;
        wxString colour = child->GetAttribute("stop-color", "#000000");
        for (const wxString& piece : SplitKeepEmpty(Attr(child, "style"), ';'))
        {
            const wxString trimmed = Trimmed(piece);
            if (trimmed.StartsWith("stop-color:"))
            {
                // "stop-color:" is 11 characters long, so "stop-color: red" leaves "red" after
                // trimming. The first such declaration in the style is the one taken.
                colour = Trimmed(trimmed.Mid(11));
                break;
            }
        }
        stops.push_back(SvgToPdfConverter::ParseColour(colour));
    }
    return stops;
}

// Balances a StartTransform with its StopTransform on every path out of a scope.
class TransformScope
{
public:
    explicit TransformScope(vnpdf::PdfDocument& report)
        : m_report(report)
    {
        m_report.StartTransform();
    }
    ~TransformScope() { m_report.StopTransform(); }
    // A copy would call StopTransform a second time for a single StartTransform, so copying is
    // ruled out.
    TransformScope(const TransformScope&) = delete;
    TransformScope& operator=(const TransformScope&) = delete;

private:
    vnpdf::PdfDocument& m_report;
};
} // namespace

SvgToPdfConverter::SvgToPdfConverter()
    : m_parser(std::make_unique<SvgPathParser>())
{
}

SvgToPdfConverter::~SvgToPdfConverter() = default;

// Returns false without touching the document when the root or the report is null. The offsets x
// and y count from the document's current position, and they and the size are in the document's
// own unit. Both ways out, the normal one and an exception, leave the unit at mm and the position
// where it was. The tree must stay alive for the whole call, because the id map holds plain
// pointers into it.
bool SvgToPdfConverter::ConvertSvgToPdf(const wxXmlNode* root, vnpdf::PdfDocument* report, double x, double y,
                                        double width, double height)
{
    if (!root || !report)
        return false;
    vnpdf::PdfDocument& pdf = *report;
    const double x0 = pdf.GetX();
    const double y0 = pdf.GetY();

    // The drawing is anchored at the top left corner of the target; from here on
    // every number is a point, scaled to SVG user units below.
    pdf.StartTransform();
    // The factor has to be read before the unit changes to points, since it turns the caller's
    // lengths into points. With a millimetre unit it is about 2.835, so a width of 100 becomes
    // about 283.5.
    const double k = pdf.GetScaleFactor();
    pdf.Translate(x0 + x, y0 + y);
    pdf.StartTransform();
    pdf.SetUnit("pt");
    const double targetWidth = k * width;
    const double targetHeight = k * height;

    // What is left from the last drawing must go: the element pointers lead into its tree, and the
    // gradient numbers belong to the document it was drawn into. The counters are reset too, as an
    // exception may have left them raised.
    m_elementsById.clear();
    m_gradientsById.clear();
    m_classStyles.clear();
    m_transformStack = {};
    m_clipActive = false;
    m_clipsInForce = 0;
    m_useDepth = 0;
    m_depth = 0;

    m_viewBox = m_parser->ParseViewBox(Attr(root, "viewBox"));
    const double rootWidth = GetNumberAttribute(root, "width", 0);
    const double rootHeight = GetNumberAttribute(root, "height", 0);
    // Stays 1, one point for each user unit, when the drawing has neither a viewBox nor a positive
    // width and height.
    double s = 1.0;
    if (m_viewBox.valid)
    {
        // The smaller of the two ratios; a side of 0 bounds nothing, so the other side alone
        // fits the drawing. With no positive side, or a negative one, there is no ratio that
        // draws within the target (an infinite scale, a mirrored drawing over the page beside
        // it): the drawing then takes the scale used when there is no target.
        s = 0.264583;
        // A viewBox of 200 by 100 in a target of 400 by 300 points has the ratios 2 and 3; the
        // smaller one, 2, is taken, and the drawing covers 400 by 200 points.
        if (targetWidth > 0 && targetHeight > 0 && m_viewBox.width >= 0 && m_viewBox.height >= 0 &&
            (m_viewBox.width > 0 || m_viewBox.height > 0))
        {
            double fit = std::numeric_limits<double>::max();
            if (m_viewBox.width > 0)
                fit = std::min(fit, targetWidth / m_viewBox.width);
            if (m_viewBox.height > 0)
                fit = std::min(fit, targetHeight / m_viewBox.height);
            if (std::isfinite(fit) && fit > 0)
                s = fit;
        }
    }
    else if (rootWidth > 0 && rootHeight > 0)
    {
        // Without a viewBox the root's own width and height are fitted in the same way. Their
        // units are cut off and not converted, so "100mm" counts as 100 user units.
        s = (targetWidth > 0 && targetHeight > 0) ? std::min(targetHeight / rootHeight, targetWidth / rootWidth)
                                                  : 0.264583;
    }
    m_scale = s;
    // The scale is passed in percent and about the origin, which the translation above has moved
    // to the target's corner: s = 2 is passed as 200.
    pdf.Scale(100 * s, 100 * s, 0, 0);

    try
    {
        // This pass must be finished before anything is drawn, because shapes look up ids,
        // gradients and class rules by name. Only direct children of a defs element are
        // registered, so a reference to an id elsewhere in the drawing finds nothing.
        for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        {
            if (!IsElement(child))
                continue;
            if (child->GetName() == "defs")
            {
                for (const wxXmlNode* def = child->GetChildren(); def; def = def->GetNext())
                {
                    if (!IsElement(def))
                        continue;
                    const wxString id = Attr(def, "id");
                    if (!id.empty())
                        m_elementsById[id] = def;
                    if (def->GetName() == "linearGradient")
                        RegisterLinearGradient(def, pdf);
                    else if (def->GetName() == "radialGradient")
                        RegisterRadialGradient(def, pdf);
                }
            }
            else if (child->GetName() == "style")
                ParseStyleSheet(child);
        }
        // Definitions are skipped here; what they hold reaches the page only through a reference,
        // such as a use element or a clip path.
        for (const wxXmlNode* child = root->GetChildren(); child; child = child->GetNext())
        {
            if (child->GetName() != "defs" && child->GetName() != "style")
                RenderElement(child, pdf);
        }
    }
    catch (...)
    {
        // Leave the report's state balanced before the error travels on.
        for (; m_clipsInForce > 0; --m_clipsInForce)
            pdf.UnsetClipping();
        m_clipActive = false;
        // The stack has one entry for each transform that RenderElement opened and did not close,
        // so emptying it gives the right number of stops. The scope objects in the renderers have
        // already closed their own transforms while the exception travelled here.
        while (!m_transformStack.empty())
        {
            m_transformStack.pop();
            pdf.StopTransform();
        }
        // These two stops match the two starts at the top of the method, the outer one around the
        // move to the target and the inner one around the scaling.
        pdf.StopTransform();
        pdf.StopTransform();
        pdf.SetUnit("mm");
        pdf.SetX(x0);
        pdf.SetY(y0, false);
        throw;
    }

    pdf.StopTransform();
    pdf.StopTransform();
    // The saved position was read before the switch to points, so it is written back only once the
    // unit is mm again.
    pdf.SetUnit("mm");
    pdf.SetX(x0);
    pdf.SetY(y0, false);
    return true;
}

// Draws one element and, for a group, everything under it. Children of a group get its transform
// and clip through the state of the page, so both are opened before the dispatch and closed after
// it. An element with an unknown name draws nothing, but its transform and clip are still opened
// and closed in balance.
void SvgToPdfConverter::RenderElement(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    if (!IsElement(node) || m_depth >= kMaxNesting)
        return;
    // Counts the level down on each way out of the method, the early returns below and exceptions
    // included. RenderTspan uses the same counter, so groups and spans share one limit.
    struct Nested
    {
        int& depth;
        explicit Nested(int& d) : depth(d) { ++depth; }
        ~Nested() { --depth; }
    } nested(m_depth);
    const wxString transform = Attr(node, "transform");
    if (!transform.empty())
    {
        const SvgMatrix m = ParseTransform(transform);
        // This return and the next must stay ahead of StartTransform, because they skip the
        // closing code at the end. The second one tests the determinant: scale(0) gives 0, and so
        // does matrix(1 2 2 4 0 0) with 1 * 4 - 2 * 2.
        if (!WithinDrawing({m.a, m.b, m.c, m.d, m.e, m.f}))
            return;
        // A matrix that flattens the element onto a line or a point leaves nothing of it to see,
        // and the page takes no such matrix: the element is left out like one of no size.
        if (!(std::fabs(m.a * m.d - m.b * m.c) > 0))
            return;
        report.StartTransform();
        report.Transform(m.a, m.b, m.c, m.d, m.e, m.f);
        // The entry records that a transform is open. If a renderer throws, the handler in
        // ConvertSvgToPdf reads from the stack how many it must close.
        m_transformStack.push(m);
    }
    // Each element takes away the clip it set itself: clips set inside one another are taken
    // away in turn, and an element whose clip is not found takes away none of an outer one.
    const wxString clipPath = Attr(node, "clip-path");
    // The clip is set after the element's transform, so its outline is read in the element's own
    // coordinates. The result must be remembered, since only a clip that was really set may be
    // removed below.
    const bool clipped = !clipPath.empty() && ApplyClipPath(ExtractUrlId(clipPath), report);

    const wxString name = node->GetName();
    if (name == "path")
        RenderPath(node, report);
    else if (name == "rect")
        RenderRect(node, report);
    else if (name == "circle")
        RenderCircle(node, report);
    else if (name == "ellipse")
        RenderEllipse(node, report);
    else if (name == "line")
        RenderLine(node, report);
    else if (name == "polyline" || name == "polygon")
        RenderPolygon(node, report);
    else if (name == "use")
        RenderUse(node, report);
    else if (name == "text")
        RenderText(node, report);
    else if (name == "g")
    {
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
            RenderElement(child, report);
    }

    // Closing runs in the reverse order of opening: first the clip, then the transform around it.
    if (clipped)
    {
        report.UnsetClipping();
        --m_clipsInForce;
        m_clipActive = m_clipsInForce > 0;
    }
    // The test is on the text, as it was when the transform was opened. A transform that
    // ParseTransform does not recognise was still pushed, with the default matrix, and is
    // therefore closed here as well.
    if (!transform.empty() && !m_transformStack.empty())
    {
        m_transformStack.pop();
        report.StopTransform();
    }
}

void SvgToPdfConverter::RenderPath(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const wxString data = Attr(node, "d");
    if (data.empty())
        return;
    // After the conversion only absolute commands are left, so the switch below needs no relative
    // cases. A single parameter out of range then drops the whole path before any of it reaches
    // the page.
    const auto commands = m_parser->ConvertToAbsolute(m_parser->ParsePathData(data));
    for (const SvgPathCommand& c : commands)
        if (!WithinDrawing(c.params))
            return;
    TransformScope scope(report);
    const SvgStyle style = ResolveStyle(node);
    ApplyStyle(style, report);
    const int paint = GetPaintStyle(style);

    // The pair cx, cy is the current point, which horizontal and vertical lines need for their
    // missing coordinate. The pair px, py is the last control point, which the smooth curve
    // commands mirror.
    double cx = 0, cy = 0, px = 0, py = 0;
    bool started = false;
    // The page is given cubic curves, so a quadratic one is raised to a cubic whose control points
    // lie two thirds of the way from each end to the quadratic control point. From (0, 0) through
    // (3, 3) to (6, 0) they become (2, 2) and (4, 2).
    auto quadratic = [&](double qx, double qy, double x, double y) {
        report.CurveTo(cx + 2.0 / 3.0 * (qx - cx), cy + 2.0 / 3.0 * (qy - cy), x + 2.0 / 3.0 * (qx - x),
                       y + 2.0 / 3.0 * (qy - y), x, y);
        px = qx;
        py = qy;
        cx = x;
        cy = y;
    };
    for (const SvgPathCommand& c : commands)
    {
        // Guards the indexed reads below, which take the full parameter count of the command for
        // granted.
        if (c.params.size() < SvgPathParser::ParameterCount(c.type))
            continue;
        // Commands ahead of the first move have no starting point and are skipped.
        if (!started && c.type != SvgPathParser::MoveTo)
            continue;
        const auto& p = c.params;
        switch (c.type)
        {
        case SvgPathParser::MoveTo:
            report.MoveTo(p[0], p[1]);
            started = true;
            cx = p[0];
            cy = p[1];
            break;
        case SvgPathParser::LineTo:
            report.LineTo(p[0], p[1]);
            cx = p[0];
            cy = p[1];
            break;
        case SvgPathParser::HorizontalTo:
            report.LineTo(p[0], cy);
            cx = p[0];
            break;
        case SvgPathParser::VerticalTo:
            report.LineTo(cx, p[0]);
            cy = p[0];
            break;
        case SvgPathParser::CurveTo:
            report.CurveTo(p[0], p[1], p[2], p[3], p[4], p[5]);
            px = p[2];
            py = p[3];
            cx = p[4];
            cy = p[5];
            break;
        case SvgPathParser::SmoothCurveTo:
            // The first control point is the previous one mirrored at the current point: with the
            // point at (10, 0) and the last control at (8, 4) it is (12, -4).
            report.CurveTo(2 * cx - px, 2 * cy - py, p[0], p[1], p[2], p[3]);
            px = p[0];
            py = p[1];
            cx = p[2];
            cy = p[3];
            break;
        case SvgPathParser::QuadTo:
            quadratic(p[0], p[1], p[2], p[3]);
            break;
        case SvgPathParser::SmoothQuadTo:
            quadratic(2 * cx - px, 2 * cy - py, p[0], p[1]);
            break;
        case SvgPathParser::ArcTo:
            // Arcs are drawn as straight lines to their end point.
            report.LineTo(p[5], p[6]);
            cx = p[5];
            cy = p[6];
            break;
        case SvgPathParser::ClosePath:
            report.ClosePath(paint);
            break;
        default:
            break;
        }
    }
    // Without a move no path was begun, so there is none to end.
    if (started)
        report.EndPath(paint);
}

void SvgToPdfConverter::RenderRect(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const double x = GetNumberAttribute(node, "x", 0);
    const double y = GetNumberAttribute(node, "y", 0);
    const double w = GetNumberAttribute(node, "width", 0);
    const double h = GetNumberAttribute(node, "height", 0);
    const double rx = GetNumberAttribute(node, "rx", 0);
    const double ry = GetNumberAttribute(node, "ry", 0);
    // The check comes before the style is applied, so a rectangle that is left out does not change
    // the colours or line settings of the page. The other shape renderers keep the same order.
    if (!WithinDrawing({x, y, w, h, rx, ry}))
        return;
    const SvgStyle style = ResolveStyle(node);
    ApplyStyle(style, report);
    // One radius serves both directions: rx = 0 with ry = 4 gives 4, and rx = 5 with ry = 9 gives
    // 5.
    const double radius = rx > 0 ? rx : ry;
    if (radius > 0)
        report.RoundedRect(x, y, w, h, radius, vnpdf::PdfCorner::All, GetPaintStyle(style));
    else
        report.Rect(x, y, w, h, GetPaintStyle(style));
}

void SvgToPdfConverter::RenderCircle(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    // A missing or unreadable number reads as 0, so a circle without a centre sits at the origin
    // of the drawing.
    const double cx = GetNumberAttribute(node, "cx", 0);
    const double cy = GetNumberAttribute(node, "cy", 0);
    const double r = GetNumberAttribute(node, "r", 0);
    if (!WithinDrawing({cx, cy, r}))
        return;
    const SvgStyle style = ResolveStyle(node);
    ApplyStyle(style, report);
    report.Circle(cx, cy, r, 0, 360, GetPaintStyle(style), 8);
}

void SvgToPdfConverter::RenderEllipse(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const double cx = GetNumberAttribute(node, "cx", 0);
    const double cy = GetNumberAttribute(node, "cy", 0);
    const double rx = GetNumberAttribute(node, "rx", 0);
    const double ry = GetNumberAttribute(node, "ry", 0);
    if (!WithinDrawing({cx, cy, rx, ry}))
        return;
    const SvgStyle style = ResolveStyle(node);
    ApplyStyle(style, report);
    report.Ellipse(cx, cy, rx, ry, 0, 0, 360, GetPaintStyle(style), 8, false);
}

void SvgToPdfConverter::RenderLine(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const double x1 = GetNumberAttribute(node, "x1", 0);
    const double y1 = GetNumberAttribute(node, "y1", 0);
    const double x2 = GetNumberAttribute(node, "x2", 0);
    const double y2 = GetNumberAttribute(node, "y2", 0);
    if (!WithinDrawing({x1, y1, x2, y2}))
        return;
    ApplyStyle(ResolveStyle(node), report);
    report.Line(x1, y1, x2, y2);
}

void SvgToPdfConverter::RenderPolygon(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const wxString points = Attr(node, "points");
    if (points.empty())
        return;
    const std::vector<wxString> tokens = Split(points, " ,\t\n\r");
    std::vector<double> xs, ys;
    // Numbers are taken in pairs and an odd one at the end is dropped: "0,0 10,0 10" gives two
    // points. Writing the test as i + 1 < size also holds for an empty list, where size - 1 would
    // wrap around.
    for (size_t i = 0; i + 1 < tokens.size(); i += 2)
    {
        double x = 0, y = 0;
        // A pair counts only if both of its numbers can be read, which keeps the two lists the
        // same length.
        if (ReadsCompletely(tokens[i], x) && ReadsCompletely(tokens[i + 1], y))
        {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    if (xs.empty() || !WithinDrawing(xs) || !WithinDrawing(ys))
        return;
    const SvgStyle style = ResolveStyle(node);
    ApplyStyle(style, report);
    report.Polygon(xs, ys, GetPaintStyle(style));
}

void SvgToPdfConverter::RenderUse(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    // The prefixed attribute is preferred, and the plain href is read only when the prefixed one
    // is empty.
    wxString reference = Attr(node, "xlink:href");
    if (reference.empty())
        reference = Attr(node, "href");
    // Only references within the drawing, written "#id", are followed. The depth test ends a chain
    // that leads back to itself: a group that uses itself is entered at most 32 times through such
    // references.
    if (!reference.StartsWith("#") || m_useDepth >= kMaxUseDepth)
        return;
    const auto it = m_elementsById.find(reference.Mid(1));
    if (it == m_elementsById.end())
        return;
    const double x = GetNumberAttribute(node, "x", 0);
    const double y = GetNumberAttribute(node, "y", 0);
    if (!WithinDrawing({x, y}))
        return;
    TransformScope scope(report);
    // A matrix that only shifts: the referenced element is drawn as it was defined, moved by x and
    // y. The scope object takes the shift back afterwards.
    report.Transform(1, 0, 0, 1, x, y);
    // If the call below throws, the count stays raised until the reset at the start of the next
    // conversion.
    ++m_useDepth;
    RenderElement(it->second, report);
    --m_useDepth;
}

// Returns true only when a clip was set, and the caller must then remove it with UnsetClipping and
// lower m_clipsInForce. An unknown id, or one that names something other than a clipPath, returns
// false and the element is drawn without a clip of its own.
bool SvgToPdfConverter::ApplyClipPath(const wxString& id, vnpdf::PdfDocument& report)
{
    const auto it = m_elementsById.find(id);
    if (it == m_elementsById.end() || it->second->GetName() != "clipPath")
        return false;
    report.ClippingPath();
    for (const wxXmlNode* child = it->second->GetChildren(); child; child = child->GetNext())
    {
        if (!IsElement(child))
            continue;
        if (child->GetName() == "path")
        {
            bool started = false;
            for (const SvgPathCommand& c : m_parser->ConvertToAbsolute(m_parser->ParsePathData(Attr(child, "d"))))
            {
                // Only move, line and close commands contribute to the clip outline, and a line or
                // close counts only after a move.
                if (c.type == SvgPathParser::MoveTo && c.params.size() >= 2)
                {
                    report.MoveTo(c.params[0], c.params[1]);
                    started = true;
                }
                else if (started && c.type == SvgPathParser::LineTo && c.params.size() >= 2)
                    report.LineTo(c.params[0], c.params[1]);
                else if (started && c.type == SvgPathParser::ClosePath)
                    report.ClosePath(vnpdf::PdfStyle::None);
            }
        }
        else if (child->GetName() == "rect" &&
                 WithinDrawing({GetNumberAttribute(child, "x", 0), GetNumberAttribute(child, "y", 0),
                                GetNumberAttribute(child, "width", 0), GetNumberAttribute(child, "height", 0)}))
        {
            report.ClippingRect(GetNumberAttribute(child, "x", 0), GetNumberAttribute(child, "y", 0),
                                GetNumberAttribute(child, "width", 0), GetNumberAttribute(child, "height", 0),
                                false);
        }
    }
    report.EndPath(vnpdf::PdfStyle::None);
    // Counted even if no child added an outline, because the clipping path was opened and ended in
    // any case and has to be undone.
    ++m_clipsInForce;
    m_clipActive = true;
    return true;
}

// Returns the default for a null node, for a missing or empty attribute and for text that is not a
// plain number once its unit is gone. Units are cut off without conversion: "12px" and "12mm" both
// give 12, while "50%" gives the default.
double SvgToPdfConverter::GetNumberAttribute(const wxXmlNode* node, const wxString& name, double defaultValue)
{
    wxString text = node ? Attr(node, name) : wxString();
    if (text.empty())
        return defaultValue;
    text = Trimmed(text);
    for (const char* unit : {"px", "pt", "mm", "cm", "in"})
    {
        if (text.EndsWith(unit))
        {
            // Each unit in the list has two characters; a longer one would need its own length
            // here.
            text.RemoveLast(2);
            break;
        }
    }
    double value = 0;
    return ReadsCompletely(text, value) ? value : defaultValue;
}

wxString SvgToPdfConverter::ExtractUrlId(const wxString& text)
{
    // "url(#clip1)" has 11 characters; leaving out the 5 in front and the bracket at the end gives
    // the 5 of "clip1". Text of another form is returned unchanged and is then looked up as it
    // stands.
    if (text.StartsWith("url(#") && text.EndsWith(")"))
        return text.Mid(5, text.length() - 6);
    return text;
}

SvgMatrix SvgToPdfConverter::ParseTransform(const wxString& text)
{
    SvgMatrix m;
    const bool translate = text.StartsWith("translate(");
    const bool scale = text.StartsWith("scale(");
    const bool matrix = text.StartsWith("matrix(");
    // Any other function name leaves the default matrix, so the element is drawn as if it had no
    // transform.
    if (!translate && !scale && !matrix)
        return m;
    const int open = text.Find('(');
    const int close = text.Find(')', true);
    if (open == wxNOT_FOUND || close == wxNOT_FOUND || close <= open)
        return m;
    const std::vector<wxString> args =
        Split(text.Mid(static_cast<size_t>(open) + 1, static_cast<size_t>(close - open - 1)), ", \t");
    if (translate)
    {
        // A missing second value is 0: translate(10) moves by 10 across and by nothing down.
        m.e = args.size() > 0 ? LeadingNumber(args[0]) : 0;
        m.f = args.size() > 1 ? LeadingNumber(args[1]) : 0;
    }
    else if (scale)
    {
        // A single factor serves both directions and a second one replaces the vertical factor:
        // scale(2) gives 2 and 2, scale(2,3) gives 2 and 3.
        if (!args.empty())
            m.a = m.d = LeadingNumber(args[0]);
        if (args.size() > 1)
            m.d = LeadingNumber(args[1]);
    }
    else
    {
        std::vector<double> numbers;
        for (const wxString& arg : args)
        {
            double value = 0;
            if (ReadsCompletely(arg, value))
                numbers.push_back(value);
        }
        // A matrix counts only with exactly six readable numbers. One that cannot be read is left
        // out above, which leaves five, and the default matrix stays.
        if (numbers.size() == 6)
            m = SvgMatrix{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
    }
    return m;
}

// ----- paint styles -----

SvgStyle SvgToPdfConverter::ResolveStyle(const wxXmlNode* node, const SvgStyle* parent)
{
    // The sources are applied from weakest to strongest: the parent's style or the defaults, the
    // class rule, the inline style, and last the element's own attributes. Changing the order of
    // these blocks changes which of them wins.
    SvgStyle style = parent ? *parent : SvgStyle();
    const auto rule = m_classStyles.find(Attr(node, "class"));
    // The rule replaces the style as a whole and is not merged with it, so a span with a matching
    // class starts from the rule and not from what its parent passed in.
    if (rule != m_classStyles.end())
        style = m_parser->ParseStyle(rule->second);

    bool inlineWidth = false;
    const wxString inlineStyle = Attr(node, "style");
    if (!inlineStyle.empty())
    {
        const SvgStyle parsed = m_parser->ParseStyle(inlineStyle);
        if (!parsed.fill.empty())
            style.fill = parsed.fill;
        if (!parsed.stroke.empty())
            style.stroke = parsed.stroke;
        if (!parsed.fillRule.empty())
            style.fillRule = parsed.fillRule;
        // Only a positive width overrides the one so far. The flag records it because the dash
        // attribute below is read only for an element that sets a width itself.
        if (parsed.strokeWidth > 0)
        {
            style.strokeWidth = parsed.strokeWidth;
            inlineWidth = true;
        }
        style.fillOpacity = parsed.fillOpacity;
        style.strokeOpacity = parsed.strokeOpacity;
        if (!parsed.strokeDashArray.empty())
            style.strokeDashArray = parsed.strokeDashArray;
    }
    const wxString fill = Attr(node, "fill");
    if (!fill.empty())
        style.fill = fill;
    const wxString stroke = Attr(node, "stroke");
    if (!stroke.empty())
        style.stroke = stroke;
    const wxString strokeWidth = Attr(node, "stroke-width");
    if (!strokeWidth.empty())
        style.strokeWidth = LeadingNumber(strokeWidth);
    const wxString dashes = Attr(node, "stroke-dasharray");
    // A dash attribute takes effect only together with a stroke width on the same element, given
    // either as an attribute or in the inline style.
    if ((!strokeWidth.empty() || inlineWidth) && !dashes.empty() && dashes != "none")
        style.strokeDashArray = DashArray(dashes);
    return style;
}

void SvgToPdfConverter::ApplyStyle(const SvgStyle& style, vnpdf::PdfDocument& report)
{
    const bool hasFill = !style.fill.empty() && style.fill != "none";
    const bool hasStroke = !style.stroke.empty() && style.stroke != "none";
    // A paint is a colour or a url() reference to a gradient; false for a colour.
    auto useGradient = [&](const wxString& paint) {
        if (!paint.StartsWith("url(#"))
            return false;
        const auto it = m_elementsById.find(ExtractUrlId(paint));
        if (it != m_elementsById.end())
            CreateGradient(it->second, report);
        return true;
    };
    if (hasStroke)
    {
        vnpdf::PdfLineStyle line;
        line.width = style.strokeWidth;
        line.cap = vnpdf::PdfLineCap::Butt;
        line.join = vnpdf::PdfLineJoin::Miter;
        line.dash = style.strokeDashArray;
        line.phase = -1;
        report.SetLineStyle(line);
        if (!useGradient(style.stroke))
            report.SetDrawColour(ParseColour(style.stroke));
        report.SetLineWidth(style.strokeWidth);
    }
    if (hasFill)
    {
        if (!useGradient(style.fill))
            report.SetFillColour(ParseColour(style.fill));
    }
    // Anything but "evenodd", an empty rule included, means the winding rule.
    report.SetFillingRule(style.fillRule == "evenodd" ? vnpdf::PdfFillRule::EvenOdd : vnpdf::PdfFillRule::Winding);
    // A part without paint is set to full opacity, so that a transparency left by an earlier
    // element does not stay in force.
    report.SetAlpha(hasStroke ? style.strokeOpacity : 1.0, hasFill ? style.fillOpacity : 1.0,
                    vnpdf::PdfBlendMode::Normal);
}

int SvgToPdfConverter::GetPaintStyle(const SvgStyle& style)
{
    // The two tests differ on purpose of the SVG defaults: a fill that is not given still fills, a
    // stroke that is not given draws no outline. An empty fill with a red stroke gives FillDraw,
    // and a fill of "none" without a stroke gives None.
    const bool fill = style.fill != "none";
    const bool draw = !style.stroke.empty() && style.stroke != "none";
    return fill ? (draw ? vnpdf::PdfStyle::FillDraw : vnpdf::PdfStyle::Fill)
                : (draw ? vnpdf::PdfStyle::Draw : vnpdf::PdfStyle::None);
}

wxColour SvgToPdfConverter::ParseColour(const wxString& text)
{
    if (text.StartsWith("#"))
    {
        unsigned long v = 0;
        const wxString digits = text.Mid(1);
        // "#FF8000" reads as 0xFF8000 and splits into 255, 128 and 0. Digits that cannot be read
        // fall through to the name lookup further down.
        if (!digits.empty() && digits.ToULong(&v, 16))
            return wxColour((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    else if (text.StartsWith("rgb(") && text.length() > 4)
    {
        // Takes off the 4 characters of "rgb(" and the closing bracket. The length test above
        // matters, because for a shorter text the unsigned subtraction of 5 would wrap around.
        const std::vector<wxString> parts = SplitKeepEmpty(text.Mid(4, text.length() - 5), ',');
        if (parts.size() == 3)
        {
            // All three components must be whole numbers: "rgb(300, -5, 0)" is clamped to 255, 0,
            // 0, while a component such as "50%" cannot be read and sends the text on to the name
            // lookup.
            long c[3] = {0, 0, 0};
            bool ok = true;
            for (int i = 0; i < 3; ++i)
                ok = ok && Trimmed(parts[static_cast<size_t>(i)]).ToLong(&c[i], 10);
            // Components outside 0..255 are clamped.
            if (ok)
                return wxColour(static_cast<unsigned char>(std::clamp(c[0], 0L, 255L)),
                                static_cast<unsigned char>(std::clamp(c[1], 0L, 255L)),
                                static_cast<unsigned char>(std::clamp(c[2], 0L, 255L)));
        }
    }
    // The toolkit resolves colour names and the other notations it knows. Only red, green and blue
    // are copied, so an alpha part is dropped; opacity comes from the style. Text that nothing can
    // read, and empty text, ends as black.
    wxColour colour;
    if (!text.empty() && colour.Set(text) && colour.IsOk())
        return wxColour(colour.Red(), colour.Green(), colour.Blue());
    return *wxBLACK;
}

void SvgToPdfConverter::ParseStyleSheet(const wxXmlNode* styleNode)
{
    for (const wxXmlNode* child = styleNode ? styleNode->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_TEXT_NODE && child->GetType() != wxXML_CDATA_SECTION_NODE)
            continue;
        const wxString text = child->GetContent();
        size_t pos = 0;
        // A simple scan, not a full style sheet reader: from a dot to the next "{" is the class
        // name, and from there to "}" is its body. ".a { fill: red }" stores "fill: red" under
        // "a". A rule that is cut off ends the scan, and a later rule of the same name replaces
        // the earlier one.
        while (pos < text.length())
        {
            const size_t dot = text.find('.', pos);
            if (dot == wxString::npos)
                break;
            const size_t open = text.find('{', dot + 1);
            if (open == wxString::npos)
                break;
            const size_t close = text.find('}', open + 1);
            if (close == wxString::npos)
                break;
            m_classStyles[Trimmed(text.substr(dot + 1, open - dot - 1))] = Trimmed(text.substr(open + 1, close - open - 1));
            // Going on behind the closing brace keeps a decimal point inside the body, as in
            // "stroke-width: 0.5", from being taken for the start of a class name.
            pos = close + 1;
        }
    }
}

void SvgToPdfConverter::RegisterLinearGradient(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const wxString id = Attr(node, "id");
    // The first gradient registered under an id stays, and a second one with that id is not
    // created.
    if (!id.empty() && m_gradientsById.count(id))
        return;
    // The defaults run from (0, 0) to (1, 0), a gradient from left to right.
    const double x1 = GetNumberAttribute(node, "x1", 0);
    const double y1 = GetNumberAttribute(node, "y1", 0);
    const double x2 = GetNumberAttribute(node, "x2", 1);
    const double y2 = GetNumberAttribute(node, "y2", 0);
    const std::vector<wxColour> stops = StopColours(node);
    if (stops.empty())
        return;
    // Only the first and the last stop colour are used; stops between them do not show. A negative
    // number means that no gradient was made, so it is not stored.
    const int number = report.AxialGradient(stops.front(), stops.back(), x1, y1, x2, y2, 1);
    if (!id.empty() && number >= 0)
        m_gradientsById[id] = number;
}

void SvgToPdfConverter::RegisterRadialGradient(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const wxString id = Attr(node, "id");
    if (!id.empty() && m_gradientsById.count(id))
        return;
    const double cx = GetNumberAttribute(node, "cx", 0.5);
    const double cy = GetNumberAttribute(node, "cy", 0.5);
    const double r = GetNumberAttribute(node, "r", 0.5);
    // The focus falls back to the centre read just above, which makes the gradient concentric
    // unless fx or fy says otherwise.
    const double fx = GetNumberAttribute(node, "fx", cx);
    const double fy = GetNumberAttribute(node, "fy", cy);
    const double fr = GetNumberAttribute(node, "fr", 0);
    const std::vector<wxColour> stops = StopColours(node);
    if (stops.empty())
        return;
    const int number = report.RadialGradient(stops.front(), stops.back(), fx, fy, fr, cx, cy, r, 1);
    if (!id.empty() && number >= 0)
        m_gradientsById[id] = number;
}

int SvgToPdfConverter::CreateGradient(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const wxString id = Attr(node, "id");
    const auto known = m_gradientsById.find(id);
    // A gradient registered in the first pass is found here, so each use of it shares one number
    // and does not add another gradient to the document.
    if (!id.empty() && known != m_gradientsById.end())
        return known->second;
    wxColour from = *wxBLACK;
    wxColour to = *wxWHITE;
    bool first = true;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (!IsElement(child) || child->GetName() != "stop")
            continue;
        // The last stop seen ends up in "to" and the first also sets "from". One stop gives a
        // single colour at both ends, and no stop leaves black to white.
        to = ParseColour(Attr(child, "stop-color"));
        if (first)
            from = to;
        first = false;
    }
    int number = -1;
    if (node->GetName() == "linearGradient")
        number = report.AxialGradient(from, to, GetNumberAttribute(node, "x1", 0), GetNumberAttribute(node, "y1", 0),
                                      GetNumberAttribute(node, "x2", 1), GetNumberAttribute(node, "y2", 0), 1);
    else if (node->GetName() == "radialGradient")
    {
        const double cx = GetNumberAttribute(node, "cx", 0.5);
        const double cy = GetNumberAttribute(node, "cy", 0.5);
        const double r = GetNumberAttribute(node, "r", 0.5);
        number = report.RadialGradient(from, to, cx, cy, 0, cx, cy, r, 1);
    }
    if (number >= 0 && !id.empty())
        m_gradientsById[id] = number;
    // The result is -1 for an element that is no gradient, and it is not stored.
    return number;
}

// ----- text -----

wxString SvgToPdfConverter::GatherText(const wxXmlNode* node)
{
    wxString text;
    // Only text directly under the node is joined, CDATA included. The text of nested spans is
    // left out, because RenderTspan draws those itself.
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            text += child->GetContent();
    return text;
}

SvgTextStyle SvgToPdfConverter::ResolveTextStyle(const wxXmlNode* node, const SvgTextStyle* parent)
{
    SvgTextStyle style = parent ? *parent : SvgTextStyle();
    const wxString inlineStyle = Attr(node, "style");
    if (!inlineStyle.empty())
    {
        // The inline style is read before the attributes, so an attribute on the same element
        // wins. Letter and word spacing are read from the inline style alone.
        for (const wxString& piece : SplitKeepEmpty(inlineStyle, ';'))
        {
            const wxString trimmed = Trimmed(piece);
            const int colon = trimmed.Find(':');
            if (colon == wxNOT_FOUND)
                continue;
            const wxString name = Trimmed(trimmed.Left(static_cast<size_t>(colon)));
            const wxString value = Trimmed(trimmed.Mid(static_cast<size_t>(colon) + 1));
            if (name == "font-family")
                style.fontFamily = value;
            else if (name == "font-weight")
                style.fontWeight = value;
            else if (name == "font-style")
                style.fontStyle = value;
            else if (name == "text-anchor")
                style.textAnchor = value;
            else if (name == "text-decoration")
                style.textDecoration = value;
            else if (name == "font-size")
                style.fontSize = FontSize(value, style.fontSize);
            else if (name == "letter-spacing")
                style.letterSpacing = LeadingNumber(value);
            else if (name == "word-spacing")
                style.wordSpacing = LeadingNumber(value);
        }
    }
    // A missing or empty attribute leaves the field as the inline style or the parent set it.
    auto take = [&](const char* name, wxString& field) {
        const wxString value = Attr(node, name);
        if (!value.empty())
            field = value;
    };
    take("font-family", style.fontFamily);
    take("font-weight", style.fontWeight);
    take("font-style", style.fontStyle);
    take("text-anchor", style.textAnchor);
    take("text-decoration", style.textDecoration);
    const wxString size = Attr(node, "font-size");
    if (!size.empty())
        style.fontSize = FontSize(size, style.fontSize);
    return style;
}

void SvgToPdfConverter::ApplyTextStyle(const SvgTextStyle& text, const SvgStyle& paint, vnpdf::PdfDocument& report)
{
    // An empty paint means not given. With neither given, the text is filled in black at full
    // opacity.
    const bool fillGiven = !paint.fill.empty();
    const bool strokeGiven = !paint.stroke.empty();
    report.SetTextRenderMode(fillGiven && strokeGiven ? vnpdf::PdfTextRender::FillStroke
                             : strokeGiven            ? vnpdf::PdfTextRender::Stroke
                                                      : vnpdf::PdfTextRender::Fill);
    report.SetFontSize(text.fontSize);
    const bool painted = fillGiven && paint.fill != "none";
    report.SetTextColour(painted ? ParseColour(paint.fill) : *wxBLACK);
    // One opacity, that of the fill, serves both the outline and the inside of the letters.
    const double alpha = painted ? paint.fillOpacity : 1.0;
    report.SetAlpha(alpha, alpha, vnpdf::PdfBlendMode::Normal);
}

void SvgToPdfConverter::RenderText(const wxXmlNode* node, vnpdf::PdfDocument& report)
{
    const double x = GetNumberAttribute(node, "x", 0);
    const double y = GetNumberAttribute(node, "y", 0);
    const SvgStyle paint = ResolveStyle(node);
    const SvgTextStyle text = ResolveTextStyle(node);
    // A single span anywhere among the children decides how the element is drawn: with spans each
    // child is drawn on its own, without them all text is joined into one line.
    bool hasSpan = false;
    for (const wxXmlNode* child = node->GetChildren(); child && !hasSpan; child = child->GetNext())
        hasSpan = IsElement(child) && child->GetName() == "tspan";
    if (hasSpan)
    {
        for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        {
            if (IsElement(child) && child->GetName() == "tspan")
                RenderTspan(child, report, x, y, text, paint);
            else if (child->GetType() == wxXML_TEXT_NODE && !child->GetContent().empty())
            {
                ApplyTextStyle(text, paint, report);
                report.Text(x, y, child->GetContent());
            }
        }
        return;
    }
    const wxString content = GatherText(node);
    if (!content.empty())
    {
        ApplyTextStyle(text, paint, report);
        report.Text(x, y, content);
    }
}

void SvgToPdfConverter::RenderTspan(const wxXmlNode* node, vnpdf::PdfDocument& report, double px, double py,
                                    const SvgTextStyle& parentText, const SvgStyle& inherited)
{
    // A span's own x replaces the parent's position and dx is added to either: with the parent at
    // 10, dx = 5 gives 15, and x = 40 with dx = 5 gives 45. Nested spans receive the result as
    // their starting point.
    const double x = GetNumberAttribute(node, "x", px) + GetNumberAttribute(node, "dx", 0);
    const double y = GetNumberAttribute(node, "y", py) + GetNumberAttribute(node, "dy", 0);
    const SvgStyle paint = ResolveStyle(node, &inherited);
    const SvgTextStyle text = ResolveTextStyle(node, &parentText);
    const wxString content = GatherText(node);
    if (!content.empty())
    {
        ApplyTextStyle(text, paint, report);
        report.Text(x, y, content);
    }
    // The span's own text has been drawn by now; the limit only stops the descent into deeper
    // spans.
    if (m_depth >= kMaxNesting)
        return;
    ++m_depth;
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
        if (IsElement(child) && child->GetName() == "tspan")
            RenderTspan(child, report, x, y, text, inherited);
    --m_depth;
}

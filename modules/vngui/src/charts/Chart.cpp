/*
 * Draws line charts on a wxGraphicsContext and hands them out on a DC, as a bitmap or as an image
 * file. Each drawing begins with Layout, which derives the axis ranges, the ticks and the hot
 * spots from the layers; MapX, MapY and the drawing steps after it depend on those results.
 * GetHTMLImageMap and HitTest read the hot spots of the latest layout, so a chart has to be laid
 * out before they can find a point. BaseChart paints the background and the texts first, and
 * XYChart then adds the plot area, axes, lines and legend on top, so the plot background covers a
 * text lying beneath it.
 */
#include "vngui/charts/Chart.h"

#include <vngui/app/HandlerGuard.h>

#include <wx/dc.h>
#include <wx/dcgraph.h>
#include <wx/dcmemory.h>
#include <wx/filename.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace vnchart {

namespace {

// Takes a colour packed as 0xTTRRGGBB, where the top byte is transparency, not opacity: 0 is solid
// and 0xFF invisible. It is therefore turned round for wxColour: 0x80FF0000 becomes red with an
// alpha of 127. The fallback replaces kDefaultColour only.
wxColour ToColour(int c, int fallback = 0x000000)
{
    if (c == kDefaultColour)
        c = fallback;
    const unsigned u = static_cast<unsigned>(c);
    return wxColour((u >> 16) & 0xFF, (u >> 8) & 0xFF, u & 0xFF, 255 - ((u >> 24) & 0xFF));
}

// A parsed markup block: font face, size, colour, or a picture.
struct Markup
{
    wxString face;
    bool bold = false, italic = false;
    double size = 0;
    // -2 means that the markup named no colour; TextBox::Draw then uses the colour of the box.
    int colour = -2;
    // Name of the picture as FindResource knows it, without a leading "@/". When it is set, the
    // picture is shown instead of the text.
    wxString image;
    double imageHeight = 0;
    wxString text;
};

// Reads the "<*key=value,...*>" blocks at the start of a text; whatever follows the last of them
// is kept as text, further marks included. "<*font=Times New Roman Bold,size=10*>Title" gives the
// face "Times New Roman", bold, size 10 and the text "Title". Later blocks override earlier ones,
// and unknown keys are skipped.
Markup ParseMarkup(const wxString& source)
{
    Markup m;
    wxString rest = source;
    while (rest.StartsWith("<*"))
    {
        // A block that is never closed ends the reading and stays visible as part of the text.
        const int end = rest.Find("*>");
        if (end == wxNOT_FOUND)
            break;
        const wxString block = rest.Mid(2, end - 2);
        rest = rest.Mid(end + 2);
        wxString items = block;
        while (!items.empty())
        {
            const wxString item = items.BeforeFirst(',');
            items = items.Contains(",") ? items.AfterFirst(',') : wxString();
            const wxString key = item.BeforeFirst('=').Trim().Trim(false);
            const wxString value = item.AfterFirst('=').Trim().Trim(false);
            if (key == "font")
            {
                wxString face = value;
                // The style words are part of the font name in the markup; they are taken out of
                // it and kept as flags.
                if (face.Contains("Italic"))
                {
                    m.italic = true;
                    face.Replace("Italic", "");
                }
                if (face.Contains("Bold"))
                {
                    m.bold = true;
                    face.Replace("Bold", "");
                }
                m.face = face.Trim().Trim(false);
            }
            else if (key == "size")
                value.ToCDouble(&m.size);
            else if (key == "color")
            {
                unsigned long c = 0;
                // Only hexadecimal values with the 0x prefix are taken; with any other value the
                // colour stays as it was.
                if (value.Lower().StartsWith("0x") && value.Mid(2).ToULong(&c, 16))
                    m.colour = static_cast<int>(c);
            }
            else if (key == "img")
                m.image = value.StartsWith("@/") ? value.Mid(2) : value;
            else if (key == "height")
                value.ToCDouble(&m.imageHeight);
        }
    }
    m.text = rest;
    return m;
}

// The face name only chooses a family: a name containing "Times" gives a serif font, any other a
// sans-serif one. A size of zero or less becomes 8 points.
wxFont MakeFont(const Markup& m, double size)
{
    wxFontInfo info(size > 0 ? size : 8);
    info.Family(wxFONTFAMILY_SWISS);
    if (m.face.Contains("Times"))
        info.Family(wxFONTFAMILY_ROMAN);
    if (m.bold)
        info.Bold();
    if (m.italic)
        info.Italic();
    return wxFont(info);
}

// A context for measuring texts when no drawing is under way.
wxGraphicsContext* MeasureContext()
{
    // The three objects live until the program ends and are destroyed in reverse order, so the
    // context goes before the DC it draws on, and the DC before its bitmap. The caller does not
    // own the result, which may be null.
    static wxBitmap bitmap(8, 8);
    static wxMemoryDC dc(bitmap);
    static std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    return gc.get();
}

// A number written with the decimal mark of the program's language ("2,5" in German).
wxString InLanguage(wxString text)
{
    // This has to be the last step of formatting, since the callers look for "." when they trim
    // trailing zeros.
    const char mark = gui_utils::GetDecimalSeparator();
    if (mark != '.')
        text.Replace(".", wxString(mark));
    return text;
}

// Tick labels of a synchronised axis sit at the primary axis's round values, so their own values
// are not round: four significant digits are enough to read them.
wxString FormatAxisNumber(double v)
{
    // The comparison is negated so that NaN, for which every comparison is false, ends here too.
    // Zero must not reach the logarithm below.
    if (!(std::fabs(v) >= 1e-12) || !std::isfinite(v))
        return "0";
    // The position of the first digit decides the number of decimals: 37.7953 has magnitude 1,
    // gets two decimals and becomes "37.80", then "37.8". From 1000 upwards there are no decimals,
    // and all whole digits are kept.
    const int magnitude = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::max(0, 3 - magnitude);
    wxString s = wxString::FromCDouble(v, decimals);
    // Zeros are trimmed only behind a decimal point; otherwise "1200" would shrink to "12".
    if (s.Contains("."))
    {
        while (s.EndsWith("0"))
            s.RemoveLast();
        if (s.EndsWith("."))
            s.RemoveLast();
    }
    return InLanguage(s);
}

wxString FormatNumber(double v)
{
    // Clears the rounding error of a value meant to be zero; -1e-13 would otherwise be written as
    // "-0".
    if (std::fabs(v) < 1e-12)
        v = 0;
    wxString s = wxString::FromCDouble(v, 6);
    if (s.Contains("."))
    {
        while (s.EndsWith("0"))
            s.RemoveLast();
        if (s.EndsWith("."))
            s.RemoveLast();
    }
    return InLanguage(s);
}

} // namespace

// ---- DrawArea ------------------------------------------------------------------------------

void DrawArea::setSize(int width, int height, int background)
{
    // Sizes below 1 are raised to 1, so that there is an image to draw on. The alpha channel has
    // to be added before SetAlpha can be used.
    m_image.Create(std::max(width, 1), std::max(height, 1));
    m_image.InitAlpha();
    const wxColour c = ToColour(background);
    for (int y = 0; y < m_image.GetHeight(); ++y)
        for (int x = 0; x < m_image.GetWidth(); ++x)
        {
            m_image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
            m_image.SetAlpha(x, y, c.Alpha());
        }
}

void DrawArea::pixel(int x, int y, int colour)
{
    // Points outside the image are ignored, so callers may draw across its edges.
    if (!m_image.IsOk() || x < 0 || y < 0 || x >= m_image.GetWidth() || y >= m_image.GetHeight())
        return;
    const wxColour c = ToColour(colour);
    m_image.SetRGB(x, y, c.Red(), c.Green(), c.Blue());
    m_image.SetAlpha(x, y, c.Alpha());
}

void DrawArea::resize(int width, int height, int filter, double blur)
{
    (void)blur;
    if (!m_image.IsOk() || width <= 0 || height <= 0)
        return;
    m_image.Rescale(width, height, filter ? wxIMAGE_QUALITY_HIGH : wxIMAGE_QUALITY_NORMAL);
}

// ---- TextBox -------------------------------------------------------------------------------

TextBox::TextBox(BaseChart* chart, int x, int y, const wxString& text, const wxString& font, double size,
                 int colour)
    : m_chart(chart), m_x(x), m_y(y), m_text(text), m_font(font), m_size(size), m_colour(colour)
{
}

wxString TextBox::GetPlainText() const
{
    return ParseMarkup(m_text).text;
}

// Works out both dimensions at once and stores them in the box, which is why getWidth and
// getHeight can be const and still fill them in.
void TextBox::Measure() const
{
    const Markup m = ParseMarkup(m_text);
    if (!m.image.empty())
    {
        const DrawArea* area = m_chart->FindResource(m.image);
        // The height comes from the markup or else from the picture itself, and the width follows
        // in proportion: a 200 by 100 picture with height=50 measures 100 by 50. An unknown
        // picture has width 0.
        const double h = m.imageHeight > 0 ? m.imageHeight : (area ? area->getHeight() : 0);
        const double w = area && area->getHeight() > 0 ? area->getWidth() * h / area->getHeight() : 0;
        m_width = int(std::lround(w));
        m_height = int(std::lround(h));
        return;
    }
    wxGraphicsContext* gc = MeasureContext();
    if (!gc)
    {
        // Without a context the size is estimated from the number of characters: ten of them at
        // size 10 count as 60 by 14.
        m_width = int(m.text.length() * m_size * 0.6);
        m_height = int(m_size * 1.4);
        return;
    }
    // A size in the markup goes before the size of the box, here as in Draw, so that the measured
    // text is the drawn one.
    gc->SetFont(MakeFont(m, m.size > 0 ? m.size : m_size), *wxBLACK);
    double w = 0, h = 0;
    gc->GetTextExtent(m.text, &w, &h);
    m_width = int(std::ceil(w));
    m_height = int(std::ceil(h));
}

int TextBox::getWidth() const
{
    // A negative value means not measured yet. Once measured, the size is kept and not worked out
    // again.
    if (m_width < 0)
        Measure();
    return m_width;
}

int TextBox::getHeight() const
{
    if (m_height < 0)
        Measure();
    return m_height;
}

void TextBox::Draw(wxGraphicsContext& gc) const
{
    const Markup m = ParseMarkup(m_text);
    if (!m.image.empty())
    {
        const DrawArea* area = m_chart->FindResource(m.image);
        // A picture that is missing or empty is left out without an error.
        if (area && area->GetImage().IsOk())
            gc.DrawBitmap(wxBitmap(area->GetImage()), m_x, m_y, getWidth(), getHeight());
        return;
    }
    gc.SetFont(MakeFont(m, m.size > 0 ? m.size : m_size), ToColour(m.colour != -2 ? m.colour : m_colour));
    gc.DrawText(m.text, m_x, m_y);
}

// ---- BaseChart -----------------------------------------------------------------------------

BaseChart::BaseChart(int width, int height, int background, int border, int raisedEffect)
    : m_size(width, height), m_background(background), m_border(border), m_raised(raisedEffect)
{
}

BaseChart::~BaseChart() = default;

TextBox* BaseChart::addText(int x, int y, const wxString& text, const wxString& font, double size, int colour,
                            int alignment)
{
    (void)alignment;
    // The chart owns the box. The returned pointer survives further calls, because a growing
    // vector moves the owning pointers and not the boxes.
    m_texts.push_back(std::unique_ptr<TextBox>(new TextBox(this, x, y, text, font, size, colour)));
    return m_texts.back().get();
}

LegendBox* BaseChart::addLegend(int x, int y, bool vertical, const wxString& font, double size)
{
    (void)font;
    // A second call replaces the legend, and a pointer obtained from the first one is then no
    // longer valid.
    m_legend = std::make_unique<LegendBox>();
    m_legend->m_x = x;
    m_legend->m_y = y;
    m_legend->m_vertical = vertical;
    m_legend->m_size = size;
    return m_legend.get();
}

const DrawArea* BaseChart::FindResource(const wxString& name) const
{
    // The table holds plain pointers, so an area must stay alive as long as the chart may measure
    // or draw it. An unknown name gives null, which the callers check.
    const auto it = m_resources.find(name);
    return it == m_resources.end() ? nullptr : it->second;
}

void BaseChart::Draw(wxGraphicsContext& gc)
{
    Layout();
    gc.SetPen(m_border == kDefaultColour ? *wxTRANSPARENT_PEN : wxPen(ToColour(m_border)));
    gc.SetBrush(wxBrush(ToColour(m_background, 0xFFFFFF)));
    // The rectangle is one less than the size each way, so that the right and bottom border lines
    // still fall inside the chart.
    gc.DrawRectangle(0, 0, m_size.x - 1, m_size.y - 1);
    for (const auto& t : m_texts)
        t->Draw(gc);
}

void BaseChart::DrawOnDC(wxDC& dc)
{
    // A wxGCDC already has a graphics context, so the chart is drawn on that one. The saved state
    // gives the caller back its transformation and clipping afterwards.
    if (auto* gcdc = dynamic_cast<wxGCDC*>(&dc))
    {
        if (wxGraphicsContext* gc = gcdc->GetGraphicsContext())
        {
            gc->PushState();
            Draw(*gc);
            gc->PopState();
            return;
        }
    }
    // For other kinds of DC a context is made just for this drawing; if that fails, nothing is
    // drawn.
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(dc));
    if (gc)
        Draw(*gc);
}

wxBitmap BaseChart::MakeBitmap()
{
    wxBitmap bitmap(m_size.x, m_size.y, 24);
    {
        // The inner block ends the DC, and with it the hold on the bitmap, before the bitmap is
        // returned. The white ground shows through wherever the chart background is transparent.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        if (gc)
            Draw(*gc);
    }
    return bitmap;
}

bool BaseChart::makeChart(const std::string& fileName)
{
    const wxString name = wxString(fileName.c_str(), wxConvLibc);
    // The extension alone decides the format, in capitals or not; an unknown or missing one fails
    // before anything is drawn.
    const wxString ext = wxFileName(name).GetExt().Lower();
    wxBitmapType type = wxBITMAP_TYPE_PNG;
    if (ext == "jpg" || ext == "jpeg")
        type = wxBITMAP_TYPE_JPEG;
    else if (ext == "bmp")
        type = wxBITMAP_TYPE_BMP;
    else if (ext == "gif")
        type = wxBITMAP_TYPE_GIF;
    else if (ext != "png")
        return false;
    wxInitAllImageHandlers();
    wxImage image = MakeBitmap().ConvertToImage();
    // GIF knows only fully transparent or solid pixels, so any alpha channel is turned into a mask
    // colour.
    if (type == wxBITMAP_TYPE_GIF)
        image.ConvertAlphaToMask();
    // Keeps wxWidgets from showing its own error message until the function ends; a failed save is
    // told by the return value alone.
    wxLogNull quiet;
    return image.SaveFile(name, type);
}

wxString BaseChart::GetHTMLImageMap(const wxString& mapName) const
{
    wxString html = "<map name=\"" + mapName + "\">\n";
    for (const HotSpot& h : m_hotSpots)
    {
        wxString title = h.title;
        // The title is written between apostrophes, so one inside it would end the attribute
        // early.
        title.Replace("'", "&#39;");
        html += wxString::Format("<area shape=\"circle\" coords=\"%d,%d,%d\" title='%s'>\n", int(std::lround(h.x)),
                                 int(std::lround(h.y)), int(h.radius), title);
    }
    return html + "</map>\n";
}

wxString BaseChart::HitTest(double x, double y) const
{
    double best = std::numeric_limits<double>::max();
    wxString title;
    for (const HotSpot& h : m_hotSpots)
    {
        const double d = std::hypot(h.x - x, h.y - y);
        // Of several circles that contain the point, the one with the nearest centre wins, and at
        // equal distance the earlier one. A spot whose position is NaN never matches. Without a
        // match the title stays empty.
        if (d <= h.radius && d < best)
        {
            best = d;
            title = h.title;
        }
    }
    return title;
}

// ---- XYChart -------------------------------------------------------------------------------

std::vector<double> NiceTicks(double& lo, double& hi, int maxTicks)
{
    // Widens lo and hi to round values and returns the ticks between them, both ends included. For
    // 3 to 47 with maxTicks 10, the raw step 4.4 is raised to 5, the range becomes 0 to 50 and
    // there are 11 ticks, so maxTicks guides the step and is no strict limit.
    if (!std::isfinite(lo) || !std::isfinite(hi))
    {
        lo = 0;
        hi = 10;
    }
    if (hi < lo)
        std::swap(lo, hi);
    // A range without extent would give a step of zero. It is widened by a tenth of its value, 50
    // becoming 45 to 55, or to -1 to 1 around zero.
    if (hi - lo < 1e-12)
    {
        const double pad = std::fabs(lo) > 0 ? std::fabs(lo) * 0.1 : 1.0;
        lo -= pad;
        hi += pad;
    }
    const double raw = (hi - lo) / std::max(maxTicks, 1);
    const double mag = std::pow(10.0, std::floor(std::log10(raw)));
    double step = mag;
    for (double f : {1.0, 2.0, 2.5, 5.0, 10.0})
        if (f * mag >= raw)
        {
            step = f * mag;
            break;
        }
    lo = std::floor(lo / step) * step;
    hi = std::ceil(hi / step) * step;
    std::vector<double> ticks;
    for (int i = 0; i <= 1000; ++i)
    {
        // Each tick is computed from its index, so rounding errors do not add up. The small
        // tolerance keeps the last tick when it lands just above hi, and the loop bound limits the
        // list to 1001 entries.
        const double t = lo + i * step;
        if (t > hi + step * 1e-9)
            break;
        ticks.push_back(t);
    }
    return ticks;
}

XYChart::XYChart(int width, int height, int background, int border, int raisedEffect)
    : BaseChart(width, height, background, border, raisedEffect)
{
}

XYChart::~XYChart() = default;

void XYChart::setPlotArea(int x, int y, int width, int height, int background, int altBackground, int edgeColour,
                          int hGridColour, int vGridColour)
{
    (void)altBackground;
    // Tick labels and axis titles are drawn outside this rectangle, so it needs room around it:
    // the title of the y axis, for instance, starts 50 units left of it.
    m_plot = wxRect(x, y, width, height);
    m_plotBackground = background;
    m_edge = edgeColour;
    m_hGrid = hGridColour;
    m_vGrid = vGridColour;
}

LineLayer* XYChart::addLineLayer2(int, int)
{
    // The chart owns the layer, and the pointer returned stays good when more layers are added.
    m_layers.push_back(std::make_unique<LineLayer>());
    return m_layers.back().get();
}

void XYChart::Layout()
{
    // The ranges start inside out, so the first finite value sets both ends. If low is still above
    // high afterwards, there was no finite value, and 0 to 10 is used instead.
    double xlo = std::numeric_limits<double>::max(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    for (const auto& layer : m_layers)
    {
        for (double x : layer->GetXData())
            if (std::isfinite(x))
            {
                xlo = std::min(xlo, x);
                xhi = std::max(xhi, x);
            }
        for (const DataSet& d : layer->GetDataSets())
            for (double y : d.values)
                if (std::isfinite(y))
                {
                    ylo = std::min(ylo, y);
                    yhi = std::max(yhi, y);
                }
    }
    if (xlo > xhi)
    {
        xlo = 0;
        xhi = 10;
    }
    if (ylo > yhi)
    {
        ylo = 0;
        yhi = 10;
    }
    // NiceTicks moves xlo and xhi outwards to round values, so it has to run before they are
    // stored as the ends of the axis.
    m_x.m_ticks = NiceTicks(xlo, xhi);
    m_x.m_min = xlo;
    m_x.m_max = xhi;
    m_y.m_ticks = NiceTicks(ylo, yhi);
    m_y.m_min = ylo;
    m_y.m_max = yhi;
    // A secondary axis shows the primary one in another unit, or repeats it when untied.
    auto secondary = [](Axis& axis, const Axis& primary) {
        // Each value becomes value * slope + intercept: with slope 1.8 and intercept 32, the
        // primary tick 20 is labelled 68. The ticks keep the order of the primary ones, and
        // DrawAxes pairs them by index.
        const double slope = axis.m_sync ? axis.m_slope : 1.0;
        const double intercept = axis.m_sync ? axis.m_intercept : 0.0;
        axis.m_min = primary.m_min * slope + intercept;
        axis.m_max = primary.m_max * slope + intercept;
        axis.m_ticks.clear();
        for (double t : primary.m_ticks)
            axis.m_ticks.push_back(t * slope + intercept);
    };
    secondary(m_x2, m_x);
    secondary(m_y2, m_y);

    // Layout runs for every drawing, so the old spots have to go or they would pile up. The new
    // ones need MapX and MapY, and therefore the axis ranges set above.
    m_hotSpots.clear();
    for (const auto& layer : m_layers)
        for (const DataSet& d : layer->GetDataSets())
            for (size_t i = 0; i < d.values.size() && i < layer->GetXData().size(); ++i)
            {
                wxString title = layer->GetExtraAttributes();
                // Takes off the seven characters of "title='" and the closing apostrophe:
                // "title='{x}'" has 11 characters and leaves the three of "{x}".
                if (title.StartsWith("title='") && title.EndsWith("'"))
                    title = title.Mid(7, title.length() - 8);
                title.Replace("{dataSetName}", d.name);
                title.Replace("{x}", FormatNumber(layer->GetXData()[i]));
                title.Replace("{value}", FormatNumber(d.values[i]));
                m_hotSpots.push_back({MapX(layer->GetXData()[i]), MapY(d.values[i]), 5.0, title});
            }
}

double XYChart::MapX(double v) const
{
    const double span = m_x.m_max - m_x.m_min;
    // With the plot at x 50, 400 wide, and an axis from 0 to 10, the value 2.5 lands at 150.
    // Values beyond the axis are not held back and land outside the plot.
    return m_plot.x + (span > 0 ? (v - m_x.m_min) / span : 0) * m_plot.width;
}

double XYChart::MapY(double v) const
{
    const double span = m_y.m_max - m_y.m_min;
    // Pixel rows count downwards, so the height is taken off the bottom edge: with the plot at y
    // 20, 200 high, and an axis from 0 to 50, the value 10 lands at 180.
    return m_plot.y + m_plot.height - (span > 0 ? (v - m_y.m_min) / span : 0) * m_plot.height;
}

void XYChart::Draw(wxGraphicsContext& gc)
{
    BaseChart::Draw(gc); // lays out, draws background and texts
    gc.SetPen(*wxTRANSPARENT_PEN);
    gc.SetBrush(wxBrush(ToColour(m_plotBackground, 0xFFFFFF)));
    gc.DrawRectangle(m_plot.x, m_plot.y, m_plot.width, m_plot.height);
    DrawAxes(gc);

    gc.PushState();
    // Clipping applies to the data lines only and is undone before the legend, which may stand
    // outside the plot. The margin leaves room for lines running along the edge.
    gc.Clip(m_plot.x - m_clipMargin, m_plot.y - m_clipMargin, m_plot.width + 2 * m_clipMargin,
            m_plot.height + 2 * m_clipMargin);
    for (const auto& layer : m_layers)
        for (const DataSet& d : layer->GetDataSets())
        {
            wxGraphicsPath path = gc.CreatePath();
            bool started = false;
            for (size_t i = 0; i < d.values.size() && i < layer->GetXData().size(); ++i)
            {
                // A value that is not finite breaks the line: 1, 2, NaN, 4, 5 is drawn as two
                // separate strokes within the same path.
                if (!std::isfinite(d.values[i]))
                {
                    started = false;
                    continue;
                }
                const double px = MapX(layer->GetXData()[i]), py = MapY(d.values[i]);
                if (started)
                    path.AddLineToPoint(px, py);
                else
                    path.MoveToPoint(px, py);
                started = true;
            }
            // A layer with a line width of zero or less is still drawn, one unit wide.
            gc.SetPen(wxPen(ToColour(d.colour), std::max(1, layer->GetLineWidth())));
            gc.StrokePath(path);
        }
    gc.PopState();
    DrawLegend(gc);
}

void XYChart::DrawAxes(wxGraphicsContext& gc)
{
    const wxFont labelFont(wxFontInfo(8).Family(wxFONTFAMILY_SWISS));
    gc.SetFont(labelFont, *wxBLACK);
    const wxPen grid(ToColour(m_hGrid, 0xC0C0C0));
    const double left = m_plot.x, top = m_plot.y, right = m_plot.x + m_plot.width,
                 bottom = m_plot.y + m_plot.height;
    double w = 0, h = 0;
    // Grid and primary labels.
    for (double t : m_y.m_ticks)
    {
        const double y = MapY(t);
        // The default colour means no grid lines here; the labels are drawn either way.
        if (m_hGrid != kDefaultColour)
        {
            gc.SetPen(grid);
            gc.StrokeLine(left, y, right, y);
        }
        const wxString label = FormatNumber(t);
        gc.GetTextExtent(label, &w, &h);
        // Labels end 4 units left of the plot, whatever their width, and are centred on their
        // tick.
        gc.DrawText(label, left - 4 - w, y - h / 2);
    }
    for (double t : m_x.m_ticks)
    {
        const double x = MapX(t);
        if (m_vGrid != kDefaultColour)
        {
            gc.SetPen(wxPen(ToColour(m_vGrid)));
            gc.StrokeLine(x, top, x, bottom);
        }
        const wxString label = FormatNumber(t);
        gc.GetTextExtent(label, &w, &h);
        gc.DrawText(label, x - w / 2, bottom + 4);
    }
    // Secondary axes: the same tick positions, labelled in the second unit system.
    const bool showX2 = m_x2.IsSynced() || !m_x2.m_title.empty();
    const bool showY2 = m_y2.IsSynced() || !m_y2.m_title.empty();
    // An axis that is not tied to the primary one appears only if it has a title, and then repeats
    // the primary values that Layout gave it.
    if (showX2)
        for (size_t i = 0; i < m_x.m_ticks.size() && i < m_x2.m_ticks.size(); ++i)
        {
            const wxString label = FormatAxisNumber(m_x2.m_ticks[i]);
            gc.GetTextExtent(label, &w, &h);
            gc.DrawText(label, MapX(m_x.m_ticks[i]) - w / 2, top - 4 - h);
        }
    if (showY2)
        for (size_t i = 0; i < m_y.m_ticks.size() && i < m_y2.m_ticks.size(); ++i)
        {
            const wxString label = FormatAxisNumber(m_y2.m_ticks[i]);
            gc.GetTextExtent(label, &w, &h);
            gc.DrawText(label, right + 4, MapY(m_y.m_ticks[i]) - h / 2);
        }
    gc.SetPen(wxPen(ToColour(m_edge, 0x000000)));
    // The frame is drawn over the finished grid, so it must not be filled.
    gc.SetBrush(*wxTRANSPARENT_BRUSH);
    gc.DrawRectangle(left, top, m_plot.width, m_plot.height);

    // Titles.
    auto title = [&](const Axis& axis, double x, double y, double angle) {
        if (axis.m_title.empty())
            return;
        gc.SetFont(wxFont(wxFontInfo(axis.m_titleSize).Family(wxFONTFAMILY_SWISS)), ToColour(axis.m_titleColour));
        gc.GetTextExtent(axis.m_title, &w, &h);
        // Text turned by a quarter runs upwards from its starting point, so that point lies half
        // the text's width below the centre. The font has to be set before the measuring, as the
        // width depends on it.
        if (angle == 0)
            gc.DrawText(axis.m_title, x - w / 2, y);
        else
            gc.DrawText(axis.m_title, x, y + w / 2, angle);
    };
    title(m_x, (left + right) / 2, bottom + 18, 0);
    title(m_x2, (left + right) / 2, top - 30, 0);
    title(m_y, left - 50, (top + bottom) / 2, M_PI / 2);
    title(m_y2, right + 36, (top + bottom) / 2, M_PI / 2);
}

void XYChart::DrawLegend(wxGraphicsContext& gc)
{
    if (!m_legend)
        return;
    // The pointers lead into the layers' own data sets and are used only during this call. Rows
    // follow the order of the layers and of the sets within each.
    std::vector<const DataSet*> sets;
    for (const auto& layer : m_layers)
        for (const DataSet& d : layer->GetDataSets())
            sets.push_back(&d);
    // Without data sets there is no legend, not even an empty box.
    if (sets.empty())
        return;
    gc.SetFont(wxFont(wxFontInfo(m_legend->m_size).Family(wxFONTFAMILY_SWISS)), *wxBLACK);
    double w = 0, h = 0, maxW = 0, lineH = 0;
    for (const DataSet* d : sets)
    {
        gc.GetTextExtent(d->name, &w, &h);
        maxW = std::max(maxW, w);
        lineH = std::max(lineH, h);
    }
    const double pad = 4, sample = 20;
    // The width holds the line sample, the widest name and three gaps, the height one row per set
    // and two gaps: with names up to 60 wide, rows 12 high and three sets, the box is 92 by 44.
    const double boxW = pad * 3 + sample + maxW;
    const double boxH = pad * 2 + lineH * sets.size();
    const double x0 = m_legend->m_x, y0 = m_legend->m_y;
    gc.SetBrush(wxBrush(ToColour(m_legend->m_background, 0xFFFFFF)));
    gc.SetPen(m_legend->m_border == kDefaultColour ? *wxTRANSPARENT_PEN : wxPen(ToColour(m_legend->m_border)));
    gc.DrawRectangle(x0, y0, boxW, boxH);
    for (size_t i = 0; i < sets.size(); ++i)
    {
        const double y = y0 + pad + i * lineH;
        gc.SetPen(wxPen(ToColour(sets[i]->colour), 2));
        gc.StrokeLine(x0 + pad, y + lineH / 2, x0 + pad + sample, y + lineH / 2);
        gc.DrawText(sets[i]->name, x0 + pad * 2 + sample, y);
    }
}

} // namespace vnchart

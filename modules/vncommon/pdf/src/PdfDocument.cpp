#include "vnpdf/PdfDocument.h"

#include "PdfDocumentImpl.h"
#include "PdfDocumentInternal.h"
#include "vnpdf/PdfFontManager.h"

#include <cairo-pdf.h>
#include <wx/ffile.h>
#include <wx/log.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vnpdf
{

using namespace internal;

namespace
{

double UnitFactor(const wxString& unit)
{
    const wxString u = unit.Lower();
    if (u == "mm")
        return 72.0 / 25.4;
    if (u == "pt")
        return 1.0;
    if (u == "cm")
        return 72.0 / 2.54;
    if (u == "in")
        return 72.0;
    throw std::invalid_argument(Utf8("Unknown PDF unit: " + unit));
}

void FormatSize(wxPaperSize format, double& w, double& h)
{
    const double mm = 72.0 / 25.4;
    switch (format)
    {
    case wxPAPER_A3:
        w = 297 * mm;
        h = 420 * mm;
        break;
    case wxPAPER_A5:
        w = 148 * mm;
        h = 210 * mm;
        break;
    case wxPAPER_LETTER:
        w = 612;
        h = 792;
        break;
    case wxPAPER_LEGAL:
        w = 612;
        h = 1008;
        break;
    default:
        w = 210 * mm;
        h = 297 * mm;
        break;
    }
}


void SetColour(cairo_t* c, const wxColour& col, double alpha)
{
    cairo_set_source_rgba(c, col.Red() / 255.0, col.Green() / 255.0, col.Blue() / 255.0, alpha);
}

cairo_status_t WriteToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto* v = static_cast<std::vector<unsigned char>*>(closure);
    v->insert(v->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// The largest radius of an arc, in points on the page (some 350 m): cairo traces an arc in
// segments as fine as the page resolution, so one far larger (a broken drawing's) would take
// minutes and gigabytes for nothing anyone could see. Such an arc is not drawn.
constexpr double kMaxArcRadius = 1e6;

// Whether arcs of radii rx and ry (user space of the context) stay within kMaxArcRadius on the page.
bool ArcFitsThePage(cairo_t* c, double rx, double ry)
{
    double x1 = rx, y1 = 0, x2 = 0, y2 = ry;
    cairo_user_to_device_distance(c, &x1, &y1);
    cairo_user_to_device_distance(c, &x2, &y2);
    const double major = std::max(std::hypot(x1, y1), std::hypot(x2, y2));
    return std::isfinite(major) && major <= kMaxArcRadius;
}

// Escapes a value for cairo's attribute strings (single-quoted).
std::string AttrEscape(const wxString& s)
{
    std::string out;
    for (char ch : Utf8(s))
    {
        if (ch == '\'' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out;
}

} // namespace

// ---------------------------------------------------------------- Impl basics

PdfDocument::Impl::Impl(PdfDocument& owner) : doc(owner)
{
    pango = pango_font_map_create_context(SharedFontMap());
    pango_cairo_context_set_resolution(pango, 72.0);
    cairo_font_options_t* opts = cairo_font_options_create();
    cairo_font_options_set_hint_style(opts, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(opts, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(pango, opts);
    cairo_font_options_destroy(opts);
    pango_context_set_round_glyph_positions(pango, FALSE);
    font.family = "Arial";
}

PdfDocument::Impl::~Impl()
{
    while (!templateStack.empty())
    {
        if (cr)
            cairo_destroy(cr);
        cr = templateStack.back().savedCr;
        templateStack.pop_back();
    }
    if (pageCr)
        cairo_destroy(pageCr);
    for (auto& p : pages)
        if (p.surface)
            cairo_surface_destroy(p.surface);
    for (auto& t : templates)
        if (t.surface)
            cairo_surface_destroy(t.surface);
    for (auto* g : gradients)
        cairo_pattern_destroy(g);
    for (auto& [name, s] : images)
        cairo_surface_destroy(s);
    for (auto* m : masks)
        cairo_surface_destroy(m);
    if (pango)
        g_object_unref(pango);
}

void PdfDocument::Impl::RequireOpen() const
{
    if (closed)
        throw std::logic_error("PDF document is already closed");
}

void PdfDocument::Impl::RequirePage()
{
    RequireOpen();
    if (!cr)
        doc.AddPage();
}

void PdfDocument::Impl::EndPageContext()
{
    if (pageCr)
    {
        cairo_destroy(pageCr);
        pageCr = nullptr;
    }
    cr = nullptr;
    stateDepth = 0;
    clipDefining = false;
}

void PdfDocument::Impl::BeginPage(int orientation)
{
    if (orientation != wxPORTRAIT && orientation != wxLANDSCAPE)
        orientation = defaultOrientation;
    const double shortSide = std::min(formatW, formatH), longSide = std::max(formatW, formatH);
    pageW = orientation == wxLANDSCAPE ? longSide : shortSide;
    pageH = orientation == wxLANDSCAPE ? shortSide : longSide;
    PageRecord rec;
    rec.width = pageW;
    rec.height = pageH;
    cairo_rectangle_t extents{0, 0, pageW, pageH};
    rec.surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    pages.push_back(std::move(rec));
    pageCr = cairo_create(pages.back().surface);
    cr = pageCr;
    stateDepth = 0;
    clipDefining = false;
}

void PdfDocument::Impl::PushState()
{
    cairo_save(cr);
    ++stateDepth;
}

void PdfDocument::Impl::PopState()
{
    if (stateDepth > 0)
    {
        cairo_restore(cr);
        --stateDepth;
    }
}

void PdfDocument::Impl::ApplyStroke(cairo_t* c, const PaintState& p) const
{
    SetColour(c, p.draw, p.lineAlpha);
    cairo_set_line_width(c, p.lineWidth);
    cairo_set_line_cap(c, p.cap == PdfLineCap::Round    ? CAIRO_LINE_CAP_ROUND
                          : p.cap == PdfLineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                        : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(c, p.join == PdfLineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                           : p.join == PdfLineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
    cairo_set_dash(c, p.dash.empty() ? nullptr : p.dash.data(), static_cast<int>(p.dash.size()), p.dashPhase);
    cairo_set_operator(c, BlendOperator(p.blend));
}

void PdfDocument::Impl::ApplyFill(cairo_t* c, const PaintState& p) const
{
    SetColour(c, p.fill, p.fillAlpha);
    cairo_set_fill_rule(c, p.fillRule == PdfFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                              : CAIRO_FILL_RULE_WINDING);
    cairo_set_operator(c, BlendOperator(p.blend));
}

void PdfDocument::Impl::ApplyTextSource(cairo_t* c, const PaintState& p) const
{
    SetColour(c, p.text, p.fillAlpha);
    cairo_set_operator(c, BlendOperator(p.blend));
}

void PdfDocument::Impl::PaintPath(int style, bool closeFirst)
{
    if (closeFirst)
        cairo_close_path(cr);
    switch (style)
    {
    case PdfStyle::Fill:
        ApplyFill(cr, paint);
        cairo_fill(cr);
        break;
    case PdfStyle::FillDraw:
        ApplyFill(cr, paint);
        cairo_fill_preserve(cr);
        ApplyStroke(cr, paint);
        cairo_stroke(cr);
        break;
    case PdfStyle::Draw:
        ApplyStroke(cr, paint);
        cairo_stroke(cr);
        break;
    default:
        cairo_new_path(cr);
        break;
    }
}

void PdfDocument::Impl::AddLink(double lx, double ly, double w, double h, const wxString& url)
{
    if (url.empty() || !templateStack.empty() || pages.empty())
        return;
    // Links are kept in page coordinates: map the corners through the current transform.
    double xs[4] = {lx, lx + w, lx, lx + w}, ys[4] = {ly, ly, ly + h, ly + h};
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (int i = 0; i < 4; ++i)
    {
        double dx = xs[i], dy = ys[i];
        cairo_user_to_device(cr, &dx, &dy);
        minX = std::min(minX, dx), maxX = std::max(maxX, dx);
        minY = std::min(minY, dy), maxY = std::max(maxY, dy);
    }
    pages.back().links.push_back({minX, minY, maxX - minX, maxY - minY, url});
}

// ---------------------------------------------------------------- rendering

std::vector<unsigned char> PdfDocument::Impl::Render()
{
    std::vector<unsigned char> out;
    const double w0 = pages.empty() ? pageW : pages.front().width;
    const double h0 = pages.empty() ? pageH : pages.front().height;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(WriteToVector, &out, w0, h0);
    cairo_pdf_surface_restrict_to_version(pdf, CAIRO_PDF_VERSION_1_5);
    auto meta = [&](cairo_pdf_metadata_t key, const wxString& value)
    {
        if (!value.empty())
            cairo_pdf_surface_set_metadata(pdf, key, Utf8(value).c_str());
    };
    meta(CAIRO_PDF_METADATA_TITLE, title);
    meta(CAIRO_PDF_METADATA_AUTHOR, author);
    meta(CAIRO_PDF_METADATA_SUBJECT, subject);
    meta(CAIRO_PDF_METADATA_KEYWORDS, keywords);
    meta(CAIRO_PDF_METADATA_CREATOR, creator);

    const wxString total = wxString::Format("%d", static_cast<int>(pages.size()));
    cairo_t* c = cairo_create(pdf);
    for (size_t i = 0; i < pages.size(); ++i)
    {
        PageRecord& page = pages[i];
        cairo_pdf_surface_set_size(pdf, page.width, page.height);
        cairo_save(c);
        cairo_set_source_surface(c, page.surface, 0, 0);
        cairo_paint(c);
        cairo_restore(c);
        for (DeferredText& d : page.deferred)
        {
            cairo_save(c);
            cairo_set_matrix(c, &d.matrix);
            wxString text = d.text;
            text.Replace(alias, total);
            DrawTextLine(c, d.font, d.paint, text, d.boxLeft, d.boxWidth, d.align, d.baseline, false);
            cairo_restore(c);
        }
        for (const LinkArea& l : page.links)
        {
            const std::string attrs = "uri='" + AttrEscape(l.url) + "' rect=[" + std::to_string(l.x) + " " +
                                      std::to_string(l.y) + " " + std::to_string(l.w) + " " +
                                      std::to_string(l.h) + "]";
            cairo_tag_begin(c, CAIRO_TAG_LINK, attrs.c_str());
            cairo_tag_end(c, CAIRO_TAG_LINK);
        }
        cairo_show_page(c);
    }
    // Outline: each entry hangs below the last entry of a lower level.
    std::vector<std::pair<int, int>> parents; // (level, outline id)
    for (const BookmarkRecord& b : bookmarks)
    {
        while (!parents.empty() && parents.back().first >= b.level)
            parents.pop_back();
        const int parent = parents.empty() ? CAIRO_PDF_OUTLINE_ROOT : parents.back().second;
        const std::string link = "page=" + std::to_string(b.page) + " pos=[0 " + std::to_string(b.y) + "]";
        const int id = cairo_pdf_surface_add_outline(pdf, parent, Utf8(b.text).c_str(), link.c_str(),
                                                     static_cast<cairo_pdf_outline_flags_t>(0));
        parents.emplace_back(b.level, id);
    }
    cairo_destroy(c);
    cairo_surface_finish(pdf);
    const cairo_status_t status = cairo_surface_status(pdf);
    cairo_surface_destroy(pdf);
    if (status != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error(std::string("PDF output failed: ") + cairo_status_to_string(status));
    return out;
}

// ---------------------------------------------------------------- PdfDocument

PdfDocument::PdfDocument(int orientation, const wxString& unit, wxPaperSize format)
    : m_impl(std::make_unique<Impl>(*this))
{
    Impl& d = *m_impl;
    d.k = UnitFactor(unit);
    d.unit = unit.Lower();
    d.defaultOrientation = orientation == wxLANDSCAPE ? wxLANDSCAPE : wxPORTRAIT;
    FormatSize(format, d.formatW, d.formatH);
    const double shortSide = std::min(d.formatW, d.formatH), longSide = std::max(d.formatW, d.formatH);
    d.pageW = d.defaultOrientation == wxLANDSCAPE ? longSide : shortSide;
    d.pageH = d.defaultOrientation == wxLANDSCAPE ? shortSide : longSide;
    // 1 cm margins, 2 cm bottom break margin, cell padding a tenth of the margin.
    const double cm = 72.0 / 2.54;
    d.lMargin = d.tMargin = d.rMargin = cm;
    d.bMargin = 2 * cm;
    d.cMargin = cm / 10;
    d.x = d.lMargin;
    d.y = d.tMargin;
}

PdfDocument::~PdfDocument() = default;

bool PdfDocument::AcceptPageBreak()
{
    return m_impl->autoBreak;
}

void PdfDocument::SetTitle(const wxString& v)
{
    m_impl->title = v;
}
void PdfDocument::SetAuthor(const wxString& v)
{
    m_impl->author = v;
}
void PdfDocument::SetSubject(const wxString& v)
{
    m_impl->subject = v;
}
void PdfDocument::SetKeywords(const wxString& v)
{
    m_impl->keywords = v;
}
void PdfDocument::SetCreator(const wxString& v)
{
    m_impl->creator = v;
}
void PdfDocument::AliasNbPages(const wxString& alias)
{
    m_impl->alias = alias;
}
wxString PdfDocument::GetAliasNbPages() const
{
    return m_impl->alias;
}

void PdfDocument::SetUnit(const wxString& unit)
{
    m_impl->k = UnitFactor(unit);
    m_impl->unit = unit.Lower();
}
wxString PdfDocument::GetUnit() const
{
    return m_impl->unit;
}
double PdfDocument::GetScaleFactor() const
{
    return m_impl->k;
}

void PdfDocument::AddPage(int orientation, bool withHeaderFooter)
{
    Impl& d = *m_impl;
    d.RequireOpen();
    if (!d.templateStack.empty())
        throw std::logic_error("AddPage inside a template");
    const FontState font = d.font;
    const PaintState paint = d.paint;
    // Whatever the hooks do, also when they throw, the body goes on with the state it had
    // before the page break.
    struct HookScope
    {
        Impl& d;
        bool& flag;
        const FontState& font;
        const PaintState& paint;
        HookScope(Impl& impl, bool& f, const FontState& fs, const PaintState& ps)
            : d(impl), flag(f), font(fs), paint(ps)
        {
            flag = true;
        }
        ~HookScope()
        {
            flag = false;
            d.font = font;
            d.paint = paint;
        }
    };
    if (!d.pages.empty() && withHeaderFooter)
    {
        HookScope scope(d, d.inFooter, font, paint);
        Footer();
    }
    d.EndPageContext();
    d.BeginPage(orientation);
    d.x = d.lMargin;
    d.y = d.tMargin;
    d.lastH = 0;
    if (withHeaderFooter)
    {
        HookScope scope(d, d.inHeader, font, paint);
        Header();
    }
}

int PdfDocument::PageNo() const
{
    return static_cast<int>(m_impl->pages.size());
}
int PdfDocument::GetPageCount() const
{
    return static_cast<int>(m_impl->pages.size());
}
double PdfDocument::GetPageWidth() const
{
    return m_impl->pageW / m_impl->k;
}
double PdfDocument::GetPageHeight() const
{
    return m_impl->pageH / m_impl->k;
}

void PdfDocument::SetMargins(double left, double top, double right)
{
    m_impl->lMargin = left * m_impl->k;
    m_impl->tMargin = top * m_impl->k;
    m_impl->rMargin = (right < 0 ? left : right) * m_impl->k;
}
void PdfDocument::SetLeftMargin(double m)
{
    m_impl->lMargin = m * m_impl->k;
    if (!m_impl->pages.empty() && m_impl->x < m_impl->lMargin)
        m_impl->x = m_impl->lMargin;
}
void PdfDocument::SetTopMargin(double m)
{
    m_impl->tMargin = m * m_impl->k;
}
void PdfDocument::SetRightMargin(double m)
{
    m_impl->rMargin = m * m_impl->k;
}
double PdfDocument::GetLeftMargin() const
{
    return m_impl->lMargin / m_impl->k;
}
double PdfDocument::GetTopMargin() const
{
    return m_impl->tMargin / m_impl->k;
}
double PdfDocument::GetRightMargin() const
{
    return m_impl->rMargin / m_impl->k;
}
double PdfDocument::GetBreakMargin() const
{
    return m_impl->bMargin / m_impl->k;
}
void PdfDocument::SetCellMargin(double m)
{
    m_impl->cMargin = m * m_impl->k;
}
double PdfDocument::GetCellMargin() const
{
    return m_impl->cMargin / m_impl->k;
}
void PdfDocument::SetAutoPageBreak(bool on, double margin)
{
    m_impl->autoBreak = on;
    m_impl->bMargin = margin * m_impl->k;
}
bool PdfDocument::GetAutoPageBreak() const
{
    return m_impl->autoBreak;
}
void PdfDocument::SetLineHeight(double h)
{
    m_impl->lineHeight = h * m_impl->k;
}
double PdfDocument::GetLineHeight() const
{
    return m_impl->lineHeight / m_impl->k;
}

double PdfDocument::GetX() const
{
    return m_impl->x / m_impl->k;
}
double PdfDocument::GetY() const
{
    return m_impl->y / m_impl->k;
}
void PdfDocument::SetX(double x)
{
    const double v = x * m_impl->k;
    m_impl->x = v >= 0 ? v : m_impl->pageW + v;
}
void PdfDocument::SetY(double y, bool resetX)
{
    if (resetX)
        m_impl->x = m_impl->lMargin;
    const double v = y * m_impl->k;
    m_impl->y = v >= 0 ? v : m_impl->pageH + v;
}
void PdfDocument::SetXY(double x, double y)
{
    SetY(y);
    SetX(x);
}
void PdfDocument::Ln(double h)
{
    m_impl->x = m_impl->lMargin;
    m_impl->y += h < 0 ? m_impl->lastH : h * m_impl->k;
}

// ---------------------------------------------------------------- colours and lines

void PdfDocument::SetDrawColour(const wxColour& c)
{
    m_impl->paint.draw = c.IsOk() ? c : *wxBLACK;
}
void PdfDocument::SetDrawColour(unsigned char r, unsigned char g, unsigned char b)
{
    m_impl->paint.draw = wxColour(r, g, b);
}
void PdfDocument::SetFillColour(const wxColour& c)
{
    m_impl->paint.fill = c.IsOk() ? c : *wxBLACK;
}
void PdfDocument::SetFillColour(unsigned char r, unsigned char g, unsigned char b)
{
    m_impl->paint.fill = wxColour(r, g, b);
}
void PdfDocument::SetTextColour(const wxColour& c)
{
    m_impl->paint.text = c.IsOk() ? c : *wxBLACK;
}
void PdfDocument::SetTextColour(unsigned char r, unsigned char g, unsigned char b)
{
    m_impl->paint.text = wxColour(r, g, b);
}
wxColour PdfDocument::GetDrawColour() const
{
    return m_impl->paint.draw;
}
wxColour PdfDocument::GetFillColour() const
{
    return m_impl->paint.fill;
}
wxColour PdfDocument::GetTextColour() const
{
    return m_impl->paint.text;
}
void PdfDocument::SetLineWidth(double w)
{
    m_impl->paint.lineWidth = std::max(0.0, w * m_impl->k);
}
double PdfDocument::GetLineWidth() const
{
    return m_impl->paint.lineWidth / m_impl->k;
}

void PdfDocument::SetLineStyle(const PdfLineStyle& s)
{
    PaintState& p = m_impl->paint;
    if (s.width >= 0)
        p.lineWidth = s.width * m_impl->k;
    p.cap = s.cap;
    p.join = s.join;
    p.dash.clear();
    bool anyPositive = false;
    for (double v : s.dash)
    {
        p.dash.push_back(std::max(0.0, v * m_impl->k));
        anyPositive = anyPositive || v > 0;
    }
    if (!anyPositive)
        p.dash.clear(); // all-zero dashes would draw nothing
    p.dashPhase = s.phase < 0 ? 0 : s.phase * m_impl->k;
    if (s.colour && s.colour->IsOk())
        p.draw = *s.colour;
}

void PdfDocument::SetFillingRule(int rule)
{
    m_impl->paint.fillRule = rule == PdfFillRule::EvenOdd ? PdfFillRule::EvenOdd : PdfFillRule::Winding;
}
int PdfDocument::GetFillingRule() const
{
    return m_impl->paint.fillRule;
}

void PdfDocument::SetAlpha(double lineAlpha, double fillAlpha, PdfBlendMode mode)
{
    m_impl->paint.lineAlpha = std::clamp(lineAlpha, 0.0, 1.0);
    m_impl->paint.fillAlpha = std::clamp(fillAlpha, 0.0, 1.0);
    m_impl->paint.blend = mode;
}

void PdfDocument::SetTextRenderMode(int mode)
{
    m_impl->paint.textRender = std::clamp(mode, 0, 3);
}
int PdfDocument::GetTextRenderMode() const
{
    return m_impl->paint.textRender;
}

// ---------------------------------------------------------------- shapes and paths

void PdfDocument::Line(double x1, double y1, double x2, double y2)
{
    Impl& d = *m_impl;
    d.RequirePage();
    cairo_new_path(d.cr);
    cairo_move_to(d.cr, x1 * d.k, y1 * d.k);
    cairo_line_to(d.cr, x2 * d.k, y2 * d.k);
    d.PaintPath(PdfStyle::Draw, false);
}

void PdfDocument::Rect(double x, double y, double w, double h, int style)
{
    Impl& d = *m_impl;
    d.RequirePage();
    cairo_new_path(d.cr);
    cairo_rectangle(d.cr, x * d.k, y * d.k, w * d.k, h * d.k);
    d.PaintPath(style, false);
}

void PdfDocument::RoundedRect(double x, double y, double w, double h, double r, int corners, int style)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const double k = d.k;
    x *= k, y *= k, w *= k, h *= k, r *= k;
    r = std::max(0.0, std::min(r, std::min(std::fabs(w), std::fabs(h)) / 2));
    cairo_t* c = d.cr;
    if (r > 0 && !ArcFitsThePage(c, r, r))
        return;
    cairo_new_path(c);
    auto corner = [&](int bit) { return (corners & bit) != 0 && r > 0; };
    if (corner(PdfCorner::TopLeft))
        cairo_move_to(c, x + r, y);
    else
        cairo_move_to(c, x, y);
    if (corner(PdfCorner::TopRight))
        cairo_arc(c, x + w - r, y + r, r, -M_PI / 2, 0);
    else
        cairo_line_to(c, x + w, y);
    if (corner(PdfCorner::BottomRight))
        cairo_arc(c, x + w - r, y + h - r, r, 0, M_PI / 2);
    else
        cairo_line_to(c, x + w, y + h);
    if (corner(PdfCorner::BottomLeft))
        cairo_arc(c, x + r, y + h - r, r, M_PI / 2, M_PI);
    else
        cairo_line_to(c, x, y + h);
    if (corner(PdfCorner::TopLeft))
        cairo_arc(c, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    else
        cairo_line_to(c, x, y);
    cairo_close_path(c);
    d.PaintPath(style, false);
}

void PdfDocument::Circle(double x0, double y0, double r, double astart, double afinish, int style, int nSeg)
{
    Ellipse(x0, y0, r, r, 0, astart, afinish, style, nSeg, false);
}

void PdfDocument::Ellipse(double x0, double y0, double rx, double ry, double angle, double astart,
                          double afinish, int style, int /*nSeg*/, bool doSector)
{
    Impl& d = *m_impl;
    d.RequirePage();
    if (ry <= 0)
        ry = rx;
    if (rx <= 0)
        return;
    cairo_t* c = d.cr;
    const double k = d.k;
    if (!ArcFitsThePage(c, rx * k, ry * k))
        return;
    const bool full = std::fabs(afinish - astart) >= 360;
    cairo_new_path(c);
    cairo_save(c);
    cairo_translate(c, x0 * k, y0 * k);
    cairo_rotate(c, -angle * M_PI / 180);
    cairo_scale(c, rx * k, ry * k);
    // Counter-clockwise on the page is the negative direction with y pointing down.
    if (doSector && !full)
        cairo_move_to(c, 0, 0);
    cairo_arc_negative(c, 0, 0, 1, -astart * M_PI / 180, -(full ? astart + 360 : afinish) * M_PI / 180);
    if (full || doSector || style != PdfStyle::Draw)
        cairo_close_path(c);
    cairo_restore(c);
    d.PaintPath(style, false);
}

void PdfDocument::Polygon(const std::vector<double>& xs, const std::vector<double>& ys, int style)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const size_t n = std::min(xs.size(), ys.size());
    if (n == 0)
        return;
    cairo_new_path(d.cr);
    cairo_move_to(d.cr, xs[0] * d.k, ys[0] * d.k);
    for (size_t i = 1; i < n; ++i)
        cairo_line_to(d.cr, xs[i] * d.k, ys[i] * d.k);
    d.PaintPath(style, true);
}

void PdfDocument::MoveTo(double x, double y)
{
    m_impl->RequirePage();
    cairo_move_to(m_impl->cr, x * m_impl->k, y * m_impl->k);
}
void PdfDocument::LineTo(double x, double y)
{
    m_impl->RequirePage();
    cairo_line_to(m_impl->cr, x * m_impl->k, y * m_impl->k);
}
void PdfDocument::CurveTo(double x1, double y1, double x2, double y2, double x3, double y3)
{
    m_impl->RequirePage();
    const double k = m_impl->k;
    cairo_curve_to(m_impl->cr, x1 * k, y1 * k, x2 * k, y2 * k, x3 * k, y3 * k);
}
void PdfDocument::ClosePath(int style)
{
    Impl& d = *m_impl;
    d.RequirePage();
    cairo_close_path(d.cr);
    // Without a paint style the subpath is only closed and the path goes on.
    if (!d.clipDefining && style != PdfStyle::None)
        d.PaintPath(style, false);
}
void PdfDocument::EndPath(int style)
{
    Impl& d = *m_impl;
    d.RequirePage();
    if (d.clipDefining)
    {
        d.clipDefining = false;
        d.PushState();
        cairo_set_fill_rule(d.cr, d.paint.fillRule == PdfFillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                           : CAIRO_FILL_RULE_WINDING);
        cairo_clip(d.cr);
        return;
    }
    d.PaintPath(style, false);
}

void PdfDocument::ClippingRect(double x, double y, double w, double h, bool outline)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const double k = d.k;
    if (d.clipDefining)
    {
        cairo_rectangle(d.cr, x * k, y * k, w * k, h * k);
        return;
    }
    if (outline)
    {
        cairo_new_path(d.cr);
        cairo_rectangle(d.cr, x * k, y * k, w * k, h * k);
        d.PaintPath(PdfStyle::Draw, false);
    }
    d.PushState();
    cairo_new_path(d.cr);
    cairo_rectangle(d.cr, x * k, y * k, w * k, h * k);
    cairo_clip(d.cr);
}

void PdfDocument::ClippingPath()
{
    m_impl->RequirePage();
    cairo_new_path(m_impl->cr);
    m_impl->clipDefining = true;
}

void PdfDocument::UnsetClipping()
{
    Impl& d = *m_impl;
    if (!d.cr)
        return;
    d.clipDefining = false;
    d.PopState();
}

void PdfDocument::StartTransform()
{
    m_impl->RequirePage();
    m_impl->PushState();
}

void PdfDocument::StopTransform()
{
    if (m_impl->cr)
        m_impl->PopState();
}

void PdfDocument::Translate(double tx, double ty)
{
    m_impl->RequirePage();
    cairo_translate(m_impl->cr, tx * m_impl->k, ty * m_impl->k);
}

void PdfDocument::Scale(double sx, double sy, double x, double y)
{
    Impl& d = *m_impl;
    d.RequirePage();
    if (sx == 0 || sy == 0)
        throw std::invalid_argument("PDF scale factor 0");
    const double px = (x < 0 ? d.x : x * d.k), py = (y < 0 ? d.y : y * d.k);
    cairo_translate(d.cr, px, py);
    cairo_scale(d.cr, sx / 100, sy / 100);
    cairo_translate(d.cr, -px, -py);
}

void PdfDocument::Rotate(double angle, double x, double y)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const double px = (x < 0 ? d.x : x * d.k), py = (y < 0 ? d.y : y * d.k);
    cairo_translate(d.cr, px, py);
    cairo_rotate(d.cr, -angle * M_PI / 180);
    cairo_translate(d.cr, -px, -py);
}

void PdfDocument::Transform(double a, double b, double c, double dd, double e, double f)
{
    Impl& d = *m_impl;
    d.RequirePage();
    cairo_matrix_t m;
    cairo_matrix_init(&m, a, b, c, dd, e * d.k, f * d.k);
    if (cairo_matrix_invert(&m) != CAIRO_STATUS_SUCCESS)
        throw std::invalid_argument("PDF transform not invertible");
    cairo_matrix_init(&m, a, b, c, dd, e * d.k, f * d.k);
    cairo_transform(d.cr, &m);
}

// ---------------------------------------------------------------- gradients

namespace
{
void AddRamp(cairo_pattern_t* p, const wxColour& from, const wxColour& to, double intexp)
{
    const int steps = (intexp == 1 || intexp <= 0) ? 1 : 16;
    for (int i = 0; i <= steps; ++i)
    {
        const double t = static_cast<double>(i) / steps;
        const double s = steps == 1 ? t : std::pow(t, intexp);
        cairo_pattern_add_color_stop_rgb(p, t, (from.Red() + s * (to.Red() - from.Red())) / 255.0,
                                         (from.Green() + s * (to.Green() - from.Green())) / 255.0,
                                         (from.Blue() + s * (to.Blue() - from.Blue())) / 255.0);
    }
}

// Gives the pattern its colour ramp and keeps it; returns its number.
int AddGradient(std::vector<cairo_pattern_t*>& gradients, cairo_pattern_t* p, const wxColour& from,
                const wxColour& to, double intexp)
{
    AddRamp(p, from, to, intexp);
    cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
    gradients.push_back(p);
    return static_cast<int>(gradients.size()) - 1;
}
} // namespace

int PdfDocument::AxialGradient(const wxColour& from, const wxColour& to, double x1, double y1, double x2,
                               double y2, double intexp)
{
    return AddGradient(m_impl->gradients, cairo_pattern_create_linear(x1, y1, x2, y2), from, to, intexp);
}

int PdfDocument::RadialGradient(const wxColour& from, const wxColour& to, double x1, double y1, double r1,
                                double x2, double y2, double r2, double intexp)
{
    return AddGradient(m_impl->gradients,
                       cairo_pattern_create_radial(x1, y1, std::max(0.0, r1), x2, y2, std::max(0.0, r2)),
                       from, to, intexp);
}

void PdfDocument::SetFillGradient(double x, double y, double w, double h, int gradient)
{
    Impl& d = *m_impl;
    if (gradient < 0 || gradient >= static_cast<int>(d.gradients.size()))
        throw std::out_of_range("Unknown PDF gradient " + std::to_string(gradient));
    d.RequirePage();
    if (w == 0 || h == 0)
        return;
    cairo_t* c = d.cr;
    cairo_save(c);
    cairo_new_path(c);
    cairo_rectangle(c, x * d.k, y * d.k, w * d.k, h * d.k);
    cairo_clip(c);
    cairo_translate(c, x * d.k, y * d.k);
    cairo_scale(c, w * d.k, h * d.k);
    cairo_set_source(c, d.gradients[gradient]);
    cairo_set_operator(c, BlendOperator(d.paint.blend));
    cairo_paint_with_alpha(c, d.paint.fillAlpha);
    cairo_restore(c);
}

// ---------------------------------------------------------------- links and bookmarks

void PdfDocument::Link(double x, double y, double w, double h, const wxString& url)
{
    m_impl->RequirePage();
    m_impl->AddLink(x * m_impl->k, y * m_impl->k, w * m_impl->k, h * m_impl->k, url);
}

void PdfDocument::Bookmark(const wxString& text, int level, double y)
{
    Impl& d = *m_impl;
    d.RequirePage();
    BookmarkRecord b;
    b.text = text;
    b.level = std::max(0, level);
    b.page = static_cast<int>(d.pages.size());
    b.y = y < 0 ? d.y : y * d.k;
    d.bookmarks.push_back(b);
}

// ---------------------------------------------------------------- templates

const TemplateRecord& PdfDocument::Impl::TemplateAt(int templateId) const
{
    if (templateId < 1 || templateId > static_cast<int>(templates.size()))
        throw std::out_of_range("Unknown PDF template " + std::to_string(templateId));
    return templates[templateId - 1];
}

int PdfDocument::BeginTemplate(double x, double y, double w, double h)
{
    Impl& d = *m_impl;
    d.RequireOpen();
    const double k = d.k;
    TemplateRecord t;
    t.width = w > 0 ? w * k : d.pageW;
    t.height = h > 0 ? h * k : d.pageH;
    cairo_rectangle_t extents{0, 0, t.width, t.height};
    t.surface = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    d.templates.push_back(t);
    TemplateFrame f;
    f.id = static_cast<int>(d.templates.size());
    f.savedCr = d.cr;
    f.x = d.x, f.y = d.y;
    f.lMargin = d.lMargin, f.tMargin = d.tMargin, f.rMargin = d.rMargin, f.bMargin = d.bMargin;
    f.autoBreak = d.autoBreak;
    f.stateDepth = d.stateDepth;
    f.clipDefining = d.clipDefining;
    f.font = d.font;
    f.paint = d.paint;
    d.templateStack.push_back(f);
    // The template's own context: its origin (x, y) maps to the form's top left corner.
    d.cr = cairo_create(t.surface);
    cairo_translate(d.cr, -x * k, -y * k);
    d.stateDepth = 0;
    d.clipDefining = false;
    d.autoBreak = false;
    d.x = x * k;
    d.y = y * k;
    return f.id;
}

int PdfDocument::EndTemplate()
{
    Impl& d = *m_impl;
    if (d.templateStack.empty())
        throw std::logic_error("EndTemplate without BeginTemplate");
    TemplateFrame f = d.templateStack.back();
    d.templateStack.pop_back();
    cairo_destroy(d.cr);
    d.cr = f.savedCr;
    d.x = f.x, d.y = f.y;
    d.lMargin = f.lMargin, d.tMargin = f.tMargin, d.rMargin = f.rMargin, d.bMargin = f.bMargin;
    d.autoBreak = f.autoBreak;
    d.stateDepth = f.stateDepth;
    d.clipDefining = f.clipDefining;
    d.font = f.font;
    d.paint = f.paint;
    return f.id;
}

void PdfDocument::UseTemplate(int templateId, double x, double y, double w, double h)
{
    Impl& d = *m_impl;
    const TemplateRecord& t = d.TemplateAt(templateId);
    for (const TemplateFrame& f : d.templateStack)
        if (f.id == templateId)
            throw std::logic_error("A template cannot use itself");
    d.RequirePage();
    double pw = w * d.k, ph = h * d.k;
    FitSize(pw, ph, t.width, t.height);
    const double px = x < 0 ? d.x : x * d.k, py = y < 0 ? d.y : y * d.k;
    cairo_t* c = d.cr;
    cairo_save(c);
    cairo_translate(c, px, py);
    cairo_scale(c, pw / t.width, ph / t.height);
    cairo_set_source_surface(c, t.surface, 0, 0);
    cairo_paint(c);
    cairo_restore(c);
}

void PdfDocument::GetTemplateSize(int templateId, double& w, double& h) const
{
    const TemplateRecord& t = m_impl->TemplateAt(templateId);
    w = t.width / m_impl->k;
    h = t.height / m_impl->k;
}

bool PdfDocument::InTemplate() const
{
    return !m_impl->templateStack.empty();
}

// ---------------------------------------------------------------- output

void PdfDocument::Close()
{
    Impl& d = *m_impl;
    if (d.closed)
        return;
    if (!d.templateStack.empty())
        throw std::logic_error("Close inside a template");
    if (d.pages.empty())
        AddPage();
    {
        d.inFooter = true;
        struct Reset
        {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{d.inFooter};
        Footer();
    }
    d.EndPageContext();
    d.bytes = d.Render();
    d.closed = true;
    d.stream.Write(d.bytes.data(), d.bytes.size());
}

bool PdfDocument::IsClosed() const
{
    return m_impl->closed;
}

const wxMemoryOutputStream& PdfDocument::CloseAndGetBuffer()
{
    Close();
    return m_impl->stream;
}

const std::vector<unsigned char>& PdfDocument::GetBytes()
{
    Close();
    return m_impl->bytes;
}

void PdfDocument::SaveAsFile(const wxString& fileName)
{
    Close();
    wxFFile f;
    {
        wxLogNull quiet;
        if (!f.Open(fileName, "wb"))
            throw std::runtime_error(Utf8("Cannot write PDF file: " + fileName));
    }
    if (f.Write(m_impl->bytes.data(), m_impl->bytes.size()) != m_impl->bytes.size() || !f.Close())
        throw std::runtime_error(Utf8("Cannot write PDF file: " + fileName));
}

cairo_t* PdfDocument::GetCairoContext() const
{
    const_cast<Impl&>(*m_impl).RequirePage();
    return m_impl->cr;
}

} // namespace vnpdf

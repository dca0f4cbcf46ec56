#pragma once

// Inner state of PdfDocument. Every page is drawn into its own cairo recording surface;
// on Close the pages are replayed into the PDF surface, after which texts that hold the
// page-count alias (kept aside while drawing) are drawn with the real total, and links,
// destinations and the outline are added. Internally all lengths are points.

#include "vnpdf/PdfDocument.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace vnpdf
{

struct FontState
{
    wxString family; // as the caller named it
    int style = PdfFontStyle::Regular;
    double size = 10.0; // points
};

struct PaintState
{
    wxColour draw = *wxBLACK;
    wxColour fill = *wxBLACK;
    wxColour text = *wxBLACK;
    double lineWidth = 0.567; // points (0.2 mm)
    PdfLineCap cap = PdfLineCap::Butt;
    PdfLineJoin join = PdfLineJoin::Miter;
    std::vector<double> dash; // points
    double dashPhase = 0;
    double lineAlpha = 1;
    double fillAlpha = 1;
    PdfBlendMode blend = PdfBlendMode::Normal;
    int fillRule = PdfFillRule::Winding;
    int textRender = PdfTextRender::Fill;
};

// Text kept aside because it holds the page-count alias.
struct DeferredText
{
    cairo_matrix_t matrix;
    FontState font;
    PaintState paint;
    wxString text;
    double boxLeft = 0, boxWidth = 0, baseline = 0; // user space of matrix, points
    PdfAlign align = PdfAlign::Left;
};

struct LinkArea
{
    double x, y, w, h; // page points, y down
    wxString url;
};

struct PageRecord
{
    cairo_surface_t* surface = nullptr;
    double width = 0, height = 0; // points
    std::vector<DeferredText> deferred;
    std::vector<LinkArea> links;
};

struct BookmarkRecord
{
    wxString text;
    int level = 0;
    int page = 0; // 1-based
    double y = 0; // points
};

struct TemplateRecord
{
    cairo_surface_t* surface = nullptr;
    double width = 0, height = 0; // points
};

// What BeginTemplate saves and EndTemplate restores.
struct TemplateFrame
{
    int id = 0;
    cairo_t* savedCr = nullptr;
    double x = 0, y = 0, lMargin = 0, tMargin = 0, rMargin = 0, bMargin = 0;
    bool autoBreak = false;
    int stateDepth = 0;
    bool clipDefining = false;
    FontState font;
    PaintState paint;
};

// A piece of styled text for the flowing writers.
struct TextRun
{
    wxString text;
    FontState font;
    wxColour colour;
    wxString link;
    bool lineBreak = false; // a forced line break instead of text
};

struct PdfDocument::Impl
{
    explicit Impl(PdfDocument& owner);
    ~Impl();

    PdfDocument& doc;

    // document
    double k = 72.0 / 25.4;
    wxString unit = "mm";
    int defaultOrientation = wxPORTRAIT;
    double formatW = 595.28, formatH = 841.89; // portrait, points
    wxString title, author, subject, keywords, creator;
    wxString alias;
    bool closed = false;
    std::vector<unsigned char> bytes;
    wxMemoryOutputStream stream;

    // pages
    std::vector<PageRecord> pages;
    std::vector<BookmarkRecord> bookmarks;
    cairo_t* pageCr = nullptr; // context of the current page
    cairo_t* cr = nullptr;     // current drawing target (page or template)
    double pageW = 595.28, pageH = 841.89;
    bool inHeader = false, inFooter = false;

    // templates
    std::vector<TemplateRecord> templates;
    std::vector<TemplateFrame> templateStack;

    // layout (points)
    double x = 0, y = 0, lastH = 0;
    double lMargin = 28.35, tMargin = 28.35, rMargin = 28.35, bMargin = 56.7, cMargin = 2.835;
    bool autoBreak = true;
    double lineHeight = 0;

    FontState font;
    PaintState paint;

    // transforms and clipping share one stack of cairo saves
    int stateDepth = 0;
    bool clipDefining = false;

    // gradients
    std::vector<cairo_pattern_t*> gradients;
    // images by file or name
    std::map<wxString, cairo_surface_t*> images;
    // image masks (grey levels as alpha), numbered from 1; each file is read once
    std::vector<cairo_surface_t*> masks;
    std::map<wxString, int> maskNumbers;

    // pango
    PangoContext* pango = nullptr;
    mutable std::map<std::tuple<wxString, int, double>, std::pair<double, double>> metricsCache;

    // helpers
    void RequireOpen() const;
    void RequirePage();
    double PageBreakTrigger() const { return pageH - bMargin; }
    void BeginPage(int orientation);
    void EndPageContext();
    void ApplyStroke(cairo_t* c, const PaintState& p) const;
    void ApplyFill(cairo_t* c, const PaintState& p) const;
    void ApplyTextSource(cairo_t* c, const PaintState& p) const;
    void PaintPath(int style, bool closeFirst);
    void ResetGraphicsState();
    // One level of the save stack that transforms and clipping share.
    void PushState();
    void PopState();
    cairo_surface_t* LoadImageFile(const wxString& file);
    cairo_surface_t* SurfaceFromImage(const wxImage& image);
    int LoadMaskFile(const wxString& file);
    // The mask with this number (from 1); throws std::out_of_range for another.
    cairo_surface_t* MaskAt(int mask) const;
    // The image file drawn through the mask with this number, made once per pair.
    cairo_surface_t* MaskedImage(const wxString& file, int mask);
    // Draws an image at (x, y) in user units, sized as Image() documents, and links it.
    void DrawImageSurface(cairo_surface_t* s, double x, double y, double w, double h, const wxString& link);
    // The template with this number (from 1); throws std::out_of_range for another.
    const TemplateRecord& TemplateAt(int templateId) const;
    void AddLink(double x, double y, double w, double h, const wxString& url);
    std::vector<unsigned char> Render();

    // text (PdfText.cpp)
    PangoFontDescription* Describe(const FontState& f) const;
    PangoLayout* MakeLayout(const FontState& f, const wxString& text) const;
    double TextWidth(const FontState& f, const wxString& text) const;            // points
    void FontMetrics(const FontState& f, double& ascent, double& descent) const; // points
    double CellBaseline(const FontState& f, double top, double h) const;
    // Draws one line of text in the box [boxLeft, boxLeft + boxWidth] aligned, baseline given.
    void DrawTextLine(cairo_t* c, const FontState& f, const PaintState& p, const wxString& text,
                      double boxLeft, double boxWidth, PdfAlign align, double baseline, bool allowDefer);
    void DrawTextAt(cairo_t* c, const FontState& f, const PaintState& p, const wxString& text, double x,
                    double baseline) const;
    void CellImpl(double w, double h, const wxString& text, int border, int ln, PdfAlign align, bool fill,
                  const wxString& link, bool justify);
    void Flow(const std::vector<TextRun>& runs, double h);
    void BreakPageIfNeeded(double h);
};

// Font resolution shared with the font manager.
PangoFontDescription* ResolveFont(const wxString& family, int style, double size);
PangoFontMap* SharedFontMap();

} // namespace vnpdf

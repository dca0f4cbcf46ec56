#pragma once

// PDF document: pages, text cells, vector drawing, images, templates, bookmarks,
// written through cairo's PDF surface, with all text laid out by pango so that it
// stays real (searchable, selectable) text in the file.
//
// Coordinates: every position and size is in the document's user unit ("mm" or "pt",
// switchable at any time with SetUnit), measured from the top left corner of the page,
// y growing downwards. Font sizes are always in points.

#include <wx/colour.h>
#include <wx/defs.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <memory>
#include <optional>
#include <vector>

typedef struct _cairo cairo_t;

namespace vnpdf
{

// Border bits of Cell and MultiCell.
namespace PdfBorder
{
inline constexpr int None = 0;
inline constexpr int Left = 1;
inline constexpr int Right = 2;
inline constexpr int Top = 4;
inline constexpr int Bottom = 8;
inline constexpr int Frame = 15;
} // namespace PdfBorder

// Horizontal alignment of text in a cell.
enum class PdfAlign
{
    Left,
    Center,
    Right,
    Justify
};

// Font style bits of SetFont / AddFont.
namespace PdfFontStyle
{
inline constexpr int Regular = 0;
inline constexpr int Bold = 1;
inline constexpr int Italic = 2;
inline constexpr int Underline = 4;
} // namespace PdfFontStyle

// Paint style of shapes and paths.
namespace PdfStyle
{
inline constexpr int None = 0;     // no painting (path only, or clip)
inline constexpr int Draw = 1;     // stroke the outline
inline constexpr int Fill = 2;     // fill the inside
inline constexpr int FillDraw = 3; // fill, then stroke
} // namespace PdfStyle

// Filling rule (values as wxPolygonFillMode: wxODDEVEN_RULE, wxWINDING_RULE).
namespace PdfFillRule
{
inline constexpr int EvenOdd = 1;
inline constexpr int Winding = 2;
} // namespace PdfFillRule

// Corners of RoundedRect.
namespace PdfCorner
{
inline constexpr int None = 0;
inline constexpr int TopLeft = 1;
inline constexpr int TopRight = 2;
inline constexpr int BottomLeft = 4;
inline constexpr int BottomRight = 8;
inline constexpr int All = 15;
} // namespace PdfCorner

// Text render mode of Text / cells.
namespace PdfTextRender
{
inline constexpr int Fill = 0;
inline constexpr int Stroke = 1;
inline constexpr int FillStroke = 2;
inline constexpr int Invisible = 3;
} // namespace PdfTextRender

enum class PdfLineCap
{
    Butt = 0,
    Round = 1,
    Square = 2
};
enum class PdfLineJoin
{
    Miter = 0,
    Round = 1,
    Bevel = 2
};
enum class PdfBlendMode
{
    Normal,
    Multiply,
    Screen,
    Overlay,
    Darken,
    Lighten
};

// Line style for SetLineStyle. Width and dash lengths in user units; a negative width
// keeps the current width; an unset colour keeps the current draw colour.
struct PdfLineStyle
{
    double width = -1.0;
    PdfLineCap cap = PdfLineCap::Butt;
    PdfLineJoin join = PdfLineJoin::Miter;
    std::vector<double> dash; // empty: solid
    double phase = 0.0;       // negative counts as 0
    std::optional<wxColour> colour;
};

class PdfDocument
{
public:
    // orientation: wxPORTRAIT (1) or wxLANDSCAPE (2); unit: "mm" or "pt" (also "cm", "in");
    // format: wxPAPER_A4, wxPAPER_A3, wxPAPER_A5, wxPAPER_LETTER, wxPAPER_LEGAL (others: A4).
    // Throws std::invalid_argument for an unknown unit.
    explicit PdfDocument(int orientation = wxPORTRAIT, const wxString& unit = "mm",
                         wxPaperSize format = wxPAPER_A4);
    virtual ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    // Hooks. Header is called at the start of every page, Footer at its end (before the next
    // page and on Close). Fonts, colours and line style set by the hooks do not leak into
    // the page body: the body's state from before the page break is restored after Header
    // (also when a hook throws; the exception then leaves AddPage).
    virtual void Header() {}
    virtual void Footer() {}
    // Asked before an automatic page break; default: whether auto page break is on.
    virtual bool AcceptPageBreak();

    // ----- document entries -----
    void SetTitle(const wxString& title);
    void SetAuthor(const wxString& author);
    void SetSubject(const wxString& subject);
    void SetKeywords(const wxString& keywords);
    void SetCreator(const wxString& creator);

    // Every occurrence of the alias in text drawn on pages is replaced by the total number
    // of pages when the document is closed (text inside templates keeps the alias as it is).
    void AliasNbPages(const wxString& alias = "{nb}");
    wxString GetAliasNbPages() const;

    // ----- units, pages, margins, position -----
    void SetUnit(const wxString& unit); // throws std::invalid_argument for an unknown unit
    wxString GetUnit() const;
    double GetScaleFactor() const; // points per user unit

    // orientation -1: the document's default. withHeaderFooter false skips Footer/Header.
    void AddPage(int orientation = -1, bool withHeaderFooter = true);
    int PageNo() const; // current page, 1-based; 0 before the first page
    int GetPageCount() const;
    double GetPageWidth() const; // current page (or default when no page yet)
    double GetPageHeight() const;

    void SetMargins(double left, double top, double right = -1); // right < 0: same as left
    void SetLeftMargin(double margin);
    void SetTopMargin(double margin);
    void SetRightMargin(double margin);
    double GetLeftMargin() const;
    double GetTopMargin() const;
    double GetRightMargin() const;
    double GetBreakMargin() const;
    void SetCellMargin(double margin);
    double GetCellMargin() const;
    void SetAutoPageBreak(bool on, double margin = 0);
    bool GetAutoPageBreak() const;
    void SetLineHeight(double height); // line height of WriteXml; 0: from the font size
    double GetLineHeight() const;

    double GetX() const;
    double GetY() const;
    void SetX(double x);                     // negative: from the right page edge
    void SetY(double y, bool resetX = true); // negative: from the bottom page edge
    void SetXY(double x, double y);
    void Ln(double h = -1); // x to left margin; y += h, or the last cell height when h < 0

    // ----- fonts -----
    // Family: a family registered with PdfFontManager (alias), or a font family known to the
    // system (fontconfig); "Arial"/"Helvetica", "Times" and "Courier" map to sans, serif
    // and monospace faces. An empty family keeps the current one. Size 0 keeps the size.
    // Throws std::runtime_error for a family that cannot be found.
    void SetFont(const wxString& family, int style = PdfFontStyle::Regular, double size = 0);
    void SetFont(const wxString& family, const wxString& style, double size = 0); // "B","I","U" letters
    void SetFontSize(double size);
    wxString GetFontFamily() const;
    int GetFontStyle() const;
    double GetFontSize() const;                        // points
    double GetStringWidth(const wxString& text) const; // user units, current font

    // Register a font file under a family alias (searched in the font manager's search
    // path when not absolute). Empty file: the family must exist on the system. Throws
    // std::runtime_error naming the path when the file is missing or unreadable.
    void AddFont(const wxString& family, int style = PdfFontStyle::Regular, const wxString& file = "");
    // Register the installation's CJK font under the alias. Throws std::runtime_error when
    // no CJK font is found.
    void AddFontCJK(const wxString& family);

    // ----- colours, lines, transparency -----
    void SetDrawColour(const wxColour& colour);
    void SetDrawColour(unsigned char r, unsigned char g, unsigned char b);
    void SetFillColour(const wxColour& colour);
    void SetFillColour(unsigned char r, unsigned char g, unsigned char b);
    void SetTextColour(const wxColour& colour);
    void SetTextColour(unsigned char r, unsigned char g, unsigned char b);
    wxColour GetDrawColour() const;
    wxColour GetFillColour() const;
    wxColour GetTextColour() const;
    void SetLineWidth(double width);
    double GetLineWidth() const;
    void SetLineStyle(const PdfLineStyle& style);
    void SetFillingRule(int rule); // PdfFillRule
    int GetFillingRule() const;
    // Alphas 0..1 for strokes and for fills (fills, text, images).
    void SetAlpha(double lineAlpha = 1, double fillAlpha = 1, PdfBlendMode mode = PdfBlendMode::Normal);
    void SetTextRenderMode(int mode); // PdfTextRender
    int GetTextRenderMode() const;

    // ----- text -----
    // A cell: w 0 extends to the right margin; text vertically centred; ln 0 right of the
    // cell, 1 start of next line, 2 below the cell. Breaks the page first when needed.
    void Cell(double w, double h = 0, const wxString& text = wxEmptyString, int border = PdfBorder::None,
              int ln = 0, PdfAlign align = PdfAlign::Left, bool fill = false,
              const wxString& link = wxEmptyString);
    // Text wrapped to width w (0: to the right margin) in lines of height h; line feeds
    // start new lines; Justify spreads words except on a paragraph's last line. Border
    // bits frame the block. Afterwards x is the left margin and y below the block.
    // maxLines > 0 stops after that many lines. Returns the number of lines written.
    int MultiCell(double w, double h, const wxString& text, int border = PdfBorder::None,
                  PdfAlign align = PdfAlign::Justify, bool fill = false, int maxLines = 0);
    // Flowing text from the current position, wrapped at the right margin; continues on
    // the next lines at the left margin; position ends after the text.
    void Write(double h, const wxString& text, const wxString& link = wxEmptyString);
    // Text with the left end of its baseline at (x, y); position unchanged.
    void Text(double x, double y, const wxString& text);
    // Rich text from the current position between the margins, like Write, with the mark-up
    // <b>/<strong>, <i>/<em>, <u>, <br/>, <p>, <a href="...">, <font size= color= face=>.
    // Lines are GetLineHeight() high. The string form parses the text as an XML fragment
    // (throws std::invalid_argument when it is not well formed); the node form renders the
    // children of the node.
    void WriteXml(const wxString& xmlText);
    void WriteXml(const wxXmlNode* node);

    // ----- shapes and paths -----
    void Line(double x1, double y1, double x2, double y2);
    void Rect(double x, double y, double w, double h, int style = PdfStyle::Draw);
    void RoundedRect(double x, double y, double w, double h, double r, int corners = PdfCorner::All,
                     int style = PdfStyle::Draw);
    // Angles in degrees, counter-clockwise from the positive x axis; nSeg is accepted for
    // compatibility (curves are exact).
    void Circle(double x0, double y0, double r, double astart = 0, double afinish = 360,
                int style = PdfStyle::Draw, int nSeg = 8);
    void Ellipse(double x0, double y0, double rx, double ry = 0, double angle = 0, double astart = 0,
                 double afinish = 360, int style = PdfStyle::Draw, int nSeg = 8, bool doSector = false);
    void Polygon(const std::vector<double>& x, const std::vector<double>& y, int style = PdfStyle::Draw);

    // Free paths: MoveTo starts a subpath; ClosePath closes it and, with a style other than
    // None, paints the path so far (None: only closes; the path goes on); EndPath paints what
    // is left with the style. Between ClippingPath and EndPath
    // the path becomes a clipping region instead (the style is then ignored) until
    // UnsetClipping.
    void MoveTo(double x, double y);
    void LineTo(double x, double y);
    void CurveTo(double x1, double y1, double x2, double y2, double x3, double y3);
    void ClosePath(int style = PdfStyle::None);
    void EndPath(int style = PdfStyle::Draw);

    // ----- clipping -----
    void ClippingRect(double x, double y, double w, double h, bool outline = false);
    void ClippingPath();
    void UnsetClipping();

    // ----- transformations (nest with StartTransform / StopTransform) -----
    void StartTransform();
    void StopTransform();
    void Translate(double tx, double ty);
    // Percentages; about (x, y), default the current position.
    void Scale(double sx, double sy, double x = -1, double y = -1);
    // Degrees counter-clockwise about (x, y), default the current position.
    void Rotate(double angle, double x = -1, double y = -1);
    // Concatenates x' = a x + c y + e, y' = b x + d y + f (page coordinates, y down; e and f
    // in user units).
    void Transform(double a, double b, double c, double d, double e, double f);

    // ----- gradients -----
    // Colour ramps; the geometry is in the unit square of the area they later fill ((0,0) top
    // left, (1,1) bottom right). Return the gradient number.
    int AxialGradient(const wxColour& from, const wxColour& to, double x1 = 0, double y1 = 0, double x2 = 1,
                      double y2 = 0, double intexp = 1);
    int RadialGradient(const wxColour& from, const wxColour& to, double x1 = 0.5, double y1 = 0.5,
                       double r1 = 0, double x2 = 0.5, double y2 = 0.5, double r2 = 1, double intexp = 1);
    // Fills the rectangle with the gradient (clipped by the current clipping). Throws
    // std::out_of_range for an unknown gradient number.
    void SetFillGradient(double x, double y, double w, double h, int gradient);

    // ----- images -----
    // w and h 0: natural size (one pixel per point); one of them 0: keeps proportions.
    // Images are stored once per file or name however often they are drawn. Throws
    // std::runtime_error naming the file when it cannot be read. A mask (a number from
    // ImageMask, 0 for none) is stretched over the image and lets each pixel show as far as its
    // grey level says; an unknown mask number throws std::out_of_range and draws nothing.
    void Image(const wxString& file, double x, double y, double w = 0, double h = 0,
               const wxString& link = wxEmptyString, int mask = 0);
    // Reads an image file as a mask for Image: white shows the image, black hides it, grey
    // lets it through in part. Returns the mask's number (from 1); a file is read once. Throws
    // std::runtime_error naming the file when it cannot be read.
    int ImageMask(const wxString& file);
    void Image(const wxString& name, const wxImage& image, double x, double y, double w = 0, double h = 0,
               const wxString& link = wxEmptyString);
    // Natural size of an image file in user units (as Image with w = h = 0 would draw it).
    void GetImageSize(const wxString& file, double& w, double& h);

    // ----- links and bookmarks -----
    // Links are kept for page content; inside templates they are left out.
    void Link(double x, double y, double w, double h, const wxString& url);
    // Outline entry to the current page at y (user units; y < 0: the current y).
    void Bookmark(const wxString& text, int level = 0, double y = 0);

    // ----- templates -----
    // Drawing between BeginTemplate and EndTemplate goes into a reusable form of size w x h
    // (0: page size) whose origin is (x, y). Position, margins, auto page break, font, colours
    // and line style are saved and restored. Templates nest. Returns the template number.
    int BeginTemplate(double x = 0, double y = 0, double w = 0, double h = 0);
    int EndTemplate();
    // Places the template with its top left at (x, y) (negative: current position), size
    // w x h; w and h 0: template size; one of them 0: keeps proportions. Throws
    // std::out_of_range for an unknown template.
    void UseTemplate(int templateId, double x = -1, double y = -1, double w = 0, double h = 0);
    void GetTemplateSize(int templateId, double& w, double& h) const;
    bool InTemplate() const;

    // ----- output -----
    // Ends the last page and writes the file into memory; later drawing calls throw
    // std::logic_error. Calling Close again does nothing.
    void Close();
    bool IsClosed() const;
    const wxMemoryOutputStream& CloseAndGetBuffer();
    const std::vector<unsigned char>& GetBytes(); // closes first
    // Closes and writes the bytes to the file; throws std::runtime_error naming the path.
    void SaveAsFile(const wxString& fileName);

    // Cairo context of the current drawing target (page or template); user space in points,
    // y down. For device contexts and advanced drawing.
    cairo_t* GetCairoContext() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
    friend struct Impl;
};

} // namespace vnpdf

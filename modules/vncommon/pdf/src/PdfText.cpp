// Fonts, cells, multi-line cells, flowing text and the rich-text writer.

#include "PdfDocumentImpl.h"
#include "vnpdf/PdfDocument.h"
#include "vnpdf/PdfFontManager.h"

#include <wx/log.h>
#include <wx/sstream.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vnpdf
{

namespace
{

std::string Utf8(const wxString& s)
{
    const wxScopedCharBuffer b = s.utf8_str();
    return std::string(b.data(), b.length());
}

bool IsSpace(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

} // namespace

// ---------------------------------------------------------------- font helpers

PangoFontDescription* PdfDocument::Impl::Describe(const FontState& f) const
{
    // Resolved anew on each call; the caller frees the description. An unknown family throws from
    // here through the measuring and drawing methods.
    return ResolveFont(f.family, f.style, f.size);
}

// Builds a one-line layout that the caller must release with g_object_unref. Measuring and drawing
// both go through it, so a measured width matches what is drawn.
PangoLayout* PdfDocument::Impl::MakeLayout(const FontState& f, const wxString& text) const
{
    PangoLayout* layout = pango_layout_new(pango);
    PangoFontDescription* desc = Describe(f);
    pango_layout_set_font_description(layout, desc);
    // The layout keeps its own copy of the description, so this one can be freed at once.
    pango_font_description_free(desc);
    const std::string s = Utf8(text);
    pango_layout_set_text(layout, s.c_str(), static_cast<int>(s.size()));
    // Line feeds inside the text do not start a new line here; splitting into lines is the job of
    // MultiCell and Flow.
    pango_layout_set_single_paragraph_mode(layout, TRUE);
    // Underline is not part of a Pango font description, so it is added as an attribute over the
    // whole text.
    if (f.style & PdfFontStyle::Underline)
    {
        PangoAttrList* attrs = pango_attr_list_new();
        pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    return layout;
}

// Returns the logical advance width, which includes blanks at the ends, not the inked extent. An
// extent of 51200 Pango units gives 50.
double PdfDocument::Impl::TextWidth(const FontState& f, const wxString& text) const
{
    if (text.empty())
        return 0;
    PangoLayout* layout = MakeLayout(f, text);
    PangoRectangle logical;
    pango_layout_get_extents(layout, nullptr, &logical);
    g_object_unref(layout);
    return static_cast<double>(logical.width) / PANGO_SCALE;
}

void PdfDocument::Impl::FontMetrics(const FontState& f, double& ascent, double& descent) const
{
    // Underline is masked out because it does not change ascent or descent, so underlined and
    // plain text share one cache entry.
    const auto key = std::make_tuple(f.family.Lower(), f.style & 3, f.size);
    if (auto it = metricsCache.find(key); it != metricsCache.end())
    {
        ascent = it->second.first;
        descent = it->second.second;
        return;
    }
    PangoFontDescription* desc = Describe(f);
    PangoFontMetrics* m = pango_context_get_metrics(pango, desc, nullptr);
    ascent = static_cast<double>(pango_font_metrics_get_ascent(m)) / PANGO_SCALE;
    descent = static_cast<double>(pango_font_metrics_get_descent(m)) / PANGO_SCALE;
    pango_font_metrics_unref(m);
    pango_font_description_free(desc);
    metricsCache[key] = {ascent, descent};
}

// Centres the font's ascent and descent in a box of height h. With top 100, h 20, ascent 9 and
// descent 3 the baseline is 100 + 10 + 3 = 113, so the text spans 104 to 116.
double PdfDocument::Impl::CellBaseline(const FontState& f, double top, double h) const
{
    double ascent = 0, descent = 0;
    FontMetrics(f, ascent, descent);
    return top + h / 2 + (ascent - descent) / 2;
}

void PdfDocument::Impl::DrawTextAt(cairo_t* c, const FontState& f, const PaintState& p, const wxString& text,
                                   double tx, double baseline) const
{
    if (text.empty() || p.textRender == PdfTextRender::Invisible)
        return;
    PangoLayout* layout = MakeLayout(f, text);
    // Pango places a layout by its top left corner while callers give a baseline, so the distance
    // between the two is subtracted below.
    const double layoutBaseline = static_cast<double>(pango_layout_get_baseline(layout)) / PANGO_SCALE;
    cairo_save(c);
    // cairo_save does not cover the current path, so an earlier path has to be dropped or it would
    // be stroked along with the glyphs.
    cairo_new_path(c);
    cairo_move_to(c, tx, baseline - layoutBaseline);
    if (p.textRender == PdfTextRender::Fill)
    {
        ApplyTextSource(c, p);
        pango_cairo_show_layout(c, layout);
    }
    else
    {
        if (p.textRender == PdfTextRender::FillStroke)
        {
            // Fill goes first so that the outline lies on top of it; the start point is then set
            // again for the outline path.
            ApplyTextSource(c, p);
            pango_cairo_show_layout(c, layout);
            cairo_move_to(c, tx, baseline - layoutBaseline);
        }
        pango_cairo_layout_path(c, layout);
        ApplyStroke(c, p);
        cairo_stroke(c);
    }
    cairo_restore(c);
    g_object_unref(layout);
}

// Places one line of text within a box, or queues it on the page when it contains the alias. For a
// box at 10 with width 100 and text 30 wide, Right starts at 80 and Center at 45.
void PdfDocument::Impl::DrawTextLine(cairo_t* c, const FontState& f, const PaintState& p,
                                     const wxString& text, double boxLeft, double boxWidth, PdfAlign align,
                                     double baseline, bool allowDefer)
{
    if (text.empty())
        return;
    // The final text and its width are not known yet, so the unaligned text is stored with its
    // box, font, paint and matrix. Text inside a template, or drawn before a page exists, is drawn
    // straight away, as is any call with allowDefer false.
    if (allowDefer && !alias.empty() && templateStack.empty() && !pages.empty() && text.Contains(alias))
    {
        DeferredText dt;
        cairo_get_matrix(c, &dt.matrix);
        dt.font = f;
        dt.paint = p;
        dt.text = text;
        dt.boxLeft = boxLeft;
        dt.boxWidth = boxWidth;
        dt.align = align;
        dt.baseline = baseline;
        pages.back().deferred.push_back(std::move(dt));
        return;
    }
    double tx = boxLeft;
    if (align == PdfAlign::Right || align == PdfAlign::Center)
    {
        const double tw = TextWidth(f, text);
        tx = align == PdfAlign::Right ? boxLeft + boxWidth - tw : boxLeft + (boxWidth - tw) / 2;
    }
    DrawTextAt(c, f, p, text, tx, baseline);
}

// Starts a new page if a block of height h would pass the trigger. Headers, footers and templates
// are exempt, since a break within them would start a page in the middle of their own drawing.
void PdfDocument::Impl::BreakPageIfNeeded(double h)
{
    // AcceptPageBreak is tested last, so the document is asked only when a break is otherwise due.
    if (y + h > PageBreakTrigger() && !inHeader && !inFooter && templateStack.empty() &&
        doc.AcceptPageBreak())
    {
        // The column is kept across the break so that a cell in the middle of a row continues at
        // the same x; y is left as AddPage sets it.
        const double keepX = x;
        doc.AddPage();
        x = keepX;
    }
}

// ---------------------------------------------------------------- cells

void PdfDocument::Impl::CellImpl(double w, double h, const wxString& text, int border, int ln, PdfAlign align,
                                 bool fill, const wxString& link, bool justify)
{
    // Sizes here are already scaled by k, as are x, y and the margins. The break comes before any
    // drawing, so a cell is not split between two pages.
    RequirePage();
    BreakPageIfNeeded(h);
    // A width of zero or less means up to the right margin, measured from the current x.
    if (w <= 0)
        w = pageW - rMargin - x;
    cairo_t* c = cr;
    // The background is painted before the single border lines and the text, which would otherwise
    // be covered by it.
    if (fill || border == PdfBorder::Frame)
    {
        cairo_new_path(c);
        cairo_rectangle(c, x, y, w, h);
        PaintPath(fill ? (border == PdfBorder::Frame ? PdfStyle::FillDraw : PdfStyle::Fill) : PdfStyle::Draw,
                  false);
    }
    // Frame was drawn as a rectangle above; other values are read as bits, each adding one side to
    // a common path that is stroked once.
    if (border != PdfBorder::None && border != PdfBorder::Frame)
    {
        cairo_new_path(c);
        if (border & PdfBorder::Left)
            cairo_move_to(c, x, y), cairo_line_to(c, x, y + h);
        if (border & PdfBorder::Top)
            cairo_move_to(c, x, y), cairo_line_to(c, x + w, y);
        if (border & PdfBorder::Right)
            cairo_move_to(c, x + w, y), cairo_line_to(c, x + w, y + h);
        if (border & PdfBorder::Bottom)
            cairo_move_to(c, x, y + h), cairo_line_to(c, x + w, y + h);
        PaintPath(PdfStyle::Draw, false);
    }
    if (!text.empty())
    {
        const double baseline = CellBaseline(font, y, h);
        const double inner = w - 2 * cMargin;
        if (justify)
        {
            // Spread the words over the inner width.
            wxArrayString words = wxStringTokenize(text, " \t", wxTOKEN_STRTOK);
            if (words.size() > 1)
            {
                double total = 0;
                std::vector<double> widths;
                for (const wxString& word : words)
                    widths.push_back(TextWidth(font, word)), total += widths.back();
                // The free width is shared among the gaps. With inner 100 and words of 30, 20 and
                // 30, each gap is 10 and the words start at 0, 40 and 70, so the last one ends at
                // 100. The lower limit of half a blank keeps words apart when they do not fit.
                const double gap = std::max((inner - total) / (words.size() - 1), TextWidth(font, " ") * 0.5);
                double tx = x + cMargin;
                for (size_t i = 0; i < words.size(); ++i)
                {
                    DrawTextLine(c, font, paint, words[i], tx, widths[i], PdfAlign::Left, baseline, true);
                    tx += widths[i] + gap;
                }
            }
            else
            {
                DrawTextLine(c, font, paint, text, x + cMargin, inner, PdfAlign::Left, baseline, true);
            }
        }
        else
        {
            DrawTextLine(c, font, paint, text, x + cMargin, inner,
                         align == PdfAlign::Justify ? PdfAlign::Left : align, baseline, true);
        }
        // The link area is the whole cell, not just the text; a cell without text gets none.
        if (!link.empty())
            AddLink(x, y, w, h, link);
    }
    lastH = h;
    // With ln 0 the next cell follows on the right, with 1 it starts at the left margin one row
    // down, and with larger values it lies directly below at the same x.
    if (ln > 0)
    {
        y += h;
        if (ln == 1)
            x = lMargin;
    }
    else
    {
        x += w;
    }
}

// ---------------------------------------------------------------- flowing text

void PdfDocument::Impl::Flow(const std::vector<TextRun>& runs, double h)
{
    // Text starts at the current x and wraps between the margins. The runs are first cut into
    // tokens, which are then gathered into line, and flush draws each finished line. On return x
    // stands behind the last text, so a following call continues on the same line.
    RequirePage();
    // A token is a word or a blank run of one text run.
    struct Token
    {
        size_t run;
        wxString text;
        bool space;
        bool lineBreak;
    };
    std::vector<Token> tokens;
    for (size_t r = 0; r < runs.size(); ++r)
    {
        if (runs[r].lineBreak)
        {
            tokens.push_back({r, wxString(), false, true});
            continue;
        }
        const wxString& t = runs[r].text;
        wxString current;
        bool currentSpace = false;
        for (size_t i = 0; i < t.length(); ++i)
        {
            const wxUniChar ch = t[i];
            // A line feed ends the current token and becomes a break token of its own, so the loop
            // below treats it like a run marked lineBreak.
            if (ch == '\n')
            {
                if (!current.empty())
                    tokens.push_back({r, current, currentSpace, false});
                current.clear();
                tokens.push_back({r, wxString(), false, true});
                continue;
            }
            if (ch == '\r')
                continue;
            const bool sp = IsSpace(ch);
            // A change between blank and non-blank ends a token: "ab  c" gives "ab", two blanks
            // and "c". Blanks can therefore be dropped where a line wraps.
            if (!current.empty() && sp != currentSpace)
            {
                tokens.push_back({r, current, currentSpace, false});
                current.clear();
            }
            currentSpace = sp;
            current += ch;
        }
        if (!current.empty())
            tokens.push_back({r, current, currentSpace, false});
    }

    // A segment is text of one run on one line, drawn at once.
    struct Segment
    {
        size_t run;
        wxString text;
        double x, width;
    };
    std::vector<Segment> line;
    double ascentMax = 0, descentMax = 0;
    // Draws the collected line and empties it. With newLine it also moves to the left margin one
    // line down and makes room there, so the next line can start at once; an empty line just moves
    // down.
    auto flush = [&](bool newLine)
    {
        // Trailing blanks are not drawn.
        while (!line.empty())
        {
            wxString t = line.back().text;
            t.Trim(true);
            if (t.empty())
            {
                line.pop_back();
                continue;
            }
            if (t.length() != line.back().text.length())
            {
                line.back().text = t;
                // The width must shrink with the text, since it also sets the size of the link
                // area.
                line.back().width = TextWidth(runs[line.back().run].font, t);
            }
            break;
        }
        for (const Segment& s : line)
        {
            const TextRun& run = runs[s.run];
            PaintState p = paint;
            // A run without a valid colour uses the document's current text colour.
            if (run.colour.IsOk())
                p.text = run.colour;
            const double baseline = CellBaseline(run.font, y, h);
            DrawTextLine(cr, run.font, p, s.text, s.x, s.width, PdfAlign::Left, baseline, true);
            if (!run.link.empty())
                AddLink(s.x, y, s.width, h, run.link);
        }
        line.clear();
        (void)ascentMax, (void)descentMax;
        lastH = h;
        if (newLine)
        {
            x = lMargin;
            y += h;
            BreakPageIfNeeded(h);
        }
    };
    // Adds text at x and moves x behind it. Neighbouring pieces of one run are joined into a
    // single segment, so they are drawn and linked as one.
    auto append = [&](size_t run, const wxString& text, double width)
    {
        if (!line.empty() && line.back().run == run &&
            std::fabs(line.back().x + line.back().width - x) < 1e-6)
        {
            line.back().text += text;
            // The joined text is measured again because kerning and shaping can make it differ
            // from the sum of its parts; x follows the new width so that the next piece fits on
            // exactly.
            line.back().width = TextWidth(runs[run].font, line.back().text);
            x = line.back().x + line.back().width;
        }
        else
        {
            line.push_back({run, text, x, width});
            x += width;
        }
    };

    BreakPageIfNeeded(h);
    for (const Token& tok : tokens)
    {
        if (tok.lineBreak)
        {
            flush(true);
            continue;
        }
        const FontState& f = runs[tok.run].font;
        // The small tolerance in the comparisons below keeps rounding from wrapping a word that
        // exactly fills the line.
        const double right = pageW - rMargin;
        const double width = TextWidth(f, tok.text);
        // An empty line alone is not enough: after an earlier call x may stand behind its text,
        // and a leading blank must then be kept as the gap between the two.
        const bool atLineStart = line.empty() && x <= lMargin + 1e-6;
        if (tok.space)
        {
            if (atLineStart)
                continue; // no blanks at the start of a wrapped line
            append(tok.run, tok.text, width);
            continue;
        }
        if (x + width > right + 1e-6 && !line.empty())
        {
            flush(true);
        }
        else if (x + width > right + 1e-6 && x > lMargin + 1e-6)
        {
            // Nothing on this line yet, but it starts right of the margin: begin a fresh line.
            flush(true);
        }
        if (x + width <= right + 1e-6 || x > lMargin + 1e-6)
        {
            append(tok.run, tok.text, width);
            continue;
        }
        // A word longer than a whole line: break it between characters.
        wxString part;
        for (size_t i = 0; i < tok.text.length(); ++i)
        {
            const wxString next = part + tok.text[i];
            // The test for an empty part puts at least one character on each line, even if it is
            // wider than the line. With 100 of room and characters 30 wide, seven characters split
            // into 3, 3 and 1.
            if (!part.empty() && x + TextWidth(f, next) > right + 1e-6)
            {
                append(tok.run, part, TextWidth(f, part));
                flush(true);
                part = wxString(tok.text[i]);
            }
            else
            {
                part = next;
            }
        }
        // The rest of the word stays on the open line, so following words can continue after it.
        if (!part.empty())
            append(tok.run, part, TextWidth(f, part));
    }
    // The last line is drawn without moving down, which leaves x and y ready for more text.
    flush(false);
}

// ---------------------------------------------------------------- public text API

void PdfDocument::SetFont(const wxString& family, int style, double size)
{
    Impl& d = *m_impl;
    FontState f = d.font;
    if (!family.empty())
        f.family = family;
    // Unlike family and size, the style has no value for "keep": each call replaces it, underline
    // included.
    f.style = style;
    if (size > 0)
        f.size = size;
    // Resolving the font before it is stored means that a throw leaves the current font unchanged.
    pango_font_description_free(d.Describe(f)); // throws for an unknown family
    d.font = f;
}

void PdfDocument::SetFont(const wxString& family, const wxString& style, double size)
{
    // Letters count in any order and case, and others are ignored: "ib" gives bold and italic.
    const wxString s = style.Upper();
    int bits = PdfFontStyle::Regular;
    if (s.Contains("B"))
        bits |= PdfFontStyle::Bold;
    if (s.Contains("I"))
        bits |= PdfFontStyle::Italic;
    if (s.Contains("U"))
        bits |= PdfFontStyle::Underline;
    SetFont(family, bits, size);
}

void PdfDocument::SetFontSize(double size)
{
    if (size > 0)
        m_impl->font.size = size;
}
wxString PdfDocument::GetFontFamily() const
{
    return m_impl->font.family;
}
int PdfDocument::GetFontStyle() const
{
    return m_impl->font.style;
}
double PdfDocument::GetFontSize() const
{
    return m_impl->font.size;
}

double PdfDocument::GetStringWidth(const wxString& text) const
{
    // Widths are measured in internal units; dividing by k returns the caller's units. With k = 2
    // a width of 50 is reported as 25.
    return m_impl->TextWidth(m_impl->font, text) / m_impl->k;
}

// Without a file, family must be the name of an installed font; with one, it is a free alias for
// that file. Both paths throw when the font is not found.
void PdfDocument::AddFont(const wxString& family, int style, const wxString& file)
{
    if (file.empty())
        PdfFontManager::Get().RegisterSystemFamily(family, style);
    else
        PdfFontManager::Get().RegisterFont(family, file, style);
}

void PdfDocument::AddFontCJK(const wxString& family)
{
    PdfFontManager::Get().RegisterCjkFont(family);
}

void PdfDocument::Cell(double w, double h, const wxString& text, int border, int ln, PdfAlign align,
                       bool fill, const wxString& link)
{
    Impl& d = *m_impl;
    d.RequireOpen();
    d.CellImpl(w * d.k, h * d.k, text, border, ln, align, fill, link, false);
}

// Wraps the text first and then draws each line as a cell of height h, so page breaks fall between
// lines. Returns the number of lines drawn and leaves x at the left margin, below the block.
int PdfDocument::MultiCell(double w, double h, const wxString& text, int border, PdfAlign align, bool fill,
                           int maxLines)
{
    Impl& d = *m_impl;
    d.RequirePage();
    const double k = d.k;
    double pw = w * k;
    const double ph = h * k;
    if (pw <= 0)
        pw = d.pageW - d.rMargin - d.x;
    // CellImpl insets text by cMargin on both sides, so lines are wrapped at the width that
    // remains.
    const double wmax = pw - 2 * d.cMargin;

    // Split into lines: paragraphs at line feeds, words wrapped at wmax.
    struct LineOut
    {
        wxString text;
        bool lastOfParagraph;
    };
    std::vector<LineOut> lines;
    wxString normalized = text;
    normalized.Replace("\r", "");
    // The null escape character switches off the escaping of wxSplit, which would otherwise treat
    // a backslash before a line feed specially.
    const wxArrayString paragraphs = wxSplit(normalized, '\n', '\0');
    for (const wxString& para : paragraphs)
    {
        // Words with the blanks that stood before each: a line keeps the blanks between its
        // words as written (a double blank stays double); where a line wraps, they go.
        std::vector<std::pair<wxString, wxString>> words;
        wxString blanks;
        wxString pending;
        for (const wxUniChar c : para)
        {
            if (c == ' ' || c == '\t')
            {
                if (!pending.empty())
                {
                    // Stores each word with the blanks before it: "a  b" becomes an empty string
                    // with "a" and two blanks with "b". Blanks at the end of a paragraph are not
                    // stored.
                    words.emplace_back(blanks, pending);
                    blanks.clear();
                    pending.clear();
                }
                // A tab counts as one blank.
                blanks += ' ';
            }
            else
            {
                pending += c;
            }
        }
        if (!pending.empty())
            words.emplace_back(blanks, pending);
        // An empty or blank paragraph still takes up one line.
        if (words.empty())
        {
            lines.push_back({wxString(), true});
            continue;
        }
        wxString current;
        for (const auto& [before, word] : words)
        {
            // At the start of a line the stored blanks are left out, which also removes
            // indentation at the start of a paragraph.
            const wxString candidate = current.empty() ? word : current + before + word;
            if (d.TextWidth(d.font, candidate) <= wmax + 1e-6)
            {
                current = candidate;
                continue;
            }
            if (!current.empty())
                lines.push_back({current, false});
            current.clear();
            if (d.TextWidth(d.font, word) <= wmax + 1e-6)
            {
                current = word;
                continue;
            }
            // Break an over-long word between characters.
            wxString part;
            for (size_t i = 0; i < word.length(); ++i)
            {
                const wxString next = part + word[i];
                if (!part.empty() && d.TextWidth(d.font, next) > wmax + 1e-6)
                {
                    lines.push_back({part, false});
                    part = wxString(word[i]);
                }
                else
                {
                    part = next;
                }
            }
            // What is left of the broken word opens the next line, and the words after it may
            // still join it.
            current = part;
        }
        lines.push_back({current, true});
    }
    // Cutting happens before the borders are chosen, so the bottom border goes to the last line
    // that is kept.
    if (maxLines > 0 && static_cast<int>(lines.size()) > maxLines)
        lines.resize(maxLines);

    const int sides = border & (PdfBorder::Left | PdfBorder::Right);
    int written = 0;
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // Left and right run along all lines, top belongs to the first and bottom to the last, so
        // the cells together look like one box. A single line gets both top and bottom.
        int b = sides;
        if (i == 0)
            b |= border & PdfBorder::Top;
        if (i + 1 == lines.size())
            b |= border & PdfBorder::Bottom;
        // The last line of a paragraph stays left-aligned, as stretching a few words over the full
        // width would tear it apart.
        const bool justify = align == PdfAlign::Justify && !lines[i].lastOfParagraph;
        // A value of 2 for ln moves down but keeps x, so the lines stay under each other wherever
        // the block began.
        d.CellImpl(pw, ph, lines[i].text, b, 2, align == PdfAlign::Justify ? PdfAlign::Left : align, fill,
                   wxString(), justify);
        ++written;
    }
    d.x = d.lMargin;
    return written;
}

void PdfDocument::Write(double h, const wxString& text, const wxString& link)
{
    Impl& d = *m_impl;
    d.RequireOpen();
    TextRun run;
    run.text = text;
    run.font = d.font;
    run.colour = d.paint.text;
    run.link = link;
    // Flow does the wrapping and page breaks. Only h needs scaling, as the font size is used as it
    // stands.
    d.Flow({run}, h * d.k);
}

void PdfDocument::Text(double x, double y, const wxString& text)
{
    Impl& d = *m_impl;
    d.RequirePage();
    // Here y is the baseline, not the top of a box. The cursor does not move and no page break is
    // made; width 0 does not matter for left alignment.
    d.DrawTextLine(d.cr, d.font, d.paint, text, x * d.k, 0, PdfAlign::Left, y * d.k, true);
}

// ---------------------------------------------------------------- rich text

namespace
{

// Accepts #rgb, #rrggbb and whatever text wxColour understands, such as colour names. Text that
// cannot be read gives an invalid colour, which the caller checks with IsOk.
wxColour ParseXmlColour(const wxString& text)
{
    wxString t = text.Strip(wxString::both);
    if (t.StartsWith("#"))
    {
        unsigned long v = 0;
        if (t.Mid(1).ToULong(&v, 16))
        {
            // Multiplying by 17 doubles a hex digit: #1af gives 17, 170 and 255, the same as
            // #11aaff.
            if (t.length() == 4) // #rgb
                return wxColour(((v >> 8) & 0xf) * 17, ((v >> 4) & 0xf) * 17, (v & 0xf) * 17);
            return wxColour((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
        }
        return wxColour();
    }
    wxColour c(t);
    return c;
}

// Walks the children of node depth first and appends their text as runs. The style is passed by
// value, so a change made by one element ends with it, while lastWasSpace is shared, so blanks
// also collapse across element borders: "a <b> b</b>" gives "a " and "b".
void CollectRuns(const wxXmlNode* node, TextRun style, std::vector<TextRun>& out, bool& lastWasSpace)
{
    // A line break in the current style; blanks after it are dropped.
    auto pushBreak = [&]
    {
        TextRun br = style;
        br.lineBreak = true;
        out.push_back(br);
        lastWasSpace = true;
    };
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
        {
            // Blank runs of mark-up text collapse to one blank.
            wxString collapsed;
            for (wxUniChar ch : child->GetContent())
            {
                const bool sp = ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
                if (sp)
                {
                    if (!lastWasSpace)
                        collapsed += ' ';
                    lastWasSpace = true;
                }
                else
                {
                    collapsed += ch;
                    lastWasSpace = false;
                }
            }
            if (!collapsed.empty())
            {
                TextRun r = style;
                r.text = collapsed;
                r.lineBreak = false;
                out.push_back(r);
            }
            continue;
        }
        // Comments and other node types yield no text.
        if (child->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = child->GetName().Lower();
        TextRun inner = style;
        // Content inside br is ignored. Elements with names not handled here pass their text on in
        // the surrounding style.
        if (name == "br")
        {
            pushBreak();
            continue;
        }
        if (name == "b" || name == "strong")
            inner.font.style |= PdfFontStyle::Bold;
        else if (name == "i" || name == "em")
            inner.font.style |= PdfFontStyle::Italic;
        else if (name == "u")
            inner.font.style |= PdfFontStyle::Underline;
        else if (name == "a")
        {
            inner.link = child->GetAttribute("href");
            // An anchor without a target keeps the look of normal text and makes no link area.
            if (!inner.link.empty())
            {
                inner.font.style |= PdfFontStyle::Underline;
                inner.colour = wxColour(0, 0, 255);
            }
        }
        else if (name == "font")
        {
            double size = 0;
            // ToCDouble reads a decimal point in any locale. A missing, unreadable or non-positive
            // size keeps the inherited one.
            if (child->GetAttribute("size").ToCDouble(&size) && size > 0)
                inner.font.size = size;
            const wxString colour = child->GetAttribute("color");
            if (!colour.empty())
            {
                wxColour c = ParseXmlColour(colour);
                if (c.IsOk())
                    inner.colour = c;
            }
            const wxString face = child->GetAttribute("face");
            if (!face.empty())
            {
                // Resolved just to check the name. As runs are collected before Flow draws them,
                // an unknown face throws with nothing written yet.
                pango_font_description_free(
                    ResolveFont(face, inner.font.style, inner.font.size)); // throws if unknown
                inner.font.family = face;
            }
        }
        const bool paragraph = name == "p";
        // A paragraph breaks before itself only if text stands directly ahead of it, and always
        // after itself. Two paragraphs in a row are thus separated by one break, not two.
        if (paragraph && !out.empty() && !out.back().lineBreak)
            pushBreak();
        CollectRuns(child, inner, out, lastWasSpace);
        if (paragraph)
            pushBreak();
    }
}

} // namespace

// Writes the content of node in the current font and colour. The node's own name is not looked at,
// so any element can serve as the root.
void PdfDocument::WriteXml(const wxXmlNode* node)
{
    Impl& d = *m_impl;
    d.RequireOpen();
    if (!node)
        return;
    TextRun base;
    base.font = d.font;
    base.colour = d.paint.text;
    std::vector<TextRun> runs;
    bool lastWasSpace = false;
    CollectRuns(node, base, runs, lastWasSpace);
    // Without a set line height the lines are 1.25 times the font size apart, so 15 for size 12.
    // Larger sizes inside the text do not change this.
    double h = d.lineHeight > 0 ? d.lineHeight : d.font.size * 1.25;
    d.Flow(runs, h);
}

void PdfDocument::WriteXml(const wxString& xmlText)
{
    wxXmlDocument xml;
    // XML needs a single root, so the text is wrapped in one; this lets plain text and several
    // elements side by side be parsed.
    wxStringInputStream in("<xml>" + xmlText + "</xml>");
    bool ok = false;
    {
        // Silences wxWidgets' own parser messages within this block, since a failure is reported
        // by the exception below.
        wxLogNull quiet;
        // Keeping whitespace nodes preserves the blank in "<b>a</b> <i>b</i>", which would
        // otherwise be lost and join the words.
        ok = xml.Load(in, "UTF-8", wxXMLDOC_KEEP_WHITESPACE_NODES) && xml.GetRoot();
    }
    if (!ok)
        throw std::invalid_argument("Rich text is not well-formed mark-up: " + Utf8(xmlText));
    // The nodes belong to xml, which therefore has to live until this call returns.
    WriteXml(xml.GetRoot());
}

} // namespace vnpdf

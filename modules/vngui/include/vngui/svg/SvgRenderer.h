/*
 * Construction and SetGraphic parse a private copy of the graphic, and every later paint reuses
 * that result. A caller gives the space with SetSize, which turns it into one zoom factor, then
 * calls DrawOnContext, which stacks the zoom, the view box and each element's own transform. Unit
 * system and decimal mark can change between paints without a new parse, because replacement
 * values are fetched while drawing. The result belongs to the parser, so the parser must outlive
 * the renderer and parse nothing else meanwhile.
 */
#pragma once

// Draws one parsed plant graphic on a graphics context: the base drawing, then the overlay
// texts (placeholders replaced by project values in the current unit system and language)
// and pictures, fitted into the space given.

#include "vngui/svg/DrawingResolution.h"
#include "vngui/svg/SvgParser.h"

#include <vncommon/report/SvgLoadPolicies.h>
#include <printing/SvgGraphicInfo.h>

#include <wx/graphics.h>
#include <wx/translation.h>

#include <algorithm>
#include <cstdio>
#include <memory>

template <typename LoadPolicy>
class SvgRenderer
{
public:
    using GraphicInfo = SvgGraphicInfo<LoadPolicy>;

    SvgRenderer(const GraphicInfo& graphic, const std::unique_ptr<SvgParserBase>& parser)
        : m_parser(parser), m_graphic(std::make_unique<GraphicInfo>(graphic))
    {
        Parse();
    }
    virtual ~SvgRenderer() = default;

    void SetGraphic(const GraphicInfo& graphic)
    {
        m_graphic = std::make_unique<GraphicInfo>(graphic);
        m_result = nullptr; // the parser drops the previous result when it parses again
        Parse();
    }

    wxSize DrawOnContext(wxGraphicsContext* context)
    {
        m_context = context;
        if (!m_graphic || !m_result)
            return wxSize(0, 0);
        const wxBitmap& base = m_result->baseDrawing;
        // The base drawing is measured in its own pixels, so it is drawn after the zoom but before
        // the view box; the overlay elements are placed in view box units and need both. Neither
        // transform is undone here, so a caller that goes on drawing on this context has to save
        // its state first.
        context->Scale(m_zoom, m_zoom);
        if (base.IsOk())
            context->DrawBitmap(GraphicsBitmapOf(*context, base), 0, 0, base.GetWidth(),
                                base.GetHeight());
        ApplyViewBox(*context);
        // The context asks its window for the screen's resolution each time it makes a font (a
        // round trip to the display server); the resolution is one for the whole drawing.
        const wxRealPoint dpi = svg_drawing::FontResolution(*context);
        for (const auto& element : m_result->elements)
        {
            // Saved and restored per element, so that one element's transform does not carry over
            // to the next.
            context->PushState();
            const Affine2DMatrix& t = element->transform;
            wxMatrix2D m;
            wxPoint2DDouble tr;
            t.Get(&m, &tr);
            wxGraphicsMatrix gm = context->CreateMatrix(m.m_11, m.m_12, m.m_21, m.m_22, tr.m_x, tr.m_y);
            context->ConcatTransform(gm);
            if (element->kind == 1)
            {
                if (auto* text = dynamic_cast<SvgParserBase::TextElement*>(element.get()))
                    DrawText(*context, *text, dpi);
            }
            else if (element->kind == 2)
            {
                if (auto* image = dynamic_cast<SvgParserBase::ImageElement*>(element.get()))
                    DrawImage(*context, *image);
            }
            context->PopState();
        }
        // This is the natural size without the zoom; GetScaledWidth and GetScaledHeight include
        // it.
        return GetDrawableMinSize();
    }

    wxSize GetDrawableMinSize() const
    {
        if (!m_result || !m_result->baseDrawing.IsOk())
            return wxSize(0, 0);
        return m_result->baseDrawing.GetSize();
    }
    double GetScaledWidth() const { return GetDrawableMinSize().x * m_zoom; }
    double GetScaledHeight() const { return GetDrawableMinSize().y * m_zoom; }
    double GetZoom() const { return m_zoom; }

    // The smaller ratio wins so that the whole drawing fits: 800 x 400 in a space of 400 x 400
    // gives min(400/400, 400/800) = 0.5. Without a usable base drawing, or for a zero or negative
    // size, the zoom falls back to 1.
    void SetSize(double width, double height)
    {
        const wxSize base = GetDrawableMinSize();
        if (!m_result || width < 0 || height < 0 || base.x <= 0 || base.y <= 0)
        {
            m_zoom = 1.0;
            return;
        }
        const double z = std::min(height / base.y, width / base.x);
        m_zoom = z > 0 ? z : 1.0;
    }

    void SetUnitsystem(const wxString& name) const
    {
        if (m_graphic)
            m_graphic->unitSystem = name;
    }
    // The decimal mark the figures of the drawing are shown with.
    void SetDecimalMark(wxUniChar mark) const
    {
        if (m_graphic)
            m_graphic->decimalMark = mark;
    }

    // The text an overlay element shows: its replacement value, else its own text, translated.
    wxString DisplayText(const SvgParserBase::TextElement& element) const
    {
        wxString text = element.text;
        // The first replacement with the element's id wins. Its value then goes through the
        // translation lookup like any plain text.
        for (const auto& replacement : m_graphic->replacements)
        {
            if (!replacement)
                continue;
            if (replacement->GetId() == element.id)
            {
                text = m_graphic->DisplayValueOf(*replacement);
                break;
            }
        }
        if (wxTranslations* translations = wxTranslations::Get())
            if (const wxString* translated = translations->GetTranslatedString(text))
                return *translated;
        return text;
    }

    const SvgParserBase::ParserResult* GetResult() const { return m_result; }

private:
    void Parse()
    {
        if (m_parser && m_graphic)
            m_result = m_parser->ParseXml(m_graphic->document.get());
    }

    // Maps view box units to the pixels of the base drawing. Alignment 0 stretches each axis on
    // its own; 1 to 9 keep the proportions and number a 3 x 3 grid row by row, so 5 gives column
    // 1, row 1, the middle.
    void ApplyViewBox(wxGraphicsContext& gc) const
    {
        if (!m_result->hasViewBox)
            return;
        const wxSize base = GetDrawableMinSize();
        const double bw = base.x, bh = base.y;
        const double vx = m_result->viewBoxX, vy = m_result->viewBoxY;
        const double vw = m_result->viewBoxWidth, vh = m_result->viewBoxHeight;
        const int align = m_result->alignment;
        if (align == 0)
        {
            if (vw > 0 && vh > 0)
                gc.Scale(bw / vw, bh / vh);
            gc.Translate(-vx, -vy);
            return;
        }
        const double sy = vh > 0 ? bh / vh : 0, sx = vw > 0 ? bw / vw : 0;
        const double s = m_result->meetOrSlice == 1 ? std::max(sx, sy) : std::min(sx, sy);
        // W and H are the base size in view box units, so the slack is shared out in those units.
        // A 200 x 100 drawing with a 50 x 50 view box, alignment 5 and the smaller scale gives s =
        // 2, W = 100, H = 50, dx = 25 and dy = 0: the content fills pixels 50 to 150 across.
        const double W = s > 0 ? bw / s : 0, H = s > 0 ? bh / s : 0;
        const int col = (align - 1) % 3, row = (align - 1) / 3;
        const double dx = col == 0 ? 0 : col == 1 ? (W - vw) / 2 : W - vw;
        const double dy = row == 0 ? 0 : row == 1 ? (H - vh) / 2 : H - vh;
        if (s > 0)
            gc.Scale(s, s);
        gc.Translate(dx - vx, dy - vy);
    }

    void DrawText(wxGraphicsContext& gc, const SvgParserBase::TextElement& element, const wxRealPoint& dpi) const
    {
        const wxString text = DisplayText(element);
        // An element without a positive font size is drawn in the normal font, still in its own
        // colour.
        const wxFont& font = element.font.GetFractionalPointSize() > 0 ? element.font : *wxNORMAL_FONT;
        // The font the context itself would make of it, at the resolution it has.
        if (font.IsOk())
            gc.SetFont(gc.GetRenderer()->CreateFontAtDPI(font, dpi, element.colour));
        else
            gc.SetFont(wxNullGraphicsFont);
        gc.DrawText(text, element.x, element.y);
    }

    void DrawImage(wxGraphicsContext& gc, const SvgParserBase::ImageElement& element) const
    {
        if (!element.image.IsOk())
            return;
        gc.PushState();
        gc.Translate(element.x, element.y);
        gc.DrawBitmap(wxBitmap(element.image), 0, 0, element.width, element.height);
        gc.PopState();
    }

    // A reference to the owner's pointer, not a share in the parser.
    const std::unique_ptr<SvgParserBase>& m_parser;
    std::unique_ptr<GraphicInfo> m_graphic;
    double m_zoom = 1.0;
    wxGraphicsContext* m_context = nullptr;
    const SvgParserBase::ParserResult* m_result = nullptr;
};

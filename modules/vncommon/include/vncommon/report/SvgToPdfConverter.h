#pragma once

#include <memory>
#include <optional>
#include <stack>
#include <unordered_map>

#include <wx/colour.h>
#include <wx/string.h>

#include <vncommon/report/SvgPathParser.h>

class wxXmlNode;

namespace vnpdf
{
class PdfDocument;
}

// Affine matrix of the SVG transform syntax.
struct SvgMatrix
{
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// Text properties of one element; of them only the font size changes the output.
struct SvgTextStyle
{
    wxString fontFamily = "Arial";
    double fontSize = 12;
    wxString fontWeight = "normal";
    wxString fontStyle = "normal";
    wxString textAnchor = "start";
    wxString textDecoration = "none";
    double letterSpacing = 0;
    double wordSpacing = 0;
};

// Draws an SVG document (a plant graphic) as vector graphics into a rectangle of
// the current page of the PDF report. Understands a subset of SVG: path, rect,
// circle, ellipse, line, polyline, polygon, text/tspan, use, g, defs, class rules
// of a style element, transform, clip-path and linear/radial gradients.
class SvgToPdfConverter
{
public:
    SvgToPdfConverter();
    ~SvgToPdfConverter();
    SvgToPdfConverter(const SvgToPdfConverter&) = delete;
    SvgToPdfConverter& operator=(const SvgToPdfConverter&) = delete;

    // x and y are offsets from the report's current position, all four in the
    // report's unit (millimetres). False, drawing nothing, for a null root or report.
    bool ConvertSvgToPdf(const wxXmlNode* root, vnpdf::PdfDocument* report, double x, double y, double width,
                         double height);

    // Readers shared with the tests.
    static SvgMatrix ParseTransform(const wxString& text);
    static double GetNumberAttribute(const wxXmlNode* node, const wxString& name, double defaultValue);
    static wxString ExtractUrlId(const wxString& text);
    static wxColour ParseColour(const wxString& text);
    static int GetPaintStyle(const SvgStyle& style);
    SvgStyle ResolveStyle(const wxXmlNode* node, const SvgStyle* parent = nullptr);
    SvgTextStyle ResolveTextStyle(const wxXmlNode* node, const SvgTextStyle* parent = nullptr);
    void ParseStyleSheet(const wxXmlNode* styleNode);
    const std::unordered_map<wxString, wxString>& GetClassStyles() const { return m_classStyles; }
    double GetScale() const { return m_scale; }

private:
    void RenderElement(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderPath(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderRect(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderCircle(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderEllipse(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderLine(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderPolygon(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderUse(const wxXmlNode* node, vnpdf::PdfDocument& report);
    // True when it set a clip, which the element that asked for it takes away when it is drawn.
    bool ApplyClipPath(const wxString& id, vnpdf::PdfDocument& report);

    void ApplyStyle(const SvgStyle& style, vnpdf::PdfDocument& report);
    void RegisterLinearGradient(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RegisterRadialGradient(const wxXmlNode* node, vnpdf::PdfDocument& report);
    int CreateGradient(const wxXmlNode* node, vnpdf::PdfDocument& report);

    void RenderText(const wxXmlNode* node, vnpdf::PdfDocument& report);
    void RenderTspan(const wxXmlNode* node, vnpdf::PdfDocument& report, double px, double py,
                     const SvgTextStyle& parentText, const SvgStyle& inherited);
    void ApplyTextStyle(const SvgTextStyle& text, const SvgStyle& paint, vnpdf::PdfDocument& report);
    static wxString GatherText(const wxXmlNode* node);

    std::unique_ptr<SvgPathParser> m_parser;
    SvgViewBox m_viewBox;
    std::unordered_map<wxString, const wxXmlNode*> m_elementsById;
    std::unordered_map<wxString, int> m_gradientsById;
    std::stack<SvgMatrix> m_transformStack;
    bool m_clipActive = false;
    int m_clipsInForce = 0; // clips set by elements being drawn inside one another
    std::unordered_map<wxString, wxString> m_classStyles;
    double m_scale = 1.0;
    int m_useDepth = 0;
    int m_depth = 0; // elements being drawn inside one another
};

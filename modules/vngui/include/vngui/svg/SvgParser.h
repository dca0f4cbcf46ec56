#pragma once

// Turns a plant graphic (an SVG document read into an XML tree) into a rasterised base
// drawing, its viewBox and aspect-ratio setting, and the overlay texts and pictures that the
// renderer draws on top with project values filled in.

#include <wx/affinematrix2d.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/xml/xml.h>

#include <map>
#include <memory>
#include <vector>

class Affine2DMatrix : public wxAffineMatrix2D
{
public:
    Affine2DMatrix() = default;
    ~Affine2DMatrix() override = default;
    static Affine2DMatrix Rotation(double angleDegrees, double cx, double cy);
    static Affine2DMatrix Scaling(double sx, double sy);
    static Affine2DMatrix Translation(double tx, double ty);
};

class SvgParserBase
{
public:
    struct Element
    {
        virtual ~Element() = default;
        wxString id;
        double x = 0;
        double y = 0;
        wxString text;
        Affine2DMatrix transform;
        int kind = 0; // 1 text, 2 image
        wxString cssClass;
    };

    struct TextElement : Element
    {
        TextElement() { kind = 1; }
        wxColour colour;
        wxFont font = *wxNORMAL_FONT;
        std::map<wxString, wxString> style;
    };

    struct ImageElement : Element
    {
        ImageElement() { kind = 2; }
        wxImage image;
        double width = 0;
        double height = 0;
    };

    struct ParserResult
    {
        int alignment = 5; // xMidYMid
        int meetOrSlice = 0;
        bool hasViewBox = false;
        double viewBoxX = 0, viewBoxY = 0, viewBoxWidth = 0, viewBoxHeight = 0;
        std::vector<std::unique_ptr<Element>> elements;
        wxBitmap baseDrawing;
    };

    virtual ~SvgParserBase() = default;
    virtual ParserResult* ParseXml(wxXmlDocument* document) { return DoParseXml(document); }

protected:
    virtual ParserResult* DoParseXml(wxXmlDocument* document) = 0;
};

class SvgParser : public SvgParserBase
{
public:
    SvgParser();
    ~SvgParser() override;

    // Steps of a parse (public so that each can be checked on its own).
    void ParseStyleSheet(const wxString& text);
    void ParsePreserveAspectRatio(const wxXmlNode* root);
    void ReadViewBox(const wxXmlNode* root);
    void ParseXMLForElementsToDraw();
    std::unique_ptr<TextElement> CreateTextElement(const wxXmlNode* node);
    void ApplyTspans(const wxXmlNode* node, TextElement& element);
    void SetFontStylesOnTextElement(TextElement& element, const wxXmlNode* node);
    std::unique_ptr<ImageElement> CreateImageElement(const wxXmlNode* node);
    Affine2DMatrix GetNodeTransform(const wxXmlNode* node) const;
    static Affine2DMatrix ParseTransform(const wxString& text);
    static wxColour ParseColour(const wxString& text);
    double FontSizeStringToPt(const wxString& size) const;
    double FontSizeStringToPx(const wxString& size) const;
    void CreateBaseBitmap();
    std::string SerializeDocument() const;

    const std::map<wxString, std::map<wxString, wxString>>& GetClassTable() const { return m_classes; }

protected:
    ParserResult* DoParseXml(wxXmlDocument* document) override;

private:
    wxXmlDocument* m_document = nullptr;
    std::unique_ptr<ParserResult> m_result;
    std::map<wxString, std::map<wxString, wxString>> m_classes;
    std::map<wxString, double> m_pixels;
    std::map<wxString, double> m_points;
    std::map<wxString, int> m_families;
    std::map<wxString, int> m_alignments;
    std::map<wxString, int> m_meetOrSlice;
};

std::vector<wxXmlNode*> FindNodesByName(wxXmlNode* start, const wxString& name);
std::vector<wxXmlNode*> FindElementsByNames(wxXmlNode* start, const std::vector<wxString>& names);
std::vector<wxXmlNode*> FindNodesByType(wxXmlNode* start, wxXmlNodeType type);
std::map<wxString, wxString> ParsePropertyList(const wxString& text, const wxString& separator);
std::vector<double> ParseNumberList(const wxString& text);
void SplitSizeValue(const wxString& value, double& number, wxString& unit);
bool SplitAtFirst(const wxString& text, wxUniChar c, wxString& before, wxString& after);

// The base drawing as a graphics renderer draws it. Making that copies every pixel of the
// drawing, at every paint of every panel showing it: it is made once per drawing and renderer
// and kept with the drawing (a base drawing is never drawn into once made).
wxGraphicsBitmap GraphicsBitmapOf(wxGraphicsRenderer& renderer, const wxBitmap& drawing);
// The same for a paint on `context`: made for the surface the context draws on, so that a display
// composes the drawing from memory it shares with the program instead of being sent all of its
// pixels at every paint, and kept for the device of that surface.
wxGraphicsBitmap GraphicsBitmapOf(wxGraphicsContext& context, const wxBitmap& drawing);

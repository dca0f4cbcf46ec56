#include "vngui/svg/SvgParser.h"

#include "svg/PremultipliedDrawing.h"

#include <wx/base64.h>
#include <wx/bmpbndl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include <cctype>
#include <cstdint>
#include <cwchar>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// The toolkit's rasteriser needs milliseconds for a plant drawing, and a page rasterises the
// same drawings again each time it is shown: the last drawings made are kept by their text and
// size and given out again.
wxBitmap RasterisedDrawing(const std::string& text, const wxSize& size)
{
    struct Made {
        std::string text;
        wxSize size;
        wxBitmap bitmap;
    };
    constexpr std::size_t kKept = 16;
    // Never freed: the bitmaps must not outlive the toolkit at the end of the program.
    static auto* made = new std::deque<Made>();
    for (const Made& m : *made)
        if (m.size == size && m.text == text)
            return m.bitmap;
    const wxBitmapBundle bundle = wxBitmapBundle::FromSVG(text.c_str(), size);
    const wxBitmap bitmap = bundle.IsOk() ? bundle.GetBitmap(bundle.GetDefaultSize()) : wxBitmap();
    if (made->size() == kKept)
        made->pop_front();
    made->push_back({text, size, bitmap});
    return bitmap;
}

// The graphics bitmaps made of base drawings, each with the drawing it was made of. A base drawing
// is never drawn into once made; holding it keeps its pixel data from being freed, so the data a
// later lookup finds is the very data the bitmap was made of.
struct MadeForRenderer {
    wxGraphicsRenderer* renderer = nullptr;
    // The device of the surface it was made for (none for a plain image), also where the copy
    // itself became a plain image: a display without shared memory, a drawing of a few pixels.
    void* device = nullptr;
    wxBitmap drawing;
    wxGraphicsBitmap bitmap;
};

std::deque<MadeForRenderer>& GraphicsBitmaps()
{
    // Never freed: the bitmaps must not outlive the toolkit at the end of the program.
    static auto* made = new std::deque<MadeForRenderer>();
    return *made;
}

// The leading number of a text in the C locale, after blanks and a "+": `T` double reads a
// decimal number ("1.5em" reads 1.5), `T` long a whole one ("800.5" and "1e3" read 800 and 1).
// 0 when the text has none, or when it is beyond what `T` holds.
template <typename T>
T LeadingValue(const wxString& text, bool* found = nullptr)
{
    const std::string s(text.utf8_str());
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    if (i < s.size() && s[i] == '+')
        ++i;
    T v = 0;
    const auto [end, ec] = std::from_chars(s.data() + i, s.data() + s.size(), v);
    const bool ok = ec == std::errc() && end != s.data() + i;
    if (found)
        *found = ok;
    return ok ? v : T(0);
}

double LeadingNumber(const wxString& text, bool* found = nullptr)
{
    return LeadingValue<double>(text, found);
}

long LeadingInteger(const wxString& text)
{
    return LeadingValue<long>(text);
}

const double kPi = 3.14159265358979323846;

// A number in two characters of 16 bits each (a wide character holds 16 bits at least): fixed
// width, so a key reads back unambiguously without the cost of writing numbers as text.
void AppendKeyNumber(std::wstring& key, std::size_t n)
{
    key += static_cast<wchar_t>(n & 0xFFFF);
    key += static_cast<wchar_t>((n >> 16) & 0xFFFF);
}

// A text with its length before it, so that no two different sequences of texts give one key.
void AppendKeyText(std::wstring& key, const wxString& text)
{
#if wxUSE_UNICODE_WCHAR
    const std::wstring::size_type length = text.length();
    const wchar_t* chars = text.wc_str(); // the string's own characters, not a copy
#else
    const wxWCharBuffer buffer = text.wc_str();
    const std::wstring::size_type length = buffer.length();
    const wchar_t* chars = buffer.data();
#endif
    AppendKeyNumber(key, length);
    key.append(chars, length);
}

void AppendKeyNodes(std::wstring& key, const wxXmlNode* node)
{
    for (; node; node = node->GetNext())
    {
        key += L'<';
        AppendKeyNumber(key, static_cast<std::size_t>(node->GetType()));
        AppendKeyText(key, node->GetName());
        AppendKeyText(key, node->GetContent());
        for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
        {
            key += L'@';
            AppendKeyText(key, a->GetName());
            AppendKeyText(key, a->GetValue());
        }
        AppendKeyNodes(key, node->GetChildren());
        key += L'>';
    }
}

using ClassTable = std::map<wxString, std::map<wxString, wxString>>;

// Everything a parse reads: the whole tree of the document and the style classes the parser
// holds before it (a document without a style sheet is read with those).
std::wstring ParseKey(const wxXmlDocument& document, const ClassTable& classes)
{
    std::wstring key;
    AppendKeyText(key, document.GetVersion());
    AppendKeyText(key, document.GetFileEncoding());
    AppendKeyNodes(key, document.GetDocumentNode());
    for (const auto& [name, properties] : classes)
    {
        key += L'.';
        AppendKeyText(key, name);
        for (const auto& [property, value] : properties)
        {
            AppendKeyText(key, property);
            AppendKeyText(key, value);
        }
    }
    return key;
}

std::unique_ptr<SvgParserBase::ParserResult> CopyOf(const SvgParserBase::ParserResult& from)
{
    auto to = std::make_unique<SvgParserBase::ParserResult>();
    to->alignment = from.alignment;
    to->meetOrSlice = from.meetOrSlice;
    to->hasViewBox = from.hasViewBox;
    to->viewBoxX = from.viewBoxX;
    to->viewBoxY = from.viewBoxY;
    to->viewBoxWidth = from.viewBoxWidth;
    to->viewBoxHeight = from.viewBoxHeight;
    to->baseDrawing = from.baseDrawing;
    to->elements.reserve(from.elements.size());
    for (const auto& e : from.elements)
    {
        if (const auto* text = dynamic_cast<const SvgParserBase::TextElement*>(e.get()))
            to->elements.push_back(std::make_unique<SvgParserBase::TextElement>(*text));
        else if (const auto* image = dynamic_cast<const SvgParserBase::ImageElement*>(e.get()))
            to->elements.push_back(std::make_unique<SvgParserBase::ImageElement>(*image));
        else
            to->elements.push_back(std::make_unique<SvgParserBase::Element>(*e));
    }
    return to;
}

// A page shows the same plant drawings each time it is made, and every panel parses its drawing
// anew: the last parses are kept by everything they read and handed out as copies, so that each
// parser still owns a result of its own.
struct KeptParse
{
    std::wstring key;
    std::unique_ptr<SvgParserBase::ParserResult> result;
    ClassTable classes; // the parser's style classes after the parse
};

std::deque<KeptParse>& KeptParses()
{
    // Never freed: the drawings must not outlive the toolkit at the end of the program.
    static auto* kept = new std::deque<KeptParse>();
    return *kept;
}

template <typename Walk>
void WalkNodes(wxXmlNode* start, Walk&& test, std::vector<wxXmlNode*>& out)
{
    for (wxXmlNode* n = start; n; n = n->GetNext())
    {
        if (test(n))
            out.push_back(n);
        WalkNodes(n->GetChildren(), test, out);
    }
}


// Writing a plant drawing through the toolkit's XML writer goes through a stream, a wide string
// and a conversion for every piece of it, for a text that is only handed on to the rasteriser:
// the same text is written here directly. Byte for byte what the toolkit writes with an indent
// step of 2 (its declaration line, then each node of the document followed by a line feed; the
// children of an element each on a line of its own, indented, unless they are texts); it declines
// (returns false) whatever it does not write alike: another file encoding, a document type,
// processing instructions and the rarer kinds of node, characters UTF-8 cannot hold.
enum class Escape { None, Text, Attribute };

bool AppendUtf8(std::string& out, const wxString& text, Escape escape)
{
#if wxUSE_UNICODE_WCHAR
    const std::size_t length = text.length();
    const wchar_t* chars = text.wc_str();
#else
    const wxWCharBuffer buffer = text.wc_str();
    const std::size_t length = buffer.length();
    const wchar_t* chars = buffer.data();
#endif
    for (std::size_t i = 0; i < length; ++i)
    {
        const auto c = static_cast<std::uint32_t>(chars[i]);
        if (escape != Escape::None)
        {
            const char* entity = nullptr;
            switch (c)
            {
            case '<': entity = "&lt;"; break;
            case '>': entity = "&gt;"; break;
            case '&': entity = "&amp;"; break;
            case '\r': entity = "&#xD;"; break;
            case '"': entity = escape == Escape::Attribute ? "&quot;" : nullptr; break;
            case '\t': entity = escape == Escape::Attribute ? "&#x9;" : nullptr; break;
            case '\n': entity = escape == Escape::Attribute ? "&#xA;" : nullptr; break;
            default: break;
            }
            if (entity)
            {
                out += entity;
                continue;
            }
        }
        if (c < 0x80)
            out += static_cast<char>(c);
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            return false; // half of a pair: the toolkit's conversion decides what becomes of it
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c <= 0x10FFFF)
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
            return false;
    }
    return true;
}

void AppendIndentation(std::string& out, int indent)
{
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
}

bool AppendNode(std::string& out, const wxXmlNode& node, int indent)
{
    constexpr int kStep = 2;
    switch (node.GetType())
    {
    case wxXML_TEXT_NODE:
        return AppendUtf8(out, node.GetContent(), Escape::Text);
    case wxXML_CDATA_SECTION_NODE:
        out += "<![CDATA[";
        if (!AppendUtf8(out, node.GetContent(), Escape::None))
            return false;
        out += "]]>";
        return true;
    case wxXML_COMMENT_NODE:
        out += "<!--";
        if (!AppendUtf8(out, node.GetContent(), Escape::None))
            return false;
        out += "-->";
        return true;
    case wxXML_ELEMENT_NODE:
        break;
    default:
        return false;
    }
    out += '<';
    if (!AppendUtf8(out, node.GetName(), Escape::None))
        return false;
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
    {
        out += ' ';
        if (!AppendUtf8(out, a->GetName(), Escape::None))
            return false;
        out += "=\"";
        if (!AppendUtf8(out, a->GetValue(), Escape::Attribute))
            return false;
        out += '"';
    }
    const wxXmlNode* child = node.GetChildren();
    if (!child)
    {
        out += "/>";
        return true;
    }
    out += '>';
    const wxXmlNode* last = nullptr;
    for (; child; child = child->GetNext())
    {
        if (child->GetType() != wxXML_TEXT_NODE)
            AppendIndentation(out, indent + kStep);
        if (!AppendNode(out, *child, indent + kStep))
            return false;
        last = child;
    }
    if (last->GetType() != wxXML_TEXT_NODE)
        AppendIndentation(out, indent);
    out += "</";
    if (!AppendUtf8(out, node.GetName(), Escape::None))
        return false;
    out += '>';
    return true;
}

bool WriteAsToolkitSaves(const wxXmlDocument& document, std::string& out)
{
    const wxXmlNode* top = document.GetDocumentNode();
    if (!top || !document.GetRoot() || document.GetFileEncoding() != "UTF-8" || document.GetVersion().empty() ||
        !document.GetDoctype().GetRootName().empty())
        return false;
    out.clear();
    out.reserve(8192);
    out += "<?xml version=\"";
    if (!AppendUtf8(out, document.GetVersion(), Escape::None))
        return false;
    out += "\" encoding=\"UTF-8\"?>\n";
    for (const wxXmlNode* node = top->GetChildren(); node; node = node->GetNext())
    {
        if (!AppendNode(out, *node, 0))
            return false;
        out += '\n';
    }
    return true;
}

bool IsAscii(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// Whether narrow texts of the C library are UTF-8 at present (as they are wherever the program runs
// in a UTF-8 locale): the toolkit's text is then the same bytes, else it is converted.
bool NarrowTextIsUtf8()
{
    static const wchar_t probe[] = L"\u00e9";
    char bytes[8] = {};
    std::mbstate_t state{};
    const wchar_t* from = probe;
    const std::size_t n = std::wcsrtombs(bytes, &from, sizeof bytes - 1, &state);
    return n == 2 && static_cast<unsigned char>(bytes[0]) == 0xC3 && static_cast<unsigned char>(bytes[1]) == 0xA9;
}

} // namespace

Affine2DMatrix Affine2DMatrix::Rotation(double angle, double cx, double cy)
{
    // Translate to the centre, rotate, translate back (applied to points in this order).
    Affine2DMatrix m;
    m.Translate(cx, cy);
    m.Rotate(angle * kPi / 180.0);
    m.Translate(-cx, -cy);
    return m;
}

Affine2DMatrix Affine2DMatrix::Scaling(double sx, double sy)
{
    Affine2DMatrix m;
    m.Scale(sx, sy);
    return m;
}

Affine2DMatrix Affine2DMatrix::Translation(double tx, double ty)
{
    Affine2DMatrix m;
    m.Translate(tx, ty);
    return m;
}

std::vector<wxXmlNode*> FindNodesByName(wxXmlNode* start, const wxString& name)
{
    std::vector<wxXmlNode*> out;
    WalkNodes(start, [&](wxXmlNode* n) { return n->GetName() == name; }, out);
    return out;
}

std::vector<wxXmlNode*> FindElementsByNames(wxXmlNode* start, const std::vector<wxString>& names)
{
    std::vector<wxXmlNode*> out;
    WalkNodes(
        start,
        [&](wxXmlNode* n) {
            if (n->GetType() != wxXML_ELEMENT_NODE)
                return false;
            for (const auto& name : names)
                if (n->GetName() == name)
                    return true;
            return false;
        },
        out);
    return out;
}

std::vector<wxXmlNode*> FindNodesByType(wxXmlNode* start, wxXmlNodeType type)
{
    std::vector<wxXmlNode*> out;
    WalkNodes(start, [&](wxXmlNode* n) { return n->GetType() == type; }, out);
    return out;
}

std::map<wxString, wxString> ParsePropertyList(const wxString& text, const wxString& separator)
{
    std::map<wxString, wxString> props;
    wxString rest = text;
    while (!rest.empty())
    {
        const size_t pos = rest.find(separator);
        const wxString piece = pos == wxString::npos ? rest : rest.substr(0, pos);
        rest = pos == wxString::npos ? wxString() : rest.substr(pos + separator.length());
        if (piece.empty() || !piece.Contains(wxS(":")))
            continue;
        const wxString name = piece.BeforeFirst(':');
        const wxString value = piece.AfterFirst(':');
        if (value.empty())
            continue;
        props[name] = value;
    }
    return props;
}

std::vector<double> ParseNumberList(const wxString& text)
{
    std::vector<double> numbers;
    wxString piece;
    auto flush = [&] {
        if (!piece.empty())
            numbers.push_back(LeadingNumber(piece));
        piece.clear();
    };
    for (wxUniChar c : text)
    {
        if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r')
            flush();
        else
            piece += c;
    }
    flush();
    return numbers;
}

void SplitSizeValue(const wxString& value, double& number, wxString& unit)
{
    number = LeadingNumber(value);
    unit.clear();
    for (size_t i = 0; i < value.length(); ++i)
    {
        const wxUniChar c = value[i];
        if (!(c >= '0' && c <= '9') && c != '.')
        {
            unit = value.Mid(i);
            return;
        }
    }
}

bool SplitAtFirst(const wxString& text, wxUniChar c, wxString& before, wxString& after)
{
    const int pos = text.Find(c);
    if (pos == wxNOT_FOUND)
    {
        before = text;
        after.clear();
        return false;
    }
    before = text.Left(pos);
    after = text.Mid(pos + 1);
    return !after.empty();
}

SvgParser::SvgParser()
{
    // Wide literals throughout the parse: a narrow one is converted through the C library's
    // locale each time it is made into a text, for every attribute and property looked up.
    m_pixels = {{wxS(""), 1.0},     {wxS("px"), 1.0},    {wxS("pt"), 4.0 / 3.0}, {wxS("mm"), 3.7795},
                {wxS("cm"), 37.795}, {wxS("in"), 96.0}, {wxS("pc"), 16.0}};
    m_points = {{wxS(""), 0.75},      {wxS("px"), 0.75},    {wxS("pt"), 1.0}, {wxS("mm"), 2.8353},
                {wxS("cm"), 28.3527}, {wxS("in"), 72.0159}, {wxS("pc"), 12.0}};
    m_families = {{wxS(""), wxFONTFAMILY_DEFAULT},
                  {wxS("Arial"), wxFONTFAMILY_DEFAULT},
                  {wxS("serif"), wxFONTFAMILY_ROMAN},
                  {wxS("sans-serif"), wxFONTFAMILY_SWISS},
                  {wxS("monospace"), wxFONTFAMILY_TELETYPE}};
    m_alignments = {{wxS("none"), 0},     {wxS("xMinYMin"), 1}, {wxS("xMidYMin"), 2}, {wxS("xMaxYMin"), 3},
                    {wxS("xMinYMid"), 4}, {wxS("xMidYMid"), 5}, {wxS("xMaxYMid"), 6}, {wxS("xMinYMax"), 7},
                    {wxS("xMidYMax"), 8}, {wxS("xMaxYMax"), 9}};
    m_meetOrSlice = {{wxS("meet"), 0}, {wxS("slice"), 1}};
}

SvgParser::~SvgParser() = default;

SvgParserBase::ParserResult* SvgParser::DoParseXml(wxXmlDocument* document)
{
    m_document = document;
    m_result = std::make_unique<ParserResult>();
    wxXmlNode* root = document ? document->GetRoot() : nullptr;
    if (!root)
        return m_result.get();
    std::wstring key = ParseKey(*document, m_classes);
    std::deque<KeptParse>& kept = KeptParses();
    for (const KeptParse& k : kept)
        if (k.key == key)
        {
            m_result = CopyOf(*k.result);
            m_classes = k.classes;
            return m_result.get();
        }
    for (wxXmlNode* style : FindNodesByName(root, wxS("style")))
        for (wxXmlNode* cdata : FindNodesByType(style, wxXML_CDATA_SECTION_NODE))
            ParseStyleSheet(cdata->GetContent());
    ParsePreserveAspectRatio(root);
    ReadViewBox(root);
    ParseXMLForElementsToDraw();
    CreateBaseBitmap();
    constexpr std::size_t kKept = 16;
    if (kept.size() == kKept)
        kept.pop_front();
    kept.push_back({std::move(key), CopyOf(*m_result), m_classes});
    return m_result.get();
}

void SvgParser::ParseStyleSheet(const wxString& text)
{
    m_classes.clear();
    wxString rest = text;
    while (!rest.empty())
    {
        const wxString line = rest.BeforeFirst('\n');
        rest = rest.Contains("\n") ? rest.AfterFirst('\n') : wxString();
        if (line.empty())
            continue;
        const wxString head = line.BeforeFirst(' ');
        const wxString name = head.Contains(".") ? head.AfterFirst('.') : wxString();
        const int open = line.Find('{'), close = line.Find('}', true);
        wxString body;
        if (open != wxNOT_FOUND && close != wxNOT_FOUND && close > open)
            body = line.Mid(open + 1, close - open - 1);
        m_classes[name] = ParsePropertyList(body, wxS(";"));
    }
}

void SvgParser::ParsePreserveAspectRatio(const wxXmlNode* root)
{
    const wxString value = root->GetAttribute(wxS("preserveAspectRatio"));
    if (value.empty())
        return;
    wxString align = value, meet = wxS("meet");
    if (value.Contains(" "))
    {
        align = value.BeforeFirst(' ');
        meet = value.AfterFirst(' ');
    }
    m_result->alignment = m_alignments.at(align);
    m_result->meetOrSlice = m_meetOrSlice.at(meet);
}

void SvgParser::ReadViewBox(const wxXmlNode* root)
{
    const wxString value = root->GetAttribute(wxS("viewBox"));
    if (value.empty())
        return;
    std::vector<double> n = ParseNumberList(value);
    n.resize(4, 0.0); // missing values read as 0
    m_result->viewBoxX = n[0];
    m_result->viewBoxY = n[1];
    m_result->viewBoxWidth = n[2];
    m_result->viewBoxHeight = n[3];
    m_result->hasViewBox = true;
}

void SvgParser::ParseXMLForElementsToDraw()
{
    m_result->elements.clear();
    wxXmlNode* root = m_document->GetRoot();
    for (wxXmlNode* node : FindElementsByNames(root->GetChildren(), {wxS("text"), wxS("image")}))
    {
        if (node->GetName() == wxS("text"))
        {
            m_result->elements.push_back(CreateTextElement(node));
        }
        else
        {
            m_result->elements.push_back(CreateImageElement(node));
        }
    }
}

std::unique_ptr<SvgParserBase::TextElement> SvgParser::CreateTextElement(const wxXmlNode* node)
{
    auto e = std::make_unique<TextElement>();
    e->x = LeadingNumber(node->GetAttribute(wxS("x")));
    e->y = LeadingNumber(node->GetAttribute(wxS("y")));
    e->id = node->GetAttribute(wxS("id"));
    for (const wxXmlNode* n = node; n; n = n->GetChildren())
        if (!n->GetContent().empty())
        {
            e->text = n->GetContent();
            break;
        }
    e->style = ParsePropertyList(node->GetAttribute(wxS("style")), wxS(";"));
    e->transform = GetNodeTransform(node);
    e->cssClass = node->GetAttribute(wxS("class"));
    ApplyTspans(node, *e);
    if (!e->cssClass.empty())
    {
        const auto it = m_classes.find(e->cssClass);
        if (it != m_classes.end())
        {
            std::map<wxString, wxString> merged = it->second;
            for (const auto& [k, v] : e->style)
                merged.emplace(k, v); // the class rule wins where both name a property
            e->style = std::move(merged);
        }
    }
    SetFontStylesOnTextElement(*e, node);
    e->colour = ParseColour(e->style[wxS("fill")]);
    e->y -= FontSizeStringToPx(e->style[wxS("font-size")]);
    return e;
}

void SvgParser::ApplyTspans(const wxXmlNode* node, TextElement& element)
{
    for (const wxXmlNode* n = node; n; n = n->GetChildren())
    {
        if (n->GetName() != wxS("tspan"))
            continue;
        if (n->HasAttribute(wxS("x")) && n->HasAttribute(wxS("y")))
        {
            element.x = LeadingNumber(n->GetAttribute(wxS("x")));
            element.y = LeadingNumber(n->GetAttribute(wxS("y")));
        }
        for (const auto& [k, v] : ParsePropertyList(n->GetAttribute(wxS("style")), wxS(";")))
            element.style[k] = v;
    }
}

void SvgParser::SetFontStylesOnTextElement(TextElement& element, const wxXmlNode* node)
{
    element.font.SetFractionalPointSize(FontSizeStringToPt(element.style[wxS("font-size")]));
    const auto fam = m_families.find(element.style[wxS("font-family")]);
    element.font.SetFamily(static_cast<wxFontFamily>(fam == m_families.end() ? wxFONTFAMILY_DEFAULT : fam->second));
    if (element.style[wxS("font-weight")] == wxS("bold"))
        element.font.MakeBold();
    if (element.style[wxS("font-style")] == wxS("italic"))
        element.font.MakeItalic();
    // Text decoration: the SVG keywords "underline" and "line-through".
    const wxString decoration = node ? node->GetAttribute(wxS("text-decoration")) : wxString();
    if (decoration.Contains(wxS("underline")))
        element.font.SetUnderlined(true);
    if (decoration.Contains(wxS("line-through")))
        element.font.SetStrikethrough(true);
}

std::unique_ptr<SvgParserBase::ImageElement> SvgParser::CreateImageElement(const wxXmlNode* node)
{
    auto e = std::make_unique<ImageElement>();
    e->id = node->GetAttribute(wxS("id"));
    e->transform = GetNodeTransform(node);
    e->width = LeadingNumber(node->GetAttribute(wxS("width")));
    e->height = LeadingNumber(node->GetAttribute(wxS("height")));
    e->x = LeadingNumber(node->GetAttribute(wxS("x")));
    e->y = LeadingNumber(node->GetAttribute(wxS("y")));
    wxString type, rest, encoding, data;
    SplitAtFirst(node->GetAttribute(wxS("xlink:href")), ';', type, rest);
    if (type == "data:image/png" && SplitAtFirst(rest, ',', encoding, data) && encoding == "base64")
    {
        size_t errPos = 0;
        const wxMemoryBuffer bytes = wxBase64Decode(data, wxBase64DecodeMode_Strict, &errPos);
        if (bytes.GetDataLen() > 0)
        {
            wxLogNull quiet;
            wxMemoryInputStream in(bytes.GetData(), bytes.GetDataLen());
            wxImage image;
            if (image.LoadFile(in, wxBITMAP_TYPE_PNG))
                e->image = image;
        }
    }
    return e;
}

Affine2DMatrix SvgParser::GetNodeTransform(const wxXmlNode* node) const
{
    std::vector<const wxXmlNode*> chain;
    const wxXmlNode* root = m_document ? m_document->GetRoot() : nullptr;
    for (const wxXmlNode* n = node; n && n != root; n = n->GetParent())
        chain.push_back(n);
    Affine2DMatrix result;
    // Outermost first; each inner transform applies to the points before the outer ones.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
    {
        const wxString t = (*it)->GetAttribute(wxS("transform"));
        if (t.empty())
            continue;
        const Affine2DMatrix m = ParseTransform(t);
        result.Concat(m);
    }
    return result;
}

Affine2DMatrix SvgParser::ParseTransform(const wxString& text)
{
    const wxString name = text.BeforeFirst('(');
    const int open = text.Find('('), close = text.Find(')', true);
    std::vector<double> n;
    if (open != wxNOT_FOUND && close != wxNOT_FOUND && close > open)
        n = ParseNumberList(text.Mid(open + 1, close - open - 1));
    const auto rad = [](double a) { return a * kPi / 180.0; };
    Affine2DMatrix m;
    if (name == wxS("translate") && n.size() == 1)
        return Affine2DMatrix::Translation(n[0], 0);
    if (name == wxS("translate") && n.size() == 2)
        return Affine2DMatrix::Translation(n[0], n[1]);
    if (name == wxS("rotate") && n.size() == 1)
    {
        const double a = rad(n[0]);
        m.Set(wxMatrix2D(std::cos(a), std::sin(a), -std::sin(a), std::cos(a)), wxPoint2DDouble(0, 0));
        return m;
    }
    if (name == wxS("rotate") && n.size() == 3)
        return Affine2DMatrix::Rotation(n[0], n[1], n[2]);
    if (name == wxS("scale") && n.size() == 1)
        return Affine2DMatrix::Scaling(n[0], n[0]);
    if (name == wxS("scale") && n.size() == 2)
        return Affine2DMatrix::Scaling(n[0], n[1]);
    if (name == wxS("skewX") && n.size() == 1)
    {
        m.Set(wxMatrix2D(1, 0, std::tan(rad(n[0])), 1), wxPoint2DDouble(0, 0));
        return m;
    }
    if (name == wxS("skewY") && n.size() == 1)
    {
        m.Set(wxMatrix2D(1, std::tan(rad(n[0])), 0, 1), wxPoint2DDouble(0, 0));
        return m;
    }
    if (name == wxS("matrix") && n.size() == 6)
    {
        m.Set(wxMatrix2D(n[0], n[1], n[2], n[3]), wxPoint2DDouble(n[4], n[5]));
        return m;
    }
    return m;
}

wxColour SvgParser::ParseColour(const wxString& text)
{
    if (text.empty())
        return wxColour(255, 255, 255, 255);
    std::string s(text.mb_str());
    if (s.empty())
        throw std::out_of_range("colour text converts to nothing");
    if (s[0] == '#')
        s.erase(0, 1);
    if (s.size() < 4)
        throw std::out_of_range("colour text too short");
    auto piece = [&](size_t from) -> unsigned char {
        if (from >= s.size())
            return 0;
        // Hexadecimal digits only, after leading blanks: a sign or an "0x" is no digit, and a
        // "-1" read by the C library would wrap round to the largest number there is.
        const std::string part = s.substr(from, 2);
        unsigned value = 0;
        std::size_t i = 0;
        while (i < part.size() && part[i] == ' ')
            ++i;
        for (; i < part.size() && std::isxdigit(static_cast<unsigned char>(part[i])); ++i)
            value = value * 16 + static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(part[i]))
                                                           ? part[i] - '0'
                                                           : (part[i] | 32) - 'a' + 10);
        return static_cast<unsigned char>(value);
    };
    return wxColour(piece(0), piece(2), piece(4), 255);
}

double SvgParser::FontSizeStringToPt(const wxString& size) const
{
    double number = 0;
    wxString unit;
    SplitSizeValue(size, number, unit);
    const auto it = m_points.find(unit);
    return it == m_points.end() ? number : number * it->second;
}

double SvgParser::FontSizeStringToPx(const wxString& size) const
{
    double number = 0;
    wxString unit;
    SplitSizeValue(size, number, unit);
    const auto it = m_pixels.find(unit);
    return it == m_pixels.end() ? number : number * it->second;
}

std::string SvgParser::SerializeDocument() const
{
    if (!m_document)
        return std::string();
    std::string text;
    if (WriteAsToolkitSaves(*m_document, text) && (IsAscii(text) || NarrowTextIsUtf8()))
        return text;
    wxStringOutputStream out(nullptr, wxConvUTF8);
    m_document->Save(out, 2);
    return std::string(out.GetString().mb_str());
}

void SvgParser::CreateBaseBitmap()
{
    const wxXmlNode* root = m_document->GetRoot();
    const long width = LeadingInteger(root->GetAttribute(wxS("width")));
    const long height = LeadingInteger(root->GetAttribute(wxS("height")));
    if (width <= 0 || height <= 0)
        return; // no area: the base drawing stays empty
    m_result->baseDrawing = RasterisedDrawing(SerializeDocument(), wxSize(int(width), int(height)));
}

namespace {

// `target` the surface the bitmap is made for (null: a plain image), `device` that surface's.
wxGraphicsBitmap KeptGraphicsBitmap(wxGraphicsRenderer& renderer, const wxBitmap& drawing, void* target, void* device)
{
    if (!drawing.IsOk())
        return wxGraphicsBitmap();
    std::deque<MadeForRenderer>& made = GraphicsBitmaps();
    for (const MadeForRenderer& m : made)
        if (m.renderer == &renderer && m.device == device && m.drawing.GetRefData() == drawing.GetRefData())
            return m.bitmap;
    constexpr std::size_t kKept = 16;
    if (made.size() == kKept)
        made.pop_front();
    wxGraphicsBitmap bitmap = svg_drawing::PremultipliedCopy(renderer, drawing, target);
    if (bitmap.IsNull())
        bitmap = renderer.CreateBitmap(drawing);
    made.push_back({&renderer, device, drawing, bitmap});
    return made.back().bitmap;
}

} // namespace

wxGraphicsBitmap GraphicsBitmapOf(wxGraphicsRenderer& renderer, const wxBitmap& drawing)
{
    return KeptGraphicsBitmap(renderer, drawing, nullptr, nullptr);
}

wxGraphicsBitmap GraphicsBitmapOf(wxGraphicsContext& context, const wxBitmap& drawing)
{
    const svg_drawing::DrawingTarget target = svg_drawing::TargetOf(context);
    return KeptGraphicsBitmap(*context.GetRenderer(), drawing, target.surface, target.device);
}

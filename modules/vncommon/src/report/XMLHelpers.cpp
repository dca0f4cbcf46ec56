/*
 * Reads report mark-up into typed values such as numbers, flags, alignments, borders and points,
 * and extracts, merges or strips node contents. The attribute readers fetch their text through
 * Attribute, which treats a null node like a missing attribute and supplies a default text that
 * then takes the same path as a real one.
 */
#include <vncommon/report/XMLHelpers.h>

#include <wx/intl.h>
#include <wx/translation.h>
#include <wx/xml/xml.h>

#include <vnpdf/PdfUtility.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace XMLHelpers
{
namespace
{
wxString Attribute(const wxXmlNode* node, const wxString& name, const wxString& defaultValue)
{
    if (!node)
        return defaultValue;
    return node->GetAttribute(name, defaultValue);
}

// Integer attributes are 32-bit numbers: a text beyond that range reads like any other text
// that is no such number, instead of wrapping round into an unrelated value.
bool ParseLong(const wxString& text, long& value)
{
    long parsed = 0;
    // ToLong takes the whole text or fails, so 12px is no number. The range test matters where
    // long has 64 bits: 3000000000 would parse there, but is refused.
    if (!text.ToLong(&parsed, 10) || parsed < std::numeric_limits<int32_t>::min() ||
        parsed > std::numeric_limits<int32_t>::max())
        return false;
    value = parsed;
    return true;
}
} // namespace

wxString AttributeAsString(const wxXmlNode* node, const wxString& name, const wxString& defaultValue)
{
    return Attribute(node, name, defaultValue);
}

long AttributeAsLong(const wxXmlNode* node, const wxString& name)
{
    long value = 0;
    if (!ParseLong(Attribute(node, name, "0"), value))
        return 0;
    return value;
}

bool AttributeAsBool(const wxXmlNode* node, const wxString& name)
{
    long value = 0;
    // Only the number 1 is true; 2 and the word true both give false.
    return ParseLong(Attribute(node, name, "0"), value) && value == 1;
}

double AttributeAsDouble(const wxXmlNode* node, const wxString& name)
{
    const wxString text = Attribute(node, name, "0.0");
    if (text.empty())
        return 0.0;
    return vnpdf::String2Double(text);
}

wxString AttributeAsLocalizedString(const wxXmlNode* node, const wxString& name)
{
    const wxString text = Attribute(node, name, wxString());
    // An empty key must not be looked up, as gettext catalogues keep their header under it.
    if (text.empty())
        return text;
    if (wxTranslations* translations = wxTranslations::Get())
    {
        if (const wxString* translated = translations->GetTranslatedString(text))
            return *translated;
    }
    return text;
}

// Case does not matter, and an unknown word is treated as left.
vnpdf::PdfAlign AttributeAsAlignment(const wxXmlNode* node)
{
    const wxString align = Attribute(node, "align", "left").Lower();
    if (align == "right")
        return vnpdf::PdfAlign::Right;
    if (align == "center")
        return vnpdf::PdfAlign::Center;
    return vnpdf::PdfAlign::Left;
}

// Each letter is looked for anywhere in the text, so neither order nor case matters: "tl" gives
// Top and Left together.
int AttributeAsBorderType(const wxXmlNode* node)
{
    const wxString border = Attribute(node, "border", wxString()).Upper();
    if (border.empty())
        return vnpdf::PdfBorder::None;
    int flags = 0;
    if (border.Contains("L"))
        flags |= vnpdf::PdfBorder::Left;
    if (border.Contains("R"))
        flags |= vnpdf::PdfBorder::Right;
    if (border.Contains("T"))
        flags |= vnpdf::PdfBorder::Top;
    if (border.Contains("B"))
        flags |= vnpdf::PdfBorder::Bottom;
    return flags;
}

wxPoint AttributePairAsPoint(const wxXmlNode* node, const std::pair<wxString, wxString>& names,
                             const wxPoint& defaultPoint)
{
    // Each missing coordinate takes its own default by way of the text: with the default (10, 20)
    // and only an x that parses to 5.9, the result is (5, 20), as the cast below cuts off the
    // fraction.
    const wxString xText = Attribute(node, names.first, wxString::Format("%d", defaultPoint.x));
    const wxString yText = Attribute(node, names.second, wxString::Format("%d", defaultPoint.y));
    // A coordinate of the mark-up may be any number: one beyond the range of int (or none at
    // all) cannot be converted, it is held at the nearest int (NaN: the default).
    auto coordinate = [](double value, int fallback) {
        // NaN fails both comparisons below and would reach the cast, so it is tested first.
        if (std::isnan(value))
            return fallback;
        if (value >= static_cast<double>(std::numeric_limits<int>::max()))
            return std::numeric_limits<int>::max();
        if (value <= static_cast<double>(std::numeric_limits<int>::min()))
            return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    };
    return wxPoint(coordinate(vnpdf::String2Double(xText), defaultPoint.x),
                   coordinate(vnpdf::String2Double(yText), defaultPoint.y));
}

wxString GetNodeContent(const wxXmlNode* node)
{
    if (!node)
        return wxString();
    // A direct text wins over a "msg" element wherever it stands, and only the first text or CDATA
    // child is returned.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_TEXT_NODE || child->GetType() == wxXML_CDATA_SECTION_NODE)
            return child->GetContent();
    }
    // A text the report translates is wrapped in a "msg" element: <cell><msg>Feed</msg></cell>.
    for (const wxXmlNode* child = node->GetChildren(); child; child = child->GetNext())
    {
        if (child->GetType() == wxXML_ELEMENT_NODE && child->GetName() == "msg")
            return GetNodeContent(child);
    }
    return wxString();
}

// The copy of the first node supplies name and attributes, and the later nodes add only copies of
// their children. These copies are deep, so the sources stay as they are and the caller owns the
// result. A null first node gives null, while later nulls are skipped.
std::unique_ptr<wxXmlNode> MergeNodes(const std::vector<wxXmlNode*>& nodes)
{
    if (nodes.empty() || !nodes.front())
        return nullptr;
    auto result = std::make_unique<wxXmlNode>(*nodes.front());
    for (size_t i = 1; i < nodes.size(); ++i)
    {
        if (!nodes[i])
            continue;
        for (const wxXmlNode* child = nodes[i]->GetChildren(); child; child = child->GetNext())
            result->AddChild(new wxXmlNode(*child));
    }
    return result;
}

wxString StringWithoutMarkUp(const wxString& text)
{
    wxString result;
    bool skipping = false;
    for (const auto ch : text)
    {
        if (skipping)
        {
            if (ch == '>')
                skipping = false;
            continue;
        }
        if (ch == '<')
        {
            // If no closing sign follows, everything up to the end of the text is dropped. A
            // closing sign outside a tag is kept as ordinary text.
            skipping = true;
            continue;
        }
        result += ch;
    }
    return result;
}
} // namespace XMLHelpers

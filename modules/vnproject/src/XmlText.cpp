#include <vnproject/XmlText.h>

#include <vnproject/BoundedInput.h>
#include <vnproject/XmlTagScanner.h>

#include <memory>

#include <wx/xml/xml.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <limits>

namespace xmltext
{
namespace
{

// Appends the UTF-8 form of the text, escaping an attribute value as the document writer does.
// A character no XML document can hold is left out: the reader refuses a text holding one.
void AppendUtf8(std::string& out, const wxString& text, bool attributeValue)
{
    const wchar_t* p = text.wc_str();
    const wxString::size_type n = text.length();
    for (wxString::size_type i = 0; i < n; ++i)
    {
        const auto c = static_cast<std::uint32_t>(p[i]);
        if (!IsXmlCharacter(c))
            continue;
        if (c < 0x80)
        {
            if (attributeValue)
            {
                switch (c)
                {
                case '<': out += "&lt;"; continue;
                case '>': out += "&gt;"; continue;
                case '&': out += "&amp;"; continue;
                case '"': out += "&quot;"; continue;
                case '\t': out += "&#x9;"; continue;
                case '\n': out += "&#xA;"; continue;
                case '\r': out += "&#xD;"; continue;
                default: break;
                }
            }
            out += static_cast<char>(c);
        }
        else if (c < 0x800)
        {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
}

void AppendIndentation(std::string& out, std::size_t indent)
{
    out += '\n';
    out.append(indent, ' ');
}

constexpr std::size_t kIndentStep = 2;

// Iterative, so that the depth of the tree needs no stack of calls.
bool AppendElement(std::string& out, const wxXmlNode& root, std::size_t indent)
{
    const wxXmlNode* node = &root;
    while (node)
    {
        const auto* deferred =
            node->GetType() == wxXML_PI_NODE ? dynamic_cast<const DeferredElements*>(node) : nullptr;
        if (deferred)
        {
            if (!deferred->WriteElements(indent, out))
                return false;
        }
        else
        {
            if (node->GetType() != wxXML_ELEMENT_NODE)
                return false;
            out += '<';
            AppendUtf8(out, node->GetName(), false);
            for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            {
                out += ' ';
                AppendUtf8(out, a->GetName(), false);
                out += "=\"";
                AppendUtf8(out, a->GetValue(), true);
                out += '"';
            }
            if (const wxXmlNode* child = node->GetChildren())
            {
                out += '>';
                indent += kIndentStep;
                AppendIndentation(out, indent);
                node = child;
                continue;
            }
            out += "/>";
        }
        // Close the elements whose last child this was, then go on with the next sibling.
        while (node != &root && !node->GetNext())
        {
            node = node->GetParent();
            indent -= kIndentStep;
            AppendIndentation(out, indent);
            out += "</";
            AppendUtf8(out, node->GetName(), false);
            out += '>';
        }
        if (node == &root)
            break;
        node = node->GetNext();
        AppendIndentation(out, indent);
    }
    return true;
}

bool& DeferringOnThisThread()
{
    static thread_local bool open = false;
    return open;
}


constexpr const char* kFieldNames[] = {"class", "name", "type", "unit", "value", "rangeflag"};
// Blanks between two tags beyond what the writer puts there are left to the XML reader.
constexpr std::size_t kMaxBlankRun = 4096;
// The most attributes of one tag the own reader takes.
constexpr std::size_t kMaxAttributes = 64;

// The code point of the UTF-8 sequence at text[at] (at moved behind it); false for a sequence
// the XML reader refuses (malformed, overlong, a surrogate, no XML character).
bool NextCodePoint(std::string_view text, std::size_t& at, std::uint32_t& c)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char first = byte(at);
    std::size_t length = 0;
    std::uint32_t least = 0;
    if (first < 0x80)
    {
        c = first;
        length = 1;
    }
    else if (first >= 0xC2 && first <= 0xDF)
    {
        c = first & 0x1F;
        length = 2;
        least = 0x80;
    }
    else if (first >= 0xE0 && first <= 0xEF)
    {
        c = first & 0x0F;
        length = 3;
        least = 0x800;
    }
    else if (first >= 0xF0 && first <= 0xF4)
    {
        c = first & 0x07;
        length = 4;
        least = 0x10000;
    }
    else
    {
        return false;
    }
    if (at + length > text.size())
        return false;
    for (std::size_t i = 1; i < length; ++i)
    {
        const unsigned char next = byte(at + i);
        if ((next & 0xC0) != 0x80)
            return false;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || !IsXmlCharacter(c))
        return false;
    at += length;
    return true;
}

// The reference at text[at] ('&' there), at moved behind its ';': one of the five named ones or
// a character reference of an XML character.
bool NextReference(std::string_view text, std::size_t& at, std::uint32_t& c)
{
    const std::size_t end = text.find(';', at);
    if (end == std::string_view::npos || end - at > 12)
        return false;
    const std::string_view name = text.substr(at + 1, end - at - 1);
    at = end + 1;
    if (name == "lt")
        c = '<';
    else if (name == "gt")
        c = '>';
    else if (name == "amp")
        c = '&';
    else if (name == "quot")
        c = '"';
    else if (name == "apos")
        c = '\'';
    else
    {
        if (name.size() < 2 || name[0] != '#')
            return false;
        const bool hex = name[1] == 'x';
        const std::string_view digits = name.substr(hex ? 2 : 1);
        if (digits.empty())
            return false;
        std::uint32_t value = 0;
        for (char d : digits)
        {
            std::uint32_t v = 0;
            if (d >= '0' && d <= '9')
                v = static_cast<std::uint32_t>(d - '0');
            else if (hex && d >= 'a' && d <= 'f')
                v = static_cast<std::uint32_t>(d - 'a' + 10);
            else if (hex && d >= 'A' && d <= 'F')
                v = static_cast<std::uint32_t>(d - 'A' + 10);
            else
                return false;
            value = value * (hex ? 16 : 10) + v;
            if (value > 0x10FFFF)
                return false;
        }
        if (!IsXmlCharacter(value))
            return false;
        c = value;
    }
    return true;
}

// Whether an attribute value (between its quotes) holds only what the XML reader takes as it
// stands: XML characters in UTF-8 but the white space it would turn into blanks, and references.
// `plain`: no reference in it.
bool CheckValue(std::string_view value, bool& plain)
{
    plain = true;
    std::size_t at = 0;
    while (at < value.size())
    {
        const char c = value[at];
        // Most characters of a value are printable ASCII: taken here without the decoding.
        if (c >= 0x20 && c < 0x7F && c != '&' && c != '<')
        {
            ++at;
            continue;
        }
        std::uint32_t code = 0;
        if (c == '&')
        {
            plain = false;
            if (!NextReference(value, at, code))
                return false;
        }
        else if (c == '<' || static_cast<unsigned char>(c) < 0x20)
        {
            return false;
        }
        else if (!NextCodePoint(value, at, code))
        {
            return false;
        }
    }
    return true;
}

// The value the XML reader gives of a checked attribute value.
void DecodeValue(std::string_view value, bool plain, wxString& out)
{
    // Each code point takes one byte of the text at least, so the value needs no more characters
    // than it has bytes: a short one (most are) is decoded on the stack. A thread-local buffer
    // was looked up anew at every character.
    wchar_t small[256];
    std::wstring large;
    wchar_t* wide = small;
    if (value.size() > std::size(small))
    {
        large.resize(value.size());
        wide = large.data();
    }
    std::size_t count = 0;
    std::size_t at = 0;
    while (at < value.size())
    {
        std::uint32_t code = 0;
        const unsigned char c = static_cast<unsigned char>(value[at]);
        if (c < 0x80 && c != '&')
        {
            code = c;
            ++at;
        }
        else if (!(!plain && c == '&' ? NextReference(value, at, code) : NextCodePoint(value, at, code)))
        {
            // Only checked values come here; one that is not ends where it fails, so that no
            // character is taken without its bytes.
            break;
        }
        wide[count++] = static_cast<wchar_t>(code);
    }
    out.assign(wide, count);
}

bool AppendValueText(std::string_view raw, bool plain, std::string& out)
{
    // A value without references or '>' is written as it was read; any other goes through the
    // escaping of the writer.
    if (plain && raw.find('>') == std::string_view::npos)
    {
        out.append(raw.data(), raw.size());
        return true;
    }
    wxString value;
    DecodeValue(raw, plain, value);
    AppendUtf8(out, value, true);
    return true;
}

} // namespace

ReadDetails::ReadDetails(std::shared_ptr<const std::string> text) : m_text(std::move(text)) {}

std::string_view ReadDetails::Raw(const Field& field) const
{
    return std::string_view(*m_text).substr(field.offset, field.length);
}

void ReadDetails::Values(std::size_t i, wxString (&values)[kFields]) const
{
    const Fields& fields = m_details[i];
    for (std::size_t k = 0; k < kFields; ++k)
        DecodeValue(Raw(fields[k]), fields[k].plain, values[k]);
}

std::string_view ReadDetails::Utf8Value(std::size_t i, std::size_t k, std::string& scratch) const
{
    const Field& field = m_details[i][k];
    // A value without references is its own UTF-8 text.
    if (field.plain)
        return Raw(field);
    wxString value;
    DecodeValue(Raw(field), false, value);
    scratch = value.utf8_string();
    return scratch;
}

bool ReadDetails::WriteElements(std::size_t indent, std::string& text) const
{
    for (std::size_t i = 0; i < m_details.size(); ++i)
    {
        if (i > 0)
            AppendIndentation(text, indent);
        text += "<detail";
        for (std::size_t k = 0; k < kFields; ++k)
        {
            text += ' ';
            text += kFieldNames[k];
            text += "=\"";
            if (!AppendValueText(Raw(m_details[i][k]), m_details[i][k].plain, text))
                return false;
            text += '"';
        }
        text += "/>";
    }
    return !m_details.empty();
}

wxXmlNode* ReadDetails::AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const
{
    static const wxString kDetail("detail");
    wxString values[kFields];
    for (std::size_t i = 0; i < m_details.size(); ++i)
    {
        Values(i, values);
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, kDetail);
        for (std::size_t k = 0; k < kFields; ++k)
            node->AddAttribute(wxString(kFieldNames[k]), values[k]);
        parent.InsertChildAfter(node, tail);
        tail = node;
    }
    return tail;
}

std::unique_ptr<wxXmlDocument> ReadWrittenDocument(const std::shared_ptr<const std::string>& shared)
{
    if (!shared)
        return nullptr;
    const std::string_view text(*shared);
    static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";
    if (text.substr(0, kDeclaration.size()) != kDeclaration || text.size() > std::numeric_limits<std::uint32_t>::max())
        return nullptr;
    XmlTagScanner::Rules rules;
    rules.names = XmlTagScanner::NameRule::Strict;
    // White space between tags is dropped by the reader; a run the size of a text bound is left
    // to it.
    rules.maxBlankRun = kMaxBlankRun;
    rules.maxOpen = static_cast<std::size_t>(bounded_input::kMaxXmlDepth) - 1;
    // The writer's tags hold a few attributes (a detail six); a tag of many is left to the XML
    // reader, which tells them apart in linear time: here each is compared with those before it.
    rules.maxAttributes = kMaxAttributes;
    XmlTagScanner scanner(text, kDeclaration.size(), rules);
    struct Open
    {
        wxXmlNode* node;
        wxXmlNode* last;
        ReadDetails* details;
        bool holdsDetails;
    };
    struct Attribute
    {
        std::string_view name;
        std::string_view value;
        bool plain;
    };
    std::vector<Open> open;
    std::vector<Attribute> attributes;
    std::unique_ptr<wxXmlNode> root;
    std::size_t nodes = 0;
    const auto append = [&](Open& parent, wxXmlNode* node) {
        parent.node->InsertChildAfter(node, parent.last);
        parent.last = node;
    };
    wxString value;
    for (;;)
    {
        const XmlTagScanner::Token token = scanner.Next();
        if (token == XmlTagScanner::Token::End)
            break;
        if (token == XmlTagScanner::Token::Fail)
            return nullptr;
        if (token == XmlTagScanner::Token::Close)
        {
            open.pop_back();
            continue;
        }
        const std::string_view element = scanner.Name();
        const bool empty = scanner.Empty();
        attributes.clear();
        std::size_t tag = 0;
        for (const XmlTagScanner::Attribute& a : scanner.Attributes())
        {
            tag += a.name.size() + a.value.size();
            bool plain = true;
            if (tag > bounded_input::kMaxXmlText || !CheckValue(a.value, plain))
                return nullptr;
            attributes.push_back({a.name, a.value, plain});
        }
        nodes += 1 + attributes.size();
        if (nodes >= bounded_input::kMaxXmlNodes)
            return nullptr;
        if (!open.empty() && open.back().holdsDetails)
        {
            // Inside a group of details only the writer's own form of a detail is taken.
            if (element != "detail" || !empty || attributes.size() != ReadDetails::kFields)
                return nullptr;
            ReadDetails::Fields fields;
            for (std::size_t k = 0; k < ReadDetails::kFields; ++k)
            {
                if (attributes[k].name != kFieldNames[k])
                    return nullptr;
                fields[k] = {static_cast<std::uint32_t>(attributes[k].value.data() - text.data()),
                             static_cast<std::uint32_t>(attributes[k].value.size()), attributes[k].plain};
            }
            Open& details = open.back();
            if (!details.details)
            {
                details.details = new ReadDetails(shared);
                append(details, details.details);
            }
            details.details->Add(fields);
            continue;
        }
        auto* node = new wxXmlNode(wxXML_ELEMENT_NODE, wxString::FromAscii(element.data(), element.size()));
        if (open.empty())
            root.reset(node);
        else
            append(open.back(), node);
        wxXmlAttribute* tail = nullptr;
        for (const Attribute& a : attributes)
        {
            DecodeValue(a.value, a.plain, value);
            auto* attribute = new wxXmlAttribute(wxString::FromAscii(a.name.data(), a.name.size()), value);
            if (tail)
                tail->SetNext(attribute);
            else
                node->SetAttributes(attribute);
            tail = attribute;
        }
        if (!empty)
            open.push_back({node, nullptr, nullptr, element == "details"});
    }
    if (!root)
        return nullptr;
    auto doc = std::make_unique<wxXmlDocument>();
    doc->SetRoot(root.release());
    doc->SetVersion("1.0");
    doc->SetFileEncoding("UTF-8");
    return doc;
}

bool WriteDocument(const wxXmlNode& root, std::string& text)
{
    text += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    if (!AppendElement(text, root, 0))
        return false;
    text += '\n';
    return true;
}

bool AppendSubtree(const wxXmlNode& element, std::size_t depth, std::string& text)
{
    return AppendElement(text, element, depth * kIndentStep);
}

void AppendLineAtDepth(std::size_t depth, std::string& text)
{
    AppendIndentation(text, depth * kIndentStep);
}

bool AppendText(const wxString& value, bool attributeValue, std::string& text)
{
    AppendUtf8(text, value, attributeValue);
    return true;
}

DeferredElements::DeferredElements() : wxXmlNode(wxXML_PI_NODE, "deferred") {}

DeferredWriting::DeferredWriting() : m_outer(DeferringOnThisThread())
{
    DeferringOnThisThread() = true;
}

DeferredWriting::~DeferredWriting()
{
    DeferringOnThisThread() = m_outer;
}

bool DeferredWriting::IsOpen()
{
    return DeferringOnThisThread();
}

wxXmlNode* LastChild(const wxXmlNode& node)
{
    wxXmlNode* last = node.GetChildren();
    while (last && last->GetNext())
        last = last->GetNext();
    return last;
}

wxXmlNode* MoveChildrenBehind(wxXmlNode& from, wxXmlNode& to, wxXmlNode* tail)
{
    wxXmlNode* child = from.GetChildren();
    from.SetChildren(nullptr);
    while (child)
    {
        wxXmlNode* next = child->GetNext();
        child->SetNext(nullptr);
        child->SetParent(&to);
        if (tail)
            tail->SetNext(child);
        else
            to.SetChildren(child);
        tail = child;
        child = next;
    }
    return tail;
}

wxXmlNode* Copy(const wxXmlNode& node)
{
    auto copy = std::make_unique<wxXmlNode>(nullptr, node.GetType(), node.GetName(), node.GetContent(), nullptr,
                                            nullptr, node.GetLineNumber());
    copy->SetNoConversion(node.GetNoConversion());
    wxXmlAttribute* lastAttribute = nullptr;
    for (const wxXmlAttribute* a = node.GetAttributes(); a; a = a->GetNext())
    {
        auto* attribute = new wxXmlAttribute(a->GetName(), a->GetValue());
        if (lastAttribute)
            lastAttribute->SetNext(attribute);
        else
            copy->SetAttributes(attribute);
        lastAttribute = attribute;
    }
    // The depth of a tree is that of a document read within the bounds, or of one the program
    // built itself.
    wxXmlNode* tail = nullptr;
    for (const wxXmlNode* c = node.GetChildren(); c; c = c->GetNext())
    {
        if (const auto* deferred = c->GetType() == wxXML_PI_NODE ? dynamic_cast<const DeferredElements*>(c) : nullptr)
        {
            tail = deferred->AppendNodes(*copy, tail);
            continue;
        }
        wxXmlNode* child = Copy(*c);
        child->SetParent(copy.get());
        if (tail)
            tail->SetNext(child);
        else
            copy->SetChildren(child);
        tail = child;
    }
    return copy.release();
}

} // namespace xmltext

#include <vnproject/XmlText.h>

#include <memory>

#include <wx/xml/xml.h>

#include <cstdint>

namespace xmltext
{
namespace
{

// Appends the UTF-8 form of the text, escaping an attribute value as the document writer does;
// false at a code point without a UTF-8 form (a lone surrogate, beyond U+10FFFF).
bool AppendUtf8(std::string& out, const wxString& text, bool attributeValue)
{
    const wchar_t* p = text.wc_str();
    const wxString::size_type n = text.length();
    for (wxString::size_type i = 0; i < n; ++i)
    {
        const auto c = static_cast<std::uint32_t>(p[i]);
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
            if (c >= 0xD800 && c <= 0xDFFF)
                return false;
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
        {
            return false;
        }
    }
    return true;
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
            if (!AppendUtf8(out, node->GetName(), false))
                return false;
            for (const wxXmlAttribute* a = node->GetAttributes(); a; a = a->GetNext())
            {
                out += ' ';
                if (!AppendUtf8(out, a->GetName(), false))
                    return false;
                out += "=\"";
                if (!AppendUtf8(out, a->GetValue(), true))
                    return false;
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

} // namespace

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
    return AppendUtf8(text, value, attributeValue);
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

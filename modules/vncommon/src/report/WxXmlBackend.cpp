/*
 * Lets code that works with UTF-8 in std::string build and read a tree of wxXmlNode. Every method
 * accepts a null node: writing then does nothing, and reading gives null, false, an empty string
 * or the caller's default, so calls can be chained without checks in between. New children belong
 * to their parent node.
 */
#include <vncommon/report/WxXmlBackend.h>

#include <wx/xml/xml.h>

namespace
{
wxString FromUtf8(const std::string& text)
{
    // Bytes that are not valid UTF-8 give an empty string.
    return wxString::FromUTF8(text.c_str(), text.size());
}

std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}
} // namespace

void WxXmlBackend::AddAttribute(wxXmlNode* node, const std::string& name, const std::string& value)
{
    if (node)
        node->AddAttribute(FromUtf8(name), FromUtf8(value));
}

wxXmlNode* WxXmlBackend::AddChild(wxXmlNode* node, const std::string& name)
{
    if (!node)
        return nullptr;
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, FromUtf8(name));
    node->AddChild(child);
    return child;
}

wxXmlNode* WxXmlBackend::AddChildWithAttribute(wxXmlNode* node, const std::string& name,
                                               const std::string& attributeName, const std::string& attributeValue)
{
    // Tested before the allocation, as a new node without a parent would have no owner.
    if (!node)
        return nullptr;
    auto* child = new wxXmlNode(wxXML_ELEMENT_NODE, FromUtf8(name));
    child->AddAttribute(FromUtf8(attributeName), FromUtf8(attributeValue));
    node->AddChild(child);
    return child;
}

std::string WxXmlBackend::GetAttribute(const wxXmlNode* node, const std::string& name, const std::string& defaultValue)
{
    if (!node)
        return defaultValue;
    wxString value;
    // The default stands for a missing attribute only; one that is present but empty gives an
    // empty string.
    if (!node->GetAttribute(FromUtf8(name), &value))
        return defaultValue;
    return ToUtf8(value);
}

std::string WxXmlBackend::GetName(const wxXmlNode* node)
{
    return node ? ToUtf8(node->GetName()) : std::string();
}

wxXmlNode* WxXmlBackend::GetChildren(const wxXmlNode* node)
{
    return node ? node->GetChildren() : nullptr;
}

wxXmlNode* WxXmlBackend::GetNext(const wxXmlNode* node)
{
    return node ? node->GetNext() : nullptr;
}

wxXmlNode* WxXmlBackend::GetParent(const wxXmlNode* node)
{
    return node ? node->GetParent() : nullptr;
}

bool WxXmlBackend::NameEquals(const wxXmlNode* node, const std::string& name)
{
    return node && node->GetName() == FromUtf8(name);
}

void WxXmlBackend::SetContent(wxXmlNode* node, const std::string& text)
{
    if (node)
        node->SetContent(FromUtf8(text));
}

/*
 * Walks an XML tree and replaces, in place, the texts and attribute values picked out by m_rules
 * with their translation into m_language. The loop takes a node's siblings and the recursion its
 * children, so one call covers the node, everything after it on its level and all that lies below.
 * An empty translation leaves the old text standing.
 */
#include <vncommon/report/TranslateXmlNodes.h>

#include <wx/xml/xml.h>

namespace
{
std::string ToUtf8(const wxString& text)
{
    const wxScopedCharBuffer buffer = text.utf8_str();
    return std::string(buffer.data(), buffer.length());
}
} // namespace

void TranslateXmlNodes::Translate(wxXmlNode* node) const
{
    for (; node; node = node->GetNext())
    {
        const std::string name = ToUtf8(node->GetName());
        for (const Rule& rule : m_rules)
        {
            // Nodes that are not elements match no rule. The first rule with the element's name
            // decides, as the break below ends the search whatever its kind.
            if (rule.nodeName != name || node->GetType() != wxXML_ELEMENT_NODE)
                continue;
            if (rule.kind == 0)
            {
                wxXmlNode* child = node->GetChildren();
                if (child)
                {
                    const std::string text = ToUtf8(child->GetContent());
                    if (!text.empty())
                    {
                        const std::string translated = m_parser.Translate(m_language, text);
                        if (!translated.empty())
                            child->SetContent(wxString::FromUTF8(translated.c_str(), translated.size()));
                    }
                }
            }
            else if (rule.kind == 1)
            {
                const wxString attributeName = wxString::FromUTF8(rule.attributeName.c_str());
                wxString value;
                if (node->GetAttribute(attributeName, &value) && !value.empty())
                {
                    const std::string translated = m_parser.Translate(m_language, ToUtf8(value));
                    if (!translated.empty())
                    {
                        // AddAttribute appends without looking for an existing name, so the old
                        // value has to go first or GetAttribute would keep finding it.
                        node->DeleteAttribute(attributeName);
                        node->AddAttribute(attributeName, wxString::FromUTF8(translated.c_str(), translated.size()));
                    }
                }
            }
            break;
        }
        Translate(node->GetChildren());
    }
}

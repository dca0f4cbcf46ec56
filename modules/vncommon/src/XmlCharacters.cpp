/*
 * Finds and removes characters that IsXmlCharacter rejects, in one string or in the names, values
 * and contents of a whole node tree. Both tree functions share the walk in VisitTexts and differ
 * only in the visitor: the checking one stops it at the first hit, the dropping one lets it run to
 * the end.
 */
#include <vncommon/XmlCharacters.h>

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <string>

namespace xmltext
{

// Returns whether anything was removed; a string with nothing to drop is left untouched and no
// copy is built.
bool DropNonXmlCharacters(wxString& value)
{
    const wchar_t* p = value.wc_str();
    const wxString::size_type n = value.length();
    wxString::size_type i = 0;
    while (i < n && IsXmlCharacter(static_cast<std::uint32_t>(p[i])))
        ++i;
    if (i == n)
        return false;
    // Built apart and assigned last, since p may point into value's own buffer. For "ab", U+0001,
    // "c" the scan stops at 2, "ab" is taken over, and the loop adds "c".
    std::wstring kept(p, i);
    for (; i < n; ++i)
        if (IsXmlCharacter(static_cast<std::uint32_t>(p[i])))
            kept += p[i];
    value.assign(kept.data(), kept.size());
    return true;
}

namespace
{

// Calls visit with each attribute and each node of the node given and its subtree (not its
// siblings) until it returns true; true when it did.
template <class Node, class Visit>
bool VisitTexts(Node& top, Visit&& visit)
{
    // Walks parent before children, without recursion, so a deep tree does not use up the stack.
    Node* node = &top;
    while (node)
    {
        for (auto* a = node->GetAttributes(); a; a = a->GetNext())
            if (visit(*a))
                return true;
        if (visit(*node))
            return true;
        if (node->GetChildren())
        {
            node = node->GetChildren();
            continue;
        }
        // Climbs from a finished branch to the nearest node with a next sibling, but not above
        // top, whose own siblings must stay unvisited.
        while (node != &top && !node->GetNext())
            node = node->GetParent();
        node = node == &top ? nullptr : node->GetNext();
    }
    return false;
}

bool HoldsNonXml(const wxString& text)
{
    const wchar_t* p = text.wc_str();
    const wxString::size_type n = text.length();
    for (wxString::size_type i = 0; i < n; ++i)
        if (!IsXmlCharacter(static_cast<std::uint32_t>(p[i])))
            return true;
    return false;
}

struct CheckTexts
{
    bool operator()(const wxXmlAttribute& a) const { return HoldsNonXml(a.GetName()) || HoldsNonXml(a.GetValue()); }
    bool operator()(const wxXmlNode& n) const { return HoldsNonXml(n.GetName()) || HoldsNonXml(n.GetContent()); }
};

// Nearly every text holds none: each is looked at in place and copied only when it does.
wxString Kept(const wxString& text)
{
    wxString kept = text;
    DropNonXmlCharacters(kept);
    return kept;
}

struct DropFromTexts
{
    bool operator()(wxXmlAttribute& a) const
    {
        if (HoldsNonXml(a.GetName()))
            a.SetName(Kept(a.GetName()));
        if (HoldsNonXml(a.GetValue()))
            a.SetValue(Kept(a.GetValue()));
        // False keeps the walk going, so the remaining texts are reached too.
        return false;
    }
    bool operator()(wxXmlNode& n) const
    {
        if (HoldsNonXml(n.GetName()))
            n.SetName(Kept(n.GetName()));
        if (HoldsNonXml(n.GetContent()))
            n.SetContent(Kept(n.GetContent()));
        return false;
    }
};

} // namespace

bool HoldsNonXmlCharacters(const wxXmlNode& node)
{
    return VisitTexts(node, CheckTexts());
}

void DropNonXmlCharacters(wxXmlNode& node)
{
    VisitTexts(node, DropFromTexts());
}

} // namespace xmltext

#pragma once
// Characters an XML 1.0 document cannot hold, not even as a reference: the control characters
// but tab, line feed and carriage return, U+FFFE, U+FFFF, lone surrogates and what lies beyond
// U+10FFFF. Text pasted into a field may carry them; the XML reader refuses a document holding
// one, so that a project stored with one could not be opened again, nor a printout holding one
// be made. Every writer of a document that is read again leaves them out.

#include <cstdint>

class wxString;
class wxXmlNode;

namespace xmltext
{

inline bool IsXmlCharacter(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// Leaves them out of the value; true when it held any.
bool DropNonXmlCharacters(wxString& value);
// Leaves them out of every name, attribute and text of the node and its subtree, before the
// library's writer writes it.
void DropNonXmlCharacters(wxXmlNode& node);
// Whether any name, attribute or text of the node and its subtree holds one.
bool HoldsNonXmlCharacters(const wxXmlNode& node);

} // namespace xmltext

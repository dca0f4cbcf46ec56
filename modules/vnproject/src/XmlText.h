#pragma once
// The project document as text, written straight from the node tree.

#include <string>

class wxXmlNode;

namespace xmltext
{

// Appends the document with this root element to the text, byte for byte as
// wxXmlDocument::Save(stream, 2) writes it in UTF-8, declaration included. The document
// writer converts every name and value through the library's charset converter, which made
// it the larger part of each design snapshot. Only elements with attributes are written here;
// false, with the text left unspecified, when the tree holds any other kind of node or a
// character that has no UTF-8 form: such a document is left to the library's writer.
bool WriteDocument(const wxXmlNode& root, std::string& text);

} // namespace xmltext

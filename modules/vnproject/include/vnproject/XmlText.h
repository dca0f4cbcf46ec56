#pragma once
// The project document as text, written straight from the node tree.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <vncommon/XmlCharacters.h>

class wxString;
class wxXmlDocument;
class wxXmlNode;

namespace xmltext
{

// Appends the document with this root element to the text, byte for byte as
// wxXmlDocument::Save(stream, 2) writes it in UTF-8, declaration included. The document
// writer converts every name and value through the library's charset converter, which made
// it the larger part of each design snapshot. Only elements with attributes are written here;
// false, with the text left unspecified, when the tree holds any other kind of node: such a
// document is left to the library's writer. A character no XML document can hold (see
// DropNonXmlCharacters) is left out of the text, where the library's writer would write it and
// the reader then refuse the whole document.
bool WriteDocument(const wxXmlNode& root, std::string& text);

// Appends the element and its subtree as the document writer writes an element standing
// `depth` levels below the root element: its children indented further, the text before its
// start tag (line break and indentation) left to the caller. False as WriteDocument.
bool AppendSubtree(const wxXmlNode& element, std::size_t depth, std::string& text);
// Appends a line break and the indentation of an element `depth` levels below the root.
void AppendLineAtDepth(std::size_t depth, std::string& text);
// Appends the text in UTF-8 as the document writer writes an attribute value (escaped) or, with
// attributeValue false, a name, leaving out what no XML document can hold; always true.
bool AppendText(const wxString& value, bool attributeValue, std::string& text);

// A node standing in a tree for sibling elements that the writers above write straight from the
// data they come from, and that Copy copies as their nodes: a large group of values is saved or
// read without nodes of its own. The document's own writer knows nothing of it, so such a tree
// is only ever handed to the writers above (a saved one) or to the loading of the data (a read
// one).
class DeferredElements;
// The `detail` elements of one `details` element as ReadWrittenDocument found them.
class ReadDetails;

// The document as the project's writer writes it, read without the XML reader: a stored step is
// read at every opening and export, and the nodes of its many details were most of the time.
// Only what the writer produces is taken (the declaration it writes, elements, attributes in
// double quotes holding XML characters in UTF-8 and references, white space between tags),
// within the bounds of the bounded reader, each `details` element holding only details in the
// writer's form; the details stand in the tree as a ReadDetails each. Null for anything else:
// the caller reads the text with the XML reader, which then decides.
std::unique_ptr<wxXmlDocument> ReadWrittenDocument(const std::shared_ptr<const std::string>& text);

// While one is open on a thread, data whose elements can be written straight into the text
// leave a DeferredElements in the tree they save instead of their nodes. Open one only around a
// save whose tree goes to WriteDocument or AppendSubtree while the data stay as they are, and
// save again without it where the writing fails.
class DeferredWriting
{
public:
    DeferredWriting();
    ~DeferredWriting();
    DeferredWriting(const DeferredWriting&) = delete;
    DeferredWriting& operator=(const DeferredWriting&) = delete;
    // Whether one is open on this thread.
    static bool IsOpen();

private:
    bool m_outer;
};

// Appending through wxXmlNode::AddChild walks every earlier sibling, and the toolkit's copy of a
// node appends each child so: both take time in the square of a long list. These take time in
// the size of what they build.
//
// The last child of the node; null when it has none.
wxXmlNode* LastChild(const wxXmlNode& node);
// Moves the children of `from` behind `tail` under `to` (`tail` is the last child of `to`, null
// when `to` has none); returns the new last child of `to`.
wxXmlNode* MoveChildrenBehind(wxXmlNode& from, wxXmlNode& to, wxXmlNode* tail);
// A deep copy of the node and its subtree (not of its siblings).
wxXmlNode* Copy(const wxXmlNode& node);

// Calls save(scratch) for each item, each time with an empty scratch element, and moves what it
// wrote behind the last child of `to`: saves that append to their parent do so in constant time.
template <class Range, class Save>
void SaveEachBehind(wxXmlNode& to, const Range& items, Save&& save);

} // namespace xmltext

#include <wx/xml/xml.h>

class xmltext::DeferredElements : public wxXmlNode
{
public:
    DeferredElements();
    // Appends the elements (one at least), the first at once and each further one after a line
    // break and `indent` spaces, as the writers above write siblings standing that far in.
    // False as WriteDocument.
    virtual bool WriteElements(std::size_t indent, std::string& text) const = 0;
    // Appends the nodes of the elements to `parent` behind `tail` (its last child, null when it
    // has none); returns the new last child.
    virtual wxXmlNode* AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const = 0;
};

class xmltext::ReadDetails final : public DeferredElements
{
public:
    // The attributes of a detail in the order the writer writes them.
    static constexpr std::size_t kFields = 6;
    struct Field
    {
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
        bool plain = true; // no reference in it
    };
    using Fields = std::array<Field, kFields>;

    explicit ReadDetails(std::shared_ptr<const std::string> text);
    std::size_t Count() const { return m_details.size(); }
    // The attribute values of the i-th detail (class, name, type, unit, value, rangeflag) as the
    // XML reader gives them.
    void Values(std::size_t i, wxString (&values)[kFields]) const;
    // The k-th attribute value of the i-th detail as the XML reader gives it, in UTF-8: the text
    // itself, or `scratch` holding it where the text has references.
    std::string_view Utf8Value(std::size_t i, std::size_t k, std::string& scratch) const;
    void Add(const Fields& fields) { m_details.push_back(fields); }
    bool WriteElements(std::size_t indent, std::string& text) const override;
    wxXmlNode* AppendNodes(wxXmlNode& parent, wxXmlNode* tail) const override;

private:
    std::string_view Raw(const Field& field) const;

    std::shared_ptr<const std::string> m_text;
    std::vector<Fields> m_details;
};

template <class Range, class Save>
void xmltext::SaveEachBehind(wxXmlNode& to, const Range& items, Save&& save)
{
    wxXmlNode scratch(wxXML_ELEMENT_NODE, to.GetName());
    wxXmlNode* tail = LastChild(to);
    for (const auto& item : items)
    {
        save(item, &scratch);
        tail = MoveChildrenBehind(scratch, to, tail);
    }
}

#pragma once

// Reading files that come from outside (exchange files, stored documents, library files) within
// fixed bounds: archive entries and decompressed documents are read only up to a size, XML is
// refused when it nests too deep or holds too large a text before any document tree is built,
// and imported details must hold real numbers. A crafted file is refused with a message instead
// of exhausting memory, the stack or the processor.

#include <wx/stream.h>
#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

class wxXmlDocument;
class wxXmlNode;

namespace bounded_input {

// The bounds are set from the largest project the program builds, so that whatever it writes it
// reads back: 32 steps of the closed-circuit module with all their results export as a document
// of some 64 MB holding some 2.9 million elements and attributes. Each bound leaves twice that.
//
// Uncompressed bytes of one archive entry or one stored document.
inline constexpr std::size_t kMaxEntryBytes = std::size_t{128} << 20;
// Uncompressed bytes read from one archive altogether: an export of 16 of the largest projects.
inline constexpr std::size_t kMaxArchiveBytes = std::size_t{2} << 30;
// Archive entries kept from one archive.
inline constexpr std::size_t kMaxArchiveEntries = 10000;
// Element nesting of an XML document.
inline constexpr int kMaxXmlDepth = 256;
// Characters of the text directly inside one element (text, CDATA, comments and processing
// instructions between two of its child elements, counted together), and characters of the
// attribute names and values of one tag together.
inline constexpr std::size_t kMaxXmlText = std::size_t{1} << 20;
// Elements, attributes, comments, CDATA sections and processing instructions of one XML
// document.
inline constexpr std::size_t kMaxXmlNodes = 6000000;

// Reads the rest of the stream into out. False when it holds more than limit bytes (out then
// holds the first limit bytes) or when it ends with a read error (a damaged entry).
bool ReadAtMost(wxInputStream& in, std::size_t limit, std::string& out);

// Unpacks the compressed bytes (a zlib or gzip stream; bytes after its end are ignored) into
// out, as ReadAtMost reads a decompressing stream over them: false when the unpacked text is
// larger than limit (out then holds the first limit bytes) or the stream is damaged or cut
// short (out then holds what was unpacked before). Straight from memory into the text: the
// toolkit's stream classes take most of the time of a small document.
bool InflateAtMost(const char* data, std::size_t size, std::size_t limit, std::string& out);

struct ArchiveEntry {
    wxString name; // with '/' separators
    std::string bytes;
    bool complete = true; // false when the entry could not be read to its end
    wxString comment;     // the entry's comment in the archive's directory
    // The entry as the archive describes it: the CRC-32 and sizes of its data (0 when the archive
    // does not tell them before the data), and whether its data were passed over unread.
    std::uint32_t crc = 0;
    std::uint64_t compressedSize = 0, size = 0;
    bool passedOver = false;

    ArchiveEntry() = default;
    ArchiveEntry(wxString entryName, std::string entryBytes, bool entryComplete = true)
        : name(std::move(entryName)), bytes(std::move(entryBytes)), complete(entryComplete)
    {
    }
    // Moved, never copied, when the list of entries grows: the toolkit's string does not say its
    // move cannot throw, and a list would otherwise copy every text read so far.
    ArchiveEntry(ArchiveEntry&&) noexcept = default;
    ArchiveEntry& operator=(ArchiveEntry&&) noexcept = default;
    ArchiveEntry(const ArchiveEntry&) = default;
    ArchiveEntry& operator=(const ArchiveEntry&) = default;
};

// Reads the entries of a zip archive whose name `wanted` accepts; the others are passed over
// without being decompressed. False with a message when an entry or the whole exceeds its
// bound; the entries read until then stay in `entries`.
bool ReadArchive(wxInputStream& stream, const std::function<bool(const wxString&)>& wanted,
                 std::vector<ArchiveEntry>& entries, wxString& error, std::size_t maxEntryBytes = kMaxEntryBytes,
                 std::size_t maxTotalBytes = kMaxArchiveBytes);

// The same, handing each entry to `take` as soon as it is read instead of keeping it, so that an
// archive of many large entries is held one entry at a time; `take` returns false to read no
// further entries.
bool ReadArchive(wxInputStream& stream, const std::function<bool(const wxString&)>& wanted,
                 const std::function<bool(ArchiveEntry&&)>& take, wxString& error,
                 std::size_t maxEntryBytes = kMaxEntryBytes, std::size_t maxTotalBytes = kMaxArchiveBytes);

// The same reading, one wanted entry at a time, as the caller asks for the next: a reader that
// asks for the entries of a file in their order reads the file once.
class ArchiveReader {
public:
    ArchiveReader(wxInputStream& stream, std::size_t maxEntryBytes = kMaxEntryBytes,
                  std::size_t maxTotalBytes = kMaxArchiveBytes);
    ~ArchiveReader();
    ArchiveReader(const ArchiveReader&) = delete;
    ArchiveReader& operator=(const ArchiveReader&) = delete;
    // The next entry whose name `wanted` accepts, read; false at the end of the archive (error
    // empty) or when a bound is exceeded (error says which), and from then on. An entry that
    // `passOver` accepts as the archive describes it (name, comment, CRC-32, sizes) comes without
    // its data, which are not unpacked.
    bool Next(const std::function<bool(const wxString&)>& wanted, ArchiveEntry& entry, wxString& error,
              const std::function<bool(const ArchiveEntry& described)>& passOver = {});

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// Checks nesting depth, text and tag sizes and the node count of an XML text without building a
// tree. Syntax errors are left to the parser that builds the tree; only a bound that is exceeded
// gives false and a message.
bool CheckXmlBounds(const char* data, std::size_t size, wxString& error);

// Parses XML text into doc in one pass, within the bounds of CheckXmlBounds and in time linear
// in the text's size. False with the bound's message, or with an empty message when the text is
// no well-formed XML document; doc is then left empty.
bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error);
// The same for a stream, read up to maxBytes first.
bool LoadXml(wxXmlDocument& doc, wxInputStream& in, wxString& error, std::size_t maxBytes = kMaxEntryBytes);
// Told of each element as soon as it is read whole (its subtree built, the reader not yet on), and
// whether every detail read until then holds a number of its type (CheckDetailValues). It may
// take the element's children; the element itself stays in the tree. It must not throw but
// std::bad_alloc, which refuses the document as out of memory.
using ElementRead = std::function<void(wxXmlNode& element, bool numbersHold)>;
// Parses as LoadXml does, telling `onElement` of every element read whole and checking the
// numbers of all details as CheckDetailValues does, as they come: `invalidDetail` then names the
// first refused detail, empty when there is none.
bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const ElementRead& onElement,
             wxString& invalidDetail);
// Which elements inside a built one a reading keeps as their text instead of building them: told
// of the built element they lie in and of their name.
using KeepAsText = std::function<bool(const wxXmlNode& parent, const char* name)>;
// Told of each element kept as text once it is read whole: the built element it lies in, the child
// of that element it follows (null when it is the first), and its text: the element's own bytes
// without the texts of blanks only between its tags, which read alone (LoadXml) build the nodes
// the element would have had. It must not throw but std::bad_alloc.
using TextKept = std::function<void(wxXmlNode& parent, wxXmlNode* after, std::string&& text)>;
// Parses as the reading above does, keeping the elements `asText` accepts as their text (handed to
// `kept`) when the document is in UTF-8 and declares no document type; the bounds and the number
// check cover their contents all the same. In another encoding every element is built.
bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const ElementRead& onElement,
             wxString& invalidDetail, const KeepAsText& asText, const TextKept& kept);
// Reads what a list of documents shows of one without building the rest of its tree: the root
// element, its first element and that element's "details" groups (the general data of a combined
// project; the header details of a single project). The whole text is read in the same pass and
// checked as LoadXml checks it (bounds, syntax), and the numbers of all its details as
// CheckDetailValues checks them: `invalidDetail` then names the first refused detail, empty when
// there is none. False as LoadXml gives it.
bool LoadXmlHeader(wxXmlDocument& header, const char* data, std::size_t size, wxString& error,
                   wxString& invalidDetail);

// Which elements a pruned reading builds: told of each element's name and of the built element it
// lies in (the document node for the root). An element it does not keep is read and checked, its
// subtree too, without nodes.
using KeepElement = std::function<bool(const wxXmlNode& parent, const char* name)>;
// Parses as LoadXml does (bounds, syntax), building only the elements `keep` accepts: a list
// that shows a small part of large documents reads each in one pass without building the rest.
bool LoadXmlPruned(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error, const KeepElement& keep);

// What LoadXmlHeader builds of a text, taken from the tree LoadXml built of the same text: the
// root element, its first element and that element's "details" groups, with the texts, comments
// and instructions between them and those outside the root. Empty when doc is.
void CopyHeader(const wxXmlDocument& doc, wxXmlDocument& header);

// The first word of a checksum entry: leading blanks skipped, ending at a blank, a tab or a line
// end. The encoding follows the byte-order mark (UTF-8 or UTF-16), UTF-8 without one.
wxString ChecksumWord(const char* data, std::size_t size);

// Every detail element below root holds a number of its type (IsNumberOfType) where that type
// is "double" or "long": the type the module's catalogue gives the detail (for the module type
// of the project element it is in), or else the type the file names. A whole number of the
// catalogue may not be blank either. The project header details (module type and version,
// number, dates, title, ...) have the type the program reads them with. False with a message
// naming the first detail that does not.
bool CheckDetailValues(const wxXmlNode* root, wxString& error);

// Whether text is a value a detail of the given type ("double", "long") can hold: blank, or one
// number written the way the program writes it (decimal point, no group separators), finite and
// not subnormal, and for "long" a 32-bit whole number. Other types accept any text.
bool IsNumberOfType(const wxString& type, const wxString& text);
// The same over UTF-8 texts.
bool IsUtf8NumberOfType(std::string_view type, std::string_view text);

} // namespace bounded_input

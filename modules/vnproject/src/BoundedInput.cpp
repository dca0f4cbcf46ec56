#include <vnproject/BoundedInput.h>

#include <vncore/NumberConverter.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace bounded_input {

namespace {

enum class ReadOutcome { Complete, TooLarge, Damaged };

ReadOutcome ReadBounded(wxInputStream& in, std::size_t limit, std::string& out)
{
    out.clear();
    char block[65536];
    while (true) {
        in.Read(block, sizeof block);
        const std::size_t n = in.LastRead();
        if (n > limit - out.size()) {
            out.append(block, limit - out.size());
            return ReadOutcome::TooLarge;
        }
        out.append(block, n);
        if (n == 0 || in.Eof())
            break;
    }
    return in.GetLastError() == wxSTREAM_READ_ERROR ? ReadOutcome::Damaged : ReadOutcome::Complete;
}

wxString Megabytes(std::size_t bytes)
{
    return wxString::Format("%zu MB", bytes >> 20);
}

// The scan state of CheckXmlBounds.
struct Scan {
    XML_Parser parser = nullptr;
    int depth = 0;
    std::size_t run = 0;
    wxString error;

    void Stop(const wxString& message)
    {
        if (error.empty())
            error = message;
        XML_StopParser(parser, XML_FALSE);
    }
};

wxString TextTooLarge()
{
    return wxString::Format(_("The document holds a text longer than %zu characters."), kMaxXmlText);
}

void XMLCALL OnStart(void* data, const XML_Char*, const XML_Char** attributes)
{
    auto* scan = static_cast<Scan*>(data);
    if (++scan->depth > kMaxXmlDepth) {
        scan->Stop(wxString::Format(_("The document nests deeper than %d levels."), kMaxXmlDepth));
        return;
    }
    scan->run = 0;
    for (int i = 0; attributes && attributes[i]; i += 2)
        if (attributes[i + 1] && std::strlen(attributes[i + 1]) > kMaxXmlText) {
            scan->Stop(TextTooLarge());
            return;
        }
}

void XMLCALL OnEnd(void* data, const XML_Char*)
{
    auto* scan = static_cast<Scan*>(data);
    --scan->depth;
    scan->run = 0;
}

void XMLCALL OnText(void* data, const XML_Char*, int length)
{
    auto* scan = static_cast<Scan*>(data);
    scan->run += static_cast<std::size_t>(std::max(length, 0));
    if (scan->run > kMaxXmlText)
        scan->Stop(TextTooLarge());
}

void XMLCALL OnOther(void* data, const XML_Char*, const XML_Char*)
{
    static_cast<Scan*>(data)->run = 0;
}

void XMLCALL OnComment(void* data, const XML_Char*)
{
    static_cast<Scan*>(data)->run = 0;
}

// The scan only counts: any single-byte encoding the parser does not know is read byte for byte.
int XMLCALL OnUnknownEncoding(void*, const XML_Char*, XML_Encoding* info)
{
    for (int i = 0; i < 256; ++i)
        info->map[i] = i;
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
}

wxString Shortened(const wxString& text)
{
    return text.length() > 40 ? text.Left(40) + "..." : text;
}

bool IsBlank(const wxString& text)
{
    for (wxUniChar c : text)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
            return false;
    return true;
}

bool IsRealNumber(const wxString& type, const wxString& text)
{
    if (IsBlank(text))
        return true;
    if (type == "double") {
        static const NumberConverter storage(false, '.', ',');
        double value = 0.0;
        return storage.TryParseDouble(text.utf8_string(), value) && std::isfinite(value);
    }
    long value = 0;
    return text.ToLong(&value, 10) && value >= INT32_MIN && value <= INT32_MAX;
}

// The type the header reader expects of a project header detail; null for other details.
const wxString* HeaderType(const wxXmlNode* detail)
{
    static const std::map<wxString, wxString> types = {
        {"mtype", "string"},      {"mversion", "long"},    {"master.version", "long"}, {"prj.uuid", "string"},
        {"prj.no", "string"},     {"prj.date", "date"},    {"mod.date", "date"},       {"prj.title", "string"},
        {"prj.subtitle", "string"}, {"ac.agent", "string"}, {"status", "long"},         {"status.high", "long"},
    };
    if (detail->GetAttribute("class", wxString()) != "project" || !detail->HasAttribute("type"))
        return nullptr;
    const auto found = types.find(detail->GetAttribute("name", wxString()));
    return found == types.end() ? nullptr : &found->second;
}

} // namespace

bool ReadAtMost(wxInputStream& in, std::size_t limit, std::string& out)
{
    return ReadBounded(in, limit, out) == ReadOutcome::Complete;
}

bool ReadArchive(wxInputStream& stream, const std::function<bool(const wxString&)>& wanted,
                 std::vector<ArchiveEntry>& entries, wxString& error, std::size_t maxEntryBytes,
                 std::size_t maxTotalBytes)
{
    wxLogNull quiet;
    wxZipInputStream zip(stream, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry;
    std::size_t total = 0;
    const wxString tooLarge = _("An entry of the archive is larger than %s when unpacked.");
    while (entry.reset(zip.GetNextEntry()), entry) {
        const wxString name = entry->GetName(wxPATH_UNIX);
        if (entry->IsDir() || !wanted(name))
            continue;
        if (entries.size() >= kMaxArchiveEntries) {
            error = wxString::Format(_("The archive holds more than %zu entries."), kMaxArchiveEntries);
            return false;
        }
        if (entry->GetSize() > static_cast<wxFileOffset>(maxEntryBytes)) {
            error = wxString::Format(tooLarge, Megabytes(maxEntryBytes));
            return false;
        }
        const std::size_t room = std::min(maxEntryBytes, maxTotalBytes - total);
        ArchiveEntry read;
        read.name = name;
        const ReadOutcome outcome = zip.OpenEntry(*entry) ? ReadBounded(zip, room, read.bytes) : ReadOutcome::Damaged;
        if (outcome == ReadOutcome::TooLarge) {
            error = room == maxEntryBytes
                        ? wxString::Format(tooLarge, Megabytes(maxEntryBytes))
                        : wxString::Format(_("The archive is larger than %s when unpacked."), Megabytes(maxTotalBytes));
            return false;
        }
        read.complete = outcome == ReadOutcome::Complete;
        total += read.bytes.size();
        entries.push_back(std::move(read));
    }
    return true;
}

bool CheckXmlBounds(const char* data, std::size_t size, wxString& error)
{
    std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                                          &XML_ParserFree);
    if (!parser) {
        error = _("Out of memory.");
        return false;
    }
    Scan scan;
    scan.parser = parser.get();
    XML_SetUserData(parser.get(), &scan);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetProcessingInstructionHandler(parser.get(), OnOther);
    XML_SetCommentHandler(parser.get(), OnComment);
    XML_SetUnknownEncodingHandler(parser.get(), OnUnknownEncoding, nullptr);
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    std::size_t offset = 0;
    do {
        const std::size_t n = std::min(kChunk, size - offset);
        const bool last = offset + n >= size;
        if (XML_Parse(parser.get(), data ? data + offset : "", static_cast<int>(n), last) != XML_STATUS_OK)
            break;
        offset += n;
    } while (offset < size);
    if (!scan.error.empty()) {
        error = scan.error;
        return false;
    }
    return true;
}

bool LoadXml(wxXmlDocument& doc, const char* data, std::size_t size, wxString& error)
{
    error.clear();
    if (!CheckXmlBounds(data, size, error))
        return false;
    wxLogNull quiet;
    wxMemoryInputStream in(data, size);
    if (size == 0 || !doc.Load(in) || !doc.GetRoot())
        return false;
    return true;
}

bool LoadXml(wxXmlDocument& doc, wxInputStream& in, wxString& error, std::size_t maxBytes)
{
    std::string bytes;
    error.clear();
    if (ReadBounded(in, maxBytes, bytes) == ReadOutcome::TooLarge) {
        error = wxString::Format(_("The document is larger than %s."), Megabytes(maxBytes));
        return false;
    }
    return LoadXml(doc, bytes.data(), bytes.size(), error);
}

wxString ChecksumWord(const char* data, std::size_t size)
{
    wxString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    if (size >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        text = wxString::FromUTF8(data + 3, size - 3);
    else if (size >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE)
        text = wxString(data + 2, wxMBConvUTF16LE(), size - 2);
    else if (size >= 2 && bytes[0] == 0xFE && bytes[1] == 0xFF)
        text = wxString(data + 2, wxMBConvUTF16BE(), size - 2);
    else
        text = wxString::FromUTF8(data, size);
    std::size_t start = 0;
    while (start < text.length() && text[start] == ' ')
        ++start;
    std::size_t end = start;
    while (end < text.length() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' && text[end] != '\r')
        ++end;
    return text.Mid(start, end - start);
}

bool CheckDetailValues(const wxXmlNode* root, wxString& error)
{
    // Iterative walk: the document's depth is bounded, but the walk needs no stack either way.
    const wxXmlNode* node = root;
    while (node) {
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName().Lower() == "detail") {
            const wxString type = node->GetAttribute("type", wxString());
            const wxString* expected = HeaderType(node);
            if (expected && type != *expected) {
                error = wxString::Format(_("The detail %s has the type \"%s\" instead of \"%s\"."),
                                         "project/" + node->GetAttribute("name", wxString()), Shortened(type),
                                         *expected);
                return false;
            }
            if (type == "double" || type == "long") {
                const wxString value = node->GetAttribute("value", wxString());
                if (!IsRealNumber(type, value)) {
                    error = wxString::Format(_("The detail %s holds no valid number: \"%s\""),
                                             node->GetAttribute("class", wxString()) + "/" +
                                                 node->GetAttribute("name", wxString()),
                                             Shortened(value));
                    return false;
                }
            }
        }
        if (node->GetChildren()) {
            node = node->GetChildren();
            continue;
        }
        while (node && node != root && !node->GetNext())
            node = node->GetParent();
        node = (node && node != root) ? node->GetNext() : nullptr;
    }
    return true;
}

} // namespace bounded_input

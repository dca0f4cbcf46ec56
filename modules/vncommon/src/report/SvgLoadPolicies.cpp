#include <vncommon/report/SvgLoadPolicies.h>

#include <vncommon/ArchiveEntries.h>

#include <fmt/format.h>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>

#include <map>
#include <mutex>
#include <stdexcept>

namespace
{
// The virtual file system keeps a process-wide list of handlers; the archive
// handler is added once, unless the application has already added one.
void EnsureArchiveHandler()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!wxFileSystem::HasHandlerForPath("file.zip#zip:entry"))
            wxFileSystem::AddHandler(new wxArchiveFSHandler);
    });
}

// The state of the archive file a parse was read from: the same state the copy of the archive
// is kept by, so a parse is handed out again only while that copy would be.
using ArchiveState = archive_entries::FileState;

struct KeptEntry
{
    ArchiveState stamp;
    std::shared_ptr<const wxXmlDocument> document;
};

// Parsed entries by archive path and entry name. The program reads a handful of drawings, so
// the store is simply emptied when it grows past that.
class KeptEntries
{
public:
    std::shared_ptr<const wxXmlDocument> Find(const std::string& key, const ArchiveState& stamp)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        const auto it = m_entries.find(key);
        if (it == m_entries.end() || !(it->second.stamp == stamp))
            return nullptr;
        return it->second.document;
    }

    void Keep(const std::string& key, const ArchiveState& stamp, std::shared_ptr<const wxXmlDocument> document)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_entries.size() >= kMostEntries && m_entries.find(key) == m_entries.end())
            m_entries.clear();
        m_entries[key] = KeptEntry{stamp, std::move(document)};
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_entries.clear();
    }

private:
    static constexpr std::size_t kMostEntries = 64;
    std::mutex m_mutex;
    std::map<std::string, KeptEntry> m_entries;
};

KeptEntries& Kept()
{
    static KeptEntries kept;
    return kept;
}

struct ParseError
{
    int line = 0;
    int column = 0;
    std::string message = "unknown error";
};

// The toolkit's reader only says that a document failed; the position and the
// reason of the first error come from a second, non-validating read of the same bytes.
void RecordFirstError(void* data, xmlErrorPtr error)
{
    auto* result = static_cast<ParseError*>(data);
    if (!error || result->line != 0 || error->level < XML_ERR_ERROR)
        return;
    result->line = error->line;
    result->column = error->int2;
    if (error->message)
    {
        result->message = error->message;
        while (!result->message.empty() && (result->message.back() == '\n' || result->message.back() == '\r'))
            result->message.pop_back();
    }
}

ParseError FindParseError(const std::string& path)
{
    ParseError result;
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        return result;
    // The error handler is per thread in libxml2; it is put back before returning.
    xmlSetStructuredErrorFunc(&result, RecordFirstError);
    xmlDocPtr document = xmlCtxtReadFile(context, path.c_str(), nullptr, XML_PARSE_NONET | XML_PARSE_NOWARNING);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (document)
        xmlFreeDoc(document);
    xmlFreeParserCtxt(context);
    return result;
}
} // namespace

std::shared_ptr<wxXmlDocument> ArchiveLoadPolicy::Load(const wxString& entryName, const wxString& folder)
{
    EnsureArchiveHandler();
    const wxString archivePath = folder + "vnbase.zrc";
    // The stamp is taken before the entry is read: an archive replaced meanwhile shows a new
    // stamp at the next call, so nothing older than the file is handed out twice.
    const std::string key = archivePath.utf8_string() + '\x1f' + entryName.utf8_string();
    const ArchiveState stamp = archive_entries::StateOf(archivePath.utf8_string());
    const bool stamped = stamp.present;
    if (stamped)
    {
        if (auto kept = Kept().Find(key, stamp))
            return std::make_shared<wxXmlDocument>(*kept);
    }

    // The entry's bytes come from the one copy of the archive the program's pictures are read
    // from; an entry of a form that copy does not read is opened through the toolkit's virtual
    // file system, as every entry once was.
    auto document = std::make_shared<wxXmlDocument>();
    std::string bytes;
    switch (archive_entries::ReadEntry(archivePath.utf8_string(), entryName.utf8_string(), bytes))
    {
    case archive_entries::Entry::Read:
    {
        wxLogNull noLog;
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        document->Load(stream);
        break;
    }
    case archive_entries::Entry::Missing:
        throw std::runtime_error("SvgRenderer: File not found in archive");
    case archive_entries::Entry::Unreadable:
    {
        const wxString url = wxFileSystem::FileNameToURL(wxFileName(archivePath)) + "#zip:" + entryName;
        wxFileSystem fileSystem;
        wxLogNull noLog;
        std::unique_ptr<wxFSFile> file(fileSystem.OpenFile(url, wxFS_READ | wxFS_SEEKABLE));
        if (!file || !file->GetStream())
            throw std::runtime_error("SvgRenderer: File not found in archive");
        document->Load(*file->GetStream());
        break;
    }
    }
    // Only a parsed document is kept: one that failed is read again, as the callers expect.
    if (stamped && document->GetRoot())
        Kept().Keep(key, stamp, std::make_shared<const wxXmlDocument>(*document));
    return document;
}

void ArchiveLoadPolicy::Forget()
{
    Kept().Clear();
    archive_entries::Forget();
}

std::shared_ptr<wxXmlDocument> FileLoadPolicy::Load(const wxString& fileName, const wxString& folder)
{
    wxString path = folder;
    if (!path.empty() && !path.EndsWith(wxFILE_SEP_PATH))
        path += wxFILE_SEP_PATH;
    path += fileName;
    const std::string narrowPath = path.utf8_string();
    // A trace for the verbose log: which file a drawing was looked for in.
    wxLogDebug("Loading SVG file from path: %s", path);
    if (!wxFileExists(path))
        throw std::runtime_error("SvgRenderer: File not found at path: " + narrowPath);

    wxLogNull noLog;
    wxFileInputStream stream(path);
    if (!stream.IsOk())
        throw std::runtime_error("SvgRenderer: Failed to open file: " + narrowPath);

    auto document = std::make_shared<wxXmlDocument>();
    if (!document->Load(stream))
    {
        const ParseError error = FindParseError(narrowPath);
        throw std::runtime_error(
            fmt::format("SvgRenderer: Failed to parse XML from file: {} error: line: {}, column: {}, message: {}",
                        narrowPath, error.line, error.column, error.message));
    }
    return document;
}

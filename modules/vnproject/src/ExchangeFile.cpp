// Single-project exchange file: a zip archive pairing the project XML with its checksum.
#include <vnproject/ProjectData.h>

#include "Identifiers.h"

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <memory>
#include <vector>

namespace
{

enum class EntryRead
{
    Ok,
    Missing,
    Damaged
};

// Reads one whole entry of the archive. A file that is not there or not a zip, and an entry
// that is not in it, are "missing"; an entry that cannot be read to its end (a truncated or
// corrupted archive) is "damaged".
EntryRead ReadEntry(const wxString& path, const wxString& name, std::vector<char>& out)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return EntryRead::Missing;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return EntryRead::Missing;
    wxZipInputStream zip(file);
    std::unique_ptr<wxZipEntry> entry;
    while (true)
    {
        entry.reset(zip.GetNextEntry());
        if (!entry)
            return EntryRead::Missing;
        if (entry->GetName(wxPATH_UNIX) == name)
            break;
    }
    if (!zip.OpenEntry(*entry))
        return EntryRead::Damaged;
    out.clear();
    char block[16384];
    while (true)
    {
        zip.Read(block, sizeof block);
        const size_t n = zip.LastRead();
        out.insert(out.end(), block, block + n);
        if (zip.Eof())
            break;
        if (!zip.IsOk() || n == 0)
            return EntryRead::Damaged;
    }
    // The reader checks the entry's length and CRC at its end.
    if (zip.GetLastError() == wxSTREAM_READ_ERROR)
        return EntryRead::Damaged;
    return EntryRead::Ok;
}

// The first token of the checksum entry: leading blanks skipped, ending at a blank, a tab or a
// line end. The text encoding follows the byte-order mark, UTF-8 without one.
wxString FirstToken(const std::vector<char>& bytes)
{
    wxString text;
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    if (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
        text = wxString::FromUTF8(bytes.data() + 3, size - 3);
    else if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        text = wxString(bytes.data() + 2, wxMBConvUTF16LE(), size - 2);
    else if (size >= 2 && data[0] == 0xFE && data[1] == 0xFF)
        text = wxString(bytes.data() + 2, wxMBConvUTF16BE(), size - 2);
    else
        text = wxString::FromUTF8(bytes.data(), size);
    size_t start = 0;
    while (start < text.length() && text[start] == ' ')
        ++start;
    size_t end = start;
    while (end < text.length() && text[end] != ' ' && text[end] != '\t' && text[end] != '\n' &&
           text[end] != '\r')
        ++end;
    return text.Mid(start, end - start);
}

} // namespace

bool ProjectData::SaveToFile(const wxString& path) const
{
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    Save(doc.GetRoot());
    wxMemoryOutputStream buffer;
    if (!doc.Save(buffer, 2))
        return false;

    wxFFileOutputStream file(path, "wb");
    if (!file.IsOk())
        return false;
    {
        wxZipOutputStream zip(file, -1, wxConvUTF8);
        const wxDateTime now = wxDateTime::Now();
        if (!zip.PutNextEntry("project.dat", now))
            return false;
        const wxStreamBuffer* sb = buffer.GetOutputStreamBuffer();
        zip.Write(sb->GetBufferStart(), buffer.GetLength());

        wxMemoryInputStream rewound(sb->GetBufferStart(), buffer.GetLength());
        const wxString checksum = CalculateStreamChecksum(rewound);

        if (!zip.PutNextEntry("checksum.dat", now))
            return false;
        {
            wxTextOutputStream text(zip);
            text.WriteString(checksum);
        }
        if (!zip.Close())
            return false;
    }
    // A save that could not write the whole archive is a failed save.
    return file.Close() && file.GetLastError() == wxSTREAM_NO_ERROR;
}

bool ProjectData::LoadFromFile(const wxString& path, int index, wxString& error)
{
    const wxString checksumName =
        index < 1 ? wxString("checksum.dat") : wxString::Format("checksum%d.dat", index);
    const wxString projectName =
        index < 1 ? wxString("project.dat") : wxString::Format("project%d.dat", index);

    std::vector<char> checksumBytes;
    if (ReadEntry(path, checksumName, checksumBytes) != EntryRead::Ok)
    {
        error = _("No checksum data found in Zuvuvuz Exchange File");
        return false;
    }
    const wxString expected = FirstToken(checksumBytes);

    std::vector<char> projectBytes;
    const EntryRead projectRead = ReadEntry(path, projectName, projectBytes);
    if (projectRead == EntryRead::Missing)
    {
        error = _("No project data found in Zuvuvuz Exchange File");
        return false;
    }
    // A damaged entry cannot match its checksum.
    wxMemoryInputStream forChecksum(projectBytes.data(), projectBytes.size());
    if (projectRead == EntryRead::Damaged || CalculateStreamChecksum(forChecksum) != expected)
    {
        error = _("Checksum error in Zuvuvuz Exchange File");
        return false;
    }

    wxXmlDocument doc;
    {
        wxLogNull quiet;
        wxMemoryInputStream forXml(projectBytes.data(), projectBytes.size());
        if (projectBytes.empty() || !doc.Load(forXml))
        {
            error = _("Invalid XML format in Zuvuvuz Exchange File");
            return false;
        }
    }
    const wxXmlNode* root = doc.GetRoot();
    if (!root ||
        (root->GetName() != "zuvuvuz" && root->GetName() != "ionara" && root->GetName() != "zuvuvuz-online"))
    {
        error = _("Invalid document type in Zuvuvuz Exchange File");
        return false;
    }
    wxXmlNode* project = root->GetChildren();
    while (project && project->GetType() != wxXML_ELEMENT_NODE)
        project = project->GetNext();
    if (!project || !Load(project))
    {
        error = _("Invalid data in Zuvuvuz Exchange File");
        return false;
    }
    return true;
}

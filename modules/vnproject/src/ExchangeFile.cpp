// Single-project exchange file: a zip archive pairing the project XML with its checksum.
#include <vnproject/ProjectData.h>

#include "Identifiers.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/XmlText.h>
#include <vncommon/ReplacingFile.h>

#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/strconv.h>
#include <wx/translation.h>
#include <wx/txtstrm.h>
#include <wx/wfstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include <cerrno>
#include <memory>
#include <vector>

namespace
{

enum class EntryRead
{
    Ok,
    Missing,
    Damaged,
    TooLarge
};

// Reads one entry of the archive within the entry bound; the other entries are passed over
// unread. A file that is not there or not a zip, and an entry that is not in it, are "missing";
// an entry that cannot be read to its end (a truncated or corrupted archive) is "damaged".
EntryRead ReadEntry(const wxString& path, const wxString& name, std::vector<char>& out)
{
    wxLogNull quiet;
    if (!wxFileExists(path))
        return EntryRead::Missing;
    wxFFileInputStream file(path);
    if (!file.IsOk())
        return EntryRead::Missing;
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    if (!bounded_input::ReadArchive(
            file, [&](const wxString& entry) { return entries.empty() && entry == name; }, entries, error))
        return EntryRead::TooLarge;
    if (entries.empty())
        return EntryRead::Missing;
    out.assign(entries.front().bytes.begin(), entries.front().bytes.end());
    return entries.front().complete ? EntryRead::Ok : EntryRead::Damaged;
}

// The first token of the checksum entry.
wxString FirstToken(const std::vector<char>& bytes)
{
    return bounded_input::ChecksumWord(bytes.data(), bytes.size());
}

} // namespace

bool ProjectData::SaveToFile(const wxString& path, wxString* reason) const
{
    wxXmlDocument doc;
    doc.SetRoot(new wxXmlNode(wxXML_ELEMENT_NODE, "zuvuvuz"));
    Save(doc.GetRoot());
    // What the reader would refuse is left out: the file is read back whole.
    xmltext::DropNonXmlCharacters(*doc.GetRoot());
    wxMemoryOutputStream buffer;
    if (!doc.Save(buffer, 2))
        return false;

    // Written beside the target and renamed over it when complete: an earlier file stays
    // whole until then.
    ReplacingFile file(path);
    const auto failed = [&] {
        file.Fail(EIO);
        if (reason)
            *reason = file.GetReason();
        return false;
    };
    if (!file.IsOk())
        return failed();
    {
        wxZipOutputStream zip(file.GetStream(), -1, wxConvUTF8);
        const wxDateTime now = wxDateTime::Now();
        if (!zip.PutNextEntry("project.dat", now))
            return failed();
        const wxStreamBuffer* sb = buffer.GetOutputStreamBuffer();
        zip.Write(sb->GetBufferStart(), buffer.GetLength());

        wxMemoryInputStream rewound(sb->GetBufferStart(), buffer.GetLength());
        const wxString checksum = CalculateStreamChecksum(rewound);

        if (!zip.PutNextEntry("checksum.dat", now))
            return failed();
        {
            wxTextOutputStream text(zip);
            text.WriteString(checksum);
        }
        if (!zip.Close())
            return failed();
    }
    // A save that could not write the whole archive is a failed save.
    if (!file.Commit())
        return failed();
    return true;
}

bool ProjectData::LoadFromFile(const wxString& path, int index, wxString& error)
{
    const wxString checksumName =
        index < 1 ? wxString("checksum.dat") : wxString::Format("checksum%d.dat", index);
    const wxString projectName =
        index < 1 ? wxString("project.dat") : wxString::Format("project%d.dat", index);

    std::vector<char> checksumBytes;
    const EntryRead checksumRead = ReadEntry(path, checksumName, checksumBytes);
    if (checksumRead == EntryRead::TooLarge)
    {
        error = _("Invalid data in Zuvuvuz Exchange File");
        return false;
    }
    if (checksumRead != EntryRead::Ok)
    {
        error = _("No checksum data found in Zuvuvuz Exchange File");
        return false;
    }
    const wxString expected = FirstToken(checksumBytes);

    std::vector<char> projectBytes;
    const EntryRead projectRead = ReadEntry(path, projectName, projectBytes);
    if (projectRead == EntryRead::TooLarge)
    {
        error = _("Invalid data in Zuvuvuz Exchange File");
        return false;
    }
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
    wxString problem;
    if (!bounded_input::LoadXml(doc, projectBytes.data(), projectBytes.size(), problem))
    {
        error = _("Invalid XML format in Zuvuvuz Exchange File");
        if (!problem.empty())
            error += " " + problem;
        return false;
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
    if (!bounded_input::CheckDetailValues(root, problem))
    {
        error = wxString(_("Invalid data in Zuvuvuz Exchange File")) + "\n" + problem;
        return false;
    }
    if (!project || !Load(project))
    {
        error = _("Invalid data in Zuvuvuz Exchange File");
        return false;
    }
    return true;
}

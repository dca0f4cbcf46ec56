/*
 * Writes projects into a zip archive and reads them back as new projects. On export a project
 * becomes two entries with the same number, its XML document and the MD5 text of that document's
 * bytes; on import the number joins them again, and the checksum must match before the XML is
 * parsed. Projects are handled one by one, so a failure is noted and the others still run. Each
 * project gets a fresh MetaProject from the maker function, because loading appends steps to those
 * an object already has.
 */
#include <vnbase/ExchangeFiles.h>

#include <vnbase/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/ProjectDatabase.h>

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <map>
#include <memory>

namespace exchange {

// Keeps the failure text short: the first four failures get a line with their info, later ones
// just their id. The fifth id has nothing before it, the sixth to tenth follow " ..., ", and the
// eleventh, where (11 - 1) % 10 is 0, starts a new line, as does every tenth after it.
void AppendFailure(wxString& failed, int failureCount, const ExportItem& item)
{
    if (failureCount <= 4) {
        failed += item.info + "\n";
        return;
    }
    if (failureCount > 5)
        failed += (failureCount - 1) % 10 == 0 ? " ...\n" : " ..., ";
    failed += wxString::Format("%d", item.id);
}

bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const MetaProjectMaker& make, const ExportProgress& progress)
{
    wxFFileOutputStream file(path, "wb");
    if (!file.IsOk())
        return false;
    bool result = true;
    int failures = 0;
    auto checksum = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    wxZipOutputStream zip(file, -1, wxConvUTF8);
    wxString message;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Entries are numbered by position in the list, not by successes: if the second of three
        // projects fails, the archive holds numbers 1 and 3. Import accepts such gaps because it
        // pairs entries by suffix.
        const int k = static_cast<int>(i) + 1;
        // The message passed here tells how the previous project went and is empty for the first
        // one. A false answer ends the loop; the archive is still closed with the entries written
        // so far.
        if (progress && !progress(k, message))
            break;
        MetaProject project = make();
        if (project.LoadFromDatabase(items[i].id)) {
            wxXmlDocument doc = project.SaveToXmlDocument();
            wxMemoryOutputStream buffer;
            doc.Save(buffer, 2);
            std::vector<char> bytes(buffer.GetLength());
            if (!bytes.empty())
                buffer.CopyTo(bytes.data(), bytes.size());
            auto* entry = new wxZipEntry(wxString::Format("project%d.dat", k), wxDateTime::Now());
            entry->SetComment(items[i].info);
            // The zip stream takes ownership of the entry, so it must not be deleted here.
            zip.PutNextEntry(entry);
            zip.Write(bytes.data(), bytes.size());
            // The checksum covers the uncompressed bytes, the same ones the import gets after
            // unpacking.
            wxMemoryInputStream again(bytes.data(), bytes.size());
            const wxString sum = checksum->CalculateChecksum(again);
            zip.PutNextEntry(wxString::Format("checksum%d.dat", k), wxDateTime::Now());
            const wxScopedCharBuffer text = sum.utf8_str();
            zip.Write(text.data(), text.length());
            message = wxString(_("Export of selected projects in progress")) + " ...\n\n" + items[i].info + "\n";
        } else {
            result = false;
            AppendFailure(failed, ++failures, items[i]);
            message = wxString(_("Export of project failed:")) + "\n" + items[i].info + "\n";
        }
    }
    // The zip must be closed first, since closing writes the archive's directory into the file.
    // Either failure makes the export fail, even if every project was loaded.
    const bool closed = zip.Close() && file.Close();
    return result && closed;
}

bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const LoggerRef& logger)
{
    return SaveProjectsToFile(items, path, failed, [logger] { return MetaProject(logger); });
}

namespace {

// Entry name -> bytes of every entry of the archive.
std::map<wxString, std::string> ReadEntries(wxInputStream& stream)
{
    std::map<wxString, std::string> entries;
    wxZipInputStream zip(stream, wxConvUTF8);
    std::unique_ptr<wxZipEntry> entry;
    // GetNextEntry hands over a new entry, or null at the end of the archive.
    while (entry.reset(zip.GetNextEntry()), entry) {
        std::string bytes;
        char buffer[8192];
        while (zip.CanRead()) {
            zip.Read(buffer, sizeof buffer);
            const size_t n = zip.LastRead();
            if (n == 0)
                break;
            bytes.append(buffer, n);
        }
        // When a name occurs twice, the later entry replaces the earlier one.
        entries[entry->GetName(wxPATH_UNIX)] = std::move(bytes);
    }
    return entries;
}

ImportResult ImportEntries(const std::map<wxString, std::string>& entries, int folderId, const MetaProjectMaker& make,
                           const wxString& source)
{
    ImportResult result;
    auto checksum = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    // The map is sorted by name, so "project10.dat" is imported before "project2.dat".
    for (const auto& [name, bytes] : entries) {
        if (!name.StartsWith("project") || !name.EndsWith(".dat"))
            continue;
        // Cuts off the 7 letters of "project": "project3.dat" leaves "3.dat" and is checked
        // against "checksum3.dat".
        const wxString suffix = name.Mid(7); // "1.dat" or ".dat"
        const wxString sumName = "checksum" + suffix;
        const wxString where = source + ": " + name + ": ";
        const auto sum = entries.find(sumName);
        if (sum == entries.end()) {
            result.errors.push_back(where + _("No checksum data found in Zuvuvuz Exchange File"));
            continue;
        }
        wxString stored = wxString::FromUTF8(sum->second.data(), sum->second.size());
        stored.Trim(false);
        // Only the first word counts, so a text such as "<sum> project1.dat" with a file name
        // after the checksum is accepted too.
        stored = stored.BeforeFirst(' ').BeforeFirst('\t').BeforeFirst('\n').BeforeFirst('\r');
        wxMemoryInputStream content(bytes.data(), bytes.size());
        if (checksum->CalculateChecksum(content) != stored) {
            result.errors.push_back(where + _("Checksum error in Zuvuvuz Exchange File"));
            continue;
        }
        wxXmlDocument doc;
        {
            wxLogNull quiet;
            wxMemoryInputStream again(bytes.data(), bytes.size());
            if (!doc.Load(again)) {
                result.errors.push_back(where + _("Invalid XML format in Zuvuvuz Exchange File"));
                continue;
            }
        }
        MetaProject project = make();
        const auto [ok, text] = project.LoadFromXmlDocument(doc);
        if (!ok) {
            result.errors.push_back(where + text);
            continue;
        }
        try {
            // Imported projects always become new rows: ids of another database mean nothing here.
            project.SetPid(0);
            // Must come before Save, which refuses a number and title that are already in use.
            project.MakeProjectTitleUnique();
            if (!project.Save(folderId, true)) {
                result.errors.push_back(where + _("Unable to save project"));
                continue;
            }
            ++result.imported;
        } catch (const std::exception& e) {
            // An exception costs only this project; Save has already removed the rows it created
            // before passing the exception on.
            result.errors.push_back(where + wxString::FromUTF8(e.what()));
        }
    }
    if (result.imported == 0 && result.errors.empty())
        result.errors.push_back(source + ": " + _("No projects found for import!"));
    return result;
}

} // namespace

ImportResult ImportStream(wxInputStream& stream, int folderId, const MetaProjectMaker& make)
{
    // Stays in force during Save as well, so the message that MetaProject::Save logs for a
    // duplicate is not shown; the caller learns of it from the result's errors.
    wxLogNull quiet;
    return ImportEntries(ReadEntries(stream), folderId, make, _("Sample projects"));
}

ImportResult ImportStream(wxInputStream& stream, int folderId, const LoggerRef& logger)
{
    return ImportStream(stream, folderId, [logger] { return MetaProject(logger); });
}

ImportResult ImportFile(const wxString& path, int folderId, const MetaProjectMaker& make)
{
    wxLogNull quiet;
    wxFFileInputStream file(path, "rb");
    if (!file.IsOk()) {
        ImportResult result;
        result.errors.push_back(path + ": " + _("The file cannot be read."));
        return result;
    }
    return ImportEntries(ReadEntries(file), folderId, make, path);
}

} // namespace exchange

#pragma once

#include <vnbase/project/MetaProject.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/Logger.h>

#include <wx/stream.h>
#include <wx/string.h>

#include <functional>
#include <vector>

// The multi-project exchange file: a zip with "project%d.dat" (root `zuvuvuz2` holding one
// `metaproject`) and "checksum%d.dat" (its checksum) per exported combined project.
namespace exchange {

// Makes an empty combined project with the application's services.
using MetaProjectMaker = std::function<MetaProject()>;

struct ExportItem {
    int id = 0;
    wxString info; // "number / YYYY-MM-DD / title"
};

// Called before item k (1-based) with the status text; returns false to stop the export.
using ExportProgress = std::function<bool(int k, const wxString& message)>;

// Appends a failed project to the failure text: four info lines, then ids.
void AppendFailure(wxString& failed, int failureCount, const ExportItem& item);

// Asked, before anything is replaced, with the failure text of the projects that could not be
// loaded; true to write the file with the others.
using SkipQuestion = std::function<bool(const wxString& failed)>;

// Writes the file; true when it was written and every project was loaded and written. The file
// replaces an earlier one of that name only then (or with the projects written before a cancel):
// a project that cannot be loaded is named in `failed` and nothing is written, unless
// `skipFailed` is given and answers true, when the file holds the others (their entry numbers
// keep the gaps of the skipped ones) and the result is still false. `written` (when given) says
// whether the file was replaced. A file that cannot be written, or an export that runs out of
// memory, leaves the earlier file as it was and `reason` (when given) says why in words.
bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const MetaProjectMaker& make, const ExportProgress& progress = {},
                        wxString* reason = nullptr, const SkipQuestion& skipFailed = {},
                        bool* written = nullptr);

// The same with data-only combined projects (no module library needed).
bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const LoggerRef& logger);

// Which entries of an exchange file are read, and which checksum entry guards each project
// entry; the import dialog and the direct import follow the same rule. A project entry's name
// begins with the base name ("project"), a checksum entry's with "checksum". A file of one
// project entry and one checksum entry pairs the two whatever their names; otherwise each
// project entry is paired with the checksum entry of the same ending ("project2.dat" with
// "checksum2.dat", "projectA.dat" with "checksumA.dat"). Every project entry is listed, in
// archive order, the first of several with the same name only.
struct EntryPair {
    const bounded_input::ArchiveEntry* project = nullptr;
    const bounded_input::ArchiveEntry* checksum = nullptr; // null when the file has none for it
};
bool IsProjectEntry(const wxString& name, const wxString& baseName);
bool IsChecksumEntry(const wxString& name, const wxString& baseName);
std::vector<EntryPair> PairEntries(const std::vector<bounded_input::ArchiveEntry>& entries,
                                   const wxString& baseName);
// Whether a project entry is whole and its checksum entry holds its checksum. The checksum
// entry is read as the single-project reader reads it: UTF-8 or UTF-16 with its mark, the first
// word counting (the direct import).
bool ChecksumMatches(const bounded_input::ArchiveEntry& project, const bounded_input::ArchiveEntry& checksum);
// The same for a project entry read earlier, by the checksum of its bytes (ProjectDigest) and
// whether it was read to its end.
bool ChecksumMatches(const wxString& digest, bool projectComplete, const bounded_input::ArchiveEntry& checksum);
wxString ProjectDigest(const std::string& bytes);
// The same digest, computed on a second thread while `work` runs on this one (it must leave the
// bytes as they are), or before it for a text too small to be worth a thread; both have ended
// when it returns. An exception of `work` is thrown on once
// the digest is done, one of the digest's once `work` is done.
wxString ProjectDigestWhile(const std::string& bytes, const std::function<void()>& work);
// The import dialog's rule: the checksum entry's whole UTF-8 text equals the digest, compared
// case-sensitively and without trimming (a line end after it is a mismatch).
bool ChecksumEntryIs(const wxString& digest, bool projectComplete, const bounded_input::ArchiveEntry& checksum);

struct ImportResult {
    int imported = 0;
    std::vector<wxString> errors; // one text per entry or file that failed
};

// Imports every project entry pair of the exchange file into the folder. Each combined project
// is stored completely or not at all; a project whose number and title exist gets a unique title.
ImportResult ImportFile(const wxString& path, int folderId, const MetaProjectMaker& make);
ImportResult ImportStream(wxInputStream& stream, int folderId, const MetaProjectMaker& make);
// The same with data-only combined projects (no module library needed).
ImportResult ImportStream(wxInputStream& stream, int folderId, const LoggerRef& logger);

} // namespace exchange

#include <vnbase/exchange/ExchangeFiles.h>

#include <vnbase/project/MetaProject.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/ReplacingFile.h>
#include <vndb/ProjectDatabase.h>
#include <vnproject/BoundedInput.h>
#include <vnproject/ZuvuvuzException.h>

#include <wx/datetime.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <string_view>
#include <system_error>
#include <thread>

namespace exchange {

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

namespace {

// Writes the pieces it is given to the stream in their order on a second thread, so that the
// text of a project is compressed while the rest of it is still being written; one after the
// other on the calling thread when no second thread is to be had. The stream is the writer's
// from the first piece until Finish returns.
class PieceWriter {
public:
    explicit PieceWriter(wxOutputStream& stream) : m_stream(stream)
    {
        try {
            m_thread = std::thread([this] { Work(); });
        } catch (const std::system_error&) {
        }
    }

    ~PieceWriter() { Stop(); }

    PieceWriter(const PieceWriter&) = delete;
    PieceWriter& operator=(const PieceWriter&) = delete;

    void Add(std::string_view piece)
    {
        if (!m_thread.joinable()) {
            m_stream.Write(piece.data(), piece.size());
            return;
        }
        {
            // The compression is the slower: the writing waits for it rather than holding a
            // second copy of the text in pieces.
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_failed || m_queued < kMostQueued; });
            if (m_failed)
                return;
            m_queued += piece.size();
            m_pieces.emplace_back(piece);
        }
        m_changed.notify_all();
    }

    // Waits until every piece is written; throws what writing one threw.
    void Finish()
    {
        Stop();
        if (m_failed)
            std::rethrow_exception(m_failed);
    }

private:
    void Stop()
    {
        if (!m_thread.joinable())
            return;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_changed.notify_all();
        m_thread.join();
    }

    void Work()
    {
        for (;;) {
            std::string piece;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [this] { return m_done || !m_pieces.empty(); });
                if (m_pieces.empty() || m_failed)
                    return;
                piece = std::move(m_pieces.front());
                m_pieces.pop_front();
            }
            std::exception_ptr failed;
            try {
                m_stream.Write(piece.data(), piece.size());
            } catch (...) {
                failed = std::current_exception();
            }
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_queued -= piece.size();
                if (failed) {
                    m_failed = failed;
                    m_pieces.clear();
                    m_queued = 0;
                }
            }
            m_changed.notify_all();
        }
    }

    static constexpr std::size_t kMostQueued = 8u << 20;

    wxOutputStream& m_stream;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::string> m_pieces;
    std::size_t m_queued = 0;
    bool m_done = false;
    std::exception_ptr m_failed;
    std::thread m_thread;
};

} // namespace

namespace {

// The export itself. `fromStored` writes each project a step at a time from the database; a step
// that cannot be read once its project's entry is begun throws MetaProject::StoredStepUnreadable.
bool WriteProjects(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                   const MetaProjectMaker& make, const ExportProgress& progress, wxString* reason,
                   const SkipQuestion& skipFailed, bool* written, bool fromStored)
{
    if (written)
        *written = false;
    // Written beside the target and renamed over it only when every project asked for is in it:
    // an export that fails, runs out of memory or is broken off keeps the earlier file whole.
    std::unique_ptr<ReplacingFile> file;
    try {
        file = std::make_unique<ReplacingFile>(path);
        const auto unwritten = [&] {
            if (reason)
                *reason = file->GetReason();
            return false;
        };
        if (!file->IsOk())
            return unwritten();
        bool result = true;
        int failures = 0;
        int entries = 0;
        const auto calculator = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
        const Md5& checksum = dynamic_cast<const Md5&>(*calculator);
        wxZipOutputStream zip(file->GetStream(), -1, wxConvUTF8);
        wxString message;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const int k = static_cast<int>(i) + 1;
            if (progress && !progress(k, message))
                break;
            auto project = std::make_unique<MetaProject>(make());
            // Read whole only where it must be: before its entry is begun, so that a project that
            // cannot be read leaves nothing of itself in the file.
            if (!fromStored && !project->LoadFromDatabase(items[i].id)) {
                // The others are still read, so that the message names every project that fails;
                // they are written on only where the user may be asked to skip the failed ones.
                result = false;
                AppendFailure(failed, ++failures, items[i]);
                message = wxString(_("Export of project failed:")) + "\n" + items[i].info + "\n";
                continue;
            }
            if (!result && !skipFailed)
                continue;
            // The document's text is written once, compressed piece by piece while the rest is
            // still being written, and its checksum is taken of the same pieces as they pass:
            // the text is never held whole beside the project it is written from.
            auto* entry = new wxZipEntry(wxString::Format("project%d.dat", k), wxDateTime::Now());
            entry->SetComment(items[i].info);
            zip.PutNextEntry(entry);
            wxString sum;
            {
                PieceWriter writer(zip);
                checksum.BeginPieces();
                const auto handOn = [&writer, &checksum](std::string_view piece) {
                    checksum.AddPiece(piece.data(), piece.size());
                    writer.Add(piece);
                };
                if (!fromStored) {
                    project->HandOnXmlText(handOn);
                } else if (!project->HandOnStoredXmlText(items[i].id, handOn)) {
                    // Refused before any of its text: the entry stays empty and the file is not
                    // written, as for a project that cannot be loaded.
                    writer.Finish();
                    throw MetaProject::StoredStepUnreadable("The combined project cannot be read.");
                }
                // The text is all that is left to write: the project is let go while its last
                // pieces are compressed.
                project.reset();
                sum = wxString::FromUTF8(checksum.HexOfPieces().c_str());
                writer.Finish();
            }
            zip.PutNextEntry(wxString::Format("checksum%d.dat", k), wxDateTime::Now());
            const wxScopedCharBuffer text = sum.utf8_str();
            zip.Write(text.data(), text.length());
            ++entries;
            message = wxString(_("Export of selected projects in progress")) + " ...\n\n" + items[i].info + "\n";
        }
        // The earlier file is replaced by one that lacks a project only when the user, told which
        // ones, chose to skip them; an export of none of its projects is never written.
        if (!result && (!skipFailed || entries == 0 || !skipFailed(failed)))
            return false;
        if (!zip.Close())
            file->Fail(EIO);
        if (!file->Commit())
            return unwritten();
        if (written)
            *written = true;
        return result;
    } catch (const std::bad_alloc&) {
        // Nothing is renamed over the earlier file: the temporary goes with the writer.
        file.reset();
        if (reason)
            *reason = _("Out of memory.");
        return false;
    }
}

} // namespace

bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const MetaProjectMaker& make, const ExportProgress& progress, wxString* reason,
                        const SkipQuestion& skipFailed, bool* written)
{
    // Each project is written from the database a step at a time. Should one not be read, the
    // file begun is dropped and the export done again with every project read whole before its
    // entry is begun, which names the ones that fail and leaves them out where asked.
    const wxString failedBefore = failed;
    try {
        return WriteProjects(items, path, failed, make, progress, reason, skipFailed, written, true);
    } catch (const MetaProject::StoredStepUnreadable&) {
        failed = failedBefore;
    }
    return WriteProjects(items, path, failed, make, progress, reason, skipFailed, written, false);
}

bool SaveProjectsToFile(const std::vector<ExportItem>& items, const wxString& path, wxString& failed,
                        const LoggerRef& logger)
{
    return SaveProjectsToFile(items, path, failed, [logger] { return MetaProject(logger); });
}

bool IsProjectEntry(const wxString& name, const wxString& baseName)
{
    return !baseName.empty() && name.StartsWith(baseName);
}

bool IsChecksumEntry(const wxString& name, const wxString& baseName)
{
    return !IsProjectEntry(name, baseName) && name.StartsWith("checksum");
}

std::vector<EntryPair> PairEntries(const std::vector<bounded_input::ArchiveEntry>& entries, const wxString& baseName)
{
    std::map<wxString, const bounded_input::ArchiveEntry*> projects, sums;
    std::vector<const bounded_input::ArchiveEntry*> order;
    for (const auto& entry : entries) {
        if (IsProjectEntry(entry.name, baseName)) {
            if (projects.emplace(entry.name, &entry).second)
                order.push_back(&entry);
        } else if (IsChecksumEntry(entry.name, baseName)) {
            sums.emplace(entry.name, &entry);
        }
    }
    std::vector<EntryPair> pairs;
    if (order.size() == 1 && sums.size() == 1) {
        pairs.push_back({order.front(), sums.begin()->second});
        return pairs;
    }
    for (const auto* project : order) {
        const auto sum = sums.find("checksum" + project->name.Mid(baseName.length()));
        pairs.push_back({project, sum == sums.end() ? nullptr : sum->second});
    }
    return pairs;
}

wxString ProjectDigest(const std::string& bytes)
{
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksumOfBytes(bytes.data(),
                                                                                                       bytes.size());
}

wxString ProjectDigestWhile(const std::string& bytes, const std::function<void()>& work)
{
    // The calculator is made here and only its toolkit-free digest runs on the second thread;
    // the digits become a wxString on this one.
    const auto calculator = ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5);
    const auto* md5 = dynamic_cast<const Md5*>(calculator.get());
    std::string hex;
    std::exception_ptr digestFailed;
    std::thread aside;
    // A small text is digested in less time than a thread takes to start (and, on a busy machine,
    // to be given a processor): only a large one is worth the second thread.
    constexpr std::size_t kWorthAThread = 1u << 20;
    try {
        if (md5 && bytes.size() >= kWorthAThread)
            aside = std::thread([&] {
                try {
                    hex = md5->HexOfBytes(bytes.data(), bytes.size());
                } catch (...) {
                    digestFailed = std::current_exception();
                }
            });
    } catch (const std::system_error&) {
    }
    if (!aside.joinable()) {
        // No second thread to be had, or none worth it: one after the other.
        const wxString digest = calculator->CalculateChecksumOfBytes(bytes.data(), bytes.size());
        work();
        return digest;
    }
    try {
        work();
    } catch (...) {
        aside.join();
        throw;
    }
    aside.join();
    if (digestFailed)
        std::rethrow_exception(digestFailed);
    return wxString::FromUTF8(hex.c_str());
}

bool ChecksumMatches(const wxString& digest, bool projectComplete, const bounded_input::ArchiveEntry& checksum)
{
    return projectComplete && checksum.complete &&
           bounded_input::ChecksumWord(checksum.bytes.data(), checksum.bytes.size()) == digest;
}

bool ChecksumEntryIs(const wxString& digest, bool projectComplete, const bounded_input::ArchiveEntry& checksum)
{
    return projectComplete && checksum.complete &&
           wxString::FromUTF8(checksum.bytes.data(), checksum.bytes.size()) == digest;
}

bool ChecksumMatches(const bounded_input::ArchiveEntry& project, const bounded_input::ArchiveEntry& checksum)
{
    return project.complete && ChecksumMatches(ProjectDigest(project.bytes), true, checksum);
}

namespace {

// Imports one project entry; a message on failure. Nothing of a failed entry is stored.
wxString ImportEntry(bounded_input::ArchiveEntry& project,
                     const bounded_input::ArchiveEntry* sum, int folderId, const MetaProjectMaker& make)
{
    if (!sum)
        return _("No checksum data found in Zuvuvuz Exchange File");
    if (!project.complete || !sum->complete)
        return _("Checksum error in Zuvuvuz Exchange File");
    // The text is handed to the project, which lets it go once it has its parts, before it builds
    // the steps; the digest is worked out aside while the text is taken apart. Neither changes
    // the bytes, and the project is let go unstored when the digest does not match, whatever its
    // reading gave.
    MetaProject meta = make();
    bool unreadable = false;
    std::pair<bool, wxString> read;
    std::exception_ptr readFailed;
    wxString digest;
    bool digested = false;
    try {
        read = meta.LoadFromTakenXmlText(std::move(project.bytes), unreadable,
                                         [&](const std::string& text, const std::function<void()>& work) {
                                             digest = ProjectDigestWhile(text, work);
                                             digested = true;
                                         });
    } catch (...) {
        readFailed = std::current_exception();
    }
    if (!digested && readFailed)
        std::rethrow_exception(readFailed);
    if (!digested || !ChecksumMatches(digest, true, *sum))
        return _("Checksum error in Zuvuvuz Exchange File");
    if (readFailed)
        std::rethrow_exception(readFailed);
    const auto& [ok, text] = read;
    if (unreadable)
        return wxString(_("Invalid XML format in Zuvuvuz Exchange File")) + (text.empty() ? "" : " " + text);
    if (!ok)
        return text;
    // Imported projects always become new rows: ids of another database mean nothing here.
    meta.SetPid(0);
    meta.MakeProjectTitleUnique();
    if (!meta.Save(folderId, true))
        return _("Unable to save project");
    return wxString();
}

ImportResult ImportArchive(wxInputStream& stream, int folderId, const MetaProjectMaker& make, const wxString& source)
{
    ImportResult result;
    std::vector<bounded_input::ArchiveEntry> entries;
    wxString error;
    const wxString baseName = "project";
    // Only the project and checksum entries are unpacked; anything else in the archive is
    // passed over unread.
    const bool complete = bounded_input::ReadArchive(
        stream,
        [&](const wxString& name) { return IsProjectEntry(name, baseName) || IsChecksumEntry(name, baseName); },
        entries, error);
    if (!complete) {
        // Nothing of an archive beyond the bounds is imported, not even its first entries.
        result.errors.push_back(source + ": " + error);
        return result;
    }
    // The projects come in the order they were written: by name, "project10" would come before
    // "project2" and a file of ten or more projects would be imported out of order.
    const std::vector<EntryPair> pairs = PairEntries(entries, baseName);
    // Each project is stored whole or not at all (its own nested transaction), but the file is
    // brought to disk once per batch of projects, not once for each: that took most of the time
    // of a file of many small projects. A batch whose commit fails stores none of its projects.
    constexpr std::size_t kProjectsPerCommit = 50;
    for (std::size_t first = 0; first < pairs.size(); first += kProjectsPerCommit) {
        const std::size_t last = std::min(pairs.size(), first + kProjectsPerCommit);
        std::vector<wxString> stored;
        std::vector<wxString> failed;
        try {
            ProjectDatabase::Transaction batch;
            for (std::size_t k = first; k < last; ++k) {
                const EntryPair& pair = pairs[k];
                wxString message;
                // One bad entry is reported for itself; the others are still imported.
                try {
                    // The pair points into the entries read: the entry itself is handed on, so
                    // that its text can be let go once read.
                    message = ImportEntry(entries[static_cast<std::size_t>(pair.project - entries.data())],
                                          pair.checksum, folderId, make);
                } catch (const std::exception& e) {
                    message = wxString::FromUTF8(e.what());
                } catch (const ZuvuvuzException& e) {
                    message = e.GetErrorMessage();
                } catch (...) {
                    message = _("Unable to save project");
                }
                if (message.empty())
                    stored.push_back(pair.project->name);
                else
                    failed.push_back(source + ": " + pair.project->name + ": " + message);
            }
            batch.Commit();
        } catch (const std::exception& e) {
            for (const wxString& name : stored)
                failed.push_back(source + ": " + name + ": " + _("Unable to save project") + " " +
                                 wxString::FromUTF8(e.what()));
            stored.clear();
        }
        result.imported += static_cast<int>(stored.size());
        result.errors.insert(result.errors.end(), failed.begin(), failed.end());
    }
    if (result.imported == 0 && result.errors.empty())
        result.errors.push_back(source + ": " + _("No projects found for import!"));
    return result;
}

// The whole import of one archive, reporting (never throwing) whatever goes wrong.
template <typename Fn>
ImportResult Guarded(const wxString& source, Fn&& fn)
{
    try {
        return fn();
    } catch (const std::bad_alloc&) {
        ImportResult result;
        result.errors.push_back(source + ": " + _("Out of memory."));
        return result;
    } catch (const std::exception& e) {
        ImportResult result;
        result.errors.push_back(source + ": " + wxString::FromUTF8(e.what()));
        return result;
    } catch (const ZuvuvuzException& e) {
        ImportResult result;
        result.errors.push_back(source + ": " + e.GetErrorMessage());
        return result;
    } catch (...) {
        ImportResult result;
        result.errors.push_back(source + ": " + _("The file cannot be read."));
        return result;
    }
}

} // namespace

ImportResult ImportStream(wxInputStream& stream, int folderId, const MetaProjectMaker& make)
{
    wxLogNull quiet;
    const wxString source = _("Sample projects");
    return Guarded(source, [&] { return ImportArchive(stream, folderId, make, source); });
}

ImportResult ImportStream(wxInputStream& stream, int folderId, const LoggerRef& logger)
{
    return ImportStream(stream, folderId, [logger] { return MetaProject(logger); });
}

ImportResult ImportFile(const wxString& path, int folderId, const MetaProjectMaker& make)
{
    wxLogNull quiet;
    return Guarded(path, [&] {
        wxFFileInputStream file(path, "rb");
        if (!file.IsOk()) {
            ImportResult result;
            result.errors.push_back(path + ": " + _("The file cannot be read."));
            return result;
        }
        return ImportArchive(file, folderId, make, path);
    });
}

} // namespace exchange

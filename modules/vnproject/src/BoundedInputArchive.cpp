/*
 * Unpacks compressed data under fixed byte limits, so that a small input cannot grow without bound
 * in memory. One part inflates a zlib or gzip buffer; the rest walks a zip stream entry by entry.
 * Both ReadArchive overloads end up in ArchiveReader::Next, which filters, measures and unpacks
 * one entry per call, while its Impl carries the running totals between calls. A limit that is hit
 * ends the walk with an error text, whereas a damaged entry is still handed over, marked as
 * incomplete.
 */
#include <vnproject/BoundedInput.h>

#include <vnproject/XmlText.h>

#include <wx/log.h>
#include <wx/strconv.h>
#include <wx/zipstrm.h>

#include <expat.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <exception>
#include <memory>
#include <system_error>
#include <utility>

#include "BoundedInputInternal.h"

namespace bounded_input {

using namespace internal;

// A damaged stream and one over the limit both give false here; the caller cannot tell them apart.
bool ReadAtMost(wxInputStream& in, std::size_t limit, std::string& out)
{
    return ReadBounded(in, limit, out) == ReadOutcome::Complete;
}

bool InflateAtMost(const char* data, std::size_t size, std::size_t limit, std::string& out)
{
    out.clear();
    z_stream z{};
    // 32 added to the window bits: a zlib or a gzip header, whichever the stream has.
    if (inflateInit2(&z, MAX_WBITS + 32) != Z_OK)
        return false;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    bool complete = false;
    std::size_t left = size;
    char block[16384];
    while (true) {
        // avail_in is only a uInt, so a larger buffer goes in by pieces. inflate moves next_in
        // forward itself, which is why only the count is refilled.
        if (z.avail_in == 0 && left > 0) {
            const auto chunk = static_cast<uInt>(std::min<std::size_t>(left, UINT_MAX));
            z.avail_in = chunk;
            left -= chunk;
        }
        z.next_out = reinterpret_cast<Bytef*>(block);
        z.avail_out = sizeof block;
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::size_t n = sizeof block - z.avail_out;
        // out never exceeds limit, so the subtraction cannot wrap. With a limit of 20000 and
        // blocks of 16384 and 5000 bytes, the second has room for 3616: those are kept and the
        // result is false. Output of exactly limit bytes still passes.
        if (n > limit - out.size()) {
            out.append(block, limit - out.size());
            break;
        }
        out.append(block, n);
        if (status == Z_STREAM_END) {
            complete = true;
            break;
        }
        // A damaged stream, or one that ends before its end: what was unpacked stays.
        if (status != Z_OK || (n == 0 && z.avail_in == 0 && left == 0))
            break;
    }
    inflateEnd(&z);
    return complete;
}

bool ReadArchive(wxInputStream& stream, const std::function<bool(const wxString&)>& wanted,
                 std::vector<ArchiveEntry>& entries, wxString& error, std::size_t maxEntryBytes,
                 std::size_t maxTotalBytes)
{
    // Entries are appended to what the vector already holds, and those taken before an error stay
    // in it.
    return ReadArchive(
        stream, wanted,
        [&](ArchiveEntry&& entry) {
            entries.push_back(std::move(entry));
            return true;
        },
        error, maxEntryBytes, maxTotalBytes);
}

struct ArchiveReader::Impl {
    Impl(wxInputStream& stream, std::size_t maxEntry, std::size_t maxTotal)
        : zip(stream, wxConvUTF8), maxEntryBytes(maxEntry), maxTotalBytes(maxTotal)
    {
    }
    // Silences wx logging for as long as the reader lives; declared before zip, it also covers the
    // construction and destruction of that stream.
    wxLogNull quiet;
    wxZipInputStream zip;
    std::size_t maxEntryBytes, maxTotalBytes;
    std::size_t total = 0;
    std::size_t kept = 0;
    bool ended = false;
};

ArchiveReader::ArchiveReader(wxInputStream& stream, std::size_t maxEntryBytes, std::size_t maxTotalBytes)
    : m_impl(std::make_unique<Impl>(stream, maxEntryBytes, maxTotalBytes))
{
}

// Defined here because unique_ptr needs the complete Impl to delete it.
ArchiveReader::~ArchiveReader() = default;

bool ArchiveReader::Next(const std::function<bool(const wxString&)>& wanted, ArchiveEntry& entry, wxString& error,
                         const std::function<bool(const ArchiveEntry& described)>& passOver)
{
    Impl& d = *m_impl;
    error.clear();
    if (d.ended)
        return false;
    // After a stop, further calls return false with error cleared, so the caller must look at
    // error right after the first false.
    const auto stop = [&d, &error](const wxString& message) {
        d.ended = true;
        error = message;
        return false;
    };
    const wxString tooLarge = _("An entry of the archive is larger than %s when unpacked.");
    std::unique_ptr<wxZipEntry> next;
    while (next.reset(d.zip.GetNextEntry()), next) {
        const wxString name = next->GetName(wxPATH_UNIX);
        if (next->IsDir() || !wanted(name))
            continue;
        if (d.kept >= kMaxArchiveEntries)
            return stop(wxString::Format(_("The archive holds more than %zu entries."), kMaxArchiveEntries));
        // An early refusal by the announced size only. An unknown size is negative and gets
        // through, so the read below has its own limit.
        if (next->GetSize() > static_cast<wxFileOffset>(d.maxEntryBytes))
            return stop(wxString::Format(tooLarge, Megabytes(d.maxEntryBytes)));
        const std::size_t room = std::min(d.maxEntryBytes, d.maxTotalBytes - d.total);
        ArchiveEntry read;
        read.name = name;
        read.comment = next->GetComment();
        read.crc = static_cast<std::uint32_t>(next->GetCrc());
        read.compressedSize = next->GetCompressedSize() > 0 ? static_cast<std::uint64_t>(next->GetCompressedSize()) : 0;
        read.size = next->GetSize() > 0 ? static_cast<std::uint64_t>(next->GetSize()) : 0;
        // The callback sees the description with no bytes unpacked. A passed-over entry counts
        // towards the number of entries but not towards the total size.
        if (passOver && passOver(read)) {
            read.passedOver = true;
            ++d.kept;
            entry = std::move(read);
            return true;
        }
        const wxFileOffset announced = next->GetSize();
        const ReadOutcome outcome =
            d.zip.OpenEntry(*next)
                ? ReadBounded(d.zip, room, read.bytes, announced > 0 ? static_cast<std::size_t>(announced) : 0)
                : ReadOutcome::Damaged;
        // The smaller limit picks the message: with 100 MB per entry and 250 MB in total, 200 MB
        // already read leave room for 50, so the total is blamed.
        if (outcome == ReadOutcome::TooLarge)
            return stop(room == d.maxEntryBytes ? wxString::Format(tooLarge, Megabytes(d.maxEntryBytes))
                                                : wxString::Format(_("The archive is larger than %s when unpacked."),
                                                                   Megabytes(d.maxTotalBytes)));
        read.complete = outcome == ReadOutcome::Complete;
        d.total += read.bytes.size();
        ++d.kept;
        entry = std::move(read);
        return true;
    }
    d.ended = true;
    return false;
}

bool ReadArchive(wxInputStream& stream, const std::function<bool(const wxString&)>& wanted,
                 const std::function<bool(ArchiveEntry&&)>& take, wxString& error, std::size_t maxEntryBytes,
                 std::size_t maxTotalBytes)
{
    ArchiveReader reader(stream, maxEntryBytes, maxTotalBytes);
    ArchiveEntry entry;
    // When take returns false the walk ends early, yet error is empty and the result is still
    // true.
    while (reader.Next(wanted, entry, error))
        if (!take(std::move(entry)))
            break;
    return error.empty();
}

} // namespace bounded_input

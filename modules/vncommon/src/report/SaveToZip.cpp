/*
 * Packs a list of memory streams into one zip archive and follows each document with an entry that
 * holds its MD5 checksum.
 */
#include <vncommon/report/SaveToZip.h>

#include <vncommon/ChecksumCalculator.h>

#include <wx/txtstrm.h>
#include <wx/zipstrm.h>

#include <fmt/format.h>

#include <memory>

namespace
{
wxString EntryName(const std::string& narrow)
{
    // FromUTF8 gives an empty string for bytes that are not valid UTF-8, so an empty result from
    // non-empty input means the name is in the C locale's encoding.
    const wxString utf8 = wxString::FromUTF8(narrow.c_str(), narrow.size());
    if (!utf8.empty() || narrow.empty())
        return utf8;
    return wxString(narrow.c_str(), wxConvLibc);
}
} // namespace

SaveToZip::SaveToZip(wxMemoryOutputStream& stream, const wxString& baseName, const wxString& label)
{
    const wxScopedCharBuffer narrow = baseName.mb_str(wxConvLibc);
    if (narrow.length() > 0 || baseName.empty())
        m_baseName.assign(narrow.data(), narrow.length());
    else
        m_baseName = baseName.utf8_string(); // not representable in the C locale's encoding
    AddStream(stream, label);
}

SaveToZip::SaveToZip(const std::string& baseName)
    : m_baseName(baseName)
{
}

void SaveToZip::AddStream(wxMemoryOutputStream& stream, const wxString& label)
{
    // Only a reference to the stream is kept, so the stream must live until Save has run.
    m_streams.emplace_back(stream, label);
}

void SaveToZip::Save(wxOutputStream& out)
{
    wxZipOutputStream zip(out, -1, wxConvUTF8);
    int k = 0;
    for (auto& [streamRef, label] : m_streams)
    {
        // Numbers start at 1: a base name "plan" with two streams gives plan1.dat, checksum1.dat,
        // plan2.dat, checksum2.dat.
        ++k;
        wxMemoryOutputStream& document = streamRef.get();
        // Read the document's bytes in place (an empty stream has no buffer to copy).
        static const char noBytes[1] = {0};
        const size_t length = static_cast<size_t>(document.GetLength());
        const void* bytes = length > 0 ? document.GetOutputStreamBuffer()->GetBufferStart() : noBytes;
        wxMemoryInputStream input(bytes, length);

        auto* entry = new wxZipEntry(EntryName(fmt::format("{}{}.dat", m_baseName, k)), wxDateTime::Now());
        if (!label.empty())
            entry->SetComment(label);
        zip.PutNextEntry(entry);
        zip.Write(input);

        // Writing the entry read the input to its end; without the rewind the checksum would cover
        // no bytes.
        input.SeekI(0);
        const wxString checksum =
            ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(input);
        zip.PutNextEntry(new wxZipEntry(EntryName(fmt::format("checksum{}.dat", k)), wxDateTime::Now()));
        wxTextOutputStream text(zip, wxEOL_NATIVE, wxConvUTF8);
        text.WriteString(checksum);
        text.Flush();
    }
    zip.Close();
}

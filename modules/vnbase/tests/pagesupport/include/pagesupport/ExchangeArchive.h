#pragma once
// Exchange files built in memory for tests and benchmarks: each project's document followed by
// its checksum entry, named and summed as an export writes them.

#include <vncommon/ChecksumCalculator.h>

#include <wx/mstream.h>
#include <wx/zipstrm.h>

#include <functional>
#include <string>

namespace testexchange {

// The checksum text an export writes beside a project's document.
inline std::string Digest(const std::string& bytes)
{
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).utf8_string();
}

// An exchange file of `count` projects numbered from 1; `document(k)` is the k-th one's text.
inline std::string Archive(int count, const std::function<std::string(int)>& document)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        for (int k = 1; k <= count; ++k) {
            const std::string text = document(k);
            const std::string sum = Digest(text);
            zip.PutNextEntry("project" + std::to_string(k) + ".dat");
            zip.Write(text.data(), text.size());
            zip.PutNextEntry("checksum" + std::to_string(k) + ".dat");
            zip.Write(sum.data(), sum.size());
        }
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

} // namespace testexchange

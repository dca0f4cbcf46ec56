/*
 * Makes project identifiers from newly generated UUID bytes and MD5 checksums from streams.
 */
#include "Identifiers.h"

#include <wx/stream.h>

#include <uuid/uuid.h>

#include <vncommon/ChecksumCalculator.h>

wxString NewProjectIdentifier()
{
    uuid_t bytes;
    uuid_generate(bytes);
    wxString text;
    for (int i = 0; i < 16; ++i)
    {
        text += wxString::Format("%02X", static_cast<unsigned>(bytes[i]));
        // The index starts at 0, so the hyphens split the digits into groups of 8, 4, 4, 4 and 12.
        if (i == 3 || i == 5 || i == 7 || i == 9)
            text += "-";
    }
    return text;
}

wxString CalculateStreamChecksum(wxInputStream& stream)
{
    return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(stream);
}

#pragma once

#include <wx/stream.h>
#include <wx/string.h>

// A new project identifier: the 16 bytes of a new GUID in storage order, two upper-case
// hexadecimal digits each, hyphens after the 4th, 6th, 8th and 10th byte.
wxString NewProjectIdentifier();

// Checksum of exchange-file entries and installed files: 32 lower-case hexadecimal digits.
wxString CalculateStreamChecksum(wxInputStream& stream);

#pragma once
// Which entry of a catalogue's list a stored name is shown as. Settings are kept under the
// catalogue's spelling, so a name that differs only in case is taken as the entry it names.

#include <wx/string.h>

#include <vector>

namespace offered_name {

// What becomes of a stored name the list does not offer in any spelling.
enum class Unlisted
{
    First,  // it gives way to the first entry listed
    Keep    // it stays unselected until the user chooses
};

// The index of the entry shown for `stored`: the exact name, else the entry differing from it only
// in case, else the first entry (Unlisted::First) or -1 (Unlisted::Keep, or an empty list).
int Pick(const std::vector<wxString>& offered, const wxString& stored, Unlisted unlisted);

}  // namespace offered_name

#pragma once
// Drop-downs (choices, combo boxes) wide enough to show each of their entries whole: a chosen entry
// cut at the button ("Surface water, conventional me...") hides which one is chosen.

class wxControl;

namespace drop_down {

// The width the drop-down needs to show its longest entry whole: the entry's text in the control's
// font with the control's frame, margins and button as the toolkit measures them (and the picture
// of a drop-down with pictures). For a drop-down whose list is a table of rows, the first column of
// each row, which the field shows once the row is chosen.
int EntriesWidth(wxControl* dropDown);

// Widens the drop-down to its longest entry. The width the page gave it when it was first fitted
// stays its least, so that shorter entries (those of another language, say) narrow it back. Call it
// once the entries are in and again whenever they change or are translated. True when its width
// changed: the caller lays its window out again.
bool FitToEntries(wxControl* dropDown);

} // namespace drop_down

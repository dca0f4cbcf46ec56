#pragma once

// The busy cursor of a handling that keeps the main thread busy (a page change).

#include <wx/cursor.h>
#include <wx/utils.h>

namespace gui_utils {

// Shows the busy cursor over every window of the program while it lives, exactly as wxBusyCursor
// does, and counts as the toolkit's busy cursor: wxIsBusy() holds, windows made meanwhile show
// the busy cursor too, and a wxBusyCursor or BusyCursor inside changes nothing.
//
// Its end gives every window the cursor the toolkit's own end would give it. The toolkit's end
// asks every native control to set its own cursor again (a text field its text cursor) by
// telling it that its state changed, and each text field then looks its style and font up anew,
// which on a page of fields costs more than the rest of the end. This one keeps the cursor each
// native control showed as the busy cursor began, or as the control was made or changed its
// state while busy (the only moments a control sets its own cursor), and gives it back instead.
// Where the toolkit's functions are missing (another toolkit, another version of it), or the
// program is already busy or shows a global cursor, it is the toolkit's busy cursor.
class BusyCursor {
public:
    explicit BusyCursor(const wxCursor* cursor = wxHOURGLASS_CURSOR);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace gui_utils

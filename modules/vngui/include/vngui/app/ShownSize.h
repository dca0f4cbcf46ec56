#pragma once

// The size a resizable top-level window was fitted to before it was first shown.

#include <wx/toplevel.h>

namespace gui_utils {

// A top-level window given its client size while hidden (fitting it to its sizer does) holds that
// size as a size request of its client area until the toolkit's next idle time of low priority,
// so that it opens at that size; the toolkit drops it only after the window's first frame, and
// dropping it lays out and paints the whole window once more, although nothing moves. Called
// right after the window is shown (its size worked out), this drops the request at once, so that
// the first frame lays the window out and paints it as it then stays, and the toolkit's late drop
// finds nothing left to change. Nothing happens to a hidden window or one that cannot be resized:
// the toolkit keeps such a window's client size by that same request for as long as it lives.
void EndFittedSizeRequest(wxTopLevelWindow& window);

} // namespace gui_utils

#pragma once
// The mouse wheel and the choice controls: a drop-down or spin control takes the wheel only
// while it has the keyboard focus. Otherwise the wheel scrolls the page under the pointer, so
// that scrolling a long page never changes a value the pointer happens to pass over.

class wxMouseEvent;
class wxWindow;

namespace gui_utils {

// Installs the rule for the whole program (done once when the library starts; repeated calls
// do nothing).
void InstallWheelRule();

// The drop-down or spin control the window belongs to (itself or a parent within two levels),
// or null.
wxWindow* WheelSensitiveControlOf(wxWindow* window);

// Scrolls the nearest scrolled parent of the window by the wheel event; false when no parent
// could scroll.
bool ScrollParentByWheel(wxWindow* window, const wxMouseEvent& wheel);

} // namespace gui_utils

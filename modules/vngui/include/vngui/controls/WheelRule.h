#pragma once
// The mouse wheel and the choice controls: a drop-down or spin control takes the wheel only
// while it has the keyboard focus. Otherwise the wheel scrolls the page under the pointer, so
// that scrolling a long page never changes a value the pointer happens to pass over.

class wxMouseEvent;
class wxScrolledWindow;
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
// A notch scrolls about three lines of text (or the lines the system sets a notch to), whatever
// the scroll unit of the page.
bool ScrollParentByWheel(wxWindow* window, const wxMouseEvent& wheel);

// Makes the wheel over the scrolled window, and over its children that do not take the wheel
// themselves, scroll it by lines of text as above instead of by scroll units.
void ScrollLinesByWheel(wxScrolledWindow* scrolled);

} // namespace gui_utils

#pragma once

// Destroying a child window of a shown top-level window.

#include <functional>

class wxWindow;

namespace gui_utils {

// Runs `forget` when `window` itself is destroyed (not one of its children, whose ends pass the
// same event up), for what is kept by the window's address: a window made later at that address
// must not find it. The event goes on to the window's other handlers.
void ForgetWhenDestroyed(wxWindow& window, std::function<void()> forget);

// Destroys the window (with its children) at once, as wxWindow::Destroy does. When the toolkit
// takes the window's widgets out of the top-level window, it tells each of them that it left its
// screen, and every text field lays its text out again for that and makes its font context anew:
// work for a widget that is destroyed in the same moment and never drawn again. That work is left
// out for the widgets of this window while it is destroyed; every other widget is unaffected.
void DestroyAtOnce(wxWindow* window);

} // namespace gui_utils

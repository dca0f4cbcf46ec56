#pragma once

// Destroying a child window of a shown top-level window.

class wxWindow;

namespace gui_utils {

// Destroys the window (with its children) at once, as wxWindow::Destroy does. When the toolkit
// takes the window's widgets out of the top-level window, it tells each of them that it left its
// screen, and every text field lays its text out again for that and makes its font context anew:
// work for a widget that is destroyed in the same moment and never drawn again. That work is left
// out for the widgets of this window while it is destroyed; every other widget is unaffected.
void DestroyAtOnce(wxWindow* window);

} // namespace gui_utils

#pragma once

// Laying out the window that holds a panel, once the panel is one of the windows it places.

class wxWindow;

namespace gui_utils {

// Whether laying out `window`'s parent can place `window`: the parent arranges its children by a
// sizer and that sizer (or one nested in it) holds `window`, or the parent has no sizer, so that
// its own layout decides. A panel made while its host builds itself is added to the host's sizer
// only after it is made: until then a layout of the host cannot place it, and the host lays it
// out where it goes once it is added.
bool ParentPlaces(const wxWindow& window);

// Lays out `window`'s parent where the parent's layout places `window` (ParentPlaces).
void LayOutParentOnceItPlaces(wxWindow& window);

} // namespace gui_utils

#pragma once

// The focus of a notebook page that is put in the notebook before it is filled.
//
// The toolkit makes a notebook's page as a child of the notebook, then takes it off and puts it
// back as a page when it is added: with its controls in it, every control is taken off the
// screen, styled and put back. A page added empty and filled after stands the same for a
// fraction of the cost, except for the focus: the notebook gives the page it shows first the
// focus as the page goes in, and a page that has its controls hands it on to the first of them,
// while an empty one keeps it.

class wxWindow;

namespace gui_utils {

// The first control under `window` that takes the focus, in the order the focus moves through
// its children (the order they were made in), into the windows that hold controls; null if none.
wxWindow* FirstToTakeTheFocus(wxWindow* window);

// Called once `page`, added to its notebook while empty, is filled: where the page holds the
// focus itself, or a tab of a notebook made in the page holds it (that notebook, made while the
// page held the focus, gave it to its own first tab as the tab went in empty), hands it on to the
// page's first control, as the page added filled would have. A focus anywhere else is left alone.
void HandOnTheFocusOfAFilledPage(wxWindow* page);

} // namespace gui_utils

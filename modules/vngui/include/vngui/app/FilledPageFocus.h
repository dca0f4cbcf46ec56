#pragma once

// The focus of a notebook page that is put in the notebook before it is filled.
//
// The toolkit makes a notebook's page as a child of the notebook, then takes it off and puts it
// back as a page when it is added: with its controls in it, every control is taken off the
// screen, styled and put back. A page added empty and filled after stands the same for a
// fraction of the cost, except for the focus: the notebook gives the page it shows first the
// focus as the page goes in, and a page that has its controls hands it on to the first of them,
// while an empty one keeps it.
//
// Where the empty page takes the focus itself, handing it on once filled changes the page's own
// state with all its controls in it, and the toolkit restyles every one of them. A page that is
// kept from taking the focus while empty has it handed to its first control straight away, as
// the page added filled had.

class wxBookCtrlBase;
class wxWindow;

namespace gui_utils {

// The first control under `window` that takes the focus, in the order the focus moves through
// its children (the order they were made in), into the windows that hold controls; null if none.
wxWindow* FirstToTakeTheFocus(wxWindow* window);

// Called just before a page goes into `book`, with `empty` the page itself or the window in it
// the focus would land in, and nothing in `empty` yet. Where the page is the first of `book`
// (the one it shows and focuses as it goes in), the toolkit leaves the focus where it is, and it
// stays pending on `empty` until the page, filled, hands it on.
void KeepTheFocusOffAnEmptyPage(const wxBookCtrlBase* book, wxWindow* empty);

// Called once `page`, added to its notebook while empty, is filled: where the page holds the
// focus itself (or has it pending), hands it on to its first control, as the page added filled
// would have, and a page with no control to take it holds it itself; where a tab of a notebook
// made in the page holds it (that notebook, made while the page held the focus, gave it to its
// own first tab as the tab went in empty), hands it on to the page's first control too. A focus
// anywhere else is left alone.
void HandOnTheFocusOfAFilledPage(wxWindow* page);

} // namespace gui_utils

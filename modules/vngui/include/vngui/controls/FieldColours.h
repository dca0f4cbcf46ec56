#pragma once
// Field backgrounds shared program-wide. The toolkit colours a window by giving its widget a style
// sheet of its own, parsed for that one widget, and such a widget's style can then be shared with
// no other: a page of a hundred coloured fields parsed a hundred sheets and computed each field's
// look alone. Here the program's own field colours are one sheet for the whole screen, put there
// before any window is made and written as the toolkit writes a widget's own (the background, the
// theme's selection colours kept, the scroll shadows clear), each colour's rules limited to a style
// class; a field shows the colour by joining the class. Any other colour stays the field's own
// sheet: a sheet added to the screen once windows exist has the toolkit work out the look of every
// window again.

#include <string>

#include <wx/colour.h>

namespace field_colours {

// Makes the widget (a toolkit entry) show the colour through the colour's shared class, leaving
// the class it joined before (kept in joined). False where no shared class can show it (no
// widget, a colour that is not one of the program's field colours, no style machinery found): the
// caller colours the widget the toolkit's way.
bool Join(void* widget, const wxColour& colour, std::string& joined);

// The widget leaves the class it joined (joined is then empty).
void Leave(void* widget, std::string& joined);

// The next entry given a parent joins the colour's class as it is parented, before the toolkit
// first computes its look: a class joined after that makes the toolkit work the entry's look out
// again, and with it that of the widgets made after it. Returns style unchanged, so that it can be
// called in the arguments of the entry's construction; Settle() ends the wait after it.
long JoinWhenParented(const wxColour& colour, long style);
// Ends the wait of JoinWhenParented(); returns the class the entry joined ("" when none).
std::string Settle();

// Keeps further rules of the program (given by `key`; empty rules take them away) in the sheet of
// the field colours, at the application's priority: each sheet on the screen is consulted for
// every look the toolkit works out, so the program keeps one. False when the sheet cannot be on
// the screen (no style machinery found): the rules are then shown nowhere.
bool ShareSheet(const std::string& key, const std::string& rules);

// The style class that shows the colour ("" for a colour no class can show).
std::string ClassOf(const wxColour& colour);

} // namespace field_colours

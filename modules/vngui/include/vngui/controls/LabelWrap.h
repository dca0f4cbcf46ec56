#pragma once
// Wrapping a label's text to a width, as the toolkit wraps it, measured once per text.
#include <wx/string.h>

class wxFont;
class wxStaticText;
class wxWindowBase;

namespace gui_utils {

// What `label->Wrap(width)` does: the label shows its text broken into lines no wider than
// `width`. Breaking a text measures each of its words in the label's font, most of what a page
// with wrapped labels costs each time it is shown; the lines found for a text, a width and a
// font are kept for the rest of the run and given out again, to this label or any other
// showing that text in that font at that width.
void WrapLabel(wxStaticText* label, int width);

// The lines WrapLabel(label, width) gives `label` once it shows `text`, found without giving the
// label the text (where the label cannot be measured on, it is given the text and wrapped). A
// label made to show its lines from the start is measured by the toolkit once, for them, where a
// label given its text and wrapped after is measured for the text and again for its lines.
wxString WrappedText(wxStaticText& label, const wxString& text, int width);

// The font set on a window by the program or taken from its parent when it was made; invalid
// where the window shows the theme's font. Unlike the window's GetFont() it never asks the theme.
const wxFont& OwnFont(const wxWindowBase& window);

} // namespace gui_utils

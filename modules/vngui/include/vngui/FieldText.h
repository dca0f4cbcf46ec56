#pragma once
// Texts of the fields of the pages: whether a typed text is a number in the user's notation, and
// the bracketed unit of a quantity in a project's display unit system.

#include <wx/string.h>

class Project;
class wxStaticText;
class wxWindow;

namespace field_text {

// The text parses as a number in the user's notation (an empty text counts as a number).
bool IsNumberText(const wxString& text);
// "[unit]" of the quantity in the project's display unit system; a quantity the unit tables do
// not convert is shown in its own unit.
wxString UnitLabel(const Project& project, const char* quantity);
// A label (id wxID_STATIC), in bold when asked, wide enough for its text in that font.
wxStaticText* Label(wxWindow* parent, const wxString& text, bool bold = false);

} // namespace field_text

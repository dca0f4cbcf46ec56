#pragma once
// The save dialog of the pages' spreadsheet exports: the toolkit's own file control in a dialog
// that runs modally as every other dialog of the pages does, so that it can be answered without
// a user. A name without ".xlsx" gets it; replacing an existing file is asked first.

#include <wx/string.h>

class wxWindow;

namespace gui_utils {

// The chosen path; empty when cancelled or when the user declines to replace the file.
wxString ChooseSpreadsheetFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                               const wxString& wildcard);

} // namespace gui_utils

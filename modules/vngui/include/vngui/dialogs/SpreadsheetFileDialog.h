#pragma once
// The save dialog of the pages' spreadsheet exports: the toolkit's file dialog for saving, which
// asks before an existing file is replaced, run modally as every other dialog of the pages is, so
// that it can be answered without a user.

#include <wx/string.h>

class wxWindow;

namespace gui_utils {

// The chosen path; empty when cancelled.
wxString ChooseSpreadsheetFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& name,
                               const wxString& wildcard);

} // namespace gui_utils

#pragma once
// Where the program's file dialogs start. A dialog given no folder of its own starts in the
// folder the user last chose a file in during this run, else in the home folder; never in the
// program's working folder, which the toolkit would take for an empty folder.

#include <wx/string.h>

namespace gui_utils {

// The folder a file dialog opens in: `folder` when it is not empty, else the remembered one.
wxString FileDialogStartFolder(const wxString& folder);
// Remembers the folder of a path the user chose (several paths: one a line, the first counts).
void RememberFileDialogChoice(const wxString& path);
// Forgets the remembered folder (a new run; tests).
void ForgetFileDialogFolder();

} // namespace gui_utils

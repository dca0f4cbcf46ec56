#pragma once
// Message boxes, questions and file choices of the main window go through these functions so
// that the program can be driven without a user (tests install their own answers).

#include <wx/string.h>

#include <functional>
#include <vector>

class wxWindow;
class wxDialog;

namespace ui {

using MessageBoxHandler =
    std::function<int(const wxString& message, const wxString& caption, long style, wxWindow* parent)>;
// Returns the chosen path (with wxFD_MULTIPLE the chosen paths, one per line), or an empty text
// when the user cancelled.
using FileDialogHandler = std::function<wxString(wxWindow* parent, const wxString& title, const wxString& folder,
                                                 const wxString& file, const wxString& wildcard, long style)>;
struct CheckedAnswer {
    int answer = 0;        // wxID_YES or wxID_NO
    bool remember = false; // the check box was ticked
};
using CheckedQuestionHandler = std::function<CheckedAnswer(const wxString& message, const wxString& caption,
                                                           const wxString& checkLabel, wxWindow* parent)>;

// Answers a dialog of the program's own (module choice and the like) in place of the user: it
// works on the created dialog and returns the id ShowModal would have returned.
using ModalDialogHandler = std::function<int(wxDialog& dialog)>;

// Hands an address or a file to the desktop (the default browser, the default application);
// true when the desktop took it.
using DesktopOpener = std::function<bool(const wxString& target)>;

// Starts a program with its arguments (first the program's path), never through a shell; true
// when it started.
using ProgramRunner = std::function<bool(const std::vector<wxString>& arguments)>;

// Install a handler (tests); an empty one restores the real dialogs. Returns the previous one.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);
ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
CheckedQuestionHandler SetCheckedQuestionHandler(CheckedQuestionHandler handler);
DesktopOpener SetDesktopOpener(DesktopOpener opener);
ProgramRunner SetProgramRunner(ProgramRunner runner);

// As wxMessageBox: returns wxOK, wxYES, wxNO or wxCANCEL.
int MessageBox(const wxString& message, const wxString& caption, long style = wxOK | wxCENTRE,
               wxWindow* parent = nullptr);
wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& file,
                    const wxString& wildcard, long style);
// dialog.ShowModal(), or the installed handler's answer.
int ShowModal(wxDialog& dialog);
// Opens a web address in the default browser, anything else with the default application.
bool OpenWithDesktop(const wxString& target);
bool RunProgram(const std::vector<wxString>& arguments);
CheckedAnswer AskWithCheckBox(const wxString& message, const wxString& caption, const wxString& checkLabel,
                              wxWindow* parent);

} // namespace ui

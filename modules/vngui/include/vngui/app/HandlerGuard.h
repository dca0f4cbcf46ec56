#pragma once
// No exception may leave an event handler: handlers run their work through GuardHandler,
// which reports a failure (message box and log) and lets the program go on.

#include <wx/string.h>

#include <exception>
#include <functional>
#include <vector>

class wxDialog;
class wxWindow;

namespace gui_utils {

using ErrorReporter = std::function<void(const wxString& where, const wxString& message)>;

// Replaces how failures in handlers are reported (tests record them instead of showing a box);
// an empty reporter restores the default (error log entry and message box).
void SetHandlerErrorReporter(ErrorReporter reporter);
void ReportHandlerError(const wxString& where, const wxString& message);

// A failure for the user: an exhausted memory in words ("Out of memory."), any other by its text.
wxString DescribeFailure(const std::exception& e);

template <typename F>
void GuardHandler(const char* where, F&& work)
{
    try {
        work();
    } catch (const std::exception& e) {
        ReportHandlerError(wxString::FromUTF8(where), DescribeFailure(e));
    } catch (...) {
        ReportHandlerError(wxString::FromUTF8(where), wxString("Unknown error"));
    }
}

// Message boxes and modal dialogs of the module pages go through these, so that the pages can be
// driven without a user (tests install their own answers; an empty function restores the real
// dialogs). Each setter returns the previous function.
using MessageBoxFunction =
    std::function<int(const wxString& message, const wxString& caption, long style, wxWindow* parent)>;
using ModalDialogFunction = std::function<int(wxDialog& dialog)>;
MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function);
ModalDialogFunction SetModalDialogFunction(ModalDialogFunction function);
// As wxMessageBox: wxOK, wxYES, wxNO or wxCANCEL.
int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent = nullptr);
// dialog.ShowModal(), or the installed function's answer.
int ShowModal(wxDialog& dialog);

// Moves the keyboard focus to the window, delivering the focus loss of the field being edited
// first: a value typed into a page field is taken when the field loses the focus, and the toolkit
// delivers that loss only later from the event loop, so a save, close, export or print started
// while the field has the focus would otherwise miss the value.
void MoveFocusTo(wxWindow* window);

// The decimal and group separators of the user's locale (the C library's numeric locale).
char GetDecimalSeparator();
char GetGroupSeparator();

// Registers the virtual file system's archive handler once (graphics archive, help books).
void EnsureArchiveFileSystem();

// Translation of a text in the current catalogue (default domain, no context).
wxString Translate(const wxString& text);

// Fills the "%s" and "%d" fields of a message pattern with the given texts, in order, without
// printf-style formatting: a translated pattern comes from a catalogue file, so it is used only
// when it has exactly the fields of the original (same kinds, same order); otherwise the
// original pattern is used. "%%" stands for one "%".
wxString FillPattern(const wxString& pattern, const std::vector<wxString>& values);
wxString FormatTranslated(const wxString& original, const std::vector<wxString>& values);

} // namespace gui_utils

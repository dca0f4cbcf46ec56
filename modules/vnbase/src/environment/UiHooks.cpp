/*
 * Routes message boxes, file choices, checkbox questions, modal dialogs, program starts and
 * desktop opening through replaceable handlers. Each kind has one process-wide slot; its setter
 * swaps the slot's content, and its calling function uses the handler if one is set, falling back
 * to wxWidgets otherwise. A handler must therefore be set before the call it is meant to answer.
 */
#include <vnbase/environment/UiHooks.h>

#include <vngui/app/FileDialogFolder.h>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/richmsgdlg.h>
#include <wx/utils.h>

namespace ui {
namespace {
// The function-local static is built on first use, so a setter may run even during static
// initialization elsewhere. The reference lets the setter change the slot itself.
MessageBoxHandler& BoxHandler()
{
    static MessageBoxHandler handler;
    return handler;
}
FileDialogHandler& FileHandler()
{
    static FileDialogHandler handler;
    return handler;
}
CheckedQuestionHandler& QuestionHandler()
{
    static CheckedQuestionHandler handler;
    return handler;
}
DesktopOpener& Opener()
{
    static DesktopOpener opener;
    return opener;
}
ProgramRunner& Runner()
{
    static ProgramRunner runner;
    return runner;
}
ModalDialogHandler& DialogHandler()
{
    static ModalDialogHandler handler;
    return handler;
}
} // namespace

ModalDialogHandler SetModalDialogHandler(ModalDialogHandler handler)
{
    // After the swap the parameter holds the earlier handler; returning it lets a caller put it
    // back later.
    std::swap(DialogHandler(), handler);
    return handler;
}

int ShowModal(wxDialog& dialog)
{
    // Only dialogs passed to this function reach the handler: ChooseFile and AskWithCheckBox show
    // their own dialogs directly.
    if (DialogHandler())
        return DialogHandler()(dialog);
    return dialog.ShowModal();
}

ProgramRunner SetProgramRunner(ProgramRunner runner)
{
    std::swap(Runner(), runner);
    return runner;
}

bool RunProgram(const std::vector<wxString>& arguments)
{
    if (Runner())
        return Runner()(arguments);
    // Guards only the wxExecute path; a runner receives an empty list as it is.
    if (arguments.empty())
        return false;
    std::vector<const wchar_t*> argv;
    for (const wxString& a : arguments)
        argv.push_back(a.wc_str());
    // wxExecute finds the end of the arguments by this null pointer.
    argv.push_back(nullptr);
    return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}

DesktopOpener SetDesktopOpener(DesktopOpener opener)
{
    std::swap(Opener(), opener);
    return opener;
}

bool OpenWithDesktop(const wxString& target)
{
    if (Opener())
        return Opener()(target);
    if (target.StartsWith("http://") || target.StartsWith("https://") || target.StartsWith("mailto:"))
        return wxLaunchDefaultBrowser(target);
    return wxLaunchDefaultApplication(target);
}

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::swap(BoxHandler(), handler);
    return handler;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler)
{
    std::swap(FileHandler(), handler);
    return handler;
}

CheckedQuestionHandler SetCheckedQuestionHandler(CheckedQuestionHandler handler)
{
    std::swap(QuestionHandler(), handler);
    return handler;
}

int MessageBox(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (BoxHandler())
        return BoxHandler()(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

wxString ChooseFile(wxWindow* parent, const wxString& title, const wxString& folder, const wxString& file,
                    const wxString& wildcard, long style)
{
    const wxString start = gui_utils::FileDialogStartFolder(folder);
    wxString chosen;
    if (FileHandler()) {
        chosen = FileHandler()(parent, title, start, file, wildcard, style);
    } else {
        wxFileDialog dialog(parent, title, start, file, wildcard, style);
        // Cancelling leaves here, so nothing is remembered; a handler's result is passed on below
        // even when empty.
        if (dialog.ShowModal() != wxID_OK)
            return {};
        if (!(style & wxFD_MULTIPLE)) {
            chosen = dialog.GetPath();
        } else {
            wxArrayString paths;
            dialog.GetPaths(paths);
            // The '\0' turns escaping off, so paths a and b become "a\nb" with their own
            // characters unchanged.
            chosen = wxJoin(paths, '\n', '\0');
        }
    }
    gui_utils::RememberFileDialogChoice(chosen);
    return chosen;
}

CheckedAnswer AskWithCheckBox(const wxString& message, const wxString& caption, const wxString& checkLabel,
                              wxWindow* parent)
{
    if (QuestionHandler())
        return QuestionHandler()(message, caption, checkLabel, parent);
    wxRichMessageDialog dialog(parent, message, caption, wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    dialog.ShowCheckBox(checkLabel, false);
    CheckedAnswer answer;
    // This is wxID_YES or wxID_NO, not the wxYES or wxNO that wxMessageBox returns.
    answer.answer = dialog.ShowModal();
    answer.remember = dialog.IsCheckBoxChecked();
    return answer;
}

} // namespace ui

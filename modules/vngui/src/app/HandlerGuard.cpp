/*
 * Gives handlers common ways to show messages, run modal dialogs and report errors, with helpers
 * for number separators, translation and focus. Function-local statics hold the replaceable hooks:
 * a hook that is set takes the call, otherwise the toolkit's own box or dialog appears. An error
 * without a reporter goes through ShowMessage, so a message hook receives it too.
 */
#include <vngui/app/HandlerGuard.h>

#include <vndb/DatabaseFailure.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <clocale>
#include <utility>

namespace gui_utils {
namespace {
ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}
MessageBoxFunction& MessageFunction()
{
    static MessageBoxFunction function;
    return function;
}
ModalDialogFunction& ModalFunction()
{
    static ModalDialogFunction function;
    return function;
}
} // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function)
{
    // Hands back the former function so that a caller can restore it later; an empty function
    // brings back the toolkit's box.
    return std::exchange(MessageFunction(), std::move(function));
}

ModalDialogFunction SetModalDialogFunction(ModalDialogFunction function)
{
    return std::exchange(ModalFunction(), std::move(function));
}

int ShowMessage(const wxString& message, const wxString& caption, long style, wxWindow* parent)
{
    if (const auto& f = MessageFunction())
        return f(message, caption, style, parent);
    return wxMessageBox(message, caption, style, parent);
}

int ShowModal(wxDialog& dialog)
{
    if (const auto& f = ModalFunction())
        return f(dialog);
    return dialog.ShowModal();
}

void SetHandlerErrorReporter(ErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

wxString DescribeFailure(const std::exception& e)
{
    if (vndb::IsOutOfMemory(e))
        return _("Out of memory.");
    return wxString::FromUTF8(e.what());
}

void ReportHandlerError(const wxString& where, const wxString& message)
{
    if (Reporter()) {
        Reporter()(where, message);
        return;
    }
    // The handler's name is for the verbose log only; the user reads the message in the box.
    wxLogInfo("Error in %s: %s", where, message);
    ShowMessage(message, _("Error"), wxOK | wxICON_ERROR);
}

char GetDecimalSeparator()
{
    const std::lconv* lc = std::localeconv();
    if (lc && lc->decimal_point && lc->decimal_point[0])
        return lc->decimal_point[0];
    return '.';
}

char GetGroupSeparator()
{
    const std::lconv* lc = std::localeconv();
    char decimal = GetDecimalSeparator();
    // A separator equal to the decimal one would make numbers ambiguous, and a byte from 0x80 up
    // may be just a piece of a multi-byte character. Both cases fall back to the counterpart of
    // the decimal sign: '.' for ',', otherwise ','.
    if (lc && lc->thousands_sep && lc->thousands_sep[0] && lc->thousands_sep[0] != decimal &&
        static_cast<unsigned char>(lc->thousands_sep[0]) < 0x80)
        return lc->thousands_sep[0];
    return decimal == ',' ? '.' : ',';
}

void EnsureArchiveFileSystem()
{
    static bool registered = false;
    if (!registered) {
        // The file system takes ownership of the handler; the flag keeps later calls from adding
        // another.
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        registered = true;
    }
}

wxString Translate(const wxString& text)
{
    // In a gettext catalogue the empty text is the key of the header, which a lookup could return.
    if (text.empty())
        return text;
    return wxGetTranslation(text);
}

namespace {
// The field kinds of a pattern in order ('s' or 'd'); false when it holds any other field.
bool PatternFields(const wxString& pattern, wxString& fields)
{
    // "%s of %d, 5%%" gives "sd" and true; "%5d" or a lone '%' at the end gives false.
    fields.clear();
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] != '%')
            continue;
        if (i + 1 >= pattern.length())
            return false;
        const wxUniChar kind = pattern[i + 1];
        if (kind == 's' || kind == 'd')
            fields += kind;
        else if (kind != '%')
            return false;
        // Steps over the second character, so that in "%%s" the second '%' does not start a field.
        ++i;
    }
    return true;
}
} // namespace

// Fills the fields by position in a single pass, so a '%' inside a value is not read as a field.
// "%s: %d%%" with "Flow" and "80" becomes "Flow: 80%". Fields beyond the last value stay as
// written, and surplus values are dropped.
wxString FillPattern(const wxString& pattern, const std::vector<wxString>& values)
{
    wxString out;
    size_t next = 0;
    for (size_t i = 0; i < pattern.length(); ++i) {
        if (pattern[i] != '%' || i + 1 >= pattern.length()) {
            out += pattern[i];
            continue;
        }
        const wxUniChar kind = pattern[i + 1];
        if (kind == '%') {
            out += '%';
        } else if ((kind == 's' || kind == 'd') && next < values.size()) {
            out += values[next++];
        } else {
            out += pattern[i];
            out += kind;
        }
        ++i;
    }
    return out;
}

wxString FormatTranslated(const wxString& original, const std::vector<wxString>& values)
{
    const wxString translated = Translate(original);
    wxString originalFields;
    wxString translatedFields;
    const bool originalOk = PatternFields(original, originalFields);
    // Values go in by position, so a translation must keep the kinds in the same order: "sd"
    // against "ds" falls back to the original text.
    const bool usable = PatternFields(translated, translatedFields) && originalOk && translatedFields == originalFields;
    return FillPattern(usable ? translated : original, values);
}

void MoveFocusTo(wxWindow* window)
{
    if (!window)
        return;
    wxWindow* focused = wxWindow::FindFocus();
    if (focused && focused != window) {
        // SetFocus alone may deliver the loss later. Sent by hand, it is handled before the next
        // line, so the old field's handler has run by the time the focus moves.
        wxFocusEvent lost(wxEVT_KILL_FOCUS, focused->GetId());
        lost.SetEventObject(focused);
        lost.SetWindow(window);
        focused->GetEventHandler()->ProcessEvent(lost);
        // The late loss from the toolkit then finds nothing left to take.
        if (auto* text = wxDynamicCast(focused, wxTextCtrl))
            text->DiscardEdits();
        // Pages announce a taken value with a posted change event; it must mark the project
        // changed before the caller looks at that mark.
        if (wxTheApp)
            wxTheApp->ProcessPendingEvents();
    }
    window->SetFocus();
}

} // namespace gui_utils

/*
 * Shared services for event handlers: error reporting, number separators, archive access and
 * translation. Errors go to the installed reporter if there is one, otherwise to the log and a
 * message box.
 */
#include <vngui/HandlerGuard.h>

#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

#include <clocale>

namespace gui_utils {
namespace {
// A function-local static exists from its first use, so static initialisation order does not
// matter.
ErrorReporter& Reporter()
{
    static ErrorReporter reporter;
    return reporter;
}
} // namespace

void SetHandlerErrorReporter(ErrorReporter reporter)
{
    Reporter() = std::move(reporter);
}

void ReportHandlerError(const wxString& where, const wxString& message)
{
    if (Reporter()) {
        Reporter()(where, message);
        return;
    }
    wxLogMessage("Error in %s: %s", where, message);
    wxMessageBox(message, _("Error"), wxOK | wxICON_ERROR);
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
    // A separator equal to the decimal mark, or the first byte of a multi-byte character, is
    // refused. With decimal ',' and no usable separator the result is '.'.
    if (lc && lc->thousands_sep && lc->thousands_sep[0] && lc->thousands_sep[0] != decimal &&
        static_cast<unsigned char>(lc->thousands_sep[0]) < 0x80)
        return lc->thousands_sep[0];
    return decimal == ',' ? '.' : ',';
}

void EnsureArchiveFileSystem()
{
    static bool registered = false;
    if (!registered) {
        // wxFileSystem takes ownership of the handler.
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        registered = true;
    }
}

wxString Translate(const wxString& text)
{
    // In a gettext catalogue the empty key holds the header, which must not appear as text.
    if (text.empty())
        return text;
    return wxGetTranslation(text);
}

} // namespace gui_utils

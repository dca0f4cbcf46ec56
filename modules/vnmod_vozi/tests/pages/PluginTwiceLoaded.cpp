// These tests link the module's code and also open its projects through the module's plug-in,
// which registers the same window classes by name a second time when it is loaded. That second
// registration is expected here and harmless (both copies are the same code); every other
// assertion goes to the handler that was there before.

#include <wx/debug.h>
#include <wx/string.h>

namespace {

wxAssertHandler_t g_previous = nullptr;

void TolerateSecondRegistration(const wxString& file, int line, const wxString& function, const wxString& condition,
                                const wxString& message)
{
    if (message.Contains("already in RTTI table"))
        return;
    if (g_previous)
        g_previous(file, line, function, condition, message);
}

const bool g_installed = [] {
    g_previous = wxSetAssertHandler(TolerateSecondRegistration);
    return true;
}();

} // namespace

#pragma once

#include <wx/string.h>

// Switches the C library locale (all categories) for the lifetime of a scope, e.g. "C" so that
// numbers are written with "." whatever the user's locale. The locale is process-wide.
class LocaleGuard
{
public:
    explicit LocaleGuard(const wxString& locale);
    explicit LocaleGuard(const char* locale);
    ~LocaleGuard();
    LocaleGuard(const LocaleGuard&) = delete;
    LocaleGuard& operator=(const LocaleGuard&) = delete;

    const wxString& GetSavedLocale() const { return m_savedLocale; }

private:
    wxString m_savedLocale;
};

/*
 * Switches the process's C locale and puts the saved one back on destruction.
 */
#include "vncommon/LocaleGuard.h"

#include <clocale>
#include <string>

LocaleGuard::LocaleGuard(const wxString& locale) : LocaleGuard(static_cast<const char*>(locale.mb_str()))
{
}

LocaleGuard::LocaleGuard(const char* locale)
{
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied, because a later setlocale may overwrite the returned string.
    m_savedLocale = current ? wxString(current) : wxString("C");
    std::setlocale(LC_ALL, locale ? locale : "C");
}

LocaleGuard::~LocaleGuard()
{
    std::setlocale(LC_ALL, static_cast<const char*>(m_savedLocale.mb_str()));
}

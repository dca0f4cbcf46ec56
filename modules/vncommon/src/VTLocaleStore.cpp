/*
 * Builds the default Store: when both database headers exist, its functions read and write the
 * databases; otherwise none are set, and VTLocale, which tests each before calling it, goes
 * without.
 */
#include "vncommon/VTLocale.h"

#if __has_include(<vndb/MasterDatabase.h>) && __has_include(<vndb/ProjectDatabase.h>)
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#define VN_LOCALE_FROM_DATABASE 1
#endif

// The language list and the stored choice come from the master catalogue and the user's
// project database.
VTLocale::Store VTLocale::DefaultStore()
{
    Store store;
#ifdef VN_LOCALE_FROM_DATABASE
    // ms_store is initialised from this function at static initialisation; the lambdas put off
    // database access until they are called.
    store.getLocales = [] {
        std::vector<LocaleRow> rows;
        // Rows are passed on unfiltered; FillLanguages keeps those marked "Y".
        for (const auto& locale : MasterDatabase::GetLocales("%"))
            rows.push_back({locale.lcid, locale.selectable});
        return rows;
    };
    store.getUserParameter = [](const std::string& key, const std::string& defaultValue) {
        std::string value;
        ProjectDatabase::GetUserParameter(key, value, defaultValue);
        return value;
    };
    store.setUserParameter = [](const std::string& key, const std::string& value) {
        ProjectDatabase::SetUserParameter(key, value);
    };
#endif
    return store;
}

#include "vncommon/VTLocale.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/translation.h>

std::string VTLocale::ms_localePath;
std::vector<std::string> VTLocale::ms_languages;
std::vector<std::string> VTLocale::ms_selectable;
bool VTLocale::ms_languagesFound = false;
std::unique_ptr<wxLocale> VTLocale::ms_locale;
VTLocale::Store VTLocale::ms_store = VTLocale::DefaultStore();

namespace {
const char* const kLanguageKey = "/Settings/Language";
const char* const kFallbackCode = "en_GB";

bool FolderExists(const std::string& path)
{
    return wxFileName::DirExists(wxString::FromUTF8(path));
}

// Whether a selectable language is offered: the system knows it, and the locale folder holds
// its catalogues (English, the catalogues' own language, needs none).
bool IsOffered(const std::string& localePath, const std::string& code)
{
    const std::string base = code.substr(0, code.find('_'));
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(code));
    if (!info || !wxLocale::IsAvailable(info->Language))
        return false;
    if (FolderExists(localePath + code))
        return true;
    const wxLanguageInfo* baseInfo = wxLocale::FindLanguageInfo(wxString::FromUTF8(base));
    return baseInfo && code == baseInfo->CanonicalRef.utf8_string() &&
           (base == "en" || FolderExists(localePath + base));
}
// Language folders are looked up by appending their code.
std::string FolderWithSlash(std::string path)
{
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// The canonical name of the system's language ("de_DE"); empty when the system names none.
std::string SystemLanguageCode()
{
    const int system = wxLocale::GetSystemLanguage();
    if (system == wxLANGUAGE_UNKNOWN)
        return {};
    const wxLanguageInfo* info = wxLocale::GetLanguageInfo(system);
    return info ? info->CanonicalName.utf8_string() : std::string();
}
} // namespace

VTLocale::Store VTLocale::SetStore(Store store)
{
    Store previous = std::move(ms_store);
    ms_store = std::move(store);
    return previous;
}

void VTLocale::ActivateSystemLanguage(const std::string& localePath)
{
    ms_localePath = FolderWithSlash(localePath);
    const std::string code = SystemLanguageCode();
    if (!code.empty() && IsOffered(ms_localePath, code))
        ActivateLocale(code);
}

void VTLocale::Init(const std::string& localePath)
{
    ms_localePath = FolderWithSlash(localePath);
    FillLanguages();

    std::string defaultCode = SystemLanguageCode();
    if (defaultCode.empty())
        defaultCode = kFallbackCode;
    // Asking the system for a language takes a while: at start-up only the system's own is
    // looked at, the whole list when it is first asked for.
    bool offered = false;
    for (const std::string& code : ms_selectable)
        offered = offered || code == defaultCode;
    offered = offered && IsOffered(ms_localePath, defaultCode);
    if (!offered)
        defaultCode = kFallbackCode;

    std::string code = ms_store.getUserParameter ? ms_store.getUserParameter(kLanguageKey, defaultCode)
                                                 : defaultCode;
    if (code.empty())
        code = defaultCode;
    ChangeLocale(code);
}

void VTLocale::FillLanguages()
{
    ms_languages.clear();
    ms_selectable.clear();
    ms_languagesFound = false;
    if (!ms_store.getLocales)
        return;
    for (const LocaleRow& row : ms_store.getLocales())
        if (row.selectable == "Y")
            ms_selectable.push_back(row.lcid);
}

void VTLocale::ChangeLocale(const std::string& code)
{
    if (ms_store.setUserParameter)
        ms_store.setUserParameter(kLanguageKey, code);
    ActivateLocale(code);
}

void VTLocale::ActivateLocale(const std::string& code)
{
    const wxLanguageInfo* info = wxLocale::FindLanguageInfo(wxString::FromUTF8(code));
    const int language = info ? info->Language : 177;
    ms_locale.reset();
    ms_locale = std::make_unique<wxLocale>();
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxString::FromUTF8(ms_localePath));
    {
        wxLogNull quiet; // a language the system lacks leaves texts untranslated, without a box
        ms_locale->Init(language, wxLOCALE_LOAD_DEFAULT);
        ms_locale->AddCatalog("zuvuvuz");
        ms_locale->AddCatalog("vtroprodivo");
        ms_locale->AddCatalog("vtrocldr");
    }
}

std::vector<std::string> VTLocale::GetAvailableLanguages()
{
    if (!ms_languagesFound)
    {
        for (const std::string& code : ms_selectable)
            if (IsOffered(ms_localePath, code))
                ms_languages.push_back(code);
        ms_languagesFound = true;
    }
    return ms_languages;
}

std::string VTLocale::GetName()
{
    if (!ms_locale)
        return {};
    return ms_locale->GetCanonicalName().utf8_string();
}

namespace
{
// Switches and stores the language; where it cannot be stored (no user database) it is switched
// all the same.
void SwitchLanguage(const std::string& code)
{
    try
    {
        VTLocale::ChangeLocale(code);
    }
    catch (const std::exception&)
    {
        VTLocale::ActivateLocale(code);
    }
}
} // namespace

LanguageGuard::LanguageGuard(const std::string& code) : m_savedLanguage(VTLocale::GetName())
{
    SwitchLanguage(code);
}

LanguageGuard::~LanguageGuard()
{
    try
    {
        // The language switched back is stored again as the user's language.
        if (!m_savedLanguage.empty())
            SwitchLanguage(m_savedLanguage);
    }
    catch (...)
    {
    }
}

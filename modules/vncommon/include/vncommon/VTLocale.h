#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

class wxLocale;

// The program language: the languages the installation offers, the user's choice (user
// parameter "/Settings/Language") and the process-wide wxLocale with its catalogues.
class VTLocale
{
public:
    // One selectable row of the catalogue's locale table, as far as the language list needs it.
    struct LocaleRow
    {
        std::string lcid;
        std::string selectable;
    };

    // Where the language list and the stored choice come from; the default reads the databases.
    struct Store
    {
        std::function<std::vector<LocaleRow>()> getLocales;
        std::function<std::string(const std::string& key, const std::string& defaultValue)> getUserParameter;
        std::function<void(const std::string& key, const std::string& value)> setUserParameter;
    };

    static void Init(const std::string& localePath);
    // Before the databases are open: activates the system's language when the locale folder
    // holds its catalogues, so that what the start says before Init is already translated.
    static void ActivateSystemLanguage(const std::string& localePath);
    // Activates the language and stores it as the user's choice.
    static void ChangeLocale(const std::string& code);
    // Activates the language for the time being, leaving the user's stored choice alone.
    static void ActivateLocale(const std::string& code);
    static std::vector<std::string> GetAvailableLanguages();
    // Canonical name of the active wxLocale ("en_GB"), empty before the first change.
    static std::string GetName();

    // Replaces the data source (tests, tools); returns the previous one.
    static Store SetStore(Store store);
    static Store DefaultStore();

private:
    // Takes the catalogue's selectable languages; which of them are offered is found when the
    // list is first asked for.
    static void FillLanguages();

    static std::string ms_localePath;
    static std::vector<std::string> ms_languages;
    static std::vector<std::string> ms_selectable;
    static bool ms_languagesFound;
    static std::unique_ptr<wxLocale> ms_locale;
    static Store ms_store;
};

// Switches the program language for a scope (e.g. while a drawing is rendered in English) and
// switches back to the previous language at the end, also when an exception passes. Both
// switches go through ChangeLocale, which stores the choice: when the guard ends, the stored
// choice is the previous language again.
class LanguageGuard
{
public:
    explicit LanguageGuard(const std::string& code);
    ~LanguageGuard();
    LanguageGuard(const LanguageGuard&) = delete;
    LanguageGuard& operator=(const LanguageGuard&) = delete;

private:
    std::string m_savedLanguage;
};

#pragma once
// The program's help: one HTML help book per interface language from the locale folder.

#include <memory>
#include <string>

class wxHtmlHelpController;

class VTHelpFileProvider {
public:
    VTHelpFileProvider(std::string localePath, const std::string& defaultLanguage);
    ~VTHelpFileProvider();
    VTHelpFileProvider(const VTHelpFileProvider&) = delete;
    VTHelpFileProvider& operator=(const VTHelpFileProvider&) = delete;

    bool ChangeHelpFile(const std::string& language) const;
    void DisplayHelpContent() const;
    void DisplayHelpSection(const std::string& section) const;

    // The book file that a language would load (empty when there is none).
    std::string FindHelpFile(const std::string& language) const;

    static constexpr const char* kBookName = "zuvuvuz6.htb";

private:
    void CheckController() const;

    std::unique_ptr<wxHtmlHelpController> m_controller;
    std::string m_localePath;
};

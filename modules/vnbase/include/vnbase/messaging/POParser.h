#pragma once

#include <printing/ReportInterfaces.h>
#include <vncommon/report/IPOParser.h>
#include <vndb/DBObjects.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

// True when the environment variable ENABLE_POPARSER_LOG is exactly "1" (read on every call).
bool IsPOParserLogEnabled();

// The PO catalogues of the printout languages, read into memory. Only the subset of the PO
// syntax that the catalogues use is understood; texts are kept as the file's bytes.
class POParser : public IPOParser {
public:
    POParser() = default;
    // Reads every "*.po" file of "locale/<l_short>" below the current working folder for each
    // language in list order. Throws std::filesystem::filesystem_error when the folder cannot
    // be listed.
    explicit POParser(const std::vector<DBObjects::Language>& languages);

    // Reads every "*.po" file of "<folder>/<l_short>" for each language in list order (files of
    // sub-folders and other extensions are not read). A missing folder leaves the catalogue as
    // it is. Throws std::filesystem::filesystem_error when a language folder cannot be listed.
    void ParseFolder(const std::vector<DBObjects::Language>& languages, const std::filesystem::path& folder);

    // Reads one catalogue into the language's map; false when the file cannot be opened.
    bool ParseFile(const std::string& path, const std::string& languageCode);

    std::string Translate(const std::string& language, const std::string& text) const override;
    std::vector<std::string> GetLanguages() const override;

private:
    void ParseLine(const std::string& line);
    void StorePair();
    static std::string LineValue(const std::string& line);

    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> m_catalogue;
    std::string m_language;
    std::string m_msgid;
    std::string m_msgstr;
    bool m_readingMsgid = false;
    bool m_readingMsgstr = false;
    bool m_continuation = false;
};

// The report's view of the catalogue: every text in one printout language. Holds the parser by
// reference, so it must not outlive it.
class POParserTranslationProvider : public ITranslationProvider {
public:
    POParserTranslationProvider(const IPOParser& parser, const std::string& language)
        : m_parser(parser), m_language(language)
    {
    }
    std::string Translate(const std::string& text) const override { return m_parser.Translate(m_language, text); }
    const std::string& GetLanguage() const { return m_language; }

private:
    const IPOParser& m_parser;
    std::string m_language;
};

#pragma once

#include <vncommon/report/IPOParser.h>
#include <vndb/DBObjects.h>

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

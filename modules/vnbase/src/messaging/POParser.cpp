/*
 * Reads gettext PO files into a catalogue kept per language and answers translations from it. The
 * constructor scans one subfolder per language, ParseFile feeds the lines of a file to ParseLine,
 * and StorePair enters a finished pair under the current language. ParseLine is a small state
 * machine whose members live on between lines, so lines must come in file order. Translate falls
 * back to the text it was given, so a missing translation shows the source text.
 */
#include <vnbase/messaging/POParser.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>

namespace fs = std::filesystem;

// Only the exact value "1" switches the log on; "true" or "yes" leave it off.
bool IsPOParserLogEnabled()
{
    const char* value = std::getenv("ENABLE_POPARSER_LOG");
    return value != nullptr && std::string(value) == "1";
}

POParser::POParser(const std::vector<DBObjects::Language>& languages)
{
    // The folder is sought below the working directory of the process, not beside the executable,
    // so the place the program is started from matters.
    ParseFolder(languages, fs::current_path() / "locale");
}

void POParser::ParseFolder(const std::vector<DBObjects::Language>& languages, const fs::path& folder)
{
    const bool log = IsPOParserLogEnabled();
    // Checked before anything is announced, so the log never claims to read a folder that is
    // not there. Paths are quoted: folder names may hold blanks.
    std::error_code error;
    if (!fs::is_directory(folder, error)) {
        if (log)
            std::cerr << "[POParser]: Path does not exist: " << std::quoted(folder.string()) << '\n';
        return;
    }
    if (log)
        std::cerr << "[POParser]: Parsing PO Files in: " << std::quoted(folder.string()) << '\n';
    for (const auto& language : languages) {
        if (language.l_short.empty())
            continue;
        // A language folder or file the scan cannot read is passed over as a missing one: that
        // language prints in English, and the print and its other languages go on.
        const fs::path sub = folder / language.l_short;
        if (!fs::is_directory(sub, error))
            continue;
        // The error-code forms keep an unreadable folder from throwing: a failed open or increment
        // sets the error and ends this language's loop.
        fs::directory_iterator entry(sub, error);
        for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
            // A separate error code, so that one file whose state cannot be read does not end the
            // loop over the others.
            std::error_code fileError;
            if (entry->is_regular_file(fileError) && entry->path().extension() == ".po")
                ParseFile(entry->path().string(), language.l_short);
        }
    }
}

std::string POParser::LineValue(const std::string& line)
{
    const bool quoted = !line.empty() && line[0] == '"';
    const bool keyword = line.rfind("msgid", 0) == 0 || line.rfind("msgstr", 0) == 0;
    if (!quoted && !keyword)
        return {};
    const auto first = line.find('"');
    if (first == std::string::npos)
        return {};
    const auto last = line.rfind('"');
    // With a single quote in the line, first and last are the same position, and all that follows
    // the quote is taken.
    std::string value = last > first ? line.substr(first + 1, last - first - 1) : line.substr(first + 1);
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // The length check keeps a backslash at the very end as it is instead of reading past the
        // value.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

void POParser::StorePair()
{
    // The PO header has an empty msgid and so never enters the catalogue. A text stored twice for
    // a language keeps the later translation.
    if (!m_msgid.empty() && !m_msgstr.empty() && m_msgid != "\"" && m_msgstr != "\"")
        m_catalogue[m_language][m_msgid] = m_msgstr;
}

void POParser::ParseLine(const std::string& line)
{
    if (line.find("msgid") != std::string::npos) {
        // A translation spread over several lines has no end mark of its own; the next msgid line
        // closes it, so the pair must be stored before its texts are overwritten.
        if (m_readingMsgstr) {
            StorePair();
            m_msgid.clear();
            m_msgstr.clear();
        }
        m_msgid = LineValue(line);
        m_readingMsgid = true;
        m_readingMsgstr = false;
        m_continuation = false;
    } else if (line.find("msgstr") != std::string::npos) {
        if (m_readingMsgid) {
            m_msgstr = LineValue(line);
            m_readingMsgstr = true;
            m_readingMsgid = false;
            m_continuation = false;
        }
    } else if (line[0] == '"') {
        m_continuation = true;
        if (m_readingMsgid)
            m_msgid += LineValue(line);
        else if (m_readingMsgstr)
            m_msgstr += LineValue(line);
    }
    // A pair on single lines is stored at once. After msgstr "" with the text on the lines below,
    // the continuation flag holds the pair back, since more lines may follow.
    if (!m_msgid.empty() && !m_msgstr.empty() && !m_continuation) {
        StorePair();
        m_msgid.clear();
        m_msgstr.clear();
    }
}

bool POParser::ParseFile(const std::string& path, const std::string& languageCode)
{
    std::ifstream in(path);
    const bool log = IsPOParserLogEnabled();
    if (!in.is_open()) {
        if (log)
            std::cerr << "Error opening PO file: " << path << '\n';
        return false;
    }
    // StorePair files pairs under this member, so it must be set before the first line is parsed.
    m_language = languageCode;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty())
            continue;
        ParseLine(line);
    }
    // The last entry of a file has no msgid line after it, so a pair still held back is stored
    // here.
    if (!m_msgid.empty() && !m_msgstr.empty()) {
        StorePair();
        m_msgid.clear();
        m_msgstr.clear();
    }
    if (log)
        std::cerr << "[POParser]: PO file parsed: " << path << " [" << languageCode << "]\n";
    return true;
}

std::string POParser::Translate(const std::string& language, const std::string& text) const
{
    // The lookup is by exact text: a difference in case or blanks gives the text back
    // untranslated.
    const auto lang = m_catalogue.find(language);
    if (lang == m_catalogue.end())
        return text;
    const auto entry = lang->second.find(text);
    return entry == lang->second.end() ? text : entry->second;
}

std::vector<std::string> POParser::GetLanguages() const
{
    std::vector<std::string> codes;
    for (const auto& [code, entries] : m_catalogue)
        if (!entries.empty())
            codes.push_back(code);
    return codes;
}

// The texts a user reads carry no name of the program's functions: the translation catalogue,
// the master catalogue's messages, and every text the program hands to the error, warning and
// message log or to a message box. A text such as "ProjectFactory::AllocateProject: ..." or
// "PrintSelectedProject: ..." tells the user nothing and shows how the program is built.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Why a text reads like a function name: "::" anywhere, or a text that begins with a
// compound identifier ("OnStart", "SaveMetaProject", "vtChoice") or "Function" and a colon.
std::string FunctionNameIn(const std::string& text)
{
    if (text.find("::") != std::string::npos)
        return "\"::\"";
    static const std::regex prefix(R"(^\s*(Function|[A-Za-z_]*[a-z][A-Z][A-Za-z0-9_]*)\s*:)");
    std::smatch m;
    if (std::regex_search(text, m, prefix))
        return "prefix \"" + m.str(1) + ":\"";
    return {};
}

// The contents of the C++ string literals in `code` (escapes left as written).
std::vector<std::string> Literals(const std::string& code)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < code.size(); ++i) {
        if (code[i] == '\'') { // a character literal: skip it whole
            for (++i; i < code.size() && code[i] != '\''; ++i)
                if (code[i] == '\\')
                    ++i;
            continue;
        }
        if (code[i] != '"')
            continue;
        std::string text;
        for (++i; i < code.size() && code[i] != '"'; ++i) {
            if (code[i] == '\\' && i + 1 < code.size())
                text += code[i++];
            text += code[i];
        }
        out.push_back(text);
    }
    return out;
}

// The argument text of each call of `name` in `code`, up to its closing parenthesis.
std::vector<std::string> CallArguments(const std::string& code, const std::string& name)
{
    std::vector<std::string> calls;
    for (size_t at = code.find(name + "("); at != std::string::npos; at = code.find(name + "(", at + 1)) {
        const char before = at == 0 ? ' ' : code[at - 1];
        if (std::isalnum(static_cast<unsigned char>(before)) || before == '_')
            continue;
        size_t i = at + name.size() + 1;
        int depth = 1;
        const size_t begin = i;
        for (; i < code.size() && depth > 0; ++i) {
            if (code[i] == '"') {
                for (++i; i < code.size() && code[i] != '"'; ++i)
                    if (code[i] == '\\')
                        ++i;
            } else if (code[i] == '\'') {
                for (++i; i < code.size() && code[i] != '\''; ++i)
                    if (code[i] == '\\')
                        ++i;
            } else if (code[i] == '(') {
                ++depth;
            } else if (code[i] == ')') {
                --depth;
            }
        }
        calls.push_back(code.substr(begin, i - begin));
    }
    return calls;
}

// Every source file of the program (the libraries, the plug-ins and the program), no tests.
std::vector<fs::path> ProgramSources(const fs::path& root)
{
    std::vector<fs::path> files;
    for (const char* top : {"modules", "applications"})
        for (auto it = fs::recursive_directory_iterator(root / top); it != fs::recursive_directory_iterator(); ++it) {
            const fs::path& p = it->path();
            if (it->is_directory() && (p.filename() == "tests" || p.filename() == "bench")) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file() && (p.extension() == ".cpp" || p.extension() == ".h"))
                files.push_back(p);
        }
    return files;
}

const fs::path kSource = VN_SOURCE_DIR;

} // namespace

TEST(UserTexts, TheCataloguesHoldNoFunctionNames)
{
    std::vector<std::string> found;
    for (const fs::path& po : {kSource / "data/locale/de/zuvuvuz.po"}) {
        std::istringstream lines(ReadAll(po));
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (line.rfind("msgid \"", 0) != 0 && line.rfind("msgstr \"", 0) != 0)
                continue;
            const std::string text = line.substr(line.find('"') + 1);
            if (const std::string why = FunctionNameIn(text); !why.empty())
                found.push_back(po.filename().string() + ":" + std::to_string(number) + " " + why + ": " + line);
        }
    }
    // The messages of the master catalogue, as its SQL writes them.
    const fs::path messages = kSource / "data/sql/content/050_messages.sql";
    const std::string sql = ReadAll(messages);
    ASSERT_FALSE(sql.empty());
    static const std::regex quoted(R"('((?:[^']|'')*)')");
    for (auto it = std::sregex_iterator(sql.begin(), sql.end(), quoted); it != std::sregex_iterator(); ++it)
        if (const std::string why = FunctionNameIn((*it)[1].str()); !why.empty())
            found.push_back("050_messages.sql " + why + ": " + (*it)[1].str());
    EXPECT_EQ(found, std::vector<std::string>{});
}

TEST(UserTexts, NoTextForTheLogOrAMessageBoxNamesAFunction)
{
    // The calls whose text the user reads: the toolkit's log shows errors, warnings and
    // messages in a box; the message boxes show theirs.
    const std::vector<std::string> shown{"wxLogError",   "wxLogWarning", "wxLogMessage", "wxLogStatus",
                                         "MessageBox",   "wxMessageBox", "ShowMessage"};
    std::vector<std::string> found;
    size_t calls = 0;
    for (const fs::path& file : ProgramSources(kSource)) {
        const std::string code = ReadAll(file);
        for (const std::string& name : shown)
            for (const std::string& arguments : CallArguments(code, name)) {
                ++calls;
                const std::vector<std::string> texts = Literals(arguments);
                for (size_t i = 0; i < texts.size(); ++i) {
                    // Only the first text can open the message with a name; "::" counts anywhere.
                    const std::string why = i == 0 ? FunctionNameIn(texts[i])
                                                   : (texts[i].find("::") != std::string::npos ? "\"::\"" : "");
                    if (!why.empty())
                        found.push_back(fs::relative(file, kSource).string() + " " + name + " " + why + ": \"" +
                                        texts[i] + "\"");
                }
            }
    }
    EXPECT_GT(calls, 200u) << "the sources were found";
    EXPECT_EQ(found, std::vector<std::string>{});
}

// The texts of the translators' template (escapes left as written, as Literals gives them).
std::set<std::string> TemplateTexts()
{
    std::set<std::string> texts;
    std::istringstream lines(ReadAll(kSource / "data/locale/zuvuvuz.pot"));
    std::string line, id;
    bool inId = false;
    const auto quoted = [](const std::string& l) { return l.substr(l.find('"') + 1, l.rfind('"') - l.find('"') - 1); };
    while (std::getline(lines, line)) {
        if (line.rfind("msgid \"", 0) == 0) {
            id = quoted(line);
            inId = true;
        } else if (inId && !line.empty() && line[0] == '"') {
            id += quoted(line);
        } else if (inId) {
            texts.insert(id);
            inId = false;
        }
    }
    if (inId)
        texts.insert(id);
    return texts;
}

TEST(UserTexts, EveryTextTranslatedThroughTheSharedHelpersStandsInTheTemplate)
{
    // These helpers are no keyword of the text collection, so a text they alone translate
    // reaches the catalogues only when it is added by hand; without an entry a German user
    // reads it in English.
    const std::set<std::string> known = TemplateTexts();
    ASSERT_GT(known.size(), 1000u) << "the template was read";
    std::vector<std::string> missing;
    size_t calls = 0;
    for (const fs::path& file : ProgramSources(kSource)) {
        const std::string code = ReadAll(file);
        for (const char* helper : {"Translate", "FormatTranslated"})
            for (const std::string& arguments : CallArguments(code, helper)) {
                // Only a text written whole as the first argument (no joined literals, no expression).
                const size_t open = arguments.find_first_not_of(" \t\n");
                if (open == std::string::npos || arguments[open] != '"')
                    continue;
                const std::string text = Literals(arguments.substr(open)).front();
                const size_t after = arguments.find_first_not_of(" \t\n", open + text.size() + 2);
                if (after == std::string::npos || (arguments[after] != ',' && arguments[after] != ')'))
                    continue;
                ++calls;
                // Formulas and symbols ("CO2", "HCO3") read the same in every language.
                if (std::none_of(text.begin(), text.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); }))
                    continue;
                if (!known.count(text))
                    missing.push_back(fs::relative(file, kSource).string() + " " + helper + ": \"" + text + "\"");
            }
    }
    EXPECT_GT(calls, 50u) << "the sources were found";
    EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST(UserTexts, TheCheckFindsTheNamesItIsFor)
{
    for (const char* text : {"PrintSelectedProject: %s", "ProjectFactory::AllocateProject: %s", "OnStart: %s",
                             "Function: x", "vtChoice: no selection"})
        EXPECT_FALSE(FunctionNameIn(text).empty()) << text;
    for (const char* text : {"%s", "Note:", "HTTP error code", "Feed %d has no flow rate.", "Type=%s: x"})
        EXPECT_TRUE(FunctionNameIn(text).empty()) << text;
    EXPECT_EQ(CallArguments("wxLogError(\"A: %s\", f(x)); wxLogErrorX(\"no\")", "wxLogError"),
              std::vector<std::string>{"\"A: %s\", f(x))"});
}

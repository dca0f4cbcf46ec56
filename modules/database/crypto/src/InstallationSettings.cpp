/*
 * Reads "name = value" lines from a settings file, lets environment variables override some of
 * them, and reports names given more than once. One rule decides which of several lines counts,
 * and both the reader and the repeat finder ask it, so the report agrees with the value in use.
 * The finder's result is meant for the describing function, which also checks whether an override
 * makes the lines irrelevant.
 */
#include "vndbcrypt/InstallationSettings.h"

#include "SettingText.h"
#include "vndbcrypt/DatabaseKey.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

namespace vndbcrypt
{
using detail::Trim;

namespace
{

// The name and value of a setting line; false for blank lines, comments and lines without "=".
bool SplitLine(const std::string& line, std::string_view& name, std::string_view& value)
{
    // The returned views point into the caller's line, so they must be copied before the next
    // getline overwrites it.
    const std::string_view text = Trim(line);
    if (text.empty() || text.front() == '#')
        return false;
    // Splitting at the first "=" keeps later ones in the value: "a = b=c" gives the name "a" and
    // the value "b=c".
    const auto eq = text.find('=');
    if (eq == std::string_view::npos)
        return false;
    name = Trim(text.substr(0, eq));
    value = Trim(text.substr(eq + 1));
    return true;
}

} // namespace

// Returns nullptr for a setting that has no overriding variable; callers test for that before
// calling getenv.
const char* SettingVariable(std::string_view name)
{
    static const std::pair<std::string_view, const char*> kVariables[] = {
        {"database_key", kDatabaseKeyVariable},
        {"credential_user_password", "ZUVUVUZ_CREDENTIAL_USER_PASSWORD"},
        {"credential_owner_password", "ZUVUVUZ_CREDENTIAL_OWNER_PASSWORD"},
        {"credential_document_id", "ZUVUVUZ_CREDENTIAL_DOCUMENT_ID"},
        {"install_path", "ZUVUVUZ_INSTALL_PATH"},
        {"connection_test_address", "ZUVUVUZ_CONNECTION_TEST_ADDRESS"},
        {"currency_feed_address", "ZUVUVUZ_CURRENCY_FEED_ADDRESS"},
    };
    for (const auto& [setting, variable] : kVariables)
        if (setting == name)
            return variable;
    return nullptr;
}

// For database_key the last line counts, for other names the first. Changing this affects reading
// and reporting together.
bool LastLineHolds(std::string_view name)
{
    return name == "database_key";
}

// A line with nothing after "=" yields an empty string, which differs from nullopt for a name that
// is not there. The stream is read from its current position and is not rewound.
std::optional<std::string> ReadSetting(std::istream& settings, std::string_view name)
{
    const bool last = LastLineHolds(name);
    std::optional<std::string> found;
    std::string line;
    while (std::getline(settings, line))
    {
        std::string_view lineName, value;
        if (!SplitLine(line, lineName, value) || lineName != name)
            continue;
        found = std::string(value);
        if (!last)
            break;
    }
    return found;
}

std::vector<RepeatedSetting> FindRepeatedSettings(std::istream& settings)
{
    std::vector<std::pair<std::string, std::vector<int>>> lines;
    std::string line;
    // The number rises for skipped lines too, so blank lines and comments count and the result
    // matches what an editor shows.
    for (int number = 1; std::getline(settings, line); ++number)
    {
        std::string_view name, value;
        if (!SplitLine(line, name, value))
            continue;
        auto it = std::find_if(lines.begin(), lines.end(), [&](const auto& entry) { return entry.first == name; });
        if (it == lines.end())
            lines.emplace_back(std::string(name), std::vector<int>{number});
        else
            it->second.push_back(number);
    }
    std::vector<RepeatedSetting> repeated;
    for (auto& [name, numbers] : lines)
    {
        if (numbers.size() < 2)
            continue;
        RepeatedSetting r;
        r.name = name;
        const bool last = LastLineHolds(name);
        r.used = last ? numbers.back() : numbers.front();
        if (last)
            numbers.pop_back();
        else
            numbers.erase(numbers.begin());
        r.ignored = std::move(numbers);
        repeated.push_back(std::move(r));
    }
    return repeated;
}

std::string DescribeRepeatedSetting(const std::filesystem::path& settingsFile, const RepeatedSetting& repeated)
{
    // The used line may be the lowest or the highest number, so the merged list is sorted to read
    // in file order.
    std::vector<int> all = repeated.ignored;
    all.push_back(repeated.used);
    std::sort(all.begin(), all.end());
    auto list = [](const std::vector<int>& numbers) {
        std::string text;
        for (int n : numbers)
            text += (text.empty() ? "" : ", ") + std::to_string(n);
        return text;
    };
    const std::string given = "Settings file " + settingsFile.string() + ": " + repeated.name + " is given on lines " +
                              list(all) + "; ";
    // A non-empty variable beats the file altogether, so even the line marked as used is described
    // as ignored.
    if (const char* variable = SettingVariable(repeated.name))
        if (const char* value = std::getenv(variable); value && *value)
            return given + "lines " + list(all) + " are ignored: the environment variable " + variable + " is used.";
    return given + "line " + std::to_string(repeated.used) + " is used, " +
           (repeated.ignored.size() == 1 ? "line " + list(repeated.ignored) + " is ignored."
                                         : "lines " + list(repeated.ignored) + " are ignored.");
}

std::optional<std::string> ReadInstallationSetting(const std::filesystem::path& settingsFile, std::string_view name)
{
    if (const char* variable = SettingVariable(name))
    {
        if (const char* value = std::getenv(variable); value && *value)
            return std::string(value);
    }
    // A file that cannot be opened gives nullopt, just like a missing setting; no exception is
    // thrown here.
    std::ifstream in(settingsFile);
    return ReadSetting(in, name);
}

} // namespace vndbcrypt

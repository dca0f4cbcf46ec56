#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vndbcrypt
{

/// True when the last of several lines naming `name` holds, false when the first does. The database
/// key keeps its last line, as it always did: the databases of an installation are written under
/// the key that line gave. Every other setting keeps its first line, as it always did.
bool LastLineHolds(std::string_view name);

/// The value of the setting `name` in the text of an installation settings file: lines
/// "name=value", where blanks (spaces, tabs) around the name and around the value do not count and
/// a line whose first non-blank character is "#" is a comment. Of several lines of the name, the
/// one `LastLineHolds` chooses holds; none when no line names it.
std::optional<std::string> ReadSetting(std::istream& settings, std::string_view name);

/// A setting named on more than one line: its name, the line (counted from 1) that holds and the
/// lines that are ignored. Values are not kept: some settings are secrets.
struct RepeatedSetting
{
    std::string name;
    int used = 0;
    std::vector<int> ignored;
};

/// Every setting of the settings text named on more than one line, in the order of their first lines.
std::vector<RepeatedSetting> FindRepeatedSettings(std::istream& settings);

/// The environment variable that gives the installation setting `name` ahead of the settings
/// file when it is set and not empty; null for a name the program reads from the file only.
const char* SettingVariable(std::string_view name);

/// One line of the log per repeated setting: "Settings file <file>: <name> is given on lines 2, 5;
/// line 5 is used, line 2 is ignored." When the setting's environment variable is set and not
/// empty, every line is ignored: "...; lines 2, 5 are ignored: the environment variable <VARIABLE>
/// is used." The name, line numbers and variable only, never a value.
std::string DescribeRepeatedSetting(const std::filesystem::path& settingsFile, const RepeatedSetting& repeated);

/// The setting `name`: its environment variable (SettingVariable) when it has one that is set and
/// not empty, otherwise the line of the settings file (none as well when the file cannot be read).
std::optional<std::string> ReadInstallationSetting(const std::filesystem::path& settingsFile, std::string_view name);

} // namespace vndbcrypt

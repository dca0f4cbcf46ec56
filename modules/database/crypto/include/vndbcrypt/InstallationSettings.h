#pragma once

#include <filesystem>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

namespace vndbcrypt
{

/// The value of the setting `name` in the text of an installation settings file: lines
/// "name=value", where blanks (spaces, tabs) around the name and around the value do not count and
/// a line whose first non-blank character is "#" is a comment. The first line of the name holds;
/// none when no line names it.
std::optional<std::string> ReadSetting(std::istream& settings, std::string_view name);

/// The setting `name`: the environment variable when it is given, set and not empty, otherwise
/// the line of the settings file (none as well when the file cannot be read).
std::optional<std::string> ReadInstallationSetting(const std::filesystem::path& settingsFile, std::string_view name,
                                                   const char* environmentVariable);

} // namespace vndbcrypt

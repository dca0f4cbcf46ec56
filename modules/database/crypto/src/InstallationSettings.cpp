#include "vndbcrypt/InstallationSettings.h"

#include "SettingText.h"

#include <cstdlib>
#include <fstream>

namespace vndbcrypt
{
using detail::Trim;

std::optional<std::string> ReadSetting(std::istream& settings, std::string_view name)
{
    std::string line;
    while (std::getline(settings, line))
    {
        const std::string_view text = Trim(line);
        if (text.empty() || text.front() == '#')
            continue;
        const auto eq = text.find('=');
        if (eq == std::string_view::npos)
            continue;
        if (Trim(text.substr(0, eq)) == name)
            return std::string(Trim(text.substr(eq + 1)));
    }
    return std::nullopt;
}

std::optional<std::string> ReadInstallationSetting(const std::filesystem::path& settingsFile, std::string_view name,
                                                   const char* environmentVariable)
{
    if (environmentVariable)
    {
        if (const char* value = std::getenv(environmentVariable); value && *value)
            return std::string(value);
    }
    std::ifstream in(settingsFile);
    return ReadSetting(in, name);
}

} // namespace vndbcrypt

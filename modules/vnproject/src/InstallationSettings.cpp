#include "InstallationSettings.h"

#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace
{

// The settings file lies in the program folder, where the framework libraries lie too.
std::filesystem::path SettingsFile()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&GetInstallationSetting), &info) && info.dli_fname)
    {
        auto p = std::filesystem::path(info.dli_fname).parent_path() / "zuvuvuz.conf";
        if (std::filesystem::exists(p))
            return p;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        return exe.parent_path() / "zuvuvuz.conf";
    return {};
}

std::string Trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

} // namespace

std::optional<std::string> GetInstallationSetting(const std::string& name, const char* environmentVariable)
{
    if (environmentVariable)
    {
        if (const char* v = std::getenv(environmentVariable); v && *v)
            return std::string(v);
    }
    std::ifstream in(SettingsFile());
    std::string line;
    while (std::getline(in, line))
    {
        line = Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const auto eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        if (Trim(line.substr(0, eq)) == name)
            return Trim(line.substr(eq + 1));
    }
    return std::nullopt;
}

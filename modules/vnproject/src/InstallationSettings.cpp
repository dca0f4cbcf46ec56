/*
 * Locates the settings file and leaves reading a value from it to vndbcrypt.
 */
#include "InstallationSettings.h"

#include <vndbcrypt/InstallationSettings.h>

#include <dlfcn.h>

#include <filesystem>

namespace
{

// The settings file lies in the program folder, where the framework libraries lie too.
std::filesystem::path SettingsFile()
{
    Dl_info info{};
    // Asks the loader which binary holds this function; that binary's folder is tried first.
    if (dladdr(reinterpret_cast<void*>(&GetInstallationSetting), &info) && info.dli_fname)
    {
        auto p = std::filesystem::path(info.dli_fname).parent_path() / "zuvuvuz.conf";
        if (std::filesystem::exists(p))
            return p;
    }
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // This path is returned without testing that the file exists.
    if (!ec)
        return exe.parent_path() / "zuvuvuz.conf";
    return {};
}

} // namespace

std::optional<std::string> GetInstallationSetting(const std::string& name)
{
    return vndbcrypt::ReadInstallationSetting(SettingsFile(), name);
}

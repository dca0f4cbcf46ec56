/*
 * Works out where the program finds its resources and keeps the user's data, and reads
 * installation settings from the program folder. GetExecutablePath gives the root, GetResourcePath
 * hangs a subfolder on it, and GetUserDataPath uses IsPortableInstallation to choose between the
 * program's data folder and a folder of the user's own. The remaining getters of MSWPaths mostly
 * append a name to one of these. No result is cached, so a changed setting or environment variable
 * can alter the next answer.
 */
#include "Paths.h"

#include <vndbcrypt/InstallationSettings.h>
#include <vnproject/Logger.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

fs::path InstallationSettingsFile(const std::string& programFolder)
{
    return fs::path(programFolder) / "zuvuvuz.conf";
}

std::optional<std::string> ReadInstallationSetting(const std::string& programFolder, const std::string& name)
{
    return vndbcrypt::ReadInstallationSetting(InstallationSettingsFile(programFolder), name);
}

std::string MissingCredentialSetting(const std::string& programFolder)
{
    for (const char* name : {"credential_user_password", "credential_owner_password", "credential_document_id"}) {
        const auto value = ReadInstallationSetting(programFolder, name);
        // A setting that is present but empty counts as missing, just like an absent one.
        if (!value || value->empty())
            return name;
    }
    return {};
}

// Compares text only: links and ".." are not resolved, and a backslash separates like "/". For
// example, "/opt//app" and "/opt/app" both split into "", "opt", "app" and match, while "opt/app"
// lacks the leading empty element and does not.
bool SameFolder(const std::string& a, const std::string& b)
{
    auto elements = [](const std::string& text) {
        std::vector<std::string> parts;
        std::string current;
        bool separator = false;
        for (char c : text) {
            if (c == '/' || c == '\\') {
                if (!separator) {
                    parts.push_back(current);
                    current.clear();
                }
                separator = true;
            } else {
                current += c;
                separator = false;
            }
        }
        parts.push_back(current); // a trailing separator leaves an element of its own
        return parts;
    };
    // Two empty texts would split into equal lists, so emptiness is ruled out first: an unknown
    // folder matches nothing.
    return !a.empty() && !b.empty() && elements(a) == elements(b);
}

MSWPaths::MSWPaths(std::string programFolder) : m_programFolder(std::move(programFolder)) {}

void MSWPaths::Log(const std::string& message, const char* function, int line) const
{
    // The logger is not owned and stays null until SetLogger; start-up already asks for paths
    // before that, so those calls go unlogged. Once set, it must outlive its use here.
    if (m_logger)
        m_logger->Log(message, LogSource{"MSWPaths", function, line});
}

std::string MSWPaths::Logged(std::string value, const char* function, int line) const
{
    Log("Returns: " + value, function, line);
    return value;
}

std::string MSWPaths::GetExecutablePath() const
{
    fs::path folder;
    if (!m_programFolder.empty()) {
        folder = fs::path(m_programFolder);
    } else {
        char buffer[4096];
        // readlink writes no terminating null, so the text is built from the returned length.
        const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
        if (n <= 0)
            throw std::runtime_error("The program's folder cannot be determined.");
        folder = fs::path(std::string(buffer, static_cast<std::size_t>(n))).parent_path();
    }
    std::string text = folder.string();
    // Callers append their own separator, and SameFolder would see a trailing one as an extra
    // element. The size test keeps the root folder "/" from becoming empty.
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text;
}

std::string MSWPaths::GetResourcePath(const std::string& subFolder) const
{
    const std::string base = GetExecutablePath() + paths::kSeparator;
    if (subFolder.empty())
        return Logged(base, "GetResourcePath", __LINE__);
    return base + subFolder + paths::kSeparator;
}

bool MSWPaths::IsPortableInstallation() const
{
    const std::string folder = GetExecutablePath();
    const auto registered = ReadInstallationSetting(folder, "install_path");
    const bool installed = !registered || SameFolder(*registered, folder);
    const bool portable = !installed;
    // Escaping serves the log entry only; the comparison above used the raw folder.
    std::string escaped;
    for (char c : folder) {
        if (c == '\\' || c == '"')
            escaped += '\\';
        escaped += c;
    }
    Log("ExecutablePath: \"" + escaped + "\"\nPortable: " + (portable ? "Yes" : "No") +
            "\nCheck for possible install locations: \n1: " + (registered ? (installed ? "Yes" : "No") : "-") + "\n",
        "IsPortableInstallation", __LINE__);
    return portable;
}

// More than a getter: for an installed copy it creates the user folder when absent, and it throws
// when no folder can be determined or made.
std::string MSWPaths::GetUserDataPath() const
{
    if (IsPortableInstallation())
        return GetDataPath();
    std::string base;
    // An empty XDG_DATA_HOME is treated as unset. With HOME=/home/u the base then becomes
    // /home/u/.local/share.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home)
            throw std::runtime_error("Neither XDG_DATA_HOME nor HOME is set: no folder for the user's data.");
        base = std::string(home) + "/.local/share";
    }
    const fs::path folder = fs::path(base) / paths::kAppName;
    // The base folder may not exist yet on a fresh account; the user folder itself is one level.
    std::error_code ec;
    // This error is not examined, because create_directory below sets ec afresh and fails itself
    // if the base is absent. For an existing folder it returns false with ec clear, so neither
    // branch runs and the permissions stay as they are.
    fs::create_directories(fs::path(base), ec);
    // Made for the user's eyes only; a folder that cannot be made is told in words.
    if (fs::create_directory(folder, ec))
        fs::permissions(folder, fs::perms::owner_all, ec);
    else if (ec)
        throw std::runtime_error("The folder for your Zuvuvuz data " + folder.string() +
                                 " cannot be made: " + ec.message() + ".");
    Log("Returns: " + folder.string(), "GetUserDataPath", __LINE__);
    return folder.string() + paths::kSeparator;
}

std::string MSWPaths::GetDataPath() const
{
    return Logged(GetResourcePath(paths::kDataFolder), "GetDataPath", __LINE__);
}
std::string MSWPaths::GetFontPath() const
{
    return Logged(GetResourcePath(paths::kFontFolder), "GetFontPath", __LINE__);
}
std::string MSWPaths::GetLocalePath() const
{
    return Logged(GetResourcePath(paths::kLocaleFolder), "GetLocalePath", __LINE__);
}
std::string MSWPaths::GetXsltPath() const
{
    return Logged(GetResourcePath(paths::kXsltFolder), "GetXsltPath", __LINE__);
}
std::string MSWPaths::GetModulePath() const
{
    return Logged(GetResourcePath(paths::kModuleFolder), "GetModulePath", __LINE__);
}
// The user data folder may be created on the way, but not the download folder itself;
// ZuvuvuzApp::PrepareUserDataFolder makes that, as well as the cache and update folders.
std::string MSWPaths::GetDownloadPath() const
{
    return Logged(GetUserDataPath() + paths::kDownloadFolder + paths::kSeparator, "GetDownloadPath", __LINE__);
}
std::string MSWPaths::GetCachePath() const
{
    return Logged(GetUserDataPath() + paths::kCacheFolder + paths::kSeparator, "GetCachePath", __LINE__);
}
std::string MSWPaths::GetUpdatePath() const
{
    return Logged(GetUserDataPath() + paths::kUpdateFolder + paths::kSeparator, "GetUpdatePath", __LINE__);
}
std::string MSWPaths::GetLogPath() const
{
    return Logged(GetUserDataPath() + paths::kLogFolder + paths::kSeparator, "GetLogPath", __LINE__);
}
std::string MSWPaths::GetProjectDatabasePath() const
{
    return Logged(GetUserDataPath() + paths::kProjectDatabase, "GetProjectDatabasePath", __LINE__);
}
// Built on the program's data folder even for an installed copy, unlike the project database; in a
// portable copy both use that folder.
std::string MSWPaths::GetMasterDatabasePath() const
{
    return Logged(GetDataPath() + paths::kMasterDatabase, "GetMasterDatabasePath", __LINE__);
}
// Without HOME the result is empty rather than an exception, and callers must test for that. No
// separator is appended.
std::string MSWPaths::GetUserProfilePath() const
{
    const char* home = std::getenv("HOME");
    return Logged(home ? std::string(home) : std::string(), "GetUserProfilePath", __LINE__);
}

std::unique_ptr<IPaths> PathsFactory(int pathInfoType)
{
    // Built without a program folder, so its paths follow the running executable.
    if (pathInfoType == 1)
        return std::make_unique<MSWPaths>();
    if (pathInfoType == 0)
        return std::make_unique<EmptyPaths>();
    throw std::invalid_argument("PathsFactory: Unknown path info type");
}

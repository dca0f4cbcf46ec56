#pragma once

#include <string>

class ILogger;

// Names of the program's folders and fixed files.
namespace paths {
inline constexpr const char* kSeparator = "/";
inline constexpr const char* kAppName = "Zuvuvuz2";
inline constexpr const char* kDataFolder = "data";
inline constexpr const char* kLocaleFolder = "locale";
inline constexpr const char* kFontFolder = "fonts";
inline constexpr const char* kXsltFolder = "xslt";
// Process modules lie in the program folder itself.
inline constexpr const char* kModuleFolder = "";
inline constexpr const char* kCacheFolder = "cache";
inline constexpr const char* kDownloadFolder = "download";
inline constexpr const char* kUpdateFolder = "update";
inline constexpr const char* kLogFolder = "logs";
inline constexpr const char* kMasterDatabase = "vn6mdata.db3";
inline constexpr const char* kProjectDatabase = "vn6pdata.db3";
inline constexpr const char* kUnitsStylesheet = "units_users.xsl";
inline constexpr const char* kUpdatePackage = "vn7update.vup2";
inline constexpr const char* kProjectDatabaseTemplate = "vn6pdata_tpl.db3";
inline constexpr const char* kDefaultLogo = "default-logo.png";
} // namespace paths

// Every folder and fixed file of the installation and of the user's data. Folder getters
// return the folder with a trailing separator unless said otherwise.
class IPaths {
public:
    virtual ~IPaths() = default;
    virtual void SetLogger(ILogger* logger) = 0;
    virtual bool IsPortableInstallation() const = 0;
    // Folder of the running program, without trailing separator.
    virtual std::string GetExecutablePath() const = 0;
    virtual std::string GetResourcePath(const std::string& subFolder) const = 0;
    virtual std::string GetUserDataPath() const = 0;
    virtual std::string GetDataPath() const = 0;
    virtual std::string GetFontPath() const = 0;
    virtual std::string GetLocalePath() const = 0;
    virtual std::string GetXsltPath() const = 0;
    virtual std::string GetModulePath() const = 0;
    virtual std::string GetDownloadPath() const = 0;
    virtual std::string GetCachePath() const = 0;
    virtual std::string GetUpdatePath() const = 0;
    virtual std::string GetProjectDatabasePath() const = 0;
    virtual std::string GetMasterDatabasePath() const = 0;
    virtual std::string GetLogPath() const = 0;
    // The user's profile folder, without trailing separator.
    virtual std::string GetUserProfilePath() const = 0;
};

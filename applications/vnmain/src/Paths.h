#pragma once

#include <vnbase/environment/IPaths.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

// The installation settings file of a program folder.
std::filesystem::path InstallationSettingsFile(const std::string& programFolder);

// A value of the installation settings file "zuvuvuz.conf" in the program folder, read by the
// one rule of vndbcrypt::ReadSetting; the setting's environment variable
// (vndbcrypt::SettingVariable), when set and not empty, wins.
std::optional<std::string> ReadInstallationSetting(const std::string& programFolder, const std::string& name);

// The first of the credential cipher's three key settings that neither the settings file nor
// its environment variable gives; empty when all three stand.
std::string MissingCredentialSetting(const std::string& programFolder);

// True when both texts name the same folder: "/" runs count as one separator, case matters.
bool SameFolder(const std::string& a, const std::string& b);

// The paths of an installed copy (user data under $XDG_DATA_HOME, default ~/.local/share) or of
// a portable one (user data in the program's data folder). A copy is portable when the
// installation setting "install_path" (or ZUVUVUZ_INSTALL_PATH) names another folder than the
// program's own; without that setting the copy counts as installed where it is.
class MSWPaths : public IPaths {
public:
    // programFolder: the folder of the program; empty means the folder of the running executable.
    explicit MSWPaths(std::string programFolder = {});

    void SetLogger(ILogger* logger) override { m_logger = logger; }
    bool IsPortableInstallation() const override;
    std::string GetExecutablePath() const override;
    std::string GetResourcePath(const std::string& subFolder) const override;
    std::string GetUserDataPath() const override;
    std::string GetDataPath() const override;
    std::string GetFontPath() const override;
    std::string GetLocalePath() const override;
    std::string GetXsltPath() const override;
    std::string GetModulePath() const override;
    std::string GetDownloadPath() const override;
    std::string GetCachePath() const override;
    std::string GetUpdatePath() const override;
    std::string GetProjectDatabasePath() const override;
    std::string GetMasterDatabasePath() const override;
    std::string GetLogPath() const override;
    std::string GetUserProfilePath() const override;

private:
    void Log(const std::string& message, const char* function, int line) const;
    std::string Logged(std::string value, const char* function, int line) const;

    ILogger* m_logger = nullptr;
    std::string m_programFolder;
};

// Knows no folders: every getter returns an empty text.
class EmptyPaths : public IPaths {
public:
    void SetLogger(ILogger*) override {}
    bool IsPortableInstallation() const override { return false; }
    std::string GetExecutablePath() const override { return {}; }
    std::string GetResourcePath(const std::string&) const override { return {}; }
    std::string GetUserDataPath() const override { return {}; }
    std::string GetDataPath() const override { return {}; }
    std::string GetFontPath() const override { return {}; }
    std::string GetLocalePath() const override { return {}; }
    std::string GetXsltPath() const override { return {}; }
    std::string GetModulePath() const override { return {}; }
    std::string GetDownloadPath() const override { return {}; }
    std::string GetCachePath() const override { return {}; }
    std::string GetUpdatePath() const override { return {}; }
    std::string GetProjectDatabasePath() const override { return {}; }
    std::string GetMasterDatabasePath() const override { return {}; }
    std::string GetLogPath() const override { return {}; }
    std::string GetUserProfilePath() const override { return {}; }
};

// 1: MSWPaths, 0: EmptyPaths; anything else throws std::invalid_argument.
std::unique_ptr<IPaths> PathsFactory(int pathInfoType);

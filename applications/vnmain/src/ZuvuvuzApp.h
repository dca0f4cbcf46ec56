#pragma once

#include <vnbase/environment/IPaths.h>
#include <vnproject/Logger.h>

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/snglinst.h>

#include <exception>
#include <memory>
#include <string>

class ChecksumCalculator;
class IFileValidator;
class ModuleInformation;
class ProjectAllocator;
class VTHelpFileProvider;
class ZuvuvuzMainFrame;

// The application object: the start-up sequence, the single-instance mutex, the logger and
// the clean-up at exit.
class ZuvuvuzApp : public wxApp {
public:
    ZuvuvuzApp();
    // Tests hand in the paths of a prepared installation.
    explicit ZuvuvuzApp(std::unique_ptr<IPaths> paths);
    ~ZuvuvuzApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;
    // No exception leaves an event handler: it becomes a message and a log entry.
    void HandleEvent(wxEvtHandler* handler, wxEventFunction func, wxEvent& event) const override;

    // Steps 2 to 22 of the start-up, after the command line was parsed. False ends the program.
    bool RunStartup(const wxArrayString& arguments);
    void Cleanup();

    ZuvuvuzMainFrame* GetMainFrame() const { return m_mainFrame; }
    const IPaths& GetPaths() const { return *m_paths; }
    ILogger* GetLogger() const { return m_logger.get(); }
    void SetLogEnabled(bool enabled) { m_logEnabled = enabled; }
    const wxSingleInstanceChecker* GetSingleInstanceChecker() const { return m_singleInstanceChecker.get(); }
    const wxString& GetMutexName() const { return m_mutexName; }

    // Start-up steps (public so that each can be checked on its own).
    void CreateSingleInstanceChecker();
    void PrepareUserDataFolder();
    void OfferLeftDatabase(const std::string& folder);
    void CopyIfNotExists(const std::string& source, const std::string& target);
    void EnsureDirectory(const std::string& folder);
    bool CheckDataPaths();
    bool CheckPathCharacters(const wxString& path);
    bool CheckResources();
    bool CheckResourceFiles(const wxString& first, const wxString& second, const wxString& third);
    void InitHelpProvider();
    void InitLogger();
    void OpenMasterDatabase();
    void OpenProjectDatabase();
    // Start-up checks of the databases (file named, likely cause given).
    [[noreturn]] void FailDatabase(const std::string& path, const wxString& role, const std::exception& error,
                                   const std::string& key);
    bool OfferBackupRestore(const std::string& path, const wxString& problem);
    void CheckDatabaseVersions();
    [[noreturn]] void FailWrite(const std::string& what);
    void ReportFailedWrites();
    // The singletons and the default language, country and currency, their settings stored at once.
    void InitSingletonsAndDefaults();
    void InitSingletons();
    void InitDefaultCountry();
    void InitDefaultCurrency();
    bool CheckApplicationInstallation();
    void UpgradeProjectDatabase();
    void InstallToolsPackage();
    void CheckProxySettings();
    void LogStartupInfo();
    void CreateMainFrame();
    bool IsRestoreLayoutRequested() const;

    // The folder of the user's data readable by the user alone, and the files in it: a folder
    // found wider is narrowed, or named in a warning when it cannot be.
    void ProtectUserDataFolder(const std::string& folder);
    // Removes the temporaries of writes a killed program left (those of running ones stay).
    void RemoveLeftTemporaries(const std::string& folder);
    // Logs what RemoveLeftTemporaries removed, once the logger exists.
    void LogRemovedTemporaries();
    void LogRepeatedSettings();

private:
    // The database key, an installation setting: it opens the master and the project database.
    std::string DatabaseKey() const;

    // The framework's run-time class "ZuvuvuzApp" (made by the application factory only).
    wxDECLARE_ABSTRACT_CLASS(ZuvuvuzApp);

    // The services the main frame and every project window are given; made at start-up and
    // kept until the application object goes.
    std::unique_ptr<ModuleInformation> m_moduleInformation;
    std::unique_ptr<ProjectAllocator> m_projectAllocator;
    std::unique_ptr<wxSingleInstanceChecker> m_singleInstanceChecker;
    std::unique_ptr<ILogger> m_logger;
    std::unique_ptr<IPaths> m_paths;
    std::unique_ptr<IFileValidator> m_fileValidator;
    std::unique_ptr<ChecksumCalculator> m_checksumCalculator;
    std::unique_ptr<VTHelpFileProvider> m_helpFileProvider;
    bool m_logEnabled = false;
    wxArrayString m_arguments;
    wxString m_mutexName;
    // The database's words for the last refused write of the start-up, for its message.
    std::string m_lastWriteError;
    ZuvuvuzMainFrame* m_mainFrame = nullptr;
    std::vector<std::string> m_removedTemporaries;
    // The key the project database was opened with (the database key, or for one start the data
    // folder's key of an earlier version while another window writes a file not yet rewritten).
    std::string m_projectKey;
};

// The name of the single-instance lock of the program windows on one data folder.
wxString SingleInstanceName(const wxString& mutexName, const std::string& dataFolder);
// The user's locale name from the environment (LC_ALL, LC_MESSAGES, then LANG).
std::string UserLocaleName();
// The system's default country and currency codes from a locale name such as "de_DE.UTF-8".
std::string CountryOfLocale(const std::string& localeName);
std::string CurrencyOfLocale(const std::string& localeName);
// True when http_proxy/https_proxy (either case) names a proxy.
bool SystemHasProxy();
// True when `relative` names a file inside `base` (no absolute path, no way out through "..").
bool StaysInside(const std::string& base, const std::string& relative);

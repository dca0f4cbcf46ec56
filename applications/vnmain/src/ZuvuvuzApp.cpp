#include "ZuvuvuzApp.h"

#include "vnbase/settings/DatabaseCheck.h"

#include <wx/filedlg.h>

#include <memory>

#include "Paths.h"

#include <vnbase/messaging/DatabaseMessages.h>
#include <vnbase/updates/UpdateSignature.h>
#include <vnbase/messaging/FileLogger.h>
#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/settings/Preferences.h>
#include <vnbase/settings/ProjectDatabaseUpdater.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vncommon/ChecksumCalculator.h>
#include <vncommon/Files.h>
#include <vncommon/ReplacingFile.h>
#include <vncommon/VTLocale.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vndbcrypt/InstallationSettings.h>
#include <vngui/app/ImageLoader.h>
#include <vngui/app/UpdateUiMode.h>
#include <vnnet/Network.h>
#include <vnnet/ProxyInfo.h>
#include <vngui/app/VTHelpFileProvider.h>
#include <vnproject/Cryptor.h>
#include <vnproject/ModuleBase.h>
#include <vnproject/ProjectFactory.h>
#include <vnproject/UnitSystemManager.h>

#include <wx/config.h>
#include <wx/convauto.h>
#include <wx/cshelp.h>
#include <wx/filename.h>
#include <wx/fs_arc.h>
#include <wx/fs_mem.h>
#include <wx/filesys.h>
#include <wx/log.h>
#include <wx/splash.h>
#include <wx/xml/xml.h>

#include <algorithm>
#include <fstream>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <locale.h>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {
wxString U(const std::string& text)
{
    return wxString::FromUTF8(text);
}

std::string UserText(const std::string& name, const std::string& def = "")
{
    std::string value;
    ProjectDatabase::GetUserParameter(name, value, def);
    return value;
}

// A start-up failure the program has already put in words: shown as it is, never re-read as a
// database's own message (its text may quote one).
struct StartupProblem : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// How long a start waits for another window starting on the same data folder.
constexpr int kStartLockSeconds = 30;

// Held while a start checks, copies or rewrites the project database and its key: two windows
// started at once must not both rewrite the file, nor one work on the file the other replaces.
class DataFolderLock {
public:
    explicit DataFolderLock(const std::string& folder)
    {
        const std::string file = folder + "start.lock";
        m_fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        // A folder without locks (or one the user may not write) is started on all the same: what
        // goes wrong there is told by the steps themselves.
        if (m_fd < 0)
            return;
        for (int tries = 0; ::flock(m_fd, LOCK_EX | LOCK_NB) != 0; ++tries) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return;
            if (tries >= kStartLockSeconds * 20)
                throw StartupProblem(
                    wxString::Format(_("Another Zuvuvuz window is starting on the data folder %s and did not finish "
                                       "within %d seconds. Please start Zuvuvuz again when it has finished."),
                                     U(folder), kStartLockSeconds)
                        .utf8_string());
            ::usleep(50000);
        }
    }
    ~DataFolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    int m_fd = -1;
};

// A write refused as read-only by a file that another program replaced under this window is
// said as such: the folder and file are not read-only.
wxString ReplacedOrDescribed(vndb::DatabaseFailure failure, const std::string& path)
{
    if (failure == vndb::DatabaseFailure::ReadOnly && ProjectDatabase::IsReplacedOnDisk())
        return wxString::Format(_("The database %s was replaced by another program after this window opened it. "
                                  "Please close Zuvuvuz and start it again."),
                                U(path));
    return database_messages::Describe(failure, path);
}

// What the start says when the key file beside the project database is missing or unreadable:
// a new key would never open the projects, so none is made.
wxString KeyFileProblem(const std::string& database, const std::string& keyFile, bool missing)
{
    return wxString::Format(_("The %s cannot be used:"), _("project database")) + "\n" + U(database) + "\n\n" +
           wxString::Format(missing ? _("Its key file %s is missing.") : _("Its key file %s is damaged."), U(keyFile)) +
           " " +
           _("The key file must stand in your Zuvuvuz data folder, beside the project database; without it the "
             "projects in the database cannot be opened. Put back the key file you kept (a backup's key lies beside "
             "the backup, under the backup's name ending in .key), then start Zuvuvuz again.");
}
} // namespace

std::string UserLocaleName()
{
    // The precedence the C library gives the variables for messages: the first one set counts.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return value;
    }
    return {};
}

std::string CountryOfLocale(const std::string& localeName)
{
    const auto underscore = localeName.find('_');
    if (underscore == std::string::npos || underscore + 3 > localeName.size())
        return {};
    const std::string country = localeName.substr(underscore + 1, 2);
    return std::isupper(static_cast<unsigned char>(country[0])) && std::isupper(static_cast<unsigned char>(country[1]))
               ? country
               : std::string();
}

std::string CurrencyOfLocale(const std::string& localeName)
{
    if (localeName.empty())
        return {};
    locale_t loc = newlocale(LC_MONETARY_MASK, localeName.c_str(), static_cast<locale_t>(nullptr));
    if (!loc)
        return {};
    const locale_t old = uselocale(loc);
    std::string symbol = localeconv()->int_curr_symbol;
    uselocale(old);
    freelocale(loc);
    while (!symbol.empty() && symbol.back() == ' ')
        symbol.pop_back();
    return symbol.size() == 3 ? symbol : std::string();
}

bool StaysInside(const std::string& base, const std::string& relative)
{
    if (relative.empty() || fs::path(relative).is_absolute())
        return false;
    const fs::path root = fs::weakly_canonical(fs::path(base));
    const fs::path full = fs::weakly_canonical(root / relative);
    const auto rel = full.lexically_relative(root);
    return !rel.empty() && *rel.begin() != ".." && rel != ".";
}

wxIMPLEMENT_ABSTRACT_CLASS(ZuvuvuzApp, wxApp);

ZuvuvuzApp::ZuvuvuzApp() : ZuvuvuzApp(PathsFactory(1)) {}

ZuvuvuzApp::ZuvuvuzApp(std::unique_ptr<IPaths> paths)
    : m_paths(std::move(paths)),
      m_checksumCalculator(ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5))
{
    m_fileValidator = std::make_unique<FileValidator>(*m_checksumCalculator);
}

ZuvuvuzApp::~ZuvuvuzApp()
{
    Cleanup();
    m_checksumCalculator.reset();
    m_fileValidator.reset();
    m_paths.reset();
    m_logger.reset();
    m_singleInstanceChecker.reset();
    m_projectAllocator.reset();
    m_moduleInformation.reset();
}

void ZuvuvuzApp::OnInitCmdLine(wxCmdLineParser& parser)
{
    static const wxCmdLineEntryDesc entries[] = {
        {wxCMD_LINE_SWITCH, "l", "log", "Enable logfiles", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_PARAM, nullptr, nullptr, "/restore", wxCMD_LINE_VAL_STRING, wxCMD_LINE_PARAM_OPTIONAL},
        {wxCMD_LINE_NONE, nullptr, nullptr, nullptr, wxCMD_LINE_VAL_NONE, 0}};
    parser.SetDesc(entries);
    parser.SetSwitchChars("-");
}

bool ZuvuvuzApp::OnCmdLineParsed(wxCmdLineParser& parser)
{
    m_logEnabled = parser.Found("l");
    m_arguments.clear();
    for (size_t i = 0; i < parser.GetParamCount(); ++i)
        m_arguments.push_back(parser.GetParam(i));
    // The only word the program takes is "/restore".
    if (!m_arguments.empty() && m_arguments[0].Lower() != "/restore") {
        parser.Usage();
        return false;
    }
    return true;
}

bool ZuvuvuzApp::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    gui_utils::SendIdleUpdatesOnlyWhereAsked();
    return RunStartup(m_arguments);
}

int ZuvuvuzApp::OnExit()
{
    Cleanup();
    return wxApp::OnExit();
}

void ZuvuvuzApp::HandleEvent(wxEvtHandler* handler, wxEventFunction func, wxEvent& event) const
{
    try {
        wxApp::HandleEvent(handler, func, event);
    } catch (const std::exception& e) {
        if (m_logger)
            m_logger->Log(std::string("Error : ") + e.what(), LogSource{"ZuvuvuzApp", "HandleEvent", __LINE__});
        // A failure of the database file is told in words; its own text names the statement.
        const wxString words = database_messages::Describe(e, ProjectDatabase::GetPath());
        ui::MessageBox(words.empty() ? U(e.what()) : words, _("Zuvuvuz Application Error"), wxOK | wxICON_ERROR);
    }
}

void ZuvuvuzApp::Cleanup()
{
    ProjectDatabase::SetWriteFailureHandler({});
    delete wxHelpProvider::Set(nullptr);
    m_helpFileProvider.reset();
    delete wxConfigBase::Set(nullptr);
    Files::RemoveTempFiles();
    Network::Terminate();
}

void ZuvuvuzApp::InitHelpProvider()
{
    // The English book must be there: without it start-up ends (the constructor throws).
    m_helpFileProvider = std::make_unique<VTHelpFileProvider>(m_paths->GetLocalePath(), "en");
}

bool ZuvuvuzApp::RunStartup(const wxArrayString& arguments)
{
    m_arguments = arguments;
    wxSetAssertHandler(nullptr);
    try {
        CreateSingleInstanceChecker();
        wxImage::AddHandler(new wxXPMHandler);
        wxImage::AddHandler(new wxPNGHandler);
        wxImage::AddHandler(new wxJPEGHandler);
        wxImage::AddHandler(new wxGIFHandler);
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        wxFileSystem::AddHandler(new wxArchiveFSHandler);
        InitHelpProvider();
        // What the start says before the databases name the user's language is said in the
        // system's language; InitSingletons then switches to the user's choice.
        VTLocale::ActivateSystemLanguage(m_paths->GetLocalePath());
        wxDialog::EnableLayoutAdaptation(true);
        SetVendorName("Korvane");
        SetAppName("Zuvuvuz2");
        // Message boxes of the framework's log carry the same program name as the windows.
        SetAppDisplayName("Zuvuvuz");
        auto startLock = std::make_unique<DataFolderLock>(m_paths->GetUserDataPath());
        PrepareUserDataFolder();
        if (!CheckDataPaths() || !CheckResources())
            return false;
        InitLogger();
        LogRemovedTemporaries();
        LogRepeatedSettings();
        OpenMasterDatabase();
        OpenProjectDatabase();
        InitSingletonsAndDefaults();
        if (!CheckApplicationInstallation()) {
            Cleanup();
            return false;
        }
        UpgradeProjectDatabase();
        startLock.reset();
        InstallToolsPackage();
        CheckProxySettings();
        LogStartupInfo();
        CreateMainFrame();
        ReportFailedWrites();
        return true;
    } catch (const std::exception& e) {
        const wxString text = wxString("Error : ") + U(e.what());
        if (m_logger)
            m_logger->Log(text.utf8_string(), LogSource{"ZuvuvuzApp", "OnInit", __LINE__});
        // A failure of the database file is told in words; its own text names the statement.
        // What the start has put in words already is shown as it is.
        wxString shown;
        if (!dynamic_cast<const StartupProblem*>(&e)) {
            std::string database = ProjectDatabase::GetPath();
            if (database.empty()) {
                try {
                    database = m_paths->GetUserDataPath() + paths::kProjectDatabase;
                } catch (const std::exception&) {
                }
            }
            shown = database_messages::Describe(e, database);
        }
        if (shown.empty())
            shown = U(e.what());
        // Entered as the start's own failure, under the name of the step that ran it, with the
        // failure's own text: the words above are for the user, the entry is for whoever finds
        // the cause.
        if (wxLog::IsLevelEnabled(wxLOG_Error, wxLOG_COMPONENT))
            wxLogger(wxLOG_Error, __FILE__, __LINE__, "OnInit", wxLOG_COMPONENT).Log("%s", text);
        // The log may never be shown when the program ends now: tell the user directly as well.
        ui::MessageBox(wxString(_("Zuvuvuz could not be started.")) + "\n\n" + shown,
                       _("Zuvuvuz Application Error"), wxOK | wxICON_ERROR | wxCENTRE);
        Cleanup();
        return false;
    }
}

void ZuvuvuzApp::CreateSingleInstanceChecker()
{
    m_mutexName = m_paths->IsPortableInstallation() ? "ZuvuvuzPortableMutex" : "ZuvuvuzMutex";
    // The checker only holds the name; a second instance starts normally.
    m_singleInstanceChecker = std::make_unique<wxSingleInstanceChecker>();
    m_singleInstanceChecker->Create(SingleInstanceName(m_mutexName, m_paths->GetUserDataPath()),
                                    wxFileName::GetTempDir());
}

wxString SingleInstanceName(const wxString& mutexName, const std::string& dataFolder)
{
    // Windows of one data folder are the ones that share (and replace) its database: windows on
    // another folder (another XDG_DATA_HOME, a portable copy) are no other instance of these.
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : dataFolder)
        hash = (hash ^ c) * 1099511628211ull;
    return mutexName + "-" + wxGetUserId() + "-" + wxString::Format("%016llx", static_cast<unsigned long long>(hash));
}

void ZuvuvuzApp::CopyIfNotExists(const std::string& source, const std::string& target)
{
    if (fs::exists(target))
        return;
    if (m_logger) {
        m_logger->Log("file does not exist " + target, LogSource{"ZuvuvuzApp", "CopyIfNotExists", __LINE__});
        m_logger->Log("copy file: " + source, LogSource{"ZuvuvuzApp", "CopyIfNotExists", __LINE__});
    }
    std::error_code ec;
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, ec);
}

void ZuvuvuzApp::EnsureDirectory(const std::string& folder)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        fs::create_directory(folder, ec);
}

void ZuvuvuzApp::OfferLeftDatabase(const std::string& folder)
{
    // The copy a restore writes beside the database and the name it keeps the previous one
    // under: a restore ended half way by an older version of the program, or a file moved by
    // hand, leaves the user's projects there and none under the live name.
    const std::string live = folder + paths::kProjectDatabase;
    fs::path newest;
    fs::file_time_type newestTime{};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = entry.path().filename().string();
        const bool left = (name.rfind("vn6pdata-before-restore-", 0) == 0 && entry.path().extension() == ".db3") ||
                          (name.rfind(std::string(paths::kProjectDatabase) + ".restore-", 0) == 0 &&
                           name.find("-journal") == std::string::npos);
        if (!left || !entry.is_regular_file(ec) || entry.file_size(ec) == 0)
            continue;
        const auto time = entry.last_write_time(ec);
        if (newest.empty() || time > newestTime) {
            newest = entry.path();
            newestTime = time;
        }
    }
    if (newest.empty())
        return;
    const wxString question =
        wxString::Format(_("No project database was found at %s."), U(live)) + "\n\n" +
        wxString::Format(_("The folder holds %s, left there by a database restore that did not finish."),
                         U(newest.string())) +
        "\n\n" +
        _("Do you want to use it as the project database? (No: a new, empty project database is made; the file "
          "stays where it is.)");
    if (ui::MessageBox(question, _("Zuvuvuz User Database"), wxYES_NO | wxICON_WARNING | wxCENTRE) != wxYES)
        return;
    // Copied, so that the file stays as it was found; in place under the live name in one rename
    // once it is whole on disk, with its journal (an interrupted write of its own) beside it.
    const std::string copy = live + ".left-" + std::to_string(::getpid());
    fs::copy_file(newest, copy, fs::copy_options::overwrite_existing, ec);
    if (!ec) {
        const int fd = ::open(copy.c_str(), O_RDWR | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            ec = std::error_code(errno, std::generic_category());
        if (fd >= 0)
            ::close(fd);
    }
    if (!ec && fs::exists(newest.string() + "-journal"))
        fs::copy_file(newest.string() + "-journal", live + "-journal", fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(copy, live, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(copy, ignored);
        throw StartupProblem((wxString::Format(_("%s could not be copied to %s:"), U(newest.string()), U(live)) +
                                  " " + U(ec.message()))
                                     .utf8_string());
    }
}

void ZuvuvuzApp::ProtectUserDataFolder(const std::string& folder)
{
    // A portable installation keeps the user's data in its own data folder, which is not the
    // user's alone to narrow.
    if (m_paths->IsPortableInstallation())
        return;
    struct stat st {};
    if (::stat(folder.c_str(), &st) == 0 && (st.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        ui::MessageBox(wxString::Format(_("The folder of your Zuvuvuz data %s can be read by other users of this "
                                          "computer, and its permissions cannot be narrowed: %s"),
                                        U(folder), U(std::strerror(errno))),
                       _("Zuvuvuz User Database"), wxOK | wxICON_WARNING | wxCENTRE);
    // What earlier versions left readable to others: the databases (with their journals and
    // backups) and the log files.
    std::error_code ec;
    const auto narrow = [](const fs::path& file) {
        struct stat fileStat {};
        if (::lstat(file.c_str(), &fileStat) == 0 && S_ISREG(fileStat.st_mode) && (fileStat.st_mode & 077) != 0)
            (void)::chmod(file.c_str(), 0600);
    };
    for (const auto& entry : fs::directory_iterator(folder, ec))
        narrow(entry.path());
    for (const auto& entry : fs::directory_iterator(fs::path(folder) / paths::kLogFolder, ec))
        narrow(entry.path());
}

void ZuvuvuzApp::RemoveLeftTemporaries(const std::string& folder)
{
    // What a program killed in the middle of a write left behind: the temporaries of exports,
    // prints and spreadsheets (in the data folder and in the folder exports are proposed in) and
    // the part-written copies of backups, key and database (a restore's copy is a whole database
    // and is offered, not removed).
    std::vector<std::string> removed = ReplacingFile::RemoveLeftBehind(fs::path(folder).string());
    // A backup cut off wherever the user chose to put it, as the data folder names it.
    const std::vector<std::string> backupParts = startup_check::RemoveLeftBackupParts(folder);
    removed.insert(removed.end(), backupParts.begin(), backupParts.end());
    const std::string profile = m_paths->GetUserProfilePath();
    if (!profile.empty()) {
        const std::vector<std::string> more = ReplacingFile::RemoveLeftBehind(profile, false);
        removed.insert(removed.end(), more.begin(), more.end());
    }
    // A restore's copy is offered while no database stands under the live name; beside the live
    // database it is a restore that did not finish, and the backup it came from is still there.
    std::error_code ec;
    const bool live = fs::exists(fs::path(folder) / paths::kProjectDatabase, ec);
    const auto removeIn = [&](const std::string& where, const std::string& prefix) {
        for (const auto& entry : fs::directory_iterator(where, ec)) {
            std::string name = entry.path().filename().string();
            if (name.rfind(prefix, 0) != 0)
                continue;
            if (name.size() > 8 && name.compare(name.size() - 8, 8, "-journal") == 0)
                name.resize(name.size() - 8);
            for (const char* mark : {".rekey-", ".left-", ".part-", ".restore-"}) {
                const std::size_t at = name.rfind(mark);
                if (at == std::string::npos || (!live && std::strcmp(mark, ".restore-") == 0))
                    continue;
                const std::string pid = name.substr(at + std::strlen(mark));
                if (pid.empty() || pid.size() > 9 || pid.find_first_not_of("0123456789") != std::string::npos)
                    continue;
                const pid_t owner = static_cast<pid_t>(std::stol(pid));
                if (owner == ::getpid() || ::kill(owner, 0) == 0 || errno == EPERM)
                    continue;
                if (entry.is_regular_file(ec) && fs::remove(entry.path(), ec))
                    removed.push_back(entry.path().string());
            }
        }
    };
    removeIn(folder, std::string());
    // Backups are proposed in the data folder; one written to the home folder under the name
    // proposed for it is the program's as well.
    if (!profile.empty())
        removeIn(profile, "vn6pdata-backup-");
    m_removedTemporaries.insert(m_removedTemporaries.end(), removed.begin(), removed.end());
}

void ZuvuvuzApp::LogRemovedTemporaries()
{
    if (m_logger)
        for (const std::string& file : m_removedTemporaries)
            m_logger->Log("Removed what an interrupted write left: " + file,
                          LogSource{"ZuvuvuzApp", "RemoveLeftTemporaries", __LINE__});
    m_removedTemporaries.clear();
}

void ZuvuvuzApp::LogRepeatedSettings()
{
    // A setting given twice in the settings file is read from one of its lines, or from its
    // environment variable; the log says which, by name and line number only (the database key
    // is a secret).
    if (!m_logger)
        return;
    const fs::path file = InstallationSettingsFile(m_paths->GetExecutablePath());
    std::ifstream in(file);
    for (const vndbcrypt::RepeatedSetting& repeated : vndbcrypt::FindRepeatedSettings(in))
        m_logger->Log(vndbcrypt::DescribeRepeatedSetting(file, repeated),
                      LogSource{"ZuvuvuzApp", "LogRepeatedSettings", __LINE__});
}

void ZuvuvuzApp::PrepareUserDataFolder()
{
    const std::string user = m_paths->GetUserDataPath();
    const std::string data = m_paths->GetDataPath();
    ProtectUserDataFolder(user);
    RemoveLeftTemporaries(user);
    if (!fs::exists(user + paths::kProjectDatabase))
        OfferLeftDatabase(user);
    CopyIfNotExists(data + paths::kProjectDatabaseTemplate, user + paths::kProjectDatabase);
    std::error_code ec;
    if (!m_paths->IsPortableInstallation())
        fs::permissions(user + paths::kProjectDatabase, fs::perms::owner_read | fs::perms::owner_write, ec);
    CopyIfNotExists(data + paths::kDefaultLogo, user + paths::kDefaultLogo);
    EnsureDirectory(m_paths->GetCachePath());
    EnsureDirectory(m_paths->GetDownloadPath());
    EnsureDirectory(m_paths->GetUpdatePath());
}

bool ZuvuvuzApp::CheckPathCharacters(const wxString& path)
{
    wxString bad;
    if (path.Contains("#"))
        bad += "#";
    if (path.Contains("%"))
        bad += "%";
    if (bad.empty())
        return true;
    ui::MessageBox(path + "\n" + _("Illegal character(s) in path: ") + bad, _("Zuvuvuz Resource Error"),
                   wxOK | wxICON_ERROR | wxCENTRE);
    Cleanup();
    return false;
}

bool ZuvuvuzApp::CheckDataPaths()
{
    return CheckPathCharacters(U(m_paths->GetDataPath())) && CheckPathCharacters(U(m_paths->GetUserDataPath()));
}

bool ZuvuvuzApp::CheckResources()
{
    const std::string data = m_paths->GetDataPath();
    return CheckResourceFiles(U(m_paths->GetUserDataPath() + paths::kProjectDatabase), U(data + paths::kMasterDatabase),
                              U(data + "zuvuvuz.jpg"));
}

bool ZuvuvuzApp::CheckResourceFiles(const wxString& first, const wxString& second, const wxString& third)
{
    wxString text = _("Zuvuvuz Base module resource(s) not found:\n");
    bool ok = true;
    for (const wxString& path : {first, second, third}) {
        if (!wxFileName::FileExists(path)) {
            text += "\n" + path;
            ok = false;
        }
    }
    if (ok)
        return true;
    ui::MessageBox(text, _("Zuvuvuz Resource Error"), wxOK | wxICON_ERROR | wxCENTRE);
    Cleanup();
    return false;
}

void ZuvuvuzApp::InitLogger()
{
    if (m_logEnabled)
        m_logger = std::make_unique<FileLogger>(U(m_paths->GetLogPath()));
    else
        m_logger = std::make_unique<EmptyLogger>();
    m_paths->SetLogger(m_logger.get());
}

std::string ZuvuvuzApp::DatabaseKey() const
{
    return vndbcrypt::LoadDatabaseKey(InstallationSettingsFile(m_paths->GetExecutablePath()));
}

void ZuvuvuzApp::FailDatabase(const std::string& path, const wxString& role, const std::exception& error,
                              const std::string& key)
{
    const startup_check::Diagnosis diagnosis = startup_check::DiagnoseDatabase(path, key);
    if (m_logger)
        m_logger->Log("Database " + path + " unusable: " + error.what() + " / " + diagnosis.detail,
                      LogSource{"ZuvuvuzApp", "FailDatabase", __LINE__});
    wxString message = startup_check::DescribeProblem(path, role, diagnosis);
    if (message.empty()) {
        // The file is sound, but a statement failed on it (a table it lacks): said in words, the
        // statement itself goes to the log only.
        wxString cause = database_messages::Describe(error, path);
        if (cause.empty())
            cause = U(error.what());
        message = wxString::Format(_("The %s cannot be used:"), role) + "\n" + U(path) + "\n\n" + cause;
    }
    throw StartupProblem(message.utf8_string());
}

void ZuvuvuzApp::OpenMasterDatabase()
{
    const std::string path = m_paths->GetDataPath() + paths::kMasterDatabase;
    // Read whole once and matched against the statements the program reads it with, before any
    // project is touched: a damaged page or a missing table would otherwise show only later, as
    // a design or an import that fails with the database's own words.
    // Every table holds rows as installed; only the user's scripts and the file checksums (an
    // installation may check no files) may stand empty.
    static const std::vector<std::string> mayBeEmpty = {"checksums", "scripts"};
    const startup_check::Diagnosis diagnosis =
        startup_check::DiagnoseDatabase(path, DatabaseKey(), true, MasterDatabase::GetStatementTexts(), &mayBeEmpty);
    if (diagnosis.state != startup_check::DatabaseState::Ok) {
        if (m_logger)
            m_logger->Log("Master database " + path + " unusable: " + diagnosis.detail,
                          LogSource{"ZuvuvuzApp", "OpenMasterDatabase", __LINE__});
        wxString message = startup_check::DescribeProblem(path, _("master database"), diagnosis);
        // Only the key is the user's to set right; any other fault is the installation's file.
        if (diagnosis.state != startup_check::DatabaseState::WrongKey)
            message += "\n\n" + wxString(_("Please install Zuvuvuz again to replace the master database."));
        throw StartupProblem(message.utf8_string());
    }
    try {
        MasterDatabase::OpenDB(path, DBType(0));
        MasterDatabase::Decrypt(DatabaseKey());
        // Keying does not read the file: a wrong key or a damaged file shows on the first query.
        MasterDatabase::GetMasterVersion();
    } catch (const std::exception& e) {
        FailDatabase(path, _("master database"), e, DatabaseKey());
    }
}

bool ZuvuvuzApp::OfferBackupRestore(const std::string& path, const wxString& problem)
{
    const wxString caption = _("Zuvuvuz User Database Restore");
    const wxString inUse = _("Another Zuvuvuz window is running and holds the database, so no backup can be "
                             "restored now. Please close every Zuvuvuz window and start Zuvuvuz again.");
    // Another running program window keeps the database open and keeps writing to it (and to
    // its journal beside it, which would then be played into the restored file): the file is
    // only replaced when no other window holds it.
    if (m_singleInstanceChecker && m_singleInstanceChecker->IsAnotherRunning()) {
        ui::MessageBox(problem + "\n\n" + inUse, caption, wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    if (ui::MessageBox(problem + "\n\n" + _("Do you want to restore a database backup now?"), caption,
                       wxYES_NO | wxICON_ERROR | wxCENTRE) != wxYES)
        return false;
    const wxString backup = ui::ChooseFile(nullptr, _("Choose the database backup file to be restored."),
                                           U(m_paths->GetUserDataPath()), wxString(),
                                           wxString(_("Zuvuvuz Database Files")) + " (*.db3)|*.db3",
                                           wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (backup.empty())
        return false;
    // The damaged file is kept beside the restored one: it may still hold something to rescue.
    const std::string kept =
        m_paths->GetUserDataPath() + "vn6pdata-damaged-" + wxDateTime::Now().Format("%Y-%m-%d_%H-%M-%S").utf8_string() + ".db3";
    const startup_check::RestoreOutcome outcome =
        startup_check::RestoreBackup(path, backup.utf8_string(), DatabaseKey(), kept);
    switch (outcome.state) {
    case startup_check::RestoreState::Restored:
        break;
    case startup_check::RestoreState::InUse:
        ui::MessageBox(problem + "\n\n" + inUse, caption, wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    case startup_check::RestoreState::BadBackup:
        ui::MessageBox(outcome.reason, caption, wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    case startup_check::RestoreState::Failed:
        ui::MessageBox(wxString(_("Zuvuvuz User Database restore failed.")) +
                           (outcome.reason.empty() ? "" : "\n\n" + outcome.reason),
                       caption, wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    if (m_logger)
        m_logger->Log("Damaged project database kept as " + kept + "; restored from " + backup.utf8_string(),
                      LogSource{"ZuvuvuzApp", "OfferBackupRestore", __LINE__});
    return true;
}

void ZuvuvuzApp::OpenProjectDatabase()
{
    const std::string path = m_paths->GetUserDataPath() + paths::kProjectDatabase;
    const std::string keyFile = m_paths->GetUserDataPath() + vndbcrypt::kUserKeyFile;
    std::error_code ec;
    std::string key = DatabaseKey();
    // A damaged page would otherwise show only as settings read as defaults and writes that
    // fail unseen: the whole file is checked once before it is used.
    startup_check::Diagnosis diagnosis = startup_check::DiagnoseDatabase(path, key);
    if (diagnosis.state == startup_check::DatabaseState::ForeignLog) {
        // A log the program never writes would be read into the database (and into a restored
        // one as well): it is kept aside, as a damaged database is, and the database is used
        // without it.
        const wxString problem = startup_check::DescribeProblem(path, _("project database"), diagnosis);
        std::string error;
        const std::string kept = startup_check::MoveForeignLogAside(
            path, wxDateTime::Now().Format("%Y-%m-%d_%H-%M-%S").utf8_string(), error);
        if (kept.empty())
            throw StartupProblem((problem + "\n\n" + _("It cannot be moved aside:") + " " + U(error)).utf8_string());
        if (m_logger)
            m_logger->Log("Write-ahead log beside " + path + " kept as " + kept,
                          LogSource{"ZuvuvuzApp", "OpenProjectDatabase", __LINE__});
        ui::MessageBox(problem + "\n\n" + wxString::Format(_("It was moved aside to %s; the database is used without it."),
                                                           U(kept)),
                       _("Zuvuvuz User Database"), wxOK | wxICON_WARNING | wxCENTRE);
        diagnosis = startup_check::DiagnoseDatabase(path, key);
    }
    if (diagnosis.state == startup_check::DatabaseState::WrongKey) {
        // Earlier versions wrote the project database under a key of the data folder's own, kept
        // in its key file: such a database is written anew under the database key.
        if (!fs::exists(keyFile, ec)) {
            if (m_logger)
                m_logger->Log("Project database " + path + " opens under no key the program has",
                              LogSource{"ZuvuvuzApp", "OpenProjectDatabase", __LINE__});
            throw StartupProblem(KeyFileProblem(path, keyFile, true).utf8_string());
        }
        std::string folderKey;
        try {
            folderKey = vndbcrypt::ReadDatabaseKeyFile(keyFile);
        } catch (const std::exception& e) {
            if (m_logger)
                m_logger->Log(std::string("Project database key file: ") + e.what(),
                              LogSource{"ZuvuvuzApp", "OpenProjectDatabase", __LINE__});
            throw StartupProblem(KeyFileProblem(path, keyFile, false).utf8_string());
        }
        const startup_check::Diagnosis underFolderKey = startup_check::DiagnoseDatabase(path, folderKey);
        // Damaged or locked under its own key: that is what is wrong with it.
        if (underFolderKey.state != startup_check::DatabaseState::WrongKey)
            diagnosis = underFolderKey;
        if (underFolderKey.state == startup_check::DatabaseState::Ok) {
            if (ProjectDatabase::IsHeldByAnotherProcess(path)) {
                // Another window writes into this file: it is not replaced under it. This window
                // works under the folder's key, and a later start writes the file anew.
                key = folderKey;
            } else {
                const std::string failure = startup_check::RekeyDatabase(path, folderKey, key);
                if (m_logger)
                    m_logger->Log("Project database " + path +
                                      (failure.empty() ? " now under the database key" : " not rekeyed: " + failure),
                                  LogSource{"ZuvuvuzApp", "OpenProjectDatabase", __LINE__});
                if (!failure.empty())
                    throw StartupProblem((wxString::Format(_("The %s cannot be used:"), _("project database")) +
                                              "\n" + U(path) + "\n\n" +
                                              _("It could not be written under the database key:") + " " +
                                              U(failure))
                                                 .utf8_string());
                // The key file stays as it is, never written again: backups that the versions
                // before the ".key" beside each backup wrote under it still restore with it.
            }
        }
    }
    if (diagnosis.state != startup_check::DatabaseState::Ok) {
        const wxString problem = startup_check::DescribeProblem(path, _("project database"), diagnosis);
        if (m_logger)
            m_logger->Log("Project database " + path + " unusable: " + diagnosis.detail,
                          LogSource{"ZuvuvuzApp", "OpenProjectDatabase", __LINE__});
        const bool restorable = diagnosis.state == startup_check::DatabaseState::Damaged ||
                                diagnosis.state == startup_check::DatabaseState::Foreign;
        if (!restorable || !OfferBackupRestore(path, problem))
            throw StartupProblem(problem.utf8_string());
    }
    try {
        ProjectDatabase::OpenDB(path, DBType(0));
        ProjectDatabase::Decrypt(key);
        ProjectDatabase::GetFolderTreeEntries(1);
    } catch (const std::exception& e) {
        FailDatabase(path, _("project database"), e, key);
    }
    CheckDatabaseVersions();
    m_projectKey = key;
    ZuvuvuzMainFrame::SetDatabaseKey(key, DatabaseKey());
    // Until the main frame's report takes over, a refused write of the start-up is kept for its
    // message (FailWrite).
    ProjectDatabase::SetWriteFailureHandler(
        [this](const std::string&, const std::string& error) { m_lastWriteError = error; });
}

void ZuvuvuzApp::ReportFailedWrites()
{
    const std::string path = m_paths->GetUserDataPath() + paths::kProjectDatabase;
    // A write the file refuses later on is logged each time and shown once, naming the file.
    auto shown = std::make_shared<bool>(false);
    ProjectDatabase::SetWriteFailureHandler([this, path, shown](const std::string& name, const std::string& error) {
        if (m_logger)
            m_logger->Log("Writing " + name + " to " + path + " failed: " + error,
                          LogSource{"ZuvuvuzApp", "ReportFailedWrites", __LINE__});
        if (*shown)
            return;
        *shown = true;
        const vndb::DatabaseFailure failure = vndb::ClassifyDatabaseMessage(error);
        const wxString cause = ReplacedOrDescribed(failure, path);
        wxString text = cause.empty() ? wxString::Format(_("Writing %s failed; the file may be damaged, full or "
                                                           "read-only."), U(name)) + "\n\n" + U(path)
                                      : wxString::Format(_("Writing %s failed."), U(name)) + "\n\n" + cause;
        // A file that is only locked, full or read-only needs no backup.
        if (cause.empty() || failure == vndb::DatabaseFailure::Damaged)
            text += wxString("\n\n") + _("Please restore a database backup.");
        ui::MessageBox(text, _("Zuvuvuz User Database"), wxOK | wxICON_ERROR | wxCENTRE);
    });
}

void ZuvuvuzApp::CheckDatabaseVersions()
{
    // A project database of a newer installation is refused here as a restore refuses it.
    const wxString problem = startup_check::CheckVersions(
        m_paths->GetUserDataPath() + paths::kProjectDatabase, UserText("db_version", "1"),
        m_paths->GetDataPath() + paths::kMasterDatabase, MasterDatabase::GetGlobalParameter("db_version").pvalue);
    if (!problem.empty())
        throw StartupProblem(problem.utf8_string());
}

void ZuvuvuzApp::FailWrite(const std::string& what)
{
    const std::string path = m_paths->GetUserDataPath() + paths::kProjectDatabase;
    const wxString cause = ReplacedOrDescribed(vndb::ClassifyDatabaseMessage(m_lastWriteError), path);
    throw StartupProblem(
        (wxString::Format(_("The %s cannot be used:"), _("project database")) + "\n" + U(path) + "\n\n" +
         (cause.empty() ? wxString::Format(_("Writing %s failed; the file may be damaged, full or read-only."), U(what))
                        : wxString::Format(_("Writing %s failed."), U(what)) + "\n\n" + cause))
            .utf8_string());
}

void ZuvuvuzApp::InitSingletonsAndDefaults()
{
    // The language, country and currency a first start stores are committed together: each
    // commit waits for the disk several times. Where no transaction can be begun (the file is
    // locked or read-only) each write goes on its own and reports its failure as it does.
    std::unique_ptr<ProjectDatabase::Transaction> writes;
    try {
        writes = std::make_unique<ProjectDatabase::Transaction>();
    } catch (const std::exception&) {
    }
    InitSingletons();
    InitDefaultCountry();
    InitDefaultCurrency();
    if (!writes)
        return;
    try {
        writes->Commit();
    } catch (const std::exception& e) {
        m_lastWriteError = e.what();
        FailWrite("/Settings/Currency");
    }
}

void ZuvuvuzApp::InitSingletons()
{
    Network::Initialize();
    // The addresses of the connection test and of the rate feed are settings of the installation.
    const std::string folder = m_paths->GetExecutablePath();
    if (const auto address = ReadInstallationSetting(folder, "connection_test_address"))
        Network::SetConnectionTestAddress(U(*address));
    if (const auto address = ReadInstallationSetting(folder, "currency_feed_address"))
        Network::SetCurrencyFeedAddress(U(*address));
    ProjectFactory::Initialize(U(m_paths->GetExecutablePath()), U(m_paths->GetModulePath()));
    m_moduleInformation = std::make_unique<VtModuleInformation>();
    m_projectAllocator = std::make_unique<VtProjectAllocator>();
    UnitSystemManager::Init();
    VTLocale::Init(m_paths->GetLocalePath());
    if (!m_helpFileProvider->ChangeHelpFile(VTLocale::GetName())) {
        wxLogError("%s", "Changing help file failed.");
        if (m_logger)
            m_logger->Log("Changing help file failed.", LogSource{"ZuvuvuzApp", "InitSingletons", __LINE__});
    }
    // Stored proxy passwords and service logins are scrambled with the installation's key
    // material. Without it the start stops here, naming the setting, rather than failing at the
    // first password the user stores; the first use of the cipher is also made here, on the
    // main thread, before any worker thread may use it.
    if (const std::string missing = MissingCredentialSetting(folder); !missing.empty())
        throw StartupProblem(wxString::Format(_("The installation setting %s is missing from %s."), U(missing),
                                              U(InstallationSettingsFile(folder).string()))
                                 .utf8_string());
    Cryptor::DecryptString(Cryptor::EncryptString(std::string("zuvuvuz")));
    // Pictures of the windows come from the graphics archive in the data folder.
    ImageLoader::Init(U(m_paths->GetDataPath()));
    UpdateSignature::SetPublicKeyFile(U(m_paths->GetDataPath() + "update-signing-key.pem"));
    // The preferences' "update rates" button fetches the rates through the network layer.
    Preferences::SetRateUpdater([] {
        wxString error;
        const bool ok = Network::UpdateCurrencyConversionRates(&error);
        return std::make_pair(error, ok);
    });
}

void ZuvuvuzApp::InitDefaultCountry()
{
    std::string def = CountryOfLocale(UserLocaleName());
    if (def.empty())
        def = "EU";
    const std::string value = UserText("/Settings/Country", def);
    if (!ProjectDatabase::SetUserParameter("/Settings/Country", value))
        FailWrite("/Settings/Country");
}

void ZuvuvuzApp::InitDefaultCurrency()
{
    std::string def = CurrencyOfLocale(UserLocaleName());
    if (def.empty())
        def = "EUR";
    const std::string value = UserText("/Settings/Currency", def);
    if (!ProjectDatabase::SetUserParameter("/Settings/Currency", value))
        FailWrite("/Settings/Currency");
}

bool ZuvuvuzApp::CheckApplicationInstallation()
{
    wxString message;
    bool ok = false;
    const CheckInstallation::Result result = CheckInstallation::Check();
    if (result == CheckInstallation::NoResult) {
        message = _("Unknown error occurred while checking application installation.");
    } else if (result == CheckInstallation::UpdateRequired) {
        message = wxString(_("Your Zuvuvuz installation is not up-to-date.")) + "\n\n" +
                  _("Please update your Zuvuvuz installation.");
    } else {
        const auto list = MasterDatabase::GetChecksums("BASE", "DATA");
        const std::string program = m_paths->GetExecutablePath();
        // A listed name must stay inside the program folder; anything else counts as damaged.
        // The files themselves are judged by the application's file validator, below the
        // parent of the data folder, with the validator's own rules.
        ok = std::all_of(list.begin(), list.end(),
                         [&](const DBObjects::Checksum& row) { return StaysInside(program, row.filename); }) &&
             m_fileValidator->ValidateCheckSums(U(m_paths->GetDataPath()), list);
        if (!ok)
            message = _("One or more corrupted files were detected.\nReinstallation of the Zuvuvuz Software may "
                        "solve the problem.");
    }
    if (!message.empty())
        ui::MessageBox(message + "\n\n" + _("The application will be terminated."), _("Zuvuvuz Application Error"),
                       wxOK | wxICON_ERROR | wxCENTRE);
    return ok;
}

void ZuvuvuzApp::UpgradeProjectDatabase()
{
    // The scripts open the project database themselves, under the key it was opened with.
    LuaUtil::SetDatabaseKey(m_projectKey);
    const auto outcome = ProjectDatabaseUpdater::Update(m_paths->GetUserDataPath() + paths::kProjectDatabase, true,
                                                        std::make_unique<LuaUtil>(false));
    if (outcome == ProjectDatabaseUpdater::Outcome::Failed) {
        if (m_logger)
            m_logger->Log("Project database upgrade failed; the database was left at its previous version.",
                          LogSource{"ZuvuvuzApp", "UpgradeProjectDatabase", __LINE__});
        ui::MessageBox(wxString(_("The Zuvuvuz User Database could not be upgraded.")) + "\n\n" +
                           _("It was left unchanged; the upgrade is tried again at the next start."),
                       _("Zuvuvuz Application Error"), wxOK | wxICON_WARNING | wxCENTRE);
    }
}

void ZuvuvuzApp::InstallToolsPackage()
{
    wxLogNull quiet;
    const wxString location =
        wxFileSystem::FileNameToURL(wxFileName(U(m_paths->GetDataPath() + "qdocconfig.zrc")));
    wxFileSystem fsys;
    std::unique_ptr<wxFSFile> sumFile(fsys.OpenFile(location + "#zip:checksum.txt"));
    if (!sumFile)
        return;
    wxString stored;
    {
        wxInputStream* in = sumFile->GetStream();
        std::string bytes;
        char buffer[512];
        while (in->CanRead()) {
            in->Read(buffer, sizeof buffer);
            if (in->LastRead() == 0)
                break;
            bytes.append(buffer, in->LastRead());
        }
        // Read as text: a byte-order mark (UTF-8, UTF-16 or UTF-32) names the encoding and is dropped.
        stored = wxString(bytes.data(), wxConvAuto(), bytes.size());
        stored.Trim(false);
        stored = stored.BeforeFirst(' ').BeforeFirst('\t').BeforeFirst('\n').BeforeFirst('\r');
    }
    std::unique_ptr<wxFSFile> xmlFile(fsys.OpenFile(location + "#zip:qdocconfig.xml", wxFS_READ | wxFS_SEEKABLE));
    if (!xmlFile)
        return;
    wxInputStream* xml = xmlFile->GetStream();
    if (m_checksumCalculator->CalculateChecksum(*xml) != stored)
        return;
    xml->SeekI(0);
    wxXmlDocument doc;
    if (!doc.Load(*xml) || !doc.GetRoot() || doc.GetRoot()->GetName() != "zuvuvuz-qdoc")
        return;
    const std::string base = m_paths->GetResourcePath("");
    auto number = [](const wxString& text) {
        long value = 0;
        text.ToLong(&value);
        return static_cast<int>(value);
    };
    for (wxXmlNode* group = doc.GetRoot()->GetChildren(); group; group = group->GetNext()) {
        if (group->GetType() != wxXML_ELEMENT_NODE)
            continue;
        for (wxXmlNode* e = group->GetChildren(); e; e = e->GetNext()) {
            if (group->GetName() == "folders" && e->GetName() == "folder") {
                ProjectDatabase::InsertFolder(number(e->GetAttribute("id")), e->GetAttribute("name").utf8_string(),
                                              number(e->GetAttribute("parent")));
            } else if (group->GetName() == "files" && e->GetName() == "file") {
                const std::string key = e->GetAttribute("id").utf8_string();
                const int folder = number(e->GetAttribute("folder"));
                DBObjects::Tool tool = ProjectDatabase::GetTool(key);
                const std::string filename = e->GetAttribute("filename").utf8_string();
                // A name leading out of the resources folder is never stored.
                if (!ToolList::IsResourceFileName(e->GetAttribute("filename")))
                    continue;
                int tid = 0;
                if (tool.tid == -1) {
                    tid = ProjectDatabase::GetNextToolId();
                    tool = DBObjects::Tool{tid, key, "KVS", filename, e->GetAttribute("description").utf8_string(),
                                           e->GetAttribute("checksum").utf8_string(), "", "", "", -1};
                    ProjectDatabase::InsertTool(tool);
                } else {
                    tid = tool.tid;
                    // A stored name is only acted on inside the program folder.
                    if (tool.filename != filename && StaysInside(base, tool.filename)) {
                        std::error_code ec;
                        fs::remove(fs::path(base) / tool.filename, ec);
                    }
                    tool.filename = filename;
                    tool.title = e->GetAttribute("description").utf8_string();
                    tool.checksum = e->GetAttribute("checksum").utf8_string();
                    tool.workdir.clear();
                    tool.params.clear();
                    tool.iconfile.clear();
                    tool.iconindex = -1;
                    ProjectDatabase::UpdateTool(tool);
                }
                ProjectDatabase::InsertFolderTools(folder, tid);
            }
        }
    }
}

void ZuvuvuzApp::CheckProxySettings()
{
    bool checked = false;
    ProjectDatabase::GetUserParameter("/Settings/ProxyChecked", checked, false);
    if (checked)
        return;
    // The system's proxy for the network layer's test addresses, read as every other network
    // operation reads it.
    const ProxyInfo proxies(std::make_unique<ProxySettingsMSW>());
    const bool userProxy = UserText("proxy.use") == "true";
    if (proxies.IsProxyCheckByUserRequired(userProxy))
        ui::MessageBox(wxString(_("Your system seems to use a proxy server for Internet access.")) + "\n\n" +
                           _("Please check your network settings in the Zuvuvuz preferences."),
                       _("Check Zuvuvuz Network Settings"), wxOK | wxICON_INFORMATION | wxCENTRE);
    ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 1);
}

void ZuvuvuzApp::LogStartupInfo()
{
    const int master = MasterDatabase::GetMasterVersion();
    const int base = ProjectFactory::GetBaseModuleVersion();
    const std::string version = MasterDatabase::GetGlobalParameter("zuvuvuz.version").pvalue;
    const std::string program =
        version + " [Base " + std::to_string(base) + " / Master Data " + std::to_string(master) + "]";
    const std::string message = "**** Zuvuvuz started ****\nProgram version: " + program +
                                "\nProjectdatabase version: " + UserText("db_version") +
                                "\nLocale: " + VTLocale::GetName() +
                                "\nBuildnumber: " + MasterDatabase::GetGlobalParameter("zuvuvuz.buildno").pvalue + "\n";
    if (m_logger)
        m_logger->Log(message, LogSource{"ZuvuvuzApp", "LogStartupInfo", __LINE__});
}

bool ZuvuvuzApp::IsRestoreLayoutRequested() const
{
    if (!m_arguments.empty() && m_arguments[0].Lower() == "/restore")
        return true;
    return UserText("restore_layout") == "Y";
}

void ZuvuvuzApp::CreateMainFrame()
{
    if (!m_moduleInformation || !m_projectAllocator)
        return;
    const bool restore = IsRestoreLayoutRequested();
    m_mainFrame = new ZuvuvuzMainFrame(*m_paths, *m_logger, *m_moduleInformation, *m_projectAllocator,
                                       *m_fileValidator, *m_helpFileProvider, restore, nullptr, 10000,
                                       "Korvane Zuvuvuz", wxDefaultPosition, wxSize(600, 500),
                                       (wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN) | wxTAB_TRAVERSAL);
    wxBitmap splash;
    {
        wxLogNull quiet;
        splash.LoadFile(U(m_paths->GetDataPath() + "zuvuvuz.jpg"), wxBITMAP_TYPE_JPEG);
    }
    // The splash screen closes itself after six seconds.
    if (splash.IsOk()) {
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_SCREEN | wxSPLASH_TIMEOUT, 6000, m_mainFrame, wxID_ANY,
                           wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxSTAY_ON_TOP);
        wxYield();
    }
    m_mainFrame->Show();
    SetTopWindow(m_mainFrame);
}

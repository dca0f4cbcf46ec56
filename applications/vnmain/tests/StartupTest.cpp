#include "Paths.h"
#include "WindowShot.h"
#include "ZuvuvuzApp.h"

#include <vnbase/projectwindow/AskNewTypeDialog.h>
#include <vnbase/exchange/ExchangeFiles.h>
#include <vnbase/mainwindow/FolderTreeCtrl.h>
#include <vnbase/mainwindow/MainFrame.h>
#include <vnbase/project/MetaProject.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/ModuleCombineWidget.h>
#include <vnbase/projectwindow/ProjectFrame.h>
#include <vnbase/projectwindow/ProjectInformationPanel.h>
#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/mainwindow/ProjectListView.h>
#include <vnbase/mainwindow/ToolList.h>
#include <vnbase/environment/UiHooks.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndb/MasterDatabase.h>
#include <vndb/ProjectDatabase.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>
#include <vngui/controls/CheckTreeCtrl.h>
#include <vnproject/Logger.h>
#include <vnproject/ProjectFactory.h>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <wx/aui/auibook.h>
#include <wx/listctrl.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/sstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>
#include <wx/textctrl.h>
#include <wx/cmdline.h>
#include <wx/log.h>
#include <wx/wx.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <vector>
#include <fstream>

namespace fs = std::filesystem;

namespace {
wxAppConsole* g_testApp = nullptr;
struct WxEnvironment : ::testing::Environment {
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vnmain_tests";
        static char* argv[] = {name, nullptr};
        g_testApp = new wxApp;
        wxApp::SetInstance(g_testApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
        wxInitAllImageHandlers();
        // Logged errors go to the test's output. The toolkit's own target would keep the error
        // of a refused start and show it in a modal box, waiting for a click, when the toolkit
        // is ended.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        m_started = true;
    }
    // The toolkit is ended as the program ends it: its modules, image and file system handlers
    // and stock objects are freed, so that what remains at exit is a leak of its own.
    void TearDown() override
    {
        if (!m_started)
            return;
        m_started = false;
        wxApp::SetInstance(g_testApp);
        wxTheApp->OnExit();
        wxEntryCleanup();
        g_testApp = nullptr;
    }
    bool m_started = false;
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

// A copy of the installation in a temporary folder with its own HOME and XDG_DATA_HOME.
class Startup : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_root = fs::temp_directory_path() / ("vnmain_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        m_program = m_root / "program";
        fs::create_directories(m_program / "data");
        // The whole data folder: start-up checks its files against the catalogue's checksums.
        for (const auto& entry : fs::directory_iterator(fs::path(VN_DATA_DIR)))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), m_program / "data" / entry.path().filename());
        // The catalogues and help books: without the English help book the program does not start.
        fs::create_directory_symlink(fs::path(VN_DIST_DIR) / "locale", m_program / "locale");
        fs::copy_file(fs::path(VN_DIST_DIR) / "zuvuvuz.conf", m_program / "zuvuvuz.conf");
        setenv("HOME", (m_root / "home").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "xdg").c_str(), 1);
        unsetenv("ZUVUVUZ_DB_KEY");
        unsetenv("ZUVUVUZ_INSTALL_PATH");
        fs::create_directories(m_root / "home");
        ui::SetMessageBoxHandler([this](const wxString& m, const wxString& c, long, wxWindow*) {
            m_messages.push_back(c + ": " + m);
            return m_answer;
        });
    }
    void TearDown() override
    {
        Stop();
        ui::SetMessageBoxHandler({});
        ui::SetFileDialogHandler({});
        ui::SetCheckedQuestionHandler({});
        ui::SetModalDialogHandler({});
        wxApp::SetInstance(g_testApp);
        fs::remove_all(m_root);
    }
    bool Start(bool log = false)
    {
        m_testApp = g_testApp;
        m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
        wxApp::SetInstance(m_testApp);
        m_app->SetLogEnabled(log);
        const bool ok = m_app->RunStartup({});
        return ok;
    }
    void Stop()
    {
        if (!m_app)
            return;
        if (auto* frame = m_app->GetMainFrame()) {
            frame->Close(true);
            wxTheApp->ProcessPendingEvents();
            wxTheApp->Yield(true);
        }
        ProjectDatabase::Close();
        delete m_app;
        m_app = nullptr;
        wxApp::SetInstance(g_testApp);
    }
    fs::path UserFolder() const { return m_root / "xdg" / "Zuvuvuz2"; }

    // The base library beside the program and the reverse-osmosis plug-in in its modules folder.
    void InstallModules()
    {
        fs::create_symlink(fs::path(VN_DIST_DIR) / "libvnbase.so", m_program / "libvnbase.so");
        fs::create_symlink(fs::path(VN_MODULES_DIR) / "libvnmod_ro.so", m_program / "libvnmod_ro.so");
    }
    // Runs SQL on the installation's (encrypted) master catalogue copy.
    void MasterSql(const std::string& sql)
    {
        vndbcrypt::RegisterCipherVfs();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((m_program / "data" / "vn6mdata.db3").c_str(), &db), SQLITE_OK);
        const std::string key = vndbcrypt::LoadDatabaseKey(m_program / "zuvuvuz.conf");
        char* error = nullptr;
        const int rc = sqlite3_exec(db, ("PRAGMA key='" + key + "';" + sql).c_str(), nullptr, nullptr, &error);
        const std::string text = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        ASSERT_EQ(rc, SQLITE_OK) << text;
    }
    static std::string Checksum(const std::string& bytes)
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        return ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).ToStdString();
    }
    static std::string FileChecksum(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return Checksum(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    // A tools-and-documents package in the data folder: the XML and its checksum text.
    void WriteToolsPackage(const std::string& xml, const std::string& checksumText)
    {
        wxFFileOutputStream file((m_program / "data" / "qdocconfig.zrc").string(), "wb");
        wxZipOutputStream zip(file);
        zip.PutNextEntry("checksum.txt");
        zip.Write(checksumText.data(), checksumText.size());
        zip.PutNextEntry("qdocconfig.xml");
        zip.Write(xml.data(), xml.size());
        zip.Close();
    }
    bool AnyMessageContains(const wxString& text) const
    {
        for (const auto& m : m_messages)
            if (m.Contains(text))
                return true;
        return false;
    }

    fs::path m_root;
    fs::path m_program;
    ZuvuvuzApp* m_app = nullptr;
    wxAppConsole* m_testApp = nullptr;
    std::vector<wxString> m_messages;
    int m_answer = wxOK;
};
} // namespace

TEST_F(Startup, FreshHomeCreatesUserFolderAndShowsMainFrame)
{
    ASSERT_TRUE(Start(true)) << (m_messages.empty() ? wxString() : m_messages.front());
    EXPECT_TRUE(fs::exists(UserFolder() / "vn6pdata.db3"));
    for (const char* d : {"cache", "download", "update", "logs"})
        EXPECT_TRUE(fs::is_directory(UserFolder() / d)) << d;
    ASSERT_NE(m_app->GetMainFrame(), nullptr);
    EXPECT_TRUE(m_app->GetMainFrame()->IsShown());
    EXPECT_EQ(m_app->GetMutexName(), "ZuvuvuzMutex");
    // The day's log holds the start-up entry with its five lines and GMT stamps.
    std::string log;
    for (const auto& f : fs::directory_iterator(UserFolder() / "logs")) {
        std::ifstream in(f.path());
        log.assign(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(log.find("**** Zuvuvuz started ****\nProgram version: "), std::string::npos);
    EXPECT_NE(log.find(" GMT]\n[ZuvuvuzApp::LogStartupInfo:"), std::string::npos);
    EXPECT_EQ(log.find("database_key"), std::string::npos);
    // One entry, its five lines in order: the program with its base module and master data, the
    // project database, the locale and the build.
    const std::string started = "**** Zuvuvuz started ****\n";
    const std::size_t at = log.find(started);
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(log.find(started, at + 1), std::string::npos);
    std::vector<std::string> lines;
    for (std::size_t from = at; lines.size() < 5;) {
        const std::size_t end = log.find('\n', from);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(log.substr(from, end - from));
        from = end + 1;
    }
    const char* const heads[] = {"**** Zuvuvuz started ****", "Program version: ", "Projectdatabase version: ",
                                 "Locale: ", "Buildnumber: "};
    for (std::size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i].rfind(heads[i], 0), 0u) << lines[i];
    EXPECT_NE(lines[1].find(" [Base "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find(" / Master Data "), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].back(), ']') << lines[1];

    // Screenshot of the main window for people to look at, with a stored project listed.
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject shown = frame->MakeMetaProject();
    shown.SetText("project/prj.no", "WT-2024-01");
    shown.SetText("project/prj.title", "Demineralisation plant");
    ASSERT_TRUE(shown.Save(1, false));
    frame->RefreshProjectList();
    frame->SetSize(900, 600);
    frame->Raise();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    // The whole frame (menu bar, tool bar, pages and status bar), drawn into an image of its own so
    // that windows of other tests on the same display do not show over it.
    const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts";
    fs::create_directories(out);
    EXPECT_TRUE(frametest::SaveWindowImage(frame, out / "main-window.png"));
}

// The framework knows the application object by its own class name (made by the factory only),
// and the main window carries the decorations of a resizable frame without clipping its children.
TEST_F(Startup, ApplicationClassAndMainWindowStyle)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    const wxClassInfo* info = m_app->GetClassInfo();
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(wxString(info->GetClassName()), "ZuvuvuzApp");
    ASSERT_NE(info->GetBaseClass1(), nullptr);
    EXPECT_EQ(wxString(info->GetBaseClassName1()), "wxApp");
    EXPECT_FALSE(info->IsDynamic());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetId(), 10000);
    EXPECT_EQ(frame->GetTitle(), "Korvane Zuvuvuz");
    const long style = frame->GetWindowStyleFlag();
    EXPECT_EQ(style & wxCLIP_CHILDREN, 0);
    for (const long bit : {long(wxCAPTION), long(wxSYSTEM_MENU), long(wxMINIMIZE_BOX), long(wxMAXIMIZE_BOX),
                           long(wxCLOSE_BOX), long(wxRESIZE_BORDER), long(wxTAB_TRAVERSAL)})
        EXPECT_EQ(style & bit, bit) << bit;
}

// "Restore sample projects" shows the stream import dialog as the command makes it: the main
// window its parent, its own id, title and size, and a frame that the tab key walks.
TEST_F(Startup, SampleProjectsImportDialogIsMadeAsTheCommandNamesIt)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    bool shown = false;
    ui::SetModalDialogHandler([&](wxDialog& dialog) {
        shown = dynamic_cast<ImportProjectsDialogStream*>(&dialog) != nullptr;
        EXPECT_TRUE(shown);
        EXPECT_EQ(dialog.GetId(), 18000);
        EXPECT_EQ(dialog.GetTitle(), "Import projects");
        EXPECT_EQ(dialog.GetParent(), frame);
        const long style = dialog.GetWindowStyleFlag();
        for (const long bit : {long(wxCAPTION), long(wxSYSTEM_MENU), long(wxCLOSE_BOX), long(wxRESIZE_BORDER),
                               long(wxTAB_TRAVERSAL)})
            EXPECT_EQ(style & bit, bit) << bit;
        return int(wxID_CANCEL);
    });
    wxCommandEvent command(wxEVT_MENU, 10024);
    frame->GetEventHandler()->ProcessEvent(command);
    ui::SetModalDialogHandler({});
    EXPECT_TRUE(shown);
}

// The proxy check tells once per project database that the system reaches the Internet through
// a proxy while the program's own settings use none ("true" exactly: "TRUE" counts as off); without
// a system proxy it tells nothing, and either way the database is marked as checked.
TEST_F(Startup, ProxyCheckTellsOncePerDatabase)
{
    // The system proxy is the process's environment: kept aside and put back at the end.
    struct Environment {
        std::vector<std::pair<std::string, std::optional<std::string>>> kept;
        Environment()
        {
            for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY", "all_proxy",
                                     "ALL_PROXY", "no_proxy", "NO_PROXY"}) {
                const char* v = getenv(name);
                kept.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
                unsetenv(name);
            }
        }
        ~Environment()
        {
            for (const auto& [name, v] : kept)
                v ? setenv(name.c_str(), v->c_str(), 1) : unsetenv(name.c_str());
        }
        static void Proxy(const char* url)
        {
            for (const char* name : {"http_proxy", "https_proxy"})
                url[0] ? setenv(name, url, 1) : unsetenv(name);
        }
    } environment;
    const wxString told = "Check Zuvuvuz Network Settings: Your system seems to use a proxy server for Internet "
                          "access.\n\nPlease check your network settings in the Zuvuvuz preferences.";
    auto checked = [] {
        bool value = false;
        ProjectDatabase::GetUserParameter("/Settings/ProxyChecked", value, false);
        return value;
    };

    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    EXPECT_FALSE(AnyMessageContains("proxy")) << "no system proxy on the first start";
    EXPECT_TRUE(checked());

    struct Case {
        const char* proxy;
        const char* use;
        bool tells;
    };
    for (const Case& c : {Case{"http://10.0.0.1:8080/", "", true}, Case{"http://10.0.0.1:8080/", "TRUE", true},
                          Case{"http://10.0.0.1:8080/", "true", false}, Case{"", "", false}}) {
        SCOPED_TRACE(std::string(c.proxy) + " / \"" + c.use + "\"");
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0));
        ASSERT_TRUE(ProjectDatabase::SetUserParameter("proxy.use", std::string(c.use)));
        Environment::Proxy(c.proxy);
        m_messages.clear();
        m_app->CheckProxySettings();
        EXPECT_EQ(m_messages, c.tells ? std::vector<wxString>{told} : std::vector<wxString>{});
        EXPECT_TRUE(checked());
        // Once checked, the database is not checked again, whatever the settings are.
        m_messages.clear();
        m_app->CheckProxySettings();
        EXPECT_TRUE(m_messages.empty());
    }

    // Nor at the next start, with the system proxy still there.
    ASSERT_TRUE(ProjectDatabase::SetUserParameter("proxy.use", std::string()));
    Environment::Proxy("http://10.0.0.1:8080/");
    Stop();
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(AnyMessageContains("proxy"));
}

TEST_F(Startup, SecondStartReusesDatabaseAndKeepsFoldersAndProjects)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    frame->GetFolderNameField()->ChangeValue("Plant A  ");
    wxCommandEvent add(wxEVT_BUTTON, 10034);
    frame->GetEventHandler()->ProcessEvent(add);
    EXPECT_TRUE(frame->GetFolderNameField()->GetValue().empty());
    // A stored combined project, listed after a refresh.
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "P-1");
    project.SetText("project/prj.title", "Demo plant");
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 1);
    const auto before = fs::last_write_time(UserFolder() / "vn6pdata.db3");
    Stop();

    ASSERT_TRUE(Start());
    frame = m_app->GetMainFrame();
    EXPECT_TRUE(frame->GetFolderTree()->FindFolderItem(2).IsOk());
    EXPECT_EQ(frame->GetFolderTree()->GetItemText(frame->GetFolderTree()->FindFolderItem(2)), "Plant A");
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 1);
    EXPECT_EQ(frame->GetProjectList()->GetProjectDescription(0).title, "Demo plant");
    EXPECT_GE(fs::last_write_time(UserFolder() / "vn6pdata.db3"), before);
}

// The default country and currency come from the user's locale ("EU" and "EUR" where it names
// none) and are stored at the first start; at every later start the stored values stay, whatever
// the locale says.
TEST_F(Startup, CountryAndCurrencyComeFromTheLocaleOnlyForANewUser)
{
    struct Case {
        const char* locale;
        bool newUser;
        const char* country;
        const char* currency;
    };
    const Case cases[] = {{"C", true, "EU", "EUR"},
                          {"de_DE.UTF-8", true, "DE", "EUR"},
                          {"en_GB.UTF-8", true, "GB", "GBP"},
                          {"de_DE.UTF-8", false, "CH", "CHF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + (c.newUser ? " new user" : " stored CH/CHF"));
        if (c.newUser) {
            fs::remove_all(UserFolder());
        } else {
            ASSERT_TRUE(Start());
            ProjectDatabase::SetUserParameter("/Settings/Country", std::string("CH"));
            ProjectDatabase::SetUserParameter("/Settings/Currency", std::string("CHF"));
            Stop();
        }
        setenv("LC_ALL", c.locale, 1);
        const bool started = Start();
        unsetenv("LC_ALL");
        ASSERT_TRUE(started) << (m_messages.empty() ? wxString() : m_messages.back());
        std::string country, currency;
        ProjectDatabase::GetUserParameter("/Settings/Country", country, std::string("<none>"));
        ProjectDatabase::GetUserParameter("/Settings/Currency", currency, std::string("<none>"));
        EXPECT_EQ(country, c.country);
        EXPECT_EQ(currency, c.currency);
        Stop();
    }
}

// A help book of the user's language that cannot be loaded is an error-level entry of the step
// that changes the book; the start goes on with the English book.
TEST_F(Startup, AHelpBookThatCannotBeLoadedIsLoggedAndTheStartGoesOn)
{
    // The installation's catalogues and books as files of this installation, the German book
    // damaged.
    fs::remove(m_program / "locale");
    fs::copy(fs::path(VN_DIST_DIR) / "locale", m_program / "locale", fs::copy_options::recursive);
    std::ofstream(m_program / "locale" / "de" / "zuvuvuz6.htb", std::ios::trunc) << "no book";
    struct Errors : wxLog {
        std::vector<std::pair<wxString, std::string>> entries;
        void DoLogRecord(wxLogLevel level, const wxString& text, const wxLogRecordInfo& info) override
        {
            if (level <= wxLOG_Error)
                entries.emplace_back(text, info.func ? info.func : "");
        }
    };
    for (const char* locale : {"de_DE.UTF-8", "en_GB.UTF-8"}) {
        SCOPED_TRACE(locale);
        fs::remove_all(UserFolder());
        auto* errors = new Errors;
        wxLog* const previous = wxLog::SetActiveTarget(errors);
        setenv("LC_ALL", locale, 1);
        const bool started = Start();
        unsetenv("LC_ALL");
        wxLog::SetActiveTarget(previous);
        EXPECT_TRUE(started) << (m_messages.empty() ? wxString() : m_messages.back());
        const bool german = std::string(locale) == "de_DE.UTF-8";
        const auto entry = std::find_if(errors->entries.begin(), errors->entries.end(),
                                        [](const auto& e) { return e.first == "Changing help file failed."; });
        EXPECT_EQ(entry != errors->entries.end(), german);
        if (entry != errors->entries.end()) {
            EXPECT_EQ(entry->second, "InitSingletons");
        }
        delete errors;
        Stop();
    }
}

TEST_F(Startup, ExportedProjectsImportBackIntoAFolder)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "X-7");
    project.SetText("project/prj.title", "Round trip");
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    const wxString file = (m_root / "out.vxf").string();
    ui::SetFileDialogHandler([&](wxWindow*, const wxString&, const wxString&, const wxString&, const wxString&, long) {
        return file;
    });
    wxCommandEvent exportCmd(wxEVT_MENU, 10011);
    frame->GetEventHandler()->ProcessEvent(exportCmd);
    ASSERT_TRUE(fs::exists(file.ToStdString()));
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("successfully exported")) << m_messages.back();

    const auto result = exchange::ImportFile(file, 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(result.imported, 1);
    EXPECT_TRUE(result.errors.empty());
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    // Same number and title: the imported copy gets a unique title.
    bool copy = false;
    for (int r = 0; r < 2; ++r)
        copy |= frame->GetProjectList()->GetProjectDescription(r).title == "Round trip (Copy)";
    EXPECT_TRUE(copy);

    // A changed byte fails the checksum and stores nothing.
    std::string bytes;
    {
        std::ifstream in(file.ToStdString(), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const fs::path broken = m_root / "broken.vxf";
    std::ofstream(broken, std::ios::binary) << "not a zip" << bytes.substr(0, 10);
    const auto bad = exchange::ImportFile(broken.string(), 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(bad.imported, 0);
    EXPECT_FALSE(bad.errors.empty());
}

// Copy opens the selected project as a new one not stored yet: the window shows it changed,
// Save stores it (unchanged as it is) as a project of its own, found in the list beside the
// original; closing afterwards asks nothing.
TEST_F(Startup, ACopySavedUnchangedIsANewProjectFoundInTheList)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "C-1");
    project.SetText("project/prj.title", "Original plant");
    project.GetProjectData()->SetState("E");
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 1);
    frame->GetProjectList()->Select(0);

    wxCommandEvent copy(wxEVT_MENU, 10006);
    frame->GetEventHandler()->ProcessEvent(copy);
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->GetPanel()->IsProjectChanged()) << "a copy is not stored yet";
    EXPECT_TRUE(window->GetTitle().EndsWith("*")) << window->GetTitle();
    ASSERT_TRUE(window->GetPanel()->SaveMetaProject(1));
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(window->GetPanel()->IsProjectChanged());
    frame->RefreshProjectList();
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    std::set<int> ids;
    for (int r = 0; r < 2; ++r) {
        EXPECT_EQ(frame->GetProjectList()->GetProjectDescription(r).title, "Original plant");
        ids.insert(frame->GetProjectList()->GetProjectDescription(r).pid);
    }
    EXPECT_EQ(ids.size(), 2u) << "the copy is a project of its own";

    m_messages.clear();
    window->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    EXPECT_TRUE(m_messages.empty()) << m_messages.front();
}

TEST_F(Startup, MissingMasterDatabaseEndsWithMessage)
{
    fs::remove(m_program / "data" / "vn6mdata.db3");
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.front().Contains("vn6mdata.db3"));
}

TEST_F(Startup, CorruptMasterDatabaseOrWrongKeyEndsCleanly)
{
    {
        std::ofstream(m_program / "data" / "vn6mdata.db3", std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
    }
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("could not be started"));
    Stop();
    m_messages.clear();
    fs::copy_file(fs::path(VN_DATA_DIR) / "vn6mdata.db3", m_program / "data" / "vn6mdata.db3",
                  fs::copy_options::overwrite_existing);
    setenv("ZUVUVUZ_DB_KEY", "00000000000000000000000000000000", 1);
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_FALSE(m_messages.back().Contains("00000000000000000000000000000000"));
}

TEST_F(Startup, UnwritableUserFolderEndsWithMessage)
{
    // A file where the data folder should be: no folder can be made there, whoever runs the test.
    std::ofstream(m_root / "xdg") << "not a folder";
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("could not be started"));
}

// A "#" or "%" in the program's data folder or in the user's data folder stops the start with
// the folder, a line break and the characters found ("#" before "%"); the data folder is
// checked first, and a refused one is the only message.
TEST_F(Startup, PathWithHashOrPercentEndsTheStartNamingTheCharacters)
{
    struct Case {
        const char* program;
        const char* user;
        const char* folder; // "program" or "user": whose folder the message names
        const char* found;
    };
    const Case cases[] = {{"program#2", "xdg", "program", "#"},
                          {"program", "xdg%1", "user", "%"},
                          {"tools%#", "xdg", "program", "#%"},
                          {"program#", "xdg%", "program", "#"}};
    const fs::path original = m_program;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.program) + " / " + c.user);
        const fs::path program = m_root / c.program;
        fs::rename(m_program, program);
        m_program = program;
        setenv("XDG_DATA_HOME", (m_root / c.user).c_str(), 1);
        m_messages.clear();
        EXPECT_FALSE(Start());
        const std::string folder =
            std::string(c.folder) == "program" ? (program / "data").string() + "/" : (m_root / c.user / "Zuvuvuz2").string() + "/";
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages[0].utf8_string(),
                  "Zuvuvuz Resource Error: " + folder + "\nIllegal character(s) in path: " + c.found);
        Stop();
    }
    fs::rename(m_program, original);
    m_program = original;
}

TEST(StartupHelpers, PathRulesAndLocaleDefaults)
{
    EXPECT_TRUE(SameFolder("/opt//zuvuvuz", "/opt/zuvuvuz"));
    EXPECT_FALSE(SameFolder("/opt/zuvuvuz/", "/opt/zuvuvuz"));
    EXPECT_FALSE(SameFolder("/opt/Zuvuvuz", "/opt/zuvuvuz"));
    EXPECT_TRUE(StaysInside("/opt/z", "docs/a.pdf"));
    EXPECT_FALSE(StaysInside("/opt/z", "../etc/passwd"));
    EXPECT_FALSE(StaysInside("/opt/z", "/etc/passwd"));
    EXPECT_FALSE(StaysInside("/opt/z", "docs/../../x"));
    EXPECT_EQ(CountryOfLocale("de_DE.UTF-8"), "DE");
    EXPECT_EQ(CountryOfLocale("C"), "");
    EXPECT_THROW(PathsFactory(7), std::invalid_argument);
    EXPECT_EQ(PathsFactory(0)->GetDataPath(), "");
}

// The process modules lie in the program folder itself; asking for their folder logs the
// resource folder's entry and then its own.
TEST(StartupHelpers, ModuleFolderIsTheProgramFolderAndLogsTwoEntries)
{
    struct Recorder : ILogger {
        std::vector<std::pair<std::string, std::string>> entries;
        void Log(const std::string& message, const LogSource& source) override
        {
            entries.emplace_back(source.className + "::" + source.functionName, message);
        }
    } recorder;
    MSWPaths paths("/opt/zuvuvuz");
    paths.SetLogger(&recorder);
    EXPECT_EQ(paths.GetModulePath(), "/opt/zuvuvuz/");
    const std::vector<std::pair<std::string, std::string>> expected{
        {"MSWPaths::GetResourcePath", "Returns: /opt/zuvuvuz/"}, {"MSWPaths::GetModulePath", "Returns: /opt/zuvuvuz/"}};
    EXPECT_EQ(recorder.entries, expected);
}

// The command line takes the log switch and the one word "/restore" in any case; any other word
// or switch is refused. "/restore" asks for the default layout whatever "restore_layout" holds;
// without it only "restore_layout" = "Y" does.
TEST_F(Startup, CommandLineTakesTheLogSwitchAndTheRestoreWordOnly)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.back());
    // The refusal's usage text goes to the error stream, not into a box.
    wxMessageOutput* const previous = wxMessageOutput::Set(new wxMessageOutputStderr);
    struct Case {
        const char* line;
        const char* stored;
        bool accepted;
        bool restore;
    };
    const Case cases[] = {
        {"", "", true, false},          {"", "Y", true, true},           {"", "y", true, false},
        {"", "YES", true, false},       {"/restore", "", true, true},    {"/RESTORE", "N", true, true},
        {"-l", "", true, false},        {"--log /Restore", "", true, true}, {"restore", "", false, false},
        {"/layout", "", false, false},  {"-x", "", false, false},        {"/restore more", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.line + "\" with restore_layout \"" + c.stored + "\"");
        ProjectDatabase::SetUserParameter("restore_layout", std::string(c.stored));
        wxCmdLineParser parser;
        parser.SetCmdLine(wxString(c.line));
        m_app->OnInitCmdLine(parser);
        const bool accepted = parser.Parse(false) == 0 && m_app->OnCmdLineParsed(parser);
        EXPECT_EQ(accepted, c.accepted);
        if (accepted) {
            EXPECT_EQ(m_app->IsRestoreLayoutRequested(), c.restore);
        }
    }
    delete wxMessageOutput::Set(previous);
}

// A copy is installed where the install setting names its folder (separators "/" in runs count as
// one; letter case and a trailing separator count), or when no folder is set; any other copy is
// portable and keeps the user's data in its own data folder. The check logs what it compared.
TEST(StartupHelpers, PortableIsACopyOutsideTheInstalledFolder)
{
    const fs::path xdg = fs::temp_directory_path() / ("vnmain_portable_" + std::to_string(::getpid()));
    fs::remove_all(xdg);
    const char* before = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    struct Case {
        const char* installPath; // nullptr: no setting
        bool portable;
        const char* compared;     // the last line of the log entry
    };
    const Case cases[] = {{"/opt/zuvuvuz", false, "1: Yes"},  {"/opt//zuvuvuz", false, "1: Yes"},
                          {nullptr, false, "1: -"},            {"/opt/Zuvuvuz", true, "1: No"},
                          {"/opt/zuvuvuz/", true, "1: No"},    {"/srv/zuvuvuz", true, "1: No"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.installPath ? c.installPath : "(none)");
        if (c.installPath)
            setenv("ZUVUVUZ_INSTALL_PATH", c.installPath, 1);
        else
            unsetenv("ZUVUVUZ_INSTALL_PATH");
        struct Recorder : ILogger {
            std::vector<std::string> entries;
            void Log(const std::string& message, const LogSource& source) override
            {
                if (source.functionName == "IsPortableInstallation")
                    entries.push_back(message);
            }
        } recorder;
        MSWPaths paths("/opt/zuvuvuz");
        paths.SetLogger(&recorder);
        EXPECT_EQ(paths.IsPortableInstallation(), c.portable);
        EXPECT_EQ(paths.GetUserDataPath(), c.portable ? std::string("/opt/zuvuvuz/data/") : (xdg / "Zuvuvuz2").string() + "/");
        ASSERT_FALSE(recorder.entries.empty());
        EXPECT_EQ(recorder.entries.front(), std::string("ExecutablePath: \"/opt/zuvuvuz\"\nPortable: ") +
                                                (c.portable ? "Yes" : "No") +
                                                "\nCheck for possible install locations: \n" + c.compared + "\n");
    }
    unsetenv("ZUVUVUZ_INSTALL_PATH");
    if (previous)
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    fs::remove_all(xdg);
}

TEST_F(Startup, BaseAndPluginModulesAreDiscovered)
{
    InstallModules();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    EXPECT_TRUE(ProjectFactory::IsInstalled("BASE"));
    EXPECT_GT(ProjectFactory::GetBaseModuleVersion(), 0);
    EXPECT_TRUE(ProjectFactory::IsInstalled("RO"));
    EXPECT_FALSE(ProjectFactory::IsInstalled("VE")); // no library for it here
}

TEST_F(Startup, ProjectsAndFoldersMadeThroughCommandsSurviveARestart)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    // A folder through the folder button, then made active through the tree's notification.
    frame->GetFolderNameField()->ChangeValue("Line 1");
    wxCommandEvent add(wxEVT_BUTTON, 10034);
    frame->GetEventHandler()->ProcessEvent(add);
    const wxTreeItemId folderItem = frame->GetFolderTree()->FindFolderItem(2);
    ASSERT_TRUE(folderItem.IsOk());
    wxCommandEvent changed(wxEVT_BUTTON, 10039);
    changed.SetInt(2);
    frame->GetEventHandler()->ProcessEvent(changed);
    ASSERT_EQ(frame->GetActiveFolder(), 2);

    // New opens an empty project window; the stored projects here are made directly.
    wxCommandEvent create(wxEVT_MENU, 10002);
    frame->GetEventHandler()->ProcessEvent(create);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    EXPECT_EQ(frame->GetProjectWindows()[0]->GetLabel(), "New project (1)");
    m_answer = wxNO;
    frame->GetProjectWindows()[0]->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    frame->CreateNewProject("RO");
    frame->CreateNewProject("RO");
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 2) << (m_messages.empty() ? wxString() : m_messages.back());
    std::set<wxString> titles;
    for (int r = 0; r < 2; ++r)
        titles.insert(frame->GetProjectList()->GetProjectDescription(r).title);
    EXPECT_EQ(titles, (std::set<wxString>{"New project (2)", "New project (3)"}));
    const int id = frame->GetProjectList()->GetProjectDescription(0).pid;
    // The module project is stored whole, with the data groups of its module.
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(id), std::vector<wxString>{"RO"});
    {
        MetaProject stored = frame->MakeMetaProject();
        ASSERT_TRUE(stored.LoadFromDatabase(id));
        ASSERT_FALSE(stored.IsEmpty());
        wxXmlNode holder(wxXML_ELEMENT_NODE, "holder");
        stored.GetProject({})->GetProjectData()->Save(&holder);
        bool passes = false;
        for (wxXmlNode* c = holder.GetChildren()->GetChildren(); c; c = c->GetNext())
            passes |= c->GetName() == "passes";
        EXPECT_TRUE(passes);
    }
    Stop();

    ASSERT_TRUE(Start());
    frame = m_app->GetMainFrame();
    EXPECT_EQ(frame->GetActiveFolder(), 2); // the last active folder comes back
    ASSERT_TRUE(frame->GetFolderTree()->FindFolderItem(2).IsOk());
    EXPECT_EQ(frame->GetFolderTree()->GetItemText(frame->GetFolderTree()->FindFolderItem(2)), "Line 1");
    // It stands selected, its projects are listed and its path is shown above them.
    EXPECT_EQ(frame->GetFolderTree()->GetSelection(), frame->GetFolderTree()->FindFolderItem(2));
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    EXPECT_EQ(frame->GetPathField()->GetValue(), "Line 1");
    // The next new project does not take a stored title.
    frame->CreateNewProject("RO");
    ASSERT_EQ(frame->GetProjectList()->GetRowCount(), 3);

    // The new project is the selected one.
    const std::vector<int> selected = frame->GetProjectList()->GetSelectedProjectRows();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_NE(frame->GetProjectList()->GetProjectDescription(selected[0]).title, "New project (2)");

    // Deleting a project through the menu removes its header row; its stored document stays.
    frame->GetProjectList()->Select(selected[0], false);
    frame->GetProjectList()->Select(0);
    const int deleted = frame->GetProjectList()->GetProjectDescription(0).pid;
    int asked = 0;
    ui::SetCheckedQuestionHandler([&asked](const wxString&, const wxString&, const wxString&, wxWindow*) {
        ++asked;
        return ui::CheckedAnswer{wxID_YES, false};
    });
    wxCommandEvent remove(wxEVT_MENU, 10008);
    frame->GetEventHandler()->ProcessEvent(remove);
    EXPECT_EQ(asked, 1) << "a delete asks first";
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), 2);
    EXPECT_FALSE(ProjectDatabase::MetaProjectIdExists(deleted));
    std::uint32_t size = 0;
    ProjectDatabase::GetMetaProjectData(deleted, size);
    EXPECT_GT(size, 1u);
}

TEST_F(Startup, ChangedInstalledFileOrStaleInstallationIsRefused)
{
    // The shipped catalogue lists the installed data files; an untouched installation passes.
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();

    // One changed byte in any listed file, or a listed file missing, ends the start.
    for (const char* name : {"zuvuvuz.jpg", "vn6pdata_tpl.db3", "update-signing-key.pem", "vnbase.zrc"}) {
        SCOPED_TRACE(name);
        const fs::path file = m_program / "data" / name;
        std::string bytes;
        {
            std::ifstream in(file, std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        ASSERT_GT(bytes.size(), 20u);
        std::string changed = bytes;
        changed[20] = static_cast<char>(changed[20] ^ 0x01);
        std::ofstream(file, std::ios::binary | std::ios::trunc) << changed;
        m_messages.clear();
        EXPECT_FALSE(Start());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains("One or more corrupted files were detected."));
        EXPECT_TRUE(m_messages.back().Contains("The application will be terminated."));
        Stop();

        // A missing splash picture is already refused by the resource check, which names it.
        fs::remove(file);
        m_messages.clear();
        EXPECT_FALSE(Start());
        ASSERT_FALSE(m_messages.empty());
        EXPECT_TRUE(m_messages.back().Contains(std::string(name) == "zuvuvuz.jpg"
                                                   ? "zuvuvuz.jpg"
                                                   : "One or more corrupted files were detected."))
            << m_messages.back();
        Stop();

        std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    }
    m_messages.clear();
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();

    // A checksum row that names a file outside the program folder counts as damage too.
    fs::copy_file(fs::path(VN_DATA_DIR) / "zuvuvuz.jpg", m_program / "data" / "zuvuvuz.jpg",
                  fs::copy_options::overwrite_existing);
    std::ofstream(m_root / "outside.txt") << "x";
    MasterSql("INSERT INTO checksums (mtype, filegroup, filename, checksum) VALUES ('BASE', 'DATA', "
              "'../outside.txt', '" + FileChecksum(m_root / "outside.txt") + "');");
    m_messages.clear();
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("corrupted files"));
    Stop();

    // An installation waiting for its update is refused before any file is checked.
    MasterSql("DELETE FROM checksums;");
    ASSERT_TRUE(Start());
    ProjectDatabase::SetUserParameter("update_required", std::string("Y"));
    Stop();
    m_messages.clear();
    EXPECT_FALSE(Start());
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().Contains("Your Zuvuvuz installation is not up-to-date.\n\nPlease update your "
                                           "Zuvuvuz installation.\n\nThe application will be terminated."))
        << m_messages.back();
    EXPECT_EQ(m_app->GetMainFrame(), nullptr);
}

// The installed files are judged by the application's file validator: each listed name below the
// program folder must have exactly its stored checksum, and a file that is not there has an empty
// one, which a row without a stored checksum matches.
TEST_F(Startup, InstalledFilesAreJudgedByTheFileValidatorsRules)
{
    ASSERT_TRUE(Start()) << (m_messages.empty() ? wxString() : m_messages.front());
    Stop();
    fs::create_directories(m_program / "docs");
    std::ofstream(m_program / "docs" / "listed.txt") << "listed";
    const std::string sum = FileChecksum(m_program / "docs" / "listed.txt");
    std::string upper = sum;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    ASSERT_NE(upper, sum);
    const struct {
        const char* what;
        std::string filename, checksum;
        bool starts;
    } cases[] = {
        {"a file in a subfolder with its checksum", "docs/listed.txt", sum, true},
        {"the same checksum in capitals", "docs/listed.txt", upper, false},
        {"a missing file with a checksum", "docs/missing.txt", sum, false},
        {"a missing file without a stored checksum", "docs/missing.txt", "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MasterSql("INSERT INTO checksums (mtype, filegroup, filename, checksum) VALUES ('BASE', 'DATA', '" +
                  c.filename + "', '" + c.checksum + "');");
        m_messages.clear();
        EXPECT_EQ(Start(), c.starts) << (m_messages.empty() ? wxString() : m_messages.back());
        EXPECT_EQ(AnyMessageContains("One or more corrupted files were detected."), !c.starts);
        Stop();
        MasterSql("DELETE FROM checksums WHERE filename = '" + c.filename + "';");
    }
}

// Once per project database, a system proxy for the test addresses that the user's settings do
// not use is pointed out; a proxy the user already uses, or none, says nothing.
TEST_F(Startup, SystemProxyIsPointedOutOnceWhenTheSettingsDoNotUseIt)
{
    struct Saved {
        const char* name;
        std::string value;
        bool set;
    };
    std::vector<Saved> saved;
    for (const char* name : {"http_proxy", "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "no_proxy", "NO_PROXY"}) {
        const char* v = std::getenv(name);
        saved.push_back({name, v ? v : "", v != nullptr});
        unsetenv(name);
    }
    const auto pointedOut = [&] { return AnyMessageContains("Your system seems to use a proxy server"); };

    // No proxy in the system: nothing, and the check is made.
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    bool checked = false;
    ProjectDatabase::GetUserParameter("/Settings/ProxyChecked", checked, false);
    EXPECT_TRUE(checked);
    ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0);
    Stop();

    setenv("http_proxy", "http://10.20.30.40:3128", 1);
    setenv("https_proxy", "http://10.20.30.40:3128", 1);
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(pointedOut());
    EXPECT_TRUE(AnyMessageContains("Check Zuvuvuz Network Settings"));
    Stop();
    // Asked once: the next start is quiet.
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    // The user's proxy is on: nothing to point out.
    ProjectDatabase::SetUserParameter("/Settings/ProxyChecked", 0);
    ProjectDatabase::SetUserParameter("proxy.use", std::string("true"));
    Stop();
    m_messages.clear();
    ASSERT_TRUE(Start());
    EXPECT_FALSE(pointedOut());
    Stop();

    for (const Saved& s : saved)
        if (s.set)
            setenv(s.name, s.value.c_str(), 1);
        else
            unsetenv(s.name);
}

TEST_F(Startup, ToolsPackageIsMergedOnlyWhenItsChecksumMatches)
{
    const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<zuvuvuz-qdoc>
  <folders>
    <folder id="-2" parent="-1" name="Manuals"/>
    <!-- a comment between entries -->
  </folders>
  <other/>
  <files>
    <file id="doc.manual" version="1" folder="-2" filename="docs/manual.pdf" description="Manual" checksum="abc"/>
    <file id="doc.sheet" version="1" folder="-1" filename="docs/sheet.pdf" description="Sheet" checksum="def"/>
  </files>
</zuvuvuz-qdoc>)";
    // A package whose list was edited after its checksum was written changes nothing; nor does
    // the right checksum in capitals.
    WriteToolsPackage(xml, Checksum(xml + " "));
    ASSERT_TRUE(Start());
    EXPECT_EQ(ProjectDatabase::GetTool("doc.manual").tid, -1);
    Stop();
    WriteToolsPackage(xml, wxString(Checksum(xml)).Upper().ToStdString());
    ASSERT_TRUE(Start());
    EXPECT_EQ(ProjectDatabase::GetTool("doc.manual").tid, -1);
    Stop();

    WriteToolsPackage(xml, "\xEF\xBB\xBF  " + Checksum(xml) + "  qdocconfig.xml\n");
    ASSERT_TRUE(Start());
    const DBObjects::Tool manual = ProjectDatabase::GetTool("doc.manual");
    ASSERT_GT(manual.tid, 0);
    EXPECT_EQ(manual.tooltype, "KVS");
    EXPECT_EQ(manual.filename, "docs/manual.pdf");
    EXPECT_EQ(manual.title, "Manual");
    EXPECT_EQ(ProjectDatabase::GetTool("doc.sheet").tid, manual.tid + 1);
    ASSERT_EQ(ProjectDatabase::GetToolsInFolder(-2).size(), 1u);
    EXPECT_EQ(ProjectDatabase::GetFolderPath(-2).substr(ProjectDatabase::GetFolderPath(-2).rfind('/') + 1), "Manuals");
    // The tools page shows the merged entries.
    ToolList* tools = m_app->GetMainFrame()->GetToolList();
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->GetToolView()->GetToolCount(), 2);
    Stop();

    // A new package version: a renamed file replaces the old one on disk, the tool keeps its id,
    // and a folder keeps its first name.
    fs::create_directories(m_program / "docs");
    std::ofstream(m_program / "docs" / "manual.pdf") << "old";
    std::string next = xml;
    next.replace(next.find("docs/manual.pdf"), 15, "docs/manual2.pdf");
    next.replace(next.find("name=\"Manuals\""), 14, "name=\"Books\"");
    // This time the checksum text is UTF-16 with its byte-order mark.
    std::string utf16 = "\xFF\xFE";
    for (char ch : Checksum(next) + "\r\n")
        utf16 += std::string{ch, '\0'};
    WriteToolsPackage(next, utf16);
    ASSERT_TRUE(Start());
    const DBObjects::Tool renamed = ProjectDatabase::GetTool("doc.manual");
    EXPECT_EQ(renamed.tid, manual.tid);
    EXPECT_EQ(renamed.filename, "docs/manual2.pdf");
    EXPECT_FALSE(fs::exists(m_program / "docs" / "manual.pdf"));
    EXPECT_NE(ProjectDatabase::GetFolderPath(-2).find("Manuals"), std::string::npos);
    EXPECT_EQ(ProjectDatabase::GetToolsInFolder(-1).size(), 2u);
    Stop();

    // A stored name that leads out of the program folder is never deleted.
    std::ofstream(m_root / "keep.txt") << "keep";
    ASSERT_TRUE(Start());
    DBObjects::Tool outside = ProjectDatabase::GetTool("doc.sheet");
    outside.filename = "../keep.txt";
    ProjectDatabase::UpdateTool(outside);
    Stop();
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fs::exists(m_root / "keep.txt"));
    EXPECT_EQ(ProjectDatabase::GetTool("doc.sheet").filename, "docs/sheet.pdf");
}

// The product information and the tools pages are pages behind the project list at start: their
// controls, and the catalogue's products and the tools in them, are made when a page is first
// shown or first asked for, not with the window; made either way they show their lists.
TEST_F(Startup, PagesBehindTheProjectListMakeTheirControlsWhenFirstShownOrAskedFor)
{
    for (const bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "asked for");
        ASSERT_TRUE(Start());
        ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
        ProdivoPanel* products = frame->GetProdivoPanel();
        ToolList* tools = frame->GetToolList();
        ASSERT_NE(products, nullptr);
        ASSERT_NE(tools, nullptr);
        EXPECT_TRUE(products->GetChildren().empty()) << "made with the window";
        EXPECT_TRUE(tools->GetChildren().empty()) << "made with the window";
        EXPECT_EQ(frame->GetNotebook()->GetSelection(), 0);
        if (shown) {
            frame->GetNotebook()->SetSelection(1);
            EXPECT_FALSE(products->GetChildren().empty());
            EXPECT_TRUE(tools->GetChildren().empty());
            EXPECT_TRUE(products->GetProductList()->IsShownOnScreen());
            EXPECT_GT(products->GetProductList()->GetSize().x, 0);
            frame->GetNotebook()->SetSelection(2);
            EXPECT_FALSE(tools->GetChildren().empty());
            EXPECT_TRUE(tools->GetToolView()->IsShownOnScreen());
            EXPECT_GT(tools->GetToolView()->GetSize().x, 0);
        }
        ASSERT_NE(products->GetProductList(), nullptr);
        EXPECT_FALSE(products->GetChildren().empty());
        EXPECT_GT(products->GetProductList()->GetItemCount(), 0) << "the catalogue's products";
        EXPECT_TRUE(products->GetApplicationTree()->GetRootItem().IsOk());
        ASSERT_NE(tools->GetFolderTree(), nullptr);
        EXPECT_FALSE(tools->GetChildren().empty());
        EXPECT_EQ(tools->GetFolderTree()->GetRootFolderId(), -1);
        EXPECT_EQ(tools->GetActiveFolder(), tools->GetFolderTree()->GetActiveFolderId());
        Stop();
    }
}

// The filter pane of the product information shows the mark of the company whose products it
// lists, from the graphics archive, in its 178 x 70 picture: the maker's hexagon and name on
// white, neither the program's own mark nor the program's name drawn in their place.
TEST_F(Startup, TheProductInformationShowsTheMakersMark)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    frame->GetNotebook()->SetSelection(1);
    ProdivoPanel* products = frame->GetProdivoPanel();
    ASSERT_NE(products->GetApplicationTree(), nullptr);
    std::vector<wxStaticBitmap*> pictures;
    std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
        if (auto* b = dynamic_cast<wxStaticBitmap*>(w))
            pictures.push_back(b);
        for (wxWindow* child : w->GetChildren())
            walk(child);
    };
    walk(products);
    ASSERT_EQ(pictures.size(), 1u);
    const wxImage shown = pictures[0]->GetBitmap().ConvertToImage();
    ASSERT_TRUE(shown.IsOk());
    ASSERT_EQ(shown.GetSize(), wxSize(178, 70));
    // Pixels of a colour: the maker's hexagon, the program's mark, the drawn name's blue, white.
    const auto count = [&](int r, int g, int b) {
        int n = 0;
        for (int y = 0; y < shown.GetHeight(); ++y)
            for (int x = 0; x < shown.GetWidth(); ++x)
                n += std::abs(shown.GetRed(x, y) - r) + std::abs(shown.GetGreen(x, y) - g) +
                         std::abs(shown.GetBlue(x, y) - b) <= 12;
        return n;
    };
    EXPECT_GT(count(122, 31, 43), 500) << "the maker's hexagon";
    EXPECT_EQ(count(31, 111, 178), 0) << "the program's mark";
    EXPECT_EQ(count(0, 84, 147), 0) << "the program's name drawn instead";
    // Undistorted and centred: white rows above and below the 3 : 1 mark, none of it black.
    EXPECT_GT(count(255, 255, 255), 178 * 10);
    for (int x = 0; x < 178; ++x) {
        EXPECT_EQ(shown.GetRed(x, 0) + shown.GetGreen(x, 0) + shown.GetBlue(x, 0), 3 * 255) << x;
        EXPECT_EQ(shown.GetRed(x, 69) + shown.GetGreen(x, 69) + shown.GetBlue(x, 69), 3 * 255) << x;
    }
    EXPECT_EQ(count(0, 0, 0), 0);
    // A language switch draws the picture again, the same.
    products->Localize();
    const wxImage again = pictures[0]->GetBitmap().ConvertToImage();
    ASSERT_EQ(again.GetSize(), shown.GetSize());
    EXPECT_TRUE(std::equal(again.GetData(), again.GetData() + 178 * 70 * 3, shown.GetData()));
    // The page for people to look at.
    frame->SetSize(1280, 800);
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts";
    fs::create_directories(out);
    EXPECT_TRUE(frametest::SaveWindowImage(frame, out / "product-information.png"));
    Stop();
}

TEST_F(Startup, MainFrameHasItsThreePages)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    ASSERT_EQ(frame->GetNotebook()->GetPageCount(), 3u);
    EXPECT_EQ(frame->GetNotebook()->GetPageText(1), "Prodivo");
    EXPECT_EQ(frame->GetNotebook()->GetPageText(2), "Tools and documents");
    EXPECT_EQ(frame->GetNotebook()->GetPage(1)->GetId(), 10042);
    EXPECT_EQ(frame->GetNotebook()->GetPage(2)->GetId(), 10070);
    // The product information panel is the notebook's page itself, made with the frame before
    // its tab is ever shown.
    ASSERT_NE(frame->GetProdivoPanel(), nullptr);
    EXPECT_EQ(frame->GetNotebook()->GetPage(1), frame->GetProdivoPanel());
    EXPECT_EQ(frame->GetProdivoPanel()->GetParent(), frame->GetNotebook());
    frame->GetNotebook()->SetSelection(1);
    EXPECT_TRUE(frame->GetProdivoPanel()->IsShownOnScreen());
    frame->GetNotebook()->SetSelection(0);
    EXPECT_EQ(ProdivoPanel::FormatProductId(42), "00000042");
    EXPECT_EQ(ProdivoPanel::FormatProductId(123456789), "123456789");
    EXPECT_EQ(frame->GetProdivoPanel()->GetMatchCodeLabel("eq"), "equivalent");
    EXPECT_EQ(frame->GetProdivoPanel()->GetMatchCodeLabel("re"), "closest recommended");
    // The tools tree has its own root; a folder made there is a tools folder (negative id).
    ToolList* tools = frame->GetToolList();
    EXPECT_EQ(tools->GetFolderTree()->GetRootFolderId(), -1);
    tools->GetFolderNameField()->ChangeValue("Sheets ");
    wxCommandEvent add(wxEVT_BUTTON, 10105);
    tools->GetEventHandler()->ProcessEvent(add);
    EXPECT_TRUE(tools->GetFolderNameField()->GetValue().empty());
    bool negative = false;
    for (const auto& e : ProjectDatabase::GetFolderTreeEntries(-1))
        negative |= e.descendant < -1 && e.fname == "Sheets";
    EXPECT_TRUE(negative);
    // Relabelling after a language change keeps the pages.
    frame->Localize();
    EXPECT_EQ(frame->GetNotebook()->GetPageCount(), 3u);
}

TEST_F(Startup, CombinedProjectWithSuccessorsSurvivesStorageAndExchange)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    const int master = MasterDatabase::GetMasterVersion();
    auto ro = [&] {
        return ProjectFactory::AllocateProject("RO", ProjectFactory::GetModuleVersion("RO"), master, master, 0, false,
                                               frame->GetLogger());
    };
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "C-1");
    project.SetText("project/prj.title", "Two passes");
    project.InsertProductWaterProject(ro());
    project.InsertProductWaterProject(ro());
    project.InsertWasteWaterProject(ro(), 0);
    ASSERT_TRUE(project.Save(1, false));
    const std::vector<std::vector<int>> routes{{}, {0}, {1}};
    EXPECT_EQ(project.GetRoutes(), routes);
    std::vector<int> ids;
    for (const auto& r : routes)
        ids.push_back(project.GetProject(r)->GetProjectId());
    EXPECT_GT(ids[0], 0);
    EXPECT_EQ(ids[1], ids[0] + 1); // walk order: first step, its product water, then its waste water
    EXPECT_EQ(ids[2], ids[0] + 2);
    EXPECT_EQ(MetaProject::GetUsedModulesShorthandle(project.GetPid()), (std::vector<wxString>{"RO", "RO", "RO"}));

    MetaProject stored = frame->MakeMetaProject();
    ASSERT_TRUE(stored.LoadFromDatabase(project.GetPid()));
    EXPECT_EQ(stored.GetRoutes(), routes);
    for (std::size_t i = 0; i < routes.size(); ++i)
        EXPECT_EQ(stored.GetProject(routes[i])->GetProjectId(), ids[i]);
    EXPECT_EQ(stored.GetProjectTitle(), "Two passes");
    EXPECT_EQ(stored.GetUuid(), project.GetUuid());
    // A second save keeps every id.
    stored.SetIsChanged(true);
    ASSERT_TRUE(stored.Save(1, false));
    EXPECT_EQ(stored.GetPid(), project.GetPid());
    EXPECT_EQ(stored.GetProject({1})->GetProjectId(), ids[2]);
    // Another combined project with the same number and title is refused.
    MetaProject twin = frame->MakeMetaProject();
    twin.SetText("project/prj.no", "C-1");
    twin.SetText("project/prj.title", "Two passes");
    {
        wxLogNull quiet;
        EXPECT_FALSE(twin.Save(1, false));
    }

    const wxString file = (m_root / "combined.vxf").string();
    ASSERT_TRUE(stored.SaveToFile(file));
    MetaProject imported = frame->MakeMetaProject();
    wxString message;
    ASSERT_TRUE(imported.LoadFromFile(file, 0, message)) << message;
    EXPECT_EQ(imported.GetRoutes(), routes);
    EXPECT_EQ(imported.GetProject({1})->GetModuleType(), "RO");
    EXPECT_EQ(imported.GetProject({1})->GetProjectId(), 0);
    EXPECT_EQ(imported.GetProjectNo(), "C-1");
    MetaProject numbered = frame->MakeMetaProject();
    EXPECT_FALSE(numbered.LoadFromFile(file, 2, message));
    EXPECT_EQ(message, "No checksum data found in Zuvuvuz Exchange File");

    // The same document with its checksum in capitals, or a changed byte, imports nothing.
    std::string bytes;
    {
        wxFFileInputStream in(file);
        wxZipInputStream zip(in);
        std::unique_ptr<wxZipEntry> e;
        while (e.reset(zip.GetNextEntry()), e)
            if (e->GetName() == "project.dat") {
                char buffer[4096];
                while (zip.Read(buffer, sizeof buffer).LastRead() > 0)
                    bytes.append(buffer, zip.LastRead());
            }
    }
    auto write = [&](const fs::path& path, const std::string& content, const std::string& sum) {
        wxFFileOutputStream out(path.string(), "wb");
        wxZipOutputStream zip(out);
        zip.PutNextEntry("project.dat");
        zip.Write(content.data(), content.size());
        zip.PutNextEntry("checksum.dat");
        zip.Write(sum.data(), sum.size());
        zip.Close();
    };
    const std::string sum = Checksum(bytes);
    write(m_root / "upper.vxf", bytes, wxString(sum).Upper().ToStdString());
    MetaProject upper = frame->MakeMetaProject();
    EXPECT_FALSE(upper.LoadFromFile((m_root / "upper.vxf").string(), 0, message));
    EXPECT_EQ(message, "Checksum error in Zuvuvuz Exchange File");
    EXPECT_TRUE(upper.IsEmpty());
    write(m_root / "words.vxf", bytes, sum + "\n  project.dat");
    MetaProject words = frame->MakeMetaProject();
    EXPECT_TRUE(words.LoadFromFile((m_root / "words.vxf").string(), 0, message)) << message;
    // The checksum may stand after blanks and tabs; the pair of a number is read by its names.
    write(m_root / "tab.vxf", bytes, "\t " + sum + "\tmore");
    MetaProject tab = frame->MakeMetaProject();
    EXPECT_TRUE(tab.LoadFromFile((m_root / "tab.vxf").string(), 0, message)) << message;
    {
        wxFFileOutputStream out((m_root / "numbered.vxf").string(), "wb");
        wxZipOutputStream zip(out);
        for (const char* name : {"project1.dat", "checksum1.dat", "project2.dat", "checksum2.dat"}) {
            zip.PutNextEntry(name);
            const std::string content = wxString(name).StartsWith("project") ? bytes : sum;
            zip.Write(content.data(), content.size());
        }
        zip.Close();
    }
    for (int index : {2, 1, 0}) {
        MetaProject pair = frame->MakeMetaProject();
        EXPECT_EQ(pair.LoadFromFile((m_root / "numbered.vxf").string(), index, message), index > 0) << index;
        if (index == 0) // the unnumbered pair, which this file does not hold
            EXPECT_EQ(message, "No checksum data found in Zuvuvuz Exchange File");
        EXPECT_EQ(pair.GetRoutes(), index > 0 ? routes : std::vector<std::vector<int>>{}) << index;
    }
    // The archive says which project it holds: number / date / title.
    {
        wxFFileInputStream in(file);
        wxZipInputStream zip(in);
        EXPECT_EQ(zip.GetComment(), "C-1 / " + stored.GetProjectDate().FormatISODate() + " / Two passes");
    }
    // A combined project without steps: its general data alone.
    MetaProject empty = frame->MakeMetaProject();
    const wxString emptyDocument =
        "<zuvuvuz2><metaproject id=\"5\"><details/><structure/></metaproject></zuvuvuz2>";
    wxXmlDocument emptyXml;
    wxStringInputStream emptyIn(emptyDocument);
    ASSERT_TRUE(emptyXml.Load(emptyIn));
    const auto [emptyOk, emptyText] = empty.LoadFromXmlDocument(emptyXml);
    EXPECT_TRUE(emptyOk) << emptyText;
    EXPECT_TRUE(empty.IsEmpty());
    EXPECT_EQ(empty.GetPid(), 5);
    std::string other = bytes;
    other.replace(other.find("zuvuvuz2"), 8, "zuvuvuzX");
    write(m_root / "type.vxf", other, Checksum(other));
    MetaProject wrongType = frame->MakeMetaProject();
    EXPECT_FALSE(wrongType.LoadFromFile((m_root / "type.vxf").string(), 0, message));
    EXPECT_EQ(message, "Invalid XML format in Zuvuvuz Exchange File"); // the end tag no longer matches
    frame->RefreshProjectList();
    const auto before = frame->GetProjectList()->GetRowCount();
    const auto bad = exchange::ImportFile((m_root / "upper.vxf").string(), 1, [frame] { return frame->MakeMetaProject(); });
    EXPECT_EQ(bad.imported, 0);
    frame->RefreshProjectList();
    EXPECT_EQ(frame->GetProjectList()->GetRowCount(), before);
}

TEST_F(Startup, ProjectWindowOpensEditsSavesAndClosesAStoredProject)
{
    InstallModules();
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    const int master = MasterDatabase::GetMasterVersion();
    MetaProject project = frame->MakeMetaProject();
    project.SetText("project/prj.no", "W-5");
    project.SetText("project/prj.title", "Window plant");
    for (int i = 0; i < 2; ++i)
        project.InsertProductWaterProject(ProjectFactory::AllocateProject(
            "RO", ProjectFactory::GetModuleVersion("RO"), master, master, 0, false, frame->GetLogger()));
    project.InsertWasteWaterProject(ProjectFactory::AllocateProject("RO", ProjectFactory::GetModuleVersion("RO"),
                                                                    master, master, 0, false, frame->GetLogger()),
                                    0);
    ASSERT_TRUE(project.Save(1, false));
    frame->RefreshProjectList();
    frame->GetProjectList()->Select(0);
    wxCommandEvent open(wxEVT_MENU, 10005);
    frame->GetEventHandler()->ProcessEvent(open);
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u) << (m_messages.empty() ? wxString() : m_messages.back());
    auto* window = dynamic_cast<ProjectFrame*>(frame->GetProjectWindows()[0]);
    ASSERT_NE(window, nullptr);
    window->SetSize(1100, 700);
    for (int i = 0; i < 30; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    ZuvuvuzMetaProjectPanel* panel = window->GetPanel();
    // The stored steps arrive through the diagram: two chain items, the waste-water step under the first.
    MetaProjectTreeCtrl* tree = panel->GetTree();
    ASSERT_EQ(tree->GetChildrenCount(tree->GetRootItem(), false), 2u);
    const wxTreeItemId first = tree->GetModuleItem(0);
    EXPECT_TRUE(tree->GetItemText(tree->GetLastChild(first)).StartsWith("Concentrate out: "));
    EXPECT_EQ(tree->GetComponentData(tree->GetLastChild(first))->m_value.first, std::vector<int>{1});
    EXPECT_EQ(tree->GetComponentData(tree->GetModuleItem(1))->m_value.first, std::vector<int>{0});
    EXPECT_EQ(panel->GetMetaProject().GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}}));
    EXPECT_FALSE(panel->IsProjectChanged());
    EXPECT_EQ(window->GetTitle(), "W-5 Window plant");
    // The palette offers only what may still be placed.
    const std::vector<std::string> available = panel->GetCombineWidget()->GetAvailableModules();
    ASSERT_FALSE(panel->GetPaletteImages().empty());
    for (DroppableModuleImage* image : panel->GetPaletteImages())
        EXPECT_EQ(image->IsActive(), std::find(available.begin(), available.end(),
                                               image->GetModuleName().utf8_string()) != available.end() &&
                                         ProjectFactory::IsInstalled(image->GetModuleName()))
            << image->GetModuleName();
    EXPECT_NE(std::find(available.begin(), available.end(), "RO"), available.end());
    EXPECT_EQ(std::find(available.begin(), available.end(), "FOODC"), available.end());

    // The information page edits the general data; the title change marks the window.
    ProjectInformationPanel* info = panel->GetInfoPage();
    info->GetField(10003)->ChangeValue("Renamed plant");
    info->GetField(10003)->MarkDirty(); // as typing does
    wxCommandEvent enter(wxEVT_TEXT_ENTER, 10003);
    info->OnTextEnter(enter);
    for (int i = 0; i < 10; ++i)
        wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(panel->GetMetaProject().GetProjectTitle(), "Renamed plant");
    EXPECT_TRUE(panel->IsProjectChanged());
    EXPECT_EQ(window->GetTitle(), "W-5 Renamed plant*"); // the marker follows the title directly
    // Enter without a change posts nothing.
    panel->GetMetaProject().SetIsChanged(false);
    info->OnTextEnter(enter);
    wxTheApp->ProcessPendingEvents();
    EXPECT_FALSE(panel->IsProjectChanged());
    panel->GetMetaProject().SetIsChanged(true);
    // A blank number is refused before leaving the page.
    info->GetField(10001)->ChangeValue("   ");
    info->GetField(10001)->MarkDirty();
    wxCommandEvent number(wxEVT_TEXT_ENTER, 10001);
    {
        wxLogNull quiet;
        info->OnTextEnter(number);
        EXPECT_FALSE(info->Check());
    }
    info->GetField(10001)->ChangeValue("W-5");
    info->GetField(10001)->MarkDirty();
    info->OnTextEnter(number);
    EXPECT_TRUE(info->Check());

    // Picture of the open window for people to look at (the main window out of the way).
    frame->Hide();
    window->Move(0, 0);
    window->Raise();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    {
        const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts";
        fs::create_directories(out);
        EXPECT_TRUE(frametest::SaveWindowImage(window, out / "project-window.png"));
    }
    frame->Show();

    // Closing asks about the unsaved change; Cancel keeps the window, Yes saves and closes.
    m_messages.clear();
    m_answer = wxCANCEL;
    window->Close();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessPendingEvents();
    ASSERT_EQ(frame->GetProjectWindows().size(), 1u);
    ASSERT_FALSE(m_messages.empty());
    EXPECT_TRUE(m_messages.back().StartsWith("Close project: You have unsaved changes in your project."));
    m_answer = wxYES;
    window->Close();
    for (int i = 0; i < 10; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
    EXPECT_TRUE(frame->GetProjectWindows().empty());
    MetaProject saved = frame->MakeMetaProject();
    ASSERT_TRUE(saved.LoadFromDatabase(project.GetPid()));
    EXPECT_EQ(saved.GetProjectTitle(), "Renamed plant");
    EXPECT_EQ(saved.GetRoutes(), (std::vector<std::vector<int>>{{}, {0}, {1}}));
    long width = 0;
    EXPECT_TRUE(ProjectDatabase::GetUserParameter("/Settings/ProjectFrameSizeX", width, 0L));
    EXPECT_GE(width, 1000);
    EXPECT_EQ(ProjectFrame::StoredFrameSize(wxSize(800, 500), wxSize(1024, 768)), wxSize(921, 691));
    EXPECT_EQ(ProjectFrame::StoredFrameSize(wxSize(1300, 800), wxSize(1920, 1080)), wxSize(1300, 800));
}

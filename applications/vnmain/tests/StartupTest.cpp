#include "StartupFixture.h"

namespace fs = std::filesystem;

using startup_test::Startup;
using startup_test::g_testApp;

namespace {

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


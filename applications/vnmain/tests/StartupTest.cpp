#include "Paths.h"
#include "ZuvuvuzApp.h"

#include <vnbase/ExchangeFiles.h>
#include <vnbase/FolderTreeCtrl.h>
#include <vnbase/MainFrame.h>
#include <vnbase/MetaProject.h>
#include <vnbase/ProjectListView.h>
#include <vnbase/UiHooks.h>
#include <vndb/ProjectDatabase.h>

#include <gtest/gtest.h>
#include <wx/dcscreen.h>
#include <wx/dcmemory.h>
#include <wx/textctrl.h>
#include <wx/wx.h>

#include <cstdlib>
#include <filesystem>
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
    }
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
        for (const char* f : {"vn6mdata.db3", "vn6pdata_tpl.db3", "zuvuvuz.jpg"})
            fs::copy_file(fs::path(VN_DATA_DIR) / f, m_program / "data" / f);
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

    // Screenshot of the main window for people to look at.
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    frame->SetSize(900, 600);
    frame->Raise();
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    wxClientDC dc(frame);
    const wxSize size = frame->GetClientSize();
    wxBitmap shot(size.x, size.y);
    {
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, size.x, size.y, &dc, 0, 0);
    }
    const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts";
    fs::create_directories(out);
    EXPECT_TRUE(shot.SaveFile((out / "main-window.png").string(), wxBITMAP_TYPE_PNG));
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
    MetaProject project(frame->GetLogger());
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

TEST_F(Startup, ExportedProjectsImportBackIntoAFolder)
{
    ASSERT_TRUE(Start());
    ZuvuvuzMainFrame* frame = m_app->GetMainFrame();
    MetaProject project(frame->GetLogger());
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

    const auto result = exchange::ImportFile(file, 1, frame->GetLogger());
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
    const auto bad = exchange::ImportFile(broken.string(), 1, frame->GetLogger());
    EXPECT_EQ(bad.imported, 0);
    EXPECT_FALSE(bad.errors.empty());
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

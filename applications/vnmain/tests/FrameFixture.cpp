#include "FrameFixture.h"

#include <cstdlib>
#include <unistd.h>

namespace frametest {
namespace {
wxAppConsole* g_testApp = nullptr;
struct WxEnvironment : ::testing::Environment {
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vnmain_frame_tests";
        static char* argv[] = {name, nullptr};
        g_testApp = new wxApp;
        wxApp::SetInstance(g_testApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
    }
};
const auto* g_env = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

void LinkAll(const fs::path& from, const fs::path& to)
{
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(from))
        if (!fs::exists(to / entry.path().filename()))
            fs::create_symlink(entry.path(), to / entry.path().filename());
}
} // namespace

void FrameFixture::SetUp()
{
    m_root = fs::temp_directory_path() / ("vnframe_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    m_program = m_root / "program";
    // The installation as the build lays it out: data and locale copied or linked, the
    // libraries beside the program, every built plug-in in the modules folder.
    fs::create_directories(m_program / "data");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_DATA_DIR)))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), m_program / "data" / entry.path().filename());
    LinkAll(fs::path(VN_DIST_DIR) / "locale", m_program / "locale");
    LinkAll(fs::path(VN_MODULES_DIR), m_program / "modules");
    fs::create_symlink(fs::path(VN_DIST_DIR) / "libvnbase.so", m_program / "libvnbase.so");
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

void FrameFixture::TearDown()
{
    Stop();
    ui::SetMessageBoxHandler({});
    ui::SetFileDialogHandler({});
    ui::SetCheckedQuestionHandler({});
    ui::SetModalDialogHandler({});
    ui::SetDesktopOpener({});
    wxApp::SetInstance(g_testApp);
    fs::remove_all(m_root);
}

bool FrameFixture::Start()
{
    m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
    wxApp::SetInstance(g_testApp);
    return m_app->RunStartup({});
}

void FrameFixture::Stop()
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

void FrameFixture::Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
    }
}

bool FrameFixture::Shot(wxWindow* window, const std::string& name)
{
    // Mapped afresh, so that the display server exposes and the window repaints all of itself.
    window->Hide();
    window->Show();
    window->Raise();
    window->Layout();
    window->Refresh(true);
    window->Update();
    for (int i = 0; i < 40; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(20);
    }
    wxScreenDC dc;
    const wxRect area = window->GetScreenRect();
    wxBitmap shot(area.width, area.height);
    {
        wxMemoryDC mem(shot);
        mem.Blit(0, 0, area.width, area.height, &dc, area.x, area.y);
    }
    const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts" / "frame";
    fs::create_directories(out);
    return shot.SaveFile((out / (name + ".png")).string(), wxBITMAP_TYPE_PNG);
}

bool FrameFixture::AnyMessageContains(const wxString& text) const
{
    for (const auto& m : m_messages)
        if (m.Contains(text))
            return true;
    return false;
}

} // namespace frametest

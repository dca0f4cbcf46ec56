#include "FrameFixture.h"
#include "WindowShot.h"

#include <vngui/app/FileDialogFolder.h>
#include <vnbase/mainwindow/ImportProjectsDialog.h>
#include <vncommon/ChecksumCalculator.h>
#include <vndbcrypt/CipherVfs.h>
#include <vndbcrypt/DatabaseKey.h>

#include <sqlite3.h>

#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/wfstream.h>

#include <cstdlib>
#include <unistd.h>

#include <wx/log.h>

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
        // Errors go to the standard error stream. The toolkit's own target would keep an error
        // of one case pending and show it as a modal box (waiting for a click that never comes)
        // when a later case sets a log target of its own.
        delete wxLog::SetActiveTarget(new wxLogStderr);
        g_started = true;
    }
    // The toolkit is ended as the program ends it: its modules, image and file system handlers
    // and stock objects are freed, and what remains at exit is a leak of its own.
    void TearDown() override
    {
        if (!g_started)
            return;
        g_started = false;
        wxApp::SetInstance(g_testApp);
        wxTheApp->OnExit();
        wxEntryCleanup();
        g_testApp = nullptr;
    }
    bool g_started = false;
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
    // Each test is a run of its own: no file dialog has been answered yet.
    gui_utils::ForgetFileDialogFolder();
    m_root = fs::temp_directory_path() / ("vnframe_" + std::to_string(::getpid()) + "_" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(m_root);
    m_program = m_root / "program";
    // The installation as the build lays it out: data and locale copied or linked, the
    // libraries and every built plug-in beside the program.
    fs::create_directories(m_program / "data");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_DATA_DIR)))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), m_program / "data" / entry.path().filename());
    LinkAll(fs::path(VN_DIST_DIR) / "locale", m_program / "locale");
    LinkAll(fs::path(VN_DIST_DIR) / "xslt", m_program / "xslt");
    for (const auto& entry : fs::directory_iterator(fs::path(VN_MODULES_DIR))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("libvnmod_", 0) == 0 && entry.path().extension() == ".so")
            fs::create_symlink(entry.path(), m_program / name);
    }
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
    const fs::path out = fs::path(VN_SOURCE_DIR) / "build" / "test-artifacts" / "frame";
    fs::create_directories(out);
    return SaveWindowImage(window, out / (name + ".png"));
}

void FrameFixture::MasterSql(const std::string& sql)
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

void FrameFixture::AcceptDataFile(const std::string& name)
{
    wxFFileInputStream in((m_program / "data" / name).string(), "rb");
    ASSERT_TRUE(in.IsOk()) << name;
    const std::string sum =
        ChecksumCalculator::MakeChecksumCalculator(ChecksumCalculator::MD5)->CalculateChecksum(in).ToStdString();
    MasterSql("UPDATE checksums SET checksum = '" + sum + "' WHERE mtype = 'BASE' AND filegroup = 'DATA' AND "
              "filename = 'data/" + name + "';");
}

bool FrameFixture::AnyMessageContains(const wxString& text) const
{
    for (const auto& m : m_messages)
        if (m.Contains(text))
            return true;
    return false;
}

// A menu command as the menu sends it.
void Menu(wxWindow* frame, int id)
{
    wxCommandEvent command(wxEVT_MENU, id);
    frame->GetEventHandler()->ProcessEvent(command);
}

// The row of the project list that shows this project number in any column; -1 when none does.
long RowOf(wxListCtrl* list, const wxString& number)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        for (int column = 0; column < list->GetColumnCount(); ++column)
            if (list->GetItemText(row, column) == number)
                return row;
    return -1;
}

// The catalogue's sample projects restored through the import dialog, every entry imported.
void RestoreSamples(wxWindow* frame)
{
    ui::SetModalDialogHandler([](wxDialog& dialog) {
        auto* import = dynamic_cast<ImportProjectsDialog*>(&dialog);
        if (!import)
            return int(wxID_CANCEL);
        // "Select all", then "Start import", as the dialog's buttons send them.
        for (int id : {int(wxID_YESTOALL), int(wxID_OK)}) {
            wxCommandEvent press(wxEVT_BUTTON, id);
            if (wxWindow* button = import->FindWindow(id))
                press.SetEventObject(button);
            import->GetEventHandler()->ProcessEvent(press);
        }
        return int(wxID_OK);
    });
    Menu(frame, 10024);
    // Any other dialog is cancelled rather than waiting for a user.
    ui::SetModalDialogHandler([](wxDialog&) { return int(wxID_CANCEL); });
}

int ChooseLanguage(wxDialog& dialog, const wxString& code)
{
    auto* choice = dynamic_cast<wxChoice*>(dialog.FindWindow(10506));
    if (!choice)
        return wxID_CANCEL;
    for (unsigned i = 0; i < choice->GetCount(); ++i) {
        if (!choice->GetString(i).StartsWith("[" + code + "]"))
            continue;
        choice->SetSelection(static_cast<int>(i));
        wxCommandEvent picked(wxEVT_CHOICE, choice->GetId());
        picked.SetEventObject(choice);
        picked.SetInt(static_cast<int>(i));
        picked.SetString(choice->GetString(i));
        choice->GetEventHandler()->ProcessEvent(picked);
        return wxID_OK;
    }
    return wxID_CANCEL;
}

} // namespace frametest

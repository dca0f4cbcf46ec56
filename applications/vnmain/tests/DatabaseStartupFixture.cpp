#include "DatabaseStartupFixture.h"

namespace dbstartup {

wxAppConsole* g_testApp = nullptr;

namespace {
struct WxEnvironment : ::testing::Environment {
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vnmain_database_tests";
        static char* argv[] = {name, nullptr};
        g_testApp = new wxApp;
        wxApp::SetInstance(g_testApp);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        wxTheApp->CallOnInit();
        // Logged errors go to the test's output: a message box of the toolkit's log would wait
        // for a click.
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
};
} // namespace

const auto* g_env = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace dbstartup

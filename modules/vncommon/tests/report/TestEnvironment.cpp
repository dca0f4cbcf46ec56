// Brings up the toolkit once for the whole test program: graphics contexts,
// fonts and device contexts need an initialised GUI application.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>

#include <clocale>

namespace
{
class ToolkitEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        static int argc = 1;
        static char name[] = "vncommon_report_tests";
        static char* argv[] = {name, nullptr};
        wxApp::SetInstance(new wxApp());
        ASSERT_TRUE(wxEntryStart(argc, argv));
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override
    {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
} // namespace

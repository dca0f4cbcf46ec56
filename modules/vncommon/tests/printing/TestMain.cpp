#include <wx/app.h>
#include <wx/init.h>

#include <gtest/gtest.h>

// Tests draw through wx's graphics layer, which needs the toolkit initialised.
class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        wxApp::SetInstance(new wxApp());
        int argc = 0;
        wxEntryStart(argc, static_cast<wxChar**>(nullptr));
        wxTheApp->CallOnInit();
    }
    void TearDown() override { wxEntryCleanup(); }
};

static ::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

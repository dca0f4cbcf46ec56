#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/init.h>

#include <gtest/gtest.h>

// Tests draw through wx's graphics layer, which needs the toolkit initialised.
class WxEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vncommon_printing_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
    }
    void TearDown() override { guitest::StopToolkit(); }
};

static ::testing::Environment* const wxEnv = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

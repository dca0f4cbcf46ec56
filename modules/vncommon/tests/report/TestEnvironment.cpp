// Brings up the toolkit once for the whole test program: graphics contexts,
// fonts and device contexts need an initialised GUI application.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/init.h>

#include <guitest/Toolkit.h>

#include <clocale>

namespace
{
class ToolkitEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vncommon_report_tests")) << "the display cannot be reached";
        ASSERT_TRUE(wxTheApp->CallOnInit());
        wxInitAllImageHandlers();
        std::setlocale(LC_ALL, "C");
    }
    void TearDown() override { guitest::StopToolkit(true); }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new ToolkitEnvironment);
} // namespace

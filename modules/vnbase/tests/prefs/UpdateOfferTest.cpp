#include "TestSupport.h"

#include <vnbase/updates/UpdateInformation.h>
#include <vnproject/FileValidator.h>

#include <gtest/gtest.h>

#include <wx/sizer.h>

using prefstest::TempFolder;
using prefstest::TestPaths;

namespace
{
// No setup file has been fetched: every checksum is the one of a file that cannot be opened.
class NoFiles : public IFileValidator
{
public:
    bool ValidateCheckSums(const wxString&, const std::vector<DBObjects::Checksum>&) const override { return false; }
    wxString CalculateChecksum(const wxString&) const override { return {}; }
};
} // namespace

// The dialog takes the size its contents need, whatever size the caller asks for: the window
// is fitted to the title, the release notes view and the button row.
TEST(UpdateOffer, DialogIsFittedToItsContents)
{
    TempFolder folder;
    const testpaths::FixedPaths paths = TestPaths(folder.Path().string() + "/");
    UpdateInfo info;
    info.SetMasterVersion(2);
    info.SetBuildNo(1001);
    info.SetSetupTitle("Release 2.1");
    info.SetSetupDescription("<html><body><p>Notes</p></body></html>\n");
    info.SetDefaultSetupFile("zuvuvuz-setup-2.1.exe");
    info.SetPortableSetupFile("zuvuvuz-portable-2.1.exe");
    const NoFiles validator;
    UpdateInformation dialog(nullptr, info, paths, validator, 19100, "Zuvuvuz Update Information",
                             wxDefaultPosition, wxSize(750, 400),
                             wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    const wxSize fitted = dialog.GetSizer()->ComputeFittingClientSize(&dialog);
    EXPECT_EQ(dialog.GetClientSize(), fitted);
    EXPECT_EQ(dialog.GetMinClientSize(), fitted);
    // The fitted size is the contents' own, well inside the size the caller passed.
    EXPECT_LT(dialog.GetSize().x, 750);
    EXPECT_LT(dialog.GetSize().y, 400);
    EXPECT_TRUE(dialog.FindWindow(19101)->IsEnabled());
    EXPECT_FALSE(dialog.FindWindow(19102)->IsEnabled());
}

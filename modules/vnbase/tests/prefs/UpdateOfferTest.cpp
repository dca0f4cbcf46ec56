#include "TestSupport.h"

#include <vnbase/updates/UpdateInformation.h>
#include <vnproject/FileValidator.h>

#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/sizer.h>

#include <fstream>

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

// Every file that exists has the same checksum; the files asked about are kept.
class FixedSum : public IFileValidator
{
public:
    bool ValidateCheckSums(const wxString&, const std::vector<DBObjects::Checksum>&) const override { return false; }
    wxString CalculateChecksum(const wxString& path) const override
    {
        asked.push_back(path);
        return wxFileName::FileExists(path) ? wxString("5d41402abc4b2a76b9719d911017c592") : wxString();
    }
    mutable std::vector<wxString> asked;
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

// The setup of the installation's own kind is the one offered and checked in the download folder:
// the portable file for a portable installation, the default one otherwise, though both lie
// there. Its checksum in capitals is not its checksum: Download stays offered, Install not.
TEST(UpdateOffer, SetupOfTheInstallationsKindIsOfferedAndChecked)
{
    const struct {
        const char* what;
        bool portable;
        const char* defaultSum;
        const char* portableSum;
        const char* expectedFile;
    } cases[] = {
        {"normal installation, checksum in capitals", false, "5D41402ABC4B2A76B9719D911017C592",
         "5d41402abc4b2a76b9719d911017c592", "zuvuvuz-setup-2.1.exe"},
        {"portable installation, checksum in capitals", true, "5d41402abc4b2a76b9719d911017c592",
         "5D41402ABC4B2A76B9719D911017C592", "zuvuvuz-portable-2.1.exe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        testpaths::FixedPaths paths = TestPaths(folder.Path().string() + "/");
        paths.portable = c.portable;
        wxFileName::Mkdir(paths.download, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        for (const char* name : {"zuvuvuz-setup-2.1.exe", "zuvuvuz-portable-2.1.exe"})
            std::ofstream(paths.download + name) << "hello";
        UpdateInfo info;
        info.SetSetupTitle("Release 2.1");
        info.SetDefaultSetupFile("zuvuvuz-setup-2.1.exe");
        info.SetDefaultSetupChecksum(c.defaultSum);
        info.SetPortableSetupFile("zuvuvuz-portable-2.1.exe");
        info.SetPortableSetupChecksum(c.portableSum);
        const FixedSum validator;
        UpdateInformation dialog(nullptr, info, paths, validator, 19100, "Zuvuvuz Update Information",
                                 wxDefaultPosition, wxSize(750, 400),
                                 wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
        EXPECT_EQ(dialog.GetSetupFile(), c.expectedFile);
        EXPECT_EQ(dialog.GetSetupPath(), wxFileName(paths.download, c.expectedFile).GetFullPath());
        ASSERT_EQ(validator.asked.size(), 1u);
        EXPECT_EQ(validator.asked[0], dialog.GetSetupPath());
        EXPECT_FALSE(dialog.IsSetupValid());
        EXPECT_TRUE(dialog.FindWindow(19101)->IsEnabled());
        EXPECT_FALSE(dialog.FindWindow(19102)->IsEnabled());
    }
}

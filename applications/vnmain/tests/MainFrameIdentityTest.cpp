// How the main window names itself: its run-time class and the entries it writes to the daily log.
#include "FrameFixture.h"

#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>

#include <fstream>
#include <iterator>

using namespace frametest;

namespace {

std::string AllLogText(const fs::path& folder)
{
    std::string text;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::ifstream in(entry.path(), std::ios::binary);
        text.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return text;
}

} // namespace

class MainFrameIdentity : public FrameFixture {};

// The frame answers the toolkit's class queries under its own name, as a kind of frame, and its
// log entries carry that name, the function and the line the log readers know them by.
TEST_F(MainFrameIdentity, TheFrameNamesItsClassInTheTypeInformationAndInItsLogEntries)
{
    // Started as with the command line's log option, so that the daily log is written.
    wxAppConsole* const testApp = wxApp::GetInstance();
    m_app = new ZuvuvuzApp(std::make_unique<MSWPaths>(m_program.string()));
    wxApp::SetInstance(testApp);
    m_app->SetLogEnabled(true);
    ASSERT_TRUE(m_app->RunStartup({}));
    ZuvuvuzMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(wxString(frame->GetClassInfo()->GetClassName()), "ZuvuvuzMainFrame");
    EXPECT_TRUE(frame->IsKindOf(wxCLASSINFO(wxFrame)));

    frame->LogMessage("identity probe 4711");
    const std::string log = AllLogText(UserFolder() / "logs");
    EXPECT_NE(log.find("[ZuvuvuzMainFrame::LogMessage:2032]\nidentity probe 4711\n"), std::string::npos) << log;
}

// While disabled, the search button and the clear button beside it both show the greyed search
// picture, so that a search that cannot run looks the same on both.
TEST_F(MainFrameIdentity, SearchAndClearButtonsShowTheGreyedSearchPictureWhileDisabled)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    ASSERT_NE(frame, nullptr);
    auto pixels = [](const wxBitmap& bitmap) {
        const wxImage image = bitmap.ConvertToImage();
        return std::string(reinterpret_cast<const char*>(image.GetData()),
                           static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 3);
    };
    std::string first;
    for (const int id : {10014, 10013}) {
        auto* button = dynamic_cast<wxBitmapButton*>(wxWindow::FindWindowById(id, frame));
        ASSERT_NE(button, nullptr) << id;
        const wxBitmap disabled = button->GetBitmapDisabled();
        ASSERT_TRUE(disabled.IsOk()) << id;
        EXPECT_NE(pixels(disabled), pixels(button->GetBitmapLabel())) << id << ": the disabled look is greyed";
        if (first.empty())
            first = pixels(disabled);
        else
            EXPECT_EQ(pixels(disabled), first) << id << ": the same picture as the search button's";
    }
}

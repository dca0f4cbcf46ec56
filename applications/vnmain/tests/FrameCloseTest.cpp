// Closing the main window while project windows are open: the question names how many are
// open, and only Yes closes and stores the window's layout; where the window comes back.
#include "FrameFixture.h"

#include <vnbase/mainwindow/ProjectListView.h>

#include <vndbcrypt/DatabaseKey.h>

#include <gtest/gtest.h>
#include <wx/display.h>

#include <cstdlib>

using namespace frametest;

namespace {

long StoredX()
{
    long x = 0;
    ProjectDatabase::GetUserParameter("/MainFrame/x", x, -99L);
    return x;
}

} // namespace

class FrameClose : public FrameFixture {};

TEST_F(FrameClose, TheQuestionCountsTheOpenProjectWindowsAndOnlyYesClosesAndSavesTheLayout)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    frame->CreateNewProject("RO");
    frame->CreateNewProject("RO");
    frame->RefreshProjectList();
    for (long row : {0L, 1L}) {
        frame->GetProjectList()->Select(row);
        Menu(frame, 10005);
        frame->GetProjectList()->Select(row, false);
    }
    ASSERT_EQ(frame->GetProjectWindows().size(), 2u) << LastMessage();
    frame->Move(140, 90);
    Pump();
    ASSERT_EQ(StoredX(), -99) << "a fresh data folder holds no placement yet";
    const wxString question = "Please confirm: 2 project(s) still open, close anyhow?";

    // No, from the window's close box and from the Exit command alike: everything stays open and
    // nothing is stored.
    m_answer = wxNO;
    for (const char* way : {"close box", "exit command"}) {
        SCOPED_TRACE(way);
        m_messages.clear();
        if (std::string(way) == "close box") {
            EXPECT_FALSE(frame->Close(false));
        } else {
            wxCommandEvent exit(wxEVT_MENU, wxID_EXIT);
            frame->GetEventHandler()->ProcessEvent(exit);
        }
        Pump();
        ASSERT_EQ(m_messages.size(), 1u);
        EXPECT_EQ(m_messages.front(), question);
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(frame));
        EXPECT_EQ(frame->GetProjectWindows().size(), 2u);
        EXPECT_EQ(StoredX(), -99);
    }

    // Yes closes and stores where the window stood.
    m_answer = wxYES;
    m_messages.clear();
    const int x = frame->GetPosition().x;
    EXPECT_TRUE(frame->Close(false));
    ASSERT_EQ(m_messages.size(), 1u);
    EXPECT_EQ(m_messages.front(), question);
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(frame));
    EXPECT_EQ(StoredX(), x);
}

// A placement stored on no display, or left of the screen (a window saved maximised stores a
// small negative x), brings the window back centred at the first start's size; one on the display
// is taken as stored.
TEST_F(FrameClose, APlacementOffTheDisplayOrLeftOfTheScreenStartsCentredAtTheDefaultSize)
{
    ASSERT_TRUE(Start()) << LastMessage();
    const fs::path database = UserFolder() / "vn6pdata.db3";
    const std::string key = vndbcrypt::LoadDatabaseKey(m_program / "zuvuvuz.conf");
    Stop();
    const wxRect screen = wxDisplay(0u).GetGeometry();
    struct Case {
        const char* what;
        long x, y;
        bool centred;
    };
    for (const Case& c : {Case{"left of the screen", -8, 30, true}, Case{"on no display", 20000, 30, true},
                          Case{"on the display", 100, 50, false}}) {
        SCOPED_TRACE(c.what);
        // Written while no window is open, as a previous run would have left them.
        ProjectDatabase::OpenDB(database.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(key);
        ProjectDatabase::SetUserParameter("/MainFrame/x", c.x);
        ProjectDatabase::SetUserParameter("/MainFrame/y", c.y);
        ProjectDatabase::SetUserParameter("/MainFrame/w", 900L);
        ProjectDatabase::SetUserParameter("/MainFrame/h", 640L);
        ProjectDatabase::Close();
        ASSERT_TRUE(Start()) << LastMessage();
        ZuvuvuzMainFrame* frame = MainFrame();
        Pump();
        if (c.centred) {
            EXPECT_EQ(frame->GetClientSize(), wxSize(600, 400));
            const wxRect placed = frame->GetRect();
            EXPECT_LE(std::abs(placed.x + placed.width / 2 - (screen.x + screen.width / 2)), 1) << placed.x;
            EXPECT_LE(std::abs(placed.y + placed.height / 2 - (screen.y + screen.height / 2)), 1) << placed.y;
        } else {
            EXPECT_EQ(frame->GetClientSize(), wxSize(900, 640));
            EXPECT_EQ(frame->GetPosition(), wxPoint(100, 50));
        }
        Stop();
    }
}

// A start that asks for the default layout shows the project list's columns at their default
// widths and consumes the request; the next start takes the stored widths again.
TEST_F(FrameClose, ARestoreRequestGivesTheDefaultColumnWidthsForOneStart)
{
    ASSERT_TRUE(Start()) << LastMessage();
    const int defaultWidth = MainFrame()->GetProjectList()->GetColumnWidth(1);
    const fs::path database = UserFolder() / "vn6pdata.db3";
    const std::string key = vndbcrypt::LoadDatabaseKey(m_program / "zuvuvuz.conf");
    Stop();
    const int stored = defaultWidth + 37;
    for (const char* request : {"Y", "N"}) {
        SCOPED_TRACE(request);
        ProjectDatabase::OpenDB(database.string(), DBType::SQLITE3);
        ProjectDatabase::Decrypt(key);
        ProjectDatabase::SetUserParameter("/MainFrame/plWidths",
                                          wxString::Format("0/%d/90/90/90/90/90/90/90/", stored).utf8_string());
        ProjectDatabase::SetUserParameter("restore_layout", std::string(request));
        ProjectDatabase::Close();
        ASSERT_TRUE(Start()) << LastMessage();
        EXPECT_EQ(MainFrame()->GetProjectList()->GetColumnWidth(1),
                  std::string(request) == "Y" ? defaultWidth : stored);
        std::string left;
        ProjectDatabase::GetUserParameter("restore_layout", left, "");
        EXPECT_EQ(left, "N");
        Stop();
    }
}

// Closing the main window while project windows are open: the question names how many are
// open, and only Yes closes and stores the window's layout.
#include "FrameFixture.h"

#include <vnbase/mainwindow/ProjectListView.h>

#include <gtest/gtest.h>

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

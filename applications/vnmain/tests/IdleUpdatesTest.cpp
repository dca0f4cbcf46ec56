// The program sends its idle update events only to the windows that ask for them: the windows
// of the main window whose update handlers decide what the user sees still follow at an idle
// pass, with the setting the program starts with.
#include "FrameFixture.h"

#include <vnbase/mainwindow/ProdivoPanel.h>
#include <vnbase/updates/DownloadDialog.h>
#include <vngui/app/UpdateUiMode.h>

#include <gtest/gtest.h>

#include <wx/aui/auibook.h>
#include <wx/button.h>
#include <wx/listctrl.h>

using namespace frametest;

namespace {

class IdleUpdates : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        gui_utils::SendIdleUpdatesOnlyWhereAsked();
    }
    void TearDown() override
    {
        wxUpdateUIEvent::SetMode(m_before);
        FrameFixture::TearDown();
    }
    // The toolkit's idle round, as the program's event loop runs it.
    static void IdlePass()
    {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }

private:
    const wxUpdateUIMode m_before = wxUpdateUIEvent::GetMode();
};

// Without a transfer the dialog offers Close, no pause, and the start. Whatever the buttons show
// while the dialog is open (here the opposite of it, as a transfer that has just stopped left
// them), the next idle pass puts them right.
TEST_F(IdleUpdates, TheDownloadDialogsButtonsFollowTheTransfer)
{
    ASSERT_TRUE(Start()) << LastMessage();
    DownloadDialog dialog;
    ASSERT_TRUE(dialog.Create("Downloading", MainFrame(), TDS_CAN_ABORT | TDS_CAN_PAUSE | TDS_CAN_START));
    dialog.Show();
    Pump();
    struct Case {
        int id;
        const char* stale;
        bool staleEnabled;
        const char* label;
        bool enabled;
    };
    // The first button's handler names it and leaves it enabled.
    const Case cases[] = {{10340, "Abort", true, "Close", true}, {10341, "Pause", true, "Pause", false},
                          {10342, "Start", false, "Start", true}};
    for (const Case& c : cases) {
        wxWindow* button = dialog.FindWindow(c.id);
        ASSERT_NE(button, nullptr) << c.id;
        button->SetLabel(c.stale);
        button->Enable(c.staleEnabled);
    }
    IdlePass();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        wxWindow* button = dialog.FindWindow(c.id);
        EXPECT_EQ(button->GetLabel(), c.label);
        EXPECT_EQ(button->IsEnabled(), c.enabled);
    }
    dialog.Hide();
}

// The comparison list's last column takes the room the other columns leave, again whenever
// something narrowed it, at the next idle pass.
TEST_F(IdleUpdates, TheComparisonListsLastColumnFillsTheList)
{
    ASSERT_TRUE(Start()) << LastMessage();
    ZuvuvuzMainFrame* frame = MainFrame();
    ProdivoPanel* panel = frame->GetProdivoPanel();
    ASSERT_NE(panel, nullptr);
    wxAuiNotebook* notebook = frame->GetNotebook();
    notebook->SetSelection(notebook->GetPageIndex(panel));
    wxListCtrl* list = panel->GetComparisonList();
    ASSERT_NE(list, nullptr);
    Pump();
    const int columns = list->GetColumnCount();
    ASSERT_GE(columns, 2);
    const auto others = [&] {
        int width = 0;
        for (int c = 0; c + 1 < columns; ++c)
            width += list->GetColumnWidth(c);
        return width;
    };
    // The other columns narrowed so that the window of the test leaves room to fill.
    const int narrow = list->GetClientSize().x / (2 * columns);
    for (int c = 0; c + 1 < columns; ++c)
        list->SetColumnWidth(c, narrow);
    for (int narrowed : {10, narrow / 2}) {
        SCOPED_TRACE(narrowed);
        list->SetColumnWidth(columns - 1, narrowed);
        IdlePass();
        ASSERT_GT(list->GetClientSize().x, others() + narrowed) << "the list has room to fill";
        EXPECT_EQ(list->GetColumnWidth(columns - 1), list->GetClientSize().x - others());
    }
}

} // namespace

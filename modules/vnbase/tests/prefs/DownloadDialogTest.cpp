// The download dialog as the update offer opens it: where it stands and what it shows before the
// first transfer.
#include <vnbase/updates/DownloadDialog.h>
#include <vnnet/HttpSession.h>
#include <vnnet/Network.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/log.h>
#include <wx/stattext.h>

// The dialog opens in the middle of the screen, wherever its parent stands, and counts the files
// of its list; with a Start button nothing is fetched before the user asks.
TEST(DownloadDialogShown, OpensCentredOnTheScreenWithItsFileCount)
{
    auto* parent = new wxFrame(nullptr, wxID_ANY, "Owner", wxPoint(0, 0), wxSize(220, 160));
    parent->Show();
    DownloadDialog dialog;
    ASSERT_TRUE(dialog.Create("Download", parent, TDS_CAN_ABORT | TDS_CAN_START));
    wxArrayString files;
    files.Add("setup-1.bin");
    files.Add("setup-2.bin");
    dialog.SetDownloadFiles(wxGetCwd(), files);
    wxRect shown;
    wxString counter;
    bool running = true;
    dialog.CallAfter(
        [&]
        {
            shown = dialog.GetRect();
            counter = dialog.GetFileCounterLabel()->GetLabel();
            running = dialog.IsTransferRunning();
            dialog.EndModal(DownloadDialog::kAborted);
        });
    EXPECT_EQ(dialog.ShowAndStart(), DownloadDialog::kAborted);
    const wxRect screen = wxDisplay(static_cast<unsigned>(std::max(0, wxDisplay::GetFromWindow(&dialog))))
                              .GetClientArea();
    const wxPoint middle(screen.x + screen.width / 2, screen.y + screen.height / 2);
    const wxPoint centre(shown.x + shown.width / 2, shown.y + shown.height / 2);
    EXPECT_LE(std::abs(centre.x - middle.x), 2) << shown.x << "," << shown.y << " on " << screen.width;
    EXPECT_LE(std::abs(centre.y - middle.y), 2) << shown.x << "," << shown.y << " on " << screen.height;
    EXPECT_EQ(counter, "Files: 0 / 2");
    EXPECT_FALSE(running);
    parent->Destroy();
}

// A transfer that cannot start is logged with its cause: a thread that could not be made with the
// lack of resources, an address the session refuses with the unsupported protocol, a transfer
// error with the session's text. A start refused because the thread runs already, or for want of
// an output (also a failed connection test, whose own text is logged), and a success or an abort
// the user asked for, log nothing.
TEST(DownloadDialogShown, NamesTheCauseOfATransferThatCannotStart)
{
    struct Case
    {
        int code;
        const char* expected;
    };
    const Case cases[] = {
        {TRANSFER_THREAD_NO_ERROR, ""},
        {TRANSFER_THREAD_ALREADY_RUNNING, ""},
        {TRANSFER_THREAD_INVALID_URL, "The URL 'ftp:x' uses an unsupported protocol."},
        {TRANSFER_THREAD_CREATE_FAILED, "Insufficient resources for correct execution of the program."},
        {TRANSFER_THREAD_NO_OUTPUT, ""},
        {DownloadDialog::kAbortedTransfer, ""},
        {DownloadDialog::kTransferError, "Network error: timed out"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DownloadDialog::ThreadErrorMessage(c.code, "ftp:x", "timed out").utf8_string(), c.expected) << c.code;
}

// Without closing by itself, the end of the last file shows the final figures of the transfer
// (one decimal of the percentage) and counts the file. A file that came fills both gauges and
// the transfer is completed; a 404 or a transfer that broke off leaves the file's gauge where it
// stopped and the total empty, and says the transfer failed. Once a transfer has ended, Start
// stays disabled and the Abort button reads "Close"; "Close" then ends the dialog with the list's
// result.
TEST(DownloadDialogShown, TheLastFilesEndShowsTheFinalFiguresAndCloseGivesItsResult)
{
    struct Case
    {
        int status;
        bool whole;
        int result;
        int fileGauge;
        int totalGauge;
        const char* end;
    };
    for (const Case& c : {Case{200, true, DownloadDialog::kSucceeded, 101, 100, "0 (transfer completed)"},
                          Case{404, true, DownloadDialog::kFailed, 37, 0, "0 (transfer failed)"},
                          Case{200, false, DownloadDialog::kFailed, 37, 0, "0 (transfer failed)"}})
    {
        SCOPED_TRACE(std::to_string(c.status) + (c.whole ? " whole" : " broken off"));
        DownloadDialog dialog;
        ASSERT_TRUE(dialog.Create("Download", nullptr, TDS_CAN_ABORT | TDS_CAN_START));
        wxArrayString files;
        files.Add("setup.bin");
        dialog.SetDownloadFiles(wxGetCwd(), files);
        auto buttonState = [&dialog](int id) {
            wxUpdateUIEvent update(id);
            update.SetEventObject(dialog.FindWindow(id));
            dialog.GetEventHandler()->ProcessEvent(update);
            return update;
        };
        EXPECT_TRUE(buttonState(10342).GetEnabled()) << "nothing has run yet: Start is offered";
        TransferProgressEvent progress(10343, 3726, 10000, 512);
        dialog.GetEventHandler()->ProcessEvent(progress);
        {
            wxLogNull quiet; // a failed transfer is logged; the log is not what is looked at here
            TransferEndEvent end(vnEVT_TRANSFER_END, 10343, c.status, c.whole);
            dialog.GetEventHandler()->ProcessEvent(end);
        }
        EXPECT_NE(dialog.GetDownloadedLabel()->GetLabel().Find("(37.3%)"), wxNOT_FOUND)
            << dialog.GetDownloadedLabel()->GetLabel();
        EXPECT_EQ(dialog.GetFileGauge()->GetValue(), c.fileGauge);
        EXPECT_EQ(dialog.GetTotalGauge()->GetValue(), c.totalGauge);
        EXPECT_EQ(dialog.GetFileCounterLabel()->GetLabel(), "Files: 1 / 1");
        EXPECT_EQ(dialog.GetSpeedLabel()->GetLabel().utf8_string(), c.end);
        EXPECT_FALSE(buttonState(10342).GetEnabled()) << "a transfer has ended: no second start";
        EXPECT_EQ(buttonState(10340).GetText(), "Close");
        wxCommandEvent close(wxEVT_BUTTON, 10340);
        dialog.GetEventHandler()->ProcessEvent(close);
        EXPECT_EQ(dialog.GetReturnCode(), c.result);
    }
}

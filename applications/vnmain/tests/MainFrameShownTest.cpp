// The main window, given its client size while hidden, opens at that size and, once painted, is
// not painted again as a whole when the toolkit's own late end of that size's hold comes; what the
// screen shows of it then is what the window painted anew as a whole shows.
#include "FrameFixture.h"

#include <wx/utils.h>

#include <guitest/Draws.h>
#include <guitest/SizeRequest.h>

#include <dlfcn.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace frametest;

namespace {

using guitest::Draws;
using guitest::OnScreen;
using guitest::SizeRequest;

// The toolkit's frames (at most one every 16.7 ms) and its idle work of every priority after them.
void Frames(int rounds = 12)
{
    for (int i = 0; i < rounds; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
}

int Differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

class MainFrameShown : public FrameFixture {};

TEST_F(MainFrameShown, OpensAtItsClientSizeAndIsNotPaintedAgainAsAWholeAfterItsFirstPaint)
{
    struct Case {
        const char* what;
        wxPoint placed; // where the window was left at the last exit; -1 for a first start
        wxSize client;  // the client size it opens with
        bool noSplash;  // the splash picture does not load: no splash screen is shown before it
    };
    // The splash screen lets the toolkit run its pending work before the window is shown, the
    // toolkit's end of the hold among it; without a splash screen nothing does.
    const Case cases[] = {
        {"first start: centred at the default size", wxPoint(-1, -1), wxSize(600, 400), false},
        {"the placement it was left at", wxPoint(60, 40), wxSize(910, 650), false},
        {"the placement it was left at, no splash screen", wxPoint(60, 40), wxSize(910, 650), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.noSplash) {
            std::ofstream(m_program / "data" / "zuvuvuz.jpg", std::ios::binary | std::ios::trunc)
                << "not a picture of any kind";
            AcceptDataFile("zuvuvuz.jpg");
        }
        if (c.placed.x >= 0) {
            ASSERT_TRUE(Start()) << LastMessage();
            MainFrame()->Move(c.placed);
            MainFrame()->SetClientSize(c.client);
            Pump();
            Stop();
        }
        Draws draws;
        ASSERT_TRUE(draws.Ok());
        ASSERT_TRUE(Start()) << LastMessage();
        ZuvuvuzMainFrame* frame = MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(SizeRequest(frame), std::make_pair(-1, -1)) << "the hold of the client size ends as it is shown";
        // The bitmap buttons above the folder tree: nothing of the window's own changes them.
        wxWindow* buttons = wxWindow::FindWindowById(10031, frame);
        ASSERT_NE(buttons, nullptr);
        buttons = buttons->GetParent();
        for (int i = 0; i < 200 && draws.Of(buttons) == 0; ++i)
            Frames(1);
        const int painted = draws.Of(buttons);
        ASSERT_GT(painted, 0) << "the window was painted";
        Frames(30); // the toolkit's own end of the hold comes in here
        EXPECT_EQ(draws.Of(buttons), painted) << "nothing changed, nothing is painted again";
        EXPECT_EQ(frame->GetClientSize(), c.client);
        if (c.placed.x >= 0) {
            EXPECT_EQ(frame->GetPosition(), c.placed);
        }

        // The screen shows what the whole window painted anew shows, at the same places.
        Frames(30);
        const std::vector<unsigned long> seen = OnScreen(frame);
        wxWindow* list = wxWindow::FindWindowById(10026, frame);
        ASSERT_NE(list, nullptr) << "the project list";
        const wxRect listed = list->GetScreenRect();
        frame->Refresh();
        Frames(30);
        EXPECT_GT(draws.Of(buttons), painted);
        const std::vector<unsigned long> whole = OnScreen(frame);
        EXPECT_FALSE(seen.empty());
        EXPECT_EQ(Differing(whole, seen), 0) << "pixels that differ";
        EXPECT_EQ(list->GetScreenRect(), listed);
        EXPECT_EQ(frame->GetClientSize(), c.client);
        Stop();
    }
}

} // namespace

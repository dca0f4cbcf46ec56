// A project window opened and painted is not painted again as a whole, neither while nothing
// changes nor when its first page is chosen: then only the page and the tree's changed rows are
// painted. What the screen shows then, the tree's selection, the focus, the status bar and the
// message pane are what a window painted anew as a whole before the same page shows.

#include <pagesupport/PageScenario.h>

#include <vnbase/projectwindow/MessageListBox.h>
#include <vnbase/projectwindow/MetaProjectPanel.h>
#include <vnbase/projectwindow/MetaProjectTreeCtrl.h>
#include <vnbase/projectwindow/ProjectFrame.h>

#include <wx/statusbr.h>
#include <wx/utils.h>

#include <guitest/Draws.h>

#include <dlfcn.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using guitest::Draws;
using guitest::OnScreen;

// The toolkit's frames (at most one every 16.7 ms) and the idle work after them.
void Frames()
{
    for (int i = 0; i < 12; ++i) {
        pagetest::Idle(1);
        wxMilliSleep(10);
    }
}

// The whole window painted anew, every window in it, at the toolkit's next frame.
void PaintAnew(wxWindow* top)
{
    using QueueDraw = void (*)(void* widget);
    static const auto queueDraw = reinterpret_cast<QueueDraw>(dlsym(RTLD_DEFAULT, "gtk_widget_queue_draw"));
    ASSERT_NE(queueDraw, nullptr);
    queueDraw(top->GetHandle());
}

// Long enough for the toolkit's fades of a control's colours (a fifth of a second) to end.
void Still()
{
    for (int i = 0; i < 5; ++i)
        Frames();
}

// What the user reads off the window beside its pixels.
struct Shown {
    wxString chosen;
    wxString focus;
    std::vector<wxString> status;
    std::vector<wxString> messages;
    bool operator==(const Shown& other) const
    {
        return chosen == other.chosen && focus == other.focus && status == other.status && messages == other.messages;
    }
};

// Where two pictures of the same window differ, for the message of a failure.
std::string Differing(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, int width)
{
    if (a.size() != b.size())
        return "pictures of different sizes";
    int n = 0, x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) {
            const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
            ++n;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
        }
    return n ? std::to_string(n) + " pixels differ within " + std::to_string(x0) + "," + std::to_string(y0) + " - " +
                   std::to_string(x1) + "," + std::to_string(y1)
             : std::string("the same");
}

class ProjectWindowShown : public pagetest::PageScenario, public ::testing::WithParamInterface<const char*> {
protected:
    ProjectWindowShown() : PageScenario("vnbase") {}

    Shown Read() const
    {
        Shown shown;
        MetaProjectTreeCtrl* tree = Panel()->GetTree();
        shown.chosen = tree->GetItemText(tree->GetSelection());
        if (wxWindow* focus = wxWindow::FindFocus())
            shown.focus = wxString(typeid(*focus).name()) + " " + focus->GetName();
        wxStatusBar* bar = Window()->GetStatusBar();
        for (int i = 0; bar && i < bar->GetFieldsCount(); ++i)
            shown.status.push_back(bar->GetStatusText(i));
        MessageListBox* list = Panel()->GetMessageList();
        for (unsigned i = 0; list && i < list->GetCount(); ++i)
            shown.messages.push_back(list->GetString(i));
        return shown;
    }
};

TEST_P(ProjectWindowShown, AndPaintedItIsNotPaintedAgainAsAWholeWhenItsFirstPageIsChosen)
{
    Draws draws;
    ASSERT_TRUE(draws.Ok());
    const int id = OpenSample(GetParam());
    ASSERT_GT(id, 0);
    ASSERT_NE(Open(id), nullptr); // a window of its own, as the program opens one
    wxWindow* palette = pagetest::FindByName(Window(), "ZuvuvuzPOCWidget");
    ASSERT_NE(palette, nullptr) << "the module palette beside the tree";
    for (int i = 0; i < 100 && draws.Of(palette) == 0; ++i)
        Frames();
    const int painted = draws.Of(palette);
    ASSERT_GT(painted, 0) << "the window was painted";
    Frames();
    EXPECT_EQ(draws.Of(palette), painted) << "nothing changed, nothing is painted again";
    const std::vector<wxString> pages = PageNames();
    ASSERT_FALSE(pages.empty());
    ASSERT_NE(ChoosePage(pages.front()), nullptr);
    Frames();
    EXPECT_EQ(draws.Of(palette), painted) << "the page's showing leaves the palette as it is";
    EXPECT_GT(draws.Of(CurrentPage()), 0) << "the page is painted";

    // The screen shows what the whole window painted anew shows.
    Still();
    const std::vector<unsigned long> seen = OnScreen(Window());
    const Shown shown = Read();
    EXPECT_EQ(shown.chosen, pages.front());
    PaintAnew(Window());
    Still();
    EXPECT_GT(draws.Of(palette), painted);
    const std::vector<unsigned long> whole = OnScreen(Window());
    EXPECT_TRUE(whole == seen) << "the screen showed what the window painted as a whole shows: "
                               << Differing(whole, seen, Window()->GetSize().x);

    // A window painted as a whole before its first page is chosen shows the same.
    ASSERT_NE(Open(id), nullptr);
    Frames();
    PaintAnew(Window());
    Frames();
    ASSERT_NE(ChoosePage(pages.front()), nullptr);
    Still();
    EXPECT_TRUE(Read() == shown) << "the same selection, focus, status bar and messages";
    const std::vector<unsigned long> again = OnScreen(Window());
    EXPECT_TRUE(again == seen) << "the same pixels: " << Differing(again, seen, Window()->GetSize().x);
}

INSTANTIATE_TEST_SUITE_P(Samples, ProjectWindowShown, ::testing::Values("CA", "BD", "SD"));

} // namespace

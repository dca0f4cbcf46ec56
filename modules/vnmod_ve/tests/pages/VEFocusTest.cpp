// Where the focus stands as the demineralization pages with tabs open. A test program of its
// own, run alone: the focus is the display's, and test windows opened beside it would take it.
#include "VEPagesFixture.h"

#include <wx/scrolwin.h>

namespace
{

class VePageFocus : public VePages
{
};

// The sequence page and the cost page open on their first tab with the focus in its first field.
TEST_F(VePageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_NE(OpenSample("VE"), 0);
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Regeneration sequence", "Filter dimensioning");
    ExpectTheFocusInTheFirstFieldOfTheFirstTab("Cost calculations", "Regeneration sequence");
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// The pages that scroll their controls in a sunken frame of their own: Tab on from a control in
// the frame's view, through the controls beside and below it that stood outside the view, keeps
// the focused control in the view (the frame scrolls to it), as a page that scrolls its controls
// itself does. The frame's panel is larger than the view, so the window's own handling of a
// child's focus would leave the control where it is, out of sight. The arrangement page has
// choices, check boxes and radio buttons where the others have text fields.
TEST_F(VePageFocus, TabIntoAFieldBelowTheFrameBringsItIntoView)
{
    ASSERT_NE(OpenSample("VE"), 0);
    for (const char* name : {"Resins and regenerants", "Plant parameter", "Filter dimensioning", "Arrangement"})
    {
        SCOPED_TRACE(name);
        VtPanel* page = ChoosePage(name);
        ASSERT_NE(page, nullptr) << Errors();
        // A page smaller than its controls, so that the frame has fields out of its view.
        wxWindow* top = wxGetTopLevelParent(page);
        top->SetClientSize(top->FromDIP(wxSize(1100, 460)));
        top->Layout();
        SettleWindowSize();
        wxScrolledWindow* frame = nullptr;
        for (wxScrolledWindow* s : pagetest::FindAll<wxScrolledWindow>(page))
            if ((s->GetWindowStyleFlag() & wxBORDER_MASK) == wxBORDER_SUNKEN)
                frame = s;
        ASSERT_NE(frame, nullptr);
        frame->Scroll(0, 0);
        pagetest::Idle();
        const wxRect view(frame->GetScreenPosition(), frame->GetClientSize());
        // In creation order, the last control wholly in the view and the next one below it.
        wxControl* before = nullptr;
        wxControl* below = nullptr;
        for (wxControl* t : pagetest::FindAll<wxControl>(frame))
        {
            if (!t->IsShownOnScreen() || !t->IsEnabled() || !t->AcceptsFocusFromKeyboard())
                continue;
            if (view.Contains(t->GetScreenRect()))
                before = t;
            else if (before && t->GetScreenRect().GetTop() >= view.GetBottom())
            {
                below = t;
                break;
            }
        }
        ASSERT_NE(before, nullptr);
        ASSERT_NE(below, nullptr) << "the page must have a control below the frame's view";
        // The test window takes the focus from the display once it is raised.
        for (int i = 0; i < 5 && wxWindow::FindFocus() != before; ++i)
        {
            top->Raise();
            before->SetFocus();
            pagetest::Idle();
        }
        ASSERT_EQ(wxWindow::FindFocus(), before);
        // Tab until the focus is outside the view or the frame has scrolled down to a field.
        wxWindow* focused = wxWindow::FindFocus();
        for (int i = 0; i < 40 && focused && view.Contains(focused->GetScreenRect()) &&
                        frame->GetViewStart().y == 0;
             ++i)
        {
            focused->Navigate(wxNavigationKeyEvent::IsForward);
            pagetest::Idle();
            focused = wxWindow::FindFocus();
        }
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(frame->IsDescendant(focused));
        EXPECT_TRUE(view.Contains(focused->GetScreenRect())) << focused->GetName();
    }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

// Where the focus stands as the demineralization pages with tabs open. A test program of its
// own, run alone: the focus is the display's, and test windows opened beside it would take it.
#include "VEPagesFixture.h"

#include <wx/notebook.h>

namespace
{

class VePageFocus : public VePages
{
};

// The window of `focus` that is a page of `book`, or null.
wxWindow* PageHolding(wxNotebook* book, wxWindow* focus)
{
    for (wxWindow* w = focus; w; w = w->GetParent())
        if (w->GetParent() == book)
            return w;
    return nullptr;
}

// The sequence page and the cost page open on their first tab with the focus in its first
// field (never on the tab or the panels that hold the field), whether the focus was in a field
// of the page shown before or in the project's tree (where a click on the page's item leaves it).
TEST_F(VePageFocus, PagesWithTabsOpenWithTheFocusInTheFirstFieldOfTheirFirstTab)
{
    ASSERT_NE(OpenSample("VE"), 0);
    const struct
    {
        const char* page;
        const char* before;
    } cases[] = {
        {"Regeneration sequence", "Filter dimensioning"},
        {"Cost calculations", "Regeneration sequence"},
    };
    for (const auto& c : cases)
        for (const bool fromTree : {false, true})
        {
            SCOPED_TRACE(std::string(c.page) + (fromTree ? ", from the tree" : ", from a field"));
            ASSERT_NE(ChoosePage(c.before), nullptr);
            if (fromTree)
            {
                Panel()->GetTree()->SetFocus();
                pagetest::Idle();
            }
            ASSERT_NE(ChoosePage(c.page), nullptr);
            auto books = pagetest::FindAll<wxNotebook>(CurrentPage());
            ASSERT_FALSE(books.empty());
            EXPECT_EQ(books.front()->GetSelection(), 0);
            wxWindow* focus = wxWindow::FindFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_NE(dynamic_cast<wxTextCtrl*>(focus), nullptr) << focus->GetClassInfo()->GetClassName();
            EXPECT_EQ(PageHolding(books.front(), focus), books.front()->GetPage(0));
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

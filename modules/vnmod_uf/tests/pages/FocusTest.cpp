// Where the focus stands as the ultrafiltration pages open. A test program of its own, run
// alone: the focus is the display's, and test windows opened beside it would take it.
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <wx/notebook.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

namespace
{

class UfPageFocus : public pagetest::PageScenario
{
protected:
    UfPageFocus() : PageScenario("vnmod_uf") {}
};

// The name and id of a window, for the message of a failed check.
wxString Described(const wxWindow* window)
{
    return window ? wxString::Format("%s (id %d)", window->GetName(), window->GetId()) : wxString("(nothing)");
}

// Each page opens on its first tab with the focus in the tab's first control, whether the focus
// was in a control of the page shown before or in the project's tree (where a click on the
// page's item leaves it).
TEST_F(UfPageFocus, EachPageOpensWithTheFocusInTheFirstControlOfItsFirstTab)
{
    const int id = OpenSample("UF");
    ASSERT_NE(id, 0) << "the catalogue has no ultrafiltration sample";
    ASSERT_NE(Open(id), nullptr);
    pagetest::Idle();
    struct Case
    {
        const char* page;
        int first; // the id of the first tab's first control
    };
    const Case cases[] = {
        {"Water analysis", uf::ID_ADD_FEED},
        {"Design", uf::ID_ELEMENT_TYPE},
    };
    for (const bool fromTree : {false, true})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.page) + (fromTree ? ", from the tree" : ", from a control"));
            // Another page first, so that each page is made anew.
            ASSERT_NE(ChoosePage(c.page == cases[0].page ? cases[1].page : cases[0].page), nullptr);
            if (fromTree)
            {
                Panel()->GetTree()->SetFocus();
                pagetest::Idle();
            }
            VtPanel* page = ChoosePage(c.page);
            ASSERT_NE(page, nullptr);
            auto books = pagetest::FindAll<wxNotebook>(page);
            ASSERT_FALSE(books.empty());
            EXPECT_EQ(books.front()->GetSelection(), 0);
            wxWindow* first = pagetest::FindById(books.front()->GetPage(0), c.first);
            ASSERT_NE(first, nullptr);
            const wxWindow* focus = wxWindow::FindFocus();
            EXPECT_EQ(focus, first) << "the focus is on " << Described(focus);
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

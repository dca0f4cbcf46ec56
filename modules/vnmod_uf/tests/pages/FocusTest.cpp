// Where the focus stands as the ultrafiltration pages open. A test program of its own, run
// alone: the focus is the display's, and test windows opened beside it would take it.
#include <pagesupport/PageScenario.h>

#include <vnmod_uf/UFPages.h>

#include <vnbase/projectwindow/MetaProjectPanel.h>

#include <wx/eventfilter.h>
#include <wx/notebook.h>
#include <wx/treectrl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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

// The windows the toolkit gives the focus to while it is recorded.
class FocusRecord : public wxEventFilter
{
public:
    FocusRecord() { wxEvtHandler::AddFilter(this); }
    ~FocusRecord() override { wxEvtHandler::RemoveFilter(this); }
    FocusRecord(const FocusRecord&) = delete;
    FocusRecord& operator=(const FocusRecord&) = delete;
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_SET_FOCUS)
            got.push_back(event.GetEventObject());
        return Event_Skip;
    }
    bool Got(const wxObject* window) const { return std::find(got.begin(), got.end(), window) != got.end(); }

private:
    std::vector<wxObject*> got;
};

// Each page opens on its first tab with the focus in the tab's first control, whether the focus
// was in a control of the page shown before or in the project's tree (where a click on the
// page's item leaves it). The first tab, which joins its notebook still empty, never takes the
// focus itself on the way: losing it to its control once filled has the toolkit restyle every
// control of the tab.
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
            FocusRecord record;
            VtPanel* page = ChoosePage(c.page);
            ASSERT_NE(page, nullptr);
            auto books = pagetest::FindAll<wxNotebook>(page);
            ASSERT_FALSE(books.empty());
            EXPECT_EQ(books.front()->GetSelection(), 0);
            wxWindow* first = pagetest::FindById(books.front()->GetPage(0), c.first);
            ASSERT_NE(first, nullptr);
            const wxWindow* focus = wxWindow::FindFocus();
            EXPECT_EQ(focus, first) << "the focus is on " << Described(focus);
            EXPECT_FALSE(record.Got(books.front()->GetPage(0))) << "the first tab took the focus itself";
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

// With two and three feeds: a feed added with its tab's add button opens selected with the focus
// in its first control, and the page opened again shows feed 1 with the focus in feed 1's first
// control, from a control or from the tree. At three feeds the add buttons are off, and the
// first control is the remove button.
TEST_F(UfPageFocus, WaterAnalysisWithTwoAndThreeFeedsKeepsTheFocusInTheShownFeedsFirstControl)
{
    const int id = OpenSample("UF");
    ASSERT_NE(id, 0) << "the catalogue has no ultrafiltration sample";
    ASSERT_NE(Open(id), nullptr);
    pagetest::Idle();
    struct Step
    {
        const char* what;
        bool add;         // a feed added on the page shown; otherwise the page opened anew
        std::size_t tabs; // feeds and the blend
        int shown;        // the tab shown afterwards
        int first;        // the id of its first control
    };
    const Step steps[] = {
        {"a second feed added", true, 3, 1, uf::ID_ADD_FEED},
        {"opened with two feeds", false, 3, 0, uf::ID_ADD_FEED},
        {"a third feed added", true, 4, 2, uf::ID_REMOVE_FEED},
        {"opened with three feeds", false, 4, 0, uf::ID_REMOVE_FEED},
    };
    auto* analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
    ASSERT_NE(analysis, nullptr);
    for (const Step& s : steps)
        for (const bool fromTree : {false, true})
        {
            if (s.add && fromTree)
                continue;
            SCOPED_TRACE(std::string(s.what) + (s.add ? "" : fromTree ? ", from the tree" : ", from a control"));
            if (s.add)
            {
                // As a click does, the button takes the focus first.
                wxNotebook* book = analysis->GetNotebook();
                wxWindow* add =
                    analysis->GetFeedPanels().at(static_cast<std::size_t>(book->GetSelection()))->GetAddButton();
                add->SetFocus();
                pagetest::Idle();
                pagetest::Click(add);
                pagetest::Idle();
            }
            else
            {
                // Away from the page, so that it is made anew (a page with feeds not blended
                // yet keeps the window from another page).
                ChooseInformation();
                pagetest::Idle();
                if (fromTree)
                {
                    Panel()->GetTree()->SetFocus();
                    pagetest::Idle();
                }
                analysis = dynamic_cast<uf::UFAnalysisPanel*>(ChoosePage("Water analysis"));
                ASSERT_NE(analysis, nullptr);
            }
            wxNotebook* book = analysis->GetNotebook();
            ASSERT_EQ(book->GetPageCount(), s.tabs);
            ASSERT_EQ(book->GetSelection(), s.shown);
            wxWindow* first = pagetest::FindById(book->GetPage(static_cast<std::size_t>(s.shown)), s.first);
            ASSERT_NE(first, nullptr);
            const wxWindow* focus = wxWindow::FindFocus();
            EXPECT_EQ(focus, first) << "the focus is on " << Described(focus);
        }
    EXPECT_TRUE(pagetest::Record().handlerErrors.empty());
}

} // namespace

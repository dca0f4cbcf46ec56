// The book that shows the parameter page of the selected post-treatment step, and the
// parameter page of a split (no project needed), in a frame of their own.

#include "ROTreatmentPanels.h"

#include <vngui/controls/VtDoubleSlider.h>

#include <gtest/gtest.h>

#include <guitest/Toolkit.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <memory>
#include <vector>

namespace {

// A global environment starts the toolkit before the first test, runs the application's OnInit,
// silences wxLog and stops the toolkit after the last test. The book tests share a fixture with a
// fresh frame and book: they add, select, rename and remove pages, then compare the selection
// index with the text of the book's name field. Handlers bound in the fixture log page events in
// order and can veto a change. The other tests work on ChemicalTreatmentPanel directly, through
// its share, slider, report box and key function.
class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(guitest::StartToolkit("vnmod_ro_panel_tests")) << "the display cannot be reached";
        wxTheApp->CallOnInit();
        wxLog::EnableLogging(false);
    }
    void TearDown() override { guitest::StopToolkit(); }
};

// Initialising this variable registers the environment before main runs the tests. GoogleTest
// takes ownership and deletes it, so the pointer is kept only to have something to initialise.
[[maybe_unused]] ::testing::Environment* const gEnvironment =
    ::testing::AddGlobalTestEnvironment(new WxEnvironment);

class TreatmentBook : public ::testing::Test {
protected:
    // The book is a child of the frame, so destroying the frame in TearDown also takes the book
    // and its pages. The handlers capture the fixture and read the veto flag at the time of the
    // event, so a test can switch it midway.
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
        book = new ROTreatmentBook(frame, 10310);
        book->Bind(EVT_ROTREATMENTBOOK_PAGE_CHANGING, [this](wxBookCtrlEvent& e) {
            events.push_back("changing");
            if (veto)
                e.Veto();
        });
        book->Bind(EVT_ROTREATMENTBOOK_PAGE_CHANGED, [this](wxBookCtrlEvent&) { events.push_back("changed"); });
        frame->Show();
    }
    void TearDown() override { frame->Destroy(); }
    // Pages are created as children of the book, which then owns them as windows.
    wxWindow* Page() { return new wxPanel(book); }
    wxString Field() const { return book->GetController()->GetValue(); }

    wxFrame* frame = nullptr;
    ROTreatmentBook* book = nullptr;
    std::vector<std::string> events;
    bool veto = false;
};

TEST_F(TreatmentBook, InsertingKeepsTheSelectedPageAndItsName)
{
    EXPECT_EQ(book->GetSelection(), wxNOT_FOUND);
    book->AddPage(Page(), "Permeate");
    // The first page is selected without being asked for.
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(Field(), "Permeate");
    book->AddPage(Page(), "Add NaOH");
    EXPECT_EQ(book->GetSelection(), 0);
    // Only the selected page is visible; an added page stays hidden until it is chosen.
    EXPECT_FALSE(book->GetPage(1)->IsShown());
    book->ChangeSelection(1);
    EXPECT_EQ(Field(), "Add NaOH");
    // A page put in before the selected one leaves the same page selected.
    book->InsertPage(0, Page(), "Split permeate");
    // The selected page was at 1, and the insertion at 0 pushes it to 2.
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_EQ(Field(), "Add NaOH");
    EXPECT_EQ(book->GetPageText(0), "Split permeate");
    // A new name shows from the next change of page on.
    book->SetPageText(2, "NaOH zugeben");
    EXPECT_EQ(Field(), "Add NaOH");
    // Going away and back makes the book write the name field again, now from the new text.
    book->ChangeSelection(0);
    book->ChangeSelection(2);
    EXPECT_EQ(Field(), "NaOH zugeben");
    // Inserting with select shows the new page.
    book->InsertPage(1, Page(), "Remove CO2", true);
    EXPECT_EQ(book->GetSelection(), 1);
    EXPECT_EQ(Field(), "Remove CO2");
    EXPECT_TRUE(book->GetPage(1)->IsShown());
    // Inserting at 1 moved the formerly selected page from 2 to 3, and it has to be hidden now.
    EXPECT_FALSE(book->GetPage(3)->IsShown());
}

TEST_F(TreatmentBook, RemovingAPageSelectsANeighbour)
{
    // The rule behind the table: removing a page after the selection changes nothing, and removing
    // one before it lowers the index by one so the same page stays selected. Removing the selected
    // page picks the one before it, or the new first page when index 0 goes. With three pages and
    // 2 selected, removing either 2 or 0 gives 1, but only the latter keeps the same page.
    struct Case {
        const char* what;
        int pages;
        int selected;
        int removed;
        int expected; // selection afterwards
    };
    const Case cases[] = {
        {"the selected page", 3, 2, 2, 1},
        {"the selected first page", 3, 0, 0, 0},
        {"a page before the selection", 3, 2, 0, 1},
        {"a page after the selection", 3, 0, 2, 0},
        {"the only page", 1, 0, 0, wxNOT_FOUND},
    };
    for (const Case& c : cases) {
        // The cases share one book, so each starts by emptying it, which must also clear the name
        // field.
        book->DeleteAllPages();
        EXPECT_EQ(Field(), "") << c.what;
        for (int p = 0; p < c.pages; ++p)
            book->AddPage(Page(), wxString::Format("page %d", p));
        book->ChangeSelection(static_cast<size_t>(c.selected));
        // The pointer is fetched first because the index no longer names this page after removal.
        // RemovePage detaches the window without deleting it, so the test destroys it.
        wxWindow* removed = book->GetPage(static_cast<size_t>(c.removed));
        ASSERT_TRUE(book->RemovePage(static_cast<size_t>(c.removed))) << c.what;
        removed->Destroy();
        EXPECT_EQ(book->GetSelection(), c.expected) << c.what;
        EXPECT_EQ(book->GetPageCount(), static_cast<size_t>(c.pages - 1)) << c.what;
        // With no page left there is no valid index to ask a name for.
        if (c.expected != wxNOT_FOUND)
        {
            EXPECT_EQ(Field(), book->GetPageText(static_cast<size_t>(c.expected))) << c.what;
        }
    }
}

TEST_F(TreatmentBook, OnlySetSelectionTellsAndMayBeRefused)
{
    book->AddPage(Page(), "a");
    book->AddPage(Page(), "b");
    // Drops whatever the adding of pages logged, so only the calls below are judged.
    events.clear();
    book->ChangeSelection(1);
    EXPECT_TRUE(events.empty());
    book->SetSelection(0);
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed"}));
    EXPECT_EQ(book->GetSelection(), 0);
    veto = true;
    events.clear();
    book->SetSelection(1);
    // A veto stops the change after the first event: no "changed" follows, and selection and name
    // field keep the old page.
    EXPECT_EQ(events, (std::vector<std::string>{"changing"}));
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(Field(), "a");
}

TEST_F(TreatmentBook, TheNameFieldFollowsTheSideOfTheStyle)
{
    auto* bottom = new ROTreatmentBook(frame, wxID_ANY, wxDefaultPosition, wxSize(300, 200), wxBK_BOTTOM);
    bottom->AddPage(new wxPanel(bottom), "a");
    bottom->SetSize(300, 200);
    bottom->Layout();
    // Forces a size event even where the size did not change, so the positions compared below come
    // from a finished layout.
    bottom->SendSizeEvent();
    wxYield();
    // y grows downwards, so the field at the bottom has the larger value; the fixture's book, made
    // with the default style, shows the reverse.
    EXPECT_GT(bottom->GetController()->GetPosition().y, bottom->GetPage(0)->GetPosition().y);
    book->AddPage(Page(), "a");
    book->SetSize(300, 200);
    book->SendSizeEvent();
    wxYield();
    EXPECT_LT(book->GetController()->GetPosition().y, book->GetPage(0)->GetPosition().y);
    const wxSize page(200, 100);
    // The name field needs height of its own, so the book must be strictly taller than the page,
    // while an equal width is enough.
    EXPECT_GT(book->CalcSizeFromPage(page).y, page.y);
    EXPECT_GE(book->CalcSizeFromPage(page).x, page.x);
}

TEST_F(TreatmentBook, ABookMadeByItsClassNameStartsEmpty)
{
    // Created by name, as two-step creation does it: no controls and no selection until Create.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("ROTreatmentBook"));
    auto* named = dynamic_cast<ROTreatmentBook*>(made.get());
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(named->GetPageCount(), 0u);
    ASSERT_TRUE(named->Create(frame, 10310));
    made.release(); // the frame owns the window now
    named->AddPage(new wxPanel(named), "Permeate");
    EXPECT_EQ(named->GetSelection(), 0);
    EXPECT_EQ(named->GetController()->GetValue(), "Permeate");
    // The book's events copy as what they are.
    std::unique_ptr<wxObject> event(wxCreateDynamicObject("ROTreatmentBookEvent"));
    ASSERT_NE(dynamic_cast<ROTreatmentBookEvent*>(event.get()), nullptr);
    ROTreatmentBookEvent changing(EVT_ROTREATMENTBOOK_PAGE_CHANGING, 10310, 1, 0);
    // wxWidgets clones an event when it is queued; a Clone inherited from the base class would
    // lose the derived type that the cast checks.
    std::unique_ptr<wxEvent> copy(changing.Clone());
    auto* copied = dynamic_cast<ROTreatmentBookEvent*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetEventType(), EVT_ROTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(copied->GetSelection(), 1);
    EXPECT_EQ(copied->GetOldSelection(), 0);
}

TEST(TreatmentPage, SplitShareAndReportBox)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "split");
    auto* split = new ChemicalTreatmentPanel(ChemicalTreatmentPanel::Fraction, "Specify fraction of permeate to be treated!",
                                             wxArrayString(), "%", nullptr, frame, 10321);
    EXPECT_EQ(split->GetFraction(), 25.0); // the share a new page starts with
    // The share is held in whole steps of the slider and rounded, not cut off: 59.5 reads back as
    // 60, where truncation would give 59.
    split->SetFraction(59.5);
    EXPECT_EQ(split->GetFraction(), 60.0);
    EXPECT_EQ(split->GetSlider()->GetValue(), 60);
    // A split has no report of its own: the box stays cleared and disabled.
    split->SetIncludeInReport(true, true);
    EXPECT_FALSE(split->GetReportBox()->GetValue());
    EXPECT_FALSE(split->GetReportBox()->IsEnabled());
    // The slider's end of scroll reports a change, carrying no window of its own.
    int changes = 0;
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) {
        if (e.GetId() == kTreatmentParameterChangedId)
            ++changes;
    });
    frame->Show();
    // Setting a wxSlider from code raises no scroll event, so the end of the drag is sent by hand.
    // It is processed synchronously, and the counter can be checked without a yield.
    split->GetSlider()->GetSlider()->SetValue(70);
    wxScrollEvent released(wxEVT_SCROLL_CHANGED, 10382, 70, wxHORIZONTAL);
    released.SetEventObject(split->GetSlider()->GetSlider());
    split->GetSlider()->GetSlider()->GetEventHandler()->ProcessEvent(released);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(split->GetFraction(), 70.0);
    frame->Destroy();
}

TEST(TreatmentPage, ChemicalKeys)
{
    // The key is the formula in lower case without its brackets and with its digits kept.
    EXPECT_EQ(ChemicalTreatmentPanel::ChemicalKey("HCl"), "hcl");
    EXPECT_EQ(ChemicalTreatmentPanel::ChemicalKey("Ca(OH)2"), "caoh2");
    EXPECT_EQ(ChemicalTreatmentPanel::ChemicalKey("H2SO4"), "h2so4");
}

} // namespace

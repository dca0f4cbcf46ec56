// The step book of the closed-circuit post-treatment on its own, outside a project window.

#include "VoziPostTreatmentFixture.h"

using namespace vozi_post_treatment;

namespace {

// The step book on its own: its title field across the top, the selection kept through inserts
// and removals in front of it, titles shown on the next selection, no page images.
TEST(VoziTreatmentBook, SelectionAndTitleFollowInsertsRemovalsAndSelections)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
    auto* book = new vozi_pages::VOZITreatmentBook(frame, wxID_ANY);
    EXPECT_TRUE(book->HasFlag(wxBK_TOP));
    EXPECT_EQ(book->GetBorder(), wxBORDER_NONE);
    const auto page = [&] { return new wxPanel(book); };
    wxWindow* first = page();
    ASSERT_TRUE(book->AddPage(first, "First"));
    EXPECT_EQ(book->GetSelection(), 0) << "the first page is selected without asking";
    EXPECT_EQ(book->GetController()->GetValue(), "First");
    wxWindow* second = page();
    book->AddPage(second, "Second");
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_FALSE(second->IsShown());
    frame->Show();
    frame->SendSizeEvent();
    pagetest::Idle();
    EXPECT_EQ(book->GetController()->GetPosition().y, 0);
    EXPECT_EQ(book->GetController()->GetSize().x, book->GetClientSize().x) << "the title field spans the book";
    EXPECT_GE(first->GetPosition().y, book->GetController()->GetSize().y);

    wxWindow* front = page();
    book->InsertPage(0, front, "Front");
    EXPECT_EQ(book->GetSelection(), 1) << "the same page, one further on";
    EXPECT_EQ(book->GetCurrentPage(), first);
    EXPECT_FALSE(front->IsShown());

    book->SetPageText(1, "Renamed");
    EXPECT_EQ(book->GetPageText(1), "Renamed");
    EXPECT_EQ(book->GetController()->GetValue(), "First") << "shown on the next selection";
    book->ChangeSelection(2);
    book->ChangeSelection(1);
    EXPECT_EQ(book->GetController()->GetValue(), "Renamed");

    book->DeletePage(1);
    EXPECT_EQ(book->GetSelection(), 0) << "the page before the removed selection";
    EXPECT_EQ(book->GetCurrentPage(), front);
    EXPECT_EQ(book->GetController()->GetValue(), "Front");
    EXPECT_EQ(book->GetPageText(1), "Second");

    // Page images are not kept: asking fails the check and answers nothing.
    static std::vector<wxString> failed;
    failed.clear();
    const wxAssertHandler_t previous = wxSetAssertHandler(
        [](const wxString&, int, const wxString&, const wxString&, const wxString& message) {
            failed.push_back(message);
        });
    EXPECT_EQ(book->GetPageImage(0), wxNOT_FOUND);
    EXPECT_FALSE(book->SetPageImage(0, 1));
    wxSetAssertHandler(previous);
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(failed[0], "VOZITreatmentBook::GetPageImage() not implemented");
    EXPECT_EQ(failed[1], "VOZITreatmentBook::SetPageImage() not implemented");

    book->DeleteAllPages();
    EXPECT_EQ(book->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(book->GetPageCount(), 0u);
    EXPECT_TRUE(book->GetController()->GetValue().empty());
    ASSERT_TRUE(book->AddPage(page(), "Only"));
    book->DeletePage(0);
    EXPECT_EQ(book->GetSelection(), wxNOT_FOUND) << "the only page removed leaves nothing selected";
    frame->Destroy();
}

// A selection with events announces itself to the book's parents with the book's own event
// types and class; a handler may refuse the change. A change without events tells nobody.
TEST(VoziTreatmentBook, SelectingWithEventsTellsTheParentAndMayBeRefused)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300));
    auto* book = new vozi_pages::VOZITreatmentBook(frame, 4711);
    book->AddPage(new wxPanel(book), "First");
    book->AddPage(new wxPanel(book), "Second");
    book->AddPage(new wxPanel(book), "Third");
    struct Told
    {
        wxEventType type;
        int id, selection, old;
        bool ownClass;
    };
    std::vector<Told> told;
    bool refuse = false;
    const auto note = [&](wxBookCtrlEvent& e) {
        told.push_back({e.GetEventType(), e.GetId(), e.GetSelection(), e.GetOldSelection(),
                        dynamic_cast<vozi_pages::VOZITreatmentBookEvent*>(&e) != nullptr});
        if (refuse && e.GetEventType() == vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING)
            e.Veto();
    };
    frame->Bind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING), note);
    frame->Bind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED), note);
    ASSERT_NE(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);

    EXPECT_EQ(book->SetSelection(2), 0) << "the old selection is answered";
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[0].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(told[1].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);
    for (const Told& t : told) {
        EXPECT_EQ(t.id, 4711);
        EXPECT_EQ(t.selection, 2);
        EXPECT_EQ(t.old, 0);
        EXPECT_TRUE(t.ownClass);
    }
    EXPECT_EQ(book->GetController()->GetValue(), "Third");

    told.clear();
    refuse = true;
    book->SetSelection(1);
    ASSERT_EQ(told.size(), 1u) << "a refused change is not announced as made";
    EXPECT_EQ(told[0].type, vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(book->GetSelection(), 2);
    EXPECT_EQ(book->GetController()->GetValue(), "Third");

    told.clear();
    book->ChangeSelection(0);
    EXPECT_TRUE(told.empty()) << "the program's own choice of page sends nothing";
    EXPECT_EQ(book->GetSelection(), 0);
    EXPECT_EQ(book->GetController()->GetValue(), "First");
    // The frame goes with the next idle time, after this test: its handlers, which write into this
    // test's locals, go now.
    EXPECT_TRUE(frame->Unbind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING), note));
    EXPECT_TRUE(frame->Unbind(wxEventTypeTag<wxBookCtrlEvent>(vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED), note));
    frame->Destroy();
}

// A window that holds a book hears its page changes through entries of its static event table
// under the book's window id: a change of another book passes by, a veto stops the change.
class BookWatcher : public wxFrame
{
public:
    BookWatcher() : wxFrame(nullptr, wxID_ANY, "book", wxDefaultPosition, wxSize(400, 300)) {}
    std::vector<wxEventType> told;
    bool refuse = false;

private:
    void OnChanging(wxBookCtrlEvent& e)
    {
        told.push_back(e.GetEventType());
        if (refuse)
            e.Veto();
    }
    void OnChanged(wxBookCtrlEvent& e) { told.push_back(e.GetEventType()); }
    wxDECLARE_EVENT_TABLE();
};

wxBEGIN_EVENT_TABLE(BookWatcher, wxFrame)
    EVT_ROCCTREATMENTBOOK_PAGE_CHANGING(4712, BookWatcher::OnChanging)
    EVT_ROCCTREATMENTBOOK_PAGE_CHANGED(4712, BookWatcher::OnChanged)
wxEND_EVENT_TABLE()
TEST(VoziTreatmentBook, AnEnclosingEventTableHearsItsBooksPageChanges)
{
    auto* frame = new BookWatcher;
    auto* watched = new vozi_pages::VOZITreatmentBook(frame, 4712);
    auto* other = new vozi_pages::VOZITreatmentBook(frame, 4713);
    for (vozi_pages::VOZITreatmentBook* book : {watched, other}) {
        book->AddPage(new wxPanel(book), "First");
        book->AddPage(new wxPanel(book), "Second");
    }
    // Only the changes below are looked at (the first page added selects itself).
    frame->told.clear();

    other->SetSelection(1);
    EXPECT_TRUE(frame->told.empty()) << "another book's change is not this entry's";

    watched->SetSelection(1);
    ASSERT_EQ(frame->told.size(), 2u);
    EXPECT_EQ(frame->told[0], vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGING);
    EXPECT_EQ(frame->told[1], vozi_pages::wxEVT_ROCCTREATMENTBOOK_PAGE_CHANGED);

    frame->told.clear();
    frame->refuse = true;
    watched->SetSelection(0);
    ASSERT_EQ(frame->told.size(), 1u) << "a vetoed change is not announced as made";
    EXPECT_EQ(watched->GetSelection(), 1);
    frame->Destroy();
}

} // namespace

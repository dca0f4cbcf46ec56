// A notebook page put in empty and filled after: the focus the notebook gives the page it shows
// first ends in the page's first control, as with the page put in filled, without the empty
// window taking it on the way (losing it once filled would restyle everything the page holds);
// a page with no control to take it holds it itself, and a page the notebook does not show
// first is left to the toolkit. Afterwards the Tab key goes into the page's fields, those that
// were disabled while it was filled included, and stops on the page itself only where it holds
// no field.

#include "GuiTestSupport.h"

#include <vngui/app/FilledPageFocus.h>

#include <wx/button.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <vector>


namespace {

// Counts the focus a window gets from the toolkit.
struct FocusCount {
    int got = 0;
    explicit FocusCount(wxWindow* window)
    {
        window->Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
            ++got;
            event.Skip();
        });
    }
};

// The window the focus lands in: the page itself, or (as in a tab that scrolls) a panel in a
// scrolled window in it.
wxWindow* MakePage(wxNotebook* book, bool scrolled, wxWindow*& content)
{
    auto* page = new wxPanel(book, wxID_ANY);
    content = page;
    if (scrolled) {
        auto* window = new wxScrolledWindow(page, wxID_ANY);
        content = new wxPanel(window, wxID_ANY);
    }
    return page;
}

// What the page is filled with: only labels, or fields, or fields that cannot take the focus
// yet when the page hands it on (disabled then, enabled after).
enum class Fill { Labels, Fields, DisabledFields };

struct Case {
    const char* name;
    bool scrolled;       // the focus lands in a panel inside the page
    Fill fill;
    bool secondPage;     // the page goes in behind a page the notebook shows already
};

// Where the focus is once the page is filled and handed on (and, for a page put in behind
// another, once it is chosen), and how often the window the focus lands in got it.
enum class Holder { Before, Content, FirstField, Other };

struct Outcome {
    Holder holder = Holder::Other;
    int contentGot = 0;
    // Going on with Tab from the button before the notebook, once every field takes the focus:
    // whether the first field is reached, and whether the window the focus landed in stops the
    // way as a window of its own.
    bool tabReachesTheFirstField = false;
    bool tabStopsOnTheContent = false;
};

// Moves the focus on with the Tab key's way through the frame, from `from`, for a whole round.
void TabAround(wxWindow* frame, wxWindow* from, const wxWindow* first, const wxWindow* content, Outcome& out)
{
    from->SetFocus();
    guitest::Pump();
    for (int i = 0; i < 12; ++i) {
        frame->NavigateIn(wxNavigationKeyEvent::IsForward);
        guitest::Pump();
        const wxWindow* focus = wxWindow::FindFocus();
        out.tabReachesTheFirstField = out.tabReachesTheFirstField || (first && focus == first);
        out.tabStopsOnTheContent = out.tabStopsOnTheContent || focus == content;
    }
}

Outcome PutInEmptyAndFill(const Case& c, bool keepTheFocusOff)
{
    Outcome out;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "focus", wxDefaultPosition, wxSize(500, 400));
    auto* area = new wxPanel(frame);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* before = new wxButton(area, wxID_ANY, "Before");
    auto* book = new wxNotebook(area, wxID_ANY);
    sizer->Add(before);
    sizer->Add(book, 1, wxEXPAND);
    area->SetSizer(sizer);
    frame->Show();
    frame->Raise();
    FocusCount onBefore(before);
    before->SetFocus();
    // The toolkit reports focus only within the active frame.
    for (int i = 0; i < 100 && onBefore.got == 0; ++i) {
        guitest::Pump();
        wxYield();
        wxMilliSleep(5);
    }
    EXPECT_EQ(wxWindow::FindFocus(), before);
    EXPECT_EQ(onBefore.got, 1) << "the frame takes no focus here";

    if (c.secondPage) {
        auto* shown = new wxPanel(book, wxID_ANY);
        new wxTextCtrl(shown, wxID_ANY, "shown");
        book->AddPage(shown, "Shown", true);
        guitest::Pump();
    }
    wxWindow* content = nullptr;
    wxWindow* page = MakePage(book, c.scrolled, content);
    FocusCount onContent(content);
    if (keepTheFocusOff)
        gui_utils::KeepTheFocusOffAnEmptyPage(book, content);
    book->AddPage(page, "Filled after");
    new wxStaticText(content, wxID_ANY, "Concentration");
    const bool controls = c.fill != Fill::Labels;
    std::vector<wxWindow*> fields;
    if (controls) {
        for (const char* value : {"1.5", "2.5"}) {
            fields.push_back(new wxTextCtrl(content, wxID_ANY, value));
            fields.back()->Enable(c.fill == Fill::Fields);
        }
    }
    wxWindow* first = controls ? fields.front() : nullptr;
    gui_utils::HandOnTheFocusOfAFilledPage(content);
    for (int i = 0; i < 5; ++i)
        guitest::Pump();
    if (c.secondPage) {
        book->SetSelection(1);
        for (int i = 0; i < 5; ++i)
            guitest::Pump();
    }
    wxWindow* focus = wxWindow::FindFocus();
    out.holder = focus == before ? Holder::Before
                 : focus == content ? Holder::Content
                 : (focus && focus == first) ? Holder::FirstField
                                             : Holder::Other;
    out.contentGot = onContent.got;
    for (wxWindow* field : fields)
        field->Enable();
    TabAround(frame, before, first, content, out);
    frame->Destroy();
    guitest::Pump();
    return out;
}

class EmptyPageFocus : public ::testing::TestWithParam<Case> {};

TEST_P(EmptyPageFocus, TheFocusEndsWhereThePageAddedFilledHadItWithoutTheEmptyWindowTakingIt)
{
    const Case c = GetParam();
    const Outcome toolkit = PutInEmptyAndFill(c, false);
    const Outcome kept = PutInEmptyAndFill(c, true);
    EXPECT_EQ(kept.holder, toolkit.holder) << "the focus ends elsewhere than with the toolkit's own way";
    EXPECT_EQ(kept.holder, c.fill == Fill::Fields ? Holder::FirstField : Holder::Content);
    if (c.fill == Fill::Fields && !c.secondPage)
        EXPECT_EQ(kept.contentGot, 0) << "the empty window took the focus on its way to the first field";
    else
        EXPECT_EQ(kept.contentGot, toolkit.contentGot);
    // A window that holds fields passes the Tab key's way on to them, whatever held the focus
    // while it was filled; one with only labels is a stop of its own, as an empty page is.
    for (const Outcome* way : {&toolkit, &kept}) {
        const char* which = way == &kept ? "kept off while empty" : "the toolkit's own way";
        if (c.fill == Fill::Labels) {
            EXPECT_TRUE(way->tabStopsOnTheContent) << which;
        } else {
            EXPECT_TRUE(way->tabReachesTheFirstField) << which << ": Tab never reaches the page's first field";
            EXPECT_FALSE(way->tabStopsOnTheContent) << which << ": Tab stops on the window that holds the fields";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Pages, EmptyPageFocus,
                         ::testing::Values(Case{"FieldsInThePage", false, Fill::Fields, false},
                                           Case{"FieldsInAScrolledPanel", true, Fill::Fields, false},
                                           Case{"LabelsOnly", false, Fill::Labels, false},
                                           Case{"LabelsOnlyInAScrolledPanel", true, Fill::Labels, false},
                                           Case{"SecondPageOfFields", false, Fill::Fields, true},
                                           Case{"SecondPageOfLabelsOnly", false, Fill::Labels, true},
                                           Case{"DisabledFieldsInThePage", false, Fill::DisabledFields, false},
                                           Case{"DisabledFieldsInAScrolledPanel", true, Fill::DisabledFields, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace

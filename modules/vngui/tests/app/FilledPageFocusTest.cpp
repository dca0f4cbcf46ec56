// Where the focus goes once a page put in its notebook empty is filled: on to the page's first
// control where the page itself, or a tab of a notebook made in it, took the focus while still
// empty; left where it is otherwise. A test program of its own, run alone: the focus is the
// display's, and test windows opened beside it would take it.

#include "GuiTestSupport.h"

#include <vngui/app/FilledPageFocus.h>

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>

using namespace guitest;

namespace {

class FilledPageFocus : public FrameFixture {};

wxString Described(const wxWindow* window)
{
    return window ? wxString::Format("%s (%s)", window->GetName(), window->GetClassInfo()->GetClassName())
                  : wxString("(nothing)");
}

// A field named `name`, after a label of its own (which takes no focus).
wxWindow* Field(wxWindow* parent, const wxString& name)
{
    auto* sizer = parent->GetSizer();
    if (!sizer)
        parent->SetSizer(sizer = new wxBoxSizer(wxVERTICAL));
    sizer->Add(new wxStaticText(parent, wxID_ANY, name + ":"));
    auto* field = new wxTextCtrl(parent, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    sizer->Add(field);
    return field;
}

// A notebook under `parent` with one tab, put in empty and selected; the tab.
wxWindow* NotebookWithAnEmptyTab(wxWindow* parent)
{
    auto* sizer = parent->GetSizer();
    if (!sizer)
        parent->SetSizer(sizer = new wxBoxSizer(wxVERTICAL));
    auto* book = new wxNotebook(parent, wxID_ANY);
    sizer->Add(book, 1, wxEXPAND);
    auto* tab = new wxPanel(book);
    book->AddPage(tab, "Tab", true);
    return tab;
}

TEST_F(FilledPageFocus, GoesOnToThePagesFirstControlOnlyFromTheWindowsThatTookItEmpty)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    wxWindow* outside = NotebookWithAnEmptyTab(panel);
    auto* pages = new wxNotebook(panel, wxID_ANY);
    sizer->Add(pages, 1, wxEXPAND);
    frame->SetSize(wxSize(640, 480));
    frame->Layout();
    Pump();

    // Each case makes, in the empty page, what stands there when the focus is taken and the
    // window that takes it (null: the page itself), then fills the page and names the window
    // that must hold the focus after the hand-on.
    struct Made {
        wxWindow* holder = nullptr;
        wxWindow* first = nullptr; // the page's first field, where made before the focus is taken
    };
    struct Case {
        const char* what;
        std::function<Made(wxWindow* page)> make;
        std::function<wxWindow*(wxWindow* page, const Made& made)> fill;
    };
    const Case cases[] = {
        {"the page itself",
         [](wxWindow*) { return Made{}; },
         [](wxWindow* page, const Made&) { return Field(page, "first"); }},
        {"the tab of a notebook below the page's first field",
         [](wxWindow* page) {
             Made made;
             made.first = Field(page, "first");
             made.holder = NotebookWithAnEmptyTab(page);
             return made;
         },
         [](wxWindow*, const Made& made) {
             Field(made.holder, "in the tab");
             return made.first;
         }},
        {"the tab of a notebook that is the page's first control",
         [](wxWindow* page) { return Made{NotebookWithAnEmptyTab(page), nullptr}; },
         [](wxWindow*, const Made& made) { return Field(made.holder, "in the tab"); }},
        {"a field of the page",
         [](wxWindow* page) {
             Made made;
             made.first = Field(page, "first");
             made.holder = Field(page, "second");
             return made;
         },
         [](wxWindow*, const Made& made) { return made.holder; }},
        {"the tab of a notebook outside the page",
         [outside](wxWindow* page) {
             Made made;
             made.first = Field(page, "first");
             made.holder = outside;
             return made;
         },
         [](wxWindow*, const Made& made) { return made.holder; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto* page = new wxPanel(pages);
        pages->AddPage(page, c.what, true);
        Made made = c.make(page);
        wxWindow* holder = made.holder ? made.holder : page;
        page->Layout();
        holder->SetFocus();
        Pump();
        ASSERT_EQ(wxWindow::FindFocus(), holder) << "the focus is on " << Described(wxWindow::FindFocus());
        wxWindow* expected = c.fill(page, made);
        page->Layout();
        gui_utils::HandOnTheFocusOfAFilledPage(page);
        Pump();
        const wxWindow* focus = wxWindow::FindFocus();
        EXPECT_EQ(focus, expected) << "the focus is on " << Described(focus) << ", not on " << Described(expected);
    }
}

} // namespace

// The busy cursor of a page change: while it lasts, every window shows the busy cursor, as with
// the toolkit's own; afterwards every window shows what it would after the toolkit's own busy
// cursor (text fields their text cursor, windows with a cursor of their own that one), whatever
// was made, destroyed, enabled or disabled meanwhile, with busy cursors inside and after an
// exception; and its end does not ask the controls to look themselves up again.

#include "GuiTestSupport.h"

#include <vngui/app/BusyCursor.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/dialog.h>
#include <wx/grid.h>
#include <wx/htmllbox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

#ifdef __WXGTK3__
namespace {

// Runs the same scene under the toolkit's own busy cursor and under gui_utils::BusyCursor, then
// compares what each toolkit window shows during and after. Screen() walks the windows through
// functions that Toolkit looks up at run time and returns a flat list, which ExpectSame pairs by
// index, so both runs must build the same windows in the same order. A process-wide signal hook
// feeds stateChanges while counting is true. The fixture installs that hook before a scene runs,
// and RunScene opens the counting just before its busy cursor ends.
struct Toolkit {
    template <typename T>
    static T Find(const char* name)
    {
        // dlsym gives an untyped address, or null when no loaded library has the name. The
        // compiler cannot check the function types declared here against the real ones, so each
        // must match its C signature exactly.
        return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
    }
    // Has the layout of GLib's GList, whose nodes are read directly, so the order of the fields
    // must stay as it is.
    struct List {
        void* data;
        List* next;
        List* prev;
    };
    using Get = void* (*)(void*);
    using Children = List* (*)(void*);
    using UserData = void (*)(void*, void**);
    using Name = const char* (*)(void*);
    using Hook = int (*)(void*, unsigned, const void*, void*);
    using AddHook = unsigned long (*)(unsigned, unsigned, Hook, void*, void*);
    using RemoveHook = void (*)(unsigned, unsigned long);
    using Lookup = unsigned (*)(const char*, unsigned long);
    using TypeOf = unsigned long (*)();
    Get windowOf = Find<Get>("gtk_widget_get_window");
    Get cursorOf = Find<Get>("gdk_window_get_cursor");
    using Test = int (*)(void*);
    Test viewable = Find<Test>("gdk_window_is_viewable");
    Children children = Find<Children>("gdk_window_peek_children");
    UserData userData = Find<UserData>("gdk_window_get_user_data");
    Name typeName = Find<Name>("g_type_name_from_instance");
    AddHook addHook = Find<AddHook>("g_signal_add_emission_hook");
    RemoveHook removeHook = Find<RemoveHook>("g_signal_remove_emission_hook");
    Lookup lookup = Find<Lookup>("g_signal_lookup");
    TypeOf widgetType = Find<TypeOf>("gtk_widget_get_type");
    // A single missing symbol makes this false; SetUp asserts it before a scene calls through the
    // pointers.
    bool Ok() const
    {
        return windowOf && cursorOf && viewable && children && userData && typeName && addHook && removeHook &&
               lookup && widgetType;
    }
};

// The lookups run once, on the first call, and all tests share the result.
const Toolkit& Calls()
{
    static const Toolkit calls;
    return calls;
}

// What one toolkit window shows: its own cursor, and the one the pointer shows over it (its own
// or the nearest window's above it).
struct Shown {
    std::string owner;
    void* cursor;
    // Null when neither this window nor one above it has a cursor set.
    void* seen;
    bool viewable; // shown on the screen, with every window above it
};

// Walks depth first, the parent before its children, handing down the cursor in force. If a window
// has cursor A, its child without one gets cursor null and seen A, and a grandchild with cursor B
// gets B for both.
void Collect(void* window, void* seenAbove, std::vector<Shown>& into)
{
    const Toolkit& calls = Calls();
    void* cursor = calls.cursorOf(window);
    void* owner = nullptr;
    // The user data of a GDK window is the widget it belongs to, and the type name of that widget
    // identifies the window in failures and in the text field check. It stays null for a window
    // without a widget.
    calls.userData(window, &owner);
    void* seen = cursor ? cursor : seenAbove;
    into.push_back({owner ? calls.typeName(owner) : "(none)", cursor, seen, calls.viewable(window) != 0});
    // The toolkit keeps the last made child first: the order is the same for the same windows.
    for (Toolkit::List* child = calls.children(window); child; child = child->next)
        Collect(child->data, seen, into);
}

// Every toolkit window of every shown top-level window.
std::vector<Shown> Screen()
{
    std::vector<Shown> all;
    // Hidden top-level windows are left out, and so are those without a GDK window yet, for which
    // windowOf returns null.
    for (wxWindow* top : wxTopLevelWindows)
        if (top->IsShown() && top->GetHandle())
            if (void* window = Calls().windowOf(top->GetHandle()))
                Collect(window, nullptr, all);
    return all;
}

// Counts the controls told that their state changed.
int stateChanges = 0;
// The hook runs for state changes of any widget, also while pages are built or destroyed; this
// flag limits the count to the stretch a scene wants measured.
bool counting = false;
int CountStateChange(void*, unsigned, const void*, void*)
{
    if (counting)
        ++stateChanges;
    // A nonzero result keeps the emission hook installed. With 0, GLib would drop it after the
    // first signal and later scenes would count nothing.
    return 1;
}

// One shared object, so that the test can recognise the cursor by its pointer in both runs. It is
// made on first use, when the toolkit is already running.
const wxCursor& HandCursor()
{
    static const wxCursor cursor(wxCURSOR_HAND);
    return cursor;
}
const wxCursor& SizingCursor()
{
    static const wxCursor cursor(wxCURSOR_SIZEWE);
    return cursor;
}

// A page of the controls the program's pages hold, one of each.
struct Page {
    wxPanel* panel = nullptr;
    wxTextCtrl* field = nullptr;
    // Starts disabled, so that a case can enable it while busy.
    wxTextCtrl* disabledField = nullptr;
    wxWindow* ownCursor = nullptr;
};

// Builds the panel and its controls but does not put the panel into the parent's sizer; the caller
// has to do that and lay out again. The windows belong to their parents, and Page only points at
// them.
Page MakePage(wxWindow* parent)
{
    Page page;
    page.panel = new wxPanel(parent);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    page.panel->SetSizer(sizer);
    page.field = new wxTextCtrl(page.panel, wxID_ANY, "12.5");
    sizer->Add(page.field);
    page.disabledField = new wxTextCtrl(page.panel, wxID_ANY, "7");
    page.disabledField->Disable();
    sizer->Add(page.disabledField);
    sizer->Add(new wxTextCtrl(page.panel, wxID_ANY, "read only", wxDefaultPosition, wxDefaultSize, wxTE_READONLY));
    sizer->Add(new wxTextCtrl(page.panel, wxID_ANY, "several\nlines", wxDefaultPosition, wxSize(150, 60),
                              wxTE_MULTILINE));
    sizer->Add(new wxSpinCtrl(page.panel, wxID_ANY, "3"));
    const wxString entries[] = {"one", "two"};
    sizer->Add(new wxComboBox(page.panel, wxID_ANY, "one", wxDefaultPosition, wxDefaultSize, 2, entries));
    auto* choice = new wxChoice(page.panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, entries);
    choice->SetSelection(0);
    sizer->Add(choice);
    sizer->Add(new wxButton(page.panel, wxID_ANY, "Calculate"));
    sizer->Add(new wxCheckBox(page.panel, wxID_ANY, "Option"));
    sizer->Add(new wxStaticText(page.panel, wxID_ANY, "Label"));
    sizer->Add(new wxListBox(page.panel, wxID_ANY, wxDefaultPosition, wxSize(100, 50), 2, entries));
    auto* html = new wxSimpleHtmlListBox(page.panel, wxID_ANY, wxDefaultPosition, wxSize(100, 50));
    html->Append("<b>message</b>");
    sizer->Add(html);
    // A panel with a cursor of its own, with a control drawn in its window.
    auto* handPanel = new wxPanel(page.panel);
    handPanel->SetCursor(HandCursor());
    new wxButton(handPanel, wxID_ANY, "In a hand panel");
    sizer->Add(handPanel, 0, wxEXPAND);
    page.ownCursor = new wxWindow(page.panel, wxID_ANY, wxDefaultPosition, wxSize(40, 20));
    page.ownCursor->SetCursor(SizingCursor());
    sizer->Add(page.ownCursor);
    auto* splitter = new wxSplitterWindow(page.panel, wxID_ANY, wxDefaultPosition, wxSize(200, 60));
    splitter->SplitVertically(new wxPanel(splitter), new wxTextCtrl(splitter, wxID_ANY, "right"));
    sizer->Add(splitter);
    auto* grid = new wxGrid(page.panel, wxID_ANY, wxDefaultPosition, wxSize(200, 80));
    grid->CreateGrid(2, 2);
    sizer->Add(grid);
    parent->Layout();
    return page;
}

// What a case may act on. The page exists before the busy cursor begins; those in made are added
// by AddPage while it lasts, the newest at the back.
struct Scene {
    wxPanel* host = nullptr;
    wxBoxSizer* sizer = nullptr;
    Page page;
    std::vector<Page> made;
    wxWindow* window = nullptr; // a top-level window of the scene's own
};

void AddPage(Scene& scene)
{
    scene.made.push_back(MakePage(scene.host));
    scene.sizer->Add(scene.made.back().panel, 1, wxEXPAND);
    scene.host->Layout();
}

// The two flags follow the action in the initialisers: a lone true means throws, and "false, true"
// means only takesCursorAway.
struct Case {
    const char* what;
    std::function<void(Scene&)> during;
    bool throws = false;
    bool takesCursorAway = false; // the window with the sizing cursor loses it
};

// The during list is read after the case's action, with the outer busy cursor still in force; the
// after list is read once it has ended.
struct Outcome {
    std::vector<Shown> during;
    std::vector<Shown> after;
    int stateChangesAtEnd = 0;
};

// Busy is the only difference between two runs of a case. It is constructed without arguments, and
// its lifetime is the try block, so it ends either at the closing brace or while the exception
// unwinds.
template <typename Busy>
Outcome RunScene(wxPanel* parent, const Case& c)
{
    Scene scene;
    scene.host = new wxPanel(parent);
    scene.sizer = new wxBoxSizer(wxHORIZONTAL);
    scene.host->SetSizer(scene.sizer);
    parent->GetSizer()->Add(scene.host, 1, wxEXPAND);
    scene.page = MakePage(scene.host);
    scene.sizer->Add(scene.page.panel, 1, wxEXPAND);
    parent->Layout();
    Pump();
    // Pending events are handled before the busy cursor begins, so the first page is settled by
    // then. From here to the last Screen() this function handles no events, so what is compared is
    // the immediate effect and not one a later event brings about.
    wxYield();

    Outcome outcome;
    try {
        Busy busy;
        c.during(scene);
        outcome.during = Screen();
        // Counting starts after the case's action, so the state changes of making or disabling
        // controls do not count. A case that has already started counting keeps its own count.
        if (!counting) {
            stateChanges = 0;
            counting = true;
        }
        // Thrown with counting on, so the end of Busy during unwinding is measured like an
        // ordinary one.
        if (c.throws)
            throw std::runtime_error("the page could not be made");
    } catch (const std::runtime_error&) {
    }
    // Stops the count before the clean-up below, where destroying controls could add to it.
    counting = false;
    outcome.stateChangesAtEnd = stateChanges;
    outcome.after = Screen();

    // Deleted at once, as Destroy() on a top-level window may be put off until idle time and the
    // next run would then list it too. For most cases the pointer is null and this does nothing.
    delete scene.window;
    scene.host->Destroy();
    parent->Layout();
    Pump();
    return outcome;
}

std::string Describe(const std::vector<Shown>& shown, size_t i, const Shown& other)
{
    return "window " + std::to_string(i) + " of " + shown[i].owner + " (against " + other.owner + ")";
}

void ExpectSame(const std::vector<Shown>& ours, const std::vector<Shown>& toolkit, const char* when)
{
    // Windows are paired by index, so lists of different length cannot be compared. The assertion
    // leaves only this function; the caller goes on with its other checks.
    ASSERT_EQ(ours.size(), toolkit.size()) << when << ": the same windows";
    for (size_t i = 0; i < ours.size(); ++i) {
        EXPECT_EQ(ours[i].owner, toolkit[i].owner) << when << ": " << Describe(ours, i, toolkit[i]);
        // Cursors are compared by pointer, not by appearance.
        EXPECT_EQ(ours[i].cursor, toolkit[i].cursor) << when << ": own cursor of " << Describe(ours, i, toolkit[i]);
        EXPECT_EQ(ours[i].seen, toolkit[i].seen) << when << ": cursor shown over " << Describe(ours, i, toolkit[i]);
    }
}

class BusyCursorShown : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ASSERT_TRUE(Calls().Ok());
        frame->SetSize(900, 700);
        // RunScene adds its host to this panel's sizer, so the sizer must exist before the first
        // scene.
        panel->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Layout();
        // Lookup gives 0 for a signal not registered yet, and a class registers its signals when
        // it is first used; hence the lookup comes after the base fixture's set-up.
        const unsigned signal = Calls().lookup("state-flags-changed", Calls().widgetType());
        ASSERT_NE(signal, 0u);
        m_signal = signal;
        // The detail 0 puts no restriction on the signal, so state changes of all widgets arrive.
        m_hook = Calls().addHook(signal, 0, &CountStateChange, nullptr, nullptr);
    }
    void TearDown() override
    {
        Calls().removeHook(m_signal, m_hook);
        FrameFixture::TearDown();
    }
    unsigned m_signal = 0;
    unsigned long m_hook = 0;
};

TEST_F(BusyCursorShown, EveryWindowShowsWhatTheToolkitsOwnBusyCursorShowsWhileBusyAndAfter)
{
    const std::vector<Case> cases = {
        {"nothing changes while busy", [](Scene&) {}},
        {"a page of controls made while busy", [](Scene& s) { AddPage(s); }},
        {"the page before destroyed and another made",
         [](Scene& s) {
             // A child window is deleted at once, so the pointers in s.page dangle from here on.
             // RunScene does not use them again.
             s.page.panel->Destroy();
             AddPage(s);
         }},
        {"a field disabled and a disabled field enabled while busy",
         [](Scene& s) {
             s.page.field->Disable();
             s.page.disabledField->Enable();
         }},
        {"fields of a page made while busy disabled and enabled again",
         [](Scene& s) {
             AddPage(s);
             s.made.back().field->Disable();
             s.made.back().disabledField->Enable();
         }},
        {"a window given a cursor of its own while busy and another's taken away",
         [](Scene& s) {
             s.page.field->SetCursor(HandCursor());
             s.page.ownCursor->SetCursor(wxNullCursor);
         },
         false, true},
        {"the toolkit's busy cursor inside, around a page made",
         [](Scene& s) {
             // Ends when the lambda returns, before RunScene reads the screen, so the windows must
             // still look busy after the inner end.
             wxBusyCursor inner;
             AddPage(s);
         }},
        {"the toolkit's busy cursor begun and ended inside, after a page made",
         [](Scene& s) {
             AddPage(s);
             // From here the toolkit's end inside counts as the end.
             stateChanges = 0;
             // Since counting is already on, RunScene does not reset it: the count covers the
             // inner cursor's beginning and end as well as the outer end.
             counting = true;
             wxBusyCursor inner;
         }},
        {"a busy cursor of the same kind inside",
         [](Scene& s) {
             gui_utils::BusyCursor inner;
             AddPage(s);
         }},
        {"a page made and an exception thrown", [](Scene& s) { AddPage(s); }, true},
        {"a window of its own shown while busy",
         [](Scene& s) {
             auto* window = new wxFrame(nullptr, wxID_ANY, "shown while busy", wxPoint(0, 0), wxSize(400, 500));
             window->SetSizer(new wxBoxSizer(wxVERTICAL));
             s.window = window;
             window->GetSizer()->Add(MakePage(window).panel, 1, wxEXPAND);
             window->Show();
             window->Layout();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This run has removed its windows before the next one starts, so each list holds only its
        // own scene's.
        const Outcome toolkit = RunScene<wxBusyCursor>(panel, c);
        const Outcome ours = RunScene<gui_utils::BusyCursor>(panel, c);
        ExpectSame(ours.during, toolkit.during, "while busy");
        ExpectSame(ours.after, toolkit.after, "afterwards");
        EXPECT_EQ(ours.stateChangesAtEnd, 0) << "no control is told its state changed at the end";
        // Shows that the hook really counts; without it, a hook that never fired would let the
        // check for 0 pass.
        EXPECT_GT(toolkit.stateChangesAtEnd, 0) << "the toolkit's end tells the controls";
        // The busy count must be back to zero after each case, also after nested cursors and the
        // exception.
        EXPECT_FALSE(wxIsBusy());
        // While busy, the pointer shows the busy cursor over every window it can be over.
        for (const Shown& shown : ours.during)
            if (shown.viewable)
            {
                EXPECT_EQ(shown.seen, wxHOURGLASS_CURSOR->GetCursor()) << "while busy, over a window of " << shown.owner;
            }
        // Afterwards the text fields show their own cursor, and the windows with a cursor of
        // their own show that one.
        int textCursors = 0, hands = 0, sizing = 0;
        for (const Shown& shown : ours.after) {
            if (shown.viewable)
            {
                EXPECT_NE(shown.seen, wxHOURGLASS_CURSOR->GetCursor()) << "afterwards, over a window of " << shown.owner;
            }
            // Each comparison adds 0 or 1. The type names restrict this to windows belonging to
            // GTK's text widgets.
            textCursors += shown.cursor && (shown.owner == "GtkEntry" || shown.owner == "GtkTextView" ||
                                            shown.owner == "GtkSpinButton");
            hands += shown.cursor == HandCursor().GetCursor();
            sizing += shown.cursor == SizingCursor().GetCursor();
        }
        EXPECT_GT(textCursors, 0);
        EXPECT_GT(hands, 0);
        // Each page brings one window with the sizing cursor. Destroying the first page and adding
        // another still leaves one, so true is expected; when the only page loses it, the count is
        // 0 and false is expected.
        EXPECT_EQ(sizing > 0, !c.takesCursorAway);
    }
}

} // namespace
#endif

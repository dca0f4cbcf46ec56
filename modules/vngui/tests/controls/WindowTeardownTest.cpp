/*
 * Destroys a page through gui_utils::DestroyAtOnce and checks which text fields still handle GTK's
 * screen-changed signal. Each field gets a counter connected to that signal before the page goes.
 * Fields that die with the page must leave their counter at zero, while the field handed on by the
 * page's destructor and the one beside it must survive and count again when moved to another
 * frame.
 */
#include "GuiTestSupport.h"

#include <vngui/app/WindowTeardown.h>

#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/weakref.h>

#include <dlfcn.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace guitest;

namespace {

// Counts the changes of screen a field has handled itself: a handler run after the field's own
// handling runs only when that handling did.
struct Heard {
    int changes = 0;
};

void CountChange(void* /*widget*/, void* /*previousScreen*/, void* heard)
{
    ++static_cast<Heard*>(heard)->changes;
}

void ListenAfterItsOwnHandling(wxWindow* field, Heard* heard)
{
    using Callback = void (*)();
    using Connect = unsigned long (*)(void*, const char*, Callback, void*, void*, int);
    // Looked up by name among the libraries already loaded into the process, once for all calls.
    static const auto connect = reinterpret_cast<Connect>(dlsym(RTLD_DEFAULT, "g_signal_connect_data"));
    ASSERT_TRUE(connect);
    constexpr int kAfter = 1; // G_CONNECT_AFTER
    // The signal keeps the bare pointer, so the Heard must stay at its address for as long as the
    // field can emit.
    connect(field->GetHandle(), "screen-changed", reinterpret_cast<Callback>(&CountChange), heard, nullptr, kAfter);
}

// A panel that hands one of its fields to another window while it is destroyed.
class HandingOn : public wxPanel {
public:
    HandingOn(wxWindow* parent, wxWindow* heir) : wxPanel(parent), m_heir(heir) {}
    ~HandingOn() override
    {
        // This body runs before the wxPanel base destructor deletes the remaining children, so a
        // field moved here outlives the page.
        if (m_field)
            m_field->Reparent(m_heir);
    }
    wxTextCtrl* m_field = nullptr;

private:
    wxWindow* m_heir;
};

class WindowTeardown : public FrameFixture {};

TEST_F(WindowTeardown, OnlyTheDestroyedWindowsFieldsSkipTheirLayoutForLeavingTheScreen)
{
    auto* other = new wxFrame(nullptr, wxID_ANY, "Other", wxPoint(500, 0), wxSize(300, 200));
    other->Show();
    auto* page = new HandingOn(panel, panel);
    auto* onPage = new wxTextCtrl(page, wxID_ANY, "12.5");
    auto* book = new wxNotebook(page, wxID_ANY);
    auto* tab = new wxPanel(book);
    book->AddPage(new wxPanel(book), "Shown");
    // The notebook selects the first page added, so this second one stays hidden.
    book->AddPage(tab, "Never shown");
    auto* onHiddenTab = new wxTextCtrl(tab, wxID_ANY, "7");
    page->m_field = new wxTextCtrl(page, wxID_ANY, "handed on");
    auto* beside = new wxTextCtrl(panel, wxID_ANY, "beside");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(page, 1, wxEXPAND);
    sizer->Add(beside);
    panel->SetSizer(sizer);
    frame->Layout();
    Pump();

    struct Field {
        const char* what;
        wxWindow* field;
        bool destroyed; // with the page
        Heard heard;
    };
    // Held by pointer, because growth of the vector would otherwise move the counters already
    // connected.
    std::vector<std::unique_ptr<Field>> fields;
    for (auto [what, field, destroyed] : {std::tuple<const char*, wxWindow*, bool>{"a field of the page", onPage, true},
                                          {"a field on a tab never shown", onHiddenTab, true},
                                          {"a field the page hands on", page->m_field, false},
                                          {"a field beside the page", beside, false}}) {
        fields.push_back(std::make_unique<Field>(Field{what, field, destroyed, {}}));
        ListenAfterItsOwnHandling(field, &fields.back()->heard);
    }
    // A weak reference turns null when its window is deleted, whereas the plain pointer in Field
    // would dangle.
    std::vector<wxWeakRef<wxWindow>> alive;
    for (const auto& f : fields)
        alive.emplace_back(f->field);

    gui_utils::DestroyAtOnce(page);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(fields[i]->what);
        EXPECT_EQ(alive[i].get() == nullptr, fields[i]->destroyed) << "destroyed with the page";
        if (fields[i]->destroyed) {
            EXPECT_EQ(fields[i]->heard.changes, 0) << "laid out again for a screen it never shows on";
        }
    }
    // What outlives the page still follows every change of its screen: moved to another window,
    // it leaves this one's screen and comes to the other's.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        // The field pointer of a destroyed entry is no longer valid.
        if (fields[i]->destroyed)
            continue;
        SCOPED_TRACE(fields[i]->what);
        // The handed-on field may already have counted its move out of the page, so only the
        // increase from here matters.
        const int before = fields[i]->heard.changes;
        fields[i]->field->Reparent(other);
        Pump();
        EXPECT_GT(fields[i]->heard.changes, before) << "does not follow its window's screen";
        // Deleted while its counter still exists.
        fields[i]->field->Destroy();
    }
    gui_utils::DestroyAtOnce(nullptr); // nothing to destroy
    other->Destroy();
    Pump();
}

} // namespace

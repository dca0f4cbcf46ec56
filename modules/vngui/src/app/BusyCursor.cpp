#include "vngui/app/BusyCursor.h"

#include <wx/app.h>
#include <wx/eventfilter.h>
#include <wx/utils.h>
#include <wx/versioninfo.h>
#include <wx/window.h>

#include <unordered_map>
#include <utility>
#include <vector>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace gui_utils {

namespace {

// How deep busy cursors of this kind stand inside each other: only the outermost acts.
int depth = 0;
// Whether the outermost one keeps the controls' cursors (else it is the toolkit's busy cursor).
bool keeping = false;

#if defined(__WXGTK3__) && wxCHECK_VERSION(3, 2, 0) && !wxCHECK_VERSION(3, 3, 0)
#define VN_KEEPS_CURSORS 1

// The toolkit's calls, looked up in the running program: the program is not built against the
// toolkit's own headers.
struct CursorCalls {
    using Get = void* (*)(void* object);
    using Set = void (*)(void* window, void* cursor);
    using UserData = void (*)(void* window, void** data);
    using Test = int (*)(void* object);
    using Unref = void (*)(void* object);
    using Hook = int (*)(void* hint, unsigned count, const void* values, void* data);
    using AddHook = unsigned long (*)(unsigned signal, unsigned detail, Hook hook, void* data, void* destroy);
    using RemoveHook = void (*)(unsigned signal, unsigned long id);
    using Lookup = unsigned (*)(const char* name, unsigned long type);
    using TypeOf = unsigned long (*)();
    using FromName = unsigned long (*)(const char* name);
    using IsA = int (*)(void* instance, unsigned long type);
    using Peek = void* (*)(const void* value);
    Get cursorOf = toolkit::Find<Get>("gdk_window_get_cursor");
    Set setCursor = toolkit::Find<Set>("gdk_window_set_cursor");
    UserData userData = toolkit::Find<UserData>("gdk_window_get_user_data");
    Test destroyed = toolkit::Find<Test>("gdk_window_is_destroyed");
    Get displayOf = toolkit::Find<Get>("gdk_window_get_display");
    Unref flush = toolkit::Find<Unref>("gdk_display_flush");
    Get windowOf = toolkit::Find<Get>("gtk_widget_get_window");
    Test realized = toolkit::Find<Test>("gtk_widget_get_realized");
    Get ref = toolkit::Find<Get>("g_object_ref");
    Unref unref = toolkit::Find<Unref>("g_object_unref");
    AddHook addHook = toolkit::Find<AddHook>("g_signal_add_emission_hook");
    RemoveHook removeHook = toolkit::Find<RemoveHook>("g_signal_remove_emission_hook");
    Lookup lookup = toolkit::Find<Lookup>("g_signal_lookup");
    TypeOf widgetType = toolkit::Find<TypeOf>("gtk_widget_get_type");
    FromName typeFromName = toolkit::Find<FromName>("g_type_from_name");
    IsA isA = toolkit::Find<IsA>("g_type_check_instance_is_a");
    Peek peek = toolkit::Find<Peek>("g_value_peek_pointer");
    bool Ok() const
    {
        return cursorOf && setCursor && userData && destroyed && displayOf && flush && windowOf && realized && ref &&
               unref && addHook && removeHook && lookup && widgetType && typeFromName && isA && peek;
    }
};

const CursorCalls& Calls()
{
    static const CursorCalls calls;
    return calls;
}

// The toolkit windows a window's cursor is set on, as the toolkit itself finds them.
struct WindowsOf : wxWindow {
    using wxWindow::GTKGetWindow;
};
constexpr GdkWindow* (wxWindow::*kWindowsOf)(wxArrayGdkWindows&) const = &WindowsOf::GTKGetWindow;

// One window's cursor as its control set it, with the control (the window's owner); both the
// window and the cursor are held, so that a window destroyed meanwhile is never mistaken for a
// new one at the same address.
struct Kept {
    void* cursor = nullptr;
    void* owner = nullptr;
};

struct Keeper {
    std::unordered_map<void*, Kept> windows;
    std::unordered_map<void*, std::vector<void*>> ofOwner;
    unsigned long containerType = 0; // the toolkit's own widget holding a window's children
    unsigned signal = 0;
    unsigned long hook = 0;

    // Set while the busy cursor begins: its walk keeps a native control's windows as it reaches
    // the control, before it gives them the busy cursor, which is then what they showed before
    // (the walk goes from parents to children, and a control's windows are its own or a native
    // parent's). A window found again, a native parent's, keeps the cursor it was first kept with.
    bool beginning = false;

    void Keep(void* window, void* owner)
    {
        const CursorCalls& calls = Calls();
        if (beginning && windows.count(window))
            return;
        void* cursor = calls.cursorOf(window);
        if (cursor)
            calls.ref(cursor);
        auto [at, added] = windows.try_emplace(window, Kept{cursor, owner});
        if (added) {
            calls.ref(window);
            ofOwner[owner].push_back(window);
            return;
        }
        if (at->second.cursor)
            calls.unref(at->second.cursor);
        at->second.cursor = cursor;
    }

    // The cursors of a native control's windows, as the toolkit finds them (`one`, else
    // `several`); a window owned by the window of a parent (a control drawn in its parent's
    // window) sets no cursor of its own.
    void KeepWindows(GdkWindow* one, const wxArrayGdkWindows& several)
    {
        const CursorCalls& calls = Calls();
        auto keep = [&](GdkWindow* gdkWindow) {
            if (!gdkWindow)
                return;
            void* owner = nullptr;
            calls.userData(gdkWindow, &owner);
            if (owner && !(containerType && calls.isA(owner, containerType)))
                Keep(gdkWindow, owner);
        };
        if (one)
            keep(one);
        else
            for (GdkWindow* gdkWindow : several)
                keep(gdkWindow);
    }

    void KeepControl(wxWindow* window)
    {
        const CursorCalls& calls = Calls();
        if (window->m_wxwindow || !window->m_widget || !calls.realized(window->m_widget))
            return;
        wxArrayGdkWindows several;
        GdkWindow* one = (window->*kWindowsOf)(several);
        KeepWindows(one, several);
    }

    void GiveBack(void* owner)
    {
        const auto found = ofOwner.find(owner);
        if (found == ofOwner.end())
            return;
        const CursorCalls& calls = Calls();
        for (void* window : found->second)
            if (!calls.destroyed(window))
                Put(window, windows[window].cursor);
    }

    // A window's cursor set only where it changes: setting a window's cursor makes the toolkit
    // tell every listener and look for the pointer's window again, even for the same cursor.
    static void Put(void* window, void* cursor)
    {
        const CursorCalls& calls = Calls();
        if (calls.cursorOf(window) != cursor)
            calls.setCursor(window, cursor);
    }

    // The toolkit's own walk over a window and its children as its busy cursor begins (`busy`)
    // or ends, window by window in its order. As it begins, a native control's cursors are kept
    // before the busy cursor takes their place; where its end would ask a control to set its own
    // cursor, the control's kept cursors are given back.
    void Walk(wxWindow* window, bool busy)
    {
        const CursorCalls& calls = Calls();
        window->m_needCursorReset = false;
        if (window->m_widget && calls.realized(window->m_widget)) {
            GdkCursor* cursor = busy ? nullptr : window->GetCursor().GetCursor();
            wxArrayGdkWindows several;
            GdkWindow* last = (window->*kWindowsOf)(several);
            if (busy && !window->m_wxwindow)
                KeepWindows(last, several);
            if (last) {
                Put(last, cursor);
            } else {
                for (size_t i = several.size(); i--;) {
                    last = several[i];
                    if (last)
                        Put(last, cursor);
                }
            }
            if (!busy && last && !cursor && !window->m_wxwindow) {
                void* owner = nullptr;
                calls.userData(last, &owner);
                if (owner)
                    GiveBack(owner);
            }
        }
        for (wxWindow* child : window->GetChildren())
            Walk(child, busy);
    }

    // The walk over every top-level window with the cursor `global` shown over it, as the
    // toolkit's busy cursor begins (the busy cursor) and ends (none).
    void WalkAll(void* global, bool busy)
    {
        const CursorCalls& calls = Calls();
        beginning = busy;
        void* display = nullptr;
        for (wxWindow* window : wxTopLevelWindows) {
            void* gdkWindow = window->m_widget ? calls.windowOf(window->m_widget) : nullptr;
            if (!gdkWindow)
                continue;
            Put(gdkWindow, global);
            Walk(window, busy);
            if (!display)
                display = calls.displayOf(gdkWindow);
        }
        beginning = false;
        if (display)
            calls.flush(display);
    }

    void Release()
    {
        const CursorCalls& calls = Calls();
        for (auto& [window, kept] : windows) {
            if (kept.cursor)
                calls.unref(kept.cursor);
            calls.unref(window);
        }
        windows.clear();
        ofOwner.clear();
    }
};

Keeper& TheKeeper()
{
    static Keeper keeper;
    return keeper;
}

// A control changed its state while busy: it has set its own cursor for the new state.
int StateChanged(void* /*hint*/, unsigned count, const void* values, void* /*data*/)
{
    if (count > 0) {
        Keeper& keeper = TheKeeper();
        void* widget = Calls().peek(values);
        const auto found = keeper.ofOwner.find(widget);
        if (found != keeper.ofOwner.end())
            for (void* window : found->second)
                keeper.Keep(window, widget);
    }
    return 1; // stays
}

// A window made while busy: its control has just set its own cursor, and the toolkit is about to
// set the busy cursor in its place.
class Made : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_CREATE)
            if (wxWindow* window = static_cast<wxWindowCreateEvent&>(event).GetWindow())
                TheKeeper().KeepControl(window);
        return Event_Skip;
    }
};

Made& MadeFilter()
{
    static Made filter;
    return filter;
}

bool CanKeep()
{
    static const bool can = [] {
        const wxVersionInfo version = wxGetLibraryVersionInfo();
        return version.GetMajor() == 3 && version.GetMinor() == 2 && Calls().Ok();
    }();
    return can && wxIsMainThread();
}

// The toolkit's count of busy cursors changed without its walk over the windows, which visits
// only the top-level windows that have their widget; the walk is done here instead.
void CountOnly(void (*change)())
{
    std::vector<std::pair<wxWindow*, GtkWidget*>> widgets;
    for (wxWindow* window : wxTopLevelWindows) {
        widgets.emplace_back(window, window->m_widget);
        window->m_widget = nullptr;
    }
    change();
    for (auto& [window, widget] : widgets)
        window->m_widget = widget;
}

const wxCursor* beginWith = nullptr;

void Begin(const wxCursor* cursor)
{
    Keeper& keeper = TheKeeper();
    const CursorCalls& calls = Calls();
    keeper.containerType = calls.typeFromName("wxPizza");
    beginWith = cursor ? cursor : wxHOURGLASS_CURSOR;
    CountOnly([] { wxBeginBusyCursor(beginWith); });
    keeper.WalkAll(beginWith->GetCursor(), true);
    if (!keeper.signal)
        keeper.signal = calls.lookup("state-flags-changed", calls.widgetType());
    keeper.hook = keeper.signal ? calls.addHook(keeper.signal, 0, &StateChanged, nullptr, nullptr) : 0;
    wxEvtHandler::AddFilter(&MadeFilter());
}

void End()
{
    Keeper& keeper = TheKeeper();
    const CursorCalls& calls = Calls();
    wxEvtHandler::RemoveFilter(&MadeFilter());
    if (keeper.hook)
        calls.removeHook(keeper.signal, keeper.hook);
    keeper.hook = 0;
    // A global cursor shown before: the toolkit's end shows it again without asking the controls.
    if (wxBusyCursor::GetStoredCursor().IsOk()) {
        wxEndBusyCursor();
        keeper.Release();
        return;
    }
    CountOnly([] { wxEndBusyCursor(); });
    // Still busy (a toolkit busy cursor begun inside and not ended): its end gives the cursors back.
    if (!wxIsBusy())
        keeper.WalkAll(nullptr, false);
    keeper.Release();
}
#endif

} // namespace

BusyCursor::BusyCursor(const wxCursor* cursor)
{
    if (depth++ > 0)
        return;
#ifdef VN_KEEPS_CURSORS
    keeping = !wxIsBusy() && CanKeep();
    if (keeping) {
        Begin(cursor);
        return;
    }
#endif
    keeping = false;
    wxBeginBusyCursor(cursor);
}

BusyCursor::~BusyCursor()
{
    if (--depth > 0)
        return;
#ifdef VN_KEEPS_CURSORS
    if (keeping) {
        keeping = false;
        End();
        return;
    }
#endif
    wxEndBusyCursor();
}

} // namespace gui_utils

#pragma once

// A number field of the detail pages that is to stand disabled from the start, made so. The
// toolkit works a field's look out the first time it is measured, which happens while the field
// is made; a field disabled after that is worked out again in its disabled look, and the theme
// fades it from the usable look to the disabled one over its next frames, each frame working the
// field's look out anew. Made insensitive while the toolkit places it in its window, before
// anything measures it (and after it joined its colour's class, see FieldColours.h: a class
// joined after its first look would fade the field as well), the field takes its disabled look
// once.

#include <wx/window.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace detail_page
{

// While it lives, the next toolkit entry placed in a window is made insensitive as it is placed.
// Made with `active` false it does nothing. Settle() ends the wait and names the window made
// meanwhile: should another entry have been caught, it is given its state back.
class DisabledWhenParented
{
public:
    explicit DisabledWhenParented(bool active)
    {
#ifdef __WXGTK3__
        const Calls& calls = Toolkit();
        if (!active || !calls.Ok() || !calls.signal)
            return;
        m_hook = calls.hooks.addHook(calls.signal, 0, &OnPlaced, this, nullptr);
#else
        (void)active;
#endif
    }
    DisabledWhenParented(const DisabledWhenParented&) = delete;
    DisabledWhenParented& operator=(const DisabledWhenParented&) = delete;
    ~DisabledWhenParented() { Settle(nullptr); }

    // Ends the wait; `made` is the window made meanwhile (null: none is known).
    void Settle(wxWindow* made)
    {
#ifdef __WXGTK3__
        const Calls& calls = Toolkit();
        if (m_hook)
            calls.hooks.removeHook(calls.signal, m_hook);
        m_hook = 0;
        if (m_caught && made && made->GetHandle() != m_caught)
            calls.setSensitive(m_caught, 1);
        m_caught = nullptr;
#else
        (void)made;
#endif
    }

private:
#ifdef __WXGTK3__
    // The entry hook's calls and the two that read and set a widget's sensitivity.
    struct Calls
    {
        using Sensitive = int (*)(void* widget);
        using SetSensitive = void (*)(void* widget, int sensitive);
        const toolkit::EntryHookCalls& hooks = toolkit::EntryHooks();
        Sensitive sensitive = toolkit::Find<Sensitive>("gtk_widget_get_sensitive");
        SetSensitive setSensitive = toolkit::Find<SetSensitive>("gtk_widget_set_sensitive");
        unsigned signal = hooks.Signal("hierarchy-changed");
        bool Ok() const { return hooks.Ok() && sensitive && setSensitive; }
    };
    static const Calls& Toolkit()
    {
        static const Calls calls;
        return calls;
    }
    // The emission hook of "hierarchy-changed", which the toolkit sends an entry given a parent in
    // a window right after "parent-set": the first such entry is made insensitive, and the hook
    // goes (returning false takes it away). An entry placed outside a window is not caught: it is
    // disabled once made.
    static int OnPlaced(void*, unsigned count, const void* values, void* data)
    {
        auto* self = static_cast<DisabledWhenParented*>(data);
        const Calls& calls = Toolkit();
        void* widget = calls.hooks.EntryOf(count, values);
        if (!widget)
            return 1;
        if (calls.sensitive(widget))
        {
            calls.setSensitive(widget, 0);
            self->m_caught = widget;
        }
        self->m_hook = 0;
        return 0;
    }
    unsigned long m_hook = 0;
    void* m_caught = nullptr;
#endif
};

} // namespace detail_page

#pragma once

// The toolkit's own C functions, looked up by name in the running program: the program is not
// built against the toolkit's headers, so the few calls a control needs beyond the framework are
// found this way and each caller checks that it found them before using them.

#ifdef __WXGTK3__
#include <dlfcn.h>

namespace toolkit {

template <typename T>
T Find(const char* name)
{
    return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
}

// The calls of a one-shot emission hook that waits for the next text entry a widget signal is
// sent to (a field given its look or state as the toolkit places it, before it is measured).
struct EntryHookCalls {
    using Hook = int (*)(void* hint, unsigned count, const void* values, void* data);
    using AddHook = unsigned long (*)(unsigned signal, unsigned detail, Hook hook, void* data, void* destroy);
    using RemoveHook = void (*)(unsigned signal, unsigned long id);
    using Lookup = unsigned (*)(const char* name, unsigned long type);
    using TypeOf = unsigned long (*)();
    using Peek = void* (*)(const void* value);
    using IsA = int (*)(void* instance, unsigned long type);
    AddHook addHook = Find<AddHook>("g_signal_add_emission_hook");
    RemoveHook removeHook = Find<RemoveHook>("g_signal_remove_emission_hook");
    Lookup lookup = Find<Lookup>("g_signal_lookup");
    TypeOf widgetType = Find<TypeOf>("gtk_widget_get_type");
    TypeOf entryType = Find<TypeOf>("gtk_entry_get_type");
    Peek peek = Find<Peek>("g_value_peek_pointer");
    IsA isA = Find<IsA>("g_type_check_instance_is_a");
    bool Ok() const { return addHook && removeHook && lookup && widgetType && entryType && peek && isA; }
    // The widget signal of that name (0 when the calls were not found or there is no such signal).
    unsigned Signal(const char* name) const { return Ok() ? lookup(name, widgetType()) : 0; }
    // The entry an emission is for, or null when it is for another kind of widget.
    void* EntryOf(unsigned count, const void* values) const
    {
        void* widget = count > 0 ? peek(values) : nullptr;
        return widget && isA(widget, entryType()) ? widget : nullptr;
    }
};

inline const EntryHookCalls& EntryHooks()
{
    static const EntryHookCalls calls;
    return calls;
}

} // namespace toolkit
#endif

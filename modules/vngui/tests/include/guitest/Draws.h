#pragma once
// What the toolkit draws of a window and what the screen shows of it, for tests of when windows
// are painted.

#include <wx/window.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dlfcn.h>

#include <map>
#include <set>
#include <vector>

namespace guitest {

// Every "draw" the toolkit emits, counted by the widget it is emitted for.
struct Draws {
    using Hook = int (*)(void* hint, unsigned count, const void* values, void* data);
    using AddHook = unsigned long (*)(unsigned signal, unsigned detail, Hook hook, void* data, void* destroy);
    using RemoveHook = void (*)(unsigned signal, unsigned long hook);
    using Lookup = unsigned (*)(const char* name, unsigned long type);
    using TypeOf = unsigned long (*)();
    using Object = void* (*)(const void* value);
    using ClassRef = void* (*)(unsigned long type);

    std::map<void*, int> counts;
    unsigned signal = 0;
    unsigned long hook = 0;

    Draws()
    {
        const auto add = reinterpret_cast<AddHook>(dlsym(RTLD_DEFAULT, "g_signal_add_emission_hook"));
        const auto lookup = reinterpret_cast<Lookup>(dlsym(RTLD_DEFAULT, "g_signal_lookup"));
        const auto widgetType = reinterpret_cast<TypeOf>(dlsym(RTLD_DEFAULT, "gtk_widget_get_type"));
        const auto classRef = reinterpret_cast<ClassRef>(dlsym(RTLD_DEFAULT, "g_type_class_ref"));
        if (!add || !lookup || !widgetType || !classRef)
            return;
        classRef(widgetType());
        signal = lookup("draw", widgetType());
        if (signal)
            hook = add(signal, 0, &Draws::Count, this, nullptr);
    }
    ~Draws()
    {
        if (const auto remove = reinterpret_cast<RemoveHook>(dlsym(RTLD_DEFAULT, "g_signal_remove_emission_hook"));
            remove && hook)
            remove(signal, hook);
    }
    static int Count(void*, unsigned, const void* values, void* data)
    {
        static const auto object = reinterpret_cast<Object>(dlsym(RTLD_DEFAULT, "g_value_get_object"));
        ++static_cast<Draws*>(data)->counts[object(values)];
        return 1;
    }
    bool Ok() const { return hook != 0; }
    // Draws of the window and of every window in it.
    int Of(wxWindow* window) const
    {
        int n = 0;
        std::set<void*> widgets;
        std::vector<wxWindow*> open{window};
        while (!open.empty()) {
            wxWindow* w = open.back();
            open.pop_back();
            widgets.insert(w->GetHandle());
            widgets.insert(w->m_wxwindow); // a scrolled window's client area is a widget of its own
            for (wxWindow* child : w->GetChildren())
                open.push_back(child);
        }
        for (const auto& [widget, count] : counts)
            n += widgets.count(widget) ? count : 0;
        return n;
    }
};

// What the X server shows of the window, read over a connection of our own.
inline std::vector<unsigned long> OnScreen(wxWindow* window)
{
    std::vector<unsigned long> pixels;
    const wxRect area = window->GetScreenRect();
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return pixels;
    if (XImage* image = XGetImage(display, DefaultRootWindow(display), area.x, area.y,
                                  static_cast<unsigned>(area.width), static_cast<unsigned>(area.height), AllPlanes,
                                  ZPixmap)) {
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x)
                pixels.push_back(XGetPixel(image, x, y));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return pixels;
}

} // namespace guitest

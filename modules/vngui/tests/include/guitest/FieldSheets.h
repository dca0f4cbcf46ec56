#pragma once
// Whether the screen carries a shared sheet for a field colour: a new entry that joins the
// colour's class is drawn in it. Adding such a sheet has the toolkit work out the look of every
// window of the program again.

#include <vngui/controls/FieldColours.h>

#include <wx/colour.h>

#include <dlfcn.h>

namespace guitest {

inline bool ScreenHasSheetFor(const wxColour& colour)
{
    using New = void* (*)();
    using Context = void* (*)(void*);
    using AddClass = void (*)(void*, const char*);
    using Get = void (*)(void*, int, const char*, ...);
    using Free = void (*)(void*);
    const auto find = [](const char* name) { return dlsym(RTLD_DEFAULT, name); };
    static const auto newEntry = reinterpret_cast<New>(find("gtk_entry_new"));
    static const auto sink = reinterpret_cast<Free>(find("g_object_ref_sink"));
    static const auto context = reinterpret_cast<Context>(find("gtk_widget_get_style_context"));
    static const auto addClass = reinterpret_cast<AddClass>(find("gtk_style_context_add_class"));
    static const auto get = reinterpret_cast<Get>(find("gtk_style_context_get"));
    static const auto releaseColour = reinterpret_cast<Free>(find("gdk_rgba_free"));
    static const auto destroy = reinterpret_cast<Free>(find("gtk_widget_destroy"));
    static const auto unref = reinterpret_cast<Free>(find("g_object_unref"));
    if (!newEntry || !sink || !context || !addClass || !get || !releaseColour || !destroy || !unref)
        return false;
    void* entry = newEntry();
    sink(entry);
    // The class joined before the entry's look is first worked out, as the program's fields do.
    void* style = context(entry);
    addClass(style, field_colours::ClassOf(colour).c_str());
    struct Rgba
    {
        double red, green, blue, alpha;
    };
    Rgba* background = nullptr;
    get(style, 0, "background-color", &background, nullptr);
    const auto channel = [](double value) { return static_cast<unsigned char>(value * 255 + 0.5); };
    const bool shown =
        background && wxColour(channel(background->red), channel(background->green), channel(background->blue)) == colour;
    if (background)
        releaseColour(background);
    destroy(entry);
    unref(entry);
    return shown;
}

} // namespace guitest

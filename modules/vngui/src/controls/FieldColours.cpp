#include <vngui/controls/FieldColours.h>

#include <set>

#include <wx/settings.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

namespace field_colours {

namespace {
#ifdef __WXGTK3__
// The style calls, looked up once: the program is not built against the toolkit's own headers.
struct StyleCalls {
    using Screen = void* (*)();
    using NewProvider = void* (*)();
    using Load = int (*)(void* provider, const char* data, long length, void** error);
    using AddForScreen = void (*)(void* screen, void* provider, unsigned priority);
    using Context = void* (*)(void* widget);
    using ClassCall = void (*)(void* context, const char* name);
    Screen screen = reinterpret_cast<Screen>(dlsym(RTLD_DEFAULT, "gdk_screen_get_default"));
    NewProvider newProvider = reinterpret_cast<NewProvider>(dlsym(RTLD_DEFAULT, "gtk_css_provider_new"));
    Load load = reinterpret_cast<Load>(dlsym(RTLD_DEFAULT, "gtk_css_provider_load_from_data"));
    AddForScreen addForScreen =
        reinterpret_cast<AddForScreen>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_provider_for_screen"));
    Context context = reinterpret_cast<Context>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    ClassCall addClass = reinterpret_cast<ClassCall>(dlsym(RTLD_DEFAULT, "gtk_style_context_add_class"));
    ClassCall removeClass = reinterpret_cast<ClassCall>(dlsym(RTLD_DEFAULT, "gtk_style_context_remove_class"));
    bool Ok() const { return screen && newProvider && load && addForScreen && context && addClass && removeClass; }
};
const StyleCalls& Style()
{
    static const StyleCalls calls;
    return calls;
}

// The priority the toolkit gives a window's own colours (the application's), so the shared
// sheet wins over the theme exactly where a widget's own sheet did.
constexpr unsigned kApplicationPriority = 600;

std::string Css(const wxColour& colour)
{
    return "rgb(" + std::to_string(colour.Red()) + "," + std::to_string(colour.Green()) + "," +
           std::to_string(colour.Blue()) + ")";
}

// The toolkit's sheet of a window with its own background, with "*" (every node of that one
// widget) read as the class's node and the nodes within it.
std::string Sheet(const std::string& name, const wxColour& colour)
{
    const std::string cls = "." + name;
    const std::string selection = "{color:" + Css(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)) +
                                  ";background:" + Css(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)) + "}";
    return cls + "," + cls + " *{background:" + Css(colour) + ";}" + cls + " selection" + selection + cls +
           ":selected," + cls + " *:selected" + selection + cls + " undershoot{background:transparent}";
}

// Installs the colour's sheet for the screen once; false when it cannot be.
bool Installed(const std::string& name, const wxColour& colour)
{
    static std::set<std::string> installed;
    if (installed.count(name))
        return true;
    const StyleCalls& style = Style();
    void* screen = style.screen();
    if (!screen)
        return false;
    void* provider = style.newProvider();
    if (!provider)
        return false;
    const std::string sheet = Sheet(name, colour);
    style.load(provider, sheet.c_str(), -1, nullptr);
    // The screen holds the sheet from now on; it lives as long as the program.
    style.addForScreen(screen, provider, kApplicationPriority);
    installed.insert(name);
    return true;
}
#endif
} // namespace

std::string ClassOf(const wxColour& colour)
{
    if (!colour.IsOk() || colour.Alpha() != wxALPHA_OPAQUE)
        return std::string();
    char name[32];
    snprintf(name, sizeof name, "vt-field-%02x%02x%02x", colour.Red(), colour.Green(), colour.Blue());
    return name;
}

bool Join(void* widget, const wxColour& colour, std::string& joined)
{
#ifdef __WXGTK3__
    const StyleCalls& style = Style();
    const std::string name = ClassOf(colour);
    if (!widget || name.empty() || !style.Ok() || !Installed(name, colour))
        return false;
    if (name == joined)
        return true;
    void* context = style.context(widget);
    if (!context)
        return false;
    if (!joined.empty())
        style.removeClass(context, joined.c_str());
    style.addClass(context, name.c_str());
    joined = name;
    return true;
#else
    (void)widget;
    (void)colour;
    (void)joined;
    return false;
#endif
}

void Leave(void* widget, std::string& joined)
{
#ifdef __WXGTK3__
    if (joined.empty())
        return;
    const StyleCalls& style = Style();
    if (widget && style.Ok())
        if (void* context = style.context(widget))
            style.removeClass(context, joined.c_str());
#else
    (void)widget;
#endif
    joined.clear();
}

} // namespace field_colours

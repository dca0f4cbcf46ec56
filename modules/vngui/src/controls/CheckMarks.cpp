/*
 * Decides whether a style sheet that names the built-in theme's own pictures for ticks, dashes and
 * bullets may be used, and puts it into or takes it out of the sheet shared with the field
 * colours. At start-up a module calls Apply, which connects to the toolkit's change signals,
 * gathers the present conditions with Current, has ShowTheThemesMarks judge them and touches the
 * shared sheet only when the answer differs from the one kept in State. Later theme or monitor
 * signals lead back into Apply. Builds without GTK 3 have the same functions, but there nothing is
 * ever shown.
 */
#include <vngui/controls/CheckMarks.h>
#include <vngui/controls/FieldColours.h>

#include <cstdlib>

#include <wx/app.h>
#include <wx/module.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
#endif

namespace check_marks {

namespace {

// Where the built-in theme keeps its marks' pictures.
const char* const kAssets = "/org/gtk/libgtk/theme/Adwaita/assets/";
// Sheet picks these by position (0 tick, 1 dash, 2 bullet), so a new order here would put the
// wrong picture on a mark.
const char* const kPictures[] = {"check-symbolic.symbolic.png", "dash-symbolic.symbolic.png",
                                 "bullet-symbolic.symbolic.png"};

std::string Picture(const char* name)
{
    return std::string("-gtk-recolor(url(\"resource://") + kAssets + name + "\"))";
}

// The theme's rules for the marks, in the theme's order (a box both ticked and undecided shows
// the dash), limited to the boxes and buttons themselves and to their states where the picture
// shows the drawing's pixels.
std::string Sheet()
{
    // The two box rules weigh the same, so the later one wins: on a box that is both checked and
    // indeterminate the dash replaces the tick. An undecided radio button borrows the same dash.
    return "checkbutton > check:checked:not(:disabled){-gtk-icon-source:" + Picture(kPictures[0]) +
           ";}checkbutton > check:indeterminate:not(:disabled){-gtk-icon-source:" + Picture(kPictures[1]) +
           ";}radiobutton > radio:checked:not(:disabled){-gtk-icon-source:" + Picture(kPictures[2]) +
           ";}radiobutton > radio:indeterminate:not(:disabled){-gtk-icon-source:" + Picture(kPictures[1]) + ";}";
}

#ifdef __WXGTK3__
// The toolkit calls, looked up once: the program is not built against the toolkit's own headers.
struct Calls {
    using Version = unsigned (*)();
    using Get = void* (*)();
    using ObjectGet = void (*)(void* object, const char* first, ...);
    using Free = void (*)(void* memory);
    using Count = int (*)(void* display);
    using Monitor = void* (*)(void* display, int index);
    using Scale = int (*)(void* monitor);
    using ResourceInfo = int (*)(const char* path, int flags, unsigned long* size, unsigned* resourceFlags,
                                 void** error);
    using FreeError = void (*)(void* error);
    using Connect = unsigned long (*)(void* instance, const char* signal, void (*handler)(), void* data,
                                      void* destroy, int flags);
    Version major = toolkit::Find<Version>("gtk_get_major_version");
    Version minor = toolkit::Find<Version>("gtk_get_minor_version");
    Get settings = toolkit::Find<Get>("gtk_settings_get_default");
    ObjectGet objectGet = toolkit::Find<ObjectGet>("g_object_get");
    Free free = toolkit::Find<Free>("g_free");
    Get display = toolkit::Find<Get>("gdk_display_get_default");
    Count monitors = toolkit::Find<Count>("gdk_display_get_n_monitors");
    Monitor monitor = toolkit::Find<Monitor>("gdk_display_get_monitor");
    Scale scale = toolkit::Find<Scale>("gdk_monitor_get_scale_factor");
    ResourceInfo resourceInfo = toolkit::Find<ResourceInfo>("g_resources_get_info");
    FreeError freeError = toolkit::Find<FreeError>("g_error_free");
    Get screen = toolkit::Find<Get>("gdk_screen_get_default");
    Connect connect = toolkit::Find<Connect>("g_signal_connect_data");
    bool Ok() const
    {
        // Each pointer above is tested here because Follow and Current call through them without
        // looking again; one missing function turns the marks off altogether.
        return major && minor && settings && objectGet && free && display && monitors && monitor && scale &&
               resourceInfo && freeError && screen && connect;
    }
};
const Calls& Toolkit()
{
    // Built on the first call, so the lookups wait until something asks for them.
    static const Calls calls;
    return calls;
}

// The rules go into the program's one sheet (with the field colours), above the theme's own
// sheet and below the user's, which keeps its say over the marks.
const char* const kSheetKey = "check-marks";

// What must last between calls: whether the sheet is in place, which Apply compares with its new
// decision, and whether the signals are connected, which keeps Follow from connecting them twice.
struct State {
    bool shown = false;
    bool following = false;
};
State& Kept()
{
    static State state;
    return state;
}

void OnChange()
{
    Apply();
}
// The parameter counts of the three handlers follow their signals: a property notice passes
// object, property and data; monitors-changed passes screen and data; monitor-added passes
// display, monitor and data. The casts in Follow keep the compiler from noticing a mismatch.
void OnSettingChanged(void*, void*, void*)
{
    OnChange();
}
void OnMonitorsChanged(void*, void*)
{
    OnChange();
}
void OnMonitorAdded(void*, void*, void*)
{
    OnChange();
}

// A theme or monitor change decides again.
void Follow()
{
    const Calls& calls = Toolkit();
    State& state = Kept();
    if (state.following)
        return;
    void* settings = calls.settings();
    void* screen = calls.screen();
    void* display = calls.display();
    // Nothing is marked as followed when one of the three is absent, so the next Apply tries
    // again.
    if (!settings || !screen || !display)
        return;
    state.following = true;
    calls.connect(settings, "notify::gtk-theme-name", reinterpret_cast<void (*)()>(&OnSettingChanged), nullptr,
                  nullptr, 0);
    calls.connect(settings, "notify::gtk-application-prefer-dark-theme",
                  reinterpret_cast<void (*)()>(&OnSettingChanged), nullptr, nullptr, 0);
    calls.connect(screen, "monitors-changed", reinterpret_cast<void (*)()>(&OnMonitorsChanged), nullptr, nullptr, 0);
    calls.connect(display, "monitor-added", reinterpret_cast<void (*)()>(&OnMonitorAdded), nullptr, nullptr, 0);
}
#endif

std::string Environment(const char* name)
{
    // An unset name gives null, from which no std::string may be built; unset and empty therefore
    // look the same to the caller.
    const char* value = std::getenv(name);
    return value ? value : "";
}

class CheckMarksModule : public wxModule {
public:
    bool OnInit() override
    {
        // A program without windows has no screen to style.
        if (wxTheApp && wxTheApp->IsGUI())
            Apply();
        // True in either case, as a module that returns false here makes the library's start-up
        // fail.
        return true;
    }
    void OnExit() override {}

private:
    wxDECLARE_DYNAMIC_CLASS(CheckMarksModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(CheckMarksModule, wxModule);

} // namespace

// Says yes only if all conditions hold, and depends on nothing but its argument. For example,
// toolkit 3.24 with its pictures, theme Adwaita, no dark preference, empty environment values and
// monitor scales {1, 1} gives true; scales {1, 2} give false.
bool ShowTheThemesMarks(const Conditions& c)
{
    if (c.toolkitMajor != 3 || c.toolkitMinor != 24 || !c.picturesFound)
        return false;
    // The environment's theme wins over the setting; a variant ("Adwaita:dark") is another look.
    const std::string theme = c.themeEnvironment.empty() ? c.themeName : c.themeEnvironment;
    // The dark preference counts only while the theme comes from the settings: GTK_THEME=Adwaita
    // passes whatever the preference, while GTK_THEME=Adwaita:dark already fails the comparison of
    // names.
    if (theme != "Adwaita" || (c.themeEnvironment.empty() && c.preferDark))
        return false;
    if (!c.scaleEnvironment.empty() && c.scaleEnvironment != "1")
        return false;
    // An empty list would otherwise run through the loop below without a single check and count as
    // suitable.
    if (c.monitorScales.empty())
        return false;
    for (int scale : c.monitorScales)
        if (scale != 1)
            return false;
    return true;
}

Conditions Current()
{
    Conditions c;
    c.themeEnvironment = Environment("GTK_THEME");
    c.scaleEnvironment = Environment("GDK_SCALE");
#ifdef __WXGTK3__
    const Calls& calls = Toolkit();
    if (!calls.Ok())
        return c;
    c.toolkitMajor = static_cast<int>(calls.major());
    c.toolkitMinor = static_cast<int>(calls.minor());
    if (void* settings = calls.settings()) {
        char* name = nullptr;
        int dark = 0;
        // The name arrives as a copy owned by the caller, hence the free below, which accepts
        // null. The closing null is cast because a variadic call does not convert a plain 0 to a
        // pointer.
        calls.objectGet(settings, "gtk-theme-name", &name, "gtk-application-prefer-dark-theme", &dark,
                        static_cast<void*>(nullptr));
        if (name)
            c.themeName = name;
        calls.free(name);
        c.preferDark = dark != 0;
    }
    if (void* display = calls.display())
        for (int i = 0, n = calls.monitors(display); i < n; ++i)
            if (void* monitor = calls.monitor(display, i))
                c.monitorScales.push_back(calls.scale(monitor));
    // Starts as found, and a single miss turns it off. A failed lookup may hand back an error
    // object, which has to be released here.
    c.picturesFound = true;
    for (const char* picture : kPictures) {
        void* error = nullptr;
        const std::string path = std::string(kAssets) + picture;
        if (!calls.resourceInfo(path.c_str(), 0, nullptr, nullptr, &error)) {
            if (error)
                calls.freeError(error);
            c.picturesFound = false;
        }
    }
#endif
    return c;
}

bool Apply()
{
#ifdef __WXGTK3__
    const Calls& calls = Toolkit();
    if (!calls.Ok())
        return false;
    // Comes before the decision, so that a program started under an unsuitable theme still hears
    // of the change to a suitable one.
    Follow();
    State& state = Kept();
    const bool show = ShowTheThemesMarks(Current());
    if (show == state.shown)
        return state.shown;
    // Showing counts only if the call returns true; otherwise shown stays false and the next Apply
    // tries again. Taking the marks away sends an empty text under the same key and ends as false
    // whatever the call returns.
    state.shown = field_colours::ShareSheet(kSheetKey, show ? Sheet() : std::string()) && show;
    return state.shown;
#else
    return false;
#endif
}

// Empties the marks' entry in the shared sheet if Apply had filled it; a second call changes
// nothing.
void Withdraw()
{
#ifdef __WXGTK3__
    State& state = Kept();
    if (!state.shown)
        return;
    field_colours::ShareSheet(kSheetKey, std::string());
    state.shown = false;
#endif
}

bool Shown()
{
#ifdef __WXGTK3__
    return Kept().shown;
#else
    return false;
#endif
}

} // namespace check_marks

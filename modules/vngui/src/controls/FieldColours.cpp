#include <vngui/controls/FieldColours.h>

#include <map>
#include <set>
#include <vector>

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/app.h>
#include <wx/module.h>
#include <wx/settings.h>

#ifdef __WXGTK3__
#include <vngui/app/ToolkitCall.h>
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
    Screen screen = toolkit::Find<Screen>("gdk_screen_get_default");
    NewProvider newProvider = toolkit::Find<NewProvider>("gtk_css_provider_new");
    Load load = toolkit::Find<Load>("gtk_css_provider_load_from_data");
    AddForScreen addForScreen = toolkit::Find<AddForScreen>("gtk_style_context_add_provider_for_screen");
    Context context = toolkit::Find<Context>("gtk_widget_get_style_context");
    ClassCall addClass = toolkit::Find<ClassCall>("gtk_style_context_add_class");
    ClassCall removeClass = toolkit::Find<ClassCall>("gtk_style_context_remove_class");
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
// widget) read as the class's node and the nodes an entry draws within it. Naming them, rather
// than any node within the class, keeps the rules off every other node's style lookup.
std::string Rules(const std::string& name, const wxColour& colour)
{
    const std::string c = "." + name;
    const std::string selection = "{color:" + Css(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)) +
                                  ";background:" + Css(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)) + "}";
    return c + "," + c + " progress," + c + " image," + c + " block-cursor{background:" + Css(colour) + ";}" + c +
           " selection" + selection + c + ":selected" + selection + c + " undershoot{background:transparent}";
}

std::set<std::string>& InstalledNames()
{
    static std::set<std::string> names;
    return names;
}

// Every sheet added for the screen makes the toolkit restyle every widget on it: the program's
// own field colours go in one sheet, before any window is made where that can be.
const std::vector<wxColour>& ProgramColours()
{
    static const std::vector<wxColour> colours = {vt_colours::Editable(), vt_colours::ReadOnly(),
                                                  NumericValidator::BelowMinimumColour(),
                                                  NumericValidator::AboveMaximumColour()};
    return colours;
}

// Rules other parts of the program keep in the program's sheet, by who gives them.
std::map<std::string, std::string>& SharedRules()
{
    static std::map<std::string, std::string> rules;
    return rules;
}

// The program's own sheet (its field colours and the shared rules), once on the screen.
void*& ProgramSheet()
{
    static void* provider = nullptr;
    return provider;
}

// The program's sheet: its field colours and the shared rules.
std::string ProgramSheetText()
{
    std::string sheet;
    for (const wxColour& colour : ProgramColours())
        sheet += Rules(ClassOf(colour), colour);
    for (const auto& [key, rules] : SharedRules())
        sheet += rules;
    return sheet;
}

// The program's sheet goes on the screen once; it lives as long as the program.
bool InstallProgramSheet()
{
    const StyleCalls& style = Style();
    if (!style.Ok() || ProgramSheet())
        return ProgramSheet() != nullptr;
    void* screen = style.screen();
    if (!screen)
        return false;
    void* provider = style.newProvider();
    if (!provider)
        return false;
    style.load(provider, ProgramSheetText().c_str(), -1, nullptr);
    ProgramSheet() = provider;
    style.addForScreen(screen, provider, kApplicationPriority);
    for (const wxColour& colour : ProgramColours())
        InstalledNames().insert(ClassOf(colour));
    return true;
}

// The colour's class has its sheet on the screen; false for a colour that is not one of the
// program's own: that one is the field's own style, set the toolkit's way. A sheet added to the
// screen once windows exist would make the toolkit work out the look of every window again.
bool Installed(const std::string& name)
{
    if (InstalledNames().empty())
        InstallProgramSheet();
    return InstalledNames().count(name) != 0;
}

class FieldColoursModule : public wxModule {
public:
    bool OnInit() override
    {
        // A program without windows has no screen to style.
        if (wxTheApp && wxTheApp->IsGUI())
            InstallProgramSheet();
        return true;
    }
    void OnExit() override {}

private:
    wxDECLARE_DYNAMIC_CLASS(FieldColoursModule);
};
wxIMPLEMENT_DYNAMIC_CLASS(FieldColoursModule, wxModule);

// The class the next parented entry joins, and the hook that waits for it.
struct Waiting {
    std::string name;
    std::string joined;
    unsigned signal = 0;
    unsigned long hook = 0;
};
Waiting& Wait()
{
    static Waiting waiting;
    return waiting;
}

int OnParentSet(void*, unsigned count, const void* values, void*)
{
    const StyleCalls& style = Style();
    Waiting& waiting = Wait();
    void* widget = toolkit::EntryHooks().EntryOf(count, values);
    if (!widget)
        return 1;
    if (void* context = style.context(widget)) {
        style.addClass(context, waiting.name.c_str());
        waiting.joined = waiting.name;
    }
    waiting.name.clear();
    waiting.hook = 0;
    // Returning false takes the hook away.
    return 0;
}
#endif
} // namespace

long JoinWhenParented(const wxColour& colour, long style)
{
#ifdef __WXGTK3__
    Settle();
    const toolkit::EntryHookCalls& hooks = toolkit::EntryHooks();
    const std::string name = ClassOf(colour);
    if (name.empty() || !Style().Ok() || !hooks.Ok() || !Installed(name))
        return style;
    Waiting& waiting = Wait();
    if (!waiting.signal)
        waiting.signal = hooks.Signal("parent-set");
    if (!waiting.signal)
        return style;
    waiting.name = name;
    waiting.hook = hooks.addHook(waiting.signal, 0, &OnParentSet, nullptr, nullptr);
#else
    (void)colour;
#endif
    return style;
}

std::string Settle()
{
#ifdef __WXGTK3__
    Waiting& waiting = Wait();
    if (waiting.hook)
        toolkit::EntryHooks().removeHook(waiting.signal, waiting.hook);
    waiting.hook = 0;
    waiting.name.clear();
    std::string joined;
    joined.swap(waiting.joined);
    return joined;
#else
    return std::string();
#endif
}

bool ShareSheet(const std::string& key, const std::string& rules)
{
#ifdef __WXGTK3__
    const StyleCalls& style = Style();
    if (!style.Ok())
        return false;
    const auto it = SharedRules().find(key);
    if ((it == SharedRules().end() && rules.empty()) || (it != SharedRules().end() && it->second == rules))
        return ProgramSheet() != nullptr;
    if (rules.empty())
        SharedRules().erase(it);
    else
        SharedRules()[key] = rules;
    if (!ProgramSheet()) {
        // Not on the screen yet: it goes there now, with the rules.
        return InstallProgramSheet();
    }
    // Loading the sheet anew has the toolkit work every look out again: only when rules change.
    return style.load(ProgramSheet(), ProgramSheetText().c_str(), -1, nullptr) != 0;
#else
    (void)key;
    (void)rules;
    return false;
#endif
}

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
    if (!widget || name.empty() || !style.Ok() || !Installed(name))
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

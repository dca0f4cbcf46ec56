// Ticked boxes and buttons draw their marks from the program's kept pictures: drawn, they must
// look pixel for pixel as the theme draws them itself, in every state a page puts them in, and the
// pictures are named only where that holds.

#include "GuiTestSupport.h"

#include <vngui/controls/CheckMarks.h>
#include <vngui/controls/VtTextCtrl.h>
#include <guitest/Theme.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include <functional>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

namespace {

// The cases start from one set of conditions that is accepted and alter a fresh copy of it, so a
// refusal comes from the change named in the case. Nothing here needs a window or the real theme.
TEST(CheckMarks, KeptPicturesAreNamedOnlyWhereTheyShowTheThemesOwnMarks)
{
    check_marks::Conditions plain;
    plain.toolkitMajor = 3;
    plain.toolkitMinor = 24;
    plain.themeName = "Adwaita";
    plain.monitorScales = {1};
    plain.picturesFound = true;
    struct Case {
        const char* what;
        std::function<void(check_marks::Conditions&)> change;
        bool shown;
    };
    // A theme named by the environment outweighs the settings in both directions: "Raleigh"
    // refuses although the setting says Adwaita, and a plain "Adwaita" is accepted although the
    // settings prefer dark. One monitor at another scale is enough to refuse, and so is an empty
    // list of monitors.
    const std::vector<Case> cases = {
        {"the built-in light theme on one monitor at scale 1", [](check_marks::Conditions&) {}, true},
        {"two monitors at scale 1", [](check_marks::Conditions& c) { c.monitorScales = {1, 1}; }, true},
        {"the environment naming the same theme", [](check_marks::Conditions& c) { c.themeEnvironment = "Adwaita"; },
         true},
        {"the environment's scale 1", [](check_marks::Conditions& c) { c.scaleEnvironment = "1"; }, true},
        {"a second monitor at scale 2", [](check_marks::Conditions& c) { c.monitorScales = {1, 2}; }, false},
        {"the environment's scale 2", [](check_marks::Conditions& c) { c.scaleEnvironment = "2"; }, false},
        {"no monitor reported", [](check_marks::Conditions& c) { c.monitorScales.clear(); }, false},
        {"another theme", [](check_marks::Conditions& c) { c.themeName = "HighContrast"; }, false},
        {"the dark variant by the settings", [](check_marks::Conditions& c) { c.preferDark = true; }, false},
        {"the dark variant by the environment",
         [](check_marks::Conditions& c) { c.themeEnvironment = "Adwaita:dark"; }, false},
        {"another theme by the environment over the setting",
         [](check_marks::Conditions& c) { c.themeEnvironment = "Raleigh"; }, false},
        {"the environment's light theme over a dark setting",
         [](check_marks::Conditions& c) {
             c.themeEnvironment = "Adwaita";
             c.preferDark = true;
         },
         true},
        {"the pictures missing", [](check_marks::Conditions& c) { c.picturesFound = false; }, false},
        {"another toolkit version", [](check_marks::Conditions& c) { c.toolkitMinor = 22; }, false},
        {"another toolkit", [](check_marks::Conditions& c) { c.toolkitMajor = 4; }, false},
    };
    for (const Case& c : cases) {
        check_marks::Conditions conditions = plain;
        c.change(conditions);
        EXPECT_EQ(check_marks::ShowTheThemesMarks(conditions), c.shown) << c.what;
    }
}

#ifdef __WXGTK3__
// Reaches GTK, GObject and cairo functions by name in the running process, without their headers.
// The signatures are written by hand, with objects as void* and enums as int, and the compiler
// cannot check them against the libraries: a wrong one would fail only at the call. Ok must hold
// before a pointer is used.
struct Toolkit {
    template <typename T>
    static T Find(const char* name)
    {
        // RTLD_DEFAULT searches the libraries already loaded; a name not found gives a null
        // pointer, which Ok reports.
        return reinterpret_cast<T>(dlsym(RTLD_DEFAULT, name));
    }
    using Get = void* (*)();
    using Set = void (*)(void* object, const char* first, ...);
    using Flags = void (*)(void* widget, int flags, int clear);
    using Size = int (*)(void* widget);
    using NewSurface = void* (*)(int format, int width, int height);
    using NewContext = void* (*)(void* surface);
    using Draw = void (*)(void* widget, void* context);
    using Release = void (*)(void* object);
    using Data = unsigned char* (*)(void* surface);
    using Stride = int (*)(void* surface);
    Get settings = Find<Get>("gtk_settings_get_default");
    Set set = Find<Set>("g_object_set");
    Flags setFlags = Find<Flags>("gtk_widget_set_state_flags");
    Size width = Find<Size>("gtk_widget_get_allocated_width");
    Size height = Find<Size>("gtk_widget_get_allocated_height");
    NewSurface newSurface = Find<NewSurface>("cairo_image_surface_create");
    NewContext newContext = Find<NewContext>("cairo_create");
    Draw draw = Find<Draw>("gtk_widget_draw");
    Release flush = Find<Release>("cairo_surface_flush");
    Release freeContext = Find<Release>("cairo_destroy");
    Release freeSurface = Find<Release>("cairo_surface_destroy");
    Data data = Find<Data>("cairo_image_surface_get_data");
    Stride stride = Find<Stride>("cairo_image_surface_get_stride");
    bool Ok() const
    {
        return settings && set && setFlags && width && height && newSurface && newContext && draw && flush &&
               freeContext && freeSurface && data && stride;
    }
};

// The widget as the toolkit draws it, byte for byte, drawn off the screen (no other window can
// cover it).
std::vector<unsigned char> Drawn(const Toolkit& gtk, wxWindow* window)
{
    void* widget = window->GetHandle();
    const int width = gtk.width(widget), height = gtk.height(widget);
    // A new image surface starts fully transparent, so what the widget does not paint is the same
    // in two drawings and cannot make them differ.
    void* surface = gtk.newSurface(0 /* 32-bit with alpha */, width, height);
    void* context = gtk.newContext(surface);
    gtk.draw(widget, context);
    // Cairo asks for a flush before the pixel memory is read directly, as drawing may still be
    // pending.
    gtk.flush(surface);
    const unsigned char* bytes = gtk.data(surface);
    // The stride is the length of a row in bytes, four times the width in this format. The bytes
    // are copied here because the surface's memory goes when it is released below.
    std::vector<unsigned char> pixels(bytes, bytes + static_cast<std::size_t>(gtk.stride(surface)) * height);
    gtk.freeContext(context);
    gtk.freeSurface(surface);
    return pixels;
}

void Settle()
{
    // Several rounds, because handling one event can queue the next, as when a changed setting
    // leads to a new style and that to a new layout.
    for (int i = 0; i < 5; ++i) {
        Pump();
        wxYield();
    }
}

// These tests change state shared by the whole process. A failed ASSERT leaves the test body early
// but TearDown still runs, so the sheet is put back there.
class CheckMarksDrawn : public FrameFixture {
protected:
    void TearDown() override
    {
        // Whatever a case did, the program's sheet is back as the toolkit's state asks.
        check_marks::Apply();
        FrameFixture::TearDown();
    }
};

// The share of an entry's drawing in the colour given (its background shows through everywhere
// but at its frame and text).
double ShareOf(const std::vector<unsigned char>& pixels, const wxColour& colour)
{
    // Counts pixels that match in blue, green and red exactly; the alpha byte is passed over. The
    // bytes lie in this order on a little-endian machine, since cairo stores a pixel as one 32-bit
    // number.
    std::size_t same = 0;
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) // blue, green, red, alpha
        if (pixels[i] == colour.Blue() && pixels[i + 1] == colour.Green() && pixels[i + 2] == colour.Red())
            ++same;
    // Four bytes make a pixel, hence the factor: 1800 matches in 14400 bytes, which are 3600
    // pixels, give 0.5. An empty drawing gives 0 instead of a division by zero.
    return pixels.empty() ? 0.0 : 4.0 * same / pixels.size();
}

// The sheet follows the theme while the program runs: another theme (or the dark variant) takes
// it off, the built-in light theme puts it back; the rules share the program's sheet with the
// field colours, which a field shows throughout.
TEST_F(CheckMarksDrawn, AChangeOfThemeTakesTheKeptPicturesOffAndPutsThemBack)
{
    const Toolkit gtk;
    ASSERT_TRUE(gtk.Ok());
    using GetString = void (*)(void* object, const char* first, ...);
    // g_object_get hands out a fresh copy of a string property, which the caller must release with
    // g_free; the name is therefore copied into a std::string first.
    const auto get = Toolkit::Find<GetString>("g_object_get");
    const auto release = Toolkit::Find<void (*)(void*)>("g_free");
    ASSERT_TRUE(get && release);
    char* theme = nullptr;
    get(gtk.settings(), "gtk-theme-name", &theme, static_cast<void*>(nullptr));
    ASSERT_NE(theme, nullptr);
    const std::string original = theme;
    release(theme);
    ASSERT_EQ(original, "Adwaita");
    ASSERT_TRUE(check_marks::Apply());

    struct Step {
        const char* what;
        const char* theme;
        int dark;
        bool shown;
    };
    // The steps alternate between off and on, so a return to the light theme is tested after
    // another theme and after the dark variant. Both settings are given in every step, so nothing
    // carries over from the one before.
    const std::vector<Step> steps = {
        {"another theme", "Default", 0, false},
        {"the built-in theme again", "Adwaita", 0, true},
        {"its dark variant", "Adwaita", 1, false},
        {"the light variant again", "Adwaita", 0, true},
    };
    auto* field = new VtTextCtrl(panel, wxID_ANY, "1", wxDefaultPosition, wxSize(120, -1));
    field->SetBackgroundColour(vt_colours::Editable());
    panel->SetSizer(new wxBoxSizer(wxVERTICAL));
    panel->GetSizer()->Add(field);
    panel->Layout();
    Settle();
    // Taken while the kept pictures are in force, as the measure for the later steps. The lower
    // bound keeps the comparison from passing as 0 against 0 when the field shows no colour at
    // all.
    const double coloured = ShareOf(Drawn(gtk, field), vt_colours::Editable());
    ASSERT_GT(coloured, 0.3) << "the field shows its colour";
    for (const Step& step : steps) {
        // Only the settings are changed here and Apply is not called: the sheet has to follow the
        // toolkit's change by itself while Settle runs. The null pointer ends the argument list.
        gtk.set(gtk.settings(), "gtk-theme-name", step.theme, "gtk-application-prefer-dark-theme", step.dark,
                static_cast<void*>(nullptr));
        Settle();
        EXPECT_EQ(check_marks::Shown(), step.shown) << step.what;
        if (std::string(step.theme) == "Adwaita" && !step.dark)
        {
            // Equal doubles can be expected: the same count of matches over the same size gives
            // the same quotient. Under another theme or the dark variant the field is not
            // compared.
            EXPECT_EQ(ShareOf(Drawn(gtk, field), vt_colours::Editable()), coloured)
                << step.what << ": the field keeps its colour";
        }
    }
    // The theme goes back before TearDown, where Apply decides by the toolkit's state at that
    // moment.
    gtk.set(gtk.settings(), "gtk-theme-name", original.c_str(), "gtk-application-prefer-dark-theme", 0,
            static_cast<void*>(nullptr));
    Settle();
}

TEST_F(CheckMarksDrawn, TickedMarksLookAsTheThemeDrawsThemInEveryState)
{
    const Toolkit gtk;
    ASSERT_TRUE(gtk.Ok());
    // The test display is the case the pictures are made for; the rest is the table above.
    ASSERT_TRUE(check_marks::Apply()) << "the built-in theme at scale 1 draws the kept pictures";
    ASSERT_TRUE(check_marks::Shown());
    // Looks drawn at once, not faded in.
    const guitest::StyleChangesAtOnce atOnce;

    enum Kind { Ticked, Undecided, Cleared, Radio };
    struct Mark {
        const char* what;
        Kind kind;
    };
    // The order matters to the last check of the test, which finds the boxes not ticked by
    // position: with eight looks to a mark, the ticked ones are entries 0 to 7 and the cleared
    // ones 16 to 23. A mark put in before Cleared would shift them.
    const std::vector<Mark> marks = {
        {"a ticked check box", Ticked},
        {"an undecided check box", Undecided},
        {"a check box not ticked", Cleared},
        {"a ticked radio button", Radio},
    };
    // Bits of GTK's widget state flags, written out because its headers are not included. They
    // combine: backdrop and hover give 66.
    constexpr int kActive = 1, kHover = 2, kFocused = 32, kBackdrop = 64;
    struct Look {
        const char* what;
        int flags;
        bool disabled;
    };
    const std::vector<Look> looks = {
        {"at rest", 0, false},           {"pressed", kActive, false},
        {"under the pointer", kHover, false}, {"focused", kFocused, false},
        {"in an inactive window", kBackdrop, false}, {"inactive and under the pointer", kBackdrop | kHover, false},
        {"disabled", 0, true},           {"disabled in an inactive window", kBackdrop, true},
    };

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    // Points into the two constant vectors above, which must not change while these entries are in
    // use. The windows belong to the panel.
    struct Shown {
        const Mark* mark;
        const Look* look;
        wxWindow* window;
    };
    std::vector<Shown> shown;
    for (const Mark& mark : marks)
        for (const Look& look : looks) {
            wxWindow* window = nullptr;
            if (mark.kind == Radio) {
                // wxRB_GROUP starts a new group for each button, and the first button of a group
                // is the ticked one. In one common group only a single button could be ticked.
                window = new wxRadioButton(panel, wxID_ANY, "Option", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
            } else {
                auto* box = new wxCheckBox(panel, wxID_ANY, "Option", wxDefaultPosition, wxDefaultSize, wxCHK_3STATE);
                // The undecided value is allowed only with wxCHK_3STATE, so the style is given to
                // all the boxes alike.
                box->Set3StateValue(mark.kind == Ticked      ? wxCHK_CHECKED
                                    : mark.kind == Undecided ? wxCHK_UNDETERMINED
                                                             : wxCHK_UNCHECKED);
                window = box;
            }
            if (look.disabled)
                window->Disable();
            sizer->Add(window);
            shown.push_back({&mark, &look, window});
        }
    panel->SetSizer(sizer);
    frame->SetClientSize(300, 1000);
    panel->Layout();
    // Flags are added to those a widget already has, as the last argument asks for no clearing.
    // Disabling goes through the window instead, and a disabled box can still get the backdrop
    // flag here.
    for (const Shown& s : shown)
        if (s.look->flags)
            gtk.setFlags(s.window->GetHandle(), s.look->flags, 0);
    // The frame's size and active state reach the widgets when the display has answered: every
    // drawing is taken once the widgets have their places and two rounds in a row draw alike, so
    // only the marks can tell the two drawings apart.
    const auto steadyDrawings = [&] {
        const auto all = [&] {
            std::vector<std::vector<unsigned char>> drawn;
            for (const Shown& s : shown)
                drawn.push_back(Drawn(gtk, s.window));
            return drawn;
        };
        // A widget that has not been given its place yet reports a size of 1, and its drawing
        // would show no mark.
        const auto placed = [&] {
            for (const Shown& s : shown)
                if (gtk.width(s.window->GetHandle()) <= 1 || gtk.height(s.window->GetHandle()) <= 1)
                    return false;
            return true;
        };
        Settle();
        // The number of rounds is bounded, so a widget that is never placed ends in a failed
        // comparison or assertion and not in an endless wait.
        for (int round = 0; round < 100 && !placed(); ++round)
            Settle();
        std::vector<std::vector<unsigned char>> drawn = all();
        // If no two rounds agree within 20, the last drawing is returned and the comparisons of
        // the caller decide.
        for (int round = 0; round < 20; ++round) {
            Settle();
            std::vector<std::vector<unsigned char>> again = all();
            if (again == drawn)
                break;
            drawn = std::move(again);
        }
        return drawn;
    };

    // Both sets are drawn from the same widgets in the same places and states, first with the kept
    // pictures and then with the sheet withdrawn. Entry i of either set therefore belongs to
    // shown[i].
    const std::vector<std::vector<unsigned char>> kept = steadyDrawings();
    check_marks::Withdraw();
    ASSERT_FALSE(check_marks::Shown());
    const std::vector<std::vector<unsigned char>> theirs = steadyDrawings();
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const std::vector<unsigned char>& own = theirs[i];
        // Two empty drawings would compare as equal, so an empty one is refused first.
        ASSERT_FALSE(own.empty());
        EXPECT_TRUE(kept[i] == own) << shown[i].mark->what << " " << shown[i].look->what
                                    << ": the kept picture's mark differs from the theme's";
    }
    // The marks are drawn at all: a ticked box does not look like one not ticked.
    for (std::size_t i = 0; i < looks.size(); ++i)
        EXPECT_FALSE(kept[i] == kept[2 * looks.size() + i]) << looks[i].what << ": no mark drawn";
}
#endif

} // namespace

// Fields show their backgrounds through program-wide styles: on the screen they must look, pixel
// for pixel, as fields the toolkit colours itself, in every state a page puts them in.

#include "GuiTestSupport.h"

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>
#include <guitest/FieldSheets.h>
#include <guitest/Theme.h>

#include <wx/image.h>
#include <wx/sizer.h>

#include <functional>
#include <optional>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

namespace {

// The window takes the keyboard as when the user activates it (the test display has no window
// manager to do it): the toolkit's own focus change, which also makes the window active.
bool GiveKeyboardFocus(wxWindow* frame)
{
    struct FocusEvent {
        int type;
        void* window;
        signed char sendEvent;
        short in;
    };
    using NewEvent = void* (*)(int type);
    using FreeEvent = void (*)(void* event);
    using GetWindow = void* (*)(void* widget);
    using Ref = void* (*)(void* object);
    using Send = int (*)(void* widget, void* event);
    static const auto newEvent = reinterpret_cast<NewEvent>(dlsym(RTLD_DEFAULT, "gdk_event_new"));
    static const auto freeEvent = reinterpret_cast<FreeEvent>(dlsym(RTLD_DEFAULT, "gdk_event_free"));
    static const auto window = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto ref = reinterpret_cast<Ref>(dlsym(RTLD_DEFAULT, "g_object_ref"));
    static const auto send = reinterpret_cast<Send>(dlsym(RTLD_DEFAULT, "gtk_widget_send_focus_change"));
    if (!newEvent || !freeEvent || !window || !ref || !send || !window(frame->GetHandle()))
        return false;
    constexpr int kFocusChange = 12;
    auto* event = static_cast<FocusEvent*>(newEvent(kFocusChange));
    event->window = ref(window(frame->GetHandle()));
    event->sendEvent = 1;
    event->in = 1;
    send(frame->GetHandle(), event);
    freeEvent(event);
    return true;
}

void Settle()
{
    for (int i = 0; i < 20; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

// The field as the toolkit draws it on the screen, drawn into an image of its own (other tests'
// windows on the same display may cover the screen's).
wxImage Grab(wxWindow* field)
{
    using NewSurface = void* (*)(int format, int width, int height);
    using NewCairo = void* (*)(void* surface);
    using Draw = void (*)(void* widget, void* cairo);
    using Release = void (*)(void* object);
    using Data = unsigned char* (*)(void* surface);
    using Stride = int (*)(void* surface);
    static const auto newSurface = reinterpret_cast<NewSurface>(dlsym(RTLD_DEFAULT, "cairo_image_surface_create"));
    static const auto newCairo = reinterpret_cast<NewCairo>(dlsym(RTLD_DEFAULT, "cairo_create"));
    static const auto draw = reinterpret_cast<Draw>(dlsym(RTLD_DEFAULT, "gtk_widget_draw"));
    static const auto flush = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_surface_flush"));
    static const auto data = reinterpret_cast<Data>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_data"));
    static const auto stride = reinterpret_cast<Stride>(dlsym(RTLD_DEFAULT, "cairo_image_surface_get_stride"));
    static const auto destroyCairo = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_destroy"));
    static const auto destroySurface = reinterpret_cast<Release>(dlsym(RTLD_DEFAULT, "cairo_surface_destroy"));
    const wxSize size = field->GetSize();
    wxImage image(size.x, size.y);
    if (!newSurface || !newCairo || !draw || !flush || !data || !stride || !destroyCairo || !destroySurface)
        return image;
    constexpr int kArgb32 = 0;
    void* surface = newSurface(kArgb32, size.x, size.y);
    void* cairo = newCairo(surface);
    draw(field->GetHandle(), cairo);
    flush(surface);
    const unsigned char* pixels = data(surface);
    const int rowStride = stride(surface);
    // Blue, green, red, alpha in memory; the field paints every pixel but its rounded corners.
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x) {
            const unsigned char* p = pixels + y * rowStride + 4 * x;
            image.SetRGB(x, y, p[2], p[1], p[0]);
        }
    destroyCairo(cairo);
    destroySurface(surface);
    return image;
}

// How many pixels differ ("size" when the sizes differ).
int Differing(const wxImage& a, const wxImage& b)
{
    if (a.GetSize() != b.GetSize())
        return a.GetWidth() * a.GetHeight() + 1;
    const unsigned char* p = a.GetData();
    const unsigned char* q = b.GetData();
    int differing = 0;
    for (int i = 0; i < a.GetWidth() * a.GetHeight(); ++i)
        if (p[3 * i] != q[3 * i] || p[3 * i + 1] != q[3 * i + 1] || p[3 * i + 2] != q[3 * i + 2])
            ++differing;
    return differing;
}

bool IsOurs(wxTextCtrl* field)
{
    return dynamic_cast<VtTextCtrl*>(field) != nullptr;
}

// A field made editable or read-only as the program does it; the toolkit's field is coloured
// by hand as the program's field colours itself.
void MakeEditable(wxTextCtrl* field, bool editable)
{
    field->SetEditable(editable);
    if (!IsOurs(field))
        field->SetBackgroundColour(editable ? vt_colours::Editable() : vt_colours::ReadOnly());
}

struct FieldCase {
    const char* what;
    long style;
    std::vector<std::function<void(wxTextCtrl*)>> steps;
};

} // namespace

class FieldColourTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
#ifdef __WXGTK3__
        m_atOnce.emplace();
        m_steadyCursor.emplace();
#endif
        frame->SetPosition(wxPoint(0, 0));
        frame->SetSize(wxSize(700, 900));
    }

    void TearDown() override
    {
        m_steadyCursor.reset();
        m_atOnce.reset();
        FrameFixture::TearDown();
    }

    // One of the program's fields beside one the toolkit colours, after the same steps.
    std::pair<wxTextCtrl*, wxTextCtrl*> MakePair(wxFlexGridSizer* grid, const FieldCase& c)
    {
        wxTextCtrl* ours = new VtTextCtrl(panel, wxID_ANY, "1234.5", wxDefaultPosition, wxSize(150, -1), c.style);
        wxTextCtrl* theirs = new wxTextCtrl(panel, wxID_ANY, "1234.5", wxDefaultPosition, wxSize(150, -1),
                                            c.style | wxTE_PROCESS_ENTER);
        theirs->SetEditable((c.style & wxTE_READONLY) == 0);
        theirs->SetBackgroundColour((c.style & wxTE_READONLY) ? vt_colours::ReadOnly() : vt_colours::Editable());
        for (const auto& step : c.steps) {
            step(ours);
            step(theirs);
        }
        grid->Add(ours, 0, wxALL, 4);
        grid->Add(theirs, 0, wxALL, 4);
        return {ours, theirs};
    }

private:
    // No fading between looks and a caret that does not blink while a test stands, given back
    // after it.
    std::optional<StyleChangesAtOnce> m_atOnce;
    std::optional<CursorShownSteadily> m_steadyCursor;
};

#ifdef __WXGTK3__
// A colour no field of the program has: the feed page's grey once was one.
wxColour OwnColour()
{
    return wxColour(212, 208, 200);
}

TEST_F(FieldColourTest, FieldsLookAsFieldsTheToolkitColoursItself)
{
    const wxColour below = NumericValidator::BelowMinimumColour();
    const wxColour above = NumericValidator::AboveMaximumColour();
    const auto bold = [](wxTextCtrl* f) { f->SetFont(f->GetFont().Bold()); };
    const auto red = [](wxTextCtrl* f) { f->SetForegroundColour(*wxRED); };
    const auto readOnly = [](wxTextCtrl* f) { MakeEditable(f, false); };
    const auto editable = [](wxTextCtrl* f) { MakeEditable(f, true); };
    const auto colour = [](const wxColour& c) { return [c](wxTextCtrl* f) { f->SetBackgroundColour(c); }; };
    const long result = wxTE_READONLY | wxTE_RIGHT | wxTE_RICH | wxTE_RICH2;
    const std::vector<FieldCase> cases = {
        {"editable", 0, {}},
        {"editable, right-aligned", wxTE_RIGHT, {}},
        {"read-only result", result, {}},
        {"editable made read-only", 0, {readOnly}},
        {"read-only made editable", wxTE_READONLY, {editable}},
        {"made read-only and editable again", 0, {readOnly, editable}},
        {"below its minimum", wxTE_RIGHT, {colour(below)}},
        {"above its maximum, then within", wxTE_RIGHT, {colour(above), colour(vt_colours::Editable())}},
        {"bold after its colour", 0, {bold}},
        {"bold after its colour, then read-only", 0, {bold, readOnly}},
        {"red text after its colour", 0, {red}},
        {"red text, then below its minimum", wxTE_RIGHT, {red, colour(below)}},
        {"read-only, red text, then editable", result, {red, editable}},
        {"a colour of its own", 0, {colour(OwnColour())}},
        {"a colour of its own, then read-only", wxTE_RIGHT, {colour(OwnColour()), readOnly}},
    };
    auto* grid = new wxFlexGridSizer(2);
    std::vector<std::pair<wxTextCtrl*, wxTextCtrl*>> pairs;
    for (const FieldCase& c : cases)
        pairs.push_back(MakePair(grid, c));
    panel->SetSizer(grid);
    panel->Layout();
    frame->Raise();
    Settle();

    // A colour that is not one of the program's own is the field's alone: a sheet added to the
    // screen for it would have the toolkit work out the look of every window again.
    EXPECT_FALSE(guitest::ScreenHasSheetFor(OwnColour()));
    EXPECT_TRUE(guitest::ScreenHasSheetFor(vt_colours::Editable())) << "the program's sheet is found";

    std::vector<wxImage> unfocused;
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto [ours, theirs] = pairs[i];
        // The colour the program and the inventory read is the one set.
        EXPECT_EQ(ours->GetBackgroundColour(), theirs->GetBackgroundColour());
        EXPECT_EQ(ours->GetDefaultStyle().GetBackgroundColour(), theirs->GetDefaultStyle().GetBackgroundColour());
        const wxImage shown = Grab(ours);
        unfocused.push_back(shown);
        EXPECT_EQ(Differing(shown, Grab(theirs)), 0);
        // The background shows in the field (a grab of nothing would compare alike too).
        EXPECT_EQ(shown.GetRed(shown.GetWidth() / 2, 4), ours->GetBackgroundColour().Red());
        EXPECT_EQ(shown.GetBlue(shown.GetWidth() / 2, 4), ours->GetBackgroundColour().Blue());
    }

    // Focused, with the text selected and with the caret only.
    ASSERT_TRUE(GiveKeyboardFocus(frame));
    Settle();
    for (size_t i : {size_t(0), size_t(2), size_t(8)}) {
        SCOPED_TRACE(cases[i].what);
        for (bool selected : {true, false}) {
            SCOPED_TRACE(selected ? "text selected" : "caret");
            // Other tests' windows on the same display may take the keys while the two fields are
            // drawn: a pair drawn meanwhile is drawn again (a wrong look differs every time).
            std::vector<wxImage> shown;
            for (int attempt = 0; attempt < 10; ++attempt) {
                shown.clear();
                for (wxTextCtrl* field : {pairs[i].first, pairs[i].second}) {
                    ASSERT_TRUE(GiveKeyboardFocus(frame));
                    field->SetFocus();
                    if (selected)
                        field->SelectAll();
                    else
                        field->SetInsertionPoint(2);
                    Settle();
                    shown.push_back(Grab(field));
                }
                if (Differing(shown[0], shown[1]) == 0)
                    break;
            }
            EXPECT_GT(Differing(shown[0], unfocused[i]), 0) << "the focused look is shown";
            EXPECT_EQ(Differing(shown[0], shown[1]), 0);
        }
    }

    // Colours changed while the fields are on the screen, as a page's checks change them.
    const std::vector<std::pair<const char*, std::function<void(wxTextCtrl*)>>> changes = {
        {"below its minimum on the screen", colour(below)},
        {"then within its limits", colour(vt_colours::Editable())},
        {"then read-only", readOnly},
        {"then bold", bold},
        {"then editable", editable},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        for (size_t i : {size_t(0), size_t(1)}) {
            change(pairs[i].first);
            change(pairs[i].second);
        }
        Settle();
        for (size_t i : {size_t(0), size_t(1)}) {
            SCOPED_TRACE(cases[i].what);
            EXPECT_EQ(pairs[i].first->GetBackgroundColour(), pairs[i].second->GetBackgroundColour());
            EXPECT_EQ(Differing(Grab(pairs[i].first), Grab(pairs[i].second)), 0);
        }
    }
}
#endif

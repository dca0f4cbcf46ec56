// Fields show their backgrounds through program-wide styles: on the screen they must look, pixel
// for pixel, as fields the toolkit colours itself, in every state a page puts them in.

#include "GuiTestSupport.h"

#include <vngui/controls/Validator.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/image.h>
#include <wx/sizer.h>

#include <functional>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

namespace {

#ifdef __WXGTK3__
// The toolkit's settings the test holds still: no fading between looks, a caret that does not blink.
void SetToolkitFlag(const char* name, int value)
{
    using Settings = void* (*)();
    using Set = void (*)(void* object, const char* first, ...);
    static const auto settings = reinterpret_cast<Settings>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    static const auto set = reinterpret_cast<Set>(dlsym(RTLD_DEFAULT, "g_object_set"));
    if (settings && set && settings())
        set(settings(), name, value, static_cast<void*>(nullptr));
}
#endif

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

// The field as the display shows it: the pixels of its window's area on the screen.
wxImage Grab(wxWindow* field)
{
    using GetWindow = void* (*)(void* widget);
    using FromWindow = void* (*)(void* window, int x, int y, int width, int height);
    using Int = int (*)(void* pixbuf);
    using Pixels = unsigned char* (*)(void* pixbuf);
    using Unref = void (*)(void* object);
    static const auto window = reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto fromWindow = reinterpret_cast<FromWindow>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_from_window"));
    static const auto channels = reinterpret_cast<Int>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_n_channels"));
    static const auto stride = reinterpret_cast<Int>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_rowstride"));
    static const auto pixels = reinterpret_cast<Pixels>(dlsym(RTLD_DEFAULT, "gdk_pixbuf_get_pixels"));
    static const auto unref = reinterpret_cast<Unref>(dlsym(RTLD_DEFAULT, "g_object_unref"));
    wxWindow* top = wxGetTopLevelParent(field);
    top->Update();
    const wxRect rect(top->ScreenToClient(field->GetScreenPosition()), field->GetSize());
    wxImage image(rect.width, rect.height);
    void* pixbuf = window && fromWindow ? fromWindow(window(top->GetHandle()), rect.x, rect.y, rect.width, rect.height)
                                        : nullptr;
    if (!pixbuf)
        return image;
    const int n = channels(pixbuf);
    const int rowStride = stride(pixbuf);
    const unsigned char* data = pixels(pixbuf);
    for (int y = 0; y < rect.height; ++y)
        for (int x = 0; x < rect.width; ++x) {
            const unsigned char* p = data + y * rowStride + x * n;
            image.SetRGB(x, y, p[0], p[1], p[2]);
        }
    unref(pixbuf);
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
        SetToolkitFlag("gtk-enable-animations", 0);
        SetToolkitFlag("gtk-cursor-blink", 0);
#endif
        frame->SetPosition(wxPoint(0, 0));
        frame->SetSize(wxSize(700, 900));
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
};

#ifdef __WXGTK3__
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
    };
    auto* grid = new wxFlexGridSizer(2);
    std::vector<std::pair<wxTextCtrl*, wxTextCtrl*>> pairs;
    for (const FieldCase& c : cases)
        pairs.push_back(MakePair(grid, c));
    panel->SetSizer(grid);
    panel->Layout();
    frame->Raise();
    Settle();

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
            std::vector<wxImage> shown;
            for (wxTextCtrl* field : {pairs[i].first, pairs[i].second}) {
                field->SetFocus();
                if (selected)
                    field->SelectAll();
                else
                    field->SetInsertionPoint(2);
                Settle();
                shown.push_back(Grab(field));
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

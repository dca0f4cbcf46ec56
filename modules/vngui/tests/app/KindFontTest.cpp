// Labels and boxes made in a font of their own from the start take the toolkit's font of their
// kind as the toolkit has it at that moment: at first, after a change of the fonts, after a change
// to the theme's dark variant and after the change back.

#include "GuiTestSupport.h"

#include <vngui/app/KeptLook.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/LabelWrap.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/detail/RowLabel.h>

#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>

#include <functional>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

#ifdef __WXGTK3__
namespace {

using Set = void (*)(void*, const char*, ...);
using Get = void (*)(void*, const char*, ...);

void* Settings()
{
    using Default = void* (*)();
    static const auto settings = reinterpret_cast<Default>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    return settings ? settings() : nullptr;
}

void SetFontName(const std::string& name)
{
    static const auto set = reinterpret_cast<Set>(dlsym(RTLD_DEFAULT, "g_object_set"));
    ASSERT_TRUE(Settings() && set);
    set(Settings(), "gtk-font-name", name.c_str(), static_cast<void*>(nullptr));
}

std::string FontName()
{
    static const auto get = reinterpret_cast<Get>(dlsym(RTLD_DEFAULT, "g_object_get"));
    static const auto release = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    char* name = nullptr;
    if (Settings() && get)
        get(Settings(), "gtk-font-name", &name, static_cast<void*>(nullptr));
    std::string text = name ? name : "";
    if (name && release)
        release(name);
    return text;
}

void SetDarkVariant(bool dark)
{
    static const auto set = reinterpret_cast<Set>(dlsym(RTLD_DEFAULT, "g_object_set"));
    ASSERT_TRUE(Settings() && set);
    set(Settings(), "gtk-application-prefer-dark-theme", dark ? 1 : 0, static_cast<void*>(nullptr));
}

// The toolkit works a changed style out for its windows at its next frames.
void Settle()
{
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxYield();
        wxMilliSleep(5);
    }
}

class KeptLookOfKinds : public FrameFixture {};

TEST_F(KeptLookOfKinds, TheToolkitsFontAfterEachChange)
{
    const std::string startFont = FontName();
    ASSERT_FALSE(startFont.empty());
    struct Kind {
        const char* what;
        // The font the program gives a control of this kind made on the panel from the start.
        std::function<wxFont(wxWindow*)> made;
        // The same control made plain and given the changed font the toolkit's way.
        std::function<wxFont(wxWindow*)> plain;
    };
    const auto bold = [](wxFont font) { return font.Bold(); };
    const auto underlined = [](wxFont font) {
        font.SetUnderlined(true);
        return font;
    };
    const std::vector<Kind> kinds = {
        {"a bold label", [](wxWindow* on) { return VtStaticText::BoldFontOn(*on); },
         [&](wxWindow* on) { return bold((new wxStaticText(on, wxID_ANY, "Cations"))->GetFont()); }},
        {"an underlined label",
         [](wxWindow* on) {
             wxStaticText label;
             return field_text::FontOn(*on, label, false, true);
         },
         [&](wxWindow* on) { return underlined((new wxStaticText(on, wxID_ANY, "Cations"))->GetFont()); }},
        {"a bold check box",
         [](wxWindow* on) {
             wxCheckBox box;
             return field_text::FontOn(*on, box, true, false);
         },
         [&](wxWindow* on) { return bold((new wxCheckBox(on, wxID_ANY, "Degasser"))->GetFont()); }},
        {"a bold group box title",
         [](wxWindow* on) {
             const wxStaticBox box;
             return field_text::FontOn(*on, box, true, false);
         },
         [&](wxWindow* on) { return bold((new wxStaticBox(on, wxID_ANY, "Water flow"))->GetFont()); }},
        {"a bold radio button",
         [](wxWindow* on) {
             wxRadioButton button;
             return field_text::FontOn(*on, button, true, false);
         },
         [&](wxWindow* on) {
             return bold((new wxRadioButton(on, wxID_ANY, "Counter-current"))->GetFont());
         }},
    };
    struct Step {
        const char* what;
        std::string font;
        bool dark;
    };
    const std::vector<Step> steps = {{"as started", startFont, false},
                                     {"a larger font", "Sans 15", false},
                                     {"another family", "Serif 11", false},
                                     {"the dark variant", "Serif 11", true},
                                     {"the font and theme as started", startFont, false}};
    std::vector<std::string> started;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SetFontName(step.font);
        SetDarkVariant(step.dark);
        Settle();
        auto* on = new wxPanel(panel);
        for (size_t i = 0; i < kinds.size(); ++i) {
            const Kind& kind = kinds[i];
            SCOPED_TRACE(kind.what);
            const wxFont made = kind.made(on);
            const wxFont plain = kind.plain(on);
            EXPECT_EQ(made.GetNativeFontInfoDesc(), plain.GetNativeFontInfoDesc());
            EXPECT_EQ(made.GetFractionalPointSize(), plain.GetFractionalPointSize());
            EXPECT_EQ(made.GetWeight(), plain.GetWeight());
            EXPECT_EQ(made.GetUnderlined(), plain.GetUnderlined());
            if (started.size() < kinds.size()) {
                started.push_back(plain.GetNativeFontInfoDesc().ToStdString());
            } else if (step.font != startFont) {
                EXPECT_NE(plain.GetNativeFontInfoDesc().ToStdString(), started[i]) << "the change shows";
            }
        }
        on->Destroy();
    }
    SetFontName(startFont);
    SetDarkVariant(false);
    Settle();
}

// A wrapped label is broken where the toolkit's own wrapping breaks it in the font it shows now:
// the same texts at the same widths before and after each change of the fonts and the theme, so
// that lines kept from an earlier font would be handed out again, on a window shown and on one
// not yet shown (measured off the screen), in the toolkit's label font and in its bold form.
TEST_F(KeptLookOfKinds, WrappedLabelsBreakInTheFontAfterEachChange)
{
    const std::string startFont = FontName();
    ASSERT_FALSE(startFont.empty());
    const std::vector<wxString> texts = {
        "Regenerant concentration of the second dilution at the inlet of the vessel",
        "Rinse water volume of the last step\nService flow per bed volume and hour",
    };
    struct Kind {
        const char* what;
        std::function<wxStaticText*(wxWindow*, const wxString&)> make;
    };
    const std::vector<Kind> kinds = {
        {"the label font", [](wxWindow* on, const wxString& text) { return new wxStaticText(on, wxID_ANY, text); }},
        {"the bold label font",
         [](wxWindow* on, const wxString& text) {
             return new VtStaticText(VtStaticText::BoldFontOn(*on), on, wxID_ANY, text);
         }},
    };
    struct Step {
        const char* what;
        std::string font;
        bool dark;
    };
    const std::vector<Step> steps = {{"as started", startFont, false},
                                     {"a larger font", "Sans 15", false},
                                     {"another family", "Serif 11", false},
                                     {"the dark variant", "Serif 11", true},
                                     {"the font and theme as started", startFont, false}};
    auto* hidden = new wxFrame(nullptr, wxID_ANY, "not shown", wxDefaultPosition, wxSize(700, 500));
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SetFontName(step.font);
        SetDarkVariant(step.dark);
        Settle();
        for (wxWindow* place : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(hidden)}) {
            SCOPED_TRACE(place == panel ? "on a shown window" : "on a window not shown");
            auto* on = new wxPanel(place);
            for (const Kind& kind : kinds) {
                SCOPED_TRACE(kind.what);
                for (const wxString& text : texts) {
                    for (int width = 60; width <= 420; width += 9) {
                        wxStaticText* plain = kind.make(on, text);
                        plain->Wrap(width);
                        wxStaticText* label = kind.make(on, text);
                        gui_utils::WrapLabel(label, width);
                        const std::string lines = plain->GetLabel().ToStdString(wxConvUTF8);
                        EXPECT_EQ(label->GetLabel().ToStdString(wxConvUTF8), lines) << "at " << width;
                        wxStaticText* other = kind.make(on, wxString());
                        EXPECT_EQ(gui_utils::WrappedText(*other, text, width).ToStdString(wxConvUTF8), lines)
                            << "lines found at " << width;
                        plain->Destroy();
                        label->Destroy();
                        other->Destroy();
                    }
                }
            }
            on->Destroy();
        }
    }
    hidden->Destroy();
    SetFontName(startFont);
    SetDarkVariant(false);
    Settle();
}

// A broken row label given its text again (as at each translation of its page) after a change of
// the fonts or the theme shows the lines the toolkit's own wrapping gives in the font it shows
// now, not those of the font it was broken in; labels of the row's own class and of another
// class broken the same way alike.
TEST_F(KeptLookOfKinds, BrokenRowLabelsBreakAgainAfterEachChange)
{
    const std::string startFont = FontName();
    ASSERT_FALSE(startFont.empty());
    const wxString text = "Regenerant concentration of the second dilution at the inlet of the vessel:";
    struct Kind {
        const char* what;
        std::function<wxStaticText*(wxWindow*, int)> make;
    };
    const std::vector<Kind> kinds = {
        {"a row's label", [&](wxWindow* on, int width) { return RowLabel::Make(on, text, width); }},
        {"a translatable label",
         [&](wxWindow* on, int width) {
             auto* label = new VtStaticText(on, wxID_ANY, text, wxDefaultPosition, RowLabel::Unmeasured(), 0,
                                            wxStaticTextNameStr, wxEmptyString, wxEmptyString);
             RowLabel::ShowBroken(label, text, width, 0);
             return label;
         }},
    };
    const std::vector<int> widths = {90, 160, 260};
    struct Made {
        wxStaticText* label;
        RowLabel row;
        int width;
    };
    auto* on = new wxPanel(panel);
    std::vector<Made> made;
    for (const Kind& kind : kinds)
        for (int width : widths) {
            made.push_back({kind.make(on, width), RowLabel(), width});
            made.back().row.Start(made.back().label, text, width);
        }
    struct Step {
        const char* what;
        std::string font;
        bool dark;
    };
    const std::vector<Step> steps = {{"as made", startFont, false},
                                     {"a larger font", "Sans 15", false},
                                     {"another family", "Serif 11", false},
                                     {"the dark variant", "Serif 11", true},
                                     {"the font and theme as started", startFont, false}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        SetFontName(step.font);
        SetDarkVariant(step.dark);
        Settle();
        for (std::size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(kinds[i / widths.size()].what);
            Made& m = made[i];
            m.row.Show(m.label, text, m.width);
            auto* plain = new wxStaticText(on, wxID_ANY, text);
            plain->Wrap(m.width);
            EXPECT_EQ(m.label->GetLabel().ToStdString(wxConvUTF8), plain->GetLabel().ToStdString(wxConvUTF8))
                << "at " << m.width;
            plain->Destroy();
        }
    }
    on->Destroy();
    SetFontName(startFont);
    SetDarkVariant(false);
    Settle();
}

TEST_F(KeptLookOfKinds, TheSettingsCountMovesOnAChange)
{
    const std::string startFont = FontName();
    const unsigned long before = gui_utils::SettingsGeneration();
    EXPECT_EQ(gui_utils::SettingsGeneration(), before) << "no change, no new reading";
    SetFontName("Sans 13");
    EXPECT_NE(gui_utils::SettingsGeneration(), before);
    SetFontName(startFont);
    Settle();
}

} // namespace
#endif

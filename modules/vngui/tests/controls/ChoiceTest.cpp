#include "GuiTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/AutoComboBox.h>
#include <vngui/controls/ChoiceSize.h>
#include <vngui/controls/DropDownWidth.h>
#include <vngui/controls/VtChoice.h>
#include <vngui/controls/VtChoiceT.h>
#include <vngui/controls/VtRadioButtonGroup.h>
#include <vngui/controls/VtStaticText.h>

#include <wx/combobox.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

class ChoiceTest : public FrameFixture {
protected:
    static void Choose(wxChoice* choice, int n)
    {
        choice->SetSelection(n);
        wxCommandEvent event(wxEVT_CHOICE, choice->GetId());
        event.SetInt(n);
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
    }
    const vtChoice::Entries entries{{0, "Sodium"}, {1, "Potassium"}, {2, "Calcium"}};
};

TEST_F(ChoiceTest, DetailSelectsEntryAndUnknownTextIsReplacedByFirst)
{
    DetailData ion = MakeString("ion", "Calcium");
    auto* choice = new vtChoice(entries, &ion, panel, wxID_ANY);
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_FALSE(ion.HasChanged());

    DetailData wrongCase = MakeString("ion", "calcium");
    auto* other = new vtChoice(entries, &wrongCase, panel, wxID_ANY);
    EXPECT_EQ(other->GetSelection(), 0);
    EXPECT_EQ(wrongCase.GetStringValue(), "Sodium");
    EXPECT_TRUE(wrongCase.HasChanged());

    DetailData empty = MakeString("ion", "");
    vtChoice::Entries noZero{{5, "A"}, {6, "B"}};
    auto* third = new vtChoice(noZero, &empty, panel, wxID_ANY);
    EXPECT_EQ(third->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(empty.GetStringValue(), "A");
    EXPECT_THROW(third->GetID(), std::out_of_range);
}

TEST_F(ChoiceTest, UserChoiceWritesBackAndPostsChange)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData ion = MakeString("ion", "Sodium");
    auto* choice = new vtChoice(entries, &ion, panel, 610);
    Choose(choice, 1);
    EXPECT_EQ(ion.GetStringValue(), "Potassium");
    EXPECT_EQ(choice->GetStringUnlocalized(), "Potassium");
    ion.SetChanged(false);
    Choose(choice, 1);
    EXPECT_FALSE(ion.HasChanged()) << "an unchanged selection leaves the flag";
    Pump();
    ASSERT_EQ(received.size(), 2u) << "but posts a change event each time";
    EXPECT_EQ(received[0].id, 610);
}

TEST_F(ChoiceTest, TranslatedItemsKeepUntranslatedKeysAndSelection)
{
    UseTranslations({{"Sodium", "Natrium"}, {"Calcium", "Kalzium"}});
    DetailData ion = MakeString("ion", "Calcium");
    auto* choice = new vtChoice(entries, &ion, panel, wxID_ANY);
    EXPECT_EQ(choice->GetString(2), "Kalzium");
    EXPECT_EQ(choice->GetString(1), "Potassium");
    UseTranslations({});
    choice->Localize("iso");
    EXPECT_EQ(choice->GetString(2), "Calcium");
    EXPECT_EQ(choice->GetSelection(), 2);
    EXPECT_EQ(ion.GetStringValue(), "Calcium");

    choice->Set({{7, "X"}, {8, "Y"}});
    EXPECT_EQ(static_cast<vtChoice::Entry*>(choice->GetClientData(1))->second, "Y");
}

TEST_F(ChoiceTest, MouseWheelFlagBlocksScrolling)
{
    auto* choice = new vtChoice(entries, panel, wxID_ANY);
    EXPECT_TRUE(choice->IsMouseWheelScrollingEnabled());
    choice->DisableMouseWheelScrolling();
    choice->SetSelection(0);
    wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
    wheel.m_wheelRotation = -120;
    choice->GetEventHandler()->ProcessEvent(wheel);
    EXPECT_EQ(choice->GetSelection(), 0);
}

TEST_F(ChoiceTest, ChoiceAdvKeepsIdTexts)
{
    DetailData key = MakeString("key", "b");
    auto* choice = new vtChoiceAdv({{"a", "First"}, {"b", "Second"}}, panel, wxID_ANY, &key);
    EXPECT_EQ(choice->GetID(), "b");
    choice->SetDefault(std::string("zz"));
    EXPECT_EQ(choice->GetSelection(), wxNOT_FOUND);
    EXPECT_THROW(choice->GetID(), std::out_of_range);
    Choose(choice, 0);
    EXPECT_EQ(key.GetStringValue(), "a");
}

TEST_F(ChoiceTest, ChoiceCombinationWritesIdOnFirstChoiceAndPostsBothEvents)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData mode("step", "mode", "long", "");
    mode.SetValue(2L);
    VtChoiceCombination row(panel, 620, "Mode", &mode, nullptr, entries);
    KeepSizer(row.GetSizer());
    EXPECT_EQ(row.GetChoice()->GetSelection(), 2);
    EXPECT_EQ(row.GetLabel()->GetLabel(), "Mode:");
    int combined = 0;
    row.GetChoice()->Bind(vtCHOICE_COMBINATION_CHANGED, [&](wxCommandEvent&) { ++combined; });
    Choose(row.GetChoice(), 2); // the same entry: still the first user choice
    Pump();
    EXPECT_EQ(received.size(), 1u);
    EXPECT_EQ(combined, 1);
    Choose(row.GetChoice(), 0);
    EXPECT_EQ(mode.GetLongValue(), 0);
    Choose(row.GetChoice(), 0);
    Pump();
    EXPECT_EQ(received.size(), 2u);
}

TEST_F(ChoiceTest, UnitChoiceRelabelsForUnitSystemAndKeepsSelection)
{
    DetailData unit = MakeString("unit", "m3/h");
    auto* choice = new vtUnitChoice(panel, {{0, "m"}, {1, "m3/h"}}, &unit);
    EXPECT_EQ(choice->GetSelection(), 1);
    choice->Localize("us");
    EXPECT_EQ(choice->GetString(1), "gpm");
    EXPECT_EQ(choice->GetString(0), "ft");
    EXPECT_EQ(choice->GetSelection(), 1);
    choice->Localize("iso");
    EXPECT_EQ(choice->GetString(1), "m3/h");
    EXPECT_EQ(unit.GetStringValue(), "m3/h");
    EXPECT_EQ(choice->GetStringUnlocalized(), "m3/h");
}

// A choice shows the translation (a unit choice the unit) of each entry after every pass of its
// page, also where the pass finds most items showing their text already, and stays as wide as a
// plain choice of the texts it shows: the selection is kept, a longer text is not cut off.
TEST_F(ChoiceTest, EveryItemShowsItsTextAfterEveryPassAtThePlainChoicesSize)
{
    const vtChoice::Entries units{{0, "m"}, {1, "m3/h"}};
    struct Step {
        std::map<std::string, std::string> translations;
        const char* system;
        std::vector<wxString> texts;     // of the entries' translations
        std::vector<wxString> unitTexts; // of the units
    };
    const std::vector<Step> steps = {
        {{}, "iso", {"Sodium", "Potassium", "Calcium"}, {"m", "m3/h"}},
        {{{"Potassium", "Kalium"}}, "us", {"Sodium", "Kalium", "Calcium"}, {"ft", "gpm"}},
        {{{"Potassium", "Kalium"}}, "us", {"Sodium", "Kalium", "Calcium"}, {"ft", "gpm"}},
        {{{"Sodium", "Natrium (einwertig)"}, {"Calcium", "Kalzium"}}, "iso",
         {"Natrium (einwertig)", "Potassium", "Kalzium"}, {"m", "m3/h"}},
        {{}, "iso", {"Sodium", "Potassium", "Calcium"}, {"m", "m3/h"}},
    };
    DetailData ion = MakeString("ion", "Potassium");
    DetailData unit = MakeString("unit", "m3/h");
    auto* choice = new vtChoice(entries, &ion, panel, wxID_ANY);
    auto* unitChoice = new vtUnitChoice(panel, units, &unit);
    const auto plainBestSize = [this](const std::vector<wxString>& texts) {
        wxArrayString items;
        for (const wxString& t : texts)
            items.Add(t);
        auto* plain = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, items);
        const wxSize size = plain->GetBestSize();
        plain->Destroy();
        return size;
    };
    int index = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("step " + std::to_string(index++) + " " + step.system);
        UseTranslations(step.translations);
        choice->Localize(step.system);
        unitChoice->Localize(step.system);
        for (unsigned i = 0; i < step.texts.size(); ++i)
            EXPECT_EQ(choice->GetString(i), step.texts[i]);
        for (unsigned i = 0; i < step.unitTexts.size(); ++i)
            EXPECT_EQ(unitChoice->GetString(i), step.unitTexts[i]);
        EXPECT_EQ(choice->GetSelection(), 1);
        EXPECT_EQ(unitChoice->GetSelection(), 1);
        EXPECT_EQ(choice->GetStringSelection(), step.texts[1]);
        EXPECT_EQ(choice->GetBestSize(), plainBestSize(step.texts));
        EXPECT_EQ(unitChoice->GetBestSize(), plainBestSize(step.unitTexts));
        EXPECT_EQ(ion.GetStringValue(), "Potassium");
        EXPECT_EQ(unit.GetStringValue(), "m3/h");
    }
    UseTranslations({});
}

namespace {
#ifdef __WXGTK3__
// The toolkit's font setting (the theme's font of every control without one of its own).
std::string ThemeFont(const char* name = nullptr)
{
    using Default = void* (*)();
    using Property = void (*)(void*, const char*, ...);
    static const auto settings = reinterpret_cast<Default>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    static const auto get = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "g_object_get"));
    static const auto set = reinterpret_cast<Property>(dlsym(RTLD_DEFAULT, "g_object_set"));
    static const auto release = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "g_free"));
    void* object = settings ? settings() : nullptr;
    if (!object || !get || !set || !release)
        return std::string();
    if (name)
        set(object, "gtk-font-name", name, static_cast<void*>(nullptr));
    char* now = nullptr;
    get(object, "gtk-font-name", &now, static_cast<void*>(nullptr));
    std::string text = now ? now : "";
    release(now);
    return text;
}
#endif

void Settle()
{
    for (int i = 0; i < 20; ++i) {
        Pump();
        wxYield();
        wxMilliSleep(5);
    }
}
} // namespace

// A choice given its least size again and again is measured only where a text it shows, the font
// set on it or the toolkit's settings changed since its last measure (as it was made, at first),
// and stands after every step at the size the toolkit measures for it then.
TEST_F(ChoiceTest, ChoiceSizeIsMeasuredAgainOnlyAfterAChangeAndIsAFreshMeasure)
{
    auto* choice = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                wxArrayString(2, std::vector<wxString>{"Acid", "Base"}.data()));
    drop_down::KeptChoiceSize size;
    size.Made(*choice);
#ifdef __WXGTK3__
    const std::string themeFont = ThemeFont();
#endif
    struct Step {
        const char* name;
        std::function<void()> change;
        bool measured;
    };
    const std::vector<Step> steps = {
        {"as made", [] {}, false},
        {"nothing changed", [] {}, false},
        {"one text changed", [&] { choice->SetString(1, "Sodium hydroxide"); }, true},
        {"the same text set again", [&] { choice->SetString(1, "Sodium hydroxide"); }, false},
        {"a longer text after a language change", [&] {
             UseTranslations({{"Acid", "Salzs\xC3\xA4ure f\xC3\xBCr die Regenerierung"}});
             choice->SetString(0, gui_utils::Translate("Acid"));
         }, true},
        {"a least size set by another", [&] { choice->SetMinSize(wxSize(20, 10)); }, false},
#ifdef __WXGTK3__
        {"a larger theme font", [&] {
             ThemeFont("Sans 19");
             Settle();
         }, true},
        {"the theme font back", [&] {
             ThemeFont(themeFont.c_str());
             Settle();
         }, true},
#endif
        {"a font of its own", [&] { choice->SetFont(choice->GetFont().Bold()); }, true},
        {"its own font again", [] {}, false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(size.Fit(*choice), step.measured);
        const wxSize least = choice->GetMinSize();
        const wxSize best = choice->GetBestSize();
        // What the toolkit measures for the choice now, its least size taken off for the measure.
        choice->SetMinSize(wxDefaultSize);
        choice->InvalidateBestSize();
        const wxSize measured = choice->GetBestSize();
        choice->SetMinSize(least);
        EXPECT_EQ(least, measured);
        EXPECT_EQ(best, measured);
    }
    UseTranslations({});
}

namespace {
// A choice that counts how often the toolkit measures its entries.
class CountedChoice : public wxChoice {
public:
    CountedChoice(wxWindow* parent, const std::vector<wxString>& texts)
        : wxChoice(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                   wxArrayString(texts.size(), texts.data()))
    {
    }
    mutable int measures = 0;

protected:
    wxSize DoGetBestSize() const override
    {
        ++measures;
        return wxChoice::DoGetBestSize();
    }
};
} // namespace

// Choices given one least width, that of the widest of them: each is measured once, a layout
// measures none of them again, and each keeps the size a fresh measure with that least size gives.
TEST_F(ChoiceTest, ChoicesFittedToTheWidestAreMeasuredOnceAndStandAtAFreshMeasure)
{
    struct Case {
        const char* name;
        std::vector<std::vector<wxString>> texts;
        int leastWidth;
        int widest; // the choice whose entries give the width; -1: the least width does
    };
    const std::vector<Case> cases = {
        {"the second is the widest", {{"Acid"}, {"Sodium hydroxide for the regeneration"}, {"Base"}}, 10, 1},
        {"the least width is wider than all", {{"Acid"}, {"Base"}}, 900, -1},
        {"one choice", {{"Layered bed with inert resin"}}, 10, 0},
        {"a choice without entries", {{}, {"Counter-current"}}, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        std::vector<CountedChoice*> counted;
        std::vector<wxChoice*> choices;
        for (const auto& texts : c.texts) {
            counted.push_back(new CountedChoice(panel, texts));
            choices.push_back(counted.back());
            sizer->Add(counted.back());
        }
        panel->SetSizer(sizer, true);
        std::vector<int> before;
        for (CountedChoice* choice : counted)
            before.push_back(choice->measures);
        const int width = drop_down::FitToWidest(choices, c.leastWidth);
        panel->Layout();
        for (std::size_t i = 0; i < counted.size(); ++i) {
            SCOPED_TRACE(i);
            CountedChoice* choice = counted[i];
            EXPECT_EQ(choice->measures - before[i], 1) << "measured once, the layout measuring none again";
            EXPECT_EQ(choice->GetMinSize(), wxSize(width, -1));
            const wxSize kept = choice->GetBestSize();
            const wxSize least = choice->GetEffectiveMinSize();
            choice->InvalidateBestSize();
            const wxSize fresh = choice->GetBestSize();
            EXPECT_EQ(kept, fresh);
            EXPECT_EQ(least, choice->GetEffectiveMinSize());
        }
        if (c.widest < 0) {
            EXPECT_EQ(width, c.leastWidth);
        } else {
            wxChoice* widest = choices[static_cast<std::size_t>(c.widest)];
            widest->SetMinSize(wxDefaultSize);
            widest->InvalidateBestSize();
            EXPECT_EQ(width, widest->GetBestSize().x);
        }
        panel->SetSizer(nullptr, true);
        for (wxChoice* choice : choices)
            choice->Destroy();
    }
}

// A choice over translated entries translated into the language it shows already keeps the size
// the toolkit measured for it: giving an entry its text again, the same text, drops that size, and
// the choice and every window around it are measured again. Translated into another language, it
// shows the new texts, the selection kept, at the size a plain drop-down of those texts measures.
TEST_F(ChoiceTest, TranslatingIntoTheLanguageShownKeepsTheMeasuredSize)
{
    DetailData key = MakeString("key", "k");
    DetailData ion = MakeString("ion", "Potassium");
    const std::vector<vtChoiceAdv::Item> items = {{"na", "Sodium"}, {"k", "Potassium"}, {"ca", "Calcium"}};
    const vtChoiceT<wxString, ChoiceDetail>::Entries keyed = {
        {"na", "Sodium"}, {"k", "Potassium"}, {"ca", "Calcium"}};
    const vtAutoComboBox::Entries completed = {{"na", "Sodium"}, {"k", "Potassium"}, {"ca", "Calcium"}};
    const auto plainChoice = [this](const wxArrayString& texts) -> wxControl* {
        return new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, texts);
    };
    struct Kind {
        const char* name;
        std::function<wxControl*()> make;
        std::function<void(wxControl*)> translate;
        std::function<wxControl*(const wxArrayString&)> plain;
    };
    const std::vector<Kind> kinds = {
        {"entries keeping the untranslated text",
         [&] { return new vtChoice(entries, &ion, panel, wxID_ANY); },
         [](wxControl* c) { static_cast<vtChoice*>(c)->Localize("iso"); }, plainChoice},
        {"entries keeping an id text", [&] { return new vtChoiceAdv(items, panel, wxID_ANY, &key); },
         [](wxControl* c) { static_cast<vtChoiceAdv*>(c)->Localize(std::string()); }, plainChoice},
        {"entries keeping a key",
         [&] { return new vtChoiceT<wxString, ChoiceDetail>(keyed, panel, wxID_ANY, &key); },
         [](wxControl* c) { static_cast<vtChoiceT<wxString, ChoiceDetail>*>(c)->Localize(); }, plainChoice},
        {"entries completing typed text",
         [&] {
             auto* box = new vtAutoComboBox(completed, panel, wxID_ANY);
             box->SetSelection(1);
             // Widened to its entries once filled, as its pages fill it (its Set does).
             drop_down::FitToEntries(box);
             return box;
         },
         [](wxControl* c) { static_cast<vtAutoComboBox*>(c)->Localize(); },
         [this](const wxArrayString& texts) -> wxControl* {
             auto* box =
                 new wxComboBox(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, texts);
             box->SetSelection(1);
             return box;
         }},
    };
    const wxString kalium = wxString::FromUTF8("Kalium (einwertig, gel\xC3\xB6st)");
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        UseTranslations({});
        wxControl* control = kind.make();
        auto* shown = dynamic_cast<wxItemContainer*>(control);
        ASSERT_TRUE(shown);
        ASSERT_EQ(shown->GetSelection(), 1);
        // A size no measure gives: it stays only while the toolkit keeps the size it has.
        const wxSize measured = control->GetBestSize();
        const wxSize kept(measured.x + 7, measured.y);
        control->CacheBestSize(kept);
        kind.translate(control);
        EXPECT_EQ(control->GetBestSize(), kept) << "translated into the language shown";
        EXPECT_EQ(shown->GetString(1), "Potassium");

        UseTranslations({{"Potassium", kalium.utf8_string()}});
        kind.translate(control);
        EXPECT_EQ(shown->GetString(1), kalium);
        EXPECT_EQ(shown->GetSelection(), 1);
        wxControl* plain = kind.plain(shown->GetStrings());
        EXPECT_EQ(control->GetBestSize(), plain->GetBestSize());
        plain->Destroy();
        control->Destroy();
    }
    UseTranslations({});
}

// Radio buttons bound to a long detail: the matching button is selected, a selection stores its
// value and reports a change, also without a detail; the labels follow the language.
TEST_F(ChoiceTest, RadioButtonGroupShowsAndStoresTheDetailsValue)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData arrangement("step", "filter.config", "long", "");
    arrangement.SetValue(1L);
    VtRadioButtonGroupT<long> group(&arrangement);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    group.AddButtons({{"Lead/lag", 0, panel, sizer, wxSizerFlags(), 620}, {"Merry-go-round", 1, panel, sizer, wxSizerFlags(), 621}});
    const auto& buttons = group.GetButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_FALSE(buttons[0]->GetValue());
    EXPECT_TRUE(buttons[1]->GetValue());

    const auto select = [](wxRadioButton* button) {
        button->SetValue(true);
        wxCommandEvent event(wxEVT_RADIOBUTTON, button->GetId());
        event.SetEventObject(button);
        button->GetEventHandler()->ProcessEvent(event);
    };
    select(buttons[0]);
    EXPECT_EQ(arrangement.GetLongValue(), 0L);
    // Selected again with the value already stored: the change is reported all the same.
    select(buttons[0]);
    EXPECT_EQ(arrangement.GetLongValue(), 0L);
    arrangement.SetValue(1L);
    group.TransferDetailToWindow();
    EXPECT_TRUE(buttons[1]->GetValue());

    VtRadioButtonGroupT<long> unbound(nullptr);
    unbound.AddButtons({{"One", 0, panel, nullptr, wxSizerFlags(), 622}, {"Two", 1, panel, nullptr, wxSizerFlags(), 623}});
    select(unbound.GetButtons()[1]);
    Pump();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].id, 620);
    EXPECT_EQ(received[1].id, 620);
    EXPECT_EQ(received[2].id, 623);

    buttons[0]->SetLabel("changed");
    group.Localize();
    EXPECT_EQ(buttons[0]->GetLabel(), "Lead/lag");
}

// A value no button stands for selects none of them, also after a button was selected, and a
// value of a button selects that one again; on a plain panel and on a scrolled page alike. A
// scrolled page holds no hidden window of the group: scrolling moves every window the page
// holds, and the toolkit asserts on each hidden one.
TEST_F(ChoiceTest, RadioButtonGroupSelectsNoneForAValueWithoutAButton)
{
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    panel->SetSizer(sizer);
    auto* scrolled = new wxScrolled<wxPanel>(panel, wxID_ANY);
    scrolled->SetSizer(new wxBoxSizer(wxVERTICAL));
    sizer->Add(scrolled, 1, wxEXPAND);
    for (wxWindow* parent : {static_cast<wxWindow*>(panel), static_cast<wxWindow*>(scrolled)})
    {
        SCOPED_TRACE(parent == scrolled ? "scrolled page" : "plain panel");
        DetailData arrangement("step", "filter.config", "long", "");
        arrangement.SetValue(2L);
        VtRadioButtonGroupT<long> group(&arrangement);
        group.AddButtons({{"Lead/lag", 0, parent, parent->GetSizer(), wxSizerFlags(), 630},
                          {"Merry-go-round", 1, parent, parent->GetSizer(), wxSizerFlags(), 631}});
        const auto& buttons = group.GetButtons();
        ASSERT_EQ(buttons.size(), 2u);
        struct Case
        {
            long value;
            bool first, second;
        };
        for (const Case c : {Case{2, false, false}, Case{0, true, false}, Case{-1, false, false}, Case{1, false, true},
                             Case{7, false, false}})
        {
            SCOPED_TRACE(c.value);
            arrangement.SetValue(c.value);
            group.TransferDetailToWindow();
            EXPECT_EQ(buttons[0]->GetValue(), c.first);
            EXPECT_EQ(buttons[1]->GetValue(), c.second);
            EXPECT_EQ(arrangement.GetLongValue(), c.value); // showing never changes the detail
        }
        for (wxWindow* child : scrolled->GetChildren())
            EXPECT_TRUE(child->IsShown()) << "a hidden window on the scrolled page";
    }
}

// The key-bound choice shows translated labels, selects the entry of the detail's key (exact
// case) and none for an unknown key, and stores the chosen key: the changed flag only when the
// key differs, a change event on every choice.
TEST_F(ChoiceTest, KeyBoundChoiceStoresTheKeyOfTheChosenLabel)
{
    using KeyChoice = vtChoiceT<wxString, ChoiceDetail>;
    const KeyChoice::Entries languages{{"en_GB", "English"}, {"de_DE", "German"}, {"fr_FR", "French"}};
    UseTranslations({{"German", "Deutsch"}});
    DetailData language = MakeString("printout.language", "de_DE");
    auto* choice = new KeyChoice(languages, panel, 6203, &language);
    EXPECT_EQ(choice->GetSelection(), 1);
    EXPECT_EQ(choice->GetString(1), "Deutsch");
    EXPECT_EQ(choice->GetString(0), "English");

    const struct {
        const char* stored;
        int selection;
    } shown[] = {{"fr_FR", 2}, {"de_de", wxNOT_FOUND}, {"", wxNOT_FOUND}, {"en_GB", 0}};
    for (const auto& c : shown) {
        language.SetValue(wxString(c.stored));
        choice->TransferDetailToWindow();
        EXPECT_EQ(choice->GetSelection(), c.selection) << c.stored;
    }
    EXPECT_EQ(language.GetStringValue(), "en_GB") << "showing never writes";

    RecordEvents(vtCHANGE_EVENT);
    language.SetChanged(false);
    Choose(choice, 2);
    EXPECT_EQ(language.GetStringValue(), "fr_FR");
    EXPECT_TRUE(language.HasChanged());
    language.SetChanged(false);
    Choose(choice, 2);
    EXPECT_FALSE(language.HasChanged()) << "the same key is no change";
    Pump();
    EXPECT_EQ(received.size(), 2u);

    // Without a detail a choice changes nothing and reports nothing.
    auto* unbound = new KeyChoice(languages, panel, wxID_ANY, nullptr);
    EXPECT_EQ(unbound->GetSelection(), wxNOT_FOUND);
    Choose(unbound, 1);
    Pump();
    EXPECT_EQ(received.size(), 2u);
}

// Once its items carry untyped data, each item of the key-bound choice answers with its entry,
// also after the entries were replaced, and an item beyond the entries with none.
TEST_F(ChoiceTest, KeyBoundChoiceItemsAnswerWithTheirEntries)
{
    using KeyChoice = vtChoiceT<wxString, ChoiceDetail>;
    DetailData concentration = MakeString("konz", "c10");
    auto* choice = new KeyChoice({{"c5", "5 %"}, {"c10", "10 %"}}, panel, wxID_ANY, &concentration);
    const auto entryOf = [choice](unsigned n) { return static_cast<KeyChoice::Entry*>(choice->GetClientData(n)); };
    // The first item's data set switches the items to untyped data.
    choice->SetClientData(0, nullptr);
    ASSERT_TRUE(choice->HasClientUntypedData());
    for (unsigned n = 0; n < 2; ++n) {
        SCOPED_TRACE(n);
        ASSERT_NE(entryOf(n), nullptr);
        EXPECT_EQ(entryOf(n), &choice->GetEntries()[n]);
    }

    choice->SetEntries({{"c2", "2 %"}, {"c4", "4 %"}, {"c8", "8 %"}});
    choice->SetClientData(0, nullptr);
    ASSERT_NE(entryOf(2), nullptr);
    EXPECT_EQ(entryOf(2)->first, "c8");
    EXPECT_EQ(entryOf(0)->second, "2 %");

    choice->Append("beyond the entries");
    EXPECT_EQ(entryOf(3), nullptr);
}

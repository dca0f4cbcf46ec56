#include "GuiTestSupport.h"

#include <vngui/charts/ChartViewerPanel.h>
#include <vngui/app/Events.h>
#include <vngui/app/HandlerGuard.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/LocalizeableCtrl.h>
#include <vngui/controls/VtButton.h>
#include <vngui/controls/VtStaticText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/tooltip.h>
#include <wx/frame.h>

#include <algorithm>
#include <functional>
#include <map>
#include <vector>
#include <wx/statbox.h>

using namespace guitest;

class LocalizeTest : public FrameFixture {};

TEST_F(LocalizeTest, RegistryRelabelsOnLanguageSwitchInRegistrationOrder)
{
    DetailData temp = MakeDouble("temp", kDegC, 10.0);
    temp.SetMaxValue(50.0);
    auto* label = new VtStaticText(panel, wxID_ANY, "Temperature", ":");
    auto* unit = new VtUnitLabel(panel, kDegC, false, true);
    ValidatedDoubleTextCtrlConfig config;
    config.parent = panel;
    config.detail = &temp;
    auto* field = new VtValidatedDoubleTextCtrl(config);
    auto* box = new VtStaticBoxSizer(wxVERTICAL, panel, "Feed water");
    panel->SetSizer(box); // the panel deletes it
    auto* button = new VtButton(panel, wxID_ANY, "Reset");
    button->SetToolTip("Reset all values");

    // The entries record the order in which they were called.
    std::vector<std::string> order;
    struct Spy : LocalizeableCtrl::LocalizableTrait {
        Spy(std::vector<std::string>& o, std::string n) : out(o), name(std::move(n)) {}
        void Localize(const std::string& system) override { out.push_back(name + "@" + system); }
        std::vector<std::string>& out;
        std::string name;
    };

    LocalizeableCtrl::List list;
    LocalizeableCtrl::Add(list, label);
    list.push_back(std::make_shared<Spy>(order, "first"));
    LocalizeableCtrl::Add(list, unit);
    LocalizeableCtrl::Add(list, field);
    list.push_back(nullptr); // empty entries are skipped
    LocalizeableCtrl::Add(list, box);
    LocalizeableCtrl::Add(list, button);
    list.push_back(std::make_shared<Spy>(order, "last"));

    UseTranslations({{"Temperature", "Temperatur"}, {"Feed water", "Rohwasser"}, {"Reset", "Zur\xC3\xBC" "cksetzen"},
                     {"Reset all values", "Alles zur\xC3\xBC" "cksetzen"}});
    LocalizeableCtrl::LocalizeAll(list, "us");
    EXPECT_EQ(order, (std::vector<std::string>{"first@us", "last@us"}));
    EXPECT_EQ(label->GetLabel(), "Temperatur:");
    EXPECT_EQ(unit->GetLabel(), kDegF);
    EXPECT_EQ(field->GetUnitSystem(), "us");
    EXPECT_EQ(field->GetValue(), "50");
    EXPECT_NEAR(dynamic_cast<DoubleValidator*>(field->GetValidator())->GetMaxValue(), 122.0, 1e-9);
    EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Rohwasser");
    EXPECT_EQ(button->GetLabel(), wxString::FromUTF8("Zur\xC3\xBC" "cksetzen"));
    EXPECT_EQ(button->GetToolTipText(), wxString::FromUTF8("Alles zur\xC3\xBC" "cksetzen"));

    // Back to English: the stored untranslated texts come back, never a re-translation.
    UseTranslations({});
    LocalizeableCtrl::LocalizeAll(list, "iso");
    EXPECT_EQ(label->GetLabel(), "Temperature:");
    EXPECT_EQ(unit->GetLabel(), kDegC);
    EXPECT_EQ(box->GetStaticBox()->GetLabel(), "Feed water");
    EXPECT_EQ(button->GetLabel(), "Reset");
    EXPECT_EQ(button->GetUntranslatedToolTip(), "Reset all values");

    list.clear(); // wrappers only: the controls live on with their parent
    EXPECT_EQ(label->GetLabel(), "Temperature:");
}

TEST_F(LocalizeTest, StaticTextSuffixAndTooltip)
{
    auto* text = new VtStaticText(panel, wxID_ANY, "Flow", ":");
    EXPECT_EQ(text->GetLabel(), "Flow:");
    EXPECT_TRUE(text->GetToolTipText().empty());
    text->SetSuffix(" =");
    EXPECT_EQ(text->GetLabel(), "Flow:") << "the suffix shows at the next Localize";
    text->Localize("iso");
    EXPECT_EQ(text->GetLabel(), "Flow =");
    UseTranslations({{"Feed flow", "Zulauf"}});
    text->SetTranslatableToolTip("Feed flow");
    EXPECT_EQ(text->GetToolTipText(), "Zulauf");
}

TEST_F(LocalizeTest, UnitLabelRules)
{
    auto* na = new VtUnitLabel(panel, "n/a", false, true);
    na->Localize("us");
    EXPECT_TRUE(na->GetLabel().empty());
    auto* fixed = new VtUnitLabel(panel, "m3/h", false, false, "/d");
    fixed->Localize("us");
    EXPECT_EQ(fixed->GetLabel(), "m3/h/d");
    auto* bracketed = new VtUnitLabel(panel, "m3/h", true, true);
    bracketed->Localize("us");
    EXPECT_EQ(bracketed->GetLabel(), "[gpm]");
    bracketed->Localize("unknown-system");
    EXPECT_TRUE(bracketed->GetLabel().empty());
}

TEST_F(LocalizeTest, StatusBarRetranslatesOnlyItsOwnFields)
{
    auto* bar = new VtStatusBar(frame);
    bar->SetFieldsCount(3);
    frame->SetStatusBar(bar);
    UseTranslations({{"Ready", "Bereit"}, {"Saved", "Gespeichert"}});
    bar->SetStatusText("Ready", 0);
    bar->wxStatusBar::SetStatusText("Saved", 1);
    EXPECT_EQ(bar->GetStatusText(0), "Bereit");
    UseTranslations({});
    bar->Localize();
    EXPECT_EQ(bar->GetStatusText(0), "Ready");
    EXPECT_EQ(bar->GetStatusText(1), "Saved");
}

// The search field is as wide as its hint and a margin, and shows its tip in the language of the
// moment from the untranslated text it was given, however the tip was given.
TEST_F(LocalizeTest, SearchFieldWidthFollowsItsHintAndItsTipTheLanguage)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    panel->SetSizer(sizer);
    auto* search = new VtSearchControl(panel, wxID_ANY);
    sizer->Add(search);
    const wxSize made = search->GetMinSize();
    search->SetHint(wxString());
    EXPECT_EQ(search->GetMinSize(), made) << "an empty hint leaves the width";

    const wxString shortHint = "Name";
    const wxString longHint = "Name, formula or synonym of the compound";
    EXPECT_TRUE(search->SetHint(shortHint));
    EXPECT_EQ(search->GetHint(), shortHint);
    const int shortWidth = search->GetMinSize().GetWidth();
    EXPECT_EQ(shortWidth, search->GetTextExtent(shortHint).GetWidth() + search->FromDIP(60));
    EXPECT_EQ(search->GetMinSize().GetHeight(), -1);
    search->SetHint(longHint);
    EXPECT_EQ(search->GetMinSize().GetWidth() - shortWidth,
              search->GetTextExtent(longHint).GetWidth() - search->GetTextExtent(shortHint).GetWidth());

    UseTranslations({{"Find a compound", "Einen Stoff suchen"}, {"Search", "Suchen"}});
    search->SetToolTip("Find a compound");
    EXPECT_EQ(search->GetToolTipText(), "Einen Stoff suchen");
    UseTranslations({});
    search->Localize();
    EXPECT_EQ(search->GetToolTipText(), "Find a compound") << "the first tip given is kept untranslated";
    UseTranslations({{"Find a compound", "Einen Stoff suchen"}, {"Search", "Suchen"}});
    search->Localize();
    EXPECT_EQ(search->GetToolTipText(), "Einen Stoff suchen");
    search->SetToolTip(static_cast<wxToolTip*>(nullptr));
    EXPECT_EQ(search->GetToolTipText(), "Einen Stoff suchen") << "no tip object changes nothing";
    search->SetToolTip(new wxToolTip("Search"));
    EXPECT_EQ(search->GetToolTipText(), "Suchen");
    UseTranslations({});
    search->Localize();
    EXPECT_EQ(search->GetToolTipText(), "Search");
    EXPECT_EQ(search->GetHint(), longHint) << "the hint is shown as given";
}

TEST_F(LocalizeTest, CheckBoxBindingAndEnablingGroup)
{
    RecordEvents(vtCHANGE_EVENT);
    auto* free = new VtCheckBox(panel, 700, "Neutralization", wxDefaultPosition, wxDefaultSize, 0,
                                wxDefaultValidator, wxCheckBoxNameStr, nullptr, ":");
    EXPECT_EQ(free->GetLabel(), "Neutralization:");
    wxCommandEvent click(wxEVT_CHECKBOX, 700);
    click.SetInt(1);
    free->GetEventHandler()->ProcessEvent(click);
    EXPECT_TRUE(free->IsChecked());

    DetailData flag("project", "flag", "bool", "");
    flag.SetValue(true);
    auto* group = new VtEnablingGroup(panel, 701, "Use", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                      wxCheckBoxNameStr, &flag);
    auto* member = new wxPanel(panel);
    group->Add(member);
    EXPECT_TRUE(member->IsEnabled());
    wxCommandEvent uncheck(wxEVT_CHECKBOX, 701);
    uncheck.SetInt(0);
    group->GetEventHandler()->ProcessEvent(uncheck);
    EXPECT_FALSE(member->IsEnabled());
    EXPECT_FALSE(flag.GetBoolValue());
    EXPECT_TRUE(flag.HasChanged());
    auto* late = new wxPanel(panel);
    group->Add(late);
    EXPECT_FALSE(late->IsEnabled());

    // A click that stores the value the detail holds already still marks it changed.
    flag.SetChanged(false);
    group->GetEventHandler()->ProcessEvent(uncheck);
    EXPECT_FALSE(flag.GetBoolValue());
    EXPECT_TRUE(flag.HasChanged());

    flag.SetValue(true);
    group->TransferDetailToWindow();
    EXPECT_TRUE(group->IsChecked());
    EXPECT_FALSE(member->IsEnabled()) << "members follow only clicks and SetValue";
    Pump();
    EXPECT_EQ(received.size(), 3u);
}

// A translation from a catalogue file is used as a message pattern only when it has the
// original's fields; a wrong or hostile one can neither read past the values nor drop them.
TEST_F(LocalizeTest, TranslatedPatternsAreFilledOnlyWhenTheirFieldsMatch)
{
    const wxString writable = "File '%s' is not writable!";
    const wxString count = "%d of %s done (100%%)";
    struct Case {
        const char* translation;
        wxString original;
        std::vector<wxString> values;
        const char* expected;
    };
    const Case cases[] = {
        {"Datei '%s' ist schreibgesch\xC3\xBCtzt!", writable, {"/tmp/a.pdf"},
         "Datei '/tmp/a.pdf' ist schreibgesch\xC3\xBCtzt!"},
        {"Datei %s %s", writable, {"/tmp/a.pdf"}, "File '/tmp/a.pdf' is not writable!"},  // a field too many
        {"Datei ist gesperrt", writable, {"/tmp/a.pdf"}, "File '/tmp/a.pdf' is not writable!"}, // value dropped
        {"Datei %n %x", writable, {"/tmp/a.pdf"}, "File '/tmp/a.pdf' is not writable!"},      // other fields
        {"%s von %d erledigt (100%%)", count, {"3", "Reports"}, "3 of Reports done (100%)"},  // order swapped
        {"%d von %s erledigt (100%%)", count, {"3", "Berichten"}, "3 von Berichten erledigt (100%)"},
    };
    for (const Case& c : cases) {
        UseTranslations({{c.original.utf8_string(), c.translation}});
        EXPECT_EQ(gui_utils::FormatTranslated(c.original, c.values), wxString::FromUTF8(c.expected)) << c.translation;
    }
    UseTranslations({});
    // A value that itself holds a field is put in as text.
    EXPECT_EQ(gui_utils::FormatTranslated(writable, {"100%s.pdf"}), "File '100%s.pdf' is not writable!");
}

namespace {

// The chart viewer's registered texts (the export button, the abscissa labels, the parameter
// rows) follow a language change; the change redraws the chart once and ends at the panel.
TEST_F(LocalizeTest, TheChartViewerShowsItsTextsInTheNewLanguage)
{
    auto* chart = new ChartViewerPanel({{0, "Pressure drop"}, {1, "Bed expansion"}}, {{0, "R1"}},
                                       {{0, "Water"}, {1, "Non water"}}, panel);
    auto* exportButton = wxDynamicCast(chart->FindWindow(6006), wxButton);
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->GetLabel(), "Export Chart");
    auto labels = [&] {
        std::vector<wxString> texts;
        std::function<void(wxWindow*)> walk = [&](wxWindow* w) {
            for (wxWindow* c : w->GetChildren()) {
                if (auto* t = dynamic_cast<VtStaticText*>(c))
                    texts.push_back(t->GetLabel());
                walk(c);
            }
        };
        walk(chart);
        return texts;
    };
    auto has = [](const std::vector<wxString>& texts, const wxString& text) {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    ASSERT_TRUE(has(labels(), "Start value:"));
    ASSERT_TRUE(has(labels(), "Temperature 1:"));

    int redraws = 0;
    chart->Bind(UICallbackUpdateChart, [&](wxCommandEvent&) { ++redraws; });
    RecordEvents(vtLOCALIZE_EVENT);
    UseTranslations({{"Export Chart", "Diagramm exportieren"},
                     {"Start value:", "Startwert:"},
                     {"End value:", "Endwert:"},
                     {"Temperature", "Temperatur"},
                     {"Viscosity", "Viskosit\xC3\xA4t"}});
    events::SendEvent(chart, vtLOCALIZE_EVENT, wxID_ANY, 0, wxString());
    Pump();
    EXPECT_EQ(exportButton->GetLabel(), "Diagramm exportieren");
    const auto texts = labels();
    for (const char* expected : {"Startwert:", "Endwert:", "Temperatur 1:", "Temperatur 3:",
                                 "Viskosit\xC3\xA4t 2:"})
        EXPECT_TRUE(has(texts, wxString::FromUTF8(expected))) << expected;
    EXPECT_EQ(redraws, 1);
    EXPECT_TRUE(received.empty()) << "the language event ends at the chart panel";
}

} // namespace

// Labels are made without sizing to their text and take their size once placed: a longer text set
// later (a language switch, another unit system) must still widen them, or the text is clipped.
TEST_F(LocalizeTest, LabelsMadeMeasuredOnceWidenForALongerText)
{
    UseTranslations({});
    const wxString longText = wxString::FromUTF8("Gesamth\xC3\xA4rte als Calciumcarbonat:");
    auto* plain = field_text::StaticText(panel, wxID_ANY, "Sum C:");
    auto* label = field_text::Label(panel, "Sum C:");
    auto* vt = new VtStaticText(panel, wxID_ANY, "Sum C", ":");
    auto* unit = new VtUnitLabel(panel, "m3/h", true, true);
    auto* reference = new wxStaticText(panel, wxID_ANY, "Sum C:");
    for (wxStaticText* made : std::vector<wxStaticText*>{plain, label, vt})
        EXPECT_EQ(made->GetSize().x, reference->GetSize().x) << "made at the size of its own text";
    EXPECT_FALSE(plain->HasFlag(wxST_NO_AUTORESIZE));

    UseTranslations({{"Sum C", "Gesamth\xC3\xA4rte als Calciumcarbonat"}});
    plain->SetLabel(longText);
    label->SetLabel(longText);
    vt->Localize("iso");
    unit->Localize("us");
    for (wxStaticText* relabelled : std::vector<wxStaticText*>{plain, label, vt, unit}) {
        SCOPED_TRACE(relabelled->GetLabel().utf8_string());
        EXPECT_GE(relabelled->GetSize().x, relabelled->GetTextExtent(relabelled->GetLabel()).x);
    }
    EXPECT_EQ(vt->GetLabel(), longText);

    // A label asked not to resize keeps its size.
    auto* fixed = field_text::StaticText(panel, wxID_ANY, "Sum C:", wxST_NO_AUTORESIZE);
    const int before = fixed->GetSize().x;
    fixed->SetLabel(longText);
    EXPECT_EQ(fixed->GetSize().x, before);
}

// A bold label is made in its bold font: it shows and measures as a plain label set bold once
// made did, on a panel with the toolkit's font and on one passing down a font of its own.
TEST_F(LocalizeTest, BoldLabelsShowTheSizeAndFontOfALabelSetBoldOnceMade)
{
    UseTranslations({});
    auto* own = new wxPanel(panel);
    own->SetFont(wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS)));
    for (wxWindow* parent : std::vector<wxWindow*>{panel, own})
        for (const char* text : {"Vessel configuration:", "System", "Attribute selection", "Ca"}) {
            SCOPED_TRACE(text);
            auto* bold = field_text::Label(parent, text, true);
            auto* reference = field_text::StaticText(parent, wxID_STATIC, text);
            wxFont font = reference->GetFont();
            font.SetWeight(wxFONTWEIGHT_BOLD);
            reference->SetFont(font);
            reference->SetMinSize(wxSize(reference->GetTextExtent(reference->GetLabel()).x + 4, -1));
            EXPECT_EQ(bold->GetFont().GetWeight(), wxFONTWEIGHT_BOLD);
            EXPECT_EQ(bold->GetFont().GetPointSize(), reference->GetFont().GetPointSize());
            EXPECT_EQ(bold->GetFont().GetFaceName(), reference->GetFont().GetFaceName());
            EXPECT_EQ(bold->GetMinSize(), reference->GetMinSize());
            EXPECT_EQ(bold->GetBestSize(), reference->GetBestSize());
            EXPECT_EQ(bold->GetLabel(), wxString(text));
            // A longer text later still widens it in bold.
            field_text::Relabel(bold, wxString(text) + " and more");
            field_text::Relabel(reference, wxString(text) + " and more");
            EXPECT_EQ(bold->GetMinSize(), reference->GetMinSize());
        }
}

// Translating again sets only what changed, but what the button shows always ends as its own
// translated label and tip: also after its text was set past it, and for a mnemonic label.
TEST_F(LocalizeTest, ButtonShowsItsTranslatedLabelAfterEveryLocalize)
{
    auto* button = new VtButton(panel, wxID_ANY, "&Reset");
    button->SetToolTip("Reset all values");
    UseTranslations({{"&Reset", "&Zur\xC3\xBC" "cksetzen"}});
    button->Localize("iso");
    button->Localize("iso");
    EXPECT_EQ(button->GetLabel(), wxString::FromUTF8("&Zur\xC3\xBC" "cksetzen"));
    button->wxButton::SetLabel("Other");
    button->GetToolTip()->SetTip("Other tip");
    button->Localize("iso");
    EXPECT_EQ(button->GetLabel(), wxString::FromUTF8("&Zur\xC3\xBC" "cksetzen"));
    EXPECT_EQ(button->GetToolTipText(), "Reset all values");
    UseTranslations({});
    button->Localize("iso");
    EXPECT_EQ(button->GetLabel(), "&Reset");

    // A first tip given while another language is in use is kept untranslated, whether given as
    // a text or as a tip object.
    for (const bool asObject : {false, true}) {
        SCOPED_TRACE(asObject ? "tip object" : "tip text");
        UseTranslations({{"Reset all values", "Alles zur\xC3\xBC" "cksetzen"}});
        auto* other = new VtButton(panel, wxID_ANY, "Reset");
        if (asObject)
            other->SetToolTip(new wxToolTip("Reset all values"));
        else
            other->SetToolTip("Reset all values");
        EXPECT_EQ(other->GetToolTipText(), wxString::FromUTF8("Alles zur\xC3\xBC" "cksetzen"));
        EXPECT_EQ(other->GetUntranslatedToolTip(), "Reset all values");
        UseTranslations({});
        other->Localize("iso");
        EXPECT_EQ(other->GetToolTipText(), "Reset all values");
    }
}

// A bitmap button shows its own translated tip after every Localize, whatever tip a page set on
// it meanwhile: one made without a tip ends without one.
TEST_F(LocalizeTest, BitmapButtonShowsItsOwnTranslatedTipAfterLocalize)
{
    struct Case {
        const char* own;     // the tip the button is made with
        const char* setTip;  // a tip a page set on it afterwards (empty: none)
        const char* expected;
    };
    const Case cases[] = {
        {"", "Page tip", ""},
        {"", "", ""},
        {"Undo", "", "R\xC3\xBC" "ckg\xC3\xA4ngig"},
        {"Undo", "Page tip", "R\xC3\xBC" "ckg\xC3\xA4ngig"},
    };
    wxBitmap bitmap(16, 16);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.own) + " / " + c.setTip);
        UseTranslations({});
        auto* button = new VtBitmapButton(panel, wxID_ANY, bitmap, nullptr, wxDefaultPosition, wxDefaultSize,
                                          wxBU_AUTODRAW, wxDefaultValidator, wxButtonNameStr, c.own);
        if (*c.setTip)
            button->SetToolTip(c.setTip);
        UseTranslations({{"Undo", "R\xC3\xBC" "ckg\xC3\xA4ngig"}});
        button->Localize("iso");
        EXPECT_EQ(button->GetToolTipText(), wxString::FromUTF8(c.expected));
        button->Destroy();
    }
    UseTranslations({});
}

// A label made in its font shows what the same label made and then given that font shows (its
// text, translation, font, style and colour), and takes the size of its text in that font as it
// is made, where one given its font once made is measured again by the toolkit once shown.
TEST_F(LocalizeTest, LabelMadeInItsFontShowsWhatOneGivenItAfterShows)
{
    UseTranslations({{"Feed flow", "Zulaufmenge des Rohwassers"}});
    struct Case {
        const char* name;
        std::function<wxFont(wxWindow*)> font;
        const char* english;
        const char* suffix;
    };
    const auto bold = [](wxWindow* p) { return VtStaticText::BoldFontOn(*p); };
    const std::vector<Case> cases{
        {"bold", bold, "Filter", ""},
        {"bold, translated", bold, "Feed flow", ":"},
        {"bold, empty", bold, "", ""},
        {"larger", [](wxWindow*) { return wxStaticText::GetClassDefaultAttributes().font.Scaled(1.5f); },
         "Filter compartment", ""},
        {"theme font", [](wxWindow*) { return wxStaticText::GetClassDefaultAttributes().font; }, "Feed flow", ""},
    };
    // The width of the label's text in its own font, as the toolkit draws it.
    const auto fits = [](wxStaticText* label, const char* when) {
        const wxString text = label->GetLabel();
        if (text.empty())
            return;
        EXPECT_NEAR(label->GetBestSize().x, label->GetTextExtent(text).x, 3) << when;
        EXPECT_EQ(label->GetSize(), label->GetBestSize()) << when;
    };
    // On the panel (the theme's font) and on a window passing down a font of its own.
    auto* ownFont = new wxPanel(panel);
    ownFont->SetFont(wxFontInfo(15).Family(wxFONTFAMILY_SWISS));
    for (wxWindow* parent : std::vector<wxWindow*>{panel, ownFont}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (parent == panel ? " on the panel" : " on a window with its font"));
            const wxFont font = c.font(parent);
            auto* made = new VtStaticText(font, parent, wxID_ANY, c.english, c.suffix);
            fits(made, "as made");
            auto* after = new VtStaticText(parent, wxID_ANY, c.english, c.suffix);
            after->SetFont(font);
            EXPECT_EQ(made->GetLabel(), after->GetLabel());
            EXPECT_EQ(made->GetUntranslatedLabel(), after->GetUntranslatedLabel());
            EXPECT_EQ(made->GetFont(), after->GetFont());
            EXPECT_EQ(made->GetFont(), font);
            EXPECT_EQ(made->GetFont().GetWeight(), font.GetWeight());
            EXPECT_EQ(made->GetMinSize(), after->GetMinSize());
            EXPECT_EQ(made->HasFlag(wxST_NO_AUTORESIZE), after->HasFlag(wxST_NO_AUTORESIZE));
            EXPECT_EQ(made->GetForegroundColour(), after->GetForegroundColour());
            EXPECT_EQ(made->GetWindowStyleFlag(), after->GetWindowStyleFlag());
            EXPECT_EQ(made->GetName(), after->GetName());
            EXPECT_EQ(made->GetId() < 0, after->GetId() < 0);
            UseTranslations({{"Feed flow", "Zulauf"}, {"Filter", "Filter des Werkes"}});
            made->Localize("iso");
            after->Localize("iso");
            EXPECT_EQ(made->GetLabel(), after->GetLabel()) << "translated again";
            fits(made, "translated again");
            made->SetLabelText("A much longer text than any of the labels above");
            after->SetLabelText("A much longer text than any of the labels above");
            EXPECT_EQ(made->GetLabel(), after->GetLabel()) << "relabelled";
            fits(made, "relabelled");
            UseTranslations({{"Feed flow", "Zulaufmenge des Rohwassers"}});
        }
    }
}

// Every kind of label, as it is made and after what the pages do to it next (a bold or larger
// font, a wrap), shows what the toolkit's own label made with the same text shows: the same text,
// lines, best size and size.
TEST_F(LocalizeTest, LabelsShowWhatALabelMadeWithTheirTextShows)
{
    UseTranslations({{"Feed flow", "Zulaufmenge des Rohwassers"}});
    const auto bold = [](wxStaticText* l) { l->SetFont(l->GetFont().Bold()); };
    const auto larger = [](wxStaticText* l) { l->SetFont(l->GetFont().Scaled(1.5f)); };
    const auto wrapped = [](wxStaticText* l) { l->Wrap(l->FromDIP(60)); };
    const auto none = [](wxStaticText*) {};
    struct Case {
        const char* name;
        std::function<wxStaticText*(wxWindow*)> make;
        wxString text;   // the text a label made with it would be given
        long style;
        wxSize size;
        std::function<void(wxStaticText*)> then;
    };
    const std::vector<Case> cases{
        {"plain", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Sum C", ":"); }, "Sum C:", 0,
         wxDefaultSize, none},
        {"translated", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Feed flow", ":"); },
         "Zulaufmenge des Rohwassers:", 0, wxDefaultSize, none},
        {"bold after", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Feed flow"); },
         "Zulaufmenge des Rohwassers", 0, wxDefaultSize, bold},
        {"larger after", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Sum C"); }, "Sum C", 0,
         wxDefaultSize, larger},
        {"wrapped", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Feed flow"); },
         "Zulaufmenge des Rohwassers", 0, wxDefaultSize, wrapped},
        {"with &", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, "Acid && base"); }, "Acid && base", 0,
         wxDefaultSize, none},
        {"empty", [](wxWindow* p) { return new VtStaticText(p, wxID_ANY, ""); }, "", 0, wxDefaultSize, none},
        {"right aligned, own size",
         [](wxWindow* p) {
             return new VtStaticText(p, wxID_ANY, "Feed flow", wxDefaultPosition, wxSize(300, -1), wxALIGN_RIGHT,
                                     "label", ":", "");
         },
         "Zulaufmenge des Rohwassers:", wxALIGN_RIGHT, wxSize(300, -1), none},
        {"not resizing, own size",
         [](wxWindow* p) {
             return new VtStaticText(p, wxID_ANY, "Sum C", wxDefaultPosition, wxSize(40, 30), wxST_NO_AUTORESIZE,
                                     "label", ":", "");
         },
         "Sum C:", wxST_NO_AUTORESIZE, wxSize(40, 30), none},
        {"field text", [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, "Sum C:"); }, "Sum C:", 0,
         wxDefaultSize, none},
        {"field text bold after", [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, "Sum C:"); },
         "Sum C:", 0, wxDefaultSize, bold},
        {"field text wrapped",
         [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, "Feed water of the plant"); },
         "Feed water of the plant", 0, wxDefaultSize, wrapped},
        {"field text with &", [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, "&Flow"); }, "&Flow", 0,
         wxDefaultSize, none},
        {"field text empty", [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, ""); }, "", 0,
         wxDefaultSize, none},
        {"field text right aligned",
         [](wxWindow* p) { return field_text::StaticText(p, wxID_ANY, "Sum C:", wxALIGN_RIGHT); }, "Sum C:",
         wxALIGN_RIGHT, wxDefaultSize, none},
        {"unit", [](wxWindow* p) { return new VtUnitLabel(p, "m3/h", true, true); }, "[m3/h]", 0, wxDefaultSize,
         none},
        {"unit bold after", [](wxWindow* p) { return new VtUnitLabel(p, "m3/h", false, true, "/d"); }, "m3/h/d", 0,
         wxDefaultSize, bold},
        {"unit without unit", [](wxWindow* p) { return new VtUnitLabel(p, "n/a", true, true); }, "", 0,
         wxDefaultSize, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wxStaticText* made = c.make(panel);
        auto* reference = new wxStaticText(panel, wxID_ANY, c.text, wxDefaultPosition, c.size, c.style);
        EXPECT_EQ(made->GetBestSize(), reference->GetBestSize()) << "as made";
        EXPECT_EQ(made->GetSize(), reference->GetSize()) << "as made";
        EXPECT_EQ(made->GetMinSize(), reference->GetMinSize()) << "as made";
        c.then(made);
        c.then(reference);
        EXPECT_EQ(made->GetLabel(), reference->GetLabel());
        EXPECT_EQ(made->GetLabelText(), reference->GetLabelText());
        EXPECT_EQ(made->GetBestSize(), reference->GetBestSize());
        EXPECT_EQ(made->GetSize(), reference->GetSize());
        EXPECT_EQ(made->HasFlag(wxST_NO_AUTORESIZE), reference->HasFlag(wxST_NO_AUTORESIZE));
        // A later, longer text sizes both alike.
        made->SetLabel("A much longer text than any of the labels above");
        reference->SetLabel("A much longer text than any of the labels above");
        EXPECT_EQ(made->GetBestSize(), reference->GetBestSize()) << "relabelled";
        EXPECT_EQ(made->GetSize(), reference->GetSize()) << "relabelled";
        made->Destroy();
        reference->Destroy();
    }
}

// A box shows its title in the language of the moment and takes the room a box made with that
// title takes, when made and after each change of language, also where the language changed
// while the page was away and came back.
TEST_F(LocalizeTest, BoxTitlesShowTheLanguageOfTheMomentAtTheirSize)
{
    const std::string english = "Backwash";
    const std::string german = "R\xC3\xBC" "cksp\xC3\xBClung mit Luft und Wasser";
    const std::map<std::string, std::string> toGerman = {{english, german}};
    struct Step {
        const char* name;
        std::map<std::string, std::string> translations; // in use from this step on
        bool localize;
        wxString shown;
    };
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"made in English", {
             {"made", {}, false, english},
             {"translated again", {}, true, english},
             {"German", toGerman, true, wxString::FromUTF8(german)},
             {"translated again", toGerman, true, wxString::FromUTF8(german)},
             {"back", {}, true, english},
         }},
        {"made in German", {
             {"made", toGerman, false, wxString::FromUTF8(german)},
             {"English", {}, true, english},
             {"German again", toGerman, true, wxString::FromUTF8(german)},
         }},
        {"language changed without a translation", {
             {"made", {}, false, english},
             {"German", toGerman, false, english},
             {"back before it was translated", {}, true, english},
         }},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        UseTranslations(steps.front().translations);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        auto* box = new VtStaticBoxSizer(wxVERTICAL, panel, english);
        box->Add(new wxStaticText(panel, wxID_ANY, "x"));
        sizer->Add(box);
        panel->SetSizer(sizer, true);
        panel->Layout();
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            UseTranslations(step.translations);
            if (step.localize)
                box->Localize(std::string());
            panel->Layout();
            EXPECT_EQ(box->GetStaticBox()->GetLabel(), step.shown);
            auto* plain = new wxStaticBoxSizer(wxVERTICAL, panel, step.shown);
            auto* content = new wxStaticText(panel, wxID_ANY, "x");
            plain->Add(content);
            EXPECT_EQ(box->GetStaticBox()->GetBestSize(), plain->GetStaticBox()->GetBestSize());
            EXPECT_EQ(box->CalcMin(), plain->CalcMin());
            delete plain; // and its box
            content->Destroy();
        }
        panel->SetSizer(nullptr);
        panel->DestroyChildren();
    }
    UseTranslations({});
}

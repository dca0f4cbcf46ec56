#include "GuiTestSupport.h"

#include <vngui/app/Events.h>
#include <vngui/detail/TransferDetail.h>
#include <vngui/controls/FieldText.h>
#include <vngui/controls/VtTextCtrl.h>

#include <wx/notebook.h>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

class TextCtrlTest : public FrameFixture {
protected:
    VtValidatedDoubleTextCtrl* MakeDoubleField(DetailData& detail, int flags = 53, double max = 999999.0)
    {
        ValidatedDoubleTextCtrlConfig config;
        config.parent = panel;
        config.id = 501;
        config.detail = &detail;
        config.validatorConfig.flags = flags;
        config.validatorConfig.max = max;
        config.validatorConfig.precision = 4;
        return new VtValidatedDoubleTextCtrl(config);
    }
    static void Edit(VtTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->MarkDirty();
    }
};

TEST_F(TextCtrlTest, ReadOnlyFieldIsWhiteAndTurnsYellowWhenEditable)
{
    auto* field = new VtTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 DoubleValidator());
    EXPECT_FALSE(field->IsEditable());
    EXPECT_EQ(field->GetBackgroundColour(), *wxWHITE);
    EXPECT_TRUE(field->HasFlag(wxTE_PROCESS_ENTER));
    field->SetEditable(true);
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(255, 248, 208));
    field->TransferDataToWindow();
    EXPECT_EQ(dynamic_cast<Validator*>(field->GetValidator())->GetDefaultColor(), wxColour(255, 248, 208));

    auto* plain = new VtTextCtrl(panel, wxID_ANY);
    EXPECT_FALSE(plain->TransferDataToWindow()) << "no validator of ours: nothing shown";
}

TEST_F(TextCtrlTest, RangeBitsFromTheDetailsRangeText)
{
    struct Case {
        const char* range;
        int bits;
    } cases[] = {{"GE", 1}, {"LT", 8}, {"GTLT", 10}, {"GELE", 5}, {"GEXX", 0}, {"G", 0}, {"GEL", 0}, {"GELEX", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DoubleValidatorConfig::RangeBits(c.range), c.bits) << c.range;

    DetailData d = MakeDouble("x", "m", 1.0);
    d.SetMinValue(0.5);
    d.SetMaxValue(9.0);
    d.SetRange("GTLT");
    DoubleValidatorConfig fromDetail(d, Fixed, 2, 64, -1.0);
    EXPECT_EQ(fromDetail.flags, 10 | 64);
    EXPECT_DOUBLE_EQ(fromDetail.min, 0.5);
    EXPECT_DOUBLE_EQ(fromDetail.max, 9.0);

    DoubleValidatorConfig defaults;
    EXPECT_EQ(defaults.flags, 53);
    EXPECT_EQ(defaults.precision, 6);
    EXPECT_DOUBLE_EQ(defaults.max, 999999.0);
    EXPECT_EQ(defaults.format, Significant);
}

TEST_F(TextCtrlTest, DoubleFieldRoundTripsInGermanLocaleAndUsUnits)
{
    NumericLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok());
    RecordEvents(vtCHANGE_EVENT);
    DetailData temp = MakeDouble("temp", kDegC, 25.0);
    temp.SetMaxValue(100.0);
    auto* field = MakeDoubleField(temp);
    EXPECT_EQ(field->GetValue(), "25");

    field->Localize(wxString("us"));
    EXPECT_EQ(field->GetValue(), "77") << "25 degC shown as degF";
    auto* validator = dynamic_cast<DoubleValidator*>(field->GetValidator());
    EXPECT_NEAR(validator->GetMaxValue(), 212.0, 1e-9) << "the detail's maximum in the display system";
    EXPECT_NEAR(validator->GetMinValue(), 32.0, 1e-9) << "no detail minimum: the field's own 0 converted";

    Edit(field, "86,9");
    panel->TransferDataFromWindow();
    field->TransferDataFromWindow();
    EXPECT_NEAR(temp.GetDoubleValue(), (86.9 - 32.0) * 5.0 / 9.0, 1e-9);
    Pump();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].id, 501);

    // The same value again: no second change event.
    field->TransferDataToWindow();
    Edit(field, field->GetValue());
    panel->TransferDataFromWindow();
    field->TransferDataFromWindow();
    Pump();
    EXPECT_EQ(received.size(), 1u);
}

// The configured maximum holds when the detail has none, converted to the shown unit: 10 m are
// 32.8 ft, so 50 ft are refused (the detail keeps its value) and 30 ft are taken.
TEST_F(TextCtrlTest, DoubleFieldTakesTheConfigMaximumWhenTheDetailHasNone)
{
    DetailData length = MakeDouble("len", "m", 1.0);
    auto* field = MakeDoubleField(length, 53, 10.0);
    field->Localize(wxString("us"));
    Edit(field, "50");
    panel->TransferDataFromWindow();
    field->TransferDataFromWindow();
    EXPECT_NEAR(length.GetDoubleValue(), 1.0, 1e-9) << "50 ft lie above 10 m: refused";
    Pump();
    ASSERT_EQ(ShownMessages().size(), 1u);
    // The limit with seven significant digits, rounded inwards (32.808399 ft).
    EXPECT_TRUE(ShownMessages()[0].Contains("from 0 to 32.80839;")) << ShownMessages()[0].utf8_string();
    ShownMessages().clear();
    Edit(field, "30");
    panel->TransferDataFromWindow();
    field->TransferDataFromWindow();
    EXPECT_NEAR(length.GetDoubleValue(), 30 * 0.3048, 1e-9);
    EXPECT_TRUE(ShownMessages().empty());
}

TEST_F(TextCtrlTest, FieldThatDoesNotFollowStaysIso)
{
    DetailData length = MakeDouble("len", "m", 2.0);
    ValidatedDoubleTextCtrlConfig config;
    config.parent = panel;
    config.detail = &length;
    config.followUnitSystem = false;
    auto* field = new VtValidatedDoubleTextCtrl(config);
    field->Localize(wxString("us"));
    EXPECT_EQ(field->GetUnitSystem(), "iso");
    EXPECT_EQ(field->GetValue(), "2");
    field->SetToDefault();
    EXPECT_DOUBLE_EQ(length.GetDoubleValue(), 0.0);
    EXPECT_EQ(field->GetValue(), "0");
}

TEST_F(TextCtrlTest, TextFieldBindsAndSetToDefaultAlwaysStores)
{
    RecordEvents(vtCHANGE_EVENT);
    DetailData title = MakeString("title", "Plant A");
    ValidatedTextCtrlConfig config;
    config.parent = panel;
    config.detail = &title;
    config.defaultText = "Plant A";
    auto* field = new VtValidatedTextCtrl(config);
    EXPECT_EQ(field->GetValue(), "Plant A");
    Edit(field, "Plant B");
    panel->TransferDataFromWindow();
    field->TransferDataFromWindow();
    EXPECT_EQ(title.GetStringValue(), "Plant B");
    Pump();
    EXPECT_EQ(received.size(), 1u);
    title.SetValue(wxString("Plant A"));
    title.SetChanged(false);
    field->SetToDefault();
    EXPECT_EQ(title.GetStringValue(), "Plant A");
    EXPECT_EQ(field->GetValue(), "Plant A");
}

TEST_F(TextCtrlTest, LocalizeClearsTextThatEqualsTheHint)
{
    UseTranslations({{"Search", "Suche"}});
    auto* field = new VtTextCtrl(panel, wxID_ANY);
    field->SetHint("Search");
    EXPECT_EQ(field->GetHint(), "Suche");
    field->ChangeValue("Suche");
    field->Localize("iso");
    EXPECT_TRUE(field->GetValue().empty());
    field->ChangeValue("water");
    field->Localize("iso");
    EXPECT_EQ(field->GetValue(), "water");
}

TEST_F(TextCtrlTest, NotComputableResultShowsAsAnEmptyField)
{
    // A calcite index of a water without calcium: the field stays empty rather than show a 0.
    DetailData index = MakeDouble("lsi", "", 0.4);
    double shown = 0.0;
    auto* field = new VtTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 DoubleValidator(&shown, Fixed, 2, 0, 0.0, 0.0, 0.0));
    TransferDetail binding(0, &shown, field, &index);
    binding.TransferToWindow("iso", 1.0);
    field->TransferDataToWindow();
    EXPECT_FALSE(field->GetValue().empty());

    index.SetNotComputable();
    binding.TransferToWindow("iso", 1.0);
    field->TransferDataToWindow();
    EXPECT_TRUE(field->GetValue().empty()) << field->GetValue();
    EXPECT_DOUBLE_EQ(index.GetDoubleValue(), 0.0);
}

#ifdef __WXGTK3__
// A field off screen (on a hidden tab) takes its text when it is shown; until then it reads the
// text it was given, and neither an edit nor the edited state is lost on the way.
TEST_F(TextCtrlTest, AFieldOffScreenTakesItsTextWhenShown)
{
    using GetText = const char* (*)(void*);
    using Mapped = int (*)(void*);
    static const auto getText = reinterpret_cast<GetText>(dlsym(RTLD_DEFAULT, "gtk_entry_get_text"));
    static const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    ASSERT_NE(getText, nullptr);
    ASSERT_NE(mapped, nullptr);
    auto* book = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    auto* front = new wxPanel(book);
    auto* back = new wxPanel(book);
    book->AddPage(front, "front", true);
    book->AddPage(back, "back", false);
    auto* shown = new VtTextCtrl(front, wxID_ANY, "1");
    auto* hidden = new VtTextCtrl(back, wxID_ANY, "1");
    const auto native = [](VtTextCtrl* field) { return wxString::FromUTF8(getText(field->GetHandle())); };
    const auto waitMapped = [&](VtTextCtrl* field) {
        for (int i = 0; i < 200 && !mapped(field->GetHandle()); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        return mapped(field->GetHandle()) != 0;
    };
    ASSERT_TRUE(waitMapped(shown));
    ASSERT_FALSE(mapped(hidden->GetHandle()));

    shown->ChangeValue("2.5");
    EXPECT_EQ(native(shown), "2.5");
    hidden->ChangeValue("3.5");
    hidden->DiscardEdits();
    EXPECT_EQ(hidden->GetValue(), "3.5");
    EXPECT_EQ(native(hidden), "1") << "laid out only when shown";
    book->SetSelection(1);
    ASSERT_TRUE(waitMapped(hidden));
    EXPECT_EQ(native(hidden), "3.5");
    EXPECT_FALSE(hidden->IsModified());

    // Hidden again: an edit starts from the waiting text, a text set with its event replaces it.
    book->SetSelection(0);
    ASSERT_TRUE(waitMapped(shown));
    ASSERT_FALSE(mapped(hidden->GetHandle()));
    hidden->ChangeValue("4");
    hidden->AppendText("2");
    EXPECT_EQ(hidden->GetValue(), "42");
    EXPECT_EQ(native(hidden), "42");
    hidden->ChangeValue("5");
    hidden->SetValue("6");
    EXPECT_EQ(hidden->GetValue(), "6");
    book->SetSelection(1);
    ASSERT_TRUE(waitMapped(hidden));
    EXPECT_EQ(native(hidden), "6");
}
#endif

#ifdef __WXGTK3__
// A text the program gives a field is no edit of the user's, whether the field is on screen or on a
// hidden tab: the field keeps the edited state it had, as the toolkit's own field does in the same
// place. Counted as typed, leaving the page would take the shown text back into the value (rounded
// to the decimals shown) or refuse it where it is no number.
TEST_F(TextCtrlTest, ATextTheProgramGivesIsNoEditOnScreenOrOnAHiddenTab)
{
    using Mapped = int (*)(void*);
    static const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    ASSERT_NE(mapped, nullptr);
    auto* book = new wxNotebook(panel, wxID_ANY, wxDefaultPosition, wxSize(400, 200));
    auto* front = new wxPanel(book);
    auto* back = new wxPanel(book);
    book->AddPage(front, "front", true);
    book->AddPage(back, "back", false);
    const auto waitMapped = [&](wxWindow* field) {
        for (int i = 0; i < 200 && !mapped(field->GetHandle()); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        return mapped(field->GetHandle()) != 0;
    };

    struct Case {
        const char* what;
        bool onScreen;
        bool editedBefore;
    };
    const Case cases[] = {
        {"on screen, untouched", true, false},
        {"on screen, edited before", true, true},
        {"on a hidden tab, untouched", false, false},
        {"on a hidden tab, edited before", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        wxWindow* parent = c.onScreen ? front : back;
        auto* ours = new VtTextCtrl(parent, wxID_ANY, "1");
        auto* toolkits = new wxTextCtrl(parent, wxID_ANY, "1");
        if (c.onScreen) {
            ASSERT_TRUE(waitMapped(ours));
        } else {
            ASSERT_FALSE(mapped(ours->GetHandle()));
        }
        for (wxTextCtrl* field : {static_cast<wxTextCtrl*>(ours), toolkits}) {
            if (c.editedBefore)
                field->MarkDirty();
            field->ChangeValue("2.5");
        }
        EXPECT_EQ(ours->GetValue(), "2.5");
        EXPECT_EQ(toolkits->IsModified(), c.editedBefore) << "the toolkit's own field";
        EXPECT_EQ(ours->IsModified(), c.editedBefore);
        ours->Destroy();
        toolkits->Destroy();
    }

    // A page's refresh shows a value rounded to the field's decimals, or a dash for none, on the
    // tab not shown; leaving the page then keeps the value and is not refused.
    double velocity = 6.4963;
    auto* field = new VtTextCtrl(back, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER,
                                 DoubleValidator(&velocity, Fixed, 2, Validator::MinCheck | Validator::MaxCheck, 0.0,
                                                 999999.0, 0.0));
    ASSERT_FALSE(mapped(field->GetHandle()));
    for (const char* shown : {"6.50", "-"}) {
        SCOPED_TRACE(shown);
        field->ChangeValue(shown);
        EXPECT_TRUE(back->Validate()) << "leaving the page refused";
        EXPECT_DOUBLE_EQ(velocity, 6.4963) << "the shown text taken back into the value";
    }
    // Shown, the field still holds no edit: the text it shows is the program's.
    field->ChangeValue("6.50");
    book->SetSelection(1);
    ASSERT_TRUE(waitMapped(field));
    EXPECT_EQ(field->GetValue(), "6.50");
    EXPECT_FALSE(field->IsModified());
    EXPECT_TRUE(back->Validate());
    EXPECT_DOUBLE_EQ(velocity, 6.4963);
}
#endif

// The width a field needs for a sample text is what a text field made in the same parent measures,
// also when it was asked before: in a parent whose font changed since, in a child that takes a
// parent's set font, and in a new parent where an earlier one was destroyed.
TEST_F(TextCtrlTest, TextWidthIsWhatAFieldInTheParentMeasures)
{
    const auto fieldMeasures = [](wxWindow* parent, const wxString& text) {
        wxTextCtrl probe(parent, wxID_ANY);
        return probe.GetTextExtent(text).x + 16;
    };
    const wxString samples[] = {"0.12345678", "1234567890.00", "0", ""};
    for (const wxString& text : samples) {
        SCOPED_TRACE(text.utf8_string());
        EXPECT_EQ(field_text::TextWidth(panel, text), fieldMeasures(panel, text));
        EXPECT_EQ(field_text::TextWidth(panel, text), fieldMeasures(panel, text)) << "asked again";
    }
    EXPECT_GT(field_text::TextWidth(panel, "1234567890.00"), field_text::TextWidth(panel, "0"));

    const int plain = field_text::TextWidth(panel, "0.12345678");
    auto* bold = new wxPanel(panel);
    bold->SetFont(panel->GetFont().Scaled(1.6f).Bold());
    auto* inner = new wxPanel(bold);
    const int larger = field_text::TextWidth(bold, "0.12345678");
    EXPECT_EQ(larger, fieldMeasures(bold, "0.12345678"));
    EXPECT_GT(larger, plain) << "a field made there takes the parent's larger font";
    EXPECT_EQ(field_text::TextWidth(inner, "0.12345678"), fieldMeasures(inner, "0.12345678"));

    // The same parent after its font changed measures in the new font.
    bold->SetFont(panel->GetFont());
    EXPECT_EQ(field_text::TextWidth(bold, "0.12345678"), fieldMeasures(bold, "0.12345678"));
    EXPECT_LT(field_text::TextWidth(bold, "0.12345678"), larger);

    // What a destroyed parent measured is not handed to a window made after it.
    for (int round = 0; round < 20; ++round) {
        auto* parent = new wxPanel(panel);
        if (round % 2 == 0)
            parent->SetFont(panel->GetFont().Scaled(2.0f));
        EXPECT_EQ(field_text::TextWidth(parent, "0.12345678"), fieldMeasures(parent, "0.12345678")) << round;
        delete parent;
    }
}

// A field narrowed while it is already on the screen (as a page does once its rows are laid out)
// has the narrow padding at once, not after the theme's animation of the change: what is laid out,
// measured and drawn right away has the room for its figures.
TEST_F(TextCtrlTest, ANarrowedFieldOnTheScreenHasItsNarrowPaddingAtOnce)
{
    using Context = void* (*)(void*);
    using State = int (*)(void*);
    using Padding = void (*)(void*, int, short*);
    using Mapped = int (*)(void*);
    static const auto context = reinterpret_cast<Context>(dlsym(RTLD_DEFAULT, "gtk_widget_get_style_context"));
    static const auto state = reinterpret_cast<State>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_state"));
    static const auto padding = reinterpret_cast<Padding>(dlsym(RTLD_DEFAULT, "gtk_style_context_get_padding"));
    static const auto mapped = reinterpret_cast<Mapped>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
    ASSERT_TRUE(context && state && padding && mapped);
    // Left, right, top, bottom as the toolkit computes them now.
    const auto paddingOf = [](VtTextCtrl* field) {
        short sides[4] = {-1, -1, -1, -1};
        void* style = context(field->GetHandle());
        padding(style, state(style), sides);
        return std::pair<int, int>(sides[0], sides[1]);
    };
    // Editable and read-only fields carry different colour styles of their own.
    for (const long style : {0L, long(wxTE_READONLY)}) {
        SCOPED_TRACE(style);
        auto* field = new VtTextCtrl(panel, wxID_ANY, "100.00", wxDefaultPosition, wxDefaultSize, style);
        const wxColour colour = field->GetBackgroundColour();
        for (int i = 0; i < 200 && !mapped(field->GetHandle()); ++i) {
            wxYield();
            wxMilliSleep(5);
        }
        ASSERT_TRUE(mapped(field->GetHandle()));
        const std::pair<int, int> themed = paddingOf(field);
        ASSERT_GT(themed.first, 1) << "the theme pads a field wider than a narrow one";
        field->UseNarrowPadding();
        Pump();
        EXPECT_EQ(paddingOf(field), std::make_pair(1, 1));
        EXPECT_EQ(field->GetBackgroundColour(), colour);
        field->Destroy();
    }
}

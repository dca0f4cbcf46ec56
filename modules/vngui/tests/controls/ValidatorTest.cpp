#include "GuiTestSupport.h"

#include <vngui/controls/Validator.h>

#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <cmath>
#include <limits>

#ifdef __WXGTK3__
#include <dlfcn.h>
#endif

using namespace guitest;

class ValidatorTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        ShownMessages().clear();
    }
    wxTextCtrl* MakeField(const wxValidator& validator)
    {
        auto* field = new wxTextCtrl(panel, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER, validator);
        return field;
    }
    static void Type(wxTextCtrl* field, const wxString& text)
    {
        field->ChangeValue(text);
        field->MarkDirty();
    }
    template <typename V>
    static V* Of(wxTextCtrl* field)
    {
        return dynamic_cast<V*>(field->GetValidator());
    }
};

#ifdef __WXGTK3__
// A value set into a field on screen is painted at once (its refresh is not left for later),
// also now that a field not yet laid out leaves its painting to its first paint.
TEST_F(ValidatorTest, AValueSetIntoAShownFieldIsPaintedAtOnce)
{
    using Width = int (*)(void*);
    using Window = void* (*)(void*);
    using Region = void* (*)(void*);
    using Free = void (*)(void*);
    const auto width = reinterpret_cast<Width>(dlsym(RTLD_DEFAULT, "gtk_widget_get_allocated_width"));
    const auto windowOf = reinterpret_cast<Window>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    const auto pending = reinterpret_cast<Region>(dlsym(RTLD_DEFAULT, "gdk_window_get_update_area"));
    const auto freeRegion = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "cairo_region_destroy"));
    ASSERT_TRUE(width && windowOf && pending && freeRegion);
    const auto paintPending = [&](wxTextCtrl* field) {
        void* region = pending(windowOf(field->GetHandle()));
        if (region)
            freeRegion(region);
        return region != nullptr;
    };

    double value = 1.5;
    auto* field = MakeField(DoubleValidator(&value, Fixed, 2, 0, 0.0, 0.0, 0.0));
    field->SetSize(wxSize(120, -1));
    for (int i = 0; i < 200 && width(field->GetHandle()) <= 1; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_GT(width(field->GetHandle()), 1) << "the field was never laid out";
    for (int i = 0; i < 5; ++i)
        wxYield();

    value = 2.25;
    field->TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "2.25");
    EXPECT_FALSE(paintPending(field)) << "the new value waits for a later paint";
}
#endif

TEST_F(ValidatorTest, RoundingUpDecidesTheMaximumCheck)
{
    struct Case {
        int precision;
        int flags;
        double value;
        int rangeFlag;
    } cases[] = {
        {2, Validator::MaxCheck, 10.001, 1},          // rounds up to 10.01 > 10
        {0, Validator::MaxCheck, 9.2, 0},             // rounds to 10, not above 10
        {0, Validator::MaxCheckInclusive, 9.2, 1},    // at the maximum violates
        {3, Validator::MinCheck, -0.0005, 0},         // rounds up to 0.000: not below 0
        {3, Validator::MinCheckInclusive, 0.0, -1},   // at the minimum violates
    };
    for (const auto& c : cases) {
        double value = c.value;
        auto* field = MakeField(DoubleValidator(&value, Fixed, c.precision, c.flags, 0.0, 10.0, 0.0));
        field->TransferDataToWindow();
        EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), c.rangeFlag) << "value " << c.value;
        EXPECT_DOUBLE_EQ(value, c.value) << "the check never changes the variable";
    }
}

// An emptied field takes the undefined value where the field shows that value as empty (zero
// under ZeroAsEmpty, or no number) or where its empty text means "not given"; any other field
// refuses the empty text and keeps its value.
TEST_F(ValidatorTest, EmptiedFieldTakesTheUndefinedValueOnlyWhereEmptyMeansIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        int flags;
        double undefined;
        bool taken;
    } cases[] = {
        {Validator::MinCheck | Validator::ZeroAsEmpty, 0.0, true},
        {Validator::MinCheck, nan, true},
        {Validator::MinCheck, 0.0, false},
        {Validator::MinCheck, -7.0, false},
        {Validator::MinCheck | Validator::ZeroAsEmpty, -7.0, false},
        {Validator::MinCheck | Validator::EmptyTaken, 0.0, true},
        {Validator::MinCheck | Validator::EmptyTaken, -7.0, true},
        {Validator::MinCheck | Validator::ZeroAsEmpty | Validator::EmptyRefused, 0.0, false},
        {Validator::MinCheck | Validator::EmptyTaken | Validator::EmptyRefused, 0.0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        SCOPED_TRACE(c.undefined);
        ShownMessages().clear();
        double value = 5.0;
        auto* field = MakeField(DoubleValidator(&value, Significant, 6, c.flags, 1.0, 10.0, c.undefined));
        Type(field, "   ");
        panel->TransferDataFromWindow();
        Pump();
        if (c.taken) {
            EXPECT_TRUE(std::isnan(value) || value == c.undefined);
            EXPECT_TRUE(ShownMessages().empty());
        } else {
            EXPECT_DOUBLE_EQ(value, 5.0);
            EXPECT_EQ(field->GetValue(), "5");
            EXPECT_EQ(ShownMessages().size(), 1u);
        }
        if (c.taken && std::isfinite(c.undefined)) {
            // The undefined value lies below the minimum: marked light blue.
            EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), -1);
            EXPECT_EQ(field->GetBackgroundColour(), wxColour(128, 192, 255));
        }
        field->Destroy(); // bound to this round's variable
    }
}

// A clamped field holds a value the program sets to its limits; a typed value outside them is
// refused like any other.
TEST_F(ValidatorTest, ClampedFieldRefusesTypedValueAndClampsProgramValue)
{
    double value = 4.0;
    auto* field = MakeField(DoubleValidator(&value, Significant, 6, Validator::MaxCheck | Validator::Clamp, 0.0,
                                            10.0, 0.0));
    Of<DoubleValidator>(field)->SetDefaultColor(wxColour(1, 2, 3));
    Type(field, "25");
    panel->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(value, 4.0);
    EXPECT_TRUE(Of<Validator>(field)->WasRefused());
    EXPECT_EQ(field->GetValue(), "4");
    Pump();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].Contains("of at most 10")) << ShownMessages()[0];

    value = 25.0;
    field->TransferDataToWindow();
    EXPECT_DOUBLE_EQ(value, 10.0);
    EXPECT_EQ(field->GetValue(), "10");
    EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), 0);
    EXPECT_EQ(field->GetBackgroundColour(), wxColour(1, 2, 3));
}

// A field that takes a typed value outside its limits as the limit it passes: above the maximum
// the maximum, below the minimum the minimum, without a refusal; a value the program shows from
// the variable stays as it is, marked in the range colour.
TEST_F(ValidatorTest, TypedValueOutsideIsTakenAsTheLimitItPassesAndAShownOneIsMarked)
{
    double value = 4.0;
    auto* field = MakeField(DoubleValidator(&value, Significant, 6,
                                            Validator::MinCheck | Validator::MaxCheck | Validator::ClampTyped, 2.0,
                                            10.0, 0.0));
    struct Case {
        const char* typed;
        double taken;
    } cases[] = {{"25", 10.0}, {"1", 2.0}, {"7", 7.0}, {"10", 10.0}};
    for (const Case& c : cases) {
        Type(field, c.typed);
        EXPECT_TRUE(Of<Validator>(field)->CheckTypedText()) << c.typed;
        panel->TransferDataFromWindow();
        EXPECT_DOUBLE_EQ(value, c.taken) << c.typed;
        EXPECT_FALSE(Of<Validator>(field)->WasRefused()) << c.typed;
        EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), 0) << c.typed;
    }
    Pump();
    EXPECT_TRUE(ShownMessages().empty());

    value = 25.0;
    field->TransferDataToWindow();
    EXPECT_DOUBLE_EQ(value, 25.0);
    EXPECT_EQ(field->GetValue(), "25");
    EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), 1);
    EXPECT_EQ(field->GetBackgroundColour(), NumericValidator::AboveMaximumColour());
    // Text that is no number is still refused.
    Type(field, "abc");
    panel->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(value, 25.0);
    EXPECT_TRUE(Of<Validator>(field)->WasRefused());
}

TEST_F(ValidatorTest, TypedValueOutsideIsTakenAsTypedAndMarkedWhereTheFieldMarksIt)
{
    double value = 4.0;
    auto* field = MakeField(DoubleValidator(&value, Fixed, 2,
                                            Validator::MinCheck | Validator::MaxCheck | Validator::MarkTyped, 2.0,
                                            10.0, 0.0));
    struct Case {
        const char* typed;
        double taken;
        int range;
    } cases[] = {{"25", 25.0, 1}, {"1", 1.0, -1}, {"7", 7.0, 0}};
    for (const Case& c : cases) {
        Type(field, c.typed);
        EXPECT_TRUE(Of<Validator>(field)->CheckTypedText()) << c.typed;
        panel->TransferDataFromWindow();
        EXPECT_DOUBLE_EQ(value, c.taken) << c.typed;
        EXPECT_FALSE(Of<Validator>(field)->WasRefused()) << c.typed;
        EXPECT_EQ(Of<DoubleValidator>(field)->GetRangeFlag(), c.range) << c.typed;
        field->TransferDataToWindow();
        EXPECT_EQ(field->GetBackgroundColour(), c.range > 0   ? NumericValidator::AboveMaximumColour()
                                                : c.range < 0 ? NumericValidator::BelowMinimumColour()
                                                              : Of<Validator>(field)->GetDefaultColor())
            << c.typed;
    }
    Pump();
    EXPECT_TRUE(ShownMessages().empty());
    Type(field, "abc");
    panel->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(value, 7.0);
    EXPECT_TRUE(Of<Validator>(field)->WasRefused());
}

TEST_F(ValidatorTest, ParsesWithTheUsersSeparators)
{
    NumericLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok()) << "de_DE.UTF-8 must be generated on this machine";
    struct Case {
        const char* text;
        double expected;
    } cases[] = {{"12,5", 12.5}, {"1.234,5", 1234.5}, {"12a", -1.0 /* refused: kept */}, {" 3,25 ", 3.25},
                 // A point that groups no thousands is the decimal point it plainly is.
                 {"1.2", 1.2}, {"0.25", 0.25}, {"-12.75", -12.75}, {"1.5e3", 1500.0},
                 // Points that group by three read as thousands, as the field writes them.
                 {"1.200", 1200.0}, {"12.345.678", 12345678.0},
                 // Any other misplaced point is refused, never read as thousands.
                 {"1.2.3", -1.0}, {"1.23,5", -1.0}, {"12,5.0", -1.0}};
    for (const auto& c : cases) {
        double value = -1.0;
        auto* field = MakeField(DoubleValidator(&value, Significant, 6, 0, 0.0, 0.0, 0.0));
        Type(field, c.text);
        panel->TransferDataFromWindow();
        EXPECT_DOUBLE_EQ(value, c.expected) << c.text;
        field->Destroy(); // bound to this round's variable
    }
    {
        // With a point as the decimal separator a misplaced comma is refused, not read as 12.
        NumericLocale british("en_GB.UTF-8");
        ASSERT_TRUE(british.Ok());
        for (const auto& [text, expected] : {std::pair{"1,2", -1.0}, {"1,234.5", 1234.5}, {"1.2", 1.2}}) {
            double value = -1.0;
            auto* field = MakeField(DoubleValidator(&value, Significant, 6, 0, 0.0, 0.0, 0.0));
            Type(field, text);
            panel->TransferDataFromWindow();
            EXPECT_DOUBLE_EQ(value, expected) << text;
            field->Destroy();
        }
    }
    double shown = 1234.5;
    auto* field = MakeField(DoubleValidator(&shown, Fixed, 2, Validator::Grouping, 0.0, 0.0, 0.0));
    field->TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "1.234,50");
}

// A significant-digit field counts every digit: 4 digits show 38.2013 as 38.2 and 1200.00001 as
// 1200, not as many decimals as digits; the limits in a refusal are rounded inwards to five
// digits, so that every number between them is taken.
TEST_F(ValidatorTest, SignificantFieldCountsDigitsAndLimitsReadRoundedInwards)
{
    NumericLocale british("en_GB.UTF-8");
    ASSERT_TRUE(british.Ok());
    const struct {
        double value;
        int digits;
        const char* shown;
    } cases[] = {{38.2013, 4, "38.2"}, {1200.00001, 5, "1200"}, {0.0123449, 4, "0.01234"}, {80.09232, 4, "80.09"},
                 {45678.9, 4, "45679"}};
    for (const auto& c : cases) {
        double value = c.value;
        auto* field = MakeField(DoubleValidator(&value, Significant, c.digits, 0, 0.0, 0.0, 0.0));
        field->TransferDataToWindow();
        EXPECT_EQ(field->GetValue(), c.shown) << c.value;
        field->Destroy();
    }
    // 1 to 10 m3/h in US gallons per minute: 4.402868 to 44.02868.
    double flow = 10.0;
    auto* field = MakeField(DoubleValidator(&flow, Significant, 6, Validator::MinCheck | Validator::MaxCheck,
                                            4.402868, 44.02868, 0.0));
    ShownMessages().clear();
    Type(field, "50");
    panel->TransferDataFromWindow();
    Pump();
    EXPECT_DOUBLE_EQ(flow, 10.0);
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].Contains("Enter a number from 4.402868 to 44.02868")) << ShownMessages()[0];
}

// The limits in messages and the status bar: 7 significant digits below a precision of 6, else
// one more than the precision; never grouped; the minimum rounded up, the maximum down.
TEST_F(ValidatorTest, LimitsReadWithTheirDigitsAndNoGrouping)
{
    NumericLocale british("en_GB.UTF-8");
    ASSERT_TRUE(british.Ok());
    struct Case {
        int precision;
        double minimum, maximum;
        const char* shownMinimum;
        const char* shownMaximum;
    };
    const Case cases[] = {
        {2, 1.0 / 3.0, 2.0 / 3.0, "0.3333334", "0.6666666"},
        {5, 0.5, 1234567.0, "0.5", "1234567"},
        {6, 1.0 / 3.0, 999999.0, "0.3333334", "999999"},
        {8, 1.0 / 3.0, 2.0 / 3.0, "0.333333334", "0.666666666"},
    };
    for (const Case& c : cases) {
        double value = c.minimum;
        const DoubleValidator validator(&value, Significant, c.precision, Validator::MinCheck | Validator::MaxCheck,
                                        c.minimum, c.maximum, 0.0);
        EXPECT_EQ(validator.FormatMinValueAsString(), c.shownMinimum) << c.precision;
        EXPECT_EQ(validator.FormatMaxValueAsString(), c.shownMaximum) << c.precision;
    }
}

TEST_F(ValidatorTest, FormatsInEnglishLocaleAndShowsNonFiniteAsEmpty)
{
    NumericLocale british("en_GB.UTF-8");
    ASSERT_TRUE(british.Ok());
    double value = 1234.5;
    auto* field = MakeField(DoubleValidator(&value, Fixed, 3, Validator::TrimZeros | Validator::Grouping, 0, 0, 0));
    field->TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "1,234.5");

    value = std::numeric_limits<double>::quiet_NaN();
    field->TransferDataToWindow();
    EXPECT_TRUE(field->GetValue().empty());
    value = std::numeric_limits<double>::infinity();
    field->TransferDataToWindow();
    EXPECT_TRUE(field->GetValue().empty());

    double zero = 0.0;
    auto* zeroField = MakeField(DoubleValidator(&zero, Significant, 6, Validator::ZeroAsEmpty, 0, 0, 0));
    zeroField->TransferDataToWindow();
    EXPECT_TRUE(zeroField->GetValue().empty());
}

TEST_F(ValidatorTest, IntegerValidatorParsesExponentAndTruncates)
{
    NumericLocale c("C");
    struct Case {
        const char* text;
        long expected;
    } cases[] = {{"1e3", 1000}, {"3.9", 3}, {"-3.9", -3}, {"42", 42},
                 // Refused, the value is kept: no number, or none a 32-bit integer holds.
                 {"abc", -5}, {"1e12", -5}, {"3000000000", -5}};
    for (const auto& k : cases) {
        long value = -5;
        auto* field = MakeField(IntegerValidator(&value, Significant, 0, 0, 0, 0));
        Type(field, k.text);
        panel->TransferDataFromWindow();
        EXPECT_EQ(value, k.expected) << k.text;
        field->Destroy(); // bound to this round's variable
    }
}

TEST_F(ValidatorTest, TemperatureLimitsCompareNumbersAndClampConverts)
{
    Temperature value(150.0, Temperature::Fahrenheit);
    // 150 degF against a maximum of 100 degC: compared as plain numbers (150 > 100).
    auto* field = MakeField(TemperatureValidator(&value, Significant, 6, Validator::MaxCheck | Validator::Clamp,
                                                 Temperature(0, Temperature::Celsius),
                                                 Temperature(100, Temperature::Celsius),
                                                 Temperature(0, Temperature::Kelvin)));
    field->TransferDataToWindow();
    EXPECT_EQ(value.unit, Temperature::Fahrenheit);
    EXPECT_NEAR(value.value, 212.0, 1e-9) << "the clamped limit is converted into the variable's unit";
}

// Every key reaches a number field; the whole text decides. Typed key by key, "abc", "3 m3/h"
// and "1,2,3" stand in the field as typed and are refused with a message quoting them; the
// variable keeps its value. (Dropped keys would have left an empty field and the number 33.)
TEST_F(ValidatorTest, TypedTextIsJudgedWholeAndQuotedAsTyped)
{
    double value = 0;
    DoubleValidator validator(&value, Significant, 6, 0, 0, 0, 0);
    for (int key : std::initializer_list<int>{'0', '9', '.', ',', '+', '-', 'e', 'E', 'a', 'x', ' ', '/', 'Z',
                                              WXK_BACK, WXK_DELETE, WXK_TAB, WXK_LEFT, WXK_RIGHT})
        EXPECT_TRUE(validator.IsAllowedKey(key)) << key;
    TextEnterValidator text;
    EXPECT_TRUE(text.IsAllowedKey('a'));

    NumericLocale english("en_GB.UTF-8");
    ASSERT_TRUE(english.Ok());
    double flow = 12.5;
    auto* field = MakeField(DoubleValidator(&flow, Significant, 6, Validator::MinCheck | Validator::MaxCheck, 0.0,
                                            1000.0, 0.0));
    for (const char* typed : {"abc", "3 m3/h", "1,2,3", "1,2", "12 5", "1.2.3"}) {
        SCOPED_TRACE(typed);
        ShownMessages().clear();
        field->TransferDataToWindow();
        field->SetValue(wxString());
        for (const char c : std::string(typed)) {
            wxKeyEvent key(wxEVT_CHAR);
            key.SetEventObject(field);
            key.m_keyCode = c;
            key.m_uniChar = static_cast<wxChar>(c);
            if (!field->GetEventHandler()->ProcessEvent(key))
                field->WriteText(wxString(c));
        }
        field->MarkDirty();
        EXPECT_EQ(field->GetValue(), typed);
        panel->TransferDataFromWindow();
        Pump();
        EXPECT_DOUBLE_EQ(flow, 12.5);
        EXPECT_EQ(field->GetValue(), "12.5");
        ASSERT_EQ(ShownMessages().size(), 1u);
        EXPECT_TRUE(ShownMessages()[0].Contains(wxString("\"") + typed + "\" is not a number")) << ShownMessages()[0];
    }
    // A number grouped by threes is one number.
    Type(field, "1,000");
    panel->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(flow, 1000.0);
}

TEST_F(ValidatorTest, FocusLossWithoutEditSendsNoTextEnter)
{
    double value = 3.0;
    auto* field = MakeField(DoubleValidator(&value, Significant, 6, 0, 0, 0, 0));
    int enters = 0;
    field->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++enters; });
    field->TransferDataToWindow();
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(enters, 0);
    EXPECT_DOUBLE_EQ(value, 3.0);

    Type(field, "7");
    field->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(enters, 1);
    EXPECT_DOUBLE_EQ(value, 7.0);
}

// A typed value taken by the page and then shown again (here as after a switch to other units,
// rounded) is no edit any more: a later focus loss must not take the shown text back as typed.
TEST_F(ValidatorTest, ShownValueAfterAnEditIsNotTakenAgainOnFocusLoss)
{
    double value = 3.0;
    auto* field = MakeField(DoubleValidator(&value, Fixed, 0, 0, 0, 0, 0));
    int enters = 0;
    field->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++enters; });
    Type(field, "5651");
    field->TransferDataFromWindow();
    EXPECT_DOUBLE_EQ(value, 5651.0);
    value = 5651.0 / 25.4; // what the page shows in inches: "222"
    field->TransferDataToWindow();
    EXPECT_EQ(field->GetValue(), "222");
    EXPECT_FALSE(field->IsModified());
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(enters, 0);
    EXPECT_DOUBLE_EQ(value, 5651.0 / 25.4);
}

TEST_F(ValidatorTest, StatusBarShowsLimitsWhileFocused)
{
    auto* bar = frame->CreateStatusBar(3);
    double value = 2.5;
    auto* field = MakeField(DoubleValidator(&value, Significant, 3, Validator::MinCheck | Validator::MaxCheck, 0.5,
                                            12.0, 0.0));
    Of<Validator>(field)->SetStatusBar(bar);
    Of<Validator>(field)->SetStatusBar(nullptr); // ignored: the bar stays
    wxFocusEvent got(wxEVT_SET_FOCUS, field->GetId());
    got.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(got);
    EXPECT_EQ(bar->GetStatusText(0), "Min: 0.5");
    EXPECT_EQ(bar->GetStatusText(1), "Max: 12");

    // A field checked against one limit only shows that one: the other field's limit goes.
    struct Case {
        int flags;
        const char* min;
        const char* max;
    };
    for (const Case& c : {Case{Validator::MinCheck, "Min: 0.5", ""}, Case{Validator::MaxCheck, "", "Max: 12"}}) {
        SCOPED_TRACE(c.flags);
        field->GetEventHandler()->ProcessEvent(got);
        double other = 1.0;
        auto* next = MakeField(DoubleValidator(&other, Significant, 3, c.flags, 0.5, 12.0, 0.0));
        Of<Validator>(next)->SetStatusBar(bar);
        wxFocusEvent focus(wxEVT_SET_FOCUS, next->GetId());
        focus.SetEventObject(next);
        next->GetEventHandler()->ProcessEvent(focus);
        EXPECT_EQ(bar->GetStatusText(0), c.min);
        EXPECT_EQ(bar->GetStatusText(1), c.max);
        next->Destroy();
    }
}

// The limits stand whole in the project window's fields of 110 pixels, however long they are;
// a short one leaves the fields as they were made.
TEST_F(ValidatorTest, StatusBarFieldsHoldTheWholeLimit)
{
    struct Case {
        double minimum, maximum;
        bool widened;
    };
    for (const Case& c : {Case{0.5, 12.0, false}, Case{-1000000.0, 100000000.0, true},
                          Case{0.001, 999999999999.0, true}}) {
        SCOPED_TRACE(c.maximum);
        auto* bar = new wxStatusBar(frame, wxID_ANY);
        const int widths[] = {110, 110, -1};
        bar->SetFieldsCount(3, widths);
        frame->SetStatusBar(bar);
        frame->SendSizeEvent();
        double value = 2.5;
        auto* field = MakeField(DoubleValidator(&value, Significant, 12, Validator::MinCheck | Validator::MaxCheck,
                                                c.minimum, c.maximum, 0.0));
        Of<Validator>(field)->SetStatusBar(bar);
        wxFocusEvent got(wxEVT_SET_FOCUS, field->GetId());
        got.SetEventObject(field);
        field->GetEventHandler()->ProcessEvent(got);
        for (int i : {0, 1}) {
            const wxString text = bar->GetStatusText(i);
            wxRect rect;
            ASSERT_TRUE(bar->GetFieldRect(i, rect));
            EXPECT_GE(rect.width, bar->GetTextExtent(text).x + 8) << text;
        }
        EXPECT_EQ(bar->GetStatusWidth(1) > 110, c.widened) << bar->GetStatusText(1);
        frame->SetStatusBar(nullptr);
        bar->Destroy();
        field->Destroy();
    }
}

// Typed text that is no number, or a number outside the field's limits, is refused in either
// notation: the variable keeps its last valid value, the field shows it again, the message names
// the field (its label) and the accepted numbers, and the page hears of no edit.
TEST_F(ValidatorTest, RefusedInputKeepsTheValueAndNamesFieldAndRange)
{
    struct Case {
        const char* locale;
        const char* typed;
        const char* message; // what the message must contain besides the field's name
    } cases[] = {
        {"en_GB.UTF-8", "abc", "\"abc\" is not a number. Enter a number from 1 to 1.5; the field keeps 1.1"},
        {"en_GB.UTF-8", "-10", "-10 is outside the range. Enter a number from 1 to 1.5; the field keeps 1.1"},
        {"en_GB.UTF-8", "12", "12 is outside the range. Enter a number from 1 to 1.5"},
        {"en_GB.UTF-8", "1e400", "is not a number"},
        // German: "1.8" is read as the decimal number it plainly is, which the range catches.
        {"de_DE.UTF-8", "1.8", "1.8 is outside the range. Enter a number from 1 to 1,5; the field keeps 1,1"},
        {"de_DE.UTF-8", "abc", "\"abc\" is not a number. Enter a number from 1 to 1,5"},
        {"de_DE.UTF-8", "-10", "-10 is outside the range"},
    };
    auto* sizer = new wxFlexGridSizer(3);
    auto* label = new wxStaticText(panel, wxID_ANY, "Safety factor:");
    double value = 1.1;
    auto* field = MakeField(DoubleValidator(&value, Significant, 6, Validator::MinCheck | Validator::MaxCheck, 1.0,
                                            1.5, 0.0));
    sizer->Add(label);
    sizer->Add(field);
    sizer->Add(new wxStaticText(panel, wxID_ANY, "[-]"));
    panel->SetSizer(sizer);
    int enters = 0;
    field->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++enters; });
    int pageEnters = 0;
    panel->Bind(wxEVT_TEXT_ENTER, [&](wxCommandEvent&) { ++pageEnters; });
    for (const auto& c : cases) {
        NumericLocale locale(c.locale);
        ASSERT_TRUE(locale.Ok()) << c.locale << " must be generated on this machine";
        for (bool byEnter : {false, true}) {
            SCOPED_TRACE(std::string(c.locale) + " " + c.typed + (byEnter ? " Enter" : " focus lost"));
            ShownMessages().clear();
            enters = 0;
            pageEnters = 0;
            field->TransferDataToWindow();
            Type(field, c.typed);
            if (byEnter) {
                wxCommandEvent enter(wxEVT_TEXT_ENTER, field->GetId());
                enter.SetEventObject(field);
                enter.SetString(field->GetValue());
                field->GetEventHandler()->ProcessEvent(enter);
            } else {
                wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
                lost.SetEventObject(field);
                field->GetEventHandler()->ProcessEvent(lost);
            }
            Pump();
            EXPECT_DOUBLE_EQ(value, 1.1);
            EXPECT_EQ(field->GetValue(), wxString(c.locale[0] == 'd' ? "1,1" : "1.1"));
            EXPECT_FALSE(field->IsModified());
            EXPECT_EQ(enters, 0) << "the field's own handlers hear of no edit";
            EXPECT_EQ(pageEnters, 0) << "the page hears of no edit";
            ASSERT_EQ(ShownMessages().size(), 1u);
            EXPECT_TRUE(ShownMessages()[0].StartsWith("Safety factor [-]: ")) << ShownMessages()[0];
            EXPECT_TRUE(ShownMessages()[0].Contains(wxString::FromUTF8(c.message))) << ShownMessages()[0];
            // A later page transfer takes nothing and says nothing more.
            panel->TransferDataFromWindow();
            Pump();
            EXPECT_DOUBLE_EQ(value, 1.1);
            EXPECT_EQ(ShownMessages().size(), 1u);
        }
    }
    // A valid number is taken and passed on.
    NumericLocale english("en_GB.UTF-8");
    ShownMessages().clear();
    Type(field, "1.25");
    wxFocusEvent lost(wxEVT_KILL_FOCUS, field->GetId());
    lost.SetEventObject(field);
    field->GetEventHandler()->ProcessEvent(lost);
    Pump();
    EXPECT_DOUBLE_EQ(value, 1.25);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(ShownMessages().empty());
}

// The accepted numbers in words follow the field's range checks; a dialog's validation fails on
// a refused field, so that the dialog stays open.
TEST_F(ValidatorTest, RangeWordsAndDialogValidation)
{
    NumericLocale c("C");
    struct Case {
        int flags;
        const char* words;
    } cases[] = {
        {Validator::MinCheck | Validator::MaxCheck, "from 0.5 to 12"},
        {Validator::MinCheck, "of at least 0.5"},
        {Validator::MinCheckInclusive, "above 0.5"},
        {Validator::MaxCheck, "of at most 12"},
        {Validator::MinCheckInclusive | Validator::MaxCheckInclusive, "above 0.5 and below 12"},
        {0, ""},
    };
    for (const auto& k : cases) {
        double value = 1.0;
        DoubleValidator validator(&value, Significant, 3, k.flags, 0.5, 12.0, 0.0);
        EXPECT_EQ(validator.DescribeRange(), wxString(k.words)) << k.flags;
    }
    double value = 2.0;
    auto* field = MakeField(DoubleValidator(&value, Significant, 3, Validator::MinCheckInclusive, 0.0, 0.0, 0.0));
    Type(field, "0");
    EXPECT_FALSE(field->GetValidator()->Validate(panel)) << "0 is not above 0";
    EXPECT_DOUBLE_EQ(value, 2.0);
    Pump();
    ASSERT_EQ(ShownMessages().size(), 1u);
    EXPECT_TRUE(ShownMessages()[0].StartsWith("This field: 0 is outside the range. Enter a number above 0"))
        << ShownMessages()[0];
    Type(field, "0.5");
    EXPECT_TRUE(field->GetValidator()->Validate(panel));
    EXPECT_DOUBLE_EQ(value, 0.5);

    // A limit with more digits than the field shows: the value typed at it is taken as typed
    // (rounded up to two decimals it would lie above), one beyond it is refused.
    double time = 5.0;
    auto* limited = MakeField(DoubleValidator(&time, Fixed, 2, Validator::MinCheck | Validator::MaxCheck, 0.0,
                                              6.7127199, 0.0));
    Type(limited, "6.7127");
    EXPECT_TRUE(limited->GetValidator()->Validate(panel));
    EXPECT_DOUBLE_EQ(time, 6.7127);
    Type(limited, "6.72");
    EXPECT_FALSE(limited->GetValidator()->Validate(panel));
    EXPECT_DOUBLE_EQ(time, 6.7127);
}

// A copy paints its field's within-limits background as the control it now serves shows it,
// whether made by the copy constructor or by assignment onto a validator that served another
// field: keeping the old colour would paint the copied field in a foreign colour once its value
// returns inside its limits.
TEST_F(ValidatorTest, CopyTakesTheDefaultColourOfItsControl)
{
    double value = 1.0;
    auto* field = MakeField(DoubleValidator(&value, Fixed, 2, 0, 0.0, 10.0, 0.0));
    field->SetBackgroundColour(wxColour(255, 248, 208));
    auto* other = MakeField(DoubleValidator(&value, Fixed, 2, 0, 0.0, 10.0, 0.0));
    other->SetBackgroundColour(wxColour(200, 255, 200));
    auto* source = Of<DoubleValidator>(field);
    source->SetWindow(field);

    const DoubleValidator constructed(*source);
    DoubleValidator assigned;
    assigned.SetWindow(other);
    assigned.SetDefaultColor(wxColour(200, 255, 200));
    assigned = *source;
    DoubleValidator unattached;
    unattached.SetDefaultColor(wxColour(1, 2, 3));
    unattached = DoubleValidator();

    struct Case {
        const char* name;
        const Validator& copy;
        wxColour expected;
    };
    const Case cases[] = {
        {"copy constructor", constructed, wxColour(255, 248, 208)},
        {"assignment", assigned, wxColour(255, 248, 208)},
        {"assignment without a control", unattached, *wxWHITE},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.copy.GetDefaultColor(), c.expected) << c.name;
}

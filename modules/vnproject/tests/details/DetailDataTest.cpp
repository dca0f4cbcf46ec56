#include "support/FakeDatabase.h"

#include <vnproject/BoundedInput.h>
#include <vnproject/DetailData.h>
#include <vnproject/DisplayDetail.h>
#include <vnproject/UnitSystemManager.h>

#include <gtest/gtest.h>

#include <wx/log.h>

#include <fmt/format.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <utility>
#include <variant>
#include <vector>

using testsupport::kDegC;

namespace
{
DetailData Make(const char* type, const char* unit = "")
{
    return DetailData("liquid", "x", type, wxString::FromUTF8(unit));
}
} // namespace

TEST(DetailData, NewDetailIsEmptyAndInvalidWithoutNameAndClass)
{
    DetailData d;
    EXPECT_FALSE(d.IsOk());
    EXPECT_FALSE(d.GetBoolValue());
    EXPECT_EQ(d.GetRangeFlag(), 0);
    EXPECT_FALSE(d.HasChanged());
    EXPECT_FALSE(d.HasLimits());
    EXPECT_FALSE(DetailData("liquid", "?", "double", "").IsOk());
    EXPECT_TRUE(DetailData("liquid", "temp", "nonsense", "").IsOk());
}

TEST(DetailData, TypedGetterOnAnotherAlternativeThrowsWithTheDetailName)
{
    DetailData d("step", "count", "long", "");
    d.SetValue(3.5);
    EXPECT_DOUBLE_EQ(d.GetDoubleValue(), 3.5);
    try
    {
        d.GetLongValue();
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Detail count is not from type long");
    }
    try
    {
        d.GetStringValue();
        FAIL() << "no exception";
    }
    catch (const std::exception& e)
    {
        EXPECT_STREQ(e.what(), "Detail count is not from type wxString");
    }
}

TEST(DetailData, TextConversionFollowsTheTypeText)
{
    DetailData d = Make("double");
    d.SetValueFromString("12,5");
    EXPECT_DOUBLE_EQ(d.GetDoubleValue(), 125.0);
    d.SetValueFromString("12.5");
    EXPECT_DOUBLE_EQ(d.GetDoubleValue(), 12.5);
    d.SetValueFromString("12.5 kg");
    EXPECT_DOUBLE_EQ(d.GetDoubleValue(), 0.0);

    DetailData b = Make("bool");
    for (auto [text, expected] :
         {std::pair{"TRUE", true}, {"1", true}, {"yes", false}, {" true", false}, {"2", false}})
    {
        b.SetValueFromString(text);
        EXPECT_EQ(b.GetBoolValue(), expected) << text;
    }

    DetailData l = Make("long");
    l.SetValueFromString("-42");
    EXPECT_EQ(l.GetLongValue(), -42);
    l.SetValueFromString("4294967296"); // beyond 32 bits
    EXPECT_EQ(l.GetLongValue(), 0);
    l.SetValueFromString("7x");
    EXPECT_EQ(l.GetLongValue(), 0);
}

// A whole number is 32 bits wide wherever it is stored, so a wider one is kept at the nearest
// 32-bit number: what the detail holds is what its stored text reads back as.
TEST(DetailData, AWholeNumberBeyond32BitsIsHeldAtTheNearestItsTextReadsBack)
{
    constexpr long kMax = 2147483647L, kMin = -2147483647L - 1;
    const std::pair<long, long> cases[] = {
        {kMax + 1, kMax}, {std::numeric_limits<long>::max(), kMax}, {kMin - 1, kMin},
        {std::numeric_limits<long>::min(), kMin}, {kMax, kMax}, {kMin, kMin}, {-5, -5},
    };
    for (const auto& [given, held] : cases)
    {
        DetailData set = Make("long");
        set.SetValue(given);
        EXPECT_EQ(set.GetLongValue(), held) << given;
        DetailData read = Make("long");
        read.SetValueFromString(set.GetValueAsString());
        EXPECT_EQ(read.GetLongValue(), held) << given;

        DetailData limited = Make("long");
        limited.SetMinValue(std::numeric_limits<long>::min());
        limited.SetMaxValue(std::numeric_limits<long>::max());
        EXPECT_EQ(limited.GetMinLong(), kMin);
        EXPECT_EQ(limited.GetMaxLong(), kMax);
        limited.SetValueLimited(given);
        EXPECT_EQ(limited.GetLongValue(), held) << given;
    }
}

// A stored number that cannot be read is held as 0, and the toolkit's debug log names the text
// that was refused; an empty text is 0 without a word. The line goes to the toolkit's log, not
// to the application's.
TEST(DetailData, ANumberThatCannotBeReadIsNamedInTheDebugLog)
{
    class Recording : public wxLog
    {
    public:
        std::vector<std::pair<wxLogLevel, wxString>> lines;

    protected:
        void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
        {
            lines.emplace_back(level, msg);
        }
    };
    const struct
    {
        const char* type;
        const char* text;
        const char* line; // nullptr: nothing is logged
    } cases[] = {
        {"long", "3.7", "Invalid long value: 3.7"},
        {"long", "4294967296", "Invalid long value: 4294967296"},
        {"long", " 3.7 ", "Invalid long value:  3.7 "},
        {"long", "", nullptr},
        {"long", "-42", nullptr},
        {"double", "12.5 kg", "Invalid double value: 12.5 kg"},
        {"double", "", nullptr},
        {"double", "1,234.5", nullptr},
    };
    for (const auto& c : cases)
    {
        auto* log = new Recording;
        wxLog* previous = wxLog::SetActiveTarget(log);
        const wxLogLevel level = wxLog::GetLogLevel();
        wxLog::SetLogLevel(wxLOG_Max);
        DetailData d = Make(c.type);
        d.SetValue(99.0);
        d.SetValueFromString(c.text);
        wxLog::SetLogLevel(level);
        wxLog::SetActiveTarget(previous);
        if (c.line)
        {
            ASSERT_EQ(log->lines.size(), 1u) << c.type << " " << c.text;
            EXPECT_EQ(log->lines[0].first, wxLOG_Debug) << c.text;
            EXPECT_EQ(log->lines[0].second, c.line);
            if (d.IsLong())
                EXPECT_EQ(d.GetLongValue(), 0) << c.text;
            else
                EXPECT_EQ(d.GetDoubleValue(), 0.0) << c.text;
        }
        else
        {
            EXPECT_TRUE(log->lines.empty()) << c.type << " '" << c.text << "': " << log->lines[0].second;
        }
        delete log;
    }
}

TEST(DetailData, EmptyTextGivesTheZeroOfEachType)
{
    DetailData b = Make("bool"), l = Make("long"), d = Make("double"), s = Make("string"), t = Make("date");
    for (DetailData* x : {&b, &l, &d, &s, &t})
        x->SetValueFromString("");
    EXPECT_FALSE(b.GetBoolValue());
    EXPECT_EQ(l.GetLongValue(), 0);
    EXPECT_EQ(d.GetDoubleValue(), 0.0);
    EXPECT_TRUE(s.GetStringValue().empty());
    EXPECT_TRUE(t.GetDateValue().IsValid());
    EXPECT_EQ(t.GetDateValue().GetYear(), wxDateTime::Now().GetYear());
}

TEST(DetailData, ControlCharactersAreRemovedOnlyBySetValue)
{
    const wxString text =
        wxString("a") + wxUniChar(11) + "b" + wxUniChar(9) + "c" + wxUniChar(0x85) + wxUniChar(0x9F);
    DetailData s = Make("string");
    s.SetValue(text);
    EXPECT_EQ(s.GetStringValue(), wxString("ab") + wxUniChar(9) + "c" + wxUniChar(0x85));
    s.SetValueFromString(text);
    EXPECT_EQ(s.GetStringValue(), text);
}

TEST(DetailData, StorageTextOfDoublesIsLocaleFreeWith15Digits)
{
    DetailData d = Make("double");
    for (auto [value, text] : {std::pair{0.1, "0.1"},
                               {1234567.0, "1234567"},
                               {1.5e-20, "1.500000000000000e-20"},
                               {0.0, "0"},
                               {-2.25, "-2.25"}})
    {
        d.SetValue(value);
        EXPECT_EQ(d.GetValueAsString(), text);
    }
    EXPECT_TRUE(Make("int").GetValueAsString().empty());
}

TEST(DetailData, StorageTextReadsBackToTheSameDouble)
{
    DetailData d = Make("double");
    for (double v : {0.1, 1.0 / 3.0, 2.0 / 3.0 * 1e5, 123456.789012345, -9.87654321e-7, 6.02214076e23})
    {
        d.SetValue(v);
        DetailData back = Make("double");
        back.SetValueFromString(d.GetValueAsString());
        EXPECT_NEAR(back.GetDoubleValue(), v, std::abs(v) * 1e-14) << v;
        // Writing it again gives the same text: no drift over repeated saves.
        EXPECT_EQ(back.GetValueAsString(), d.GetValueAsString());
    }
}

// The storage text holds fifteen digits after the leading one for a number of at least one (and
// in exponent form), fifteen decimals below one. It is the same text when the number read back
// is written again (no drift over repeated saves), and the number read back differs from the
// stored one by no more than half its last digit.
TEST(DetailData, StorageTextHoldsFifteenSignificantDigitsAndStaysTheSameWhenWrittenAgain)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {{1482.6975432511576, "1482.697543251158"},
                          {0.16129032258064516, "0.161290322580645"},
                          {12.671976191799187, "12.67197619179919"},
                          {4.0000000000000373, "4.000000000000037"},
                          {9.9999999999999893, "9.999999999999989"},
                          {-0.0012345678901234567, "-0.001234567890123"},
                          {1.0 / 3.0, "0.333333333333333"},
                          {1.2345678901234567e20, "1.234567890123457e+20"},
                          {std::nextafter(1.0, 2.0), "1"},
                          {std::nextafter(0.1, 0.0), "0.1"}};
    for (const Case& c : cases)
    {
        DetailData d = Make("double");
        d.SetValue(c.value);
        EXPECT_EQ(d.GetValueAsString(), c.text) << c.value;
        DetailData back = Make("double");
        back.SetValueFromString(d.GetValueAsString());
        // Below one the text holds fifteen decimals: the error is then at most half the last one.
        EXPECT_NEAR(back.GetDoubleValue(), c.value, std::max(std::abs(c.value) * 1e-15, 5e-16)) << c.text;
        EXPECT_EQ(back.GetValueAsString(), d.GetValueAsString()) << c.value;
    }
}

// What is stored must be read again: an import refuses a number that is not finite or too small
// to be held in full, so such a result is stored as not computed, or as 0, and its text is a
// number of the detail's type.
TEST(DetailData, StorageTextOfANumberNoFileHoldsIsOneAnImportReads)
{
    struct Case
    {
        double value;
        const char* text;
    };
    const Case cases[] = {{std::nan(""), ""},
                          {HUGE_VAL, ""},
                          {-HUGE_VAL, ""},
                          {1e-320, "0"},
                          {-4.9e-324, "0"},
                          {2.2250738585072014e-308, "2.2250738585072014e-308"},
                          {-2.2250738585072014e-308, "-2.2250738585072014e-308"},
                          {1.7976931348623157e308, "1.7976931348623157e+308"},
                          {-1.7976931348623157e308, "-1.7976931348623157e+308"},
                          {1e300, "1.000000000000000e+300"}};
    for (const Case& c : cases)
    {
        DetailData d = Make("double");
        d.SetValue(c.value);
        EXPECT_EQ(d.GetValueAsString(), c.text) << c.value;
        EXPECT_TRUE(bounded_input::IsNumberOfType("double", d.GetValueAsString())) << c.value;
    }
}

TEST(DetailData, DatesStoreTheDayOnly)
{
    DetailData d = Make("date");
    d.SetValueFromString("2024-05-01T10:00");
    EXPECT_EQ(d.GetDateValue(), wxDateTime(1, wxDateTime::May, 2024));
    d.SetValue(wxDateTime(1, wxDateTime::May, 2024, 10, 30));
    EXPECT_EQ(d.GetValueAsString(), "2024-05-01");
    d.SetValueFromString("01.05.2024");
    EXPECT_EQ(d.GetDateValue().GetYear(), wxDateTime::Now().GetYear());
}

TEST(DetailData, LimitsKeepTheirAlternative)
{
    DetailData d = Make("long");
    d.SetMinValue(5L);
    EXPECT_FALSE(d.HasMinValue());
    EXPECT_EQ(d.GetMinLong(), 5);
    EXPECT_THROW(d.GetMinValue(), std::bad_variant_access);
    EXPECT_THROW(d.GetMaxLong(), std::bad_variant_access);
    EXPECT_TRUE(d.HasLimits());

    DetailData unlimited = Make("long");
    unlimited.SetValueLimited(7.0);
    EXPECT_DOUBLE_EQ(unlimited.GetDoubleValue(), 7.0);

    DetailData x = Make("double");
    x.SetMinValue(1.0);
    x.SetMaxValue(10.0);
    x.SetValueLimited(12.0);
    EXPECT_DOUBLE_EQ(x.GetDoubleValue(), 10.0);
    x.SetValueLimited(-3.0);
    EXPECT_DOUBLE_EQ(x.GetDoubleValue(), 1.0);
    x.SetValueLimited(4.0);
    EXPECT_DOUBLE_EQ(x.GetDoubleValue(), 4.0);

    DetailData y = Make("long");
    y.SetValue(3L);
    y.SetMinValue(1.0);
    y.SetMaxValue(2.0);
    EXPECT_THROW(y.SetValueLimited(5L), std::bad_variant_access);
    EXPECT_EQ(y.GetLongValue(), 3);
}

TEST(DetailData, RangeFlagOutsideMinusOneToOneIsIgnored)
{
    DetailData d("a", "b", "double", "", "1", 5, "2");
    EXPECT_EQ(d.GetRangeFlag(), 0);
    d.SetRangeFlag(-1);
    d.SetRangeFlag(2);
    EXPECT_EQ(d.GetRangeFlag(), -1);
    d.SetValue(9.0);
    d.ResetToDefault();
    EXPECT_DOUBLE_EQ(d.GetDoubleValue(), 2.0);
}

TEST(DetailData, PrecisionShrinksToTheMaximumLength)
{
    DetailData d = Make("double");
    d.SetValue(12345.678);
    EXPECT_EQ(d.GetValueAsString(6, 8), "1.235e+04");
    d.SetValue(12.5);
    EXPECT_EQ(d.GetValueAsString(6, 8), "12.5");
    EXPECT_EQ(DetailData::GetNumberLength(999.0), 3);
    EXPECT_TRUE(DetailData::IsPrecisionShrinkingPossible(6, 8, 5));
    EXPECT_FALSE(DetailData::IsPrecisionShrinkingPossible(6, 0, 5));
}

class DetailUnits : public ::testing::Test
{
protected:
    void SetUp() override { UnitSystemManager::Init(); }
};

TEST_F(DetailUnits, DisplayTextsConvertThroughTheUnitSystem)
{
    DetailData t("liquid", "temp", "double", wxString::FromUTF8(kDegC));
    t.SetValue(100.0);
    EXPECT_EQ(t.GetDisplayValueAsString("us"), "212");
    EXPECT_EQ(t.GetValueAsStringWithUnit("us", 6, 0), wxString::FromUTF8("212 \xC2\xB0"
                                                                         "F"));
    EXPECT_EQ(t.CreateUnitLabel("iso"), wxString::FromUTF8(" " + kDegC));
    EXPECT_EQ(Make("double").CreateUnitLabel("iso"), " ");
    EXPECT_THROW(t.GetDisplayValueAsString("nowhere"), std::out_of_range);
    EXPECT_TRUE(t.GetDisplayUnit("nowhere").empty());

    DetailData n("filter", "height", "long", "mm");
    n.SetValue(254L);
    EXPECT_EQ(n.GetDisplayValueAsString("us"), "10");
    EXPECT_EQ(n.LongToStringWithUnit("us"), "254 in");
}

TEST_F(DetailUnits, DisplayAndBackDoNotDrift)
{
    const SetDetailFromDisplay setter;
    const DisplayFromDetail display;
    for (const char* unit : {"\xC2\xB0"
                             "C",
                             "m3/h", "kPa", "mm", "m"})
    {
        DetailData d("x", "y", "double", wxString::FromUTF8(unit));
        for (double v : {-17.5, 0.0, 1.0 / 7.0, 250.125, 98765.4321})
        {
            d.SetValue(v);
            for (const char* system : {"iso", "us", "user"})
            {
                const double shown = display.GetValue(&d, system);
                setter.SetValue(&d, shown, system);
                EXPECT_NEAR(d.GetDoubleValue(), v, 1e-9 * std::max(1.0, std::abs(v)))
                    << unit << " " << system;
                // Through the display text as a user would type it back.
                setter.SetValue(&d, wxString::FromUTF8(fmt::format("{}", shown)), system);
                EXPECT_NEAR(d.GetDoubleValue(), v, 1e-9 * std::max(1.0, std::abs(v)))
                    << unit << " " << system;
                d.SetValue(v);
            }
        }
    }
}

// A typed text keeps its leading number when a unit with letters outside ASCII follows it,
// whatever character set the session runs in.
TEST_F(DetailUnits, ATypedTextKeepsItsLeadingNumberInEveryCharacterSet)
{
    const std::string saved = std::setlocale(LC_CTYPE, nullptr);
    const std::pair<const char*, double> cases[] = {{"20 \xC2\xB0" "C", 20.0}, {"12.5 m\xC2\xB3/h", 12.5},
                                                    {"7", 7.0}, {"\xC2\xB0" "C", 0.0}};
    for (const char* charset : {"C", "C.UTF-8"})
        for (const auto& [text, expected] : cases)
        {
            SCOPED_TRACE(std::string(charset) + " " + text);
            if (!std::setlocale(LC_CTYPE, charset))
                continue;
            DetailData d("x", "y", "double", "mm");
            d.SetValue(99.0);
            SetDetailFromDisplay().SetValue(&d, wxString::FromUTF8(text), "iso");
            std::setlocale(LC_CTYPE, saved.c_str());
            EXPECT_DOUBLE_EQ(d.GetDoubleValue(), expected);
        }
}

TEST_F(DetailUnits, ExemptUnitsStayInternal)
{
    const std::vector<wxString> exempt{wxString::FromUTF8(kDegC)};
    const DisplayFromDetail display(exempt);
    DetailData t("liquid", "temp", "double", wxString::FromUTF8(kDegC));
    t.SetValue(25.0);
    EXPECT_DOUBLE_EQ(display.GetValue(&t, "us"), 25.0);
    EXPECT_EQ(display.GetUnitLabel(&t, "us"), wxString::FromUTF8(kDegC));
    EXPECT_EQ(display.GetValueAsString(&t, "us"), "25");
    SetDetailFromDisplay(exempt).SetValue(&t, wxString("30.5abc"), "us");
    EXPECT_DOUBLE_EQ(t.GetDoubleValue(), 30.5);
    SetDetailFromDisplay().SetValue(&t, wxString("212"), "us");
    EXPECT_NEAR(t.GetDoubleValue(), 100.0, 1e-9);
    EXPECT_EQ(DisplayFromDetail().GetUnitLabel(&t, "us"), wxString::FromUTF8("\xC2\xB0"
                                                                             "F"));
}

TEST(DetailData, NotComputableReadsZeroShowsAndStoresEmptyUntilAValueComes)
{
    DetailData d = Make("double", "mg/l");
    d.SetValue(1.5);
    d.SetNotComputable();
    EXPECT_TRUE(d.IsNotComputable());
    EXPECT_EQ(d.GetDoubleValue(), 0.0);
    EXPECT_TRUE(d.GetValueAsString().empty());
    EXPECT_TRUE(d.GetValueAsString(2, 10).empty());
    EXPECT_TRUE(d.GetDisplayValueAsString("SI").empty());
    EXPECT_TRUE(d.GetValueAsStringWithUnit("SI", 2, 10).empty());

    // Stored as empty text, it reads back as not computable; a number clears it.
    DetailData stored("liquid", "x", "double", "mg/l", d.GetValueAsString(), 0, "0");
    EXPECT_TRUE(stored.IsNotComputable());
    stored.SetValueFromString("2.5");
    EXPECT_FALSE(stored.IsNotComputable());
    for (auto set : {+[](DetailData& x) { x.SetValue(0.0); }, +[](DetailData& x) { x.SetValueLimited(3.0); },
                     +[](DetailData& x) { x.ResetToDefault(); }})
    {
        DetailData x = stored;
        x.SetNotComputable();
        set(x);
        EXPECT_FALSE(x.IsNotComputable());
        EXPECT_FALSE(x.GetValueAsString().empty());
    }

    // A limited set that fails on limits of the other kind leaves the detail as it was.
    DetailData wrongLimits = Make("double", "mg/l");
    wrongLimits.SetMinValue(1L);
    wrongLimits.SetMaxValue(5L);
    wrongLimits.SetNotComputable();
    EXPECT_THROW(wrongLimits.SetValueLimited(3.0), std::bad_variant_access);
    wrongLimits.SetMinValue(1.0);
    wrongLimits.SetMaxValue(5.0);
    EXPECT_THROW(wrongLimits.SetValueLimited(3L), std::bad_variant_access);
    EXPECT_TRUE(wrongLimits.IsNotComputable());
    EXPECT_TRUE(wrongLimits.GetValueAsString().empty());
}

// Copies share what a detail is; each change of it (unit, limits, default, type, texts) must stay
// with the detail that made it, in either direction, and a moved-from detail stays what it was.
TEST(DetailData, ACopyAndItsOriginalChangeWhatTheyAreIndependently)
{
    DetailData original("pass", "recovery.rate", "double", "%", "75", 0, "70");
    original.SetMinValue(10.0);
    original.SetMaxValue(90.0);
    DetailData copy(original);
    copy.SetUnit("-");
    copy.SetMinValue(20.0);
    copy.SetMaxValue(80.0);
    copy.SetDefaultValueFromString("60");
    copy.SetRange("0..1");
    copy.SetLimitUnit("bar");
    copy.SetName("flow");
    copy.SetClass("stage");
    EXPECT_EQ(original.GetUnit(), "%");
    EXPECT_EQ(original.GetMinValue(), 10.0);
    EXPECT_EQ(original.GetMaxValue(), 90.0);
    EXPECT_EQ(original.GetRange(), "");
    EXPECT_FALSE(original.HasLimitUnit());
    EXPECT_EQ(original.GetName(), "recovery.rate");
    EXPECT_EQ(original.GetClass(), "pass");
    original.ResetToDefault();
    EXPECT_EQ(original.GetDoubleValue(), 70.0);
    copy.ResetToDefault();
    EXPECT_EQ(copy.GetDoubleValue(), 60.0);

    DetailData later(original);
    original.SetType("string");
    original.SetValue(wxString("text"));
    EXPECT_TRUE(later.IsDouble());
    EXPECT_EQ(later.GetValueAsString(), "70");
    EXPECT_TRUE(original.IsString());

    DetailData target;
    target = later;
    target.SetValue(1.5);
    EXPECT_EQ(later.GetDoubleValue(), 70.0);

    DetailData moved(std::move(later));
    EXPECT_EQ(moved.GetDoubleValue(), 70.0);
    EXPECT_EQ(later.GetName(), "recovery.rate");
    EXPECT_TRUE(later.IsOk());
    later = std::move(moved);
    EXPECT_EQ(moved.GetUnit(), "%");
    EXPECT_EQ(later.GetDoubleValue(), 70.0);
}

// A default detail shares its empty part with every other: naming one names no other.
TEST(DetailData, NamingADefaultDetailLeavesOtherDefaultsEmpty)
{
    DetailData a;
    DetailData b;
    a.SetClass("pass");
    a.SetName("flow");
    a.SetType("double");
    EXPECT_TRUE(a.IsOk());
    EXPECT_TRUE(a.IsDouble());
    EXPECT_FALSE(b.IsOk());
    EXPECT_FALSE(DetailData().IsOk());
    EXPECT_EQ(DetailData().GetType(), "");
}

// A unit system the program does not know is refused before anything is written: the detail keeps
// its value, and only the unit label, which has no value to lose, comes back empty.
TEST_F(DetailUnits, UnknownUnitSystemIsRefusedAndLeavesTheDetail)
{
    DetailData t("liquid", "temp", "double", wxString::FromUTF8(kDegC));
    t.SetValue(25.0);
    const DisplayFromDetail display;
    const SetDetailFromDisplay setter;
    EXPECT_THROW(display.GetValue(&t, "nowhere"), std::out_of_range);
    EXPECT_THROW(display.GetValueAsString(&t, "nowhere"), std::out_of_range);
    EXPECT_EQ(display.GetUnitLabel(&t, "nowhere"), "");
    EXPECT_THROW(setter.SetValue(&t, 40.0, "nowhere"), std::out_of_range);
    EXPECT_THROW(setter.SetValue(&t, wxString("40"), "nowhere"), std::out_of_range);
    EXPECT_DOUBLE_EQ(t.GetDoubleValue(), 25.0);

    // An exempt unit never asks the unit system, so the unknown name does no harm there.
    const std::vector<wxString> exempt{wxString::FromUTF8(kDegC)};
    EXPECT_DOUBLE_EQ(DisplayFromDetail(exempt).GetValue(&t, "nowhere"), 25.0);
    SetDetailFromDisplay(exempt).SetValue(&t, wxString("30"), "nowhere");
    EXPECT_DOUBLE_EQ(t.GetDoubleValue(), 30.0);

    // A detail that holds no double is refused by its own type check.
    DetailData text("liquid", "name", "string", "");
    EXPECT_THROW(display.GetValue(&text, "iso"), std::exception);
}

/*
 * Checks how NumberConverter turns text into doubles and doubles into text, and how
 * TemperatureConverter moves between its units. Parsing reports success through its return value
 * and hands the number out through a reference, which becomes 0 when the text is refused. Most
 * tests build their own converter: the default one writes a decimal point and no grouping, the one
 * built with (true, ',', '.') writes a decimal comma and points between groups. Only the test of
 * the process-wide instances works on objects that outlive it.
 */
#include <vncore/NumberConverter.h>
#include <vncore/TemperatureConverter.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <locale>
#include <sstream>
#include <limits>

TEST(NumberConverter, ParsesLocaleFreeWithGroupSeparatorsRemoved)
{
    const NumberConverter c;
    struct Case
    {
        const char* text;
        bool ok;
        double value;
    };
    // Group separators are dropped wherever they stand, with no check for groups of three, so
    // "1,5" reads as 15 and not as 1.5. Blanks around the number are accepted, other trailing
    // characters are not.
    for (const Case& k : {Case{"1,234.5", true, 1234.5}, Case{"1,5", true, 15}, Case{" 2.5 ", true, 2.5},
                          Case{"2.5x", false, 0}, Case{"", false, 0}, Case{"1e3", true, 1000},
                          Case{"-0.25", true, -0.25}, Case{"abc", false, 0}})
    {
        // Starting from 99 shows that a refused text really sets the value to 0 rather than
        // leaving it alone.
        double v = 99;
        EXPECT_EQ(c.TryParseDouble(k.text, v), k.ok) << k.text;
        EXPECT_DOUBLE_EQ(v, k.value) << k.text;
    }
}

// Numbers are read without a stream where that gives the same; these texts sit at the edges of
// that way, and each must read exactly as the stream reads it.
TEST(NumberConverter, ReadsEveryTextAsTheStreamReadsIt)
{
    const NumberConverter c;
    const char* texts[] = {"0.1", "0.30000000000000004", "123456789012345678901234567890", "1.", ".5", "-.5",
                           "-0", "1e308", "1e309", "-1e309", "1e-320", "1e-400", "2.2250738585072011e-308",
                           "4.9406564584124654e-324", "1e", "1e+", "+5", "1.2.3", "--1", "-", ".", "0x10",
                           "inf", "nan", "1E5", "7e-3", " 3", "3 ", "1d", "00012.5000"};
    for (const char* text : texts)
    {
        std::istringstream in(text);
        // The classic locale fixes the decimal point, whatever the global locale is at the time.
        in.imbue(std::locale::classic());
        double expected = 0.0;
        in >> expected;
        bool ok = !in.fail();
        if (ok)
        {
            in >> std::ws;
            // Only blanks may follow the number: "3 " passes, while "1.2.3" stops after 1.2 and
            // leaves ".3" unread. The end is asked for and not the stream's state, since skipping
            // blanks on a stream already at its end can set the fail bit.
            ok = in.eof();
        }
        // On overflow the stream stores the largest double, so "1e309" needs this reset to match
        // the converter's 0.
        if (!ok)
            expected = 0.0;
        double value = 99;
        EXPECT_EQ(c.TryParseDouble(text, value), ok) << text;
        // Comparing bytes tells -0 from 0, which == treats as equal, and demands the last bit of
        // values such as 0.30000000000000004.
        EXPECT_EQ(std::memcmp(&value, &expected, sizeof value), 0) << text << ": " << value << " " << expected;
    }
}

TEST(NumberConverter, CommaDecimalConverterParsesAndFormatsGrouped)
{
    const NumberConverter grouped(true, ',', '.');
    double v = 0;
    EXPECT_TRUE(grouped.TryParseDouble("1.234,5", v));
    EXPECT_DOUBLE_EQ(v, 1234.5);
    EXPECT_EQ(grouped.FormatFixed(1234.5, 2, false), "1.234,50");
    // -1234567.25 lies exactly between two results with one decimal, and the tie goes to the even
    // digit 2.
    EXPECT_EQ(grouped.FormatFixed(-1234567.25, 1, false), "-1.234.567,2");
}

// A negative value keeps its minus sign in fixed notation, also one that rounds to zero (a
// saturation of -0.001 % reads "-0.00"), as the standard formatting gives it.
TEST(NumberConverter, NegativeValuesKeepTheirMinusSign)
{
    const NumberConverter point;
    const NumberConverter comma(true, ',', '.');
    const struct {
        double value;
        int decimals;
        // Trimming comes after rounding: -0.0001 with 3 decimals is "-0.000", then loses its zeros
        // and the bare separator, leaving "-0".
        bool trim;
        const char* text;
        const char* commaText;
    } cases[] = {
        {-0.001, 2, false, "-0.00", "-0,00"},
        {-0.0049, 2, false, "-0.00", "-0,00"},
        {-0.0, 2, false, "-0.00", "-0,00"},
        {0.0, 2, false, "0.00", "0,00"},
        {0.001, 2, false, "0.00", "0,00"},
        {-0.4, 0, false, "-0", "-0"},
        {-0.0001, 3, true, "-0", "-0"},
        {-0.006, 2, false, "-0.01", "-0,01"},
        {-1e-7, 6, false, "-0.000000", "-0,000000"},
        {-1234.004, 2, false, "-1234.00", "-1.234,00"},
        {-std::numeric_limits<double>::infinity(), 2, false, "-inf", "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(point.FormatFixed(c.value, c.decimals, c.trim), c.text) << c.value;
        // This converter also groups, so -1234.004 gives "-1.234,00", while "-inf" has no digits
        // to group and stays as it is.
        EXPECT_EQ(comma.FormatFixed(c.value, c.decimals, c.trim), c.commaText) << c.value;
    }
}

TEST(NumberConverter, FormatSignificantChoosesFixedOrExponent)
{
    const NumberConverter c;
    EXPECT_EQ(c.FormatSignificant(0.1, 15), "0.1");
    EXPECT_EQ(c.FormatSignificant(1234567, 15), "1234567");
    // Five whole digits against a count of 3 give exponent notation, where the count means
    // decimals: 1.2345678e4 becomes 1.235e+04, four digits in all.
    EXPECT_EQ(c.FormatSignificant(12345.678, 3), "1.235e+04");
    EXPECT_EQ(c.FormatSignificant(123.456, 6), "123.456");
    EXPECT_EQ(c.FormatSignificant(0, 6), "0");
    EXPECT_EQ(c.FormatSignificant(1.5e-20, 15), "1.500000000000000e-20");
    EXPECT_EQ(c.FormatSignificant(-0.000123, 6), "-0.000123");
    // Small values switch to an exponent too, and there trailing zeros stay; -0.000123 above is
    // still written in fixed notation.
    EXPECT_EQ(c.FormatSignificant(0.0000012345, 6), "1.234500e-06");
    EXPECT_EQ(c.FormatSignificant(std::nan(""), 6), "nan");
    EXPECT_EQ(c.FormatSignificant(std::numeric_limits<double>::infinity(), 6), "inf");
    EXPECT_EQ(c.FormatSignificant(-std::numeric_limits<double>::infinity(), 6), "-inf");
    EXPECT_EQ(c.FormatSignificant(2.0, 0), "2");
    // A count of 99 is held to 15.
    EXPECT_EQ(c.FormatSignificant(1.0 / 3.0, 99), "0.333333333333333");
}

TEST(NumberConverter, SignificantDigitsCountEveryDigitNotTheDecimals)
{
    const struct {
        double value;
        // The decimals follow from the size of the value: 38.2613 has two whole digits, so 4
        // digits leave 2 decimals, "38.26". Fixed notation then drops trailing zeros (38.20
        // becomes "38.2"), while exponent notation keeps them ("1.50e-09").
        int digits;
        const char* text;
    } cases[] = {
        {38.2013, 4, "38.2"},       // 4 digits, not 4 decimals (38.201)
        {38.2613, 4, "38.26"},
        {1200.00001, 5, "1200"},    // the element editor's nominal permeate flow
        {0.0123449, 4, "0.01234"},
        {80.09232, 4, "80.09"},
        {9.9996, 4, "10"},          // rounding carries into a new place
        {12345.6, 3, "12346"},      // whole places are never dropped or written as an exponent
        {-2.71828, 3, "-2.72"},
        {0.000012345, 3, "0.0000123"},
        {1.5e-9, 3, "1.50e-09"},
        {2.5e17, 4, "2.500e+17"},
        {0.0, 4, "0"},
        {2.0, 0, "2"},
    };
    const NumberConverter c;
    for (const auto& t : cases)
        EXPECT_EQ(c.FormatSignificantDigits(t.value, t.digits), t.text) << t.value << " with " << t.digits;
    const NumberConverter german(true, ',', '.');
    // Four whole digits leave two of the six for decimals, 1234.57, and grouping comes on top.
    EXPECT_EQ(german.FormatSignificantDigits(1234.567, 6), "1.234,57");
    EXPECT_EQ(german.FormatSignificantDigits(0.5, 4), "0,5");
}

TEST(NumberConverter, FixedRoundsTiesToEvenAndTrimsOnlyAfterSeparator)
{
    const NumberConverter c;
    // 2.5 and 3.5 are exact in binary, so both are true ties and go to the even neighbour, one
    // down and one up.
    EXPECT_EQ(c.FormatFixed(2.5, 0, true), "2");
    EXPECT_EQ(c.FormatFixed(3.5, 0, true), "4");
    EXPECT_EQ(c.TrimTrailingZeros("12.500"), "12.5");
    EXPECT_EQ(c.TrimTrailingZeros("100.000"), "100");
    // Without a decimal separator the zeros belong to the whole number and must stay.
    EXPECT_EQ(c.TrimTrailingZeros("100"), "100");
    EXPECT_EQ(c.InsertGroupSeparators("1234567.5"), "1,234,567.5");
    // The sign does not count as a digit, otherwise a separator would follow it directly.
    EXPECT_EQ(c.InsertGroupSeparators("-123456"), "-123,456");
    EXPECT_EQ(c.InsertGroupSeparators("999"), "999");
    EXPECT_EQ(c.FormatScientific(1234.5, 2), "1.23e+03");
}

TEST(NumberConverter, ProcessWideInstancesTakeTheLatestSeparators)
{
    NumberConverter& plain = NumberConverter::GetInstance(',', '.');
    EXPECT_EQ(plain.FormatFixed(1234.5, 1, false), "1234,5");
    NumberConverter& grouped = NumberConverter::GetGroupedInstance('.', ',');
    EXPECT_EQ(grouped.FormatFixed(1234.5, 1, false), "1,234.5");
    // Asking with other separators returns the same object, so a reference kept from an earlier
    // call is shared with later callers.
    EXPECT_EQ(&plain, &NumberConverter::GetInstance('.', ','));
}

TEST(TemperatureConverter, ConvertsBetweenAllUnitsAndBack)
{
    const TemperatureConverter t;
    // Units are given by number: 0 is Kelvin, 1 Celsius and 2 Fahrenheit.
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToCelsius(273.15, 0), 0.0);
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToCelsius(212, 2), 100.0);
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToKelvin(25, 1), 298.15);
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToFahrenheit(100, 1), 212.0);
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToFahrenheit(273.15, 0), 32.0);
    // An unknown unit number leaves the value unconverted.
    EXPECT_DOUBLE_EQ(t.ConvertTemperatureToCelsius(42, 7), 42.0);
    for (int unit : {0, 1, 2})
        for (double c : {-40.0, 0.0, 25.0, 99.9})
            EXPECT_NEAR(t.ConvertTemperatureToCelsius(TemperatureConverter::FromCelsius(c, unit), unit), c,
                        1e-12);
}

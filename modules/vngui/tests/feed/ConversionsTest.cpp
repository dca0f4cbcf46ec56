/*
 * Pins the number, temperature and ion unit conversions to worked values, with attention to
 * converters shared by the process and to units that are not known.
 */
#include <vncore/IonTable.h>
#include <vncore/NumberConverter.h>
#include <vncore/TemperatureConverter.h>

#include <gtest/gtest.h>

#include <clocale>

namespace
{

TEST(NumberConversions, ProcessWideConvertersWithGermanSeparators)
{
    NumberConverter& plain = NumberConverter::GetInstance(',', '.');
    EXPECT_EQ(&plain, &NumberConverter::GetInstance(',', '.'));
    EXPECT_EQ(plain.FormatScientific(1234.5, 2), "1,23e+03");
    // Four places would give "12,5000"; the true flag drops the trailing zeros.
    EXPECT_EQ(plain.FormatFixed(12.5, 4, true), "12,5");

    NumberConverter& grouping = NumberConverter::GetGroupingInstance(',', '.');
    EXPECT_NE(&grouping, &plain);
    EXPECT_EQ(grouping.FormatFixed(1234567.891, 2, false), "1.234.567,89");
    double value = 0.0;
    EXPECT_TRUE(grouping.TryParseDouble("1.234,5", value));
    EXPECT_DOUBLE_EQ(value, 1234.5);

    // Returns the shared grouping converter to the point, which must leave the plain one on its
    // comma; the last line resets that one.
    NumberConverter::GetGroupingInstance('.', ',');
    EXPECT_EQ(plain.GetDecimalSeparator(), ',');
    NumberConverter::GetInstance('.', ',');
}

TEST(NumberConversions, UnderGermanLocaleTheFormatStaysExplicit)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "de_DE.UTF-8 not installed";
    const NumberConverter point(false, '.', ',');
    EXPECT_EQ(point.FormatFixed(0.5, 2, false), "0.50");
    EXPECT_EQ(point.FormatScientific(4.75, 16), "4.7500000000000000e+00");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(TemperatureConversions, FromCelsius)
{
    // Unit 2 is Fahrenheit, 20 * 1.8 + 32 = 68, and 0 is Kelvin; 1 and the unknown 7 return the
    // value unchanged.
    EXPECT_DOUBLE_EQ(TemperatureConverter::FromCelsius(20.0, 2), 68.0);
    EXPECT_DOUBLE_EQ(TemperatureConverter::FromCelsius(20.0, 0), 293.15);
    EXPECT_DOUBLE_EQ(TemperatureConverter::FromCelsius(20.0, 1), 20.0);
    EXPECT_DOUBLE_EQ(TemperatureConverter::FromCelsius(20.0, 7), 20.0);
}

TEST(IonUnitConversions, BetweenUnitsThroughMeql)
{
    // Calcium has charge 2, so one meq weighs about 20.04 mg and 40.08 mg/l make 2 meq/l.
    EXPECT_NEAR(IonTable::Instance().ConvertUnit(40.08, "ca", "mg/l", "meq/l"), 2.0, 1e-3);
    EXPECT_NEAR(IonTable::Instance().ConvertUnit(2.0, "ca", "meq/l", "mg/l"), 40.08, 2e-2);
    EXPECT_DOUBLE_EQ(IonTable::Instance().ConvertUnit(12.3, "ca", "mg/l", "mg/l"), 12.3);
    EXPECT_DOUBLE_EQ(IonTable::Instance().ConvertUnit(12.3, "ca", "furlong", "meq/l"), 12.3);
}

} // namespace

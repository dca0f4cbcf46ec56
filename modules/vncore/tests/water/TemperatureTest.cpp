/*
 * Checks unit conversion and comparison of temperatures, and the reading of a number from the
 * start of a text. The temperature cases build a value with its unit and read it back in another.
 * The number cases run under several global locales, a setting shared by the whole process, so the
 * old one is put back at the end.
 */
#include <vncore/StringToDouble.h>
#include <vncore/Temperature.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <locale>

#include <gtest/gtest.h>

TEST(Temperature, ConvertsBetweenUnits)
{
    // (77 - 32) x 5/9 = 25, and 25 + 273.15 = 298.15: the six checks take this one temperature
    // through each pair of units.
    EXPECT_NEAR(Temperature(77, Temperature::Fahrenheit).GetCelsius(), 25.0, 1e-12);
    EXPECT_NEAR(Temperature(25, Temperature::Celsius).GetKelvin(), 298.15, 1e-12);
    EXPECT_NEAR(Temperature(298.15, Temperature::Kelvin).GetFahrenheit(), 77.0, 1e-12);
    EXPECT_NEAR(Temperature(298.15, Temperature::Kelvin).GetCelsius(), 25.0, 1e-12);
    EXPECT_NEAR(Temperature(77, Temperature::Fahrenheit).GetKelvin(), 298.15, 1e-12);
    EXPECT_NEAR(Temperature(25, Temperature::Celsius).GetFahrenheit(), 77.0, 1e-12);
    EXPECT_DOUBLE_EQ(Temperature(25, Temperature::Celsius).GetCelsius(), 25.0);
    // Unknown unit codes leave the value as it is.
    EXPECT_DOUBLE_EQ(Temperature(12, 5).GetCelsius(), 12.0);
    EXPECT_DOUBLE_EQ(Temperature(12, 5).GetKelvin(), 12.0);
    EXPECT_DOUBLE_EQ(Temperature(12, 5).GetFahrenheit(), 12.0);
}

TEST(Temperature, ConvertToAndCompareByCelsius)
{
    const Temperature t(20, Temperature::Celsius);
    EXPECT_NEAR(t.ConvertTo(Temperature::Kelvin).value, 293.15, 1e-12);
    EXPECT_EQ(t.ConvertTo(Temperature::Kelvin).unit, Temperature::Kelvin);
    EXPECT_NEAR(t.ConvertTo(Temperature::Fahrenheit).value, 68.0, 1e-12);
    // An unknown code is still taken on as the unit, while the number stays 20.
    EXPECT_EQ(t.ConvertTo(7).unit, 7);
    EXPECT_DOUBLE_EQ(t.ConvertTo(7).value, 20.0);
    EXPECT_TRUE((t <=> Temperature(68, Temperature::Fahrenheit)) == 0);
    EXPECT_TRUE((t <=> Temperature(293.15, Temperature::Kelvin)) == 0);
    // 0 °F is about -17.8 °C, so equal numbers in different units must not compare equal.
    EXPECT_TRUE(Temperature(0, Temperature::Celsius) > Temperature(0, Temperature::Fahrenheit));
    const Temperature nan(std::numeric_limits<double>::quiet_NaN(), Temperature::Celsius);
    // NaN is neither less than, equal to nor greater than 20, hence a partial ordering.
    EXPECT_EQ(t <=> nan, std::partial_ordering::unordered);
}

TEST(StringToDouble, ReadsTheLeadingNumberWithADotWhateverTheLocale)
{
    // Sets the current global locale again, which changes nothing but returns it for the restore
    // below.
    const std::locale previous = std::locale::global(std::locale());
    for (const char* name : {"C", "en_US.UTF-8", "de_DE.UTF-8"})
    {
        try
        {
            // Installing a named locale also switches the C library's locale, where German has a
            // decimal comma.
            std::locale::global(std::locale(name));
        }
        catch (const std::runtime_error&)
        {
            continue; // locale not generated on this machine
        }
        EXPECT_DOUBLE_EQ(vncore::StringToDouble("3.75"), 3.75) << name;
        EXPECT_DOUBLE_EQ(vncore::StringToDouble("1,5"), 1.0) << name;
        // The dot is the decimal point even in German, and reading stops at the comma: 1.234, not
        // 1234.5.
        EXPECT_DOUBLE_EQ(vncore::StringToDouble("1.234,5"), 1.234) << name;
        EXPECT_DOUBLE_EQ(vncore::StringToDouble("  -2e3kg"), -2000.0) << name;
        EXPECT_DOUBLE_EQ(vncore::StringToDouble("abc"), 0.0) << name;
        EXPECT_DOUBLE_EQ(vncore::StringToDouble(""), 0.0) << name;
    }
    std::locale::global(previous);
}

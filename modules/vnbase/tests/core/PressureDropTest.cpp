#include <vnbase/curves/CurveCalculations.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

using namespace curve_calculations;

TEST(PressureDrop, WorkedValuesAndEquivalence)
{
    const PressureDrop drop(1.0);
    EXPECT_NEAR(drop(10.0, Condition(Temperature(20.0, Temperature::Celsius))), 8.448, 1e-3);
    EXPECT_DOUBLE_EQ(drop(0.0, Condition(Temperature(20.0, Temperature::Celsius))), 0.0);
    EXPECT_DOUBLE_EQ(drop(0.0, Condition(ViscosityAndTemperature(Temperature(2.0, 1), 30.0))), 0.0);
    const double water = drop(10.0, Condition(Temperature(293.15, Temperature::Kelvin)));
    const double liquid = drop(10.0, Condition(ViscosityAndTemperature(Temperature(WaterViscosity(20.0), 1), 20.0)));
    EXPECT_NEAR(water, liquid, 1e-9);
    EXPECT_THROW(drop(1.0, Condition()), std::bad_variant_access);
}

// The legend's figures take the program's decimal mark (the numeric locale), as the chart's axes
// and the parameter fields do.
TEST(PressureDrop, LegendTexts)
{
    const struct {
        const char* locale;
        Condition condition;
        const char* text;
    } cases[] = {
        {"C", Condition(Temperature(20.0, 1)), "20 \xC2\xB0" "C "},
        {"C", Condition(Temperature(12.5, 1)), "12.5 \xC2\xB0" "C "},
        {"C", Condition(ViscosityAndTemperature(Temperature(1.5, 1), 0.104)), "1.5 cP, 0.1 \xC2\xB0" "C "},
        {"de_DE.UTF-8", Condition(Temperature(20.0, 1)), "20 \xC2\xB0" "C "},
        {"de_DE.UTF-8", Condition(Temperature(12.5, 1)), "12,5 \xC2\xB0" "C "},
        {"de_DE.UTF-8", Condition(ViscosityAndTemperature(Temperature(1.5, 1), 0.104)),
         "1,5 cP, 0,1 \xC2\xB0" "C "},
    };
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_NE(std::setlocale(LC_NUMERIC, c.locale), nullptr) << "locale not generated";
        EXPECT_EQ(LegendText(c.condition), c.text);
    }
    std::setlocale(LC_NUMERIC, before.c_str());
}

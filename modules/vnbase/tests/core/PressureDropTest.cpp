#include <vnbase/curves/CurveCalculations.h>

#include <gtest/gtest.h>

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

TEST(PressureDrop, LegendTexts)
{
    EXPECT_EQ(LegendText(Condition(Temperature(20.0, 1))), "20 \xC2\xB0" "C ");
    EXPECT_EQ(LegendText(Condition(ViscosityAndTemperature(Temperature(1.5, 1), 0.104))),
              "1.5 cP, 0.1 \xC2\xB0" "C ");
}

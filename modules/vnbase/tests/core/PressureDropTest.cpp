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

// The legend's figures always carry "." as their decimal mark, also while the program writes its
// numbers with ",".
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
        {"de_DE.UTF-8", Condition(Temperature(12.5, 1)), "12.5 \xC2\xB0" "C "},
        {"de_DE.UTF-8", Condition(ViscosityAndTemperature(Temperature(1.5, 1), 0.104)),
         "1.5 cP, 0.1 \xC2\xB0" "C "},
    };
    // The number format the test found is put back however the test ends, also when a locale
    // is missing and the test stops at it.
    struct NumberFormatBack {
        const std::string before = std::setlocale(LC_NUMERIC, nullptr);
        ~NumberFormatBack() { std::setlocale(LC_NUMERIC, before.c_str()); }
    } back;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_NE(std::setlocale(LC_NUMERIC, c.locale), nullptr) << "locale not generated";
        EXPECT_EQ(LegendText(c.condition), c.text);
    }
}

namespace {
// Expands 1 % of the bed per m/h at 20 degrees Celsius, less in warmer water.
class LinearExpansion : public BedExpansionI {
public:
    double GetExpansion(double v, const Temperature& t) const override { return v * 0.01 * 20.0 / t.GetCelsius(); }
    std::string GetCoefficientText() const override { return "1"; }
    bool IsValid() const override { return true; }
};
} // namespace

// The bed expansion in percent for water; another liquid gives no curve; a condition without an
// alternative is refused as the pressure drop refuses it.
TEST(BedExpansion, PercentForWaterAndNothingForAnotherLiquid)
{
    const LinearExpansion resin;
    const BedExpansion expansion(resin);
    const struct {
        double velocity;
        Condition condition;
        double percent;
    } cases[] = {
        {10.0, Condition(Temperature(20.0, Temperature::Celsius)), 10.0},
        {10.0, Condition(Temperature(313.15, Temperature::Kelvin)), 5.0},
        {0.0, Condition(Temperature(20.0, Temperature::Celsius)), 0.0},
        {10.0, Condition(ViscosityAndTemperature(Temperature(2.0, Temperature::Celsius), 20.0)), 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(expansion(c.velocity, c.condition), c.percent, 1e-12) << c.velocity;
    EXPECT_THROW(expansion(1.0, Condition()), std::bad_variant_access);
}

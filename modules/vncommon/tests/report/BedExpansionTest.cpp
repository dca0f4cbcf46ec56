/*
 * Checks how BedExpansionByFunction turns a formula and a water temperature into a bed expansion,
 * and how it shows the coefficient as text. The tests build their objects through one helper with
 * a straight-line formula, so expected values can be worked out by hand; the last one also builds
 * an object from an error instead of a formula.
 */
#include <gtest/gtest.h>

#include <vncommon/report/BedExpansionByFunction.h>

#include <vncore/Temperature.h>

#include <cmath>

namespace
{
// The formula yields a percentage while GetExpansion returns a fraction: a0 = 0 and a1 = 2 at x =
// 10 give 20, which comes back as 0.2 at 20 degrees Celsius.
BedExpansionByFunction Linear(double a0, double a1)
{
    DBObjects::MathExpressionFormula formula;
    formula.xparam = "x";
    formula.formula = "a0 + a1 * x";
    formula.xminval = 0;
    formula.xmaxval = 100;
    formula.clampxmin = false;
    formula.clampxmax = false;
    formula.a[0] = a0;
    formula.a[1] = a1;
    return BedExpansionByFunction(formula);
}
} // namespace

TEST(BedExpansionByFunctionTest, ExpansionWithTemperatureCorrection)
{
    const BedExpansionByFunction expansion = Linear(0, 2);
    EXPECT_TRUE(expansion.IsValid());
    // At 20 degrees Celsius the correction is exactly 1.
    EXPECT_DOUBLE_EQ(expansion.GetExpansion(10, Temperature(20, Temperature::Celsius)), 0.2);
    // Colder water is more viscous and expands the bed more; warmer less.
    EXPECT_GT(expansion.GetExpansion(10, Temperature(10, Temperature::Celsius)), 0.2);
    EXPECT_LT(expansion.GetExpansion(10, Temperature(30, Temperature::Celsius)), 0.2);
    // The same temperature in other units gives the same result.
    const double at10 = expansion.GetExpansion(10, Temperature(10, Temperature::Celsius));
    EXPECT_NEAR(expansion.GetExpansion(10, Temperature(283.15, Temperature::Kelvin)), at10, 1e-12);
    EXPECT_NEAR(expansion.GetExpansion(10, Temperature(50, Temperature::Fahrenheit)), at10, 1e-12);
    // Vogel ratio at 10 degrees Celsius.
    EXPECT_NEAR(at10, 0.2 * std::exp(507.88 / (10 + 273.15 - 149.3) - 3.5306221758776513), 1e-12);
}

TEST(BedExpansionByFunctionTest, NonPositiveFormulaValuesGiveZero)
{
    // At x = 10 the line gives -30 + 20 = -10 and at x = 15 exactly 0, so both a negative value
    // and the boundary are covered.
    const BedExpansionByFunction negative = Linear(-30, 2);
    for (double t : {5.0, 20.0, 40.0})
    {
        EXPECT_EQ(negative.GetExpansion(10, Temperature(t, Temperature::Celsius)), 0.0);
        EXPECT_EQ(negative.GetExpansion(15, Temperature(t, Temperature::Celsius)), 0.0);
    }
}

TEST(BedExpansionByFunctionTest, CoefficientTextAndMissingFormula)
{
    // The text is the slope a1 without trailing zeros. With a non-zero a0 one coefficient cannot
    // describe the line, so the text is empty.
    EXPECT_EQ(Linear(0, 2.5).GetCoefficientText(), "2.5");
    EXPECT_EQ(Linear(0, 3).GetCoefficientText(), "3");
    EXPECT_EQ(Linear(1, 3).GetCoefficientText(), "");

    const BedExpansionByFunction none(
        vndb::Expected<DBObjects::MathExpressionFormula>::Error("No bed expansion coefficient found for resin: X"));
    EXPECT_FALSE(none.IsValid());
    EXPECT_EQ(none.GetCoefficientText(), "N/A");
    EXPECT_EQ(none.GetExpansion(10, Temperature(20, Temperature::Celsius)), 0.0);
}

/*
 * Pins the brine property functions in three ways: against reference values, by their trend along
 * concentration and temperature, and at input outside the table. The tests share no state, so they
 * run in any order.
 */
#include <vnmod_ca/BrineProperties.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace ca;

TEST(BrineProperties, ReferenceValuesOfWaterAndSaturatedBrine)
{
    EXPECT_NEAR(BrineDensity(0.0, 20.0), 0.9982, 2e-4);
    EXPECT_NEAR(BrineViscosity(0.0, 20.0), 1.002, 5e-3);
    // 26 % NaCl is about 311 g/l at 20 degC.
    EXPECT_NEAR(BrineGramsPerLitre(26.0), 311.3, 0.5);
    // There and back must agree to 1e-9, so changing one conversion without the other fails here.
    EXPECT_NEAR(BrineMassPercent(BrineGramsPerLitre(17.0)), 17.0, 1e-9);
    // Same point as the 311.3 g/l above: 0.26 x 1197.2 g/l = 311.3 g/l.
    EXPECT_NEAR(BrineDensity(BrineGramsPerLitre(26.0), 20.0), 1.1972, 1e-4);
    // Hot purified brine for the cells: 300 g/l at 60 degC.
    EXPECT_NEAR(BrineDensity(300.0, 60.0), 1.167, 0.01);
    EXPECT_NEAR(BrineViscosity(300.0, 60.0), 0.83, 0.08);
}

TEST(BrineProperties, FollowConcentrationAndTemperatureTheWayPhysicsSays)
{
    // Dissolved salt makes brine denser and more viscous; warming makes it lighter and thinner.
    for (double t : {5.0, 20.0, 40.0, 60.0, 80.0, 95.0})
    {
        double lastRho = 0.0, lastMu = 0.0;
        // The list ends just below saturation (about 311.3 g/l); beyond it the values stay
        // constant and the strict comparison would fail.
        for (double c : {0.0, 50.0, 100.0, 150.0, 200.0, 250.0, 300.0, 310.0})
        {
            const double rho = BrineDensity(c, t), mu = BrineViscosity(c, t);
            EXPECT_GT(rho, lastRho) << c << " g/l, " << t << " degC";
            EXPECT_GT(mu, lastMu) << c << " g/l, " << t << " degC";
            lastRho = rho;
            lastMu = mu;
        }
    }
    for (double c : {0.0, 100.0, 200.0, 300.0})
    {
        // Start values above any expected result, so the first temperature passes and only later
        // ones are really compared.
        double lastRho = 2.0, lastMu = 10.0;
        for (double t : {10.0, 20.0, 40.0, 60.0, 80.0, 100.0})
        {
            const double rho = BrineDensity(c, t), mu = BrineViscosity(c, t);
            EXPECT_LT(rho, lastRho) << c << " g/l, " << t << " degC";
            EXPECT_LT(mu, lastMu) << c << " g/l, " << t << " degC";
            lastRho = rho;
            lastMu = mu;
        }
    }
}

TEST(BrineProperties, OutOfRangeAndNonFiniteInputStayFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Exact zero is required; a NaN result would fail, since NaN equals nothing.
    EXPECT_EQ(BrineDensity(nan, 60.0), 0.0);
    EXPECT_EQ(BrineViscosity(300.0, nan), 0.0);
    // Above saturation and beyond the temperature range the table's edges hold.
    EXPECT_DOUBLE_EQ(BrineDensity(500.0, 60.0), BrineDensity(BrineGramsPerLitre(26.0), 60.0));
    EXPECT_DOUBLE_EQ(BrineViscosity(300.0, 150.0), BrineViscosity(300.0, 100.0));
    EXPECT_EQ(BrineMassPercent(-5.0), 0.0);
    // A zero density gives 0 instead of a division by zero.
    EXPECT_EQ(MgPerLitreToPpm(5.0, 0.0), 0.0);
    // 5 mg/l / 1.25 kg/l = 4 mg/kg.
    EXPECT_NEAR(MgPerLitreToPpm(5.0, 1.25), 4.0, 1e-12);
}

/*
 * Checks the viscosity calculator first on its own and then through FeedMedium, which limits a
 * temperature to the medium's range and works out the viscosity from it. The calculator tests go
 * through one helper that builds a fresh calculator for each call, so no state passes between
 * them. A result of exactly 0.0 means that no viscosity is available, which is why those cases
 * compare for equality rather than nearness.
 */
#include <vngui/feed/FeedMedium.h>
#include <vngui/feed/MediumViscosityCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>
#include <limits>

namespace
{

double At(const std::string& id, Temperature t, Temperature min = {0.0, Temperature::Celsius},
          Temperature max = {100.0, Temperature::Celsius})
{
    // The request takes the temperature last, after both limits, while this helper takes it before
    // them.
    return MediumViscosityCalculator().CalculateMediumViscosity({id, min, max, t});
}

TEST(MediumViscosity, ReferencePoints)
{
    const Temperature t20(20.0, Temperature::Celsius);
    EXPECT_NEAR(At("FM_WATER", t20), 0.93757, 5e-6);
    EXPECT_NEAR(At("FM_WATER", {0.0, Temperature::Celsius}), 1.563804, 1e-9);
    EXPECT_NEAR(At("FM_ETHANO", t20), 1.2226, 5e-5);
    EXPECT_NEAR(At("FM_METHANO", t20), 0.5891, 5e-5);
    EXPECT_NEAR(At("FM_ACETONE", t20), 0.3319, 5e-5);
    // The negative exponent makes this power grow without bound towards 0 C, so the range test
    // expects 0.0 for brine there.
    EXPECT_NEAR(At("FM_BRINE", t20), 28.876 * std::pow(20.0, -0.8237), 1e-12);
    EXPECT_NEAR(At("FM_ETHYL_ACE", t20), 0.5878 - 0.18, 1e-12);
    for (double t : {1.0, 20.0, 99.0})
        EXPECT_DOUBLE_EQ(At("FM_AIR", {t, Temperature::Celsius}), 0.018);
}

TEST(MediumViscosity, TableHoldsExactlyTheFourteenMediums)
{
    // In the map's byte order.
    const std::vector<std::string> expected = {
        "FM_ACETONE", "FM_AIR",     "FM_BRINE",   "FM_ETHANO",   "FM_ETHYL_ACE", "FM_ET_O_ET", "FM_HEPTANE",
        "FM_HEXANE",  "FM_ISOPROP", "FM_METHANO", "FM_METHYL_O", "FM_PHENO",     "FM_TRIGLYC", "FM_WATER"};
    // Ids are gathered in iteration order, so a missing, extra or misplaced entry fails the
    // comparison.
    std::vector<std::string> ids;
    for (const auto& [id, correlation] : MediumViscosityCorrelations())
        ids.push_back(id);
    EXPECT_EQ(ids, expected);
    // An id outside the table, the bare word of an older catalogue among them, has no correlation.
    const Temperature t20(20.0, Temperature::Celsius);
    for (const char* id : {"WATER", "FM_ETHANOL", "FM_WATER "})
        EXPECT_EQ(At(id, t20), 0.0) << id;
}

TEST(MediumViscosity, RangeAndUnits)
{
    // 68 F is 20 C and inside 0..100 C.
    EXPECT_NEAR(At("FM_WATER", {68.0, Temperature::Fahrenheit}), 0.93757, 5e-6);
    // The upper limit itself belongs to the range: 100 C gives a value, 100.01 C gives none.
    EXPECT_GT(At("FM_WATER", {100.0, Temperature::Celsius}), 0.0);
    EXPECT_EQ(At("FM_WATER", {100.01, Temperature::Celsius}), 0.0);
    EXPECT_EQ(At("FM_WATER", {-0.01, Temperature::Celsius}), 0.0);
    // NaN compares false with both limits, so a check that only rejects values below or above them
    // would let it through.
    EXPECT_EQ(At("FM_WATER", {std::numeric_limits<double>::quiet_NaN(), Temperature::Celsius}), 0.0);
    // With the limits reversed, 20 C is both below the minimum of 50 and above the maximum of 10.
    EXPECT_EQ(At("FM_WATER", {20.0, Temperature::Celsius}, {50.0, Temperature::Celsius},
                 {10.0, Temperature::Celsius}),
              0.0);
    EXPECT_EQ(At("fm_water", {20.0, Temperature::Celsius}), 0.0);
    EXPECT_EQ(At("", {20.0, Temperature::Celsius}), 0.0);
    // No finite value at 0 C: reported as none, not as infinity.
    EXPECT_EQ(At("FM_BRINE", {0.0, Temperature::Celsius}), 0.0);
    EXPECT_EQ(At("FM_METHYL_O", {0.0, Temperature::Celsius}), 0.0);
}

TEST(FeedMedium, LimitsTemperatureAndComputesViscosity)
{
    // One Data serves all four mediums below, so each case inherits the fields set before it and
    // their order matters.
    FeedMedium::Data data;
    data.mediumId = "FM_WATER";
    data.minTemperature = {5.0, Temperature::Celsius};
    data.maxTemperature = {40.0, Temperature::Celsius};
    data.temperature = {50.0, Temperature::Celsius};
    FeedMedium hot(data, std::make_unique<MediumViscosityCalculator>(),
                   std::make_unique<TemperatureConverter>());
    EXPECT_EQ(hot.GetData().limitedTemperature.value, 40.0);
    EXPECT_NEAR(hot.GetData().viscosity, At("FM_WATER", {40.0, Temperature::Celsius}), 1e-12);

    data.temperature = {32.0, Temperature::Fahrenheit}; // 0 C, below the range
    FeedMedium cold(data, std::make_unique<MediumViscosityCalculator>(),
                    std::make_unique<TemperatureConverter>());
    EXPECT_EQ(cold.GetData().limitedTemperature.value, 5.0);

    data.manualViscosity = true;
    data.viscosity = 3.5;
    FeedMedium manual(data, std::make_unique<MediumViscosityCalculator>(),
                      std::make_unique<TemperatureConverter>());
    EXPECT_EQ(manual.GetData().viscosity, 3.5);

    // The 3.5 left from the manual case must remain, since there is no calculator to replace it.
    data.manualViscosity = false;
    FeedMedium none(data, nullptr, std::make_unique<TemperatureConverter>());
    EXPECT_EQ(none.GetData().viscosity, 3.5);
}

} // namespace

// The module's results against engineering reference values: the sample plant's pressure,
// permeate and specific energy, pump power as Q dp / eta, the capacity and specific energy
// details, the Langelier index of the scaling calculation and its other formulas at their
// edges, and the unit of the chemical costs.
#include "RoTestSupport.h"

#include <vnmod_ro/ROLiquids.h>

#include <vncore/IonTable.h>

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Ca 100 mg/l and alkalinity 100 mg/l (both as CaCO3), NaCl up to 500 mg/l, 25 degC, pH 7.5,
// entered as the project's feed liquid 0 with its derived values.
void EnterLangelierWater(ROProject& project)
{
    const double nacl = (500.0 - 2.0 * 20.04 - 2.0 * 61.02) / (22.99 + 35.45);
    const double ph = 7.5;
    const double tk = 298.15;
    const double ionicStrength = 0.5 * (2.0 * 2.0 / 2.0 + 2.0 + 2.0 * nacl) / 1000.0;
    // Free CO2 of 2 meq/l bicarbonate at pH 7.5 with the activity-corrected first constant.
    const double pk1 = 356.3094 + 0.06091964 * tk - 21834.37 / tk - 126.8339 * std::log10(tk) + 1684915.0 / (tk * tk);
    const double s = std::sqrt(ionicStrength);
    const double co2 = 2.0 * std::pow(10.0, pk1 - 0.5 * s / (1.0 + 1.4 * s) - ph);
    const std::pair<const char*, double> meql[] = {{"ca", 2.0},  {"hco3", 2.0}, {"na", nacl},
                                                   {"cl", nacl}, {"co2", co2},  {"h.plus", 1000.0 * std::pow(10.0, -ph)},
                                                   {"oh.minus", HydroxideFromPh(tk, 500.0, ph)}};
    for (const auto& [ion, value] : meql)
        project.LiquidDetail(wxString("liquid/") + ion + ".meql", 0).SetValue(value);
    project.LiquidDetail("liquid/tds", 0).SetValue(500.0);
    project.LiquidDetail("liquid/ionic.strength", 0).SetValue(ionicStrength);
    project.LiquidDetail("scaling/recovery.rate", 0).SetValue(0.0);
    project.LiquidDetail("scaling/salt.passage", 0).SetValue(0.0);
    project.LiquidDetail("scaling/temperature", 0).SetValue(25.0);
    project.LiquidDetail("scaling/ph.adjusted", 0).SetValue(ph);
    project.LiquidDetail("scaling/chemical", 0).SetValue(wxString(""));
}

} // namespace

TEST(ReferenceResults, SamplePlantPressureQualityAndEnergy)
{
    // About 2000 mg/l brackish well water, 20 m3/h, 80 %, two stages at 20 degC: a brackish
    // plant needs 8-20 bar, gives permeate of 1-3 % of the feed salinity and uses 0.4-1 kWh/m3.
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ASSERT_TRUE(project->GetDesignSucceeded()) << project->GetDesignFailureReason();
    const double feedPressure = project->GetDouble("pass/pressure.feed", 1);
    EXPECT_GT(feedPressure, 800.0);
    EXPECT_LT(feedPressure, 2000.0);
    const double feedTds = project->GetDouble("stream/tds", 1, -1, -1, 0);
    const double permeateTds = project->GetDouble("stream/tds", 1, -1, -1, 5);
    EXPECT_GT(permeateTds, 0.005 * feedTds);
    EXPECT_LT(permeateTds, 0.03 * feedTds);
    const double energy = project->GetDouble("project/power.consumpt");
    EXPECT_GT(energy, 0.4);
    EXPECT_LT(energy, 1.0);

    // Pump power P = Q dp / (eta_pump eta_motor), kPa x m3/h / 3600 = kW.
    const double q = project->GetDouble("pass/hpp.flow.pump", 1);
    const double dp =
        project->GetDouble("pass/hpp.pressure.discharge", 1) - project->GetDouble("pass/hpp.pressure.suction", 1);
    const double eta =
        project->GetDouble("pass/hpp.efficiency.pump", 1) / 100.0 * project->GetDouble("pass/hpp.efficiency.motor", 1) / 100.0;
    EXPECT_NEAR(q, 20.0, 1e-6);
    EXPECT_NEAR(project->GetDouble("pass/hpp.motor.load", 1), q * dp / 3600.0 / eta, 1e-9);
    // The specific energy is per m3 of product; the capacity per day.
    const double product = project->GetDouble("pass/flow.total", 1);
    EXPECT_NEAR(product, 16.0, 0.05);
    EXPECT_NEAR(energy, project->GetDouble("project/power.total") / product, 1e-12);
    EXPECT_NEAR(project->GetDouble("cost/system.capacity"), 24.0 * product, 1e-9);
}

TEST(ReferenceResults, ScalingLangelierIndexOfATypicalWater)
{
    // The empirical (TDS chart) form: pHs = pCa + pAlk + K = 3.0 + 2.73 + 2.21 = 7.94, so at
    // pH 7.5 the index is -0.44 (textbook -0.3 to -0.45 by the activity convention).
    auto project = rotest::NewProject();
    EnterLangelierWater(*project);
    project->CalculateScaling(0);
    EXPECT_EQ(project->LiquidDetail("scaling/dosing", 0).GetDoubleValue(), 0.0);
    EXPECT_NEAR(project->LiquidDetail("scaling/ph", 0).GetDoubleValue(), 7.5, 0.01);
    EXPECT_NEAR(project->LiquidDetail("scaling/lsi", 0).GetDoubleValue(), -0.44, 0.05);
    // Concentrated four times (75 %, no passage) with the CO2 passing: pH up by log10 4 (a few
    // hundredths less, the saltier concentrate has a lower pK1'), calcium and alkalinity up
    // fourfold, so the index rises by about 1.8.
    project->LiquidDetail("scaling/recovery.rate", 0).SetValue(75.0);
    project->CalculateScaling(0);
    EXPECT_NEAR(project->LiquidDetail("scaling/ph", 0).GetDoubleValue(), 7.5 + std::log10(4.0) - 0.03, 0.02);
    EXPECT_NEAR(project->LiquidDetail("scaling/lsi", 0).GetDoubleValue(), -0.44 + 1.8, 0.15);
}

TEST(ReferenceResults, ChemicalCostIsDoseTimesPricePerTonne)
{
    // 3 mg/l of inhibitor at 2500 per tonne costs 0.0075 per m3 of feed, i.e. per m3 of product
    // times the feed/product ratio (1/0.8 in the sample).
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    project->Detail("cost/pre.dosing.inhibitor").SetValue(3.0);
    project->Detail("cost/pre.price.inhibitor").SetValue(2500.0);
    project->CalculateCost();
    const double ratio = project->GetDouble("pass/flow.feed", 1) / project->GetDouble("pass/flow.total", 1);
    EXPECT_NEAR(ratio, 1.25, 0.01);
    EXPECT_NEAR(project->GetDouble("cost/pre.cost.inhibitor"), 0.0075 * ratio, 1e-9);
}

TEST(ReferenceResults, ScalingOfTheLangelierWaterAtTheEdgesOfItsFormulas)
{
    const IonTable& table = IonTable::Instance();
    const auto value = [](ROProject& p, const char* name) { return p.LiquidDetail(name, 0).GetDoubleValue(); };
    // Silica at 25 degC is saturated at (2 x 25 + 65) mg/l times a pH factor: 1.7 - 0.1 pH below
    // 7, 1 up to 8, 1.125 pH - 8 from 8 on. Without recovery the concentrate's pH is the target's
    // but for the concentrate's own ionic strength.
    struct SilicaCase
    {
        double ph;
        double factor;
    };
    for (const SilicaCase& c : {SilicaCase{6.5, 1.05}, SilicaCase{7.5, 1.0}, SilicaCase{9.0, 2.125}}) {
        SCOPED_TRACE("silica at pH " + std::to_string(c.ph));
        auto project = rotest::NewProject();
        EnterLangelierWater(*project);
        project->LiquidDetail("liquid/sio2.meql", 0).SetValue(0.5);
        project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(c.ph);
        project->CalculateScaling(0);
        EXPECT_NEAR(value(*project, "scaling/ph"), c.ph, 0.02);
        const double expected = 100.0 * table.MeqlToMgl(0.5, "sio2") / (115.0 * c.factor);
        EXPECT_NEAR(value(*project, "scaling/sio2"), expected, 0.02 * expected);
    }

    // Recovery and salt passage 0: the concentrate is the dosed feed, 2 meq/l of bicarbonate
    // (122 mg/l, a little of it carbonate at pH 7.5); at 75 % without passage four times that.
    auto project = rotest::NewProject();
    EnterLangelierWater(*project);
    project->CalculateScaling(0);
    const double feedBicarbonate = value(*project, "scaling/hco3");
    EXPECT_NEAR(feedBicarbonate, table.MeqlToMgl(2.0, "hco3"), 0.5);
    project->LiquidDetail("scaling/recovery.rate", 0).SetValue(75.0);
    project->CalculateScaling(0);
    EXPECT_NEAR(value(*project, "scaling/hco3"), 4.0 * feedBicarbonate, 1e-9 * feedBicarbonate);
    project->LiquidDetail("scaling/recovery.rate", 0).SetValue(0.0);

    // At 0 degC the sulfates and the fluoride are 0 and the phosphate index is not formed, while
    // the calcite indices still are; at 25 degC every one of them is formed.
    const std::pair<const char*, double> salts[] = {{"so4", 2.0}, {"ba", 0.001}, {"sr", 0.02}, {"f", 0.05},
                                                    {"po4", 0.1}};
    for (const auto& [ion, meql] : salts)
        project->LiquidDetail(wxString("liquid/") + ion + ".meql", 0).SetValue(meql);
    for (const double t : {25.0, 0.0}) {
        SCOPED_TRACE("at " + std::to_string(t) + " degC");
        project->LiquidDetail("scaling/temperature", 0).SetValue(t);
        project->CalculateScaling(0);
        for (const char* name : {"scaling/caso4", "scaling/baso4", "scaling/srso4", "scaling/caf2"}) {
            if (t > 0.0)
                EXPECT_GT(value(*project, name), 0.0) << name;
            else
                EXPECT_EQ(value(*project, name), 0.0) << name;
        }
        EXPECT_EQ(project->LiquidDetail("scaling/ca3po42", 0).IsNotComputable(), t == 0.0);
        EXPECT_FALSE(project->LiquidDetail("scaling/lsi", 0).IsNotComputable());
        EXPECT_FALSE(project->LiquidDetail("scaling/sdsi", 0).IsNotComputable());
    }

    // No carbonate at all: the concentrate keeps the target pH, and the calcite indices cannot
    // be formed.
    project->LiquidDetail("scaling/temperature", 0).SetValue(25.0);
    for (const char* ion : {"hco3", "co3", "co2"})
        project->LiquidDetail(wxString("liquid/") + ion + ".meql", 0).SetValue(0.0);
    project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(6.8);
    project->CalculateScaling(0);
    EXPECT_DOUBLE_EQ(value(*project, "scaling/ph"), 6.8);
    EXPECT_TRUE(project->LiquidDetail("scaling/lsi", 0).IsNotComputable());
    EXPECT_TRUE(project->LiquidDetail("scaling/sdsi", 0).IsNotComputable());
}

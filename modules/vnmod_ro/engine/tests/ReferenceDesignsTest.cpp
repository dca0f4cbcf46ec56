// The membrane chemistry and the engine against engineering reference values: the Langelier
// index of a typical water, an 8-inch element at its test conditions and its temperature
// dependence, a brackish and a seawater design with their feed pressures and specific energies.
// The element data are those of the catalogue (salt factor calibrated to 1 at test conditions).

#include <cmath>

#include <gtest/gtest.h>

#include <vnroengine/MembraneChemistry.h>
#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

namespace
{

// Ca 100 mg/l and alkalinity 100 mg/l (both as CaCO3), NaCl up to a TDS of 500 mg/l, 25 degC, at a pH.
Liquid LangelierWater(double ph)
{
    Liquid w;
    w.flowRate = 1.0;
    w.temperature = Temperature(25.0, Temperature::Celsius);
    w.meql.ca.value = 2.0;
    w.meql.hco3.value = 2.0;
    const double nacl = (500.0 - 2.0 * 20.04 - 2.0 * 61.02) / (22.99 + 35.45);
    w.meql.na.value = nacl;
    w.meql.cl.value = nacl;
    w.ph = ph;
    w.CalculateCo2();
    w.UpdateCarbonateSpecies(false, 0.0);
    w.UpdateMglIons();
    w.UpdateTds();
    w.UpdateIonicStrength();
    w.CalculateScalingIndices();
    return w;
}

ROElementConfig CatalogueBrackishElement()
{
    ROElementConfig e = rofix::BrackishElement();
    e.saltFactor1C0 = 1.0266;
    return e;
}

ROElementConfig CatalogueSeawaterElement()
{
    ROElementConfig e = rofix::SeawaterElement();
    e.nominalArea = 37.2;
    e.saltFactor1C0 = 1.38141;
    return e;
}

// Sodium chloride test solution of the given mg/l at a flow.
Liquid TestSolution(double mgl, double flow, double celsius)
{
    const double naCl = 22.99 + 35.45;
    return rofix::Water({{"na", mgl * 22.99 / naCl}, {"cl", mgl * 35.45 / naCl}, {"hco3", 1.0}, {"co2", 0.5}}, flow,
                        celsius);
}

// Permeate flow (m3/d) of a new element at its test pressure with the test solution.
double RatedPermeate(const ROElementConfig& config, double celsius, double* rejection = nullptr)
{
    ROElementConfig c = config;
    c.fluxDeclineRatio = 0.0;
    c.saltPassageIncrease = 0.0;
    ROElement element(c);
    const Liquid feed =
        TestSolution(c.nominalFeedSalinity, c.nominalPermeateFlow / 24.0 / c.nominalRecovery, celsius);
    double pressure = c.nominalFeedPressure;
    EXPECT_TRUE(element.Solve(feed, pressure, 0.0, 1e-6));
    if (rejection)
        *rejection = 1.0 - element.GetPermeate().tds / feed.tds;
    return element.GetPermeate().flowRate * 24.0;
}

// Specific energy (kWh per m3 of permeate) of a high-pressure pump of 80 % with a 95 % motor
// that feeds the flow q at the pressure p (kPa) from 0 suction: P = Q dp / eta.
double PumpEnergy(double p, double q, double permeate)
{
    return p * q / 3600.0 / (0.80 * 0.95) / permeate;
}

} // namespace

TEST(ReferenceChemistry, LangelierIndexOfATypicalWater)
{
    // pHs = pK2 - pKs + p[Ca] + p[Alk] + 5 pfm = 1.85 + 3.0 + 2.7 + about 0.2 = 7.75-7.9 by the
    // activity convention; at pH 7.5 the water is slightly aggressive.
    const Liquid w = LangelierWater(7.5);
    EXPECT_NEAR(w.lsi, -0.3, 0.15);
    EXPECT_NEAR(w.ph, 7.5, 0.001);
    EXPECT_NEAR(w.rsi, 2.0 * (w.ph - w.lsi) - w.ph, 1e-9);
    EXPECT_NEAR(w.rsi, 8.1, 0.3);
    // The empirical index of the same water (TDS chart form): pHs 7.94.
    EXPECT_NEAR(w.lsiTds, -0.44, 0.05);
    // An aggressive water can dissolve a few mg/l of calcite.
    EXPECT_LT(w.ccpp, 0.0);
    EXPECT_GT(w.ccpp, -15.0);
}

TEST(ReferenceChemistry, IndexAndPrecipitationPotentialAgreeAroundSaturation)
{
    // Langelier index and precipitation potential describe the same calcite equilibrium: at
    // the saturation pH the potential is nearly 0, above it calcite precipitates, below it dissolves.
    const Liquid atSeven = LangelierWater(7.5);
    const double phs = 7.5 - atSeven.lsi;
    const Liquid saturated = LangelierWater(phs);
    EXPECT_NEAR(saturated.lsi, 0.0, 0.01);
    EXPECT_NEAR(saturated.ccpp, 0.0, 2.0);
    for (double dph : {-0.5, 0.5})
    {
        const Liquid w = LangelierWater(phs + dph);
        EXPECT_GT(w.lsi * dph, 0.0) << dph;
        EXPECT_GT(w.ccpp * dph, 0.0) << dph;
    }
}

TEST(ReferenceChemistry, AcidDoseOfAKnownAlkalinity)
{
    // 2 meq/l alkalinity lowered from pH 7.5 to 6.5 at 25 degC (pK1' 6.31): CT = 2.13 mmol/l,
    // the bicarbonate left is CT / (1 + 10^(pK1' - pH)) = 1.29 meq/l, so 0.71 meq/l of
    // alkalinity is neutralised by 35 mg/l of H2SO4 (49.04 mg/meq).
    Liquid w = LangelierWater(7.5);
    const double dose = w.AdjustPh(6.5, "H2SO4", 0.04904);
    EXPECT_NEAR(dose, 35.0, 0.1 * 35.0);
    EXPECT_NEAR(w.ph, 6.5, 1e-9);
}

TEST(ReferenceElement, BrackishElementAtItsTestConditions)
{
    // 40 m3/d and 99.5 % rejection at 1550 kPa, 2000 mg/l NaCl, 15 % recovery, 25 degC.
    double rejection = 0.0;
    const double q25 = RatedPermeate(CatalogueBrackishElement(), 25.0, &rejection);
    EXPECT_NEAR(q25, 40.0, 0.05 * 40.0);
    EXPECT_NEAR(rejection, 0.995, 0.003);
    // Water permeability changes by about 3 %/degC (2.5-3.5 %).
    const double q15 = RatedPermeate(CatalogueBrackishElement(), 15.0);
    const double q35 = RatedPermeate(CatalogueBrackishElement(), 35.0);
    const double perDegreeDown = 1.0 - std::pow(q15 / q25, 0.1);
    const double perDegreeUp = std::pow(q35 / q25, 0.1) - 1.0;
    EXPECT_GT(perDegreeDown, 0.025);
    EXPECT_LT(perDegreeDown, 0.035);
    EXPECT_GT(perDegreeUp, 0.02);
    EXPECT_LT(perDegreeUp, 0.035);
}

TEST(ReferenceElement, SeawaterElementAtItsTestConditions)
{
    // 28 m3/d and 99.75 % at 5520 kPa, 32000 mg/l NaCl, 8 % recovery, 25 degC. The element's
    // permeability comes from the same activity-corrected osmotic pressure of the test solution
    // that it meets in operation, so it delivers its rating (the test water here carries a
    // little bicarbonate besides the sodium chloride).
    double rejection = 0.0;
    const double q = RatedPermeate(CatalogueSeawaterElement(), 25.0, &rejection);
    EXPECT_NEAR(q, 28.0, 0.02 * 28.0);
    EXPECT_NEAR(rejection, 0.9975, 0.002);
}

TEST(ReferenceDesign, BrackishTwoStagePlant)
{
    // 100 m3/h permeate at 75 % from the brackish water (about 1700 mg/l), 12:6 vessels of six
    // elements, 25 l/m2h: 8-16 bar, permeate below 2 % of the feed, 0.4-1 kWh/m3.
    const ROElementConfig element = CatalogueBrackishElement();
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 100.0, 0.75, 25.0);
    p.stageCount = 2;
    d.passes.push_back(p);
    rofix::AddStage(d, element, 1, 1, 12, 6);
    rofix::AddStage(d, element, 1, 2, 6, 6);
    d.feed = rofix::BrackishWater(p.feedFlow, 25.0);
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& pass = r.passResults.at(0);
    EXPECT_NEAR(pass.averageFlux, 25.0, 0.5);
    EXPECT_GT(pass.feedPressure, 800.0);
    EXPECT_LT(pass.feedPressure, 1600.0);
    const double feedTds = design.GetPass(1)->GetLiquid(2)->tds;
    const double permeateTds = design.GetPass(1)->GetLiquid(4)->tds;
    EXPECT_LT(permeateTds, 0.02 * feedTds);
    EXPECT_GT(permeateTds, 0.002 * feedTds);
    const double energy = PumpEnergy(pass.feedPressure, d.passes[0].feedFlow, 100.0);
    EXPECT_GT(energy, 0.4);
    EXPECT_LT(energy, 1.0);
}

TEST(ReferenceDesign, SeawaterPlantAt45PercentRecovery)
{
    // 35 g/l seawater, 45 % recovery, 14 l/m2h with seven-element vessels: 55-65 bar is usual;
    // the water's osmotic pressure (2.48 MPa against 2.6-2.75 MPa of the tables) puts this model
    // a few bar lower. With an isobaric device the high-pressure pump carries about the permeate
    // flow: 2-3.5 kWh/m3 for pump and booster.
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 100.0, 0.45, 25.0);
    p.stageCount = 1;
    d.passes.push_back(p);
    rofix::AddStage(d, CatalogueSeawaterElement(), 1, 1, 27, 7);
    d.feed = rofix::Seawater(p.feedFlow, 25.0);
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& pass = r.passResults.at(0);
    EXPECT_GT(pass.feedPressure, 5000.0);
    EXPECT_LT(pass.feedPressure, 6600.0);
    // The concentrate leaves at 1-3 bar below the feed.
    EXPECT_GT(pass.feedPressure - pass.concentratePressure, 50.0);
    EXPECT_LT(pass.feedPressure - pass.concentratePressure, 300.0);
    const double permeateTds = design.GetPass(1)->GetLiquid(4)->tds;
    EXPECT_GT(permeateTds, 50.0);
    EXPECT_LT(permeateTds, 500.0);
    // High-pressure pump on the permeate flow plus a booster that lifts the rest by the losses
    // of the vessels and the exchanger (about 3 bar at 85 % x 95 %).
    const double concentrate = d.passes[0].feedFlow - 100.0;
    const double energy = PumpEnergy(pass.feedPressure, 100.0, 100.0) +
                          (pass.feedPressure - pass.concentratePressure + 100.0) * concentrate / 3600.0 /
                              (0.85 * 0.95) / 100.0;
    EXPECT_GT(energy, 1.8);
    EXPECT_LT(energy, 3.5);
}

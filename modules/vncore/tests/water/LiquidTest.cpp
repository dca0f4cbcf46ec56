#include <vncore/FeedRecords.h>
#include <vncore/IonTable.h>
#include <vncore/Liquid.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace
{

Liquid At25(double ph)
{
    Liquid l;
    l.temperature = Temperature(25, Temperature::Celsius);
    l.ph = ph;
    return l;
}

// The short analysis of a conductivity entered at t degC and pH 7.
Liquid FromConductivity(double t, double kappa)
{
    Liquid l;
    l.temperature = Temperature(t, Temperature::Celsius);
    l.ph = 7.0;
    l.inputMode = Liquid::ShortCond;
    l.conductivityShort = kappa;
    l.ApplyInputMode();
    return l;
}

// The order in which an entered analysis is completed and its derived values brought up to date.
void Complete(Liquid& l, bool balancePh = false)
{
    l.ApplyInputMode();
    l.BalanceIons(balancePh);
    l.UpdateTds();
    l.UpdateIonicStrength();
    l.CalculateIonGroupSums();
    l.CalculateCo2();
    l.UpdateMglIons();
    l.CalculateConductivity();
    l.CalculateOsmoticPressure();
    l.CalculateCalciumMagnesiumPpm();
    l.CalculateStrontiumPpm();
    l.CalculateBariumPpm();
    l.CalculateSummaryRatios();
}

void ExpectAllFinite(const Liquid& l)
{
    for (double v : {l.ph,
                     l.tds,
                     l.conductivity,
                     l.conductivity25,
                     l.osmoticPressure,
                     l.ionicStrength,
                     l.gsc,
                     l.gsa,
                     l.gs,
                     l.gh,
                     l.a1,
                     l.a2,
                     l.a1A3,
                     l.monoGsc,
                     l.naGsc,
                     l.khGsc,
                     l.caGsc,
                     l.khGh,
                     l.mgGh,
                     l.so4A1,
                     l.so4Gsa,
                     l.sio2A2,
                     l.a2A1a2,
                     l.alkalinity,
                     l.concCaMg,
                     l.concSr,
                     l.concBa,
                     l.sumCations,
                     l.sumAnions})
        EXPECT_TRUE(std::isfinite(v));
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_TRUE(std::isfinite(l.meql.Entry(i).value)) << Ions::EntryKey(i);
        EXPECT_TRUE(std::isfinite(l.mgl.Entry(i).value)) << Ions::EntryKey(i);
    }
}

} // namespace

TEST(LiquidRecords, Defaults)
{
    const Liquid l;
    EXPECT_EQ(l.inputMode, 0);
    EXPECT_EQ(l.temperature.unit, Temperature::Celsius);
    EXPECT_DOUBLE_EQ(l.temperature.value, 0.0);
    EXPECT_FALSE(l.calculationConfig.balanceAuto);
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_EQ(l.meql.Entry(i).unit, "meq/l");
        EXPECT_EQ(l.mgl.Entry(i).unit, "mg/l");
        EXPECT_EQ(l.enteredIons.Entry(i).unit, "meq/l");
    }
    for (const auto& o : l.optionalValues)
    {
        EXPECT_FALSE(o.enabled);
        EXPECT_DOUBLE_EQ(o.value, 0.0);
    }
    EXPECT_STREQ(Liquid::OptionalValueName(Liquid::OptTss), "tss");
    EXPECT_STREQ(Liquid::OptionalValueName(Liquid::OptClFree), "cl.free");
}

TEST(LiquidRecords, CopiesAreDeep)
{
    PerLiquidInput in;
    in.liquid.meql.na.value = 3;
    in.liquid.mgl.cl.unit = "g/l";
    in.liquid.optionalValues[Liquid::OptH2o2] = {0.4, true};
    in.liquid.calculationConfig.calculateCo2 = true;
    in.units.na = "mg/l";
    in.waterType = "well";
    PerLiquidInput copy = in;
    in.liquid.meql.na.value = 5;
    in.units.na = "ppm";
    EXPECT_DOUBLE_EQ(copy.liquid.meql.na.value, 3);
    EXPECT_EQ(copy.liquid.mgl.cl.unit, "g/l");
    EXPECT_TRUE(copy.liquid.optionalValues[Liquid::OptH2o2].enabled);
    EXPECT_TRUE(copy.liquid.calculationConfig.calculateCo2);
    EXPECT_EQ(copy.units.na, "mg/l");
    PerLiquidInput& self = copy;
    copy = self;
    EXPECT_EQ(copy.waterType, "well");
    EXPECT_DOUBLE_EQ(copy.liquid.meql.na.value, 3);

    FeedResult r;
    r.feedLiquids.push_back(copy.liquid);
    FeedResult moved = std::move(r);
    EXPECT_EQ(moved.feedLiquids.size(), 1u);
}

TEST(LiquidShortAnalysis, SodiumChlorideFromTds)
{
    Liquid l = At25(7.0);
    l.inputMode = Liquid::ShortTds;
    l.tdsShort = 500;
    l.meql.ca.value = 4; // replaced by the short analysis
    l.meql.hPlus.value = 1;
    l.ApplyInputMode();
    EXPECT_NEAR(l.mgl.na.value, 196.7, 0.05);
    EXPECT_NEAR(l.mgl.cl.value, 303.3, 0.05);
    EXPECT_NEAR(l.mgl.na.value + l.mgl.cl.value, 500.0, 1e-9);
    EXPECT_NEAR(l.meql.na.value, l.mgl.na.value / 22.99, 1e-12);
    EXPECT_DOUBLE_EQ(l.meql.ca.value, 0.0);
    EXPECT_DOUBLE_EQ(l.meql.hPlus.value, 0.0);
}

TEST(LiquidShortAnalysis, AcidWaterRaisesTheTds)
{
    Liquid l = At25(3.0);
    l.inputMode = Liquid::ShortTds;
    l.tdsShort = 10;
    l.ApplyInputMode();
    EXPECT_NEAR(l.mgl.cl.value, 35.45, 1e-3);
    EXPECT_NEAR(l.mgl.na.value, 0.0, 1e-3);
    EXPECT_NEAR(l.meql.cl.value, 1.0, 1e-4);
}

TEST(LiquidShortAnalysis, SodiumChlorideFromConductivityReproducesIt)
{
    for (double t : {5.0, 10.0, 25.0, 40.0})
        for (double kappa : {50.0, 1000.0, 20000.0})
        {
            Liquid l = FromConductivity(t, kappa);
            EXPECT_NEAR(l.meql.na.value, l.meql.cl.value, 1e-3) << t << " " << kappa;
            l.CalculateConductivity();
            // Hydrogen and hydroxide of pH 7 (not part of the result set) account for well
            // under 0.5 uS/cm.
            EXPECT_NEAR(l.conductivity, kappa, 0.5) << t << " " << kappa;
        }
}

// Back to 25 degC by the inverse of the conductivity's temperature factor. Multiplying by
// 1 + 0.022 (25 - t) at every temperature would leave no salt at all above 70.45 degC (a negative
// conductance, taken as 0) for a reading of hot condensate.
TEST(LiquidShortAnalysis, HotReadingGivesItsSaltBack)
{
    for (double t : {60.0, 75.0, 90.0})
        for (double kappa : {1000.0, 20000.0})
        {
            Liquid l = FromConductivity(t, kappa);
            EXPECT_GT(l.meql.na.value, 0.0) << t << " " << kappa;
            if (t > 70.45)
            {
                EXPECT_LT(1.0 + 0.022 * (25.0 - t), 0.0); // where the multiplied form leaves no salt
            }
            l.CalculateConductivity();
            EXPECT_NEAR(l.conductivity, kappa, 0.005 * kappa) << t << " " << kappa;
        }
}

TEST(LiquidShortAnalysis, ZeroConductivityLeavesOnlyTheBalanceOfThePh)
{
    Liquid acid = At25(4.0);
    acid.inputMode = Liquid::ShortCond;
    acid.ApplyInputMode();
    EXPECT_DOUBLE_EQ(acid.meql.na.value, 0.0);
    EXPECT_NEAR(acid.meql.cl.value, 0.1, 1e-4);

    Liquid base = At25(10.0);
    base.inputMode = Liquid::ShortCond;
    base.ApplyInputMode();
    EXPECT_NEAR(base.meql.na.value, 0.1, 2e-3);
    EXPECT_DOUBLE_EQ(base.meql.cl.value, 0.0);
}

TEST(LiquidShortAnalysis, OtherModesLeaveTheIonsAlone)
{
    for (int mode : {0, 3, -1})
    {
        Liquid l = At25(7);
        l.inputMode = mode;
        l.meql.ca.value = 2;
        l.mgl.ca.value = 40.08;
        l.tdsShort = 500;
        l.ApplyInputMode();
        EXPECT_DOUBLE_EQ(l.meql.ca.value, 2);
        EXPECT_DOUBLE_EQ(l.mgl.ca.value, 40.08);
        EXPECT_DOUBLE_EQ(l.meql.na.value, 0);
    }
}

TEST(LiquidShortAnalysis, EnteredTdsOnlyCompletesAndBalances)
{
    Liquid l = At25(7.5);
    l.inputMode = Liquid::ShortTds;
    l.tdsShort = 1200;
    Complete(l, true);
    EXPECT_NEAR(l.tds, 1200.0, 1e-6);
    EXPECT_NEAR(l.meql.naPlus.value + l.meql.clPlus.value, 0.0, 1e-3);
    EXPECT_NEAR(l.gsc, l.gsa, 1e-3);
    EXPECT_NEAR(l.naGsc, 100.0, 1e-9);
    EXPECT_GT(l.conductivity, 1500.0);
    EXPECT_GT(l.osmoticPressure, 0.0);
    ExpectAllFinite(l);

    Liquid c = At25(7.0);
    c.inputMode = Liquid::ShortCond;
    c.conductivityShort = 800;
    Complete(c, true);
    EXPECT_NEAR(c.conductivity, 800.0, 0.1);
    EXPECT_NEAR(c.gsc, c.gsa, 1e-3);
    ExpectAllFinite(c);
}

TEST(LiquidBalance, AddsSodiumOrChlorideAgainstTheExcess)
{
    Liquid l = At25(7);
    l.meql.ca.value = 3;
    l.meql.cl.value = 3.5;
    l.meql.clPlus.value = 9; // stale value of an earlier balance
    l.BalanceIons(false);
    EXPECT_DOUBLE_EQ(l.meql.naPlus.value, 0.5);
    EXPECT_DOUBLE_EQ(l.meql.clPlus.value, 0.0);
    EXPECT_DOUBLE_EQ(l.meql.sumCations, 3);
    EXPECT_DOUBLE_EQ(l.meql.sumAnions, 3.5);
    EXPECT_NEAR(l.tds, 3 * 20.04 + 3.5 * 35.45 + 0.5 * 22.99, 1e-9);

    l.meql.cl.value = 2.5;
    l.BalanceIons(false);
    EXPECT_DOUBLE_EQ(l.meql.naPlus.value, 0.0);
    EXPECT_DOUBLE_EQ(l.meql.clPlus.value, 0.5);

    // Hydrogen and hydroxide enter the difference only on request, never the tolerance.
    l.meql.cl.value = 3;
    l.meql.hPlus.value = 0.2;
    l.BalanceIons(false);
    EXPECT_DOUBLE_EQ(l.meql.clPlus.value, 0.0);
    l.BalanceIons(true);
    EXPECT_NEAR(l.meql.clPlus.value, 0.2, 1e-15);

    // Within 2e-5 of the sums nothing is added.
    l.meql.hPlus.value = 0;
    l.meql.cl.value = 3.00005;
    l.BalanceIons(false);
    EXPECT_DOUBLE_EQ(l.meql.naPlus.value, 0.0);
    EXPECT_DOUBLE_EQ(l.meql.clPlus.value, 0.0);
}

TEST(LiquidCo2, FromPhBicarbonateAndTemperature)
{
    // CO2 = hco3 10^-pH / K1 with K1 at the ionic strength of the water without its carbonate;
    // the strength stored afterwards includes the carbonate.
    const struct
    {
        double celsius, ph, sodium, bicarbonate, carbonate;
    } cases[] = {
        {25.0, 7.0, 2.4, 2.0, 0.4}, {10.0, 6.2, 5.0, 5.0, 0.0}, {40.0, 8.3, 30.0, 25.0, 5.0}, {25.0, 7.5, 1.0, 0.0, 1.0},
    };
    for (const auto& c : cases)
    {
        Liquid l = At25(c.ph);
        l.temperature = Temperature(c.celsius, Temperature::Celsius);
        l.meql.na.value = c.sodium;
        l.meql.hco3.value = c.bicarbonate;
        l.meql.co3.value = c.carbonate;
        l.CalculateCo2();
        const double t = c.celsius + 273.15;
        const double withoutCarbonate = 0.5 * (c.sodium + c.bicarbonate) / 1000.0;
        const double r = std::sqrt(withoutCarbonate) / (1 + 1.4 * std::sqrt(withoutCarbonate));
        const double k1 = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * r));
        EXPECT_NEAR(l.meql.co2.value, c.bicarbonate * std::pow(10.0, -c.ph) / k1, 1e-12) << c.celsius;
        EXPECT_NEAR(l.mgl.co2.value, IonTable::Instance().MeqlToMgl(l.meql.co2.value, "co2"), 1e-12);
        EXPECT_DOUBLE_EQ(l.meql.co3.value, c.carbonate);
        EXPECT_NEAR(l.ionicStrength, 0.5 * (c.sodium + c.bicarbonate + 2.0 * c.carbonate) / 1000.0, 1e-15);
    }
    // Without bicarbonate there is no CO2, also beside carbonate (the last case above).
    Liquid carbonateOnly = At25(9.0);
    carbonateOnly.meql.co3.value = 1.0;
    carbonateOnly.meql.co2.value = 3.0;
    carbonateOnly.CalculateCo2();
    EXPECT_DOUBLE_EQ(carbonateOnly.meql.co2.value, 0.0);

    Liquid none = At25(7.0);
    none.CalculateCo2();
    EXPECT_DOUBLE_EQ(none.meql.co2.value, 0.0);
}

// An acid water with little bicarbonate: pH 4.5 beside 0.05 meq/l gives 3.53 mmol/l CO2 at 25 degC
// (by hand: 0.05 x 10^-4.5 / K1, K1 = 10^-(6.3519 - 0.0035) = 4.48e-7 at an ionic strength of
// 0.05 mmol/l).
TEST(LiquidCo2, AcidWaterWithLittleBicarbonate)
{
    Liquid l = At25(4.5);
    l.meql.na.value = 0.05;
    l.meql.hco3.value = 0.05;
    l.CalculateCo2();
    EXPECT_NEAR(l.meql.co2.value, 3.53, 0.005);
}

// The pH of a water from its CO2 and bicarbonate (K1' co2 / hco3, as the membrane and softening
// chemistry take it) gives back the pH the CO2 was worked out from.
TEST(LiquidCo2, PhToCo2ToPhRoundTrip)
{
    for (const double ph : {6.0, 7.5, 9.0})
    {
        Liquid l = At25(ph);
        l.meql.na.value = 19.0;
        l.meql.hco3.value = 1.0; // I = 0.01 mol/l
        l.CalculateCo2();
        ASSERT_NEAR(l.ionicStrength, 0.01, 1e-15);
        const double r = CarbonicAcidActivityRoot(l.ionicStrength);
        const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * r));
        const double h = HydrogenBoundedByCo2Alone(k1 * l.meql.co2.value / l.meql.hco3.value, k1, l.meql.co2.value,
                                                   std::exp(LnIonProductOfWater(298.15, 0.0)));
        EXPECT_NEAR(-std::log10(h), ph, 1e-9);
    }
}

// A bicarbonate below 0 or not a number is refused (-0.19 meq/l gave a negative CO2).
TEST(LiquidCo2, NegativeOrNotANumberBicarbonateIsRefused)
{
    for (const double hco3 : {-0.19, std::nan("")})
    {
        Liquid l = At25(7.0);
        l.meql.hco3.value = hco3;
        EXPECT_THROW(l.CalculateCo2(), std::invalid_argument) << hco3;
    }
}

// At pH 0 a water of 2 meq/l bicarbonate held some 4.5e6 meq/l of CO2; a pH is refused
// unless 0 < pH < 14, wherever it is taken: CO2 from pH and the two short analyses.
TEST(LiquidCo2, ImpossiblePhIsRefusedWithAMessage)
{
    const auto co2 = [](Liquid& l) { l.CalculateCo2(); };
    const auto fromTds = [](Liquid& l)
    {
        l.inputMode = Liquid::ShortTds;
        l.tdsShort = 100.0;
        l.ApplyInputMode();
    };
    const auto fromConductivity = [](Liquid& l)
    {
        l.inputMode = Liquid::ShortCond;
        l.conductivityShort = 100.0;
        l.ApplyInputMode();
    };
    const std::function<void(Liquid&)> paths[] = {co2, fromTds, fromConductivity};
    for (const auto& path : paths)
    {
        for (double ph : {0.0, -1.0, 14.0, 15.0, std::nan("")})
        {
            Liquid l = At25(ph);
            l.meql.hco3.value = 2.0;
            try
            {
                path(l);
                FAIL() << "pH " << ph << " accepted, CO2 " << l.meql.co2.value;
            }
            catch (const std::invalid_argument& e)
            {
                EXPECT_NE(std::string(e.what()).find("pH"), std::string::npos) << e.what();
            }
            EXPECT_DOUBLE_EQ(l.meql.co2.value, 0.0) << ph;
        }
        for (double ph : {0.5, 7.0, 13.5})
        {
            Liquid l = At25(ph);
            l.meql.hco3.value = 2.0;
            EXPECT_NO_THROW(path(l)) << ph;
            EXPECT_TRUE(std::isfinite(l.meql.co2.value)) << ph;
        }
    }
}

TEST(LiquidSums, GroupSumsAndRatios)
{
    Liquid l = At25(7.2);
    Ions& m = l.meql;
    m.na.value = 2;
    m.naPlus.value = 0.5;
    m.k.value = 0.3;
    m.nh4.value = 0.2;
    m.ca.value = 3;
    m.mg.value = 1;
    m.sr.value = 0.1;
    m.cl.value = 2;
    m.so4.value = 1.5;
    m.no3.value = 0.5;
    m.clPlus.value = 0.1;
    m.hco3.value = 2;
    m.co3.value = 0.2;
    m.sio2.value = 0.3;
    m.co2.value = 0.4;
    l.CalculateIonGroupSums();
    EXPECT_NEAR(l.gh, 4.1, 1e-12);
    EXPECT_NEAR(l.a1, 4.1, 1e-12);
    EXPECT_NEAR(l.a2, 0.1 + 2 + 0.3 + 0.4, 1e-12);
    EXPECT_NEAR(l.gsc, 6.6 + 0.5, 1e-12);
    EXPECT_NEAR(l.gsa, l.a1 + l.a2, 1e-12);
    EXPECT_DOUBLE_EQ(l.gs, std::max(l.gsc, l.gsa));
    EXPECT_NEAR(l.a1A3, l.a1 / l.gsa * 100, 1e-12);
    EXPECT_NEAR(l.sumCations, 6.6, 1e-12);
    EXPECT_NEAR(l.sumAnions, 2 + 1.5 + 0.5 + 2 + 0.2, 1e-12);

    l.CalculateSummaryRatios();
    EXPECT_NEAR(l.monoGsc, 3.0 / 7.1 * 100, 1e-12);
    EXPECT_NEAR(l.naGsc, 2.5 / 7.1 * 100, 1e-12);
    EXPECT_NEAR(l.khGsc, 2 / 7.1 * 100, 1e-12);
    EXPECT_NEAR(l.caGsc, 3 / 7.1 * 100, 1e-12);
    EXPECT_NEAR(l.khGh, 2 / 4.1 * 100, 1e-12);
    EXPECT_NEAR(l.mgGh, 1 / 4.1 * 100, 1e-12);
    EXPECT_NEAR(l.so4A1, 1.5 / 4.1 * 100, 1e-12);
    EXPECT_NEAR(l.so4Gsa, 1.5 / l.gsa * 100, 1e-12);
    EXPECT_NEAR(l.sio2A2, 0.3 / l.a2 * 100, 1e-12);
    EXPECT_NEAR(l.a2A1a2, l.a2 / (l.a1 + l.a2) * 100, 1e-12);
    EXPECT_NEAR(l.alkalinity, 4.1 / 2, 1e-12);

    l.meql.ca.unit = "mg/l";
    EXPECT_THROW(l.CalculateIonGroupSums(), std::invalid_argument);
}

TEST(LiquidSums, PpmValuesAndSums)
{
    Liquid l = At25(7);
    l.meql.ca.value = 2;
    l.meql.mg.value = 1;
    l.meql.sr.value = 0.1;
    l.meql.ba.value = 0.01;
    l.meql.cl.value = 3.11;
    l.CalculateCalciumMagnesiumPpm();
    l.CalculateStrontiumPpm();
    l.CalculateBariumPpm();
    EXPECT_NEAR(l.concCaMg, 2 * 20.04 + 12.16, 1e-12);
    EXPECT_NEAR(l.concSr, 4.381, 1e-12);
    EXPECT_NEAR(l.concBa, 0.6867, 1e-12);
    EXPECT_NEAR(l.GetSumCations(), 3.11, 1e-12);
    EXPECT_NEAR(l.GetSumAnions(), 3.11, 1e-12);
    EXPECT_FALSE(l.HasHydrogenOrHydroxide());
    l.meql.ohMinus.value = 0.01;
    EXPECT_TRUE(l.HasHydrogenOrHydroxide());
    l.CalculatePhFromHydrogenOrHydroxide();
    EXPECT_NEAR(l.ph, 9.0, 1e-12);
}

TEST(LiquidEdgeCases, EmptyAnalysisGivesZerosNotNaN)
{
    Liquid l = At25(7);
    Complete(l, true);
    ExpectAllFinite(l);
    EXPECT_DOUBLE_EQ(l.tds, 0);
    EXPECT_DOUBLE_EQ(l.conductivity, 0);
    EXPECT_DOUBLE_EQ(l.osmoticPressure, 0);
    EXPECT_DOUBLE_EQ(l.alkalinity, 0);
    EXPECT_DOUBLE_EQ(l.naGsc, 0);
    EXPECT_DOUBLE_EQ(l.meql.naPlus.value, 0);
    l.CalculatePh();
    EXPECT_DOUBLE_EQ(l.ph, 0);
}

TEST(LiquidEdgeCases, AnalysisWithOnlySomeIonsIsBalanced)
{
    Liquid l = At25(7.8);
    l.meql.ca.value = 2.5;
    l.meql.hco3.value = 3.0;
    Complete(l, false);
    EXPECT_NEAR(l.meql.naPlus.value, 0.5, 1e-12);
    // The group sums were taken before the CO2 was derived.
    EXPECT_NEAR(l.gsc, l.gsa, 1e-9);
    EXPECT_GT(l.meql.co2.value, 0.0);
    ExpectAllFinite(l);
}

TEST(LiquidEdgeCases, BadInputGivesAClearError)
{
    Liquid negativeIon = At25(7);
    negativeIon.meql.so4.value = -1;
    try
    {
        negativeIon.ApplyInputMode();
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_NE(std::string(e.what()).find("so4"), std::string::npos) << e.what();
    }

    Liquid negativeTds = At25(7);
    negativeTds.inputMode = Liquid::ShortTds;
    negativeTds.tdsShort = -5;
    EXPECT_THROW(negativeTds.ApplyInputMode(), std::invalid_argument);

    Liquid negativeCond = At25(7);
    negativeCond.inputMode = Liquid::ShortCond;
    negativeCond.conductivityShort = -5;
    EXPECT_THROW(negativeCond.ApplyInputMode(), std::invalid_argument);

    Liquid frozen = At25(7);
    frozen.temperature = Temperature(0, Temperature::Kelvin);
    frozen.inputMode = Liquid::ShortTds;
    frozen.tdsShort = 100;
    EXPECT_THROW(frozen.ApplyInputMode(), std::invalid_argument);
    frozen.meql.hco3.value = 1;
    EXPECT_THROW(frozen.CalculateCo2(), std::invalid_argument);
}

TEST(LiquidEdgeCases, ComputedNegativeAmountsDoNotTurnIntoNaN)
{
    // Sets built by other calculations may hold small negative amounts; the properties
    // stay finite numbers.
    Liquid l = At25(7);
    l.meql.na.value = -2;
    l.meql.cl.value = -2;
    l.meql.hco3.value = 1;
    l.BalanceIons(false);
    l.UpdateIonicStrength();
    l.CalculateOsmoticPressure();
    l.CalculateConductivity();
    l.CalculateCo2();
    l.CalculatePh();
    EXPECT_TRUE(std::isfinite(l.ionicStrength));
    EXPECT_TRUE(std::isfinite(l.osmoticPressure));
    EXPECT_TRUE(std::isfinite(l.conductivity));
    EXPECT_TRUE(std::isfinite(l.meql.co2.value));
    EXPECT_TRUE(std::isfinite(l.ph));
    EXPECT_TRUE(std::isfinite(LnIonProductOfWater(298.15, -1.0)));
}

// pKw of the fit worked out by hand at two temperatures and two salinities (pure water and
// sea water of 35 g/l); pure water is within 0.01 of the tabled 14.535 at 10 degC and 13.995
// at 25 degC. The two-step form gives the same value bit for bit.
TEST(LiquidIonProductOfWater, FitAtTwoTemperaturesAndSalinities)
{
    struct Case
    {
        double kelvin, salinity, pkw;
    };
    const Case cases[] = {
        {283.15, 0.0, 14.5395}, {298.15, 0.0, 14.0012}, {283.15, 35.0, 13.8406},
        {298.15, 35.0, 13.2173}, {298.15, 0.5, 13.8817},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.kelvin << " K, " << c.salinity << " g/l");
        const double ln = LnIonProductOfWater(c.kelvin, c.salinity);
        EXPECT_NEAR(-ln / std::log(10.0), c.pkw, 5e-5);
        EXPECT_EQ(LnIonProductOfWater(IonProductOfWaterAt(c.kelvin), c.salinity), ln);
    }
}

// A salinity below zero (sets holding small negative amounts) counts as pure water in both
// terms of the fit, never as a value that is not a number nor as a salinity term of its own.
TEST(LiquidIonProductOfWater, SalinityBelowZeroCountsAsPureWater)
{
    for (double kelvin : {283.15, 298.15})
        for (double salinity : {-1e-12, -1.0, -35.0})
        {
            SCOPED_TRACE(testing::Message() << kelvin << " K, " << salinity << " g/l");
            EXPECT_EQ(LnIonProductOfWater(kelvin, salinity), LnIonProductOfWater(kelvin, 0.0));
            EXPECT_EQ(LnIonProductOfWater(IonProductOfWaterAt(kelvin), salinity),
                      LnIonProductOfWater(kelvin, 0.0));
        }
}

// A water whose hydrogen was bounded by its CO2 alone (1 mmol/l CO2 beside 0.001 meq/l
// bicarbonate at pH 4.68) is handed on with its carbon split at that pH: the next step, which
// works the CO2 out from pH and bicarbonate, finds the CO2 the water holds (0.047 mmol/l before)
// and the same carbon. A water whose CO2 already agrees with its pH stays as it is.
TEST(LiquidHandover, CarbonSplitAtThePhKeepsTheCo2ForTheNextStep)
{
    for (const double hco3 : {0.001, 0.01, 0.02})
    {
        SCOPED_TRACE(hco3);
        Liquid l = At25(4.68);
        l.meql.na.value = 0.03;
        l.meql.cl.value = 0.03 - hco3;
        l.meql.hco3.value = hco3;
        l.meql.co2.value = 1.0;
        l.meql.hPlus.value = 1000.0 * std::pow(10.0, -4.68);
        l.UpdateMglIons();
        l.SplitCarbonAtPh();
        EXPECT_NEAR(l.meql.co2.value + l.meql.hco3.value, 1.0 + hco3, 1e-12);
        EXPECT_GT(l.meql.co2.value, 0.97);
        EXPECT_NEAR(l.mgl.co2.value, IonTable::Instance().MeqlToMgl(l.meql.co2.value, "co2"), 1e-12);
        const double held = l.meql.co2.value;
        Liquid next = l;
        next.CalculateCo2();
        EXPECT_NEAR(next.meql.co2.value, held, 1e-9 * held);
        Liquid again = l;
        again.SplitCarbonAtPh();
        EXPECT_NEAR(again.meql.co2.value, held, 1e-12);
    }
}

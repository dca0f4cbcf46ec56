// Membrane water chemistry: concentrate and permeate ion sets, equilibria, indices, doses,
// pH adjustment, mixing and post-treatment.

#include <bit>
#include <cstdint>
#include <cmath>
#include <map>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include <vncore/IonTable.h>
#include <vnroengine/MembraneChemistry.h>
#include <vnroengine/MembraneIons.h>
#include <vnroengine/ROPass.h>

#include "../src/IonKernel.h"
#include "RoFixtures.h"

namespace
{

Ions SampleIons()
{
    Ions ions;
    for (int i = 0; i < Ions::Count; ++i)
        ions.Entry(i).value = 0.5 + 0.25 * i;
    return ions;
}

IonPassageCoefficients AllCoefficients(double k)
{
    IonPassageCoefficients c;
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
        c.Set(i, k);
    return c;
}

double Alkalinity(const Liquid& w)
{
    return w.meql.hco3.value + w.meql.co3.value + w.meql.b.value + w.meql.ohMinus.value - w.meql.hPlus.value;
}

} // namespace

TEST(MembraneIons, PlainConcentrateScalesEveryComputedEntry)
{
    const Ions feed = SampleIons();
    const Ions noPassage = ConcentrateIons(feed, 75.0, 0.0);
    const Ions fullPassage = ConcentrateIons(feed, 75.0, 100.0);
    for (auto m : {&Ions::na, &Ions::ca, &Ions::x1, &Ions::y2, &Ions::cl, &Ions::as5, &Ions::hPlus, &Ions::ohMinus,
                   &Ions::co2})
    {
        EXPECT_DOUBLE_EQ((noPassage.*m).value, 4.0 * (feed.*m).value);
        EXPECT_DOUBLE_EQ((fullPassage.*m).value, (feed.*m).value);
    }
    for (auto m : {&Ions::etaPlus, &Ions::morPlus, &Ions::naPlus, &Ions::clPlus})
        EXPECT_EQ((noPassage.*m).value, 0.0);
}

TEST(MembraneIons, PassageFamilyCopiesHydrogenHydroxideAndCo2)
{
    Ions feed = SampleIons();
    feed.hPlus.unit = "mg/l";
    feed.na.unit = "mg/l";
    const IonPassageCoefficients k = AllCoefficients(1.0);
    for (const Ions& r : {ConcentrateWithPassage(feed, k, 0.5, 0.01), PermeateWithPassage(feed, k, 0.5, 0.01),
                          ConcentrateFromPermeate(feed, PermeateWithPassage(feed, k, 0.5, 0.01), 0.5)})
    {
        EXPECT_EQ(r.hPlus.value, feed.hPlus.value);
        EXPECT_EQ(r.hPlus.unit, "mg/l");
        EXPECT_EQ(r.co2.value, feed.co2.value);
        EXPECT_EQ(r.ohMinus.value, feed.ohMinus.value);
        EXPECT_EQ(r.na.unit, "meq/l");
        for (auto m : {&Ions::x1, &Ions::x2, &Ions::y1, &Ions::y2, &Ions::etaPlus, &Ions::naPlus, &Ions::clPlus})
            EXPECT_EQ((r.*m).value, 0.0);
    }
}

TEST(MembraneIons, PermeatePassageIsCappedBelowTheFeed)
{
    const Ions feed = SampleIons();
    EXPECT_DOUBLE_EQ(PermeateWithPassage(feed, AllCoefficients(1.0), 0.5, 1.0).cl.value, 0.999 * feed.cl.value);
    EXPECT_DOUBLE_EQ(PermeateWithPassage(feed, AllCoefficients(0.01), 0.5, 1.0).cl.value, 0.015 * feed.cl.value);
    const Ions concentrate = ConcentrateFromPermeate(feed, PermeateWithPassage(feed, AllCoefficients(0.01), 0.3, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(concentrate.so4.value, feed.so4.value);
    // Mass balance of the two: feed = x permeate + (1 - x) concentrate, ion by ion.
    const double x = 0.4;
    const Ions p = PermeateWithPassage(feed, AllCoefficients(0.2), x, 0.05);
    const Ions c = ConcentrateFromPermeate(feed, p, x);
    EXPECT_NEAR(x * p.ca.value + (1 - x) * c.ca.value, feed.ca.value, 1e-12);
}

TEST(MembraneIons, CoefficientsRememberMissingKeys)
{
    const IonPassageCoefficients none(std::map<std::string, double>{});
    EXPECT_EQ(none.MissingKeys().size(), 22u);
    for (int i = 0; i < IonPassageCoefficients::Count; ++i)
        EXPECT_EQ(none[i], 0.0);
    auto map = std::map<std::string, double>{{"na", 1.0}, {"cl", 0.9}};
    const IonPassageCoefficients some(map);
    EXPECT_EQ(some[IonPassageCoefficients::Cl], 0.9);
    EXPECT_EQ(some.MissingKeys().size(), 20u);
    EXPECT_TRUE(rofix::TypicalPassage().MissingKeys().empty());
}

namespace
{

// Both conductivities of the kernel, below and above 25 degC (where the temperature factor takes
// its other branch), are those of the shared library, bit for bit.
void ExpectSameConductivities(const Ions& ions)
{
    for (double t : {17.5, 25.0, 40.0})
    {
        double conductivity = -1.0, conductivity25 = -1.0;
        ionkernel::Conductivities(ions, t, conductivity, conductivity25);
        EXPECT_EQ(std::bit_cast<std::uint64_t>(conductivity), std::bit_cast<std::uint64_t>(ions.CalculateConductivity(t)))
            << t;
        EXPECT_EQ(std::bit_cast<std::uint64_t>(conductivity25),
                  std::bit_cast<std::uint64_t>(ions.CalculateConductivity(25.0)));
    }
}

} // namespace

// The fast ion-set properties must give exactly what the shared library gives.
TEST(IonKernel, MatchesTheSharedIonSetOperations)
{
    // No conductance at all, and a sum that is negative: no conductivity.
    Ions negative;
    negative.na.value = -3.0;
    negative.cl.value = 1.0;
    for (const Ions& ions : {Ions(), negative})
        ExpectSameConductivities(ions);

    std::mt19937 rng(7);
    std::uniform_real_distribution<double> value(0.0, 50.0);
    for (int round = 0; round < 50; ++round)
    {
        Ions ions;
        for (int i = 0; i < Ions::Count; ++i)
            ions.Entry(i).value = round % 5 == 0 && i % 3 == 0 ? 0.0 : value(rng);
        EXPECT_EQ(ionkernel::Tds(ions), ions.CalculateTds());
        EXPECT_EQ(ionkernel::IonicStrength(ions), ions.CalculateIonicStrength());
        EXPECT_EQ(ionkernel::OsmoticPressure(ions, 17.5), ions.CalculateOsmoticPressure(17.5));
        ExpectSameConductivities(ions);
        Ions mgl("mg/l");
        ionkernel::ToMglInto(ions, mgl);
        const Ions expected = ions.ToMgl();
        for (int i = 0; i < Ions::Count; ++i)
        {
            EXPECT_EQ(mgl.Entry(i).value, expected.Entry(i).value) << Ions::EntryKey(i);
            EXPECT_EQ(mgl.Entry(i).unit, expected.Entry(i).unit);
        }
    }
}

// The element iteration's streams on plain arrays must leave a liquid exactly as the liquid
// operations they stand for would: carbonate update (from CO2 and bicarbonate, and from the total
// carbon), balance, osmotic pressure, and the mixing of permeates.
TEST(IonKernel, StreamsMatchTheLiquidOperations)
{
    const auto expectSame = [](const Liquid& a, const Liquid& b)
    {
        for (int i = 0; i < Ions::Count; ++i)
        {
            EXPECT_EQ(a.meql.Entry(i).value, b.meql.Entry(i).value) << Ions::EntryKey(i);
            EXPECT_EQ(a.meql.Entry(i).unit, b.meql.Entry(i).unit) << Ions::EntryKey(i);
            EXPECT_EQ(a.mgl.Entry(i).value, b.mgl.Entry(i).value) << Ions::EntryKey(i);
            EXPECT_EQ(a.mgl.Entry(i).unit, b.mgl.Entry(i).unit) << Ions::EntryKey(i);
        }
        EXPECT_EQ(a.meql.sumCations, b.meql.sumCations);
        EXPECT_EQ(a.meql.sumAnions, b.meql.sumAnions);
        EXPECT_EQ(a.tds, b.tds);
        EXPECT_EQ(a.ionicStrength, b.ionicStrength);
        EXPECT_EQ(a.ph, b.ph);
        EXPECT_EQ(a.osmoticPressure, b.osmoticPressure);
    };
    const struct
    {
        const char* name;
        Liquid water;
        double totalCarbonFactor; // total carbon for the update from it, times the water's own
    } cases[] = {
        {"brackish at 25 degC", rofix::BrackishWater(10.0), 1.3},
        {"brackish at 8 degC", rofix::BrackishWater(10.0, 8.0), 1.05},
        {"seawater", rofix::Seawater(10.0), 1.5},
        // Trivalent ions take their own activity coefficient.
        {"with aluminium, phosphate and arsenic",
         rofix::Water({{"ca", 60.0}, {"na", 300.0}, {"al", 0.4}, {"cl", 420.0}, {"so4", 120.0}, {"hco3", 180.0},
                       {"po4", 2.5}, {"as3", 0.05}, {"as5", 0.02}, {"co2", 8.0}},
                      10.0, 20.0),
         1.2},
        // No bicarbonate: the carbonate update only sums.
        {"without bicarbonate", rofix::Water({{"na", 200.0}, {"cl", 308.0}, {"co2", 5.0}}, 10.0, 25.0), 1.0},
        // No cations: the balance moves the anions alone.
        {"without cations", rofix::Water({{"cl", 300.0}, {"so4", 40.0}, {"hco3", 120.0}, {"co2", 5.0}}, 10.0, 25.0),
         1.1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const double t = c.water.temperature.GetCelsius();
        const ionkernel::CarbonateConstants constants(c.water.temperature.GetKelvin());
        for (bool fromTotal : {false, true})
        {
            const double totalCarbon = c.water.meql.GetTotalCarbonate() * c.totalCarbonFactor;
            Liquid expected = c.water;
            expected.UpdateCarbonateSpecies(fromTotal, totalCarbon);
            expected.meql.BalanceProportionally();
            expected.UpdateCarbonateSpecies(fromTotal, totalCarbon);
            expected.osmoticPressure = ionkernel::OsmoticPressure(expected.meql, t);

            ionkernel::Stream s;
            s.Take(c.water);
            ionkernel::UpdateCarbonateSpecies(s, constants, fromTotal, totalCarbon);
            ionkernel::BalanceProportionally(s);
            ionkernel::UpdateCarbonateSpecies(s, constants, fromTotal, totalCarbon);
            s.osmoticPressure = ionkernel::OsmoticPressure(s, t);
            EXPECT_EQ(s.osmoticPressure, expected.meql.CalculateOsmoticPressure(t));
            Liquid written = c.water;
            s.WriteTo(written, c.water.meql);
            expectSame(written, expected);

            // The strength terms the update leaves give the osmotic pressure of the stream as
            // it is; an update without solids moves the ions and strength alike and leaves
            // the solids.
            ionkernel::StrengthParts parts;
            ionkernel::Stream withParts;
            withParts.Take(c.water);
            ionkernel::UpdateCarbonateSpecies(withParts, constants, fromTotal, totalCarbon, true, true, &parts);
            EXPECT_EQ(ionkernel::OsmoticPressure(withParts, t, &parts), ionkernel::OsmoticPressure(withParts, t));
            ionkernel::Stream iterated, iteratedWithoutSolids;
            iterated.Take(c.water);
            iteratedWithoutSolids.Take(c.water);
            ionkernel::UpdateCarbonateSpecies(iterated, constants, fromTotal, totalCarbon, false);
            ionkernel::UpdateCarbonateSpecies(iteratedWithoutSolids, constants, fromTotal, totalCarbon, false, false,
                                              &parts);
            for (int i = 0; i < Ions::Count; ++i)
                EXPECT_EQ(iteratedWithoutSolids.meql[i], iterated.meql[i]) << Ions::EntryKey(i);
            EXPECT_EQ(iteratedWithoutSolids.ionicStrength, iterated.ionicStrength);
            EXPECT_EQ(iteratedWithoutSolids.tds, c.water.tds);
            EXPECT_EQ(ionkernel::OsmoticPressure(iteratedWithoutSolids, t, &parts),
                      ionkernel::OsmoticPressure(iterated, t));
        }

        // Two permeates of different flows mixed as the stages mix them.
        Liquid a = c.water, b = c.water;
        a.meql.MultiplyBy(0.01);
        b.meql.MultiplyBy(0.03);
        Ions sum;
        sum += ScaleIons(0.75, a.meql);
        sum += ScaleIons(0.25, b.meql);
        Liquid expected = c.water;
        expected.meql = sum;
        expected.UpdateCarbonateSpecies(false, 0.0);
        expected.meql.BalanceProportionally();
        expected.UpdateCarbonateSpecies(false, 0.0);
        expected.osmoticPressure = ionkernel::OsmoticPressure(expected.meql, t);
        double mixed[Ions::Count] = {};
        ASSERT_TRUE(ionkernel::AddScaled(mixed, 0.75, a.meql));
        ASSERT_TRUE(ionkernel::AddScaled(mixed, 0.25, b.meql));
        Liquid written = c.water;
        ionkernel::SettleMixedPermeate(mixed, written);
        expectSame(written, expected);
    }

    // A set whose unit texts the ion-set sum refuses is left to that sum (and its error).
    Ions grams("mg/l");
    double mixed[Ions::Count] = {};
    EXPECT_FALSE(ionkernel::AddScaled(mixed, 1.0, grams));
    for (double v : mixed)
        EXPECT_EQ(v, 0.0);

    // The ion product of water in two steps is the one-step value, bit for bit.
    for (double kelvin : {278.15, 298.15, 333.15})
        for (double salinity : {0.0, 0.5, 35.0})
            EXPECT_EQ(LnIonProductOfWater(IonProductOfWaterAt(kelvin), salinity),
                      LnIonProductOfWater(kelvin, salinity));
}

// A round of the element iteration on the sums of the ions gives what the round on the streams
// gives (concentrate osmotic pressure and solids, and what the carbonate updates write), but for
// rounding: with passages below and at their cap, with trivalent ions, for low and high
// recoveries; a water without bicarbonate is left to the streams.
TEST(IonKernel, RoundOnSumsAgreesWithTheStreams)
{
    const auto near = [](double a, double b) { return std::fabs(a - b) <= 1e-12 * std::max(std::fabs(a), std::fabs(b)); };
    const struct
    {
        const char* name;
        Liquid water;
        bool carbonate; // bicarbonate and CO2 to update
    } waters[] = {
        {"brackish", rofix::BrackishWater(10.0), true},
        {"brackish at 8 degC", rofix::BrackishWater(10.0, 8.0), true},
        {"seawater", rofix::Seawater(10.0), true},
        {"with aluminium, phosphate and arsenic",
         rofix::Water({{"ca", 60.0}, {"na", 300.0}, {"al", 0.4}, {"cl", 420.0}, {"so4", 120.0}, {"hco3", 180.0},
                       {"po4", 2.5}, {"as3", 0.05}, {"as5", 0.02}, {"co2", 8.0}},
                      10.0, 20.0),
         true},
        {"without bicarbonate", rofix::Water({{"na", 200.0}, {"cl", 308.0}, {"co2", 5.0}}, 10.0, 25.0), false},
    };
    const IonPassageCoefficients coefficients = rofix::TypicalPassage();
    for (const auto& w : waters)
        for (double recovery : {0.02, 0.3, 0.85})
            for (double factor : {0.002, 0.05, 0.4}) // the largest caps boron and arsenite
            {
                SCOPED_TRACE(std::string(w.name) + " at recovery " + std::to_string(recovery) + ", factor " +
                             std::to_string(factor));
                const double t = w.water.temperature.GetCelsius();
                const ionkernel::CarbonateConstants k(w.water.temperature.GetKelvin());
                const double feedCarbon = w.water.meql.GetTotalCarbonate();
                const double co2 = w.water.meql.co2.value;
                ionkernel::Stream feed;
                feed.Take(w.water);
                // The round on the streams, as the element forms it.
                ionkernel::Stream permeate = feed, concentrate = feed;
                ionkernel::PermeateWithPassage(feed.meql, coefficients, recovery, factor, permeate);
                ionkernel::UpdateCarbonateSpecies(permeate, k, false, 0.0, false, false);
                const double ct =
                    co2 + (feedCarbon - co2 -
                           recovery * (0.5 * permeate.meql[ionkernel::Co3] + permeate.meql[ionkernel::Hco3])) /
                              (1.0 - recovery);
                ionkernel::ConcentrateFromPermeate(feed.meql, permeate, recovery, concentrate);
                ionkernel::StrengthParts parts;
                ionkernel::UpdateCarbonateSpecies(concentrate, k, true, ct, false, true, &parts);
                const double osmotic = ionkernel::OsmoticPressure(concentrate, t, &parts);

                ionkernel::RoundSums sums;
                ionkernel::FormRoundSums(feed.meql, coefficients, sums);
                ionkernel::RoundMemory memory;
                double sumsOsmotic = 0.0, sumsTds = 0.0;
                const bool onSums =
                    ionkernel::RoundOnSums(sums, k, feedCarbon, recovery, factor, t, memory, sumsOsmotic, sumsTds);
                ASSERT_EQ(onSums, w.carbonate);
                if (!onSums)
                    continue;
                EXPECT_TRUE(near(sumsOsmotic, osmotic)) << sumsOsmotic << " " << osmotic;
                EXPECT_TRUE(near(sumsTds, concentrate.tds)) << sumsTds << " " << concentrate.tds;
                // Again from the memory of that round: the same values.
                double again = 0.0, againTds = 0.0;
                ASSERT_TRUE(ionkernel::RoundOnSums(sums, k, feedCarbon, recovery, factor, t, memory, again, againTds));
                EXPECT_TRUE(near(again, osmotic));

                // The last round: the streams' ions by ion, their carbonate from the sums.
                ionkernel::Stream lastPermeate = feed, lastConcentrate = feed;
                ionkernel::PermeateWithPassage(feed.meql, coefficients, recovery, factor, lastPermeate);
                ionkernel::ConcentrateFromPermeate(feed.meql, lastPermeate, recovery, lastConcentrate);
                ASSERT_TRUE(ionkernel::CarbonateOnSums(sums, k, feedCarbon, recovery, factor, memory, lastPermeate,
                                                       lastConcentrate));
                Liquid expected = w.water, written = w.water;
                for (const auto& [streamed, summed] :
                     {std::pair{&permeate, &lastPermeate}, std::pair{&concentrate, &lastConcentrate}})
                {
                    streamed->WriteTo(expected, w.water.meql);
                    summed->WriteTo(written, w.water.meql);
                    for (int i = 0; i < Ions::Count; ++i)
                        EXPECT_TRUE(near(written.meql.Entry(i).value, expected.meql.Entry(i).value))
                            << Ions::EntryKey(i) << " " << written.meql.Entry(i).value << " "
                            << expected.meql.Entry(i).value;
                    EXPECT_TRUE(near(written.ionicStrength, expected.ionicStrength));
                    EXPECT_TRUE(near(written.ph, expected.ph));
                }
            }
}

TEST(Equilibria, ConstantsOfPureWaterAt25C)
{
    Liquid w;
    w.temperature = Temperature(25.0, Temperature::Celsius);
    w.CalculateEquilibriumConstants();
    EXPECT_NEAR(w.pK1, 6.35, 0.01);
    EXPECT_NEAR(w.pK2, 10.33, 0.01);
    EXPECT_NEAR(w.pKw, 14.0, 0.01);
    EXPECT_NEAR(w.k1, std::pow(10.0, -w.pK1), 1e-18);
    EXPECT_NEAR(HydroxideFromIonProduct(298.15, 0.0, 7.0), 1e-4, 2e-6);
    // A TDS below zero counts as pure water, so the hydroxide stored is never a value that is
    // not a number.
    EXPECT_EQ(HydroxideFromIonProduct(298.15, -1000.0, 7.0), HydroxideFromIonProduct(298.15, 0.0, 7.0));
}

TEST(Equilibria, CarbonateUpdateKeepsWhatItIsGiven)
{
    Liquid w = rofix::BrackishWater(10.0);
    const double hco3 = w.meql.hco3.value, co2 = w.meql.co2.value;
    w.UpdateCarbonateSpecies(false, 0.0);
    EXPECT_EQ(w.meql.hco3.value, hco3);
    EXPECT_EQ(w.meql.co2.value, co2);
    EXPECT_NEAR(w.ph, 7.55, 0.05);
    EXPECT_NEAR(w.meql.hPlus.value, 1000.0 * std::pow(10.0, -w.ph), 1e-12);

    // From the total: CO2 and the total carbon stay, bicarbonate and pH follow.
    const double total = w.meql.GetTotalCarbonate() + 1.0;
    w.UpdateCarbonateSpecies(true, total);
    EXPECT_EQ(w.meql.co2.value, co2);
    EXPECT_NEAR(w.meql.GetTotalCarbonate(), total, 1e-6);
    EXPECT_GT(w.meql.hco3.value, hco3);
    EXPECT_GT(w.ph, 7.55);
}

TEST(ScalingIndices, NotComputableWithoutCalciumOrBicarbonate)
{
    for (const char* missing : {"ca", "hco3"})
    {
        std::map<std::string, double> ions{{"ca", 80.0}, {"na", 200.0}, {"cl", 300.0}, {"hco3", 200.0}, {"co2", 5.0}};
        ions[missing] = 0.0;
        Liquid w = rofix::Water(ions, 1.0, 25.0);
        w.ph = 7.5;
        w.CalculateScalingIndices();
        // No calcite saturation pH exists: the indices say so instead of a 0 that looks real;
        // the precipitation potential is a mass and is truly 0.
        EXPECT_FALSE(IsComputable(w.lsi)) << missing;
        EXPECT_FALSE(IsComputable(w.rsi));
        EXPECT_EQ(w.ccpp, 0.0);
        EXPECT_FALSE(IsComputable(w.lsiTds));
        EXPECT_FALSE(IsComputable(w.sdsi));
    }
}

TEST(ScalingIndices, SilicaSaturationFollowsPh)
{
    Liquid w = rofix::Water({{"sio2", 23.0}, {"na", 100.0}, {"cl", 150.0}}, 1.0, 25.0);
    w.ph = 7.5;
    w.CalculateScalingIndices();
    EXPECT_NEAR(w.saturationSio2, 23.0 / 115.0, 1e-9);
    w.ph = 9.0;
    w.CalculateScalingIndices();
    EXPECT_NEAR(w.saturationSio2, 23.0 / (115.0 * 2.125), 1e-9);
}

TEST(ScalingIndices, ConcentrateScalesWhereFeedDoesNot)
{
    Liquid feed = rofix::BrackishWater(10.0);
    feed.CalculateScalingIndices();
    Liquid concentrate = feed;
    concentrate.meql = ConcentrateIons(feed.meql, 75.0, 1.0);
    concentrate.meql.co2 = feed.meql.co2;
    concentrate.UpdateCarbonateSpecies(false, 0.0);
    concentrate.CalculateScalingIndices();
    EXPECT_GT(concentrate.lsi, feed.lsi);
    EXPECT_GT(concentrate.saturationCaso4, 3.0 * feed.saturationCaso4);
    EXPECT_GT(concentrate.ccpp, 0.0);
    EXPECT_NEAR(concentrate.rsi, 2 * (concentrate.ph - concentrate.lsi) - concentrate.ph, 1e-9);
}

TEST(ScalingIndices, PrecipitationPotentialSign)
{
    // Calcium 4 meq/l, bicarbonate 4 meq/l: saturated near pH 7.3; above it calcite
    // precipitates, below it the water dissolves calcite.
    const double t = 298.15;
    const double high = CalculateCcpp(t, 0.01, 4.0, 0.05, 4.0, 1000.0 * std::pow(10.0, -8.3), 0.002);
    const double low = CalculateCcpp(t, 0.01, 4.0, 0.0, 4.0, 1000.0 * std::pow(10.0, -6.5), 0.0);
    EXPECT_GT(high, 0.0);
    EXPECT_LT(low, 0.0);
    EXPECT_EQ(CalculateCcpp(t, 0.01, 0.0, 0.0, 4.0, 1e-4, 0.0), 0.0);
    EXPECT_EQ(CalculateCcpp(t, 0.01, 4.0, 0.0, 0.0, 1e-4, 0.0), 0.0);
}

TEST(Doses, BaseAndAcidChangeAlkalinityByTheirEquivalents)
{
    Liquid w = rofix::BrackishWater(10.0);
    const double na = w.meql.na.value, so4 = w.meql.so4.value, alk = Alkalinity(w), ph = w.ph;
    Liquid base = w;
    base.AddNaOH(40.0);
    EXPECT_NEAR(base.meql.na.value, na + 1.0, 1e-12);
    EXPECT_NEAR(base.mgl.na.value, (na + 1.0) * IonTable::Instance().GetEquivalentWeight("na"), 1e-9);
    EXPECT_NEAR(Alkalinity(base), alk + 1.0, 1e-3);
    EXPECT_GT(base.ph, ph);

    Liquid acid = w;
    acid.AddH2SO4(49.04);
    EXPECT_NEAR(acid.meql.so4.value, so4 + 1.0, 1e-12);
    EXPECT_NEAR(Alkalinity(acid), alk - 1.0, 1e-3);
    EXPECT_LT(acid.ph, ph);
    EXPECT_NEAR(acid.meql.GetTotalCarbonate(), w.meql.GetTotalCarbonate(), 1e-6);
}

TEST(Doses, EachChemicalRaisesItsIonByItsEquivalentsAndMovesAlkalinityAndCarbonAsItCarries)
{
    const IonTable& table = IonTable::Instance();
    const double mCa = table.GetMolarMass("ca"), mOh = table.GetMolarMass("oh.minus"),
                 mNa = table.GetMolarMass("na"), mHco3 = table.GetMolarMass("hco3"), mCl = table.GetMolarMass("cl");
    struct Case
    {
        const char* chemical;
        void (Liquid::*dose)(double);
        double amount;           // mg/l
        double equivalents;      // meq/l the dose brings
        IonValue Ions::*raised;  // the ion it raises
        double alkalinitySign;   // alkalinity moves by sign * equivalents
        double carbonSign;       // total carbon moves by sign * equivalents
        const char* key;
    };
    const Case cases[] = {
        {"HCl", &Liquid::AddHCl, 36.46, 1.0, &Ions::cl, -1.0, 0.0, "cl"},
        {"NaHCO3", &Liquid::AddNaHCO3, 84.0, 84.0 / (mNa + mHco3), &Ions::na, 1.0, 1.0, "na"},
        {"Ca(OH)2", &Liquid::AddCaOH2, 37.0, 2.0 * 37.0 / (mCa + 2.0 * mOh), &Ions::ca, 1.0, 0.0, "ca"},
    };
    const Liquid water = rofix::BrackishWater(10.0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.chemical);
        Liquid w = water;
        (w.*c.dose)(c.amount);
        EXPECT_NEAR((w.meql.*c.raised).value, (water.meql.*c.raised).value + c.equivalents, 1e-12);
        EXPECT_NEAR((w.mgl.*c.raised).value, table.MeqlToMgl((w.meql.*c.raised).value, c.key), 1e-9);
        EXPECT_NEAR(Alkalinity(w), Alkalinity(water) + c.alkalinitySign * c.equivalents, 1e-3);
        EXPECT_NEAR(w.meql.GetTotalCarbonate(), water.meql.GetTotalCarbonate() + c.carbonSign * c.equivalents,
                    1e-6);
        if (c.alkalinitySign > 0.0)
            EXPECT_GT(w.ph, water.ph);
        else
            EXPECT_LT(w.ph, water.ph);
    }

    // Calcium chloride brings as many equivalents of calcium as of chloride and leaves the
    // carbonate system and the pH alone.
    Liquid w = water;
    const double delta = 2.0 * 111.0 / (mCa + 2.0 * mCl);
    w.AddCaCl2(111.0);
    EXPECT_NEAR(w.meql.ca.value, water.meql.ca.value + delta, 1e-12);
    EXPECT_NEAR(w.meql.cl.value, water.meql.cl.value + delta, 1e-12);
    EXPECT_NEAR(w.mgl.ca.value, table.MeqlToMgl(w.meql.ca.value, "ca"), 1e-9);
    EXPECT_NEAR(w.mgl.cl.value, table.MeqlToMgl(w.meql.cl.value, "cl"), 1e-9);
    EXPECT_EQ(w.ph, water.ph);
    EXPECT_EQ(w.meql.hco3.value, water.meql.hco3.value);
    EXPECT_EQ(w.meql.co2.value, water.meql.co2.value);

    Liquid none = water;
    none.AddCaCl2(0.0);
    EXPECT_EQ(none.meql.ca.value, water.meql.ca.value);
    EXPECT_EQ(none.meql.cl.value, water.meql.cl.value);
}

TEST(Doses, NothingHappensWithoutCo2OrWithoutABracket)
{
    Liquid w = rofix::Water({{"na", 100.0}, {"cl", 154.0}, {"hco3", 10.0}}, 1.0, 25.0);
    w.ph = 7.0;
    const Liquid before = w;
    w.AddCo2(10.0);
    w.AddNaOH(40.0);
    EXPECT_EQ(w.meql.na.value, before.meql.na.value);
    EXPECT_EQ(w.mgl.co2.value, before.mgl.co2.value);
    EXPECT_EQ(w.ph, before.ph);

    // A target alkalinity far below any pH in [0, 14]: the residual is positive at both ends.
    Liquid b = rofix::BrackishWater(1.0);
    const Liquid original = b;
    EXPECT_FALSE(b.SolvePhByBisection(b.meql.GetTotalCarbonate(), -1e6));
    EXPECT_EQ(b.ph, original.ph);
    EXPECT_EQ(b.meql.hPlus.value, original.meql.hPlus.value);
    EXPECT_EQ(b.meql.hco3.value, original.meql.hco3.value);
}

TEST(Doses, Co2DosingAndStrippingMovePhOppositeWays)
{
    Liquid w = rofix::BrackishWater(1.0);
    Liquid more = w;
    more.AddCo2(20.0);
    EXPECT_NEAR(more.mgl.co2.value, w.mgl.co2.value + 20.0, 1e-9);
    EXPECT_LT(more.ph, w.ph);
    Liquid less = w;
    less.RemoveCo2(2.0);
    EXPECT_NEAR(less.mgl.co2.value, 2.0, 1e-9);
    EXPECT_GT(less.ph, w.ph);
    // CO2 is no part of the alkalinity: neither step moves it.
    EXPECT_NEAR(Alkalinity(less), Alkalinity(w), 1e-6);
    EXPECT_NEAR(Alkalinity(more), Alkalinity(w), 1e-6);
}

TEST(PhAdjustment, DosesTheChemicalWhateverItsSpelling)
{
    Liquid feed = rofix::BrackishWater(10.0);
    for (const char* name : {"h2so4", "H2SO4", " H2so4 "})
    {
        Liquid w = feed;
        const double dose = w.AdjustPh(6.5, name, 49.04);
        EXPECT_EQ(w.ph, 6.5) << name;
        EXPECT_GT(dose, 0.0);
        EXPECT_NEAR(w.meql.so4.value - feed.meql.so4.value, dose / 49.04 / 1000.0, 1e-12);
        EXPECT_NEAR(w.meql.GetTotalCarbonate(), feed.meql.GetTotalCarbonate(), 1e-9);
    }
    Liquid hcl = feed;
    EXPECT_GT(hcl.AdjustPh(6.5, "HCl", 36.46), 0.0);
    EXPECT_GT(hcl.meql.cl.value, feed.meql.cl.value);
    Liquid caustic = feed;
    EXPECT_GT(caustic.AdjustPh(8.5, "naoh", 40.0), 0.0);
    EXPECT_GT(caustic.meql.na.value, feed.meql.na.value);
}

TEST(PhAdjustment, NeverMovesThePhWithoutDosing)
{
    const Liquid feed = rofix::BrackishWater(10.0);
    struct Case
    {
        const char* chemical;
        double target;
    };
    for (const Case& c : {Case{"citric acid", 6.5}, Case{"", 6.5}, Case{"h2so4", 8.5}, Case{"naoh", 6.0}})
    {
        Liquid w = feed;
        EXPECT_EQ(w.AdjustPh(c.target, c.chemical, 49.04), 0.0) << c.chemical;
        EXPECT_EQ(w.ph, feed.ph) << c.chemical;
        EXPECT_EQ(w.meql.hco3.value, feed.meql.hco3.value);
        EXPECT_EQ(w.meql.so4.value, feed.meql.so4.value);
    }
}

TEST(Mixing, FlowsAndIonLoadsAdd)
{
    Liquid a = rofix::BrackishWater(3.0);
    Liquid b = rofix::Water({{"na", 10.0}, {"cl", 15.0}, {"hco3", 5.0}, {"co2", 4.0}}, 1.0, 15.0);
    const Liquid a0 = a;
    a.MixWith(b);
    EXPECT_DOUBLE_EQ(a.flowRate, 4.0);
    EXPECT_NEAR(a.temperature.GetCelsius(), 22.5, 1e-12);
    EXPECT_NEAR(a.meql.cl.value * 4.0, a0.meql.cl.value * 3.0 + b.meql.cl.value, 1e-9);
    EXPECT_NEAR(a.meql.GetTotalCarbonate() * 4.0, a0.meql.GetTotalCarbonate() * 3.0 + b.meql.GetTotalCarbonate(),
                1e-9);
    EXPECT_GT(a.ph, 0.0);
    EXPECT_GT(a.osmoticPressure, 0.0);

    // Two streams without CO2: no carbonate species, the flow-weighted pH.
    Liquid c = rofix::Water({{"na", 10.0}, {"cl", 15.0}}, 1.0, 25.0);
    Liquid d = c;
    c.ph = 6.0;
    d.ph = 8.0;
    d.flowRate = 3.0;
    c.MixWith(d);
    EXPECT_DOUBLE_EQ(c.ph, 7.5);
    EXPECT_EQ(c.meql.hco3.value, 0.0);
    EXPECT_EQ(c.meql.co3.value, 0.0);

    // Neither stream flows: the water keeps its quality.
    Liquid e = rofix::BrackishWater(0.0);
    const Liquid e0 = e;
    Liquid f = rofix::Seawater(0.0);
    e.MixWith(f);
    EXPECT_EQ(e.meql.na.value, e0.meql.na.value);
    EXPECT_EQ(e.flowRate, 0.0);
}

TEST(PostTreatment, StepsApplyByKey)
{
    const Liquid permeate = [] {
        Liquid w = rofix::Water({{"na", 8.0}, {"cl", 10.0}, {"hco3", 6.0}, {"co2", 20.0}, {"ca", 1.0}}, 10.0, 25.0);
        return w;
    }();

    Liquid w = permeate, side;
    PostTreatmentStep split{"PTS_SPLIT_PERM", "", "%", 30.0, true};
    w.lsi = 123.0;
    w.ApplyPostTreatmentStep(split, side);
    EXPECT_DOUBLE_EQ(w.flowRate, 3.0);
    EXPECT_DOUBLE_EQ(side.flowRate, 7.0);
    EXPECT_EQ(side.meql.na.value, w.meql.na.value);
    EXPECT_EQ(w.lsi, 123.0); // nothing recomputed

    Liquid strip = permeate;
    PostTreatmentStep tooLittle{"PTS_REMOVE_CO2", "co2", "mg/l", 0.5, true};
    strip.ApplyPostTreatmentStep(tooLittle, side);
    EXPECT_NEAR(tooLittle.amount, 0.1 * permeate.mgl.co2.value, 1e-12);
    EXPECT_NEAR(strip.mgl.co2.value, tooLittle.amount, 1e-9);
    PostTreatmentStep enough{"PTS_REMOVE_CO2", "co2", "mg/l", 15.0, true};
    Liquid strip2 = permeate;
    strip2.ApplyPostTreatmentStep(enough, side);
    EXPECT_EQ(enough.amount, 15.0);

    // Only "h2so4" selects sulfuric acid for an acid step.
    Liquid sulfuric = permeate, hydrochloric = permeate;
    PostTreatmentStep s1{"PTS_ADD_ACID", "h2so4", "mg/l", 10.0, true};
    PostTreatmentStep s2{"PTS_ADD_ACID", "H2SO4", "mg/l", 10.0, true};
    sulfuric.ApplyPostTreatmentStep(s1, side);
    hydrochloric.ApplyPostTreatmentStep(s2, side);
    EXPECT_GT(sulfuric.meql.so4.value, permeate.meql.so4.value);
    EXPECT_EQ(hydrochloric.meql.so4.value, permeate.meql.so4.value);
    EXPECT_GT(hydrochloric.meql.cl.value, permeate.meql.cl.value);

    Liquid plain = permeate;
    plain.tds = 0.0;
    plain.conductivity = 0.0;
    PostTreatmentStep none{"PTS_PERMEATE", "", "", 0.0, true};
    plain.ApplyPostTreatmentStep(none, side);
    EXPECT_EQ(plain.meql.na.value, permeate.meql.na.value);
    EXPECT_NEAR(plain.tds, permeate.meql.CalculateTds(), 1e-9);
    EXPECT_GT(plain.conductivity, 0.0);

    Liquid lime = permeate;
    PostTreatmentStep caoh2{"PTS_ADD_CAOH2", "caoh2", "mg/l", 20.0, true};
    lime.ApplyPostTreatmentStep(caoh2, side);
    EXPECT_GT(lime.meql.ca.value, permeate.meql.ca.value);
    EXPECT_GT(lime.ph, permeate.ph);

    Liquid blended = permeate;
    Liquid feedSide = rofix::BrackishWater(99.0);
    PostTreatmentStep blend{"PTS_BLEND_FEED", "", "m3/h", 1.0, true};
    blended.ApplyPostTreatmentStep(blend, feedSide);
    EXPECT_DOUBLE_EQ(blended.flowRate, 11.0);
    EXPECT_GT(blended.meql.ca.value, permeate.meql.ca.value);
}

TEST(Reset, ClearsQuantitiesButKeepsTemperatureAndPh)
{
    Liquid w = rofix::BrackishWater(5.0);
    w.CalculateScalingIndices();
    w.streamCcpp = 3.0;
    w.texts[0] = "x";
    w.Reset();
    EXPECT_EQ(w.flowRate, 0.0);
    EXPECT_EQ(w.tds, 0.0);
    EXPECT_EQ(w.lsi, 0.0);
    EXPECT_EQ(w.meql.na.value, 0.0);
    EXPECT_EQ(w.streamCcpp, 3.0);
    EXPECT_TRUE(w.texts[0].empty());
    EXPECT_NEAR(w.ph, 7.55, 0.05);
    EXPECT_EQ(w.temperature.GetCelsius(), 25.0);
}

TEST(Recirculation, ExtrapolationOfAHalvingSeries)
{
    EXPECT_NEAR(ExtrapolateConvergence({8, 4, 2, 1, 0.5}, 100.0), 1.0072134, 1e-6);
    EXPECT_NEAR(ExtrapolateConvergence({-8, -4, -2, -1, -0.5}, 100.0), 1.0 - 0.0072134, 1e-6);
    EXPECT_EQ(ExtrapolateConvergence({8, 4, 2}, 100.0), 1.0);
}

// The constants of the dosing and equilibria: pK1' = pK1 - 0.5 r, pK2' = pK2 - 2 r with
// r = sqrt I / (1 + 1.4 sqrt I), in the equilibrium constants, the pH adjustment and the mix.
TEST(Equilibria, SecondConstantTakesTwiceTheActivityTerm)
{
    for (double strength : {0.0, 0.01, 0.1, 0.7})
    {
        Liquid w = rofix::BrackishWater(10.0);
        w.ionicStrength = strength;
        w.CalculateEquilibriumConstants();
        const double t = w.temperature.GetKelvin();
        const double r = std::sqrt(strength) / (1.0 + 1.4 * std::sqrt(strength));
        EXPECT_NEAR(w.pK1, CarbonicAcidPK1(t) - 0.5 * r, 1e-12) << strength;
        EXPECT_NEAR(w.pK2, CarbonicAcidPK2(t) - 2.0 * r, 1e-12) << strength;

        // AdjustPh splits the carbon at the target pH with the same constants.
        Liquid a = rofix::BrackishWater(10.0);
        a.ionicStrength = strength;
        a.AdjustPh(6.8, "H2SO4", 98.08);
        const double h = 1000.0 * std::pow(10.0, -6.8);
        EXPECT_NEAR(a.meql.co3.value, 2.0 * a.meql.hco3.value * 1000.0 * std::pow(10.0, -w.pK2) / h,
                    1e-9 * a.meql.co3.value)
            << strength;
        EXPECT_NEAR(a.meql.hco3.value, 1000.0 * std::pow(10.0, -w.pK1) * a.meql.co2.value / h,
                    1e-9 * a.meql.hco3.value);
    }
    // The carbonate update with the flag not set: co3 = 2 hco3 K2' / [H], [H] = K1' co2 / hco3.
    Liquid u = rofix::BrackishWater(10.0);
    u.UpdateCarbonateSpecies(false, 0.0);
    const double r = std::sqrt(u.ionicStrength) / (1.0 + 1.4 * std::sqrt(u.ionicStrength));
    const double t = u.temperature.GetKelvin();
    const double h = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * r)) * u.meql.co2.value / u.meql.hco3.value;
    EXPECT_NEAR(u.meql.co3.value, 2.0 * u.meql.hco3.value * std::pow(10.0, -(CarbonicAcidPK2(t) - 2.0 * r)) / h,
                1e-6 * u.meql.co3.value);
}

TEST(PhAdjustment, ImpossibleTargetPhIsRefused)
{
    for (double target : {0.0, -2.0, 14.0, 20.0, std::nan("")})
    {
        Liquid w = rofix::BrackishWater(10.0);
        const Liquid before = w;
        EXPECT_THROW(w.AdjustPh(target, "HCl", 36.46), std::invalid_argument) << target;
        EXPECT_EQ(w.ph, before.ph);
        EXPECT_EQ(w.meql.co2.value, before.meql.co2.value);
    }
}

// The alkalinity of pHs is co3 + hco3 + oh - h; when that is not above 0, the bicarbonate alone.
TEST(ScalingIndices, SaturationPhUsesTheAlkalinityOrElseTheBicarbonate)
{
    const struct
    {
        const char* name;
        double hco3, co3, hPlus, ohMinus, alk;
    } cases[] = {
        {"alkaline", 4.0, 0.4, 1e-5, 0.01, (4.0 + 0.4 + 0.01 - 1e-5) / 1000.0},
        {"neutral", 2.0, 0.0, 1e-4, 1e-4, 2.0 / 1000.0},
        {"acid", 0.5, 0.0, 0.8, 0.0, 0.5 / 1000.0},
    };
    for (const auto& c : cases)
    {
        Liquid w = rofix::Water({{"ca", 80.0}, {"na", 200.0}, {"cl", 300.0}}, 1.0, 25.0);
        w.meql.hco3.value = c.hco3;
        w.meql.co3.value = c.co3;
        w.meql.hPlus.value = c.hPlus;
        w.meql.ohMinus.value = c.ohMinus;
        w.ph = 7.2;
        w.ionicStrength = w.meql.CalculateIonicStrength();
        w.CalculateSaturationIndices();
        const double t = w.temperature.GetKelvin();
        const double pfm = membrane_chemistry::MonovalentActivityTerm(t, w.ionicStrength);
        const double phs = CarbonicAcidPK2(t) - membrane_chemistry::CalcitePKsp(t) -
                           std::log10(w.meql.ca.value / 2000.0) - std::log10(c.alk) + 5.0 * pfm;
        EXPECT_NEAR(w.lsi, 7.2 - phs, 1e-9) << c.name;
        EXPECT_NEAR(w.rsi, 2.0 * phs - 7.2, 1e-9) << c.name;
    }
}

// An ionic strength below 0 comes only from negative concentrations: no index of such a water
// is computable (the Stiff and Davis index was NaN while the others took infinite dilution).
TEST(ScalingIndices, NegativeIonicStrengthMakesEveryIndexNotComputable)
{
    Liquid w = rofix::BrackishWater(10.0);
    w.UpdateCarbonateSpecies(false, 0.0);
    w.UpdateMglIons();
    w.CalculateScalingIndices();
    ASSERT_TRUE(IsComputable(w.lsi));
    ASSERT_TRUE(IsComputable(w.sdsi));
    w.ionicStrength = -0.01;
    const auto expectNone = [](const Liquid& l, const char* how)
    {
        for (double v : {l.lsi, l.rsi, l.ccpp, l.lsiTds, l.sdsi, l.saturationCaso4, l.saturationBaso4,
                         l.saturationSrso4, l.saturationSio2, l.saturationCaf2, l.indexCa3po42, l.saturationMgoh2})
            EXPECT_FALSE(IsComputable(v)) << how << " " << v;
    };
    Liquid all = w;
    all.CalculateScalingIndices();
    expectNone(all, "scaling indices");
    Liquid calcite = w;
    calcite.CalculateSaturationIndices();
    EXPECT_FALSE(IsComputable(calcite.lsi));
    EXPECT_FALSE(IsComputable(calcite.rsi));
    EXPECT_FALSE(IsComputable(calcite.ccpp));
    Liquid a = w, b = w;
    membrane_chemistry::UpdateQualityIndices(a, nullptr, b);
    expectNone(a, "pair a");
    expectNone(b, "pair b");
}

// Waters whose indices are formed side by side, in pairs of any number and order, get each the
// conductivities and indices it gets alone, bit for bit (an index that cannot be computed is not a
// number in both).
TEST(ScalingIndices, PairsSideBySideGiveWhatEachGivesAlone)
{
    const auto prepared = [](Liquid w)
    {
        w.UpdateCarbonateSpecies(false, 0.0);
        w.UpdateMglIons();
        w.UpdateTds();
        w.UpdateIonicStrength();
        return w;
    };
    std::vector<Liquid> waters = {prepared(rofix::BrackishWater(10.0)), prepared(rofix::Seawater(5.0, 10.0)),
                                  prepared(rofix::BrackishWater(3.0, 35.0))};
    Liquid noCalcium = waters[0];
    noCalcium.meql.ca.value = 0.0;
    noCalcium.mgl.ca.value = 0.0;
    Liquid negative = waters[1];
    negative.ionicStrength = -0.01;
    Liquid acid = waters[2];
    acid.meql.hco3.value *= 0.01;
    acid.mgl.hco3.value *= 0.01;
    acid.ph = 4.5;
    waters.insert(waters.end(), {noCalcium, negative, acid});
    const std::size_t n = waters.size();

    std::vector<Liquid> alone = waters;
    for (Liquid& w : alone)
    {
        w.CalculateConductivity();
        w.CalculateScalingIndices();
    }
    for (int count = 1; count <= 5; ++count)
        for (std::size_t shift = 0; shift < n; ++shift)
        {
            // Pair i holds waters (shift + 2i) and (shift + 2i + 1), round the table.
            std::vector<Liquid> side(2 * static_cast<std::size_t>(count));
            std::vector<std::size_t> from(side.size());
            std::vector<Liquid*> first, second;
            for (std::size_t j = 0; j < side.size(); ++j)
            {
                from[j] = (shift + j) % n;
                side[j] = waters[from[j]];
            }
            for (std::size_t j = 0; j < side.size(); j += 2)
            {
                first.push_back(&side[j]);
                second.push_back(&side[j + 1]);
            }
            membrane_chemistry::UpdateQualityIndicesOfPairs(first.data(), second.data(), count);
            for (std::size_t j = 0; j < side.size(); ++j)
            {
                const Liquid& a = side[j];
                const Liquid& b = alone[from[j]];
                for (double Liquid::*index :
                     {&Liquid::conductivity, &Liquid::conductivity25, &Liquid::lsiTds, &Liquid::sdsi,
                      &Liquid::saturationCaso4, &Liquid::saturationBaso4, &Liquid::saturationSrso4,
                      &Liquid::saturationCaf2, &Liquid::saturationSio2, &Liquid::indexCa3po42,
                      &Liquid::saturationMgoh2, &Liquid::lsi, &Liquid::rsi, &Liquid::ccpp})
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(a.*index), std::bit_cast<std::uint64_t>(b.*index))
                        << count << " pairs from " << shift << ", water " << from[j] << " in lane " << j << ": "
                        << a.*index << " against " << b.*index;
            }
        }
}

// Calcium carbonate brings one mmol of carbon and two meq of calcium and alkalinity per mmol.
// Splitting the dose into CO2 taken up or set free as written (co2 + hPlus - x/M when the acid
// is short of the dose) counts the carbon twice and leaves a degassed water with negative CO2.
TEST(Doses, CalciumCarbonateAddsItsCarbonOnce)
{
    for (double co2Left : {0.5, 2.0, 10.0})
    {
        Liquid w = rofix::BrackishWater(10.0);
        w.RemoveCo2(co2Left);
        const double dose = 50.0;
        const IonTable& table = IonTable::Instance();
        const double m = table.GetMolarMass("ca") + table.GetMolarMass("co3");
        const double literalCo2 = w.meql.co2.value + w.meql.hPlus.value - dose / m;
        const double carbon = w.meql.GetTotalCarbonate();
        const double alk = Alkalinity(w);
        const double calcium = w.meql.ca.value;
        w.AddCaCO3(dose);
        EXPECT_NEAR(w.meql.ca.value, calcium + 2.0 * dose / m, 1e-12) << co2Left;
        EXPECT_NEAR(w.meql.GetTotalCarbonate(), carbon + dose / m, 1e-4) << co2Left;
        EXPECT_NEAR(Alkalinity(w), alk + 2.0 * dose / m, 1e-3) << co2Left;
        EXPECT_GT(w.meql.co2.value, 0.0) << co2Left;
        if (co2Left < 5.0)
        {
            EXPECT_LT(literalCo2, 0.0) << co2Left; // what the split would have left
        }
    }
}

namespace
{

// A water of the given meq/l ions (CO2 in mmol/l) at 25 degC, its carbonate not yet updated.
Liquid DiluteWater(const std::map<std::string, double>& meql)
{
    Liquid w;
    w.flowRate = 1.0;
    w.temperature = Temperature(25.0, Temperature::Celsius);
    for (const auto& [key, value] : meql)
        for (int i = 0; i < Ions::Count; ++i)
            if (key == Ions::EntryKey(i))
                w.meql.Entry(i).value = value;
    w.UpdateMglIons();
    return w;
}

// pH of CO2 alone in pure water: [H]^2 = K1 (c - [H]), the water's own protons aside.
double PhOfCo2Alone(double co2)
{
    const double k1 = std::pow(10.0, -CarbonicAcidPK1(298.15));
    const double c = co2 / 1000.0;
    return -std::log10(0.5 * (-k1 + std::sqrt(k1 * k1 + 4.0 * k1 * c)));
}

// The calcium carbonate a CO2 can dissolve (CaCO3 + CO2 + H2O -> Ca + 2 HCO3), mg/l, with the
// 14 mg/l that water dissolves without CO2.
double CalciteDissolvedByCo2(double co2)
{
    return co2 * 100.09 + 14.0;
}

} // namespace

// Where K1 co2 / hco3 would put the pH below that of the CO2 alone (scarce bicarbonate), the CO2
// alone sets it: K1 co2 / hco3 put a second-pass permeate more than half a unit too low.
TEST(Equilibria, CarbonatePhIsNeverBelowThatOfTheCo2Alone)
{
    struct Case
    {
        const char* name;
        std::map<std::string, double> meql;
        double phLow, phHigh;
    };
    const Case cases[] = {
        // CO2 in distilled water with a trace of bicarbonate: the pH of K1 alone.
        {"co2 alone", {{"co2", 0.289}, {"hco3", 1e-7}, {"na", 1e-7}}, PhOfCo2Alone(0.289) - 0.002,
         PhOfCo2Alone(0.289) + 0.002},
        // A second-pass permeate of a brackish water.
        {"second-pass permeate",
         {{"na", 0.0290}, {"ca", 0.0004}, {"mg", 0.0002}, {"cl", 0.0270}, {"so4", 0.0002}, {"hco3", 0.0024},
          {"co2", 0.289}, {"sio2", 0.0}},
         4.9, 5.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Liquid w = DiluteWater(c.meql);
        const double hco3 = w.meql.hco3.value, co2 = w.meql.co2.value;
        w.UpdateCarbonateSpecies(false, 0.0);
        EXPECT_GE(w.ph, c.phLow);
        EXPECT_LE(w.ph, c.phHigh);
        EXPECT_NEAR(w.meql.hPlus.value, 1000.0 * std::pow(10.0, -w.ph), 1e-12);
        // Bicarbonate and CO2 stay as given; a second update changes nothing.
        EXPECT_EQ(w.meql.hco3.value, hco3);
        EXPECT_EQ(w.meql.co2.value, co2);
        const double ph = w.ph;
        w.UpdateCarbonateSpecies(false, 0.0);
        EXPECT_NEAR(w.ph, ph, 1e-12);

        // The water dissolves calcite, but no more than its CO2 can take up.
        w.CalculateScalingIndices();
        if (w.meql.ca.value > 0.0)
        {
            EXPECT_LT(w.ccpp, 0.0);
            EXPECT_GE(w.ccpp, -CalciteDissolvedByCo2(co2));
        }
    }
}

// Where the bicarbonate is large against the hydrogen (feeds, concentrates) the pH is that of
// K1 co2 / hco3 with the activity-corrected constant.
TEST(Equilibria, CarbonatePhOfAWellBufferedWaterIsThatOfItsCo2AndBicarbonate)
{
    for (Liquid w : {rofix::BrackishWater(10.0), rofix::Seawater(10.0)})
    {
        w.UpdateCarbonateSpecies(false, 0.0);
        const double t = w.temperature.GetKelvin();
        const double k1 = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * CarbonicAcidActivityRoot(w.ionicStrength)));
        EXPECT_NEAR(w.ph, -std::log10(k1 * w.meql.co2.value / w.meql.hco3.value), 1e-4);
    }
    // An alkaline water: the hydrogen stays below the water's own and the relation holds exactly.
    Liquid alkaline = DiluteWater({{"na", 2.0}, {"cl", 0.1}, {"hco3", 1.9}, {"co2", 0.005}});
    alkaline.UpdateCarbonateSpecies(false, 0.0);
    const double k1 =
        std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * CarbonicAcidActivityRoot(alkaline.ionicStrength)));
    EXPECT_GT(alkaline.ph, 8.0);
    EXPECT_NEAR(alkaline.ph, -std::log10(k1 * 0.005 / 1.9), 1e-9);
}

// A stripped permeate, whose acidity is its CO2, reaches the pH of the CO2 it keeps: its
// alkalinity, with the bicarbonate its CO2 formed itself counted, stays.
TEST(Doses, StrippedPermeateKeepsThePhOfItsCo2)
{
    Liquid w = DiluteWater({{"na", 0.0290}, {"cl", 0.0266}, {"hco3", 0.0024}, {"co2", 0.289}});
    w.UpdateCarbonateSpecies(false, 0.0);
    const double co2Left = 2.2; // mg/l: 0.05 mmol/l
    w.RemoveCo2(co2Left);
    const double c = w.meql.co2.value;
    ASSERT_NEAR(c, 0.05, 0.001);
    const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * CarbonicAcidActivityRoot(w.ionicStrength)));
    EXPECT_NEAR(w.ph, -std::log10(HydrogenOfCo2Alone(k1, c, std::exp(LnIonProductOfWater(298.15, 0.0)))), 0.02);
    // CO2, bicarbonate and pH agree: K1 holds between them.
    EXPECT_NEAR(w.meql.hco3.value, 1000.0 * k1 * c / w.meql.hPlus.value, 1e-6 * w.meql.hco3.value);
}

// A water brought to pH 4.0 with hydrochloric acid (from 0.1 meq/l bicarbonate and 0.5 mmol/l
// CO2: 0.597 mmol/l CO2 and 0.0027 meq/l bicarbonate left, alkalinity -0.097 meq/l) and then
// stripped to 4.4 mg/l CO2 keeps its free acid and its pH of about 4.0; it came out at 5.19,
// the pH of 0.1 mmol/l CO2 alone. Adding CO2 to it keeps the acid as well.
TEST(Doses, StrippingAnAcidDosedWaterKeepsItsFreeAcid)
{
    Liquid w = DiluteWater({{"na", 0.6}, {"cl", 0.5}, {"hco3", 0.1}, {"co2", 0.5}});
    w.UpdateCarbonateSpecies(false, 0.0);
    ASSERT_GT(w.AdjustPh(4.0, "HCl", 1.0), 0.0);
    ASSERT_NEAR(w.ph, 4.0, 1e-3);
    const double alk = Alkalinity(w);
    EXPECT_NEAR(alk, -0.097, 0.003);
    EXPECT_NEAR(w.meql.co2.value, 0.597, 0.003);
    const double cl = w.meql.cl.value;
    Liquid stripped = w;
    stripped.RemoveCo2(4.4);
    EXPECT_NEAR(stripped.mgl.co2.value, 4.4, 1e-9);
    EXPECT_NEAR(stripped.ph, 4.01, 0.01);
    EXPECT_NEAR(Alkalinity(stripped), alk, 1e-5);
    EXPECT_EQ(stripped.meql.cl.value, cl);
    Liquid dosed = w;
    dosed.AddCo2(22.0);
    EXPECT_NEAR(dosed.ph, 4.0, 0.01);
    EXPECT_NEAR(Alkalinity(dosed), alk, 1e-5);
}

// A blend keeps the free acid of an acid-dosed water: the water at pH 4.0 (HCl) blended with
// itself stays at 4.0 (it came out at 4.66, the pH of its CO2 alone), and blended 1:1 with a
// low-bicarbonate permeate it holds the mixed alkalinity, the acid halved, more acid than its
// mixed CO2 alone could make it.
TEST(Mixing, ABlendKeepsTheFreeAcidOfAnAcidDosedWater)
{
    Liquid acid = DiluteWater({{"na", 0.6}, {"cl", 0.5}, {"hco3", 0.1}, {"co2", 0.5}});
    acid.UpdateCarbonateSpecies(false, 0.0);
    ASSERT_GT(acid.AdjustPh(4.0, "HCl", 1.0), 0.0);
    acid.flowRate = 10.0;
    const double alk = Alkalinity(acid);
    const double cl = acid.meql.cl.value;

    Liquid self = acid;
    self.MixWith(acid);
    EXPECT_NEAR(self.ph, 4.0, 0.01);
    EXPECT_NEAR(Alkalinity(self), alk, 1e-4);
    EXPECT_NEAR(self.meql.cl.value, cl, 1e-12);
    EXPECT_NEAR(self.meql.GetTotalCarbonate(), acid.meql.GetTotalCarbonate(), 1e-6);
    EXPECT_NEAR(self.flowRate, 20.0, 1e-12);

    Liquid permeate = DiluteWater({{"na", 0.0290}, {"cl", 0.0280}, {"hco3", 0.001}, {"co2", 1.0}});
    permeate.UpdateCarbonateSpecies(false, 0.0);
    permeate.flowRate = 10.0;
    Liquid blend = acid;
    blend.MixWith(permeate);
    // The permeate's alkalinity is its bicarbonate (its hydrogen, bounded, is that of its CO2).
    EXPECT_NEAR(Alkalinity(blend), 0.5 * (alk + permeate.meql.hco3.value), 0.001);
    EXPECT_NEAR(blend.meql.GetTotalCarbonate(), 0.5 * (acid.meql.GetTotalCarbonate() + permeate.meql.GetTotalCarbonate()), 1e-6);
    const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * CarbonicAcidActivityRoot(blend.ionicStrength)));
    const double co2Alone = -std::log10(HydrogenOfCo2Alone(k1, blend.meql.co2.value, std::exp(LnIonProductOfWater(298.15, 0.0))));
    EXPECT_LT(blend.ph, co2Alone - 0.2);
    EXPECT_GT(blend.ph, 4.0);
    EXPECT_NEAR(blend.ph, 4.3, 0.1);
}

// Dosing and degassing set the CO2 to what the step leaves and keep the alkalinity, at
// 0.05 meq/l of bicarbonate (where K1 c / B stands) and at 0.001 (where the CO2 alone bounds the
// hydrogen).
TEST(Doses, CarbonChangesByWhatAStepAddsOrRemoves)
{
    for (const double hco3 : {0.05, 0.001})
    {
        SCOPED_TRACE(hco3);
        Liquid w = DiluteWater({{"na", 0.06}, {"cl", 0.06 - hco3}, {"hco3", hco3}, {"co2", 1.0}});
        w.UpdateCarbonateSpecies(false, 0.0);
        const double dose = 22.0; // mg/l CO2: 0.5 mmol/l
        Liquid dosed = w;
        dosed.AddCo2(dose);
        EXPECT_NEAR(dosed.mgl.co2.value, w.mgl.co2.value + dose, 1e-9);
        EXPECT_LT(dosed.ph, w.ph);
        Liquid degassed = w;
        degassed.RemoveCo2(11.0);
        EXPECT_NEAR(degassed.mgl.co2.value, 11.0, 1e-9);
        EXPECT_GT(degassed.ph, w.ph);
        EXPECT_NEAR(Alkalinity(dosed), Alkalinity(degassed), 1e-9);
        // A blend of the water with its degassed part holds the carbon of both.
        Liquid mixed = w;
        mixed.MixWith(degassed);
        EXPECT_NEAR(mixed.meql.GetTotalCarbonate(), 0.5 * (w.meql.GetTotalCarbonate() + degassed.meql.GetTotalCarbonate()), 1e-9);
        EXPECT_NEAR(mixed.meql.co2.value, 0.5 * (w.meql.co2.value + degassed.meql.co2.value), 1e-12);
    }
}

// A water whose pH was taken from its CO2 and bicarbonate gives that CO2 back when its CO2 is
// calculated from pH and bicarbonate, wherever K1 co2 / hco3 sets the pH; where the CO2 alone
// bounds it (scarce bicarbonate), hco3 10^-pH / K1 gives less CO2 than the water holds.
TEST(Equilibria, AWaterGivesBackTheCo2ItsPhCameFrom)
{
    struct Case
    {
        const char* name;
        std::map<std::string, double> meql;
        // The CO2 from pH and bicarbonate takes the constant at the strength without carbonate:
        // where a water carries carbonate worth counting, it comes back that much apart.
        double tolerance;
    };
    const Case cases[] = {
        {"first-pass permeate", {{"na", 0.60}, {"ca", 0.02}, {"cl", 0.55}, {"hco3", 0.07}, {"co2", 0.939}}, 1e-7},
        {"soft acidic feed", {{"na", 1.0}, {"ca", 0.5}, {"cl", 0.5}, {"hco3", 1.0}, {"co2", 0.7}}, 1e-5},
        {"brackish", {{"na", 19.0}, {"cl", 18.0}, {"hco3", 1.0}, {"co2", 2.2}}, 1e-5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Liquid w = DiluteWater(c.meql);
        const double co2 = w.meql.co2.value;
        w.UpdateCarbonateSpecies(false, 0.0);
        const double ph = w.ph;
        for (int again = 0; again < 2; ++again)
        {
            w.CalculateCo2();
            EXPECT_NEAR(w.meql.co2.value, co2, c.tolerance * co2);
            w.UpdateCarbonateSpecies(false, 0.0);
            EXPECT_NEAR(w.ph, ph, c.tolerance);
        }
    }
    Liquid scarce = DiluteWater({{"na", 0.0290}, {"cl", 0.0266}, {"hco3", 0.0024}, {"co2", 0.289}});
    scarce.UpdateCarbonateSpecies(false, 0.0);
    scarce.CalculateCo2();
    EXPECT_LT(scarce.meql.co2.value, 0.289);
}

// pH -> CO2 -> pH: the CO2 from an entered pH and 1 meq/l of bicarbonate (ionic strength
// 0.01 mol/l) gives that pH back to 1e-9 through the hydrogen of CO2 and bicarbonate that the
// carbonate update takes (at the same constant; the update itself forms it again at the
// strength with the carbonate it finds).
TEST(Equilibria, EnteredPhComesBackFromItsCo2)
{
    for (const double ph : {6.0, 7.5, 9.0})
    {
        Liquid w = DiluteWater({{"na", 10.0}, {"cl", 9.0}, {"hco3", 1.0}});
        w.ph = ph;
        w.CalculateCo2();
        ASSERT_NEAR(w.ionicStrength, 0.01, 1e-15);
        const double k1 =
            std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * CarbonicAcidActivityRoot(w.ionicStrength)));
        const double h = ionkernel::HydrogenOfCo2AndBicarbonate(1000.0 * k1 * w.meql.co2.value / w.meql.hco3.value, k1,
                                                         w.meql.co2.value,
                                                         std::exp(LnIonProductOfWater(298.15, 0.0)));
        EXPECT_NEAR(-std::log10(h / 1000.0), ph, 1e-9);
    }
}

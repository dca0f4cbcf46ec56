// The water chemistry against textbook reference values: molar masses and equivalent weights,
// CaCO3 and hardness units, conductivity, ionic strength and osmotic pressure of sodium chloride
// solutions and seawater, the carbonic-acid and water constants and the short analyses. The
// tolerances are those an engineer accepts of an empirical correlation, not of the arithmetic.

#include <cmath>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include <vncore/IonTable.h>
#include <vncore/Ions.h>
#include <vncore/Liquid.h>

namespace
{

const IonTable& Table()
{
    return IonTable::Instance();
}

Ions FromMgl(const std::map<std::string, double>& mgl)
{
    Ions ions;
    for (int i = 0; i < Ions::Count; ++i)
    {
        auto it = mgl.find(Ions::EntryKey(i));
        if (it != mgl.end())
            ions.Entry(i).value = Table().ConvertToMeql(it->second, Ions::EntryKey(i), "mg/l");
    }
    return ions;
}

// A sodium chloride solution of the given mg/l of NaCl.
Ions SodiumChloride(double mgl)
{
    const double naCl = 22.99 + 35.45;
    return FromMgl({{"na", mgl * 22.99 / naCl}, {"cl", mgl * 35.45 / naCl}});
}

// Standard seawater of about 35 g/l.
Ions Seawater()
{
    return FromMgl({{"na", 10800.0}, {"mg", 1290.0}, {"ca", 410.0}, {"k", 390.0}, {"sr", 8.0}, {"cl", 19400.0},
                    {"so4", 2710.0}, {"hco3", 142.0}, {"br", 67.0}, {"b", 4.5}, {"sio2", 1.0}});
}

double Pk(double k)
{
    return -std::log10(k);
}

} // namespace

TEST(ReferenceValues, EquivalentWeightsAreMolarMassOverCharge)
{
    struct Case
    {
        const char* key;
        double molarMass; // g/mol, standard atomic weights
        int charge;
    };
    const Case cases[] = {
        {"na", 22.990, 1},  {"k", 39.098, 1},   {"ca", 40.078, 2},  {"mg", 24.305, 2},  {"sr", 87.62, 2},
        {"ba", 137.33, 2},  {"fe2", 55.845, 2}, {"mn", 54.938, 2},  {"al", 26.982, 3},  {"nh4", 18.038, 1},
        {"cl", 35.453, 1},  {"so4", 96.06, 2},  {"hco3", 61.017, 1}, {"co3", 60.009, 2}, {"no3", 62.004, 1},
        {"f", 18.998, 1},   {"br", 79.904, 1},  {"po4", 94.971, 3}, {"oh.minus", 17.007, 1}, {"sio2", 60.084, 1},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(Table().GetMolarMass(c.key), c.molarMass, 1e-3 * c.molarMass) << c.key;
        EXPECT_NEAR(Table().GetEquivalentWeight(c.key), c.molarMass / c.charge, 1e-3 * c.molarMass / c.charge)
            << c.key;
    }
}

TEST(ReferenceValues, CaCO3AndHardnessUnits)
{
    // 1 meq/l is 50.04 mg/l as CaCO3; the table's 50 is within 0.1 %.
    EXPECT_NEAR(Table().ConvertToMeql(50.04, "ca", "ppm CaCO3"), 1.0, 1e-3);
    // 100 mg/l calcium as CaCO3 is 40.08 mg/l of calcium.
    EXPECT_NEAR(Table().MeqlToMgl(Table().ConvertToMeql(100.0, "ca", "mgCaCO3/l"), "ca"), 40.08, 0.002 * 40.08);
    // Hardness degrees in mg/l as CaCO3: German 17.85, French 10, English (Clark) 14.25, American 17.12.
    const std::pair<const char*, double> degrees[] = {
        {"\xC2\xB0"
         "d",
         17.85},
        {"\xC2\xB0"
         "f",
         10.0},
        {"\xC2\xB0"
         "e",
         14.25},
        {"\xC2\xB0"
         "a",
         17.12},
    };
    for (const auto& [unit, caco3] : degrees)
        EXPECT_NEAR(Table().ConvertToMeql(1.0, "mg", unit), caco3 / 50.04, 0.02 * caco3 / 50.04) << unit;
}

TEST(ReferenceValues, ConductivityOfSodiumChlorideAndSeawater)
{
    // 1000 mg/l NaCl is about 1990-2100 uS/cm at 25 degC. The concentration correction of the
    // conductivity sum is an empirical fit that reads about 10 % low here; seawater of 35 g/l is
    // about 53 mS/cm.
    EXPECT_NEAR(SodiumChloride(1000.0).CalculateConductivity(25.0), 2000.0, 0.12 * 2000.0);
    EXPECT_NEAR(Seawater().CalculateConductivity(25.0), 53000.0, 0.06 * 53000.0);
    // About 2 %/degC: 15 degC reads some 17-21 % below 25 degC (the divisor 1 + 0.022 x 10
    // gives 18 %).
    const Ions brackish = SodiumChloride(1000.0);
    EXPECT_NEAR(brackish.CalculateConductivity(15.0) / brackish.CalculateConductivity(25.0), 0.81, 0.025);
    // Conductivity grows with concentration, less than in proportion.
    const double c500 = SodiumChloride(500.0).CalculateConductivity(25.0);
    const double c2000 = SodiumChloride(2000.0).CalculateConductivity(25.0);
    EXPECT_GT(c2000 / c500, 3.5);
    EXPECT_LT(c2000 / c500, 4.0);
}

TEST(ReferenceValues, IonicStrength)
{
    // 1:1 salt: I equals the molarity; 1 mmol/l CaSO4: 4 mmol/l; seawater about 0.70 mol/l.
    EXPECT_NEAR(SodiumChloride(1000.0).CalculateIonicStrength(), 1000.0 / 58.44 / 1000.0, 1e-4);
    Ions gypsum;
    gypsum.ca.value = 2.0;
    gypsum.so4.value = 2.0;
    EXPECT_NEAR(gypsum.CalculateIonicStrength(), 0.004, 1e-12);
    EXPECT_NEAR(Seawater().CalculateIonicStrength(), 0.70, 0.03);
}

TEST(ReferenceValues, OsmoticPressure)
{
    struct Case
    {
        const char* name;
        Ions ions;
        double kPa;      // reference at 25 degC
        double relative; // accepted deviation
    };
    // Van 't Hoff with osmotic coefficients: about 0.79 bar per 1000 mg/l NaCl in dilute
    // solutions (ideal 0.85), 27.5 bar for 35 g/l NaCl and 25.5-28 bar for 35 g/l seawater.
    const Case cases[] = {
        {"NaCl 1000 mg/l", SodiumChloride(1000.0), 80.0, 0.12},
        {"NaCl 2000 mg/l", SodiumChloride(2000.0), 158.0, 0.12},
        {"NaCl 35 g/l", SodiumChloride(35000.0), 2750.0, 0.06},
        {"seawater 35 g/l", Seawater(), 2650.0, 0.08},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.ions.CalculateOsmoticPressure(25.0), c.kPa, c.relative * c.kPa) << c.name;
    // Proportional to the absolute temperature.
    const Ions sw = Seawater();
    EXPECT_NEAR(sw.CalculateOsmoticPressure(10.0) / sw.CalculateOsmoticPressure(25.0), 283.15 / 298.15, 1e-9);
}

TEST(ReferenceValues, CarbonicAcidAndWaterConstantsFollowTemperature)
{
    struct Case
    {
        double celsius;
        double pK1, pK2, pKw;
    };
    // Carbonic acid (Plummer and Busenberg) and water (Harned and Owen) at zero ionic strength.
    const Case cases[] = {
        {0.0, 6.579, 10.625, 14.944},
        {10.0, 6.464, 10.490, 14.535},
        {25.0, 6.352, 10.329, 13.995},
        {50.0, 6.285, 10.172, 13.262},
    };
    for (const Case& c : cases)
    {
        const double t = c.celsius + 273.15;
        EXPECT_NEAR(CarbonicAcidPK1(t), c.pK1, 0.005) << c.celsius;
        EXPECT_NEAR(CarbonicAcidPK2(t), c.pK2, 0.005) << c.celsius;
        EXPECT_NEAR(Pk(std::exp(LnIonProductOfWater(t, 0.0))), c.pKw, 0.02) << c.celsius;
    }
    // Salt lowers pKw (seawater at 25 degC: about 13.2 on the concentration scale).
    EXPECT_LT(Pk(std::exp(LnIonProductOfWater(298.15, 35.0))), 13.4);
}

TEST(ReferenceValues, FreeCarbonDioxideFollowsHendersonHasselbalch)
{
    // 2 meq/l bicarbonate at pH 7 and 25 degC: CO2 = HCO3 x 10^(pK1 - pH) = 0.45 mmol/l (19.8 mg/l),
    // a few percent less with the activity correction at I = 0.002.
    Liquid w;
    w.temperature = Temperature(25.0, Temperature::Celsius);
    w.meql.na.value = 2.0;
    w.meql.hco3.value = 2.0;
    w.ph = 7.0;
    w.CalculateCo2();
    EXPECT_NEAR(w.meql.co2.value, 0.45, 0.06 * 0.45);
    EXPECT_NEAR(w.mgl.co2.value, 0.45 * 44.01, 0.06 * 0.45 * 44.01);
    // And back: the carbonate pH of that water is the pH it was made at.
    w.CalculatePh();
    EXPECT_NEAR(w.ph, 7.0, 0.005);
}

TEST(ReferenceValues, ShortAnalysesAreSodiumChlorideOfTheEnteredValue)
{
    Liquid tds;
    tds.temperature = Temperature(25.0, Temperature::Celsius);
    tds.ph = 7.0;
    tds.inputMode = Liquid::ShortTds;
    tds.tdsShort = 1000.0;
    tds.ApplyInputMode();
    // NaCl is 39.34 % sodium by mass.
    EXPECT_NEAR(tds.mgl.na.value, 393.4, 0.5);
    EXPECT_NEAR(tds.mgl.cl.value, 606.6, 0.5);

    // 2000 uS/cm of NaCl is about 1000-1100 mg/l (TDS/EC 0.5-0.55); with the conductivity fit
    // that reads low, the factor comes out somewhat higher.
    Liquid cond;
    cond.temperature = Temperature(25.0, Temperature::Celsius);
    cond.ph = 7.0;
    cond.inputMode = Liquid::ShortCond;
    cond.conductivityShort = 2000.0;
    cond.ApplyInputMode();
    cond.UpdateTds();
    EXPECT_GT(cond.tds / 2000.0, 0.5);
    EXPECT_LT(cond.tds / 2000.0, 0.6);
    // The short analysis reproduces the entered conductivity.
    cond.CalculateConductivity();
    EXPECT_NEAR(cond.conductivity, 2000.0, 1.0);
    // At 15 degC the same reading means more salt.
    Liquid cold = cond;
    cold.temperature = Temperature(15.0, Temperature::Celsius);
    cold.ApplyInputMode();
    cold.UpdateTds();
    EXPECT_NEAR(cold.tds / cond.tds, 1.0 + 10 * 0.022, 0.03);
}

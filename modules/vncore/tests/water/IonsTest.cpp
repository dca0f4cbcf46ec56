#include <vncore/IonTable.h>
#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace
{

// Sets every entry of a set to a distinct value so that misplaced entries show.
Ions Numbered(double start = 1.0)
{
    Ions ions;
    for (int i = 0; i < Ions::Count; ++i)
        ions.Entry(i).value = start + i;
    ions.sumCations = 100;
    ions.sumAnions = 200;
    return ions;
}

} // namespace

TEST(IonValue, AddsAndSubtractsOnlyWithEqualUnits)
{
    IonValue a(2.0, "meq/l");
    a += IonValue(0.5, "meq/l");
    EXPECT_DOUBLE_EQ(a.value, 2.5);
    EXPECT_DOUBLE_EQ((a + IonValue(1.0, "meq/l")).value, 3.5);
    EXPECT_DOUBLE_EQ((a - IonValue(1.0, "meq/l")).value, 1.5);
    try
    {
        a += IonValue(1.0, "mg/l");
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Cannot add ions with different units: meq/l vs mg/l");
    }
    EXPECT_DOUBLE_EQ(a.value, 2.5);
    try
    {
        (void)(a - IonValue(1.0, "Meq/l"));
        FAIL() << "no exception";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_STREQ(e.what(), "Cannot subtract ions with different units: meq/l vs Meq/l");
    }
}

TEST(Ions, ConstructionCarriesOneUnit)
{
    const Ions ppm("ppm");
    const Ions def;
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_EQ(ppm.Entry(i).unit, "ppm");
        EXPECT_DOUBLE_EQ(ppm.Entry(i).value, 0.0);
        EXPECT_EQ(def.Entry(i).unit, "meq/l");
    }
    EXPECT_STREQ(Ions::EntryKey(0), "na");
    EXPECT_STREQ(Ions::EntryKey(15), "na.plus");
    EXPECT_STREQ(Ions::EntryKey(32), "cl.plus");
    EXPECT_EQ(&def.Entry(30), &def.ohMinus);
}

TEST(Ions, ClearScaleAndAddLeaveTheirExcludedEntriesAlone)
{
    Ions a = Numbered();
    a.MultiplyBy(2.0);
    EXPECT_DOUBLE_EQ(a.na.value, 2.0);
    EXPECT_DOUBLE_EQ(a.hPlus.value, 30.0);
    EXPECT_DOUBLE_EQ(a.co2.value, 64.0);
    EXPECT_DOUBLE_EQ(a.naPlus.value, 16.0);
    EXPECT_DOUBLE_EQ(a.clPlus.value, 33.0);
    EXPECT_DOUBLE_EQ(a.etaPlus.value, 13.0);
    EXPECT_DOUBLE_EQ(a.morPlus.value, 14.0);
    EXPECT_DOUBLE_EQ(a.sumCations, 100.0);

    const Ions scaled = ScaleIons(0.5, Numbered());
    EXPECT_DOUBLE_EQ(scaled.cl.value, 8.5);
    EXPECT_DOUBLE_EQ(scaled.naPlus.value, 16.0);
    EXPECT_DOUBLE_EQ(scaled.sumAnions, 200.0);

    Ions sum = Numbered();
    sum += Numbered(10.0);
    EXPECT_DOUBLE_EQ(sum.na.value, 11.0);
    EXPECT_DOUBLE_EQ(sum.ohMinus.value, 31.0 + 40.0);
    EXPECT_DOUBLE_EQ(sum.naPlus.value, 16.0);
    EXPECT_DOUBLE_EQ(sum.etaPlus.value, 13.0);

    Ions c = Numbered();
    c.Clear();
    for (int i = 0; i < Ions::Count; ++i)
    {
        const std::string key = Ions::EntryKey(i);
        if (key == "eta.plus" || key == "mor.plus")
            EXPECT_NE(c.Entry(i).value, 0.0) << key;
        else
            EXPECT_DOUBLE_EQ(c.Entry(i).value, 0.0) << key;
    }
    EXPECT_DOUBLE_EQ(c.sumCations, 100.0);
}

TEST(Ions, AddingSetsWithDifferentUnitsThrows)
{
    Ions a;
    a += Ions(); // same units
    EXPECT_THROW(a += Ions("mg/l"), std::invalid_argument);
}

TEST(Ions, SumsCountTwelveEntriesEach)
{
    const Ions n = Numbered();
    // Cations: na..al (1..10), x1 (11), x2 (12).
    EXPECT_DOUBLE_EQ(n.SumCations(), 78.0);
    // Anions: cl 17, so4 18, co3 19, hco3 20, no3 21, f 22, po4 25, br 26, as3 27, as5 28, y1 29, y2 30.
    EXPECT_DOUBLE_EQ(n.SumAnions(), 17 + 18 + 19 + 20 + 21 + 22 + 25 + 26 + 27 + 28 + 29 + 30);
    EXPECT_DOUBLE_EQ(n.GetTotalCarbonate(), 19 * 0.5 + 20 + 32);

    Ions mixed = Numbered();
    mixed.na.unit = "mg/l";
    EXPECT_THROW(mixed.SumCations(), std::invalid_argument);
    EXPECT_NO_THROW(mixed.CalculateTds());
}

TEST(Ions, MglConductanceAndTdsUseTheLookupKeys)
{
    const IonTable& t = IonTable::Instance();
    Ions s;
    s.na.value = 1;
    s.x1.value = 1;
    s.y2.value = 1;
    s.naPlus.value = 1;
    s.clPlus.value = 1;
    s.hPlus.value = 1;
    s.ohMinus.value = 1;
    s.co2.value = 1;
    s.sio2.value = 1;
    const Ions mgl = s.ToMgl();
    EXPECT_DOUBLE_EQ(mgl.x1.value, 22.99);
    EXPECT_DOUBLE_EQ(mgl.y2.value, 35.45);
    EXPECT_DOUBLE_EQ(mgl.naPlus.value, 22.99);
    EXPECT_DOUBLE_EQ(mgl.clPlus.value, 35.45);
    EXPECT_EQ(mgl.na.unit, "meq/l");
    // TDS: na, naPlus, x1, y2, clPlus, sio2 count; hydrogen, hydroxide and CO2 do not.
    EXPECT_NEAR(s.CalculateTds(), 22.99 * 3 + 35.45 * 2 + 60.08, 1e-9);

    const Ions cond = s.ToConductivity();
    EXPECT_DOUBLE_EQ(cond.x1.value, t.GetEquivalentConductivity("na"));
    EXPECT_DOUBLE_EQ(cond.hPlus.value, 349.8);
    EXPECT_DOUBLE_EQ(cond.naPlus.value, 0.0);
    EXPECT_DOUBLE_EQ(cond.clPlus.value, 0.0);

    Ions eta;
    eta.etaPlus.value = 5;
    const Ions etaMgl = eta.ToMgl();
    for (int i = 0; i < Ions::Count; ++i)
        EXPECT_DOUBLE_EQ(etaMgl.Entry(i).value, 0.0);
    EXPECT_DOUBLE_EQ(eta.ToConductivity().etaPlus.value, 5 * 42.2);

    Ions onlyBalance;
    onlyBalance.naPlus.value = 3;
    const Ions bc = onlyBalance.ToConductivity();
    for (int i = 0; i < Ions::Count; ++i)
        EXPECT_DOUBLE_EQ(bc.Entry(i).value, 0.0);
}

TEST(Ions, SetCommonUnitCopiesTheSodiumUnit)
{
    Ions s;
    s.na.unit = "mg/l";
    s.x1.unit = "other";
    s.SetCommonUnit();
    EXPECT_EQ(s.ca.unit, "mg/l");
    EXPECT_EQ(s.as5.unit, "mg/l");
    EXPECT_EQ(s.sio2.unit, "mg/l");
    EXPECT_EQ(s.x1.unit, "other");
    EXPECT_EQ(s.y1.unit, "meq/l");
    EXPECT_EQ(s.hPlus.unit, "meq/l");
}

TEST(Ions, BalanceProportionally)
{
    Ions nearly;
    nearly.na.value = 10.0;
    nearly.cl.value = 9.99;
    nearly.BalanceProportionally();
    EXPECT_DOUBLE_EQ(nearly.na.value, 10.0);
    EXPECT_DOUBLE_EQ(nearly.cl.value, 9.99);
    EXPECT_DOUBLE_EQ(nearly.sumCations, 10.0);

    Ions s;
    s.na.value = 6;
    s.ca.value = 4;
    s.cl.value = 3;
    s.so4.value = 6;
    s.BalanceProportionally();
    EXPECT_DOUBLE_EQ(s.na.value, 5.7);
    EXPECT_DOUBLE_EQ(s.ca.value, 3.8);
    EXPECT_NEAR(s.cl.value, 3 + 0.5 / 3, 1e-12);
    EXPECT_NEAR(s.so4.value, 6 + 1.0 / 3, 1e-12);
    EXPECT_NEAR(s.SumCations(), 9.5, 1e-12);
    EXPECT_NEAR(s.SumAnions(), 9.5, 1e-12);
    EXPECT_DOUBLE_EQ(s.sumCations, 10.0);
    EXPECT_DOUBLE_EQ(s.sumAnions, 9.0);

    Ions anionsOnly;
    anionsOnly.cl.value = 2;
    anionsOnly.so4.value = 4;
    anionsOnly.BalanceProportionally();
    EXPECT_DOUBLE_EQ(anionsOnly.na.value, 0.0);
    EXPECT_DOUBLE_EQ(anionsOnly.cl.value, 1.0);
    EXPECT_DOUBLE_EQ(anionsOnly.so4.value, 2.0);
}

TEST(Ions, ConductivityWorkedValues)
{
    Ions s;
    s.na.value = 1;
    s.cl.value = 1;
    const double at25 = 126.4 * (1.0783 - 0.075 * std::log10(126.4));
    // Sodium chloride of 1 meq/l each (conductances 50.1 and 76.3, S = 126.4): up to 25 degC
    // kappa = S / (1 + 0.022 (25 - T)).
    const struct
    {
        double celsius, kappa, conductivity;
    } cases[] = {
        {25.0, 126.4, 116.37},
        {15.0, 126.4 / 1.22, 96.06},
        {5.0, 126.4 / 1.44, 81.86},
        {0.0, 126.4 / 1.55, 76.24},
    };
    for (const auto& c : cases)
    {
        const double expected = c.kappa * (1.0783 - 0.075 * std::log10(c.kappa));
        EXPECT_NEAR(s.CalculateConductivity(c.celsius), expected, 1e-9) << c.celsius;
        EXPECT_NEAR(s.CalculateConductivity(c.celsius), c.conductivity, 0.01) << c.celsius;
    }
    EXPECT_NEAR(s.CalculateConductivity(25), at25, 1e-9);
    EXPECT_DOUBLE_EQ(Ions().CalculateConductivity(25), 0.0);
    // Balance entries and CO2 do not conduct.
    Ions b;
    b.naPlus.value = 1;
    b.clPlus.value = 1;
    b.co2.value = 1;
    EXPECT_DOUBLE_EQ(b.CalculateConductivity(25), 0.0);
}

// The divisor 1 + 0.022 (25 - T) reaches 0 at 70.45 degC: taken on above 25 degC, the
// conductivity of hot condensate would grow without bound towards it and be 0 beyond it. Above
// 25 degC the conductance rises by 2.2 %/K instead, meeting the divisor form at 25 degC.
TEST(Ions, ConductivityStaysBoundedThroughTheHotRange)
{
    Ions s;
    s.na.value = 1;
    s.cl.value = 1;
    const auto divisorForm = [](double celsius) { return 126.4 / ((25.0 - celsius) * 0.022 + 1.0); };
    // What the divisor would give: some 50 times the value at 25 degC just below the pole, and
    // nothing (a negative kappa) above it.
    EXPECT_GT(divisorForm(70.0), 50.0 * 126.4);
    EXPECT_LT(divisorForm(71.0), 0.0);

    const double at25 = s.CalculateConductivity(25.0);
    double previous = s.CalculateConductivity(25.0);
    for (double t : {30.0, 45.0, 60.0, 70.0, 70.45, 71.0, 80.0, 90.0, 99.0})
    {
        const double kappa = 126.4 * (1.0 + 0.022 * (t - 25.0));
        const double c = s.CalculateConductivity(t);
        EXPECT_NEAR(c, kappa * (1.0783 - 0.075 * std::log10(kappa)), 1e-9) << t;
        EXPECT_GT(c, previous) << t;
        EXPECT_LT(c, 3.0 * at25) << t;
        previous = c;
    }
    // Both branches meet at 25 degC with the same slope (2.2 %/K).
    const double h = 1e-4;
    const double below = (ConductivityTemperatureFactor(25.0) - ConductivityTemperatureFactor(25.0 - h)) / h;
    const double above = (ConductivityTemperatureFactor(25.0 + h) - ConductivityTemperatureFactor(25.0)) / h;
    EXPECT_DOUBLE_EQ(ConductivityTemperatureFactor(25.0), 1.0);
    EXPECT_NEAR(below, 0.022, 1e-5);
    EXPECT_NEAR(above, 0.022, 1e-5);
}

TEST(Ions, IonicStrengthAndOsmoticPressure)
{
    Ions s;
    s.ca.value = 1;
    s.so4.value = 1;
    EXPECT_NEAR(s.CalculateIonicStrength(), 0.002, 1e-15);
    Ions e;
    EXPECT_DOUBLE_EQ(e.CalculateIonicStrength(), 0.0);
    EXPECT_DOUBLE_EQ(e.CalculateOsmoticPressure(25), 0.0);

    Ions nacl;
    nacl.na.value = 10;
    nacl.cl.value = 10;
    const double i = 0.01;
    const double sq = std::sqrt(i);
    const double activity = 2 * 0.01 * std::exp(-0.509 * (sq / (sq + 1) - 0.2 * i));
    EXPECT_NEAR(nacl.CalculateIonicStrength(), i, 1e-15);
    EXPECT_NEAR(nacl.CalculateOsmoticPressure(25), 298.15 * 0.09 * activity * 100, 1e-9);
    // hydrogen, hydroxide, balance entries and CO2 do not count
    nacl.hPlus.value = nacl.ohMinus.value = nacl.naPlus.value = nacl.co2.value = 5;
    EXPECT_NEAR(nacl.CalculateIonicStrength(), i, 1e-15);
}

TEST(Ions, PhFromHydrogenOrHydroxide)
{
    Ions s;
    EXPECT_DOUBLE_EQ(s.CalculatePhFromHydrogenOrHydroxide(), 7.0);
    s.ohMinus.value = 0.1;
    EXPECT_NEAR(s.CalculatePhFromHydrogenOrHydroxide(), 10.0, 1e-12);
    s.hPlus.value = 0.1;
    EXPECT_NEAR(s.CalculatePhFromHydrogenOrHydroxide(), 4.0, 1e-12);
}

TEST(Ions, CarbonicAcidConstants)
{
    EXPECT_NEAR(CarbonicAcidPK1(298.15), 6.3519, 1e-4);
    // The factor of T is 0.032522849: 0.0017 below the fit with 0.03252849.
    EXPECT_NEAR(CarbonicAcidPK2(298.15), 10.3272, 1e-4);
    EXPECT_NEAR(CarbonicAcidPK2(298.15) - CarbonicAcidPK2(283.15), (0.032522849 * 15.0) - 5151.79 / 298.15 +
                                                                        5151.79 / 283.15 -
                                                                        38.92561 * std::log10(298.15 / 283.15) +
                                                                        563713.9 / (298.15 * 298.15) -
                                                                        563713.9 / (283.15 * 283.15),
                1e-9);
}

// The second constant carries the activity term of a doubly charged ion, 2 r; the first 0.5 r.
TEST(Ions, CarbonateSplitTakesTwiceTheActivityTermOnTheSecondConstant)
{
    for (double sodium : {2.0, 20.0, 200.0})
    {
        Ions s;
        s.na.value = sodium;
        s.SolveCarbonateEquilibrium(298.15, 1.0, 3.0);
        const double root = std::sqrt(s.CalculateIonicStrength());
        const double r = root / (1.0 + 1.4 * root);
        const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * r));
        const double k2 = std::pow(10.0, -(CarbonicAcidPK2(298.15) - 2.0 * r));
        const double hydrogen = k1 * 1.0 / s.hco3.value;
        EXPECT_NEAR(s.co3.value, 2.0 * s.hco3.value * k2 / hydrogen, 1e-5 * s.co3.value) << sodium;
        EXPECT_NEAR(s.co3.value / 2 + s.hco3.value, 2.0, 1e-9) << sodium;
    }
    // The carbonate pH of a water with much carbonate: the root of
    // (hco3 + co3 / 2) [H]^2 = K1 co2 [H] + K2 K1 co2 with the same constants.
    Ions w;
    w.na.value = 40.0;
    w.hco3.value = 20.0;
    w.co3.value = 20.0;
    w.co2.value = 0.05;
    const double root = std::sqrt(w.CalculateIonicStrength());
    const double r = root / (1.0 + 1.4 * root);
    const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * r));
    const double k2 = std::pow(10.0, -(CarbonicAcidPK2(298.15) - 2.0 * r));
    const double a = 30.0, b = k1 * 0.05, c = k1 * 0.05 * k2;
    const double hydrogen = (b + std::sqrt(b * b + 4.0 * a * c)) / (2.0 * a);
    EXPECT_NEAR(w.CalculateCarbonatePh(298.15), -std::log10(hydrogen), 1e-9);
}

TEST(Ions, CarbonatePh)
{
    Ions s;
    s.na.value = 2;
    s.hco3.value = 2;
    s.co2.value = 1;
    EXPECT_NEAR(s.CalculateCarbonatePh(298.15), 6.632, 1e-3);

    Ions co2Only;
    co2Only.co2.value = 1;
    EXPECT_DOUBLE_EQ(co2Only.CalculateCarbonatePh(298.15), 0.0);

    // Bicarbonate without any free CO2 has no finite carbonate pH: 0, never infinity or NaN.
    Ions noCo2;
    noCo2.hco3.value = 2;
    EXPECT_DOUBLE_EQ(noCo2.CalculateCarbonatePh(298.15), 0.0);
    Ions negative;
    negative.hco3.value = 2;
    negative.co2.value = -1;
    EXPECT_DOUBLE_EQ(negative.CalculateCarbonatePh(298.15), 0.0);
    EXPECT_DOUBLE_EQ(s.CalculateCarbonatePh(0.0), 0.0);
}

TEST(Ions, SolveCarbonateEquilibrium)
{
    Ions s;
    s.na.value = 2;
    s.hco3.value = 7;
    s.co3.value = 7;
    s.SolveCarbonateEquilibrium(298.15, 1.0, 1.0); // co2 equal to the total: nothing changes
    EXPECT_DOUBLE_EQ(s.hco3.value, 7);
    s.SolveCarbonateEquilibrium(298.15, 1.0, 0.0);
    EXPECT_DOUBLE_EQ(s.co3.value, 7);

    s.SolveCarbonateEquilibrium(298.15, 1.0, 3.0);
    EXPECT_DOUBLE_EQ(s.co2.value, 0.0); // the CO2 entry itself is not touched
    // The split keeps the total: co3/2 + hco3 = C - co2.
    EXPECT_NEAR(s.co3.value / 2 + s.hco3.value, 2.0, 1e-9);
    EXPECT_GT(s.hco3.value, s.co3.value);
    // And it is consistent with the carbonate pH of the same set.
    Ions check = s;
    check.co2.value = 1.0;
    const double ph = check.CalculateCarbonatePh(298.15);
    EXPECT_GT(ph, 6.0);
    EXPECT_LT(ph, 8.0);
}

// The set properties are the sums of the ion table's conversions by key, entry by entry in the
// order of each sum, bit for bit (the set looks its constants up once, not per value).
TEST(Ions, PropertiesAreTheTableConversionsSummedInOrder)
{
    const IonTable& t = IonTable::Instance();
    Ions s = Numbered(0.37);
    s.etaPlus.value = 0.5;
    s.morPlus.value = 0.25;
    struct Term
    {
        const IonValue& value;
        const char* key;
    };
    const Term tds[] = {{s.na, "na"},     {s.naPlus, "na"},  {s.ca, "ca"},   {s.mg, "mg"},     {s.k, "k"},
                        {s.sr, "sr"},     {s.ba, "ba"},      {s.nh4, "nh4"}, {s.fe2, "fe2"},   {s.mn, "mn"},
                        {s.al, "al"},     {s.x1, "na"},      {s.x2, "na"},   {s.cl, "cl"},     {s.clPlus, "cl"},
                        {s.so4, "so4"},   {s.co3, "co3"},    {s.hco3, "hco3"}, {s.no3, "no3"}, {s.f, "f"},
                        {s.sio2, "sio2"}, {s.b, "b"},        {s.po4, "po4"}, {s.br, "br"},     {s.as3, "as3"},
                        {s.as5, "as5"},   {s.y1, "cl"},      {s.y2, "cl"}};
    double expectedTds = t.MeqlToMgl(tds[0].value.value, tds[0].key);
    for (std::size_t k = 1; k < std::size(tds); ++k)
        expectedTds += t.MeqlToMgl(tds[k].value.value, tds[k].key);
    EXPECT_EQ(s.CalculateTds(), expectedTds);

    const Term strength[] = {{s.na, "na"},   {s.ca, "ca"},     {s.mg, "mg"},   {s.k, "k"},     {s.sr, "sr"},
                             {s.ba, "ba"},   {s.nh4, "nh4"},   {s.fe2, "fe2"}, {s.mn, "mn"},   {s.al, "al"},
                             {s.x1, "na"},   {s.x2, "na"},     {s.cl, "cl"},   {s.so4, "so4"}, {s.co3, "co3"},
                             {s.hco3, "hco3"}, {s.no3, "no3"}, {s.f, "f"},     {s.sio2, "sio2"}, {s.b, "b"},
                             {s.po4, "po4"}, {s.br, "br"},     {s.as3, "as3"}, {s.as5, "as5"}, {s.y1, "cl"},
                             {s.y2, "cl"}};
    double sum = 0.0;
    for (const Term& term : strength)
        sum += t.ToIonicStrength(term.value.value, term.key);
    const double ionicStrength = sum * 0.5;
    EXPECT_EQ(s.CalculateIonicStrength(), ionicStrength);
    double activity = 0.0;
    for (const Term& term : strength)
        activity += t.GetActivity(term.value.value, term.key, ionicStrength);
    EXPECT_EQ(s.CalculateOsmoticPressure(17.5), (17.5 + 273.15) * 0.09 * activity * 100.0);

    const Term conducting[] = {{s.na, "na"},     {s.ca, "ca"},     {s.mg, "mg"},   {s.k, "k"},     {s.sr, "sr"},
                               {s.ba, "ba"},     {s.nh4, "nh4"},   {s.fe2, "fe2"}, {s.mn, "mn"},   {s.al, "al"},
                               {s.x1, "na"},     {s.x2, "na"},     {s.etaPlus, "eta.plus"},
                               {s.morPlus, "mor.plus"}, {s.cl, "cl"}, {s.so4, "so4"}, {s.co3, "co3"},
                               {s.hco3, "hco3"}, {s.no3, "no3"},   {s.f, "f"},     {s.sio2, "sio2"}, {s.b, "b"},
                               {s.po4, "po4"},   {s.br, "br"},     {s.as3, "as3"}, {s.as5, "as5"}, {s.y1, "cl"},
                               {s.y2, "cl"},     {s.hPlus, "h.plus"}, {s.ohMinus, "oh.minus"}};
    double conductance = t.ToConductivity(conducting[0].value.value, conducting[0].key);
    for (std::size_t k = 1; k < std::size(conducting); ++k)
        conductance += t.ToConductivity(conducting[k].value.value, conducting[k].key);
    const double kappa = conductance * ConductivityTemperatureFactor(17.5);
    EXPECT_EQ(s.CalculateConductivity(17.5), kappa * (1.0783 - 0.075 * std::log10(kappa)));

    const Ions mgl = s.ToMgl();
    for (const Term& term : tds)
        for (int i = 0; i < Ions::Count; ++i)
        {
            if (&s.Entry(i) == &term.value)
            {
                EXPECT_EQ(mgl.Entry(i).value, t.MeqlToMgl(term.value.value, term.key)) << Ions::EntryKey(i);
            }
        }
}

// Unit texts are compared exactly at every length (a copy writes the text only when it differs).
TEST(IonValue, UnitTextsCompareExactlyAtEveryLength)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"", "", true},           {"a", "b", false},          {"\xC2\xB0" "d", "\xC2\xB0" "f", false},
        {"ppm", "ppm", true},     {"meq/l", "meq/l", true},   {"meq/l", "meq/L", false},
        {"meq/l", "mEq/l", false}, {"mg/l", "mg/ll", false},  {"abcdefgh", "abcdefgh", true},
        {"abcdefgh", "abcXefgh", false}, {"abcdefg", "abcdXfg", false}, {"ppm CaCO3", "ppm CaCO4", false},
        {"ppm CaCO3", "ppm CaCO3", true}, {"mgCaCO3/l", "mgCaCO3/1", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.a) + " | " + c.b);
        const IonValue a(1.0, c.a);
        const IonValue b(2.0, c.b);
        EXPECT_EQ(a.SameUnit(b), c.same);
        IonValue copy(0.0, c.a);
        copy = b;
        EXPECT_EQ(copy.unit, c.b);
        EXPECT_EQ(copy.value, 2.0);
    }
}

// A unit refers to one kept copy of its text: equal texts from anywhere are one unit, "meq/l"
// is the unit of a new value, and the unit reads as its text wherever a text is expected.
TEST(IonUnit, EqualTextsAreOneKeptTextThatReadsAsText)
{
    std::string built = "mg";
    built += "/l CaCO3";
    const IonUnit fromBuilt(built);
    built = "changed";
    const IonUnit fromLiteral("mg/l CaCO3");
    EXPECT_EQ(fromBuilt, fromLiteral);
    EXPECT_EQ(&fromBuilt.str(), &fromLiteral.str());
    EXPECT_EQ(fromBuilt, "mg/l CaCO3");
    EXPECT_EQ(fromBuilt, std::string("mg/l CaCO3"));
    EXPECT_NE(fromBuilt, IonUnit("mg/l CaCO3 "));

    EXPECT_EQ(IonUnit("meq/l"), IonUnit());
    EXPECT_TRUE(IonUnit(std::string("meq/l")).IsMeql());
    EXPECT_FALSE(IonUnit("mg/l").IsMeql());
    EXPECT_EQ(IonValue().unit, "meq/l");
    EXPECT_EQ(IonUnit("mg/l"), Ions("mg/l").ca.unit);

    const IonUnit empty("");
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(empty.size(), 0u);
    EXPECT_NE(empty, IonUnit());

    const std::string& text = fromLiteral;
    EXPECT_EQ(text, "mg/l CaCO3");
    EXPECT_EQ("[" + fromLiteral + "]", "[mg/l CaCO3]");
    EXPECT_EQ(std::string("in ") + fromLiteral, "in mg/l CaCO3");
    EXPECT_EQ(fromLiteral + std::string(" each"), "mg/l CaCO3 each");
    EXPECT_STREQ(fromLiteral.c_str(), "mg/l CaCO3");
    std::ostringstream out;
    out << fromLiteral << '|' << IonUnit();
    EXPECT_EQ(out.str(), "mg/l CaCO3|meq/l");

    // Copies of sets carry the units as they are.
    Ions set("ppm");
    set.na.unit = "mmol/l";
    const Ions copy = set;
    EXPECT_EQ(copy.na.unit, "mmol/l");
    EXPECT_EQ(copy.cl.unit, "ppm");
}

// Units formed from the same new texts on several threads at once are one unit each.
TEST(IonUnit, TextsKeptFromSeveralThreadsAreOne)
{
    constexpr int kThreads = 4;
    constexpr int kTexts = 64;
    std::vector<std::vector<const std::string*>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [t, &seen]
            {
                for (int i = 0; i < kTexts; ++i)
                    seen[t].push_back(&IonUnit("threaded unit " + std::to_string(i)).str());
            });
    for (auto& thread : threads)
        thread.join();
    for (int t = 1; t < kThreads; ++t)
        EXPECT_EQ(seen[t], seen[0]);
    for (int i = 0; i < kTexts; ++i)
        EXPECT_EQ(*seen[0][i], "threaded unit " + std::to_string(i));
}

// The kept texts are bounded: made-up texts beyond the bound are refused, and the units already
// kept stay as they were. Run apart, so that the texts this fills in stay out of the other tests.
TEST(IonUnitDeathTest, TextsBeyondTheBoundAreRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const IonUnit kept("kept before the bound");
            bool refused = false;
            for (std::size_t i = 0; i <= IonUnit::kMaxTexts && !refused; ++i)
            {
                try
                {
                    (void)IonUnit("made up " + std::to_string(i));
                }
                catch (const std::length_error&)
                {
                    refused = true;
                }
            }
            const bool keptStays = kept == IonUnit("kept before the bound") && IonUnit("mg/l") == "mg/l" &&
                                   IonUnit("made up 1") == "made up 1";
            std::exit(refused && keptStays ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// The hydrogen of CO2 and bicarbonate that came together without reacting: the CO2's own
// bicarbonate counts, [H] = K1 (c - y) / (b + y) with y the protons beyond the water's own.
TEST(Ions, HydrogenCountsTheBicarbonateOfTheCo2Itself)
{
    const double k1 = 4.47e-7, kw = 1.0e-14;
    struct Case
    {
        double co2, hco3; // meq/l
    };
    for (const Case c : {Case{0.289, 0.0024}, Case{0.289, 1e-9}, Case{0.05, 0.0024}, Case{2.0, 0.5}})
    {
        const double h0 = k1 * c.co2 / c.hco3;
        const double h = HydrogenWithOwnDissociation(h0, k1, c.co2, c.hco3, kw);
        const double y = 1000.0 * (h - kw / h);
        EXPECT_NEAR(h, k1 * (c.co2 - y) / (c.hco3 + y), 1e-12 * h) << c.co2 << " " << c.hco3;
        EXPECT_LT(h, h0);
        EXPECT_GT(h * h, kw);
    }
    // No protons beyond the water's own (an alkaline water): the plain relation, bit for bit.
    const double alkaline = k1 * 0.005 / 2.0;
    EXPECT_EQ(HydrogenWithOwnDissociation(alkaline, k1, 0.005, 2.0, kw), alkaline);
}

// The pH of CO2 and bicarbonate is K1 c / b, except that it may not fall below the pH of the CO2
// alone in pure water, which K1 c / b passes once the bicarbonate is scarce.
TEST(Ions, HydrogenOfCo2AndBicarbonateIsBoundedByTheCo2Alone)
{
    const double t = 298.15;
    const double k1 = std::pow(10.0, -CarbonicAcidPK1(t)), kw = std::exp(LnIonProductOfWater(t, 0.0));
    // 1 mmol/l CO2 alone in pure water: pH 4.68 (by hand: [H]^2 ~ K1 c, 10^-(6.352 + 3) / 2).
    const double alone = HydrogenOfCo2Alone(k1, 1.0, kw);
    EXPECT_NEAR(-std::log10(alone), 4.68, 0.005);
    const double y = 1000.0 * (alone - kw / alone);
    EXPECT_NEAR(alone * y, k1 * (1.0 - y), 1e-12 * alone * y);
    struct Case
    {
        double co2, hco3; // meq/l
        bool bounded;
    };
    for (const Case c : {Case{1.0, 0.001, true}, Case{0.5, 0.001, true}, Case{1.0, 0.05, false}, Case{1.0, 0.025, false}, Case{1.0, 0.02, true},
                         Case{0.1, 0.001, true}, Case{2.0, 1.0, false}})
    {
        const double h0 = k1 * c.co2 / c.hco3;
        const double h = HydrogenBoundedByCo2Alone(h0, k1, c.co2, kw);
        if (c.bounded)
            EXPECT_DOUBLE_EQ(h, HydrogenOfCo2Alone(k1, c.co2, kw)) << c.co2 << " " << c.hco3;
        else
            EXPECT_EQ(h, h0) << c.co2 << " " << c.hco3; // the plain relation, bit for bit
        EXPECT_LE(h, HydrogenOfCo2Alone(k1, c.co2, kw) * (1.0 + 1e-12));
    }
    // The carbonate pH of an analysis is K1 c / b as it stands, also beside scarce bicarbonate:
    // 1 mmol/l CO2 beside 0.001 meq/l is the analysis of a water with mineral acid at pH 3.35
    // (its CO2 came from that pH), not a water at the pH of its CO2 alone (4.68).
    Ions scarce;
    scarce.co2.value = 1.0;
    scarce.hco3.value = 0.001;
    const double k1s = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * CarbonicAcidActivityRoot(scarce.CalculateIonicStrength())));
    EXPECT_NEAR(scarce.CalculateCarbonatePh(t), -std::log10(k1s * 1.0 / 0.001), 1e-5);
    EXPECT_NEAR(scarce.CalculateCarbonatePh(t), 3.35, 0.01);
    Ions some;
    some.co2.value = 1.0;
    some.hco3.value = 0.05;
    const double r = CarbonicAcidActivityRoot(some.CalculateIonicStrength());
    const double h0 = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * r)) * 1.0 / 0.05;
    const double k2 = std::pow(10.0, -(CarbonicAcidPK2(t) - 2.0 * r));
    EXPECT_NEAR(some.CalculateCarbonatePh(t), -std::log10(std::sqrt(0.25 * h0 * h0 + k2 * h0) + 0.5 * h0), 1e-12);
}

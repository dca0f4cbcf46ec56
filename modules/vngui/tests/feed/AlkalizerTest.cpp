#include <vnproject/Alkalizer.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{

Alkalizer::Input AmmoniaInput(int type)
{
    Alkalizer::Input in;
    in.calculationType = type;
    in.doseIonId = "nh4";
    in.agentIonId = "nh4";
    in.kb = 1.8e-5;
    in.targetPh = 9.2;
    in.phTemperature = 298.15;
    in.referenceTemperature = 273.15;
    in.plantTemperature = 323.15;
    in.phMin = 7.0;
    in.phMax = 10.5;
    return in;
}

TEST(Alkalizer, IonProductOfWater)
{
    EXPECT_NEAR(Alkalizer::PKw(298.15, 0.0), 14.0012, 5e-5);
    EXPECT_NEAR(Alkalizer::PKw(273.15, 0.0), 14.9478, 5e-5);
    // Salt lowers pKw.
    EXPECT_LT(Alkalizer::PKw(298.15, 35.0), Alkalizer::PKw(298.15, 0.0));
    // A salinity below zero counts as pure water: no salinity term of its own.
    for (double salinity : {-1e-12, -1.0})
        EXPECT_EQ(Alkalizer::PKw(298.15, salinity), Alkalizer::PKw(298.15, 0.0)) << salinity;
}

TEST(Alkalizer, TargetPhGivesTheWeakBaseEquilibrium)
{
    Alkalizer alkalizer;
    const Alkalizer::Output out = alkalizer.Calculate(AmmoniaInput(1));
    // Before the agent's own salinity: [OH-] 1.5804e-5 mol/l, total 0.029679 mmol/l.
    EXPECT_NEAR(out.hydroxideMeql, 0.015804, 0.015804 * 0.01);
    EXPECT_NEAR(out.agentMeql, 0.029679, 0.029679 * 0.02);
    EXPECT_NEAR(out.ph, 9.2, 1e-9);
    EXPECT_DOUBLE_EQ(out.ionizedMeql, out.hydroxideMeql);
    EXPECT_DOUBLE_EQ(out.doseMeql, out.agentMeql);
    // Colder water has a higher pH, warmer a lower one.
    EXPECT_GT(out.phReference, out.ph);
    EXPECT_LT(out.phPlant, out.ph);
    EXPECT_GT(out.conductivity, 0.0);

    // Dosing that amount gives the target pH back.
    Alkalizer::Input dose = AmmoniaInput(3);
    dose.dose = out.dose;
    const Alkalizer::Output check = alkalizer.Calculate(dose);
    EXPECT_NEAR(check.ph, 9.2, 2e-3);
    EXPECT_NEAR(check.conductivity, out.conductivity, out.conductivity * 1e-2);
}

TEST(Alkalizer, TargetConductivityFindsTheDose)
{
    Alkalizer alkalizer;
    const Alkalizer::Output reference = alkalizer.Calculate(AmmoniaInput(1));
    Alkalizer::Input in = AmmoniaInput(2);
    in.targetConductivity = reference.conductivity;
    const Alkalizer::Output out = alkalizer.Calculate(in);
    EXPECT_NEAR(out.conductivity, reference.conductivity, reference.conductivity * 1e-3);
    EXPECT_NEAR(out.ph, 9.2, 1e-2);

    // A conductivity below any the allowed pH range gives (here 0) is approached to the end of
    // the halving: the least dose of the range, not a dose halfway through it.
    Alkalizer low;
    Alkalizer::Input none = AmmoniaInput(0);
    low.Calculate(none);
    double leastDose = 0.0, conductivity = 0.0, phUsed = 0.0;
    low.EvaluateAtPh(none.phMin, leastDose, conductivity, phUsed);
    in.targetConductivity = 0.0;
    EXPECT_NEAR(Alkalizer().Calculate(in).dose, leastDose, leastDose * 1e-9);
}

TEST(Alkalizer, NoAgentStrengthAndUnknownType)
{
    Alkalizer alkalizer;
    Alkalizer::Input in = AmmoniaInput(1);
    const Alkalizer::Output first = alkalizer.Calculate(in);
    for (int type : {0, 4})
    {
        in.calculationType = type;
        const Alkalizer::Output same = alkalizer.Calculate(in);
        EXPECT_EQ(same.dose, first.dose);
        EXPECT_EQ(same.ph, first.ph);
    }
    in.calculationType = 1;
    in.kb = 0.0;
    EXPECT_EQ(alkalizer.Calculate(in).dose, 0.0);
    // A dose without dissociation gives no hydroxide; the pH stays a finite number.
    in.calculationType = 3;
    in.dose = 1.0;
    const Alkalizer::Output none = alkalizer.Calculate(in);
    EXPECT_EQ(none.hydroxideMeql, 0.0);
    EXPECT_TRUE(std::isfinite(none.ph));
}

TEST(Alkalizer, BalanceAddsSodiumOrChloride)
{
    Alkalizer alkalizer;
    Alkalizer::Input in = AmmoniaInput(1);
    in.balanceIons = true;
    in.cationSum = 1.0;
    in.ionBalance = -1.0; // anions exceed cations
    const Alkalizer::Output out = alkalizer.Calculate(in);
    EXPECT_GT(out.balanceIonMgl, 0.0);
    EXPECT_GT(out.balanceIonConductivity, 0.0);

    in.ionBalance = -alkalizer.Calculate(AmmoniaInput(1)).agentMeql;
    const Alkalizer::Output balanced = alkalizer.Calculate(in);
    EXPECT_EQ(balanced.balanceIonMgl, 0.0);
    EXPECT_EQ(balanced.balanceIonConductivity, 0.0);
}

// The balancing sodium conducts as the water's own sodium does: its conductance joins the sum
// before the temperature and concentration corrections, so a water balanced with sodium conducts
// as the same water with that sodium already in it. Warm and cold water alike.
TEST(Alkalizer, BalanceIonConductsLikeTheWatersOwnIon)
{
    for (const double kelvin : {283.15, 298.15, 318.15}) {
        SCOPED_TRACE(kelvin);
        Alkalizer::Input plain = AmmoniaInput(3);
        plain.dose = 2.0;
        plain.phTemperature = kelvin;
        plain.ions.na.value = 3.0;
        plain.ions.cl.value = 3.0;
        Alkalizer alkalizer;
        const double agent = alkalizer.Calculate(plain).agentMeql;

        const double sodium = 1.5;
        Alkalizer::Input balanced = plain;
        balanced.balanceIons = true;
        balanced.cationSum = 3.0;
        balanced.ionBalance = -(agent + sodium); // the excess of anions the sodium makes up
        const Alkalizer::Output withBalance = Alkalizer().Calculate(balanced);
        ASSERT_GT(withBalance.balanceIonConductivity, 0.0);

        Alkalizer::Input owned = plain;
        owned.ions.na.value += sodium;
        const Alkalizer::Output withSodium = Alkalizer().Calculate(owned);
        EXPECT_NEAR(withBalance.conductivity, withSodium.conductivity, withSodium.conductivity * 1e-6);
    }
}

TEST(Alkalizer, EvaluateAtPhReturnsThePhUsed)
{
    Alkalizer alkalizer;
    alkalizer.Calculate(AmmoniaInput(1));
    double dose = 0.0, conductivity = 0.0, phUsed = 0.0;
    alkalizer.EvaluateAtPh(9.5, dose, conductivity, phUsed);
    EXPECT_EQ(phUsed, 9.5);
    EXPECT_GT(dose, 0.0);
    double lowerDose = 0.0;
    alkalizer.EvaluateAtPh(9.0, lowerDose, conductivity, phUsed);
    EXPECT_LT(lowerDose, dose);
}

} // namespace

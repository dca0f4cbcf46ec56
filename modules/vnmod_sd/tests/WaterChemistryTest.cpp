// The softener's carbonate chemistry agrees with an independent speciation and with the water
// chemistry of the rest of the program.

#include <vnmod_sd/SDDesign.h>

#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

struct Background
{
    double na, ca, mg, cl, so4;
};

Ions WithBackground(const Background& b)
{
    Ions s;
    s.na.value = b.na;
    s.ca.value = b.ca;
    s.mg.value = b.mg;
    s.cl.value = b.cl;
    s.so4.value = b.so4;
    return s;
}

} // namespace

TEST(SoftenerWater, CarbonateSpeciesAgreeWithATextbookSpeciation)
{
    // Stumm and Morgan speciation at a given pH and total carbon with published constants and
    // full Davies activity coefficients (worked by hand, as in the water chemistry's own test).
    const struct
    {
        const char* name;
        Background background;
        double celsius, ph, totalCarbon;
        double co2, hco3, co3; // reference: mmol/l, meq/l, meq/l
    } cases[] = {
        {"brackish 25 degC", {40.0, 8.0, 4.0, 38.0, 10.0}, 25.0, 8.3, 4.2, 0.03722, 4.0901, 0.14537},
        {"brackish 40 degC", {40.0, 8.0, 4.0, 38.0, 10.0}, 40.0, 8.0, 4.2, 0.06506, 4.0875, 0.09493},
        {"soft 25 degC", {1.0, 1.0, 0.4, 1.2, 0.6}, 25.0, 8.5, 1.2, 0.00779, 1.1710, 0.04238},
    };
    for (const auto& c : cases)
    {
        Ions w = WithBackground(c.background);
        w.hco3.value = c.hco3;
        w.co2.value = c.co2;
        double ph = 0.0;
        CalculateCarbonateEquilibrium(w, c.celsius, ph);
        EXPECT_NEAR(ph, c.ph, 0.02) << c.name;
        // Both constants of the product's equilibrium carry g = 0.5 r / (1.4 r + 1) (r = sqrt I):
        // the second one r less than the reference's 1.5 r, so its carbonate is the reference's
        // times 10^(-g / 0.5) = 10^(-2 g).
        const double root = std::sqrt(w.CalculateIonicStrength());
        const double g = 0.5 * root / (1.4 * root + 1.0);
        const double t = c.celsius + 273.15;
        const double k2 = std::pow(10.0, -(CarbonicAcidPK2(t) - g));
        EXPECT_NEAR(w.co3.value, c.co3 * std::pow(10.0, -2.0 * g), 0.05 * c.co3) << c.name;
        EXPECT_NEAR(w.co3.value, w.hco3.value * 2.0 * k2 * 1000.0 / w.hPlus.value, 1e-5 * w.co3.value) << c.name;

        // Decarbonation to a tenth of the CO2 keeps the other carbon and gives the pH that the
        // program's carbonate pH gives the same water.
        Ions d = WithBackground(c.background);
        d.hco3.value = c.hco3;
        d.co3.value = c.co3;
        d.co2.value = c.co2;
        const double carbon = d.GetTotalCarbonate() - c.co2;
        ApplyDecarbonation(d, c.celsius, 0.1 * c.co2, ph);
        EXPECT_NEAR(d.GetTotalCarbonate() - d.co2.value, carbon, 1e-9 * carbon) << c.name;
        // (within 0.002: the softener takes the ionic strength before the split)
        EXPECT_NEAR(ph, d.CalculateCarbonatePh(c.celsius + 273.15), 0.002) << c.name;
    }
}

TEST(SoftenerWater, EquilibriumAndDecarbonationEdgeCases)
{
    // Without bicarbonate or without CO2 the pH stays, the carbonate is 0 and only the hydroxide
    // follows the pH.
    for (const char* missing : {"hco3", "co2"})
    {
        Ions w = WithBackground({5.0, 1.0, 0.5, 4.0, 1.0});
        w.hco3.value = std::string(missing) == "hco3" ? 0.0 : 1.5;
        w.co2.value = std::string(missing) == "co2" ? 0.0 : 0.4;
        w.co3.value = 0.2;
        w.hPlus.value = 0.5;
        double ph = 7.7;
        CalculateCarbonateEquilibrium(w, 25.0, ph);
        EXPECT_DOUBLE_EQ(ph, 7.7) << missing;
        EXPECT_DOUBLE_EQ(w.co3.value, 0.0) << missing;
        EXPECT_DOUBLE_EQ(w.hPlus.value, 0.5) << missing;
        const double lnKw = LnIonProductOfWater(298.15, w.CalculateTds() / 1000.0);
        EXPECT_NEAR(w.ohMinus.value, 1000.0 * std::pow(10.0, 7.7 + lnKw / std::log(10.0)), 1e-9 * w.ohMinus.value)
            << missing;
    }

    // A wanted CO2 not below the present one, or not above 0, leaves the set as it is.
    for (double wanted : {0.4, 0.5, 0.0, -1.0})
    {
        Ions d = WithBackground({5.0, 1.0, 0.5, 4.0, 1.0});
        d.hco3.value = 1.5;
        d.co2.value = 0.4;
        const Ions before = d;
        double ph = 6.9;
        ApplyDecarbonation(d, 25.0, wanted, ph);
        EXPECT_DOUBLE_EQ(ph, 6.9) << wanted;
        EXPECT_DOUBLE_EQ(d.co2.value, before.co2.value) << wanted;
        EXPECT_DOUBLE_EQ(d.hco3.value, before.hco3.value) << wanted;
    }

    // Decarbonation: K1 with 0.5 r, K2 with 2 r (r = sqrt I / (1 + 1.4 sqrt I)).
    Ions d = WithBackground({40.0, 8.0, 4.0, 38.0, 10.0});
    d.hco3.value = 4.0;
    d.co2.value = 2.0;
    double ph = 0.0;
    ApplyDecarbonation(d, 25.0, 0.2, ph);
    EXPECT_DOUBLE_EQ(d.co2.value, 0.2);
    const Ions atStart = [] {
        Ions s = WithBackground({40.0, 8.0, 4.0, 38.0, 10.0});
        s.hco3.value = 4.0;
        s.co2.value = 0.2;
        return s;
    }();
    const double root = std::sqrt(atStart.CalculateIonicStrength());
    const double r = root / (1.0 + 1.4 * root);
    const double k1 = std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * r));
    const double k2 = std::pow(10.0, -(CarbonicAcidPK2(298.15) - 2.0 * r));
    const double h = d.hPlus.value / 1000.0;
    EXPECT_NEAR(d.hco3.value, k1 * 0.2 / h, 1e-12);
    EXPECT_NEAR(d.co3.value, 2.0 * d.hco3.value * k2 / h, 1e-12);
    EXPECT_NEAR(0.5 * d.co3.value + d.hco3.value, 4.0, 1e-9);
    EXPECT_NEAR(ph, -std::log10(h), 1e-12);
}

// A dealkalised water holds the CO2 of its removed bicarbonate and little bicarbonate beside
// it. Its pH is K1 c / b unless that falls below the pH of the CO2 alone (3 mmol/l CO2 beside
// 0.01 meq/l: 3.9 by K1 c / b, 4.43 for the CO2 alone); the decarbonator takes out CO2 and
// moves no other carbon, at 0.05 meq/l of bicarbonate as at 0.001.
TEST(SoftenerWater, DealkalisedWaterTakesThePhOfItsCo2)
{
    const auto k1Of = [](const Ions& s)
    {
        const double root = std::sqrt(s.CalculateIonicStrength());
        return std::pow(10.0, -(CarbonicAcidPK1(298.15) - 0.5 * root / (1.0 + 1.4 * root)));
    };
    const double kw = std::exp(LnIonProductOfWater(298.15, 0.0));

    Ions w = WithBackground({1.0, 0.5, 0.2, 1.0, 0.69});
    w.hco3.value = 0.01;
    w.co2.value = 3.0;
    double ph = 7.0;
    CalculateCarbonateEquilibrium(w, 25.0, ph);
    EXPECT_NEAR(ph, -std::log10(HydrogenOfCo2Alone(k1Of(w), 3.0, kw)), 1e-6);
    EXPECT_NEAR(ph, 4.43, 0.005);
    EXPECT_NEAR(w.hPlus.value, 1000.0 * std::pow(10.0, -ph), 1e-12);
    EXPECT_DOUBLE_EQ(w.hco3.value, 0.01);
    EXPECT_DOUBLE_EQ(w.co2.value, 3.0);

    struct Case
    {
        double hco3, co2After; // meq/l
        bool bounded;          // K1 X / b above the hydrogen of the CO2 alone
    };
    for (const Case c : {Case{0.05, 1.0, false}, Case{0.01, 0.1, false}, Case{0.001, 1.0, true}})
    {
        Ions d = WithBackground({1.0, 0.5, 0.2, 1.0, 0.69});
        d.hco3.value = c.hco3;
        d.co2.value = 3.0;
        double p = 7.0;
        CalculateCarbonateEquilibrium(d, 25.0, p);
        const double carbon = d.GetTotalCarbonate();
        ApplyDecarbonation(d, 25.0, c.co2After, p);
        EXPECT_DOUBLE_EQ(d.co2.value, c.co2After) << c.hco3;
        EXPECT_NEAR(d.GetTotalCarbonate(), carbon - (3.0 - c.co2After), 1e-9) << c.hco3;
        const double alone = -std::log10(HydrogenOfCo2Alone(k1Of(d), c.co2After, kw));
        if (c.bounded)
        {
            EXPECT_NEAR(p, alone, 1e-9) << c.hco3;
            // The bicarbonate and carbonate keep what they were.
            EXPECT_NEAR(d.hco3.value + 0.5 * d.co3.value, carbon - 3.0, 1e-12) << c.hco3;
        }
        else
            EXPECT_GT(p, alone) << c.hco3;
    }
}

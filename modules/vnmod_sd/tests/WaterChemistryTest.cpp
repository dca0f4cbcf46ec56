// The softener's carbonate chemistry agrees with an independent speciation and with the water
// chemistry of the rest of the program.

#include <vnmod_sd/SDDesign.h>

#include <vncore/Ions.h>

#include <gtest/gtest.h>

#include <cmath>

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
        EXPECT_NEAR(w.co3.value, c.co3, 0.05 * c.co3) << c.name;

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

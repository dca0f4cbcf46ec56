// The anion loads of a demineralization line: the strong and weak shares of the feed with and
// without a decarbonator, and the excess acid and caustic that neutralize the waste water. Every
// expected figure is worked out by hand from the ion values of the case.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <vncore/Liquid.h>
#include <vneengine/Components.h>
#include <vneengine/Design.h>

namespace
{

TEST(AnionLoads, StrongSumAndTotalLoadOfAnIonSet)
{
    Ions i;
    i.cl.value = 1.0;
    i.so4.value = 0.5;
    i.no3.value = 0.25;
    i.po4.value = 0.125;
    i.as5.value = 0.0625;
    i.co3.value = 0.4; // counted half in the load
    i.hco3.value = 0.3;
    i.sio2.value = 0.2;
    i.co2.value = 0.1;
    i.b.value = 0.05;
    EXPECT_DOUBLE_EQ(SumStrongAnions(i), 1.9375);
    EXPECT_DOUBLE_EQ(SumAnionLoad(i), 1.9375 + 0.2 + 0.3 + 0.2 + 0.1 + 0.05);
    // Values in different units are not added.
    i.br = IonValue(0.1, "mg/l");
    try
    {
        SumStrongAnions(i);
        ADD_FAILURE() << "a bromide in mg/l was added to meq/l";
    }
    catch (const std::invalid_argument& e)
    {
        EXPECT_EQ(std::string(e.what()), "Cannot add ions with different units: meq/l vs mg/l");
    }
}

TEST(AnionLoads, SharesOfTheFeedWithAndWithoutDecarbonator)
{
    struct Case
    {
        const char* name;
        double strong, weak, sio2, b, co2; // meq/l
        bool decarbonator, afterWeakBase;
        double co2After;
        double total, strongShare, weakShare, co2Mgl;
    };
    const Case cases[] = {
        {"no anions", 0, 0, 0, 0, 0, false, false, 0, 0, 0, 0, 0},
        {"no anions, decarbonator", 0, 0, 0, 0, 0, true, false, 0.2, 0, 0, 0, 0},
        // (1 - 0) x 44 mg/l of CO2; 2 of 3 strong.
        {"no decarbonator", 2, 1, 0, 0, 0.4, false, false, 0, 3, 200.0 / 3.0, 100.0 / 3.0, 44},
        // Only the 0.1 meq/l the water holds is left: weak 0.3 + 0.05 + 0.1, CO2 0.1 x 44.
        {"decarbonator", 2, 1.5, 0.3, 0.05, 0.1, true, false, 0.2, 2.45, 200 / 2.45, 45 / 2.45, 4.4},
        // Behind the weak-base exchanger the CO2 is that of the water before it: (1.5 - 0.3) x 44.
        {"after weak base", 2, 1.5, 0.3, 0.05, 0.1, true, true, 0.2, 2.45, 200 / 2.45, 45 / 2.45, 52.8},
        {"less left than held", 2, 1.5, 0.3, 0.05, 0.4, true, false, 0.15, 2.5, 80, 20, 6.6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Liquid l;
        l.a1 = c.strong;
        l.a2 = c.weak;
        l.meql.sio2.value = c.sio2;
        l.meql.b.value = c.b;
        l.meql.co2.value = c.co2;
        AdjustFeedForDecarbonation(l, c.decarbonator, c.afterWeakBase, c.co2After);
        EXPECT_NEAR(l.a3, c.total, 1e-12);
        EXPECT_NEAR(l.a1A3, c.strongShare, 1e-9);
        EXPECT_NEAR(l.a2nrA3, c.weakShare, 1e-9);
        EXPECT_NEAR(l.co2Nk, c.co2Mgl, 1e-9);
    }
}

TEST(AnionLoads, ExcessAcidAndCausticOfTheWasteWater)
{
    // Strong anions 1.5 meq/l; silica, CO2, bicarbonate and carbonate 1.0 together (carbonate
    // counted whole). With the factor 2: the strong-and-weak load 5, the weak load 2.
    Liquid l;
    l.meql.cl.value = 1.0;
    l.meql.so4.value = 0.5;
    l.meql.sio2.value = 0.2;
    l.meql.co2.value = 0.3;
    l.meql.hco3.value = 0.4;
    l.meql.co3.value = 0.1;
    struct Case
    {
        const char* name;
        double first, second, replacement;
        bool useReplacement;
        double load;
        double acid, caustic;
    };
    const Case cases[] = {
        // a = 7, b = 3: the caustic left after the weak load, 7 - 3 - 2.
        {"caustic left", 10, 8, 0, false, 3, 0, 2},
        // a = 1 above b = 0.5, but the weak load 2 takes all of it.
        {"weak load takes it", 4, 5.5, 0, false, 3, 0, 0},
        // b = 4 above a = 1.
        {"acid left", 4, 9, 0, false, 3, 3, 0},
        // a = b = 3: minus the weak load.
        {"equal", 6, 8, 0, false, 3, 0, -2},
        // The replacement 0.5 stands for CO2, bicarbonate and carbonate: loads 4.4 and 1.4;
        // a = 7, b = 3.6.
        {"replacement", 10, 8, 0.5, true, 3, 0, 2},
        // The caustic left does not tell the two forms apart (S1 - S2 is the strong sum times k in
        // both); the acid does: a = 1, b = 9 - 4.4 = 4.6 (4 with the water's own weak anions).
        {"replacement, acid left", 4, 9, 0.5, true, 3, 3.6, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto [acid, caustic] =
            CalculateNeutralizingAmounts(l, 2.0, c.first, c.second, c.replacement, c.useReplacement, c.load);
        EXPECT_NEAR(acid, c.acid, 1e-12);
        EXPECT_NEAR(caustic, c.caustic, 1e-12);
    }
}

} // namespace

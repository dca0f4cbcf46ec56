// The loads a cation step puts into its capacity parameters, and the monovalent share of its
// water.
#include <gtest/gtest.h>

#include "LineFixtures.h"

// The weak-acid load is the hardness bound to bicarbonate: the bicarbonate where the hardness
// exceeds it, else the hardness; the second load is the cation sum, all of which a line without a
// weak resin gives its only resin.
TEST(StepLoads, CationLoadsOfTheWater)
{
    struct Case
    {
        double hco3, cl; // meq/l; ca 2 and mg 1 give a hardness of 3, na 2.1 and k 0.1 the rest
        double firstLoad;
    };
    for (const Case& c : {Case{2.5, 1.7, 2.5}, Case{4.0, 0.2, 3.0}})
    {
        SCOPED_TRACE(c.hco3);
        auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0));
        Liquid water = vetest::BrackishFeed(100.0);
        Ions& i = water.meql;
        i.ca.value = 2.0;
        i.mg.value = 1.0;
        i.na.value = 2.1;
        i.k.value = 0.1;
        i.hco3.value = c.hco3;
        i.cl.value = c.cl;
        i.so4.value = 1.0;
        i.no3.value = 0.0;
        design->SetFeedConfig(vetest::MakeFeed(water));
        design->Run();
        VEStep& cation = design->GetStep(1);
        const Liquid& treated = cation.GetLiquid();
        ASSERT_NEAR(treated.gh, 3.0, 1e-9);
        ASSERT_NEAR(treated.meql.hco3.value, c.hco3, 1e-9);
        const auto& P = static_cast<const VECapacityCalculationParameter&>(*cation.GetConfig().capacityParameters);
        EXPECT_NEAR(P.parameterValue1, c.firstLoad, 1e-9);
        EXPECT_NEAR(P.parameterValue2, treated.gsc, 1e-12);
        const auto results = cation.GetComponentResults();
        ASSERT_EQ(results.size(), 1u);
        EXPECT_NEAR(results.front()->ionLoad, treated.gsc, 1e-12);
    }
}

// The monovalent share is that of sodium, potassium and ammonium in the cations the weak resin
// leaves; with nothing left it is 0.
TEST(StepLoads, MonovalentShareOfWhatTheWeakResinLeaves)
{
    Liquid l;
    l.meql.na.value = 2.0;
    l.meql.k.value = 0.5;
    l.meql.nh4.value = 0.5;
    l.gsc = 6.0;
    EXPECT_DOUBLE_EQ(MonovalentShare(l, 0.0), 50.0);
    EXPECT_DOUBLE_EQ(MonovalentShare(l, 2.0), 75.0);
    EXPECT_DOUBLE_EQ(MonovalentShare(l, 6.0), 0.0);
    EXPECT_DOUBLE_EQ(MonovalentShare(l, 7.0), 0.0);
}

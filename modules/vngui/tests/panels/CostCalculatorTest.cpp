#include <vngui/iex/IRXCostCalculator.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

using iex::IRXCostCalculator;

TEST(IRXCostCalculatorTest, SumsPricedItemsAndLeavesOutSubtotals)
{
    IRXCostCalculator calc;
    EXPECT_EQ(calc.calcSystemTotal({{"cost.total", {5, 7}}, {"resin.total.x", {1, 1}}}), 0.0);
    EXPECT_DOUBLE_EQ(calc.calcSystemTotal({{"resin1", {2, 1000}}, {"cost.total", {5, 7}}}), 2000.0);
    // The service water counts as an item and once more on its own.
    EXPECT_DOUBLE_EQ(calc.calcOpCost({{"resin1", {2, 1000}}, {"servWater", {3, 4}}}), 2015.0);
}

TEST(IRXCostCalculatorTest, SpecificCostsPerNetCapacity)
{
    IRXCostCalculator calc;
    // Capital 300 repaid at 5 % over 10 years: 300 x 0.1295046 = 38.85 a year, over the 60 x 365
    // = 21900 m3 the annual operating cost is counted over: 0.0017740 per m3.
    IRXCostCalculator::Figures f{{"capTotal", {300, 0}},         {"opTotal", {100, 0}},
                                 {"systemNetCapacity", {50, 0}}, {"systemCapacity", {60, 0}},
                                 {"interestRate", {0.05, 0}},    {"plantLife", {10, 0}}};
    EXPECT_NEAR(calc.calcCapProdWater(f), 0.0017740353, 1e-10);
    EXPECT_DOUBLE_EQ(calc.calcOpProdWater(f), 2.0);
    EXPECT_NEAR(calc.calcTotalProdWater(f), 2.0017740353, 1e-10);
    EXPECT_DOUBLE_EQ(calc.calcAnnualOpCost(f), 43800.0);
    // A longer plant life lowers the yearly payment (annuity factor 0.0802426 for 20 years).
    f["plantLife"] = {20, 0};
    EXPECT_NEAR(calc.calcCapProdWater(f), 0.0010992135, 1e-10);
    // Without interest the capital is spread evenly: 300 / 20 / 21900.
    f["interestRate"] = {0.0, 0};
    EXPECT_NEAR(calc.calcCapProdWater(f), 300.0 / 20.0 / 21900.0, 1e-12);
    for (double net : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN()}) {
        f["systemNetCapacity"] = {net, 0};
        EXPECT_EQ(calc.calcCapProdWater(f), 0.0) << net;
        EXPECT_EQ(calc.calcOpProdWater(f), 0.0) << net;
        EXPECT_EQ(calc.calcTotalProdWater(f), 0.0) << net;
        EXPECT_EQ(calc.calcAnnualOpCost(f), 0.0) << net;
    }
}

TEST(IRXCostCalculatorTest, NetPresentValueOfEscalatingCosts)
{
    IRXCostCalculator calc;
    IRXCostCalculator::Figures f{{"annualOperatingCost", {1000, 0}}, {"interestRate", {0.05, 0}},
                                 {"operEscalation", {0.02, 0}}, {"plantLife", {10, 0}}};
    EXPECT_NEAR(calc.calcNpv(f), 8388.11, 0.01);
    f["interestRate"] = {0.03, 0};
    f["operEscalation"] = {0.03, 0};
    EXPECT_NEAR(calc.calcNpv(f), 9708.74, 0.01);
    f.erase("plantLife");
    EXPECT_THROW(calc.calcNpv(f), std::out_of_range);
}

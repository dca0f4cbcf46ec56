// The check prices the installed line as the demineralization module prices a designed one: the
// capital repaid over the plant life and spread over a year's net water, the operating cost per
// net m3 of the rated run.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <WaterCostChecks.h>
#include <vnveccalc/VECDesign.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <utility>
#include <vector>

TEST(VecCosts, WaterCostPerNetCubicMetreFollowsThePlantLife)
{
    auto ve = vetest::NewProject();
    vetest::EnterFeed(*ve, 100.0, 12.0);
    ve->CalculateDesign();
    auto p = vectest::NewCheck();
    vetest::EnterFeed(*p, 100.0, 0.0);
    p->Detail("compcomp/vol.total", 1, 1, 1, 1).SetValue(ve->GetDouble("compcomp/vol.total", 1, 1, 1, 1));
    p->Detail("compcomp/vol.total", 2, 1, 1, 1).SetValue(ve->GetDouble("compcomp/vol.total", 2, 1, 1, 1));
    for (auto [key, price] : {std::pair{"cost/cc.cost.resin1", 2.0}, std::pair{"cost/cc.cost.resin2", 6.0},
                              std::pair{"cost/op.cost.regen1", 250.0}, std::pair{"cost/op.cost.regen2", 400.0}})
        p->Detail(key).SetValue(price);
    moduletest::SetFinancing(*p, 5.0, 10.0);
    p->CalculateDesign();
    const double ten = moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver10Years, "10 years");
    moduletest::SetFinancing(*p, 5.0, 20.0);
    p->CalculateDesign();
    const double twenty =
        moduletest::ExpectWaterCostsPerNetCubicMetre(*p, moduletest::kAnnuity5PercentOver20Years, "20 years");
    EXPECT_NEAR(twenty / ten, 0.0802425872 / 0.1295045750, 1e-9);
}

// Every installed resin is priced at the price entered for its own place in the price list, also
// a polisher resin of the type a line holds: the resin total is what the system total counts for
// the resins.
TEST(VecCosts, EveryInstalledResinIsPricedAtItsOwnPrice)
{
    struct Case
    {
        const char* what;
        const char* cation;
        std::vector<std::string> names; // the resin types, the polisher's repeating a line's
    } const cases[] = {{"strong acid polisher behind a strong acid line", "SAC",
                        {"SAC gel 1", "SBA type 1 gel 1", "SAC gel 1"}},
                       {"strong acid polisher behind a weak and strong acid line", "WAC-SAC",
                        {"WAC macro 1", "SAC gel 1", "SBA type 1 gel 1", "SAC gel 1"}}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto rate = [&](bool priced)
        {
            auto p = vectest::NewInstalledLineWithPolisher(c.cation, "");
            const double prices[] = {2.0, 6.0, 10.0, 14.0, 18.0};
            for (std::size_t i = 0; i < std::size(prices); ++i)
                p->Detail("cost/cc.cost.resin" + std::to_string(i + 1)).SetValue(priced ? prices[i] : 0.0);
            p->CalculateDesign();
            return p;
        };
        auto unpriced = rate(false);
        auto priced = rate(true);
        EXPECT_EQ(priced->GetDesign()->GetFinalResult().costResult.capital.resinNames, c.names);
        const double resins = priced->GetDouble("cost/cost.system.total") - unpriced->GetDouble("cost/cost.system.total");
        ASSERT_GT(resins, 0.0);
        EXPECT_NEAR(priced->GetDouble("cost/cc.cost.resin.total"), resins, 1e-9 * resins);
    }
}

// The check prices the installed line as the demineralization module prices a designed one: the
// capital repaid over the plant life and spread over a year's net water, the operating cost per
// net m3 of the rated run.
#include "VeTestSupport.h"
#include "VecTestSupport.h"

#include <WaterCostChecks.h>

#include <gtest/gtest.h>

#include <utility>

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

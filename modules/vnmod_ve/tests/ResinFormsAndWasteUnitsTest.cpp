// The demineralization results carry what they are: the resin volumes of its two ionic forms,
// and the waste-water concentrations in the unit they are computed in.
#include "VeTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

TEST(VeResults, RegeneratedAndExhaustedVolumesDifferByTheSwelling)
{
    // The two ionic forms of a resin differ by its swelling rate; which one is the larger is
    // the catalogue's word ("has.maxform"), given as the resins swell.
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->CalculateDesign();
    for (int step : {1, 2})
    {
        const double regenerated = p->GetDouble("compcomp/vol.regen", step, 1, 1, 1);
        const double exhausted = p->GetDouble("compcomp/vol.exhaust", step, 1, 1, 1);
        ASSERT_GT(exhausted, 0.0) << step;
        ASSERT_GT(regenerated, 0.0) << step;
        // Strong-acid cation (hydrogen form) and strong-base anion (hydroxide form) resins are
        // larger regenerated than exhausted.
        EXPECT_GT(regenerated, exhausted) << step;
        const double swelling = p->GetDouble("compcomp/sr", step, 1, 1, 1);
        EXPECT_NEAR(std::max(regenerated, exhausted) / std::min(regenerated, exhausted), 1.0 + swelling / 100.0,
                    1e-9)
            << step;
    }
}

TEST(VeResults, WasteWaterConcentrationsAreInMilliequivalentsPerLitre)
{
    auto p = vetest::NewProject();
    vetest::EnterFeed(*p, 100.0, 12.0);
    p->CalculateDesign();
    for (const char* name : {"step/c.th", "step/c.na_k_nh4", "step/c.other.c", "step/c.cl", "step/c.so4",
                             "step/c.hco3", "step/c.sio2", "step/c.other.a"})
    {
        const DetailData* d = p->FindDetail(name, 1);
        ASSERT_NE(d, nullptr) << name;
        EXPECT_EQ(d->GetUnit(), "meq/l") << name;
    }
    // The loads (eq per cycle) over the line's waste water (m3) give meq/l: the HCl regeneration
    // of the cation and the feed's chloride make the chloride of the waste water tens of meq/l.
    const double waste = p->GetDouble("step/vol.waste", 1) + p->GetDouble("step/vol.waste", 2);
    ASSERT_GT(waste, 0.0);
    EXPECT_NEAR(p->GetDouble("step/c.cl", 1), p->GetDouble("step/m.cl", 1) / waste,
                1e-6 * p->GetDouble("step/c.cl", 1));
    EXPECT_GT(p->GetDouble("step/c.cl", 1), 10.0);
    EXPECT_LT(p->GetDouble("step/c.cl", 1), 1000.0);
}

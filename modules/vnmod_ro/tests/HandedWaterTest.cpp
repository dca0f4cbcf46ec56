// The water and the flows a reverse osmosis hands on to the step after it in a combined project.

#include "RoTestSupport.h"

#include <vnroengine/RODesign.h>
#include <vnroengine/ROPass.h>

#include <gtest/gtest.h>

#include <string>

namespace {

double LiquidValue(const LiquidData& water, const char* key)
{
    const DetailData* d = water.GetDetails().TryGetDetail(key);
    return d ? d->GetDoubleValue() : -1.0;
}

std::string LiquidText(const LiquidData& water, const char* key)
{
    const DetailData* d = water.GetDetails().TryGetDetail(key);
    return d ? d->GetStdStringValue() : "(missing)";
}

// A flag the water lacks counts as set: the water was not handed on as it should be.
bool LiquidFlag(const LiquidData& water, const char* key)
{
    const DetailData* d = water.GetDetails().TryGetDetail(key);
    return !d || d->GetBoolValue();
}

// Which water goes on depends on how far the project was worked: nothing before a design, the
// last pass's final permeate while the design and pump pages are the furthest reached, the
// treated product once the post-treatment page was. A project at the design stage that was never
// designed hands on no water either.
TEST(HandedWater, TheProductFollowsTheStatusTheProjectReached)
{
    auto designed = rotest::NewProject();
    rotest::EnterBrackishWell(*designed, 20.0);
    designed->InitializeDesign(true);
    designed->CalculateDesign(1);
    ASSERT_TRUE(designed->GetDesign() && designed->GetDesign()->GetPassCount() > 0);
    const Liquid* permeate = designed->GetDesign()->GetPass(1)->GetLiquid(5);
    ASSERT_NE(permeate, nullptr);
    LiquidData* treated = designed->GetProjectData()->GetLiquid(20);
    ASSERT_NE(treated, nullptr);
    treated->GetDetails().GetDetail("liquid/tds")->SetValue(123.0);
    treated->GetDetails().GetDetail("liquid/balance.ph")->SetValue(true);
    auto undesigned = rotest::NewProject();
    rotest::EnterBrackishWell(*undesigned, 20.0);

    enum class Water { None, Permeate, Treated };
    struct Case {
        ROProject* project;
        long status;
        Water water;
    };
    const Case cases[] = {
        {designed.get(), 1, Water::None},       {designed.get(), 2, Water::Permeate},
        {designed.get(), 3, Water::Permeate},   {designed.get(), 4, Water::Treated},
        {designed.get(), 5, Water::Treated},    {undesigned.get(), 2, Water::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.project == designed.get() ? "designed" : "never designed")
                                        << ", status " << c.status);
        c.project->SetStatus(c.status);
        const LiquidData handed = c.project->GetProductWater();
        switch (c.water) {
        case Water::None: EXPECT_EQ(handed.GetDetails().Size(), 0u); break;
        case Water::Permeate:
            EXPECT_EQ(LiquidText(handed, "liquid/water.type"), "WT_PERMEATE");
            EXPECT_NEAR(LiquidValue(handed, "liquid/tds"), permeate->tds, 1e-9 * permeate->tds);
            EXPECT_FALSE(LiquidFlag(handed, "liquid/balance.ph"));
            break;
        case Water::Treated:
            EXPECT_DOUBLE_EQ(LiquidValue(handed, "liquid/tds"), 123.0);
            EXPECT_FALSE(LiquidFlag(handed, "liquid/balance.ph"));
            EXPECT_FALSE(LiquidFlag(*treated, "liquid/balance.ph"));
            break;
        }
    }
}

// The product flow is the final permeate of the last pass in use, the waste flow the final
// concentrate of the first pass: as stored, nothing is calculated for them.
TEST(HandedWater, ProductFlowIsTheLastPassesAndWasteFlowTheFirstPasses)
{
    auto project = rotest::NewProject();
    for (int p = 1; p <= 2; ++p) {
        project->Detail("pass/flow.perm.final", p).SetValue(p == 1 ? 10.0 : 8.0);
        project->Detail("pass/flow.conc.final", p).SetValue(p == 1 ? 3.0 : 1.0);
    }
    for (const long passes : {1L, 2L}) {
        SCOPED_TRACE(testing::Message() << passes << " passes");
        project->Detail("arrangement/pass.count").SetValue(passes);
        EXPECT_DOUBLE_EQ(project->GetProductWaterFlow(), passes == 1 ? 10.0 : 8.0);
        EXPECT_DOUBLE_EQ(project->GetWasteWaterFlow(), 3.0);
    }
}

} // namespace

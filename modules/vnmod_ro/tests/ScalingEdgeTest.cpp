// The edges of the concentrate scaling estimate: a water at 0 degrees Celsius, a concentrate
// without bicarbonate, and the pH factor of the silica solubility across its three ranges.
#include "RoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

std::unique_ptr<ROProject> WellWater()
{
    rotest::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->LiquidDetail("scaling/temperature", 0).SetValue(20.0);
    project->LiquidDetail("scaling/chemical", 0).SetValue(wxString("HCl"));
    project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(7.0);
    return project;
}

double Scaling(ROProject& project, const char* name)
{
    return project.LiquidDetail(name, 0).GetDoubleValue();
}

} // namespace

// At 0 degrees the temperature terms of the sulfate, fluoride and phosphate fits have no value:
// the saturations are 0, while the calcite indices are still formed.
TEST(ScalingEdges, FreezingWaterHasNoSaltSaturationsButItsIndices)
{
    auto project = WellWater();
    project->LiquidDetail("scaling/temperature", 0).SetValue(0.0);
    project->CalculateScaling(0);
    for (const char* name : {"scaling/caso4", "scaling/baso4", "scaling/srso4", "scaling/caf2"})
        EXPECT_EQ(Scaling(*project, name), 0.0) << name;
    // The phosphate value is an index like the calcite ones: without its fit it stays empty.
    EXPECT_TRUE(project->LiquidDetail("scaling/ca3po42", 0).IsNotComputable());
    for (const char* name : {"scaling/lsi", "scaling/sdsi"}) {
        EXPECT_FALSE(project->LiquidDetail(name, 0).IsNotComputable()) << name;
        EXPECT_TRUE(std::isfinite(Scaling(*project, name))) << name;
    }
}

// Without bicarbonate in the concentrate its pH is the target pH of the dosed feed.
TEST(ScalingEdges, ConcentrateWithoutBicarbonateKeepsTheTargetPh)
{
    auto project = WellWater();
    project->LiquidDetail("liquid/hco3.meql", 0).SetValue(0.0);
    project->LiquidDetail("liquid/co3.meql", 0).SetValue(0.0);
    project->LiquidDetail("liquid/co2.meql", 0).SetValue(0.0);
    project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(6.3);
    project->CalculateScaling(0);
    EXPECT_NEAR(Scaling(*project, "scaling/ph"), 6.3, 1e-12);
}

// The silica solubility grows below pH 7 and above pH 8 and is flat between; the factor the
// saturation is divided by meets itself at 7 and at 8. Without recovery or passage the
// concentrate is the dosed feed, so its silica is the feed's.
TEST(ScalingEdges, SilicaFactorFollowsTheConcentratePh)
{
    auto project = WellWater();
    project->LiquidDetail("scaling/recovery.rate", 0).SetValue(0.0);
    project->LiquidDetail("scaling/salt.passage", 0).SetValue(0.0);
    const double silica = project->LiquidDetail("liquid/sio2.mgl", 0).GetDoubleValue();
    ASSERT_GT(silica, 0.0);
    const double t = 20.0;
    const auto expected = [](double ph) { return ph < 7.0 ? 1.7 - 0.1 * ph : ph < 8.0 ? 1.0 : 1.125 * ph - 8.0; };
    EXPECT_NEAR(expected(7.0 - 1e-12), 1.0, 1e-9);
    EXPECT_NEAR(expected(8.0), 1.0, 1e-9);
    const struct {
        const char* chemical;
        double target;
    } cases[] = {{"HCl", 5.5}, {"HCl", 6.5}, {"HCl", 7.5}, {"NaOH", 8.5}, {"NaOH", 9.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        project->LiquidDetail("scaling/chemical", 0).SetValue(wxString(c.chemical));
        project->LiquidDetail("scaling/ph.adjusted", 0).SetValue(c.target);
        project->CalculateScaling(0);
        const double ph = Scaling(*project, "scaling/ph");
        const double factor = 100.0 * silica / ((2.0 * t + 65.0) * Scaling(*project, "scaling/sio2"));
        EXPECT_NEAR(factor, expected(ph), 1e-9) << "concentrate pH " << ph;
    }
}

// A new water holds no state of the estimate's check box; a water stored while it did opens
// with it, its other values as they were stored.
TEST(ScalingEdges, AStoredWaterWithTheEstimatesFormerBoxStillOpens)
{
    auto project = WellWater();
    EXPECT_EQ(project->FindLiquidDetail("scaling/calculate", 1), nullptr);
    DetailData asked("scaling", "calculate", "bool", "");
    asked.SetValue(true);
    ASSERT_TRUE(project->GetLiquid(1)->GetDetails().AddDetail("scaling/calculate", asked));
    project->LiquidDetail("scaling/recovery.rate", 1).SetValue(70.0);
    ASSERT_TRUE(project->Save());

    auto reopened = std::make_unique<ROProject>(100, 1, 1, project->GetProjectId(), false, LoggerRef());
    reopened->GetProjectData()->SetModuleType("RO");
    ASSERT_TRUE(reopened->Load());
    EXPECT_DOUBLE_EQ(reopened->LiquidDetail("scaling/recovery.rate", 1).GetDoubleValue(), 70.0);
    EXPECT_DOUBLE_EQ(reopened->LiquidDetail("liquid/ph", 1).GetDoubleValue(),
                     project->LiquidDetail("liquid/ph", 1).GetDoubleValue());
    reopened->CalculateScaling(1);
    EXPECT_FALSE(reopened->LiquidDetail("scaling/lsi", 1).IsNotComputable());
}

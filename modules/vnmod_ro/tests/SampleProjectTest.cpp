// The whole chain on a new project: allocation, design defaults, design, power, scaling, costs.
#include "RoTestSupport.h"
#include "sample/RoSampleProject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Checks in two layers: wide ranges that show whether a result is plausible at all, then a narrow
// band around the recorded values that shows whether the engine or the catalogue has shifted.
TEST(SampleProject, CalculatesToPlausibleResults)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    ROProject& p = *project;

    EXPECT_TRUE(p.GetDesignSucceeded()) << p.GetDesignFailureReason();
    EXPECT_FALSE(p.HasCalculationFailedMessage());
    const double feedPressure = p.GetDouble("pass/pressure.feed", 1);
    // The last index picks the stream of pass 1: 5 is read as the permeate, 0 as the feed.
    const double permeateTds = p.GetDouble("stream/tds", 1, -1, -1, 5);
    const double feedTds = p.GetDouble("stream/tds", 1, -1, -1, 0);
    const double specificEnergy = p.GetDouble("project/power.consumpt");
    // Printed before the range checks, so the output holds the actual figures whichever of them
    // fails.
    std::printf("sample: feed pressure %.3f kPa, permeate TDS %.4f mg/l, feed TDS %.2f, specific energy %.5f kWh/m3, "
                "product %.4f m3/h, stages %ld, vessels %ld/%ld, recovery %.3f %%, water cost %.5f\n",
                feedPressure, permeateTds, feedTds, specificEnergy, p.GetDouble("pass/flow.total", 1),
                p.GetLong("pass/stage.count", 1), p.GetLong("stage/vessel.count", 1, 1),
                p.GetLong("stage/vessel.count", 1, 2), p.GetDouble("arrangement/recovery.rate"),
                p.GetDouble("cost/cost.product.total"));

    // A 2200 mg/l well water on brackish elements at 80 % recovery.
    EXPECT_GT(feedTds, 1800.0);
    EXPECT_LT(feedTds, 2600.0);
    EXPECT_GT(feedPressure, 600.0);
    EXPECT_LT(feedPressure, 2000.0);
    EXPECT_GT(permeateTds, 2.0);
    EXPECT_LT(permeateTds, 150.0);
    EXPECT_GT(specificEnergy, 0.2);
    EXPECT_LT(specificEnergy, 1.5);
    EXPECT_GT(p.GetDouble("cost/cost.product.total"), 0.0);
    EXPECT_TRUE(std::isfinite(p.GetDouble("cost/cost.npv")));
    EXPECT_GT(p.GetDouble("cost/system.capacity"), 0.0);

    // Golden values of this catalogue and engine (the shipped sample calculates to the same).
    EXPECT_NEAR(feedPressure, rosample::kFeedPressure, 0.02 * rosample::kFeedPressure);
    // The tolerance is relative, 2 % either way: a recorded value of 50 would accept 49 to 51.
    EXPECT_NEAR(permeateTds, rosample::kPermeateTds, 0.02 * rosample::kPermeateTds);
    EXPECT_NEAR(specificEnergy, rosample::kSpecificEnergy, 0.02 * rosample::kSpecificEnergy);
}

TEST(SampleProject, SaveReloadAndRecalculateGivesTheSameResults)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    // The reference values are read before saving, so the reloaded project is compared with the
    // calculation itself.
    const double pressure = project->GetDouble("pass/pressure.feed", 1);
    const double tds = project->GetDouble("stream/tds", 1, -1, -1, 5);
    const double energy = project->GetDouble("project/power.consumpt");
    const long flags = project->GetLong("project/msg.flags.1");
    ASSERT_TRUE(project->Save());
    const int id = project->GetProjectId();
    // A new project has id 0. Without a positive id from Save the second project would be opened
    // as another new one, so the test stops here.
    ASSERT_GT(id, 0);

    ROProject reloaded(100, 1, 1, id, false, LoggerRef());
    reloaded.GetProjectData()->SetModuleType("RO");
    ASSERT_TRUE(reloaded.Load());
    // Before any recalculation the stored results have to come back as they were, apart from
    // floating-point rounding in the last digits.
    EXPECT_DOUBLE_EQ(reloaded.GetDouble("pass/pressure.feed", 1), pressure);
    EXPECT_EQ(reloaded.GetLong("project/msg.flags.1"), flags);
    // Neither the water nor the design defaults are entered again: the design runs from the stored
    // inputs alone, and has to arrive within a millionth of the first results.
    reloaded.CalculateDesign();
    reloaded.UpdatePowerParameters(1);
    reloaded.CalculatePower();
    EXPECT_NEAR(reloaded.GetDouble("pass/pressure.feed", 1), pressure, 1e-6 * pressure);
    // The added 1e-9 keeps the tolerance above zero even for a TDS of 0.
    EXPECT_NEAR(reloaded.GetDouble("stream/tds", 1, -1, -1, 5), tds, 1e-6 * tds + 1e-9);
    EXPECT_NEAR(reloaded.GetDouble("project/power.consumpt"), energy, 1e-6 * energy);
}

TEST(SampleProject, SnapshotRoundTripRestoresTheDesign)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    wxMemoryOutputStream snapshot;
    project->SaveDesignToMemory(snapshot);
    const double pressure = project->GetDouble("pass/pressure.feed", 1);
    // The changed recovery has to move the feed pressure. If it did not, the comparison after the
    // restore would hold even when nothing had been restored.
    project->Detail("pass/recovery.rate", 1).SetValue(50.0);
    project->CalculateDesign(1);
    EXPECT_NE(project->GetDouble("pass/pressure.feed", 1), pressure);
    project->LoadDesignFromMemory(snapshot);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/pressure.feed", 1), pressure);
    // The sample never sets a recovery itself, so the value to return is the catalogue default for
    // well water. This checks that the snapshot brings back inputs as well as results.
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/recovery.rate", 1), ROProject::SettingDouble("recovery.rate.std", "WT_WELL"));
}

} // namespace

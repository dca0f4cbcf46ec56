// What the design run hands the engine, and when it runs at all: pass flows from the side the
// user gave, the beta limit and recirculation flags of each pass, the passes' shared temperature.
#include "RoTestSupport.h"

#include <vnproject/Settings.h>

#include <vnroengine/RODesign.h>

#include <gtest/gtest.h>

namespace {

std::unique_ptr<ROProject> DesignedProject()
{
    rotest::OpenDatabases();
    auto project = rotest::NewProject();
    rotest::EnterBrackishWell(*project, 20.0);
    project->InitializeDesign(true);
    project->CalculateDesign(1);
    return project;
}

double AnySetting(const char* name)
{
    return Settings::GetSetting("RO", name, "-", "-", "-").GetDoubleValue();
}

} // namespace

// Pass 1 takes the flow the user gave and forms the other from the recovery; the pass's beta
// limit is the permeate one for a permeate feed and always on pass 2; recirculated concentrate of pass 1
// is always added and local, pass 2 says so itself.
TEST(DesignInput, PassRecordsFollowTheGivenSide)
{
    auto project = DesignedProject();
    project->Detail("arrangement/pass.count").SetValue(2L);
    project->Detail("pass/recovery.rate", 1).SetValue(75.0);
    struct Case {
        bool feedSelected;
        double feed, permeate; // entered
        double expectedFeed, expectedPermeate;
    };
    const Case cases[] = {{true, 100.0, 0.0, 100.0, 75.0}, {false, 0.0, 75.0, 100.0, 75.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedSelected ? "feed given" : "permeate given");
        project->Detail("pass/feed.selected", 1).SetValue(c.feedSelected);
        project->Detail("pass/flow.feed", 1).SetValue(c.feed);
        project->Detail("pass/flow.perm", 1).SetValue(c.permeate);
        const ROPassConfig pass = project->CreatePassConfig(1);
        EXPECT_NEAR(pass.feedFlow, c.expectedFeed, 1e-9);
        EXPECT_NEAR(pass.permeateFlow, c.expectedPermeate, 1e-9);
    }

    ASSERT_NE(AnySetting("beta.max.1"), AnySetting("beta.max.2"));
    struct Beta {
        int pass;
        const char* waterType;
        const char* setting;
    };
    for (const Beta& b : {Beta{1, "WT_BRACKISH", "beta.max.1"}, Beta{1, "WT_PERMEATE", "beta.max.2"},
                          Beta{2, "WT_BRACKISH", "beta.max.2"}, Beta{2, "WT_PERMEATE", "beta.max.2"}}) {
        SCOPED_TRACE(std::to_string(b.pass) + " " + b.waterType);
        project->Detail("pass/water.type", b.pass).SetValue(wxString(b.waterType));
        EXPECT_DOUBLE_EQ(project->CreatePassConfig(b.pass).betaMax, AnySetting(b.setting));
        // A stage's limit goes by its water type alone, on either pass.
        const bool permeate = std::string(b.waterType) == "WT_PERMEATE";
        EXPECT_DOUBLE_EQ(project->CreateStageConfig(b.pass, 1).betaMax,
                         AnySetting(permeate ? "beta.max.2" : "beta.max.1"));
    }

    for (int p : {1, 2}) {
        project->Detail("pass/recirculation.conc", p).SetValue(true);
        project->Detail("pass/recirculation.conc.add", p).SetValue(false);
        project->Detail("pass/recirculation.conc.local", p).SetValue(false);
    }
    const ROPassConfig first = project->CreatePassConfig(1);
    EXPECT_TRUE(first.concentrateRecirculationAdded);
    EXPECT_TRUE(first.concentrateRecirculationLocal);
    const ROPassConfig second = project->CreatePassConfig(2);
    EXPECT_FALSE(second.concentrateRecirculationAdded);
    EXPECT_FALSE(second.concentrateRecirculationLocal);
}

// A vessel holds at most three element groups, whatever the stage says.
TEST(DesignInput, AVesselHoldsAtMostThreeGroups)
{
    auto project = DesignedProject();
    project->Detail("stage/vessel.config", 1, 1).SetValue(true);
    for (long types : {1L, 3L, 5L}) {
        project->Detail("stage/vessel.element.types", 1, 1).SetValue(types);
        EXPECT_EQ(project->CreateStageConfig(1, 1).groupCount, std::min(types, 3L)) << types;
    }
}

// The passes share one temperature: the pass that changed hands its own to the other.
TEST(DesignInput, ThePassThatChangedGivesBothPassesItsTemperature)
{
    auto project = DesignedProject();
    project->Detail("arrangement/pass.count").SetValue(2L);
    struct Case {
        int changed;
        double expected;
    };
    for (const Case& c : {Case{1, 15.0}, Case{2, 30.0}}) {
        SCOPED_TRACE(c.changed);
        project->Detail("pass/temperature", 1).SetValue(15.0);
        project->Detail("pass/temperature", 2).SetValue(30.0);
        try {
            project->CalculateDesign(c.changed);
        } catch (const std::exception&) {
            // A second pass never laid out may not design; the temperatures are shared first.
        }
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 1), c.expected);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 2), c.expected);
    }
}

// One pass keeps its temperature and pass 2's is left alone.
TEST(DesignInput, OnePassCopiesNoTemperature)
{
    auto project = DesignedProject();
    ASSERT_EQ(project->GetLong("arrangement/pass.count"), 1);
    project->Detail("pass/temperature", 1).SetValue(15.0);
    project->Detail("pass/temperature", 2).SetValue(30.0);
    project->CalculateDesign();
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 1), 15.0);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 2), 30.0);
}

// Without an element type in the first position nothing is designed: the last design, its
// results and its stored messages stay as they were.
TEST(DesignInput, NoElementTypeLeavesTheLastDesign)
{
    auto project = DesignedProject();
    RODesign* before = project->GetDesign();
    ASSERT_NE(before, nullptr);
    const double permeate = project->GetDouble("pass/flow.perm", 1);
    const double flags = project->GetDouble("project/msg.flags.1");
    project->Detail("element/type", 1, 1, 1).SetValue(wxString());
    project->Detail("pass/recovery.rate", 1).SetValue(project->GetDouble("pass/recovery.rate", 1) - 5.0);
    project->CalculateDesign(1);
    EXPECT_EQ(project->GetDesign(), before);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.perm", 1), permeate);
    EXPECT_DOUBLE_EQ(project->GetDouble("project/msg.flags.1"), flags);
}

// The proposed partial flow of pass 2: nothing without pass-1 permeate; otherwise the share of the
// pass-1 permeate that pass 2 must treat to reach its product salinity, none when the permeate is
// already as clean as the target, at most what pass 2's recovery lets it take.
TEST(DesignInput, PartialFlowFollowsTheTargetSalinity)
{
    auto project = DesignedProject();
    project->Detail("pass/recovery.rate", 2).SetValue(80.0);
    project->Detail("pass/recovery.hydraulic", 2).SetValue(80.0);
    project->Detail("stream/tds", 2, -1, -1, 4).SetValue(1.0);
    project->Detail("stream/tds", 2, -1, -1, 2).SetValue(100.0);
    struct Case {
        double permeate, blended; // pass-1 streams 4 and 5
        double target;            // pass-2 product salinity
        double expected;
    };
    const Case cases[] = {
        {0.03, 0.01, 0.0, 0.0},    // no permeate to split
        {8.0, 2.0, 0.0, 8.0},      // no share reaches the target: what pass 2's recovery takes (10 x 0.8)
        {8.0, 2.0, 150.0, 0.0},    // the permeate already meets the target
        {8.0, 2.0, 50.0, 4.0},     // a share in between
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.permeate << " + " << c.blended << " to " << c.target);
        project->Detail("stream/flow", 1, -1, -1, 4).SetValue(c.permeate);
        project->Detail("stream/flow", 1, -1, -1, 5).SetValue(c.blended);
        project->Detail("stream/tds", 1, -1, -1, 4).SetValue(100.0);
        project->Detail("stream/tds", 1, -1, -1, 5).SetValue(100.0);
        project->Detail("stream/tds", 2, -1, -1, 5).SetValue(c.target);
        EXPECT_EQ(project->DetermineDefaultPartialPermeateFlow(), c.expected);
    }
}

// The pass record carries every energy-recovery input whichever device the pass has; only the
// chosen device acts on the design (a second booster counts as used only with booster pumps).
TEST(DesignInput, APassRecordCarriesTheInputsOfEveryEnergyRecovery)
{
    auto project = DesignedProject();
    ASSERT_EQ(project->GetText("pass/erd.type", 1), "NO");
    const double pressure = project->GetDouble("pass/pressure.feed", 1);
    project->Detail("pass/erd.bp.stage", 1).SetValue(3L);
    project->Detail("pass/erd.bp.pressure", 1).SetValue(210.0);
    project->Detail("pass/erd.bp2.use", 1).SetValue(true);
    project->Detail("pass/erd.bp2.stage", 1).SetValue(4L);
    project->Detail("pass/erd.bp2.pressure", 1).SetValue(150.0);
    project->Detail("pass/erd.ht.stage", 1).SetValue(2L);
    project->Detail("pass/erd.ht.discharge", 1).SetValue(120.0);
    project->Detail("pass/erd.ib.size.in", 1).SetValue(45.0);
    project->Detail("pass/erd.ib.leakage", 1).SetValue(2.0);
    project->Detail("pass/erd.ib.overflow", 1).SetValue(3.0);
    for (const char* erd : {"NO", "BP", "HT", "IB"}) {
        project->Detail("pass/erd.type", 1).SetValue(wxString(erd));
        const ROPassConfig c = project->CreateDesignConfig().passes.at(0);
        EXPECT_EQ(c.boosterStage, 3) << erd;
        EXPECT_EQ(c.boosterPressure, 210.0) << erd;
        EXPECT_EQ(c.secondBoosterStage, 4) << erd;
        EXPECT_EQ(c.secondBoosterPressure, 150.0) << erd;
        EXPECT_EQ(c.turbochargerStage, 2) << erd;
        EXPECT_EQ(c.turbochargerDischarge, 120.0) << erd;
        EXPECT_EQ(c.isobaricCapacity, 45.0) << erd;
        EXPECT_DOUBLE_EQ(c.isobaricLeakage, 0.02) << erd;
        EXPECT_DOUBLE_EQ(c.isobaricOverflow, 0.03) << erd;
        EXPECT_EQ(c.secondBoosterUsed, std::string(erd) == "BP") << erd;
        EXPECT_EQ(c.isobaricTemperature,
                  std::string(erd) == "IB" ? project->GetDouble("pass/temperature", 1) : 0.0) << erd;
    }
    project->Detail("pass/erd.type", 1).SetValue(wxString("NO"));
    project->CalculateDesign(1);
    EXPECT_EQ(project->GetDouble("pass/pressure.feed", 1), pressure);
    EXPECT_EQ(project->GetDesign()->GetPass(1)->GetResult().turbochargerStage, 2);
}

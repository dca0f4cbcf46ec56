// One plant per design: the feed flow, the permeate flow and the recovery of the closed-circuit
// pass agree before a design runs, also when a stored file holds three that do not.

#include "VoziTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Every flow of the pass and of its pumps formed from one feed, permeate and recovery.
void ExpectOnePlant(VOZIProject& p, double feed, double permeate)
{
    const double r = p.GetDouble("pass/recovery.rate", 1) / 100.0;
    EXPECT_NEAR(p.GetDouble("pass/flow.feed", 1), feed, 1e-9);
    EXPECT_NEAR(p.GetDouble("pass/flow.perm", 1), permeate, 1e-9);
    EXPECT_NEAR(permeate, r * feed, 1e-9);
    EXPECT_NEAR(p.GetDouble("pass/flow.conc", 1), feed - permeate, 1e-9);
    EXPECT_NEAR(p.GetDouble("pass/flow.conc.final", 1), feed - permeate, 1e-9);
    EXPECT_NEAR(p.GetDouble("pass/flow.feed.stage1", 1), feed, 1e-9);
    // The pump feeds the plant: over a sequence its time-averaged flow is the pass's feed, and
    // the sequence's permeate is the pass's permeate.
    const double fcc = p.GetDouble("pass/ccd.time.cc.fraction", 1) / 100.0;
    const double fpf = p.GetDouble("pass/ccd.time.pf.fraction", 1) / 100.0;
    const double pump = fcc * p.GetDouble("pass/hpp.flow.pump", 1) + fpf * p.GetDouble("pass/hpp.flow.pump.pf", 1);
    EXPECT_NEAR(pump, feed, 1e-6);
    const double sequencePermeate =
        fcc * p.GetDouble("pass/ccd.flow.perm.cc", 1) + fpf * p.GetDouble("pass/ccd.flow.perm.pf", 1);
    EXPECT_NEAR(sequencePermeate, permeate, 1e-6);
    EXPECT_TRUE(p.IsDesignValid()) << p.GetDesignFailureReason();
}

struct Stored
{
    bool feedGiven;
    double feed, permeate; // as the design page keeps them at 91 %
};

TEST(VoziPassFlows, AStoredPassWhoseFlowsDisagreeDesignsOnePlant)
{
    // 91 % with 22.22 m3/h of feed and 20 m3/h of permeate: with the permeate given the feed is
    // 20 / 0.91, with the feed given the permeate is 0.91 x 22.22.
    for (const Stored c : {Stored{false, 20.0 / 0.91, 20.0}, Stored{true, 22.22, 0.91 * 22.22}}) {
        SCOPED_TRACE(c.feedGiven ? "feed given" : "permeate given");
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        vozitest::CalculateAll(*p);
        p->Detail("pass/feed.selected", 1).SetValue(c.feedGiven);
        p->SetNumber("pass/recovery.rate", 91.0, 1);
        p->SetNumber("pass/flow.feed", 22.22, 1);
        p->SetNumber("pass/flow.perm", 20.0, 1);
        p->Detail("arrangement/recalculate").SetValue(false);
        p->Detail("arrangement/calculated").SetValue(true);
        ASSERT_TRUE(p->Save());

        VOZIProject stored(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        stored.GetProjectData()->SetModuleType("VOZI");
        ASSERT_TRUE(stored.Load());
        // Made one plant on opening; its results are of another plant, so it runs again. The
        // opened project is not marked changed: the window clears its mark after opening.
        EXPECT_NEAR(stored.GetDouble("pass/flow.feed", 1), c.feed, 1e-9);
        EXPECT_NEAR(stored.GetDouble("pass/flow.perm", 1), c.permeate, 1e-9);
        EXPECT_NEAR(stored.GetDouble("pass/flow.conc", 1), c.feed - c.permeate, 1e-9);
        EXPECT_TRUE(stored.GetBool("arrangement/recalculate"));
        EXPECT_FALSE(stored.GetChanged());
        // As the design page opens it.
        stored.InitializeDesign(false);
        stored.UpdatePowerParameters(1);
        stored.CalculatePower();
        ExpectOnePlant(stored, c.feed, c.permeate);
    }
}

TEST(VoziPassFlows, ADesignRunNeverMixesTwoPlants)
{
    // The three disagreeing in the tree when only the design is run (no sequence formed first):
    // the run forms the sequence and the flows again from the plant it designs.
    auto p = vozitest::NewProject();
    vozitest::EnterBrackishDesign(*p);
    vozitest::CalculateAll(*p);
    p->SetNumber("pass/recovery.rate", 91.0, 1);
    p->SetNumber("pass/flow.feed", 22.22, 1);
    p->CalculateDesign();
    p->UpdatePowerParameters(1);
    ExpectOnePlant(*p, 20.0 / 0.91, 20.0);
    EXPECT_NEAR(p->GetDesign()->GetResults().GetConfig().feedFlow, 20.0 / 0.91, 1e-9);
}

TEST(VoziPassFlows, ThreeThatFormNoPlantAreRefusedNamingTheFields)
{
    struct Case
    {
        bool feedGiven;
        double recovery, feed, permeate;
        const char* given;
    };
    const Case cases[] = {{false, 91.0, 22.22, 0.0, "Permeate flow pass 1"},
                          {true, 91.0, 0.0, 20.0, "Feed flow"},
                          {false, 0.0, 22.22, 20.0, "Permeate flow pass 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        vozitest::CalculateAll(*p);
        p->Detail("pass/feed.selected", 1).SetValue(c.feedGiven);
        p->SetNumber("pass/recovery.rate", c.recovery, 1);
        p->SetNumber("pass/flow.feed", c.feed, 1);
        p->SetNumber("pass/flow.perm", c.permeate, 1);
        const std::string reason = p->MatchPassFlows(1);
        for (const char* field : {"\"Feed flow\"", "\"Permeate flow pass 1\"", "\"Recovery\""})
            EXPECT_NE(reason.find(field), std::string::npos) << reason;
        EXPECT_NE(reason.find(std::string("\"") + c.given + "\" given"), std::string::npos) << reason;
        EXPECT_THROW(p->CalculateClosedCircuitParameters(1), std::invalid_argument);
        // Left as they stand, never designed.
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.feed", 1), c.feed);
        EXPECT_DOUBLE_EQ(p->GetDouble("pass/flow.perm", 1), c.permeate);
        p->CalculateDesign();
        EXPECT_FALSE(p->IsDesignValid());
        EXPECT_EQ(p->GetDesignFailureReason(), reason);
        EXPECT_TRUE(p->IsMessageActive(MSG_DESIGN_CALCULATION_FAILED));
        EXPECT_EQ(p->GetDesign(), nullptr);
    }
}

} // namespace

namespace {

// One feed flow per design: the feed water analysis says the flow the pass designs (the pass
// leads, as the design page keeps it), after every calculation and when a stored project whose
// two disagree is opened. With several feeds it is the blend that carries it.
TEST(VoziPassFlows, TheAnalysisCarriesThePassFeedFlow)
{
    struct Case
    {
        long feeds;
        bool feedOneFollows; // the lone feed is the analysis; of several, the blend is
    };
    for (const Case c : {Case{1, true}, Case{2, false}}) {
        SCOPED_TRACE(c.feeds);
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        vozitest::CalculateAll(*p);
        p->SetNumber("arrangement/feed.count", static_cast<double>(c.feeds));
        const double plant = p->GetDouble("pass/flow.feed", 1);
        ASSERT_GT(std::fabs(plant - 30.0), 1.0);
        const auto analysis = [&](VOZIProject& q, long liquid) { return q.LiquidDetail("liquid/flow.rate", liquid).GetDoubleValue(); };
        for (long liquid : {0L, 1L})
            p->LiquidDetail("liquid/flow.rate", liquid).SetValue(30.0);
        p->CalculateDesign();
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), plant, 1e-9);
        EXPECT_NEAR(analysis(*p, 0), plant, 1e-9);
        EXPECT_NEAR(analysis(*p, 1), c.feedOneFollows ? plant : 30.0, 1e-9);

        // Stored with two feed flows, reopened with one.
        for (long liquid : {0L, 1L})
            p->LiquidDetail("liquid/flow.rate", liquid).SetValue(30.0);
        p->Detail("arrangement/calculated").SetValue(true);
        ASSERT_TRUE(p->Save());
        VOZIProject stored(100, 1, 1, p->GetProjectId(), false, LoggerRef());
        stored.GetProjectData()->SetModuleType("VOZI");
        ASSERT_TRUE(stored.Load());
        EXPECT_NEAR(stored.GetDouble("pass/flow.feed", 1), plant, 1e-9);
        EXPECT_NEAR(analysis(stored, 0), plant, 1e-9);
        EXPECT_NEAR(analysis(stored, 1), c.feedOneFollows ? plant : 30.0, 1e-9);
        EXPECT_FALSE(stored.GetChanged());
    }
}

// A flow handed on by the step before in a combined project becomes feed 1's flow and pass 1 is
// laid out for it: its feed and its first stage's feed are that flow, the permeate follows at
// 90 % recovery. A flow that is not a positive number leaves the pass as it was (20 / 0.9 and 20).
TEST(VoziHandedFlow, LaysOutTheFirstPassForTheFlowHandedOn)
{
    struct Case
    {
        double handed;
        double feed, permeate;
    };
    const Case cases[] = {
        {57.0, 57.0, 51.3}, // 57 x 0.9
        {0.0, 20.0 / 0.9, 20.0},
        {-3.0, 20.0 / 0.9, 20.0},
        {std::nan(""), 20.0 / 0.9, 20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.handed);
        auto p = vozitest::NewProject();
        vozitest::EnterBrackishDesign(*p);
        ASSERT_DOUBLE_EQ(p->GetDouble("pass/recovery.rate", 1), 90.0);
        p->Detail("pass/flow.feed.stage1", 1).SetValue(20.0 / 0.9);
        Project& step = *p;
        step.SetInputWaterFlow(c.handed);
        if (std::isfinite(c.handed)) {
            EXPECT_DOUBLE_EQ(p->LiquidDetail("liquid/flow.rate", 1).GetDoubleValue(), c.handed);
        }
        EXPECT_NEAR(p->GetDouble("pass/flow.feed", 1), c.feed, 1e-9);
        EXPECT_NEAR(p->GetDouble("pass/flow.feed.stage1", 1), c.feed, 1e-9);
        EXPECT_NEAR(p->GetDouble("pass/flow.perm", 1), c.permeate, 1e-9);
    }
}

} // namespace

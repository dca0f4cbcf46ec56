// The default design: what a new design, a changed feed and a pass's defaults take from the feed
// and the settings.
#include "RoTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Sets up a project, changes some pass or feed details, calls InitializeDesign(false) or
// InitializeFeedFlow and reads the pass details back. The InitializeDesign cases first run the
// sample calculation, because the changed feed is compared with the stream that run stored. From
// there arrangement/recalculate decides: unset, nothing is touched; set, the feed's temperature
// and perhaps its pH are taken over and the flag is cleared. The InitializeFeedFlow cases need no
// design, only a liquid and two overridden settings.
TEST(InitializeDesign, NeitherNewNorAskedForChangesNothing)
{
    auto project = rotest::NewProject();
    rotest::CalculateSample(*project);
    project->Detail("arrangement/recalculate").SetValue(false);
    project->LiquidDetail("liquid/temp", 0).SetValue(31.0);
    project->Detail("pass/temperature", 1).SetValue(12.0);
    project->Detail("pass/flow.feed", 1).SetValue(17.0);
    project->InitializeDesign(false);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 1), 12.0);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed", 1), 17.0);
    EXPECT_FALSE(project->GetBool("arrangement/recalculate"));
}

// Liquid 0 hands its temperature to both passes, while the entered flux decline and salt passage
// increase stay. Its pH replaces the adjusted pH of pass 1 only if it moved beyond the tolerance
// and the pass does not adjust pH itself.
TEST(InitializeDesign, AChangedFeedRefreshesTemperatureAndPhOnly)
{
    struct Case
    {
        const char* what;
        double phChange;   // of the feed against the stored pass-1 stream 0
        bool adjustPh;     // of pass 1
        bool phOverwritten;
    };
    const Case cases[] = {
        {"pH within 0.001 of the stored feed", 0.0009, false, false},
        {"pH moved", 0.2, false, true},
        {"pH moved with pH adjustment", 0.2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto project = rotest::NewProject();
        rotest::CalculateSample(*project);
        project->Detail("arrangement/pass.count").SetValue(2L);
        project->InitializePass2(true);
        // Uneven values, so that a return to the defaults would show.
        const double decline = 0.123, increase = 0.0456;
        project->Detail("pass/flux.decline.ratio", 1).SetValue(decline);
        project->Detail("pass/salt.passage.increase", 1).SetValue(increase);
        project->Detail("pass/adjust.ph", 1).SetValue(c.adjustPh);
        project->Detail("pass/ph.adjusted", 1).SetValue(5.5);
        // Read before the feed is changed: the comparison is against this stored stream, so the
        // case's pH change has to be added to exactly this value.
        const double storedPh = project->GetDouble("stream/ph", 1, -1, -1, 0);
        project->LiquidDetail("liquid/ph", 0).SetValue(storedPh + c.phChange);
        project->LiquidDetail("liquid/temp", 0).SetValue(21.5);
        project->Detail("arrangement/recalculate").SetValue(true);

        project->InitializeDesign(false);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 1), 21.5);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/temperature", 2), 21.5);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flux.decline.ratio", 1), decline);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/salt.passage.increase", 1), increase);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/ph.adjusted", 1), c.phOverwritten ? storedPh + c.phChange : 5.5);
        EXPECT_FALSE(project->GetBool("arrangement/recalculate"));
    }
}

// The feed flow is the pass's own if it has one, else the liquid's; permeate is feed times
// recovery. 2.5 at 75 % gives 1.875, below the smallest permeate of 2, so the default 33 is taken
// and the permeate becomes 24.75. 4.0 at 50 % gives exactly 2 and stays.
TEST(InitializeFeedFlow, APassFeedFlowWinsAndTooLittleTakesTheDefault)
{
    struct Case
    {
        const char* what;
        double liquidFlow, passFlow, recovery;
        double feed;
    };
    // The smallest permeate is 2, the water type's default feed 33.
    const Case cases[] = {
        {"the liquid's flow", 100.0, 0.0, 75.0, 100.0},
        {"the pass's flow wins", 100.0, 40.0, 75.0, 40.0},
        {"no liquid flow takes the pass's", 0.0, 40.0, 50.0, 40.0},
        {"no flow at all takes the default", 0.0, 0.0, 75.0, 33.0},
        {"too little for the smallest permeate", 2.5, 0.0, 75.0, 33.0},
        {"just enough for the smallest permeate", 4.0, 0.0, 50.0, 4.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rotest::ScopedOverrides overrides;
        auto& s = overrides.access().settings;
        auto project = rotest::NewProject();
        LiquidData* feed = project->GetProjectData()->GetLiquid(1);
        ASSERT_NE(feed, nullptr);
        // The same key as in the overridden flow.feed.init row below; the default feed is looked
        // up by the liquid's water type.
        feed->GetDetails().GetDetail("liquid/water.type")->SetValue(wxString("WT_TEST"));
        feed->GetDetails().GetDetail("liquid/flow.rate")->SetValue(c.liquidFlow);
        s[{"-", "-", "flow.perm.min"}] = {"2.0", "double"};
        s[{"WT_TEST", "-", "flow.feed.init"}] = {"33.0", "double"};
        project->Detail("pass/flow.feed", 1).SetValue(c.passFlow);

        project->InitializeFeedFlow(c.recovery, feed);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed", 1), c.feed);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed.stage1", 1), c.feed);
        EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.perm", 1), c.feed * c.recovery / 100.0);
    }
}

// Half of 12 would be 6, so a permeate still at 9 shows that nothing was worked out from the
// pass's own flow either.
TEST(InitializeFeedFlow, WithoutALiquidNothingChanges)
{
    auto project = rotest::NewProject();
    project->Detail("pass/flow.feed", 1).SetValue(12.0);
    project->Detail("pass/flow.perm", 1).SetValue(9.0);
    project->InitializeFeedFlow(50.0, nullptr);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.feed", 1), 12.0);
    EXPECT_DOUBLE_EQ(project->GetDouble("pass/flow.perm", 1), 9.0);
}

} // namespace

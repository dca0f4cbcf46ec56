// The data tree of an existing project allocated again (what a load does), and the feed result
// written into the project's liquids: entered values survive, only the parts the counts leave
// unused take the defaults.
#include "RoTestSupport.h"

#include <vnmod_ro/ROLiquids.h>

#include <vncommon/LocaleGuard.h>
#include <vncore/FeedRecords.h>

#include <gtest/gtest.h>

#include <string>

namespace {

double LiquidValue(ROProject& project, const char* name, long liquid)
{
    return project.LiquidDetail(name, liquid).GetDoubleValue();
}

// A stored project with two feeds: every liquid holds an entered sodium; only liquid 3 lies
// beyond the feeds and is made empty again. Liquid 0, the blend, is never reset.
TEST(DataTree, AllocatingAgainResetsOnlyTheLiquidsBeyondTheFeeds)
{
    auto project = rotest::NewProject();
    project->Detail("arrangement/feed.count").SetValue(2L);
    for (long n = 0; n <= 3; ++n)
        project->LiquidDetail("liquid/na.orig", n).SetValue(100.0 + static_cast<double>(n));
    project->LiquidDetail("liquid/na.orig", 20).SetValue(7.0);

    project->AllocateArrangement(false);

    for (long n = 0; n <= 2; ++n)
        EXPECT_EQ(LiquidValue(*project, "liquid/na.orig", n), 100.0 + static_cast<double>(n)) << "liquid " << n;
    EXPECT_EQ(LiquidValue(*project, "liquid/na.orig", 3), 0.0);
    EXPECT_EQ(LiquidValue(*project, "liquid/na.orig", 20), 7.0);
    EXPECT_EQ(project->GetLong("arrangement/feed.count"), 2);
}

// One pass of two stages: the pass in use and its stages keep their counts; the pass and the
// stages beyond the counts take the catalogue's.
TEST(DataTree, AllocatingAgainGivesTheUnusedPassAndStagesTheDefaultCounts)
{
    auto project = rotest::NewProject();
    const long stageInit = ROProject::SettingLong("stage.count.init");
    const long elementInit = ROProject::SettingLong("element.count.init");
    // Counts no catalogue default has, so that a reset shows.
    const long stages = stageInit == 2 ? 3 : 2;
    const long elements = elementInit + 1;
    project->Detail("arrangement/pass.count").SetValue(1L);
    project->Detail("arrangement/treat.count").SetValue(2L);
    project->Detail("pass/stage.count", 1).SetValue(stages);
    project->Detail("pass/stage.count", 2).SetValue(stageInit + 1);
    for (int p = 1; p <= 2; ++p)
        for (int s = 1; s <= 4; ++s)
            project->Detail("stage/element.count", p, s).SetValue(elements);

    project->AllocateArrangement(false);

    EXPECT_EQ(project->GetLong("pass/stage.count", 1), stages);
    EXPECT_EQ(project->GetLong("pass/stage.count", 2), stageInit);
    for (int s = 1; s <= 4; ++s) {
        EXPECT_EQ(project->GetLong("stage/element.count", 1, s), s <= stages ? elements : elementInit)
            << "pass 1 stage " << s;
        EXPECT_EQ(project->GetLong("stage/element.count", 2, s), s <= stageInit ? elements : elementInit)
            << "pass 2 stage " << s;
    }
    for (long t = -2; t <= 2; ++t)
        EXPECT_NE(project->GetProjectData()->GetTreatment(t), nullptr) << "treatment " << t;
}

Liquid WaterAt(double celsius, double sodium)
{
    Liquid liquid;
    liquid.temperature = Temperature(celsius, Temperature::Celsius);
    liquid.meql.na.value = sodium;
    liquid.mgl.na.value = sodium * 23.0;
    return liquid;
}

// The feed shares go to the feeds (not to the blend), the blend's shown temperature follows the
// unit its field shows when the blend was mixed, and the blend is not to be worked out again.
// The program may run in the plain C locale, whose character set has no degree sign.
TEST(DataTree, TheFeedResultGoesToTheFeedsAndTheBlendInItsUnits)
{
    const LocaleGuard plain("C");
    struct Case
    {
        const char* unit;
        bool blended;
        double shown; // liquid/temp.orig of the blend afterwards
    };
    const Case cases[] = {{"\xC2\xB0" "F", true, 77.0},
                          {"K", true, 298.15},
                          {"\xC2\xB0" "C", true, 25.0},
                          {"\xC2\xB0" "F", false, 12.5}};
    for (const Case& c : cases) {
        auto project = rotest::NewProject();
        project->Detail("arrangement/feed.count").SetValue(2L);
        project->Detail("arrangement/calculate.blend").SetValue(true);
        project->LiquidDetail("liquid/temp.unit", 0).SetValue(wxString::FromUTF8(c.unit));
        project->LiquidDetail("liquid/temp.orig", 0).SetValue(12.5);
        project->LiquidDetail("liquid/flow.fraction", 0).SetValue(33.0);

        FeedResult result;
        result.flowFractions = {100.0, 60.0, 40.0};
        result.feedLiquids = {WaterAt(20.0, 2.0), WaterAt(32.5, 4.0)};
        result.blend = WaterAt(25.0, 2.8);
        result.blended = c.blended;
        SaveFeedResultToDetails(*project, result);

        const std::string label = std::string(c.unit) + (c.blended ? " mixed" : " not mixed");
        EXPECT_NEAR(LiquidValue(*project, "liquid/temp.orig", 0), c.shown, 1e-9) << label;
        EXPECT_EQ(LiquidValue(*project, "liquid/flow.fraction", 0), 33.0) << label;
        EXPECT_EQ(LiquidValue(*project, "liquid/flow.fraction", 1), 60.0) << label;
        EXPECT_EQ(LiquidValue(*project, "liquid/flow.fraction", 2), 40.0) << label;
        EXPECT_EQ(LiquidValue(*project, "liquid/na.meql", 2), 4.0) << label;
        EXPECT_EQ(LiquidValue(*project, "liquid/na.meql", 0), 2.8) << label;
        // The blend's entered sodium is its mixed mg/l value, said in mg/l.
        EXPECT_NEAR(LiquidValue(*project, "liquid/na.orig", 0), 2.8 * 23.0, 1e-9) << label;
        EXPECT_EQ(project->LiquidDetail("liquid/na.unit", 0).GetStdStringValue(), "mg/l") << label;
        EXPECT_FALSE(project->GetBool("arrangement/calculate.blend")) << label;
    }
}

} // namespace

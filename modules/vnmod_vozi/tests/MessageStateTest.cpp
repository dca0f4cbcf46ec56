// The state of a design's messages that the run comparison shows for each run: which messages
// count as a failed calculation, a passed design limit or an over-saturated concentrate.

#include "VoziTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Sets messages in a project and compares the three state queries with the id sets here, first one
// message at a time, then one of each state together, cleared through their group. Both tests
// first switch off every message in the table, so none a new project holds can count.
const std::set<int> kFailed = {4, 15, 16, 17};
const std::set<int> kLimit = {5, 6, 7, 9, 11, 12, 13};
const std::set<int> kSaturation = {8};

void SwitchAllOff(VOZIProject& p)
{
    for (const messages::Message& m : VOZIMessageTable)
        p.SetMessage(false, static_cast<VOZIMessages>(m.id));
}

TEST(VoziMessageState, EachMessageCountsOnlyInItsOwnState)
{
    auto project = vozitest::NewProject();
    VOZIProject& p = *project;
    for (const messages::Message& m : VOZIMessageTable) {
        // Also clears the previous round's message: id 4 left on would still count as failed while
        // id 5 is tested.
        SwitchAllOff(p);
        p.SetMessage(true, static_cast<VOZIMessages>(m.id));
        // The sets share no id, so id 8 must give false, false, true, and id 10, in none of them,
        // false three times.
        EXPECT_EQ(p.HasCalculationFailedMessage(), kFailed.count(m.id) == 1) << m.id;
        EXPECT_EQ(p.HasDesignLimitMessage(), kLimit.count(m.id) == 1) << m.id;
        EXPECT_EQ(p.HasSaturationMessage(), kSaturation.count(m.id) == 1) << m.id;
    }
    SwitchAllOff(p);
    EXPECT_FALSE(p.HasCalculationFailedMessage());
    EXPECT_FALSE(p.HasDesignLimitMessage());
    EXPECT_FALSE(p.HasSaturationMessage());
}

TEST(VoziMessageState, StatesStandSideBySideAndClearWithTheDesignGroup)
{
    auto project = vozitest::NewProject();
    VOZIProject& p = *project;
    SwitchAllOff(p);
    p.SetMessage(true, MSG_DESIGN_FAILED_RECOVERY);
    p.SetMessage(true, MSG_DESIGN_BETA);
    p.SetMessage(true, MSG_DESIGN_SATURATION);
    EXPECT_TRUE(p.HasCalculationFailedMessage());
    EXPECT_TRUE(p.HasDesignLimitMessage());
    EXPECT_TRUE(p.HasSaturationMessage());
    p.ResetMessageGroup(MSGGROUP_DESIGN);
    EXPECT_FALSE(p.HasCalculationFailedMessage());
    EXPECT_FALSE(p.HasDesignLimitMessage());
    EXPECT_FALSE(p.HasSaturationMessage());
}

} // namespace

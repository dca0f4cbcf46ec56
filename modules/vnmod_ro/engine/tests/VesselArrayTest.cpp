// Default vessel arrays: the spread of a total over the stages and the concentrate-flow limit of
// the last stage.

#include <vnroengine/VesselArray.h>

#include <gtest/gtest.h>

namespace {

struct SpreadCase
{
    const char* what;
    long total;
    long stages;
    double concentrate;
    double minimum;
    std::vector<long> expected;
};

TEST(VesselArray, SpreadsTheTotalOverTheStages)
{
    const SpreadCase cases[] = {
        {"four stages 8:4:2:1", 15, 4, 100.0, 3.0, {8, 4, 2, 1}},
        {"four stages doubled", 30, 4, 100.0, 3.0, {16, 8, 4, 2}},
        {"three stages 4:2:1", 7, 3, 100.0, 3.0, {4, 2, 1}},
        {"two stages, last limited by the concentrate", 10, 2, 6.0, 3.0, {8, 2}},
        {"concentrate below the minimum keeps one vessel", 10, 2, 2.0, 3.0, {9, 1}},
        {"one stage takes everything, no limit", 12, 1, 0.5, 3.0, {12}},
        {"no stages", 12, 0, 100.0, 3.0, {}},
        {"five stages", 12, 5, 100.0, 3.0, {}},
    };
    for (const SpreadCase& c : cases)
        EXPECT_EQ(vessel_array::DistributeVessels(c.total, c.stages, c.concentrate, c.minimum), c.expected) << c.what;
}

TEST(VesselArray, ConcentrateLimit)
{
    EXPECT_EQ(vessel_array::ConcentrateLimitedVessels(10, 30.0, 4.0), 7);
    EXPECT_EQ(vessel_array::ConcentrateLimitedVessels(10, 2.0, 4.0), 1);
    EXPECT_EQ(vessel_array::ConcentrateLimitedVessels(10, 30.0, 3.0), 10);
    // No minimum and no vessels: one vessel, never a division by zero.
    EXPECT_EQ(vessel_array::ConcentrateLimitedVessels(0, 30.0, 0.0), 1);
}

} // namespace

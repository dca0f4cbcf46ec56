#include <gtest/gtest.h>

#include <vneengine/Steps.h>

namespace
{

// One position of 3 m3 in one filter of 2 m2; the step holds 4 m3 of resin; 6 m3 of first
// injection per filter with 5 m3 of dilution water; 100 kg of acid.
VEResinRegenerationInput Position()
{
    VEResinRegenerationInput in;
    in.area = in.fastArea = in.blockArea = 2.0;
    in.resinVolume = in.fastResinVolume = in.blockResinVolume = 3000.0;
    in.totalVolume = 3000.0;
    in.injectionVelocity1 = 5.0;
    in.dilutionWater1 = 5000.0;
    in.regenerantAmount1 = 100.0;
    in.dilutionWater2 = 2000.0;
    in.dilutedVolume2 = 3000.0;
    in.slowRinseBedVolumes = 2.0;
    in.fastBedVolumes = 3.0;
    in.counterCurrent = true;
    in.blockIn = 30.0;
    in.concentrationA1 = 96.0;
    in.concentrationA3 = 2.0;
    return in;
}

TEST(RegenerationPhases, StrongPositionDerivesTimesFromVelocities)
{
    VEResinRegenerationInput in = Position();
    in.progressive = true;
    const auto p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
    EXPECT_DOUBLE_EQ(p.injection1.flow, 10.0); // 2 m2 x 5 m/h
    EXPECT_DOUBLE_EQ(p.injection1.time, 36.0); // 6 m3 at 10 m3/h
    EXPECT_DOUBLE_EQ(p.dilutionFlow1, 5.0 * 60.0 / 36.0);
    EXPECT_DOUBLE_EQ(p.injection1.bedVolumes, 2.0);
    // The second injection runs at the first one's dilution water flow.
    EXPECT_DOUBLE_EQ(p.dilutionFlow2, p.dilutionFlow1);
    EXPECT_NEAR(p.injection2.time, 2.0 * 60.0 / p.dilutionFlow1, 1e-12);
    EXPECT_DOUBLE_EQ(p.injection2.volume, 3.0);
    // Slow rinse: 2 bed volumes of the step's 4 m3 at the dilution flow.
    EXPECT_DOUBLE_EQ(p.slowRinse.volume, 8.0);
    EXPECT_DOUBLE_EQ(p.slowRinse.flow, p.dilutionFlow1);
    EXPECT_NEAR(p.slowRinse.bedVolumes, 8.0 / 3.0, 1e-12);
    // Fast rinse at the slow-rinse velocity: 3 bed volumes of 3 m3.
    EXPECT_DOUBLE_EQ(p.fastRinse.volume, 9.0);
    EXPECT_NEAR(p.fastRinse.velocity, p.slowRinse.velocity, 1e-12);
    EXPECT_NEAR(p.fastRinse.time, 9.0 / (2.0 * p.slowRinse.velocity) * 60.0, 1e-9);
    // Counter-current blocking: 30 % of the injection velocity over injections and slow rinse.
    EXPECT_DOUBLE_EQ(p.blockVelocity1, 1.5);
    EXPECT_DOUBLE_EQ(p.blockTime, p.injection1.time + p.injection2.time + p.slowRinse.time);
    EXPECT_NEAR(p.blockVolume1, 3.0 * p.blockTime / 60.0, 1e-12);
    EXPECT_EQ(p.dilution3Volume, 0.0);
}

TEST(RegenerationPhases, WeakPositionRunsWithGivenTimesAndSulfuricAcidWater)
{
    struct Case
    {
        bool acid;
        double extra; // m3 of water diluting the acid from 96 % to 2 %
    } cases[] = {{false, 0.0}, {true, (50.0 - 100.0 / 96.0) * 0.1}};
    for (const Case& c : cases)
    {
        VEResinRegenerationInput in = Position();
        in.progressive = true;
        in.injectionTimesGiven = true;
        in.weakPosition = true;
        in.sulfuricAcidOnWeakCation = c.acid;
        in.injectionTime1 = 30.0;
        in.injectionTime2 = 20.0;
        in.slowRinseTime = 40.0;
        in.slowRinseFlow = 10.0;
        in.fastFlow = 12.0;
        in.fastTime = 30.0;
        const auto p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
        SCOPED_TRACE(c.acid);
        EXPECT_DOUBLE_EQ(p.injection1.time, 30.0);
        EXPECT_NEAR(p.injection1.volume, 6.0 + c.extra, 1e-12);
        EXPECT_NEAR(p.injection1.flow, (6.0 + c.extra) * 2.0, 1e-12);
        EXPECT_NEAR(p.injection1.velocity, (6.0 + c.extra), 1e-12);
        EXPECT_NEAR(p.dilutionFlow1, (5.0 + c.extra) * 2.0, 1e-12);
        EXPECT_DOUBLE_EQ(p.injection2.time, 20.0);
        EXPECT_NEAR(p.injection2.volume, 3.0 + c.extra, 1e-12);
        EXPECT_NEAR(p.dilutionFlow2, (2.0 + c.extra) * 3.0, 1e-12);
        EXPECT_NEAR(p.dilution3Volume, 2.0 * c.extra, 1e-12);
        // Slow rinse as given: 40 min at 10 m3/h.
        EXPECT_DOUBLE_EQ(p.slowRinse.time, 40.0);
        EXPECT_NEAR(p.slowRinse.volume, 40.0 * 10.0 / 60.0, 1e-12);
        // Fast rinse by the given flow and time: 12 m3/h for 30 min.
        EXPECT_DOUBLE_EQ(p.fastRinse.flow, 12.0);
        EXPECT_NEAR(p.fastRinse.time, 30.0, 1e-12);
        EXPECT_NEAR(p.fastRinse.volume, 6.0, 1e-12);
        EXPECT_NEAR(p.fastRinse.bedVolumes, 2.0, 1e-12);
    }
}

TEST(RegenerationPhases, EdgeCasesOfWeakPositionAndBlocking)
{
    VEResinRegenerationInput in = Position();
    in.weakPosition = true;
    in.fastFlow = 0.0;
    in.fastTime = 30.0;
    auto p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
    EXPECT_EQ(p.fastRinse.volume, 0.0);
    EXPECT_EQ(p.fastRinse.time, 0.0);

    // Given times with a second injection time of 0: no second injection.
    in = Position();
    in.progressive = true;
    in.injectionTimesGiven = true;
    in.injectionTime1 = 30.0;
    p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
    EXPECT_EQ(p.injection2.volume, 0.0);
    EXPECT_EQ(p.dilutionFlow2, 0.0);

    // A multistep regeneration uses the given blocking velocity and adds its blocking time.
    in = Position();
    in.blockingVelocity1 = 4.0;
    in.blockingTime = 15.0;
    p = MakeRegenerationPhases(in, true, 4000.0, 6000.0);
    EXPECT_DOUBLE_EQ(p.blockVelocity1, 4.0);
    EXPECT_DOUBLE_EQ(p.blockTime, 15.0 + p.injection1.time + p.slowRinse.time);

    // No counter-current blocking: only the blocking input value is kept.
    in = Position();
    in.counterCurrent = false;
    p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
    EXPECT_EQ(p.blockVelocity1, 0.0);
    EXPECT_EQ(p.blockTime, 0.0);
    EXPECT_EQ(p.blockVolume1, 0.0);
    EXPECT_DOUBLE_EQ(p.blockInput, 30.0);
}

// The fast rinse of a position sized by bed volumes: a given velocity stands, a velocity of 0 or
// below takes the slow rinse's, and no bed volumes give no fast rinse unless the velocity is
// negative (then the rinse runs at the slow rinse's velocity over no volume).
TEST(RegenerationPhases, FastRinseVelocityByBedVolumesAndGivenValue)
{
    const double slow = MakeRegenerationPhases(Position(), false, 4000.0, 6000.0).slowRinse.velocity;
    ASSERT_GT(slow, 0.0);
    struct Case
    {
        double bedVolumes, velocity;
        double expectedVelocity, expectedVolume;
    };
    for (const Case& c : {Case{3.0, 12.0, 12.0, 9.0}, Case{3.0, 0.0, slow, 9.0}, Case{3.0, -1.0, slow, 9.0},
                          Case{0.0, 0.0, 0.0, 0.0}, Case{-2.0, 12.0, 0.0, 0.0}, Case{0.0, -1.0, slow, 0.0}})
    {
        SCOPED_TRACE(testing::Message() << "bed volumes " << c.bedVolumes << ", velocity " << c.velocity);
        VEResinRegenerationInput in = Position();
        in.fastBedVolumes = c.bedVolumes;
        in.fastVelocity = c.velocity;
        const auto p = MakeRegenerationPhases(in, false, 4000.0, 6000.0);
        EXPECT_NEAR(p.fastRinse.velocity, c.expectedVelocity, 1e-12);
        EXPECT_NEAR(p.fastRinse.volume, c.expectedVolume, 1e-12);
        EXPECT_NEAR(p.fastRinse.flow, c.expectedVelocity * 2.0, 1e-12);
        EXPECT_NEAR(p.fastRinse.bedVolumes, c.expectedVolume / 3.0, 1e-12);
        EXPECT_NEAR(p.fastRinse.time,
                    c.expectedVelocity > 0.0 ? c.expectedVolume / (2.0 * c.expectedVelocity) * 60.0 : 0.0,
                    1e-9);
    }
}

} // namespace

/*
 * Checks CalculateRegSeqStep, which completes a regeneration step in place from the code of the
 * quantity entered last and the figures in RegSeqStepInput. The tests fill a step and an input,
 * make the call and compare the fields left in the step. The first two work through the lastInput
 * codes, with and without a resin volume. The backwash tests take their input from Backwash, whose
 * balance refers to a LinearExpansion, so the velocity that the search has to find can be worked
 * out by hand.
 */
#include <vnmod_ca/RegSeqCalculation.h>

#include <vncommon/report/BedExpansionI.h>

#include <gtest/gtest.h>

#include <cmath>

using namespace ca;

namespace
{

// Expansion in percent growing linearly with the velocity.
struct LinearExpansion : BedExpansionI
{
    explicit LinearExpansion(double slope_, bool valid_ = true) : slope(slope_), valid(valid_) {}
    // Still returns slope * v when valid is false, so a test with an invalid expansion shows that
    // IsValid is respected and not that the numbers ran out.
    double GetExpansion(double v, const Temperature&) const override { return slope * v; }
    std::string GetCoefficientText() const override { return {}; }
    bool IsValid() const override { return valid; }
    double slope;
    bool valid;
};

// Only a pointer to the expansion goes in, so the caller keeps that object alive until the
// calculation is done. With 2 m2 of filter area the expected flow is twice the velocity.
RegSeqStepInput Backwash(const BedExpansionI* expansion, double target, double divisor)
{
    RegSeqStepInput in;
    in.resinVolume = 2000.0;
    in.filterArea = 2.0;
    in.defaultTime = 1.0 / 3.0;
    in.balance.target = target;
    in.balance.divisor = divisor;
    in.balance.terms.push_back({expansion, 1.0});
    return in;
}

} // namespace

TEST(RegSeqStep, QuantitiesFollowTheLastInput)
{
    RegSeqStepInput in;
    in.resinVolume = 2000.0;
    in.filterArea = 3.0;

    // Resin volume is in litres, flow and volume in cubic metres: velocity 12 / 3 = 4 m/h,
    // duration 6 / 12 = 0.5 h, bed volumes 6 / 2 = 3, specific flow 12 / 2 = 6.
    RegSeqStep flow;
    flow.lastInput = 4;
    flow.flow = 12.0;
    flow.volume = 6.0;
    CalculateRegSeqStep(flow, in);
    EXPECT_DOUBLE_EQ(flow.velocity, 4.0);
    EXPECT_DOUBLE_EQ(flow.durationHours, 0.5);
    EXPECT_DOUBLE_EQ(flow.durationMinutes, 30.0);
    EXPECT_DOUBLE_EQ(flow.bedVolumes, 3.0);
    EXPECT_DOUBLE_EQ(flow.specificFlow, 6.0);

    // With no flow there is no duration to derive, so the entered volume is cleared too, while the
    // velocity stays as entered.
    RegSeqStep noFlow;
    noFlow.lastInput = 4;
    noFlow.velocity = 7.0;
    noFlow.volume = 6.0;
    CalculateRegSeqStep(noFlow, in);
    EXPECT_EQ(noFlow.volume, 0.0);
    EXPECT_EQ(noFlow.durationHours, 0.0);
    EXPECT_EQ(noFlow.velocity, 7.0);

    // Code 8 goes the other way, from bed volumes to volume: 4 x 2 m3 = 8 m3. The velocity of 2
    // does not produce a flow.
    RegSeqStep bv;
    bv.lastInput = 8;
    bv.bedVolumes = 4.0;
    bv.velocity = 2.0;
    CalculateRegSeqStep(bv, in);
    EXPECT_EQ(bv.flow, 0.0);
    EXPECT_DOUBLE_EQ(bv.volume, 8.0);
    EXPECT_EQ(bv.velocity, 2.0);

    // These codes leave the step as it was.
    for (int code : {9, 11, -1})
    {
        RegSeqStep same;
        same.lastInput = code;
        same.velocity = 3.0;
        same.volume = 1.0;
        CalculateRegSeqStep(same, in);
        EXPECT_EQ(same.velocity, 3.0);
        EXPECT_EQ(same.volume, 1.0);
        EXPECT_EQ(same.flow, 0.0);
    }

    // A fixed volume fills in the volume even without a flow, 4 m3 or 4 / 2 = 2 bed volumes, and
    // the entered duration survives.
    RegSeqStep fixed;
    fixed.lastInput = 3;
    fixed.durationHours = 0.7;
    RegSeqStepInput withFixed = in;
    withFixed.fixedVolume = 4.0;
    CalculateRegSeqStep(fixed, withFixed);
    EXPECT_EQ(fixed.flow, 0.0);
    EXPECT_DOUBLE_EQ(fixed.volume, 4.0);
    EXPECT_DOUBLE_EQ(fixed.bedVolumes, 2.0);
    EXPECT_DOUBLE_EQ(fixed.durationHours, 0.7);
}

// Without a resin volume there is no bed to count volumes in: no code derives bed volumes or a
// specific flow from the volume and the flow, whichever quantity was entered last.
TEST(RegSeqStep, WithoutResinVolumeNoBedVolumesOrSpecificFlowAreDerived)
{
    RegSeqStepInput in;
    in.filterArea = 3.0;
    struct Case
    {
        int code;
        double volume, bedVolumes, specificFlow, hours;
    };
    // Entered: flow 12, volume 6, 0.5 h, 5 BV, 9 BV/h, velocity 2.
    const Case cases[] = {
        {4, 6.0, 0.0, 0.0, 0.5},  {5, 6.0, 0.0, 0.0, 0.5}, {6, 6.0, 0.0, 0.0, 0.5}, {7, 6.0, 0.0, 0.0, 0.5},
        {8, 0.0, 5.0, 0.0, 0.5},  {0, 0.0, 0.0, 9.0, 0.0}, {1, 0.0, 0.0, 9.0, 0.0}, {2, 0.0, 0.0, 9.0, 0.0},
        {3, 0.0, 0.0, 9.0, 0.0},  {10, 0.0, 0.0, 9.0, 0.0},
    };
    for (const Case& c : cases)
    {
        // The calculation overwrites its step, so every case starts from a fresh one with the same
        // entries.
        RegSeqStep s;
        s.lastInput = c.code;
        s.flow = 12.0;
        s.volume = 6.0;
        s.durationHours = 0.5;
        s.durationMinutes = 30.0;
        s.bedVolumes = 5.0;
        s.specificFlow = 9.0;
        s.velocity = 2.0;
        CalculateRegSeqStep(s, in);
        EXPECT_DOUBLE_EQ(s.volume, c.volume) << c.code;
        EXPECT_DOUBLE_EQ(s.bedVolumes, c.bedVolumes) << c.code;
        EXPECT_DOUBLE_EQ(s.specificFlow, c.specificFlow) << c.code;
        EXPECT_DOUBLE_EQ(s.durationHours, c.hours) << c.code;
        EXPECT_DOUBLE_EQ(s.durationMinutes, 60.0 * c.hours) << c.code;
        if (c.code == 8)
        {
            EXPECT_EQ(s.flow, 0.0);
        }
    }
}

TEST(RegSeqStep, BackwashVelocityIsSolvedFromTheBedExpansion)
{
    // 2 % per m/h reaches the target of 100 % at 50 m/h.
    const LinearExpansion expansion(2.0);
    RegSeqStep bw;
    bw.lastInput = 1;
    EXPECT_TRUE(CalculateRegSeqStep(bw, Backwash(&expansion, 100.0, 1.0)));
    EXPECT_NEAR(bw.velocity, 50.0, 1e-9);
    EXPECT_NEAR(bw.durationHours, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(bw.flow, 100.0, 1e-9);

    // The divisor lowers the expansion aimed at: 100 / 2 = 50 %, reached at 25 m/h.
    RegSeqStep safety;
    EXPECT_TRUE(CalculateRegSeqStep(safety, Backwash(&expansion, 100.0, 2.0)));
    EXPECT_NEAR(safety.velocity, 25.0, 1e-9);

    RegSeqStep noDivisor;
    CalculateRegSeqStep(noDivisor, Backwash(&expansion, 100.0, 0.0));
    EXPECT_EQ(noDivisor.velocity, 0.0);
    EXPECT_EQ(noDivisor.volume, 0.0);

    // A velocity already in the step is kept and not solved for, and its duration is not replaced
    // by the default time.
    RegSeqStep entered;
    entered.velocity = 8.0;
    entered.durationHours = 0.25;
    CalculateRegSeqStep(entered, Backwash(&expansion, 100.0, 1.0));
    EXPECT_EQ(entered.velocity, 8.0);
    EXPECT_EQ(entered.durationHours, 0.25);

    // The same slope would give 50 m/h if the missing formula were ignored.
    const LinearExpansion noFormula(2.0, false);
    RegSeqStep unsolved;
    CalculateRegSeqStep(unsolved, Backwash(&noFormula, 100.0, 1.0));
    EXPECT_EQ(unsolved.velocity, 0.0);
    EXPECT_EQ(unsolved.flow, 0.0);
}

TEST(RegSeqStep, BackwashWithoutReachableTargetEndsWithoutVelocity)
{
    // A resin that never expands: the balance has no root, the search must stop and say so.
    const LinearExpansion rigid(0.0);
    RegSeqStep bw;
    EXPECT_FALSE(CalculateRegSeqStep(bw, Backwash(&rigid, 100.0, 1.0)));
    EXPECT_EQ(bw.velocity, 0.0);
    EXPECT_EQ(bw.flow, 0.0);

    // A target of 0 puts the root at a velocity of 0, where the relative step test cannot be
    // taken; the search ends there too.
    const LinearExpansion expansion(2.0);
    RegSeqStep zero;
    CalculateRegSeqStep(zero, Backwash(&expansion, 0.0, 1.0));
    // Only finite results are required here, not a particular velocity or return value.
    EXPECT_TRUE(std::isfinite(zero.velocity));
    EXPECT_TRUE(std::isfinite(zero.volume));
}

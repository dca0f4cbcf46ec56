#include <gtest/gtest.h>

#include <cmath>

#include "LineFixtures.h"

namespace
{

TEST(LiftBedVolumes, SplitsOneThirdAndTwoThirdsRoundedPerChamber)
{
    struct Case
    {
        int filters;
        double volume, step, large, small;
    } cases[] = {
        {1, 3.0, 0.25, 2.0, 1.0},
        {1, 10.0, 1.0, 7.0, 4.0}, // each chamber rounds up on its own
        {2, 10.0, 1.0, 8.0, 4.0}, // per filter: 3.33 -> 4 and 1.67 -> 2
        {1, 10.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        VolumeCalculatorLiftbed calc{c.filters};
        const auto s = calc.SplitVolume(c.volume, c.step);
        EXPECT_DOUBLE_EQ(s.large, c.large) << c.volume << " " << c.step;
        EXPECT_DOUBLE_EQ(s.small, c.small) << c.volume << " " << c.step;
        EXPECT_DOUBLE_EQ(s.sum, c.large + c.small);
    }
    VolumeCalculatorLiftbed none{0};
    EXPECT_THROW(none.SplitVolume(10.0, 1.0), std::invalid_argument);
}

// An ordinary component spreads its volume over every compartment of every filter, rounds each
// share up to the step and adds them up again; an exact multiple is not raised, and a line
// without units or a step of 0 installs nothing.
TEST(ResinVolumes, RoundsEachUnitUpAndAddsOneStepPerUnit)
{
    struct Case
    {
        int filters, compartments;
        double volume, step, unit, total;
    } cases[] = {
        {2, 1, 10.1, 0.5, 5.5, 11.0},
        {2, 1, 10.0, 0.5, 5.0, 10.0},
        {0, 1, 10.0, 0.5, 0.0, 0.0},
        {3, 2, 12.0, 0.0, 0.0, 0.0},
        {3, 2, 13.0, 0.25, 2.25, 13.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.filters << "x" << c.compartments << " " << c.volume << "/" << c.step);
        const VolumeCalculator calc{c.filters, c.compartments};
        EXPECT_DOUBLE_EQ(calc.CalculateUnitVolume(c.volume, c.step), c.unit);
        EXPECT_DOUBLE_EQ(calc.CalculateVolume(c.volume, c.step), c.total);
    }
    EXPECT_DOUBLE_EQ((VolumeCalculator{3, 2}.AddStepVolume(12.0, 0.25)), 13.5);
    EXPECT_DOUBLE_EQ((VolumeCalculator{3, 2}.AddStepVolume(12.0, 0.0)), 12.0);
}

// The total is the per-unit volume times the units, whatever calculator gives the per-unit
// volume: one that rounds its units otherwise changes the total with them.
TEST(ResinVolumes, TotalFollowsTheCalculatorsOwnUnitVolume)
{
    // Units of three litres whatever the step: 10 l over 2 x 3 units is 1.67 l a unit, 3 l rounded.
    struct ThreeLitreUnits : VolumeCalculator
    {
        ThreeLitreUnits() : VolumeCalculator(2, 3) {}
        double CalculateUnitVolume(double volume, double) const override { return std::ceil(volume / 6.0 / 3.0) * 3.0; }
    };
    const ThreeLitreUnits calc;
    const VolumeCalculator& base = calc;
    EXPECT_DOUBLE_EQ(base.CalculateUnitVolume(10.0, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(base.CalculateVolume(10.0, 0.5), 18.0);
    EXPECT_DOUBLE_EQ(base.AddStepVolume(12.0, 0.5), 15.0);
}

std::shared_ptr<VEStepConfig> MakeLiftBedStep()
{
    auto c = vetest::MakeStep(true, 1.4, 90.0);
    c->liftBed = true;
    VEFilterConfig& f = c->filters.front();
    VECompartmentInput upper = f.compartments.front();
    auto small = std::make_shared<VEComponentInput>(*upper.components.front());
    small->componentKind = VEKindLiftBedSmall;
    upper.components = {small};
    VECompartmentInput lower = f.compartments.front();
    auto big = std::make_shared<VEComponentInput>(*lower.components.front());
    big->componentKind = VEKindLiftBedBig;
    lower.components = {big};
    f.compartments = {upper, lower};
    return c;
}

TEST(LiftBed, ChambersShareTheBedOneThirdToTwoThirds)
{
    auto design = vetest::MakeDesign(MakeLiftBedStep(), vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    const VEStep& step = design->GetStep(1);
    const auto& comps = step.GetFilterUnits().front().GetCompartments();
    ASSERT_EQ(comps.size(), 2u);
    auto smallChamber = std::dynamic_pointer_cast<VELiftBedComponentSmall>(comps[0].GetFirstComponent());
    auto bigChamber = std::dynamic_pointer_cast<VELiftBedComponentBig>(comps[1].GetFirstComponent());
    ASSERT_TRUE(smallChamber && bigChamber);
    const VEComponentResult& s = *smallChamber->GetResult();
    const VEComponentResult& b = *bigChamber->GetResult();
    const double T = 1200.0, step25 = 25.0;

    // Both chambers carry the whole cation load and the installed volume of both chambers.
    EXPECT_NEAR(s.ionLoad, 5.6, 0.05);
    EXPECT_DOUBLE_EQ(b.ionLoad, s.ionLoad);
    EXPECT_DOUBLE_EQ(s.volumeTotal, b.volumeTotal);
    EXPECT_DOUBLE_EQ(s.volumeDelivered + b.volumeDelivered, b.volumeTotal);
    // Shares: rounded multiples of the step, one third and two thirds of the found volume.
    EXPECT_DOUBLE_EQ(std::fmod(s.volumeDelivered, step25), 0.0);
    EXPECT_DOUBLE_EQ(std::fmod(b.volumeDelivered, step25), 0.0);
    EXPECT_NEAR(b.volumeDelivered / s.volumeDelivered, 2.0, 0.05);
    // The two together carry the load, within the rounding of the two chambers.
    EXPECT_GE(b.operatingCapacity * b.volumeTotal, b.ionLoad * T);
    EXPECT_LT(b.operatingCapacity * (b.volumeTotal - 2.0 * step25),
              b.ionLoad * T + 0.1 * b.operatingCapacity);
    // Forms and heights belong to the chamber's share (cation swelling 7 %), not divided further.
    // (The big chamber's heights refer to the area of the sizing pass; the filter resizing
    // rewrites those of the step's first result for the final area.)
    EXPECT_DOUBLE_EQ(s.volumeMin, s.volumeDelivered);
    EXPECT_NEAR(s.volumeMax, 1.07 * s.volumeDelivered, 1e-9);
    EXPECT_DOUBLE_EQ(b.volumeMin, b.volumeDelivered);
    ASSERT_GT(s.heightMin, 0.0);
    ASSERT_GT(b.heightMin, 0.0);
    EXPECT_NEAR(s.heightMax / s.heightMin, 1.07, 1e-12);
    EXPECT_NEAR(b.heightMax / b.heightMin, 1.07, 1e-12);
    const double A = step.GetFilterUnits().front().GetFilter().GetResult()->area;
    EXPECT_NEAR(s.heightMin, s.volumeMin / A, 1e-9);
    EXPECT_DOUBLE_EQ(s.cycleIonLoad, s.ionLoad * T);
    EXPECT_DOUBLE_EQ(s.foulingIndex, 0.0);
}

// The regenerant ratio of a lift bed counts each chamber's level on its share of the bed, against
// the first chamber's load, and so is the regenerant the step doses over the theoretical need.
TEST(LiftBed, RegenerantRatioCountsBothChambersOnce)
{
    auto design = vetest::MakeDesign(MakeLiftBedStep(), vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    const VEStep& step = design->GetStep(1);
    const auto& comps = step.GetFilterUnits().front().GetCompartments();
    ASSERT_EQ(comps.size(), 2u);
    const VEComponentResult& r1 = *comps[0].GetFirstComponent()->GetResult();
    const VEComponentResult& r2 = *comps[1].GetFirstComponent()->GetResult();
    const double T = 1200.0, factor = 0.03646;
    ASSERT_GT(r1.volumeTotal, 0.0);
    ASSERT_GT(r1.regenerantLevel, 0.0);
    const double expected =
        100.0 * (r2.regenerantLevel * r2.volumeDelivered + r1.regenerantLevel * r1.volumeDelivered) /
        (r1.ionLoad * T * 1000.0 * factor);
    EXPECT_NEAR(step.GetResult().regenerantRatio, expected, 1e-9 * expected);
    // The dose (kg) over the need: the load (eq) at the regenerant's kg per eq.
    const double dosed = 100.0 * step.GetResult().regeneration.amount.total / (r1.ionLoad * T * factor);
    EXPECT_NEAR(step.GetResult().regenerantRatio, dosed, 1e-9 * dosed);
    EXPECT_DOUBLE_EQ(step.GetResult().specificConsumption, r2.regenerantLevel);
}

// A lift bed is held to the step's bed-depth limits as its two chambers: a third and two thirds of
// the bed, whose depths are its chambers' added up. The compartments' own limits are left out
// of the way here.
TEST(LiftBed, BedDepthLimitsJudgeEachChambersShareOfTheWholeBed)
{
    auto configured = [](double low, double high)
    {
        auto c = MakeLiftBedStep();
        c->capacityParameters->process = "LB";
        c->capacityParameters->bedHeightMin = low;
        c->capacityParameters->bedHeightMax = high;
        for (VECompartmentInput& k : c->filters.front().compartments)
        {
            k.bedHeightMin = 0.0;
            k.bedHeightMax = 1e9;
        }
        return c;
    };
    auto run = [&](double low, double high)
    {
        auto design = vetest::MakeDesign(configured(low, high), vetest::MakeStep(false, 0.7, 80.0));
        design->Run();
        return design;
    };
    auto active = [](VEDesign& d, int id)
    {
        const auto m = d.GetMessageManager().FindMessage(id);
        return m != d.GetMessageManager().GetMessages().end() && m->active;
    };
    const auto probe = run(0.0, 1e9);
    double low = 0.0, high = 0.0;
    for (const auto& compartment : probe->GetStep(1).GetFilterUnits().front().GetCompartments())
    {
        low += compartment.GetFirstComponent()->GetResult()->heightMinUndivided;
        high += compartment.GetFirstComponent()->GetResult()->heightMaxUndivided;
    }
    ASSERT_GT(low, 0.0);
    EXPECT_FALSE(active(*probe, 6));
    EXPECT_FALSE(active(*probe, 7));
    struct Case
    {
        const char* what;
        double low, high;
        bool tooLow, tooHigh;
    } const cases[] = {
        {"the upper third just deep enough", 0.99 * low / 3.0, 1e9, false, false},
        {"the upper third too shallow", 1.01 * low / 3.0, 1e9, true, false},
        {"the lower two thirds within the top", 0.0, 1.01 * high * 2.0 / 3.0, false, false},
        {"the lower two thirds too deep", 0.0, 0.99 * high * 2.0 / 3.0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const auto d = run(c.low, c.high);
        EXPECT_EQ(active(*d, 6), c.tooLow);
        EXPECT_EQ(active(*d, 7), c.tooHigh);
    }
}

} // namespace

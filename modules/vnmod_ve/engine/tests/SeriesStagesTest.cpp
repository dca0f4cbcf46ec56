#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "LineFixtures.h"

namespace
{

struct SeriesCase
{
    const char* name;
    bool cation; // WAC+SAC on the cation side, else WBA+SBA on the anion side
    double weakCapacity, strongCapacity;
};

class SeriesStages : public ::testing::TestWithParam<SeriesCase>
{
};

// The weak resin takes the first load (alkalinity-bound hardness or the strong-acid anions), the
// strong resin what the weak one leaves; each bed's capacity covers its load; the weak stage is
// regenerated with what the strong stage does not use.
TEST_P(SeriesStages, CounterCurrentLineBalancesLoadsAndRegenerant)
{
    const SeriesCase& k = GetParam();
    const double ratio = 110.0;
    auto cation = k.cation ? vetest::MakeSeriesStep(true, k.weakCapacity, k.strongCapacity, ratio)
                           : vetest::MakeStep(true, 1.4, 90.0);
    auto anion = k.cation ? vetest::MakeStep(false, 0.7, 80.0)
                          : vetest::MakeSeriesStep(false, k.weakCapacity, k.strongCapacity, ratio);
    auto design = vetest::MakeDesign(cation, anion);
    design->Run();
    const VEDesignFinalResult r = design->GetDesignResult();
    const double T = r.design.grossThroughput.value;
    ASSERT_DOUBLE_EQ(T, 1200.0);

    VEStep& step = design->GetStep(k.cation ? 1 : 2);
    const auto& P = static_cast<const VECapacityCalculationParameter&>(*step.GetConfig().capacityParameters);
    const auto results = step.GetComponentResults();
    ASSERT_EQ(results.size(), 2u);
    const VEComponentResult& weak = *results[0];
    const VEComponentResult& strong = *results[1];
    const double f = P.regenerantMolarMass;

    // Loads: weak = first load, strong = second load less what the weak resin covered.
    EXPECT_GT(P.parameterValue1, 0.0);
    EXPECT_GT(P.parameterValue2, P.parameterValue1);
    EXPECT_DOUBLE_EQ(weak.ionLoad, P.parameterValue1);
    const double covered = weak.coveredIonLoad / T;
    EXPECT_NEAR(strong.ionLoad, P.parameterValue2 - covered, 1e-9);
    EXPECT_GT(strong.ionLoad, 0.0);

    // Balance of each bed: capacity x volume carries the cycle's load (the weak resin within its
    // allowed overrun), and one rounding step less would not.
    const double step25 = 25.0;
    EXPECT_LE(weak.ionLoad * T, weak.ionCapacity * (1.0 + weak.allowedOverrun / 100.0) + 1e-6);
    EXPECT_LE(weak.overrun, weak.allowedOverrun);
    EXPECT_GE(strong.operatingCapacity * strong.volumeTotal, strong.ionLoad * T);
    EXPECT_LT(strong.operatingCapacity * (strong.volumeTotal - step25), strong.ionLoad * T);
    EXPECT_NEAR(weak.operatingCapacity, k.weakCapacity, 1e-12);
    EXPECT_NEAR(strong.operatingCapacity, k.strongCapacity, 1e-12);

    // Throughput: 1200 m3 over the whole bed is a few hundred bed volumes.
    const double bv = T / ((weak.volumeTotal + strong.volumeTotal) * 0.001);
    EXPECT_GT(bv, 100.0);
    EXPECT_LT(bv, 600.0);

    // Regenerant in grams: the strong stage gets ratio % of the theoretical demand of the whole
    // load, the weak stage ratio % of its own load; both levels are ordinary g/l figures.
    const double strongAmount = T * P.parameterValue2 * 1000.0 * f * ratio * 0.01;
    const double weakAmount = P.parameterValue1 * T * 1000.0 * f * ratio * 0.01;
    EXPECT_NEAR(strong.regenerantLevel * strong.volumeTotal, strongAmount, 1e-6 * strongAmount);
    EXPECT_NEAR(weak.regenerantLevel * weak.volumeTotal, weakAmount, 1e-6 * weakAmount);
    for (double level : {weak.regenerantLevel, strong.regenerantLevel})
    {
        EXPECT_GT(level, 30.0);
        EXPECT_LT(level, 300.0);
    }
    // The weak stage uses no more than the strong stage leaves over.
    const double strongUse = strong.ionLoad * T * 1000.0 * f;
    EXPECT_LE(weakAmount, strongAmount - strongUse);

    // Thoroughfare regeneration: the step doses the strong resin's level on the strong resin's
    // volume only (kg = g/l x l / 1000); the weak resin lives on what passes through. Dosing the
    // level on both volumes would overstate the chemical by the weak bed's share.
    const VEStepResult& line = *r.steps[k.cation ? 0 : 1];
    const double dosed = strongAmount / 1000.0;
    EXPECT_NEAR(line.regeneration.amount.total, dosed, 1e-6 * dosed);
    EXPECT_LT(line.regeneration.amount.total,
              strong.regenerantLevel * (strong.volumeTotal + weak.volumeTotal) / 1000.0 * 0.95);
    EXPECT_DOUBLE_EQ(r.steps[k.cation ? 0 : 1]->regenerantRatio, ratio);
    EXPECT_DOUBLE_EQ(r.steps[k.cation ? 0 : 1]->specificConsumption, strong.regenerantLevel);

    // Regeneration phases: strong position first; the weak one runs with its times and flows.
    const VEStepResult& s = *r.steps[k.cation ? 0 : 1];
    ASSERT_EQ(s.phases.size(), 2u);
    const VEResinRegenerationPhases& ps = s.phases[0];
    const VEResinRegenerationPhases& pw = s.phases[1];
    EXPECT_GT(ps.injection1.time, 0.0);
    EXPECT_DOUBLE_EQ(pw.injection1.time, ps.injection1.time);
    EXPECT_DOUBLE_EQ(pw.slowRinse.time, ps.slowRinse.time);
    EXPECT_DOUBLE_EQ(pw.slowRinse.flow, ps.slowRinse.flow);
    EXPECT_NEAR(pw.injection1.flow, ps.injection1.flow, 1e-9 * ps.injection1.flow);
    EXPECT_DOUBLE_EQ(pw.fastRinse.flow, ps.fastRinse.flow);
    EXPECT_NEAR(pw.fastRinse.time, ps.fastRinse.time, 1e-9);
    EXPECT_GT(s.serviceVolume, 0.0);
    EXPECT_LT(s.serviceVolume, 0.1 * T);
    EXPECT_GT(r.design.netThroughput, 0.9 * T);
}

INSTANTIATE_TEST_SUITE_P(Lines, SeriesStages,
                         ::testing::Values(SeriesCase{"WacSac", true, 2.5, 1.4},
                                           SeriesCase{"WbaSba", false, 1.2, 0.7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeriesStagesRegeneration, WeakStageLevelFollowsAvailableAmount)
{
    // A higher regenerant ratio gives the weak stage proportionally more regenerant per litre.
    auto run = [](double ratio)
    {
        auto design = vetest::MakeDesign(vetest::MakeSeriesStep(true, 2.5, 1.4, ratio),
                                         vetest::MakeStep(false, 0.7, 80.0));
        design->Run();
        const auto weak = design->GetStep(1).GetComponentResults().front();
        return weak->regenerantLevel * weak->volumeTotal;
    };
    EXPECT_NEAR(run(150.0) / run(100.0), 1.5, 1e-9);
}

} // namespace

namespace
{

// The step's regeneration pairs its inputs with its resins in reverse: the first input is the
// strong resin of the last filter (its area and volume), the second the weak resin of the first.
TEST(StepRegeneration, InputsRunInReverseOfTheFiltersAndRefuseWhatDoesNotPair)
{
    auto design = vetest::MakeDesign(vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0), vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    VEStep& step = design->GetStep(1);
    ASSERT_EQ(step.GetFilterUnits().size(), 2u);
    // Filters of different sizes, so that an area taken from the wrong one shows.
    step.GetFilterUnits()[0].GetFilter().GetResult()->area = 1.5;
    step.GetFilterUnits()[1].GetFilter().GetResult()->area = 2.5;
    step.GetConfig().regeneration.inputs[1].filterCount = 0;
    const auto entered = step.GetConfig().regeneration.inputs;
    step.CombineComponentResults(0.0);
    const auto results = step.GetComponentResults();
    ASSERT_EQ(results.size(), 2u);
    const auto phases = step.GetResult().phases;
    ASSERT_EQ(phases.size(), 2u);
    // What each input was paired with shows in its phases: the area as injection flow over
    // velocity, the position's volume (litres) as injection volume over bed volumes, the volume
    // per filter as fast-rinse volume over fast-rinse bed volumes.
    auto area = [](const VEResinRegenerationPhases& p) { return p.injection1.flow / p.injection1.velocity; };
    auto position = [](const VEResinRegenerationPhases& p) { return 1000.0 * p.injection1.volume / p.injection1.bedVolumes; };
    EXPECT_NEAR(area(phases[0]), 2.5, 1e-9);
    EXPECT_NEAR(position(phases[0]), results[1]->volumeTotal, 1e-9 * results[1]->volumeTotal);
    ASSERT_GT(phases[0].fastRinse.bedVolumes, 0.0);
    EXPECT_NEAR(1000.0 * phases[0].fastRinse.volume / phases[0].fastRinse.bedVolumes, results[1]->volumeTotal,
                1e-9 * results[1]->volumeTotal);
    EXPECT_NEAR(area(phases[1]), 1.5, 1e-9);
    EXPECT_NEAR(position(phases[1]), results[0]->volumeTotal, 1e-9 * results[0]->volumeTotal);
    // No filters: per-filter volumes of 0, so nothing is backwashed, rinsed fast or blocked, and no error.
    EXPECT_DOUBLE_EQ(phases[1].backwashFlow, 0.0);
    EXPECT_DOUBLE_EQ(phases[1].fastRinse.bedVolumes, 0.0);
    EXPECT_DOUBLE_EQ(phases[1].blockBedVolumes1, 0.0);
    // The regeneration works on a copy: the configuration keeps the entered inputs, and a second
    // call gives the same phases.
    const auto& I = step.GetConfig().regeneration.inputs;
    ASSERT_EQ(I.size(), entered.size());
    for (std::size_t j = 0; j < I.size(); ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(I[j].area, entered[j].area);
        EXPECT_DOUBLE_EQ(I[j].totalVolume, entered[j].totalVolume);
        EXPECT_DOUBLE_EQ(I[j].resinVolume, entered[j].resinVolume);
        EXPECT_DOUBLE_EQ(I[j].dilutionWater1, entered[j].dilutionWater1);
        EXPECT_DOUBLE_EQ(I[j].injectionTime1, entered[j].injectionTime1);
    }
    step.CombineComponentResults(0.0);
    const auto again = step.GetResult().phases;
    ASSERT_EQ(again.size(), phases.size());
    for (std::size_t j = 0; j < again.size(); ++j)
    {
        SCOPED_TRACE(j);
        EXPECT_DOUBLE_EQ(again[j].injection1.time, phases[j].injection1.time);
        EXPECT_DOUBLE_EQ(again[j].injection1.volume, phases[j].injection1.volume);
        EXPECT_DOUBLE_EQ(again[j].slowRinse.volume, phases[j].slowRinse.volume);
        EXPECT_DOUBLE_EQ(again[j].backwashVolume, phases[j].backwashVolume);
    }

    auto message = [&]
    {
        try
        {
            step.CombineComponentResults(0.0);
        }
        catch (const std::runtime_error& e)
        {
            return std::string(e.what());
        }
        return std::string();
    };
    auto inputs = step.GetConfig().regeneration.inputs;
    step.GetConfig().regeneration.inputs.push_back(inputs.back());
    EXPECT_EQ(message(), "VEStep: Component result has fewer elements than regeneration input. Possible difference "
                         "in number of components and stepcomponents");
    step.GetConfig().regeneration.inputs.clear();
    EXPECT_EQ(message(), "VEStep: Resin regeneration input list is empty.");
    // Without a regenerant nothing is regenerated and nothing changes.
    step.GetConfig().regeneration.inputs = inputs;
    const double amount = step.GetResult().regeneration.amount.total;
    step.GetConfig().regenerant.clear();
    step.GetConfig().regeneration.inputs.clear();
    EXPECT_EQ(message(), "");
    EXPECT_TRUE(step.GetConfig().regeneration.inputs.empty());
    EXPECT_DOUBLE_EQ(step.GetResult().regeneration.amount.total, amount);
    EXPECT_EQ(step.GetResult().phases.size(), 2u);
}

// The cycle rinse runs through every filter of the step: it is rated over the smallest of their
// cross-sections, whichever filter that is (2.0 m and 1.8 m vessels without wall give 2.54 m2).
TEST(StepRegeneration, CycleRinseIsRatedOverTheSmallestFilter)
{
    const double quarterPi = std::atan(1.0);
    struct Case
    {
        const char* what;
        double weak, strong; // given nominal diameters, mm
    } const cases[] = {{"smaller strong vessel", 2000.0, 1800.0}, {"smaller weak vessel", 1800.0, 2000.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto cation = vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0);
        ASSERT_EQ(cation->filters.size(), 2u);
        for (auto [filter, diameter] : {std::pair{&cation->filters.front(), c.weak}, {&cation->filters.back(), c.strong}})
        {
            filter->filter.diameter = diameter;
            filter->filter.wallThickness = 0.0;
            filter->filter.liningThickness = 0.0;
        }
        auto design = vetest::MakeDesign(cation, vetest::MakeStep(false, 0.7, 80.0));
        design->Run();
        VEStep& step = design->GetStep(1);
        ASSERT_EQ(step.GetFilterUnits().size(), 2u);
        const double a0 = step.GetFilterUnits()[0].GetFilter().GetResult()->area;
        const double a1 = step.GetFilterUnits()[1].GetFilter().GetResult()->area;
        ASSERT_NE(a0, a1);
        EXPECT_DOUBLE_EQ(step.GetConfig().cycleRinseArea, std::min(a0, a1));
        EXPECT_NEAR(step.GetConfig().cycleRinseArea, quarterPi * 1.8 * 1.8, 1e-9);
    }
}

// Weak and strong resin in one vessel: both resins are regenerated over that vessel's area, the
// strong one (the first input) with the last component's volume.
TEST(StepRegeneration, OneVesselGivesBothResinsItsArea)
{
    auto cation = vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0);
    // The weak resin's compartment moves into the strong resin's vessel, below it.
    VEFilterConfig weak = cation->filters.front();
    cation->filters.erase(cation->filters.begin());
    auto& compartments = cation->filters.front().compartments;
    compartments.insert(compartments.begin(), weak.compartments.front());
    cation->capConfiguration = "WAC/SAC";
    auto design = vetest::MakeDesign(cation, vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    VEStep& step = design->GetStep(1);
    ASSERT_EQ(step.GetFilterUnits().size(), 1u);
    step.GetFilterUnits()[0].GetFilter().GetResult()->area = 1.75;
    step.CombineComponentResults(0.0);
    const auto results = step.GetComponentResults();
    ASSERT_EQ(results.size(), 2u);
    const auto& P = step.GetResult().phases;
    ASSERT_EQ(P.size(), 2u);
    for (std::size_t j = 0; j < P.size(); ++j)
    {
        SCOPED_TRACE(j);
        const double volume = results[1 - j]->volumeTotal;
        EXPECT_NEAR(P[j].injection1.flow / P[j].injection1.velocity, 1.75, 1e-9);
        EXPECT_NEAR(1000.0 * P[j].injection1.volume / P[j].injection1.bedVolumes, volume, 1e-9 * volume);
    }
}

} // namespace

namespace
{

// A strong stage left below the lowest level its regenerant may run at is calculated again at
// that level, and the step's ratio and level follow from it.
TEST(SeriesStagesRegeneration, StrongStageBelowTheMinimumLevelRunsAtTheMinimum)
{
    auto probe = vetest::MakeDesign(vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0), vetest::MakeStep(false, 0.7, 80.0));
    probe->Run();
    const double level = probe->GetStep(1).GetComponentResults().back()->regenerantLevel;
    ASSERT_GT(level, 0.0);
    struct Case
    {
        const char* what;
        double minimum;
        bool raised;
    } const cases[] = {{"below the level", 0.5 * level, false}, {"above the level", 1.5 * level, true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto cation = vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0);
        auto& P = static_cast<VECapacityCalculationParameter&>(*cation->capacityParameters);
        P.regenerantLevelStart = c.minimum;
        auto design = vetest::MakeDesign(cation, vetest::MakeStep(false, 0.7, 80.0));
        design->Run();
        const VEStep& step = design->GetStep(1);
        const VEComponentResult& strong = *step.GetComponentResults().back();
        const double T = design->GetDesignResult().design.grossThroughput.value;
        if (c.raised)
        {
            EXPECT_DOUBLE_EQ(strong.regenerantLevel, c.minimum);
            const double ratio = 100.0 * strong.volumeTotal * c.minimum /
                                 (P.parameterValue2 * T * 1000.0 * P.regenerantMolarMass);
            EXPECT_NEAR(step.GetResult().regenerantRatio, ratio, 1e-9 * ratio);
            EXPECT_GT(step.GetResult().regenerantRatio, 110.0);
        }
        else
        {
            EXPECT_DOUBLE_EQ(strong.regenerantLevel, level);
            EXPECT_DOUBLE_EQ(step.GetResult().regenerantRatio, 110.0);
        }
        EXPECT_DOUBLE_EQ(step.GetResult().specificConsumption, strong.regenerantLevel);
        EXPECT_DOUBLE_EQ(step.GetResult().ratioUsed, 110.0);
    }
}

} // namespace

namespace
{

// The step's own water, waste water and service time from its phase records: with the filters
// sized each for itself every resin's phases count with its own number of filters, otherwise
// only the last resin's; a step without resin volume gives no bed volumes.
TEST(StepRegeneration, SummaryCountsThePhasesOfEachResinOrOfTheLast)
{
    auto design = vetest::MakeDesign(vetest::MakeSeriesStep(true, 3.0, 1.4, 110.0), vetest::MakeStep(false, 0.7, 80.0));
    design->Run();
    VEStep& step = design->GetStep(1);
    VEStepResult& r = step.GetResult();
    VEStepConfig& k = step.GetConfig();
    ASSERT_EQ(r.phases.size(), 2u);
    ASSERT_EQ(k.regeneration.inputs.size(), 2u);
    k.regeneration.inputs[0].filterCount = 2;
    k.regeneration.inputs[1].filterCount = 3;
    k.separateBackwash = k.dilutionDemi = false;
    k.cycleRinse = false;
    k.cycleRinseTime = 4.0;
    auto phase = [](double base)
    {
        VEResinRegenerationPhases p;
        p.backwashVolume = base + 1.0;
        p.compactionVolume = base + 2.0;
        p.blockVolume1 = base + 3.0;
        p.blockVolume2 = base + 4.0;
        p.injection1.volume = base + 5.0;
        p.injection2.volume = base + 6.0;
        p.slowRinse.volume = base + 7.0;
        p.fastRinse.volume = base + 8.0;
        p.dilution3Volume = base + 9.0;
        p.settlingTime = base + 1.0;
        p.backwashTime = base + 2.0;
        p.compactionTime = 3.0 - base;
        p.injection1.time = base + 4.0;
        p.injection2.time = 5.0 - base;
        p.slowRinse.time = base + 6.0;
        p.fastRinse.time = 7.0 - base;
        return p;
    };
    r.phases = {phase(0.0), phase(10.0)};
    const auto& q = r.regeneration.result.quantities;
    const double dilution = (q[0].dilutionWater + q[1].dilutionWater) * 0.001;
    // Phase times: the larger of the first and the last resin's, seven phases, after the cycle rinse.
    const double times = 4.0 + 11.0 + 12.0 + 3.0 + 14.0 + 5.0 + 16.0 + 7.0;
    struct Case
    {
        bool individual;
        double backwash, compaction, block1, block2;
    } const cases[] = {
        {false, 3 * 11.0, 3 * 12.0, 3 * 13.0, 3 * 14.0},
        {true, 2 * 1.0 + 3 * 11.0, 2 * 2.0 + 3 * 12.0, 2 * 3.0 + 3 * 13.0, 2 * 4.0 + 3 * 14.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.individual);
        k.individualSizing = c.individual;
        step.SummarizeResults();
        EXPECT_DOUBLE_EQ(r.backwashVolume, c.backwash);
        EXPECT_DOUBLE_EQ(r.compactionVolume, c.compaction);
        EXPECT_DOUBLE_EQ(r.blockingVolume1, c.block1);
        EXPECT_DOUBLE_EQ(r.blockingVolume2, c.block2);
        // Slow and fast rinse of the last resin over its 3 filters.
        const double W = 3 * 17.0, F = 3 * 18.0;
        const double blocks = c.compaction + c.block1 + c.block2;
        EXPECT_NEAR(r.serviceVolume, dilution + W + blocks + F, 1e-9);
        EXPECT_NEAR(r.wasteVolume, 15.0 + 16.0 + 19.0 + c.backwash + W + blocks + F, 1e-9);
        EXPECT_NEAR(r.serviceBedVolumes, r.serviceVolume / (r.resinVolume * 0.001), 1e-9);
        EXPECT_DOUBLE_EQ(r.serviceTime, times);
    }
    // Demineralized backwash and dilution water are taken from the plant's own water.
    k.individualSizing = false;
    k.separateBackwash = k.dilutionDemi = true;
    step.SummarizeResults();
    EXPECT_NEAR(r.serviceVolume, dilution + 3 * 11.0 + 19.0 + 3 * 17.0 + 3 * 12.0 + 3 * 13.0 + 3 * 14.0 + 3 * 18.0,
                1e-9);
}

// Neutralization of the excess regenerant: the excess, plus what is dosed to neutralize it.
TEST(StepRegeneration, NeutralizationAddsTheNeutralizingAmountToTheExcess)
{
    auto design = vetest::MakeLine();
    design->Run();
    VEStep& step = design->GetStep(1);
    const VEStepResult& r = step.GetResult();
    const double k = step.GetRegenerantFactor();
    ASSERT_GT(k, 0.0);
    const double excess = r.regeneration.amount.total / k;
    EXPECT_DOUBLE_EQ(step.GetExcessRegenerant(), excess);
    step.SetNeutralization(0.0, 1000.0, true);
    EXPECT_TRUE(r.neutralized);
    EXPECT_DOUBLE_EQ(r.mNeutral, excess);
    EXPECT_DOUBLE_EQ(r.rbDelta, 0.0);
    EXPECT_DOUBLE_EQ(r.rbNeutral, k * excess);
    EXPECT_DOUBLE_EQ(r.rbSpec, k * excess / 1000.0);
    step.SetNeutralization(5.0, 0.0, false);
    EXPECT_FALSE(r.neutralized);
    EXPECT_DOUBLE_EQ(r.mNeutral, excess + 5.0);
    EXPECT_DOUBLE_EQ(r.rbDelta, k * 5.0);
    EXPECT_DOUBLE_EQ(r.rbSpec, 0.0);
}

} // namespace

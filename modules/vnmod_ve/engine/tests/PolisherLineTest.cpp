// A demineralization line with a polisher that has no run time of its own: the polisher's cycle
// is that of the bed which takes the gross flow at the polisher's start specific flow. And the
// polisher resin's bed, sized in whole rounding steps until its capacity at its own specific
// flow settles.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <vncore/Evaluable.h>
#include <vncore/InterpolatingTabular.h>

#include "LineFixtures.h"

namespace
{

// The catalogue's specific-flow correction of the strong-acid resins ("ve.nk.svb"), keeping every
// specific flow (bed volumes per hour) the capacity model is asked at.
class SpecificFlowCurve : public Evaluable::EvaluableTrait
{
public:
    double Evaluate(double x) override
    {
        asked.push_back(x);
        return m_curve.Evaluate(x);
    }
    std::vector<double> asked;

private:
    InterpolatingTabular m_curve{{{0.0, 1.0}, {20.0, 1.0}, {40.0, 0.97}, {60.0, 0.94}, {100.0, 0.9}}};
};

// Every capacity parameter a component sets on its model.
iex::OperatingCapacity::ParameterMap CapacityParameterNames()
{
    iex::OperatingCapacity::ParameterMap names;
    for (const char* name : {"filter/v", "liquid/a1_a3", "liquid/a2nr_a3", "liquid/alkalinity", "liquid/co2.nk",
                             "liquid/kh_gsc", "liquid/mono_gsc", "liquid/so4_gsa", "liquid/temp", "step/rmb",
                             "step/wqlf", "step/wqsio2", "compcomp/sib", "compcomp/svb"})
        names[name] = 0.0;
    return names;
}

// A polisher resin of 1.2 eq/l times the specific-flow correction, before its safety factor 1.1;
// when given, times a correction for the regenerant level (g/l) as well.
iex::OperatingCapacity PolisherCapacity(std::shared_ptr<SpecificFlowCurve> curve,
                                        std::shared_ptr<Evaluable::EvaluableTrait> level = nullptr)
{
    auto base = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
        InterpolatingTabular(std::vector<std::pair<double, double>>{{0.0, 1.2}}));
    iex::OperatingCapacity::FactorList factors{{base, "liquid/temp"}, {std::move(curve), "compcomp/svb"}};
    if (level)
        factors.emplace_back(std::move(level), "step/rmb");
    return iex::OperatingCapacity(CapacityParameterNames(), factors);
}

// The polisher behind the line's anion step: one filter of the catalogue's strong-acid polisher
// figures (start specific flow 50 1/h, 25 l rounding, capacity factor "nk.pol.factor" 0.8),
// regenerated with 100 g/l HCl, with a conductivity end point of 4.9 uS/cm (ion load
// 4.9 x 2/3 / 245 = 1/75 meq/l) and no run time of its own.
std::shared_ptr<VEPolisherStepConfig> MakePolisher(std::shared_ptr<SpecificFlowCurve> curve, int kind)
{
    auto c = std::make_shared<VEPolisherStepConfig>();
    static_cast<VEStepConfig&>(*c) = *vetest::MakeStep(true, 0.0, 100.0);
    c->capConfiguration = "SAC";
    c->conductivityEndPoint = c->conductivityReference = 4.9;
    c->runTime = 0.0;
    auto P = std::make_shared<CapacityCalculationParamtersPolisher>();
    static_cast<CapacityCalculationParametersBase&>(*P) = *c->capacityParameters;
    P->volumeLoadStart = 50.0;
    c->capacityParameters = P;
    auto& compartment = c->filters.front().compartments.front();
    auto resin = std::make_shared<VEPolisherComponentInput>();
    static_cast<VEComponentInput&>(*resin) = *compartment.components.front();
    resin->resinType = "SAC polisher";
    resin->componentKind = kind;
    resin->givenCapacity = 0.0;
    resin->safetyFactor = 1.1;
    resin->volumeRoundingStep = 25.0;
    resin->polisherCapacityFactor = 0.8;
    resin->capacityModel = PolisherCapacity(std::move(curve));
    compartment.components = {resin};
    return c;
}

} // namespace

// The bed is the gross flow in l/h over the start specific flow, rounded up to whole 25 l steps;
// its capacity at the specific flow of that bed, over the polisher's ion load, is the cycle's
// throughput. The resin is then sized for that throughput: at the capacity factor 0.8 the bed
// grows by a quarter and settles, a step or so smaller, where the capacity at its own lower
// specific flow covers the cycle.
TEST(PolisherLine, WithoutARunTimeThePolisherRunsTheBedOfItsStartSpecificFlow)
{
    struct Case
    {
        double flow;           // m3/h
        double bed;            // l, flow x 1000 / 50 rounded up to 25 l
        double askedFlow;      // 1/h, flow x 1000 / bed
        double throughput;     // m3, 1.2 x curve(askedFlow) / 1.1 x bed / (1/75)
        double polisherVolume; // l, the resin sized for that throughput
    };
    // 77 m3/h: 1540 l -> 1550 l; 49.677 1/h; curve 0.97 - 0.0015 x 9.677 = 0.955484; capacity
    // 1.042346 eq/l; 1615.64 eq over 1/75 meq/l = 121172.7 m3. Sized: 1550 / 0.8 = 1937.5 -> 1950 l
    // (39.49 1/h, curve 0.970769), then 1937.5 x 0.955484 / 0.970769 = 1907.0 -> 1925 l (40.0 1/h,
    // curve 0.97), where it stays (1908.5 -> 1925 l).
    // 101 m3/h: 2020 l -> 2025 l; 49.877 1/h; curve 0.955185; capacity 1.042020 eq/l; 2110.09 eq
    // = 158256.8 m3. Sized: 2531.25 -> 2550 l (39.61 1/h, curve 0.970588), then 2491.1 -> 2500 l
    // (40.4 1/h, curve 0.9694), where it stays (2494.2 -> 2500 l).
    const Case cases[] = {
        {77.0, 1550.0, 49.677419354838712, 121172.72727272726, 1925.0},
        {101.0, 2025.0, 49.876543209876544, 158256.81818181818, 2500.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flow);
        auto curve = std::make_shared<SpecificFlowCurve>();
        auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0), c.flow);
        design->GetConfig().steps.push_back(MakePolisher(curve, VEKindPolisher));
        design->Run();
        const VEDesignFinalResult r = design->GetDesignResult();
        ASSERT_EQ(r.steps.size(), 3u);
        ASSERT_FALSE(curve->asked.empty());
        // The first question to the model is the cycle's: at the specific flow of the bed.
        EXPECT_NEAR(curve->asked.front(), c.askedFlow, 1e-9);
        const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(r.steps[2].get());
        ASSERT_NE(polisher, nullptr);
        EXPECT_NEAR(polisher->grossThroughput, c.throughput, 1e-6);
        EXPECT_NEAR(polisher->runTime, c.throughput / c.flow, 1e-8);
        const auto resin = design->GetStep(3).GetComponentResults().front();
        EXPECT_DOUBLE_EQ(resin->volumeTotal, c.polisherVolume);
        EXPECT_NEAR(resin->specificVolumeLoad, c.flow * 1000.0 / c.polisherVolume, 1e-9);
        EXPECT_NEAR(resin->ionLoad, 1.0 / 75.0, 1e-15);
    }
}

// The cycle of a polisher without a run time is that of its start-flow bed regenerated at the
// polisher's own level, as the bed it is then sized to: a resin whose capacity halves without
// regenerant still runs the cycle of the 77 and 101 m3/h rows above (at 100 g/l the level
// correction is 1), not half of it.
TEST(PolisherLine, WithoutARunTimeTheCycleIsTheBedsAtThePolishersOwnRegenerantLevel)
{
    struct Case
    {
        double flow, throughput, polisherVolume;
    };
    const Case cases[] = {{77.0, 121172.72727272726, 1925.0}, {101.0, 158256.81818181818, 2500.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.flow);
        auto curve = std::make_shared<SpecificFlowCurve>();
        auto level = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(InterpolatingTabular(
            std::vector<std::pair<double, double>>{{0.0, 0.5}, {100.0, 1.0}, {300.0, 1.0}}));
        auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0), c.flow);
        auto polisher = MakePolisher(curve, VEKindPolisher);
        polisher->filters.front().compartments.front().components.front()->capacityModel =
            PolisherCapacity(curve, level);
        design->GetConfig().steps.push_back(polisher);
        design->Run();
        const VEDesignFinalResult r = design->GetDesignResult();
        ASSERT_EQ(r.steps.size(), 3u);
        const auto* result = dynamic_cast<const VEPolisherStepResult*>(r.steps[2].get());
        ASSERT_NE(result, nullptr);
        EXPECT_NEAR(result->grossThroughput, c.throughput, 1e-6);
        EXPECT_NEAR(result->runTime, c.throughput / c.flow, 1e-8);
        const auto resin = design->GetStep(3).GetComponentResults().front();
        EXPECT_DOUBLE_EQ(resin->volumeTotal, c.polisherVolume);
        EXPECT_DOUBLE_EQ(resin->regenerantLevel, 100.0);
    }
}

// A polisher of several filters is sized per filter in whole rounding steps, but the whole flow
// passes the bed of all its filters and the cycle's ions load that bed: its specific flow and
// capacity are those of the whole bed, so the bed it needs is the one filter's (77 m3/h: 1950 l
// at 39.49 1/h, as the first pass of the row above, and 101 m3/h: 2500 l at 40.4 1/h), shared
// out, not twice it at the model's capacity of twice the specific flow.
TEST(PolisherLine, APolisherOfSeveralFiltersIsSizedOnTheBedOfAllOfThem)
{
    struct Case
    {
        double flow;
        int filters;
        double perFilter; // l
    };
    const Case cases[] = {{77.0, 2, 975.0}, {77.0, 3, 650.0}, {101.0, 2, 1250.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.flow << " m3/h in " << c.filters << " filters");
        auto curve = std::make_shared<SpecificFlowCurve>();
        auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0), c.flow);
        auto polisher = MakePolisher(curve, VEKindPolisher);
        polisher->filters.front().filter.filterCount = c.filters;
        polisher->filters.front().compartments.front().components.front()->filterCount = c.filters;
        design->GetConfig().steps.push_back(polisher);
        design->Run();
        const auto resin = design->GetStep(3).GetComponentResults().front();
        const double bed = c.perFilter * c.filters;
        EXPECT_DOUBLE_EQ(resin->volumeTotal, c.perFilter);
        EXPECT_NEAR(resin->specificVolumeLoad, c.flow * 1000.0 / bed, 1e-9);
        EXPECT_NEAR(curve->asked.back(), c.flow * 1000.0 / bed, 1e-9);
        EXPECT_NEAR(resin->operatingCapacity, resin->cycleIonLoad / bed, 1e-12);
    }
}

// The step's resin is that of all the polisher's filters: its regeneration doses the level on
// all of them and splits it by filter, and the resin bought is all of it, not one filter's.
TEST(PolisherLine, APolisherOfSeveralFiltersIsRegeneratedAndBoughtWhole)
{
    for (int filters : {1, 2, 3})
    {
        SCOPED_TRACE(testing::Message() << filters << " filters");
        auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0), 77.0);
        auto polisher = MakePolisher(std::make_shared<SpecificFlowCurve>(), VEKindPolisher);
        polisher->filters.front().filter.filterCount = filters;
        polisher->filters.front().compartments.front().components.front()->filterCount = filters;
        polisher->regeneration.inputs.front().filterCount = filters;
        design->GetConfig().steps.push_back(polisher);
        design->Run();
        const VEStep& step = design->GetStep(3);
        const double perFilter = step.GetComponentResults().front()->volumeTotal;
        const double bed = perFilter * filters;
        EXPECT_DOUBLE_EQ(step.GetResult().resinVolume, bed);
        EXPECT_NEAR(step.GetResult().regeneration.amount.total, step.GetResult().specificConsumption * bed / 1000.0,
                    1e-9);
        // The regeneration ran on the whole bed and on the bed of one filter: the injection's bed
        // volumes refer to the whole bed, the fast rinse's to one filter's.
        ASSERT_FALSE(step.GetResult().phases.empty());
        const VEResinRegenerationPhases& p = step.GetResult().phases.front();
        ASSERT_GT(p.injection1.bedVolumes, 0.0);
        ASSERT_GT(p.fastRinse.bedVolumes, 0.0);
        EXPECT_NEAR(1000.0 * p.injection1.volume / p.injection1.bedVolumes, bed, 1e-9 * bed);
        EXPECT_NEAR(1000.0 * p.fastRinse.volume / p.fastRinse.bedVolumes, perFilter, 1e-9 * perFilter);
    }
}

// A polisher with a run time of its own treats that cycle's water, 6 h at 50 m3/h: 300 m3, whatever
// its bed would run; its resin is loaded with two thirds of the end point's conductivity over 245.
TEST(PolisherLine, ARunTimeOfItsOwnSetsTheCyclesWater)
{
    auto curve = std::make_shared<SpecificFlowCurve>();
    auto design =
        vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0), 50.0);
    auto config = MakePolisher(curve, VEKindPolisher);
    config->runTime = 6.0;
    config->conductivityEndPoint = 0.2;
    design->GetConfig().steps.push_back(config);
    design->Run();
    const VEDesignFinalResult r = design->GetDesignResult();
    ASSERT_EQ(r.steps.size(), 3u);
    const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(r.steps[2].get());
    ASSERT_NE(polisher, nullptr);
    EXPECT_DOUBLE_EQ(polisher->runTime, 6.0);
    EXPECT_DOUBLE_EQ(polisher->grossThroughput, 300.0);
    EXPECT_DOUBLE_EQ(config->runTime, 6.0);
    const auto resin = design->GetStep(3).GetComponentResults().front();
    EXPECT_DOUBLE_EQ(resin->ionLoad, 0.2 * 2.0 / 3.0 / 245.0);
    EXPECT_NEAR(resin->cycleIonLoad, 300.0 * 0.2 * 2.0 / 3.0 / 245.0, 1e-12);
}

// A polisher step whose resin is not a polisher resin has no bed of a start specific flow: its
// cycle carries no water.
TEST(PolisherLine, WithoutAPolisherResinTheCycleCarriesNoWater)
{
    auto curve = std::make_shared<SpecificFlowCurve>();
    auto design = vetest::MakeDesign(vetest::MakeStep(true, 1.4, 90.0), vetest::MakeStep(false, 0.7, 80.0));
    design->GetConfig().steps.push_back(MakePolisher(curve, VEKindNormal));
    design->Run();
    const VEDesignFinalResult r = design->GetDesignResult();
    ASSERT_EQ(r.steps.size(), 3u);
    const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(r.steps[2].get());
    ASSERT_NE(polisher, nullptr);
    EXPECT_DOUBLE_EQ(polisher->grossThroughput, 0.0);
    EXPECT_DOUBLE_EQ(polisher->runTime, 0.0);
}

// The bed of a flow at a specific flow in whole rounding steps of the polisher resin.
TEST(PolisherLine, RoundedRatioIsTheBedInWholeRoundingSteps)
{
    struct Case
    {
        double a, x, step, bed;
    };
    const Case cases[] = {
        {100000.0, 50.0, 25.0, 2000.0}, // a whole number of steps stays
        {101000.0, 50.0, 25.0, 2025.0}, // 2020 l rounds up
        {100000.0, 50.0, 28.3, 2009.3}, // 71 steps of the other unit system
        {100000.0, 0.0, 25.0, 0.0},     // no specific flow
        {100000.0, -5.0, 25.0, 0.0},
        {100000.0, 50.0, 0.0, 0.0},     // no rounding step
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.a << " / " << c.x << " in steps of " << c.step);
        auto input = std::make_shared<VEPolisherComponentInput>();
        input->componentKind = VEKindPolisher;
        input->filterCount = 1;
        input->compartmentCount = 1;
        input->volumeRoundingStep = c.step;
        const VEPolisherComponent resin(input);
        EXPECT_NEAR(resin.GetRoundedRatio(c.a, c.x), c.bed, 1e-9);
    }
}

// The polisher's bed is sized in whole 25 l steps until its capacity at its own specific flow
// settles. A capacity that falls steeply between two steps' specific flows (1.0 eq/l up to
// 19.5 1/h, 0.98 from 20 1/h on) can make the sizing alternate between them for ever: the
// smaller bed's capacity does not cover the cycle, the larger one's does. The bed is then the
// larger of the beds that alternate.
TEST(PolisherLine, SizingThatAlternatesBetweenTwoBedsTakesTheLargerOne)
{
    struct Case
    {
        const char* what;
        double load; // eq per cycle (1 meq/l over the throughput in m3)
        double bed;  // l
    };
    // 10 m3/h; k = safety factor 1 / capacity factor 1.
    const Case cases[] = {
        // 450 l at 1.0 (22.2 1/h) -> 459.2 at 0.98 -> 475 l (21.05 1/h) -> 475 l: settled.
        {"settles", 450.0, 475.0},
        // 495 l -> 500 l (20 1/h) -> 505.1 at 0.98 -> 525 l (19.05 1/h) -> 495 at 1.0 -> 500 l
        // again: alternates, the 525 l bed covers the cycle.
        {"alternates", 495.0, 525.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto steep = std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(InterpolatingTabular(
            std::vector<std::pair<double, double>>{{0.0, 1.0}, {19.5, 1.0}, {20.0, 0.98}, {100.0, 0.98}}));
        auto input = std::make_shared<VEPolisherComponentInput>();
        input->componentKind = VEKindPolisher;
        input->filterCount = 1;
        input->compartmentCount = 1;
        input->volumeRoundingStep = 25.0;
        input->safetyFactor = 1.0;
        input->polisherCapacityFactor = 1.0;
        input->ionLoad = 1.0;
        input->capacityModel = iex::OperatingCapacity(CapacityParameterNames(), {{steep, "compcomp/svb"}});
        VEPolisherComponent resin(input);
        ASSERT_NO_THROW(resin.Calculate(c.load, 10.0, 100.0, 1.0));
        const VEComponentResult& r = *resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.bed);
        EXPECT_NEAR(r.operatingCapacity, c.load / c.bed, 1e-12);
        EXPECT_NEAR(r.ionCapacity, c.load, 1e-9);
        EXPECT_NEAR(r.specificVolumeLoad, 10.0 * 1000.0 / c.bed, 1e-9);
    }
}

// A filter sized from its flow and design velocity, its diameter corrected where the bed height
// leaves its limits, and a diameter applied with the bed heights it gives.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <vneengine/Components.h>
#include <vneengine/Filter.h>

namespace
{

const double kQuarterPi = std::atan(1.0);

// 36 m3/h at 40 m/h through a filter without wall or lining, rounded to 100 mm from 1 000 mm
// up and to 50 mm below.
std::shared_ptr<IEXFilterConfig> SizedFilter()
{
    auto c = std::make_shared<IEXFilterConfig>();
    c->initialVelocity = 40.0;
    c->diameterRoundingLimit = 1000.0;
    c->diameterRoundingStep = 100.0;
    c->diameterRoundingStep2 = 50.0;
    c->bedHeightRange = {.maximum = 3000.0, .minimum = 800.0};
    c->velocityRange = {.maximum = 50.0, .minimum = 5.0};
    return c;
}

IEXFilter MakeFilter(std::shared_ptr<IEXFilterConfig> config)
{
    IEXFilter filter(std::move(config), std::make_shared<IEXFilterResult>());
    filter.CopyConfigToResult();
    return filter;
}

TEST(FilterDimensioning, SizesTheDiameterFromFlowAndVelocityWithinItsLimits)
{
    struct Case
    {
        const char* what;
        double minimum, maximum, given, diameter;
    } cases[] = {
        {"rounded up to the step", 0.0, 0.0, 0.0, 1100.0},
        {"no upper limit: raised to the smallest", 1500.0, 0.0, 0.0, 1500.0},
        {"held to the largest", 0.0, 1000.0, 0.0, 1000.0},
        {"a given diameter stays", 0.0, 0.0, 1400.0, 1400.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto config = SizedFilter();
        config->diameterRange = {.maximum = c.maximum, .minimum = c.minimum};
        config->diameter = c.given;
        IEXFilter filter = MakeFilter(config);
        filter.DimensionFilter(36.0);
        const IEXFilterResult& r = *filter.GetResult();
        EXPECT_DOUBLE_EQ(r.diameter, c.diameter);
        EXPECT_EQ(r.diameterCalculated, c.given == 0.0);
        const double area = kQuarterPi * std::pow(c.diameter / 1000.0, 2);
        EXPECT_NEAR(r.area, area, 1e-12);
        EXPECT_NEAR(r.velocity, 36.0 / area, 1e-9);
    }
    // The unrounded free diameter of the first case lies just above 1 070 mm.
    EXPECT_NEAR(1000.0 * std::sqrt(36.0 / 40.0 / kQuarterPi), 1070.47, 0.01);

    // A design velocity of 0 works nothing out, yet marks the diameter as one to work out.
    auto still = SizedFilter();
    still->initialVelocity = 0.0;
    IEXFilter unsized = MakeFilter(still);
    unsized.DimensionFilter(36.0);
    EXPECT_DOUBLE_EQ(unsized.GetResult()->diameter, 0.0);
    EXPECT_TRUE(unsized.GetResult()->diameterCalculated);

    // Without flow or throughput the filter is not calculated at all.
    IEXFilter idle = MakeFilter(SizedFilter());
    EXPECT_FALSE(idle.CompareValues(0.0, 5.0));
    EXPECT_TRUE(idle.CompareValues(std::nan(""), 5.0));
}

TEST(FilterDimensioning, CorrectsOnlyACalculatedDiameterAndRoundsItByTheBedHeight)
{
    IEXFilter given = MakeFilter(SizedFilter());
    given.GetResult()->diameter = 1200.0;
    const DiameterSearch untouched = given.DiameterForBedHeightLimits(5000.0, 4.0, 36.0, false);
    EXPECT_FALSE(untouched.found);
    EXPECT_DOUBLE_EQ(untouched.diameter, 0.0);
    // Forced, a bed above its limit gives the free diameter (in metres) of the highest bed, or,
    // where that one would be passed faster than the fastest velocity, the diameter of that one.
    const DiameterSearch forced = given.DiameterForBedHeightLimits(5000.0, 4.0, 36.0, true);
    EXPECT_TRUE(forced.found);
    EXPECT_NEAR(forced.diameter, std::sqrt(36.0 / 50.0 / kQuarterPi), 1e-12);
    // A larger bed at the highest height is passed at 9 m/h, within the velocities: its diameter.
    const DiameterSearch within = given.DiameterForBedHeightLimits(5000.0, 4.0 * 3000.0, 36.0, true);
    EXPECT_TRUE(within.found);
    EXPECT_NEAR(within.diameter, std::sqrt(4.0 / kQuarterPi), 1e-12);
    EXPECT_FALSE(given.DiameterForBedHeightLimits(1500.0, 4.0, 36.0, true).found);

    struct Case
    {
        const char* what;
        double largerHeight, diameter;
    } cases[] = {
        {"a bed below its lowest height rounds down", 500.0, 1000.0},
        {"otherwise up", 1500.0, 1100.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IEXFilter filter = MakeFilter(SizedFilter());
        double smaller = 0.0, larger = c.largerHeight;
        filter.ApplyDiameter(1070.0, 0.5, 2.0, 36.0, smaller, larger);
        const IEXFilterResult& r = *filter.GetResult();
        EXPECT_DOUBLE_EQ(r.diameter, c.diameter);
        const double area = kQuarterPi * std::pow(c.diameter / 1000.0, 2);
        EXPECT_NEAR(r.area, area, 1e-12);
        EXPECT_NEAR(r.velocity, 36.0 / area, 1e-9);
        EXPECT_NEAR(smaller, 0.5 / area, 1e-12);
        EXPECT_NEAR(larger, 2.0 / area, 1e-12);
    }
}

} // namespace

namespace
{

// The cylinder of a compartment holds inert layer, bed and freeboard, rounded up to the step; the
// freeboard is what the rounded cylinder leaves above the bed.
TEST(CompartmentCylinder, RoundsInertBedAndFreeboardUpToTheStep)
{
    struct Case
    {
        double inert, bed, freeboard, step, cylinder, roundedFreeboard, percent;
    } cases[] = {
        {100.0, 1500.0, 300.0, 100.0, 1900.0, 300.0, 20.0},
        {100.0, 1500.0, 250.0, 100.0, 1900.0, 300.0, 20.0},
        {0.0, 1000.0, 0.0, 0.0, 0.0, -1000.0, -100.0},
        {0.0, 0.0, 120.0, 50.0, 150.0, 150.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.inert << "+" << c.bed << "+" << c.freeboard << " by " << c.step);
        const CylinderRounding r = RoundCylinderHeight(c.inert, c.bed, c.freeboard, c.step);
        EXPECT_DOUBLE_EQ(r.cylinderHeight, c.cylinder);
        EXPECT_DOUBLE_EQ(r.freeboard, c.roundedFreeboard);
        EXPECT_DOUBLE_EQ(r.freeboardPercent, c.percent);
    }
}

// Without resin a compartment still carries its cover and its inert layer: the heights hold the
// cover, the pressure loss the inert layer's, and a freeboard given as a ratio is a share of the
// cover; an inert height of 0 is looked up by the diameter.
TEST(CompartmentCylinder, ACompartmentWithoutResinHoldsCoverAndInertLayer)
{
    VECompartmentInput in;
    in.coverHeight = 200.0;
    in.freeboardAsRatio = true;
    in.freeboardRatio = 50.0;
    in.cylinderRoundingStep = 50.0;
    in.inertPressureDropFactor = 1.0;
    in.inertHeightTable.rowKeys = {0.0, 1000.0};
    in.inertHeightTable.values = {100.0, 150.0};
    in.inertHeightTable.rowCount = 2;
    in.inertHeightTable.columnCount = 1;
    VECompartment compartment(in, false);
    const double area = 0.8;
    const VECompartmentResult r = compartment.Calculate(20.0, 30.0, area, 1200.0);
    EXPECT_DOUBLE_EQ(r.inertHeight, 150.0);
    EXPECT_DOUBLE_EQ(r.inertVolume, 150.0 * area);
    EXPECT_DOUBLE_EQ(r.coverVolume, 200.0 * area);
    EXPECT_DOUBLE_EQ(r.bedHeightMinTotal, 200.0);
    EXPECT_DOUBLE_EQ(r.bedHeightMaxTotal, 200.0);
    EXPECT_DOUBLE_EQ(r.pressureDropMax, BedPressureDrop(150.0, 30.0, 20.0, 1.0));
    // 150 inert + 200 cover + 100 freeboard = 450, a multiple of the step.
    EXPECT_DOUBLE_EQ(r.cylinderHeight, 450.0);
    EXPECT_DOUBLE_EQ(r.freeboardHeight, 100.0);
}

// The cover lies on the top of the bed: in a layered compartment it is counted with the first
// resin's delivered volume only (a single resin is treated as the last layer, without it), in an
// ordinary one with every resin's; a lift-bed chamber carries the filter's whole resin instead.
TEST(CompartmentCylinder, CoverCountsWithTheResinItLiesOn)
{
    struct Case
    {
        const char* name;
        bool layered;
        std::vector<int> kinds;
        std::vector<double> delivered; // the volume each resin's bed is given
    } cases[] = {
        {"ordinary, two resins", false, {VEKindNormal, VEKindNormal}, {500.0 + 200.0, 800.0 + 200.0}},
        {"layered, two resins", true, {VEKindNormal, VEKindNormal}, {500.0 + 200.0, 800.0}},
        {"layered, one resin", true, {VEKindNormal}, {500.0}},
        {"lift-bed chambers", false, {VEKindLiftBedSmall, VEKindLiftBedBig}, {1500.0, 2500.0}},
    };
    const double deliveredVolumes[] = {500.0, 800.0};
    const double totalVolumes[] = {1500.0, 2500.0};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        VECompartmentInput in;
        in.count = 1;
        in.coverHeight = 100.0; // 200 l over 2 m2
        in.cylinderRoundingStep = 50.0;
        for (int kind : c.kinds)
        {
            auto component = std::make_shared<VEComponentInput>();
            component->componentKind = kind;
            component->pressureDropCoefficient = 1.0;
            in.components.push_back(component);
        }
        VECompartment compartment(in, c.layered);
        for (std::size_t k = 0; k < c.kinds.size(); ++k)
        {
            const auto r = compartment.GetComponents()[k]->GetResult();
            r->volumeDelivered = deliveredVolumes[k];
            r->volumeTotal = totalVolumes[k];
            r->volumeExhausted = 2.0 * deliveredVolumes[k];
        }
        const VECompartmentResult result = compartment.Calculate(20.0, 30.0, 2.0, 1600.0);
        ASSERT_EQ(result.components.size(), c.delivered.size());
        for (std::size_t k = 0; k < c.delivered.size(); ++k)
        {
            EXPECT_DOUBLE_EQ(result.components[k].volumeDeliveredGiven, c.delivered[k]) << "resin " << k + 1;
            // Heights are the resin's own volumes over the area, whatever the cover.
            EXPECT_DOUBLE_EQ(result.components[k].heightExhausted, deliveredVolumes[k]);
            EXPECT_DOUBLE_EQ(result.components[k].pressureDrop,
                             BedPressureDrop(deliveredVolumes[k], 30.0, 20.0, 1.0));
        }
    }
}

// The outer diameter picks its rounding step: below the rounding limit the finer one, at or
// above it the coarser one.
TEST(FilterDimensioning, TheRoundingLimitChoosesTheStep)
{
    struct Case
    {
        const char* what;
        double outer, diameter;
    } cases[] = {
        {"below the limit: by 50 mm", 940.0, 950.0},
        {"above the limit: by 100 mm", 1010.0, 1100.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IEXFilter filter = MakeFilter(SizedFilter());
        filter.DimensionFilter(40.0 * kQuarterPi * std::pow(c.outer / 1000.0, 2));
        EXPECT_DOUBLE_EQ(filter.GetResult()->diameter, c.diameter);
    }
}

// The units of a step grow by copies, which share the filter's records: a diameter changed
// through a copy is the diameter of the unit it was copied from.
TEST(FilterDimensioning, ACopiedUnitSharesItsFiltersRecords)
{
    VEFilterConfig config;
    config.filter = *SizedFilter();
    config.filter.filterCount = 2;
    VEFilterUnit unit(config, false);
    EXPECT_EQ(unit.GetUnitResult().filter.filterCount, 2);
    unit.Dimension(36.0);
    VEFilterUnit copy = unit;
    double smaller = 0.0, larger = 1500.0;
    copy.GetFilter().ApplyDiameter(1570.0, 0.5, 2.0, 36.0, smaller, larger);
    EXPECT_DOUBLE_EQ(copy.GetFilter().GetResult()->diameter, 1600.0);
    EXPECT_DOUBLE_EQ(unit.GetFilter().GetResult()->diameter, 1600.0);
    // The unit's own result follows the filter's diameter when it is collected.
    EXPECT_DOUBLE_EQ(unit.GetUnitResult().filter.diameter, 1100.0);
    EXPECT_DOUBLE_EQ(unit.CollectResult().filter.diameter, 1600.0);
}

} // namespace


TEST(FilterDimensioning, EnlargesForABedDeeperThanAllowed)
{
    // Sized first at 36 m3/h: 1 100 mm, 0.95 m2, 37.9 m/h.
    struct Case
    {
        const char* what;
        double bedDepth, maxBedDepth;
        bool enlarged;
        double diameter;
    } cases[] = {
        {"as deep as allowed: unchanged", 1000.0, 1000.0, false, 1100.0},
        {"shallower: unchanged", 800.0, 1000.0, false, 1100.0},
        {"no maximum: unchanged", 2000.0, 0.0, false, 1100.0},
        // Twice the area, 1.90 m2, is 1 556 mm across, rounded up to 1 600 mm.
        {"twice as deep: twice the area, then rounded up", 2000.0, 1000.0, true, 1600.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        IEXFilter filter = MakeFilter(SizedFilter());
        filter.DimensionFilter(36.0);
        ASSERT_DOUBLE_EQ(filter.GetResult()->diameter, 1100.0);
        EXPECT_EQ(filter.EnlargeForBedDepth(c.bedDepth, c.maxBedDepth), c.enlarged);
        const IEXFilterResult& r = *filter.GetResult();
        const double area = kQuarterPi * c.diameter * c.diameter / 1.0e6;
        EXPECT_DOUBLE_EQ(r.diameter, c.diameter);
        EXPECT_NEAR(r.area, area, 1e-12);
        EXPECT_NEAR(r.velocity, 36.0 / area, 1e-9);
    }
}

// A component with an installed volume is rated instead of sized: every figure belongs to the
// volume in the vessel, and ions beyond its capacity are its overrun.
#include <gtest/gtest.h>

#include "LineFixtures.h"

namespace
{

std::shared_ptr<VEComponentInput> InstalledResin(double volume, int kind = VEKindNormal)
{
    auto in = std::make_shared<VEComponentInput>();
    in->resinType = "test resin";
    in->givenCapacity = 1.2; // eq/l
    in->compartmentCount = 1;
    in->filterCount = 1;
    in->safetyFactor = 1.0;
    in->volumeRoundingStep = 25.0;
    in->regenerantMolarMass = 0.03646;
    in->ionLoad = 5.0; // meq/l
    in->swelling = 10.0;
    in->componentKind = kind;
    in->installedVolume = volume;
    return in;
}

Liquid Water()
{
    Liquid l;
    l.temperature = MakeCelsius(15.0);
    return l;
}

} // namespace

TEST(InstalledResin, OrdinaryBedKeepsItsVolumeAndReportsTheOverrun)
{
    struct Case
    {
        double throughput; // m3 per cycle
        double overrun;    // %
    };
    // 3 000 l at 1.2 eq/l hold 3 600 eq; 5 meq/l bring 5 eq per m3: 720 m3 fill the bed.
    const Case cases[] = {{360.0, 0.0}, {720.0, 0.0}, {792.0, 10.0}, {1440.0, 100.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.throughput);
        auto in = InstalledResin(3000.0);
        VEComponent component(in);
        const auto r = component.RunWithLiquid(c.throughput, 100.0, 80.0, 2.0, Water());
        EXPECT_DOUBLE_EQ(r->volumeTotal, 3000.0);
        EXPECT_DOUBLE_EQ(r->ionCapacity, 3600.0);
        // What the bed can treat per cycle, whatever this cycle's throughput.
        EXPECT_NEAR(r->throughput, 720.0, 1e-9);
        EXPECT_NEAR(r->cycleIonLoad, 5.0 * c.throughput, 1e-9);
        EXPECT_NEAR(r->overrun, c.overrun, 1e-9);
        // What the bed holds of the cycle's ions: all of them, or its capacity.
        EXPECT_NEAR(r->coveredIonLoad, std::min(5.0 * c.throughput, 3600.0), 1e-9);
        // 100 m3/h over 3 m3; beds over 2 m2: 1 500 mm, 1 650 mm swollen by 10 %.
        EXPECT_NEAR(r->specificVolumeLoad, 100.0 * 1000.0 / 3000.0, 1e-9);
        EXPECT_NEAR(r->heightMin, 1500.0, 1e-9);
        EXPECT_NEAR(r->heightMax, 1650.0, 1e-9);
        EXPECT_DOUBLE_EQ(r->regenerantLevel, 80.0);
        // 80 g/l on 3 000 l is 240 kg of hydrochloric acid, 6 582.5 eq; at 5 meq/l that is the
        // ion load of 1 316.5 m3 of water, whatever the cycle's throughput.
        EXPECT_NEAR(r->regenerationValue, 1316.511, 1e-3);
    }
}

TEST(InstalledResin, PolisherAndLiftBedChambersTakeTheInstalledBed)
{
    // A polisher bed of 50 l at 1.2 eq/l: 60 eq.
    auto polisher = InstalledResin(50.0, VEKindPolisher);
    polisher->ionLoad = 0.0136;
    VEPolisherComponent p(polisher);
    const auto rp = p.RunWithLiquid(1000.0, 50.0, 100.0, 0.5, Water());
    EXPECT_DOUBLE_EQ(rp->volumeTotal, 50.0);
    EXPECT_DOUBLE_EQ(rp->ionCapacity, 60.0);
    // 60 eq at 0.0136 meq/l: 4 411.7647 m3.
    EXPECT_NEAR(rp->throughput, 4411.7647, 1e-4);
    EXPECT_NEAR(rp->overrun, 0.0, 1e-12); // 13.6 eq of 60

    // A lift bed of 3 000 l: chambers of 1 000 l and 2 000 l, one capacity for the whole bed.
    for (const auto& [kind, share] : {std::pair{VEKindLiftBedSmall, 1000.0}, std::pair{VEKindLiftBedBig, 2000.0}})
    {
        SCOPED_TRACE(share);
        auto in = InstalledResin(3000.0, kind);
        auto chamber = kind == VEKindLiftBedSmall ? std::shared_ptr<VEComponentBase>(std::make_shared<VELiftBedComponentSmall>(in))
                                                  : std::shared_ptr<VEComponentBase>(std::make_shared<VELiftBedComponentBig>(in));
        const auto r = chamber->RunWithLiquid(792.0, 100.0, 80.0, 2.0, Water());
        EXPECT_DOUBLE_EQ(r->volumeTotal, 3000.0);
        EXPECT_NEAR(r->volumeDelivered, share, 1e-9);
        EXPECT_DOUBLE_EQ(r->ionCapacity, 3600.0);
        EXPECT_NEAR(r->throughput, 720.0, 1e-9);
        EXPECT_NEAR(r->overrun, 10.0, 1e-9);
    }
}

TEST(InstalledResin, LiftBedChamberSharesUseTheRoundedFactors)
{
    // The chambers take 0.6666666666666666 and 0.3333333333333333 of the whole bed; for 1 000 l the
    // larger chamber is 666.6666666666666 l, one unit in the last place below 1 000 - 1 000 / 3, and
    // for 7 l the smaller one 2.333333333333333 l, one below 7 / 3.
    struct Case
    {
        double installed, large, small;
    } const cases[] = {
        {900.0, 600.0, 300.0},
        {1000.0, 666.6666666666666, 333.3333333333333},
        {7.0, 4.666666666666666, 2.333333333333333},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.installed);
        auto small = VELiftBedComponentSmall(InstalledResin(c.installed, VEKindLiftBedSmall))
                         .RunWithLiquid(100.0, 100.0, 80.0, 2.0, Water());
        auto large = VELiftBedComponentBig(InstalledResin(c.installed, VEKindLiftBedBig))
                         .RunWithLiquid(100.0, 100.0, 80.0, 2.0, Water());
        EXPECT_EQ(small->volumeDelivered, c.small);
        EXPECT_EQ(large->volumeDelivered, c.large);
        // Capacity and regeneration belong to the whole bed in both chambers.
        EXPECT_EQ(small->volumeTotal, c.installed);
        EXPECT_EQ(large->volumeTotal, c.installed);
        EXPECT_NEAR(large->ionCapacity, 1.2 * c.installed, 1e-9 * c.installed);
    }
}

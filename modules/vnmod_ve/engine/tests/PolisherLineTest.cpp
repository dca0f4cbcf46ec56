// The polisher resin's bed, sized in whole rounding steps until its capacity at its own specific
// flow settles.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include <vncore/Evaluable.h>
#include <vncore/InterpolatingTabular.h>

#include "LineFixtures.h"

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
        iex::OperatingCapacity::ParameterMap names;
        for (const char* name : {"filter/v", "liquid/a1_a3", "liquid/a2nr_a3", "liquid/alkalinity", "liquid/co2.nk",
                                 "liquid/kh_gsc", "liquid/mono_gsc", "liquid/so4_gsa", "liquid/temp", "step/rmb",
                                 "step/wqlf", "step/wqsio2", "compcomp/sib", "compcomp/svb"})
            names[name] = 0.0;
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
        input->capacityModel = iex::OperatingCapacity(names, {{steep, "compcomp/svb"}});
        VEPolisherComponent resin(input);
        ASSERT_NO_THROW(resin.Calculate(c.load, 10.0, 100.0, 1.0));
        const VEComponentResult& r = *resin.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.bed);
        EXPECT_NEAR(r.operatingCapacity, c.load / c.bed, 1e-12);
        EXPECT_NEAR(r.ionCapacity, c.load, 1e-9);
        EXPECT_NEAR(r.specificVolumeLoad, 10.0 * 1000.0 / c.bed, 1e-9);
    }
}

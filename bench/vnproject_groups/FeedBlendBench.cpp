// Completing, balancing and blending three feed waters into the design feed.
#include <vnproject/groups/FeedCalculation.h>

#include <benchmark/benchmark.h>

namespace
{

// Scaling multiplies each ion alike, so the proportions stay the same from feed to feed. At scale
// 1 the cations sum to 4.112 and chloride, sulphate, bicarbonate and nitrate to 4.1, which leaves
// the automatic balance a small gap to close.
PerLiquidInput Feed(double flow, double scale, double temperature, double ph)
{
    PerLiquidInput in;
    Ions& m = in.liquid.meql;
    m.na.value = 1.2 * scale;
    m.ca.value = 2.0 * scale;
    m.mg.value = 0.8 * scale;
    m.k.value = 0.1 * scale;
    m.sr.value = 0.01 * scale;
    m.ba.value = 0.002 * scale;
    m.cl.value = 1.4 * scale;
    m.so4.value = 0.9 * scale;
    m.hco3.value = 1.6 * scale;
    m.no3.value = 0.2 * scale;
    m.sio2.value = 0.3 * scale;
    in.liquid.flowRate = flow;
    in.liquid.temperature = Temperature(temperature, Temperature::Celsius);
    in.liquid.ph = ph;
    in.config.balanceAuto = true;
    in.config.calculateCo2 = true;
    return in;
}

void BM_CompleteBalanceBlendThreeFeeds(benchmark::State& state)
{
    FeedConfig config;
    config.calculateBlend = true;
    // Flows of 30, 12 and 5 differ along with strength, temperature and pH, so no two feeds are
    // alike.
    config.feeds = {Feed(30.0, 1.0, 12.0, 7.4), Feed(12.0, 2.2, 18.0, 7.9), Feed(5.0, 0.4, 25.0, 6.8)};
    config.blendInput.config.balanceAuto = true;
    config.blendInput.liquid.temperature = Temperature(15.0, Temperature::Celsius);
    for (auto _ : state)
    {
        // A new calculation per iteration keeps an earlier result from being reused.
        FeedCalculation calculation(config);
        calculation.Calculate();
        benchmark::DoNotOptimize(calculation.GetResult().balancedBlend.tds);
    }
}
BENCHMARK(BM_CompleteBalanceBlendThreeFeeds);

} // namespace

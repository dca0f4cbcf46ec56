// Time of one closed-circuit design run: brackish water, 90 % recovery, 4 vessels of 6
// elements, 18 cycle records (start-up plug flow, 17 closed-circuit sequences, flush).

#include <benchmark/benchmark.h>

#include "VoziFixtures.h"

namespace
{

void BM_ClosedCircuitDesignRun(benchmark::State& state)
{
    const VOZICycleInputs inputs = vozifix::BrackishInputs();
    const VOZIDesignConfig config = vozifix::DesignFrom(inputs, CalculateCycleParameters(inputs));
    for (auto _ : state)
    {
        VOZIDesign design(config);
        VOZIDesignResult result = design.Calculate();
        benchmark::DoNotOptimize(result);
        if (result.failed)
            state.SkipWithError(result.failureReason.c_str());
    }
}
BENCHMARK(BM_ClosedCircuitDesignRun)->Unit(benchmark::kMillisecond);

} // namespace

#include <benchmark/benchmark.h>

#include "LineFixtures.h"

// One complete calculation of a two-step demineralization line, feed preparation included.
static void BM_DemineralizationLine(benchmark::State& state)
{
    for (auto _ : state)
    {
        auto design = vetest::MakeLine();
        design->Run();
        benchmark::DoNotOptimize(design->GetDesignResult().design.netThroughput);
    }
}
BENCHMARK(BM_DemineralizationLine);

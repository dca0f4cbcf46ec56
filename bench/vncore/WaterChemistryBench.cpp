// Completing and balancing entered analyses, and evaluating an operating-capacity model.

#include <vncore/Liquid.h>
#include <vncore/OperatingCapacity.h>

#include <benchmark/benchmark.h>

namespace
{

// Times two unrelated calculations on fixed inputs. Three builders each return a Liquid as
// entered, one with separate ions and two with a single summary figure, and CompleteAndBalance
// takes a copy of one through the whole chain of updates. The capacity benchmarks draw on a
// catalogue held in memory and time evaluating a finished model apart from building one.
Liquid FullAnalysis()
{
    Liquid l;
    l.temperature = Temperature(15, Temperature::Celsius);
    l.ph = 7.6;
    l.meql.na.value = 1.8;
    l.meql.ca.value = 3.2;
    l.meql.mg.value = 1.1;
    l.meql.k.value = 0.1;
    l.meql.cl.value = 1.6;
    l.meql.so4.value = 1.2;
    l.meql.hco3.value = 3.1;
    l.meql.no3.value = 0.2;
    l.meql.sio2.value = 0.3;
    return l;
}

Liquid ShortTds()
{
    Liquid l;
    l.temperature = Temperature(25, Temperature::Celsius);
    l.ph = 7.0;
    l.inputMode = Liquid::ShortTds;
    l.tdsShort = 850;
    return l;
}

Liquid ShortConductivity()
{
    Liquid l;
    l.temperature = Temperature(20, Temperature::Celsius);
    l.ph = 8.1;
    l.inputMode = Liquid::ShortCond;
    l.conductivityShort = 1200;
    return l;
}

// Changes l in place, so callers pass a copy. UpdateIonicStrength runs again after the
// conductivity step, and UpdateMglIons again after the calcium, strontium and barium steps;
// dropping a repeat changes the work measured.
void CompleteAndBalance(Liquid& l)
{
    l.ApplyInputMode();
    l.BalanceIons(true);
    l.UpdateTds();
    l.UpdateIonicStrength();
    l.CalculateIonGroupSums();
    l.CalculateCo2();
    l.UpdateMglIons();
    l.CalculateConductivity();
    l.UpdateIonicStrength();
    l.CalculateOsmoticPressure();
    l.CalculateCalciumMagnesiumPpm();
    l.CalculateStrontiumPpm();
    l.CalculateBariumPpm();
    l.UpdateMglIons();
    l.CalculateSummaryRatios();
}

void BM_CompleteAndBalanceThreeFeeds(benchmark::State& state)
{
    const Liquid feeds[3] = {FullAnalysis(), ShortTds(), ShortConductivity()};
    for (auto _ : state)
    {
        for (const Liquid& f : feeds)
        {
            // Copied inside the timed loop because the chain would otherwise start from its own
            // finished result on the second pass; the figure therefore includes the copy.
            Liquid l = f;
            CompleteAndBalance(l);
            benchmark::DoNotOptimize(l.conductivity);
        }
    }
}
BENCHMARK(BM_CompleteAndBalanceThreeFeeds);

// One feed by kind: 0 full analysis, 1 TDS only, 2 conductivity only.
void BM_CompleteAndBalanceOneFeed(benchmark::State& state)
{
    const Liquid feeds[3] = {FullAnalysis(), ShortTds(), ShortConductivity()};
    // The argument is used directly as an index, so the registered range, inclusive at both ends,
    // must stay within the three entries.
    const Liquid& feed = feeds[state.range(0)];
    for (auto _ : state)
    {
        Liquid l = feed;
        CompleteAndBalance(l);
        benchmark::DoNotOptimize(l.conductivity);
    }
}
BENCHMARK(BM_CompleteAndBalanceOneFeed)->DenseRange(0, 2);

class Catalogue : public iex::OperatingCapacitySource
{
public:
    std::map<std::string, double> GetOCRelevantParameter(const std::string&) const override
    {
        return {{"regen.level", 0}, {"temp", 0}, {"ratio.so4", 0}, {"flow.specific", 0}};
    }

    std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
    GetMathExpressions(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) const override
    {
        vncore::ExpressionDefinition level;
        level.isformula = true;
        level.formula = "a0 + a1 * x + a2 * x^2";
        level.xminval = 40;
        level.xmaxval = 200;
        // At x = 60 this gives 0.45 + 0.36 - 0.054 = 0.756, and the curve rises up to x = 200, the
        // upper limit set above.
        level.a = {0.45, 0.006, -1.5e-5};
        // Copied from level to take over isformula; formula, limits and coefficients are then all
        // replaced. At x = 35 the result is 1 - 0.05 * ln(36), about 0.82.
        vncore::ExpressionDefinition sulfate = level;
        sulfate.formula = "a0 - a1 * ln(1 + x)";
        sulfate.xminval = 0;
        sulfate.xmaxval = 100;
        sulfate.a = {1.0, 0.05};
        vncore::ExpressionDefinition temp;
        temp.isformula = false;
        temp.tabular = {{5, 0.82}, {10, 0.88}, {15, 0.93}, {20, 0.97}, {25, 1.0}, {35, 1.04}, {45, 1.07}};
        vncore::ExpressionDefinition flow;
        flow.isformula = false;
        flow.tabular = {{5, 1.02}, {20, 1.0}, {40, 0.96}};
        return {{level, "regen.level"}, {temp, "temp"}, {sulfate, "ratio.so4"}, {flow, "flow.specific"}};
    }
};

void BM_OperatingCapacity(benchmark::State& state)
{
    const Catalogue catalogue;
    iex::OperatingCapacity model =
        iex::MakeOperatingCapacity(catalogue, "VE", "nk", "HCl", "SAC gel 1", "P1");
    double level = 60;
    for (auto _ : state)
    {
        model.SetParameter("regen.level", level);
        model.SetParameter("temp", 18.5);
        model.SetParameter("ratio.so4", 35);
        model.SetParameter("flow.specific", 25);
        benchmark::DoNotOptimize(model.Calculate());
        // Steps through 60, 61 and so on to 151, then back to 60, so successive evaluations differ
        // while the level stays inside the 40 to 200 limits of its formula.
        level = level > 150 ? 60 : level + 1;
    }
}
BENCHMARK(BM_OperatingCapacity);

void BM_MakeOperatingCapacity(benchmark::State& state)
{
    const Catalogue catalogue;
    for (auto _ : state)
    {
        auto model = iex::MakeOperatingCapacity(catalogue, "VE", "nk", "HCl", "SAC gel 1", "P1");
        benchmark::DoNotOptimize(model.GetFactors().size());
    }
}
BENCHMARK(BM_MakeOperatingCapacity);

} // namespace

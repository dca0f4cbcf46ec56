/*
 * Rates a line in service against its calculated run time and net capacity, then turns the figures
 * into messages. JudgePerformance reads the total performance and cost increase that
 * EvaluatePerformance stored, so the evaluation has to come first.
 */
#include <vnveccalc/Performance.h>

#include <algorithm>

namespace iex::vec
{

namespace
{

double Quotient(double a, double b)
{
    return b > 0.0 ? a / b : 0.0;
}

} // namespace

VECPerformanceResult EvaluatePerformance(const VECPerformanceInput& in, double T, double F, double K, double W)
{
    VECPerformanceResult r;
    double t = T;
    if (in.runTimeGiven)
    {
        // A line that runs shorter than rated is judged at its own run time.
        const double m = std::min(T, in.runTime);
        t = m > 0.0 ? m : T;
        r.runTime = t;
    }
    else
    {
        // The run time in which the line delivers the net capacity seen in service.
        const double c = Quotient(in.netCapacity, F);
        // A net capacity of 150 at flow 10 gives 15; with T = 20 and W = 200 the line is judged at
        // 15, so performance is 75 % and the cost increase K / 600. A capacity of 0 falls back to
        // T.
        r.runTime = c;
        const double m = std::min(T, c);
        t = m > 0.0 ? m : T;
    }
    const double b = F * t;
    r.netCapacity = b;
    r.effectiveOperatingCost = Quotient(K, b);
    r.operatingCostIncrease = (Quotient(1.0, b) - Quotient(1.0, W)) * K;
    r.netCapacityDecrease = W - b;
    const double p = Quotient(b, W) * 100.0;
    r.totalPerformance = p;
    // A performance of 0, which also results when W is 0, leaves the indicator at 0.
    r.indicator = (in.criticalLimit > p && p > 0.0) ? 2 : (in.highLimit > p && p > 0.0) ? 1 : 0;
    r.calculatedRunTime = T;
    r.requiredNetCapacity = in.netCapacity;
    return r;
}

VECPerformanceMessages JudgePerformance(const VECPerformanceInput& in, const VECPerformanceResult& r,
                                        double dailyGrossVolume, double capitalTotal)
{
    VECPerformanceMessages m;
    if (in.criticalLimit > r.totalPerformance)
        m.critical = true;
    else if (in.highLimit > r.totalPerformance)
        m.high = true;
    m.replaceResins = r.operatingCostIncrease * dailyGrossVolume * kDaysPerReplacementYear > capitalTotal;
    return m;
}

} // namespace iex::vec

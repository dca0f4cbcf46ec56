#pragma once
// The judgement of an installed line: what it reaches in service (its observed run time, or the net
// water per cycle it delivers) against what the rating says its resins can do. A declining
// performance costs regenerant and water per cubic metre; past a point new resin pays.

#include <cstdint>

namespace iex::vec
{

struct VECPerformanceInput
{
    double runTime = 0.0;     // h, the run time the line reaches in service
    int32_t runTimeGiven = 0; // 1: from the run time; 0: the judgement starts from the net capacity
    double netCapacity = 0.0; // m3 per cycle the line delivers in service
    double criticalLimit = 0.0, highLimit = 0.0; // % of the rated net throughput
};

struct VECPerformanceResult
{
    double netCapacity = 0.0;            // m3 net per cycle at the judged run time
    double effectiveOperatingCost = 0.0; // per m3 of that net capacity
    double operatingCostIncrease = 0.0;  // per m3, against the rated net throughput
    double netCapacityDecrease = 0.0;    // m3
    double totalPerformance = 0.0;       // %
    double runTime = 0.0;                // h, judged
    int32_t indicator = 0;               // 0 normal, 1 considerably high decline, 2 critical
    double calculatedRunTime = 0.0;
    double requiredNetCapacity = 0.0;
};

// ratedRunTime, netFlow (m3/h) and netThroughput (m3) of the rating, operatingCost per cycle.
VECPerformanceResult EvaluatePerformance(const VECPerformanceInput& input, double ratedRunTime, double netFlow,
                                         double operatingCost, double netThroughput);

struct VECPerformanceMessages
{
    bool critical = false, high = false, replaceResins = false;
};

// The calendar year of the annual costs, and the banking year on which the extra operating cost
// is weighed against replacing the resins.
inline constexpr double kDaysPerYear = 365.0;
inline constexpr double kDaysPerReplacementYear = 360.0;

// The cost and performance messages: a decline beyond the limits, and an extra operating cost per
// year (at the daily gross volume) above the capital cost of the plant.
VECPerformanceMessages JudgePerformance(const VECPerformanceInput& input, const VECPerformanceResult& result,
                                        double dailyGrossVolume, double capitalTotal);

} // namespace iex::vec

#pragma once
// Default arrays of pressure vessels: how a total vessel count is spread over the stages of a
// pass, and how the last stage is kept at its minimum concentrate flow per vessel. Shared by the
// membrane modules that propose arrays.

#include <vector>

namespace vessel_array {

// The vessels a stage may keep so that each still gets `minimum` of the concentrate `flow`: when
// the flow per vessel is below the minimum, floor(flow / minimum), at least 1; otherwise the
// count unchanged. A count below 1 on entry counts as 1.
long ConcentrateLimitedVessels(long vessels, double flow, double minimum);

// Vessel counts of stages 1..stages for a total of `total` vessels in the proportions 8:4:2:1
// (four stages), 4:2:1 and 2:1; the last stage is limited by the concentrate flow per vessel,
// stage 1 takes the rest and every stage at least one vessel. One stage takes the whole total.
// A stage count outside 1..4 gives an empty list.
std::vector<long> DistributeVessels(long total, long stages, double concentrate, double minimum);

} // namespace vessel_array

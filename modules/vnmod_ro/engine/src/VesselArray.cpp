/*
 * Spreads a total of vessels over one to four stages, each about half the one before, with the
 * last stage limited so its vessels keep a minimum concentrate flow.
 */
#include <vnroengine/VesselArray.h>

#include <algorithm>
#include <cmath>

namespace vessel_array {

namespace {

long CeilLong(double value)
{
    return static_cast<long>(std::ceil(value));
}

} // namespace

// Lowers the count until each vessel gets the minimum, but never below 1: flow 10 and minimum 4
// turn 3 vessels into 2.
long ConcentrateLimitedVessels(long vessels, double flow, double minimum)
{
    vessels = std::max(1L, vessels);
    if (minimum > flow / static_cast<double>(vessels)) {
        const double count = minimum > 0.0 ? std::floor(flow / minimum) : 0.0;
        vessels = count > 0.0 ? static_cast<long>(count) : 1;
    }
    return vessels;
}

std::vector<long> DistributeVessels(long total, long stages, double concentrate, double minimum)
{
    const double v = static_cast<double>(total);
    switch (stages) {
    case 4: {
        const double x = v / 15.0;
        const long s4 = ConcentrateLimitedVessels(CeilLong(x), concentrate, minimum);
        const long s3 = std::max(1L, CeilLong(2.0 * x - 0.5));
        const long s2 = std::max(1L, CeilLong(4.0 * x - 0.5));
        // The first stage takes the remainder, including vessels the limit removed from the last.
        // A total of 15 gives 8, 4, 2, 1 when the limit does not apply.
        return {std::max(1L, total - s2 - s3 - s4), s2, s3, s4};
    }
    case 3: {
        const double x = v / 7.0;
        const long s3 = ConcentrateLimitedVessels(CeilLong(x), concentrate, minimum);
        const long s2 = std::max(1L, CeilLong(2.0 * x - 0.5));
        return {std::max(1L, total - s2 - s3), s2, s3};
    }
    case 2: {
        const long s2 = ConcentrateLimitedVessels(CeilLong(v / 3.0), concentrate, minimum);
        return {std::max(1L, total - s2), s2};
    }
    case 1: return {total};
    default: return {};
    }
}

} // namespace vessel_array

#pragma once
// The primary strong-acid cation filter of a condensate polisher: it takes the conditioning agent
// (ammonia or an amine) and the sodium slip off the condensate so that the mixed bed behind it
// only polishes. Sized so that its installed capacity carries one cycle's cation load.
// No GUI code.
#include <string>

namespace iex::cp
{

struct CPPrimaryCationInput
{
    double flow = 0.0;          // m3/h through the filter
    double runTime = 0.0;       // h per cycle
    double cationLoad = 0.0;    // meq/l of exchangeable cations in the condensate (incl. ammonia)
    double capacity = 0.0;      // eq/l operating capacity of the resin
    double leakage = 0.0;       // fraction of the cations that slips through (0 .. <1)
    double volumeStep = 0.0;    // l, rounding step of the resin volume (0: no rounding)
    double minVolume = 0.0;     // l, smallest bed that is built
};

struct CPPrimaryCationResult
{
    double throughputVolume = 0.0; // m3 per cycle
    double ionicLoad = 0.0;        // eq per cycle taken up
    double resinVolume = 0.0;      // l
    double installedCapacity = 0.0;// eq
    double leakage = 0.0;          // meq/l of cations the mixed bed still sees
};

// Throws std::invalid_argument naming the reason for input that cannot give a design.
CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in);

} // namespace iex::cp

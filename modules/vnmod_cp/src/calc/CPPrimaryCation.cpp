#include <vnmod_cp/CPPrimaryCation.h>

#include <cmath>
#include <stdexcept>

namespace iex::cp
{

namespace
{
bool Positive(double x) { return std::isfinite(x) && x > 0.0; }
} // namespace

CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in)
{
    if (!Positive(in.flow))
        throw std::invalid_argument("Primary cation filter: the flow must be above 0.");
    if (!Positive(in.runTime))
        throw std::invalid_argument("Primary cation filter: the run time must be above 0.");
    if (!std::isfinite(in.cationLoad) || in.cationLoad < 0.0)
        throw std::invalid_argument("Primary cation filter: the cation content of the condensate is invalid.");
    if (!Positive(in.capacity))
        throw std::invalid_argument("Primary cation filter: the resin has no operating capacity.");
    if (!std::isfinite(in.leakage) || in.leakage < 0.0 || in.leakage >= 1.0)
        throw std::invalid_argument("Primary cation filter: the leakage must lie between 0 and 1.");

    CPPrimaryCationResult r;
    r.throughputVolume = in.flow * in.runTime;
    // meq/l x m3 = eq
    r.ionicLoad = in.cationLoad * (1.0 - in.leakage) * r.throughputVolume;
    double volume = r.ionicLoad / in.capacity;
    if (Positive(in.minVolume) && volume < in.minVolume)
        volume = in.minVolume;
    if (Positive(in.volumeStep))
    {
        // A tiny relative slack keeps an exact multiple from being raised by rounding noise.
        const double steps = std::ceil(volume / in.volumeStep - 1e-13);
        volume = steps * in.volumeStep;
    }
    r.resinVolume = volume;
    r.installedCapacity = volume * in.capacity;
    r.leakage = in.cationLoad * in.leakage;
    return r;
}

} // namespace iex::cp

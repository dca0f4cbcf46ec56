#pragma once
// Rating of an installed demineralization line. The engine rates every resin with its installed
// volume for a trial run time; the rating searches the run time at which the most loaded resin
// has taken up exactly what it holds. The search knows nothing of projects: the caller hands in
// the trial as a function.

#include <vneengine/Design.h>

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace iex::vec
{

// Where a resin sits in the line: step, filter, compartment, component (1-based, as the details).
using ResinPosition = std::tuple<int, int, int, int>;
using ResinVolumes = std::map<ResinPosition, double>;

std::string PositionText(const ResinPosition& position);

// The detail number of the k-th resin (0-based) of compartment c of filter f (1-based) of a
// step: the second resin of a line sits in compartment 2 or in filter 2 as resin 2; a lift bed's
// chambers each hold resin 1.
int ResinNumber(int filter, int compartment, std::size_t compartmentResins, std::size_t filterCompartments,
                bool liftBed, std::size_t k);

// Hands every resin input of a line configuration its installed volume (l, all filters), so that
// the engine rates the installed resin instead of sizing it. The chambers of a lift bed each take
// the whole bed. A position the line has but the map lacks, or holds at 0, is refused with a
// message naming it.
void SetInstalledVolumes(VEBaseConfig& config, const std::vector<int>& stepNumbers, const std::vector<bool>& liftBeds,
                         const ResinVolumes& installed);

struct LoadRatio
{
    double ratio = 0.0; // needed / installed of the most loaded position
    ResinPosition limiting{};
};

// The largest ratio of needed to installed resin. A position that needs resin but has none
// installed is refused with a message naming it.
LoadRatio LargestLoadRatio(const ResinVolumes& needed, const ResinVolumes& installed);

struct RunTimeSearch
{
    double start = 10.0;          // h, first trial
    double tolerance = 1e-7;      // accepted |ratio - 1|
    int maxPasses = 60;           // trials before the search gives up
    double maxRunTime = 100000.0; // h; a line that runs longer carries (almost) no load
};

struct RunTimeRating
{
    double runTime = 0.0; // h
    double ratio = 0.0;   // of the last trial
    int passes = 0;
    ResinPosition limiting{};
};

// The run time t at which ratioAt(t) is 1. The need for resin grows with the run time (about in
// proportion), so each pass takes the run time the last two trials point at. Fails with a
// std::runtime_error when the search does not settle within maxPasses trials, and with a
// std::invalid_argument when the line carries no load or a trial gives no finite ratio.
RunTimeRating RateRunTime(const std::function<LoadRatio(double)>& ratioAt, const RunTimeSearch& search = {});

} // namespace iex::vec

namespace iex::vec
{

// An independent copy of a line configuration: steps, capacity parameters and resin inputs are
// new records, so a trial design can change them without touching the next trial's.
std::unique_ptr<VEBaseConfig> CloneConfig(const VEBaseConfig& config);

// Prepares a copy of the line's configuration for one rating trial: the gross flow stands and the
// run time is the trial's.
std::unique_ptr<VEBaseConfig> MakeTrialConfig(const VEBaseConfig& config, double grossFlow, double runTime);


} // namespace iex::vec

#pragma once
// The installed resins of a line: where each sits and the volume the engine rates it with. The
// helpers know nothing of projects: the adaptor hands the volumes in by position.

#include <vneengine/Design.h>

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
// the whole bed, entered at the filter's second compartment, resin 1. A position the line has but the map lacks, or holds at 0, is refused with a
// message naming it.
void SetInstalledVolumes(VEBaseConfig& config, const std::vector<int>& stepNumbers, const std::vector<bool>& liftBeds,
                         const ResinVolumes& installed);

} // namespace iex::vec

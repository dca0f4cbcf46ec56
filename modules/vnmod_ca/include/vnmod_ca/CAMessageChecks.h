#pragma once
// The hints and warnings of a chlor-alkali design: the feed, the inputs and the results compared
// with the module's warn levels, standard ranges and fixed thresholds. Returns message ids of the
// module's message table; the project activates them.

#include <vnmod_ca/CADesign.h>

#include <set>

namespace ca
{

// Message ids to activate, after the calculated design: the last step of its calculation.
std::set<int> CheckCAMessages(const CACheckInput& input, const CADesign& design);

} // namespace ca

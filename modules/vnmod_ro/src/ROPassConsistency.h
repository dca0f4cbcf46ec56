#pragma once
// A stored or imported reverse-osmosis design holds its array and its flows as the design pages
// keep them: the one of feed and permeate not given follows from the other and the recovery, and
// every stage has at least one vessel and one to ten elements in each. A file written elsewhere
// may hold values no page would let stand; these are made to agree where the pages would make
// them so, and are otherwise named, so that a design never runs on two disagreeing sets.

#include <string>

class ROProject;

namespace ro_consistency {

// Makes the feed and permeate flows of pass 1 agree with its recovery as the design page does
// when one of them is entered (the one not given follows). Sets *changed when a flow moved.
// Returns why the pass forms no plant ("" when it does or is not formed yet); nothing is changed
// then.
std::string MatchPassFlows(ROProject& project, bool* changed = nullptr);

// Why the passes, stages, vessels or elements per vessel cannot be designed, naming the fields
// as the pages show them ("" when every value is one the pages accept).
std::string ArrayRefusal(ROProject& project);

// Whether the stored results count another number of elements than the array holds (results of
// another design: the design is to run again).
bool ResultsOfAnotherArray(ROProject& project);

// Why pass 2 (fed what pass 1 gives) forms no plant: a recovery outside 0-100 %, or a partial
// pass without a permeate flow; "" when it forms one or there is no pass 2.
std::string PassTwoRefusal(ROProject& project);

// All three: the reason the design is refused, or "" once the flows agree (*changed as above).
std::string MakeConsistent(ROProject& project, bool* changed = nullptr);

// The reason `MakeConsistent` would give, said in the language of the moment, without changing
// anything.
std::string Refusal(ROProject& project);

} // namespace ro_consistency

#pragma once
// The reverse-osmosis sample project that the master catalogue ships: how it is named in the
// project list, and the results it calculates to with this catalogue and engine.

namespace rosample
{

inline constexpr const char* kNumber = "RO-SAMPLE-1";
inline constexpr const char* kTitle = "Brackish well water, 20 m3/h, 80 % recovery";
inline constexpr const char* kSubtitle = "Reverse osmosis, two stages 2:1";
// Stored as after a walk through its five pages, as the other samples are: showing a page not
// yet reached counts as progress, a change, and paging through a sample only to look must leave
// it unchanged.
inline constexpr long kPagesReached = 5;

// Golden values (feed pressure in kPa, permeate TDS in mg/l, specific energy in kWh/m3); a
// change beyond 2 % is a change of behaviour.
inline constexpr double kFeedPressure = 1382.7;
inline constexpr double kPermeateTds = 33.85;
inline constexpr double kSpecificEnergy = 0.5860;

} // namespace rosample

#pragma once
// Splitting of a feed ion set (meq/l) into a permeate and a concentrate. Every operation
// returns a new set and leaves the feed unchanged; none checks its arguments (a recovery
// of 1 or more gives values that are not finite).

#include <vncore/Ions.h>
#include <vnroengine/IonPassageCoefficients.h>

// Plain concentrate for a recovery and one salt passage, both in percent:
// (c - c r s) / (1 - r). hPlus, ohMinus and co2 are concentrated like the ions.
Ions ConcentrateIons(const Ions& feed, double recoveryPercent, double saltPassagePercent);

// Concentrate with per-ion passage: (c - c a k_i b) / (1 - a), a the recovery (fraction),
// b the common passage factor. hPlus, ohMinus and co2 are copied from the feed.
Ions ConcentrateWithPassage(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                            double passageFactor);

// Permeate with per-ion passage: min(0.999, b k_i (1/(1 - a) + 1)/2) c. hPlus, ohMinus and co2
// are copied from the feed.
Ions PermeateWithPassage(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                         double passageFactor);

// Concentrate by mass balance from a feed and its permeate: (c - x p) / (1 - x).
// hPlus, ohMinus and co2 are copied from the feed.
Ions ConcentrateFromPermeate(const Ions& feed, const Ions& permeate, double recovery);

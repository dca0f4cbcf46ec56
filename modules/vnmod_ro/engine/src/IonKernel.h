#pragma once
// Fast forms of the ion-set properties that the element iteration needs thousands of times
// per design: the same arithmetic, in the same order, as the Ions operations of vncore, with
// the ion-table constants looked up once instead of by key for every entry.

#include <vncore/Ions.h>
#include <vnroengine/IonPassageCoefficients.h>

namespace ionkernel
{

// Mass (mg/l) of the meq/l value of entry index (Ions::Entry order), as IonTable::MeqlToMgl.
double MeqlToMgl(double value, int entry);

// The same values as Ions::ToMgl, written into an existing set.
void ToMglInto(const Ions& meql, Ions& out);
// Ions::CalculateTds, Ions::CalculateIonicStrength and Ions::CalculateOsmoticPressure.
double Tds(const Ions& meql);
double IonicStrength(const Ions& meql);
double OsmoticPressure(const Ions& meql, double temperatureCelsius);

// Gives an entry the unit text "meq/l" (cheap when it has it already).
void MarkMeql(IonValue& value);
// Resets a set to the state of a newly constructed meq/l set.
void ClearToNew(Ions& ions);

// The passage family of MembraneIons.h, written into an existing set (which must not be an
// argument).
void ConcentrateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                                double passageFactor, Ions& result);
void PermeateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                             double passageFactor, Ions& result);
void ConcentrateFromPermeateInto(const Ions& feed, const Ions& permeate, double recovery, Ions& result);

// Entry indices in Ions::Entry order.
enum Entry
{
    Na = 0, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, EtaPlus, MorPlus, HPlus, NaPlus,
    Cl, So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2, OhMinus, Co2, ClPlus
};

} // namespace ionkernel

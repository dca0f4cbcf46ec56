#pragma once
// Fast forms of the ion-set properties that the element iteration needs thousands of times
// per design: the same arithmetic, in the same order, as the Ions operations of vncore, with
// the ion-table constants looked up once instead of by key for every entry.

#include <vncore/Ions.h>
#include <vnroengine/IonPassageCoefficients.h>

namespace ionkernel
{

// Entry indices in Ions::Entry order.
enum Entry
{
    Na = 0, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, EtaPlus, MorPlus, HPlus, NaPlus,
    Cl, So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2, OhMinus, Co2, ClPlus
};

// The ion-table constants of every entry (by the key its values are converted with).
struct Constants
{
    bool known[Ions::Count];
    double weight[Ions::Count];
    double charge[Ions::Count];

    Constants();
};

inline const Constants& Table()
{
    static const Constants constants;
    return constants;
}

// Mass (mg/l) of the meq/l value of entry index (Ions::Entry order), as IonTable::MeqlToMgl.
inline double MeqlToMgl(double value, int entry)
{
    const Constants& c = Table();
    return c.known[entry] ? value * c.weight[entry] : value;
}

// The same values as Ions::ToMgl, written into an existing set.
void ToMglInto(const Ions& meql, Ions& out);
// Ions::CalculateTds, Ions::CalculateIonicStrength and Ions::CalculateOsmoticPressure.
double Tds(const Ions& meql);
double IonicStrength(const Ions& meql);
double OsmoticPressure(const Ions& meql, double temperatureCelsius);

// The dissolved solids and the ionic strength in two parts: the part of the entries before
// carbonate, which the carbonate iteration leaves alone, and the rest, added to that part in
// the same order as the whole sums add them. TdsRest(m, TdsHead(m)) == Tds(m), bit for bit.
double TdsHead(const Ions& meql);
double TdsRest(const Ions& meql, double head);
double IonicStrengthHead(const Ions& meql);
double IonicStrengthRest(const Ions& meql, double head);

// Gives an entry the unit text "meq/l" (cheap when it has it already).
inline void MarkMeql(IonValue& value)
{
    const std::string& u = value.unit;
    if (u.size() == 5)
    {
        const char* d = u.data();
        if (d[0] == 'm' && d[1] == 'e' && d[2] == 'q' && d[3] == '/' && d[4] == 'l')
            return;
    }
    value.unit = "meq/l";
}

// Resets a set to the state of a newly constructed meq/l set.
void ClearToNew(Ions& ions);

// The passage family of MembraneIons.h, written into an existing set (which must not be an
// argument).
void ConcentrateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                                double passageFactor, Ions& result);
void PermeateWithPassageInto(const Ions& feed, const IonPassageCoefficients& coefficients, double recovery,
                             double passageFactor, Ions& result);
void ConcentrateFromPermeateInto(const Ions& feed, const Ions& permeate, double recovery, Ions& result);

} // namespace ionkernel

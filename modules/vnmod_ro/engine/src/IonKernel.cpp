#include "IonKernel.h"

#include <cmath>
#include <string>

#include <vncore/IonTable.h>

namespace ionkernel
{
namespace
{

// Lookup key of each entry when it is converted (the balance and reserve entries borrow the
// constants of their parent ion).
constexpr const char* kLookup[Ions::Count] = {
    "na", "ca", "mg", "k", "sr", "ba", "nh4", "fe2", "mn", "al", "na", "na", "eta.plus", "mor.plus", "h.plus",
    "na", "cl", "so4", "co3", "hco3", "no3", "f", "sio2", "b", "po4", "br", "as3", "as5", "cl", "cl",
    "oh.minus", "co2", "cl"};

// Entries of the dissolved solids, in the order they are summed.
constexpr int kTds[] = {Na, NaPlus, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, Cl,
                        ClPlus, So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2};
// Position of carbonate in that order: the entries before it form the head of the sum.
constexpr int kTdsHead = 16;

// Entries of the ionic strength and the osmotic pressure, in the order they are summed.
constexpr int kStrength[] = {Na, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, Cl,
                             So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2};
constexpr int kStrengthHead = 14;

static_assert(kTds[kTdsHead] == Co3 && kTds[kTdsHead + 1] == Hco3);
static_assert(kStrength[kStrengthHead] == Co3 && kStrength[kStrengthHead + 1] == Hco3);

using Member = IonValue Ions::*;
constexpr Member kMembers[Ions::Count] = {
    &Ions::na,  &Ions::ca,   &Ions::mg,   &Ions::k,      &Ions::sr,      &Ions::ba,    &Ions::nh4,
    &Ions::fe2, &Ions::mn,   &Ions::al,   &Ions::x1,     &Ions::x2,      &Ions::etaPlus, &Ions::morPlus,
    &Ions::hPlus, &Ions::naPlus, &Ions::cl, &Ions::so4,  &Ions::co3,     &Ions::hco3,  &Ions::no3,
    &Ions::f,   &Ions::sio2, &Ions::b,    &Ions::po4,    &Ions::br,      &Ions::as3,   &Ions::as5,
    &Ions::y1,  &Ions::y2,   &Ions::ohMinus, &Ions::co2, &Ions::clPlus};

inline double Value(const Ions& ions, int entry)
{
    return (ions.*kMembers[entry]).value;
}

inline IonValue& At(Ions& ions, int entry)
{
    return ions.*kMembers[entry];
}

inline double Mass(const Constants& c, double value, int entry)
{
    return c.known[entry] ? value * c.weight[entry] : value;
}

inline double Strength(const Constants& c, double value, int entry)
{
    return c.known[entry] ? value * c.charge[entry] / 1000.0 : value;
}

} // namespace

Constants::Constants()
{
    const IonTable& table = IonTable::Instance();
    for (int i = 0; i < Ions::Count; ++i)
    {
        known[i] = table.HasIon(kLookup[i]);
        weight[i] = table.GetEquivalentWeight(kLookup[i]);
        charge[i] = table.GetCharge(kLookup[i]);
    }
}

void ClearToNew(Ions& ions)
{
    for (int i = 0; i < Ions::Count; ++i)
    {
        IonValue& v = At(ions, i);
        v.value = 0.0;
        MarkMeql(v);
    }
    ions.sumCations = 0.0;
    ions.sumAnions = 0.0;
}

void ToMglInto(const Ions& meql, Ions& out)
{
    const Constants& c = Table();
    for (int i = 0; i < Ions::Count; ++i)
    {
        IonValue& v = At(out, i);
        MarkMeql(v);
        if (i == EtaPlus || i == MorPlus)
            v.value = 0.0;
        else
            v.value = Mass(c, Value(meql, i), i);
    }
    out.sumCations = 0.0;
    out.sumAnions = 0.0;
}

double TdsHead(const Ions& meql)
{
    const Constants& c = Table();
    double sum = Mass(c, Value(meql, kTds[0]), kTds[0]);
    for (int k = 1; k < kTdsHead; ++k)
        sum += Mass(c, Value(meql, kTds[k]), kTds[k]);
    return sum;
}

double TdsRest(const Ions& meql, double head)
{
    const Constants& c = Table();
    double sum = head;
    for (int k = kTdsHead; k < static_cast<int>(std::size(kTds)); ++k)
        sum += Mass(c, Value(meql, kTds[k]), kTds[k]);
    return sum;
}

double Tds(const Ions& meql)
{
    return TdsRest(meql, TdsHead(meql));
}

double IonicStrengthHead(const Ions& meql)
{
    const Constants& c = Table();
    double sum = 0.0;
    for (int k = 0; k < kStrengthHead; ++k)
        sum += Strength(c, Value(meql, kStrength[k]), kStrength[k]);
    return sum;
}

double IonicStrengthRest(const Ions& meql, double head)
{
    const Constants& c = Table();
    double sum = head;
    for (int k = kStrengthHead; k < static_cast<int>(std::size(kStrength)); ++k)
        sum += Strength(c, Value(meql, kStrength[k]), kStrength[k]);
    return sum * 0.5;
}

double IonicStrength(const Ions& meql)
{
    return IonicStrengthRest(meql, IonicStrengthHead(meql));
}

double OsmoticPressure(const Ions& meql, double temperatureCelsius)
{
    const Constants& c = Table();
    const double strength = IonicStrength(meql);
    const double i = strength > 0.0 ? strength : 0.0;
    const double s = std::sqrt(i);
    const double term = s / (s + 1.0) - 0.2 * i;
    // One activity coefficient per charge: the same value for every ion of that charge.
    double coefficient[4] = {0.0, 0.0, 0.0, 0.0};
    bool computed[4] = {false, false, false, false};
    double activity = 0.0;
    for (int e : kStrength)
    {
        const double value = Value(meql, e);
        if (!c.known[e])
        {
            activity += value;
            continue;
        }
        double z = c.charge[e];
        double conc;
        if (z <= 0)
        {
            conc = value / 1000.0;
            z = 1.0;
        }
        else
            conc = value / z / 1000.0;
        const int zi = static_cast<int>(z);
        double f;
        if (zi >= 1 && zi <= 3)
        {
            if (!computed[zi])
            {
                coefficient[zi] = std::exp(-0.509 * z * z * term);
                computed[zi] = true;
            }
            f = coefficient[zi];
        }
        else
            f = std::exp(-0.509 * z * z * term);
        activity += conc * f;
    }
    return (temperatureCelsius + 273.15) * 0.09 * activity * 100.0;
}

} // namespace ionkernel

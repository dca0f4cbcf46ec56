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

// Entries of the ionic strength and the osmotic pressure, in the order they are summed.
constexpr int kStrength[] = {Na, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2, Cl,
                             So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2};

struct Constants
{
    bool known[Ions::Count];
    double weight[Ions::Count];
    double charge[Ions::Count];
    bool strengthKnown[Ions::Count];

    Constants()
    {
        const IonTable& table = IonTable::Instance();
        for (int i = 0; i < Ions::Count; ++i)
        {
            known[i] = table.HasIon(kLookup[i]);
            weight[i] = table.GetEquivalentWeight(kLookup[i]);
            charge[i] = table.GetCharge(kLookup[i]);
            strengthKnown[i] = known[i];
        }
    }
};

const Constants& Table()
{
    static const Constants constants;
    return constants;
}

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

inline double Strength(const Constants& c, double value, int entry)
{
    return c.strengthKnown[entry] ? value * c.charge[entry] / 1000.0 : value;
}

} // namespace

double MeqlToMgl(double value, int entry)
{
    const Constants& c = Table();
    return c.known[entry] ? value * c.weight[entry] : value;
}

void MarkMeql(IonValue& value)
{
    if (value.unit.size() != 5 || value.unit.compare("meq/l") != 0)
        value.unit = "meq/l";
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
        {
            const double x = Value(meql, i);
            v.value = c.known[i] ? x * c.weight[i] : x;
        }
    }
    out.sumCations = 0.0;
    out.sumAnions = 0.0;
}

double Tds(const Ions& meql)
{
    const Constants& c = Table();
    double sum = 0.0;
    bool first = true;
    for (int e : kTds)
    {
        const double x = Value(meql, e);
        const double m = c.known[e] ? x * c.weight[e] : x;
        if (first)
        {
            sum = m;
            first = false;
        }
        else
            sum += m;
    }
    return sum;
}

double IonicStrength(const Ions& meql)
{
    const Constants& c = Table();
    double sum = 0.0;
    for (int e : kStrength)
        sum += Strength(c, Value(meql, e), e);
    return sum * 0.5;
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

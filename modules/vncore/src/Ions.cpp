#include <vncore/IonTable.h>
#include <vncore/Ions.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace
{

using Member = IonValue Ions::*;

// Storage order of the entries with the key of each in detail names and the key under
// which the ion table is asked when the entry is converted.
struct EntryInfo
{
    Member member;
    const char* key;
    const char* lookup;
};

constexpr EntryInfo kEntries[Ions::Count] = {
    {&Ions::na, "na", "na"},
    {&Ions::ca, "ca", "ca"},
    {&Ions::mg, "mg", "mg"},
    {&Ions::k, "k", "k"},
    {&Ions::sr, "sr", "sr"},
    {&Ions::ba, "ba", "ba"},
    {&Ions::nh4, "nh4", "nh4"},
    {&Ions::fe2, "fe2", "fe2"},
    {&Ions::mn, "mn", "mn"},
    {&Ions::al, "al", "al"},
    {&Ions::x1, "x1", "na"},
    {&Ions::x2, "x2", "na"},
    {&Ions::etaPlus, "eta.plus", "eta.plus"},
    {&Ions::morPlus, "mor.plus", "mor.plus"},
    {&Ions::hPlus, "h.plus", "h.plus"},
    {&Ions::naPlus, "na.plus", "na"},
    {&Ions::cl, "cl", "cl"},
    {&Ions::so4, "so4", "so4"},
    {&Ions::co3, "co3", "co3"},
    {&Ions::hco3, "hco3", "hco3"},
    {&Ions::no3, "no3", "no3"},
    {&Ions::f, "f", "f"},
    {&Ions::sio2, "sio2", "sio2"},
    {&Ions::b, "b", "b"},
    {&Ions::po4, "po4", "po4"},
    {&Ions::br, "br", "br"},
    {&Ions::as3, "as3", "as3"},
    {&Ions::as5, "as5", "as5"},
    {&Ions::y1, "y1", "cl"},
    {&Ions::y2, "y2", "cl"},
    {&Ions::ohMinus, "oh.minus", "oh.minus"},
    {&Ions::co2, "co2", "co2"},
    {&Ions::clPlus, "cl.plus", "cl"},
};

// Entries scaled and added by the set arithmetic: all but eta/mor and the two balance entries.
constexpr Member kArithmetic[] = {
    &Ions::na,   &Ions::ca,  &Ions::mg, &Ions::k,       &Ions::sr,    &Ions::ba,  &Ions::nh4, &Ions::fe2,
    &Ions::mn,   &Ions::al,  &Ions::x1, &Ions::x2,      &Ions::hPlus, &Ions::cl,  &Ions::so4, &Ions::co3,
    &Ions::hco3, &Ions::no3, &Ions::f,  &Ions::sio2,    &Ions::b,     &Ions::po4, &Ions::br,  &Ions::as3,
    &Ions::as5,  &Ions::y1,  &Ions::y2, &Ions::ohMinus, &Ions::co2};

constexpr Member kCations[] = {&Ions::na,  &Ions::ca,  &Ions::mg, &Ions::k,  &Ions::sr, &Ions::ba,
                               &Ions::nh4, &Ions::fe2, &Ions::mn, &Ions::al, &Ions::x1, &Ions::x2};

constexpr Member kAnions[] = {&Ions::cl,  &Ions::so4, &Ions::co3, &Ions::hco3, &Ions::no3, &Ions::f,
                              &Ions::po4, &Ions::br,  &Ions::as3, &Ions::as5,  &Ions::y1,  &Ions::y2};

// Dissolved solids, in the order they are summed.
constexpr Member kTds[] = {&Ions::na,  &Ions::naPlus, &Ions::ca,     &Ions::mg,  &Ions::k,   &Ions::sr,
                           &Ions::ba,  &Ions::nh4,    &Ions::fe2,    &Ions::mn,  &Ions::al,  &Ions::x1,
                           &Ions::x2,  &Ions::cl,     &Ions::clPlus, &Ions::so4, &Ions::co3, &Ions::hco3,
                           &Ions::no3, &Ions::f,      &Ions::sio2,   &Ions::b,   &Ions::po4, &Ions::br,
                           &Ions::as3, &Ions::as5,    &Ions::y1,     &Ions::y2};

// Entries that conduct, in the order they are summed.
constexpr Member kConducting[] = {
    &Ions::na,  &Ions::ca,   &Ions::mg,  &Ions::k,  &Ions::sr,      &Ions::ba,      &Ions::nh4, &Ions::fe2,
    &Ions::mn,  &Ions::al,   &Ions::x1,  &Ions::x2, &Ions::etaPlus, &Ions::morPlus, &Ions::cl,  &Ions::so4,
    &Ions::co3, &Ions::hco3, &Ions::no3, &Ions::f,  &Ions::sio2,    &Ions::b,       &Ions::po4, &Ions::br,
    &Ions::as3, &Ions::as5,  &Ions::y1,  &Ions::y2, &Ions::hPlus,   &Ions::ohMinus};

// Entries of the ionic strength and the osmotic pressure, with their lookup keys.
struct KeyedMember
{
    Member member;
    const char* lookup;
};
constexpr KeyedMember kStrength[] = {
    {&Ions::na, "na"},   {&Ions::ca, "ca"},   {&Ions::mg, "mg"},     {&Ions::k, "k"},
    {&Ions::sr, "sr"},   {&Ions::ba, "ba"},   {&Ions::nh4, "nh4"},   {&Ions::fe2, "fe2"},
    {&Ions::mn, "mn"},   {&Ions::al, "al"},   {&Ions::x1, "na"},     {&Ions::x2, "na"},
    {&Ions::cl, "cl"},   {&Ions::so4, "so4"}, {&Ions::co3, "co3"},   {&Ions::hco3, "hco3"},
    {&Ions::no3, "no3"}, {&Ions::f, "f"},     {&Ions::sio2, "sio2"}, {&Ions::b, "b"},
    {&Ions::po4, "po4"}, {&Ions::br, "br"},   {&Ions::as3, "as3"},   {&Ions::as5, "as5"},
    {&Ions::y1, "cl"},   {&Ions::y2, "cl"}};

template <std::size_t N> IonValue SumOf(const Ions& ions, const Member (&members)[N])
{
    IonValue sum = ions.*members[0];
    for (std::size_t i = 1; i < N; ++i)
        sum += ions.*members[i];
    return sum;
}

template <class Convert> Ions ConvertEach(const Ions& source, Convert convert, bool balanceEntries)
{
    Ions result;
    for (const auto& e : kEntries)
    {
        if (e.member == &Ions::etaPlus || e.member == &Ions::morPlus)
            continue;
        if (!balanceEntries && (e.member == &Ions::naPlus || e.member == &Ions::clPlus))
            continue;
        (result.*e.member).value = convert((source.*e.member).value, e.lookup);
    }
    return result;
}

// Activity correction (Davies form with 1.4) of the carbonic-acid constants. A negative ionic
// strength only comes from negative concentrations and counts as infinite dilution.
double ActivityTerm(double ionicStrength)
{
    const double s = std::sqrt(ionicStrength > 0.0 ? ionicStrength : 0.0);
    return s / (1.0 + 1.4 * s);
}

// Conditional constants for a pH that is an activity (as measured) and concentrations of
// bicarbonate and carbonate: K1' = K1 / g1 and K2' = K2 g1 / g2 with lg g = -0.5 z^2 r, so
// pK1' = pK1 - 0.5 r and pK2' = pK2 - (2 - 0.5) r.
double ConditionalK1(double t, double r)
{
    return std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * r));
}

double ConditionalK2(double t, double r)
{
    return std::pow(10.0, -(CarbonicAcidPK2(t) - 1.5 * r));
}

} // namespace

// ---------------------------------------------------------------------------------------
// IonValue

IonValue& IonValue::operator+=(const IonValue& other)
{
    if (unit != other.unit)
        throw std::invalid_argument("Cannot add ions with different units: " + unit + " vs " + other.unit);
    value += other.value;
    return *this;
}

IonValue IonValue::operator+(const IonValue& other) const
{
    IonValue r(*this);
    r += other;
    return r;
}

IonValue IonValue::operator-(const IonValue& other) const
{
    if (unit != other.unit)
        throw std::invalid_argument("Cannot subtract ions with different units: " + unit + " vs " +
                                    other.unit);
    return IonValue(value - other.value, unit);
}

// ---------------------------------------------------------------------------------------
// Ions: set arithmetic

Ions::Ions() : Ions(std::string("meq/l")) {}

Ions::Ions(const std::string& unit)
{
    for (const auto& e : kEntries)
        (this->*e.member) = IonValue(0.0, unit);
}

IonValue& Ions::Entry(int index)
{
    if (index < 0 || index >= Count)
        throw std::out_of_range("Ion entry index out of range");
    return this->*kEntries[index].member;
}

const IonValue& Ions::Entry(int index) const
{
    if (index < 0 || index >= Count)
        throw std::out_of_range("Ion entry index out of range");
    return this->*kEntries[index].member;
}

const char* Ions::EntryKey(int index)
{
    if (index < 0 || index >= Count)
        throw std::out_of_range("Ion entry index out of range");
    return kEntries[index].key;
}

void Ions::Clear()
{
    for (const auto& e : kEntries)
        if (e.member != &Ions::etaPlus && e.member != &Ions::morPlus)
            (this->*e.member).value = 0.0;
}

Ions& Ions::MultiplyBy(double factor)
{
    for (auto m : kArithmetic)
        (this->*m).value *= factor;
    return *this;
}

Ions ScaleIons(double factor, const Ions& ions)
{
    Ions r(ions);
    r.MultiplyBy(factor);
    return r;
}

Ions& Ions::operator+=(const Ions& other)
{
    for (auto m : kArithmetic)
        (this->*m) += other.*m;
    return *this;
}

double Ions::SumCations() const
{
    return SumOf(*this, kCations).value;
}

double Ions::SumAnions() const
{
    return SumOf(*this, kAnions).value;
}

double Ions::GetTotalCarbonate() const
{
    return co3.value * 0.5 + hco3.value + co2.value;
}

Ions Ions::ToMgl() const
{
    const IonTable& table = IonTable::Instance();
    return ConvertEach(
        *this, [&](double v, const char* key) { return table.MeqlToMgl(v, key); }, true);
}

Ions Ions::ToConductivity() const
{
    const IonTable& table = IonTable::Instance();
    Ions r = ConvertEach(
        *this, [&](double v, const char* key) { return table.ToConductivity(v, key); }, false);
    r.etaPlus.value = table.ToConductivity(etaPlus.value, "eta.plus");
    r.morPlus.value = table.ToConductivity(morPlus.value, "mor.plus");
    return r;
}

double Ions::CalculateTds() const
{
    return SumOf(ToMgl(), kTds).value;
}

void Ions::SetCommonUnit()
{
    for (auto m : {&Ions::ca, &Ions::mg,   &Ions::k,  &Ions::sr,  &Ions::ba,  &Ions::nh4,  &Ions::fe2,
                   &Ions::mn, &Ions::al,   &Ions::cl, &Ions::so4, &Ions::co3, &Ions::hco3, &Ions::no3,
                   &Ions::f,  &Ions::sio2, &Ions::b,  &Ions::po4, &Ions::br,  &Ions::as3,  &Ions::as5})
        (this->*m).unit = na.unit;
}

void Ions::BalanceProportionally()
{
    const double c = SumCations();
    const double a = SumAnions();
    sumCations = c;
    sumAnions = a;
    const double d = (c - a) * 0.5;
    if (!(std::fabs(d) > (c + a) * 0.001))
        return;

    static constexpr Member adjustedCations[] = {&Ions::na, &Ions::ca,  &Ions::mg,  &Ions::k,  &Ions::sr,
                                                 &Ions::ba, &Ions::nh4, &Ions::fe2, &Ions::mn, &Ions::al};
    static constexpr Member adjustedAnions[] = {&Ions::cl, &Ions::so4, &Ions::co3, &Ions::hco3, &Ions::no3,
                                                &Ions::f,  &Ions::po4, &Ions::br,  &Ions::as3,  &Ions::as5};
    double cationShare[10];
    double anionShare[10];
    for (int i = 0; i < 10; ++i)
    {
        cationShare[i] = c > 0.0 ? (this->*adjustedCations[i]).value / c : 0.0;
        anionShare[i] = a > 0.0 ? (this->*adjustedAnions[i]).value / a : 0.0;
    }
    for (int i = 0; i < 10; ++i)
    {
        (this->*adjustedCations[i]).value -= d * cationShare[i];
        (this->*adjustedAnions[i]).value += d * anionShare[i];
    }
}

// ---------------------------------------------------------------------------------------
// Ions: properties

double CarbonicAcidPK1(double t)
{
    return 356.3094 + 0.06091964 * t - 21834.37 / t - 126.8339 * std::log10(t) + 1684915.0 / (t * t);
}

double CarbonicAcidPK2(double t)
{
    // Published fit of the second dissociation constant (10.329 at 25 degC).
    return 107.8871 + 0.03252849 * t - 5151.79 / t - 38.92561 * std::log10(t) + 563713.9 / (t * t);
}

double ConductivityTemperatureFactor(double temperatureCelsius)
{
    // Linear compensation of 2.2 %/K about 25 degC: smooth and rising over the whole liquid
    // range (condensate runs at 60-90 degC), positive down to -20 degC.
    return std::max(0.0, 1.0 + 0.022 * (temperatureCelsius - 25.0));
}

double CarbonicAcidActivityRoot(double ionicStrength)
{
    return ActivityTerm(ionicStrength);
}

double Ions::CalculateConductivity(double temperatureCelsius) const
{
    const double s = SumOf(ToConductivity(), kConducting).value;
    const double kappa = s * ConductivityTemperatureFactor(temperatureCelsius);
    if (!(kappa > 0.0) || !std::isfinite(kappa))
        return 0.0;
    return kappa * (1.0783 - 0.075 * std::log10(kappa));
}

double Ions::CalculateIonicStrength() const
{
    const IonTable& table = IonTable::Instance();
    double sum = 0.0;
    for (const auto& e : kStrength)
        sum += table.ToIonicStrength((this->*e.member).value, e.lookup);
    return sum * 0.5;
}

double Ions::CalculateOsmoticPressure(double temperatureCelsius) const
{
    const IonTable& table = IonTable::Instance();
    const double i = CalculateIonicStrength();
    double activity = 0.0;
    for (const auto& e : kStrength)
        activity += table.GetActivity((this->*e.member).value, e.lookup, i);
    return (temperatureCelsius + 273.15) * 0.09 * activity * 100.0;
}

double Ions::CalculatePhFromHydrogenOrHydroxide() const
{
    if (hPlus.value > 0.0)
        return -std::log10(hPlus.value / 1000.0);
    if (ohMinus.value > 0.0)
        return 14.0 + std::log10(ohMinus.value / 1000.0);
    return 7.0;
}

double Ions::CalculateCarbonatePh(double t) const
{
    const double d = co2.value - GetTotalCarbonate();
    if (!(d < 0.0) || !(t > 0.0))
        return 0.0;
    const double r = ActivityTerm(CalculateIonicStrength());
    const double k1 = ConditionalK1(t, r);
    const double k2 = ConditionalK2(t, r);
    const double h = k1 * co2.value;
    const double q = h / d;
    const double radicand = 0.25 * q * q - k2 * h / d;
    const double hydrogen = std::sqrt(radicand) - 0.5 * q;
    // Without free CO2 beside the carbonate (or with negative amounts) the system has no
    // positive root; 0 tells the caller that no carbonate pH exists.
    if (!(radicand >= 0.0) || !(hydrogen > 0.0))
        return 0.0;
    const double ph = -std::log10(hydrogen);
    return std::isfinite(ph) ? ph : 0.0;
}

void Ions::SolveCarbonateEquilibrium(double t, double co2Amount, double totalCarbon)
{
    if (!(totalCarbon > 0.0 && co2Amount < totalCarbon && co2Amount > 0.0) || !(t > 0.0))
        return;
    hco3.value = 0.0;
    co3.value = 0.0;
    double previousCo3 = 0.0;
    const double pk1 = CarbonicAcidPK1(t);
    const double pk2 = CarbonicAcidPK2(t);
    for (int iteration = 0; iteration < 20; ++iteration)
    {
        const double r = ActivityTerm(CalculateIonicStrength());
        const double k1 = std::pow(10.0, -(pk1 - 0.5 * r));
        const double k2 = std::pow(10.0, -(pk2 - 1.5 * r));
        const double l = k1 * co2Amount;
        const double d = co2Amount - totalCarbon;
        const double q = l / d;
        const double hydrogen = std::sqrt(0.25 * q * q - l * k2 / d) - 0.5 * q;
        hco3.value = l / hydrogen;
        co3.value = 2.0 * hco3.value * k2 / hydrogen;
        if (std::fabs(co3.value - previousCo3) <= 1e-6)
            break;
        previousCo3 = co3.value;
    }
}

#include <vncore/IonTable.h>
#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <ostream>
#include <set>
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

// Entries of the ionic strength and the osmotic pressure, in the order they are summed (each
// converted with the constants of its own lookup key).
constexpr Member kStrengthMembers[] = {
    &Ions::na, &Ions::ca,  &Ions::mg,  &Ions::k,    &Ions::sr,  &Ions::ba,   &Ions::nh4, &Ions::fe2, &Ions::mn,
    &Ions::al, &Ions::x1,  &Ions::x2,  &Ions::cl,   &Ions::so4, &Ions::co3,  &Ions::hco3, &Ions::no3, &Ions::f,
    &Ions::sio2, &Ions::b, &Ions::po4, &Ions::br,   &Ions::as3, &Ions::as5,  &Ions::y1,  &Ions::y2};

template <std::size_t N> IonValue SumOf(const Ions& ions, const Member (&members)[N])
{
    IonValue sum = ions.*members[0];
    for (std::size_t i = 1; i < N; ++i)
        sum += ions.*members[i];
    return sum;
}

// Storage indices of a list of entries, so that the property sums walk plain offsets.
template <std::size_t N> constexpr std::array<int, N> IndicesOf(const Member (&members)[N])
{
    std::array<int, N> indices{};
    for (std::size_t i = 0; i < N; ++i)
        for (int j = 0; j < Ions::Count; ++j)
            if (kEntries[j].member == members[i])
                indices[i] = j;
    return indices;
}

constexpr auto kTdsIndex = IndicesOf(kTds);
constexpr auto kConductingIndex = IndicesOf(kConducting);
constexpr auto kStrengthIndex = IndicesOf(kStrengthMembers);

// The ion-table constants of every entry, looked up by key once instead of for every value.
// An entry whose key is not in the table keeps its value in every conversion, as the table does.
struct EntryConstants
{
    bool known[Ions::Count];
    double weight[Ions::Count];
    double conductance[Ions::Count];
    double charge[Ions::Count];

    EntryConstants()
    {
        const IonTable& table = IonTable::Instance();
        for (int i = 0; i < Ions::Count; ++i)
        {
            const char* key = kEntries[i].lookup;
            known[i] = table.HasIon(key);
            weight[i] = table.GetEquivalentWeight(key);
            conductance[i] = table.GetEquivalentConductivity(key);
            charge[i] = table.GetCharge(key);
        }
    }

    double Mgl(double value, int i) const { return known[i] ? value * weight[i] : value; }
    double Conductance(double value, int i) const { return known[i] ? value * conductance[i] : value; }
    double Strength(double value, int i) const { return known[i] ? value * charge[i] / 1000.0 : value; }
};

const EntryConstants& Constants()
{
    static const EntryConstants constants;
    return constants;
}

int IndexOfMember(Member m)
{
    for (int j = 0; j < Ions::Count; ++j)
        if (kEntries[j].member == m)
            return j;
    return -1;
}

// Sum of converted values over entries, begun with the first term as the unit-checked sums do.
template <std::size_t N, class Convert>
double SumConverted(const Ions& ions, const std::array<int, N>& indices, Convert convert)
{
    double sum = convert((ions.*kEntries[indices[0]].member).value, indices[0]);
    for (std::size_t k = 1; k < N; ++k)
        sum += convert((ions.*kEntries[indices[k]].member).value, indices[k]);
    return sum;
}

template <class Convert> Ions ConvertEach(const Ions& source, Convert convert, bool balanceEntries)
{
    Ions result;
    for (int i = 0; i < Ions::Count; ++i)
    {
        const Member m = kEntries[i].member;
        if (m == &Ions::etaPlus || m == &Ions::morPlus)
            continue;
        if (!balanceEntries && (m == &Ions::naPlus || m == &Ions::clPlus))
            continue;
        (result.*m).value = convert((source.*m).value, i);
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

// Activity-corrected constants of carbonic acid: pK1' = pK1 - 0.5 r, pK2' = pK2 - 2 r.
double ConditionalK1(double t, double r)
{
    return std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * r));
}

double ConditionalK2(double t, double r)
{
    return std::pow(10.0, -(CarbonicAcidPK2(t) - 2.0 * r));
}

} // namespace

// ---------------------------------------------------------------------------------------
// IonUnit

const std::string& IonUnit::MeqlText()
{
    static const std::string* const text = new std::string("meq/l");
    return *text;
}

const std::string* IonUnit::Intern(std::string_view text)
{
    if (text == "meq/l")
        return nullptr;
    // The texts outlive every unit, also units in objects destroyed at exit: never freed.
    struct Kept
    {
        std::mutex mutex;
        std::set<std::string, std::less<>> texts;
        const std::string* mgl = &*texts.emplace("mg/l").first;
    };
    static Kept* const kept = new Kept;
    if (text == "mg/l")
        return kept->mgl;
    const std::lock_guard<std::mutex> lock(kept->mutex);
    const auto found = kept->texts.find(text);
    if (found != kept->texts.end())
        return &*found;
    if (kept->texts.size() >= kMaxTexts)
        throw std::length_error("Too many different ion unit texts");
    return &*kept->texts.emplace(text).first;
}

std::ostream& operator<<(std::ostream& out, const IonUnit& unit)
{
    return out << unit.str();
}

// ---------------------------------------------------------------------------------------
// IonValue

IonValue& IonValue::operator+=(const IonValue& other)
{
    if (!SameUnit(other))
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
    if (!SameUnit(other))
        throw std::invalid_argument("Cannot subtract ions with different units: " + unit + " vs " +
                                    other.unit);
    return IonValue(value - other.value, unit);
}

// ---------------------------------------------------------------------------------------
// Ions: set arithmetic

// Every entry starts at 0 meq/l (the members' own initial values).
Ions::Ions() = default;

// The entries are the first members, all of one type and without room between them: a set of
// one unit text is formed by position (every liquid forms two of them).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
static_assert(offsetof(Ions, na) == 0 && offsetof(Ions, clPlus) == (Ions::Count - 1) * sizeof(IonValue) &&
                  offsetof(Ions, sumCations) == Ions::Count * sizeof(IonValue),
              "the entries of an ion set are no longer laid out one after the other");
#pragma GCC diagnostic pop

Ions::Ions(const std::string& unit)
{
    const IonUnit given(unit);
    char* base = reinterpret_cast<char*>(this);
    for (int i = 0; i < Count; ++i)
        reinterpret_cast<IonValue*>(base + static_cast<std::size_t>(i) * sizeof(IonValue))->unit = given;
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
    const EntryConstants& c = Constants();
    return ConvertEach(
        *this, [&](double v, int i) { return c.Mgl(v, i); }, true);
}

Ions Ions::ToConductivity() const
{
    const EntryConstants& c = Constants();
    Ions r = ConvertEach(
        *this, [&](double v, int i) { return c.Conductance(v, i); }, false);
    static const int eta = IndexOfMember(&Ions::etaPlus);
    static const int mor = IndexOfMember(&Ions::morPlus);
    r.etaPlus.value = c.Conductance(etaPlus.value, eta);
    r.morPlus.value = c.Conductance(morPlus.value, mor);
    return r;
}

double Ions::CalculateTds() const
{
    // The sum of the mg/l set's entries (whose unit texts are all alike), without the set.
    const EntryConstants& c = Constants();
    return SumConverted(*this, kTdsIndex, [&](double v, int i) { return c.Mgl(v, i); });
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
    return 107.8871 + 0.032522849 * t - 5151.79 / t - 38.92561 * std::log10(t) + 563713.9 / (t * t);
}

double ConductivityTemperatureFactor(double temperatureCelsius)
{
    // Up to 25 degC the conductance is divided by 1 + 0.022 (25 - T). Above it that divisor
    // would fall to 0 at 70.45 degC (the conductivity growing without bound towards it and
    // turning negative beyond, while condensate runs at 60-90 degC); there the conductance
    // rises by the same 2.2 %/K instead. Both branches meet at 25 degC with the same slope.
    const double dt = temperatureCelsius - 25.0;
    if (dt <= 0.0)
        return 1.0 / (1.0 - 0.022 * dt);
    return 1.0 + 0.022 * dt;
}

double CarbonicAcidActivityRoot(double ionicStrength)
{
    return ActivityTerm(ionicStrength);
}

namespace
{

// The root in [sqrt(kw), h0] of an increasing residual f with f(h0) >= 0 and f(sqrt(kw)) < 0:
// Newton steps from start (h0, or a better first guess inside the bracket), a halving of the
// bracket where a step would leave it. At most 100 steps; the bracket's midpoint when they run
// out.
template <class Residual>
double ExcessProtonRoot(double h0, double kw, double start, Residual residual)
{
    double lo = std::sqrt(kw);
    double hi = h0;
    double h = start > lo && start < hi ? start : h0;
    for (int step = 0; step < 100; ++step)
    {
        double slope = 0.0;
        const double f = residual(h, slope);
        if (f == 0.0)
            return h;
        if (f > 0.0)
            hi = h;
        else
            lo = h;
        double next = slope > 0.0 ? h - f / slope : 0.5 * (lo + hi);
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - h) <= 1e-14 * h || !(hi > lo))
            return next;
        h = next;
    }
    return 0.5 * (lo + hi);
}

bool NeedsExcessProtons(double h0, double kw)
{
    return std::isfinite(h0) && kw > 0.0 && h0 * h0 > kw;
}

} // namespace

double HydrogenWithOwnDissociationBracketed(double h0, double k1, double co2, double bicarbonate, double kw)
{
    if (!NeedsExcessProtons(h0, kw) || !(co2 > 0.0) || !(bicarbonate >= 0.0) || !(k1 > 0.0))
        return h0;
    const double p1000 = bicarbonate + 1000.0 * k1;
    const double start = 2.0 * k1 * co2 / (p1000 + std::sqrt(p1000 * p1000 + 4000.0 * k1 * co2));
    return ExcessProtonRoot(h0, kw, start,
                            [&](double x, double& slope)
                            {
                                const double y = 1000.0 * (x - kw / x);
                                const double dy = 1000.0 * (1.0 + kw / (x * x));
                                slope = bicarbonate + y + (x + k1) * dy;
                                return x * (bicarbonate + y) - k1 * (co2 - y);
                            });
}

double HydrogenOfCo2Alone(double k1, double co2, double kw)
{
    // The root lies below sqrt(K1 c + kw): [H] y = [H]^2 - kw = K1 (c - y) <= K1 c.
    const double upper = std::sqrt(k1 * 0.001 * co2 + kw);
    return HydrogenWithOwnDissociation(upper, k1, co2, 0.0, kw);
}

double Ions::CalculateConductivity(double temperatureCelsius, double additional) const
{
    const EntryConstants& c = Constants();
    const double s =
        SumConverted(*this, kConductingIndex, [&](double v, int i) { return c.Conductance(v, i); }) + additional;
    const double kappa = s * ConductivityTemperatureFactor(temperatureCelsius);
    if (!(kappa > 0.0) || !std::isfinite(kappa))
        return 0.0;
    return kappa * (1.0783 - 0.075 * std::log10(kappa));
}

double Ions::CalculateIonicStrength() const
{
    const EntryConstants& c = Constants();
    double sum = 0.0;
    for (int i : kStrengthIndex)
        sum += c.Strength((this->*kEntries[i].member).value, i);
    return sum * 0.5;
}

double Ions::CalculateOsmoticPressure(double temperatureCelsius) const
{
    // IonTable::GetActivity for every entry, with its activity coefficient formed once per
    // charge instead of once per ion (the same value for every ion of one charge).
    const EntryConstants& c = Constants();
    const double strength = CalculateIonicStrength();
    const double i = strength > 0.0 ? strength : 0.0;
    const double s = std::sqrt(i);
    const double term = s / (s + 1.0) - 0.2 * i;
    double coefficient[5] = {0.0, 0.0, 0.0, 0.0, 0.0};
    bool computed[5] = {false, false, false, false, false};
    double activity = 0.0;
    for (int k : kStrengthIndex)
    {
        const double value = (this->*kEntries[k].member).value;
        if (!c.known[k])
        {
            activity += value;
            continue;
        }
        double z = c.charge[k];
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
        if (zi >= 1 && zi <= 4)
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
    // [H] of the CO2 and the bicarbonate beside it, K1 co2 / (-d); the carbonate's share then as
    // [H]^2 - h0 [H] - h0 K2 = 0. The waters blended here are entered analyses (or waters handed
    // on whose CO2 and bicarbonate agree with their pH), whose CO2 came from their pH: the
    // relation gives that pH back, also for a water whose acidity is mineral acid (pH 4 beside
    // almost no bicarbonate), which a bound by the CO2 alone would raise.
    const double h0 = k1 * co2.value / -d;
    const double radicand = 0.25 * h0 * h0 + k2 * h0;
    const double hydrogen = std::sqrt(radicand) + 0.5 * h0;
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
        const double k2 = std::pow(10.0, -(pk2 - 2.0 * r));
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

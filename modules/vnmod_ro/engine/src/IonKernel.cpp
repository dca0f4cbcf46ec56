#include "IonKernel.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <vncore/IonTable.h>

#include "IonKernelInternal.h"

namespace ionkernel
{

using namespace internal;

namespace
{

// Lookup key of each entry when it is converted (the balance and reserve entries borrow the
// constants of their parent ion).
constexpr const char* kLookup[Ions::Count] = {
    "na", "ca", "mg", "k", "sr", "ba", "nh4", "fe2", "mn", "al", "na", "na", "eta.plus", "mor.plus", "h.plus",
    "na", "cl", "so4", "co3", "hco3", "no3", "f", "sio2", "b", "po4", "br", "as3", "as5", "cl", "cl",
    "oh.minus", "co2", "cl"};

// Position of carbonate in that order: the entries before it form the head of the sum.
constexpr int kTdsHead = 16;

constexpr int kStrengthHead = 14;

constexpr int kTdsCount = static_cast<int>(std::size(kTds));
constexpr int kStrengthCount = static_cast<int>(std::size(kStrength));

static_assert(kTds[kTdsHead] == Co3 && kTds[kTdsHead + 1] == Hco3);
static_assert(kStrength[kStrengthHead] == Co3 && kStrength[kStrengthHead + 1] == Hco3);

// The entries of an ion set lie one after the other in their storage order, as an array of
// values would: an entry is reached by its position (the streams copy whole sets entry by entry,
// which member pointers, one table load each, would keep from forming into plain strided loops).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr std::size_t kOffsets[Ions::Count] = {
    offsetof(Ions, na),      offsetof(Ions, ca),     offsetof(Ions, mg),     offsetof(Ions, k),
    offsetof(Ions, sr),      offsetof(Ions, ba),     offsetof(Ions, nh4),    offsetof(Ions, fe2),
    offsetof(Ions, mn),      offsetof(Ions, al),     offsetof(Ions, x1),     offsetof(Ions, x2),
    offsetof(Ions, etaPlus), offsetof(Ions, morPlus), offsetof(Ions, hPlus), offsetof(Ions, naPlus),
    offsetof(Ions, cl),      offsetof(Ions, so4),    offsetof(Ions, co3),    offsetof(Ions, hco3),
    offsetof(Ions, no3),     offsetof(Ions, f),      offsetof(Ions, sio2),   offsetof(Ions, b),
    offsetof(Ions, po4),     offsetof(Ions, br),     offsetof(Ions, as3),    offsetof(Ions, as5),
    offsetof(Ions, y1),      offsetof(Ions, y2),     offsetof(Ions, ohMinus), offsetof(Ions, co2),
    offsetof(Ions, clPlus)};
#pragma GCC diagnostic pop

constexpr bool EntriesInStorageOrder()
{
    for (int i = 0; i < Ions::Count; ++i)
        if (kOffsets[i] != static_cast<std::size_t>(i) * sizeof(IonValue))
            return false;
    return true;
}
static_assert(EntriesInStorageOrder(), "the entries of an ion set are no longer laid out in their storage order");

inline const IonValue& At(const Ions& ions, int entry)
{
    return *reinterpret_cast<const IonValue*>(reinterpret_cast<const char*>(&ions) +
                                              static_cast<std::size_t>(entry) * sizeof(IonValue));
}

inline IonValue& At(Ions& ions, int entry)
{
    return *reinterpret_cast<IonValue*>(reinterpret_cast<char*>(&ions) +
                                        static_cast<std::size_t>(entry) * sizeof(IonValue));
}

inline double Value(const Ions& ions, int entry)
{
    return At(ions, entry).value;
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
        massFactor[i] = known[i] ? weight[i] : 1.0;
        conductanceFactor[i] = known[i] ? table.GetEquivalentConductivity(kLookup[i]) : 1.0;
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

namespace
{

// Entries that conduct, in the order Ions::CalculateConductivity sums them.
constexpr int kConducting[] = {Na, Ca,  Mg,   K,   Sr, Ba, Nh4,  Fe2, Mn,      Al,  X1, X2, EtaPlus, MorPlus, Cl,
                               So4, Co3, Hco3, No3, F,  Sio2, B,  Po4, Br, As3, As5, Y1, Y2, HPlus,   OhMinus};

double ConductivityOfSum(double sum, double temperatureCelsius)
{
    const double kappa = sum * ConductivityTemperatureFactor(temperatureCelsius);
    if (!(kappa > 0.0) || !std::isfinite(kappa))
        return 0.0;
    return kappa * (1.0783 - 0.075 * std::log10(kappa));
}

} // namespace

void Conductivities(const Ions& meql, double temperatureCelsius, double& conductivity, double& conductivity25)
{
    const Constants& c = Table();
    double sum = Value(meql, kConducting[0]) * c.conductanceFactor[kConducting[0]];
#pragma GCC unroll 32
    for (std::size_t k = 1; k < std::size(kConducting); ++k)
        sum += Value(meql, kConducting[k]) * c.conductanceFactor[kConducting[k]];
    conductivity = ConductivityOfSum(sum, temperatureCelsius);
    conductivity25 = ConductivityOfSum(sum, 25.0);
}

namespace
{

// The osmotic pressure from the entries' values (value(e) for entry e) and their ionic strength.
template <class ValueOf> double OsmoticFrom(ValueOf value, double strength, double temperatureCelsius)
{
    const Constants& c = Table();
    const double i = strength > 0.0 ? strength : 0.0;
    const double s = std::sqrt(i);
    const double term = s / (s + 1.0) - 0.2 * i;
    // One activity coefficient per charge: the same value for every ion of that charge.
    double coefficient[4] = {0.0, 0.0, 0.0, 0.0};
    bool computed[4] = {false, false, false, false};
    double activity = 0.0;
    for (int e : kStrength)
    {
        const double v = value(e);
        if (!c.known[e])
        {
            activity += v;
            continue;
        }
        double z = c.charge[e];
        double conc;
        if (z <= 0)
        {
            conc = v / 1000.0;
            z = 1.0;
        }
        else
            conc = v / z / 1000.0;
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

// Solids of plain values over positions [From, To), added to sum (from 0: begun with the first
// term). The bounds are constants so that the sum unrolls into plain loads and adds.
template <int From, int To> inline double ArrayTds(const SumPlan& p, const double* v, double sum)
{
    int k = From;
    if constexpr (From == 0)
    {
        sum = v[kTds[0]] * p.tds[0];
        k = 1;
    }
#pragma GCC unroll 32
    for (; k < To; ++k)
        sum += v[kTds[k]] * p.tds[k];
    return sum;
}

// Terms of the ionic strength (before halving) over positions [From, To), added to sum.
template <int From, int To> inline double ArrayStrengthPart(const SumPlan& p, const double* v, double sum)
{
    if (p.strengthPlain)
    {
#pragma GCC unroll 32
        for (int k = From; k < To; ++k)
            sum += v[kStrength[k]] * p.charge[k] / 1000.0;
        return sum;
    }
    const Constants& c = Table();
    for (int k = From; k < To; ++k)
        sum += Strength(c, v[kStrength[k]], kStrength[k]);
    return sum;
}


// Ionic strength of plain values, summed as IonicStrength sums.
double ArrayStrength(const double* v)
{
    return ArrayStrengthPart<0, kStrengthCount>(Plan(), v, 0.0) * 0.5;
}

// The passing ions in the order of the passage coefficients.
constexpr int kPassing[IonPassageCoefficients::Count] = {Na,  Ca,   Mg, K,   Sr,  Ba,   Nh4, Fe2, Mn,  Al,  Cl,
                                                         So4, Co3, Hco3, No3, F, Sio2, B,   Po4, Br, As3, As5};
// Entries that the passage family copies from the feed.
constexpr int kCopied[] = {HPlus, OhMinus, Co2};
// The rest, which the passage family leaves at 0.
constexpr int kNotPassing[] = {X1, X2, EtaPlus, MorPlus, NaPlus, Y1, Y2, ClPlus};

constexpr bool EveryEntryOnce()
{
    int seen[Ions::Count] = {};
    for (int e : kPassing)
        ++seen[e];
    for (int e : kCopied)
        ++seen[e];
    for (int e : kNotPassing)
        ++seen[e];
    for (int n : seen)
        if (n != 1)
            return false;
    return true;
}
static_assert(EveryEntryOnce(), "the passage family writes every entry once");

constexpr int kCations[] = {Na, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al, X1, X2};
constexpr int kAnions[] = {Cl, So4, Co3, Hco3, No3, F, Po4, Br, As3, As5, Y1, Y2};
constexpr int kAdjustedCations[] = {Na, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al};
constexpr int kAdjustedAnions[] = {Cl, So4, Co3, Hco3, No3, F, Po4, Br, As3, As5};

template <std::size_t N> double SumOf(const double* v, const int (&entries)[N])
{
    double sum = v[entries[0]];
    for (std::size_t k = 1; k < N; ++k)
        sum += v[entries[k]];
    return sum;
}

} // namespace

double OsmoticPressure(const Ions& meql, double temperatureCelsius)
{
    return OsmoticFrom([&](int e) { return Value(meql, e); }, IonicStrength(meql), temperatureCelsius);
}

namespace
{

// [H] (mol/l) of CarbonateStateFromCo2; false when there is no positive root. A kw of 0 gives
// the plain root; otherwise bounded tells whether the hydrogen of the CO2 alone replaced it.
bool CarbonateRootFromCo2(double c, double ct, double k1, double k2, double kw, double& h, bool& bounded)
{
    const double f = c * k1 / (c - ct);
    const double g = c * k1 * k2 / (c - ct);
    h = -f / 2.0 + std::sqrt(f * f / 4.0 - g);
    bounded = false;
    if (!(h > 0.0 && std::isfinite(h)))
        return false;
    if (kw > 0.0)
    {
        const double alone = HydrogenBoundedByCo2Alone(h, k1, c, kw);
        bounded = alone != h;
        h = alone;
    }
    return true;
}

void ResolvePh(Stream& s)
{
    if (s.phPending)
        SetPh(s, s.phArgument, true);
}

} // namespace

bool CarbonateStateFromCo2(double c, double ct, double k1, double k2, double kw, double& hPlus, double& ph,
                           double& hco3, double& co3)
{
    double h = 0.0;
    bool bounded = false;
    if (!CarbonateRootFromCo2(c, ct, k1, k2, kw, h, bounded))
        return false;
    hPlus = 1000.0 * h;
    ph = -std::log10(h);
    // At the root c K1 / [H] is the bicarbonate of ct - c; at a bounded hydrogen the bicarbonate
    // and carbonate still share ct - c, so that no carbon is gained.
    hco3 = bounded ? (ct - c) / (1.0 + k2 / h) : c * k1 / h;
    co3 = 2.0 * hco3 * k2 / h;
    return true;
}

// ---------------------------------------------------------------------------------------
// Streams

namespace
{

// The constants of the last temperature a thread formed them for: a design forms them at its
// one temperature for every element and mixed stream.
CarbonateConstants ConstantsAt(double temperatureKelvin)
{
    struct Kept
    {
        bool valid = false;
        double kelvin = 0.0;
        double pK1 = 0.0, pK2 = 0.0, lnKwA = 0.0, lnKwB = 0.0, k1 = 0.0, k2 = 0.0;
    };
    thread_local Kept kept;
    if (!(kept.valid && std::bit_cast<std::uint64_t>(kept.kelvin) == std::bit_cast<std::uint64_t>(temperatureKelvin)))
    {
        kept.kelvin = temperatureKelvin;
        kept.pK1 = CarbonicAcidPK1(temperatureKelvin);
        kept.pK2 = CarbonicAcidPK2(temperatureKelvin);
        kept.k1 = ThermodynamicK(kept.pK1);
        kept.k2 = ThermodynamicK(kept.pK2);
        const IonProductOfWaterTerms terms = IonProductOfWaterAt(temperatureKelvin);
        kept.lnKwA = terms.a;
        kept.lnKwB = terms.b;
        kept.valid = true;
    }
    return CarbonateConstants(temperatureKelvin, kept.pK1, kept.pK2, kept.lnKwA, kept.lnKwB, kept.k1, kept.k2);
}

} // namespace

CarbonateConstants::CarbonateConstants(double temperatureKelvin) : CarbonateConstants(ConstantsAt(temperatureKelvin))
{
}

void Stream::Take(const Liquid& liquid)
{
    TakeAllButMasses(liquid);
    TakeMasses(liquid);
}

void Stream::TakeAllButMasses(const Liquid& liquid)
{
    for (int i = 0; i < Ions::Count; ++i)
        meql[i] = Value(liquid.meql, i);
    tds = liquid.tds;
    ionicStrength = liquid.ionicStrength;
    ph = liquid.ph;
    phPending = false;
    osmoticPressure = liquid.osmoticPressure;
    sumCations = liquid.meql.sumCations;
    sumAnions = liquid.meql.sumAnions;
}

void Stream::TakeMasses(const Liquid& liquid)
{
    for (int i = 0; i < Ions::Count; ++i)
        mgl[i] = Value(liquid.mgl, i);
}

void Stream::CopyAllButMasses(const Stream& other)
{
    std::memcpy(meql, other.meql, sizeof meql);
    tds = other.tds;
    ionicStrength = other.ionicStrength;
    ph = other.ph;
    phArgument = other.phArgument;
    phPending = other.phPending;
    osmoticPressure = other.osmoticPressure;
    sumCations = other.sumCations;
    sumAnions = other.sumAnions;
}

namespace
{

// An entry holding a value with the unit text "meq/l" is the value followed by the bits of a
// null text pointer, which are all zero where the machine has it so: then an entry is written as
// one pair of the value and zero.
bool MeqlEntryIsValueAndZero()
{
    static_assert(sizeof(IonValue) == 2 * sizeof(double) && std::is_trivially_copyable_v<IonValue>);
    IonValue v;
    v.value = 1.0;
    MarkMeql(v);
    const double expected[2] = {1.0, 0.0};
    return std::memcmp(&v, expected, sizeof v) == 0;
}

void WriteMeqlEntries(const double* values, Ions& ions)
{
    static const bool pairs = MeqlEntryIsValueAndZero();
    if (pairs)
    {
        double* entries = reinterpret_cast<double*>(&ions);
#pragma GCC unroll 33
        for (int i = 0; i < Ions::Count; ++i)
            StorePair(entries + 2 * i, Pair{values[i], 0.0});
        return;
    }
    for (int i = 0; i < Ions::Count; ++i)
    {
        IonValue& v = At(ions, i);
        v.value = values[i];
        MarkMeql(v);
    }
}

} // namespace

void Stream::WriteTo(Liquid& liquid, const Ions& feed) const
{
    WriteMeqlEntries(meql, liquid.meql);
    WriteMeqlEntries(mgl, liquid.mgl);
    for (int e : kCopied)
    {
        At(liquid.meql, e).unit = At(feed, e).unit;
    }
    liquid.meql.sumCations = sumCations;
    liquid.meql.sumAnions = sumAnions;
    liquid.mgl.sumCations = 0.0;
    liquid.mgl.sumAnions = 0.0;
    liquid.tds = tds;
    liquid.ionicStrength = ionicStrength;
    liquid.ph = phPending ? -std::log10(phArgument) : ph;
    liquid.osmoticPressure = osmoticPressure;
}

void PermeateWithPassage(const double* feed, const IonPassageCoefficients& coefficients, double recovery,
                         double passageFactor, Stream& result)
{
    for (int e : kNotPassing)
        result.meql[e] = 0.0;
    result.sumCations = 0.0;
    result.sumAnions = 0.0;
    const double mean = 0.5 * (1.0 / (1.0 - recovery) + 1.0);
    // The passing ions in their two runs of the storage order (see ConcentrateFromPermeate),
    // two at a time: passage = factor * coefficient * mean, at most 0.999.
    using I = IonPassageCoefficients;
    static_assert(I::Na == 0 && I::Al == 9 && I::Cl == 10 && I::As5 == 21);
    const double* k = coefficients.Values();
    const Pair factor = {passageFactor, passageFactor};
    const Pair means = {mean, mean};
    const Pair cap = {0.999, 0.999};
    const auto pass = [&](int index, int entry)
    {
        Pair passage = factor * LoadPair(k + index) * means;
        passage = AtMost(passage, cap);
        StorePair(result.meql + entry, passage * LoadPair(feed + entry));
    };
    for (int i = I::Na; i <= I::Al; i += 2)
        pass(i, Na + (i - I::Na));
    for (int i = I::Cl; i <= I::As5; i += 2)
        pass(i, Cl + (i - I::Cl));
    for (int e : kCopied)
        result.meql[e] = feed[e];
}

void ConcentrateFromPermeate(const double* feed, const Stream& permeate, double recovery, Stream& result)
{
    for (int e : kNotPassing)
        result.meql[e] = 0.0;
    result.sumCations = 0.0;
    result.sumAnions = 0.0;
    // The passing ions lie in two runs of the storage order (sodium to aluminium, chloride to
    // arsenate): plain loops over them, which the compiler may form two at a time.
    static_assert(kPassing[0] == Na && kPassing[9] == Al && Al - Na == 9);
    static_assert(kPassing[10] == Cl && kPassing[21] == As5 && As5 - Cl == 11);
    const double* p = permeate.meql;
    double* out = result.meql;
    const Pair r = {recovery, recovery};
    const Pair rest = {1.0 - recovery, 1.0 - recovery};
    for (int e = Na; e <= Al; e += 2)
        StorePair(out + e, (LoadPair(feed + e) - r * LoadPair(p + e)) / rest);
    for (int e = Cl; e <= As5; e += 2)
        StorePair(out + e, (LoadPair(feed + e) - r * LoadPair(p + e)) / rest);
    for (int e : kCopied)
        out[e] = feed[e];
}

namespace
{

// Positions of the strength sum after bicarbonate: their terms stay through the carbonate
// update.
constexpr int kStrengthTail = kStrengthHead + 2;
static_assert(kStrengthCount - kStrengthTail == StrengthParts::TailCount);
static_assert(kTds[kTdsHead] == Co3 && kTds[kTdsHead + 1] == Hco3);

// sum += term for a sum begun at +0. Such a sum is never -0 (x + -x is +0), and adding a zero of
// either sign leaves any other value as it is: a zero term is left out, so that the additions
// after it do not wait for it (the sums are formed thousands of times per design, each addition
// waiting for the one before; most waters leave many entries at 0).
[[gnu::always_inline]] inline void AddUnlessZero(double& sum, double term)
{
    if (term != 0.0)
        sum += term;
}

// Whether the ion at a position of the strength sum is present in most waters. Leaving out a
// zero term saves its addition from the chain of additions, but the test costs more than the
// addition it saves where the term is seldom 0: the terms of these ions are added as they come,
// those of the others only when they are not 0 (either way the sum is the same, bit for bit).
constexpr bool kUsuallyPresent[] = {true,  true,  true,  true,  true,  false, false, false, false,
                                    false, false, false, true,  true,  true,  true,  true,  true,
                                    true,  true,  false, true,  false, false, false, false};
static_assert(std::size(kUsuallyPresent) == std::size(kStrength));
static_assert(kStrength[4] == Sr && kStrength[5] == Ba && kStrength[17] == F && kStrength[19] == B &&
              kStrength[21] == Br && kStrength[22] == As3);

// A term of a sum begun at +0 at a position of the strength sum (see kUsuallyPresent).
template <int Position> [[gnu::always_inline]] inline void AddTerm(double& sum, double term)
{
    if constexpr (kUsuallyPresent[Position])
        sum += term;
    else
        AddUnlessZero(sum, term);
}

template <int K> [[gnu::always_inline]] inline void AddTailTerms(double& sum, const double* tail)
{
    if constexpr (K < StrengthParts::TailCount)
    {
        AddTerm<kStrengthHead + 2 + K>(sum, tail[K]);
        AddTailTerms<K + 1>(sum, tail);
    }
}

// A term of the strength sum at a position, as ArrayStrengthPart forms it.
inline double StrengthTerm(const Constants& c, const SumPlan& plan, double value, int position)
{
    return plan.strengthPlain ? value * plan.charge[position] / 1000.0 : Strength(c, value, kStrength[position]);
}

// The entries of the strength sum lie in runs of the storage order: sodium to X2, chloride and
// sulphate (the head), nitrate to Y2 (the tail).
static_assert(kStrength[0] == Na && kStrength[11] == X2 && X2 - Na == 11);
static_assert(kStrength[12] == Cl && kStrength[13] == So4 && So4 == Cl + 1);
static_assert(kStrength[kStrengthTail] == No3 && kStrength[kStrengthCount - 1] == Y2 &&
              Y2 - No3 == kStrengthCount - 1 - kStrengthTail);

// Without HeadSum the sum of the head is left out (its terms are formed): the carbonate update
// of a stream whose parts nobody reads forms its fixed sum from the terms.
template <bool HeadSum = true>
[[gnu::always_inline]] inline void FormStrengthParts(const Constants& c, const SumPlan& plan, const double* m,
                                                     StrengthParts& parts)
{
    if (!plan.strengthPlain)
    {
        parts.termsFormed = false;
        parts.head = ArrayStrengthPart<0, kStrengthHead>(plan, m, 0.0);
        for (int k = kStrengthTail; k < kStrengthCount; ++k)
            parts.tail[k - kStrengthTail] = StrengthTerm(c, plan, m[kStrength[k]], k);
        return;
    }
    // The terms value * charge / 1000 two at a time, then summed one by one in the order of
    // ArrayStrengthPart.
    const Pair thousand = {1000.0, 1000.0};
    double* head = parts.headTerms;
#pragma GCC unroll 8
    for (int e = Na; e <= X2; e += 2)
        StorePair(head + e, LoadPair(m + e) * LoadPair(plan.chargeOf + e) / thousand);
    StorePair(head + 12, LoadPair(m + Cl) * LoadPair(plan.chargeOf + Cl) / thousand);
#pragma GCC unroll 8
    for (int e = No3; e <= Y2; e += 2)
        StorePair(parts.tail + (e - No3), LoadPair(m + e) * LoadPair(plan.chargeOf + e) / thousand);
    if constexpr (HeadSum)
    {
        double sum = 0.0;
#pragma GCC unroll 16
        for (int k = 0; k < StrengthParts::HeadCount; ++k)
            sum += head[k];
        parts.head = sum;
    }
    parts.termsFormed = true;
}

// The strength sum (before halving) in the order of ArrayStrengthPart over every position,
// with the given carbonate and bicarbonate.
inline double StrengthSum(const Constants& c, const SumPlan& plan, const StrengthParts& parts, double co3,
                          double hco3)
{
    double sum = parts.head; // a sum begun at +0
    sum += StrengthTerm(c, plan, co3, kStrengthHead);
    sum += StrengthTerm(c, plan, hco3, kStrengthHead + 1);
    AddTailTerms<0>(sum, parts.tail);
    return sum;
}

// The terms of the strength sum but carbonate and bicarbonate, as FormStrengthParts forms them,
// summed pairwise (the sum FixedStrengthSum stands for).
[[gnu::always_inline]] inline double PairwiseFixedSum(const double* head, const double* tail)
{
    static_assert(StrengthParts::HeadCount == 14 && StrengthParts::TailCount == 10);
    const double a = ((head[0] + head[1]) + (head[2] + head[3])) + ((head[4] + head[5]) + (head[6] + head[7]));
    const double b = ((head[8] + head[9]) + (head[10] + head[11])) + (head[12] + head[13]);
    const double c = ((tail[0] + tail[1]) + (tail[2] + tail[3])) + ((tail[4] + tail[5]) + (tail[6] + tail[7]));
    const double d = tail[8] + tail[9];
    return (a + b) + (c + d);
}

// The fixed sum of a stream's values, from the terms FormStrengthParts left where it formed them.
[[gnu::always_inline]] inline double FixedSumOf(const Constants& c, const SumPlan& plan, const double* m,
                                                 const StrengthParts& parts)
{
    if (parts.termsFormed)
        return PairwiseFixedSum(parts.headTerms, parts.tail);
    double head[StrengthParts::HeadCount];
    for (int k = 0; k < kStrengthHead; ++k)
        head[k] = StrengthTerm(c, plan, m[kStrength[k]], k);
    return PairwiseFixedSum(head, parts.tail);
}

inline double IterationStrengthOf(const Constants& c, const SumPlan& plan, double fixedSum, double co3,
                                  double hco3)
{
    return (fixedSum + (StrengthTerm(c, plan, co3, kStrengthHead) + StrengthTerm(c, plan, hco3, kStrengthHead + 1))) *
           0.5;
}

// The solids of ArrayTds from the carbonate on, with the given carbonate and bicarbonate.
inline double TdsFromCarbonate(const SumPlan& p, const double* v, double head, double co3, double hco3)
{
    double sum = head;
    sum += co3 * p.tds[kTdsHead];
    sum += hco3 * p.tds[kTdsHead + 1];
#pragma GCC unroll 16
    for (int k = kTdsHead + 2; k < kTdsCount; ++k)
        sum += v[kTds[k]] * p.tds[k];
    return sum;
}

} // namespace

namespace
{
// The last steps of a complete carbonate update: pH, hydrogen, hydroxide and carbonate masses.
void CompleteTail(Stream& s, const CarbonateConstants& k);
} // namespace

// The carbonate update with its choices settled when it is compiled: the element iteration
// makes every one of its calls with fixed choices, thousands of times per design.
template <bool SolveFromTotal, bool Complete, bool Solids>
void UpdateCarbonateSpeciesAs(Stream& s, const CarbonateConstants& k, double totalCarbon, StrengthParts* parts)
{
    const Constants& c = Table();
    const SumPlan& plan = Plan();
    double* m = s.meql;
    if constexpr (Complete)
    {
        for (int i = 0; i < Ions::Count; ++i)
            s.mgl[i] = m[i] * c.massFactor[i];
        s.mgl[EtaPlus] = 0.0;
        s.mgl[MorPlus] = 0.0;
    }
    StrengthParts local;
    StrengthParts& strength = parts ? *parts : local;
    if (m[Hco3] > 0.0 && m[Co2] > 0.0)
    {
        m[Co3] = 0.0;
        // The sums before carbonate and the terms after bicarbonate stay as they are during the
        // iteration; the solids are those of the carbonate and bicarbonate the last round began
        // with.
        if (parts)
            FormStrengthParts(c, plan, m, strength);
        else
            FormStrengthParts<false>(c, plan, m, strength);
        const double fixedSum = FixedSumOf(c, plan, m, strength);
        double lastK1 = 0.0;
        int iterations = 0;
        double c3 = 0.0;
        double hco3 = 0.0;
        do
        {
            c3 = m[Co3];
            hco3 = m[Hco3];
            if constexpr (Complete)
            {
                s.mgl[Co3] = Mass(c, c3, Co3);
                if constexpr (SolveFromTotal)
                    s.mgl[Hco3] = Mass(c, hco3, Hco3);
            }
            s.ionicStrength = IterationStrengthOf(c, plan, fixedSum, c3, hco3);
            double kk1 = 0.0, kk2 = 0.0;
            ConditionalConstants(k, ActivityRoot(s.ionicStrength), kk1, kk2);
            // CarbonateStateFromCo2 on the stream; the pH of a stream of the iteration is
            // formed only if it is read.
            if constexpr (SolveFromTotal)
            {
                double h = 0.0;
                // A concentrate: its bicarbonate is large against its hydrogen, and the pH of
                // the plain root stands.
                bool bounded = false;
                if (CarbonateRootFromCo2(m[Co2], totalCarbon, kk1, kk2, 0.0, h, bounded))
                {
                    m[HPlus] = 1000.0 * h;
                    SetPh(s, h, Complete);
                    m[Hco3] = m[Co2] * kk1 / h;
                    m[Co3] = 2.0 * m[Hco3] * kk2 / h;
                }
            }
            else
            {
                m[HPlus] = 1000.0 * kk1 * m[Co2] / m[Hco3];
                lastK1 = kk1;
            }
            m[Co3] = 2.0 * m[Hco3] * 1000.0 * kk2 / m[HPlus];
            ++iterations;
        } while (iterations < 20 && !(c3 > 0.0) && std::fabs(c3 - m[Co3]) > 1e-6);
        if constexpr (!SolveFromTotal)
        {
            // The hydrogen is bounded by that of the CO2 alone (scarce bicarbonate); the
            // carbonate above keeps the plain hydrogen K1' co2 / hco3.
            m[HPlus] = HydrogenOfCo2AndBicarbonate(m[HPlus], lastK1, m[Co2], k.PureWaterKw());
            SetPh(s, m[HPlus] / 1000.0, Complete);
        }
        if constexpr (Solids)
            s.tds = TdsFromCarbonate(plan, m, ArrayTds<0, kTdsHead>(plan, m, 0.0), c3, hco3);
    }
    else
    {
        if constexpr (Solids)
            s.tds = ArrayTds<0, kTdsCount>(plan, m, 0.0);
        FormStrengthParts(c, plan, m, strength);
        s.ionicStrength = StrengthSum(c, plan, strength, m[Co3], m[Hco3]) * 0.5;
    }

    if constexpr (Complete)
        CompleteTail(s, k);
}

template void UpdateCarbonateSpeciesAs<false, false, false>(Stream&, const CarbonateConstants&, double,
                                                            StrengthParts*);
template void UpdateCarbonateSpeciesAs<false, false, true>(Stream&, const CarbonateConstants&, double,
                                                           StrengthParts*);
template void UpdateCarbonateSpeciesAs<false, true, false>(Stream&, const CarbonateConstants&, double,
                                                           StrengthParts*);
template void UpdateCarbonateSpeciesAs<false, true, true>(Stream&, const CarbonateConstants&, double,
                                                          StrengthParts*);
template void UpdateCarbonateSpeciesAs<true, false, false>(Stream&, const CarbonateConstants&, double,
                                                           StrengthParts*);
template void UpdateCarbonateSpeciesAs<true, false, true>(Stream&, const CarbonateConstants&, double,
                                                          StrengthParts*);
template void UpdateCarbonateSpeciesAs<true, true, false>(Stream&, const CarbonateConstants&, double,
                                                          StrengthParts*);
template void UpdateCarbonateSpeciesAs<true, true, true>(Stream&, const CarbonateConstants&, double,
                                                         StrengthParts*);

double FixedStrengthSum(const Ions& meql)
{
    const Constants& c = Table();
    const SumPlan& plan = Plan();
    double m[Ions::Count];
    for (int i = 0; i < Ions::Count; ++i)
        m[i] = Value(meql, i);
    StrengthParts parts;
    FormStrengthParts(c, plan, m, parts);
    return FixedSumOf(c, plan, m, parts);
}

double IterationStrength(double fixedSum, double co3, double hco3)
{
    return IterationStrengthOf(Table(), Plan(), fixedSum, co3, hco3);
}

void CompleteCarbonateSpecies(Stream& s, const CarbonateConstants& k)
{
    const Constants& c = Table();
    for (int i = 0; i < Ions::Count; ++i)
        s.mgl[i] = s.meql[i] * c.massFactor[i];
    s.mgl[EtaPlus] = 0.0;
    s.mgl[MorPlus] = 0.0;
    CompleteTail(s, k);
}

namespace
{

void CompleteTail(Stream& s, const CarbonateConstants& k)
{
    const Constants& c = Table();
    double* m = s.meql;
    ResolvePh(s);
    s.mgl[HPlus] = Mass(c, m[HPlus], HPlus);
    const double lnKw = LnIonProductOfWater(IonProductOfWaterTerms{k.lnKwA, k.lnKwB}, s.tds / 1000.0);
    m[OhMinus] = 1000.0 * Pow10(s.ph + lnKw / kLn10);
    s.mgl[OhMinus] = Mass(c, m[OhMinus], OhMinus);
    s.mgl[Co3] = Mass(c, m[Co3], Co3);
}

} // namespace

namespace
{

// What the concentration of each entry is multiplied by before its division by 1000: 0.5 for
// a charge of 2 (value * 0.5 / 1000), 1 else (exact: value * 1 is value).
struct HalfOfDivalent
{
    alignas(16) double factor[Ions::Count];
    constexpr HalfOfDivalent() : factor()
    {
        for (double& f : factor)
            f = 1.0;
        for (std::size_t k = 0; k < std::size(kStrength); ++k)
            if (kStrengthCharge[k] == 2)
                factor[kStrength[k]] = 0.5;
    }
};

// What a strength term value * z / 1000 is multiplied by to give the concentration of the
// osmotic sum: 1 for a charge of 1 (the same division), 1/4 for a charge of 2: (value * 2) / 1000
// is 4 (value * 0.5 / 1000) exactly, scaling by powers of two being exact between the least
// normal number and the largest (ConcentrationsFromTerms checks the divalent values for that).
// The entries of charge 0 and 3 are formed from their values.
struct TermToConcentration
{
    alignas(16) double factor[Ions::Count];
    constexpr TermToConcentration() : factor()
    {
        for (double& f : factor)
            f = 1.0;
        for (std::size_t k = 0; k < std::size(kStrength); ++k)
            if (kStrengthCharge[k] == 2)
                factor[kStrength[k]] = 0.25;
    }
};

constexpr HalfOfDivalent kHalf;
constexpr TermToConcentration kToConcentration;

// The concentrations of the osmotic sum from the strength terms of the stream's ions (carbonate
// and bicarbonate, and the entries of charge 0, from their values v). False, with nothing
// written, when a divalent value lies where the scaling above would not be exact.
bool ConcentrationsFromTerms(const double* v, const StrengthParts& parts, double* conc)
{
    // |v| is 0 or lies in (1e-290, 1e290), for the divalent entries in pairs of neighbours
    // (sulphate twice) at once; |v| clears the sign bit, as fabs does.
    using Bits = std::uint64_t __attribute__((vector_size(2 * sizeof(std::uint64_t))));
    static_assert(Mg == Ca + 1 && Ba == Sr + 1 && Mn == Fe2 + 1);
    constexpr std::uint64_t kMagnitude = ~(std::uint64_t{1} << 63);
    const Bits magnitude = {kMagnitude, kMagnitude};
    const Pair zero = {0.0, 0.0};
    const Pair tiny = {1e-290, 1e-290};
    const Pair huge = {1e290, 1e290};
    const auto inside = [&](Pair value)
    {
        const Pair a = reinterpret_cast<Pair>(reinterpret_cast<Bits>(value) & magnitude);
        return (a == zero) | ((a > tiny) & (a < huge));
    };
    const Pair so4 = {v[So4], v[So4]};
    const auto all = inside(LoadPair(v + Ca)) & inside(LoadPair(v + Sr)) & inside(LoadPair(v + Fe2)) & inside(so4);
    if (!(all[0] && all[1]))
        return false;
    const TermToConcentration& toConc = kToConcentration;
    const HalfOfDivalent& half = kHalf;
    const Pair thousand = {1000.0, 1000.0};
#pragma GCC unroll 8
    for (int e = Na; e <= X2; e += 2)
        StorePair(conc + e, LoadPair(parts.headTerms + e) * LoadPair(toConc.factor + e));
    StorePair(conc + Cl, LoadPair(parts.headTerms + 12) * LoadPair(toConc.factor + Cl));
    static_assert(Co3 == Cl + 2 && Hco3 == Co3 + 1 && No3 == Hco3 + 1 && Sio2 == No3 + 2 && B == Sio2 + 1);
    StorePair(conc + Co3, LoadPair(v + Co3) * LoadPair(half.factor + Co3) / thousand);
    const double* tail = parts.tail;
    StorePair(conc + No3, LoadPair(tail + 0) * LoadPair(toConc.factor + No3));
    StorePair(conc + Sio2, LoadPair(v + Sio2) * LoadPair(half.factor + Sio2) / thousand);
#pragma GCC unroll 8
    for (int e = Po4; e <= Y2; e += 2)
        StorePair(conc + e, LoadPair(tail + (e - No3)) * LoadPair(toConc.factor + e));
    return true;
}

// The activity sum of OsmoticFrom over positions [K, end) with the charges above, from the
// concentrations by entry (conc): a charge of 0 counts as 1. Without the trivalent ions (every
// one of them 0) their terms, each a zero, are left out: adding a zero leaves a sum that began
// at +0 as it is (AddUnlessZero, which leaves out the other zero terms as they come).
template <int K, bool Trivalent>
inline double ActivitySum(const double* conc, const double (&coefficient)[4], double activity)
{
    if constexpr (K == static_cast<int>(std::size(kStrength)))
        return activity;
    else
    {
        constexpr int z = kStrengthCharge[K];
        if constexpr (z <= 2 || Trivalent)
            AddTerm<K>(activity, conc[kStrength[K]] * coefficient[z]);
        return ActivitySum<K + 1, Trivalent>(conc, coefficient, activity);
    }
}

} // namespace

double OsmoticPressure(const Stream& s, double temperatureCelsius, const StrengthParts* parts)
{
    // OsmoticFrom with the branches of each entry settled once: every entry of the sum is in
    // the table with the charge the unrolled sum is written for (else the general form).
    static const bool plain = TableHasTheseCharges();
    const double* v = s.meql;
    const double strength =
        parts ? StrengthSum(Table(), Plan(), *parts, v[Co3], v[Hco3]) * 0.5 : ArrayStrength(v);
    if (!plain)
        return OsmoticFrom([&](int e) { return v[e]; }, strength, temperatureCelsius);
    const double i = strength > 0.0 ? strength : 0.0;
    const double root = std::sqrt(i);
    const double term = root / (root + 1.0) - 0.2 * i;
    // exp(-0.509 z z term) for z = 1, 2, 3; a charge of 0 counts as 1. The trivalent one is
    // needed only for a trivalent ion present, or where it would not be finite (0 times it
    // would not be 0).
    const double monovalent = std::exp(-0.509 * 1.0 * 1.0 * term);
    const double trivalentExponent = -0.509 * 3.0 * 3.0 * term;
    static_assert(As5 == As3 + 1);
    const Pair zero = {0.0, 0.0};
    const Pair alPo4 = {v[Al], v[Po4]};
    const auto present = (alPo4 != zero) | (LoadPair(v + As3) != zero);
    const bool trivalent = present[0] || present[1] || !(trivalentExponent < 700.0);
    const double coefficient[4] = {monovalent, monovalent, std::exp(-0.509 * 2.0 * 2.0 * term),
                                   trivalent ? std::exp(trivalentExponent) : 0.0};
    // The concentrations value / 1000 (value * 0.5 / 1000 for a charge of 2) two at a time over
    // the runs of the entries; those of the charge of 3 are value / 3 / 1000.
    const HalfOfDivalent& half = kHalf;
    const Pair thousand = {1000.0, 1000.0};
    alignas(16) double conc[Ions::Count];
    if (!(parts && parts->termsFormed && ConcentrationsFromTerms(v, *parts, conc)))
    {
#pragma GCC unroll 8
        for (int e = Na; e <= X2; e += 2)
            StorePair(conc + e, LoadPair(v + e) * LoadPair(half.factor + e) / thousand);
#pragma GCC unroll 8
        for (int e = Cl; e <= Y2; e += 2)
            StorePair(conc + e, LoadPair(v + e) * LoadPair(half.factor + e) / thousand);
    }
    if (trivalent)
        for (int e : {Al, Po4, As3, As5})
            conc[e] = v[e] / 3.0 / 1000.0;
    const double activity =
        trivalent ? ActivitySum<0, true>(conc, coefficient, 0.0) : ActivitySum<0, false>(conc, coefficient, 0.0);
    return (temperatureCelsius + 273.15) * 0.09 * activity * 100.0;
}

void BalanceProportionally(Stream& s)
{
    double* v = s.meql;
    const double c = SumOf(v, kCations);
    const double a = SumOf(v, kAnions);
    s.sumCations = c;
    s.sumAnions = a;
    const double d = (c - a) * 0.5;
    if (!(std::fabs(d) > (c + a) * 0.001))
        return;
    // Each adjusted entry moves by d times its share of its side, v / c or v / a (0 for a side
    // without a positive sum). The adjusted entries lie in runs of the storage order (sodium to
    // aluminium, chloride to fluoride, phosphate to arsenate): two at a time, the same operations.
    static_assert(kAdjustedCations[0] == Na && kAdjustedCations[9] == Al && Al - Na == 9);
    static_assert(kAdjustedAnions[0] == Cl && kAdjustedAnions[5] == F && F - Cl == 5);
    static_assert(kAdjustedAnions[6] == Po4 && kAdjustedAnions[9] == As5 && As5 - Po4 == 3);
    const Pair dd = {d, d};
    const auto adjust = [&](int first, int last, double sum, bool down)
    {
        const Pair sums = {sum, sum};
        for (int e = first; e < last; e += 2)
        {
            const Pair share = sum > 0.0 ? LoadPair(v + e) / sums : Pair{0.0, 0.0};
            const Pair moved = down ? LoadPair(v + e) - dd * share : LoadPair(v + e) + dd * share;
            StorePair(v + e, moved);
        }
    };
    adjust(Na, Al + 1, c, true);
    adjust(Cl, F + 1, a, false);
    adjust(Po4, As5 + 1, a, false);
}

namespace
{

// The entries the ion-set sum adds (all but eta, mor and the two balance entries).
constexpr int kArithmetic[] = {Na, Ca,  Mg,   K,   Sr,  Ba, Nh4, Fe2, Mn, Al, X1, X2, HPlus, Cl, So4,
                               Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5, Y1, Y2, OhMinus, Co2};

bool IsMeql(const IonValue& v)
{
    return v.unit.IsMeql();
}

} // namespace

bool AddScaled(double* sum, double weight, const Ions& ions)
{
    for (int e : kArithmetic)
        if (!IsMeql(At(ions, e)))
            return false;
    for (int e : kArithmetic)
        sum[e] += Value(ions, e) * weight;
    return true;
}

void SettleMixedPermeate(const double* mixed, Liquid& liquid)
{
    Stream s;
    for (int i = 0; i < Ions::Count; ++i)
        s.meql[i] = mixed[i];
    s.ph = liquid.ph;
    s.tds = liquid.tds;
    s.ionicStrength = liquid.ionicStrength;
    const CarbonateConstants k(liquid.temperature.GetKelvin());
    UpdateCarbonateSpecies(s, k, false, 0.0);
    BalanceProportionally(s);
    UpdateCarbonateSpecies(s, k, false, 0.0);
    s.osmoticPressure = OsmoticPressure(s, liquid.temperature.GetCelsius());
    static const Ions meql;
    s.WriteTo(liquid, meql);
}

} // namespace ionkernel

#include "IonKernel.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "IonKernelInternal.h"

namespace ionkernel
{

using namespace internal;

namespace
{

// The passing ions but carbonate and bicarbonate, class by class (monovalent, uncharged,
// divalent, trivalent), with the positions of their passage coefficients.
struct RoundEntry
{
    int entry;
    int index;
};
using PC = IonPassageCoefficients;
constexpr RoundEntry kRoundEntries[RoundSums::Count] = {
    {Na, PC::Na},   {K, PC::K},   {Nh4, PC::Nh4}, {Cl, PC::Cl},   {No3, PC::No3}, {F, PC::F},     {Br, PC::Br},
    {Sio2, PC::Sio2}, {B, PC::B},
    {Ca, PC::Ca},   {Mg, PC::Mg}, {Sr, PC::Sr},   {Ba, PC::Ba},   {Fe2, PC::Fe2}, {Mn, PC::Mn},   {So4, PC::So4},
    {Al, PC::Al},   {Po4, PC::Po4}, {As3, PC::As3}, {As5, PC::As5}};
// Where each class begins in that order, and where the last one ends.
constexpr int kClassBegin[RoundSums::Trivalent + 2] = {0, 7, 9, 16, 20};

// Charge of an entry of the strength sum (kStrengthCharge by entry; -1 outside the sum).
constexpr int ChargeOf(int entry)
{
    for (std::size_t k = 0; k < std::size(kStrength); ++k)
        if (kStrength[k] == entry)
            return kStrengthCharge[k];
    return -1;
}

constexpr bool ClassesByCharge()
{
    constexpr int charge[] = {1, 0, 2, 3};
    for (int c = 0; c <= RoundSums::Trivalent; ++c)
        for (int n = kClassBegin[c]; n < kClassBegin[c + 1]; ++n)
            if (ChargeOf(kRoundEntries[n].entry) != charge[c])
                return false;
    return true;
}
static_assert(ClassesByCharge(), "the round entries are not ordered by their charge class");

// The sum of the entries of one class in their order, from 0: the same additions as a loop over
// the class, written out (the classes are known when compiling; a loop over the class bounds
// costs a test and a jump per entry).
template <int Class, int... N> inline double ClassSumOf(const double* v, std::integer_sequence<int, N...>)
{
    double sum = 0.0;
    ((sum += v[kClassBegin[Class] + N]), ...);
    return sum;
}
template <int Class> inline double ClassSum(const double* v)
{
    return ClassSumOf<Class>(v, std::make_integer_sequence<int, kClassBegin[Class + 1] - kClassBegin[Class]>{});
}
// The four class sums of the values in round-entry order.
inline void ClassSums(const double* v, double* sums)
{
    sums[RoundSums::Monovalent] = ClassSum<RoundSums::Monovalent>(v);
    sums[RoundSums::Uncharged] = ClassSum<RoundSums::Uncharged>(v);
    sums[RoundSums::Divalent] = ClassSum<RoundSums::Divalent>(v);
    sums[RoundSums::Trivalent] = ClassSum<RoundSums::Trivalent>(v);
}

// The osmotic pressure of the class sums (monovalent and uncharged ions take the activity
// coefficient of a charge of 1, the divalent ones its fourth power, the trivalent ones their own).
double OsmoticOfSums(double monovalent, double uncharged, double divalent, double trivalent, double co3,
                     double hco3, bool trivalentPresent, double celsius, RoundMemory& memory, bool& ok)
{
    const double one = monovalent + hco3;
    const double two = divalent + co3;
    const double strength = (one + 2.0 * two + 3.0 * trivalent) * 0.0005;
    const double i = strength > 0.0 ? strength : 0.0;
    const double root = std::sqrt(i);
    const double term = root / (root + 1.0) - 0.2 * i;
    const double trivalentExponent = -0.509 * 9.0 * term;
    if (!(trivalentExponent < 700.0))
    {
        ok = false;
        return 0.0;
    }
    const double exponent = -0.509 * term;
    const double c1 = ExpFrom(exponent, memory.activityExponent, memory.activityPower);
    memory.activityExponent = exponent;
    memory.activityPower = c1;
    const double c1Squared = c1 * c1;
    const double c2 = c1Squared * c1Squared;
    const double c3 = trivalentPresent ? std::exp(trivalentExponent) : 0.0;
    const double activity = ((one + uncharged) * c1 + two * (0.5 * c2) + trivalent * (c3 / 3.0)) * 0.001;
    ok = true;
    return (celsius + 273.15) * 0.09 * activity * 100.0;
}

// The mass factor of each round entry, in round order.
struct RoundMasses
{
    alignas(16) double factor[RoundSums::Count];
    RoundMasses()
    {
        const Constants& c = Table();
        for (int n = 0; n < RoundSums::Count; ++n)
            factor[n] = c.massFactor[kRoundEntries[n].entry];
    }
};

} // namespace

void FormRoundSums(const double* feed, const IonPassageCoefficients& coefficients, RoundSums& sums)
{
    static const bool plain = TableHasTheseCharges() && Plan().strengthPlain;
    sums.usable = false;
    if (!plain)
        return;
    // The mass factors in round order are those of the table: formed once.
    static const RoundMasses masses;
    const double* k = coefficients.Values();
    double lowest = std::min(0.0, k[PC::Hco3]);
    // Unrolled: the entries and coefficient positions are constants, read as fixed offsets.
#pragma GCC unroll 20
    for (int n = 0; n < RoundSums::Count; ++n)
    {
        sums.coefficient[n] = k[kRoundEntries[n].index];
        sums.value[n] = feed[kRoundEntries[n].entry];
        lowest = std::min(lowest, std::min(sums.coefficient[n], sums.value[n]));
    }
    std::memcpy(sums.mass, masses.factor, sizeof sums.mass);
    double solids = 0.0;
#pragma GCC unroll 20
    for (int n = 0; n < RoundSums::Count; ++n)
        solids += sums.value[n] * sums.mass[n];
    ClassSums(sums.value, sums.feed);
    sums.feed[RoundSums::Solids] = solids;
    sums.trivalent = feed[Al] != 0.0 || feed[Po4] != 0.0 || feed[As3] != 0.0 || feed[As5] != 0.0;
    sums.feedHco3 = feed[Hco3];
    sums.hco3Coefficient = k[PC::Hco3];
    sums.co2 = feed[Co2];
    // Negative values or coefficients would let the sums cancel where the ions do not.
    sums.usable = lowest >= 0.0 && std::isfinite(solids);
}

namespace
{

// The class sums and the solids of the permeate at the passage factor g: each passage g k at most
// 0.999, as PermeateWithPassage caps it. Not inlined into the round: there the compiler reads all
// the sums' arrays ahead of the round's first tests and, short of registers, copies them to the
// stack and back.
[[gnu::noinline]] void PermeateSums(const RoundSums& s, double g, double* permeate)
{
    const Pair cap = {0.999, 0.999};
    const Pair gg = {g, g};
    alignas(16) double passed[RoundSums::Count];
    Pair solidsPair = {0.0, 0.0};
    for (int n = 0; n < RoundSums::Count; n += 2)
    {
        const Pair p = AtMost(gg * LoadPair(s.coefficient + n), cap) * LoadPair(s.value + n);
        StorePair(passed + n, p);
        solidsPair += p * LoadPair(s.mass + n);
    }
    ClassSums(passed, permeate);
    permeate[RoundSums::Solids] = solidsPair[0] + solidsPair[1];
}

// What the carbonate updates of a round's streams write (CarbonateOnSums).
struct RoundCarbonate
{
    double permeateCo3, permeateHydrogen, permeateStrength;
    double co3, hco3, hydrogen, strength; // of the concentrate
};

// A round on the sums: the concentrate's osmotic pressure and solids, or (with carbonate) what
// the carbonate updates of both streams write.
bool RoundCore(const RoundSums& s, const CarbonateConstants& k, double feedCarbon, double recovery,
               double passageFactor, double celsius, RoundMemory& memory, double& concentrateOsmotic,
               double& concentrateTds, RoundCarbonate* carbonate)
{
    if (!s.usable)
        return false;
    const double r = recovery;
    const double inv = 1.0 / (1.0 - r);
    const double mean = 0.5 * (inv + 1.0);
    const double g = passageFactor * mean;
    if (!(g >= 0.0) || !(r < 1.0))
        return false;
    double permeate[RoundSums::ClassCount];
    PermeateSums(s, g, permeate);
    const double c = s.co2;
    const double pHco3 = std::min(0.999, g * s.hco3Coefficient) * s.feedHco3;
    if (!(pHco3 > 0.0 && c > 0.0))
        return false;

    // The concentrate's sums, and the strength its carbonate update begins with (the permeate's
    // carbonate below moves only its total carbon).
    double cs[RoundSums::ClassCount];
    for (int i = 0; i < RoundSums::ClassCount; ++i)
        cs[i] = (s.feed[i] - r * permeate[i]) * inv;
    const double cHco3 = (s.feedHco3 - r * pHco3) * inv;
    if (!(cHco3 > 0.0))
        return false;
    const double fixed = (cs[RoundSums::Monovalent] + 2.0 * cs[RoundSums::Divalent] + 3.0 * cs[RoundSums::Trivalent]) *
                         0.001;
    double exponent = 0.5 * kLn10 * ActivityRoot((fixed + cHco3 * 0.001) * 0.5);
    double e = ExpFrom(exponent, memory.concentrateExponent, memory.concentratePower);

    // Permeate carbonate from CO2 and bicarbonate: at most two rounds, the first with no
    // carbonate (co3 = 2 hco3 K2' / [H] with [H] = K1' co2 / hco3, K2'/K1' = (K2/K1) 10^(1.5 r)).
    const double p1 = permeate[RoundSums::Monovalent];
    const double p2 = permeate[RoundSums::Divalent];
    const double p3 = permeate[RoundSums::Trivalent];
    const double permeateFixed = (p1 + 2.0 * p2 + 3.0 * p3) * 0.001;
    const double co3Factor = 2.0 * pHco3 * pHco3 * k.k2 / (k.k1 * c);
    double permeateExponent = 1.5 * kLn10 * ActivityRoot((permeateFixed + pHco3 * 0.001) * 0.5);
    double permeatePower = ExpFrom(permeateExponent, memory.permeateExponent, memory.permeatePower);
    double pCo3 = co3Factor * permeatePower;
    double permeateStrength = (permeateFixed + pHco3 * 0.001) * 0.5;
    if (std::fabs(pCo3) > 1e-6)
    {
        permeateStrength = (permeateFixed + (pCo3 * 2.0 + pHco3) * 0.001) * 0.5;
        const double next = 1.5 * kLn10 * ActivityRoot(permeateStrength);
        permeatePower = ExpFrom(next, permeateExponent, permeatePower);
        permeateExponent = next;
        pCo3 = co3Factor * permeatePower;
    }
    memory.permeateExponent = permeateExponent;
    memory.permeatePower = permeatePower;
    const double ct = c + (feedCarbon - c - r * (0.5 * pCo3 + pHco3)) * inv;
    if (!(ct > c))
        return false;

    // Carbonate from the total carbon: [H] = a + sqrt(a^2 + 2 a K2') with a = c K1' / (2 (ct - c)).
    const double q = c * k.k1 / (2.0 * (ct - c));
    double c3 = 0.0, h3 = cHco3; // values a round begins with
    double co3 = 0.0, hco3 = cHco3, hydrogen = 0.0;
    double strength = (fixed + cHco3 * 0.001) * 0.5;
    for (int round = 0; round < 2; ++round)
    {
        if (round > 0)
        {
            strength = (fixed + (c3 * 2.0 + h3) * 0.001) * 0.5;
            const double next = 0.5 * kLn10 * ActivityRoot(strength);
            e = ExpFrom(next, exponent, e);
            exponent = next;
        }
        const double e2 = e * e;
        const double kk2 = k.k2 * (e2 * e2);
        const double a = q * e;
        const double h = a + std::sqrt(a * (a + 2.0 * kk2));
        if (!(h > 0.0 && std::isfinite(h)))
            return false;
        hydrogen = h;
        const double invH = 1.0 / h;
        hco3 = c * k.k1 * e * invH;
        co3 = 2.0 * hco3 * kk2 * invH;
        // A second round only after one that began with no carbonate and found some.
        if (round > 0 || !(std::fabs(co3) > 1e-6))
            break;
        c3 = co3;
        h3 = hco3;
    }
    memory.concentrateExponent = exponent;
    memory.concentratePower = e;
    if (carbonate)
    {
        // [H] of the permeate: K1' co2 / hco3 in mmol/l, K1' = K1 10^(r / 2), bounded by that of
        // its CO2 alone where the bicarbonate is scarce. The carbonate keeps the plain
        // [H] (UpdateCarbonateSpecies), so that the rounds before need no [H].
        const double kk1 = k.k1 * std::cbrt(permeatePower);
        const double permeateHydrogen =
            HydrogenOfCo2AndBicarbonate(1000.0 * kk1 * c / pHco3, kk1, c, k.PureWaterKw());
        *carbonate = {pCo3, permeateHydrogen, permeateStrength, co3, hco3, hydrogen, strength};
        return std::isfinite(carbonate->permeateHydrogen);
    }
    const Constants& t = Table();
    const double tds = cs[RoundSums::Solids] + c3 * t.massFactor[Co3] + h3 * t.massFactor[Hco3];
    bool ok = false;
    const double osmotic = OsmoticOfSums(cs[RoundSums::Monovalent], cs[RoundSums::Uncharged], cs[RoundSums::Divalent],
                                         cs[RoundSums::Trivalent], co3, hco3, s.trivalent, celsius, memory, ok);
    if (!ok || !std::isfinite(osmotic) || !std::isfinite(tds))
        return false;
    concentrateOsmotic = osmotic;
    concentrateTds = tds;
    return true;
}

} // namespace

bool RoundOnSums(const RoundSums& s, const CarbonateConstants& k, double feedCarbon, double recovery,
                 double passageFactor, double celsius, RoundMemory& memory, double& concentrateOsmotic,
                 double& concentrateTds)
{
    return RoundCore(s, k, feedCarbon, recovery, passageFactor, celsius, memory, concentrateOsmotic, concentrateTds,
                     nullptr);
}

bool CarbonateOnSums(const RoundSums& sums, const CarbonateConstants& k, double feedCarbon, double recovery,
                     double passageFactor, RoundMemory& memory, Stream& permeate, Stream& concentrate)
{
    RoundCarbonate c{};
    double unusedOsmotic = 0.0, unusedTds = 0.0;
    if (!RoundCore(sums, k, feedCarbon, recovery, passageFactor, 0.0, memory, unusedOsmotic, unusedTds, &c))
        return false;
    // The streams' own bicarbonate and CO2 decide whether their updates move the carbonate.
    if (!(permeate.meql[Hco3] > 0.0 && permeate.meql[Co2] > 0.0 && concentrate.meql[Hco3] > 0.0 &&
          concentrate.meql[Co2] > 0.0))
        return false;
    permeate.meql[Co3] = c.permeateCo3;
    permeate.meql[HPlus] = c.permeateHydrogen;
    permeate.ionicStrength = c.permeateStrength;
    SetPh(permeate, c.permeateHydrogen / 1000.0, false);
    concentrate.meql[Co3] = c.co3;
    concentrate.meql[Hco3] = c.hco3;
    concentrate.meql[HPlus] = 1000.0 * c.hydrogen;
    concentrate.ionicStrength = c.strength;
    SetPh(concentrate, c.hydrogen, false);
    return true;
}

} // namespace ionkernel

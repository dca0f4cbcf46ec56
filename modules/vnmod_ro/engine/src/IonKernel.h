#pragma once
// Fast forms of the ion-set properties that the element iteration needs thousands of times
// per design: the same arithmetic, in the same order, as the Ions operations of vncore, with
// the ion-table constants looked up once instead of by key for every entry.

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include <vncore/Ions.h>
#include <vncore/Liquid.h>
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
    // weight, or 1 for an entry not in the table: value * massFactor is MeqlToMgl bit for bit.
    double massFactor[Ions::Count];
    // equivalent conductivity, or 1 for an entry not in the table (value * it is the conductance).
    double conductanceFactor[Ions::Count];

    Constants();
};

inline const Constants& Table()
{
    static const Constants constants;
    return constants;
}

constexpr double kLn10 = 2.302585092994046;

// 10^x as the membrane chemistry forms it.
inline double Pow10(double x)
{
    return std::exp(x * kLn10);
}

// Hydrogen, pH, bicarbonate and carbonate from the CO2 c (meq/l) and the total inorganic
// carbon ct (mmol/l): [H] is the positive root of B[H]^2 - c K1 [H] - c K1 K2 = 0 with
// B = ct - c. False, with nothing written, when no positive root exists.
// kw: the ion product of water (mol/l)^2; with it a root above the hydrogen of the CO2 alone
// (scarce bicarbonate) is bounded by it (HydrogenBoundedByCo2Alone), the CO2 stays c and the
// bicarbonate and carbonate share ct - c, so that no carbon is gained; 0 for the plain root.
bool CarbonateStateFromCo2(double c, double ct, double k1, double k2, double kw, double& hPlus, double& ph,
                           double& hco3, double& co3);

// Hydrogen in meq/l of a water from its CO2 and bicarbonate (meq/l): hydrogen = 1000 K1 co2 / hco3
// as given, but never above the hydrogen of the CO2 alone (HydrogenBoundedByCo2Alone).
// Unchanged, bit for bit, where it does not exceed it.
inline double HydrogenOfCo2AndBicarbonate(double hydrogen, double k1, double co2, double kw)
{
    const double h0 = hydrogen / 1000.0;
    if (!(h0 * h0 > kw))
        return hydrogen;
    return 1000.0 * HydrogenBoundedByCo2Alone(h0, k1, co2, kw);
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
// Ions::CalculateConductivity at the temperature and at 25 degC, from one sum of the conductances
// (the sum does not depend on the temperature).
void Conductivities(const Ions& meql, double temperatureCelsius, double& conductivity, double& conductivity25);

// The dissolved solids and the ionic strength in two parts: the part of the entries before
// carbonate, which the carbonate iteration leaves alone, and the rest, added to that part in
// the same order as the whole sums add them. TdsRest(m, TdsHead(m)) == Tds(m), bit for bit.
double TdsHead(const Ions& meql);
double TdsRest(const Ions& meql, double head);
double IonicStrengthHead(const Ions& meql);
double IonicStrengthRest(const Ions& meql, double head);

// The ionic strength of the carbonate iteration. The terms that the iteration leaves alone (all
// but carbonate and bicarbonate) are summed once, pairwise, and each round adds the carbonate
// and bicarbonate of the moment to that sum: every round waits for its strength, and the sum in
// the order of IonicStrength would keep it waiting for some twenty additions in a row. The
// value differs from IonicStrength of the same ions by rounding only.
double FixedStrengthSum(const Ions& meql);
double IterationStrength(double fixedSum, double co3, double hco3);

// Gives an entry the unit text "meq/l".
inline void MarkMeql(IonValue& value)
{
    value.unit = IonUnit();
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

// ---------------------------------------------------------------------------------------
// A stream of the element iteration held in plain arrays: the iteration forms permeate and
// concentrate some ten times per element and only the last ones are kept, so it works here and
// writes the result into its liquids once. Every operation repeats the arithmetic of the
// liquid operation it stands for, in the same order, so that the written liquids are those
// the liquid operations would have left, bit for bit.

// What the carbonate update needs of the water besides its ions: constants of its temperature.
struct CarbonateConstants
{
    double kelvin = 0.0;
    double pK1 = 0.0; // CarbonicAcidPK1(kelvin)
    double pK2 = 0.0; // CarbonicAcidPK2(kelvin)
    double lnKwA = 0.0, lnKwB = 0.0; // IonProductOfWaterAt(kelvin)
    double k1 = 0.0; // 10^-pK1
    double k2 = 0.0; // 10^-pK2

    explicit CarbonateConstants(double temperatureKelvin);
    // Constants formed before for this temperature (k1 and k2 as ThermodynamicK gives them).
    CarbonateConstants(double temperatureKelvin, double pk1, double pk2, double kwA, double kwB, double kOne,
                       double kTwo)
        : kelvin(temperatureKelvin), pK1(pk1), pK2(pk2), lnKwA(kwA), lnKwB(kwB), k1(kOne), k2(kTwo)
    {
    }
    // The ion product of pure water at kelvin, e^lnKwA: the water's own protons, beside which
    // those of its CO2 are counted.
    double PureWaterKw() const
    {
        // A design has one temperature: the last ion product a thread formed serves again.
        thread_local double a = 0.0, kw = 1.0;
        if (std::bit_cast<std::uint64_t>(a) != std::bit_cast<std::uint64_t>(lnKwA))
        {
            a = lnKwA;
            kw = std::exp(lnKwA);
        }
        return kw;
    }
};

// 10^-pK of a constant at zero ionic strength.
inline double ThermodynamicK(double pK)
{
    return Pow10(-pK);
}

// The activity term r of the carbonic-acid constants at an ionic strength (mol/l):
// CarbonicAcidActivityRoot, inline for the carbonate iteration.
inline double ActivityRoot(double ionicStrength)
{
    const double s = std::sqrt(ionicStrength > 0.0 ? ionicStrength : 0.0);
    return s / (1.0 + 1.4 * s);
}

// The conditional constants K1' = 10^-(pK1 - 0.5 r) and K2' = 10^-(pK2 - 2 r) of the
// carbonate update, from one power of ten: K1' = K1 e and K2' = K2 e^4 with e = 10^(0.5 r).
inline void ConditionalConstants(const CarbonateConstants& k, double r, double& kk1, double& kk2)
{
    const double e = Pow10(0.5 * r);
    const double e2 = e * e;
    kk1 = k.k1 * e;
    kk2 = k.k2 * (e2 * e2);
}

struct Stream
{
    double meql[Ions::Count] = {};
    double mgl[Ions::Count] = {};
    double tds = 0.0;
    double ionicStrength = 0.0;
    double ph = 0.0;
    // A pH not formed yet: -lg(phArgument) (streams of the iteration whose pH nobody reads).
    double phArgument = 0.0;
    bool phPending = false;
    double osmoticPressure = 0.0;
    double sumCations = 0.0; // as left by a balance (0 before one)
    double sumAnions = 0.0;

    // The values of a liquid (ions, solids, strength, pH, osmotic pressure).
    void Take(const Liquid& liquid);
    // Take but the mass values, and those alone.
    void TakeAllButMasses(const Liquid& liquid);
    void TakeMasses(const Liquid& liquid);
    // A copy of another stream but its mass values.
    void CopyAllButMasses(const Stream& other);
    // Writes the stream into a liquid as the passage operations and the carbonate update leave
    // it: every ion entry in meq/l except hydrogen, hydroxide and CO2, which carry the unit texts
    // of the feed they were copied from; mass values in "meq/l" texts as Ions::ToMgl gives them.
    void WriteTo(Liquid& liquid, const Ions& feed) const;
};

// PermeateWithPassageInto and ConcentrateFromPermeateInto on arrays (feed: meql values).
void PermeateWithPassage(const double* feed, const IonPassageCoefficients& coefficients, double recovery,
                         double passageFactor, Stream& result);
void ConcentrateFromPermeate(const double* feed, const Stream& permeate, double recovery, Stream& result);

// The terms of the ionic strength that the carbonate update does not move: the sum of the
// entries before carbonate and each term of the entries after bicarbonate. The strength of
// the stream is formed from them and the carbonate and bicarbonate of the moment.
struct StrengthParts
{
    static constexpr int HeadCount = 14;
    static constexpr int TailCount = 10;
    double head;
    double tail[TailCount];
    // The terms of the head (sodium to X2, chloride, sulphate) one by one, when formed (the
    // osmotic pressure takes its concentrations from them instead of dividing again).
    bool termsFormed = false;
    alignas(16) double headTerms[HeadCount];
};

// Liquid::UpdateCarbonateSpecies. Without complete the mass values and the hydroxide are left
// as they were: the element iteration forms streams it only reads ions, solids and strength of,
// and settles the mass values of the last ones once. Without solids the dissolved solids are
// left as well (a stream of the iteration whose solids nobody reads). parts, when given,
// receives the strength terms of the updated stream (for OsmoticPressure).
template <bool SolveFromTotal, bool Complete, bool Solids>
void UpdateCarbonateSpeciesAs(Stream& s, const CarbonateConstants& k, double totalCarbon, StrengthParts* parts);
inline void UpdateCarbonateSpecies(Stream& s, const CarbonateConstants& k, bool solveFromTotal, double totalCarbon,
                                   bool complete = true, bool solids = true, StrengthParts* parts = nullptr)
{
    // Calls with fixed choices fold to the one form they take.
    const auto as = [&]<bool F, bool C>()
    {
        if (solids)
            UpdateCarbonateSpeciesAs<F, C, true>(s, k, totalCarbon, parts);
        else
            UpdateCarbonateSpeciesAs<F, C, false>(s, k, totalCarbon, parts);
    };
    if (solveFromTotal)
        complete ? as.template operator()<true, true>() : as.template operator()<true, false>();
    else
        complete ? as.template operator()<false, true>() : as.template operator()<false, false>();
}
// What UpdateCarbonateSpecies with complete adds to one without it, for a stream updated
// without solving from the total carbon (solveFromTotal false) and with its solids: mass
// values, pH, hydroxide. The two calls in turn leave the stream as the complete update does,
// bit for bit (that update moves carbonate and hydrogen only, whose mass values it forms last).
void CompleteCarbonateSpecies(Stream& s, const CarbonateConstants& k);
// OsmoticPressure of the stream's ions; parts, when given, are those UpdateCarbonateSpecies
// left for the stream as it is now.
double OsmoticPressure(const Stream& s, double temperatureCelsius, const StrengthParts* parts = nullptr);
// Ions::BalanceProportionally.
void BalanceProportionally(Stream& s);

// The sums over the passing ions that a round of the element iteration reads of its streams,
// formed once per solve from the feed and the passage coefficients. A round whose streams are
// not kept (every round but the last) needs of them only the concentrate's osmotic pressure and
// solids: both follow from a few sums of the ions (the permeate's from the capped passage of each
// ion, the concentrate's from those and the feed's), so such a round forms sums, not sets.
struct RoundSums
{
    // By class: the monovalent ions of the ionic strength, the uncharged ones (silica, boron),
    // the divalent and the trivalent ones (each without carbonate and bicarbonate), and the
    // dissolved solids weighted by mass.
    enum Class { Monovalent, Uncharged, Divalent, Trivalent, Solids, ClassCount };
    // The passing ions but carbonate and bicarbonate, class by class.
    static constexpr int Count = 20;
    // Written whole by FormRoundSums (the arrays only where usable).
    bool usable = false;
    double feed[ClassCount];
    alignas(16) double coefficient[Count];
    alignas(16) double value[Count];
    alignas(16) double mass[Count]; // mass factor of each
    double feedHco3 = 0.0;
    double hco3Coefficient = 0.0;
    double co2 = 0.0;
    bool trivalent = false; // a trivalent ion is present
};
void FormRoundSums(const double* feed, const IonPassageCoefficients& coefficients, RoundSums& sums);

// e^x from e^base = power: the series of e^(x - base) to its sixth power where x lies within
// 1/64 of base (the rest of the series is below 1e-16 of the value there), e^x itself elsewhere.
// The series is summed in parts that do not wait for each other.
inline double ExpFrom(double x, double base, double power)
{
    const double d = x - base;
    if (!(std::fabs(d) < 0.015625))
        return std::exp(x);
    const double d2 = d * d;
    const double low = 1.0 + d;
    const double mid = 0.5 + d * (1.0 / 6.0);
    const double high = (1.0 / 24.0 + d * (1.0 / 120.0)) + d2 * (1.0 / 720.0);
    return power * (low + d2 * (mid + d2 * high));
}

// x^p from base^p = power: the binomial series of (x / base)^p to its sixth power where x lies
// within 1/256 of base (the rest is below 1e-16 of the value for exponents up to 4), pow itself
// elsewhere.
inline double PowFrom(double x, double p, double base, double power)
{
    const double u = (x - base) / base;
    if (!(std::fabs(u) < 0.00390625 && std::fabs(p) <= 4.0))
        return std::pow(x, p);
    const double c1 = p;
    const double c2 = c1 * (p - 1.0) * 0.5;
    const double c3 = c2 * (p - 2.0) * (1.0 / 3.0);
    const double c4 = c3 * (p - 3.0) * 0.25;
    const double c5 = c4 * (p - 4.0) * 0.2;
    const double c6 = c5 * (p - 5.0) * (1.0 / 6.0);
    const double u2 = u * u;
    const double low = 1.0 + c1 * u;
    const double mid = c2 + c3 * u;
    const double high = (c4 + c5 * u) + c6 * u2;
    return power * (low + u2 * (mid + u2 * high));
}

// The powers of e a round forms (of the carbonate constants and the activity coefficient) change
// little from one round of a solve to the next: each is formed from the one before by a short
// series in the change of its exponent, where that change is small.
struct RoundMemory
{
    double permeateExponent = std::numeric_limits<double>::quiet_NaN();
    double permeatePower = 0.0;
    double concentrateExponent = std::numeric_limits<double>::quiet_NaN();
    double concentratePower = 0.0;
    double activityExponent = std::numeric_limits<double>::quiet_NaN();
    double activityPower = 0.0;
};
// One round of the element iteration on those sums: the permeate at the recovery and passage
// factor (as PermeateWithPassage), its carbonate update, the concentrate (as
// ConcentrateFromPermeate) with its carbonate update from the total carbon, its solids and its
// osmotic pressure, equal to those of the streams but for rounding. False, with nothing written,
// where the sums do not stand for the streams (no carbonate to update, no root of the carbonate
// balance, negative values...): the round then takes the streams.
bool RoundOnSums(const RoundSums& sums, const CarbonateConstants& k, double feedCarbon, double recovery,
                 double passageFactor, double celsius, RoundMemory& memory, double& concentrateOsmotic,
                 double& concentrateTds);

// The last round of a solve forms its streams ion by ion (the settling reads every ion), but of
// their carbonate updates it needs only what the updates write: those values come from the sums
// as well. The streams are formed by PermeateWithPassage and ConcentrateFromPermeate; this gives
// them the carbonate, bicarbonate, hydrogen, strength and pending pH that UpdateCarbonateSpecies
// (without completing, without solids) would give them, the permeate's from CO2 and bicarbonate,
// the concentrate's from the total carbon of the permeate's update. False, with nothing written,
// where the sums do not stand for the streams: the caller then updates the streams themselves.
bool CarbonateOnSums(const RoundSums& sums, const CarbonateConstants& k, double feedCarbon, double recovery,
                     double passageFactor, RoundMemory& memory, Stream& permeate, Stream& concentrate);

// Mixing of permeates as the ion-set sum of scaled sets (Ions() += ScaleIons(w, p) for each)
// does it. AddScaled adds w times the entries that sum adds; it returns false, adding nothing,
// when one of them carries a unit text other than "meq/l" (the ion-set sum refuses those: the
// caller then takes that path for its error).
bool AddScaled(double* sum, double weight, const Ions& ions);
// The mixed permeate settled as the stages settle it (carbonate, balance, carbonate, osmotic
// pressure) and written into the liquid, which holds the rest of the stream already: its ion
// sets become those of the ion-set sum of meq/l sets.
void SettleMixedPermeate(const double* mixed, Liquid& liquid);

} // namespace ionkernel

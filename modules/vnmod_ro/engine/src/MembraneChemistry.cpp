// Carbonate equilibria, saturation indices, dosing, pH adjustment, mixing and post-treatment
// of a water. These are members of Liquid declared in vncore; the membrane engine is their
// only user and defines them here.

#include <vnroengine/MembraneChemistry.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include <fmt/format.h>

#include <vncore/IonTable.h>
#include <vncore/Ions.h>

#include "IonKernel.h"

namespace
{

namespace ik = ionkernel;
using ionkernel::kLn10;
using ionkernel::Pow10;

double Kw(double temperatureKelvin, double tds)
{
    return std::exp(LnIonProductOfWater(temperatureKelvin, tds / 1000.0));
}

// Activity term r of the carbonic-acid constants: pK1' = pK1 - 0.5 r, pK2' = pK2 - 2 r.
double ActivityRoot(double ionicStrength)
{
    return CarbonicAcidActivityRoot(ionicStrength);
}

// Alkalinity in meq/l; the unit texts of the entries must agree.
double Alkalinity(const Ions& ions)
{
    return (ions.hco3 + ions.co3 + ions.b + ions.ohMinus - ions.hPlus).value;
}

using ionkernel::MeqlToMgl;

// Hydrogen, pH, bicarbonate and carbonate from the CO2 c (meq/l) and the total inorganic
// carbon ct (mmol/l): [H] is the positive root of B[H]^2 - c K1 [H] - c K1 K2 = 0 with
// B = ct - c. Leaves the water unchanged when no positive root exists.
// boundedByCo2Alone: a root above the hydrogen of the CO2 alone (scarce bicarbonate) becomes
// that hydrogen, the bicarbonate and carbonate keeping ct - c, so that the carbon stays ct. A
// concentrate, whose bicarbonate is large against its hydrogen, takes the plain root.
bool CarbonateStateFromCo2(Liquid& liquid, double c, double ct, double k1, double k2, bool boundedByCo2Alone = true)
{
    const double kw = boundedByCo2Alone ? std::exp(LnIonProductOfWater(liquid.temperature.GetKelvin(), 0.0)) : 0.0;
    return ik::CarbonateStateFromCo2(c, ct, k1, k2, kw, liquid.meql.hPlus.value, liquid.ph, liquid.meql.hco3.value,
                                     liquid.meql.co3.value);
}

void RecomputeSolidsAndStrength(Liquid& liquid)
{
    liquid.tds = ik::Tds(liquid.meql);
    liquid.ionicStrength = ik::IonicStrength(liquid.meql);
}

// Raises one entry in meq/l together with its mg/l value.
void Raise(Liquid& liquid, IonValue Ions::*member, int key, double delta)
{
    (liquid.meql.*member).value += delta;
    (liquid.mgl.*member).value = MeqlToMgl((liquid.meql.*member).value, key);
}

std::string Lower(const std::string& text)
{
    std::string r(text);
    std::transform(r.begin(), r.end(), r.begin(), [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return r;
}

// A dose of acid or base: the ion is raised by delta, the alkalinity and the total carbon
// change as given, and the pH follows. A dose whose pH cannot be found is taken back.
void DoseAcidOrBase(Liquid& liquid, double dose, IonValue Ions::*member, int key, double delta,
                    double alkalinityChange, double carbonChange)
{
    if (!(dose > 0.0) || !(liquid.meql.co2.value > 0.0))
        return;
    const double ct = liquid.meql.GetTotalCarbonate();
    const double alk = Alkalinity(liquid.meql);
    Raise(liquid, member, key, delta);
    if (!liquid.SolvePhByBisection(ct + carbonChange, alk + alkalinityChange))
        Raise(liquid, member, key, -delta);
}

// The alkalinity of a water in meq/l with the bicarbonate its CO2 forms itself counted: where
// the hydrogen of a water was bounded by that of its CO2 alone (a permeate with scarce
// bicarbonate), the CO2 and bicarbonate it keeps do not satisfy K1 at its pH, and the part y of
// the CO2 that stands as bicarbonate at that pH, [H] (b + y) = K1 (c - y), is alkalinity that
// balances the hydrogen; a water whose CO2 and bicarbonate agree with its pH (an acid-dosed
// one among them) has y = 0 and keeps its alkalinity, the free acid a negative one.
double AlkalinityOfCarbonateState(Liquid& liquid)
{
    RecomputeSolidsAndStrength(liquid);
    liquid.CalculateEquilibriumConstants();
    const double h = liquid.meql.hPlus.value;
    const double k1 = 1000.0 * liquid.k1;
    const double c = liquid.meql.co2.value;
    const double b = liquid.meql.hco3.value;
    const double y = h > 0.0 ? (k1 * c - h * b) / (h + k1) : 0.0;
    return Alkalinity(liquid.meql) + (y > 0.0 && std::isfinite(y) ? y : 0.0);
}

// True where a water is more acid than its CO2 alone could make it: its acidity is free mineral
// acid (an acid dose), not CO2. A permeate whose hydrogen was bounded stands at that bound.
bool HoldsMineralAcid(Liquid& liquid)
{
    RecomputeSolidsAndStrength(liquid);
    liquid.CalculateEquilibriumConstants();
    const double c = liquid.meql.co2.value;
    const double kw = std::exp(LnIonProductOfWater(liquid.temperature.GetKelvin(), 0.0));
    const double h = liquid.meql.hPlus.value / 1000.0;
    return c > 0.0 && liquid.k1 > 0.0 && h > 1.01 * HydrogenOfCo2Alone(liquid.k1, c, kw);
}

// The mg/l values, solids, strength, osmotic pressure and conductivities of a mixed water whose
// meq/l values and pH stand.
void FinishMixedWater(Liquid& liquid)
{
    ik::ToMglInto(liquid.meql, liquid.mgl);
    RecomputeSolidsAndStrength(liquid);
    const double celsius = liquid.temperature.GetCelsius();
    liquid.osmoticPressure = ik::OsmoticPressure(liquid.meql, celsius);
    ik::Conductivities(liquid.meql, celsius, liquid.conductivity, liquid.conductivity25);
}

// After a change of CO2 (stripped or added): the CO2 is what the step leaves, and the
// alkalinity stays as it was, since CO2 is no part of it; pH, bicarbonate, carbonate and
// hydroxide follow from both (the carbon with them). A water with free mineral acid keeps that
// acid and its low pH; a permeate, whose acidity is its CO2, reaches the pH of the CO2 it keeps.
// Without a pH that gives this alkalinity the carbonate state is taken from the new CO2 with the
// bicarbonate and carbonate kept.
void SettleAfterCo2Change(Liquid& liquid, double bicarbonateAndCarbonate, double alkalinity)
{
    const double c = liquid.meql.co2.value;
    const double t = liquid.temperature.GetKelvin();
    const double target = alkalinity - liquid.meql.b.value;
    bool solved = c > 0.0 && std::isfinite(target);
    // The constants follow the strength, which follows the bicarbonate: a few rounds settle it.
    for (int round = 0; round < 3 && solved; ++round)
    {
        RecomputeSolidsAndStrength(liquid);
        liquid.CalculateEquilibriumConstants();
        const double k1 = 1000.0 * liquid.k1;
        const double k2 = 1000.0 * liquid.k2;
        const auto residual = [&](double ph) {
            const double h = 1000.0 * Pow10(-ph);
            const double hco3 = k1 * c / h;
            return hco3 + 2.0 * hco3 * k2 / h + HydroxideFromIonProduct(t, liquid.tds, ph) - h - target;
        };
        double low = 0.0, high = 14.0;
        solved = residual(low) < 0.0 && residual(high) > 0.0;
        if (!solved)
            break;
        for (int i = 0; i < 100 && high - low > 1e-12; ++i)
        {
            const double mid = 0.5 * (low + high);
            (residual(mid) < 0.0 ? low : high) = mid;
        }
        liquid.ph = 0.5 * (low + high);
        liquid.meql.hPlus.value = 1000.0 * Pow10(-liquid.ph);
        liquid.meql.hco3.value = k1 * c / liquid.meql.hPlus.value;
        liquid.meql.co3.value = 2.0 * liquid.meql.hco3.value * k2 / liquid.meql.hPlus.value;
    }
    if (!solved)
    {
        RecomputeSolidsAndStrength(liquid);
        liquid.CalculateEquilibriumConstants();
        CarbonateStateFromCo2(liquid, c, c + bicarbonateAndCarbonate, liquid.k1, liquid.k2);
    }
    liquid.meql.ohMinus.value = HydroxideFromIonProduct(t, liquid.tds, liquid.ph);
    liquid.mgl.hPlus.value = MeqlToMgl(liquid.meql.hPlus.value, ik::HPlus);
    liquid.mgl.ohMinus.value = MeqlToMgl(liquid.meql.ohMinus.value, ik::OhMinus);
    liquid.mgl.hco3.value = MeqlToMgl(liquid.meql.hco3.value, ik::Hco3);
    liquid.mgl.co3.value = MeqlToMgl(liquid.meql.co3.value, ik::Co3);
    RecomputeSolidsAndStrength(liquid);
}

} // namespace

// ---------------------------------------------------------------------------------------
// Free helpers

double HydroxideFromIonProduct(const double& temperatureKelvin, const double& tds, const double& ph)
{
    return 1000.0 * Pow10(ph + LnIonProductOfWater(temperatureKelvin, tds / 1000.0) / kLn10);
}

namespace membrane_chemistry
{

double CalcitePKsp(double t)
{
    if (t == 0.0)
        return 0.0;
    return 171.9065 + 0.077993 * t - 2839.319 / t - 71.595 * std::log10(t);
}

namespace
{

// The factor a of MonovalentActivityTerm at T (kelvin).
double ActivityFactor(double t)
{
    const double epsilon = 60954.0 / (t + 116.0) - 68.973;
    return 1820000.0 * std::pow(epsilon * t, -1.5);
}

// MonovalentActivityTerm with its factor a formed before.
double ActivityTermWith(double a, double ionicStrength)
{
    // A negative ionic strength only comes from negative concentrations: infinite dilution.
    const double i = ionicStrength > 0.0 ? ionicStrength : 0.0;
    const double root = std::sqrt(i);
    return a * (root / (1.0 + root) - 0.3 * i);
}

// What the calcite equilibria read of the temperature alone, kept for the last temperature a
// thread asked for: a design forms its scaling indices at one temperature, dozens of times.
struct CalciteTerms
{
    bool valid = false;
    double kelvin = 0.0;
    double activityFactor = 0.0; // ActivityFactor
    double pK1 = 0.0, pK2 = 0.0; // CarbonicAcidPK1, CarbonicAcidPK2
    double pKsp = 0.0;           // CalcitePKsp
};

const CalciteTerms& CalciteTermsAt(double t)
{
    thread_local CalciteTerms terms;
    if (terms.valid && std::bit_cast<std::uint64_t>(terms.kelvin) == std::bit_cast<std::uint64_t>(t))
        return terms;
    terms.kelvin = t;
    terms.activityFactor = ActivityFactor(t);
    terms.pK1 = CarbonicAcidPK1(t);
    terms.pK2 = CarbonicAcidPK2(t);
    terms.pKsp = CalcitePKsp(t);
    terms.valid = true;
    return terms;
}

} // namespace

double MonovalentActivityTerm(double t, double ionicStrength)
{
    return ActivityTermWith(ActivityFactor(t), ionicStrength);
}

void CarbonicAcidConstants(double t, double ionicStrength, double& k1, double& k2)
{
    const double r = ActivityRoot(ionicStrength);
    k1 = Pow10(-(CarbonicAcidPK1(t) - 0.5 * r));
    k2 = Pow10(-(CarbonicAcidPK2(t) - 2.0 * r));
}

PhChemical PhChemicalFromName(const std::string& name)
{
    std::string key = Lower(name);
    key.erase(std::remove_if(key.begin(), key.end(), [](unsigned char ch) { return std::isspace(ch); }),
              key.end());
    if (key == "h2so4")
        return PhChemical::SulfuricAcid;
    if (key == "hcl")
        return PhChemical::HydrochloricAcid;
    if (key == "naoh")
        return PhChemical::CausticSoda;
    return PhChemical::Unknown;
}

} // namespace membrane_chemistry

using namespace membrane_chemistry;

namespace
{

struct CcppInput
{
    double t, ionicStrength, calcium, carbonate, bicarbonate, hydrogen, hydroxide;
};

// CalculateCcpp of N waters at once: the same operations for each water in the same order, the
// bisections of different waters side by side (each step of one bisection waits for the one
// before; those of two waters need not wait for each other).
template <int N> void CcppOf(const CcppInput (&in)[N], double (&out)[N])
{
    struct Lane
    {
        bool computed = false; // else out is 0
        bool searching = false;
        double kw = 0.0, k1 = 0.0, k2 = 0.0, ks = 0.0, l = 0.0;
        double alk = 0.0, x = 0.0, a = 0.0, b = 0.0, p = 0.0;
        double d = 0.0, m = 0.0, n = 0.0, y = 0.0, h = 0.0;
    };
    Lane lanes[N];
#pragma GCC unroll 4
    for (int j = 0; j < N; ++j)
    {
        const CcppInput& w = in[j];
        Lane& s = lanes[j];
        out[j] = 0.0;
        // Without calcium, bicarbonate or a pH there is nothing to precipitate.
        if (!(w.calcium > 0.0 && w.bicarbonate > 0.0) || !(w.hydrogen > 0.0))
            continue;
        const double t = w.t;
        const CalciteTerms& terms = CalciteTermsAt(t);
        const double l = ActivityTermWith(terms.activityFactor, w.ionicStrength);
        const double pkw = t == 0.0 ? 0.0 : 4471.0 / t + 0.01706 * t - 6.085;
        s.k1 = Pow10(2.0 * l - terms.pK1);
        s.k2 = Pow10(4.0 * l - terms.pK2);
        s.kw = Pow10(2.0 * l - pkw);
        s.ks = Pow10(8.0 * l - terms.pKsp);
        s.l = l;

        const double ca = w.calcium * 0.5 / 1000.0;
        const double h0 = w.hydrogen / 1000.0;
        double alk = 2.0 * (w.carbonate * 0.5 / 1000.0) + w.bicarbonate / 1000.0 + w.hydroxide / 1000.0 - h0;
        if (!(alk > 0.0))
            alk = w.bicarbonate / 1000.0;
        s.alk = alk;

        const double d0 = h0 - s.kw / h0;
        s.x = d0 + (d0 + alk) * h0 / (2.0 * s.k2 + h0) * (2.0 * h0 + s.k1) / s.k1;
        s.a = l - std::log10(s.x / 2.0 + std::sqrt(s.x * s.x / 4.0 + s.kw));
        s.b = s.a < 14.0 ? 14.0 : s.a + 1.0;
        s.p = 2.0 * ca - alk;
        s.computed = s.searching = true;
    }
    for (int i = 0; i < 100; ++i)
    {
        bool searching = false;
#pragma GCC unroll 4
        for (int j = 0; j < N; ++j)
        {
            Lane& s = lanes[j];
            if (!s.searching)
                continue;
            const double mid = (s.a + s.b) / 2.0;
            s.h = Pow10(s.l - mid);
            s.d = s.h - s.kw / s.h;
            s.m = (2.0 * s.h + s.k1) / s.k1;
            s.n = 2.0 * s.k2 + s.h;
            s.y = s.x - s.d;
            const double q = (s.n / s.k2) * 2.0 * s.ks * s.m / (s.y * s.n / s.h) - (s.y * s.n / s.h) / s.m + s.d;
            if (std::fabs(1.0 - std::fabs(q / s.p)) <= 1e-5)
                s.searching = false;
            else if (q > s.p)
                s.a = mid;
            else
                s.b = mid;
            searching = searching || s.searching;
        }
        if (!searching)
            break;
    }
#pragma GCC unroll 4
    for (int j = 0; j < N; ++j)
    {
        const Lane& s = lanes[j];
        if (!s.computed)
            continue;
        const double alkEquilibrium = (s.n / s.h) / s.m * s.y - s.d;
        out[j] = (s.alk - alkEquilibrium) * 50000.0;
    }
}

// A negative ionic strength only comes from negative concentrations: such a water has no index.
bool HasIonicStrength(const Liquid& w)
{
    return w.ionicStrength >= 0.0;
}

CcppInput CcppInputOf(const Liquid& w)
{
    return {w.temperature.GetKelvin(), w.ionicStrength, w.meql.ca.value, w.meql.co3.value, w.meql.hco3.value,
            w.meql.hPlus.value, w.meql.ohMinus.value};
}

// CalculateCcpp of a water; not computable for a negative ionic strength.
double Ccpp(const Liquid& w)
{
    if (!HasIonicStrength(w))
        return kNotComputable;
    const CcppInput in[1] = {CcppInputOf(w)};
    double out[1];
    CcppOf<1>(in, out);
    return out[0];
}

} // namespace

double CalculateCcpp(double t, double ionicStrength, double calcium, double carbonate, double bicarbonate,
                     double hydrogen, double hydroxide)
{
    const CcppInput in[1] = {{t, ionicStrength, calcium, carbonate, bicarbonate, hydrogen, hydroxide}};
    double out[1];
    CcppOf<1>(in, out);
    return out[0];
}

// ---------------------------------------------------------------------------------------
// Equilibria and indices

void Liquid::CalculateEquilibriumConstants()
{
    const double t = temperature.GetKelvin();
    kw = Kw(t, tds);
    pKw = -std::log10(kw);
    const double r = ActivityRoot(ionicStrength);
    pK1 = CarbonicAcidPK1(t) - 0.5 * r;
    pK2 = CarbonicAcidPK2(t) - 2.0 * r;
    k1 = Pow10(-pK1);
    k2 = Pow10(-pK2);
}

void Liquid::UpdateCarbonateSpecies(bool solveFromTotal, double totalCarbon)
{
    const double t = temperature.GetKelvin();
    const ik::CarbonateConstants constants(t);
    ik::ToMglInto(meql, mgl);
    if (meql.hco3.value > 0.0 && meql.co2.value > 0.0)
    {
        meql.co3.value = 0.0;
        // The iteration moves carbonate, bicarbonate and hydrogen only: the part of the sums
        // before carbonate stays as it is.
        const double tdsHead = ik::TdsHead(meql);
        const double fixedStrength = ik::FixedStrengthSum(meql);
        int iterations = 0;
        double c3 = 0.0;
        double lastK1 = 0.0;
        do
        {
            c3 = meql.co3.value;
            mgl.co3.value = MeqlToMgl(c3, ik::Co3);
            if (solveFromTotal)
                mgl.hco3.value = MeqlToMgl(meql.hco3.value, ik::Hco3);
            tds = ik::TdsRest(meql, tdsHead);
            ionicStrength = ik::IterationStrength(fixedStrength, meql.co3.value, meql.hco3.value);
            double kk1 = 0.0, kk2 = 0.0;
            ik::ConditionalConstants(constants, ik::ActivityRoot(ionicStrength), kk1, kk2);
            if (solveFromTotal)
                CarbonateStateFromCo2(*this, meql.co2.value, totalCarbon, kk1, kk2, false);
            else
            {
                meql.hPlus.value = 1000.0 * kk1 * meql.co2.value / meql.hco3.value;
                lastK1 = kk1;
            }
            meql.co3.value = 2.0 * meql.hco3.value * 1000.0 * kk2 / meql.hPlus.value;
            ++iterations;
        } while (iterations < 20 && !(c3 > 0.0) && std::fabs(c3 - meql.co3.value) > 1e-6);
        if (!solveFromTotal)
        {
            // The hydrogen is bounded by that of the CO2 alone (scarce bicarbonate); the
            // carbonate keeps the plain hydrogen K1' co2 / hco3.
            meql.hPlus.value =
                ik::HydrogenOfCo2AndBicarbonate(meql.hPlus.value, lastK1, meql.co2.value, constants.PureWaterKw());
            ph = -std::log10(meql.hPlus.value / 1000.0);
        }
    }
    else
        RecomputeSolidsAndStrength(*this);

    mgl.hPlus.value = MeqlToMgl(meql.hPlus.value, ik::HPlus);
    meql.ohMinus.value = HydroxideFromIonProduct(t, tds, ph);
    mgl.ohMinus.value = MeqlToMgl(meql.ohMinus.value, ik::OhMinus);
    mgl.co3.value = MeqlToMgl(meql.co3.value, ik::Co3);
}

namespace
{

// CalculateSaturationIndices but the precipitation potential.
void CalciteSaturationIndices(Liquid& w)
{
    const double t = w.temperature.GetKelvin();
    if (w.meql.ca.value > 0.0 && w.meql.hco3.value > 0.0 && HasIonicStrength(w))
    {
        // pHs = pK2 - pKsp - lg Ca - lg Alk + 5 pfm. The activity term is added: pfm is positive,
        // and subtracting it would put every index 10 pfm (some 0.6 in a brackish water, 1.2 in
        // seawater) above the water's calcite saturation.
        const double ca = w.meql.ca.value * 0.5 / 1000.0;
        double alk = 2.0 * (w.meql.co3.value * 0.5 / 1000.0) + w.meql.hco3.value / 1000.0 +
                     w.meql.ohMinus.value / 1000.0 - w.meql.hPlus.value / 1000.0;
        if (!(alk > 0.0))
            alk = w.meql.hco3.value / 1000.0;
        const CalciteTerms& terms = CalciteTermsAt(t);
        const double pfm = ActivityTermWith(terms.activityFactor, w.ionicStrength);
        const double phs = terms.pK2 - terms.pKsp - std::log10(ca) - std::log10(alk) + 5.0 * pfm;
        w.lsi = w.ph - phs;
        w.rsi = 2.0 * phs - w.ph;
    }
    else
    {
        // Without calcium or bicarbonate the water has no calcite saturation pH (an index of 0
        // would read "exactly saturated").
        w.lsi = kNotComputable;
        w.rsi = kNotComputable;
    }
}

} // namespace

void Liquid::CalculateSaturationIndices()
{
    CalciteSaturationIndices(*this);
    ccpp = Ccpp(*this);
}

namespace
{

// The powers and logarithm of the temperature (Celsius) that the saturation indices read, kept
// for the last temperature a thread asked for (as the calcite terms): each liquid of a design
// has the design's temperature.
struct SaturationTemperatureTerms
{
    bool valid = false;
    double celsius = 0.0;
    double pow0152 = 0.0, pow0625 = 0.0, pow0147 = 0.0; // (t / 25)^0.152, ^0.625, ^0.147
    double lg = 0.0;                                     // lg t
};

const SaturationTemperatureTerms& SaturationTermsAt(double t)
{
    thread_local SaturationTemperatureTerms terms;
    if (terms.valid && std::bit_cast<std::uint64_t>(terms.celsius) == std::bit_cast<std::uint64_t>(t))
        return terms;
    const double tr = t / 25.0;
    terms.celsius = t;
    terms.pow0152 = std::pow(tr, 0.152);
    terms.pow0625 = std::pow(tr, 0.625);
    terms.pow0147 = std::pow(tr, 0.147);
    terms.lg = std::log10(t);
    terms.valid = true;
    return terms;
}

// CalculateScalingIndices but the precipitation potential.
void ScalingIndicesButCcpp(Liquid& w)
{
    if (!HasIonicStrength(w))
    {
        w.lsiTds = w.sdsi = kNotComputable;
        w.saturationCaso4 = w.saturationBaso4 = w.saturationSrso4 = w.saturationSio2 = w.saturationCaf2 =
            kNotComputable;
        w.indexCa3po42 = w.saturationMgoh2 = kNotComputable;
        CalciteSaturationIndices(w);
        return;
    }
    const double t = w.temperature.GetCelsius();
    constexpr double kCaAsCaCO3 = 0.4004396043560795;  // 40.08 / 100.09
    constexpr double kHco3AsCaCO3 = 0.6096513138175642; // 61.02 / 100.09
    if (w.mgl.ca.value > 0.0 && w.mgl.hco3.value > 0.0)
    {
        const double pCa = 5.0 - 0.4343 * std::log(w.mgl.ca.value / kCaAsCaCO3);
        const double pAlk = 4.8 - 0.45 * std::log(w.mgl.hco3.value * 0.5 / kHco3AsCaCO3);
        const double k = 0.03742 * std::log(w.tds) - 0.0209 * t + 2.5;
        w.lsiTds = w.ph - pCa - pAlk - k;
        const double u = std::log(w.ionicStrength);
        const double ksd = 3.78342 + 0.16781 * u - 0.26411 * u * u - 0.1029 * u * u * u - 0.01124 * u * u * u * u -
                           0.01221 * t - 0.0001316 * t * t;
        w.sdsi = w.ph - pCa - pAlk - ksd;
    }
    else
    {
        w.lsiTds = kNotComputable;
        w.sdsi = kNotComputable;
    }

    const double i = w.ionicStrength;
    const SaturationTemperatureTerms& tt = SaturationTermsAt(t);
    if (i > 0.0)
    {
        const Ions& q = w.meql;
        w.saturationCaso4 = q.ca.value * q.so4.value * 2.5e-7 / (0.0018 * tt.pow0152 * std::pow(i, 0.75));
        w.saturationBaso4 = q.ba.value * q.so4.value * 2.5e-7 / (6.7e-9 * tt.pow0625 * std::pow(i, 0.79));
        w.saturationSrso4 = q.sr.value * q.so4.value * 2.5e-7 / (1.3e-5 * tt.pow0147 * std::pow(i, 0.76));
        w.saturationCaf2 = (0.7002964 * std::log(i) + 3.32138) * 5.0 * q.f.value * q.f.value * q.ca.value / tt.pow0152;
    }
    else
    {
        w.saturationCaso4 = w.saturationBaso4 = w.saturationSrso4 = w.saturationCaf2 = 0.0;
    }

    double g = 1.0;
    if (w.ph < 7.0)
        g = 1.7 - 0.1 * w.ph;
    else if (w.ph >= 8.0)
        g = 1.125 * w.ph - 8.0;
    w.saturationSio2 = w.mgl.sio2.value / (2.0 * t + 65.0) / g;

    if (w.meql.ca.value > 0.0 && w.mgl.po4.value > 0.0)
        w.indexCa3po42 = w.ph - (11.755 - std::log10(w.mgl.ca.value / kCaAsCaCO3) - std::log10(w.mgl.po4.value) -
                                 2.0 * tt.lg) /
                                    0.65;
    else
        w.indexCa3po42 = kNotComputable;

    w.saturationMgoh2 =
        w.mgl.mg.value > 0.0 ? w.meql.ohMinus.value * w.meql.ohMinus.value * w.mgl.mg.value / 0.0126 : 0.0;

    CalciteSaturationIndices(w);
}

} // namespace

void Liquid::CalculateScalingIndices()
{
    ScalingIndicesButCcpp(*this);
    ccpp = Ccpp(*this);
}

namespace membrane_chemistry
{

bool SameQualityInputs(const Liquid& a, const Liquid& b)
{
    const auto same = [](double x, double y) { return std::bit_cast<std::uint64_t>(x) == std::bit_cast<std::uint64_t>(y); };
    static_assert(std::is_trivially_copyable_v<Ions> && sizeof(Ions) == Ions::Count * sizeof(IonValue) + 2 * sizeof(double),
                  "ion sets are compared as their bytes");
    return same(a.temperature.value, b.temperature.value) && a.temperature.unit == b.temperature.unit &&
           same(a.ph, b.ph) && same(a.tds, b.tds) && same(a.ionicStrength, b.ionicStrength) &&
           std::memcmp(&a.meql, &b.meql, sizeof(Ions)) == 0 && std::memcmp(&a.mgl, &b.mgl, sizeof(Ions)) == 0;
}

// What CalculateScalingIndices writes.
void TakeScalingIndices(Liquid& to, const Liquid& from)
{
    to.lsiTds = from.lsiTds;
    to.sdsi = from.sdsi;
    to.saturationCaso4 = from.saturationCaso4;
    to.saturationBaso4 = from.saturationBaso4;
    to.saturationSrso4 = from.saturationSrso4;
    to.saturationCaf2 = from.saturationCaf2;
    to.saturationSio2 = from.saturationSio2;
    to.indexCa3po42 = from.indexCa3po42;
    to.saturationMgoh2 = from.saturationMgoh2;
    to.lsi = from.lsi;
    to.rsi = from.rsi;
    to.ccpp = from.ccpp;
}

namespace
{

// CalculateConductivity.
void Conductivities(Liquid& w)
{
    ik::Conductivities(w.meql, w.temperature.GetCelsius(), w.conductivity, w.conductivity25);
}

} // namespace

// What CalculateConductivity writes.
void TakeConductivity(Liquid& to, const Liquid& from)
{
    to.conductivity = from.conductivity;
    to.conductivity25 = from.conductivity25;
}

void UpdateQualityIndices(Liquid& a, const Liquid* aDone, Liquid& b)
{
    if (aDone && SameQualityInputs(a, *aDone))
    {
        TakeConductivity(a, *aDone);
        TakeScalingIndices(a, *aDone);
        Conductivities(b);
        b.CalculateScalingIndices();
        return;
    }
    Conductivities(a);
    Conductivities(b);
    ScalingIndicesButCcpp(a);
    ScalingIndicesButCcpp(b);
    const CcppInput in[2] = {CcppInputOf(a), CcppInputOf(b)};
    double out[2];
    CcppOf<2>(in, out);
    a.ccpp = HasIonicStrength(a) ? out[0] : kNotComputable;
    b.ccpp = HasIonicStrength(b) ? out[1] : kNotComputable;
}

void UpdateQualityIndicesOfPairs(Liquid* const* first, Liquid* const* second, int count)
{
    // Each water as UpdateQualityIndices(first[i], nullptr, second[i]) forms it; the searches of
    // four waters at a time overlap where those of two would still wait for each other (a lane
    // without calcium does nothing).
    constexpr int kLanes = 4;
    Liquid* waters[kLanes] = {};
    int filled = 0;
    const auto search = [&]
    {
        CcppInput in[kLanes] = {};
        for (int j = 0; j < filled; ++j)
            in[j] = CcppInputOf(*waters[j]);
        double out[kLanes];
        CcppOf<kLanes>(in, out);
        for (int j = 0; j < filled; ++j)
            waters[j]->ccpp = HasIonicStrength(*waters[j]) ? out[j] : kNotComputable;
        filled = 0;
    };
    for (int i = 0; i < count; ++i)
    {
        Liquid& a = *first[i];
        Liquid& b = *second[i];
        Conductivities(a);
        Conductivities(b);
        ScalingIndicesButCcpp(a);
        ScalingIndicesButCcpp(b);
        waters[filled++] = &a;
        waters[filled++] = &b;
        if (filled == kLanes)
            search();
    }
    if (filled > 0)
        search();
}

void UpdateQualityIndices(Liquid& liquid, const Liquid* done)
{
    if (done && SameQualityInputs(liquid, *done))
    {
        TakeConductivity(liquid, *done);
        TakeScalingIndices(liquid, *done);
        return;
    }
    Conductivities(liquid);
    liquid.CalculateScalingIndices();
}

} // namespace membrane_chemistry

// ---------------------------------------------------------------------------------------
// Doses

void Liquid::AddCo2(double dose)
{
    if (!(dose > 0.0) || !(mgl.co2.value > 0.0))
        return;
    const double bicarbonateAndCarbonate = meql.GetTotalCarbonate() - meql.co2.value;
    const double alkalinity = AlkalinityOfCarbonateState(*this);
    mgl.co2.value += dose;
    meql.co2.value = IonTable::Instance().ConvertToMeql(mgl.co2.value, "co2", "mg/l");
    SettleAfterCo2Change(*this, bicarbonateAndCarbonate, alkalinity);
}

void Liquid::RemoveCo2(double co2Left)
{
    if (!(co2Left > 0.0))
        co2Left = 0.1 * mgl.co2.value;
    if (!(co2Left > 0.0) || !(mgl.co2.value > 0.0) || !(mgl.co2.value > co2Left))
        return;
    const double bicarbonateAndCarbonate = meql.GetTotalCarbonate() - meql.co2.value;
    const double alkalinity = AlkalinityOfCarbonateState(*this);
    mgl.co2.value = co2Left;
    meql.co2.value = IonTable::Instance().ConvertToMeql(co2Left, "co2", "mg/l");
    SettleAfterCo2Change(*this, bicarbonateAndCarbonate, alkalinity);
}

void Liquid::AddCaCO3(double dose)
{
    // Dissolved calcium carbonate brings one mmol of carbon and two meq of calcium and of
    // alkalinity per mmol, whatever the water takes it up with (its CO2 or its acid); the pH
    // then follows from the alkalinity and carbon balance. Splitting the dose into CO2 taken up
    // or set free instead counted the carbon twice and drove the CO2 negative in a degassed
    // water, after which the water lost its carbonate state and every later base dose was lost.
    // A water without CO2 takes the dose too.
    if (!(dose > 0.0))
        return;
    const IonTable& table = IonTable::Instance();
    const double mmol = dose / (table.GetMolarMass("ca") + table.GetMolarMass("co3"));
    const double delta = 2.0 * mmol;
    const double ct = meql.GetTotalCarbonate();
    const double alk = Alkalinity(meql);
    Raise(*this, &Ions::ca, ik::Ca, delta);
    if (!SolvePhByBisection(ct + mmol, alk + delta))
        Raise(*this, &Ions::ca, ik::Ca, -delta);
}

void Liquid::AddCaCl2(double dose)
{
    if (!(dose > 0.0))
        return;
    const IonTable& table = IonTable::Instance();
    const double delta = 2.0 * dose / (table.GetMolarMass("ca") + 2.0 * table.GetMolarMass("cl"));
    Raise(*this, &Ions::ca, ik::Ca, delta);
    Raise(*this, &Ions::cl, ik::Cl, delta);
}

void Liquid::AddCaOH2(double dose)
{
    const IonTable& table = IonTable::Instance();
    const double delta = 2.0 * dose / (table.GetMolarMass("ca") + 2.0 * table.GetMolarMass("oh.minus"));
    DoseAcidOrBase(*this, dose, &Ions::ca, ik::Ca, delta, delta, 0.0);
}

void Liquid::AddH2SO4(double dose)
{
    const double delta = dose / 49.04;
    DoseAcidOrBase(*this, dose, &Ions::so4, ik::So4, delta, -delta, 0.0);
}

void Liquid::AddHCl(double dose)
{
    const double delta = dose / 36.46;
    DoseAcidOrBase(*this, dose, &Ions::cl, ik::Cl, delta, -delta, 0.0);
}

void Liquid::AddNaHCO3(double dose)
{
    const IonTable& table = IonTable::Instance();
    const double delta = dose / (table.GetMolarMass("na") + table.GetMolarMass("hco3"));
    DoseAcidOrBase(*this, dose, &Ions::na, ik::Na, delta, delta, delta);
}

void Liquid::AddNaOH(double dose)
{
    const double delta = dose / 40.0;
    DoseAcidOrBase(*this, dose, &Ions::na, ik::Na, delta, delta, 0.0);
}

double Liquid::AlkalinityResidual(double totalCarbon, double targetAlkalinity, double trialPh)
{
    const double h = 1000.0 * Pow10(-trialPh);
    const double c = totalCarbon / (k1 * k2 * 1e6 / (h * h) + k1 * 1000.0 / h + 1.0);
    const double hco3 = 1000.0 * k1 * c / h;
    const double co3 = 2.0 * hco3 * 1000.0 * k2 / h;
    const double oh = HydroxideFromIonProduct(temperature.GetKelvin(), tds, trialPh);
    return oh + co3 + hco3 + meql.b.value - h - targetAlkalinity;
}

bool Liquid::SolvePhByBisection(double totalCarbon, double targetAlkalinity)
{
    RecomputeSolidsAndStrength(*this);
    CalculateEquilibriumConstants();
    const double f0 = AlkalinityResidual(totalCarbon, targetAlkalinity, 0.0);
    const double f14 = AlkalinityResidual(totalCarbon, targetAlkalinity, 14.0);
    if ((f0 < 0.0 && f14 < 0.0) || (f0 > 0.0 && f14 > 0.0))
        return false;
    const double s = f0 < 0.0 ? 1.0 : -1.0;
    double low = 0.0, high = 14.0;
    for (int i = 0; i < 30; ++i)
    {
        const double mid = (low + high) / 2.0;
        const double fm = AlkalinityResidual(totalCarbon, targetAlkalinity, mid);
        if (std::fabs(low - high) <= 1e-4)
        {
            ph = mid;
            const double h = 1000.0 * Pow10(-mid);
            meql.hPlus.value = h;
            meql.co2.value = totalCarbon / (k1 * k2 * 1e6 / (h * h) + k1 * 1000.0 / h + 1.0);
            meql.ohMinus.value = HydroxideFromIonProduct(temperature.GetKelvin(), tds, mid);
            meql.hco3.value = 1000.0 * k1 * meql.co2.value / h;
            meql.co3.value = 2.0 * meql.hco3.value * 1000.0 * k2 / h;
            mgl.hPlus.value = MeqlToMgl(meql.hPlus.value, ik::HPlus);
            mgl.co2.value = MeqlToMgl(meql.co2.value, ik::Co2);
            mgl.ohMinus.value = MeqlToMgl(meql.ohMinus.value, ik::OhMinus);
            mgl.hco3.value = MeqlToMgl(meql.hco3.value, ik::Hco3);
            mgl.co3.value = MeqlToMgl(meql.co3.value, ik::Co3);
            return true;
        }
        if (fm * s < 0.0)
            low = mid;
        else
            high = mid;
    }
    return false;
}

double Liquid::AdjustPh(double targetPh, const std::string& chemical, double factor)
{
    // The pH moves only when the chemical is known and can move it that way: an acid lowers
    // the alkalinity, caustic raises it. Otherwise the water stays as it is and nothing is dosed.
    if (!(targetPh > 0.0 && targetPh < 14.0))
        throw std::invalid_argument(fmt::format("The target pH ({}) must lie above 0 and below 14.", targetPh));
    const PhChemical kind = PhChemicalFromName(chemical);
    if (kind == PhChemical::Unknown)
        return 0.0;

    const Liquid before(*this);
    const double alk0 = Alkalinity(meql);
    const double ct = meql.GetTotalCarbonate();
    const double t = temperature.GetKelvin();
    ph = targetPh;
    const double h = 1000.0 * Pow10(-targetPh);
    meql.hPlus.value = h;
    double kk1 = 0.0, kk2 = 0.0;
    CarbonicAcidConstants(t, ionicStrength, kk1, kk2);
    meql.ohMinus.value = HydroxideFromIonProduct(t, tds, targetPh);
    meql.co2.value = ct / (kk1 * kk2 * 1e6 / (h * h) + kk1 * 1000.0 / h + 1.0);
    meql.hco3.value = 1000.0 * kk1 * meql.co2.value / h;
    meql.co3.value = 2.0 * meql.hco3.value * 1000.0 * kk2 / h;
    const double alk1 = Alkalinity(meql);
    const double d = std::fabs(alk0 - alk1);

    const bool lowers = alk1 < alk0;
    const bool isAcid = kind != PhChemical::CausticSoda;
    if (d > 0.0 && lowers != isAcid)
    {
        *this = before;
        return 0.0;
    }
    switch (kind)
    {
    case PhChemical::SulfuricAcid:
        meql.so4 += IonValue(d, "meq/l");
        break;
    case PhChemical::HydrochloricAcid:
        meql.cl += IonValue(d, "meq/l");
        break;
    case PhChemical::CausticSoda:
        meql.na += IonValue(d, "meq/l");
        break;
    case PhChemical::Unknown:
        break;
    }
    return d * factor * 1000.0;
}

// ---------------------------------------------------------------------------------------
// Mixing and post-treatment

void Liquid::MixWith(const Liquid& other)
{
    const double q1 = flowRate;
    const double q2 = other.flowRate;
    const double total = q1 + q2;
    // Two streams without flow have no shares: the water keeps its quality.
    if (!(total > 0.0))
        return;
    const double w1 = q1 / total;
    const double w2 = q2 / total;
    // A blend holding free mineral acid (an acid-dosed water in it, not neutralised by the
    // other's alkalinity) keeps that acid: its pH follows from the mixed carbon and the mixed
    // alkalinity, as after a dose. The mixed CO2 with a bound by the CO2 alone would give the pH
    // of the CO2 and lose the acid. Blends whose acidity is their CO2 (permeates) keep the
    // carbonate state from the mixed CO2.
    Liquid second = other;
    const bool acidic = (w1 > 0.0 && HoldsMineralAcid(*this)) || (w2 > 0.0 && HoldsMineralAcid(second));
    const double alkm = acidic ? w1 * AlkalinityOfCarbonateState(*this) + w2 * AlkalinityOfCarbonateState(second) : 0.0;
    flowRate = total;
    const double co2m = w2 * other.meql.co2.value + w1 * meql.co2.value;
    const double ctm = w2 * other.meql.GetTotalCarbonate() + w1 * meql.GetTotalCarbonate();
    const double phm = w2 * other.ph + w1 * ph;
    temperature = Temperature(w1 * temperature.GetCelsius() + w2 * other.temperature.GetCelsius(), Temperature::Celsius);
    meql.MultiplyBy(w1);
    meql += ScaleIons(w2, other.meql);
    if (acidic && alkm < 0.0 && ctm > 0.0 && SolvePhByBisection(ctm, alkm))
    {
        FinishMixedWater(*this);
        return;
    }
    ph = 0.0;
    SolveMixedCarbonate(co2m, ctm);
    if (!(ph > 0.0))
        ph = phm;
}

void Liquid::SolveMixedCarbonate(double co2, double totalCarbon)
{
    meql.hco3.value = 0.0;
    meql.co3.value = 0.0;
    ik::ToMglInto(meql, mgl);
    const double t = temperature.GetKelvin();
    const double pk1 = CarbonicAcidPK1(t);
    const double pk2 = CarbonicAcidPK2(t);
    if (totalCarbon > 0.0 && totalCarbon > co2 && co2 > 0.0)
    {
        int iterations = 0;
        double before = 0.0;
        do
        {
            before = meql.co3.value;
            mgl.hco3.value = MeqlToMgl(meql.hco3.value, ik::Hco3);
            mgl.co3.value = MeqlToMgl(meql.co3.value, ik::Co3);
            RecomputeSolidsAndStrength(*this);
            const double r = ActivityRoot(ionicStrength);
            CarbonateStateFromCo2(*this, co2, totalCarbon, Pow10(-(pk1 - 0.5 * r)), Pow10(-(pk2 - 2.0 * r)));
            mgl.hco3.value = MeqlToMgl(meql.hco3.value, ik::Hco3);
            mgl.co3.value = MeqlToMgl(meql.co3.value, ik::Co3);
            ++iterations;
        } while (iterations < 20 && !(before > 0.0) && std::fabs(meql.co3.value - before) > 1e-6);
    }
    else
        RecomputeSolidsAndStrength(*this);

    mgl.hPlus.value = MeqlToMgl(meql.hPlus.value, ik::HPlus);
    meql.ohMinus.value = HydroxideFromIonProduct(t, tds, ph);
    mgl.ohMinus.value = MeqlToMgl(meql.ohMinus.value, ik::OhMinus);
    const double celsius = temperature.GetCelsius();
    osmoticPressure = ik::OsmoticPressure(meql, celsius);
    ik::Conductivities(meql, celsius, conductivity, conductivity25);
}

void Liquid::ApplyPostTreatmentStep(PostTreatmentStep& step, Liquid& second)
{
    const std::string& key = step.type;
    if (key == "PTS_SPLIT_PERM")
    {
        const double flow = flowRate;
        second = *this;
        second.flowRate = (100.0 - step.amount) / 100.0 * flow;
        flowRate = step.amount / 100.0 * flow;
        return;
    }
    if (key == "PTS_COMBINE_PERM")
        MixWith(second);
    else if (key == "PTS_BLEND_FEED" || key == "PTS_BLEND_OTHER")
    {
        second.flowRate = step.amount;
        MixWith(second);
    }
    else if (key == "PTS_ADD_CO2")
        AddCo2(step.amount);
    else if (key == "PTS_REMOVE_CO2")
    {
        const double present = mgl.co2.value;
        if (step.amount < 0.05 * present || step.amount > 0.99 * present)
            step.amount = 0.1 * present;
        RemoveCo2(step.amount);
    }
    else if (key == "PTS_ADD_ACID")
    {
        if (step.chemical == "h2so4")
            AddH2SO4(step.amount);
        else
            AddHCl(step.amount);
    }
    else if (key == "PTS_ADD_NAOH")
        AddNaOH(step.amount);
    else if (key == "PTS_ADD_CAOH2")
        AddCaOH2(step.amount);
    else if (key == "PTS_ADD_CACO3")
        AddCaCO3(step.amount);
    else if (key == "PTS_ADD_CACL2")
        AddCaCl2(step.amount);
    else if (key == "PTS_ADD_NAHCO3")
        AddNaHCO3(step.amount);

    RecomputeSolidsAndStrength(*this);
    const double celsius = temperature.GetCelsius();
    ik::Conductivities(meql, celsius, conductivity, conductivity25);
    osmoticPressure = meql.CalculateOsmoticPressure(celsius);
    CalculateSaturationIndices();
}

void Liquid::Reset()
{
    flowRate = tds = tss = turbidity = conductivity = conductivity25 = osmoticPressure = ionicStrength = 0.0;
    gsc = toc = a1 = a2 = a3 = a1A3 = a2nrA3 = co2Nk = 0.0;
    reserved.fill(0.0);
    lsiTds = sdsi = sdi = 0.0;
    saturationCaso4 = saturationBaso4 = saturationSrso4 = saturationSio2 = saturationCaf2 = 0.0;
    indexCa3po42 = saturationMgoh2 = lsi = rsi = ccpp = 0.0;
    meql.Clear();
    mgl.Clear();
    flag = false;
    texts[0].clear();
}

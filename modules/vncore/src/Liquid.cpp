/*
 * Works out the chemistry of a water from its ion table. ApplyInputMode comes first: it checks a
 * full analysis, or replaces a short one, given as TDS or conductivity, by the sodium chloride
 * water that matches it at the given pH. The other methods read the concentrations in meql and
 * write their results back into members, so their order matters. BalanceIons and CalculateCo2 have
 * to precede CalculateIonGroupSums, which reads their entries, and CalculateSummaryRatios divides
 * by the sums that one leaves. The ion product of water, fitted over temperature and salinity,
 * supplies the hydroxide for the short analyses.
 */
#include <vncore/IonTable.h>
#include <vncore/Liquid.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace
{

// Fit of the ion product of water: the part that does not depend on salinity (a) and the
// factor of the square root of salinity (b).
double KwTermA(double t)
{
    // t is in kelvin and the result is a natural logarithm. At 298.15 K it is 148.965 - 46.444 -
    // 134.760 = -32.24, which is about 10^-14.0.
    return 148.96502 - 13847.26 / t - 23.6521 * std::log(t);
}

double KwTermB(double t)
{
    // At 298.15 K this is about 0.40, so salt raises the ion product at first.
    return 118.67 / t - 5.977 + 1.0495 * std::log(t);
}

double LnKw(double a, double b, double salinity)
{
    // The root needs a value that is not negative; a negative salinity, and NaN too, counts as
    // pure water. The salinity is in g/l, as the callers here divide mg/l by 1000. At 25 degC a
    // salinity of 35 moves ln Kw from -32.24 to about -30.43.
    const double s = salinity > 0.0 ? salinity : 0.0;
    return a + b * std::sqrt(s) - 0.01615 * s;
}

// Hydroxide in meq/l at a pH for ln Kw.
double Hydroxide(double ph, double lnKw)
{
    // OH is Kw / H, so the exponents add: at pH 7 and a Kw of 10^-14 this is 10^-7 mol/l, or
    // 0.0001 meq/l.
    return 1000.0 * std::pow(10.0, ph + lnKw / std::log(10.0));
}

double RequireKelvin(const Temperature& temperature)
{
    const double t = temperature.GetKelvin();
    // Negated so that NaN, for which each comparison is false, is refused as well.
    if (!(t > 0.0) || !std::isfinite(t))
        throw std::invalid_argument(
            fmt::format("The temperature of the water ({} K) must be above absolute zero.", t));
    return t;
}

// A pH outside 0 < pH < 14 is no water's: at pH 0 the free CO2 of a bicarbonate water comes out
// at some 10^6 meq/l, and the acid or base a short analysis balances grows as wildly.
void RequirePossiblePh(double ph)
{
    // NaN would fail the range test too; testing it first only gives it a message of its own.
    if (std::isnan(ph))
        throw std::invalid_argument("The pH of the water is not a number.");
    if (!(ph > 0.0 && ph < 14.0))
        throw std::invalid_argument(fmt::format("The pH of the water ({}) must lie above 0 and below 14.", ph));
}

double Percent(double part, double whole)
{
    // A sum of zero, as in a water without such ions, gives 0 instead of a division by zero.
    return whole > 0.0 ? part / whole * 100.0 : 0.0;
}

// The position in this list is the index that OptionalValueName takes, so the order must stay, and
// the bound of 6 there must follow the length.
constexpr const char* kOptionalNames[6] = {"hg", "tss", "heavymetals", "h2o2", "fe2fe3", "cl.free"};

} // namespace

double LnIonProductOfWater(double temperatureKelvin, double salinity)
{
    return LnKw(KwTermA(temperatureKelvin), KwTermB(temperatureKelvin), salinity);
}

// The temperature terms need logarithms and stay the same while only the salinity changes, so a
// caller that iterates over salinity can compute them once here and pass them to the overload
// below. The temperature must be above 0 K; it is not checked.
IonProductOfWaterTerms IonProductOfWaterAt(double temperatureKelvin)
{
    return {KwTermA(temperatureKelvin), KwTermB(temperatureKelvin)};
}

double LnIonProductOfWater(const IonProductOfWaterTerms& terms, double salinity)
{
    return LnKw(terms.a, terms.b, salinity);
}

const char* Liquid::OptionalValueName(int index)
{
    if (index < 0 || index >= 6)
        throw std::out_of_range("Optional value index out of range");
    return kOptionalNames[index];
}

// ---------------------------------------------------------------------------------------
// Short analyses

void Liquid::ApplyInputMode()
{
    // The entered ions are dropped in both short modes; the TDS branch clears them only after its
    // input has passed the checks.
    if (inputMode == ShortTds)
    {
        CalculateNaClFromTds();
        return;
    }
    if (inputMode == ShortCond)
    {
        meql.Clear();
        mgl.Clear();
        CalculateNaClFromConductivity();
        return;
    }
    // A full analysis is taken as entered; a negative or infinite concentration has no
    // meaning and would turn every derived quantity into nonsense, so it is refused here.
    for (int i = 0; i < Ions::Count; ++i)
    {
        const double v = meql.Entry(i).value;
        // Zero is allowed and means that the ion is absent; NaN fails the first test.
        if (!(v >= 0.0) || !std::isfinite(v))
            throw std::invalid_argument(
                fmt::format("The concentration of {} in the water analysis must be a finite number, not "
                            "negative ({}).",
                            Ions::EntryKey(i), v));
    }
}

// Finds the sodium and chloride whose masses add up to the TDS and whose charges balance the
// hydrogen and hydroxide at the pH. The hydroxide depends on the salinity, which is why a loop is
// needed. The entered tdsShort stays unchanged even if the water found holds more.
void Liquid::CalculateNaClFromTds()
{
    if (!(tdsShort >= 0.0) || !std::isfinite(tdsShort))
        throw std::invalid_argument(
            fmt::format("The TDS of the water analysis must not be negative ({} mg/l).", tdsShort));
    RequirePossiblePh(ph);
    const double t = RequireKelvin(temperature);

    meql.Clear();
    mgl.Clear();
    const IonTable& table = IonTable::Instance();
    const double wcl = table.GetEquivalentWeight("cl");
    const double wna = table.GetEquivalentWeight("na");
    const double h = 1000.0 * std::pow(10.0, -ph);
    const double a = KwTermA(t);
    const double b = KwTermB(t);

    double total = tdsShort;
    double d = 0.0;
    for (int iteration = 0; iteration < 50; ++iteration)
    {
        // d is the excess of hydrogen over hydroxide in meq/l, which chloride has to balance, or
        // sodium if it is negative. At pH 2 it is about 10 meq/l and needs some 355 mg/l of
        // chloride. A TDS of 100 cannot hold that, so the total is raised and the hydroxide worked
        // out again at the new salinity.
        const double oh = Hydroxide(ph, LnKw(a, b, total / 1000.0));
        d = h - oh;
        if (d > total / wcl)
            total = d * wcl; // the TDS cannot hold the chloride needed against the acid
        else if (-d > total / wna)
            total = -d * wna;
        else
            break;
    }
    // Solves sodium / wna + d = (total - sodium) / wcl. For 1000 mg/l near pH 7, d is almost zero
    // and the split is about 393 mg/l sodium and 607 mg/l chloride.
    const double sodium = (total / wcl - d) * wna * wcl / (wna + wcl);
    const double chloride = total - sodium;
    mgl.na.value = sodium;
    mgl.cl.value = chloride;
    meql.na.value = table.ConvertToMeql(sodium, "na", "mg/l");
    meql.cl.value = table.ConvertToMeql(chloride, "cl", "mg/l");
}

// Works backwards from the conductivity in three steps: undo the concentration correction, undo
// the temperature factor and take off the hydrogen's share, then divide the rest between sodium,
// chloride and hydroxide. The last step is repeated because the hydroxide depends on the salinity
// being sought.
void Liquid::CalculateNaClFromConductivity()
{
    if (!(conductivityShort >= 0.0) || !std::isfinite(conductivityShort))
        throw std::invalid_argument(fmt::format(
            "The conductivity of the water analysis must not be negative ({} uS/cm).", conductivityShort));
    RequirePossiblePh(ph);
    const double t = RequireKelvin(temperature);
    const double tc = temperature.GetCelsius();

    meql.Clear();
    mgl.Clear();
    const IonTable& table = IonTable::Instance();
    const double lna = table.GetEquivalentConductivity("na");
    const double lcl = table.GetEquivalentConductivity("cl");
    const double h = 1000.0 * std::pow(10.0, -ph);
    const double kappaH = table.ToConductivity(h, "h.plus");

    // Invert the concentration correction of the conductivity: x (1.0783 - 0.075 lg x) = kappa.
    const double kappa = conductivityShort;
    double x = 0.0;
    if (kappa > 0.0)
    {
        // The derivative of x (1.0783 - 0.075 lg x) is f - m, so the loop is Newton's method
        // started at kappa. For 1000 uS/cm the first step gives about 1178.7 and the next ones
        // settle near 1179.3.
        const double m = 0.075 / std::log(10.0);
        x = kappa;
        for (int step = 0; step < 20; ++step)
        {
            const double f = 1.0783 - 0.075 * std::log10(x);
            const double next = x - (f * x - kappa) / (f - m);
            const double change = std::fabs(next - x);
            // A step that leaves the positive numbers cannot be continued (log of x).
            if (!(next > 0.0))
                break;
            x = next;
            if (change <= 1e-6)
                break;
        }
    }

    // Back to 25 degC by the inverse of the conductivity's temperature factor, so that the sodium
    // chloride found gives the entered conductivity again.
    double y = std::max(0.0, x / ConductivityTemperatureFactor(tc) - kappaH);
    double oh = 1000.0 * std::pow(10.0, ph - 14.0);
    // Leaves at least enough for the first estimate of the hydroxide, which takes Kw as 10^-14, so
    // that r does not start below zero.
    y = std::max(y, table.ToConductivity(oh, "oh.minus"));

    const double a = KwTermA(t);
    const double b = KwTermB(t);
    double sodiumMgl = 0.0;
    double chlorideMgl = 0.0;
    for (int iteration = 0; iteration < 25; ++iteration)
    {
        const double previous = oh;
        const double kappaOh = table.ToConductivity(oh, "oh.minus");
        const double d = h - oh;
        const double r = y - kappaOh;
        double sodium;
        double chloride;
        // The chloride needed against the acid alone would conduct more than is left, so sodium is
        // zero and charge balance wins over the entered conductivity. The next branch is the
        // mirror case for a basic water.
        if (d * lcl > r)
        {
            sodium = 0.0;
            chloride = d;
        }
        else if (-d * lna > r)
        {
            sodium = -d;
            chloride = 0.0;
        }
        else
        {
            // Solves lna * sodium + lcl * chloride = r together with chloride = sodium + d.
            sodium = lna + lcl > 0.0 ? (r - d * lcl) / (lna + lcl) : 0.0;
            chloride = sodium + d;
        }
        sodiumMgl = table.MeqlToMgl(sodium, "na");
        chlorideMgl = table.MeqlToMgl(chloride, "cl");
        const double s = (sodiumMgl + chlorideMgl) / 1000.0;
        // The salinity just found changes the hydroxide for the next round; the loop ends once
        // that moves by no more than one part in ten million, or after 25 rounds.
        oh = Hydroxide(ph, LnKw(a, b, s));
        if (std::fabs(oh - previous) <= 1e-7 * std::fabs(previous))
            break;
    }
    mgl.na.value = sodiumMgl;
    mgl.cl.value = chlorideMgl;
    meql.na.value = table.ConvertToMeql(sodiumMgl, "na", "mg/l");
    meql.cl.value = table.ConvertToMeql(chlorideMgl, "cl", "mg/l");
}

// ---------------------------------------------------------------------------------------
// Balance, CO2, sums and ratios

void Liquid::BalanceIons(bool includeHydrogenAndHydroxide)
{
    // Makes up a charge difference with extra sodium or chloride, held in naPlus and clPlus apart
    // from the analysed ions. Both are reset first, so calling this again does not keep an old
    // correction. With cations 10 and anions 9.9 the difference of 0.1 exceeds the tolerance of
    // 0.0004, and clPlus becomes 0.1.
    meql.sumCations = meql.SumCations();
    meql.sumAnions = meql.SumAnions();
    meql.naPlus.value = 0.0;
    meql.clPlus.value = 0.0;
    const double d = includeHydrogenAndHydroxide
                         ? (meql.sumCations + meql.hPlus.value) - (meql.sumAnions + meql.ohMinus.value)
                         : meql.sumCations - meql.sumAnions;
    if (std::fabs(d) > 2e-5 * (meql.sumCations + meql.sumAnions))
    {
        if (d < 0.0)
            meql.naPlus.value = -d;
        else
            meql.clPlus.value = d;
    }
    tds = meql.CalculateTds();
}

void Liquid::CalculateCo2()
{
    // Free CO2 in equilibrium with the bicarbonate at the pH, by the first constant alone, at the
    // ionic strength of the water without its carbonate.
    const double t = RequireKelvin(temperature);
    RequirePossiblePh(ph);
    if (std::isnan(meql.hco3.value))
        throw std::invalid_argument("The hydrogen carbonate of the water is not a number.");
    if (meql.hco3.value < 0.0)
        throw std::invalid_argument(
            fmt::format("The hydrogen carbonate of the water ({} meq/l) must not be negative.", meql.hco3.value));
    // Set aside whole, taken out for the strength that K1 uses, and put back before the final
    // ionic strength is stored.
    const IonValue carbonate = meql.co3;
    meql.co3.value = 0.0;
    ionicStrength = meql.CalculateIonicStrength();
    const double k1 = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * CarbonicAcidActivityRoot(ionicStrength)));
    // With an effective pK1 of 6.35, 2 meq/l of hydrogen carbonate at pH 7.35 give 0.2 of CO2.
    meql.co2.value = meql.hco3.value * std::pow(10.0, -ph) / k1;
    mgl.co2.value = IonTable::Instance().MeqlToMgl(meql.co2.value, "co2");
    meql.co3 = carbonate;
    ionicStrength = meql.CalculateIonicStrength();
}

// Shares out the sum of CO2 and hydrogen carbonate anew for the current pH and keeps that sum,
// whereas CalculateCo2 keeps the hydrogen carbonate and derives the CO2. Unusable input leaves
// everything as it was instead of throwing. The ionicStrength member is not updated.
void Liquid::SplitCarbonAtPh()
{
    const double carbon = meql.co2.value + meql.hco3.value;
    if (!(temperature.GetKelvin() > 0.0) || !(ph > 0.0 && ph < 14.0) || !(carbon > 0.0) ||
        !(meql.co2.value >= 0.0) || !(meql.hco3.value >= 0.0))
        return;
    const double t = temperature.GetKelvin();
    const double h = std::pow(10.0, -ph);
    const IonValue carbonate = meql.co3;
    meql.co3.value = 0.0;
    // The strength (without carbonate) follows the bicarbonate a little: a few rounds settle it.
    for (int round = 0; round < 8; ++round)
    {
        const double k1 = std::pow(10.0, -(CarbonicAcidPK1(t) - 0.5 * CarbonicAcidActivityRoot(meql.CalculateIonicStrength())));
        // With a sum of 2.2, an effective pK1 of 6.35 and pH 7.35, K1 is ten times h, which gives
        // 2.0 hydrogen carbonate and 0.2 CO2.
        const double hco3 = carbon * k1 / (h + k1);
        const bool settled = std::fabs(hco3 - meql.hco3.value) <= 1e-15 * carbon;
        meql.hco3.value = hco3;
        meql.co2.value = carbon - hco3;
        if (settled)
            break;
    }
    meql.co3 = carbonate;
    const IonTable& table = IonTable::Instance();
    mgl.co2.value = table.MeqlToMgl(meql.co2.value, "co2");
    mgl.hco3.value = table.MeqlToMgl(meql.hco3.value, "hco3");
}

void Liquid::CalculateIonGroupSums()
{
    const Ions& m = meql;
    gh = (m.ca + m.mg + m.sr + m.ba + m.fe2 + m.mn + m.al).value;
    a1 = (m.cl + m.so4 + m.no3 + m.po4 + m.y1 + m.y2 + m.f + m.clPlus + m.br + m.as3 + m.as5).value;
    // Carbonate carries two equivalents per mole, so half its meq/l counts one per mole: 1.0 adds
    // 0.5.
    a2 = (IonValue(m.co3.value / 2.0, m.co3.unit) + m.hco3 + m.sio2 + m.co2 + m.b).value;
    gsc = (IonValue(m.SumCations(), m.na.unit) + m.naPlus).value;
    gsa = a1 + a2;
    gs = std::max(gsc, gsa);
    a1A3 = Percent(a1, gsa);
    sumCations = m.SumCations();
    sumAnions = m.SumAnions();
}

// The percentages are 0 where their base is 0. The last value, alkalinity, is a plain ratio: gh of
// 4 over hydrogen carbonate of 3 gives 1.33, while khGh is 75.
void Liquid::CalculateSummaryRatios()
{
    const Ions& m = meql;
    const double sodium = (m.na + m.naPlus).value;
    const double mono = (m.na + m.naPlus + m.k + m.nh4).value;
    monoGsc = Percent(mono, gsc);
    naGsc = Percent(sodium, gsc);
    khGsc = Percent(m.hco3.value, gsc);
    caGsc = Percent(m.ca.value, gsc);
    khGh = Percent(m.hco3.value, gh);
    mgGh = Percent(m.mg.value, gh);
    so4A1 = Percent(m.so4.value, a1);
    so4Gsa = Percent(m.so4.value, gsa);
    sio2A2 = Percent(m.sio2.value, a2);
    a2A1a2 = Percent(a2, a1 + a2);
    alkalinity = m.hco3.value > 0.0 ? gh / m.hco3.value : 0.0;
}

// ---------------------------------------------------------------------------------------
// Derived quantities

void Liquid::UpdateTds()
{
    tds = meql.CalculateTds();
}

void Liquid::UpdateIonicStrength()
{
    ionicStrength = meql.CalculateIonicStrength();
}

// Replaces the whole mg/l table, so values set only in mgl are lost.
void Liquid::UpdateMglIons()
{
    mgl = meql.ToMgl();
}

void Liquid::CalculateConductivity()
{
    conductivity = meql.CalculateConductivity(temperature.GetCelsius());
    conductivity25 = meql.CalculateConductivity(25.0);
}

void Liquid::CalculateOsmoticPressure()
{
    osmoticPressure = meql.CalculateOsmoticPressure(temperature.GetCelsius());
}

void Liquid::CalculatePh()
{
    // 0 (no carbonate pH) also for a temperature that is not above absolute zero.
    ph = meql.CalculateCarbonatePh(temperature.GetKelvin());
}

void Liquid::CalculatePhFromHydrogenOrHydroxide()
{
    ph = meql.CalculatePhFromHydrogenOrHydroxide();
}

void Liquid::CalculateCalciumMagnesiumPpm()
{
    const IonTable& table = IonTable::Instance();
    concCaMg =
        table.ConvertFromMeql(meql.ca.value, "ca", "ppm") + table.ConvertFromMeql(meql.mg.value, "mg", "ppm");
}

void Liquid::CalculateStrontiumPpm()
{
    concSr = IonTable::Instance().ConvertFromMeql(meql.sr.value, "sr", "ppm");
}

void Liquid::CalculateBariumPpm()
{
    concBa = IonTable::Instance().ConvertFromMeql(meql.ba.value, "ba", "ppm");
}

double Liquid::GetSumCations() const
{
    return meql.SumCations();
}

double Liquid::GetSumAnions() const
{
    return meql.SumAnions();
}

bool Liquid::HasHydrogenOrHydroxide() const
{
    return meql.hPlus.value > 0.0 || meql.ohMinus.value > 0.0;
}

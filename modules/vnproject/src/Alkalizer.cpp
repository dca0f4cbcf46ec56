/*
 * Works out the dose of a weak base for a water, with the resulting pH, conductivity and balance
 * ion, starting from a dose, a target pH or a target conductivity. Calculate stores the input in
 * m_in and picks the route, which writes its results into m_out. Salinity reads the agent and
 * balance ion amounts back from m_out, so salinity, pKw and amounts depend on one another and are
 * repeated until they settle. The conductivity route takes its dose range from EvaluateAtPh and
 * halves it with EvaluateAtDose.
 */
#include <vnproject/Alkalizer.h>

#include <vncore/IonTable.h>
#include <vncore/Liquid.h>

#include <cmath>

namespace
{
constexpr int kMaxPasses = 25;
constexpr int kMaxHalvings = 50;

// Hydroxide (mol/l) of a total weak-base concentration (mol/l).
double HydroxideFromTotal(double kb, double total)
{
    // Positive root of x * x = kb * (total - x), with x as the hydroxide. For kb = 2 and total = 4
    // the radicand is 1 + 8 = 9, which gives 3 - 1 = 2.
    const double radicand = 0.25 * kb * kb + kb * total;
    return radicand > 0.0 ? std::sqrt(radicand) - 0.5 * kb : 0.0;
}

// Total weak base (mol/l) that produces a hydroxide (mol/l).
double TotalFromHydroxide(double kb, double hydroxide)
{
    // Avoids the division by kb; a total of 0 also lets the pH passes settle at once, with a dose
    // of 0.
    if (kb <= 0.0)
        return 0.0;
    // Inverse of HydroxideFromTotal: kb = 2 and hydroxide = 2 give a = 3 and (9 - 1) / 2 = 4
    // again.
    const double a = 0.5 * kb + hydroxide;
    return (a * a - 0.25 * kb * kb) / kb;
}

// pH from pKw and the hydroxide (mol/l); without hydroxide (an agent without dissociation) the
// water counts as neutral, so that no value without a finite result reaches the project.
double PhFrom(double pkw, double hydroxide)
{
    // With pKw = 14 and 1e-5 mol/l of hydroxide this is 14 - 5 = 9.
    return hydroxide > 0.0 ? pkw + std::log10(hydroxide) : 0.5 * pkw;
}
} // namespace

double Alkalizer::PKw(double t, double s)
{
    // The ion product comes as a natural logarithm; dividing by ln 10 turns it into a decimal one.
    return -LnIonProductOfWater(t, s) / std::log(10.0);
}

double Alkalizer::Salinity()
{
    // A copy, so that setting the ammonium here does not reach m_in.ions.
    Ions ions = m_in.ions;
    ions.nh4.value = m_in.ammonium;
    // Both m_out amounts must be set before the call, or leftovers of an earlier evaluation count
    // as dissolved solids.
    const double tds = ions.CalculateTds() + m_out.agentMgl + m_out.balanceIonMgl;
    return tds / 1000.0;
}

void Alkalizer::BalanceIons(double a, double h, double oh)
{
    // Cleared first, so that the early returns below leave no balance ion from the previous pass.
    m_out.balanceIonMgl = 0.0;
    m_out.balanceIonConductivity = 0.0;
    if (!m_in.balanceIons)
        return;
    const double tolerance = (a + m_in.cationSum) * 2e-5;
    // A positive e is a surplus of cations and is met with chloride, a negative one with sodium.
    // An ionBalance of -0.2 and 0.5 meq/l of agent leave e = 0.3, so 0.3 meq/l of chloride is
    // added.
    double e = a + m_in.ionBalance;
    if (m_in.balanceIncludesWaterIons)
        e += h - oh;
    if (std::fabs(e) <= tolerance)
        return;
    const IonTable& table = IonTable::Instance();
    const char* ion = e < 0.0 ? "na" : "cl";
    m_out.balanceIonMgl = table.MeqlToMgl(std::fabs(e), ion);
    m_out.balanceIonConductivity = table.ToConductivity(std::fabs(e), ion);
}

double Alkalizer::CalculateConductivity(double h, double oh, double a)
{
    Ions& ions = m_in.ions;
    const IonValue hPlus = ions.hPlus;
    const IonValue ohMinus = ions.ohMinus;
    ions.hPlus.value = h;
    ions.ohMinus.value = oh;
    if (m_in.agentIonId == "mor.plus")
    {
        ions.etaPlus.value = 0.0;
        ions.morPlus.value = a;
        ions.nh4.value = m_in.ammonium;
    }
    else if (m_in.agentIonId == "eta.plus")
    {
        ions.etaPlus.value = a;
        ions.morPlus.value = 0.0;
        ions.nh4.value = m_in.ammonium;
    }
    else if (m_in.agentIonId == "nh4")
    {
        ions.etaPlus.value = 0.0;
        ions.morPlus.value = 0.0;
        ions.nh4.value = m_in.ammonium + a;
    }
    // Temperatures are held in kelvin; this call takes degrees Celsius.
    const double result = ions.CalculateConductivity(m_in.phTemperature - 273.15, m_out.balanceIonConductivity);
    // Put back so that the next Salinity call starts from the input's own values.
    ions.hPlus = hPlus;
    ions.ohMinus = ohMinus;
    return result;
}

void Alkalizer::EvaluateAtDose(double dose)
{
    const IonTable& table = IonTable::Instance();
    m_out.dose = dose;
    m_out.doseMeql = table.ConvertToMeql(dose, m_in.doseIonId, "mg/l");
    m_out.agentMgl = table.MeqlToMgl(m_out.doseMeql, m_in.agentIonId);
    m_out.agentMeql = m_out.doseMeql;
    // Depends on kb and the dose alone, so it stays fixed while the passes adjust pKw and the
    // balance ion.
    const double hydroxide = HydroxideFromTotal(m_in.kb, m_out.doseMeql / 1000.0);
    m_out.ionizedMeql = m_out.hydroxideMeql = hydroxide * 1000.0;
    m_out.ionizedMgl = table.MeqlToMgl(m_out.ionizedMeql, m_in.agentIonId);
    m_out.hydroxideMgl = table.MeqlToMgl(m_out.hydroxideMeql, "oh.minus");
    m_out.balanceIonMgl = 0.0;
    double previousTds = 0.0;
    double s = 0.0;
    double h = 0.0;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        s = Salinity();
        const double tds = s * 1000.0;
        m_out.ph = PhFrom(PKw(m_in.phTemperature, s), hydroxide);
        h = std::pow(10.0, -m_out.ph) * 1000.0;
        BalanceIons(m_out.agentMeql, h, m_out.hydroxideMeql);
        // previousTds starts at 0, so a water with dissolved solids takes at least two passes, and
        // the second one sees the balance ion.
        if (std::fabs(tds - previousTds) <= 1e-7 * tds)
            break;
        previousTds = tds;
    }
    // The same hydroxide at another temperature: only pKw changes.
    m_out.phReference = PhFrom(PKw(m_in.referenceTemperature, s), hydroxide);
    m_out.phPlant = PhFrom(PKw(m_in.plantTemperature, s), hydroxide);
    m_out.conductivity = CalculateConductivity(h, m_out.hydroxideMeql, m_out.agentMeql);
}

void Alkalizer::EvaluateAtPh(double x, double& dose, double& conductivity, double& phUsed)
{
    const IonTable& table = IonTable::Instance();
    const double h = std::pow(10.0, -x) * 1000.0;
    // Salinity reads the trial amount from m_out.agentMgl, so the caller's value is kept here and
    // put back at the end.
    const double keptAgentMgl = m_out.agentMgl;
    double oh = 0.0;
    double a = 0.0;
    // Each lowering of the pH restarts the passes; the number of lowerings is bounded by the
    // distance to the lower pH limit, and by a fixed count for a limit that is not finite.
    for (int attempt = 0; attempt < 1000; ++attempt)
    {
        m_out.balanceIonMgl = 0.0;
        m_out.balanceIonConductivity = 0.0;
        m_out.agentMgl = 0.0;
        bool converged = false;
        for (int pass = 0; pass < kMaxPasses; ++pass)
        {
            const double s = Salinity();
            const double pkw = PKw(m_in.phTemperature, s);
            const double hydroxide = std::pow(10.0, x - pkw);
            oh = hydroxide * 1000.0;
            const double c = TotalFromHydroxide(m_in.kb, hydroxide) * 1000.0;
            const double m = table.MeqlToMgl(c, m_in.agentIonId);
            // Relative change since the last pass: from 10 to 10.0005 mg/l is about 5e-5 and ends
            // the passes. An amount of 0 counts as settled, which avoids dividing by it.
            const double change = m != 0.0 ? std::fabs(m - m_out.agentMgl) / std::fabs(m) : 0.0;
            m_out.agentMgl = m;
            a = table.ConvertToMeql(m, m_in.agentIonId, "mg/l");
            BalanceIons(a, h, oh);
            if (change <= 1e-4)
            {
                converged = true;
                break;
            }
        }
        // Written as a negation so that a phMin that is NaN also ends the attempts.
        if (converged || !(x > m_in.phMin))
            break;
        x -= 0.1;
        if (!(x > m_in.phMin))
            break;
    }
    phUsed = x;
    dose = table.MeqlToMgl(a, m_in.doseIonId);
    conductivity = CalculateConductivity(h, oh, a);
    m_out.agentMgl = keptAgentMgl;
}

void Alkalizer::CalculateForTargetPh()
{
    const IonTable& table = IonTable::Instance();
    const double h = std::pow(10.0, -m_in.targetPh) * 1000.0;
    m_out.agentMgl = 0.0;
    m_out.balanceIonMgl = 0.0;
    double s = 0.0;
    double hydroxide = 0.0;
    for (int pass = 0; pass < kMaxPasses; ++pass)
    {
        s = Salinity();
        const double pkw = PKw(m_in.phTemperature, s);
        // A target of 9 with pKw = 14 needs 10^-5 mol/l; the salinity shifts pKw and with it the
        // amount of agent.
        hydroxide = std::pow(10.0, m_in.targetPh - pkw);
        const double c = TotalFromHydroxide(m_in.kb, hydroxide) * 1000.0;
        const double m = table.MeqlToMgl(c, m_in.agentIonId);
        const double change = m != 0.0 ? std::fabs(m - m_out.agentMgl) / std::fabs(m) : 0.0;
        m_out.agentMgl = m;
        m_out.agentMeql = table.ConvertToMeql(m, m_in.agentIonId, "mg/l");
        m_out.hydroxideMeql = hydroxide * 1000.0;
        BalanceIons(m_out.agentMeql, h, m_out.hydroxideMeql);
        if (change <= 1e-4)
            break;
    }
    m_out.hydroxideMgl = table.MeqlToMgl(m_out.hydroxideMeql, "oh.minus");
    m_out.ionizedMeql = m_out.hydroxideMeql;
    m_out.ionizedMgl = table.MeqlToMgl(m_out.ionizedMeql, m_in.agentIonId);
    m_out.doseMeql = m_out.agentMeql;
    m_out.dose = table.MeqlToMgl(m_out.agentMeql, m_in.doseIonId);
    // Uses the salinity of the last pass, the one the hydroxide came from, so this returns the
    // target pH.
    m_out.ph = PhFrom(PKw(m_in.phTemperature, s), hydroxide);
    m_out.phReference = PhFrom(PKw(m_in.referenceTemperature, s), hydroxide);
    m_out.phPlant = PhFrom(PKw(m_in.plantTemperature, s), hydroxide);
    m_out.conductivity = CalculateConductivity(h, m_out.hydroxideMeql, m_out.agentMeql);
}

void Alkalizer::CalculateForTargetConductivity()
{
    double lower = 0.0, upper = 0.0, cond = 0.0, ph = 0.0;
    // The doses at the two pH limits bracket the search.
    EvaluateAtPh(m_in.phMin, lower, cond, ph);
    EvaluateAtPh(m_in.phMax, upper, cond, ph);
    for (int i = 0; i < kMaxHalvings; ++i)
    {
        const double dose = 0.5 * (lower + upper);
        EvaluateAtDose(dose);
        // Relies on the conductivity rising with the dose. In a range of 0 to 8, a reading below
        // the target at 4 moves the next trial to 6. A target out of reach drives the dose towards
        // one end of the range.
        if (m_in.targetConductivity > m_out.conductivity)
            lower = dose;
        else
            upper = dose;
        // Relative to the target; a target of 0 is never met closely enough and the halving
        // runs to its end, at the least dose of the range.
        if (std::fabs(m_in.targetConductivity - m_out.conductivity) <= 1e-4 * std::fabs(m_in.targetConductivity))
            break;
    }
}

Alkalizer::Output Alkalizer::Calculate(const Input& input)
{
    // The routes read m_in, and CalculateConductivity writes into its ions, so they work on a copy
    // and not on the caller's input.
    m_in = input;
    switch (m_in.calculationType)
    {
    case 1:
        CalculateForTargetPh();
        break;
    case 2:
        CalculateForTargetConductivity();
        break;
    case 3:
        EvaluateAtDose(m_in.dose);
        break;
    default:
        break;
    }
    return m_out;
}

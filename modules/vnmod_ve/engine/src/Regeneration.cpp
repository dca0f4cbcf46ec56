/*
 * Works out how much regenerant a dose needs and how it is diluted and injected. The free
 * functions turn a consumption and a resin volume into amounts per step, then into stock volume,
 * dilution water and diluted volume, with densities fitted per chemical. IEXStepComponent feeds
 * them from its config and derives flows, times and velocities from what they return. Its methods
 * communicate through the shared result object, so config values must be copied there first,
 * quantities computed next and phase values last.
 */
#include <vneengine/Regeneration.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <vneengine/IEXHelpers.h>

namespace
{
void RequirePercent(double x)
{
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // rejected too.
    if (!(x >= 0.0 && x <= 100.0))
        throw std::domain_error("concentration >= 0.0 && concentration <= 100.0");
}
double Poly(double x, double a, double b, double c)
{
    RequirePercent(x);
    return a + b * x + c * x * x;
}
} // namespace

// Density as a quadratic in the percentage x. A return of 0.0 means "no density", and the quantity
// functions test for it before dividing.
double RegenerantDensity(const std::string& chemical, double x)
{
    // Runs before the name lookup, so an unknown chemical at zero concentration gives 0.0 and does
    // not throw. NaN passes this test and is left to RequirePercent.
    if (x <= 0.0 || x > 100.0)
        return 0.0;
    if (chemical == "H2SO4")
        return Poly(x, 1.0, 0.0070634, 2.04e-5);
    if (chemical == "HCl")
        return Poly(x, 1.0, 0.0047887, 5.1e-6);
    if (chemical == "NaOH")
        return Poly(x, 1.0, 0.011486, -1.91e-5);
    if (chemical == "NaCl")
    {
        // The saturated brine has its own density; a concentration that is no number has none.
        RequirePercent(x);
        // Only exactly 100 takes the fixed value; the polynomial would give about 1.489 there.
        // Without the check above, NaN would fail x < 100.0 and also return 2.12.
        return x < 100.0 ? Poly(x, 1.0, 0.0071429, -2.25e-5) : 2.12;
    }
    if (chemical == "NH4OH")
        return Poly(x, 0.9944484, -0.00352757, 0.0);
    if (chemical == "KOH")
        return Poly(x, 0.988758145, 0.009973016, 0.0);
    if (chemical == "LiOH")
        return Poly(x, 0.998050232425577, 0.011918673558398676, -0.00012531739707998993);
    if (chemical == "KCl")
        return Poly(x, 0.99765, 0.00575495, -2.11547e-5);
    // The mixture is a known name without a density, so volumes derived from it become 0 instead
    // of raising the error below.
    if (chemical == "NaCl/NaOH")
        return 0.0;
    throw std::invalid_argument("Regenerant unknown");
}

// Puts the whole dose on step 1. portion1 is only carried along and does not scale anything.
RegenerantAmount MakeRegenerantAmount(const RegenerantAmountInput& input)
{
    RegenerantAmount a;
    a.total = input.specificConsumption * input.resinVolume;
    a.amount1 = a.total;
    a.portion1 = input.portion1;
    return a;
}

// Splits the total over two steps whose shares always add up to 100; the input's portion2 and
// portion3 are not read. With consumption 100, volume 2 and portion1 40, the total is 200, split
// into 80 and 120.
RegenerantAmount MakeProgressiveRegenerantAmount(const RegenerantAmountInput& input)
{
    RegenerantAmount a;
    const double p = std::clamp(input.portion1, 0.0, 100.0);
    a.portion1 = p;
    a.portion2 = 100.0 - p;
    a.total = input.specificConsumption * input.resinVolume;
    a.amount1 = p * a.total / 100.0;
    a.amount2 = (100.0 - p) * a.total / 100.0;
    return a;
}

RegenerationInput MakeRegenerationInput(const std::array<RegenerationStepInput, 3>& steps, bool progressive,
                                        const RegenerantAmount& amount)
{
    RegenerationInput in;
    in.steps = steps;
    // Any amount already present in the copied steps is overwritten here.
    in.steps[0].amount = amount.amount1;
    in.steps[1].amount = amount.amount2;
    in.steps[2].amount = amount.amount3;
    in.progressive = progressive;
    return in;
}

// Starts from the regenerant mass. The solution weighs 100 / c * m and the stock 100 / s * m, and
// their difference is the water. For NaOH with m = 10, c = 10 and s = 50 that is 100 - 20 = 80 of
// water, and 100 / 1.11295 gives a diluted volume of about 89.85.
RegenerantQuantities RegenerantQuantitiesForMassDose(const RegenerationStepInput& step, const std::string& chemical)
{
    const double m = step.amount, c = step.dilutedConcentration, s = step.stockConcentration;
    const double rhoS = RegenerantDensity(chemical, s);
    const double rhoC = RegenerantDensity(chemical, c);
    RegenerantQuantities q;
    // Needs no density, so water is still computed when both volumes fall back to 0.
    q.dilutionWater = (c > 0.0 && s > 0.0) ? (100.0 / c - 100.0 / s) * m : 0.0;
    q.stockVolume = (s > 0.0 && rhoS > 0.0) ? m / s * 100.0 / rhoS : 0.0;
    q.dilutedVolume = (c > 0.0 && rhoC > 0.0) ? m / c * 100.0 / rhoC : 0.0;
    q.amount = m;
    q.stockConcentration = s;
    q.dilutedConcentration = c;
    return q;
}

// Runs the other way round: the dose fixes the diluted volume and the mass follows from it, so
// step.amount is ignored. Dose 2 on bed volume 1.5 gives 3000; NaOH at 10 percent then contains
// 3000 * 1.11295 * 10 / 100, about 333.9.
RegenerantQuantities RegenerantQuantitiesForBedVolumeDose(const RegenerationStepInput& step,
                                                          const std::string& chemical)
{
    const double c = step.dilutedConcentration, s = step.stockConcentration;
    const double rhoS = RegenerantDensity(chemical, s);
    const double rhoC = RegenerantDensity(chemical, c);
    RegenerantQuantities q;
    q.dilutedVolume = step.dose * step.bedVolume * 1000.0;
    q.amount = q.dilutedVolume * rhoC * c / 100.0;
    q.stockVolume = (s > 0.0 && rhoS > 0.0) ? q.amount / s * 100.0 / rhoS : 0.0;
    q.dilutionWater = (c > 0.0 && s > 0.0) ? (100.0 / c - 100.0 / s) * q.amount : 0.0;
    q.stockConcentration = s;
    q.dilutedConcentration = c;
    return q;
}

RegenerantQuantities CalculateRegenerantQuantities(const RegenerationStepInput& step, const std::string& chemical)
{
    if (step.doseUnit == "g/l" || step.doseUnit.empty())
        return RegenerantQuantitiesForMassDose(step, chemical);
    if (step.doseUnit == "BV")
        return RegenerantQuantitiesForBedVolumeDose(step, chemical);
    // An unrecognised unit yields default quantities, not an exception.
    return RegenerantQuantities{};
}

RegenerationResult CalculateRegenerationSteps(const RegenerationInput& input, const std::string& chemical)
{
    RegenerationResult r;
    r.quantities[0] = CalculateRegenerantQuantities(input.steps[0], chemical);
    r.progressive = input.progressive;
    // Without progressive dilution, steps 2 and 3 keep their default quantities.
    if (input.progressive)
    {
        r.quantities[1] = CalculateRegenerantQuantities(input.steps[1], chemical);
        r.quantities[2] = CalculateRegenerantQuantities(input.steps[2], chemical);
    }
    return r;
}

RegenerationRunResult RunRegenerationCalculation(const RegenerationRequest& request, const std::string& chemical)
{
    RegenerationRunResult run;
    run.amount = request.progressiveAmount ? MakeProgressiveRegenerantAmount(request.amountInput)
                                           : MakeRegenerantAmount(request.amountInput);
    const RegenerationInput input = MakeRegenerationInput(request.steps, request.progressiveDilutions, run.amount);
    run.result = CalculateRegenerationSteps(input, chemical);
    // Reports the flag for splitting the amount; the one for the dilutions travels separately in
    // run.result.progressive.
    run.progressive = request.progressiveAmount;
    return run;
}

IEXStepComponent::IEXStepComponent(std::shared_ptr<IEXStepComponentConfig> config)
    : m_config(std::move(config)), m_result(std::make_shared<IEXStepComponentResult>())
{
}

// Neither pointer may be null, because the copy dereferences both at once. The other constructor
// does not copy, so there CopyConfigToResult has to run before Calculate can use the configured
// velocity and consumption.
IEXStepComponent::IEXStepComponent(std::shared_ptr<IEXStepComponentConfig> config,
                                   std::shared_ptr<IEXStepComponentResult> result)
    : m_config(std::move(config)), m_result(std::move(result))
{
    CopyConfigToResult();
}

void IEXStepComponent::Calculate(double regenerationVolume, double resinVolume, double area)
{
    // Must come first, as the second call reads the diluted volumes and dilution water stored by
    // this one.
    CalculateRegeneration(regenerationVolume);
    CalculateResultValues(resinVolume, area);
}

void IEXStepComponent::CalculateRegeneration(double resinVolume)
{
    const IEXStepComponentConfig& c = *m_config;
    RegenerationRequest request;
    request.progressiveAmount = c.progressive;
    request.progressiveDilutions = c.progressive;
    const double concentrations[3] = {c.concentration1, c.concentration2, c.concentration3};
    for (int i = 0; i < 3; ++i)
    {
        request.steps[i].dilutedConcentration = concentrations[i];
        request.steps[i].stockConcentration = c.stockConcentration;
    }
    // Taken from the result, not the config, so a value changed there after the copy takes effect.
    request.amountInput.specificConsumption = m_result->specificConsumption;
    request.amountInput.resinVolume = resinVolume / 1000.0;
    request.amountInput.portion1 = c.portion1;
    request.amountInput.portion2 = c.portion2;
    request.amountInput.portion3 = c.portion3;
    const RegenerationRunResult run = RunRegenerationCalculation(request, c.regenerant);
    IEXStepComponentResult& r = *m_result;
    r.amount = {run.amount.amount1, run.amount.amount2, run.amount.amount3};
    r.totalAmount = run.amount.total;
    for (int i = 0; i < 3; ++i)
    {
        r.stockVolume[i] = run.result.quantities[i].stockVolume;
        r.dilutedVolume[i] = run.result.quantities[i].dilutedVolume;
        r.dilutionWater[i] = run.result.quantities[i].dilutionWater;
    }
}

// Step 1 starts from a given velocity. With area 2, velocity 5 and diluted volume 1000, flow is
// 10, volume 1 and time 6; dilution water of 800 then means a dilution flow of 8.
void IEXStepComponent::CalculateResultValues(double resinVolume, double area)
{
    IEXStepComponentResult& r = *m_result;
    const double V = resinVolume;
    PhaseValues& in1 = r.injection[0];
    in1.flow = area * in1.velocity;
    in1.volume = r.dilutedVolume[0] / 1000.0;
    in1.time = SafeDivide(in1.volume, in1.flow) * 60.0;
    r.dilutionFlow[0] = SafeDivide(r.dilutionWater[0] * 60.0, in1.time * 1000.0);
    in1.bedVolumes = SafeDivide(in1.volume, V) * 1000.0;
    if (m_config->progressive)
    {
        for (int i = 1; i < 3; ++i)
        {
            PhaseValues& in = r.injection[i];
            // Later steps keep the first step's dilution flow, so the order of derivation
            // reverses: water sets the time, and time sets flow and velocity. Water of 400 at flow
            // 8 takes 3.
            r.dilutionFlow[i] = r.dilutionFlow[0];
            in.volume = r.dilutedVolume[i] / 1000.0;
            in.time = SafeDivide(r.dilutionWater[i] * 60.0, r.dilutionFlow[i] * 1000.0);
            in.flow = SafeDivide(in.volume, in.time) * 60.0;
            in.velocity = SafeDivide(in.flow, area);
            in.bedVolumes = SafeDivide(in.volume, V) * 1000.0;
        }
    }
    PhaseValues& ww = r.slowRinse;
    ww.volume = V * m_config->slowRinseBedVolumes / 1000.0;
    // The rinse runs at the dilution flow of step 1, which must therefore be known by now.
    ww.flow = r.dilutionFlow[0];
    ww.velocity = SafeDivide(ww.flow, area);
    ww.time = SafeDivide(ww.volume, ww.flow) * 60.0;
    ww.bedVolumes = SafeDivide(ww.volume, V) * 1000.0;
}

void IEXStepComponent::CopyConfigToResult()
{
    const IEXStepComponentConfig& c = *m_config;
    IEXStepComponentResult& r = *m_result;
    r.injection[0].velocity = c.injectionVelocity1;
    r.copiedC = c.furtherC;
    r.copiedD = c.furtherD;
    r.copiedE = c.furtherE;
    r.specificConsumption = c.specificConsumption;
    r.concentration1 = c.concentration1;
    r.concentration2 = c.concentration2;
    r.stockConcentration = c.stockConcentration;
    r.portion1 = c.portion1;
    // A negative portion2 is kept as it is; any other value is replaced by the remainder. With
    // portion1 40, a configured 50 becomes 60 while -1 stays -1. configuredPortion2 retains the
    // original entry.
    r.portion2 = c.portion2 >= 0.0 ? 100.0 - c.portion1 : c.portion2;
    r.configuredPortion2 = c.portion2;
    r.furtherFlag = c.furtherFlag;
    r.progressive = c.progressive;
    r.slowRinseBedVolumesInput = c.slowRinseBedVolumes;
    r.regenerantTemperature = c.regenerantTemperature;
    r.text1 = c.text1;
    r.text2 = c.regenerant;
    r.copiedA = c.furtherA;
}

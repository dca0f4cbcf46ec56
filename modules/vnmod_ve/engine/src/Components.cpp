/*
 * Sizes ion-exchange resin beds for a required cycle, or rates installed ones, and then derives
 * compartment heights, pressure drop and cylinder height from them. A component keeps one input,
 * one result and its own copy of the capacity model; the Run methods store the liquid and flags in
 * the input, call Calculate and return the shared result. Capacity depends on the specific loads
 * and hence on the volume, so sizing is a search: bisection for normal and lift beds, repeated
 * substitution for polishers. VECompartment::Calculate reads the volumes and heights its
 * components already hold, so the components have to be calculated first.
 */
#include <vneengine/Components.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace
{
// Bisection bound: the interval halves each pass, so 200 passes exceed any double range.
constexpr int kMaxBisectionPasses = 200;

// Takes the share of one unit first and rounds afterwards, so that each unit holds a whole number
// of steps, which rounding the total would not ensure.
double RoundPerUnit(double volume, double divisor, double step)
{
    double a = SafeDivide(volume, divisor);
    return CeilToMultiple(a, step);
}
} // namespace

// Gives the volume of one compartment in one filter. A volume of 1000 over 2 filters with 3
// compartments is 166.7 each, which a step of 50 lifts to 200.
double VolumeCalculator::CalculateUnitVolume(double volume, double step) const
{
    return RoundPerUnit(volume, static_cast<double>(filterCount) * compartmentCount, step);
}

// Multiplies the rounded share back to the whole plant, so the total can exceed the request by up
// to almost one step per compartment: 1000 becomes 6 * 200 = 1200 in the example above.
double VolumeCalculator::CalculateVolume(double volume, double step) const
{
    return CalculateUnitVolume(volume, step) * filterCount * compartmentCount;
}

// Enlarges every compartment of every filter by one step, which keeps a rounded total divisible
// into whole steps: 1200 grows by 2 * 50 * 3 to 1500.
double VolumeCalculator::AddStepVolume(double volume, double step) const
{
    return volume + filterCount * step * compartmentCount;
}

// The drop is proportional to h and c, rises faster than linearly with v and falls with
// temperature, by about 19 percent for 10 degrees. For h = 1000, v = 10, temperature = 20 and c =
// 1 the bracket is 0.937 and the result about 8.45.
double BedPressureDrop(double h, double v, double temperature, double c)
{
    return (v * v * 4e-5 + v * 0.0033 + 0.9) * v * 1.364 * std::exp(-0.0207 * temperature) * h * 0.001 * c;
}

// Leaves out co3, hco3, sio2, co2 and b, which SumAnionLoad adds on top. A new ion in the list
// therefore changes both sums and, through them, the fouling index.
double SumStrongAnions(const Ions& i)
{
    IonValue s = i.cl;
    for (const IonValue* v : {&i.so4, &i.no3, &i.po4, &i.y1, &i.y2, &i.f, &i.br, &i.as3, &i.as5})
        s += *v;
    return s.value;
}

// co3 counts at half its value and the other terms in full: co3 = 2 and hco3 = 1 with nothing else
// give 2, not 3.
double SumAnionLoad(const Ions& i)
{
    return 0.5 * i.co3.value + i.hco3.value + i.sio2.value + i.co2.value + i.b.value + SumStrongAnions(i);
}

// Used both when the model is first built and when a run brings a new liquid, so the two paths
// cannot drift apart in the names they write. The strings are the keys under which the model holds
// its parameters and must match them exactly.
void SetLiquidParameters(iex::OperatingCapacity& model, const Liquid& l)
{
    model.SetParameter("liquid/a1_a3", l.a1A3);
    model.SetParameter("liquid/a2nr_a3", l.a2nrA3);
    model.SetParameter("liquid/alkalinity", l.alkalinity);
    model.SetParameter("liquid/co2.nk", l.co2Nk);
    model.SetParameter("liquid/kh_gsc", l.khGsc);
    model.SetParameter("liquid/mono_gsc", l.monoGsc);
    model.SetParameter("liquid/so4_gsa", l.so4Gsa);
    model.SetParameter("liquid/temp", l.temperature.GetCelsius());
}

void SetResinParameters(iex::OperatingCapacity& model, double velocity, const Liquid& liquid, double level,
                        double conductivity, double silica)
{
    model.SetParameter("filter/v", velocity);
    SetLiquidParameters(model, liquid);
    model.SetParameter("step/rmb", level);
    model.SetParameter("step/wqlf", conductivity);
    model.SetParameter("step/wqsio2", silica);
}

// The model and the volume calculator are built from *m_input, so the input must not be null and
// m_input must stay declared ahead of them in the class. The input object is shared with the
// caller, and later runs write to it. m_volumes takes its counts here, so a count changed
// afterwards in the input does not reach it.
VEComponentBase::VEComponentBase(std::shared_ptr<VEComponentInput> input)
    : m_input(std::move(input)), m_result(std::make_shared<VEComponentResult>()),
      m_model(MakeCapacityModel(*m_input)), m_volumes(m_input->filterCount, m_input->compartmentCount)
{
    InitResultFromInput();
}

// Works on a copy, so parameters set during calculations leave the model in the input untouched. A
// model without factors or without parameters is returned as it is.
iex::OperatingCapacity VEComponentBase::MakeCapacityModel(const VEComponentInput& input)
{
    iex::OperatingCapacity model = input.capacityModel;
    if (model.GetFactors().empty() || model.GetParameters().empty())
        return model;
    // The regenerant amount serves as the starting value of step/rmb; Calculate replaces it with
    // the level it is given before the model is evaluated.
    SetResinParameters(model, input.filterVelocity, input.liquid, input.regenerantAmount,
                       input.conductivityEndPoint, input.silicaEndPoint);
    return model;
}

// Makes the result readable before the first calculation. CopyInputToResult refreshes most of
// these fields on each run, but tocLimit and componentText3 are set just here.
void VEComponentBase::InitResultFromInput()
{
    VEComponentResult& r = *m_result;
    r.filterCount = m_input->filterCount;
    r.compartmentCount = m_input->compartmentCount;
    r.allowedOverrun = m_input->allowedOverrun;
    r.monoGsc = m_input->liquid.monoGsc;
    r.ionLoad = m_input->ionLoad;
    r.swelling = m_input->swelling;
    r.componentText1 = m_input->componentText1;
    r.resinType = m_input->resinType;
    r.componentText3 = m_input->componentText2;
    r.safetyFactor = m_input->givenCapacity > 0.0 ? 1.0 : m_input->safetyFactor;
    r.tocLimit = m_input->tocLimit;
}

double VEComponentBase::AddRoundingStep(double volume) const
{
    return m_volumes.AddStepVolume(volume, m_input->volumeRoundingStep);
}

double VEComponentBase::RoundVolumePerUnit(double volume, double divisor) const
{
    return RoundPerUnit(volume, divisor, m_input->volumeRoundingStep);
}

// Both lists must be filled for the model to count as active; WriteSpecificLoads relies on this to
// skip a model that was never set up.
bool VEComponentBase::ModelActive() const
{
    return !m_model.GetFactors().empty() && !m_model.GetParameters().empty();
}

void VEComponentBase::SetParameter(const std::string& name, double value)
{
    m_model.SetParameter(name, value);
}

// The argument has been moved from after the first statement, so the model is fed from
// m_input->liquid. Input and model then describe the same liquid, which matters because the
// silica, TOC and fouling figures read the input while the capacity reads the model.
void VEComponentBase::SetCalculateInput(Liquid liquid)
{
    m_input->liquid = std::move(liquid);
    SetLiquidParameters(m_model, m_input->liquid);
}

// Result and model must carry the same level, as the reported regeneration figures use the first
// and the capacity uses the second.
void VEComponentBase::SetRegenerantLevel(double level)
{
    m_result->regenerantLevel = level;
    SetParameter("step/rmb", level);
}

// Runs at the start of each calculation because the ion load, the liquid and other inputs may have
// changed since the last one.
void VEComponentBase::CopyInputToResult(double level)
{
    VEComponentResult& r = *m_result;
    r.regenerantLevel = level;
    // Regenerant applied over the regenerant equivalent to the ion load, formed for an installed
    // bed and 0 otherwise. Level 100 on volume 2000 with ion load 5 and molar mass 40 gives 200000
    // / 200000 = 1.
    r.regenerationValue =
        m_input->IsInstalled()
            ? SafeDivide(level * m_input->installedVolume, m_input->ionLoad * 1000.0 * m_input->regenerantMolarMass)
            : 0.0;
    r.filterCount = m_input->filterCount;
    r.compartmentCount = m_input->compartmentCount;
    r.allowedOverrun = m_input->allowedOverrun;
    r.monoGsc = m_input->liquid.monoGsc;
    r.ionLoad = m_input->ionLoad;
    r.swelling = m_input->swelling;
    r.componentText1 = m_input->componentText1;
    r.resinType = m_input->resinType;
    // A positive given capacity is reported with a factor of 1. The polisher takes its factor from
    // this result field rather than from the input.
    r.safetyFactor = m_input->givenCapacity > 0.0 ? 1.0 : m_input->safetyFactor;
}

// Hands the model the two loads that make its capacity depend on the bed size, so it has to run
// before the model is evaluated for a new volume. With flow 20, ion flow 100 and volume 1000 the
// values are 100 for sib and 20 for svb; doubling the volume halves both.
void VEComponentBase::WriteSpecificLoads(double ionFlow, double flow, double volume)
{
    if (!ModelActive())
        return;
    SetParameter("compcomp/sib", SafeDivide(ionFlow * 1000.0, volume));
    SetParameter("compcomp/svb", SafeDivide(flow * 1000.0, volume));
}

// Records the same two ratios for the report, whether or not a model is active. The ion flow is
// formed here from the input's ion load.
void VEComponentBase::SetSpecificLoads(double volume, double flow)
{
    m_result->specificIonLoad = SafeDivide(m_input->ionLoad * flow * 1000.0, volume);
    m_result->specificVolumeLoad = SafeDivide(flow * 1000.0, volume);
}

// A nonzero given capacity replaces the model, which is then not evaluated at all. The safety
// factor divides whichever value is used: 1.2 with a factor of 1.5 yields 0.8.
double VEComponentBase::ModelCapacity(double safetyFactor)
{
    const double base = m_input->givenCapacity != 0.0 ? m_input->givenCapacity : m_model.Calculate();
    return SafeDivide(base, safetyFactor);
}

// Rates a bed of known volume. The loads and, if requested, the level are written first because
// ModelCapacity evaluates the model with whatever parameters it holds at that moment.
void VEComponentBase::CalculateCapacity(double volume, double flow)
{
    WriteSpecificLoads(m_input->ionLoad * flow, flow, volume);
    if (m_input->levelFromAmount)
    {
        // A fixed amount spread over a larger bed means a lower level: 50000 over 1000 is 50, over
        // 1250 it is 40. The level therefore has to be derived again for each volume tried.
        m_result->regenerantLevel = SafeDivide(m_input->regenerantAmount, volume);
        SetParameter("step/rmb", m_result->regenerantLevel);
    }
    m_result->capacityGiven = m_input->givenCapacity != 0.0;
    m_result->operatingCapacity = ModelCapacity(m_input->safetyFactor);
    m_result->ionCapacity = volume * m_result->operatingCapacity;
}

// Bisects for the volume whose capacity just equals load divided by volume. The capacity cannot be
// solved for directly because it changes with the specific loads, and with the level when
// fromAmount is set. The model keeps the parameters of the last volume tried, so callers that need
// the capacity of a rounded volume must write them again.
double VEComponentBase::FindVolume(double load, double safetyFactor, double ionFlow, double flow,
                                   double amount, bool fromAmount)
{
    double lower = 5.0;
    // The volume at which a capacity of 0.1 before the safety factor would just carry the load.
    // Load 1000 with factor 1.2 starts the search between 5 and 12000, which takes 17 passes to
    // narrow to 0.1.
    double upper = load / 0.1 * safetyFactor;
    // Catches NaN as well as infinity, so a bad ion load is reported as such and not as a failed
    // search.
    if (!std::isfinite(upper))
        throw std::invalid_argument("The ion load of resin \"" + m_input->resinType + "\" is not a number.");
    double volume = (lower + upper) * 0.5;
    for (int pass = 0; pass < kMaxBisectionPasses; ++pass)
    {
        volume = (lower + upper) * 0.5;
        WriteSpecificLoads(ionFlow, flow, volume);
        if (fromAmount && !m_model.GetParameters().empty())
            SetParameter("step/rmb", SafeDivide(amount, volume));
        const double capacity = ModelCapacity(safetyFactor);
        const double required = SafeDivide(load, volume);
        // More capacity than needed means the bed can shrink, so the upper bound comes down;
        // otherwise, also when the two are equal, the lower bound moves up.
        if (capacity > required)
            upper = volume;
        else
            lower = volume;
        if (std::abs(upper - lower) <= 0.1)
            return volume;
    }
    throw std::runtime_error("The resin volume search of \"" + m_input->resinType + "\" did not converge.");
}

// Expects volumeTotal and swelling in the result. Swelling is a percentage and may be negative,
// hence the min and max: 1000 with 20 gives 1000 and 1200, with -20 it gives 800 and 1000.
// regeneratedFormLarger then decides which end belongs to the regenerated form.
void VEComponentBase::ApplySwelling(double area)
{
    VEComponentResult& r = *m_result;
    const double b = (r.swelling / 100.0 + 1.0) * r.volumeTotal;
    r.volumeMin = std::min(r.volumeTotal, b);
    r.volumeMax = std::max(r.volumeTotal, b);
    r.volumeRegenerated = m_input->regeneratedFormLarger ? r.volumeMax : r.volumeMin;
    r.volumeExhausted = m_input->regeneratedFormLarger ? r.volumeMin : r.volumeMax;
    // The undivided heights must be taken before the volumes are divided by the compartment count
    // further down; VECompartment does its own division on them.
    r.heightMinUndivided = SafeDivide(r.volumeMin, area);
    r.heightMaxUndivided = SafeDivide(r.volumeMax, area);
    const int n = m_input->compartmentCount;
    const double dn = n >= 1 ? static_cast<double>(n) : 0.0;
    r.heightMin = SafeDivide(r.heightMinUndivided, dn);
    r.heightMax = SafeDivide(r.heightMaxUndivided, dn);
    r.volumeDelivered = SafeDivide(r.volumeTotal, dn);
    r.volumeExhausted = SafeDivide(r.volumeExhausted, dn);
    r.volumeRegenerated = SafeDivide(r.volumeRegenerated, dn);
    r.volumeMin = SafeDivide(r.volumeMin, dn);
    r.volumeMax = SafeDivide(r.volumeMax, dn);
}

// Needs volumeTotal and regenerantLevel from the current run. The level per silica load comes last
// because it divides by the silica load computed just above it.
void VEComponentBase::CalculateSilicaAndTocLoads(double throughput)
{
    VEComponentResult& r = *m_result;
    const Liquid& l = m_input->liquid;
    r.silicaSpecificLoad = SafeDivide(l.mgl.sio2.value * throughput, r.volumeTotal);
    r.tocSpecificLoad = SafeDivide(l.toc * throughput, r.volumeTotal);
    r.levelPerSilicaLoad = SafeDivide(r.regenerantLevel, r.silicaSpecificLoad);
}

// Uses the volumes per compartment that ApplySwelling leaves in the result, so it comes after
// Calculate.
void VEComponentBase::CalculatePressureDrop(double area, double temperature, double velocity,
                                            double deliveredVolume)
{
    VEComponentResult& r = *m_result;
    r.volumeDeliveredGiven = deliveredVolume;
    // Written as a negation so that a NaN area is turned away too. The heights and the pressure
    // drop then keep their previous values.
    if (!(area > 0.0))
        return;
    r.heightDelivered = r.volumeDelivered / area;
    r.heightExhausted = r.volumeExhausted / area;
    r.heightRegenerated = r.volumeRegenerated / area;
    // The drop grows with bed height, so the taller of the two forms gives the less favourable
    // figure.
    r.pressureDrop = BedPressureDrop(std::max(r.heightRegenerated, r.heightExhausted), velocity, temperature,
                                     m_input->pressureDropCoefficient);
}

void VEComponentBase::CalculateLiftBedPressureDrop(double area, double temperature, double velocity)
{
    CalculatePressureDrop(area, temperature, velocity, m_result->volumeTotal);
}

// Clears both flags, so that settings from an earlier run on the same input do not carry over: the
// level passed in holds and no overrun iteration takes place. The ion load stays as it was.
std::shared_ptr<VEComponentResult> VEComponentBase::RunWithLiquid(double T, double F, double level, double A,
                                                                  Liquid liquid)
{
    SetCalculateInput(std::move(liquid));
    m_input->overrunIterationRequested = false;
    m_input->levelFromAmount = false;
    Calculate(T, F, level, A);
    return m_result;
}

// Also replaces the ion load, which the other Run methods leave alone, and keeps the overrun
// iteration off.
std::shared_ptr<VEComponentResult> VEComponentBase::RunWithIonLoadAndAmount(double T, double F, double level,
                                                                            double amount, double A, Liquid liquid,
                                                                            double ionLoad, bool fromAmount)
{
    SetCalculateInput(std::move(liquid));
    m_input->regenerantAmount = amount;
    m_input->ionLoad = ionLoad;
    m_input->overrunIterationRequested = false;
    m_input->levelFromAmount = fromAmount;
    Calculate(T, F, level, A);
    return m_result;
}

std::shared_ptr<VEComponentResult> VEComponentBase::RunWithAmountAndFlags(double T, double F, double level,
                                                                          double amount, double A, Liquid liquid,
                                                                          bool overrun, bool fromAmount)
{
    m_input->overrunIterationRequested = overrun;
    SetCalculateInput(std::move(liquid));
    m_input->regenerantAmount = amount;
    m_input->levelFromAmount = fromAmount;
    Calculate(T, F, level, A);
    return m_result;
}

// Unlike RunWithAmountAndFlags, this leaves levelFromAmount as the input or an earlier run set it.
std::shared_ptr<VEComponentResult> VEComponentBase::RunWithAmountAndOverrunFlag(double T, double F, double level,
                                                                                double amount, double A,
                                                                                Liquid liquid, bool overrun)
{
    m_input->overrunIterationRequested = overrun;
    SetCalculateInput(std::move(liquid));
    m_input->regenerantAmount = amount;
    Calculate(T, F, level, A);
    return m_result;
}

// Uses the ion load stored in the result by the last calculation; the other overload takes a
// concentration instead.
double VEComponentBase::GetRegenerationRatio(double throughput) const
{
    return GetRegenerationRatio(throughput, m_result->ionLoad);
}

// Regenerant spent on the whole bed over the regenerant equivalent to the ions of the throughput.
// Level 100 on volume 2000 against a need of 100000 gives 2. A need of zero, below zero or NaN
// yields 0 instead of a division.
double VEComponentBase::GetRegenerationRatio(double throughput, double concentration) const
{
    const double need = concentration * throughput * 1000.0 * m_input->regenerantMolarMass;
    return need > 0.0 ? m_result->regenerantLevel * m_result->volumeTotal / need : 0.0;
}

// The reverse of sizing: how much a bed of the given volume can treat. The capacity comes straight
// from the model, without regard to a given capacity, and the specific loads written here stay in
// the model. A capacity of 0.8 on 1000 is 800, which at ion load 5 treats 160 and at flow 20 runs
// for 8.
VEComponentBase::ThroughputForVolume VEComponentBase::CalculateThroughputForVolume(double volume, double flow)
{
    WriteSpecificLoads(m_input->ionLoad * flow, flow, volume);
    const double nk = SafeDivide(m_model.Calculate(), m_input->safetyFactor);
    ThroughputForVolume t;
    t.ionCapacity = nk * volume;
    // The bed's equivalents over the ion load in meq/l (eq per m3) are the cubic metres it
    // treats, as for an installed bed.
    const double throughput = SafeDivide(t.ionCapacity, m_input->ionLoad);
    t.throughput = LinkedValue(throughput, 1);
    t.runTime = LinkedValue(SafeDivide(throughput, flow), 1);
    return t;
}

// Rates an installed bed at its own volume, or else searches for a volume, rounds it and rates the
// rounded bed. Both paths end in the same reporting steps, which read the total volume and
// therefore follow its assignment.
void VEComponent::Calculate(double throughput, double flow, double level, double area)
{
    SetRegenerantLevel(level);
    CopyInputToResult(level);
    const VEComponentInput& in = *m_input;
    VEComponentResult& r = *m_result;
    const double ia = in.ionLoad;
    double volume = in.installedVolume;
    if (in.IsInstalled())
    {
        // An installed bed keeps its volume: the cycle's ions go against its capacity, and what
        // exceeds it is the overrun.
        CalculateCapacity(volume, flow);
        // Ions beyond the capacity in percent, held at 0 when the bed has room to spare: 1100
        // against 1000 is 10, and 900 against 1000 is 0.
        r.overrun = std::max(0.0, (SafeDivide(ia * throughput, r.ionCapacity) - 1.0) * 100.0);
        r.throughput = SafeDivide(r.ionCapacity, ia);
    }
    else
    {
        // The bed may be smaller by the allowed overrun, so the search runs on the reduced load:
        // 1100 with 10 percent allowed is sized for 1000.
        const double load = ia * throughput / (in.allowedOverrun * 0.01 + 1.0);
        volume = FindVolume(load, in.safetyFactor, ia * flow, flow, in.regenerantAmount, in.levelFromAmount);
        volume = m_volumes.CalculateVolume(volume, in.volumeRoundingStep);
        if (in.overrunIterationEnabled && in.overrunIterationRequested)
        {
            int pass = 0;
            for (;;)
            {
                // Rated anew on each pass, since a larger bed has lower specific loads and, with a
                // fixed amount, a lower level. More volume therefore does not raise the ion
                // capacity in strict proportion.
                CalculateCapacity(volume, flow);
                r.overrun = std::max(0.0, (SafeDivide(ia * throughput, r.ionCapacity) - 1.0) * 100.0);
                if (r.overrun <= in.allowedOverrun)
                    break;
                // With a step of zero or less the bed would not grow and the loop could not
                // progress, so it stops at once, as it does when the passes are used up.
                if (++pass >= kMaxOverrunPasses || in.volumeRoundingStep <= 0.0)
                    throw std::runtime_error("The overrun of resin \"" + in.resinType +
                                             "\" cannot be brought within the allowed percentage.");
                volume = AddRoundingStep(volume);
            }
        }
        else
        {
            CalculateCapacity(volume, flow);
        }
    }
    r.cycleIonLoad = ia * throughput;
    SetSpecificLoads(volume, flow);
    // Takes the overrun back out of the cycle's ions: 1100 at 10 percent overrun leaves 1000.
    r.coveredIonLoad = r.cycleIonLoad / (r.overrun / 100.0 + 1.0);
    r.volumeCalculated = r.volumeTotal = volume;
    ApplySwelling(area);
    CalculateSilicaAndTocLoads(throughput);
    CalculateFoulingIndex();
}

// Relates the scaled TOC to the anions chosen as reference. A decarbonator between the stages
// takes precedence over a weak base stage, and without either the full anion load counts. TOC 2
// against a reference of 5 gives 2.1.
void VEComponent::CalculateFoulingIndex()
{
    const Liquid& l = m_input->liquid;
    double reference = 0.0;
    if (m_input->decarbonatorBetweenStages)
        reference = l.meql.hco3.value;
    else if (m_input->hasWeakBaseStage)
        reference = SumStrongAnions(l.meql);
    else
        reference = SumAnionLoad(l.meql);
    m_result->foulingIndex = SafeDivide(l.toc * 5.25, reference);
}

double VEPolisherComponent::GetRoundedRatio(double a, double x) const
{
    return CeilToMultiple(SafeDivide(a, x), m_input->volumeRoundingStep);
}

// Sizes per filter and compartment instead of for the whole plant. A given capacity fixes the
// volume in one step; otherwise capacity and volume are substituted into each other until they
// settle.
void VEPolisherComponent::Calculate(double throughput, double flow, double level, double area)
{
    SetRegenerantLevel(level);
    CopyInputToResult(level);
    const VEComponentInput& in = *m_input;
    // A plain component input is accepted too; it has no polisher factor, and 1 leaves the
    // capacity unchanged.
    const auto* pin = dynamic_cast<const VEPolisherComponentInput*>(&in);
    const double factor = pin ? pin->polisherCapacityFactor : 1.0;
    VEComponentResult& r = *m_result;
    // The polisher factor works against the safety factor: 1.5 over 1.2 makes k = 1.25, so the
    // model capacity is divided by less than the safety factor alone.
    const double k = SafeDivide(r.safetyFactor, factor);
    const double ia = in.ionLoad;
    r.cycleIonLoad = ia * throughput;
    double volume = 0.0;
    // The sized volume is that of one filter and compartment; the whole flow passes the bed of
    // all of them, and the cycle's ions load that bed, so its specific loads and capacity are
    // taken on it.
    const double units = static_cast<double>(m_volumes.filterCount) * m_volumes.compartmentCount;
    if (in.IsInstalled())
    {
        // The installed polisher bed: its capacity at its own specific loads.
        volume = in.installedVolume;
        WriteSpecificLoads(ia * flow, flow, volume);
        r.operatingCapacity = in.givenCapacity > 0.0 ? in.givenCapacity : SafeDivide(m_model.Calculate(), k);
        r.overrun = std::max(0.0, (SafeDivide(r.cycleIonLoad, volume * r.operatingCapacity) - 1.0) * 100.0);
    }
    else if (in.givenCapacity > 0.0)
    {
        r.operatingCapacity = in.givenCapacity;
        volume = m_volumes.CalculateUnitVolume(r.cycleIonLoad / r.operatingCapacity, in.volumeRoundingStep);
    }
    else
    {
        // Keeps the volumes of all passes so that a cycle can be recognised. Exact comparison
        // works because the same rounded share gives the same double.
        std::vector<double> tried;
        for (int pass = 0;; ++pass)
        {
            if (pass >= kMaxCapacityPasses)
                throw std::runtime_error("The operating capacity of polisher resin \"" + in.resinType +
                                         "\" did not settle.");
            const double previous = r.operatingCapacity;
            double nk = SafeDivide(m_model.Calculate(), k);
            volume = m_volumes.CalculateUnitVolume(SafeDivide(r.cycleIonLoad, nk), in.volumeRoundingStep);
            WriteSpecificLoads(ia * flow, flow, volume * units);
            // Restates the capacity as what the rounded bed actually has to deliver. With one
            // unit, a load of 1000 at 0.8 needs 1250; a step of 100 makes it 1300, and the
            // capacity becomes 0.769. If the volume repeats that of the pass before, this value
            // repeats as well and the loop ends.
            nk = SafeDivide(r.cycleIonLoad, volume * units);
            r.operatingCapacity = nk;
            if (std::abs(nk - previous) <= 1e-4)
                break;
            // A bed tried before, other than the last one, means the rounding steps alternate
            // around a capacity that falls with the specific flow: the smaller beds' capacity at
            // their own specific flow does not cover the cycle and it never settles. The largest
            // bed of the round covers it.
            const auto seen = std::find(tried.begin(), tried.end(), volume);
            if (seen != tried.end())
            {
                // The search starts at the first occurrence, so volumes from before the cycle are
                // ignored. For 1500, 1200, 1300, 1200 the choice is 1300, not 1500. The loads and
                // the capacity are then written again because they still belong to the bed just
                // tried.
                volume = *std::max_element(seen, tried.end());
                WriteSpecificLoads(ia * flow, flow, volume * units);
                r.operatingCapacity = SafeDivide(r.cycleIonLoad, volume * units);
                break;
            }
            tried.push_back(volume);
        }
    }
    r.ionCapacity = volume * r.operatingCapacity;
    if (in.IsInstalled())
        r.throughput = SafeDivide(r.ionCapacity, ia);
    r.volumeTotal = volume;
    // An installed volume already stands for the whole bed, while a sized one is a single unit and
    // has to be scaled up before the full flow is set against it.
    SetSpecificLoads(in.IsInstalled() ? volume : volume * units, flow);
    ApplySwelling(area);
}

VolumeCalculatorLiftbed::Split VolumeCalculatorLiftbed::SplitVolume(double volume, double step) const
{
    if (filterCount < 1)
        throw std::invalid_argument("A lift-bed filter needs a filter count of at least 1.");
    const double n = filterCount;
    const double small = CeilToMultiple(volume * (1.0 / 3.0) / n, step);
    const double large = CeilToMultiple(volume * (2.0 / 3.0) / n, step);
    return {n * large, n * small, n * (large + small)};
}

// The filter count is read through m_input because the input parameter has already been moved into
// the base class.
VELiftBedComponentBase::VELiftBedComponentBase(std::shared_ptr<VEComponentInput> input, bool largeChamber)
    : VEComponentBase(std::move(input)), m_liftbed(m_input->filterCount), m_large(largeChamber)
{
}

// Does for one chamber what ApplySwelling does for a whole bed, but on the share passed in and
// without dividing by the compartment count.
void VELiftBedComponentBase::SplitSwellingVolumes(double volume, double swelling, double area)
{
    VEComponentResult& r = *m_result;
    const double b = (swelling / 100.0 + 1.0) * volume;
    r.volumeMin = std::min(volume, b);
    r.volumeMax = std::max(volume, b);
    r.volumeRegenerated = m_input->regeneratedFormLarger ? r.volumeMax : r.volumeMin;
    r.volumeExhausted = m_input->regeneratedFormLarger ? r.volumeMin : r.volumeMax;
    r.heightMinUndivided = SafeDivide(r.volumeMin, area);
    r.heightMaxUndivided = SafeDivide(r.volumeMax, area);
}

// The small and the large chamber go through the same calculation on the whole bed and differ just
// in the share they report at the end. Capacity and specific loads are thus those of both chambers
// together, while delivered volume, swelling and heights belong to one.
void VELiftBedComponentBase::Calculate(double throughput, double flow, double level, double area)
{
    SetRegenerantLevel(level);
    CopyInputToResult(level);
    const VEComponentInput& in = *m_input;
    VEComponentResult& r = *m_result;
    const double ia = in.ionLoad;
    // The chambers derive the level from the amount when the step asks for the overrun run.
    VolumeCalculatorLiftbed::Split split;
    if (in.IsInstalled())
    {
        // An installed lift bed: its chambers hold a third and two thirds of the whole bed, each
        // share taken with the factor as stored to sixteen places (the two need not add up to the
        // last bit of the whole bed).
        split.sum = in.installedVolume;
        split.small = in.installedVolume * kLiftBedSmallShare;
        split.large = in.installedVolume * kLiftBedLargeShare;
    }
    else
    {
        const double volume = FindVolume(ia * throughput / (in.allowedOverrun * 0.01 + 1.0), in.safetyFactor,
                                         ia * flow, flow, in.regenerantAmount, in.overrunIterationRequested);
        split = m_liftbed.SplitVolume(volume, in.volumeRoundingStep);
    }
    const double total = split.sum;
    CalculateCapacity(total, flow);
    if (in.IsInstalled())
    {
        r.overrun = std::max(0.0, (SafeDivide(ia * throughput, r.ionCapacity) - 1.0) * 100.0);
        r.throughput = SafeDivide(r.ionCapacity, ia);
    }
    const double share = m_large ? split.large : split.small;
    r.volumeDelivered = share;
    r.cycleIonLoad = ia * throughput;
    r.ionLoad = ia;
    SetSpecificLoads(total, flow);
    r.coveredIonLoad = ia / (r.overrun / 100.0 + 1.0);
    r.volumeTotal = total;
    SplitSwellingVolumes(share, r.swelling, area);
    r.heightMin = r.heightMinUndivided;
    r.heightMax = r.heightMaxUndivided;
    CalculateSilicaAndTocLoads(throughput);
}

// Here a is the inert height, b the bed height, c the wanted freeboard and d the rounding step.
// The freeboard is recomputed from the rounded cylinder, so it absorbs the rounding: 100 + 1500 +
// 620 with step 250 goes from 2220 to 2250 and leaves 650, or 43.3 percent of the bed. A step of 0
// gives a cylinder height of 0.
CylinderRounding RoundCylinderHeight(double a, double b, double c, double d)
{
    double s = a + b + c;
    const double f = std::floor(s);
    // Removes the tiny excess that floating-point addition can leave above a whole number. Without
    // it a sum of 3.00000000000004 would be rounded up to 4 at a step of 1.
    if (s - f < 1e-13)
        s = f;
    CylinderRounding r;
    r.cylinderHeight = d == 0.0 ? 0.0 : std::ceil(s / d) * d;
    r.freeboard = r.cylinderHeight - b - a;
    r.freeboardPercent = b == 0.0 ? 0.0 : r.freeboard / b * 100.0;
    return r;
}

VECompartment::VECompartment(VECompartmentInput input, bool layered)
    : m_input(std::move(input)), m_layered(layered)
{
    m_result.count = m_input.count;
    m_result.coverHeight = m_input.coverHeight;
    m_result.freeboardHeightGiven = m_input.freeboardHeight;
    m_result.freeboardRatioGiven = m_input.freeboardRatio;
    for (std::size_t k = 0; k < m_input.components.size(); ++k)
    {
        const auto& ci = m_input.components[k];
        // Must precede the creation of the component, whose constructor copies the compartment
        // count into its volume calculator and its result. It changes the shared input object
        // itself.
        ci->compartmentCount = m_input.count;
        m_components.push_back(m_input.makeComponent ? m_input.makeComponent(ci, k) : MakeComponentOfKind(ci));
    }
}

// Kinds without a case of their own become a plain VEComponent instead of raising an error.
std::shared_ptr<VEComponentBase> MakeComponentOfKind(std::shared_ptr<VEComponentInput> ci)
{
    switch (ci->componentKind)
    {
    case VEKindLiftBedSmall:
        return std::make_shared<VELiftBedComponentSmall>(std::move(ci));
    case VEKindLiftBedBig:
        return std::make_shared<VELiftBedComponentBig>(std::move(ci));
    case VEKindPolisher:
        return std::make_shared<VEPolisherComponent>(std::move(ci));
    default:
        return std::make_shared<VEComponent>(std::move(ci));
    }
}

// Throws on an empty compartment, since front() on an empty vector is undefined behaviour.
std::shared_ptr<VEComponentBase> VECompartment::GetFirstComponent() const
{
    if (m_components.empty())
        throw std::logic_error("The compartment holds no resin component.");
    return m_components.front();
}

std::shared_ptr<VEComponentBase> VECompartment::GetLastComponent() const
{
    if (m_components.empty())
        throw std::logic_error("The compartment holds no resin component.");
    return m_components.back();
}

// Combines the components' results into bed heights, pressure drop and cylinder height. The
// components' pressure drops are worked out here, before the loop that sums them.
VECompartmentResult VECompartment::Calculate(double T, double v, double A, double diameter)
{
    double delivered = 0.0;
    for (const auto& c : m_components)
        delivered += c->GetResult()->volumeDelivered;
    // A positive height in the input wins over the table, which is looked up by diameter.
    const double inert =
        m_input.inertHeight > 0.0 ? m_input.inertHeight : m_input.inertHeightTable.GetValue(diameter);
    m_result.inertHeight = inert;
    // The cover height is meant for swollen resin, so the volume is brought back to the unswollen
    // state: a cover of 1.2 on area 2 at 20 percent swelling needs 2.4 / 1.2 = 2.
    m_result.coverVolume = m_input.swelling > 0.0 ? m_input.coverHeight * A / (1.0 + m_input.swelling / 100.0)
                                                  : m_input.coverHeight * A;
    m_result.inertVolume = inert * A;
    m_result.volumeTotal = (delivered + m_result.coverVolume) * m_input.count;
    // Totals are formed afresh on every calculation so that a second pass does not double them.
    m_result.bedHeightMinTotal = m_input.coverHeight;
    m_result.bedHeightMaxTotal = m_input.coverHeight;
    m_result.pressureDropMax = 0.0;
    if (inert > 0.0)
        m_result.pressureDropMax += BedPressureDrop(inert, v, T, m_input.inertPressureDropFactor);
    if (!m_components.empty())
    {
        // A lift-bed chamber takes the filter's whole resin as its delivered volume, without cover.
        auto treat = [&](VEComponentBase& c, double cover)
        {
            if (c.IsLiftBedChamber())
                c.CalculateLiftBedPressureDrop(A, T, v);
            else
                c.CalculatePressureDrop(A, T, v, c.GetResult()->volumeDelivered + cover);
        };
        // In a layered bed the cover is added to the front component alone; otherwise each
        // component's given volume includes it.
        if (m_layered)
        {
            treat(*m_components.front(), m_result.coverVolume);
            treat(*m_components.back(), 0.0);
        }
        else
        {
            for (const auto& c : m_components)
                treat(*c, m_result.coverVolume);
        }
    }
    const double n = m_input.count >= 1 ? static_cast<double>(m_input.count) : 0.0;
    for (const auto& c : m_components)
    {
        const auto r = c->GetResult();
        // Each undivided height covers all compartments of a filter, so dividing by the count
        // leaves the part standing in this one.
        m_result.bedHeightMinTotal += SafeDivide(r->heightMinUndivided, n);
        m_result.bedHeightMaxTotal += SafeDivide(r->heightMaxUndivided, n);
        m_result.pressureDropMax += r->pressureDrop;
    }
    // A ratio is a percentage of the largest bed height, so the freeboard is sized on the swollen
    // bed: 50 percent of 1500 is 750.
    const double freeboard = m_input.freeboardAsRatio
                                 ? m_input.freeboardRatio / 100.0 * m_result.bedHeightMaxTotal
                                 : m_input.freeboardHeight;
    const CylinderRounding cr =
        RoundCylinderHeight(inert, m_result.bedHeightMaxTotal, freeboard, m_input.cylinderRoundingStep);
    m_result.freeboardHeight = cr.freeboard;
    m_result.cylinderHeight = cr.cylinderHeight;
    m_result.freeboardPercent = cr.freeboardPercent;
    return CollectComponentResults();
}

// Clearing first keeps a second calculation from appending the components again. The entries are
// copies, so a later run of a component does not alter a compartment result already returned.
VECompartmentResult VECompartment::CollectComponentResults()
{
    m_result.components.clear();
    for (const auto& c : m_components)
        m_result.components.push_back(*c->GetResult());
    return m_result;
}

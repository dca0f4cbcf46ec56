/*
 * Rates the resins of an installed line: from flow, ion load and regenerant level it works out
 * capacity, throughput, loads and bed sizes. VECComponentBase adds the check's steps to a rated
 * component of the engine, reached through Rated(), Input(), Result() and Model(), and the steps
 * hand figures on through that one shared result. Order therefore counts: regenerant level and
 * specific loads go in before the model calculates, a throughput is stored before a bed is rated
 * on it, and bed volumes come before bed heights. MakeVECComponent picks the class for a resin,
 * and AsCheckComponent leads from an engine component back to the check's side.
 */
#include <vnveccalc/VECComponents.h>

#include <vnveccalc/VECDesign.h>

#include <algorithm>
#include <stdexcept>

namespace iex::vec
{

VECComponentBase::VECComponentBase(std::shared_ptr<const VECComponentInput> input) : m_checkInput(std::move(input))
{
    // GetResult and the temperature checks use this pointer without testing it, so a null has to
    // stop here.
    if (!m_checkInput)
        throw std::invalid_argument("A resin component of the check needs its input.");
}

// Builds a new object on each call from the rated result as it stands at that moment, so it
// belongs after the rating.
std::shared_ptr<VECComponentResult> VECComponentBase::GetResult() const
{
    return std::make_shared<VECComponentResult>(*Rated().GetResult(), m_checkInput->installedVolume);
}

double VECComponentBase::EnteringTemperature() const
{
    return Rated().GetInput()->liquid.temperature.GetCelsius();
}

void VECComponentBase::CheckTemperatureLimit(VECMessageManager& messages) const
{
    // A resin without a limit in the catalogue (0) stands any temperature.
    const double limit = m_checkInput->maxTemperature;
    // The comparison is strict: with a limit of 60, water at 60 raises nothing and water at 60.1
    // does.
    if (limit > 0.0 && EnteringTemperature() > limit)
        RaiseTemperatureMessage(messages, m_checkInput->componentText1, false);
}

// Differs from the base check only in the last argument, with which RaiseTemperatureMessage
// answers to the type "SAC" alone and ignores other types.
void VECPolisherComponent::CheckTemperatureLimit(VECMessageManager& messages) const
{
    const double limit = m_checkInput->maxTemperature;
    if (limit > 0.0 && EnteringTemperature() > limit)
        RaiseTemperatureMessage(messages, m_checkInput->componentText1, true);
}

// Finds the factor that brings the throughput to the target. The stored theoretical throughput
// must have been worked out with the initial factor; multiplying by that factor takes it out
// again. With 1200 at a factor of 1.1, a target of 1000 gives 1200 * 1.1 / 1000 = 1.32. A target
// of zero or less leaves the factor as it is.
void VECComponent::AdjustSafetyFactor(double target)
{
    if (target > 0.0)
        Input().safetyFactor = m_theoreticalThroughput * m_checkInput->initialSafetyFactor / target;
}

// The level goes to two places: the result, which the ratios read, and the model, which the
// capacity depends on. SetRegenerantParameter alone changes only the model.
void VECComponentBase::SetRegenerantAmount(double level)
{
    Result().regenerantLevel = level;
    SetRegenerantParameter(level);
}

void VECComponentBase::SetRegenerantParameter(double level)
{
    Model().SetParameter("step/rmb", level);
}

void VECComponentBase::SetEndPointParameters(double conductivity)
{
    Model().SetParameter("step/wqlf", conductivity);
    // Writes the same parameter as SetSilicaEndPointParameter, so a silica end point other than
    // the input's has to be set after this call, as Recalculate does.
    Model().SetParameter("step/wqsio2", Input().silicaEndPoint);
}

void VECComponentBase::SetSilicaEndPointParameter(double silica)
{
    Model().SetParameter("step/wqsio2", silica);
}

// A typed capacity replaces the model but is still divided by the safety factor: 1.0 typed with a
// factor of 1.25 counts as 0.8. RateBed, in contrast, reports the typed 1.0 unchanged.
double VECComponentBase::Capacity()
{
    const VEComponentInput& in = Input();
    const double capacity = in.givenCapacity != 0.0 ? in.givenCapacity : Model().Calculate();
    return in.safetyFactor > 0.0 ? capacity / in.safetyFactor : capacity;
}

double VECComponentBase::GetTheoreticalThroughput(double flow)
{
    const double ia = GetIonLoad();
    const double volume = GetResinVolume();
    // Has to come before Capacity(), whose model reads these loads.
    Rated().WriteSpecificLoads(ia * flow, flow, volume);
    // Capacity of the whole bed over the load of the water: 1000 l at 1.2 eq/l against 4 meq/l
    // gives 300 m3. A load of zero or less is replaced by the smallest load, which keeps the
    // division defined.
    m_theoreticalThroughput = volume * Capacity() / (ia > 0.0 ? ia : kSmallestIonLoad);
    return m_theoreticalThroughput;
}

// Leaves the result's throughput untouched, so a level can be tried out; CalculateThroughput and
// ChamberThroughput store what it returns.
double VECComponentBase::GetThroughputForRegenerant(double flow, double level)
{
    SetRegenerantAmount(level);
    return GetTheoreticalThroughput(flow);
}

double VECComponentBase::CalculateThroughput(double flow, double level)
{
    const double throughput = GetThroughputForRegenerant(flow, level);
    SetThroughput(throughput);
    return throughput;
}

void VECComponentBase::SetThroughput(double throughput)
{
    Result().throughput = throughput;
    CalculateSilicaAndOrganicLoads(throughput);
}

// Stores the throughput without renewing the silica and organic loads, unlike CalculateThroughput.
double VECComponentBase::ChamberThroughput(double flow, double level)
{
    const double throughput = GetThroughputForRegenerant(flow, level);
    Result().throughput = throughput;
    return throughput;
}

void VECComponentBase::CalculateSilicaAndOrganicLoads(double throughput)
{
    VEComponentResult& r = Result();
    const Liquid& l = Input().liquid;
    // This is the volume of the last rating. RateBed calls this method again at its end because
    // only then does the volume belong to the bed being rated.
    const double volume = r.volumeTotal;
    r.silicaSpecificLoad = volume > 0.0 ? l.mgl.sio2.value * throughput / volume : 0.0;
    r.tocSpecificLoad = volume > 0.0 ? l.toc * throughput / volume : 0.0;
    r.levelPerSilicaLoad = r.silicaSpecificLoad > 0.0 ? r.regenerantLevel / r.silicaSpecificLoad : 0.0;
}

// Must run before the steps that read the result instead of the input: CalculateBedVolumes takes
// the swelling from there and GetRegenerantRatio the ion load.
void VECComponentBase::CopyRecordToResult(double level)
{
    const VEComponentInput& in = Input();
    VEComponentResult& r = Result();
    r.compartmentCount = in.compartmentCount;
    r.filterCount = in.filterCount;
    r.weakOverrun = m_workValue;
    r.monoGsc = in.liquid.monoGsc;
    r.ionLoad = in.ionLoad;
    r.swelling = in.swelling;
    r.regenerantLevel = level;
    r.componentText1 = in.componentText1;
    r.componentText3 = in.componentText2;
    r.resinType = in.resinType;
    r.allowedOverrun = in.allowedOverrun;
    r.tocLimit = in.tocLimit;
}

void VECComponentBase::SetSpecificLoads(double volume, double flow)
{
    VEComponentResult& r = Result();
    // The 1000 turns m3 into litres: 20 m3/h through 1000 l is 20 bed volumes per hour.
    r.specificVolumeLoad = volume > 0.0 ? flow * 1000.0 / volume : 0.0;
    r.specificIonLoad = volume > 0.0 ? GetIonLoad() * flow * 1000.0 / volume : 0.0;
}

void VECComponentBase::RateCapacity(double volume, double capacity)
{
    const VEComponentInput& in = Input();
    VEComponentResult& r = Result();
    r.capacityGiven = in.givenCapacity != 0.0;
    r.operatingCapacity = capacity;
    r.ionCapacity = volume * capacity;
    r.cycleIonLoad = r.throughput * in.ionLoad;
    // A cycle load of 1320 on a capacity of 1200 is an overrun of 10 per cent, and the covered
    // load below becomes 1320 / 1.1 = 1200. Within the capacity the overrun is 0 and the covered
    // load is the whole cycle load.
    r.overrun = r.cycleIonLoad > r.ionCapacity ? (r.cycleIonLoad / r.ionCapacity - 1.0) * 100.0 : 0.0;
    r.coveredIonLoad = r.cycleIonLoad / (1.0 + r.overrun / 100.0);
    r.regenerationValue = SafeDivide(r.regenerantLevel * volume, in.ionLoad * 1000.0 * in.regenerantMolarMass);
}

// Does not work out a throughput: RateCapacity and the silica loads use the one already in the
// result. Nor does it write the specific loads, so these must be in the model beforehand.
void VECComponentBase::RateBed(double flow, double level, double area)
{
    SetRegenerantAmount(level);
    CopyRecordToResult(level);
    const VEComponentInput& in = Input();
    VEComponentResult& r = Result();
    const double volume = GetResinVolume();
    r.volumeTotal = r.volumeCalculated = volume;
    r.safetyFactor = in.safetyFactor;
    SetSpecificLoads(volume, flow);
    // A typed capacity is reported as typed: the factor applied to it is 1.
    double capacity = in.givenCapacity;
    if (in.givenCapacity == 0.0)
        capacity = r.safetyFactor > 0.0 ? Model().Calculate() / r.safetyFactor : Model().Calculate();
    else
        r.safetyFactor = 1.0;
    RateCapacity(volume, capacity);
    RateFouling();
    CalculateBedVolumes(area);
    CalculateSilicaAndOrganicLoads(r.throughput);
}

void VECComponent::Calculate(double flow, double level, double area)
{
    RateBed(flow, level, area);
}

void VECComponentBase::RateFouling()
{
    const Liquid& l = Input().liquid;
    const Ions& i = l.meql;
    double anions = 0.0;
    // The order decides when both flags are set: a decarbonator between the stages wins over the
    // weak base stage.
    if (Input().decarbonatorBetweenStages)
        anions = i.hco3.value;
    else if (Input().hasWeakBaseStage)
        anions = SumStrongAnions(i);
    else
        anions = SumAnionLoad(i);
    Result().foulingIndex = anions > 0.0 ? l.toc * 5.25 / anions : 0.0;
}

void VECComponentBase::CalculateBedVolumes(double area)
{
    VEComponentResult& r = Result();
    const double volume = r.volumeTotal;
    // Swelling may have either sign: 1000 l with 20 per cent gives 1000 and 1200, with -10 per
    // cent 900 and 1000. Hence the minimum and maximum below.
    const double swollen = volume * (1.0 + r.swelling / 100.0);
    r.volumeMin = std::min(volume, swollen);
    r.volumeMax = std::max(volume, swollen);
    r.volumeRegenerated = Input().regeneratedFormLarger ? r.volumeMax : r.volumeMin;
    r.volumeExhausted = Input().regeneratedFormLarger ? r.volumeMin : r.volumeMax;
    // The undivided heights need the volumes of the whole bed, so they are taken before the
    // division by the compartments.
    r.heightMinUndivided = area > 0.0 ? r.volumeMin / area : 0.0;
    r.heightMaxUndivided = area > 0.0 ? r.volumeMax / area : 0.0;
    const int n = Input().compartmentCount;
    if (n >= 1)
    {
        r.heightMin = r.heightMinUndivided / n;
        r.heightMax = r.heightMaxUndivided / n;
        r.volumeDelivered = volume / n;
        r.volumeRegenerated /= n;
        r.volumeExhausted /= n;
        r.volumeMin /= n;
        r.volumeMax /= n;
    }
    else
        r.heightMin = r.heightMax = r.volumeDelivered = r.volumeRegenerated = r.volumeExhausted = r.volumeMin =
            r.volumeMax = 0.0;
}

// Works on the volumes per compartment that CalculateBedVolumes left in the result. The pressure
// drop is taken at the deeper of the two bed states.
void VECComponentBase::CalculateBedHeights(double area, double temperature, double velocity)
{
    // Without an area the heights and the pressure drop keep their former values; they are not
    // reset to zero.
    if (!(area > 0.0))
        return;
    VEComponentResult& r = Result();
    r.heightDelivered = r.volumeDelivered / area;
    r.heightExhausted = r.volumeExhausted / area;
    r.heightRegenerated = r.volumeRegenerated / area;
    r.pressureDrop = BedPressureDrop(std::max(r.heightRegenerated, r.heightExhausted), velocity, temperature,
                                     Input().pressureDropCoefficient);
}

double VECComponentBase::Recalculate(double flow, double level, double load, double conductivity, double silica)
{
    SetIonLoad(load);
    SetEndPointParameters(conductivity);
    SetSilicaEndPointParameter(silica);
    return CalculateThroughput(flow, level);
}

void VECComponentBase::RecalculateCycle(double flow, double level, double area, double load, double conductivity,
                                        double silica)
{
    SetIonLoad(load);
    SetEndPointParameters(conductivity);
    SetSilicaEndPointParameter(silica);
    Calculate(flow, level, area);
}

// Uses the model even when a capacity is typed. Returns time, ion load and throughput of the
// cycle: 300 m3 at 20 m3/h last 15 h. Zero load gives zero throughput here, where
// GetTheoreticalThroughput would divide by the smallest load.
VECComponentBase::CapacityThroughput VECComponentBase::CalculateCapacityThroughput(double flow)
{
    const VEComponentInput& in = Input();
    VEComponentResult& r = Result();
    const double ia = in.ionLoad;
    const double volume = GetResinVolume();
    Rated().WriteSpecificLoads(flow * ia, flow, volume);
    const double model = Model().Calculate();
    r.ionCapacity = (in.safetyFactor > 0.0 ? model / in.safetyFactor : model) * volume;
    r.throughput = ia > 0.0 ? r.ionCapacity / ia : 0.0;
    r.cycleIonLoad = ia * r.throughput;
    return {flow > 0.0 ? r.throughput / flow : 0.0, r.cycleIonLoad, r.throughput};
}

double VECComponentBase::GetRegenerantRatio(double throughput) const
{
    // The load is the one CopyRecordToResult last stored, so a change in the input counts only
    // after the next rating.
    return GetRegenerantRatio(throughput, Result().ionLoad);
}

double VECComponentBase::GetRegenerantRatio(double throughput, double concentration) const
{
    // Level (g/l) x volume (l) over the equivalents of the cycle's ions (meq/l x m3) x the molar
    // mass (g/meq): a fraction of a thousand, in per cent.
    const double need = concentration * throughput * 10.0 * Input().regenerantMolarMass;
    return need > 0.0 ? Result().regenerantLevel * Result().volumeTotal / need : 0.0;
}

void VECPolisherComponent::Calculate(double flow, double level, double area)
{
    CopyRecordToResult(level);
    // The capacity model sees the specific loads of this very flow.
    WriteSpecificLoads(GetIonLoad() * flow, flow, GetResinVolume());
    RateBed(flow, level, area);
    // Repeating this is harmless: the volumes start again from volumeTotal and are not divided
    // twice.
    CalculateBedVolumes(area);
}

double VECPolisherComponent::GetRegenerantRatio(double throughput) const
{
    return GetRegenerantRatio(throughput, Result().ionLoad);
}

double VECPolisherComponent::GetRegenerantRatio(double, double concentration) const
{
    // On the throughput the polisher stored, without the ordinary resin's factor 10.
    const double need = concentration * Result().throughput * Input().regenerantMolarMass;
    return need > 0.0 ? Result().regenerantLevel * Result().volumeTotal / need : 0.0;
}

// Reads the throughput already in the result, which ChamberThroughput stores. With a share of one
// third, a bed of 3000 l reports a volume of 1000 l but the capacity of all 3000 l.
void VECComponentBase::RateChamber(double share, double flow, double level, double area)
{
    SetRegenerantAmount(level);
    CopyRecordToResult(level);
    const VEComponentInput& in = Input();
    VEComponentResult& r = Result();
    const double whole = GetResinVolume();
    r.safetyFactor = in.safetyFactor;
    SetSpecificLoads(whole, flow);
    RateCapacity(whole, Capacity());
    // The chamber holds its share of the bed; its capacity and loads are those of the whole bed.
    // The step sums its chambers where it regenerates or buys the bed.
    r.volumeTotal = r.volumeCalculated = whole * share;
    CalculateBedVolumes(area);
}

VECComponentUnion MakeVECComponent(std::shared_ptr<VEComponentInput> rated, std::shared_ptr<const VECComponentInput> input)
{
    if (!rated || !input)
        throw std::invalid_argument("A resin component of the check needs its input.");
    switch (input->componentKind)
    {
    case VEKindLiftBedSmall:
        return std::make_shared<VECLiftBedComponentSmall>(std::move(rated), std::move(input));
    case VEKindLiftBedBig:
        return std::make_shared<VECLiftBedComponentBig>(std::move(rated), std::move(input));
    case VEKindPolisher:
        return std::make_shared<VECPolisherComponent>(std::move(rated), std::move(input));
    // Any kind not named above is rated as an ordinary resin bed; an unknown kind raises no error.
    default:
        return std::make_shared<VECComponent>(std::move(rated), std::move(input));
    }
}

std::shared_ptr<VEComponentBase> AsRated(const VECComponentUnion& component)
{
    // The return type is spelled out because the visitor must return one type for all
    // alternatives, while each holds a pointer to a different class.
    return std::visit([](const auto& c) -> std::shared_ptr<VEComponentBase> { return c; }, component);
}

// Gives null for an engine component that is not one of the check's; VECCompartment turns that
// into an exception.
const VECComponentBase* AsCheckComponent(const VEComponentBase& component)
{
    return dynamic_cast<const VECComponentBase*>(&component);
}

VECComponentBase* AsCheckComponent(VEComponentBase& component)
{
    return dynamic_cast<VECComponentBase*>(&component);
}

} // namespace iex::vec

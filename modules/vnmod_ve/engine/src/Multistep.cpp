/*
 * Designs a multistep ion-exchange line, whose resin chambers stand in one vessel and share its
 * cross-section and flow. VEMSDesign::Calculate drives the run: it prepares the feed water, sizes
 * the vessel, lets the steps rate their chambers, corrects the diameter if the largest bed is too
 * high or too low, and then sums rinse water, waste water and costs. A VEMSCompartment selects the
 * ion load and works out heights, while its VEMSComponent finds resin volume and capacity. Later
 * stages read what earlier ones stored, so the order of calls matters.
 */
#include <vneengine/Multistep.h>
#include <vneengine/IEXHelpers.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <typeinfo>
#include <variant>

#include <vnproject/groups/FeedCalculation.h>

namespace
{
// Pressure loss of a layer of height h in millimetres, used for the resin bed as well as the inert
// layer. The exponential lowers the loss in warmer water and, with the 1.364, comes to about 1 at
// 15 °C. There, a velocity of 20 through 1000 mm with factor 1 gives 0.982 × 20 = 19.64.
double InertPressureDrop(double v, double T, double h, double factor)
{
    return (4e-5 * v * v + 0.0033 * v + 0.9) * v * 1.364 * std::exp(-0.0207 * T) * h * 0.001 * factor;
}
} // namespace

VEMSComponent::VEMSComponent(std::shared_ptr<IEXComponentConfig> config)
    : m_config(std::move(config)), m_result(std::make_shared<VEMSComponentResult>())
{
    VEMSComponentResult& r = *m_result;
    r.resinName = m_config->resinName;
    r.resinType = m_config->resinType;
    r.safetyFactor = m_config->safetyFactor;
    r.swelling = m_config->swelling;
    // What the resin was given by hand; its operating capacity is the calculation's.
    r.givenCapacity = m_config->initialCapacity;
    r.pressureDropCoefficient = m_config->pressureDropCoefficient;
    r.givenSilicaCapacity = m_config->initialSilicaCapacity;
    r.givenA3Sio2Capacity = m_config->initialA3Sio2Capacity;
}

bool VEMSComponent::ModelActive() const
{
    const auto& m = m_config->capacityModel;
    return !m.GetFactors().empty() && !m.GetParameters().empty();
}

// A capacity entered by hand takes the place of the model's, and the safety factor divides either
// one. The model's answer depends on the loads last set by WriteSpecificLoads, so those have to
// match the volume in question.
double VEMSComponent::Capacity() const
{
    const double base =
        m_config->initialCapacity != 0.0 ? m_config->initialCapacity : m_config->capacityModel.Calculate();
    return SafeDivide(base, m_config->safetyFactor);
}

void VEMSComponent::WriteSpecificLoads(double a, double b, double V)
{
    if (!ModelActive())
        return;
    m_config->capacityModel.SetParameter("compcomp/sib", SafeDivide(a * 1000.0, V));
    m_config->capacityModel.SetParameter("compcomp/svb", SafeDivide(b * 1000.0, V));
}

// Has to run before CalculateTotalVolume, which takes the ion amount to be held from the result.
// With an entered capacity the reported safety factor is 1.
void VEMSComponent::PrepareResult(const VEMSComponentCalculateInput& in)
{
    VEMSComponentResult& r = *m_result;
    r.ionLoad = in.ionLoad;
    r.ionAmount = in.throughput * in.ionLoad;
    r.swelling = m_config->swelling;
    r.resinType = m_config->resinType;
    r.resinName = m_config->resinName;
    r.safetyFactor = m_config->initialCapacity > 0.0 ? 1.0 : m_config->safetyFactor;
}

// Finds the resin volume by bisection, because the model's capacity itself depends on the volume
// through the specific loads. If the capacity at the midpoint exceeds the ions per litre to be
// held, the volume is enough and becomes the upper bound; otherwise it becomes the lower one. With
// 1000 to hold and a factor of 1.2 the bounds start at 12000 and 5, the first midpoint is 6002.5,
// and a constant capacity of 1 leads to about 1000.
double VEMSComponent::CalculateTotalVolume(const IEXComponentCalculateInput& input)
{
    const auto& in = dynamic_cast<const VEMSComponentCalculateInput&>(input);
    // The capacity is judged at the loads the bed carries in service, per hour, as the final
    // capacity of the sized bed is: loads per cycle would size it for another capacity than it
    // reports.
    const double L = in.grossFlow * in.ionLoad;
    const double N = m_result->ionAmount;
    const double f = m_config->safetyFactor;
    // The upper bound is the volume needed if the capacity were as low as 0.1 before the safety
    // factor. A load that is not finite is reported here, as the halving could not converge on it.
    double b1 = N / 0.1 * f, b2 = 5.0;
    if (!std::isfinite(b1))
        throw std::invalid_argument("The ion load of resin \"" + m_config->resinType + "\" is not a number.");
    for (int pass = 0; pass < kMaxVolumePasses; ++pass)
    {
        const double m = (b1 + b2) * 0.5;
        // The capacity reflects the loads written in the pass before.
        const double K = Capacity();
        WriteSpecificLoads(L, in.grossFlow, m);
        if (K > SafeDivide(N, m))
            b1 = m;
        else
            b2 = m;
        if (std::abs(b1 - b2) <= 0.001)
        {
            m_result->volumeCalculated = m;
            return m;
        }
    }
    throw std::runtime_error("The resin volume search of \"" + m_config->resinType + "\" did not converge.");
}

// Sets the resin parameters before the search, since the capacity model needs them there. An
// installed volume is taken as it is; without one the searched volume is rounded up to the volume
// step. The input must be a VEMSComponentCalculateInput, otherwise the cast throws.
void VEMSComponent::Calculate(const IEXComponentCalculateInput& input)
{
    const auto& in = dynamic_cast<const VEMSComponentCalculateInput&>(input);
    PrepareResult(in);
    iex::OperatingCapacity& model = m_config->capacityModel;
    const Liquid& L = in.liquid;
    SetResinParameters(model, in.velocity, L, in.specificConsumption, in.conductivityTarget, in.silicaTarget);
    VEMSComponentResult& r = *m_result;
    double V = m_config->installedVolume;
    if (V > 0.0)
        r.volumeCalculated = V;
    else
    {
        // The search works on its own copy of the chamber's input.
        const VEMSComponentCalculateInput search = in;
        V = CeilToMultiple(CalculateTotalVolume(search), m_config->volumeRoundingStep);
    }
    r.volumeTotal = V;
    const double Q = in.grossFlow, c = in.ionLoad, W = in.throughput;
    // Rounding has changed the volume since the last search pass, so the loads are written again
    // before the final capacity is read.
    WriteSpecificLoads(Q * c, Q, V);
    r.operatingCapacity = Capacity();
    r.ionCapacity = r.operatingCapacity * V;
    r.specificIonLoad = SafeDivide(Q * c * 1000.0, V);
    r.specificVolumeLoad = SafeDivide(Q * 1000.0, V);
    r.silicaSpecificLoad = SafeDivide(L.mgl.sio2.value * W, V);
    r.tocSpecificLoad = SafeDivide(L.toc * W, V);
    r.levelPerSilicaLoad = SafeDivide(in.specificConsumption, r.silicaSpecificLoad);
    r.foulingIndex = SafeDivide(L.toc * 5.25, L.gsa);
}

// Swelling is a percentage of the delivered volume: 1000 l with 20 give 1200, with -10 give 900.
// Taking min and max keeps volumeMin below volumeMax for either sign, and regeneratedFormLarger
// tells which of the two belongs to the regenerated resin. Needs volumeTotal from Calculate.
void VEMSComponent::CalculateVolumes()
{
    VEMSComponentResult& r = *m_result;
    const double V = r.volumeTotal;
    const double V2 = (m_config->swelling / 100.0 + 1.0) * V;
    const double low = std::min(V, V2), high = std::max(V, V2);
    r.volumeMin = low;
    r.volumeMax = high;
    r.volumeRegenerated = m_config->regeneratedFormLarger ? high : low;
    r.volumeExhausted = m_config->regeneratedFormLarger ? low : high;
    r.volumeDelivered = V;
    // The volume the chamber reports as its total is the rounded one it is built with.
    r.volumeCalculated = V;
}

// Litres over square metres are millimetres: 3000 l on 2 m² stand 1500 high. An area of 0 gives
// heights of 0.
void VEMSComponent::CalculateBedHeights(double A)
{
    VEMSComponentResult& r = *m_result;
    r.heightMin = SafeDivide(r.volumeMin, A);
    r.heightMax = SafeDivide(r.volumeMax, A);
    r.heightDelivered = SafeDivide(r.volumeDelivered, A);
    r.heightRegenerated = SafeDivide(r.volumeRegenerated, A);
    r.heightExhausted = SafeDivide(r.volumeExhausted, A);
}

// Uses the greatest bed height, so CalculateBedHeights has to come first.
void VEMSComponent::CalculatePressureLoss(double T, double v)
{
    m_result->pressureDrop = InertPressureDrop(v, T, m_result->heightMax, m_config->pressureDropCoefficient);
}

// Capacity times resin quantity, divided by load and flow: a capacity of 1, R 2, c 4 and Q 50 give
// 2000 / 4 / 50 = 10. An entered capacity counts here without the safety factor. The loads written
// to the model stay there until the next write, so Calculate sets its own again. A load or flow of
// 0 gives a run time of 0.
double VEMSComponent::CalculateRunTime(double R, double c, double Q)
{
    const double g = SafeDivide(Q * 1000.0, R);
    if (ModelActive())
    {
        m_config->capacityModel.SetParameter("compcomp/sib", SafeDivide(c * Q * 1000.0, R));
        m_config->capacityModel.SetParameter("compcomp/svb", g);
    }
    const double K = m_config->initialCapacity != 0.0 ? m_config->initialCapacity : Capacity();
    return SafeDivide(SafeDivide(K * R * 1000.0, c), Q);
}

// Cation and anion chambers take their load from the water analysis; a polisher's is derived from
// the conductivity target alone, so a target of 10 gives about 0.027 whatever the feed. A value
// outside the enumeration throws.
double SelectCompartmentLoad(const Liquid& water, double conductivityTarget, VEMSLoadKind kind)
{
    switch (kind)
    {
    case VEMSLoadKind::Cation:
        return water.gsc;
    case VEMSLoadKind::Polisher:
        return conductivityTarget * 2.0 / 3.0 / 245.0;
    case VEMSLoadKind::Anion:
        return water.gsa;
    }
    throw std::bad_variant_access();
}

// Copies the component's configuration, so capacity parameters written during the run do not reach
// the caller's object. The other constructor shares the component it is given.
VEMSCompartment::VEMSCompartment(const VEMSCompartmentConfig& config, const IEXComponentConfig& component)
    : VEMSCompartment(config, std::make_shared<VEMSComponent>(std::make_shared<IEXComponentConfig>(component)))
{
}

VEMSCompartment::VEMSCompartment(const VEMSCompartmentConfig& config, std::shared_ptr<VEMSComponent> component)
    : m_config(config), m_component(std::move(component))
{
    if (!m_component)
        throw std::invalid_argument("A multistep chamber needs its resin component.");
    m_result.count = m_config.count;
    m_result.freeboardHeightGiven = m_config.freeboardHeight;
    m_result.freeboardRatioGiven = m_config.freeboardRatio;
    m_result.coverHeight = m_config.coverHeight;
    m_result.compartmentCount = m_config.compartmentCount;
}

void VEMSCompartment::Calculate(double W, double Q, double A, double D, double v, double s,
                                double conductivityTarget, double silicaTarget, const Liquid& water)
{
    VEMSComponentCalculateInput in;
    in.throughput = W;
    in.grossFlow = Q;
    in.ionLoad = SelectCompartmentLoad(water, conductivityTarget, m_config.loadKind);
    in.area = A;
    in.velocity = v;
    in.specificConsumption = s;
    in.liquid = water;
    // A polisher's target has already been turned into its ion load, so the component receives 0
    // for it.
    in.conductivityTarget = m_config.loadKind == VEMSLoadKind::Polisher ? 0.0 : conductivityTarget;
    in.silicaTarget = silicaTarget;
    m_component->Calculate(in);
    VEMSComponentResult& r = *m_component->GetResult();
    if (m_config.loadKind == VEMSLoadKind::Polisher)
    {
        // A polisher's capacity is set to the load it actually carries: 500 held by 1000 l give
        // 0.5. Its ion capacity thus equals the ion amount.
        r.operatingCapacity = SafeDivide(r.ionAmount, r.volumeTotal);
        r.ionCapacity = r.operatingCapacity * r.volumeTotal;
    }
    m_component->CalculateVolumes();
    CalculateGeometry(A, D, v, water.temperature.GetCelsius());
    m_result.heightMinComponent = r.heightMin;
    m_result.heightMaxComponent = r.heightMax;
    m_result.pressureDropTotal = r.pressureDrop;
}

// Can be repeated for a new cross-section without another resin search, as the bed volumes stay
// and the heights, pressure losses and freeboard follow the area. The volumes must have been set
// by CalculateVolumes. An entered inert height takes precedence over the table, which is read by
// vessel diameter.
void VEMSCompartment::CalculateGeometry(double A, double D, double v, double T)
{
    const double H =
        m_config.inertHeight != 0.0 ? m_config.inertHeight : m_config.inertHeightTable.GetValue(D);
    m_result.inertHeight = H;
    m_result.inertVolume = H * A;
    const double inertDrop = InertPressureDrop(v, T, H, m_config.inertPressureDropFactor);
    m_component->CalculateBedHeights(A);
    m_component->CalculatePressureLoss(T, v);
    const VEMSComponentResult& r = *m_component->GetResult();
    m_result.bedHeightMinTotal = r.heightMin;
    m_result.bedHeightMaxTotal = r.heightMax;
    m_result.pressureDropTotal = inertDrop + r.pressureDrop;
    // An installed chamber keeps its cylinder: its freeboard is what the cylinder leaves above the
    // inert layer and the bed, negative where the bed does not fit. Without an entered height it
    // has neither (the filter page asks for the height), as an installed compartment of the
    // other lines.
    const bool sized = !m_config.installed;
    const bool entered = m_config.installed && m_config.installedCylinderHeight > 0.0;
    // The rounding ends up in the freeboard: a bed of 1500, a wanted freeboard of 400 and an inert
    // layer of 200 make 2100, a step of 250 lifts that to 2250, and the freeboard becomes 550, or
    // 36.7 percent of the bed.
    m_result.cylinderHeight =
        sized ? CeilToMultiple(r.heightMax + m_config.freeboardHeight + H, m_config.cylinderRoundingStep)
              : (entered ? m_config.installedCylinderHeight : 0.0);
    m_result.freeboard = sized || entered ? m_result.cylinderHeight - r.heightMax - H : 0.0;
    m_result.freeboardRatio =
        (sized || entered) && r.heightMax > 0.0 ? m_result.freeboard / r.heightMax * 100.0 : 0.0;
}

double VEMSCompartment::CalculateRunTime(double value, const Liquid& water, double conductivityTarget,
                                         double Q)
{
    return m_component->CalculateRunTime(
        value, SelectCompartmentLoad(water, conductivityTarget, m_config.loadKind), Q);
}

// Throws for an empty list as well as for a null first entry, so callers can use the reference
// without a check of their own.
VEMSCompartment& VEMSStepConfig::FirstCompartment() const
{
    if (compartments.empty() || !compartments.front())
        throw std::invalid_argument("A multistep step needs a resin chamber.");
    return *compartments.front();
}

IEXStepComponent& VEMSStepConfig::StepComponent() const
{
    if (stepComponents.empty() || !stepComponents.front())
        throw std::invalid_argument("A multistep step needs its regeneration component.");
    return *stepComponents.front();
}

namespace
{
std::shared_ptr<VEMSStepResult> OwnCopy(const std::shared_ptr<VEMSStepResult>& result)
{
    return std::make_shared<VEMSStepResult>(result ? *result : VEMSStepResult{});
}
} // namespace

// The copy gets a result of its own, but the lists copy pointers: both steps refer to the same
// chambers and regeneration components, and rating one changes what the other sees there.
VEMSStepConfig::VEMSStepConfig(const VEMSStepConfig& other)
    : VEStepConfig(other), runTimeValue(other.runTimeValue), result(OwnCopy(other.result)),
      compartments(other.compartments), stepComponents(other.stepComponents)
{
}

VEMSStepConfig& VEMSStepConfig::operator=(const VEMSStepConfig& other)
{
    if (this != &other)
    {
        VEStepConfig::operator=(other);
        runTimeValue = other.runTimeValue;
        result = OwnCopy(other.result);
        compartments = other.compartments;
        stepComponents = other.stepComponents;
    }
    return *this;
}

// SummarizeResults reads cycle time, cycle flow and backwash time from the result, so these copies
// have to be in place before it. Calling this after the run would put entered values over
// calculated ones.
void VEMSStepConfig::CopyConfigToResult()
{
    VEMSStepResult& r = *result;
    r.regenerant = regenerant;
    r.stepText4 = stepText4;
    r.stepText2 = stepText2;
    r.regenerationType = regenerationType;
    r.specificConsumption = regenerantAmount;
    r.backwashTemperature = Temperature(backwashTemperature.GetCelsius(), Temperature::Celsius);
    r.cycleRinse = cycleRinse;
    r.cycleFlow = cycleRinseFlow;
    r.cycleTime = cycleRinseTime;
    // The chamber's backwash inputs stand among its results, so that writing the results back
    // keeps what was entered.
    r.backwashTime = backwashTime;
    r.settlingTime = settlingTime;
    r.backwashVelocity = backwashVelocity;
    // Its fast-rinse inputs too, until the summary rates the rinse on the vessel.
    r.fastRinseVelocity = fastRinseVelocity;
    r.fastRinseFlow = fastRinseFlow;
    r.resistivityReference = resistivityReference;
    r.conductivityReference = PermissibleConductivity(resistivityReference);
    r.silicaReference = silicaReference;
    r.conductivityEndPoint = conductivityEndPoint;
    r.resistivityEndPoint = resistivityEndPoint;
    r.silicaEndPoint = silicaEndPoint;
    r.fastRinseBedVolumesGiven = fastRinseBedVolumes;
    r.runTime = runTime;
}

void VEMSStepConfig::CheckLimits()
{
    // A chamber's end points are judged as those of any ion-exchange step.
    CheckEndPointLimits(*this, *result);
}

void VEMSStepConfig::CalculateCompartments(double W, double Q, double A, double D, double v,
                                           const Liquid& water)
{
    VEMSStepResult& r = *result;
    r.throughput = W;
    for (const auto& c : compartments)
    {
        // Without a run time the chamber's own is worked out from runTimeValue and the area. The
        // member keeps it, so once it is positive, later chambers and calls skip this branch.
        if (runTime <= 0.0)
        {
            runTime = c->CalculateRunTime(runTimeValue * A, water, conductivityEndPoint, Q);
            // The throughput follows the run time in force in the result.
            r.throughput = r.runTime * Q;
        }
        c->Calculate(r.throughput, Q, A, D, v, StepComponent().GetConfig()->specificConsumption,
                     conductivityEndPoint, silicaEndPoint, water);
    }
}

// A negative velocity, or 0 with bed volumes given, means rinsing at the slow-rinse velocity, so
// the step component must have been calculated before. Four bed volumes of 3000 l are 12 m³; at
// velocity 20 on 2 m² the flow is 40 and the rinse lasts 18 minutes.
void VEMSStepConfig::CalculateFastRinse(double A)
{
    VEMSStepResult& r = *result;
    const VEMSComponentResult& c = *FirstCompartment().GetComponent().GetResult();
    const double f = fastRinseVelocity, b = fastRinseBedVolumes;
    const double w = StepComponent().GetResult()->slowRinse.velocity;
    double v = 0.0;
    if (f < 0.0 || (b > 0.0 && f == 0.0))
        v = w;
    else if (b > 0.0)
        v = f;
    // Clearing the five figures first makes a step without a fast rinse report zeros instead of
    // the entered velocity and flow.
    r.fastRinseVelocity = r.fastRinseFlow = r.fastRinseTime = r.fastRinseVolume = r.fastRinseBedVolumes = 0.0;
    if (v > 0.0)
    {
        r.fastRinseVelocity = v;
        r.fastRinseVolume = c.volumeDelivered / 1000.0 * b;
        if (A > 0.0 && c.volumeTotal > 0.0)
        {
            r.fastRinseFlow = v * A;
            r.fastRinseTime = r.fastRinseVolume / r.fastRinseFlow * 60.0;
            r.fastRinseBedVolumes = r.fastRinseVolume / (c.volumeTotal / 1000.0);
        }
    }
}

void VEMSStepConfig::SummarizeResults(double A)
{
    SummarizeResults(A, [this](double area) { CalculateFastRinse(area); });
}

// The caller supplies how the fast rinse is rated. The sequence is fixed: the regeneration
// component first, because the rinse may need its slow-rinse velocity, then the rinse, because its
// duration enters the block flows, and the volume sums last.
void VEMSStepConfig::SummarizeResults(double A, const std::function<void(double)>& fastRinse)
{
    VEMSStepResult& r = *result;
    const double R = FirstCompartment().GetComponent().GetResult()->volumeTotal;
    IEXStepComponent& sc = StepComponent();
    sc.Calculate(R, R, A);
    const IEXStepComponentResult& s = *sc.GetResult();
    fastRinse(A);
    r.totalVolume = R;
    r.resinVolume = R;
    const double t = s.injection[0].time + s.injection[1].time + s.slowRinse.time;
    const auto* msc = dynamic_cast<const VEMSStepComponentConfig*>(sc.GetConfig().get());
    const double b1 = msc ? msc->blockVelocity1 : 0.0, b2 = msc ? msc->blockVelocity2 : 0.0;
    // A block flow runs through both injections, the slow rinse and the fast rinse. Times are in
    // minutes, so 60 minutes at velocity 5 on 2 m² make 10 m³. The second block gets a time only
    // if it has a velocity.
    auto block = [&](PhaseValues& p, double velocity, bool setTime)
    {
        p = PhaseValues{};
        if (setTime)
            p.time = t + r.fastRinseTime;
        p.velocity = velocity;
        if (R > 0.0)
        {
            p.flow = A * velocity;
            p.volume = p.time / 60.0 * p.flow;
            p.bedVolumes = p.volume / (R * 0.001);
        }
    };
    block(r.block1, b1, true);
    block(r.block2, b2, b2 > 0.0);
    if (!cycleRinse)
        r.cycleVelocity = r.cycleFlow = r.cycleTime = r.cycleVolume = r.cycleBedVolumes = 0.0;
    else if (A > 0.0 && R > 0.0)
    {
        r.cycleVolume = r.cycleTime / 60.0 * r.cycleFlow;
        r.cycleBedVolumes = r.cycleVolume / (R * 0.001);
        r.cycleVelocity = r.cycleFlow / A;
    }
    r.backwashVolume = r.backwashFlow * r.backwashTime / 60.0;
    r.backwashBedVolumes = R > 0.0 ? r.backwashVolume / (R * 0.001) : 0.0;
    const double blocks = r.block1.volume + r.block2.volume;
    // Service volume is the water the step draws for itself, so it counts dilution water, which is
    // divided by 1000 to match the other volumes. Waste counts the full injection volumes and the
    // backwash instead. The cycle rinse volume enters neither sum.
    r.serviceVolume = r.fastRinseVolume + r.furtherVolume +
                       (s.dilutionWater[0] + s.dilutionWater[1]) / 1000.0 + s.slowRinse.volume + blocks;
    // The step's net volume is what remains after this cycle's own water.
    r.netVolume = r.throughput - r.serviceVolume;
    r.netFlow = runTime > 0.0 ? r.netVolume / runTime : 0.0;
    r.wasteVolume = r.backwashVolume + r.furtherVolume + r.fastRinseVolume +
                         s.injection[0].volume + s.injection[1].volume + s.slowRinse.volume + blocks;
    r.serviceBedVolumes = SafeDivide(r.serviceVolume, R) * 1000.0;
    r.wasteBedVolumes = SafeDivide(r.wasteVolume, R) * 1000.0;
    r.serviceTime =
        s.injection[0].time + s.injection[1].time + s.slowRinse.time + r.fastRinseTime + r.cycleTime;
}

// Adds the extra equivalents a to those of the regenerant: an amount of 80 at molar mass 40 is 2,
// and with a of 1 the total is 3, or 120 by mass. A negative a adds nothing. N is the throughput
// the specific figure refers to, and 0 gives 0.
void VEMSStepConfig::SetNeutralizationAmount(double a, double N)
{
    const IEXStepComponent& sc = StepComponent();
    const double M = sc.GetConfig()->regenerantMolarMass;
    double x = SafeDivide(sc.GetResult()->totalAmount, M);
    if (a > 0.0)
        x += a;
    VEMSStepResult& r = *result;
    r.regenerantEquivalents = x;
    r.neutralizingAmount = std::max(a, 0.0) * M;
    r.neutralizedAmount = x * M;
    r.specificNeutralized = SafeDivide(x * M, N);
}

void VEMSStepConfig::CalculateIonLoads(const Liquid& L, bool flag, double F, double c, double d)
{
    // Only the sixteen load figures: building a step on the chamber's result would copy the
    // configuration over the times, flows and run time the run has worked out.
    ::CalculateWasteWaterLoads(*result, L, flag, F, c, d);
}

VEMSDesign::VEMSDesign(const VEMSConfig& config, std::vector<VEMSStepConfig> steps,
                       const VEFilterConfig& vessel, std::unique_ptr<VECostCalculator> costs,
                       std::unique_ptr<VEMessageManager> messages)
    : m_config(config), m_steps(std::move(steps)), m_costs(std::move(costs)), m_messages(std::move(messages))
{
    m_vessel.config = vessel;
    // Missing helpers are replaced by default ones, because Calculate uses both without testing
    // for null.
    if (!m_costs)
        m_costs = std::make_unique<VECostCalculator>(VECostInput{});
    if (!m_messages)
        m_messages = MakeVEMessageManager();
}

// Marks flow and run time as given and the throughput as open, so that ResolveProductTriple works
// out the throughput: 50 over 20 hours become 1000. The steps' results get the run time too, since
// CalculateCompartments derives a throughput from there.
void VEMSDesign::SetRunTime(double grossFlow, double runTime)
{
    m_config.grossFlow = LinkedValue(grossFlow, 0);
    m_config.grossFlowGiven = true;
    m_config.runTime = LinkedValue(runTime, 0);
    m_config.grossThroughput = LinkedValue(0.0, 1);
    for (auto& s : m_steps)
    {
        s.runTime = runTime;
        s.result->runTime = runTime;
    }
}

// The chambers stand one above the other, so heights and pressure losses add up. The sums go into
// the vessel result and must be made again after each change of geometry.
void VEMSDesign::SumChamberValues()
{
    double h = 0.0, dp = 0.0;
    for (const auto& s : m_steps)
    {
        h += s.FirstCompartment().GetResult().cylinderHeight;
        dp += s.FirstCompartment().GetResult().pressureDropTotal;
    }
    m_vessel.result.filter.cylinderHeight = h;
    m_vessel.result.filter.maximumPressureLoss = dp;
}

// Written as a negation so that a NaN flow is rejected too.
void VEMSDesign::ValidateGrossFlow(double Q) const
{
    if (!(Q > 0.0))
        throw std::invalid_argument("The multistep line needs a gross flow above 0.");
}

void VEMSDesign::SetStepEndPoints(std::size_t index)
{
    m_steps.at(index).CheckLimits();
}

void VEMSDesign::RateStep(std::size_t index, double W, double Q, const IEXFilterResult& f, const Liquid& water)
{
    m_steps.at(index).CalculateCompartments(W, Q, f.area, f.diameter, f.velocity, water);
}

void VEMSDesign::SummarizeStep(std::size_t index, double area)
{
    m_steps.at(index).SummarizeResults(area);
}

// With one area for the whole line, the chamber with the greatest volume also has the highest bed.
// Equal volumes keep the earlier step; if none is above 0, the first step stands in with a volume
// of 0. The list must not be empty.
VEMSDesign::Largest VEMSDesign::FindLargestStep() const
{
    const VEMSComponentResult* best = nullptr;
    for (const auto& s : m_steps)
    {
        const VEMSComponentResult& r = *s.FirstCompartment().GetComponent().GetResult();
        if (r.volumeMax > 0.0 && (!best || r.volumeMax > best->volumeMax))
            best = &r;
    }
    if (!best)
        best = m_steps.front().FirstCompartment().GetComponent().GetResult().get();
    Largest l;
    l.heightMax = best->heightMax;
    l.volumeMax = best->volumeMax > 0.0 ? best->volumeMax : 0.0;
    l.volumeMin = best->volumeMin;
    return l;
}

// Treats the first step as the acid-regenerated one and the second as the caustic one; further
// steps are left out. V is the gross throughput, and the net throughput must already be in the
// result, since the specific amounts refer to it.
void VEMSDesign::CalculateWasteWater(double V)
{
    VEMSStepConfig& s1 = m_steps[0];
    VEMSStepConfig& s2 = m_steps[1];
    const auto amountEq = [](const VEMSStepConfig& s)
    {
        return SafeDivide(s.StepComponent().GetResult()->totalAmount,
                          s.StepComponent().GetConfig()->regenerantMolarMass);
    };
    const double A = amountEq(s1), C = amountEq(s2);
    if (s1.neutralization)
    {
        const auto x = CalculateNeutralizingAmounts(m_liquid, V, A, C, 0.0, false, V * m_liquid.gsc);
        s2.SetNeutralizationAmount(x.second, m_result.netThroughput);
        s1.SetNeutralizationAmount(x.first, m_result.netThroughput);
    }
    else
    {
        s2.SetNeutralizationAmount(0.0, m_result.netThroughput);
        s1.SetNeutralizationAmount(0.0, m_result.netThroughput);
    }
    // The regenerants are spread over the throughput and added to a copy, so the feed analysis
    // stays unchanged. 50 equivalents in 1000 raise the concentration by 0.05: acid as chloride
    // for HCl, otherwise as sulfate, caustic as sodium.
    Liquid waste = m_liquid;
    const IonValue acid{SafeDivide(A, V), "meq/l"}, caustic{SafeDivide(C, V), "meq/l"};
    if (s1.regenerant == "HCl")
        waste.meql.cl += acid;
    else
        waste.meql.so4 += acid;
    waste.meql.na += caustic;
    s1.CalculateIonLoads(waste, false, V, 0.0, s1.result->wasteVolume + s2.result->wasteVolume);
}

// Quantities are gathered for a line of three steps; a shorter one returns early and its cost
// result is not touched.
void VEMSDesign::CollectCosts()
{
    if (m_steps.size() < 3)
        return;
    VECostQuantities q;
    for (std::size_t i = 0; i < 3; ++i)
    {
        const VEMSComponentResult& c = *m_steps[i].FirstCompartment().GetComponent().GetResult();
        q.resinVolumes.push_back(c.volumeTotal);
        q.resinNames.push_back(c.resinType);
        // Regenerants are bought by mass: kg of the pure chemical per regeneration.
        const double used = m_steps[i].StepComponent().GetResult()->totalAmount;
        // The third step's regenerant is added to the first step's entry, so two amounts stand
        // beside two names while the resins keep three entries.
        if (i < 2)
        {
            q.regenerantAmounts.push_back(used);
            q.regenerantNames.push_back(m_steps[i].regenerant);
        }
        else
            q.regenerantAmounts.front() += used;
    }
    q.inertQuantity1 = m_result.inertVolumeTotal;
    q.inertQuantity2 = m_result.inertVolumeTotalUC;
    q.grossThroughput = m_result.grossThroughput.value;
    q.netThroughput = m_result.netThroughput;
    q.grossFlow = m_result.grossFlow.value;
    q.serviceWater = m_result.ownWaterVolume;
    q.wasteWater = m_result.wasteWaterVolume;
    m_costs->Calculate(q);
    m_result.cost = m_costs->GetResult();
}

void VEMSDesign::InitializeResult()
{
    VEMSDesignResult& r = m_result;
    CopyHandedThrough(m_config, r);
    // The line's figures as entered stand in the result from the start, as in the single-line
    // design; the completion of the linked values replaces them once the feed is prepared.
    r.grossThroughput = m_config.grossThroughput;
    r.runTime = m_config.runTime;
    r.co2After = m_config.co2After;
    r.decarbonatorAfterWba = m_config.decarbonatorAfterWba;
    r.useDecarbonator = m_config.useDecarbonator;
    r.designTexts = m_config.designTexts;
    r.configurationNumber = m_config.configurationNumber;
}

void VEMSDesign::Calculate()
{
    if (m_steps.size() < 2)
        throw std::invalid_argument("A multistep line needs at least its cation and anion step.");
    // Both accessors throw on a missing part, so an incomplete line is refused before the result
    // is changed.
    for (const auto& s : m_steps)
    {
        s.FirstCompartment();
        s.StepComponent();
    }
    VEMSDesignResult& r = m_result;
    InitializeResult();

    FeedCalculation feed(m_feed);
    feed.Calculate();
    m_feedResult = feed.GetResult();
    m_liquid = m_feedResult.balancedBlend;
    AdjustFeedForDecarbonation(m_liquid, false, false, 0.0);

    const auto [flow, throughput, time] =
        ResolveProductTriple(m_config.grossFlow, m_config.grossThroughput, m_config.runTime);
    r.grossFlow = GrossFlowInForce(m_config, flow, m_liquid.flowRate);
    r.grossThroughput = throughput;
    r.runTime = time;
    const double Q = r.grossFlow.value;
    double W = r.grossThroughput.value;
    ValidateGrossFlow(Q);

    for (std::size_t i = 0; i < m_steps.size(); ++i)
        SetStepEndPoints(i);
    m_vessel.Dimension(Q);
    // The third step's load may depend on this target, so it has to be set before the steps are
    // rated.
    if (m_steps.size() >= 3)
        m_steps[2].conductivityEndPoint = m_steps[0].conductivityEndPoint;
    // A reference, so the area, diameter and velocity changed by ApplyDiameter below are seen by
    // the later calls.
    const IEXFilterResult& f = m_vessel.result.filter;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
    {
        // The first two steps share the line's run time. A third keeps its own, and
        // CalculateCompartments works one out if that is not above 0.
        if (i < 2)
            m_steps[i].runTime = r.runTime.value;
        RateStep(i, W, Q, f, m_liquid);
    }
    SumChamberValues();
    // Bed heights are known only after a first rating on the diameter found from velocity, so the
    // check against the height limits comes here.
    const Largest big = FindLargestStep();
    const DiameterSearch d =
        m_vessel.DiameterForBedHeightLimits(big.heightMax, big.volumeMax, Q, m_config.calculateDiameter);
    if (d.found)
    {
        double hmin = 0.0, hmax = big.heightMax;
        // The search returns metres and ApplyDiameter takes millimetres. hmax enters with the
        // present bed height, which decides whether the diameter is rounded down or up.
        m_vessel.ApplyDiameter(d.diameter * 1000.0, big.volumeMin, big.volumeMax, Q, hmin, hmax);
    }
    // Resin volumes stay as rated; heights, inert volumes and pressure losses are brought in line
    // with the final cross-section, and the vessel sums are then repeated.
    for (auto& s : m_steps)
        s.FirstCompartment().CalculateGeometry(f.area, f.diameter, f.velocity,
                                               m_liquid.temperature.GetCelsius());
    SumChamberValues();
    CompleteThroughput(r);
    // Throughput and run time are read again, since the completion may have changed them and the
    // summaries subtract each step's own water from its throughput.
    W = r.grossThroughput.value;
    for (std::size_t i = 0; i < m_steps.size() && i < 2; ++i)
        m_steps[i].runTime = r.runTime.value;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        SummarizeStep(i, f.area);

    // Totals before the waste water, whose neutralization needs the net throughput.
    double V = 0.0, inert = 0.0;
    r.ownWaterVolume = r.wasteWaterVolume = r.ownWaterTime = 0.0;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
    {
        const VEMSStepResult& sr = *m_steps[i].result;
        inert += m_steps[i].FirstCompartment().GetResult().inertVolume;
        // The inert volume covers the whole vessel, but water, times and the resin volume behind
        // the bed-volume figures come from the first two steps.
        if (i >= 2)
            continue;
        r.ownWaterVolume += sr.serviceVolume;
        r.wasteWaterVolume += sr.wasteVolume;
        r.ownWaterTime += sr.serviceTime;
        V += sr.totalVolume;
    }
    r.inertVolumeTotal = CeilToMultiple(inert, 1.0);
    r.wasteWaterBedVolumes = SafeDivide(r.wasteWaterVolume, V * 0.001);
    r.ownWaterBedVolumes = SafeDivide(r.ownWaterVolume, V * 0.001);
    // Each step's service time includes its cycle rinse; the first step's share is taken out of
    // the sum again.
    r.ownWaterTime -= m_steps[0].result->cycleTime;
    // A throughput of 1000 with 20 and 15 of own water leaves 965 net. CalculateWasteWater and
    // CollectCosts both read this figure, so they follow.
    r.netThroughput = W - m_steps[0].result->serviceVolume - m_steps[1].result->serviceVolume;
    r.netFlow = r.runTime.value > 0.0 ? r.netThroughput / r.runTime.value : 0.0;
    CalculateWasteWater(W);
    CollectCosts();

    // Groups are reset before new messages are set, so that findings of an earlier run do not
    // linger in them. Group 6 is left out of the reset.
    for (int g : {0, 1, 2, 3, 4, 5, 7})
        m_messages->ResetGroup(g);
    m_messages->SetActive(19);
    m_messages->SetActive(5);
    CheckWaterAnalysisMessages(m_liquid, m_feed, *m_messages);
}

// Gathers for each component its expansion data and undivided minimum bed height, and leaves the
// search for a velocity to the free function, with the freeboard height as the target. Without a
// freeboard there is no room to expand and the velocity is 0.
double IEXCompartment::CalculateBackwashVelocity(const Temperature& temperature, double safetyFactor,
                                                 double freeboardHeight) const
{
    if (!(freeboardHeight > 0.0))
        return 0.0;
    BackwashEvaluation e;
    e.target = freeboardHeight;
    e.safetyFactor = safetyFactor;
    e.temperature = temperature;
    for (const auto& [config, result] : m_componentList)
        e.beds.emplace_back(config->bedExpansion, result->heightMinUndivided);
    return ::CalculateBackwashVelocity(e);
}

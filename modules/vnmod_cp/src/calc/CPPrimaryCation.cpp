#include <vnmod_cp/CPPrimaryCation.h>

#include <vneengine/IEXHelpers.h>
#include <vneengine/Regeneration.h>
#include <vneengine/Steps.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>

namespace iex::cp
{

namespace
{
bool Positive(double x) { return std::isfinite(x) && x > 0.0; }
double NonNegative(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }

// Rounds up to a multiple of the step; a value a hair above an exact multiple (rounding noise of
// the division before) stays on that multiple.
double RoundUp(double value, double step)
{
    if (!Positive(step))
        return value;
    return std::ceil(value / step - 1e-13) * step;
}

void CalculateRegeneration(const CPPrimaryCationInput& in, CPPrimaryCationResult& r,
                           const CPPrimSacCompartment& compartment)
{
    const CPPrimaryRegeneration& g = in.regeneration;
    const double V = r.resinVolume; // l
    if (!(V > 0.0) || g.regenerant.empty())
        return;
    // Acid quantities, injection and displacement as every acid regeneration of the plant.
    auto config = std::make_shared<IEXStepComponentConfig>();
    config->regenerant = g.regenerant;
    config->specificConsumption = NonNegative(g.level);
    config->stockConcentration = NonNegative(g.stockConcentration);
    config->concentration1 = NonNegative(g.concentration);
    config->progressive = g.progressive;
    config->portion1 = g.progressive ? g.portion1 : 100.0;
    config->portion2 = 100.0 - config->portion1;
    config->concentration2 = g.progressive ? g.concentration2 : 0.0;
    config->injectionVelocity1 = NonNegative(g.injectionVelocity);
    config->slowRinseBedVolumes = NonNegative(g.displacementBedVolumes);
    IEXStepComponent acid(config);
    acid.CopyConfigToResult();
    acid.Calculate(V, V, r.area);
    const IEXStepComponentResult& a = *acid.GetResult();
    r.acidAmount = a.totalAmount;
    // Both dilutions together (the second is empty unless progressive).
    r.stockVolume = (a.stockVolume[0] + a.stockVolume[1]) / 1000.0;
    r.dilutionWater = (a.dilutionWater[0] + a.dilutionWater[1]) / 1000.0;
    r.injectionFlow = a.injection[0].flow;
    r.injectionVolume = a.injection[0].volume + a.injection[1].volume;
    r.injectionTime = a.injection[0].time + a.injection[1].time;
    r.stockVolume1 = a.stockVolume[0] / 1000.0;
    r.stockVolume2 = a.stockVolume[1] / 1000.0;
    r.injectionVolume1 = a.injection[0].volume;
    r.injectionVolume2 = a.injection[1].volume;
    r.injectionTime1 = a.injection[0].time;
    r.injectionTime2 = a.injection[1].time;
    r.injectionFlow2 = a.injection[1].flow;
    r.dilutionFlow1 = a.dilutionFlow[0];
    r.dilutionFlow2 = a.dilutionFlow[1];
    r.displacementVolume = a.slowRinse.volume;
    r.displacementTime = a.slowRinse.time;
    r.displacementVelocity = a.slowRinse.velocity;

    // A backwash velocity not given is solved from the compartment: the one at which the bed
    // expands into its freeboard.
    r.backwashVelocity = NonNegative(g.backwashVelocity);
    if (!(r.backwashVelocity > 0.0))
        r.backwashVelocity = NonNegative(compartment.CalculateBackwashVelocity(
            Temperature(g.backwashTemperature, Temperature::Celsius), g.backwashSafetyFactor, r.freeboard));
    r.backwashFlow = r.area * r.backwashVelocity;
    r.backwashVolume = r.backwashFlow * NonNegative(g.backwashTime) / 60.0;
    // The fast rinse runs at the displacement's velocity unless one is given; without a velocity
    // to run at it rinses nothing (no water without a flow to bring it).
    const double fastRinseVelocity = g.fastRinseVelocity > 0.0 ? g.fastRinseVelocity : a.slowRinse.velocity;
    if (g.fastRinseBedVolumes > 0.0 && fastRinseVelocity > 0.0)
    {
        const double v = fastRinseVelocity;
        r.fastRinseVelocity = v;
        r.fastRinseFlow = r.area * v;
        r.fastRinseVolume = V / 1000.0 * g.fastRinseBedVolumes;
        r.fastRinseTime = SafeDivide(r.fastRinseVolume, r.fastRinseFlow) * 60.0;
    }
    if (g.cycleRinse)
    {
        // The cycle rinse of every ion-exchange step.
        const ::CycleRinse c =
            ::CalculateCycleRinse(NonNegative(g.cycleRinseFlow), r.area, NonNegative(g.cycleRinseTime), V);
        r.cycleRinseTime = c.time;
        r.cycleRinseFlow = NonNegative(g.cycleRinseFlow);
        r.cycleRinseVelocity = c.velocity;
        r.cycleRinseVolume = c.volume;
        r.cycleRinseBedVolumes = c.bedVolumes;
    }
    // Own water: what the plant takes of its treated water (dilution, displacement, rinse, and
    // the backwash when it is done with demineralised water); waste: everything that goes down.
    r.serviceWater = r.dilutionWater + r.displacementVolume + r.fastRinseVolume +
                     (g.backwashWithDemin ? r.backwashVolume : 0.0);
    r.wasteWater = r.backwashVolume + r.injectionVolume + r.displacementVolume + r.fastRinseVolume;
    r.regenerationTime = NonNegative(g.backwashTime) + NonNegative(g.settlingTime) + r.injectionTime +
                         r.displacementTime + r.fastRinseTime + r.cycleRinseTime;
    // Each water in bed volumes of the resin.
    const double m3 = V / 1000.0;
    r.injectionBedVolumes1 = r.injectionVolume1 / m3;
    r.injectionBedVolumes2 = r.injectionVolume2 / m3;
    r.displacementBedVolumes = r.displacementVolume / m3;
    r.backwashBedVolumes = r.backwashVolume / m3;
    r.fastRinseBedVolumes = r.fastRinseVolume / m3;
    r.serviceWaterBedVolumes = r.serviceWater / m3;
    r.wasteWaterBedVolumes = r.wasteWater / m3;
}

// What one regeneration sends to the drain: the cations the bed took up over the cycle (and, when
// the backwash is done with condensate, those of the backwash water) come off with the acid, all
// of whose anion goes with them.
void CalculateWaste(const CPPrimaryCationInput& in, CPPrimaryCationResult& r)
{
    const CPPrimaryRegeneration& g = in.regeneration;
    const double water = r.throughputVolume + (g.backwashWithDemin ? 0.0 : r.backwashVolume); // m3
    const double removed = 1.0 - in.leakage;
    const double hardness = std::clamp(NonNegative(in.hardness), 0.0, in.cationLoad);
    const double other = std::clamp(NonNegative(in.otherCations), 0.0, in.cationLoad - hardness);
    r.wasteHardness = hardness * removed * water; // meq/l x m3 = eq
    r.wasteOtherCations = other * removed * water;
    r.wasteAlkali = (in.cationLoad - hardness - other) * removed * water;
    const double acid = Positive(g.equivalentMass) ? r.acidAmount / g.equivalentMass : 0.0; // eq
    r.wasteAcidAnion = acid;
    r.excessAcid = std::max(0.0, acid - r.ionicLoad);
    r.wasteHardnessConcentration = SafeDivide(r.wasteHardness, r.wasteWater); // eq/m3 = meq/l
    r.wasteAlkaliConcentration = SafeDivide(r.wasteAlkali, r.wasteWater);
    r.wasteOtherCationsConcentration = SafeDivide(r.wasteOtherCations, r.wasteWater);
    r.wasteAcidAnionConcentration = SafeDivide(r.wasteAcidAnion, r.wasteWater);
}
} // namespace

void CPPrimSacFilter::DimensionFilter(double flow)
{
    const CPPrimSacFilterConfig& in = *m_config;
    CPPrimSacFilterResult& r = *m_result;
    auto wall = [&](double diameter) {
        return Positive(in.wallThickness) ? in.wallThickness : NonNegative(in.wallThicknessTable.GetValue(diameter));
    };
    if (Positive(in.diameter))
    {
        r.diameter = in.diameter; // a vessel given by hand: the velocity is what the flow gives in it
        r.wallThickness = wall(r.diameter);
    }
    else if (Positive(in.initialVelocity))
    {
        // The vessel that keeps the design velocity inside its wall and lining, rounded up; the
        // wall is that of the vessel's first size, then of the size built.
        const double rawArea = flow / in.initialVelocity;
        const double rawInside = std::sqrt(4.0 * rawArea / std::numbers::pi) * 1000.0;
        r.wallThickness = wall(rawInside);
        // A small vessel is built in finer steps than a large one.
        const double rawOutside = rawInside + 2.0 * (r.wallThickness + in.liningThickness);
        const double step =
            rawOutside < in.diameterRoundingLimit && Positive(in.diameterRoundingStep2) ? in.diameterRoundingStep2 : in.diameterRoundingStep;
        r.diameter = RoundUp(rawOutside, step);
        r.wallThickness = wall(r.diameter);
    }
    else
        return;
    const double inside = (r.diameter - 2.0 * (r.wallThickness + in.liningThickness)) / 1000.0;
    if (!(inside > 0.0))
        throw std::invalid_argument("Primary cation filter: the wall and lining leave no cross-section in the vessel.");
    r.liningThickness = in.liningThickness;
    r.area = std::numbers::pi / 4.0 * inside * inside;
    r.velocity = SafeDivide(flow, r.area);
}

void CPPrimSacCompartment::CalculateBedHeights(double area, double velocity, double temperature)
{
    IEXCompartmentResult& c = GetResult();
    IEXComponentResult& k = m_resin->GetResult();
    if (!(area > 0.0))
        return; // heights need a vessel; nothing is divided by a zero area
    const double h = k.heightMaxUndivided;
    const double v = velocity, T = temperature;
    const double dp = 1.364 * std::exp(-0.0207 * T) * (4e-5 * v * v + 0.0033 * v + 0.9) * v * h * 0.001 *
                      m_resin->GetConfig().pressureDropCoefficient;
    c.bedHeightMaxTotalIex = h;
    c.bedHeightMinTotalIex = k.heightMinUndivided;
    c.cylinderHeightIex =
        RoundUp(h * (1.0 + NonNegative(GetConfig().freeboardRatio) / 100.0), GetConfig().cylinderRoundingStep);
    c.freeboardHeightTarget = c.cylinderHeightIex - h;
    c.freeboardRatio = h > 0.0 ? c.freeboardHeightTarget / h * 100.0 : 0.0;
    c.pressureDrop = dp;
    k.heightDelivered = k.volumeDelivered / area;
    k.volumeDelivered = k.volumeTotal;
    k.heightRegenerated = k.volumeRegenerated / area;
    k.heightExhausted = k.volumeExhausted / area;
    k.pressureDrop = dp;
}

void CPPrimSacCompartment::CalculateSpecificFlow(double flow)
{
    GetResult().specificFlowRate = SafeDivide(flow * 1000.0, m_resin->GetResult().volumeTotal);
}

double CPPrimSacCompartment::CalculateBackwashVelocity(const Temperature& temperature, double safetyFactor,
                                                       double target) const
{
    const std::shared_ptr<BedExpansionI>& expansion = m_resin->GetConfig().bedExpansion;
    if (!expansion || !(target > 0.0))
        return 0.0;
    BackwashEvaluation e;
    e.target = target;
    e.safetyFactor = safetyFactor;
    e.temperature = temperature;
    e.beds.emplace_back(expansion, m_resin->GetResult().heightMinUndivided);
    return ::CalculateBackwashVelocity(e);
}

void CPPrimSacFilter::CalculateBedHeights(double temperature)
{
    if (!m_compartment || !(m_result->area > 0.0))
        return;
    m_compartment->CalculateBedHeights(m_result->area, m_result->velocity, temperature);
    m_result->cylinderHeight = m_compartment->GetResult().cylinderHeightIex;
    m_result->maximumPressureLoss = m_compartment->GetResult().pressureDrop;
}

double CPPrimSacComponent::AppliedCapacity() const
{
    const CPPrimSacComponentConfig& c = *m_config;
    if (Positive(c.initialCapacity))
        return c.initialCapacity;
    return c.safetyFactor > 0.0 ? m_modelCapacity / c.safetyFactor : 0.0;
}

double CPPrimSacComponent::EvaluateCapacity()
{
    const CPPrimSacComponentConfig& c = *m_config;
    // A capacity the user measured on his own resin stands before the catalogue's, as it is.
    if (Positive(c.initialCapacity))
        return c.initialCapacity;
    if (c.capacityModel.GetFactors().empty() && c.capacityModel.GetParameters().empty())
    {
        m_modelCapacity = c.capacity;
        return m_modelCapacity;
    }
    // The model is evaluated on a copy: the record stays as the adaptor filled it.
    iex::OperatingCapacity model = c.capacityModel;
    const double nk = model.Calculate();
    if (!Positive(nk))
        throw std::invalid_argument("Primary cation filter: the resin \"" + c.resinName +
                                    "\" has no operating capacity with its acid in the catalogue; enter one by hand.");
    m_modelCapacity = nk;
    return nk;
}

double CPPrimSacComponent::RoundedVolume(double load, double area) const
{
    const CPPrimSacComponentConfig& c = *m_config;
    const bool given = Positive(c.initialCapacity);
    const double volume = SizedResinVolume(load, given ? c.initialCapacity : m_modelCapacity, c.safetyFactor, given);
    return RoundUp(volume, c.volumeRoundingStep);
}

void CPPrimSacComponent::Calculate(double W, double ionLoad, double area)
{
    const CPPrimSacComponentConfig& c = *m_config;
    IEXComponentResult& r = *m_result;
    r.ionLoad = ionLoad;
    r.cycleIonLoad = ionLoad * W; // meq/l x m3 = eq
    r.volumeTotal = RoundedVolume(r.cycleIonLoad, area);
    r.operatingCapacity = r.theoreticalCapacity = AppliedCapacity();
    r.volumeDelivered = r.volumeTotal;
    r.ionCapacity = r.volumeTotal * r.operatingCapacity;
    const double swollen = (1.0 + c.swelling / 100.0) * r.volumeTotal;
    r.volumeMin = std::min(r.volumeTotal, swollen);
    r.volumeMax = std::max(r.volumeTotal, swollen);
    r.heightMinUndivided = area > 0.0 ? r.volumeMin / area : 0.0;
    r.heightMaxUndivided = area > 0.0 ? r.volumeMax / area : 0.0;
    r.volumeRegenerated = c.regeneratedFormLarger ? r.volumeMax : r.volumeMin;
    r.volumeExhausted = c.regeneratedFormLarger ? r.volumeMin : r.volumeMax;
    m_area = area;
}

double CPPrimSacComponent::CalculateVolume(double W)
{
    m_result->volumeTotal = RoundedVolume(W * m_result->ionLoad, m_area);
    return m_result->volumeTotal;
}

double SizedResinVolume(double load, double capacity, double safetyFactor, bool capacityGiven)
{
    // Halved between the smallest bed and the load at 0.1 eq/l until the two bounds lie within
    // 0.1 l; the volume is the last midpoint, on the side of the bound the needed volume lies
    // beyond. A resin without capacity drives it to the largest bed, a filter with nothing to take
    // up to the smallest.
    constexpr double tolerance = 0.1; // l
    constexpr int kMostHalvings = 200; // bounds that are no numbers would never close
    double lower = 5.0;                // l
    double upper = load / 0.1 * safetyFactor;
    const double applied = capacityGiven ? capacity : (safetyFactor > 0.0 ? capacity / safetyFactor : 0.0);
    const double needed = load / applied;
    double middle = (upper + lower) / 2.0;
    for (int n = 0; n < kMostHalvings; ++n)
    {
        middle = (upper + lower) / 2.0;
        if (needed < middle)
            upper = middle;
        else
            lower = middle;
        if (std::abs(upper - lower) <= tolerance)
            break;
    }
    return std::isfinite(middle) ? middle : 0.0;
}

std::shared_ptr<CPPrimSacFilter> MakePrimSacFilter(const CPPrimaryCationInput& in)
{
    auto c = std::make_shared<CPPrimSacFilterConfig>();
    c->initialVelocity = in.velocity;
    c->diameter = in.diameter;
    c->diameterRoundingStep = in.diameterStep;
    c->diameterRoundingStep2 = in.diameterStep2;
    c->diameterRoundingLimit = in.diameterRoundLimit;
    c->wallThickness = in.wallThickness;
    c->wallThicknessTable = in.wallTable;
    c->liningThickness = in.liningThickness;
    auto filter = std::make_shared<CPPrimSacFilter>(c, std::make_shared<CPPrimSacFilterResult>());
    auto compartment = std::make_shared<IEXCompartmentConfig>();
    compartment->freeboardRatio = in.freeboardRatio;
    compartment->cylinderRoundingStep = in.cylinderStep;
    filter->SetCompartment(std::make_shared<CPPrimSacCompartment>(
        compartment, std::make_shared<IEXCompartmentResult>(), MakePrimSacComponent(in)));
    return filter;
}

std::shared_ptr<CPPrimSacComponent> MakePrimSacComponent(const CPPrimaryCationInput& in)
{
    auto c = std::make_shared<CPPrimSacComponentConfig>();
    if (in.capacityGiven)
        c->initialCapacity = in.capacity;
    else
        c->capacity = in.capacity;
    c->safetyFactor = in.safetyFactor;
    c->volumeRoundingStep = in.volumeStep;
    c->swelling = in.swelling;
    c->pressureDropCoefficient = in.dpCoefficient;
    c->regeneratedFormLarger = in.hasMaxForm;
    c->bedExpansion = in.regeneration.bedExpansion;
    return std::make_shared<CPPrimSacComponent>(c, std::make_shared<IEXComponentResult>());
}

CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in)
{
    return CalculatePrimaryCation(in, *MakePrimSacFilter(in));
}

CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in, CPPrimSacFilter& filter)
{
    if (!Positive(in.flow))
        throw std::invalid_argument("Primary cation filter: the flow must be above 0.");
    if (!Positive(in.runTime))
        throw std::invalid_argument("Primary cation filter: the run time must be above 0.");
    if (!std::isfinite(in.cationLoad) || in.cationLoad < 0.0)
        throw std::invalid_argument("Primary cation filter: the cation content of the condensate is invalid.");
    if (!Positive(in.capacity))
        throw std::invalid_argument("Primary cation filter: the resin has no operating capacity.");
    // All of the cations let through (1) leaves the filter nothing to take up: the smallest bed.
    if (!std::isfinite(in.leakage) || in.leakage < 0.0 || in.leakage > 1.0)
        throw std::invalid_argument("Primary cation filter: the leakage must lie between 0 and 1.");
    const CPPrimaryRegeneration& g = in.regeneration;
    if (g.progressive && (!std::isfinite(g.portion1) || g.portion1 <= 0.0 || g.portion1 >= 100.0))
        throw std::invalid_argument("Primary cation filter: the first dilution's share must lie between 0 and 100 %.");
    if (g.progressive && !Positive(g.concentration2))
        throw std::invalid_argument("Primary cation filter: the second dilution has no concentration.");
    if (!Positive(in.safetyFactor))
        throw std::invalid_argument("Primary cation filter: the safety factor must be above 0.");
    if (!std::isfinite(in.wallThickness) || in.wallThickness < 0.0 || !std::isfinite(in.liningThickness) ||
        in.liningThickness < 0.0)
        throw std::invalid_argument("Primary cation filter: the wall and lining thickness must not be negative.");
    if (!std::isfinite(in.diameter) || in.diameter < 0.0)
        throw std::invalid_argument("Primary cation filter: the diameter must not be negative.");
    if (!std::isfinite(in.velocity) || in.velocity < 0.0)
        throw std::invalid_argument("Primary cation filter: the velocity must not be negative.");

    CPPrimaryCationResult r;
    r.throughputVolume = in.flow * in.runTime;
    // meq/l x m3 = eq
    r.ionicLoad = in.cationLoad * (1.0 - in.leakage) * r.throughputVolume;
    // The vessel, then the resin in its compartment, then the bed's heights, each with records
    // of its own.
    CPPrimSacCompartment* compartment = filter.GetCompartment();
    if (!compartment)
        throw std::invalid_argument("Primary cation filter: the vessel holds no resin.");
    CPPrimSacComponent& resin = compartment->GetComponent();
    filter.DimensionFilter(in.flow);
    const CPPrimSacFilterResult& f = filter.GetPrimSacResult();
    r.diameter = f.diameter;
    r.wallThickness = f.wallThickness;
    r.diameterCalculated = !Positive(in.diameter) && r.diameter > 0.0;
    r.area = f.area;
    r.velocity = f.velocity;

    resin.Calculate(r.throughputVolume, in.cationLoad * (1.0 - in.leakage), r.area);
    const IEXComponentResult& k = resin.GetResult();
    r.resinVolume = k.volumeTotal;
    r.installedCapacity = k.ionCapacity;
    r.capacity = k.operatingCapacity;
    r.theoreticalCapacity = k.theoreticalCapacity;
    r.volumeMin = k.volumeMin;
    r.volumeMax = k.volumeMax;
    r.volumeRegenerated = k.volumeRegenerated;
    r.volumeExhausted = k.volumeExhausted;
    r.swelling = in.swelling;
    r.liningThickness = filter.GetPrimSacConfig().liningThickness;
    r.maxVelocity = filter.GetPrimSacConfig().initialVelocity;
    r.leakage = in.cationLoad * in.leakage;
    compartment->CalculateSpecificFlow(in.flow);
    r.specificFlow = compartment->GetResult().specificFlowRate;

    if (r.area > 0.0)
    {
        filter.CalculateBedHeights(in.temperature);
        const IEXCompartmentResult& c = compartment->GetResult();
        r.bedHeightMin = c.bedHeightMinTotalIex;
        r.bedHeightMax = c.bedHeightMaxTotalIex;
        r.cylinderHeight = c.cylinderHeightIex;
        r.freeboard = c.freeboardHeightTarget;
        r.pressureDrop = c.pressureDrop;
    }
    CalculateRegeneration(in, r, *compartment);
    CalculateWaste(in, r);
    // g of acid given against the g the cations taken up over the cycle stand for (eq x kg/eq).
    const double taken = in.cationLoad * (1.0 - in.leakage) * r.throughputVolume * 1000.0 * g.equivalentMass;
    r.regenerantRatio = taken > 0.0 ? NonNegative(g.level) * r.resinVolume * 100.0 / taken : 0.0;
    r.netThroughput = r.throughputVolume - r.serviceWater;
    r.netFlow = SafeDivide(r.netThroughput, in.runTime);
    return r;
}

} // namespace iex::cp

/*
 * Sizes a resin bed plant from a feed, a flow and a capacity. BDDesign::Run works out the
 * throughput first and hands it down through step, filter, compartment and component, each copying
 * the input it gets and building the next one from it. Results travel back up: the component finds
 * bed volume, depth and pressure loss, and the levels above add them. The step then derives the
 * regenerant quantities from the summed resin volume, and the regeneration sequence from those
 * quantities. Volumes are in litres and areas in square metres, so a volume over an area is a
 * depth in millimetres.
 */
#include <vnmod_bd/BDDesign.h>

#include <vnmod_ca/RegSeqCalculation.h>

#include <vneengine/IEXHelpers.h>
#include <vneengine/Regeneration.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace bd
{

// The depth comes in millimetres and is turned into metres by the last factor. At 20 °C the water
// formula gives about 1.00, so the viscosity has to be in mPa·s for the ratio to be near 1 for
// water.
double BDPressureLoss(double depth, double velocity, double temperature, double viscosity)
{
    // Empirical law of a resin bed in down-flow: quadratic in the velocity, falling with the
    // temperature, scaled by the viscosity of the medium relative to water at that temperature.
    const double waterViscosity = 0.02939 * std::exp(507.88 / (temperature + 273.15 - 149.3));
    // The exponent has a pole where the temperature reaches 149.3 K: just above it the exponential
    // overflows, just below it falls to zero. Both ends, and a NaN, are caught here before the
    // division by the water viscosity.
    if (!(waterViscosity > 0.0) || !std::isfinite(waterViscosity))
        return 0.0;
    const double v = velocity;
    const double p = (viscosity / waterViscosity) * (4e-5 * v * v + 0.0033 * v + 0.9) * v * 1.364 *
                     std::exp(-0.0207 * temperature) * (depth / 1000.0);
    // An infinite or NaN loss becomes 0, so that it can't spread into the sums of the compartment
    // and the filter.
    return std::isfinite(p) ? p : 0.0;
}

// ---- design ---------------------------------------------------------------------------------

BDDesign::BDDesign(BDDesignConfig config, std::unique_ptr<BDMessageManager> messages,
                   std::unique_ptr<TemperatureConverter> converter)
    : m_config(std::move(config)), m_messages(std::move(messages)), m_converter(std::move(converter))
{
    // Run sets messages and the project reads them; a model without either could not work.
    if (!m_messages)
        throw std::invalid_argument("BDDesign needs a message manager");
    // The members are tested, not the parameters, which the moves above have left null.
    if (!m_converter)
        throw std::invalid_argument("BDDesign needs a temperature converter");
}

// The load is what one litre of feed leaves in the resin, in the unit of the capacity, so that the
// two can be divided. With eq/l, a feed of 5.5 meq/l and an effluent of 0.5 meq/l give 0.005 eq/l;
// with mg/l nothing is scaled. Another unit, or an effluent at or above the feed, gives 0, which
// CalculateThroughput takes as nothing to calculate.
double BDDesign::GetLoad() const
{
    const std::string& unit = m_config.capacityUnit;
    double load = 0.0;
    if (unit == "eq/l")
        load = (m_config.feed[BD_MEQL] - m_config.effluentMeql) / 1000.0;
    else if (unit == "g/l")
        load = (m_config.feed[BD_MGL] - m_config.effluentMgl) / 1000.0;
    else if (unit == "mg/l")
        load = m_config.feed[BD_MGL] - m_config.effluentMgl;
    return load > 0.0 ? load : 0.0;
}

// Either the specific flow rate or the cycle time is given and the other follows from the rounded
// bed volume. With a flow of 10, a specific flow rate of 20, a load of 0.005 eq/l and a capacity
// of 1 eq/l, the bed is 10 / 20 * 1000 = 500 l, the cycle 500 * 1 / (10 * 1000 * 0.005) = 10 h,
// the throughput 100 and the specific throughput 200.
void BDDesign::CalculateThroughput()
{
    const double q = m_config.flowRate, sv = m_config.specificFlowRate, t = m_config.cycleTime;
    const double nk = m_config.operatingCapacity, s = m_config.volumeRounding;
    const double load = GetLoad();
    if (m_config.plantDesignInputMode == BD_BY_SPECIFIC_FLOW)
    {
        // Set ahead of the check because the components size their beds from this value alone: a
        // bed and its pressure loss come out even when the load is 0.
        m_result.specificFlowRate = sv;
        if (q > 0.0 && sv > 0.0 && load > 0.0)
        {
            const double volume = CeilToMultiple(q / sv * 1000.0, s);
            // Uses the volume after rounding, so the extra resin lengthens the cycle.
            const double tau = volume * nk / (q * 1000.0 * load);
            m_result.specificThroughput = tau * sv;
            m_result.throughput = tau * q;
            m_result.cycleTime = tau;
        }
    }
    else if (m_config.plantDesignInputMode == BD_BY_CYCLE_TIME)
    {
        m_result.cycleTime = t;
        if (nk > 0.0 && t > 0.0 && load > 0.0 && q > 0.0)
        {
            // The reverse of the other mode: a cycle of 10 h with the same flow, load and capacity
            // needs 0.005 * (10 / 1 * 10) * 1000 = 500 l. The cycle time is kept as given, so
            // rounding up lowers the specific flow rate instead.
            const double volume = CeilToMultiple(load * (t / nk * q) * 1000.0, s);
            m_result.throughput = q * t;
            // A rounding step of 0 leaves no volume: the specific values then stay 0.
            if (volume > 0.0)
            {
                m_result.specificFlowRate = q * t / (volume / 1000.0) / t;
                m_result.specificThroughput = m_result.specificFlowRate * t;
            }
        }
    }
}

void BDDesign::Run()
{
    // Has to come before the input is filled, which takes the throughput and the specific flow
    // rate from m_result.
    CalculateThroughput();
    BDStepInput input;
    input.flowRate = m_config.flowRate;
    input.viscosity = m_config.feedMedium.viscosity;
    input.density = m_config.feedMedium.density;
    input.feed = m_config.feed;
    input.effluentMeql = m_config.effluentMeql;
    input.effluentMgl = m_config.effluentMgl;
    input.throughput = m_result.throughput;
    input.specificFlowRate = m_result.specificFlowRate;
    // BDPressureLoss adds 273.15 itself and therefore needs degrees Celsius.
    input.temperature = m_config.feedMedium.temperature.GetCelsius();
    for (auto& step : m_steps)
        step->Calculate(input);

    // Resetting comes before the messages are set again, so that one whose cause is gone does not
    // stay. An exception from a step leaves Run before this point and the messages as they were.
    for (int32_t group : {BD_MSGGROUP_FEED_ANALYSIS, BD_MSGGROUP_PLANT_DESIGN, BD_MSGGROUP_REGENERATION_SEQUENCE,
                          BD_MSGGROUP_PLANT_OVERVIEW})
        m_messages->ResetGroup(group);
    // Only the first component of the whole design is asked for its bed expansion, while the two
    // checks inside the loop look at every component. Without components it stays null and no
    // message is set.
    const BDComponent* first = nullptr;
    for (const auto& step : m_steps)
        for (const auto& filter : step->GetFilters())
            for (const auto& compartment : filter->GetCompartments())
                for (const auto& component : compartment->GetComponents())
                {
                    if (!first)
                        first = component.get();
                    // A coefficient of exactly 0 stands for a loss that can't be given:
                    // BDComponent::Calculate multiplies by it, so the loss shown would be 0.
                    if (component->GetConfig().pressureDropCoefficient == 0.0)
                        m_messages->SetActive(BD_MSG_PRESSURE_LOSS_UNAVAILABLE);
                    if (component->GetConfig().resinEdited)
                        m_messages->SetActive(BD_MSG_RESIN_EDITED);
                }
    if (first && !first->HasBedExpansionCoefficient())
        m_messages->SetActive(BD_MSG_NO_BED_EXPANSION_COEFFICIENT);
}

// ---- step -----------------------------------------------------------------------------------

void BDStep::Calculate(const BDStepInput& input)
{
    m_input = input;
    BDFilterInput toFilter;
    toFilter.flowRate = input.flowRate;
    toFilter.throughput = input.throughput;
    toFilter.viscosity = input.viscosity;
    toFilter.density = input.density;
    toFilter.specificFlowRate = input.specificFlowRate;
    toFilter.temperature = input.temperature;
    toFilter.effluentMeql = input.effluentMeql;
    toFilter.effluentMgl = input.effluentMgl;
    toFilter.feed = input.feed;
    // The filters go first because regenerants are dosed on the resin volume of all of them
    // together.
    for (auto& filter : m_filters)
    {
        filter->Calculate(toFilter);
        // Added to what the result already holds, so the sum counts on a resin volume that starts
        // at 0.
        m_result.resinVolume += filter->IEXFilter::GetResult()->resinVolume;
    }
    for (const BDRegenerantResult& r : CalculateRegenerantResults(m_regeneration, m_result.resinVolume))
        m_result.regenerants.push_back(r);
    // A conditioner has a single result: of several entries only the first counts, and an empty
    // set leaves the result untouched.
    const std::vector<BDRegenerantResult> conditioner = CalculateRegenerantResults(m_conditioning, m_result.resinVolume);
    if (!conditioner.empty())
        m_result.conditioner = conditioner.front();
    // Stays last, since it reads the resin volume, the regenerants and the conditioner set above.
    CalculateRegenerationSequence();
}

// Gives a sequence step the quantities its type needs. Chemical steps get their applied volume,
// turned from litres into cubic metres; the backwash gets a balance of bed expansion against
// freeboard. Any other type receives just the resin volume and the area of the first filter.
ca::RegSeqStepInput BDStep::MakeRegSeqInput(const std::string& type) const
{
    ca::RegSeqStepInput in;
    in.resinVolume = m_result.resinVolume;
    in.filterArea = m_filters.empty() ? 0.0 : m_filters.front()->IEXFilter::GetResult()->area;
    const auto applied = [this](std::size_t dilution) {
        // The index is the position of the dilution in the regenerant set. With one dilution
        // configured, a second or third regeneration step gets a volume of 0 instead of reading
        // past the end.
        return m_result.regenerants.size() > dilution ? m_result.regenerants[dilution].volumeApplied / 1000.0 : 0.0;
    };
    if (type == "REGSEQ_REGEN")
        in.fixedVolume = applied(0);
    else if (type == "REGSEQ_REGEN_SECOND")
        in.fixedVolume = applied(1);
    else if (type == "REGSEQ_REGEN_THIRD")
        in.fixedVolume = applied(2);
    else if (type == "REGSEQ_COND")
        in.fixedVolume = m_result.conditioner.volumeApplied / 1000.0;
    else if (type == "REGSEQ_BW")
    {
        in.defaultTime = kBDBackwashTime;
        in.balance.divisor = m_config.backwashSafetyFactor;
        in.balance.temperature = m_config.backwashTemperature;
        in.balance.referenceTemperature = 20.0;
        if (!m_filters.empty() && !m_filters.front()->GetCompartments().empty())
        {
            const BDCompartment& first = *m_filters.front()->GetCompartments().front();
            // This is the ratio after the cylinder height was rounded up, not the configured one,
            // so the filters must have been calculated before.
            in.balance.target = first.GetResult().freeboardRatio;
            if (!first.GetComponents().empty())
            {
                // The bed may expand into its freeboard: the one layer's expansion in percent,
                // weighted by its share of the bed (all of it), meets the freeboard ratio in percent.
                const BDComponent& component = *first.GetComponents().front();
                const double weight = component.GetResult().bedDepth > 0.0 ? 100.0 : 0.0;
                // The pointer is borrowed and may be null; the component's configuration keeps the
                // expansion alive while the step is calculated.
                in.balance.terms.push_back({component.GetConfig().bedExpansion.get(), weight});
            }
        }
    }
    return in;
}

void BDStep::CalculateRegenerationSequence()
{
    // Works on a copy, so each run starts from the configured steps and the configuration stays
    // unchanged.
    m_result.regSeqSteps = m_config.steps;
    m_result.regSeqSums.clear();
    for (RegSeqStep& s : m_result.regSeqSteps)
    {
        ca::CalculateRegSeqStep(s, MakeRegSeqInput(s.type));
        // Sums the volumes by medium: two steps of 2 and 3 with the same medium give 5.
        // REGSEQ_NONE is not summed, and its entry keeps the volume of the first such step.
        const auto it = m_result.regSeqSums.find(s.medium);
        if (it == m_result.regSeqSums.end())
            m_result.regSeqSums.emplace(s.medium, s.volume);
        else if (s.medium != "REGSEQ_NONE")
            it->second += s.volume;
    }
}

// ---- filter ---------------------------------------------------------------------------------

BDFilter::BDFilter(std::shared_ptr<IEXFilterConfig> config)
    : IEXFilter(std::move(config), std::make_shared<BDFilterResult>())
{
    CopyConfigToResult();
}

std::shared_ptr<IEXFilterResult> BDFilter::GetResult() const
{
    return GetFilterResult();
}

std::shared_ptr<IEXFilterConfig> BDFilter::GetConfig() const
{
    return GetFilterConfig();
}

std::shared_ptr<BDFilterResult> BDFilter::GetFilterResult() const
{
    // The base must be named here: a plain GetResult() would find BDFilter's own, which calls this
    // method again without end. The constructor creates a BDFilterResult, which is what the cast
    // expects.
    return std::dynamic_pointer_cast<BDFilterResult>(IEXFilter::GetResult());
}

std::shared_ptr<BDFilterConfig> BDFilter::GetFilterConfig() const
{
    // Null when the filter was constructed with another kind of IEXFilterConfig. Calculate reads
    // the configuration through the base type and does not depend on this cast.
    return std::dynamic_pointer_cast<BDFilterConfig>(IEXFilter::GetConfig());
}

void BDFilter::Calculate(const BDFilterInput& input)
{
    m_input = input;
    const IEXFilterConfig& config = *IEXFilter::GetConfig();
    IEXFilterResult& result = *IEXFilter::GetResult();
    // The diameter is given (no design velocity, no wall or lining): the base's dimensioning
    // keeps it as the inner diameter of the area and the velocity.
    DimensionFilter(input.flowRate);
    for (auto& compartment : m_compartments)
    {
        BDCompartmentInput child;
        child.area = result.area;
        child.velocity = result.velocity;
        child.viscosity = input.viscosity;
        child.density = input.density;
        child.useInert = config.useInert;
        child.throughput = input.throughput;
        child.compartmentCount = config.compartmentCount;
        child.specificFlowRate = input.specificFlowRate;
        child.temperature = input.temperature;
        child.effluentMeql = input.effluentMeql;
        child.effluentMgl = input.effluentMgl;
        child.feed = input.feed;
        compartment->Calculate(child);
        // The compartments stand above one another and the flow passes them in turn, so heights
        // and pressure losses add up just as the volumes do.
        result.cylinderHeight += compartment->GetResult().cylinderHeightIex;
        result.resinVolume += compartment->GetResult().resinVolume;
        result.maximumPressureLoss += compartment->GetResult().pressureDrop;
    }
    // Bed volumes per hour turned into minutes: a specific flow rate of 20 gives 3 minutes.
    result.contactTime = input.specificFlowRate > 0.0 ? 60.0 / input.specificFlowRate : 0.0;
}

// ---- compartment ----------------------------------------------------------------------------

void BDCompartment::Calculate(const BDCompartmentInput& input)
{
    m_input = input;
    BDComponentInput toComponent;
    toComponent.area = input.area;
    toComponent.velocity = input.velocity;
    toComponent.viscosity = input.viscosity;
    toComponent.density = input.density;
    toComponent.throughput = input.throughput;
    toComponent.specificFlowRate = input.specificFlowRate;
    toComponent.temperature = input.temperature;
    toComponent.effluentMeql = input.effluentMeql;
    toComponent.effluentMgl = input.effluentMgl;
    toComponent.compartmentCount = input.compartmentCount;
    toComponent.feed = input.feed;
    // Summed apart from the inert layer, which is added below to give the full height.
    double bedDepth = 0.0;
    for (auto& component : m_components)
    {
        component->Calculate(toComponent);
        m_result.pressureDrop += component->GetResult().pressureLoss;
        m_result.resinVolume += component->GetResult().resinVolume;
        bedDepth += component->GetResult().bedDepth;
    }
    if (input.useInert)
        m_result.inertVolume = m_config.inertVolume;
    // Litres over square metres give millimetres: 100 l on 2 m² is a layer of 50 mm.
    if (input.area > 0.0)
        m_result.inertHeight = m_result.inertVolume / input.area;
    m_result.bedHeightMaxTotalIex = bedDepth + m_result.inertHeight;
    const double hb = m_result.bedHeightMaxTotalIex;
    // A bed of 950 mm with 50 mm of inert, 50 % freeboard and a rounding step of 400 mm needs 1500
    // mm and gets 1600 mm. The freeboard is then worked out again from that height, here 60 % or
    // 600 mm, because the backwash has this space and not the configured one.
    m_result.cylinderHeightIex =
        CeilToMultiple((1.0 + m_config.freeboardRatio / 100.0) * hb, m_config.cylinderRoundingStep);
    if (hb > 0.0)
    {
        m_result.freeboardRatio = (m_result.cylinderHeightIex / hb - 1.0) * 100.0;
        m_result.freeboardHeightTarget = m_result.cylinderHeightIex - hb;
    }
    // The inert layer has its own factor, while the losses of the components already contain their
    // coefficients.
    if (m_result.inertHeight > 0.0)
        m_result.pressureDrop += BDPressureLoss(m_result.inertHeight, input.velocity, input.temperature,
                                                input.viscosity) *
                                 m_config.inertPressureDropFactor;
}

// ---- component ------------------------------------------------------------------------------

bool BDComponent::HasBedExpansionCoefficient() const
{
    const BedExpansionI* e = m_config.bedExpansion.get();
    return e && e->IsValid() && e->GetCoefficientText() != "N/A";
}

// The order matters: the volume can depend on the load, the depth on the volume and the loss on
// the depth.
void BDComponent::Calculate(const BDComponentInput& input)
{
    m_input = input;
    CalculateLoad();
    CalculateVolume();
    if (input.area > 0.0)
        m_result.bedDepth = m_result.resinVolume / input.area;
    m_result.pressureLoss = BDPressureLoss(m_result.bedDepth, input.velocity, input.temperature, input.viscosity) *
                            m_config.pressureDropCoefficient;
}

void BDComponent::CalculateLoad()
{
    const double vt = m_input.throughput;
    const double cMg = m_input.feed[BD_MGL], cEq = m_input.feed[BD_MEQL];
    const double eEq = m_input.effluentMeql, eMg = m_input.effluentMgl;
    m_result.effluentMeql = eEq;
    m_result.effluentMgl = eMg;
    const std::string& unit = m_config.capacityUnit;
    if (unit == "eq/l")
    {
        m_result.load = (cEq - eEq) * vt;
        m_result.loadMass = cEq > 0.0 ? (cMg - cMg * eEq / cEq) * vt : 0.0;
    }
    else if (unit == "g/l" || unit == "mg/l")
    {
        // For a capacity in mg/l the mass is kept in milligrams, so that CalculateVolume can
        // divide it by the capacity directly.
        m_result.loadMass = (cMg - eMg) * vt * (unit == "mg/l" ? 1000.0 : 1.0);
        m_result.load = cMg > 0.0 ? (cEq - cEq * eMg / cMg) * vt : 0.0;
    }
    // Written as a negated comparison so that NaN is cleared too. Organics may have no equivalents
    // at all; their mass must survive a load of 0, or the bed would have no volume.
    if (!(m_result.loadMass > 0.0) || (!(m_result.load > 0.0) && m_config.feedInputMode != BD_FEED_ORGANICS))
    {
        m_result.load = 0.0;
        m_result.loadMass = 0.0;
    }
}

void BDComponent::CalculateVolume()
{
    const double s = m_config.volumeRounding;
    if (m_config.plantDesignInputMode == BD_BY_SPECIFIC_FLOW)
    {
        const double sv = m_input.specificFlowRate;
        m_result.resinVolume = sv > 0.0 ? CeilToMultiple(m_config.flowRate / sv * 1000.0, s) : 0.0;
    }
    else if (m_config.plantDesignInputMode == BD_BY_CYCLE_TIME)
    {
        // Load per cycle over the capacity per litre gives litres in every capacity unit: eq over
        // eq/l, g over g/l and mg over mg/l, so the bed matches the throughput calculation.
        const std::string& unit = m_config.capacityUnit;
        double x = 0.0;
        if (unit == "eq/l")
            x = m_result.load;
        else if (unit == "g/l" || unit == "mg/l")
            x = m_result.loadMass;
        const double nk = m_config.operatingCapacity;
        x = nk > 0.0 ? x / nk : 0.0;
        // The load is that of the whole filter and is shared out before rounding, so each bed is a
        // multiple of the step: 1100 l over two compartments with a step of 100 l gives 600 l
        // each.
        if (m_input.compartmentCount > 0)
            x /= m_input.compartmentCount;
        m_result.resinVolume = CeilToMultiple(x, s);
    }
}

// ---- regenerants ----------------------------------------------------------------------------

std::vector<BDRegenerantResult> CalculateRegenerantResults(const BDRegenerantSet& set, double resinVolume)
{
    std::vector<BDRegenerantResult> results;
    // A set holds one of its two forms; std::get reports one that holds neither.
    if (set.index() == 1)
    {
        results.push_back(CalculateMixedRegenerantResult(std::get<BDMixedRegenerant>(set), resinVolume));
        return results;
    }
    // One result per entry in the order of the set, because MakeRegSeqInput finds a dilution by
    // its position.
    for (const BDRegenerant& r : std::get<std::vector<BDRegenerant>>(set))
        results.push_back(CalculateRegenerantResult(r, resinVolume));
    return results;
}

BDRegenerantResult CalculateRegenerantResult(const BDRegenerant& regenerant, double resinVolume)
{
    BDRegenerantResult result;
    // Zeros are returned rather than the entry being left out, so the dilutions after it keep
    // their positions.
    if (regenerant.chemical.empty())
        return result;
    const double v = resinVolume / 1000.0;
    RegenerationRequest request;
    // A reference into the request: filling the step fills the request that is run below.
    RegenerationStepInput& step = request.steps[0];
    step.bedVolume = v;
    step.doseUnit = regenerant.unit;
    step.dose = regenerant.specificConsumption;
    step.dilutedConcentration = regenerant.concentrationApplied;
    step.stockConcentration = regenerant.concentrationSupplied;
    request.amountInput.specificConsumption = regenerant.specificConsumption;
    request.amountInput.unit = regenerant.unit;
    request.amountInput.resinVolume = v;
    request.amountInput.portion1 = 100.0;
    step.amount = regenerant.specificConsumption * v;
    const RegenerationRunResult run = RunRegenerationCalculation(request, regenerant.chemical);
    const RegenerantQuantities& q = run.result.quantities[0];
    result.amount = q.amount;
    result.volumeSupplied = q.stockVolume;
    result.volumeApplied = q.dilutedVolume;
    return result;
}

// The dose is either a volume in bed volumes or a mass, and the density converts one into the
// other. For 500 l of resin, 2 BV are 1000 l; with 10 % and 2 % at 20 °C the density is about
// 1.0616, which makes 1000 * 1.0616 * 12 / 100 = 127.4 kg. Any other unit leaves all quantities at
// 0.
BDRegenerantResult CalculateMixedRegenerantResult(const BDMixedRegenerant& regenerant, double resinVolume)
{
    BDRegenerantResult result;
    if (regenerant.chemical.empty())
        return result;
    const double v = resinVolume / 1000.0;
    const double c = std::clamp(regenerant.concentration1 + regenerant.concentration2, 0.0, 100.0);
    const std::string& unit = regenerant.unit;
    if (unit == "BV")
    {
        const double rho = MixedRegenerantDensity(regenerant.chemical, regenerant.concentration1,
                                                  regenerant.concentration2, regenerant.temperature);
        result.volumeApplied = v * regenerant.specificConsumption * 1000.0;
        result.amount = result.volumeApplied * rho * c / 100.0;
    }
    else if (unit == "g/l" || unit.empty())
    {
        // A mass dose is kilograms of chemical per cubic metre of resin, as for a single
        // regenerant; the mixture is delivered ready-made, so there is no stock volume.
        const double rho = MixedRegenerantDensity(regenerant.chemical, regenerant.concentration1,
                                                  regenerant.concentration2, regenerant.temperature);
        result.amount = regenerant.specificConsumption * v;
        result.volumeApplied = (c > 0.0 && rho > 0.0) ? result.amount / c * 100.0 / rho : 0.0;
    }
    return result;
}

// Density of a mixture, falling linearly with the temperature. Unsuitable input is answered with
// an exception, which nothing in this calculation catches, so it ends BDDesign::Run.
double MixedRegenerantDensity(const std::string& chemical, double c1, double c2, double temperature)
{
    if (chemical != "NaCl/NaOH")
        throw std::invalid_argument("Regenerant unknown");
    // The negated range test also refuses NaN, which a plain comparison with the limits would let
    // through.
    if (!(c1 >= 0.0 && c1 <= 100.0) || !(c2 >= 0.0 && c2 <= 100.0))
        throw std::domain_error("concentration >= 0.0 && concentration <= 100.0");
    if (!(temperature >= 0.0))
        throw std::domain_error("temperature >= 0.0");
    struct Row
    {
        double nacl, naoh, a, b;
    };
    // Only these ratios are known and nothing is interpolated between them; the small tolerance in
    // the comparison just absorbs floating-point error.
    static const Row rows[] = {{10, 1, 1.074133, 0.000489}, {10, 2, 1.071308, 0.000487}, {10, 3, 1.070666, 0.000487}};
    for (const Row& r : rows)
        if (std::fabs(c1 - r.nacl) < 1e-6 && std::fabs(c2 - r.naoh) < 1e-6)
            return r.a - r.b * temperature;
    throw std::domain_error("No density calculation available for this ratio");
}

} // namespace bd

/*
 * Sizes an ion exchange plant for brine and judges the outcome: resin volume, bed depth, pressure
 * drop, cycle times, chemical quantities, the regeneration sequence and the messages to raise.
 * Control runs down from CADesign::Calculate through steps, filters and compartments to the resin
 * components, and every level takes the results of the one below into its own record. Within a
 * step the filters come first, because the chemicals are dosed on their resin volume, and the
 * sequence comes last, because it reads both. Volumes and pressure drops add up on the way back,
 * while the nine cycle values are overwritten, so the last ones calculated stand.
 */
#include <vnmod_ca/BrineProperties.h>
#include <vnmod_ca/CADesign.h>
#include <vnmod_ca/CAMessageChecks.h>

#include <vnproject/groups/FeedCalculation.h>

#include <vncommon/report/BedExpansionI.h>
#include <vneengine/Regeneration.h>

#include <algorithm>
#include <stdexcept>
#include <cmath>

namespace ca
{

// Rounds up to a multiple of the step: 510 with a step of 25 is 20.4 steps, taken as 21, which
// gives 525. A step that is zero, negative or NaN gives 0, so a component configured with one gets
// no resin volume.
double RoundUpTo(double value, double step)
{
    if (!(step > 0.0))
        return 0.0;
    double x = value;
    // Arithmetic noise just above a whole number must not cost an extra step: 500.00000000000006
    // is taken back to 500 and stays 500 with a step of 25, where ceil alone would give 525.
    if (x - std::floor(x) < 1e-13)
        x = std::floor(x);
    return std::ceil(x / step) * step;
}

// Only the exact text selects the cycle time mode; an empty or unknown text falls back to the flow
// rate.
DesignInputMode DesignInputModeOf(const std::string& text)
{
    return text == "CALC_BY_LZ" ? DesignInputMode::ByCycleTime : DesignInputMode::ByFlowRate;
}

namespace
{

// The records hold the nine cycle values under the same names, not always as one part.
template <typename To, typename From> void CopyCycleValues(To& to, const From& from)
{
    // Assigns and never adds, so where a caller loops over several records the target ends up with
    // the values of the last one. A tenth cycle value would have to be added here to travel from
    // the component up to the design.
    to.cycleTimeCaMg = from.cycleTimeCaMg;
    to.cycleTimeSr = from.cycleTimeSr;
    to.cycleTimeBa = from.cycleTimeBa;
    to.throughputCaMg = from.throughputCaMg;
    to.throughputSr = from.throughputSr;
    to.throughputBa = from.throughputBa;
    to.throughputBvCaMg = from.throughputBvCaMg;
    to.throughputBvSr = from.throughputBvSr;
    to.throughputBvBa = from.throughputBvBa;
}

// Returns an empty pointer when the record is of another type, so callers that can meet a plain
// base record have to test the result. A successful cast shares ownership with the original
// pointer.
template <typename Derived, typename Base> std::shared_ptr<Derived> Checked(const std::shared_ptr<Base>& record)
{
    return std::dynamic_pointer_cast<Derived>(record);
}

} // namespace

// ---- resin component -------------------------------------------------------------------------

void CAComponent::SetInput(const CAComponentInput& input)
{
    // The input has to come from a filter that is already dimensioned, since its area and velocity
    // are used as they are.
    m_input = input;
    m_result->resinType = m_config->resinType;
    Calculate();
}

// Gives one operating capacity, from the manual value or from the capacity model. The setting is
// passed as non-const because the model keeps the parameters set on it until Calculate reads them.
double CAComponent::Capacity(CapacitySetting& setting, const char* extraName, double extraValue)
{
    // The manual value comes before the input checks, so it holds even without hardness or
    // specific flow, and it is not filtered for sign or finiteness as the model's value is.
    if (setting.manualOverwrite)
        return setting.manualValue;
    // Written as a negated condition so that NaN, which fails every comparison, also ends here
    // instead of reaching the model.
    if (!(m_input.caMgContent > 0.0 && m_input.specificFlow > 0.0))
        return 0.0;
    setting.model.SetParameter("conc.ca.mg", m_input.caMgContent);
    setting.model.SetParameter("temp", m_input.temperature.GetCelsius());
    setting.model.SetParameter("ph", m_input.ph);
    setting.model.SetParameter("qbrutto.bv", m_input.specificFlow);
    if (extraName)
        setting.model.SetParameter(extraName, extraValue);
    // A model evaluated outside its useful range may give a negative or non-finite number; 0 in
    // its place yields a cycle time of 0 rather than spreading NaN through the results.
    const double value = setting.model.Calculate();
    return value > 0.0 && std::isfinite(value) ? value : 0.0;
}

void CAComponent::CalculateCapacityCaMg()
{
    m_result->operatingCapacityCaMg = Capacity(m_config->capacityCaMg, nullptr, 0.0);
}

// Unlike the Ca/Mg model, the Sr and Ba models take one more parameter, the configured end point,
// each under its own name.
void CAComponent::CalculateCapacitySr()
{
    m_result->operatingCapacitySr = Capacity(m_config->capacitySr, "wqsr", m_config->srEndPoint);
}

void CAComponent::CalculateCapacityBa()
{
    m_result->operatingCapacityBa = Capacity(m_config->capacityBa, "wqba", m_config->baEndPoint);
}

// The order matters: the resin volume gives the bed depth, the depth gives the pressure drop, and
// volume and capacities together give the cycle times, from which throughputs, bed volumes and
// loads follow.
void CAComponent::Calculate()
{
    const CAComponentInput& in = m_input;
    CAComponentResult& r = *m_result;
    // The flow in m3/h over the specific flow in bed volumes per hour is the resin in m3, held in
    // litres: 10 m3/h at 20 per hour gives 0.5 m3, or 500 l, before rounding up.
    r.resinVolume = in.specificFlow > 0.0 ? RoundUpTo(in.grossFlow / in.specificFlow * 1000.0, m_config->volumeRoundingStep)
                                          : 0.0;
    CalculateCapacityCaMg();
    CalculateCapacitySr();
    CalculateCapacityBa();
    // Litres over square metres are millimetres: 500 l on 0.5 m2 stand 1000 mm deep. The pressure
    // drop below therefore divides the depth by 1000 to get metres.
    if (in.filterArea > 0.0)
        r.bedDepthCalculated = r.resinVolume / in.filterArea;
    r.bedDepth = r.bedDepthDelivered = r.bedDepthCalculated;

    const double T = in.temperature.GetCelsius();
    const double v = in.velocity;
    const double muW = WaterViscosity(T);
    // The pressure drop formula carries its own temperature term, so the brine enters only as its
    // viscosity relative to water at the same temperature. A viscosity of 0, which the design
    // supplies outside 0 to 100 degC, makes the resin's pressure drop 0.
    const double viscosityFactor = muW > 0.0 && std::isfinite(muW) ? in.viscosity / muW : 0.0;
    r.pressureDrop = viscosityFactor * (4e-5 * v * v + 0.0033 * v + 0.9) * v * 1.364 * std::exp(-0.0207 * T) *
                     (r.bedDepthDelivered / 1000.0) * m_config->pressureDropCoefficient;
    if (!std::isfinite(r.pressureDrop))
        r.pressureDrop = 0.0;

    // All three cycle times divide by the whole load of the three ion groups: they compete for
    // the same sites of the resin.
    const double S = in.caMgContent + in.srContent + in.baContent;
    // Without any of the three ions, or without flow, there is nothing to exhaust the resin, and
    // the divisions below would have a zero divisor.
    if (S > 0.0 && in.grossFlow > 0.0)
    {
        // Capacity per litre of resin over load per litre of brine gives the litres treated per
        // litre of resin. With a capacity of 10 g/l, a load of 5 mg/l, 500 l of resin and 10 m3/h:
        // 10 * 1000 / 5 = 2000, times 0.5 m3 is 1000 m3, over 10 m3/h is 100 h.
        r.cycleTimeCaMg = r.operatingCapacityCaMg * 1000.0 / S * r.resinVolume / 1000.0 / in.grossFlow;
        r.cycleTimeSr = r.operatingCapacitySr * 1000.0 / S * r.resinVolume / 1000.0 / in.grossFlow;
        r.cycleTimeBa = r.operatingCapacityBa * 1000.0 / S * r.resinVolume / 1000.0 / in.grossFlow;
    }
    r.throughputCaMg = in.grossFlow * r.cycleTimeCaMg;
    r.throughputSr = in.grossFlow * r.cycleTimeSr;
    r.throughputBa = in.grossFlow * r.cycleTimeBa;
    // Bed volumes: the throughput in m3 over the resin volume in m3 (the volume is held in l).
    if (r.resinVolume > 0.0)
    {
        // Continuing that example, 1000 m3 through 0.5 m3 of resin are 2000 bed volumes.
        const double bed = r.resinVolume / 1000.0;
        r.throughputBvCaMg = r.throughputCaMg / bed;
        r.throughputBvSr = r.throughputSr / bed;
        r.throughputBvBa = r.throughputBa / bed;
    }
    // Each load pairs an ion group's own content with the throughput of its own cycle, not with a
    // common one. A content in mg/l times m3 gives grams: 5 mg/l over 1000 m3 are 5000 g.
    r.loadCaMg = in.caMgContent * r.throughputCaMg;
    r.loadSr = in.srContent * r.throughputSr;
    r.loadBa = in.baContent * r.throughputBa;
}

// ---- compartment -----------------------------------------------------------------------------

void CACompartment::SetInput(const CACompartmentInput& input)
{
    m_input = input;
    Calculate();
}

// Runs the resin components and then builds the height of the compartment from their bed depths,
// the inert layer and the free-board.
void CACompartment::Calculate()
{
    CACompartmentResult& r = *m_result;
    double bedDepths = 0.0;
    // Every component is given the full flow, area and ion contents of the compartment; nothing is
    // reduced by what the component before it took up.
    for (const std::shared_ptr<CAComponent>& each : m_components)
    {
        CAComponent& component = *each;
        CAComponentInput in;
        in.velocity = m_input.velocity;
        in.filterArea = m_input.filterArea;
        in.caMgContent = m_input.caMgContent;
        in.srContent = m_input.srContent;
        in.baContent = m_input.baContent;
        in.temperature = m_input.temperature;
        in.ph = m_input.ph;
        in.grossFlow = m_input.grossFlow;
        in.specificFlow = m_input.specificFlow;
        in.viscosity = m_input.viscosity;
        component.SetInput(in);
        const CAComponentResult& c = component.GetResult();
        r.pressureDrop += c.pressureDrop;
        r.resinVolume += c.resinVolume;
        CopyCycleValues(r, c);
        bedDepths += c.bedDepthDelivered;
    }
    r.inertVolume = m_input.useInert ? m_config->inertVolume : 0.0;
    // The base's total bed depth, inert height, cylinder height and free-board are this
    // compartment's.
    r.inertHeight = m_input.filterArea > 0.0 ? r.inertVolume / m_input.filterArea : 0.0;
    r.bedHeightMaxTotalIex = bedDepths + r.inertHeight;
    // The configured free-board is a percentage on top of the bed: 1000 mm with 75 % need 1750 mm,
    // which a rounding step of 500 raises to 2000 mm.
    const double x = (1.0 + m_config->freeboardRatio / 100.0) * r.bedHeightMaxTotalIex;
    r.cylinderHeightIex += RoundUpTo(x, m_config->cylinderRoundingStep);
    // Rounding leaves more room than configured, so the ratio is worked back from the real height:
    // 2000 mm over a bed of 1000 mm is 100 %, not 75 %. The backwash balance in CAStep uses this
    // ratio as its target. An empty bed is skipped to avoid dividing by zero.
    if (r.bedHeightMaxTotalIex > 0.0)
    {
        r.freeboardRatio = (r.cylinderHeightIex / r.bedHeightMaxTotalIex - 1.0) * 100.0;
        r.freeboardHeightTarget = r.cylinderHeightIex - r.bedHeightMaxTotalIex;
    }
    if (r.inertHeight > 0.0)
    {
        const double v = m_input.velocity;
        // The inert layer uses the same velocity polynomial as the resin, but without the
        // viscosity and temperature factors. The 3.0 stands outside the product, so it is added in
        // full however thin the layer is.
        r.pressureDrop +=
            (4e-5 * v * v + 0.0033 * v + 0.9) * (r.inertHeight / 1000.0) * m_config->inertPressureDropFactor + 3.0;
    }
}

// ---- filter ----------------------------------------------------------------------------------

CAFilter::CAFilter(std::shared_ptr<IEXFilterConfig> config)
    : IEXFilter(std::move(config), std::make_shared<CAFilterResult>())
{
    // Has to wait for the constructor body, when the base already holds both the configuration and
    // the result record.
    CopyConfigToResult();
}

std::shared_ptr<IEXFilterResult> CAFilter::GetResult() const
{
    return GetFilterResult();
}

std::shared_ptr<IEXFilterConfig> CAFilter::GetConfig() const
{
    return GetFilterConfig();
}

std::shared_ptr<CAFilterResult> CAFilter::GetFilterResult() const
{
    // The qualified call is essential: CAFilter::GetResult leads back to this method, so an
    // unqualified call would recurse without end.
    return Checked<CAFilterResult>(IEXFilter::GetResult());
}

std::shared_ptr<CAFilterConfig> CAFilter::GetFilterConfig() const
{
    // Empty when the filter was built with a plain IEXFilterConfig. Code that needs only base
    // settings, such as CalculateCompartments, asks IEXFilter::GetConfig instead and works with
    // either type.
    return Checked<CAFilterConfig>(IEXFilter::GetConfig());
}

// Dimensioning has to precede the compartments, which read the area and velocity it leaves in the
// base result.
void CAFilter::SetInput(const CAStepInput& input)
{
    m_input = input;
    // The diameter is given (no design velocity): the base keeps it, and with no wall or lining
    // allowance it is the inner diameter of the area and the velocity.
    IEXFilter::DimensionFilter(m_input.grossFlow);
    CalculateCompartments();
}

void CAFilter::CalculateCompartments()
{
    const IEXFilterConfig& config = *IEXFilter::GetConfig();
    IEXFilterResult& r = *IEXFilter::GetResult();
    CycleValues* cycle = GetFilterResult().get();
    for (const std::shared_ptr<CACompartment>& each : m_compartments)
    {
        CACompartment& compartment = *each;
        CACompartmentInput in;
        in.velocity = r.velocity;
        in.viscosity = m_input.viscosity;
        in.useInert = config.useInert;
        in.filterArea = r.area;
        in.ph = m_input.ph;
        in.temperature = m_input.temperature;
        in.caMgContent = m_input.caMgContent;
        in.srContent = m_input.srContent;
        in.baContent = m_input.baContent;
        in.grossFlow = m_input.grossFlow;
        in.specificFlow = m_input.specificFlow;
        compartment.SetInput(in);
        const CACompartmentResult& c = compartment.GetResult();
        // Compartments are stacked in one vessel and passed in series, so heights, resin volumes
        // and pressure losses add up, while the cycle values are those of the last compartment.
        r.cylinderHeight += c.cylinderHeightIex;
        r.resinVolume += c.resinVolume;
        r.maximumPressureLoss += c.pressureDrop;
        if (cycle)
            CopyCycleValues(*cycle, c);
    }
}

// ---- step component --------------------------------------------------------------------------

ConditioningQuantities QuantitiesOfRegenerant(const IEXStepComponentResult& r)
{
    // Reads back what CalculateRegenerant stored, so the regenerant can be handled in the same
    // form as the conditioning chemical. Only the first two slots are taken, as the third is
    // filled with 0 there.
    ConditioningQuantities q;
    q.shareFirst = r.portion1;
    q.shareSecond = r.portion2;
    q.amountTotal = r.totalAmount;
    q.amountFirst = r.amount[0];
    q.amountSecond = r.amount[1];
    q.appliedVolumeFirst = r.dilutedVolume[0];
    q.appliedVolumeSecond = r.dilutedVolume[1];
    q.stockVolumeFirst = r.stockVolume[0];
    q.stockVolumeSecond = r.stockVolume[1];
    q.dilutionWaterFirst = r.dilutionWater[0];
    q.dilutionWaterSecond = r.dilutionWater[1];
    return q;
}

std::shared_ptr<IEXStepComponentResult> CAStepComponent::GetResult() const
{
    return GetStepComponentResult();
}

std::shared_ptr<IEXStepComponentConfig> CAStepComponent::GetConfig() const
{
    return GetStepComponentConfig();
}

std::shared_ptr<CAStepComponentResult> CAStepComponent::GetStepComponentResult() const
{
    return Checked<CAStepComponentResult>(m_result);
}

std::shared_ptr<CAStepComponentConfig> CAStepComponent::GetStepComponentConfig() const
{
    return Checked<CAStepComponentConfig>(m_config);
}

// Takes the resin volume in litres. It has to be stored first because both calculations dose on it
// through CalculateChemical.
void CAStepComponent::SetInput(double resinVolume)
{
    m_resinVolume = resinVolume;
    CalculateRegenerant();
    CalculateConditioning();
}

void CAStepComponent::CalculateRegenerant()
{
    const IEXStepComponentConfig& c = *m_config;
    // The values are matched to the fields of Chemical by position: name, dose, progressive, first
    // share, the two applied concentrations, stock. The list for the conditioning chemical below
    // follows the same order, so a change to the struct affects both.
    const ConditioningQuantities q = CalculateChemical(
        {c.regenerant, c.specificConsumption, c.progressive, c.portion1, c.concentration1, c.concentration2,
         c.stockConcentration});
    IEXStepComponentResult& r = *m_result;
    r.portion1 = q.shareFirst;
    r.portion2 = q.shareSecond;
    r.totalAmount = q.amountTotal;
    r.amount = {q.amountFirst, q.amountSecond, 0.0};
    r.dilutedVolume = {q.appliedVolumeFirst, q.appliedVolumeSecond, 0.0};
    r.stockVolume = {q.stockVolumeFirst, q.stockVolumeSecond, 0.0};
    r.dilutionWater = {q.dilutionWaterFirst, q.dilutionWaterSecond, 0.0};
}

void CAStepComponent::CalculateConditioning()
{
    const std::shared_ptr<CAStepComponentConfig> c = GetStepComponentConfig();
    const std::shared_ptr<CAStepComponentResult> r = GetStepComponentResult();
    // Base records have no conditioning fields; with them only the regenerant is calculated.
    if (!c || !r)
        return;
    r->conditioning = CalculateChemical({c->conditioningChemical, c->conditioningConsumption,
                                         c->conditioningProgressive, c->conditioningShareFirst,
                                         c->conditioningConcentrationFirst, c->conditioningConcentrationSecond,
                                         c->conditioningConcentrationSupplied});
}

// Serves the regenerant and the conditioning chemical alike. With progressive dosing the chemical
// is applied in two portions at two concentrations; otherwise the first share is reported as 100 %
// and the second as 0.
ConditioningQuantities CAStepComponent::CalculateChemical(const Chemical& c) const
{
    ConditioningQuantities r;
    r.shareFirst = c.progressive ? c.firstShare : 100.0;
    r.shareSecond = c.progressive ? 100.0 - c.firstShare : 0.0;

    // A chemical without a name is treated as any unknown one: the solutions' densities stop the
    // design at the first concentration they are asked for (stock or applied, above 0 and up to
    // 100 %); at none of those its quantities stay 0.
    RegenerationRequest request;
    request.progressiveAmount = c.progressive;
    request.progressiveDilutions = c.progressive;
    request.amountInput.specificConsumption = c.dose;
    // The dose refers to m3 of resin here, while the component keeps its volume in litres.
    request.amountInput.resinVolume = m_resinVolume / 1000.0;
    request.amountInput.portion1 = c.progressive ? r.shareFirst : 0.0;
    // A first share of 60 leaves 40 for the second portion. Clamping keeps this portion within 0
    // to 100 even when the entered share is not.
    request.amountInput.portion2 = c.progressive ? 100.0 - std::clamp(r.shareFirst, 0.0, 100.0) : 0.0;
    // Both portions are diluted from the same stock solution and differ only in the applied
    // concentration.
    request.steps[0].dilutedConcentration = c.applied1;
    request.steps[0].stockConcentration = c.stock;
    request.steps[1].dilutedConcentration = c.applied2;
    request.steps[1].stockConcentration = c.stock;
    const RegenerationRunResult run = RunRegenerationCalculation(request, c.name);
    r.amountTotal = run.amount.total;
    r.amountFirst = run.amount.amount1;
    r.amountSecond = run.amount.amount2;
    r.appliedVolumeFirst = run.result.quantities[0].dilutedVolume;
    r.appliedVolumeSecond = run.result.quantities[1].dilutedVolume;
    r.stockVolumeFirst = run.result.quantities[0].stockVolume;
    r.stockVolumeSecond = run.result.quantities[1].stockVolume;
    r.dilutionWaterFirst = run.result.quantities[0].dilutionWater;
    r.dilutionWaterSecond = run.result.quantities[1].dilutionWater;
    return r;
}

// ---- step ------------------------------------------------------------------------------------

void CAStep::SetInput(const CAStepInput& input)
{
    m_input = input;
    Calculate();
}

// The filters must all be done before the first chemical is dosed, since each step component works
// on the resin volume summed over the whole step. The sequence then needs the applied volumes of
// those chemicals.
void CAStep::Calculate()
{
    for (const std::shared_ptr<CAFilter>& filter : m_filters)
    {
        filter->SetInput(m_input);
        m_result->resinVolume += filter->IEXFilter::GetResult()->resinVolume;
        if (const auto cycle = filter->GetFilterResult())
            CopyCycleValues(*m_result, *cycle);
    }
    for (CAStepComponent& component : m_stepComponents)
    {
        component.SetInput(m_result->resinVolume);
        if (const auto r = component.GetStepComponentResult())
            for (const std::string& p : r->problems)
                m_result->problems.push_back(p);
    }
    CalculateRegenerationSequence();
}

// Collects what one step of the sequence needs, chosen by its type. Area, chemical volumes and bed
// data are taken from the first filter and the first step component only, whereas the resin volume
// is that of the whole step.
RegSeqStepInput CAStep::MakeRegSeqStepInput(const std::string& type) const
{
    RegSeqStepInput in;
    in.resinVolume = m_result->resinVolume;
    in.filterArea = m_filters.empty() ? 0.0 : m_filters.front()->IEXFilter::GetResult()->area;
    const std::shared_ptr<CAStepComponentResult> sc =
        m_stepComponents.empty() ? nullptr : m_stepComponents.front().GetStepComponentResult();
    // The chemical steps have their volume fixed by the dosing: 1500 l of diluted solution become
    // 1.5 m3. Without a CA result record the volume is 0.
    if (type == "REGSEQ_REGEN")
        in.fixedVolume = sc ? sc->dilutedVolume[0] * 0.001 : 0.0;
    else if (type == "REGSEQ_REGEN_2")
        in.fixedVolume = sc ? sc->dilutedVolume[1] * 0.001 : 0.0;
    else if (type == "REGSEQ_COND")
        in.fixedVolume = sc ? sc->conditioning.appliedVolumeFirst * 0.001 : 0.0;
    else if (type == "REGSEQ_COND_2")
        in.fixedVolume = sc ? sc->conditioning.appliedVolumeSecond * 0.001 : 0.0;
    else if (type == "REGSEQ_BW")
    {
        in.defaultTime = 1.0 / 3.0;
        in.balance.divisor = m_config->backwashSafetyFactor;
        in.balance.temperature = m_config->backwashTemperature;
        in.balance.referenceTemperature = 20.0;
        // A filter without compartments gives a balance without target and terms: no solve.
        if (!m_filters.empty() && !m_filters.front()->GetCompartments().empty())
        {
            const CACompartment& first = *m_filters.front()->GetCompartments().front();
            in.balance.target = first.GetResult().freeboardRatio;
            if (!first.GetComponents().empty())
            {
                const CAComponent& component = *first.GetComponents().front();
                // The bed may expand into its free-board: the expansion of each resin, weighted by
                // its share of the bed in percent, is balanced against the free-board ratio.
                const double total = first.GetResult().bedHeightMaxTotalIex;
                // With inert in the compartment the resin's weight stays below 100: a bed of 900
                // mm in a total of 1000 mm gives 90.
                const double weight = total > 0.0 ? 100.0 * component.GetResult().bedDepth / total : 0.0;
                // The term only borrows the expansion model; the component's configuration keeps
                // ownership and has to outlive the balance.
                in.balance.terms.push_back({component.GetConfig().bedExpansion.get(), weight});
            }
        }
    }
    return in;
}

void CAStep::CalculateRegenerationSequence()
{
    // Starts from a fresh copy of the configured steps, so calculated values never flow back into
    // the configuration and a repeated run does not build on the last one.
    m_result->regSeqSteps = m_config->regSeqSteps;
    m_result->regSeqSums.clear();
    for (RegSeqStep& s : m_result->regSeqSteps)
    {
        const RegSeqStepInput in = MakeRegSeqStepInput(s.type);
        // A failed solve is reported as a problem but does not end the sequence; the step's volume
        // still enters the sums below.
        if (!CalculateRegSeqStep(s, in))
            m_result->problems.push_back("The backwash velocity could not be found from the bed expansion.");
        // Volumes are totalled by medium: two steps of 2 and 3 m3 with the same medium give 5.
        // REGSEQ_NONE is left out of the adding, so its entry keeps the volume of its first step.
        auto it = m_result->regSeqSums.find(s.medium);
        if (it == m_result->regSeqSums.end())
            m_result->regSeqSums.emplace(s.medium, s.volume);
        else if (s.medium != "REGSEQ_NONE")
            it->second += s.volume;
    }
}

// ---- design ----------------------------------------------------------------------------------

CADesign::CADesign(CADesignConfig config, std::unique_ptr<CAMessageManager> messages,
                   std::unique_ptr<CAFluidProperties> fluidProperties)
    : m_config(std::move(config)), m_messageManager(std::move(messages)), m_fluidProperties(std::move(fluidProperties))
{
    // Either collaborator may be passed as null; the design then creates its own default, so later
    // code can use both pointers without testing them.
    if (!m_messageManager)
        m_messageManager = std::make_unique<CAMessageManager>(CAMessageTable, CAMessageGroupTable, CAMessageOrder);
    if (!m_fluidProperties)
        m_fluidProperties = std::make_unique<CAFluidProperties>();
}

CADesign::CADesign(CADesignConfig config) : CADesign(std::move(config), nullptr) {}

double CADesign::CalculateViscosity() const
{
    if (m_config.viscosity > 0.0 && !m_config.viscosityManual)
        return m_config.viscosity;
    // Hot saturated brine flows about twice as stiffly as water at the same temperature, so the
    // pressure drops take the brine's own viscosity at its salt content.
    const double t = m_config.feed.temperature.GetCelsius();
    // NaN also fails this test and gives 0, which the components turn into a resin pressure drop
    // of 0.
    if (!(t >= 0.0 && t <= 100.0))
        return 0.0;
    return m_fluidProperties->Viscosity(m_config.feed.naclGramsPerLitre, t);
}

// A configured feed calculation comes first because its blend overwrites the feed values in the
// configuration, and everything after reads them from there. The steps need the contents and the
// viscosity stored in the result, and the messages are judged last, on the finished design.
void CADesign::Calculate()
{
    if (m_feedConfig)
    {
        FeedCalculation feed(*m_feedConfig);
        feed.Calculate();
        m_feedResult = feed.GetResult();
        // The design reads the completed blend; the salt content stays the brine's as analysed
        // (balancing would count the added sodium or chloride into the brine's NaCl).
        const Liquid& blend = m_feedResult.balancedBlend;
        m_config.feed.temperature = blend.temperature;
        m_config.feed.ph = blend.ph;
        m_config.feed.caMgMgPerLitre = blend.concCaMg;
        m_config.feed.srMgPerLitre = blend.concSr;
        m_config.feed.baMgPerLitre = blend.concBa;
    }
    const CAFeed& f = m_config.feed;
    const double t = f.temperature.GetCelsius();
    // The brine's density: the measured one where entered, otherwise that of its salt content at
    // its temperature (shown beside the analysis).
    m_result.density = m_config.densityEntered && m_config.density > 0.0 ? m_config.density
                                                                         : BrineDensity(f.naclGramsPerLitre, t);
    // The contents as the liquid keeps them (its ppm are its mg/l): the loads are a content per
    // litre times a flow in m3/h, so a division by the density would lengthen every cycle.
    m_result.caMgContent = f.caMgMgPerLitre;
    m_result.srContent = f.srMgPerLitre;
    m_result.baContent = f.baMgPerLitre;
    m_result.viscosity = CalculateViscosity();
    RunSteps();
    CheckMessages();
}

void CADesign::CheckMessages()
{
    // Works on a copy, so the specific flow and feed values filled in here do not alter the
    // configured checks.
    CACheckInput in = m_config.checks;
    // The flow bands judge the specific flow the design was dimensioned with.
    in.specificFlow = m_config.specificFlow;
    // The feed checks read the first feed as the feed calculation completed it; without feed
    // waters there is nothing to judge.
    in.feed.reset();
    if (m_feedConfig && !m_feedResult.feedLiquids.empty())
    {
        const Liquid& l = m_feedResult.feedLiquids.front();
        CAFeedCheckValues f;
        f.temperature = l.temperature.GetCelsius();
        f.ph = l.ph;
        f.ca = l.mgl.ca.value;
        f.mg = l.mgl.mg.value;
        f.sr = l.mgl.sr.value;
        f.ba = l.mgl.ba.value;
        // A value that was not entered is passed on as absent rather than as 0, so the checks can
        // tell a missing analysis from a measured zero.
        auto entered = [&](int index) -> std::optional<double> {
            const EnabledValue& v = l.optionalValues[static_cast<std::size_t>(index)];
            return v.enabled ? std::optional<double>(v.value) : std::nullopt;
        };
        f.tss = entered(Liquid::OptTss);
        f.heavyMetals = entered(Liquid::OptHeavyMetals);
        f.mercury = entered(Liquid::OptHg);
        f.freeChlorine = entered(Liquid::OptClFree);
        f.peroxide = entered(Liquid::OptH2o2);
        in.feed = f;
    }
    // The checks also receive the design itself, which is why they run after the steps. The new
    // list is complete before the old messages are switched off and its own are switched on.
    m_activeMessages = CheckCAMessages(in, *this);
    // Every calculation judges anew: what an earlier run of this design raised goes first.
    for (const messages::Message& m : m_messageManager->GetMessages())
        m_messageManager->SetActive(m.id, false);
    for (int id : m_activeMessages)
        m_messageManager->SetActive(id, true);
}

void CADesign::RunSteps()
{
    CAStepInput in;
    in.grossFlow = m_config.grossFlow;
    in.viscosity = m_result.viscosity;
    in.specificFlow = m_config.specificFlow;
    in.temperature = m_config.feed.temperature;
    in.caMgContent = m_result.caMgContent;
    in.srContent = m_result.srContent;
    in.baContent = m_result.baContent;
    in.ph = m_config.feed.ph;
    // All steps get the same input: one step's outcome does not change what the next receives, and
    // the design shows the cycle values of the last step.
    for (const std::shared_ptr<CAStep>& step : m_steps)
    {
        step->SetInput(in);
        CopyCycleValues(m_result, step->GetResult());
    }
}

} // namespace ca

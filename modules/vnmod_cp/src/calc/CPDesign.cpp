/*
 * Sizes a polishing plant made of an optional primary cation filter ahead of a mixed bed, then
 * works out its water margins and costs. CPDesign::Calculate settles feed and run first, then
 * calculates the primary step, whose leakage and capacity go to the bed, and lastly the bed's
 * filters and the run. CPPrimSacStep keeps one input record that its constructors fill from the
 * configuration, that SetLoad and CalculateStep complete, and that the filter calculation reads.
 * Margins need calculated steps, because they read the stored volumes. CalculateCosts works only
 * on the cost data and writes its result back into the same record.
 */
#include <vnmod_cp/CPDesign.h>

#include <vncore/WaterCost.h>

#include <algorithm>
#include <cmath>

namespace iex::cp
{

namespace
{
// NaN, infinite and negative values count as zero, so one unusable ion can't spoil a whole sum:
// 2.0, NaN and -0.5 add up to 2.0.
double Positive(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }
} // namespace

// Sums the milliequivalents of the positive ions, including the two extra ions x1 and x2.
// HardnessLoadOf and OtherCationLoadOf add up subsets of this list, so an ion added to either of
// them belongs here too, or a part could exceed the total.
double CationLoadOf(const Liquid& water)
{
    const Ions& m = water.meql;
    double sum = 0.0;
    for (const IonValue* ion : {&m.ca, &m.mg, &m.sr, &m.ba, &m.fe2, &m.mn, &m.al, &m.na, &m.k, &m.nh4, &m.x1, &m.x2})
        sum += Positive(ion->value);
    return sum;
}

// The cation list without sodium, potassium, ammonium, x1 and x2. For the same water it can't
// exceed CationLoadOf, because both drop the same unusable values.
double HardnessLoadOf(const Liquid& water)
{
    const Ions& m = water.meql;
    double sum = 0.0;
    for (const IonValue* ion : {&m.ca, &m.mg, &m.sr, &m.ba, &m.fe2, &m.mn, &m.al})
        sum += Positive(ion->value);
    return sum;
}

double OtherCationLoadOf(const Liquid& water)
{
    return Positive(water.meql.x1.value) + Positive(water.meql.x2.value);
}

// Starts from a ready input record and has no vessel yet: CalculateStep makes the filter, and
// until then GetFilter throws. The base class is initialised before the members, so it still
// receives config and result before they are moved from.
CPPrimSacStep::CPPrimSacStep(std::shared_ptr<CPPrimSacStepConfig> config, std::shared_ptr<CPPrimSacStepResult> result,
                             CPPrimaryCationInput filter)
    : IEXStep(config, result), m_config(std::move(config)), m_result(std::move(result)),
      m_input(std::move(filter))
{
    TakeStepValues();
}

// Starts from existing acid and filter objects and copies their records into the input. With a
// filter given, m_built is true and CalculateStep keeps that vessel and clears its results instead
// of making a new one. Acid and filter may each be null; the input fields they would fill then
// keep their defaults.
CPPrimSacStep::CPPrimSacStep(std::shared_ptr<CPPrimSacStepConfig> config, std::shared_ptr<CPPrimSacStepResult> result,
                             std::shared_ptr<IEXStepComponent> acid, std::shared_ptr<CPPrimSacFilter> filter)
    : IEXStep(config, result), m_config(std::move(config)), m_result(std::move(result)),
      m_filter(std::move(filter)), m_built(m_filter != nullptr)
{
    if (acid)
        m_stepComponents.push_back(std::move(acid));
    if (m_filter)
        AddFilter(m_filter);
    // What the calculation checks and sizes with, as the records hold it.
    CPPrimaryCationInput& in = m_input;
    if (m_filter)
    {
        const CPPrimSacFilterConfig& f = m_filter->GetPrimSacConfig();
        in.velocity = f.initialVelocity;
        in.diameter = f.diameter;
        in.diameterStep = f.diameterRoundingStep;
        in.diameterStep2 = f.diameterRoundingStep2;
        in.diameterRoundLimit = f.diameterRoundingLimit;
        in.wallThickness = f.wallThickness;
        in.wallTable = f.wallThicknessTable;
        in.liningThickness = f.liningThickness;
        if (const CPPrimSacCompartment* compartment = m_filter->GetCompartment())
        {
            in.freeboardRatio = compartment->GetConfig().freeboardRatio;
            in.cylinderStep = compartment->GetConfig().cylinderRoundingStep;
            const CPPrimSacComponentConfig& r = compartment->GetComponent().GetConfig();
            // A finite, positive initial capacity wins over the stored one. With initialCapacity 0
            // or NaN and capacity 1.2, capacityGiven is false and 1.2 is used.
            in.capacityGiven = std::isfinite(r.initialCapacity) && r.initialCapacity > 0.0;
            in.capacity = in.capacityGiven ? r.initialCapacity : r.capacity;
            in.safetyFactor = r.safetyFactor;
            in.volumeStep = r.volumeRoundingStep;
            in.swelling = r.swelling;
            in.dpCoefficient = r.pressureDropCoefficient;
            in.hasMaxForm = r.regeneratedFormLarger;
            in.regeneration.bedExpansion = r.bedExpansion;
        }
    }
    if (const IEXStepComponentConfig* acidConfig = GetAcidConfig())
    {
        const IEXStepComponentConfig& a = *acidConfig;
        CPPrimaryRegeneration& g = in.regeneration;
        g.regenerant = a.regenerant;
        g.level = a.specificConsumption;
        g.stockConcentration = a.stockConcentration;
        g.concentration = a.concentration1;
        g.progressive = a.progressive;
        g.portion1 = a.portion1;
        g.concentration2 = a.concentration2;
        g.injectionVelocity = a.injectionVelocity1;
        g.displacementBedVolumes = a.slowRinseBedVolumes;
        g.equivalentMass = a.regenerantMolarMass;
    }
    // Comes last because it reads only the step's configuration and fills regeneration fields that
    // neither the filter nor the acid has set above.
    TakeStepValues();
}

// Copies the values as they stand at the time of the call. A configuration value changed
// afterwards reaches the input only when this runs again, unlike the run time and leakage, which
// CalculateStep reads afresh.
void CPPrimSacStep::TakeStepValues()
{
    // The step's own values drive the filter's backwash and rinses.
    const CPPrimSacStepConfig& c = *m_config;
    CPPrimaryRegeneration& g = m_input.regeneration;
    g.backwashVelocity = c.backwashVelocity;
    g.backwashSafetyFactor = c.backwashSafetyFactor;
    g.backwashTime = c.backwashTime;
    g.settlingTime = c.settlingTime;
    g.backwashWithDemin = c.separateBackwash;
    g.fastRinseBedVolumes = c.fastRinseBedVolumes;
    g.fastRinseVelocity = c.fastRinseVelocity;
    g.cycleRinse = c.cycleRinse;
    g.cycleRinseFlow = c.cycleFlow;
    g.cycleRinseTime = c.cycleTime;
}

CPPrimSacFilter& CPPrimSacStep::GetFilter(std::size_t n)
{
    // Filters are numbered from 1 and the step has just one, so any other number throws, as does
    // number 1 while no filter exists.
    if (n != 1 || !m_filter)
        throw std::out_of_range("The primary filter's step has no filter " + std::to_string(n) + ".");
    return *m_filter;
}

void CPPrimSacStep::CalculateLoad(const Liquid& feed)
{
    SetLoad(CationLoadOf(feed), HardnessLoadOf(feed), feed.temperature.GetCelsius(), OtherCationLoadOf(feed));
}

// Stores the load for the next CalculateStep, so it has to run before it. A feed temperature that
// isn't finite becomes 25 °C.
void CPPrimSacStep::SetLoad(double cations, double hardness, double temperature, double otherCations)
{
    CPPrimaryCationInput& in = m_input;
    in.cationLoad = cations;
    in.hardness = hardness;
    in.otherCations = otherCations;
    in.temperature = std::isfinite(temperature) ? temperature : 25.0;
    const double bw = m_config->backwashTemperature.GetCelsius();
    // A backwash temperature that is zero, negative or not finite falls back to the feed's,
    // already corrected above. With a feed of NaN and a backwash of 0, both become 25.
    in.regeneration.backwashTemperature = std::isfinite(bw) && bw > 0.0 ? bw : in.temperature;
}

// Needs the volumes CalculateStep has stored. A throughput of 1000 with 50 of service water over
// 20 hours gives a net volume of 950 and a net flow of 47.5. The net volume turns negative when
// the filter uses more water than it treats; without a positive run time the net flow is 0.
void CPPrimSacStep::CalculateStepMargins()
{
    CPPrimSacStepResult& r = *m_result;
    r.netVolume = r.throughputVolume - r.serviceVolume;
    r.netFlow = m_runTime > 0.0 ? r.netVolume / m_runTime : 0.0;
}

// Copies the filter's figures into the step's own result, so r.filter must already hold the
// current calculation. Backwash and settling times come from the input, since they are given and
// not calculated.
void CPPrimSacStep::TakeStepWater()
{
    CPPrimSacStepResult& r = *m_result;
    const CPPrimaryCationResult& f = r.filter;
    const CPPrimaryRegeneration& g = m_input.regeneration;
    r.backwashVelocity = f.backwashVelocity;
    r.backwashBedVolumes = f.backwashBedVolumes;
    r.backwashFlow = f.backwashFlow;
    r.backwashTime = g.backwashTime;
    r.backwashVolume = f.backwashVolume;
    r.settlingTime = g.settlingTime;
    r.serviceTime = f.regenerationTime;
    r.serviceVolume = f.serviceWater;
    r.serviceBedVolumes = f.serviceWaterBedVolumes;
    r.wasteVolume = f.wasteWater;
    r.wasteBedVolumes = f.wasteWaterBedVolumes;
    r.cycleVelocity = f.cycleRinseVelocity;
    r.cycleFlow = f.cycleRinseFlow;
    r.cycleTime = f.cycleRinseTime;
    r.cycleVolume = f.cycleRinseVolume;
    r.cycleBedVolumes = f.cycleRinseBedVolumes;
    r.fastRinseVelocity = f.fastRinseVelocity;
    r.fastRinseFlow = f.fastRinseFlow;
    r.fastRinseTime = f.fastRinseTime;
    r.fastRinseVolume = f.fastRinseVolume;
    r.fastRinseBedVolumes = f.fastRinseBedVolumes;
    r.fastRinseBedVolumesGiven = m_config->fastRinseBedVolumes;
    r.backwashTemperature = Temperature(g.backwashTemperature, Temperature::Celsius);
    r.regenerant = g.regenerant;
    r.cycleRinse = g.cycleRinse;
    r.separateBackwash = g.backwashWithDemin;
    r.neutralization = m_config->neutralization;
    // The waste of a regeneration: the cations taken up and the acid's anion, chloride or sulphate.
    const bool chloride = g.regenerant == "HCl";
    r.amountTh = f.wasteHardness;
    r.amountNaKNh4 = f.wasteAlkali;
    r.amountOtherCations = f.wasteOtherCations;
    // The acid's anion is booked on one side only: the exact name "HCl" puts it under chloride,
    // and any other name, even an empty one, under sulphate. The concentrations below follow the
    // same choice.
    r.amountCl = chloride ? f.wasteAcidAnion : 0.0;
    r.amountSo4 = chloride ? 0.0 : f.wasteAcidAnion;
    r.concentrationTh = f.wasteHardnessConcentration;
    r.concentrationNaKNh4 = f.wasteAlkaliConcentration;
    r.concentrationOtherCations = f.wasteOtherCationsConcentration;
    r.concentrationCl = chloride ? f.wasteAcidAnionConcentration : 0.0;
    r.concentrationSo4 = chloride ? 0.0 : f.wasteAcidAnionConcentration;
}

void CPPrimSacStep::CalculateStep(double flow, double bedRunTime)
{
    CPPrimaryCationInput& in = m_input;
    in.flow = flow;
    // The step's own run time wins when it is positive; otherwise the filter runs as long as the
    // bed.
    in.runTime = m_config->runTime > 0.0 ? m_config->runTime : bedRunTime;
    m_bedRunTime = bedRunTime;
    // The configuration holds percent and the calculation takes a fraction: 2 becomes 0.02.
    in.leakage = m_config->leakageMax / 100.0;
    m_runTime = in.runTime;
    if (m_built)
    {
        // The vessel of the step's tree is sized afresh on each calculation.
        m_filter->GetPrimSacResult() = CPPrimSacFilterResult{};
        if (CPPrimSacCompartment* compartment = m_filter->GetCompartment())
        {
            // The old compartment and resin results are cleared before the capacity is evaluated,
            // so that no figure from an earlier calculation stays in the tree.
            compartment->GetResult() = IEXCompartmentResult{};
            compartment->GetComponent().GetResult() = IEXComponentResult{};
            // The resin's capacity for this regeneration, from its model.
            in.capacity = compartment->GetComponent().EvaluateCapacity();
        }
    }
    else
    {
        // A step without a given tree gets a new filter on each calculation. The list is cleared
        // before the filter is added, or the earlier ones would pile up in it.
        m_filter = MakePrimSacFilter(in);
        ClearFilters();
        AddFilter(m_filter);
    }
    m_result->filter = CalculatePrimaryCation(in, *m_filter);
    m_result->throughputVolume = m_result->filter.throughputVolume;
    TakeStepWater();
}

CPDesign::CPDesign(std::unique_ptr<CPConfig> config, std::unique_ptr<MBMessageManager> messages,
                   std::unique_ptr<IIEXCostCalculator> costs)
    : MBDesign(std::move(config), std::move(messages), std::move(costs))
{
    AddStep(std::make_shared<CPPrimSacStep>(std::make_shared<CPPrimSacStepConfig>(),
                                            std::make_shared<CPPrimSacStepResult>()));
}

// The step list and m_primary must point to the same step, so the pointer is copied into the list
// before it is moved. A null step makes UsesPrimaryStep answer false.
void CPDesign::SetPrimaryStep(std::shared_ptr<CPPrimSacStep> step)
{
    m_mbSteps.at(0) = step;
    m_primary = std::move(step);
}

void CPDesign::Calculate()
{
    // Reset before the early return below, so a design that isn't sized reports no regenerant from
    // an earlier calculation.
    m_cationRegenerantTotal = 0.0;
    auto* bed = HasBed() ? dynamic_cast<CPMBStep*>(&BedStep()) : nullptr;
    PrepareFeed();
    const MBConfig& c = GetConfig();
    // A given gross flow takes precedence even when it is 0: the design then stops below, although
    // the liquid may have a flow of its own.
    const double flow = c.grossFlowGiven ? c.grossFlow.value : GetLiquid().flowRate;
    if (flow == 0.0 || (bed && bed->GetCPConfig().runTime == 0.0))
    {
        // Nothing is sized, and nothing given is undone: the flow, run time and throughput are
        // written back as they were given, so that a flow typed before the run time stays.
        MBDesignResult& r = GetResult();
        r.grossFlow = c.grossFlow;
        r.runTime = c.runTime;
        r.grossThroughput = c.grossThroughput;
        return;
    }
    // The primary filter first, on the condensate, gross flow and run time the design settled:
    // what it lets through and its resin's capacity are what the bed behind it is sized on.
    PrepareRun();
    // What the bed treats in one of its runs at the design's gross flow.
    if (bed)
        bed->SetStepGrossWater(GetResult().grossFlow.value);
    if (UsesPrimaryStep())
        CalculatePrimaryCation();
    // The bed's filter runs twice: the second run sizes the resins with the volumes of the first
    // (the cation resin's credit of the primary capacity looks at the volume held).
    CalculateFilters();
    CalculateRun();
    // The total joins the bed's step component 1 with the primary filter's acid, so both must be
    // calculated by now: 120 and 80 give 200.
    if (bed && !bed->GetStepComponents().empty())
        m_cationRegenerantTotal += bed->GetStepComponent(1).GetResult()->totalAmount;
    if (UsesPrimaryStep())
        m_cationRegenerantTotal += m_primary->GetResult().filter.acidAmount;
}

bool CPDesign::UsesPrimaryStep() const
{
    // The cast relies on the constructor, which accepts nothing but a CPConfig.
    return m_primary && static_cast<const CPConfig&>(MBDesign::GetConfig()).usePrimaryCation;
}

void CPDesign::CalculatePrimaryCation()
{
    // The load comes from the blended feed and must be set before CalculateStep uses it.
    m_primary->CalculateLoad(GetFeedResult().blend);
    m_primary->CalculateStep(GetResult().grossFlow.value, GetResult().runTime.value);
    if (!HasBed())
        return;
    // Handed to the bed and its resin in percent, as configured; only CalculateStep turns it into
    // a fraction for itself.
    const double leakage = m_primary->GetConfig().leakageMax;
    if (auto* bed = dynamic_cast<CPMBStep*>(&BedStep()))
        bed->SetPrimaryCationLeakage(leakage);
    auto& components = FirstCompartment().GetComponents();
    // Only a first component of the expected type receives the primary filter's leakage and
    // capacity; an empty compartment or another type is passed over.
    if (auto* cation = components.empty() ? nullptr : dynamic_cast<CPMBSacComponent*>(components.front().get()))
        cation->SetPrimary(leakage, m_primary->GetResult().filter.capacity);
}

// Adds onto the totals already there, so it may run just once per calculation, or the primary
// filter's water would count twice.
void CPDesign::AddStepsAheadToTotals()
{
    if (!UsesPrimaryStep())
        return;
    const CPPrimSacStepResult& step = m_primary->GetResult();
    MBDesignResult& r = GetResult();
    r.volBwTotal += step.backwashVolume;
    r.volWasteTotal += step.wasteVolume;
}

void CPDesign::CalculateStepMargins()
{
    if (UsesPrimaryStep())
        m_primary->CalculateStepMargins();
    // The bed's margins come before the base class's, because BedNetWater hands out the net volume
    // they calculate.
    if (auto* bed = HasBed() ? dynamic_cast<CPMBStep*>(&BedStep()) : nullptr)
        bed->CalculateStepMargins();
    MBDesign::CalculateStepMargins();
    if (!UsesPrimaryStep())
        return;
    // The primary filter's own water, on its own cycle, is the plant's as well: per hour it is
    // taken from the plant's net flow, per bed cycle from its net water.
    const CPPrimSacStepResult& primary = m_primary->GetResult();
    const double primaryTime = m_primary->GetFilterInput().runTime;
    // Written as a negation so that NaN returns here too, not only zero and negative times.
    if (!(primaryTime > 0.0))
        return;
    MBDesignResult& r = GetResult();
    // With a net flow of 100, 60 of service water and a primary cycle of 30 hours, 2 per hour come
    // off and 98 remain. The throughput is then recalculated from the lowered flow: 1960 for a bed
    // run of 20 hours.
    r.netFlow -= primary.serviceVolume / primaryTime;
    r.netThroughput = r.netFlow * r.runTime.value;
}

double CPDesign::BedNetWater()
{
    if (auto* bed = HasBed() ? dynamic_cast<CPMBStep*>(&BedStep()) : nullptr)
        return bed->GetResult().netVolume;
    return MBDesign::BedNetWater();
}

namespace
{
// 365 days of 24 hours: yearly amounts count the plant as running without a break.
constexpr double kHoursPerYear = 8760.0;
constexpr double kHoursPerDay = 24.0;

using NamedAmounts = std::vector<std::pair<std::string, double>>;

// The first entry with the name counts. A regenerant without a price costs 0 and raises no error.
double PriceOf(const NamedAmounts& prices, const std::string& name)
{
    for (const auto& [n, price] : prices)
        if (n == name)
            return price;
    return 0.0;
}

// The two steps' regenerants once each: the second step's in its order, each with the same
// regenerant of the first added, then those only the first step uses.
NamedAmounts Combined(const NamedAmounts& first, const NamedAmounts& second)
{
    // Starting from the second list keeps its order. First {HCl 10, H2SO4 4} and second {NaOH 5,
    // HCl 20} give {NaOH 5, HCl 30, H2SO4 4}.
    NamedAmounts all = second;
    for (auto& [name, amount] : all)
        for (const auto& [n, a] : first)
            if (n == name)
            {
                amount += a;
                break;
            }
    for (const auto& entry : first)
    {
        const bool known = std::any_of(second.begin(), second.end(), [&](const auto& e) { return e.first == entry.first; });
        if (!known)
            all.push_back(entry);
    }
    return all;
}
} // namespace

// The capital is paid back as an annuity over the plant's life at the interest rate and spread
// over the net water of a year, as every ion-exchange plant's; the operating costs are summed per
// hour of each step's cycle and carried over the plant's life at the interest rate, growing with
// the escalation.
void CPDesign::CalculateCosts()
{
    const CPCostData& in = m_costData;
    CPCostResult& r = m_costData.result;
    // The result lives inside the cost data and is mostly built with +=, so it has to start empty
    // on each call.
    r = CPCostResult{};
    for (const auto& list : in.resinCapital)
        for (const auto& [quantity, price] : list)
            r.systemTotal += quantity * price;
    const bool net = in.netFlow > 0.0;
    for (const CPStepOperation& step : in.stepOperation)
    {
        const double t = step.runTime;
        const bool runs = t > 0.0;
        NamedAmounts perYear;
        double regenerantCost = 0.0;
        for (const auto& [name, amount] : step.regenerants)
        {
            // A step that doesn't run still gets its entries, with amount 0, so that
            // stepRegenerantAmounts keeps one list per step in step order.
            perYear.emplace_back(name, runs ? amount / t * kHoursPerYear : 0.0);
            regenerantCost += amount * PriceOf(in.regenerantPrices, name);
        }
        r.stepRegenerantAmounts.push_back(std::move(perYear));
        if (!runs)
            continue;
        double items = 0.0;
        for (const auto& [quantity, price] : step.items)
            items += quantity * price;
        // Everything one cycle costs, divided by the cycle's hours: 240 over 24 hours is 10 per
        // hour, which is 2 per unit of water at a net flow of 5 and 87600 a year.
        const double perHour = (items + regenerantCost + in.serviceWaterPrice * step.serviceWaterVolume +
                                in.wasteWaterPrice * step.wasteWaterVolume) /
                               t;
        if (net)
            r.operWaterCost += perHour / in.netFlow;
        r.serviceWaterAmount += step.serviceWaterVolume / t * kHoursPerYear;
        r.wasteWaterAmount += step.wasteWaterVolume / t * kHoursPerYear;
        r.operAnnual += perHour * kHoursPerYear;
    }
    // These items are taken as costs per hour and go into the operating cost, not into
    // systemTotal.
    double hourly = 0.0;
    for (const auto& [quantity, price] : in.extraCapitalItems)
        hourly += quantity * price;
    if (net)
        r.operWaterCost += hourly / in.netFlow;
    r.operAnnual += hourly * kHoursPerYear;
    const auto& steps = r.stepRegenerantAmounts;
    // One step's list is taken as it is and two are merged; with any other number the combined
    // list stays empty.
    if (steps.size() == 1)
        r.regenerantAmounts = steps.front();
    else if (steps.size() == 2)
        r.regenerantAmounts = Combined(steps[0], steps[1]);
    const double i = in.interestRate, e = in.operEscalation, n = in.plantLife;
    // Equal rates would divide by zero in the formula below, so its limit is used, n / (1 + i)
    // times the annual cost. Otherwise, with i = 0.10, e = 0 and n = 2, the factor is (1 - 1 /
    // 1.21) / 0.10, about 1.736.
    if (i - e == 0.0)
        r.npv = n * r.operAnnual / (1.0 + i);
    else
        r.npv = (1.0 - std::pow((1.0 + e) / (1.0 + i), n)) / (i - e) * r.operAnnual;
    const double yearlyVolume = in.netFlow * kHoursPerYear;
    // The rate is a fraction in this function, but AnnuityFactor is given percent, hence the 100.
    // Without net water the capital share is 0 instead of a division by zero.
    r.capitalWaterCost =
        yearlyVolume > 0.0 ? r.systemTotal * watercost::AnnuityFactor(i * 100.0, n) / yearlyVolume : 0.0;
    r.systemWaterCost = r.capitalWaterCost + r.operWaterCost;
    r.netDailyVolume = in.netFlow * kHoursPerDay;
    // The capacity is based on the gross flow, while the daily volume above uses the net flow.
    r.systemCapacity = in.grossFlow * kHoursPerDay;
    r.netFlow = in.netFlow;
}

} // namespace iex::cp

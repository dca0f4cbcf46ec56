#include <vnveccalc/VECMSDesign.h>

#include <vneengine/IEXHelpers.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace iex::vec
{

VEMSLoadKind ToLoadKind(const MSLineKind& kind)
{
    // A valueless choice makes std::visit throw std::bad_variant_access.
    return std::visit(
        [](const auto& k)
        {
            using K = std::decay_t<decltype(k)>;
            if constexpr (std::is_same_v<K, MSCationLine>)
                return VEMSLoadKind::Cation;
            else if constexpr (std::is_same_v<K, MSAnionLine>)
                return VEMSLoadKind::Anion;
            else
                return VEMSLoadKind::Polisher;
        },
        kind);
}

VEMSCompartmentConfig MakeChamberConfig(const VECMSCompartmentConfig& c)
{
    VEMSCompartmentConfig chamber;
    chamber.loadKind = ToLoadKind(c.lineKind);
    chamber.count = c.compartmentCount;
    chamber.inertHeight = c.inertHeight;
    // The check's table gives each row's diameters by their upper end; the engine looks a row up
    // by its lower end, which is the row before's upper end (the first row's is 0).
    chamber.inertHeightTable = c.inertHeightTable;
    LookupTable& t = chamber.inertHeightTable;
    if (!t.rowKeys.empty())
    {
        t.rowKeys.pop_back();
        t.rowKeys.insert(t.rowKeys.begin(), 0.0);
    }
    chamber.inertPressureDropFactor = c.inertPressureDropFactor;
    chamber.freeboardHeight = c.freeboardHeight;
    chamber.freeboardRatio = c.freeboardRatio;
    chamber.cylinderRoundingStep = c.cylinderRoundingStep;
    chamber.installed = true;
    chamber.installedCylinderHeight = c.cylinderHeight;
    return chamber;
}

IEXComponentConfig MakeChamberResin(const VECComponentInput& in)
{
    IEXComponentConfig resin;
    resin.resinType = in.componentText1;
    resin.resinName = in.resinType;
    resin.safetyFactor = in.safetyFactor;
    resin.swelling = in.swelling;
    resin.pressureDropCoefficient = in.pressureDropCoefficient;
    resin.initialCapacity = in.givenCapacity;
    resin.volumeRoundingStep = in.volumeRoundingStep;
    resin.capacityModel = in.capacityModel;
    // Which swollen form the regenerated bed is decides the regenerated and exhausted volumes.
    resin.regeneratedFormLarger = in.regeneratedFormLarger;
    resin.installedVolume = in.installedVolume;
    return resin;
}

namespace
{

std::shared_ptr<VEMSStepComponentConfig> RatedRegeneration(const VECMSStepComponentConfig& c)
{
    auto rated = std::make_shared<VEMSStepComponentConfig>();
    static_cast<IEXStepComponentConfig&>(*rated) = static_cast<const IEXStepComponentConfig&>(c);
    rated->blockVelocity1 = c.blockVelocity1;
    rated->blockVelocity2 = c.blockVelocity2;
    return rated;
}

} // namespace

VECMSStepComponent::VECMSStepComponent(std::shared_ptr<VECMSStepComponentConfig> config)
    : VEMSStepComponent(RatedRegeneration(*config)), m_checkConfig(std::move(config))
{
    // The regeneration figures are written into the check's own result record.
    m_result = std::make_shared<VECMSStepComponentResult>();
    CopyConfigToResult();
}

VECMSDesignResult::VECMSDesignResult(const VEDesignResult& line) : VECDesignResult(line)
{
    serviceTime = line.ownWaterTime;
    serviceBedVolumes = line.ownWaterBedVolumes;
    wasteBedVolumes = line.wasteWaterBedVolumes;
}

VECMSStepResult::VECMSStepResult(const VEMSStepResult& rated) : VECStepResult(rated)
{
    grossThroughput = rated.throughput;
    resinVolume = rated.totalVolume;
    specificRegenerantAmount = rated.specificConsumption;
    VEResinRegenerationPhases p;
    p.backwashVelocity = rated.backwashVelocity;
    p.backwashFlow = rated.backwashFlow;
    p.backwashTime = rated.backwashTime;
    p.backwashVolume = rated.backwashFlow * rated.backwashTime / 60.0;
    p.settlingTime = rated.settlingTime;
    p.fastRinse = {rated.fastRinseVelocity, rated.fastRinseFlow, rated.fastRinseTime, rated.fastRinseVolume,
                   rated.fastRinseBedVolumes};
    phases = {p};
}

VECMSCompartmentResult::VECMSCompartmentResult(const VEMSCompartmentResult& rated)
    : bedHeightMinTotal(rated.bedHeightMinTotal), bedHeightMaxTotal(rated.bedHeightMaxTotal),
      freeboardRatio(rated.freeboardRatio), freeboard(rated.freeboard), cylinderHeight(rated.cylinderHeight),
      pressureDropTotal(rated.pressureDropTotal), inertHeight(rated.inertHeight), inertVolume(rated.inertVolume)
{
}

const VEResinRegenerationPhases& VECMSStepResult::Phases() const
{
    static const VEResinRegenerationPhases kNone;
    return phases.empty() ? kNone : phases.front();
}

namespace
{

std::shared_ptr<IEXComponentConfig> RatedResin(const std::shared_ptr<const VECComponentInput>& input)
{
    if (!input)
        throw std::invalid_argument("A chamber of the multistep vessel has no resin.");
    return std::make_shared<IEXComponentConfig>(MakeChamberResin(*input));
}

} // namespace

VECMSComponent::VECMSComponent(std::shared_ptr<const VECComponentInput> input)
    : VEMSComponent(RatedResin(input)), m_checkInput(std::move(input)),
      m_rating(std::make_shared<VECComponent>(
          std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*m_checkInput)),
          std::make_shared<const VECComponentInput>(*m_checkInput)))
{
}

void VECMSComponent::TakeRating()
{
    const VEComponentResult& c = *m_rating->Rated().GetResult();
    VEMSComponentResult& r = *GetResult();
    r.ionLoad = c.ionLoad;
    r.ionAmount = c.cycleIonLoad;
    r.ionCapacity = c.ionCapacity;
    r.operatingCapacity = c.operatingCapacity;
    r.silicaSpecificLoad = c.silicaSpecificLoad;
    r.tocSpecificLoad = c.tocSpecificLoad;
    r.levelPerSilicaLoad = c.levelPerSilicaLoad;
    r.volumeTotal = c.volumeTotal;
    r.volumeCalculated = c.volumeCalculated;
    r.volumeDelivered = c.volumeDelivered;
    r.volumeMin = c.volumeMin;
    r.volumeMax = c.volumeMax;
    r.volumeRegenerated = c.volumeRegenerated;
    r.volumeExhausted = c.volumeExhausted;
    r.heightMinUndivided = c.heightMinUndivided;
    r.heightMaxUndivided = c.heightMaxUndivided;
    r.heightMin = c.heightMin;
    r.heightMax = c.heightMax;
    r.heightDelivered = c.heightDelivered;
    r.heightRegenerated = c.heightRegenerated;
    r.heightExhausted = c.heightExhausted;
    r.pressureDrop = c.pressureDrop;
    r.specificVolumeLoad = c.specificVolumeLoad;
    r.specificIonLoad = c.specificIonLoad;
    r.swelling = c.swelling;
    r.regenerantLevel = c.regenerantLevel;
    r.safetyFactor = c.safetyFactor;
    r.foulingIndex = c.foulingIndex;
}

std::shared_ptr<VECComponentResult> VECMSComponent::GetCheckResult() const
{
    const VEMSComponentResult& r = *GetResult();
    VEComponentResult line;
    line.volumeMin = r.volumeMin;
    line.volumeMax = r.volumeMax;
    line.ionLoad = r.ionLoad;
    line.cycleIonLoad = r.ionAmount;
    line.ionCapacity = r.ionCapacity;
    line.operatingCapacity = r.operatingCapacity;
    line.silicaSpecificLoad = r.silicaSpecificLoad;
    line.tocSpecificLoad = r.tocSpecificLoad;
    line.levelPerSilicaLoad = r.levelPerSilicaLoad;
    line.volumeTotal = r.volumeTotal;
    line.volumeDelivered = r.volumeDelivered;
    line.volumeCalculated = r.volumeCalculated;
    line.volumeRegenerated = r.volumeRegenerated;
    line.volumeExhausted = r.volumeExhausted;
    line.heightMinUndivided = r.heightMinUndivided;
    line.heightMaxUndivided = r.heightMaxUndivided;
    line.heightDelivered = r.heightDelivered;
    line.heightRegenerated = r.heightRegenerated;
    line.heightExhausted = r.heightExhausted;
    line.heightMin = r.heightMin;
    line.heightMax = r.heightMax;
    line.pressureDrop = r.pressureDrop;
    line.specificVolumeLoad = r.specificVolumeLoad;
    line.specificIonLoad = r.specificIonLoad;
    line.swelling = r.swelling;
    line.regenerantLevel = r.regenerantLevel;
    line.safetyFactor = r.safetyFactor;
    line.componentText1 = r.resinType;
    line.resinType = r.resinName;
    line.foulingIndex = r.foulingIndex;
    line.compartmentCount = 1;
    line.filterCount = 1;
    return std::make_shared<VECComponentResult>(line, m_checkInput->installedVolume);
}

VECMSCompartment::VECMSCompartment(const VECMSCompartmentConfig& config, const VECComponentInput& resin)
    : m_config(config), m_component(std::make_shared<VECMSComponent>(std::make_shared<const VECComponentInput>(resin))),
      m_rated(std::make_shared<VEMSCompartment>(MakeChamberConfig(config), m_component))
{
}

void VECMSCompartment::Calculate(double Q, double A, double D, double v, double level, double conductivity,
                                 double silica, const Liquid& water)
{
    VECComponent& resin = m_component->GetRating();
    const VEMSLoadKind kind = ToLoadKind(m_config.lineKind);
    const double load = SelectCompartmentLoad(water, conductivity, kind);
    resin.SetCalculateInput(water);
    if (Q > 0.0)
        resin.Recalculate(Q, level, load, conductivity, silica);
    else
    {
        resin.SetIonLoad(load);
        resin.SetRegenerantAmount(level);
        resin.SetThroughput(0.0);
    }
    // The polishing chamber's resin works against no conductivity end point of its own.
    resin.RecalculateCycle(Q, level, A, load, kind == VEMSLoadKind::Polisher ? 0.0 : conductivity, silica);
    VEComponentResult& r = *resin.Rated().GetResult();
    // The polishing chamber takes up the residual salt of its cycle: that is its capacity used.
    if (kind == VEMSLoadKind::Polisher)
        r.operatingCapacity = SafeDivide(r.cycleIonLoad, resin.GetResinVolume());
    r.ionCapacity = r.operatingCapacity * resin.GetResinVolume();
    const double T = water.temperature.GetCelsius();
    resin.CalculateBedHeights(A, T, v);
    m_component->TakeRating();
    m_rated->CalculateGeometry(A, D, v, T);
}

VEMSStepConfig VECMSStepData::MakeRatedStep(std::shared_ptr<VEMSStepResult> rated) const
{
    VEMSStepConfig s;
    static_cast<VEStepConfig&>(s) = static_cast<const VEStepConfig&>(config);
    s.filters.clear();
    if (!config.regeneration.inputs.empty())
        s.fastRinseVelocity = config.regeneration.inputs.front().fastVelocity;
    s.result = std::move(rated);
    for (const auto& c : compartments)
        s.compartments.push_back(c->GetRatedChamber());
    for (const auto& c : stepComponents)
        s.stepComponents.push_back(c);
    return s;
}

namespace
{

// The multistep rating computes no backwash and no settling: a step shows those its sequence
// gives its resin (they are the user's entries, which the writer puts back), with no backwash
// water.
void TakeSequence(VECMSStepResult& r, const VECMSStepConfig& config)
{
    if (config.regeneration.inputs.empty() || r.phases.empty())
        return;
    const VEResinRegenerationInput& in = config.regeneration.inputs.front();
    VEResinRegenerationPhases& p = r.phases.front();
    p.settlingTime = in.settlingTime;
    p.backwashVelocity = in.backwashVelocity;
    p.backwashTime = in.backwashTime;
    p.backwashFlow = 0.0;
    p.backwashVolume = 0.0;
}

} // namespace

void VECMSStepData::CopyConfigToResult()
{
    // What the step shows before it is rated: the rating's own start, the sequence's settling
    // and backwash, and its fast rinse.
    auto start = std::make_shared<VEMSStepResult>();
    MakeRatedStep(start).CopyConfigToResult();
    VECMSStepResult& r = *result;
    r = VECMSStepResult(*start);
    TakeSequence(r, config);
    if (!config.regeneration.inputs.empty())
    {
        const VEResinRegenerationInput& in = config.regeneration.inputs.front();
        r.phases.front().fastRinse.flow = in.fastFlow;
        r.phases.front().fastRinse.velocity = in.fastVelocity;
    }
}

void VECMSStepData::SetEndPoints(VEMSStepConfig& rated) const
{
    rated.CheckLimits();
}

void VECMSStepData::RateCompartment(VEMSStepConfig& rated, double Q, const IEXFilterResult& f,
                                    const Liquid& water) const
{
    if (compartments.empty() || !compartments.front())
        return;
    if (stepComponents.empty() || !stepComponents.front())
        throw std::invalid_argument("A step of the multistep vessel has no regeneration.");
    compartments.front()->Calculate(Q, f.area, f.diameter, f.velocity,
                                    stepComponents.front()->GetCheckConfig()->specificConsumption,
                                    rated.conductivityEndPoint, rated.silicaEndPoint, water);
    // The step treats what its resin treats; without flow it treats nothing.
    VEMSStepResult& r = *rated.result;
    r.throughput = GetGrossThroughput().value;
    r.runTime = SafeDivide(r.throughput, Q);
}

LinkedValue VECMSStepData::GetGrossThroughput() const
{
    if (compartments.empty() || !compartments.front())
        return LinkedValue(0.0, 1);
    return LinkedValue(compartments.front()->GetComponent().GetRating().Rated().GetResult()->throughput, 1);
}

void VECMSStepData::SummarizeRegeneration(VEMSStepConfig& rated, double area) const
{
    rated.SummarizeResults(area, [&](double a) { CalculateFastRinse(rated, a); });
}

void VECMSStepData::CalculateFastRinse(VEMSStepConfig& rated, double area) const
{
    rated.CalculateFastRinse(area);
    // A chamber rinsed with no bed volumes is not rinsed at all: no velocity (not even the
    // displacement's, which a velocity below zero would otherwise borrow) and no flow.
    if (!(rated.fastRinseBedVolumes > 0.0))
    {
        VEMSStepResult& r = *rated.result;
        r.fastRinseVelocity = r.fastRinseFlow = r.fastRinseTime = r.fastRinseVolume = r.fastRinseBedVolumes = 0.0;
    }
}

namespace
{

// The multistep rating of one trial, whose per-step phases are the check's steps' and whose
// diameter correction starts from the check's largest chamber.
class VECMSLineDesign : public VEMSDesign
{
public:
    VECMSLineDesign(const VECMSDesign& check, const VEMSConfig& config, std::vector<VEMSStepConfig> steps,
                    const VEFilterConfig& vessel, std::unique_ptr<VECostCalculator> costs,
                    std::unique_ptr<VEMessageManager> messages)
        : VEMSDesign(config, std::move(steps), vessel, std::move(costs), std::move(messages)), m_check(check)
    {
    }

protected:
    Largest FindLargestStep() const override
    {
        const VECMSLargestCompartment l = m_check.FindLargestCompartment();
        return {l.highestBedHeight, l.largerVolume, l.smallerVolume};
    }
    void SetStepEndPoints(std::size_t i) override { m_check.GetSteps().at(i).SetEndPoints(Steps().at(i)); }
    // The installed chambers find the water of a cycle themselves.
    void RateStep(std::size_t i, double, double Q, const IEXFilterResult& vessel, const Liquid& water) override
    {
        m_check.GetSteps().at(i).RateCompartment(Steps().at(i), Q, vessel, water);
    }
    // A vessel without flow treats no water; the check refuses a negative flow before.
    void ValidateGrossFlow(double) const override {}
    // The vessel runs until the first of its cation and anion chambers is exhausted (the cation
    // chamber's cycle when both last alike); the polishing chamber takes what they leave.
    void CompleteThroughput(VEMSDesignResult& r) override
    {
        static const char* const kChamber[] = {"cation", "anion"};
        const auto& steps = m_check.GetSteps();
        for (std::size_t i = 0; i < 2; ++i)
        {
            const VEMSComponentResult& c = *steps[i].compartments.front()->GetComponentResult();
            if (c.ionLoad > 0.0 && !(c.operatingCapacity > 0.0))
                throw std::invalid_argument("The operating capacity of the resin of the " + std::string(kChamber[i]) +
                                            " chamber is zero: the vessel cannot be rated.");
        }
        const double first = steps[0].GetGrossThroughput().value, second = steps[1].GetGrossThroughput().value;
        const double throughput = second < first ? second : first;
        const double Q = r.grossFlow.value;
        r.grossThroughput = LinkedValue(throughput, 1);
        r.runTime = LinkedValue(Q > 0.0 ? throughput / Q : 0.0, 1);
        // The polishing chamber serves for a cycle of its own.
        if (Steps().size() >= 3)
            Steps()[2].runTime = Steps()[2].result->runTime;
    }
    // A step's net water is what its resin treats in its own cycle less the step's own water;
    // its net flow refers to the run time its record is given, which the vessel's records leave
    // at none (dividing the step's own net water by the vessel's shorter run time would give a
    // chamber that does not limit the vessel more net flow than the vessel is fed).
    void SummarizeStep(std::size_t i, double area) override
    {
        const VECMSStepData& step = m_check.GetSteps().at(i);
        step.SummarizeRegeneration(Steps().at(i), area);
        VEMSStepResult& r = *Steps()[i].result;
        r.netVolume = r.throughput - r.serviceVolume;
        r.netFlow = step.config.msRunTime > 0.0 ? r.netVolume / step.config.msRunTime : 0.0;
    }

private:
    const VECMSDesign& m_check;
};

} // namespace

VECMSStepComponentResult& VECMSStepData::CalculateNeutralization(double a, double b)
{
    const std::shared_ptr<VECMSStepComponentResult> g =
        stepComponents.empty() ? nullptr : stepComponents.front()->GetCheckResult();
    if (!g)
        throw std::invalid_argument("A step of the multistep vessel has no regeneration.");
    const double M = stepComponents.front()->GetCheckConfig()->regenerantMolarMass;
    double x = SafeDivide(g->totalAmount, M);
    if (a > 0.0)
        x += a;
    g->neutralAmount = x;
    g->regenerantDelta = std::max(a, 0.0) * M;
    g->neutralRegenerant = x * M;
    g->specificNeutral = SafeDivide(x * M, b);
    return *g;
}

void VECMSStepData::CalculateIonLoads(const Liquid& liquid, bool decarbonator, double water, double co2,
                                      double wasteVolume)
{
    // Only the sixteen load figures go into the chamber's result; its other figures stay.
    ::CalculateWasteWaterLoads(*result, liquid, decarbonator, water, co2, wasteVolume);
}

VECMSDesign::VECMSDesign(const VECBaseConfig& config, std::unique_ptr<VECMessageManager> messages)
    : VECMessageHolder(std::move(messages))
{
    static_cast<VECBaseConfig&>(m_config) = config;
}

void VECMSDesign::Calculate()
{
    if (m_steps.size() < 3)
        throw std::invalid_argument("A multistep vessel has three chambers: the arrangement lacks one.");
    const double flow = m_config.grossFlow.value;
    if (!(flow >= 0.0) || !std::isfinite(flow))
        throw std::invalid_argument("The gross flow of the vessel is negative or not a number: enter the flow "
                                    "the installed resins are rated at.");

    // The first two steps' net flows refer to the run time the records give the vessel (none:
    // the vessel's is what its chambers give); the third keeps the one it is given.
    for (std::size_t i = 0; i < 2; ++i)
        m_steps[i].config.msRunTime = m_config.runTime.value;

    // The gross flow stands; the water per cycle and the run time are what the chambers give.
    VEMSConfig vessel;
    static_cast<IEXConfig&>(vessel) = static_cast<const IEXConfig&>(m_config);
    vessel.grossFlow = LinkedValue(flow, 0);
    vessel.grossFlowGiven = true;
    vessel.runTime = LinkedValue(0.0, 1);
    vessel.grossThroughput = LinkedValue(0.0, 1);
    vessel.co2After = m_config.co2AfterDecarbonator;
    vessel.useDecarbonator = m_config.useDecarbonator;
    vessel.decarbonatorAfterWba = m_config.decarbonatorAfterWba;
    // Without flow there is no velocity to correct the vessel's diameter by: it keeps its own.
    vessel.calculateDiameter = m_config.calculateDiameter && flow > 0.0;
    std::vector<VEMSStepConfig> steps;
    for (const VECMSStepData& s : m_steps)
    {
        steps.push_back(s.MakeRatedStep(std::make_shared<VEMSStepResult>()));
        steps.back().CopyConfigToResult();
    }
    // The shared rating's own costs and hints (on a calculator without prices) are not the
    // check's: nothing of them is taken.
    m_line = std::make_unique<VECMSLineDesign>(*this, vessel, std::move(steps), VEFilterConfig{{}, m_filter.config},
                                               nullptr, MakeVEMessageManager());
    m_line->SetFeedConfig(m_feed);
    m_line->Calculate();
    m_passes = 1;
    TakeResults();
}

void VECMSDesign::SumCompartmentHeights()
{
    double height = 0.0, pressureLoss = 0.0;
    for (const VECMSStepData& s : m_steps)
    {
        if (s.compartments.empty())
            continue;
        height += s.compartments.front()->GetResult().cylinderHeight;
        pressureLoss += s.compartments.front()->GetResult().pressureDropTotal;
    }
    m_filter.result.cylinderHeight = height;
    m_filter.result.maximumPressureLoss = pressureLoss;
}

VECMSLargestCompartment VECMSDesign::FindLargestCompartment() const
{
    std::shared_ptr<VECComponentResult> best;
    double largest = 0.0;
    for (const VECMSStepData& s : m_steps)
    {
        if (s.compartments.empty())
            continue;
        const std::shared_ptr<VECComponentResult> r = s.compartments.front()->GetComponent().GetCheckResult();
        if (!best)
            best = r;
        if (r->maxVolume > largest)
        {
            largest = r->maxVolume;
            best = r;
        }
    }
    VECMSLargestCompartment l;
    if (best)
    {
        l.highestBedHeight = best->maxBedHeight;
        l.largerVolume = largest;
        l.smallerVolume = best->minVolume;
    }
    return l;
}

void VECMSDesign::CalculateRegenerantAndWaste(double W)
{
    if (m_steps.size() < 2 || !m_line)
        return;
    VECMSStepData& s1 = m_steps[0];
    VECMSStepData& s2 = m_steps[1];
    // The regenerant of a step in equivalents.
    auto equivalents = [](const VECMSStepData& s)
    {
        const VECMSStepComponent& c = *s.stepComponents.at(0);
        return SafeDivide(c.GetCheckResult()->totalAmount, c.GetCheckConfig()->regenerantMolarMass);
    };
    const double A = equivalents(s1), C = equivalents(s2);
    const double N = m_result.netThroughput;
    const Liquid& water = m_line->GetLiquid();
    if (s1.config.neutralization)
    {
        const auto [acid, caustic] = CalculateNeutralizingAmounts(water, W, A, C, 0.0, false, W * water.gsc);
        s2.CalculateNeutralization(caustic, N);
        s1.CalculateNeutralization(acid, N);
    }
    else
    {
        s2.CalculateNeutralization(0.0, N);
        s1.CalculateNeutralization(0.0, N);
    }
    // The waste water: the water the steps treat with the first step's acid and the second
    // step's caustic in it (the extra neutralising amounts do not raise them).
    Liquid waste = water;
    const IonValue acid{SafeDivide(A, W), "meq/l"}, caustic{SafeDivide(C, W), "meq/l"};
    if (s1.stepComponents.front()->GetCheckConfig()->regenerant == "HCl")
        waste.meql.cl += acid;
    else
        waste.meql.so4 += acid;
    waste.meql.na += caustic;
    s1.CalculateIonLoads(waste, false, W, 0.0, s1.result->wasteVolume + s2.result->wasteVolume);
}

void VECMSDesign::TakeResults()
{
    const VEMSDesignResult& line = m_line->GetResult();
    m_result = VECMSDesignResult(line);
    m_result.TakeCarried(m_config);

    static_cast<IEXFilterResult&>(m_filter.result) = m_line->GetVessel().result.filter;
    m_filter.diameterCalculated = m_filter.result.diameterCalculated;
    for (std::size_t i = 0; i < m_steps.size() && i < m_line->GetSteps().size(); ++i)
    {
        VECMSStepData& s = m_steps[i];
        const VEMSStepResult& r = *m_line->GetSteps()[i].result;
        *s.result = VECMSStepResult(r);
        // Each step runs for the cycle its resin lasts (the waste-water loads of the first step
        // start their record from the step's configuration).
        s.result->runTime = SafeDivide(s.result->grossThroughput, m_result.grossFlow.value);
        TakeSequence(*s.result, s.config);
        s.compartments.front()->TakeRatedResult();
        // The blocking waters belong to the step's regeneration.
        if (const auto g = s.stepComponents.front()->GetCheckResult())
        {
            g->block1 = r.block1;
            g->block2 = r.block2;
        }
    }
    SumCompartmentHeights();
    CalculateRegenerantAndWaste(m_result.grossThroughput.value);
}

} // namespace iex::vec

#include <vnveccalc/VECRecords.h>

#include <vnveccalc/VECComponents.h>

#include <stdexcept>

namespace iex::vec
{

namespace
{

// The engine's input of one installed resin: the base part of the check's record (a polisher
// resin keeps its capacity factor).
std::shared_ptr<VEComponentInput> LineInput(const std::shared_ptr<VEComponentInput>& in)
{
    if (!in)
        return nullptr;
    if (const auto p = std::dynamic_pointer_cast<VECPolisherComponentInput>(in))
    {
        auto line = std::make_shared<VEPolisherComponentInput>();
        static_cast<VEComponentInput&>(*line) = static_cast<const VEComponentInput&>(*p);
        line->polisherCapacityFactor = p->polisherCapacityFactor;
        return line;
    }
    if (const auto p = std::dynamic_pointer_cast<VEPolisherComponentInput>(in))
        return std::make_shared<VEPolisherComponentInput>(*p);
    return std::make_shared<VEComponentInput>(static_cast<const VEComponentInput&>(*in));
}

} // namespace

std::shared_ptr<VECapacityCalculationParameter> MakeLineCapacity(const VEStepConfig& line,
                                                                 const VECCapacityCalculationParametersBase& p,
                                                                 double silicaFactor)
{
    // What the check keeps no record of (the weak resin's allowed overrun) stays as the line read it.
    const auto read = std::dynamic_pointer_cast<VECapacityCalculationParameter>(line.capacityParameters);
    auto out = read ? std::make_shared<VECapacityCalculationParameter>(*read)
                    : std::make_shared<VECapacityCalculationParameter>();
    out->process = p.process;
    out->layered = p.layeredBed;
    out->volumeLoadLimitWeak = p.weakStageSvbLimit;
    out->volumeLoadLimitStrong = p.strongStageSvbLimit;
    out->bedHeightMin = p.minBedHeight;
    out->bedHeightMax = p.maxBedHeight;
    // The regenerant's limit and its high level, each under its own name; the consumption hint
    // of an installed line warns from the high level on (the line's rating judges by it).
    out->regenerantLevelLimit = p.specificAmountLimit;
    out->regenerantLevelHigh = p.specificAmountLimitHigh;
    out->silicaSpecFactor = silicaFactor;
    out->regenerantMolarMass = p.regenerantMolarMass;
    out->regenerantDemandStart = p.initialRegenerationRatio * 100.0;
    // In a weak and strong pair the strong resin is never regenerated below the start level.
    out->regenerantLevelStart = p.specificAmountStart;
    out->isCation = p.resinKind == "C";
    out->parameterValue1 = p.stepInputA;
    out->parameterValue2 = p.stepInputB;
    return out;
}

std::unique_ptr<VEBaseConfig> MakeLineConfig(const VECBaseConfig& c)
{
    if (c.steps.size() < 2 || !c.steps[0] || !c.steps[1])
        throw std::invalid_argument("An installed line needs its cation and its anion step.");
    auto line = std::make_unique<VEBaseConfig>();
    static_cast<IEXConfig&>(*line) = static_cast<const IEXConfig&>(c);
    line->backwashDemineralized = c.backwashSeparation;
    line->neutralize = c.neutralization;
    line->useDecarbonator = c.useDecarbonator;
    line->decarbonatorAfterWba = c.decarbonatorAfterWba;
    line->co2After = c.co2AfterDecarbonator;
    line->calculateDiameter = c.calculateDiameter;
    for (std::size_t i = 0; i < c.steps.size(); ++i)
    {
        const std::shared_ptr<VECStepConfig>& s = c.steps[i];
        if (!s)
            throw std::invalid_argument("An installed line's step has no configuration.");
        std::shared_ptr<VEStepConfig> step;
        if (const auto p = std::dynamic_pointer_cast<VECPolisherStepConfig>(s))
        {
            auto polisher = std::make_shared<VEPolisherStepConfig>();
            static_cast<VEStepConfig&>(*polisher) = static_cast<const VEStepConfig&>(*p);
            polisher->polisherValue = p->grossThroughput;
            step = polisher;
        }
        else if (i >= 2)
            throw std::invalid_argument("The third step of an installed line must be its polisher.");
        else
        {
            step = std::make_shared<VEStepConfig>(static_cast<const VEStepConfig&>(*s));
            // The arrangement hints judge the stage configuration the check's record names.
            step->capConfiguration = s->configuration;
        }
        // Only a line backwashed in its filter ("GS", "GG") works out a backwash velocity; any
        // other has no backwash of its own to work out, so it reports none and keeps the
        // velocity its regeneration sequence gives.
        step->gsProcess = s->isProcessGsOrGg;
        if (!step->gsProcess)
            step->backwash.clear();
        // The engine rates each resin on its own input; the compartments build the check's
        // components over it, each with the check's record of its resin.
        for (auto& filter : step->filters)
            for (auto& compartment : filter.compartments)
            {
                std::vector<std::shared_ptr<const VECComponentInput>> own;
                for (auto& component : compartment.components)
                {
                    auto record = std::dynamic_pointer_cast<const VECComponentInput>(component);
                    if (!record && component)
                        record = std::make_shared<const VECComponentInput>(*component);
                    own.push_back(std::move(record));
                    component = LineInput(component);
                }
                compartment.makeComponent = [own](std::shared_ptr<VEComponentInput> rated, std::size_t k)
                {
                    if (k >= own.size() || !own[k])
                        throw std::invalid_argument("A resin of the installed line has no record of its own.");
                    return AsRated(MakeVECComponent(std::move(rated), own[k]));
                };
            }
        // The rating works on the check's limits and settings of the line. Only the cation side
        // carries the silica factor; the anion line's silica hint is judged with the cation line's.
        if (s->capacityParameters)
        {
            const auto& own = *s->capacityParameters;
            const auto& cation = c.steps[0]->capacityParameters;
            const double silica =
                own.hasSilicaFactor ? own.silicaFactor : cation && cation->hasSilicaFactor ? cation->silicaFactor : 0.0;
            step->capacityParameters = MakeLineCapacity(*step, own, silica);
        }
        line->steps.push_back(step);
    }
    return line;
}

VECComponentResult::VECComponentResult(const VEComponentResult& line, double installedVolume)
    : VEComponentResult(line)
{
    acceptedIonLoad = cycleIonLoad / (1.0 + overrun / 100.0);
    stepValue = weakOverrun;
    calculationValue = regenerantLevel;
    deliveredVolume = volumeDelivered;
    totalDeliveredVolume = installedVolume;
    regeneratedVolume = volumeRegenerated;
    exhaustedVolume = volumeExhausted;
    minVolume = volumeMin;
    maxVolume = volumeMax;
    minBedHeight = heightMin;
    maxBedHeight = heightMax;
    appliedSafetyFactor = safetyFactor;
}

VEDesignFinalResult LineView(const VECDesignFinalResult& result)
{
    VEDesignFinalResult view;
    view.design = result;
    view.cost = result.costResult;
    for (const auto& step : result.stepResults)
    {
        // The engine knows its polisher by its own result record.
        if (const auto polisher = std::dynamic_pointer_cast<VECPolisherStepResult>(step))
        {
            auto line = std::make_shared<VEPolisherStepResult>();
            static_cast<VEStepResult&>(*line) = static_cast<const VEStepResult&>(*polisher);
            line->runTime = polisher->polisherRunTime;
            line->grossThroughput = polisher->polisherGrossThroughput;
            view.steps.push_back(line);
        }
        else
            view.steps.push_back(step);
    }
    return view;
}

} // namespace iex::vec

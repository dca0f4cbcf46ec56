#include <vnveccalc/VECDesign.h>

#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECSteps.h>

#include <vneengine/Regeneration.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace iex::vec
{

RegenerantQuantities ApplyStepRegenerantSpecification(VECStepConfig& step)
{
    // A step that names no regenerant has nothing to dose: it keeps its level.
    if (step.regenerant.empty())
        return {};
    double resinVolume = 0.0;
    if (!step.filters.empty() && !step.filters.back().compartments.empty() &&
        !step.filters.back().compartments.back().components.empty() &&
        step.filters.back().compartments.back().components.back())
        resinVolume = step.filters.back().compartments.back().components.back()->installedVolume;
    const double c = step.regeneration.dilutions[0].stockConcentration;
    RegenerantQuantities given;
    given.level = step.specificRegenerantAmount;
    given.solutionVolume = step.regenerantVolume;
    given.total = step.totalRegenerantAmount;
    const RegenerantQuantities q = ApplyRegenerantSpecification(step.regenerantSpecification, given, c,
                                                                RegenerantDensity(step.regenerant, c), resinVolume);
    step.regenerantAmount = q.level;
    step.regeneration.specificConsumption = q.level;
    step.regeneration.amountInput.specificConsumption = q.level;
    return q;
}

VECDesign::VECDesign(std::unique_ptr<VECBaseConfig> config, std::unique_ptr<VECMessageManager> messages,
                     std::unique_ptr<VECostCalculator> costs)
    : IEXDesign(std::move(config), std::make_unique<VECDesignResult>()), VECMessageHolder(std::move(messages)),
      m_costs(std::move(costs))
{
    if (!m_config)
        throw std::invalid_argument("The check has no line to rate.");
    if (!m_costs)
        m_costs = std::make_unique<VECostCalculator>(VECostInput{});
}

bool VECDesign::Initialize()
{
    const VECBaseConfig& c = GetConfig();
    if (c.steps.size() < 2 || !c.steps[0] || !c.steps[1])
        throw std::invalid_argument("The check has no line to rate.");
    VECDesignResult& r = GetResult();
    r.runTime = c.runTime;
    r.co2After = c.co2AfterDecarbonator;
    r.useDecarbonator = c.useDecarbonator;
    r.decarbonatorAfterWba = c.decarbonatorAfterWba;
    r.TakeCarried(c);
    return r.configurationFlag;
}

void VECDesign::PrepareFeed()
{
    IEXDesign::PrepareFeed();
    GetResult().feedCount = static_cast<int>(m_feed.feeds.size());
    GetResult().carriedCount = static_cast<int32_t>(m_feed.feeds.size());
    const VECBaseConfig& c = GetConfig();
    AdjustFeedForDecarbonation(m_liquid, c.useDecarbonator, c.decarbonatorAfterWba, c.co2AfterDecarbonator);
}

void VECDesign::Calculate()
{
    PrepareFeed();
    VECBaseConfig& c = GetConfig();
    m_quantities.assign(c.steps.size(), RegenerantQuantities{});
    for (std::size_t i = 0; i < c.steps.size(); ++i)
        if (c.steps[i] && !c.steps[i]->filters.empty())
            m_quantities[i] = ApplyStepRegenerantSpecification(*c.steps[i]);

    // The installed line's own run: its steps find the water their resins treat, the line the
    // cycle of the first exhausted.
    auto trial = MakeLineConfig(c);
    trial->grossFlow = LinkedValue(c.grossFlow.value, 0);
    trial->runTime = LinkedValue(0.0, 1);
    trial->grossThroughput = LinkedValue(0.0, 1);
    trial->grossFlowGiven = true;
    auto line = std::make_unique<VECLineDesign>(std::move(trial), MakeVEMessageManager(),
                                                std::make_unique<VECostCalculator>(*m_costs));
    line->SetFeedConfig(m_feed);
    try
    {
        line->Run();
    }
    catch (...)
    {
        // A line that stops on its input has judged its water and its arrangement first: those
        // warnings hold for the check too, which otherwise would show the water as clean until
        // a rating succeeds.
        RaiseLineMessages(*m_messages, line->GetActiveMessageTexts());
        throw;
    }
    m_passes = line->GetPasses();
    m_line = std::move(line);
    m_steps = m_line->GetSteps();
    // Each step's cycle: the flow and time it was rated with (the anion line regenerates in the
    // cation line's cycle), its smallest filter and all its resin.
    for (std::size_t i = 0; i < m_steps.size() && i < c.steps.size(); ++i)
    {
        const VEStep& step = *m_steps[i];
        const VEStepConfig& rated = step.GetConfig();
        double resin = 0.0;
        for (double v : step.GetResinVolumes())
            resin += v;
        c.steps[i]->cycle = {rated.cycleRinseFlow, rated.cycleRinseArea, rated.cycleRinseTime, resin};
        // The polisher runs the cycle its own rating found.
        if (dynamic_cast<const VEPolisherStepConfig*>(&rated))
            c.steps[i]->runTime = rated.runTime;
        // The ion concentrations of the water entering the cation or anion line that its weak
        // stage and both stages took up; the polisher's second one is the adaptor's.
        const auto* loads = dynamic_cast<const VECapacityCalculationParameter*>(rated.capacityParameters.get());
        if (const auto& limits = c.steps[i]->capacityParameters; limits && loads && i < 2)
        {
            limits->stepInputA = loads->parameterValue1;
            limits->stepInputB = loads->parameterValue2;
        }
    }

    // The line's figures are those of its run.
    const VEDesignFinalResult& run = m_line->GetDesignResult();
    VECDesignResult& r = GetResult();
    static_cast<VEDesignResult&>(r) = run.design;
    r.serviceTime = run.design.ownWaterTime;
    r.serviceBedVolumes = run.design.ownWaterBedVolumes;
    r.wasteBedVolumes = run.design.wasteWaterBedVolumes;

    // The line in service against its cycle: the operating cost per cycle spread over the net
    // water it delivers.
    m_performance = EvaluatePerformance(c.performance, r.runTime.value, r.netFlow, run.cost.operatingTotal,
                                        r.netThroughput);
}

const VECStep& VECDesign::GetCheckStep(std::size_t index) const
{
    const VECStep* step = index < m_steps.size() && m_steps[index] ? AsCheckStep(*m_steps[index]) : nullptr;
    if (!step)
        throw std::logic_error("The check has no rated step " + std::to_string(index + 1) + ".");
    return *step;
}

std::shared_ptr<VECStepResult> VECDesign::MakeStepResult(std::size_t index) const
{
    return GetCheckStep(index).CollectResult(*GetConfig().steps.at(index),
                                             index < m_quantities.size() ? m_quantities[index] : RegenerantQuantities{});
}

VECDesignFinalResult VECDesign::GetFinalResult() const
{
    if (!m_line)
        throw std::logic_error("The check has no rated line to report.");
    VECDesignFinalResult out;
    static_cast<VECDesignResult&>(out) = GetResult();
    out.costResult = m_line->GetDesignResult().cost;
    out.performance = m_performance;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        out.stepResults.push_back(MakeStepResult(i));
    out.ratingPasses = m_passes;
    return out;
}

void RaiseLineMessages(VECMessageManager& messages, const std::vector<std::string>& raised)
{
    static constexpr VECMessages kNotFromRating[] = {
        DIM_PRESSURE_LOSS_HIGH, REG_CONTACT_TIME_SHORT, REG_CONTACT_TIME_LONG, DIM_NO_LOAD_WAC,
        DIM_NO_LOAD_SAC, DIM_NO_LOAD_WBA, DIM_NO_LOAD_SBA, DIM_FREEBOARD_LOW,
        DIM_FREEBOARD_HIGH};
    std::vector<int32_t> ids;
    for (const messages::Message& m : messages.GetMessages())
        if (std::find(raised.begin(), raised.end(), m.text) != raised.end() &&
            std::find(std::begin(kNotFromRating), std::end(kNotFromRating), m.id) == std::end(kNotFromRating))
            ids.push_back(m.id);
    for (int32_t id : ids)
        messages.SetActive(id);
}

void KeepHintsWithoutFlow(VECMessageManager& messages)
{
    static constexpr VECMessages kWithoutFlow[] = {
        WA_NON_POLAR_ORGANICS,  WA_LOW_CARBONIC_HARDNESS,  WA_HIGH_WEAK_ANIONS,  WA_NOT_CONSISTENT,
        WA_NO_SILICA, WA_INPUT_MISSING, WA_TOC_ASSUMPTION, ARR_CONDUCTIVITY_CO2,
        ARR_NO_ALKALINITY,    RES_CONDUCTIVITY_NA,          DIM_OEM_RESPONSIBLE};
    std::vector<int32_t> judged;
    for (const messages::Message& m : messages.GetMessages())
        if (m.active && std::find(std::begin(kWithoutFlow), std::end(kWithoutFlow), m.id) == std::end(kWithoutFlow))
            judged.push_back(m.id);
    for (int32_t id : judged)
        messages.SetActive(id, false);
}

void RaiseTemperatureMessage(VECMessageManager& messages, const std::string& type, bool polisher)
{
    if (polisher)
    {
        if (type == "SAC")
            messages.SetActive(RES_TEMP_SAC_POLISHER);
    }
    else if (type == "SAC")
        messages.SetActive(RES_TEMP_SAC);
    else if (type == "WAC")
        messages.SetActive(RES_TEMP_WAC);
    else if (type == "SBA")
        messages.SetActive(RES_TEMP_SBA);
    else if (type == "WBA")
        messages.SetActive(RES_TEMP_WBA);
}

void RaisePerformanceMessages(VECMessageManager& messages, const VECPerformanceInput& input,
                              const VECPerformanceResult& result, const VECostResult& cost)
{
    const VECPerformanceMessages judged = JudgePerformance(input, result, cost.dailyGrossVolume, cost.capitalTotal);
    if (judged.critical)
        messages.SetActive(COST_PERFORMANCE_CRITICAL);
    if (judged.high)
        messages.SetActive(COST_PERFORMANCE_HIGH);
    if (judged.replaceResins)
        messages.SetActive(COST_REPLACE_RESINS);
}

void VECDesign::Evaluate()
{
    m_messages->SetMessageFlags(std::vector<uint32_t>(2, 0u));
    if (!m_line)
        return;
    // The engine's checks judge the same water, resins and regeneration.
    RaiseLineMessages(*m_messages, m_line->GetActiveMessageTexts());
    if (!(GetConfig().grossFlow.value > 0.0))
    {
        KeepHintsWithoutFlow(*m_messages);
        return;
    }
    JudgeAnionLoads();
    JudgeTemperatures();
    JudgeLiftBeds();
    RaisePerformanceMessages(*m_messages, GetConfig().performance, m_performance, m_line->GetDesignResult().cost);
}

// The anion line's silica and organic loads are judged over the line's cycle on its installed
// resins (the engine judges its resin over the anion line's own cycle): the caustic falls short
// of the silica when the level over the silica load is below the silica factor (the cation line's
// when the anion line carries none; without silica in the water there is no silica load to fall
// short of, and the level over it is no figure), and the organic load is high above the anion
// line's organic-load limit (none unless the line is given one: any organic load is then high).
void VECDesign::JudgeAnionLoads()
{
    m_messages->SetActive(DIM_CAUSTIC_SIO2, false);
    m_messages->SetActive(DIM_HIGH_ORGANIC_LOAD, false);
    const VECBaseConfig& config = GetConfig();
    if (m_steps.size() < 2 || config.steps.size() < 2)
        return;
    const VECStep& anion = GetCheckStep(1);
    const auto& own = config.steps[1]->capacityParameters;
    const auto& cation = config.steps[0]->capacityParameters;
    const double factor = own && own->hasSilicaFactor         ? own->silicaFactor
                          : cation && cation->hasSilicaFactor ? cation->silicaFactor
                                                              : 0.0;
    if (anion.GetSilicaSpec() > 0.0 && factor > anion.GetRmbSilicaSpec())
        m_messages->SetActive(DIM_CAUSTIC_SIO2);
    const double limit = own ? own->tocLimit : 0.0;
    if (anion.GetTocSpec() > limit)
        m_messages->SetActive(DIM_HIGH_ORGANIC_LOAD);
}

// Every resin stands a highest service temperature.
void VECDesign::JudgeTemperatures()
{
    for (std::size_t i = 0; i < m_steps.size(); ++i)
        GetCheckStep(i).CheckComponentTemperatures(*m_messages);
}

// A lift bed is judged as its two chambers, a third and two thirds of the installed bed in each
// filter, against the bed-depth limits of the line: the bed is summed from its chambers first.
void VECDesign::JudgeLiftBeds()
{
    const VECBaseConfig& config = GetConfig();
    for (std::size_t i = 0; i < m_steps.size() && i < config.steps.size(); ++i)
    {
        const VEStep& step = *m_steps[i];
        const VECCapacityCalculationParametersBase* P = config.steps[i]->capacityParameters.get();
        if (!P || P->process != "LB" || step.GetFilterUnits().empty())
            continue;
        const auto results = step.GetComponentResults();
        const VEComponentResult& C = *results.front();
        const double area = step.GetFilterUnits().front().GetFilter().GetResult()->area;
        if (!(area > 0.0))
            continue;
        const std::vector<double> beds = step.GetResinVolumes();
        if (beds.empty())
            continue;
        const double bed = beds.front();
        const double swollen = bed * (1.0 + C.swelling / 100.0);
        const double lowest = std::min(bed, swollen) / area;
        const double highest = std::max(bed, swollen) / area;
        const double n = C.filterCount >= 1 ? static_cast<double>(C.filterCount) : 1.0;
        for (double f : {kLiftBedSmallShare, kLiftBedLargeShare})
        {
            if (P->minBedHeight > lowest * f / n)
                m_messages->SetActive(DIM_BED_DEPTH_RATIO);
            if (highest * f / n > P->maxBedHeight)
                m_messages->SetActive(DIM_MAX_BED_DEPTH);
        }
    }
}

} // namespace iex::vec

#include <vnveccalc/VECDesign.h>

#include <vneengine/Regeneration.h>

#include <stdexcept>

namespace iex::vec
{

RegenerantQuantities ApplyStepRegenerantSpecification(VEStepConfig& step, const VECStepConfig& check)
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
    given.level = check.specificRegenerantAmount;
    given.solutionVolume = check.regenerantVolume;
    given.total = check.totalRegenerantAmount;
    const RegenerantQuantities q = ApplyRegenerantSpecification(check.regenerantSpecification, given, c,
                                                                RegenerantDensity(step.regenerant, c), resinVolume);
    step.specificConsumption = q.level;
    step.regeneration.specificConsumption = q.level;
    step.regeneration.amountInput.specificConsumption = q.level;
    return q;
}

VECDesign::VECDesign(std::unique_ptr<VECBaseConfig> config, RunTimeSearch search)
    : m_config(std::move(config)), m_search(search)
{
    if (!m_config || !m_config->line)
        throw std::invalid_argument("The check has no line to rate.");
}

std::unique_ptr<VEDesign> VECDesign::Run(double runTime) const
{
    auto design = std::make_unique<VEDesign>(MakeTrialConfig(*m_config->line, m_config->grossFlow, runTime),
                                             MakeVEMessageManager(),
                                             std::make_unique<VECostCalculator>(m_config->costs));
    design->SetFeedConfig(m_config->feed);
    design->Run();
    return design;
}

void VECDesign::Calculate()
{
    VEBaseConfig& line = *m_config->line;
    m_quantities.assign(line.steps.size(), RegenerantQuantities{});
    for (std::size_t i = 0; i < line.steps.size() && i < m_config->steps.size(); ++i)
    {
        VEStepConfig* step = line.steps[i].get();
        if (!step || step->filters.empty())
            continue;
        m_quantities[i] = ApplyStepRegenerantSpecification(*step, m_config->steps[i]);
    }

    // The cycle ends when the most loaded resin has taken up what it can hold. Always the same
    // first trial: the same line and water rate to the same figures to the last digit.
    const RunTimeRating rating = RateRunTime([&](double runTime) { return LineLoadRatio(*Run(runTime)); }, m_search);
    m_passes = rating.passes;
    m_design = Run(rating.runTime);

    // The line in service against the rated cycle: the operating cost per cycle spread over the
    // net water it delivers.
    const VEDesignFinalResult& r = m_design->GetDesignResult();
    m_performance = EvaluatePerformance(m_config->performance, r.design.runTime.value, r.design.netFlow,
                                        r.cost.operatingTotal, r.design.netThroughput);
}

VECDesignFinalResult VECDesign::GetFinalResult() const
{
    if (!m_design)
        throw std::logic_error("The check has no rated line to report.");
    VECDesignFinalResult out;
    const VEDesignFinalResult& r = m_design->GetDesignResult();
    out.line.design = r.design;
    out.line.cost = r.cost;
    for (const auto& step : r.steps)
    {
        if (!step)
            out.line.steps.push_back(nullptr);
        else if (const auto polisher = std::dynamic_pointer_cast<VEPolisherStepResult>(step))
            out.line.steps.push_back(std::make_shared<VEPolisherStepResult>(*polisher));
        else
            out.line.steps.push_back(std::make_shared<VEStepResult>(*step));
    }
    out.regenerants = m_quantities;
    out.performance = m_performance;
    out.ratingPasses = m_passes;
    return out;
}

} // namespace iex::vec

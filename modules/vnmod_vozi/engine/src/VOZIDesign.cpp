/*
 * Wraps one closed-circuit pass into a design run and gathers its outcome in a flat result record.
 * The constructor checks the configuration and keeps the reason, applies membrane ageing and hands
 * the feed to the pass. A run then either reports that reason or lets the pass calculate and
 * copies its figures, stage slots and cycle records. The result also stays in the object, and the
 * liquid accessors read straight from the pass.
 */
#include <vnvoziengine/VOZIDesign.h>

#include <cmath>
#include <map>

namespace {

bool IsFraction(double r)
{
    return r > 0.0 && r < 1.0 && std::isfinite(r);
}

} // namespace

// Returns the first reason met. Conditions of the form !(x > 0) also reject a NaN, which x <= 0
// would let through.
std::string VOZIDesign::ValidateConfig(const VOZIDesignConfig& config)
{
    const VOZIPassConfig& p = config.pass;
    if (!IsFraction(p.ccRecovery))
        return "The closed-circuit recovery must lie above 0 % and below 100 %.";
    if (!IsFraction(p.pfRecovery))
        return "The plug-flow recovery must lie above 0 % and below 100 %.";
    if (p.stage.vesselCount <= 0)
        return "The closed-circuit pass needs at least one pressure vessel.";
    if (p.stage.elementCount <= 0 || p.elements.empty())
        return "The pressure vessels of the closed-circuit pass hold no element.";
    if (p.cycleCountRounded < 1)
        return "The closed-circuit sequence needs at least one cycle.";
    // The pass spreads the closed-circuit permeate over the count minus 1, so several cycles need
    // a count above 1; a single cycle is exempt.
    if (p.cycleCountRounded > 1 && !(p.cycleCount > 1.0))
        return "The cycle count of the closed-circuit sequence must exceed 1.";
    if (!(p.ccPermeateFlow > 0.0) || !(p.pfPermeateFlow > 0.0) || !(p.recirculationFlow > 0.0))
        return "The flows of the closed-circuit sequence must be above 0; calculate the cycle parameters first.";
    if (!(config.feed.temperature.GetCelsius() > 0.0))
        return "The feed temperature must lie above 0 °C.";
    if (!(config.feed.ph > 0.0 && config.feed.ph < 14.0))
        return "The feed pH must lie above 0 and below 14.";
    if (p.adjustPh && !(p.targetPh > 0.0 && p.targetPh < 14.0))
        return "The target pH must lie above 0 and below 14.";
    return {};
}

VOZIDesign::VOZIDesign(const VOZIDesignConfig& config)
    : m_feed(config.feed), m_pass(config), m_blendingFlow(config.blendingFlow)
{
    // An invalid configuration does not throw here: the reason waits for Run. The pass is already
    // built at this point, whatever the verdict.
    m_invalid = ValidateConfig(config);
    // The pass's own calculation does not work out the ageing factor, so it has to be set before
    // the first run.
    m_pass.ApplyAgeingFactor();
    m_pass.SetFeed(m_feed);
}

VOZIDesignResult& VOZIDesign::Run(VOZIDesignResult& out)
{
    ClearResults();
    if (!m_invalid.empty())
    {
        m_result.failed = true;
        m_result.failureReason = m_invalid;
        m_result.pass.failed = true;
        m_result.pass.failureReason = m_invalid;
    }
    else
    {
        m_pass.Calculate();
        BuildResults();
    }
    // A copy, so GetResult still answers after the caller changes its record.
    out = m_result;
    return out;
}

void VOZIDesign::BuildResults()
{
    const VOZIPassResult& p = m_pass.GetResult();
    m_result.feedFlow = p.feedFlow;
    m_result.concentrateFlow = p.concentrateFlow;
    m_result.productFlow = p.productFlow;
    const double in = m_result.feedFlow + m_blendingFlow;
    // The blended water counts as feed: 100 m3/h feed, 10 blended and 88 product give 80 %.
    m_result.recovery = in > 0.0 ? m_result.productFlow / in * 100.0 : 0.0;
    m_result.elementList = BuildElementList();
    m_result.failed = m_result.failed || p.failed;
    m_result.failureReason = p.failureReason;
    m_result.pass = p;
    m_result.stages.clear();
    m_result.elements.clear();
    for (int slot = 0; slot < 4; ++slot)
    {
        const VOZIStageState& s = m_pass.GetStage(slot);
        m_result.stages.push_back(s.result);
        // Slots follow one another without separators; a slot with no captured elements adds
        // nothing to the list.
        for (const auto& e : s.elementResults)
            m_result.elements.push_back(e);
    }
    m_result.cycles = m_pass.GetCycles();
}

std::string VOZIDesign::BuildElementList() const
{
    const ROStageConfig& c = m_pass.GetConfig().stage;
    std::map<std::string, int> counts;
    // Groups of the same type add up, and the map sorts the types, so group order does not change
    // the text. Groups A of 5 and B of 2 in 6 vessels give "A:30;B:12".
    for (const auto& g : c.groups)
        if (!g.elementType.empty())
            counts[g.elementType] += g.count * c.vesselCount;
    std::string text;
    for (const auto& [type, count] : counts)
    {
        if (!text.empty())
            text += ";";
        text += type + ":" + std::to_string(count);
    }
    return text;
}

const Liquid* VOZIDesign::GetCycleConcentrate(int n) const
{
    const auto& cycles = m_pass.GetCycles();
    if (n < 1 || n > static_cast<int>(cycles.size()))
        return nullptr;
    // Points into the pass's records: a further run can overwrite or move what it points to.
    return &cycles[static_cast<size_t>(n - 1)].concentrate;
}

const Liquid* VOZIDesign::GetElementLiquids(int slot, int n) const
{
    if (slot < 0 || slot > 3)
        return nullptr;
    const VOZIStageState& s = m_pass.GetStage(slot);
    if (n < 1 || n > static_cast<int>(s.elementLiquids.size()))
        return nullptr;
    // First of three consecutive liquids, in the order feed, concentrate, permeate.
    return s.elementLiquids[static_cast<size_t>(n - 1)].data();
}

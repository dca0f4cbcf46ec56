#include <vnproject/groups/FeedCalculation.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace
{

void RequireUsableFlow(double flow, std::size_t feed)
{
    if (!(flow >= 0.0) || !std::isfinite(flow))
        throw std::invalid_argument("The flow rate of feed " + std::to_string(feed) +
                                    " must be a number not below zero (" + std::to_string(flow) + ").");
}

// An analysis used as entered must not hold negative concentrations.
void RequireNonNegativeIons(const Ions& ions, const char* water)
{
    for (int i = 0; i < Ions::Count; ++i)
    {
        const double v = ions.Entry(i).value;
        if (v < 0.0 || std::isnan(v))
            throw std::invalid_argument(std::string("The concentration of ") + Ions::EntryKey(i) +
                                        " in the " + water + " must not be negative (" + std::to_string(v) +
                                        ").");
    }
}

void UpdateDerived(Liquid& l)
{
    l.UpdateMglIons();
    l.UpdateTds();
    l.UpdateIonicStrength();
    l.CalculateOsmoticPressure();
    l.CalculateConductivity();
    l.CalculateCalciumMagnesiumPpm();
    l.CalculateStrontiumPpm();
    l.CalculateBariumPpm();
}

} // namespace

void RecalculateLiquid(Liquid& liquid, bool keepPh, bool calculateCo2, bool balance, bool balancePh,
                       const Temperature& temperature)
{
    liquid.temperature = temperature;
    if (balance)
    {
        liquid.BalanceIons(balancePh);
    }
    else
    {
        liquid.meql.naPlus.value = 0.0;
        liquid.meql.clPlus.value = 0.0;
    }
    liquid.UpdateTds();
    liquid.UpdateIonicStrength();
    liquid.CalculateIonGroupSums();
    if (!keepPh && liquid.HasHydrogenOrHydroxide())
        liquid.ph = liquid.meql.CalculatePhFromHydrogenOrHydroxide();
    if (calculateCo2)
        liquid.CalculateCo2();
    liquid.UpdateMglIons();
    liquid.CalculateConductivity();
    liquid.UpdateIonicStrength();
    liquid.CalculateOsmoticPressure();
    liquid.CalculateCalciumMagnesiumPpm();
    liquid.CalculateStrontiumPpm();
    liquid.CalculateBariumPpm();
    liquid.UpdateMglIons();
}

FeedCalculation::FeedCalculation(const FeedConfig& config, FeedResult result)
    : m_calculateBlend(config.calculateBlend), m_takeEnteredSolids(config.takeEnteredSolids),
      m_feeds(config.feeds), m_blendInput(config.blendInput), m_initialFlowRate(config.initialFlowRate),
      m_balanceTolerance(config.balanceTolerance), m_a2A1a2Limit(config.a2A1a2Limit),
      m_khGscLimit(config.khGscLimit), m_result(std::move(result))
{
}

void FeedCalculation::Calculate()
{
    const std::size_t n = m_feeds.size();

    // An empty blend analysis can only be the mix of the feeds.
    if (!(m_blendInput.liquid.meql.SumCations() > 0.0) && !(m_blendInput.liquid.meql.SumAnions() > 0.0))
        m_calculateBlend = true;
    m_calculateBlend = m_calculateBlend && n > 1;
    m_result.blended = m_calculateBlend;

    if (n > 1)
        m_result.unitSets.push_back(m_blendInput.units);
    for (const auto& feed : m_feeds)
        m_result.unitSets.push_back(feed.units);

    for (auto& feed : m_feeds)
        if (feed.config.oneUnitForAllIons)
            feed.liquid.enteredIons.SetCommonUnit();

    for (const auto& feed : m_feeds)
        m_result.feedLiquids.push_back(feed.liquid);

    for (std::size_t i = 0; i < n; ++i)
    {
        Liquid& liquid = m_result.feedLiquids[i];
        if (m_feeds[i].flowRateNeedsInit)
            liquid.flowRate = m_initialFlowRate;
        RequireUsableFlow(liquid.flowRate, i + 1);
    }

    for (auto& liquid : m_result.feedLiquids)
        liquid.ApplyInputMode();

    for (std::size_t i = 0; i < n; ++i)
    {
        const PerLiquidInput& feed = m_feeds[i];
        Liquid& liquid = m_result.feedLiquids[i];
        liquid.calculationConfig = feed.config;
        RecalculateLiquid(liquid, feed.config.keepPh, feed.config.calculateCo2, feed.config.balanceAuto,
                          feed.config.balancePh, feed.liquid.temperature);
    }

    double total = 0.0;
    for (const auto& liquid : m_result.feedLiquids)
        total += liquid.flowRate;
    m_result.blend.flowRate = total;

    // Without any flow the feeds have no shares to weigh them by: they count equally, so the
    // blend is their mean and never the sum of their ions.
    m_result.flowFractions.push_back(100.0);
    for (const auto& liquid : m_result.feedLiquids)
        m_result.flowFractions.push_back(total > 0.0 ? liquid.flowRate / total * 100.0
                                                     : 100.0 / static_cast<double>(n));

    MixFeeds();

    Liquid& blend = m_result.blend;
    if (m_calculateBlend)
    {
        // A mixed blend is at the flow-weighted temperature of its feeds. The temperature stored
        // for the blend is only the one of the last calculation (or a starting value) and would
        // design the plant at a water temperature that no feed delivers; a temperature typed for
        // the blend stands where its analysis is taken as entered (below).
        // Its CO2 is the mixed CO2 of the feeds where its pH came from that CO2 and the mixed
        // bicarbonate: worked out again from that pH, the CO2 of a blend with scarce bicarbonate
        // would come back as a fraction of itself (1 mmol/l beside 0.001 meq/l as 0.05).
        blend.calculationConfig = m_blendInput.config;
        const Temperature mixed = blend.temperature;
        const bool phFromHydrogen = !m_blendInput.config.keepPh && blend.HasHydrogenOrHydroxide();
        const bool keepMixedCo2 = m_blendPhFromCarbonate && !phFromHydrogen;
        RecalculateLiquid(blend, m_blendInput.config.keepPh, m_blendInput.config.calculateCo2 && !keepMixedCo2,
                          m_blendInput.config.balanceAuto, m_blendInput.config.balancePh, mixed);
    }
    else
    {
        RequireNonNegativeIons(m_blendInput.liquid.meql, "blend analysis");
        const double flowRate = blend.flowRate;
        const double ph = blend.ph;
        blend = m_blendInput.liquid;
        blend.flowRate = flowRate;
        blend.ph = ph;
        if (m_blendInput.config.balanceAuto)
            blend.BalanceIons(m_blendInput.config.balancePh);
    }

    blend.CalculateIonGroupSums();
    for (auto& liquid : m_result.feedLiquids)
        liquid.CalculateSummaryRatios();
    blend.CalculateSummaryRatios();

    m_result.balancedBlend = blend;
    UpdateDerived(blend);

    Liquid& balanced = m_result.balancedBlend;
    balanced.meql.na += balanced.meql.naPlus;
    balanced.meql.cl += balanced.meql.clPlus;
    UpdateDerived(balanced);

    m_result.waterType = n == 1 ? m_feeds.front().waterType : m_blendInput.waterType;

    if (m_takeEnteredSolids)
    {
        const Liquid& source = n == 1 ? m_feeds.front().liquid : m_blendInput.liquid;
        blend.tss = source.tss;
        blend.turbidity = source.turbidity;
        blend.toc = source.toc;
    }
}

void FeedCalculation::MixFeeds()
{
    Liquid& blend = m_result.blend;
    double temperature = 0.0;
    double meanPh = 0.0;
    const std::size_t fractions = m_result.flowFractions.empty() ? 0 : m_result.flowFractions.size() - 1;
    const std::size_t count = std::min(m_result.feedLiquids.size(), fractions);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Liquid& feed = m_result.feedLiquids[i];
        const double f = m_result.flowFractions[i + 1] / 100.0;
        blend.meql += ScaleIons(f, feed.meql);
        blend.toc += f * feed.toc;
        temperature += f * feed.temperature.GetCelsius();
        meanPh += f * feed.ph;
    }
    blend.temperature = Temperature(temperature, Temperature::Celsius);
    m_blendPhFromCarbonate = false;
    if (!m_calculateBlend)
    {
        blend.ph = meanPh;
    }
    else
    {
        blend.enteredIons = blend.meql;
        blend.CalculatePh();
        m_blendPhFromCarbonate = blend.ph > 0.0;
    }
    if (blend.ph <= 0.0)
        blend.ph = meanPh;
    blend.UpdateMglIons();
    blend.CalculateCalciumMagnesiumPpm();
    blend.CalculateStrontiumPpm();
    blend.CalculateBariumPpm();
}

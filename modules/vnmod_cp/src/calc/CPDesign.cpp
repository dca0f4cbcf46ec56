#include <vnmod_cp/CPDesign.h>

#include <cmath>

namespace iex::cp
{

namespace
{
double Positive(double x) { return std::isfinite(x) && x > 0.0 ? x : 0.0; }
} // namespace

double CationLoadOf(const Liquid& water)
{
    const Ions& m = water.meql;
    double sum = 0.0;
    for (const IonValue* ion : {&m.ca, &m.mg, &m.na, &m.k, &m.nh4, &m.fe2, &m.mn, &m.sr, &m.ba})
        sum += Positive(ion->value);
    return sum;
}

double HardnessLoadOf(const Liquid& water)
{
    const Ions& m = water.meql;
    double sum = 0.0;
    for (const IonValue* ion : {&m.ca, &m.mg, &m.fe2, &m.mn, &m.sr, &m.ba})
        sum += Positive(ion->value);
    return sum;
}

CPPrimSacStep::CPPrimSacStep(std::shared_ptr<CPPrimSacStepConfig> config, std::shared_ptr<CPPrimSacStepResult> result)
    : m_config(std::move(config)), m_result(std::move(result))
{
}

void CPPrimSacStep::CalculateLoad(const Liquid& feed)
{
    SetLoad(CationLoadOf(feed), HardnessLoadOf(feed), feed.temperature.GetCelsius());
}

void CPPrimSacStep::SetLoad(double cations, double hardness, double temperature)
{
    CPPrimaryCationInput& in = m_config->filter;
    in.cationLoad = cations;
    in.hardness = hardness;
    in.temperature = std::isfinite(temperature) ? temperature : 25.0;
    const double bw = m_config->backwashTemperature;
    in.regeneration.backwashTemperature = std::isfinite(bw) && bw > 0.0 ? bw : in.temperature;
}

void CPPrimSacStep::CalculateStep(double flow, double bedRunTime)
{
    CPPrimaryCationInput& in = m_config->filter;
    in.flow = flow;
    in.runTime = m_config->runTime > 0.0 ? m_config->runTime : bedRunTime;
    in.leakage = m_config->leakageMax / 100.0;
    m_result->filter = CalculatePrimaryCation(in);
    m_result->throughputVolume = m_result->filter.throughputVolume;
}

CPDesign::CPDesign(std::unique_ptr<CPConfig> config, std::unique_ptr<MBMessageManager> messages,
                   std::unique_ptr<IIEXCostCalculator> costs)
    : MBDesign(std::move(config), std::move(messages), std::move(costs))
{
}

void CPDesign::Calculate()
{
    // The bed was coupled to the filter's leakage and capacity when the design was built: neither
    // depends on how the filter is sized, so the bed runs first and fixes the gross flow and run
    // time the filter is sized for.
    MBDesign::Calculate();
    if (!m_primary || !GetCPConfig().usePrimaryCation)
        return;
    m_primary->CalculateLoad(GetFeedResult().blend);
    m_primary->CalculateStep(GetResult().grossFlow.value, GetResult().runTime.value);
}

} // namespace iex::cp

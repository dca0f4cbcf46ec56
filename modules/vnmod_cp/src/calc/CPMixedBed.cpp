#include <vnmod_cp/CPMixedBed.h>

#include <algorithm>
#include <cmath>

namespace iex::cp
{

CPMBStep::CPMBStep(std::shared_ptr<CPMBStepConfig> config, std::shared_ptr<CPMBStepResult> result)
    : MBStep(config, result), m_cpConfig(std::move(config)), m_cpResult(std::move(result))
{
}

CPMBSacComponent::CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config,
                                   std::shared_ptr<MBComponentResult> result)
    : MBSacComponent(config, std::move(result)), m_cpConfig(std::move(config))
{
}

void CPMBSacComponent::SetPrimary(double leakagePercent, double capacity)
{
    CPMBSacComponentConfig& c = *m_cpConfig;
    c.primaryLeakageMax = std::isfinite(leakagePercent) ? std::clamp(leakagePercent, 0.0, 100.0) : 0.0;
    c.primaryCapacity = std::isfinite(capacity) && capacity > 0.0 ? capacity : 0.0;
    const double factor = c.primaryCapacityFactor;
    c.primaryCapacityThreshold =
        c.primaryCapacity > 0.0 && std::isfinite(factor) && factor > 0.0 ? factor * c.primaryCapacity : 0.0;
}

void CPMBStep::SetPrimaryCationLeakage(double percent)
{
    const double p = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    m_cpConfig->primaryLeakageMax = p;
    m_cpConfig->cationShare = p / 100.0;
    for (const auto& filter : GetFilters())
        for (const auto& compartment : filter->GetCompartments())
            compartment->GetConfig().cationLoadFactor = p / 100.0;
}

void CPMBStep::SetStepGrossWater(double flow)
{
    m_cpResult->throughputVolume = flow * m_cpConfig->runTime;
}

} // namespace iex::cp

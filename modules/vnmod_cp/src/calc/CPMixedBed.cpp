#include <vnmod_cp/CPMixedBed.h>

#include <algorithm>
#include <cmath>

namespace iex::cp
{

CPMBStep::CPMBStep(std::shared_ptr<CPMBStepConfig> config, std::shared_ptr<CPMBStepResult> result)
    : MBStep(config, result), m_cpConfig(std::move(config)), m_cpResult(std::move(result))
{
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

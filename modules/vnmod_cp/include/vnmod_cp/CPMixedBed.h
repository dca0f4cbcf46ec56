#pragma once
// The mixed bed of a condensate polisher: the mixed bed's own step and its regeneration, with what
// a primary cation filter ahead of it changes. Only the filter's permitted leakage of the
// condensate's cations reaches the bed's cation resin and, taken off it in the regeneration, the
// bed's waste. No GUI code.
#include <vnmod_mb/MBDesign.h>

#include <memory>

namespace iex::cp
{

struct CPMBStepConfig : MBStepConfig
{
    double runTime = 0.0;           // h, the bed's run time
    double primaryLeakageMax = 0.0; // %, the primary filter's permitted leakage (0: none ahead)
};

struct CPMBStepResult : MBStepResult
{
    double throughputVolume = 0.0; // m3 treated in one run
};

class CPMBStep : public MBStep
{
public:
    CPMBStep(std::shared_ptr<CPMBStepConfig> config, std::shared_ptr<CPMBStepResult> result);

    CPMBStepConfig& GetCPConfig() { return *m_cpConfig; }
    CPMBStepResult& GetCPResult() { return *m_cpResult; }

    // The primary filter's permitted leakage (% of the condensate's cations): the share of them
    // that the bed's cation resin takes up and its regeneration sends to the waste.
    void SetPrimaryCationLeakage(double percent);
    // The water one run treats at the given flow (m3/h) over the bed's run time.
    void SetStepGrossWater(double flow);

private:
    std::shared_ptr<CPMBStepConfig> m_cpConfig;
    std::shared_ptr<CPMBStepResult> m_cpResult;
};

} // namespace iex::cp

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

// The bed's cation resin behind a primary cation filter: it sees only the filter's leakage and is
// credited with a share of the filter resin's capacity.
struct CPMBSacComponentConfig : MBComponentConfig
{
    double primaryLeakageMax = 0.0;     // %, the primary filter's permitted leakage
    double primaryCapacity = 0.0;       // eq/l, the primary resin's operating capacity
    double primaryCapacityFactor = 0.8; // share of it the bed's cation resin is credited with
};

class CPMBSacComponent : public MBSacComponent
{
public:
    CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config, std::shared_ptr<MBComponentResult> result);

    CPMBSacComponentConfig& GetCPConfig() { return *m_cpConfig; }
    // The primary filter's leakage (%) and its resin's capacity (eq/l): a loading of the bed's
    // resin below the credited share of that capacity is raised to it.
    void SetPrimary(double leakagePercent, double capacity);

private:
    std::shared_ptr<CPMBSacComponentConfig> m_cpConfig;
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

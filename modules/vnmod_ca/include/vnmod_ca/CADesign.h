#pragma once
// The chlor-alkali brine purification design: one cation step of chelating resin in a filter of
// one or more compartments. The tree (design, step, filter, compartment, resin component) runs
// top down and sums bottom up; the step component works out the regenerant and conditioning
// quantities and the step recalculates its regeneration sequence. GUI-free.

#include <vnmod_ca/CAMessageSettings.h>
#include <vnmod_ca/RegSeqCalculation.h>

#include <vncommon/report/BedExpansionI.h>

#include <vncore/FeedRecords.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/Temperature.h>
#include <vnproject/groups/RegSeqStep.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class BedExpansionI;

namespace ca
{

// Rounds up to a multiple of step; a value less than 1e-13 above a whole number counts as that
// number, a step of 0 gives 0.
double RoundUpTo(double value, double step);

struct CycleValues
{
    double cycleTimeCaMg = 0.0, cycleTimeSr = 0.0, cycleTimeBa = 0.0;         // h
    double throughputCaMg = 0.0, throughputSr = 0.0, throughputBa = 0.0;      // m3
    double throughputBvCaMg = 0.0, throughputBvSr = 0.0, throughputBvBa = 0.0; // m3 per l of resin
    double loadCaMg = 0.0, loadSr = 0.0, loadBa = 0.0;                        // g (ppm x m3)
};

struct CapacitySetting
{
    iex::OperatingCapacity model;
    bool manualOverwrite = false;
    double manualValue = 0.0;
};

struct CAComponentInput
{
    double velocity = 0.0, filterArea = 0.0;
    double caMgContent = 0.0, srContent = 0.0, baContent = 0.0; // ppm
    Temperature temperature{20.0, Temperature::Celsius};
    double ph = 0.0, grossFlow = 0.0, specificFlow = 0.0, viscosity = 0.0;
};

struct CAComponentConfig
{
    std::string resinType;
    CapacitySetting capacityCaMg, capacitySr, capacityBa;
    double pressureDropCoefficient = 1.0;
    double srEndPoint = 0.0, baEndPoint = 0.0;
    double volumeRoundingStep = 25.0;
    std::shared_ptr<const BedExpansionI> bedExpansion;
};

struct CAComponentResult : CycleValues
{
    std::string resinType;
    double resinVolume = 0.0; // l
    double operatingCapacityCaMg = 0.0, operatingCapacitySr = 0.0, operatingCapacityBa = 0.0; // g/l
    double bedDepthCalculated = 0.0, bedDepth = 0.0, bedDepthDelivered = 0.0;              // mm
    double pressureDrop = 0.0;
};

class CAComponent
{
public:
    // The configuration is shared with every copy, and so is the result made here: a copy of a
    // component sees what the component calculates.
    explicit CAComponent(CAComponentConfig config)
        : m_config(std::make_shared<CAComponentConfig>(std::move(config))),
          m_result(std::make_shared<CAComponentResult>())
    {
    }
    void SetInput(const CAComponentInput& input);
    void Calculate();
    void CalculateCapacityCaMg();
    void CalculateCapacitySr();
    void CalculateCapacityBa();
    const CAComponentResult& GetResult() const { return *m_result; }
    const CAComponentConfig& GetConfig() const { return *m_config; }

private:
    double Capacity(CapacitySetting& setting, const char* extraName, double extraValue);
    std::shared_ptr<CAComponentConfig> m_config;
    std::shared_ptr<CAComponentResult> m_result;
    CAComponentInput m_input;
};

struct CACompartmentInput
{
    double velocity = 0.0, viscosity = 0.0;
    bool useInert = false;
    double filterArea = 0.0, ph = 0.0;
    Temperature temperature{20.0, Temperature::Celsius};
    double caMgContent = 0.0, srContent = 0.0, baContent = 0.0;
    double grossFlow = 0.0, specificFlow = 0.0;
};

struct CACompartmentConfig
{
    double inertVolume = 0.0;               // l
    double freeboardRatio = 80.0;           // %
    double cylinderHeightRoundingStep = 50; // mm
    double inertFreeboard = 1.0;
};

struct CACompartmentResult : CycleValues
{
    double pressureDrop = 0.0, resinVolume = 0.0, inertVolume = 0.0, inertBedDepth = 0.0;
    double totalBedDepth = 0.0, cylindricalHeight = 0.0, freeboardHeight = 0.0, freeboardRatio = 0.0;
};

class CACompartment
{
public:
    CACompartment(CACompartmentConfig config, std::vector<CAComponent> components)
        : m_config(std::make_shared<CACompartmentConfig>(config)), m_result(std::make_shared<CACompartmentResult>()),
          m_components(std::move(components))
    {
    }
    void SetInput(const CACompartmentInput& input);
    void Calculate();
    const CACompartmentResult& GetResult() const { return *m_result; }
    const CACompartmentConfig& GetConfig() const { return *m_config; }
    const std::vector<CAComponent>& GetComponents() const { return m_components; }
    void AddComponent(const CAComponent& component) { m_components.push_back(component); }

private:
    std::shared_ptr<CACompartmentConfig> m_config;
    std::shared_ptr<CACompartmentResult> m_result;
    std::vector<CAComponent> m_components;
    CACompartmentInput m_input;
};

struct CAStepInput
{
    double grossFlow = 0.0, viscosity = 0.0, specificFlow = 0.0;
    Temperature temperature{20.0, Temperature::Celsius};
    double caMgContent = 0.0, srContent = 0.0, baContent = 0.0, ph = 0.0;
};

struct CAFilterConfig
{
    double innerDiameter = 0.0; // mm
    bool useInert = false;
};

struct CAFilterResult : CycleValues
{
    double area = 0.0, velocity = 0.0, pressureDrop = 0.0, cylindricalHeight = 0.0, resinVolume = 0.0;
};

class CAFilter
{
public:
    CAFilter(CAFilterConfig config, std::vector<CACompartment> compartments)
        : m_config(std::make_shared<CAFilterConfig>(config)), m_result(std::make_shared<CAFilterResult>()),
          m_compartments(std::move(compartments))
    {
    }
    void SetInput(const CAStepInput& input);
    void DimensionFilter();
    void CalculateCompartments();
    const CAFilterResult& GetResult() const { return *m_result; }
    const CAFilterConfig& GetConfig() const { return *m_config; }
    const std::vector<CACompartment>& GetCompartments() const { return m_compartments; }
    void AddCompartment(const CACompartment& compartment) { m_compartments.push_back(compartment); }

private:
    std::shared_ptr<CAFilterConfig> m_config;
    std::shared_ptr<CAFilterResult> m_result;
    CAStepInput m_input;
    std::vector<CACompartment> m_compartments;
};

// One chemical of the step component: the regenerant or the conditioning chemical.
struct ChemicalConfig
{
    std::string chemical;
    double dose = 0.0; // kg per m3 of resin
    bool progressive = false;
    double firstShare = 100.0;                    // %
    double applied1 = 0.0, applied2 = 0.0;        // % of the applied solutions
    double stock = 0.0;                           // % of the delivered chemical
};

struct ChemicalResult
{
    double share1 = 0.0, share2 = 0.0;
    double total = 0.0, amount1 = 0.0, amount2 = 0.0;            // kg
    double appliedVolume1 = 0.0, appliedVolume2 = 0.0;           // l
    double stockVolume1 = 0.0, stockVolume2 = 0.0;               // l
    double dilutionWater1 = 0.0, dilutionWater2 = 0.0;           // l
};

struct CAStepComponentConfig
{
    ChemicalConfig regenerant;
    ChemicalConfig conditioning;
};

struct CAStepComponentResult
{
    ChemicalResult regenerant;
    ChemicalResult conditioning;
    // Why a chemical could not be worked out; its quantities then stay 0.
    std::vector<std::string> problems;
};

class CAStepComponent
{
public:
    explicit CAStepComponent(CAStepComponentConfig config)
        : m_config(std::make_shared<CAStepComponentConfig>(std::move(config))),
          m_result(std::make_shared<CAStepComponentResult>())
    {
    }
    void SetInput(double resinVolume);
    void CalculateRegenerant();
    void CalculateConditioning();
    const CAStepComponentResult& GetResult() const { return *m_result; }
    const CAStepComponentConfig& GetConfig() const { return *m_config; }

private:
    void CalculateChemical(const ChemicalConfig& config, ChemicalResult& result);
    std::shared_ptr<CAStepComponentConfig> m_config;
    std::shared_ptr<CAStepComponentResult> m_result;
    double m_resinVolume = 0.0;
};

struct CAStepConfig
{
    std::vector<RegSeqStep> regSeqSteps;
    double backwashSafetyFactor = 1.0;
    Temperature backwashTemperature{20.0, Temperature::Celsius};
};

struct CAStepResult : CycleValues
{
    double resinVolume = 0.0;
    std::vector<RegSeqStep> regSeqSteps;
    std::map<std::string, double> regSeqSums; // medium -> m3
    std::vector<std::string> problems;
};

class CAStep
{
public:
    CAStep(CAStepConfig config, std::vector<CAFilter> filters, std::vector<CAStepComponent> stepComponents)
        : m_config(std::make_shared<CAStepConfig>(std::move(config))), m_result(std::make_shared<CAStepResult>()),
          m_filters(std::move(filters)), m_stepComponents(std::move(stepComponents))
    {
    }
    void SetInput(const CAStepInput& input);
    void Calculate();
    void CalculateRegenerationSequence();
    RegSeqStepInput MakeRegSeqStepInput(const std::string& type) const;
    const CAStepResult& GetResult() const { return *m_result; }
    const CAStepConfig& GetConfig() const { return *m_config; }
    const std::vector<CAFilter>& GetFilters() const { return m_filters; }
    const std::vector<CAStepComponent>& GetStepComponents() const { return m_stepComponents; }
    void AddFilter(const CAFilter& filter) { m_filters.push_back(filter); }
    void AddStepComponent(const CAStepComponent& component) { m_stepComponents.push_back(component); }

private:
    std::shared_ptr<CAStepConfig> m_config;
    std::shared_ptr<CAStepResult> m_result;
    std::vector<CAFilter> m_filters;
    std::vector<CAStepComponent> m_stepComponents;
    CAStepInput m_input;
};

// The brine as the design reads it.
struct CAFeed
{
    Temperature temperature{20.0, Temperature::Celsius};
    double naclGramsPerLitre = 0.0;
    double caMgMgPerLitre = 0.0, srMgPerLitre = 0.0, baMgPerLitre = 0.0;
    double ph = 7.0;
};

struct CADesignConfig
{
    double grossFlow = 0.0;    // m3/h
    double specificFlow = 0.0; // BV/h
    double viscosity = 0.0;    // mPa s, used when > 0 and not marked for recalculation
    bool viscosityManual = false;
    double density = 0.0;      // kg/l, the brine's measured density: used when > 0 and entered
    bool densityEntered = false;
    CAFeed feed;
    // The warn levels and the inputs the message checks compare; the feed values among them are
    // taken from the design's own first feed when the checks run.
    CACheckInput checks;
};

struct CADesignResult : CycleValues
{
    double viscosity = 0.0; // mPa s
    double density = 0.0;   // kg/l
    double caMgContent = 0.0, srContent = 0.0, baContent = 0.0; // ppm
};

class CADesign
{
public:
    CADesign(CADesignConfig config, std::vector<CAStep> steps) : m_config(config), m_steps(std::move(steps)) {}
    // The project's feed waters: with them the design first completes the brine and blends it
    // into the design feed, and takes its temperature, pH and hardness contents from that blend.
    void SetFeedConfig(FeedConfig feed) { m_feedConfig = std::move(feed); }
    void Calculate();
    double CalculateViscosity() const;
    const CADesignResult& GetResult() const { return m_result; }
    const std::vector<CAStep>& GetSteps() const { return m_steps; }
    void AddStep(const CAStep& step) { m_steps.push_back(step); }
    // Empty until a design with feed waters has calculated.
    const FeedResult& GetFeedResult() const { return m_feedResult; }
    bool HasFeedResult() const { return m_feedConfig.has_value(); }
    // The hints and warnings that apply, set by the last step of Calculate; empty before.
    const std::set<int>& GetActiveMessages() const { return m_activeMessages; }

private:
    void RunSteps();
    void CheckMessages();
    CADesignConfig m_config;
    std::vector<CAStep> m_steps;
    CADesignResult m_result;
    std::optional<FeedConfig> m_feedConfig;
    FeedResult m_feedResult;
    std::set<int> m_activeMessages;
};

} // namespace ca

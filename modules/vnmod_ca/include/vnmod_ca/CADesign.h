#pragma once
// The chlor-alkali brine purification design: one cation step of chelating resin in a filter of
// one or more compartments. The tree (design, step, filter, compartment, resin component) runs
// top down and sums bottom up; the step component works out the regenerant and conditioning
// quantities and the step recalculates its regeneration sequence. GUI-free.

#include <vnmod_ca/BrineProperties.h>
#include <vnmod_ca/CAMessageSettings.h>

#include <vncommon/messages/CAMessages.h>
#include <vncommon/messages/MessageManager.h>
#include <vnmod_ca/RegSeqCalculation.h>

#include <vncommon/report/BedExpansionI.h>

#include <vneengine/Filter.h>
#include <vneengine/Multistep.h>
#include <vneengine/Regeneration.h>

#include <vncore/FeedRecords.h>
#include <vncore/OperatingCapacity.h>
#include <vncore/Temperature.h>
#include <vnproject/groups/RegSeqStep.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace ca
{

// Rounds up to a multiple of step; a value less than 1e-13 above a whole number counts as that
// number, a step of 0 gives 0.
double RoundUpTo(double value, double step);

struct CycleValues
{
    double cycleTimeCaMg = 0.0, cycleTimeSr = 0.0, cycleTimeBa = 0.0;         // h
    double throughputCaMg = 0.0, throughputSr = 0.0, throughputBa = 0.0;      // m3
    double throughputBvCaMg = 0.0, throughputBvSr = 0.0, throughputBvBa = 0.0; // m3 per m3 of resin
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
    std::string resinName;
    std::string resinType;
    CapacitySetting capacityCaMg, capacitySr, capacityBa;
    double pressureDropCoefficient = 1.0;
    // The resin's bed over the backwash velocity; none for a record made without a resin.
    std::unique_ptr<BedExpansionI> bedExpansion;
    double srEndPoint = 0.0, baEndPoint = 0.0;
    double volumeRoundingStep = 25.0;
    double pressureDropMax = 0.0; // kPa, the resin's "dp.max"
};

// The nine cycle values stand between the resin volume and the loads, as the record is laid out.
struct CAComponentResult
{
    double operatingCapacityCaMg = 0.0, operatingCapacitySr = 0.0, operatingCapacityBa = 0.0; // g/l
    double pressureDrop = 0.0;
    double bedDepthDelivered = 0.0, bedDepth = 0.0, bedDepthCalculated = 0.0; // mm
    double resinVolume = 0.0;                                                 // l
    double cycleTimeCaMg = 0.0, cycleTimeSr = 0.0, cycleTimeBa = 0.0;         // h
    double throughputCaMg = 0.0, throughputSr = 0.0, throughputBa = 0.0;      // m3
    double throughputBvCaMg = 0.0, throughputBvSr = 0.0, throughputBvBa = 0.0; // m3 per m3 of resin
    double loadCaMg = 0.0, loadSr = 0.0, loadBa = 0.0;                        // g (ppm x m3)
    std::string resinType;
};

class CAComponent
{
public:
    // The result made here is shared with every copy, as is the configuration: a copy of a
    // component sees what the component calculates.
    explicit CAComponent(std::shared_ptr<CAComponentConfig> config)
        : m_config(std::move(config)), m_result(std::make_shared<CAComponentResult>())
    {
    }
    virtual ~CAComponent() = default;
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

// The base's free-board ratio (%), cylinder rounding step (mm) and inert pressure factor
// ("fh.inert") are the ones the module sets; it adds the inert volume.
struct CACompartmentConfig : IEXCompartmentConfig
{
    double inertVolume = 0.0; // l
};

// The base's bed depth, free-board, cylinder height, inert layer and pressure drop, with the
// compartment's resin volume and the cycle values of its resin.
struct CACompartmentResult : IEXCompartmentResult, CycleValues
{
    double resinVolume = 0.0; // l
};

class CACompartment
{
public:
    explicit CACompartment(std::shared_ptr<CACompartmentConfig> config)
        : m_config(std::move(config)), m_result(std::make_shared<CACompartmentResult>())
    {
    }
    virtual ~CACompartment() = default;
    void SetInput(const CACompartmentInput& input);
    void Calculate();
    const CACompartmentResult& GetResult() const { return *m_result; }
    const CACompartmentConfig& GetConfig() const { return *m_config; }
    const std::vector<std::shared_ptr<CAComponent>>& GetComponents() const { return m_components; }
    void AddComponent(std::shared_ptr<CAComponent> component) { m_components.push_back(std::move(component)); }

private:
    std::shared_ptr<CACompartmentConfig> m_config;
    std::shared_ptr<CACompartmentResult> m_result;
    std::vector<std::shared_ptr<CAComponent>> m_components;
    CACompartmentInput m_input;
};

struct CAStepInput
{
    double grossFlow = 0.0, viscosity = 0.0, specificFlow = 0.0;
    Temperature temperature{20.0, Temperature::Celsius};
    double caMgContent = 0.0, srContent = 0.0, baContent = 0.0, ph = 0.0;
};

// The module sets the base's diameter rounding limit and steps, the diameter (the filter's inner
// diameter, mm), the inert-layer flag and the compartment count.
struct CAFilterConfig : IEXFilterConfig
{
};

// The base's velocity, area, pressure loss, cylinder height and resin volume, and the cycle
// values of the filter.
struct CAFilterResult : IEXFilterResult, CycleValues
{
};

class CAFilter : public IEXFilter
{
public:
    // A result of its own, into which the base copies the configuration's values.
    explicit CAFilter(std::shared_ptr<IEXFilterConfig> config);
    ~CAFilter() override = default;
    // The records, only where they are of this module's types (null otherwise). A shared pointer
    // cannot narrow its type in an override, so the typed ones come from the two below.
    std::shared_ptr<IEXFilterResult> GetResult() const override;
    std::shared_ptr<IEXFilterConfig> GetConfig() const override;
    std::shared_ptr<CAFilterResult> GetFilterResult() const;
    std::shared_ptr<CAFilterConfig> GetFilterConfig() const;
    void SetInput(const CAStepInput& input);
    void CalculateCompartments();
    const std::vector<std::shared_ptr<CACompartment>>& GetCompartments() const { return m_compartments; }
    void AddCompartment(std::shared_ptr<CACompartment> compartment) { m_compartments.push_back(std::move(compartment)); }

private:
    CAStepInput m_input;
    std::vector<std::shared_ptr<CACompartment>> m_compartments;
};

// The regenerant as the base holds it (name, dose in kg per m3 of resin, progressive flag, stock
// and applied concentrations in %, the first share in %), and the conditioning chemical.
struct CAStepComponentConfig : IEXStepComponentConfig
{
    std::string conditioningChemical;
    double conditioningConcentrationFirst = 0.0, conditioningConcentrationSecond = 0.0; // %
    double conditioningShareFirst = 100.0, conditioningShareSecond = 0.0;             // %
    double conditioningConcentrationSupplied = 0.0;                                    // %
    double conditioningConsumption = 0.0; // kg per m3 of resin
    bool conditioningProgressive = false;
};

// The quantities of one chemical: shares (%), amounts (kg), volumes of applied solution, of stock
// solution as supplied and of dilution water (l), of the first and second part.
struct ConditioningQuantities
{
    double shareFirst = 0.0, shareSecond = 0.0;
    double amountTotal = 0.0, amountFirst = 0.0, amountSecond = 0.0;
    double appliedVolumeFirst = 0.0, appliedVolumeSecond = 0.0;
    double stockVolumeFirst = 0.0, stockVolumeSecond = 0.0;
    double dilutionWaterFirst = 0.0, dilutionWaterSecond = 0.0;
};

// The regenerant's quantities stand in the base (portion1/2, totalAmount, amount, dilutedVolume,
// stockVolume, dilutionWater); the conditioning chemical's in their own record.
struct CAStepComponentResult : IEXStepComponentResult
{
    ConditioningQuantities conditioning;
    // Why a chemical could not be worked out; its quantities then stay 0.
    std::vector<std::string> problems;
};

// The regenerant quantities of the base record, as the conditioning quantities are read.
ConditioningQuantities QuantitiesOfRegenerant(const IEXStepComponentResult& result);

class CAStepComponent : public IEXStepComponent
{
public:
    // The base copies the configuration into the result.
    CAStepComponent(std::shared_ptr<IEXStepComponentConfig> config, std::shared_ptr<IEXStepComponentResult> result)
        : IEXStepComponent(std::move(config), std::move(result))
    {
    }
    ~CAStepComponent() override = default;
    // The records, only where they are of this module's types (null otherwise). A shared pointer
    // cannot narrow its type in an override, so the typed ones come from the two below.
    std::shared_ptr<IEXStepComponentResult> GetResult() const override;
    std::shared_ptr<IEXStepComponentConfig> GetConfig() const override;
    std::shared_ptr<CAStepComponentResult> GetStepComponentResult() const;
    std::shared_ptr<CAStepComponentConfig> GetStepComponentConfig() const;
    void SetInput(double resinVolume);
    void CalculateRegenerant();
    void CalculateConditioning();

private:
    struct Chemical
    {
        std::string name;
        double dose = 0.0;
        bool progressive = false;
        double firstShare = 100.0, applied1 = 0.0, applied2 = 0.0, stock = 0.0;
    };
    ConditioningQuantities CalculateChemical(const Chemical& chemical) const;
    double m_resinVolume = 0.0;
};

struct CAStepConfig
{
    std::vector<RegSeqStep> regSeqSteps;
    double backwashSafetyFactor = 1.0;
    Temperature backwashTemperature{20.0, Temperature::Celsius};
};

// The cycle values follow the sequence and its sums, as the record is laid out.
struct CAStepResult
{
    double resinVolume = 0.0;
    std::vector<RegSeqStep> regSeqSteps;
    std::map<std::string, double> regSeqSums; // medium -> m3
    double cycleTimeCaMg = 0.0, cycleTimeSr = 0.0, cycleTimeBa = 0.0;         // h
    double throughputCaMg = 0.0, throughputSr = 0.0, throughputBa = 0.0;      // m3
    double throughputBvCaMg = 0.0, throughputBvSr = 0.0, throughputBvBa = 0.0; // m3 per m3 of resin
    std::vector<std::string> problems;
};

class CAStep
{
public:
    CAStep(std::shared_ptr<CAStepConfig> config, std::shared_ptr<CAStepResult> result)
        : m_config(std::move(config)), m_result(std::move(result))
    {
    }
    virtual ~CAStep() = default;
    void SetInput(const CAStepInput& input);
    void Calculate();
    void CalculateRegenerationSequence();
    RegSeqStepInput MakeRegSeqStepInput(const std::string& type) const;
    const CAStepResult& GetResult() const { return *m_result; }
    const CAStepConfig& GetConfig() const { return *m_config; }
    const std::vector<std::shared_ptr<CAFilter>>& GetFilters() const { return m_filters; }
    const std::vector<CAStepComponent>& GetStepComponents() const { return m_stepComponents; }
    void AddFilter(std::shared_ptr<CAFilter> filter) { m_filters.push_back(std::move(filter)); }
    void AddStepComponent(const CAStepComponent& component) { m_stepComponents.push_back(component); }

private:
    std::shared_ptr<CAStepConfig> m_config;
    std::shared_ptr<CAStepResult> m_result;
    std::vector<std::shared_ptr<CAFilter>> m_filters;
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

// How the plant is dimensioned: from the cycle time ("CALC_BY_LZ") or from the specific flow
// rate ("CALC_BY_FLOWRATE_BV").
enum class DesignInputMode : int32_t
{
    ByCycleTime = 0,
    ByFlowRate = 1,
};

// The mode a stored text names; any text but "CALC_BY_LZ" (exact case) dimensions by the flow rate.
DesignInputMode DesignInputModeOf(const std::string& text);

struct CADesignConfig
{
    double grossFlow = 0.0;    // m3/h
    double specificFlow = 0.0; // BV/h
    double viscosity = 0.0;    // mPa s, used when > 0 and not marked for recalculation
    bool viscosityManual = false;
    double density = 0.0;      // kg/l, the brine's measured density: used when > 0 and entered
    bool densityEntered = false;
    DesignInputMode inputMode = DesignInputMode::ByFlowRate;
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

using CAMessageManager = messages::MessageManager<CAMessages, CAMessageGroups>;

class CADesign
{
public:
    // The design owns the message manager of its calculation (every message inactive until it
    // has calculated) and the fluid-property calculator of its viscosity; without one given it
    // makes its own (the manager over the module's table).
    CADesign(CADesignConfig config, std::unique_ptr<CAMessageManager> messages,
             std::unique_ptr<CAFluidProperties> fluidProperties = nullptr);
    explicit CADesign(CADesignConfig config);
    // The project's feed waters: with them the design first completes the brine and blends it
    // into the design feed, and takes its temperature, pH and hardness contents from that blend.
    void SetFeedConfig(FeedConfig feed) { m_feedConfig = std::move(feed); }
    void Calculate();
    double CalculateViscosity() const;
    const CADesignResult& GetResult() const { return m_result; }
    // The design-wide inputs as the design was made with them; never changed afterwards.
    const CADesignConfig& GetConfig() const { return m_config; }
    const std::vector<std::shared_ptr<CAStep>>& GetSteps() const { return m_steps; }
    void AddStep(std::shared_ptr<CAStep> step) { m_steps.push_back(std::move(step)); }
    // Empty until a design with feed waters has calculated.
    const FeedResult& GetFeedResult() const { return m_feedResult; }
    bool HasFeedResult() const { return m_feedConfig.has_value(); }
    // The hints and warnings that apply, set by the last step of Calculate; empty before.
    const std::set<int>& GetActiveMessages() const { return m_activeMessages; }
    // The same as the design's message manager holds them.
    const CAMessageManager& GetMessageManager() const { return *m_messageManager; }

private:
    void RunSteps();
    void CheckMessages();
    std::vector<std::shared_ptr<CAStep>> m_steps;
    CADesignConfig m_config;
    CADesignResult m_result;
    std::optional<FeedConfig> m_feedConfig;
    FeedResult m_feedResult;
    std::unique_ptr<CAMessageManager> m_messageManager;
    std::unique_ptr<CAFluidProperties> m_fluidProperties;
    std::set<int> m_activeMessages;
};

} // namespace ca

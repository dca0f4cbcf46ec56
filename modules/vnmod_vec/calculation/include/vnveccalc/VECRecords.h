#pragma once
// The plain records of a check run. The adaptor reads the check project once into the
// configuration records; the design rates the installed line on them alone and hands its figures
// out in the result records. Each record extends the demineralization engine's record of the same
// role by what the rating of an installed line adds: how the regenerant is given, the cycle of a
// step, the temperature a resin stands, the per-compartment figures of an installed bed.

#include <vnveccalc/Performance.h>
#include <vnveccalc/RegenerantSpecification.h>

#include <vneengine/CostCalculator.h>
#include <vneengine/Design.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace iex::vec
{

// Cycle flow and time of a step and the area and resin they pass; the step fills the last two.
struct CycleSetting
{
    double cycleFlow = 0.0;   // m3/h
    double filterArea = 0.0;  // m2, the smallest of the step's filters
    double cycleTime = 0.0;   // min
    double resinVolume = 0.0; // l, all resins of the step
};

// One resin of an installed line. The installed volume (l, all filters and compartments) is the
// base record's installedVolume.
struct VECComponentInput : VEComponentInput
{
    VECComponentInput() = default;
    explicit VECComponentInput(const VEComponentInput& line) : VEComponentInput(line) {}

    bool isWeakResin = false;         // the line's weak resin
    double maxTemperature = 0.0;      // degrees Celsius the resin stands ("temp.max"), 0: no limit
    double initialSafetyFactor = 0.0; // the factor the rating starts from; safetyFactor may change
};

struct VECPolisherComponentInput : VECComponentInput
{
    using VECComponentInput::VECComponentInput;
    double polisherCapacityFactor = 1.0; // "nk.pol.factor"
};

// Limits and settings of the capacity model of one line: what bounds its operating capacity and
// its regenerant use. The adaptor fills everything but the two ion concentrations, which the
// rating sets from the water that enters the step (a polisher's second one is the cation line's
// permissible conductivity, from which its load follows).
struct VECCapacityCalculationParametersBase
{
    virtual ~VECCapacityCalculationParametersBase() = default;
    double spareValue1 = 0.0;
    double spareValue2 = 0.0;
    std::string resinKind;            // "C" cation line and polisher, "A" anion line
    double stepInputA = 0.0;          // meq/l taken up by the weak stage
    double stepInputB = 0.0;          // meq/l taken up by both stages
    std::string process;              // the line's process code
    bool layeredBed = false;
    double weakStageSvbLimit = 0.0;   // 1/h
    double strongStageSvbLimit = 0.0; // 1/h
    double minBedHeight = 0.0;        // mm
    double maxBedHeight = 0.0;        // mm
    double regenerantMolarMass = 0.0;
    double initialRegenerationRatio = 0.0; // fraction of the stoichiometric amount
    double specificAmountStart = 0.0;      // g/l
    double specificAmountLimit = 0.0;      // g/l
    double specificAmountLimitHigh = 0.0;  // g/l
    bool hasSilicaFactor = false;
    double silicaFactor = 0.0;
    double tocLimit = 0.0; // mg/l, 0: none
};

struct VECCapacityCalculationParamtersPolisher : VECCapacityCalculationParametersBase
{
    double initialPolisherLoad = 0.0; // 1/h
};

// One step of an installed line: the engine's step configuration with the form its regenerant is
// given in and its cycle. Stages, filters, resins, regenerant kind and backwash are the base's.
struct VECStepConfig : VEStepConfig
{
    VECStepConfig() = default;
    explicit VECStepConfig(VEStepConfig line) : VEStepConfig(std::move(line)) {}

    bool twoFilters = false;      // weak and strong stage in two filters
    bool layeredBed = false;      // weak and strong stage layered in one bed
    bool isProcessGsOrGg = false; // backwashed apart from the regeneration
    double specificRegenerantAmount = 0.0; // g/l, read when given as a level
    double regenerantVolume = 0.0;         // l of the solution as supplied, read when given so
    double totalRegenerantAmount = 0.0;    // kg per regeneration, read when given so
    RegenerantSpecification regenerantSpecification = RegenerantSpecification::Specific;
    std::string configuration; // the line's stage configuration ("SAC", "WBA/SBA", ...)
    CycleSetting cycle;
    std::shared_ptr<VECCapacityCalculationParametersBase> capacityParameters;
};

struct VECPolisherStepConfig : VECStepConfig
{
    using VECStepConfig::VECStepConfig;
    double grossThroughput = 0.0; // m3 per cycle of the polisher
};

// One rating of an installed single line (cation, anion, optional polisher).
struct VECBaseConfig : IEXConfig
{
    bool decarbonatorBetweenAnionStages = false; // weak-base stage, decarbonator, strong-base stage
    bool hasWeakBaseAnion = false;
    bool backwashSeparation = false; // cation step's backwash with demineralized water
    bool neutralization = false;
    bool useDecarbonator = false;
    bool decarbonatorAfterWba = false;
    bool calculateDiameter = false;
    // Carried through a rating into its result unread; no adaptor of the check sets them.
    int32_t carriedCode = 0;
    double carriedValue = 0.0; // not even carried
    double co2AfterDecarbonator = 0.0; // meq/l
    std::array<bool, 5> carriedFlags{};
    int32_t carriedCount = 0;
    std::array<std::string, 7> carriedTexts;
    int32_t carriedIndex = 1;
    std::vector<std::shared_ptr<VECStepConfig>> steps; // cation, anion, then a VECPolisherStepConfig
    VECPerformanceInput performance;
};

// The engine's capacity limits of a step, taken from the check's record of them (the silica factor
// given apart: the anion line judges its silica with the cation line's).
std::shared_ptr<VECapacityCalculationParameter> MakeLineCapacity(const VEStepConfig& line,
                                                                 const VECCapacityCalculationParametersBase& limits,
                                                                 double silicaFactor);

// The engine's configuration of the line the records describe, every resin input holding its
// installed volume and every step the capacity limits of the check's records. Throws
// std::invalid_argument for fewer than two steps.
std::unique_ptr<VEBaseConfig> MakeLineConfig(const VECBaseConfig& config);

// What one installed resin shows: the engine's figures and their per-compartment forms.
struct VECComponentResult : VEComponentResult
{
    VECComponentResult() = default;
    // The per-compartment figures of the installed bed; safetyFactor is the factor the rating
    // used, initialSafetyFactor what it started from.
    VECComponentResult(const VEComponentResult& line, double installedVolume);

    double acceptedIonLoad = 0.0;      // cycle ion load / (1 + overrun / 100): what the resin takes up
    double stepValue = 0.0;            // strong resin of a pair: the weak resin's overrun, %
    double calculationValue = 0.0;     // g/l dosed on the resin
    double deliveredVolume = 0.0;      // l per compartment, as delivered
    double totalDeliveredVolume = 0.0; // l installed
    double regeneratedVolume = 0.0, exhaustedVolume = 0.0; // l per compartment
    double minVolume = 0.0, maxVolume = 0.0;               // l per compartment
    double minBedHeight = 0.0, maxBedHeight = 0.0;         // mm per compartment
    double appliedSafetyFactor = 0.0;
};

struct VECCompartmentResult : VECompartmentResult
{
    std::vector<VECComponentResult> componentResults;
};

struct VECFilterResultData
{
    double inertVolumeTotal = 0.0; // l
    IEXFilterResult filterResult;
    std::vector<VECCompartmentResult> compartments;
};

// What one step of an installed line shows. The engine's step figures (its net water, cycle rinse
// and reference end points in the shared step record's fields), with the step's regenerant in its
// three forms and its filters' check figures.
struct VECStepResult : VEStepResult
{
    VECStepResult() = default;
    explicit VECStepResult(const VEStepResult& line) : VEStepResult(line) {}

    bool safetyFactorAdjusted = false; // the weak resin outlasts the strong one behind it
    double regenerationRatio = 0.0;    // % of the stoichiometric regenerant
    double specificRegenerantAmount = 0.0; // g/l
    double grossThroughput = 0.0;          // m3 per cycle
    double regenerantVolume = 0.0;         // l of the solution as supplied
    double totalRegenerantAmount = 0.0;    // kg per regeneration
    // Anion line: silica (mg) and organic carbon (mg) its resins take up per litre in a cycle of
    // the line, and the strong resin's level over its silica load.
    double silicaSpec = 0.0, tocSpec = 0.0, rmbSilicaSpec = 0.0;
    std::vector<VECFilterResultData> filterResultData;
};

struct VECPolisherStepResult : VECStepResult
{
    using VECStepResult::VECStepResult;
    double polisherRunTime = 0.0;         // h
    double polisherGrossThroughput = 0.0; // m3 per cycle
    double polisherValue = 0.0;           // regenerant ratio on the polisher's own cycle
};

struct VECDesignResult : VEDesignResult
{
    VECDesignResult() = default;
    explicit VECDesignResult(const VEDesignResult& line) : VEDesignResult(line) {}

    // What the configuration carried, copied when the rating starts; the count is then the
    // number of the feed's waters.
    int32_t carriedCode = 0;
    double serviceTime = 0.0;       // min of own water per cycle
    double serviceBedVolumes = 0.0; // own water over the resin
    double wasteBedVolumes = 0.0;   // waste water over the resin
    double spareTotal = 0.0;
    std::array<bool, 5> carriedFlags{};
    int32_t carriedCount = 0;
    std::array<std::string, 7> carriedTexts;
    int32_t carriedIndex = 1;

    // Takes over what the configuration carries.
    void TakeCarried(const VECBaseConfig& config)
    {
        carriedCode = config.carriedCode;
        carriedFlags = config.carriedFlags;
        carriedCount = config.carriedCount;
        carriedTexts = config.carriedTexts;
        carriedIndex = config.carriedIndex;
    }
};

// What a rating hands out: copies of the design result, the step results in line order, the
// costs and the performance of the line in service; how many trials the rating took.
struct VECDesignFinalResult : VECDesignResult
{
    std::vector<std::shared_ptr<VECStepResult>> stepResults;
    VECostResult costResult;
    VECPerformanceResult performance;
    int ratingPasses = 0;
};

// The engine's view of a final result (the step results as the engine's records), for the
// writers the check shares with the demineralization module.
VEDesignFinalResult LineView(const VECDesignFinalResult& result);

} // namespace iex::vec

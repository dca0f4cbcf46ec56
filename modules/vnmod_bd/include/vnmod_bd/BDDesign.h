#pragma once
// The basic design of one ion-exchange filter: resin volume, cycle time and throughput, filter
// area and velocity, bed depths, freeboard and cylindrical height, pressure losses and the
// regenerant and conditioner quantities. GUI-free; the project builds a fresh model before every
// calculation and stores its results back into its details.
//
// Units: flows m3/h, specific flows BV/h, times h, resin and inert volumes litres, throughput m3,
// diameters, bed depths and heights mm, areas m2, velocities m/h, concentrations in % by mass,
// densities kg/l, temperatures degC.
#include <vncommon/messages/BDMessages.h>
#include <vncommon/messages/MessageManager.h>

#include <vnmod_ca/RegSeqCalculation.h>

#include <vneengine/Filter.h>
#include <vneengine/Multistep.h>

#include <vncore/Temperature.h>
#include <vncore/TemperatureConverter.h>
#include <vnproject/FeedMedium.h>
#include <vnproject/groups/RegSeqStep.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

class BedExpansionI;

namespace bd
{

using BDMessageManager = messages::MessageManager<BDMessages, BDMessageGroups>;

// Feed concentrations in mg/l, mmol/l, meq/l, mg/kg, ueq/l, ppb, ppt.
using BDConcentrations = std::array<double, 7>;
enum BDConcentrationIndex
{
    BD_MGL = 0,
    BD_MMOLL = 1,
    BD_MEQL = 2
};

enum BDPlantDesignInputMode
{
    BD_BY_CYCLE_TIME = 0,
    BD_BY_SPECIFIC_FLOW = 1
};

enum BDFeedInputMode
{
    BD_FEED_FULL = 0,
    BD_FEED_ORGANICS = 1
};

struct BDDesignConfig
{
    double operatingCapacity = 0.0;
    std::string capacityUnit; // "eq/l", "g/l" or "mg/l"
    int plantDesignInputMode = BD_BY_SPECIFIC_FLOW;
    double flowRate = 0.0;
    double specificFlowRate = 0.0;
    double cycleTime = 0.0;
    double volumeRounding = 0.0;
    // The feed medium of the project: the design reads its temperature, density and viscosity
    // (relative to water at the feed temperature).
    FeedMedium::Data feedMedium;
    BDConcentrations feed{};
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
};

struct BDDesignResult
{
    double throughput = 0.0;
    double specificThroughput = 0.0;
    double specificFlowRate = 0.0;
    double cycleTime = 0.0;
};

// One chemical dosed per litre of resin or in bed volumes.
struct BDRegenerant
{
    std::string chemical;
    double specificConsumption = 0.0;
    std::string unit; // "BV", "g/l" or empty (g/l)
    double concentrationApplied = 0.0;
    double concentrationSupplied = 0.0;
};

// Sodium chloride and sodium hydroxide dosed together (organics removal).
struct BDMixedRegenerant
{
    std::string chemical;
    double specificConsumption = 0.0;
    std::string unit;
    double concentration1 = 0.0;
    double concentration2 = 0.0;
    double temperature = 20.0; // degC
};

// The regenerant of a step: a list of dilutions (alternative 0) or one mixture (alternative 1).
using BDRegenerantSet = std::variant<std::vector<BDRegenerant>, BDMixedRegenerant>;

struct BDRegenerantResult
{
    double amount = 0.0;         // kg of 100 % chemical
    double volumeSupplied = 0.0; // l
    double volumeApplied = 0.0;  // l
};

// The inputs each object of the model stores when its parent hands them over; zero until then.

// What the root hands to a step.
struct BDStepInput
{
    double flowRate = 0.0;   // m3/h
    double throughput = 0.0; // m3 per cycle
    double viscosity = 0.0;
    double density = 0.0;
    BDConcentrations feed{};
    double specificFlowRate = 0.0; // 1/h
    double temperature = 0.0;      // degC
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
};

// What a step hands to a filter.
struct BDFilterInput
{
    double flowRate = 0.0;
    double throughput = 0.0;
    double viscosity = 0.0;
    double density = 0.0;
    double specificFlowRate = 0.0;
    double temperature = 0.0;
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
    BDConcentrations feed{};
};

// What a filter hands to a compartment.
struct BDCompartmentInput
{
    double area = 0.0;     // m2
    double velocity = 0.0; // m/h
    double viscosity = 0.0;
    double density = 0.0;
    bool useInert = false;
    double throughput = 0.0;
    int compartmentCount = 0;
    double specificFlowRate = 0.0;
    double temperature = 0.0;
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
    BDConcentrations feed{};
};

// What a compartment hands to a component.
struct BDComponentInput
{
    double area = 0.0;
    double velocity = 0.0;
    double viscosity = 0.0;
    double density = 0.0;
    double throughput = 0.0;
    double specificFlowRate = 0.0;
    double temperature = 0.0;
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
    int compartmentCount = 0;
    BDConcentrations feed{};
};

struct BDComponentConfig
{
    std::string resinName;
    double operatingCapacity = 0.0;
    std::string capacityUnit;
    double pressureDropCoefficient = 0.0; // 0: no pressure-loss data
    double volumeRounding = 0.0;
    bool resinEdited = false;
    // The resin's bed expansion law; the backwash step solves its velocity from it. It says
    // itself whether it has a coefficient (a null one has none).
    std::unique_ptr<BedExpansionI> bedExpansion;
    int plantDesignInputMode = BD_BY_SPECIFIC_FLOW;
    double flowRate = 0.0;
    int feedInputMode = BD_FEED_FULL;
};

struct BDComponentResult
{
    double resinVolume = 0.0; // l
    double pressureLoss = 0.0;
    double bedDepth = 0.0; // mm, as delivered
    double load = 0.0;     // eq per cycle
    double loadMass = 0.0; // g (mg for the capacity unit "mg/l") per cycle
    double effluentMeql = 0.0;
    double effluentMgl = 0.0;
};

class BDComponent
{
public:
    explicit BDComponent(BDComponentConfig config) : m_config(std::move(config)) {}
    virtual ~BDComponent() = default;
    void Calculate(const BDComponentInput& input);
    void CalculateLoad();
    void CalculateVolume();
    const BDComponentConfig& GetConfig() const { return m_config; }
    const BDComponentResult& GetResult() const { return m_result; }
    // Whether the resin's bed expansion law has a coefficient to give.
    bool HasBedExpansionCoefficient() const;

private:
    BDComponentConfig m_config;
    BDComponentResult m_result;
    BDComponentInput m_input;
};

// The base's free-board ratio as entered (%), cylinder rounding step (mm) and inert pressure-loss
// factor are the ones the basic design sets (its lookup table stays empty); it adds the inert
// volume (l).
struct BDCompartmentConfig : IEXCompartmentConfig
{
    double inertVolume = 0.0;
};

// The base's total bed depth (bedHeightMaxTotalIex, mm: the resins' and the inert layer's),
// free-board ratio and free-board after rounding (% and mm), cylinder height, pressure loss,
// inert bed depth and inert volume; with the compartment's resin volume (l).
struct BDCompartmentResult : IEXCompartmentResult
{
    double resinVolume = 0.0;
};

class BDCompartment
{
public:
    explicit BDCompartment(BDCompartmentConfig config) : m_config(config) {}
    virtual ~BDCompartment() = default;
    void Calculate(const BDCompartmentInput& input);
    void AddComponent(std::unique_ptr<BDComponent> component) { m_components.push_back(std::move(component)); }
    const std::vector<std::unique_ptr<BDComponent>>& GetComponents() const { return m_components; }
    const BDCompartmentResult& GetResult() const { return m_result; }

private:
    BDCompartmentConfig m_config;
    BDCompartmentResult m_result;
    std::vector<std::unique_ptr<BDComponent>> m_components;
    BDCompartmentInput m_input;
};

// The basic design sets the base's diameter (the inner diameter, mm), inert-layer flag and
// compartment count; every other member stays 0 and the wall-thickness table empty.
struct BDFilterConfig : IEXFilterConfig
{
};

// The base's velocity (m/h), inner diameter (mm, from the configuration), area (m2), pressure
// loss (maximumPressureLoss, the compartments' sum), cylinder height and resin volume (sums over
// the compartments) and contact time (min).
struct BDFilterResult : IEXFilterResult
{
};

class BDFilter : public IEXFilter
{
public:
    // A zeroed result of its own, into which the base copies the configuration (the inner
    // diameter among it).
    explicit BDFilter(std::shared_ptr<IEXFilterConfig> config);
    ~BDFilter() override = default;
    // The records as the basic design's types; null where a record is of another type.
    std::shared_ptr<IEXFilterResult> GetResult() const override;
    std::shared_ptr<IEXFilterConfig> GetConfig() const override;
    std::shared_ptr<BDFilterResult> GetFilterResult() const;
    std::shared_ptr<BDFilterConfig> GetFilterConfig() const;
    void Calculate(const BDFilterInput& input);
    void AddCompartment(std::unique_ptr<BDCompartment> c) { m_compartments.push_back(std::move(c)); }
    const std::vector<std::unique_ptr<BDCompartment>>& GetCompartments() const { return m_compartments; }

private:
    std::vector<std::unique_ptr<BDCompartment>> m_compartments;
    BDFilterInput m_input;
};

// The regeneration sequence as the project keeps it, with what its backwash needs.
struct BDStepConfig
{
    std::vector<RegSeqStep> steps;
    double backwashSafetyFactor = 0.0;
    Temperature backwashTemperature{0.0, Temperature::Celsius};
};

struct BDStepResult
{
    std::vector<BDRegenerantResult> regenerants;
    BDRegenerantResult conditioner; // amount, volume as supplied, volume as applied
    std::vector<RegSeqStep> regSeqSteps;
    // Volume (m3) per medium of the sequence, keys in byte order.
    std::map<std::string, double> regSeqSums;
    double resinVolume = 0.0;
};

// The backwash time every backwash step is given (h).
inline constexpr double kBDBackwashTime = 0.33;

class BDStep
{
public:
    BDStep(BDRegenerantSet regeneration, BDRegenerantSet conditioning)
        : m_regeneration(std::move(regeneration)), m_conditioning(std::move(conditioning))
    {
    }
    virtual ~BDStep() = default;
    virtual const BDStepResult& GetResult() const { return m_result; }
    virtual const BDStepConfig& GetConfig() const { return m_config; }
    void Calculate(const BDStepInput& input);
    void SetConfig(BDStepConfig config) { m_config = std::move(config); }
    // What one sequence step of the given type is handed of the calculated plant.
    ca::RegSeqStepInput MakeRegSeqInput(const std::string& type) const;
    void CalculateRegenerationSequence();
    void AddFilter(std::unique_ptr<BDFilter> f) { m_filters.push_back(std::move(f)); }
    const std::vector<std::unique_ptr<BDFilter>>& GetFilters() const { return m_filters; }
    const BDRegenerantSet& GetRegenerationSet() const { return m_regeneration; }

private:
    BDStepConfig m_config;
    BDStepResult m_result;
    std::vector<std::unique_ptr<BDFilter>> m_filters;
    BDRegenerantSet m_regeneration;
    BDRegenerantSet m_conditioning;
    BDStepInput m_input;
};

class BDDesign
{
public:
    // The model owns the message manager and the converter it is given; neither may be null.
    BDDesign(BDDesignConfig config, std::unique_ptr<BDMessageManager> messages,
             std::unique_ptr<TemperatureConverter> converter);
    // Runs the design once on a freshly built model.
    void Run();
    void AddStep(std::unique_ptr<BDStep> step) { m_steps.push_back(std::move(step)); }
    const std::vector<std::unique_ptr<BDStep>>& GetSteps() const { return m_steps; }
    const BDDesignConfig& GetConfig() const { return m_config; }
    const BDDesignResult& GetResult() const { return m_result; }
    BDMessageManager& GetMessageManager() { return *m_messages; }
    const BDMessageManager& GetMessageManager() const { return *m_messages; }
    const TemperatureConverter& GetTemperatureConverter() const { return *m_converter; }

    // Load concentration in the unit of the operating capacity (0 when the feed is below the limit).
    double GetLoad() const;
    void CalculateThroughput();

private:
    // Destroyed in reverse: the converter, the manager, the result, the configuration, the steps.
    std::vector<std::unique_ptr<BDStep>> m_steps;
    BDDesignConfig m_config;
    BDDesignResult m_result;
    std::unique_ptr<BDMessageManager> m_messages;
    std::unique_ptr<TemperatureConverter> m_converter;
};

// Pressure loss of a bed of `depth` mm at `velocity` m/h, `temperature` degC and relative
// viscosity `viscosity`, before the resin's pressure drop coefficient.
double BDPressureLoss(double depth, double velocity, double temperature, double viscosity);

std::vector<BDRegenerantResult> CalculateRegenerantResults(const BDRegenerantSet& set, double resinVolume);
BDRegenerantResult CalculateRegenerantResult(const BDRegenerant& regenerant, double resinVolume);
BDRegenerantResult CalculateMixedRegenerantResult(const BDMixedRegenerant& regenerant, double resinVolume);
// Density (kg/l) of a mixed regenerant; throws for an unknown chemical or a ratio without data.
double MixedRegenerantDensity(const std::string& chemical, double c1, double c2, double temperature);

} // namespace bd

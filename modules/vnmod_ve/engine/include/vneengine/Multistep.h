#pragma once
// The multistep demineralization process: cation, anion and a third exchange stage as chambers of
// one vessel. Each step has one chamber with one resin; the vessel is dimensioned for the largest
// bed and the chambers are stacked. Volumes in litres, areas in m2, bed heights in mm, flows in
// m3/h, throughputs in m3 per cycle.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <vncommon/report/BedExpansionI.h>
#include <vncore/FeedRecords.h>
#include <vncore/Liquid.h>
#include <vncore/OperatingCapacity.h>

#include <vneengine/CostCalculator.h>
#include <vneengine/Design.h>
#include <vneengine/Filter.h>
#include <vneengine/Regeneration.h>
#include <vneengine/Steps.h>

// The resin of a multistep chamber.
struct IEXComponentConfig
{
    virtual ~IEXComponentConfig() = default;
    std::string resinType, resinName;
    double safetyFactor = 1.0;
    // The resin's bed over the backwash velocity; none where the module does not solve it.
    std::shared_ptr<BedExpansionI> bedExpansion;
    double swelling = 0.0; // "sr", %
    double pressureDropCoefficient = 1.0;
    double initialCapacity = 0.0; // eq/l, 0 for the capacity model
    double volumeRoundingStep = 0.0;
    // l; above 0 the resin is in place and is rated as it is (no sizing, no rounding).
    double installedVolume = 0.0;
    bool regeneratedFormLarger = false; // "has.maxform"
    iex::OperatingCapacity capacityModel;
    // A second capacity model of the same kind (a silica capacity); empty unless a builder fills it.
    iex::OperatingCapacity secondCapacityModel;
    // Capacities typed by hand for a silica-capacity resin (silica, the other anions; eq/l, 0: the
    // models'); copied into the resin result.
    double initialSilicaCapacity = 0.0, initialA3Sio2Capacity = 0.0;
};

// The compartment of a filter: the freeboard asked for over its bed, the bed height permitted,
// the cylinder's rounding and the inert layer under the resin (given, or by the filter diameter
// from the table).
struct IEXCompartmentConfig
{
    virtual ~IEXCompartmentConfig() = default;
    double freeboardRatio = 0.0;  // % of the bed height, "compartment/h.fb.ratio.in"
    double freeboardHeight = 0.0; // mm, "compartment/h.fb.in"
    // Bed volumes per hour that size a resin with nothing to take up (0: none).
    double specificFlowRateDefault = 0.0;
    double value4 = 0.0; // 0: no builder of these modules fills it
    double bedHeightMax = 0.0;    // mm, the most the bed may be high
    double cylinderRoundingStep = 0.0; // mm
    double inertHeight = 0.0;     // mm; 0 for the table value
    double inertPressureDropFactor = 0.0;
    int compartmentCount = 0;
    double coverHeight = 0.0;     // mm
    double value11 = 0.0;         // 0: no builder of these modules fills it
    LookupTable inertHeightTable;
};

// What a compartment comes to: its bed heights, freeboard, cylinder and inert layer.
struct IEXCompartmentResult
{
    virtual ~IEXCompartmentResult() = default;
    // Twenty values, an integer and a value, in their shared order; the values 3, 4, 6, 8, 10 to
    // 12, 14 and 18 to 20 and the last one are written by no calculation of these modules.
    double bedHeightMinTotalIex = 0.0, bedHeightMaxTotalIex = 0.0; // mm
    double value3 = 0.0, value4 = 0.0;
    double freeboardRatio = 0.0;        // %
    double value6 = 0.0;
    double freeboardHeightTarget = 0.0; // mm, the freeboard the backwash may fill
    double value8 = 0.0;
    double cylinderHeightIex = 0.0;     // mm
    double value10 = 0.0, value11 = 0.0, value12 = 0.0;
    double inertHeight = 0.0;           // mm
    double value14 = 0.0;
    double inertVolume = 0.0;           // l
    double pressureDrop = 0.0;     // of the beds together
    double specificFlowRate = 0.0; // bed volumes per hour
    double value18 = 0.0, value19 = 0.0, value20 = 0.0;
    int compartmentCount = 0;
    double lastValue = 0.0;
};

// What a resin of a compartment comes to: its volumes and bed heights in its forms, its load and
// capacity, its specific loads and the values it takes over from its configuration.
struct IEXComponentResult
{
    virtual ~IEXComponentResult() = default;
    double volumeMin = 0.0, volumeMax = 0.0; // l
    double ionLoad = 0.0;       // meq/l taken up, "compcomp/ia"
    double cycleIonLoad = 0.0;  // eq per cycle, "compcomp/il"
    double ionCapacity = 0.0;   // eq installed, "compcomp/ik"
    double operatingCapacity = 0.0; // eq/l, "compcomp/nk"
    double theoreticalCapacity = 0.0; // eq/l, the model's before a capacity typed by hand
    double operatingCapacityA3Sio2 = 0.0, operatingCapacitySio2 = 0.0; // eq/l, of a silica-capacity resin
    double silicaSpecificLoad = 0.0, tocSpecificLoad = 0.0, levelPerSilicaLoad = 0.0;
    double volumeTotal = 0.0, volumeDelivered = 0.0, volumeCalculated = 0.0; // l
    double volumeRegenerated = 0.0, volumeExhausted = 0.0;                   // l
    double heightMinUndivided = 0.0, heightMaxUndivided = 0.0;               // mm
    double heightDelivered = 0.0, heightRegenerated = 0.0, heightExhausted = 0.0; // mm
    double pressureDrop = 0.0;
    double specificVolumeLoad = 0.0, specificIonLoad = 0.0;
    double swelling = 0.0;        // %, "compcomp/sr"
    double regenerantLevel = 0.0; // g/l
    double safetyFactor = 0.0, givenCapacity = 0.0, pressureDropCoefficient = 0.0;
    // The silica and other-anion capacities typed by hand (eq/l; 0: none), as the resin was given them.
    double givenSilicaCapacity = 0.0, givenA3Sio2Capacity = 0.0;
    std::string resinType, resinName, componentText3;
    double foulingIndex = 0.0;
    bool componentFlag = false; // set by no calculation of these modules
};

// The resin of a compartment; what the compartment hands it for one calculation: the water of a
// cycle and the flow, the ion load the resin removes, the vessel's area and velocity, values a
// resin's own calculation may read, and the water entering it.
class IEXComponent
{
public:
    struct IEXComponentCalculateInput
    {
        virtual ~IEXComponentCalculateInput() = default;
        double wBrutto = 0.0;        // m3 per cycle
        double qBrutto = 0.0;        // m3/h
        double ionLoad = 0.0;        // meq/l
        double filterArea = 0.0;     // m2
        double filterVelocity = 0.0; // m/h
        double inputValue6 = 0.0, inputValue7 = 0.0, inputValue8 = 0.0;
        Liquid liquid;
    };

    virtual ~IEXComponent() = default;
    // The two calculation hooks of a resin, nothing in the base: the calculation for the input,
    // and the total volume it needs (l).
    virtual void Calculate(const IEXComponentCalculateInput& /*input*/) {}
    virtual double CalculateTotalVolume(const IEXComponentCalculateInput& /*input*/) { return 0.0; }
};

// A compartment of a filter: its configuration and result records, which it shares with the
// objects built from them. A family's compartment holds its resins as its own kind; the base
// calculates nothing.
class IEXCompartment
{
public:
    IEXCompartment(std::shared_ptr<IEXCompartmentConfig> config, std::shared_ptr<IEXCompartmentResult> result)
        : m_config(std::move(config)), m_result(std::move(result))
    {
    }
    virtual ~IEXCompartment() = default;
    virtual IEXCompartmentConfig& GetConfig() { return *m_config; }
    virtual const IEXCompartmentConfig& GetConfig() const { return *m_config; }
    virtual IEXCompartmentResult& GetResult() { return *m_result; }
    virtual const IEXCompartmentResult& GetResult() const { return *m_result; }
    // The resins for the water of one cycle w (m3) at the flow q (m3/h) in a vessel of the area
    // (m2) and velocity (m/h), and the water entering them.
    virtual void CalculateComponents(double /*w*/, double /*q*/, double /*area*/, double /*velocity*/,
                                     const Liquid& /*liquid*/)
    {
    }
    // The compartment as its filter runs it: the resins and the dimensions that follow from them
    // (same arguments).
    virtual void Calculate(double /*w*/, double /*q*/, double /*area*/, double /*velocity*/, const Liquid& /*liquid*/)
    {
    }
    // Its resins in order, each its configuration and result records, for a design that runs the
    // plain compartment (a family's compartment holds its resins as its own kind instead).
    void AddComponent(std::shared_ptr<IEXComponentConfig> config, std::shared_ptr<IEXComponentResult> result)
    {
        m_componentList.push_back({std::move(config), std::move(result)});
    }
    std::size_t GetComponentCount() const { return m_componentList.size(); }
    // The records of resin n (1-based; std::out_of_range past the last).
    const IEXComponentConfig& GetComponentConfig(std::size_t n) const { return *m_componentList.at(n - 1).first; }
    IEXComponentResult& GetComponentResult(std::size_t n) { return *m_componentList.at(n - 1).second; }
    // The velocity (m/h) at which its resins' beds, each of its minimum height expanding by its
    // own model at the temperature, just fill the freeboard height (mm), over the safety factor;
    // 0 for a freeboard or safety factor of 0 or less.
    double CalculateBackwashVelocity(const Temperature& temperature, double safetyFactor, double freeboardHeight) const;

private:
    std::shared_ptr<IEXCompartmentConfig> m_config;
    std::shared_ptr<IEXCompartmentResult> m_result;
    std::vector<std::pair<std::shared_ptr<IEXComponentConfig>, std::shared_ptr<IEXComponentResult>>> m_componentList;
};

// The resin of a chamber: the ion-exchange resin result (its load c in ionLoad, the volume found
// by the volume search in volumeCalculated until the rounded one in volumeTotal replaces it there
// too), with the chamber's own values.
struct VEMSComponentResult : IEXComponentResult
{
    double ionAmount = 0.0; // il = W x c
    double heightMin = 0.0, heightMax = 0.0;
};

// What a chamber hands its resin for one calculation: the load c (ionLoad) and the water of the
// ion-exchange input, with the chamber's throughput, flow, vessel and regenerant level.
struct VEMSComponentCalculateInput : IEXComponent::IEXComponentCalculateInput
{
    double throughput = 0.0; // W
    double grossFlow = 0.0;  // Q
    double area = 0.0;
    double velocity = 0.0;
    double specificConsumption = 0.0; // s, g/l
    double conductivityTarget = 0.0, silicaTarget = 0.0;
};

class VEMSComponent : public IEXComponent
{
public:
    explicit VEMSComponent(std::shared_ptr<IEXComponentConfig> config);
    ~VEMSComponent() override = default;
    // Throws std::bad_cast for an input that is not a chamber's, std::runtime_error for an
    // unknown capacity parameter or a volume search that does not settle.
    void Calculate(const IEXComponentCalculateInput& input) override;
    // The volume at which the capacity carries the cycle's ion amount (bisection), before
    // rounding; std::bad_cast for an input that is not a chamber's.
    double CalculateTotalVolume(const IEXComponentCalculateInput& input) override;
    void CalculateVolumes();
    void CalculateBedHeights(double area);
    void CalculatePressureLoss(double temperature, double velocity);
    // Run time (h) of a bed of volume R for the load c at the flow Q.
    double CalculateRunTime(double volume, double ionLoad, double flow);
    std::shared_ptr<VEMSComponentResult> GetResult() const { return m_result; }
    std::shared_ptr<IEXComponentConfig> GetConfig() const { return m_config; }
    static constexpr int kMaxVolumePasses = 200;

private:
    void PrepareResult(const VEMSComponentCalculateInput& input);
    void WriteSpecificLoads(double a, double b, double volume);
    bool ModelActive() const;
    double Capacity() const;

    std::shared_ptr<IEXComponentConfig> m_config;
    std::shared_ptr<VEMSComponentResult> m_result;
};

// Which load a chamber's resin removes: the cation sum (first step), the anion sum (second step)
// or the residual salt of the conductivity target (third step).
enum class VEMSLoadKind : int
{
    Anion = 0,
    Cation = 1,
    Polisher = 2
};
// Throws std::bad_variant_access for a load kind outside the three.
double SelectCompartmentLoad(const Liquid& water, double conductivityTarget, VEMSLoadKind kind);

// A chamber: the ion-exchange compartment (its freeboard, inert layer and cylinder rounding),
// with the load its resin removes and the number of chambers alike.
struct VEMSCompartmentConfig : IEXCompartmentConfig
{
    VEMSLoadKind loadKind = VEMSLoadKind::Anion;
    int count = 1;
    // An installed chamber keeps its cylinder (installedCylinderHeight, mm); one whose height is
    // not entered yet (0) has neither cylinder nor freeboard. A chamber being designed (not
    // installed) is sized from its freeboard.
    bool installed = false;
    double installedCylinderHeight = 0.0;
};

struct VEMSCompartmentResult : IEXCompartmentResult
{
    double heightMinComponent = 0.0, heightMaxComponent = 0.0, pressureDropTotal = 0.0;
    double bedHeightMinTotal = 0.0, bedHeightMaxTotal = 0.0;
    double cylinderHeight = 0.0, freeboard = 0.0;
    double freeboardHeightGiven = 0.0, freeboardRatioGiven = 0.0;
    double coverHeight = 0.0; // mm, as the chamber was given it
    int count = 0;
};

class VEMSCompartment
{
public:
    VEMSCompartment(const VEMSCompartmentConfig& config, const IEXComponentConfig& component);
    // A chamber whose resin is the component given (a module's own kind of resin component).
    // Throws std::invalid_argument without one.
    VEMSCompartment(const VEMSCompartmentConfig& config, std::shared_ptr<VEMSComponent> component);
    void Calculate(double throughput, double grossFlow, double area, double diameter, double velocity,
                   double specificConsumption, double conductivityTarget, double silicaTarget,
                   const Liquid& water);
    void CalculateGeometry(double area, double diameter, double velocity, double temperature);
    double CalculateRunTime(double value, const Liquid& water, double conductivityTarget, double grossFlow);
    const VEMSCompartmentConfig& GetConfig() const { return m_config; }
    const VEMSCompartmentResult& GetResult() const { return m_result; }
    VEMSComponent& GetComponent() { return *m_component; }
    const VEMSComponent& GetComponent() const { return *m_component; }

private:
    VEMSCompartmentConfig m_config;
    VEMSCompartmentResult m_result;
    std::shared_ptr<VEMSComponent> m_component;
};

// Blocking velocities of a multistep regeneration.
struct VEMSStepComponentConfig : IEXStepComponentConfig
{
    double blockVelocity1 = 0.0, blockVelocity2 = 0.0;
};

// The regenerant side's result of a multistep step: the base fields, a type of its own.
struct VEMSStepComponentResult : IEXStepComponentResult
{
};

// The regenerant side of a multistep step; it starts its result from the configuration. Its
// accessors yield the records as the multistep types, or null for a record of another type.
class VEMSStepComponent : public IEXStepComponent
{
public:
    explicit VEMSStepComponent(std::shared_ptr<VEMSStepComponentConfig> config)
        : IEXStepComponent(std::move(config), std::make_shared<VEMSStepComponentResult>())
    {
    }

    std::shared_ptr<IEXStepComponentResult> GetResult() const override
    {
        return std::dynamic_pointer_cast<VEMSStepComponentResult>(m_result);
    }
    std::shared_ptr<IEXStepComponentConfig> GetConfig() const override
    {
        return std::dynamic_pointer_cast<VEMSStepComponentConfig>(m_config);
    }
};

// A multistep step's result. Backwash, settling, fast rinse, cycle rinse, the total volume and the
// end points' references are the base record's fields; the two blockings have no counterpart there.
struct VEMSStepResult : VEStepResult
{
    double throughput = 0.0; // step/wbrutto
    PhaseValues block1, block2;
    double furtherVolume = 0.0; // further step water of the own- and waste-water sums
    double regenerantEquivalents = 0.0, neutralizingAmount = 0.0, neutralizedAmount = 0.0,
           specificNeutralized = 0.0;
};

struct VEMSStepConfig : VEStepConfig
{
    VEMSStepConfig() = default;
    // A copy holds a result of its own and shares the chamber and the regeneration of the step it
    // is copied from; a move takes all of them over.
    VEMSStepConfig(const VEMSStepConfig& other);
    VEMSStepConfig& operator=(const VEMSStepConfig& other);
    VEMSStepConfig(VEMSStepConfig&&) = default;
    VEMSStepConfig& operator=(VEMSStepConfig&&) = default;

    double runTimeValue = 0.0; // bed height (m) whose volume over the area defines the run time
    std::shared_ptr<VEMSStepResult> result = std::make_shared<VEMSStepResult>();
    std::vector<std::shared_ptr<VEMSCompartment>> compartments;
    std::vector<std::shared_ptr<IEXStepComponent>> stepComponents;

    void CopyConfigToResult();
    void CheckLimits();
    void CalculateCompartments(double throughput, double grossFlow, double area, double diameter,
                               double velocity, const Liquid& water);
    void SummarizeResults(double area);
    // The same with the fast rinse worked out by `fastRinse` (given the area) in place of
    // CalculateFastRinse.
    void SummarizeResults(double area, const std::function<void(double)>& fastRinse);
    void CalculateFastRinse(double area);
    void SetNeutralizationAmount(double amount, double netThroughput);
    void CalculateIonLoads(const Liquid& liquid, bool flag, double factor, double value, double divisor);
    // Throws std::invalid_argument for a step without chamber or regeneration.
    VEMSCompartment& FirstCompartment() const;
    IEXStepComponent& StepComponent() const;
};

struct VEMSConfig : VEBaseConfig
{
};

struct VEMSDesignResult : VEDesignResult
{
    VECostResult cost;
};

class VEMSDesign
{
public:
    VEMSDesign(const VEMSConfig& config, std::vector<VEMSStepConfig> steps, const VEFilterConfig& vessel,
               std::unique_ptr<VECostCalculator> costs, std::unique_ptr<VEMessageManager> messages);
    virtual ~VEMSDesign() = default;
    // Throws std::invalid_argument for a line without cation and anion step or without gross flow;
    // costs are worked out for a line with its third step only.
    void Calculate();
    // Runs the next calculation for a run time of the line (h) at the gross flow given: every step,
    // the third one too, serves for that time. The design may be calculated again after it.
    void SetRunTime(double grossFlow, double runTime);
    void SetFeedConfig(const FeedConfig& feed) { m_feed = feed; }
    FeedConfig GetFeedConfig() const { return m_feed; }
    // The feeds as the last calculation balanced and blended them.
    const FeedResult& GetFeedResult() const { return m_feedResult; }
    const VEMSDesignResult& GetResult() const { return m_result; }
    const VEMSConfig& GetConfig() const { return m_config; }
    const std::vector<VEMSStepConfig>& GetSteps() const { return m_steps; }
    const VEFilterData& GetVessel() const { return m_vessel; }
    const Liquid& GetLiquid() const { return m_liquid; }
    VEMessageManager& GetMessageManager() { return *m_messages; }

protected:
    struct Largest
    {
        double heightMax = 0.0, volumeMax = 0.0, volumeMin = 0.0;
    };
    // The phases of the calculation a module rating installed vessels with step objects of its own
    // replaces: the chamber whose resin's larger form is largest (it decides a diameter
    // correction), and per step its end points, the rating of its chamber at the vessel's area,
    // diameter and velocity for the water given, and the summary of its regeneration.
    virtual Largest FindLargestStep() const;
    virtual void SetStepEndPoints(std::size_t index);
    virtual void RateStep(std::size_t index, double throughput, double grossFlow, const IEXFilterResult& vessel,
                          const Liquid& water);
    virtual void SummarizeStep(std::size_t index, double area);
    // Refuses a gross flow that is not above 0 (std::invalid_argument); a module rating an
    // installed vessel rates one without flow to no water instead.
    virtual void ValidateGrossFlow(double grossFlow) const;
    // Runs once every chamber is rated and the vessel's geometry is final, before the
    // regeneration is summarised: a module whose chambers find the water of a cycle themselves
    // completes the vessel's throughput and run time here. The first two steps serve for the run
    // time it leaves; the water balance and the costs follow the throughput.
    virtual void CompleteThroughput(VEMSDesignResult& /*result*/) {}
    std::vector<VEMSStepConfig>& Steps() { return m_steps; }

private:
    // What the configuration hands through into the result, as a single-line design carries it:
    // texts, integers, flags, the throughput and run time, CO2 after decarbonation.
    void InitializeResult();
    void SumChamberValues();
    void CalculateWasteWater(double throughput);
    void CollectCosts();

    VEMSConfig m_config;
    FeedConfig m_feed;
    FeedResult m_feedResult;
    Liquid m_liquid;
    VEMSDesignResult m_result;
    std::vector<VEMSStepConfig> m_steps;
    VEFilterData m_vessel;
    std::unique_ptr<VECostCalculator> m_costs;
    std::unique_ptr<VEMessageManager> m_messages;
};

// The water-analysis hints of a design on its working water.
void CheckWaterAnalysisMessages(const Liquid& liquid, const FeedConfig& feed, VEMessageManager& messages);

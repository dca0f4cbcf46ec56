#pragma once
// The mixed-bed calculation: a strong-acid cation resin and a strong-base anion resin mixed in
// one filter and regenerated together. Records of the configuration and the results, the resin
// components, the compartment that balances the two resin volumes, the step that computes the
// regeneration programme and the waste water, and the three designs: a new mixed bed, the check
// of an installed one and a ready-to-use (exchangeable) unit. Built on the shared ion-exchange
// classes; no GUI code.
//
// Units: water flows m3/h, water volumes m3, resin volumes litres, times minutes (run times
// hours), velocities m/h, diameters and bed heights mm, ratios percent, ion loads meq/l,
// capacities eq per litre of resin.

#include <vncommon/messages/MBMessages.h>
#include <vncommon/messages/MessageManager.h>
#include <vncommon/report/BedExpansionI.h>
#include <vncore/Liquid.h>
#include <vncore/OperatingCapacity.h>
#include <vneengine/CostCalculator.h>
#include <vneengine/Design.h>
#include <vneengine/Filter.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/Multistep.h>
#include <vneengine/Regeneration.h>
#include <vneengine/Steps.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using MBMessageManager = messages::MessageManager<MBMessages, MBMessageGroups>;
std::unique_ptr<MBMessageManager> MakeMBMessageManager();

// Prices a mixed bed exactly as a demineralization line is priced.
class MBCostCalculator : public VECostCalculator
{
public:
    using VECostCalculator::VECostCalculator;
};

// ---- records ------------------------------------------------------------------------------

// The design's linked values (gross flow, run time, throughput) and whether the configured gross
// flow is taken (IEXConfig::grossFlowGiven) or the feed's flow.
struct MBConfig : IEXConfig
{
    double shInert = 0.0; // height of the inert layer between the two resins, mm
};

struct MBDesignResult : IEXDesignResult
{
    double volServTotal = 0.0;  // service water of the regeneration, m3
    double volWasteTotal = 0.0; // waste water of the regeneration, m3
    double volBwTotal = 0.0;    // backwash water, m3
    double volInert1 = 0.0, volInert2 = 0.0; // inert resin, litres
    VECostResult costResult;
};

// The mixed-bed step on the ion-exchange step record: the operating mode in regenerationType
// ("parallel", "serial1" cation first, anything else anion first), the step type "MB" (or
// "RTU-MB"), the end points (resistivity, conductivity, silica) and their references, the
// backwash (temperature, safety factor, velocity, time), settling, the partial draining and air
// mixing (drainTime, mixingVelocity, mixingTime), the cycle rinse, the fast rinse and the refill
// flow (fastRinseReference; 0: a tenth of the fast-rinse flow).
struct MBStepConfig : IEXStepConfig
{
};

// The mixed-bed step on the ion-exchange step result: the backwash, settling, regeneration time,
// treated and waste water, cycle rinse, fast rinse (the refill flow in fastRinseReferenceValue),
// references, texts and switches are the base record's; the partial draining, the air mixing and
// the refill after it are the mixed bed's own.
struct MBStepResult : IEXStepResult
{
    double tDrain = 0.0, vMix = 0.0, tMix = 0.0;
    double qMix = 0.0, volMix = 0.0, bvMix = 0.0;
    double vFill = 0.0, tFill = 0.0, volFill = 0.0, bvFill = 0.0;
    double vDrain = 0.0, qDrain = 0.0, volDrain = 0.0, bvDrain = 0.0;
};

struct MBCompartmentConfig : IEXCompartmentConfig
{
    // The ion-exchange compartment's freeboard ratio ("compartment/h.fb.ratio.in", % of the bed
    // height), permitted bed height ("sh.max.limit"), cylinder rounding step ("h.cyl.round.*", mm)
    // and default specific flow ("svb.default", bed volumes per hour), and the mixed bed's ratio:
    double ratioSacSba = 0.0; // anion-resin volume per cation-resin volume
    // Share of the water's cations that reaches the cation resin: below 1 when a cation filter
    // ahead of the bed takes them off and only its leakage arrives.
    double cationLoadFactor = 1.0;
};

// The ion-exchange compartment result: total bed heights (bedHeightMinTotalIex,
// bedHeightMaxTotalIex), freeboard ratio and height (freeboardHeightTarget), cylinder height
// (cylinderHeightIex; all mm) and specific flow; with the copies of the configuration's freeboard
// ratio, permitted bed height and cylinder rounding step, and the ratio of the two resins.
struct MBCompartmentResult : IEXCompartmentResult
{
    double hFbRatioIn = 0.0, shMaxLimit = 0.0, hCylRound = 0.0;
    double componentRatio = 0.0;
};

// The ion-exchange resin record: type and name, capacity model "nk" (capacityModel) and "nk.sio2"
// (secondCapacityModel), safety factor, bed expansion, swelling ("sr"), pressure-drop
// coefficient, volume rounding step, the capacities typed by hand (initialCapacity,
// initialSilicaCapacity, initialA3Sio2Capacity) and the installed volume of a check (l); with the
// mixed bed's own values.
struct MBComponentConfig : IEXComponentConfig
{
    MBComponentConfig() { pressureDropCoefficient = 0.0; } // no pressure drop without a resin's setting
    double sio2Limit = 0.0, tocLimit = 0.0;
    // Values the components hand to their capacity models.
    double wqws = 0.0, wqsio2 = 0.0, rmb = 0.0, regTemp = 0.0;
    double leakageMax = 0.0; // "step/leakage.max", %
    // The parameters the resin's "nk" model is given, by name; empty: a mixed bed's own
    // (MixedBedCapacityParameters).
    std::vector<std::string> capacityParameters;
    // Cation resin behind a primary cation filter: the capacity it is credited with when its load
    // per litre falls below it (eq/l; 0 without a primary filter).
    double primaryCapacityThreshold = 0.0;
};

// The ion-exchange resin result: name and type, volumes (volumeMin, volumeMax, the sized volume
// volumeTotal; l), ion loads (ionLoad meq/l, cycleIonLoad eq, ionCapacity eq), capacities
// (operatingCapacity, theoreticalCapacity, operatingCapacityA3Sio2, operatingCapacitySio2; eq/l),
// specific silica and TOC loads, bed heights (heightMinUndivided, heightMaxUndivided; mm), pressure
// drop and swelling; with the mixed bed's own values.
struct MBComponentResult : IEXComponentResult
{
    double volA3 = 0, volSio2 = 0; // silica-capacity resin: volume for the other anions and for silica
};

// The ion-exchange input as the mixed bed's compartment fills it: throughput, flow, the resin's
// ion load, the vessel's area and velocity, and the feed; with one number of the mixed bed's own,
// which its compartments leave at 0.
struct MbComponentCalculateInput : IEXComponent::IEXComponentCalculateInput
{
    double extra = 0.0;
};

// What both resins of a mixed bed hand their "nk" model: the end points, the regeneration level,
// the feed's sulphate share and temperature.
const std::vector<std::string>& MixedBedCapacityParameters();
struct MBComponentConfig;
// The value of a capacity parameter that the resin's configuration holds (end points, level,
// regeneration temperature, permitted leakage); none for a value of the feed.
std::optional<double> ConfiguredCapacityParameter(const MBComponentConfig& config, const std::string& name);

// ---- records of the check of an installed bed -----------------------------------------------

// The check's records are types of their own, so that its objects tell them from a new bed's.
struct MBCheckConfig : MBConfig
{
};
struct MBCheckDesignResults : MBDesignResult
{
};
struct MBCheckStepConfig : MBStepConfig
{
};
struct MBCheckStepResult : MBStepResult
{
};
struct MBCheckFilterConfig : IEXFilterConfig
{
};
struct MBCheckFilterResult : IEXFilterResult
{
};
// The installed unit's cylinder height ("compartment/h.cyl", mm; 0 or less: the bed height with
// the freeboard of fbRatioInit, "fb.ratio.init" of "MBCHECK", %).
struct MBCheckCompartmentConfig : MBCompartmentConfig
{
    double hCyl = 0.0, fbRatioInit = 0.0;
};
struct MBCheckCompartmentResult : MBCompartmentResult
{
};
// The installed volume of a checked resin is the ion-exchange record's installedVolume (l).
struct MBCheckComponentConfig : MBComponentConfig
{
};
// How long the installed resin lasts at the gross flow (h) and what it treats meanwhile (m3).
struct MBCheckComponentResult : MBComponentResult
{
    double lz = 0.0, wBrutto = 0.0;
};

// ---- records of the ready-to-use unit ----------------------------------------------------------

// A ready-to-use unit's records are types of their own: one resin charge, no freeboard input, no
// resin ratio, no regenerant. The design and its resin stand on the plain ion-exchange records
// (no inert layer, no end points or regeneration values handed to the resin); the compartment
// has the mixed bed's, with its freeboard input and resin ratio left at 0.
struct RTUMBConfig : IEXConfig
{
};
struct RTUMBCompartmentConfig : MBCompartmentConfig
{
};
struct RTUMBCompartmentResult : MBCompartmentResult
{
};
struct RTUMBComponentConfig : IEXComponentConfig
{
    RTUMBComponentConfig() { pressureDropCoefficient = 0.0; } // no pressure drop without a resin's setting
};
struct RTUMBComponentResult : IEXComponentResult
{
};

// Silica of a liquid in meq/l and mg/l.
double SilicaMeql(const Liquid& liquid);
double SilicaMgl(const Liquid& liquid);

// ---- resin components ---------------------------------------------------------------------

class MBComponent : public IEXComponent
{
public:
    // The result names its resin and carries the resin's settings from the start, so that a
    // resin that never runs (no water to treat) is still reported as the one chosen.
    MBComponent(std::shared_ptr<MBComponentConfig> c, std::shared_ptr<MBComponentResult> r);
    ~MBComponent() override = default;
    MBComponentConfig& GetConfig() { return *m_config; }
    MBComponentResult& GetResult() { return *m_result; }
    const MBComponentConfig& GetConfig() const { return *m_config; }
    const MBComponentResult& GetResult() const { return *m_result; }

    // The first stage sizes the resin; the second recomputes what depends on the final volume.
    virtual void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in);
    virtual void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in);
    // Single-pass calculation of the check and ready-to-use variants.
    virtual void Calculate(const IEXComponent::IEXComponentCalculateInput& in) { CalculateFirstStage(in); }

    double ModelCapacity(iex::OperatingCapacity& model) const;
    double RoundedVolume(double raw) const;

protected:
    // Takes the ion-exchange values and the liquid of any resin input, and the mixed bed's own number
    // of a mixed-bed input (0 from another).
    void SetCalculateInput(const IEXComponent::IEXComponentCalculateInput& in)
    {
        static_cast<IEXComponent::IEXComponentCalculateInput&>(m_input) = in;
        const auto* own = dynamic_cast<const MbComponentCalculateInput*>(&in);
        m_input.extra = own ? own->extra : 0.0;
    }
    void CopyInputToResult();
    // Hands the "nk" model the parameters its configuration names, each with the value of this
    // calculation.
    void SetCapacityParameters();
    const std::vector<std::string>& CapacityParameters() const;
    virtual double CapacityParameter(const std::string& name) const;
    void CalculateTotalCapacity();
    void CalculateVolumeRange();
    void CalculateBedHeights(bool guarded);
    void CalculatePressureDrop(double extra = 0.0);
    void CalculateSpecificLoads(double throughput, double silicaMgl);

    std::shared_ptr<MBComponentConfig> m_config;
    std::shared_ptr<MBComponentResult> m_result;
    MbComponentCalculateInput m_input;
};

class MBSacComponent : public MBComponent
{
public:
    using MBComponent::MBComponent;
};

class MBSbaComponent : public MBComponent
{
public:
    using MBComponent::MBComponent;
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    double volumeFactor = 0.0;

protected:
    double CapacityParameter(const std::string& name) const override;
    // The capacity per litre of the sized volume, then what follows from the volume.
    void ScaleCapacityAndFinish();
};

// Anion resin sized by two capacities: one for silica, one for the other anions.
class MBSbaComponentSiO2 : public MBSbaComponent
{
public:
    using MBSbaComponent::MBSbaComponent;
    void CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    void CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in) override;
    double volumeFactorSio2 = 0.0;

private:
    void CalculateCapacities();
    void ScaleCapacities();
    void Finish();
};

// Check of an installed resin: its volume is given, its run time is the result.
class MBCheckComponent : public MBComponent
{
public:
    MBCheckComponent(std::shared_ptr<MBCheckComponentConfig> c, std::shared_ptr<MBCheckComponentResult> r)
        : MBComponent(c, r), m_checkConfig(std::move(c)), m_checkResult(std::move(r))
    {
    }
    MBCheckComponentConfig& GetCheckConfig() { return *m_checkConfig; }
    MBCheckComponentResult& GetCheckResult() { return *m_checkResult; }
    const MBCheckComponentResult& GetCheckResult() const { return *m_checkResult; }
    virtual void CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in) = 0;

protected:
    std::shared_ptr<MBCheckComponentConfig> m_checkConfig;
    std::shared_ptr<MBCheckComponentResult> m_checkResult;
};

class MBCheckCationComponent : public MBCheckComponent
{
public:
    explicit MBCheckCationComponent(std::shared_ptr<MBCheckComponentConfig> c)
        : MBCheckComponent(std::move(c), std::make_shared<MBCheckComponentResult>())
    {
    }
    void Calculate(const IEXComponent::IEXComponentCalculateInput& in) override;
    void CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in) override;
};

class MBCheckAnionComponent : public MBCheckComponent
{
public:
    explicit MBCheckAnionComponent(std::shared_ptr<MBCheckComponentConfig> c)
        : MBCheckComponent(std::move(c), std::make_shared<MBCheckComponentResult>())
    {
    }
    void Calculate(const IEXComponent::IEXComponentCalculateInput& in) override;
    void CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in) override;
};

class MBCheckAnionComponentSio2 : public MBCheckAnionComponent
{
public:
    using MBCheckAnionComponent::MBCheckAnionComponent;
    void CalculateRunTime(const IEXComponent::IEXComponentCalculateInput& in) override;
};

// The one resin charge of a ready-to-use unit, sized in one pass for the load it is handed. Copies
// share configuration and result.
class RTUMBComponent : public IEXComponent
{
public:
    // The result names its resin and carries its settings from the start.
    RTUMBComponent(std::shared_ptr<RTUMBComponentConfig> c, std::shared_ptr<RTUMBComponentResult> r);
    explicit RTUMBComponent(std::shared_ptr<RTUMBComponentConfig> c)
        : RTUMBComponent(std::move(c), std::make_shared<RTUMBComponentResult>())
    {
    }
    RTUMBComponentConfig& GetConfig() { return *m_config; }
    const RTUMBComponentConfig& GetConfig() const { return *m_config; }
    RTUMBComponentResult& GetResult() { return *m_result; }
    const RTUMBComponentResult& GetResult() const { return *m_result; }
    void Calculate(const IEXComponent::IEXComponentCalculateInput& in);

private:
    std::shared_ptr<RTUMBComponentConfig> m_config;
    std::shared_ptr<RTUMBComponentResult> m_result;
};

// ---- compartment --------------------------------------------------------------------------

class MBCompartment : public IEXCompartment
{
public:
    MBCompartment(std::shared_ptr<MBCompartmentConfig> c, std::shared_ptr<MBCompartmentResult> r);
    ~MBCompartment() override = default;
    MBCompartmentConfig& GetConfig() override { return *m_config; }
    const MBCompartmentConfig& GetConfig() const override { return *m_config; }
    MBCompartmentResult& GetResult() override { return *m_result; }
    const MBCompartmentResult& GetResult() const override { return *m_result; }
    std::vector<std::shared_ptr<MBComponent>>& GetComponents() { return m_components; }
    MBComponent& GetComponent(std::size_t n) { return *m_components.at(n - 1); }
    void CopyConfigToResult();

    // w gross throughput (m3), q gross flow (m3/h), filter area (m2) and velocity (m/h).
    void Calculate(double w, double q, double area, double velocity, const Liquid& liquid) override;
    void CalculateComponents(double w, double q, double area, double velocity, const Liquid& liquid) override;
    virtual void CalculateDimensions(double q);
    double GetComponentRatio() const;
    // Velocity (m/h) at which the resin beds expand into the freeboard; 0 without a freeboard.
    double CalculateBackwashVelocity(double temperature, double safetyFactor, double target) const;

protected:
    MbComponentCalculateInput MakeInput(double w, double q, double area, double velocity, const Liquid& liquid,
                                        double load) const;
    // One pass over both resins: the first sizes them, the second (after the volumes are
    // balanced) recomputes what depends on the final volumes.
    virtual void RunComponents(bool secondPass, double w, double q, double area, double velocity,
                               const Liquid& liquid);
    // The resins are mixed in a fixed volume ratio: the smaller one is raised to it.
    void BalanceVolumes();
    void SumComponents(double q);

    std::shared_ptr<MBCompartmentConfig> m_config;
    std::shared_ptr<MBCompartmentResult> m_result;
    std::vector<std::shared_ptr<MBComponent>> m_components;
};

class MBCheckCompartment : public MBCompartment
{
public:
    explicit MBCheckCompartment(std::shared_ptr<MBCheckCompartmentConfig> c)
        : MBCompartment(c, std::make_shared<MBCheckCompartmentResult>()), m_checkConfig(std::move(c))
    {
    }
    MBCheckCompartmentConfig& GetCheckConfig() { return *m_checkConfig; }
    void CalculateComponents(double w, double q, double area, double velocity, const Liquid& liquid) override;
    void CalculateDimensions(double q) override;

private:
    std::shared_ptr<MBCheckCompartmentConfig> m_checkConfig;
};

// The compartment of a ready-to-use unit with its one resin charge: the bed heights and the
// cylinder follow from the charge. Copies share configuration, result and components.
class RTUMBCompartment : public IEXCompartment
{
public:
    RTUMBCompartment(std::shared_ptr<RTUMBCompartmentConfig> c, std::shared_ptr<RTUMBCompartmentResult> r);
    explicit RTUMBCompartment(std::shared_ptr<RTUMBCompartmentConfig> c)
        : RTUMBCompartment(std::move(c), std::make_shared<RTUMBCompartmentResult>())
    {
    }
    RTUMBCompartmentConfig& GetConfig() override { return *m_config; }
    const RTUMBCompartmentConfig& GetConfig() const override { return *m_config; }
    RTUMBCompartmentResult& GetResult() override { return *m_result; }
    const RTUMBCompartmentResult& GetResult() const override { return *m_result; }
    std::vector<std::shared_ptr<RTUMBComponent>>& GetComponents() { return m_components; }
    RTUMBComponent& GetComponent(std::size_t n) { return *m_components.at(n - 1); }
    // w gross throughput (m3), q gross flow (m3/h), filter area (m2) and velocity (m/h): the first
    // resin is sized for the larger of the cation and anion loads.
    void Calculate(double w, double q, double area, double velocity, const Liquid& liquid) override;

private:
    std::shared_ptr<RTUMBCompartmentConfig> m_config;
    std::shared_ptr<RTUMBCompartmentResult> m_result;
    std::vector<std::shared_ptr<RTUMBComponent>> m_components;
};

// ---- filter -------------------------------------------------------------------------------

// The pressure vessel with its compartment. The velocity limits of the checks are the filter
// configuration's velocityRange.
class MBFilter : public IEXFilter
{
public:
    MBFilter(std::shared_ptr<IEXFilterConfig> c, std::shared_ptr<IEXFilterResult> r)
        : IEXFilter(std::move(c), std::move(r))
    {
        CopyConfigToResult();
    }
    std::vector<std::shared_ptr<MBCompartment>>& GetCompartments() { return m_compartments; }
    MBCompartment& FirstCompartment() { return *m_compartments.at(0); }
    void Calculate(double q, double w, const Liquid& liquid) override;
    // Sizes the vessel from the design velocity and the rounding rules, unless one is given.
    void Dimension(double q);

private:
    std::vector<std::shared_ptr<MBCompartment>> m_compartments;
};

// The vessel of an installed unit: dimensioned and run whenever there is a flow (its throughput
// is a result of the check).
class MBCheckFilter : public MBFilter
{
public:
    MBCheckFilter(std::shared_ptr<MBCheckFilterConfig> c, std::shared_ptr<MBCheckFilterResult> r)
        : MBFilter(std::move(c), std::move(r))
    {
    }
    bool CompareValues(double q, double /*w*/) const override { return q > 0.0; }
};

// ---- regeneration of one resin ------------------------------------------------------------

struct MBBlockingWater
{
    double v = 0.0, q = 0.0, t = 0.0, vol = 0.0, bv = 0.0;
};

class MBStepComponent : public IEXStepComponent
{
public:
    explicit MBStepComponent(std::shared_ptr<IEXStepComponentConfig> c) : IEXStepComponent(std::move(c))
    {
        CopyConfigToResult();
    }
    // Injection time of both portions and displacement time, min.
    double InjectionTime() const { return m_result->injection[0].time + m_result->injection[1].time; }
    double DisplacementTime() const { return m_result->slowRinse.time; }
    void CalculateBlock1(double area, double resinVolume, double t1, double t2);
    void CalculateBlock2(double area, double resinVolume, double e1, double e2);
    // S net throughput, n the regenerant in the waste after neutralisation, d the amount added
    // to neutralise (eq).
    void SetNeutralisation(double S, double n, double d);

    MBBlockingWater block1, block2;
    double fed = 0.0;    // eq of regenerant one regeneration gives
    double excess = 0.0; // eq of it left over after the exchange
    double mNeutral = 0.0, rbNeutral = 0.0, rbDelta = 0.0, rbSpec = 0.0, neutralSolution = 0.0;
};

// ---- step ---------------------------------------------------------------------------------

class MBStep : public IEXStep
{
public:
    MBStep(std::shared_ptr<MBStepConfig> c, std::shared_ptr<MBStepResult> r);
    ~MBStep() override = default;
    MBStepConfig& GetConfig() override { return *m_config; }
    const MBStepConfig& GetConfig() const override { return *m_config; }
    MBStepResult& GetResult() override { return *m_result; }
    const MBStepResult& GetResult() const override { return *m_result; }
    const std::vector<std::shared_ptr<MBFilter>>& GetFilters() const { return m_filters; }
    // Its filters in order, as the mixed bed's own kind; the step counts them as any step does.
    void AddFilter(std::shared_ptr<MBFilter> filter)
    {
        m_filters.push_back(filter);
        IEXStep::AddFilter(std::move(filter));
    }
    std::vector<std::shared_ptr<MBStepComponent>>& GetStepComponents() { return m_stepComponents; }
    MBFilter& GetFilter(std::size_t n) override { return *m_filters.at(n - 1); }
    MBStepComponent& GetStepComponent(std::size_t n) { return *m_stepComponents.at(n - 1); }

    // The bed's regeneration at the design's gross flow (m3/h).
    void CalculateStep(double serviceFlow);
    // The bed's regeneration is its calculation at the design's gross flow, so that a design
    // holding the bed as any ion-exchange step runs it in the same place.
    void CombineComponentResults(double grossFlow) override { CalculateStep(grossFlow); }
    // The water the bed treats: the feed, with only the share of its cations that a cation filter
    // ahead of the bed lets through.
    Liquid BedLiquid(const Liquid& feed) const;
    // Share of the feed's cations that reaches the bed: all of them unless a filter runs ahead.
    virtual double CationShare() const { return 1.0; }
    // Acid and caustic (eq) in the waste of one regeneration, with what neutralisation adds: all
    // of both regenerants, as their counter-ions stay in the waste whether they exchanged or not.
    // w gross throughput (m3), net the net throughput (m3), liquid the feed.
    std::pair<double, double> CalculateNeutralisation(double w, double net, const Liquid& liquid);
    // Loads and concentrations of the waste: the ions the bed took from the water of one cycle
    // (and those of the backwash water, backwashVolume m3 of the plant, when the backwash is
    // done with that water) and the regenerants' counter-ions; the concentrations are those in
    // the plant's waste water, wasteVolume m3 per cycle.
    void CalculateWasteLoads(double w, const Liquid& liquid, double wasteVolume, double backwashVolume,
                             std::pair<double, double> regenerants);

    // The backwash velocity as any ion-exchange step solves it, over the mixed bed's own
    // compartments and resins.
    void SolveBackwashVelocity() override;
    void CalculateBackwash(double R, double A);
    void AlignRegeneration(int index, int other);
    void AddRegenerationTime();
    void CalculateDrain(double R);
    void CalculateCycleRinse(double R, double A);
    void CalculateTotals(double R);
    double ResinVolume();
    double Area();

private:
    std::shared_ptr<MBStepConfig> m_config;
    std::shared_ptr<MBStepResult> m_result;
    std::vector<std::shared_ptr<MBFilter>> m_filters;
    std::vector<std::shared_ptr<MBStepComponent>> m_stepComponents;
};

// The step of an installed unit, on the check's records.
class MBCheckStep : public MBStep
{
public:
    explicit MBCheckStep(std::shared_ptr<MBCheckStepConfig> c) : MBStep(std::move(c), std::make_shared<MBCheckStepResult>())
    {
    }
};

// ---- designs ------------------------------------------------------------------------------

class MBDesign : public IEXDesign
{
public:
    // Takes over the configuration, the result record, the message manager and the cost
    // calculator; the second form starts from an empty result record.
    MBDesign(std::unique_ptr<MBConfig> config, std::unique_ptr<MBDesignResult> result,
             std::unique_ptr<MBMessageManager> messages, std::unique_ptr<IIEXCostCalculator> costs);
    MBDesign(std::unique_ptr<MBConfig> config, std::unique_ptr<MBMessageManager> messages,
             std::unique_ptr<IIEXCostCalculator> costs);
    ~MBDesign() override = default;

    void Calculate() override;
    void Evaluate() override;
    virtual void CalculateCosts();
    // What the costs are computed from: regenerants, water, throughputs and resins of the design.
    VECostQuantities MakeCostQuantities();

    MBConfig& GetConfig() override { return static_cast<MBConfig&>(*m_config); }
    const MBConfig& GetConfig() const override { return static_cast<const MBConfig&>(*m_config); }
    MBDesignResult& GetResult() override { return static_cast<MBDesignResult&>(*m_result); }
    const MBDesignResult& GetResult() const override { return static_cast<const MBDesignResult&>(*m_result); }
    MBMessageManager& GetMessageManager() { return *m_messages; }
    const MBMessageManager& GetMessageManager() const { return *m_messages; }
    void AddStep(std::shared_ptr<IEXStep> step) { m_mbSteps.push_back(std::move(step)); }
    std::size_t GetMBStepCount() const { return m_mbSteps.size(); }
    // Step n (1-based) of the step list; as a mixed-bed step (std::bad_cast for a step of another
    // family, such as a filter ahead of the bed).
    IEXStep& GetStep(std::size_t n) override { return *m_mbSteps.at(n - 1); }
    const IEXStep& GetStep(std::size_t n) const override { return *m_mbSteps.at(n - 1); }
    MBStep& GetMBStep(std::size_t n) { return dynamic_cast<MBStep&>(GetStep(n)); }
    // The mixed bed's place in the step list: the first step, unless steps run ahead of it.
    virtual std::size_t BedStepIndex() const { return 1; }
    bool HasBed() const { return m_mbSteps.size() >= BedStepIndex(); }
    MBStep& BedStep() { return GetMBStep(BedStepIndex()); }
    MBCompartment& FirstCompartment() { return BedStep().GetFilter(1).FirstCompartment(); }
    // The water the design treats (feed blend, balanced).
    const Liquid& GetSummaryLiquid() const { return m_liquid; }

protected:
    void PrepareDesignFeed();
    void CompleteLinkedValues();
    // The feed, the linked flow, run time and throughput; then the bed on them.
    void PrepareRun();
    void CalculateRun();
    void CalculateFilters();
    // Net throughput and net flow of the design once the steps' own water is known.
    void CalculateStepMargins() override;
    // Adds the backwash and waste water of steps that run ahead of the bed (and reach the same
    // drain) to the design's totals, before the loads of the bed's waste are worked out.
    virtual void AddStepsAheadToTotals() {}
    // The bed's neutralisation and the loads of its waste on the design's totals.
    void CalculateBedWaste(MBStep& step);
    // The net water per cycle the bed's regenerant is reckoned on: the design's, where the bed
    // is the plant.
    virtual double BedNetWater() { return GetResult().netThroughput; }
    void CheckFeedWater();
    // What a run that failed still states: the notice on the construction parameters, and the
    // water's checks once its feed was prepared.
    void SetMessagesOfFailedRun();
    void CheckComponents();
    void Set(int id) { m_messages->SetActive(id, true); }

    std::unique_ptr<MBMessageManager> m_messages;
    std::unique_ptr<IIEXCostCalculator> costCalculator; // prices the design; none: no costs
    std::vector<std::shared_ptr<IEXStep>> m_mbSteps;

private:
    bool m_feedPrepared = false;
};

// The check of an installed unit: its run time and throughput are results, the smallest of its
// resins'.
class MBCheckDesign : public MBDesign
{
public:
    MBCheckDesign(std::unique_ptr<MBCheckConfig> config, std::unique_ptr<MBMessageManager> messages,
                  std::unique_ptr<IIEXCostCalculator> costs)
        : MBDesign(std::move(config), std::make_unique<MBCheckDesignResults>(), std::move(messages), std::move(costs))
    {
    }
    void Calculate() override;

private:
    void CalculateCheck();
};

// Ready-to-use unit: one resin charge, no regeneration, no costs, no checks. It runs the plain
// ion-exchange step and filter: one step with one empty step component and one filter holding an
// RTUMBCompartment.
class RTUMBDesign : public IEXDesign
{
public:
    // Takes over the configuration, the message manager and the result record (an empty one when
    // none is given).
    RTUMBDesign(std::unique_ptr<RTUMBConfig> config, std::unique_ptr<MBMessageManager> messages,
                std::unique_ptr<IEXDesignResult> result = nullptr);
    ~RTUMBDesign() override = default;

    // The feed, the linked flow, run time and throughput, then every filter of every step on them
    // and the net water.
    void Calculate() override;
    void Evaluate() override {}

    RTUMBConfig& GetConfig() override { return static_cast<RTUMBConfig&>(*m_config); }
    const RTUMBConfig& GetConfig() const override { return static_cast<const RTUMBConfig&>(*m_config); }
    IEXDesignResult& GetResult() override { return *m_result; }
    const IEXDesignResult& GetResult() const override { return *m_result; }
    MBMessageManager& GetMessageManager() { return *m_messages; }
    const MBMessageManager& GetMessageManager() const { return *m_messages; }
    void AddStep(std::shared_ptr<IEXStep> step) { m_rtuSteps.push_back(std::move(step)); }
    std::size_t GetStepCount() const { return m_rtuSteps.size(); }
    // Step n (1-based; std::out_of_range past the last).
    IEXStep& GetStep(std::size_t n) override { return *m_rtuSteps.at(n - 1); }
    const IEXStep& GetStep(std::size_t n) const override { return *m_rtuSteps.at(n - 1); }
    // Compartment 1 of filter 1 of step 1 (std::bad_cast when it is not a ready-to-use one).
    RTUMBCompartment& FirstCompartment();

private:
    void CalculateFilters();
    // Net throughput and net flow: the steps use none of the treated water.
    void CalculateStepMargins() override;

    std::unique_ptr<MBMessageManager> m_messages;
    std::vector<std::shared_ptr<IEXStep>> m_rtuSteps;
};

// The message manager of a mixed-bed design of any kind; none for a design of another family.
MBMessageManager* DesignMessages(IEXDesign& design);
const MBMessageManager* DesignMessages(const IEXDesign& design);

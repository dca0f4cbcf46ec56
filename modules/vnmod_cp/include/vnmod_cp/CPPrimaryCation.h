#pragma once
// The primary strong-acid cation filter of a condensate polisher: it takes the conditioning agent
// (ammonia or an amine) and the sodium slip off the condensate so that the mixed bed behind it
// only polishes. Sized so that its installed capacity carries one cycle's cation load; then the
// vessel, the bed and its acid regeneration with the water it needs. No GUI code.
#include <vncommon/report/BedExpansionI.h>
#include <vneengine/Filter.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/Multistep.h>

#include <memory>
#include <string>

namespace iex::cp
{

// How the primary filter is regenerated (catalogue defaults, overridable per project).
struct CPPrimaryRegeneration
{
    std::string regenerant = "HCl";
    double level = 0.0;               // g of 100 % acid per litre of resin
    double stockConcentration = 0.0;  // % as delivered
    double concentration = 0.0;       // % injected (the first dilution when progressive)
    double injectionVelocity = 0.0;   // m/h
    double displacementBedVolumes = 0.0;
    double backwashVelocity = 0.0;    // m/h; 0: the velocity that expands the bed into its freeboard
    double backwashTime = 0.0;        // min
    double settlingTime = 0.0;        // min
    double fastRinseBedVolumes = 0.0; // 0: no fast rinse
    double fastRinseVelocity = 0.0;   // m/h; 0: the displacement (washing) velocity
    bool backwashWithDemin = false;   // backwash water counts as own (service) water
    // Progressive regeneration: the first share of the acid weak, the rest in a second, stronger
    // dilution (sulphuric acid, so that calcium sulphate does not precipitate).
    bool progressive = false;
    double portion1 = 100.0;          // % of the acid in the first dilution
    double concentration2 = 0.0;      // % of the second dilution
    double equivalentMass = 0.0;      // kg of the acid per eq (0: its ions in the waste are not known)
    // Cycle rinse after the fast rinse, as the mixed bed's: the rinse water circulates back, so it
    // takes time but neither own water nor waste.
    bool cycleRinse = false;
    double cycleRinseFlow = 0.0;      // m3/h
    double cycleRinseTime = 0.0;      // min
    // The resin's bed expansion over the backwash velocity, the backwash water's temperature and
    // the safety factor the solved velocity is divided by.
    std::shared_ptr<BedExpansionI> bedExpansion{};
    double backwashTemperature = 20.0; // degC
    double backwashSafetyFactor = 1.0;
};

struct CPPrimaryCationInput
{
    double flow = 0.0;          // m3/h through the filter
    double runTime = 0.0;       // h per cycle
    double cationLoad = 0.0;    // meq/l of exchangeable cations in the condensate (incl. ammonia)
    // eq/l operating capacity of the resin: the catalogue model's, which the safety factor
    // divides, or one typed by hand (capacityGiven), which stands as it is.
    double capacity = 0.0;
    double leakage = 0.0;       // fraction of the cations that slips through (0 .. <1)
    double volumeStep = 0.0;    // l, rounding step of the resin volume (0: no rounding)
    // Vessel and bed; a velocity of 0 leaves the vessel undimensioned.
    double velocity = 0.0;        // m/h design service velocity
    double diameter = 0.0;        // mm given by hand; 0: from the design velocity
    double diameterStep = 0.0;    // mm, from the rounding limit on
    double diameterStep2 = 0.0;   // mm, finer step for a vessel below the limit (0: the coarse one)
    double diameterRoundLimit = 0.0; // mm outer diameter below which the finer step applies
    double freeboardRatio = 0.0;  // % of the bed height
    double cylinderStep = 0.0;    // mm
    double swelling = 0.0;        // % volume change between the exhausted and regenerated form
    double dpCoefficient = 1.0;
    double temperature = 25.0;    // degC of the condensate
    double safetyFactor = 1.0;    // on the resin volume the load needs (above 0)
    // The diameter is the vessel's outside: wall and rubber lining take their thickness off
    // the cross-section the water flows through. The wall follows the vessel's diameter in the
    // catalogue's table unless it is given.
    double wallThickness = 0.0;   // mm given; 0: from the table
    LookupTable wallTable{};      // mm of wall over the diameter in mm
    double liningThickness = 0.0; // mm
    CPPrimaryRegeneration regeneration{};
    // meq/l of the cation load that are hardness and metals, and that are the two other cations
    // (the rest: Na, K, NH4).
    double hardness = 0.0, otherCations = 0.0;
    bool hasMaxForm = false; // the resin is larger in its regenerated form than exhausted
    bool capacityGiven = false; // the capacity was typed by hand: not divided by the safety factor
};

struct CPPrimaryCationResult
{
    double throughputVolume = 0.0; // m3 per cycle
    double ionicLoad = 0.0;        // eq per cycle taken up
    double resinVolume = 0.0;      // l
    double installedCapacity = 0.0;// eq
    double capacity = 0.0;         // eq/l operating capacity the resin is sized with (after the safety factor)
    double leakage = 0.0;          // meq/l of cations the mixed bed still sees
    // Vessel and bed.
    double diameter = 0.0, area = 0.0, velocity = 0.0;          // mm (outside), m2 (inside), m/h
    double wallThickness = 0.0;                                   // mm
    bool diameterCalculated = false; // the design sized the vessel (none was given)
    double bedHeightMin = 0.0, bedHeightMax = 0.0;                // mm
    double cylinderHeight = 0.0, freeboard = 0.0;                 // mm
    double pressureDrop = 0.0;                                    // kPa
    double specificFlow = 0.0;                                    // bed volumes per hour
    double liningThickness = 0.0, maxVelocity = 0.0;              // mm, m/h (the design velocity)
    // The resin in its smaller and its larger form (l) and the capacity its model gives (eq/l).
    double volumeMin = 0.0, volumeMax = 0.0, theoreticalCapacity = 0.0;
    double volumeRegenerated = 0.0, volumeExhausted = 0.0; // l, the resin in either form
    double swelling = 0.0; // % between the resin's two forms, as the design took it
    // Regeneration: acid as 100 % chemical, volumes m3, times min.
    double acidAmount = 0.0, stockVolume = 0.0, dilutionWater = 0.0;
    double injectionFlow = 0.0, injectionVolume = 0.0, injectionTime = 0.0;
    double displacementVolume = 0.0, displacementTime = 0.0, displacementVelocity = 0.0;
    // Bed volumes (m3 of water per m3 of resin) of the injections, the displacement, the backwash
    // and the fast rinse, and of the own and waste water.
    double injectionBedVolumes1 = 0.0, injectionBedVolumes2 = 0.0, displacementBedVolumes = 0.0;
    double backwashBedVolumes = 0.0, fastRinseBedVolumes = 0.0, serviceWaterBedVolumes = 0.0,
           wasteWaterBedVolumes = 0.0;
    double backwashVelocity = 0.0, backwashFlow = 0.0, backwashVolume = 0.0;
    double fastRinseVelocity = 0.0, fastRinseFlow = 0.0, fastRinseVolume = 0.0, fastRinseTime = 0.0;
    // Cycle rinse (all 0 without it): m/h, m3, min, bed volumes.
    double cycleRinseVelocity = 0.0, cycleRinseVolume = 0.0, cycleRinseTime = 0.0, cycleRinseBedVolumes = 0.0;
    // The same of the first and the second dilution alone (the second is 0 unless progressive).
    double stockVolume1 = 0.0, stockVolume2 = 0.0;
    double injectionVolume1 = 0.0, injectionVolume2 = 0.0, injectionTime1 = 0.0, injectionTime2 = 0.0;
    double injectionFlow2 = 0.0;
    double dilutionFlow1 = 0.0, dilutionFlow2 = 0.0; // m3/h of dilution water per dilution
    double cycleRinseFlow = 0.0;                     // m3/h (0 without cycle rinse)
    double serviceWater = 0.0, wasteWater = 0.0, regenerationTime = 0.0;
    double netThroughput = 0.0, netFlow = 0.0; // m3 per cycle, m3/h
    // The waste of one regeneration: the cations taken up (hardness; sodium, potassium and
    // ammonium; the other cations) and the acid's anion, eq, and their concentrations in the waste water, meq/l;
    // the acid beyond what the cations took, eq.
    double wasteHardness = 0.0, wasteAlkali = 0.0, wasteOtherCations = 0.0, wasteAcidAnion = 0.0;
    double wasteHardnessConcentration = 0.0, wasteAlkaliConcentration = 0.0, wasteOtherCationsConcentration = 0.0,
           wasteAcidAnionConcentration = 0.0;
    double excessAcid = 0.0;
    // The acid given per regeneration against the equivalents the resin took up over the cycle, %.
    double regenerantRatio = 0.0;
};

// ---- the filter's vessel and its resin ----------------------------------------------------

// The vessel: sized by the design velocity (or given by hand), rounded in the round system's
// steps, its wall from the catalogue's table unless given. The ion-exchange filter records: the
// design velocity is the initial velocity, the rounding steps and limit, the diameter and wall
// given by hand (0: sized, from the table), the wall table and the lining.
struct CPPrimSacFilterConfig : IEXFilterConfig
{
    virtual ~CPPrimSacFilterConfig() = default;
};

// Diameter and wall (outside), area (inside) and velocity, cylinder height and the most the bed
// loses in pressure (maximumPressureLoss, kPa).
struct CPPrimSacFilterResult : IEXFilterResult
{
    virtual ~CPPrimSacFilterResult() = default;
};

// The resin: sized for a cycle's load at its operating capacity. The ion-exchange resin record
// holds its safety factor (which divides the model's capacity and bounds the largest bed), its
// swelling between the two forms (%), its pressure-loss coefficient, the rounding step of its
// volume (l; 0: no rounding), whether it is larger regenerated than exhausted and its bed's
// expansion over the backwash velocity (none: not known).
// The resin's capacity is its capacity model's (capacityModel, the catalogue's for its acid and
// the conditioning agent, with its parameters set), which the resin's calculation evaluates; a
// capacity typed by hand is the record's initialCapacity and stands as it is.
struct CPPrimSacComponentConfig : IEXComponentConfig
{
    ~CPPrimSacComponentConfig() override = default;
    // eq/l of the model worked out beforehand, for a resin whose record carries no model (one
    // made from a filter's input); the safety factor divides it.
    double capacity = 0.0;
};

// The resin's result is the ion-exchange resin result: the load taken up (ionLoad, meq/l;
// cycleIonLoad, eq per cycle), the capacity it is sized with (operatingCapacity, eq/l; the same in
// theoreticalCapacity) and installed (ionCapacity, eq), the sized and rounded volume (volumeTotal,
// l), its volumes and bed heights (mm) in the smaller and larger form (volumeMin/volumeMax,
// heightMinUndivided/heightMaxUndivided), delivered, regenerated and exhausted, and the bed's
// pressure loss (pressureDrop, kPa).
class CPPrimSacComponent : public IEXComponent
{
public:
    CPPrimSacComponent(std::shared_ptr<CPPrimSacComponentConfig> config,
                       std::shared_ptr<IEXComponentResult> result)
        : m_config(std::move(config)), m_result(std::move(result)), m_modelCapacity(m_config->capacity)
    {
    }
    const CPPrimSacComponentConfig& GetConfig() const { return *m_config; }
    IEXComponentResult& GetResult() { return *m_result; }
    const IEXComponentResult& GetResult() const { return *m_result; }

    // Sizes the resin for the water of one cycle W (m3) carrying ionLoad (meq/l) in a vessel of
    // the area (m2; 0: not yet sized) and fills the result.
    void Calculate(double W, double ionLoad, double area);
    // The rounded volume (l) the result's load per litre needs for another throughput W (m3).
    double CalculateVolume(double W);
    // eq/l the resin is sized with: a capacity typed by hand, or the model's over the safety factor.
    double AppliedCapacity() const;
    // eq/l of the resin before the safety factor: a capacity typed by hand; else its capacity
    // model's value for this regeneration, or the record's capacity where it carries no model.
    // Throws std::invalid_argument when the model gives none (no positive, finite value).
    double EvaluateCapacity();

private:
    double RoundedVolume(double load, double area) const;

    std::shared_ptr<CPPrimSacComponentConfig> m_config;
    std::shared_ptr<IEXComponentResult> m_result;
    double m_modelCapacity = 0.0; // eq/l, the model's (or the record's) before the safety factor
    double m_area = 0.0; // m2 of the vessel it was sized in
};

// The compartment of the vessel that holds the resin: the ion-exchange compartment, of which the
// primary filter takes its freeboard over the bed (freeboardRatio, % of the bed height) and the
// rounding step of the cylinder height (cylinderRoundingStep, mm; 0: no rounding). What the bed
// as a whole does: the ion-exchange compartment result's depths (bedHeightMinTotalIex and
// bedHeightMaxTotalIex, mm, the smaller and the larger form), cylinder (cylinderHeightIex, mm),
// freeboard (freeboardHeightTarget, mm, which the backwash may fill; freeboardRatio, % of the
// deeper bed), its pressure loss (pressureDrop, kPa) and specific flow (specificFlowRate, bed
// volumes per hour).
// Its resin is calculated by the primary filter's step, not by the compartment.
class CPPrimSacCompartment : public IEXCompartment
{
public:
    CPPrimSacCompartment(std::shared_ptr<IEXCompartmentConfig> config,
                         std::shared_ptr<IEXCompartmentResult> result,
                         std::shared_ptr<CPPrimSacComponent> resin)
        : IEXCompartment(std::move(config), std::move(result)), m_resin(std::move(resin))
    {
    }
    CPPrimSacComponent& GetComponent() { return *m_resin; }
    const CPPrimSacComponent& GetComponent() const { return *m_resin; }

    // Bed depths, cylinder height and freeboard, and the pressure loss of the bed at the vessel's
    // area (m2) and velocity (m/h) and the water's temperature (degC), into its own result and
    // the resin's (heights of its forms). Nothing is divided by an area of 0.
    void CalculateBedHeights(double area, double velocity, double temperature);
    // Bed volumes per hour at the flow (m3/h); 0 without resin.
    void CalculateSpecificFlow(double flow);
    // The backwash velocity (m/h) at which the resin's bed, exhausted, expands into the target
    // height (mm, the freeboard), divided by the safety factor; 0 without a target or a known
    // bed expansion.
    double CalculateBackwashVelocity(const Temperature& temperature, double safetyFactor, double target) const;

private:
    std::shared_ptr<CPPrimSacComponent> m_resin;
};

class CPPrimSacFilter : public IEXFilter
{
public:
    CPPrimSacFilter(std::shared_ptr<CPPrimSacFilterConfig> config, std::shared_ptr<CPPrimSacFilterResult> result)
        : IEXFilter(config, result), m_config(std::move(config)), m_result(std::move(result))
    {
    }
    // The shared records as the vessel's own types (the base's accessors answer the same records).
    const CPPrimSacFilterConfig& GetPrimSacConfig() const { return *m_config; }
    CPPrimSacFilterResult& GetPrimSacResult() { return *m_result; }
    const CPPrimSacFilterResult& GetPrimSacResult() const { return *m_result; }
    void SetCompartment(std::shared_ptr<CPPrimSacCompartment> compartment) { m_compartment = std::move(compartment); }
    // The compartment with the resin; none until one is set.
    CPPrimSacCompartment* GetCompartment() { return m_compartment.get(); }
    const CPPrimSacCompartment* GetCompartment() const { return m_compartment.get(); }

    // The vessel for the flow (m3/h). Throws std::invalid_argument when wall and lining leave no
    // cross-section.
    void DimensionFilter(double flow) override;
    // The compartment's bed heights at the vessel's area and velocity and the water's temperature
    // (degC); the vessel takes its cylinder height and the bed's pressure loss.
    void CalculateBedHeights(double temperature);

private:
    std::shared_ptr<CPPrimSacFilterConfig> m_config;
    std::shared_ptr<CPPrimSacFilterResult> m_result;
    std::shared_ptr<CPPrimSacCompartment> m_compartment;
};

// Litres of resin that hold a cycle's load (eq) at the capacity (eq/l), found by halving between
// 5 l and the load at 0.1 eq/l times the safety factor to within 0.1 l. The safety factor divides
// a model's capacity; a capacity given by hand is taken as it is.
double SizedResinVolume(double load, double capacity, double safetyFactor, bool capacityGiven = false);

// The filter's vessel with its compartment and resin, configured from the input.
std::shared_ptr<CPPrimSacFilter> MakePrimSacFilter(const CPPrimaryCationInput& in);
std::shared_ptr<CPPrimSacComponent> MakePrimSacComponent(const CPPrimaryCationInput& in);

// Throws std::invalid_argument naming the reason for input that cannot give a design.
CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in);
// The same on a vessel made from the input (with its compartment and resin), whose results it fills.
CPPrimaryCationResult CalculatePrimaryCation(const CPPrimaryCationInput& in, CPPrimSacFilter& filter);

} // namespace iex::cp

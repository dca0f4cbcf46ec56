#pragma once
// The records of a multistep check: one vessel whose three chambers hold the cation resin, the
// anion resin and the polishing cation resin. The adaptor reads the project once into the
// configuration records; the multistep rating is built from them, and its chambers, regeneration
// objects and step results are the very objects these records hold.

#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/Filter.h>
#include <vneengine/Multistep.h>
#include <vneengine/Regeneration.h>

#include <memory>
#include <variant>
#include <vector>

namespace iex::vec
{

// A multistep rating has no members beyond those of a single line's; the adaptor fills the
// gross flow, the fixed-flow flag and whether the vessel's diameter may be calculated.
struct VECMSConfig : VECBaseConfig
{
};

// One step of the vessel. msRunTime is the run time the step's net flow refers to: the rating
// gives the first two steps the run time of the vessel's records, the third keeps its own.
struct VECMSStepConfig : VECStepConfig
{
    double msRunTime = 0.0;    // h
    double minBedHeight = 0.0; // mm, lower end of "sh.limit"
};

// The vessel of the three chambers.
struct VECMSFilterConfig : IEXFilterConfig
{
    virtual ~VECMSFilterConfig() = default;
};

// Which load a chamber's resin takes up: the anion sum (second step), the cation sum (first
// step) or the residual salt behind the anion step (third step).
struct MSAnionLine
{
};
struct MSCationLine
{
};
struct MSThirdLine
{
};
using MSLineKind = std::variant<MSAnionLine, MSCationLine, MSThirdLine>;

// Throws std::bad_variant_access for a kind that holds none of the three.
VEMSLoadKind ToLoadKind(const MSLineKind& kind);

// One chamber of the vessel: its inert layer, free board and cylinder rounding, and which load
// its resin takes up.
struct VECMSCompartmentConfig : IEXCompartmentConfig
{
    MSLineKind lineKind;
    double cylinderHeight = 0.0; // mm, the installed chamber's; 0: not entered yet
};

// The chamber configuration the multistep rating reads.
VEMSCompartmentConfig MakeChamberConfig(const VECMSCompartmentConfig& config);

// The resin a chamber of the multistep rating holds, from the check's input of that resin.
IEXComponentConfig MakeChamberResin(const VECComponentInput& input);

// The resin of a chamber of the vessel. The check's component rates the installed resin (the water
// it treats until its capacity has taken up the ions of the chamber, its capacity, load, forms
// and bed heights); the multistep rating's chamber resin is the record the vessel's geometry,
// regeneration, costs and writers read, and takes the rated figures (TakeRating).
class VECMSComponent : public VEMSComponent
{
public:
    // Throws std::invalid_argument without an input.
    explicit VECMSComponent(std::shared_ptr<const VECComponentInput> input);

    const VECComponentInput& GetCheckInput() const { return *m_checkInput; }
    // The check's component that rates the installed resin, on its own copy of the input.
    VECComponent& GetRating() { return *m_rating; }
    const VECComponent& GetRating() const { return *m_rating; }
    // The chamber resin's record takes the figures of the last rating.
    void TakeRating();
    // A new copy of the resin's figures as they stand, in the check's record of a resin: its
    // volumes and bed heights in both forms, load, capacities, specific loads and pressure drop.
    std::shared_ptr<VECComponentResult> GetCheckResult() const;

private:
    std::shared_ptr<const VECComponentInput> m_checkInput;
    std::shared_ptr<VECComponent> m_rating;
};

// The regeneration of one step with its two blocking-water velocities (m/h).
struct VECMSStepComponentConfig : IEXStepComponentConfig
{
    double blockVelocity1 = 0.0;
    double blockVelocity2 = 0.0;
};

// The regeneration of one step as rated: the regeneration figures, then the two blocking waters
// and the neutralisation of the step's regenerant.
struct VECMSStepComponentResult : IEXStepComponentResult
{
    PhaseValues block1, block2;
    double neutralAmount = 0.0;     // step/m.neutral, eq
    double neutralRegenerant = 0.0; // step/rb.neutral, kg
    double regenerantDelta = 0.0;   // step/rb.delta, kg
    double specificNeutral = 0.0;   // step/rb.spec, kg/m3 of net water
};

// The regeneration object of one step; its configuration and result are the check's records.
class VECMSStepComponent : public VEMSStepComponent
{
public:
    explicit VECMSStepComponent(std::shared_ptr<VECMSStepComponentConfig> config);
    // The held result is the check's record, not the multistep rating's.
    std::shared_ptr<IEXStepComponentResult> GetResult() const override { return GetCheckResult(); }
    // Null when the held result or configuration is of another kind.
    std::shared_ptr<VECMSStepComponentResult> GetCheckResult() const
    {
        return std::dynamic_pointer_cast<VECMSStepComponentResult>(m_result);
    }
    std::shared_ptr<VECMSStepComponentConfig> GetCheckConfig() const { return m_checkConfig; }

private:
    std::shared_ptr<VECMSStepComponentConfig> m_checkConfig;
};

// What one step of the vessel shows, in the check's step record: the line's figures (end points
// and reported end points, net water, run time, own and waste water, ion loads), the gross
// throughput, the cycle, and its backwash, settling and fast rinse as the regeneration phases of
// its one resin.
struct VECMSStepResult : VECStepResult
{
    VECMSStepResult() = default;
    // The figures the multistep rating found for the step.
    explicit VECMSStepResult(const VEMSStepResult& rated);

    // The backwash, settling and fast rinse of the step's resin (an empty record before any).
    const VEResinRegenerationPhases& Phases() const;
};

struct VECMSFilterResult : IEXFilterResult
{
    virtual ~VECMSFilterResult() = default;
};

// What one chamber of the vessel shows: its beds, cylinder, free board, pressure loss and inert
// layer. Heights mm, pressure loss bar, inert volume l. The six spare figures carry nothing.
struct VECMSCompartmentResult
{
    VECMSCompartmentResult() = default;
    // The chamber's figures as the multistep rating found them.
    explicit VECMSCompartmentResult(const VEMSCompartmentResult& rated);
    virtual ~VECMSCompartmentResult() = default;

    double bedHeightMinTotal = 0.0; // lowest total bed height
    double bedHeightMaxTotal = 0.0; // highest total bed height
    double freeboardRatio = 0.0;    // % of the highest bed height
    double freeboard = 0.0;
    double cylinderHeight = 0.0;
    double pressureDropTotal = 0.0; // the inert layer's and the resin's
    double inertHeight = 0.0;
    double inertVolume = 0.0;
    double spare1 = 0.0, spare2 = 0.0, spare3 = 0.0, spare4 = 0.0, spare5 = 0.0, spare6 = 0.0;
};

// One chamber of the vessel: the check's configuration and result of the chamber, and the
// chamber of the multistep rating that rates its resin on that configuration.
class VECMSCompartment
{
public:
    VECMSCompartment(const VECMSCompartmentConfig& config, const VECComponentInput& resin);

    const VECMSCompartmentConfig& GetConfig() const { return m_config; }
    const VECMSCompartmentResult& GetResult() const { return m_result; }
    // The chamber's resin as the rating rates it, and its figures.
    VECMSComponent& GetComponent() { return *m_component; }
    const VECMSComponent& GetComponent() const { return *m_component; }
    std::shared_ptr<VEMSComponentResult> GetComponentResult() const { return m_component->GetResult(); }
    // The chamber the multistep rating drives.
    const std::shared_ptr<VEMSCompartment>& GetRatedChamber() const { return m_rated; }
    // Rates the chamber's installed resin at the gross flow (m3/h) on the vessel's area (m2),
    // outer diameter (mm) and velocity (m/h) for the regenerant level (g/l), the conductivity and
    // silica end points its resin works against and the water entering the vessel: the ions the
    // chamber takes up (the cation sum, the anion sum or the residual salt behind the anion step),
    // the water its resin treats until its capacity has taken them up, the whole rating, the bed
    // heights and the chamber's inert layer, cylinder and freeboard. Without flow no water passes:
    // the resin is rated on its installed volume for a cycle of none. Throws
    // std::bad_variant_access for a chamber of no load kind.
    void Calculate(double grossFlow, double area, double diameter, double velocity, double level,
                   double conductivity, double silica, const Liquid& water);
    // The result takes what the rating found for the chamber.
    void TakeRatedResult() { m_result = VECMSCompartmentResult(m_rated->GetResult()); }

private:
    VECMSCompartmentConfig m_config;
    VECMSCompartmentResult m_result;
    std::shared_ptr<VECMSComponent> m_component;
    std::shared_ptr<VEMSCompartment> m_rated;
};

// The vessel's totals. The multistep rating has no result record of its own kind beyond the
// single line's.
struct VECMSDesignResult : VECDesignResult
{
    VECMSDesignResult() = default;
    explicit VECMSDesignResult(const VEDesignResult& line);
};

// One step of the vessel with its result, its chamber and its regeneration object. The rating
// calculates the chamber's rated chamber and the regeneration object; the result and the
// chamber's result take the rated figures when the rating ends.
struct VECMSStepData
{
    VECMSStepConfig config;
    std::shared_ptr<VECMSStepResult> result = std::make_shared<VECMSStepResult>();
    std::vector<std::shared_ptr<VECMSCompartment>> compartments;
    std::vector<std::shared_ptr<VECMSStepComponent>> stepComponents;

    // The step as the multistep rating takes it: the configuration with this step's chamber and
    // regeneration object, writing its figures into the rating's record of the step.
    VEMSStepConfig MakeRatedStep(std::shared_ptr<VEMSStepResult> rated) const;
    // The result starts from the configuration's cycle, backwash, settling, fast rinse and end
    // points.
    void CopyConfigToResult();
    // The phases of the step's rating, on the multistep rating's record of the step (`rated`,
    // made by MakeRatedStep): the end points the step is rated to; the rating of its chamber's
    // resin at the gross flow (m3/h) and the vessel's area, diameter and velocity, which gives the
    // step its water per cycle and run time; the summary of its regeneration (regenerant, rinses,
    // blocking and cycle waters, own and waste water, service time, net water) on the vessel's
    // area (m2), of which the fast rinse is a part.
    void SetEndPoints(VEMSStepConfig& rated) const;
    void RateCompartment(VEMSStepConfig& rated, double grossFlow, const IEXFilterResult& vessel,
                         const Liquid& water) const;
    // The water (m3) the step's installed resin treats in one cycle (0 before it is rated), flagged
    // as found.
    LinkedValue GetGrossThroughput() const;
    void SummarizeRegeneration(VEMSStepConfig& rated, double area) const;
    void CalculateFastRinse(VEMSStepConfig& rated, double area) const;
    // The neutralisation of the step's regenerant: its equivalents (eq), raised by the extra
    // amount when that is above 0, as regenerant (kg) and per m3 of the line's net water. Writes
    // and returns the regeneration result. Throws std::invalid_argument for a step without its
    // regeneration object.
    VECMSStepComponentResult& CalculateNeutralization(double extraAmount, double netThroughput);
    // The ion loads of the waste water: the loads of `water` m3 of the liquid given and their
    // concentrations in the waste-water volume (m3).
    void CalculateIonLoads(const Liquid& liquid, bool decarbonator, double water, double co2, double wasteVolume);
};

} // namespace iex::vec

#pragma once
// Resin components of a demineralization compartment and the compartment calculation: the resin
// volume that one cycle needs, its forms, bed heights and pressure drop, the inert layer, cover
// and freeboard. Volumes in litres, areas in m2, bed heights in mm (l/m2), flows in m3/h,
// throughputs in m3 per cycle, ion loads in meq/l.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vncore/Liquid.h>
#include <vncore/OperatingCapacity.h>

#include <vneengine/IEXHelpers.h>

// Kinds of a component input.
enum VEComponentKind : int
{
    VEKindNormal = 0,
    VEKindLiftBedSmall = 1,
    VEKindLiftBedBig = 2,
    VEKindPolisher = 3
};

struct VEComponentInput
{
    virtual ~VEComponentInput() = default;
    double ionLoad = 0.0;
    Liquid liquid;
    int compartmentCount = 0;
    int filterCount = 0;
    double conductivityEndPoint = 0.0;
    double silicaEndPoint = 0.0;
    bool regeneratedFormLarger = false;
    bool overrunIterationEnabled = false;
    double allowedOverrun = 0.0; // %
    double regenerantLevelLimit = 0.0; // g/l, the regenerant's highest level ("rmb.limit")
    double regenerantMolarMass = 0.0;
    double regenerantAmount = 0.0;
    double volumeRoundingStep = 0.0;
    double safetyFactor = 0.0;
    double swelling = 0.0; // %
    bool overrunIterationRequested = false;
    bool levelFromAmount = false;
    double filterVelocity = 0.0;
    iex::OperatingCapacity capacityModel;
    double givenCapacity = 0.0; // eq/l, 0 for none
    double maxTemperature = 0.0; // degrees C, the resin's highest service temperature ("temp.max")
    std::string resinType;
    std::string componentText1, componentText2;
    double pressureDropCoefficient = 0.0;
    int componentKind = VEKindNormal;
    bool decarbonatorBetweenStages = false;
    bool hasWeakBaseStage = false;
    double tocLimit = 0.0;
    double regenerantFactor = 0.0; // the step's factor converting ion loads into regenerant mass
    double overrunStart = 0.0;
    // Resin volume of an installed bed (l, all filters and compartments; for a lift-bed chamber
    // the whole bed). 0: the component sizes the volume the cycle needs. Above 0: the component
    // is rated, every figure belongs to this volume and the cycle may overrun it.
    double installedVolume = 0.0;
    bool IsInstalled() const { return installedVolume > 0.0; }
};

struct VEPolisherComponentInput : VEComponentInput
{
    // A second resin record the polisher's input carries beside its own; no calculation of this
    // module reads it, so it keeps its defaults.
    VEComponentInput secondInput;
    double reserved = 0.0;
    double polisherCapacityFactor = 0.0;
};

struct VEComponentResult
{
    virtual ~VEComponentResult() = default;
    double volumeMin = 0.0, volumeMax = 0.0;
    double ionLoad = 0.0;       // ia, meq/l
    double cycleIonLoad = 0.0;  // il = ia x throughput
    double ionCapacity = 0.0;   // ik
    double operatingCapacity = 0.0; // nk, eq/l
    double silicaSpecificLoad = 0.0, tocSpecificLoad = 0.0, levelPerSilicaLoad = 0.0;
    double volumeTotal = 0.0, volumeDelivered = 0.0, volumeCalculated = 0.0;
    double volumeRegenerated = 0.0, volumeExhausted = 0.0;
    double heightMinUndivided = 0.0, heightMaxUndivided = 0.0;
    double heightDelivered = 0.0, heightRegenerated = 0.0, heightExhausted = 0.0;
    double pressureDrop = 0.0;
    double specificVolumeLoad = 0.0, specificIonLoad = 0.0;
    double swelling = 0.0;
    double regenerantLevel = 0.0; // g/l
    double safetyFactor = 0.0;
    std::string componentText1, resinType, componentText3;
    double foulingIndex = 0.0;
    bool capacityGiven = false;
    double coveredIonLoad = 0.0;
    double overrun = 0.0;
    double allowedOverrun = 0.0, monoGsc = 0.0;
    int compartmentCount = 0, filterCount = 0;
    double volumeDeliveredGiven = 0.0;
    double heightMin = 0.0, heightMax = 0.0;
    double tocLimit = 0.0;
    // Installed beds only: the water whose ions match the regenerant of one regeneration
    // (level x installed volume in equivalents over the ion load), m3; and for the strong resin
    // of a weak/strong pair the weak resin's overrun, %.
    double regenerationValue = 0.0;
    double weakOverrun = 0.0;
    // Installed beds only: the water whose ions fill the bed's capacity (ik over ia), m3 per cycle.
    double throughput = 0.0;
};

// Volume of one filter and compartment rounded up to the step, times both counts. The total
// asks for the unit volume through the virtual operation, so a calculator that rounds its units
// otherwise changes the total with them.
class VolumeCalculator
{
public:
    VolumeCalculator(int filters, int compartments) : filterCount(filters), compartmentCount(compartments)
    {
    }
    virtual ~VolumeCalculator() = default;
    virtual double CalculateUnitVolume(double volume, double step) const;
    virtual double CalculateVolume(double volume, double step) const;
    virtual double AddStepVolume(double volume, double step) const;

    int filterCount = 1;
    int compartmentCount = 1;
};

// The resin of a lift-bed filter split between its two chambers: one third and two thirds of the
// volume, each rounded up per filter on its own. The filter count must be at least 1.
// The shares of an installed lift bed's chambers: two thirds and one third of the whole bed, as
// factors rounded to sixteen places.
inline constexpr double kLiftBedLargeShare = 0.6666666666666666;
inline constexpr double kLiftBedSmallShare = 0.3333333333333333;

struct VolumeCalculatorLiftbed
{
    explicit VolumeCalculatorLiftbed(int filters) : filterCount(filters) {}
    virtual ~VolumeCalculatorLiftbed() = default;

    int filterCount = 1;
    struct Split
    {
        double large = 0.0; // total of the two-thirds chamber
        double small = 0.0; // total of the one-third chamber
        double sum = 0.0;   // installed volume of both
    };
    // Throws std::invalid_argument for a filter count below 1.
    Split SplitVolume(double volume, double step) const;
};

class VEComponentBase
{
public:
    VEComponentBase(std::shared_ptr<VEComponentInput> input);
    virtual ~VEComponentBase() = default;
    virtual void Calculate(double throughput, double flow, double level, double area) = 0;
    virtual void ApplySwelling(double area);
    virtual void WriteSpecificLoads(double ionFlow, double flow, double volume);

    void SetCalculateInput(Liquid liquid);

    // Runs as the steps drive a component of any kind: each sets the per-run inputs named, hands
    // the treated liquid over (so the capacity model sees its parameters) and calculates. The
    // result returned is the component's own, updated by every later run.
    std::shared_ptr<VEComponentResult> RunWithLiquid(double throughput, double flow, double level, double area,
                                                     Liquid liquid);
    std::shared_ptr<VEComponentResult> RunWithIonLoadAndAmount(double throughput, double flow, double level,
                                                               double amount, double area, Liquid liquid,
                                                               double ionLoad, bool levelFromAmount);
    std::shared_ptr<VEComponentResult> RunWithAmountAndFlags(double throughput, double flow, double level,
                                                             double amount, double area, Liquid liquid,
                                                             bool overrunRequested, bool levelFromAmount);
    // Keeps the level-from-amount flag as an earlier run set it.
    std::shared_ptr<VEComponentResult> RunWithAmountAndOverrunFlag(double throughput, double flow, double level,
                                                                   double amount, double area, Liquid liquid,
                                                                   bool overrunRequested);
    void SetAllowedOverrun(double value) { m_input->allowedOverrun = value; }
    double GetRegenerantMolarMass() const { return m_input->regenerantMolarMass; }
    // Regenerant of the last run over the theoretical need of the cycle's ions (1 = 100 %); 0 when
    // the ion load, the throughput or the molar mass leave nothing to compare with.
    double GetRegenerationRatio(double throughput) const;
    // The same against the given ion concentration (meq/l) instead of the resin's own.
    double GetRegenerationRatio(double throughput, double concentration) const;

    void SetIonLoad(double load) { m_input->ionLoad = load; }
    void SetRegenerantAmount(double amount) { m_input->regenerantAmount = amount; }
    void SetOverrunStart(double value) { m_input->overrunStart = value; }
    void SetFlags(bool overrunRequested, bool levelFromAmount)
    {
        m_input->overrunIterationRequested = overrunRequested;
        m_input->levelFromAmount = levelFromAmount;
    }
    double GetRegenerantFactor() const { return m_input->regenerantFactor; }
    std::shared_ptr<VEComponentResult> GetResult() const { return m_result; }
    std::shared_ptr<VEComponentInput> GetInput() const { return m_input; }
    // Bed heights of the delivered and the two forms and the bed's pressure drop.
    void CalculatePressureDrop(double area, double temperature, double velocity, double deliveredVolume);
    // The same for a lift-bed chamber: the chamber's bed carries the whole volume of the filter as
    // its delivered volume and no cover of its own.
    void CalculateLiftBedPressureDrop(double area, double temperature, double velocity);
    bool IsLiftBedChamber() const
    {
        return m_input->componentKind == VEKindLiftBedSmall || m_input->componentKind == VEKindLiftBedBig;
    }
    // Run time (h), ion capacity (eq) and throughput (m3) of a bed of fixed volume (l) at the flow
    // (m3/h).
    struct ThroughputForVolume
    {
        LinkedValue runTime;
        double ionCapacity = 0.0;
        LinkedValue throughput;
    };
    ThroughputForVolume CalculateThroughputForVolume(double volume, double flow);
    // The regenerant level (g/l) of the resin's result and of its capacity model.
    void SetRegenerantLevel(double level);
    // The volume (l) over the divisor (0 when it is not above 0) rounded up to whole rounding
    // steps of the resin; 0 when the resin has no rounding step.
    double RoundVolumePerUnit(double volume, double divisor) const;

protected:
    // The component's own copy of the input's capacity model, given the input's velocity,
    // liquid, regenerant amount and end points when it has factors and parameters.
    static iex::OperatingCapacity MakeCapacityModel(const VEComponentInput& input);
    // The counts, overrun, ion load, swelling, texts, safety factor shown and TOC limit of the
    // input, as the result starts with them.
    void InitResultFromInput();
    // The volume grown by one rounding step in every filter and compartment.
    double AddRoundingStep(double volume) const;
    void SetParameter(const std::string& name, double value);
    void CopyInputToResult(double level);
    void SetSpecificLoads(double volume, double flow);
    void CalculateCapacity(double volume, double flow);
    double FindVolume(double load, double safetyFactor, double ionFlow, double flow, double amount, bool fromAmount);
    void CalculateSilicaAndTocLoads(double throughput);
    bool ModelActive() const;
    double ModelCapacity(double safetyFactor);

    std::shared_ptr<VEComponentInput> m_input;
    std::shared_ptr<VEComponentResult> m_result;
    iex::OperatingCapacity m_model;
    VolumeCalculator m_volumes;
};

class VEComponent : public VEComponentBase
{
public:
    using VEComponentBase::VEComponentBase;
    void Calculate(double throughput, double flow, double level, double area) override;
    // Bound of the overrun iteration (one rounding step per pass).
    static constexpr int kMaxOverrunPasses = 10000;

private:
    void CalculateFoulingIndex();
};

class VEPolisherComponent : public VEComponentBase
{
public:
    using VEComponentBase::VEComponentBase;
    void Calculate(double throughput, double flow, double level, double area) override;
    // a over x (a flow in l/h over a specific flow in 1/h gives a bed in l) rounded up to whole
    // rounding steps of the resin; 0 when x is not above 0 or the resin has no rounding step.
    double GetRoundedRatio(double a, double x) const;
    static constexpr int kMaxCapacityPasses = 1000;
};

// One chamber of a lift-bed filter. Both chambers search the volume of the whole bed, split it and
// keep their own share as delivered volume; forms and bed heights are those of the share.
class VELiftBedComponentBase : public VEComponentBase
{
public:
    VELiftBedComponentBase(std::shared_ptr<VEComponentInput> input, bool largeChamber);
    void Calculate(double throughput, double flow, double level, double area) override;
    bool IsLargeChamber() const { return m_large; }

protected:
    // Minimum, maximum, regenerated and exhausted volume and the two height values of the share.
    void SplitSwellingVolumes(double volume, double swelling, double area);

    VolumeCalculatorLiftbed m_liftbed;
    bool m_large = false;
};

class VELiftBedComponentBig : public VELiftBedComponentBase
{
public:
    explicit VELiftBedComponentBig(std::shared_ptr<VEComponentInput> input)
        : VELiftBedComponentBase(std::move(input), true)
    {
    }
};

class VELiftBedComponentSmall : public VELiftBedComponentBase
{
public:
    explicit VELiftBedComponentSmall(std::shared_ptr<VEComponentInput> input)
        : VELiftBedComponentBase(std::move(input), false)
    {
    }
};

// Dp of a bed of height h (mm) at velocity v (m/h) and temperature T (degrees C) with coefficient c.
double BedPressureDrop(double h, double v, double temperature, double c);

// Sums of the strong-acid anions, and of all anions with the weak ones at half weight.
double SumStrongAnions(const Ions& ions);
double SumAnionLoad(const Ions& ions);

// The water's eight figures a capacity model depends on (its anion shares, alkalinity, CO2,
// carbonic hardness, monovalent and sulphate shares, temperature in degrees C).
void SetLiquidParameters(iex::OperatingCapacity& model, const Liquid& liquid);
// The velocity (m/h), the water, the regenerant level (g/l) and the conductivity and silica end
// points, in the order a resin's model is given them before it is evaluated.
void SetResinParameters(iex::OperatingCapacity& model, double velocity, const Liquid& liquid, double level,
                        double conductivity, double silica);

struct VECompartmentInput
{
    int count = 0;
    int secondCount = 0; // no builder of this module sets it
    double compartmentValue1 = 0.0, compartmentValue2 = 0.0; // no builder of this module sets them
    double coverHeight = 0.0;
    double inertHeight = 0.0;
    double freeboardHeight = 0.0;
    double freeboardRatio = 0.0;
    double cylinderRoundingStep = 0.0;
    double inertPressureDropFactor = 0.0;
    double swelling = 0.0;
    bool freeboardAsRatio = false;
    int countProduct = 0; // count x secondCount, as built
    double bedHeightMin = 0.0, bedHeightMax = 0.0; // mm, setting "sh.limit"
    std::vector<std::shared_ptr<VEComponentInput>> components;
    LookupTable inertHeightTable;
    // The cylinder height of an installed vessel (mm); 0: the height follows from the bed and the
    // freeboard. Read only by a module that rates installed vessels.
    double cylinderHeight = 0.0;
    // The count of the compartment's filter ("filter/count"); only a module that rates installed
    // vessels gives it.
    int filterCount = 0;
    // Builds the component of the input at the given position of the compartment; empty: the
    // component of the input's kind (normal, lift-bed chamber, polisher). A module that rates
    // installed beds with components of its own kinds sets it.
    std::function<std::shared_ptr<VEComponentBase>(std::shared_ptr<VEComponentInput>, std::size_t)> makeComponent;
};

// The component of the input's kind.
std::shared_ptr<VEComponentBase> MakeComponentOfKind(std::shared_ptr<VEComponentInput> input);

struct VECompartmentResult
{
    double inertVolume = 0.0;
    int count = 0;
    double bedHeightMinTotal = 0.0, bedHeightMaxTotal = 0.0;
    double pressureDropMax = 0.0;
    double coverVolume = 0.0;
    double volumeTotal = 0.0;
    double inertHeight = 0.0;
    double coverHeight = 0.0, freeboardHeightGiven = 0.0, freeboardRatioGiven = 0.0;
    double freeboardHeight = 0.0;
    double cylinderHeight = 0.0;
    double freeboardPercent = 0.0;
    std::vector<VEComponentResult> components;
};

struct CylinderRounding
{
    double freeboard = 0.0, cylinderHeight = 0.0, freeboardPercent = 0.0;
};
CylinderRounding RoundCylinderHeight(double inertHeight, double bedHeight, double freeboard, double step);

class VECompartment
{
public:
    // Builds one component per input by its kind (normal, lift-bed chamber, polisher).
    VECompartment(VECompartmentInput input, bool layered);
    VECompartmentResult Calculate(double temperature, double velocity, double area, double diameter);
    VECompartmentResult CollectComponentResults();
    const VECompartmentResult& GetResult() const { return m_result; }
    // The figures of a compartment a module calculates in its own way.
    void SetResult(VECompartmentResult result) { m_result = std::move(result); }
    const VECompartmentInput& GetInput() const { return m_input; }
    std::shared_ptr<VEComponentBase> GetFirstComponent() const;
    std::shared_ptr<VEComponentBase> GetLastComponent() const;
    const std::vector<std::shared_ptr<VEComponentBase>>& GetComponents() const { return m_components; }

private:
    VECompartmentInput m_input;
    VECompartmentResult m_result;
    std::vector<std::shared_ptr<VEComponentBase>> m_components;
    bool m_layered = false;
};

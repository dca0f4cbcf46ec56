#pragma once
// Cation, anion and polisher steps of a demineralization line: filters, throughput of the resins,
// regeneration quantities and phases, own water, waste water and service time.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <vncommon/report/BedExpansionI.h>
#include <vncore/Liquid.h>

#include <vneengine/Filter.h>
#include <vneengine/Regeneration.h>

struct CapacityCalculationParametersBase
{
    virtual ~CapacityCalculationParametersBase() = default;
    // The cation and anion steps put the loads of their water here before their resins are
    // calculated: the weak stage's ions and those of both stages (meq/l).
    double parameterValue1 = 0.0, parameterValue2 = 0.0;
    std::string side; // "C" for a cation or polisher step, "A" for an anion step
    double parameterValue3 = 0.0, parameterValue4 = 0.0;
    std::string process;  // the step's process ("LB" for a lift bed)
    bool layered = false; // the side's resins are layered in one bed
    // Highest specific flows (bed volumes per hour) of the weak and the strong resin.
    double volumeLoadLimitWeak = 0.0, volumeLoadLimitStrong = 0.0;
    double bedHeightMin = 0.0, bedHeightMax = 0.0;
    double regenerantMolarMass = 0.0;   // kg of regenerant per eq
    double regenerantDemandStart = 0.0; // % of theory the regenerant demand starts from
    // The regenerant's start level (the lowest a strong resin behind a weak one is regenerated
    // at), its limit and its high level in the step's process (g/l).
    double regenerantLevelStart = 0.0;
    double regenerantLevelLimit = 0.0;
    double regenerantLevelHigh = 0.0;
    double allowedOverrun = 0.0; // % a weak resin may run beyond its capacity (none on a polisher)
    bool isCation = false;       // a cation or polisher step
    double silicaSpecFactor = 0.0;
};

struct VECapacityCalculationParameter : CapacityCalculationParametersBase
{
};

// A polisher's parameters: besides the common ones, the specific flow (bed volumes per hour) its
// cycle starts from when it has no run time of its own.
struct CapacityCalculationParamtersPolisher : CapacityCalculationParametersBase
{
    double volumeLoadStart = 0.0;
};

// One resin's regeneration input, in regeneration order (the reverse of the filter order).
struct VEResinRegenerationInput
{
    int filterCount = 1;
    // regeneration block
    double area = 0.0, resinVolume = 0.0, settlingTime = 0.0, backwashVelocity = 0.0, backwashTime = 0.0,
           compactionVelocity = 0.0, compactionTime = 0.0, totalVolume = 0.0, dilutionWater1 = 0.0,
           injectionTime1 = 0.0, regenerantAmount1 = 0.0, dilutionWater2 = 0.0, dilutedVolume2 = 0.0,
           injectionTime2 = 0.0, slowRinseTime = 0.0, slowRinseFlow = 0.0;
    // settings of the phases
    bool backwashProcess = false; // "GS" or "GG"
    bool upcore = false;          // "UC"
    bool counterCurrent = false;  // "GG"
    bool progressive = false;
    double injectionVelocity1 = 0.0;
    double slowRinseBedVolumes = 0.0;
    double blockIn = 0.0; // % of the injection velocity
    // fast-rinse block
    double fastBedVolumes = 0.0, fastArea = 0.0, fastResinVolume = 0.0, fastFlow = 0.0, fastTime = 0.0,
           fastVelocity = 0.0;
    // blocking block
    double blockArea = 0.0, blockResinVolume = 0.0;
    // The weak resin's position of a step with both positions: it runs with the strong position's
    // injection, slow-rinse and fast-rinse times and flows (copied in by the step).
    bool injectionTimesGiven = false;
    bool weakPosition = false; // fast rinse by the given flow and time
    // Sulfuric acid on a weak cation: the water that dilutes the acid from concentration A1 to A3
    // is added to the injections (the acid is fed at the lower concentration).
    bool sulfuricAcidOnWeakCation = false;
    double concentrationA1 = 0.0, concentrationA3 = 0.0; // % by weight
    double injectionTimeMax = 0.0, injectionTimeMin = 0.0, injectionValue6 = 0.0;
    // Blocking of a multistep regeneration: the given velocity and the time before the injections.
    double blockingVelocity1 = 0.0, blockingVelocity2 = 0.0, blockingTime = 0.0;
    bool secondBlocking = false;
};

struct VEResinRegenerationPhases
{
    double backwashFlow = 0.0, backwashVolume = 0.0, backwashBedVolumes = 0.0;
    double compactionFlow = 0.0, compactionVolume = 0.0, compactionBedVolumes = 0.0, compactionVelocity = 0.0,
           compactionTime = 0.0;
    double settlingTime = 0.0, backwashTime = 0.0;
    PhaseValues injection1, injection2;
    double dilutionFlow1 = 0.0, dilutionFlow2 = 0.0;
    PhaseValues slowRinse;
    double dilution3Volume = 0.0;
    PhaseValues fastRinse;
    double blockVelocity1 = 0.0, blockFlow1 = 0.0, blockVolume1 = 0.0, blockTime = 0.0;
    double blockVolume2 = 0.0;
    double backwashVelocity = 0.0;
    double blockBedVolumes1 = 0.0, blockFlow2 = 0.0, blockBedVolumes2 = 0.0;
    double blockInput = 0.0; // % of the injection velocity
    bool secondBlock = false;
    // Copies of the input shown with the phases.
    double slowRinseBedVolumesInput = 0.0, injectionValue6 = 0.0, concentrationA3 = 0.0, injectionTimeMax = 0.0,
           injectionTimeMin = 0.0;
};

// Volumes of the phases in m3, flows in m3/h, times in minutes. resinVolumeSum is the resin of all
// positions of the step in litres (the slow rinse is dosed on it), dilutedVolume1PerFilter the
// first injection's volume per filter in litres; injection and rinse bed volumes refer to the
// position's total resin volume (totalVolume), backwash, fast rinse and blocking to its volume
// per filter.
VEResinRegenerationPhases MakeRegenerationPhases(VEResinRegenerationInput input, bool multistep, double resinVolumeSum,
                                                 double dilutedVolume1PerFilter);

struct CycleRinse
{
    double flow = 0.0, volume = 0.0, bedVolumes = 0.0, velocity = 0.0, time = 0.0;
};
CycleRinse CalculateCycleRinse(double flow, double area, double time, double resinVolume);

struct BackwashVelocityInput
{
    double givenVelocity = 0.0;
    double value2 = 0.0;
    double targetExpansion = 0.0; // %
    double safetyFactor = 1.0;
    Temperature temperature{20.0, Temperature::Celsius};
    bool mostExpanding = false;
    std::vector<std::shared_ptr<BedExpansionI>> models;
};

// Passes after which a backwash-velocity search that has not settled gives up: false position
// with the Anderson-Bjoerck correction settles a bracketed root within a few dozen.
inline constexpr int kMaxBackwashSearchPasses = 200;

// The velocity (m/h) at which the model expands the bed by the target (%), divided by the safety
// factor. A target the bed reaches only above 100 m/h gives 100 m/h, one it passes already at
// 0.5 m/h gives 0.5 m/h (before the safety factor); a target of 0 or less gives 0. Throws
// std::runtime_error when the search does not settle within kMaxBackwashSearchPasses passes.
double SolveBackwashVelocity(const BedExpansionI& model, double target, double safetyFactor,
                             const Temperature& temperature);
std::vector<double> BackwashVelocities(const BackwashVelocityInput& input);

// One backwash-velocity search of a compartment shared by the ion-exchange modules: the beds of
// its resins, each expanding by its own model, must just fill the freeboard.
struct BackwashEvaluation
{
    double target = 0.0; // freeboard height, mm
    double safetyFactor = 1.0;
    Temperature temperature{20.0, Temperature::Celsius};
    // Each resin's expansion model with its bed height (mm), in the order of the components.
    std::vector<std::pair<std::shared_ptr<BedExpansionI>, double>> beds;
};

// Freeboard left at the velocity: the target less the expansion of every bed.
double BackwashVelocityResidual(const BackwashEvaluation& evaluation, double velocity);

// The velocity (m/h) at which the expanded beds fill the freeboard, divided by the safety factor;
// 0 for a freeboard of 0 or less or a safety factor of 0 or less. The search runs by false
// position with the Anderson-Bjoerck correction between 0.5 and 100 m/h (a freeboard not filled
// in that range gives the nearer end); it throws std::runtime_error when it does not settle
// within kMaxBackwashSearchPasses passes.
double CalculateBackwashVelocity(const BackwashEvaluation& evaluation);

struct RegenerationTimeLimit
{
    double minimum = 0.0, maximum = 0.0;
    bool twoDilutions = false;
};

struct VEStepRegenerationRequest
{
    bool multistep = false;
    bool progressive = false;
    double specificConsumption = 0.0;
    std::array<RegenerationStepInput, 3> dilutions;
    RegenerantAmountInput amountInput;
    std::vector<VEResinRegenerationInput> inputs;
};

// The step configuration every ion-exchange family shares: regenerant and step texts, the
// regeneration switches, the treated water's end points and their references, and the water of
// the backwash, rinses and cycle rinse as entered. Members without a comment are kept for the
// families that give them a use; no design of this engine sets them.
struct IEXStepConfig
{
    virtual ~IEXStepConfig() = default;
    std::string regenerant; // "step/rm"
    std::string stepText4, stepText2;
    std::string regenerationType; // "step/reg.type"
    std::string stepType;         // the step's process ("MB" for a mixed bed, "GS" for a primary filter)
    bool cycleRinse = false;       // "step/cyclerinse"
    bool neutralization = false;   // "step/neutral"
    bool separateBackwash = false; // "step/bwsep.demi"
    bool dilutionDemi = false;     // "step/dilution.demi"
    bool stepFlag5 = false, stepFlag6 = false, stepFlag7 = false;
    // The user typed the conductivity end point: it, not the resistivity, sets the other.
    bool conductivityEndPointChanged = false;
    // The reference instead of the end point serves as end point.
    bool useResistivityReference = false, useConductivityReference = false, useSilicaReference = false;
    bool stepFlag12 = false;
    double resistivityEndPoint = 0.0, conductivityEndPoint = 0.0, silicaEndPoint = 0.0; // "step/wqws", "wqlf", "wqsio2"
    // The resins' reference values the end points are judged against ("step/wqws.info", ...).
    double resistivityReference = 0.0, conductivityReference = 0.0, silicaReference = 0.0;
    Temperature backwashTemperature{0.0, Temperature::Celsius}; // "step/bw.temp"
    double backwashSafetyFactor = 0.0;                          // "bwfactor.safety"
    double stepValue2 = 0.0, stepValue3 = 0.0;
    double fastRinseBedVolumes = 0.0; // "step/bv.fast.in"
    double settlingTime = 0.0;        // min
    double backwashVelocity = 0.0;    // m/h; 0: the step solves it from the beds' expansion
    // Partial draining before an air mixing, and the mixing itself (min, m/h, min).
    double drainTime = 0.0, mixingVelocity = 0.0, mixingTime = 0.0;
    double cycleTime = 0.0; // cycle rinse, min
    double stepValue7 = 0.0, stepValue8 = 0.0, stepValue9 = 0.0, stepValue11 = 0.0, stepValue16 = 0.0;
    double fastRinseFlow = 0.0; // m3/h
    // The flow that refills a drained bed (m3/h); 0: a tenth of the fast-rinse flow.
    double fastRinseReference = 0.0;
    double cycleFlow = 0.0;         // cycle rinse, m3/h
    double backwashTime = 0.0;      // min
    double fastRinseVelocity = 0.0; // m/h
};

struct VEStepConfig : IEXStepConfig
{
    int regenerantKind = 0; // 0 "HCl", 1 "H2SO4", 2 other
    bool suppressCaSO4Notice = false;
    double runTime = 0.0;
    double minimumBedHeight = 0.0; // least bed depth ("sh.limit"), set for a multistep chamber
    bool hasWeakResin = false, hasStrongResin = false; // the line has a weak, a strong resin
    bool individualSizing = false;
    bool summedVolumes = false;
    bool upcore = false, liftBed = false;
    // The line's resins in two filters of their own; layered in one bed (a line's, not the polisher's).
    bool twoFilters = false, layered = false;
    bool gsProcess = false;
    double regenerantAmount = 0.0; // g/l
    VEStepRegenerationRequest regeneration;
    double cycleRinseFlow = 0.0, cycleRinseArea = 0.0, cycleRinseTime = 0.0, cycleRinseVolume = 0.0;
    std::shared_ptr<CapacityCalculationParametersBase> capacityParameters;
    std::vector<RegenerationTimeLimit> timeLimits;
    std::vector<VEFilterConfig> filters;
    std::vector<BackwashVelocityInput> backwash;
    std::string capConfiguration;
};

struct VEPolisherStepConfig : VEStepConfig
{
    double polisherValue = 0.0;
};

struct ComponentRegeneration
{
    double contactTime1 = 0.0, contactTime2 = 0.0;
};

// What every ion-exchange step comes to: its net water, the treated water's end points and how
// they stand against the references (0 worse by more than 1 %, 1 within 1 %, 2 better), and the
// ions of one cycle in the regeneration waste (eq) with their concentrations there (meq/l).
struct IEXStepResult
{
    virtual ~IEXStepResult() = default;
    double netFlow = 0.0, netVolume = 0.0; // m3/h, m3 per cycle
    double silicaEndPoint = 0.0, resistivityEndPoint = 0.0, conductivityEndPoint = 0.0;
    double amountTh = 0.0, amountNaKNh4 = 0.0, amountOtherCations = 0.0, amountCl = 0.0, amountSo4 = 0.0,
           amountHco3 = 0.0, amountSio2 = 0.0, amountOtherAnions = 0.0;
    double concentrationTh = 0.0, concentrationNaKNh4 = 0.0, concentrationOtherCations = 0.0, concentrationCl = 0.0,
           concentrationSo4 = 0.0, concentrationHco3 = 0.0, concentrationSio2 = 0.0, concentrationOtherAnions = 0.0;
    // Backwash (m/h, bed volumes, m3/h, min, m3) and the settling after it (min).
    double backwashVelocity = 0.0, backwashBedVolumes = 0.0, backwashFlow = 0.0, backwashTime = 0.0,
           backwashVolume = 0.0, settlingTime = 0.0;
    // The regeneration's duration (min), the treated water it uses and the water it sends to the
    // drain (m3 and bed volumes), and the step's total volume.
    double serviceTime = 0.0, serviceVolume = 0.0, serviceBedVolumes = 0.0, wasteVolume = 0.0,
           wasteBedVolumes = 0.0, totalVolume = 0.0;
    // Cycle rinse: m/h, m3/h, min, m3, bed volumes.
    double cycleVelocity = 0.0, cycleFlow = 0.0, cycleTime = 0.0, cycleVolume = 0.0, cycleBedVolumes = 0.0;
    // The configuration's refill reference where given, else a tenth of its fast-rinse flow (m3/h).
    double fastRinseReferenceValue = 0.0;
    // Fast rinse: m/h, m3/h, min, m3, bed volumes.
    double fastRinseVelocity = 0.0, fastRinseFlow = 0.0, fastRinseTime = 0.0, fastRinseVolume = 0.0,
           fastRinseBedVolumes = 0.0;
    // The references the end points are judged against ("step/wqws.info", "wqlf.info", "wqsio2.info").
    double resistivityReference = 0.0, conductivityReference = 0.0, silicaReference = 0.0;
    double fastRinseBedVolumesGiven = 0.0; // "step/bv.fast.in"
    // The configuration's values of the same names, carried along for the families that use them.
    double stepValue7 = 0.0, stepValue8 = 0.0, stepValue9 = 0.0, stepValue16 = 0.0;
    Temperature backwashTemperature{0.0, Temperature::Celsius};
    // Texts and switches of the step configuration, as the step ran with them.
    std::string regenerant, stepText4, stepText2, regenerationType;
    int resistivityStatus = 0, conductivityStatus = 0, silicaStatus = 0; // judged by CheckEndPointLimits
    bool cycleRinse = false, separateBackwash = false, dilutionDemi = false, stepFlag5 = false, stepFlag6 = false,
         stepFlag12 = false, neutralization = false, stepFlag7 = false;
};

// The end points of a step's treated water into its result, judged against their references
// with a tolerance of 1 %: the reference serves as end point where the configuration says so
// (written into the configuration), the conductivity is the inverse of the resistivity unless it
// was typed or is the reference.
void CheckEndPointLimits(IEXStepConfig& config, IEXStepResult& result);

// A step of an ion-exchange design: its configuration and result records, which it shares with
// the objects built from them, and the filters it holds. A family's step holds its filters as its
// own kind and hands them out through GetFilter; the base calculates nothing.
class IEXStep
{
public:
    // Copies the configuration into the result (CopyConfigToResult) once both exist.
    IEXStep(std::shared_ptr<IEXStepConfig> config, std::shared_ptr<IEXStepResult> result);
    // The regeneration of step component `component` for the resin at that position of filter
    // `filter`, compartment `compartment` (all 1-based): its installed and largest volume over the
    // filter's free cross-section.
    virtual void CalculateComponent(int filter, int compartment, int component);
    virtual ~IEXStep() = default;
    // Filter n (1-based; std::out_of_range past the last).
    virtual IEXFilter& GetFilter(std::size_t n);
    virtual IEXStepResult& GetResult() { return *m_result; }
    virtual const IEXStepResult& GetResult() const { return *m_result; }
    virtual IEXStepConfig& GetConfig() { return *m_config; }
    virtual const IEXStepConfig& GetConfig() const { return *m_config; }
    // Runs once the step's resins are calculated at the design's gross flow (m3/h); nothing in
    // the base.
    virtual void CombineComponentResults(double /*grossFlow*/) {}
    // The step's backwash velocity from its beds' expansion, unless one is given: every
    // compartment of every filter in turn, the last one's standing.
    virtual void SolveBackwashVelocity();
    // Runs after the step is solved; nothing in the base.
    virtual void CompleteStep() {}

    // The number of filters the step holds.
    std::size_t GetFilterCount() const { return m_filterList.size(); }
    // The treated water's end points into the result (the reference instead where the step takes
    // it as end point) and how each stands against its reference.
    void CheckLimits();
    // The filters and step components of the step, in order.
    void AddFilter(std::shared_ptr<IEXFilter> filter) { m_filterList.push_back(std::move(filter)); }
    void AddStepComponent(std::shared_ptr<IEXStepComponent> component)
    {
        m_stepComponentList.push_back(std::move(component));
    }
    std::size_t GetStepComponentCount() const { return m_stepComponentList.size(); }
    // Step component n (1-based; std::out_of_range past the last).
    IEXStepComponent& GetStepComponent(std::size_t n) { return *m_stepComponentList.at(n - 1); }
    // What every ion-exchange step copies from its configuration when it is built: the times,
    // flows and velocities of backwash, settling, cycle and fast rinse, the end points and their
    // references (the conductivity reference is 1 / the resistivity reference, 0 without one), the
    // refill flow (a tenth of the fast-rinse flow where none is given), the texts and switches.
    void CopyConfigToResult();

protected:
    // A step that builds its filters anew for each calculation drops the previous ones first.
    void ClearFilters() { m_filterList.clear(); }

private:
    std::vector<std::shared_ptr<IEXFilter>> m_filterList;
    std::vector<std::shared_ptr<IEXStepComponent>> m_stepComponentList;
    std::shared_ptr<IEXStepConfig> m_config;
    std::shared_ptr<IEXStepResult> m_result;
};

// A demineralization step's result. Regenerant, service time, treated and waste water, the
// backwash water and the cycle rinse are the base record's fields; this record adds what only a
// demineralization step has.
struct VEStepResult : IEXStepResult
{
    double runTime = 0.0;                 // step/lz, h
    double resinVolume = 0.0;             // l
    double compactionVolume = 0.0, blockingVolume1 = 0.0, blockingVolume2 = 0.0;
    RegenerationRunResult regeneration;
    std::vector<VEResinRegenerationPhases> phases;
    std::vector<std::vector<double>> backwashVelocities;
    double specificConsumption = 0.0;     // g/l
    double regenerantRatio = 0.0;         // %
    double ratioUsed = 0.0;
    bool neutralized = false;
    double mNeutral = 0.0, rbNeutral = 0.0, rbDelta = 0.0, rbSpec = 0.0;
    std::vector<ComponentRegeneration> componentRegeneration;
    std::vector<VEFilterUnitResult> filterResults;
    // Installed weak and strong resins: the weak resin alone would treat more water than the
    // strong one behind it, so the strong resin ends the cycle before the weak one is exhausted.
    bool weakResinOutlastsStrong = false;
};

struct VEPolisherStepResult : VEStepResult
{
    double furtherValue = 0.0;
    double grossThroughput = 0.0;
};

// A step of a demineralization line. Built, it copies its configuration into its result (the
// ion-exchange step's copy, then its run time and specific consumption).
class VEStep : public IEXStep
{
public:
    VEStep(std::shared_ptr<VEStepConfig> config, std::shared_ptr<VEStepResult> result);
    ~VEStep() override = default;

    VEStepResult& GetResult() override { return *m_result; }
    const VEStepResult& GetResult() const override { return *m_result; }
    VEStepConfig& GetConfig() override { return *m_config; }
    const VEStepConfig& GetConfig() const override { return *m_config; }
    Liquid& GetLiquid() { return m_liquid; }
    const Liquid& GetLiquid() const { return m_liquid; }
    std::vector<VEFilterUnit>& GetFilterUnits() { return m_units; }
    const std::vector<VEFilterUnit>& GetFilterUnits() const { return m_units; }

    void CombineComponentResults(double grossFlow) override;
    // The backwash velocities of the filters from their beds' expansion, into the regeneration
    // inputs; the demineralization step's backwash operation.
    void SolveBackwashVelocity() override { SolveStep(); }
    void SolveStep();

    // The operations a demineralization step adds, in the order the kinds of step replace them.
    virtual void SummarizeResults();
    virtual void DimensionFilters(double grossFlow, double grossThroughput);
    virtual void CollectFilterResults();
    virtual void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow);
    virtual void CreateFilters();

    void FinalSizing(double grossFlow, bool calculateDiameter);
    void ResizeFilters(double grossFlow, bool calculateDiameter, double volume);
    // Bed depths, pressure losses, inert layers and freeboards of the filters' compartments.
    virtual void RecalculateFilters();
    double GetInertVolume() const;
    std::vector<std::shared_ptr<VEComponentResult>> GetComponentResults() const;
    // The resin (l) each of GetComponentResults stands for in the step's regeneration, cycle
    // rinse and resin cost: the result's own volume. The design's lift-bed chambers each carry
    // the whole bed; a step whose chambers hold only their share gives the bed they make up.
    virtual std::vector<double> GetResinVolumes() const;

    double GetRegenerationPhaseVolume() const;
    double GetRegenerantFactor() const;
    double GetExcessRegenerant() const;
    void SetNeutralization(double amount, double netThroughput, bool flag);
    double GetWasteWaterVolume() const { return m_result->wasteVolume; }
    void CalculateWasteWaterLoads(const Liquid& liquid, bool decarbonator, double volume, double co2, double waste);

protected:
    std::shared_ptr<VEComponentBase> FirstComponent() const;
    std::shared_ptr<VEComponentBase> LastComponent() const;
    VECapacityCalculationParameter& CapacityParameters() const;
    std::shared_ptr<VEComponentResult> RunComponent(VEComponentBase& c, double T, double F, double x, double A,
                                                    const Liquid& liquid);
    void SetComponentLoads(double T);
    void CalculateSeriesStages(double T, double F, double x);
    // The weak stage on the regenerant the strong stage leaves it (ratio r in %), then the strong
    // stage behind it; both results, weak first.
    std::pair<std::shared_ptr<VEComponentResult>, std::shared_ptr<VEComponentResult>>
    CalculateWeakStage(double r, double T, double F, double x);
    // The strong stage behind the weak one whose result is RW: the load the weak resin leaves it.
    std::shared_ptr<VEComponentResult> CalculateStrongStage(double r, const VEComponentResult& RW, double T, double F,
                                                            double A2, bool flag);
    // One regeneration of the step's resins: the quantities, and a phase record per resin, the
    // second resin regenerated in series with the first.
    std::pair<RegenerationRunResult, std::vector<VEResinRegenerationPhases>>
    RunRegeneration(const RegenerationRequest& request, bool multistep, std::vector<VEResinRegenerationInput>& inputs,
                    double sumV);
    // A weak and a strong resin of installed volumes in series, x the strong resin's level (g/l).
    void CalculateInstalledSeriesStages(double T, double F, double x, double A1, double A2);
    void AddPhaseVolumes(const VEResinRegenerationPhases& p, const VEResinRegenerationInput& n);
    // The cross-sections the regeneration works on (rinse, blocking, cycle rinse), from the
    // filters as they are now sized.
    void AssignRegenerationAreas();
    // The regeneration input whose backwash velocity the given filter unit takes.
    std::size_t BackwashInputOfUnit(std::size_t unit) const;

    Liquid m_liquid;
    std::vector<VEFilterUnit> m_units;
    std::shared_ptr<VEStepConfig> m_config;
    std::shared_ptr<VEStepResult> m_result;
};

class VECationStep : public VEStep
{
public:
    using VEStep::VEStep;
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
};

class VEAnionStep : public VEStep
{
public:
    using VEStep::VEStep;
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
};

class VEPolisherStep : public VEStep
{
public:
    using VEStep::VEStep;
    // The polisher's own records (std::bad_cast for a step not built on them).
    VEPolisherStepResult& GetResult() override { return dynamic_cast<VEPolisherStepResult&>(*m_result); }
    const VEPolisherStepResult& GetResult() const override
    {
        return dynamic_cast<const VEPolisherStepResult&>(*m_result);
    }
    VEPolisherStepConfig& GetConfig() override { return dynamic_cast<VEPolisherStepConfig&>(*m_config); }
    const VEPolisherStepConfig& GetConfig() const override
    {
        return dynamic_cast<const VEPolisherStepConfig&>(*m_config);
    }
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
    void SummarizeResults() override;
    // The resin of all the polisher's filters and compartments.
    std::vector<double> GetResinVolumes() const override;
};

double MonovalentShare(const Liquid& liquid, double removedLoad);

// The ions of one cycle in the regeneration waste (eq) and their concentrations there (meq/l)
// into the result, and nothing else of it: the water `liquid` of `volume` m3 with the regenerants
// in it, the carbonic acid `co2` (meq/l) in place of its carbonate where a decarbonator takes it,
// over `waste` m3 of waste water.
void CalculateWasteWaterLoads(IEXStepResult& result, const Liquid& liquid, bool decarbonator, double volume,
                              double co2, double waste);

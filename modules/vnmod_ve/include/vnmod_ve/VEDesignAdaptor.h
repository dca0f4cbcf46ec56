#pragma once
// Turns the details of a demineralization project and the master-data settings into the plain
// configuration of the calculation engine, and writes a finished design back into the details.
// Adaptors hold no state and live on the stack for one build or one write-back.

#include <vnmod_ve/VEBaseProject.h>

#include <vneengine/Design.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace iex::ve
{

// The "not set yet" marks a calculation consumes while it reads its configuration (the detail
// then takes the default the calculation writes back), and the marks of values the user entered
// (which of the linked plant values or end points was given). A calculation that fails before
// writing its results gives the marks back, so that the next one still takes the defaults
// instead of the zero the detail holds and still knows what was entered. Scopes nest: only the
// outermost one decides.
class InitMarkScope
{
public:
    InitMarkScope();
    ~InitMarkScope();
    InitMarkScope(const InitMarkScope&) = delete;
    InitMarkScope& operator=(const InitMarkScope&) = delete;
    // The results are written: the consumed marks stay consumed.
    void Commit() { m_committed = true; }
    // Records a mark the configuration consumed (no effect outside a scope).
    static void Consumed(DetailData* detail);
    // Records an entry mark (changed by the user) the configuration consumed.
    static void ConsumedEntry(DetailData* detail);

private:
    bool m_outer = false;
    bool m_committed = false;
};

// The regenerant of a step as it is dosed: the level and its unit, the stock concentration and
// the diluted one of the first dilution and, for a progressive regeneration, of the second.
struct RegenerantSpec
{
    double amount = 0.0;
    std::string amountUnit;
    double concentrationA1 = 0.0, concentrationD = 0.0, concentrationA2 = 0.0, concentrationD2 = 0.0;
    bool progressive = false;
};

// The dosage of a step's regenerant: its concentrations and amount, and the shares (%) of the amount in the
// first and second dilution of a progressive regeneration.
struct RegenerantDosage
{
    bool progressive = false;
    RegenerantSpec regenerant;
    std::string amountUnit;
    double portionA1 = 0.0, portionA2 = 0.0;
};

// The cycle rinse of a step as entered: flow (m3/h) and time (min).
struct StepCycleInput
{
    double cycleFlow = 0.0, cycleTime = 0.0;
};

class VEBaseDesignAdaptor
{
public:
    virtual ~VEBaseDesignAdaptor() = default;
    // The design configuration of a CAP line: plant values, the steps of the sides in the
    // order of the indices (cation, anion, optional polisher).
    std::unique_ptr<VEBaseConfig>
    CreateVEBaseConfig(VEBaseProject* project, const std::vector<Indices>& indices, bool designFlag) const;
    // The vessel of a filter with its compartments and resins (lift beds as two chambers).
    VEFilterConfig CreateFilterConfig(VEBaseProject* project, int side, int step, int filter) const;
    std::shared_ptr<VEComponentInput> CreateComponentInput(VEBaseProject* project, int side, int step,
                                                           int filter, int compartment, int component,
                                                           const VEStepConfig& stepConfig) const;
    VECostInput CreateCostInput(VEBaseProject* project) const;
    void AddFeed(VEBaseProject* project, VEDesign& design) const;

    // Feed, plant, step, regeneration, filter, compartment and component results, costs and
    // message flags.
    void WriteResults(VEBaseProject* project, const VEDesignFinalResult& result,
                      const std::vector<Indices>& indices, const VEBaseConfig& config, const FeedResult& feed,
                      const std::vector<long>& flags) const;

    // Stores the message words the design holds; a word the design does not deliver keeps
    // the stored value.
    static void WriteMessageFlags(VEBaseProject* project, const std::vector<long>& flags);

    // 0 for "HCl", 1 for "H2SO4", 2 for any other text (compared exactly).
    static int RegenerantKind(const std::string& regenerant);
    // The resin type of a side: "WAC"/"SAC" on the cation side (1) and the polisher (3),
    // "WBA"/"SBA" on the anion side (2), "SAC" on any other.
    static std::string MakeResinKindText(int side, bool weak);

protected:
    // The step configurations of the cation and the anion line, through CreateStepConfig with the
    // side's process, resins and filters.
    VEStepConfig CreateCationStepConfig(VEBaseProject* project, const Indices& indices, bool designFlag) const;
    VEStepConfig CreateAnionStepConfig(VEBaseProject* project, const Indices& indices, bool designFlag) const;
    // The step configuration of a cation ("C") or anion ("A") line; the module's adaptor may add
    // to what StepConfig builds.
    virtual VEStepConfig CreateStepConfig(VEBaseProject* project, const std::string& side, const std::string& process,
                                          bool hasStrong, bool hasWeak, const Indices& indices, bool twoFilters,
                                          bool designFlag, bool layered) const;
    // Regenerant, rinses, backwash, end points and regenerant level of the line, its regeneration,
    // its filters (one for a layered or compound line, built for the second filter index) and its
    // capacity parameters.
    VEStepConfig StepConfig(VEBaseProject* project, const std::string& side, const std::string& process,
                            bool hasStrong, bool hasWeak, const Indices& indices, bool twoFilters, bool designFlag,
                            bool layered) const;
    // The polisher line: its own volume and cycle, its end points (the conductivity the cation
    // line is to reach), its one filter and the capacity parameters of its resin.
    VEPolisherStepConfig PolisherStepConfig(VEBaseProject* project, const std::string& side,
                                            const std::string& process, bool hasStrong, bool hasWeak,
                                            const Indices& indices, bool twoFilters, bool designFlag) const;
    // The regeneration of a line: multistep or not, the dosage, and one input per resin, the
    // strong resin's first; the weak resin takes over the strong one's fast rinse and, in one
    // filter, its backwash and compaction.
    VEStepRegenerationRequest CreateStepRegeneration(VEBaseProject* project, const wxString& side,
                                                     const wxString& process, const Indices& indices, bool hasWeak,
                                                     bool hasStrong, bool twoFilters) const;
    static RegenerantDosage CreateRegenerantDosage(VEBaseProject* project, int step);
    static RegenerantSpec CreateRegenerantSpec(VEBaseProject* project, int step);
    static StepCycleInput CreateCycleInput(VEBaseProject* project, const Indices& indices);
    // One backwash input per resin position (one for a layered bed, covering both its resins).
    static std::vector<BackwashVelocityInput> CreateBackwashInputs(VEBaseProject* project, bool hasStrong,
                                                                   bool hasWeak, const Indices& indices,
                                                                   bool layered);
    // The regeneration phases, injection, fast rinse and blocking of one resin position; the weak
    // position of a line with both resins runs with the strong one's times.
    VEResinRegenerationInput CreateFilterRegenerationInput(VEBaseProject* project, const wxString& side,
                                                           const wxString& process, bool weakPosition, int step,
                                                           int filter, int compartment, int component) const;
    // The vessel of a line's filter with its compartments and resins (lift beds as two chambers),
    // and the polisher's; the step configuration lends the component inputs its regenerant and
    // end points.
    VEFilterConfig FilterConfig(VEBaseProject* project, const std::string& process, int step, int filter,
                                bool designFlag, bool twoFilters, bool layered, bool liftBed, bool weak, bool strong,
                                const VEStepConfig& stepConfig) const;
    VEFilterConfig PolisherFilterConfig(VEBaseProject* project, const std::string& process, int step, int filter,
                                        bool designFlag, const VEStepConfig& stepConfig) const;
    // Sets the step's regenerant level and the level its regeneration doses.
    static void SetRegenerantAmount(VEStepConfig& config, double amount);

    // Capacity-calculation parameters of a step. The common part: bed-height limits, the
    // regenerant's molar mass, start, limit and high level and the step's regeneration ratio to
    // start from (a step without a regenerant takes its side's default one).
    static std::shared_ptr<CapacityCalculationParametersBase> CreateCapacityParametersCommon(VEBaseProject* project,
                                                                                            const Indices& index);
    // A cation step in the given process, an anion step in the anion process.
    static std::shared_ptr<CapacityCalculationParametersBase>
    CreateCationParameters(VEBaseProject* project, const Indices& index, const std::string& process);
    static std::shared_ptr<CapacityCalculationParametersBase> CreateAnionParameters(VEBaseProject* project,
                                                                                   const Indices& index);
    // A polisher step: the cation parameters in the polisher process, with the polisher's
    // specific-flow limit (by its configuration) and its start specific flow (by its resin, weak
    // or strong). The second and third flags and the number are not used.
    std::shared_ptr<CapacityCalculationParametersBase>
    CreateCapacityCalculationBasePolisher(VEBaseProject* project, bool weakPolisherResin, bool, const Indices& index,
                                          bool, double) const;
    // The cation and anion parameters with the allowed overrun entered at the line's first resin
    // position (the resin flags are not used); the polisher's as built, with the anion line's
    // safety factor over the polisher's capacity factor (taking in the anion factor's
    // initialisation mark).
    virtual std::shared_ptr<CapacityCalculationParametersBase>
    MakeCationCapacityParameters(VEBaseProject* project, bool hasWeak, bool hasStrong, const Indices& index) const;
    virtual std::shared_ptr<CapacityCalculationParametersBase>
    MakeAnionCapacityParameters(VEBaseProject* project, bool hasWeak, bool hasStrong, const Indices& index) const;
    virtual std::shared_ptr<CapacityCalculationParametersBase>
    MakePolisherCapacityParameters(VEBaseProject* project, bool weakPolisherResin, bool hasStrong,
                                   const Indices& index, bool designFlag) const;

    // Stores one resin's results (its bed heights, volumes, loads, capacities, specific loads,
    // overrun, swelling, fouling index and safety factor) in the details of its position; the
    // resin's name, type and initial capacity are left as they stand.
    virtual void DoWriteComponentResults(VEBaseProject* project, const VEComponentResult& result, int step,
                                         int filter, int compartment, int component) const;

    // A number from its detail unless it is marked for initialisation or holds 0; then the default.
    static double ValueOrDefault(DetailData* detail, double fallback);
    // A number from its detail unless it is marked for initialisation (an entered 0 is kept).
    static double ValueOrDefaultWhenFlagged(DetailData* detail, double fallback);
    static wxString TextOrDefault(DetailData* detail, const wxString& fallback);

    // Whether a resin name marked for initialisation gives every reader of the step's
    // configuration the default resin, the stored name going to the resin's own configuration
    // alone; otherwise the first reader takes the default and clears the mark.
    bool m_stepReadsDefaultResin = false;

private:
    static std::shared_ptr<CapacityCalculationParametersBase>
    MakeLineCapacityParameters(const std::shared_ptr<CapacityCalculationParametersBase>& built,
                               VEBaseProject* project, const Indices& index, bool cation);
    // The entry mark of the step's conductivity end point: whether it, not the resistivity, was typed.
    static void TakeEndPointEntries(VEBaseProject* project, int step, VEStepConfig& config);
    // What a line and the polisher take alike: the regeneration of the resin positions, which
    // resins there are, the cycle rinse, the plant's backwash and neutralisation switches.
    void TakeRegenerationAndCycle(VEBaseProject* project, const std::string& side, const std::string& process,
                                  const Indices& indices, bool hasWeak, bool hasStrong, bool twoFilters,
                                  VEStepConfig& config) const;
    void TakeLineEndPoints(VEBaseProject* project, int step, const std::string& process, bool hasStrong,
                           const Indices& indices, VEStepConfig& config) const;
    void ReadFilterValues(VEBaseProject* project, const std::string& process, int step, int filter, bool designFlag,
                          VEFilterConfig& filterConfig) const;
    void AddCompartment(VEBaseProject* project, int step, int filter, int compartment, bool readCount,
                        std::initializer_list<std::pair<int, bool>> components, int kind, int componentCompartment,
                        const VEStepConfig& stepConfig, VEFilterConfig& filterConfig) const;
    void AddMultistepChamber(VEBaseProject* project, int step, int filter, const VEStepConfig& stepConfig,
                             VEFilterConfig& filterConfig) const;
    std::shared_ptr<VEComponentInput> MakeComponent(VEBaseProject* project, int side, int step, int filter,
                                                    int compartment, int component, bool weak,
                                                    const VEStepConfig& stepConfig) const;
    VECompartmentInput MakeCompartment(VEBaseProject* project, int side, int step, int filter,
                                       int compartment, bool readCount) const;
    void WriteStep(VEBaseProject* project, const VEStepResult& result, const Indices& index, int side) const;
};

class VEDesignAdaptor : public VEBaseDesignAdaptor
{
public:
    // A new design of the project's CAP line with its message manager and cost calculator.
    std::unique_ptr<VEDesign> CreateDesign(VEBaseProject* project, const std::vector<Indices>& indices,
                                           bool initialize) const;

protected:
    // StepConfig, with the line's regenerant amount set once more.
    VEStepConfig CreateStepConfig(VEBaseProject* project, const std::string& side, const std::string& process,
                                  bool hasStrong, bool hasWeak, const Indices& indices, bool twoFilters,
                                  bool designFlag, bool layered) const override;
};

} // namespace iex::ve

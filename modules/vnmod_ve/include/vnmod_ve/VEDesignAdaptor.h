#pragma once
// Turns the details of a demineralization project and the master-data settings into the plain
// configuration of the calculation engine, and writes a finished design back into the details.
// Adaptors hold no state and live on the stack for one build or one write-back.

#include <vnmod_ve/VEBaseProject.h>

#include <vneengine/Design.h>

#include <memory>
#include <string>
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

class VEBaseDesignAdaptor
{
public:
    virtual ~VEBaseDesignAdaptor() = default;
    // The design configuration of a CAP line: plant values, the steps of the sides in the
    // order of the indices (cation, anion, optional polisher).
    std::unique_ptr<VEBaseConfig>
    CreateVEBaseConfig(VEBaseProject* project, const std::vector<Indices>& indices, bool initialize) const;
    std::shared_ptr<VEStepConfig> CreateStepConfig(VEBaseProject* project, int side,
                                                   const Indices& index) const;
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

protected:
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
    // position (the resin flags are not used); the polisher's as built.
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

private:
    static std::shared_ptr<CapacityCalculationParametersBase>
    MakeLineCapacityParameters(const std::shared_ptr<CapacityCalculationParametersBase>& built,
                               VEBaseProject* project, const Indices& index, bool cation);
    VEFilterConfig MakeFilter(VEBaseProject* project, int side, int step, int filter,
                              const VEStepConfig& stepConfig) const;
    std::shared_ptr<VEComponentInput> MakeComponent(VEBaseProject* project, int side, int step, int filter,
                                                    int compartment, int component, bool weak,
                                                    const VEStepConfig& stepConfig) const;
    VECompartmentInput MakeCompartment(VEBaseProject* project, int side, int step, int filter,
                                       int compartment, bool readCount) const;
    VEResinRegenerationInput MakeRegenerationInput(VEBaseProject* project, int side, int step, int filter,
                                                   int component, bool weakPosition) const;
    void WriteStep(VEBaseProject* project, const VEStepResult& result, const Indices& index, int side) const;
};

class VEDesignAdaptor : public VEBaseDesignAdaptor
{
public:
    // A new design of the project's CAP line with its message manager and cost calculator.
    std::unique_ptr<VEDesign> CreateDesign(VEBaseProject* project, const std::vector<Indices>& indices,
                                           bool initialize) const;
};

} // namespace iex::ve

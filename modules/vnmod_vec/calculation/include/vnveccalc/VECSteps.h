#pragma once
// The steps of an installed line. Each is the demineralization engine's step of the same kind
// (cation, anion, polisher), whose filters hold the check's resin components, with what the check
// reads of a rated step: its components, their figures on the installed volumes, their
// temperature hints and the step's result record.

#include <vnveccalc/RegenerantSpecification.h>
#include <vnveccalc/RunTimeRating.h>
#include <vnveccalc/VECComponents.h>
#include <vnveccalc/VECFilter.h>
#include <vnveccalc/VECRecords.h>

#include <vneengine/Design.h>
#include <vneengine/Steps.h>

#include <memory>
#include <vector>

namespace iex::vec
{

class VECStep
{
public:
    virtual ~VECStep() = default;

    // The engine's step that rates the step.
    virtual VEStep& Rated() = 0;
    virtual const VEStep& Rated() const = 0;

    // The step's filters as the check reports them, in line order. Throws std::logic_error when a
    // resin of the step is not one of the check's components.
    std::vector<IEXFilter> GetFilters() const;
    // The check's components of the step, filter by filter, compartment by compartment.
    std::vector<const VECComponentBase*> GetComponents() const;
    // The figures of the resins the step is judged by: the first component's and, for a weak and
    // a strong stage, also the last one's.
    std::vector<std::shared_ptr<VECComponentResult>> GetComponentResults() const;
    // Every component's temperature hint.
    void CheckComponentTemperatures(VECMessageManager& messages) const;
    // The water (m3 per cycle) the step treats at the flow (m3/h) before the resin that ends its
    // cycle (the strong resin of a weak and strong pair, else the step's first resin: each chamber
    // of a lift bed carries the whole bed) has taken up the ions of the water entering it, at the levels and
    // concentrations of the last rating.
    double GetTheoreticalThroughput(double flow);
    // The cycle's water (m3) over that: 1 when the resin that ends the cycle is just exhausted;
    // 0 for a water that brings that resin no ions. Throws std::invalid_argument for a resin
    // without operating capacity that has ions to take up.
    double LoadRatio(double throughput, double flow);
    // The step's regenerant over what the ions of a cycle's water need (%): of a weak and strong
    // pair the strong resin's dose against the ions both stages take up, else the dose on the
    // step's resin against its own ions.
    double GetRegenerantRatio(double throughput) const;
    // A weak resin that alone would treat more water than the strong one behind it takes the
    // safety factor at which it lasts for what the strong one treats (the figures of the rating
    // keep the factor they were rated with). Nothing for a step without such a pair.
    void AdjustSafetyFactor();
    // The inert resin of the step's filters (l).
    double GetInertVolume() const { return Rated().GetInertVolume(); }
    // The step's figures in the check's record: the engine's step figures, the regenerant in its
    // three forms, the step's cycle, the end points it was rated against and per filter and
    // compartment the figures of each installed resin. `lineThroughput` is the line's gross
    // throughput per cycle (m3), which the cation and anion steps report.
    std::shared_ptr<VECStepResult> CollectResult(const VECStepConfig& config, const RegenerantQuantities& regenerant,
                                                 double lineThroughput) const;
};

template <class Engine>
class VECStepKind : public Engine, public VECStep
{
public:
    using Engine::Engine;
    VEStep& Rated() override { return *this; }
    const VEStep& Rated() const override { return *this; }
    using VECStep::GetComponentResults;
    using VECStep::GetInertVolume;
};

class VECCationStep : public VECStepKind<::VECationStep>
{
public:
    using VECStepKind::VECStepKind;
};

class VECAnionStep : public VECStepKind<::VEAnionStep>
{
public:
    using VECStepKind::VECStepKind;
};

class VECPolisherStep : public VECStepKind<::VEPolisherStep>
{
public:
    using VECStepKind::VECStepKind;
};

// The engine's rating of an installed line for one trial run time, on the check's step kinds.
class VECLineDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;

protected:
    std::shared_ptr<VEStep> MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const override;
};

// The check's view of a step of a rated line (null for a step of an engine kind).
const VECStep* AsCheckStep(const VEStep& step);
VECStep* AsCheckStep(VEStep& step);

// Load of a rated line's cation and anion steps: the line's water of the trial cycle over the water
// that the resin ending each step's cycle treats before it is exhausted; the larger of the two.
// The polisher runs its own cycle and is left out. Throws std::logic_error for a step that is not
// one of the check's.
LoadRatio LineLoadRatio(VEDesign& design);

} // namespace iex::vec

#pragma once
// The steps of an installed line. Each stands on the demineralization engine's step of the same
// kind (cation, anion, polisher), whose filters hold the check's resin components, and finds
// itself the water its installed resins treat in one cycle; the engine's phases then regenerate,
// balance and cost that cycle.

#include <vnveccalc/RegenerantSpecification.h>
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

    // The engine's step whose filters, liquid and records the step works on.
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

    // The water the step treats in one cycle at the flow (m3/h) on its installed resins, the
    // ions its stages take up (meq/l) being in its capacity parameters: one resin on its own, a
    // lift bed's two chambers on their one bed, or a weak resin ahead of a strong one, the strong
    // resin taking up all ions once the weak one is exhausted (found by substitution, at most
    // kMaxStagePasses passes; std::runtime_error when it does not settle). Every resin is rated
    // for the water it treats; the run time and the regenerant ratio follow. Without flow the
    // step treats no water: every resin is rated with none, run time and ratio are 0.
    void CalculateStepThroughput(double flow);
    static constexpr int kMaxStagePasses = 200;
    // The line stops when its first step is exhausted: a step whose resin would treat more
    // (m3 per cycle) takes up only that cycle's ions, and its regenerant is set against them.
    // Its own throughput and run time stay what its resin allows. A weak and strong pair keeps
    // the figures of its own cycle.
    void TakeTheLinesCycle(double lineThroughput);
    // The water (m3 per cycle) the step treats, as last found; passes the last search took.
    double GetGrossThroughput() const { return m_grossThroughput; }
    int GetPasses() const { return m_passes; }
    // The silica (mg/l) and organic carbon (mg/l) of the water entering the anion line taken up
    // per litre of its resins in a cycle of the throughput (m3): the silica on the last resin,
    // the organic carbon on the first, and the last resin's level over its silica load.
    void CalculateSpecificLoads(double silica, double toc, double throughput);
    // The loads of the last CalculateSpecificLoads: silica and organic carbon (g per litre of
    // resin) and the level over the silica load.
    double GetSilicaSpec() const { return m_silicaSpec; }
    double GetTocSpec() const { return m_tocSpec; }
    double GetRmbSilicaSpec() const { return m_rmbSilicaSpec; }
    // The step's regenerant over what the ions of a cycle's water need (%), as last rated.
    double GetRegenerationRatio() const { return m_regenerationRatio; }
    // The inert resin of the step's filters (l).
    double GetInertVolume() const { return Rated().GetInertVolume(); }
    // Whether the step is a lift bed of two chambers, each holding its share of the bed; the bed
    // (l) is then the sum of the chambers.
    bool HoldsLiftBed() const;
    double GetLiftBedVolume() const;
    // The step's figures in the check's record: the engine's step figures, the regenerant in its
    // three forms, the step's cycle, the end points it was rated against and per filter and
    // compartment the figures of each installed resin.
    std::shared_ptr<VECStepResult> CollectResult(const VECStepConfig& config,
                                                 const RegenerantQuantities& regenerant) const;

protected:
    // The ions the weak stage and both stages take up (meq/l), into the step's capacity parameters.
    void SetStageLoads(double weak, double both);
    VECapacityCalculationParameter& Loads() const;
    // The polisher: its resin's load follows from the permissible conductivity behind the cation
    // line; it runs its own cycle on its installed resin.
    void CalculatePolisherThroughput(double flow);

private:
    VECComponentBase& First() const;
    VECComponentBase& Last() const;
    double FilterArea(bool last) const;
    bool TakesUpMonovalentShare() const;
    void SetMonovalentShare(double removed);
    void CalculateSingleStage(double flow);
    void CalculateTwoStages(double flow);
    std::pair<double, double> CalculateStageThroughputs(double flow, double weakLevel);
    void UpdateStrongStageLoad(const VEComponentResult& weak);
    void CalculateLiftBed(double flow);
    // Each resin of the step rated for a cycle without water (a line without flow).
    void RateWithoutWater();

    double m_grossThroughput = 0.0;
    double m_regenerationRatio = 0.0;
    double m_silicaSpec = 0.0, m_tocSpec = 0.0, m_rmbSilicaSpec = 0.0;
    double m_polisherValue = 0.0;
    int m_passes = 0;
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
    // A lift bed is regenerated, rinsed and bought as the one bed its chambers make up. Every
    // other installed bed is already the whole of the step's filters, the polisher's as well.
    std::vector<double> GetResinVolumes() const override
    {
        if (HoldsLiftBed())
            return {GetLiftBedVolume()};
        return VEStep::GetResinVolumes();
    }
    // The compartments of the installed vessels, at the temperature of the water entering the
    // step and each filter's velocity.
    void RecalculateFilters() override
    {
        for (VEFilterUnit& filter : this->GetFilterUnits())
            IEXFilter::CalculateCompartments(filter, this->GetLiquid().temperature.GetCelsius(),
                                             filter.GetFilter().GetResult()->velocity);
    }
};

class VECCationStep : public VECStepKind<::VECationStep>
{
public:
    using VECStepKind::VECStepKind;
    // The weak stage takes up the smaller of hardness and hydrogen carbonate, both stages the
    // cation sum.
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
};

class VECAnionStep : public VECStepKind<::VEAnionStep>
{
public:
    using VECStepKind::VECStepKind;
    // The weak stage takes up the strong anions, both stages all anions.
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
};

class VECPolisherStep : public VECStepKind<::VEPolisherStep>
{
public:
    using VECStepKind::VECStepKind;
    void CalculateThroughput(const LinkedValue& throughput, const LinkedValue& flow) override;
};

// The check's run of an installed line on the engine's phases: each step finds the water its
// installed resins treat; the line runs until the first of its cation and anion lines is
// exhausted, which sets the line's throughput and run time; filters, regeneration, water balance,
// waste water and costs follow as for a designed line, for the resins as installed.
class VECLineDesign : public VEDesign
{
public:
    using VEDesign::VEDesign;
    // The most passes a step's search took.
    int GetPasses() const;
    // An installed line's consumption is high above the regenerant's high level, not its limit.
    void CheckSpecificRegenerant(int step) override;

protected:
    std::shared_ptr<VEStep> MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const override;
    // A line without flow is rated, to no water; any other flow must be a number above 0.
    void ValidateInput() const override;
    // An installed line fed with water is judged, whatever water its resins treat in a cycle.
    bool JudgesTheLine() override;
    // The line's throughput and run time from its cation and anion lines; the anion line's
    // silica and organic loads over that cycle. Throws std::invalid_argument for a resin without
    // operating capacity that has ions to take up.
    void CompleteThroughput() override;
    // The anion line takes its extra caustic first, then the cation line its extra acid.
    void DistributeNeutralization(double toCation, double toAnion, double netThroughput, bool neutralize) override;
    // Every installed resin is priced at the price entered for its own place in the price list,
    // also where a polisher holds a resin of the same type as a line.
    bool PricesEachResinApart() const override { return true; }
};

// The check's view of a step of a rated line (null for a step of an engine kind).
const VECStep* AsCheckStep(const VEStep& step);
VECStep* AsCheckStep(VEStep& step);

} // namespace iex::vec

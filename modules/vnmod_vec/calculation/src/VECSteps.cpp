#include <vnveccalc/VECSteps.h>

#include <stdexcept>

namespace iex::vec
{

namespace
{

// The check's component at the end given (first or last) of the step's filters.
VECComponentBase* EndComponent(const VEStep& step, bool last)
{
    const auto& units = step.GetFilterUnits();
    if (units.empty())
        return nullptr;
    const IEXFilter filter(last ? units.back() : units.front());
    const auto& compartments = filter.GetCompartments();
    if (compartments.empty())
        return nullptr;
    const VECCompartment& c = last ? compartments.back() : compartments.front();
    if (c.GetComponents().empty())
        return nullptr;
    return last ? &c.GetLastComponent() : &c.GetFirstComponent();
}

bool HasStagePair(const VEStep& step)
{
    const VEStepConfig& config = *step.GetConfig();
    return config.weakStage && config.strongStage;
}

// The check's resin that ends the step's cycle: the strong resin of a weak and strong pair, else
// the first (a lift bed's chambers each carry the whole bed).
VECComponentBase& CycleEndingComponent(const VEStep& step)
{
    VECComponentBase* c = EndComponent(step, HasStagePair(step));
    if (!c)
        throw std::logic_error("A resin of the rated line is not one of the check's components.");
    return *c;
}

// The ion concentrations of the water entering the step that its weak stage and both stages take
// up (meq/l).
std::pair<double, double> StageConcentrations(const VEStep& step)
{
    const auto* p = dynamic_cast<const VECapacityCalculationParameter*>(step.GetConfig()->capacity.get());
    if (!p)
        throw std::logic_error("The rated step has no capacity parameters of a cation or anion line.");
    return {p->firstLoad, p->secondLoad};
}

} // namespace

double VECStep::GetTheoreticalThroughput(double flow)
{
    return CycleEndingComponent(Rated()).GetTheoreticalThroughput(flow);
}

double VECStep::LoadRatio(double throughput, double flow)
{
    VECComponentBase& c = CycleEndingComponent(Rated());
    if (!(c.Rated().GetInput()->ionLoad > 0.0))
        return 0.0;
    const double treated = c.GetTheoreticalThroughput(flow);
    if (!(treated > 0.0))
    {
        if (throughput > 0.0)
            throw std::invalid_argument("The operating capacity of resin \"" + c.Rated().GetResult()->resinType +
                                        "\" is zero: the installed line cannot be rated.");
        return 0.0;
    }
    return throughput / treated;
}

double VECStep::GetRegenerantRatio(double throughput) const
{
    const VECComponentBase& c = CycleEndingComponent(Rated());
    if (HasStagePair(Rated()))
        return c.GetRegenerantRatio(throughput, StageConcentrations(Rated()).second);
    return c.GetRegenerantRatio(throughput);
}

void VECStep::AdjustSafetyFactor()
{
    const VEStep& step = Rated();
    if (!HasStagePair(step) || !step.GetResult()->weakResinOutlastsStrong)
        return;
    VECComponentBase* weak = EndComponent(step, false);
    if (!weak)
        throw std::logic_error("A resin of the rated line is not one of the check's components.");
    // What the strong resin treats on its own: its capacity over the ions the weak one leaves.
    const auto [weakLoad, bothLoad] = StageConcentrations(step);
    const double strongAlone =
        SafeDivide(CycleEndingComponent(step).Rated().GetResult()->ionCapacity, bothLoad - weakLoad);
    weak->AdjustSafetyFactor(strongAlone);
}

LoadRatio LineLoadRatio(VEDesign& design)
{
    const double throughput = design.GetResult().grossThroughput.value;
    const double flow = design.GetResult().grossFlow.value;
    LoadRatio largest;
    bool any = false;
    for (std::size_t i = 1; i <= design.GetStepCount() && i <= 2; ++i)
    {
        VECStep* step = AsCheckStep(design.GetStep(i));
        if (!step)
            throw std::logic_error("A step of the rated line is not one of the check's steps.");
        const double ratio = step->LoadRatio(throughput, flow);
        if (!any || ratio > largest.ratio)
        {
            largest = {ratio, ResinPosition{static_cast<int>(i), 0, 0, 0}};
            any = true;
        }
    }
    return largest;
}

std::vector<IEXFilter> VECStep::GetFilters() const
{
    std::vector<IEXFilter> out;
    for (const VEFilterUnit& unit : Rated().GetFilterUnits())
        out.emplace_back(unit);
    return out;
}

std::vector<const VECComponentBase*> VECStep::GetComponents() const
{
    std::vector<const VECComponentBase*> out;
    for (const IEXFilter& filter : GetFilters())
        for (const VECCompartment& compartment : filter.GetCompartments())
            for (const VECComponentBase* c : compartment.GetComponents())
                out.push_back(c);
    return out;
}

std::vector<std::shared_ptr<VECComponentResult>> VECStep::GetComponentResults() const
{
    std::vector<std::shared_ptr<VECComponentResult>> out;
    const bool pair = HasStagePair(Rated());
    for (bool last : pair ? std::vector<bool>{false, true} : std::vector<bool>{false})
        if (const VECComponentBase* c = EndComponent(Rated(), last))
            out.push_back(c->GetResult());
    return out;
}

void VECStep::CheckComponentTemperatures(VECMessageManager& messages) const
{
    for (const VECComponentBase* c : GetComponents())
        c->CheckTemperatureLimit(messages);
}

std::shared_ptr<VECStepResult> VECStep::CollectResult(const VECStepConfig& config, const RegenerantQuantities& q,
                                                      double lineThroughput) const
{
    const VEStep& step = Rated();
    const VEStepResult& line = *step.GetResult();
    std::shared_ptr<VECStepResult> out;
    if (const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(&line))
    {
        auto p = std::make_shared<VECPolisherStepResult>(line);
        p->polisherRunTime = polisher->runTime;
        p->polisherGrossThroughput = polisher->grossThroughput;
        p->grossThroughput = polisher->grossThroughput;
        // The polisher runs its own cycle: its net water is what it treats in that cycle less its
        // own water, spread over its own run time.
        p->netThroughput = polisher->grossThroughput - line.ownWaterVolume;
        p->netFlow = polisher->runTime > 0.0 ? p->netThroughput / polisher->runTime : 0.0;
        out = p;
    }
    else
    {
        out = std::make_shared<VECStepResult>(line);
        out->grossThroughput = lineThroughput;
    }
    // The reference end points the step was rated against, as the user gave them or the catalogue
    // filled them in (silica in mg/l).
    const VEStepConfig& rated = *step.GetConfig();
    out->endPointResistivityInfo = rated.resistivityReference;
    out->endPointConductivityInfo = rated.conductivityReference;
    out->endPointSilicaInfo = rated.silicaReference;
    out->safetyFactorAdjusted = line.weakResinOutlastsStrong;
    out->regenerationRatio =
        dynamic_cast<const VEPolisherStepResult*>(&line) ? line.regenerantRatio : GetRegenerantRatio(lineThroughput);
    out->specificRegenerantAmount = line.specificConsumption;
    out->regenerantVolume = q.solutionVolume;
    out->totalRegenerantAmount = q.total;
    out->cycle = CalculateCycle(config.cycle);
    // Per filter and compartment the figures of each installed resin: the check's components'
    // own, which carry the volume installed.
    for (const IEXFilter& filter : GetFilters())
        out->filterResultData.push_back(filter.CollectResult());
    return out;
}

std::shared_ptr<VEStep> VECLineDesign::MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const
{
    if (index == 0)
        return std::make_shared<VECCationStep>(std::move(config), std::make_shared<VEStepResult>());
    if (index == 1)
        return std::make_shared<VECAnionStep>(std::move(config), std::make_shared<VEStepResult>());
    return std::make_shared<VECPolisherStep>(std::move(config), std::make_shared<VEPolisherStepResult>());
}

const VECStep* AsCheckStep(const VEStep& step)
{
    return dynamic_cast<const VECStep*>(&step);
}

VECStep* AsCheckStep(VEStep& step)
{
    return dynamic_cast<VECStep*>(&step);
}

} // namespace iex::vec

#include <vnveccalc/VECSteps.h>
#include <vneengine/IEXHelpers.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <tuple>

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
    const VEStepConfig& config = step.GetConfig();
    return config.hasWeakResin && config.hasStrongResin;
}

} // namespace

VECComponentBase& VECStep::First() const
{
    VECComponentBase* c = EndComponent(Rated(), false);
    if (!c)
        throw std::logic_error("A resin of the rated line is not one of the check's components.");
    return *c;
}

VECComponentBase& VECStep::Last() const
{
    VECComponentBase* c = EndComponent(Rated(), true);
    if (!c)
        throw std::logic_error("A resin of the rated line is not one of the check's components.");
    return *c;
}

bool VECStep::HoldsLiftBed() const
{
    const VEStep& step = Rated();
    return step.GetConfig().liftBed && !HasStagePair(step) && EndComponent(step, false) &&
           EndComponent(step, true) && EndComponent(step, false) != EndComponent(step, true);
}

double VECStep::GetLiftBedVolume() const
{
    return First().Rated().GetResult()->volumeTotal + Last().Rated().GetResult()->volumeTotal;
}

VECapacityCalculationParameter& VECStep::Loads() const
{
    auto* p = dynamic_cast<VECapacityCalculationParameter*>(Rated().GetConfig().capacityParameters.get());
    if (!p)
        throw std::logic_error("The rated step has no capacity parameters of a cation or anion line.");
    return *p;
}

void VECStep::SetStageLoads(double weak, double both)
{
    VECapacityCalculationParameter& P = Loads();
    P.parameterValue1 = weak;
    P.parameterValue2 = both;
}

double VECStep::FilterArea(bool last) const
{
    const auto& units = Rated().GetFilterUnits();
    if (units.empty())
        return 0.0;
    return (last ? units.back() : units.front()).GetFilter().GetResult()->area;
}

// The cation line and the polisher rewrite the monovalent share of the water their resins see.
bool VECStep::TakesUpMonovalentShare() const
{
    const auto* p = dynamic_cast<const VECapacityCalculationParameter*>(Rated().GetConfig().capacityParameters.get());
    return p && p->isCation;
}

void VECStep::SetMonovalentShare(double removed)
{
    Liquid& liquid = Rated().GetLiquid();
    liquid.monoGsc = MonovalentShare(liquid, removed);
}

void VECStep::CalculateStepThroughput(double Q)
{
    VEStep& step = Rated();
    const auto& units = step.GetFilterUnits();
    if (units.empty() || units.front().GetCompartments().empty() ||
        units.front().GetCompartments().front().GetComponents().empty())
        return;
    const VEStepConfig& c = step.GetConfig();
    const VECapacityCalculationParameter& P = Loads();
    m_passes = 1;
    step.GetResult().weakResinOutlastsStrong = false;
    if (!(Q > 0.0))
    {
        RateWithoutWater();
        return;
    }
    if (c.hasWeakResin)
        First().SetIonLoad(P.parameterValue1);
    else
    {
        if (c.liftBed)
            First().SetIonLoad(P.parameterValue2);
        Last().SetIonLoad(P.parameterValue2);
    }
    if (c.hasWeakResin && c.hasStrongResin)
        CalculateTwoStages(Q);
    else if (c.liftBed)
        CalculateLiftBed(Q);
    else
        CalculateSingleStage(Q);
    step.GetResult().regenerantRatio = m_regenerationRatio;
    step.GetResult().specificConsumption = c.regenerantAmount;
}

void VECStep::RateWithoutWater()
{
    VEStep& step = Rated();
    const VEStepConfig& c = step.GetConfig();
    const double level = c.regenerantAmount;
    const Liquid& liquid = step.GetLiquid();
    VECComponentBase& F = First();
    VECComponentBase& L = Last();
    const bool pair = c.hasWeakResin && c.hasStrongResin;
    // The weak resin of a pair is dosed what the strong one passes on, as in service.
    const VECapacityCalculationParameter& P = Loads();
    const double weakLevel =
        pair ? SafeDivide(P.parameterValue1 * L.GetResinVolume(), P.parameterValue2 * F.GetResinVolume()) *
                   level
             : level;
    std::vector<std::tuple<VECComponentBase*, double, double>> resins{
        {&F, weakLevel, FilterArea(c.liftBed)}};
    if (pair || c.liftBed)
        resins.emplace_back(&L, level, FilterArea(true));
    for (const auto& [resin, dose, area] : resins)
    {
        resin->SetRegenerantAmount(dose);
        resin->SetCalculateInput(liquid);
        resin->SetThroughput(0.0);
        resin->Calculate(0.0, dose, area);
    }
    m_grossThroughput = 0.0;
    m_regenerationRatio = 0.0;
    step.GetResult().runTime = 0.0;
    step.GetResult().regenerantRatio = 0.0;
    step.GetResult().specificConsumption = level;
}

void VECStep::CalculateSingleStage(double Q)
{
    const double level = Rated().GetConfig().regenerantAmount;
    const Liquid& liquid = Rated().GetLiquid();
    VECComponentBase& F = First();
    F.SetCalculateInput(liquid);
    m_grossThroughput = F.CalculateThroughput(Q, level);
    if (TakesUpMonovalentShare())
        SetMonovalentShare(0.0);
    Rated().GetResult().runTime = SafeDivide(m_grossThroughput, Q);
    F.SetCalculateInput(liquid);
    F.Calculate(Q, level, FilterArea(false));
    m_regenerationRatio = Last().GetRegenerantRatio(m_grossThroughput);
}

void VECStep::CalculateTwoStages(double Q)
{
    const double level = Rated().GetConfig().regenerantAmount;
    const VECapacityCalculationParameter& P = Loads();
    const double A = P.parameterValue1, B = P.parameterValue2;
    VECComponentBase& F = First();
    VECComponentBase& L = Last();
    L.SetRegenerantParameter(level);
    // The strong resin is regenerated at the step's level; the regenerant passes on to the weak
    // resin, which receives the share of it that its ions took up, per litre of weak resin. Both
    // are rated at their own level.
    const double weakLevel = SafeDivide(A * L.GetResinVolume(), B * F.GetResinVolume()) * level;
    // Each pass takes the ions the weak resin held over the last cycle; the cycle follows. The
    // water of two passes agreeing to a litre ends the search.
    m_grossThroughput = 0.0;
    std::pair<double, double> stages;
    for (m_passes = 1;; ++m_passes)
    {
        const double previous = m_grossThroughput;
        stages = CalculateStageThroughputs(Q, weakLevel);
        Rated().GetResult().runTime = SafeDivide(m_grossThroughput, Q);
        F.SetCalculateInput(Rated().GetLiquid());
        F.Calculate(Q, weakLevel, FilterArea(false));
        UpdateStrongStageLoad(*F.Rated().GetResult());
        L.SetCalculateInput(Rated().GetLiquid());
        L.Calculate(Q, level, FilterArea(true));
        m_regenerationRatio = L.GetRegenerantRatio(m_grossThroughput, B);
        if (!(std::fabs(m_grossThroughput - previous) > 1e-6))
            break;
        if (m_passes >= kMaxStagePasses)
            throw std::runtime_error("The water the weak and the strong resin of a line treat together did not "
                                     "settle within " + std::to_string(kMaxStagePasses) + " passes.");
    }
    // A weak resin that alone treats more than the strong one behind it is larger than the pair
    // needs: it takes the factor at which it would last just as long.
    const auto [weakAlone, strongAlone] = stages;
    if (weakAlone > strongAlone)
    {
        F.AdjustSafetyFactor(strongAlone);
        Rated().GetResult().weakResinOutlastsStrong = true;
    }
}

std::pair<double, double> VECStep::CalculateStageThroughputs(double Q, double x)
{
    const VECapacityCalculationParameter& P = Loads();
    const double A = P.parameterValue1, B = P.parameterValue2;
    VECComponentBase& F = First();
    VECComponentBase& L = Last();
    // The strong resin takes up what the weak one leaves.
    L.SetIonLoad(B - A);
    F.SetCalculateInput(Rated().GetLiquid());
    const double o = F.GetThroughputForRegenerant(Q, x);
    if (TakesUpMonovalentShare())
        SetMonovalentShare(SafeDivide(F.Rated().GetResult()->coveredIonLoad, m_grossThroughput));
    L.SetCalculateInput(Rated().GetLiquid());
    const double s = L.GetTheoreticalThroughput(Q);
    // Once the weak resin is exhausted the strong one takes up all ions: it runs on for its
    // capacity left over the whole load.
    if (s >= o && B > 0.0)
    {
        const double D = B == A ? 0.0001 : B - A;
        m_grossThroughput = (s - o) * D / B + o;
    }
    else
        m_grossThroughput = s;
    L.SetThroughput(m_grossThroughput);
    F.SetThroughput(m_grossThroughput);
    return {o, s};
}

void VECStep::UpdateStrongStageLoad(const VEComponentResult& weak)
{
    const double B = Loads().parameterValue2;
    VECComponentBase& L = Last();
    L.SetWorkValue(weak.overrun);
    const double E = SafeDivide(weak.coveredIonLoad, m_grossThroughput);
    L.SetIonLoad(B - E);
    if (TakesUpMonovalentShare())
        SetMonovalentShare(E);
}

void VECStep::CalculateLiftBed(double Q)
{
    const double level = Rated().GetConfig().regenerantAmount;
    const Liquid& liquid = Rated().GetLiquid();
    VECComponentBase& F = First();
    VECComponentBase& L = Last();
    const double a = FilterArea(true);
    F.SetCalculateInput(liquid);
    m_grossThroughput = F.CalculateThroughput(Q, level);
    L.SetThroughput(m_grossThroughput);
    F.SetCalculateInput(liquid);
    F.Calculate(Q, level, a);
    L.SetCalculateInput(liquid);
    L.Calculate(Q, level, a);
    const VEComponentResult& RF = *F.Rated().GetResult();
    const VEComponentResult& RL = *L.Rated().GetResult();
    // Each chamber is dosed on its own share; together they hold the bed once.
    const double h = m_grossThroughput * RF.ionLoad * 1000.0 * Loads().regenerantMolarMass;
    const double dosed = RL.regenerantLevel * RL.volumeTotal + RF.regenerantLevel * RF.volumeTotal;
    m_regenerationRatio = h > 0.0 ? 100.0 * dosed / h : 0.0;
    Rated().GetResult().runTime = SafeDivide(m_grossThroughput, Q);
}

void VECStep::TakeTheLinesCycle(double line)
{
    // A weak resin ahead of a strong one shares the ions by a cycle of their own making; the
    // pair keeps the figures of its own cycle.
    if (!(line > 0.0) || !(m_grossThroughput > line) || HasStagePair(Rated()))
        return;
    const double share = line / m_grossThroughput;
    for (const VECComponentBase* c : GetComponents())
    {
        VEComponentResult& r = *c->Rated().GetResult();
        r.cycleIonLoad *= share;
        r.overrun = r.ionCapacity > 0.0 && r.cycleIonLoad > r.ionCapacity
                        ? (r.cycleIonLoad / r.ionCapacity - 1.0) * 100.0
                        : 0.0;
        r.coveredIonLoad = r.cycleIonLoad / (1.0 + r.overrun / 100.0);
    }
    m_regenerationRatio /= share;
    Rated().GetResult().regenerantRatio = m_regenerationRatio;
}

void VECStep::CalculateSpecificLoads(double silica, double toc, double g)
{
    const auto results = GetComponentResults();
    if (results.empty())
        return;
    const VECComponentResult& first = *results.front();
    const VECComponentResult& last = *results.back();
    m_silicaSpec = last.volumeTotal > 0.0 ? silica * g / last.volumeTotal : 0.0;
    m_tocSpec = first.volumeTotal > 0.0 ? toc * g / first.volumeTotal : 0.0;
    m_rmbSilicaSpec = m_silicaSpec > 0.0 ? last.regenerantLevel / m_silicaSpec : 0.0;
}

void VECStep::CalculatePolisherThroughput(double Q)
{
    auto* C = dynamic_cast<VEPolisherStepConfig*>(&Rated().GetConfig());
    auto* F = dynamic_cast<VECPolisherComponent*>(EndComponent(Rated(), false));
    if (!C || !F)
        return;
    VECComponentBase& resin = *F;
    SetMonovalentShare(0.0);
    VEStepResult& r = Rated().GetResult();
    if (!(Q > 0.0))
    {
        // A line without flow sends no water through the polisher.
        resin.SetCalculateInput(Rated().GetLiquid());
        resin.SetThroughput(0.0);
        resin.Calculate(0.0, C->regenerantAmount, FilterArea(false));
        m_grossThroughput = 0.0;
        C->runTime = 0.0;
        C->polisherValue = 0.0;
        r.runTime = 0.0;
        if (auto* polisher = dynamic_cast<VEPolisherStepResult*>(&r))
            polisher->grossThroughput = 0.0;
        r.specificConsumption = C->regenerantAmount;
        m_polisherValue = 0.0;
        return;
    }
    // The ions that reach the polisher: two thirds of the cation line's permissible conductivity
    // over 245.
    const auto* P = dynamic_cast<const VECapacityCalculationParameter*>(C->capacityParameters.get());
    const double conductivity = P ? P->parameterValue2 : C->conductivityEndPoint;
    resin.SetIonLoad(conductivity * 0.6666666666666666 / 245.0);
    const Liquid& liquid = Rated().GetLiquid();
    resin.SetCalculateInput(liquid);
    m_grossThroughput = resin.CalculateThroughput(Q, C->regenerantAmount);
    // The share of the water the polisher's resin rates on, as the cation line takes it up.
    if (TakesUpMonovalentShare())
        SetMonovalentShare(0.0);
    resin.SetCalculateInput(liquid);
    resin.Calculate(Q, C->regenerantAmount, FilterArea(false));
    const VECComponentBase::CapacityThroughput cycle = resin.CalculateCapacityThroughput(Q);
    C->runTime = cycle.runTime;
    C->polisherValue = cycle.throughput;
    r.runTime = cycle.runTime;
    if (auto* polisher = dynamic_cast<VEPolisherStepResult*>(&r))
        polisher->grossThroughput = cycle.throughput;
    r.specificConsumption = C->regenerantAmount;
    // The polisher's ratio is its own form on its own cycle; the step reports none.
    m_polisherValue = resin.GetRegenerantRatio(cycle.throughput);
}

void VECCationStep::CalculateThroughput(const LinkedValue&, const LinkedValue& flow)
{
    const Liquid& l = GetLiquid();
    SetStageLoads(std::min(l.meql.hco3.value, l.gh), l.gsc);
    CalculateStepThroughput(flow.value);
}

void VECAnionStep::CalculateThroughput(const LinkedValue&, const LinkedValue& flow)
{
    const Liquid& l = GetLiquid();
    SetStageLoads(l.a1, l.a3);
    CalculateStepThroughput(flow.value);
}

void VECPolisherStep::CalculateThroughput(const LinkedValue&, const LinkedValue& flow)
{
    CalculatePolisherThroughput(flow.value);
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

std::shared_ptr<VECStepResult> VECStep::CollectResult(const VECStepConfig& config, const RegenerantQuantities& q) const
{
    const VEStep& step = Rated();
    const VEStepResult& line = step.GetResult();
    std::shared_ptr<VECStepResult> out;
    if (const auto* polisher = dynamic_cast<const VEPolisherStepResult*>(&line))
    {
        auto p = std::make_shared<VECPolisherStepResult>(line);
        p->polisherRunTime = polisher->runTime;
        p->polisherGrossThroughput = polisher->grossThroughput;
        p->grossThroughput = polisher->grossThroughput;
        // The polisher runs its own cycle: its net water is what it treats in that cycle less its
        // own water, spread over its own run time.
        p->netVolume = polisher->grossThroughput - line.serviceVolume;
        p->netFlow = polisher->runTime > 0.0 ? p->netVolume / polisher->runTime : 0.0;
        p->polisherValue = m_polisherValue;
        out = p;
    }
    else
    {
        out = std::make_shared<VECStepResult>(line);
        out->grossThroughput = m_grossThroughput;
    }
    // The reference end points the step was rated against, as the user gave them or the catalogue
    // filled them in (silica in mg/l). The permissible conductivity is no entry (the resins page
    // shows it read-only): it is the inverse of the resistivity reference the step ran with, so a
    // stored value out of step with that is set right.
    const VEStepConfig& rated = step.GetConfig();
    out->resistivityReference = rated.resistivityReference;
    out->conductivityReference = PermissibleConductivity(rated.resistivityReference);
    out->silicaReference = rated.silicaReference;
    out->safetyFactorAdjusted = line.weakResinOutlastsStrong;
    out->regenerationRatio = m_regenerationRatio;
    out->silicaSpec = m_silicaSpec;
    out->tocSpec = m_tocSpec;
    out->rmbSilicaSpec = m_rmbSilicaSpec;
    out->specificRegenerantAmount = line.specificConsumption;
    out->regenerantVolume = q.solutionVolume;
    out->totalRegenerantAmount = q.total;
    // Per filter and compartment the figures of each installed resin: the check's components'
    // own, which carry the volume installed.
    for (const IEXFilter& filter : GetFilters())
        out->filterResultData.push_back(filter.CollectResult());
    return out;
}

void VECLineDesign::ValidateInput() const
{
    if (static_cast<const VEDesignResult&>(*m_result).grossFlow.value == 0.0)
        return;
    VEDesign::ValidateInput();
}

bool VECLineDesign::JudgesTheLine()
{
    return InputProblem().empty() && GetResult().grossFlow.value > 0.0;
}

void VECLineDesign::CompleteThroughput()
{
    // The water the line's later phases and hints work on is what leaves the anion line: the
    // polisher's share of monovalent cations belongs to its own cycle, not to the line's water.
    if (m_steps.size() > 2 && m_steps[1])
        m_liquid = m_steps[1]->GetLiquid();
    // A resin with ions to take up but no capacity treats no water.
    for (const auto& s : m_steps)
        for (const auto& r : s->GetComponentResults())
            if (r->ionLoad > 0.0 && !(r->operatingCapacity > 0.0))
                throw std::invalid_argument("The operating capacity of resin \"" + r->resinType +
                                            "\" is zero: the installed line cannot be rated.");
    // The line runs until the first of its cation and anion lines is exhausted.
    double throughput = 0.0;
    for (std::size_t i = 0; i < m_steps.size() && i < 2; ++i)
    {
        const VECStep* step = AsCheckStep(*m_steps[i]);
        if (!step)
            throw std::logic_error("A step of the rated line is not one of the check's steps.");
        throughput = i == 0 ? step->GetGrossThroughput() : std::min(throughput, step->GetGrossThroughput());
    }
    VEDesignResult& r = GetResult();
    const double Q = r.grossFlow.value;
    r.grossThroughput = LinkedValue(throughput, 1);
    r.runTime = LinkedValue(Q > 0.0 ? throughput / Q : 0.0, 1);
    GetConfig().grossThroughput = r.grossThroughput;
    GetConfig().runTime = r.runTime;
    for (std::size_t i = 0; i < m_steps.size() && i < 2; ++i)
        AsCheckStep(*m_steps[i])->TakeTheLinesCycle(throughput);
    // The anion line's silica and organic loads over the cycle the line runs.
    if (m_steps.size() >= 2)
        if (VECStep* anion = AsCheckStep(*m_steps[1]))
        {
            const Liquid& l = m_steps[1]->GetLiquid();
            anion->CalculateSpecificLoads(l.mgl.sio2.value, l.toc, throughput);
        }
}

void VECLineDesign::DistributeNeutralization(double toCation, double toAnion, double netThroughput, bool neutralize)
{
    if (m_steps.size() < 2)
        return;
    m_steps[1]->SetNeutralization(toAnion, netThroughput, neutralize);
    m_steps[0]->SetNeutralization(toCation, netThroughput, neutralize);
}

void VECLineDesign::CheckSpecificRegenerant(int step)
{
    if (step < 1 || step > static_cast<int>(m_steps.size()) || !m_steps[step - 1])
        return;
    const VEStep& s = *m_steps[step - 1];
    const CapacityCalculationParametersBase* P = s.GetConfig().capacityParameters.get();
    const auto results = s.GetComponentResults();
    if (P && !results.empty() && results.back() && results.back()->regenerantLevel > P->regenerantLevelHigh)
        Set(10);
}

int VECLineDesign::GetPasses() const
{
    int passes = 0;
    for (const auto& s : m_steps)
        if (const VECStep* step = s ? AsCheckStep(*s) : nullptr)
            passes = std::max(passes, step->GetPasses());
    return passes;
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

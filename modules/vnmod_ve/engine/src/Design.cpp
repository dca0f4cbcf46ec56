/*
 * Runs the design of a demineralization line: a cation step, an anion step and an optional
 * polisher. Run drives three stages in order: Initialize builds the steps, Calculate sizes them
 * and fills m_final, and Evaluate raises the messages. The treated water travels in m_liquid,
 * which each step takes over and hands on, while the line's totals gather in the design result.
 * Calculate does not throw for unusable input but notes the reason in m_inputProblem; Evaluate
 * raises the messages first and then throws with that reason. The Judge functions hold the water
 * checks that the single-line and the multistep design share.
 */
#include <vneengine/Design.h>
#include <vneengine/Multistep.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <vnproject/groups/FeedCalculation.h>

namespace
{

// A lift bed's chambers each hold their share of one bed: the bed's depths are those of its
// chambers added up, taken on the first chamber's figures otherwise.
VEComponentResult WholeLiftBed(const VEStep& step, const VEComponentResult& first)
{
    // Copying the first chamber keeps figures such as compartmentCount, which CheckBedHeights
    // needs; only the two heights are replaced. Chambers of 700 and 1400 give a bed of 2100.
    VEComponentResult bed = first;
    double low = 0.0, high = 0.0;
    for (const auto& unit : step.GetFilterUnits())
        for (const auto& compartment : unit.GetCompartments())
            for (const auto& chamber : compartment.GetComponents())
                if (chamber && chamber->GetResult())
                {
                    low += chamber->GetResult()->heightMinUndivided;
                    high += chamber->GetResult()->heightMaxUndivided;
                }
    bed.heightMin = low;
    bed.heightMax = high;
    return bed;
}

} // namespace

std::unique_ptr<VEMessageManager> MakeVEMessageManager()
{
    return std::make_unique<VEMessageManager>(VEMessageTable, VEMessageGroupTable, VEMessageDisplayOrder);
}

void AdjustFeedForDecarbonation(Liquid& L, bool useDecarbonator, bool afterWba, double co2After)
{
    // This first value counts the weak anions without silica and holds when there is no
    // decarbonator or it stands after the weak base resin. With a2 = 3.0 and silica 0.2 it is 2.8
    // * 44 = 123.2.
    L.co2Nk = (L.a2 - L.meql.sio2.value) * 44.0;
    // The decarbonator can only lower the carbon dioxide: with 0.5 in the water and a target of
    // 0.8, the 0.5 stays.
    const double co2 = std::min(co2After, L.meql.co2.value);
    double weak = L.a2;
    if (useDecarbonator)
    {
        // Behind the decarbonator the weak load is silica, boron and the remaining carbon dioxide
        // in place of a2; a2 itself is left unchanged.
        weak = (L.meql.sio2 + L.meql.b).value + co2;
        if (!afterWba)
            L.co2Nk = co2 * 44.0;
    }
    const double total = L.a1 + weak;
    L.a3 = total;
    // The shares are percentages of the new total and fall to zero for water without anions, which
    // avoids a division by zero.
    L.a1A3 = total > 0.0 ? L.a1 / total * 100.0 : 0.0;
    L.a2nrA3 = total > 0.0 ? weak / total * 100.0 : 0.0;
}

// Returns the extra regenerant for the cation step and for the anion step, in that order; at most
// one of the two differs from zero. The factor k is the water volume, so ion concentrations in
// meq/l times cubic metres give equivalents, the unit that first, second and load must share.
std::pair<double, double> CalculateNeutralizingAmounts(const Liquid& L, double k, double first, double second,
                                                       double replacement, bool useReplacement, double load)
{
    const Ions& i = L.meql;
    const double strong = SumStrongAnions(i);
    double S1 = (strong + i.sio2.value + i.co2.value + i.hco3.value + i.co3.value) * k;
    double S2 = (i.sio2 + i.co2 + i.hco3 + i.co3).value * k;
    // With a decarbonator the remaining carbon dioxide stands in for the whole of co2, hco3 and
    // co3, in the full anion sum as well as in the weak one.
    if (useReplacement)
    {
        S1 = (replacement + strong + i.sio2.value) * k;
        S2 = (i.sio2.value + replacement) * k;
    }
    // What is left of each excess after the water's own load is taken off is compared. For a = 20
    // and b = 50 the cation side gets 30; for a = 50, b = 20 and S2 = 10 the anion side gets 20;
    // for a = 5, b = -10 and S2 = 8 the weak anions cover the acid and nothing is added.
    const double a = first - load;
    const double b = second - S1;
    if (a > b && S2 > a)
        return {0.0, 0.0};
    if (b > a)
        return {b - a, 0.0};
    return {0.0, a - b - S2};
}

IEXDesign::IEXDesign(std::unique_ptr<IEXConfig> config, std::unique_ptr<IEXDesignResult> result)
    : m_config(std::move(config)), m_result(std::move(result))
{
    // The derived part of the object does not exist yet, so only the base version can run here; it
    // copies the handed-through values and builds no steps.
    IEXDesign::Initialize();
}

// The two text lists are laid end to end into handedTexts, which must already have room for both
// because std::copy does not grow it. The returned flag is configuration data, not a sign of
// success.
bool CopyHandedThrough(const IEXConfig& c, IEXDesignResult& r)
{
    r.texts = c.texts;
    std::copy(c.firstTexts.begin(), c.firstTexts.end(), r.handedTexts.begin());
    std::copy(c.furtherTexts.begin(), c.furtherTexts.end(), r.handedTexts.begin() + c.firstTexts.size());
    r.firstInteger = c.secondInteger;
    r.secondInteger = c.firstInteger;
    r.configurationFlag = c.configurationFlag;
    return r.configurationFlag;
}

bool IEXDesign::Initialize()
{
    // False comes back for a missing configuration or result, but also whenever the configuration
    // flag itself is false, so callers cannot tell the two apart.
    if (!m_config || !m_result)
        return false;
    return CopyHandedThrough(*m_config, *m_result);
}

// The order is fixed: Calculate works on the steps that Initialize creates, and Evaluate judges
// what Calculate left behind.
void IEXDesign::Run()
{
    Initialize();
    Calculate();
    Evaluate();
}

void IEXDesign::PrepareFeed()
{
    FeedCalculation calculation(m_feed);
    calculation.Calculate();
    m_feedResult = calculation.GetResult();
    m_liquid = m_feedResult.balancedBlend;
}

// Each step's net figures take off only its own service volume, while the line's take off the sum.
// A throughput of 1000 with service volumes of 30 and 50 gives steps of 970 and 950 and a line of
// 920.
void IEXDesign::CalculateStepMargins()
{
    const double D = m_config->grossThroughput.value, R = m_config->runTime.value;
    double sum = 0.0;
    for (auto& s : m_steps)
    {
        VEStepResult& r = s->GetResult();
        const double S = r.serviceVolume;
        sum += S;
        r.netVolume = D - S;
        r.netFlow = SafeDivide(D - S, R);
    }
    m_result->netThroughput = D - sum;
    m_result->netFlow = SafeDivide(m_result->netThroughput, R);
}

VEDesign::VEDesign(std::unique_ptr<VEBaseConfig> config, std::unique_ptr<VEMessageManager> messages,
                   std::unique_ptr<VECostCalculator> costs)
    : IEXDesign(std::move(config), std::make_unique<VEDesignResult>()), m_messages(std::move(messages)),
      m_costs(std::move(costs))
{
    // Message manager and cost calculator are optional arguments; the defaults let the rest of the
    // class use both without null checks.
    if (!m_messages)
        m_messages = MakeVEMessageManager();
    if (!m_costs)
        m_costs = std::make_unique<VECostCalculator>(VECostInput{});
    // A design carries what its caller handed through from the start, before it runs.
    GetResult().designTexts = GetConfig().designTexts;
    GetResult().configurationNumber = GetConfig().configurationNumber;
}

// The index decides the kind of step. The polisher also gets a result type of its own, by which
// AssembleFinalResult later recognizes it.
std::shared_ptr<VEStep> VEDesign::MakeStep(std::size_t index, std::shared_ptr<VEStepConfig> config) const
{
    if (index == 0)
        return std::make_shared<VECationStep>(std::move(config), std::make_shared<VEStepResult>());
    if (index == 1)
        return std::make_shared<VEAnionStep>(std::move(config), std::make_shared<VEStepResult>());
    return std::make_shared<VEPolisherStep>(std::move(config), std::make_shared<VEPolisherStepResult>());
}

// Expects m_steps to be empty, as it appends to it. The base version is not called again: its
// copies were made in the constructor, which is where the returned configuration flag comes from.
// Entries after the third step are not used.
bool VEDesign::Initialize()
{
    VEBaseConfig& c = GetConfig();
    if (c.steps.size() < 2)
        throw std::invalid_argument("A demineralization line needs a cation and an anion step.");
    m_steps.push_back(MakeStep(0, c.steps[0]));
    m_steps.push_back(MakeStep(1, c.steps[1]));
    if (c.steps.size() > 2)
    {
        // The type is checked before the step is made, so a wrong third configuration fails here
        // with a clear message and not inside the polisher's calculation.
        if (!std::dynamic_pointer_cast<VEPolisherStepConfig>(c.steps[2]))
            throw std::invalid_argument("The third step of a demineralization line must be a polisher.");
        m_steps.push_back(MakeStep(2, c.steps[2]));
    }
    for (auto& s : m_steps)
        s->CreateFilters();
    VEDesignResult& r = GetResult();
    r.grossThroughput = c.grossThroughput;
    r.runTime = c.runTime;
    r.co2After = c.co2After;
    r.useDecarbonator = c.useDecarbonator;
    r.decarbonatorAfterWba = c.decarbonatorAfterWba;
    r.designTexts = c.designTexts;
    r.configurationNumber = c.configurationNumber;
    return r.configurationFlag;
}

void VEDesign::PrepareFeed()
{
    IEXDesign::PrepareFeed();
    GetResult().feedCount = static_cast<int>(m_feed.feeds.size());
    const VEBaseConfig& c = GetConfig();
    // The base version has just set m_liquid from the balanced blend; the adjustment has to come
    // after it or it would be overwritten.
    AdjustFeedForDecarbonation(m_liquid, c.useDecarbonator, c.decarbonatorAfterWba, c.co2After);
}

// Flow, throughput and run time are resolved together and written to the result only, so the
// configuration keeps what was entered. SetResultGrossFlow reads the completed flow from there and
// must run afterwards.
void VEDesign::CompleteLinkedValues()
{
    const VEBaseConfig& c = GetConfig();
    auto [q, w, t] = ResolveProductTriple(c.grossFlow, c.grossThroughput, c.runTime);
    VEDesignResult& r = GetResult();
    r.grossFlow = q;
    r.grossThroughput = w;
    r.runTime = t;
}

LinkedValue GrossFlowInForce(const VEBaseConfig& c, const LinkedValue& completed, double feedFlow)
{
    // A flow left to be found where the throughput and the run time were both given keeps what
    // they complete it to: the figure held before (none, on a new line) would refuse or misstate
    // a line whose water is fully stated. Otherwise the configured flow stands.
    if (!c.grossFlowGiven)
        return LinkedValue(feedFlow, 1);
    if (RateCompletedFromQuantityAndTime(c.grossFlow, c.grossThroughput, c.runTime))
        return completed;
    return c.grossFlow;
}

void VEDesign::SetResultGrossFlow()
{
    GetResult().grossFlow = GrossFlowInForce(GetConfig(), GetResult().grossFlow, m_liquid.flowRate);
}

// Throws only if cations and anions are both absent; water with one of the two passes. The negated
// comparisons also catch NaN, which a plain test for zero or less would let through.
void VEDesign::ValidateInput() const
{
    if (!(m_liquid.meql.SumCations() > 0.0) && !(m_liquid.meql.SumAnions() > 0.0))
        throw std::invalid_argument("The water analysis is empty: the design needs cations and anions to remove.");
    const double q = static_cast<const VEDesignResult&>(*m_result).grossFlow.value;
    if (!(q > 0.0) || !std::isfinite(q))
        throw std::invalid_argument("The gross flow must be above zero to dimension the filters.");
}

void VEDesign::ValidateCapacities() const
{
    // The ion loads must be known by now, so this follows PassWaterThroughSteps. A resin without
    // load may have zero capacity, since no volume has to be derived from it.
    for (const auto& s : m_steps)
        for (const auto& r : s->GetComponentResults())
            if (r->ionLoad > 0.0 && !(r->operatingCapacity > 0.0))
                throw std::invalid_argument("The operating capacity of resin \"" + r->resinType +
                                            "\" is zero: no resin volume can carry the ion load.");
}

void VEDesign::DimensionStepFilters()
{
    const VEBaseConfig& c = GetConfig();
    // The result's gross flow is the one in force (given, or taken from the feed).
    const double q = GetResult().grossFlow.value;
    for (auto& s : m_steps)
        s->DimensionFilters(q, c.grossThroughput.value);
}

// Each step starts from the water the step before it left, so the steps must stay in flow order.
// Afterwards m_liquid holds the water as the last step hands it on.
void VEDesign::PassWaterThroughSteps()
{
    const VEDesignResult& r = GetResult();
    for (auto& s : m_steps)
    {
        s->GetLiquid() = m_liquid;
        s->CalculateThroughput(r.grossThroughput, r.grossFlow);
        m_liquid = s->GetLiquid();
    }
}

void VEDesign::SumInertVolumes()
{
    VEDesignResult& r = GetResult();
    for (auto& s : m_steps)
    {
        // The filters are recalculated before their inert volume is read, so that the sum uses the
        // current sizing.
        s->RecalculateFilters();
        if (s->GetConfig().upcore)
            r.inertVolumeTotalUC += s->GetInertVolume();
        else
            r.inertVolumeTotal += s->GetInertVolume();
    }
    // The line totals are rounded, not the shares of the steps: 1.2 and 1.3 are first added to
    // 2.5, so the rounding acts once. Both totals go on to CollectCosts as the two inert
    // quantities.
    r.inertVolumeTotal = CeilToMultiple(r.inertVolumeTotal, 1.0);
    r.inertVolumeTotalUC = CeilToMultiple(r.inertVolumeTotalUC, 1.0);
}

void VEDesign::SummarizeDesign()
{
    if (m_steps.empty())
        return;
    VEDesignResult& r = GetResult();
    if (m_steps.size() >= 2)
    {
        // The anion step takes over the cation step's cycle rinse before either is summarized; set
        // later, the values would miss its SummarizeResults.
        m_steps[1]->GetConfig().cycleRinseFlow = m_steps[0]->GetConfig().cycleRinseFlow;
        m_steps[1]->GetConfig().cycleRinseTime = m_steps[0]->GetConfig().cycleRinseTime;
    }
    double V = 0.0;
    for (std::size_t i = 0; i < m_steps.size(); ++i)
    {
        m_steps[i]->SummarizeResults();
        // The line's own water, waste water and resin volume cover the cation and anion step; a
        // polisher is summarized but not added.
        if (i < 2)
        {
            const VEStepResult& sr = m_steps[i]->GetResult();
            r.ownWaterVolume += sr.serviceVolume;
            r.ownWaterTime += sr.serviceTime;
            r.wasteWaterVolume += sr.wasteVolume;
            V += sr.resinVolume;
        }
    }
    // The factor turns litres of resin into cubic metres. With 2000 and 3000 litres B is 5, so 60
    // m3 of waste water are 12 bed volumes.
    const double B = V * 0.001;
    r.wasteWaterBedVolumes = SafeDivide(r.wasteWaterVolume, B);
    r.ownWaterBedVolumes = SafeDivide(r.ownWaterVolume, B);
    r.ownWaterTime -= m_steps[0]->GetResult().cycleTime;
    // The net throughput loses the service volumes of the first two steps. It may come out
    // negative, which CheckNetCapacityAndRegeneration reports.
    r.netThroughput = r.grossThroughput.value - m_steps[0]->GetResult().serviceVolume -
                      (m_steps.size() > 1 ? m_steps[1]->GetResult().serviceVolume : 0.0);
    r.netFlow = SafeDivide(r.netThroughput, r.runTime.value);
}

// Mixes the excess regenerants of both steps into the waste water and has its loads calculated. It
// needs the net throughput and the step summaries, so SummarizeDesign must have run.
void VEDesign::CalculateWasteWater(double grossThroughput)
{
    if (m_steps.size() < 2)
        return;
    const VEBaseConfig& c = GetConfig();
    VEStep& cation = *m_steps[0];
    VEStep& anion = *m_steps[1];
    double V = grossThroughput;
    // Regeneration water counts towards the diluting volume only when the backwash does not use
    // demineralized water.
    if (!c.backwashDemineralized)
        V += cation.GetRegenerationPhaseVolume() + anion.GetRegenerationPhaseVolume();
    double A = cation.GetExcessRegenerant();
    double C = anion.GetExcessRegenerant();
    const double net = GetResult().netThroughput;
    if (c.neutralize)
    {
        const auto [x1, x2] = CalculateNeutralizingAmounts(m_liquid, grossThroughput, A, C, c.co2After,
                                                           c.useDecarbonator, grossThroughput * m_liquid.gsc);
        DistributeNeutralization(x1, x2, net, true);
        // Only one side can have an addition, so testing the cation amount is enough; when neither
        // has one, the else branch adds zero.
        if (x1 > 0.0)
            A += x1;
        else
            C += x2;
    }
    else
        DistributeNeutralization(0.0, 0.0, net, false);
    // The regenerants are mixed into a copy, so m_liquid still holds the treated water for the
    // checks in Evaluate.
    Liquid waste = m_liquid;
    if (V > 0.0)
    {
        // Kind 0 adds the acid's excess as chloride, other kinds as sulfate, and caustic counts as
        // sodium. Equivalents over cubic metres equal meq/l: 500 in 1000 m3 raise the ion by 0.5.
        IonValue& acidIon = cation.GetConfig().regenerantKind == 0 ? waste.meql.cl : waste.meql.so4;
        acidIon += IonValue(A / V, "meq/l");
        waste.meql.na += IonValue(C / V, "meq/l");
    }
    // The loads of the whole line are calculated through the cation step, which is why the waste
    // volumes of both steps are passed in.
    cation.CalculateWasteWaterLoads(waste, c.useDecarbonator, V, c.co2After,
                                    cation.GetWasteWaterVolume() + anion.GetWasteWaterVolume());
}

// Called with zero amounts as well when neutralization is off, so that both steps still receive
// the net throughput and the flag.
void VEDesign::DistributeNeutralization(double toCation, double toAnion, double netThroughput, bool neutralize)
{
    if (m_steps.size() < 2)
        return;
    m_steps[0]->SetNeutralization(toCation, netThroughput, neutralize);
    m_steps[1]->SetNeutralization(toAnion, netThroughput, neutralize);
}

// Gathers the quantities in the order in which VECostCalculator matches prices by index: resins
// step by step, regenerants first for the cation and then for the anion step. The price lists of
// the cost input must follow the same order.
void VEDesign::CollectCosts()
{
    if (m_steps.empty())
        return;
    VECostQuantities q;
    const VEDesignResult& r = GetResult();
    for (std::size_t i = 0; i < m_steps.size(); ++i)
    {
        const auto results = m_steps[i]->GetComponentResults();
        const std::vector<double> volumes = m_steps[i]->GetResinVolumes();
        for (std::size_t k = 0; k < results.size() && k < volumes.size(); ++k)
        {
            q.resinNames.push_back(results[k]->resinType);
            q.resinVolumes.push_back(volumes[k]);
        }
        // Regenerants are bought by mass: what one regeneration of the step uses (kg of the pure
        // chemical), not its specific level per litre of resin.
        const double used = m_steps[i]->GetResult().regeneration.amount.total;
        // A polisher gets no regenerant entry; its use is added to the first one. With 120 for the
        // cation, 90 for the anion and 15 for the polisher the amounts are 135 and 90.
        if (i < 2)
        {
            q.regenerantAmounts.push_back(used);
            q.regenerantNames.push_back(m_steps[i]->GetConfig().regenerant);
        }
        else if (!q.regenerantAmounts.empty())
            q.regenerantAmounts.front() += used;
    }
    q.inertQuantity1 = r.inertVolumeTotal;
    q.inertQuantity2 = r.inertVolumeTotalUC;
    q.serviceWater = r.ownWaterVolume;
    q.wasteWater = r.wasteWaterVolume;
    q.grossThroughput = r.grossThroughput.value;
    q.netThroughput = r.netThroughput;
    q.grossFlow = r.grossFlow.value;
    // Has to be set before Calculate, which reads the setting while it lists the resins.
    m_costs->SetGroupsResinsByName(!PricesEachResinApart());
    m_costs->Calculate(q);
}

void VEDesign::AssembleFinalResult()
{
    m_final.design = GetResult();
    m_final.cost = m_costs->GetResult();
    m_final.steps.clear();
    for (std::size_t i = 0; i < m_steps.size(); ++i)
    {
        // Filter results are collected first so that the copy below contains them.
        m_steps[i]->CollectFilterResults();
        const VEStepResult& sr = m_steps[i]->GetResult();
        // Copying through the base type would cut off the polisher's own fields, hence the test
        // for the derived type.
        if (const auto* p = dynamic_cast<const VEPolisherStepResult*>(&sr))
            m_final.steps.push_back(std::make_shared<VEPolisherStepResult>(*p));
        else
            m_final.steps.push_back(std::make_shared<VEStepResult>(sr));
    }
}

// The stages build on each other: sizes need the flow in force, loads need the water passed
// through the steps, and costs need the summarized volumes. Only std::invalid_argument from the
// two validations is held back; other exceptions leave Run before Evaluate. When a validation
// fails, m_final is not filled.
void VEDesign::Calculate()
{
    PrepareFeed();
    CompleteLinkedValues();
    SetResultGrossFlow();
    // An input the line cannot be dimensioned from (no water, no flow) is judged like any other:
    // the evaluation raises the analysis and arrangement messages, then the run fails with it.
    m_inputProblem.clear();
    try
    {
        ValidateInput();
    }
    catch (const std::invalid_argument& e)
    {
        m_inputProblem = e.what();
        return;
    }
    for (auto& s : m_steps)
        s->CheckLimits();
    DimensionStepFilters();
    PassWaterThroughSteps();
    CompleteThroughput();
    // A resin that cannot carry its load is an input problem like the others: judged, then failed.
    try
    {
        ValidateCapacities();
    }
    catch (const std::invalid_argument& e)
    {
        m_inputProblem = e.what();
        return;
    }
    const bool D = GetConfig().calculateDiameter;
    // Each stage finishes for all steps before the next begins, because SumInertVolumes between
    // them works on the whole line.
    for (auto& s : m_steps)
        s->FinalSizing(GetResult().grossFlow.value, D);
    SumInertVolumes();
    for (auto& s : m_steps)
        s->SolveBackwashVelocity();
    for (auto& s : m_steps)
        s->CombineComponentResults(GetResult().grossFlow.value);
    SummarizeDesign();
    // The completed throughput: the configured one is stale when it was left to be computed.
    CalculateWasteWater(GetResult().grossThroughput.value);
    CollectCosts();
    AssembleFinalResult();
}

// Clears the listed groups before a new judgement, or messages of an earlier run would stay
// active. A group that is not listed, such as 6, keeps its state.
void VEDesign::ResetMessages()
{
    for (int g : {0, 1, 2, 3, 4, 5, 7})
        m_messages->ResetGroup(g);
}

namespace
{

// The analysis checks, shared by the single-line and the multistep design.
void JudgeIonBalance(const Liquid& L, const FeedConfig& feed, VEMessageManager& messages)
{
    // The analysis as it was given, before sodium or chloride balanced it: the water the design
    // treats already holds the balancing ion, so its own sums never differ.
    const Ions& i = L.meql;
    const double Sc = i.sumCations, Sa = i.sumAnions;
    // The difference is taken relative to the sum of both sides: 10 and 9 give 1 / 19, about
    // 0.053. Water without ions counts as balanced. The message also needs a balancing ion to have
    // been added.
    const double r = Sc + Sa > 0.0 ? std::abs(Sc - Sa) / (Sc + Sa) : 0.0;
    if ((i.naPlus.value > 0.0 || i.clPlus.value > 0.0) && r > feed.balanceTolerance)
        messages.SetActive(3);
}

void JudgeCarbonicHardness(const Liquid& L, const FeedConfig& feed, VEMessageManager& messages)
{
    // The limit is a minimum here, unlike the weak anion limit, which is a maximum; a value
    // exactly on either limit raises nothing.
    if (feed.khGscLimit > L.khGsc)
        messages.SetActive(1);
}

void JudgeWeakAnions(const Liquid& L, const FeedConfig& feed, VEMessageManager& messages)
{
    if (L.a2A1a2 > feed.a2A1a2Limit)
        messages.SetActive(2);
}

void JudgeOrganics(const Liquid& L, VEMessageManager& messages)
{
    if (L.toc > 0.0)
    {
        messages.SetActive(0);
        messages.SetActive(20);
    }
}

void JudgeSilica(const Liquid& L, VEMessageManager& messages)
{
    if (L.meql.sio2.value <= 0.0)
        messages.SetActive(17);
}

void JudgeMissingIons(const Liquid& L, VEMessageManager& messages)
{
    const Ions& i = L.meql;
    // One absent ion is enough, and several absent ones still raise the same single message.
    if (i.ca.value <= 0.0 || i.mg.value <= 0.0 || i.na.value <= 0.0 || i.cl.value <= 0.0 || i.hco3.value <= 0.0)
        messages.SetActive(18);
}

} // namespace

// Runs the judges on a liquid and message manager passed in, without resetting earlier messages.
// VEDesign::CheckWaterAnalysis goes through the same six by its own methods, so a new judge has to
// be added in both places.
void CheckWaterAnalysisMessages(const Liquid& L, const FeedConfig& feed, VEMessageManager& messages)
{
    JudgeIonBalance(L, feed, messages);
    JudgeCarbonicHardness(L, feed, messages);
    JudgeWeakAnions(L, feed, messages);
    JudgeOrganics(L, messages);
    JudgeSilica(L, messages);
    JudgeMissingIons(L, messages);
}

void VEDesign::SetOemNotice()
{
    Set(19);
}

void VEDesign::SetSodiumLeakageNotice()
{
    Set(5);
}

void VEDesign::SetStandardNotices()
{
    SetOemNotice();
    SetSodiumLeakageNotice();
}

void VEDesign::CheckMissingIons()
{
    JudgeMissingIons(m_liquid, *m_messages);
}

void VEDesign::CheckWeakBaseOnly()
{
    // The whole code must match, so an anion step that combines a weak base resin with another one
    // does not raise this message.
    if (m_steps.size() >= 2 && m_steps[1]->GetConfig().capConfiguration == "WBA")
        Set(4);
}

void VEDesign::CheckAlkalinity()
{
    if (m_steps.empty())
        return;
    const std::string& code = m_steps[0]->GetConfig().capConfiguration;
    // Here a part of the code is enough: any configuration containing WAC counts, and the message
    // appears when the water has no bicarbonate.
    if (code.size() >= 3 && code.find("WAC") != std::string::npos && m_liquid.meql.hco3.value <= 0.0)
        Set(21);
}

void VEDesign::CheckSilica()
{
    JudgeSilica(m_liquid, *m_messages);
}

void VEDesign::CheckOrganics()
{
    JudgeOrganics(m_liquid, *m_messages);
}

void VEDesign::CheckWeakAnions()
{
    JudgeWeakAnions(m_liquid, m_feed, *m_messages);
}

void VEDesign::CheckCarbonicHardness()
{
    JudgeCarbonicHardness(m_liquid, m_feed, *m_messages);
}

void VEDesign::CheckIonBalance()
{
    JudgeIonBalance(m_liquid, m_feed, *m_messages);
}

void VEDesign::CheckWaterAnalysis()
{
    CheckIonBalance();
    CheckCarbonicHardness();
    CheckWeakAnions();
    CheckOrganics();
    CheckSilica();
    CheckMissingIons();
}

void VEDesign::CheckArrangement()
{
    CheckWeakBaseOnly();
    CheckAlkalinity();
}

void VEDesign::CheckBedHeights(const CapacityCalculationParametersBase& P, const VEComponentResult& R)
{
    // A lift bed (R its whole bed) is judged as its chambers, a third and two thirds of the bed
    // over the chambers of the bed.
    if (P.process == "LB")
    {
        // A missing count is treated as one. For a bed of 3000 in 2 compartments the chambers are
        // judged at 500 and 1000, so a minimum of 600 raises message 6 because of the small one.
        const double n = R.compartmentCount > 0 ? R.compartmentCount : 1.0;
        for (const double share : {kLiftBedSmallShare, kLiftBedLargeShare})
        {
            if (P.bedHeightMin > R.heightMin * share / n)
                Set(6);
            if (R.heightMax * share / n > P.bedHeightMax)
                Set(7);
        }
        return;
    }
    if (P.bedHeightMin > R.heightMin)
        Set(6);
    if (R.heightMax > P.bedHeightMax)
        Set(7);
}

void VEDesign::CheckSpecificFlow(const CapacityCalculationParametersBase& P, const VEComponentResult& R)
{
    if (R.specificVolumeLoad > P.volumeLoadLimitStrong)
        Set(11);
}

void VEDesign::CheckLayeredBedHeights(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                      const CapacityCalculationParametersBase& P)
{
    if (results.size() < 2 || !results[0] || !results[1])
        return;
    // The second resin is judged alone unless the two are layered in one bed; then their depths
    // add up, so 600 and 900 are judged as 1500.
    double m = results[1]->heightMin, M = results[1]->heightMax;
    if (P.layered)
    {
        m += results[0]->heightMin;
        M += results[0]->heightMax;
    }
    if (m < P.bedHeightMin)
        Set(6);
    if (M > P.bedHeightMax)
        Set(7);
}

void VEDesign::CheckLayeredSpecificFlow(const std::vector<std::shared_ptr<VEComponentResult>>& results,
                                        const CapacityCalculationParametersBase& P)
{
    if (results.size() < 2 || !results[0] || !results[1])
        return;
    // Each resin has its own limit, the first the weak and the second the strong one; either of
    // them exceeding it raises the same message.
    if (results[0]->specificVolumeLoad > P.volumeLoadLimitWeak ||
        results[1]->specificVolumeLoad > P.volumeLoadLimitStrong)
        Set(11);
}

// The step number counts from 1, hence the subtraction below. A number out of range or a step
// without capacity parameters is passed over silently.
void VEDesign::CheckTwoComponentStep(int step)
{
    if (step < 1 || step > static_cast<int>(m_steps.size()))
        return;
    const VEStep& s = *m_steps[step - 1];
    const CapacityCalculationParametersBase* P = s.GetConfig().capacityParameters.get();
    const auto results = s.GetComponentResults();
    if (!P)
        return;
    CheckLayeredBedHeights(results, *P);
    CheckLayeredSpecificFlow(results, *P);
}

void VEDesign::CheckSingleComponentStep(int step)
{
    if (step < 1 || step > static_cast<int>(m_steps.size()))
        return;
    const VEStep& s = *m_steps[step - 1];
    const CapacityCalculationParametersBase* P = s.GetConfig().capacityParameters.get();
    const auto results = s.GetComponentResults();
    if (!P || results.empty() || !results[0])
        return;
    // Bed depth is judged on the whole lift bed, whereas the specific flow below always uses the
    // first component.
    CheckBedHeights(*P, P->process == "LB" ? WholeLiftBed(s, *results[0]) : *results[0]);
    CheckSpecificFlow(*P, *results[0]);
}

void VEDesign::CheckVelocity(double velocity, double minimum, double maximum)
{
    if (minimum > velocity)
        Set(8);
    if (velocity > maximum)
        Set(9);
}

void VEDesign::CheckVelocities()
{
    for (const auto& s : m_steps)
        for (const auto& u : s->GetFilterUnits())
        {
            const double v = u.GetFilter().GetResult()->velocity;
            // The limits belong to the unit's own configuration, so units of one step may be held
            // to different velocities.
            const Range& limits = u.GetConfig().filter.processVelocity;
            if (v < limits.minimum)
                Set(8);
            if (v > limits.maximum)
                Set(9);
        }
}

void VEDesign::CheckCompartmentBedHeights()
{
    for (const auto& s : m_steps)
        for (const auto& u : s->GetFilterUnits())
            for (const auto& comp : u.GetCompartments())
            {
                if (comp.GetInput().bedHeightMin > comp.GetResult().bedHeightMinTotal)
                    Set(6);
                if (comp.GetResult().bedHeightMaxTotal > comp.GetInput().bedHeightMax)
                    Set(7);
            }
}

// Picks the anion resin for the organic and silica checks from the first filter unit: the only
// resin of a single compartment, or the second resin in the second of two compartments. Other
// arrangements give null, and both checks are then skipped. The pointer leads into the unit's
// result and is not owned by the caller.
const VEComponentResult* VEDesign::JudgedAnionResin() const
{
    if (m_steps.size() < 2)
        return nullptr;
    const auto& units = m_steps[1]->GetFilterUnits();
    if (units.empty())
        return nullptr;
    const auto& comps = units.front().GetUnitResult().compartments;
    if (comps.size() == 1 && comps[0].components.size() == 1)
        return &comps[0].components[0];
    if (comps.size() == 2 && comps[1].components.size() == 2)
        return &comps[1].components[1];
    return nullptr;
}

void VEDesign::CheckOrganicLoad()
{
    const VEComponentResult* c = JudgedAnionResin();
    if (c && c->tocSpecificLoad > c->tocLimit)
        Set(13);
}

void VEDesign::CheckSilicaLoad()
{
    const VEComponentResult* c = JudgedAnionResin();
    if (!c)
        return;
    // A resin was found, so a second step exists and the index is valid.
    const CapacityCalculationParametersBase* P = m_steps[1]->GetConfig().capacityParameters.get();
    // Without silica in the water there is no caustic-to-silica ratio to fall short.
    if (P && c->silicaSpecificLoad > 0.0 && P->silicaSpecFactor > c->levelPerSilicaLoad)
        Set(12);
}

void VEDesign::CheckSpecificRegenerant(int step)
{
    if (step < 1 || step > static_cast<int>(m_steps.size()))
        return;
    const VEStep& s = *m_steps[step - 1];
    const CapacityCalculationParametersBase* P = s.GetConfig().capacityParameters.get();
    const auto results = s.GetComponentResults();
    // The last component is judged: the strong resin in a two-resin step, the only one otherwise.
    if (P && !results.empty() && results.back() && results.back()->regenerantLevel > P->regenerantLevelLimit)
        Set(10);
}

void VEDesign::CheckRegenerantConsumption(int step)
{
    CheckSpecificRegenerant(step);
}

void VEDesign::CheckSteps()
{
    CheckSilicaLoad();
    CheckOrganicLoad();
    for (int i = 1; i <= static_cast<int>(m_steps.size()); ++i)
    {
        const VEStepConfig& c = m_steps[i - 1]->GetConfig();
        // Two-resin steps are judged by the layered checks, the others by their first component.
        if (c.hasWeakResin && c.hasStrongResin)
            CheckTwoComponentStep(i);
        else
            CheckSingleComponentStep(i);
        // Each judges every step: the outcome is the same each time.
        CheckVelocities();
        CheckCompartmentBedHeights();
        CheckRegenerantConsumption(i);
    }
}

void VEDesign::CheckStepRegeneration(const VEStep& step)
{
    const VEStepConfig& c = step.GetConfig();
    if (m_liquid.meql.ca.value > 0.0 && c.regenerantKind == 1 && !c.suppressCaSO4Notice)
        Set(23);
    const auto& regs = step.GetResult().componentRegeneration;
    if (!regs.empty() && !c.timeLimits.empty())
    {
        const RegenerationTimeLimit& limit = c.timeLimits.front();
        // Only the first time limit and the first component count. Contact times of 20 and 15 make
        // 35 with two dilutions and 20 without, so a minimum of 30 raises message 15 only in the
        // second case. Too long a contact matters for sulfuric acid alone.
        double t = regs.front().contactTime1;
        if (limit.twoDilutions)
            t += regs.front().contactTime2;
        if (limit.minimum > t)
            Set(15);
        if (t > limit.maximum && c.regenerant == "H2SO4")
            Set(16);
    }
}

void VEDesign::CheckNetCapacityAndRegeneration()
{
    if (m_steps.empty())
        return;
    // Reads the assembled result, which exists only after a complete Calculate; Evaluate makes
    // sure of that through JudgesTheLine. The loop below leaves out a polisher.
    if (m_final.design.netThroughput < 0.0)
        Set(22);
    for (std::size_t i = 0; i < m_steps.size() && i < 2; ++i)
        CheckStepRegeneration(*m_steps[i]);
}

bool VEDesign::JudgesTheLine()
{
    return m_inputProblem.empty() && GetResult().grossThroughput.value > 0.0;
}

// Notices, water analysis and arrangement are judged even when the line could not be sized. The
// throw has to stay last, so that the caller finds the messages set when the exception arrives.
void VEDesign::Evaluate()
{
    ResetMessages();
    SetStandardNotices();
    CheckWaterAnalysis();
    CheckArrangement();
    if (JudgesTheLine())
    {
        CheckSteps();
        CheckNetCapacityAndRegeneration();
    }
    // The messages stand; the line was not dimensioned.
    if (!m_inputProblem.empty())
        throw std::invalid_argument(m_inputProblem);
}

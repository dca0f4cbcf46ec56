// The mixed-bed designs: the run of a new mixed bed (feed, linked values, filter and resins,
// regeneration programme, margins, waste water, costs) and its checks, the check of an installed
// bed, and the ready-to-use unit.
#include <vnmod_mb/MBDesign.h>

#include <cmath>
#include <stdexcept>

std::unique_ptr<MBMessageManager> MakeMBMessageManager()
{
    return std::make_unique<MBMessageManager>(MBMessageTable, MBMessageGroupTable, MBMessageOrder);
}

MBMessageManager* DesignMessages(IEXDesign& design)
{
    if (auto* bed = dynamic_cast<MBDesign*>(&design))
        return &bed->GetMessageManager();
    if (auto* unit = dynamic_cast<RTUMBDesign*>(&design))
        return &unit->GetMessageManager();
    return nullptr;
}

const MBMessageManager* DesignMessages(const IEXDesign& design) { return DesignMessages(const_cast<IEXDesign&>(design)); }

namespace
{
// The gross flow the design runs at: the configured one when it is given, else the feed's. A
// design without water to treat or without ions to exchange has no meaningful result: it stops
// here with the reason instead of filling the results with zeros.
void StartLinkedValues(const IEXConfig& c, IEXDesignResult& r, const Liquid& liquid)
{
    r.grossFlow = c.grossFlowGiven ? c.grossFlow : LinkedValue(liquid.flowRate, 1);
    const double q = r.grossFlow.value;
    if (!(q > 0.0) || !std::isfinite(q))
        throw std::invalid_argument("The gross flow must be above zero: the mixed bed is sized for the water "
                                    "it treats.");
    if (!(liquid.gsc > 0.0) && !(liquid.a1 + liquid.a2 > 0.0))
        throw std::invalid_argument("The water analysis is empty: the mixed bed needs the cations and anions "
                                    "it is to remove.");
}

// The one of gross flow, run time and throughput that is not given, from the other two.
void CompleteLinked(const IEXConfig& c, IEXDesignResult& r)
{
    auto [qq, w, t] = ResolveProductTriple(r.grossFlow, c.grossThroughput, c.runTime);
    r.grossFlow = qq;
    r.grossThroughput = w;
    r.runTime = t;
}

// Net throughput and net flow once the water the steps use themselves (m3 per cycle) is known.
void SetMargins(IEXDesignResult& r, double own)
{
    r.netThroughput = r.grossThroughput.value - own;
    r.netFlow = SafeDivide(r.netThroughput, r.runTime.value);
}
} // namespace

MBDesign::MBDesign(std::unique_ptr<MBConfig> config, std::unique_ptr<MBDesignResult> result,
                   std::unique_ptr<MBMessageManager> messages, std::unique_ptr<IIEXCostCalculator> costs)
    : IEXDesign(std::move(config), result ? std::move(result) : std::make_unique<MBDesignResult>()),
      m_messages(std::move(messages)), costCalculator(std::move(costs))
{
    if (!m_messages)
        m_messages = MakeMBMessageManager();
}

MBDesign::MBDesign(std::unique_ptr<MBConfig> config, std::unique_ptr<MBMessageManager> messages,
                   std::unique_ptr<IIEXCostCalculator> costs)
    : MBDesign(std::move(config), std::make_unique<MBDesignResult>(), std::move(messages), std::move(costs))
{
}

void MBDesign::PrepareDesignFeed()
{
    m_feedPrepared = false;
    PrepareFeed();
    m_feedPrepared = true;
    StartLinkedValues(GetConfig(), GetResult(), m_liquid);
}

void MBDesign::CompleteLinkedValues() { CompleteLinked(GetConfig(), GetResult()); }

void MBDesign::CalculateFilters()
{
    const MBDesignResult& r = GetResult();
    // Steps of another family (a filter ahead of the bed) calculate their filters themselves.
    for (const auto& step : m_mbSteps)
        if (auto* bed = dynamic_cast<MBStep*>(step.get()))
            for (const auto& filter : bed->GetFilters())
            {
                const Liquid liquid = m_liquid;
                filter->Calculate(r.grossFlow.value, r.grossThroughput.value, liquid);
            }
}

void MBDesign::CalculateStepMargins()
{
    double own = 0.0;
    for (const auto& s : m_mbSteps)
        if (dynamic_cast<const MBStep*>(s.get()))
            own += s->GetResult().serviceVolume;
    SetMargins(GetResult(), own);
}

void MBDesign::Calculate()
{
    try
    {
        PrepareRun();
        CalculateRun();
    }
    catch (...)
    {
        SetMessagesOfFailedRun();
        throw;
    }
}

void MBDesign::SetMessagesOfFailedRun()
{
    // A run that stops on its input (no flow yet, no run time, a check without its resin) never
    // reaches its evaluation: the water's warnings still hold for the water it was to treat, and
    // without them the pages, the overview, the report and the saved flags would show that water
    // as clean until a design gets through. A feed that could not be prepared has no water to
    // judge, nor has an analysis not entered yet (a new project): the run's own error says what is
    // missing.
    // The notice on the construction parameters stands after every run, as the evaluation raises
    // it before it judges anything: it says nothing about a plant that was not sized. The
    // softening plant keeps it after a failed run too.
    Set(MBM_DIMENSIONING_19);
    const Liquid& L = m_liquid;
    if (m_feedPrepared && (L.gsc > 0.0 || L.a1 + L.a2 > 0.0))
        CheckFeedWater();
}

void MBDesign::PrepareRun()
{
    PrepareDesignFeed();
    CompleteLinkedValues();
    if (!(GetResult().grossThroughput.value > 0.0))
        throw std::invalid_argument("The run time or the throughput per cycle must be above zero: the resins are "
                                    "sized for the water of one cycle.");
}

void MBDesign::CalculateRun()
{
    MBDesignResult& r = GetResult();
    if (HasBed())
        BedStep().CheckLimits();
    CalculateFilters();
    if (!HasBed())
        return;
    MBStep& step = BedStep();
    for (const auto& k : FirstCompartment().GetComponents())
    {
        const MBComponentResult& c = k->GetResult();
        if (c.cycleIonLoad > 0.0 && !(c.volumeTotal > 0.0))
            throw std::invalid_argument("The resin \"" + k->GetConfig().resinName +
                                        "\" has no operating capacity for this regeneration in the master data.");
    }
    r.volInert1 = GetConfig().shInert * step.Area();
    step.CalculateStep(r.grossFlow.value);
    r.volBwTotal += step.GetResult().backwashVolume;
    r.volWasteTotal += step.GetResult().wasteVolume;
    r.volServTotal += step.GetResult().serviceVolume;
    CalculateStepMargins();
    CalculateBedWaste(step);
    CalculateCosts();
}

void MBDesign::CalculateBedWaste(MBStep& step)
{
    MBDesignResult& r = GetResult();
    const auto regenerants = step.CalculateNeutralisation(r.grossThroughput.value, BedNetWater(), m_liquid);
    AddStepsAheadToTotals();
    step.CalculateWasteLoads(r.grossThroughput.value, m_liquid, r.volWasteTotal, r.volBwTotal, regenerants);
}

void MBDesign::CalculateCosts()
{
    if (!HasBed() || !costCalculator)
        return;
    costCalculator->Calculate(MakeCostQuantities());
    GetResult().costResult = costCalculator->GetResult();
}

VECostQuantities MBDesign::MakeCostQuantities()
{
    VECostQuantities q;
    if (!HasBed())
        return q;
    MBStep& step = BedStep();
    const MBDesignResult& r = GetResult();
    for (const auto& sc : step.GetStepComponents())
    {
        q.regenerantAmounts.push_back(sc->GetResult()->totalAmount);
        q.regenerantNames.push_back(sc->GetConfig()->regenerant);
    }
    // The bed's own water; a polisher adds that of the steps ahead of it at their own rate.
    q.serviceWater = step.GetResult().serviceVolume;
    q.wasteWater = step.GetResult().wasteVolume;
    q.grossThroughput = r.grossThroughput.value;
    q.netThroughput = r.netThroughput;
    q.grossFlow = r.grossFlow.value;
    for (const auto& k : FirstCompartment().GetComponents())
    {
        q.resinVolumes.push_back(k->GetResult().volumeTotal);
        q.resinNames.push_back(k->GetResult().resinName);
    }
    q.inertQuantity1 = r.volInert1;
    q.inertQuantity2 = r.volInert2;
    return q;
}

void MBDesign::CheckFeedWater()
{
    const Liquid& L = m_liquid;
    const FeedConfig& f = GetFeedConfig();
    if (L.toc > 0.0)
        Set(MBM_WATER_ANALYSIS_0);
    if (L.khGsc < f.khGscLimit)
        Set(MBM_WATER_ANALYSIS_1);
    if (L.a2A1a2 > f.a2A1a2Limit)
        Set(MBM_WATER_ANALYSIS_2);
    if (!(SilicaMeql(L) > 0.0))
        Set(MBM_WATER_ANALYSIS_17);
    const Ions& i = L.meql;
    if (!(i.ca.value > 0.0) || !(i.mg.value > 0.0) || !(i.na.value > 0.0) || !(i.cl.value > 0.0) ||
        !(i.hco3.value > 0.0))
        Set(MBM_WATER_ANALYSIS_18);
    // The analysis as it was given, before sodium or chloride balanced it (the water the
    // design treats holds the balancing ion), against a tolerance that is a fraction of the sum
    // of both sides, as the deviation is.
    const double c = i.sumCations, a = i.sumAnions;
    const double deviation = c + a > 0.0 ? std::abs(c - a) / (c + a) : 0.0;
    if ((i.naPlus.value > 0.0 || i.clPlus.value > 0.0) && deviation > f.balanceTolerance)
        Set(MBM_WATER_ANALYSIS_3);
}

void MBDesign::CheckComponents()
{
    const double silica = SilicaMgl(m_liquid);
    for (const auto& k : FirstCompartment().GetComponents())
    {
        const MBComponentConfig& c = k->GetConfig();
        // The resin's organic limit is a load per litre of resin and cycle (g/l), the quantity the
        // filter page shows and limits; the feed's TOC concentration alone says nothing about it.
        if (c.tocLimit > 0.0 && k->GetResult().tocSpecificLoad > c.tocLimit)
            Set(MBM_DIMENSIONING_13);
        if (c.sio2Limit > 0.0 && silica > c.sio2Limit)
            Set(MBM_DIMENSIONING_12);
    }
}

void MBDesign::Evaluate()
{
    for (int g : {MBG_WATER_ANALYSIS, MBG_SPARE, MBG_RESINS, MBG_DIMENSIONING, MBG_FILTER_LIMITS, MBG_REGENERATION,
                  MBG_PLANT_OVERVIEW})
        m_messages->ResetGroup(g);
    Set(MBM_DIMENSIONING_19);
    CheckFeedWater();
    if (!HasBed())
        return;
    MBFilter& filter = BedStep().GetFilter(1);
    const double v = filter.GetResult()->velocity;
    const Range& limits = filter.GetConfig()->velocityRange;
    if (limits.maximum > 0.0 && v > limits.maximum)
        Set(MBM_DIMENSIONING_9);
    if (limits.minimum > 0.0 && v < limits.minimum)
        Set(MBM_DIMENSIONING_8);
    CheckComponents();
    if (GetResult().netThroughput < 0.0)
        Set(MBM_REGENERATION_21);
}

namespace
{
// How long a checked resin lasts (h); a resin that is not a check's has no run time of its own.
double RunTime(const MBComponent& k)
{
    const auto* r = dynamic_cast<const MBCheckComponentResult*>(&k.GetResult());
    return r ? r->lz : 0.0;
}
} // namespace

void MBCheckDesign::Calculate()
{
    try
    {
        CalculateCheck();
    }
    catch (...)
    {
        SetMessagesOfFailedRun();
        throw;
    }
}

void MBCheckDesign::CalculateCheck()
{
    PrepareDesignFeed();
    CompleteLinkedValues();
    MBDesignResult& r = GetResult();
    if (HasBed())
        BedStep().CheckLimits();
    CalculateFilters();
    if (!HasBed())
        return;
    MBStep& step = BedStep();
    for (const auto& k : FirstCompartment().GetComponents())
    {
        if (!(k->GetConfig().installedVolume > 0.0))
            throw std::invalid_argument("The installed volume of the resin \"" + k->GetConfig().resinName +
                                        "\" must be above zero for a check.");
        if (k->GetResult().ionLoad > 0.0 && !(RunTime(*k) > 0.0))
            throw std::invalid_argument("The resin \"" + k->GetConfig().resinName +
                                        "\" has no operating capacity for this regeneration in the master data.");
    }
    // The bed runs until the first resin is exhausted.
    double L = 0.0;
    bool first = true;
    for (const auto& k : FirstCompartment().GetComponents())
    {
        const double lz = RunTime(*k);
        if (first || lz < L)
            L = lz;
        first = false;
    }
    r.runTime = LinkedValue(L, 1);
    r.grossThroughput = LinkedValue(r.grossFlow.value * L, 1);
    r.volInert1 = GetConfig().shInert * step.Area();
    step.CalculateStep(r.grossFlow.value);
    r.volBwTotal += step.GetResult().backwashVolume;
    r.volWasteTotal += step.GetResult().wasteVolume;
    r.volServTotal += step.GetResult().serviceVolume;
    CalculateStepMargins();
    CalculateBedWaste(step);
    CalculateCosts();
}

RTUMBDesign::RTUMBDesign(std::unique_ptr<RTUMBConfig> config, std::unique_ptr<MBMessageManager> messages,
                         std::unique_ptr<IEXDesignResult> result)
    : IEXDesign(std::move(config), result ? std::move(result) : std::make_unique<IEXDesignResult>()),
      m_messages(messages ? std::move(messages) : MakeMBMessageManager())
{
}

RTUMBCompartment& RTUMBDesign::FirstCompartment()
{
    return dynamic_cast<RTUMBCompartment&>(GetStep(1).GetFilter(1).GetCompartment(1));
}

void RTUMBDesign::CalculateFilters()
{
    const IEXDesignResult& r = GetResult();
    for (const auto& step : m_rtuSteps)
        for (std::size_t n = 1; n <= step->GetFilterCount(); ++n)
        {
            const Liquid liquid = m_liquid;
            step->GetFilter(n).Calculate(r.grossFlow.value, r.grossThroughput.value, liquid);
        }
}

void RTUMBDesign::CalculateStepMargins()
{
    double own = 0.0;
    for (const auto& s : m_rtuSteps)
        own += s->GetResult().serviceVolume;
    SetMargins(GetResult(), own);
}

void RTUMBDesign::Calculate()
{
    PrepareFeed();
    StartLinkedValues(GetConfig(), GetResult(), m_liquid);
    CompleteLinked(GetConfig(), GetResult());
    if (!(GetResult().grossThroughput.value > 0.0))
        throw std::invalid_argument("The run time or the throughput per cycle must be above zero: the resin charge "
                                    "is sized for the water of one cycle.");
    CalculateFilters();
    if (GetStepCount() >= 1)
        for (const auto& k : FirstCompartment().GetComponents())
            if (k->GetResult().cycleIonLoad > 0.0 && !(k->GetResult().volumeTotal > 0.0))
                throw std::invalid_argument("The resin \"" + k->GetConfig().resinName +
                                            "\" has no operating capacity in the master data.");
    CalculateStepMargins();
}

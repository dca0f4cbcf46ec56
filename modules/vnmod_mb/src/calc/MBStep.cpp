// The mixed-bed compartment (two resins in one bed, their volume ratio and the vessel height),
// the filter, and the step with its regeneration programme: backwash separation, the two
// regenerations coordinated by the operating mode, draining, air mixing, refill and rinses, the
// water totals, the neutralisation and the loads of the regeneration waste.
#include <vnmod_mb/MBDesign.h>

#include <vneengine/Steps.h>

#include <algorithm>
#include <cmath>

// ---- compartment --------------------------------------------------------------------------

namespace
{
// The freeboard ratio goes into two fields: hFbRatioIn keeps the ratio as entered, while
// MBCompartment::CalculateDimensions later overwrites freeboardRatio with the one that remains
// after rounding.
void CopyCompartmentConfig(const MBCompartmentConfig& c, MBCompartmentResult& r)
{
    r.freeboardRatio = c.freeboardRatio;
    r.hFbRatioIn = c.freeboardRatio;
    r.shMaxLimit = c.bedHeightMax;
    r.hCylRound = c.cylinderRoundingStep;
}

// The beds of the compartment's resins together: total volume, bed heights and the specific flow
// at q (m3/h).
template <typename Components> void SumBeds(const Components& components, IEXCompartmentResult& r, double q)
{
    // Resin volumes are in litres, which is why the flow is multiplied by 1000 below.
    double S = 0.0;
    // The totals are reset first because the loop adds to them and the same result object is
    // summed again on every recalculation.
    r.bedHeightMinTotalIex = r.bedHeightMaxTotalIex = 0.0;
    for (const auto& k : components)
    {
        S += k->GetResult().volumeTotal;
        r.bedHeightMinTotalIex += k->GetResult().heightMinUndivided;
        r.bedHeightMaxTotalIex += k->GetResult().heightMaxUndivided;
    }
    // Bed volumes per hour: 20 m3/h through 1000 l gives 20. Without resin the rate is 0 instead
    // of a division by zero.
    r.specificFlowRate = S > 0.0 ? q * 1000.0 / S : 0.0;
}
} // namespace

// The base takes copies of both pointers before the members move them, since bases are initialised
// first. After that c and r are empty, so the body has to work through m_config and m_result.
MBCompartment::MBCompartment(std::shared_ptr<MBCompartmentConfig> c, std::shared_ptr<MBCompartmentResult> r)
    : IEXCompartment(c, r), m_config(std::move(c)), m_result(std::move(r))
{
    CopyConfigToResult();
}

void MBCompartment::CopyConfigToResult() { CopyCompartmentConfig(*m_config, *m_result); }

MbComponentCalculateInput MBCompartment::MakeInput(double w, double q, double area, double velocity,
                                                   const Liquid& liquid, double load) const
{
    MbComponentCalculateInput in;
    in.wBrutto = w;
    in.qBrutto = q;
    in.filterArea = area;
    in.filterVelocity = velocity;
    in.liquid = liquid;
    in.ionLoad = load;
    return in;
}

// Sizes both resins in three moves: a first stage for each on its own load, the balancing of the
// two volumes, and a second stage on the balanced bed.
void MBCompartment::CalculateComponents(double w, double q, double area, double velocity, const Liquid& liquid)
{
    // RunComponents and BalanceVolumes index components 0 (cation) and 1 (anion) without checking,
    // so this guard must stay ahead of them.
    if (m_components.size() < 2)
        return;
    // Behind a primary filter the sizing runs a second time on the volumes of the first, so that
    // the cation resin's capacity threshold is judged against a sized bed.
    const int runs = m_components[0]->GetConfig().primaryCapacityThreshold > 0.0 ? 2 : 1;
    for (int run = 0; run < runs; ++run)
    {
        RunComponents(false, w, q, area, velocity, liquid);
        // Must stand between the stages: it rewrites volumeTotal, and the second stage has to
        // start with the balanced volumes in place.
        BalanceVolumes();
        RunComponents(true, w, q, area, velocity, liquid);
    }
}

void MBCompartment::RunComponents(bool secondPass, double w, double q, double area, double velocity,
                                  const Liquid& liquid)
{
    // The two inputs differ in the ion load alone: the cation resin gets gsc scaled by the
    // configured factor, the anion resin the sum a1 + a2.
    const MbComponentCalculateInput cation =
        MakeInput(w, q, area, velocity, liquid, liquid.gsc * m_config->cationLoadFactor);
    const MbComponentCalculateInput anion = MakeInput(w, q, area, velocity, liquid, liquid.a1 + liquid.a2);
    MBComponent& c = *m_components[0];
    MBComponent& a = *m_components[1];
    if (secondPass)
    {
        c.CalculateSecondStage(cation);
        a.CalculateSecondStage(anion);
    }
    else
    {
        c.CalculateFirstStage(cation);
        a.CalculateFirstStage(anion);
    }
}

// Brings the volumes to the configured ratio, taken here as anion over cation, by enlarging the
// resin that is short; neither is reduced. With ratio 2 and 100 l of cation resin, 300 l of anion
// resin raises the cation to 150 l, while 150 l of anion resin is itself raised to 200 l.
void MBCompartment::BalanceVolumes()
{
    MBComponent& c = *m_components[0];
    MBComponent& a = *m_components[1];
    const double r = m_config->ratioSacSba;
    const double vc = c.GetResult().volumeTotal, va = a.GetResult().volumeTotal;
    // Protects both divisions below; with no cation volume or no ratio the volumes stay as the
    // first stage left them.
    if (vc > 0.0 && r > 0.0)
    {
        if (r < va / vc)
            c.GetResult().volumeTotal = va / r;
        else
            a.GetResult().volumeTotal = r * vc;
    }
}

void MBCompartment::SumComponents(double q) { SumBeds(m_components, *m_result, q); }

// Finds the vessel height from the smallest bed depth plus freeboard, then works back to the
// freeboard that the rounded height really leaves. A bed of 1000 with 75 % freeboard needs 1750;
// rounded up to 1800 at a step of 100, it has a freeboard of 800, or 80 %.
void MBCompartment::CalculateDimensions(double q)
{
    SumComponents(q);
    MBCompartmentResult& r = *m_result;
    // The ratio is read from the configuration, not from the result: the result's ratio is
    // replaced below, and starting from it would let the freeboard grow with each recalculation.
    r.cylinderHeightIex = CeilToMultiple((m_config->freeboardRatio / 100.0 + 1.0) * r.bedHeightMinTotalIex,
                                         m_config->cylinderRoundingStep);
    r.freeboardHeightTarget = r.cylinderHeightIex - r.bedHeightMinTotalIex;
    r.freeboardRatio = SafeDivide(r.freeboardHeightTarget, r.bedHeightMinTotalIex) * 100.0;
}

// Cation over anion, by the minimum volumes. This is the opposite direction to the ratio
// BalanceVolumes works with, so the two figures can't be compared directly.
double MBCompartment::GetComponentRatio() const
{
    if (m_components.size() < 2)
        return 0.0;
    const double c = m_components[0]->GetResult().volumeMin, a = m_components[1]->GetResult().volumeMin;
    return a != 0.0 ? c / a : c;
}

// The order matters: the dimensions add up the heights that the component calculation leaves in
// the results, and the ratio reads its volumes.
void MBCompartment::Calculate(double w, double q, double area, double velocity, const Liquid& liquid)
{
    CalculateComponents(w, q, area, velocity, liquid);
    CalculateDimensions(q);
    m_result->componentRatio = GetComponentRatio();
}

// Gathers the bed expansion and minimum depth of each resin, so that one velocity is found for the
// whole bed against the target height.
double MBCompartment::CalculateBackwashVelocity(double temperature, double safetyFactor, double target) const
{
    BackwashEvaluation e;
    e.target = target;
    e.safetyFactor = safetyFactor;
    e.temperature = Temperature(temperature, Temperature::Celsius);
    for (const auto& k : m_components)
        e.beds.emplace_back(k->GetConfig().bedExpansion, k->GetResult().heightMinUndivided);
    // The leading :: selects the free function; without it the name would resolve to this member,
    // which takes other arguments.
    return ::CalculateBackwashVelocity(e);
}

// An installed bed is rated in a single pass: there are no stages and no balancing, and the cation
// load is gsc without the design's load factor.
void MBCheckCompartment::CalculateComponents(double w, double q, double area, double velocity,
                                             const Liquid& liquid)
{
    if (m_components.size() < 2)
        return;
    m_components[0]->Calculate(MakeInput(w, q, area, velocity, liquid, liquid.gsc));
    m_components[1]->Calculate(MakeInput(w, q, area, velocity, liquid, liquid.a1 + liquid.a2));
}

// A stated cylinder height takes precedence; otherwise the height follows from the initial
// freeboard ratio, without rounding. For a bed of 1000, a stated 2000 leaves a freeboard of 1000
// (100 %), while no stated height and a ratio of 80 give 1800.
void MBCheckCompartment::CalculateDimensions(double q)
{
    SumComponents(q);
    MBCompartmentResult& r = *m_result;
    r.cylinderHeightIex =
        m_checkConfig->hCyl > 0.0 ? m_checkConfig->hCyl : (m_checkConfig->fbRatioInit * 0.01 + 1.0) * r.bedHeightMinTotalIex;
    r.freeboardHeightTarget = r.cylinderHeightIex - r.bedHeightMinTotalIex;
    r.freeboardRatio = SafeDivide(r.freeboardHeightTarget, r.bedHeightMinTotalIex) * 100.0;
}

RTUMBCompartment::RTUMBCompartment(std::shared_ptr<RTUMBCompartmentConfig> c,
                                   std::shared_ptr<RTUMBCompartmentResult> r)
    : IEXCompartment(c, r), m_config(std::move(c)), m_result(std::move(r))
{
    CopyCompartmentConfig(*m_config, *m_result);
}

// Calculates a single resin charge, so there is nothing to balance. Without a component the
// previous results stay as they are.
void RTUMBCompartment::Calculate(double w, double q, double area, double velocity, const Liquid& liquid)
{
    if (m_components.empty())
        return;
    IEXComponent::IEXComponentCalculateInput in;
    in.wBrutto = w;
    // The component is given no flow; the real q is used further down, for the specific flow rate.
    in.qBrutto = 0.0;
    in.filterArea = area;
    in.filterVelocity = velocity;
    in.liquid = liquid;
    // One charge has to take up both kinds of ions, so the larger load governs: 5 for the anions
    // against 4 for the cations gives 5.
    in.ionLoad = std::max(liquid.a1 + liquid.a2, liquid.gsc);
    m_components[0]->Calculate(in);
    SumBeds(m_components, *m_result, q);
    // The height is rounded from the maximum bed depth and no freeboard is added, unlike in the
    // two-resin design.
    m_result->cylinderHeightIex =
        CeilToMultiple(m_result->bedHeightMaxTotalIex, m_config->cylinderRoundingStep);
    // With one component there are no two volumes to divide, so the ratio is set rather than
    // calculated.
    m_result->componentRatio = 0.5;
}

// ---- filter -------------------------------------------------------------------------------

void MBFilter::Calculate(double q, double w, const Liquid& liquid)
{
    // When this check fails nothing has been written yet, so the filter and its compartments keep
    // their earlier results.
    if (!CompareValues(q, w))
        return;
    // Has to come first, as the compartments are calculated with the area and velocity it leaves
    // in the filter result.
    Dimension(q);
    const IEXFilterResult& r = *GetResult();
    // The compartments take w before q, the reverse of this method's own order. Both are doubles,
    // so the compiler would not notice a swap.
    for (const auto& c : m_compartments)
        c->Calculate(w, q, r.area, r.velocity, liquid);
}

void MBFilter::Dimension(double q)
{
    DimensionFilter(q);
}

// ---- step component -----------------------------------------------------------------------

namespace
{
// Expects t (minutes) and q (m3/h) to be set by the caller and derives the rest. 30 min at 4 m3/h
// over 1000 l of resin and 2 m2 gives 2 m3, 2 bed volumes and 2 m/h. Without area or resin the
// derived figures are 0.
void FillBlock(MBBlockingWater& b, double area, double resinVolume)
{
    if (area > 0.0 && resinVolume / 1000.0 > 0.0)
    {
        b.vol = b.t / 60.0 * b.q;
        b.bv = b.vol / (resinVolume / 1000.0);
        b.v = b.q / area;
    }
    else
        b.vol = b.bv = b.v = 0.0;
}
} // namespace

// Holds this resin for as long as the other one is injected, both injection steps together, at
// this resin's own first dilution flow.
void MBStepComponent::CalculateBlock1(double area, double resinVolume, double t1, double t2)
{
    block1.t = t1 + t2;
    block1.q = m_result->dilutionFlow[0];
    FillBlock(block1, area, resinVolume);
}

// Bridges the time between the ends of the two regenerations at the slow-rinse flow: ends at 60
// and 45 minutes give 15 minutes of blocking water.
void MBStepComponent::CalculateBlock2(double area, double resinVolume, double e1, double e2)
{
    block2.t = std::abs(e1 - e2);
    block2.q = m_result->slowRinse.flow;
    FillBlock(block2, area, resinVolume);
}

// Turns equivalents into mass. n is the whole amount and already contains the added part d; S is
// the water volume the specific figure relates to. With n = 100, a molar mass of 40 and S = 50,
// rbNeutral is 4000 and rbSpec 80; at a stock concentration of 32 % the solution comes to 12500.
void MBStepComponent::SetNeutralisation(double S, double n, double d)
{
    const double f = m_config->regenerantMolarMass;
    mNeutral = n;
    rbNeutral = n * f;
    rbDelta = d * f;
    rbSpec = S > 0.0 ? n * f / S : 0.0;
    const double c = m_config->stockConcentration * 0.01;
    neutralSolution = c > 0.0 ? rbNeutral / c : 0.0;
}

// ---- step ---------------------------------------------------------------------------------

MBStep::MBStep(std::shared_ptr<MBStepConfig> c, std::shared_ptr<MBStepResult> r)
    : IEXStep(c, r), m_config(std::move(c)), m_result(std::move(r))
{
    // The base took what every ion-exchange step takes from its configuration; then the draining
    // and mixing.
    const MBStepConfig& k = *m_config;
    MBStepResult& s = *m_result;
    s.tDrain = k.drainTime;
    s.vMix = k.mixingVelocity;
    s.tMix = k.mixingTime;
}

// Adds up the maximum volumes, in litres, in the first compartment of the first filter. Without
// one the sum is 0, which the callers turn into zero bed volumes.
double MBStep::ResinVolume()
{
    double R = 0.0;
    if (!m_filters.empty() && !m_filters[0]->GetCompartments().empty())
        for (const auto& k : m_filters[0]->FirstCompartment().GetComponents())
            R += k->GetResult().volumeMax;
    return R;
}

double MBStep::Area() { return m_filters.empty() ? 0.0 : m_filters[0]->GetResult()->area; }

void MBStep::SolveBackwashVelocity()
{
    MBStepResult& r = *m_result;
    // A velocity other than 0 counts as given and is kept, even when it was solved in an earlier
    // run. Setting it back to 0 is what makes it be solved again.
    if (r.backwashVelocity != 0.0)
        return;
    for (const auto& f : m_filters)
        for (const auto& c : f->GetCompartments())
            r.backwashVelocity = c->CalculateBackwashVelocity(m_config->backwashTemperature.GetCelsius(), m_config->backwashSafetyFactor,
                                                 c->GetResult().freeboardHeightTarget);
}

// Step types other than these two have no backwash here. Their time is cleared as well, because
// CalculateTotals adds it without asking for the type. Example: 2 m2 at 10 m/h for 15 minutes
// gives 20 m3/h and 5 m3, which is 2.5 bed volumes of 2000 l.
void MBStep::CalculateBackwash(double R, double A)
{
    MBStepResult& r = *m_result;
    const std::string& t = m_config->stepType;
    if (t == "GS" || t == "MB")
    {
        if (R / 1000.0 > 0.0)
        {
            r.backwashFlow = A * r.backwashVelocity;
            r.backwashVolume = r.backwashTime / 60.0 * r.backwashFlow;
            r.backwashBedVolumes = r.backwashVolume / (R / 1000.0);
        }
        else
            r.backwashFlow = r.backwashVolume = r.backwashBedVolumes = 0.0;
    }
    else
        r.backwashTime = r.backwashVelocity = r.backwashFlow = r.backwashVolume = r.backwashBedVolumes = 0.0;
}

// Finds the blocking water that resin index needs while the other is still being regenerated.
// Called once for each resin, it changes only the blocks of index and reads the times of both.
void MBStep::AlignRegeneration(int index, int other)
{
    if ((index != 1 && index != 2) || (other != 1 && other != 2) || m_stepComponents.size() < 2)
        return;
    MBStepComponent& self = GetStepComponent(index);
    MBStepComponent& peer = GetStepComponent(other);
    const double A = Area();
    // If the bed has no such resin, R stays 0 and FillBlock sets the block's derived figures to 0.
    double R = 0.0;
    if (!m_filters.empty() && GetFilter(1).FirstCompartment().GetComponents().size() >= std::size_t(index))
        R = GetFilter(1).FirstCompartment().GetComponent(index).GetResult().volumeMax;
    MBStepComponent& cat = GetStepComponent(1);
    MBStepComponent& an = GetStepComponent(2);
    const double Ic = cat.InjectionTime(), Wc = cat.DisplacementTime(), Tc = Ic + Wc;
    const double Ia = an.InjectionTime(), Wa = an.DisplacementTime(), Ta = Ia + Wa;
    const IEXStepComponentResult& p = *peer.GetResult();
    const std::string& mode = m_config->regenerationType;
    double e1 = 0.0, e2 = 0.0;
    // Holds the number of the resin that is finished first and must be held, not of the one that
    // takes longer. In parallel mode with Tc = 50 and Ta = 70 it is 1, and the cation resin gets
    // 20 minutes of block 2. Equal times leave 0 and no block.
    int longer = 0;
    if (mode == "parallel")
    {
        e1 = Tc;
        e2 = Ta;
        longer = Ta > Tc ? 1 : (Tc > Ta ? 2 : 0);
    }
    else if (mode == "serial1")
    {
        // The cation regenerates first: the anion resin is held by blocking water meanwhile.
        if (index == 2)
            self.CalculateBlock1(A, R, p.injection[0].time, p.injection[1].time);
        // Once the cation injection is over, its displacement runs beside the whole anion
        // programme, so Wc is compared with Ta and the cation's injection time is left out.
        e1 = Wc;
        e2 = Ta;
        longer = Ta > Wc ? 1 : (Wc > Ta ? 2 : 0);
    }
    else
    {
        // The mirror image of serial1: the anion resin goes first and the cation resin is held.
        // Any mode text other than the two above ends up here.
        if (index == 1)
            self.CalculateBlock1(A, R, p.injection[0].time, p.injection[1].time);
        e1 = Wa;
        e2 = Tc;
        longer = Wa > Tc ? 1 : (Tc > Wa ? 2 : 0);
    }
    if (longer == index)
        self.CalculateBlock2(A, R, e1, e2);
}

// Adds the time both regenerations take together, on the same three modes as AlignRegeneration;
// the two must be changed together. With Ic = 20, Wc = 30, Ia = 25 and Wa = 45, parallel takes 70
// minutes, serial1 max(30, 70) + 20 = 90, and the remaining mode max(45, 50) + 25 = 75.
void MBStep::AddRegenerationTime()
{
    if (m_stepComponents.size() < 2)
        return;
    MBStepComponent& cat = GetStepComponent(1);
    MBStepComponent& an = GetStepComponent(2);
    const double Ic = cat.InjectionTime(), Wc = cat.DisplacementTime(), Tc = Ic + Wc;
    const double Ia = an.InjectionTime(), Wa = an.DisplacementTime(), Ta = Ia + Wa;
    const std::string& mode = m_config->regenerationType;
    double t = 0.0;
    if (mode == "parallel")
        t = std::max(Tc, Ta);
    else if (mode == "serial1")
        t = std::max(Wc, Ta) + Ic;
    else
        t = std::max(Wa, Tc) + Ia;
    // Adds to the sum CalculateTotals has just assigned; called before it, this time would be
    // overwritten.
    m_result->serviceTime += t;
}

// Diameter and wall are divided by 1000 to give metres. The last term is the water in the
// freeboard, a percentage of the resin volume: 80 % of 2000 l is 1.6 m3.
void MBStep::CalculateDrain(double R)
{
    MBStepResult& r = *m_result;
    const IEXFilterResult& f = *GetFilter(1).GetResult();
    const double A = f.area;
    const double d = f.diameter, ds = f.wallThickness;
    const double ratio = GetFilter(1).FirstCompartment().GetResult().freeboardRatio;
    const double x = (d - 3.0 * ds) / 1000.0;
    r.volDrain = 0.1 * x * x * x + 5.25 * ds / 1000.0 * A + ratio * R * 0.01 / 1000.0;
    // The drain time is in minutes, hence the 60: 1.6 m3 in 10 minutes is 9.6 m3/h.
    r.qDrain = r.tDrain > 0.0 ? r.volDrain / r.tDrain * 60.0 : 0.0;
    r.vDrain = SafeDivide(r.qDrain, A);
    r.bvDrain = SafeDivide(r.volDrain, R) * 1000.0;
}

// Switched off, the rinse loses its time too, since CalculateTotals adds cycleTime in any case.
// The volume enters neither the service nor the waste total.
void MBStep::CalculateCycleRinse(double R, double A)
{
    MBStepResult& r = *m_result;
    if (m_config->cycleRinse)
    {
        if (A > 0.0 && R / 1000.0 > 0.0)
        {
            r.cycleVelocity = r.cycleFlow / A;
            r.cycleVolume = r.cycleTime / 60.0 * r.cycleFlow;
            r.cycleBedVolumes = r.cycleVolume / (R / 1000.0);
        }
        else
            r.cycleVelocity = r.cycleVolume = r.cycleBedVolumes = 0.0;
    }
    else
        r.cycleTime = r.cycleVelocity = r.cycleVolume = r.cycleBedVolumes = 0.0;
}

void MBStep::CalculateTotals(double R)
{
    MBStepResult& r = *m_result;
    r.serviceTime = r.backwashTime + r.settlingTime + r.tDrain + r.tMix + r.tFill + r.fastRinseTime + r.cycleTime;
    // Backwash water counts as service water only when it is supplied separately, but it goes to
    // the waste in both cases.
    r.serviceVolume = r.volFill + r.fastRinseVolume + (m_config->separateBackwash ? r.backwashVolume : 0.0);
    r.wasteVolume = r.volDrain + r.backwashVolume + r.fastRinseVolume;
    for (const auto& sc : m_stepComponents)
    {
        const IEXStepComponentResult& s = *sc->GetResult();
        // Dilution water is in litres and the other volumes in m3. The service side counts just
        // this water, while the waste side takes the full injected volume.
        r.serviceVolume += s.dilutionWater[0] / 1000.0 + s.dilutionWater[1] / 1000.0 + s.slowRinse.volume +
                     sc->block1.vol + sc->block2.vol;
        r.wasteVolume += s.injection[0].volume + s.injection[1].volume + s.slowRinse.volume + sc->block1.vol +
                      sc->block2.vol;
    }
    r.serviceBedVolumes = SafeDivide(r.serviceVolume, R) * 1000.0;
    r.wasteBedVolumes = SafeDivide(r.wasteVolume, R) * 1000.0;
}

// Runs the whole programme in dependency order: backwash, both regenerations, blocking water,
// draining, mixing, refill and rinses, then the totals. Without a filter or compartment it returns
// with the results untouched.
void MBStep::CalculateStep(double serviceFlow)
{
    if (m_filters.empty() || m_filters[0]->GetCompartments().empty())
        return;
    const double R = ResinVolume(), A = Area();
    MBStepResult& r = *m_result;
    SolveBackwashVelocity();
    CalculateBackwash(R, A);
    // Each resin is regenerated on its own volume; the injection runs over the filter area.
    auto& components = GetFilter(1).FirstCompartment().GetComponents();
    for (std::size_t i = 0; i < m_stepComponents.size() && i < components.size(); ++i)
    {
        MBStepComponent& sc = *m_stepComponents[i];
        const double vol = components[i]->GetResult().volumeTotal;
        // AlignRegeneration fills only the blocks that the mode calls for, so the old ones are
        // cleared here; otherwise a change of mode would leave stale water in the totals.
        sc.block1 = sc.block2 = MBBlockingWater{};
        sc.Calculate(vol, components[i]->GetResult().volumeMax, A);
        // The regenerant one regeneration gives (eq), and what of it the resin did not use.
        sc.fed = SafeDivide(sc.GetResult()->totalAmount, sc.GetConfig()->regenerantMolarMass);
        // The excess stops at 0: 1000 eq fed against a load of 700 leaves 300, while a load above
        // the feed leaves none.
        sc.excess = std::max(0.0, sc.fed - components[i]->GetResult().cycleIonLoad);
    }
    // Both calls wait until the loop is done, because each one needs the injection and
    // displacement times of both resins.
    AlignRegeneration(1, 2);
    AlignRegeneration(2, 1);
    CalculateDrain(R);
    r.qMix = A * r.vMix;
    r.volMix = r.qMix * r.tMix / 60.0;
    r.bvMix = SafeDivide(r.volMix, R) * 1000.0;
    // A fill or fast-rinse flow the user gave is used; one not given (0) follows the service flow.
    const double qFill = m_config->fastRinseReference > 0.0 ? m_config->fastRinseReference : 0.1 * serviceFlow;
    r.fastRinseReferenceValue = qFill;
    r.vFill = SafeDivide(r.fastRinseReferenceValue, A);
    // The refill replaces exactly what was drained, so CalculateDrain has to run before this.
    r.volFill = r.volDrain;
    r.tFill = r.fastRinseReferenceValue > 0.0 ? r.volFill / r.fastRinseReferenceValue * 60.0 : 0.0;
    r.bvFill = SafeDivide(r.volFill, R) * 1000.0;
    r.fastRinseFlow = m_config->fastRinseFlow > 0.0 ? m_config->fastRinseFlow : serviceFlow;
    r.fastRinseVelocity = SafeDivide(r.fastRinseFlow, A);
    // The rinse is given in bed volumes and its time follows from the flow: 5 bed volumes of 2000
    // l are 10 m3, which take 12 minutes at 50 m3/h.
    r.fastRinseVolume = R * r.fastRinseBedVolumesGiven / 1000.0;
    r.fastRinseBedVolumes = r.fastRinseBedVolumesGiven;
    r.fastRinseTime = SafeDivide(r.fastRinseVolume, r.fastRinseFlow) * 60.0;
    CalculateCycleRinse(R, A);
    CalculateTotals(R);
    AddRegenerationTime();
}

// Returns a copy of the feed in which the cations and gsc are reduced to the share that reaches
// this bed; the anions stay as they are. At a share of 0.25, 4 meq/l of sodium becomes 1. The
// clamp keeps an odd share from producing negative or increased loads.
Liquid MBStep::BedLiquid(const Liquid& feed) const
{
    Liquid L = feed;
    const double f = std::clamp(CationShare(), 0.0, 1.0);
    if (f == 1.0)
        return L;
    Ions& i = L.meql;
    for (IonValue* c : {&i.na, &i.ca, &i.mg, &i.k, &i.sr, &i.ba, &i.nh4, &i.fe2, &i.mn, &i.al, &i.x1, &i.x2})
        c->value *= f;
    L.gsc *= f;
    return L;
}

// Needs the fed amounts that CalculateStep stores. It returns the total acid and caustic
// equivalents, additions included, in the order in which CalculateWasteLoads reads its
// regenerants.
std::pair<double, double> MBStep::CalculateNeutralisation(double w, double net, const Liquid& liquid)
{
    if (m_stepComponents.size() < 2)
        return {0.0, 0.0};
    MBStepComponent& acid = GetStepComponent(1);
    MBStepComponent& caustic = GetStepComponent(2);
    // Every equivalent of both regenerants reaches the waste with its counter-ion; what is free of
    // it is the acid beyond the cations the bed took up and the caustic beyond the anions.
    double A = acid.fed, C = caustic.fed;
    double addedAcid = 0.0, addedCaustic = 0.0;
    if (m_config->neutralization)
    {
        const Liquid bed = BedLiquid(liquid);
        const auto [x, y] = CalculateNeutralizingAmounts(bed, w, A, C, 0.0, false, w * bed.gsc);
        // Only a chemical that is added can neutralise: a balance that leaves nothing free asks
        // for none (never for a negative amount).
        if (x > 0.0)
        {
            A += x;
            addedAcid = x;
        }
        else if (y > 0.0)
        {
            C += y;
            addedCaustic = y;
        }
    }
    // Runs with neutralisation switched off as well; the amounts are then those fed, with nothing
    // added.
    acid.SetNeutralisation(net, A, addedAcid);
    caustic.SetNeutralisation(net, C, addedCaustic);
    return {A, C};
}

void MBStep::CalculateWasteLoads(double a, const Liquid& L, double b, double c, std::pair<double, double> regenerants)
{
    MBStepResult& r = *m_result;
    // A backwash with the treated water sends that water's ions to the waste as well: the ions
    // of each cubic metre are counted once, the bed's own backwash among the plant's.
    if (!m_config->separateBackwash)
        a = a + c;
    Ions i = BedLiquid(L).meql;
    // The regenerants are spread over the treated water so that the multiplication by a further
    // down restores them: 200 eq over 500 m3 is 0.4 meq/l, and times 500 it is 200 eq again.
    const double acidPart = a > 0.0 ? regenerants.first / a : 0.0;
    const double causticPart = a > 0.0 ? regenerants.second / a : 0.0;
    // The acid's counter-ion is booked as chloride for HCl and as sulphate for any other
    // regenerant.
    const bool hcl = !m_stepComponents.empty() && GetStepComponent(1).GetConfig()->regenerant == "HCl";
    (hcl ? i.cl : i.so4) += IonValue(acidPart, "meq/l");
    i.na += IonValue(causticPart, "meq/l");
    auto sum = [](std::initializer_list<const IonValue*> values) {
        IonValue s(0.0, "meq/l");
        for (const IonValue* v : values)
            s += *v;
        return s.value;
    };
    // Carbonate carries two charges, so half its meq/l counts each ion once: 2 meq/l adds 1. The
    // halving is done on a copy and leaves i.co3 unchanged.
    IonValue half = i.co3;
    half.value *= 0.5;
    // meq/l times m3 gives equivalents, so the amounts are in eq.
    r.amountTh = sum({&i.ca, &i.mg, &i.sr, &i.ba, &i.fe2, &i.mn, &i.al}) * a;
    r.amountNaKNh4 = sum({&i.na, &i.k, &i.nh4}) * a;
    r.amountOtherCations = sum({&i.x1, &i.x2}) * a;
    r.amountCl = sum({&i.cl}) * a;
    r.amountSo4 = sum({&i.so4}) * a;
    r.amountHco3 = sum({&half, &i.hco3, &i.co2, &i.b}) * a;
    r.amountSio2 = sum({&i.sio2}) * a;
    r.amountOtherAnions = sum({&i.no3, &i.f, &i.po4, &i.br, &i.as3, &i.as5, &i.y1, &i.y2}) * a;
    // Dividing by the waste volume b turns the amounts into concentrations in the waste: 200 eq in
    // 20 m3 is 10 meq/l.
    r.concentrationTh = SafeDivide(r.amountTh, b);
    r.concentrationNaKNh4 = SafeDivide(r.amountNaKNh4, b);
    r.concentrationOtherCations = SafeDivide(r.amountOtherCations, b);
    r.concentrationCl = SafeDivide(r.amountCl, b);
    r.concentrationSo4 = SafeDivide(r.amountSo4, b);
    r.concentrationHco3 = SafeDivide(r.amountHco3, b);
    r.concentrationSio2 = SafeDivide(r.amountSio2, b);
    r.concentrationOtherAnions = SafeDivide(r.amountOtherAnions, b);
}

/*
 * Simulates a closed-circuit sequence as a chain of steady-state stage solves, each at a feed
 * pressure searched for a wanted recovery. A run estimates a pressure range, narrows it to a
 * bracket around the target and closes in by regula falsi; the concentrate of one solve is mixed
 * into the feed of the next. The stage is a single working object overwritten by every trial, so
 * its state is copied into slots and cycle records before the next search. The pass result doubles
 * as working memory: the target permeate flow must be set before each pressure estimate, and the
 * stage status always belongs to the latest trial.
 */
#include <vnvoziengine/VOZIPass.h>

#include <vnroengine/ROPass.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

// Recovery the search works with for a stage status: nothing below the feasible range,
// everything above it.
double SearchRecovery(int status, double recovery)
{
    // The forced 0 and 1 let the search treat an infeasible trial as too little or too much
    // recovery, whatever flow the stage reports for it.
    if (status < 0)
        return 0.0;
    if (status > 0)
        return 1.0;
    return recovery;
}

} // namespace

// Copies everything by value, because the next solve overwrites the stage. Elements are those of
// one vessel, numbered from 1 in the stage and from 0 in the vectors.
VOZIStageState VOZIStageState::Capture(const ROStage& stage)
{
    VOZIStageState s;
    s.config = stage.GetConfig();
    s.result = stage.GetResult();
    s.feed = stage.GetFeed();
    s.concentrate = stage.GetConcentrate();
    s.permeate = stage.GetPermeate();
    const int n = stage.GetElementCountPerVessel();
    s.elementResults.reserve(static_cast<size_t>(n));
    s.elementLiquids.reserve(static_cast<size_t>(n));
    s.recoveryLimits.reserve(static_cast<size_t>(n));
    for (int k = 1; k <= n; ++k)
    {
        const ROElement& e = stage.GetElement(k);
        s.elementResults.push_back(e.GetResult());
        s.elementLiquids.push_back({e.GetFeed(), e.GetConcentrate(), e.GetPermeate()});
        s.recoveryLimits.push_back(e.GetConfig().recoveryMax);
    }
    return s;
}

// Permeate is the third liquid of each element; the sum covers one vessel.
double VOZIStageState::SumPermeateFlow() const
{
    double sum = 0.0;
    for (const auto& l : elementLiquids)
        sum += l[2].flowRate;
    return sum;
}

Ions AbsoluteIonDifference(const Ions& a, const Ions& b)
{
    Ions result("meq/l");
    static const char* const keys[] = {"na", "ca", "mg", "k",   "sr",  "ba",  "nh4", "fe2", "mn",
                                       "al", "x1", "x2", "cl",  "so4", "co3", "hco3", "no3", "f",
                                       "sio2", "b", "po4", "br", "as3", "as5", "y1",  "y2",  "co2"};
    for (int i = 0; i < Ions::Count; ++i)
    {
        const std::string key = Ions::EntryKey(i);
        // Entries outside the list are passed over before the unit check, so they stay 0 and their
        // units do not matter.
        if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
            continue;
        if (a.Entry(i).unit != b.Entry(i).unit)
            throw std::invalid_argument("Cannot subtract ions with different units: " + a.Entry(i).unit + " vs " +
                                        b.Entry(i).unit);
        result.Entry(i).value = std::fabs(a.Entry(i).value - b.Entry(i).value);
    }
    return result;
}

VOZIPass::VOZIPass(const VOZIDesignConfig& config) : m_config(config.pass)
{
    // The preset cycle records become the pass's records: the pass record keeps no second copy
    // of them (each holds three liquids).
    m_cycles = std::move(m_config.cycles);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly. The stage is
    // then built from the pass's own copy of the configuration.
    m_config.cycles.clear();
    LoadConfiguration();
    m_stage = std::make_unique<ROStage>(m_config.stage);
    for (const ROElementConfig& e : m_config.elements)
        m_stage->AddElement(e);
}

// Needed after a liquid's ions were mixed or replaced: the carbonate species and the osmotic
// pressure still belong to the old ions until then.
void VOZIPass::Prepare(Liquid& liquid)
{
    liquid.UpdateCarbonateSpecies(false, 0.0);
    liquid.CalculateOsmoticPressure();
}

// Runs in the constructor and again at the start of each calculation, because a run overwrites the
// target permeate flow with that of the phase in hand.
void VOZIPass::LoadConfiguration()
{
    m_result.passNumber = m_config.pass;
    m_result.fluxLeadMax = m_config.fluxLimit;
    m_result.feedFlow = m_config.feedFlow;
    m_result.blending = m_config.blending;
    m_result.blendingFlow = m_config.blendingFlow;
    m_result.permeateFlowPf = m_config.pfPermeateFlow;
    m_result.permeateFlowCc = m_config.ccPermeateFlow;
    m_result.recoveryPf = m_config.pfRecovery;
    m_result.recirculationFlow = m_config.recirculationFlow;
    m_result.cycleCount = m_config.cycleCount;
    m_result.cycleCountRounded = m_config.cycleCountRounded;
    m_result.targetPermeateFlow = m_config.permeateFlow;
}

void VOZIPass::ApplyAgeingFactor()
{
    const double d = m_config.fluxDeclineRatio;
    const double t = m_config.membraneAge;
    const double k = m_config.fluxDeclineAgeCoefficient;
    // At an age of 1 the exponential is 1 and the factor is 1 - d; beyond that it falls with k.
    m_fluxFactor = std::exp(-k * (t - 1.0)) * (1.0 - d);
    if (t < 1.0)
    {
        const double base = std::exp(k) * (1.0 - d);
        // Below an age of 1 the correction bends the curve so that a new membrane has a factor of
        // exactly 1: at t = 0 the power is 1 and base * (1/base) = 1. At t = 1 the power is 0, so
        // both branches meet without a jump. A base of 0 or less skips the correction.
        if (base > 0.0)
            m_fluxFactor *= (1.0 / base - 1.0) * std::pow(t - 1.0, 4) + 1.0;
    }
}

// Flags add up over a run, while the reason of the first failure is kept, since later ones may
// only follow from it.
void VOZIPass::Fail(bool infeasible, bool notConverged, const std::string& reason)
{
    m_result.failed = true;
    if (infeasible)
        m_result.failedInfeasible = true;
    if (notConverged)
        m_result.failedNotConverged = true;
    if (m_result.failureReason.empty())
        m_result.failureReason = reason;
}

// One full trial on a given feed, with the pass permeate settled as well. The return value is
// forced to 0 or 1 outside the feasible range, while the reference parameter gets the plain flow
// ratio.
double VOZIPass::EvaluateAtPressure(const Liquid& feed, double p, double& recovery)
{
    // The solve gets a copy that it may change; what it leaves there is recorded as the
    // concentrate pressure, and p keeps the feed pressure.
    double q = p;
    m_stage->Solve(feed, q, 1e-5, false);
    const int status = m_stage->GetResult().state;
    m_result.stageStatus = status;
    m_result.concentratePressure = q;
    TakeEvaluation(feed);
    recovery = feed.flowRate > 0.0 ? m_permeate.flowRate / feed.flowRate : 0.0;
    return SearchRecovery(status, recovery);
}

void VOZIPass::TakeEvaluation(const Liquid& feed)
{
    const Liquid& sp = m_stage->GetPermeate();
    m_permeate = feed;
    m_permeate.flowRate = sp.flowRate;
    m_permeate.meql.Clear();
    // Without permeate flow the ions are scaled by 0, so the pass permeate carries no salt.
    m_permeate.meql += ScaleIons(sp.flowRate > 0.0 ? 1.0 : 0.0, sp.meql);
    m_permeate.UpdateCarbonateSpecies(false, 0.0);
    m_permeate.meql.BalanceProportionally();
    // Balancing changes the ions, so the carbonate species are worked out a second time before the
    // osmotic pressure is taken from them.
    m_permeate.UpdateCarbonateSpecies(false, 0.0);
    m_permeate.CalculateOsmoticPressure();
    m_recirculated = m_stage->GetConcentrate();
}

double VOZIPass::Evaluate(double p, double& unforced)
{
    // The search needs the permeate flow only: settling the pass permeate's ions at every trial
    // pressure would cost as much again. The stage keeps the state of its last solve, from which
    // the search forms the pass permeate and the recirculated concentrate once it ends
    // (TakeEvaluation).
    double q = p;
    m_stage->Solve(m_stageFeed, q, 1e-5, false);
    const int status = m_stage->GetResult().state;
    m_result.stageStatus = status;
    m_result.concentratePressure = q;
    // Only the flow is refreshed here; the ions of m_permeate are those of an earlier solve until
    // TakeEvaluation runs.
    m_permeate.flowRate = m_stage->GetPermeateFlow();
    unforced = m_stageFeed.flowRate > 0.0 ? m_permeate.flowRate / m_stageFeed.flowRate : 0.0;
    return SearchRecovery(status, unforced);
}

// Sets the start values m_lower and m_upper for a recovery r, from element averages and the target
// permeate flow set beforehand. It solves nothing, so both are guesses that the bracket search may
// still move.
void VOZIPass::EstimatePressureRange(const Liquid& feed, double r)
{
    // The averages divide by the element count and element 1 is read below, so an empty stage has
    // to stop here.
    if (m_stage->GetElementCountPerVessel() == 0)
        throw std::out_of_range("The stage of the closed-circuit pass holds no element");
    const double tk = feed.temperature.GetKelvin();
    const double vessels = m_config.stage.vesselCount;
    double area = 0.0, factor = 0.0, flux = 0.0, permeability = 0.0;
    const int perVessel = m_stage->GetElementCountPerVessel();
    for (int k = 1; k <= perVessel; ++k)
    {
        const ROElementConfig& c = m_stage->GetElement(k).GetConfig();
        area += c.nominalArea;
        factor += c.saltPassageFactor;
        flux += c.nominalFlux;
        permeability += c.waterPermeability;
    }
    const double n = perVessel * vessels;
    m_result.membraneArea = vessels * area;
    m_result.saltPassageFactorAvg = vessels * factor / n;
    m_result.nominalFluxAvg = vessels * flux / n;
    const double a = vessels * permeability / n;
    // Turns m3/h over m2 into l/(m2 h): 10 m3/h on 500 m2 is a flux of 20.
    m_result.targetFlux = m_result.targetPermeateFlow * 1000.0 / m_result.membraneArea;

    const double pf = feed.osmoticPressure;
    // Concentrate osmotic pressure as if the membrane held back all salt: a recovery of 0.5
    // doubles the feed value.
    const double pc = pf / (1.0 - r);
    const double tcf = m_stage->GetElement(1).GetWaterTemperatureFactor(m_stageFeed.temperature);
    const double c0 = m_stage->GetElementConfigs().at(0).saltFactor1C0;
    // Permeability falls with the mean of the feed and concentrate osmotic pressures, but not
    // below the configured limit.
    double s = std::max(m_config.saltFactor1Limit, c0 - (pc + pf) * 0.5 * tk * 4.9e-5 / 100.0);
    // An exponent outside 0 to 1 leaves the factor as it is.
    if (m_config.saltFactor1Power > 0.0 && m_config.saltFactor1Power <= 1.0)
        s = std::pow(s, m_config.saltFactor1Power);
    const double denominator = tcf * a * s * m_fluxFactor;
    // A zero permeability or ageing factor gives no estimate: start from the osmotic pressure.
    m_lower = denominator > 0.0 && std::isfinite(denominator) ? m_result.targetFlux / denominator : pc;
    // The search multiplies and divides by the pressure, so zero, negative and NaN estimates are
    // replaced by a usable positive start.
    if (!(m_lower > 0.0) || !std::isfinite(m_lower))
        m_lower = std::max(pc, 100.0);
    // For one stage, a lower value of 800 kPa and a concentrate osmotic pressure of 200 kPa this
    // gives (150 + 800 + 200) * 1.25 = 1437.5 kPa.
    m_upper = (150.0 * m_config.stageCount + m_lower + pc) * 1.25;
}

// Looks for a pressure at which the stage works but recovers less than x, and leaves it in m_lower
// with its recovery in rlo. While the status is negative the pressure climbs by 10 % a step.
void VOZIPass::FindLowerBracket(double& rlo, double& pmax, double& p, double x)
{
    double unforced = 0.0;
    rlo = Evaluate(p, unforced);
    bool raised = false;
    int steps = 0;
    while (m_result.stageStatus < 0)
    {
        p *= 1.1;
        raised = true;
        // At the ceiling with the stage still yielding no permeate there is no lower bracket:
        // the search fails, whatever a pressure beyond the ceiling would give.
        if (!(p < pmax) || ++steps > MaxExpansionSteps)
        {
            // A value of 1 makes the caller's test rlo <= x fail, which is how this method reports
            // that it found no bracket.
            rlo = 1.0;
            m_lower = p;
            return;
        }
        rlo = Evaluate(p, unforced);
    }
    if (raised && rlo > x)
    {
        // The last 10 % step jumped over the target. The answer lies between the last pressure
        // without permeate, p / 1.1, and p, so that interval is halved until a feasible pressure
        // below the target turns up or its width falls to 1e-4 of the pressure.
        double lo = p / 1.1;
        for (int i = 0; i < MaxBisectionSteps; ++i)
        {
            const double mid = (lo + p) / 2.0;
            const double r = Evaluate(mid, unforced);
            if (m_result.stageStatus < 0)
                lo = mid;
            else
            {
                p = mid;
                rlo = r;
                if (m_result.stageStatus == 0 && r < x)
                    break;
            }
            if (!(std::fabs(lo - p) / mid > 1e-4))
                break;
        }
    }
    else if (!raised && m_result.stageStatus != 0)
        rlo = 1.0;
    m_lower = p;
}

// Counterpart for the upper end: looks for a feasible pressure with a recovery of at least x and
// leaves it in m_upper. It relies on rlo and m_lower from the lower search.
void VOZIPass::FindUpperBracket(double& rlo, double& rhi, double& pmax, double x)
{
    if (!(x > rlo))
    {
        // The lower end already reaches the target, so there is nothing to enclose; rhi = 0 makes
        // the caller's bracket test fail, as x lies above 0.
        rhi = 0.0;
        return;
    }
    pmax = 3.0 * m_upper;
    double unforced = 0.0;
    rhi = Evaluate(m_upper, unforced);
    const int status = m_result.stageStatus;
    // The estimate is kept when it is feasible and recovers enough, and also when the status is
    // negative and the plain flow ratio does not exceed x.
    if (!(status > 0 || (status == 0 && rhi < x) || (status < 0 && unforced > x)))
        return;
    double a = m_lower;
    // A feasible estimate that recovers too little means searching higher, up to three times it.
    // Otherwise the estimate itself is infeasible and bounds the search from above.
    double b = status == 0 ? pmax : m_upper;
    for (int i = 0; i < MaxBisectionSteps; ++i)
    {
        const double mid = (a + b) / 2.0;
        const double r = Evaluate(mid, unforced);
        if (m_result.stageStatus == 0)
        {
            // The lower end moves only onto feasible pressures, so the bracket does not end on a
            // trial the stage rejected.
            a = mid;
            rhi = r;
            if (r > x)
                break;
        }
        else
            b = mid;
        if (!(std::fabs(a - b) / mid > 1e-4))
            break;
    }
    m_upper = a;
}

// Finds the feed pressure at which m_stageFeed yields recovery x, starting from m_lower and
// m_upper, which the caller must have set. It returns that pressure, or 0 when no start or bracket
// exists; failures are recorded in the result, not thrown. On leaving after a search, m_permeate
// and m_recirculated belong to the stage's last solve.
double VOZIPass::SolveForRecovery(double x)
{
    double pmax = 3.0 * m_upper;
    // Steps back a little because the start may already be too high. After a cycle solved at 1000
    // kPa the range is 1000 to 1100, so the search starts at 950 with a ceiling of 3300.
    m_lower *= 0.95;
    double p = m_lower;
    double rlo = 0.0, rhi = 0.0;
    if (!(p > 0.0) || !std::isfinite(p))
    {
        Fail(false, true, "The feed-pressure search found no starting pressure.");
        return 0.0;
    }
    FindLowerBracket(rlo, pmax, p, x);
    if (m_lower > m_upper)
        m_upper = 1.5 * m_lower;
    FindUpperBracket(rlo, rhi, pmax, x);
    if (!(rlo <= x && x <= rhi))
    {
        // Keeps the pass liquids in step with the stage even though the search failed, since the
        // run goes on to use them.
        TakeEvaluation(m_stageFeed);
        Fail(false, true, "No feed pressure reaches the recovery of the closed-circuit pass.");
        return 0.0;
    }

    double a = m_lower, b = m_upper;
    // Residuals at the two ends. The latest trial is always held in b and fb, while a and fa hold
    // the opposite end.
    double fa = rlo - x, fb = rhi - x;
    double f = fb;
    double unforced = 0.0;
    bool converged = false;
    for (int i = 0; i < MaxRegulaFalsiSteps; ++i)
    {
        const double s = (fb - fa) / (b - a);
        // The secant through both ends crosses zero here: residuals -0.05 at 900 and 0.05 at 1000
        // give a slope of 0.001 and p = 950. A nearly flat line would throw p far away, so the
        // midpoint is taken instead.
        p = std::fabs(s) > 1e-12 ? a - fa / s : (a + b) / 2.0;
        if (!(p > 0.0) || !std::isfinite(p))
            break;
        f = Evaluate(p, unforced) - x;
        if (f * fb <= 0.0)
        {
            // The sign changed between the last two trials, so the previous one becomes the
            // opposite end and the root stays enclosed.
            a = b;
            fa = fb;
        }
        else
        {
            // Both trials lie on the same side, so the residual of the retained end is shrunk (the
            // Anderson-Björck rule); otherwise that end could stay fixed and convergence would
            // crawl. With fb = 0.05 and f = 0.01, fa is multiplied by 0.8; when the residual did
            // not shrink, by 0.5.
            double m = 1.0 - f / fb;
            if (m <= 1e-5)
                m = 0.5;
            fa *= m;
        }
        b = p;
        fb = f;
        // This ends the search on the width in pressure alone; whether the recovery was really met
        // is judged after the loop.
        if (!(std::fabs(p - a) / p > 1e-5))
        {
            converged = true;
            break;
        }
    }
    if (!converged)
    {
        // Running out of steps is not a recovery out of reach: it says so apart.
        Fail(false, false,
             "The feed-pressure search of the closed-circuit pass did not converge within its step limit.");
        m_result.failedReserved = true;
        if (!(p > 0.0) || !std::isfinite(p))
            p = 0.0;
    }
    else if (p > OutOfReachPressure())
        Fail(false, true,
             "The recovery of the closed-circuit pass needs a feed pressure far above the elements' rating.");
    else if (m_result.stageStatus != 0 || std::fabs(f) > 1e-5)
    {
        // A converged pressure can still miss the target, for instance where the stage status
        // jumps. A residual above 1e-5 fails the run, but the not-converged flag is added only
        // above 5e-5: 3e-5 sets the failure without it.
        if (m_result.stageStatus < 0)
            Fail(true, false, "An element yields no permeate at the feed pressure of the closed-circuit pass.");
        else
            Fail(false, std::fabs(f) > 5e-5, "The closed-circuit pass misses its recovery.");
    }
    // Forms the concentrate that the next closed-circuit feed is mixed from, so callers must not
    // put another solve in between.
    TakeEvaluation(m_stageFeed);
    m_result.fluxAvg = m_result.membraneArea > 0.0 ? m_permeate.flowRate * 1000.0 / m_result.membraneArea : 0.0;
    m_result.concentrateFlow = m_recirculated.flowRate;
    return p;
}

// Uses the highest rating among the elements. Without any rating the limit is infinite, which
// switches the check off.
double VOZIPass::OutOfReachPressure() const
{
    double rating = 0.0;
    for (const ROElementConfig& e : m_config.elements)
        rating = std::max(rating, e.pressureMax);
    return rating > 0.0 ? ROPass::kOutOfReachPressureFactor * rating : std::numeric_limits<double>::infinity();
}

// Writes the stage's present state into a record, so it has to run before the next trial solve.
// Most figures come from the stage result, but the permeate pressure and the permeate flow per
// vessel come from its configuration.
void VOZIPass::FillCycle(VOZICycleResult& record) const
{
    const ROStage& s = *m_stage;
    const ROStageResult& r = s.GetResult();
    const ROStageConfig& c = s.GetConfig();
    record.feed = s.GetFeed();
    record.concentrate = s.GetConcentrate();
    record.permeate = s.GetPermeate();
    record.recovery = r.recovery;
    record.status = r.state;
    // The stage result carries three of the four limits; the fourth, a stage flux above the
    // lead-element flux value, is judged here against the stage's own value.
    record.limitFlags = {r.feedFlowHigh, r.concentrateFlowLow, r.pressureHigh, r.averageFlux > c.fluxLimit};
    record.leadFlux = c.fluxLimit;
    record.boosterPressure = c.stageBoost;
    record.feedPressure = r.feedPressure;
    record.concentratePressure = r.concentratePressure;
    record.permeatePressure = c.permeatePressure;
    record.flux = r.averageFlux;
    record.feedFlowPerVessel = r.feedFlowPerVessel;
    record.permeateFlowPerVessel = c.permeateFlowPerVessel;
    record.concentrateFlowPerVessel = r.concentrateFlowPerVessel;
    record.elementCount = s.GetElementCountPerVessel();
    // The record may be a preset one that already holds elements.
    record.elements.clear();
    record.elements.reserve(static_cast<size_t>(record.elementCount));
    for (int k = 1; k <= record.elementCount; ++k)
    {
        const ROElement& e = s.GetElement(k);
        VOZIElementCycleResult er;
        er.recovery = e.GetResult().recovery;
        er.beta = e.GetResult().beta;
        er.recoveryLimit = e.GetConfig().recoveryMax;
        er.feedPressure = e.GetResult().feedPressure;
        er.pressureDrop = e.GetResult().pressureDrop;
        er.flux = e.GetResult().flux;
        er.status = e.GetResult().state;
        er.feedFlow = e.GetFeed().flowRate;
        er.concentrateFlow = e.GetConcentrate().flowRate;
        er.permeateFlow = e.GetPermeate().flowRate;
        er.feedTds = e.GetFeed().tds;
        er.concentrateTds = e.GetConcentrate().tds;
        er.permeateTds = e.GetPermeate().tds;
        record.elements.push_back(er);
    }
    // These derived figures are worked out on the record's copies; the liquids inside the stage
    // stay untouched.
    for (Liquid* l : {&record.concentrate, &record.permeate})
    {
        l->CalculateConductivity();
        l->UpdateIonicStrength();
        l->CalculateScalingIndices();
    }
}

// Index 0 is the start-up. Preset records are overwritten in place, and the list grows only when i
// lies beyond its end.
void VOZIPass::StoreCycle(int i)
{
    if (i >= static_cast<int>(m_cycles.size()))
        m_cycles.resize(static_cast<size_t>(i) + 1);
    FillCycle(m_cycles[static_cast<size_t>(i)]);
}

// Mixes the permeate ions of the leading elements until they make up share x of the vessel's
// permeate; the flow of out is not changed. With shares 0.5, 0.3 and 0.2 and x = 0.6, the first
// element counts whole and the second with 0.1.
void VOZIPass::PartialPermeate(double x, const VOZIStageState& stage, Liquid& out) const
{
    const double total = stage.SumPermeateFlow();
    out.meql.Clear();
    double c = 0.0;
    for (const auto& liquids : stage.elementLiquids)
    {
        const Liquid& perm = liquids[2];
        const double s = total > 0.0 ? perm.flowRate / total : 0.0;
        if (c + s > x)
        {
            out.meql += ScaleIons(x - c, perm.meql);
            // The weights add up to x only, so the sum is scaled back to a full mixture. At x = 0
            // there is nothing to scale and the division is avoided.
            if (x > 0.0)
                out.meql.MultiplyBy(1.0 / x);
            break;
        }
        out.meql += ScaleIons(s, perm.meql);
        c += s;
    }
    out.meql.BalanceProportionally();
    Prepare(out);
}

// Blends ions linearly between two stage states: at x = 0.4, values of 10 before and 20 last give
// 14. Flows, pressures and element data of the last state stay as they were solved.
void VOZIPass::InterpolateLastSequence(double x, const VOZIStageState& previous, VOZIStageState& last) const
{
    const Liquid* from[3] = {&previous.feed, &previous.concentrate, &previous.permeate};
    Liquid* to[3] = {&last.feed, &last.concentrate, &last.permeate};
    for (int i = 0; i < 3; ++i)
    {
        Ions mixed = ScaleIons(1.0 - x, from[i]->meql);
        mixed += ScaleIons(x, to[i]->meql);
        to[i]->meql = mixed;
        to[i]->meql.BalanceProportionally();
        Prepare(*to[i]);
    }
}

// Runs the whole sequence in its fixed order: start-up, closed-circuit cycles, flush, then the
// mixed permeate and product. The order matters because each solve takes its feed from liquids the
// previous ones left behind.
void VOZIPass::Calculate()
{
    LoadConfiguration();
    m_adjustedFeed = m_rawFeed;
    const double pfRecovery = m_config.pfRecovery;
    const double ccRecovery = m_config.ccRecovery;

    // pH adjustment of the feed.
    if (m_config.adjustPh && std::fabs(m_config.targetPh - m_rawFeed.ph) > 0.001)
    {
        m_adjustedFeed.temperature = m_config.temperature;
        m_result.dosing = m_adjustedFeed.AdjustPh(m_config.targetPh, m_config.chemical, m_config.chemicalMolarMass);
        // The dosing leaves new meq/l values, so mg/l is rebuilt from them before the figures that
        // follow are refreshed.
        m_adjustedFeed.mgl = m_adjustedFeed.meql.ToMgl();
        m_adjustedFeed.UpdateTds();
        m_adjustedFeed.UpdateIonicStrength();
        m_adjustedFeed.CalculateOsmoticPressure();
        m_adjustedFeed.CalculateConductivity();
    }
    else
    {
        // With no adjustment the target is set to the feed's own pH, so the configuration shows
        // the pH that was used.
        m_config.targetPh = m_rawFeed.ph;
        m_result.dosing = 0.0;
    }

    m_stageFeed = m_adjustedFeed;
    m_stageFeed.flowRate = m_result.feedFlow;
    if (m_result.blending)
    {
        m_blend = m_rawFeed;
        m_blend.flowRate = m_result.blendingFlow;
    }
    // m_stageFeed serves as the working feed of every search below; this copy brings the pass feed
    // back at the end.
    const Liquid snapshot = m_stageFeed;

    // Start-up plug flow.
    m_stageFeed.flowRate = m_result.permeateFlowPf / pfRecovery;
    // Has to precede the estimate, which takes its target flux from it. The feed is permeate over
    // recovery: 50 m3/h at 0.5 needs 100 m3/h.
    m_result.targetPermeateFlow = m_result.permeateFlowPf;
    EstimatePressureRange(m_stageFeed, pfRecovery);
    SolveForRecovery(pfRecovery);
    StoreCycle(0);
    m_slots[1] = VOZIStageState::Capture(*m_stage);

    // First closed-circuit feed: fresh feed at the closed-circuit permeate flow with the
    // recirculated concentrate.
    m_stageFeed = m_adjustedFeed;
    m_stageFeed.flowRate = m_result.permeateFlowCc;
    // The composition comes from the start-up concentrate, but the flow is the loop's. With 100
    // m3/h of permeate and 100 recirculated the stage gets 200 m3/h, which fits a recovery of 0.5.
    m_recirculated.flowRate = m_result.recirculationFlow;
    m_stageFeed.MixWith(m_recirculated);
    m_result.targetPermeateFlow = m_result.permeateFlowCc;
    EstimatePressureRange(m_stageFeed, ccRecovery);

    // The count includes the start-up as record 0, so the closed-circuit sequences are 1 to n - 1.
    // The loop body runs once even for n = 1.
    const int n = m_result.cycleCountRounded;
    VOZIStageState before;
    int i = 1;
    do
    {
        // The last sequence is interpolated from the stage liquids before it: only those are kept.
        before.feed = m_stage->GetFeed();
        before.concentrate = m_stage->GetConcentrate();
        before.permeate = m_stage->GetPermeate();
        // The search replaces the stage liquids and m_recirculated, which is why the earlier
        // liquids are saved first and the next feed is mixed only afterwards.
        const double p = SolveForRecovery(ccRecovery);
        StoreCycle(i);
        if (i == 1)
            m_slots[2] = VOZIStageState::Capture(*m_stage);
        ++i;
        if (i < n)
        {
            // Salt builds up in the loop, so the next cycle needs a similar or somewhat higher
            // pressure; the last solution is a closer start than a new estimate.
            m_lower = p;
            m_upper = p * 1.1;
            Liquid next = m_adjustedFeed;
            next.flowRate = m_result.permeateFlowCc;
            next.MixWith(m_recirculated);
            m_stageFeed = next;
        }
        else
            m_slots[3] = VOZIStageState::Capture(*m_stage);
    } while (!m_result.failed && i < n);

    // Fractional last sequence.
    const double cycles = m_result.cycleCount;
    if (n > cycles && n >= 2 && static_cast<size_t>(n - 1) < m_cycles.size())
    {
        // Share of the last sequence that really runs: 5.4 cycles rounded to 6 give x = 0.4. Its
        // stored permeate is cut to that share, and the slot's liquids move back towards the
        // sequence before.
        const double x = cycles - n + 1.0;
        PartialPermeate(x, m_slots[3], m_cycles[static_cast<size_t>(n - 1)].permeate);
        InterpolateLastSequence(x, before, m_slots[3]);
    }

    // Plug-flow flush: a feed whose salinity is raised by the loop's rise over the sequence.
    Ions rise = AbsoluteIonDifference(m_slots[2].feed.meql, m_slots[3].feed.meql);
    rise.MultiplyBy(m_config.pfFlushFactor);
    // The flush feed starts from the first closed-circuit feed and gets the weighted rise on top;
    // its flow is replaced below.
    m_stageFeed = m_cycles.size() > 1 ? m_cycles[1].feed : m_stageFeed;
    m_stageFeed.meql += rise;
    m_stageFeed.meql.BalanceProportionally();
    Prepare(m_stageFeed);
    m_result.targetPermeateFlow = m_result.permeateFlowPf;
    m_stageFeed.flowRate = m_result.permeateFlowPf / pfRecovery;
    EstimatePressureRange(m_stageFeed, pfRecovery);
    const double pf = SolveForRecovery(pfRecovery);
    m_slots[0] = VOZIStageState::Capture(*m_stage);
    // Slot 0 shows the flush, but with the concentrate of the start-up plug flow.
    m_slots[0].concentrate = m_slots[1].concentrate;

    // Permeate of a whole sequence: flush and closed-circuit permeates by their time shares.
    const double a = m_result.permeateFlowPf * m_config.pfTimeFraction;
    const double b = m_result.permeateFlowCc * m_config.ccTimeFraction;
    const Liquid flushPermeate = m_stage->GetPermeate();
    m_permeate = flushPermeate;
    // Average flow over a sequence: 50 m3/h for 0.2 of the time and 100 for 0.8 give 10 + 80 = 90
    // m3/h.
    m_permeate.flowRate = a + b;
    m_permeate.meql.Clear();
    if (a + b > 0.0)
    {
        m_permeate.meql += ScaleIons(a / (a + b), flushPermeate.meql);
        for (int k = 1; k <= n - 1 && k < static_cast<int>(m_cycles.size()); ++k)
        {
            // Whole sequences weigh 1 and the last its fraction. For 5.4 cycles the weights are
            // four times 1 and 0.4, together 4.4 = cycles - 1, so the closed-circuit shares add up
            // to b / (a + b).
            const double w = k == n - 1 ? cycles + 1.0 - n : 1.0;
            const double share = cycles > 1.0 ? w / (cycles - 1.0) * b / (a + b) : 0.0;
            m_permeate.meql += ScaleIons(share, m_cycles[static_cast<size_t>(k)].permeate.meql);
        }
    }
    m_permeate.meql.BalanceProportionally();
    Prepare(m_permeate);

    // Closed-circuit figures.
    const double vessels = m_config.stage.vesselCount;
    if (n >= 2 && static_cast<size_t>(n - 1) < m_cycles.size())
    {
        const VOZICycleResult& first = m_cycles[1];
        const VOZICycleResult& last = m_cycles[static_cast<size_t>(n - 1)];
        // The last sequence stands for the maximum because pressure rises with the salt in the
        // loop; the averages take just the first and last sequence.
        m_result.ccMaxFeedPressure = last.feedPressure;
        m_result.ccAvgFeedPressure = (first.feedPressure + last.feedPressure) / 2.0;
        m_result.ccAvgConcentratePressure = (first.concentratePressure + last.concentratePressure) / 2.0;
        m_result.ccAvgPermeatePressure = (first.permeatePressure + last.permeatePressure) / 2.0;
    }
    if (m_result.membraneArea > 0.0)
    {
        m_result.ccAvgFlux = m_result.permeateFlowCc * 1000.0 / m_result.membraneArea;
        // Replaces the flux left by the flush search with that of the whole sequence.
        m_result.fluxAvg = m_permeate.flowRate * 1000.0 / m_result.membraneArea;
    }
    if (vessels > 0.0)
    {
        m_result.ccAvgFeedFlowPerVessel = (m_result.recirculationFlow + m_result.permeateFlowCc) / vessels;
        m_result.ccAvgConcentrateFlowPerVessel = m_result.recirculationFlow / vessels;
    }

    // Product.
    m_product = m_permeate;
    // m_blend is filled only when blending is on, so it must not be mixed in otherwise.
    if (m_result.blending)
        m_product.MixWith(m_blend);
    m_product.UpdateTds();
    m_product.UpdateIonicStrength();
    m_product.CalculateOsmoticPressure();
    m_product.CalculateConductivity();
    m_product.CalculateScalingIndices();
    m_result.productFlow = m_product.flowRate;

    m_stageFeed = snapshot;
    // Takes the interpolated concentrate of the last sequence in place of the flush concentrate
    // that the final search left here.
    m_recirculated = m_slots[3].concentrate;
    for (Liquid* l : {&m_rawFeed, &m_adjustedFeed, &m_stageFeed, &m_recirculated, &m_permeate})
        l->CalculateScalingIndices();
    m_recirculated.CalculateConductivity();
    m_permeate.CalculateConductivity();

    // The reported feed pressure is that of the flush; the closed-circuit pressures have fields of
    // their own.
    m_result.feedPressure = pf;
    m_result.membraneAgeAvg = m_stage->GetResult().meanMembraneAge;
    m_result.elementCount = m_config.stage.elementCount * m_config.stage.vesselCount;
}

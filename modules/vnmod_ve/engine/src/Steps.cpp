/*
 * Calculates the steps of an ion exchange line, from resin loads and vessel sizes to regeneration
 * phases, water volumes and waste loads. CalculateThroughput fills the component results and the
 * specific consumption; SolveStep puts backwash velocities into the regeneration inputs;
 * CombineComponentResults turns both into phases, which SummarizeResults adds up. The methods
 * share the configuration, the result object and m_liquid, and several of them write back to the
 * configuration. In a step with a weak and a strong resin, filters and component results run weak
 * resin first, regeneration inputs and phases strong resin first.
 */
#include <vneengine/Steps.h>
#include <vneengine/IEXHelpers.h>
#include <vneengine/Multistep.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Works out the phases of one resin position for one filter. Resin volumes come in litres and
// become m3, times are minutes and flows m3/h, hence the factors 0.001 and 60. The order matters:
// the slow rinse takes its flow from the injection, the fast rinse may take its velocity from the
// slow rinse, and the blocking lasts as long as injections and slow rinse together.
VEResinRegenerationPhases MakeRegenerationPhases(VEResinRegenerationInput in, bool multistep,
                                                 double resinVolumeSum, double dilutedVolume1PerFilter)
{
    VEResinRegenerationPhases p;
    const double A = in.area;
    const double V = in.resinVolume * 0.001; // m3 per filter
    const double R = resinVolumeSum;
    const double I = dilutedVolume1PerFilter;
    const double Vr = in.totalVolume * 0.001; // m3 of the position
    if (in.backwashProcess)
    {
        p.backwashVelocity = in.backwashVelocity;
        if (V > 0.0)
        {
            // With an area of 2 m2, 10 m/h and 15 minutes this gives 20 m3/h and 5 m3, which is 2
            // bed volumes on 2500 l of resin.
            p.backwashFlow = A * in.backwashVelocity;
            p.backwashVolume = p.backwashFlow * in.backwashTime / 60.0;
            p.backwashBedVolumes = p.backwashVolume / V;
        }
    }
    if (in.upcore)
    {
        p.compactionVelocity = in.compactionVelocity;
        p.compactionTime = in.compactionTime;
        if (V > 0.0)
        {
            p.compactionFlow = in.compactionVelocity * A;
            p.compactionVolume = p.compactionFlow * in.compactionTime / 60.0;
            p.compactionBedVolumes = p.compactionVolume / V;
        }
    }

    // Water (m3) that dilutes the acid from A1 to A3 when sulfuric acid regenerates a weak cation.
    const double acidWater =
        in.sulfuricAcidOnWeakCation
            ? (SafeDivide(100.0, in.concentrationA3) - SafeDivide(100.0, in.concentrationA1)) *
                  in.regenerantAmount1 * 0.001
            : 0.0;
    // The acid water added to the first (e) and second (g) injection. Both stay 0 when the
    // injection is set by velocity, so dilution3Volume is 0 there. With A3 at 2, A1 at 4 and an
    // amount of 100, acidWater is (50 - 25) x 100 x 0.001 = 2.5 m3.
    double e = 0.0, g = 0.0;
    // Two ways to the same quantities. With given times, the volume and time fix the flow, and the
    // flow fixes the velocity. Otherwise the velocity fixes the flow and the time follows: 5 m/h
    // on 2 m2 is 10 m3/h, so 5 m3 take 30 minutes.
    if (in.injectionTimesGiven)
    {
        e = acidWater;
        p.injection1.time = in.injectionTime1;
        p.injection1.volume = I * 0.001 + e;
        p.injection1.flow = SafeDivide(p.injection1.volume * 60.0, p.injection1.time);
        p.injection1.velocity = SafeDivide(p.injection1.flow, A);
        p.dilutionFlow1 = SafeDivide((in.dilutionWater1 * 0.001 + e) * 60.0, p.injection1.time);
    }
    else
    {
        p.injection1.velocity = in.injectionVelocity1;
        p.injection1.flow = A * in.injectionVelocity1;
        p.injection1.volume = I * 0.001;
        p.injection1.time = SafeDivide(p.injection1.volume * 60.0, p.injection1.flow);
        // The water flow alone, without the regenerant's own volume. It needs the injection time
        // worked out just above, and the slow rinse and the second injection go on with it.
        p.dilutionFlow1 = SafeDivide(in.dilutionWater1 * 0.001 * 60.0, p.injection1.time);
    }
    p.injection1.bedVolumes = SafeDivide(p.injection1.volume, Vr);
    if (in.progressive)
    {
        if (in.injectionTimesGiven)
        {
            // A second injection without a time is left out here, so its time adds nothing to the
            // blocking time and g stays 0.
            if (in.injectionTime2 > 0.0)
            {
                g = acidWater;
                p.injection2.time = in.injectionTime2;
                p.injection2.volume = in.dilutedVolume2 * 0.001 + g;
                p.injection2.flow = SafeDivide(p.injection2.volume * 60.0, p.injection2.time);
                p.injection2.velocity = SafeDivide(p.injection2.flow, A);
                p.injection2.bedVolumes = SafeDivide(p.injection2.volume, Vr);
                p.dilutionFlow2 = SafeDivide((in.dilutionWater2 * 0.001 + g) * 60.0, p.injection2.time);
            }
        }
        else
        {
            // The dilution water keeps running at the flow of the first injection, so the water of
            // the second one sets its time: 2 m3 at 8 m3/h take 15 minutes. The total flow then
            // follows from the diluted volume over that time.
            p.dilutionFlow2 = p.dilutionFlow1;
            p.injection2.volume = in.dilutedVolume2 * 0.001;
            p.injection2.time = SafeDivide(in.dilutionWater2 * 0.001 * 60.0, p.dilutionFlow1);
            p.injection2.flow = SafeDivide(p.injection2.volume * 60.0, p.injection2.time);
            p.injection2.velocity = SafeDivide(p.injection2.flow, A);
            p.injection2.bedVolumes = SafeDivide(p.injection2.volume, Vr);
        }
    }
    p.dilution3Volume = e + g;
    // Taken from the resin of the whole step: 3000 l at 2 bed volumes are 6 m3. This value stands
    // only when no times are given; otherwise flow times time replaces it below.
    p.slowRinse.volume = R * in.slowRinseBedVolumes * 0.001;
    if (in.injectionTimesGiven)
    {
        p.slowRinse.flow = in.slowRinseFlow;
        p.slowRinse.time = in.slowRinseTime;
        p.slowRinse.volume = p.slowRinse.time * p.slowRinse.flow / 60.0;
    }
    else
    {
        p.slowRinse.flow = p.dilutionFlow1;
        p.slowRinse.time = SafeDivide(p.slowRinse.volume * 60.0, p.slowRinse.flow);
    }
    p.slowRinse.velocity = SafeDivide(p.slowRinse.flow, A);
    // Related to the volume of this position, while the input applied to the summed resin volume.
    // In a step with two resins the two figures therefore differ, and the input is kept separately
    // in slowRinseBedVolumesInput.
    p.slowRinse.bedVolumes = SafeDivide(p.slowRinse.volume, Vr);
    p.slowRinseBedVolumesInput = in.slowRinseBedVolumes;
    p.injectionValue6 = in.injectionValue6;
    p.concentrationA3 = in.concentrationA3;
    p.injectionTimeMax = in.injectionTimeMax;
    p.injectionTimeMin = in.injectionTimeMin;
    p.settlingTime = in.settlingTime;
    p.backwashTime = in.backwashTime;

    // Fast rinse (hours inside, minutes in the result).
    const double Vm = in.fastResinVolume * 0.001;
    const double Af = in.fastArea;
    // A weak position is rinsed with a given flow and time, which RunRegeneration takes over from
    // the first resin for the second one. Any other position is rinsed by bed volumes. If the flow
    // or the time is 0, no rinse is entered.
    if (in.weakPosition)
    {
        const double q = in.fastFlow, t = in.fastTime / 60.0;
        if (q != 0.0 && t != 0.0)
        {
            p.fastRinse.flow = q;
            p.fastRinse.time = t;
            if (Af > 0.0 && Vm > 0.0)
            {
                p.fastRinse.volume = q * t;
                p.fastRinse.velocity = q / Af;
                p.fastRinse.bedVolumes = p.fastRinse.volume / Vm;
            }
        }
    }
    else
    {
        // By bed volumes at the slow-rinse velocity unless a velocity is given.
        const double b = in.fastBedVolumes, w = in.fastVelocity;
        // Four cases: a negative given velocity means the slow-rinse velocity, whatever the bed
        // volumes are; bed volumes of 0 or less mean no rinse; a positive velocity is used as
        // given; a velocity of 0 falls back to the slow-rinse velocity.
        double v = 0.0;
        if (w < 0.0)
            v = p.slowRinse.velocity;
        else if (b <= 0.0)
            v = 0.0;
        else
            v = w > 0.0 ? w : p.slowRinse.velocity;
        if (v > 0.0)
        {
            p.fastRinse.velocity = v;
            p.fastRinse.volume = b * Vm;
            if (Af > 0.0 && Vm > 0.0)
            {
                p.fastRinse.flow = Af * v;
                p.fastRinse.time = p.fastRinse.volume / p.fastRinse.flow;
                p.fastRinse.bedVolumes = p.fastRinse.volume / Vm;
            }
        }
    }
    // Both branches above work in hours, so the conversion stands once behind them. A new branch
    // must deliver hours too, or its time would come out 60 times too long.
    p.fastRinse.time *= 60.0;

    // Blocking during injection and slow rinse.
    const double t =
        (multistep ? in.blockingTime : 0.0) + p.injection1.time + p.injection2.time + p.slowRinse.time;
    // Outside multistep operation blockIn is a percentage of the injection velocity: 50 at 6 m/h
    // gives 3 m/h. In multistep operation the velocity is taken as entered, and the blocking time
    // is added to the phase times above.
    const double b1 = multistep ? in.blockingVelocity1 : in.blockIn * p.injection1.velocity * 0.01;
    p.blockInput = in.blockIn;
    // Velocity and time are reported as soon as one kind of blocking applies. Flow, volume and bed
    // volumes also need a resin volume above 0, which guards the division by Vb.
    if (in.counterCurrent || in.secondBlocking)
    {
        p.secondBlock = in.secondBlocking;
        p.blockVelocity1 = b1;
        p.blockTime = t;
        const double Vb = in.blockResinVolume * 0.001;
        if (in.counterCurrent && Vb > 0.0)
        {
            p.blockFlow1 = b1 * in.blockArea;
            p.blockVolume1 = p.blockFlow1 * t / 60.0;
            p.blockBedVolumes1 = p.blockVolume1 / Vb;
        }
        if (in.secondBlocking && Vb > 0.0)
        {
            p.blockFlow2 = in.blockingVelocity2 * in.blockArea;
            p.blockVolume2 = p.blockFlow2 * t / 60.0;
            p.blockBedVolumes2 = p.blockVolume2 / Vb;
        }
    }
    return p;
}

// Takes V in litres, q in m3/h and t in minutes. Flow and time are passed through even when the
// area or the volume is 0; the derived values are then left alone. For example, 20 m3/h for 15
// minutes are 5 m3, or 2 bed volumes on 2500 l.
CycleRinse CalculateCycleRinse(double q, double A, double t, double V)
{
    CycleRinse c;
    c.flow = q;
    c.time = t;
    if (A > 0.0 && V * 0.001 > 0.0)
    {
        c.volume = q * t / 60.0;
        c.bedVolumes = c.volume / (V * 0.001);
        c.velocity = q / A;
    }
    return c;
}

// Finds the velocity at which one resin expands by E percent, then divides it by the safety factor
// S: a root of 12 m/h with S = 1.2 gives 10 m/h. The search is false position between 0.5 and 100
// m/h and expects the expansion to grow with the velocity.
double SolveBackwashVelocity(const BedExpansionI& model, double E, double S, const Temperature& temperature)
{
    // Written as negated comparisons so that a value that is not a number also ends here with 0.
    if (!(E > 0.0) || !(S > 0.0))
        return 0.0;
    // The model gives the expansion as a fraction and E is a percentage. The difference is
    // positive while the velocity is still too low and negative once the bed expands too far.
    auto f = [&](double x) { return E - 100.0 * model.GetExpansion(x, temperature); };
    double a = 0.5, b = 100.0;
    double fa = f(a), fb = f(b);
    // Outside the searched range the nearer end stands: a root that is not bracketed cannot be
    // found by false position.
    if (fb > 0.0)
        return b / S;
    if (fa < 0.0)
        return a / S;
    for (int pass = 0; pass < kMaxBackwashSearchPasses; ++pass)
    {
        const double slope = (fb - fa) / (b - a);
        // The secant's zero is the next estimate. A nearly flat secant would throw it far away or
        // divide by zero, so the middle of the range is taken instead.
        const double c = std::abs(slope) <= 1e-12 ? (a + b) / 2.0 : a - fa / slope;
        const double fc = f(c);
        // When the new point lies on the same side of the root as b, the end a is kept and its
        // function value is scaled down. Without this one end could stay fixed for many passes and
        // slow the search. With fb = -4 and fc = -1 the factor is 1 - 0.25 = 0.75; a factor near
        // or below 0 is replaced by 0.5.
        if (fc * fb > 0.0)
        {
            double m = 1.0 - fc / fb;
            if (m <= 1e-5)
                m = 0.5;
            fa = m * fa;
        }
        else
        {
            // The root lies between the old b and the new point, so the old b becomes the other
            // end. A point that hits the root exactly also comes here, because the product is then
            // 0.
            a = b;
            fa = fb;
        }
        b = c;
        fb = fc;
        // A velocity that is not finite cannot recover in later passes, so the search leaves the
        // loop and reports the failure.
        if (!std::isfinite(b))
            break;
        // The test is relative to the velocity: near 10 m/h the two points must lie within about
        // 0.0001 m/h of each other.
        if (std::abs(b - a) / std::abs(b) <= 1e-5)
        {
            if (!(S > 0.0))
                return 0.0;
            return std::max(0.0, b / S);
        }
    }
    throw std::runtime_error("The backwash velocity for the target bed expansion could not be found.");
}

double BackwashVelocityResidual(const BackwashEvaluation& e, double v)
{
    double expanded = 0.0;
    for (const auto& [model, height] : e.beds)
        if (model)
            expanded += height * model->GetExpansion(v, e.temperature);
    return e.target - expanded;
}

// Runs the same search as SolveBackwashVelocity, but on the summed expansion of several beds
// against one height instead of a percentage for one resin. A change to the search in one of the
// two has to be considered for the other as well.
double CalculateBackwashVelocity(const BackwashEvaluation& e)
{
    if (!(e.target > 0.0) || !(e.safetyFactor > 0.0))
        return 0.0;
    double a = 0.5, b = 100.0;
    double fb = BackwashVelocityResidual(e, b);
    double fa = BackwashVelocityResidual(e, a);
    // Beds that do not fill the freeboard below 100 m/h, or that overfill it at 0.5 m/h, take the
    // nearer end of the range: false position needs a bracketed root.
    if (fb > 0.0)
        return b / e.safetyFactor;
    if (fa < 0.0)
        return a / e.safetyFactor;
    for (int pass = 0; pass < kMaxBackwashSearchPasses; ++pass)
    {
        const double m = (fb - fa) / (b - a);
        const double c = std::abs(m) > 1e-12 ? a - fa / m : (a + b) / 2.0;
        const double fc = BackwashVelocityResidual(e, c);
        // Here the sign change is tested first. The old b replaces a when the root lies between it
        // and the new point; otherwise a stays and its residual is reduced, by half when the
        // computed factor is too small.
        if (fc * fb <= 0.0)
        {
            a = b;
            fa = fb;
        }
        else
        {
            const double q = 1.0 - fc / fb;
            fa *= q > 1e-5 ? q : 0.5;
        }
        b = c;
        fb = fc;
        // Must stand before the test of the change: for an infinite c that change is not a number,
        // and the search would return the value as a result instead of reporting the failure.
        if (!std::isfinite(c))
            break;
        const double change = std::abs(c - a) / c;
        // A negative velocity or a change that is not a number ends the search as well.
        if (!(change > 1e-5))
            return std::max(0.0, c) / e.safetyFactor;
    }
    throw std::runtime_error("The backwash velocity that fills the freeboard could not be found.");
}

// Returns one velocity for the whole bed when mostExpanding is set, otherwise one for each model
// in the same order. A given velocity has priority and is used as it stands, without the safety
// factor. Without models the second form gives an empty list, which the caller has to expect.
std::vector<double> BackwashVelocities(const BackwashVelocityInput& B)
{
    if (B.givenVelocity > 0.0)
    {
        if (B.mostExpanding)
            return {B.givenVelocity};
        return std::vector<double>(B.models.size(), B.givenVelocity);
    }
    if (B.mostExpanding)
    {
        // A resin without an expansion model takes part with an expansion of 0 and, when it is
        // the one chosen, gives no velocity; the earliest of equal expansions wins.
        if (B.models.empty())
            return {0.0};
        // The resins are compared by their expansion at a velocity of 1.0, not at the target.
        // Expansions of 0.02, 0.05 and 0.05 choose the second resin. The first one always sets the
        // starting value, so best is valid whatever the models return.
        std::size_t best = 0;
        double largest = 0.0;
        for (std::size_t i = 0; i < B.models.size(); ++i)
        {
            const auto& m = B.models[i];
            const double e = m ? m->GetExpansion(1.0, B.temperature) : 0.0;
            if (i == 0 || e > largest)
            {
                best = i;
                largest = e;
            }
        }
        if (!B.models[best])
            return {0.0};
        return {SolveBackwashVelocity(*B.models[best], B.targetExpansion, B.safetyFactor, B.temperature)};
    }
    std::vector<double> v;
    for (const auto& m : B.models)
        v.push_back(m ? SolveBackwashVelocity(*m, B.targetExpansion, B.safetyFactor, B.temperature) : 0.0);
    return v;
}

// The percentage of sodium, potassium and ammonium in the cation sum that is left after a resin
// has taken up u. With a sum of 8, u = 3 and 2 of monovalent ions it is 100 x 2 / 5 = 40. If
// nothing is left, the share is 0.
double MonovalentShare(const Liquid& l, double u)
{
    const double d = l.gsc - u;
    return d > 0.0 ? 100.0 * (l.meql.na.value + l.meql.k.value + l.meql.nh4.value) / d : 0.0;
}

// The base class is initialized first and gets copies of the pointers; moving them there would
// leave the members of this class empty. The body needs both pointers to be set. The specific
// consumption starts at the configured level and is replaced by CalculateThroughput.
VEStep::VEStep(std::shared_ptr<VEStepConfig> config, std::shared_ptr<VEStepResult> result)
    : IEXStep(config, result), m_config(std::move(config)), m_result(std::move(result))
{
    m_result->runTime = m_config->runTime;
    m_result->specificConsumption = m_config->regenerantAmount;
}

// Adds one unit for each configured filter without clearing the list, so a second call would
// double the units. The other methods rely on the configured order, weak resin before strong.
void VEStep::CreateFilters()
{
    for (const auto& fc : m_config->filters)
        m_units.emplace_back(fc, m_config->summedVolumes);
}

// Settles the end points, writes them to the result and rates them against their references. A
// reference chosen as end point is written into the configuration as well, so it persists after
// the call.
void CheckEndPointLimits(IEXStepConfig& c, IEXStepResult& r)
{
    // One chain, so a single reference is applied: conductivity goes before resistivity, and
    // silica is reached only when neither of the two is chosen.
    if (c.useConductivityReference)
        c.conductivityEndPoint = c.conductivityReference;
    else if (c.useResistivityReference)
        c.resistivityEndPoint = c.resistivityReference;
    else if (c.useSilicaReference)
        c.silicaEndPoint = c.silicaReference;
    // Conductivity and resistivity are reciprocals, so one leads and the other is derived.
    // Conductivity leads when it was changed or taken from its reference; in the other cases
    // resistivity does. A conductivity of 0.1 gives a resistivity of 10.
    if (c.conductivityEndPointChanged || c.useConductivityReference)
    {
        r.conductivityEndPoint = c.conductivityEndPoint;
        r.resistivityEndPoint = SafeDivide(1.0, c.conductivityEndPoint);
    }
    else
    {
        r.resistivityEndPoint = c.resistivityEndPoint;
        r.conductivityEndPoint = SafeDivide(1.0, c.resistivityEndPoint);
    }
    r.silicaEndPoint = c.silicaEndPoint;
    // The status is 0 when the end point misses its reference by more than 1 %, 2 when it is
    // better and 1 in between. With a reference of 10 a conductivity of 10.2 gives 0, 10.05 gives
    // 1 and 9 gives 2. For resistivity higher is better, so the comparisons are turned round.
    r.conductivityStatus = r.conductivityEndPoint > c.conductivityReference * 1.01 ? 0 : (c.conductivityReference > r.conductivityEndPoint ? 2 : 1);
    r.resistivityStatus = r.resistivityEndPoint < c.resistivityReference / 1.01 ? 0 : (c.resistivityReference < r.resistivityEndPoint ? 2 : 1);
    r.silicaStatus = r.silicaEndPoint > c.silicaReference * 1.01 ? 0 : (c.silicaReference > r.silicaEndPoint ? 2 : 1);
}

// Splits the flow over the parallel filters of a unit: 60 m3/h on 3 filters dimensions each for 20
// m3/h. The first unit takes its count from the first filter configuration, later units from the
// last. The areas are handed to the regeneration afterwards because they exist only then.
void VEStep::DimensionFilters(double Q, double)
{
    for (std::size_t i = 0; i < m_units.size(); ++i)
    {
        const int n = i == 0 ? m_config->filters.front().filter.filterCount
                             : m_config->filters.back().filter.filterCount;
        m_units[i].Dimension(n > 0 ? Q / n : 0.0);
    }
    AssignRegenerationAreas();
}

// Copies the filter areas into the regeneration inputs and has to run again whenever an area
// changes. Inputs run strong resin first and units weak resin first, so the first input takes the
// area of the last unit. With one unit both inputs get the same area.
void VEStep::AssignRegenerationAreas()
{
    auto& inputs = m_config->regeneration.inputs;
    if (!inputs.empty() && !m_units.empty())
    {
        auto setArea = [](VEResinRegenerationInput& in, double a)
        { in.area = in.fastArea = in.blockArea = a; };
        if (inputs.size() < 2)
            setArea(inputs.front(), m_units.front().GetFilter().GetResult()->area);
        else
        {
            setArea(inputs.front(), m_units.back().GetFilter().GetResult()->area);
            setArea(inputs.back(), m_units.front().GetFilter().GetResult()->area);
        }
    }
    // The cycle rinse is calculated with the smallest area, so its velocity is the highest that
    // occurs in the units. Without units the area is 0 and CalculateCycleRinse gives no velocity.
    double smallest = 0.0;
    for (std::size_t i = 0; i < m_units.size(); ++i)
    {
        const double a = m_units[i].GetFilter().GetResult()->area;
        if (i == 0 || a < smallest)
            smallest = a;
    }
    m_config->cycleRinseArea = smallest;
}

// The component at the inlet end, which is the weak resin when the step has both. In a step with a
// single component this and LastComponent give the same one.
std::shared_ptr<VEComponentBase> VEStep::FirstComponent() const
{
    if (m_units.empty() || m_units.front().GetCompartments().empty())
        throw std::invalid_argument("The step has no filter with a resin compartment.");
    return m_units.front().GetCompartments().front().GetFirstComponent();
}

std::shared_ptr<VEComponentBase> VEStep::LastComponent() const
{
    if (m_units.empty() || m_units.back().GetCompartments().empty())
        throw std::invalid_argument("The step has no filter with a resin compartment.");
    return m_units.back().GetCompartments().back().GetLastComponent();
}

// Returns the weak result before the strong one. The second entry appears only when the step has
// both kinds, so a lift bed with one kind of resin gives just its first chamber. The pointers lead
// to the components' own results, and changes made through them take effect there.
std::vector<std::shared_ptr<VEComponentResult>> VEStep::GetComponentResults() const
{
    std::vector<std::shared_ptr<VEComponentResult>> r{FirstComponent()->GetResult()};
    if (m_config->hasWeakResin && m_config->hasStrongResin)
        r.push_back(LastComponent()->GetResult());
    return r;
}

std::vector<double> VEStep::GetResinVolumes() const
{
    std::vector<double> volumes;
    for (const auto& r : GetComponentResults())
        volumes.push_back(r->volumeTotal);
    return volumes;
}

// The reference leads into the configuration although the method is const: what a caller writes,
// such as the loads of the cation and anion steps, stays there for later methods. A polisher has
// parameters of another type and must not come this way.
VECapacityCalculationParameter& VEStep::CapacityParameters() const
{
    auto* p = dynamic_cast<VECapacityCalculationParameter*>(m_config->capacityParameters.get());
    if (!p)
        throw std::invalid_argument("The step has no capacity parameters of a cation or anion step.");
    return *p;
}

// The arguments are, in order, throughput in m3, flow in m3/h, regenerant level in g/l and filter
// area in m2. They are plain numbers, so the compiler does not notice when two are exchanged.
std::shared_ptr<VEComponentResult> VEStep::RunComponent(VEComponentBase& c, double T, double F, double x,
                                                        double A, const Liquid& liquid)
{
    return c.RunWithLiquid(T, F, x, A, liquid);
}

// Prepares the components before they are run; parameterValue1 and parameterValue2 must already
// hold the loads of the weak resin and of the whole step. With a molar mass of 0.04, T = 500 and a
// demand of 110 %, a is 22; a load of 4 then makes b 88.
void VEStep::SetComponentLoads(double T)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    auto first = FirstComponent();
    auto last = LastComponent();
    const double a = P.regenerantMolarMass * T * P.regenerantDemandStart * 0.01;
    const double b = a * P.parameterValue2;
    if (m_config->hasWeakResin && m_config->hasStrongResin)
    {
        first->SetRegenerantAmount(a * P.parameterValue1);
        first->SetOverrunStart(P.allowedOverrun);
        // The weak resin may run beyond its capacity by the allowed overrun before it grows.
        first->SetAllowedOverrun(P.allowedOverrun);
    }
    last->SetRegenerantAmount(b);
    // With a weak resin only the first component gets its load here; the strong one gets its load
    // in the series calculation, once the uptake of the weak one is known. Without a weak resin
    // the first chamber of a two-chamber unit carries the same load as the last component.
    if (m_config->hasWeakResin)
        first->SetIonLoad(P.parameterValue1);
    else
    {
        last->SetIonLoad(P.parameterValue2);
        if (m_units.front().GetCompartments().size() == 2)
            m_units.front().GetCompartments().front().GetFirstComponent()->SetIonLoad(P.parameterValue2);
    }
}

// Chooses between resins in series, a lift bed and a single bed. The loads in the capacity
// parameters have to be set before, which the cation and anion steps do before they call this
// method.
void VEStep::CalculateThroughput(const LinkedValue& Tp, const LinkedValue& Fp)
{
    const double T = Tp.value, F = Fp.value;
    const double x = m_config->regenerantAmount;
    const double A = m_units.empty() ? 0.0 : m_units.back().GetFilter().GetResult()->area;
    const VECapacityCalculationParameter& P = CapacityParameters();
    SetComponentLoads(T);
    if (m_config->hasWeakResin && m_config->hasStrongResin)
    {
        CalculateSeriesStages(T, F, x);
    }
    else if (m_config->liftBed)
    {
        // The regenerant of the bed is that of its two chambers together, set against the
        // theoretical need of the load the first chamber carries. Each chamber's total volume is
        // the whole bed, so each counts with its own share of it: the bed is dosed once.
        const auto R1 = RunComponent(*FirstComponent(), T, F, x, A, m_liquid);
        const auto R2 = RunComponent(*LastComponent(), T, F, x, A, m_liquid);
        m_result->regenerantRatio = 100.0 * SafeDivide(R2->regenerantLevel * R2->volumeDelivered +
                                                           R1->regenerantLevel * R1->volumeDelivered,
                                                       R1->ionLoad * T * 1000.0 * P.regenerantMolarMass);
    }
    else
    {
        const auto R = RunComponent(*FirstComponent(), T, F, x, A, m_liquid);
        // The regenerant used as a percentage of the theoretical need. A level of 60 g/l on 1000 l
        // is 60000 g; a load of 3 meq/l through 400 m3 at 0.04 g/meq needs 48000 g, so the ratio
        // is 125 %.
        m_result->regenerantRatio = 100.0 * SafeDivide(R->regenerantLevel * R->volumeTotal,
                                                       R->ionLoad * T * 1000.0 * P.regenerantMolarMass);
    }
    // Read after the run, from the last result in the list, which is the strong resin when there
    // are two. CombineComponentResults doses the regeneration with this level.
    m_result->specificConsumption = GetComponentResults().back()->regenerantLevel;
}

// Sizes a weak and a strong resin in series at the starting regenerant demand. Beds of fixed size
// take another path, because there the volume is known and the throughput has to be met with it.
void VEStep::CalculateSeriesStages(double T, double F, double x)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    const double r = P.regenerantDemandStart;
    m_result->regenerantRatio = r;
    m_result->ratioUsed = r;
    const double A1 = m_units.front().GetFilter().GetResult()->area;
    const double A2 = m_units.back().GetFilter().GetResult()->area;
    auto first = FirstComponent();
    auto last = LastComponent();
    if (first->GetInput()->IsInstalled() && last->GetInput()->IsInstalled())
    {
        CalculateInstalledSeriesStages(T, F, x, A1, A2);
        return;
    }
    const auto RS = CalculateWeakStage(r, T, F, x).second;
    // If the amount from the demand gives the strong resin a lower level than the starting level,
    // it is run again at the starting level: 50 g/l found against 60 g/l required means a run at
    // 60. The ratio is then recalculated on the load of the whole step, since the regenerant
    // serves both resins. ratioUsed keeps the starting demand.
    if (P.regenerantLevelStart > RS->regenerantLevel)
    {
        auto R = RunComponent(*last, T, F, P.regenerantLevelStart, A2, m_liquid);
        m_result->regenerantRatio =
            100.0 * SafeDivide(R->volumeTotal * P.regenerantLevelStart,
                               P.parameterValue2 * T * 1000.0 * P.regenerantMolarMass);
    }
}

// Runs the weak resin first because the load of the strong one depends on what the weak one really
// took up. Returns the weak result first and the strong result second.
std::pair<std::shared_ptr<VEComponentResult>, std::shared_ptr<VEComponentResult>>
VEStep::CalculateWeakStage(double r, double T, double F, double x)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    const double A1 = m_units.front().GetFilter().GetResult()->area;
    const double A2 = m_units.back().GetFilter().GetResult()->area;
    // The regenerant left over by the strong stage. Like the strong stage's amount it is in grams
    // (meq/l x m3 x 1000 = meq, times g/meq), so that amount / volume is a level in g/l.
    const double a = P.parameterValue1 * T * 1000.0 * P.regenerantMolarMass * r * 0.01;
    auto RW = FirstComponent()->RunWithAmountAndFlags(T, F, x, a, A1, m_liquid, true, true);
    auto RS = CalculateStrongStage(r, *RW, T, F, A2, true);
    return {RW, RS};
}

std::shared_ptr<VEComponentResult> VEStep::CalculateStrongStage(double r, const VEComponentResult& RW, double T,
                                                                double F, double A2, bool flag)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    // The uptake of the weak resin per volume of water. If it covered 1200 over 400 m3, u is 3,
    // and a step load of 8 leaves 5 for the strong resin. Without throughput nothing is taken off.
    const double u = T > 0.0 ? RW.coveredIonLoad / T : 0.0;
    // Set before the run because the strong resin receives m_liquid with it. The value remains in
    // the step's liquid afterwards.
    if (P.isCation)
        m_liquid.monoGsc = MonovalentShare(m_liquid, u);
    // Counts the load of the whole step, not the reduced one, because this regenerant goes on to
    // the weak resin. With 400 m3, 8 meq/l, 0.04 g/meq and 105 % it is 134400 g.
    const double b = T * P.parameterValue2 * 1000.0 * P.regenerantMolarMass * r * 0.01;
    auto last = LastComponent();
    last->SetIonLoad(P.parameterValue2 - u);
    return last->RunWithAmountAndFlags(T, F, RW.regenerantLevel, b, A2, m_liquid, true, flag);
}

// With fixed volumes the resins are run by level, not by amount. The weak resin goes first, as in
// the sized case, so that its real uptake can be taken off the load of the strong one.
void VEStep::CalculateInstalledSeriesStages(double T, double F, double x, double A1, double A2)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    auto first = FirstComponent();
    auto last = LastComponent();
    const double A = P.parameterValue1, B = P.parameterValue2;
    // With loads of 3 and 8, 2000 l of strong and 1000 l of weak resin and a level of 60 g/l, the
    // weak resin gets 3 x 2000 / (8 x 1000) x 60 = 45 g/l.
    const double VF = first->GetInput()->installedVolume, VL = last->GetInput()->installedVolume;
    // The strong resin is regenerated at the given level; the regenerant passes on to the weak
    // resin, which receives the share of it that its ions took up, per litre of weak resin.
    const double xw = SafeDivide(A * VL, B * VF) * x;
    first->SetIonLoad(A);
    auto RW = first->RunWithLiquid(T, F, xw, A1, m_liquid);
    // A weak resin exhausted before the cycle ends passes the hardness it no longer takes up on
    // to the strong resin: the strong resin carries the cation sum less what the weak one held.
    const double u = T > 0.0 ? RW->coveredIonLoad / T : 0.0;
    if (P.isCation)
        m_liquid.monoGsc = MonovalentShare(m_liquid, u);
    last->SetIonLoad(B - u);
    auto RS = last->RunWithLiquid(T, F, x, A2, m_liquid);
    RS->weakOverrun = RW->overrun;
    // Water each resin would treat on its own: the weak one its capacity over its ions, the strong
    // one its capacity over what the weak one leaves while it still takes up its share.
    const double weakAlone = SafeDivide(RW->ionCapacity, A);
    const double strongAlone = SafeDivide(RS->ionCapacity, B - A);
    // A weak capacity of 1500 at a load of 3 lasts for 500, a strong capacity of 2000 at the
    // remaining 5 for 400: the weak resin outlasts the strong one. If the weak resin's load is the
    // whole load, nothing is left for the strong one and the flag stays false.
    m_result->weakResinOutlastsStrong = B > A && weakAlone > strongAlone;
    m_result->ratioUsed = P.regenerantDemandStart;
    m_result->regenerantRatio =
        100.0 * SafeDivide(x * RS->volumeTotal, B * T * 1000.0 * P.regenerantMolarMass);
}

// The weak cation resin can take up no more than the smaller of hco3 and gh: with 4 and 3 its load
// is 3. The strong resin, or the step as a whole, is set against gsc. Both values must be written
// before the base method runs, since it reads them for loads and amounts.
void VECationStep::CalculateThroughput(const LinkedValue& T, const LinkedValue& F)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    P.parameterValue1 = std::min(m_liquid.meql.hco3.value, m_liquid.gh);
    P.parameterValue2 = m_liquid.gsc;
    VEStep::CalculateThroughput(T, F);
}

// Hands over the loads in the same way as the cation step, with a1 for the weak resin and a3 for
// the whole step.
void VEAnionStep::CalculateThroughput(const LinkedValue& T, const LinkedValue& F)
{
    VECapacityCalculationParameter& P = CapacityParameters();
    P.parameterValue1 = m_liquid.a1;
    P.parameterValue2 = m_liquid.a3;
    VEStep::CalculateThroughput(T, F);
}

// Finds the polisher's own throughput V, which is independent of the line's throughput T, and runs
// the bed with it. V comes from the capacity of an installed bed, from a given run time or, when
// there is neither, from a bed sized by its specific flow. The base method is not used, so the ion
// load is set here.
void VEPolisherStep::CalculateThroughput(const LinkedValue& T, const LinkedValue& F)
{
    auto* C = dynamic_cast<VEPolisherStepConfig*>(m_config.get());
    if (!C)
        throw std::invalid_argument("The polisher step needs a polisher configuration.");
    m_liquid.monoGsc = MonovalentShare(m_liquid, 0.0);
    auto q = FirstComponent();
    q->SetIonLoad(C->conductivityEndPoint * 2.0 / 3.0 / 245.0);
    double V = 0.0;
    if (q->GetInput()->IsInstalled())
    {
        // An installed polisher runs until its bed's capacity takes up what reaches it.
        const auto R = RunComponent(*q, 0.0, F.value, C->regenerantAmount,
                                    m_units.empty() ? 0.0 : m_units.front().GetFilter().GetResult()->area, m_liquid);
        // The run above passes a throughput of 0 because it serves to get capacity and load. A
        // capacity of 1000 at a load of 0.01 gives 100000 m3, which at 50 m3/h is a run time of
        // 2000 h. The bed is run again with this throughput below.
        V = SafeDivide(R->ionCapacity, R->ionLoad);
        C->runTime = SafeDivide(V, F.value);
        C->polisherValue = V;
    }
    else if (C->runTime != 0.0)
        V = C->runTime * F.value;
    else
    {
        q->SetCalculateInput(m_liquid);
        auto* p = dynamic_cast<CapacityCalculationParamtersPolisher*>(C->capacityParameters.get());
        // Without its start specific flow the polisher would be sized with no bed at all.
        if (!p)
            throw std::invalid_argument("The polisher step has no capacity parameters of a polisher.");
        // The bed (l) that takes the flow (l/h) at the polisher's start specific flow (bed volumes
        // per hour), in whole rounding steps of its resin, so that its capacity is the one at
        // that specific flow; that capacity then sets the cycle. Only a polisher resin has such
        // a bed: any other runs no water.
        const auto* polisher = dynamic_cast<const VEPolisherComponent*>(q.get());
        // At 50 m3/h and 40 bed volumes per hour the bed is 50000 / 40 = 1250 l before rounding.
        const double d = polisher ? polisher->GetRoundedRatio(F.value * 1000.0, p->volumeLoadStart) : 0.0;
        // The bed runs the cycle of its capacity at the level it is regenerated with, the one it
        // is then sized at; the model would otherwise still hold the level it was built with,
        // which no step sets for a polisher.
        q->SetRegenerantLevel(C->regenerantAmount);
        const auto t = q->CalculateThroughputForVolume(d, F.value);
        V = t.throughput.value;
        // The run time is stored in the configuration, so a later call finds it there and
        // calculates the throughput from it instead of coming through this branch.
        C->runTime = t.runTime.value;
    }
    m_result->runTime = C->runTime;
    // A result of another type is accepted, and the polisher's extra values are then left out. A
    // configuration of another type is refused at the top of the method.
    auto* pr = dynamic_cast<VEPolisherStepResult*>(m_result.get());
    if (pr)
        pr->grossThroughput = V;
    const double A = m_units.empty() ? 0.0 : m_units.front().GetFilter().GetResult()->area;
    // This run fills the component result that sizing and regeneration work with, so it must come
    // after V is settled in whichever way.
    auto R = RunComponent(*q, V, F.value, C->regenerantAmount, A, m_liquid);
    // The polisher's regenerant over the need of its load through the line's cycle.
    if (pr)
        pr->furtherValue = q->GetRegenerationRatio(T.value);
    m_result->specificConsumption = R->regenerantLevel;
}

void VEStep::FinalSizing(double Q, bool D)
{
    // The vessels of an installed line stand as dimensioned: a bed outside the depth limits is
    // reported, never moved into another vessel.
    if (FirstComponent()->GetInput()->IsInstalled())
        return;
    double V = 0.0;
    // Two vessels that are not sized individually get one common diameter, so they need one common
    // design volume. Maximum volumes of 2000 and 3000 give 5000 when volumes are summed and 3000
    // otherwise.
    if (m_units.size() == 2 && !m_config->individualSizing)
    {
        const auto results = GetComponentResults();
        if (m_config->summedVolumes)
            for (const auto& r : results)
                V += r->volumeMax;
        else
        {
            std::shared_ptr<VEComponentResult> best = results.front();
            for (const auto& r : results)
                if (r->volumeMax > best->volumeMax)
                    best = r;
            V = best->volumeMax;
        }
    }
    // A vessel enlarged for the bed-height limit changes every quantity of its cross-section:
    // the beds of the same resin volumes are lower, and the rinse and blocking flows act on the
    // larger area. Bed heights are volume / area, so they follow the ratio of the areas.
    std::vector<double> before;
    for (const auto& u : m_units)
        before.push_back(u.GetFilter().GetResult()->area);
    // The heights are saved before resizing and later scaled from these copies, so values written
    // during the resizing cannot be scaled a second time. Two pairs are stored for each component,
    // the undivided heights and then the others.
    std::vector<std::vector<std::pair<double, double>>> heights;
    for (const auto& u : m_units)
    {
        heights.emplace_back();
        for (const auto& compartment : u.GetCompartments())
            for (const auto& component : compartment.GetComponents())
            {
                const VEComponentResult& r = *component->GetResult();
                heights.back().emplace_back(r.heightMinUndivided, r.heightMaxUndivided);
                heights.back().emplace_back(r.heightMin, r.heightMax);
            }
    }
    ResizeFilters(Q, D, V);
    for (std::size_t i = 0; i < m_units.size(); ++i)
    {
        const double after = m_units[i].GetFilter().GetResult()->area;
        if (!(after > 0.0) || after == before[i])
            continue;
        // From 2.0 m2 to 2.5 m2 the ratio is 0.8, and a bed of 1.5 m becomes 1.2 m. The loops
        // below must visit the components in the same order as the saving loops, because k counts
        // through the pairs by position.
        const double ratio = before[i] / after;
        std::size_t k = 0;
        for (const auto& compartment : m_units[i].GetCompartments())
            for (const auto& component : compartment.GetComponents())
            {
                VEComponentResult& r = *component->GetResult();
                r.heightMinUndivided = heights[i][k].first * ratio;
                r.heightMaxUndivided = heights[i][k].second * ratio;
                r.heightMin = heights[i][k + 1].first * ratio;
                r.heightMax = heights[i][k + 1].second * ratio;
                k += 2;
            }
    }
    // The regeneration inputs hold copies of the areas, which would otherwise still be those from
    // before the resizing.
    AssignRegenerationAreas();
}

// Looks for a diameter that keeps the bed height within its limits and applies it. A filter for
// which none is found keeps its dimensions. Individually sized units are each paired with the
// result of the same index, and units beyond the number of results are left alone.
void VEStep::ResizeFilters(double Q, bool D, double V)
{
    const auto results = GetComponentResults();
    if (m_units.size() != 2 || m_config->individualSizing)
    {
        for (std::size_t i = 0; i < m_units.size() && i < results.size(); ++i)
        {
            VEComponentResult& r = *results[i];
            IEXFilter& f = m_units[i].GetFilter();
            const DiameterSearch s = f.DiameterForBedHeightLimits(r.heightMax, r.volumeMax, Q, D);
            if (s.found)
                f.ApplyDiameter(s.diameter * 1000.0, r.volumeMin, r.volumeMax, Q, r.heightMin, r.heightMax);
        }
        return;
    }
    if (results.empty())
        return;
    VEComponentResult& r = *results.front();
    // One search on the first vessel decides for both, so they end up with the same diameter. If
    // it finds nothing, neither is changed.
    const DiameterSearch s = m_units[0].GetFilter().DiameterForBedHeightLimits(r.heightMax, V, Q, D);
    if (!s.found)
        return;
    // The first vessel receives the common volume only when volumes are summed, otherwise the
    // maximum of its own resin. The second vessel receives the common volume in both cases.
    m_units[0].GetFilter().ApplyDiameter(s.diameter * 1000.0, r.volumeMin,
                                         m_config->summedVolumes ? V : r.volumeMax, Q, r.heightMin,
                                         r.heightMax);
    m_units[1].GetFilter().ApplyDiameter(s.diameter * 1000.0, r.volumeMin, V, Q, r.heightMin, r.heightMax);
}

// Uses the velocity already stored in each filter result, so the filters must have been
// dimensioned before this is called.
void VEStep::RecalculateFilters()
{
    for (auto& u : m_units)
        u.CalculateCompartments(m_liquid.temperature.GetCelsius(), u.GetFilter().GetResult()->velocity);
}

double VEStep::GetInertVolume() const
{
    double v = 0.0;
    for (const auto& u : m_units)
        v += u.GetUnitResult().inertVolume;
    return v;
}

// Determines the backwash velocities and puts them into the regeneration inputs. It has to run
// before CombineComponentResults, which copies those inputs for the phases.
void VEStep::SolveStep()
{
    auto& inputs = m_config->regeneration.inputs;
    m_result->backwashVelocities.clear();
    // Without this process each backwash entry still gets a list with 0, and the assignment at the
    // end thereby sets the velocity of the matching inputs to 0.
    if (!m_config->gsProcess)
    {
        for (std::size_t i = 0; i < m_config->backwash.size(); ++i)
            m_result->backwashVelocities.push_back({0.0});
    }
    else
    {
        // The smallest of the three counts keeps all indices valid, including the one counted from
        // the back in BackwashInputOfUnit.
        const std::size_t n = std::min({m_units.size(), inputs.size(), m_config->backwash.size()});
        for (std::size_t i = 0; i < n; ++i)
        {
            // A copy, so the configured backwash entry stays without the velocity, target and
            // temperature filled in here. A unit without compartments gets a target of 0, for
            // which the search returns 0.
            BackwashVelocityInput b = m_config->backwash[i];
            b.givenVelocity = inputs[BackwashInputOfUnit(i)].backwashVelocity;
            const auto& comps = m_units[i].GetUnitResult().compartments;
            b.targetExpansion = comps.empty() ? 0.0 : comps.front().freeboardPercent;
            b.temperature = m_config->backwashTemperature;
            // Two resins layered in one bed are backwashed at the velocity at which the one that
            // expands most expands by the freeboard's percentage of the bed: the other, expanding
            // less, keeps the bed below the freeboard.
            m_result->backwashVelocities.push_back(BackwashVelocities(b));
        }
    }
    // Filter i serves the resin position of the regeneration input counted from the back (the
    // inputs run strong resin first, the filters weak resin first).
    // One filter holding both resins is backwashed as one bed.
    const auto& lists = m_result->backwashVelocities;
    if (m_units.size() == 1 && lists.size() == 1 && !lists.front().empty())
        for (auto& in : inputs)
            in.backwashVelocity = lists.front().front();
    else
        for (std::size_t i = 0; i < lists.size() && i < inputs.size(); ++i)
            if (!lists[i].empty())
                inputs[inputs.size() - 1 - i].backwashVelocity = lists[i].front();
}

std::size_t VEStep::BackwashInputOfUnit(std::size_t unit) const
{
    // One filter holding both resins has one backwash, set on the strong resin (the first input,
    // the one with its own settling); the weak resin of that filter only follows it. Otherwise
    // filter i serves the input counted from the back.
    const auto& inputs = m_config->regeneration.inputs;
    if (m_units.size() == 1)
        return 0;
    // With two inputs, unit 0 with the weak resin gives input 1 and unit 1 gives input 0. The unit
    // must be smaller than the number of inputs, since the unsigned subtraction would otherwise
    // wrap to a huge index.
    return inputs.size() - 1 - unit;
}

// Calculates the regeneration for the whole step and breaks it down to one filter for the phases.
// The inputs are changed in place, so the caller passes its working copy. Without inputs the phase
// list comes back empty.
std::pair<RegenerationRunResult, std::vector<VEResinRegenerationPhases>>
VEStep::RunRegeneration(const RegenerationRequest& request, bool multistep, std::vector<VEResinRegenerationInput>& I,
                        double sumV)
{
    const RegenerationRunResult run = RunRegenerationCalculation(request, m_config->regenerant);
    std::vector<VEResinRegenerationPhases> phases;
    if (I.empty())
        return {run, phases};
    const double n = I[0].filterCount >= 1 ? I[0].filterCount : 0.0;
    const auto& q = run.result.quantities;
    // The quantities apply to all filters of the position: 6000 l of dilution water on 3 filters
    // are 2000 l each. These fields must be filled before the phases are made, because
    // MakeRegenerationPhases reads them from the input.
    I[0].dilutionWater1 = SafeDivide(q[0].dilutionWater, n);
    I[0].regenerantAmount1 = SafeDivide(run.amount.amount1, n);
    I[0].dilutionWater2 = SafeDivide(q[1].dilutionWater, n);
    I[0].dilutedVolume2 = SafeDivide(q[1].dilutedVolume, n);
    phases.push_back(MakeRegenerationPhases(I[0], multistep, sumV, SafeDivide(q[0].dilutedVolume, n)));
    if (I.size() == 2)
    {
        // The second resin is regenerated in series with the first: it takes the first one's
        // injection and rinse and its regeneration quantities per filter.
        const VEResinRegenerationPhases& p0 = phases.front();
        // The times and the slow rinse flow take effect when the second input has
        // injectionTimesGiven set, the fast rinse values when it is a weak position. Otherwise
        // MakeRegenerationPhases works from velocities and bed volumes.
        I[1].injectionTime1 = p0.injection1.time;
        I[1].injectionTime2 = p0.injection2.time;
        I[1].slowRinseTime = p0.slowRinse.time;
        I[1].slowRinseFlow = p0.slowRinse.flow;
        I[1].fastFlow = p0.fastRinse.flow;
        I[1].fastTime = p0.fastRinse.time;
        I[1].dilutionWater1 = I[0].dilutionWater1;
        I[1].regenerantAmount1 = I[0].regenerantAmount1;
        I[1].dilutionWater2 = I[0].dilutionWater2;
        I[1].dilutedVolume2 = I[0].dilutedVolume2;
        // Adding to the list can move its elements, so p0 must not be used after this line.
        phases.push_back(MakeRegenerationPhases(I[1], multistep, sumV, SafeDivide(q[0].dilutedVolume, n)));
    }
    return {run, phases};
}

// Turns the component results into the regeneration of the step and its phases. It needs the
// specific consumption from CalculateThroughput and the final filter areas. A step without a
// regenerant is skipped and its results are left as they are.
void VEStep::CombineComponentResults(double)
{
    if (m_config->regenerant.empty())
        return;
    const auto R = GetComponentResults();
    if (R.empty())
        throw std::runtime_error("VEStep: Component results are empty.");
    const std::vector<double> volumes = GetResinVolumes();
    double sumV = 0.0;
    for (double v : volumes)
        sumV += v;
    // The regeneration works on a copy of the inputs: the configuration keeps what was entered, so
    // that a second run starts from the same inputs.
    auto I = m_config->regeneration.inputs;
    if (I.empty())
        throw std::runtime_error("VEStep: Resin regeneration input list is empty.");
    if (I.size() > R.size())
        throw std::runtime_error(
            "VEStep: Component result has fewer elements than regeneration input. Possible difference in number of components and stepcomponents");
    if (m_units.empty())
        throw std::runtime_error("VEStep: No VE filters available.");
    // The first input is the strong resin, which sits in the second unit when there are two.
    I[0].area = m_units.size() < 2 ? m_units[0].GetFilter().GetResult()->area
                                   : m_units[1].GetFilter().GetResult()->area;
    if (I.size() >= 2)
        I[1].area = m_units[0].GetFilter().GetResult()->area;
    for (std::size_t j = 0; j < I.size(); ++j)
    {
        // The volumes run weak resin first and the inputs strong resin first, so they are matched
        // from the back: volumes of 1000 and 3000 give 3000 to the first input. The total stays
        // with the position, while the phases use the share of one filter, for example 1500 l with
        // 2 filters.
        const double V = volumes[volumes.size() - 1 - j];
        const int n = I[j].filterCount;
        const double per = n >= 1 ? V / n : 0.0;
        I[j].totalVolume = V;
        I[j].resinVolume = I[j].fastResinVolume = I[j].blockResinVolume = per;
        I[j].fastBedVolumes = m_config->fastRinseBedVolumes;
    }
    // Regeneration of the step, split per filter. A weak and a strong resin in series are
    // regenerated in thoroughfare: the regenerant dosed to the strong resin at its level passes
    // on to the weak one, whose regeneration is what the strong one leaves over. The step's
    // amount is therefore the strong resin's level on the strong resin's volume, not on both.
    const bool thoroughfare = m_config->hasWeakResin && m_config->hasStrongResin && R.size() >= 2;
    // With 1000 l of weak and 3000 l of strong resin at 60 g/l the step doses 3 m3 x 60 = 180 kg,
    // not the 240 kg that both volumes would give.
    const double dosedVolume = thoroughfare ? volumes.back() : sumV;
    VEStepRegenerationRequest req = m_config->regeneration;
    RegenerationRequest request;
    request.progressiveAmount = req.progressive;
    request.progressiveDilutions = req.progressive;
    request.steps = req.dilutions;
    request.amountInput = req.amountInput;
    // Set after the copy of amountInput, which would otherwise overwrite it. The resin volume
    // below is converted from litres to m3.
    request.amountInput.specificConsumption = m_result->specificConsumption;
    request.amountInput.resinVolume = dosedVolume / 1000.0;
    auto [run, phases] = RunRegeneration(request, req.multistep, I, sumV);
    m_result->regeneration = run;
    m_result->phases = phases;
    m_result->componentRegeneration.clear();
    for (const auto& p : phases)
        m_result->componentRegeneration.push_back({p.injection1.time, p.injection2.time});
}

// Phases are made for one filter, so their volumes are multiplied by the number of filters. The
// method adds to the totals, and the caller has to set them to 0 first.
void VEStep::AddPhaseVolumes(const VEResinRegenerationPhases& p, const VEResinRegenerationInput& N)
{
    const double n = N.filterCount;
    m_result->backwashVolume += n * p.backwashVolume;
    m_result->compactionVolume += n * p.compactionVolume;
    m_result->blockingVolume1 += n * p.blockVolume1;
    m_result->blockingVolume2 += n * p.blockVolume2;
}

// Adds up the water drawn and the waste water of one regeneration, and its duration. Without
// phases or inputs it returns at once and leaves the totals as they were.
void VEStep::SummarizeResults()
{
    const auto& inputs = m_config->regeneration.inputs;
    VEStepResult& r = *m_result;
    if (r.phases.empty() || inputs.empty())
        return;
    double sum = 0.0;
    for (double v : GetResinVolumes())
        sum += v;
    if (m_config->cycleRinse)
    {
        m_config->cycleRinseVolume = sum;
        const CycleRinse c = CalculateCycleRinse(m_config->cycleRinseFlow, m_config->cycleRinseArea,
                                                 m_config->cycleRinseTime, sum);
        r.cycleFlow = c.flow;
        r.cycleVolume = c.volume;
        r.cycleBedVolumes = c.bedVolumes;
        r.cycleVelocity = c.velocity;
        r.cycleTime = c.time;
        r.resinVolume = sum;
    }
    r.resinVolume = sum;
    const auto& q = r.regeneration.result.quantities;
    // These quantities already stand for the whole step and are in litres, so they are converted
    // to m3 but not multiplied by the number of filters.
    r.serviceVolume = (q[0].dilutionWater + q[1].dilutionWater) * 0.001;
    r.backwashVolume = r.compactionVolume = r.blockingVolume1 = r.blockingVolume2 = 0.0;
    // Without individual sizing the last phases alone are counted; with it, the phases of each
    // resin are added.
    if (!m_config->individualSizing)
        AddPhaseVolumes(r.phases.back(), inputs.back());
    else
        for (std::size_t i = 0; i < r.phases.size() && i < inputs.size(); ++i)
            AddPhaseVolumes(r.phases[i], inputs[i]);
    r.serviceTime = m_config->cycleRinseTime;
    const VEResinRegenerationPhases& P = r.phases.back();
    const double n = inputs.back().filterCount;
    r.wasteVolume = P.injection1.volume + P.injection2.volume;
    const double W = n * P.slowRinse.volume;
    const double F = n * P.fastRinse.volume;
    // Backwash water is part of the service water only when it is marked as separate, but it goes
    // into the waste water in either case. The acid water is treated alike: waste in each case,
    // service water only with dilutionDemi.
    if (m_config->separateBackwash)
        r.serviceVolume += r.backwashVolume;
    r.wasteVolume += P.dilution3Volume;
    if (m_config->dilutionDemi)
        r.serviceVolume += P.dilution3Volume;
    // Rinses, compaction and blocking count on both sides, since the water drawn for them ends as
    // waste. The injections differ: service water holds their dilution water, waste water the
    // diluted volume.
    r.serviceVolume += W + r.compactionVolume + r.blockingVolume1 + r.blockingVolume2 + F;
    r.wasteVolume +=
        r.compactionVolume + r.backwashVolume + W + r.blockingVolume1 + r.blockingVolume2 + F;
    const double B = r.resinVolume * 0.001;
    r.serviceBedVolumes = SafeDivide(r.serviceVolume, B);
    r.wasteBedVolumes = SafeDivide(r.wasteVolume, B);
    // The phases the process really runs: compaction only in up-flow beds.
    const auto& pa = r.phases.front();
    // Both resins go through a phase at the same time, so the longer one counts: settling times of
    // 5 and 10 minutes add 10. The sum is in minutes and starts from the cycle rinse time. With
    // one resin both references are the same phases.
    r.serviceTime +=
        std::max(pa.settlingTime, P.settlingTime) + std::max(pa.backwashTime, P.backwashTime) +
        std::max(pa.compactionTime, P.compactionTime) + std::max(pa.injection1.time, P.injection1.time) +
        std::max(pa.injection2.time, P.injection2.time) + std::max(pa.slowRinse.time, P.slowRinse.time) +
        std::max(pa.fastRinse.time, P.fastRinse.time);
}

std::vector<double> VEPolisherStep::GetResinVolumes() const
{
    // A sized polisher bed is that of one filter and compartment; the regeneration doses, the
    // rinses and the purchase take the resin of all of them. An installed bed is already the whole.
    const auto c = FirstComponent();
    const VEComponentResult& r = *c->GetResult();
    // A bed of 500 l in 2 filters with 2 compartments each counts as 2000 l.
    const double units = c->GetInput()->IsInstalled() ? 1.0 : static_cast<double>(r.filterCount) * r.compartmentCount;
    return {r.volumeTotal * units};
}

// The base method must run first because the net volume is the polisher's throughput less the
// service water found there. A throughput of 10000 m3 with 200 m3 of service water leaves 9800 m3,
// which over 1000 h is a net flow of 9.8 m3/h.
void VEPolisherStep::SummarizeResults()
{
    VEStep::SummarizeResults();
    auto* C = dynamic_cast<VEPolisherStepConfig*>(m_config.get());
    const double throughput = C ? C->polisherValue : 0.0;
    m_result->netVolume = throughput - m_result->serviceVolume;
    m_result->netFlow = SafeDivide(m_result->netVolume, m_config->runTime);
}

// The list is cleared first, so a repeated call replaces the results instead of adding them again.
void VEStep::CollectFilterResults()
{
    m_result->filterResults.clear();
    for (auto& u : m_units)
        m_result->filterResults.push_back(u.CollectResult());
}

// Sums the backwash volumes alone, and these are per filter as the phases hold them. For the
// volume of all filters see AddPhaseVolumes.
double VEStep::GetRegenerationPhaseVolume() const
{
    double v = 0.0;
    for (const auto& p : m_result->phases)
        v += p.backwashVolume;
    return v;
}

double VEStep::GetRegenerantFactor() const
{
    return FirstComponent()->GetRegenerantFactor();
}

double VEStep::GetExcessRegenerant() const
{
    return SafeDivide(m_result->regeneration.amount.total, GetRegenerantFactor());
}

// Records the regenerant amount after neutralization. The dosed amount is converted with the
// factor, X is added if it is positive, and the sum is converted back. With 180 dosed, a factor of
// 0.04, X = 500 and T = 400, m is 5000, rbNeutral 200, rbDelta 20 and rbSpec 0.5. The dosed amount
// itself is not changed.
void VEStep::SetNeutralization(double X, double T, bool flag)
{
    VEStepResult& r = *m_result;
    r.neutralized = flag;
    const double k = GetRegenerantFactor();
    double m = SafeDivide(r.regeneration.amount.total, k);
    double e = 0.0;
    if (X > 0.0)
    {
        m += X;
        e = X;
    }
    r.mNeutral = m;
    r.rbNeutral = k * m;
    r.rbDelta = k * e;
    r.rbSpec = SafeDivide(r.rbNeutral, T);
}

// The leading colons select the free function; without them the name would find this member and
// hide the other.
void VEStep::CalculateWasteWaterLoads(const Liquid& L, bool decarbonator, double V, double c, double W)
{
    ::CalculateWasteWaterLoads(*m_result, L, decarbonator, V, c, W);
}

// Multiplies ion concentrations by V to get loads and divides these by W to get concentrations: a
// chloride value of 3 with V = 400 is a load of 1200, and W = 30 makes it 40.
void CalculateWasteWaterLoads(IEXStepResult& r, const Liquid& L, bool decarbonator, double V, double c, double W)
{
    const Ions& i = L.meql;
    // Starts from the first ion and adds the others, so the list must hold at least one. Pointers
    // are used because an initializer list cannot hold references.
    auto sum = [](std::initializer_list<const IonValue*> ions)
    {
        IonValue s = **ions.begin();
        for (auto it = ions.begin() + 1; it != ions.end(); ++it)
            s += **it;
        return s.value;
    };
    r.amountTh = V * sum({&i.ca, &i.mg, &i.sr, &i.ba, &i.fe2, &i.mn, &i.al});
    r.amountNaKNh4 = V * sum({&i.na, &i.k, &i.nh4});
    r.amountOtherCations = V * sum({&i.x1, &i.x2});
    r.amountCl = V * i.cl.value;
    r.amountSo4 = V * i.so4.value;
    // Behind a decarbonator the value c replaces the carbonate, bicarbonate, carbon dioxide and
    // boron of the liquid. Without one, carbonate enters with half its value.
    r.amountHco3 = decarbonator ? V * c : V * (0.5 * i.co3.value + (i.hco3 + i.co2).value + i.b.value);
    r.amountSio2 = V * i.sio2.value;
    r.amountOtherAnions = V * sum({&i.no3, &i.po4, &i.y1, &i.y2, &i.f, &i.br, &i.as3, &i.as5});
    r.concentrationTh = SafeDivide(r.amountTh, W);
    r.concentrationNaKNh4 = SafeDivide(r.amountNaKNh4, W);
    r.concentrationOtherCations = SafeDivide(r.amountOtherCations, W);
    r.concentrationCl = SafeDivide(r.amountCl, W);
    r.concentrationSo4 = SafeDivide(r.amountSo4, W);
    r.concentrationHco3 = SafeDivide(r.amountHco3, W);
    r.concentrationSio2 = SafeDivide(r.amountSio2, W);
    r.concentrationOtherAnions = SafeDivide(r.amountOtherAnions, W);
}

// Copies the configuration only when both pointers are set. It runs before the body of a derived
// constructor, whose own assignments to the result therefore stand.
IEXStep::IEXStep(std::shared_ptr<IEXStepConfig> config, std::shared_ptr<IEXStepResult> result)
    : m_config(std::move(config)), m_result(std::move(result))
{
    if (m_config && m_result)
        CopyConfigToResult();
}

// Numbers count from 1, as in GetFilter. A negative filter number becomes a very large one in the
// cast and is refused there.
void IEXStep::CalculateComponent(int filter, int compartment, int component)
{
    IEXFilter& f = GetFilter(static_cast<std::size_t>(filter));
    const IEXComponentResult& r =
        f.GetCompartment(static_cast<std::size_t>(compartment)).GetComponentResult(static_cast<std::size_t>(component));
    GetStepComponent(static_cast<std::size_t>(component)).Calculate(r.volumeTotal, r.volumeMax, f.GetResult()->area);
}

// A velocity already in the result, such as the one copied from the configuration, is kept.
// Otherwise each compartment is solved in turn and the value of the last one stands.
void IEXStep::SolveBackwashVelocity()
{
    IEXStepResult& r = GetResult();
    if (r.backwashVelocity != 0.0)
        return;
    const IEXStepConfig& c = GetConfig();
    for (std::size_t f = 1; f <= GetFilterCount(); ++f)
    {
        IEXFilter& filter = GetFilter(f);
        for (std::size_t k = 1; k <= filter.GetCompartmentCount(); ++k)
        {
            IEXCompartment& compartment = filter.GetCompartment(k);
            r.backwashVelocity = compartment.CalculateBackwashVelocity(
                c.backwashTemperature, c.backwashSafetyFactor, compartment.GetResult().freeboardHeightTarget);
        }
    }
}

void IEXStep::CheckLimits()
{
    CheckEndPointLimits(GetConfig(), GetResult());
}

// Counts from 1: number 1 is the first entry in the list, and 0 is refused like a number beyond
// the end.
IEXFilter& IEXStep::GetFilter(std::size_t n)
{
    if (n >= 1 && n <= m_filterList.size())
        return *m_filterList[n - 1];
    throw std::out_of_range("The step has no filter " + std::to_string(n) + ".");
}

// Gives the result its starting values; both pointers must be set. Later methods build on them,
// for example SolveBackwashVelocity, which looks at the copied velocity to see whether one was
// given.
void IEXStep::CopyConfigToResult()
{
    const IEXStepConfig& k = *m_config;
    IEXStepResult& s = *m_result;
    s.settlingTime = k.settlingTime;
    s.cycleTime = k.cycleTime;
    s.fastRinseFlow = k.fastRinseFlow;
    s.cycleFlow = k.cycleFlow;
    s.backwashTime = k.backwashTime;
    s.backwashVelocity = k.backwashVelocity;
    s.backwashTemperature = Temperature(k.backwashTemperature.GetCelsius(), Temperature::Celsius);
    s.resistivityEndPoint = k.resistivityEndPoint;
    s.conductivityEndPoint = k.conductivityEndPoint;
    s.silicaEndPoint = k.silicaEndPoint;
    s.resistivityReference = k.resistivityReference;
    s.silicaReference = k.silicaReference;
    // Without a reference of its own the fast rinse is set against a tenth of its flow: 30 m3/h
    // gives 3.
    s.fastRinseReferenceValue = k.fastRinseReference > 0.0 ? k.fastRinseReference : 0.1 * k.fastRinseFlow;
    // Derived from the resistivity reference rather than copied, so the result can differ from the
    // conductivity reference in the configuration.
    s.conductivityReference = PermissibleConductivity(k.resistivityReference);
    s.fastRinseBedVolumesGiven = k.fastRinseBedVolumes;
    s.stepValue7 = k.stepValue7;
    s.stepValue8 = k.stepValue8;
    s.stepValue9 = k.stepValue9;
    s.fastRinseVelocity = k.stepValue16;
    s.stepValue16 = k.stepValue16;
    s.regenerant = k.regenerant;
    s.stepText4 = k.stepText4;
    s.stepText2 = k.stepText2;
    s.regenerationType = k.regenerationType;
    s.cycleRinse = k.cycleRinse;
    s.separateBackwash = k.separateBackwash;
    s.dilutionDemi = k.dilutionDemi;
    s.stepFlag5 = k.stepFlag5;
    s.stepFlag6 = k.stepFlag6;
    s.stepFlag12 = k.stepFlag12;
    s.neutralization = k.neutralization;
    s.stepFlag7 = k.stepFlag7;
}

/*
 * Sizes the resin bed of a treatment step and works out the regenerant, water and time its
 * regeneration takes. The filter is dimensioned from the flow first, since depths and velocities
 * divide by its area. CalculateComponentLoad then searches the resin volume for the cycle's load,
 * the compartment adds pressure loss and vessel height, and Calculate finally runs the
 * regeneration phases. The methods hand data on through the shared result objects rather than
 * return values, so each relies on the earlier ones having filled them. Step calculations work on
 * the first filter, compartment, resin and regenerant.
 */
#include <vnmod_sd/SDDesign.h>

#include <vneengine/Regeneration.h>
#include <vneengine/Steps.h>
#include <vncore/Temperature.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace
{
// A divisor that is zero, negative or NaN gives 0, so a missing area or volume yields zero depths
// and loads instead of infinities.
double Over(double q, double d) { return d > 0.0 ? q / d : 0.0; }
// Mass of solution that holds one unit of regenerant at c percent: 8 % gives 12.5. A concentration
// that is not given (0) counts as no solution.
double Hundred(double c) { return c > 0.0 ? 100.0 / c : 0.0; }
} // namespace

// ---------------------------------------------------------------------------------------------
// Resin component

void SDComponent::CalculateCapacity(double rmb, double sib, double svb, const Liquid& liquid)
{
    SDComponentConfig& c = *m_config;
    // An entered capacity is taken as it stands: neither the safety factor nor the upper limit
    // nkMax applies to it, and the model is not evaluated.
    if (c.nkInit != 0.0)
    {
        m_result->nk = c.nkInit;
        return;
    }
    // The model takes the parameters its catalogue entry names; others do not concern it.
    auto set = [&c](const char* name, double value) {
        if (c.capacity.GetParameters().count(name) != 0)
            c.capacity.SetParameter(name, value);
    };
    set("step/rmb", rmb);
    set("compcomp/sib", sib);
    set("compcomp/svb", svb);
    set("liquid/alkalinity", liquid.alkalinity);
    set("liquid/temp", liquid.temperature.GetCelsius());
    set("liquid/gh", liquid.gh);
    set("liquid/na", liquid.meql.na.value);
    // The safety factor divides the model's capacity, so a factor that is not given must count as
    // 1.
    const double sf = c.sf > 0.0 ? c.sf : 1.0;
    const double nk = c.capacity.Calculate();
    // A bed sized for no capacity would be meaningless: say why instead of designing it.
    if (!(nk > 0.0) || !std::isfinite(nk))
    {
        const std::string which = "resin \"" + c.resinName + "\" with regenerant \"" + c.regenerant +
                                  "\" (process \"" + c.capacityKey + "\")";
        // An entry without factors means the combination is unknown; with factors, the model
        // itself gave an unusable value for this water. The two need different answers from the
        // user.
        if (c.capacity.GetFactors().empty())
            throw std::runtime_error("No operating capacity is known for the " + which +
                                     ": choose another resin or regenerant, or enter the operating capacity.");
        throw std::runtime_error("The operating capacity of the " + which + " comes out as " + std::to_string(nk) +
                                 " eq/l for this water: enter the operating capacity.");
    }
    // The limit applies after the safety factor: a model value of 1.5 with sf 1.25 gives 1.2,
    // which an nkMax of 1.1 cuts to 1.1.
    m_result->nk = std::min(c.nkMax, nk / sf);
}

// The capacity depends on the specific loads, and those on the volume being sought, so the volume
// cannot be solved directly. The interval is halved instead: a trial volume above load / capacity
// becomes the upper bound, any other the lower one.
void SDComponent::CalculateVolume(const SDVolumeInput& in)
{
    const SDComponentConfig& c = *m_config;
    // Load in eq/m3 (the same number as meq/l) times m3 per cycle: 4 meq/l over 500 m3 is 2000 eq.
    const double IL = in.load * in.throughput; // eq per cycle
    // The upper bound is the volume needed at a capacity of only 0.1 eq/l, raised by the safety
    // factor: 2000 eq with sf 1.2 starts at 24000 l.
    double lower = 5.0, upper = IL / 0.1 * (c.sf > 0.0 ? c.sf : 1.0);
    double V = 0.0;
    // Halving from at most IL/0.1 l down to 0.1 l takes well under 200 steps; the bound only
    // guards against a non-finite range.
    for (int n = 0; n < 200; ++n)
    {
        V = (lower + upper) * 0.5;
        // The factor 1000 turns litres of resin into m3: 20 m3/h on a trial volume of 1000 l is an
        // svb of 20 bed volumes per hour.
        const double sib = Over(in.load * in.flow * 1000.0, V);
        const double svb = Over(in.flow * 1000.0, V);
        // For WAC the regeneration ratio is fixed, so the level in g/l changes with each trial
        // volume: 2000 eq at 105 % and 0.04 kg/eq on 2000 l is 42 g/l. The other resins keep the
        // given level.
        const double rmb = c.resinType == "WAC"
                               ? Over(in.throughput * in.load * (in.ratio / 100.0) * 1000.0 * in.equivalentMass, V)
                               : in.rmb;
        CalculateCapacity(rmb, sib, svb, in.liquid);
        const double nk = m_result->nk;
        // Without a positive capacity no volume suffices; infinity sends the search towards larger
        // volumes.
        const double needed = nk > 0.0 ? IL / nk : std::numeric_limits<double>::infinity();
        if (V > needed)
            upper = V;
        else
            lower = V;
        // The difference is taken without its sign because a load under 0.5 eq (sf 1) starts the
        // upper bound below the lower one. The negated comparison also ends the loop on NaN.
        if (!(std::abs(upper - lower) > 0.1))
            break;
    }
    // Rounding comes after the search, so nk still belongs to the last trial volume until
    // Calculate evaluates it again.
    m_result->vol = CeilToMultiple(V, c.volumeRoundingStep);
}

void SDComponent::Calculate(double throughput, double load, double area, double rmb, double sib, double svb,
                            const Liquid& liquid)
{
    // Evaluated again with the loads of the rounded volume, so that nk and the bed's capacity ik
    // describe the bed actually installed. The volume itself is not changed any more.
    CalculateCapacity(rmb, sib, svb, liquid);
    SDComponentResult& r = *m_result;
    const SDComponentConfig& c = *m_config;
    r.ik = r.nk * r.vol;
    r.il = throughput * load;
    r.ia = load;
    // Volume after the change of ionic form: 1000 l with sr 8 becomes 1080 l. A negative sr makes
    // X the smaller one, hence the min and max below.
    const double E = r.vol, X = E * (c.sr / 100.0 + 1.0);
    r.volMin = std::min(E, X);
    r.volMax = std::max(E, X);
    // The flag tells which form is the swollen one: when set, the example has 1080 l regenerated
    // and 1000 l exhausted, otherwise the reverse.
    r.volRegen = c.largerRegenerated ? r.volMax : r.volMin;
    r.volExhaust = c.largerRegenerated ? r.volMin : r.volMax;
    // Litres over m2 give millimetres: 1000 l on 0.5 m2 stand 2000 mm deep. The design recomputes
    // both depths if the filter's area changes afterwards.
    r.shMin = Over(r.volMin, area);
    r.shMax = Over(r.volMax, area);
    r.volDeliver = r.volDelivered = E;
}

// ---------------------------------------------------------------------------------------------
// Compartment

void SDCompartment::CalculateLoading(double load, double flow, double volume)
{
    // These must stay the same formulas as in the volume search, or the final capacity would rest
    // on other loads than the ones the bed was sized with.
    m_result->sib = Over(load * flow * 1000.0, volume);
    m_result->svb = Over(flow * 1000.0, volume);
}

// Expects shMin and shMax of every resin to be set already for this same area; the remaining
// depths are derived here from the volumes.
void SDCompartment::Calculate(double area, double diameter, double v, const Liquid& liquid, double fhInert,
                              const std::string& process)
{
    const SDCompartmentConfig& c = *m_config;
    SDCompartmentResult& r = *m_result;
    // A given inert depth takes precedence; 0 means it is chosen by the vessel diameter.
    if (c.shInert != 0.0)
        r.shInert = c.shInert;
    else
    {
        // The catalogue's inert depths keyed by the two diameter limits and by a diameter no
        // vessel reaches, read as a step table, as the demineralization design reads the same
        // rows: a diameter takes the depth of the last key not above it (the first depth below
        // the first limit), never a depth between two rows.
        r.shInert = TableOfPoints({{c.dInertLimit1, c.shInertInit1},
                                   {c.dInertLimit2, c.shInertInit2},
                                   {99999999.0, c.shInertInit3}})
                        .GetValue(diameter);
    }
    r.volInert = r.shInert * area;
    const double T = liquid.temperature.GetCelsius();
    // Temperature correction of the pressure loss, practically 1 at 15 °C. Colder water raises it:
    // about 1.23 at 5 °C.
    const double P = 1.364 * std::exp(-0.0207 * T);
    // Loss per metre of bed, growing faster than the velocity: v = 20 gives 0.982 * 20 = 19.64,
    // which a 1000 mm bed at 15 °C with dpCoef 1 takes over unchanged.
    const double K = (4e-5 * v * v + 0.0033 * v + 0.9) * v;
    double shMin = 0.0, shMax = 0.0, dp = 0.0;
    for (auto& comp : m_components)
    {
        SDComponentResult& cr = comp->GetResult();
        cr.pressureDrop = cr.shMax * 0.001 * K * P * comp->GetConfig().dpCoef;
        cr.volDeliver = cr.volDelivered;
        cr.shDeliver = Over(cr.volDeliver, area);
        cr.shRegen = Over(cr.volRegen, area);
        cr.shExhaust = Over(cr.volExhaust, area);
        shMin += cr.shMin;
        shMax += cr.shMax;
        dp += cr.pressureDrop;
    }
    r.shMinTotal = shMin;
    r.shMaxTotal = shMax;
    r.dpmax = dp + (r.shInert > 0.0 ? r.shInert * 0.001 * K * P * fhInert : 0.0);
    // GS takes the freeboard as a percentage of the bed depth, other processes as a fixed depth. A
    // 1200 mm bed with 75 % and 200 mm inert needs 2300 mm; a rounding step of 250 makes it 2500
    // mm.
    const double F = process == "GS" ? c.hFbRatioIn / 100.0 * shMax : c.hFbIn;
    r.hCyl = CeilToMultiple(shMax + F + r.shInert, c.hCylRoundingStep);
    // The freeboard is taken back from the rounded height and so gains the rounding: 1100 mm in
    // the example, a ratio of 91.7 %. The backwash velocity is later solved for this ratio.
    r.hFb = r.hCyl - shMax - r.shInert;
    r.hFbRatio = Over(r.hFb, shMax) * 100.0;
}

// ---------------------------------------------------------------------------------------------
// Filter

void SDFilter::Dimension(double flow)
{
    // An unchanged flow returns at once, so a repeated run does not overwrite the filter's result
    // here.
    if (flow == m_flow)
        return;
    m_flow = flow;
    IEXFilterConfig& c = *GetConfig();
    IEXFilterResult& r = *GetResult();
    r.diameter = c.diameter; // 0: sized from the flow
    r.liningThickness = c.liningThickness;
    r.wallThickness = c.wallThickness;
    ::DimensionFilter(c, r, flow);
    r.maximumVelocity = maximumVelocity;
}

// ---------------------------------------------------------------------------------------------
// Regeneration of a resin

void SDStepComponent::CalculateRegeneration(double V)
{
    const SDStepComponentConfig& c = *m_config;
    SDStepComponentResult& r = *m_result;
    const bool salt = c.regenerant == "NaCl";
    auto density = [&](double conc) {
        if (c.regenerant.empty())
            return 0.0;
        try
        {
            return RegenerantDensity(c.regenerant, conc);
        }
        catch (const std::invalid_argument&)
        {
            return 0.0; // a regenerant without a density curve gives no solution volumes
        }
    };
    // Diluting a delivered salt to brine cannot make the brine stronger than what was delivered.
    if (salt && c.konzBrine > 0.0 && c.konzD > 0.0 && c.konzBrine > c.konzD)
        throw std::invalid_argument("The brine concentration (" + std::to_string(c.konzBrine) +
                                    " %) is above the concentration of the delivered regenerant (" +
                                    std::to_string(c.konzD) + " %).");
    // Litres times g/l, divided by 1000, is kg: 1000 l at 80 g/l take 80 kg. The level must be
    // final by now; the design may still change it after sizing the resin.
    const double m = V * r.rmb / 1000.0;
    r.totalMass = m;
    const double M1 = c.progressive ? m * c.konzA1Portion / 100.0 : m;
    // The second stage is the remainder rather than its own percentage, so both always add up to
    // the total: 40 % of 80 kg gives 32 and 48 kg.
    const double M2 = c.progressive ? m - M1 : 0.0;
    r.rb1 = M1;
    r.rb2 = M2;
    auto part = [&](double M, double konzA, double& brine, double& dil, double& vd, double& va) {
        // Water that turns the delivered salt into brine: 80 kg from 100 % to 25 % takes (4 - 1) *
        // 80 = 240 l.
        brine = salt ? (Hundred(c.konzBrine) - Hundred(c.konzD)) * M : 0.0;
        // Counted from the delivered concentration, so for salt it includes the brine water: down
        // to 8 % it is (12.5 - 1) * 80 = 920 l. An application concentration above the delivered
        // one, or none, needs no dilution.
        dil = std::max(0.0, (Hundred(konzA) - Hundred(c.konzD)) * M);
        const double rd = density(c.konzD), ra = density(konzA);
        vd = std::max(0.0, rd > 0.0 ? M * Hundred(c.konzD) / rd : 0.0);
        va = std::max(0.0, ra > 0.0 ? M * Hundred(konzA) / ra : 0.0);
    };
    part(M1, c.konzA1, r.volBrine1, r.dilution1, r.volD1, r.volA1);
    if (c.progressive)
        part(M2, c.konzA2, r.volBrine2, r.dilution2, r.volD2, r.volA2);
    else
        r.volBrine2 = r.dilution2 = r.volD2 = r.volA2 = 0.0;
}

// ---------------------------------------------------------------------------------------------
// Step

SDStep::SDStep(std::shared_ptr<SDStepConfig> c, std::shared_ptr<SDStepResult> r)
    : m_config(std::move(c)), m_result(std::move(r))
{
    // The result starts from the configured values because the phase methods read them there and
    // overwrite them with what is really used, while the configuration keeps what was entered.
    m_result->vBw = m_config->vBw;
    m_result->tBw = m_config->tBw;
    m_result->tSet = m_config->tSet;
    m_result->tCyc = m_config->tCyc;
    m_result->qCyc = m_config->qCyc;
    m_result->vFast = m_config->vFast;
    m_result->thLeakage = 0.0;
}

SDCompartment& SDStep::FirstCompartment()
{
    auto& f = GetFilter(1).GetCompartments();
    if (f.empty())
        throw std::logic_error("A softening filter has no compartment.");
    return *f.front();
}

SDComponent& SDStep::FirstComponent()
{
    auto& c = FirstCompartment().GetComponents();
    if (c.empty())
        throw std::logic_error("A softening compartment has no resin.");
    return *c.front();
}

SDStepComponent& SDStep::FirstStepComponent()
{
    if (m_stepComponents.empty())
        throw std::logic_error("A softening step has no regeneration.");
    return *m_stepComponents.front();
}

// Read from the filter at each call, so an enlargement of the vessel reaches the phases calculated
// after it.
double SDStep::Area() { return GetFilter(1).GetResult()->area; }
double SDStep::Volume() { return FirstComponent().GetResult().volDelivered; }

void SDStep::CalculateComponentLoad(double throughput, double flow, const Liquid& liquid, double load)
{
    SDStepComponent& sc = FirstStepComponent();
    SDComponent& comp = FirstComponent();
    SDVolumeInput in;
    in.equivalentMass = sc.GetConfig().equivalentMass;
    in.ratio = sc.GetResult().regenerationRatio;
    in.rmb = sc.GetResult().rmb;
    in.throughput = throughput;
    in.flow = flow;
    in.load = load;
    in.liquid = liquid;
    comp.CalculateVolume(in);
    const double V = comp.GetResult().vol;
    SDStepComponentResult& scr = sc.GetResult();
    const double E = sc.GetConfig().equivalentMass;
    // Level and ratio are two views of one amount. WAC derives the level from the ratio, the
    // others the ratio from the level: 1500 l at 100 g/l against 2000 eq of 0.0585 kg/eq is 128 %.
    if (m_config->resinType == "WAC")
        scr.rmb = Over(throughput * load * scr.regenerationRatio / 100.0 * 1000.0 * E, V);
    else
        scr.regenerationRatio = Over(scr.rmb * V, throughput * load * 1000.0 * E) * 100.0;
    SDCompartment& cp = FirstCompartment();
    // Has to precede the component's calculation, which takes sib and svb from the compartment's
    // result.
    cp.CalculateLoading(load, flow, V);
    comp.Calculate(throughput, load, Area(), scr.rmb, cp.GetResult().sib, cp.GetResult().svb, liquid);
}

// Without a given velocity the backwash expands the bed into the freeboard, corrected for the
// water temperature and reduced by the safety factor.
void SDStep::SolveBackwashVelocity()
{
    SDStepResult& r = *m_result;
    const SDStepConfig& c = *m_config;
    if (r.vBw != 0.0 || !c.bedExpansion || !c.bedExpansion->IsValid())
        return;
    if (c.process != "GS" && c.process != "MB")
        return;
    // The bed may expand by just the freeboard above it, so the compartment must have been
    // calculated before.
    const double target = FirstCompartment().GetResult().hFbRatio;
    if (!(target > 0.0))
        return;
    try
    {
        r.vBw = ::SolveBackwashVelocity(*c.bedExpansion, target, c.bwfactorSafety > 0.0 ? c.bwfactorSafety : 1.0,
                                        Temperature(c.backwashTemperature, Temperature::Celsius));
    }
    catch (const std::runtime_error&)
    {
        r.vBw = 0.0; // no velocity reaches the expansion: the backwash stays for the user to give
    }
}

void SDStep::CalculateBackwash()
{
    SDStepResult& r = *m_result;
    const std::string& p = m_config->process;
    // Other processes have no backwash; its duration is cleared too, so that it drops out of the
    // regeneration time.
    if (p == "GS" || p == "MB")
    {
        const double V = Volume(), A = Area();
        if (V / 1000.0 > 0.0)
        {
            r.qBw = A * r.vBw;
            r.volBw = r.tBw / 60.0 * r.qBw;
            r.bvBw = r.volBw / (V / 1000.0);
        }
        else
            r.qBw = r.volBw = r.bvBw = 0.0;
    }
    else
        r.vBw = r.bvBw = r.qBw = r.tBw = r.volBw = 0.0;
}

void SDStep::CalculateCompaction()
{
    SDStepComponent& sc = FirstStepComponent();
    SDStepComponentResult& r = sc.GetResult();
    const SDStepComponentConfig& c = sc.GetConfig();
    // Only UC compacts the bed. The zeros elsewhere keep the sums of time and water free of this
    // phase.
    if (m_config->process == "UC")
    {
        r.vComp = c.vComp;
        r.tComp = c.tComp;
        const double C = Volume() / 1000.0;
        if (C > 0.0)
        {
            r.qComp = Area() * r.vComp;
            r.volComp = r.tComp / 60.0 * r.qComp;
            r.bvComp = r.volComp / C;
        }
        else
            r.qComp = r.volComp = r.bvComp = 0.0;
    }
    else
        r.vComp = r.qComp = r.tComp = r.volComp = r.bvComp = 0.0;
}

void SDStep::CalculateComponent()
{
    SDStepComponent& sc = FirstStepComponent();
    SDStepComponentResult& r = sc.GetResult();
    const SDStepComponentConfig& c = sc.GetConfig();
    const double A = Area(), V = Volume();
    r.vIn1 = c.vIn1;
    r.qIn1 = A * r.vIn1;
    // The solution volume comes from CalculateRegeneration; with the flow from velocity and area
    // it fixes the duration, not the other way round.
    r.volIn1 = r.volA1 / 1000.0;
    if (r.qIn1 > 0.0)
    {
        r.tIn1 = r.volIn1 / r.qIn1 * 60.0;
        // Litres per minutes into m3/h: 920 l within 6 min are 9.2 m3/h.
        r.qDiln1 = r.tIn1 > 0.0 ? r.dilution1 * 60.0 / (r.tIn1 * 1000.0) : 0.0;
    }
    else
        r.tIn1 = r.qDiln1 = 0.0;
    r.bvIn1 = Over(r.volIn1 * 1000.0, V);
    if (c.progressive)
    {
        r.volIn2 = r.volA2 / 1000.0;
        // The second stage keeps the dilution water flow of the first, so its duration follows
        // from its own dilution: 460 l at 9.2 m3/h take 3 min. Injection flow and velocity result
        // from that.
        r.tIn2 = r.qDiln1 > 0.0 ? r.dilution2 * 60.0 / (r.qDiln1 * 1000.0) : 0.0;
        r.qIn2 = r.tIn2 > 0.0 ? r.volIn2 / r.tIn2 * 60.0 : 0.0;
        r.qDiln2 = r.qDiln1;
        r.vIn2 = Over(r.qIn2, A);
        r.bvIn2 = Over(r.volIn2 * 1000.0, V);
    }
    else
        r.vIn2 = r.qIn2 = r.qDiln2 = r.volIn2 = r.bvIn2 = 0.0;
    // The displacement rinse runs on with the dilution water less the share that went into making
    // brine: 240 l in 6 min are 2.4 m3/h, leaving 6.8 of 9.2. Without brine it is the full
    // dilution flow.
    r.qWw = r.qDiln1 - (r.tIn1 > 0.0 ? r.volBrine1 * 60.0 / (r.tIn1 * 1000.0) : 0.0);
    r.vWw = Over(r.qWw, A);
    r.volWw = V * c.bvWwIn / 1000.0;
    r.tWw = r.qWw > 0.0 ? r.volWw / r.qWw * 60.0 : 0.0;
    r.bvWw = Over(r.volWw * 1000.0, V);
}

void SDStep::CalculateFastRinse()
{
    SDStepResult& r = *m_result;
    const double bvIn = m_config->bvFastIn;
    // Without bed volumes to rinse and with no negative velocity there is no fast rinse. A
    // positive velocity is used as given; otherwise the rinse takes over the displacement
    // velocity, which CalculateComponent must have set.
    double u;
    if (r.vFast >= 0.0 && bvIn <= 0.0)
        u = 0.0;
    else if (r.vFast > 0.0 && bvIn > 0.0)
        u = r.vFast;
    else
        u = FirstStepComponent().GetResult().vWw;
    const double A = Area(), V = Volume();
    if (u > 0.0)
    {
        r.volFast = FirstComponent().GetResult().volDeliver / 1000.0 * bvIn;
        if (A > 0.0 && V > 0.0)
        {
            r.qFast = A * u;
            r.bvFast = r.volFast / (V / 1000.0);
            r.tFast = r.volFast / r.qFast * 60.0;
        }
        else
            r.qFast = r.bvFast = r.tFast = 0.0;
    }
    else
        u = r.qFast = r.volFast = r.tFast = r.bvFast = 0.0;
    // Written back so that the result shows the velocity really used, including one taken over
    // from the displacement rinse.
    r.vFast = u;
}

void SDStep::CalculateCycleRinse()
{
    SDStepResult& r = *m_result;
    const double A = Area(), V = Volume();
    // Here flow and duration are given and the velocity follows, the reverse of the backwash.
    // Switched off, the duration is cleared so that it does not lengthen the regeneration.
    if (m_config->cyclerinse)
    {
        if (A > 0.0 && V > 0.0)
        {
            r.volCyc = r.tCyc / 60.0 * r.qCyc;
            r.bvCyc = r.volCyc / (V / 1000.0);
            r.vCyc = r.qCyc / A;
        }
        else
            r.volCyc = r.bvCyc = r.vCyc = 0.0;
    }
    else
        r.vCyc = r.tCyc = r.volCyc = r.bvCyc = 0.0;
}

void SDStep::CalculateRegenerationTime()
{
    SDStepResult& r = *m_result;
    const SDStepComponentResult& s = FirstStepComponent().GetResult();
    r.tServ = r.tCyc + r.tBw + r.tSet + s.tComp + s.tIn1 + s.tIn2 + s.tWw + r.tFast;
}

void SDStep::CalculateWaterTotals()
{
    SDStepResult& r = *m_result;
    const SDStepComponentResult& s = FirstStepComponent().GetResult();
    const SDStepConfig& c = *m_config;
    const double V = Volume();
    // Only treated water counts here, since the design subtracts this volume from the gross
    // throughput. The backwash has its own switch; displacement, compaction and fast rinse follow
    // the one of the dilution.
    double S = c.dilutionTreated ? (s.dilution1 + s.dilution2) / 1000.0 : 0.0;
    if (c.bwsepTreated)
        S += r.volBw;
    if (c.dilutionTreated)
        S += s.volWw + s.volComp + r.volFast;
    r.volServ = S;
    r.bvServ = Over(S, V) * 1000.0;
    // Whether treated or raw, the water of the dilution and of the phases is water the plant
    // does not deliver; only the regenerant as supplied comes from outside.
    r.volOwn = (s.dilution1 + s.dilution2) / 1000.0 + r.volBw + s.volWw + s.volComp + r.volFast;
    // The injected volumes already contain their dilution water, so the dilution is not added
    // again.
    const double W = s.volComp + r.volBw + s.volWw + r.volFast + s.volIn1 + s.volIn2;
    r.volWaste = W;
    r.bvWaste = Over(W, V) * 1000.0;
    r.resinVolume = V;
}

void SDStep::Calculate(double)
{
    const double V = Volume();
    SDStepComponent& sc = FirstStepComponent();
    // The order matters: the regenerant volumes feed the injection, the solved velocity feeds the
    // backwash, and the injection's displacement velocity may feed the fast rinse. Time and water
    // totals need all phases.
    sc.CalculateRegeneration(V);
    m_result->volBrine1 = sc.GetResult().volBrine1;
    m_result->volBrine2 = sc.GetResult().volBrine2;
    SolveBackwashVelocity();
    CalculateBackwash();
    CalculateCompaction();
    CalculateComponent();
    CalculateFastRinse();
    CalculateCycleRinse();
    CalculateRegenerationTime();
    CalculateWaterTotals();
}

void SDStepWACLayeredBedDecarbonatorDownstream::Calculate(double)
{
    const double V = Volume();
    SDStepComponent& sc = FirstStepComponent();
    // The same sequence as the general step, but without solving or calculating a backwash.
    sc.CalculateRegeneration(V);
    GetResult().volBrine1 = sc.GetResult().volBrine1;
    GetResult().volBrine2 = sc.GetResult().volBrine2;
    CalculateCompaction();
    CalculateComponent();
    CalculateFastRinse();
    CalculateCycleRinse();
    CalculateRegenerationTime();
    CalculateWaterTotals();
}

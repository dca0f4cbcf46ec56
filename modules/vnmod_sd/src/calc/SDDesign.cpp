#include <vnmod_sd/SDDesign.h>

#include <algorithm>
#include <initializer_list>
#include <cmath>
#include <stdexcept>

std::unique_ptr<SDMessageManager> MakeSDMessageManager()
{
    return std::make_unique<SDMessageManager>(SDMessageTable, SDMessageGroupTable, SDMessageOrder);
}

bool SolveForValue(MathExpression& f, double c, double a, double b, double& out)
{
    const double fa = f.Evaluate(a), fb = f.Evaluate(b);
    const bool rising = fb > fa;
    // A target the range does not reach: the nearer end, reported as not found.
    if (rising ? c < fa : c > fa)
    {
        out = a;
        return false;
    }
    if (rising ? c > fb : c < fb)
    {
        out = b;
        return false;
    }
    double m = (a + b) * 0.5;
    for (int n = 1; n <= 50; ++n)
    {
        m = (a + b) * 0.5;
        const double fm = f.Evaluate(m);
        if (n < 50 && std::abs(fm - c) <= 1e-4 * std::abs(c))
        {
            out = m;
            return true;
        }
        if (rising ? c > fm : c <= fm)
            a = m;
        else
            b = m;
    }
    out = m;
    return false;
}

namespace
{
double Over(double q, double d) { return d > 0.0 ? q / d : 0.0; }
// A formula there is to evaluate or invert: given, with a text, and set up.
bool UsableFormula(const MathExpression* f) { return f && !f->GetFormula().empty() && f->IsValid(); }
const std::string kMeql = "meq/l";

// The cations (hardness, heavy metals) a softener takes up.
double Hardness(const Ions& i)
{
    return i.ca.value + i.mg.value + i.sr.value + i.ba.value + i.fe2.value + i.mn.value + i.al.value;
}

// The cations the weak-acid resin takes up for the bicarbonate it turns into CO2, leaving the
// residual r of bicarbonate: as many equivalents as it removes (removed), so that the water
// stays electroneutral. False, with the water unchanged, when there is nothing the resin could
// exchange.
bool DealkalizeCations(Ions& p, double r, double& removed)
{
    const double HCO3 = p.hco3.value, G = p.ca.value + p.mg.value + p.sr.value + p.ba.value;
    // All cations. The design water comes from the feed calculation with its balancing sodium
    // and chloride folded into na and cl (na.plus and cl.plus tell how much of them that is), so
    // the sums of the set count them once.
    const double C = p.SumCations();
    removed = HCO3 > r ? HCO3 - r : HCO3;
    const double A = G > HCO3 ? C - p.fe2.value - p.mn.value - p.al.value : C;
    if (!(A > 0.0))
        return false;
    if (G > HCO3)
    {
        // The carbonate hardness goes, iron, manganese and aluminium first: the hardness falls
        // by what the metals leave of the removed amount.
        const double metals = p.fe2.value + p.mn.value + p.al.value;
        const double metalShare = metals > removed ? (metals - removed) / metals : 0.0;
        for (IonValue* v : {&p.fe2, &p.mn, &p.al})
            v->value *= metalShare;
        const double s = (G - std::max(0.0, removed - metals)) / G;
        for (IonValue* v : {&p.ca, &p.mg, &p.sr, &p.ba})
            v->value *= s;
    }
    else
    {
        const double s = (A - removed) / A;
        for (IonValue* v : {&p.ca, &p.mg, &p.sr, &p.ba})
            v->value *= s;
        for (IonValue* v : {&p.na, &p.naPlus, &p.k, &p.nh4, &p.mn, &p.al, &p.fe2, &p.x1, &p.x2})
            v->value *= s;
    }
    return true;
}
} // namespace

SDDesign::SDDesign(std::unique_ptr<SDConfig> config, std::unique_ptr<SDMessageManager> messages,
                   std::unique_ptr<SDCostCalculator> costs)
    : IEXDesign(config ? std::move(config) : throw std::invalid_argument("A softening design needs a configuration."),
                std::make_unique<SDDesignResult>()),
      m_messages(std::move(messages)), m_costs(std::move(costs))
{
    if (!m_messages)
        m_messages = MakeSDMessageManager();
    if (!m_costs)
        m_costs = std::make_unique<SDCostCalculator>(SDCostInput{});
    Initialize();
}

bool SDDesign::Initialize()
{
    // The framework's pass-through first, so that a run takes what the configuration holds then.
    const bool flag = IEXDesign::Initialize();
    const SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    r.grossFlow = c.grossFlow;
    r.runTime = c.runTime;
    r.grossThroughput = c.grossThroughput;
    r.co2After = c.co2After;
    r.useDecarbonator = c.hasDecarbonator;
    r.decarbonatorAfterWba = c.hasDecarbonatorDownStream;
    r.arrangement = c.arrangement;
    r.mode = c.mode;
    r.configD = c.configD;
    r.configS = c.configS;
    r.configThird = c.configThird;
    r.regenerationMarker = c.regenerationMarker;
    r.hasSoftening = c.hasSoftening;
    r.hasDealkalization = c.hasDealkalization;
    r.isDsLayeredBed = c.isDsLayeredBed;
    r.hasDecarbonator = c.hasDecarbonator;
    r.hasDecarbonatorDownStream = c.hasDecarbonatorDownStream;
    r.residualHardnessSetting = c.residualHardness;
    r.rhInit = c.rhInit;
    r.rhInitMode = c.rhInitMode;
    r.rhFactor = c.rhFactor;
    return flag;
}

std::vector<std::string>& SDDesign::GetAllActiveMessageTexts(std::vector<std::string>& out) const
{
    out = m_messages->GetAllActiveMessageTexts();
    return out;
}

void SDDesign::Calculate()
{
    SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    IEXDesign::PrepareFeed();
    m_feedPrepared = true;
    // A feed flow changed since the last design: the plant treats the feed's (the blend's) flow
    // for the same run time, as every ion-exchange design does.
    if (!c.grossFlowGiven && m_liquid.flowRate > 0.0 && std::isfinite(m_liquid.flowRate))
    {
        c.grossFlow = LinkedValue(m_liquid.flowRate, 0);
        c.grossThroughput.notGiven = 1;
    }
    auto [q, w, t] = ResolveProductTriple(c.grossFlow, c.grossThroughput, c.runTime);
    r.grossFlow = q;
    r.grossThroughput = w;
    r.runTime = t;
    // The configuration carries the completed triple from here on: every stage relates to it.
    c.grossFlow.value = q.value;
    c.grossThroughput.value = w.value;
    c.runTime.value = t.value;
    if (!std::isfinite(r.grossFlow.value) || r.grossFlow.value < 0.0 || !std::isfinite(c.grossThroughput.value) ||
        c.grossThroughput.value < 0.0)
        throw std::invalid_argument("Gross flow, run time and gross throughput must be positive numbers.");
    // Without water to treat, or without a cycle, nothing is sized: the results stay as they
    // were made and the evaluation judges the plant so (its velocity below the permitted level),
    // as it judges a new project before its flow is entered.
    if (r.grossFlow.value == 0.0 || c.grossThroughput.value == 0.0)
        return;
    if (m_sdSteps.empty())
        throw std::invalid_argument("The softening design has no step to calculate.");

    // Anion summary for the decarbonator.
    // The strong- and weak-acid anion sums are the feed calculation's (carbonate counted as the
    // carbonic acid it becomes).
    Liquid& L = m_liquid;
    const double A1 = L.a1;
    double A2 = L.a2;
    const double SiO2 = L.meql.sio2.value;
    double co2 = (A2 - SiO2) * 44.0;
    if (c.hasDecarbonator)
    {
        A2 = SiO2 + c.co2After;
        if (!c.hasDecarbonatorDownStream)
            co2 = c.co2After * 44.0;
    }
    const double A3 = A1 + A2;
    L.a1 = A1;
    L.a2 = A2;
    L.a3 = A3;
    L.a1A3 = A3 > 0.0 ? A1 / A3 * 100.0 : 0.0;
    L.a2nrA3 = A3 > 0.0 ? A2 / A3 * 100.0 : 0.0;
    L.co2Nk = co2;

    for (auto& s : m_sdSteps)
        for (auto& f : s->GetFilters())
            f->Dimension(r.grossFlow.value);
    AssignStepLoads();
    CheckBedDepthLimits();
    CalculateCompartments();
    CalculateResidualHardness();
    CalculateRegenerationLevel();
    for (auto& s : m_sdSteps)
        s->Calculate(r.grossFlow.value);
    CalculateMargins();

    m_product = m_liquid;
    ApplyDealkalization();
    ApplyHardnessLeakage();
    Ions& p = m_product.meql;
    // The chloride of the design water already holds its balancing chloride: adding cl.plus
    // again would leave the product with more anions than cations.
    const double T = m_product.temperature.GetCelsius();
    m_product.tds = p.CalculateTds();
    m_product.conductivity = p.CalculateConductivity(T);
    m_product.ionicStrength = p.CalculateIonicStrength();
    m_product.osmoticPressure = p.CalculateOsmoticPressure(T);
    m_product.mgl = p.ToMgl();
    m_product.gh = p.ca.value + p.mg.value + p.sr.value + p.ba.value;
    m_product.flowRate = r.netFlow;
    // The waste water takes in the treated water of the regeneration: after the product is known.
    CalculateWasteWater();
    CalculateCosts();
}

// Costs of one cycle: resins, inert material, regenerants, own water and waste water.
void SDDesign::CalculateCosts()
{
    SDDesignResult& r = GetResult();
    VECostQuantities q;
    for (auto& s : m_sdSteps)
    {
        // Resin is bought as delivered (litres), priced per litre.
        q.resinVolumes.push_back(s->FirstComponent().GetResult().volDelivered);
        q.resinNames.push_back(s->FirstComponent().GetConfig().resinName);
        q.regenerantNames.push_back(s->FirstStepComponent().GetConfig().regenerant);
        q.regenerantAmounts.push_back(s->FirstStepComponent().GetResult().totalMass);
        q.serviceWater += s->GetResult().volServ;
        q.wasteWater += s->GetResult().volWaste;
    }
    // Inert material in litres, of the co-current or of the counter-current beds.
    q.inertQuantity1 = r.inertVolumeTotal;
    q.inertQuantity2 = r.inertVolumeTotalUC;
    q.grossThroughput = r.grossThroughput.value;
    q.netThroughput = r.netThroughput;
    q.grossFlow = r.grossFlow.value;
    m_costs->Calculate(q);
    r.cost = m_costs->GetResult();
}

void SDDesign::AssignStepLoads()
{
    const SDConfig& c = GetConfig();
    const Liquid& L = m_liquid;
    const double hco3 = L.meql.hco3.value;
    double wac = 0.0, sac = 0.0;
    if (c.hasDealkalization && c.hasSoftening)
    {
        // The softener takes up the hardness the dealkalized water brings it: the water the
        // dealkalization leaves with the residual bicarbonate residual.hardness (the product
        // water takes the same amount, rh.init). Where the hardness exceeds the bicarbonate this
        // is gh - max(0, hco3 - residual.hardness).
        wac = hco3;
        Ions d = L.meql;
        double removed = 0.0;
        DealkalizeCations(d, c.residualHardness, removed);
        const double s = Hardness(d);
        sac = s > 0.0 ? s : 0.001;
    }
    else if (c.hasDealkalization)
        wac = hco3;
    else if (c.hasSoftening)
        sac = Hardness(L.meql);
    for (auto& s : m_sdSteps)
    {
        const std::string& type = s->GetConfig().resinType;
        if (type != "WAC" && type != "SAC")
            continue;
        const double load = type == "WAC" ? wac : sac;
        // A water without hardness (softener) or alkalinity (dealkalizer) leaves the resin
        // nothing to take up: the step is not sized (the analysis check names the missing ion).
        if (!(load > 0.0))
        {
            GetResult().nothingToExchange = true;
            continue;
        }
        s->CalculateComponentLoad(c.grossThroughput.value, GetResult().grossFlow.value, L, load);
    }
}

void SDDesign::CheckBedDepthLimits()
{
    const SDConfig& c = GetConfig();
    SDStep& S1 = *m_sdSteps.front();
    SDStep& S2 = m_sdSteps.size() > 1 ? *m_sdSteps[1] : S1;
    auto B = [](SDStep& s) { return s.FirstComponent().GetResult().shMax; };
    const double Lmax = c.shMaxLimit;
    if (c.hasDealkalization && c.hasSoftening)
    {
        const double b = B(S1);
        if (!c.isDsLayeredBed)
            S1.FirstCompartment().GetResult().shMax = b;
        const double cc = B(S2) + (c.isDsLayeredBed ? b : 0.0);
        S2.FirstCompartment().GetResult().shMax = cc;
        if (c.isDsLayeredBed)
        {
            if (cc > Lmax)
            {
                S1.GetFilter(1).EnlargeForBedDepth(cc, Lmax);
                if (&S2.GetFilter(1) != &S1.GetFilter(1))
                    S2.GetFilter(1).EnlargeForBedDepth(cc, Lmax);
            }
        }
        else if (b > Lmax)
            S1.GetFilter(1).EnlargeForBedDepth(b, Lmax);
        else if (cc > Lmax)
            S2.GetFilter(1).EnlargeForBedDepth(cc, Lmax);
    }
    else if (c.hasDealkalization)
    {
        const double b = B(S1);
        S1.GetFilter(1).EnlargeForBedDepth(b, Lmax);
        S1.FirstCompartment().GetResult().shMax = b;
    }
    else if (c.hasSoftening)
    {
        const double b = B(S2);
        S2.GetFilter(1).EnlargeForBedDepth(b, Lmax);
        S2.FirstCompartment().GetResult().shMax = b;
    }
}

void SDDesign::CalculateCompartments()
{
    const SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    for (auto& s : m_sdSteps)
    {
        SDFilter& f = s->GetFilter(1);
        IEXFilterResult& fr = *f.GetResult();
        // The bed depths follow the filter's final area (it may have been enlarged).
        for (auto& comp : s->FirstCompartment().GetComponents())
        {
            SDComponentResult& cr = comp->GetResult();
            cr.shMin = Over(cr.volMin, fr.area);
            cr.shMax = Over(cr.volMax, fr.area);
        }
        s->FirstCompartment().Calculate(fr.area, fr.diameter, fr.velocity, m_liquid, c.fhInert,
                                        s->GetConfig().process);
        fr.cylinderHeight = s->FirstCompartment().GetResult().hCyl;
        fr.maximumPressureLoss = s->FirstCompartment().GetResult().dpmax;
    }
    double sum = 0.0;
    for (auto& s : m_sdSteps)
        for (auto& f : s->GetFilters())
            for (auto& cp : f->GetCompartments())
                sum += cp->GetResult().volInert;
    if (m_sdSteps.front()->GetConfig().process == "UC")
        r.inertVolumeTotalUC = sum;
    else
        r.inertVolumeTotal = sum;
}

double SDDesign::CoCurrentLeakage(double x)
{
    const SDConfig& c = GetConfig();
    if (!c.thLeakage)
        return 0.0;
    if (!c.thLeakage->IsComplete())
    {
        GetResult().leakageGridIncomplete = true;
        return 0.0;
    }
    // Over the feed's total hardness, iron, manganese and aluminium included: the water the bed
    // is loaded with and sized for.
    return c.thLeakage->Evaluate(x, Hardness(m_liquid.meql), m_liquid.meql.na.value);
}

double SDDesign::CounterCurrentLeakage(double x)
{
    const SDConfig& c = GetConfig();
    // A formula the catalogue lacks, or one its parser could not take, gives no leakage.
    if (!UsableFormula(c.thLeakageCounter.get()))
        return 0.0;
    return c.thLeakageCounter->Evaluate(x);
}

double SDDesign::Leakage(double x)
{
    return GetConfig().regenerationMarker == "GS" ? CoCurrentLeakage(x) : CounterCurrentLeakage(x);
}

std::pair<double, double> SDDesign::GetHardnessLeakageLimits()
{
    const SDConfig& c = GetConfig();
    if (!c.hasSoftening)
        return {0.0, 0.0};
    if (!m_feedPrepared)
    {
        IEXDesign::PrepareFeed();
        m_feedPrepared = true;
    }
    return {Leakage(c.rmbMin), Leakage(c.rmbMax)};
}

double SDDesign::SolveCoCurrentLevel(double a, double b, double c)
{
    if (!GetConfig().thLeakage || !GetConfig().thLeakage->IsComplete())
        return 0.0;
    const double fa = CoCurrentLeakage(a), fb = CoCurrentLeakage(b);
    const bool rising = fb > fa;
    if (rising ? c < fa : c > fa)
        return a;
    if (rising ? c > fb : c < fb)
        return b;
    double m = (a + b) * 0.5;
    for (int n = 0; n < 50; ++n)
    {
        m = (a + b) * 0.5;
        const double fm = CoCurrentLeakage(m);
        if (rising ? c > fm : c <= fm)
            a = m;
        else
            b = m;
        if (std::abs(fm - c) <= 1e-4 * std::abs(c))
            break;
    }
    return m;
}

void SDDesign::CalculateResidualHardness()
{
    const SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    SDStep& last = *m_sdSteps.back();
    const double rmb = last.FirstStepComponent().GetResult().rmb;
    const double L = (c.hasSoftening && last.GetConfig().useRmb) ? Leakage(rmb) : 0.0;
    r.residualHardness = c.rhInitMode < L * c.rhFactor ? L * c.rhFactor : c.rhInitMode;
    last.GetResult().thLeakage = L;
    if (c.hasSoftening)
    {
        r.leakageAtMinimum = Leakage(c.rmbMin);
        r.leakageAtMaximum = Leakage(c.rmbMax);
    }
    else
        r.leakageAtMinimum = r.leakageAtMaximum = 0.0;
}

void SDDesign::CalculateRegenerationLevel()
{
    const SDConfig& c = GetConfig();
    SDStep& last = *m_sdSteps.back();
    if (!c.hasSoftening || last.GetConfig().useRmb)
        return;
    double T = last.GetConfig().thLeakage;
    if (T <= 0.0)
        T = GetResult().leakageAtMaximum;
    SDStepComponentResult& sr = last.FirstStepComponent().GetResult();
    double level = sr.rmb;
    if (c.regenerationMarker == "GS")
        level = SolveCoCurrentLevel(c.rmbMin, c.rmbMax, T);
    else if (UsableFormula(c.thLeakageCounter.get()))
    {
        double out = level;
        SolveForValue(*c.thLeakageCounter, T, c.rmbMin, c.rmbMax, out);
        level = out;
    }
    last.GetResult().thLeakage = T;
    sr.rmb = level;
    // The regeneration level changed after the component was sized: its regeneration ratio
    // follows the level that will actually be used.
    const SDComponentResult& cr = last.FirstComponent().GetResult();
    const double E = last.FirstStepComponent().GetConfig().equivalentMass;
    if (last.GetConfig().resinType != "WAC")
        sr.regenerationRatio = Over(sr.rmb * cr.vol, cr.il * 1000.0 * E) * 100.0;
}

void SDDesign::CalculateMargins()
{
    const SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    double own = 0.0;
    for (auto& s : m_sdSteps)
        own += s->GetResult().volServ;
    r.ownWaterVolume = own;
    double waste = 0.0;
    for (auto& s : m_sdSteps)
        waste += s->GetResult().volWaste;
    r.wasteWaterVolume = waste;
    // Net: the gross less the treated water the regenerations take back. Raw water a
    // regeneration draws from the supply was never product water and leaves the product alone.
    r.netThroughput = c.grossThroughput.value - own;
    r.netFlow = Over(r.netThroughput, c.runTime.value);
}

void SDDesign::CalculateWasteWater()
{
    const SDConfig& c = GetConfig();
    SDDesignResult& r = GetResult();
    SDStep& first = *m_sdSteps.front();
    const std::size_t steps = std::min<std::size_t>(m_sdSteps.size(), 2);
    // The regenerant of each step in equivalents, and per m3 of net water.
    double N[2] = {0.0, 0.0};
    for (std::size_t k = 0; k < steps; ++k)
    {
        SDStepComponent& sc = m_sdSteps[k]->FirstStepComponent();
        const double E = sc.GetConfig().equivalentMass;
        SDStepComponentResult& scr = sc.GetResult();
        N[k] = E > 0.0 ? scr.totalMass / E : 0.0;
        scr.mNeutral = N[k];
        scr.rbNeutral = N[k] * E;
        scr.rbDelta = 0.0;
        scr.rbSpec = Over(scr.rbNeutral, r.netThroughput);
    }
    double U = 0.0;
    for (std::size_t k = 0; k < steps; ++k)
        U += m_sdSteps[k]->GetResult().volWaste;
    // The waste water of one regeneration, in equivalents: the water of its phases (U m3: raw
    // water, and treated water where a phase takes it), the cations the beds took out of the
    // run's water, and the regenerant, less the regenerant cation each bed keeps for the cations
    // it gave up. Its hardness is then what the beds took out (a dealkalizer's product keeps
    // hardness), and its cations and anions balance.
    const double W = c.grossThroughput.value;
    // The treated water of the phases has been through the beds already: it brings the
    // product's ions, not the feed's (its hardness is counted in what the beds took out).
    double treated = 0.0;
    for (std::size_t k = 0; k < steps; ++k)
        treated += m_sdSteps[k]->GetResult().volServ;
    treated = std::clamp(treated, 0.0, std::max(0.0, U));
    Ions w = ScaleIons(U - treated, m_liquid.meql);
    w += ScaleIons(treated, m_product.meql);
    w.hPlus.value = 0.0;
    w.ohMinus.value = 0.0;
    // The waters before and behind each bed: the feed, the dealkalized water, the product.
    const Ions& feed = m_liquid.meql;
    const Ions& dealkalized = c.hasDealkalization ? m_dealkalized : feed;
    const Ions& product = m_product.meql;
    bool counted[2] = {false, false}; // the uptake of the weak-acid and of the strong-acid beds
    for (std::size_t k = 0; k < steps; ++k)
    {
        SDStep& s = *m_sdSteps[k];
        const bool wac = s.GetConfig().resinType == "WAC";
        const Ions& in = wac ? feed : dealkalized;
        const Ions& out = wac ? dealkalized : product;
        // The cations the beds of this resin took up, counted with the first of them (the
        // softener gives sodium for them: na rises and is not counted).
        double taken = 0.0;
        if (!counted[wac ? 0 : 1] && (wac ? c.hasDealkalization : c.hasSoftening))
        {
            counted[wac ? 0 : 1] = true;
            for (IonValue Ions::*ion : {&Ions::ca, &Ions::mg, &Ions::sr, &Ions::ba, &Ions::fe2, &Ions::mn, &Ions::al,
                                        &Ions::na, &Ions::k, &Ions::nh4, &Ions::x1, &Ions::x2})
            {
                const double d = ((in.*ion).value - (out.*ion).value) * W;
                if (d > 0.0)
                {
                    (w.*ion).value += d;
                    taken += d;
                }
            }
        }
        if (!(U > 0.0))
            continue; // no waste water: no regenerant in it
        const std::string& rm = s.FirstStepComponent().GetConfig().regenerant;
        const IonValue C(N[k], "meq/l");
        // The regenerant; the bed keeps of its cation (hydrogen of the acids, sodium of the
        // salt and the caustic) as much as it gave up.
        if (rm == "HCl" || rm == "H2SO4")
        {
            (rm == "HCl" ? w.cl : w.so4) += C;
            w.hPlus.value += N[k] - taken;
        }
        else if (rm == "NaOH" || rm == "NaCl")
        {
            w.na += C;
            if (rm == "NaCl")
                w.cl += C;
            else
                w.ohMinus.value += N[k];
            w.na.value -= taken;
        }
    }
    // The acid the beds did not keep turns bicarbonate of the waste into CO2, the caustic CO2
    // into bicarbonate; what is left stays free acid (hPlus) or free caustic (ohMinus).
    const double acid = std::min(w.hPlus.value, w.ohMinus.value);
    w.hPlus.value -= acid;
    w.ohMinus.value -= acid;
    const double toCo2 = std::clamp(w.hPlus.value, 0.0, std::max(0.0, w.hco3.value));
    w.hco3.value -= toCo2;
    w.co2.value += toCo2;
    w.hPlus.value -= toCo2;
    const double toHco3 = std::clamp(w.ohMinus.value, 0.0, std::max(0.0, w.co2.value));
    w.co2.value -= toHco3;
    w.hco3.value += toHco3;
    w.ohMinus.value -= toHco3;
    m_waste = w;
    // Sums of ions of one unit (ions of different units cannot be added).
    auto sum = [&](std::initializer_list<IonValue Ions::*> ions) {
        IonValue total(0.0, w.na.unit);
        for (IonValue Ions::*ion : ions)
            total += w.*ion;
        return total.value;
    };
    SDStepResult& o = first.GetResult();
    o.mTh = sum({&Ions::ca, &Ions::mg, &Ions::sr, &Ions::ba, &Ions::fe2, &Ions::mn, &Ions::al});
    o.mNaKNh4 = sum({&Ions::na, &Ions::k, &Ions::nh4});
    if (o.mNaKNh4 < 0.0)
        o.mNaKNh4 = sum({&Ions::k, &Ions::nh4});
    o.mOtherC = sum({&Ions::x1, &Ions::x2});
    o.mCl = w.cl.value;
    o.mSo4 = w.so4.value;
    // The bicarbonate and carbonate, the anions of the carbonic acid; the CO2 has no charge and
    // no cation beside it.
    o.mHco3 = (w.hco3 + w.co3).value;
    o.mSio2 = w.sio2.value;
    o.mOtherA = sum({&Ions::no3, &Ions::po4, &Ions::y1, &Ions::y2, &Ions::f, &Ions::br, &Ions::as3, &Ions::as5});
    const bool water = U > 0.0;
    o.cTh = water ? o.mTh / U : 0.0;
    o.cNaKNh4 = water ? o.mNaKNh4 / U : 0.0;
    o.cOtherC = water ? o.mOtherC / U : 0.0;
    o.cCl = water ? o.mCl / U : 0.0;
    o.cSo4 = water ? o.mSo4 / U : 0.0;
    o.cHco3 = water ? o.mHco3 / U : 0.0;
    o.cSio2 = water ? o.mSio2 / U : 0.0;
    o.cOtherA = water ? o.mOtherA / U : 0.0;
}

void SDDesign::ApplyDealkalization()
{
    const SDConfig& c = GetConfig();
    if (!c.hasDealkalization)
        return;
    Ions& p = m_product.meql;
    const double HCO3 = p.hco3.value;
    double removed = 0.0;
    if (!DealkalizeCations(p, c.rhInit, removed))
    {
        // Nothing the weak-acid resin could exchange: the water passes unchanged.
        GetResult().nothingToExchange = true;
        m_dealkalized = p;
        return;
    }
    // The removed bicarbonate becomes CO2 (all of it when there is no more than R).
    const IonValue left(HCO3 - removed, kMeql);
    p.co2 += p.hco3 - left;
    p.hco3.value = left.value;
    m_dealkalized = p;
    double ph = m_product.ph;
    const double T = m_product.temperature.GetCelsius();
    CalculateCarbonateEquilibrium(p, T, ph);
    if (c.hasDecarbonator)
        ApplyDecarbonation(p, T, c.co2After, ph);
    m_product.ph = ph;
}

void SDDesign::ApplyHardnessLeakage()
{
    if (!GetConfig().hasSoftening)
        return;
    Ions& p = m_product.meql;
    const IonValue H = p.ca + p.mg + p.sr + p.ba;
    const double L = m_sdSteps.back()->GetResult().thLeakage;
    if (!(H.value > L))
        return;
    for (IonValue* v : {&p.ca, &p.mg, &p.sr, &p.ba})
        v->value *= L / H.value;
    p.na += IonValue(H.value - L, kMeql);
    p.na += p.fe2;
    p.na += p.mn;
    p.na += p.al;
    p.mn.value = p.al.value = p.fe2.value = 0.0;
}

void SDDesign::SetAnalysisMessages()
{
    const FeedConfig& fc = m_feed;
    const Liquid& L = m_liquid;
    const Ions& i = L.meql;
    // The analysis as it was given, before sodium or chloride balanced it: the water the design
    // treats already holds the balancing ion, so its own sums never differ.
    const double cat = i.sumCations, an = i.sumAnions;
    const double imbalance = (cat + an) > 0.0 ? std::abs(cat - an) / (cat + an) : 0.0;
    if ((i.naPlus.value > 0.0 || i.clPlus.value > 0.0) && imbalance > fc.balanceTolerance)
        Set(SDM_WATER_ANALYSIS_3);
    if (fc.khGscLimit > L.khGsc)
        Set(SDM_WATER_ANALYSIS_1);
    if (L.a2A1a2 > fc.a2A1a2Limit)
        Set(SDM_WATER_ANALYSIS_2);
    if (L.toc > 0.0)
        Set(SDM_WATER_ANALYSIS_0);
    if (i.fe2.value > 0.0)
        Set(SDM_WATER_ANALYSIS_17);
    if (i.ca.value <= 0.0 || i.mg.value <= 0.0 || i.na.value <= 0.0 || i.cl.value <= 0.0 || i.hco3.value <= 0.0)
        Set(SDM_WATER_ANALYSIS_18);
}

void SDDesign::Evaluate()
{
    // Every group but the cost page's starts again; what the pages raised about their inputs
    // is the project's to carry over.
    for (int g : {SDG_WATER_ANALYSIS, SDG_RESINS, SDG_REGENERATION_PARAMETERS, SDG_PLANT, SDG_FILTER,
                  SDG_REGENERATION_SEQUENCE, SDG_PLANT_OVERVIEW})
        m_messages->ResetGroup(g);
    Set(SDM_DIMENSIONING_19);
    SetAnalysisMessages();
    EvaluateDimensioning();
}

// What the design's own results and the limits it was built with say about the plant. These
// flags are the ones stored with the results, so a project read again shows them. The regenerant
// consumption (message 10) is judged by the project against the high limit of the regenerant
// and process, which the design does not hold; the project's checks run after these and judge
// every filter, compartment and resin, not only the first.
void SDDesign::EvaluateDimensioning()
{
    const SDConfig& c = GetConfig();
    if (GetResult().netThroughput < 0.0)
        Set(SDM_REGENERATION_21);
    for (auto& s : m_sdSteps)
    {
        if (s->GetFilters().empty())
            continue;
        SDFilter& f = s->GetFilter(1);
        const double v = f.GetResult()->velocity;
        if (v > f.maximumVelocity)
            Set(SDM_DIMENSIONING_9);
        if (f.minimumVelocity > v)
            Set(SDM_DIMENSIONING_8);
        if (f.GetCompartments().empty())
            continue;
        SDCompartment& cp = *f.GetCompartments().front();
        if (cp.GetResult().svb > cp.GetConfig().svbMax)
            Set(SDM_DIMENSIONING_11);
        if (cp.GetComponents().empty())
            continue;
        const SDComponentResult& cr = cp.GetComponents().front()->GetResult();
        if (c.shMinLimit > cr.shMin)
            Set(SDM_DIMENSIONING_6);
        if (cr.shMax > c.shMaxLimit)
            Set(SDM_DIMENSIONING_7);
        if (cr.pressureDrop > cp.GetResult().dpmax)
            Set(SDM_DIMENSIONING_14);
    }
}

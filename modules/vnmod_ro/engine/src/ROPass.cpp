#include <vnroengine/ROPass.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

#include "IonKernel.h"
#include "LiquidCopy.h"

#include <vnroengine/MembraneChemistry.h>
#include <vnroengine/MembraneIons.h>

namespace
{

// Fouling factor of the pass: the element formula with the pass's ageing data.
double PassFoulingFactor(double declineRatio, double ageCoefficient, double age)
{
    const double base = (1.0 - declineRatio) * std::exp(-ageCoefficient * (age - 1.0));
    if (age >= 1.0)
        return base;
    const double s = age - 1.0;
    return base * ((1.0 / (std::exp(ageCoefficient) * (1.0 - declineRatio)) - 1.0) * s * s * s * s + 1.0);
}

// UpdateTds, UpdateIonicStrength, CalculateOsmoticPressure and CalculateConductivity: the kernel's
// forms of those sums give their values, bit for bit, with the ion-table constants looked up once.
void RefreshProperties(Liquid& liquid)
{
    namespace ik = ionkernel;
    liquid.tds = ik::Tds(liquid.meql);
    liquid.ionicStrength = ik::IonicStrength(liquid.meql);
    liquid.osmoticPressure = ik::OsmoticPressure(liquid.meql, liquid.temperature.GetCelsius());
    ik::Conductivities(liquid.meql, liquid.temperature.GetCelsius(), liquid.conductivity, liquid.conductivity25);
}

// Efficiency of one side of a turbocharger at a flow in m3/h; the fit works in US gallons per minute.
double TurbochargerEfficiency(double flow)
{
    double a = 0.045, b = 0.51, w = 50.0;
    if (flow < 800.0)
    {
        a = 0.05;
        b = 0.4768;
        w = 0.06;
    }
    else if (flow > 2200.0)
    {
        a = 0.0116;
        b = 0.8;
        w = 600.0;
    }
    const double gpm = 4.403 * flow;
    const double ratio = 40.0 / gpm;
    return std::max(0.0, a * std::log(gpm) + b - w * ratio * ratio);
}

} // namespace

double ExtrapolateConvergence(const std::vector<double>& changes, double value)
{
    constexpr std::size_t n = 5;
    if (changes.size() < n)
        return 1.0;
    double sx = 0.0, sy = 0.0, sxx = 0.0, sxy = 0.0;
    for (std::size_t k = 1; k <= n; ++k)
    {
        const double x = static_cast<double>(k);
        const double y = std::log(std::fabs(changes[k - 1]));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double nn = static_cast<double>(n);
    const double denominator = nn * sxx - sx * sx;
    const double slope = (nn * sxy - sx * sy) / denominator;
    const double intercept = (sxx * sy - sxy * sx) / denominator;
    const double remaining = (std::exp(std::log(1e-5) - intercept) - std::exp(nn * slope)) * std::exp(intercept) / slope;
    const double sign = changes[n - 1] > 0.0 ? 1.0 : -1.0;
    return (remaining * sign + value) / value;
}

ROPass::ROPass(const ROPassConfig& config) : m_config(config)
{
    InitResult();
}

void ROPass::InitResult()
{
    m_result = ROPassResult();
    m_result.pass = m_config.pass;
    m_result.turbochargerStage = m_config.turbochargerStage;
    m_result.turbochargerInstalled = m_config.turbochargerInstalled;
    m_result.isobaricInstalled = m_config.isobaricInstalled;
    m_result.partial = m_config.partial;
    m_result.blending = m_config.blending;
    m_result.fluxLimit = m_config.fluxLimit;
    m_result.requiredFeedFlow = m_config.requiredFeedFlow;
    m_result.permeateFlow = m_config.permeateFlow;
    m_result.feedFlow = m_config.feedFlow;
    m_result.blendingFlow = m_config.blendingFlow;
}

ROStage& ROPass::AddStage(const ROStageConfig& config)
{
    m_stages.push_back(std::make_unique<ROStage>(config));
    return *m_stages.back();
}

ROStage& ROPass::GetStage(int n)
{
    if (n < 1 || n > static_cast<int>(m_stages.size()))
        throw std::out_of_range("Stage index out of range");
    return *m_stages[n - 1];
}

const ROStage& ROPass::GetStage(int n) const
{
    if (n < 1 || n > static_cast<int>(m_stages.size()))
        throw std::out_of_range("Stage index out of range");
    return *m_stages[n - 1];
}

Liquid* ROPass::GetLiquid(int selector)
{
    switch (selector)
    {
    case 1:
        return &m_adjustedFeed;
    case 2:
        return &m_membraneFeed;
    case 3:
        return &m_concentrate;
    case 4:
        SettlePermeate();
        return &m_permeate;
    case 5:
        return &m_product;
    default:
        return nullptr;
    }
}

void ROPass::CalculateAgeingFactors()
{
    m_foulingFactor =
        PassFoulingFactor(m_config.fluxDeclineRatio, m_config.fluxDeclineAgeCoefficient, m_config.membraneAge);
    m_saltPassageFactor = m_config.membraneAge * m_config.saltPassageIncrease + 1.0;
}

void ROPass::AdjustFeedPh()
{
    m_adjustedFeed = m_feed;
    if (m_config.adjustPh && std::fabs(m_config.targetPh - m_feed.ph) > 0.001)
    {
        m_adjustedFeed.temperature = m_config.temperature;
        m_result.dose = m_adjustedFeed.AdjustPh(m_config.targetPh, m_config.chemical, m_config.chemicalMolarMass);
        if (m_adjustedFeed.ph == m_config.targetPh)
        {
            m_adjustedFeed.mgl = m_adjustedFeed.meql.ToMgl();
            RefreshProperties(m_adjustedFeed);
            return;
        }
    }
    // No adjustment (or none the chemical can make): the feed goes on as it is.
    m_config.targetPh = m_feed.ph;
    m_result.dose = 0.0;
    m_adjustedFeed = m_feed;
}

void ROPass::Calculate()
{
    InitResult();
    AdjustFeedPh();

    double q = m_config.feedFlow;
    m_membraneFeed = m_adjustedFeed;
    m_adjustedFeed.flowRate = q;
    m_membraneFeed.flowRate = q;

    if (m_config.blending)
    {
        m_blend = (m_config.pass == 2 && m_config.splitPartial) ? m_partialStream : m_feed;
        m_blend.flowRate = m_config.blendingFlow;
    }
    if (m_config.pass == 2 && m_config.partial)
    {
        q = m_config.feedFlow - m_config.blendingFlow;
        m_membraneFeed.flowRate = q;
        m_adjustedFeed.flowRate = q;
    }
    m_result.membraneFeedFlow = q;

    const bool recirculation = m_config.permeateRecirculation ||
                               (m_config.concentrateRecirculation && m_config.concentrateRecirculationLocal);
    if (recirculation)
    {
        m_recirculated = m_membraneFeed;
        m_recirculated.flowRate = 0.0;
    }

    m_result.averageFlux = 0.0;
    double feedPressure = 0.0;
    SolveFeedPressure(q, recirculation, feedPressure);

    SettlePermeate();
    // The permeate's hydrogen was bounded by that of its CO2: its bicarbonate is made to agree
    // with that pH (the carbon kept), so that what the pass shows is the water every later step
    // calculates with, and a step that takes its CO2 out keeps its ion balance.
    m_permeate.SplitCarbonAtPh();
    RefreshProperties(m_permeate);
    m_permeate.CalculateScalingIndices();
    m_product = m_permeate;
    if (m_config.blending)
    {
        m_product.MixWith(m_blend);
        m_product.SplitCarbonAtPh();
    }
    RefreshProperties(m_product);
    // Without blending the product is the permeate's water: it takes the indices formed for it.
    if (membrane_chemistry::SameQualityInputs(m_product, m_permeate))
        membrane_chemistry::TakeScalingIndices(m_product, m_permeate);
    else
        m_product.CalculateScalingIndices();

    m_result.productFlow = m_product.flowRate;
    m_result.productFlowWithBypass = m_product.flowRate;
    if (m_config.pass == 2 && m_config.partial && !m_config.blending)
        m_result.productFlowWithBypass += m_config.blendingFlow;
    m_result.feedPressure = feedPressure;

    int elements = 0;
    double ageSum = 0.0, vessels = 0.0;
    for (const auto& s : m_stages)
    {
        elements += s->GetResult().elementCount;
        ageSum += s->GetConfig().vesselCount * s->GetResult().meanMembraneAge;
        vessels += s->GetConfig().vesselCount;
    }
    m_result.elementCount = elements;
    m_result.meanMembraneAge = vessels > 0.0 ? ageSum / vessels : 0.0;
}

int ROPass::SolveStagesPlain(const Liquid& membraneFeed, double feedPressure, double tolerance)
{
    double pressure = feedPressure;
    const int count = static_cast<int>(m_stages.size());
    const Liquid* current = &membraneFeed;
    int last = 0;
    bool failed = false;
    for (int s = 0; s < count; ++s)
    {
        last = s;
        if (!m_stages[s]->Solve(*current, pressure, tolerance, false))
        {
            failed = true;
            break;
        }
        current = &m_stages[s]->GetConcentrate();
    }
    m_result.state = m_stages[last]->GetResult().state;
    m_result.concentratePressure = pressure;
    if (failed)
        for (int s = last + 1; s < count; ++s)
            m_stages[s]->Reset();
    return last;
}

int ROPass::SolveStagesWithTurbocharger(const Liquid& membraneFeed, double feedPressure, double tolerance)
{
    const int count = static_cast<int>(m_stages.size());
    const int tcStage = m_config.turbochargerStage;
    double boost = 0.0;
    double stageFeedFlow = membraneFeed.flowRate;
    for (int round = 0; round < MaxTurbochargerRounds; ++round)
    {
        double pressure = feedPressure;
        const Liquid* current = &membraneFeed;
        int last = 0;
        for (int s = 0; s < count; ++s)
        {
            last = s;
            if (tcStage >= 2 && s + 1 == tcStage)
            {
                stageFeedFlow = current->flowRate;
                pressure += boost;
            }
            if (!m_stages[s]->Solve(*current, pressure, tolerance, false))
            {
                m_result.state = m_stages[s]->GetResult().state;
                m_result.concentratePressure = pressure;
                for (int k = s + 1; k < count; ++k)
                    m_stages[k]->Reset();
                return s;
            }
            current = &m_stages[s]->GetConcentrate();
        }
        m_result.state = m_stages[last]->GetResult().state;
        const double pc = pressure;
        m_result.concentratePressure = pc;

        const double qc = m_stages[last]->GetConcentrate().flowRate;
        double next = 0.0;
        if (stageFeedFlow > 0.0 && qc > 0.0)
        {
            m_result.turbochargerInletPressure = pc;
            m_result.turbochargerEfficiency = TurbochargerEfficiency(qc) * TurbochargerEfficiency(stageFeedFlow);
            next = pc > m_config.turbochargerDischarge
                       ? m_result.turbochargerEfficiency * qc / stageFeedFlow * (pc - m_config.turbochargerDischarge)
                       : 0.0;
        }
        if (tcStage < 2 || std::fabs(next - boost) < 0.5)
        {
            m_result.turbochargerBoost = next;
            return last;
        }
        boost = next;
    }
    // The boost kept moving: the last stages stand, the search reports it.
    m_searchExhausted = true;
    m_result.turbochargerBoost = boost;
    return count - 1;
}

double ROPass::Evaluate(const Liquid& membraneFeed, double feedPressure, double& rawRecovery)
{
    m_result.turbochargerBoost = 0.0;
    const int last = m_config.turbochargerInstalled ? SolveStagesWithTurbocharger(membraneFeed, feedPressure, 1e-5)
                                                    : SolveStagesPlain(membraneFeed, feedPressure, 1e-5);
    m_lastStage = last;
    MixPermeate(membraneFeed, last);
    liquidcopy::AssignLiquid(m_concentrate, m_stages[last]->GetConcentrate());

    rawRecovery = membraneFeed.flowRate > 0.0 ? m_permeate.flowRate / membraneFeed.flowRate : 0.0;
    if (m_result.state == -1)
        return 0.0;
    if (m_result.state == 1)
        return 1.0;
    return rawRecovery;
}

void ROPass::UpdateQualityIndices()
{
    namespace mc = membrane_chemistry;
    SettlePermeate();
    // The feeds before the membranes are often the same water at other flows, and each stage is
    // fed the concentrate of the one before: equal waters take the indices formed already. The
    // pass feeds get their scaling indices only.
    m_feed.CalculateScalingIndices();
    for (auto [liquid, before] : {std::pair{&m_adjustedFeed, &m_feed}, std::pair{&m_membraneFeed, &m_adjustedFeed}})
    {
        if (mc::SameQualityInputs(*liquid, *before))
            mc::TakeScalingIndices(*liquid, *before);
        else
            liquid->CalculateScalingIndices();
    }
    const Liquid* before = nullptr;
    for (auto& s : m_stages)
    {
        s->UpdateQualityIndices(before);
        before = &s->GetConcentrate();
    }
    // The permeate's are formed by Calculate, after its carbon is split at its pH.
    const bool reached = m_lastStage >= 0 && m_lastStage < static_cast<int>(m_stages.size());
    mc::UpdateQualityIndices(m_concentrate, reached ? &m_stages[m_lastStage]->GetConcentrate() : nullptr);
}

void ROPass::MixPermeate(const Liquid& membraneFeed, int lastStage)
{
    liquidcopy::AssignLiquid(m_permeate, membraneFeed);
    double total = 0.0;
    for (int s = 0; s <= lastStage; ++s)
        total += m_stages[s]->GetPermeateFlow();
    m_permeate.flowRate = total;
    m_permeateStages = lastStage;
}

void ROPass::SettlePermeate()
{
    if (m_permeateStages < 0)
        return;
    const int lastStage = m_permeateStages;
    m_permeateStages = -1;
    // The shares of the flow the mixing left; the flow itself may have been handed on since.
    double total = 0.0;
    for (int s = 0; s <= lastStage; ++s)
        total += m_stages[s]->GetPermeateFlow();
    // The stage permeates mixed by flow share on plain values (the ion-set sum for unusual
    // unit texts).
    double mixed[Ions::Count] = {};
    bool plain = true;
    for (int s = 0; s <= lastStage && plain; ++s)
    {
        const Liquid& p = m_stages[s]->GetPermeate();
        plain = ionkernel::AddScaled(mixed, total > 0.0 ? p.flowRate / total : 0.0, p.meql);
    }
    if (plain)
    {
        ionkernel::SettleMixedPermeate(mixed, m_permeate);
        return;
    }
    Ions sum;
    for (int s = 0; s <= lastStage; ++s)
    {
        const Liquid& p = m_stages[s]->GetPermeate();
        sum += ScaleIons(total > 0.0 ? p.flowRate / total : 0.0, p.meql);
    }
    m_permeate.meql = sum;
    m_permeate.UpdateCarbonateSpecies(false, 0.0);
    m_permeate.meql.BalanceProportionally();
    m_permeate.UpdateCarbonateSpecies(false, 0.0);
    m_permeate.osmoticPressure = ionkernel::OsmoticPressure(m_permeate.meql, m_permeate.temperature.GetCelsius());
}

void ROPass::EstimatePressures(const Liquid& membraneFeed, double recovery)
{
    if (m_stages.empty() || m_stages.front()->GetElementCountPerVessel() == 0)
        throw std::out_of_range("The first stage of the pass holds no element");
    double area = 0.0, n = 0.0, permeability = 0.0, flux = 0.0, saltPassage = 0.0;
    for (const auto& s : m_stages)
    {
        const double vessels = s->GetConfig().vesselCount;
        for (int k = 1; k <= s->GetElementCountPerVessel(); ++k)
        {
            const ROElementConfig& c = s->GetElement(k).GetConfig();
            area += vessels * c.nominalArea;
            n += vessels;
            permeability += vessels * c.waterPermeability;
            flux += vessels * c.nominalFlux;
            saltPassage += vessels * c.saltPassageFactor;
        }
    }
    m_result.membraneArea = area;
    m_result.meanSaltPassageFactor = saltPassage / n;
    m_result.meanNominalFlux = flux / n;
    m_result.designFlux = m_config.permeateFlow / area * 1000.0;

    const ROStage& first = *m_stages.front();
    const double tcf = first.GetElement(1).GetWaterTemperatureFactor(membraneFeed.temperature);
    const double feedOsmotic = membraneFeed.osmoticPressure;
    const double concentrateOsmotic = feedOsmotic / (1.0 - recovery);
    const double tk = membraneFeed.temperature.GetKelvin();
    const double c0 = first.GetElementConfigs().front().saltFactor1C0;
    double saltFactor =
        std::max(m_config.saltFactor1Limit, c0 - (concentrateOsmotic + feedOsmotic) * 0.5 * tk * 4.9e-5 / 100.0);
    if (m_config.saltFactor1Power > 0.0 && m_config.saltFactor1Power <= 1.0)
        saltFactor = std::pow(saltFactor, m_config.saltFactor1Power);

    m_lowerPressure = m_result.designFlux / (permeability / n * tcf * saltFactor * m_foulingFactor);
    m_upperPressure = (static_cast<double>(m_stages.size()) * 150.0 + m_lowerPressure + concentrateOsmotic) * 1.25;
}

double ROPass::RefineUpperPressure(double tolerance, double& rawRecovery)
{
    const double target = m_result.elementRecovery;
    double recovery = Evaluate(m_membraneFeed, m_upperPressure, rawRecovery);
    int state = m_result.state;
    if ((state == 0 && recovery >= target) || (state == -1 && !(rawRecovery > target)))
        return recovery;

    double lower = m_lowerPressure;
    double upper = state == 0 ? 3.0 * m_upperPressure : m_upperPressure;
    double lastNormal = recovery;
    for (int step = 0; step < MaxBisectionSteps; ++step)
    {
        const double m = (lower + upper) / 2.0;
        recovery = Evaluate(m_membraneFeed, m, rawRecovery);
        if (m_result.state == 0)
        {
            lower = m;
            lastNormal = recovery;
            if (recovery > target || std::fabs(m - upper) / m <= tolerance)
            {
                m_upperPressure = m;
                return recovery;
            }
        }
        else
        {
            upper = m;
            if (std::fabs(lower - m) / m <= tolerance)
            {
                m_upperPressure = lower;
                return lastNormal;
            }
        }
    }
    m_searchExhausted = true;
    m_upperPressure = lower;
    return lastNormal;
}

bool ROPass::SearchFeedPressure(double target, double& feedPressure)
{
    EstimatePressures(m_membraneFeed, target);
    double p = 0.95 * m_lowerPressure;
    m_lowerPressure = p;
    const double limit = 3.0 * m_upperPressure;
    double raw = 0.0;

    // Expansion: raise the pressure until the stages give permeate.
    int expansions = 0;
    int state = -1;
    double recovery = 0.0;
    for (;;)
    {
        recovery = Evaluate(m_membraneFeed, p, raw);
        state = m_result.state;
        if (state == 0 && recovery > m_config.recovery)
            state = 1;
        if (state != -1)
            break;
        if (expansions >= MaxExpansionSteps || !(p > 0.0))
        {
            m_searchExhausted = expansions >= MaxExpansionSteps;
            break;
        }
        p *= 1.1;
        ++expansions;
        if (!(p < limit))
            break;
    }

    if (state == 1 && expansions > 0)
    {
        double lower = p / 1.1, upper = p;
        bool found = false;
        for (int step = 0; step < MaxBisectionSteps; ++step)
        {
            const double m = (lower + upper) / 2.0;
            recovery = Evaluate(m_membraneFeed, m, raw);
            p = m;
            if (m_result.state == -1)
                lower = m;
            else
            {
                if (m_result.state == 0 && recovery < target)
                {
                    found = true;
                    break;
                }
                upper = m;
            }
            if (std::fabs(lower - upper) / m <= 1e-4)
            {
                found = true;
                break;
            }
        }
        if (!found)
            m_searchExhausted = true;
        // Ended by its width with everything permeating: the recovery counts as 1; still no
        // permeate, the evaluation's 0 stands and the upper pressure is searched from here.
        if (m_result.state == 1)
            recovery = 1.0;
    }
    else if (state != 0)
        recovery = 1.0; // everything permeated at the start, or still no permeate at the limit

    m_lowerPressure = p;
    if (m_lowerPressure > m_upperPressure)
        m_upperPressure = 1.5 * p;

    double upperRecovery = recovery;
    if (recovery < target)
        upperRecovery = RefineUpperPressure(1e-4, raw);
    else if (recovery == target)
    {
        // The target is met at the start pressure: nothing left to search.
        feedPressure = p;
        m_result.averageFlux = m_permeate.flowRate / m_result.membraneArea * 1000.0;
        m_result.concentrateFlow = m_result.concentrateFlowFinal = m_concentrate.flowRate;
        return true;
    }

    if (!(recovery <= target && upperRecovery >= target))
    {
        m_result.failed = true;
        m_result.targetMissed = true;
        feedPressure = m_upperPressure;
        return false;
    }

    // Regula falsi with a shrinking retained end.
    double x1 = m_lowerPressure, f1 = recovery - target;
    double x2 = m_upperPressure, f2 = upperRecovery - target;
    double f = f2;
    bool converged = false;
    for (int step = 0; step < MaxRegulaFalsiSteps; ++step)
    {
        const double slope = (f2 - f1) / (x2 - x1);
        const double x = std::fabs(slope) > 1e-12 ? x1 - f1 / slope : (x1 + x2) / 2.0;
        f = Evaluate(m_membraneFeed, x, raw) - target;
        const double g = 1.0 - f / f2 > 1e-5 ? 1.0 - f / f2 : 0.5;
        if (f * f2 <= 0.0)
        {
            x1 = x2;
            f1 = f2;
        }
        else
            f1 = g * f1;
        x2 = x;
        f2 = f;
        if (!(std::fabs(x2 - x1) / x2 > 1e-5))
        {
            converged = true;
            break;
        }
    }
    feedPressure = x2;
    if (!converged)
        m_searchExhausted = true;
    return FinishFeedPressure(feedPressure, f);
}

bool ROPass::FinishFeedPressure(double feedPressure, double f)
{
    // A recovery that needs far more pressure than the elements are built for is out of reach;
    // the element model alone would find one at hundreds of bar (a concentrate of 300 g/l).
    double rating = 0.0;
    for (const auto& stage : m_stages)
        for (const ROElementConfig& e : stage->GetElementConfigs())
            rating = std::max(rating, e.pressureMax);
    if (rating > 0.0 && feedPressure > kOutOfReachPressureFactor * rating)
    {
        m_result.failed = true;
        m_result.targetMissed = true;
        m_outOfReach = true;
        return false;
    }

    const int finalState = m_result.state;
    if (finalState == -1)
    {
        m_result.failed = true;
        m_result.noPermeate = true;
    }
    else if (std::fabs(f) > 1e-5)
    {
        m_result.failed = true;
        m_result.targetMissed = true;
    }
    else if (finalState == 1)
        m_result.failed = true;

    m_result.averageFlux = m_permeate.flowRate / m_result.membraneArea * 1000.0;
    m_result.concentrateFlow = m_concentrate.flowRate;
    m_result.concentrateFlowFinal = m_concentrate.flowRate;
    return true;
}

void ROPass::SolveFeedPressure(double feedFlow, bool recirculation, double& feedPressure)
{
    double isobaricFactor = 1.0;
    std::vector<double> history;
    int recordFrom = 1;
    double previousTds = 0.0;
    m_searchExhausted = false;
    m_outOfReach = false;

    for (int round = 0;; ++round)
    {
        m_result.failed = m_result.noPermeate = m_result.targetMissed = m_result.notConverged = false;
        m_membraneFeed = m_adjustedFeed;
        m_membraneFeed.flowRate = feedFlow;
        double target = m_config.recovery;
        const double previousPressure = feedPressure;

        if (recirculation || m_config.interpassRecirculation)
        {
            const double c = m_config.pass == 1 ? m_adjustedFeed.flowRate : feedFlow;
            m_result.membraneFeedFlow = c;
            double total = c;
            m_membraneFeed.flowRate = c;
            if (m_config.interpassRecirculation)
            {
                if (m_config.interpassRecirculationAdded)
                    total = c + m_interpassStream.flowRate;
                else
                {
                    m_membraneFeed.flowRate = m_adjustedFeed.flowRate - m_interpassStream.flowRate;
                    m_result.membraneFeedFlow = m_membraneFeed.flowRate;
                }
                m_membraneFeed.MixWith(m_interpassStream);
            }
            if (recirculation)
            {
                if (m_config.permeateRecirculation)
                {
                    m_membraneFeed.flowRate = total - m_recirculated.flowRate;
                    m_result.membraneFeedFlow -= m_recirculated.flowRate;
                }
                else
                    total += m_recirculated.flowRate;
                m_membraneFeed.MixWith(m_recirculated);
            }
            target = m_config.permeateFlow / total;
        }

        if (m_config.isobaricInstalled && isobaricFactor != 1.0)
        {
            Ions& ions = m_membraneFeed.meql;
            const IonValue h = ions.hPlus, oh = ions.ohMinus, co2 = ions.co2;
            ions.MultiplyBy(isobaricFactor);
            ions.hPlus = h;
            ions.ohMinus = oh;
            ions.co2 = co2;
            m_membraneFeed.mgl = ions.ToMgl();
            m_membraneFeed.UpdateTds();
            m_membraneFeed.CalculateConductivity();
            m_membraneFeed.CalculateOsmoticPressure();
            m_membraneFeed.UpdateIonicStrength();
        }

        m_result.stageOneFeedFlow = m_membraneFeed.flowRate;
        m_result.elementRecovery = target;

        const bool bracket = SearchFeedPressure(target, feedPressure);

        bool isobaricSettled = true;
        if (bracket && m_config.isobaricInstalled)
        {
            const double qc = m_concentrate.flowRate;
            const double pc = m_result.concentratePressure;
            const double qm = m_membraneFeed.flowRate;
            const int count = static_cast<int>(std::ceil(qc / m_config.isobaricCapacity));
            m_result.isobaricCount = count;
            const double perDevice = count > 0 ? qc / count : 0.0;
            m_result.isobaricFlowPerDevice = perDevice;
            const double lubrication =
                (pc * 6.58e-5 + perDevice * 0.0099 + m_config.isobaricTemperature * 0.00245 - 0.4188) * 1.2;
            const double highPressureFlow = std::max(0.0, qc - lubrication * count);
            const double o = m_config.isobaricOverflow;
            const double mixing = 0.8956 * o * o - 0.3524 * o + m_config.isobaricLeakage;
            const double r = m_config.recovery;
            const double factor =
                ((mixing * (1.0 / (1.0 - r) - 1.0) + 1.0) * highPressureFlow + (qm - highPressureFlow)) / qm;
            isobaricSettled = std::fabs(factor - isobaricFactor) < 5e-4;
            if (isobaricSettled)
            {
                m_result.isobaricInletPressure = pc;
                m_config.isobaricSalinityFactor = factor;
            }
            isobaricFactor = factor;
        }

        if (bracket)
        {
            m_result.concentrateFlow = m_concentrate.flowRate;
            m_result.concentrateFlowFinal = m_concentrate.flowRate;
        }

        if (recirculation && bracket)
        {
            if (m_config.permeateRecirculation)
            {
                const double t = std::min(m_permeate.flowRate, m_config.permeateRecirculationFlow);
                SettlePermeate();
                m_recirculated = m_permeate;
                m_recirculated.flowRate = t;
                m_permeate.flowRate -= t;
            }
            else
            {
                m_recirculated = m_concentrate;
                m_recirculated.flowRate = m_config.concentrateRecirculationFlow;
                const double s = m_recirculated.tds;
                if (round >= recordFrom)
                    history.push_back(s - previousTds);
                if (history.size() >= 5)
                {
                    if (std::fabs(feedPressure - previousPressure) > 0.5)
                        m_recirculated.meql.MultiplyBy(ExtrapolateConvergence(history, s));
                    history.clear();
                    recordFrom = round + 2;
                }
                previousTds = s;
                m_result.concentrateFlow -= m_config.concentrateRecirculationFlow;
                m_result.concentrateFlowFinal -= m_config.concentrateRecirculationFlow;
            }
        }

        if (!bracket)
        {
            // A recovery out of the elements' reach stays so with any recirculated concentrate:
            // only a search that found no bracket starts over.
            if (round == 0 && recirculation && m_config.concentrateRecirculation && !m_config.permeateRecirculation &&
                !m_outOfReach)
            {
                // Start over from an estimate of the recirculated concentrate.
                m_result.failed = m_result.targetMissed = false;
                feedPressure = m_upperPressure;
                EstimateRecirculatedConcentrate(m_recirculated);
                m_recirculated.flowRate = m_config.concentrateRecirculationFlow;
                previousTds = m_recirculated.tds;
            }
            else
            {
                m_result.failed = true;
                m_result.targetMissed = true;
            }
        }

        if (m_searchExhausted)
        {
            m_result.failed = true;
            m_result.notConverged = true;
        }
        if (m_result.failed)
            break;
        if (isobaricSettled && (!recirculation || std::fabs(feedPressure - previousPressure) <= 0.5))
            break;
        if (round + 1 >= MaxRecirculationRounds)
        {
            m_result.failed = true;
            m_result.notConverged = true;
            break;
        }
    }
    UpdateQualityIndices();
}

void ROPass::EstimateRecirculatedConcentrate(Liquid& target)
{
    Liquid mixed = m_membraneFeed;
    double base = m_config.pass == 1 ? m_adjustedFeed.flowRate : m_membraneFeed.flowRate;
    if (m_config.interpassRecirculation)
    {
        if (m_config.interpassRecirculationAdded)
            base += m_interpassStream.flowRate;
        mixed.MixWith(m_interpassStream);
    }
    const double passage = m_result.meanSaltPassageFactor * 0.005 * m_result.meanNominalFlux / m_result.designFlux;
    const IonPassageCoefficients& coefficients = m_config.ionPassage;
    const double x0 = m_config.permeateFlow / (base + m_config.concentrateRecirculationFlow);

    double lo = x0, hi = m_config.recovery, m = (lo + hi) / 2.0;
    for (int step = 0; step < MaxBisectionSteps && std::fabs(hi - lo) > 1e-4; ++step)
    {
        m = (lo + hi) / 2.0;
        target = mixed;
        target.meql = ConcentrateWithPassage(mixed.meql, coefficients, m, passage);
        target.UpdateCarbonateSpecies(false, 0.0);
        const double s1 = target.tds;
        target.flowRate = m_config.concentrateRecirculationFlow;
        target.MixWith(mixed);
        target.meql = ConcentrateWithPassage(target.meql, coefficients, x0, passage);
        target.UpdateCarbonateSpecies(false, 0.0);
        const double s2 = target.tds;
        if (s2 > s1)
            lo = m;
        else
            hi = m;
    }
    target = mixed;
    target.meql = ConcentrateWithPassage(mixed.meql, coefficients, m, passage);
    target.UpdateCarbonateSpecies(false, 0.0);
}

void ROPass::SplitPermeate(double frontFlow, double rearFlow, Liquid& front, Liquid& rear)
{
    SettlePermeate();
    // The streams keep the temperature the caller gave them: their carbonate, osmotic pressure
    // and conductivity are those of the water they are blended into or fed as.
    const Temperature frontTemperature = front.temperature, rearTemperature = rear.temperature;
    front = m_permeate;
    rear = m_permeate;
    front.temperature = frontTemperature;
    rear.temperature = rearTemperature;
    front.meql = Ions();
    rear.meql = Ions();
    front.flowRate = 0.0;
    rear.flowRate = 0.0;
    bool filling = true;
    for (const auto& s : m_stages)
        s->SplitPermeate(frontFlow, rearFlow, front, rear, filling);
    front.flowRate = frontFlow;
    rear.flowRate = rearFlow;
}

void ROPass::SetAvailableFeedFlow(double flow)
{
    m_config.feedFlow = flow;
    m_config.requiredFeedFlow = m_config.permeateFlow / m_config.recovery;
    // Only a pass the user made partial lets the excess bypass it; a full pass treats all the
    // permeate of pass 1, however much it changed (partial operation never switches itself on).
    if (m_config.partial && flow - m_config.requiredFeedFlow >= 0.01)
        m_config.blendingFlow = flow - m_config.requiredFeedFlow;
    else
    {
        m_config.partial = false;
        m_config.blending = false;
        m_config.blendingFlow = 0.0;
        m_config.permeateFlow = m_config.recovery * flow;
        // The feed the pass now needs is all it is given.
        m_config.requiredFeedFlow = flow;
    }
}

void ROPass::CountElementTypes(std::map<std::string, int>& counts) const
{
    for (const auto& s : m_stages)
        s->CountElementTypes(counts);
}

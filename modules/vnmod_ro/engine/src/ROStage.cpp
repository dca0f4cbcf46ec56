/*
 * Solves one stage of pressure vessels by computing a single vessel, element after element, and
 * scaling its flows by the vessel count. Solve hands each element's concentrate to the next as
 * feed, then puts flows, limit flags and averages into m_result. It fixes the permeate's flow at
 * once but leaves its composition pending; SettlePermeate forms that later from m_feed and the
 * elements' permeates. Those and m_lastElement must therefore stay as the solve left them until
 * the permeate is settled.
 */
#include <vnroengine/ROStage.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

#include "IonKernel.h"
#include "LiquidCopy.h"

#include <vnroengine/MembraneChemistry.h>

namespace
{

// Permeate-like update of a mixed stream: carbonate from CO2 and bicarbonate, balanced ions.
void SettleMixedPermeate(Liquid& liquid)
{
    liquid.UpdateCarbonateSpecies(false, 0.0);
    liquid.meql.BalanceProportionally();
    // Balancing can change the ions the carbonate species depend on, so the species are formed
    // again before the osmotic pressure is taken from the final ions.
    liquid.UpdateCarbonateSpecies(false, 0.0);
    liquid.osmoticPressure = ionkernel::OsmoticPressure(liquid.meql, liquid.temperature.GetCelsius());
}

} // namespace

ROStage::ROStage(const ROStageConfig& config) : m_config(config)
{
    m_result.stage = config.stage;
    m_result.pass = config.pass;
}

// Each element after the first is built from the one before it, so elements must be added in flow
// order, feed end first. The cached figures are dropped because they cover all elements.
void ROStage::AddElement(const ROElementConfig& config)
{
    m_figures.valid = false;
    if (m_elements.empty())
        m_elements.push_back(std::make_unique<ROElement>(config));
    else
        m_elements.push_back(std::make_unique<ROElement>(config, *m_elements.back()));
    // Only the first config of an elementType is kept in m_elementConfigs, even if a later one of
    // that type differs in other values.
    const bool known = std::any_of(m_elementConfigs.begin(), m_elementConfigs.end(),
                                   [&](const ROElementConfig& c) { return c.elementType == config.elementType; });
    if (!known)
        m_elementConfigs.push_back(config);
}

// n counts from 1 at the feed end; 0 or a number above the element count throws.
ROElement& ROStage::GetElement(int n)
{
    if (n < 1 || n > static_cast<int>(m_elements.size()))
        throw std::out_of_range("Element index out of range");
    return *m_elements[n - 1];
}

const ROElement& ROStage::GetElement(int n) const
{
    if (n < 1 || n > static_cast<int>(m_elements.size()))
        throw std::out_of_range("Element index out of range");
    return *m_elements[n - 1];
}

// Returns false when an element does not solve; the results then cover the elements up to and
// including that one. The caller's pressure is raised by the stage boost, passed through the
// elements and finally reported as the concentrate pressure.
bool ROStage::Solve(const Liquid& feed, double& pressure, double tolerance, bool updateQuality)
{
    pressure += m_config.stageBoost;
    m_result.feedPressure = pressure;
    liquidcopy::AssignLiquid(m_feed, feed);
    // One vessel stands for all. With a feed of 60 and 6 vessels each gets 10, and a concentrate
    // of 4 per vessel is scaled back to 24 for the stage.
    const double vessels = static_cast<double>(m_config.vesselCount);
    m_result.feedFlowPerVessel = feed.flowRate / vessels;

    liquidcopy::AssignLiquid(m_vesselFeed, feed);
    m_vesselFeed.flowRate = feed.flowRate / vessels;

    const int count = static_cast<int>(m_elements.size());
    bool allNormal = true;
    int last = 0;
    const Liquid* current = &m_vesselFeed;
    for (int k = 0; k < count; ++k)
    {
        last = k + 1;
        if (!m_elements[k]->Solve(*current, pressure, m_config.permeatePressure, tolerance))
        {
            allNormal = false;
            break;
        }
        current = &m_elements[k]->GetConcentrate();
    }
    // Elements behind the failed one were not reached and would still show an earlier solve. If
    // the third of six fails, last is 3 and indices 3 to 5, the fourth to sixth elements, are
    // reset.
    if (!allNormal)
        for (int k = last; k < count; ++k)
            m_elements[k]->Reset();
    m_lastElement = last;

    MixPermeate(last);

    if (last > 0)
    {
        const ROElement& e = *m_elements[last - 1];
        liquidcopy::AssignLiquid(m_concentrate, e.GetConcentrate());
        m_result.concentrateFlowPerVessel = m_concentrate.flowRate;
        m_concentrate.flowRate *= vessels;
    }
    else
    {
        // Without elements the feed passes through unchanged, already at the flow of the whole
        // stage, so no scaling is needed.
        m_concentrate = feed;
        m_result.concentrateFlowPerVessel = m_result.feedFlowPerVessel;
    }
    // UpdateIonicStrength, in the kernel's form of the same sum.
    m_concentrate.ionicStrength = ionkernel::IonicStrength(m_concentrate.meql);
    // With updateQuality false the permeate stays pending, which spares repeated solves the
    // mixing; its flow is valid all the same.
    if (updateQuality)
    {
        SettlePermeate();
        m_concentrate.CalculateConductivity();
        m_concentrate.CalculateScalingIndices();
        m_permeate.CalculateScalingIndices();
        m_permeate.CalculateConductivity();
    }
    // Both calls read what was set above: the pressures and flows per vessel, and the permeate
    // flows from MixPermeate. Neither needs the permeate's composition.
    CheckLimits();
    CollectResults(feed, pressure, last);
    return allNormal;
}

void ROStage::UpdateQualityIndices(const Liquid* feedDone)
{
    namespace mc = membrane_chemistry;
    SettlePermeate();
    mc::UpdateQualityIndices(m_feed, feedDone);
    // Of the elements the last solve reached, the first was fed the stage feed (per vessel) and
    // each other the concentrate of the one before it as that one still holds it; the stage
    // concentrate is that of the last element reached (for the whole stage).
    // Each element as its UpdateQualityIndices forms them, the concentrates and permeates of all
    // of them first, side by side; then the feeds, which take theirs from the concentrates.
    const int count = static_cast<int>(m_elements.size());
    // Three blocks of count pointers: feeds first, then the two liquids that are updated as pairs.
    // With count 3, the element at k = 1 fills slots 1, 4 and 7.
    std::vector<Liquid*> liquids(static_cast<std::size_t>(3 * count));
    for (int k = 0; k < count; ++k)
    {
        Liquid* l = m_elements[k]->GetLiquids(); // settles the permeate
        for (int j = 0; j < 3; ++j)
            liquids[static_cast<std::size_t>(j * count + k)] = l + j;
    }
    mc::UpdateQualityIndicesOfPairs(liquids.data() + count, liquids.data() + 2 * count, count);
    const Liquid* done = &m_feed;
    for (int k = 0; k < count; ++k)
    {
        // An element the solve did not reach gets nullptr, because its feed is not the concentrate
        // of the element before it.
        mc::UpdateQualityIndices(*liquids[static_cast<std::size_t>(k)], k < m_lastElement ? done : nullptr);
        done = &m_elements[k]->GetConcentrate();
    }
    mc::UpdateQualityIndices(m_concentrate,
                             m_lastElement > 0 ? &m_elements[m_lastElement - 1]->GetConcentrate() : &m_feed, m_permeate);
}

void ROStage::MixPermeate(int lastElement)
{
    double qs = 0.0;
    for (int k = 0; k < lastElement; ++k)
        qs += m_elements[k]->GetPermeateFlow();
    m_config.permeateFlowPerVessel = qs;
    m_permeate.flowRate = m_config.vesselCount * qs;
    m_permeatePending = true;
}

// Does nothing unless a solve left the permeate pending, so it can be called before every use of
// m_permeate.
void ROStage::SettlePermeate() const
{
    if (!m_permeatePending)
        return;
    m_permeatePending = false;
    // The permeate is the stage feed (as the solve kept it) with the mixed ions of the vessels.
    const double flow = m_permeate.flowRate;
    // The copy brings in the feed's other properties but also its flow, so the permeate flow is
    // saved before and put back after.
    m_permeate = m_feed;
    m_permeate.flowRate = flow;
    const int lastElement = m_lastElement; // as the solve left it
    const double qs = m_config.permeateFlowPerVessel;

    // The permeates mixed by flow share on plain values (the ion-set sum for unusual unit texts).
    double mixed[Ions::Count] = {};
    bool plain = true;
    for (int k = 0; k < lastElement && plain; ++k)
    {
        const Liquid& p = m_elements[k]->GetPermeate();
        plain = ionkernel::AddScaled(mixed, qs > 0.0 ? p.flowRate / qs : 0.0, p.meql);
    }
    if (plain)
    {
        ionkernel::SettleMixedPermeate(mixed, m_permeate);
        return;
    }
    Ions sum;
    for (int k = 0; k < lastElement; ++k)
    {
        const Liquid& p = m_elements[k]->GetPermeate();
        const double weight = qs > 0.0 ? p.flowRate / qs : 0.0;
        sum += ScaleIons(weight, p.meql);
    }
    m_permeate.meql = sum;
    SettleMixedPermeate(m_permeate);
}

// Computed once and kept until AddElement clears the valid flag. The limits are the strictest
// minimum but the largest maxima among the elements, and area is that of one vessel.
const ROStage::ElementFigures& ROStage::Figures()
{
    ElementFigures& f = m_figures;
    if (f.valid)
        return f;
    f.feedFlowMax = -std::numeric_limits<double>::infinity();
    f.concentrateFlowMin = std::numeric_limits<double>::infinity();
    f.pressureMax = -std::numeric_limits<double>::infinity();
    f.area = 0.0;
    for (const auto& e : m_elements)
    {
        const ROElementConfig& c = e->GetConfig();
        f.feedFlowMax = std::max(f.feedFlowMax, c.feedFlowMax);
        f.concentrateFlowMin = std::min(f.concentrateFlowMin, c.concentrateFlowMin);
        f.pressureMax = std::max(f.pressureMax, c.pressureMax);
        f.area += c.nominalArea;
    }
    double weighted = 0.0, weights = 0.0;
    for (const ROVesselGroup& g : m_config.groups)
    {
        double flux = 0.0;
        for (const auto& e : m_elements)
            if (e->GetConfig().elementType == g.elementType)
            {
                flux = e->GetConfig().nominalFlux;
                break;
            }
        // The age is weighted by element count times nominal flux. Two elements of flux 30 and age
        // 1 with four of flux 15 and age 4 give 300 / 120 = 2.5. A group whose type matches no
        // element has flux 0 and drops out.
        weighted += g.count * flux * g.membraneAge;
        weights += g.count * flux;
    }
    f.meanMembraneAge = weights != 0.0 ? weighted / weights : 0.0;
    f.valid = true;
    return f;
}

void ROStage::CheckLimits()
{
    // Without elements the limits are still infinite and mean nothing, so the flags are left as
    // they are.
    if (m_elements.empty())
        return;
    const ElementFigures& f = Figures();
    m_result.feedFlowHigh = m_result.feedFlowPerVessel > f.feedFlowMax;
    // The margin keeps tiny shortfalls from raising the flag: with a minimum of 3.0 it is set only
    // below 2.995.
    m_result.concentrateFlowLow = f.concentrateFlowMin - 0.005 > m_result.concentrateFlowPerVessel;
    m_result.pressureHigh = m_result.feedPressure > f.pressureMax;
}

void ROStage::CollectResults(const Liquid& feed, double outletPressure, int lastElement)
{
    const ElementFigures& f = Figures();
    m_result.state = lastElement > 0 ? m_elements[lastElement - 1]->GetResult().state : 0;
    m_result.elementCount = m_config.vesselCount * m_config.elementCount;
    // Flow and area both belong to one vessel: 4.8 * 1000 / 240 gives 20.
    m_result.averageFlux = f.area > 0.0 ? m_config.permeateFlowPerVessel * 1000.0 / f.area : 0.0;
    m_result.concentratePressure = outletPressure;
    m_result.meanMembraneAge = f.meanMembraneAge;
    m_result.recovery = feed.flowRate > 0.0 ? m_permeate.flowRate / feed.flowRate : 0.0;
}

// Fills front from the feed end up to frontFlow and sends the rest to rear. With frontFlow 5 and 2
// per element position, the third is split 1 to 1 and later ones go to rear. Ions are weighted by
// the target flows, so each mix is complete only once its stream reaches its target. filling stays
// true if the permeate runs out first.
void ROStage::SplitPermeate(double frontFlow, double rearFlow, Liquid& front, Liquid& rear, bool& filling) const
{
    for (const auto& e : m_elements)
    {
        const Liquid& p = e->GetPermeate();
        const double qk = m_config.vesselCount * p.flowRate;
        if (filling)
        {
            double t = 0.0;
            if (frontFlow > front.flowRate + qk)
                t = qk;
            else
            {
                t = frontFlow - front.flowRate;
                filling = false;
            }
            front.meql += ScaleIons(frontFlow > 0.0 ? t / frontFlow : 0.0, p.meql);
            front.flowRate += t;
            if (!filling)
            {
                // Assigned, not added: the split element starts the rear stream and replaces
                // whatever it held.
                rear.meql = ScaleIons(rearFlow > 0.0 ? (qk - t) / rearFlow : 0.0, p.meql);
                rear.flowRate = qk - t;
            }
        }
        else
        {
            rear.meql += ScaleIons(rearFlow > 0.0 ? qk / rearFlow : 0.0, p.meql);
            rear.flowRate += qk;
        }
    }
    for (Liquid* stream : {&front, &rear})
    {
        SettleMixedPermeate(*stream);
        stream->CalculateConductivity();
        stream->CalculateScalingIndices();
    }
}

// Adds to the caller's map, so calls for several stages sum up; a group of 4 in 10 vessels adds
// 40.
void ROStage::CountElementTypes(std::map<std::string, int>& counts) const
{
    for (const ROVesselGroup& g : m_config.groups)
        if (!g.elementType.empty())
            counts[g.elementType] += g.count * m_config.vesselCount;
}

void ROStage::Reset()
{
    // Cleared so that a later SettlePermeate does not rebuild the permeate from the emptied feed.
    m_permeatePending = false;
    m_lastElement = 0;
    m_feed.Reset();
    m_concentrate.Reset();
    m_permeate.Reset();
    for (auto& e : m_elements)
        e->Reset();
    m_result.state = 0;
    m_result.recovery = 0.0;
    m_result.feedFlowHigh = m_result.concentrateFlowLow = m_result.pressureHigh = false;
}

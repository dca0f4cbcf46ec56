/*
 * Sizes the cation and anion resins of a condensate polisher's mixed bed on top of the general
 * mixed-bed classes. The step passes the primary filter's leakage down to the compartments and
 * cation resins. A compartment turns it into a load factor, then runs anion and cation resin
 * through a first stage, balances the volumes and runs both through a second stage. The stages
 * communicate through the results: the second works on the volume the first and the balancing left
 * there, and the cation resin reads the anion resin's volume. Config and result objects are shared
 * with the base classes, so a write through either pointer is seen by both.
 */
#include <vnmod_cp/CPMixedBed.h>

#include <algorithm>
#include <cmath>

namespace iex::cp
{

namespace
{
// The anion resin's share (l, not rounded) of a bed sized by the catalogue's default specific
// flow at the gross flow: litres of both resins at that many bed volumes per hour, of which the
// ratio gives the anion resin its part. 0 where the input is not the compartment's (another input
// carries no default) or lacks a flow, default or ratio.
double DefaultAnionVolume(const IEXComponent::IEXComponentCalculateInput& in)
{
    // The cast needs the object RunComponents builds; a copy sliced to the base input would lose
    // the default flow and the ratio.
    const auto* a = dynamic_cast<const CPMbSbaComponentCalculateInput*>(&in);
    if (!a)
        return 0.0;
    const double svb = a->specificFlowRateDefault, ratio = a->sacSbaRatio;
    // Written as negated comparisons so that NaN is turned away together with zero and negative
    // values.
    if (!(svb > 0.0) || !(ratio > 0.0) || !(in.qBrutto > 0.0))
        return 0.0;
    // The ratio counts here as litres of anion resin per litre of cation resin. At 50 m3/h, 100
    // bed volumes per hour and a ratio of 1.5 the bed holds 500 l, of which 1.5 / 2.5, or 300 l,
    // is anion resin.
    return in.qBrutto * 1000.0 / svb * (ratio / (ratio + 1.0));
}
} // namespace

// The base takes copies of both pointers and is initialised first; moving them before that would
// hand it empty ones.
CPMBStep::CPMBStep(std::shared_ptr<CPMBStepConfig> config, std::shared_ptr<CPMBStepResult> result)
    : MBStep(config, result), m_cpConfig(std::move(config)), m_cpResult(std::move(result))
{
}

CPMBSacComponent::CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config,
                                   std::shared_ptr<MBComponentResult> result)
    : MBSacComponent(config, std::move(result)), m_cpConfig(std::move(config))
{
}

CPMBSacComponent::CPMBSacComponent(std::shared_ptr<CPMBSacComponentConfig> config)
    : CPMBSacComponent(std::move(config), std::make_shared<CPMBSacComponentResult>())
{
}

CPMBSbaComponent::CPMBSbaComponent(std::shared_ptr<CPMBSbaComponentConfig> config)
    : CPMBSbaComponent(std::move(config), std::make_shared<CPMBSbaComponentResult>())
{
}

CPMBSbaComponent::CPMBSbaComponent(std::shared_ptr<CPMBSbaComponentConfig> config,
                                   std::shared_ptr<CPMBSbaComponentResult> result)
    : MBSbaComponent(std::move(config), std::move(result))
{
}

void CPMBSbaComponent::CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBSbaComponent::CalculateFirstStage(in);
    MBComponentResult& r = GetResult();
    // With both a load and a capacity the volume from the base stands; the catalogue's default
    // flow steps in when either is missing.
    if (r.cycleIonLoad > 0.0 && r.theoreticalCapacity > 0.0)
        return;
    const double share = DefaultAnionVolume(in);
    if (!(share > 0.0))
        return;
    r.volumeTotal = RoundedVolume(share);
    ScaleCapacityAndFinish();
}

void CPMBSbaComponent::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBComponentResult& r = GetResult();
    // Rounded ahead of the base's second stage, so that what follows is worked out for the volume
    // actually filled.
    r.volumeTotal = RoundedVolume(r.volumeTotal);
    MBSbaComponent::CalculateSecondStage(in);
    const double given = GetConfig().initialCapacity;
    // A capacity entered by hand is kept. Otherwise it follows from the rounded volume: 400 eq on
    // 500 l give 0.8 eq/l. The figures below are then calculated again with it.
    r.operatingCapacity = given != 0.0 ? given : SafeDivide(r.cycleIonLoad, r.volumeTotal);
    CalculateSpecificLoads(m_input.wBrutto, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

void CPMBSacComponent::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    GetResult().volumeTotal = RoundedVolume(GetResult().volumeTotal);
    MBSacComponent::CalculateSecondStage(in);
}

CPMBSbaSiO2Component::CPMBSbaSiO2Component(std::shared_ptr<CPMBSbaComponentConfig> config,
                                           std::shared_ptr<CPMBSbaComponentResult> result)
    : MBSbaComponentSiO2(std::move(config), std::move(result))
{
}

// Returns 0 for a water without silica, even when a silica capacity was entered; otherwise the
// entered value goes before the model's.
double CPMBSbaSiO2Component::SilicaCapacity()
{
    const MBComponentConfig& c = GetConfig();
    if (!(SilicaMeql(m_input.liquid) > 0.0))
        return 0.0;
    return c.initialSilicaCapacity != 0.0 ? c.initialSilicaCapacity : ModelCapacity(m_config->secondCapacityModel);
}

void CPMBSbaSiO2Component::CalculateFirstStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    MBSbaComponentSiO2::CalculateFirstStage(in);
    const MBComponentConfig& c = GetConfig();
    const double capacity = c.initialCapacity != 0.0 ? c.initialCapacity : ModelCapacity(m_config->capacityModel);
    // A missing capacity stays 0 on the way into SpreadOver, which then sizes by flow alone.
    if (GetResult().cycleIonLoad > 0.0 && capacity > 0.0)
        return;
    const double share = DefaultAnionVolume(in);
    if (share > 0.0)
        SpreadOver(share, capacity, SilicaCapacity());
}

void CPMBSbaSiO2Component::CalculateSecondStage(const IEXComponent::IEXComponentCalculateInput& in)
{
    // The mixed bed's second stage takes the input and hands the silica model this water.
    MBSbaComponentSiO2::CalculateSecondStage(in);
    const MBComponentConfig& c = GetConfig();
    const double w = m_input.wBrutto, ia = m_input.ionLoad, s = SilicaMeql(m_input.liquid);
    const double silicaCapacity = SilicaCapacity();
    // The volume is fixed by now, so silica claims its part first and the other anions get the
    // rest. For 1000 m3 with 0.02 meq/l silica at 0.4 eq/l that is 50 l; of 300 l held, 250 l
    // remain, and a total load of 0.12 meq/l leaves them (0.12 - 0.02) * 1000 / 250 = 0.4 eq/l.
    const double silicaVolume = s > 0.0 ? SafeDivide(w * s, silicaCapacity) : 0.0;
    const double held = GetResult().volumeTotal;
    const double otherVolume = held - silicaVolume;
    const double otherCapacity = c.initialA3Sio2Capacity != 0.0 ? c.initialA3Sio2Capacity
                                 : otherVolume > 0.0            ? (ia - s) * w / otherVolume
                                                                : 0.0;
    MBComponentResult& r = GetResult();
    r.volSio2 = silicaVolume;
    // Silica may need more than the bed holds; the remainder is then negative and is shown as 0,
    // with a calculated capacity of 0 for the other anions.
    r.volA3 = std::max(otherVolume, 0.0);
    SpreadOver(held, otherCapacity, silicaCapacity);
}

// Takes the volume unrounded, because the capacities passed in belong to that volume and are
// converted to the rounded one here.
void CPMBSbaSiO2Component::SpreadOver(double volume, double otherCapacity, double silicaCapacity)
{
    MBComponentResult& r = GetResult();
    const MBComponentConfig& c = GetConfig();
    const double w = m_input.wBrutto;
    const double vol = RoundedVolume(volume);
    r.volumeTotal = vol;
    // Keeps the equivalents unchanged by the rounding: 0.4 eq/l on 290 l become about 0.387 eq/l
    // on 300 l. An entered capacity is not converted.
    r.operatingCapacityA3Sio2 =
        c.initialA3Sio2Capacity != 0.0 ? c.initialA3Sio2Capacity : SafeDivide(otherCapacity * volume, vol);
    r.operatingCapacitySio2 =
        c.initialSilicaCapacity != 0.0 ? c.initialSilicaCapacity : SafeDivide(silicaCapacity * volume, vol);
    r.operatingCapacity = c.initialCapacity != 0.0 ? c.initialCapacity : SafeDivide(w * m_input.ionLoad, vol);
    CalculateSpecificLoads(w, SilicaMgl(m_input.liquid));
    CalculateTotalCapacity();
    CalculateVolumeRange();
    CalculateBedHeights(true);
    CalculatePressureDrop();
}

CPMBCompartment::CPMBCompartment(std::shared_ptr<CPMBCompartmentConfig> config)
    : MBCompartment(config, std::make_shared<CPMBCompartmentResult>()), m_cpConfig(std::move(config))
{
}

void CPMBCompartment::CalculateComponents(double w, double q, double area, double velocity, const Liquid& liquid)
{
    // By position, component 0 is the cation resin and component 1 the anion resin. A config of
    // another type yields null and is treated as having no primary filter.
    auto* cation = m_components.empty() ? nullptr : dynamic_cast<CPMBSacComponentConfig*>(&m_components[0]->GetConfig());
    if (cation && m_cpConfig->usePrimaryCation)
    {
        const double leakage = cation->primaryLeakageMax;
        // Percent becomes a fraction: a leakage of 5 leaves the cation resin 0.05 of the cations.
        // The finite test is needed because clamp lets NaN through.
        m_cpConfig->cationLoadFactor = std::isfinite(leakage) ? std::clamp(leakage, 0.0, 100.0) / 100.0 : 0.0;
        const double credit = cation->primaryCapacityFactor * cation->primaryCapacity;
        cation->primaryCapacityThreshold = std::isfinite(credit) && credit > 0.0 ? credit : 0.0;
    }
    else
    {
        m_cpConfig->cationLoadFactor = 1.0;
        // Clears a credit left from an earlier calculation with a primary filter.
        if (cation)
            cation->primaryCapacityThreshold = 0.0;
    }
    // Both resins are needed from here on; the load factor and threshold above are updated even
    // for an incomplete bed.
    if (m_components.size() < 2)
        return;
    // One run of two passes: the design runs the bed's filter twice, and the cation resin's credit
    // of the primary capacity is judged on the volume the run before left.
    RunComponents(false, w, q, area, velocity, liquid);
    BalanceVolumes();
    RunComponents(true, w, q, area, velocity, liquid);
}

void CPMBCompartment::RunComponents(bool secondPass, double w, double q, double area, double velocity,
                                    const Liquid& liquid)
{
    const CPMBCompartmentConfig& c = *m_cpConfig;
    MBComponent& cation = *m_components[0];
    MBComponent& anion = *m_components[1];
    CPMbSbaComponentCalculateInput a;
    // Fills just the base part of the input; the fields of the derived type are set one by one
    // afterwards.
    static_cast<IEXComponent::IEXComponentCalculateInput&>(a) =
        MakeInput(w, q, area, velocity, liquid, liquid.a1 + liquid.a2);
    a.secondPass = secondPass;
    a.specificFlowRateDefault = c.specificFlowRateDefault;
    a.sacSbaRatio = c.ratioSacSba;
    if (secondPass)
        anion.CalculateSecondStage(a);
    else
        anion.CalculateFirstStage(a);
    CPMbSacComponentCalculateInput k;
    static_cast<IEXComponent::IEXComponentCalculateInput&>(k) =
        MakeInput(w, q, area, velocity, liquid, liquid.gsc * c.cationLoadFactor);
    // The reason the anion resin runs first: its volume from this same pass goes into the cation
    // resin's input.
    k.sbaVolume = anion.GetResult().volumeTotal;
    k.usePrimaryCation = c.usePrimaryCation;
    k.sacSbaRatio = c.ratioSacSba;
    k.secondPass = secondPass;
    if (secondPass)
        cation.CalculateSecondStage(k);
    else
        cation.CalculateFirstStage(k);
}

void CPMBSacComponent::SetPrimary(double leakagePercent, double capacity)
{
    CPMBSacComponentConfig& c = *m_cpConfig;
    // Out-of-range input is corrected silently: 150 becomes 100, -5 and NaN become 0.
    c.primaryLeakageMax = std::isfinite(leakagePercent) ? std::clamp(leakagePercent, 0.0, 100.0) : 0.0;
    c.primaryCapacity = std::isfinite(capacity) && capacity > 0.0 ? capacity : 0.0;
    const double factor = c.primaryCapacityFactor;
    // CalculateComponents derives this threshold again from the factor and capacity stored here,
    // so a change of the formula belongs in both places.
    c.primaryCapacityThreshold =
        c.primaryCapacity > 0.0 && std::isfinite(factor) && factor > 0.0 ? factor * c.primaryCapacity : 0.0;
}

void CPMBStep::SetPrimaryCationLeakage(double percent)
{
    const double p = std::isfinite(percent) ? std::clamp(percent, 0.0, 100.0) : 0.0;
    m_cpConfig->primaryLeakageMax = p;
    m_primaryAhead = true;
    for (const auto& filter : GetFilters())
        for (const auto& compartment : filter->GetCompartments())
        {
            // This factor alone would not last, since CalculateComponents overwrites it; with the
            // primary cation in use it does so from the resin's primaryLeakageMax, which is
            // therefore set below as well.
            compartment->GetConfig().cationLoadFactor = p / 100.0;
            auto& components = compartment->GetComponents();
            if (auto* cation = components.empty() ? nullptr
                                                  : dynamic_cast<CPMBSacComponentConfig*>(&components[0]->GetConfig()))
                cation->primaryLeakageMax = p;
        }
}

double CPMBStep::CationShare() const
{
    // Until a leakage has been set the bed carries the full cation load; a stored 0 afterwards
    // means none, which is why a flag and not the value decides.
    return m_primaryAhead ? m_cpConfig->primaryLeakageMax / 100.0 : 1.0;
}

void CPMBStep::SetStepGrossWater(double flow)
{
    m_cpResult->throughputVolume = flow * m_cpConfig->runTime;
}

void CPMBStep::CalculateStepMargins()
{
    CPMBStepResult& r = *m_cpResult;
    // Needs the throughput from SetStepGrossWater and the service volume beforehand. With 2400 m3
    // gross, 120 m3 service water and 24 h the net is 2280 m3, or 95 m3/h; a service volume above
    // the throughput gives negative figures.
    r.netVolume = r.throughputVolume - r.serviceVolume;
    r.netFlow = m_cpConfig->runTime > 0.0 ? r.netVolume / m_cpConfig->runTime : 0.0;
}

} // namespace iex::cp

/*
 * Sizes an ultrafiltration plant: from one given flow (raw, feed or net) it derives the module
 * count, the other two flows, flux and recovery. DesignBase holds the shared state and the three
 * calculations, while Design and DesignSeaWater add the cleaning chemicals and frequencies of
 * their water. Most setters store a value, renew the cycle duration if the value is part of it,
 * and then recalculate with the flow named by the caller held fixed. Each calculation passes the
 * module count to the backwash and ends by giving the maintenance cleaning its flow and injection
 * time.
 */
#include <vnmod_uf/UFDesign.h>
#include <vncore/KeptMasterCatalogue.h>

#include <vndb/MasterDatabase.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace uf
{

// Exactly 1.002 at 20 degrees and larger in colder water, about 1.52 at 5 degrees. The
// calculations divide the design flux by such a factor, so cold water needs more modules, and
// multiply the actual flux by it to normalize.
double TemperatureCorrectionFactor(double temperature)
{
    return std::exp((20.0 - temperature) * 3.056 / (temperature + 105.0)) * 1.002;
}

// Turns days between cleanings into cleanings per day, so 4 days become 0.25. Zero, negative,
// infinite and NaN intervals are refused, as their reciprocal would spoil the cleaning time and
// water sums.
double GuidelineFrequency(double intervalDays, const char* cleaning, const std::string& waterType)
{
    if (!std::isfinite(intervalDays) || intervalDays <= 0.0)
        throw std::invalid_argument(std::string("The master data holds no ") + cleaning +
                                    " maintenance cleaning interval for water type " + waterType +
                                    " at this turbidity and TSS");
    return 1.0 / intervalDays;
}

// Small plants are rounded up, since one missing module weighs heavily there: 10.2 becomes 11.
// Larger ones go to the nearest number, so 12.4 becomes 12, except for the named module type,
// where it becomes 13. The result is at least 1.
long RoundModuleCount(double n, const std::string& moduleName)
{
    double whole = 0.0;
    // With no filtration cycles in the day the filtrate per module is zero and the quotient
    // infinite; converting that to long would be undefined.
    if (!std::isfinite(n))
        return 1;
    if (moduleName == "UF80G-S2F" || n < 10.49)
        whole = std::ceil(n);
    else
        whole = std::round(n);
    return whole < 1.0 ? 1L : static_cast<long>(whole);
}

// The order matters: the backwash reads the stored membrane, the cycle duration reads the
// backwash, and the first calculation needs both as well as the cleaning object. The design starts
// from the raw flow.
DesignBase::DesignBase(DBObjects::UFMembrane membrane, double rawFlow, double temperature, double turbidity,
                       double tss, double toc, double productionDuration, DBObjects::Chemical hypochlorite,
                       std::unique_ptr<MaintenanceCleaningBase> maintenanceCleaning, long backwashLines,
                       double valvesOperationDuration)
    : m_state(std::make_unique<State>())
{
    m_state->m_rawFlowRate = rawFlow;
    m_state->m_temperature = temperature;
    m_state->m_dailyProductionDuration = productionDuration;
    m_state->m_membrane = std::move(membrane);
    m_state->m_maintenanceCleaning = std::move(maintenanceCleaning);
    m_state->m_designFlux = DesignFluxOf(turbidity, toc);
    // The worse of turbidity and TSS drives the backwash interval. The valve time is cut to whole
    // seconds, so 45.9 becomes 45.
    m_state->m_backwash = Backwash(m_state->m_membrane.backwashFlow, m_state->m_membrane.deadVolume, std::max(turbidity, tss), toc,
                          hypochlorite, backwashLines, static_cast<long>(valvesOperationDuration));
    UpdateCycleDuration();
    CalculateRaw();
}

DesignBase::DesignBase(DesignBase&& other) noexcept = default;

DesignBase::~DesignBase() = default;

// Seconds from one backwash to the next: filtration time plus the valve and backwash time shared
// out over the lines. With 40 minutes, 44 s of valves, 36 s of backwash and 2 lines it is 2400 +
// 80 / 2 = 2440. It is a stored value, so it must be renewed after a change to one of these parts
// and before the next calculation.
void DesignBase::UpdateCycleDuration()
{
    m_state->m_cycleDuration =
        m_state->m_backwash.GetFrequency() * 60.0 +
        (static_cast<double>(m_state->m_backwash.GetValvesOperationDuration()) + m_state->m_backwash.GetDurationPerLine()) /
            static_cast<double>(m_state->m_backwash.GetLines());
}

// Daily quantities of a single module, in m3. It also stores the cycles per day, which the
// calculations and SetModuleCount read afterwards; the method can be const because it writes
// through the state pointer.
DesignBase::DayQuantities DesignBase::BeginCalculation(bool withActualFlux) const
{
    DayQuantities q;
    q.fluxAtTemperature = m_state->m_designFlux / Tcf();
    const double cleaningHours = m_state->m_maintenanceCleaning->GetCleaningMinutesPerDay() / 60.0;
    // Cleaning time is taken off the production hours first: 24 h less 1 h at 2440 s per cycle
    // gives about 33.9 cycles. Cleaning longer than the production time gives zero cycles, not a
    // negative number.
    m_state->m_cyclesPerDay = std::max((m_state->m_dailyProductionDuration - cleaningHours) * 3600.0 / m_state->m_cycleDuration, 0.0);
    // The maximum above lets NaN and infinity through, for instance when the cycle duration is
    // zero.
    if (!std::isfinite(m_state->m_cyclesPerDay))
        m_state->m_cyclesPerDay = 0.0;
    const double flux = withActualFlux ? m_state->m_flux : q.fluxAtTemperature;
    // Minutes become hours and litres become m3. An area of 50, 40 minutes at a flux of 60 and 30
    // cycles give 50 * 40 * 0.001 * 30 = 60 m3 a day.
    q.grossFiltrate = static_cast<double>(m_state->m_membrane.area) * ((m_state->m_backwash.GetFrequency() / 60.0) * flux) *
                      0.001 * m_state->m_cyclesPerDay;
    // Only the time in which water flows counts: 36 s at 8 m3/h over 30 cycles is 2.4 m3.
    q.backwashWater = m_state->m_backwash.GetDurationPerLine() * m_state->m_membrane.backwashFlow / 3600.0 * m_state->m_cyclesPerDay;
    q.cleaningWater =
        m_state->m_maintenanceCleaning->GetCleaningWater(m_state->m_membrane.backwashFlow, m_state->m_backwash.GetDurationPerLine(),
                                                static_cast<double>(m_state->m_membrane.deadVolume) * 0.001);
    return q;
}

// Holds the raw flow fixed. It sizes at the temperature-corrected design flux, then works out the
// actual flux from the rounded module count.
void DesignBase::CalculateRaw() const
{
    const DayQuantities q = BeginCalculation(false);
    // Filtrate is spread over the production hours: 60 m3 in 24 h is 2.5 m3/h per module, so a raw
    // flow of 25 m3/h needs 10 modules.
    const double exact = m_state->m_rawFlowRate / (q.grossFiltrate / m_state->m_dailyProductionDuration);
    m_state->m_membraneElements = RoundModuleCount(exact, m_state->m_membrane.name);
    m_state->m_totalFilterSurface = m_state->m_membraneElements * static_cast<long>(m_state->m_membrane.area);
    // Uses the count before rounding, so this area isn't tied to whole modules.
    m_state->m_filterAreaForTypeDecision = static_cast<double>(m_state->m_membrane.area) * exact;
    m_state->m_dailyProductionDurationEffective = m_state->m_backwash.GetFrequency() * m_state->m_cyclesPerDay / 60.0;
    // Must come before CommonEnd, which reads the line flow that this call renews.
    m_state->m_backwash.SetNumberElements(m_state->m_membraneElements);
    // The day's raw water has to pass in the hours left for filtration. With 40 minutes and 30
    // cycles these are 20 h, so 25 m3/h over 24 h becomes a feed of 30 m3/h.
    m_state->m_feedFlowRate = m_state->m_rawFlowRate * m_state->m_dailyProductionDuration / m_state->m_dailyProductionDurationEffective;
    m_state->m_flux = m_state->m_feedFlowRate * 1000.0 / static_cast<double>(m_state->m_totalFilterSurface);
    m_state->m_fluxNormalized = Tcf() * m_state->m_flux;
    const double elements = static_cast<double>(m_state->m_membraneElements);
    // With 10 modules losing 2.4 m3 to backwash and 0.312 m3 to cleaning, 600 m3 a day leaves
    // 572.88 m3, a recovery of about 0.955.
    m_state->m_netFlowRatePerDay =
        m_state->m_rawFlowRate * m_state->m_dailyProductionDuration - elements * (q.cleaningWater + q.backwashWater);
    m_state->m_netFlowRate = m_state->m_netFlowRatePerDay / m_state->m_dailyProductionDuration;
    m_state->m_recovery = m_state->m_netFlowRate / m_state->m_rawFlowRate;
    CommonEnd();
}

// Holds the net flow fixed. A module counts with its filtrate less its own backwash and cleaning
// water, and the raw flow follows from the rounded count.
void DesignBase::CalculateNet()
{
    const DayQuantities q = BeginCalculation(false);
    const double losses = q.cleaningWater + q.backwashWater;
    const double exact = m_state->m_dailyProductionDuration * m_state->m_netFlowRate / (q.grossFiltrate - losses);
    m_state->m_membraneElements = RoundModuleCount(exact, m_state->m_membrane.name);
    m_state->m_totalFilterSurface = m_state->m_membraneElements * static_cast<long>(m_state->m_membrane.area);
    m_state->m_dailyProductionDurationEffective = m_state->m_backwash.GetFrequency() * m_state->m_cyclesPerDay / 60.0;
    m_state->m_backwash.SetNumberElements(m_state->m_membraneElements);
    const double elements = static_cast<double>(m_state->m_membraneElements);
    m_state->m_netFlowRatePerDay = m_state->m_netFlowRate * m_state->m_dailyProductionDuration;
    // The losses of all installed modules are added back: (10 * 2.712 + 572.88) / 24 gives a raw
    // flow of 25 m3/h. Feed flow, flux and recovery below depend on this value.
    m_state->m_rawFlowRate = (elements * losses + m_state->m_netFlowRatePerDay) / m_state->m_dailyProductionDuration;
    m_state->m_feedFlowRate = m_state->m_rawFlowRate * m_state->m_dailyProductionDuration / m_state->m_dailyProductionDurationEffective;
    m_state->m_flux = m_state->m_feedFlowRate * 1000.0 / static_cast<double>(m_state->m_totalFilterSurface);
    m_state->m_fluxNormalized = Tcf() * m_state->m_flux;
    m_state->m_recovery = m_state->m_netFlowRate / m_state->m_rawFlowRate;
    CommonEnd();
}

// Holds the feed flow fixed. Feed is the flow during filtration itself, so the module count
// follows from area and flux alone, and the cycles are needed only for the daily quantities.
void DesignBase::CalculateFeed() const
{
    const double fluxAtTemperature = m_state->m_designFlux / Tcf();
    const double cleaningHours = m_state->m_maintenanceCleaning->GetCleaningMinutesPerDay() / 60.0;
    m_state->m_cyclesPerDay = std::max((m_state->m_dailyProductionDuration - cleaningHours) * 3600.0 / m_state->m_cycleDuration, 0.0);
    if (!std::isfinite(m_state->m_cyclesPerDay))
        m_state->m_cyclesPerDay = 0.0;
    // A feed of 30 m3/h on modules of area 50 at a flux of 60 gives 30000 / 3000 = 10.
    const double exact = m_state->m_feedFlowRate * 1000.0 / (static_cast<double>(m_state->m_membrane.area) * fluxAtTemperature);
    m_state->m_membraneElements = RoundModuleCount(exact, m_state->m_membrane.name);
    m_state->m_totalFilterSurface = m_state->m_membraneElements * static_cast<long>(m_state->m_membrane.area);
    m_state->m_dailyProductionDurationEffective = m_state->m_backwash.GetFrequency() * m_state->m_cyclesPerDay / 60.0;
    m_state->m_backwash.SetNumberElements(m_state->m_membraneElements);
    m_state->m_flux = m_state->m_feedFlowRate * 1000.0 / static_cast<double>(m_state->m_totalFilterSurface);
    m_state->m_fluxNormalized = Tcf() * m_state->m_flux;
    // Repeated with the actual flux, because rounding the count has moved it away from the design
    // flux. It reads m_flux, so it can't run before the assignment above.
    const DayQuantities q = BeginCalculation(true);
    const double losses = q.cleaningWater + q.backwashWater;
    const double elements = static_cast<double>(m_state->m_membraneElements);
    m_state->m_netFlowRatePerDay = elements * (q.grossFiltrate - losses);
    m_state->m_netFlowRate = m_state->m_netFlowRatePerDay / m_state->m_dailyProductionDuration;
    m_state->m_rawFlowRate = (elements * losses + m_state->m_netFlowRatePerDay) / m_state->m_dailyProductionDuration;
    m_state->m_recovery = m_state->m_netFlowRate / m_state->m_rawFlowRate;
    CommonEnd();
}

// Both values come from results of the calculation (line flow, raw flow and module count), so this
// has to be its last step.
void DesignBase::CommonEnd() const
{
    m_state->m_maintenanceCleaning->SetFlow(0.4 * m_state->m_backwash.GetFlow());
    m_state->m_maintenanceCleaning->SetInjectionDuration(GetChemicalInjectionDurationMC());
}

// Names the flow that stays as given; the other two are overwritten. With a value outside the
// three cases nothing is recalculated, and the stored results stay as they were.
void DesignBase::CalculationBasedOnFeed(int flow)
{
    switch (flow)
    {
    case RAW_FLOW:
        CalculateRaw();
        break;
    case FEED_FLOW:
        CalculateFeed();
        break;
    case NET_FLOW:
        CalculateNet();
        break;
    default:
        break;
    }
}

// Flow per module in m3/h with a 20 % addition: 25 m3/h on 10 modules gives 3.
double DesignBase::GetMCBackwashFlow() const
{
    return m_state->m_rawFlowRate / static_cast<double>(m_state->m_membraneElements) * 1.2;
}

// Seconds to push one and a half dead volumes through a module; 3.6 turns m3/h into l/s. For 40 l
// at 3 m3/h it is 60 / 0.833 = 72 s.
double DesignBase::GetChemicalInjectionDurationMC() const
{
    return static_cast<double>(m_state->m_membrane.deadVolume) * 1.5 / (GetMCBackwashFlow() / 3.6);
}

double DesignBase::GetRejectedWaterMaintenance() const
{
    // Every module is cleaned, with the backwash time in which water flows (the valves move
    // none): the same cleaning water as the flow balance, so rejected water is raw - net.
    return static_cast<double>(m_state->m_membraneElements) *
           m_state->m_maintenanceCleaning->GetCleaningWater(m_state->m_membrane.backwashFlow, m_state->m_backwash.GetDurationPerLine(),
                                                   static_cast<double>(m_state->m_membrane.deadVolume) * 0.001);
}

double DesignBase::GetDailyCleaningChemical(double perLine) const
{
    // The dosing flow of a dilution is that of one line (its carrier flow is a line's flow), so
    // the plant uses it once per line, not once per module.
    return perLine * static_cast<double>(m_state->m_backwash.GetLines());
}

void DesignBase::SetRawFlowRate(double value) const
{
    m_state->m_rawFlowRate = value;
    CalculateRaw();
}

void DesignBase::SetFeedFlowRate(double value) const
{
    m_state->m_feedFlowRate = value;
    CalculateFeed();
}

void DesignBase::SetNetFlowRate(double value)
{
    m_state->m_netFlowRate = value;
    CalculateNet();
}

// Per day means per production day, so 572.88 m3 in 24 production hours becomes 23.87 m3/h.
void DesignBase::SetNetFlowRatePerDay(double value)
{
    m_state->m_netFlowRate = value / m_state->m_dailyProductionDuration;
    CalculateNet();
}

// Takes a chosen count as it is, without rounding, and rates the plant at the present raw flow.
// The count lasts until the next calculation, which puts its own in its place.
void DesignBase::SetModuleCount(long count)
{
    m_state->m_membraneElements = count;
    m_state->m_backwash.SetNumberElements(count);
    const double n = static_cast<double>(count);
    m_state->m_totalFilterSurface = static_cast<long>(m_state->m_membrane.area) * count;
    // The cleaning flow of a line: the flow per module times the modules of the line.
    m_state->m_maintenanceCleaning->SetFlow(m_state->m_rawFlowRate * 1.2 / static_cast<double>(m_state->m_backwash.GetLines()));
    // The injection pushes the dead volume through a module at its new share of the flow.
    m_state->m_maintenanceCleaning->SetInjectionDuration(GetChemicalInjectionDurationMC());
    // Uses the cycles and filtration hours of the last calculation. The new count must already be
    // in both this state and the backwash, as the two loss terms read it from there.
    const double production = m_state->m_rawFlowRate * m_state->m_dailyProductionDurationEffective -
                              (m_state->m_backwash.RejectedForBackwash(m_state->m_cyclesPerDay) + GetRejectedWaterMaintenance());
    m_state->m_flux = m_state->m_rawFlowRate * 1000.0 / (static_cast<double>(m_state->m_membrane.area) * n);
    m_state->m_fluxNormalized = Tcf() * m_state->m_flux;
    m_state->m_recovery = production / (m_state->m_rawFlowRate * m_state->m_dailyProductionDurationEffective);
}

void DesignBase::SetDesignTemperatur(double value, DesignFlow flow)
{
    m_state->m_temperature = value;
    m_state->m_fluxNormalized = Tcf() * m_state->m_flux;
    CalculationBasedOnFeed(flow);
}

// The production hours change the number of cycles in a day but not the length of one, so the
// cycle duration needs no update.
void DesignBase::SetProductionDuration(double value, DesignFlow flow)
{
    m_state->m_dailyProductionDuration = value;
    CalculationBasedOnFeed(flow);
}

void DesignBase::SetLines(long value, DesignFlow flow)
{
    m_state->m_backwash.SetNumberLines(value);
    // Lines, valve operation and the backwash duration are parts of every filtration cycle.
    UpdateCycleDuration();
    CalculationBasedOnFeed(flow);
}

// The value is in minutes between backwashes: a larger one means fewer backwashes.
void DesignBase::SetBackwashFrequency(double value, DesignFlow flow)
{
    m_state->m_backwash.SetFrequency(value);
    UpdateCycleDuration();
    CalculationBasedOnFeed(flow);
}

void DesignBase::SetBWHypoConcentration(double value, DesignFlow flow)
{
    m_state->m_backwash.SetHypoAppliedConcentration(value);
    CalculationBasedOnFeed(flow);
}

void DesignBase::SetBWValvesOperationDuration(long value, DesignFlow flow)
{
    m_state->m_backwash.SetValvesOperationDuration(value);
    UpdateCycleDuration();
    CalculationBasedOnFeed(flow);
}

void DesignBase::SetBackwashesAfterMaintenanceCleaning(long value, DesignFlow flow)
{
    m_state->m_maintenanceCleaning->SetBackwashesAfterCleaning(value);
    CalculationBasedOnFeed(flow);
}

void DesignBase::SetMcDuration(double value, DesignFlow flow)
{
    m_state->m_maintenanceCleaning->SetInjectionDuration(value);
    CalculationBasedOnFeed(flow);
}

// A new membrane changes the backwash duration and with it the cycle, so the backwash must be
// updated before UpdateCycleDuration and that before the calculation.
void DesignBase::SetMembraneType(DBObjects::UFMembrane membrane, DesignFlow flow)
{
    m_state->m_membrane = std::move(membrane);
    m_state->m_backwash.SetMembraneSpecification(m_state->m_membrane.backwashFlow, m_state->m_membrane.deadVolume);
    m_state->m_maintenanceCleaning->SetFlow(m_state->m_membrane.backwashFlow);
    m_state->m_maintenanceCleaning->SetInjectionDuration(GetChemicalInjectionDurationMC());
    UpdateCycleDuration();
    CalculationBasedOnFeed(flow);
}

// Doesn't recalculate: the callers first set the cleaning frequencies too, so that one calculation
// sees the whole new water quality.
void DesignBase::SetWaterQualityForBackwash(double turbidity, double tss, double toc)
{
    m_state->m_backwash.SetWaterQuality(std::max(turbidity, tss), toc);
    UpdateCycleDuration();
}

// Tests the same maximum that is used later, so a turbidity of zero passes as long as TSS is above
// zero.
void DesignBase::CheckWaterQualityForBackwash(double turbidity, double tss, double toc)
{
    Backwash::CheckWaterQuality(std::max(turbidity, tss), toc);
}

// Fresh water ------------------------------------------------------------------------------------

Design::Design(const DesignInit& init, const MaintenanceCleaningInit& cleaning)
    : Design(init.membrane, init.rawFlow, init.temperature, init.turbidity, init.tss, init.toc,
             init.productionDuration, init.hypochlorite, cleaning, init.backwashLines,
             init.valvesOperationDuration)
{
}

// The base class is constructed first and takes over the cleaning object; the cell then keeps a
// typed pointer to it. The downcast holds because this constructor itself created a
// MaintenanceCleaning, so a change of that type has to be made in both places.
Design::Design(DBObjects::UFMembrane membrane, double rawFlow, double temperature, double turbidity,
               double tss, double toc, double productionDuration, DBObjects::Chemical hypochlorite,
               MaintenanceCleaningInit cleaning, long backwashLines, double valvesOperationDuration)
    : DesignBase(std::move(membrane), rawFlow, temperature, turbidity, tss, toc, productionDuration,
                 hypochlorite, std::make_unique<MaintenanceCleaning>(cleaning), backwashLines,
                 valvesOperationDuration),
      m_cell(std::make_unique<Cell>(Cell{static_cast<MaintenanceCleaning*>(GetMaintenanceCleaning())}))
{
}

void Design::SetMCHypoChemcial(DBObjects::Chemical chemical, DesignFlow flow)
{
    Cleaning().SetHypoChemical(chemical);
    CalculationBasedOnFeed(flow);
}

void Design::SetWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                             const std::string& waterType)
{
    // A refused water quality is told before a missing catalogue interval; either leaves the
    // design as it was.
    CheckWaterQualityForBackwash(turbidity, tss, toc);
    const auto [acidInterval, baseInterval] =
        KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyAcidBasic(waterType, turbidity, tss);
    // Both intervals are converted before the first write, since either conversion can throw.
    const double acid = GuidelineFrequency(acidInterval, "acid", waterType);
    const double base = GuidelineFrequency(baseInterval, "base", waterType);
    SetWaterQualityForBackwash(turbidity, tss, toc);
    Cleaning().SetAcidFrequency(acid);
    Cleaning().SetBaseFrequency(base);
    CalculationBasedOnFeed(flow);
}

// Hypochlorite is used in two places, in maintenance cleaning and in the regular backwashes; acid
// and base count for cleaning alone.
double Design::GetDailyHypo() const
{
    return GetDailyCleaningChemical(Cleaning().GetDailyHypoAmount()) + GetDailyHypoForBackwash();
}

double Design::GetDailyAcid() const
{
    return GetDailyCleaningChemical(Cleaning().GetDailyAcidAmount());
}

double Design::GetDailyBasic() const
{
    return GetDailyCleaningChemical(Cleaning().GetDailyBaseAmount());
}

void Design::SetMCAcidChemcial(DBObjects::Chemical chemical, DesignFlow flow)
{
    Cleaning().SetAcidChemical(chemical);
    CalculationBasedOnFeed(flow);
}

void Design::SetMCBasicChemcial(DBObjects::Chemical chemical, DesignFlow flow)
{
    Cleaning().SetBaseChemical(chemical);
    CalculationBasedOnFeed(flow);
}

void Design::SetMCAcidFrequency(double perDay, DesignFlow flow)
{
    Cleaning().SetAcidFrequency(perDay);
    CalculationBasedOnFeed(flow);
}

void Design::SetMCBasicFrequency(double perDay, DesignFlow flow)
{
    Cleaning().SetBaseFrequency(perDay);
    CalculationBasedOnFeed(flow);
}

// Seawater ---------------------------------------------------------------------------------------

DesignSeaWater::DesignSeaWater(const DesignInit& init, const MaintenanceCleaningInit& cleaning)
    : DesignSeaWater(init.membrane, init.rawFlow, init.temperature, init.turbidity, init.tss, init.toc,
                     init.productionDuration, init.hypochlorite, cleaning, init.backwashLines,
                     init.valvesOperationDuration)
{
}

// Same construction as Design, but with the seawater cleaning object, and the cast has to match
// that type.
DesignSeaWater::DesignSeaWater(DBObjects::UFMembrane membrane, double rawFlow, double temperature,
                               double turbidity, double tss, double toc, double productionDuration,
                               DBObjects::Chemical hypochlorite, MaintenanceCleaningInit cleaning,
                               long backwashLines, double valvesOperationDuration)
    : DesignBase(std::move(membrane), rawFlow, temperature, turbidity, tss, toc, productionDuration,
                 hypochlorite, std::make_unique<MaintenanceCleaningSeaWater>(cleaning), backwashLines,
                 valvesOperationDuration),
      m_cell(std::make_unique<Cell>(Cell{static_cast<MaintenanceCleaningSeaWater*>(GetMaintenanceCleaning())}))
{
}

void DesignSeaWater::SetMCHypoChemcial(DBObjects::Chemical chemical, DesignFlow flow)
{
    Cleaning().SetHypoChemical(chemical);
    CalculationBasedOnFeed(flow);
}

// Seawater looks up a single interval, for hypochlorite. Check, lookup and conversion, which can
// throw, come before the writes here as well.
void DesignSeaWater::SetWaterQuality(double turbidity, double tss, double toc, DesignFlow flow,
                                     const std::string& waterType)
{
    CheckWaterQualityForBackwash(turbidity, tss, toc);
    const double interval =
        KeptMasterCatalogue::UF_GetMaintenanceCleaningFrequencyChlorine(waterType, turbidity, tss);
    const double hypo = GuidelineFrequency(interval, "hypochlorite", waterType);
    SetWaterQualityForBackwash(turbidity, tss, toc);
    Cleaning().SetHypoFrequency(hypo);
    CalculationBasedOnFeed(flow);
}

double DesignSeaWater::GetDailyHypo() const
{
    return GetDailyCleaningChemical(Cleaning().GetDailyHypoAmount()) + GetDailyHypoForBackwash();
}

void DesignSeaWater::SetMCHypoFrequency(double perDay, DesignFlow flow)
{
    Cleaning().SetHypoFrequency(perDay);
    CalculationBasedOnFeed(flow);
}

} // namespace uf

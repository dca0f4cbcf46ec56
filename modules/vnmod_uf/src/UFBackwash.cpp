/*
 * Works out how often an ultrafiltration plant is backwashed, how long a backwash lasts, the water
 * and hypochlorite it takes, and what maintenance cleaning uses. Water quality gives the
 * filtration time between backwashes, the membrane data give the backwash duration, and the
 * element and line counts give the flow of a line, from which the dosing follows. Backwash and
 * Dilution store derived values beside their inputs, so a setter must rerun the update step that
 * depends on what it changed. A cleaning group hands flow, injection duration and lines down to
 * its dilutions, and the base class sums over its groups.
 */
#include <vnmod_uf/UFDesign.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace uf
{

namespace
{
// Organic load shortens the filtration time by 2 % per unit of TOC: a TOC of 10 gives 0.8. From 20
// upwards the floor of 0.6 holds, so the factor can't fall to zero or below.
double TocFactor(double toc)
{
    return std::max(0.6, 1.0 - 0.02 * toc);
}
void RequireCycles(double cyclesPerDay)
{
    if (cyclesPerDay < 0.0)
        throw std::invalid_argument("Cycles per day must not be negative");
}
} // namespace

BackwashFrequency::BackwashFrequency(double turbidity, double toc)
    : m_frequency(CalculateFrequency(turbidity, toc))
{
}

void BackwashFrequency::SetWaterQuality(double turbidity, double toc)
{
    m_frequency = CalculateFrequency(turbidity, toc);
}

// The result is the filtration time in minutes between two backwashes, not a count per day;
// DesignBase multiplies it by 60 to get seconds. Turbidity 1 with TOC 10 gives 44.704 * 0.8, about
// 35.8 minutes.
double BackwashFrequency::CalculateFrequency(double turbidity, double toc)
{
    double base = 0.0;
    // Zero and negative turbidity are caught first because the power and logarithm below have no
    // finite value at zero.
    if (turbidity <= 0.0)
        base = 0.0;
    else if (turbidity <= 1.0)
        base = 44.704 * std::pow(turbidity, -0.192);
    else if (turbidity <= 25.0)
        base = 44.971 - 3.139 * std::log(turbidity);
    else
        base = 37.5 - 0.1 * turbidity;
    return TocFactor(toc) * base;
}

// Inputs and derived values together. Flows are in m3/h, dead volume in litres, durations in
// seconds. The counts start at 1 so that the division of elements by lines is defined before a
// setter has run.
struct Backwash::State
{
    long deadVolume = 0;
    double backwashFlowPerElement = 0.0;
    double flow = 0.0;
    long lines = 1;
    long elements = 1;
    double durationPerLine = 0.0;
    long valvesOperationDuration = 0;
    BackwashFrequency frequency;
    double elementsPerLine = 1.0;
    DBObjects::Chemical hypochlorite;
    double hypochloriteAmount = 0.0;
    double hypochloriteFlow = 0.0;
};

Backwash::Backwash() : m_state(std::make_unique<State>())
{
}

// Only the duration is derived here. The line flow and the hypochlorite figures stay zero until
// SetNumberElements or SetNumberLines runs, which DesignBase does through its first calculation.
Backwash::Backwash(double backwashFlow, long deadVolume, double turbidity, double toc,
                   DBObjects::Chemical hypochlorite, long lines, long valvesOperationDuration)
    : m_state(std::make_unique<State>())
{
    State& s = *m_state;
    s.deadVolume = deadVolume;
    s.backwashFlowPerElement = backwashFlow;
    s.lines = lines;
    s.valvesOperationDuration = valvesOperationDuration;
    s.frequency = BackwashFrequency(turbidity, toc);
    s.hypochlorite = std::move(hypochlorite);
    UpdateDuration();
}

// Moving and destroying are defined here, after State, because the owning pointer needs the
// complete type to delete it. A moved-from object has no state left and must be assigned to before
// its methods are called again.
Backwash::Backwash(Backwash&& other) noexcept = default;

Backwash& Backwash::operator=(Backwash&& other) noexcept = default;

Backwash::~Backwash() = default;

void Backwash::UpdateDuration()
{
    // Twice the module's dead volume (l) at the module's backwash flow (l/s).
    const double litres = static_cast<double>(2 * m_state->deadVolume);
    // The factor 1000 / 3600 turns m3/h into l/s. A dead volume of 40 l at 8 m3/h gives 80 / 2.222
    // = 36 s. The number of lines has no part in it.
    m_state->durationPerLine = litres / (m_state->backwashFlowPerElement * 1000.0 / 3600.0);
}

void Backwash::UpdateFlows()
{
    State& s = *m_state;
    // Both counts are converted before dividing, so 5 elements in 2 lines give 2.5 per line and
    // not 2.
    s.elementsPerLine = static_cast<double>(s.elements) / static_cast<double>(s.lines);
    s.flow = s.elementsPerLine * s.backwashFlowPerElement;
    UpdateHypochlorite();
}

// Reads the line flow and the duration, so it has to run after either has been renewed.
void Backwash::UpdateHypochlorite()
{
    State& s = *m_state;
    // Active substance per volume of the delivered solution: the percentage as a fraction times
    // the density. When it is zero, as with a chemical that has no data, the dosing flow becomes
    // zero instead of a division by zero.
    const double delivered = s.hypochlorite.concentrationAsDeliveredProzent * 0.01 * s.hypochlorite.density;
    s.hypochloriteFlow = delivered > 0.0 ? s.hypochlorite.concentrationAsApplied * s.flow / delivered : 0.0;
    // Dosing covers half of the backwash time, and the amount is that of one backwash of all
    // lines. With 36 s, a dosing flow of 1 and 2 lines it is 36 * 0.5 * 1 * 2 / 3600 = 0.01.
    s.hypochloriteAmount = s.durationPerLine * 0.5 * s.hypochloriteFlow * static_cast<double>(s.lines) / 3600.0;
}

// Renews the duration only. The line flow and hypochlorite figures take up the new membrane at the
// next SetNumberElements or SetNumberLines, so a caller has to follow with one of them.
void Backwash::SetMembraneSpecification(double backwashFlow, long deadVolume)
{
    if (backwashFlow <= 0.0)
        throw std::invalid_argument("Backwash flow must be greater than zero");
    if (deadVolume <= 0)
        throw std::invalid_argument("Dead volume must be greater than zero");
    m_state->backwashFlowPerElement = backwashFlow;
    m_state->deadVolume = deadVolume;
    UpdateDuration();
}

void Backwash::SetNumberElements(long elements)
{
    if (elements <= 0)
        throw std::invalid_argument("Number of elements must be greater than zero");
    m_state->elements = elements;
    UpdateFlows();
}

void Backwash::SetNumberLines(long lines)
{
    if (lines <= 0)
        throw std::invalid_argument("Number of lines must be greater than zero");
    m_state->lines = lines;
    UpdateFlows();
}

// Replaces the value derived from water quality; the next SetWaterQuality derives it afresh and
// drops this one.
void Backwash::SetFrequency(double frequency)
{
    if (frequency <= 0.0)
        throw std::invalid_argument("Backwash frequency must be greater than zero");
    m_state->frequency.SetFrequency(frequency);
}

// Needs no object state, so a caller can test values before changing anything.
void Backwash::CheckWaterQuality(double turbidity, double toc)
{
    if (turbidity <= 0.0)
        throw std::invalid_argument("Turbidity must be greater than zero");
    if (toc < 0.0)
        throw std::invalid_argument("TOC must not be negative");
}

void Backwash::SetWaterQuality(double turbidity, double toc)
{
    CheckWaterQuality(turbidity, toc);
    m_state->frequency.SetWaterQuality(turbidity, toc);
}

void Backwash::SetHypoSpecification(DBObjects::Chemical hypochlorite)
{
    m_state->hypochlorite = std::move(hypochlorite);
    UpdateHypochlorite();
}

void Backwash::SetHypoAppliedConcentration(double concentration)
{
    if (concentration < 0.0)
        throw std::invalid_argument("Concentration must not be negative");
    m_state->hypochlorite.concentrationAsApplied = concentration;
    UpdateHypochlorite();
}

void Backwash::SetValvesOperationDuration(long seconds)
{
    m_state->valvesOperationDuration = seconds;
}

double Backwash::GetDurationPerLine() const
{
    return m_state->durationPerLine;
}

double Backwash::GetTotalDurationPerLine() const
{
    return static_cast<double>(m_state->valvesOperationDuration) + m_state->durationPerLine;
}

double Backwash::GetFlow() const
{
    return m_state->flow;
}

double Backwash::GetFrequency() const
{
    return m_state->frequency.Frequency();
}

long Backwash::GetLines() const
{
    return m_state->lines;
}

long Backwash::GetValvesOperationDuration() const
{
    return m_state->valvesOperationDuration;
}

double Backwash::GetQuantityPerLine() const
{
    return m_state->elementsPerLine;
}

double Backwash::GetHypochloriteFlow() const
{
    return m_state->hypochloriteFlow;
}

double Backwash::GetHypochloriteAmount() const
{
    return m_state->hypochloriteAmount;
}

const DBObjects::Chemical& Backwash::GetHypochlorite() const
{
    return m_state->hypochlorite;
}

// Hours per day in which backwash water flows, the lines being washed one after another: 48 cycles
// of 36 s on 2 lines give 0.96 h. Valve time isn't included.
double Backwash::GetDurationEffective(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    return cyclesPerDay * m_state->durationPerLine * static_cast<double>(m_state->lines) / 3600.0;
}

double Backwash::HypochloritePerDay(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    // The stored amount already covers all lines, so it must not be multiplied by them again.
    return m_state->hypochloriteAmount * cyclesPerDay;
}

double Backwash::RejectedForBackwash(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    const State& s = *m_state;
    return cyclesPerDay * s.durationPerLine * static_cast<double>(s.lines) / 3600.0 *
           (s.elementsPerLine * s.backwashFlowPerElement);
}

// Maintenance cleaning -----------------------------------------------------------------------------

Dilution::Dilution() = default;

Dilution::Dilution(DBObjects::Chemical chemical, double flow, double injectionDuration, long lines)
{
    m_state.chemical = std::move(chemical);
    m_state.flow = flow;
    m_state.injectionDuration = injectionDuration;
    m_state.lines = lines;
    UpdateDilutionFlow();
}

// Dosing flow that brings the carrier flow to the applied concentration. Consumption is built on
// it, so it is renewed in the same step.
void Dilution::UpdateDilutionFlow()
{
    State& s = m_state;
    s.dilutionFlow = s.flow * s.chemical.concentrationAsApplied /
                     (s.chemical.concentrationAsDeliveredProzent * 0.01 * s.chemical.density);
    UpdateConsumption();
}

void Dilution::UpdateConsumption()
{
    State& s = m_state;
    s.consumption = s.dilutionFlow * s.injectionDuration * static_cast<double>(s.lines) / 3600.0;
}

void Dilution::SetChemical(DBObjects::Chemical chemical)
{
    m_state.chemical = std::move(chemical);
    UpdateDilutionFlow();
}

void Dilution::SetFlow(double flow)
{
    m_state.flow = flow;
    UpdateDilutionFlow();
}

// Time and lines affect the consumption but not the dosing flow, so the shorter update is enough
// here and in SetLines.
void Dilution::SetInjectionDuration(double seconds)
{
    m_state.injectionDuration = seconds;
    UpdateConsumption();
}

void Dilution::SetLines(long lines)
{
    m_state.lines = lines;
    UpdateConsumption();
}

MaintenanceCleaningGroup::MaintenanceCleaningGroup(Dilution dilution, double frequency, double duration)
    : m_frequency(frequency), m_duration(duration)
{
    m_dilutions.push_back(std::move(dilution));
}

MaintenanceCleaningGroup::MaintenanceCleaningGroup(std::vector<Dilution> dilutions, double frequency,
                                                   double duration)
    : m_frequency(frequency), m_duration(duration),
      m_dilutions(std::move(dilutions))
{
}

void MaintenanceCleaningGroup::SetFlow(double flow)
{
    for (auto& d : m_dilutions)
        d.SetFlow(flow);
}

void MaintenanceCleaningGroup::SetInjectionDuration(double seconds)
{
    for (auto& d : m_dilutions)
        d.SetInjectionDuration(seconds);
}

void MaintenanceCleaningGroup::SetLines(long lines)
{
    for (auto& d : m_dilutions)
        d.SetLines(lines);
}

void MaintenanceCleaningBase::SetFlow(double flow)
{
    for (auto& g : m_init.groups)
        g.SetFlow(flow);
}

void MaintenanceCleaningBase::SetInjectionDuration(double seconds)
{
    for (auto& g : m_init.groups)
        g.SetInjectionDuration(seconds);
}

// Frequency is per day and duration in minutes: one cleaning a day of 30 minutes plus one every
// second day of 60 minutes gives 60.
double MaintenanceCleaningBase::GetCleaningMinutesPerDay() const
{
    double minutes = 0.0;
    for (const auto& g : m_init.groups)
        minutes += g.GetFrequency() * g.GetDuration();
    return minutes;
}

double MaintenanceCleaningBase::GetCleaningWater(double backwashFlow, double backwashDuration,
                                                 double deadVolume) const
{
    // Per module and day: the dead volume drained with its chemical plus the rinsing backwashes.
    // The designs multiply it by the module count, which already covers every line.
    double frequencySum = 0.0;
    for (const auto& g : m_init.groups)
        frequencySum += g.GetFrequency();
    // Dead volume must come in m3 here, though the membrane data hold litres. For 0.04 m3, two
    // backwashes of 36 s at 8 m3/h and 1.5 cleanings a day: (0.048 + 0.16) * 1.5 = 0.312 m3.
    return (deadVolume * 1.2 + static_cast<double>(m_init.backwashesAfterCleaning) *
                                   (backwashFlow * backwashDuration) / 3600.0) *
           frequencySum;
}

} // namespace uf

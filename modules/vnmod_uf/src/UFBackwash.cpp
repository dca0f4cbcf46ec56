#include <vnmod_uf/UFDesign.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace uf
{

namespace
{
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

double BackwashFrequency::CalculateFrequency(double turbidity, double toc)
{
    double base = 0.0;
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

Backwash::Backwash(double backwashFlow, long deadVolume, double turbidity, double toc,
                   DBObjects::Chemical hypochlorite, long lines, long valvesOperationDuration)
    : m_deadVolume(deadVolume), m_backwashFlowPerElement(backwashFlow), m_lines(lines),
      m_valvesOperationDuration(valvesOperationDuration), m_frequency(turbidity, toc),
      m_hypochlorite(hypochlorite)
{
    UpdateDuration();
}

void Backwash::UpdateDuration()
{
    // Twice the module's dead volume (l) at the module's backwash flow (l/s).
    const double litres = static_cast<double>(2 * m_deadVolume);
    m_durationPerLine = litres / (m_backwashFlowPerElement * 1000.0 / 3600.0);
}

void Backwash::UpdateFlows()
{
    m_elementsPerLine = static_cast<double>(m_elements) / static_cast<double>(m_lines);
    m_flow = m_elementsPerLine * m_backwashFlowPerElement;
    UpdateHypochlorite();
}

void Backwash::UpdateHypochlorite()
{
    const double delivered = m_hypochlorite.concentrationAsDeliveredProzent * 0.01 * m_hypochlorite.density;
    m_hypochloriteFlow = delivered > 0.0 ? m_hypochlorite.concentrationAsApplied * m_flow / delivered : 0.0;
    m_hypochloriteAmount =
        m_durationPerLine * 0.5 * m_hypochloriteFlow * static_cast<double>(m_lines) / 3600.0;
}

void Backwash::SetMembraneSpecification(double backwashFlow, long deadVolume)
{
    if (backwashFlow <= 0.0)
        throw std::invalid_argument("Backwash flow must be greater than zero");
    if (deadVolume <= 0)
        throw std::invalid_argument("Dead volume must be greater than zero");
    m_backwashFlowPerElement = backwashFlow;
    m_deadVolume = deadVolume;
    UpdateDuration();
}

void Backwash::SetNumberElements(long elements)
{
    if (elements <= 0)
        throw std::invalid_argument("Number of elements must be greater than zero");
    m_elements = elements;
    UpdateFlows();
}

void Backwash::SetNumberLines(long lines)
{
    if (lines <= 0)
        throw std::invalid_argument("Number of lines must be greater than zero");
    m_lines = lines;
    UpdateFlows();
}

void Backwash::SetFrequency(double frequency)
{
    if (frequency <= 0.0)
        throw std::invalid_argument("Backwash frequency must be greater than zero");
    m_frequency.SetFrequency(frequency);
}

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
    m_frequency.SetWaterQuality(turbidity, toc);
}

void Backwash::SetHypoSpecification(DBObjects::Chemical hypochlorite)
{
    m_hypochlorite = hypochlorite;
    UpdateHypochlorite();
}

void Backwash::SetHypoAppliedConcentration(double concentration)
{
    if (concentration < 0.0)
        throw std::invalid_argument("Concentration must not be negative");
    m_hypochlorite.concentrationAsApplied = concentration;
    UpdateHypochlorite();
}

double Backwash::GetDurationEffective(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    return cyclesPerDay * m_durationPerLine * static_cast<double>(m_lines) / 3600.0;
}

double Backwash::HypochloritePerDay(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    return m_hypochloriteAmount * cyclesPerDay;
}

double Backwash::RejectedForBackwash(double cyclesPerDay) const
{
    RequireCycles(cyclesPerDay);
    return cyclesPerDay * m_durationPerLine * static_cast<double>(m_lines) / 3600.0 *
           (m_elementsPerLine * m_backwashFlowPerElement);
}

// Maintenance cleaning -----------------------------------------------------------------------------

Dilution::Dilution(DBObjects::Chemical chemical, double flow, double injectionDuration, long lines)
    : m_chemical(chemical), m_flow(flow), m_injectionDuration(injectionDuration), m_lines(lines)
{
    UpdateDilutionFlow();
}

void Dilution::UpdateDilutionFlow()
{
    m_dilutionFlow = m_flow * m_chemical.concentrationAsApplied /
                     (m_chemical.concentrationAsDeliveredProzent * 0.01 * m_chemical.density);
    UpdateConsumption();
}

void Dilution::UpdateConsumption()
{
    m_consumption = m_dilutionFlow * m_injectionDuration * static_cast<double>(m_lines) / 3600.0;
}

void Dilution::SetChemical(DBObjects::Chemical chemical)
{
    m_chemical = chemical;
    UpdateDilutionFlow();
}

void Dilution::SetFlow(double flow)
{
    m_flow = flow;
    UpdateDilutionFlow();
}

void Dilution::SetInjectionDuration(double seconds)
{
    m_injectionDuration = seconds;
    UpdateConsumption();
}

void Dilution::SetLines(long lines)
{
    m_lines = lines;
    UpdateConsumption();
}

MaintenanceCleaningGroup::MaintenanceCleaningGroup(Dilution dilution, double frequency, double duration)
    : m_frequency(frequency), m_duration(duration), m_dilutions{std::move(dilution)}
{
}

MaintenanceCleaningGroup::MaintenanceCleaningGroup(std::vector<Dilution> dilutions, double frequency,
                                                   double duration)
    : m_frequency(frequency), m_duration(duration), m_dilutions(std::move(dilutions))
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
    return (deadVolume * 1.2 + static_cast<double>(m_init.backwashesAfterCleaning) *
                                   (backwashFlow * backwashDuration) / 3600.0) *
           frequencySum;
}

} // namespace uf

/*
 * Computes pressure drop and bed expansion over velocity for one condition, and the legend text
 * for it. A condition is either a water temperature or a pair whose first part carries a viscosity
 * in cP as the Celsius value of a Temperature, and whose second part is the temperature in °C.
 */
#include <vnbase/curves/CurveCalculations.h>

#include <vncore/NumberConverter.h>

#include <cmath>
#include <fmt/format.h>

namespace curve_calculations {

namespace {
std::string Format2(double value)
{
    return NumberConverter::GetInstance('.', ',').FormatFixed(value, 2, true);
}

// For c = 1 and v = 10 this gives 10 * (0.9 + 0.033 + 0.004) = 9.37.
double BaseDrop(double c, double v)
{
    return c * v * (0.9 + 0.0033 * v + 4e-5 * std::pow(v, 2.0));
}

double Celsius(const Temperature& t)
{
    return t.ConvertTo(Temperature::Celsius).value;
}
} // namespace

// Gives about 1.00 at 20 °C: 0.02939 * exp(507.88 / 143.85).
double WaterViscosity(double celsius)
{
    return 0.02939 * std::exp(507.88 / (celsius + 273.15 - 149.3));
}

double PressureDrop::operator()(double velocity, const Condition& condition) const
{
    const double base = BaseDrop(m_coefficient, velocity);
    if (const auto* water = std::get_if<Temperature>(&condition))
        return base * 1.364 * std::exp(-0.0207 * water->GetCelsius());
    const auto& liquid = std::get<ViscosityAndTemperature>(condition);
    const double mu = Celsius(liquid.first);
    const double t = liquid.second;
    // The temperature factor is about 1 at 15 °C. The viscosity ratio then scales the water
    // result, so twice water's viscosity doubles the drop.
    return base * 1.364 * std::exp(-0.0207 * t) * mu / WaterViscosity(t);
}

double BedExpansion::operator()(double velocity, const Condition& condition) const
{
    if (const auto* water = std::get_if<Temperature>(&condition))
        return 100.0 * m_expansion.GetExpansion(velocity, *water);
    std::get<ViscosityAndTemperature>(condition); // a condition without an alternative throws
    return 0.0;
}

std::string LegendText(const Condition& condition)
{
    if (const auto* water = std::get_if<Temperature>(&condition))
        return fmt::format("{} {} ", Format2(water->GetCelsius()), "\xC2\xB0" "C");
    const auto& liquid = std::get<ViscosityAndTemperature>(condition);
    return fmt::format("{} cP, {} {} ", Format2(Celsius(liquid.first)), Format2(liquid.second), "\xC2\xB0" "C");
}

} // namespace curve_calculations

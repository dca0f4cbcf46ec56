#pragma once

#include <vncore/Temperature.h>
#include <vncommon/report/BedExpansionI.h>

#include <functional>
#include <string>
#include <utility>
#include <variant>

namespace curve_calculations {

// A viscosity in cP; the chart panel hands it over in a Temperature record with the Celsius code.
using Viscosity = Temperature;
// Other liquid: (viscosity as a Celsius-coded value, temperature in degrees Celsius).
using ViscosityAndTemperature = std::pair<Temperature, double>;
// A condition of a resin curve: water at a temperature, or another liquid.
using Condition = std::variant<std::monostate, Temperature, ViscosityAndTemperature>;

// Pressure drop of a resin bed against the linear velocity for one condition, scaled by the
// resin's coefficient from the master data.
class PressureDrop {
public:
    explicit PressureDrop(double coefficient) : m_coefficient(coefficient) {}
    // Throws std::bad_variant_access for a condition without a recorded alternative.
    double operator()(double velocity, const Condition& condition) const;

private:
    double m_coefficient;
};

// Bed expansion of a resin bed during backwash against the linear velocity, in percent, from the
// resin's bed-expansion object, which the chart model owns. Another liquid expands nothing here:
// the chart offers bed expansion for water only.
class BedExpansion {
public:
    explicit BedExpansion(const BedExpansionI& expansion) : m_expansion(expansion) {}
    // Throws std::bad_variant_access for a condition without a recorded alternative.
    double operator()(double velocity, const Condition& condition) const;

private:
    const BedExpansionI& m_expansion;
};

using PressureDropFunction = std::function<double(double, const Condition&)>;

// Viscosity of water (cP) at a temperature in degrees Celsius by the Vogel equation.
double WaterViscosity(double celsius);

// Legend texts of a condition (UTF-8, ending in a space).
std::string LegendText(const Condition& condition);

} // namespace curve_calculations

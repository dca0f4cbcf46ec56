/*
 * Turns a formula of linear velocity into a bed expansion fraction, corrected for the viscosity of
 * water relative to 20 °C. The expression is built only when the constructor receives a formula,
 * so the methods test m_formula before they use either.
 */
#include <vncommon/report/BedExpansionByFunction.h>

#include <vncore/MathExpression.h>
#include <vncore/Temperature.h>

#include <fmt/format.h>

#include <cmath>

namespace
{
// Vogel equation for the viscosity of water: mu(T) = A * exp(B / (T + 273.15 - C)).
constexpr double kVogelA = 0.02939;
constexpr double kVogelB = 507.88;
constexpr double kVogelC = 149.3;
constexpr double kCelsiusToKelvin = 273.15;
constexpr double kExponentAt20C = 3.5306221758776513; // B / (20 + 273.15 - C)
constexpr double kPercent = 0.01;
} // namespace

BedExpansionByFunction::BedExpansionByFunction(vndb::Expected<DBObjects::MathExpressionFormula> formula)
    : m_formula(std::move(formula))
{
    if (m_formula.has_value())
        m_expression.emplace(m_formula.value());
}

double BedExpansionByFunction::GetExpansion(double linearVelocity, const Temperature& temperature) const
{
    if (!m_formula.has_value())
        return 0.0;
    const double expansion = m_expression->Evaluate(linearVelocity) * kPercent;
    // Written as a negated comparison so that NaN also ends here; `expansion <= 0.0` would let it
    // through.
    if (!(expansion > 0.0))
        return 0.0;
    const double celsius = temperature.GetCelsius();
    const double viscosity = kVogelA * std::exp(kVogelB / (celsius + kCelsiusToKelvin - kVogelC));
    const double viscosityAt20 = kVogelA * std::exp(kExponentAt20C);
    // The factor is 1 at 20 °C, so a formula result of 50 gives 0.5 there, and more in colder
    // water.
    return expansion * viscosity / viscosityAt20;
}

std::string BedExpansionByFunction::GetCoefficientText() const
{
    if (!m_formula.has_value())
        return "N/A";
    const auto& a = m_formula.value().a;
    // A non-zero a[0] yields an empty text, distinct from the "N/A" of a missing formula.
    if (a[0] != 0.0)
        return std::string();
    return fmt::format("{}", a[1]);
}

bool BedExpansionByFunction::IsValid() const
{
    return m_formula.has_value();
}

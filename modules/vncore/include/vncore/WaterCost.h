#pragma once
// Cost of the water an ion-exchange plant delivers: the capital is paid back as an annuity over
// the plant life and spread over the net water of a year; the operating cost of a cycle is spread
// over the net water of that cycle. Both then relate to the same cubic metre the customer gets,
// and the annual operating cost is the operating cost per m3 times that same yearly volume.

#include <cmath>

namespace watercost
{

// Capital recovery factor: the yearly payment that repays one unit of capital with interest over
// the plant life. Without interest the capital is spread evenly over the years; 0 when the plant
// life is not positive or the rate is not meaningful (-100 % or less).
inline double AnnuityFactor(double interestPercent, double plantLifeYears)
{
    if (!(plantLifeYears > 0.0) || !std::isfinite(interestPercent) || !std::isfinite(plantLifeYears))
        return 0.0;
    const double i = interestPercent / 100.0;
    if (!(1.0 + i > 0.0))
        return 0.0;
    if (std::abs(i) < 1e-12)
        return 1.0 / plantLifeYears;
    const double q = std::pow(1.0 + i, plantLifeYears);
    const double f = i * q / (q - 1.0);
    return std::isfinite(f) ? f : 0.0;
}

struct CycleFigures
{
    double capitalTotal = 0.0;    // currency
    double operatingTotal = 0.0;  // currency per cycle
    double grossPerCycle = 0.0;   // m3 of water treated in one cycle
    double netPerCycle = 0.0;     // m3 of that delivered (gross less own water)
    double grossFlow = 0.0;       // m3/h while the plant runs
    double interestPercent = 0.0; // % per year
    double plantLifeYears = 0.0;
};

struct PerUnit
{
    double cyclesPerYear = 0.0;
    double yearlyNetProduction = 0.0; // m3/a
    double capital = 0.0;             // currency per net m3
    double operating = 0.0;           // currency per net m3
    double total = 0.0;               // currency per net m3
    double annualOperatingCost = 0.0; // currency per year
};

// The plant runs the whole year at its gross flow: the cycles of a year are the gross water of a
// year over the gross water of one cycle. Every quotient is 0 when its divisor is not positive.
inline PerUnit CostPerNetCubicMetre(const CycleFigures& f)
{
    auto over = [](double a, double b) { return b > 0.0 && std::isfinite(b) ? a / b : 0.0; };
    PerUnit r;
    r.cyclesPerYear = over(f.grossFlow * 24.0 * 365.0, f.grossPerCycle);
    r.yearlyNetProduction = f.netPerCycle > 0.0 ? r.cyclesPerYear * f.netPerCycle : 0.0;
    r.operating = over(f.operatingTotal, f.netPerCycle);
    r.capital = over(f.capitalTotal * AnnuityFactor(f.interestPercent, f.plantLifeYears), r.yearlyNetProduction);
    r.total = r.capital + r.operating;
    r.annualOperatingCost = r.operating * r.yearlyNetProduction;
    return r;
}

} // namespace watercost

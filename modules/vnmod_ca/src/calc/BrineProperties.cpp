#include <vnmod_ca/BrineProperties.h>

#include <algorithm>
#include <cmath>

namespace ca
{

const std::vector<BrinePoint>& BrineTable()
{
    // Handbook values of aqueous NaCl at 20 degC.
    static const std::vector<BrinePoint> table = {
        {0.0, 0.9982, 1.002},  {2.0, 1.0125, 1.036},  {4.0, 1.0268, 1.070},  {6.0, 1.0413, 1.108},
        {8.0, 1.0559, 1.148},  {10.0, 1.0707, 1.193}, {12.0, 1.0857, 1.244}, {14.0, 1.1008, 1.300},
        {16.0, 1.1162, 1.365}, {18.0, 1.1319, 1.438}, {20.0, 1.1478, 1.520}, {22.0, 1.1640, 1.612},
        {24.0, 1.1804, 1.715}, {26.0, 1.1972, 1.830},
    };
    return table;
}

double WaterViscosity(double celsius)
{
    return 0.02939 * std::exp(507.88 / (celsius + 273.15 - 149.3));
}

double WaterDensity(double celsius)
{
    // Thiesen-type fit of the density of air-free water, good to 1e-4 over 0..100 degC.
    const double t = celsius;
    return 1.0 - (t + 288.9414) / (508929.2 * (t + 68.12963)) * (t - 3.9863) * (t - 3.9863);
}

namespace
{

double Clamp(double v, double lo, double hi)
{
    return std::min(std::max(v, lo), hi);
}

// Linear interpolation of one column of the table over the mass percent.
template <class Get> double Interpolate(double massPercent, Get get)
{
    const auto& t = BrineTable();
    const double w = Clamp(massPercent, t.front().massPercent, t.back().massPercent);
    for (std::size_t i = 1; i < t.size(); ++i)
    {
        if (w <= t[i].massPercent)
        {
            const double f = (w - t[i - 1].massPercent) / (t[i].massPercent - t[i - 1].massPercent);
            return get(t[i - 1]) + f * (get(t[i]) - get(t[i - 1]));
        }
    }
    return get(t.back());
}

} // namespace

double BrineGramsPerLitre(double massPercent)
{
    const double rho = Interpolate(massPercent, [](const BrinePoint& p) { return p.density20; });
    return Clamp(massPercent, 0.0, BrineTable().back().massPercent) * rho * 10.0;
}

double BrineMassPercent(double gramsPerLitre)
{
    // g/l grows strictly with the mass percent: bisection over the table's range, to well below
    // the table's own accuracy.
    const double top = BrineTable().back().massPercent;
    if (!(gramsPerLitre > 0.0))
        return 0.0;
    if (gramsPerLitre >= BrineGramsPerLitre(top))
        return top;
    double lo = 0.0, hi = top;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = 0.5 * (lo + hi);
        (BrineGramsPerLitre(mid) < gramsPerLitre ? lo : hi) = mid;
    }
    return 0.5 * (lo + hi);
}

double BrineDensity(double gramsPerLitre, double celsius)
{
    if (!std::isfinite(gramsPerLitre) || !std::isfinite(celsius))
        return 0.0;
    const double t = Clamp(celsius, 0.0, 100.0);
    const double w = BrineMassPercent(gramsPerLitre);
    const double excess = Interpolate(w, [](const BrinePoint& p) { return p.density20; }) - WaterDensity(20.0);
    // The salt's share of the density shrinks a little with warming (about 0.12 % per kelvin).
    return WaterDensity(t) + excess * (1.0 - 0.0012 * (t - 20.0));
}

double BrineViscosity(double gramsPerLitre, double celsius)
{
    if (!std::isfinite(gramsPerLitre) || !std::isfinite(celsius))
        return 0.0;
    const double t = Clamp(celsius, 0.0, 100.0);
    const double w = BrineMassPercent(gramsPerLitre);
    // The viscosity relative to water hardly changes with temperature for NaCl solutions.
    const double relative = Interpolate(w, [](const BrinePoint& p) { return p.viscosity20; }) / WaterViscosity(20.0);
    return WaterViscosity(t) * relative;
}

double MgPerLitreToPpm(double mgPerLitre, double density)
{
    return density > 0.0 ? mgPerLitre / density : 0.0;
}

} // namespace ca

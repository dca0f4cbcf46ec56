#include <vnmod_sd/SDDesign.h>

#include <cmath>

namespace
{
double PK1(double T)
{
    return 356.3094 + 0.06091964 * T - 21834.37 / T - 126.8339 * std::log10(T) + 1684915.0 / (T * T);
}
double PK2(double T)
{
    return 107.8871 + 0.032522849 * T - 5151.79 / T - 38.92561 * std::log10(T) + 563713.9 / (T * T);
}
// log10 of the ion product of water at T (K) and salinity S (g/l).
double LogKw(double T, double S)
{
    const double ln = std::sqrt(S) * (118.67 / T - 5.977 + 1.0495 * std::log(T)) + 148.96502 - 13847.26 / T -
                      23.6521 * std::log(T) - 0.01615 * S;
    return ln / std::log(10.0);
}
} // namespace

void CalculateCarbonateEquilibrium(Ions& ions, double t, double& ph)
{
    const double T = t + 273.15;
    ions.co3.value = 0.0;
    double tds = ions.CalculateTds();
    if (ions.hco3.value > 0.0 && ions.co2.value > 0.0)
    {
        for (int pass = 0; pass < 2; ++pass)
        {
            tds = ions.CalculateTds();
            const double r = std::sqrt(ions.CalculateIonicStrength());
            const double g = 0.5 * r / (1.4 * r + 1.0);
            const double K1 = std::pow(10.0, -(PK1(T) - g)), K2 = std::pow(10.0, -(PK2(T) - g));
            const double before = ions.co3.value;
            ions.hPlus.value = K1 * 1000.0 * ions.co2.value / ions.hco3.value;
            ph = -std::log10(ions.hPlus.value / 1000.0);
            ions.co3.value = ions.hco3.value * 2.0 * (K2 * 1000.0) / ions.hPlus.value;
            if (!(std::abs(ions.co3.value - before) > 1e-6))
                break;
        }
    }
    ions.ohMinus.value = std::pow(10.0, ph + LogKw(T, tds / 1000.0)) * 1000.0;
}

void ApplyDecarbonation(Ions& ions, double t, double X, double& ph)
{
    if (!(X > 0.0 && ions.co2.value > 0.0 && X < ions.co2.value))
        return;
    const double T = t + 273.15;
    ions.co2.value = X;
    const double CT = ions.co3.value * 0.5 + ions.hco3.value + X;
    const double tds = ions.CalculateTds();
    const double r = std::sqrt(ions.CalculateIonicStrength());
    const double K1 = std::pow(10.0, -(PK1(T) - 0.5 * r / (1.0 + 1.4 * r)));
    const double K2 = std::pow(10.0, -(PK2(T) - 2.0 * r / (1.0 + 1.4 * r)));
    const double D = X - CT;
    if (D == 0.0)
        return; // all carbon is CO2: no carbonate left to speciate
    const double P = X * K1 / D, Q = X * K1 * K2 / D;
    const double H = std::sqrt(P * P / 4.0 - Q) - P / 2.0;
    if (!(H > 0.0) || !std::isfinite(H))
        return;
    ions.hPlus.value = H * 1000.0;
    ph = -std::log10(H);
    ions.ohMinus.value = std::pow(10.0, ph + LogKw(T, tds / 1000.0)) * 1000.0;
    ions.hco3.value = K1 * 1000.0 * X / ions.hPlus.value;
    ions.co3.value = ions.hco3.value * 2.0 * (K2 * 1000.0) / ions.hPlus.value;
}

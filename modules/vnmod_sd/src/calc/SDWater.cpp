#include <vnmod_sd/SDDesign.h>

#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <cmath>

namespace
{
// The activity terms of the carbonic-acid constants, with r = sqrt(I) / (1 + 1.4 sqrt(I)):
// the carbonate equilibrium of the product takes 0.5 r on both constants, the decarbonation
// 0.5 r on the first and 2 r on the second.
double KAt(double pK, double factor, double ionicStrength)
{
    return std::pow(10.0, -(pK - factor * CarbonicAcidActivityRoot(ionicStrength)));
}
// log10 of the ion product of water at T (K) and salinity S (g/l).
double LogKw(double T, double S)
{
    return LnIonProductOfWater(T, S) / std::log(10.0);
}
} // namespace

void CalculateCarbonateEquilibrium(Ions& ions, double t, double& ph)
{
    const double T = t + 273.15;
    ions.co3.value = 0.0;
    double tds = ions.CalculateTds();
    if (ions.hco3.value > 0.0 && ions.co2.value > 0.0)
    {
        const double kw = std::pow(10.0, LogKw(T, 0.0));
        for (int pass = 0; pass < 2; ++pass)
        {
            tds = ions.CalculateTds();
            const double i = ions.CalculateIonicStrength();
            const double K1 = KAt(CarbonicAcidPK1(T), 0.5, i), K2 = KAt(CarbonicAcidPK2(T), 0.5, i);
            const double before = ions.co3.value;
            // Bounded by the hydrogen of the CO2 alone, which a small rh.init beside the CO2 of
            // the dealkalization would exceed.
            ions.hPlus.value = 1000.0 * HydrogenBoundedByCo2Alone(K1 * ions.co2.value / ions.hco3.value, K1,
                                                                  ions.co2.value, kw);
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
    const double i = ions.CalculateIonicStrength();
    const double K1 = KAt(CarbonicAcidPK1(T), 0.5, i);
    const double K2 = KAt(CarbonicAcidPK2(T), 2.0, i);
    const double D = X - CT;
    if (D == 0.0)
        return; // all carbon is CO2: no carbonate left to speciate
    const double P = X * K1 / D, Q = X * K1 * K2 / D;
    double H = std::sqrt(P * P / 4.0 - Q) - P / 2.0;
    if (!(H > 0.0) || !std::isfinite(H))
        return;
    // Where the bicarbonate is too scarce for the root (above the hydrogen of the CO2 alone),
    // that hydrogen, the bicarbonate and carbonate keeping CT - X: the decarbonator takes out
    // CO2 down to X and moves no other carbon.
    const double bounded = HydrogenBoundedByCo2Alone(H, K1, X, std::pow(10.0, LogKw(T, 0.0)));
    ions.hPlus.value = bounded * 1000.0;
    ph = -std::log10(bounded);
    ions.ohMinus.value = std::pow(10.0, ph + LogKw(T, tds / 1000.0)) * 1000.0;
    ions.hco3.value = bounded != H ? (CT - X) / (1.0 + K2 / bounded) : K1 * 1000.0 * X / ions.hPlus.value;
    ions.co3.value = ions.hco3.value * 2.0 * (K2 * 1000.0) / ions.hPlus.value;
}

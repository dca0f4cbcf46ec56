/*
 * Predicts how close a membrane concentrate comes to precipitating sparingly soluble salts.
 * Calculate first checks its inputs through Validate, then moves the feed to the target pH at
 * constant total carbon and takes the chemical dose from the change in alkalinity. The dosed water
 * is concentrated by recovery and salt passage, its carbonate equilibrium is solved again, and the
 * concentrate's pH, saturation indices and saturation percentages follow from that. Ion arithmetic
 * runs in meq/l, with mg/l values taken where a formula needs them.
 */
#include <vnvoziengine/VOZIScaling.h>

#include <vncore/IonTable.h>
#include <vncore/Liquid.h>
#include <vnroengine/MembraneIons.h>

#include <cmath>
#include <stdexcept>

double ConvertMeqlToMgl(const std::string& key, double meql)
{
    return IonTable::Instance().MeqlToMgl(meql, key);
}

std::string VOZIScaling::Validate() const
{
    // The negated comparisons also reject NaN. Calculate takes the logarithm of the temperature
    // and raises t / 25 to fractional powers, so zero and negative values cannot pass.
    if (!(temperature > 0.0) || !std::isfinite(temperature))
        return "The scaling temperature must lie above 0 °C.";
    // 100 % is excluded because the concentration factor divides by 1 - recovery / 100.
    if (!(recovery < 100.0) || !(recovery >= 0.0))
        return "The scaling recovery must lie at or above 0 % and below 100 %.";
    if (!(saltPassage >= 0.0))
        return "The salt passage must not be negative.";
    // At pH 0 the target hydrogen alone is 1000 meq/l, all of it counted as dose.
    if (!(targetPh > 0.0 && targetPh < 14.0))
        return "The pH to which the feed is adjusted must lie above 0 and below 14.";
    return {};
}

VOZIScalingResult VOZIScaling::Calculate() const
{
    const std::string reason = Validate();
    if (!reason.empty())
        throw std::invalid_argument(reason);
    const double t = temperature;
    const double tk = t + 273.15;

    // Alkalinity with unit-checked arithmetic: mixed units are an error, not a wrong number.
    const IonValue a0v = ions.hco3 + ions.co3 + ions.b + ions.ohMinus - ions.hPlus;
    const double a0 = a0v.value;
    const double ionic = ions.CalculateIonicStrength();
    // Hydrogen in meq/l, the unit of the ions: pH 7 gives 0.0001.
    const double h = std::pow(10.0, -targetPh) * 1000.0;
    const double lt = std::log10(tk);
    const double pk1 = 356.3094 + 0.06091964 * tk - 21834.37 / tk - 126.8339 * lt + 1684915.0 / (tk * tk);
    const double pk2 = 107.8871 + 0.03252849 * tk - 5151.79 / tk - 38.92561 * lt + 563713.9 / (tk * tk);
    const double s = std::sqrt(std::max(0.0, ionic));
    // The ionic strength term lowers pK1, and pK2 four times as much, so saltier water dissociates
    // further.
    const double k1 = std::pow(10.0, -(pk1 - 0.5 * s / (1.0 + 1.4 * s)));
    const double k2 = std::pow(10.0, -(pk2 - 2.0 * s / (1.0 + 1.4 * s)));
    const double sal = tds / 1000.0;
    const double lnKw = LnIonProductOfWater(tk, sal);
    const double oh = 1000.0 * std::pow(10.0, targetPh + lnKw / std::log(10.0));

    // Carbonate carries two charges, so its meq/l are halved to count carbon in mmol/l.
    const double ct = ions.co3.value / 2.0 + ions.hco3.value + ions.co2.value;
    const double co2t = ct / (1.0 + 1000.0 * k1 / h + 1e6 * k1 * k2 / (h * h));
    const double hco3t = 1000.0 * k1 * co2t / h;
    const double co3t = 2.0 * 1000.0 * k2 * hco3t / h;
    // Boron enters both alkalinities unchanged and cancels out of the dose.
    const double a1 = co3t + hco3t + ions.b.value + oh - h;
    double dose = std::fabs(a0 - a1);

    VOZIScalingResult r;
    Ions d = ions;
    d.co3.value = co3t;
    d.hco3.value = hco3t;
    const double ctd = co3t / 2.0 + hco3t + co2t;
    if (chemical == "H2SO4")
        d.so4.value += dose;
    else if (chemical == "HCl")
        d.cl.value += dose;
    else if (chemical == "NaOH")
        d.na.value += dose;
    else
        dose = 0.0;
    r.dosing = dose * chemicalFactor * 1000.0;

    // Concentrate: rejected ions concentrate by the volume factor, the passing share leaves.
    // Ionic carbon is concentrated; carbon dioxide passes the membrane unchanged.
    Ions c = ConcentrateIons(d, recovery, saltPassage);
    // Both percentages multiply, hence 1e-4: recovery 75 and salt passage 2 give 0.985 / 0.25, so
    // ionic carbon rises 3.94 times.
    const double ctc = (ctd - co2t) * (1.0 - recovery * saltPassage * 1e-4) / (1.0 - recovery * 0.01) + co2t;
    c.SolveCarbonateEquilibrium(tk, co2t, ctc);

    const Ions cm = c.ToMgl();
    r.hco3 = cm.hco3.value;
    r.co3 = cm.co3.value;
    r.co2 = ConvertMeqlToMgl("co2", co2t);
    const double tdsc = c.CalculateTds();
    const double ic = c.CalculateIonicStrength();
    const double sic = std::sqrt(std::max(0.0, ic));
    // Hydrogen follows from the first dissociation step, with K1 corrected anew for the
    // concentrate's ionic strength. Without bicarbonate the target pH stands in.
    const double hc = c.hco3.value > 0.0
                          ? 1000.0 * co2t * std::pow(10.0, -(pk1 - 0.5 * sic / (1.0 + 1.4 * sic))) / c.hco3.value
                          : h;
    r.ph = -std::log10(hc / 1000.0);
    if (!(ic >= 0.0)) {
        // Only negative concentrations give a negative ionic strength: such a water has no index
        // (the logarithm of the Stiff and Davis term alone would fail while the rest went on).
        r.lsi = r.sdsi = r.caso4 = r.baso4 = r.srso4 = r.sio2 = r.caf2 = r.ca3po42 = std::nan("");
        return r;
    }

    const double caCaco3 = cm.ca.value / 0.4004396043560795;
    // Both logarithms need positive arguments; otherwise the two indices keep their initial
    // values.
    if (cm.ca.value > 0.0 && cm.hco3.value > 0.0) {
        const double alkCaco3 = cm.hco3.value * 0.5 / 0.6096513138175642;
        const double pca = 5.0 - 0.4343 * std::log(caCaco3);
        const double palk = 4.8 - 0.45 * std::log(alkCaco3);
        r.lsi = r.ph - pca - palk - (0.03742 * std::log(tdsc) - 0.0209 * t + 2.5);
        const double l = std::log(ic);
        const double k = 3.78342 + 0.16781 * l - 0.26411 * l * l - 0.1029 * l * l * l - 0.01124 * l * l * l * l -
                         0.01221 * t - 0.0001316 * t * t;
        r.sdsi = r.ph - pca - palk - k;
    }
    if (ic > 0.0) {
        // 2.5e-7 is (1/2000) squared, turning two divalent ions from meq/l to mol/l. The
        // temperature factor is 1 at 25 °C.
        r.caso4 = 100.0 * 2.5e-7 * c.ca.value * c.so4.value / (0.0018 * std::pow(t / 25.0, 0.152) * std::pow(ic, 0.75));
        r.baso4 = 100.0 * 2.5e-7 * c.ba.value * c.so4.value / (6.7e-9 * std::pow(t / 25.0, 0.625) * std::pow(ic, 0.79));
        r.srso4 = 100.0 * 2.5e-7 * c.sr.value * c.so4.value / (1.3e-5 * std::pow(t / 25.0, 0.147) * std::pow(ic, 0.76));
        r.caf2 = 100.0 * 5.0 * c.ca.value * c.f.value * c.f.value * (0.7002964 * std::log(ic) + 3.32138) /
                 std::pow(t / 25.0, 0.152);
    }
    // The silica limit's pH factor is 1 from 7 to 8 and meets both branches there without a jump;
    // pH 6 gives 1.1.
    double f = 1.0;
    if (r.ph < 7.0)
        f = 1.7 - 0.1 * r.ph;
    else if (r.ph >= 8.0)
        f = 1.125 * r.ph - 8.0;
    r.sio2 = 100.0 * cm.sio2.value / (2.0 * t + 65.0) / f;
    if (cm.ca.value > 0.0 && cm.po4.value > 0.0)
        r.ca3po42 = r.ph - (11.755 - std::log10(caCaco3) - std::log10(cm.po4.value) - 2.0 * std::log10(t)) / 0.65;
    return r;
}

/*
 * Estimates how close a liquid's concentrate comes to scaling once its feed is brought to a target
 * pH. CalculateScaling reads the stored analysis and scaling inputs, splits the carbonate species
 * anew at that pH, derives the chemical dose, concentrates the ions and writes pH, indices and
 * saturations back to the same liquid's details. The order matters, because the concentrate's pH
 * enters the carbonate, silica and phosphate figures. Ions are held in meq/l, with an mg/l copy
 * where a formula needs it.
 */
#include <vnmod_ro/ROLiquids.h>
#include <vnmod_ro/ROProject.h>

#include "RODetailHelpers.h"

#include <vnproject/groups/DetailUtility.h>

#include <vndb/MasterDatabase.h>

#include <vnroengine/MembraneChemistry.h>
#include <vnroengine/MembraneIons.h>

#include <vncore/IonTable.h>
#include <vncore/Ions.h>
#include <vncore/Liquid.h>

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace {

// The second dissociation constant of carbonic acid as this estimate has always formed it.
double ScalingPK2(double tk)
{
    return 107.8871 + 0.03252849 * tk - 5151.79 / tk - 38.92561 * std::log10(tk) + 563713.9 / (tk * tk);
}

} // namespace

// The water chemistry's own hydroxide: the dosing and degassing steps and this estimate take the
// same ion product of water.
double HydroxideFromPh(double temperatureKelvin, double tds, double ph)
{
    return HydroxideFromIonProduct(temperatureKelvin, tds, ph);
}

void ROProject::CalculateScaling(int liquidId)
{
    Ions f = DetailUtility::LoadMeqlIonsFromDetailList(GetLiquidDetails(liquidId));
    // Folded in before the copy is taken, so f and a both start from the sums and the dose is
    // added on top of them.
    f.na.value += f.naPlus.value;
    f.cl.value += f.clPlus.value;
    Ions a = f;

    const auto value = [&](const char* name) { return ro_detail::Number(LiquidDetail(name, liquidId)); };
    const double h = value("liquid/h.plus.meql");
    const double oh = value("liquid/oh.minus.meql");
    const double co2 = value("liquid/co2.meql");
    const double tds = value("liquid/tds");
    const double ionicStrength = value("liquid/ionic.strength");
    const double recovery = value("scaling/recovery.rate");
    const double saltPassage = value("scaling/salt.passage");
    const double t = value("scaling/temperature");
    const double phTarget = value("scaling/ph.adjusted");
    const std::string chemical = LiquidDetail("scaling/chemical", liquidId).GetStdStringValue();
    const double tk = t + 273.15;
    // Written as a negated range so that NaN is refused as well as 0 and 14 themselves.
    if (!(phTarget > 0.0 && phTarget < 14.0))
        throw std::invalid_argument(fmt::format(
            "The pH to which the feed is adjusted ({}) must lie above 0 and below 14.", phTarget));

    const double alkalinity = f.hco3.value + f.co3.value + f.b.value + oh - h;
    const double ht = 1000.0 * std::pow(10.0, -phTarget);
    const double pk1 = CarbonicAcidPK1(tk);
    const double pk2 = ScalingPK2(tk);
    const double r = CarbonicAcidActivityRoot(ionicStrength);
    const double k1 = std::pow(10.0, -(pk1 - 0.5 * r));
    const double k2 = std::pow(10.0, -(pk2 - 2.0 * r));
    // Kw times 10^pH: the same hydroxide as HydroxideFromPh, but 10^(pH + log10 Kw) rounds
    // differently in the last digits, and the stored dose of an alkaline target would move.
    const double oht = 1000.0 * std::exp(LnIonProductOfWater(tk, tds / 1000.0)) * std::pow(10.0, phTarget);

    // Carbon in mmol/l: carbonate carries two charges, so its meq/l are halved here and doubled
    // again in co3t. The total stays fixed while the target pH decides how it splits into CO2,
    // bicarbonate and carbonate. At pH 7, ht is 1000 * 10^-7 = 0.0001 mmol/l.
    const double totalCarbonate = 0.5 * f.co3.value + f.hco3.value + co2;
    const double co2t = totalCarbonate / (1.0 + 1000.0 * k1 / ht + 1.0e6 * k1 * k2 / (ht * ht));
    const double hco3t = 1000.0 * k1 * co2t / ht;
    const double co3t = 2.0 * 1000.0 * k2 * hco3t / ht;
    a.hco3.value = hco3t;
    a.co3.value = co3t;

    // The gap in alkalinity between the feed and the adjusted water, as a positive amount for acid
    // and base alike: 3 meq/l before and 2 after give 1.
    double dose = std::fabs(alkalinity - (co3t + hco3t + f.b.value + oht - ht));
    double molar = 1.0;
    if (chemical == "H2SO4") {
        molar = MasterDatabase::GetRegMol("RO", chemical);
        a.so4.value = f.so4.value + dose;
    } else if (chemical == "HCl") {
        molar = MasterDatabase::GetRegMol("RO", chemical);
        a.cl.value = f.cl.value + dose;
    } else if (chemical == "NaOH") {
        molar = MasterDatabase::GetRegMol("RO", chemical);
        a.na.value = f.na.value + dose;
    } else {
        // Any other chemical name stores a dose of 0 and adds no ion, though the carbonate split
        // at the target pH remains.
        dose = 0.0;
    }
    LiquidDetail("scaling/dosing", liquidId).SetValue(molar * dose * 1000.0);

    const Ions c = ConcentrateIons(a, recovery, saltPassage);
    const Ions cm = c.ToMgl();
    const IonTable& table = IonTable::Instance();
    LiquidDetail("scaling/hco3", liquidId).SetValue(cm.hco3.value);
    LiquidDetail("scaling/co3", liquidId).SetValue(cm.co3.value);
    LiquidDetail("scaling/co2", liquidId).SetValue(table.MeqlToMgl(co2t, "co2"));

    const double tdsC = c.CalculateTds();
    const double ic = c.CalculateIonicStrength();
    const double k1c = std::pow(10.0, -(pk1 - 0.5 * CarbonicAcidActivityRoot(ic)));
    // CO2 is carried over unconcentrated, so more bicarbonate in the concentrate means a lower hc
    // and a higher pH. Without bicarbonate the target pH is kept.
    const double hc = c.hco3.value > 0.0 ? 1000.0 * k1c * co2t / c.hco3.value : ht;
    const double phc = -std::log10(hc / 1000.0);
    LiquidDetail("scaling/ph", liquidId).SetValue(phc);

    // Mass fractions against calcium carbonate, about 0.40 and 0.61. Dividing by them restates
    // mg/l as calcium carbonate: 80 mg/l of calcium becomes about 200, and 122 mg/l of
    // bicarbonate, halved for its single charge, about 100.
    const double fca = table.GetMolarMass("ca") / (table.GetMolarMass("co3") + table.GetMolarMass("ca"));
    const double fhco3 = table.GetMolarMass("hco3") / (table.GetMolarMass("co3") + table.GetMolarMass("ca"));
    // Without calcium or bicarbonate the indices have no meaning: shown empty, not as 0.
    // A negative ionic strength only comes from negative concentrations: no index at all.
    const bool possible = ic >= 0.0;
    double lsi = kNotComputable;
    double sdsi = kNotComputable;
    if (possible && c.ca.value > 0.0 && c.hco3.value > 0.0) {
        const double pca = 5.0 - 0.4343 * std::log(cm.ca.value / fca);
        const double palk = 4.8 - 0.45 * std::log(0.5 * cm.hco3.value / fhco3);
        const double klsi = 2.5 + 0.03742 * std::log(tdsC) - 0.0209 * t;
        const double x = std::log(ic);
        const double ksd = 3.78342 + 0.16781 * x - 0.26411 * x * x - 0.1029 * x * x * x - 0.01124 * x * x * x * x -
                           0.01221 * t - 1.316e-4 * t * t;
        lsi = phc - pca - palk - klsi;
        sdsi = phc - pca - palk - ksd;
    }
    const auto setIndex = [&](const char* name, double value) {
        DetailData& d = LiquidDetail(name, liquidId);
        if (IsComputable(value))
            d.SetValue(value);
        else
            d.SetNotComputable();
    };
    setIndex("scaling/lsi", lsi);
    setIndex("scaling/sdsi", sdsi);

    struct Sulfate
    {
        const char* detail;
        double cation;
        // k is the solubility product at 25 degrees and ionic strength 1, where both powers are 1;
        // a is the exponent for temperature and b the one for ionic strength.
        double k, a, b;
    };
    const Sulfate sulfates[] = {{"scaling/caso4", c.ca.value, 0.0018, 0.152, 0.75},
                                {"scaling/baso4", c.ba.value, 6.7e-9, 0.625, 0.79},
                                {"scaling/srso4", c.sr.value, 1.3e-5, 0.147, 0.76}};
    for (const Sulfate& sulfate : sulfates) {
        // Stays 0 when the ionic strength is 0 or the temperature is not above 0. The factor
        // 2.5e-7 is 0.0005 squared, which turns two meq/l values of doubly charged ions into
        // mol/l.
        double saturation = possible ? 0.0 : kNotComputable;
        if (ic > 0.0 && t > 0.0)
            saturation = 100.0 * (sulfate.cation * c.so4.value * 2.5e-7) /
                         (sulfate.k * std::pow(t / 25.0, sulfate.a) * std::pow(ic, sulfate.b));
        setIndex(sulfate.detail, saturation);
    }

    // Both branches reach 1 at their edge, pH 7 and pH 8, so the silica limit is flat in between.
    // At 25 degrees it is 2 * 25 + 65 = 115 mg/l, and pH 9 multiplies it by 2.125.
    double factor = 1.0;
    if (phc < 7.0)
        factor = 1.7 - 0.1 * phc;
    else if (phc >= 8.0)
        factor = 1.125 * phc - 8.0;
    setIndex("scaling/sio2", possible ? 100.0 * cm.sio2.value / ((2.0 * t + 65.0) * factor) : kNotComputable);

    double caf2 = possible ? 0.0 : kNotComputable;
    if (ic > 0.0 && t > 0.0)
        caf2 = 100.0 * 5.0 * c.ca.value * c.f.value * c.f.value * (3.32138 + 0.7002964 * std::log(ic)) /
               std::pow(t / 25.0, 0.152);
    setIndex("scaling/caf2", caf2);

    double phosphate = kNotComputable;
    if (possible && c.ca.value > 0.0 && c.po4.value > 0.0 && t > 0.0)
        phosphate = phc - (11.755 - std::log10(cm.ca.value / fca) - std::log10(cm.po4.value) - 2.0 * std::log10(t)) /
                              0.65;
    setIndex("scaling/ca3po42", phosphate);
}

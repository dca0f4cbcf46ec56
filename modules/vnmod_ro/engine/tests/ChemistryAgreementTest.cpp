// The membrane water chemistry agrees with an independent speciation and with the calcite
// saturation it stands for.

#include <cmath>

#include <gtest/gtest.h>

#include <vnroengine/MembraneChemistry.h>

#include "RoFixtures.h"

namespace
{

// Major ions (meq/l) of a water without its carbonate.
struct Background
{
    double na, ca, mg, cl, so4;
};

constexpr Background kBrackish{40.0, 8.0, 4.0, 38.0, 10.0};
constexpr Background kSoft{1.0, 1.0, 0.4, 1.2, 0.6};

Liquid WaterWith(const Background& b, double celsius)
{
    Liquid w;
    w.flowRate = 1.0;
    w.temperature = Temperature(celsius, Temperature::Celsius);
    w.meql.na.value = b.na;
    w.meql.ca.value = b.ca;
    w.meql.mg.value = b.mg;
    w.meql.cl.value = b.cl;
    w.meql.so4.value = b.so4;
    return w;
}

} // namespace

TEST(MembraneCarbonateSpecies, AgreeWithATextbookSpeciation)
{
    // The same reference as the water chemistry's own test: Stumm and Morgan speciation at a
    // given pH and total carbon with published constants and full Davies activity coefficients.
    // A concentrate's carbon is split from its CO2 and total carbon.
    const struct
    {
        const char* name;
        Background background;
        double celsius, ph, totalCarbon;
        double co2, hco3, co3; // reference: mmol/l, meq/l, meq/l
    } cases[] = {
        {"brackish 25 degC", kBrackish, 25.0, 8.3, 4.2, 0.03722, 4.0901, 0.14537},
        {"brackish 40 degC", kBrackish, 40.0, 8.0, 4.2, 0.06506, 4.0875, 0.09493},
        {"soft 25 degC", kSoft, 25.0, 8.5, 1.2, 0.00779, 1.1710, 0.04238},
    };
    for (const auto& c : cases)
    {
        Liquid w = WaterWith(c.background, c.celsius);
        w.meql.co2.value = c.co2;
        w.meql.hco3.value = c.totalCarbon - c.co2;
        w.UpdateCarbonateSpecies(true, c.totalCarbon);
        EXPECT_NEAR(w.ph, c.ph, 0.02) << c.name;
        EXPECT_NEAR(w.meql.hco3.value, c.hco3, 0.05 * c.hco3) << c.name;
        // The second constant carries 2 r, where the reference's activity pH takes 1.5 r: the
        // carbonate is the reference's times 10^(r/2).
        const double root = std::sqrt(w.ionicStrength);
        const double co3 = c.co3 * std::pow(10.0, 0.5 * root / (1.0 + 1.4 * root));
        EXPECT_NEAR(w.meql.co3.value, co3, 0.05 * co3) << c.name;

        // The same water with its bicarbonate and CO2 as measured gives the pH and carbonate.
        Liquid measured = WaterWith(c.background, c.celsius);
        measured.meql.co2.value = c.co2;
        measured.meql.hco3.value = c.hco3;
        measured.UpdateCarbonateSpecies(false, 0.0);
        EXPECT_NEAR(measured.ph, c.ph, 0.02) << c.name;
        EXPECT_NEAR(measured.meql.co3.value, co3, 0.05 * co3) << c.name;
    }
}

TEST(MembraneCarbonateSpecies, LangelierIndexIsTheCalciteSaturationIndex)
{
    // pHs = pK2 - pKsp - lg Ca - lg Alk + 5 pfm with Alk = co3 + hco3 + oh - h (eq/l). The
    // calcite saturation index from activities, SI = lg({Ca} {CO3} Ksp^-1) with
    // {CO3} = K2 {HCO3} / {H}, {H} = 10^-pH, lg g1 = -pfm and lg g2 = -4 pfm, is
    // pH - (pK2 - pKsp - lg Ca - lg HCO3 + 5 pfm): the index differs from it only by
    // lg(Alk / HCO3), the carbonate counted in the alkalinity. Subtracting 5 pfm instead
    // would put every index 10 pfm higher, about 0.9 in this brackish water and 1.2 in seawater.
    const struct
    {
        const char* name;
        Background background;
        double tenPfm; // about
    } waters[] = {{"brackish", kBrackish, 0.9}, {"seawater", {480.0, 20.6, 107.0, 558.0, 57.6}, 1.25}};
    for (const auto& water : waters)
        for (double ph : {7.0, 7.6, 8.2})
        {
            Liquid w = WaterWith(water.background, 25.0);
            w.meql.hco3.value = 2.5;
            w.meql.co2.value = 2.5 * std::pow(10.0, -ph) / 4.5e-7; // any CO2 in proportion to the pH
            w.UpdateCarbonateSpecies(false, 0.0);
            w.UpdateMglIons();
            w.CalculateScalingIndices();
            const double t = 298.15;
            const double pfm = membrane_chemistry::MonovalentActivityTerm(t, w.ionicStrength);
            const double pKsp = membrane_chemistry::CalcitePKsp(t);
            const double calcium = w.meql.ca.value / 2000.0;
            const double bicarbonate = w.meql.hco3.value / 1000.0;
            const double carbonateActivity =
                std::pow(10.0, -CarbonicAcidPK2(t)) * bicarbonate * std::pow(10.0, -pfm) / std::pow(10.0, -w.ph);
            const double si = std::log10(calcium * std::pow(10.0, -4.0 * pfm) * carbonateActivity) + pKsp;
            const double alk = (w.meql.co3.value + w.meql.hco3.value + w.meql.ohMinus.value - w.meql.hPlus.value) /
                               1000.0;
            EXPECT_NEAR(w.lsi, si + std::log10(alk / bicarbonate), 1e-9) << water.name << " " << ph;
            EXPECT_NEAR(w.lsi, si, 0.05) << water.name << " " << ph;
            const double subtracted = w.lsi + 10.0 * pfm;
            EXPECT_NEAR(subtracted - si, water.tenPfm, 0.15) << water.name << " " << ph;
            EXPECT_NEAR(w.rsi, 2.0 * (w.ph - w.lsi) - w.ph, 1e-9) << water.name;
        }
}

TEST(PostTreatmentChemistry, DosesFollowTheCarbonateBalance)
{
    // Hand values: speciation of the alkalinity and carbon balance at 25 degC with the Davies
    // activity coefficients (pK1 6.352, pK2 10.329, pKw 13.995). Calcium carbonate brings
    // 1 mmol carbon and 2 meq alkalinity per mmol, caustic 1 meq alkalinity per mmol.
    struct Dose
    {
        const char* step;
        double amount;
    };
    struct Case
    {
        const char* name;
        std::map<std::string, double> water; // mg/l
        std::vector<Dose> doses;
        double ph;
    };
    const std::map<std::string, double> permeate{{"na", 5.0}, {"cl", 7.0}, {"hco3", 3.0}, {"co2", 15.0}};
    const std::vector<Case> cases{
        {"degassed permeate", permeate, {{"PTS_REMOVE_CO2", 2.0}}, 6.39},
        {"degassed, calcium carbonate 50 mg/l", permeate, {{"PTS_REMOVE_CO2", 2.0}, {"PTS_ADD_CACO3", 50.0}}, 10.21},
        {"degassed, calcium carbonate 50 mg/l, caustic 100 mg/l", permeate,
         {{"PTS_REMOVE_CO2", 2.0}, {"PTS_ADD_CACO3", 50.0}, {"PTS_ADD_NAOH", 100.0}}, 11.34},
        // A calcite contactor on CO2-rich permeate: CO2 + CaCO3 -> Ca(HCO3)2 leaves 0.5 mmol/l CO2
        // next to 1 meq/l bicarbonate.
        {"CO2 1 mmol/l, calcium carbonate 50 mg/l", {{"na", 4.6}, {"cl", 7.09}, {"hco3", 1.0}, {"co2", 44.0}},
         {{"PTS_ADD_CACO3", 50.0}}, 6.64},
    };
    const double molarMass = 40.08 + 60.01;
    for (const Case& c : cases)
    {
        Liquid w = rofix::Water(c.water, 10.0, 25.0);
        Liquid side;
        for (const Dose& d : c.doses)
        {
            const double ct = w.meql.GetTotalCarbonate();
            const double alk = (w.meql.hco3 + w.meql.co3 + w.meql.b + w.meql.ohMinus - w.meql.hPlus).value;
            const double ca = w.meql.ca.value;
            PostTreatmentStep step{d.step, "", "mg/l", d.amount, true};
            w.ApplyPostTreatmentStep(step, side);
            if (std::string(d.step) == "PTS_ADD_CACO3")
            {
                const double mmol = d.amount / molarMass;
                EXPECT_NEAR(w.meql.ca.value - ca, 2.0 * mmol, 1e-3) << c.name;
                EXPECT_NEAR(w.meql.GetTotalCarbonate() - ct, mmol, 1e-3) << c.name;
                EXPECT_NEAR((w.meql.hco3 + w.meql.co3 + w.meql.b + w.meql.ohMinus - w.meql.hPlus).value - alk,
                            2.0 * mmol, 2e-3)
                    << c.name;
            }
            EXPECT_GT(w.meql.co2.value, 0.0) << c.name << " after " << d.step;
        }
        EXPECT_NEAR(w.ph, c.ph, 0.1) << c.name;
    }
}

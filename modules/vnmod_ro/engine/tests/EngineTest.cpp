// The reverse-osmosis engine: element, stage, pass and design driver.

#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <vnroengine/RODesign.h>

#include "RoFixtures.h"

namespace
{

using rofix::BrackishDesign;
using rofix::BrackishElement;

double Load(const Liquid& w, IonValue Ions::*ion)
{
    return w.flowRate * (w.meql.*ion).value;
}

// Feed flow and conservative-ion loads balance around every element, stage and pass.
void ExpectBalances(RODesign& design)
{
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        const Liquid& feed = *pass.GetLiquid(2);
        double permeateSum = 0.0;
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            const double vessels = stage.GetConfig().vesselCount;
            EXPECT_NEAR(stage.GetFeed().flowRate, stage.GetPermeate().flowRate + stage.GetConcentrate().flowRate, 1e-9)
                << "pass " << p << " stage " << s;
            if (s > 1)
            {
                EXPECT_NEAR(stage.GetFeed().flowRate, pass.GetStage(s - 1).GetConcentrate().flowRate, 1e-9);
            }
            permeateSum += stage.GetPermeate().flowRate;
            double elementPermeate = 0.0;
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                const ROElement& e = stage.GetElement(k);
                EXPECT_NEAR(e.GetFeed().flowRate, e.GetPermeate().flowRate + e.GetConcentrate().flowRate, 1e-9);
                elementPermeate += e.GetPermeate().flowRate;
                // Salt loads of the ions that neither balancing nor carbonate chemistry touch much.
                for (auto ion : {&Ions::ca, &Ions::so4, &Ions::cl, &Ions::na})
                    EXPECT_NEAR(Load(e.GetFeed(), ion), Load(e.GetPermeate(), ion) + Load(e.GetConcentrate(), ion),
                                2e-3 * Load(e.GetFeed(), ion))
                        << "pass " << p << " stage " << s << " element " << k;
                if (k > 1)
                {
                    EXPECT_NEAR(e.GetFeed().flowRate, stage.GetElement(k - 1).GetConcentrate().flowRate, 1e-12);
                }
            }
            EXPECT_NEAR(stage.GetPermeate().flowRate, vessels * elementPermeate, 1e-9);
            for (auto ion : {&Ions::ca, &Ions::so4, &Ions::cl})
                EXPECT_NEAR(Load(stage.GetFeed(), ion),
                            Load(stage.GetPermeate(), ion) + Load(stage.GetConcentrate(), ion),
                            3e-3 * Load(stage.GetFeed(), ion));
        }
        EXPECT_NEAR(pass.GetLiquid(4)->flowRate + pass.GetLiquid(3)->flowRate, feed.flowRate, 1e-6);
        EXPECT_NEAR(permeateSum, pass.GetLiquid(4)->flowRate, 1e-9);
        for (auto ion : {&Ions::ca, &Ions::so4})
            EXPECT_NEAR(Load(feed, ion), Load(*pass.GetLiquid(4), ion) + Load(*pass.GetLiquid(3), ion),
                        5e-3 * Load(feed, ion));
    }
}

RODesignResult Solve(const RODesignConfig& config)
{
    RODesign design(config);
    return design.Calculate();
}

double PermeateTds(const RODesignConfig& config)
{
    RODesign design(config);
    const RODesignResult r = design.Calculate();
    EXPECT_EQ(r.failed, 0) << r.failureReason;
    return design.GetPass(1)->GetLiquid(4)->tds;
}

} // namespace

// ---------------------------------------------------------------------------------------
// Element

TEST(Element, ReproducesItsNominalRating)
{
    // Standard test conditions: 2000 mg/l NaCl, 25 degC, 15 % recovery, 1550 kPa.
    ROElementConfig config = BrackishElement();
    config.fluxDeclineRatio = 0.0;
    config.saltPassageIncrease = 0.0;
    ROElement element(config);
    const double nominalPermeate = 40.0 / 24.0;
    Liquid feed = rofix::Water({{"na", 786.8}, {"cl", 1213.2}, {"hco3", 1.0}, {"co2", 0.5}}, nominalPermeate / 0.15,
                               25.0);
    double pressure = 1550.0;
    ASSERT_TRUE(element.Solve(feed, pressure, 0.0, 1e-6));
    EXPECT_NEAR(element.GetPermeate().flowRate, nominalPermeate, 0.1 * nominalPermeate);
    const double rejection = 1.0 - element.GetPermeate().meql.cl.value / feed.meql.cl.value;
    EXPECT_NEAR(rejection, 0.995, 0.003);
    EXPECT_NEAR(pressure, 1550.0 - element.GetResult().pressureDrop, 1e-9);
    EXPECT_GT(element.GetResult().pressureDrop, 5.0);
    EXPECT_LT(element.GetResult().pressureDrop, 50.0);
    EXPECT_DOUBLE_EQ(element.GetResult().beta, std::exp(1.5 * element.GetResult().recovery / (2 - element.GetResult().recovery)));
}

TEST(Element, BelowOsmoticPressureGivesNoPermeate)
{
    ROElement element(BrackishElement());
    const Liquid feed = rofix::Seawater(10.0);
    double pressure = 1000.0;
    EXPECT_FALSE(element.Solve(feed, pressure, 0.0, 1e-5));
    EXPECT_EQ(element.GetResult().state, -1);
    EXPECT_EQ(element.GetPermeate().flowRate, 0.0);
    EXPECT_EQ(element.GetConcentrate().flowRate, 10.0);
    EXPECT_NEAR(element.GetConcentrate().meql.cl.value, feed.meql.cl.value, 1e-3 * feed.meql.cl.value);
    const ROElementConfig& c = element.GetConfig();
    EXPECT_NEAR(pressure, 1000.0 - c.pressureDropFactor * 100.0 * std::pow(10.0, c.pressureDropPower), 1e-9);
}

TEST(Element, AgeingFactors)
{
    ROElementConfig config = BrackishElement();
    config.membraneAge = 0.0;
    EXPECT_DOUBLE_EQ(ROElement(config).GetConfig().foulingFactor, 1.0);
    EXPECT_DOUBLE_EQ(ROElement(config).GetConfig().saltPassageFactor, 1.0);
    config.membraneAge = 1.0;
    EXPECT_DOUBLE_EQ(ROElement(config).GetConfig().foulingFactor, 1.0 - config.fluxDeclineRatio);
    EXPECT_DOUBLE_EQ(ROElement(config).GetConfig().saltPassageFactor, 1.0 + config.saltPassageIncrease);
    config.membraneAge = 3.0;
    EXPECT_LT(ROElement(config).GetConfig().foulingFactor, 1.0 - config.fluxDeclineRatio);
}

TEST(Element, NominalOverridesApplyBeforeTheCoefficients)
{
    ROElementConfig config = BrackishElement();
    config.specialForm = 1;
    config.nominalOverrides = "nom.recovery.rate=12;dp.power=1.7;unknown=5;=3;nom.membrane.area";
    ROElement element(config);
    EXPECT_DOUBLE_EQ(element.GetConfig().nominalRecovery, 0.12);
    EXPECT_DOUBLE_EQ(element.GetConfig().pressureDropPower, 1.7);
    EXPECT_DOUBLE_EQ(element.GetConfig().nominalArea, 37.0);
    EXPECT_NE(element.GetConfig().nominalPressureDrop, ROElement(BrackishElement()).GetConfig().nominalPressureDrop);

    config.nominalOverrides = "nom.recovery.rate=abc";
    EXPECT_EQ(ROElement(config).GetConfig().nominalRecovery, 0.0);
    config.specialForm = 0;
    config.nominalOverrides = "nom.recovery.rate=12";
    EXPECT_DOUBLE_EQ(ROElement(config).GetConfig().nominalRecovery, 0.15);

    EXPECT_TRUE(ROElement::SplitText("", ';').empty());
    EXPECT_EQ(ROElement::SplitText("a;b;", ';'), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(ROElement::SplitText("a;;b", ';'), (std::vector<std::string>{"a", "", "b"}));
}

TEST(Element, WeakAcidsAtNominalConditionsKeepTheirCoefficients)
{
    ROElementConfig config = BrackishElement();
    ROElement element(config);
    Liquid feed = rofix::Water({{"na", 786.8}, {"cl", 1213.2}}, 1.0, 25.0);
    feed.tds = config.nominalFeedSalinity;
    feed.ph = config.nominalPh;
    IonPassageCoefficients k = config.ionPassage;
    element.CorrectWeakAcidPassage(feed, k);
    EXPECT_NEAR(k[IonPassageCoefficients::B], config.ionPassage[IonPassageCoefficients::B], 1e-9);
    EXPECT_NEAR(k[IonPassageCoefficients::Sio2], config.ionPassage[IonPassageCoefficients::Sio2], 1e-9);
    // Boron passes less once boric acid dissociates at a higher pH.
    feed.ph = 10.0;
    IonPassageCoefficients high = config.ionPassage;
    element.CorrectWeakAcidPassage(feed, high);
    EXPECT_LT(high[IonPassageCoefficients::B], 0.5 * config.ionPassage[IonPassageCoefficients::B]);
}

// The salt correction over the membrane salinity raises the passage of ions in a dilute feed
// (a second pass); boric acid carries no charge and passes a dilute feed as it passes a salty
// one at the same flux.
TEST(Element, SaltCorrectionOverSalinityLeavesBoricAcidAlone)
{
    ROElementConfig config = BrackishElement();
    // The catalogue's correction: 1.45 at no salinity, 1 from 1800 mg/l.
    config.saltCorrection = InterpolatingTabular({{0.0, 1.45}, {250.0, 1.3}, {500.0, 1.18}, {1000.0, 1.07},
                                                  {1500.0, 1.02}, {1800.0, 1.0}, {50000.0, 1.0}});
    struct Passage
    {
        double chloride, boron;
    };
    const auto passage = [&](const Liquid& feed, double pressure) {
        ROElement element(config);
        EXPECT_TRUE(element.Solve(feed, pressure, 0.0, 1e-8));
        const Liquid& permeate = element.GetPermeate();
        // The passage per unit of flux, without the polarisation and the mean concentration
        // along the element (both differ with the recovery): what the coefficients pass.
        const ROElementResult& r = element.GetResult();
        const double scale = r.flux / (r.beta * 0.5 * (1.0 / (1.0 - r.recovery) + 1.0));
        return Passage{permeate.meql.cl.value / feed.meql.cl.value * scale,
                       permeate.meql.b.value / feed.meql.b.value * scale};
    };
    // Both near pH 7, where boric acid is undissociated, and with the same boron.
    const Liquid salty = rofix::Water({{"na", 1150.0}, {"cl", 1700.0}, {"hco3", 60.0}, {"co2", 10.0}, {"b", 1.0}}, 8.0,
                                      25.0);
    const Liquid dilute = rofix::Water({{"na", 15.0}, {"cl", 20.0}, {"hco3", 3.0}, {"co2", 0.5}, {"b", 1.0}}, 8.0,
                                       25.0);
    ASSERT_NEAR(salty.ph, dilute.ph, 0.3);
    const Passage a = passage(salty, 1500.0);
    const Passage b = passage(dilute, 800.0);
    EXPECT_GT(b.chloride / a.chloride, 1.3) << "the correction still applies to ions";
    EXPECT_NEAR(b.boron / a.boron, 1.0, 0.05) << "boric acid passes as freely in both feeds";
}

TEST(Element, SeawaterElementIgnoresTheSaltCorrectionTable)
{
    ROElementConfig a = rofix::SeawaterElement();
    ROElementConfig b = a;
    b.saltCorrection = rofix::Flat(5.0, 0.0, 1e6);
    const Liquid feed = rofix::Seawater(8.0);
    ROElement ea(a), eb(b);
    double pa = 6000.0, pb = 6000.0;
    ea.Solve(feed, pa, 0.0, 1e-6);
    eb.Solve(feed, pb, 0.0, 1e-6);
    EXPECT_EQ(ea.GetPermeate().tds, eb.GetPermeate().tds);
    ROElementConfig c = BrackishElement(), d = BrackishElement();
    d.saltCorrection = rofix::Flat(5.0, 0.0, 1e6);
    ROElement ec(c), ed(d);
    const Liquid brackish = rofix::BrackishWater(10.0);
    double pc = 1200.0, pd = 1200.0;
    ec.Solve(brackish, pc, 0.0, 1e-6);
    ed.Solve(brackish, pd, 0.0, 1e-6);
    EXPECT_GT(ed.GetPermeate().tds, 3.0 * ec.GetPermeate().tds);
}

// Copies of an element record share their correction tables: a table given to one copy, or a
// record moved elsewhere, leaves every other copy reading its own table.
TEST(Element, CopiesOfARecordKeepTheirOwnTables)
{
    const ROElementConfig original = BrackishElement();
    ROElementConfig copy = original;
    copy.saltCorrection = rofix::Flat(5.0, 0.0, 1e6);
    copy.phCorrection = InterpolatingTabular();
    EXPECT_EQ(original.saltCorrection.Evaluate(500.0), 1.0);
    EXPECT_EQ(original.phCorrection.Evaluate(7.0), 1.0);
    EXPECT_EQ(copy.saltCorrection.Evaluate(500.0), 5.0);
    EXPECT_EQ(copy.phCorrection.Evaluate(7.0), InterpolatingTabular().Evaluate(7.0));

    ROElementConfig moved = copy;
    ROElementConfig target = std::move(moved);
    EXPECT_EQ(target.saltCorrection.Evaluate(500.0), 5.0);
    EXPECT_EQ(moved.saltCorrection.Evaluate(500.0), 5.0); // NOLINT: read after the move on purpose

    const ROElementConfig none;
    EXPECT_EQ(none.saltCorrection.Evaluate(500.0), InterpolatingTabular().Evaluate(500.0));
    EXPECT_THROW(none.saltCorrection.Evaluate(500.0, 1.0), std::out_of_range);

    // Elements built from copies solve as elements built from records given their tables alone.
    ROElementConfig salty = original;
    salty.saltCorrection = rofix::Flat(5.0, 0.0, 1e6);
    ROElementConfig alone = BrackishElement();
    alone.saltCorrection = rofix::Flat(5.0, 0.0, 1e6);
    const Liquid feed = rofix::BrackishWater(10.0);
    ROElement fromOriginal(original), fromNew(BrackishElement()), fromCopy(salty), fromAlone(alone);
    double p[4] = {1200.0, 1200.0, 1200.0, 1200.0};
    fromOriginal.Solve(feed, p[0], 0.0, 1e-6);
    fromNew.Solve(feed, p[1], 0.0, 1e-6);
    fromCopy.Solve(feed, p[2], 0.0, 1e-6);
    fromAlone.Solve(feed, p[3], 0.0, 1e-6);
    EXPECT_EQ(fromOriginal.GetPermeate().tds, fromNew.GetPermeate().tds);
    EXPECT_NE(fromOriginal.GetPermeate().tds, fromCopy.GetPermeate().tds);
    EXPECT_EQ(fromCopy.GetPermeate().tds, fromAlone.GetPermeate().tds);
}

// ---------------------------------------------------------------------------------------
// Stage

// An element keeps the terms of its feed's temperature between solves: a feed of another
// temperature must give what a new element gives it, bit for bit.
TEST(Element, AFeedOfAnotherTemperatureSolvesAsInANewElement)
{
    const struct
    {
        double first;
        double second;
    } cases[] = {{25.0, 10.0}, {10.0, 25.0}, {25.0, 25.0}, {8.0, 35.0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.first) + " then " + std::to_string(c.second));
        ROElement reused(BrackishElement());
        double p = 1200.0;
        reused.Solve(rofix::BrackishWater(10.0, c.first), p, 0.0, 1e-5);
        p = 1200.0;
        const bool reusedOk = reused.Solve(rofix::BrackishWater(10.0, c.second), p, 0.0, 1e-5);
        ROElement fresh(BrackishElement());
        double q = 1200.0;
        const bool freshOk = fresh.Solve(rofix::BrackishWater(10.0, c.second), q, 0.0, 1e-5);
        EXPECT_EQ(reusedOk, freshOk);
        EXPECT_EQ(p, q);
        EXPECT_EQ(reused.GetResult().recovery, fresh.GetResult().recovery);
        EXPECT_EQ(reused.GetResult().flux, fresh.GetResult().flux);
        const Liquid* streams[2][2] = {{&reused.GetPermeate(), &fresh.GetPermeate()},
                                       {&reused.GetConcentrate(), &fresh.GetConcentrate()}};
        for (const auto& s : streams)
        {
            EXPECT_EQ(s[0]->flowRate, s[1]->flowRate);
            EXPECT_EQ(s[0]->tds, s[1]->tds);
            EXPECT_EQ(s[0]->ph, s[1]->ph);
            EXPECT_EQ(s[0]->osmoticPressure, s[1]->osmoticPressure);
            for (int i = 0; i < Ions::Count; ++i)
                EXPECT_EQ(s[0]->meql.Entry(i).value, s[1]->meql.Entry(i).value) << Ions::EntryKey(i);
        }
    }
}

// Every value a reader sees of a liquid: flows, solids, strength, pH, osmotic pressure, both
// ion sets with their unit texts.
void ExpectSameLiquid(const Liquid& a, const Liquid& b)
{
    EXPECT_EQ(a.flowRate, b.flowRate);
    EXPECT_EQ(a.tds, b.tds);
    EXPECT_EQ(a.ionicStrength, b.ionicStrength);
    EXPECT_EQ(a.ph, b.ph);
    EXPECT_EQ(a.osmoticPressure, b.osmoticPressure);
    for (int i = 0; i < Ions::Count; ++i)
    {
        EXPECT_EQ(a.meql.Entry(i).value, b.meql.Entry(i).value) << Ions::EntryKey(i);
        EXPECT_EQ(a.mgl.Entry(i).value, b.mgl.Entry(i).value) << Ions::EntryKey(i);
        EXPECT_EQ(a.meql.Entry(i).unit, b.meql.Entry(i).unit) << Ions::EntryKey(i);
        EXPECT_EQ(a.mgl.Entry(i).unit, b.mgl.Entry(i).unit) << Ions::EntryKey(i);
    }
    EXPECT_EQ(a.meql.sumCations, b.meql.sumCations);
    EXPECT_EQ(a.meql.sumAnions, b.meql.sumAnions);
}

// A permeate is settled when it is first read: read after later solves (a normal one, one below
// the osmotic pressure, a reset) it must be the permeate of the last of them, as an element that
// solved only that one gives it, also where the element's permeate was read after a solve on
// another water before (what a reset leaves of the permeate is that of the last feed).
TEST(Element, APermeateReadLateIsThatOfTheLastSolve)
{
    const Liquid feed = rofix::BrackishWater(10.0);
    const struct
    {
        const char* name;
        double pressure;           // of the last solve; 0 resets instead
        double earlierTemperature; // of the water of the first solve
        bool readBetween;          // the permeate of the first solve is read
    } cases[] = {{"normal", 1100.0, 25.0, false},
                 {"no permeate", 50.0, 25.0, false},
                 {"reset", 0.0, 25.0, false},
                 {"normal after another water", 1100.0, 12.0, true},
                 {"no permeate after another water", 50.0, 12.0, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ROElement late(BrackishElement());
        double p = 1300.0;
        ASSERT_TRUE(late.Solve(rofix::BrackishWater(10.0, c.earlierTemperature), p, 0.0, 1e-5));
        if (c.readBetween)
        {
            EXPECT_GT(late.GetPermeate().flowRate, 0.0);
        }
        ROElement fresh(BrackishElement());
        if (c.pressure > 0.0)
        {
            p = c.pressure;
            const bool lateOk = late.Solve(feed, p, 0.0, 1e-5);
            double q = c.pressure;
            EXPECT_EQ(lateOk, fresh.Solve(feed, q, 0.0, 1e-5));
            EXPECT_EQ(p, q);
        }
        else
        {
            p = 1300.0;
            ASSERT_TRUE(late.Solve(feed, p, 0.0, 1e-5));
            late.Reset();
            double q = 1300.0;
            fresh.Solve(feed, q, 0.0, 1e-5);
            fresh.Reset();
        }
        EXPECT_EQ(late.GetPermeateFlow(), fresh.GetPermeate().flowRate);
        ExpectSameLiquid(late.GetPermeate(), fresh.GetPermeate());
        ExpectSameLiquid(late.GetConcentrate(), fresh.GetConcentrate());
        EXPECT_EQ(late.GetPermeate().temperature.value, fresh.GetPermeate().temperature.value);
        EXPECT_EQ(late.GetLiquids()[2].tds, fresh.GetPermeate().tds);
    }
}

// An element built like another takes its model coefficients only where they are formed from
// the same nominal data: in every case it must be the element built on its own, bit for bit.
TEST(Element, BuiltLikeAnotherIsTheElementBuiltAlone)
{
    const auto aged = [](ROElementConfig c)
    {
        c.membraneAge = 2.5;
        return c;
    };
    const auto warmer = [](ROElementConfig c)
    {
        c.nominalTemperature = 28.0;
        return c;
    };
    const auto overridden = [](ROElementConfig c)
    {
        c.specialForm = 1;
        c.nominalOverrides = "nom.flow.perm=44;nom.pressure.feed=1600";
        return c;
    };
    const ROElementConfig plain = BrackishElement();
    const struct
    {
        const char* name;
        ROElementConfig like;
        ROElementConfig config;
    } cases[] = {{"same data", plain, BrackishElement(1, 1, 2)},
                 {"other position and comment", plain, [&] { auto c = plain; c.element = 3; c.comment = "x"; return c; }()},
                 {"older membrane", plain, aged(plain)},
                 {"after an older one", aged(plain), plain},
                 {"other test temperature", plain, warmer(plain)},
                 {"overrides", plain, overridden(plain)},
                 {"after overrides", overridden(plain), plain},
                 {"seawater after brackish", plain, rofix::SeawaterElement()}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const ROElement like(c.like);
        ROElement built(c.config, like);
        ROElement alone(c.config);
        const ROElementConfig& a = built.GetConfig();
        const ROElementConfig& b = alone.GetConfig();
        for (double ROElementConfig::*field :
             {&ROElementConfig::nominalFlux, &ROElementConfig::nominalOsmoticPressure,
              &ROElementConfig::nominalPressureDrop, &ROElementConfig::nominalMembraneOsmotic,
              &ROElementConfig::waterPermeability, &ROElementConfig::foulingFactor,
              &ROElementConfig::saltPassageFactor, &ROElementConfig::nominalPermeateFlow,
              &ROElementConfig::nominalFeedPressure})
            EXPECT_EQ(a.*field, b.*field);
        EXPECT_EQ(built.GetResult().element, alone.GetResult().element);
        // The weak-acid terms of the test conditions show in the corrected passage.
        const Liquid feed = rofix::BrackishWater(10.0);
        double p = 1300.0, q = 1300.0;
        EXPECT_EQ(built.Solve(feed, p, 0.0, 1e-5), alone.Solve(feed, q, 0.0, 1e-5));
        EXPECT_EQ(p, q);
        ExpectSameLiquid(built.GetPermeate(), alone.GetPermeate());
        ExpectSameLiquid(built.GetConcentrate(), alone.GetConcentrate());
    }
}

// Emptying an element clears the flows, solids and ions of its concentrate and permeate; the
// rest of the permeate (pH, temperature) is that of the last feed, also where the permeate of an
// earlier solve on another water was read.
TEST(Element, AnEmptiedPermeateKeepsTheLastFeedsValues)
{
    const Liquid earlier = rofix::BrackishWater(10.0, 12.0);
    const Liquid feed = rofix::BrackishWater(8.0, 30.0);
    for (bool readBetween : {false, true})
    {
        SCOPED_TRACE(readBetween ? "read between" : "not read");
        ROElement element(BrackishElement());
        double p = 1300.0;
        ASSERT_TRUE(element.Solve(earlier, p, 0.0, 1e-5));
        if (readBetween)
        {
            EXPECT_GT(element.GetPermeate().flowRate, 0.0);
        }
        p = 1300.0;
        ASSERT_TRUE(element.Solve(feed, p, 0.0, 1e-5));
        element.Reset();
        const Liquid& permeate = element.GetPermeate();
        EXPECT_EQ(permeate.flowRate, 0.0);
        EXPECT_EQ(permeate.tds, 0.0);
        EXPECT_EQ(permeate.ph, feed.ph);
        EXPECT_EQ(permeate.temperature.value, feed.temperature.value);
        // Emptied twice, it stays so.
        element.Reset();
        EXPECT_EQ(element.GetPermeate().ph, feed.ph);
        EXPECT_EQ(element.GetPermeate().flowRate, 0.0);
    }
}

// The mixed permeate of a stage solved for a pressure search (settled when read) is the one a
// solve with its quality indices settles at once, and stays so when read after its elements'.
TEST(Stage, PermeateSettledWhenReadIsTheSettledOne)
{
    const auto makeStage = []
    {
        auto stage = std::make_unique<ROStage>(rofix::Stage(1, 1, 2, 6, BrackishElement().elementType));
        for (int k = 1; k <= 6; ++k)
            stage->AddElement(BrackishElement(1, 1, k));
        return stage;
    };
    const Liquid feed = rofix::BrackishWater(20.0);
    auto searched = makeStage();
    auto settled = makeStage();
    double p = 1400.0, q = 1400.0;
    searched->Solve(feed, p, 1e-5, false);
    p = 1200.0;
    searched->Solve(feed, p, 1e-5, false);
    q = 1200.0;
    settled->Solve(feed, q, 1e-5, true);
    EXPECT_EQ(searched->GetPermeateFlow(), settled->GetPermeate().flowRate);
    ExpectSameLiquid(searched->GetElement(3).GetPermeate(), settled->GetElement(3).GetPermeate());
    const Liquid& late = searched->GetPermeate();
    ExpectSameLiquid(late, settled->GetPermeate());
    searched->UpdateQualityIndices();
    settled->UpdateQualityIndices();
    EXPECT_EQ(searched->GetPermeate().conductivity, settled->GetPermeate().conductivity);
    EXPECT_EQ(searched->GetPermeate().lsi, settled->GetPermeate().lsi);
}

TEST(Stage, BoosterAndLimits)
{
    ROStageConfig config = rofix::Stage(1, 2, 2, 6, BrackishElement().elementType);
    config.stageBoost = 300.0;
    ROStage stage(config);
    for (int k = 1; k <= 6; ++k)
        stage.AddElement(BrackishElement(1, 2, k));
    const Liquid feed = rofix::BrackishWater(36.0);
    double pressure = 900.0;
    EXPECT_TRUE(stage.Solve(feed, pressure, 1e-5));
    EXPECT_EQ(stage.GetResult().feedPressure, 1200.0);
    EXPECT_TRUE(stage.GetResult().feedFlowHigh); // 18 m3/h per vessel above 17
    EXPECT_FALSE(stage.GetResult().pressureHigh);
    EXPECT_EQ(stage.GetResult().elementCount, 12);
    EXPECT_NEAR(stage.GetResult().recovery, stage.GetPermeate().flowRate / 36.0, 1e-12);
    EXPECT_EQ(stage.GetElementConfigs().size(), 1u);

    std::map<std::string, int> counts;
    stage.CountElementTypes(counts);
    EXPECT_EQ(counts[BrackishElement().elementType], 12);
}

TEST(Stage, FirstElementWithoutPermeateStopsTheVessel)
{
    ROStage stage(rofix::Stage(1, 1, 1, 6, BrackishElement().elementType));
    for (int k = 1; k <= 6; ++k)
        stage.AddElement(BrackishElement(1, 1, k));
    const Liquid feed = rofix::Seawater(10.0);
    double pressure = 800.0;
    EXPECT_FALSE(stage.Solve(feed, pressure, 1e-5));
    EXPECT_EQ(stage.GetResult().state, -1);
    EXPECT_EQ(stage.GetPermeate().flowRate, 0.0);
    EXPECT_EQ(stage.GetPermeate().meql.cl.value, 0.0);
    EXPECT_EQ(stage.GetConcentrate().flowRate, 10.0);
    EXPECT_EQ(stage.GetResult().recovery, 0.0);
    EXPECT_EQ(stage.GetElement(2).GetResult().recovery, 0.0);
}

// ---------------------------------------------------------------------------------------
// Designs

struct DesignCase
{
    const char* name;
    std::function<RODesignConfig()> make;
};

class DesignSet : public testing::TestWithParam<DesignCase>
{
};

TEST_P(DesignSet, SolvesAndBalances)
{
    RODesignConfig config = GetParam().make();
    RODesign design(config);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    EXPECT_TRUE(r.failureReason.empty());
    ExpectBalances(design);
    const ROPassResult& first = r.passResults.front();
    EXPECT_NEAR(first.productFlow, config.passes[0].permeateFlow + (config.blending ? config.blendingFlow : 0.0), 1e-3);
    EXPECT_GT(first.feedPressure, first.concentratePressure);
    EXPECT_NEAR(r.recoveryPercent, r.productFlow / (r.feedFlow + config.blendingFlow) * 100.0, 1e-9);
    std::size_t elements = 0;
    for (const auto& s : config.stages)
        elements += s.elementCount;
    EXPECT_EQ(r.elementResults.size(), elements);
    EXPECT_EQ(r.stageResults.size(), config.stages.size());
    for (const auto& e : r.elementResults)
        EXPECT_EQ(e.state, 0);
}

// The feed pressure is the one at which the stages give the target recovery: the search ends when
// its pressures agree to 1e-5, which leaves the recovery within the residual a pass accepts.
TEST_P(DesignSet, FeedPressureMeetsTheTargetRecoveryWithinTheSearchTolerance)
{
    RODesign design(GetParam().make());
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    for (int p = 1; p <= static_cast<int>(r.passResults.size()); ++p)
    {
        SCOPED_TRACE(p);
        const ROPass& pass = *design.GetPass(p);
        double permeate = 0.0;
        for (int s = 1; s <= pass.GetStageCount(); ++s)
            permeate += pass.GetStage(s).GetPermeate().flowRate;
        const ROPassResult& result = pass.GetResult();
        ASSERT_GT(result.stageOneFeedFlow, 0.0);
        EXPECT_NEAR(permeate / result.stageOneFeedFlow, result.elementRecovery, 1e-5);
        EXPECT_FALSE(result.targetMissed);
    }
}

// Where a design takes the quality indices of a liquid from an equal water formed before (the
// same water at another flow), they must be those the liquid's own water gives.
TEST_P(DesignSet, EveryLiquidHoldsTheQualityIndicesOfItsOwnWater)
{
    RODesign design(GetParam().make());
    ASSERT_EQ(design.Calculate().failed, 0);
    const struct
    {
        const char* name;
        double Liquid::*field;
        bool conductivity;
    } indices[] = {{"lsiTds", &Liquid::lsiTds, false},
                   {"sdsi", &Liquid::sdsi, false},
                   {"saturationCaso4", &Liquid::saturationCaso4, false},
                   {"saturationBaso4", &Liquid::saturationBaso4, false},
                   {"saturationSrso4", &Liquid::saturationSrso4, false},
                   {"saturationCaf2", &Liquid::saturationCaf2, false},
                   {"saturationSio2", &Liquid::saturationSio2, false},
                   {"indexCa3po42", &Liquid::indexCa3po42, false},
                   {"saturationMgoh2", &Liquid::saturationMgoh2, false},
                   {"lsi", &Liquid::lsi, false},
                   {"rsi", &Liquid::rsi, false},
                   {"ccpp", &Liquid::ccpp, false},
                   {"conductivity", &Liquid::conductivity, true},
                   {"conductivity25", &Liquid::conductivity25, true}};
    // Bit for bit; an index that cannot be computed is not a number in both.
    const auto expectOwn = [&](const Liquid& liquid, bool withConductivity, const std::string& where)
    {
        Liquid formed = liquid;
        formed.CalculateScalingIndices();
        formed.CalculateConductivity();
        for (const auto& index : indices)
        {
            if (index.conductivity && !withConductivity)
                continue;
            const double held = liquid.*index.field;
            const double own = formed.*index.field;
            EXPECT_TRUE(std::memcmp(&held, &own, sizeof held) == 0)
                << where << " " << index.name << ": " << held << " against " << own;
        }
    };
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        const std::string passName = "pass " + std::to_string(p);
        // The feeds before the membranes carry scaling indices only.
        for (int selector : {1, 2})
            expectOwn(*pass.GetLiquid(selector), false, passName + " liquid " + std::to_string(selector));
        for (int selector : {3, 4, 5})
            expectOwn(*pass.GetLiquid(selector), true, passName + " liquid " + std::to_string(selector));
        for (int s = 1; s <= pass.GetStageCount(); ++s)
        {
            const ROStage& stage = pass.GetStage(s);
            const std::string stageName = passName + " stage " + std::to_string(s);
            expectOwn(stage.GetFeed(), true, stageName + " feed");
            expectOwn(stage.GetConcentrate(), true, stageName + " concentrate");
            expectOwn(stage.GetPermeate(), true, stageName + " permeate");
            for (int k = 1; k <= stage.GetElementCountPerVessel(); ++k)
            {
                Liquid* liquids = design.GetElementLiquids(p, s, k);
                for (int l = 0; l < 3; ++l)
                    expectOwn(liquids[l], true, stageName + " element " + std::to_string(k) + " liquid " +
                                                    std::to_string(l));
            }
        }
    }
}

namespace
{

// Every liquid of a calculated design: the pass liquids and those of every element.
std::vector<Liquid> DesignLiquids(RODesign& design)
{
    std::vector<Liquid> liquids;
    for (int p = 1; p <= design.GetPassCount(); ++p)
    {
        ROPass& pass = *design.GetPass(p);
        for (int selector = 1; selector <= 5; ++selector)
            liquids.push_back(*pass.GetLiquid(selector));
        for (int s = 1; s <= pass.GetStageCount(); ++s)
            for (int k = 1; k <= pass.GetStage(s).GetElementCountPerVessel(); ++k)
            {
                const Liquid* l = design.GetElementLiquids(p, s, k);
                liquids.insert(liquids.end(), l, l + 3);
            }
    }
    return liquids;
}

// Two calculations of one design gave the same design bit for bit: results and liquids.
void ExpectSameDesign(const RODesignResult& a, const std::vector<Liquid>& aLiquids, const RODesignResult& r,
                      const std::vector<Liquid>& rLiquids)
{
    ASSERT_EQ(a.elementResults.size(), r.elementResults.size());
    for (std::size_t i = 0; i < r.elementResults.size(); ++i)
    {
        EXPECT_EQ(a.elementResults[i].recovery, r.elementResults[i].recovery) << i;
        EXPECT_EQ(a.elementResults[i].feedPressure, r.elementResults[i].feedPressure) << i;
        EXPECT_EQ(a.elementResults[i].flux, r.elementResults[i].flux) << i;
    }
    ASSERT_EQ(a.passResults.size(), r.passResults.size());
    for (std::size_t i = 0; i < r.passResults.size(); ++i)
    {
        EXPECT_EQ(a.passResults[i].feedPressure, r.passResults[i].feedPressure);
        EXPECT_EQ(a.passResults[i].concentrateFlow, r.passResults[i].concentrateFlow);
    }
    EXPECT_EQ(a.productFlow, r.productFlow);
    ASSERT_EQ(aLiquids.size(), rLiquids.size());
    for (std::size_t i = 0; i < aLiquids.size(); ++i)
    {
        SCOPED_TRACE("liquid " + std::to_string(i));
        ExpectSameLiquid(aLiquids[i], rLiquids[i]);
        // The quality indices bit for bit (one that cannot be computed is not a number in both).
        for (double Liquid::*index :
             {&Liquid::conductivity, &Liquid::conductivity25, &Liquid::lsiTds, &Liquid::sdsi,
              &Liquid::saturationCaso4, &Liquid::saturationBaso4, &Liquid::saturationSrso4, &Liquid::saturationCaf2,
              &Liquid::saturationSio2, &Liquid::indexCa3po42, &Liquid::saturationMgoh2, &Liquid::lsi, &Liquid::rsi,
              &Liquid::ccpp})
        {
            const double x = aLiquids[i].*index, y = rLiquids[i].*index;
            EXPECT_TRUE(std::memcmp(&x, &y, sizeof x) == 0) << x << " against " << y;
        }
    }
}

} // namespace

// A design calculated again, by the same object (whose elements keep what they formed for the
// last feed) or by a new one from a copy of its input, is the same design bit for bit: results,
// every liquid of every element and the pass liquids.
// A pass's permeate and product are waters whose CO2, bicarbonate and pH agree (K1 holds):
// a later step that splits their carbon at their pH finds nothing to move and keeps their
// solids, and taking most of their CO2 out leaves their alkalinity and every ion as they were.
TEST_P(DesignSet, PermeatesAgreeWithTheirPhAndKeepTheirIonsWhenStripped)
{
    RODesign design(GetParam().make());
    ASSERT_EQ(design.Calculate().failed, 0);
    const auto alkalinity = [](const Liquid& w) {
        return w.meql.hco3.value + w.meql.co3.value + w.meql.b.value + w.meql.ohMinus.value - w.meql.hPlus.value;
    };
    for (int p = 1; p <= design.GetPassCount(); ++p)
        for (int selector : {4, 5})
        {
            SCOPED_TRACE("pass " + std::to_string(p) + " liquid " + std::to_string(selector));
            const Liquid& water = *design.GetPass(p)->GetLiquid(selector);
            ASSERT_GT(water.meql.co2.value, 0.0);
            Liquid split = water;
            split.SplitCarbonAtPh();
            split.UpdateTds();
            EXPECT_NEAR(split.meql.hco3.value, water.meql.hco3.value, 1e-9 * water.meql.hco3.value);
            EXPECT_NEAR(split.meql.co2.value, water.meql.co2.value, 1e-9 * water.meql.co2.value);
            EXPECT_NEAR(split.tds, water.tds, 1e-9 * water.tds);

            Liquid stripped = water;
            stripped.RemoveCo2(0.1 * water.mgl.co2.value);
            EXPECT_GT(stripped.ph, water.ph);
            EXPECT_NEAR(alkalinity(stripped), alkalinity(water), 1e-6 * std::fabs(alkalinity(water)) + 1e-9);
            for (int e = 0; e < Ions::Count; ++e)
            {
                const std::string key = Ions::EntryKey(e);
                if (key == "co2" || key == "hco3" || key == "co3" || key == "h.plus" || key == "oh.minus")
                    continue;
                EXPECT_EQ(stripped.meql.Entry(e).value, water.meql.Entry(e).value) << key;
            }
        }
}

TEST_P(DesignSet, CalculatedAgainIsTheSameDesign)
{
    const RODesignConfig config = GetParam().make();
    RODesign first(config);
    const RODesignResult r = first.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    // The liquids of the first calculation, before any second one changes them.
    const std::vector<Liquid> liquids = DesignLiquids(first);
    RODesignConfig copy = config;
    RODesign fresh(copy);
    for (RODesign* again : {&first, &fresh})
    {
        SCOPED_TRACE(again == &first ? "same object" : "new object");
        const RODesignResult a = again->Calculate();
        ExpectSameDesign(a, DesignLiquids(*again), r, liquids);
    }
}

RODesignConfig TwoPassBlending()
{
    // Pass 1 delivers 40 m3/h; the partial pass 2 needs 34 / 0.85 = 40 m3/h less 2: 2 m3/h
    // bypass it.
    RODesignConfig d = BrackishDesign({4, 2, 1}, 40.0, 0.75);
    ROPassConfig p2 = rofix::Pass(2, 32.3, 0.85, 25.0);
    p2.stageCount = 2;
    p2.partial = true;
    p2.blending = true;
    d.passes.push_back(p2);
    rofix::AddStage(d, BrackishElement(), 2, 1, 4, 6);
    rofix::AddStage(d, BrackishElement(), 2, 2, 2, 6);
    return d;
}

RODesignConfig SeawaterIsobaric()
{
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 20.0, 0.45, 25.0);
    p.stageCount = 1;
    p.isobaricInstalled = true;
    p.isobaricCapacity = 10.0;
    p.isobaricLeakage = 0.02;
    p.isobaricOverflow = 0.05;
    d.passes.push_back(p);
    rofix::AddStage(d, rofix::SeawaterElement(), 1, 1, 6, 7);
    d.feed = rofix::Seawater(p.feedFlow);
    return d;
}

RODesignConfig ConcentrateRecirculation()
{
    RODesignConfig d = BrackishDesign({2}, 10.0, 0.75);
    d.passes[0].concentrateRecirculation = true;
    d.passes[0].concentrateRecirculationLocal = true;
    d.passes[0].concentrateRecirculationFlow = 5.0;
    return d;
}

// A booster before the second stage, a permeate back pressure on the first and a recovery
// well above the usual: the stages where pressure and flow change most.
RODesignConfig BoostedHighRecovery()
{
    RODesignConfig d = BrackishDesign({4, 2, 1}, 40.0, 0.78);
    for (ROStageConfig& s : d.stages)
    {
        if (s.stage == 1)
            s.permeatePressure = 80.0;
        if (s.stage == 2)
            s.stageBoost = 250.0;
    }
    return d;
}

INSTANTIATE_TEST_SUITE_P(
    Typical, DesignSet,
    testing::Values(DesignCase{"BrackishOneStage", [] { return BrackishDesign({3}, 12.0, 0.5); }},
                    DesignCase{"BrackishTwoStage", [] { return BrackishDesign({4, 2}, 40.0, 0.75); }},
                    DesignCase{"TwoPassBlending", TwoPassBlending},
                    DesignCase{"SeawaterIsobaric", SeawaterIsobaric},
                    DesignCase{"ConcentrateRecirculation", ConcentrateRecirculation},
                    DesignCase{"BoostedHighRecovery", BoostedHighRecovery}),
    [](const testing::TestParamInfo<DesignCase>& info) { return info.param.name; });

// Nothing a calculation keeps (in the elements or anywhere in the process) changes a later one:
// a design calculated after designs of other waters, temperatures, elements and arrangements,
// in either order, is the design calculated before them, bit for bit.
TEST(Design, OtherDesignsCalculatedInBetweenChangeNothing)
{
    const DesignCase others[] = {
        {"TwoPass", [] { return rofix::TwoPassDesign(); }},
        {"ColdBrackish", [] { return BrackishDesign({3}, 12.0, 0.5, 8.0); }},
        {"SeawaterIsobaric", SeawaterIsobaric},
        {"WarmTwoPass", [] { return rofix::TwoPassDesign(35.0); }},
        {"TwoPassBlending", TwoPassBlending},
        {"ConcentrateRecirculation", ConcentrateRecirculation}};
    struct Figures
    {
        RODesignResult result;
        std::vector<Liquid> liquids;
    };
    const auto calculate = [](const DesignCase& c)
    {
        RODesign design(c.make());
        Figures f;
        f.result = design.Calculate();
        f.liquids = DesignLiquids(design);
        return f;
    };
    std::vector<Figures> before;
    for (const DesignCase& c : others)
        before.push_back(calculate(c));
    // Backwards, each design after all the others; then one object calculating several times
    // with designs of other waters in between.
    for (std::size_t i = std::size(others); i-- > 0;)
    {
        SCOPED_TRACE(std::string(others[i].name) + " after the others");
        ASSERT_EQ(before[i].result.failed, 0) << before[i].result.failureReason;
        const Figures again = calculate(others[i]);
        ExpectSameDesign(again.result, again.liquids, before[i].result, before[i].liquids);
    }
    RODesign kept(others[0].make());
    for (std::size_t i = 1; i < std::size(others); ++i)
    {
        SCOPED_TRACE(std::string("the same object after ") + others[i].name);
        calculate(others[i]);
        const RODesignResult r = kept.Calculate();
        ExpectSameDesign(r, DesignLiquids(kept), before[0].result, before[0].liquids);
    }
}

TEST(Design, TwoPassPartialOperation)
{
    RODesign design(TwoPassBlending());
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& p2 = r.passResults[1];
    EXPECT_TRUE(p2.partial);
    EXPECT_TRUE(p2.blending);
    EXPECT_NEAR(p2.blendingFlow, 40.0 - 32.3 / 0.85, 1e-6);
    EXPECT_NEAR(p2.membraneFeedFlow, 32.3 / 0.85, 1e-6);
    EXPECT_NEAR(r.productFlow, 32.3 + p2.blendingFlow, 1e-3);
    // The second pass polishes: its product is cleaner than the first pass's permeate.
    EXPECT_LT(design.GetPass(2)->GetLiquid(5)->tds, design.GetPass(1)->GetLiquid(4)->tds);
    EXPECT_EQ(r.elementList, "BW element 8-400:78");
}

// A split partial second pass: the permeate of pass 1's first elements (the cleanest) bypasses
// pass 2 and is blended into its product; the rest of the permeate feeds pass 2.
TEST(Design, SplitPartialBlendsTheFrontPermeateOfPassOne)
{
    RODesign plain(TwoPassBlending());
    ASSERT_EQ(plain.Calculate().failed, 0);
    const Liquid whole = *plain.GetPass(1)->GetLiquid(4);

    RODesignConfig d = TwoPassBlending();
    d.passes[1].splitPartial = true;
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const double bypass = 40.0 - 32.3 / 0.85;
    EXPECT_NEAR(r.passResults[1].blendingFlow, bypass, 1e-6);

    // Pass 1 now shows the front permeate as its permeate and the rear one as its product.
    const Liquid& front = *design.GetPass(1)->GetLiquid(4);
    const Liquid& rear = *design.GetPass(1)->GetLiquid(5);
    EXPECT_NEAR(front.flowRate, bypass, 1e-9);
    EXPECT_NEAR(rear.flowRate, whole.flowRate - bypass, 1e-9);
    EXPECT_EQ(front.temperature.GetCelsius(), whole.temperature.GetCelsius());
    EXPECT_EQ(rear.temperature.GetCelsius(), whole.temperature.GetCelsius());
    // The front is the permeate of the lead elements, which see the least salt.
    EXPECT_LT(front.meql.cl.value, whole.meql.cl.value);
    EXPECT_GT(rear.meql.cl.value, whole.meql.cl.value);
    // Split, the two streams carry the salt of the whole permeate (balancing moves a little).
    const double salt = front.meql.cl.value * front.flowRate + rear.meql.cl.value * rear.flowRate;
    EXPECT_NEAR(salt, whole.meql.cl.value * whole.flowRate, 0.02 * whole.meql.cl.value * whole.flowRate);

    // Pass 2 treats the rear stream at its required feed and blends in the front one.
    const ROPassResult& p2 = r.passResults[1];
    EXPECT_NEAR(p2.membraneFeedFlow, 32.3 / 0.85, 1e-6);
    EXPECT_NEAR(design.GetPass(2)->GetLiquid(1)->meql.cl.value, rear.meql.cl.value,
                1e-9 + 1e-9 * rear.meql.cl.value);
    EXPECT_NEAR(r.productFlow, 32.3 + bypass, 1e-3);
}

// A first pass run colder than its feed, whose permeate is blended with raw feed: the split
// streams are figured at the temperature of the product they are taken from.
TEST(Design, SplitPartialStreamsTakeTheTemperatureOfThePassOneProduct)
{
    RODesignConfig d = TwoPassBlending();
    d.passes[1].splitPartial = true;
    ROPassConfig& p1 = d.passes[0];
    p1.temperature = Temperature(15.0, Temperature::Celsius);
    p1.adjustPh = true;
    p1.targetPh = 6.5;
    p1.blending = true;
    p1.blendingFlow = 4.0;
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const Liquid& front = *design.GetPass(1)->GetLiquid(4);
    const Liquid& rear = *design.GetPass(1)->GetLiquid(5);
    ASSERT_GT(std::fabs(front.temperature.GetCelsius() - 15.0), 0.1);
    for (const Liquid* stream : {&front, &rear})
    {
        Liquid again = *stream;
        again.CalculateConductivity();
        again.CalculateOsmoticPressure();
        EXPECT_NEAR(again.conductivity, stream->conductivity, 1e-9 * stream->conductivity);
        EXPECT_NEAR(again.osmoticPressure, stream->osmoticPressure, 1e-9 * stream->osmoticPressure);
    }
}

// A full second pass follows the first: whatever pass 1 delivers more or less than pass 2 was
// laid out for, pass 2 treats all of it and nothing bypasses it unasked.
TEST(Design, FullSecondPassTreatsWhatTheFirstDelivers)
{
    for (const double surplus : {2.0, 10.0, -3.0}) {
        SCOPED_TRACE(surplus);
        RODesignConfig d = TwoPassBlending();
        d.passes[1].partial = false;
        d.passes[1].blending = false;
        d.passes[1].permeateFlow = (40.0 - surplus) * 0.85;
        RODesign design(d);
        const RODesignResult r = design.Calculate();
        ASSERT_EQ(r.failed, 0) << r.failureReason;
        const ROPassResult& p2 = r.passResults[1];
        EXPECT_FALSE(p2.partial);
        EXPECT_FALSE(p2.blending);
        EXPECT_EQ(p2.blendingFlow, 0.0);
        EXPECT_NEAR(p2.permeateFlow, 0.85 * 40.0, 1e-6);
        EXPECT_NEAR(p2.requiredFeedFlow, 40.0, 1e-6);
        EXPECT_NEAR(p2.membraneFeedFlow, 40.0, 1e-6);
    }
}

TEST(Design, SecondPassTakesASmallSurplusWhole)
{
    RODesignConfig d = TwoPassBlending();
    d.passes[1].permeateFlow = (40.0 - 0.005) * 0.85;
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    EXPECT_FALSE(r.passResults[1].partial);
    EXPECT_NEAR(r.passResults[1].permeateFlow, 0.85 * 40.0, 1e-6);
    EXPECT_NEAR(r.passResults[1].membraneFeedFlow, 40.0, 1e-6);
}

TEST(Design, IsobaricMixingRaisesTheMembraneSalinity)
{
    RODesignConfig d = SeawaterIsobaric();
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& p = r.passResults[0];
    EXPECT_EQ(p.isobaricCount, static_cast<int>(std::ceil(p.concentrateFlow / 10.0)));
    EXPECT_GT(design.GetPass(1)->GetConfig().isobaricSalinityFactor, 1.0);
    EXPECT_GT(design.GetPass(1)->GetLiquid(2)->tds, design.GetPass(1)->GetLiquid(1)->tds);
    EXPECT_GT(p.feedPressure, 4000.0);

    d.passes[0].isobaricLeakage = 0.0;
    d.passes[0].isobaricOverflow = 0.0;
    RODesign clean(d);
    ASSERT_EQ(clean.Calculate().failed, 0);
    EXPECT_DOUBLE_EQ(clean.GetPass(1)->GetConfig().isobaricSalinityFactor, 1.0);
    EXPECT_LT(clean.GetResult().passResults[0].feedPressure, p.feedPressure);
}

TEST(Design, TurbochargerBoostsTheSecondStage)
{
    RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
    d.passes[0].turbochargerInstalled = true;
    d.passes[0].turbochargerStage = 2;
    d.passes[0].turbochargerDischarge = 50.0;
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& p = r.passResults[0];
    EXPECT_GT(p.turbochargerBoost, 0.0);
    EXPECT_GT(p.turbochargerEfficiency, 0.0);
    EXPECT_NEAR(r.stageResults[1].feedPressure, r.stageResults[0].concentratePressure + p.turbochargerBoost, 0.5);
    EXPECT_LT(p.feedPressure, Solve(BrackishDesign({4, 2}, 40.0, 0.75)).passResults[0].feedPressure);
}

// A turbocharger before the first stage boosts the pump, not a stage: the pass is solved as
// without one and the boost is only reported.
TEST(Design, TurbochargerOnTheFirstStageIsOnlyReported)
{
    const RODesignResult plain = Solve(BrackishDesign({4, 2}, 40.0, 0.75));
    ASSERT_EQ(plain.failed, 0) << plain.failureReason;
    RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
    d.passes[0].turbochargerInstalled = true;
    d.passes[0].turbochargerStage = 1;
    d.passes[0].turbochargerDischarge = 50.0;
    const RODesignResult r = Solve(d);
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    const ROPassResult& p = r.passResults[0];
    EXPECT_GT(p.turbochargerBoost, 0.0);
    EXPECT_DOUBLE_EQ(p.turbochargerInletPressure, p.concentratePressure);
    EXPECT_DOUBLE_EQ(p.feedPressure, plain.passResults[0].feedPressure);
    EXPECT_DOUBLE_EQ(r.stageResults[1].feedPressure, plain.stageResults[1].feedPressure);
    // c = e(Qc) e(Qs) Qc / Qs (Pc - discharge), Qs the membrane feed flow.
    const double qc = r.stageResults[1].concentrateFlowPerVessel * 2.0;
    EXPECT_NEAR(p.turbochargerBoost,
                p.turbochargerEfficiency * qc / p.membraneFeedFlow * (p.concentratePressure - 50.0),
                1e-9 * p.turbochargerBoost);
}

TEST(Design, PermeateRecirculationReturnsAtMostThePermeate)
{
    RODesignConfig d = BrackishDesign({2}, 10.0, 0.6);
    d.passes[0].permeateRecirculation = true;
    d.passes[0].permeateRecirculationFlow = 1000.0;
    RODesign design(d);
    design.Calculate();
    EXPECT_EQ(design.GetPass(1)->GetLiquid(4)->flowRate, 0.0);
}

TEST(Design, InterpassRecirculationRunsBoundedRounds)
{
    // The concentrate of pass 2 replaces part of the raw feed of pass 1.
    RODesignConfig d = TwoPassBlending();
    d.interpassRecirculation = true;
    d.pass2RecirculationAdded = false;
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    EXPECT_NEAR(design.GetPass(1)->GetLiquid(2)->flowRate, d.passes[0].feedFlow, 1e-6);
    EXPECT_NEAR(r.passResults[0].membraneFeedFlow, d.passes[0].feedFlow - design.GetPass(2)->GetLiquid(3)->flowRate,
                0.05);
    // The returned concentrate is cleaner than the raw feed, so the blend is too.
    EXPECT_LT(design.GetPass(1)->GetLiquid(2)->tds, d.feed.tds);
}

TEST(Design, QualityAndPressureMoveTheRightWay)
{
    auto pressure = [](const RODesignConfig& c) {
        const RODesignResult r = Solve(c);
        EXPECT_EQ(r.failed, 0) << r.failureReason;
        return r.passResults[0].feedPressure;
    };
    // Warmer water: lower pressure, more salt passage.
    EXPECT_LT(pressure(BrackishDesign({4, 2}, 40.0, 0.75, 30.0)), pressure(BrackishDesign({4, 2}, 40.0, 0.75, 15.0)));
    EXPECT_GT(PermeateTds(BrackishDesign({4, 2}, 40.0, 0.75, 30.0)), PermeateTds(BrackishDesign({4, 2}, 40.0, 0.75, 15.0)));
    // Higher recovery: higher pressure, more salt in the permeate.
    EXPECT_GT(pressure(BrackishDesign({4, 2}, 40.0, 0.80)), pressure(BrackishDesign({4, 2}, 40.0, 0.65)));
    EXPECT_GT(PermeateTds(BrackishDesign({4, 2}, 40.0, 0.80)), PermeateTds(BrackishDesign({4, 2}, 40.0, 0.65)));
    // Higher flux: higher pressure, less salt in the permeate.
    EXPECT_GT(pressure(BrackishDesign({4, 2}, 45.0, 0.75)), pressure(BrackishDesign({4, 2}, 30.0, 0.75)));
    EXPECT_LT(PermeateTds(BrackishDesign({4, 2}, 45.0, 0.75)), PermeateTds(BrackishDesign({4, 2}, 30.0, 0.75)));
}

TEST(Design, PhAdjustmentDosesForAnySpellingOfTheChemical)
{
    for (const char* chemical : {"h2so4", "H2SO4"})
    {
        RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
        d.passes[0].adjustPh = true;
        d.passes[0].targetPh = 6.8;
        d.passes[0].chemical = chemical;
        RODesign design(d);
        const RODesignResult r = design.Calculate();
        ASSERT_EQ(r.failed, 0) << r.failureReason;
        EXPECT_GT(r.passResults[0].dose, 0.0) << chemical;
        EXPECT_NEAR(design.GetPass(1)->GetLiquid(1)->ph, 6.8, 1e-9);
        EXPECT_GT(design.GetPass(1)->GetLiquid(1)->meql.so4.value, d.feed.meql.so4.value);
    }
    RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
    d.passes[0].adjustPh = true;
    d.passes[0].targetPh = 6.8;
    d.passes[0].chemical = "vinegar";
    RODesign design(d);
    const RODesignResult r = design.Calculate();
    EXPECT_EQ(r.passResults[0].dose, 0.0);
    EXPECT_EQ(design.GetPass(1)->GetLiquid(1)->ph, d.feed.ph);
    EXPECT_EQ(design.GetPass(1)->GetConfig().targetPh, d.feed.ph);
}

TEST(Design, UnreachableTargetIsReported)
{
    // Seawater on brackish elements at 90 % recovery: no pressure within reach makes it.
    RODesignConfig d = BrackishDesign({1}, 9.0, 0.9);
    d.feed = rofix::Seawater(10.0);
    const RODesignResult r = Solve(d);
    EXPECT_NE(r.failed, 0);
    EXPECT_TRUE(r.passResults[0].failed);
    EXPECT_TRUE(r.passResults[0].targetMissed || r.passResults[0].noPermeate || r.passResults[0].notConverged);
    EXPECT_FALSE(r.failureReason.empty());
}

// A design that needs more pressure than its elements are rated for is still a design: it
// keeps its result and each stage above the rating says so. Only a recovery that needs more
// than twice the rating is out of reach: the element model alone would "reach" it at pressures
// and concentrations no plant holds.
TEST(Design, FeedPressureAboveTheRatingIsFlaggedUpToTwiceTheRating)
{
    struct Case {
        double ratingShare; // the elements' rating as a share of the pressure the design needs
        bool designed;
    };
    const RODesignConfig plain = rofix::BrackishDesign({4, 2}, 40.0, 0.75);
    const RODesignResult rated = Solve(plain);
    ASSERT_EQ(rated.failed, 0) << rated.failureReason;
    const double needed = rated.passResults.at(0).feedPressure;
    for (const Case c : {Case{1.1, true}, Case{0.9, true}, Case{0.55, true}, Case{0.45, false}, Case{0.2, false}}) {
        SCOPED_TRACE(c.ratingShare);
        RODesignConfig d = plain;
        for (ROElementConfig& e : d.elements)
            e.pressureMax = c.ratingShare * needed;
        const RODesignResult r = Solve(d);
        if (!c.designed) {
            EXPECT_NE(r.failed, 0);
            EXPECT_TRUE(r.passResults.at(0).targetMissed);
            continue;
        }
        ASSERT_EQ(r.failed, 0) << r.failureReason;
        EXPECT_NEAR(r.passResults.at(0).feedPressure, needed, 1e-6 * needed);
        ASSERT_FALSE(r.stageResults.empty());
        EXPECT_EQ(r.stageResults.front().pressureHigh, c.ratingShare < 1.0);
    }
}

TEST(Design, PassAskedForNothingFailsInsteadOfSearchingForever)
{
    RODesignConfig d = BrackishDesign({2}, 10.0, 0.5);
    RODesign design(d);
    ROPass& pass = *design.GetPass(1);
    pass.GetConfig().permeateFlow = 0.0;
    pass.Calculate();
    EXPECT_TRUE(pass.GetResult().failed);
}

TEST(Design, BadInputFailsWithAReason)
{
    struct Case
    {
        const char* name;
        std::function<void(RODesignConfig&)> spoil;
        const char* reason;
    };
    const Case cases[] = {
        {"zero flow", [](RODesignConfig& d) { d.passes[0].feedFlow = 0.0; }, "feed flow"},
        {"zero permeate", [](RODesignConfig& d) { d.passes[0].permeateFlow = 0.0; }, "permeate flow"},
        {"recovery 0", [](RODesignConfig& d) { d.passes[0].recovery = 0.0; }, "recovery"},
        {"recovery 1", [](RODesignConfig& d) { d.passes[0].recovery = 1.0; }, "recovery"},
        {"recovery 1.2", [](RODesignConfig& d) { d.passes[0].recovery = 1.2; }, "recovery"},
        {"no elements", [](RODesignConfig& d) { d.elements.clear(); }, "no elements"},
        {"no stage", [](RODesignConfig& d) { d.stages.clear(); }, "no stage"},
        {"no pass", [](RODesignConfig& d) { d.passes.clear(); }, "no pass"},
        {"missing coefficient",
         [](RODesignConfig& d) {
             std::map<std::string, double> m{{"na", 1.0}, {"cl", 1.0}};
             d.elements[3].ionPassage = IonPassageCoefficients(m);
         },
         "passage coefficient"},
        {"no pH table", [](RODesignConfig& d) { d.elements[0].phCorrection = InterpolatingTabular(); }, "pH correction"},
    };
    for (const Case& c : cases)
    {
        RODesignConfig d = BrackishDesign({2}, 10.0, 0.5);
        c.spoil(d);
        const RODesignResult r = Solve(d);
        EXPECT_NE(r.failed, 0) << c.name;
        EXPECT_NE(r.failureReason.find(c.reason), std::string::npos) << c.name << ": " << r.failureReason;
    }
}

TEST(Design, ElementListCountsTypesInNameOrder)
{
    RODesignConfig d;
    ROPassConfig p = rofix::Pass(1, 10.0, 0.5, 25.0);
    d.passes.push_back(p);
    ROElementConfig b = BrackishElement();
    b.elementType = "B";
    ROElementConfig a = BrackishElement();
    a.elementType = "A";
    rofix::AddStage(d, b, 1, 1, 3, 4);
    rofix::AddStage(d, a, 1, 2, 2, 6);
    d.feed = rofix::BrackishWater(20.0);
    RODesign design(d);
    EXPECT_EQ(design.MakeElementList(), "A:12;B:12");
    EXPECT_EQ(design.GetElementLiquids(1, 2, 6), &design.GetPass(1)->GetStage(2).GetElement(6).GetLiquids()[0]);
    EXPECT_EQ(design.GetElementLiquids(1, 2, 7), nullptr);
    EXPECT_EQ(design.GetElementLiquids(2, 1, 1), nullptr);
}

// The second pass of a brackish water delivers a permeate with its CO2 and almost no
// bicarbonate: its pH is that of the CO2 (near 5), and it can dissolve about the calcite that
// CO2 takes up, not ten times as much.
TEST(Design, SecondPassPermeateTakesThePhOfItsCo2)
{
    RODesign design(rofix::TwoPassDesign());
    const RODesignResult r = design.Calculate();
    ASSERT_EQ(r.failed, 0) << r.failureReason;
    Liquid permeate = *design.GetPass(2)->GetLiquid(4);
    const double co2 = permeate.meql.co2.value;
    ASSERT_GT(co2, 0.1);
    // Its only bicarbonate is what its CO2 forms at that pH, about as much as its hydrogen.
    ASSERT_LT(permeate.meql.hco3.value, 1.2 * permeate.meql.hPlus.value);
    EXPECT_GT(permeate.ph, 4.85);
    EXPECT_LT(permeate.ph, 5.05);
    // CO2 alone (K1 of pure water at 25 degC) sets the pH within a few hundredths.
    const double k1 = std::pow(10.0, -CarbonicAcidPK1(298.15));
    const double c = co2 / 1000.0;
    EXPECT_NEAR(permeate.ph, -std::log10(0.5 * (-k1 + std::sqrt(k1 * k1 + 4.0 * k1 * c))), 0.05);
    permeate.CalculateScalingIndices();
    // CaCO3 + CO2 + H2O -> Ca + 2 HCO3, and the 14 mg/l that water dissolves without CO2.
    EXPECT_LE(permeate.ccpp, 0.0);
    EXPECT_GE(permeate.ccpp, -(co2 * 100.09 + 14.0));

    // The first pass's permeate keeps a pH well above that of its CO2 alone.
    const Liquid& first = *design.GetPass(1)->GetLiquid(4);
    EXPECT_GT(first.ph, 5.2);
}

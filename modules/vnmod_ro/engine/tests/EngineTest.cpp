// The reverse-osmosis engine: element and stage (designs as a set and the design driver stand
// beside this file).

#include "EngineTestSupport.h"

using namespace roengine_test;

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

// The concentrate limit of a stage is the smallest minimum of its elements, less 0.005 m3/h: a
// flow 0.004 below that minimum is still within it, one 0.006 below is not. An element with a
// loose minimum beside a strict one does not lift the strict one.
TEST(Stage, ConcentrateLimitHoldsToTheSmallestMinimumLessFiveThousandths)
{
    const Liquid feed = rofix::BrackishWater(24.0);
    const auto solve = [&](double strictMinimum, int strictPosition) {
        ROStage stage(rofix::Stage(1, 1, 2, 6, BrackishElement().elementType));
        for (int k = 1; k <= 6; ++k)
        {
            ROElementConfig e = BrackishElement(1, 1, k);
            e.concentrateFlowMin = k == strictPosition ? strictMinimum : strictMinimum + 5.0;
            stage.AddElement(e);
        }
        double pressure = 1400.0;
        EXPECT_TRUE(stage.Solve(feed, pressure, 1e-5));
        return stage.GetResult();
    };
    const double flow = solve(0.0, 1).concentrateFlowPerVessel;
    ASSERT_GT(flow, 0.0);

    struct Case
    {
        const char* name;
        double minimumAboveFlow;
        int strictPosition;
        bool low;
    };
    const Case cases[] = {
        {"flow 0.004 below the minimum", 0.004, 6, false},
        {"flow 0.006 below the minimum", 0.006, 6, true},
        {"strict minimum on the lead element", 0.006, 1, true},
        {"flow well above the minimum", -1.0, 3, false},
    };
    for (const Case& c : cases)
    {
        const ROStageResult r = solve(flow + c.minimumAboveFlow, c.strictPosition);
        EXPECT_EQ(r.concentrateFlowPerVessel, flow) << c.name; // the minimum takes no part in the solve
        EXPECT_EQ(r.concentrateFlowLow, c.low) << c.name;
    }
}

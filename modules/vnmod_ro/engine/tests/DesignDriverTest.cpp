// The reverse-osmosis design driver: passes, blending and recirculation, isobaric mixing and
// turbochargers, pH adjustment, and the designs it reports as unreachable or refuses.

#include "EngineTestSupport.h"

using namespace roengine_test;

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

// A target pH within 0.001 of the feed's is the feed's pH: nothing is dosed and the pass goes
// on with the feed's pH as its target. A target just outside that band is dosed to.
TEST(Design, TargetPhWithinAThousandthOfTheFeedDosesNothing)
{
    struct Case
    {
        const char* name;
        double offset;
        bool doses;
    };
    const Case cases[] = {
        {"0.0009 above", 0.0009, false},
        {"0.0009 below", -0.0009, false},
        {"0.0011 below", -0.0011, true},
        {"0.2 below", -0.2, true},
    };
    for (const Case& c : cases)
    {
        RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
        d.passes[0].adjustPh = true;
        d.passes[0].targetPh = d.feed.ph + c.offset;
        RODesign design(d);
        const RODesignResult r = design.Calculate();
        ASSERT_EQ(r.failed, 0) << c.name << ": " << r.failureReason;
        const Liquid& adjusted = *design.GetPass(1)->GetLiquid(1);
        if (c.doses)
        {
            EXPECT_GT(r.passResults[0].dose, 0.0) << c.name;
            EXPECT_NEAR(adjusted.ph, d.feed.ph + c.offset, 1e-9) << c.name;
            EXPECT_EQ(design.GetPass(1)->GetConfig().targetPh, d.feed.ph + c.offset) << c.name;
        }
        else
        {
            EXPECT_EQ(r.passResults[0].dose, 0.0) << c.name;
            EXPECT_EQ(adjusted.ph, d.feed.ph) << c.name;
            EXPECT_EQ(adjusted.meql.so4.value, d.feed.meql.so4.value) << c.name;
            EXPECT_EQ(design.GetPass(1)->GetConfig().targetPh, d.feed.ph) << c.name;
        }
    }
}

// A booster before stage 2 raises that stage's inlet pressure alone: stage 1 is fed at the pass
// feed pressure, stage 2 at stage 1's outlet pressure plus the boost, and the boost lowers the
// feed pressure the pass needs.
TEST(Design, BoosterRaisesOnlyTheStageItStandsBefore)
{
    const auto solve = [](double boost, double& passPressure) {
        RODesignConfig d = BrackishDesign({4, 2}, 40.0, 0.75);
        for (ROStageConfig& s : d.stages)
            if (s.stage == 2)
                s.stageBoost = boost;
        RODesign design(d);
        const RODesignResult r = design.Calculate();
        EXPECT_EQ(r.failed, 0) << r.failureReason;
        passPressure = r.passResults[0].feedPressure;
        return std::make_pair(r.stageResults.at(0), r.stageResults.at(1));
    };
    double plainPressure = 0.0, boostedPressure = 0.0;
    const auto [plain1, plain2] = solve(0.0, plainPressure);
    const auto [boosted1, boosted2] = solve(300.0, boostedPressure);
    EXPECT_EQ(plain1.feedPressure, plainPressure);
    EXPECT_EQ(boosted1.feedPressure, boostedPressure);
    EXPECT_EQ(plain2.feedPressure, plain1.concentratePressure);
    EXPECT_EQ(boosted2.feedPressure, boosted1.concentratePressure + 300.0);
    EXPECT_LT(boostedPressure, plainPressure);
}

// A resin component's operating capacity when one is given, when its safety factor is 0 and when
// its model gives nothing, and the two forms of its resin: by value, by the form regenerated, per
// compartment.
#include <vneengine/Components.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// One filter and compartment, 2 meq/l, a safety factor of 1.25, 25 l rounding steps and a capacity
// model without factors (it gives 0); the capacity, when one is given, in eq/l.
std::shared_ptr<VEComponentInput> Resin(int kind, double givenCapacity)
{
    std::shared_ptr<VEComponentInput> in;
    if (kind == VEKindPolisher)
    {
        auto polisher = std::make_shared<VEPolisherComponentInput>();
        polisher->polisherCapacityFactor = 1.0;
        in = polisher;
    }
    else
        in = std::make_shared<VEComponentInput>();
    in->componentKind = kind;
    in->resinType = "test resin";
    in->ionLoad = 2.0;
    in->filterCount = 1;
    in->compartmentCount = 1;
    in->safetyFactor = 1.25;
    in->volumeRoundingStep = 25.0;
    in->givenCapacity = givenCapacity;
    in->liquid.temperature = MakeCelsius(15.0);
    return in;
}

} // namespace

// A given capacity stands for the model: divided by the safety factor in an ordinary bed and a
// lift-bed chamber, taken as it is by the polisher. A positive one shows the safety factor 1; a
// negative one is still used by the bed and the chambers (they test for a value other than 0),
// not by the polisher and not for the factor shown (they test for a positive value).
TEST(ComponentCapacity, GivenCapacityByKindAndSign)
{
    struct Case
    {
        const char* what;
        int kind;
        double given;
        double capacity;     // eq/l
        bool capacityGiven;
        double factorShown;
    };
    const Case cases[] = {
        {"bed, given", VEKindNormal, 1.0, 0.8, true, 1.0},
        {"bed, negative", VEKindNormal, -1.0, -0.8, true, 1.25},
        {"small chamber, given", VEKindLiftBedSmall, 1.0, 0.8, true, 1.0},
        {"small chamber, negative", VEKindLiftBedSmall, -1.0, -0.8, true, 1.25},
        {"large chamber, given", VEKindLiftBedBig, 1.0, 0.8, true, 1.0},
        {"large chamber, negative", VEKindLiftBedBig, -1.0, -0.8, true, 1.25},
        // The polisher's model gives nothing: without a capacity of its own it has none.
        {"polisher, given", VEKindPolisher, 1.0, 1.0, false, 1.0},
        {"polisher, negative", VEKindPolisher, -1.0, 0.0, false, 1.25},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto component = MakeComponentOfKind(Resin(c.kind, c.given));
        component->Calculate(100.0, 10.0, 80.0, 2.0);
        const VEComponentResult& r = *component->GetResult();
        EXPECT_DOUBLE_EQ(r.operatingCapacity, c.capacity);
        EXPECT_EQ(r.capacityGiven, c.capacityGiven);
        EXPECT_DOUBLE_EQ(r.safetyFactor, c.factorShown);
    }
}

// Without a capacity the volume search runs to its upper bound, the load of the cycle over 0.1
// eq/l times the safety factor: 2 meq/l x 110 m3 / 1.1 = 200 eq, 2500 l. With a safety factor of 0
// there is no capacity at all, given or not, and the search runs down to its first rounding step.
TEST(ComponentCapacity, NoCapacityOrNoSafetyFactor)
{
    struct Case
    {
        const char* what;
        double given;
        double safetyFactor;
        double volume; // l
    };
    const Case cases[] = {
        {"a model that gives 0", 0.0, 1.25, 2500.0},
        {"a safety factor of 0", 0.0, 0.0, 25.0},
        {"a given capacity over a safety factor of 0", 1.0, 0.0, 25.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto in = Resin(VEKindNormal, c.given);
        in->safetyFactor = c.safetyFactor;
        in->allowedOverrun = 10.0;
        VEComponent component(in);
        component.Calculate(110.0, 10.0, 80.0, 2.0);
        const VEComponentResult& r = *component.GetResult();
        EXPECT_DOUBLE_EQ(r.operatingCapacity, 0.0);
        EXPECT_DOUBLE_EQ(r.ionCapacity, 0.0);
        EXPECT_DOUBLE_EQ(r.volumeTotal, c.volume);
    }
}

// The two forms of 1000 l of resin over 2 m2: the smaller and the larger taken by value (a
// negative swelling makes the unswollen volume the larger), the regenerated one the larger only
// where the resin says so; per compartment the forms, the delivered volume and the bed heights are
// divided by the count, the heights of the whole resin are not, and a count below 1 leaves none.
TEST(ComponentForms, SwellingFormAndCompartments)
{
    struct Case
    {
        double swelling; // %
        bool regeneratedLarger;
        int compartments;
        double smaller, larger, regenerated, exhausted, delivered; // l
        double heightMin, heightMax, wholeMin, wholeMax;           // mm
    };
    const Case cases[] = {
        {10.0, false, 1, 1000.0, 1100.0, 1000.0, 1100.0, 1000.0, 500.0, 550.0, 500.0, 550.0},
        {10.0, true, 1, 1000.0, 1100.0, 1100.0, 1000.0, 1000.0, 500.0, 550.0, 500.0, 550.0},
        {-10.0, false, 1, 900.0, 1000.0, 900.0, 1000.0, 1000.0, 450.0, 500.0, 450.0, 500.0},
        {-10.0, true, 2, 450.0, 500.0, 500.0, 450.0, 500.0, 225.0, 250.0, 450.0, 500.0},
        {10.0, false, 0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 500.0, 550.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.swelling) + (c.regeneratedLarger ? " larger" : " smaller") + " x" +
                     std::to_string(c.compartments));
        auto in = Resin(VEKindNormal, 1.0);
        in->swelling = c.swelling;
        in->regeneratedFormLarger = c.regeneratedLarger;
        in->compartmentCount = c.compartments;
        // An installed bed keeps its volume whatever the count, so the forms are those of 1000 l.
        in->installedVolume = 1000.0;
        VEComponent component(in);
        component.Calculate(100.0, 10.0, 80.0, 2.0);
        const VEComponentResult& r = *component.GetResult();
        EXPECT_DOUBLE_EQ(r.volumeTotal, 1000.0);
        EXPECT_DOUBLE_EQ(r.volumeMin, c.smaller);
        EXPECT_DOUBLE_EQ(r.volumeMax, c.larger);
        EXPECT_DOUBLE_EQ(r.volumeRegenerated, c.regenerated);
        EXPECT_DOUBLE_EQ(r.volumeExhausted, c.exhausted);
        EXPECT_DOUBLE_EQ(r.volumeDelivered, c.delivered);
        EXPECT_DOUBLE_EQ(r.heightMin, c.heightMin);
        EXPECT_DOUBLE_EQ(r.heightMax, c.heightMax);
        EXPECT_DOUBLE_EQ(r.heightMinUndivided, c.wholeMin);
        EXPECT_DOUBLE_EQ(r.heightMaxUndivided, c.wholeMax);
    }
}

// A volume shared over filters and compartments, rounded up to whole rounding steps of the resin:
// a quotient a hair above a whole number counts as that number, no divisor or no step gives 0.
TEST(ComponentForms, VolumePerUnitRoundedToSteps)
{
    struct Case
    {
        const char* what;
        double volume, divisor, step, expected;
    };
    const Case cases[] = {
        {"two units, up to the next step", 110.0, 2.0, 25.0, 75.0},
        {"a whole number of steps stays", 100.0, 4.0, 25.0, 25.0},
        {"a hair above a whole number", 100.00000000000001, 1.0, 25.0, 100.0},
        {"no divisor", 10.0, 0.0, 25.0, 0.0},
        {"a negative divisor", 10.0, -1.0, 25.0, 0.0},
        {"no rounding step", 30.0, 1.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto in = Resin(VEKindNormal, 0.0);
        in->volumeRoundingStep = c.step;
        const auto component = MakeComponentOfKind(in);
        EXPECT_DOUBLE_EQ(component->RoundVolumePerUnit(c.volume, c.divisor), c.expected);
    }
}

// What the cycle's water leaves on the bed: silica and organic carbon per litre of resin, the
// regenerant level per silica load, and the organic fouling index, the organic carbon over the
// anions the resin meets: the hydrogencarbonate behind a decarbonator between the anion stages,
// the strong-acid anions behind a weak-base stage, otherwise the whole anion load. A lift-bed
// chamber has no fouling index, and its covered load is the ion load itself.
TEST(ComponentLoads, SilicaOrganicLoadsAndFoulingIndex)
{
    struct Case
    {
        const char* what;
        int kind;
        bool decarbonator, weakBase;
        double hco3;         // meq/l
        double foulingIndex; // 3 mg/l TOC x 5.25 over the reference
        double covered;      // eq
    };
    // Strong-acid anions 1.5 meq/l; with 2 of hydrogencarbonate, 0.4 of CO2, 0.2 of silica and 0.2
    // of carbonate (counted half) the whole load is 4.2.
    const Case cases[] = {
        {"decarbonator between the stages", VEKindNormal, true, true, 2.0, 15.75 / 2.0, 200.0},
        {"behind a weak-base stage", VEKindNormal, false, true, 2.0, 15.75 / 1.5, 200.0},
        {"no weak-base stage", VEKindNormal, false, false, 2.0, 15.75 / 4.2, 200.0},
        {"decarbonator, no hydrogencarbonate left", VEKindNormal, true, true, 0.0, 0.0, 200.0},
        {"lift-bed chamber", VEKindLiftBedBig, false, false, 2.0, 0.0, 2.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        auto in = Resin(c.kind, 1.0);
        // 2 meq/l x 100 m3 on 0.8 eq/l: 250 l, rounded up to a step of 100 l.
        in->volumeRoundingStep = 100.0;
        in->decarbonatorBetweenStages = c.decarbonator;
        in->hasWeakBaseStage = c.weakBase;
        Liquid water = in->liquid;
        water.toc = 3.0;
        water.mgl.sio2.value = 6.0;
        water.meql.hco3.value = c.hco3;
        water.meql.cl.value = 1.0;
        water.meql.so4.value = 0.5;
        water.meql.co2.value = 0.4;
        water.meql.sio2.value = 0.2;
        water.meql.co3.value = 0.2;
        auto component = MakeComponentOfKind(in);
        component->SetCalculateInput(water);
        component->Calculate(100.0, 10.0, 80.0, 2.0);
        const VEComponentResult& r = *component->GetResult();
        const double V = r.volumeTotal;
        ASSERT_GT(V, 0.0);
        if (c.kind == VEKindNormal)
        {
            EXPECT_DOUBLE_EQ(V, 300.0);
        }
        EXPECT_DOUBLE_EQ(r.silicaSpecificLoad, 6.0 * 100.0 / V);
        EXPECT_DOUBLE_EQ(r.tocSpecificLoad, 3.0 * 100.0 / V);
        EXPECT_DOUBLE_EQ(r.levelPerSilicaLoad, 80.0 / (6.0 * 100.0 / V));
        EXPECT_NEAR(r.foulingIndex, c.foulingIndex, 1e-12);
        EXPECT_DOUBLE_EQ(r.coveredIonLoad, c.covered);
    }
}

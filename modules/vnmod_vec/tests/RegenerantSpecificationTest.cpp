// The regenerant of a step given as a level, a solution volume or an amount gives the other two.
#include <vnveccalc/RegenerantSpecification.h>

#include <gtest/gtest.h>

using namespace iex::vec;

TEST(VecRegenerantSpecification, EachFormGivesTheOtherTwo)
{
    // 30 % hydrochloric acid of 1.15 kg/l on 6 000 l of resin.
    struct Case
    {
        const char* what;
        RegenerantSpecification specification;
        RegenerantQuantities given;
        double concentration, density, volume;
        RegenerantQuantities expected;
    };
    const Case cases[] = {
        // 80 g/l on 6 000 l: 480 kg, in 480 / 0.30 / 1.15 = 1 391.30 l of the acid as supplied.
        {"level", RegenerantSpecification::Specific, {80.0, 7.0, 9.0}, 30.0, 1.15, 6000.0, {80.0, 1391.304348, 480.0}},
        // 1 000 l of the acid: 1 150 kg of solution, 345 kg of HCl, 57.5 g/l.
        {"volume", RegenerantSpecification::Volume, {7.0, 1000.0, 9.0}, 30.0, 1.15, 6000.0, {57.5, 1000.0, 345.0}},
        // 480 kg: 80 g/l and the same 1 391.30 l.
        {"amount", RegenerantSpecification::Amount, {7.0, 9.0, 480.0}, 30.0, 1.15, 6000.0, {80.0, 1391.304348, 480.0}},
        // Nothing to divide by gives 0 for the figure concerned.
        {"no resin", RegenerantSpecification::Amount, {7.0, 9.0, 480.0}, 30.0, 1.15, 0.0, {0.0, 1391.304348, 480.0}},
        {"no concentration", RegenerantSpecification::Specific, {80.0, 9.0, 9.0}, 0.0, 1.15, 6000.0, {80.0, 0.0, 480.0}},
        {"no density", RegenerantSpecification::Amount, {7.0, 9.0, 480.0}, 30.0, 0.0, 6000.0, {80.0, 0.0, 480.0}},
        {"volume without resin", RegenerantSpecification::Volume, {7.0, 1000.0, 9.0}, 30.0, 1.15, 0.0,
         {0.0, 1000.0, 345.0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const RegenerantQuantities q =
            ApplyRegenerantSpecification(c.specification, c.given, c.concentration, c.density, c.volume);
        EXPECT_NEAR(q.level, c.expected.level, 1e-6);
        EXPECT_NEAR(q.solutionVolume, c.expected.solutionVolume, 1e-6);
        EXPECT_NEAR(q.total, c.expected.total, 1e-6);
    }
}

TEST(VecRegenerantSpecification, TextsNameTheForms)
{
    EXPECT_EQ(ParseRegenerantSpecification("specific"), RegenerantSpecification::Specific);
    EXPECT_EQ(ParseRegenerantSpecification("volume"), RegenerantSpecification::Volume);
    // Any other text, an empty one too, gives the amount; the comparison is case-sensitive.
    for (const char* text : {"amount", "", "Specific", "kg"})
        EXPECT_EQ(ParseRegenerantSpecification(text), RegenerantSpecification::Amount) << text;
}

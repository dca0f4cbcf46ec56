// The design and step configurations as they are made, before any builder fills them, and a
// copied design configuration.
#include <gtest/gtest.h>

#include <vneengine/Design.h>

#include <memory>

// A new design configuration leaves the gross flow, run time and gross volume to the calculation
// and takes the gross flow as an input; a new step configuration has no resin, no run time and no
// regenerant kind until a builder gives them; a copied design configuration shares its steps.
TEST(ConfigurationRecords, MadeEmptyAndCopiedSharingTheSteps)
{
    VEBaseConfig config;
    for (const LinkedValue* v : {&config.grossFlow, &config.runTime, &config.grossThroughput})
    {
        EXPECT_DOUBLE_EQ(v->value, 0.0);
        EXPECT_EQ(v->notGiven, 1);
    }
    EXPECT_TRUE(config.grossFlowGiven);

    const VEStepConfig step;
    EXPECT_FALSE(step.weakStage);
    EXPECT_FALSE(step.strongStage);
    EXPECT_FALSE(step.twoFilters || step.layered || step.liftBed || step.configurationUC || step.backwashInFilter);
    EXPECT_DOUBLE_EQ(step.runTime, 0.0);
    EXPECT_EQ(step.regenerantKind, 0);
    EXPECT_TRUE(step.filters.empty());
    EXPECT_EQ(step.capacity, nullptr);

    config.steps = {std::make_shared<VEStepConfig>(), std::make_shared<VEPolisherStepConfig>()};
    const VEBaseConfig copy = config;
    ASSERT_EQ(copy.steps.size(), 2u);
    EXPECT_EQ(copy.steps[0], config.steps[0]);
    EXPECT_EQ(copy.steps[1], config.steps[1]);
}

// A new design result leaves its plant values to be calculated; a new step result holds nothing
// until its step runs (no end point judged yet, a backwash temperature of 0 degrees Celsius); a
// copied final result shares the step results of the design it came from.
TEST(ConfigurationRecords, ResultsMadeEmptyAndCopiedSharingTheSteps)
{
    const VEDesignResult design;
    for (const LinkedValue* v : {&design.grossFlow, &design.runTime, &design.grossThroughput})
    {
        EXPECT_DOUBLE_EQ(v->value, 0.0);
        EXPECT_EQ(v->notGiven, 1);
    }
    const VEPolisherStepResult step;
    EXPECT_EQ(step.resistivityStatus, 0);
    EXPECT_EQ(step.conductivityStatus, 0);
    EXPECT_EQ(step.silicaStatus, 0);
    EXPECT_DOUBLE_EQ(step.backwashTemperature.value, 0.0);
    EXPECT_EQ(step.backwashTemperature.unit, Temperature::Celsius);
    EXPECT_DOUBLE_EQ(step.grossThroughput, 0.0);
    EXPECT_TRUE(step.filterResults.empty() && step.phases.empty() && step.backwashVelocities.empty());

    VEDesignFinalResult result;
    result.steps = {std::make_shared<VEStepResult>(), std::make_shared<VEPolisherStepResult>()};
    const VEDesignFinalResult copy = result;
    ASSERT_EQ(copy.steps.size(), 2u);
    EXPECT_EQ(copy.steps[0], result.steps[0]);
    EXPECT_EQ(copy.steps[1], result.steps[1]);
}

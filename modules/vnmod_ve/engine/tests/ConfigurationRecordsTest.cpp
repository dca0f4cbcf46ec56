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

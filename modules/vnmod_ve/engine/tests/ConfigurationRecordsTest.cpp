// The design and step configurations as they are made, before any builder fills them, and a
// copied design configuration.
#include <gtest/gtest.h>

#include <vneengine/Design.h>

#include <memory>
#include <vector>
#include <string>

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
    EXPECT_FALSE(step.hasWeakResin);
    EXPECT_FALSE(step.hasStrongResin);
    EXPECT_FALSE(step.twoFilters || step.layered || step.liftBed || step.upcore || step.gsProcess);
    EXPECT_DOUBLE_EQ(step.runTime, 0.0);
    EXPECT_EQ(step.regenerantKind, 0);
    EXPECT_TRUE(step.filters.empty());
    EXPECT_EQ(step.capacityParameters, nullptr);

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

namespace
{

// A design of the framework alone: steps that use the given own water per cycle, and a margin
// calculation reached through the framework's own operation.
class MarginDesign : public IEXDesign
{
public:
    MarginDesign(double throughput, double runTime, const std::vector<double>& ownWater)
        : IEXDesign(MakeConfig(throughput, runTime), std::make_unique<IEXDesignResult>())
    {
        for (double volume : ownWater)
        {
            auto step = std::make_shared<VEStep>(std::make_shared<VEStepConfig>(), std::make_shared<VEStepResult>());
            step->GetResult().serviceVolume = volume;
            m_steps.push_back(step);
        }
    }
    void Calculate() override {}
    void Evaluate() override {}
    const IEXDesignResult& Result() const { return *m_result; }
    int marginRuns = 0;
    void CalculateStepMargins() override
    {
        ++marginRuns;
        IEXDesign::CalculateStepMargins();
    }

private:
    static std::unique_ptr<IEXConfig> MakeConfig(double throughput, double runTime)
    {
        auto config = std::make_unique<IEXConfig>();
        config->grossThroughput = LinkedValue(throughput, 0);
        config->runTime = LinkedValue(runTime, 0);
        return config;
    }
};

} // namespace

// Each step's margin is the cycle's gross water less its own water, and the design's net water
// the gross water less the own water of every step; the flows divide by the run time, and are 0
// without one. A design replaces the margin calculation as one of its operations.
TEST(DesignFramework, StepMarginsAndNetWaterFromTheGrossWater)
{
    struct Case
    {
        const char* what;
        double throughput, runTime;
        std::vector<double> ownWater;
        double netThroughput, netFlow;
    };
    const Case cases[] = {
        {"two steps over ten hours", 500.0, 10.0, {20.0, 30.0}, 450.0, 45.0},
        {"no run time: no flows, the volumes still", 500.0, 0.0, {20.0, 30.0}, 450.0, 0.0},
        {"no steps: all of the gross water is net", 500.0, 10.0, {}, 500.0, 50.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        MarginDesign design(c.throughput, c.runTime, c.ownWater);
        IEXDesign& framework = design;
        framework.CalculateStepMargins();
        EXPECT_EQ(design.marginRuns, 1);
        EXPECT_DOUBLE_EQ(design.Result().netThroughput, c.netThroughput);
        EXPECT_DOUBLE_EQ(design.Result().netFlow, c.netFlow);
        ASSERT_EQ(design.GetStepCount(), c.ownWater.size());
        for (std::size_t n = 1; n <= c.ownWater.size(); ++n)
        {
            const IEXStepResult& r = design.GetStep(n).GetResult();
            EXPECT_DOUBLE_EQ(r.netVolume, c.throughput - c.ownWater[n - 1]) << "step " << n;
            EXPECT_DOUBLE_EQ(r.netFlow, c.runTime > 0.0 ? (c.throughput - c.ownWater[n - 1]) / c.runTime : 0.0)
                << "step " << n;
        }
    }
}

namespace
{

class HandThroughDesign : public IEXDesign
{
public:
    explicit HandThroughDesign(std::unique_ptr<IEXConfig> config)
        : IEXDesign(std::move(config), std::make_unique<IEXDesignResult>())
    {
    }
    void Calculate() override {}
    void Evaluate() override {}
    bool HasMessageManager() const { return m_messageManager != nullptr; }
};

} // namespace

// What a module hands through the framework is in the result as soon as the design is built,
// before it runs: the flag, the seven and three texts in one row, the two integers crossed over
// and the whole text block. The framework's own message catalogue starts empty.
TEST(DesignFramework, AFreshDesignCarriesTheHandedThroughTextsAndIntegers)
{
    auto config = std::make_unique<IEXConfig>();
    config->configurationFlag = true;
    for (std::size_t i = 0; i < config->firstTexts.size(); ++i)
        config->firstTexts[i] = "t" + std::to_string(i + 1);
    config->furtherTexts = {"t8", "t9", "t10"};
    config->firstInteger = 11;
    config->secondInteger = 22;
    config->texts.first[0] = "block first";
    config->texts.group2.texts[5] = "block group 2";
    config->texts.last[2] = "block last";

    HandThroughDesign design(std::move(config));
    const IEXDesignResult& r = design.GetResult();
    EXPECT_TRUE(r.configurationFlag);
    for (std::size_t i = 0; i < r.handedTexts.size(); ++i)
        EXPECT_EQ(r.handedTexts[i], "t" + std::to_string(i + 1)) << "text " << i + 1;
    EXPECT_EQ(r.firstInteger, 22);
    EXPECT_EQ(r.secondInteger, 11);
    EXPECT_EQ(r.texts.first[0], "block first");
    EXPECT_EQ(r.texts.group2.texts[5], "block group 2");
    EXPECT_EQ(r.texts.last[2], "block last");
    EXPECT_FALSE(design.HasMessageManager());
    // The framework's initialization tells the flag it copied.
    IEXDesign& framework = design;
    EXPECT_TRUE(framework.Initialize());
}

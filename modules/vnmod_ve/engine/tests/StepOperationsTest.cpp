// The runs with which the steps drive a component, and the backwash-velocity searches.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <vneengine/Multistep.h>
#include <stdexcept>
#include <typeinfo>

#include "LineFixtures.h"

namespace
{

std::shared_ptr<VEComponentInput> Resin()
{
    auto in = std::make_shared<VEComponentInput>();
    in->resinType = "test resin";
    in->givenCapacity = 1.2;
    in->compartmentCount = 1;
    in->filterCount = 1;
    in->safetyFactor = 1.0;
    in->volumeRoundingStep = 25.0;
    in->regenerantMolarMass = 0.03646;
    in->regenerantFactor = 0.03646;
    in->ionLoad = 5.0;
    in->allowedOverrun = 0.0;
    return in;
}

Liquid Water()
{
    Liquid l;
    l.temperature = MakeCelsius(15.0);
    return l;
}

TEST(StepOperations, RunsSetTheirFlagsAndKeepOneResult)
{
    auto in = Resin();
    VEComponent c(in);
    // An earlier run asked for the overrun iteration and a level from the amount.
    auto r = c.RunWithAmountAndFlags(1000.0, 100.0, 80.0, 400000.0, 3.0, Water(), true, true);
    EXPECT_TRUE(in->overrunIterationRequested);
    EXPECT_TRUE(in->levelFromAmount);
    EXPECT_DOUBLE_EQ(in->regenerantAmount, 400000.0);
    // The overrun-flag run keeps the level-from-amount flag.
    auto r2 = c.RunWithAmountAndOverrunFlag(1000.0, 100.0, 80.0, 300000.0, 3.0, Water(), false);
    EXPECT_FALSE(in->overrunIterationRequested);
    EXPECT_TRUE(in->levelFromAmount);
    EXPECT_DOUBLE_EQ(in->regenerantAmount, 300000.0);
    // A plain run clears both flags; the ion-load run sets the load.
    c.RunWithLiquid(1000.0, 100.0, 80.0, 3.0, Water());
    EXPECT_FALSE(in->overrunIterationRequested);
    EXPECT_FALSE(in->levelFromAmount);
    auto r3 = c.RunWithIonLoadAndAmount(1000.0, 100.0, 80.0, 1.0, 3.0, Water(), 2.5, false);
    EXPECT_DOUBLE_EQ(in->ionLoad, 2.5);
    // The result is one object seen by every caller.
    EXPECT_EQ(r.get(), r2.get());
    EXPECT_EQ(r.get(), r3.get());
    EXPECT_DOUBLE_EQ(r->ionLoad, 2.5);
    // 2.5 meq/l x 1000 m3 on 1.2 eq/l: about 2.1 m3, rounded up to 25 l.
    EXPECT_DOUBLE_EQ(r->volumeTotal, 2100.0);
}

TEST(StepOperations, RegenerationRatioAndAllowedOverrun)
{
    auto in = Resin();
    VEComponent c(in);
    c.RunWithLiquid(1000.0, 100.0, 80.0, 3.0, Water());
    const auto r = c.GetResult();
    // 80 g/l on the bed over 5 meq/l x 1000 m3 of HCl at 36.46 g/eq.
    EXPECT_NEAR(c.GetRegenerationRatio(1000.0), 80.0 * r->volumeTotal / (5.0 * 1000.0 * 1000.0 * 0.03646), 1e-12);
    EXPECT_DOUBLE_EQ(c.GetRegenerationRatio(0.0), 0.0);
    EXPECT_DOUBLE_EQ(c.GetRegenerantMolarMass(), 0.03646);

    // The weak stage iterates until its overrun stays within the allowance.
    in->overrunIterationEnabled = true;
    c.SetAllowedOverrun(10.0);
    c.RunWithAmountAndFlags(1000.0, 100.0, 80.0, 0.0, 3.0, Water(), true, false);
    EXPECT_LE(r->overrun, 10.0);
    const double allowed = r->volumeTotal;
    c.SetAllowedOverrun(0.0);
    c.RunWithAmountAndFlags(1000.0, 100.0, 80.0, 0.0, 3.0, Water(), true, false);
    EXPECT_DOUBLE_EQ(r->overrun, 0.0);
    EXPECT_GT(r->volumeTotal, allowed);
}

// Expansion proportional to the velocity: rate per m/h as a fraction.
class LinearExpansion : public BedExpansionI
{
public:
    explicit LinearExpansion(double rate) : m_rate(rate) {}
    double GetExpansion(double v, const Temperature&) const override { return m_rate * v; }
    std::string GetCoefficientText() const override { return ""; }
    bool IsValid() const override { return true; }

private:
    double m_rate;
};

TEST(BackwashSearch, CompartmentBedsFillTheFreeboard)
{
    struct Case
    {
        const char* what;
        double freeboard, safety, expected;
    };
    const Case cases[] = {
        // 1000 mm at 1 % per m/h fills 500 mm at 50 m/h.
        {"one bed", 500.0, 1.25, 40.0},
        {"no safety factor", 500.0, 0.0, 0.0},
        {"no freeboard", 0.0, 1.25, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BackwashEvaluation e;
        e.target = c.freeboard;
        e.safetyFactor = c.safety;
        e.beds.emplace_back(std::make_shared<LinearExpansion>(0.01), 1000.0);
        EXPECT_NEAR(CalculateBackwashVelocity(e), c.expected, 1e-6);
    }
    // Two beds expand into one freeboard: 600 mm at 2 %/(m/h) and 400 mm at 1 %/(m/h) fill 320 mm
    // at 20 m/h.
    BackwashEvaluation two;
    two.target = 320.0;
    two.beds.emplace_back(std::make_shared<LinearExpansion>(0.02), 600.0);
    two.beds.emplace_back(std::make_shared<LinearExpansion>(0.01), 400.0);
    EXPECT_NEAR(CalculateBackwashVelocity(two), 20.0, 1e-4);
    EXPECT_NEAR(BackwashVelocityResidual(two, 20.0), 0.0, 1e-9);
    // A freeboard the beds cannot fill below 100 m/h takes the upper end of the range, one they
    // overfill at 0.5 m/h the lower end.
    BackwashEvaluation never;
    never.target = 5000.0;
    never.beds.emplace_back(std::make_shared<LinearExpansion>(0.0001), 1000.0);
    EXPECT_DOUBLE_EQ(CalculateBackwashVelocity(never), 100.0);
    never.target = 1.0;
    never.beds.front().first = std::make_shared<LinearExpansion>(1.0);
    EXPECT_DOUBLE_EQ(CalculateBackwashVelocity(never), 0.5);
}

TEST(BackwashSearch, SingleResinVelocityStaysInTheSearchedRange)
{
    const LinearExpansion model(0.04); // 4 % per m/h
    const Temperature t = MakeCelsius(20.0);
    struct Case
    {
        const char* what;
        double target, expected;
    };
    const Case cases[] = {
        {"inside the range", 60.0, 15.0 / 1.25},
        {"beyond 100 m/h", 1000.0, 100.0 / 1.25},
        {"already at 0.5 m/h", 1.0, 0.5 / 1.25},
        {"no freeboard", 0.0, 0.0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(SolveBackwashVelocity(model, c.target, 1.25, t), c.expected, 1e-4);
    }
}

// With the most-expanding flag the model that expands most at 1 m/h is solved; a missing model
// takes part with an expansion of 0 and gives a velocity of 0, and the earliest of equal ones wins.
TEST(BackwashSearch, MostExpandingResinCountsAMissingModelAsZero)
{
    const auto strong = std::make_shared<LinearExpansion>(0.04); // 60 % at 15 m/h
    const auto still = std::make_shared<LinearExpansion>(0.0);
    const auto shrinking = std::make_shared<LinearExpansion>(-0.01);
    const double solved = 15.0 / 1.25;
    struct Case
    {
        const char* what;
        std::vector<std::shared_ptr<BedExpansionI>> models;
        double expected;
    };
    const Case cases[] = {
        {"missing first, later expands more", {nullptr, strong}, solved},
        {"missing first ties with a bed that does not expand", {nullptr, still}, 0.0},
        {"missing first beats a shrinking bed", {nullptr, shrinking}, 0.0},
        {"no model at all", {nullptr, nullptr}, 0.0},
        {"expanding bed before a missing one", {strong, nullptr}, solved},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BackwashVelocityInput b;
        b.mostExpanding = true;
        b.targetExpansion = 60.0;
        b.safetyFactor = 1.25;
        b.temperature = MakeCelsius(20.0);
        b.models = c.models;
        const std::vector<double> v = BackwashVelocities(b);
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v.front(), c.expected, 1e-4);
    }
}

// A step component that remembers what it was calculated with.
class RecordingStepComponent : public IEXStepComponent
{
public:
    RecordingStepComponent() : IEXStepComponent(std::make_shared<IEXStepComponentConfig>()) {}
    void Calculate(double regenerationVolume, double resinVolume, double area) override
    {
        calls.push_back({regenerationVolume, resinVolume, area});
    }
    std::vector<std::array<double, 3>> calls;
};

// A plain step of two filters with one compartment of one resin each (1000 mm at 1 % per m/h).
struct PlainStep
{
    std::shared_ptr<IEXStepConfig> config = std::make_shared<IEXStepConfig>();
    std::shared_ptr<IEXStepResult> result = std::make_shared<IEXStepResult>();
    std::unique_ptr<IEXStep> step;
    std::vector<std::shared_ptr<IEXComponentResult>> resins;

    explicit PlainStep(std::initializer_list<double> freeboards, double givenVelocity = 0.0)
    {
        config->backwashSafetyFactor = 1.25;
        config->backwashVelocity = givenVelocity;
        config->backwashTemperature = MakeCelsius(20.0);
        step = std::make_unique<IEXStep>(config, result);
        double area = 1.0;
        for (const double freeboard : freeboards)
        {
            auto filter = std::make_shared<IEXFilter>(std::make_shared<IEXFilterConfig>(),
                                                      std::make_shared<IEXFilterResult>());
            filter->GetResult()->area = area;
            auto compartmentResult = std::make_shared<IEXCompartmentResult>();
            compartmentResult->freeboardHeightTarget = freeboard;
            auto compartment =
                std::make_shared<IEXCompartment>(std::make_shared<IEXCompartmentConfig>(), compartmentResult);
            auto resin = std::make_shared<IEXComponentConfig>();
            resin->bedExpansion = std::make_shared<LinearExpansion>(0.01);
            auto resinResult = std::make_shared<IEXComponentResult>();
            resinResult->heightMinUndivided = 1000.0;
            resinResult->volumeTotal = 800.0 * area;
            resinResult->volumeMax = 900.0 * area;
            compartment->AddComponent(resin, resinResult);
            resins.push_back(resinResult);
            filter->AddCompartment(compartment);
            step->AddFilter(filter);
            area += 1.0;
        }
    }
};

TEST(IonExchangeStep, BackwashVelocityOfTheLastCompartmentUnlessGiven)
{
    struct Case
    {
        const char* what;
        std::initializer_list<double> freeboards;
        double given, expected;
    };
    const Case cases[] = {
        {"one compartment", {500.0}, 0.0, 40.0},
        {"the second filter's compartment stands", {500.0, 300.0}, 0.0, 24.0},
        {"no freeboard", {0.0}, 0.0, 0.0},
        {"a given velocity stays", {500.0}, 7.5, 7.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlainStep plain(c.freeboards, c.given);
        // Built, the step's result holds its configuration's backwash velocity.
        EXPECT_DOUBLE_EQ(plain.result->backwashVelocity, c.given);
        plain.step->SolveBackwashVelocity();
        EXPECT_NEAR(plain.result->backwashVelocity, c.expected, 1e-6);
    }
    PlainStep plain({500.0});
    plain.config->backwashSafetyFactor = 0.0;
    plain.step->SolveBackwashVelocity();
    EXPECT_DOUBLE_EQ(plain.result->backwashVelocity, 0.0);
}

TEST(IonExchangeStep, ComponentRegeneratesItsResinOverItsFiltersArea)
{
    PlainStep plain({500.0, 300.0});
    auto first = std::make_shared<RecordingStepComponent>();
    auto second = std::make_shared<RecordingStepComponent>();
    plain.step->AddStepComponent(first);
    plain.step->AddStepComponent(second);
    plain.step->CalculateComponent(2, 1, 1);
    ASSERT_EQ(first->calls.size(), 1u);
    EXPECT_TRUE(second->calls.empty());
    // The second filter's resin: 1 600 l installed, 1 800 l at most, 2 m2.
    EXPECT_EQ(first->calls[0], (std::array<double, 3>{1600.0, 1800.0, 2.0}));
    EXPECT_THROW(plain.step->CalculateComponent(3, 1, 1), std::out_of_range);
}

TEST(IonExchangeStep, EndPointsStandAgainstTheirReferences)
{
    struct Case
    {
        const char* what;
        bool conductivityTyped;
        double conductivity, resistivity, silica;
        int conductivityStatus, resistivityStatus, silicaStatus;
    };
    // References: 0.1 uS/cm, 10 MOhm cm, 0.02 mg/l.
    const Case cases[] = {
        {"within 1 %", true, 0.1005, 0.0, 0.0201, 1, 1, 1},
        {"worse by 2 %", true, 0.102, 0.0, 0.0204, 0, 0, 0},
        {"better", true, 0.05, 0.0, 0.01, 2, 2, 2},
        {"resistivity within 1 %", false, 0.0, 10.0 / 1.005, 0.02, 1, 1, 1},
        {"resistivity worse by 2 %", false, 0.0, 10.0 / 1.02, 0.02, 0, 0, 1},
        {"resistivity better", false, 0.0, 20.0, 0.02, 2, 2, 1},
        {"conductivity 0", true, 0.0, 0.0, 0.02, 2, 0, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PlainStep plain({500.0});
        IEXStepConfig& k = *plain.config;
        k.conductivityReference = 0.1;
        k.resistivityReference = 10.0;
        k.silicaReference = 0.02;
        k.conductivityEndPointChanged = c.conductivityTyped;
        k.conductivityEndPoint = c.conductivity;
        k.resistivityEndPoint = c.resistivity;
        k.silicaEndPoint = c.silica;
        plain.step->CheckLimits();
        const IEXStepResult& r = *plain.result;
        if (c.conductivityTyped)
        {
            EXPECT_DOUBLE_EQ(r.conductivityEndPoint, c.conductivity);
            EXPECT_DOUBLE_EQ(r.resistivityEndPoint, c.conductivity > 0.0 ? 1.0 / c.conductivity : 0.0);
        }
        else
        {
            EXPECT_DOUBLE_EQ(r.resistivityEndPoint, c.resistivity);
            EXPECT_DOUBLE_EQ(r.conductivityEndPoint, 1.0 / c.resistivity);
        }
        EXPECT_DOUBLE_EQ(r.silicaEndPoint, c.silica);
        EXPECT_EQ(r.conductivityStatus, c.conductivityStatus);
        EXPECT_EQ(r.resistivityStatus, c.resistivityStatus);
        EXPECT_EQ(r.silicaStatus, c.silicaStatus);
    }
    // The reference taken as end point is written into the configuration.
    PlainStep plain({500.0});
    plain.config->conductivityReference = 0.1;
    plain.config->useConductivityReference = true;
    plain.config->conductivityEndPoint = 3.0;
    plain.step->CheckLimits();
    EXPECT_DOUBLE_EQ(plain.config->conductivityEndPoint, 0.1);
    EXPECT_DOUBLE_EQ(plain.result->conductivityEndPoint, 0.1);
    EXPECT_EQ(plain.result->conductivityStatus, 1);
}

// A step built from its configuration starts its result with the configuration's values: the
// times, flows and velocities, the end points and references, the texts and switches in order.
TEST(IonExchangeStep, BuiltStepStartsItsResultFromItsConfiguration)
{
    auto config = std::make_shared<IEXStepConfig>();
    IEXStepConfig& k = *config;
    k.settlingTime = 5.0;
    k.cycleTime = 6.0;
    k.cycleFlow = 7.0;
    k.backwashTime = 8.0;
    k.fastRinseFlow = 9.0;
    k.stepValue7 = 10.0;
    k.stepValue8 = 11.0;
    k.stepValue9 = 12.0;
    k.stepValue16 = 13.0;
    k.backwashVelocity = 14.0;
    k.backwashTemperature = MakeCelsius(18.0);
    k.fastRinseBedVolumes = 4.0;
    k.resistivityEndPoint = 5.0;
    k.conductivityEndPoint = 0.3;
    k.silicaEndPoint = 0.05;
    k.resistivityReference = 8.0;
    k.conductivityReference = 99.0;
    k.silicaReference = 0.02;
    k.regenerant = "HCl";
    k.stepText4 = "four";
    k.stepText2 = "two";
    k.regenerationType = "counter";
    k.cycleRinse = k.dilutionDemi = k.stepFlag6 = k.neutralization = true;
    auto result = std::make_shared<IEXStepResult>();
    IEXStep step(config, result);
    const IEXStepResult& r = *result;
    EXPECT_EQ((std::array<double, 5>{r.settlingTime, r.cycleTime, r.cycleFlow, r.backwashTime, r.fastRinseFlow}),
              (std::array<double, 5>{5.0, 6.0, 7.0, 8.0, 9.0}));
    EXPECT_EQ((std::array<double, 5>{r.stepValue7, r.stepValue8, r.stepValue9, r.stepValue16, r.fastRinseVelocity}),
              (std::array<double, 5>{10.0, 11.0, 12.0, 13.0, 13.0}));
    EXPECT_DOUBLE_EQ(r.backwashVelocity, 14.0);
    EXPECT_DOUBLE_EQ(r.backwashTemperature.GetCelsius(), 18.0);
    EXPECT_DOUBLE_EQ(r.fastRinseBedVolumesGiven, 4.0);
    EXPECT_EQ((std::array<double, 3>{r.resistivityEndPoint, r.conductivityEndPoint, r.silicaEndPoint}),
              (std::array<double, 3>{5.0, 0.3, 0.05}));
    // The conductivity reference is the inverse of the resistivity reference.
    EXPECT_DOUBLE_EQ(r.conductivityReference, 1.0 / 8.0);
    EXPECT_DOUBLE_EQ(r.resistivityReference, 8.0);
    EXPECT_DOUBLE_EQ(r.silicaReference, 0.02);
    // No refill flow given: a tenth of the fast-rinse flow.
    EXPECT_DOUBLE_EQ(r.fastRinseReferenceValue, 0.9);
    EXPECT_EQ((std::array<std::string, 4>{r.regenerant, r.stepText4, r.stepText2, r.regenerationType}),
              (std::array<std::string, 4>{"HCl", "four", "two", "counter"}));
    EXPECT_EQ((std::array<bool, 8>{r.cycleRinse, r.separateBackwash, r.dilutionDemi, r.stepFlag5, r.stepFlag6,
                                   r.stepFlag12, r.neutralization, r.stepFlag7}),
              (std::array<bool, 8>{true, false, true, false, true, false, true, false}));

    // A refill flow of its own, and no resistivity reference.
    k.fastRinseReference = 2.5;
    k.resistivityReference = 0.0;
    auto second = std::make_shared<IEXStepResult>();
    IEXStep again(config, second);
    EXPECT_DOUBLE_EQ(second->fastRinseReferenceValue, 2.5);
    EXPECT_DOUBLE_EQ(second->conductivityReference, 0.0);
}

// The cation, anion and polisher steps of a line are ion-exchange steps: built, each starts its
// result by the shared copy of its configuration (and its own run time and specific
// consumption), and seen as an ion-exchange step it hands out its own records and judges its end
// points by the one rule, a reference taken as end point included.
TEST(IonExchangeStep, DemineralizationStepsAreIonExchangeSteps)
{
    struct Case
    {
        const char* what;
        std::function<std::unique_ptr<VEStep>(std::shared_ptr<VEStepConfig>, std::shared_ptr<VEStepResult>)> make;
        bool polisher;
    };
    const Case cases[] = {
        {"cation", [](auto c, auto r) { return std::make_unique<VECationStep>(c, r); }, false},
        {"anion", [](auto c, auto r) { return std::make_unique<VEAnionStep>(c, r); }, false},
        {"polisher", [](auto c, auto r) { return std::make_unique<VEPolisherStep>(c, r); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::shared_ptr<VEStepConfig> config =
            c.polisher ? std::make_shared<VEPolisherStepConfig>() : std::make_shared<VEStepConfig>();
        VEStepConfig& k = *config;
        k.regenerant = "HCl";
        k.settlingTime = 5.0;
        k.backwashTime = 8.0;
        k.backwashVelocity = 12.0;
        k.fastRinseFlow = 9.0;
        k.resistivityEndPoint = 5.0;
        k.resistivityReference = 8.0;
        k.silicaReference = 0.02;
        k.runTime = 16.0;
        k.regenerantAmount = 80.0;
        std::shared_ptr<VEStepResult> result =
            c.polisher ? std::make_shared<VEPolisherStepResult>() : std::make_shared<VEStepResult>();
        const std::unique_ptr<VEStep> step = c.make(config, result);
        IEXStep& base = *step;
        EXPECT_EQ(&base.GetResult(), result.get());
        EXPECT_EQ(&base.GetConfig(), config.get());
        const VEStepResult& r = *result;
        EXPECT_EQ(r.regenerant, "HCl");
        EXPECT_EQ((std::array<double, 4>{r.settlingTime, r.backwashTime, r.backwashVelocity, r.fastRinseFlow}),
                  (std::array<double, 4>{5.0, 8.0, 12.0, 9.0}));
        EXPECT_DOUBLE_EQ(r.conductivityReference, 1.0 / 8.0);
        EXPECT_DOUBLE_EQ(r.fastRinseReferenceValue, 0.9);
        EXPECT_DOUBLE_EQ(r.runTime, 16.0);
        EXPECT_DOUBLE_EQ(r.specificConsumption, 80.0);

        // The resistivity reference serves as end point: it is written into the configuration,
        // and the treated water stands on it.
        k.useResistivityReference = true;
        base.CheckLimits();
        EXPECT_DOUBLE_EQ(k.resistivityEndPoint, 8.0);
        EXPECT_DOUBLE_EQ(r.resistivityEndPoint, 8.0);
        EXPECT_DOUBLE_EQ(r.conductivityEndPoint, 1.0 / 8.0);
        EXPECT_EQ(r.resistivityStatus, 1);
    }
}

// The polisher hands out its own records, whose cycle figures only it has; built on a plain
// step's records it refuses to pass them off as its own.
TEST(IonExchangeStep, PolisherHandsOutItsPolisherRecords)
{
    auto config = std::make_shared<VEPolisherStepConfig>();
    config->polisherValue = 480.0;
    auto result = std::make_shared<VEPolisherStepResult>();
    result->grossThroughput = 500.0;
    VEPolisherStep polisher(config, result);
    VEStep& step = polisher;
    EXPECT_EQ(&polisher.GetResult(), result.get());
    EXPECT_DOUBLE_EQ(polisher.GetResult().grossThroughput, 500.0);
    EXPECT_DOUBLE_EQ(polisher.GetConfig().polisherValue, 480.0);
    EXPECT_NE(dynamic_cast<const VEPolisherStepResult*>(&step.GetResult()), nullptr);

    VEPolisherStep misbuilt(std::make_shared<VEStepConfig>(), std::make_shared<VEStepResult>());
    EXPECT_THROW(misbuilt.GetResult(), std::bad_cast);
    EXPECT_THROW(misbuilt.GetConfig(), std::bad_cast);
}

} // namespace

TEST(StepOperations, WasteWaterLoadsAreTheWatersIonsTimesItsVolume)
{
    // Every ion of the waste water's set carries its own figure, so a load that took an ion of
    // another group, or a group that took anything besides its ions, shows.
    Liquid L;
    L.meql = Ions("meq/l");
    for (int i = 0; i < Ions::Count; ++i)
        L.meql.Entry(i).value = 0.01 * (i + 1) + 0.001 * i * i;
    const Ions& n = L.meql;
    const double V = 250.0;
    struct Case
    {
        const char* name;
        bool decarbonator;
        double co2, waste;
    };
    const Case cases[] = {{"without decarbonator", false, 0.3, 40.0},
                          {"with decarbonator", true, 0.3, 40.0},
                          {"no waste water", false, 0.3, 0.0}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto result = std::make_shared<VEStepResult>();
        VEStep step(std::make_shared<VEStepConfig>(), result);
        step.CalculateWasteWaterLoads(L, c.decarbonator, V, c.co2, c.waste);
        const double hco3 =
            c.decarbonator ? V * c.co2 : V * (0.5 * n.co3.value + n.hco3.value + n.co2.value + n.b.value);
        const std::pair<double, double> loads[] = {
            {result->amountTh, V * (n.ca.value + n.mg.value + n.sr.value + n.ba.value + n.fe2.value + n.mn.value +
                                    n.al.value)},
            {result->amountNaKNh4, V * (n.na.value + n.k.value + n.nh4.value)},
            {result->amountOtherCations, V * (n.x1.value + n.x2.value)},
            {result->amountCl, V * n.cl.value},
            {result->amountSo4, V * n.so4.value},
            {result->amountHco3, hco3},
            {result->amountSio2, V * n.sio2.value},
            {result->amountOtherAnions, V * (n.no3.value + n.po4.value + n.y1.value + n.y2.value + n.f.value +
                                             n.br.value + n.as3.value + n.as5.value)}};
        const double concentrations[] = {result->concentrationTh,   result->concentrationNaKNh4,
                                         result->concentrationOtherCations, result->concentrationCl,
                                         result->concentrationSo4,  result->concentrationHco3,
                                         result->concentrationSio2, result->concentrationOtherAnions};
        for (std::size_t i = 0; i < std::size(loads); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_NEAR(loads[i].first, loads[i].second, 1e-12 * loads[i].second);
            EXPECT_NEAR(concentrations[i], c.waste > 0.0 ? loads[i].second / c.waste : 0.0, 1e-12 * loads[i].second);
        }
    }
}

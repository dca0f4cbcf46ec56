// The runs with which the steps drive a component, and the backwash-velocity searches.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "LineFixtures.h"

namespace
{

std::shared_ptr<VEComponentInput> Resin()
{
    auto in = std::make_shared<VEComponentInput>();
    in->resinType = "test resin";
    in->givenCapacity = 1.2;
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

} // namespace

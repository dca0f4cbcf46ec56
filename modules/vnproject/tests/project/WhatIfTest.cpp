#include <vnproject/Project.h>
#include <vnproject/WhatIf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

// A project whose design calculation is a plain function of one input detail.
class FunctionProject : public Project
{
public:
    explicit FunctionProject(std::function<double(double)> f) : Project(LoggerRef()), m_f(std::move(f))
    {
        input = DetailData("project", "in", "double", "");
        output = DetailData("project", "out", "double", "");
    }
    void Init() override {}
    void Create() override {}
    void CalculateDesign() override
    {
        ++runs;
        inputs.push_back(input.GetDoubleValue());
        output.SetValue(m_f(input.GetDoubleValue()));
    }
    DetailData input, output;
    int runs = 0;
    std::vector<double> inputs; // the input of every design calculation, in order

private:
    std::function<double(double)> m_f;
};

struct Solve
{
    double residual;
    bool ok;
};

Solve SolveFor(FunctionProject& p, double start, double wanted, int limit = 1000)
{
    p.input.SetValue(start);
    p.output.SetValue(wanted);
    WhatIf solver(&p);
    bool ok = false;
    const double r = solver.Calculate(&p.input, &p.output, 0.00001, limit, ok);
    return {r, ok};
}

} // namespace

TEST(WhatIf, DoublingFunctionIsSolvedExactly)
{
    FunctionProject p([](double x) { return 2 * x; });
    const Solve s = SolveFor(p, 1.0, 10.0);
    EXPECT_TRUE(s.ok);
    EXPECT_NEAR(p.input.GetDoubleValue(), 5.0, 1e-9);
    EXPECT_NEAR(s.residual, 0.0, 1e-9);
}

TEST(WhatIf, ConvergesForNegativeInputs)
{
    // The solution lies at x = -3; the inputs stay negative throughout.
    FunctionProject p([](double x) { return x * x * x + 50.0; });
    const Solve s = SolveFor(p, -1.0, 23.0);
    EXPECT_TRUE(s.ok);
    EXPECT_NEAR(p.input.GetDoubleValue(), -3.0, 1e-4);
    EXPECT_LT(std::fabs(s.residual), 1e-3);
}

TEST(WhatIf, SolutionAtZeroDoesNotDivideByZero)
{
    FunctionProject p([](double x) { return 3 * x + 7; });
    const Solve s = SolveFor(p, 4.0, 7.0);
    EXPECT_TRUE(s.ok);
    EXPECT_TRUE(std::isfinite(p.input.GetDoubleValue()));
    EXPECT_NEAR(p.input.GetDoubleValue(), 0.0, 1e-6);
    EXPECT_LT(std::fabs(s.residual), 1e-4);
}

TEST(WhatIf, FallingOutputSearchesDownward)
{
    FunctionProject p([](double x) { return 100.0 - x; });
    const Solve s = SolveFor(p, 10.0, 95.0);
    EXPECT_TRUE(s.ok);
    EXPECT_NEAR(p.input.GetDoubleValue(), 5.0, 1e-6);
}

TEST(WhatIf, UnreachableTargetFailsWithinTheLimitAndRestoresTheInput)
{
    FunctionProject p([](double x) { return std::tanh(x); });
    const Solve s = SolveFor(p, 0.5, 2.0, 50);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.residual, 0.0);
    EXPECT_DOUBLE_EQ(p.input.GetDoubleValue(), 0.5);
    EXPECT_LT(p.runs, 60);
}

TEST(WhatIf, NotANumberOutputFindsNoStartValues)
{
    FunctionProject p([](double x) { return x > 1.5 ? std::nan("") : x; });
    const Solve s = SolveFor(p, 1.0, 10.0);
    EXPECT_FALSE(s.ok);
    EXPECT_DOUBLE_EQ(p.input.GetDoubleValue(), 1.0);
}

TEST(WhatIf, NullDetailsChangeNothing)
{
    FunctionProject p([](double x) { return x; });
    WhatIf solver(&p);
    bool ok = true;
    EXPECT_EQ(solver.Calculate(nullptr, &p.output, 1e-5, 10, ok), 0.0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.runs, 0);
}

// The inputs the start-value search hands to the design calculation: each direction doubles or
// halves, and crosses zero by a fixed amount, at the bounds of its step rule.
TEST(WhatIf, StartValueSearchStepsByTheRulesOfItsDirection)
{
    std::vector<double> fromMinusOne;
    for (double v = -0.5; v <= -0.00001; v /= 2)
        fromMinusOne.push_back(v);
    fromMinusOne.push_back(fromMinusOne.back() / 2); // the first value above -0.00001
    fromMinusOne.push_back(fromMinusOne.back() + 1);
    fromMinusOne.push_back(fromMinusOne.back() * 2);
    fromMinusOne.push_back(fromMinusOne.back() * 2);

    struct Case
    {
        const char* what;
        std::function<double(double)> f;
        double start;
        double wanted;
        std::vector<double> steps; // the stepped inputs after the start output and its slope
    };
    const Case cases[] = {
        {"up from 1, rising", [](double x) { return 2 * x; }, 1.0, 10.0, {2, 4, 8}},
        {"up from 0, rising", [](double x) { return x + 1; }, 0.0, 5.0, {1, 2, 4, 8}},
        {"up from -1, rising", [](double x) { return x + 10; }, -1.0, 12.0, fromMinusOne},
        {"down from 0.00001, falling",
         [](double x) { return -x; },
         0.00001,
         0.0001,
         {0.000005, -0.000005, -0.00001, -0.00002, -0.00004, -0.00008, -0.00016}},
        {"down from 10, falling", [](double x) { return 100.0 - x; }, 10.0, 95.0, {5, 2.5}},
        {"up from 1, falling", [](double x) { return 100.0 - x; }, 1.0, 90.0, {2, 4, 8, 16}},
    };
    for (const Case& c : cases)
    {
        FunctionProject p(c.f);
        const Solve s = SolveFor(p, c.start, c.wanted);
        EXPECT_TRUE(s.ok) << c.what;
        ASSERT_GE(p.inputs.size(), 3 + c.steps.size()) << c.what;
        // The start output, the slope a little above it, the start again.
        EXPECT_DOUBLE_EQ(p.inputs[0], c.start) << c.what;
        EXPECT_DOUBLE_EQ(p.inputs[1], c.start + 0.01) << c.what;
        EXPECT_DOUBLE_EQ(p.inputs[2], c.start) << c.what;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(p.inputs[3 + i], c.steps[i], 1e-12) << c.what << " step " << i;
        // The iteration starts from the bracket, the lower input of a rising output first.
        const bool rising = c.f(c.start + 1) > c.f(c.start);
        const double first = rising ? c.start : c.steps.back();
        const double second = rising ? c.steps.back() : c.start;
        EXPECT_NEAR(p.inputs[3 + c.steps.size()], first, 1e-12) << c.what;
        EXPECT_NEAR(p.inputs[4 + c.steps.size()], second, 1e-12) << c.what;
    }

    // Twice the input, wanted 10 from 1: the bracket 1..8 gives 5 at once, and one more design
    // calculation confirms it.
    FunctionProject doubling([](double x) { return 2 * x; });
    SolveFor(doubling, 1.0, 10.0);
    EXPECT_EQ(doubling.inputs, (std::vector<double>{1, 1.01, 1, 2, 4, 8, 1, 8, 5, 5}));
}

// An output of 0 at the start nudges the input before the search, and the nudged value is the
// start value the input returns to when no start values are found.
TEST(WhatIf, AZeroStartOutputNudgesTheInputAndKeepsTheNudge)
{
    FunctionProject p([](double x) { return std::tanh(x); });
    const Solve s = SolveFor(p, 0.0, 2.0, 50);
    EXPECT_FALSE(s.ok);
    ASSERT_GE(p.inputs.size(), 3u);
    EXPECT_EQ(p.inputs[0], 0.0);
    EXPECT_EQ(p.inputs[1], 1e-10);
    EXPECT_EQ(p.input.GetDoubleValue(), 1e-10);
}

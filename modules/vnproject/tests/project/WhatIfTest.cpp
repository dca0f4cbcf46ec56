#include <vnproject/Project.h>
#include <vnproject/WhatIf.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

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
        output.SetValue(m_f(input.GetDoubleValue()));
    }
    DetailData input, output;
    int runs = 0;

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

// The hardness-leakage grid over three points per parameter: which cell an argument falls in,
// where it is held at the grid's edge, and that each corner formula is evaluated at x.
#include "SdTestSupport.h"

#include <gtest/gtest.h>

using namespace sdtest;

namespace
{

// Node values that no plane fits, so that interpolating in a neighbouring cell (extrapolating)
// gives another number than interpolating in the right one; every formula adds x itself.
constexpr double kNode[3][3] = {{1.0, 2.0, 5.0}, {3.0, 7.0, 20.0}, {4.0, 11.0, 40.0}};

MultiVariateFunction<MathExpression> ThreeByThree()
{
    std::vector<MathExpression> f;
    for (const auto& row : kNode)
        for (double v : row)
            f.emplace_back(Formula("a0+a1*x", v, 1.0, -1000.0, 1000.0));
    return MultiVariateFunction<MathExpression>({1.0, 2.0, 4.0}, {0.0, 10.0, 30.0}, std::move(f));
}

} // namespace

TEST(SofteningLeakageGrid, FindsTheCellOfEachArgumentAndHoldsItAtTheEdges)
{
    const auto grid = ThreeByThree();
    ASSERT_TRUE(grid.IsComplete());
    const struct
    {
        const char* what;
        double x, p1, p2, value;
    } cases[] = {
        {"a node inside the grid", 0.0, 2.0, 10.0, 7.0},
        {"the middle of the lower cell", 0.0, 1.5, 5.0, 3.25},
        // Rows 1 and 2, columns 1 and 2: 7 + 6.5 and 11 + 14.5 along p2, then halfway along p1.
        // The lower cell, extrapolated, would give 23.5.
        {"the middle of the upper cell", 0.0, 3.0, 20.0, 19.5},
        // On the inner point of p1 and inside p2's upper cell: row 1 exactly.
        {"an inner point of one parameter", 0.0, 2.0, 20.0, 13.5},
        {"below both parameters", 0.0, 0.0, -10.0, 1.0},
        {"above both parameters", 0.0, 10.0, 100.0, 40.0},
        {"on the last point of both", 0.0, 4.0, 30.0, 40.0},
        {"above p1, inside p2's lower cell", 0.0, 10.0, 5.0, 7.5},
        {"below p1, above p2", 0.0, -3.0, 45.0, 5.0},
        {"x reaches every corner", 2.5, 3.0, 20.0, 22.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(grid.Evaluate(c.x, c.p1, c.p2), c.value, 1e-12) << c.what;
}

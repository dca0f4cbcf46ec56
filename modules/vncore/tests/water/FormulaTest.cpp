/*
 * Tests formulas, interpolation tables and the operating capacity built from them. Small helpers
 * make the definitions in memory, and a fake source hands them to the factory, so the models need
 * no database. The formula tests cover clamping, unusable input and shared copies; the table tests
 * compare the evaluation with hand-worked values and with a plain scan. The capacity tests then
 * combine both kinds and check which configurations are refused.
 */
#include <vncore/Evaluable.h>
#include <vncore/InterpolatingTabular.h>
#include <vncore/MathExpression.h>
#include <vncore/OperatingCapacity.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>
#include <memory>
#include <stdexcept>

#include <gtest/gtest.h>

namespace
{

// The constants fill a0, a1 and so on in order. The clamp flags keep their defaults, and the tests
// below count on both bounds being active unless they switch them off.
vncore::ExpressionDefinition Formula(const std::string& text, double lower, double upper,
                                     std::initializer_list<double> constants = {},
                                     const std::string& param = "x")
{
    vncore::ExpressionDefinition d;
    d.formula = text;
    d.xparam = param;
    d.parameter = param;
    d.xminval = lower;
    d.xmaxval = upper;
    d.isformula = true;
    std::size_t i = 0;
    for (double c : constants)
        d.a[i++] = c;
    return d;
}

// The cleared flag sends the factory to the table branch, so the formula fields can stay unset.
vncore::ExpressionDefinition Table(std::vector<std::pair<double, double>> points, const std::string& param)
{
    vncore::ExpressionDefinition d;
    d.tabular = std::move(points);
    d.parameter = param;
    d.isformula = false;
    return d;
}

// A record shaped like the database library's formula record (no table fields).
struct ForeignFormula
{
    std::string xparam;
    std::string formula;
    double xminval = 0, xmaxval = 0, x = 0;
    bool clampxmin = true, clampxmax = true;
    double a[10] = {};
};

// Returns the same data whatever names are asked for. As it is not the master catalogue source,
// the factory builds a new model on each call, which lets a test change the fields between two
// calls.
class FakeCatalogue : public iex::OperatingCapacitySource
{
public:
    std::map<std::string, double> parameters;
    std::vector<std::pair<vncore::ExpressionDefinition, std::string>> definitions;

    std::map<std::string, double> GetOCRelevantParameter(const std::string&) const override
    {
        return parameters;
    }
    std::vector<std::pair<vncore::ExpressionDefinition, std::string>>
    GetMathExpressions(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&) const override
    {
        return definitions;
    }
};

} // namespace

TEST(MathExpression, EvaluatesWithClampedX)
{
    // With 1 + 2x on 0 to 10: x = 3 gives 7, -5 is raised to 0 and gives 1, and 20 is lowered to
    // 10 and gives 21.
    MathExpression e(Formula("a0 + a1 * x", 0, 10, {1, 2}));
    EXPECT_DOUBLE_EQ(e.Evaluate(3), 7);
    EXPECT_DOUBLE_EQ(e.Evaluate(-5), 1);
    EXPECT_DOUBLE_EQ(e.Evaluate(20), 21);

    // The same formula with both clamps off: -5 gives 1 - 10 = -9 and 20 gives 41.
    auto open = Formula("a0 + a1 * x", 0, 10, {1, 2});
    open.clampxmin = false;
    open.clampxmax = false;
    MathExpression unclamped(open);
    EXPECT_DOUBLE_EQ(unclamped.Evaluate(-5), -9);
    EXPECT_DOUBLE_EQ(unclamped.Evaluate(20), 41);

    // Lower bound above the upper one: raised to 5, then lowered to 2.
    MathExpression crossed(Formula("x", 5, 2));
    for (double x : {-100.0, 0.0, 3.0, 100.0})
        EXPECT_DOUBLE_EQ(crossed.Evaluate(x), 2.0) << x;

    // The constants sum to 55 and exp(0) * 1 adds 1. A constant that was not defined or not copied
    // would change the 56.
    MathExpression all(
        Formula("a0+a1+a2+a3+a4+a5+a6+a7+a8+a9 + exp(0)*x", 0, 100, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_DOUBLE_EQ(all.Evaluate(1), 56);
}

TEST(MathExpression, UnusableFormulaGivesZeroNeverNaN)
{
    // The texts break in different ways: syntax, empty text, unknown function, unknown variable,
    // wrong argument count, open parenthesis. Evaluate gives 0 whether the parser refuses a text
    // at set-up or at evaluation, and the second call shows that the result stays 0.
    for (const char* text : {"a0 + * x", "", "unknown(x)", "y + 1", "sin(x, x)", "(x"})
    {
        MathExpression e(Formula(text, 0, 10, {1}));
        EXPECT_DOUBLE_EQ(e.Evaluate(3), 0.0) << text;
        EXPECT_DOUBLE_EQ(e.Evaluate(4), 0.0) << text;
    }
    // The lower bound of -10 lets -4 reach the root instead of being clamped. The valid call
    // afterwards shows that an unusable result does not spoil the next one.
    MathExpression root(Formula("sqrt(x)", -10, 10));
    EXPECT_DOUBLE_EQ(root.Evaluate(-4), 0.0);
    EXPECT_DOUBLE_EQ(root.Evaluate(4), 2.0);
    MathExpression div(Formula("1/x", -10, 10));
    EXPECT_DOUBLE_EQ(div.Evaluate(0), 0.0);
}

// Copies share one parser and one x. They still evaluate independently because Evaluate stores its
// own clamped argument before each run, under the lock.
TEST(MathExpression, CopiesEvaluateIndependently)
{
    MathExpression original(Formula("x * 2", 0, 100));
    EXPECT_DOUBLE_EQ(original.Evaluate(5), 10);
    MathExpression copy(original);
    EXPECT_DOUBLE_EQ(copy.Evaluate(7), 14);
    // The original's variable was not moved by the copy.
    MathExpression assigned(Formula("0", 0, 1));
    // The result 18 needs both the formula and the bounds of the source: the old formula would
    // give 0, and the old upper bound of 1 would give 2.
    assigned = copy;
    EXPECT_DOUBLE_EQ(assigned.Evaluate(9), 18);
    EXPECT_DOUBLE_EQ(copy.Evaluate(7), 14);
    MathExpression moved(std::move(copy));
    EXPECT_DOUBLE_EQ(moved.Evaluate(1), 2);
    EXPECT_EQ(moved.GetFormula(), "x * 2");
    // Copies, assignments and moves carry the set-up flag of their source; a formula moved away
    // from holds none and gives 0.
    assigned = assigned;
    for (const MathExpression* e : {&original, &assigned, &moved})
        EXPECT_TRUE(e->IsValid());
    EXPECT_DOUBLE_EQ(assigned.Evaluate(9), 18);
    // Moving leaves the shared pointer of the source null, and both IsValid and Evaluate check for
    // that.
    EXPECT_FALSE(copy.IsValid()); // NOLINT(bugprone-use-after-move)
    EXPECT_DOUBLE_EQ(copy.Evaluate(1), 0.0); // NOLINT(bugprone-use-after-move)
}

// A MathExpression can be made directly from such a record. With a1 = 3, x = 2 gives 6, and 60 is
// clamped to 50 and gives 150.
TEST(MathExpression, TakesTheDatabaseRecordShape)
{
    ForeignFormula f;
    f.formula = "a1 * x";
    f.xparam = "regen.level";
    f.xminval = 0;
    f.xmaxval = 50;
    f.a[1] = 3;
    MathExpression e(f);
    EXPECT_DOUBLE_EQ(e.Evaluate(2), 6);
    EXPECT_DOUBLE_EQ(e.Evaluate(60), 150);
    EXPECT_EQ(e.GetParameterName(), "regen.level");
}

TEST(InterpolatingTabular, InterpolatesAndHoldsTheEnds)
{
    // Between (2, 20) and (4, 40) the value at 3 is 20 + 20 / 2 * 1 = 30. Outside the grid the end
    // values hold: 10 at 0 and 40 at 5.
    InterpolatingTabular t({{1, 10}, {2, 20}, {4, 40}});
    EXPECT_DOUBLE_EQ(t.Evaluate(3), 30);
    EXPECT_DOUBLE_EQ(t.Evaluate(2), 20);
    EXPECT_DOUBLE_EQ(t.Evaluate(0), 10);
    EXPECT_DOUBLE_EQ(t.Evaluate(5), 40);
    EXPECT_DOUBLE_EQ(t.Evaluate(1.5), 15);

    // An empty table gives 0, and a table of one point gives that point's value everywhere.
    EXPECT_DOUBLE_EQ(InterpolatingTabular(std::vector<std::pair<double, double>>{}).Evaluate(3), 0.0);
    InterpolatingTabular one(std::vector<std::pair<double, double>>{{2, 7}});
    for (double x : {-1.0, 2.0, 9.0})
        EXPECT_DOUBLE_EQ(one.Evaluate(x), 7);

    // Repeated grid values: on the repeat both neighbours are that point.
    InterpolatingTabular step({{0, 0}, {1, 1}, {1, 5}, {2, 6}});
    // The repeat at 1 makes a jump: 0.5 lies between (0, 0) and (1, 1), while 1.5 lies between (1,
    // 5) and (2, 6) and gives 5.5.
    EXPECT_DOUBLE_EQ(step.Evaluate(0.5), 0.5);
    EXPECT_DOUBLE_EQ(step.Evaluate(1.5), 5.5);
}

// A table of one column is evaluated on a path of its own: it must give what the general
// evaluation at a second coordinate of 0 gives, bit for bit, inside, on and outside the grid,
// on repeated and unsorted grids and for a value that is not a number.
TEST(InterpolatingTabular, OneColumnGivesWhatTheGeneralEvaluationGives)
{
    // In order: an even line, uneven spacing with a falling end, a repeated grid value, an
    // unsorted grid and a single point.
    const std::vector<std::vector<std::pair<double, double>>> tables = {
        {{1, 10}, {2, 20}, {4, 40}},
        {{0, 0.3}, {1000, 0.7}, {5000, 1.3}, {20000, 1.1}},
        {{0, 0}, {1, 1}, {1, 5}, {2, 6}},
        {{3, 1}, {1, 2}, {2, 7}},
        {{2, 7}}};
    const double xs[] = {-5.0, 0.0, 0.5, 1.0, 1.5, 2.0, 3.3, 4.0, 999.9, 1000.0, 12345.6, 1e9, std::nan("")};
    for (std::size_t n = 0; n < tables.size(); ++n)
    {
        const InterpolatingTabular t(tables[n]);
        for (double x : xs)
        {
            const double one = t.Evaluate(x);
            const double general = t.Evaluate(x, 0.0);
            // NaN compares unequal to itself, so it needs its own check. The other values use
            // EXPECT_EQ, since EXPECT_DOUBLE_EQ would tolerate small differences.
            if (std::isnan(general))
                EXPECT_TRUE(std::isnan(one)) << "table " << n << " at " << x;
            else
                EXPECT_EQ(one, general) << "table " << n << " at " << x;
        }
    }
}

// Long axes are searched by bisection where they do not descend: the neighbours, and so every
// value, must be those a scan from the start of the axis finds, bit for bit, on repeated points,
// on descending and NaN axes (scanned), and for values outside the axis, infinite or not a number.
TEST(InterpolatingTabular, LongAxesGiveWhatAScanFinds)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::nan("");
    // The reference evaluation. The lower neighbour is the point before the first one greater than
    // x, the upper neighbour the first one not less than x; both default to the last point. On the
    // grid 0, 1, 1, 2 with x = 1 the lower neighbour is the second 1 and the upper the first, so
    // the last of the repeated points gives the value. A NaN matches no comparison and ends at the
    // last point.
    const auto scanned = [](const std::vector<std::pair<double, double>>& points, double x)
    {
        const std::size_t n = points.size();
        std::size_t lower = n - 1, upper = n - 1;
        for (std::size_t i = 0; i < n; ++i)
            if (points[i].first > x)
            {
                lower = i == 0 ? 0 : i - 1;
                break;
            }
        for (std::size_t i = 0; i < n; ++i)
            if (points[i].first >= x)
            {
                upper = i;
                break;
            }
        const double pl = points[lower].first, pu = points[upper].first, m = points[lower].second;
        // Equal neighbours return the value directly, which also avoids a division by zero. The
        // order of the operations matters, because the results are compared bit for bit.
        return pl == pu ? m : m + (points[upper].second - m) / (pu - pl) * (x - pl);
    };
    std::vector<std::pair<double, double>> rising, repeated, descending, withNan, infinite;
    for (int i = 0; i < 40; ++i)
    {
        rising.emplace_back(i * 250.0, 0.5 + 0.01 * i * i);
        // Integer division gives runs of three equal grid values: 0, 0, 0, 100, 100, 100 and so
        // on.
        repeated.emplace_back((i / 3) * 100.0, 0.1 * i);
        // Rises from 0 to 190, jumps to 205 and then falls to 15, so the axis is ordered in its
        // first half only.
        descending.emplace_back(i < 20 ? i * 10.0 : (40 - i) * 10.0 + 5.0, i);
        withNan.emplace_back(i == 17 ? nan : i * 1.0, -1.0 * i);
        infinite.emplace_back(i == 0 ? -inf : (i == 39 ? inf : i * 2.0), 3.0 * i);
    }
    const struct
    {
        const char* name;
        const std::vector<std::pair<double, double>>& points;
    } tables[] = {{"rising", rising},
                  {"repeated", repeated},
                  {"descending", descending},
                  {"with NaN", withNan},
                  {"infinite ends", infinite}};
    // Covers both zeros, the smallest positive double, values far outside the finite axes, both
    // infinities and NaN.
    std::vector<double> xs = {-inf, -1e9, -0.0, 0.0, 1e-300, 4.9e-324, inf, nan};
    // Runs from -27.5 to 10983.5, past both ends of the rising axis, which stops at 9750.
    for (int i = -5; i < 2000; i += 7)
        xs.push_back(i * 5.5);
    for (const auto& table : tables)
    {
        const InterpolatingTabular t(table.points);
        // Adds the grid points themselves, where the two neighbours coincide. The list keeps
        // growing, so later tables are also probed at the points of earlier ones.
        for (const auto& point : table.points)
            xs.push_back(point.first);
        for (double x : xs)
        {
            const double expected = scanned(table.points, x);
            const double one = t.Evaluate(x);
            const double general = t.Evaluate(x, 0.0);
            // memcmp also tells -0.0 from 0.0, which == does not. NaNs may differ in their bits;
            // they arise beside an infinite end, where a slope of 0 is multiplied by an infinite
            // distance.
            EXPECT_TRUE(std::memcmp(&one, &expected, sizeof one) == 0 || (std::isnan(one) && std::isnan(expected)))
                << table.name << " at " << x << ": " << one << " against " << expected;
            EXPECT_TRUE(std::memcmp(&general, &expected, sizeof one) == 0 ||
                        (std::isnan(general) && std::isnan(expected)))
                << table.name << " (two axes) at " << x << ": " << general << " against " << expected;
        }
    }
}

TEST(InterpolatingTabular, TwoAxes)
{
    // rows x1 = 0, 10; columns x2 = 0, 1
    const auto t = InterpolatingTabular::FromGrid({0, 10}, {0, 1}, {0, 1, 10, 21});
    // The values are stored row by row: 0, 1 for x1 = 0 and 10, 21 for x1 = 10. Halfway between
    // the columns the rows give 0.5 and 15.5, and halfway between the rows that makes 8. Beyond
    // both axes the corner value 21 holds.
    EXPECT_DOUBLE_EQ(t.Evaluate(0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(t.Evaluate(10, 0.5), 15.5);
    EXPECT_DOUBLE_EQ(t.Evaluate(5, 0.5), 8.0);
    EXPECT_DOUBLE_EQ(t.Evaluate(20, 2), 21);
    EXPECT_DOUBLE_EQ(t.Evaluate(5), 5.0); // second coordinate 0

    // One value short: the grid can still be built and its first row evaluated. The error comes
    // when an evaluation needs the absent last cell.
    const auto shortValues = InterpolatingTabular::FromGrid({0, 10}, {0, 1}, {0, 1, 10});
    EXPECT_DOUBLE_EQ(shortValues.Evaluate(0, 0.5), 0.5);
    try
    {
        shortValues.Evaluate(10, 0.5);
        FAIL() << "no exception";
    }
    catch (const std::out_of_range& e)
    {
        EXPECT_STREQ(e.what(), "Matrix index out of range");
    }
}

// Both kinds are called through the same base pointer, the way OperatingCapacity holds its
// factors.
TEST(Evaluable, WrapsEitherKind)
{
    std::shared_ptr<Evaluable::EvaluableTrait> f =
        std::make_shared<Evaluable::EvaluableObject<MathExpression>>(MathExpression(Formula("x + 1", 0, 9)));
    std::shared_ptr<Evaluable::EvaluableTrait> t =
        std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
            InterpolatingTabular({{0, 0}, {1, 2}}));
    EXPECT_DOUBLE_EQ(f->Evaluate(2), 3);
    EXPECT_DOUBLE_EQ(t->Evaluate(0.25), 0.5);
}

TEST(OperatingCapacity, ProductOfFormulaAndTable)
{
    FakeCatalogue db;
    // A parameter that no factor uses is allowed; only the reverse, a factor without its
    // parameter, is refused.
    db.parameters = {{"regen.level", 0}, {"temp", 0}, {"unused", 0}};
    db.definitions = {{Formula("a0 + a1 * x", 40, 120, {0.5, 0.005}, "regen.level"), "regen.level"},
                      {Table({{5, 0.8}, {25, 1.0}, {45, 1.1}}, "temp"), "temp"}};
    iex::OperatingCapacity oc = iex::MakeOperatingCapacity(db, "VE", "nk", "HCl", "SAC gel 1", "P1");
    ASSERT_EQ(oc.GetFactors().size(), 2u);
    oc.SetParameter("regen.level", 80);
    oc.SetParameter("temp", 15);
    // At level 80 the formula gives 0.5 + 0.005 * 80 = 0.9, and 15 lies halfway between 0.8 and
    // 1.0 in the table, which gives 0.9 as well: 0.81 in total.
    EXPECT_NEAR(oc.Calculate(), (0.5 + 0.4) * 0.9, 1e-12);
    oc.SetParameter("regen.level", 200); // clamped to 120
    EXPECT_NEAR(oc.Calculate(), (0.5 + 0.6) * 0.9, 1e-12);

    // The copy keeps the level of 200 and gets its own temperature, where the table ends at 1.1.
    // The original must still hold 15 afterwards, although both share the formula and table
    // objects.
    iex::OperatingCapacity copy = oc;
    copy.SetParameter("temp", 45);
    EXPECT_NEAR(copy.Calculate(), 1.1 * 1.1, 1e-12);
    EXPECT_DOUBLE_EQ(oc.GetParameters().at("temp"), 15);
    EXPECT_NEAR(oc.Calculate(), (0.5 + 0.6) * 0.9, 1e-12);

    try
    {
        oc.SetParameter("flow", 1);
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "parameter: flow doesn't exist");
    }
}

TEST(OperatingCapacity, ConfigurationProblems)
{
    FakeCatalogue db;
    db.parameters = {{"temp", 0}};
    // No function configured: a model without factors whose capacity is 0.
    iex::OperatingCapacity none = iex::MakeOperatingCapacity(db, "VE", "nk", "HCl", "R", "P");
    EXPECT_TRUE(none.GetFactors().empty());
    EXPECT_DOUBLE_EQ(none.Calculate(), 0.0);

    // Names are compared with their case, so "Temp" does not find "temp" and the constructor
    // throws.
    db.definitions = {{Formula("x", 0, 1, {}, "Temp"), "Temp"}};
    try
    {
        iex::MakeOperatingCapacity(db, "VE", "nk", "HCl", "R", "P");
        FAIL() << "no exception";
    }
    catch (const std::runtime_error& e)
    {
        EXPECT_STREQ(e.what(), "parameter for operating capacity calculation is not available");
    }

    // Here the name is right but the parameter map is empty, which is refused by a check of its
    // own.
    db.parameters.clear();
    db.definitions = {{Formula("x", 0, 1, {}, "temp"), "temp"}};
    EXPECT_THROW(iex::MakeOperatingCapacity(db, "VE", "nk", "HCl", "R", "P"), std::runtime_error);

    // Without parameters SetParameter is ignored.
    iex::OperatingCapacity empty;
    EXPECT_NO_THROW(empty.SetParameter("anything", 1));

    // A formula that does not parse contributes 0 to the product, never NaN.
    db.parameters = {{"temp", 0}};
    db.definitions = {{Formula("x +", 0, 1, {}, "temp"), "temp"},
                      {Formula("sqrt(x - 5)", 0, 1, {}, "temp"), "temp"}};
    // Both factors are 0: the first formula is incomplete, and x = 0 makes the second the root of
    // -5, a NaN that Evaluate turns into 0.
    iex::OperatingCapacity broken = iex::MakeOperatingCapacity(db, "VE", "nk", "HCl", "R", "P");
    EXPECT_DOUBLE_EQ(broken.Calculate(), 0.0);
}

// The null factor leaves the product as it is, so the result is the table's value halfway between
// 3 and 5. Its name must still exist, because the constructor checks names without looking at the
// objects.
TEST(OperatingCapacity, CalculateAddsMissingParametersAndSkipsNullFactors)
{
    iex::OperatingCapacity::FactorList factors;
    factors.emplace_back(nullptr, "a");
    factors.emplace_back(std::make_shared<Evaluable::EvaluableObject<InterpolatingTabular>>(
                             InterpolatingTabular({{0, 3}, {1, 5}})),
                         "a");
    iex::OperatingCapacity oc({{"a", 0.5}}, std::move(factors));
    EXPECT_DOUBLE_EQ(oc.Calculate(), 4.0);
}

// Covers the overload with the default function name and the one that names it. The expected
// std::logic_error is distinct from the std::runtime_error thrown for a missing parameter.
TEST(OperatingCapacity, WithoutTheMasterCatalogueTheFactoryReportsIt)
{
    // Without an open master catalogue the factory reports it rather than building a model.
    EXPECT_THROW(MakeOperatingCapacity("VE", "HCl", "R", "P"), std::logic_error);
    EXPECT_THROW(MakeOperatingCapacity("VE", "nk", "HCl", "R", "P"), std::logic_error);
}

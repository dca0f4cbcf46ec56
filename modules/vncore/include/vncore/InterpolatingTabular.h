#pragma once
// A table of values over one or two axes, evaluated by linear interpolation and held at its
// end values outside the grid.

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

class InterpolatingTabular
{
public:
    InterpolatingTabular() = default;
    // One-dimensional table from (x, y) points, in the order given (no sorting).
    explicit InterpolatingTabular(const std::vector<std::pair<double, double>>& points);
    // Two-dimensional table: values row after row, rows along firstAxis, columns along secondAxis.
    static InterpolatingTabular FromGrid(std::vector<double> firstAxis, std::vector<double> secondAxis,
                                         std::vector<double> values);

    // 0 for an empty table; otherwise Evaluate(x, 0). Inline: the membrane engines evaluate
    // their correction curves in every round of an element iteration.
    double Evaluate(double x) const
    {
        if (!m_curve)
            return EvaluateGrid(x);
        // A table of one column (a curve): Evaluate(x, 0) with the column's neighbours settled
        // (both are the one column, whose values need no interpolation across), the same
        // arithmetic.
        std::size_t rl, ru;
        Neighbours(m_firstAxis, m_firstAxisSorted, x, rl, ru);
        const double pl = m_firstAxis[rl];
        const double pu = m_firstAxis[ru];
        const double m = m_values[rl];
        if (pl == pu)
            return m;
        return m + (m_values[ru] - m) / (pu - pl) * (x - pl);
    }
    // Throws std::out_of_range("Matrix index out of range") when the values do not cover the grid.
    double Evaluate(double x1, double x2) const;

private:
    // Neighbours of c on an axis, as a scan from its start finds them: inside the axis they
    // bracket c, on an axis value both are that point, outside the axis both are the nearest
    // end. sorted tells that the axis does not descend and holds no NaN: then the same
    // neighbours are found by bisection.
    static void Neighbours(const std::vector<double>& axis, bool sorted, double c, std::size_t& lower,
                           std::size_t& upper)
    {
        const std::size_t n = axis.size();
        // The first point above c and the first point not below it.
        std::size_t above = n, notBelow = n;
        if (sorted && n > kScannedPoints)
        {
            // On an axis that does not descend "above c" and "not below c" are false up to a
            // point and true after it, for any c (NaN included: then never true).
            const double* a = axis.data();
            above = static_cast<std::size_t>(
                std::partition_point(a, a + n, [c](double v) { return !(v > c); }) - a);
            // Every point above c is not below it: the first of those lies at or before above.
            notBelow = static_cast<std::size_t>(
                std::partition_point(a, a + above, [c](double v) { return !(v >= c); }) - a);
        }
        else
        {
            for (std::size_t i = 0; i < n; ++i)
                if (axis[i] > c)
                {
                    above = i;
                    break;
                }
            // The point at above is not below c either: the first one not below c lies there
            // or before it.
            notBelow = above;
            for (std::size_t i = 0; i < above; ++i)
                if (axis[i] >= c)
                {
                    notBelow = i;
                    break;
                }
        }
        lower = above == n ? n - 1 : (above == 0 ? 0 : above - 1);
        upper = notBelow == n ? n - 1 : notBelow;
    }

    // Axes of up to this many points are scanned even when sorted.
    static constexpr std::size_t kScannedPoints = 8;

    double EvaluateGrid(double x) const;
    void Settle();

    std::vector<double> m_values;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<double> m_firstAxis;
    std::vector<double> m_secondAxis;
    bool m_curve = false;           // one column over the first axis, every value present
    bool m_firstAxisSorted = false; // the first axis does not descend and holds no NaN
};

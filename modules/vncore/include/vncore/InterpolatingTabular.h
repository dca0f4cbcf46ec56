#pragma once
// A table of values over one or two axes, evaluated by linear interpolation and held at its
// end values outside the grid.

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

    // 0 for an empty table; otherwise Evaluate(x, 0).
    double Evaluate(double x) const;
    // Throws std::out_of_range("Matrix index out of range") when the values do not cover the grid.
    double Evaluate(double x1, double x2) const;

private:
    std::vector<double> m_values;
    int m_rows = 0;
    int m_columns = 0;
    std::vector<double> m_firstAxis;
    std::vector<double> m_secondAxis;
};

/*
 * Interpolates linearly in a table of one or two axes whose values lie row by row in one flat
 * array. Both ways of filling it end in Settle, which records facts about the finished table.
 * Evaluate then finds the neighbours on each axis, interpolates across the columns within two
 * rows, and finally between those rows.
 */
#include <vncore/InterpolatingTabular.h>
#include <vncore/MatrixIndex.h>

#include <cmath>
#include <cstddef>


InterpolatingTabular::InterpolatingTabular(const std::vector<std::pair<double, double>>& points)
{
    if (points.empty())
        return;
    m_firstAxis.reserve(points.size());
    m_values.reserve(points.size());
    for (const auto& p : points)
    {
        m_firstAxis.push_back(p.first);
        m_values.push_back(p.second);
    }
    m_rows = static_cast<int>(points.size());
    m_columns = 1;
    // The single column sits at 0.0, the second coordinate EvaluateGrid passes, so no
    // interpolation across columns takes place.
    m_secondAxis = {0.0};
    Settle();
}

void InterpolatingTabular::Settle()
{
    const std::size_t rows = m_firstAxis.size();
    m_curve = m_columns == 1 && m_secondAxis.size() == 1 && rows > 0 && m_values.size() >= rows;
    m_firstAxisSorted = true;
    // Equal neighbours still count as sorted; a NaN clears the flag, as does any descending step.
    for (std::size_t i = 0; i < rows && m_firstAxisSorted; ++i)
        m_firstAxisSorted = !std::isnan(m_firstAxis[i]) && (i == 0 || m_firstAxis[i] >= m_firstAxis[i - 1]);
}

InterpolatingTabular InterpolatingTabular::FromGrid(std::vector<double> firstAxis,
                                                    std::vector<double> secondAxis,
                                                    std::vector<double> values)
{
    InterpolatingTabular t;
    // The sizes must be read before the moves below empty the vectors.
    t.m_rows = static_cast<int>(firstAxis.size());
    t.m_columns = static_cast<int>(secondAxis.size());
    t.m_values = std::move(values);
    t.m_firstAxis = std::move(firstAxis);
    t.m_secondAxis = std::move(secondAxis);
    t.Settle();
    return t;
}

double InterpolatingTabular::EvaluateGrid(double x) const
{
    if (m_values.empty())
        return 0.0;
    return Evaluate(x, 0.0);
}

double InterpolatingTabular::Evaluate(double x1, double x2) const
{
    if (m_firstAxis.empty() || m_secondAxis.empty())
        ThrowMatrixIndexOutOfRange();
    std::size_t rl, ru, cl, cu;
    Neighbours(m_firstAxis, m_firstAxisSorted, x1, rl, ru);
    Neighbours(m_secondAxis, false, x2, cl, cu);
    const double pl = m_firstAxis[rl];
    const double pu = m_firstAxis[ru];
    const double ql = m_secondAxis[cl];
    const double qu = m_secondAxis[cu];
    const std::size_t columns = static_cast<std::size_t>(m_columns);

    auto rowValue = [&](std::size_t r)
    {
        const std::size_t il = r * columns + cl;
        const std::size_t iu = r * columns + cu;
        // FromGrid does not compare the value count with the axes, so a short array is caught
        // here.
        if (il >= m_values.size() || iu >= m_values.size())
            ThrowMatrixIndexOutOfRange();
        double m = m_values[il];
        if (ql != qu)
            m = m + (m_values[iu] - m) / (qu - ql) * (x2 - ql);
        return m;
    };
    const double m = rowValue(rl);
    const double o = rowValue(ru);
    if (pl == pu)
        return m;
    // Points (0, 10) and (4, 30) at x1 = 1 give 10 + 20 / 4 * 1 = 15.
    return m + (o - m) / (pu - pl) * (x1 - pl);
}

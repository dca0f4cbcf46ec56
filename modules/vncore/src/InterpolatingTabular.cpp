#include <vncore/InterpolatingTabular.h>

#include <cstddef>
#include <stdexcept>

namespace
{

// Neighbours of c in a grid scanned from its start: inside the grid they bracket c, on a
// grid value both are that point, outside the grid both are the nearest end.
void Neighbours(const std::vector<double>& grid, double c, std::size_t& lower, std::size_t& upper)
{
    const std::size_t n = grid.size();
    lower = n - 1;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (grid[i] > c)
        {
            lower = i == 0 ? 0 : i - 1;
            break;
        }
    }
    upper = n - 1;
    for (std::size_t i = 0; i < n; ++i)
    {
        if (grid[i] >= c)
        {
            upper = i;
            break;
        }
    }
}

} // namespace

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
    m_secondAxis = {0.0};
}

InterpolatingTabular InterpolatingTabular::FromGrid(std::vector<double> firstAxis,
                                                    std::vector<double> secondAxis,
                                                    std::vector<double> values)
{
    InterpolatingTabular t;
    t.m_rows = static_cast<int>(firstAxis.size());
    t.m_columns = static_cast<int>(secondAxis.size());
    t.m_values = std::move(values);
    t.m_firstAxis = std::move(firstAxis);
    t.m_secondAxis = std::move(secondAxis);
    return t;
}

double InterpolatingTabular::Evaluate(double x) const
{
    if (m_values.empty())
        return 0.0;
    // A table of one column (a curve): Evaluate(x, 0) with the column's neighbours settled (both
    // are the one column, whose values need no interpolation across), the same arithmetic.
    const std::size_t rows = m_firstAxis.size();
    if (m_columns == 1 && m_secondAxis.size() == 1 && rows > 0 && m_values.size() >= rows)
    {
        std::size_t rl, ru;
        Neighbours(m_firstAxis, x, rl, ru);
        const double pl = m_firstAxis[rl];
        const double pu = m_firstAxis[ru];
        const double m = m_values[rl];
        if (pl == pu)
            return m;
        return m + (m_values[ru] - m) / (pu - pl) * (x - pl);
    }
    return Evaluate(x, 0.0);
}

double InterpolatingTabular::Evaluate(double x1, double x2) const
{
    if (m_firstAxis.empty() || m_secondAxis.empty())
        throw std::out_of_range("Matrix index out of range");
    std::size_t rl, ru, cl, cu;
    Neighbours(m_firstAxis, x1, rl, ru);
    Neighbours(m_secondAxis, x2, cl, cu);
    const double pl = m_firstAxis[rl];
    const double pu = m_firstAxis[ru];
    const double ql = m_secondAxis[cl];
    const double qu = m_secondAxis[cu];
    const std::size_t columns = static_cast<std::size_t>(m_columns);

    auto rowValue = [&](std::size_t r)
    {
        const std::size_t il = r * columns + cl;
        const std::size_t iu = r * columns + cu;
        if (il >= m_values.size() || iu >= m_values.size())
            throw std::out_of_range("Matrix index out of range");
        double m = m_values[il];
        if (ql != qu)
            m = m + (m_values[iu] - m) / (qu - ql) * (x2 - ql);
        return m;
    };
    const double m = rowValue(rl);
    const double o = rowValue(ru);
    if (pl == pu)
        return m;
    return m + (o - m) / (pu - pl) * (x1 - pl);
}

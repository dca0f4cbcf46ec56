#pragma once
// A function f(x, p1, p2) given as a rectangular grid of one-variable functions of x over two
// outer parameters; between grid nodes the values are interpolated bilinearly, outside the grid
// the outer parameters are held at its edge.
#include <cstddef>
#include <utility>
#include <vector>

template <class F> class MultiVariateFunction
{
public:
    MultiVariateFunction() = default;
    // p1 and p2 ascending; functions row by row, node (i, j) at i * p2.size() + j. A grid with
    // fewer than two points in a parameter, a formula missing or points out of order is kept but
    // marked incomplete: it evaluates to 0 and its users test IsComplete.
    MultiVariateFunction(std::vector<double> p1, std::vector<double> p2, std::vector<F> functions)
        : m_p1(std::move(p1)), m_p2(std::move(p2)), m_functions(std::move(functions))
    {
        m_complete = m_p1.size() >= 2 && m_p2.size() >= 2 && m_functions.size() == m_p1.size() * m_p2.size() &&
                     Ascending(m_p1) && Ascending(m_p2);
    }

    bool IsComplete() const { return m_complete; }
    const std::vector<double>& GetP1() const { return m_p1; }
    const std::vector<double>& GetP2() const { return m_p2; }

    double Evaluate(double x, double p1, double p2) const
    {
        if (!m_complete)
            return 0.0;
        const std::size_t i = Cell(m_p1, p1);
        const std::size_t j = Cell(m_p2, p2);
        p1 = Clamp(m_p1, p1);
        p2 = Clamp(m_p2, p2);
        const std::size_t n = m_p2.size();
        // Each corner is evaluated on a copy: the formulas keep state while evaluating.
        auto at = [&](std::size_t a, std::size_t b) {
            F f = m_functions[a * n + b];
            return f.Evaluate(x);
        };
        const double f00 = at(i, j), f01 = at(i, j + 1), f10 = at(i + 1, j), f11 = at(i + 1, j + 1);
        const double t2 = (p2 - m_p2[j]) / (m_p2[j + 1] - m_p2[j]);
        const double u0 = f00 + (f01 - f00) * t2;
        const double u1 = f10 + (f11 - f10) * t2;
        return u0 + (u1 - u0) * (p1 - m_p1[i]) / (m_p1[i + 1] - m_p1[i]);
    }

private:
    static bool Ascending(const std::vector<double>& g)
    {
        for (std::size_t i = 1; i < g.size(); ++i)
            if (!(g[i] > g[i - 1]))
                return false;
        return true;
    }
    // The last cell start not above v (0 below the grid), at most the second-to-last point.
    static std::size_t Cell(const std::vector<double>& g, double v)
    {
        for (std::size_t k = g.size() - 1; k-- > 0;)
            if (!(g[k] > v))
                return k;
        return 0;
    }
    static double Clamp(const std::vector<double>& g, double v)
    {
        if (v < g.front())
            return g.front();
        if (v > g.back())
            return g.back();
        return v;
    }

    std::vector<double> m_p1, m_p2;
    std::vector<F> m_functions;
    bool m_complete = false;
};

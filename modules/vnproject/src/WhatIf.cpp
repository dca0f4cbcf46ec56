/*
 * Searches for the input value at which a calculated result reaches a given target.
 * FindStartValues steps the input until the result passes the target, and Calculate then narrows
 * that bracket by a secant method. Every trial writes the input into the project and recalculates
 * the whole design, so the number of trials sets the running time.
 */
#include <vnproject/WhatIf.h>

#include <vnproject/Project.h>

#include <cmath>

double WhatIf::Residual()
{
    return m_result->GetDoubleValue() - m_target.GetDoubleValue();
}

double WhatIf::RunAt(double x)
{
    m_varied->SetValue(x);
    m_project->CalculateDesign();
    return Residual();
}

// ok tells only whether start values were found. A search that runs out of iterations still leaves
// it true, and the returned residual shows how far off the result is.
double WhatIf::Calculate(DetailData* varied, DetailData* result, double tolerance, int maxIterations,
                         bool& ok)
{
    if (!varied || !result)
        return 0.0;
    // The target is what result holds on entry. It is copied because the first recalculation
    // overwrites *result.
    m_target = *result;
    m_result = result;
    m_varied = varied;

    const auto [first, second] = FindStartValues(varied, maxIterations, ok);
    if (!ok)
        return 0.0;

    double xa = first.GetDoubleValue();
    double xb = second.GetDoubleValue();
    double ra = RunAt(xa);
    double rb = RunAt(xb);
    double x = xb;
    double r = rb;
    for (int k = 0;; ++k)
    {
        const double s = (rb - ra) / (xb - xa);
        // The line through both points is followed to zero: from (1, -2) and (3, 2) the slope is 2
        // and x = 1 + 2/2 = 2. A nearly flat line would throw x far away, so the middle is taken
        // instead.
        x = std::fabs(s) > 1e-12 ? xa - ra / s : (xa + xb) * 0.5;
        r = RunAt(x);
        // On a change of sign the root lies between x and the previous xb, which becomes the other
        // end. Otherwise xa stays and its residual is shrunk, which pulls the next x towards it:
        // rb = 2 and r = 0.5 give m = 0.75.
        if (r * rb <= 0.0)
        {
            xa = xb;
            ra = rb;
        }
        else
        {
            double m = 1.0 - r / rb;
            if (!(m > 0.00001))
                m = 0.5;
            ra = m * ra;
        }
        xb = x;
        rb = r;
        if (k > maxIterations)
            break;
        // Relative change of the bracket, measured against the size of the input: a negative
        // input must not end the iteration at once, and an input at 0 falls back to the
        // absolute change instead of dividing by zero.
        const double scale = std::fabs(xb);
        const double change = scale > 0.0 ? std::fabs(xb - xa) / scale : std::fabs(xb - xa);
        if (!(change > tolerance))
            break;
    }
    m_varied->SetValue(x);
    return r;
}

std::pair<DetailData, DetailData> WhatIf::FindStartValues(DetailData* varied, int maxIterations, bool& ok)
{
    m_project->CalculateDesign();
    double y0 = m_result->GetDoubleValue();
    // A start at which the result is zero or not finite is nudged slightly, and the nudged value
    // then counts as the start.
    if (y0 == 0.0 || !std::isfinite(y0))
    {
        varied->SetValue(varied->GetDoubleValue() + 1e-10);
        m_project->CalculateDesign();
        y0 = m_result->GetDoubleValue();
    }
    const DetailData start = *varied;
    varied->SetValue(varied->GetDoubleValue() + 0.01);
    m_project->CalculateDesign();
    const double y1 = m_result->GetDoubleValue();
    *varied = start;
    m_project->CalculateDesign();

    const double target = m_target.GetDoubleValue();
    if (std::isnan(target) || std::isnan(y0) || std::isnan(y1))
    {
        ok = false;
        return {DetailData(), DetailData()};
    }
    const bool above = target > y0;
    const bool rising = y1 > y0;
    // The step direction follows from the slope: target 50, output 40 and a falling result mean
    // stepping down.
    const bool stepUp = above == rising;
    const double t = m_stepTolerance;
    auto next = [&](double v)
    {
        // Large values double or halve; near zero a fixed step carries the input across, since
        // halving alone would never change its sign.
        if (stepUp)
            return v > 0 ? 2 * v : (v > -t ? v + 1 : v / 2);
        return v >= t ? v / 2 : (v >= 0 ? v - t : 2 * v);
    };
    auto goesOn = [&](double output) { return above ? target >= output : output >= target; };

    int i = 0;
    double output = y0;
    bool infinite = false;
    while (goesOn(output))
    {
        if (i >= maxIterations)
            break;
        varied->SetValue(next(varied->GetDoubleValue()));
        m_project->CalculateDesign();
        ++i;
        if (std::isinf(varied->GetDoubleValue()))
        {
            infinite = true;
            break;
        }
        output = m_result->GetDoubleValue();
        if (std::isnan(output))
        {
            infinite = true;
            break;
        }
    }
    ok = !infinite && i < maxIterations;
    // The input goes back to its start, but the design still holds the last trial until Calculate
    // runs it again.
    const DetailData last = *varied;
    *varied = start;
    if (!ok)
        return {DetailData(), DetailData()};
    if (rising)
        return {start, last};
    return {last, start};
}

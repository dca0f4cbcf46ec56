/*
 * Supplies the small numeric rules the sizing code rests on: divisions that yield 0 instead of
 * failing, rounding up to a step, table lookup, and completion of rate, quantity and time from
 * whichever were given. The functions keep no state between calls. TableOfPoints and
 * InterpolatedCurve build one-column tables, and LookupTable::GetValue reads them in steps or by
 * interpolation, depending on a flag.
 */
#include <vneengine/IEXHelpers.h>

#include <vncore/MatrixIndex.h>

#include <cmath>

Temperature MakeCelsius(double celsius)
{
    return Temperature(celsius, Temperature::Celsius);
}

std::partial_ordering CompareDouble(double a, double x)
{
    return a <=> x;
}

namespace
{
double DivideOrZero(double q, double d)
{
    return d == 0.0 ? 0.0 : q / d;
}
} // namespace

bool RateCompletedFromQuantityAndTime(const LinkedValue& rate, const LinkedValue& quantity, const LinkedValue& time)
{
    return !rate.IsGiven() && quantity.IsGiven() && time.IsGiven();
}

// Keeps quantity = rate × time. A given quantity is dealt with first and, with a positive rate in
// force, moves the time: 1000 at rate 50 gives 20. Otherwise a given rate with a positive time
// moves the quantity. With nothing given, the three values pass through unchanged.
std::tuple<LinkedValue, LinkedValue, LinkedValue> ResolveProductTriple(const LinkedValue& rate,
                                                                      const LinkedValue& quantity,
                                                                      const LinkedValue& time)
{
    LinkedValue r = rate, q = quantity, t = time;
    if (quantity.notGiven == 0)
    {
        // An entered time with a rate held from an earlier design: the rate follows, so that the
        // time just entered is not overwritten by one worked out from the old rate.
        if (RateCompletedFromQuantityAndTime(rate, quantity, time) && t.value > 0.0)
            r = LinkedValue(q.value / t.value);
        else if (r.value > 0.0)
            t = LinkedValue(DivideOrZero(q.value, r.value));
        else
            r = LinkedValue(DivideOrZero(q.value, t.value));
    }
    else if (rate.notGiven == 0)
    {
        if (t.value > 0.0)
            q = LinkedValue(r.value * t.value);
        else
            t = LinkedValue(DivideOrZero(q.value, r.value));
    }
    else if (time.notGiven == 0)
    {
        if (r.value == 0.0)
            r = LinkedValue(DivideOrZero(q.value, t.value));
        else
            q = LinkedValue(r.value * t.value);
    }
    return {r, q, t};
}

double LookupTable::GetValue(double x) const
{
    if (values.empty())
        return 0.0;
    // Interpolation relies on ascending row keys and holds the end values outside them: keys 1000
    // and 2000 with values 6 and 10 give 7 at 1250.
    if (interpolated && columnCount == 1)
    {
        if (values.size() < rowKeys.size())
            ThrowMatrixIndexOutOfRange();
        if (rowKeys.empty() || !(x > rowKeys.front()))
            return values.front();
        for (std::size_t i = 1; i < rowKeys.size(); ++i)
            if (!(x > rowKeys[i]))
            {
                const double span = rowKeys[i] - rowKeys[i - 1];
                if (!(span > 0.0))
                    return values[i];
                return values[i - 1] + (values[i] - values[i - 1]) * (x - rowKeys[i - 1]) / span;
            }
        return values[rowKeys.size() - 1];
    }
    // Without interpolation the last row whose key is not above x counts, so 1900 between keys
    // 1000 and 2000 takes the row of 1000. If no key qualifies, row 0 stays.
    std::size_t row = 0;
    for (std::size_t i = 0; i < rowKeys.size(); ++i)
        if (!(rowKeys[i] > x))
            row = i;
    std::size_t column = 0;
    for (std::size_t i = 0; i < columnKeys.size(); ++i)
        if (!(columnKeys[i] > 0.0))
            column = i;
    const std::size_t position = row * static_cast<std::size_t>(std::max(columnCount, 0)) + column;
    if (position >= values.size())
        ThrowMatrixIndexOutOfRange();
    return values[position];
}

LookupTable TableOfPoints(const std::vector<std::pair<double, double>>& points)
{
    LookupTable t;
    t.rowCount = static_cast<int32_t>(points.size());
    t.columnCount = 1;
    for (const auto& [x, y] : points)
    {
        t.rowKeys.push_back(x);
        t.values.push_back(y);
    }
    t.columnKeys = {0.0};
    return t;
}

LookupTable InterpolatedCurve(const std::vector<std::pair<double, double>>& points)
{
    LookupTable t = TableOfPoints(points);
    t.interpolated = true;
    return t;
}

double CeilToMultiple(double value, double step)
{
    const double f = std::floor(value);
    // Drops rounding noise just above a whole number, so that 3.0000000000000004 with step 1 stays
    // 3 instead of becoming 4.
    if (value - f < 1e-13)
        value = f;
    if (step == 0.0)
        return 0.0;
    return std::ceil(value / step) * step;
}

// Stricter than DivideOrZero: a negative or NaN divisor and a quotient that is not finite also
// give 0.
double SafeDivide(double q, double d)
{
    if (!(d > 0.0))
        return 0.0;
    const double r = q / d;
    return std::isfinite(r) ? r : 0.0;
}

double PermissibleConductivity(double resistivityReference)
{
    return SafeDivide(1.0, resistivityReference);
}

#pragma once
// Small value functions shared by the ion-exchange calculations: linked design values,
// table lookups over master data and the rounding rule of volumes and dimensions.

#include <compare>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include <vncore/Temperature.h>

// A design value that the user may leave open: flag 0 = entered, any other value = to be computed.
struct LinkedValue
{
    double value = 0.0;
    int32_t notGiven = 1;

    LinkedValue() = default;
    explicit LinkedValue(double v, int32_t flag = 1) : value(v), notGiven(flag) {}
    bool IsGiven() const { return notGiven == 0; }
};

// A temperature in degrees Celsius.
Temperature MakeCelsius(double celsius);

// Three-way comparison of a stored double with a value; unordered when either is NaN.
std::partial_ordering CompareDouble(double a, double x);

// True where the rate was left to be found while the quantity and the time were both given:
// the rate is then completed from them rather than held from an earlier figure.
bool RateCompletedFromQuantityAndTime(const LinkedValue& rate, const LinkedValue& quantity, const LinkedValue& time);

// Completes rate, quantity and time (quantity = rate x time): the missing one is computed.
// A division by exactly 0 gives 0; computed values carry the not-given flag 1.
std::tuple<LinkedValue, LinkedValue, LinkedValue> ResolveProductTriple(const LinkedValue& rate,
                                                                      const LinkedValue& quantity,
                                                                      const LinkedValue& time);

// A two-dimensional table of master-data values over ascending row and column keys.
struct LookupTable
{
    std::vector<double> values; // row by row
    int32_t rowCount = 0;
    int32_t columnCount = 0;
    std::vector<double> rowKeys;
    std::vector<double> columnKeys;
    // A table of one column read between its rows: linearly interpolated along ascending row
    // keys and held at the end values outside them (otherwise each row holds up to the next key).
    bool interpolated = false;

    // The value of the row of the last key not above x (first row below the keys), or the
    // interpolated one. Throws std::out_of_range("Matrix index out of range") when the values
    // are fewer than the keys imply.
    double GetValue(double x) const;
};

// A one-column table of (key, value) points in the order given, each row holding up to the next
// key (the form a master-data table is read in).
LookupTable TableOfPoints(const std::vector<std::pair<double, double>>& points);

// A one-column table of (key, value) points in the order given, read between its rows.
LookupTable InterpolatedCurve(const std::vector<std::pair<double, double>>& points);

// Rounds up to a multiple of the step; a value less than 1e-13 above a whole number counts as
// that number; a step of exactly 0 gives 0.
double CeilToMultiple(double value, double step);

// q / d, or 0 when d is not positive (or the quotient is not finite).
double SafeDivide(double q, double d);

// The conductivity a resin reaches is the reciprocal of the resistivity it reaches (uS/cm against
// MOhm cm); 0 when that resistivity is not positive.
double PermissibleConductivity(double resistivityReference);

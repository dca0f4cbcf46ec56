#pragma once
// Leading number of a text, read with "." as the decimal point whatever the user's locale.
// Lenient: a text that does not start with a number gives 0. (The database library has its
// own, strict conversion that throws; the two are kept apart by namespace.)

#include <locale>
#include <string>

namespace vncore
{

// Numeric punctuation of the "C" conventions: "." as decimal point, no digit grouping.
class dot_separator : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return '.'; }
    char do_thousands_sep() const override { return ','; }
    std::string do_grouping() const override { return ""; }
};

double StringToDouble(const std::string& text);

// The program's own number texts (catalogue defaults, settings, stored details, unit factors)
// read as std::stod reads them, but always with "." as the decimal point: leading blanks are
// skipped, the longest leading number is taken; a text that starts with no number throws
// std::invalid_argument, one beyond the range of double std::out_of_range. The process locale,
// which the interface language sets, is never consulted.
double ReadCNumber(const std::string& text);

// A number as the C format "%f" prints it in the "C" locale: six decimals, "." as decimal point.
std::string FormatCFixed(double value);

} // namespace vncore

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

} // namespace vncore

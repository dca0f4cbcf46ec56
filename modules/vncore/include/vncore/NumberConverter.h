#pragma once

#include <string>

// Locale-free formatting and parsing of real numbers with a chosen decimal separator and
// optional thousands grouping. A converter with fixed separators may be used from any thread;
// the two process-wide instances are for the main thread only.
class NumberConverter
{
public:
    NumberConverter() = default;
    NumberConverter(bool grouping, char decimalSeparator, char groupSeparator)
        : m_grouping(grouping), m_decimalSeparator(decimalSeparator), m_groupSeparator(groupSeparator)
    {
    }
    virtual ~NumberConverter() = default;

    // Fixed notation with the given count of decimals (0 or more; a negative count is a
    // format error of the formatting library).
    std::string FormatFixed(double value, int decimals, bool trimZeros) const;
    // Fixed or exponent notation with the given count of significant digits (0 or less: 6,
    // above 15: 15).
    std::string FormatSignificant(double value, int digits) const;
    // A number as an engineer reads it, rounded to the given count of significant digits (0 or
    // less: 6, above 15: 15): 38.2013 with 4 reads 38.2, 1200.00001 reads 1200, 0.0123449 reads
    // 0.01234. Trailing zeros after the separator are dropped; a number with more whole places
    // than digits is written out in whole places up to 15 of them (12345.6 with 3 digits reads
    // 12346, never 1.23e+04: a typed flow is not shown as another); very small and very large
    // numbers take the exponent notation.
    std::string FormatSignificantDigits(double value, int digits) const;
    std::string FormatScientific(double value, int decimals) const;
    // True and the number when the whole text reads as one number; false and 0 otherwise.
    bool TryParseDouble(const std::string& text, double& result) const;
    // A number as a user typed it: group separators count only where they group the whole
    // places by three ("1.234,5" and "1.200" with a comma decimal separator). A lone point that
    // groups nothing, where the decimal separator is a comma, is read as the decimal point it
    // plainly is ("1.2" is 1.2, never 12); any other misplaced separator is refused.
    bool TryParseTypedDouble(const std::string& text, double& result) const;
    std::string InsertGroupSeparators(const std::string& text) const;
    std::string TrimTrailingZeros(const std::string& text) const;

    bool GetGrouping() const { return m_grouping; }
    char GetDecimalSeparator() const { return m_decimalSeparator; }
    char GetGroupSeparator() const { return m_groupSeparator; }

    static NumberConverter& GetInstance(char decimalSeparator, char groupSeparator);
    // The grouping converter the controls and validators format with.
    static NumberConverter& GetGroupingInstance(char decimalSeparator, char groupSeparator);
    // The same grouping converter, under the name the project library gives it.
    static NumberConverter& GetGroupedInstance(char decimalSeparator, char groupSeparator);

private:
    bool m_grouping = false;
    char m_decimalSeparator = '.';
    char m_groupSeparator = ',';
};

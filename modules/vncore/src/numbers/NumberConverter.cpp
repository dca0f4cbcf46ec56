/*
 * Writes doubles as text and reads them back with a chosen decimal and group separator. The
 * formatters let fmt write a point and then swap in the decimal separator; grouping and trimming
 * come afterwards because they search for that separator. Reading goes the other way: group
 * separators are dropped, the decimal separator becomes a point, and the text is parsed
 * independently of the global locale. The instance getters return shared static objects, and each
 * call sets the separators for everyone who holds the reference.
 */
#include <vncore/NumberConverter.h>

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <locale>
#include <sstream>

std::string NumberConverter::FormatFixed(double value, int decimals, bool trimZeros) const
{
    // A negative value keeps its sign, also one that rounds to zero ("-0.00").
    std::string text = fmt::format("{:.{}f}", value, decimals);
    // Must come before grouping: with a point as group separator, a later replacement would also
    // turn the group points into decimal separators.
    if (m_decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', m_decimalSeparator);
    if (m_grouping)
        text = InsertGroupSeparators(text);
    if (trimZeros)
        text = TrimTrailingZeros(text);
    return text;
}

// Chooses between fixed and scientific notation by the decimal exponent e. With 6 digits,
// 1234.56789 has e = 3 and gets 3 decimals, 1234.568. Infinity and NaN skip the exponent and go
// straight to the last format call.
std::string NumberConverter::FormatSignificant(double value, int digits) const
{
    if (digits <= 0)
        digits = 6;
    if (digits > 15)
        digits = 15;
    if (std::isfinite(value))
    {
        int e = 0;
        if (value != 0.0)
        {
            e = static_cast<int>(std::floor(std::log10(std::fabs(value))));
            // Moves the lower limit by one decade: with 6 digits, 0.00002 has exponent -5, becomes
            // -6 and stays fixed, while 0.000002 becomes -7 and is written as 2.000000e-06.
            if (e < 0)
                --e;
        }
        if (-digits <= e && e < digits)
            return FormatFixed(value, digits - std::max(e, 0), true);
    }
    std::string text = fmt::format("{:.{}e}", value, digits);
    if (m_decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', m_decimalSeparator);
    return text;
}

// Takes the exponent from the rounded text instead of a logarithm. 9.9996 with 4 digits rounds to
// 1.000e+01, so e = 1 leaves 2 decimals, and 10.00 is trimmed to 10.
std::string NumberConverter::FormatSignificantDigits(double value, int digits) const
{
    if (digits <= 0)
        digits = 6;
    if (digits > 15)
        digits = 15;
    // Also catches negative zero, which is written without its sign.
    if (value == 0.0)
        return "0";
    if (std::isfinite(value))
    {
        // Rounded to its significant digits first, so that 9.9996 with 4 digits counts as 10.
        const std::string rounded = fmt::format("{:.{}e}", value, digits - 1);
        const int e = std::stoi(rounded.substr(rounded.find('e') + 1));
        if (-5 <= e && e < 15)
        {
            // Digits before the decimal separator are not rounded away: 12345 with 3 digits has e
            // = 4, gets 0 decimals and stays 12345.
            return FormatFixed(value, std::max(0, digits - 1 - e), true);
        }
    }
    std::string text = fmt::format("{:.{}e}", value, digits - 1);
    if (m_decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', m_decimalSeparator);
    return text;
}

std::string NumberConverter::FormatScientific(double value, int decimals) const
{
    std::string text = fmt::format("{:.{}e}", value, decimals);
    if (m_decimalSeparator != '.')
        std::replace(text.begin(), text.end(), '.', m_decimalSeparator);
    return text;
}

namespace
{

// A plain decimal number: optional minus, digits with at most one point (a digit on at least
// one side), optional exponent with digits. Of such a text the stream read and from_chars both
// give the correctly rounded value.
bool IsPlainDecimal(const std::string& text)
{
    std::size_t i = 0;
    const std::size_t n = text.size();
    // from_chars accepts a minus but no plus, so a text with a leading plus is left to the stream.
    if (i < n && text[i] == '-')
        ++i;
    std::size_t digits = 0;
    while (i < n && text[i] >= '0' && text[i] <= '9')
        ++i, ++digits;
    if (i < n && text[i] == '.')
    {
        ++i;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && (text[i] == 'e' || text[i] == 'E'))
    {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t exponentDigits = 0;
        while (i < n && text[i] >= '0' && text[i] <= '9')
            ++i, ++exponentDigits;
        if (exponentDigits == 0)
            return false;
    }
    // Anything left over, even a trailing blank, makes the text not plain.
    return i == n;
}

} // namespace

// Group separators are dropped wherever they stand, so with a comma as group separator "1,2,3"
// reads as 123; TryParseTypedDouble is the strict variant. On failure the result is set to 0.
bool NumberConverter::TryParseDouble(const std::string& text, double& result) const
{
    std::string copy;
    copy.reserve(text.size());
    for (char c : text)
    {
        if (c == m_groupSeparator)
            continue;
        copy.push_back(c == m_decimalSeparator ? '.' : c);
    }
    // Project documents hold thousands of numbers; a plain one is read without a stream. Any
    // other text, and a number out of range, takes the stream's way with its rules.
    if (IsPlainDecimal(copy))
    {
        double number = 0.0;
        const auto [end, error] = std::from_chars(copy.data(), copy.data() + copy.size(), number);
        if (error == std::errc() && end == copy.data() + copy.size())
        {
            result = number;
            return true;
        }
    }
    std::istringstream in(copy);
    // The classic locale keeps the point as decimal sign whatever the global locale is.
    in.imbue(std::locale::classic());
    double number = 0.0;
    in >> number;
    if (in.fail())
    {
        result = 0.0;
        return false;
    }
    in >> std::ws;
    // Blanks after the number are accepted, other text is not: "12 " reads as 12, "12 kg" is
    // refused.
    if (!in.eof())
    {
        result = 0.0;
        return false;
    }
    result = number;
    return true;
}

// Accepts group separators only where they form proper groups. With a comma as decimal and a point
// as group separator, "1.234,5" gives 1234.5, "1.5" is taken as one and a half, and "1.23.4" is
// refused.
bool NumberConverter::TryParseTypedDouble(const std::string& text, double& result) const
{
    if (text.find(m_groupSeparator) == std::string::npos)
        return TryParseDouble(text, result);
    std::size_t first = text.find_first_not_of(" \t");
    std::size_t last = text.find_last_not_of(" \t");
    const std::string trimmed = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    const std::size_t decimal = trimmed.find(m_decimalSeparator);
    std::string whole = trimmed.substr(0, decimal);
    // The sign is removed from the checked copy only; the parse below still gets it with the
    // trimmed text.
    if (!whole.empty() && (whole[0] == '-' || whole[0] == '+'))
        whole.erase(0, 1);
    const bool afterDecimal =
        decimal != std::string::npos && trimmed.find(m_groupSeparator, decimal) != std::string::npos;
    // Grouped by three: a first group of one to three digits, then groups of exactly three.
    bool grouped = !afterDecimal && !whole.empty();
    std::size_t start = 0;
    // The <= lets a trailing separator produce an empty last group, which fails the length check.
    // After the last real group start is size + 1 and the loop ends.
    for (int group = 0; grouped && start <= whole.size(); ++group) {
        const std::size_t end = std::min(whole.find(m_groupSeparator, start), whole.size());
        const std::size_t length = end - start;
        const bool digits =
            length > 0 && std::all_of(whole.begin() + static_cast<std::ptrdiff_t>(start),
                                      whole.begin() + static_cast<std::ptrdiff_t>(end),
                                      [](char c) { return c >= '0' && c <= '9'; });
        grouped = digits && (group == 0 ? length <= 3 : length == 3);
        start = end + 1;
    }
    if (grouped)
        return TryParseDouble(trimmed, result);
    // A single point that does not group properly is read as a decimal point, provided the text
    // has no comma. "1.234" does not get here, since it is properly grouped and means 1234.
    const bool lonePoint = decimal == std::string::npos && m_decimalSeparator == ',' && m_groupSeparator == '.' &&
                           std::count(trimmed.begin(), trimmed.end(), '.') == 1;
    if (lonePoint) {
        std::string asDecimal = trimmed;
        std::replace(asDecimal.begin(), asDecimal.end(), '.', ',');
        return TryParseDouble(asDecimal, result);
    }
    result = 0.0;
    return false;
}

// Puts a separator after a digit when a multiple of three digits remains: in -1234567.5 six remain
// after the 1 and three after the 4, giving -1,234,567.5.
std::string NumberConverter::InsertGroupSeparators(const std::string& text) const
{
    const std::size_t sep = text.find(m_decimalSeparator);
    std::string whole = text.substr(0, sep);
    const std::string rest = sep == std::string::npos ? std::string() : text.substr(sep);
    std::string sign;
    // The sign is set aside so that it is not counted as a digit; otherwise -123 would become
    // -,123.
    if (!whole.empty() && whole[0] == '-')
    {
        sign = "-";
        whole.erase(0, 1);
    }
    std::string grouped;
    const int n = static_cast<int>(whole.size());
    for (int i = 0; i < n; ++i)
    {
        grouped.push_back(whole[i]);
        const int remaining = n - 1 - i;
        if (remaining > 0 && remaining % 3 == 0)
            grouped.push_back(m_groupSeparator);
    }
    return sign + grouped + rest;
}

std::string NumberConverter::TrimTrailingZeros(const std::string& text) const
{
    const std::size_t sep = text.find(m_decimalSeparator);
    // Without a decimal separator the zeros belong to the whole number, so 100 stays 100.
    if (sep == std::string::npos)
        return text;
    std::string out = text;
    while (out.size() > sep + 1 && out.back() == '0')
        out.pop_back();
    // When all decimals were zeros the separator goes too: 3.000 becomes 3, while 2.500 becomes
    // 2.5.
    if (out.size() == sep + 1)
        out.pop_back();
    return out;
}

NumberConverter& NumberConverter::GetInstance(char decimalSeparator, char groupSeparator)
{
    static NumberConverter instance;
    instance.m_decimalSeparator = decimalSeparator;
    instance.m_groupSeparator = groupSeparator;
    return instance;
}

// Holds a static object of its own, so its separators are independent of those set through
// GetInstance.
NumberConverter& NumberConverter::GetGroupingInstance(char decimalSeparator, char groupSeparator)
{
    static NumberConverter instance(true, '.', ',');
    instance.m_decimalSeparator = decimalSeparator;
    instance.m_groupSeparator = groupSeparator;
    return instance;
}

NumberConverter& NumberConverter::GetGroupedInstance(char decimalSeparator, char groupSeparator)
{
    return GetGroupingInstance(decimalSeparator, groupSeparator);
}

/*
 * Reads the number at the start of a text and ignores whatever follows it, so "  3.5mm" gives 3.5
 * and "1,5" gives 1. A first pass copies sign, digits, point and exponent into a plain string, and
 * a second pass turns that string into a double. Text that does not begin with a number gives 0.
 */
#include "vnpdf/PdfUtility.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace vnpdf
{

double String2Double(const wxString& text)
{
    const std::string s = text.ToStdString(wxConvUTF8);
    size_t i = 0;
    while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
        ++i;
    std::string number;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        number += s[i++];
    bool digits = false;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
        number += s[i++], digits = true;
    if (i < s.size() && s[i] == '.')
    {
        number += s[i++];
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])))
            number += s[i++], digits = true;
    }
    // A sign or a point without any digit ends here, so "-" and "." both give 0.
    if (!digits)
        return 0.0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E'))
    {
        // The exponent is gathered apart and joined on only if it has a digit, so "1e" stays 1.
        size_t j = i + 1;
        std::string exponent = "e";
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            exponent += s[j++];
        bool expDigits = false;
        while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j])))
            exponent += s[j++], expDigits = true;
        if (expDigits)
            number += exponent;
    }
    // Compose the value by hand so that the process locale's decimal separator plays no part.
    double mantissa = 0, scale = 1;
    int exp10 = 0;
    bool negative = false, fraction = false, inExponent = false, expNegative = false;
    for (char ch : number)
    {
        if (inExponent)
        {
            if (ch == '-')
                expNegative = true;
            else if (std::isdigit(static_cast<unsigned char>(ch)))
                exp10 = exp10 * 10 + (ch - '0');
            // Clamped after each digit so that a long exponent cannot overflow the int; 10 to the
            // power 400 is beyond a double's range anyway.
            if (exp10 > 400)
                exp10 = 400;
            continue;
        }
        if (ch == '-')
            negative = true;
        else if (ch == '.')
            fraction = true;
        else if (ch == 'e')
            inExponent = true;
        else if (std::isdigit(static_cast<unsigned char>(ch)))
        {
            if (fraction)
            {
                // For ".25" the scale is 0.1 and adds 0.2, then 0.01 and adds 0.05.
                scale /= 10;
                mantissa += (ch - '0') * scale;
            }
            else
            {
                mantissa = mantissa * 10 + (ch - '0');
            }
        }
    }
    double value = mantissa;
    if (exp10 != 0)
    {
        const double p = std::pow(10.0, expNegative ? -exp10 : exp10);
        value *= p;
    }
    return negative ? -value : value;
}

} // namespace vnpdf

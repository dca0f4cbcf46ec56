#pragma once
// Small helpers over detail values shared by the project's source files.

#include <vnproject/DetailData.h>

#include <cmath>
#include <string>

namespace ro_detail {

// A number from a double or a long detail.
inline double Number(const DetailData& d)
{
    if (std::holds_alternative<long>(d.GetVariant()))
        return static_cast<double>(d.GetLongValue());
    return d.GetDoubleValue();
}

// Writes a number in the detail's own type: whole numbers into long details.
inline void SetNumber(DetailData& d, double value)
{
    if (d.IsLong())
        d.SetValue(static_cast<long>(std::lround(value)));
    else
        d.SetValue(value);
}

inline std::string Narrow(const wxString& s)
{
    return s.utf8_string();
}

// The text of a string detail as GetStdStringValue gives it. A text of ASCII characters reads the
// same in every encoding a locale may convert to and is copied as it stands; the library's
// conversion through the locale costs as much as a dozen lookups, and a design reads the element
// types and water types of every position.
inline std::string TextOf(const DetailData& d)
{
    if (const wxString* text = std::get_if<wxString>(&d.GetVariant())) {
        const wxStringCharType* p = text->wx_str();
        const std::size_t n = text->length();
        std::string out(n, '\0');
        for (std::size_t i = 0; i < n; ++i) {
            if (p[i] <= 0 || p[i] >= 0x80)
                return d.GetStdStringValue();
            out[i] = static_cast<char>(p[i]);
        }
        return out;
    }
    return d.GetStdStringValue(); // says that the detail holds no text
}

// The order of wxString's operator< as a three-way result (negative, 0, positive), formed in
// place: a walk over a detail list compares every key it passes, and the library's comparison
// is a call into it and a second call for the reverse question.
inline int CompareKeys(const wxString& a, const wxString& b)
{
    const std::size_t m = a.length();
    const std::size_t n = b.length();
    const int order = std::char_traits<wxStringCharType>::compare(a.wx_str(), b.wx_str(), m < n ? m : n);
    if (order != 0)
        return order;
    return m < n ? -1 : (m > n ? 1 : 0);
}

// Equal texts, as wxString's operator== finds them.
inline bool SameKey(const wxString& a, const wxString& b)
{
    return a.length() == b.length() && CompareKeys(a, b) == 0;
}

} // namespace ro_detail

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

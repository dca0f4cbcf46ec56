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

} // namespace ro_detail

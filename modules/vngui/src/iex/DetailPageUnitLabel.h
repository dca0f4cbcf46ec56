#pragma once

// The unit label the detail pages show beside a quantity, for their fields and their unit rows.

#include <vnproject/UnitSystemManager.h>

#include <wx/string.h>

#include <string>

namespace detail_page
{
// The unit label of a quantity in a unit system: in brackets, a unit no unit system converts (an
// amount in eq) as it is, a quantity of a chemical as 100 % substance in the system's mass unit.
inline wxString UnitLabel(const wxString& unit, const std::string& system)
{
    if (unit.empty() || unit == "-")
        return wxString();
    // Per cent, also of the theoretical amount, reads the same in every unit system.
    if (unit == "%" || unit == "% Th.")
        return "[" + unit + "]";
    // A unit with what it counts against ("kg 100%", "g/l SBA"): the unit in the unit system,
    // the rest as it stands.
    for (const char* suffix : {" 100%", " SBA"})
        if (unit.EndsWith(suffix))
        {
            const wxString base = unit.BeforeLast(' ');
            const std::string shown = UnitSystemManager::GetUnit(base.utf8_string(), system, false);
            return "[" + (shown.empty() ? base : wxString::FromUTF8(shown)) + suffix + "]";
        }
    const std::string shown = UnitSystemManager::GetUnit(unit.utf8_string(), system, false);
    return "[" + (shown.empty() ? unit : wxString::FromUTF8(shown)) + "]";
}
} // namespace detail_page

#pragma once
// A catalogue message as a page shows it: in the user's language, each "$(name)", "$(name,min)",
// "$(name,max)", "$(name,range)" or "$(name,unit)" replaced by the module's setting of that name
// in the display units, with its unit.

#include <string>

// `english` is the catalogue's text; `moduleType` names the module whose settings fill it and
// `unitSystem` the display units ("iso", "us"). A placeholder naming no setting stays as it is.
std::string FillMessagePlaceholders(const std::string& moduleType, const std::string& english,
                                    const std::string& unitSystem);

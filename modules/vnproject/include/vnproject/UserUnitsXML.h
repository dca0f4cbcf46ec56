#pragma once

#include <wx/string.h>

#include <map>
#include <string>

// The user's unit preferences as a small configuration and as the user unit file.
namespace UserUnitsXML
{

struct UserUnitEntry
{
    std::string unit;   // the chosen unit, as stored in the preferences
    std::string label;  // its label in the unit files
    std::string factor; // its factor, printed with "%f"
};

struct UserUnitsConfiguration
{
    std::string baseSystem;
    std::map<std::string, UserUnitEntry> units; // keys "°C", "m3/h", "kPa"
};

UserUnitsConfiguration GetConfiguration();

// The chosen units alone (the `unit` of each configuration entry), without their labels and
// factors: all a project's printout units need, read at every project made.
struct UserUnitChoices
{
    std::string temperature; // for "°C"
    std::string flow;        // for "m3/h"
    std::string pressure;    // for "kPa"
};
UserUnitChoices GetUnitChoices();
// Writes "units_user.xml" into the output folder from the template "units.xml" of the template
// folder; returns the output path whether or not it could be written.
wxString Generate(const wxString& templateFolder, const wxString& outputFolder);

} // namespace UserUnitsXML

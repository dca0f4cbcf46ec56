#pragma once
// The chlor-alkali module's master-data settings as the project and its initializer read them:
// module type "CA", and "-" for whatever a setting does not depend on.
#include <vnproject/DetailData.h>
#include <vnproject/Settings.h>

#include <stdexcept>
#include <string>

namespace iex::ca::settings
{

inline const char* const kModule = "CA";

inline DetailData GetSetting(const std::string& name, const std::string& regenerant = "-",
                             const std::string& resin = "-")
{
    return Settings::GetSetting(kModule, name, regenerant, resin, "-");
}

inline std::runtime_error MissingSetting(const std::string& name)
{
    return std::runtime_error("The master data lack the chlor-alkali setting \"" + name + "\".");
}

// A setting the design needs: one the catalogue lacks stops the design and names it (a value of
// 0 in its place would size the plant or judge its messages against nothing).
inline DetailData RequiredSetting(const std::string& name)
{
    DetailData d = GetSetting(name);
    if (!d.IsOk())
        throw MissingSetting(name);
    return d;
}

inline double SettingValue(const std::string& name) { return RequiredSetting(name).GetDoubleValue(); }

} // namespace iex::ca::settings

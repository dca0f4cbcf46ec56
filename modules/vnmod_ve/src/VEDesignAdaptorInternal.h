#pragma once

// What the design adaptor's sources share: the settings of the catalogue as a project reads
// them, and the default resin and regenerant of a side with the regenerant's molar mass.

#include <vnmod_ve/VEDesignAdaptor.h>

#include <vncore/OperatingCapacity.h>
#include <vncore/KeptMasterCatalogue.h>
#include <vnproject/Settings.h>

#include <stdexcept>

#include <string>

namespace iex::ve::internal
{

// A setting of the given module; a missing row with a resin or process qualifier falls back to
// the row without it, so the catalogue only lists what really differs.
inline DetailData FindSetting(const std::string& module, const std::string& name, const std::string& regenerant,
                              const std::string& resin, const std::string& process)
{
    DetailData d = Settings::GetSetting(module, name, regenerant, resin, process);
    if (!d.IsOk() && process != "-")
        d = Settings::GetSetting(module, name, regenerant, resin, "-");
    if (!d.IsOk() && resin != "-")
        d = Settings::GetSetting(module, name, regenerant, "-", process);
    if (!d.IsOk() && resin != "-" && process != "-")
        d = Settings::GetSetting(module, name, regenerant, "-", "-");
    return d;
}

inline double SettingValue(const std::string& module, const std::string& name, const std::string& regenerant = "-",
                           const std::string& resin = "-", const std::string& process = "-")
{
    const DetailData d = FindSetting(module, name, regenerant, resin, process);
    return d.IsOk() ? d.GetDoubleValue() : 0.0;
}

inline double ProjectSetting(const VEBaseProject* project, const std::string& name, const std::string& regenerant = "-",
                             const std::string& resin = "-", const std::string& process = "-")
{
    return SettingValue(project->GetModuleType(), name, regenerant, resin, process);
}

// Min and max of a setting of the project's module (0 when it is missing).
inline Range SettingRange(const VEBaseProject* project, const std::string& name, const std::string& regenerant = "-",
                          const std::string& process = "-")
{
    const DetailData d = FindSetting(project->GetModuleType(), name, regenerant, "-", process);
    Range r;
    if (d.IsOk() && d.HasMinValue())
    {
        r.minimum = d.GetMinValue();
        r.maximum = d.GetMaxValue();
    }
    return r;
}

inline std::string ResinKindLetter(int side)
{
    return side == 2 ? "A" : "C";
}

inline std::string DefaultResin(const VEBaseProject* project, int side, bool weak)
{
    try
    {
        return KeptMasterCatalogue::GetDefaultResin(project->GetModuleType(), project->GetProcess(side),
                                                    ResinKindLetter(side), VEBaseDesignAdaptor::MakeResinKindText(side, weak));
    }
    catch (const std::exception&)
    {
        return std::string();
    }
}

inline std::string DefaultRegenerant(const VEBaseProject* project, int side)
{
    std::string rm;
    try
    {
        rm = KeptMasterCatalogue::GetDefaultRegen(project->GetModuleType(), ResinKindLetter(side));
    }
    catch (const std::exception&)
    {
        rm.clear();
    }
    if (rm.empty())
        rm = side == 2 ? "NaOH" : "HCl";
    return rm;
}

inline double RegenerantMolarMass(const VEBaseProject* project, const std::string& rm)
{
    double regmol = 0.0;
    try
    {
        regmol = KeptMasterCatalogue::GetRegMol(project->GetModuleType(), rm);
    }
    catch (const std::exception&)
    {
        regmol = 0.0;
    }
    if (!(regmol > 0.0))
        throw std::invalid_argument("The regenerant \"" + rm + "\" is not known to the catalogue.");
    return regmol;
}

} // namespace iex::ve::internal

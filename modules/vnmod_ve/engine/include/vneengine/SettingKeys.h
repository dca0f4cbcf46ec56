#pragma once
// Keys of the master-data settings that give defaults to demineralization step inputs.
// Sides: 1 cation, 2 anion, 3 polisher.

#include <string>

struct SettingKey
{
    std::string process = "-";
    std::string resin = "-";
    std::string regenerant = "-";
    std::string name;
    std::string moduleType;

    SettingKey() = default;
    SettingKey(std::string p, std::string r, std::string g)
        : process(std::move(p)), resin(std::move(r)), regenerant(std::move(g))
    {
    }
};

// Default of the fast-rinse bed volumes (step/bv.fast.in).
SettingKey MakeFastRinseBedVolumesSettingKey(const std::string& moduleType, int side, bool cycleRinse);
// Default of the slow-rinse bed volumes (step/bv.ww.in).
SettingKey MakeWwBedVolumesSettingKey(const std::string& moduleType, int side);
// Default of the specific regenerant consumption (step/rmb).
SettingKey MakeRegenerantConsumptionSettingKey(const std::string& moduleType, int side,
                                               const std::string& process, const std::string& regenerant,
                                               bool weakBase);

// Where settings come from: the master catalogue in the program, a table in tests.
class ISettingSource
{
public:
    virtual ~ISettingSource() = default;
    // Throws when the key does not select exactly one setting.
    virtual double GetDouble(const SettingKey& key) const = 0;
};

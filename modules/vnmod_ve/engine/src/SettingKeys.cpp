/*
 * Builds lookup keys for start settings: the side, the process and the flags choose the name, and
 * fields that do not matter to the lookup stay "-".
 */
#include <vneengine/SettingKeys.h>

SettingKey MakeFastRinseBedVolumesSettingKey(const std::string& moduleType, int side, bool cycleRinse)
{
    SettingKey key("-", "-", "-");
    key.name = (cycleRinse && side != 3) ? "bv.fast.cycle.init" : "bv.fast.init";
    key.moduleType = moduleType;
    return key;
}

SettingKey MakeWwBedVolumesSettingKey(const std::string& moduleType, int side)
{
    SettingKey key("-", "-", "-");
    key.name = side == 2 ? "bv.ww.a.init" : "bv.ww.c.init";
    key.moduleType = moduleType;
    return key;
}

SettingKey MakeRegenerantConsumptionSettingKey(const std::string& moduleType, int side,
                                               const std::string& process, const std::string& regenerant,
                                               bool weakBase)
{
    SettingKey key(process == "GS" ? "GS" : "-", "-", regenerant);
    key.name = "rmb.init";
    // The weak base test comes first and covers side 2 only. Both suffixed names drop the process:
    // "GS" on side 3 gives "rmb.init.pol" with process "-", while the regenerant stays in the key.
    if (weakBase && side == 2)
    {
        key.name += ".wba";
        key.process = "-";
    }
    else if (side == 3)
    {
        key.name += ".pol";
        key.process = "-";
    }
    key.moduleType = moduleType;
    return key;
}

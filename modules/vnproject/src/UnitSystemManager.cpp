/*
 * Converts values between the unit systems "iso", "us" and "user" and supplies the unit labels.
 * Init reads the systems from the database into one registry shared by the whole process, and it
 * has to run before a conversion, which throws for a system the registry lacks. The "user" system
 * starts as a copy of a base system, over which the user's choices of temperature, flow and
 * pressure unit are then laid.
 */
#include <vnproject/UnitSystemManager.h>

#include <vnproject/DatabaseAccess.h>

#include <vncore/StringToDouble.h>

#include <cstdio>
#include <iostream>
#include <stdexcept>

namespace
{

const char* const kMapKeyError = "invalid map<K, T> key";

// The three pointers share their objects with the map entries of the same names, so a change made
// through user is also seen by a lookup of "user".
struct Registry
{
    std::map<std::string, std::shared_ptr<UnitSystem>> systems;
    std::shared_ptr<UnitSystem> iso, us, user;
};

Registry& GetRegistry()
{
    static Registry registry;
    return registry;
}

// Builds a new object on each call. A later row with the same unitid replaces an earlier one.
std::shared_ptr<UnitSystem> ReadSystem(const std::string& id)
{
    auto system = std::make_shared<UnitSystem>(id);
    for (const auto& row : DatabaseAccess::Get().GetUnits(id, "%", "%"))
        system->GetUnits()[row.unitid] = UnitInfo{row.unit, row.factor, row.summand};
    return system;
}

// Throws for an unknown name. The conversions let that through to their caller, while GetUnit
// catches it.
UnitSystem& LookupSystem(const std::string& name)
{
    auto& systems = GetRegistry().systems;
    auto it = systems.find(name);
    if (it == systems.end())
        throw std::out_of_range(kMapKeyError);
    return *it->second;
}

std::string AsNarrow(const std::u8string& key)
{
    return std::string(key.begin(), key.end());
}

} // namespace

UnitSystem::UnitSystem(const std::string& systemId)
    : m_id(systemId), m_units(std::make_shared<std::map<std::string, UnitInfo>>())
{
}

// Each system is tested separately, so a call after a failed read only fetches what is still
// absent. Once the user system exists, further calls change nothing, even if the stored parameters
// have changed.
void UnitSystemManager::Init()
{
    Registry& reg = GetRegistry();
    if (!reg.iso)
    {
        reg.iso = ReadSystem("iso");
        reg.systems["iso"] = reg.iso;
    }
    if (!reg.us)
    {
        reg.us = ReadSystem("us");
        reg.systems["us"] = reg.us;
    }
    if (reg.user)
        return;
    auto& db = DatabaseAccess::Get();
    std::string base, temperature, flow, pressure;
    db.GetUserParameter("/Settings/UserBaseSystem", base, "iso");
    // The literal is split because C is a hexadecimal digit: written in one piece, it would be
    // taken as part of the escape before it.
    db.GetUserParameter("/Settings/UserTemperatureUnit", temperature,
                        "\xC2\xB0"
                        "C");
    db.GetUserParameter("/Settings/UserFlowUnit", flow, "m3/h");
    db.GetUserParameter("/Settings/UserPressureUnit", pressure, "kPa");
    // A fresh copy even when the base is "iso" or "us", so that the user's choices do not alter
    // those systems.
    auto user = ReadSystem(base);
    // Must be in the registry before the updates below, which work on the registry's user system
    // and skip their rows without one.
    reg.user = user;
    reg.systems["user"] = user;
    UpdateUserUnitInfo("\xC2\xB0"
                       "C",
                       temperature);
    UpdateUserUnitInfo("m3/h", flow);
    UpdateUserUnitInfo("kPa", pressure);
}

// The pointer leads into the system's own map and stays good only as long as that entry does. An
// unknown key gives null, an unknown system throws.
const UnitInfo* UnitSystemManager::Find(const std::string& key, const std::string& system)
{
    UnitSystem& s = LookupSystem(system);
    auto it = s.GetUnits().find(key);
    if (it == s.GetUnits().end())
    {
        std::cerr << "Unit not found: " << kMapKeyError;
        return nullptr;
    }
    return &it->second;
}

double UnitSystemManager::ToISO(const std::string& key, const std::string& system, double value)
{
    // Called for its exception alone: an unknown system is an error even when the key is empty.
    LookupSystem(system);
    if (key.empty())
        return value;
    const UnitInfo* info = Find(key, system);
    if (!info)
        return value;
    // With a summand of -32 and a factor of 5/9, 212 becomes (212 - 32) * 5/9 = 100.
    return (value + info->summand) * info->factor;
}

double UnitSystemManager::FromISO(const std::string& key, const std::string& system, double value)
{
    LookupSystem(system);
    if (key.empty())
        return value;
    const UnitInfo* info = Find(key, system);
    if (!info)
        return value;
    // Undoes ToISO step by step in reverse order: 100 / (5/9) + 32 = 212 for the same unit.
    return value / info->factor - info->summand;
}

std::string UnitSystemManager::GetUnit(const std::string& key, const std::string& system, bool bracket)
{
    if (key.empty())
        return {};
    try
    {
        LookupSystem(system);
    }
    catch (const std::out_of_range& e)
    {
        std::cerr << "Unitsystem not found: " << e.what();
        return {};
    }
    const UnitInfo* info = Find(key, system);
    if (!info)
        return {};
    if (bracket && !info->unit.empty())
        return "[" + info->unit + "]";
    return info->unit;
}

double UnitSystemManager::ToISO(const std::u8string& key, const std::string& system, double value)
{
    return ToISO(AsNarrow(key), system, value);
}

double UnitSystemManager::FromISO(const std::u8string& key, const std::string& system, double value)
{
    return FromISO(AsNarrow(key), system, value);
}

std::string UnitSystemManager::GetUnit(const std::u8string& key, const std::string& system, bool bracket)
{
    return GetUnit(AsNarrow(key), system, bracket);
}

// Without a matching row, factor and label keep what the caller put in; with several, the last one
// wins.
void UnitSystemManager::GetUserUnitInfo(const std::string& key, const std::string& unitChoice,
                                        std::string& factor, std::string& label)
{
    for (const auto& row : DatabaseAccess::Get().GetUnits("user", unitChoice, key))
    {
        factor = vncore::FormatCFixed(row.factor);
        label = row.unitxml;
    }
}

// In the "user" rows the roles are turned round compared with ReadSystem: unit holds the key to
// look up and unitid the label to show. Keys the user system lacks are reported and skipped, not
// added.
void UnitSystemManager::UpdateUserUnitInfo(const std::string& key, const std::string& unitChoice)
{
    auto& user = GetRegistry().user;
    for (const auto& row : DatabaseAccess::Get().GetUnits("user", unitChoice, key))
    {
        if (!user)
        {
            std::cerr << kMapKeyError;
            continue;
        }
        auto it = user->GetUnits().find(row.unit);
        if (it == user->GetUnits().end())
        {
            std::cerr << kMapKeyError;
            continue;
        }
        it->second.unit = row.unitid;
        it->second.factor = row.factor;
        it->second.summand = row.summand;
    }
}

// Overwrites the entries in place, including those set by UpdateUserUnitInfo, so the user's
// choices have to be applied again afterwards. Entries the new base does not have keep their old
// values.
void UnitSystemManager::InitializeUserBaseSystem(const std::string& baseSystem)
{
    auto& user = GetRegistry().user;
    for (const auto& row : DatabaseAccess::Get().GetUnits(baseSystem, "%", "%"))
    {
        if (!user)
        {
            std::cerr << kMapKeyError;
            continue;
        }
        auto it = user->GetUnits().find(row.unitid);
        if (it == user->GetUnits().end())
        {
            std::cerr << kMapKeyError;
            continue;
        }
        it->second.unit = row.unit;
        it->second.factor = row.factor;
        it->second.summand = row.summand;
    }
}

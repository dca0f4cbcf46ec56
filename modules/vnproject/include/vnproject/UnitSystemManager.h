#pragma once

#include <map>
#include <memory>
#include <string>

// One unit of one quantity in one unit system: ISO value = (value + summand) * factor.
struct UnitInfo
{
    std::string unit;
    double factor = 1.0;
    double summand = 0.0;
};

// One unit system: quantity key (the ISO unit text) to its unit in this system.
class UnitSystem
{
public:
    explicit UnitSystem(const std::string& systemId);
    virtual ~UnitSystem() = default;
    UnitSystem(const UnitSystem&) = delete;
    UnitSystem& operator=(const UnitSystem&) = delete;

    const std::string& GetId() const { return m_id; }
    std::map<std::string, UnitInfo>& GetUnits() { return *m_units; }
    const std::map<std::string, UnitInfo>& GetUnits() const { return *m_units; }

private:
    std::string m_id;
    std::shared_ptr<std::map<std::string, UnitInfo>> m_units;
};

// Process-wide registry of the unit systems "iso", "us" and "user" read from the master data.
// Unit texts and keys are UTF-8.
class UnitSystemManager
{
public:
    static void Init();

    static double ToISO(const std::string& key, const std::string& system, double value);
    static double FromISO(const std::string& key, const std::string& system, double value);
    static std::string GetUnit(const std::string& key, const std::string& system, bool bracket);
    static double ToISO(const std::u8string& key, const std::string& system, double value);
    static double FromISO(const std::u8string& key, const std::string& system, double value);
    static std::string GetUnit(const std::u8string& key, const std::string& system, bool bracket);

    static void GetUserUnitInfo(const std::string& key, const std::string& unitChoice, std::string& factor,
                                std::string& label);
    static void UpdateUserUnitInfo(const std::string& key, const std::string& unitChoice);
    static void InitializeUserBaseSystem(const std::string& baseSystem);

private:
    static const UnitInfo* Find(const std::string& key, const std::string& system);
};

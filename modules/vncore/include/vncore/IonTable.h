#pragma once
// Reference data of the dissolved species and the conversions of ion concentrations
// between meq/l (the unit every calculation works in) and the units a user enters.

#include <cstdint>
#include <map>
#include <string>

class IonTable
{
public:
    // The one immutable table, built on first use (thread-safe).
    static const IonTable& Instance();

    bool HasIon(const std::string& key) const;

    // 1.0 for a key that is not in the table.
    double GetEquivalentWeight(const std::string& key) const;
    double GetMolarMass(const std::string& key) const;
    double GetEquivalentConductivity(const std::string& key) const;
    // 0 for a key that is not in the table.
    int32_t GetCharge(const std::string& key) const;

    // value x limiting equivalent conductivity (meq/l -> uS/cm); unchanged for an unknown key.
    double ToConductivity(double value, const std::string& key) const;
    // meq/l -> mg/l; unchanged for an unknown key.
    double MeqlToMgl(double value, const std::string& key) const;
    // The ion's term c*z^2 of the ionic strength in mol/l before halving (value x charge / 1000,
    // the value being c*z in meq/l); unchanged for an unknown key.
    double ToIonicStrength(double value, const std::string& key) const;
    // Activity in mol/l (Davies form) of a meq/l value at the ionic strength; a negative
    // ionic strength counts as 0. Unchanged for an unknown key.
    double GetActivity(double value, const std::string& key, double ionicStrength) const;

    // Entered unit -> meq/l and back. Unit texts are compared exactly; an unknown unit
    // (including "meq/l" and "") leaves the value unchanged.
    double ConvertToMeql(double value, const std::string& key, const std::string& unit) const;
    double ConvertFromMeql(double value, const std::string& key, const std::string& unit) const;
    // From one entered unit into another, through meq/l; a unit the table does not know
    // passes the value unchanged.
    double ConvertUnit(double value, const std::string& key, const std::string& fromUnit,
                       const std::string& toUnit) const;

    IonTable(const IonTable&) = delete;
    IonTable& operator=(const IonTable&) = delete;

private:
    IonTable();

    std::map<std::string, int32_t> m_charge;
    std::map<std::string, double> m_equivalentWeight;
    std::map<std::string, double> m_molarMass;
    std::map<std::string, double> m_conductivity;
};

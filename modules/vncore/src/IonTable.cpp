#include <vncore/IonTable.h>

#include <atomic>
#include <cmath>

namespace
{

struct IonRow
{
    const char* key;
    int32_t charge;
    double equivalentWeight;
    double molarMass;
    double conductivity;
};

// Charge magnitude, mg/meq, g/mol and limiting equivalent conductivity (S cm2/eq).
// Each column is a constant of its own: the trace elements carry their molar mass as
// equivalent weight whatever their charge.
constexpr IonRow kIons[] = {
    {"na", 1, 22.99, 22.99, 50.1},       {"ca", 2, 20.04, 40.08, 59.5},
    {"mg", 2, 12.16, 24.31, 53.0},       {"k", 1, 39.1, 39.1, 73.5},
    {"sr", 2, 43.81, 87.62, 59.5},       {"ba", 2, 68.67, 137.33, 63.6},
    {"nh4", 1, 18.04, 18.04, 73.5},      {"fe2", 2, 27.92, 55.85, 53.5},
    {"mn", 2, 27.47, 54.94, 53.5},       {"al", 3, 8.99, 26.98, 63.0},
    {"h.plus", 1, 1.01, 1.01, 349.8},    {"cl", 1, 35.45, 35.45, 76.3},
    {"so4", 2, 48.03, 96.06, 80.0},      {"co3", 2, 30.0, 60.01, 69.3},
    {"hco3", 1, 61.02, 61.02, 44.5},     {"no3", 1, 62.0, 62.0, 71.5},
    {"f", 1, 19.0, 19.0, 55.4},          {"sio2", 0, 60.08, 60.08, 1.0},
    {"b", 0, 10.81, 10.81, 1.0},         {"po4", 3, 31.66, 94.97, 69.0},
    {"br", 1, 79.9, 79.9, 78.4},         {"as3", 3, 40.97, 122.92, 34.0},
    {"as5", 3, 46.31, 138.92, 34.0},     {"oh.minus", 1, 17.01, 17.01, 198.3},
    {"co2", 1, 44.01, 44.01, 1.0},       {"nh3", 1, 17.03, 17.03, 73.5},
    {"eta", 1, 61.08, 61.08, 42.2},      {"mor", 1, 87.12, 87.12, 37.2},
    {"eta.plus", 1, 62.09, 62.09, 42.2}, {"mor.plus", 1, 88.13, 88.13, 37.2},
    {"cu", 2, 31.47, 63.55, 59.0},       {"si", 4, 28.09, 28.09, 0.001},
    {"li", 1, 6.94, 6.94, 1.0},          {"sn", 4, 118.71, 118.71, 1.0},
    {"i", 7, 126.9, 126.9, 5e-8},        {"cs", 1, 132.91, 132.91, 4e-6},
    {"hg", 2, 200.59, 200.59, 4.0},      {"tl", 3, 204.38, 204.38, 0.0002},
    {"pb", 4, 207.2, 207.2, 5e-6},       {"bi", 3, 208.98, 208.98, 2e-6},
    {"ra", 2, 226.03, 226.03, 1.0},      {"th", 4, 232.04, 232.04, 0.5},
    {"u", 6, 238.03, 238.03, 0.001},
};

// Hardness degree (the sign U+00B0 followed by one letter) and CaCO3 units: meq/l per unit.
const std::string kDegreeGerman = "\xC2\xB0"
                                  "d";
const std::string kDegreeFrench = "\xC2\xB0"
                                  "f";
const std::string kDegreeAmerican = "\xC2\xB0"
                                    "a";
const std::string kDegreeEnglish = "\xC2\xB0"
                                   "e";

bool IsMassUnit(const std::string& unit)
{
    return unit == "mg/l" || unit == "g/m3" || unit == "ppm" || unit == "ppb" || unit == "g/l";
}

// meq/l per unit of a unit that does not depend on the ion; 0 when the unit is not one of them.
double EquivalentFactor(const std::string& unit)
{
    if (unit == kDegreeGerman)
        return 0.357143;
    if (unit == kDegreeFrench)
        return 0.2;
    if (unit == kDegreeAmerican)
        return 0.34;
    if (unit == kDegreeEnglish)
        return 0.29;
    if (unit == "ppm CaCO3" || unit == "mgCaCO3/l")
        return 0.02;
    return 0.0;
}

template <class Map> auto Lookup(const Map& map, const std::string& key, typename Map::mapped_type fallback)
{
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

} // namespace

IonTable::IonTable()
{
    for (const auto& row : kIons)
    {
        m_charge.emplace(row.key, row.charge);
        m_equivalentWeight.emplace(row.key, row.equivalentWeight);
        m_molarMass.emplace(row.key, row.molarMass);
        m_conductivity.emplace(row.key, row.conductivity);
    }
}

const IonTable& IonTable::Instance()
{
    // Once built, the table is reached through the kept pointer without passing the guard of
    // the function-local static again. A build that throws leaves the pointer empty, so the
    // next call tries again.
    static std::atomic<const IonTable*> built{nullptr};
    if (const IonTable* table = built.load(std::memory_order_acquire))
        return *table;
    static const IonTable table;
    built.store(&table, std::memory_order_release);
    return table;
}

bool IonTable::HasIon(const std::string& key) const
{
    return m_equivalentWeight.count(key) != 0;
}

double IonTable::GetEquivalentWeight(const std::string& key) const
{
    return Lookup(m_equivalentWeight, key, 1.0);
}

double IonTable::GetMolarMass(const std::string& key) const
{
    return Lookup(m_molarMass, key, 1.0);
}

double IonTable::GetEquivalentConductivity(const std::string& key) const
{
    return Lookup(m_conductivity, key, 1.0);
}

int32_t IonTable::GetCharge(const std::string& key) const
{
    return Lookup(m_charge, key, 0);
}

double IonTable::ToConductivity(double value, const std::string& key) const
{
    auto it = m_conductivity.find(key);
    return it == m_conductivity.end() ? value : value * it->second;
}

double IonTable::MeqlToMgl(double value, const std::string& key) const
{
    auto it = m_equivalentWeight.find(key);
    return it == m_equivalentWeight.end() ? value : value * it->second;
}

double IonTable::ToIonicStrength(double value, const std::string& key) const
{
    auto it = m_charge.find(key);
    return it == m_charge.end() ? value : value * it->second / 1000.0;
}

double IonTable::GetActivity(double value, const std::string& key, double ionicStrength) const
{
    auto it = m_charge.find(key);
    if (it == m_charge.end())
        return value;
    double z = it->second;
    double c;
    if (z <= 0)
    {
        c = value / 1000.0;
        z = 1.0;
    }
    else
    {
        c = value / z / 1000.0;
    }
    // A negative ionic strength only arises from negative concentrations; it has no root,
    // so it counts as an infinitely dilute solution rather than giving a NaN.
    const double i = ionicStrength > 0.0 ? ionicStrength : 0.0;
    const double s = std::sqrt(i);
    return c * std::exp(-0.509 * z * z * (s / (s + 1.0) - 0.2 * i));
}

double IonTable::ConvertToMeql(double value, const std::string& key, const std::string& unit) const
{
    if (IsMassUnit(unit))
    {
        double mgl = value;
        if (unit == "ppb")
            mgl = value / 1000.0;
        else if (unit == "g/l")
            mgl = value * 1000.0;
        const double weight = GetEquivalentWeight(key);
        return weight > 0.0 ? mgl / weight : mgl;
    }
    const double factor = EquivalentFactor(unit);
    return factor > 0.0 ? value * factor : value;
}

double IonTable::ConvertFromMeql(double value, const std::string& key, const std::string& unit) const
{
    if (IsMassUnit(unit))
    {
        const double mgl = MeqlToMgl(value, key);
        if (unit == "ppb")
            return mgl * 1000.0;
        if (unit == "g/l")
            return mgl / 1000.0;
        return mgl;
    }
    const double factor = EquivalentFactor(unit);
    return factor > 0.0 ? value / factor : value;
}

double IonTable::ConvertUnit(double value, const std::string& key, const std::string& fromUnit,
                             const std::string& toUnit) const
{
    return ConvertFromMeql(ConvertToMeql(value, key, fromUnit), key, toUnit);
}

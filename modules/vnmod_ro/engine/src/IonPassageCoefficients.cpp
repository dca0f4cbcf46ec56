/*
 * Keeps one coefficient per ion index beside a flag that tells a supplied value from an absent
 * one.
 */
#include <vnroengine/IonPassageCoefficients.h>

namespace
{
// A key's position is its index into m_values and m_given: "ca" fills slot 1.
constexpr const char* kKeys[IonPassageCoefficients::Count] = {
    "na", "ca", "mg", "k",  "sr",   "ba",  "nh4", "fe2", "mn", "al",  "cl",
    "so4", "co3", "hco3", "no3", "f", "sio2", "b", "po4", "br", "as3", "as5"};
}

IonPassageCoefficients::IonPassageCoefficients() = default;

IonPassageCoefficients::IonPassageCoefficients(std::map<std::string, double> coefficients)
{
    for (int i = 0; i < Count; ++i)
    {
        auto it = coefficients.find(kKeys[i]);
        // Absent keys leave their flag unset; map keys outside kKeys are ignored.
        if (it != coefficients.end())
        {
            m_values[i] = it->second;
            m_given[i] = true;
        }
    }
}

const char* IonPassageCoefficients::Key(int index)
{
    return (index >= 0 && index < Count) ? kKeys[index] : "";
}

void IonPassageCoefficients::Set(int index, double value)
{
    m_values[index] = value;
    m_given[index] = true;
}

std::vector<std::string> IonPassageCoefficients::MissingKeys() const
{
    std::vector<std::string> missing;
    // Tests the flag, so a supplied 0 is not missing.
    for (int i = 0; i < Count; ++i)
        if (!m_given[i])
            missing.emplace_back(kKeys[i]);
    return missing;
}

#pragma once
// Relative passage of each ion through a membrane, one coefficient per passing ion.

#include <array>
#include <map>
#include <string>
#include <vector>

class IonPassageCoefficients
{
public:
    static constexpr int Count = 22;
    // Positions of the ions in the fixed order of the coefficients.
    enum Index
    {
        Na = 0, Ca, Mg, K, Sr, Ba, Nh4, Fe2, Mn, Al,
        Cl, So4, Co3, Hco3, No3, F, Sio2, B, Po4, Br, As3, As5
    };

    // All coefficients 0 and none given.
    IonPassageCoefficients();
    // From a map of ion key to coefficient; a key missing from the map gives 0 and is
    // remembered as missing.
    explicit IonPassageCoefficients(std::map<std::string, double> coefficients);

    static const char* Key(int index);

    double operator[](int index) const { return m_values[index]; }
    double& operator[](int index) { return m_values[index]; }
    // The coefficients in their fixed order.
    const double* Values() const { return m_values.data(); }

    // Sets one coefficient and marks it as given.
    void Set(int index, double value);
    bool IsGiven(int index) const { return m_given[index]; }
    // Keys of the ions without a coefficient, in the fixed order.
    std::vector<std::string> MissingKeys() const;

private:
    std::array<double, Count> m_values{};
    std::array<bool, Count> m_given{};
};

#pragma once
// A temperature together with its unit.

#include <compare>
#include <cstdint>

struct Temperature
{
    enum Unit : int32_t
    {
        Kelvin = 0,
        Celsius = 1,
        Fahrenheit = 2
    };

    double value = 0.0;
    int32_t unit = Celsius; // 0 kelvin, 1 degrees Celsius, 2 degrees Fahrenheit

    Temperature() = default;
    Temperature(double v, int32_t u) : value(v), unit(u) {}

    // Unit codes other than 0, 1 and 2 are taken as the value unchanged.
    double GetCelsius() const;
    double GetKelvin() const;
    double GetFahrenheit() const;

    // The same temperature expressed in another unit; an unknown code keeps the Celsius value.
    Temperature ConvertTo(int32_t targetUnit) const;

    // Compares by the values in degrees Celsius; unordered when either is not a number.
    std::partial_ordering operator<=>(const Temperature& other) const;
    bool operator==(const Temperature& other) const { return (*this <=> other) == 0; }
};

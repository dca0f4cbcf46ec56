#pragma once

// Temperature conversions between kelvin (unit code 0), degrees Celsius (1) and degrees
// Fahrenheit (2). Any other unit code leaves the value as it is.
class TemperatureConverter
{
public:
    TemperatureConverter() = default;
    virtual ~TemperatureConverter() = default;

    double ConvertTemperatureToCelsius(double value, const int& unit) const;
    double ConvertTemperatureToKelvin(double value, const int& unit) const;
    double ConvertTemperatureToFahrenheit(double value, const int& unit) const;
    // The Celsius value expressed in the given unit.
    static double FromCelsius(double celsius, const int& unit);
};

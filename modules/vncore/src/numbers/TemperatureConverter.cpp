/*
 * Converts temperatures between Kelvin (0), Celsius (1) and Fahrenheit (2); a value with any other
 * unit code is returned unchanged. In the three Convert methods the unit describes the input, in
 * FromCelsius the output.
 */
#include <vncore/TemperatureConverter.h>

double TemperatureConverter::ConvertTemperatureToCelsius(double value, const int& unit) const
{
    switch (unit)
    {
    case 0:
        return value - 273.15;
    case 1:
        return value;
    case 2:
        // 212 degF gives 180 * 5 / 9 = 100 degC.
        return (value - 32.0) * 5.0 / 9.0;
    default:
        return value;
    }
}

double TemperatureConverter::ConvertTemperatureToKelvin(double value, const int& unit) const
{
    switch (unit)
    {
    case 0:
        return value;
    case 1:
        return value + 273.15;
    case 2:
        return (value - 32.0) * 5.0 / 9.0 + 273.15;
    default:
        return value;
    }
}

double TemperatureConverter::ConvertTemperatureToFahrenheit(double value, const int& unit) const
{
    switch (unit)
    {
    case 0:
        // 373.15 K is 100 degC and gives 180 + 32 = 212 degF.
        return (value - 273.15) * 9.0 / 5.0 + 32.0;
    case 1:
        return value * 9.0 / 5.0 + 32.0;
    case 2:
        return value;
    default:
        return value;
    }
}

// The inverse of ConvertTemperatureToCelsius for the same unit, apart from rounding.
double TemperatureConverter::FromCelsius(double celsius, const int& unit)
{
    switch (unit)
    {
    case 0:
        return celsius + 273.15;
    case 1:
        return celsius;
    case 2:
        return celsius * 9.0 / 5.0 + 32.0;
    default:
        return celsius;
    }
}

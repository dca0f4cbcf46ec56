/*
 * Gives a temperature in other units and compares temperatures across units, leaving the
 * arithmetic to TemperatureConverter.
 */
#include <vncore/Temperature.h>
#include <vncore/TemperatureConverter.h>

double Temperature::GetCelsius() const
{
    const TemperatureConverter converter;
    return converter.ConvertTemperatureToCelsius(value, unit);
}

double Temperature::GetKelvin() const
{
    const TemperatureConverter converter;
    return converter.ConvertTemperatureToKelvin(value, unit);
}

double Temperature::GetFahrenheit() const
{
    const TemperatureConverter converter;
    return converter.ConvertTemperatureToFahrenheit(value, unit);
}

Temperature Temperature::ConvertTo(int32_t targetUnit) const
{
    switch (targetUnit)
    {
    case Kelvin:
        return {GetKelvin(), Kelvin};
    case Celsius:
        return {GetCelsius(), Celsius};
    case Fahrenheit:
        return {GetFahrenheit(), Fahrenheit};
    // An unknown unit gets the Celsius number and keeps its code; the converter passes values of
    // unknown units through, so GetCelsius returns that number again.
    default:
        return {GetCelsius(), targetUnit};
    }
}

// Compared in Celsius, so 273.15 K equals 0 degC; a NaN is unordered.
std::partial_ordering Temperature::operator<=>(const Temperature& other) const
{
    return GetCelsius() <=> other.GetCelsius();
}

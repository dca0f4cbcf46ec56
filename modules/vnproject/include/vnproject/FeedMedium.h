#pragma once
// The liquid medium of a feed composition (water, brine, a solvent ...) with its temperature,
// density and viscosity; FeedMedium completes a record by limiting the temperature to the
// medium's range and computing the viscosity unless it was entered.

#include <vnproject/MediumViscosityCalculator.h>

#include <vncore/Temperature.h>
#include <vncore/TemperatureConverter.h>

#include <memory>
#include <string>

class FeedMedium
{
public:
    struct Data
    {
        int rowId = 0;
        std::string mediumId;
        std::string name;
        Temperature minTemperature{0.0, Temperature::Celsius};
        Temperature maxTemperature{0.0, Temperature::Celsius};
        Temperature temperature{0.0, Temperature::Celsius};
        double density = 0.0;   // g/cm3
        double viscosity = 0.0; // cP
        double toc = 0.0;       // ppm
        int temperatureUnit = Temperature::Celsius;
        int previousTemperatureUnit = Temperature::Celsius;
        bool manualDensity = false;
        bool manualViscosity = false;
        Temperature limitedTemperature{0.0, Temperature::Celsius};
    };

    FeedMedium(const Data& data, std::unique_ptr<MediumViscosityCalculator> calculator,
               std::unique_ptr<TemperatureConverter> converter);
    virtual ~FeedMedium() = default;

    const Data& GetData() const { return m_data; }

private:
    Data m_data;
    std::unique_ptr<MediumViscosityCalculator> m_calculator;
    std::unique_ptr<TemperatureConverter> m_converter;
};

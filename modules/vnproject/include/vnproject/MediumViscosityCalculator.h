#pragma once
// Dynamic viscosity of the feed mediums of the master data, from a fixed correlation per
// medium identifier, evaluated inside the medium's temperature range.

#include <vncore/Temperature.h>

#include <functional>
#include <map>
#include <string>

// Medium identifier -> viscosity in cP at a temperature in degrees Celsius. Filled once, never
// changed afterwards.
const std::map<std::string, std::function<double(double)>>& MediumViscosityCorrelations();

class MediumViscosityCalculator
{
public:
    struct Arguments
    {
        std::string mediumId;
        Temperature minimum;
        Temperature maximum;
        Temperature temperature;
    };

    virtual ~MediumViscosityCalculator() = default;

    // Viscosity in cP; 0 outside the range, for an unknown medium or without a finite value.
    double CalculateMediumViscosity(const Arguments& arguments) const;
};

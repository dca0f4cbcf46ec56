#pragma once

#include <string>

struct Temperature;

// The bed expansion of a resin during backwashing.
class BedExpansionI
{
public:
    virtual ~BedExpansionI() = default;
    // Relative expansion as a fraction (0.25 = 25 %) at a linear velocity and water temperature.
    virtual double GetExpansion(double linearVelocity, const Temperature& temperature) const = 0;
    // The expansion in percent per m/h at 20 degrees Celsius of a linear formula, "" otherwise, "N/A" without one.
    virtual std::string GetCoefficientText() const = 0;
    virtual bool IsValid() const = 0;
};

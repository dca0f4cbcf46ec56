#pragma once
// Concentrate scaling of a water analysis: dosing to a target pH, concentration for a recovery
// and salt passage, and the saturation of the concentrate.

#include <string>

#include <vncore/Ions.h>

struct VOZIScalingResult
{
    double dosing = 0.0;
    double hco3 = 0.0; // mg/l
    double co3 = 0.0;  // mg/l
    double co2 = 0.0;  // mg/l
    double ph = 0.0;
    double lsi = 0.0;
    double sdsi = 0.0;
    double caso4 = 0.0; // saturation, percent
    double baso4 = 0.0;
    double srso4 = 0.0;
    double sio2 = 0.0;
    double caf2 = 0.0;
    double ca3po42 = 0.0; // saturation index
};

struct VOZIScaling
{
    Ions ions;              // meq/l; co2 in mmol/l
    double tds = 0.0;       // mg/l
    double recovery = 0.0;  // percent
    double saltPassage = 0.0; // percent
    double temperature = 0.0; // degC
    double targetPh = 0.0;
    std::string chemical;   // "H2SO4", "HCl", "NaOH"; anything else doses nothing
    double chemicalFactor = 1.0;

    // Why the input has no concentrate (a temperature at or below 0 degC, a recovery of 100 % or
    // more, a target pH outside 0 < pH < 14); empty when it has one.
    std::string Validate() const;
    // Throws std::invalid_argument with the reason of Validate, or for ions of different units.
    VOZIScalingResult Calculate() const;
};

// A meq/l value of one ion key in mg/l.
double ConvertMeqlToMgl(const std::string& key, double meql);

#pragma once

#include <string>

// Degree unit labels (UTF-8), built from the degree sign at library load.
namespace units {
extern const std::string DegreeSign;
extern const std::string DegreeCelsius;
extern const std::string DegreeFahrenheit;
extern const std::string DegreeBrix;
extern const std::string DegreeGermanHardness;
extern const std::string DegreeEnglishHardness;
extern const std::string DegreeFrenchHardness;
extern const std::string DegreeAmericanHardness;
extern const std::string Kelvin;
} // namespace units

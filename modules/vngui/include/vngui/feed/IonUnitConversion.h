#pragma once
// Conversion of an ion concentration between two units the ion table knows ("mg/l", "ppm",
// "meq/l", ...), through meq/l. A unit the table does not know passes the value unchanged.
// (The number and temperature converters the GUI formats with are vncore's NumberConverter
// and TemperatureConverter.)

#include <string>

double ConvertIonUnit(double value, const std::string& ionKey, const std::string& fromUnit,
                      const std::string& toUnit);

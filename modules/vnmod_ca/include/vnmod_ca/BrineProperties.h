#pragma once
// Physical properties of sodium-chloride brine, the process liquid of the chlor-alkali module.
// Density and dynamic viscosity follow a table of measured values at 20 degC over the salt
// content, carried to other temperatures through the temperature law of pure water.

#include <vector>

namespace ca
{

struct BrinePoint
{
    double massPercent;   // NaCl in % by weight
    double density20;     // kg/l at 20 degC
    double viscosity20;   // mPa s at 20 degC
};

// The table of points the properties interpolate, from 0 % up to saturation (26 %).
const std::vector<BrinePoint>& BrineTable();

// Dynamic viscosity of water in mPa s (Vogel law, valid about 0 to 100 degC).
double WaterViscosity(double celsius);
// Density of water in kg/l over 0 to 100 degC.
double WaterDensity(double celsius);

// NaCl content in g/l (at 20 degC) of a solution of the given % by weight; inverse below.
double BrineGramsPerLitre(double massPercent);
double BrineMassPercent(double gramsPerLitre);

// Density in kg/l and viscosity in mPa s of a brine with the NaCl content in g/l at the
// temperature in degC. Contents above saturation are taken at saturation; temperatures are held
// to 0..100 degC, the range of the data. Never negative, never NaN for finite input; 0 for a
// non-finite input.
double BrineDensity(double gramsPerLitre, double celsius);
double BrineViscosity(double gramsPerLitre, double celsius);

// The fluid-property calculator a design takes its brine viscosity from. It holds nothing; the
// design owns one so that its calculation does not reach for the formulas itself.
class CAFluidProperties
{
public:
    virtual ~CAFluidProperties() = default;
    // As BrineViscosity below.
    double Viscosity(double gramsPerLitre, double celsius) const { return BrineViscosity(gramsPerLitre, celsius); }
};

// A content in mg/l turned into ppm (mg/kg) of a liquid of the density in kg/l; 0 without density.
double MgPerLitreToPpm(double mgPerLitre, double density);

} // namespace ca

#pragma once
// Equilibrium constants and scaling helpers of the membrane water chemistry. The dosing,
// pH, mixing and scaling operations themselves are members of Liquid (vncore/Liquid.h);
// this library defines them.

#include <vncore/Liquid.h>
#include <vnroengine/PostTreatmentStep.h>

// Hydroxide in meq/l of a water at temperature T (kelvin), TDS (mg/l) and pH, from the
// salinity-dependent ion product of water (LnIonProductOfWater at TDS / 1000).
double HydroxideFromIonProduct(const double& temperatureKelvin, const double& tds, const double& ph);

// Calcium carbonate that precipitates (positive) or can still dissolve (negative) until the
// water is saturated with calcite, in mg/l as CaCO3. Concentrations in meq/l; 0 without
// calcium or bicarbonate.
double CalculateCcpp(double temperatureKelvin, double ionicStrength, double calcium, double carbonate,
                     double bicarbonate, double hydrogen, double hydroxide);

namespace membrane_chemistry
{

// True when two liquids have the same conductivity and scaling indices by what these are formed
// from: temperature, pH, solids, ionic strength and both ion sets, bit for bit (the flow and
// everything else plays no part).
bool SameQualityInputs(const Liquid& a, const Liquid& b);
// The scaling indices (CalculateScalingIndices) and the conductivities (CalculateConductivity)
// of a liquid of the same quality inputs, taken instead of formed again.
void TakeScalingIndices(Liquid& to, const Liquid& from);
void TakeConductivity(Liquid& to, const Liquid& from);
// Conductivity and scaling indices of a liquid: those of done where it has the same quality
// inputs and its indices are formed (done may be null), else formed.
void UpdateQualityIndices(Liquid& liquid, const Liquid* done);
// The same for two liquids (a from aDone where it may), their precipitation potentials formed
// side by side: each is a search whose steps wait for each other, those of two waters do not.
void UpdateQualityIndices(Liquid& a, const Liquid* aDone, Liquid& b);
// The same for count pairs first[i], second[i] (none taken from another liquid), the
// precipitation potentials of several waters formed side by side.
void UpdateQualityIndicesOfPairs(Liquid* const* first, Liquid* const* second, int count);

// Solubility product of calcite as pKsp at T (kelvin); 0 at T = 0.
double CalcitePKsp(double temperatureKelvin);
// Activity factor log10 f of a monovalent ion (Davies type) at T (kelvin) and ionic strength I.
double MonovalentActivityTerm(double temperatureKelvin, double ionicStrength);
// Activity-corrected first and second dissociation constants of carbonic acid (mol/l).
void CarbonicAcidConstants(double temperatureKelvin, double ionicStrength, double& k1, double& k2);

// Chemicals known to the pH adjustment; the name is compared without regard to case.
enum class PhChemical
{
    Unknown,
    SulfuricAcid,
    HydrochloricAcid,
    CausticSoda
};
PhChemical PhChemicalFromName(const std::string& name);

} // namespace membrane_chemistry

#pragma once
// The catalogue rows a design reads for every element position and every run (settings, ion
// passage coefficients, correction curves), kept once read. They are kept only while the
// catalogue in force cannot change (DatabaseAccess::IsCatalogueFixed) and dropped whenever it is
// replaced (DatabaseAccess::GetCatalogueGeneration); otherwise every call reads again.

#include <vnroengine/IonPassageCoefficients.h>

#include <vncore/InterpolatingTabular.h>

#include <functional>
#include <string>

namespace ro_catalogue {

// A setting read through `read` (which throws for a missing one: nothing is kept then).
double Number(const std::string& name, const std::string& process, const std::string& resin,
              const std::function<double()>& read);
long Whole(const std::string& name, const std::string& process, const std::string& resin,
           const std::function<long()>& read);
std::string Text(const std::string& name, const std::string& process, const std::string& resin,
                 const std::function<std::string()>& read);

// MasterDatabase::GetIpcs("RO", element) as coefficients.
IonPassageCoefficients IonPassage(const std::string& element);
// MasterDatabase::GetTabular("RO", name, refId) as a curve.
InterpolatingTabular Curve(const std::string& name, const std::string& refId);
// MasterDatabase::GetRegMol("RO", chemical).
double MolarMass(const std::string& chemical);

} // namespace ro_catalogue

#pragma once
// The ultrafiltration lookups of the master catalogue that the pages make at every showing (the
// membrane list of the element combo, the chemical lists and names, the quality limits and the
// water type's description of the water check) and that a design makes again at every recalculation (a membrane's properties, a
// chemical by its display name, the cleaning frequencies). Each answers exactly as the database
// library's member of the same name and is kept as vncore/KeptCatalogue.h tells: while the
// catalogue's session lasts, dropped when it changes; a lookup that throws keeps nothing.

#include <vndb/MasterDatabase.h>

#include <string>
#include <utility>
#include <vector>

namespace uf
{

class KeptUFCatalogue
{
public:
    KeptUFCatalogue() = delete;

    static std::vector<DBObjects::UFElement> GetUFElements();
    static DBObjects::UFMembrane UF_GetMembraneProperties(const std::string& elementName);
    static DBObjects::Chemical UF_GetChemicalByDisplayName(const std::string& displayName);
    static std::vector<std::string> UF_GetChemicalyByType(const std::string& type);
    static std::string UF_GetChemicalDisplayname(const std::string& chemicalName);
    static std::string UF_GetChemicalDisplaynameShortByDisplayName(const std::string& displayName);
    static std::string GetWaterTypeDescription(const std::string& watertype);
    static double UF_GetMinQualityValue(const std::string& watertype);
    static double UF_GetMaxQualityValue(const std::string& watertype);
    static std::pair<double, double> UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                 double value1, double value2);
    static double UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double value1,
                                                             double value2);
};

} // namespace uf

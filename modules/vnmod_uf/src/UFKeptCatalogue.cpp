/*
 * Passes the MasterDatabase reads for ultrafiltration through Kept objects, each under a key made
 * from the arguments of the query. Every method gives its Kept object that key and a lambda that
 * does the database read. The objects are function-local statics, so they live until the program
 * ends and are shared by all callers of the method.
 */
#include "UFKeptCatalogue.h"

#include <vncore/KeptCatalogue.h>

#include <charconv>

namespace uf
{

namespace
{
using catalogue::Kept;
using catalogue::Key;

// A number of a key written exactly, so that no two values share one.
std::string Exact(double value)
{
    // The shortest text that reads back as the same double has at most 24 characters, so the
    // buffer is large enough and the error code needs no check.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    // to_chars writes no terminating zero, so the length has to come from the end pointer.
    return std::string(text, end);
}
} // namespace

std::vector<DBObjects::UFElement> KeptUFCatalogue::GetUFElements()
{
    // The query has no arguments, so one fixed key is enough.
    static Kept<std::vector<DBObjects::UFElement>> kept;
    return kept.Get(std::string(), [] { return MasterDatabase::GetUFElements(); });
}

DBObjects::UFMembrane KeptUFCatalogue::UF_GetMembraneProperties(const std::string& elementName)
{
    static Kept<DBObjects::UFMembrane> kept;
    return kept.Get(elementName, [&] { return MasterDatabase::UF_GetMembraneProperties(elementName); });
}

DBObjects::Chemical KeptUFCatalogue::UF_GetChemicalByDisplayName(const std::string& displayName)
{
    // Each method needs an object of its own: the same display name is also a key in
    // UF_GetChemicalDisplaynameShortByDisplayName, where it stands for a different result.
    static Kept<DBObjects::Chemical> kept;
    return kept.Get(displayName, [&] { return MasterDatabase::UF_GetChemicalByDisplayName(displayName); });
}

std::vector<std::string> KeptUFCatalogue::UF_GetChemicalyByType(const std::string& type)
{
    static Kept<std::vector<std::string>> kept;
    return kept.Get(type, [&] { return MasterDatabase::UF_GetChemicalyByType(type); });
}

std::string KeptUFCatalogue::UF_GetChemicalDisplayname(const std::string& chemicalName)
{
    static Kept<std::string> kept;
    return kept.Get(chemicalName, [&] { return MasterDatabase::UF_GetChemicalDisplayname(chemicalName); });
}

std::string KeptUFCatalogue::UF_GetChemicalDisplaynameShortByDisplayName(const std::string& displayName)
{
    static Kept<std::string> kept;
    return kept.Get(displayName,
                    [&] { return MasterDatabase::UF_GetChemicalDisplaynameShortByDisplayName(displayName); });
}

std::string KeptUFCatalogue::GetWaterTypeDescription(const std::string& watertype)
{
    static Kept<std::string> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::GetWaterTypeDescription(watertype); });
}

double KeptUFCatalogue::UF_GetMinQualityValue(const std::string& watertype)
{
    static Kept<double> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::UF_GetMinQualityValue(watertype); });
}

double KeptUFCatalogue::UF_GetMaxQualityValue(const std::string& watertype)
{
    static Kept<double> kept;
    return kept.Get(watertype, [&] { return MasterDatabase::UF_GetMaxQualityValue(watertype); });
}

std::pair<double, double> KeptUFCatalogue::UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                       double value1, double value2)
{
    static Kept<std::pair<double, double>> kept;
    // Every argument that affects the result must be part of the key, or one water quality would
    // share an entry with another. The order of the two values counts as well.
    return kept.Get(Key({watertype, Exact(value1), Exact(value2)}), [&] {
        return MasterDatabase::UF_GetMaintenanceCleaningFrequencyAcidBasic(watertype, value1, value2);
    });
}

double KeptUFCatalogue::UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double value1,
                                                                   double value2)
{
    static Kept<double> kept;
    // The lambda captures the arguments by reference, so it is valid only during this call and
    // must not be stored.
    return kept.Get(Key({watertype, Exact(value1), Exact(value2)}), [&] {
        return MasterDatabase::UF_GetMaintenanceCleaningFrequencyChlorine(watertype, value1, value2);
    });
}

} // namespace uf

#pragma once
// The master-catalogue lookups that a design repeats for every step, component and
// recalculation, and that a page makes again at every showing (the lists it offers, the texts it
// shows), each answering exactly as the database library's member of the same name and kept as
// KeptCatalogue.h tells.

#include <vncore/MathExpression.h>
#include <vndb/MasterDatabase.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class KeptMasterCatalogue
{
public:
    KeptMasterCatalogue() = delete;

    static std::vector<std::pair<double, double>>
    GetTabular(const std::string& mtype, const std::string& name, const std::string& refId);
    static std::string GetDefaultResin(const std::string& mtype, const std::string& processid,
                                       const std::string& resinkind, const std::string& resintype);
    static std::string GetDefaultRegen(const std::string& mtype, const std::string& regkind);
    static double GetRegMol(const std::string& moduleType, const std::string& regenerant);
    static DBObjects::Resin GetResin(const std::string& mtype, const std::string& resin);
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype);
    static std::vector<DBObjects::RinseChemical> GetRegenerants(const std::string& mtype);
    // The lists a process page offers (resins, regenerants, processes) and the texts it shows,
    // read again by every showing of the page.
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype, const std::string& processid,
                                                   const std::string& resinType, const std::string& resinKind,
                                                   double minTemperature);
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype, const std::string& processid,
                                                   const std::string& resinType, const std::string& resinKind);
    static std::vector<DBObjects::RinseChemical> GetRegenerants(const std::string& mtype, const std::string& regkind);
    static std::vector<std::string> GetRegIds(const std::string& mtype, const std::string& regkind);
    static std::vector<DBObjects::Process> GetProcesses(const std::string& mtype, const std::string& configId,
                                                        const std::string& stepType, const std::string& liquidtype);
    static std::string GetProcessDescription(const std::string& moduleType, const std::string& processId);
    static std::vector<DBObjects::Currency> GetCurrencies();
    // What a membrane design or cost page reads at every showing: the water types of its choice,
    // the run comparison's attributes and tree, an element's diameter.
    static std::vector<DBObjects::Watertype> GetWaterTypes(const std::string& mtype);
    static std::vector<DBObjects::ComparisonAttribute> GetComparisonAttributes(const std::string& mtype);
    static std::vector<DBObjects::ComparisonNode> GetComparisonNodes(const std::string& mtype);
    static double GetMembraneDiameter(const std::string& mtype, const std::string& elementName);
    // The media of a type (the condensate polisher's alkalizing agents), read by every design.
    static std::vector<DBObjects::Medium> GetMediums(const std::string& mtype);
    static double GetPressureDropCoefficient(const std::string& resinName);
    static DBObjects::MVFunction GetMVFunction(const std::string& mtype, const std::string& mvfname);
    static std::vector<DBObjects::MVGridFunction> GetMVGridFunctions(const std::string& mtype,
                                                                     const std::string& mvfname);
    static std::vector<double> GetMVGridPoints(const std::string& mtype, const std::string& mvfname,
                                               const std::string& pname);
    static DBObjects::MathExpressionDefinition GetMathExpressionDefinition(const std::string& mtype,
                                                                           const std::string& category,
                                                                           const std::string& fname);
    // The formula of GetMathExpressionDefinition, set up once (its copies share the parser).
    static MathExpression GetMathExpression(const std::string& mtype, const std::string& category,
                                            const std::string& fname);
    static std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>>
    GetMathExpressions(const std::string& mtype, const std::string& fname, const std::string& regId,
                       const std::string& resin, const std::string& processid);
    static std::map<std::string, double> GetOCRelevantParameter(const std::string& mtype);
    static vndb::Expected<DBObjects::MathExpressionFormula>
    GetBedExpansionFormula(const std::string& resinName);
    // The membrane element lists and element-name mappings that every reverse-osmosis design page
    // reads for each of its element fields.
    static std::vector<DBObjects::ROElement> GetROElements(const std::string& mtype, DiameterConstraint constraint);
    static std::string GetROElementMapping(const std::string& mtype, const std::string& elementType);
    // The lists the water and feed pages offer at every showing: the countries, the elements of
    // the periodic system, the feed media of a module and input mode, a feed medium by its row and
    // the organics of a module.
    static std::vector<DBObjects::Country> GetCountries();
    static std::vector<Element> GetElementsFromPeriodicSystem();
    static std::vector<DBObjects::FeedMedium> GetFeedMediums(const std::string& mtype, const std::string& inputMode);
    static DBObjects::FeedMedium GetFeedMedium(std::int32_t rowId);
    static std::vector<DBObjects::Organic> GetOrganics(const std::string& mtype);
    // The ultrafiltration lookups of the pages (the element combo's membranes, the chemical lists
    // and names, the water check's quality limits and the water type's description) and of every
    // recalculation (a membrane's properties, a chemical by its display name, the cleaning
    // frequencies).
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
    // The plant drawing of an arrangement, read at every showing of an overview page.
    static DBObjects::GraphicInfo GetGraphicInfo(const std::string& mtype, const std::string& graphicId,
                                                 const std::vector<std::string>& configurationIds);
};

#pragma once

// The master catalogue: modules, settings, resins, regenerants, membranes, formulas and
// tables, units, languages, report definitions, product information and the water library.
//
// A class with static members only. It holds at most one session, opened by OpenDB and keyed
// by Decrypt. Every lookup first checks that a session is held and otherwise throws
// std::logic_error "No database connection.". Nothing is cached: every call queries again.
// The text "-" in a key column means "general"; status "N" marks a row that is not offered.

#include "vndb/DBObjects.h"
#include "vndb/DBType.h"
#include "vndb/Expected.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class SociDatabase;

class MasterDatabase {
public:
    MasterDatabase() = delete;

    // Sessions ---------------------------------------------------------------------------------

    // Opens a new session on the file and replaces the one held. Throws std::logic_error
    // "DB Connection failed to <path>"; the old session then stays.
    static void OpenDB(const std::string& path, const DBType& type);
    // Keys the session with the cipher's default scheme; an empty key does nothing.
    static void Decrypt(const std::string& key);
    // Closes the connection; the session object stays, so later lookups fail with the
    // database's "Session is not connected." until the next OpenDB.
    static void CloseDB();
    // A number that changes whenever the session changes (opened, keyed or closed), so that what a
    // reader above this class keeps of the catalogue can tell that it may have changed. Not a
    // cache: this class keeps nothing.
    static std::uint64_t GetSessionGeneration();

    // Ions, elements and ion passages ------------------------------------------------------------

    // The three arguments are LIKE patterns ("%" for all).
    static std::vector<DBObjects::Ion> GetIons(const std::string& ionid, const std::string& ionkind,
                                               const std::string& ionname);
    // Ion passage coefficients of an element type; without rows those of ("RO", "-").
    static std::map<std::string, double> GetIpcs(const std::string& mtype, const std::string& elementName);
    static Element GetElementFromPeriodicSystem(const std::string& elementSymbol);
    static std::vector<Element> GetElementsFromPeriodicSystem();
    static std::vector<std::string> GetIonUnitSet(const std::string& setName);

    // Liquids, feed mediums and viscosity -----------------------------------------------------------

    static DBObjects::FeedMedium GetFeedMedium(const std::string& id);
    static DBObjects::FeedMedium GetFeedMedium(std::int32_t rowid);
    static std::vector<DBObjects::FeedMedium> GetFeedMediums(const std::string& mtype, const std::string& inputmode);
    static std::vector<DBObjects::FeedMedium> GetFeedMediums();
    static DBObjects::LiquidSetting GetLiquidSetting(const std::string& mtype, std::int32_t liquidtype,
                                                     const std::string& name);
    static std::vector<std::pair<std::int32_t, std::string>> GetLiquidTypes();
    static DBObjects::LookupTableData GetBrixToViscosityTable();

    // Multivariate functions, formula references and bed expansion ----------------------------------

    static DBObjects::MVFunction GetMVFunction(const std::string& mtype, const std::string& mvfname);
    static std::vector<DBObjects::MVGridFunction> GetMVGridFunctions(const std::string& mtype,
                                                                     const std::string& mvfname);
    static std::vector<double> GetMVGridPoints(const std::string& mtype, const std::string& mvfname,
                                               const std::string& pname);
    static std::vector<std::string> GetFormulaRefname(const std::string& mtype, const std::string& processid,
                                                      const std::string& resin, const std::string& regid,
                                                      const std::string& fname);
    static std::vector<std::string> GetFunctionRefnames(const std::string& mtype);
    static vndb::Expected<double> GetBedExpansionCoefficient(const std::string& resinName);
    static vndb::Expected<DBObjects::MathExpressionFormula> GetBedExpansionFormula(const std::string& resinName);

    // Default resins and regenerants, conditioners, backwash media ------------------------------------

    static std::string GetDefaultResin(const std::string& mtype, const std::string& processid,
                                       const std::string& resinkind, const std::string& resintype);
    static std::string GetDefaultRegen(const std::string& mtype, const std::string& regkind);
    static std::vector<std::string> GetConditionerIds(const std::string& mtype, const std::string& condkind);
    static std::vector<std::string> GetCondIds(const std::string& mtype, const std::string& condkind);
    static std::string GetDefaultConditionerId(const std::string& mtype, const std::string& condkind);
    static std::vector<DBObjects::RinseChemical> GetConditioners(const std::string& mtype);
    static std::vector<DBObjects::RinseChemical> GetConditioners(const std::string& mtype, const std::string& regkind);
    static std::vector<DBObjects::RegSeqMedium> GetBackwashMediums(const std::string& mtype);
    static DBObjects::BackwashMedium GetBwMediumById(const std::string& mtype, const std::string& mediumId);
    static std::vector<DBObjects::BackwashMedium> GetBwMediums(const std::string& mtype);

    // Application configuration, attributes and sample projects ---------------------------------------

    static DBObjects::ProjectApplicationConfigurations GetApplicationConfigurationOptions(
        const std::string& mtype, const std::string& arrangementType, std::int32_t applicationId);
    static std::string GetApplicationSetting(const std::string& mtype, std::int32_t applicationId,
                                             const std::string& steptype, const std::string& name);
    static std::vector<std::pair<std::int32_t, std::string>> GetApplicationTypes(const std::string& mtype);
    static std::vector<std::string> GetArrangementTypeOptions(const std::string& mtype);
    static std::vector<DBObjects::Attribute> GetAttributes(const std::string& mtype, const std::string& vclass);
    // The stored package's bytes followed by one zero byte (counted in the length).
    static std::string GetDefaultProjectSamples();

    // Global parameters, build number and file checksums ---------------------------------------------

    static DBObjects::GlobalParam GetGlobalParameter(const std::string& pname);
    // 0 when the catalogue holds no build number.
    static unsigned long long GetBuildNumber();
    static std::vector<DBObjects::Checksum> GetChecksums(const std::string& mtype, const std::string& filegroup);

    // Languages, countries, currencies and locales --------------------------------------------------

    static std::vector<DBObjects::Language> GetAvailableLanguages();
    static std::string GetLanguage(const std::string& lc2);
    static std::vector<DBObjects::Country> GetCountries();
    static std::string GetCountry(const std::string& cc2);
    static std::vector<DBObjects::Currency> GetCurrencies();
    static std::vector<DBObjects::Locale> GetLocales(const std::string& lcid);

    // Run comparison --------------------------------------------------------------------------------

    static std::vector<DBObjects::ComparisonAttribute> GetComparisonAttributes(const std::string& mtype);
    static std::vector<DBObjects::ComparisonNode> GetComparisonNodes(const std::string& mtype);

    // Graphics --------------------------------------------------------------------------------------

    static DBObjects::GraphicInfo GetGraphicInfo(const std::string& mtype, const std::string& graphicId,
                                                 const std::vector<std::string>& configurationIds);
    // The display text of a stored value; the id itself when there is none.
    static std::string GetDetailValueReplacement(const std::string& id);

    // Modules and master version ----------------------------------------------------------------------

    static std::vector<DBObjects::Module> GetModules(bool selectable);
    static DBObjects::ModuleDescription GetModuleDescription(const std::string& moduleType);
    static int GetMasterVersion();
    // Every statement the catalogue is read with (a name and its text): a catalogue on which one
    // of them does not prepare lacks a table or column this program reads.
    static std::vector<std::pair<std::string, std::string>> GetStatementTexts();

    // Formula definitions --------------------------------------------------------------------------

    static DBObjects::MathExpressionDefinition GetMathExpressionDefinition(const std::string& mtype,
                                                                          const std::string& category,
                                                                          const std::string& fname);
    static std::vector<std::pair<DBObjects::MathExpressionDefinition, std::string>> GetMathExpressions(
        const std::string& mtype, const std::string& fname, const std::string& regId, const std::string& resin,
        const std::string& processid);
    static std::map<std::string, double> GetOCRelevantParameter(const std::string& mtype);

    // Resins --------------------------------------------------------------------------------------

    static DBObjects::Resin GetResin(const std::string& mtype, const std::string& resin);
    static std::string GetResinType(const std::string& mtype, const std::string& resin);
    static std::vector<std::string> GetResinNames();
    static std::vector<std::string> GetResinConfigurationOptions(const std::string& mtype, const std::string& steptype);
    // The resin's own setting, else the general one (resin "-").
    static Setting GetResinSettingD(const std::string& mtype, const std::string& processid, const std::string& resin,
                                    const std::string& regid, const std::string& vname);
    static double GetPressureDropCoefficient(const std::string& resinName);

    // Resins offered at a temperature (general "temp.max" at least minTemperature).
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype, const std::string& processid,
                                                   const std::string& resinType, const std::string& resinKind,
                                                   double minTemperature);
    // Resins that have general settings.
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype, const std::string& processid,
                                                   const std::string& resinType, const std::string& resinKind);
    // Every resin of the module type, whatever its status.
    static std::vector<DBObjects::Resin> GetResins(const std::string& mtype);

    // Regenerants and mixed concentrations ---------------------------------------------------------

    static std::vector<DBObjects::RinseChemical> GetRegenerants(const std::string& mtype, const std::string& regkind);
    static std::vector<DBObjects::RinseChemical> GetRegenerants(const std::string& mtype);
    static std::vector<std::string> GetRegIds(const std::string& mtype, const std::string& regkind);
    static double GetRegMol(const std::string& moduleType, const std::string& regenerant);
    static DBObjects::MixedChemicalConcentration GetMixedChemicalConcentrations(const std::string& mtype,
                                                                               const std::string& regid,
                                                                               const std::string& id);
    static std::vector<DBObjects::MixedChemicalConcentration> GetMixedChemicalConcentrations(
        const std::string& mtype, const std::string& regid);
    static std::string GetMixedChemicalConcentrationLabel(const std::string& mtype, const std::string& id);

    // Membrane elements ---------------------------------------------------------------------------

    static std::vector<DBObjects::ROElement> GetROElements(const std::string& mtype, DiameterConstraint constraint);
    static std::string GetROElementMapping(const std::string& mtype, const std::string& elementType);
    static double GetMembraneDiameter(const std::string& mtype, const std::string& elementName);

    // Processes -------------------------------------------------------------------------------------

    static std::vector<DBObjects::Process> GetProcesses(const std::string& mtype, const std::string& configId,
                                                        const std::string& stepType, const std::string& liquidtype);
    static std::string GetProcessDescription(const std::string& moduleType, const std::string& processId);
    static DBObjects::ProcessOption GetProcessOption(const std::string& mtype, const std::string& processid,
                                                     const std::string& config, const std::string& optionid);

    // Regeneration-sequence vocabulary ------------------------------------------------------------

    static std::vector<DBObjects::RegSeqType> GetRegSeqStepTypes(const std::string& mtype);
    static DBObjects::RegSeqType GetRegSeqStepType(const std::string& mtype, const std::string& id);
    static std::vector<DBObjects::RegSeqDirection> GetRegSeqStepDirections(const std::string& mtype);
    static std::vector<DBObjects::RegSeqMedium> GetRegSeqMediumTypes(const std::string& mtype);
    static std::string GetRegSeqLabel(const std::string& mtype, const std::string& id);
    static std::string GetRegSeqMediumLabel(const std::string& mtype, const std::string& id);
    static std::vector<DBObjects::BackwashMedium> GetMediumsByRegSeqType(const std::string& mtype,
                                                                         const std::string& regseqtype);

    // Mediums and organics ----------------------------------------------------------------------

    static std::vector<DBObjects::Medium> GetMediums(const std::string& mtype);
    static std::vector<DBObjects::Organic> GetOrganics(const std::string& mtype);

    // Reports and message texts ---------------------------------------------------------------------

    static std::vector<Report> GetReports(const std::string& mtype);
    static std::vector<ReportPage> GetReportPages(const std::string& mtype, std::int32_t reportId);
    static std::string GetMessageText(const std::string& moduletype, std::int32_t messageId);

    // Module settings -------------------------------------------------------------------------------

    // Exactly one matching row gives the setting with found set; none or several the default.
    static Setting GetSetting(const std::string& mtype, const std::string& processId, const std::string& resin,
                              const std::string& regid, const std::string& vname);
    static Setting GetSettingExtended(const std::string& mtype, const std::string& arrangement,
                                      const std::string& processid, bool layered, const std::string& resin,
                                      const std::string& regid, const std::string& vname);

    // Scripts, curves, units and water types ------------------------------------------------------

    static std::string GetScript(const std::string& scriptName);
    // The points of curve name with reference refId, in point order.
    static std::vector<std::pair<double, double>> GetTabular(const std::string& mtype, const std::string& name,
                                                            const std::string& refId);
    static std::vector<DBObjects::UFElement> GetUFElements();
    static std::vector<DBObjects::Unitsystem> GetUnitSystems();
    static std::vector<DBObjects::Unit> GetUnits(const std::string& utsid, const std::string& unitid,
                                                 const std::string& unit);
    static std::string GetWaterTypeDescription(const std::string& waterType);
    static std::vector<DBObjects::Watertype> GetWaterTypes(const std::string& mtype);

    // What-if tables ---------------------------------------------------------------------------

    static std::vector<DBObjects::WhatIfPair> GetWhatIfTable(const std::string& mtype, const std::string& tablename);
    static std::vector<DBObjects::WhatIfPair> GetWhatIfTable(const std::string& mtype, const std::string& tablename,
                                                             std::int32_t stepid);

    // Product information -------------------------------------------------------------------------

    static std::vector<DBObjects::ProdivoAppNode> Prodivo_GetAppNodes();
    static std::vector<DBObjects::ProdivoAppNode> Prodivo_GetAppNodes(const std::vector<DBObjects::ProductInfo>& products);
    // 0 when no product has the name.
    static std::int32_t Prodivo_GetProductId(const std::string& prodname);
    static DBObjects::ProductInfo Prodivo_GetProductInfo(const std::string& prodid);
    static std::vector<DBObjects::ProductInfo> Prodivo_GetProductInfos();
    static std::vector<DBObjects::ProductInfo> Prodivo_GetProductInfosByLeaf(const std::vector<std::int32_t>& leaves);
    static std::vector<DBObjects::ProductInfo> Prodivo_GetProductInfosByLeafAndNode(
        const std::vector<std::int32_t>& leaves, const std::vector<std::pair<std::int32_t, std::int32_t>>& subtrees);
    // With no subtree every product is returned.
    static std::vector<DBObjects::ProductInfo> Prodivo_GetProductInfosByNode(
        const std::vector<std::pair<std::int32_t, std::int32_t>>& subtrees);

    // The three texts are LIKE patterns with "\\" as escape character ("%" for any value).
    static std::vector<DBObjects::CrossReference> CrossReference_FilterSelection(const std::string& supplier,
                                                                                const std::string& application,
                                                                                const std::string& cpname);
    static std::vector<DBObjects::CrossReference> CrossReference_GetList(const std::string& supplier,
                                                                        const std::string& application,
                                                                        const std::string& cpname);
    static std::vector<DBObjects::ProductComparison> Prodivo_GetProductComparisons();

    // Ultrafiltration ------------------------------------------------------------------------------

    static DBObjects::Chemical UF_GetChemical(const std::string& chemicalName);
    static DBObjects::Chemical UF_GetChemicalByDisplayName(const std::string& displayName);
    static std::string UF_GetChemicalDisplayname(const std::string& chemicalName);
    static std::string UF_GetChemicalDisplaynameShortByDisplayName(const std::string& displayName);
    static std::string UF_GetChemicalDisplaynameShortByName(const std::string& chemicalName);
    static std::vector<std::string> UF_GetChemicalyByType(const std::string& type);
    static std::pair<double, double> UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                 double qualityValue);
    static std::pair<double, double> UF_GetMaintenanceCleaningFrequencyAcidBasic(const std::string& watertype,
                                                                                 double value1, double value2);
    static double UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double qualityValue);
    static double UF_GetMaintenanceCleaningFrequencyChlorine(const std::string& watertype, double value1,
                                                             double value2);
    static double UF_GetMaxQualityValue(const std::string& watertype);
    static double UF_GetMinQualityValue(const std::string& watertype);
    static DBObjects::UFMembrane UF_GetMembraneProperties(const std::string& elementName);

    // Water library -----------------------------------------------------------------------------------

    static std::vector<DBObjects::WaterLibCategory> WaterLib_GetCategories();
    static std::vector<DBObjects::WaterLibCountry> WaterLib_GetCountries(std::int32_t categoryId);
    // ids: the selected tree node first, then its ancestors.
    static std::vector<DBObjects::WaterLibWater> WaterLib_GetWatersByCriteria(std::vector<std::int32_t> ids);
    static std::vector<DBObjects::WaterLibAttr> WaterLib_GetAnalysisById(std::int32_t waterId);

private:
    static SociDatabase& Database();
    static std::unique_ptr<SociDatabase> ms_database;
    static std::atomic<std::uint64_t> ms_sessionGeneration;
};
